// The parts of a program that errors of the parse touched, and whether a
// descriptor may be computed from them. Error recovery drops the text it
// cannot read (a field named with a reserved word) or makes a record of the
// entries after it, so a record near an error may have lost fields or
// gained a neighbour's: its layout cannot be trusted. Nor can a record whose
// sizes come from a constant whose definition drew an error, or whose FD
// entry, SELECT clauses or SPECIAL-NAMES clauses did. Errors elsewhere (in
// the procedure division, for instance) leave the descriptors as they are.
//
// The parts an error can touch: each record (an entry of level 01 or 77,
// and any entry outside a group), each FD entry, each SELECT entry (its
// own words and the clauses the FDD carries: ASSIGN, ORGANIZATION, ACCESS
// MODE) and each SPECIAL-NAMES clause. The paragraphs, sections and SELECT
// clauses no descriptor depends on (SOURCE-COMPUTER, OBJECT-COMPUTER,
// REPOSITORY, I-O-CONTROL, the report and screen sections, EXEC blocks
// among the data entries, the keys, which a reader takes from the file's
// index, FILE STATUS, LOCK MODE ...) and the headers of divisions, sections
// and paragraphs are parts that errors touch without consequence.
//
// An error is put down to the parts that own the last token before it and
// the first token at or after it in the same source file, as a syntax error
// is often reported at the token after the fault. Text that recovery set
// aside (the tokens of the syntax-error nodes, also when such a node was
// refused as a clause given twice, and those the parser threw away before
// an error node could take them) is judged a stretch at a time, in the
// place the word before it stands in, by its words; the node that holds it
// counts only where it stands in that same place, as recovery may hand a
// node text from far away:
// - in the CONFIGURATION SECTION it touches every descriptor of its
//   program when it holds a word of a clause a descriptor carries
//   (CURRENCY, DECIMAL-POINT, NUMERIC, SIGN, the name of an alphabet a
//   CODE-SET names) or of what follows the section (SELECT, FD);
// - in a SELECT entry it touches that entry when it holds a word of a
//   clause the FDD carries, or the entry has no ASSIGN clause left, or it
//   holds a literal right after an ASSIGN clause that has none, or a word
//   of the ASSIGN clause (a device, TO) right after one;
// - in WORKING-STORAGE, LOCAL-STORAGE and LINKAGE it touches the records
//   around it, never a file's;
// - elsewhere it touches the parts it stands in and those around it, and
//   what lies in the ENVIRONMENT and DATA DIVISIONs outside the parts above
//   (text set aside between file entries, say) touches every descriptor of
//   its program.
// In a SELECT entry an error is judged by the word it stands on: the
// parse refuses a clause given twice and leaves its words with a
// neighbour, so a word that begins a clause the FDD does not carry touches
// nothing, one of a clause it carries the entry: any word of an ASSIGN
// clause too, as which of its words names the file cannot be told then. An
// error on the period that ends a SELECT entry or SPECIAL-NAMES is judged
// by what stands before it.
// A SPECIAL-NAMES clause or a record beside set-aside text is touched too:
// it may have lost its end or its beginning to it. Set-aside text between
// two records belongs to the first. An error without a position touches
// every part.
//
// A copybook that was not read (not found, say) leaves out text that could
// be anything. Its statement is not in the tree: it is placed by the words
// before it. In a SELECT entry, an FD entry or among the records of a
// file, no descriptor of that file is written; in a record described on
// its own (or right after it, when it is a group whose entries the
// copybook may have gone on with), none of that record. Elsewhere it
// changes no descriptor. An error reported at such a statement (the
// copybook is no regular file, say) is judged as the copybook is, not by
// the words after it.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"
#include "vog/tree/expr.h"

class VogRecordDamage {
 public:
  // Takes the positions of the errors (not the warnings) among messages.
  void SetErrors(const VogTokenList& messages);
  // Adds the errors of the layout calculator: each stands at the start of
  // the entry it is about and touches that entry's record only (Build
  // puts them down again).
  void AddLayoutErrors(const VogTokenList& messages);
  // Adds the tokens error recovery threw away that no syntax-error node of
  // the tree holds (the parser keeps them aside).
  void AddSetAside(const VogTokenList& tokens);
  // Adds a COPY (or -INC, or EXEC SQL INCLUDE) statement whose copybook was
  // not read: where it begins and the name it gives.
  void AddUnread(const VogTxtPosn& at, const std::string& copybook);
  void Clear();
  // Whether errors of the parse stood where they may have cost an entry of
  // the ENVIRONMENT or DATA DIVISION (Build finds them): outside the
  // IDENTIFICATION and PROCEDURE DIVISIONs, or at no known place.
  bool ErrorsInDeclarations() const { return in_declarations_; }
  // Puts the errors down to the parts of the tree.
  void Build(VogExpr* tree);
  // Whether an error touched the record that holds entry (entry itself or
  // any of its subordinates).
  bool Touches(VogExpr* entry) const;
  // Why no descriptor may be computed for entry (a record or any data
  // item): an error touched something it is computed from (its record, the
  // entries whose values set its sizes, the FD entry and the other records
  // of its file, the SPECIAL-NAMES clauses it carries). Empty when nothing
  // did.
  std::string Refusal(VogExpr* entry) const;
  // The same for what every record descriptor of a file shares (its SELECT
  // and FD entries, the SPECIAL-NAMES clauses they carry); fd may be null.
  std::string FileRefusal(VogExpr* fc_entry, VogExpr* fd) const;
  // The same for a copybook that was not read (Build finds them, errors or
  // none): empty when no such copybook stands among what the descriptor of
  // entry, or of the file, is computed from.
  std::string Unread(VogExpr* entry) const;
  std::string FileUnread(VogExpr* fc_entry, VogExpr* fd) const;

 private:
  bool Any() const { return everything_ || !touched_.empty() || !programs_.empty(); }
  // What the descriptors of a program and of one of its files (fd, may be
  // null) share; of_file: said of the file rather than of one record.
  std::string Shared(VogExpr* where, VogExpr* fd, bool of_file) const;
  std::string RecordSources(VogExpr* record, VogExpr* fd) const;
  // A part whose values the layout of another takes, and how a message
  // names it.
  struct Source {
    const VogExpr* part;
    std::string name;
  };
  const std::vector<Source>& SourcesOf(const VogExpr* part) const;

  std::vector<VogTxtPosn> errors_;
  std::vector<VogTxtPosn> layout_errors_;
  std::vector<VogToken> dropped_;  // AddSetAside
  std::vector<std::pair<VogTxtPosn, std::string>> unread_copies_;  // AddUnread
  std::set<const VogExpr*> touched_;   // records, FD and SELECT entries, SPECIAL-NAMES clauses
  std::set<const VogExpr*> programs_;  // programs with errors that no single part holds
  // Copybooks not read, by the part they stand in (a file's FD, a SELECT
  // entry, a record; Build puts them down): the first one's name, and
  // whether it stands in an FD entry rather than among the records.
  struct Copybook {
    std::string name;
    bool in_fd_entry;
  };
  std::map<const VogExpr*, Copybook> unread_;
  bool everything_ = false;
  bool in_declarations_ = false;  // ErrorsInDeclarations
  mutable std::map<const VogExpr*, std::vector<Source>> sources_;  // SourcesOf, as found
};

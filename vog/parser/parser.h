// The COBOL parser: the parse entry, the token reader that feeds the
// grammar, and the services that the grammar actions call (messages and
// syntax-error nodes, token hand-out after reductions, programs, procedures
// and data entries, symbol definitions and name resolution).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "lbase/vstring.h"
#include "vog/grammar/actions/act_host.h"
#include "vog/grammar/parse_driver.h"
#include "vog/ops/oper.h"
#include "vog/parser/cell_registry.h"
#include "vog/lexer/lexer.h"
#include "vog/parser/settings.h"
#include "vog/tree/expr_oper.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"

class VogExpr;
class VogExprOper;
class VogSymTabElt;

// Result codes of VogParserImpl::Parse.
enum {
  VOG_PARSE_OK = 0,
  VOG_PARSE_WARNINGS = 1,
  VOG_PARSE_ERRORS = 2,
  VOG_PARSE_FAILED = 3,
  VOG_PARSE_NO_INPUT = 11,
  VOG_PARSE_BUSY = 23
};

constexpr int VOG_MAX_NESTED_PROGRAMS = 20;
constexpr int VOG_MAX_RECORD_LEVELS = 50;

class VogParserImpl : public VogParser, public VogParseClient, public VogActionHost {
 public:
  VogParserImpl();
  explicit VogParserImpl(const VogParser& settings);
  VogParserImpl& operator=(const VogParser& settings);
  VogParserImpl(const VogParserImpl&) = delete;
  ~VogParserImpl() override;

  int Parse(const VString& path, VogExpr** tree, VogTokenList* messages) override;

  // ---- messages and syntax errors ----
  void ParserError(int severity, const VogTxtPosn* posn, const VString* text);
  void ParserError(int severity, const VogTxtPosn* posn, const char* text);
  VogExpr* GenErrNode();
  void AttachErrTokens(VogTokenList* list, int flag);
  // The words that error recovery threw away while no syntax-error node
  // was open to take them (those it pops before its error rule is reduced),
  // the latest first, each spelled as written; kept until the next parse.
  // The node the error rule makes next holds them too (the same words at
  // the same places), so that it holds its error's whole text; the
  // descriptors' damage judges these words as text no node holds, where
  // they stand.
  const VogTokenList& DroppedTokens() const { return dropped_; }
  // The advice a program that cannot use the last parse gives with its
  // failure: where the source named free format (a >>SOURCE or $SET
  // SOURCEFORMAT line) before the first error of a parse that read it in
  // fixed format, the line (`at`) and the text that names the option that
  // reads it so. False where there is none.
  bool LineFormatAdvice(VogTxtPosn* at, VString* text) const;

  // ---- the driver's side: token source, syntax errors, discards, hand-out ----
  int Lex(VogExpr** value, VogTokenList** posn) override;
  void SyntaxError(const char* text, int kind, VogExpr* value, VogTokenList* posn) override;
  void DiscardVal(VogExpr* value, int flag) override;
  void DiscardPosn(VogTokenList* posn, int flag) override;
  void DiscardEntries(VogExpr** values, VogTokenList** posns, int n, int flag) override;
  void RdcPosn(VogTokenList** result_posn, VogTokenList** rhs_posns, VogExpr** rhs_values, int count,
               int depth, int lookahead, VogTokenList* cur_posn, VogExpr* result) override;
  uint32_t Modes() override { return VogActModes(*this); }
  void SetModes(uint32_t modes) override { VogActSetModes(*this, modes); }
  // A '(' after a separator comma or semicolon opens no subscript or
  // reference modification of the operand before it (every conflict point
  // on a '(' is one of those two).
  bool ShiftRuledOut(int kind, VogTokenList* posn) override;

  // ---- EXEC and NOTE text ----
  VogExpr* CollectExecToken(VogTextWord* word);
  VogExpr* GenExecStmt(VogOper code);
  void CollectNoteText(VogTextWord* word);
  VogTokenList& NoteTokens() { return note_tokens_; }

  // ---- programs, procedures, data entries ----
  VogExpr* StartProgram() override;
  void EndProgram(VogExpr* node) override;
  void FinishProgram(int n);
  void FinishSource(int failed);
  VogSymTabElt* FindNameInProg(const VString& name);
  int CheckLevelNumber(VogExpr* level) override;
  void ProcessNewProc(VogExpr* node) override;
  void ResetCurProc() override;
  int AddDataEntry(int level, VogExpr* entry, int holder_code) override;

  // ---- symbols ----
  VogExpr* SymTabDefine(VogExpr* elt, int cat, int redefinition_ok) override;
  void SymTabQualResolve(VogExpr* use);
  // Reports a name of an ASSIGN clause (`names`) that names no data item
  // when a literal or a data item stands beside it.
  void CheckAssignName(VogExpr* use, VogSymTabElt* elt, VogExpr* names);
  // Reports a data item of an ASSIGN clause (`names`) that stands beside a
  // literal or another data item, once for the clause.
  void CheckAssignItem(VogExpr* use, VogExpr* names);
  // Reports an error of the ASSIGN clause that holds `names` (and `word`).
  void AssignClauseError(VogExpr* names, VogExpr* word, const VString& msg);
  // The name of the file whose ASSIGN clause holds `names`.
  VString AssignFileName(VogExpr* names);
  // The GLOBAL definitions that the open programs containing the use's
  // program give the name (and qualifiers) in `names`; `found` := their element.
  std::vector<VogExpr*> OuterGlobalDefs(VogExpr* use, const std::vector<VogSymTabElt*>& names, VogSymTabElt** found);
  // The definitions among an element's references. A name's references hold
  // every use as well, so the resolution of a program keeps them per element
  // while it runs: a name used n times then costs n steps, not n * n.
  const std::vector<VogExpr*>& DefsOf(VogSymTabElt* elt);
  std::unordered_map<const VogSymTabElt*, std::vector<VogExpr*>> resolve_defs;

  // ---- what the grammar actions reach through their host ----
  VogExpr* CurSymTab() override { return cur_symtab; }
  VogExpr* FileSymTab() override;
  void Message(int severity, const VString& text, const VogTxtPosn* at) override {
    ParserError(severity, at, &text);
  }
  VogExpr* ErrorNode() override { return GenErrNode(); }
  void KeepErrorNode() override { err_node = nullptr; }
  void Discard(VogExpr* value) override { DiscardVal(value, 1); }
  void SkipRdcPosn() override { skip_rdc_posn = 1; }
  void NodeHook(VogExpr** cell) override {
    if (node_hook != nullptr) node_hook(cell);
  }
  VogDials Dials() override { return dials; }
  VogExpr* CollectBegin(VogCollector c, VogExpr* node) override;
  void CollectSet(VogCollector c, int slot, VogExpr* clause) override;
  void CollectAdd(VogCollector c, int slot, int list_oper, VogExpr* clause) override;
  VogExpr* CollectEnd(VogCollector c) override;
  void CollectOption(VogExpr* option) override;
  VogExpr*& DdList() override { return dd_list; }
  void SetSwitch(VogSwitch s, int value) override;
  int GetSwitch(VogSwitch s) override;
  void SetProcHolder(VogExpr* holder, int slot) override {
    proc_holder = holder;
    VogExprOper::MarkWatched(holder);
    proc_slot = slot;
  }
  VogExpr* ProcHolder() override { return proc_holder; }
  void TakeNoteText(VogTokenList& into) override;
  VogExpr* ExecStatement(int code) override { return GenExecStmt(static_cast<VogOper>(code)); }
  void SetDecimalPoint(char c) override { lexer.decimal_point = c; }
  void SetCurrencyChar(char c) override { currency_char = static_cast<unsigned char>(c); }

  // ---- parse state (read and written by the grammar actions) ----
  VogExpr* file_node = nullptr;
  int currency_char = '$';
  int skip_rdc_posn = 0;
  VogExpr* err_node = nullptr;  // watched during a parse: see VogExprOper::watched_cells
  // The token the last syntax error stood at: its kind and its text as the
  // source writes it (messages about the error node name it).
  int syntax_error_kind = 0;
  VString syntax_error_text;
  VogTxtPosn syntax_error_posn;  // null when the error had no position
  VogTokenList dropped_;  // DroppedTokens
  // The tokens themselves (blanks and comments too), in source order,
  // until the next error node takes them.
  VogTokenList unplaced_;
  void HoldUnplaced(VogTokenList* list);
  // While DiscardEntries hands over a batch: the cell of unplaced_ the
  // entry's next list goes after (null: in front).
  bool unplaced_batch_ = false;
  VogTokenCell* unplaced_at_ = nullptr;
  VogTokenList* messages = nullptr;
  VogLexer lexer;
  VogTxtPosn last_posn;
  VogExpr* cur_symtab = nullptr;
  int name_lookup = 1;
  int in_use_debugging = 0;
  int in_proc_body = 0;
  int in_declaratives = 0;
  int last_kind = 0;
  int skip_to_period = 0;
  VogTextWord* held_word = nullptr;
  VogTokenList* eof_posn = nullptr;
  VogExpr* prog_stack[VOG_MAX_NESTED_PROGRAMS] = {};
  int prog_count = 0;
  struct LevelEntry {
    int key;
    VogExpr* node;
    int level;
  };
  LevelEntry level_stack[VOG_MAX_RECORD_LEVELS] = {};
  int level_count = 0;
  VogExpr* dd_list = nullptr;
  VogExpr* held_stmts = nullptr;
  VogExpr* exec_coll = nullptr;
  // Where procedure units are filed; watched during a parse, like err_node.
  VogExpr* proc_holder = nullptr;
  int proc_slot = 0;
  VogExpr* cur_section = nullptr;
  VogExpr* cur_para = nullptr;

  // The driver of the running parse (null outside a parse).
  VogParseDriver* driver = nullptr;

 private:
  void ResetState();
  void CopySettingsToLexer();
  void BuildInitialTree();
  int RunParse(const VString& path, VogExpr** tree);
  int CompleteTree(VogExpr* t, VogExpr** tree);
  // A tree deeper than the caller's stack is trusted with: marks it as
  // SetFromSrcWalker does and answers whether it nests within the engine's
  // bounds; a bound it breaks is reported.
  bool NestingWithinBounds(VogExpr* t);
  void StructTrace(const char* text);


  // Token reader steps.
  int ReadWord(VogTextWord** out, VogTokenList& pending);
  VogExpr* TokenValue(int* kind, VogToken* token);
  VogExpr* TakeCopyNode(int kind, VogToken* token);
  bool ReadTranslatorFunction(VogTextWord* word, VogTokenList& pending);
  void ApplyFile(VogExpr* program, int n);

  // Every position cell handed to the driver and not yet released, with its
  // last token cell when RdcPosn knows it: what the driver drops without
  // handing it back (a lookahead at an abort, the cells of an error
  // reduction) is released when the parse ends.
  VogCellRegistry cells_;
  VogTokenList* NewCell();
  void ReleaseCell(VogTokenList* cell);
  void ReleaseAllCells();
  void ReleaseLeftovers();

  // Severe and terminal messages of this parse: they bypass the message
  // list, yet a parse that drew one cannot be trusted.
  int severe_count_ = 0;
  // The line that named free format before the first error of this parse,
  // read in fixed format (LineFormatAdvice); null where there is none.
  VogTxtPosn free_format_named_;
  bool error_read_ = false;  // an error was reported while the source was read

  VogToken* note_line_ = nullptr;
  VogTokenList note_tokens_;
  // The last message cell ParserError appended, so that a parse with
  // thousands of messages appends each without walking the list: kept only
  // for the list a Parse was given (msg_list_) and only while nothing else
  // changes that list; forgotten before anything else may.
  VogTokenList* msg_list_ = nullptr;
  VogTokenCell* msg_end_ = nullptr;
  void ForgetMessageEnd() {
    msg_list_ = nullptr;
    msg_end_ = nullptr;
  }
  // Programs nested past the limit: on no stack and in no tree, they are
  // released with the parse's other leftovers.
  std::vector<VogExpr*> refused_progs_;

  // Statements read before the first word of the source (REPLACE, COPY and
  // the end of a copybook that held nothing else): no program has begun, so
  // they stand in the file's program list, ahead of the first program.
  std::vector<VogExpr*> leading_stmts_;
  // A copybook COPYed before the first word and still open at it holds the
  // program's own first lines: its end comes inside the program, where the
  // grammar has no place for it. The end marker is dropped (its comments
  // go on with the next word), so the tree holds the COPY statement but not
  // its end. The nesting level of the innermost such copybook, the next
  // end to drop.
  int leading_open_level_ = 0;
  void HoldLeading(VogExpr* statement);
  void NoteOpenLeadingCopies();
  bool EndsOpenLeadingCopy(VogExpr* end_marker);
  void PlaceLeadingStmts();
  void DeleteLeadingStmts();
  // Where the token reader stands in an ALPHABET clause: 1 after ALPHABET,
  // 2 after the alphabet-name, 3 after IS; 0 elsewhere.
  int alphabet_clause_ = 0;
  int AlphabetClauseStep(int kind, VogToken* token);
  // What the token reader looks out for, rarely (one test a word when
  // nothing): the first word after statements held before it, the words of
  // an ALPHABET clause.
  enum { kWatchLeading = 1, kWatchAlphabet = 2 };
  int watch_ = 0;
  int WatchStep(int kind, VogToken* token);
};

// The parser that is working (null outside a parse).
extern VogParserImpl* VogCurrentParser;

// Operation code of the parameter-passing mode while a USING list is read.
extern int CurPassingMode;

// The readable form of a grammar terminal, for traces.
VString TokenExpr(int kind, VogExpr* value);
// The same for a message: what the program wrote there (the value's image,
// or the words the kind stands for), never a kind's or a node's name.
VString TokenWords(int kind, VogExpr* value);

// NOTE keyword test for VogTokenList::DelIf: RW_NOTE and TK_END_NOTE.
int VogIsNoteKeyword(const VogToken* token);

// The walk pre-step that marks a finished tree as read from the source.
unsigned char SetFromSrcWalker(VogExpr* node, void* ctx);
// SetFromSrcWalker over the whole tree. The tree is measured on the way:
// the answer is the first node found deeper than VOG_SHALLOW_TREE_DEPTH
// (the root counts as level 1), the walk ending there (the nodes after it
// are left unmarked), or null.
VogExpr* SetFromSrc(VogExpr* tree);

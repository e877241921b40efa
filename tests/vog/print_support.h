// Print round trips for the tests and for printcheck: parse a COBOL text,
// print the tree in PrettyPrint mode, parse the printed text again and
// compare the two trees by their TIC text with source positions (and the
// blank tokens and empty lines that only record the layout) left out.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/lexer/format_lines.h"
#include "vog/parser/parser.h"
#include "vog/printer/printer.h"
#include "vog/tree/expr.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/tic.h"

namespace print_support {

// Blanks between words and empty lines record only the layout, and so does
// the end of a copybook's text, which a copybook inlined for good leaves.
inline int LayoutToken(const VogToken* t) {
  if (t->kind == SEP_SPACE || t->kind == SEP_COPY_EOF) return 1;
  if (t->kind != CM_COMMENT) return 0;
  for (int i = 0; i < t->text.Len(); ++i) {
    if (t->text.CStr()[i] != ' ') return 0;
  }
  return 1;
}

// Words that only spell the same thing another way: the templates print one
// spelling, the source may use the other.
inline int CanonicalKind(int kind) {
  switch (kind) {
    case RW_SPACES: return RW_SPACE;
    case RW_ZEROS: case RW_ZEROES: return RW_ZERO;
    case RW_HIGH_VALUES: return RW_HIGH_VALUE;
    case RW_LOW_VALUES: return RW_LOW_VALUE;
    case RW_QUOTES: return RW_QUOTE;
    case RW_PICTURE: return RW_PIC;
    case RW_COMPUTATIONAL: return RW_COMP;
    case RW_COMPUTATIONAL_0: return RW_COMP_0;
    case RW_COMPUTATIONAL_1: return RW_COMP_1;
    case RW_COMPUTATIONAL_2: return RW_COMP_2;
    case RW_COMPUTATIONAL_3: return RW_COMP_3;
    case RW_COMPUTATIONAL_4: return RW_COMP_4;
    case RW_COMPUTATIONAL_5: return RW_COMP_5;
    case RW_COMPUTATIONAL_6: return RW_COMP_6;
    case RW_COMPUTATIONAL_X: return RW_COMP_X;
    case RW_SYNCHRONIZED: return RW_SYNC;
    case RW_JUSTIFIED: return RW_JUST;
    case RW_THROUGH: return RW_THRU;
    case RW_IN: return RW_OF;
    case RW_CORRESPONDING: return RW_CORR;
    case RW_RECORDS: return RW_RECORD;
    case RW_VALUES: return RW_VALUE;
    case RW_LINES: return RW_LINE;
    case RW_AREAS: return RW_AREA;
    case RW_LIMITS: return RW_LIMIT;
    case RW_EXCEPTION: case RW_OVERFLOW: return RW_ERROR;  // ON EXCEPTION / ON OVERFLOW of CALL
    case RW_EOP: return RW_END_OF_PAGE;
    case RW_DE: return RW_DETAIL;
    case RW_EQUAL: case RW_EQUALS: return OP_EQ;
    case RW_GREATER: return OP_GT;
    case RW_LESS: return OP_LT;
    default: return kind;
  }
}

// Optional words: present or not, the program means the same.
inline int NoiseWord(const VogToken* t) {
  switch (t->kind) {
    case RW_IS: case RW_ARE: case RW_THAN: case RW_TO: case RW_WITH: case RW_USAGE: case RW_SIGN: case RW_TIMES:
    case RW_CHARACTER: case RW_CHARACTERS: case RW_THEN: case RW_ON: case RW_INITIAL: case RW_ADVANCING:
    case RW_RIGHT: case RW_BY: case RW_DATA: case RW_STATUS: case RW_KEY: case RW_MODE: case RW_STANDARD:
    case RW_WHEN: case RW_CONTAINS: case RW_NUMBER: case RW_ORGANIZATION: case RW_PROCEED: case RW_AREA: case RW_FOR:
    case RW_RECORD: case RW_LINE: case RW_FILE: case RW_SIZE: case RW_AT: case RW_LIMIT: case RW_COLLATING:
    case RW_PROGRAM:  // IS COMMON PROGRAM, IS INITIAL PROGRAM (END PROGRAM is a word of its own)
      return 1;
    default:
      return 0;
  }
}

inline int LayoutOrNoise(const VogToken* t) { return LayoutToken(t) || NoiseWord(t); }

// Words that are optional in one construct only, by their spelling after
// CanonicalKind (IN is spelt OF).
inline bool OptionalIn(int op, int kind) {
  switch (op) {
    case FDX_RECORD_VARYING: return kind == RW_OF;  // VARYING IN SIZE
    case FDX_FROM: return kind == RW_FROM;          // VARYING [FROM] n TO m
    case EX_UNSTR_DELIMITER_IN: case EX_UNSTR_COUNT_IN: case EX_UNSTR_TALLYING_IN: return kind == RW_OF;
    default: return false;
  }
}

// Two-word report group names and their abbreviations are one spelling.
inline int Abbreviation(int first, int second) {
  if (first == RW_PAGE && second == RW_HEADING) return RW_PH;
  if (first == RW_PAGE && second == RW_FOOTING) return RW_PF;
  if (first == RW_REPORT && second == RW_HEADING) return RW_RH;
  if (first == RW_REPORT && second == RW_FOOTING) return RW_RF;
  if (first == RW_CONTROL && second == RW_HEADING) return RW_CH;
  if (first == RW_CONTROL && second == RW_FOOTING) return RW_CF;
  return 0;
}

inline void NormaliseTokens(VogTokenList& list, int op = 0) {
  // One spelling first, so that the optional words are known by it.
  for (VogTokenCell* c = list.first; c; c = c->next) {
    if (c->token == nullptr) continue;
    c->token->range = VogTxtPosnRange{};
    c->token->kind = CanonicalKind(c->token->kind);
  }
  list.DelIf(LayoutOrNoise);
  for (VogTokenCell* c = list.first; c; c = c->next) {
    if (c->token == nullptr) continue;
    if (OptionalIn(op, c->token->kind)) c->token->kind = SEP_SPACE;
    VogTokenCell* n = c->next;
    if (n != nullptr && n->token != nullptr) {
      if (int abbr = Abbreviation(c->token->kind, n->token->kind)) {
        c->token->kind = abbr;
        n->token->kind = SEP_SPACE;
      }
    }
  }
  // GREATER THAN OR EQUAL TO is >=, LESS THAN OR EQUAL TO is <=: the OR and
  // the EQUAL become blanks, which go with the layout.
  for (VogTokenCell* c = list.first; c; c = c->next) {
    VogTokenCell* o = c->next;
    VogTokenCell* e = o ? o->next : nullptr;
    if (c->token == nullptr || (c->token->kind != OP_GT && c->token->kind != OP_LT) || e == nullptr ||
        o->token == nullptr || o->token->kind != RW_OR || e->token == nullptr || e->token->kind != OP_EQ)
      continue;
    c->token->kind = c->token->kind == OP_GT ? OP_GE : OP_LE;
    o->token->kind = SEP_SPACE;
    e->token->kind = SEP_SPACE;
  }
  list.DelIf(LayoutToken);
}

// A directive line of `list` that names a source format names `format`
// instead, as a print in that format names it (null: as it is).
inline void NameFormat(VogTokenList& list, const char* format) {
  for (VogTokenCell* c = list.first; c != nullptr && format != nullptr; c = c->next) {
    VogToken* t = c->token;
    if (t == nullptr || t->kind != CM_COMMENT || t->text.Len() == 0) continue;
    const std::string text(t->text.CStr(), static_cast<size_t>(t->text.Len()));
    const std::string named = VogDirectiveNaming(text, text.find_first_not_of(' '), format);
    if (named != text) t->text = VString(named.c_str());
  }
}

// Source positions and layout blanks out of a tree, so that two parses of
// differently laid-out texts of one program compare equal; its directive
// lines name `format`, the format of a print of it.
inline void NormaliseTree(VogExpr* n, const char* format = nullptr) {
  if (n == nullptr || n->Oper() == SYMBOL_TABLE_ELT_LIST) return;
  NameFormat(n->tail, format);
  // The printed copybooks are read back from another folder: only the
  // copybook's file name counts, and not its case (a copybook is written
  // under the name its printed COPY statement gives it).
  int op = n->Oper();
  int file_slot = op == STMT_INLINED_COPY_BEG || op == STMT_INLINED_INCLUDE_BEG   ? 2
                  : op == STMT_INLINED_COPY_END || op == STMT_INLINED_INCLUDE_END ? 0
                                                                                  : -1;
  VogExpr* file = file_slot >= 0 && file_slot < n->ArgNo() ? n->Args(file_slot) : nullptr;
  if (file != nullptr && file->HasImage() && file->Image() != nullptr) {
    VString err;
    file->SetImage(VogFileBaseName(*file->Image(), 1).UpperCase(), err);
  }
  NormaliseTokens(n->tail, op);
  // The library of a COPY statement is named after OF or IN.
  const VogExpr* up = n->parent;
  bool copy_library = op == OF_IN_LIST && up != nullptr &&
                      (up->Oper() == STMT_INLINED_COPY_BEG || up->Oper() == STMT_UNINLINED_COPY ||
                       up->Oper() == STMT_INLINED_INCLUDE_BEG);
  for (int i = 0; i < n->ArgNo(); ++i) {
    VogArgSlot* s = n->ArgSlots(i);
    if (s == nullptr) continue;
    for (VogTokenCell* c = s->tokens.first; copy_library && c; c = c->next) {
      VogToken* t = c->token;
      if (t != nullptr && t->kind == TK_CHAR_STRING && strcasecmp(t->text.CStr(), "IN") == 0) t->text = VString("OF");
    }
    NameFormat(s->tokens, format);
    NormaliseTokens(s->tokens, op);
    s->src_order = -1;  // the templates print clauses in one order of their own
    NormaliseTree(s->arg, format);
  }
}

// TIC text of a tree with positions and layout blanks left out, its
// directive lines naming `format` (the tree is changed).
inline std::string NormalisedTic(VogExpr* tree, const char* format = nullptr) {
  if (tree == nullptr) return std::string();
  NormaliseTree(tree, format);
  std::ostringstream os;
  VogPutTicTree(tree, os);
  // The table of source-file names in front names the files read, which
  // differ between the two parses: only the nodes are compared.
  std::string tic = os.str();
  size_t at = tic.find('\n');
  if (at == std::string::npos) return tic;
  int names = std::atoi(tic.c_str());
  ++at;
  for (int k = 0; k < names && at < tic.size(); ++k) {
    size_t colon = tic.find(':', at);
    if (colon == std::string::npos) return tic;
    at = colon + 1 + static_cast<size_t>(std::atol(tic.c_str() + at));
  }
  return tic.substr(at);
}

// Sets options given as one text of command-line words; "" or the problems.
// The whole content of a file ("" when it cannot be read).
inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream is(path, std::ios::binary);
  std::ostringstream text;
  text << is.rdbuf();
  return text.str();
}

inline std::string SetOptions(CLFlagTable& table, const std::string& words) {
  if (words.empty()) return std::string();
  VStringList errors;
  if (SetCLFlagFromEnv(table, VString(words.c_str()), &errors) == 0) return std::string();
  std::string all;
  for (const VStringListElt* c = errors.First(); c; c = c->next) all += std::string(c->text.CStr()) + "; ";
  return all;
}

inline std::string MessagesText(const VogTokenList& messages) {
  std::string s;
  for (VogTokenCell* c = messages.first; c; c = c->next) {
    if (c->token == nullptr) continue;
    const char* prefix = VogMessagePrefix(c->token->kind);
    s += std::string(prefix ? prefix : "") + c->token->text.CStr() + "\n";
  }
  return s;
}

// The operation names of the "cannot find operation" messages: the
// operations that have no template yet.
inline std::set<std::string> MissingTemplates(const VogTokenList& messages) {
  std::set<std::string> ops;
  const std::string key = "cannot find operation ";
  for (VogTokenCell* c = messages.first; c; c = c->next) {
    if (c->token == nullptr) continue;
    std::string t = c->token->text.CStr();
    size_t at = t.find(key);
    if (at == std::string::npos) continue;
    std::string op = t.substr(at + key.size());
    size_t end = op.find(' ');
    ops.insert(op.substr(0, end));
  }
  return ops;
}

// The operations of a tree whose catalogue template is not written yet.
inline void UnwrittenTemplates(VogExpr* n, std::set<std::string>& ops) {
  if (n == nullptr || n->Oper() == SYMBOL_TABLE_ELT_LIST) return;
  if (dynamic_cast<VogExprOper*>(n) != nullptr && !VogOperTemplateWritten(n->Oper())) {
    ops.insert(VogOperName(n->Oper()));
  }
  for (int i = 0; i < n->ArgNo(); ++i) UnwrittenTemplates(n->Args(i), ops);
}

struct RoundTrip {
  int parse_rc = -1;          // parse of the source
  int print_rc = -1;          // PrettyPrint result (0 printed)
  int reparse_rc = -1;        // parse of the printed text
  bool tic_equal = false;     // both trees equal, positions and layout blanks aside
  std::string printed;        // the printed text
  std::string messages;       // the printer's messages, one a line
  std::set<std::string> missing_templates;  // operations of the tree without a template
  std::string tic_before, tic_after;        // the compared TIC texts
};

// While it lives, `dir` (when not empty) is the parser's first copybook
// folder: copybooks printed there are found before the originals. A parse
// reads the folders as they stand; the options are not applied again, which
// would take the values they were resolved to ("dial" to 0 or 1) for new
// choices (1 is "no") and read the print back with other settings.
class CopyDirFirst {
 public:
  CopyDirFirst(VogParserImpl& parser, const std::string& dir) : parser_(parser), count_(parser.copylib_dir_count) {
    for (int i = 0; i < VOG_COPYLIB_DIR_CAP; ++i) saved_[i] = parser.copylib_dir[i];
    if (dir.empty() || count_ >= VOG_COPYLIB_DIR_CAP) return;
    for (int i = count_; i > 0; --i) parser.copylib_dir[i] = parser.copylib_dir[i - 1];
    parser.copylib_dir[0] = VString(dir.c_str());
    parser.copylib_dir_count = count_ + 1;
  }
  ~CopyDirFirst() {
    if (parser_.copylib_dir_count == count_) return;
    for (int i = 0; i < VOG_COPYLIB_DIR_CAP; ++i) parser_.copylib_dir[i] = saved_[i];
    parser_.copylib_dir_count = count_;
  }
  CopyDirFirst(const CopyDirFirst&) = delete;
  CopyDirFirst& operator=(const CopyDirFirst&) = delete;

 private:
  VogParserImpl& parser_;
  int count_;
  VString saved_[VOG_COPYLIB_DIR_CAP];
};

// Prints the parsed tree `tree` with `printer` (in PrettyPrint mode),
// writes the text to `printed_path` and parses it again with `parser`.
// Copybooks go to `copy_dir` (empty: printed inline), which the reparse
// searches first. The tree is normalised (changed) on the way.
inline void PrintAndReparseTree(VogExpr* tree, VogParserImpl& parser, VogPrettyPrinterImpl& printer,
                                const std::string& printed_path, const std::string& copy_dir, RoundTrip& out) {
  printer.gen_src = 0;
  printer.gen_copy_dir = VString(copy_dir.c_str());
  VogTokenList messages;
  // Printed to the file, which has no length limit, and read back.
  out.print_rc = printer.PrettyPrintToFile(VString(printed_path.c_str()), tree, &messages);
  out.printed = ReadWholeFile(printed_path);
  out.messages = MessagesText(messages);
  out.missing_templates = MissingTemplates(messages);
  UnwrittenTemplates(tree, out.missing_templates);
  if (out.print_rc != 0) return;
  VogExpr* again = nullptr;
  {
    CopyDirFirst first(parser, copy_dir);  // the copybooks just written
    VogTokenList reparse_messages;
    out.reparse_rc = parser.Parse(VString(printed_path.c_str()), &again, &reparse_messages);
  }
  const char* format = VogLineFormatName(VogPrintLineFormat(printer.gen_line_format));
  out.tic_before = NormalisedTic(tree, format);
  out.tic_after = NormalisedTic(again, format);
  out.tic_equal = again != nullptr && out.tic_before == out.tic_after;
  delete again;
}

// The whole round trip for a COBOL source text: parser options and printer
// options as command-line words (e.g. "-lang=ansi85", "-gen-line-format=free");
// `reparse_options` are added to the parser options for reading the printed
// text back (the line format it was printed in), by a parser of its own whose
// options are applied once, as a run applies them.
inline RoundTrip PrintAndReparse(const std::string& source, const std::string& parser_options = "-lang=ansi85",
                                 const std::string& printer_options = "", const std::string& reparse_options = "") {
  RoundTrip out;
  char dir_template[] = "/tmp/print_rtXXXXXX";
  if (mkdtemp(dir_template) == nullptr) return out;
  std::string dir = dir_template;
  std::string src = dir + "/source.cbl", printed = dir + "/printed.cbl";
  {
    std::ofstream os(src, std::ios::binary);
    os << source;
  }
  VogParserImpl parser;
  parser.DeclareOptions(0xff);
  VogPrettyPrinterImpl printer;
  printer.DeclareOptions(0xff);
  std::string bad = SetOptions(parser.options, parser_options) + SetOptions(printer.options, printer_options);
  if (!bad.empty() || parser.ApplyOptions(nullptr) != 0) {
    out.messages = "bad options: " + bad;
  } else {
    VogExpr* tree = nullptr;
    VogTokenList messages;
    out.parse_rc = parser.Parse(VString(src.c_str()), &tree, &messages);
    VogParserImpl reader;
    reader.DeclareOptions(0xff);
    if (!reparse_options.empty()) {
      bad = SetOptions(reader.options, parser_options);
      bad += SetOptions(reader.options, reparse_options);
    }
    if (!reparse_options.empty() && (!bad.empty() || reader.ApplyOptions(nullptr) != 0)) {
      out.messages = "bad options: " + bad;
    } else if (tree != nullptr) {
      PrintAndReparseTree(tree, reparse_options.empty() ? parser : reader, printer, printed, std::string(), out);
    }
    delete tree;
  }
  std::remove(src.c_str());
  std::remove(printed.c_str());
  rmdir(dir.c_str());
  return out;
}

}  // namespace print_support

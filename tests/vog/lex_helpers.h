// Shared helpers of the lexer tests: run the lexer over source text written
// to a scratch folder and collect tokens and messages.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/named.h"
#include "vog/util/dataitem.h"

// Writes COBOL source to a temporary folder, runs a VogLexer over it and copies what comes out
// into plain structures the tests can compare. LexScratch owns the folder, and RunLexer fills a
// LexResult from the lexer's callbacks and from the words it pulls one at a time. The result holds
// copies of texts and numbers, so it stays usable after the words, the file node and the lexer are
// gone. The source must be written before RunLexer is called.
struct LexTok {
  int kind;
  std::string text;
  unsigned line, col;  // col counted from 0
  std::string before;  // kinds/texts of the before-list, for checks
};

// The line is 0 when the lexer reports without a position.
struct LexMsg {
  int kind;
  std::string text;
  unsigned line;
};

struct LexResult {
  std::vector<LexTok> toks;
  std::vector<LexMsg> msgs;
  std::map<std::string, std::string> constants;  // name -> image of the value
  int file_defs = 0;                              // entries in the file's external definitions
  std::vector<std::string> exec_text, note_text;
  std::vector<int> pending;  // operation codes of the statement nodes, in order
  std::string dir;

  // Tokens without the final SEP_EOF, as "KIND:text" joined by blanks.
  std::string Stream() const {
    std::string s;
    for (const LexTok& t : toks) {
      // Stops at the end mark, so an input without tokens gives an empty string. A kind without a
      // name appears as its number.
      if (t.kind == SEP_EOF) break;
      if (!s.empty()) s += ' ';
      const char* n = VogTokenKindName(t.kind);
      s += n ? n : std::to_string(t.kind);
      if (!t.text.empty()) s += ":" + t.text;
    }
    return s;
  }
  bool HasMsg(const std::string& text) const {
    for (const LexMsg& m : msgs)
      if (m.text == text) return true;
    return false;
  }
  std::string Msgs() const {
    std::string s;
    for (const LexMsg& m : msgs) s += std::to_string(m.kind) + " " + m.text + "\n";
    return s;
  }
};

class LexScratch {
 public:
  LexScratch() {
    // mkdtemp overwrites the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/lexXXXXXX";
    dir = mkdtemp(tmpl);
  }
  ~LexScratch() {
    std::string cmd = "rm -rf '" + dir + "'";
    // The result is tested but not acted on: a folder that can't be removed doesn't fail a test.
    if (std::system(cmd.c_str()) != 0) {
    }
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    // Binary mode keeps CR, NUL and 0x1a bytes as given. Writing the same name again replaces the
    // earlier content.
    std::ofstream os(path, std::ios::binary);
    os << text;
    return path;
  }
  std::string dir;
};

// Fixed-format line: sequence area, indicator, text.
inline std::string Fx(const std::string& text, char ind = ' ') { return "000100" + std::string(1, ind) + text + "\n"; }

// The setup callback runs before Reset and the switches callback after it, so a test can choose on
// which side its change falls.
inline LexResult RunLexer(LexScratch& scratch, const std::string& main_name,
                          const std::function<void(VogLexer&)>& setup = nullptr,
                          const std::function<void(VogLexer&)>& switches = nullptr, int max_tokens = 5000) {
  LexResult r;
  r.dir = scratch.dir;
  // Declared before the lexer and therefore destroyed after it, since the callbacks hold a
  // reference to this node.
  VogExprOper file_node(COBOL_FILE);
  VogLexer lx(
      [&r](int kind, const VogTxtPosn* p, const VString* text) {
        r.msgs.push_back({kind, text ? text->CStr() : "", p ? p->line : 0u});
      },
      [&r](VogTextWord* w) -> VogExpr* {
        r.exec_text.push_back(w->token->SrcText().CStr());
        // This handler deletes the word it is given; the NOTE handler below only reads its word.
        delete w;
        return nullptr;
      },
      [&r](VogTextWord* w) { r.note_text.push_back(w->token->text.CStr()); },
      [&file_node](const VString& name) -> VogExpr* {
        VogExpr* table = file_node.Args(FILE_SYMBOL_TABLE);
        return table && table->oper == SYMBOL_TABLE_ELT_LIST ? table->SymTabFind(name, nullptr) : nullptr;
      },
      [&file_node]() -> VogExpr* { return &file_node; });
  lx.new_const_entry = [&r](const VString& name, VogExpr* value, VogExpr* file) {
    r.constants[name.CStr()] = value->Image() ? value->Image()->CStr() : "";
    return VogNewConstEntry(nullptr, name, value, file);
  };
  lx.settings.dials = 0;
  VogAddDial(lx.settings.dials, VOG_DIAL_MF);
  lx.settings.sep_space_reqd = true;
  // Clearing the list first leaves the scratch folder as the sole copy library.
  lx.settings.copylib_dir.count = 0;
  lx.settings.copylib_dir.Add(VString(scratch.dir.c_str()));
  if (setup) setup(lx);
  lx.Reset();
  if (switches) switches(lx);
  if (lx.SetInput(VString((scratch.dir + "/" + main_name).c_str())) == 0) {
    // The bound ends a run that never reaches SEP_EOF; the last token's kind then shows it.
    for (int i = 0; i < max_tokens; ++i) {
      VogTextWord* w = lx.GetToken();
      LexTok t{w->token->kind, w->token->text.CStr(), w->token->range.beg.line, w->token->range.beg.col, ""};
      for (VogTokenCell* c = w->before.first; c; c = c->next) {
        const char* n = VogTokenKindName(c->token->kind);
        t.before += std::string(n ? n : "?") + "[" + c->token->text.CStr() + "] ";
      }
      r.toks.push_back(t);
      // Emptied after every token, so the codes keep source order; within one token they follow
      // the order of this list.
      for (VogExpr* n : {lx.TakePendingCopy(), lx.TakePendingInclude(), lx.TakePendingInc(), lx.TakePendingCopyEnd(),
                         lx.TakePendingReplace()}) {
        if (n) r.pending.push_back(n->oper);
        delete n;
      }
      bool end = w->token->kind == SEP_EOF;
      delete w;
      if (end) break;
    }
    lx.EndInput();
  }
  r.file_defs = file_node.arg_no > FILE_EXTERNAL_DEFS && file_node.Args(FILE_EXTERNAL_DEFS)
                    ? file_node.Args(FILE_EXTERNAL_DEFS)->arg_no
                    : 0;
  return r;
}

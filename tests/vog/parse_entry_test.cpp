// The parse entry end to end: result codes, predefined items, programs,
// token delivery (seen through the parser trace) and the settings that a
// source may change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

namespace {

std::string Data(const char* name) { return std::string(ORDOMAT_TEST_DATA) + "/parse/" + name; }

struct Recorded {
  int kind;
  std::string text;
};
std::vector<Recorded>& Callbacks() {
  static std::vector<Recorded> v;
  return v;
}
void Record(int kind, const VogTxtPosn*, const VString* text) {
  Callbacks().push_back({kind, text ? text->CStr() : ""});
}

class ParseEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    Callbacks().clear();
    saved_ = VogExpr::error_callback;
    VogExpr::error_callback = Record;
  }
  void TearDown() override {
    VogExpr::error_callback = saved_;
    delete tree_;
  }
  // Parses with the dialects given; the result code.
  int Run(const char* file, int lang = VOG_DIAL_ANSI85, int lang2 = VOG_DIAL_NONE) {
    p_.lang = lang;
    p_.lang2 = lang2;
    p_.line_format = VOG_LINE_FORMAT_DIAL;
    EXPECT_EQ(p_.ApplyOptions(nullptr), 0);
    p_.message_callback = Record;
    delete tree_;
    tree_ = nullptr;
    msgs_.Clear();
    return p_.Parse(VString(Data(file).c_str()), &tree_, &msgs_);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> v;
    for (VogTokenCell* c = msgs_.first; c; c = c->next) v.push_back(c->token->text.CStr());
    return v;
  }
  // Top-level names of the file's external definitions.
  std::string Predefined() {
    std::string s;
    VogExpr* defs = tree_ ? tree_->Args(FILE_EXTERNAL_DEFS) : nullptr;
    if (defs == nullptr || defs->oper != DECL_DD_LIST) return s;
    for (int i = 0; i < defs->ArgNo(); ++i) {
      VogExpr* holder = defs->Args(i);
      VogExpr* entry = holder ? holder->Args(0) : nullptr;
      VogExpr* name = entry ? entry->Args(DD_DATA_NAME) : nullptr;
      if (name && name->Image()) s += std::string(s.empty() ? "" : " ") + name->Image()->CStr();
    }
    return s;
  }

  VogParserImpl p_;
  VogExpr* tree_ = nullptr;
  VogTokenList msgs_;
  VogExprMsgCallback saved_ = nullptr;
};

TEST_F(ParseEntry, ResultCodes) {
  struct {
    const char* file;
    int rc;
    const char* first_message;
  } cases[] = {
      {"minimal.cbl", 0, nullptr},
      {"noheader.cbl", 1, "IDENTIFICATION DIVISION header is missing"},
      {"synerr.cbl", 2, "syntax error. at token: keyword TO"},
      {"unended.cbl", 2, "There is more than one un-ENDed Program. Ending them all."},
      {"wrongend.cbl", 2, "END PROGRAM ELSEWHERE does not end the current Program. Ignored."},
      {"notcobol.cbl", 3, "syntax error. at token: user-word THIS"},
      {"errs.cbl", 2, "This token should appear in Area A, not in Area B: keyword WORKING-STORAGE"},
      // Aborted inside a record and inside a SELECT entry: what was half
      // built is released (twice, so that a leftover would show).
      {"truncated_record.cbl", 3, "syntax error. at token: end of file"},
      {"truncated_record.cbl", 3, "syntax error. at token: end of file"},
      {"truncated_select.cbl", 3, "syntax error. at token: ."},
      {"truncated_select.cbl", 3, "syntax error. at token: ."},
      {"no-such-file.cbl", 11, nullptr},
  };
  for (auto& c : cases) {
    EXPECT_EQ(Run(c.file), c.rc) << c.file;
    if (c.rc == 3 || c.rc == 11) {
      EXPECT_EQ(tree_, nullptr) << c.file;
    } else {
      EXPECT_NE(tree_, nullptr) << c.file;
    }
    std::vector<std::string> m = Messages();
    if (c.rc == 11) continue;  // the lexer says why it cannot open the file
    if (c.first_message != nullptr) {
      ASSERT_FALSE(m.empty()) << c.file;
      EXPECT_EQ(m[0], c.first_message) << c.file;
    } else {
      EXPECT_TRUE(m.empty()) << c.file;
    }
  }
  // After an early exit (11, 3) the parser is free again.
  EXPECT_EQ(VogCurrentParser, nullptr);
  EXPECT_EQ(Run("minimal.cbl"), 0);
}

// A copybook that ends inside a clause: its end marker reaches the grammar
// where no rule takes a COPY boundary, unless the copybook text is taken in
// irreversibly.
TEST_F(ParseEntry, CopybookEndingInsideAClauseNeedsIrreversibleInlining) {
  p_.copylib_dir[0] = VString((std::string(ORDOMAT_TEST_DATA) + "/parse").c_str());
  p_.copylib_dir_count = 1;
  int rc = Run("midcopy.cbl");
  EXPECT_TRUE(rc == 2 || rc == 3) << rc;
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages()[0], "syntax error. at token: end of copybook");
  p_.irrev_inline = 1;
  EXPECT_EQ(Run("midcopy.cbl"), 0) << (Messages().empty() ? "" : Messages()[0]);
  p_.irrev_inline = 0;
  EXPECT_NE(tree_->Args(FILE_CONTAINED_PROGS)->Args(0)->Args(PROG_SYMBOL_TABLE)->SymTabFind(VString("N"), nullptr),
            nullptr);
}

TEST_F(ParseEntry, SyntaxErrorsKeepTheirText) {
  ASSERT_EQ(Run("errs.cbl"), 2);
  // The message stands at the offending token, not at the comment before it.
  VogTokenCell* last = msgs_.first;
  while (last->next) last = last->next;
  EXPECT_STREQ(last->token->text.CStr(), "syntax error. at token: keyword TO");
  EXPECT_EQ(last->token->range.beg.line, 10);
  EXPECT_EQ(last->token->range.beg.col, 13);
  // The word that recovery skipped in the data entry is kept in a
  // syntax-error node.
  VogExpr* err = VogFindOperInSubtree(tree_, STMT__SYNTAX_ERROR);
  ASSERT_NE(err, nullptr);
  std::string kept;
  VogExpr* items = err->Args(0);
  for (int i = 0; items && i < items->ArgNo(); ++i) {
    VogExpr* it = items->Args(i);
    ASSERT_EQ(it->oper, TOKEN_STRING);
    if (it->tail.first && it->tail.first->token->kind == PRESERVED_STRING) kept += it->Image()->CStr();
  }
  EXPECT_NE(kept.find("GARBAGE"), std::string::npos) << kept;
}

TEST_F(ParseEntry, WarningsOffStillCountButLeaveTheList) {
  p_.warnings = 0;
  EXPECT_EQ(Run("noheader.cbl"), 1);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ParseEntry, SecondWorkingInstanceIsRefused) {
  static VogParserImpl* inner;
  static int inner_rc;
  VogParserImpl other;
  inner = &other;
  inner_rc = -1;
  p_.progress_callback = [](const VogTxtPosn*, const VString*) {
    VogTokenList l;
    VogExpr* t = nullptr;
    if (inner_rc == -1) inner_rc = inner->Parse(VString(Data("minimal.cbl").c_str()), &t, &l);
    delete t;
  };
  EXPECT_EQ(Run("minimal.cbl"), 0);
  EXPECT_EQ(inner_rc, VOG_PARSE_BUSY);
  ASSERT_FALSE(Callbacks().empty());
  EXPECT_EQ(Callbacks()[0].kind, MSG_TERMINAL);
  EXPECT_EQ(Callbacks()[0].text, "Cannot have more than one working instance of VogParserImpl object");
  EXPECT_EQ(VogCurrentParser, nullptr);
}

TEST_F(ParseEntry, PredefinedItemsByDialect) {
  struct {
    int lang, lang2;
    const char* names;
  } cases[] = {
      {VOG_DIAL_MS, 0, "DEBUG-ITEM LIN COL"},
      {VOG_DIAL_MF, 0, "DEBUG-ITEM RETURN-CODE WHEN-COMPILED"},
      {VOG_DIAL_ANSI85, 0, "DEBUG-ITEM"},
      {VOG_DIAL_ANSI85, VOG_DIAL_MS, "DEBUG-ITEM LIN COL"},
  };
  for (auto& c : cases) {
    ASSERT_LE(Run("minimal.cbl", c.lang, c.lang2), 1);
    EXPECT_EQ(Predefined(), c.names) << c.lang;
  }
  // The names are data-names of the file's symbol table.
  Run("minimal.cbl", VOG_DIAL_MF);
  VogExpr* table = tree_->Args(FILE_SYMBOL_TABLE);
  VogSymTabElt* e = table->SymTabFind(VString("DEBUG-SUB-2"), nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->cat, CAT_DATA);
}

TEST_F(ParseEntry, ProgramsAndEndProgram) {
  // END PROGRAM after a statement without a period: the period is supplied.
  ASSERT_EQ(Run("endprog.cbl"), 0);
  VogExpr* progs = tree_->Args(FILE_CONTAINED_PROGS);
  ASSERT_NE(progs, nullptr);
  ASSERT_EQ(progs->oper, COBOL_PROGRAM_LIST);
  ASSERT_EQ(progs->ArgNo(), 1);
  EXPECT_EQ(progs->Args(0)->Args(PROG_END_PROGRAM)->oper, END_COBOL_PROGRAM);
  // The program name is a program-name of the file's table.
  VogSymTabElt* e = tree_->Args(FILE_SYMBOL_TABLE)->SymTabFind(VString("OUTER"), nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->cat, CAT_PROGRAM);

  // A, B, END PROGRAM B, END PROGRAM A: B is contained in A.
  ASSERT_EQ(Run("nested.cbl"), 0);
  progs = tree_->Args(FILE_CONTAINED_PROGS);
  ASSERT_EQ(progs->ArgNo(), 1);
  VogExpr* inner = progs->Args(0)->Args(PROG_CONTAINED_PROGS);
  ASSERT_NE(inner, nullptr);
  ASSERT_EQ(inner->oper, COBOL_PROGRAM_LIST);
  EXPECT_EQ(inner->ArgNo(), 1);

  // Two programs without END PROGRAM stand side by side.
  ASSERT_EQ(Run("unended.cbl"), 2);
  progs = tree_->Args(FILE_CONTAINED_PROGS);
  ASSERT_EQ(progs->ArgNo(), 2);
}

// The terminals that the token reader hands to the grammar, as the parser
// trace shows them.
std::vector<std::string> Terminals(VogParserImpl& p, const char* file) {
  p.parser_trace = 1;
  ::testing::internal::CaptureStdout();
  VogTokenList msgs;
  VogExpr* tree = nullptr;
  p.Parse(VString(Data(file).c_str()), &tree, &msgs);
  std::string out = ::testing::internal::GetCapturedStdout();
  p.parser_trace = 0;
  delete tree;
  std::vector<std::string> v;
  std::size_t pos = 0;
  while ((pos = out.find(" yylex: ", pos)) != std::string::npos) {
    pos += 8;
    std::size_t end = out.find('\n', pos);
    v.push_back(out.substr(pos, end - pos));
  }
  return v;
}

bool HasSequence(const std::vector<std::string>& v, std::vector<std::string> seq) {
  for (std::size_t i = 0; i + seq.size() <= v.size(); ++i) {
    bool ok = true;
    for (std::size_t j = 0; j < seq.size() && ok; ++j) ok = v[i + j] == seq[j];
    if (ok) return true;
  }
  return false;
}

TEST_F(ParseEntry, TokenReaderCombinesAndInserts) {
  p_.lang = VOG_DIAL_ANSI85;
  ASSERT_EQ(p_.ApplyOptions(nullptr), 0);
  std::vector<std::string> t = Terminals(p_, "notatend.cbl");
  EXPECT_TRUE(HasSequence(t, {"CMB_NOT_ON_AT", "keyword AT", "keyword END"}));
  EXPECT_TRUE(HasSequence(t, {"user-word N", "keyword NOT", "keyword LESS"}));
  EXPECT_TRUE(HasSequence(t, {"CMB_ON_BEF_KWD", "keyword SIZE", "keyword ERROR"}));
  EXPECT_TRUE(HasSequence(t, {"RW_ID_DIVISION", "."}));
  EXPECT_TRUE(HasSequence(t, {"RW_DATA_DIVISION", "."}));

  t = Terminals(p_, "endprog.cbl");
  EXPECT_TRUE(HasSequence(t, {"keyword RUN", ".", "RW_END_PROGRAM", "user-word OUTER", "."}));
  EXPECT_EQ(t.back(), "LEX_EOF");

  // Wang VS forms of ASSIGN.
  p_.lang2 = VOG_DIAL_WANG;
  ASSERT_EQ(p_.ApplyOptions(nullptr), 0);
  t = Terminals(p_, "copyafter.cbl");
  EXPECT_TRUE(HasSequence(t, {"user-word F", "RW_ASSIGN_WANG"}));
  p_.lang2 = VOG_DIAL_NONE;
  ASSERT_EQ(p_.ApplyOptions(nullptr), 0);

  // A COPY statement left in place right after a clause: a period follows it.
  p_.inline_copy = 0;
  t = Terminals(p_, "copyafter.cbl");
  p_.inline_copy = 1;
  EXPECT_TRUE(HasSequence(t, {"pic-char-string 9", "SEP_UNINLINED_COPY  TokenExpr:", ".", "keyword PROCEDURE"}));

  // A paragraph name in Area A of the PROCEDURE DIVISION.
  t = Terminals(p_, "minimal.cbl");
  EXPECT_TRUE(HasSequence(t, {"area-a-name 0100-START", "."}));
  p_.lang = VOG_DIAL_MF;
  ASSERT_EQ(p_.ApplyOptions(nullptr), 0);
  t = Terminals(p_, "minimal.cbl");
  EXPECT_TRUE(HasSequence(t, {"user-word 0100-START", "."}));
}

// NUMERIC SIGN IS TRAILING SEPARATE holds for the layout of its file and,
// after the parse, for whoever describes that file; the next file starts
// from the option again.
TEST_F(ParseEntry, SourceCannotChangeTheNextFilesSettings) {
  static int during;
  during = -1;
  p_.progress_callback = [](const VogTxtPosn*, const VString*) {
    if (during == -1) during = VogCurrentParser->source_num_sign_trail_sep;
  };
  ASSERT_EQ(Run("signsep.cbl"), 0);
  EXPECT_EQ(during, 1);
  EXPECT_EQ(p_.source_num_sign_trail_sep, 1);
  EXPECT_EQ(p_.num_sign_trail_sep, 0);  // the option itself is untouched
  during = -1;
  delete tree_;
  tree_ = nullptr;
  ASSERT_EQ(p_.Parse(VString(Data("minimal.cbl").c_str()), &tree_, &msgs_), 0);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(p_.source_num_sign_trail_sep, 0);
}

// Names in ASSIGN clauses: after EXTERNAL an external file reference; an
// undefined name is defined as a data-name in place, or taken as external
// with assign-external on.
TEST_F(ParseEntry, AssignClauseNames) {
  auto devices = [&](std::vector<int>& opers, std::vector<std::string>& names) {
    opers.clear();
    names.clear();
    std::vector<VogExpr*> found;
    VogWalkTree(tree_, &found, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
                  if (n->oper == FCX_DEVICE) static_cast<std::vector<VogExpr*>*>(ctx)->push_back(n);
                  return VOG_WALK_CHILDREN;
                }});
    for (VogExpr* d : found) {
      VogExpr* ref = d->Args(FCX_DEVICE__REFS)->Args(0);
      opers.push_back(ref->oper);
      VogExpr* named = ref->oper == FCX_EXTERNAL_FILE_REF ? ref->Args(0) : ref;
      names.push_back(named->Image() ? named->Image()->CStr() : "");
    }
  };
  std::vector<int> opers;
  std::vector<std::string> names;
  ASSERT_EQ(Run("assign.cbl"), 0) << (Messages().empty() ? "" : Messages()[0]);
  devices(opers, names);
  ASSERT_EQ(opers.size(), 2u);
  EXPECT_EQ(opers[0], FCX_EXTERNAL_FILE_REF);
  EXPECT_EQ(names[0], "NAME1");
  EXPECT_EQ(opers[1], NAMED_OBJ_DEF);
  EXPECT_EQ(names[1], "NAME2");

  p_.assign_external = 1;
  ASSERT_EQ(Run("assign.cbl"), 0);
  p_.assign_external = 0;
  devices(opers, names);
  ASSERT_EQ(opers.size(), 2u);
  EXPECT_EQ(opers[1], FCX_EXTERNAL_FILE_REF);
  EXPECT_EQ(names[1], "NAME2");
}

TEST_F(ParseEntry, CicsEibBlockInTheLinkageSection) {
  p_.cics_eib = VOG_YN_YES;
  ASSERT_EQ(Run("minimal.cbl"), 0);
  VogExpr* prog = tree_->Args(FILE_CONTAINED_PROGS)->Args(0);
  VogExpr* hidden = VogFindOperInSubtree(prog->Args(PROG_DATA_DIV), DECL_DD_HIDDEN);
  ASSERT_NE(hidden, nullptr);
  EXPECT_STREQ(hidden->Args(0)->Args(DD_DATA_NAME)->Image()->CStr(), "CICS-BLOCKS");
  EXPECT_NE(VogAncestorWithOper(hidden, SECTION_LINKAGE), nullptr);
  EXPECT_NE(prog->Args(PROG_SYMBOL_TABLE)->SymTabFind(VString("EIBCALEN"), nullptr), nullptr);

  // "auto" without EIB names: no block, and "auto" again for the next file.
  p_.cics_eib = VOG_YN_DIAL;
  ASSERT_EQ(Run("minimal.cbl"), 0);
  prog = tree_->Args(FILE_CONTAINED_PROGS)->Args(0);
  EXPECT_EQ(VogFindOperInSubtree(prog, DECL_DD_HIDDEN), nullptr);
  EXPECT_EQ(p_.source_cics_eib, VOG_YN_NO);
  EXPECT_EQ(p_.cics_eib, VOG_YN_DIAL);
}

TEST_F(ParseEntry, MessagesOutsideAParse) {
  p_.message_callback = Record;
  p_.ParserError(MSG_ERR, nullptr, "lost");
  ASSERT_EQ(Callbacks().size(), 1u);
  EXPECT_EQ(Callbacks()[0].kind, MSG_TERMINAL);
  EXPECT_EQ(Callbacks()[0].text, "VogParserImpl::ParserError: no list of error messages specified");
  // Other severities go straight to the callback.
  p_.ParserError(MSG_SEVERE, nullptr, "severe");
  EXPECT_EQ(Callbacks().back().kind, MSG_SEVERE);
  EXPECT_EQ(Callbacks().back().text, "severe");
}

}  // namespace

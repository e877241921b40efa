// Valid source must parse without a message and into the tree its text
// means: debugging declaratives on every kind of name, function arguments
// parted by separator commas, EXEC text in its lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/vog/parse_fixture.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/named.h"

namespace {

std::string Data(const std::string& name) { return std::string(ORDOMAT_TEST_DATA) + "/parse/" + name; }

class ValidSource : public ParseFixture {};

}  // namespace

// USE FOR DEBUGGING ON a paragraph, a section, a qualified paragraph, a
// file, all references of a data item and ALL PROCEDURES: each name is
// linked to its definition, whatever its category.
TEST_F(ValidSource, DebuggingDeclaratives) {
  struct Case {
    const char* file;
    std::vector<std::string> targets;  // "name category", in source order
  } cases[] = {
      {"dbpara.cbl", {"STEP-ONE para-name"}},
      {"dbsect.cbl", {"WORK-SECT section-name", "STEP-ONE IN WORK-SECT para-name",
                      "COUNTER data-name", "ENTRY-X data-name"}},
      {"dbfile.cbl", {"OUT-FILE file-name"}},
      {"dball.cbl", {}},
  };
  bool have_cobc = std::system("command -v cobc > /dev/null 2>&1") == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string path = Data(std::string("debugging/") + c.file);
    // GnuCOBOL, where it is installed, vouches for the fixture.
    if (have_cobc) {
      EXPECT_EQ(std::system(("cobc -fsyntax-only -std=cobol85 '" + path + "'").c_str()), 0);
    }
    EXPECT_EQ(ParsePath(path, VOG_DIAL_ANSI85), VOG_PARSE_OK) << Joined(Messages());
    std::vector<VogExpr*> stmts = All(STMT_USE_FOR_DEBUGGING);
    ASSERT_EQ(stmts.size(), 1u);
    std::vector<VogExpr*> uses;
    CollectOper(stmts[0], NAMED_OBJ_USE, uses);
    std::vector<std::string> got;
    for (VogExpr* u : uses) {
      auto* use = static_cast<VogNamedObjUse*>(u);
      ASSERT_NE(use->def.target, nullptr) << VogTreeLine(u);
      got.push_back(TreeWords(u) + " " + VogSymCatStr(use->cat).CStr());
    }
    EXPECT_EQ(got, c.targets);
  }
}

// A '(' after a separator comma or semicolon begins the next argument; right
// after a name it is that name's subscript.
TEST_F(ValidSource, SeparatorBeforeAParenthesis) {
  ASSERT_EQ(ParsePath(Data("argcommas.cbl"), VOG_DIAL_ANSI85), VOG_PARSE_OK) << Joined(Messages());
  std::vector<VogExpr*> calls = All(INTR_FUNCTION);
  ASSERT_EQ(calls.size(), 3u);
  std::vector<std::vector<std::string>> want = {
      {"A * B", "( C + 1 ) / 2", "3 + 4"}, {"A", "( C + 1 )"}, {"E ( C + 1 )", "E ( 2 )"}};
  std::vector<int> subscripts = {0, 0, 2};
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<VogExpr*> lists;
    CollectOper(calls[i], FUNC_ARG_LIST, lists);
    ASSERT_EQ(lists.size(), 1u);
    std::vector<std::string> args;
    for (int k = 0; k < lists[0]->ArgNo(); ++k) args.push_back(TreeWords(lists[0]->Args(k)));
    EXPECT_EQ(args, want[i]);
    std::vector<VogExpr*> elts;
    CollectOper(calls[i], TABLE_ELT, elts);
    EXPECT_EQ(static_cast<int>(elts.size()), subscripts[i]);
  }
}

// The text of an EXEC block the parser does not read is kept line by line;
// a comment line stands in front of the line after it, and SourcePrint gives
// the source back as it was.
TEST_F(ValidSource, ExecTextKeepsItsLines) {
  ASSERT_EQ(ParsePath(Data("exectext.cbl"), VOG_DIAL_MF), VOG_PARSE_OK) << Joined(Messages());
  std::vector<VogExpr*> execs = All(STMT_EXEC);
  ASSERT_EQ(execs.size(), 2u);
  std::vector<std::vector<std::string>> want = {{"<HTML>", "<BODY> HELLO </BODY>", "</HTML>"},
                                                {"<P> ONE LINE </P>"}};
  for (size_t i = 0; i < execs.size(); ++i) {
    VogExpr* lines = execs[i]->Args(1);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->Oper(), EX_EXEC_LINE_LIST);
    std::vector<std::string> got;
    for (int k = 0; k < lines->ArgNo(); ++k) {
      std::string text;
      VogExpr* line = lines->Args(k);
      for (int j = 0; j < line->ArgNo(); ++j) text += line->Args(j)->Image()->CStr();
      size_t a = text.find_first_not_of(' '), z = text.find_last_not_of(' ');
      if (a != std::string::npos) got.push_back(text.substr(a, z - a + 1));
    }
    EXPECT_EQ(got, want[i]) << i;
  }
  VogArgSlot* body = execs[0]->Args(1)->ArgSlots(1);
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->tokens.first, nullptr);
  EXPECT_EQ(body->tokens.first->token->kind, CM_COMMENT);

  std::string printed = std::string(ORDOMAT_BINARY_DIR) + "/exectext_printed.cbl";
  std::string cmd = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck -lang=mf -gen-src " +
                    Data("exectext.cbl") + " " + printed + " > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream a(Data("exectext.cbl")), b(printed);
  std::stringstream sa, sb;
  sa << a.rdbuf();
  sb << b.rdbuf();
  EXPECT_EQ(sb.str(), sa.str());
}

// Each OCCURS KEY names an item of its own table, also where another table
// (or another record) has an item of the same name.
TEST_F(ValidSource, OccursKeysAreItemsOfTheirTables) {
  std::string path = Data("occkeys.cbl");
  if (std::system("command -v cobc > /dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("cobc -fsyntax-only -std=cobol85 '" + path + "'").c_str()), 0);
  }
  ASSERT_EQ(ParsePath(path, VOG_DIAL_ANSI85), VOG_PARSE_OK) << Joined(Messages());
  std::vector<std::string> got;
  for (VogExpr* key : All(DX_OCCURS_KEY)) {
    std::vector<VogExpr*> uses;
    CollectOper(key, NAMED_OBJ_USE, uses);
    for (VogExpr* u : uses) {
      VogExpr* def = static_cast<VogNamedObjUse*>(u)->def.target;
      ASSERT_NE(def, nullptr) << VogTreeLine(u);
      got.push_back(VogFullQualNameStr(def).CStr());
    }
  }
  EXPECT_EQ(got, (std::vector<std::string>{"KEY-NR OF T1 OF R1 OF KEY-FILE", "KEY-NR OF T2 OF R2 OF KEY-FILE",
                                           "V2 OF T2 OF R2 OF KEY-FILE"}));
}

// ALPHABET name [IS] EBCDIC in every dialect that has the clause, the IBM
// ones included (which do not reserve the word); a data item named EBCDIC
// stays a name.
TEST_F(ValidSource, EbcdicAlphabetInEveryDialect) {
  for (int lang : {VOG_DIAL_VSII, VOG_DIAL_SAA, VOG_DIAL_ANSI85, VOG_DIAL_XOPEN, VOG_DIAL_MF, VOG_DIAL_RM85,
                   VOG_DIAL_FSC, VOG_DIAL_ACU}) {
    SCOPED_TRACE(VogDialKeywordTexts[lang]);
    ASSERT_EQ(ParsePath(Data("alphabets.cbl"), lang), VOG_PARSE_OK) << Joined(Messages());
    EXPECT_EQ(All(SNX_EBCDIC).size(), 2u);
    std::vector<VogExpr*> uses = All(NAMED_OBJ_USE);
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(TreeWords(uses[0]), "EBCDIC");
    EXPECT_NE(static_cast<VogNamedObjUse*>(uses[0])->def.target, nullptr);
  }
}

// REPLACE may be the first statement of a source, and the text of a COPY
// there may hold the IDENTIFICATION DIVISION header itself: both parse
// without a message with the copybooks kept as COPY statements. Either
// statement stands in the file's program list ahead of the program; the
// REPLACE acts on the program's text, and the copybook that holds the
// program's first lines ends inside the program, where the tree has no
// place for its end.
TEST_F(ValidSource, StatementsBeforeTheProgram) {
  p_.copylib_dir[0] = VString((std::string(ORDOMAT_TEST_DATA) + "/parse").c_str());
  p_.copylib_dir_count = 1;
  bool have_cobc = std::system("command -v cobc > /dev/null 2>&1") == 0;
  for (const char* file : {"repfirst.cbl", "cpyfirst.cbl"}) {
    SCOPED_TRACE(file);
    if (have_cobc) {
      std::string cmd = "cobc -fsyntax-only -std=cobol85 -I '" + Data("") + "' '" + Data(file) + "'";
      EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    ASSERT_EQ(ParsePath(Data(file), VOG_DIAL_ANSI85), VOG_PARSE_OK) << Joined(Messages());
    EXPECT_TRUE(Messages().empty()) << Joined(Messages());
    ASSERT_EQ(All(DIVISION_IDENTIFICATION_HEADER).size(), 1u);
    ASSERT_EQ(All(PARA_PROGRAM_ID).size(), 1u);
  }
  ASSERT_EQ(ParsePath(Data("repfirst.cbl"), VOG_DIAL_ANSI85), VOG_PARSE_OK);
  VogExpr* progs = tree_->Args(FILE_CONTAINED_PROGS);
  ASSERT_EQ(progs->ArgNo(), 2);
  EXPECT_EQ(progs->Args(0)->Oper(), STMT_REPLACE);
  EXPECT_EQ(progs->Args(1)->Oper(), COBOL_PROGRAM);
  EXPECT_EQ(TreeWords(All(DX_PICTURE).at(0)), "PIC X(7)");
  ASSERT_EQ(ParsePath(Data("cpyfirst.cbl"), VOG_DIAL_ANSI85), VOG_PARSE_OK);
  EXPECT_EQ(TreeWords(All(PARA_PROGRAM_ID).at(0)), "PROGRAM-ID . CPYFIRST .");
  progs = tree_->Args(FILE_CONTAINED_PROGS);
  ASSERT_EQ(progs->ArgNo(), 2);
  EXPECT_EQ(progs->Args(0)->Oper(), STMT_INLINED_COPY_BEG);
  EXPECT_TRUE(All(STMT_INLINED_COPY_END).empty());
}

// A RECORD KEY or ALTERNATE RECORD KEY (a split key's parts too) names an
// item of its file's records, also where a WORKING-STORAGE record copies
// the same copybook. Among the file's own records the name may still be
// ambiguous, and a RELATIVE KEY, no item of them, is resolved as any name
// is: those keep their messages, which list the definitions GnuCOBOL lists.
TEST_F(ValidSource, RecordKeysAreItemsOfTheirFilesRecords) {
  p_.copylib_dir[0] = VString(Data("").c_str());
  p_.copylib_dir_count = 1;
  const bool have_cobc = std::system("command -v cobc > /dev/null 2>&1") == 0;
  auto cobc_accepts = [&](const std::string& path) {
    return std::system(("cobc -fsyntax-only -I '" + Data("") + "' '" + path + "' > /dev/null 2>&1").c_str()) == 0;
  };
  auto key_targets = [&]() {
    std::vector<std::string> got;
    for (int oper : {FCX_RECORD_KEY, FCX_ALTERNATE_RECORD_KEY, FCX_RELATIVE_KEY})
      for (VogExpr* key : All(oper)) {
        std::vector<VogExpr*> uses;
        CollectOper(key, NAMED_OBJ_USE, uses);
        for (VogExpr* u : uses) {
          VogExpr* def = static_cast<VogNamedObjUse*>(u)->def.target;
          got.push_back(def != nullptr ? VogFullQualNameStr(def).CStr() : "(none)");
        }
      }
    return got;
  };

  const std::string path = Data("reckeys.cbl");
  if (have_cobc) {
    EXPECT_TRUE(cobc_accepts(path));
  }
  ASSERT_EQ(ParsePath(path, VOG_DIAL_MF), VOG_PARSE_OK) << Joined(Messages());
  EXPECT_EQ(key_targets(), (std::vector<std::string>{"K-ID OF K-REC OF K-FILE", "K-NAME OF K-REC OF K-FILE",
                                                     "K-CODE OF K-REC OF K-FILE", "K-NAME OF K-REC OF K-FILE"}));

  struct Refused {
    const char* file;
    std::vector<std::string> messages;
    std::vector<std::string> targets;
  } refused[] = {
      {"reckeys_ambiguous.cbl",
       {"Object 'K-NAME' used here is defined more than once.", "-- Definition #1: K-NAME OF K-REC OF K-FILE",
        "-- Definition #2: K-NAME OF K-REC2 OF K-FILE", "-- Using definition #1: K-NAME OF K-REC OF K-FILE"},
       {"K-ID OF K-REC OF K-FILE", "K-NAME OF K-REC OF K-FILE"}},
      {"relkey.cbl",
       {"Object 'K-CODE' used here is defined more than once.", "-- Definition #1: K-CODE OF R-REC OF R-FILE",
        "-- Definition #2: K-CODE OF WS-REC", "-- Using definition #1: K-CODE OF R-REC OF R-FILE"},
       {"K-CODE OF R-REC OF R-FILE"}},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.file);
    if (have_cobc) {
      EXPECT_FALSE(cobc_accepts(Data(c.file)));
    }
    EXPECT_EQ(ParsePath(Data(c.file), VOG_DIAL_MF), VOG_PARSE_ERRORS);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(key_targets(), c.targets);
  }
}

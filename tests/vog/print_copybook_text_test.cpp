// Copybooks written back by PrettyPrint from programs the parser read: a
// copybook whose text a replacement changed when it was read (COPY ...
// REPLACING, a REPLACE in force) is written as its source holds it, and the
// printed program reads back to the same tree and, compiled by GnuCOBOL,
// computes what the original computes. An instance that its source's text
// would not give back is printed inline, with a message.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "print_support.h"
#include "vog/printer/print_state.h"
#include "vog/tree/walk.h"

namespace {

std::string ReadFile(const std::string& path) { return print_support::ReadWholeFile(path); }

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream os(path, std::ios::binary);
  os << text;
}

bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// What the program displays when GnuCOBOL compiles and runs it, with its
// copybooks in `copy_dir`; "" when it does not compile.
std::string CobcRun(const std::string& dir, const std::string& program, const std::string& copy_dir) {
  std::string exe = dir + "/run_" + std::to_string(getpid());
  std::string out = exe + ".out";
  std::string cmd = "cobc -x -std=cobol85 -I '" + copy_dir + "' -o '" + exe + "' '" + program +
                    "' >/dev/null 2>&1 && '" + exe + "' > '" + out + "' 2>&1";
  if (std::system(cmd.c_str()) != 0) return "";
  std::string text = ReadFile(out);
  std::remove(exe.c_str());
  std::remove(out.c_str());
  return text;
}

// A program and its copybooks in a folder of their own; printed with
// copybook output into out/copy.
class PrettyPrintCopybooks : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/print_cbtextXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    mkdir((dir_ + "/copy").c_str(), 0777);
    parser_.DeclareOptions(0xff);
    printer_.DeclareOptions(0xff);
    std::string bad = print_support::SetOptions(parser_.options, "-lang=ansi85 -copylib-dir=" + dir_ +
                                                                     "/copy -copylib-sfx=");
    ASSERT_EQ(bad, "");
    ASSERT_EQ(parser_.ApplyOptions(nullptr), 0);
  }
  void TearDown() override {
    delete tree_;
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }

  void Copybook(const std::string& name, const std::string& text) { WriteFile(dir_ + "/copy/" + name, text); }

  // Parses the program; the tree stays in tree_ for the test to change.
  void Parse(const std::string& source) {
    WriteFile(dir_ + "/main.cbl", source);
    VogTokenList messages;
    ASSERT_EQ(parser_.Parse(VString((dir_ + "/main.cbl").c_str()), &tree_, &messages), 0)
        << print_support::MessagesText(messages);
    ASSERT_NE(tree_, nullptr);
  }

  // Prints tree_ into out/, reads it back and compares (tree_ is normalised
  // on the way, so it is printed once).
  print_support::RoundTrip PrintAndReparse() {
    mkdir((dir_ + "/out").c_str(), 0777);
    print_support::RoundTrip rt;
    print_support::PrintAndReparseTree(tree_, parser_, printer_, dir_ + "/out/main.cbl", dir_ + "/out/copy", rt);
    return rt;
  }

  std::string Printed(const std::string& copybook) { return ReadFile(dir_ + "/out/copy/" + copybook); }
  bool Written(const std::string& copybook) {
    struct stat st;
    return stat((dir_ + "/out/copy/" + copybook).c_str(), &st) == 0;
  }

  // The original and the printed program, compiled and run by GnuCOBOL,
  // display the same (and something).
  void ExpectSameRun() {
    if (!HaveCobc()) {
      std::cout << "cobc (GnuCOBOL) is not installed: the programs are not run\n";
      return;
    }
    std::string before = CobcRun(dir_, dir_ + "/main.cbl", dir_ + "/copy");
    std::string after = CobcRun(dir_, dir_ + "/out/main.cbl", dir_ + "/out/copy");
    EXPECT_NE(before, "") << "the original does not run";
    EXPECT_EQ(after, before) << ReadFile(dir_ + "/out/main.cbl");
  }

  std::string dir_;
  VogParserImpl parser_;
  VogPrettyPrinterImpl printer_;
  VogExpr* tree_ = nullptr;
};

const char kCb1[] = "           MOVE SRC-1 TO DST-1.\n";

std::string Program(const std::string& procedure) {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. MAINP.\n"
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n"
         "       01 SRC-1 PIC 9(3) VALUE 5.\n"
         "       01 SRC-2 PIC 9(3) VALUE 7.\n"
         "       01 DST-1 PIC 9(3).\n"
         "       01 TAB-1.\n"
         "          05 ELT PIC 9(3) OCCURS 3 VALUE 4.\n"
         "       PROCEDURE DIVISION.\n"
         "       P1.\n" +
         procedure + "           STOP RUN.\n";
}

// Replaced instances whose files are written as their sources hold them:
// each copybook written is its source's text, the printed program reads
// back to the same tree, and GnuCOBOL runs it as it runs the original.
struct ReplacedCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> copybooks;  // name, text
  std::string procedure;
};

void PrintTo(const ReplacedCase& c, std::ostream* os) { *os << c.name; }

class PrettyPrintReplacedCopybooks : public PrettyPrintCopybooks,
                                     public ::testing::WithParamInterface<ReplacedCase> {};

TEST_P(PrettyPrintReplacedCopybooks, WrittenAsTheirSourceHoldsThem) {
  const ReplacedCase& c = GetParam();
  for (const auto& [name, text] : c.copybooks) Copybook(name, text);
  Parse(Program(c.procedure));
  print_support::RoundTrip rt = PrintAndReparse();
  EXPECT_EQ(rt.print_rc, 0) << rt.messages;
  EXPECT_EQ(rt.messages, "");
  for (const auto& [name, text] : c.copybooks) EXPECT_EQ(Printed(name), text) << name;
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
  ExpectSameRun();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrettyPrintReplacedCopybooks,
    ::testing::Values(
        // Once with REPLACING and once without: one file, its own text.
        ReplacedCase{"ReplacingAndNot",
                     {{"CB1", kCb1}},
                     "           COPY CB1 REPLACING ==SRC-1== BY ==SRC-2==.\n"
                     "           DISPLAY DST-1.\n"
                     "           COPY CB1.\n"
                     "           DISPLAY DST-1.\n"},
        // A replacement whose result the replacement matches again: written
        // from the replaced instance, 5 would become 7 when read back.
        ReplacedCase{"Cascading",
                     {{"CB5", "           MOVE 1 TO DST-1.\n"}},
                     "           COPY CB5 REPLACING ==1== BY ==5==\n"
                     "                              ==5== BY ==7==.\n"
                     "           DISPLAY DST-1.\n"},
        // REPLACE changes a copybook read while it is in force, and a copybook
        // inside a replaced one holds replaced text too.
        ReplacedCase{"ReplaceInForceAndNested",
                     {{"OUTER", "           MOVE SRC-1 TO DST-1.\n           COPY INNER.\n"},
                      {"INNER", "           DISPLAY SRC-1.\n"}},
                     "           REPLACE ==SRC-1== BY ==SRC-2==.\n"
                     "           COPY OUTER.\n"
                     "           REPLACE OFF.\n"
                     "           DISPLAY DST-1.\n"}),
    [](const ::testing::TestParamInfo<ReplacedCase>& info) { return std::string(info.param.name); });

// Instances that the source's text would not give back are printed inline:
// the tree keeps the words of pseudo-text but not the blanks between them
// ("ELT (2)" and "ELT(2)" are not the same text to GnuCOBOL), and an
// instance changed after the parse has text of its own.
TEST_F(PrettyPrintCopybooks, InstancesTheSourceWouldNotGiveBackArePrintedInline) {
  Copybook("CB2", "           MOVE ELT (2) TO DST-1.\n");
  Copybook("CB1", kCb1);
  Parse(Program("           COPY CB2 REPLACING ==ELT (2)== BY ==SRC-2==.\n"
                "           DISPLAY DST-1.\n"
                "           COPY CB1 REPLACING ==DST-1== BY ==SRC-2==.\n"
                "           DISPLAY SRC-2.\n"));
  // A transformation renames the destination of the second copybook's MOVE.
  struct Finder {
    int seen = 0;
    VogExpr* dst = nullptr;
  } find;
  VogWalkTree(tree_, &find, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
                               auto* f = static_cast<Finder*>(ctx);
                               if (n->Oper() == NAME_USE && n->Image() != nullptr && n->Image()->Equals("SRC-2") &&
                                   ++f->seen == 2)
                                 f->dst = n;
                               return VOG_WALK_CHILDREN;
                             }});
  ASSERT_NE(find.dst, nullptr);
  VString err;
  find.dst->SetImage(VString("DST-1"), err);
  find.dst->from_src = 0;
  mkdir((dir_ + "/out").c_str(), 0777);
  VogTokenList messages;
  printer_.gen_src = 0;
  printer_.gen_copy_dir = VString((dir_ + "/out/copy").c_str());
  ASSERT_EQ(printer_.PrettyPrintToFile(VString((dir_ + "/out/main.cbl").c_str()), tree_, &messages), 0);
  std::string msgs = print_support::MessagesText(messages);
  EXPECT_NE(msgs.find("copybook '" + dir_ + "/copy/CB2' holds text replaced when it was read and is COPYed with "
                      "REPLACING pseudo-text whose spacing the tree does not keep: it is printed inline"),
            std::string::npos)
      << msgs;
  EXPECT_NE(msgs.find("copybook '" + dir_ + "/copy/CB1' holds text replaced when it was read and was changed after "
                      "it was read: it is printed inline"),
            std::string::npos)
      << msgs;
  EXPECT_FALSE(Written("CB1"));
  EXPECT_FALSE(Written("CB2"));
  std::string printed = ReadFile(dir_ + "/out/main.cbl");
  EXPECT_NE(printed.find("MOVE SRC-2 TO DST-1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("MOVE SRC-1 TO DST-1"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("COPY"), std::string::npos) << printed;
}

// The lexer upper-cases the word of a COPY statement and the search finds a
// file of the other case only by folding the name back: the printed
// statement names the copybook as the program wrote it, and the copybook
// written beside it takes that name, found so also by a search that takes
// names as they are written, and by GnuCOBOL.
TEST_F(PrettyPrintCopybooks, CopyStatementNamesTheFileWrittenBesideIt) {
  Copybook("cb1", kCb1);
  Copybook("Cb2", "           DISPLAY SRC-1.\n");
  Parse(Program("           copy cb1.\n           DISPLAY DST-1.\n           COPY Cb2.\n"));
  ASSERT_EQ(print_support::SetOptions(parser_.options, "-copynames-case=exact"), "");
  ASSERT_EQ(parser_.ApplyOptions(nullptr), 0);
  print_support::RoundTrip rt = PrintAndReparse();
  EXPECT_EQ(rt.print_rc, 0) << rt.messages;
  EXPECT_NE(rt.printed.find("COPY cb1."), std::string::npos) << rt.printed;
  EXPECT_NE(rt.printed.find("COPY Cb2."), std::string::npos) << rt.printed;
  EXPECT_NE(Printed("cb1").find("MOVE SRC-1 TO DST-1."), std::string::npos) << Printed("cb1");
  EXPECT_NE(Printed("Cb2").find("DISPLAY SRC-1."), std::string::npos) << Printed("Cb2");
  EXPECT_EQ(rt.reparse_rc, 0) << rt.printed;
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
  ExpectSameRun();
}

// A copybook COPYed inside an IF and in a sentence of its own is written
// once, laid out as where it was written first; every instance reads back
// from that file, the one in EXEC CICS options too (their columns follow
// tab stops).
TEST_F(PrettyPrintCopybooks, CopybookCopiedAtTwoLevelsIsOneFile) {
  Copybook("CBM", "           MOVE SRC-1 TO DST-1\n           ADD 1 TO DST-1\n");
  Copybook("CBX", "      * by default a CICS LINK\n"
                  "           EXEC CICS LINK PROGRAM('DBANK02P')\n"
                  "                          COMMAREA(TAB-1)\n"
                  "           END-EXEC\n");
  Parse(Program("           IF SRC-1 = 5\n"
                "              COPY CBM.\n"
                "              DISPLAY DST-1\n"
                "           END-IF\n"
                "           COPY CBM.\n"
                "           DISPLAY DST-1.\n"
                "       P2.\n"
                "           IF SRC-1 = 6\n"
                "              COPY CBX.\n"
                "           END-IF.\n"
                "       COPY CBX.\n"));
  print_support::RoundTrip rt = PrintAndReparse();
  ASSERT_EQ(rt.print_rc, 0) << rt.messages;
  EXPECT_EQ(rt.messages, "");
  EXPECT_EQ(Printed("CBM"),
            "             MOVE SRC-1 TO DST-1\n"
            "             ADD 1 TO DST-1\n");
  EXPECT_EQ(Printed("CBX"),
            "      * by default a CICS LINK\n"
            "             EXEC CICS\n"
            "               LINK\n"
            "               PROGRAM ('DBANK02P')\n"
            "               COMMAREA(TAB-1)\n"
            "             END-EXEC\n");
  EXPECT_EQ(rt.reparse_rc, 0) << rt.printed;
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
}

// A REPLACE statement in a branch of conditional compilation is in force
// over the text of a copybook COPYed after it, which the print does not
// read again: the print fails and says where.
TEST_F(PrettyPrintCopybooks, ConditionalReplaceOverACopybookIsRefused) {
  Copybook("CB1", kCb1);
  WriteFile(dir_ + "/main.cbl", Program("      >>IF X-VAR DEFINED\n"
                                        "           REPLACE ==SRC-1== BY ==SRC-2==.\n"
                                        "      >>END-IF\n"
                                        "           COPY CB1.\n"
                                        "           REPLACE OFF.\n"));
  VogTokenList parse_messages;
  ASSERT_EQ(parser_.Parse(VString((dir_ + "/main.cbl").c_str()), &tree_, &parse_messages), VOG_PARSE_ERRORS);
  print_support::RoundTrip rt = PrintAndReparse();
  EXPECT_EQ(rt.print_rc, VOG_PRINT_REPLACED_AGAIN);
  EXPECT_NE(rt.messages.find("stands in a branch of conditional compilation and is in force over the text of a "
                             "copybook, COPYed at " + dir_ + "/main.cbl:15:12"),
            std::string::npos)
      << rt.messages;
  EXPECT_FALSE(Written("CB1"));
}

// A copybook that holds a paragraph's statements, the paragraph's period
// on a line of its own after the COPY statement: the two periods stay two
// words, not one "..".
TEST_F(PrettyPrintCopybooks, PeriodAfterACopyStatementStaysApart) {
  Copybook("CBM", "           MOVE SRC-1 TO DST-1\n");
  Parse(Program("           PERFORM P2\n"
                "           DISPLAY DST-1\n"
                "           STOP RUN.\n"
                "       P2.\n"
                "           COPY CBM.\n"
                "           .\n"
                "       P3.\n"));
  print_support::RoundTrip rt = PrintAndReparse();
  ASSERT_EQ(rt.print_rc, 0) << rt.messages;
  EXPECT_NE(rt.printed.find("       COPY CBM. .\n"), std::string::npos) << rt.printed;
  EXPECT_EQ(rt.reparse_rc, 0) << rt.printed;
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
  ExpectSameRun();
}

// Comments after a copybook's last line end its file.
TEST_F(PrettyPrintCopybooks, TrailingCommentsStayInTheCopybook) {
  Copybook("CB1", std::string(kCb1) + "      * LAST WORDS\n");
  Parse(Program("           COPY CB1.\n           DISPLAY DST-1.\n"));
  print_support::RoundTrip rt = PrintAndReparse();
  EXPECT_EQ(rt.print_rc, 0) << rt.messages;
  EXPECT_NE(Printed("CB1").find("      * LAST WORDS\n"), std::string::npos) << Printed("CB1");
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
}

}  // namespace

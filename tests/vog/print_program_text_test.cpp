// PrettyPrint writes program text and nothing else: national and DBCS
// literals as they were written, a SPECIAL-NAMES paragraph without clauses
// with one period, and a line that the margin breaks after a blank goes on in
// a plain line (a continuation line would join the words on both sides of
// the blank), and no section the program did not write (the LINKAGE SECTION
// the parser makes for the CICS EIB). Each printed program parses back to the
// same tree, and GnuCOBOL accepts it where it accepts the original. A literal
// that holds a message in place of its image is refused, not printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/vog/print_support.h"
#include "vog/printer/print_state.h"

namespace {

bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// 1 when GnuCOBOL accepts the text as a program.
bool CobcAccepts(const std::string& text) {
  char dir[] = "/tmp/print_textXXXXXX";
  if (mkdtemp(dir) == nullptr) return false;
  std::string path = std::string(dir) + "/prog.cbl";
  std::ofstream(path, std::ios::binary) << text;
  bool ok = std::system(("cobc -fsyntax-only '" + path + "' >/dev/null 2>&1").c_str()) == 0;
  std::system(("rm -rf '" + std::string(dir) + "'").c_str());
  return ok;
}

std::string Program(const std::string& environment, const std::string& data, const std::string& procedure) {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. PTEXT.\n" +
         environment +
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n" +
         data +
         "       PROCEDURE DIVISION.\n"
         "       P1.\n" +
         procedure + "           STOP RUN.\n";
}

// Words of a statement laid out in fixed format from column 12.
std::string Statement(const std::string& first, int repeat, const std::string& word, const std::string& last) {
  std::string out, line = "           " + first;
  for (int i = 0; i <= repeat; ++i) {
    const std::string& w = i < repeat ? word : last;
    if (line.size() + 1 + w.size() > 72) {
      out += line + "\n";
      line = "           " + w;
    } else {
      line += " " + w;
    }
  }
  return out + line + "\n";
}

struct Case {
  const char* name;
  const char* lang;
  std::string source;
  const char* printed;  // text the printed program holds
};

// Prints the program: the print holds the case's text, parses back to the
// same tree, and GnuCOBOL accepts it where it accepts the source. The
// printed text.
std::string PrintsAndReadsBack(const Case& c, bool cobc) {
  SCOPED_TRACE(c.name);
  print_support::RoundTrip rt = print_support::PrintAndReparse(c.source, c.lang);
  EXPECT_EQ(rt.parse_rc, 0) << c.source;
  EXPECT_EQ(rt.print_rc, 0) << rt.messages;
  EXPECT_NE(rt.printed.find(c.printed), std::string::npos) << rt.printed;
  EXPECT_EQ(rt.reparse_rc, rt.parse_rc) << rt.printed;
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
  if (cobc && CobcAccepts(c.source)) {
    EXPECT_TRUE(CobcAccepts(rt.printed)) << rt.printed;
  }
  return rt.printed;
}

TEST(PrintProgramText, ProgramsPrintAndReadBack) {
  const bool cobc = HaveCobc();
  if (!cobc) std::printf("cobc (GnuCOBOL) is not installed: the printed programs are not compiled\n");
  const Case cases[] = {
      {"national literals", "-lang=mf",
       Program("", "       01  N1 PIC N(3) VALUE N\"abc\".\n       01  N2 PIC N(3) VALUE N'abc'.\n",
               "           DISPLAY N1 N2.\n"),
       "VALUE N\"abc\"."},
      {"DBCS literal", "-lang=mf", Program("", "       01  G1 PIC X(4) VALUE G\"ab\".\n", "           DISPLAY G1.\n"),
       "VALUE G\"ab\"."},
      {"SPECIAL-NAMES without clauses", "-lang=ansi85",
       Program("       ENVIRONMENT DIVISION.\n       CONFIGURATION SECTION.\n       SPECIAL-NAMES.\n", "", ""),
       "       SPECIAL-NAMES.\n       DATA DIVISION.\n"},
      {"SPECIAL-NAMES with a clause", "-lang=ansi85",
       Program("       ENVIRONMENT DIVISION.\n       CONFIGURATION SECTION.\n       SPECIAL-NAMES.\n"
               "           DECIMAL-POINT IS COMMA.\n",
               "", ""),
       "COMMA.\n       DATA DIVISION.\n"},
  };
  for (const Case& c : cases) PrintsAndReadsBack(c, cobc);
}

// Long chains of NOT and of unary minus signs: wherever the margin falls,
// the word after a blank starts a plain line, never a continuation line.
TEST(PrintProgramText, LinesBrokenAfterABlankKeepTheBlank) {
  const bool cobc = HaveCobc();
  const std::string data = "       01  W-X PIC 9 VALUE 1.\n       01  W-Y PIC S9(4) VALUE 0.\n";
  for (int n = 40; n <= 62; ++n) {
    SCOPED_TRACE(n);
    for (bool nots : {true, false}) {
      std::string procedure = nots ? Statement("IF", n, "NOT", "W-X = 1") + "               DISPLAY \"YES\".\n"
                                   : Statement("COMPUTE W-Y =", n, "-", "W-X.");
      std::string source = Program("", data, procedure);
      print_support::RoundTrip rt = print_support::PrintAndReparse(source, "-lang=mf");
      ASSERT_EQ(rt.parse_rc, 0) << source;
      EXPECT_EQ(rt.print_rc, 0) << rt.messages;
      EXPECT_EQ(rt.printed.find("NOTW-X"), std::string::npos) << rt.printed;
      EXPECT_EQ(rt.reparse_rc, rt.parse_rc) << rt.printed;
      EXPECT_TRUE(rt.tic_equal) << rt.printed;
      // GnuCOBOL reads the NOT chain (not the chain of signs): once is enough.
      if (cobc && nots && n == 45) {
        EXPECT_TRUE(CobcAccepts(source));
        EXPECT_TRUE(CobcAccepts(rt.printed)) << rt.printed;
      }
    }
  }
}

// The CICS EIB the parser declares stands nowhere in the source, and neither
// does the LINKAGE SECTION it makes for it in a program that has none:
// PrettyPrint writes neither, nor an empty line in their place. A LINKAGE
// SECTION the program wrote stays, empty or not.
TEST(PrintProgramText, NoSectionTheProgramDidNotWrite) {
  const bool cobc = HaveCobc();
  const std::string data = "       01  W-X PIC X(4).\n";
  const std::string uses_eib = "           MOVE EIBTRMID TO W-X\n           EXEC CICS RETURN END-EXEC.\n";
  const std::string plain = "           DISPLAY W-X.\n";
  const Case cases[] = {
      {"EIB used, no LINKAGE SECTION", "-lang=vsii", Program("", data, uses_eib),
       "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n       01  W-X                            PIC X(4).\n"
       "       PROCEDURE DIVISION.\n"},
      {"EIB asked for, no LINKAGE SECTION", "-lang=vsii -cics-eib=yes", Program("", data, plain),
       "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n       01  W-X                            PIC X(4).\n"
       "       PROCEDURE DIVISION.\n"},
      {"EIB used, an empty LINKAGE SECTION", "-lang=vsii",
       Program("", data + "       LINKAGE SECTION.\n", uses_eib),
       "       01  W-X                            PIC X(4).\n       LINKAGE SECTION.\n       PROCEDURE DIVISION.\n"},
      {"EIB used, a LINKAGE SECTION with an entry", "-lang=vsii",
       Program("", data + "       LINKAGE SECTION.\n       01  DFHCOMMAREA PIC X(10).\n", uses_eib),
       "       LINKAGE SECTION.\n       01  DFHCOMMAREA                    PIC X(10).\n       PROCEDURE DIVISION.\n"},
  };
  for (const Case& c : cases) {
    const std::string printed = PrintsAndReadsBack(c, cobc);
    EXPECT_EQ(printed.find("EIB"), printed.find("EIBTRMID")) << c.name << "\n" << printed;
  }
  // The program the EIB was asked for prints as it does without one.
  print_support::RoundTrip without = print_support::PrintAndReparse(cases[1].source, "-lang=vsii -cics-eib=no");
  EXPECT_EQ(print_support::PrintAndReparse(cases[1].source, cases[1].lang).printed, without.printed);
  if (cobc) EXPECT_TRUE(CobcAccepts(cases[1].source));
}

TEST(PrintProgramText, LiteralHoldingAMessageIsRefused) {
  // The hexadecimal literal has no value: the tree holds the reader's
  // message in its place, which is no program text.
  print_support::RoundTrip rt =
      print_support::PrintAndReparse(Program("", "       01  A PIC X VALUE X\"0G\".\n", ""), "-lang=ansi85");
  ASSERT_EQ(rt.parse_rc, 0);
  EXPECT_EQ(rt.print_rc, VOG_PRINT_NO_TEXT);
  EXPECT_NE(rt.messages.find("PrettyPrint: the literal holds no text that can be printed: '$Bad hex string image"),
            std::string::npos)
      << rt.messages;
  EXPECT_EQ(rt.printed.find("$Bad"), std::string::npos) << rt.printed;
}

}  // namespace

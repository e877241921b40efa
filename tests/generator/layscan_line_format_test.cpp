// Layscan on sources that name their own line format (>>SOURCE, $SET
// SOURCEFORMAT): the line format stays the option's, and where such a line
// names free format and a fixed-format reading then fails after it, the
// failure is followed by one line that names -line-format=free, which then
// describes the file. No such line where the source names fixed format,
// where the parse succeeds, where the failure comes before the line, or
// where -line-format=free is given. GnuCOBOL compiles each fixture (or
// refuses it) as the case says, where it is installed.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"
#include "tests/generator/layscan_run.h"

using namespace tabulex_test;
using namespace layscan_test;

namespace {

RunResult RunIn(const std::string& dir, const std::string& command) {
  return RunCommand("cd " + Quote(dir) + " && " + command + " 2>&1");
}

const char kAdvice[] =
    ": This line names free format, and the source was read in fixed format: -line-format=free reads it in free "
    "format.\n";

// A free-format program of one sequential file, as tutorials write one.
const char kFreeProgram[] =
    "identification division.\n"
    "program-id. freeprog.\n"
    "environment division.\n"
    "input-output section.\n"
    "file-control.\n"
    "    select cust-file assign to \"cust.dat\"\n"
    "        organization is sequential.\n"
    "data division.\n"
    "file section.\n"
    "fd cust-file.\n"
    "01 cust-rec.\n"
    "   05 cust-id   pic 9(5).\n"
    "   05 cust-name pic x(20).\n"
    "procedure division.\n"
    "    open input cust-file\n"
    "    close cust-file\n"
    "    stop run.\n";

// The same program's first seven lines in fixed format (column 8 on, which
// free format reads too), and its other lines in either format.
const char kFixedHead[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. SWITCH.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT CUST-FILE ASSIGN TO \"cust.dat\"\n"
    "               ORGANIZATION IS SEQUENTIAL.\n";
const char kFixedTail[] =
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  CUST-FILE.\n"
    "       01  CUST-REC.\n"
    "           05  CUST-ID    PIC 9(5).\n"
    "           05  CUST-NAME  PIC X(20).\n"
    "       PROCEDURE DIVISION.\n"
    "           OPEN INPUT CUST-FILE\n"
    "           CLOSE CUST-FILE\n"
    "           STOP RUN.\n";

std::string FreeTail() {
  const std::string p = kFreeProgram;
  return p.substr(p.find("data division."));
}

std::string Bailout(const std::string& input) {
  return "ERROR: " + input + ": Parsing errors have caused bailout. This file will not be processed.\n";
}

struct Case {
  const char* what;
  std::string source;
  const char* cobc;   // GnuCOBOL's options for it
  bool cobc_accepts;  // whether GnuCOBOL compiles it so
  const char* args;   // Layscan's options
  bool fails;         // whether Layscan's parse fails (bails out)
  const char* advice_at;  // line:column of the line the advice names, "" for none
};

// The part of a run's output about one input: from its "*Reading*" line to
// the next input's.
std::string Section(const std::string& out, const std::string& input) {
  const size_t b = out.find("*Reading* " + input + "\n");
  if (b == std::string::npos) return std::string();
  const size_t e = out.find("*Reading* ", b + 1);
  return out.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// Writes each case as prog<i>.cbl into the group's folder. GnuCOBOL, where
// it is installed, compiles each or refuses it as the case says. Layscan
// reads the cases of one set of options in one run, as inputs one after
// another (so the advice of one input never stays for the next): each
// fails or not as its case says, with the advice where it says. Where there
// is advice, -line-format=free then reads the input without an error.
void RunCases(const std::string& group, const std::vector<Case>& cases) {
  const std::string dir = ScratchDir("../generator/line_format_" + group);
  ASSERT_FALSE(dir.empty());
  std::string cobc;
  std::map<std::string, std::vector<size_t>> by_args;
  std::vector<size_t> advised;
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "prog" + std::to_string(i) + ".cbl";
    ASSERT_TRUE(WriteFile(dir + "/" + name, cases[i].source));
    cobc += std::string("cobc -fsyntax-only ") + cases[i].cobc + " " + name + " >/dev/null 2>&1; echo $?; ";
    by_args[cases[i].args].push_back(i);
    if (cases[i].advice_at[0] != '\0') advised.push_back(i);
  }
  if (HaveTool("/usr/bin/cobc")) {
    const RunResult r = RunIn(dir, cobc);
    for (size_t i = 0; i < cases.size(); ++i)
      EXPECT_EQ(Split(r.out, '\n').at(i) == "0", cases[i].cobc_accepts) << cases[i].what << "\n" << r.out;
  }
  auto inputs = [](const std::vector<size_t>& ix) {
    std::string names;
    for (size_t i : ix) names += " prog" + std::to_string(i) + ".cbl";
    return names;
  };
  for (const auto& [args, ix] : by_args) {
    const RunResult r = RunIn(dir, Quote(Layscan()) + " -no-pp " + args + inputs(ix));
    bool fails = false;
    for (size_t i : ix) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.what);
      fails = fails || c.fails;
      const std::string name = "prog" + std::to_string(i) + ".cbl";
      const std::string sec = Section(r.out, name);
      EXPECT_EQ(sec.find(Bailout(name)) != std::string::npos, c.fails) << r.out;
      if (!c.fails) EXPECT_EQ(sec.find("ERROR"), std::string::npos) << r.out;
      if (c.advice_at[0] == '\0') {
        EXPECT_EQ(sec.find("-line-format=free"), std::string::npos) << r.out;
        continue;
      }
      // One line of advice, after the failure.
      EXPECT_NE(sec.find(Bailout(name) + name + ":" + c.advice_at + kAdvice), std::string::npos) << r.out;
      EXPECT_EQ(sec.find("-line-format=free"), sec.rfind("-line-format=free")) << r.out;
    }
    EXPECT_EQ(r.exit_code, fails ? 3 : 0) << r.out;
  }
  if (advised.empty()) return;
  const RunResult r = RunIn(dir, Quote(Layscan()) + " -no-pp -line-format=free" + inputs(advised));
  EXPECT_EQ(r.exit_code, 0) << r.out;
  for (size_t i : advised)
    EXPECT_NE(Section(r.out, "prog" + std::to_string(i) + ".cbl").find("Errors: 0, Warnings: 0\n"), std::string::npos)
        << cases[i].what << "\n" << r.out;
  EXPECT_NE(ReadFile(dir + "/cust-file.fdd").find("RECORDLENGTH    25\n"), std::string::npos) << r.out;
}

}  // namespace

// The spellings of the line as GnuCOBOL and Micro Focus take them, as the
// first line of a free-format program.
TEST(LayscanLineFormat, EverySpellingOfFreeFormatIsAdvised) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  const std::string p = kFreeProgram;
  RunCases("spelling",
           {
               {">>SOURCE FORMAT FREE", "      >>SOURCE FORMAT FREE\n" + p, "", true, "", true, "1:7"},
               {"without FORMAT", "      >>SOURCE FREE\n" + p, "", true, "", true, "1:7"},
               {"FORMAT IS", "      >>SOURCE FORMAT IS FREE\n" + p, "", true, "", true, "1:7"},
               {"in area A, lower case, '>>' apart", "       >> source is free\n" + p, "", true, "", true, "1:8"},
               {"at column 1", ">>SOURCE FORMAT FREE\n" + p, "-free", true, "", true, "1:1"},
               {"$SET", "      $SET SOURCEFORMAT\"FREE\"\n" + p, "", true, "", true, "1:7"},
               {"$SET in lower case, apostrophes", "      $set sourceformat'free'\n" + p, "", true, "", true, "1:7"},
               {"$SET, parentheses", "      $SET SOURCEFORMAT(FREE)\n" + p, "", true, "", true, "1:7"},
               {"$SET, a blank before the name", "      $SET SOURCEFORMAT \"FREE\"\n" + p, "", true, "", true, "1:7"},
               {"$SET in area A, among other directives", "       $SET ANS85 SOURCEFORMAT\"FREE\"\n" + p, "", true,
                "", true, "1:8"},
               {"$SET at column 1", "$SET SOURCEFORMAT\"FREE\"\n" + p, "-free", true, "", true, "1:1"},
           });

  // The whole run of the program: the advice's line stands between
  // the failure and the count, which it does not change.
  const std::string dir = ScratchDir("../generator/line_format_whole");
  ASSERT_TRUE(WriteFile(dir + "/prog.cbl", "      >>SOURCE FORMAT FREE\n" + p));
  RunResult r = RunIn(dir, Quote(Layscan()) + " -no-pp prog.cbl");
  EXPECT_EQ(r.out, std::string("*Reading* prog.cbl\n"
                               "prog.cbl:2:7: Warning: Unrecognized character 'f' in indicator area.\n"
                               "prog.cbl:2:8: ERROR: syntax error. at token: user-word ICATION\n") +
                       Bailout("prog.cbl") + "prog.cbl:1:7" + kAdvice + "Errors: 2, Warnings: 1\n");
}

// A line later in the source counts where the failure comes after it and
// no line names another format between them. No advice where the failure
// comes first, where the line names fixed format, stands in a branch $IF
// skips or is no directive of the dialect ($SET), where the parse succeeds,
// or where -line-format=free is given.
TEST(LayscanLineFormat, AdviceOnlyWhereFreeFormatIsTheCure) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  const std::string p = kFreeProgram, head = kFixedHead;
  std::string early = head;
  early.replace(early.find("       PROGRAM-ID."), 18, "program-id.");
  // The free program with a division header misspelt: a failure in either
  // format.
  // The fixed program's data, an error in it, and the free program's
  // procedure after the line.
  const std::string tail = kFixedTail;
  std::string early_data = tail.substr(0, tail.find("       PROCEDURE"));
  early_data.replace(early_data.find("PIC 9(5)."), 9, "PIC 9(5) FOOBAR.");
  std::string broken = p;
  broken.replace(broken.find("procedure division."), 19, "procedure divison.");
  RunCases("where",
           {
               {"a later line", head + "      >>SOURCE FORMAT FREE\n" + FreeTail(), "", true, "", true, "8:7"},
               {"$SET in the branch $IF takes",
                "      $IF NOSUCH DEFINED\n      $ELSE\n      $SET SOURCEFORMAT\"FREE\"\n      $END\n" + p, "", true,
                "", true, "3:7"},
               {"the failure comes before the line", early + "      >>SOURCE FORMAT FREE\n" + FreeTail(), "", false,
                "", true, ""},
               {"the first error comes before the line, others after it", head + early_data +
                "      >>SOURCE FORMAT FREE\n" + p.substr(p.find("procedure division.")), "", false, "", true, ""},
               {"the line names fixed format", "      >>SOURCE FORMAT FIXED\n" + p, "", false, "", true, ""},
               {"a later line names fixed format again",
                "      >>SOURCE FORMAT FREE\n" + head + "      >>SOURCE FORMAT FIXED\n" + FreeTail(), "", false, "", true, ""},
               {"$SET in a branch $IF skips",
                "      $IF NOSUCH DEFINED\n      $SET SOURCEFORMAT\"FREE\"\n      $END\n" + p, "", false, "", true, ""},
               {"$SET, no directive of the dialect", "      $SET SOURCEFORMAT\"FREE\"\n" + p, "", true,
                "-lang=ansi85", true, ""},
               {"the parse succeeds", "      >>SOURCE FORMAT FREE\n" + head + kFixedTail, "", true, "", false, ""},
               {"-line-format=free is given", "      >>SOURCE FORMAT FREE\n" + broken, "", false,
                "-line-format=free", true, ""},
           });
}

// A copybook that names free format, described in copybook mode (the stub
// program around it is read in fixed format too): the line that says no
// file is described, for the errors of the parse, is followed by the advice.
TEST(LayscanLineFormat, FreeFormatCopybookIsAdvised) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  const std::string dir = ScratchDir("../generator/line_format_copybook");
  ASSERT_TRUE(WriteFile(dir + "/FREEREC.cpy",
                        "      >>SOURCE FORMAT FREE\n"
                        "01 cust-rec.\n"
                        "   05 cust-id   pic 9(5).\n"
                        "   05 cust-name pic x(20).\n"));
  if (HaveTool("/usr/bin/cobc")) {
    ASSERT_TRUE(WriteFile(dir + "/uses.cbl",
                          "       IDENTIFICATION DIVISION.\n"
                          "       PROGRAM-ID. USES.\n"
                          "       DATA DIVISION.\n"
                          "       WORKING-STORAGE SECTION.\n"
                          "       COPY \"FREEREC.cpy\".\n"
                          "      >>SOURCE FORMAT FIXED\n"
                          "       PROCEDURE DIVISION.\n"
                          "           DISPLAY CUST-NAME\n"
                          "           STOP RUN.\n"));
    RunResult cobc = RunIn(dir, "cobc -fsyntax-only uses.cbl");
    EXPECT_EQ(cobc.exit_code, 0) << cobc.out;
  }
  const std::string args = "-organization=seq -data-file-name=cust.dat FREEREC.cpy";
  const std::string tmp = "mkdir -p tmp && TMPDIR=" + Quote(dir + "/tmp") + " ";
  RunResult r = RunIn(dir, tmp + Quote(Layscan()) + " " + args);
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("ERROR: No file is described: 'FREEREC.cpy' declares no file that can be described; the "
                       "errors of its parse may be why.\n./FREEREC.cpy:1:7" +
                       std::string(kAdvice)),
            std::string::npos)
      << r.out;
  r = RunIn(dir, tmp + Quote(Layscan()) + " -line-format=free " + args);
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(ReadFile(dir + "/freerec.fdd").find("RECORDLENGTH    25\n"), std::string::npos) << r.out;
}

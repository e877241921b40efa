// The Layscan program end to end through its binary: banner and listings,
// options from VOG_TOOL_OPTIONS and the command line, driver messages and
// exit codes, and the stub program of a copybook input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Layscan() { return std::string(ORDOMAT_BINARY_DIR) + "/Layscan"; }

// Runs Layscan in `dir` with its private temporary folder under dir/tmp.
RunResult RunLayscan(const std::string& dir, const std::string& args, const std::string& env = "") {
  return RunCommand("cd " + Quote(dir) + " && mkdir -p tmp && TMPDIR=" + Quote(dir + "/tmp") +
                    " VOG_TOOL_OPTIONS=" + Quote(env) + " " + Quote(Layscan()) + " " + args + " 2>&1");
}

bool TmpIsEmpty(const std::string& dir) {
  return RunCommand("test -z \"$(ls -A " + Quote(dir + "/tmp") + ")\"").exit_code == 0;
}

const char kBanner[] =
    "layscan: File Descriptor Generator ver. 4-2-0.\n"
    "Ordomat COBOL engine, edition 4-2-0.\n"
    "Source-to-Source converter.\n"
    "Ordomat data rescue tools.\n"
    "Can parse SQL.\n"
    "Can parse CICS.\n"
    "This program comes with no warranty of any kind.\n"
    "\n"
    "Start it with -help to see a list of command-line options.\n";

const char kCopybook[] =
    "       01  CUST-REC.\n"
    "           05  CUST-ID      PIC 9(6).\n"
    "           05  CUST-NAME    PIC X(30).\n";

}  // namespace

TEST(LayscanProgram, BannerListingsAndNoInput) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_banner");
  RunResult r = RunLayscan(dir, "");
  EXPECT_EQ(r.exit_code, 21);
  EXPECT_EQ(r.out, std::string(kBanner) + "ERROR: No input files specified\n");

  r = RunLayscan(dir, "-help");
  EXPECT_EQ(r.exit_code, 21);
  EXPECT_EQ(r.out.rfind(kBanner, 0), 0u) << r.out;
  for (const char* part :
       {"Command-Line arguments parsed:\n  -help\n", "\n*** Settings ***\n", "\n*** Layscan options ***\n",
        "\n*** Reading copybooks (include files) ***\n", "\n*** Generic Reporting ***\n",
        "-out-file=string (now: \"\")\n\tOutput file name base\n",
        "-pp=boolean (now: +ON+, can be -pp or -no-pp)\n"
        "\tOn: Input file is a Copybook. Off: Input file is a complete Cobol program\n",
        "-conv-info=boolean (now: -OFF-, can be -conv-info or -no-conv-info)\n"
        "\tInform about every trasnformation performed\n",
        "-bailout-level=warnings|errors|severe (now: severe)\n\tLevel of parser messages that cause bailout\n",
        "ERROR: No input files specified\n"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n---\n" << r.out;
  }
  // Neither the printer's nor the output file's options are offered, nor the
  // parser's records of mask 8.
  for (const char* absent : {"gen-src", "gen-file", "Cobol Output File", "-langs=", "-inline-copy"}) {
    EXPECT_EQ(r.out.find(absent), std::string::npos) << absent;
  }

  // The short listing, in table order: the defaults as the options left them.
  r = RunLayscan(dir, "-pf -no-conv-warn", "-silent");
  EXPECT_EQ(r.exit_code, 21);
  std::string listing = r.out.substr(std::string(kBanner).size());
  for (const char* line : {"-no-help\n-pf\n-no-v\n-out-file=\n-inline-rdd\n-expand-tables\n-no-group-items\n"
                           "-for-files=\n-for-data-items=\n-pp\n-data-file-name=\n-organization=\n-no-keep-main\n"
                           "-no-conv-warn\n-no-conv-info\n-no-conv-list\n-no-find-only\n-silent\n-lang=mf\n",
                           "-irrev-inline\n", "-no-leng-offs\n", "-no-progress\n-bailout-level=severe\n-no-stat\n"}) {
    EXPECT_NE(listing.find(line), std::string::npos) << line << "\n---\n" << listing;
  }

  r = RunLayscan(dir, "-v");
  EXPECT_EQ(r.out.rfind(kBanner, 0), 0u) << r.out;
}

TEST(LayscanProgram, OptionErrors) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_options");
  WriteFile(dir + "/CUST.cpy", kCopybook);
  struct Case {
    std::string args, env;
    std::string out;  // the whole output
  } cases[] = {
      {"-bogus CUST.cpy", "", "ERROR: Unknown option: -bogus\n"},
      {"-bailout-level=fatal CUST.cpy", "", "ERROR: Selection option is assigned illegal value: -bailout-level=fatal\n"},
      {"CUST.cpy", "-stat CUST.cpy",
       "ERROR: File names not allowed in options taken from environment variables: CUST.cpy\n"},
      {"-v CUST.cpy", "-no-such", "ERROR: Unknown option: -no-such\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " / " + c.env);
    RunResult r = RunLayscan(dir, c.args, c.env);
    EXPECT_EQ(r.exit_code, 21);
    EXPECT_EQ(r.out, c.out);
  }
  EXPECT_TRUE(TmpIsEmpty(dir));
}

// Every input is tried before any is processed.
TEST(LayscanProgram, MissingInput) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_missing");
  WriteFile(dir + "/CUST.cpy", kCopybook);
  RunResult r = RunLayscan(dir, "CUST.cpy NOPE.cpy");
  EXPECT_EQ(r.exit_code, 11);
  EXPECT_EQ(r.out, "ERROR: Cannot open file 'NOPE.cpy' for input\n");
  EXPECT_TRUE(TmpIsEmpty(dir));
}

// The stub program of a copybook never outlives its input, also when the
// parse bails out, unless "keep-main" asks for it.
TEST(LayscanProgram, StubProgramIsRemoved) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_stub");
  RunCommand("mkdir -p " + Quote(dir + "/lib"));
  WriteFile(dir + "/lib/CUST.cpy", kCopybook);
  WriteFile(dir + "/lib/BROKEN.cpy", "       01  BROKEN-REC.\n           05  X PIC.\n");

  RunResult r = RunLayscan(dir, "-bailout-level=errors lib/BROKEN.cpy");
  EXPECT_NE(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("*Reading* lib/BROKEN.cpy\n"), std::string::npos) << r.out;
  // The bail-out names the copybook, not the stub that is gone by now.
  EXPECT_NE(r.out.find("ERROR: lib/BROKEN.cpy: Parsing errors have caused bailout. This file will not be processed.\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(TmpIsEmpty(dir)) << RunCommand("ls -R " + Quote(dir + "/tmp")).out;

  // Two inputs: the first input's stub goes before the second is written.
  r = RunLayscan(dir, "lib/CUST.cpy lib/CUST.cpy");
  EXPECT_NE(r.out.find("Errors: "), std::string::npos) << r.out;
  EXPECT_TRUE(TmpIsEmpty(dir)) << RunCommand("ls -R " + Quote(dir + "/tmp")).out;
  EXPECT_FALSE(FileExists(dir + "/lib/CUST$$stub$$.cbl"));

  r = RunLayscan(dir, "-keep-main lib/CUST.cpy");
  RunResult kept = RunCommand("cat " + Quote(dir) + "/tmp/layscan-*/copybook\\$\\$stub\\$\\$.cbl");
  EXPECT_EQ(kept.exit_code, 0) << r.out;
  EXPECT_NE(kept.out.find("       COPY \"lib/CUST.cpy\".\n"), std::string::npos) << kept.out;
  EXPECT_NE(r.out.find("Stub program kept: " + dir + "/tmp/layscan-"), std::string::npos) << r.out;
}

// A temporary folder that cannot be written: the input is not processed and
// the run says so in its exit code.
TEST(LayscanProgram, StubCannotBeCreated) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_nostub");
  WriteFile(dir + "/CUST.cpy", kCopybook);
  RunResult r = RunCommand("cd " + Quote(dir) + " && TMPDIR=" + Quote(dir + "/none") + " " + Quote(Layscan()) +
                           " CUST.cpy 2>&1");
  EXPECT_EQ(r.exit_code, 217);
  EXPECT_EQ(r.out,
            std::string("*Reading* CUST.cpy\n") +
            "ERROR: CUST.cpy: Failed to pre-process. This file will not be processed.\n"
            "ERROR: Cannot create stub file '" + dir + "/none/layscan-XXXXXX/copybook$$stub$$.cbl'.\n"
            "Errors: 2, Warnings: 0\n");
}

// The example through the real programs, as the README runs it: Layscan
// describes the program's file, Tabulex converts the data file through what
// Layscan wrote, and an independent dBASE reader lists the table. The same
// with the record in a copybook, in copybook mode.
TEST(LayscanProgram, ExampleThroughLayscanAndTabulex) {
  if (!HaveTool(Layscan()) || !HaveTool(std::string(ORDOMAT_BINARY_DIR) + "/Tabulex"))
    GTEST_SKIP() << "Layscan or Tabulex is not built";
  if (RunCommand("command -v dbf_dump").exit_code != 0) GTEST_SKIP() << "dbf_dump is not installed";
  std::string dir = ScratchDir("layscan_example");
  std::string src = std::string(ORDOMAT_SOURCE_DIR) + "/examples";
  std::string tabulex = Quote(std::string(ORDOMAT_BINARY_DIR) + "/Tabulex");
  std::string expected = ReadFile(std::string(ORDOMAT_SOURCE_DIR) + "/tests/examples/customer.expected");

  // The data file stands next to its descriptor, where Tabulex looks for it.
  RunResult r = RunCommand("cp " + Quote(src + "/CUSTOMER.DAT") + " " + Quote(dir) + " && " + Quote(Layscan()) +
                           " -no-pp -out-file=" + Quote(dir + "/customer") + " " + Quote(src + "/CUSTOMER.cbl") +
                           " 2>&1 && " + tabulex + " " + Quote(dir + "/customer.fdd") + " -out-file=" +
                           Quote(dir + "/customer.dbf") + " 2>&1 && dbf_dump " + Quote(dir + "/customer.dbf"));
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;

  // The record alone, as a copybook in a folder of its own.
  RunCommand("mkdir -p " + Quote(dir + "/lib"));
  std::string program = ReadFile(src + "/CUSTOMER.cbl");
  size_t from = program.find("       01  CUSTOMER-RECORD.");
  size_t to = program.find("       WORKING-STORAGE SECTION.");
  ASSERT_NE(from, std::string::npos);
  WriteFile(dir + "/lib/CUSTREC.cpy", program.substr(from, to - from));
  r = RunLayscan(dir, "-data-file-name=/elsewhere/CUSTOMER.DAT -organization=seq lib/CUSTREC.cpy");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "*Reading* lib/CUSTREC.cpy\n*Writing* custrec.fdd\nErrors: 0, Warnings: 0\n");
  std::string fdd = ReadFile(dir + "/custrec.fdd");
  EXPECT_NE(fdd.find("DATAFILE     \"CUSTOMER.DAT\"\n"), std::string::npos) << fdd;
  EXPECT_NE(fdd.find("ORGANIZATION SEQUENTIAL\n"), std::string::npos) << fdd;
  EXPECT_TRUE(TmpIsEmpty(dir));
  r = RunCommand("cd " + Quote(dir) + " && " + tabulex + " custrec.fdd -out-file=rec.dbf 2>&1 && dbf_dump rec.dbf");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

// A descriptor that cannot be written is a failure of the run, and the run's
// answer is the worst of its inputs: a later success does not hide it.
TEST(LayscanProgram, WriterFailuresReachTheExitCode) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_failures");
  std::string src = std::string(ORDOMAT_SOURCE_DIR) + "/examples/CUSTOMER.cbl";
  RunResult r = RunLayscan(dir, "-no-pp -out-file=" + Quote(dir + "/no/such/dir/base") + " " + Quote(src));
  EXPECT_NE(r.exit_code, 0) << r.out;

  // An FD without a record description: the next file still gets its
  // descriptor, the exit code says that one could not be written.
  WriteFile(dir + "/TWO.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. TWO.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT EMPTY-FILE ASSIGN TO \"EMPTY.DAT\".\n"
            "           SELECT FULL-FILE ASSIGN TO \"FULL.DAT\".\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD  EMPTY-FILE.\n"
            "       FD  FULL-FILE.\n"
            "       01  FULL-REC PIC X(10).\n"
            "       PROCEDURE DIVISION.\n"
            "           STOP RUN.\n");
  r = RunLayscan(dir, "-no-pp TWO.cbl");
  EXPECT_NE(r.exit_code, 0) << r.out;
  EXPECT_TRUE(FileExists(dir + "/full-file.fdd")) << r.out;

  // The failing input first, a good one after it.
  r = RunLayscan(dir, "-no-pp TWO.cbl " + Quote(src));
  EXPECT_NE(r.exit_code, 0) << r.out;
  EXPECT_TRUE(FileExists(dir + "/customer-file.fdd")) << r.out;
}

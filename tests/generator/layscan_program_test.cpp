// The Layscan program end to end through its binary: banner and listings,
// options from VOG_TOOL_OPTIONS and the command line, driver messages and
// exit codes, and the stub program of a copybook input.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/converter/tabulex_test_util.h"
#include "tests/generator/layscan_run.h"

using namespace tabulex_test;
using namespace layscan_test;

namespace {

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

  // Help is no error: the listing, and no complaint about the inputs.
  r = RunLayscan(dir, "-help");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.rfind(kBanner, 0), 0u) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
  for (const char* part :
       {"Command-Line arguments parsed:\n  -help\n", "\n*** Settings ***\n", "\n*** Layscan options ***\n",
        "\n*** Reading copybooks (include files) ***\n", "\n*** Generic Reporting ***\n",
        "-out-file=string (now: \"\")\n\tOutput file name base\n",
        "-pp=boolean (now: +ON+, can be -pp or -no-pp)\n"
        "\tOn: Input file is a Copybook. Off: Input file is a complete Cobol program\n",
        "-conv-info=boolean (now: -OFF-, can be -conv-info or -no-conv-info)\n"
        "\tInform about every trasnformation performed\n",
        "-bailout-level=warnings|errors|severe (now: severe)\n\tLevel of parser messages that cause bailout\n"}) {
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

// A list option given twice in one command line (or in one
// VOG_TOOL_OPTIONS value) searches every folder given, in order; a list the
// command line gives replaces the one the environment gave. An option of one
// value given twice with different values takes the last, with a warning.
TEST(LayscanProgram, RepeatedOptions) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_repeated");
  RunCommand("mkdir -p " + Quote(dir + "/a") + " " + Quote(dir + "/b"));
  WriteFile(dir + "/a/AREC.cpy", "           05  A PIC X(4).\n");
  WriteFile(dir + "/b/BREC.cpy", "           05  B PIC 9(3).\n");
  // The same copybook in the later folder is not taken: the first found is.
  WriteFile(dir + "/b/AREC.cpy", "           05  A PIC X(9).\n");
  WriteFile(dir + "/p.cbl", OneFileProgram("           COPY AREC.\n           COPY BREC.\n"));
  const std::string both = "*Reading* p.cbl\n*Writing* f1.fdd\nErrors: 0, Warnings: 0\n";
  struct Case {
    std::string args, env;
    int exit_code;
    std::string out;  // the whole output; empty: BREC is not found
  } cases[] = {
      {"-no-pp -copylib-dir=a -copylib-dir=b p.cbl", "", 0, both},
      {"-no-pp -copylib-dir=a,b p.cbl", "", 0, both},
      {"-no-pp p.cbl", "-copylib-dir=a -copylib-dir=b", 0, both},
      {"-no-pp -copylib-dir=a p.cbl", "-copylib-dir=b", 217, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " / " + c.env);
    RunCommand("rm -f " + Quote(dir + "/f1.fdd"));
    RunResult r = RunLayscan(dir, c.args, c.env);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    if (!c.out.empty()) {
      EXPECT_EQ(r.out, c.out);
      const std::string fdd = ReadFile(dir + "/f1.fdd");
      EXPECT_NE(fdd.find(" A  "), std::string::npos) << fdd;
      EXPECT_NE(fdd.find(" X(4)\n"), std::string::npos) << fdd;
      EXPECT_NE(fdd.find(" B  "), std::string::npos) << fdd;
    } else {
      EXPECT_NE(r.out.find("ERROR: No descriptor is written for file F1: the copybook 'BREC' among its records was "
                           "not read.\n"),
                std::string::npos)
          << r.out;
    }
  }
  // The folders are searched in the order given: AREC is taken from b.
  RunResult r = RunLayscan(dir, "-no-pp -copylib-dir=b -copylib-dir=a p.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(ReadFile(dir + "/f1.fdd").find(" X(9)\n"), std::string::npos);

  RunCommand("rm -f " + Quote(dir + "/f1.fdd"));
  r = RunLayscan(dir, "-no-pp -copylib-dir=a,b -out-file=x -stat -out-file=y -no-stat p.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out,
            "Warning: Option -out-file is given more than once with different values: -out-file=y is used.\n"
            "Warning: Option -stat is given more than once with different values: -no-stat is used.\n"
            "*Reading* p.cbl\n*Writing* y.fdd\nErrors: 0, Warnings: 0\n");
  EXPECT_TRUE(FileExists(dir + "/y.fdd"));
  EXPECT_FALSE(FileExists(dir + "/x.fdd"));
  // Each source of options stands on its own: the command line's value
  // replaces the environment's without a word.
  r = RunLayscan(dir, "-no-pp -copylib-dir=a,b -out-file=z p.cbl", "-out-file=x");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "*Reading* p.cbl\n*Writing* z.fdd\nErrors: 0, Warnings: 0\n");
  EXPECT_FALSE(FileExists(dir + "/x.fdd"));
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

namespace {

const char kTwoFields[] = "       01  A-REC.\n           05  A-ID     PIC 9(4).\n           05  A-NAME   PIC X(6).\n";

// Tabulex takes the descriptor (and converts the data file it names).
RunResult Convert(const std::string& dir, const std::string& fdd) {
  return RunCommand("cd " + Quote(dir) + " && " + Quote(std::string(ORDOMAT_BINARY_DIR) + "/Tabulex") + " " +
                    Quote(fdd) + " 2>&1");
}

}  // namespace

// A copybook's file name is no COBOL word: names that are reserved words,
// numbers, blanks, dots or quotes all give a descriptor named after the
// copybook, which Tabulex takes.
TEST(LayscanProgram, CopybookNamesAreNoCobolWords) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_names");
  WriteFile(dir + "/d.dat", "0001abcdef0002ghijkl");
  struct Case {
    const char* name;
    const char* fdd;
    const char* file_line;
  } cases[] = {{"address", "address.fdd", "FILE         ADDRESS\n"},
               {"status", "status.fdd", "FILE         STATUS\n"},
               {"date", "date.fdd", "FILE         DATE\n"},
               {"2024", "2024.fdd", "FILE         2024\n"},
               {"My Copy", "my copy.fdd", "FILE         \"MY COPY\"\n"},
               {"cust.v2", "cust.v2.fdd", "FILE         CUST.V2\n"},
               {"q\"uote", "q\"uote.fdd", "FILE         'Q\"UOTE'\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir + "/" + c.name + ".cpy", kTwoFields);
    // RDD files of their own are named after the copybook too, and quoted
    // in the FDD as the name asks.
    const bool odd = std::string(c.name).find_first_of(" \"") != std::string::npos;
    for (const char* mode : {"-inline-rdd", odd ? "-no-inline-rdd" : nullptr}) {
      if (mode == nullptr) continue;
      RunResult r = RunLayscan(dir, std::string(mode) + " -organization=seq -data-file-name=d.dat " +
                                        Quote(std::string(c.name) + ".cpy"));
      EXPECT_EQ(r.exit_code, 0) << r.out;
      EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
      std::string fdd = ReadFile(dir + "/" + c.fdd);
      EXPECT_NE(fdd.find(c.file_line), std::string::npos) << fdd;
      RunResult t = Convert(dir, c.fdd);
      EXPECT_EQ(t.exit_code, 0) << t.out;
    }
  }
  EXPECT_TRUE(TmpIsEmpty(dir));
  // A name that no descriptor can quote is refused before anything is read.
  WriteFile(dir + "/both\"'.cpy", kTwoFields);
  RunResult r = RunLayscan(dir, Quote("both\"'.cpy"));
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("ERROR: The copybook name 'both\"'.cpy' cannot be quoted"), std::string::npos) << r.out;
}

// Errors in the lines of a record leave its layout in doubt: no descriptor
// for it (nor for what recovery made of the entries after the error), the
// record named, 217. Nor for the file's other records, whose
// MAXRECORDLENGTH is the longest record's. Errors elsewhere in the program
// leave the descriptors as they are.
TEST(LayscanProgram, RecordsTouchedByErrorsAreNotDescribed) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_damaged");
  WriteFile(dir + "/cust.cpy",
            "       01  CUST-REC.\n"
            "           05  CUST-ID      PIC 9(4).\n"
            "           05  NAME         PIC X(10).\n"
            "           05  CITY         PIC X(3).\n"
            "       01  OTHER-REC.\n"
            "           05  O-ID         PIC 9(4).\n");
  RunResult r = RunLayscan(dir, "cust.cpy");
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("cust.cpy:1:8: ERROR: No descriptor is written for 'CUST-REC': errors of the parse touched its "
                       "record.\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("ERROR: No descriptor is written for 'CITY'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("cust.cpy:5:8: ERROR: No descriptor is written for 'OTHER-REC': errors of the parse touched "
                       "'CUST-REC', another record of its file, whose length sets its MAXRECORDLENGTH.\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(FileExists(dir + "/cust.fdd"));

  // The same record in the dialect where NAME is no reserved word.
  r = RunLayscan(dir, "-lang=ansi85 cust.cpy");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(ReadFile(dir + "/cust.fdd").find("RECORDLENGTH    17\n"), std::string::npos);

  // An error in the procedure division: the descriptor is right, as before.
  std::string program = OneFileProgram("           05  A PIC X(4).\n");
  program.replace(program.find("           STOP RUN."), 20, "           MOVE TO.\n           STOP RUN.");
  WriteFile(dir + "/proc.cbl", program);
  r = RunLayscan(dir, "-no-pp proc.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("ERROR: syntax error"), std::string::npos) << r.out;
  EXPECT_NE(ReadFile(dir + "/f1.fdd").find("RECORDLENGTH    4\n"), std::string::npos);

  // An error of the layout (an OCCURS count the CICS translator would give,
  // unknown here) leaves a made-up length: that record is refused too, and
  // so is the other one of its file.
  WriteFile(dir + "/resp.cpy",
            "       01  RESP-REC.\n"
            "           05  R-ID         PIC 9(4).\n"
            "           05  R-TAB        PIC X OCCURS DFHRESP(NOTFND) TIMES.\n"
            "           05  R-END        PIC X(3).\n"
            "       01  PLAIN-REC.\n"
            "           05  P-ID         PIC 9(4).\n");
  r = RunLayscan(dir, "resp.cpy");
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("resp.cpy:3:12: ERROR: Cannot compute upper bound for array\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ERROR: No descriptor is written for 'RESP-REC'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ERROR: No descriptor is written for 'PLAIN-REC': errors of the parse touched 'RESP-REC'"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(FileExists(dir + "/resp.fdd"));
}

namespace {

// A program of two files: KFILE, whose entries each case fills in, and
// GFILE, which depends on none of them.
struct TwoFiles {
  std::string special_names = "", k_select = "", k_fd = "", k_record = "", storage = "";
  // Paragraphs after SPECIAL-NAMES, KFILE's ASSIGN clause, the entries
  // before WORKING-STORAGE's first record, a LINKAGE SECTION's, the
  // statements of the PROCEDURE DIVISION.
  std::string paragraphs = "", k_assign = "ASSIGN TO \"k.dat\"", storage_first = "", linkage = "";
  std::string procedure = "           STOP RUN.\n";
};

std::string TwoFileProgram(const TwoFiles& p) {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. P.\n"
         "       ENVIRONMENT DIVISION.\n"
         "       CONFIGURATION SECTION.\n"
         "       SPECIAL-NAMES.\n" +
         p.special_names + p.paragraphs +
         "       INPUT-OUTPUT SECTION.\n"
         "       FILE-CONTROL.\n"
         "           SELECT KFILE " +
         p.k_assign + "\n" + p.k_select +
         "               .\n"
         "           SELECT GFILE ASSIGN TO \"g.dat\".\n"
         "       DATA DIVISION.\n"
         "       FILE SECTION.\n"
         "       FD  KFILE" +
         p.k_fd +
         ".\n"
         "       01  K-REC.\n"
         "           05  K-ID  PIC 9(4).\n" +
         p.k_record +
         "       FD  GFILE.\n"
         "       01  G-REC PIC X(4).\n"
         "       WORKING-STORAGE SECTION.\n" +
         p.storage_first +
         "       01  N PIC 9(4).\n" +
         p.storage + (p.linkage.empty() ? "" : "       LINKAGE SECTION.\n" + p.linkage) +
         "       PROCEDURE DIVISION.\n" +
         p.procedure;
}

}  // namespace

// A descriptor is written only when nothing it is computed from drew an
// error: the constants its sizes come from, its file's SELECT and FD
// entries, the SPECIAL-NAMES clauses it carries, and entries that are no
// valid part of a record. Otherwise the file or record is named and the run
// ends with 217; a file that depends on none of it is still described.
TEST(LayscanProgram, ErrorsADescriptorDependsOn) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_depends");
  const std::string k_refused = "ERROR: No descriptor is written for 'K-REC': ";
  const std::string file_refused = "ERROR: No descriptor is written for file KFILE: ";
  struct Case {
    TwoFiles program;
    std::vector<std::string> messages;
    bool g_described;  // GFILE depends on none of it
    std::string args = "", refused = "kfile.fdd";
  } cases[] = {
      // Two definitions of the constant around conditional-compilation
      // lines, which are not evaluated: every branch is read.
      {{"", "", "", "           05  K-A   PIC X(W).\n",
        "       >>IF X DEFINED\n       78  W VALUE 100.\n       >>ELSE\n       78  W VALUE 6.\n       >>END-IF\n"},
       {"ERROR: Conditional compilation is not evaluated: the lines of every branch are read\n",
        k_refused + "errors of the parse touched 'W'"},
       true},
      // A PICTURE size from a constant whose value is taken from one whose
      // definition drew an error.
      {{"", "", "", "           05  K-A   PIC X(L).\n",
        "       78  W VALUE 3 THRU 9.\n       01  M PIC X.\n       78  L VALUE W + 1.\n"},
       {"ERROR: Incorrect Value clause\n",
        k_refused + "errors of the parse touched 'W' (in 'N'), which its layout takes a value from.\n"},
       true},
      // The same for an OCCURS count (of a working record, described as a
      // data item: a constant is named after its definition).
      {{"", "", "", "",
        "       78  W VALUE 3 THRU 9.\n       01  M PIC X.\n       78  L VALUE W + 1.\n"
        "       01  T-REC.\n           05  T-A   PIC X OCCURS L TIMES.\n"},
       {"ERROR: No descriptor is written for 'T-REC': errors of the parse touched 'W' (in 'N'), which its layout "
        "takes a value from.\n"},
       true, "-for-files=GFILE -for-data-items=T-REC", "t-rec.rdd"},
      // The alphabet of the CODE-SET could not be defined.
      {{"", "", " CODE-SET IS EBC", "", ""},
       {"ERROR: Object named 'EBC' is not defined", file_refused + "errors of the parse touched its FD entry.\n"},
       true},
      // The SPECIAL-NAMES clauses every descriptor of the program carries.
      {{"           CURRENCY SIGN IS \"\".\n", "", "", "", ""},
       {"ERROR: Currency Sign literal must have length of one\n",
        file_refused + "errors of the parse touched the SPECIAL-NAMES clause CURRENCY SIGN.\n",
        "ERROR: No descriptor is written for file GFILE: errors of the parse touched the SPECIAL-NAMES clause "
        "CURRENCY SIGN.\n"},
       false},
      // Recovery dropped DECIMAL-POINT IS without a trace: what was lost
      // cannot be told.
      {{"           DECIMAL-POINT IS KOMMA.\n", "", "", "", ""},
       {file_refused + "errors of the parse in the ENVIRONMENT or DATA DIVISION could not be put down to one "
                       "entry.\n",
        "ERROR: No descriptor is written for file GFILE"},
       false},
      // Entries that are no valid part of the record.
      {{"", "", "", "       77  K-B   PIC X(3).\n", ""},
       {"ERROR: Level 77 item 'K-B' is not allowed in a file description\n",
        "ERROR: No descriptor is written for 'K-B': errors of the parse touched its record.\n"},
       true},
      {{"", "", "", "           05  K-T   PIC X OCCURS 10 TO 1 DEPENDING ON K-ID.\n", ""},
       {"ERROR: OCCURS 10 TO 1: the TO value must not be less than the FROM value\n",
        k_refused + "errors of the parse touched its record.\n"},
       true},
      {{"", "", "",
        "           05  K-T   OCCURS 1 TO 5 DEPENDING ON K-N.\n               10  K-N PIC 9.\n"
        "               10  K-A PIC X.\n",
        ""},
       {"ERROR: The DEPENDING ON object 'K-N' lies inside the table 'K-T' whose size it gives\n",
        k_refused + "errors of the parse touched its record.\n"},
       true},
      {{"", "", "", "           05  K-A   REDEFINES K-B PIC X(4).\n           05  K-B   PIC X(2).\n", ""},
       {"ERROR: REDEFINES names 'K-B', which is defined after it\n", k_refused + "errors of the parse touched its record.\n"},
       true},
  };
  // The program as it stands, without the faults: both files described.
  WriteFile(dir + "/p.cbl", TwoFileProgram({}));
  RunResult r = RunLayscan(dir, "-no-pp p.cbl");
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(FileExists(dir + "/kfile.fdd") && FileExists(dir + "/gfile.fdd")) << r.out;
  for (const Case& c : cases) {
    const std::string text = TwoFileProgram(c.program);
    SCOPED_TRACE(text);
    WriteFile(dir + "/p.cbl", text);
    RunCommand("rm -f " + Quote(dir) + "/*.fdd " + Quote(dir) + "/*.rdd");
    r = RunLayscan(dir, "-no-pp " + c.args + " p.cbl");
    EXPECT_EQ(r.exit_code, 217) << r.out;
    for (const std::string& m : c.messages) EXPECT_NE(r.out.find(m), std::string::npos) << m << "\n---\n" << r.out;
    EXPECT_FALSE(FileExists(dir + "/" + c.refused));
    EXPECT_EQ(FileExists(dir + "/gfile.fdd"), c.g_described) << r.out;
  }
}

// Record and SELECT text that no compiler takes is an error that names it,
// and refuses the record or file it is in: PICTURE symbols where or as
// often as they may not stand, OCCURS without a count, a REDEFINES with
// another item between it and what it redefines, and a word of the ASSIGN
// clause beside its literal that is no data item (a misspelt keyword).
// Valid ASSIGN forms, several names among them, draw no error.
TEST(LayscanProgram, InvalidRecordAndSelectText) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_invalid_text");
  const std::string record = "ERROR: No descriptor is written for 'K-REC': errors of the parse touched its record.\n";
  const std::string select =
      "ERROR: No descriptor is written for file KFILE: errors of the parse touched its SELECT entry.\n";
  auto pic = [](const std::string& p) { return "           05  K-A   PIC " + p + ".\n"; };
  struct Case {
    TwoFiles program;
    std::string message, refusal;
  } cases[] = {
      {{.k_record = pic("9(5)V9V9")}, "p.cbl:16:12: ERROR: V may occur only once in PIC string: 9(5)V9V9\n", record},
      {{.k_record = pic("S9(7)V99S")}, "ERROR: S may occur only once in PIC string: S9(7)V99S\n", record},
      {{.k_record = pic("9(5)S")}, "ERROR: S must be the first symbol of PIC string: 9(5)S\n", record},
      {{.k_record = pic("SS9(7)V99")}, "ERROR: S may occur only once in PIC string: SS9(7)V99\n", record},
      {{.special_names = "           CURRENCY SIGN IS \"U\" DECIMAL-POINT IS COMMA.\n", .k_record = pic("UUU.UU9,99,")},
       "ERROR: The decimal point ',' may occur only once in PIC string: UUU.UU9,99,\n", record},
      {{.k_record = "           05  K-T   PIC X(10) OCCURS TIMES.\n           05  K-E   PIC X(45).\n"},
       "p.cbl:16:12: ERROR: OCCURS of 'K-T' gives no number of elements\n", record},
      {{.k_record = "           05  K-A   PIC X(10).\n           05  K-B   PIC X(5).\n"
                    "           05  K-C   REDEFINES K-A PIC X(3).\n"},
       "p.cbl:18:12: ERROR: REDEFINES names 'K-A', but 'K-B' stands between them\n", record},
      {{.k_assign = "ASSIGN TOO \"k.dat\""},
       "p.cbl:8:25: ERROR: 'TOO' in the ASSIGN clause of file 'KFILE' names no data item and is no word of the clause, "
       "but stands beside \"k.dat\"\n",
       select},
      {{.k_select = "               INDEXEDD\n"},
       "ERROR: 'INDEXEDD' in the ASSIGN clause of file 'KFILE' names no data item and is no word of the clause, but "
       "stands beside \"k.dat\"\n",
       select},
      {{.k_assign = "ASSIGN TO N INDEXEDD"},
       "ERROR: 'INDEXEDD' in the ASSIGN clause of file 'KFILE' names no data item and is no word of the clause, but "
       "stands beside 'N'\n",
       select},
      // Two words after the file's name are no keyword the grammar does not
      // know, even with an ORGANIZATION clause of its own.
      {{.k_select = "               ORGANIZATION IS LINE SEQUENTIAL\n", .k_assign = "ASSIGN TO \"k.dat\" JUNK1 JUNK2"},
       "p.cbl:8:25: ERROR: 'JUNK1' in the ASSIGN clause of file 'KFILE' names no data item and is no word of the "
       "clause, but stands beside \"k.dat\"\n"
       "p.cbl:8:25: ERROR: 'JUNK2' in the ASSIGN clause of file 'KFILE' names no data item and is no word of the "
       "clause, but stands beside \"k.dat\"\n",
       select},
      // A data item beside a literal or another data item: which of them
      // names the file cannot be told. Said once, by the first data item.
      {{.k_assign = "ASSIGN TO N \"k.dat\""},
       "p.cbl:8:25: ERROR: 'N' in the ASSIGN clause of file 'KFILE' names a data item, but stands beside \"k.dat\"\n",
       select},
      {{.k_assign = "ASSIGN TO \"k.dat\" N"},
       "ERROR: 'N' in the ASSIGN clause of file 'KFILE' names a data item, but stands beside \"k.dat\"\n", select},
      {{.k_assign = "ASSIGN TO N K-ID \"k.dat\""},
       "ERROR: 'N' in the ASSIGN clause of file 'KFILE' names a data item, but stands beside 'K-ID'\n", select},
  };
  for (const Case& c : cases) {
    const std::string text = TwoFileProgram(c.program);
    SCOPED_TRACE(text);
    RunCommand("rm -f " + Quote(dir) + "/*.fdd " + Quote(dir) + "/*.rdd");
    WriteFile(dir + "/p.cbl", text);
    RunResult r = RunLayscan(dir, "-no-pp -lang=mf p.cbl");
    EXPECT_EQ(r.exit_code, 217) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.message << "\n---\n" << r.out;
    EXPECT_NE(r.out.find(c.refusal), std::string::npos) << c.refusal << "\n---\n" << r.out;
    EXPECT_FALSE(FileExists(dir + "/kfile.fdd"));
    EXPECT_TRUE(FileExists(dir + "/gfile.fdd"));
  }

  struct Valid {
    std::string lang, assign, datafile;
  } valid[] = {
      {"mf", "ASSIGN TO N", "datafile.dat"},
      {"mf", "ASSIGN N", "datafile.dat"},
      {"mf", "ASSIGN TO ACCTFILE", "datafile.dat"},
      {"mf", "ASSIGN TO DISK", "datafile.dat"},
      {"mf", "ASSIGN TO PRINTER", "datafile.dat"},
      {"mf", "ASSIGN TO KEYBOARD", "datafile.dat"},
      {"mf", "ASSIGN TO EXTERNAL XF", "datafile.dat"},
      {"mf", "ASSIGN TO DYNAMIC N", "datafile.dat"},
      {"mf", "ASSIGN TO DISK \"k.dat\"", "k.dat"},
      {"mf", "ASSIGN TO \"k.dat\" \"k.idx\"", "k.dat"},
      {"mf", "ASSIGN TO SYS001 SYS002", "datafile.dat"},
      // DISK is no reserved word here, but still the device.
      {"ansi85", "ASSIGN TO DISK \"k.dat\"", "datafile.dat"},
      {"vsii", "ASSIGN TO UT-S-KFILE", "datafile.dat"},
      // Devices of other compilers, and a word after the name before an
      // organization given without its keyword (GnuCOBOL's ORGANISATION).
      {"mf", "ASSIGN TO CASSETTE \"k.dat\"", "datafile.dat"},
      {"mf", "ASSIGN TO CARD-READER \"k.dat\"", "datafile.dat"},
      {"mf", "ASSIGN \"k.dat\" ORGANISATION LINE SEQUENTIAL", "k.dat"},
  };
  for (const Valid& v : valid) {
    const std::string text = TwoFileProgram({.k_assign = v.assign});
    SCOPED_TRACE(v.lang + "\n" + text);
    RunCommand("rm -f " + Quote(dir) + "/*.fdd " + Quote(dir) + "/*.rdd");
    WriteFile(dir + "/p.cbl", text);
    RunResult r = RunLayscan(dir, "-no-pp -lang=" + v.lang + " p.cbl");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
    EXPECT_NE(ReadFile(dir + "/kfile.fdd").find("DATAFILE     \"" + v.datafile + "\"\n"), std::string::npos)
        << ReadFile(dir + "/kfile.fdd");
  }
}

// An error refuses a descriptor only when the text it stands on, or the
// text error recovery set aside around it, could hold something the
// descriptor is computed from; judged by the words of that text. A
// descriptor kept is byte for byte that of the same program without the
// error (clean). Refused: the file is named, and the run's last line says
// why its files are not described.
TEST(LayscanProgram, ErrorsInClausesNoDescriptorCarries) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_clauses");
  const std::string whole = "errors of the parse in the ENVIRONMENT or DATA DIVISION could not be put down to one entry";
  const std::string currency = "errors of the parse touched the SPECIAL-NAMES clause CURRENCY SIGN";
  const std::string select = "errors of the parse touched its SELECT entry";
  const std::string kIndexed = "               ORGANIZATION IS INDEXED RECORD KEY IS K-ID\n";
  const std::string kK2 = "           05  K2    PIC X(4).\n";
  const std::string kBadStatement = "           MOVE TO N.\n           STOP RUN.\n";
  struct Case {
    std::string lang;
    TwoFiles faulty;
    bool described;       // KFILE
    TwoFiles clean = {};  // when described: the same program without the error
    std::string why = "";  // when not: why KFILE is refused
    bool g_described = true;
  } cases[] = {
      // Text of the CONFIGURATION SECTION the parse cannot place, holding no
      // clause a descriptor carries.
      {"mf", {.paragraphs = "       REPOSITORY.\n           FUNCTION ALL INTRINSIC.\n"}, true},
      {"ansi85", {.special_names = "           SYSOUT IS PRINTER-NAME.\n"}, true},
      {"ansi85", {.special_names = "           C01 IS TOP-OF-PAGE.\n"}, true},
      {"mf", {.special_names = "           ALPHABET EBC IS EBCDIC JUNK.\n"}, true},
      {"mf", {.special_names = "           CLASS HEX IS.\n"}, true},  // the error stands on the period
      // Such text holding one: every descriptor of the program is refused.
      {"mf", {.special_names = "           DECIMAL-POINT IS KOMMA.\n"}, false, {}, whole, false},
      {"ansi85", {.special_names = "           CURRENCY SIGN IS X.\n"}, false, {}, whole, false},
      {"ansi85", {.special_names = "           NUMERIC SIGN IS JUNK.\n"}, false, {}, whole, false},
      {"mf", {.special_names = "           EBC IS EBCDIC.\n", .k_fd = " CODE-SET IS EBC"}, false, {}, whole, false},
      // A clause a descriptor carries right beside such text may have lost
      // its end or its beginning to it.
      {"ansi85", {.special_names = "           CURRENCY SIGN IS \"E\" WITH PICTURE SYMBOL \"E\".\n"}, false, {},
       currency, false},
      {"ansi85", {.special_names = "           SYSOUT IS PRINTER-NAME\n           CURRENCY SIGN IS \"E\".\n"},
       false, {}, currency, false},
      {"mf", {.special_names = "           ALPHABET EBC IS EBCDIC JUNK.\n", .k_fd = " CODE-SET IS EBC"}, false, {},
       "errors of the parse touched the alphabet EBC that its CODE-SET names"},
      // An error in the first record of WORKING-STORAGE or LINKAGE: no file
      // holds it.
      {"mf", {.storage_first = "       50  W PIC X.\n"}, true},
      {"mf", {.linkage = "       50  W PIC X.\n"}, true, {.linkage = "       01  W PIC X.\n"}},
      // SELECT clauses the FDD does not carry.
      {"mf", {.k_select = "               ORGANIZATION IS SEQUENTIAL\n               SHARING WITH ALL OTHER\n"}, true,
       {.k_select = "               ORGANIZATION IS SEQUENTIAL\n"}},
      {"mf", {.k_select = "               ORGANIZATION IS SEQUENTIAL\n               PASSWORD IS N\n"}, true,
       {.k_select = "               ORGANIZATION IS SEQUENTIAL\n"}},
      {"ansi85", {.k_select = "               ORGANIZATION IS INDEXED\n               RECORD KEY IS K-ID "
                              "SUPPRESS WHEN ALL \"0\"\n"},
       true, {.k_select = "               ORGANIZATION IS INDEXED\n               RECORD KEY IS K-ID\n"}},
      {"mf", {.k_select = "               ORGANIZATION IS SEQUENTIAL\n"
                          "               COLLATING SEQUENCE FOR NATIONAL IS X\n"},
       true, {.k_select = "               ORGANIZATION IS SEQUENTIAL\n"}},
      {"mf", {.k_select = "               FILE STATUS IS FS-NOPE\n"}, true},
      // Keys: a reader takes them from the file's index, not from the FDD.
      {"mf", {.k_select = "               ORGANIZATION IS INDEXED RECORD KEY IS NOPE\n"}, true,
       {.k_select = "               ORGANIZATION IS INDEXED RECORD KEY IS K-ID\n"}},
      {"mf", {.k_select = "               ORGANIZATION IS INDEXED RECORD KEY IS K-ID\n"
                          "               ALTERNATE RECORD KEY IS K2 SOURCE IS K-ID\n"},
       true, {.k_select = "               ORGANIZATION IS INDEXED RECORD KEY IS K-ID\n"}},
      // A clause the grammar does not know right after the ASSIGN clause:
      // recovery keeps the ASSIGN clause whole, but its first word stands
      // in it beside the literal, where it may as well have been a
      // misspelt ORGANIZATION.
      {"mf", {.k_select = "               SHARING WITH ALL OTHER\n"}, false, {}, select},
      {"mf", {.k_select = "               COLLATING SEQUENCE OF K-ID IS ASCII\n"
                          "               ORGANIZATION IS INDEXED RECORD KEY IS K-ID\n"},
       true, {.k_select = "               ORGANIZATION IS INDEXED\n"}},
      // A literal set aside after a clause the FDD does not carry is no
      // ASSIGN literal, whatever the ASSIGN clause names.
      {"ansi85", {.k_select = kIndexed + "               ALTERNATE KEY IS K2 DUPLICATES SUPPRESS WHEN ALL \"*\"\n",
                  .k_record = kK2, .k_assign = "ASSIGN TO FNAME"},
       true, {.k_select = kIndexed, .k_record = kK2, .k_assign = "ASSIGN TO FNAME"}},
      // Errors on an entry's period: what stands before it tells.
      {"mf", {.k_select = "               ORGANIZATION IS INDEXED RECORD KEY IS\n"}, true, {.k_select = kIndexed}},
      {"mf", {.k_select = kIndexed + "               ALTERNATE RECORD KEY IS\n"}, true, {.k_select = kIndexed}},
      {"mf", {.k_select = kIndexed + "               ALTERNATE KEY IS K2 SUPPRESS WHEN\n", .k_record = kK2}, true,
       {.k_select = kIndexed, .k_record = kK2}},
      {"mf", {.k_select = "               FILE STATUS IS\n"}, true},
      {"mf", {.k_select = "               LOCK MODE IS\n"}, true},
      {"mf", {.k_select = "               PADDING CHARACTER IS\n"}, true},
      {"mf", {.k_select = "               ORGANIZATION IS\n"}, false, {}, select},
      {"mf", {.k_select = "               ACCESS MODE IS\n"}, false, {}, select},
      // A clause the FDD does not carry given twice.
      {"mf", {.k_select = kIndexed + "               RECORD KEY IS K2\n", .k_record = kK2}, true,
       {.k_select = kIndexed, .k_record = kK2}},
      {"mf", {.k_select = "               FILE STATUS IS N FILE STATUS IS N\n"
                          "               ORGANIZATION IS RELATIVE\n"},
       true, {.k_select = "               ORGANIZATION IS RELATIVE\n"}},
      // Two errors in different places: each is judged where it stands.
      {"mf", {.paragraphs = "       REPOSITORY.\n           FUNCTION ALL INTRINSIC.\n", .procedure = kBadStatement},
       true},
      {"ansi85", {.special_names = "           C01 IS ONE-PAGE.\n", .procedure = kBadStatement}, true},
      {"mf", {.k_select = "               LOCK MODE IS\n", .storage_first = "       50  W PIC X.\n",
              .procedure = kBadStatement},
       true},
      {"mf", {.k_select = "               ORGANIZATION IS INDEXD\n", .procedure = kBadStatement}, false, {}, select},
      {"mf", {.special_names = "           DECIMAL-POINT IS KOMMA.\n", .procedure = kBadStatement}, false, {}, whole,
       false},
      // Errors in text the FDD takes, or that recovery took from it.
      {"mf", {.k_select = "               ORGANIZATION IS INDEXD\n"}, false, {}, select},
      {"mf", {.k_select = "               ACCESS MODE IS DYNAMC\n"}, false, {}, select},
      {"mf", {.k_select = "               ORGANIZATION IS SEQUENTIAL\n               ORGANIZATION IS RELATIVE\n"},
       false, {}, select},
      {"mf", {.k_assign = "ASIGN TO \"k.dat\""}, false, {}, select},
      // Any error inside the ASSIGN clause: a word that is no legal COBOL
      // word (ACUCOBOL's device and name read as one word, an underscore), a
      // device after the file's name where the dialect wants it before.
      {"mf", {.k_assign = "ASSIGN TO EXTERNAL dd_in"}, false, {}, select},
      {"acu", {.k_assign = "ASSIGN TO RANDOM,N"}, false, {}, select},
      {"acu", {.k_assign = "ASSIGN TO EXTERNAL,NAME"}, false, {}, select},
      {"mf", {.k_assign = "ASSIGN TO \"k.dat\",DISK"}, false, {}, select},
      {"mf", {.k_assign = "ASSIGN TO \"k.dat\" DISK"}, false, {}, select},
  };
  std::map<std::string, std::pair<std::string, std::string>> clean_descriptors;  // by dialect and program
  for (const Case& c : cases) {
    const std::string text = TwoFileProgram(c.faulty);
    SCOPED_TRACE(c.lang + "\n" + text);
    auto run = [&](const std::string& program) {
      RunCommand("rm -f " + Quote(dir) + "/*.fdd " + Quote(dir) + "/*.rdd");
      WriteFile(dir + "/p.cbl", program);
      return RunLayscan(dir, "-no-pp -lang=" + c.lang + " p.cbl");
    };
    RunResult r = run(text);
    EXPECT_NE(r.out.find("ERROR"), std::string::npos) << r.out;  // every case holds an error
    EXPECT_EQ(FileExists(dir + "/kfile.fdd"), c.described) << r.out;
    EXPECT_EQ(FileExists(dir + "/gfile.fdd"), c.g_described) << r.out;
    EXPECT_EQ(r.exit_code, c.described && c.g_described ? 0 : 217) << r.out;
    if (!c.described) {
      EXPECT_NE(r.out.find("ERROR: No descriptor is written for file KFILE: " + c.why + ".\n"), std::string::npos)
          << r.out;
      if (!c.g_described) {
        EXPECT_NE(r.out.find("ERROR: No file is described: the descriptors of the files of 'p.cbl' are refused, as "
                             "errors of the parse touched what they are computed from.\n"),
                  std::string::npos)
            << r.out;
      }
      continue;
    }
    const std::string fdd = ReadFile(dir + "/kfile.fdd"), rdd = ReadFile(dir + "/k-rec.rdd");
    // Several cases share one clean program: it is run once.
    const std::string clean_key = c.lang + "\n" + TwoFileProgram(c.clean);
    auto clean = clean_descriptors.find(clean_key);
    if (clean == clean_descriptors.end()) {
      RunResult r = run(TwoFileProgram(c.clean));
      ASSERT_EQ(r.exit_code, 0) << r.out;
      clean = clean_descriptors.emplace(clean_key, std::make_pair(ReadFile(dir + "/kfile.fdd"), ReadFile(dir + "/k-rec.rdd")))
                  .first;
    }
    EXPECT_EQ(fdd, clean->second.first);
    EXPECT_EQ(rdd, clean->second.second);
  }
}

// A copybook that cannot be found leaves its text out of what is parsed:
// among a file's records, in its FD or SELECT entry, that file is refused
// with a message naming the copybook (its other files are described); in a
// record described on its own, that record. Elsewhere (SPECIAL-NAMES, after
// an elementary record of WORKING-STORAGE, the PROCEDURE DIVISION) the
// warning stays alone and the descriptors are those of the program
// without the COPY statement.
TEST(LayscanProgram, CopybooksNotFoundRefuseWhatTheyStandIn) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_unread");
  const std::string refused = "ERROR: No descriptor is written for file KFILE: the copybook ";
  struct Case {
    TwoFiles program;
    std::string why;  // empty: KFILE is described as without the COPY statement
    std::string options = "";
  } cases[] = {
      {{.k_record = "           COPY KDETAIL.\n"}, "'KDETAIL' among its records was not read"},
      {{.k_record = "       COPY KDETAIL.\n"}, "'KDETAIL' among its records was not read"},
      {{.k_fd = "\n           COPY KFDCLAUSES"}, "'KFDCLAUSES' in its FD entry was not read"},
      {{.k_assign = "ASSIGN TO \"k.dat\"\n               COPY KSELECT"}, "'KSELECT' in its SELECT entry was not read"},
      {{.special_names = "           COPY NAMES.\n"}, ""},
      {{.storage = "           COPY WMORE.\n"}, ""},
      {{.procedure = "           COPY PARAS.\n           STOP RUN.\n"}, ""},
      // -INC lines are read the same way.
      {{.k_record = "-INC KDETAIL\n"}, "'KDETAIL' among its records was not read"},
  };
  for (const Case& c : cases) {
    const std::string text = TwoFileProgram(c.program);
    SCOPED_TRACE(text);
    RunCommand("rm -f " + Quote(dir) + "/*.fdd");
    WriteFile(dir + "/p.cbl", text);
    RunResult r = RunLayscan(dir, "-no-pp p.cbl");
    EXPECT_NE(r.out.find(": Warning: Cannot find/open file '"), std::string::npos) << r.out;
    EXPECT_TRUE(FileExists(dir + "/gfile.fdd")) << r.out;
    if (!c.why.empty()) {
      EXPECT_EQ(r.exit_code, 217) << r.out;
      EXPECT_NE(r.out.find(refused + c.why + ".\n"), std::string::npos) << r.out;
      EXPECT_FALSE(FileExists(dir + "/kfile.fdd")) << r.out;
      continue;
    }
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const std::string fdd = ReadFile(dir + "/kfile.fdd");
    WriteFile(dir + "/p.cbl", TwoFileProgram({}));
    ASSERT_EQ(RunLayscan(dir, "-no-pp p.cbl").exit_code, 0);
    EXPECT_EQ(fdd, ReadFile(dir + "/kfile.fdd"));
  }

  // A record described on its own: a group whose entries may go on in the
  // copybook is refused; an elementary record before the COPY is not.
  WriteFile(dir + "/p.cbl", TwoFileProgram({.storage = "       01  W.\n           05  A PIC X.\n"
                                                       "           COPY WMORE.\n"}));
  RunResult r = RunLayscan(dir, "-no-pp -for-data-items=W p.cbl");
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("ERROR: No descriptor is written for 'W': the copybook 'WMORE' in its record was not read.\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(FileExists(dir + "/w.rdd"));
  r = RunLayscan(dir, "-no-pp -for-data-items=N p.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_TRUE(FileExists(dir + "/n.rdd"));

  // A copybook described with the stub program, naming one that is not there.
  WriteFile(dir + "/cust.cpy", "       01  CUST-REC.\n           05  C-ID PIC 9(4).\n           COPY CMORE.\n");
  r = RunLayscan(dir, "cust.cpy");
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("ERROR: No descriptor is written for file cust: the copybook 'CMORE' among its records was not "
                       "read.\n"),
            std::string::npos)
      << r.out;
  EXPECT_FALSE(FileExists(dir + "/cust.fdd"));
  EXPECT_TRUE(TmpIsEmpty(dir));
}

// A copybook that is found but is no regular file (a FIFO, a folder)
// cannot be read either: it is reported at its COPY statement and refuses
// the file it stands in, and nothing that follows (the next FD or SELECT
// entry is another file's).
TEST(LayscanProgram, CopybooksThatAreNoFilesRefuseOnlyTheirEntry) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_irregular_copy");
  RunCommand("rm -rf " + Quote(dir + "/KPIPE.cpy") + " " + Quote(dir + "/KDIR.cpy") + " && mkfifo " +
             Quote(dir + "/KPIPE.cpy") + " && mkdir " + Quote(dir + "/KDIR.cpy"));
  struct Case {
    TwoFiles program;
    std::string message, why;
  } cases[] = {
      {{.k_record = "           COPY KPIPE.\n"}, "p.cbl:16:12: ERROR: './KPIPE.cpy' is not a regular file\n",
       "'KPIPE' among its records was not read"},
      {{.k_assign = "ASSIGN TO \"k.dat\"\n               COPY KPIPE"},
       "p.cbl:9:16: ERROR: './KPIPE.cpy' is not a regular file\n", "'KPIPE' in its SELECT entry was not read"},
      {{.k_record = "           COPY KDIR.\n"},
       "p.cbl:16:12: Warning: Cannot find/open file 'KDIR' in directories on Copylib path\n",
       "'KDIR' among its records was not read"},
  };
  for (const Case& c : cases) {
    const std::string text = TwoFileProgram(c.program);
    SCOPED_TRACE(text);
    RunCommand("rm -f " + Quote(dir) + "/*.fdd");
    WriteFile(dir + "/p.cbl", text);
    RunResult r = RunCommand("cd " + Quote(dir) + " && timeout 60 " + Quote(Layscan()) + " -no-pp p.cbl 2>&1");
    EXPECT_EQ(r.exit_code, 217) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ERROR: No descriptor is written for file KFILE: the copybook " + c.why + ".\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("for file GFILE"), std::string::npos) << r.out;
    EXPECT_FALSE(FileExists(dir + "/kfile.fdd"));
    EXPECT_TRUE(FileExists(dir + "/gfile.fdd"));
  }
}

// Without -expand-tables a table is one DATA line: every such table is
// named with its count and what of it Tabulex converts (nothing of a table
// of single fields, the first element of a group table).
TEST(LayscanProgram, UnexpandedTablesAreWarnedOf) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_unexpanded");
  WriteFile(dir + "/t.cbl", OneFileProgram("           05  A   PIC X(2) OCCURS 3.\n"
                                           "           05  G   OCCURS 2.\n"
                                           "               10  B   PIC 99.\n"
                                           "               10  C   PIC X OCCURS 4.\n"));
  RunResult r = RunLayscan(dir, "-no-pp -no-expand-tables t.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  for (const char* w : {"t.cbl:12:12: Warning: Table 'A' of 3 elements is written as one DATA line "
                        "(no-expand-tables): none of its elements is converted.\n",
                        "t.cbl:13:12: Warning: Table 'G' of 2 elements", "t.cbl:15:16: Warning: Table 'C' of 4 elements",
                        "Errors: 0, Warnings: 3\n"})
    EXPECT_NE(r.out.find(w), std::string::npos) << w << "\n---\n" << r.out;
  r = RunLayscan(dir, "-no-pp t.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find("Warning:"), std::string::npos) << r.out;
}

// Mended: -organization, which describes a copybook's file, was set aside
// silently for a program, whose SELECT entries give each file's
// organization. A warning says so where the option says otherwise, with the
// FDD lines a copybook's file of that organization gets; the FDD keeps the
// SELECT's organization.
TEST(LayscanProgram, OrganizationOptionSetAsideForAProgram) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_organization");
  WriteFile(dir + "/t.cbl", OneFileProgram("           05  A   PIC X(2).\n"));
  WriteFile(dir + "/c.cpy", kCopybook);
  const std::string head = "t.cbl:6:12: Warning: -organization=";
  const std::string tail = " (the option describes a copybook's file).";
  const struct {
    const char* args;
    std::string warning;  // empty: none
    const char* organization;
  } cases[] = {
      {"-organization=lseq", head + "lseq is set aside for file F1: a program's file takes the organization of its "
                                    "SELECT entry, ORGANIZATION SEQUENTIAL in its FDD" + tail +
                                    " To describe it as LINESEQUENTIAL, write the line ORGANIZATION LINESEQUENTIAL "
                                    "in its place.",
       "SEQUENTIAL"},
      {"-organization=idx", head + "idx is set aside for file F1: a program's file takes the organization of its "
                                   "SELECT entry, ORGANIZATION SEQUENTIAL and FILEFORMAT MF in its FDD" + tail +
                                   " To describe it as INDEXED, write the lines ORGANIZATION INDEXED and FILEFORMAT "
                                   "AUTO in their place.",
       "SEQUENTIAL"},
      // RM/COBOL's indexed files have a format of their own.
      {"-lang=rm -organization=idx", head + "idx is set aside for file F1: a program's file takes the organization "
                                            "of its SELECT entry, ORGANIZATION SEQUENTIAL in its FDD" + tail +
                                            " To describe it as INDEXED, write the line ORGANIZATION INDEXED in its "
                                            "place.",
       "SEQUENTIAL"},
      {"-organization=tape", head + "tape is set aside for file F1: a program's file takes the organization of its "
                                    "SELECT entry, ORGANIZATION SEQUENTIAL in its FDD" + tail,
       "SEQUENTIAL"},
      {"-organization=Sequential", "", "SEQUENTIAL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = RunLayscan(dir, std::string("-no-pp ") + c.args + " t.cbl");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    if (c.warning.empty()) {
      EXPECT_EQ(r.out, "*Reading* t.cbl\n*Writing* f1.fdd\nErrors: 0, Warnings: 0\n");
    } else {
      EXPECT_EQ(r.out, "*Reading* t.cbl\n*Writing* f1.fdd\n" + c.warning + "\nErrors: 0, Warnings: 1\n");
    }
    EXPECT_NE(ReadFile(dir + "/f1.fdd").find("\nORGANIZATION " + std::string(c.organization) + "\n"),
              std::string::npos);
  }
  // A copybook's file takes it, without a word.
  RunResult r = RunLayscan(dir, "-organization=lseq -data-file-name=c.dat c.cpy");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out, "*Reading* c.cpy\n*Writing* c.fdd\nErrors: 0, Warnings: 0\n");
  EXPECT_NE(ReadFile(dir + "/c.fdd").find("\nORGANIZATION LINESEQUENTIAL\n"), std::string::npos);
}

// Output files begin anew at their first write in a run: running the same
// command again gives the same files, whether or not the old ones could be
// removed (VOG_NO_RM keeps every file that would be removed).
TEST(LayscanProgram, OutputsBeginAnew) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_anew");
  std::string src = std::string(ORDOMAT_SOURCE_DIR) + "/examples/CUSTOMER.cbl";
  struct Case {
    std::string args, file;
  } cases[] = {{"-no-pp " + Quote(src), "customer-file.fdd"},
               {"-no-pp -out-file=all " + Quote(src), "all.fdd"},
               {"-no-pp -no-inline-rdd -out-file=sep " + Quote(src), "sep.rdd"},
               {"-no-pp -for-data-items=CUSTOMER-RECORD,WS-EOF -out-file=items " + Quote(src), "items.rdd"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string first;
    for (int run = 0; run < 2; ++run) {
      RunResult r = RunCommand("cd " + Quote(dir) + " && VOG_NO_RM=1 " + Quote(Layscan()) + " " + c.args + " 2>&1");
      ASSERT_EQ(r.exit_code, 0) << r.out;
      if (run == 0) first = ReadFile(dir + "/" + c.file);
      EXPECT_EQ(ReadFile(dir + "/" + c.file), first);
    }
    EXPECT_NE(first.find("MAXRECORDLENGTH"), std::string::npos) << first;
  }
}

// No output is ever written onto a file the run reads, whatever link leads
// there: the run refuses it with a message, and the source is untouched.
TEST(LayscanProgram, OutputNeverOverwritesAnInput) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_links");
  std::string program = OneFileProgram("           05  A PIC X(4).\n");
  WriteFile(dir + "/prog.cbl", program);
  WriteFile(dir + "/rec.cpy", kTwoFields);
  struct Case {
    std::string link, target, args;
  } cases[] = {{"f1.fdd", "prog.cbl", "-no-pp prog.cbl"},
               {"f1_r.rdd", "prog.cbl", "-no-pp -no-inline-rdd prog.cbl"},
               {"out.fdd", "other/prog.cbl", "-no-pp -out-file=out prog.cbl other/prog.cbl"},
               {"rec.fdd", "rec.cpy", "rec.cpy"}};
  RunCommand("mkdir -p " + Quote(dir + "/other") + " && cp " + Quote(dir + "/prog.cbl") + " " + Quote(dir + "/other"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunCommand("cd " + Quote(dir) + " && rm -f " + Quote(c.link) + " && ln -s " + Quote(c.target) + " " +
               Quote(c.link));
    RunResult r = RunLayscan(dir, c.args);
    EXPECT_EQ(r.exit_code, 10) << r.out;
    EXPECT_NE(r.out.find("ERROR: Cannot write '" + c.link + "': it is '"), std::string::npos) << r.out;
    EXPECT_EQ(ReadFile(dir + "/prog.cbl"), program);
    EXPECT_EQ(ReadFile(dir + "/other/prog.cbl"), program);
    EXPECT_EQ(ReadFile(dir + "/rec.cpy"), kTwoFields);
    RunCommand("rm -f " + Quote(dir + "/" + c.link));
  }
}

// Records past what a descriptor can state (lengths, offsets and counts of
// 31 bits, a million DATA lines, numbers of 38 digits) are refused with a
// message and 217, in little time and memory; a large record within the
// limits is written.
TEST(LayscanProgram, SizesPastTheLimits) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_limits");
  struct Case {
    std::string entries, options, why;
  } cases[] = {
      {"           05 A PIC X OCCURS 999999999.\n", "", "its tables would take more than 1000000 DATA lines"},
      {"           05 A PIC X OCCURS 2000000.\n", "", "its tables would take more than 1000000 DATA lines"},
      {"           05 A PIC X(2000000000).\n           05 B PIC X(2000000000).\n"
       "           05 C PIC X(2000000000).\n",
       "", "'R' lies past byte 2147483647, the last a descriptor describes"},
      {"           05 D PIC 9(4).\n           05 T OCCURS 1 TO 999999999 DEPENDING ON D.\n"
       "              10 X PIC X(100).\n",
       "", "its tables would take more than 1000000 DATA lines"},
      {"           05 D PIC 9(4).\n           05 T OCCURS 1 TO 999999999 DEPENDING ON D.\n"
       "              10 X PIC X(100).\n",
       "-no-expand-tables", "'R' lies past byte 2147483647"},
      {"           05 A PIC X(2147483646).\n           05 B PIC XX.\n", "-no-expand-tables",
       "'R' lies past byte 2147483647"},
      // A damaged PICTURE, no number: the table could hold no column for it.
      {"           05 A PIC S9(909)V99.\n", "", "'A' has more than the 38 digits of a COBOL number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries + c.options);
    WriteFile(dir + "/big.cbl", OneFileProgram(c.entries));
    RunCommand("rm -f " + Quote(dir + "/f1.fdd"));
    RunResult r = RunLayscan(dir, "-no-pp " + c.options + " big.cbl");
    EXPECT_EQ(r.exit_code, 217) << r.out;
    EXPECT_NE(r.out.find("big.cbl:11:8: ERROR: No descriptor is written for 'R': " + c.why), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("ERROR: No file is described: the descriptors of the files of 'big.cbl' are refused, for the "
                         "causes given above.\n"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(FileExists(dir + "/f1.fdd"));
  }
  // Within the limits: the DATA lines go to the file as they are made, so
  // that a descriptor of 57 MB is written in 40 MB of address space. The
  // sanitizers reserve far more than that, and take their time: there a
  // smaller table shows the lines.
#if defined(__SANITIZE_ADDRESS__)
  const std::string limit, count = "100000", length = "2140100000";
  const std::string last = "T_100000                            N    DM  @     @    @ 2140099999";
#else
  const std::string limit = "ulimit -v 40000 && ", count = "600000", length = "2140600000";
  const std::string last = "T_600000                            N    DM  @     @    @ 2140599999";
#endif
  WriteFile(dir + "/big.cbl",
            OneFileProgram("           05 A PIC X(2140000000).\n           05 T PIC 9 OCCURS " + count + ".\n"));
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + limit + Quote(Layscan()) + " -no-pp -silent big.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  std::string fdd = ReadFile(dir + "/f1.fdd");
  EXPECT_NE(fdd.find(" DATA  1 05 " + last + "     0     1 9\n"), std::string::npos);
  EXPECT_NE(fdd.find("RECORDLENGTH    " + length + "\nMAXRECORDLENGTH " + length + "\n"), std::string::npos);
}

// A run that writes no descriptor for an input says so and fails: no file
// to describe (no empty FDD left behind for -out-file), no data item of
// the names asked for.
TEST(LayscanProgram, NothingDescribedIsAFailure) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_nothing");
  WriteFile(dir + "/nofd.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. P.\n"
            "       DATA DIVISION.\n"
            "       WORKING-STORAGE SECTION.\n"
            "       01  N PIC 9(4).\n"
            "       PROCEDURE DIVISION.\n"
            "           STOP RUN.\n");
  WriteFile(dir + "/prog.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  // Empty SOURCE-COMPUTER and OBJECT-COMPUTER paragraphs (as an editor's
  // template writes them) are outside the grammar, and recovery sets the
  // SELECT entry after them aside: the last line says the errors may be why.
  WriteFile(dir + "/template.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. B.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       CONFIGURATION SECTION.\n"
            "       SOURCE-COMPUTER.\n"
            "       OBJECT-COMPUTER.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT F1 ASSIGN TO \"f1.dat\".\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD F1.\n"
            "       01 F1-REC PIC X(4).\n"
            "       PROCEDURE DIVISION.\n"
            "           STOP RUN.\n");
  struct Case {
    std::string args, error;
  } cases[] = {
      {"-no-pp template.cbl",
       "No file is described: 'template.cbl' declares no file that can be described; the errors of its parse may be "
       "why."},
      {"-no-pp -for-data-items=F1-REC template.cbl",
       "No data item is described: 'template.cbl' declares no item named F1-REC that can be described; the errors "
       "of its parse may be why."},
      {"-no-pp -out-file=none nofd.cbl", "No file is described: 'nofd.cbl' declares no file that can be described."},
      {"-no-pp nofd.cbl", "No file is described: 'nofd.cbl' declares no file that can be described."},
      {"-no-pp -for-files=OTHER,ELSE prog.cbl",
       "No file is described: 'prog.cbl' declares no file named OTHER, ELSE that can be described."},
      {"-no-pp -for-data-items=NOPE prog.cbl",
       "No data item is described: 'prog.cbl' declares no item named NOPE that can be described."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = RunLayscan(dir, c.args);
    EXPECT_EQ(r.exit_code, 217) << r.out;
    EXPECT_NE(r.out.find("ERROR: " + c.error + "\n"), std::string::npos) << r.out;
  }
  EXPECT_FALSE(FileExists(dir + "/none.fdd"));
  EXPECT_FALSE(FileExists(dir + "/f1.fdd"));
}

// The stub program's own lines never name the private folder it stands in:
// an error there is shown as the copybook's, and fails the input, as what
// was parsed is then not the copybook's records alone.
TEST(LayscanProgram, StubErrorsAreShownAsTheCopybooks) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_stub_errors");
  WriteFile(dir + "/rec.cpy", kTwoFields);
  // ANSI-74 has no BINARY SEQUENTIAL files.
  RunResult r = RunLayscan(dir, "-lang=ansi74 \"-organization=binary sequential\" rec.cpy");
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("\nrec.cpy: ERROR: syntax error. at token: user-word BINARY\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nERROR: rec.cpy: the program read around the copybook drew errors: no descriptor is "
                       "written.\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("layscan-"), std::string::npos) << r.out;
  EXPECT_FALSE(FileExists(dir + "/rec.fdd"));
  // An organization that is no ORGANIZATION clause never reaches the stub.
  r = RunLayscan(dir, "-organization=dynamic rec.cpy");
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("ERROR: Unknown organization 'dynamic'"), std::string::npos) << r.out;
}

// A descriptor that cannot be written whole (a full disk; here the file-size
// limit of 1,024 bytes, its signal ignored or left at its default) keeps the
// one written before, byte for byte, and leaves nothing else.
TEST(LayscanProgram, FailedWriteKeepsTheEarlierDescriptor) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_keep");
  WriteFile(dir + "/big.cbl", OneFileProgram("           05  A PIC X OCCURS 400.\n"));
  const std::string earlier = "// written before\n";
  struct Case {
    std::string args, file;
  } cases[] = {{"-no-pp big.cbl", "f1.fdd"}, {"-no-pp -no-inline-rdd big.cbl", "f1_r.rdd"}};
  for (const Case& c : cases) {
    for (const std::string trap : {"trap '' XFSZ; ", ""}) {
      SCOPED_TRACE(trap + c.args);
      WriteFile(dir + "/" + c.file, earlier);
      const std::set<std::string> before = DirNames(dir);
      RunResult r = RunCommand("cd " + Quote(dir) + " && sh -c \"" + trap + "ulimit -f 2; exec " + Quote(Layscan()) +
                               " " + c.args + "\" 2>&1");
      EXPECT_EQ(r.exit_code, 10) << r.out;
      EXPECT_NE(r.out.find("ERROR: Cannot write file '" + c.file + "': File too large\n"), std::string::npos)
          << r.out;
      EXPECT_EQ(ReadFile(dir + "/" + c.file), earlier);
      EXPECT_EQ(DirNames(dir), before);
    }
  }
}

// An FDD whose name is a link into another folder gets its RDD files
// beside the file the link leads to, where the FDD (which names them
// without a folder) finds them: Tabulex converts through the link as
// through the real FDD, the data file beside the real FDD too, and nothing
// lands beside the link.
TEST(LayscanProgram, RddFilesGoBesideTheLinkedFdd) {
  if (!HaveTool(Layscan()) || !HaveTool(BuiltProgram("Tabulex"))) GTEST_SKIP() << "Layscan or Tabulex is not built";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  struct Case {
    std::string args, link, target;
    std::string fdd, rdd;  // in real/: the FDD, and its RDD file as the FDD names it
  } cases[] = {
      {"-no-pp -no-inline-rdd -out-file=x p.cbl", "x.fdd", "real/x.fdd", "x.fdd", "x.rdd"},
      {"-no-pp -no-inline-rdd -out-file=x p.cbl", "x.fdd", "real/descr.fdd", "descr.fdd", "descr.rdd"},
      {"-no-pp -no-inline-rdd p.cbl", "f1.fdd", "real/f1.fdd", "f1.fdd", "f1_r.rdd"},
      {"-no-pp p.cbl", "f1.fdd", "real/f1.fdd", "f1.fdd", "<INCLUDE>"},
      // A link to a link: the last one's folder.
      {"-no-pp -no-inline-rdd -out-file=x p.cbl", "x.fdd", "mid.fdd", "deep.fdd", "deep.rdd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + " " + c.link + " -> " + c.target);
    std::string dir = ScratchDir("layscan_linked_fdd");
    WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
    ASSERT_EQ(::mkdir((dir + "/real").c_str(), 0755), 0);
    WriteFile(dir + "/real/f1.dat", "ABCDWXYZ");
    ASSERT_EQ(::symlink(c.target.c_str(), (dir + "/" + c.link).c_str()), 0);
    if (c.target == "mid.fdd") {
      ASSERT_EQ(::symlink("real/deep.fdd", (dir + "/mid.fdd").c_str()), 0);
    }
    ASSERT_EQ(::mkdir((dir + "/tmp").c_str(), 0755), 0);
    const std::set<std::string> before = DirNames(dir);
    RunResult r = RunLayscan(dir, c.args);
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(DirNames(dir), before);
    const std::string fdd = "real/" + c.fdd;
    EXPECT_NE(ReadFile(dir + "/" + fdd).find("RDDFILE      \"" + c.rdd + "\"\n"), std::string::npos);
    EXPECT_NE(ReadFile(dir + "/" + (c.rdd == "<INCLUDE>" ? fdd : "real/" + c.rdd)).find("RECORD R\n"),
              std::string::npos);
    for (const std::string& named : {fdd, c.link}) {
      r = RunCommand("cd " + Quote(dir) + " && " + Quote(BuiltProgram("Tabulex")) + " " + named +
                     " -out-file=real/t.dbf 2>&1");
      EXPECT_EQ(r.exit_code, 0) << named << "\n" << r.out;
      OracleTable t = ReadWithPython("dbfread", dir + "/real/t.dbf");
      EXPECT_TRUE(t.ok) << t.raw;
      EXPECT_EQ(t.records.size(), 2u) << t.raw;
      if (t.records.size() == 2) {
        EXPECT_EQ(t.records[1][0], "WXYZ");
      }
      ::unlink((dir + "/real/t.dbf").c_str());
    }
  }
}

// No descriptor of a run replaces another: two programs of one source, or
// two inputs, that would write one descriptor file keep the first one's
// and refuse a different later one, naming the file and both programs
// (217); the same text again is written once.
TEST(LayscanProgram, DescriptorsOfOneRunNeverReplaceEachOther) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  auto program = [](const std::string& name, const std::string& picture) {
    return "       IDENTIFICATION DIVISION.\n"
           "       PROGRAM-ID. " + name + ".\n"
           "       ENVIRONMENT DIVISION.\n"
           "       INPUT-OUTPUT SECTION.\n"
           "       FILE-CONTROL.\n"
           "           SELECT F1 ASSIGN TO \"f1.dat\"\n"
           "               ORGANIZATION IS SEQUENTIAL.\n"
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n"
           "       FD  F1.\n"
           "       01  R.\n"
           "           05  A PIC " + picture + ".\n"
           "       PROCEDURE DIVISION.\n"
           "           STOP RUN.\n"
           "       END PROGRAM " + name + ".\n";
  };
  const std::string file = "No descriptor is written for file F1 of program ";
  const std::string item = "No descriptor is written for 'R' of program ";
  struct Case {
    std::string options, inputs;
    std::string refused;  // the message; empty: the same text, written once
    std::vector<std::string> files;  // what the run writes, each once
  } cases[] = {
      {"", "two.cbl",
       "two.cbl:21:12: ERROR: " + file + "PB: 'f1.fdd' already holds a different descriptor, of file F1 of program PA.",
       {"f1.fdd"}},
      {"-no-inline-rdd", "two.cbl",
       "two.cbl:21:12: ERROR: " + file + "PB: 'f1.fdd' already holds a different descriptor, of file F1 of program PA.",
       {"f1_r.rdd", "f1.fdd"}},
      {"-no-inline-rdd -out-file=x", "two.cbl",
       "two.cbl:21:12: ERROR: " + file + "PB: 'x.fdd' already holds a different descriptor, of file F1 of program PA.",
       {"x.rdd", "x.fdd"}},
      {"-for-data-items=R", "two.cbl",
       "two.cbl:26:8: ERROR: " + item + "PB: 'f1_r.rdd' already holds a different descriptor, of data item R of program "
       "PA.",
       {"f1_r.rdd"}},
      {"-for-data-items=R -out-file=z", "two.cbl",
       "two.cbl:26:8: ERROR: " + item + "PB: 'z.rdd' already holds a different descriptor, of data item R of program PA.",
       {"z.rdd"}},
      {"-out-file=x", "a.cbl b.cbl",
       "b.cbl:6:12: ERROR: " + file + "P: 'x.fdd' already holds a different descriptor, of file F1 of program P in "
       "'a.cbl'.",
       {"x.fdd"}},
      {"-no-inline-rdd -for-files=F1 -for-data-items=R -out-file=w", "a.cbl b.cbl",
       "b.cbl:11:8: ERROR: " + item + "P: 'w.rdd' already holds a different descriptor, of record R of file F1 of "
       "program P in 'a.cbl'.",
       {"w.rdd", "w.fdd"}},
      {"", "same.cbl", "", {"f1.fdd"}},
      {"-no-inline-rdd -out-file=x", "same.cbl", "", {"x.rdd", "x.fdd"}},
      {"-for-data-items=R -out-file=z", "same.cbl a.cbl", "", {"z.rdd"}},
      // A record described as a file's and as a data item: one RDD file.
      {"-no-inline-rdd -for-files=F1 -for-data-items=R", "a.cbl", "", {"f1_r.rdd", "f1.fdd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options + " " + c.inputs);
    std::string dir = ScratchDir("layscan_one_name");
    WriteFile(dir + "/two.cbl", program("PA", "X(4)") + program("PB", "X(8)"));
    WriteFile(dir + "/same.cbl", program("PA", "X(4)") + program("PB", "X(4)"));
    WriteFile(dir + "/a.cbl", program("P", "X(4)"));
    WriteFile(dir + "/b.cbl", program("P", "X(8)"));
    RunResult r = RunLayscan(dir, "-no-pp " + c.options + " " + c.inputs);
    EXPECT_EQ(r.exit_code, c.refused.empty() ? 0 : 217) << r.out;
    if (c.refused.empty()) {
      EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
    } else {
      EXPECT_NE(r.out.find(c.refused + "\n"), std::string::npos) << r.out;
    }
    for (const std::string& f : c.files) {
      const std::string writing = "*Writing* " + f + "\n";
      EXPECT_NE(r.out.find(writing), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find(writing), r.out.rfind(writing)) << r.out;
      // The first program's record, once.
      const std::string text = ReadFile(dir + "/" + f);
      if (f.find(".fdd") != std::string::npos && text.find("<INCLUDE>") == std::string::npos) continue;
      const size_t at = text.find(" X(4)\n");
      EXPECT_NE(at, std::string::npos) << f << "\n" << text;
      EXPECT_EQ(text.rfind(" X(4)\n"), at) << f << "\n" << text;
      EXPECT_EQ(text.find("X(8)"), std::string::npos) << f << "\n" << text;
    }
  }
}

// The FD record and a WORKING-STORAGE record copy one copybook, and the
// keys name its items unqualified: the file's record is described, each
// item where GnuCOBOL lays it out. A key that two records of the file
// define is still refused.
TEST(LayscanProgram, RecordKeysNameItemsOfTheFilesRecords) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  std::string dir = ScratchDir("layscan_record_keys");
  const std::string data = std::string(ORDOMAT_TEST_DATA) + "/parse/";
  for (const char* f : {"reckeys.cbl", "reckey.cpy", "reckeys_ambiguous.cbl"})
    ASSERT_TRUE(WriteFile(dir + "/" + f, ReadFile(data + f))) << f;
  RunResult r = RunLayscan(dir, "-no-pp reckeys.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
  std::map<std::string, std::pair<long, long>> ours;  // name: offset, length
  {
    std::istringstream in(ReadFile(dir + "/k-file.fdd"));
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string data_word, ll, pl, name, cat, usage, sign, from, to;
      long offset = 0, bit = 0, length = 0;
      if ((words >> data_word) && data_word == "DATA" &&
          (words >> ll >> pl >> name >> cat >> usage >> sign >> from >> to >> offset >> bit >> length))
        ours[name] = {offset, length};
    }
  }
  EXPECT_EQ(ours.size(), 4u) << ReadFile(dir + "/k-file.fdd");

  r = RunLayscan(dir, "-no-pp reckeys_ambiguous.cbl");
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("ERROR: -- Definition #2: K-NAME OF K-REC2 OF K-FILE\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("WS-REC"), std::string::npos) << r.out;

  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed: the layout is not compared";
  // The same program shows where GnuCOBOL puts each item of the record.
  std::string program = ReadFile(dir + "/reckeys.cbl");
  program = program.substr(0, program.find("       PROCEDURE DIVISION.\n")) +
            "       01 PB USAGE POINTER.\n       01 NB REDEFINES PB PIC S9(18) COMP-5.\n"
            "       01 PI USAGE POINTER.\n       01 NI REDEFINES PI PIC S9(18) COMP-5.\n"
            "       01 D PIC 9(5).\n       01 L PIC 9(5).\n       PROCEDURE DIVISION.\n"
            "           SET PB TO ADDRESS OF K-REC\n";
  for (const auto& [name, place] : ours)
    program += "           SET PI TO ADDRESS OF " + name + " OF K-REC\n           COMPUTE D = NI - NB\n" +
               "           MOVE FUNCTION LENGTH(" + name + " OF K-REC) TO L\n           DISPLAY \"" + name +
               " \" D \" \" L\n";
  program += "           STOP RUN.\n";
  ASSERT_TRUE(WriteFile(dir + "/places.cbl", program));
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -o places places.cbl 2>&1 && ./places 2>&1");
  ASSERT_EQ(c.exit_code, 0) << c.out;
  std::map<std::string, std::pair<long, long>> theirs;
  std::istringstream shown(c.out);
  std::string name;
  long offset = 0, length = 0;
  while (shown >> name >> offset >> length) theirs[name] = {offset, length};
  EXPECT_EQ(theirs, ours) << c.out;
}

// One -out-file FDD holds one file's descriptor: a second file of the
// program, or another input's file, is refused with the options that
// describe it, and a run with those options does.
TEST(LayscanProgram, OutFileRefusalNamesTheOptionsThatDescribeTheFile) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  auto program = [](const std::string& name, const std::vector<std::string>& files) {
    std::string text = "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. " + name +
                       ".\n       ENVIRONMENT DIVISION.\n       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n";
    for (const std::string& f : files) text += "           SELECT " + f + " ASSIGN TO \"" + f + ".dat\".\n";
    text += "       DATA DIVISION.\n       FILE SECTION.\n";
    for (const std::string& f : files) text += "       FD  " + f + ".\n       01  " + f + "-REC PIC X(4).\n";
    return text + "       PROCEDURE DIVISION.\n           STOP RUN.\n";
  };
  const std::string hint = " -out-file writes the descriptor of one file: to describe this one too, run again with "
                           "-for-files=";
  std::string dir = ScratchDir("layscan_out_file_one");
  WriteFile(dir + "/two.cbl", program("PT", {"ONE", "TWO"}));
  WriteFile(dir + "/b.cbl", program("PB", {"TWO"}));
  struct Case {
    std::string inputs, refused;
  } cases[] = {
      {"two.cbl", "two.cbl:7:12: ERROR: No descriptor is written for file TWO of program PT: 'two.fdd' already holds "
                  "a different descriptor, of file ONE of program PT." + hint + "TWO and another -out-file.\n"},
      {"two.cbl b.cbl", "b.cbl:6:12: ERROR: No descriptor is written for file TWO of program PB: 'two.fdd' already "
                        "holds a different descriptor, of file ONE of program PT in 'two.cbl'." + hint +
                        "TWO and another -out-file.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inputs);
    RunResult r = RunLayscan(dir, "-no-pp -out-file=two " + c.inputs);
    EXPECT_EQ(r.exit_code, 217) << r.out;
    EXPECT_NE(r.out.find(c.refused), std::string::npos) << r.out;
    EXPECT_NE(ReadFile(dir + "/two.fdd").find("FILE         ONE\n"), std::string::npos);
  }
  RunResult r = RunLayscan(dir, "-no-pp -out-file=other -for-files=TWO two.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(ReadFile(dir + "/other.fdd").find("FILE         TWO\n"), std::string::npos);
  EXPECT_NE(ReadFile(dir + "/two.fdd").find("FILE         ONE\n"), std::string::npos);
}

// No reader uses the access mode: programs that open one indexed file
// SEQUENTIAL and DYNAMIC write one descriptor, the first program's, with
// no error; a record that differs is still refused.
TEST(LayscanProgram, DescriptorsThatDifferOnlyInAccessModeAreOne) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  auto program = [](const std::string& name, const std::string& mode, const std::string& picture) {
    return "       IDENTIFICATION DIVISION.\n"
           "       PROGRAM-ID. " + name + ".\n"
           "       ENVIRONMENT DIVISION.\n"
           "       INPUT-OUTPUT SECTION.\n"
           "       FILE-CONTROL.\n"
           "           SELECT F1 ASSIGN TO \"f1.dat\"\n"
           "               ORGANIZATION IS INDEXED\n"
           "               ACCESS MODE IS " + mode + "\n"
           "               RECORD KEY IS K.\n"
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n"
           "       FD  F1.\n"
           "       01  R.\n"
           "           05  K PIC X(4).\n"
           "           05  A PIC " + picture + ".\n"
           "       PROCEDURE DIVISION.\n"
           "           STOP RUN.\n"
           "       END PROGRAM " + name + ".\n";
  };
  std::string dir = ScratchDir("layscan_access_modes");
  WriteFile(dir + "/modes.cbl", program("PA", "SEQUENTIAL", "X(4)") + program("PB", "DYNAMIC", "X(4)"));
  WriteFile(dir + "/other.cbl", program("PC", "RANDOM", "X(4)"));
  WriteFile(dir + "/differ.cbl", program("PD", "RANDOM", "X(8)"));
  for (const std::string options : {"", "-no-inline-rdd"}) {
    SCOPED_TRACE(options);
    RunResult r = RunLayscan(dir, "-no-pp " + options + " modes.cbl other.cbl");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
    const size_t writing = r.out.find("*Writing* f1.fdd\n");
    EXPECT_NE(writing, std::string::npos) << r.out;
    EXPECT_EQ(writing, r.out.rfind("*Writing* f1.fdd\n")) << r.out;
    const std::string fdd = ReadFile(dir + "/f1.fdd");
    EXPECT_NE(fdd.find("ACCESSMODE   SEQUENTIAL\n"), std::string::npos) << fdd;
    EXPECT_EQ(fdd.find("ACCESSMODE   DYNAMIC"), std::string::npos) << fdd;
  }
  RunResult r = RunLayscan(dir, "-no-pp modes.cbl differ.cbl");
  EXPECT_EQ(r.exit_code, 217) << r.out;
  EXPECT_NE(r.out.find("ERROR: No descriptor is written for file F1 of program PD: 'f1.fdd' already holds a "
                       "different descriptor, of file F1 of program PA in 'modes.cbl'.\n"),
            std::string::npos)
      << r.out;
}

// The NIST suite's IX104A and IX108A open the file IX-FS2 SEQUENTIAL and
// RANDOM: one run describes both programs.
TEST(LayscanProgram, NistProgramsOpeningOneFileInTwoModes) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  const std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (!FileExists(nist + "/IX/IX104A.CBL")) GTEST_SKIP() << "NIST corpus not found at " << nist;
  std::string dir = ScratchDir("layscan_nist_modes");
  RunResult r = RunLayscan(dir, "-no-pp -lang=ansi85 -copylib-dir=" + Quote(nist + "/copy") + " -copylib-sfx= " +
                                    Quote(nist + "/IX/IX104A.CBL") + " " + Quote(nist + "/IX/IX108A.CBL"));
  EXPECT_EQ(r.exit_code, 0) << r.out;
  EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
  const std::string fdd = ReadFile(dir + "/ix-fs2.fdd");
  EXPECT_NE(fdd.find("FILE         IX-FS2\n"), std::string::npos) << fdd;
  EXPECT_NE(fdd.find("ACCESSMODE   SEQUENTIAL\n"), std::string::npos) << fdd;
  EXPECT_TRUE(FileExists(dir + "/ix-fs1.fdd"));
}

// A descriptor replaced keeps its mode, and its other links see the new
// one; a link whose target does not exist yet gets that target made; a
// descriptor of another user that the user may not write is refused and
// stays as it was.
TEST(LayscanProgram, ReplacedDescriptorsKeepWhatTheyAre) {
  if (!HaveTool(Layscan())) GTEST_SKIP() << "Layscan is not built";
  const UmaskFor umask(022);  // another user reads the input
  std::string dir = ScratchDir("layscan_replaced");
  WriteFile(dir + "/p.cbl", OneFileProgram("           05  A PIC X(4).\n"));
  WriteFile(dir + "/f1.fdd", std::string(10000, 'x'));
  ASSERT_EQ(::chmod((dir + "/f1.fdd").c_str(), 0640), 0);
  ASSERT_EQ(::link((dir + "/f1.fdd").c_str(), (dir + "/hard.fdd").c_str()), 0);
  struct stat was;
  ASSERT_EQ(::stat((dir + "/f1.fdd").c_str(), &was), 0);
  RunResult r = RunLayscan(dir, "-no-pp p.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  const std::string fdd = ReadFile(dir + "/f1.fdd");
  EXPECT_NE(fdd.find("MAXRECORDLENGTH"), std::string::npos) << fdd;
  EXPECT_EQ(fdd.find('x'), std::string::npos);
  EXPECT_EQ(ReadFile(dir + "/hard.fdd"), fdd);
  struct stat now;
  ASSERT_EQ(::stat((dir + "/f1.fdd").c_str(), &now), 0);
  EXPECT_EQ(now.st_ino, was.st_ino);
  EXPECT_EQ(now.st_mode & 0777, 0640u);

  ASSERT_EQ(::mkdir((dir + "/made").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("made/descr.fdd", (dir + "/link.fdd").c_str()), 0);
  r = RunLayscan(dir, "-no-pp -out-file=link p.cbl");
  EXPECT_EQ(r.exit_code, 0) << r.out;
  struct stat st;
  ASSERT_EQ(::lstat((dir + "/link.fdd").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_NE(ReadFile(dir + "/made/descr.fdd").find("FILE         F1\n"), std::string::npos);
  EXPECT_EQ(DirNames(dir + "/made"), std::set<std::string>{"descr.fdd"});

  const std::string nobody = AsNobody();
  if (nobody.empty())
    GTEST_SKIP() << "not root, no runuser, or no user nobody who can reach the build tree: another user's file is "
                    "not tried";
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  ASSERT_EQ(::chmod((dir + "/f1.fdd").c_str(), 0644), 0);
  const std::set<std::string> before = DirNames(dir);
  r = RunCommand("cd " + Quote(dir) + " && " + nobody + Quote(Layscan()) + " -no-pp p.cbl 2>&1");
  EXPECT_EQ(r.exit_code, 10) << r.out;
  EXPECT_NE(r.out.find("ERROR: Cannot open file 'f1.fdd' for output: Permission denied\n"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(dir + "/f1.fdd"), fdd);
  ASSERT_EQ(::stat((dir + "/f1.fdd").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(DirNames(dir), before);
}

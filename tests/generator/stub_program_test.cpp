// The stub program of a copybook input: its exact text, the organization and
// assignment it names, and how it is created and removed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generator/stub_program.h"
#include "lbase/files.h"
#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string Scratch(const std::string& name) {
  std::string dir = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/generator/" + name;
  std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return dir;
}

bool DirIsEmpty(const std::string& dir) {
  std::string cmd = "test -z \"$(ls -A '" + dir + "')\"";
  return std::system(cmd.c_str()) == 0;
}

// Points TMPDIR at a folder of the test for the life of the object.
class TmpDir {
 public:
  explicit TmpDir(const std::string& dir) {
    const char* old = std::getenv("TMPDIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
    ::setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TmpDir() {
    if (had_) ::setenv("TMPDIR", old_.c_str(), 1);
    else ::unsetenv("TMPDIR");
  }

 private:
  bool had_ = false;
  std::string old_;
};

std::string StubText(const std::string& copybook, const std::string& data_file = "", const std::string& org = "",
                     int first_level = 1, int line_format = VOG_LINE_FORMAT_FIXED, std::string* why = nullptr) {
  VogStubSpec spec;
  spec.copybook = copybook.c_str();
  spec.data_file_name = data_file.c_str();
  spec.organization = org.c_str();
  spec.first_level = first_level;
  spec.line_format = line_format;
  std::string text;
  VString err;
  int rc = VogStubProgramText(spec, &text, &err);
  if (why != nullptr) *why = err.CStr();
  return rc == 0 ? text : "refused: " + std::to_string(rc);
}

}  // namespace

TEST(StubProgram, TextOfTheExamples) {
  EXPECT_EQ(StubText("lib/CUSTREC.cpy"),
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. DUMMYPRG.\n\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n\n"
            "       SELECT COPYBOOK-FILE\n"
            "         ASSIGN       TO DISK\n"
            "         ORGANIZATION IS INDEXED.\n\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD COPYBOOK-FILE.\n"
            "       COPY \"lib/CUSTREC.cpy\".\n\n"
            "       procedure division.\n"
            "       100-start.\n");
  // Entries below level 01 get a record around them; a name without a
  // directory is read from the current one, never searched for.
  std::string t = StubText("CUSTREC", "", "", 5);
  EXPECT_NE(t.find("       FD COPYBOOK-FILE.\n       01 COPYBOOK-RECORD.\n       COPY \"./CUSTREC\".\n"),
            std::string::npos)
      << t;
  // A name from the command line is text, never a format nor a COBOL word.
  t = StubText("/x/%s%n.cpy", "/data/cust.dat", "rel");
  EXPECT_NE(t.find("       SELECT COPYBOOK-FILE\n"), std::string::npos) << t;
  EXPECT_NE(t.find("         ASSIGN       TO \"cust.dat\"\n"), std::string::npos) << t;
  EXPECT_NE(t.find("         ORGANIZATION IS RELATIVE.\n\n"), std::string::npos) << t;
  EXPECT_NE(t.find("       COPY \"/x/%s%n.cpy\".\n\n"), std::string::npos) << t;
}

// Names that no COBOL word could be, quotes and long paths: the literal is
// quoted with a quote the name does not hold and continued past column 72;
// what cannot be quoted is refused with the reason.
TEST(StubProgram, NamesAsLiterals) {
  EXPECT_NE(StubText("My Copy.cpy").find("       COPY \"./My Copy.cpy\".\n"), std::string::npos);
  EXPECT_NE(StubText("q\"uote.cpy").find("       COPY './q\"uote.cpy'.\n"), std::string::npos);
  EXPECT_NE(StubText("c.cpy", "it's.dat").find("         ASSIGN       TO \"it's.dat\"\n"), std::string::npos);
  const std::string dir(70, 'd');
  EXPECT_NE(StubText(dir + "/c.cpy").find("       COPY \"" + dir.substr(0, 59) + "\n      -    \"" + dir.substr(59) +
                                          "/c.cpy\".\n"),
            std::string::npos)
      << StubText(dir + "/c.cpy");
  EXPECT_NE(StubText(dir + "/c.cpy", "", "", 1, VOG_LINE_FORMAT_FREE)
                .find("       COPY \"" + dir.substr(0, 59) + "\n-    \"" + dir.substr(59) + "/c.cpy\".\n"),
            std::string::npos);
  // A name that fills the line to column 72 leaves its closing quote to a
  // continuation line of its own.
  const std::string edge(57, 'e');
  EXPECT_NE(StubText(edge).find("       COPY \"./" + edge + "\n      -    \"\".\n"), std::string::npos)
      << StubText(edge);
  // One that closes at column 72 leaves its period to the next line.
  const std::string closing(56, 'e');
  EXPECT_NE(StubText(closing).find("       COPY \"./" + closing + "\"\n          .\n"), std::string::npos)
      << StubText(closing);

  struct Refused {
    std::string copybook, data_file, org, why;
  } refused[] = {
      {"a\"b'c.cpy", "", "", "The copybook name 'a\"b'c.cpy' cannot be quoted: it holds both kinds of quote or a "
                             "control character."},
      {"a\nb.cpy", "", "", "The copybook name 'a\nb.cpy' cannot be quoted: it holds both kinds of quote or a control "
                           "character."},
      {"c.cpy", "x\"y'.dat", "", "The data file name 'x\"y'.dat' cannot be written into a descriptor: it holds both "
                                 "kinds of quote or a control character."},
      {"c.cpy", "", "dynamic", "Unknown organization 'dynamic': the stub program declares INDEXED, SEQUENTIAL, "
                               "RELATIVE, LINE SEQUENTIAL, RECORD SEQUENTIAL or BINARY SEQUENTIAL files."},
      {"c.cpy", "", "INDEXED. 01 X", "Unknown organization 'INDEXED. 01 X': the stub program declares INDEXED, "
                                     "SEQUENTIAL, RELATIVE, LINE SEQUENTIAL, RECORD SEQUENTIAL or BINARY SEQUENTIAL "
                                     "files."},
  };
  for (const Refused& r : refused) {
    std::string why;
    EXPECT_EQ(StubText(r.copybook, r.data_file, r.org, 1, VOG_LINE_FORMAT_FIXED, &why), "refused: 217");
    EXPECT_EQ(why, r.why);
  }
}

// The level of a copybook's first entry, read as the parser reads it.
TEST(StubProgram, FirstLevelOfACopybook) {
  std::string dir = Scratch("stub_level");
  struct Case {
    const char* text;
    std::vector<std::string> options;
    int level;
  } cases[] = {
      {"       05  A PIC X.\n", {}, 5},
      {"      * comment\n\n       01  R.\n           05 A PIC X.\n", {}, 1},
      {"000100 10 A PIC X.\n", {}, 10},
      {"       COPY \"inner.cpy\".\n", {}, 3},
      {"05 A PIC X.\n", {"-line-format=free"}, 5},
      {"       FD  F.\n", {}, 0},
      {"", {}, 0},
  };
  std::ofstream(dir + "/inner.cpy") << "       03  B PIC X.\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    VogParserImpl parser;
    parser.DeclareOptions(0xff);
    std::vector<char*> argv;
    std::string prog = "t", copylib = "-copylib-dir=" + dir;
    argv.push_back(prog.data());
    argv.push_back(copylib.data());
    std::vector<std::string> options = c.options;
    for (std::string& o : options) argv.push_back(o.data());
    VStringList files, errors;
    ASSERT_EQ(SetCLFlag(parser.options, 1, static_cast<int>(argv.size()), argv.data(), &files, &errors), 0);
    VString err;
    ASSERT_EQ(parser.ApplyOptions(&err), 0);
    std::ofstream(dir + "/c.cpy") << c.text;
    EXPECT_EQ(VogCopybookFirstLevel((dir + "/c.cpy").c_str(), parser), c.level);
  }
}

TEST(StubProgram, OrganizationAndAssignment) {
  struct Case {
    const char* option;
    const char* clause;
  } cases[] = {{"", "INDEXED"},           {"idx", "INDEXED"},       {"Indexed", "INDEXED"},
               {"seq", "SEQUENTIAL"},     {"SEQUENTIAL", "SEQUENTIAL"}, {"rel", "RELATIVE"},
               {"relative", "RELATIVE"},  {"lseq", "LINE SEQUENTIAL"}, {"LineSequential", "LINE SEQUENTIAL"},
               {"dynamic", ""},           {"line sequential", "LINE SEQUENTIAL"},
               {"record sequential", "RECORD SEQUENTIAL"}, {"BINARYSEQUENTIAL", "BINARY SEQUENTIAL"}};
  for (const Case& c : cases) EXPECT_STREQ(VogStubOrganization(c.option).CStr(), c.clause) << c.option;
  struct Assign {
    const char* option;
    bool ok;
    std::string target;
  } assigns[] = {{"", true, "DISK"},
                 {"/data/cust.dat", true, "\"cust.dat\""},
                 {"CUST.DAT", true, "\"CUST.DAT\""},
                 {"my\"file", true, "'my\"file'"},
                 {"x\"y'z", false, ""},
                 {"/data/", false, ""}};
  for (const Assign& a : assigns) {
    std::string target;
    EXPECT_EQ(VogStubAssignment(a.option, &target), a.ok) << a.option;
    if (a.ok) {
      EXPECT_EQ(target, a.target) << a.option;
    }
  }
}

// The stub stands in a private folder of its own, with the copybook's folder
// first on the copybook search while it is in use; both go when it is done.
TEST(StubProgram, CreatedPrivatelyAndRemoved) {
  std::string tmp = Scratch("stub_tmp");
  TmpDir env(tmp);
  VogParserImpl parser;
  const int dirs_before = parser.copylib_dir_count;
  VString err;
  VogStubProgram stub;
  ASSERT_EQ(stub.Create("lib/CUSTREC.cpy", "cust.dat", "seq", 0, &parser, err), 0) << err.CStr();
  std::string path = stub.Path().CStr();
  EXPECT_EQ(path.rfind(tmp + "/layscan-", 0), 0u) << path;
  EXPECT_EQ(path.substr(path.size() - 21), "/copybook$$stub$$.cbl");
  // No such copybook: it begins with no level number.
  EXPECT_EQ(ReadAll(path), StubText("lib/CUSTREC.cpy", "cust.dat", "seq", 0));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string dir = path.substr(0, path.rfind('/'));
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_STREQ(parser.copylib_dir[0].CStr(), "lib");
  EXPECT_EQ(parser.copylib_dir_count, dirs_before + 1);

  // A second stub of the same copybook gets a folder of its own; creating it
  // finishes the first.
  VogStubProgram other;
  ASSERT_EQ(other.Create("CUSTREC.cpy", "", "", 0, nullptr, err), 0);
  EXPECT_NE(other.Path().CStr(), path);
  other.Finish();

  stub.Finish();
  EXPECT_FALSE(VogFileExists(path.c_str()));
  EXPECT_TRUE(DirIsEmpty(tmp));
  EXPECT_EQ(parser.copylib_dir_count, dirs_before);
  EXPECT_STREQ(parser.copylib_dir[0].CStr(), ".");
  stub.Finish();  // a second Finish changes nothing
  EXPECT_EQ(parser.copylib_dir_count, dirs_before);
}

TEST(StubProgram, KeptWhenAsked) {
  std::string tmp = Scratch("stub_keep");
  TmpDir env(tmp);
  VString err;
  std::string path;
  {
    VogStubProgram stub;
    ASSERT_EQ(stub.Create("CUSTREC.cpy", "", "", 1, nullptr, err), 0);
    path = stub.Path().CStr();
    stub.Finish();
    EXPECT_TRUE(VogFileExists(path.c_str()));
  }
  EXPECT_TRUE(VogFileExists(path.c_str()));
  // Not kept: the destructor removes a stub whose input never finished.
  {
    VogStubProgram stub;
    ASSERT_EQ(stub.Create("OTHER.cpy", "", "", 0, nullptr, err), 0);
    path = stub.Path().CStr();
  }
  EXPECT_FALSE(VogFileExists(path.c_str()));
}

TEST(StubProgram, CannotBeCreated) {
  std::string tmp = Scratch("stub_fail") + "/missing";
  TmpDir env(tmp);
  VogParserImpl parser;
  const int dirs_before = parser.copylib_dir_count;
  VString err;
  VogStubProgram stub;
  EXPECT_EQ(stub.Create("lib/CUSTREC.cpy", "", "", 0, &parser, err), 217);
  EXPECT_EQ(std::string(err.CStr()), "Cannot create stub file '" + tmp + "/layscan-XXXXXX/copybook$$stub$$.cbl'.");
  EXPECT_EQ(parser.copylib_dir_count, dirs_before);
}

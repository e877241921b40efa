// The stub program of a copybook input: its exact text, the organization and
// assignment it names, and how it is created and removed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "generator/stub_program.h"
#include "lbase/files.h"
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

}  // namespace

TEST(StubProgram, TextOfTheExamples) {
  EXPECT_STREQ(VogStubProgramText("lib/CUSTREC.cpy", "", "").CStr(),
               "       IDENTIFICATION DIVISION.\n"
               "       PROGRAM-ID. DUMMYPRG.\n\n"
               "       ENVIRONMENT DIVISION.\n"
               "       INPUT-OUTPUT SECTION.\n"
               "       FILE-CONTROL.\n\n"
               "       SELECT CUSTREC\n"
               "         ASSIGN       TO DISK\n"
               "         ORGANIZATION IS INDEXED.\n\n"
               "       DATA DIVISION.\n"
               "       FILE SECTION.\n"
               "       FD CUSTREC.\n"
               "       COPY \"CUSTREC.cpy\".\n\n"
               "       procedure division.\n"
               "       100-start.\n");
  // A name from the command line is text, never a format.
  std::string t = VogStubProgramText("/x/%s%n.cpy", "/data/cust.dat", "rel").CStr();
  EXPECT_NE(t.find("       SELECT %s%n\n"), std::string::npos) << t;
  EXPECT_NE(t.find("         ASSIGN       TO \"cust.dat\"\n"), std::string::npos) << t;
  EXPECT_NE(t.find("         ORGANIZATION IS RELATIVE.\n\n"), std::string::npos) << t;
  EXPECT_NE(t.find("       COPY \"%s%n.cpy\".\n\n"), std::string::npos) << t;
}

TEST(StubProgram, OrganizationAndAssignment) {
  struct Case {
    const char* option;
    const char* clause;
  } cases[] = {{"", "INDEXED"},           {"idx", "INDEXED"},       {"Indexed", "INDEXED"},
               {"seq", "SEQUENTIAL"},     {"SEQUENTIAL", "SEQUENTIAL"}, {"rel", "RELATIVE"},
               {"relative", "RELATIVE"},  {"lseq", "LINE SEQUENTIAL"}, {"LineSequential", "LINE SEQUENTIAL"},
               {"dynamic", "DYNAMIC"},    {"line sequential", "LINE SEQUENTIAL"}};
  for (const Case& c : cases) EXPECT_STREQ(VogStubOrganization(c.option).CStr(), c.clause) << c.option;
  EXPECT_STREQ(VogStubAssignment("").CStr(), "DISK");
  EXPECT_STREQ(VogStubAssignment("/data/cust.dat").CStr(), "\"cust.dat\"");
  EXPECT_STREQ(VogStubAssignment("CUST.DAT").CStr(), "\"CUST.DAT\"");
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
  EXPECT_EQ(path.substr(path.size() - 20), "/CUSTREC$$stub$$.cbl");
  EXPECT_EQ(ReadAll(path), VogStubProgramText("lib/CUSTREC.cpy", "cust.dat", "seq").CStr());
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
  EXPECT_EQ(std::string(err.CStr()), "Cannot create stub file '" + tmp + "/layscan-XXXXXX/CUSTREC$$stub$$.cbl'.");
  EXPECT_EQ(parser.copylib_dir_count, dirs_before);
}

// Every program of the NIST COBOL-85 suite tokenises without a lexer error
// (through the tokdump driver, one run per module folder); so do the batch
// programs of the IBM-style sample application.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <string>

namespace {
bool IsDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Runs tokdump through the shell from inside the corpus folder, so the shell expands the globs and
// the relative copylib directories resolve there. A missing corpus skips the test instead of
// failing it.
void TokeniseFolder(const char* globs, const char* corpus = "nist", const char* options = "-copylib-dir=copy,copyalt") {
  const std::string root = std::string(ORDOMAT_CORPUS) + "/" + corpus;
  if (!IsDir(root)) GTEST_SKIP() << "corpus folder not found at " << root;
  const std::string tokdump = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/tokdump";
  // The globs stay outside the quotes, since quoting would stop their expansion. Standard error is
  // merged so that messages and counts land in one string.
  std::string cmd = "cd '" + root + "' && '" + tokdump + "' -quiet " + options + " " + globs + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  int status = pclose(p);
  int files = 0;
  // One "Tokens: " is counted per report. Without this count, a run that reported no program could
  // pass on the absence of "ERROR" alone.
  for (size_t i = out.find("Tokens: "); i != std::string::npos; i = out.find("Tokens: ", i + 1)) ++files;
  EXPECT_GT(files, 0) << out;
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  // pclose returns the wait status, so zero means tokdump exited normally with code 0.
  EXPECT_EQ(status, 0) << out;
}
}  // namespace

TEST(LexNist, NC1) { TokeniseFolder("NC/NC1*.CBL"); }
TEST(LexNist, NC2) { TokeniseFolder("NC/NC[2-9]*.CBL"); }
// The bracket sets match both .CBL and .SUB files.
TEST(LexNist, SQ) { TokeniseFolder("SQ/*.[CS][BU][LB]"); }
TEST(LexNist, IX) { TokeniseFolder("IX/*.[CS][BU][LB]"); }
TEST(LexNist, RL) { TokeniseFolder("RL/*.[CS][BU][LB]"); }
TEST(LexNist, ST) { TokeniseFolder("ST/*.[CS][BU][LB]"); }
TEST(LexNist, SM) { TokeniseFolder("SM/*.[CS][BU][LB]"); }
TEST(LexNist, IC) { TokeniseFolder("IC/*.[CS][BU][LB] IC/lib/*"); }
TEST(LexNist, RW) { TokeniseFolder("RW/*.[CS][BU][LB]"); }
TEST(LexCorpus, CardDemoIbm) { TokeniseFolder("cbl/*.cbl", "carddemo", "-lang=saa -copylib-dir=cpy"); }

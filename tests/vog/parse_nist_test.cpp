// A sample of the NIST COBOL-85 suite (every fifth program that GnuCOBOL
// accepts) parses with the expected result. The whole set runs through
// parsecheck and parsebench.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

namespace {

bool IsDir(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(ParseNist, SampleParses) {
  std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (!IsDir(nist)) GTEST_SKIP() << "NIST corpus not found at " << nist;
  std::ifstream list(std::string(ORDOMAT_TEST_DATA) + "/parse/nist_accepted.txt");
  ASSERT_TRUE(list.good());
  std::string line;
  int n = 0, checked = 0;
  while (std::getline(list, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (n++ % 5 != 0) continue;
    std::istringstream is(line);
    std::string file, extra;
    int expected = 0;
    is >> file >> expected >> extra;
    VogParserImpl p;
    p.lang = VOG_DIAL_ANSI85;
    p.lang2 = extra == "osvs" ? VOG_DIAL_OSVS : VOG_DIAL_NONE;
    // COPY statements inside paragraphs: the copybook text is taken in.
    p.irrev_inline = 1;
    p.copylib_dir[0] = VString((nist + "/copy").c_str());
    p.copylib_dir[1] = VString((nist + "/copyalt").c_str());
    p.copylib_dir_count = 2;
    p.copylib_sfx[0] = VString();
    p.copylib_sfx_count = 1;
    ASSERT_EQ(p.ApplyOptions(nullptr), 0);
    VogTokenList msgs;
    VogExpr* tree = nullptr;
    int rc = p.Parse(VString((nist + "/" + file).c_str()), &tree, &msgs);
    std::string first = msgs.first ? msgs.first->token->text.CStr() : "";
    EXPECT_EQ(rc, expected) << file << ": " << first;
    EXPECT_NE(tree, nullptr) << file;
    delete tree;
    ++checked;
  }
  EXPECT_GE(checked, 60);
}

}  // namespace

// Lists that grow with the input parse in time that grows with it, not
// with its square: each item is put in its place without the list being
// searched or walked again (the operands of DISPLAY, the clauses of
// SPECIAL-NAMES and SELECT that a collector files, the targets of MOVE,
// the values of a condition, the USING list of CALL).
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

namespace {

// Eight words a line, in area B.
std::string Words(const std::string& word, int n) {
  std::string s;
  for (int i = 0; i < n; i += 8) {
    s += "           ";
    for (int k = i; k < n && k < i + 8; ++k) s += " " + word;
    s += "\n";
  }
  return s;
}

std::string Program(const std::string& environment, const std::string& data, const std::string& procedure) {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. LISTS.\n" +
         environment + "       DATA DIVISION.\n" + data + "       PROCEDURE DIVISION.\n" + procedure +
         "           .\n           STOP RUN.\n";
}

const std::string kStorage = "       WORKING-STORAGE SECTION.\n       01 A PIC 9(4).\n";

std::string Display(int n) { return Program("", kStorage, "           DISPLAY\n" + Words("A", n)); }
std::string MoveTargets(int n) { return Program("", kStorage, "           MOVE 1 TO\n" + Words("A", n)); }
std::string CallUsing(int n) { return Program("", kStorage, "           CALL \"SUB\" USING\n" + Words("A", n)); }
std::string ConditionValues(int n) {
  return Program("", kStorage + "       01 C PIC 9(4).\n          88 C-OK VALUE\n" + Words("7", n) + "           .\n",
                 "           DISPLAY A\n");
}
std::string ClassClauses(int n) {
  std::string env = "       ENVIRONMENT DIVISION.\n       CONFIGURATION SECTION.\n       SPECIAL-NAMES.\n";
  for (int i = 0; i < n; ++i) env += "           CLASS C" + std::to_string(i) + " \"A\"\n";
  return Program(env + "           .\n", kStorage, "           DISPLAY A\n");
}
std::string AlternateKeys(int n) {
  std::string env =
      "       ENVIRONMENT DIVISION.\n       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n"
      "           SELECT F ASSIGN TO \"F.DAT\" ORGANIZATION INDEXED RECORD KEY K\n";
  for (int i = 0; i < n; i += 2) env += "             ALTERNATE KEY K DUPLICATES ALTERNATE KEY K DUPLICATES\n";
  return Program(env + "           .\n",
                 "       FILE SECTION.\n       FD F.\n       01 R.\n          05 K PIC X(4).\n" + kStorage,
                 "           DISPLAY A\n");
}

double CpuSeconds() {
  timespec t;
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

class ParseLongLists : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/parse-lists-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    p_.lang = VOG_DIAL_MF;
    p_.message_callback = [](int, const VogTxtPosn*, const VString*) {};
    ASSERT_EQ(p_.ApplyOptions(nullptr), 0);
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  // The CPU seconds of the parse of the text, which must parse cleanly.
  double ParseTime(const std::string& text) {
    std::string path = dir_ + "/list.cbl";
    std::ofstream(path) << text;
    VogTokenList messages;
    VogExpr* tree = nullptr;
    double start = CpuSeconds();
    int rc = p_.Parse(VString(path.c_str()), &tree, &messages);
    double took = CpuSeconds() - start;
    EXPECT_EQ(rc, VOG_PARSE_OK);
    delete tree;
    return took;
  }

  std::string dir_;
  VogParserImpl p_;
};

TEST_F(ParseLongLists, ParseInLinearTime) {
  // Ten times the items: the best of two runs each, with room for a busy
  // machine (a parse that searches the list for each item takes some
  // hundred times as long). Fewer items under the sanitizers, whose steps
  // are slower. The clauses of one entry number fewer than the 32,767 its
  // source-order words count.
#ifdef __SANITIZE_ADDRESS__
  const int scale = 1;
#else
  const int scale = 10;
#endif
  struct Case {
    const char* what;
    std::string (*program)(int);
    int small;
  } cases[] = {{"DISPLAY operands", Display, 1000 * scale},
               {"MOVE targets", MoveTargets, 1000 * scale},
               {"CALL USING items", CallUsing, 1000 * scale},
               {"values of a condition", ConditionValues, 1000 * scale},
               {"CLASS clauses", ClassClauses, 300 * scale},
               {"ALTERNATE RECORD KEY clauses", AlternateKeys, 300 * scale}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double once = std::min(ParseTime(c.program(c.small)), ParseTime(c.program(c.small)));
    double ten = std::min(ParseTime(c.program(10 * c.small)), ParseTime(c.program(10 * c.small)));
    EXPECT_LT(ten, 25 * once + 0.5) << once << " s for " << c.small << " items, " << ten << " s for ten times as many";
  }
}

}  // namespace

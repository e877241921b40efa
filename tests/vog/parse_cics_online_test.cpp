// An online CICS program as such programs are written: the system
// copybooks on the copy path, the translator's DFHRESP(...) and
// DFHVALUE(...) functions and the EIB's response fields. It parses clean
// and prints back in both modes through printcheck.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/vog/parse_fixture.h"
#include "vog/tree/literal.h"
#include "vog/tree/named.h"

namespace {

std::string Data(const std::string& name) { return std::string(ORDOMAT_TEST_DATA) + "/parse/cics/" + name; }

std::string ReadAll(const std::string& path) {
  std::ifstream is(path, std::ios::binary);
  std::stringstream ss;
  ss << is.rdbuf();
  return ss.str();
}

std::string Shell(const std::string& cmd) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (p == nullptr) return "popen failed";
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int status = pclose(p);
  return out + (status == 0 ? "" : "exit " + std::to_string(status));
}

class CicsOnline : public ParseFixture {
 protected:
  int Parse() {
    p_.copylib_dir[0] = VString(Data("").c_str());
    p_.copylib_dir_count = 1;
    return ParsePath(Data("acctinq.cbl"), VOG_DIAL_VSII);
  }
  // A program of one statement (columns 12 on) in the procedure division.
  int ParseStatement(const std::string& stmt) {
    std::string path = std::string(ORDOMAT_BINARY_DIR) + "/cics_online_stmt.cbl";
    std::ofstream(path) << "       IDENTIFICATION DIVISION.\n"
                           "       PROGRAM-ID. T.\n"
                           "       DATA DIVISION.\n"
                           "       WORKING-STORAGE SECTION.\n"
                           "       01 WS-RESP PIC S9(8) COMP.\n"
                           "       PROCEDURE DIVISION.\n"
                           "           "
                        << stmt << "\n           STOP RUN.\n";
    return ParsePath(path, VOG_DIAL_VSII);
  }
  std::vector<std::string> Images(int oper) {
    std::vector<std::string> v;
    for (VogExpr* n : All(oper)) v.push_back(n->Image()->CStr());
    return v;
  }
};

}  // namespace

TEST_F(CicsOnline, ParsesClean) {
  ASSERT_EQ(Parse(), VOG_PARSE_OK) << Joined(Messages());
  EXPECT_TRUE(Messages().empty()) << Joined(Messages());
  // The translator's functions are numeric literals spelled as written.
  std::vector<std::string> want = {"DFHVALUE(OPEN)", "DFHRESP(NORMAL)", "DFHRESP(NORMAL)", "DFHRESP(NOTFND)",
                                   "DFHVALUE(OPEN)"};
  std::vector<std::string> got;
  for (const std::string& s : Images(INT_NUM_CONST))
    if (s.rfind("DFH", 0) == 0) got.push_back(s);
  EXPECT_EQ(got, want);
  // EIBRESP and EIBRESP2 are fields of the EIB the program was given.
  int linked = 0;
  for (VogExpr* u : All(NAMED_OBJ_USE)) {
    std::string name = TreeWords(u);
    if (name != "EIBRESP" && name != "EIBRESP2") continue;
    VogExpr* def = static_cast<VogNamedObjUse*>(u)->def.target;
    ASSERT_NE(def, nullptr) << name;
    EXPECT_NE(VogAncestorWithOper(def, SECTION_LINKAGE), nullptr) << name;
    ++linked;
  }
  EXPECT_EQ(linked, 2);
}

// SourcePrint gives the source back byte for byte (copybooks written as
// files of their own); PrettyPrint writes the functions in their own
// spelling; both outputs parse again without a message.
TEST_F(CicsOnline, PrintsBackInBothModes) {
  std::string tools = std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/";
  std::string out = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/cics_online";
  ASSERT_EQ(std::system(("rm -rf '" + out + "' && mkdir -p '" + out + "/src' '" + out + "/pretty'").c_str()), 0);
  for (const char* mode : {"src", "pretty"}) {
    SCOPED_TRACE(mode);
    std::string dir = out + "/" + mode;
    std::string printed = dir + "/acctinq.cbl";
    std::string r = Shell(tools + "printcheck -lang=vsii -copylib-dir=" + Data("") +
                        (std::string(mode) == "src" ? " -gen-src" : " -no-gen-src") + " -gen-copy-dir=" + dir + " " +
                        Data("acctinq.cbl") + " " + printed);
    EXPECT_NE(r.find("acctinq.cbl 0 errors=0 warnings=0\nprinted " + printed + " rc=0\n"), std::string::npos) << r;
    r = Shell(tools + "parsecheck -lang=vsii -copylib-dir=" + dir + " " + printed);
    EXPECT_EQ(r, printed + " 0 errors=0 warnings=0\n");
    std::string text = ReadAll(printed);
    if (std::string(mode) == "src") {
      EXPECT_EQ(text, ReadAll(Data("acctinq.cbl")));
      for (const char* book : {"DFHAID.cpy", "DFHBMSCA.cpy", "ACCTMAP.cpy"})
        EXPECT_EQ(ReadAll(dir + "/" + book), ReadAll(Data(book))) << book;
    } else {
      for (const char* call : {"VALUE DFHVALUE(OPEN)", "NOT = DFHRESP(NORMAL)", "WHEN DFHRESP(NOTFND)",
                               "= DFHVALUE(OPEN)"})
        EXPECT_NE(text.find(call), std::string::npos) << call << "\n" << text;
    }
  }
}

// Where the functions are not what the text holds: without EXEC CICS they
// are names like any other; the word alone is a name; a function without
// its name or ')' is reported.
TEST_F(CicsOnline, TranslatorFunctionEdges) {
  struct Case {
    int cics;
    const char* stmt;
    int rc;
    std::vector<std::string> messages;
  } cases[] = {
      {1, "IF WS-RESP = DFHRESP(NORMAL) CONTINUE END-IF.", VOG_PARSE_OK, {}},
      {1, "IF WS-RESP = DFHRESP (NORMAL) CONTINUE END-IF.", VOG_PARSE_OK, {}},
      {0, "IF WS-RESP = DFHRESP(NORMAL) CONTINUE END-IF.", VOG_PARSE_ERRORS,
       {"Object named 'DFHRESP' is not defined (1 error per name)",
        "Object named 'NORMAL' is not defined (1 error per name)"}},
      {1, "MOVE DFHRESP TO WS-RESP.", VOG_PARSE_ERRORS, {"Object named 'DFHRESP' is not defined (1 error per name)"}},
      {1, "IF WS-RESP = DFHRESP(NORMAL CONTINUE END-IF.", VOG_PARSE_ERRORS,
       {"DFHRESP needs one name in parentheses"}},
      {1, "MOVE DFHVALUE() TO WS-RESP.", VOG_PARSE_ERRORS, {"DFHVALUE needs one name in parentheses"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stmt);
    p_.cics = c.cics;
    EXPECT_EQ(ParseStatement(c.stmt), c.rc);
    std::vector<std::string> got = Messages();
    if (got.size() > c.messages.size()) got.resize(c.messages.size());  // follow-on syntax errors aside
    EXPECT_EQ(got, c.messages) << Joined(Messages());
  }
}

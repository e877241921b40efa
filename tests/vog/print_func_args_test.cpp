// The arguments of a function are printed with a comma between them: an
// argument that begins with '(' must not read back as a subscript of the
// argument before it. GnuCOBOL computes the printed expressions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "print_fixture.h"

namespace {

VogExpr* Num(const char* n) { return new VogIntNumConst(VString(n), std::atoll(n)); }
VogExpr* Parens(VogExpr* e) { return Node(OP_PARENS, {e}); }
VogExpr* Function(const char* name, std::initializer_list<VogExpr*> args) {
  VogExpr* list = Node(FUNC_ARG_LIST, {});
  for (VogExpr* a : args) list->AddArg(a);
  return Node(INTR_FUNCTION, {Word(name), Parens(list)});
}

// What GnuCOBOL computes for COMPUTE R = `expr` (A = 2, B = 3, C = 9),
// or "" when it does not compile.
std::string CobcComputes(const std::string& expr) {
  std::string base = "/tmp/print_fargs_" + std::to_string(getpid());
  {
    std::ofstream os(base + ".cbl");
    os << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. FARGS.\n       DATA DIVISION.\n"
          "       WORKING-STORAGE SECTION.\n       01 A PIC 9(3) VALUE 2.\n       01 B PIC 9(3) VALUE 3.\n"
          "       01 C PIC 9(3) VALUE 9.\n       01 R PIC 9(5).\n       PROCEDURE DIVISION.\n"
          "           COMPUTE R =\n"
       << expr << ".\n           DISPLAY R.\n           STOP RUN.\n";
  }
  std::string cmd = "cobc -x -std=cobol85 -o '" + base + "' '" + base + ".cbl' >/dev/null 2>&1 && '" + base + "' > '" +
                    base + ".out'";
  std::string out;
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream is(base + ".out");
    std::getline(is, out);
  }
  for (const char* ext : {"", ".cbl", ".out"}) std::remove((base + ext).c_str());
  return out;
}

using PrintFunctionArguments = PrintFixture;

TEST_F(PrintFunctionArguments, CommaBetweenArguments) {
  struct Case {
    VogExpr* expr;
    std::string text;  // the printed expression
    std::string value;  // what it computes
  } cases[] = {
      {Function("MAX", {Node(AR_MUL, {Word("A"), Word("B")}), Node(AR_DIV, {Parens(Node(AR_ADD, {Word("C"), Num("1")})),
                                                                           Num("2")}),
                        Node(AR_ADD, {Num("3"), Num("4")})}),
       "FUNCTION MAX(A * B, (C + 1) / 2, 3 + 4)", "00007"},
      {Function("MOD", {Word("C"), Parens(Node(AR_ADD, {Word("A"), Num("1")}))}), "FUNCTION MOD(C, (A + 1))", "00000"},
      {Function("MIN", {Word("C"), Node(AR_UN_MINUS, {Parens(Word("A"))}), Num("30")}), "FUNCTION MIN(C, - (A), 30)",
       "00002"},
  };
  bool cobc = std::system("command -v cobc >/dev/null 2>&1") == 0;
  for (Case& c : cases) {
    std::string out = Print(c.expr);
    EXPECT_EQ(rc_, 0);
    EXPECT_EQ(out, "       " + c.text + "\n");
    if (cobc && !c.value.empty()) {
      EXPECT_EQ(CobcComputes("           " + c.text), c.value) << c.text;
    }
  }
  // Arguments that do not fit on the line break after a comma; the
  // argument on the next line is still an argument of its own.
  std::string x = Repeat('X', 25), y = Repeat('Y', 25);
  std::string out = Print(Function("MAX", {Word(x.c_str()), Word(y.c_str()), Parens(Word("A")), Parens(Word("B"))}));
  EXPECT_NE(out.find(",\n"), std::string::npos) << out;
  for (const std::string& name : {x, y}) out.replace(out.find(name), name.size(), "C");
  if (cobc) {
    EXPECT_EQ(CobcComputes(out.substr(0, out.size() - 1)), "00009") << out;
  }
}

}  // namespace

// The record copybooks of the CardDemo application, each COPYed by a stub
// program: the data layout gives the record lengths the copybooks state in
// their "RECLN" comments, and every field the size GnuCOBOL gives it.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

namespace {

const std::string kCpy = std::string(ORDOMAT_CORPUS) + "/carddemo/cpy";
// Each test has a folder of its own: ctest runs the tests of this file at
// the same time, and they would otherwise overwrite each other's stubs.
std::string WorkDir() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(ORDOMAT_BINARY_DIR) + "/act_carddemo_" + (info ? info->name() : "none");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Copybooks() {
  std::vector<std::string> v;
  if (DIR* d = opendir(kCpy.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > 4 && n.substr(n.size() - 4) == ".cpy") v.push_back(n.substr(0, n.size() - 4));
    }
    closedir(d);
  }
  std::sort(v.begin(), v.end());
  return v;
}

struct Field {
  std::string name;
  long size;
  bool operator==(const Field& o) const { return name == o.name && size == o.size; }
};

std::ostream& operator<<(std::ostream& os, const Field& f) { return os << f.name << ":" << f.size; }

std::string WriteStub(const std::string& book) {
  std::string path = WorkDir() + "/" + book + ".cbl";
  std::ofstream out(path);
  out << "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. STUB.\n"
         "       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n"
         "       COPY "
      << book
      << ".\n"
         "       PROCEDURE DIVISION.\n"
         "           STOP RUN.\n";
  return out.good() ? path : std::string();
}

void CollectFields(VogExpr* n, std::vector<Field>& out) {
  if (n == nullptr || n->Oper() == SYMBOL_TABLE_ELT) return;
  if (n->Oper() == DECL_DD_ENTRY) {
    VogExpr* name = n->Args(DD_DATA_NAME);
    VogExpr* len = n->Args(DD_LENGTH);
    std::string text = name && name->HasImage() && name->Image() ? name->Image()->CStr() : "FILLER";
    out.push_back({text, len && len->Oper() == INT_NUM_CONST ? static_cast<long>(len->IntValue()) : -1});
  }
  for (int i = 0; i < n->ArgNo(); ++i) CollectFields(n->Args(i), out);
}

// Our fields of a stub (the program's own items, not the predefined ones).
bool ParseStub(const std::string& stub, int mode, std::vector<Field>& fields, std::string& why) {
  VogParserImpl p;
  p.copylib_dir[0] = VString(kCpy.c_str());
  p.copylib_dir_count = 1;
  p.copylib_sfx[0] = VString(".cpy");
  p.copylib_sfx_count = 1;
  p.lo_stor_mode = mode;
  if (p.ApplyOptions(nullptr) != 0) return false;
  VogExpr* tree = nullptr;
  VogTokenList msgs;
  int rc = p.Parse(VString(stub.c_str()), &tree, &msgs);
  if (rc > 1) why = msgs.first ? msgs.first->token->text.CStr() : "parse failed";
  VogExpr* programs = tree ? tree->Args(0) : nullptr;
  if (programs) CollectFields(programs, fields);
  delete tree;
  return rc <= 1;
}

// GnuCOBOL's symbol listing of a stub; false when it does not accept it.
bool CobcFields(const std::string& stub, const char* binary_size, std::vector<Field>& fields) {
  std::string lst = stub + "." + binary_size + ".lst";
  std::string cmd = "cobc -fsyntax-only -fbinary-size=" + std::string(binary_size) + " -I '" + kCpy + "' -t '" +
                    lst + "' --tsymbols '" + stub + "' >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return false;
  std::istringstream in(ReadFile(lst));
  std::string line;
  bool table = false;
  static const std::regex row(R"(^(\d+) +\S+ +\d+ +(\S+))");
  while (std::getline(in, line)) {
    if (line.rfind("SIZE  TYPE", 0) == 0) {
      table = true;
      continue;
    }
    std::smatch m;
    if (table && std::regex_search(line, m, row)) {
      // The listing keeps a separator comma after a name and the source's case.
      std::string name = m[2];
      if (!name.empty() && name.back() == ',') name.pop_back();
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      fields.push_back({name, std::stol(m[1])});
    }
  }
  return true;
}

bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

TEST(ActCarddemo, RecordLengthsMatchTheirComments) {
  if (Copybooks().empty()) GTEST_SKIP() << "CardDemo copybooks not found at " << kCpy;
  mkdir(WorkDir().c_str(), 0755);
  static const std::regex recln(R"(RECLN\s*=?\s*(\d+))");
  int checked = 0;
  for (const std::string& book : Copybooks()) {
    std::string text = ReadFile(kCpy + "/" + book + ".cpy");
    std::smatch m;
    if (!std::regex_search(text, m, recln)) continue;
    std::string stub = WriteStub(book);
    ASSERT_FALSE(stub.empty());
    std::vector<Field> fields;
    std::string why;
    bool parsed = ParseStub(stub, VOG_SM_BYTE, fields, why);
    if (book == "CUSTREC") {
      // Its lines start with tabs, which push the PICTURE strings past the
      // right margin of the fixed format (GnuCOBOL rejects it alike).
      EXPECT_FALSE(parsed);
      continue;
    }
    EXPECT_TRUE(parsed) << book << ": " << why;
    ASSERT_FALSE(fields.empty()) << book;
    EXPECT_EQ(fields[0].size, std::stol(m[1])) << book << " " << fields[0].name;
    ++checked;
  }
  EXPECT_EQ(checked, 10);
}

TEST(ActCarddemo, FieldSizesMatchGnuCobol) {
  if (Copybooks().empty()) GTEST_SKIP() << "CardDemo copybooks not found at " << kCpy;
  if (!HaveCobc()) GTEST_SKIP() << "cobc not installed";
  mkdir(WorkDir().c_str(), 0755);
  struct Mode {
    int stor_mode;
    const char* binary_size;
  };
  // Byte storage packs binary items into as few bytes as their digits need;
  // word storage rounds them up to 2, 4 or 8.
  const Mode modes[] = {{VOG_SM_BYTE, "1--8"}, {VOG_SM_WORD, "2-4-8"}};
  int compared = 0, books = 0;
  for (const std::string& book : Copybooks()) {
    std::string stub = WriteStub(book);
    ASSERT_FALSE(stub.empty());
    for (const Mode& mode : modes) {
      std::vector<Field> theirs, ours;
      if (!CobcFields(stub, mode.binary_size, theirs) || theirs.empty()) continue;  // no data in it
      std::string why;
      EXPECT_TRUE(ParseStub(stub, mode.stor_mode, ours, why)) << book << ": " << why;
      EXPECT_EQ(ours, theirs) << book << " with " << mode.binary_size;
      compared += static_cast<int>(theirs.size());
      if (mode.stor_mode == VOG_SM_BYTE) ++books;
    }
  }
  EXPECT_GE(books, 20);
  EXPECT_GT(compared, 300);
}

}  // namespace

// Cross-check of binary storage sizes with GnuCOBOL's symbol listing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "layout_builder.h"

namespace {

// The shell exits with 0 when it finds cobc on the PATH, so any other status counts as not
// installed.
bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

// Field names: S01..S18 signed, U01..U18 unsigned.
std::string FieldName(bool is_signed, int d) {
  // A letter, two digits and the terminator take 4 of the 8 bytes for d up to 18. The zero padding
  // (S05, not S5) is part of the key in both size maps.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%c%02d", is_signed ? 'S' : 'U', d);
  return buf;
}

// Sizes GnuCOBOL reports for every field, by name; empty on failure.
std::map<std::string, int> CobcSizes(const std::string& binary_size) {
  std::map<std::string, int> sizes;
  char dir_tmpl[] = "/tmp/layout-cobc-XXXXXX";
  if (!mkdtemp(dir_tmpl)) return sizes;
  std::string dir = dir_tmpl;
  std::ofstream src(dir + "/x.cbl");
  src << "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. X.\n       DATA DIVISION.\n"
         "       WORKING-STORAGE SECTION.\n       01 R.\n";
  for (int s = 0; s <= 1; ++s)
    for (int d = 1; d <= 18; ++d) {
      char line[80];
      std::snprintf(line, sizeof line, "          05 %s PIC %s9(%d) COMP.\n", FieldName(s, d).c_str(), s ? "S" : "", d);
      src << line;
    }
  src << "       PROCEDURE DIVISION.\n           STOP RUN.\n";
  // Closing flushes the text to disk; cobc opens the file by name in the next step and would
  // otherwise read a partial program.
  src.close();
  std::string cmd = "cd " + dir + " && cobc -fsyntax-only -t x.lst --tsymbols -fbinary-size=" + binary_size +
                    " x.cbl >/dev/null 2>&1";
  int rc = std::system(cmd.c_str());
  std::ifstream lst(dir + "/x.lst");
  std::string line;
  // When cobc fails the loop never runs, so the map stays empty and the caller's count of 36
  // reports it.
  while (rc == 0 && std::getline(lst, line)) {
    std::istringstream in(line);
    std::string size, type, level, name;
    if (!(in >> size >> type >> level >> name)) continue;
    // Headings and the group R are dropped here, which leaves the 2 x 18 elementary fields.
    if (type != "NUMERIC" || size.find_first_not_of("0123456789") != std::string::npos) continue;
    sizes[name] = std::atoi(size.c_str());
  }
  std::system(("rm -rf " + dir).c_str());
  return sizes;
}

// Builds the same 36 COMP fields under R directly as items, with no COBOL text or parser involved,
// and reads each length back after Calc.
std::map<std::string, int> OurSizes(int mode) {
  DataBuilder b;
  std::vector<DD> items = {Item(1, "R")};
  for (int s = 0; s <= 1; ++s)
    for (int d = 1; d <= 18; ++d)
      items.push_back(Item(5, FieldName(s, d), (s ? "S9(" : "9(") + std::to_string(d) + ")", DU_COMP));
  b.Add(b.WS(), items);
  b.Calc(mode);
  std::map<std::string, int> sizes;
  for (int s = 0; s <= 1; ++s)
    for (int d = 1; d <= 18; ++d) sizes[FieldName(s, d)] = static_cast<int>(b.Len(FieldName(s, d)));
  return sizes;
}

TEST(LayoutCobc, BinarySizesAgreeWithGnuCobol) {
  if (!HaveCobc()) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed";
  // Modes 2 and 3 are both held to 2-4-8: these fields are expected to get the same sizes in
  // either.
  struct Case {
    const char* option;
    int mode;
  } cases[] = {{"1--8", 1}, {"2-4-8", 2}, {"2-4-8", 3}};
  for (const auto& c : cases) {
    std::map<std::string, int> theirs = CobcSizes(c.option);
    ASSERT_EQ(theirs.size(), 36u) << "cobc listing not read for -fbinary-size=" << c.option;
    std::map<std::string, int> ours = OurSizes(c.mode);
    // Looping over cobc's names makes a field absent from ours fail too, since ours[name] then
    // yields 0.
    for (const auto& [name, size] : theirs) EXPECT_EQ(ours[name], size) << name << " -fbinary-size=" << c.option << " mode " << c.mode;
  }
}

}  // namespace

// PrettyPrint of free-format sources, into fixed and free format: directive
// lines ($SET in its spellings, >>SOURCE, $IF branches and the lines a
// skipped branch holds) come back as written. Each print reads back, in its
// own line format, to the same tree, and GnuCOBOL accepts it where its
// dialect allows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "print_support.h"
#include "vog/parser/parser.h"

namespace {

const std::string kData = std::string(ORDOMAT_TEST_DATA) + "/print/";

bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The expected lines, each found after the one before it.
std::string MissingInOrder(const std::string& text, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = Lines(text);
  size_t at = 0;
  for (const std::string& want : expected) {
    while (at < lines.size() && lines[at] != want) ++at;
    if (at == lines.size()) return want;
    ++at;
  }
  return "";
}

// cobc -fsyntax-only on a printed text: its exit code and what it said.
ChildOutput CobcSyntaxCheck(const std::string& text, const std::string& flags) {
  char dir_template[] = "/tmp/print_freeXXXXXX";
  if (mkdtemp(dir_template) == nullptr) return ChildOutput{};
  const std::string dir = dir_template;
  {
    std::ofstream os(dir + "/printed.cbl", std::ios::binary);
    os << text;
  }
  ChildOutput run = RunChild("cd '" + dir + "' && cobc -fsyntax-only " + flags + " printed.cbl");
  std::system(("rm -rf '" + dir + "'").c_str());
  return run;
}

struct Format {
  const char* name;    // the line format printed in and read back in
  std::string indent;  // where a directive line's text begins
  const char* cobc;    // cobc's flags for the print; null: cobc reads no such print
};

const Format kFormats[] = {
    {"fixed", "      ", nullptr},  // cobc refuses "$ SET" in the indicator column
    {"free", "", "-free -std=mf"},
};

TEST(PrintFreeSource, DirectiveLinesPrintAsWritten) {
  const std::string source = print_support::ReadWholeFile(kData + "free_directives.cbl");
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    print_support::RoundTrip rt = print_support::PrintAndReparse(
        source, "-lang=mf -line-format=free", std::string("-gen-line-format=") + f.name,
        std::string("-line-format=") + f.name);
    ASSERT_EQ(rt.parse_rc, VOG_PARSE_OK) << rt.messages;
    EXPECT_EQ(rt.print_rc, 0) << rt.messages;
    EXPECT_EQ(rt.reparse_rc, VOG_PARSE_OK) << rt.printed;
    EXPECT_TRUE(rt.tic_equal) << rt.printed;
    // A line a skipped branch holds or a listing-control word keeps its
    // text too, after the blank of its indicator column; one that begins
    // with a D stays program text, not a debugging line.
    const std::string i = f.indent;
    EXPECT_EQ(MissingInOrder(rt.printed, {i + "$ SET SOURCEFORMAT\"FREE\"",
                                          i + "$SET ANS85",
                                          i + "$set nestcall",
                                          i + " >>SOURCE FORMAT FREE",
                                          i + "$IF NOSUCH DEFINED",
                                          i + " DISPLAY \"SKIPPED FROM COLUMN 1\"",
                                          i + "    DISPLAY \"SKIPPED\" W-LANG",
                                          i + "$ELSE",
                                          i + "$END",
                                          i + " EJECT"}),
              "")
        << rt.printed;
    if (f.cobc != nullptr && HaveCobc()) {
      ChildOutput run = CobcSyntaxCheck(rt.printed, f.cobc);
      EXPECT_EQ(run.exit_code, 0) << run.text << rt.printed;
    }
  }
}

}  // namespace

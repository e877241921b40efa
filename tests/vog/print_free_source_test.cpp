// PrettyPrint of free-format sources, into fixed and free format: directive
// lines ($SET in its spellings, >>SOURCE, $IF branches and the lines a
// skipped branch holds) come back as written, save the format a line names,
// which is the print's, and a comment longer than
// the text area goes on in comment lines of its own, broken between words,
// with no character lost. Each print reads back, in its own line format, to
// the same tree, and GnuCOBOL accepts it where its dialect allows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "print_parsed_fixture.h"
#include "print_support.h"
#include "vog/parser/parser.h"
#include "vog/printer/out_files.h"
#include "vog/printer/print_state.h"
#include "vog/printer/token_check.h"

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

// The characters of every "*>" comment of a text but its blanks, in order.
std::string CommentCharacters(const std::string& text) {
  std::string out;
  for (const std::string& line : Lines(text)) {
    const size_t star = line.find("*>");
    if (star == std::string::npos) continue;
    for (size_t i = star + 2; i < line.size(); ++i)
      if (line[i] != ' ') out += line[i];
  }
  return out;
}

// A TIC text without its comment tokens (kind, length, text, two ranges):
// a comment that goes on in lines of its own reads back as several.
std::string WithoutComments(const std::string& tic) {
  std::string out;
  size_t at = 0;
  for (size_t c; (c = tic.find("-T959,", at)) != std::string::npos;) {
    out += tic.substr(at, c - at);
    size_t colon = tic.find(':', c);
    size_t end = colon + 1 + std::stoul(tic.substr(c + 6, colon - c - 6));
    for (int range = 0; range < 2; ++range) end = tic.find(']', end) + 1;
    at = end;
  }
  return out + tic.substr(at);
}

// cobc -fsyntax-only on a printed text: its exit code and what it said.
ChildOutput CobcSyntaxCheck(const std::string& text, const std::string& flags) {
  const char* tmp = std::getenv("TEST_TMPDIR");
  std::string dir_template = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/print_freeXXXXXX";
  if (mkdtemp(dir_template.data()) == nullptr) return ChildOutput{};
  const std::string dir = dir_template;
  {
    std::ofstream os(dir + "/printed.cbl", std::ios::binary);
    os << text;
  }
  ChildOutput run = RunChild("cd '" + dir + "' && cobc -fsyntax-only " + flags + " printed.cbl");
  std::system(("rm -rf '" + dir + "'").c_str());
  return run;
}

// A free-format source printed in `format` and read back in it.
print_support::RoundTrip PrintFreeSourceIn(const std::string& source, const std::string& format) {
  return print_support::PrintAndReparse(source, "-lang=mf -line-format=free", "-gen-line-format=" + format,
                                        "-line-format=" + format);
}

struct Format {
  const char* name;    // the line format printed in and read back in
  std::string indent;  // where a directive line's text begins
  const char* cobc;    // cobc's flags for the print; null: cobc reads no such print
  const char* named;   // the format's name in a >>SOURCE line
};

const Format kFormats[] = {
    {"fixed", "      ", nullptr, "FIXED"},  // cobc refuses "$ SET" in the indicator column
    {"free", "", "-free -std=mf", "FREE"},
};

TEST(PrintFreeSource, DirectiveLinesPrintAsWritten) {
  const std::string source = print_support::ReadWholeFile(kData + "free_directives.cbl");
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.name);
    print_support::RoundTrip rt = PrintFreeSourceIn(source, f.name);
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
                                          i + " >>SOURCE FORMAT " + f.named,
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

// A line that names the source's format (>>SOURCE, $SET SOURCEFORMAT)
// names the print's, the rest of it as written, at every switch of a source
// that switches formats, with CR LF line ends and a byte-order mark too: a
// compiler reads the print as it is written (the fixed print's continued
// literal is fixed-format text), and a print of the print is the same text.
TEST(PrintFreeSource, FormatLinesNameThePrintsFormat) {
  const std::string literal =
      "\"THIS LITERAL IS LONGER THAN THE TEXT AREA OF A FIXED-FORMAT LINE LEAVES ROOM FOR\"";
  const std::string program = "IDENTIFICATION DIVISION.\nPROGRAM-ID. FREEA.\nPROCEDURE DIVISION.\n    DISPLAY " +
                              literal + "\n    STOP RUN.\n";
  const std::string switching =
      "       >>SOURCE FORMAT FIXED\n"
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. SWITCHES.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  W-A PIC X(4) VALUE \"AB\".\n"
      "       >>SOURCE FREE\n"
      "01 W-B PIC X(80) VALUE " + literal + ".\n"
      "       >>SOURCE FIXED\n"
      "       PROCEDURE DIVISION.\n"
      "           DISPLAY W-A W-B\n"
      "           STOP RUN.\n";
  std::string crlf = "\xEF\xBB\xBF";
  for (char c : switching) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const struct {
    const char* what;
    std::string source;
    std::vector<std::string> fixed, free;  // the lines of each print that name a format
  } cases[] = {
      {">>SOURCE FORMAT IS FREE", "       >>SOURCE FORMAT IS FREE\n" + program,
       {"             >>SOURCE FORMAT IS FIXED"}, {"       >>SOURCE FORMAT IS FREE"}},
      {"$SET in lower case, among other directives", "      $set ans85 sourceformat'free'\n" + program,
       {"      $set ans85 sourceformat'fixed'"}, {"$set ans85 sourceformat'free'"}},
      {"FIXED, FREE and FIXED again", switching,
       {"             >>SOURCE FORMAT FIXED", "             >>SOURCE FIXED", "             >>SOURCE FIXED"},
       {"       >>SOURCE FORMAT FREE", "       >>SOURCE FREE", "       >>SOURCE FREE"}},
      {"CR LF and a byte-order mark", crlf,
       {"             >>SOURCE FORMAT FIXED", "             >>SOURCE FIXED", "             >>SOURCE FIXED"},
       {"       >>SOURCE FORMAT FREE", "       >>SOURCE FREE", "       >>SOURCE FREE"}},
  };
  // The lines that name a format, without a line's carriage return or the
  // mark.
  auto format_lines = [](const std::string& text) {
    std::vector<std::string> out;
    for (std::string line : Lines(text)) {
      if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::string upper = line;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (upper.find("SOURCE") != std::string::npos) out.push_back(line);
    }
    return out;
  };
  for (const auto& c : cases) {
    if (HaveCobc()) {
      EXPECT_EQ(CobcSyntaxCheck(c.source, "").exit_code, 0) << c.what;
    }
    for (const Format& f : kFormats) {
      SCOPED_TRACE(std::string(c.what) + ", printed in " + f.name);
      print_support::RoundTrip rt = PrintFreeSourceIn(c.source, f.name);
      ASSERT_EQ(rt.parse_rc, VOG_PARSE_OK) << rt.messages;
      ASSERT_EQ(rt.print_rc, 0) << rt.messages;
      EXPECT_EQ(rt.reparse_rc, VOG_PARSE_OK) << rt.printed;
      EXPECT_TRUE(rt.tic_equal) << rt.printed;
      EXPECT_EQ(format_lines(rt.printed), std::string(f.name) == "fixed" ? c.fixed : c.free) << rt.printed;
      const std::string format = std::string("-line-format=") + f.name;
      print_support::RoundTrip again = print_support::PrintAndReparse(
          rt.printed, "-lang=mf " + format, std::string("-gen-line-format=") + f.name, format);
      EXPECT_EQ(again.print_rc, 0) << again.messages;
      EXPECT_EQ(again.printed, rt.printed);
      if (HaveCobc()) {
        ChildOutput run = CobcSyntaxCheck(rt.printed, std::string(f.name) == "free" ? "-free" : "");
        EXPECT_EQ(run.exit_code, 0) << run.text << rt.printed;
      }
    }
  }
}

// The check of a print takes a line that names the source's format only
// where it names the print's format in its place, every other word of the
// line as the program wrote it.
class PrintFormatLineCheck : public PrintParsedFixture {};

TEST_F(PrintFormatLineCheck, OnlyThePrintsOwnFormatPasses) {
  Options("-lang=mf -line-format=free");
  ASSERT_EQ(ParseText("       >>SOURCE FORMAT IS FREE\n"
                      "      $SET ANS85 SOURCEFORMAT\"FREE\"\n"
                      "IDENTIFICATION DIVISION.\n"
                      "PROGRAM-ID. CHECKED.\n"
                      "PROCEDURE DIVISION.\n"
                      "    STOP RUN.\n"),
            VOG_PARSE_OK);
  const std::string fixed = Print(0);
  ASSERT_EQ(rc_, 0) << PrintMessages();
  printer_.gen_line_format = VOG_GEN_LF_FREE;
  const std::string free = Print(0);
  ASSERT_EQ(rc_, 0) << PrintMessages();
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
  };
  const struct {
    const char* what;
    std::string print;
    int line_format;
    bool passes;
  } cases[] = {
      {"the fixed print", fixed, VOG_LINE_FORMAT_FIXED, true},
      {"the free print", free, VOG_LINE_FORMAT_FREE, true},
      {"the source's format kept", replaced(fixed, "IS FIXED", "IS FREE"), VOG_LINE_FORMAT_FIXED, false},
      {"another format", replaced(fixed, "IS FIXED", "IS VARIABLE"), VOG_LINE_FORMAT_FIXED, false},
      {"FIXED in a free print", replaced(free, "IS FREE", "IS FIXED"), VOG_LINE_FORMAT_FREE, false},
      {"a word of the line left out", replaced(fixed, "FORMAT IS FIXED", "FORMAT FIXED"), VOG_LINE_FORMAT_FIXED,
       false},
      {"another directive of $SET left out", replaced(fixed, "ANS85 ", ""), VOG_LINE_FORMAT_FIXED, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.print.empty());
    VogPrintFiles files;
    VogTokenList messages;
    const int rc = VogCheckPrintTokens(tree_, VString(), c.print, files, VString(), c.line_format, &messages);
    EXPECT_EQ(rc, c.passes ? 0 : VOG_PRINT_OTHER_WORD) << print_support::MessagesText(messages) << c.print;
  }
}

// A directive line cannot go on in another line: one longer than the fixed
// text area is printed whole and the print says that it passes the margin.
TEST(PrintFreeSource, DirectiveLongerThanTheTextAreaIsPrintedWholeWithAWarning) {
  const std::string directive = "$SET " + std::string(70, 'A');
  const std::string source = directive + "\nIDENTIFICATION DIVISION.\nPROGRAM-ID. LONGDIR.\nPROCEDURE DIVISION.\n    STOP RUN.\n";
  struct Case {
    const char* format;
    std::string line;     // the directive as printed
    bool warned;
  } cases[] = {
      {"fixed", "      " + directive, true},
      {"free", directive, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    print_support::RoundTrip rt = PrintFreeSourceIn(source, c.format);
    ASSERT_EQ(rt.parse_rc, VOG_PARSE_OK) << rt.messages;
    EXPECT_EQ(rt.print_rc, 0) << rt.messages;
    EXPECT_EQ(MissingInOrder(rt.printed, {c.line}), "") << rt.printed;
    EXPECT_EQ(rt.messages.find("Out line 1: a line that is no comment line goes beyond the right margin") !=
                  std::string::npos,
              c.warned)
        << rt.messages;
  }
}

// A free-format entry longer than a fixed line, whose last words are a
// syntax error (KEY after INDEXED BY): each word of the error stands at its
// column where it fits, one that would reach the right margin begins a line
// in area B with the words after it, no blank is padded after a word, and
// the print printed again is the same text, in either format.
TEST(PrintFreeSource, ErrorWordsOfALongEntryPrintTheSameAgain) {
  const std::string source =
      "IDENTIFICATION DIVISION.\n"
      "PROGRAM-ID. FREE3A.\n"
      "DATA DIVISION.\n"
      "WORKING-STORAGE SECTION.\n"
      "01 W-N PIC 9.\n"
      "01 T.\n"
      "  05 T1 OCCURS 1 TO 5 TIMES DEPENDING ON W-N INDEXED BY T-I DESCENDING KEY T-K.\n"
      "    10 T-K PIC X.\n"
      "PROCEDURE DIVISION.\n"
      "    STOP RUN.\n";
  const struct {
    const char* format;
    std::string printed;
  } cases[] = {
      {"fixed",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. FREE3A.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  W-N                            PIC 9.\n"
       "       01  T.\n"
       "           05  T1                        \n"
       "             OCCURS 1 TO 5 TIMES DEPENDING ON W-N INDEXED BY T-I\n"
       "                                                            DESCENDING\n"
       "           KEY T-K.\n"
       "             10  T-K                      PIC X.\n"
       "       PROCEDURE DIVISION.\n"
       "           STOP RUN.\n"},
      {"free",
       " IDENTIFICATION DIVISION.\n"
       " PROGRAM-ID. FREE3A.\n"
       " DATA DIVISION.\n"
       " WORKING-STORAGE SECTION.\n"
       " 01  W-N                                  PIC 9.\n"
       " 01  T.\n"
       "   05  T1                                 OCCURS 1 TO 5 TIMES DEPENDING ON W-N INDEXED BY T-I \n"
       "                                                            DESCENDING KEY T-K.\n"
       "     10  T-K                              PIC X.\n"
       " PROCEDURE DIVISION.\n"
       "   STOP RUN.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const print_support::RoundTrip rt = PrintFreeSourceIn(source, c.format);
    ASSERT_EQ(rt.parse_rc, VOG_PARSE_ERRORS) << rt.messages;
    ASSERT_EQ(rt.print_rc, 0) << rt.messages;
    EXPECT_EQ(rt.printed, c.printed);
    EXPECT_EQ(rt.messages.find("beyond right margin"), std::string::npos) << rt.messages;
    const std::string format = std::string("-line-format=") + c.format;
    const print_support::RoundTrip again = print_support::PrintAndReparse(
        rt.printed, "-lang=mf " + format, std::string("-gen-line-format=") + c.format, format);
    ASSERT_EQ(again.print_rc, 0) << again.messages;
    EXPECT_EQ(again.printed, rt.printed);
  }
}

TEST(PrintFreeSource, LongCommentsGoOnInCommentLinesOfTheirOwn) {
  const std::string source = print_support::ReadWholeFile(kData + "free_long_comments.cbl");
  const std::string words = "word01 word02 word03 word04 word05 word06 word07 word08 word09";
  struct Case {
    const char* format;
    int width;                          // no printed line is longer
    const char* cobc;                   // cobc's flags for the print
    std::vector<std::string> comments;  // the comment lines printed, in order
  } cases[] = {
      {"fixed",
       72,
       "",
       {
           "      *> A free-format comment line that is much longer than the fixed",
           "      *> text area of seventy-two columns, as the header of a program",
           "      *> often is: Intrinsic Functions",
           // The lines a comment goes on in keep the blanks it began with.
           "      *>     Indented: the lines it goes on in keep the blanks its text",
           "      *>     began with, so that it reads on",
           // A word longer than the text area is broken where the area ends.
           "      *>" + std::string(64, '='),
           "      *>" + std::string(26, '='),
           "      *> " + words,
           "      *> word10 word11 word12 word13 word14 word15 word16 word17 word18",
           "      *> word19 word20 word21 word22 word23 word24 word25 word26 word27",
           "      *> word28 word29 word30 word31 word32 word33 word34",
           // An inline comment goes on beside its statement, from area A.
           "       *> an inline comment that is far too long to stay beside its",
           "       *> statement in fixed format",
           "       *> short",
       }},
      {"free",
       219,
       "-free",
       {
           "*>" + std::string(90, '='),
           "*> " + words +
               " word10 word11 word12 word13 word14 word15 word16 word17 word18 word19 word20 word21 word22 word23 "
               "word24 word25 word26 word27 word28 word29 word30 word31",
           "*> word32 word33 word34",
           " *> an inline comment that is far too long to stay beside its statement in fixed format",
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    print_support::RoundTrip rt = PrintFreeSourceIn(source, c.format);
    ASSERT_EQ(rt.parse_rc, VOG_PARSE_OK) << rt.messages;
    EXPECT_EQ(rt.print_rc, 0) << rt.messages;
    EXPECT_EQ(rt.messages, "");
    EXPECT_EQ(rt.reparse_rc, VOG_PARSE_OK) << rt.printed;
    ASSERT_FALSE(rt.tic_after.empty());
    EXPECT_EQ(WithoutComments(rt.tic_after), WithoutComments(rt.tic_before)) << rt.printed;
    EXPECT_EQ(MissingInOrder(rt.printed, c.comments), "") << rt.printed;
    EXPECT_EQ(CommentCharacters(rt.printed), CommentCharacters(source)) << rt.printed;
    for (const std::string& line : Lines(rt.printed)) EXPECT_LE(static_cast<int>(line.size()), c.width) << line;
    if (HaveCobc()) {
      ChildOutput run = CobcSyntaxCheck(rt.printed, c.cobc);
      EXPECT_EQ(run.exit_code, 0) << run.text << rt.printed;
    }
  }
}

}  // namespace

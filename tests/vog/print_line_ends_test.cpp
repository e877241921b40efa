// Source text as files arrive from other systems: CR LF line ends, lines
// that end otherwise, a last line without a line end or with a lone
// carriage return, a UTF-8 byte-order mark. SourcePrint gives each line
// back with the line end its source line had, and the mark; PrettyPrint
// ends its lines as its source's lines end and writes the mark where the
// source had it; a print of a print is the same text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "print_parsed_fixture.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

const std::string kProgram =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. ENDS.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "      * THE RECORD\n"
    "           COPY BOOK.\n"
    "\n"
    "       PROCEDURE DIVISION.\n"
    "       P1.\n"
    "           DISPLAY A\n"
    "           STOP RUN.\n";
const std::string kBook =
    "       01  R.\n"
    "           05  A PIC X(4).\n";

// The text with CR LF line ends.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The text with its line `line` (from 1) ended by `end` instead of a line feed.
std::string EndLine(const std::string& text, int line, const std::string& end) {
  size_t at = 0;
  for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
  size_t nl = text.find('\n', at);
  return text.substr(0, nl) + end + text.substr(nl + 1);
}

class PrintLineEnds : public PrintParsedFixture {
 protected:
  void SetUp() override {
    PrintParsedFixture::SetUp();
    books_ = dir_ + "/books";
    ASSERT_EQ(std::system(("mkdir -p '" + books_ + "'").c_str()), 0);
    Options("-lang=mf -copylib-sfx= -copylib-dir=" + books_);
  }
  void Book(const std::string& text) { std::ofstream(books_ + "/BOOK", std::ios::binary) << text; }
  std::string Written(const std::string& copy_dir) { return ReadWholeFile(dir_ + "/" + copy_dir + "/BOOK"); }

  std::string books_;
};

TEST_F(PrintLineEnds, SourcePrintEndsEachLineAsItsSourceLineEnded) {
  struct Case {
    const char* shows;
    std::string program, book;
  } cases[] = {
      {"CR LF throughout", Crlf(kProgram), Crlf(kBook)},
      {"a CR LF copybook of an LF program", kProgram, Crlf(kBook)},
      {"lines that end otherwise than most",
       EndLine(EndLine(kProgram, 2, "\r\r\n"), 7, "\r\n"), EndLine(Crlf(kBook), 1, "\n")},
      {"a lone carriage return at the end of a file", kProgram.substr(0, kProgram.size() - 1) + "\r",
       kBook.substr(0, kBook.size() - 1) + "\r"},
      {"a lone carriage return after the last line end", kProgram + "\r", Crlf(kBook) + "\r"},
      {"a last line without a line end, and one of blanks", Crlf(kProgram) + "      ",
       Crlf(kBook).substr(0, Crlf(kBook).size() - 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    Book(c.book);
    ASSERT_EQ(ParseText(c.program), VOG_PARSE_OK) << Joined(Messages());
    EXPECT_EQ(Print(1, "copy"), c.program);
    EXPECT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(Written("copy"), c.book);
  }
  // Printed inline, the copybook's lines keep their ends, and the lines
  // that mark where it begins and ends end as the program's lines do.
  Book(Crlf(kBook));
  ASSERT_EQ(ParseText(kProgram), VOG_PARSE_OK) << Joined(Messages());
  const std::string printed = Print(1, "");
  EXPECT_EQ(rc_, 0) << PrintMessages();
  const std::string enter = "      * === Enter copylib " + books_ + "/BOOK ===\n";
  EXPECT_NE(printed.find("      * THE RECORD\n" + enter + Crlf(kBook) + "      * === Exit copylib "), std::string::npos)
      << printed;
}

// PrettyPrint writes every line anew: each file it writes ends its lines as
// its source ends most of them, and begins with the byte-order mark its
// source began with; the text is the one it prints for LF sources without
// the mark.
TEST_F(PrintLineEnds, PrettyPrintWritesFilesAsTheirSourcesAre) {
  Book(kBook);
  ASSERT_EQ(ParseText(kProgram), VOG_PARSE_OK) << Joined(Messages());
  const std::string program = Print(0, "copy");
  ASSERT_EQ(rc_, 0) << PrintMessages();
  const std::string book = Written("copy");
  struct Case {
    const char* shows;
    bool program_crlf, program_bom, book_crlf, book_bom;
  } cases[] = {
      {"CR LF throughout", true, false, true, false},
      {"marks and CR LF line ends", true, true, true, true},
      {"a marked LF program, a CR LF copybook", false, true, true, false},
      {"a CR LF program, a marked LF copybook", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    auto as = [](const std::string& text, bool crlf, bool bom) { return (bom ? kBom : "") + (crlf ? Crlf(text) : text); };
    Book(as(kBook, c.book_crlf, c.book_bom));
    ASSERT_EQ(ParseText(as(kProgram, c.program_crlf, c.program_bom)), VOG_PARSE_OK) << Joined(Messages());
    EXPECT_EQ(Print(0, "copy"), as(program, c.program_crlf, c.program_bom));
    EXPECT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(Written("copy"), as(book, c.book_crlf, c.book_bom));
  }
}

TEST_F(PrintLineEnds, SourcePrintGivesTheByteOrderMarkBack) {
  // Before a comment line, and before a sequence number.
  const std::string program = kBom + Crlf("      * FIRST\n" + kProgram);
  const std::string book = kBom + "000100" + Crlf(kBook).substr(6);
  Book(book);
  ASSERT_EQ(ParseText(program), VOG_PARSE_OK) << Joined(Messages());
  EXPECT_EQ(Print(1, "copy"), program);
  EXPECT_EQ(rc_, 0) << PrintMessages();
  EXPECT_EQ(Written("copy"), book);
}

// A print of a print is the same text: the program and its copybook file,
// also where the program has no IDENTIFICATION DIVISION header and where
// the sources have CR LF line ends and byte-order marks.
TEST_F(PrintLineEnds, PrettyPrintOfAPrintIsTheSameText) {
  const std::string headless = kProgram.substr(kProgram.find('\n') + 1);
  for (const std::string& program : {headless, "      * NO HEADER\n" + headless, kBom + Crlf(headless)}) {
    SCOPED_TRACE(program);
    Book(program[0] == kBom[0] ? kBom + Crlf(kBook) : kBook);
    ASSERT_EQ(ParseText(program), VOG_PARSE_OK) << Joined(Messages());
    const std::string first = Print(0, "printed-books");
    ASSERT_EQ(rc_, 0) << PrintMessages();
    const std::string first_book = Written("printed-books");
    // Neither file begins with an empty line.
    for (const std::string* text : {&first, &first_book}) {
      const std::string body = text->substr(text->compare(0, 3, kBom) == 0 ? 3 : 0);
      EXPECT_TRUE(body.empty() || (body[0] != '\r' && body[0] != '\n')) << *text;
    }
    // Printed again from the printed program and copybook.
    Book(first_book);
    ASSERT_EQ(ParseText(first), VOG_PARSE_OK) << Joined(Messages());
    EXPECT_EQ(Print(0, "printed-books"), first);
    EXPECT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(Written("printed-books"), first_book);
  }
}

}  // namespace

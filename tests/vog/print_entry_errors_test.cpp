// The words of a syntax error inside an entry (a data description, FD,
// SELECT or SPECIAL-NAMES entry, an 88 entry), in a program or a copybook,
// in fixed or free format: PrettyPrint prints them where the program wrote
// them, among the entry's clauses, and a print of such a print, read with
// the printed copybook, is the same text. Where the tree holds the words of
// a syntax error in another order than the clauses around them, the print
// fails and writes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print_parsed_fixture.h"
#include "vog/printer/print_state.h"

namespace {

// Each error word (E-...) stands before a clause of another kind, after the
// last clause or between the name and the first clause; the clauses are
// spelled as PrettyPrint spells them, so that the printed words are the
// words written.
const std::string kProgram =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. ERRENT.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       CONFIGURATION SECTION.\n"
    "       SPECIAL-NAMES.\n"
    "           DECIMAL-POINT IS COMMA E-SPECIAL CURRENCY SIGN IS \"$\"\n"
    "           CLASS DIGIT IS \"0\" THRU \"9\" CLASS LETTER IS \"A\" THRU \"Z\".\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT F ASSIGN TO \"F.DAT\" ORGANIZATION IS SEQUENTIAL\n"
    "               E-SELECT ACCESS MODE IS SEQUENTIAL.\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  F E-FD LABEL RECORD IS STANDARD.\n"
    "       01  R PIC X(8).\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  W.\n"
    "           05  A E-NAME PIC X(4).\n"
    "           05  B E-REDEFINES REDEFINES A PIC X(4).\n"
    "           05  C PIC X(4) E-LAST.\n"
    "           05  D PIC 9(4) E-USAGE COMP VALUE 1.\n"
    "           05  E PIC X(4) E-VALUE\n"
    "               VALUE \"AB\".\n"
    "               88  E-AB E-COND VALUE \"AB\".\n"
    "           05  F1 PIC X(4) E-OCCURS OCCURS 3 TIMES.\n"
    "           05  G PIC S9(4) E-SIGN SIGN IS LEADING SEPARATE CHARACTER.\n"
    "           05  H PIC X(4) E-JUSTIFIED JUSTIFIED RIGHT.\n"
    "           05  I PIC 9(4) E-BLANK BLANK WHEN ZERO.\n"
    "           05  J PIC 9(4) COMP E-SYNC SYNCHRONIZED.\n"
    "           05  K COMP E-PICTURE PIC 9(4) VALUE 1.\n"
    "           COPY ERRBOOK.\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n";
const std::string kBook =
    "       01  SQ.\n"
    "           05  SQLCAID PIC X(8).\n"
    "           05  SQLCABC PIC S9(9) E-BOOK VALUE 136.\n"
    "           05  SQLCODE E-BOOK-NAME PIC S9(9).\n";

// A DB2 application's SQL communication area read in a dialect without
// COMP-5: each COMP-5 is a syntax error.
const std::string kSqlProgram =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. SQLPROG.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "           COPY ERRBOOK.\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n";
const std::string kSqlca =
    "       01  SQLCA.\n"
    "           05  SQLCAID PIC X(8).\n"
    "           05  SQLCABC PIC S9(9) COMP-5 VALUE 136.\n"
    "           05  SQLCODE PIC S9(9) COMP-5.\n";

// The text in free format: each line without its first seven columns.
std::string Free(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) out += (line.size() > 7 ? line.substr(7) : "") + "\n";
  return out;
}

// The words of a program text, comment lines left out: in fixed format
// those of columns 8 to 72.
std::vector<std::string> Words(const std::string& text, bool free_format) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line, word;
  while (std::getline(in, line)) {
    if (!free_format && line.size() > 6 && (line[6] == '*' || line[6] == '/')) continue;
    if (!free_format) line = line.size() > 7 ? line.substr(7, 65) : "";
    std::istringstream words(line);
    while (words >> word) out.push_back(word);
  }
  return out;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += w + " ";
  return out;
}

class PrintEntryErrors : public PrintParsedFixture {
 protected:
  void SetUp() override {
    PrintParsedFixture::SetUp();
    books_ = dir_ + "/books";
    ASSERT_EQ(std::system(("mkdir -p '" + books_ + "'").c_str()), 0);
  }
  void Book(const std::string& text) { std::ofstream(books_ + "/ERRBOOK", std::ios::binary) << text; }
  std::string Written(const std::string& copy_dir) { return ReadWholeFile(dir_ + "/" + copy_dir + "/ERRBOOK"); }

  std::string books_;
};

TEST_F(PrintEntryErrors, ErrorWordsArePrintedAmongTheClausesWhereWritten) {
  struct Case {
    const char* name;
    std::string program, book;
    const char* options;
    int line_format;
  } cases[] = {
      {"fixed", kProgram, kBook, "-lang=ansi85", VOG_GEN_LF_FIXED},
      {"free", Free(kProgram), Free(kBook), "-lang=ansi85 -line-format=free", VOG_GEN_LF_FREE},
      {"COMP-5", kSqlProgram, kSqlca, "-lang=vsii", VOG_GEN_LF_FIXED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool free_format = c.line_format == VOG_GEN_LF_FREE;
    Options(std::string(c.options) + " -copylib-sfx= -copylib-dir=" + books_);
    printer_.gen_line_format = c.line_format;
    Book(c.book);
    ASSERT_EQ(ParseText(c.program), VOG_PARSE_ERRORS);
    const std::string printed = Print(0, "printed");
    ASSERT_EQ(rc_, 0) << PrintMessages();
    const std::string printed_book = Written("printed");
    EXPECT_EQ(Joined(Words(printed, free_format)), Joined(Words(c.program, free_format))) << printed;
    EXPECT_EQ(Joined(Words(printed_book, free_format)), Joined(Words(c.book, free_format))) << printed_book;

    // Printed again from the printed program and copybook.
    Book(printed_book);
    ASSERT_EQ(ParseText(printed), VOG_PARSE_ERRORS);
    EXPECT_EQ(Print(0, "again"), printed);
    EXPECT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(Written("again"), printed_book);
  }
}

// Where no order of an entry's clauses keeps the words of its syntax error
// as written (two errors with a clause between them, whose words the
// entry's one error node holds), or where a CICS command holds an option it
// refused to print after its other options, the print fails and writes
// nothing.
TEST_F(PrintEntryErrors, ErrorWordsThatCannotStandAsWrittenAreRefused) {
  struct Case {
    const char* name;
    std::string entry;      // in working-storage
    std::string statement;  // in the procedure division
    const char* at;         // the word the message names first
  } cases[] = {
      {"entry", "       01  B E-FIRST PIC X(4) E-SECOND SYNCHRONIZED.\n", "", "'PIC' at "},
      {"CICS", "       01  B PIC X(4).\n",
       "           EXEC CICS SEND TEXT FROM(B) E-OPTION LENGTH(4) END-EXEC.\n", "'E-OPTION' at "},
  };
  Options("-lang=vsii");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(ParseText("       IDENTIFICATION DIVISION.\n"
                        "       PROGRAM-ID. REFUSED.\n"
                        "       DATA DIVISION.\n"
                        "       WORKING-STORAGE SECTION.\n" +
                        c.entry + "       PROCEDURE DIVISION.\n" + c.statement + "           STOP RUN.\n"),
              VOG_PARSE_ERRORS);
    const std::string out = dir_ + "/printed.cbl";
    std::remove(out.c_str());
    Print(0);
    EXPECT_EQ(rc_, VOG_PRINT_ORDER) << PrintMessages();
    EXPECT_NE(PrintMessages().find("not in the tree in the order the program wrote them (" + std::string(c.at)),
              std::string::npos)
        << PrintMessages();
    struct stat st;
    EXPECT_NE(stat(out.c_str(), &st), 0);
  }
}

}  // namespace

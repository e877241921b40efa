// PrettyPrint settles: its own text, read back and printed again, comes out
// the same. A clause whose comments come first is printed on a line of its
// own after them; the indentation before the comments must not stay behind
// as a blank line, which the next print would keep and add to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "child_run.h"
#include "print_parsed_fixture.h"
#include "print_support.h"

namespace {

TEST(PrintSettles, OwnTextPrintsTheSame) {
  const char* source =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. SETTLE.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F1\n"
      "           BLOCK CONTAINS 10 RECORDS\n"
      "           LABEL RECORDS ARE STANDARD\n"
      "      *    THE RECORD\n"
      "           DATA RECORD IS R1.\n"
      "       01  R1 PIC X(80).\n"
      "       PROCEDURE DIVISION.\n"
      "           STOP RUN.\n";
  print_support::RoundTrip first = print_support::PrintAndReparse(source);
  ASSERT_EQ(first.print_rc, 0) << first.messages;
  EXPECT_TRUE(first.tic_equal) << first.printed;
  EXPECT_EQ(first.printed.find("\n\n"), std::string::npos) << first.printed;
  print_support::RoundTrip second = print_support::PrintAndReparse(first.printed);
  ASSERT_EQ(second.print_rc, 0) << second.messages;
  EXPECT_EQ(second.printed, first.printed);
}

// Programs of shapes whose print printed again came out otherwise: a
// copybook printed inline whose text begins with its entry's period, a
// header the program left out, an ELSE the parse found no statement in, a
// list whose first element is an error that holds no word, a number that
// ends with its decimal point.
// Each, in fixed and in free format, prints (fixed format: to the text
// expected), its print read back with the printed copybooks prints the same
// text, and cobc, where it takes the program, takes the print.
class PrintSettlesAgain : public PrintParsedFixture {
 protected:
  void SetUp() override {
    PrintParsedFixture::SetUp();
    books_ = dir_ + "/books";
    std::filesystem::create_directories(books_);
  }
  // cobc -fsyntax-only with `flags` on a text, its copybooks in the books
  // folder: its exit code and what it said.
  ChildOutput Cobc(const std::string& text, const std::string& flags) {
    std::ofstream(dir_ + "/cobc.cbl", std::ios::binary) << text;
    return RunChild("cd '" + dir_ + "' && cobc -fsyntax-only " + flags + " -I books cobc.cbl");
  }
  // The copybooks printed into `folder` go over those of the books folder,
  // as a program's printed copybooks are read with its print.
  void TakeBooksFrom(const std::string& folder) {
    if (!std::filesystem::is_directory(folder)) return;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      std::filesystem::copy_file(e.path(), books_ + "/" + e.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing);
  }

  std::string books_;
};

// The text in free format: each line without its first seven columns.
std::string Free(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line)) out += (line.size() > 7 ? line.substr(7) : "") + "\n";
  return out;
}

struct Case {
  const char* name;
  const char* options;  // the parse's
  const char* cobc;     // cobc's flags; null where cobc refuses the program
  int parse_rc;
  std::map<std::string, std::string> books;
  std::string source, printed;  // in fixed format
};

const Case kCases[] = {
    // COPY ... REPLACING: of a copybook that holds an FD's clause, which
    // keeps its COPY statement and is written as its source holds it, and
    // of one whose pseudo-text holds a period, printed inline. The entry's
    // period is the latter copybook's first word.
    {"a copybook that begins with its entry's period",
     "-lang=ansi85",
     "-std=cobol85",
     0,
     {{"FDBOOK", "           DATA RECORD OLD-REC.\n"},
      {"DDBOOK", "           .\n       02 F1 PIC 9(5).\n       02 F2 PIC X(5).\n"}},
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       INPUT-OUTPUT SECTION.\n"
     "       FILE-CONTROL.\n"
     "           SELECT F ASSIGN TO \"F.DAT\".\n"
     "       DATA DIVISION.\n"
     "       FILE SECTION.\n"
     "       FD  F COPY FDBOOK REPLACING OLD-REC BY F-REC.\n"
     "       01  F-REC PIC X(10).\n"
     "       WORKING-STORAGE SECTION.\n"
     "       01  T1 COPY DDBOOK REPLACING ==02 F1 PIC 9(5).==\n"
     "                                 BY ==02 G1 PIC 9(5).==.\n"
     "       PROCEDURE DIVISION.\n"
     "           DISPLAY T1\n"
     "           STOP RUN.\n",
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       INPUT-OUTPUT SECTION.\n"
     "       FILE-CONTROL.\n"
     "           SELECT F\n"
     "             ASSIGN TO \"F.DAT\".\n"
     "       DATA DIVISION.\n"
     "       FILE SECTION.\n"
     "       FD  F\n"
     "           COPY FDBOOK REPLACING OLD-REC BY F-REC.\n"
     "       01  F-REC                          PIC X(10).\n"
     "       WORKING-STORAGE SECTION.\n"
     "       01  T1\n"
     "      * === Enter copylib BOOKS/DDBOOK ===\n"
     "       .\n"
     "           02  G1                         PIC 9(5).\n"
     "           02  F2                         PIC X(5).\n"
     "      * === Exit copylib BOOKS/DDBOOK ===\n"
     "       PROCEDURE DIVISION.\n"
     "           DISPLAY T1\n"
     "           STOP RUN.\n"},
    // Paragraphs and entries without the section headers that hold them.
    {"section headers left out",
     "-lang=mf",
     "-std=mf",
     0,
     {},
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       SOURCE-COMPUTER. X.\n"
     "       FILE-CONTROL.\n"
     "           SELECT F ASSIGN TO \"F.DAT\".\n"
     "       DATA DIVISION.\n"
     "       FD  F.\n"
     "       01  R PIC X(10).\n"
     "       PROCEDURE DIVISION.\n"
     "           STOP RUN.\n",
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       SOURCE-COMPUTER. X.\n"
     "       FILE-CONTROL.\n"
     "           SELECT F\n"
     "             ASSIGN TO \"F.DAT\".\n"
     "       DATA DIVISION.\n"
     "       FD  F.\n"
     "       01  R                              PIC X(10).\n"
     "       PROCEDURE DIVISION.\n"
     "           STOP RUN.\n"},
    // SELECT entries without the FILE-CONTROL header.
    {"paragraph header left out",
     "-lang=mf",
     "-std=mf",
     0,
     {},
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       INPUT-OUTPUT SECTION.\n"
     "           SELECT F ASSIGN TO \"F.DAT\".\n"
     "       DATA DIVISION.\n"
     "       FILE SECTION.\n"
     "       FD  F.\n"
     "       01  R PIC X(10).\n"
     "       PROCEDURE DIVISION.\n"
     "           STOP RUN.\n",
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       INPUT-OUTPUT SECTION.\n"
     "           SELECT F\n"
     "             ASSIGN TO \"F.DAT\".\n"
     "       DATA DIVISION.\n"
     "       FILE SECTION.\n"
     "       FD  F.\n"
     "       01  R                              PIC X(10).\n"
     "       PROCEDURE DIVISION.\n"
     "           STOP RUN.\n"},
    // A syntax error: ELSE with no statement before END-IF.
    {"an ELSE without statements",
     "-lang=ansi85",
     nullptr,
     VOG_PARSE_ERRORS,
     {},
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       DATA DIVISION.\n"
     "       WORKING-STORAGE SECTION.\n"
     "       01  A PIC 9 VALUE 1.\n"
     "       PROCEDURE DIVISION.\n"
     "           IF A = 1\n"
     "               DISPLAY \"ONE\"\n"
     "           ELSE\n"
     "           END-IF\n"
     "           DISPLAY A\n"
     "           STOP RUN.\n",
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       DATA DIVISION.\n"
     "       WORKING-STORAGE SECTION.\n"
     "       01  A                              PIC 9       VALUE 1.\n"
     "       PROCEDURE DIVISION.\n"
     "           IF A = 1\n"
     "             DISPLAY \"ONE\"\n"
     "           ELSE\n"
     "           END-IF\n"
     "           DISPLAY A\n"
     "           STOP RUN.\n"},
    // A syntax error: a word and a period inside an FD entry. The period
    // ends the entry; the words after it go with the error, and the list of
    // the file's records begins with an error that holds no word.
    {"an FD entry whose error holds a period",
     "-lang=ansi85",
     nullptr,
     VOG_PARSE_ERRORS,
     {},
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       INPUT-OUTPUT SECTION.\n"
     "       FILE-CONTROL.\n"
     "           SELECT F ASSIGN TO \"F.DAT\".\n"
     "       DATA DIVISION.\n"
     "       FILE SECTION.\n"
     "       FD  F\n"
     "           BLOCK CONTAINS R-X. 2 RECORDS\n"
     "           DATA RECORD IS R.\n"
     "       01  R PIC X(10).\n"
     "       PROCEDURE DIVISION.\n"
     "           STOP RUN.\n",
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       INPUT-OUTPUT SECTION.\n"
     "       FILE-CONTROL.\n"
     "           SELECT F\n"
     "             ASSIGN TO \"F.DAT\".\n"
     "       DATA DIVISION.\n"
     "       FILE SECTION.\n"
     "       FD  F\n"
     "           BLOCK CONTAINS R-X. 2 RECORDS\n"
     "           DATA RECORD IS R.\n"
     "       01  R                              PIC X(10).\n"
     "       PROCEDURE DIVISION.\n"
     "           STOP RUN.\n"},
    // After DECIMAL-POINT IS COMMA a number that ends with its decimal
    // point keeps it: a blank after it would make it a separator, and the
    // number another. What the program wrote against it stays against it;
    // before a line end a separator comma follows it.
    {"numbers that end with the decimal point",
     "-lang=mf",
     "",
     0,
     {},
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       CONFIGURATION SECTION.\n"
     "       SPECIAL-NAMES.\n"
     "           DECIMAL-POINT IS COMMA.\n"
     "       DATA DIVISION.\n"
     "       WORKING-STORAGE SECTION.\n"
     "       01  X PIC 9(4)V99.\n"
     "       PROCEDURE DIVISION.\n"
     "           COMPUTE X = 3,+ 1\n"
     "           COMPUTE X = X * 3,;\n"
     "           DISPLAY X\n"
     "           STOP RUN.\n",
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       CONFIGURATION SECTION.\n"
     "       SPECIAL-NAMES.\n"
     "           DECIMAL-POINT IS COMMA.\n"
     "       DATA DIVISION.\n"
     "       WORKING-STORAGE SECTION.\n"
     "       01  X                              PIC 9(4)V99.\n"
     "       PROCEDURE DIVISION.\n"
     "           COMPUTE X = 3,+ 1\n"
     "           COMPUTE X = X * 3,,\n"
     "           DISPLAY X\n"
     "           STOP RUN.\n"},
    // A syntax error: the word the parse set aside after such a number.
    {"a word of an error after a number that ends with the decimal point",
     "-lang=mf",
     nullptr,
     VOG_PARSE_ERRORS,
     {},
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       CONFIGURATION SECTION.\n"
     "       SPECIAL-NAMES.\n"
     "           DECIMAL-POINT IS COMMA.\n"
     "       PROCEDURE DIVISION.\n"
     "           DISPLAY 3,+        END-DISPLAY\n"
     "           STOP RUN.\n",
     "       IDENTIFICATION DIVISION.\n"
     "       PROGRAM-ID. AGAIN.\n"
     "       ENVIRONMENT DIVISION.\n"
     "       CONFIGURATION SECTION.\n"
     "       SPECIAL-NAMES.\n"
     "           DECIMAL-POINT IS COMMA.\n"
     "       PROCEDURE DIVISION.\n"
     "           DISPLAY 3,+\n"
     "           END-DISPLAY\n"
     "           STOP RUN.\n"},
};

TEST_F(PrintSettlesAgain, PrintOfThePrintIsTheSameText) {
  // Fixed format first: a print in free format turns the printer's area A
  // and B rules off for good.
  for (const bool free_format : {false, true}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (free_format ? ", free format" : ", fixed format"));
      std::filesystem::remove_all(books_);
      std::filesystem::remove_all(dir_ + "/copy");
      std::filesystem::remove_all(dir_ + "/again");
      std::filesystem::create_directories(books_);
      for (const auto& [name, text] : c.books)
        std::ofstream(books_ + "/" + name, std::ios::binary) << (free_format ? Free(text) : text);
      const std::string source = free_format ? Free(c.source) : c.source;
      const std::string cobc = c.cobc == nullptr ? "" : std::string(c.cobc) + (free_format ? " -free" : "");
      if (c.cobc != nullptr) {
        const ChildOutput taken = Cobc(source, cobc);
        ASSERT_EQ(taken.exit_code, 0) << "cobc refuses the program: " << taken.text;
      }
      Options(std::string(c.options) + " -copylib-sfx= -copylib-dir=" + books_ +
              (free_format ? " -line-format=free" : " -line-format=fixed"));
      printer_.gen_line_format = free_format ? VOG_GEN_LF_FREE : VOG_GEN_LF_FIXED;
      ASSERT_EQ(ParseText(source), c.parse_rc);
      const std::string printed = Print(0, "copy");
      ASSERT_EQ(rc_, 0) << PrintMessages();
      if (!free_format) {
        // The comments around a copybook printed inline name it by its path.
        std::string expected = c.printed;
        for (size_t at = 0; (at = expected.find("BOOKS/", at)) != std::string::npos; at += books_.size())
          expected.replace(at, 5, books_);
        EXPECT_EQ(printed, expected);
      }
      // A free-format print writes its comment lines (those around a
      // copybook printed inline) with '*' in column 1, which cobc does not
      // take in free format.
      const bool star_comments = free_format && (printed[0] == '*' || printed.find("\n*") != std::string::npos);
      if (c.cobc != nullptr && !star_comments) {
        const ChildOutput taken = Cobc(printed, cobc + " -I copy");
        EXPECT_EQ(taken.exit_code, 0) << taken.text;
      }
      TakeBooksFrom(dir_ + "/copy");
      ASSERT_EQ(ParseText(printed), c.parse_rc);
      EXPECT_EQ(Print(0, "again"), printed);
      EXPECT_EQ(rc_, 0) << PrintMessages();
    }
  }
}

// A comment line between a statement's words stays before the words it
// stood before (VARYING, a keyword its phrase's template writes, TIMES, a
// word of the statement's tail, an operand, the name of END PROGRAM), in
// either line format; no blank is left at the end of the line before it,
// and the print printed again is the same text.
TEST_F(PrintSettlesAgain, ACommentLineStaysBeforeTheWordsItStoodBefore) {
  const struct {
    const char* format;
    const char* cobc;
    std::string source, printed;
  } cases[] = {
      {"fixed", "",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. CMT.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  I PIC 99.\n"
       "       PROCEDURE DIVISION.\n"
       "       P0.\n"
       "           PERFORM P1\n"
       "      * the loop runs ten times\n"
       "               VARYING I FROM 1 BY 1 UNTIL I > 10\n"
       "           PERFORM P1 3\n"
       "      * three times more\n"
       "               TIMES\n"
       "           STOP RUN.\n"
       "       P1.\n"
       "           DISPLAY I.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. CMT.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  I                              PIC 99.\n"
       "       PROCEDURE DIVISION.\n"
       "       P0.\n"
       "           PERFORM P1\n"
       "      * the loop runs ten times\n"
       "           VARYING I FROM 1 BY 1 UNTIL I > 10\n"
       "           PERFORM P1 3\n"
       "      * three times more\n"
       "           TIMES\n"
       "           STOP RUN.\n"
       "       P1.\n"
       "           DISPLAY I.\n"},
      // A comment line before the name of END PROGRAM, and before the
      // operand of a statement's phrase.
      {"fixed", "",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. cmtEnd.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  I PIC 99.\n"
       "       77\n"
       "      * the item's name\n"
       "           J PIC 9.\n"
       "       PROCEDURE DIVISION.\n"
       "       P0.\n"
       "           MOVE 1 TO\n"
       "      * the item\n"
       "               I\n"
       "           GOBACK.\n"
       "       END PROGRAM\n"
       "      * the program's name\n"
       "           cmtEnd.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. cmtEnd.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  I                              PIC 99.\n"
       "       77\n"
       "      * the item's name\n"
       "       J                                  PIC 9.\n"
       "       PROCEDURE DIVISION.\n"
       "       P0.\n"
       "           MOVE 1 TO\n"
       "      * the item\n"
       "           I\n"
       "           GOBACK.\n"
       "       END PROGRAM\n"
       "      * the program's name\n"
       "       cmtEnd.\n"},
      {"free", "-free",
       "IDENTIFICATION DIVISION.\n"
       "PROGRAM-ID. CMT.\n"
       "DATA DIVISION.\n"
       "WORKING-STORAGE SECTION.\n"
       "01  I PIC 99.\n"
       "PROCEDURE DIVISION.\n"
       "P0.\n"
       "    PERFORM P1\n"
       "*> the loop runs ten times\n"
       "        VARYING I FROM 1 BY 1 UNTIL I > 10\n"
       "    PERFORM P1 3\n"
       "*> three times more\n"
       "        TIMES\n"
       "    STOP RUN.\n"
       "P1.\n"
       "    DISPLAY I.\n",
       " IDENTIFICATION DIVISION.\n"
       " PROGRAM-ID. CMT.\n"
       " DATA DIVISION.\n"
       " WORKING-STORAGE SECTION.\n"
       " 01  I                                    PIC 99.\n"
       " PROCEDURE DIVISION.\n"
       " P0.\n"
       "   PERFORM P1\n"
       "*> the loop runs ten times\n"
       "   VARYING I FROM 1 BY 1 UNTIL I > 10\n"
       "   PERFORM P1 3\n"
       "*> three times more\n"
       "   TIMES\n"
       "   STOP RUN.\n"
       " P1.\n"
       "   DISPLAY I.\n"},
      {"free", "-free",
       "IDENTIFICATION DIVISION.\n"
       "PROGRAM-ID. cmtEnd.\n"
       "DATA DIVISION.\n"
       "WORKING-STORAGE SECTION.\n"
       "01  I PIC 99.\n"
       "77\n"
       "*> the item's name\n"
       "    J PIC 9.\n"
       "PROCEDURE DIVISION.\n"
       "P0.\n"
       "    MOVE 1 TO\n"
       "*> the item\n"
       "        I\n"
       "    GOBACK.\n"
       "END PROGRAM\n"
       "*> the program's name\n"
       "    cmtEnd.\n",
       " IDENTIFICATION DIVISION.\n"
       " PROGRAM-ID. cmtEnd.\n"
       " DATA DIVISION.\n"
       " WORKING-STORAGE SECTION.\n"
       " 01  I                                    PIC 99.\n"
       " 77\n"
       "*> the item's name\n"
       " J                                        PIC 9.\n"
       " PROCEDURE DIVISION.\n"
       " P0.\n"
       "   MOVE 1 TO\n"
       "*> the item\n"
       "   I\n"
       "   GOBACK.\n"
       " END PROGRAM\n"
       "*> the program's name\n"
       " cmtEnd.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const ChildOutput taken = Cobc(c.source, c.cobc);
    ASSERT_EQ(taken.exit_code, 0) << "cobc refuses the program: " << taken.text;
    Options(std::string("-lang=mf -line-format=") + c.format);
    printer_.gen_line_format = std::string(c.format) == "free" ? VOG_GEN_LF_FREE : VOG_GEN_LF_FIXED;
    ASSERT_EQ(ParseText(c.source), 0);
    const std::string printed = Print(0);
    ASSERT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(printed, c.printed);
    const ChildOutput print_taken = Cobc(printed, c.cobc);
    EXPECT_EQ(print_taken.exit_code, 0) << print_taken.text;
    ASSERT_EQ(ParseText(printed), 0);
    EXPECT_EQ(Print(0), printed);
  }
}

// A copybook printed inline twice, in an IF and its ELSE, whose CICS
// command holds an option the parse refused (WRITE OPERATOR): the refused
// word keeps its column after the command's name, whatever error word was
// printed before it, and the print printed again is the same text.
TEST_F(PrintSettlesAgain, ACopybookPrintedInlineTwicePrintsTheSameAgain) {
  std::ofstream(books_ + "/CABEND", std::ios::binary) <<
      "      * The operator is told, and the task ends.\n"
      "           MOVE 'ABEND' TO ABEND-MSG\n"
      "           EXEC CICS WRITE\n"
      "                     OPERATOR\n"
      "                     TEXT(ABEND-MSG)\n"
      "           END-EXEC\n"
      "           EXEC CICS RETURN\n"
      "           END-EXEC\n";
  const std::string source =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. NESTCPY.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  ABEND-MSG PIC X(40).\n"
      "       01  WS-A PIC 9.\n"
      "       01  WS-B PIC 9.\n"
      "       PROCEDURE DIVISION.\n"
      "           IF WS-A = 1\n"
      "              IF WS-B = 1\n"
      "                 MOVE 2 TO WS-B\n"
      "              END-IF\n"
      "              COPY CABEND.\n"
      "           ELSE\n"
      "              COPY CABEND.\n"
      "           END-IF\n"
      "           GOBACK.\n";
  std::string expected =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. NESTCPY.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01  ABEND-MSG                      PIC X(40).\n"
      "       01  WS-A                           PIC 9.\n"
      "       01  WS-B                           PIC 9.\n"
      "       PROCEDURE DIVISION.\n"
      "           IF WS-A = 1\n"
      "             IF WS-B = 1\n"
      "               MOVE 2 TO WS-B\n"
      "             END-IF\n"
      "      * === Enter copylib BOOKS/CABEND ===\n"
      "      * The operator is told, and the task ends.\n"
      "             MOVE 'ABEND' TO ABEND-MSG\n"
      "             EXEC CICS\n"
      "               WRITE OPERATOR\n"
      "                     TEXT(ABEND-MSG)\n"
      "             END-EXEC\n"
      "             EXEC CICS\n"
      "               RETURN\n"
      "             END-EXEC\n"
      "      * === Exit copylib BOOKS/CABEND ===\n"
      "           ELSE\n"
      "      * === Enter copylib BOOKS/CABEND ===\n"
      "      * The operator is told, and the task ends.\n"
      "             MOVE 'ABEND' TO ABEND-MSG\n"
      "             EXEC CICS\n"
      "               WRITE OPERATOR\n"
      "                     TEXT(ABEND-MSG)\n"
      "             END-EXEC\n"
      "             EXEC CICS\n"
      "               RETURN\n"
      "             END-EXEC\n"
      "      * === Exit copylib BOOKS/CABEND ===\n"
      "           END-IF\n"
      "           GOBACK.\n";
  // The comments around the copybook name it by its path.
  for (size_t at = 0; (at = expected.find("BOOKS/", at)) != std::string::npos; at += books_.size())
    expected.replace(at, 5, books_);
  Options("-lang=mf -copylib-sfx= -copylib-dir=" + books_);
  ASSERT_EQ(ParseText(source), VOG_PARSE_ERRORS);
  const std::string printed = Print(0);
  ASSERT_EQ(rc_, 0) << PrintMessages();
  EXPECT_EQ(printed, expected);
  ASSERT_EQ(ParseText(printed), VOG_PARSE_ERRORS);
  EXPECT_EQ(Print(0), printed);
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

// The text with CR LF line ends.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Blank lines and blanks that a print of the print added or lost: blank
// lines before a statement whose words a comment line stands among (they
// grew at each print), a blank before a phrase that a comment line begins
// (left at the end of the line before it once the comment stood on a line
// of its own), and the blanks of a comment line broken at the margin. Each
// prints to the text expected, that text prints again to itself in its
// own line format, and cobc takes the print.
TEST_F(PrintSettlesAgain, NoBlankIsAddedOrLostByAPrintOfThePrint) {
  const std::string no_advancing_free =
      "IDENTIFICATION DIVISION.\n"
      "PROGRAM-ID. FREE3A.\n"
      "DATA DIVISION.\n"
      "WORKING-STORAGE SECTION.\n"
      "01 X PIC X.\n"
      "PROCEDURE DIVISION.\n"
      "    Display \"INSTRUCTIONS (Y-N) \"    *> comment\n"
      "        with no advancing\n"
      "    end-display.\n"
      "    STOP RUN.\n";
  const std::string no_advancing_printed =
      " IDENTIFICATION DIVISION.\n"
      " PROGRAM-ID. FREE3A.\n"
      " DATA DIVISION.\n"
      " WORKING-STORAGE SECTION.\n"
      " 01  X                                    PIC X.\n"
      " PROCEDURE DIVISION.\n"
      "   DISPLAY \"INSTRUCTIONS (Y-N) \"\n"
      " *> comment\n"
      "   NO ADVANCING\n"
      "   END-DISPLAY.\n"
      "   STOP RUN.\n";
  const struct {
    const char* name;
    const char* format;      // the source's line format
    const char* gen_format;  // the print's
    const char* cobc;        // cobc's flags for the source; the print's are those of its format
    std::string source, printed;
  } cases[] = {
      // Fixed format first: a print in free format turns the printer's area
      // A and B rules off for good.
      {"a blank line before an EXEC CICS that holds a comment line", "fixed", "fixed", nullptr,
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. CICS1.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  WS-TRANID PIC X(4) VALUE 'CR00'.\n"
       "       PROCEDURE DIVISION.\n"
       "       MAIN-PARA.\n"
       "           MOVE 'CR00' TO WS-TRANID.\n"
       "\n"
       "           EXEC CICS RETURN TRANSID (WS-TRANID)\n"
       "      *    back to the menu\n"
       "           END-EXEC.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. CICS1.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  WS-TRANID                      PIC X(4)    VALUE 'CR00'.\n"
       "       PROCEDURE DIVISION.\n"
       "       MAIN-PARA.\n"
       "           MOVE 'CR00' TO WS-TRANID.\n"
       "\n"
       "           EXEC CICS\n"
       "             RETURN\n"
       "             TRANSID   (WS-TRANID)\n"
       "      *    back to the menu\n"
       "           END-EXEC.\n"},
      // The same with a statement whose template writes its keyword before
      // its first slot's child.
      {"a blank line before a MOVE that holds a comment line", "fixed", "fixed", "-std=mf",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MV.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  X PIC 9.\n"
       "       PROCEDURE DIVISION.\n"
       "       P.\n"
       "           DISPLAY 'A'.\n"
       "\n"
       "           MOVE 1\n"
       "      * the first\n"
       "             TO X.\n"
       "           STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. MV.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  X                              PIC 9.\n"
       "       PROCEDURE DIVISION.\n"
       "       P.\n"
       "           DISPLAY 'A'.\n"
       "\n"
       "           MOVE 1\n"
       "      * the first\n"
       "           TO X.\n"
       "           STOP RUN.\n"},
      {"an inline comment before NO ADVANCING, into fixed format", "free", "fixed", "-std=mf -free",
       no_advancing_free,
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. FREE3A.\n"
       "       DATA DIVISION.\n"
       "       WORKING-STORAGE SECTION.\n"
       "       01  X                              PIC X.\n"
       "       PROCEDURE DIVISION.\n"
       "           DISPLAY \"INSTRUCTIONS (Y-N) \"\n"
       "       *> comment\n"
       "           NO ADVANCING\n"
       "           END-DISPLAY.\n"
       "           STOP RUN.\n"},
      // Broken at the margin, the comment's first line holds no blank at
      // its end, which a print of the print would not keep.
      {"a free-format comment longer than a fixed-format line", "free", "fixed", "-std=mf -free",
       "IDENTIFICATION DIVISION.\n"
       "PROGRAM-ID. LONGCMT.\n"
       "PROCEDURE DIVISION.\n"
       "*>" + std::string(69, ' ') + "*\n"
       "    STOP RUN.\n",
       "       IDENTIFICATION DIVISION.\n"
       "       PROGRAM-ID. LONGCMT.\n"
       "       PROCEDURE DIVISION.\n"
       "      *>\n"
       "      *>*\n"
       "           STOP RUN.\n"},
      {"an inline comment before NO ADVANCING, into free format", "free", "free", "-std=mf -free",
       no_advancing_free, no_advancing_printed},
      {"the same with CR LF line ends", "free", "free", "-std=mf -free", Crlf(no_advancing_free),
       Crlf(no_advancing_printed)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string format = c.format, gen_format = c.gen_format;
    if (c.cobc != nullptr) {
      const ChildOutput taken = Cobc(c.source, c.cobc);
      ASSERT_EQ(taken.exit_code, 0) << "cobc refuses the program: " << taken.text;
    }
    Options("-lang=mf -line-format=" + format);
    printer_.gen_line_format = gen_format == "free" ? VOG_GEN_LF_FREE : VOG_GEN_LF_FIXED;
    ASSERT_EQ(ParseText(c.source), 0);
    const std::string printed = Print(0);
    ASSERT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(printed, c.printed);
    if (c.cobc != nullptr) {
      const ChildOutput print_taken = Cobc(printed, gen_format == "free" ? "-std=mf -free" : "-std=mf");
      EXPECT_EQ(print_taken.exit_code, 0) << print_taken.text;
    }
    Options("-lang=mf -line-format=" + gen_format);
    ASSERT_EQ(ParseText(printed), 0);
    EXPECT_EQ(Print(0), printed);
    EXPECT_EQ(rc_, 0) << PrintMessages();
  }
}

}  // namespace

// Clauses that a copybook COPYed into an entry holds (FD F1 COPY FDBOOK.,
// an SD, a SELECT, a data description or condition entry): PrettyPrint
// prints each of them once, after the COPY statement. With copybook output
// the statement stays and the copybook's file holds the clauses, so that the
// print compiles with the original copybooks as with the printed ones, and
// the original program with the printed copybooks; printed inline, the
// clauses stand between the comment lines that name the copybook.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "child_run.h"
#include "print_parsed_fixture.h"
#include "vog/tree/walk.h"

namespace {

// Source text of each copybook, keyed by the file name SetUp writes it under. Each text ends with
// the period that closes the entry it is COPYed into: the period in `FD  F1 COPY FDBOOK.` belongs
// to the COPY statement alone. The wording differs on purpose from what the printer writes, so a
// copybook passed through unchanged would not match kPrintedBooks.
const std::map<std::string, std::string> kBooks = {
    {"FDBOOK", "           LABEL RECORDS ARE STANDARD\n           BLOCK CONTAINS 2 RECORDS.\n"},
    {"SDBOOK", "           DATA RECORD S-REC.\n"},
    {"SELBOOK", "               ASSIGN TO \"F2.DAT\"\n               ORGANIZATION IS SEQUENTIAL.\n"},
    {"DDBOOK", "           PIC X(4) VALUE \"AB\".\n"},
    {"CVALS", "           VALUE \"Y\" \"Z\".\n"},
};

// FDBOOK is COPYed twice, once after a clause of the program's own.
const char kProgram[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. CLAUSES.\n"
    "       ENVIRONMENT DIVISION.\n"
    "       INPUT-OUTPUT SECTION.\n"
    "       FILE-CONTROL.\n"
    "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
    "           SELECT F2 COPY SELBOOK.\n"
    "           SELECT SF ASSIGN TO \"SF.TMP\".\n"
    "       DATA DIVISION.\n"
    "       FILE SECTION.\n"
    "       FD  F1 COPY FDBOOK.\n"
    "       01  R1 PIC X(10).\n"
    "       FD  F2 RECORD CONTAINS 10 CHARACTERS COPY FDBOOK.\n"
    "       01  R2 PIC X(10).\n"
    "       SD  SF COPY SDBOOK.\n"
    "       01  S-REC PIC X(10).\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01  A COPY DDBOOK.\n"
    "       01  C PIC X VALUE \"Z\".\n"
    "           88 C-YZ COPY CVALS.\n"
    "       PROCEDURE DIVISION.\n"
    "           OPEN OUTPUT F1 F2\n"
    "           MOVE A TO R1 R2\n"
    "           WRITE R1\n"
    "           WRITE R2\n"
    "           CLOSE F1 F2\n"
    "           IF C-YZ DISPLAY A.\n"
    "           STOP RUN.\n";

// The print's procedure division, the same in both modes.
const char kProcedure[] =
    "       PROCEDURE DIVISION.\n"
    "           OPEN OUTPUT F1 F2\n"
    "           MOVE A TO R1\n"
    "                     R2\n"
    "           WRITE R1\n"
    "           WRITE R2\n"
    "           CLOSE F1 F2\n"
    "           IF C-YZ\n"
    "             DISPLAY A.\n"
    "           STOP RUN.\n";

// Expected print with copybook output. Clauses of the program's own stay in place, as RECORD
// CONTAINS does before the COPY in FD F2, while those from a copybook are absent here and expected
// in kPrintedBooks. In FD, SD and SELECT entries the COPY takes a line of its own; in data
// description and condition entries it follows the name on the same line.
const std::string kWithCopybooks = std::string(
                                       "       IDENTIFICATION DIVISION.\n"
                                       "       PROGRAM-ID. CLAUSES.\n"
                                       "       ENVIRONMENT DIVISION.\n"
                                       "       INPUT-OUTPUT SECTION.\n"
                                       "       FILE-CONTROL.\n"
                                       "           SELECT F1\n"
                                       "             ASSIGN TO \"F1.DAT\".\n"
                                       "           SELECT F2\n"
                                       "             COPY SELBOOK.\n"
                                       "           SELECT SF\n"
                                       "             ASSIGN TO \"SF.TMP\".\n"
                                       "       DATA DIVISION.\n"
                                       "       FILE SECTION.\n"
                                       "       FD  F1\n"
                                       "           COPY FDBOOK.\n"
                                       "       01  R1                             PIC X(10).\n"
                                       "       FD  F2\n"
                                       "           RECORD CONTAINS 10 CHARACTERS\n"
                                       "           COPY FDBOOK.\n"
                                       "       01  R2                             PIC X(10).\n"
                                       "       SD  SF\n"
                                       "           COPY SDBOOK.\n"
                                       "       01  S-REC                          PIC X(10).\n"
                                       "       WORKING-STORAGE SECTION.\n"
                                       "       01  A COPY DDBOOK.\n"
                                       "       01  C                              PIC X       VALUE \"Z\".\n"
                                       "           88  C-YZ COPY CVALS.\n") +
                                   kProcedure;

// Expected text of the copybooks the print writes, in the printer's own wording and columns: LABEL
// RECORDS ARE becomes LABEL RECORD IS, and the SELBOOK clauses move from 15 blanks of indentation
// to 13. The entry's period has to be in these files, because kWithCopybooks has none besides that
// of the COPY. FDBOOK has a single text here though two FDs copy it, so both uses must agree with
// the one file.
const std::map<std::string, std::string> kPrintedBooks = {
    {"FDBOOK", "           LABEL RECORD IS STANDARD\n           BLOCK CONTAINS 2 RECORDS.\n"},
    {"SDBOOK", "           DATA RECORD IS S-REC.\n"},
    {"SELBOOK", "             ASSIGN TO \"F2.DAT\"\n             ORGANIZATION IS SEQUENTIAL.\n"},
    {"DDBOOK", "                                          PIC X(4)    VALUE \"AB\".\n"},
    {"CVALS", "                                          VALUES \"Y\" \"Z\".\n"},
};

// Expected print without copybook output. No COPY statement is left; the clauses stand between the
// two comment lines, and the entry's period comes before the Exit line. BOOKS stands for the
// copybook folder, whose path is known only at run time; the test puts books_ in its place before
// it compares.
const std::string kInline = std::string(
                                "       IDENTIFICATION DIVISION.\n"
                                "       PROGRAM-ID. CLAUSES.\n"
                                "       ENVIRONMENT DIVISION.\n"
                                "       INPUT-OUTPUT SECTION.\n"
                                "       FILE-CONTROL.\n"
                                "           SELECT F1\n"
                                "             ASSIGN TO \"F1.DAT\".\n"
                                "           SELECT F2\n"
                                "      * === Enter copylib BOOKS/SELBOOK ===\n"
                                "             ASSIGN TO \"F2.DAT\"\n"
                                "             ORGANIZATION IS SEQUENTIAL.\n"
                                "      * === Exit copylib BOOKS/SELBOOK ===\n"
                                "           SELECT SF\n"
                                "             ASSIGN TO \"SF.TMP\".\n"
                                "       DATA DIVISION.\n"
                                "       FILE SECTION.\n"
                                "       FD  F1\n"
                                "      * === Enter copylib BOOKS/FDBOOK ===\n"
                                "           LABEL RECORD IS STANDARD\n"
                                "           BLOCK CONTAINS 2 RECORDS.\n"
                                "      * === Exit copylib BOOKS/FDBOOK ===\n"
                                "       01  R1                             PIC X(10).\n"
                                "       FD  F2\n"
                                "           RECORD CONTAINS 10 CHARACTERS\n"
                                "      * === Enter copylib BOOKS/FDBOOK ===\n"
                                "           LABEL RECORD IS STANDARD\n"
                                "           BLOCK CONTAINS 2 RECORDS.\n"
                                "      * === Exit copylib BOOKS/FDBOOK ===\n"
                                "       01  R2                             PIC X(10).\n"
                                "       SD  SF\n"
                                "      * === Enter copylib BOOKS/SDBOOK ===\n"
                                "           DATA RECORD IS S-REC.\n"
                                "      * === Exit copylib BOOKS/SDBOOK ===\n"
                                "       01  S-REC                          PIC X(10).\n"
                                "       WORKING-STORAGE SECTION.\n"
                                "       01  A\n"
                                "      * === Enter copylib BOOKS/DDBOOK ===\n"
                                "                                          PIC X(4)    VALUE \"AB\".\n"
                                "      * === Exit copylib BOOKS/DDBOOK ===\n"
                                "       01  C                              PIC X       VALUE \"Z\".\n"
                                "           88  C-YZ\n"
                                "      * === Enter copylib BOOKS/CVALS ===\n"
                                "                                          VALUES \"Y\" \"Z\".\n"
                                "      * === Exit copylib BOOKS/CVALS ===\n") +
                            kProcedure;

// Fixture that keeps the original copybooks in a folder of their own below the scratch folder,
// apart from the "copy" folder the prints write to, so that a program can be compiled against
// either set. The tests compare the printed text and also let cobc judge it, so cobc must be
// installed and on the path.
class PrintCopybookClauses : public PrintParsedFixture {
 protected:
  // The base is set up first, as dir_ and the options belong to it. Each stream is a temporary
  // that closes at the end of its statement, so the copybooks are complete on disk before anything
  // is parsed. They are written in binary mode so that line ends stay exactly as given.
  void SetUp() override {
    PrintParsedFixture::SetUp();
    books_ = dir_ + "/books";
    std::filesystem::create_directories(books_);
    for (const auto& [name, text] : kBooks) std::ofstream(books_ + "/" + name, std::ios::binary) << text;
    Options("-lang=ansi85 -copylib-sfx= -copylib-dir=" + books_);
  }
  // cobc compiles `program` of the scratch folder with the copybooks of
  // `books` and runs it: what it displays, or "cobc: " and what cobc said.
  std::string CobcRun(const std::string& program, const std::string& books) {
    // The cd puts the executable `run` into the scratch folder and lets `program` be a name
    // relative to it. A second call overwrites the first executable.
    const ChildOutput compiled = RunChild("cd '" + dir_ + "' && cobc -x -std=cobol85 -I '" + books + "' -o run '" +
                                          program + "'");
    // A failed compilation comes back as text, so the caller's comparison with the expected
    // display fails and shows what cobc said.
    if (compiled.exit_code != 0) return "cobc: " + compiled.text;
    return RunChild("cd '" + dir_ + "' && ./run").text;
  }
  // What cobc says when it checks the syntax of `program` with the
  // copybooks of `books` ("" when it takes it).
  std::string CobcSays(const std::string& program, const std::string& books) {
    // Only the syntax is checked: no executable is built, and a `run` from an earlier CobcRun
    // stays as it was.
    const ChildOutput checked =
        RunChild("cd '" + dir_ + "' && cobc -fsyntax-only -std=cobol85 -I '" + books + "' '" + program + "'");
    // The exit code decides, so text that cobc writes while still accepting the program does not
    // count.
    return checked.exit_code == 0 ? "" : checked.text;
  }
  // Folder of the original copybooks. Its path also appears in the printer's output, in the Enter
  // and Exit lines and in the warning about words printed outside a COPY.
  std::string books_;
};

// Shows first that the original program compiles and runs, then parses it once and prints the same
// tree twice, first with copybook output and then inline. The second print therefore also relies
// on the first one leaving the tree fit to be printed again.
TEST_F(PrintCopybookClauses, TheCopybooksClausesArePrintedOnceAfterItsCopyStatement) {
  std::ofstream(dir_ + "/original.cbl", std::ios::binary) << kProgram;
  // A is PIC X(4) with the value "AB", so it displays as AB and two blanks. C holds "Z", one of
  // the two values CVALS gives C-YZ, so the DISPLAY is reached only if the clauses of both DDBOOK
  // and CVALS took effect.
  ASSERT_EQ(CobcRun("original.cbl", books_), "AB  \n");
  ASSERT_LE(ParseText(kProgram), 1) << print_support::MessagesText(msgs_);

  // Copybook output: the COPY statements stay, and each copybook's file
  // holds its clauses and the entry's period.
  const std::string printed = Print(0, "copy");
  ASSERT_EQ(rc_, 0) << PrintMessages();
  EXPECT_EQ(PrintMessages(), "");
  EXPECT_EQ(printed, kWithCopybooks);
  for (const auto& [name, text] : kPrintedBooks) EXPECT_EQ(ReadWholeFile(dir_ + "/copy/" + name), text) << name;
  std::ofstream(dir_ + "/print.cbl", std::ios::binary) << printed;
  // The printed program with the printed copybooks must behave as the original did, which a
  // comparison of texts alone would not show.
  EXPECT_EQ(CobcRun("print.cbl", dir_ + "/copy"), "AB  \n");
  // No clause twice with the copybooks the program had, none lost from the
  // copybooks the print wrote.
  EXPECT_EQ(CobcSays("print.cbl", books_), "");
  EXPECT_EQ(CobcSays("original.cbl", dir_ + "/copy"), "");

  // Inline: the clauses between the comment lines that name the copybook.
  std::string expected = kInline;
  // The search finds the six characters of "BOOKS/" but five are replaced, so the slash stays.
  // With books_ as /tmp/x/books, "BOOKS/SELBOOK" becomes "/tmp/x/books/SELBOOK" and `at` moves on
  // 12 characters to that slash. Stepping over the inserted path keeps the loop from matching
  // inside it, which would never end if the path itself held "BOOKS/".
  for (size_t at = 0; (at = expected.find("BOOKS/", at)) != std::string::npos; at += books_.size())
    expected.replace(at, 5, books_);
  // Without a folder argument the print is inline.
  const std::string inlined = Print(0);
  ASSERT_EQ(rc_, 0) << PrintMessages();
  EXPECT_EQ(inlined, expected);
  std::ofstream(dir_ + "/inlined.cbl", std::ios::binary) << inlined;
  EXPECT_EQ(CobcSays("inlined.cbl", books_), "");
}

// Where the copybook's words would still be printed before its COPY
// statement (here a tree whose entry does not know where the statement
// stood among its clauses), the copybook is printed inline, with a
// warning: no file is written for it that would lack them.
TEST_F(PrintCopybookClauses, ACopybookWhoseWordsPrintOutsideItsCopyIsPrintedInline) {
  // One COPY only, so the walk below has a single statement to find and the warning can concern
  // only FDBOOK.
  const std::string program =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. OUTSIDE.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F1 ASSIGN TO \"F1.DAT\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F1 COPY FDBOOK.\n"
      "       01  R1 PIC X(10).\n"
      "       PROCEDURE DIVISION.\n"
      "           STOP RUN.\n";
  ASSERT_EQ(ParseText(program), 0) << print_support::MessagesText(msgs_);
  struct Found {
    // Points into the tree, so it is valid only while tree_ is. The slot is kept rather than the
    // node in it, because the position among the clauses, src_order, is stored in the slot.
    VogArgSlot* slot = nullptr;
  } found;
  // The callback captures nothing and hands its result back through ctx. The walk goes on after a
  // match, so with several COPY statements the last one visited would win.
  VogWalkTree(tree_, &found, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
                                for (int i = 0; i < n->ArgNo(); ++i) {
                                  VogArgSlot* s = n->ArgSlots(i);
                                  // Both the slot and its argument may be null, so they are tested
                                  // before Oper() is called.
                                  if (s != nullptr && s->arg != nullptr && s->arg->Oper() == STMT_INLINED_COPY_BEG)
                                    static_cast<Found*>(ctx)->slot = s;
                                }
                                return VOG_WALK_CHILDREN;
                              }});
  // Stops the test here if the tree holds no COPY statement, as the next line writes through the
  // pointer.
  ASSERT_NE(found.slot, nullptr);
  // Has to happen between the parse and the print: the tree is otherwise as parsed, and only the
  // statement's place among the clauses is lost.
  found.slot->src_order = -1;
  const std::string printed = Print(0, "copy");
  // Falling back to inline is a warning, so the print still returns 0.
  ASSERT_EQ(rc_, 0) << PrintMessages();
  EXPECT_NE(PrintMessages().find("PrettyPrint: copybook '" + books_ +
                                 "/FDBOOK' has words printed outside its COPY statement: it is printed inline"),
            std::string::npos)
      << PrintMessages();
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/copy/FDBOOK"));
  // The Enter and Exit lines name the copybook by its path, with a slash before FDBOOK, so they do
  // not match this search; only a COPY statement left in the print would.
  EXPECT_EQ(printed.find("COPY FDBOOK"), std::string::npos) << printed;
  std::ofstream(dir_ + "/print.cbl", std::ios::binary) << printed;
  // A clause printed both outside and inside the inlined copybook would reach cobc twice, so its
  // acceptance complements the text checks above.
  EXPECT_EQ(CobcSays("print.cbl", books_), "");
}

}  // namespace

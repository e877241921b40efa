// SourcePrint gives back the text it read, or fails and says why: the small
// programs of tests/data/print, parsed with their copybooks kept as COPY
// statements and printed in SourcePrint mode, come back byte for byte (and
// so do the copybooks written back); a copybook COPYed with REPLACING keeps
// its COPY statement when copybooks are printed inline; trees whose text
// cannot be given back (syntax errors that took text out of order, a
// copybook whose end was lost, a source with more lines than positions
// number) are refused with a message and a failure code.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "print_parsed_fixture.h"
#include "vog/printer/print_state.h"
#include "vog/printer/src_file.h"

namespace {

const std::string kData = std::string(ORDOMAT_TEST_DATA) + "/print/";

bool HaveCobc() { return std::system("command -v cobc >/dev/null 2>&1") == 0; }

class PrintSrcFaithful : public PrintParsedFixture {
 protected:
  void SetUp() override {
    PrintParsedFixture::SetUp();
    Options("-lang=ansi85 -copylib-sfx= -copylib-dir=" + kData + "copy");
  }
  // Parses a fixture; the parse result.
  int Parse(const std::string& file) { return ParseAt(kData + file); }
  // SourcePrint, copybooks into `copy_dir` ("": inline).
  std::string Print(const std::string& copy_dir) { return PrintParsedFixture::Print(1, copy_dir); }
};

TEST_F(PrintSrcFaithful, ProgramsAndCopybooksComeBackAsRead) {
  struct Case {
    const char* file;
    std::vector<const char*> copybooks;  // written back, each as it was read
    const char* shows;
  } cases[] = {
      {"debugging.cbl", {}, "debugging lines keep their D, also after a comment line"},
      {"replace.cbl", {}, "REPLACE pseudo-text, and text replaced by several words"},
      {"copy_replacing.cbl", {"TOTCPY"}, "COPY REPLACING in both forms; the copybook is its own text"},
      {"separators.cbl", {}, "separator commas and semicolons where the tree keeps none"},
      {"linage.cbl", {}, "the word LINES of LINAGE, which the parser keeps in the clause's tail"},
      {"header_in_copybook.cbl", {"RESTPROG"}, "a copybook whose first line is lost in a syntax error"},
      {"copy_in_line.cbl", {"INNER"}, "a statement after a COPY statement on its line"},
      {"comment_in_continuation.cbl", {}, "comment lines between a literal or a word and its continuation line"},
      {"copy_last_line.cbl", {"LASTPARA"}, "a COPY statement on the last line keeps its identification area"},
      {"exec_other_sql.cbl", {}, "EXEC SQL among the words of another subsystem's EXEC block"},
      {"bom_crlf.cbl", {"BOMBOOK"},
       "as a Windows editor writes them: a byte-order mark, CR LF line ends, a copybook's last line without one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.shows);
    ASSERT_LE(Parse(c.file), VOG_PARSE_ERRORS);
    EXPECT_EQ(Print("copy"), ReadWholeFile(kData + c.file));
    EXPECT_EQ(rc_, 0) << PrintMessages();
    for (const char* name : c.copybooks) {
      EXPECT_EQ(ReadWholeFile(dir_ + "/copy/" + name), ReadWholeFile(kData + "copy/" + name)) << name;
    }
  }
}

// The CICS EIB the parser declares for a program that uses its fields
// stands nowhere in the source: wherever its entries are attached (after a
// LINKAGE SECTION that ends with a COPY statement, in a LINKAGE SECTION the
// parser made, in a contained program), nothing is printed for them.
TEST_F(PrintSrcFaithful, EntriesTheParserDeclaresHaveNoText) {
  Options("-lang=vsii -copylib-sfx= -copylib-dir=" + kData + "copy");
  struct Case {
    const char* file;
    std::vector<const char*> copybooks;
  } cases[] = {
      {"eib_copy.cbl", {"CAREA", "DFHAID"}},
      {"eib_nolink.cbl", {"DFHAID"}},
      {"eib_nested.cbl", {"CAREA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(Parse(c.file), VOG_PARSE_OK) << Joined(Messages());
    ASSERT_NE(VogFindOperInSubtree(tree_, DECL_DD_HIDDEN), nullptr);
    EXPECT_EQ(Print("copy"), ReadWholeFile(kData + c.file));
    EXPECT_EQ(rc_, 0);
    EXPECT_EQ(PrintMessages(), "");
    for (const char* name : c.copybooks) {
      EXPECT_EQ(ReadWholeFile(dir_ + "/copy/" + name), ReadWholeFile(kData + "copy/" + name)) << name;
    }
    // With the copybooks inline too.
    std::string inline_text = Print("");
    EXPECT_EQ(rc_, 0);
    EXPECT_EQ(PrintMessages(), "");
    EXPECT_EQ(inline_text.find("DFHEIBLK"), std::string::npos) << inline_text;
  }
}

// The blanks that end a line come back with it, wherever the line ends: after
// a phrase whose clause goes on in the next line, after a statement, at the
// end of the program and of a copybook, on a last line without a line end
// (which gets none).
TEST_F(PrintSrcFaithful, BlanksThatEndALineComeBackAsRead) {
  const std::string books = dir_ + "/books";
  ASSERT_EQ(std::system(("mkdir -p '" + books + "'").c_str()), 0);
  Options("-lang=ansi85 -copylib-sfx= -copylib-dir=" + books);
  const std::string head =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. BLANKS.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n";
  const std::string entry = "       01  I PIC 9(4).\n";
  const std::string loop =
      "       PROCEDURE DIVISION.\n"
      "       P1.\n"
      "           PERFORM VARYING I FROM 1 BY 1 \n"
      "                   UNTIL I > 3  \n"
      "               DISPLAY I \n"
      "           END-PERFORM.\t\n"
      "           STOP RUN.\n";
  const std::string proc =
      "       PROCEDURE DIVISION.\n"
      "       P1.\n"
      "           DISPLAY I\n"
      "           STOP RUN.";
  struct Case {
    const char* shows;
    std::string program;
    std::string book;  // the copybook BOOK, which the program COPYs
  } cases[] = {
      {"after the last word of a phrase and of a statement", head + entry + loop, ""},
      {"at the program's end", head + entry + proc + "   \n", ""},
      {"a last line of blanks", head + entry + proc + "\n      ", ""},
      {"a last comment line", head + entry + proc + "\n      * END   ", ""},
      {"a copybook's last word and last line", head + "           COPY BOOK.  \n" + proc + "\n",
       "       01  I PIC 9(4).   \n   "},
      {"a copybook's last line", head + "           COPY BOOK.\n" + proc + "\n", "       01  I PIC 9(4). "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shows);
    if (!c.book.empty()) std::ofstream(books + "/BOOK", std::ios::binary) << c.book;
    ASSERT_EQ(ParseText(c.program), VOG_PARSE_OK) << Joined(Messages());
    EXPECT_EQ(Print("copy"), c.program);
    EXPECT_EQ(rc_, 0) << PrintMessages();
    if (!c.book.empty()) EXPECT_EQ(ReadWholeFile(dir_ + "/copy/BOOK"), c.book);
  }
}

// A free-format comment of nothing but "*>", wherever it stands on its line
// and in either printed line format.
TEST_F(PrintSrcFaithful, EmptyFreeFormatCommentsComeBackAsRead) {
  Options("-lang=mf -line-format=free");
  const std::string program =
      "IDENTIFICATION DIVISION.\n"
      "*>\n"
      "PROGRAM-ID. EMPTYC.\n"
      " *>\n"
      "   *>\n"
      "PROCEDURE DIVISION.\n"
      "      *>\n"
      "    DISPLAY \"A\". *>\n"
      "    DISPLAY \"B\".   *> text\n"
      "         *>   \n"
      "    STOP RUN.\n";
  ASSERT_EQ(ParseText(program), VOG_PARSE_OK) << Joined(Messages());
  for (int format : {VOG_GEN_LF_FIXED, VOG_GEN_LF_FREE}) {
    SCOPED_TRACE(format);
    printer_.gen_line_format = format;
    EXPECT_EQ(Print(""), program);
    EXPECT_EQ(rc_, 0) << PrintMessages();
  }
}

TEST_F(PrintSrcFaithful, CopyReplacingKeepsItsCopyStatementWhenCopybooksAreInlined) {
  // The copybook's source text is the text before the replacing: inlined,
  // the program would move SRC-A, not SRC-B.
  ASSERT_EQ(Parse("copy_replacing.cbl"), VOG_PARSE_OK);
  std::string printed = Print("");
  EXPECT_EQ(printed, ReadWholeFile(kData + "copy_replacing.cbl"));
  EXPECT_EQ(rc_, 0) << PrintMessages();
  if (!HaveCobc()) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed: the printed program is not run";
  // The printed program computes what the source does.
  std::string cmd = "cd '" + dir_ + "' && cobc -x -o prog -I '" + kData + "copy' printed.cbl && ./prog";
  ChildOutput run = RunChild(cmd);
  EXPECT_EQ(run.exit_code, 0) << run.text;
  EXPECT_EQ(run.text, "007\n007\n");
}

TEST_F(PrintSrcFaithful, CopybookChangedInsideAKeptCopyStatementIsRefused) {
  ASSERT_EQ(Parse("copy_replacing.cbl"), VOG_PARSE_OK);
  // The first MOVE comes from the copybook; a changed name in it can no
  // longer be what the COPY statement brings in.
  std::vector<VogExpr*> names = All(NAME_USE);
  VogExpr* src = nullptr;
  for (VogExpr* n : names)
    if (src == nullptr && n->Image() != nullptr && n->Image()->Equals("SRC-B")) src = n;
  ASSERT_NE(src, nullptr);
  VString err;
  ASSERT_EQ(src->SetImage(VString("SRC-C"), err), 0) << err;
  src->from_src = 0;  // a changed node is generated
  Print("");
  EXPECT_EQ(rc_, VOG_PRINT_COPY_CLASH);
  EXPECT_NE(PrintMessages().find("is COPYed with REPLACING, and its text in the tree is not the text of its file"),
            std::string::npos)
      << PrintMessages();
}

TEST_F(PrintSrcFaithful, InlinedCopybookGoesOnAfterItsCopyStatement) {
  ASSERT_LE(Parse("copy_in_line.cbl"), VOG_PARSE_WARNINGS);
  // The COPY statement's own text is not printed a second time after the
  // copybook's: the statement after it keeps its column.
  std::string printed = Print("");
  const std::string end = "\n                       DISPLAY \"OUT\".\n           STOP RUN.\n";
  ASSERT_GE(printed.size(), end.size());
  EXPECT_EQ(printed.substr(printed.size() - end.size()), end) << printed;
  EXPECT_EQ(printed.find("COPY INNER"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\n           DISPLAY \"IN\".\n"), std::string::npos) << printed;
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

// A COPY inside an EXEC block of a subsystem other than SQL and CICS is a
// word of that block: both modes print the statement, neither the
// copybook's text (SourcePrint printed it into the program after the
// statement, PrettyPrint a token's debug form), and no copybook is written.
TEST_F(PrintSrcFaithful, CopyInsideAnotherSubsystemsBlockIsItsText) {
  ASSERT_EQ(Parse("exec_other_copy.cbl"), VOG_PARSE_OK);
  EXPECT_EQ(Print("copy"), ReadWholeFile(kData + "exec_other_copy.cbl"));
  EXPECT_EQ(rc_, 0) << PrintMessages();
  const std::string pretty = PrintParsedFixture::Print(0, "copy");
  EXPECT_EQ(rc_, 0) << PrintMessages();
  EXPECT_NE(pretty.find("CAREA."), std::string::npos) << pretty;
  EXPECT_EQ(pretty.find("DFHCOMMAREA"), std::string::npos) << pretty;
  EXPECT_EQ(pretty.find("SEP_"), std::string::npos) << pretty;
  struct stat st;
  EXPECT_NE(stat((dir_ + "/copy/CAREA").c_str(), &st), 0);
}

TEST_F(PrintSrcFaithful, TextThatCannotBeGivenBackIsRefused) {
  struct Case {
    const char* file;
    int source_print;  // the mode: 1 SourcePrint, 0 PrettyPrint
    const char* copy_dir;
    int rc;
    const char* message;
  } cases[] = {
      // The copybook's end is lost in a syntax error: the rest of the
      // program would have gone into the copybook's file. SourcePrint finds
      // first that the error node holding the copybook's last words stands
      // after the copybook's end.
      {"unended.cbl", 1, "copy", VOG_PRINT_TEXT_TWICE, "UNENDED:2:1 would be printed a second time"},
      {"unended.cbl", 0, "copy", VOG_PRINT_COPY_UNENDED, "has no end in the tree"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.source_print ? " SourcePrint" : " PrettyPrint"));
    ASSERT_EQ(Parse(c.file), VOG_PARSE_ERRORS);
    PrintParsedFixture::Print(c.source_print, c.copy_dir);
    EXPECT_EQ(rc_, c.rc);
    EXPECT_NE(PrintMessages().find(c.message), std::string::npos) << PrintMessages();
  }
}

// Each syntax error's node holds the text its own recovery skipped: a
// program with errors in two paragraphs, or programs one after the other
// each with an error, come back as read (the first error's node took the
// text of every later one, which SourcePrint then refused to print a second
// time), and PrettyPrint prints each program's error text inside it (the
// second program's went into the first). A tree that holds text twice is
// refused.
TEST_F(PrintSrcFaithful, EachErrorKeepsItsOwnText) {
  Options("-lang=ansi85 -copylib-sfx= -copylib-dir=" + kData + "copy");
  for (const char* file : {"syntax_error.cbl", "../parse/programs_own_errors.cbl"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(Parse(file), VOG_PARSE_ERRORS);
    EXPECT_EQ(Print(""), ReadWholeFile(kData + file)) << PrintMessages();
    EXPECT_EQ(rc_, 0) << PrintMessages();
  }
  const std::string pretty = PrintParsedFixture::Print(0);
  EXPECT_EQ(rc_, 0) << PrintMessages();
  const char* const own[] = {"MOVE TO B", "MOVE TO C", "MOVE TO D"};
  for (int i = 0; i < 3; ++i) {
    const std::string begin = "PROGRAM-ID. P" + std::to_string(i) + ".";
    const std::string end = "END PROGRAM P" + std::to_string(i) + ".";
    const size_t from = pretty.find(begin), to = pretty.find(end);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to) << pretty;
    const std::string program = pretty.substr(from, to - from);
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(program.find(own[j]) != std::string::npos, i == j) << own[j] << " in P" << i << "\n" << pretty;
  }

  // The first error's node given a copy of a word of the second one.
  ASSERT_EQ(Parse("syntax_error.cbl"), VOG_PARSE_ERRORS);
  std::vector<VogExpr*> errors;
  for (VogExpr* e : All(STMT__SYNTAX_ERROR))
    if (e->Args(0)->ArgNo() > 0) errors.push_back(e);
  ASSERT_EQ(errors.size(), 2u);
  VogExpr* second = errors[1]->Args(0);
  errors[0]->Args(0)->AddArg(second->Args(second->ArgNo() - 1)->Clone());
  Print("");
  EXPECT_EQ(rc_, VOG_PRINT_TEXT_TWICE);
  EXPECT_NE(PrintMessages().find("would be printed a second time"), std::string::npos) << PrintMessages();
}

// The words of a fixed-format program text, one blank after each:
// separator commas and the sequence and identification areas left out.
std::string Words(const std::string& text) {
  std::string out, line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    line = line.size() > 72 ? line.substr(7, 65) : (line.size() > 7 ? line.substr(7) : "");
    for (char c : line) {
      if (c == ',' || c == ' ') {
        if (!out.empty() && out.back() != ' ') out += ' ';
      } else {
        out += c;
      }
    }
    if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// PrettyPrint prints every word of a syntax error once, in the order the
// program wrote it: also the words of a second error where a clause had its
// error already (they went into no node), the options of a CICS command
// refused after an error (printed nowhere), and words recovery handed over
// out of their order.
TEST_F(PrintSrcFaithful, PrettyPrintKeepsEveryWordOfEachSyntaxError) {
  struct Case {
    const char* file;
    std::vector<const char*> words;  // each once in the printed program
  } cases[] = {
      {"error_words_select.cbl",
       {"RECORD KEY IS P-K1 SOURCE IS P-A P-B ALTERNATE RECORD KEY IS P-K2 SOURCE IS P-C P-D WITH DUPLICATES "
        "ALTERNATE RECORD KEY IS P-K3 SOURCE IS P-A P-D WITH DUPLICATES SUPPRESS WHEN ALL \"*\""}},
      {"error_words_cics.cbl", {"MOVE TO TO MSG-TEXT", "OPERATOR TEXT(MSG-TEXT) TEXTLENGTH(MSG-LEN) "}},
      // Recovery hands over words it skipped before words it popped that
      // stand in front of them (GO after TO).
      {"error_words_order.cbl", {"ENTRY FOR GO TO 'STMT01' ", "ENTRY FOR GO TO 'STMT02' "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(Parse(c.file), VOG_PARSE_ERRORS);
    const std::string printed = PrintParsedFixture::Print(0);
    // Or no print at all: where the words come out of their order among
    // the periods around them, the print is a different program.
    if (rc_ == VOG_PRINT_OTHER_WORD && PrintMessages().find("the print would hold") != std::string::npos) continue;
    EXPECT_EQ(rc_, 0) << PrintMessages();
    const std::string words = Words(printed);
    for (const char* w : c.words) EXPECT_EQ(Count(words, w), 1u) << w << "\n" << printed;
  }
  // SourcePrint gives the SELECT entry back as read: each error's text
  // stands in its place.
  ASSERT_EQ(Parse("error_words_select.cbl"), VOG_PARSE_ERRORS);
  EXPECT_EQ(Print(""), ReadWholeFile(kData + "error_words_select.cbl")) << PrintMessages();
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

// A tree whose syntax-error words stand out of order is not printed with
// them in another order: the print fails with a message and writes nothing.
TEST_F(PrintSrcFaithful, PrettyPrintRefusesErrorWordsOutOfOrder) {
  ASSERT_EQ(Parse("syntax_error.cbl"), VOG_PARSE_ERRORS);
  std::vector<VogExpr*> errors;
  for (VogExpr* e : All(STMT__SYNTAX_ERROR))
    if (e->Args(0)->ArgNo() > 1) errors.push_back(e);
  ASSERT_FALSE(errors.empty());
  // The error's last word put first.
  VogExpr* items = errors[0]->Args(0);
  VogExpr* last = items->DelArg(items->ArgNo() - 1, 1, 0);
  items->InsArg(last, 0);
  const std::string out = dir_ + "/printed.cbl";
  std::remove(out.c_str());
  PrintParsedFixture::Print(0);
  EXPECT_EQ(rc_, VOG_PRINT_ORDER);
  EXPECT_NE(PrintMessages().find("not in the tree in the order the program wrote them"), std::string::npos)
      << PrintMessages();
  struct stat st;
  EXPECT_NE(stat(out.c_str(), &st), 0);
}

// The comment lines of a program text (a '*' or '/' in the indicator
// column, or a line of an inline "*>" comment), each with the number of
// times it stands there.
std::map<std::string, int> CommentLines(const std::string& text, bool free_format) {
  std::map<std::string, int> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const size_t star = line.find("*>");
    if (!free_format && line.size() > 6 && (line[6] == '*' || line[6] == '/') && star != 6) {
      ++out[line.substr(6)];
    } else if (star != std::string::npos) {
      ++out[line.substr(star)];
    }
  }
  return out;
}

// PrettyPrint prints each comment once, where it stands: before a period
// on a line of its own (after a statement, after END-IF, in entries and
// headers; the division header's before DECLARATIVES and the comments
// before them), before REPLACE OFF, and an inline comment of nothing but "*>"
// in either line format. The printed text reads back to the same tree.
TEST_F(PrintSrcFaithful, PrettyPrintKeepsEveryCommentOnceWhereItStands) {
  struct Case {
    const char* file;
    const char* parse;
    const char* print;
  } cases[] = {
      {"comments_period_lines.cbl", "-lang=ansi85", ""},
      {"comments_declaratives.cbl", "-lang=ansi85", ""},
      {"comments_replace_off.cbl", "-lang=ansi85", ""},
      {"comments_inline_empty.cbl", "-lang=mf", ""},
      {"comments_inline_empty_free.cbl", "-lang=mf -line-format=free", "-gen-line-format=free"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string source = ReadWholeFile(kData + c.file);
    print_support::RoundTrip rt = print_support::PrintAndReparse(source, c.parse, c.print);
    ASSERT_LE(rt.parse_rc, VOG_PARSE_WARNINGS) << rt.messages;
    EXPECT_EQ(rt.print_rc, 0) << rt.messages;
    EXPECT_TRUE(rt.tic_equal) << rt.printed;
    const bool free_format = std::string(c.print).find("free") != std::string::npos;
    const std::map<std::string, int> read = CommentLines(source, free_format);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(CommentLines(rt.printed, free_format), read) << rt.printed;
  }
}

// Pseudo-text is text, not words to lay out: ":PFX:" is printed as it was
// written, and so is a subscript in it.
TEST_F(PrintSrcFaithful, PrettyPrintPrintsPseudoTextAsWritten) {
  ASSERT_EQ(Parse("pseudo_text.cbl"), VOG_PARSE_OK) << Joined(Messages());
  const std::string printed = PrintParsedFixture::Print(0);
  EXPECT_EQ(rc_, 0) << PrintMessages();
  EXPECT_NE(printed.find("       REPLACE ==:PFX:== BY ==WS==\n               ==X(2)== BY ==X(4)==.\n"),
            std::string::npos)
      << printed;
  print_support::RoundTrip rt = print_support::PrintAndReparse(ReadWholeFile(kData + "pseudo_text.cbl"));
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
}

// The blanks of pseudo-text written on one line are text too: after the
// opening delimiter, between words, before the closing one, and in text
// of blanks only.
TEST_F(PrintSrcFaithful, PrettyPrintKeepsTheBlanksOfPseudoText) {
  const std::string source = ReadWholeFile(kData + "pseudo_text_blanks.cbl");
  ASSERT_EQ(Parse("pseudo_text_blanks.cbl"), VOG_PARSE_OK) << Joined(Messages());
  EXPECT_EQ(PrintParsedFixture::Print(0), source);
  EXPECT_EQ(rc_, 0) << PrintMessages();
  print_support::RoundTrip rt = print_support::PrintAndReparse(source);
  EXPECT_TRUE(rt.tic_equal) << rt.printed;
}

// Words of embedded SQL that a syntax error set aside are printed from their
// tokens where they stood: a word from a later line than the one before it
// begins a line (it was printed against the word before it when its column
// was where that word ended: "ONX.K", "WHEREX.J", "INTO:DATA-01",
// "EXECSQLCONNECT"), and a word the reader combined is printed as written
// ("WITH HOLD", which the print refused, naming the word by its kind).
TEST_F(PrintSrcFaithful, PrettyPrintPrintsSetAsideWordsWhereTheyStood) {
  for (const char* file : {"set_aside_sql_lines.cbl", "set_aside_with_hold.cbl"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(Parse(file), VOG_PARSE_ERRORS);
    EXPECT_EQ(PrintParsedFixture::Print(0), ReadWholeFile(kData + file));
    EXPECT_EQ(rc_, 0) << PrintMessages();
    EXPECT_EQ(PrintMessages(), "");
  }
}

// Set-aside words of a free-format program printed in fixed format: a line
// whose first word stands before area A moves right as a whole, so that no
// word goes into the sequence or indicator area (or away from a word it
// touched), and the printed program reads back with the same error.
TEST_F(PrintSrcFaithful, PrettyPrintKeepsSetAsideWordsOfFreeFormatInTheTextArea) {
  Options("-lang=mf -line-format=free");
  ASSERT_EQ(Parse("set_aside_free_format.cbl"), VOG_PARSE_ERRORS);
  ASSERT_EQ(Joined(Messages()).find("syntax error. at token: keyword JOIN"), 0u) << Joined(Messages());
  const std::string printed = PrintParsedFixture::Print(0);
  EXPECT_EQ(rc_, 0) << PrintMessages();
  const std::string procedure =
      "       PROCEDURE DIVISION.\n"
      "           EXEC SQL SELECT A INTO\n"
      "           :DATA-01 FROM T X JOIN U ON\n"
      "           X.K = U.K END-EXEC\n"
      "           STOP RUN.\n";
  const size_t at = printed.find("       PROCEDURE DIVISION.\n");
  ASSERT_NE(at, std::string::npos) << printed;
  EXPECT_EQ(printed.substr(at), procedure);
  Options("-lang=mf -line-format=fixed");
  ASSERT_EQ(ParseText(printed), VOG_PARSE_ERRORS);
  EXPECT_EQ(Joined(Messages()), "syntax error. at token: keyword JOIN\n");
}

// A clause given twice whose words are keywords and names only: the parse
// ignores the second one, and so the print fails at its first word.
TEST_F(PrintSrcFaithful, PrettyPrintRefusesAClauseOfKeywordsGivenTwice) {
  struct Case {
    const char* keys;   // the line of the SELECT entry's keys
    const char* entry;  // the WORKING-STORAGE entry
    const char* lost;   // the first word lost, and where ('%' the program's path)
  } cases[] = {
      {"               RECORD KEY K RECORD KEY IS K.\n", "       01  W PIC X.\n", "'RECORD' at %:7:29"},
      {"               RECORD KEY K.\n", "       01  A PIC S9 SIGN LEADING SEPARATE SIGN TRAILING.\n",
       "'SIGN' at %:13:43"},
      {"               RECORD KEY K.\n", "       01  B PIC 9 BLANK WHEN ZERO BLANK WHEN ZERO.\n", "'BLANK' at %:13:36"},
      {"               RECORD KEY K.\n", "       01  C PIC X(4) JUSTIFIED RIGHT JUSTIFIED.\n",
       "'JUSTIFIED' at %:13:39"},
  };
  const std::string path = dir_ + "/program.cbl";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lost);
    const std::string program = std::string() +
                                "       IDENTIFICATION DIVISION.\n"
                                "       PROGRAM-ID. TWICE.\n"
                                "       ENVIRONMENT DIVISION.\n"
                                "       INPUT-OUTPUT SECTION.\n"
                                "       FILE-CONTROL.\n"
                                "           SELECT F ASSIGN TO \"F.DAT\" ORGANIZATION INDEXED\n" +
                                c.keys +
                                "       DATA DIVISION.\n"
                                "       FILE SECTION.\n"
                                "       FD  F.\n"
                                "       01  K PIC X(4).\n"
                                "       WORKING-STORAGE SECTION.\n" +
                                c.entry +
                                "       PROCEDURE DIVISION.\n"
                                "           STOP RUN.\n";
    ASSERT_EQ(ParseText(program), VOG_PARSE_ERRORS) << Joined(Messages());
    PrintParsedFixture::Print(0);
    EXPECT_EQ(rc_, VOG_PRINT_TEXT_LOST) << PrintMessages();
    std::string lost = c.lost;
    lost.replace(lost.find('%'), 1, path);
    EXPECT_NE(PrintMessages().find("the word " + lost + " is not printed from the tree"), std::string::npos)
        << PrintMessages();
  }
}

// PrettyPrint prints no word the program did not write, and leaves none out:
// a word of a syntax error is spelled as written (the header after a
// SELECT entry without its period), and where the parse left a word out of
// what is printed (a header after a COPY statement whose copybook is
// missing, a clause given twice), the lexer made a number of a period that
// touches a comment, or the words of an error stand among the words of a
// command that follows them, the print fails with a message and writes
// nothing.
TEST_F(PrintSrcFaithful, PrettyPrintPrintsOnlyTheWordsTheProgramWrote) {
  struct Case {
    const char* file;
    const char* lang;
    int rc;
    const char* said;   // in the message of a refused print, before the file's path
    const char* where;  // after it
  } cases[] = {
      {"words_select_no_period.cbl", "-lang=ansi85", 0, nullptr, nullptr},
      {"words_copy_missing.cbl", "-lang=ansi85", VOG_PRINT_TEXT_LOST, "the word 'ENVIRONMENT' at ",
       "words_copy_missing.cbl:4:8 is not printed from the tree"},
      // The second clause's keyword is its first word lost.
      {"words_clause_twice.cbl", "-lang=ansi85", VOG_PRINT_TEXT_LOST, "the word 'VALUE' at ",
       "words_clause_twice.cbl:5:30 is not printed from the tree"},
      // CURRENCY SIGN given three times: the second and third are clauses
      // given twice, of which only their errors' words stay.
      {"error_words_currency.cbl", "-lang=ansi85", VOG_PRINT_TEXT_LOST, "the word 'CURRENCY' at ",
       "error_words_currency.cbl:7:12 is not printed from the tree"},
      {"words_touching_period.cbl", "-lang=mf", VOG_PRINT_OTHER_WORD, "'0' would be printed for '.' at ",
       "words_touching_period.cbl:8:26, which the program wrote"},
      {"words_command_out_of_place.cbl", "-lang=ansi85", VOG_PRINT_ORDER, "'ACCEPT' at ",
       "words_command_out_of_place.cbl:9:12 would be printed after 'END-EXEC'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Options(std::string(c.lang) + " -copylib-sfx= -copylib-dir=" + kData + "copy");
    ASSERT_EQ(Parse(c.file), VOG_PARSE_ERRORS);
    const std::string out = dir_ + "/printed.cbl";
    std::remove(out.c_str());
    const std::string printed = PrintParsedFixture::Print(0);
    EXPECT_EQ(rc_, c.rc) << PrintMessages();
    if (c.rc == 0) {
      EXPECT_EQ(printed.find("DATA_DIVISION"), std::string::npos) << printed;
      EXPECT_EQ(Count(Words(printed), "\"f.dat\" DATA DIVISION. FILE SECTION. "), 1u) << printed;
      continue;
    }
    EXPECT_NE(PrintMessages().find(c.said), std::string::npos) << PrintMessages();
    EXPECT_NE(PrintMessages().find(c.where), std::string::npos) << PrintMessages();
    struct stat st;
    EXPECT_NE(stat(out.c_str(), &st), 0) << printed;
  }
}

// printcheck on a source whose error node a CICS command's options held:
// no internal check reaches the user, and the print that cannot keep the
// words in order says that nothing was printed.
TEST_F(PrintSrcFaithful, PrintcheckTellsWhenNothingWasPrinted) {
  const std::string out = dir_ + "/out.cbl";
  ChildOutput run = RunChild("'" + std::string(ORDOMAT_BINARY_DIR) + "/tests/tools/printcheck' -lang=ansi85 " +
                             "-no-gen-src '" + kData + "../parse/recovery_error_node_placed.cbl' '" + out + "'");
  EXPECT_EQ(run.exit_code, 1) << run.text;
  EXPECT_EQ(run.text.find("deleting node"), std::string::npos) << run.text;
  EXPECT_NE(run.text.find("nothing printed to " + out + " rc=51: it keeps what it held"), std::string::npos)
      << run.text;
  struct stat st;
  EXPECT_NE(stat(out.c_str(), &st), 0);
}

TEST_F(PrintSrcFaithful, TextASyntaxErrorDroppedIsNeverPrintedAsBlanks) {
  // A print that succeeds gives the text back; where the error recovery
  // left words out of the tree, the print is refused.
  struct Case {
    const char* file;
    const char* lang;
    int rc;
    const char* lost_at;
  } cases[] = {
      // The data entry's recovery leaves "X-CARD UNDEFINED ****" out in
      // one dialect and keeps it in the other.
      {"dropped_words.cbl", "-lang=ansi85", VOG_PRINT_TEXT_LOST, "dropped_words.cbl:6:17"},
      {"dropped_words.cbl", "-lang=mf", 0, nullptr},
      // The text after the last token of the tree.
      {"../parse/wrongend.cbl", "-lang=ansi85", VOG_PRINT_TEXT_LOST, "wrongend.cbl:6:8"},
      // A COPY inside a data entry: the copybook's first words go into the
      // entry's error, the copybook's file would come back without them.
      {"../parse/copyafter.cbl", "-lang=ansi85", VOG_PRINT_TEXT_LOST, "cpya.cpy:1:8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.lang);
    Options(std::string(c.lang) + " -copylib-sfx=,.cpy -copylib-dir=" + kData + "../parse");
    ASSERT_EQ(Parse(c.file), VOG_PARSE_ERRORS);
    std::string printed = Print("");
    EXPECT_EQ(rc_, c.rc) << PrintMessages();
    if (rc_ == 0) {
      EXPECT_EQ(printed, ReadWholeFile(kData + c.file));
    }
    if (c.lost_at != nullptr) {
      EXPECT_NE(PrintMessages().find(std::string(c.lost_at) + " is not in the tree"), std::string::npos)
          << PrintMessages();
    }
  }
}

TEST_F(PrintSrcFaithful, TextATransformationTookAwayIsNoLoss) {
  // A clause deleted after the parse leaves its place blank: the tree was
  // changed, and its text is gone on purpose.
  const std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. LABELS.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT F ASSIGN TO \"F.DAT\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  F\n"
      "           LABEL RECORDS STANDARD.\n"
      "       01  R PIC X(4).\n"
      "       PROCEDURE DIVISION.\n"
      "       P1.\n"
      "           STOP RUN.\n";
  ASSERT_LE(ParseText(text), VOG_PARSE_WARNINGS);
  std::vector<VogExpr*> labels = All(FDX_LABEL_RECORDS);
  ASSERT_EQ(labels.size(), 1u);
  delete labels[0]->DelThis();
  std::string printed = Print("");
  EXPECT_EQ(rc_, 0) << PrintMessages();
  EXPECT_EQ(printed.find("LABEL RECORDS"), std::string::npos) << printed;
  EXPECT_NE(printed.find("       FD  F\n"), std::string::npos) << printed;
}

TEST_F(PrintSrcFaithful, CarriageReturnInsideALineIsACharacterOfIt) {
  // The lexer counts it as a column: so does the copying, else every column
  // of that line is one off.
  const std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "\r      PROGRAM-ID. CR.\n"
      "       PROCEDURE DIVISION.\n"
      "       P1.\n"
      "           STOP RUN.\n";
  ASSERT_LE(ParseText(text), VOG_PARSE_WARNINGS);
  EXPECT_EQ(Print(""), text);
  EXPECT_EQ(rc_, 0) << PrintMessages();
}

// A program of `lines` lines: comment lines between the division headers.
std::string ProgramOfLines(int lines) {
  std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. LONG.\n";
  const std::string tail =
      "       PROCEDURE DIVISION.\n"
      "       P1.\n"
      "           STOP RUN.\n";
  for (int n = 2 + 3; n < lines; ++n) text += "      * filler\n";
  return text + tail;
}

TEST_F(PrintSrcFaithful, SourcesBeyondTheLastLineNumberAreRefused) {
  // Positions number 65,535 lines; past them, line numbers start again at 1
  // and would copy the text of the program's first lines.
  for (int lines : {65535, 65540}) {
    SCOPED_TRACE(lines);
    ASSERT_LE(ParseText(ProgramOfLines(lines)), VOG_PARSE_WARNINGS);
    std::string printed = Print("");
    if (lines == 65535) {
      EXPECT_EQ(rc_, 0) << PrintMessages();
      EXPECT_TRUE(printed == ProgramOfLines(lines));
    } else {
      EXPECT_EQ(rc_, VOG_SRC_FILE_FAILED);
      EXPECT_NE(PrintMessages().find("has more than 65535 lines: its source positions are ambiguous"),
                std::string::npos)
          << PrintMessages();
    }
  }
}

}  // namespace

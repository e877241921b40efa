// File, record and data-item descriptors written from parsed programs: the
// exact text of the files, their names, and what happens when a file cannot
// be described or written.
#include <gtest/gtest.h>

#include "generator/rdd_writer.h"
#include "tests/generator/gen_support.h"

using namespace gentest;

namespace {

std::string CustProgram(const std::string& select_tail = "               ORGANIZATION IS INDEXED\n"
                                                         "               ACCESS MODE IS DYNAMIC\n"
                                                         "               RECORD KEY IS CUST-ID.\n",
                        const std::string& assign = "\"cust.dat\"", const std::string& records = "") {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. CUSTPRG.\n"
         "       ENVIRONMENT DIVISION.\n"
         "       INPUT-OUTPUT SECTION.\n"
         "       FILE-CONTROL.\n"
         "           SELECT CUST-FILE ASSIGN TO " +
         assign + "\n" + select_tail +
         "       DATA DIVISION.\n"
         "       FILE SECTION.\n"
         "       FD  CUST-FILE.\n"
         "       01  CUST-REC.\n"
         "           05 CUST-ID       PIC X(10).\n"
         "           05 CUST-AMT      PIC S9(5)V99 PACKED-DECIMAL.\n" +
         records +
         "       PROCEDURE DIVISION.\n"
         "           STOP RUN.\n";
}

const char kCustRdd[] =
    ".FDDcomment\n"
    "//\n"
    "// Record descriptor written by Layscan (Veltrane Systems)\n"
    "// You may remove unwanted DATA entries. Do not remove RECORDLENGTH and MAXRECORDLENGTH lines.\n"
    "//\n"
    "DECIMALPOINT PERIOD\n"
    "CURRENCYCHAR \"$\"\n"
    "\n"
    "\n"
    "//    PL LL Name                                Cat Usage Sign Occurs  Offs BitOfs Leng Pic\n"
    "// ----------------------------------------------------------------------------------------\n"
    "RECORD CUST-REC\n"
    "*DATA  0 01 CUST-REC                            G    DM  @     @    @     0     0    14 @\n"
    " DATA  1 05 CUST-ID                             AN   DM  @     @    @     0     0    10 X(10)\n"
    " DATA  1 05 CUST-AMT                            N    PD  T     @    @    10     0     4 S9(5)V99\n"
    "//\n"
    "RECORDLENGTH    14\n"
    "MAXRECORDLENGTH 14\n"
    ".ENDcomment\n";

std::string Fdd(const std::string& rddfiles, const std::string& datafile, const std::string& format,
                const std::string& org, const std::string& access) {
  return ".RDDcomment\n//\n// File descriptor written by Layscan (Veltrane Systems)\n//\n"
         "FILE         CUST-FILE\n" +
         rddfiles + "DATAFILE     " + datafile + "\nFILEFORMAT   " + format + "\nORGANIZATION " + org +
         "\nACCESSMODE   " + access + "\n.ENDcomment\n";
}

const std::string kRddLine = "RDDFILE      \"cust-file_cust-rec.rdd\"\n";

}  // namespace

TEST(FileDescriptors, IndexedFileInSeparateMode) {
  std::string dir = ScratchDir("fdd_cust");
  auto p = ParseText(dir, CustProgram(), {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  InDir in(dir);
  WriteResult r = RunWriters(*p, DescrOptions());
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.deferred, 0);
  EXPECT_EQ(r.messages, "");
  EXPECT_EQ(r.progress, "*Writing* cust-file_cust-rec.rdd\n*Writing* cust-file.fdd\n");
  EXPECT_EQ(ReadText("cust-file.fdd"), Fdd(kRddLine, "\"cust.dat\"", "AUTO", "INDEXED", "DYNAMIC"));
  EXPECT_EQ(ReadText("cust-file_cust-rec.rdd"), kCustRdd);
}

// FILEFORMAT, ORGANIZATION, ACCESSMODE and DATAFILE by dialect and clauses.
TEST(FileDescriptors, FormatOrganizationAndDataFile) {
  struct Case {
    const char* lang;
    std::string select_tail;
    std::string assign;
    std::string format, org, access, datafile;
  } cases[] = {
      {"rm85", "               ORGANIZATION INDEXED RECORD KEY CUST-ID.\n", "\"cust.dat\"", "RM", "INDEXED",
       "SEQUENTIAL", "\"cust.dat\""},
      {"mf", "               ORGANIZATION SEQUENTIAL ACCESS RANDOM.\n", "\"cust.dat\"", "MF", "SEQUENTIAL", "RANDOM",
       "\"cust.dat\""},
      {"mf", "               ORGANIZATION LINE SEQUENTIAL.\n", "'cust.txt'", "MF", "LINESEQUENTIAL", "SEQUENTIAL",
       "'cust.txt'"},
      {"ansi85", "               ORGANIZATION RELATIVE ACCESS DYNAMIC.\n", "DISK", "DEFAULTFILEFORMAT", "RELATIVE",
       "DYNAMIC", "\"datafile.dat\""},
      {"ansi85", "               ORGANIZATION INDEXED RECORD KEY CUST-ID.\n", "\"c\"", "AUTO", "INDEXED",
       "SEQUENTIAL", "\"c\""},
      {"xopen", "               .\n", "CUSTDD", "DEFAULTFILEFORMAT", "SEQUENTIAL", "SEQUENTIAL", "\"datafile.dat\""},
      {"rm85", "               .\n", "\"cust.dat\"", "RM", "LINESEQUENTIAL", "SEQUENTIAL", "\"cust.dat\""},
      {"acu", "               ORGANIZATION INDEXED RECORD KEY CUST-ID.\n", "\"cust.dat\"", "AUTO", "INDEXED",
       "SEQUENTIAL", "\"cust.dat\""},
      // A quote in the literal: the descriptor quotes the name with the other.
      {"mf", "               .\n", "\"a\"\"b.dat\"", "MF", "SEQUENTIAL", "SEQUENTIAL", "'a\"b.dat'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + c.select_tail);
    std::string dir = ScratchDir("fdd_formats");
    auto p = ParseText(dir, CustProgram(c.select_tail, c.assign), {std::string("-lang=") + c.lang});
    ASSERT_LE(p->rc, 1);
    InDir in(dir);
    WriteResult r = RunWriters(*p, DescrOptions());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(ReadText("cust-file.fdd"), Fdd(kRddLine, c.datafile, c.format, c.org, c.access));
  }
}

TEST(FileDescriptors, TwoRecordsSeparateAndCombined) {
  std::string records = "       01  A-REC.\n           05 A-ID PIC X(14).\n";
  std::string dir = ScratchDir("fdd_two");
  // The first record is named after the file's records in FD order; the
  // RDDFILE lines come in ascending order of the names.
  auto p = ParseText(dir, CustProgram("               ORGANIZATION SEQUENTIAL.\n", "\"cust.dat\"", records),
                     {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  {
    InDir in(dir);
    WriteResult r = RunWriters(*p, DescrOptions());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(ReadText("cust-file.fdd"),
              Fdd("RDDFILE      \"cust-file_a-rec.rdd\"\n" + kRddLine, "\"cust.dat\"", "MF", "SEQUENTIAL",
                  "SEQUENTIAL"));
    EXPECT_EQ(ReadText("cust-file_cust-rec.rdd"), kCustRdd);
    EXPECT_NE(ReadText("cust-file_a-rec.rdd").find("RECORD A-REC\n"), std::string::npos);
  }
  {
    // One out-file: both records in one RDD, each followed by an empty line.
    std::string d2 = ScratchDir("fdd_two_out");
    auto q = ParseText(d2, CustProgram("               ORGANIZATION SEQUENTIAL.\n", "\"cust.dat\"", records),
                       {"-lang=mf"});
    InDir in(d2);
    DescrOptions o;
    o.out_file = "all";
    WriteResult r = RunWriters(*q, o);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(ReadText("all.fdd"),
              Fdd("RDDFILE      \"all.rdd\"\n", "\"cust.dat\"", "MF", "SEQUENTIAL", "SEQUENTIAL") + "\n");
    std::string rdd = ReadText("all.rdd");
    EXPECT_EQ(rdd.find(std::string(kCustRdd) + "\n.FDDcomment\n"), 0u) << rdd;
    EXPECT_EQ(rdd.size() - rdd.rfind(".ENDcomment\n\n"), 13u);
  }
}

TEST(FileDescriptors, InlineMode) {
  std::string records = "       01  A-REC.\n           05 A-ID PIC X(14).\n";
  std::string dir = ScratchDir("fdd_inline");
  auto p = ParseText(dir, CustProgram("               ORGANIZATION SEQUENTIAL.\n", "\"cust.dat\"", records),
                     {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  InDir in(dir);
  WriteText("cust-file.fdd", "an older descriptor\n");
  DescrOptions o;
  o.inline_rdd = 1;
  WriteResult r = RunWriters(*p, o);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.progress, "*Writing* cust-file.fdd\n");
  std::string text = ReadText("cust-file.fdd");
  std::string head = "\n\n" + Fdd("RDDFILE      \"<INCLUDE>\"\n", "\"cust.dat\"", "MF", "SEQUENTIAL", "SEQUENTIAL");
  ASSERT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(head.size(), sizeof kCustRdd - 1), kCustRdd);
  EXPECT_NE(text.find("RECORD A-REC\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 13), ".ENDcomment\n\n");
  EXPECT_FALSE(Exists("cust-file_cust-rec.rdd"));
}

// An FD without records is reported and has no FDD, but the files after it
// are still described; letter case of "for-files" does not matter.
TEST(FileDescriptors, FileWithoutRecordsAndFileSelection) {
  std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. TWOFILES.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT EMPTY-FILE ASSIGN TO \"e.dat\".\n"
      "           SELECT GOOD-FILE ASSIGN TO \"g.dat\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  EMPTY-FILE.\n"
      "       FD  GOOD-FILE.\n"
      "       01  GOOD-REC PIC X(4).\n"
      "       PROCEDURE DIVISION.\n"
      "           STOP RUN.\n";
  std::string dir = ScratchDir("fdd_empty");
  auto p = ParseText(dir, text, {"-lang=mf"});
  ASSERT_LE(p->rc, 1);
  {
    InDir in(dir);
    WriteResult r = RunWriters(*p, DescrOptions());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.deferred, DESCR_NO_LAYOUT);
    EXPECT_NE(r.messages.find("0:0 970 No layout data could be extracted.\n"), std::string::npos) << r.messages;
    EXPECT_FALSE(Exists("empty-file.fdd"));
    EXPECT_TRUE(Exists("good-file.fdd"));
    EXPECT_TRUE(Exists("good-file_good-rec.rdd"));
  }
  std::string d2 = ScratchDir("fdd_for_files");
  auto q = ParseText(d2, text, {"-lang=mf"});
  InDir in(d2);
  DescrOptions o;
  o.names = {VString("good-file")};
  WriteResult r = RunWriters(*q, o);
  EXPECT_EQ(r.deferred, 0);
  EXPECT_TRUE(Exists("good-file.fdd"));
  EXPECT_FALSE(Exists("empty-file.fdd"));
}

// With "out-file", a second file would replace the first one's FDD and
// spoil its RDD: it is refused by name.
TEST(FileDescriptors, OutFileWithSeveralFiles) {
  std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. TWOFILES.\n"
      "       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n"
      "       FILE-CONTROL.\n"
      "           SELECT ONE-FILE ASSIGN TO \"1.dat\".\n"
      "           SELECT TWO-FILE ASSIGN TO \"2.dat\".\n"
      "       DATA DIVISION.\n"
      "       FILE SECTION.\n"
      "       FD  ONE-FILE.\n"
      "       01  ONE-REC PIC X(4).\n"
      "       FD  TWO-FILE.\n"
      "       01  TWO-REC PIC X(8).\n"
      "       PROCEDURE DIVISION.\n"
      "           STOP RUN.\n";
  for (int inline_rdd : {0, 1}) {
    SCOPED_TRACE(inline_rdd);
    std::string dir = ScratchDir("fdd_out_two");
    auto p = ParseText(dir, text, {"-lang=mf"});
    ASSERT_EQ(p->rc, 0);
    InDir in(dir);
    DescrOptions o;
    o.out_file = "out";
    o.inline_rdd = inline_rdd;
    WriteResult r = RunWriters(*p, o);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.deferred, DESCR_NO_LAYOUT);
    EXPECT_NE(r.messages.find("970 No descriptor is written for file TWO-FILE of program TWOFILES: 'out.fdd' already "
                              "holds a different descriptor, of file ONE-FILE of program TWOFILES. -out-file writes the "
                              "descriptor of one file: to describe this one too, run again with -for-files=TWO-FILE "
                              "and another -out-file.\n"),
              std::string::npos)
        << r.messages;
    std::string fdd = ReadText("out.fdd");
    EXPECT_NE(fdd.find("FILE         ONE-FILE\n"), std::string::npos);
    EXPECT_EQ(fdd.find("TWO"), std::string::npos);
    EXPECT_EQ(ReadText(inline_rdd ? "out.fdd" : "out.rdd").find("TWO-REC"), std::string::npos);
  }
  // The same run goes on with other inputs: the first file keeps the
  // combined files; another file is refused, naming both; the same file
  // again is there already and is not written twice.
  std::string dir = ScratchDir("fdd_out_next");
  auto p = ParseText(dir, text, {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  InDir in(dir);
  DescrOptions o;
  o.out_file = "out";
  o.names = {VString("ONE-FILE")};
  FddWrittenMap written;
  EXPECT_EQ(RunWriters(*p, o, {}, &written).deferred, 0);
  const std::string fdd = ReadText("out.fdd"), rdd = ReadText("out.rdd");
  EXPECT_NE(rdd.find("RECORD ONE-REC\n"), std::string::npos);
  written.clear();
  o.names = {VString("TWO-FILE")};
  WriteResult r = RunWriters(*p, o, {}, &written);
  EXPECT_EQ(r.deferred, DESCR_NO_LAYOUT) << r.messages;
  EXPECT_NE(r.messages.find("970 No descriptor is written for file TWO-FILE of program TWOFILES: 'out.fdd' already "
                            "holds a different descriptor, of file ONE-FILE of program TWOFILES. -out-file writes the "
                            "descriptor of one file: to describe this one too, run again with -for-files=TWO-FILE "
                            "and another -out-file.\n"),
            std::string::npos)
      << r.messages;
  written.clear();
  o.names = {VString("ONE-FILE")};
  r = RunWriters(*p, o, {}, &written);
  EXPECT_EQ(r.deferred, 0) << r.messages;
  EXPECT_EQ(r.progress, "");
  EXPECT_EQ(ReadText("out.fdd"), fdd);
  EXPECT_EQ(ReadText("out.rdd"), rdd);
}

TEST(FileDescriptors, UnwritableFilesAreReported) {
  std::string dir = ScratchDir("fdd_unwritable");
  auto p = ParseText(dir, CustProgram(), {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  InDir in(dir);
  {
    DescrOptions o;
    o.out_file = "no/such/dir/x";
    WriteResult r = RunWriters(*p, o);
    EXPECT_EQ(r.rc, 10);
    EXPECT_NE(r.messages.find("970 Cannot open file 'no/such/dir/x.rdd' for output: No such file or directory\n"),
              std::string::npos)
        << r.messages;
  }
  if (Exists("/dev/full")) {
    // A full disk: the write fails, the FDD is reported and not left behind.
    ASSERT_EQ(::symlink("/dev/full", "cust-file_cust-rec.rdd"), 0);
    WriteResult r = RunWriters(*p, DescrOptions());
    EXPECT_EQ(r.rc, 10);
    EXPECT_NE(r.messages.find("970 Cannot write file 'cust-file_cust-rec.rdd': No space left on device\n"),
              std::string::npos)
        << r.messages;
    EXPECT_FALSE(Exists("cust-file.fdd"));
  }
}

// A record whose layout the calculator cannot give is not written as
// numbers: the message names the item, and the file gets no descriptor.
TEST(FileDescriptors, UnknownLayout) {
  std::string dir = ScratchDir("fdd_unknown");
  auto p = ParseText(dir, CustProgram("               .\n", "\"v.dat\"",
                                      "       01  V-REC.\n"
                                      "           05 C PIC 9.\n"
                                      "           05 VT PIC X(2) OCCURS 1 TO 4 DEPENDING ON C.\n"
                                      "           05 AFTER-T PIC X.\n"),
                     {"-lang=mf", "-no-lo-unfold-flex-arrays"});
  ASSERT_EQ(p->rc, 0);
  InDir in(dir);
  WriteResult r = RunWriters(*p, DescrOptions());
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.deferred, DESCR_NO_LAYOUT);
  EXPECT_NE(r.messages.find(" 970 The length or offset of 'VT' is unknown: no descriptor is written for 'V-REC'.\n"),
            std::string::npos)
      << r.messages;
  EXPECT_FALSE(Exists("cust-file_v-rec.rdd"));
  // The other record of the file is described, and the FDD names only it.
  std::string fdd = ReadText("cust-file.fdd");
  EXPECT_NE(fdd.find(kRddLine), std::string::npos) << fdd;
  EXPECT_EQ(fdd.find("v-rec"), std::string::npos) << fdd;
}

// A field that the layout gives no bytes would make the whole descriptor
// unreadable: it is reported like an unknown layout. A field with condition
// names under it is a field all the same.
TEST(FileDescriptors, FieldWithoutBytes) {
  struct Case {
    std::string records;
    std::vector<std::string> options;
    std::string message, rdd;
  } cases[] = {
      {"       01  F-REC.\n           05 F-A PIC X.\n           05 F-FLOAT COMP-2.\n",
       {"-lang=acu", "-lang2=mf"},
       " 970 'F-FLOAT' takes no bytes in the computed layout: no descriptor is written for 'F-REC'.\n",
       "cust-file_f-rec.rdd"},
      {"       01  G-REC.\n           05 G-A PIC X.\n           05 G-C PIC 9(.2).\n              88 G-OK VALUE 1.\n",
       {"-lang=mf"},
       " 970 'G-C' takes no bytes in the computed layout: no descriptor is written for 'G-REC'.\n",
       "cust-file_g-rec.rdd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    std::string dir = ScratchDir("fdd_no_bytes");
    auto p = ParseText(dir, CustProgram("               .\n", "\"v.dat\"", c.records), c.options);
    ASSERT_EQ(p->rc, 0);
    InDir in(dir);
    WriteResult r = RunWriters(*p, DescrOptions());
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.deferred, DESCR_NO_LAYOUT);
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << r.messages;
    EXPECT_FALSE(Exists(c.rdd));
  }
}

TEST(RecordDescriptors, SpecialNamesAndAlphabet) {
  auto program = [](const std::string& special, const std::string& code_set) {
    return "       IDENTIFICATION DIVISION.\n"
           "       PROGRAM-ID. SPECIAL.\n"
           "       ENVIRONMENT DIVISION.\n"
           "       CONFIGURATION SECTION.\n"
           "       SPECIAL-NAMES.\n" +
           special +
           "       INPUT-OUTPUT SECTION.\n"
           "       FILE-CONTROL.\n"
           "           SELECT F ASSIGN TO \"f.dat\".\n"
           "       DATA DIVISION.\n"
           "       FILE SECTION.\n"
           "       FD  F" +
           code_set +
           ".\n"
           "       01  f-rec PIC X(4).\n"
           "       PROCEDURE DIVISION.\n"
           "           STOP RUN.\n";
  };
  struct Case {
    const char* lang;
    std::string special, code_set;
    std::string want;  // lines from DECIMALPOINT to the column header
  } cases[] = {
      {"mf", "           DECIMAL-POINT IS COMMA CURRENCY SIGN IS \"E\".\n", "",
       "DECIMALPOINT COMMA\nCURRENCYCHAR \"E\"\n\n\n"},
      {"mf", "           ALPHABET EB IS EBCDIC.\n", " CODE-SET IS EB",
       "DECIMALPOINT PERIOD\nCURRENCYCHAR \"$\"\nALPHABET     EBCDIC APPLIED_TO ALL\n\n"},
      {"fsc", "           ALPHABET EB IS EBCDIC.\n", " CODE-SET IS EB",
       "DECIMALPOINT PERIOD\nCURRENCYCHAR \"$\"\nALPHABET     EBCDIC\n\n"},
      {"mf", "           ALPHABET NA IS NATIVE.\n", " CODE-SET IS NA",
       "DECIMALPOINT PERIOD\nCURRENCYCHAR \"$\"\nALPHABET     NATIVE APPLIED_TO ALL\n\n"},
      {"ansi85", "           ALPHABET S1 IS STANDARD-1.\n", " CODE-SET IS S1",
       "DECIMALPOINT PERIOD\nCURRENCYCHAR \"$\"\nALPHABET     ASCII\n\n"},
      {"ansi85", "           ALPHABET S2 IS STANDARD-2.\n", " CODE-SET IS S2",
       "DECIMALPOINT PERIOD\nCURRENCYCHAR \"$\"\nALPHABET     STANDARD-2\n\n"},
      {"mf", "           ALPHABET LIT IS \"A\" THRU \"Z\".\n", " CODE-SET IS LIT",
       "DECIMALPOINT PERIOD\nCURRENCYCHAR \"$\"\n APPLIED_TO ALL\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.special + c.code_set);
    std::string dir = ScratchDir("rdd_special");
    auto p = ParseText(dir, program(c.special, c.code_set), {std::string("-lang=") + c.lang});
    ASSERT_LE(p->rc, 1);
    InDir in(dir);
    WriteResult r = RunWriters(*p, DescrOptions());
    ASSERT_EQ(r.rc, 0) << r.messages;
    std::string rdd = ReadText("f_f-rec.rdd");
    size_t from = rdd.find("DECIMALPOINT"), to = rdd.find("//    PL");
    ASSERT_NE(from, std::string::npos) << rdd;
    EXPECT_EQ(rdd.substr(from, to - from), c.want);
    EXPECT_NE(rdd.find("RECORD F-REC\n DATA  0 01 F-REC "), std::string::npos) << rdd;
  }
}

TEST(DataItemDescriptors, NamedItemsAnywhere) {
  std::string text =
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. ITEMS.\n"
      "       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n"
      "       01 ORDER-REC.\n"
      "          05 AMOUNT PIC S9(5)V99.\n"
      "       01 INVOICE-REC.\n"
      "          05 AMOUNT PIC S9(7) COMP-3.\n"
      "       01 UNNAMED-HERE PIC X.\n"
      "       PROCEDURE DIVISION.\n"
      "           STOP RUN.\n";
  std::string dir = ScratchDir("items_named");
  auto p = ParseText(dir, text, {"-lang=mf"});
  ASSERT_EQ(p->rc, 0);
  {
    InDir in(dir);
    DescrOptions o;
    o.inline_rdd = 1;  // data items always get RDD files
    WriteResult r = RunWriters(*p, o, {"amount", "order-rec"});
    EXPECT_EQ(r.rc, 0);
    std::string a = ReadText("order-rec_amount.rdd"), b = ReadText("invoice-rec_amount.rdd");
    EXPECT_NE(a.find("RECORD AMOUNT\n DATA  0 05 AMOUNT"), std::string::npos) << a;
    EXPECT_EQ(a.find("\nRECORDLENGTH"), std::string::npos);
    EXPECT_NE(b.find("N    PD  T "), std::string::npos) << b;
    EXPECT_NE(ReadText("order-rec.rdd").find("MAXRECORDLENGTH 7\n"), std::string::npos);
    EXPECT_FALSE(Exists("unnamed-here.rdd"));
  }
  std::string d2 = ScratchDir("items_named_out");
  auto q = ParseText(d2, text, {"-lang=mf"});
  InDir in(d2);
  DescrOptions o;
  o.out_file = "items";
  WriteResult r = RunWriters(*q, o, {"AMOUNT"});
  EXPECT_EQ(r.rc, 0);
  std::string all = ReadText("items.rdd");
  EXPECT_NE(all.find(".ENDcomment\n\n.FDDcomment\n"), std::string::npos);
  EXPECT_EQ(all.substr(all.size() - 13), ".ENDcomment\n\n");
}

namespace {

// A program with one file F whose FD carries fd_tail, then the records.
std::string FileProgram(const std::string& fd_tail, const std::string& records) {
  return "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. RECS.\n"
         "       ENVIRONMENT DIVISION.\n"
         "       INPUT-OUTPUT SECTION.\n"
         "       FILE-CONTROL.\n"
         "           SELECT F ASSIGN TO \"f.dat\" ORGANIZATION SEQUENTIAL.\n"
         "       DATA DIVISION.\n"
         "       FILE SECTION.\n"
         "       FD  F" +
         fd_tail + ".\n" + records +
         "       WORKING-STORAGE SECTION.\n"
         "       01  N PIC 9(4).\n"
         "       PROCEDURE DIVISION.\n"
         "           STOP RUN.\n";
}

// The record lengths that the descriptor of record gives, "shortest largest".
std::string LengthsOf(const std::string& fdd, const std::string& record) {
  size_t at = fdd.find("RECORD " + record + "\n");
  if (at == std::string::npos) return "no record";
  size_t a = fdd.find("RECORDLENGTH    ", at), b = fdd.find("MAXRECORDLENGTH ", at);
  if (a == std::string::npos || b == std::string::npos) return "no lengths";
  return fdd.substr(a + 16, fdd.find('\n', a) - a - 16) + " " + fdd.substr(b + 16, fdd.find('\n', b) - b - 16);
}

}  // namespace

// MAXRECORDLENGTH is the largest record the file may hold: its longest
// record, or what its RECORD clause allows when that is more.
TEST(RecordDescriptors, MaxRecordLengthOfTheFile) {
  const std::string r36 = "       01  R PIC X(36).\n";
  struct Case {
    std::string fd_tail, records;
    std::vector<std::pair<std::string, std::string>> lengths;
  } cases[] = {
      {"\n           RECORD VARYING IN SIZE FROM 10 TO 38 DEPENDING ON N", r36, {{"R", "36 38"}}},
      {" RECORD CONTAINS 10 TO 38 CHARACTERS", r36, {{"R", "36 38"}}},
      {" RECORD CONTAINS 38 CHARACTERS", r36, {{"R", "36 38"}}},
      {" RECORD CONTAINS 20 TO 30", r36, {{"R", "36 36"}}},
      {"", r36 + "       01  S PIC X(20).\n", {{"R", "36 36"}, {"S", "20 36"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fd_tail + c.records);
    std::string dir = ScratchDir("rdd_max_length");
    auto p = ParseText(dir, FileProgram(c.fd_tail, c.records), {"-lang=mf"});
    ASSERT_LE(p->rc, 1) << p->rc;
    InDir in(dir);
    DescrOptions o;
    o.inline_rdd = 1;
    WriteResult r = RunWriters(*p, o);
    ASSERT_EQ(r.rc, 0) << r.messages;
    for (const auto& l : c.lengths) EXPECT_EQ(LengthsOf(ReadText("f.fdd"), l.first), l.second) << l.first;
  }
}

// Errors of the parse are put down to the records whose lines hold them,
// that end right before them or that begin right after text recovery set
// aside; the other records keep their descriptors (here: working records,
// described as data items).
TEST(RecordDescriptors, ErrorsTouchOnlyTheirRecords) {
  struct Case {
    std::string records;
    std::vector<std::string> described, refused;
  } cases[] = {
      // NAME is reserved in the Micro Focus dialect: recovery drops the
      // field, and the entry after it becomes a record of its own.
      {"       01  A.\n           05 A1 PIC X.\n           05 NAME PIC X(10).\n           05 A2 PIC X.\n"
       "       01  B.\n           05 B1 PIC X.\n",
       {"B"}, {"A", "A2"}},
      // A bad clause inside the second of three records.
      {"       01  A PIC X.\n       01  B.\n           05 B1 PIC X JUNK.\n           05 B2 PIC X.\n"
       "       01  C PIC X.\n",
       {"A", "C"}, {"B"}},
      // Recovery from an error before a record goes on into it: its
      // level-01 entry lacks a period, which draws no message of its own.
      {"       01  Z PIC X.\n       JUNK.\n       01  A\n           05 A1 PIC 9(4).\n           05 A2 PIC X.\n"
       "       01  B PIC X.\n",
       {"B"}, {"Z", "A"}},
      // No errors: all described.
      {"       01  A PIC X.\n       01  B PIC X.\n", {"A", "B"}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    // A folder of its own per case: a file of an earlier case that was
    // removed could lend its inode to this case's output, which the run
    // would then take for the program it read.
    std::string dir = ScratchDir("rdd_damage" + std::to_string(n++));
    auto p = ParseText(dir,
                       "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. RECS.\n       DATA DIVISION.\n"
                       "       WORKING-STORAGE SECTION.\n" +
                           c.records + "       PROCEDURE DIVISION.\n           STOP RUN.\n",
                       {"-lang=mf"});
    ASSERT_LE(p->rc, 2);
    InDir in(dir);
    DescrOptions o;
    o.out_file = "items";
    std::vector<std::string> all = c.described;
    all.insert(all.end(), c.refused.begin(), c.refused.end());
    WriteResult r = RunWriters(*p, o, all);
    EXPECT_EQ(r.rc, 0) << r.messages;
    EXPECT_EQ(r.deferred, c.refused.empty() ? 0 : DESCR_NO_LAYOUT) << r.messages;
    std::string rdd = ReadText("items.rdd");
    for (const std::string& d : c.described) EXPECT_NE(rdd.find("RECORD " + d + "\n"), std::string::npos) << d;
    for (const std::string& d : c.refused) {
      EXPECT_EQ(rdd.find("RECORD " + d + "\n"), std::string::npos) << d;
      EXPECT_NE(r.messages.find("970 No descriptor is written for '" + d + "': errors of the parse touched its "
                                "record.\n"),
                std::string::npos)
          << r.messages;
    }
  }
}

// The records of one file share their MAXRECORDLENGTH: when errors touched
// one of them, the longest record of the file is not known, and none is
// described.
TEST(RecordDescriptors, ErrorsInOneRecordLeaveItsFileUndescribed) {
  std::string dir = ScratchDir("rdd_damage_file");
  auto p = ParseText(dir,
                     FileProgram("", "       01  A.\n           05 A1 PIC X.\n           05 NAME PIC X(10).\n"
                                     "           05 A2 PIC X.\n       01  B PIC X(4).\n"),
                     {"-lang=mf"});
  ASSERT_LE(p->rc, 2);
  InDir in(dir);
  DescrOptions o;
  o.inline_rdd = 1;
  WriteResult r = RunWriters(*p, o);
  EXPECT_EQ(r.deferred, DESCR_NO_LAYOUT) << r.messages;
  EXPECT_NE(r.messages.find("970 No descriptor is written for 'A': errors of the parse touched its record.\n"),
            std::string::npos)
      << r.messages;
  EXPECT_NE(r.messages.find("970 No descriptor is written for 'B': errors of the parse touched 'A', another record "
                            "of its file, whose length sets its MAXRECORDLENGTH.\n"),
            std::string::npos)
      << r.messages;
  EXPECT_FALSE(Exists("f.fdd"));
}

// The SPECIAL-NAMES clauses a descriptor carries: an error in one of them
// (here put down at its first word) refuses every descriptor that carries
// it; an error in a clause no descriptor carries leaves them alone.
TEST(RecordDescriptors, ErrorsInSpecialNamesClauses) {
  struct Case {
    std::string clause;
    std::string why;  // empty: the file is described
  } cases[] = {
      {"CURRENCY SIGN IS \"E\"", "errors of the parse touched the SPECIAL-NAMES clause CURRENCY SIGN"},
      // The parse keeps the words of this clause with the paragraph, where
      // they cannot be told from another clause's: the program is refused.
      {"DECIMAL-POINT IS COMMA",
       "errors of the parse in the ENVIRONMENT or DATA DIVISION could not be put down to one entry"},
      {"NUMERIC SIGN IS TRAILING SEPARATE", "errors of the parse touched the SPECIAL-NAMES clause NUMERIC SIGN"},
      {"ALPHABET EBC IS NATIVE", "errors of the parse touched the alphabet EBC that its CODE-SET names"},
      {"ALPHABET SECOND IS NATIVE", ""},
      {"CLASS LETTERS IS \"A\" THRU \"Z\"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clause);
    // A clause that no descriptor carries stands before the one in question,
    // so that its error touches that one clause only.
    const bool code_set = c.clause.rfind("ALPHABET EBC", 0) == 0;
    std::string text = "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. SN.\n       ENVIRONMENT DIVISION.\n"
                       "       CONFIGURATION SECTION.\n       SPECIAL-NAMES.\n" +
                       std::string(code_set ? "" : "           ALPHABET EBC IS NATIVE\n") +
                       "           CLASS DIGITS IS \"0\" THRU \"9\"\n           " + c.clause +
                       ".\n       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n"
                       "           SELECT F ASSIGN TO \"f.dat\" ORGANIZATION SEQUENTIAL.\n       DATA DIVISION.\n"
                       "       FILE SECTION.\n       FD  F CODE-SET IS EBC.\n       01  R PIC X(4).\n"
                       "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    std::string dir = ScratchDir("rdd_special_names");
    auto p = ParseText(dir, text, {"-lang=mf"});
    ASSERT_EQ(p->rc, 0) << text;
    // The clause's first word: line 8 (7 without the clause in front), column 12.
    VogTxtPosn at = VogSrcPosnBegWalker(p->tree);
    at.line = code_set ? 7 : 8;
    at.col = 11;
    p->messages.AddMessage(MSG_ERR, &at, VString("an error in the clause"));
    p->damage.SetErrors(p->messages);
    p->damage.Build(p->tree);
    InDir in(dir);
    DescrOptions o;
    o.inline_rdd = 1;
    WriteResult r = RunWriters(*p, o);
    EXPECT_EQ(r.deferred, c.why.empty() ? 0 : DESCR_NO_LAYOUT) << r.messages;
    EXPECT_EQ(Exists("f.fdd"), c.why.empty()) << r.messages;
    if (!c.why.empty()) {
      EXPECT_NE(r.messages.find("970 No descriptor is written for file F: " + c.why + ".\n"), std::string::npos)
          << r.messages;
    }
  }
}

// An item with a PICTURE and subordinate entries is no COBOL, yet the
// parse takes it: its record gets no descriptor, the file's others do.
TEST(RecordDescriptors, PictureWithSubordinates) {
  std::string dir = ScratchDir("rdd_pic_subs");
  auto p = ParseText(dir,
                     FileProgram("", "       01  A PIC 9(4).\n           10 A1 PIC X(100).\n"
                                     "           10 A2 PIC X(100).\n       01  B PIC X(4).\n"),
                     {"-lang=mf"});
  ASSERT_LE(p->rc, 1);
  InDir in(dir);
  DescrOptions o;
  o.inline_rdd = 1;
  WriteResult r = RunWriters(*p, o);
  EXPECT_EQ(r.deferred, DESCR_NO_LAYOUT);
  EXPECT_NE(r.messages.find("970 No descriptor is written for 'A': 'A' has both a PICTURE and subordinate entries.\n"),
            std::string::npos)
      << r.messages;
  std::string fdd = ReadText("f.fdd");
  EXPECT_EQ(fdd.find("RECORD A\n"), std::string::npos);
  EXPECT_NE(fdd.find("RECORD B\n"), std::string::npos);
}

// A name that no descriptor can quote (it holds both kinds of quote) is no
// FDD line: the file is refused before anything is written.
TEST(FileDescriptors, NamesTheDescriptorCannotQuote) {
  struct Case {
    std::string assign, out_file;
  } cases[] = {{"\"x\"\"y'z.dat\"", ""}, {"\"cust.dat\"", "o\"u't"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assign + " " + c.out_file);
    std::string dir = ScratchDir("fdd_unquotable");
    auto p = ParseText(dir, CustProgram("               .\n", c.assign), {"-lang=mf"});
    ASSERT_EQ(p->rc, 0);
    InDir in(dir);
    DescrOptions o;
    o.out_file = c.out_file.c_str();
    WriteResult r = RunWriters(*p, o);
    EXPECT_EQ(r.rc, 0);
    EXPECT_EQ(r.deferred, DESCR_NO_LAYOUT);
    EXPECT_NE(r.messages.find("970 No descriptor is written for file CUST-FILE: a name of it cannot be quoted in a "
                              "descriptor.\n"),
              std::string::npos)
        << r.messages;
    for (const char* f : {"cust-file.fdd", "cust-file_cust-rec.rdd", "o\"u't.fdd", "o\"u't.rdd"})
      EXPECT_FALSE(Exists(f)) << f;
  }
}

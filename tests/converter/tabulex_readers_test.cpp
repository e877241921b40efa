// The sequential and automatic readers, and the conversion loop with reader
// kinds that exist only in these tests.
#include <gtest/gtest.h>

#include <string>

#include "access/datafile.h"
#include "access/readers/auto_reader.h"
#include "access/readers/seq_reader.h"
#include "converter/dbf_output.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

// Checks the sequential reader, the automatic reader and the conversion to dBASE tables on small
// data files written into scratch directories. The reader tests link a file descriptor and its
// reader to each other, call Open before Read, and compare the status, the message and the bytes
// left in the descriptor's layout. The tests that convert a file also write its descriptor files,
// run the converter and read the table back through Python's dbfread, skipping where that is not
// installed. The count returned by the function declared here carries over between tests, so it is
// compared as a difference.
int TabulexTestReaderCloses();

namespace {

// A data-file object with a sequential reader on a file of our own.
struct SeqFixture {
  // The reader keeps the address of this member, so a fixture must not be copied: the copy's
  // reader would still point at the first fixture's descriptor.
  DrFileDescr fd;
  DrSeqFileReader* reader = new DrSeqFileReader;
  SeqFixture(const std::string& path, uint8_t organization, int32_t maxRecordLength) {
    fd.DataFileName = VString(path.c_str());
    fd.Organization = organization;
    fd.Layout.MaxRecordLength = maxRecordLength;
    // Both links are needed before Open: the reader finds the path, organization and length
    // through fd, and the tests find its records in fd.Layout.
    reader->fd = &fd;
    fd.reader = reader;
  }
  // Copies exactly RecordSize bytes instead of stopping at a NUL, so a comparison covers the
  // record's length and trailing blanks too, and the result survives the next Read.
  std::string Record() const {
    return std::string(reinterpret_cast<const char*>(fd.Layout.Record),
                       static_cast<size_t>(fd.Layout.RecordSize));
  }
};

// Pads with zeros on the left: Numbered(7, 5) gives "00007". The number must not be negative nor
// have more digits than the width, since the unsigned subtraction would wrap to a huge count and
// the string constructor would throw.
std::string Numbered(int n, int width) {
  std::string s = std::to_string(n);
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

}  // namespace

TEST(TabulexSeqReader, FixedRecordsAndTheEnd) {
  std::string dir = ScratchDir("seq_fixed");
  std::string data;
  // Each record is 3 + 5 + 2 = 10 bytes, so the ten fill offsets 0 to 99 and the 7 bytes added
  // next start at offset 100. These are the numbers the error text below reports for the 107-byte
  // file.
  for (int i = 0; i < 10; ++i) data += "REC" + Numbered(i, 5) + "..";
  data += "PARTIAL";  // a trailing partial record is no record
  ASSERT_TRUE(WriteFile(dir + "/f.dat", data));
  SeqFixture s(dir + "/f.dat", DR_ORG_SEQUENTIAL, 10);
  VString err;
  ASSERT_EQ(s.reader->Open(err), DR_OK) << err.CStr();
  EXPECT_EQ(s.reader->GetMaxRecLen(), 10);
  EXPECT_EQ(s.reader->GetFormatName().CStr(), std::string("SEQ"));
  EXPECT_EQ(s.reader->GetCapabilities(), 0x403000FFu);
  for (int i = 0; i < 10; ++i) {
    // The arguments after the mode are an index and, in fourth place, a record number; -1 in both
    // is what a plain forward read passes.
    ASSERT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK) << i;
    EXPECT_EQ(s.Record(), "REC" + Numbered(i, 5) + "..");
  }
  // Mended: the partial record is not dropped silently.
  EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_CORRUPT);
  EXPECT_STREQ(err.CStr(),
               "Error while reading: the data file ends inside a record: the last 7 bytes, from offset 100, are no "
               "whole record of 10 bytes.\nThe file's 107 bytes are no whole number of records of 10 bytes; no "
               "record length from 5 to 20 bytes would divide them. A record length other than the program's often "
               "comes of the sizes of binary items: check the storage mode the descriptor was written with (Layscan "
               "-lo-stor-mode).");
  // The failed read leaves the last whole record in the layout, so a caller must go by the status
  // and not by the buffer.
  EXPECT_EQ(s.Record(), "REC00009..");

  // Only reading forward in file order is served.
  struct {
    // The first two rows vary the mode. The last two share mode 1 and put 0 where the successful
    // reads pass -1, first as the index and then as the record number.
    int32_t mode, index, recNo;
  } refused[] = {{-1, -1, -1}, {0, -1, -1}, {1, 0, -1}, {1, -1, 0}};
  for (auto& r : refused) {
    EXPECT_EQ(s.reader->Read(r.mode, r.index, 0, r.recNo, err), DR_NOT_IMPLEMENTED);
    EXPECT_STREQ(err.CStr(), "Sequential Reader: Only ReadNext() read finction implemented.");
  }
  ASSERT_EQ(s.reader->Close(err), DR_OK);
  // The fixture had set 10 here. Opening again through this descriptor would need the length set
  // anew.
  EXPECT_EQ(s.fd.Layout.MaxRecordLength, 0);  // the layout is reset
  // The marker text shows that a second Close reports its failure by status alone and leaves err
  // untouched, while a Read after Close writes a message.
  err = "kept";
  EXPECT_EQ(s.reader->Close(err), DR_CANNOT_OPEN);
  EXPECT_STREQ(err.CStr(), "kept");
  EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_CANNOT_OPEN);
  EXPECT_STREQ(err.CStr(), "File was not opened.");
}

TEST(TabulexSeqReader, OrganizationsAndMissingFile) {
  std::string dir = ScratchDir("seq_orgs");
  // 240 bytes are two records of 120, which the indexed case below counts on for its two reads
  // before the end of the file.
  ASSERT_TRUE(WriteFile(dir + "/f.dat", std::string(240, 'x')));
  VString err;
  {
    SeqFixture s(dir + "/f.dat", DR_ORG_RELATIVE, 10);
    EXPECT_EQ(s.reader->Open(err), DR_BAD_ORGANIZATION);
    EXPECT_STREQ(err.CStr(), "Sequential Reader: can read only sequential and line sequential files.");
    // A refused Open leaves the reader unopened, so Read fails by itself instead of serving bytes
    // of a file whose organization was rejected.
    EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_CANNOT_OPEN);
  }
  {
    SeqFixture s(dir + "/f.dat", DR_ORG_INDEXED, 0);
    // MaxRecordLength is 0 here, so the length comes from RecordLength. Open then rewrites the
    // organization to sequential and reports 120 as both the shortest and the longest record.
    s.fd.Layout.RecordLength = 120;
    ASSERT_EQ(s.reader->Open(err), DR_OK) << err.CStr();
    EXPECT_EQ(s.fd.Organization, DR_ORG_SEQUENTIAL);
    EXPECT_EQ(s.reader->GetMinRecLen(), 120);
    EXPECT_EQ(s.reader->GetMaxRecLen(), 120);
    EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK);
    EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK);
    EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_END_OF_FILE);
  }
  {
    // The line end must still fit the record length.
    SeqFixture s(dir + "/f.dat", DR_ORG_LINE_SEQUENTIAL, INT32_MAX);
    EXPECT_EQ(s.reader->Open(err), DR_OTHER);
    EXPECT_STREQ(err.CStr(),
                 "Sequential Reader: the record length is too large for a line sequential file.");
    EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_CANNOT_OPEN);
  }
  {
    SeqFixture s(dir + "/none.dat", DR_ORG_SEQUENTIAL, 10);
    EXPECT_EQ(s.reader->Open(err), DR_CANNOT_OPEN);
    EXPECT_STREQ(err.CStr(), "Cannot open file.");
  }
  {
    // With a sequential organization and no length given, Open succeeds and the first Read fails.
    // A successful Open alone therefore does not prove that the record length is known.
    SeqFixture s(dir + "/f.dat", DR_ORG_SEQUENTIAL, 0);
    ASSERT_EQ(s.reader->Open(err), DR_OK);
    EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_CORRUPT);
    EXPECT_STREQ(err.CStr(), "No data read");
  }
}

// Line-sequential records include the line end. Lines of the full length
// with CR LF read as they stand; shorter lines and lines ended by LF alone
// (as GnuCOBOL writes them) are filled with blanks; a longer line gives the
// record's bytes (mended: it ended the reading).
TEST(TabulexSeqReader, LineSequential) {
  std::string dir = ScratchDir("seq_lines");
  std::string full(80, 'a');
  // The five lines cover a full line with CR LF, short ones with either ending, a line whose LF is
  // its 80th byte, and a last line with no ending at all, which still counts as a record.
  std::string data = full + "\r\n" + "short\n" + "cr only\r\n" + std::string(79, 'b') + "\n" + "last";
  ASSERT_TRUE(WriteFile(dir + "/l.dat", data));
  SeqFixture s(dir + "/l.dat", DR_ORG_LINE_SEQUENTIAL, 80);
  VString err;
  ASSERT_EQ(s.reader->Open(err), DR_OK);
  EXPECT_EQ(s.reader->GetMaxRecLen(), 82);
  std::vector<std::string> want = {full, "short", "cr only", std::string(79, 'b'), "last"};
  for (const std::string& w : want) {
    ASSERT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK) << err.CStr();
    // Whatever ended the line in the file, the record is 82 bytes: "short" gets 75 blanks and then
    // CR LF.
    EXPECT_EQ(s.Record(), w + std::string(80 - w.size(), ' ') + "\r\n");
  }
  EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_END_OF_FILE);

  ASSERT_TRUE(WriteFile(dir + "/long.dat", "ok\n" + std::string(81, 'x') + "\n"));
  SeqFixture t(dir + "/long.dat", DR_ORG_LINE_SEQUENTIAL, 80);
  ASSERT_EQ(t.reader->Open(err), DR_OK);
  EXPECT_EQ(t.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK);
  EXPECT_EQ(t.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK);
  EXPECT_EQ(t.Record(), std::string(80, 'x') + "\r\n");
  // The line had 81 characters, and the one past the record's 80 is dropped with its line feed.
  // Were it left in the stream, this read would return a record holding a single x.
  EXPECT_EQ(t.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_END_OF_FILE);
}

// After guessing the length, the whole file reads from its start in records
// of that length, the last one included.
// Mended: a record length beyond the whole file is an error at the open.
TEST(TabulexSeqReader, RecordLongerThanTheFile) {
  std::string dir = ScratchDir("seq_short");
  ASSERT_TRUE(WriteFile(dir + "/s.dat", "1234567"));
  SeqFixture s(dir + "/s.dat", DR_ORG_SEQUENTIAL, 500);
  VString err;
  EXPECT_EQ(s.reader->Open(err), DR_OTHER);
  EXPECT_STREQ(err.CStr(), "Error: the data file is 7 bytes long, shorter than one record of 500 bytes.");
  // The length check happens at the open, and its failure leaves nothing to read from.
  EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_CANNOT_OPEN);
}

// While the length is guessed, the sample serves records up to the one that
// would reach its end, not that one.
TEST(TabulexSeqReader, SampleStopsBeforeItsEnd) {
  std::string dir = ScratchDir("seq_sample");
  ASSERT_TRUE(WriteFile(dir + "/s.dat", std::string(30, 'x')));
  SeqFixture s(dir + "/s.dat", DR_ORG_SEQUENTIAL, 10);
  VString err;
  ASSERT_EQ(s.reader->Open(err), DR_OK) << err.CStr();
  s.reader->Sample = new unsigned char[30];
  // The file holds only x, while the sample holds ten each of a, b and c, so the letters show that
  // the records come from the sample and in which order.
  for (int i = 0; i < 30; ++i) s.reader->Sample[i] = static_cast<unsigned char>('a' + i / 10);
  s.reader->SampleSize = 30;
  s.reader->SampleNext = 0;
  EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK);
  EXPECT_EQ(s.Record(), std::string(10, 'a'));
  EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK);
  EXPECT_EQ(s.Record(), std::string(10, 'b'));
  // The third record would run from 20 to 30, which equals SampleSize, so the reader reports the
  // end and the c's are never served.
  EXPECT_EQ(s.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_END_OF_FILE);
}

TEST(TabulexSeqReader, GuessedLengthReadsTheWholeFile) {
  std::string dir = ScratchDir("seq_guess");
  std::string data;
  const int kRecords = 150;
  // Fixed columns with slowly changing values give the guess a pattern to find: a padded name, two
  // zero-filled numbers, a constant word and a letter, with blanks between and after them.
  for (int i = 0; i < kRecords; ++i) {
    std::string name = "CUSTOMER NAME " + std::string(1, static_cast<char>('A' + i % 26));
    name.resize(24, ' ');
    data += name + Numbered(i * 7, 8) + "  " + std::string("ACTIVE  ") + Numbered(i, 10) +
            std::string(1, static_cast<char>('a' + i % 20)) + "       ";
  }
  // The widths add up to 60 bytes, so the file is 150 * 60 = 9000 bytes. The assertion on the size
  // catches a change to the record that is not made here as well.
  const int32_t kLen = 24 + 8 + 2 + 8 + 10 + 1 + 7;
  ASSERT_EQ(data.size(), static_cast<size_t>(kLen) * kRecords);
  ASSERT_TRUE(WriteFile(dir + "/g.dat", data));
  // An indexed organization with neither record length set is what makes Open work out the length
  // from the data.
  SeqFixture s(dir + "/g.dat", DR_ORG_INDEXED, 0);
  VString err;
  DrStatus st = s.reader->Open(err);
  ASSERT_EQ(st, DR_OK) << err.CStr();
  EXPECT_EQ(s.reader->GetMinRecLen(), kLen);
  EXPECT_EQ(s.reader->GetMaxRecLen(), kLen);
  EXPECT_EQ(s.reader->Sample, nullptr);  // records come from the file, not the sample
  int n = 0;
  // The loop stops at any status other than DR_OK, so an early error would look like the end of
  // the file; the count after it tells the two apart. Comparing each record by position also
  // catches a first record lost to the sampling.
  while (s.reader->Read(DR_READ_NEXT, -1, 0, -1, err) == DR_OK) {
    ASSERT_EQ(s.Record(), data.substr(static_cast<size_t>(n) * kLen, kLen)) << n;
    ++n;
  }
  EXPECT_EQ(n, kRecords);
}

// ------------------------------------------------------------ AUTO reader

namespace {

// Holds no reader pointer of its own, because AdoptChildReader may put another reader in
// fd.reader. Tests go through fd.reader so that they reach the current one.
struct AutoFixture {
  DrFileDescr fd;
  explicit AutoFixture(const std::string& path) {
    fd.DataFileName = VString(path.c_str());
    fd.Organization = DR_ORG_INDEXED;
    // The reader is created by name through the registry, the same "AUTO" that a descriptor's
    // FILEFORMAT line gives.
    DrFileReader* r = RegRdStorage::Instance()->CreateReader(VString("AUTO"));
    r->fd = &fd;
    fd.reader = r;
  }
};

}  // namespace

TEST(TabulexAutoReader, ChildTakesOverAfterOpen) {
  std::string dir = ScratchDir("auto_take");
  // The first line marks the kind of file and is not served as data: the first Read below returns
  // "record one".
  ASSERT_TRUE(WriteFile(dir + "/t.dat", "#TAKE\nrecord one\nrecord two\n"));
  AutoFixture a(dir + "/t.dat");
  VString err;
  ASSERT_EQ(a.fd.reader->Open(err), DR_OK) << err.CStr();
  // Until adopted, the automatic reader forwards to its child.
  ASSERT_NE(dynamic_cast<DrAutoFileReader*>(a.fd.reader), nullptr);
  EXPECT_STREQ(a.fd.reader->GetFormatName().CStr(), "TSTTAKE");
  DrFileReader* r = a.fd.AdoptChildReader();
  EXPECT_EQ(r, a.fd.reader);
  EXPECT_EQ(dynamic_cast<DrAutoFileReader*>(a.fd.reader), nullptr);
  // The adopted reader must point at this descriptor, since its records are looked for in this
  // descriptor's layout.
  EXPECT_EQ(a.fd.reader->fd, &a.fd);
  EXPECT_STREQ(a.fd.reader->GetFormatName().CStr(), "TSTTAKE");
  ASSERT_EQ(a.fd.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a.fd.Layout.Record), a.fd.Layout.RecordSize),
            "record one");
  EXPECT_EQ(a.fd.reader->Close(err), DR_OK);
}

TEST(TabulexAutoReader, ChildThatStaysBehindIsForwardedTo) {
  std::string dir = ScratchDir("auto_stay");
  ASSERT_TRUE(WriteFile(dir + "/s.dat", "#STAY\nonly record\n"));
  AutoFixture a(dir + "/s.dat");
  VString err;
  ASSERT_EQ(a.fd.reader->Open(2, err), DR_OK) << err.CStr();
  // For this kind the call changes nothing: the automatic reader stays in fd.reader and keeps
  // passing calls on. That is also why the pointer taken next is still valid after Close.
  a.fd.AdoptChildReader();
  auto* autoReader = dynamic_cast<DrAutoFileReader*>(a.fd.reader);
  ASSERT_NE(autoReader, nullptr);
  EXPECT_STREQ(a.fd.reader->GetFormatName().CStr(), "TSTSTAY");
  EXPECT_EQ(a.fd.reader->GetMaxRecLen(), 1000);
  ASSERT_EQ(a.fd.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OK);
  EXPECT_EQ(a.fd.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_END_OF_FILE);
  EXPECT_EQ(a.fd.reader->Close(err), DR_OK);
  // Close lets go of the child, so the name falls back from the child's to "AUTO", and the next
  // Open has to recognise the file from the beginning.
  EXPECT_EQ(autoReader->Child, nullptr);
  EXPECT_STREQ(a.fd.reader->GetFormatName().CStr(), "AUTO");
  // A later Open recognises the file again.
  ASSERT_EQ(a.fd.reader->Open(err), DR_OK) << err.CStr();
  EXPECT_STREQ(a.fd.reader->GetFormatName().CStr(), "TSTSTAY");
}

TEST(TabulexAutoReader, NothingRecognised) {
  std::string dir = ScratchDir("auto_none");
  // A plain sequential file: the sequential kind is never tried.
  ASSERT_TRUE(WriteFile(dir + "/n.dat", std::string(4000, 'A')));
  AutoFixture a(dir + "/n.dat");
  VString err;
  // Before any Open there is no child to forward to. Close and Read report that as errors with
  // codes of their own, while the name and the capabilities fall back to "AUTO" and 0.
  EXPECT_EQ(a.fd.reader->Close(err), DR_OTHER);
  EXPECT_STREQ(err.CStr(), "AutoReader: AU0301: no child reader.");
  EXPECT_STREQ(a.fd.reader->GetFormatName().CStr(), "AUTO");
  EXPECT_EQ(a.fd.reader->GetCapabilities(), 0u);
  EXPECT_EQ(a.fd.reader->Open(err), DR_UNKNOWN_FORMAT);
  std::string text = err.CStr();
  // Searching backwards from position 0 can match only at the start, so this tests that the text
  // begins with the heading. The refusals follow it, each on a line that begins with the reader's
  // name.
  EXPECT_EQ(text.rfind("File cannot be recognized. History of errors are:", 0), 0u) << text;
  EXPECT_NE(text.find("\nTSTTAKE: TSTTAKE: not a file of this kind."), std::string::npos) << text;
  EXPECT_EQ(text.find("\nSEQ:"), std::string::npos) << text;
  EXPECT_EQ(a.fd.reader->Read(DR_READ_NEXT, -1, 0, -1, err), DR_OTHER);
  EXPECT_STREQ(err.CStr(), "AutoReader: AU0401: no child reader.");
  // This reader is built directly and never given a descriptor. Both forms of Open must return an
  // error instead of following the missing link, and the code in the message tells which form was
  // called.
  DrAutoFileReader bare;
  EXPECT_EQ(bare.Open(2, err), DR_OTHER);
  EXPECT_STREQ(err.CStr(), "AutoReader: unexpected error AU0101");
  EXPECT_EQ(bare.Open(err), DR_OTHER);
  EXPECT_STREQ(err.CStr(), "AutoReader: unexpected error AU0201");
}

// ------------------------------------------------------- conversion loop

namespace {

std::string WriteDescriptors(const std::string& dir, const std::string& format,
                             const std::string& dataName, const std::string& rdd) {
  // The descriptor names the record description and the data file without a directory, so all
  // three must lie in the same one.
  std::string fdd = dir + "/t.fdd";
  WriteFile(fdd, "FILEFORMAT " + format + "\nDATAFILE \"" + dataName +
                     "\"\nORGANIZATION INDEXED\nRDDFILE \"t.rdd\"\n");
  WriteFile(dir + "/t.rdd", rdd);
  return fdd;
}

// CODE takes bytes 0 to 3 and QTY the eight digits from byte 4, so "AAAA00000042" converts to
// "AAAA" and "42".
const char* kTwoFields =
    "RECORD T\nRECORDLENGTH 12\nMAXRECORDLENGTH 12\n"
    "DATA 5 2 CODE X @ @ @ @ 0 0 4 X(4)\n"
    "DATA 5 2 QTY N D @ @ @ 4 0 8 9(8)\n";

// Converts without options (no progress, no descriptors shown, no memos).
DrStatus Convert(const std::string& fdd, const std::string& table, VString& err) {
  MemoFieldList memos;
  // The converter may hand back an array here, which the caller frees whatever the status.
  // Starting from null keeps the delete[] harmless when nothing was allocated.
  int32_t* flags = nullptr;
  DrStatus st =
      ConvertToDbf(VString(fdd.c_str()), VString(table.c_str()), 0, 0, memos, &flags, err);
  delete[] flags;
  return st;
}

}  // namespace

// A short record leaves the fields it does not reach empty; it never shows
// the previous record's values.
TEST(TabulexConvert, ShortRecordStartsBlank) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("convert_short");
  ASSERT_TRUE(WriteFile(dir + "/t.dat", "#TAKE\nAAAA00000042\nBBBB\nCCCC00000007\n"));
  std::string fdd = WriteDescriptors(dir, "TSTTAKE", "t.dat", kTwoFields);
  VString err;
  DrStatus st = Convert(fdd, dir + "/t.dbf", err);
  ASSERT_EQ(st, DR_OK) << err.CStr();
  OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  // The second line ends after its 4-byte code. If the buffer were not cleared between records,
  // its quantity would show 42 from the line before.
  std::vector<std::vector<std::string>> want = {{"AAAA", "42"}, {"BBBB", ""}, {"CCCC", "7"}};
  EXPECT_EQ(t.records, want);
}

// An automatic format: the recognised reader takes over after the open and
// the conversion reads through it.
TEST(TabulexConvert, AutomaticFormat) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("convert_auto");
  ASSERT_TRUE(WriteFile(dir + "/t.dat", "#TAKE\nAAAA00000042\nCCCC00000007\n"));
  std::string fdd = WriteDescriptors(dir, "AUTO", "t.dat", kTwoFields);
  // Taken before the conversion because other tests in the same process also close readers of
  // these kinds.
  int closes = TabulexTestReaderCloses();
  VString err;
  DrStatus st = Convert(fdd, dir + "/t.dbf", err);
  ASSERT_EQ(st, DR_OK) << err.CStr();
  EXPECT_EQ(TabulexTestReaderCloses(), closes + 2);  // the probe and the converter's reader
  OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  std::vector<std::vector<std::string>> want = {{"AAAA", "42"}, {"CCCC", "7"}};
  EXPECT_EQ(t.records, want);
}

// Dates become dBASE dates, date-times text; a date that is no calendar date
// and a number that is not available are left empty rather than invented,
// and so is a date-time of zeros, as a date of zeros is.
TEST(TabulexConvert, DatesAndUnavailableNumbers) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("convert_dates");
  // The fields are 14, 8 and 21 bytes wide. The first line splits into 20240105070509, 20240229 (a
  // real leap day) and a number of 21 digits; the third line's date is 20231340, with month 13 and
  // day 40.
  ASSERT_TRUE(WriteFile(dir + "/t.dat",
                        "#TAKE\n"
                        "2024010507050920240229123456789012345678901\n"
                        "000000000000000000000000000000000000000000\n"
                        "199912312359592023134000000000000000000042\n"));
  std::string fdd = WriteDescriptors(
      dir, "TSTTAKE", "t.dat",
      "RECORD T\nMAXRECORDLENGTH 43\n"
      "DATA 5 2 STAMP N D @ @ @ 0 0 14 9(14) YYYYMMDDHHNNSS\n"
      "DATA 5 2 DAY N D @ @ @ 14 0 8 9(8) YYYYMMDD\n"
      "DATA 5 2 HUGE N D @ @ @ 22 0 21 9(21)\n");
  VString err;
  DrStatus st = Convert(fdd, dir + "/t.dbf", err);
  ASSERT_EQ(st, DR_OK) << err.CStr();
  OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  // Each entry is name, type, width and decimals. The stamp is 19 wide because that is the length
  // of "01/05/2024 07:05:09".
  std::vector<std::string> fields = {"STAMP C 19 0", "DAY D 8 0", "HUGE N 21 0"};
  EXPECT_EQ(t.fields, fields);
  std::vector<std::vector<std::string>> want = {
      {"01/05/2024 07:05:09", "2024-02-29", ""},
      {"", "", ""},
      {"12/31/1999 23:59:59", "", ""},
  };
  EXPECT_EQ(t.records, want);
}

TEST(TabulexConvert, ReadErrorKeepsTheRecordsSoFar) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("convert_fail");
  // The #FAIL line makes the reader report an error after two records. The record behind it must
  // not reach the table, and the table must still be complete enough for dbfread to open.
  ASSERT_TRUE(WriteFile(dir + "/t.dat", "#STAY\nAAAA00000001\nBBBB00000002\n#FAIL\nCCCC00000003\n"));
  std::string fdd = WriteDescriptors(dir, "TSTSTAY", "t.dat", kTwoFields);
  VString err;
  DrStatus st = Convert(fdd, dir + "/t.dbf", err);
  EXPECT_EQ(st, DR_CORRUPT);
  EXPECT_EQ(std::string(err.CStr()), "\nError while copying: Error while reading\nThe table '" + dir +
                                        "/t.dbf' keeps the 2 records converted before the error.");
  OracleTable t = ReadWithPython("dbfread", dir + "/t.dbf");
  ASSERT_TRUE(t.ok) << t.raw;
  std::vector<std::vector<std::string>> want = {{"AAAA", "1"}, {"BBBB", "2"}};
  EXPECT_EQ(t.records, want);
}

TEST(TabulexConvert, FieldTypesAndMemoChoice) {
  DrFieldDescr text(DR_KIND_STRING);
  text.Name = "CUST_NAME";
  // 254 is the widest text that stays a character field. One more makes it a memo even with an
  // empty list, because a dBASE character field holds no more.
  text.DisplayWidth = 254;
  MemoFieldList none;
  EXPECT_EQ(none.IsMemo(text), 0);
  EXPECT_EQ(DbfFieldType(text, 0), 'C');
  text.DisplayWidth = 255;
  EXPECT_EQ(none.IsMemo(text), 1);
  // The second argument carries the answer of IsMemo, so the memo choice has to be made before the
  // field type is asked for.
  EXPECT_EQ(DbfFieldType(text, 1), 'M');
  text.DisplayWidth = 20;
  MemoFieldList byName;
  // The list is in lower case and the field's name in upper case: names match without regard to
  // case. Count must be set along with Names, as it tells how many entries are in use.
  byName.Names[0] = "cust_name";
  byName.Count = 1;
  EXPECT_EQ(byName.IsMemo(text), 1);
  MemoFieldList all;
  all.Names[0] = "other";
  // "+all" selects every text field and need not come first in the list; the entry before it
  // matches nothing here.
  all.Names[1] = "+all";
  all.Count = 2;
  EXPECT_EQ(all.IsMemo(text), 1);
  DrFieldDescr number(DR_KIND_INT);
  number.Name = "CUST_NAME";
  EXPECT_EQ(all.IsMemo(number), 0);  // only text fields become memos
  EXPECT_EQ(DbfFieldType(number, 0), 'N');
  EXPECT_EQ(DbfFieldType(DrFieldDescr(DR_KIND_FIXED), 0), 'F');
  // Floating-point and unknown kinds become text, while integers get N and fixed-point numbers F.
  EXPECT_EQ(DbfFieldType(DrFieldDescr(DR_KIND_FLOAT), 0), 'C');
  EXPECT_EQ(DbfFieldType(DrFieldDescr(DR_KIND_UNKNOWN), 0), 'C');
  DrFieldDescr date(DR_KIND_INT);
  date.DatePicture = new DrDateTimeDescr(VString("YYYYMMDD"));
  VString err;
  // The picture is parsed before the type is asked for, since the type depends on its parts: a
  // date alone becomes D, and the same date with a time becomes C, as a dBASE date field has no
  // room for hours.
  ASSERT_EQ(date.DatePicture->Parse(err), DR_OK);
  EXPECT_EQ(DbfFieldType(date, 0), 'D');
  DrFieldDescr stamp(DR_KIND_INT);
  stamp.DatePicture = new DrDateTimeDescr(VString("YYYYMMDDHHNNSS"));
  ASSERT_EQ(stamp.DatePicture->Parse(err), DR_OK);
  EXPECT_EQ(DbfFieldType(stamp, 0), 'C');
}

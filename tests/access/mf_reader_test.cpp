// The Micro Focus readers: registration, headers, decompression, opens and
// reads of sequential and relative files, IDXFORMAT8 alignment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/readers/mf.h"
#include "mf_fixture.h"

namespace {

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "mfrd_" + std::to_string(getpid()) + "_" + name;
}

std::string Record(const DrFileDescr& fd) {
  return std::string(reinterpret_cast<const char*>(fd.Layout.Record), size_t(fd.Layout.RecordSize));
}

// A data-file object with a reader of the kind attached.
struct Open {
  DrFileDescr fd;
  explicit Open(const char* kind, const std::string& path, uint8_t org, int32_t maxLen) {
    fd.DataFileName = VString(path.c_str());
    fd.Organization = org;
    fd.Layout.MaxRecordLength = maxLen;
    fd.reader = RegRdStorage::Instance()->CreateReader(VString(kind));
    if (fd.reader) fd.reader->fd = &fd;
  }
};

TEST(MfReader, KindsAreRegisteredInOrder) {
  RegRdStorage* reg = RegRdStorage::Instance();
  ASSERT_NE(reg, nullptr);
  const int mf = reg->IndexOf(VString("MF"));
  ASSERT_GE(mf, 0);
  EXPECT_EQ(reg->IndexOf(VString("MFSCO")), mf + 1);
  EXPECT_EQ(reg->IndexOf(VString("MF8")), mf + 2);
  EXPECT_STREQ(reg->Descriptions[mf].CStr(), "MicroFocus Cobol data files");
  EXPECT_STREQ(reg->Descriptions[mf + 1].CStr(), "MicroFocus SCO Cobol data files");
  EXPECT_STREQ(reg->Descriptions[mf + 2].CStr(), "MicroFocus Cobol IDXFORMAT8 data files");
  const struct {
    const char* kind;
    const char* format;
  } kinds[] = {{"MF", "MF"}, {"MFSCO", "MFSCO"}, {"MF8", "MF8"}};
  for (const auto& k : kinds) {
    DrFileReader* r = reg->CreateReader(VString(k.kind));
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->GetFormatName().CStr(), k.format);
    EXPECT_EQ(r->GetCapabilities(), 0x4030BFFFu);
    EXPECT_EQ(r->fd, nullptr);
    VString err;
    EXPECT_EQ(r->Open(err), 202);
    delete r;
  }
}

TEST(MfReader, Decompression) {
  DrMfFileReader r;
  r.RecLen = 10;
  const struct {
    std::string in;
    int status;
    std::string out;  // or the message
  } cases[] = {
      {"\x82\x41\xE2\x42", 0, "   ABBB"},
      {std::string("\xA1\xC2\x01\x80\x05", 5), 0, std::string("\0\0" "000\x80\x05", 7)},
      {"", 0, ""},
      {"ABCDEFGHIJ", 0, "ABCDEFGHIJ"},
      {"ABCDEFGHIJK", 217, "MF0400: File corrupted."},
      {"ABCDEFGHI\x81", 217, "MF0401: File corrupted."},
      {"ABCDEFGHI\xA1", 217, "MF0402: File corrupted."},
      {"ABCDEFGHI\xC1", 217, "MF0403: File corrupted."},
      {"ABCDEFGHI\xE1Z", 217, "MF0404: File corrupted."},
      {"AB\xE2", 217, "MF0404: File corrupted."},       // repeat code without its byte
      {std::string("ABCDEFGHI\x01xy", 12), 217, "MF0405: File corrupted."},
      {std::string("AB\x02xy", 5), 217, "MF04051: File corrupted."},  // copy past the input
  };
  for (const auto& c : cases) {
    LVString out;
    VString err;
    const DrStatus s = r.Decompress(reinterpret_cast<const unsigned char*>(c.in.data()), int32_t(c.in.size()), out, err);
    EXPECT_EQ(s, c.status) << c.out;
    if (s == 0) {
      EXPECT_EQ(std::string(out.Text() ? out.Text() : "", size_t(out.Len())), c.out);
    } else {
      EXPECT_STREQ(err.CStr(), c.out.c_str());
    }
  }
  DrMf8FileReader r8;
  r8.RecLen = 2;
  LVString out;
  VString err;
  EXPECT_EQ(r8.Decompress(reinterpret_cast<const unsigned char*>("ABC"), 3, out, err), 217);
  EXPECT_STREQ(err.CStr(), "MF80400: File corrupted.");
}

TEST(MfReader, HeadersAndRecordHeaders) {
  int32_t size = 0, type = 0;
  const unsigned char two[] = {0x4A, 0x12, 0, 0};
  EXPECT_EQ(DrMfParseRecordHeader(two, size, type), 0xA12);
  EXPECT_EQ(size, 2);
  EXPECT_EQ(type, 4);
  const unsigned char four[] = {0x50, 0x00, 0x12, 0x34};
  EXPECT_EQ(DrMfParseRecordHeader(four, size, type), 0x1234);
  EXPECT_EQ(size, 4);
  EXPECT_EQ(type, 5);

  std::string h(1024, '\0');
  h[0] = 0x30;
  h[1] = 0x7E;
  h.replace(8, 6, "1234 5");
  EXPECT_EQ(DrMfGetHeaderFormat(reinterpret_cast<const unsigned char*>(h.data())), 4);
  h[50] = 4;
  EXPECT_EQ(DrMfGetHeaderFormat(reinterpret_cast<const unsigned char*>(h.data())), 8);
  h[10] = 'X';
  EXPECT_EQ(DrMfGetHeaderFormat(reinterpret_cast<const unsigned char*>(h.data())), 0);
  h[10] = '3';
  h[0] = 0x40;
  EXPECT_EQ(DrMfGetHeaderFormat(reinterpret_cast<const unsigned char*>(h.data())), 0);
  EXPECT_EQ(DrReadBigEndian64(reinterpret_cast<const unsigned char*>("\x01\x02\x03\x04\x05\x06\x07\x08"), 8),
            0x0102030405060708ull);
}

TEST(MfReader, SequentialFile) {
  const std::string path = TempPath("seq.dat");
  ASSERT_TRUE(mffix::WriteFile(path, "AAAABBBBCCCC"));
  for (uint8_t org : {uint8_t(1), uint8_t(3)}) {
    Open o("MF", path, org, 4);
    VString err;
    ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
    EXPECT_EQ(o.fd.reader->GetMaxRecLen(), 4);
    EXPECT_EQ(o.fd.reader->Read(-1, -1, 0, -1, err), org == 1 ? 206 : 203);
    EXPECT_STREQ(err.CStr(), org == 1 ? "MF0311: Begin of file reached"
                                     : "MF0313: ReadPrev() is available\nfor relative and sequential files only.");
    std::vector<std::string> got;
    while (o.fd.reader->Read(1, -1, 0, -1, err) == 0) got.push_back(Record(o.fd));
    EXPECT_EQ(got, (std::vector<std::string>{"AAAA", "BBBB", "CCCC"}));
    EXPECT_EQ(o.fd.reader->Read(1, -1, 0, -1, err), 206);
    if (org == 1) {
      ASSERT_EQ(o.fd.reader->Read(1, -1, 0, 1, err), 0);
      EXPECT_EQ(Record(o.fd), "BBBB");
      ASSERT_EQ(o.fd.reader->Read(-1, -1, 0, -1, err), 0);
      EXPECT_EQ(Record(o.fd), "AAAA");
      EXPECT_EQ(o.fd.reader->Read(1, -1, 0, 3, err), 206);
    } else {
      EXPECT_EQ(o.fd.reader->Read(1, -1, 0, 1, err), 203);
    }
    EXPECT_EQ(o.fd.reader->Read(1, 0, 0, 0, err), 217);
    EXPECT_STREQ(err.CStr(), "MF0303: index_number and rec_no mismatch");
    EXPECT_EQ(o.fd.reader->Close(err), 0);
    EXPECT_EQ(o.fd.reader->Close(err), 212);
    EXPECT_STREQ(err.CStr(), "MF0201: File was not opened.");
    EXPECT_EQ(o.fd.reader->Read(1, -1, 0, -1, err), 212);
  }
}

TEST(MfReader, OpenFailures) {
  const struct {
    const char* kind;
    const char* path;
    uint8_t org;
    int status;
    const char* text;
  } cases[] = {
      {"MF", "x.dat", 0, 201, "MF0110: Unsupported file organization."},
      {"MF8", "x.dat", 0, 201, "MF80102: Unsupported file organization."},
      // Line-sequential files are read by lines, as the sequential reader does.
      {"MF", "x.dat", 2, 212, "MF0103s: Cannot open file x.dat."},
      {"MF8", "x.dat", 2, 212, "MF80202: Cannot open file x.dat."},
      {"MF", "", 1, 217, "MF0102s: No file name given."},
      {"MF8", "", 5, 217, "MF800201: No file name given."},
      {"MF", "/nonexistent/a.dat", 5, 212, "MF0103s: Cannot open file /nonexistent/a.dat."},
      {"MF8", "/nonexistent/a.dat", 1, 212, "MF80202: Cannot open file /nonexistent/a.dat."},
      {"MF", "", 4, 217, "MF0102: No file name given."},
      {"MFSCO", "", 4, 217, "MF0142: No file name given."},
      {"MFSCO", "/nonexistent/a.dat", 4, 212, "MF0143: Cannot open file /nonexistent/a.dat."},
      {"MF8", "/nonexistent/a.dat", 4, 212, "MF80502: Cannot open file /nonexistent/a.dat."},
  };
  for (const auto& c : cases) {
    Open o(c.kind, c.path, c.org, 10);
    VString err;
    EXPECT_EQ(o.fd.reader->Open(err), c.status) << c.kind << " " << c.text;
    EXPECT_STREQ(err.CStr(), c.text);
    EXPECT_EQ(o.fd.reader->Close(err), 212);  // a failed open leaves nothing open
  }
}

TEST(MfReader, RelativeSlotsMarkersAndAbsentRecords) {
  // Slot 1 is empty (NUL marker): the probe still finds one-byte markers,
  // and reading passes over the empty slot.
  const std::string path = TempPath("rel.dat");
  std::string bytes = std::string("AAAA\n") + std::string(5, '\0') + "CCCC\n" + "DDDD\n";
  ASSERT_TRUE(mffix::WriteFile(path, bytes));
  Open o("MF", path, 5, 4);
  VString err;
  ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
  EXPECT_EQ(o.fd.Layout.MaxRecordLength, 5);
  EXPECT_EQ(o.fd.reader->GetMaxRecLen(), 5);
  std::vector<std::string> got;
  while (o.fd.reader->Read(1, -1, 0, -1, err) == 0) got.push_back(Record(o.fd));
  EXPECT_EQ(got, (std::vector<std::string>{"AAAA\n", "CCCC\n", "DDDD\n"}));
  EXPECT_EQ(o.fd.reader->Read(1, -1, 0, 1, err), 207);
  EXPECT_STREQ(err.CStr(), "MF0309: Record not found");
  ASSERT_EQ(o.fd.reader->Read(1, -1, 0, 2, err), 0);
  EXPECT_EQ(Record(o.fd), "CCCC\n");
  // Back from slot 2 passes over the empty slot 1.
  ASSERT_EQ(o.fd.reader->Read(-1, -1, 0, -1, err), 0);
  EXPECT_EQ(Record(o.fd), "AAAA\n");
  EXPECT_EQ(o.fd.reader->Read(-1, -1, 0, -1, err), 206);
  ASSERT_EQ(o.fd.reader->Close(err), 0);

  // The first slot's marker alone does not decide: a CR LF file has two-byte markers.
  const std::string crlf = TempPath("rel2.dat");
  ASSERT_TRUE(mffix::WriteFile(crlf, "AAAA\r\nBBBB\r\n"));
  Open o2("MF", crlf, 5, 4);
  ASSERT_EQ(o2.fd.reader->Open(err), 0);
  EXPECT_EQ(o2.fd.reader->GetMaxRecLen(), 6);
  ASSERT_EQ(o2.fd.reader->Read(1, -1, 0, -1, err), 0);
  EXPECT_EQ(Record(o2.fd), "AAAA\r\n");

  // A file shorter than one record is refused: the record length is wrong.
  const std::string tiny = TempPath("rel3.dat");
  ASSERT_TRUE(mffix::WriteFile(tiny, "AAA"));
  Open o3("MF8", tiny, 5, 4);
  ASSERT_EQ(o3.fd.reader->Open(err), 217);
  EXPECT_STREQ(err.CStr(), "Error: the data file is 3 bytes long, shorter than one record of 4 bytes.");
  // One a record long but shorter than a slot gets two-byte markers, and
  // its slot is reported as cut short.
  ASSERT_TRUE(mffix::WriteFile(tiny, "AAAA\r"));
  Open o4("MF8", tiny, 5, 4);
  ASSERT_EQ(o4.fd.reader->Open(err), 0);
  EXPECT_EQ(o4.fd.reader->GetMaxRecLen(), 6);
  EXPECT_EQ(o4.fd.reader->Read(1, -1, 0, -1, err), 213);
  EXPECT_STREQ(err.CStr(),
               "Error while reading: the data file ends inside a record: the last 5 bytes, from offset 0, are no "
               "whole record of 6 bytes.");
}

// Mended: slots whose markers are no Micro Focus record markers (GnuCOBOL
// writes a length word before each slot) became rows of shifted bytes. A
// marker marks a record (0A, 0D 0A), an empty or deleted slot (00, 0D 00,
// 00 00), or no relative file: refused with its offset, at open for the
// first slots, while reading for later ones.
//
// Mended: a one-byte marker that is wrong further in (slot 1, slot 63) was
// named as the two-byte marker at offset 4; now the marker size that fits
// further is the file's, and the wrong marker is named, as VIS names it.
TEST(MfReader, RelativeMarkersOfAnotherFormatAreRefused) {
  std::string late;
  for (int i = 0; i < 70; ++i) late += "AAAA\n";
  late += "BBBBxCCCC\n";
  std::string slot63;
  for (int i = 0; i < 63; ++i) slot63 += "AAAA\n";
  slot63 += "BBBBRCCCC\n";
  const struct {
    std::string bytes;
    std::vector<std::string> records;  // read before the end or the refusal
    int openStatus, lastStatus;
    const char* message;  // %s: the file name
  } cases[] = {
      {std::string("AAAA\r\nBBBB\r\0", 12) + std::string(6, '\0') + "DDDD\r\n", {"AAAA\r\n", "DDDD\r\n"}, 0, 206,
       ""},
      {"AAAA\nBBBBxCCCC\n", {}, 213, 212,
       "Error: '%s' is no relative file of 4-byte records: the record marker at offset 9 is 78, "
       "which marks neither a record nor an empty slot."},
      {slot63, {}, 213, 212,
       "Error: '%s' is no relative file of 4-byte records: the record marker at offset 319 is 52, "
       "which marks neither a record nor an empty slot."},
      // Neither size fits the first slot: the size that more slots fit is
      // named (mended: one-byte markers were named with two bytes, "78 42").
      {"AAAAxBBBBxCCCC\n", {}, 213, 212,
       "Error: '%s' is no relative file of 4-byte records: the record marker at offset 4 is 78, "
       "which marks neither a record nor an empty slot."},
      {"AAAAXRRRR\nSSSS\n", {}, 213, 212,
       "Error: '%s' is no relative file of 4-byte records: the record marker at offset 4 is 58, "
       "which marks neither a record nor an empty slot."},
      {"AAAAXYBBBB\r\nCCCC\r\n", {}, 213, 212,
       "Error: '%s' is no relative file of 4-byte records: the record marker at offset 4 is 58 59, "
       "which marks neither a record nor an empty slot."},
      {late, std::vector<std::string>(70, "AAAA\n"), 0, 213,
       "Error: '%s' is no relative file of 4-byte records: the record marker at offset 354 is 78, "
       "which marks neither a record nor an empty slot."},
  };
  const std::string path = TempPath("marks.dat");
  for (const char* kind : {"MF", "MF8"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind) + " " + c.bytes.substr(0, 12));
      ASSERT_TRUE(mffix::WriteFile(path, c.bytes));
      std::string want = c.message;
      if (!want.empty()) want.replace(want.find("%s"), 2, path);
      Open o(kind, path, 5, 4);
      VString err;
      ASSERT_EQ(o.fd.reader->Open(err), c.openStatus) << err.CStr();
      if (c.openStatus != 0) {
        EXPECT_EQ(std::string(err.CStr()), want);
      }
      std::vector<std::string> got;
      DrStatus st;
      while ((st = o.fd.reader->Read(1, -1, 0, -1, err)) == 0) got.push_back(Record(o.fd));
      EXPECT_EQ(got, c.records);
      EXPECT_EQ(st, c.lastStatus);
      if (c.openStatus == 0 && !want.empty()) {
        EXPECT_EQ(std::string(err.CStr()), want);
      }
    }
  }
}

// Mended: Micro Focus and VIS relative files whose records are mostly
// zero bytes were refused as GnuCOBOL's, their length words (8 bytes before
// each slot of 8 bytes more than the record) taken from zero bytes, small
// binary keys and markers: records of an 8-byte little-endian key and
// LOW-VALUES, after one-byte markers (66 of 454 bytes, the fewest whose
// file divides into such slots beyond the first 64) or two-byte markers (66
// of 388), and a file pre-formatted with LOW-VALUES (2,571 records of 2,563
// bytes, 6.6 MB, the least whose marker falls on a word's second byte, so
// that the word is a length the record holds). Their markers stand where
// the Micro Focus reading puts them, and the words show no record that the
// markers do not account for: every record is read, by both readers.
TEST(MfReader, RelativeSlotsOfZeroBytesAreReadAsMicroFocusSlots) {
  const struct {
    int records, length;
    std::string marker;
    bool keyed;
  } cases[] = {{66, 454, "\n", true}, {66, 388, "\r\n", true}, {2571, 2563, "\n", false}};
  const std::string path = TempPath("zeros.dat");
  for (const auto& c : cases) {
    std::string bytes;
    bytes.reserve(size_t(c.records) * (size_t(c.length) + c.marker.size()));
    for (int i = 1; i <= c.records; ++i) {
      std::string record(size_t(c.length), '\0');
      for (int b = 0; b < 8 && c.keyed; ++b) record[size_t(b)] = char((uint64_t(i) >> (8 * b)) & 0xFF);
      bytes += record + c.marker;
    }
    ASSERT_EQ(bytes.size() % size_t(c.length + 8), 0u);  // GnuCOBOL's slots would fit too
    ASSERT_TRUE(mffix::WriteFile(path, bytes));
    for (const char* kind : {"MF", "VIS"}) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(c.records) + " of " + std::to_string(c.length));
      Open o(kind, path, 5, c.length);
      VString err;
      ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
      const size_t slot = size_t(c.length) + c.marker.size();
      int read = 0;
      DrStatus st;
      while ((st = o.fd.reader->Read(1, -1, 0, -1, err)) == 0) {
        ASSERT_EQ(Record(o.fd), bytes.substr(size_t(read) * slot, slot)) << read;
        ++read;
      }
      EXPECT_EQ(st, DR_END_OF_FILE) << err.CStr();
      EXPECT_EQ(read, c.records);
    }
  }
  ::unlink(path.c_str());
}

// Three slots of a 10-byte record and 2-byte markers, the first record a
// binary count of 10 and LOW-VALUES: 36 bytes are also two GnuCOBOL slots
// whose first word is 10, and the second record's marker stands where
// that reading keeps a deleted record's bytes. Both readings account for
// every byte and give other records: the markers', which need no deleted
// record's bytes, are read, and the end says that the bytes read both
// ways (the first case ended at exit code 0 before, as more markers than
// words showed records).
TEST(MfReader, RelativeSlotsThatBothReadingsShowAreWeighed) {
  const std::string first = std::string("\x0a", 1) + std::string(9, '\0') + "\r\n";
  const std::string empty = std::string(10, '\0') + std::string(2, '\0');
  const struct {
    const char* what;
    std::string bytes;
    int read;
  } cases[] = {
      {"two markers, one word", first + empty + std::string(10, '\0') + "\r\n", 2},
      {"one marker, one word", first + empty + std::string(10, '\0') + std::string("\r\0", 2), 1},
  };
  const std::string path = TempPath("weighed.dat");
  for (const auto& c : cases) {
    ASSERT_TRUE(mffix::WriteFile(path, c.bytes));
    for (const char* kind : {"MF", "VIS"}) {
      SCOPED_TRACE(std::string(kind) + ": " + c.what);
      Open o(kind, path, 5, 10);
      VString err;
      ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
      int read = 0;
      DrStatus st;
      while ((st = o.fd.reader->Read(1, -1, 0, -1, err)) == 0) {
        EXPECT_EQ(Record(o.fd), read == 0 ? first : c.bytes.substr(24));
        ++read;
      }
      EXPECT_EQ(read, c.read);
      EXPECT_EQ(st, DR_CORRUPT) << err.CStr();
      EXPECT_NE(std::string(err.CStr()).find("its bytes do not tell which it is"), std::string::npos) << err.CStr();
    }
  }
  ::unlink(path.c_str());
}

// Mended: the size of a relative file's markers was taken from its first
// slots, so that a file of 2-byte markers whose first slots were never
// written (all zeros) was read with 1-byte markers: a record of shifted
// bytes at exit code 0, a refusal at the first record's marker, "ends
// inside a record" for a file of empty slots alone, one row for twenty.
// Each size is tried over the whole file, and the one whose markers all
// fit is read. Where both fit and give other records, the likelier's are
// read (a 0D before each line feed is a marker's) and the end says so; a
// slot whose 2-byte marker says it was never written holds no bytes.
TEST(MfReader, RelativeMarkerSizeIsToldByTheWholeFile) {
  std::string holes = std::string(70 * 3, '\0');
  std::vector<std::string> holesRead;
  for (int k = 70; k < 1000; ++k) {
    const std::string slot = k % 4 == 0 ? std::string(3, '\0') : std::string(1, char('A' + k % 26)) + "\r\n";
    holes += slot;
    if (k % 4 != 0) holesRead.push_back(slot);
  }
  std::string lowValues = std::string(22, '\0');
  for (int k = 0; k < 20; ++k) lowValues += std::string(20, '\0') + "\r\n";
  const std::string onlySeventh = std::string(48, '\0') + std::string("\0\x07\0\0\0\0\r\n", 8);
  std::string oneOfTwelve = std::string(36, '\0');
  oneOfTwelve.replace(18, 3, std::string("\0\0\n", 3));
  const struct {
    const char* what;
    std::string bytes;
    int length;
    std::vector<std::string> read;
    DrStatus end;
    const char* said;  // the end's message, %s the file's name
  } cases[] = {
      {"2-byte markers, the first 70 of 1,000 slots never written", holes, 1, holesRead, DR_END_OF_FILE, ""},
      {"2-byte markers, twenty records of LOW-VALUES after a slot never written", lowValues, 20,
       std::vector<std::string>(20, std::string(20, '\0') + "\r\n"), DR_END_OF_FILE, ""},
      {"2-byte markers of slots never written alone", std::string(7 * 6, '\0'), 4, {}, DR_END_OF_FILE, ""},
      {"2-byte markers, only the seventh slot holds a record", onlySeventh, 6, {onlySeventh.substr(48)}, DR_CORRUPT,
       "Error while reading: '%s' reads as a relative file of two marker sizes, and its bytes do not tell which it "
       "is: as the slots of Micro Focus and VIS, 8 bytes that end in a record marker of 2 bytes, whose markers mark "
       "the 1 record read; and as such slots of 7 bytes that end in a record marker of 1 byte, whose markers mark 1 "
       "record."},
      {"1-byte markers, one record of LOW-VALUES among twelve slots", oneOfTwelve, 2,
       {std::string("\0\0\n", 3)}, DR_END_OF_FILE, ""},
      {"1-byte markers, one record of a binary count of its length among twenty slots",
       std::string("\x0c", 1) + std::string(11, '\0') + "\n" + std::string(19 * 13, '\0'), 12,
       {std::string("\x0c", 1) + std::string(11, '\0') + "\n"}, DR_CORRUPT,
       "Error while reading: '%s' reads as a relative file of two formats, and its bytes do not tell which it is: as "
       "the slots of Micro Focus and VIS, 13 bytes that end in a record marker of 1 byte, whose markers mark the 1 "
       "record read; and as the slots of GnuCOBOL, 20 bytes that begin with a length word of 8 bytes, whose words "
       "give 1 record of 12 bytes. If GnuCOBOL wrote the file, the rows are none of its records: unload them with a "
       "GnuCOBOL program that READs each and WRITEs it into a file of ORGANIZATION SEQUENTIAL, and describe and "
       "convert that file."},
  };
  const std::string path = TempPath("sizes.dat");
  for (const auto& c : cases) {
    ASSERT_TRUE(mffix::WriteFile(path, c.bytes));
    for (const char* kind : {"MF", "VIS"}) {
      SCOPED_TRACE(std::string(kind) + ": " + c.what);
      Open o(kind, path, 5, c.length);
      VString err;
      ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
      std::vector<std::string> got;
      DrStatus st;
      while ((st = o.fd.reader->Read(1, -1, 0, -1, err)) == 0) got.push_back(Record(o.fd));
      EXPECT_EQ(got, c.read);
      EXPECT_EQ(st, c.end) << err.CStr();
      std::string said = c.said;
      if (!said.empty()) {
        said.replace(said.find("%s"), 2, path);
        EXPECT_EQ(std::string(err.CStr()), said);
      }
    }
  }
  ::unlink(path.c_str());
}

// Mended: a reading whose marker bytes all stood inside another's markers
// or words was no reading of its own wherever it needed more slots holding
// a deleted record's bytes, though its records held bytes of their own. A
// file of 4-byte records and 1-byte markers (two slots never written, two
// deleted ones that kept "\0\0\0\n" and "\r\r\0\0", one never written, then
// the record "ABC\r") was read with 2-byte markers at exit code 0
// ("\0ABC"); one of 10-byte records and 1-byte markers (one record of
// LOW-VALUES, a deleted slot that kept "ABCDEF") was refused as GnuCOBOL's
// without a word of the markers' reading. A reading whose markers stand
// inside another's and that needs more slots holding a deleted record's
// bytes is none only where those slots hold the other's markers alone, or
// where the other's records are LOW-VALUES; else both are weighed, the
// likelier's records read and both named at the end, or the refusal naming
// the markers' reading. Files of 2-byte markers that the first rule or the
// second leaves to their markers are read at exit code 0, as before.
TEST(MfReader, RelativeReadingsWhoseRecordsHoldBytesOfTheirOwnAreWeighed) {
  const std::string keptTwice = std::string(10, '\0') + std::string("\0\0\0\n\0", 5) + std::string("\r\r\0\0\0", 5) +
                                std::string(5, '\0') + "ABC\r\n";
  std::string lowValues = std::string(18 * 11, '\0');
  lowValues[4 * 11 + 10] = '\n';
  lowValues.replace(6 * 11, 6, "ABCDEF");
  const std::string markerKept = std::string("\0\0\0\0\0\0\r\0\0\x02\r\n", 12);
  const std::string lowLast = std::string(6, '\0') + std::string("AB\0\0\r\0", 6) + std::string(6, '\0') +
                              std::string("\0\0\0\0\r\0", 6) + std::string("\0\0\0\0\r\n", 6);
  const struct {
    const char* what;
    std::string bytes;
    int length;
    DrStatus open;
    std::vector<std::string> read;
    const char* said;  // the open's refusal or the end's message, %s the file's name
  } cases[] = {
      {"4-byte records, 1-byte markers, deleted slots that kept bytes, then ABC CR", keptTwice, 4, DR_OK,
       {std::string("\0ABC\r\n", 6)},
       "Error while reading: '%s' reads as a relative file of two marker sizes, and its bytes do not tell which it "
       "is: as the slots of Micro Focus and VIS, 6 bytes that end in a record marker of 2 bytes, whose markers mark "
       "the 1 record read; and as such slots of 5 bytes that end in a record marker of 1 byte, whose markers mark 1 "
       "record."},
      {"10-byte records, 1-byte markers, one of LOW-VALUES, a deleted slot that kept ABCDEF", lowValues, 10,
       DR_NOT_IMPLEMENTED, {},
       "Error: '%s' is a relative file of GnuCOBOL: each of its slots of 18 bytes is a length word of 8 bytes (the "
       "length of the record after it, 0 where there is none) and a record of 10 bytes, where the slots of Micro "
       "Focus and VIS end in a record marker. GnuCOBOL's relative files are not read. To convert its records, unload "
       "them with a GnuCOBOL program that READs each and WRITEs it into a file of ORGANIZATION SEQUENTIAL, and "
       "describe and convert that file. Its bytes also read as the slots of Micro Focus and VIS, 11 bytes that end "
       "in a record marker of 1 byte, whose markers mark 1 record, a reading less likely than GnuCOBOL's: more of its "
       "empty slots hold bytes, as a deleted record's are kept (1, against 0)."},
      {"2-byte markers, a deleted slot of 1-byte markers holding a 2-byte marker's 0D", markerKept, 2, DR_OK,
       {std::string("\0\x02\r\n", 4)}, ""},
      {"2-byte markers, one record of LOW-VALUES after a deleted slot that kept AB", lowLast, 4, DR_OK,
       {std::string("\0\0\0\0\r\n", 6)}, ""},
  };
  const std::string path = TempPath("own.dat");
  for (const auto& c : cases) {
    ASSERT_TRUE(mffix::WriteFile(path, c.bytes));
    std::string said = c.said;
    if (!said.empty()) said.replace(said.find("%s"), 2, path);
    for (const char* kind : {"MF", "VIS"}) {
      SCOPED_TRACE(std::string(kind) + ": " + c.what);
      Open o(kind, path, 5, c.length);
      VString err;
      ASSERT_EQ(o.fd.reader->Open(err), c.open) << err.CStr();
      if (c.open != DR_OK) {
        EXPECT_EQ(std::string(err.CStr()), said);
        continue;
      }
      std::vector<std::string> got;
      DrStatus st;
      while ((st = o.fd.reader->Read(1, -1, 0, -1, err)) == 0) got.push_back(Record(o.fd));
      EXPECT_EQ(got, c.read);
      EXPECT_EQ(st, said.empty() ? DR_END_OF_FILE : DR_CORRUPT) << err.CStr();
      if (!said.empty()) {
        EXPECT_EQ(std::string(err.CStr()), said);
      }
    }
  }
  ::unlink(path.c_str());
}

TEST(MfReader, Mf8AlignmentAfterThirteenByteRecordAt1024) {
  // Header record of 512 bytes, an empty key block at 512, the first
  // record at 1024 (where offset 152 points: reading starts at 512 all the
  // same).
  std::string d = mffix::RecordHeader(3, 510);
  d.resize(512, '\0');
  d.replace(8, 4, "2026");
  d[50] = 4;
  mffix::Put16(d, 56, 13);
  mffix::Put16(d, 60, 2);  // records of 2 to 13 bytes
  mffix::Put32(d, 68, 3);
  mffix::PutN(d, 152, 1024, 8);
  std::string kb = mffix::RecordHeader(3, 510);
  mffix::Put16(kb, 2, 2);
  kb.resize(512, '\0');
  d += kb;
  d += mffix::RecordHeader(4, 13) + "THIRTEEN-BYTE";
  mffix::PadTo(d, 8);
  d += mffix::RecordHeader(5, 3) + "ABC";
  mffix::PadTo(d, 8);
  d += char(0);  // trailer count 0
  mffix::PadTo(d, 8);
  d += mffix::RecordHeader(4, 2) + "ZZ";
  mffix::PadTo(d, 8);
  const std::string path = TempPath("align8.dat");
  ASSERT_TRUE(mffix::WriteFile(path, d));
  Open o("MF8", path, 4, 13);
  VString err;
  ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
  auto* r = dynamic_cast<DrMf8FileReader*>(o.fd.reader);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DataStart, 512);
  EXPECT_EQ(ftello(r->DataFile), 512);
  ASSERT_EQ(r->Read(1, -1, 0, -1, err), 0) << err.CStr();
  EXPECT_EQ(Record(o.fd), "THIRTEEN-BYTE");
  EXPECT_EQ(ftello(r->DataFile), 1040);
  ASSERT_EQ(r->Read(1, -1, 0, -1, err), 0) << err.CStr();
  EXPECT_EQ(Record(o.fd), "ABC");
  ASSERT_EQ(r->Read(1, -1, 0, -1, err), 0) << err.CStr();
  EXPECT_EQ(Record(o.fd), "ZZ");
  EXPECT_EQ(r->Read(1, -1, 0, -1, err), 206);
  EXPECT_STREQ(err.CStr(), "MF80715: End of file reached");
}

}  // namespace

namespace {

// Writes bytes at a position past 4 GiB of a sparse file; false when the
// file system does not take it.
bool WriteSparse(const std::string& path, const std::string& head, off_t at, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(head.data(), 1, head.size(), f) == head.size() && fseeko(f, at, SEEK_SET) == 0 &&
            fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

TEST(MfReader, PositionsBeyondFourGiB) {
  const off_t far = off_t(5000000000LL);
  // Sequential: record number 50,000,000 of 100 bytes lies at 5,000,000,000.
  const std::string seq = TempPath("big_seq.dat");
  const std::string rec = std::string(96, 'R') + "LAST";
  if (!WriteSparse(seq, std::string(100, 'F'), far, rec)) GTEST_SKIP() << "no sparse files of 5 GB here";
  {
    Open o("MF", seq, 1, 100);
    VString err;
    ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
    ASSERT_EQ(o.fd.reader->Read(1, -1, 0, 50000000, err), 0) << err.CStr();
    EXPECT_EQ(Record(o.fd), rec);
    ASSERT_EQ(o.fd.reader->Read(-1, -1, 0, -1, err), 0) << err.CStr();
    EXPECT_EQ(Record(o.fd), std::string(100, '\0'));  // the hole before it
  }
  remove(seq.c_str());

  // IDXFORMAT8: a record past 4 GiB, found through the index, whose
  // entries hold 8-byte positions (format byte 8).
  mffix::Fixture fx;
  fx.recLen = fx.minLen = 4;
  fx.records = {"FAR!"};
  fx.keys.push_back({{{0, 4}}, false});
  const std::string eight = TempPath("big8.dat");
  ASSERT_TRUE(mffix::WriteMf8(fx, eight, 8, true));
  std::string d = mffix::ReadFile(eight);
  // Header, key block, one leaf node, the record at 3072; the leaf's one
  // entry (after the node's record header and used count, and the key)
  // points at it.
  const size_t pointerAt = 2048 + 4 + 4;
  ASSERT_EQ(d.size(), 3072u + 8);
  ASSERT_EQ(d.substr(pointerAt, 8), mffix::BeN(3072, 8));
  d.replace(pointerAt, 8, mffix::BeN(uint64_t(far), 8));
  d.resize(3072);
  ASSERT_TRUE(WriteSparse(eight, d, far, mffix::RecordHeader(4, 4) + "FAR!" + std::string(2, '\0')));
  {
    Open o("MF8", eight, 4, 4);
    VString err;
    ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
    ASSERT_EQ(o.fd.reader->Read(1, 0, 0, -1, err), 0) << err.CStr();
    EXPECT_EQ(Record(o.fd), "FAR!");
    EXPECT_EQ(o.fd.reader->Read(1, 0, 0, -1, err), 207);
  }
  remove(eight.c_str());
}

}  // namespace

// Line-sequential files of a Micro Focus program: one record per line,
// short lines filled with blanks, CR LF and LF line ends alike; a line
// longer than the record gives the record's bytes (mended: it ended the
// reading).
TEST(MfReader, LineSequentialFile) {
  const std::string path = TempPath("lines.dat");
  ASSERT_TRUE(mffix::WriteFile(path, "ABCD\r\nAB\n\nABCDE\n"));
  for (const char* kind : {"MF", "MF8"}) {
    SCOPED_TRACE(kind);
    Open o(kind, path, 2, 4);
    VString err;
    ASSERT_EQ(o.fd.reader->Open(err), 0) << err.CStr();
    std::vector<std::string> got;
    while (o.fd.reader->Read(1, -1, 0, -1, err) == 0) got.push_back(Record(o.fd));
    EXPECT_EQ(got, (std::vector<std::string>{"ABCD", "AB  ", "    ", "ABCD"}));
    EXPECT_STREQ(err.CStr(), std::string(kind) == "MF" ? "MF0325: No data read" : "MF80726: No data read");
    ASSERT_NE(o.fd.Warnings.First(), nullptr);
    EXPECT_STREQ(o.fd.Warnings.First()->text.CStr(),
                 "Warning: 1 line was longer than the record's 4 bytes (line 4): the record holds its first 4 bytes "
                 "and the rest of the line was dropped.");
    EXPECT_EQ(o.fd.reader->Read(1, -1, 0, 1, err), 203);  // no record numbers in a line file
    EXPECT_EQ(o.fd.reader->Close(err), 0);
  }
}

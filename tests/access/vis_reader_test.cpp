// VIS files written from their byte layouts: "SD" indexed files with their
// end marks, sequential and relative files; file order, record numbers and
// the reads the reader refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/readers/vis.h"
#include "access/recog.h"
#include "acu_fixture.h"

namespace {

// Builds VIS files byte by byte, opens them through one small harness and checks what the reader
// gives back: records, status codes and error texts. A test writes a file, constructs a Reader,
// which opens it at once, and then either drains it in file order or asks for single records. The
// reader leaves each record in the descriptor's layout, from where it is copied out for
// comparison. File names carry the process id, so test processes running side by side do not
// overwrite each other's files; within a test the same name is often written again.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "vis_" + std::to_string(getpid()) + "_" + name;
}

// Takes RecordSize bytes, not the maximum length, so a short record of an indexed file compares as
// "A" and not as a padded slot.
std::string Record(const DrFileDescr& fd) {
  return std::string(reinterpret_cast<const char*>(fd.Layout.Record), size_t(fd.Layout.RecordSize));
}

// Record i is "REC", its number and i stars, padded with blanks: i = 3 gives "REC3***" and five
// blanks at length 12. The resize would also cut, so with the default length texts stay whole up
// to i = 8.
std::vector<std::string> Records(int n = 7, int length = 12) {
  std::vector<std::string> r;
  for (int i = 0; i < n; ++i) {
    std::string s = "REC" + std::to_string(i) + std::string(size_t(i), '*');
    s.resize(size_t(length), ' ');
    r.push_back(s);
  }
  return r;
}

// The reader object keeps a pointer to the fd member of this struct, so a Reader must stay where
// it was built: a copy's reader would still point at the first one's descriptor.
struct Reader {
  DrFileDescr fd;
  VString err;
  DrStatus openStatus;
  // The descriptor is filled before Open, which checks it against the file. A failed open is only
  // kept in openStatus, so that tests can expect it. Without a field, the descriptor's length is
  // not held against an indexed file's own.
  Reader(const std::string& path, int organization, int32_t maxLen, bool withField = true) {
    fd.DataFileName = VString(path.c_str());
    fd.Organization = uint8_t(organization);
    fd.Layout.MaxRecordLength = maxLen;
    if (withField) {
      DrFieldDescr f(4);
      f.Name = VString("TEXT");
      f.Offset = 0;
      f.Length = maxLen;
      fd.Layout.Fields.Add(f);
    }
    fd.reader = RegRdStorage::Instance()->CreateReader(VString("VIS"));
    fd.reader->fd = &fd;
    openStatus = fd.reader->Open(err);
  }
  // Reads on until a status other than 0, which must be the given end. The error text is reset
  // before each read, so afterwards it shows whether the last read wrote one.
  std::vector<std::string> FileOrder(DrStatus end) {
    std::vector<std::string> got;
    DrStatus s;
    for (;;) {
      err = VString("untouched");
      if ((s = fd.reader->Read(1, -1, 0, -1, err)) != 0) break;
      got.push_back(Record(fd));
    }
    EXPECT_EQ(s, end) << err.CStr();
    return got;
  }
};

TEST(VisIndexed, RecordsAndTheirEndMarks) {
  // Records of several lengths, the longest as long as the slot.
  std::vector<std::string> recs = {"A", "BB", std::string(12, 'C'), "DDDD"};
  // The marks are built with explicit lengths because one of them is two zero bytes. With no mark
  // the records run to the end of the file, so trailing bytes are added only after a mark.
  for (const std::string& end : {std::string("\x0D\x0A", 2), std::string(2, '\0'), std::string()}) {
    SCOPED_TRACE(end.size());
    const std::string path = TempPath("idx.dat");
    // Bytes after an end mark are no records.
    ASSERT_TRUE(mffix::WriteFile(path, acufix::VisIndexed(recs, 12, end) + (end.empty() ? "" : "trailing bytes")));
    Reader rd(path, 4, 12);
    ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
    EXPECT_EQ(rd.fd.reader->GetMaxRecLen(), 12);
    // The minimum is the slot length too, although the file holds a record of one byte.
    EXPECT_EQ(rd.fd.reader->GetMinRecLen(), 12);
    // The end of the records leaves the error text as it was.
    EXPECT_EQ(rd.FileOrder(206), recs);
    EXPECT_STREQ(rd.err.CStr(), "untouched");
  }
  // One byte more than the slot.
  const std::string path = TempPath("long.dat");
  ASSERT_TRUE(mffix::WriteFile(path, acufix::VisIndexed({"A", std::string(13, 'X')}, 12, "")));
  Reader rd(path, 4, 12);
  ASSERT_EQ(rd.openStatus, 0);
  // The first record still comes back; the status 213 belongs to the second, whose 13 bytes exceed
  // the slot of 12.
  EXPECT_EQ(rd.FileOrder(213).size(), 1u);
  EXPECT_STREQ(rd.err.CStr(), "Vis0328: File corrupted");
  EXPECT_STREQ(rd.fd.reader->GetFormatName().CStr(), "VIS");
  EXPECT_EQ(rd.fd.reader->GetCapabilities(), 0x4030BFFFu);
}

TEST(VisIndexed, OpenChecksAndRefusedReads) {
  const std::string path = TempPath("open.dat");
  ASSERT_TRUE(mffix::WriteFile(path, acufix::VisIndexed(Records(), 12, "")));
  Reader differs(path, 4, 13);
  EXPECT_EQ(differs.openStatus, 215);
  EXPECT_STREQ(differs.err.CStr(),
               "Vis0106: RDD file differs from Data file\nRDD file says MaxRecLen is 13 while it is 12");
  // The same length of 13 passes here because no field is described, and the records come out at
  // the file's own 12 bytes.
  Reader bare(path, 4, 13, false);
  ASSERT_EQ(bare.openStatus, 0) << bare.err.CStr();
  EXPECT_EQ(bare.FileOrder(206), Records());

  Reader rd(path, 4, 12);
  ASSERT_EQ(rd.openStatus, 0);
  // The third row gives both an index and a record number, which contradict each other; the fourth
  // gives a record number alone, which an indexed file does not support.
  const struct {
    int mode, index, recNo;
    DrStatus status;
    const char* text;
  } reads[] = {
      {0, 0, -1, 201, "Vis: index read operations currently not implemented."},
      {-1, -1, -1, 201, "Vis: index read operations currently not implemented."},
      {1, 0, 2, 217, "Vis0303: index_number and rec_no mismatch"},
      {1, -1, 3, 203, "Vis0310: ReadByRecNo() is available\nfor relative and sequential files only."},
  };
  for (const auto& c : reads) {
    EXPECT_EQ(rd.fd.reader->Read(c.mode, c.index, 0, c.recNo, rd.err), c.status);
    EXPECT_STREQ(rd.err.CStr(), c.text);
  }
  // A negative mode with an index number reads on in file order.
  EXPECT_EQ(rd.fd.reader->Read(-1, 0, 0, -1, rd.err), 0) << rd.err.CStr();
  // This is the first record, so the four refused reads above did not move the position in the
  // file.
  EXPECT_EQ(Record(rd.fd), Records()[0]);
  EXPECT_EQ(rd.fd.reader->Close(rd.err), 0);
  // Closing also empties the descriptor's field list, so a second open through it would no longer
  // have the field.
  EXPECT_EQ(rd.fd.Layout.Fields.Count, 0);
  EXPECT_EQ(rd.fd.reader->Close(rd.err), 212);
  EXPECT_STREQ(rd.err.CStr(), "Vis0201: File was not opened.");
  EXPECT_EQ(rd.fd.reader->Read(1, -1, 0, -1, rd.err), 212);
  EXPECT_STREQ(rd.err.CStr(), "Vis0302: File was not opened.");

  const std::string bad = TempPath("bad.dat");
  // Long enough to be read as a header, so the signature is what fails; the next file begins with
  // "SD" but is too short.
  ASSERT_TRUE(mffix::WriteFile(bad, std::string(200, 'x')));
  Reader wrong(bad, 4, 12);
  EXPECT_EQ(wrong.openStatus, 217);
  EXPECT_EQ(std::string(wrong.err.CStr()), "Vis0105: File '" + bad + "' has wrong signature.");
  ASSERT_TRUE(mffix::WriteFile(bad, "SD short"));
  Reader cut(bad, 4, 12);
  EXPECT_EQ(cut.openStatus, 213);
  EXPECT_EQ(std::string(cut.err.CStr()), "Vis0104: File '" + bad + "' corrupted");
  // Cut after the bytes the open reads, before its records at 256: a
  // failed open leaves nothing open.
  ASSERT_TRUE(mffix::WriteFile(bad, acufix::VisIndexed(Records(), 12, "").substr(0, 200)));
  Reader inHeader(bad, 4, 12);
  EXPECT_EQ(inHeader.openStatus, 213);
  EXPECT_EQ(std::string(inHeader.err.CStr()),
            "Vis0104: File '" + bad + "' corrupted: it ends at offset 200, inside the 256 bytes of its header at offset 0.");
  // The cast is unchecked and relies on the name "VIS" creating this reader class.
  EXPECT_EQ(static_cast<DrVisFileReader*>(inHeader.fd.reader)->DataFile, nullptr);
  Reader none(TempPath("none.dat"), 4, 12);
  EXPECT_EQ(none.openStatus, 212);
  EXPECT_EQ(std::string(none.err.CStr()), "Vis0103: Cannot open file " + TempPath("none.dat") + ".");
  // The file itself is a good indexed one; organization 2 alone causes the refusal.
  Reader line(path, 2, 12);
  EXPECT_EQ(line.openStatus, 201);
  EXPECT_STREQ(line.err.CStr(), "Vis0110: Unsupported file organization.");
  Reader noname("", 1, 12);
  EXPECT_EQ(noname.openStatus, 217);
  EXPECT_STREQ(noname.err.CStr(), "Vis0102s: No file name given.");

  VString kind, err;
  int32_t minLen = 0, maxLen = 0;
  ASSERT_EQ(DrRecognizeFile(VString(path.c_str()), 0, kind, minLen, maxLen, err), 0) << err.CStr();
  EXPECT_STREQ(kind.CStr(), "VIS");
  EXPECT_EQ(maxLen, 12);
}

TEST(VisFixedSlots, SequentialAndRelative) {
  const std::string seq = TempPath("seq.dat");
  std::string bytes;
  for (const std::string& r : Records()) bytes += r;
  ASSERT_TRUE(mffix::WriteFile(seq, bytes));
  Reader rd(seq, 1, 12);
  ASSERT_EQ(rd.openStatus, 0) << rd.err.CStr();
  EXPECT_EQ(rd.FileOrder(206), Records());
  // Unlike an indexed file, a sequential one writes an error text at its end, with the same status
  // 206.
  EXPECT_STREQ(rd.err.CStr(), "Vis0325: No data read");
  ASSERT_EQ(rd.fd.reader->Read(1, -1, 0, 3, rd.err), 0) << rd.err.CStr();
  EXPECT_EQ(Record(rd.fd), Records()[3]);
  // Record numbers count from 0, and a read by number works after the end was reached and can go
  // backwards.
  EXPECT_EQ(rd.fd.reader->Read(1, -1, 0, 0, rd.err), 0);
  EXPECT_EQ(Record(rd.fd), Records()[0]);
  ASSERT_TRUE(mffix::WriteFile(seq, bytes + "SHORT"));
  Reader cut(seq, 1, 12);
  EXPECT_EQ(cut.FileOrder(213), Records());
  // Seven records of 12 bytes make 84, and "SHORT" adds 5. The total of 89 is prime, so no length
  // in the range named can divide it.
  EXPECT_STREQ(cut.err.CStr(),
               "Error while reading: the data file ends inside a record: the last 5 bytes, from offset 84, are no "
               "whole record of 12 bytes.\nThe file's 89 bytes are no whole number of records of 12 bytes; no "
               "record length from 6 to 24 bytes would divide them. A record length other than the program's often "
               "comes of the sizes of binary items: check the storage mode the descriptor was written with (Layscan "
               "-lo-stor-mode).");

  // Relative slots with a line feed, or with two marker bytes.
  for (const std::string& marker : {std::string("\n"), std::string("\r\n")}) {
    SCOPED_TRACE(marker.size());
    const std::string rel = TempPath("rel.dat");
    std::string slots;
    std::vector<std::string> want;
    for (const std::string& r : Records()) {
      slots += r + marker;
      want.push_back(r + marker);
    }
    ASSERT_TRUE(mffix::WriteFile(rel, slots));
    Reader rr(rel, 5, 12);
    ASSERT_EQ(rr.openStatus, 0) << rr.err.CStr();
    // The open finds the marker's size in the file and widens the descriptor's length from 12 to
    // 13 or 14, since the marker is given as part of the record.
    EXPECT_EQ(rr.fd.Layout.MaxRecordLength, 12 + int(marker.size()));
    EXPECT_EQ(rr.fd.reader->GetMaxRecLen(), 12 + int(marker.size()));
    EXPECT_EQ(rr.FileOrder(206), want);
    ASSERT_EQ(rr.fd.reader->Read(1, -1, 0, 5, rr.err), 0) << rr.err.CStr();
    EXPECT_EQ(Record(rr.fd), want[5]);
    // Slots run from 0 to 6, so number 9 lies past the end and gives the end status, not the one
    // for an empty slot.
    EXPECT_EQ(rr.fd.reader->Read(1, -1, 0, 9, rr.err), 206);
  }
}

// Mended: the empty and deleted slots of a relative file were given as
// records. File order passes over them, as the Micro Focus readers do, and
// a read by record number of one finds no record.
TEST(VisFixedSlots, RelativeEmptyAndDeletedSlots) {
  const struct {
    // Both markers of a row have the same size, which keeps the slots equally wide. The explicit
    // length keeps the zero byte in the second string.
    std::string record, deleted;
  } markers[] = {{"\n", std::string(1, '\0')}, {"\r\n", std::string("\r\0", 2)}};
  for (const auto& m : markers) {
    SCOPED_TRACE(m.record.size());
    const std::vector<std::string> recs = Records(4);
    const std::string rel = TempPath("relslots.dat");
    const std::string never(12 + m.record.size(), '\0');
    // Slot 0 is in use, slot 1 deleted with its text still there, slot 2 all zeros, slot 3 in use.
    ASSERT_TRUE(mffix::WriteFile(rel, recs[0] + m.record + recs[1] + m.deleted + never + recs[3] + m.record));
    Reader rr(rel, 5, 12);
    ASSERT_EQ(rr.openStatus, 0) << rr.err.CStr();
    EXPECT_EQ(rr.FileOrder(206), (std::vector<std::string>{recs[0] + m.record, recs[3] + m.record}));
    for (int32_t slot : {1, 2}) {
      EXPECT_EQ(rr.fd.reader->Read(1, -1, 0, slot, rr.err), DR_NOT_FOUND) << slot;
      EXPECT_STREQ(rr.err.CStr(), "Vis0309: Record not found");
    }
    // Record numbers count slots, passed over or not: the second record in file order is still
    // number 3.
    ASSERT_EQ(rr.fd.reader->Read(1, -1, 0, 3, rr.err), 0) << rr.err.CStr();
    EXPECT_EQ(Record(rr.fd), recs[3] + m.record);
  }
}

}  // namespace

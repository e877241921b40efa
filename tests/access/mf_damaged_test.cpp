// Damaged Micro Focus files: every header, index-block and key-block check
// answers with its own message and status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "access/datafile.h"
#include "access/readers/mf.h"
#include "mf_fixture.h"

namespace {

// The process id in the name keeps test processes that run at the same time from writing each
// other's files.
std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "mfdmg_" + std::to_string(getpid()) + "_" + name;
}

// Thirteen 20-byte records (4 + 4 + 6 + 4 + 2 characters) with a unique key on the first four. The
// keys fall from 0100 to 0088, so file order is the reverse of key order. At three entries a node
// the tree takes 5 leaves, 2 nodes above them and a root; offsets expected in the table rest on
// these 8 nodes.
mffix::Fixture Fx() {
  mffix::Fixture fx;
  for (int i = 0; i < 13; ++i) {
    // Twenty characters and the terminating NUL.
    char rec[21];
    snprintf(rec, sizeof rec, "%04dNAME%-6dCITY%02d", 100 - i, i, i % 4);
    fx.records.push_back(rec);
  }
  fx.fanout = 3;
  fx.keys.push_back({{{0, 4}}, false});
  return fx;
}

// Opens a file at construction and keeps the status and message instead of asserting, so that the
// same steps serve intact and damaged files.
struct Opened {
  DrFileDescr fd;
  VString err;
  DrStatus status;
  Opened(const char* kind, const std::string& path) {
    fd.DataFileName = VString(path.c_str());
    fd.Organization = 4;
    fd.Layout.MaxRecordLength = 20;
    fd.reader = RegRdStorage::Instance()->CreateReader(VString(kind));
    // The reader holds the address of this object's own descriptor, so an Opened must stay where
    // it was built while its reader is in use.
    fd.reader->fd = &fd;
    status = fd.reader->Open(err);
  }
};

// Each byte passes through uint8_t before it is widened; a plain char of 0x80 or more could be
// negative and would fill the upper bits with ones. The string must hold four bytes from `at`.
uint32_t Be32At(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
         uint8_t(s[at + 3]);
}

enum Family { IDX34, SCO, MF8 };
enum Target { DATA, INDEX };

struct Case {
  const char* what;
  Family family;
  Target target;
  // Edits the whole file in memory; it may change bytes or shorten the string.
  std::function<void(std::string&)> damage;
  DrStatus status;
  // "%D" stands for the data-file name, "%I" for the index-file name.
  const char* message;
};

// Each search starts again at the beginning of the text, so the names put in must not contain "%D"
// or "%I" themselves, or the loop would not end.
std::string Fill(std::string text, const std::string& data, const std::string& index) {
  for (size_t p; (p = text.find("%D")) != std::string::npos;) text.replace(p, 2, data);
  for (size_t p; (p = text.find("%I")) != std::string::npos;) text.replace(p, 2, index);
  return text;
}

TEST(MfDamaged, OpenChecksTable) {
  // The offsets follow the writers in mf_fixture.h. In an .idx file the first key description
  // starts at 512 + 6 with its length, and its root position follows at 512 + 8. In IDXFORMAT8 the
  // key block starts at 1024, its end word is at 1024 + 2 and, with 4-byte pointers, its first
  // description at 1024 + 8. A first byte of 0x32 turns the block length from 510 into 766, which
  // no longer matches the node size of 512.
  const Case cases[] = {
      {"index shorter than its first block", IDX34, INDEX, [](std::string& s) { s.resize(1000); }, 213,
       "File '%I' corrupted. EID=CF-IXI-01"},
      {"first block's header does not give the node size", IDX34, INDEX, [](std::string& s) { s[0] = 0x32; }, 217,
       "This is not an index file: %I"},
      {"17 keys", IDX34, INDEX, [](std::string& s) { mffix::Put16(s, 140, 17); }, 213,
       "File '%I' corrupted - wrong number of indices. EID=CF-IXI-04"},
      {"description longer than 80", IDX34, INDEX, [](std::string& s) { mffix::Put16(s, 512 + 6, 81); }, 213,
       "File '%I' corrupted - wrong dictionary size. EID=CF-IXI-04"},
      {"root node's used count too big", IDX34, INDEX,
       [](std::string& s) { mffix::Put16(s, Be32At(s, 512 + 8), 0x7FFF); }, 213,
       "Index file '%I' corrupted. EID=CF-IXL-03"},
      {"root node cut", IDX34, INDEX, [](std::string& s) { s.resize(Be32At(s, 512 + 8) + 100); }, 213,
       "Index file '%I' corrupted. EID=CF-IXL-02"},
      {"data header cut", IDX34, DATA, [](std::string& s) { s.resize(100); }, 213,
       "MF0104: File '%D' corrupted: it ends at offset 100, inside the 128 bytes of its header at offset 0."},
      {"letter in the header's text", IDX34, DATA, [](std::string& s) { s[9] = 'A'; }, 217,
       "MF0105: File '%D' has wrong signature."},
      {"old-format header cut", IDX34, DATA,
       [](std::string& s) {
         // 500 bytes would be enough for the 128-byte header, so the message also proves that the
         // first four bytes select the 1024-byte one.
         s.resize(500);
         s[0] = 4, s[1] = 0, s[2] = 0, s[3] = 4;
       },
       213, "MF0104o: File '%D' corrupted: it ends at offset 500, inside the 1024 bytes of its header at offset 0."},
      {"SCO index signature", SCO, INDEX, [](std::string& s) { s[0] = 0; }, 217,
       "MF0105s: File '%I' has wrong signature."},
      {"SCO index header cut", SCO, INDEX, [](std::string& s) { s.resize(100); }, 213,
       "MF0104s: File '%I' corrupted: it ends at offset 100, inside the 129 bytes of its header at offset 0."},
      {"SCO index shorter than its first block", SCO, INDEX, [](std::string& s) { s.resize(600); }, 213,
       "File '%I' corrupted. EID=CF-IXI-01"},
      {"IDXFORMAT8 key block not of type 3", MF8, DATA, [](std::string& s) { s[1024] = char((s[1024] & 0x0F) | 0x40); },
       213, "MF8I0205: File corrupted"},
      {"IDXFORMAT8 key block's end word too big", MF8, DATA, [](std::string& s) { mffix::Put16(s, 1024 + 2, 0xFFFF); },
       213, "MF8I0207: File corrupted"},
      {"IDXFORMAT8 description shorter than 28", MF8, DATA, [](std::string& s) { mffix::Put16(s, 1024 + 8, 20); }, 213,
       "MF8I0208: File '%D' corrupted - wrong dictionary size."},
      {"IDXFORMAT8 key block cut (reading from the header)", MF8, DATA,
       [](std::string& s) {
         // The writer stores the first record's position, 10240, at offset 152. That lies beyond
         // the cut at 1500 and, as the next case shows, such a position has its own message; zero
         // leaves the cut key block to be reported.
         mffix::PutN(s, 152, 0, 8);
         s.resize(1500);
       },
       213,
       "MF8I0204: Index file corrupted"},
      {"IDXFORMAT8 list of free records beyond the end", MF8, DATA,
       [](std::string& s) { mffix::PutN(s, 152, s.size() + 64, 8); }, 213,
       "MF80507: File '%D' corrupted: it ends at offset 10552, before its list of free records at offset 10616."},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string data = TempPath(std::to_string(n++) + ".dat");
    // Replaces the four characters ".dat"; the SCO writer appends ".idx" to the full name instead,
    // so its branch below sets the name again.
    std::string index = data.substr(0, data.size() - 4) + ".idx";
    const char* kind = "MF";
    if (c.family == IDX34) {
      ASSERT_TRUE(mffix::WriteIdx34(Fx(), data, index));
    } else if (c.family == SCO) {
      ASSERT_TRUE(mffix::WriteSco(Fx(), data));
      index = data + ".idx";
      kind = "MFSCO";
    } else {
      ASSERT_TRUE(mffix::WriteMf8(Fx(), data));
      kind = "MF8";
    }
    {
      // The undamaged file must open first; otherwise a wrong fixture could pass for detected
      // damage. The inner scope ends this Opened before the file is rewritten.
      Opened intact(kind, data);
      ASSERT_EQ(intact.status, 0) << intact.err.CStr();
    }
    const std::string path = c.target == DATA ? data : index;
    std::string bytes = mffix::ReadFile(path);
    c.damage(bytes);
    ASSERT_TRUE(mffix::WriteFile(path, bytes));
    Opened o(kind, data);
    EXPECT_EQ(o.status, c.status);
    const std::string got = o.err.CStr();
    EXPECT_EQ(got, Fill(c.message, data, index));
    remove(data.c_str());
    // IDXFORMAT8 has no separate index file; the failed removal is ignored.
    remove(index.c_str());
  }
}

// The old format frames every record by its total length; a length that
// cannot hold the frame, or a trailing copy that differs, is corruption.
TEST(MfDamaged, OldFormatFramesAndRecordNumbers) {
  // A whole frame here is 10 bytes in front, 6 of data and a 2-byte trailing length, 18 in all. A
  // total of 11 is less than the 12 bytes that the frame takes without data.
  struct {
    uint32_t total, trailer;
    DrStatus status;
    const char* message;
  } cases[] = {
      {18, 18, 0, ""},
      {11, 11, 213, "MF0330: File corrupted"},
      {18, 17, 213, "MF0331: File corrupted"},
  };
  for (const auto& c : cases) {
    std::string d(1024, '\0');
    d[0] = 4;
    d[3] = 4;
    // The record length in the header, equal to the MaxRecordLength set below.
    mffix::Put16(d, 90, 6);
    std::string rec(10, '\0');
    mffix::Put16(rec, 0, c.total);
    d += rec + "ABCDEF" + mffix::BeN(c.trailer, 2);
    const std::string path = TempPath("old.dat");
    ASSERT_TRUE(mffix::WriteFile(path, d));
    DrFileDescr fd;
    fd.DataFileName = VString(path.c_str());
    fd.Organization = 4;
    fd.Layout.MaxRecordLength = 6;
    fd.reader = RegRdStorage::Instance()->CreateReader(VString("MF"));
    fd.reader->fd = &fd;
    VString err;
    // The open succeeds in every row, also with a bad frame: the frame is checked when the record
    // is read.
    ASSERT_EQ(fd.reader->Open(err), 0) << err.CStr();
    EXPECT_EQ(fd.reader->Read(1, -1, 0, -1, err), c.status);
    EXPECT_STREQ(err.CStr(), c.message);
    // Indexed files are not read by record number.
    EXPECT_EQ(fd.reader->Read(1, -1, 0, 0, err), 203);
    EXPECT_STREQ(err.CStr(), "MF0310: ReadByRecNo() is available\nfor relative and sequential files only.");
    remove(path.c_str());
  }
}

}  // namespace

namespace {

// The level loads of both index families name their own class.
TEST(MfDamaged, LevelLoadMessages) {
  DrFileDescr fd;  // no reader
  VString err;
  // The checks are met one at a time: first no descriptor, then a descriptor without a reader, and
  // last both present but no level to load.
  DrMfCobolIndex mf;
  EXPECT_EQ(mf.LoadDictionary(0, 0, err), 202);
  EXPECT_STREQ(err.CStr(), "DrMfCobolIndex::LoadDictionary(): Assertion failed for 'fd'.");
  mf.SetFd(&fd);
  EXPECT_EQ(mf.LoadDictionary(0, 0, err), 202);
  EXPECT_STREQ(err.CStr(), "DrMfCobolIndex::LoadDictionary(): Assertion failed for 'fd->reader'.");
  DrMf8CobolIndex mf8;
  mf8.SetFd(&fd);
  // With a reader in place the call gets past the two assertions and reaches the check of the
  // level number.
  fd.reader = RegRdStorage::Instance()->CreateReader(VString("MF8"));
  fd.reader->fd = &fd;
  EXPECT_EQ(mf8.LoadDictionary(0, 0, err), 217);  // no level added
  EXPECT_STREQ(err.CStr(), "DrMf8CobolIndex::LoadDictionary(): Attempt to load unexistent dictionary - no such level'.");
}

}  // namespace

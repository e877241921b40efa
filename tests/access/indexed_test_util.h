// What the tests of the indexed-file readers share: a data-file object with
// the 20-byte layout ID(0,4) NAME(4,10) CITY(14,6) opened by a reader kind,
// reading in file and key order, and the exercise of a damaged file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "opened_reader.h"

namespace idxtest {

inline std::string Record(const DrFileDescr& fd) {
  return std::string(reinterpret_cast<const char*>(fd.Layout.Record), size_t(fd.Layout.RecordSize));
}

using rdtest::AddField;

inline void AddPersonFields(DrFileDescr& fd) {
  AddField(fd, "ID", 0, 4);
  AddField(fd, "NAME", 4, 10);
  AddField(fd, "CITY", 14, 6);
}

// Records sorted by one or two byte ranges, equal keys in file order.
inline std::vector<std::string> SortedBy(std::vector<std::string> r, int off, int len, int off2 = -1, int len2 = 0) {
  std::stable_sort(r.begin(), r.end(), [&](const std::string& a, const std::string& b) {
    std::string ka = a.substr(size_t(off), size_t(len)), kb = b.substr(size_t(off), size_t(len));
    if (off2 >= 0) {
      ka += a.substr(size_t(off2), size_t(len2));
      kb += b.substr(size_t(off2), size_t(len2));
    }
    return ka < kb;
  });
  return r;
}

struct Reader {
  DrFileDescr fd;
  VString err;
  DrStatus openStatus;
  Reader(const char* kind, const std::string& path, int32_t maxLen, bool withFields = true, uint8_t org = 4,
         int32_t mode = 2) {
    fd.DataFileName = VString(path.c_str());
    fd.Organization = org;
    fd.Layout.MaxRecordLength = maxLen;
    if (withFields) AddPersonFields(fd);
    fd.reader = RegRdStorage::Instance()->CreateReader(VString(kind));
    fd.reader->fd = &fd;
    openStatus = fd.reader->Open(mode, err);
  }
  std::vector<std::string> FileOrder(DrStatus end = 206) {
    std::vector<std::string> got;
    DrStatus s;
    while ((s = fd.reader->Read(1, -1, 0, -1, err)) == 0) got.push_back(Record(fd));
    EXPECT_EQ(s, end) << err.CStr();
    return got;
  }
  // Every record in the order of a key, which ends with endText.
  std::vector<std::string> KeyOrder(int set, const char* endText) {
    std::vector<std::string> got;
    DrStatus s;
    while ((s = fd.reader->Read(1, set, 0, -1, err)) == 0) got.push_back(Record(fd));
    EXPECT_EQ(s, 207) << err.CStr();
    EXPECT_STREQ(err.CStr(), endText);
    return got;
  }
  // Puts a record's values into the layout's fields.
  void Use(const std::string& r) {
    fd.Layout.SelectAllFields();
    ASSERT_EQ(fd.Layout.SetRecord(reinterpret_cast<const unsigned char*>(r.data()), int32_t(r.size())), 0);
    ASSERT_EQ(fd.Layout.DecodeRecord(err), 0) << err.CStr();
  }
};

// Opens a (damaged) file, reads everything in file order and by every key,
// searching each record found by its key and its duplicates: every status
// is one of the expected ones and every failure carries a message.
inline void Exercise(const char* kind, const std::string& path, bool withFields, const std::set<int>& openStatuses,
                     const std::set<int>& readStatuses) {
  DrFileDescr fd;
  fd.DataFileName = VString(path.c_str());
  fd.Organization = 4;
  fd.Layout.MaxRecordLength = 20;
  if (withFields) AddPersonFields(fd);
  fd.reader = RegRdStorage::Instance()->CreateReader(VString(kind));
  ASSERT_NE(fd.reader, nullptr);
  fd.reader->fd = &fd;
  VString err;
  const DrStatus open = fd.reader->Open(withFields ? 2 : 1, err);
  ASSERT_TRUE(openStatuses.count(open)) << int(open) << " " << err.CStr();
  if (open != 0) {
    ASSERT_FALSE(err.IsEmpty());
    return;
  }
  for (int n = 0; n < 200; ++n) {
    const DrStatus s = fd.reader->Read(1, -1, 0, -1, err);
    ASSERT_TRUE(readStatuses.count(s)) << int(s) << " " << err.CStr();
    if (s != 0) {
      ASSERT_FALSE(err.IsEmpty());
      break;
    }
  }
  const int sets = fd.KeyFieldSets ? fd.KeyFieldSets->Count : 0;
  for (int k = 0; k < sets; ++k) {
    for (int n = 0; n < 200; ++n) {
      const DrStatus s = fd.reader->Read(1, k, 0, -1, err);
      ASSERT_TRUE(readStatuses.count(s)) << int(s) << " " << err.CStr();
      if (s != 0) {
        ASSERT_FALSE(err.IsEmpty());
        break;
      }
      fd.Layout.SelectAllFields();
      if (fd.Layout.DecodeRecord(err) != 0) continue;
      DrStatus f = fd.reader->Read(0, k, 1, -1, err);
      for (int d = 0; f == 0 && d < 20; ++d) f = fd.reader->Read(0, k, 0, -1, err);
      ASSERT_TRUE(readStatuses.count(f)) << int(f) << " " << err.CStr();
    }
  }
  fd.reader->Close(err);
}

// Damage that fits any file: 0 cuts it anywhere, 1 sets random bytes
// anywhere, 2 sets 16-bit words to extreme values.
inline void DamageAnywhere(std::string& bytes, int how, std::mt19937& rng) {
  if (how == 0) {
    bytes.resize(rng() % bytes.size());
  } else if (how == 1) {
    for (int m = 0; m < 10; ++m) bytes[rng() % bytes.size()] = char(rng());
  } else {
    for (int m = 0; m < 4; ++m) {
      const size_t at = rng() % (bytes.size() - 1);
      bytes[at] = char(rng() % 2 ? 0xFF : 0x00);
      bytes[at + 1] = char(rng() % 2 ? 0xFF : 0x7F);
    }
  }
}

// Eight records whose duplicate key (CITY) KKKKKK is the fourth and fifth:
// in a tree of two entries a node its run crosses from one subtree into
// the next.
inline std::vector<std::string> DuplicatesAcrossSubtrees() {
  const char* cities[] = {"AAAAAA", "BBBBBB", "CCCCCC", "KKKKKK", "KKKKKK", "LLLLLL", "MMMMMM", "NNNNNN"};
  std::vector<std::string> records;
  for (int i = 0; i < 8; ++i) {
    char rec[32];
    snprintf(rec, sizeof rec, "%04dNAME%-6d%s", i, i, cities[i]);
    records.push_back(rec);
  }
  return records;
}

// The records a search by key set 0 finds for a record's key, the first
// with the key and then its duplicates.
inline std::vector<std::string> FindAll(Reader& rd, const std::string& record, DrStatus& end) {
  rd.Use(record);
  std::vector<std::string> got;
  end = rd.fd.reader->Read(0, 0, 1, -1, rd.err);
  for (int guard = 0; end == 0 && guard < 10; ++guard) {
    got.push_back(Record(rd.fd));
    end = rd.fd.reader->Read(0, 0, 0, -1, rd.err);
  }
  return got;
}

// A search that finds nothing must leave the loaded path usable: the next
// search, and reading on in key order (key set 0, the unique ID) from what
// it found, see every record.
inline void CheckSearchesAfterMisses(Reader& rd, const std::vector<std::string>& recs) {
  const std::vector<std::string> byId = SortedBy(recs, 0, 4);
  for (size_t i = 0; i < byId.size(); ++i) {
    for (const char* miss : {"0000", "0099", "9999"}) {
      rd.Use(miss + byId[i].substr(4));
      EXPECT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 207) << miss;
    }
    rd.Use(byId[i]);
    ASSERT_EQ(rd.fd.reader->Read(0, 0, 1, -1, rd.err), 0) << rd.err.CStr() << " " << byId[i];
    std::vector<std::string> got{Record(rd.fd)};
    DrStatus s;
    while ((s = rd.fd.reader->Read(1, 0, 0, -1, rd.err)) == 0 && got.size() <= recs.size()) got.push_back(Record(rd.fd));
    EXPECT_EQ(s, 207);
    EXPECT_EQ(got, std::vector<std::string>(byId.begin() + long(i), byId.end())) << byId[i];
  }
}

}  // namespace idxtest

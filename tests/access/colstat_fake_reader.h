// A reader over records held in memory, for the statistics and guessing
// tests (not registered as a kind).
#pragma once

#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/reader.h"

class ColstatFakeReader : public DrFileReader {
 public:
  std::vector<std::string> Records;
  std::string Kind = "SEQ";
  uint32_t Caps = 0x403000FFu;
  int32_t MinLen = 0, MaxLen = 0;
  size_t Next = 0;
  int Reads = 0;
  DrStatus FailAt = 0;  // status returned after the records, 0 for end of file

  using DrFileReader::Open;
  DrStatus Open(int32_t, VString&) override { return DR_OK; }
  DrStatus Close(VString&) override { return DR_OK; }
  int32_t GetMinRecLen() override { return MinLen; }
  int32_t GetMaxRecLen() override { return MaxLen; }
  uint32_t GetCapabilities() override { return Caps; }
  VString GetFormatName() override { return VString(Kind.c_str()); }
  DrStatus Read(int32_t, int32_t, int32_t, int32_t, VString& err) override {
    ++Reads;
    if (Next >= Records.size()) {
      err = VString("End of file reached.");
      return FailAt ? FailAt : DrStatus(DR_END_OF_FILE);
    }
    const std::string& r = Records[Next++];
    fd->Layout.SetRecord(reinterpret_cast<const unsigned char*>(r.data()), int32_t(r.size()));
    err = VString();
    return DR_OK;
  }
};

// A data-file object that owns a fake reader over the given records.
struct ColstatFakeFile {
  DrFileDescr File;
  ColstatFakeReader* Reader;
  explicit ColstatFakeFile(const std::vector<std::string>& records, const char* kind = "SEQ",
                           uint32_t caps = 0x403000FFu) {
    Reader = new ColstatFakeReader;
    Reader->Records = records;
    Reader->Kind = kind;
    Reader->Caps = caps;
    size_t minLen = records.empty() ? 0 : records[0].size(), maxLen = minLen;
    for (const std::string& r : records) {
      if (r.size() < minLen) minLen = r.size();
      if (r.size() > maxLen) maxLen = r.size();
    }
    Reader->MinLen = int32_t(minLen);
    Reader->MaxLen = int32_t(maxLen);
    Reader->fd = &File;
    File.reader = Reader;
    File.DataFileName = VString("fake.dat");
  }
};

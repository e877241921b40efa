// Fuzz target of one reader kind (FUZZ_READER_KIND, set by the build). The
// input is a small header and the data file, optionally followed by the
// marker "@@IDX@@" and an index file:
//   byte 0      organization code (taken modulo 6)
//   bytes 1-2   the layout's maximum record length, big-endian (modulo 4097)
//   byte 3      bit 0: EBCDIC fields; bit 1: no fields (the reader makes key
//               fields itself); bits 2-3: how line-sequential lines are
//               read (auto, plain, nuls, report)
// The file is opened, read in file order with every record decoded, read by
// the first key and searched by the last record's key, then closed: every
// step must end with a status, never a crash, a hang or a leak. The record
// length is always given: guessing it is too slow for fuzzing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "access/datafile.h"
#include "access/field.h"
#include "access/reader.h"
#include "access/readers/line_reading.h"
#include "fuzz_files.h"

#ifndef FUZZ_READER_KIND
#error "FUZZ_READER_KIND names the reader kind"
#endif

namespace {

constexpr int kMaxReads = 2000;

void AddField(DrRecordDescr& layout, const char* name, int kind, uint16_t usage, uint8_t sign,
              int32_t offset, int32_t length, int32_t scale, char alphabet) {
  DrFieldDescr f(kind);
  f.Name = VString(name);
  f.Usage = usage;
  f.Sign = sign;
  f.Offset = offset;
  f.Length = length;
  f.Scale = scale;
  f.Alphabet = alphabet;
  f.DisplayWidth = length * 2 + 2;
  if (kind == DR_KIND_FIXED) {
    static_cast<DrFixedValue*>(f.Value)->Scale = scale;
    static_cast<DrFixedValue*>(f.CondValue)->Scale = scale;
  }
  layout.Fields.Add(f);
}

// A layout that decodes the usual usages: text, signed display, packed,
// unsigned and signed binary.
void MakeLayout(DrRecordDescr& layout, int32_t maxLen, bool ebcdic) {
  layout.MaxRecordLength = maxLen;
  const char a = ebcdic ? 2 : 1;
  AddField(layout, "ID", DR_KIND_STRING, 1, 0, 0, 4, 0, a);
  AddField(layout, "AMOUNT", DR_KIND_FIXED, 2, 3, 4, 5, 2, a);
  AddField(layout, "PRICE", DR_KIND_FIXED, 11, 3, 9, 3, 1, 1);
  AddField(layout, "BIG", DR_KIND_INT, 13, 0, 12, 8, 0, 1);
  AddField(layout, "CODE", DR_KIND_INT, 6, 3, 14, 4, 0, 1);
  AddField(layout, "CITY", DR_KIND_STRING, 1, 0, 14, 6, 0, a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint8_t organization = data[0] % 6;
  const int32_t maxLen = ((data[1] << 8) | data[2]) % 4097;
  const bool ebcdic = (data[3] & 1) != 0;
  const bool noFields = (data[3] & 2) != 0;
  static const DrLineMode kLineModes[] = {DrLineMode::Auto, DrLineMode::Plain, DrLineMode::Nuls, DrLineMode::Report};
  DrSetLineMode(kLineModes[(data[3] >> 2) & 3]);
  const std::string body(reinterpret_cast<const char*>(data) + 4, size - 4);
  const size_t mark = body.find("@@IDX@@");
  const std::string file = mark == std::string::npos ? body : body.substr(0, mark);
  const std::string index = mark == std::string::npos ? std::string() : body.substr(mark + 7);
  const std::string dataPath = fuzzfiles::Path("f.dat");
  if (!fuzzfiles::Write(dataPath, reinterpret_cast<const unsigned char*>(file.data()), file.size())) return 0;
  // The index file under the names the readers look for.
  for (const char* name : {"f.idx", "f.vix"}) {
    const std::string indexPath = fuzzfiles::Path(name);
    std::remove(indexPath.c_str());
    if (mark != std::string::npos &&
        !fuzzfiles::Write(indexPath, reinterpret_cast<const unsigned char*>(index.data()), index.size()))
      return 0;
  }

  DrFileDescr fd;
  fd.DataFileName = VString(dataPath.c_str());
  fd.Organization = organization;
  if (noFields)
    fd.Layout.MaxRecordLength = maxLen;
  else
    MakeLayout(fd.Layout, maxLen, ebcdic);
  // A record length, so that the sequential reader does not guess one: the
  // guess runs two thousand rounds of statistics, seconds per input here.
  fd.Layout.RecordLength = maxLen > 0 ? maxLen : 1;
  fd.reader = RegRdStorage::Instance()->CreateReader(VString(FUZZ_READER_KIND));
  if (fd.reader == nullptr) return 0;
  fd.reader->fd = &fd;
  VString err;
  DrStatus st = fd.reader->Open(err);
  fd.AdoptChildReader();
  if (st != DR_OK) return 0;

  for (int i = 0; i < kMaxReads && fd.reader->Read(1, -1, 0, -1, err) == DR_OK; ++i) {
    fd.Layout.SelectAllFields();
    fd.Layout.DecodeRecord(err);
  }
  if (fd.KeyFieldSets != nullptr && fd.KeyFieldSets->Count > 0) {
    for (int i = 0; i < kMaxReads && fd.reader->Read(1, 0, 0, -1, err) == DR_OK; ++i) {
      fd.Layout.SelectAllFields();
      fd.Layout.DecodeRecord(err);
    }
    for (int32_t k = 0; k < fd.KeyFieldSets->Count && k < 4; ++k) fd.reader->Read(0, k, 1, -1, err);
  }
  fd.reader->Read(1, -1, 0, 0, err);  // by record number
  fd.reader->Read(-1, -1, 0, -1, err);  // backwards
  fd.reader->Close(err);
  return 0;
}

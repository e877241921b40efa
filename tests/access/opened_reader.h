// A reader kind opened by hand on a data file whose fields are text: what
// the reading tests and the indexed benchmark share. No test framework
// here, so that the benchmark can take it too.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "access/datafile.h"
#include "access/field.h"
#include "access/reader.h"
#include "lbase/vstring.h"

namespace rdtest {

// A selected text field (PIC X) of `length` bytes at `offset`.
inline void AddField(DrFileDescr& fd, const char* name, int32_t offset, int32_t length) {
  DrFieldDescr f(4);
  f.Name = VString(name);
  f.Offset = offset;
  f.Length = length;
  f.Pic = VStringPrintf("X(%d)", length);
  f.Selected = 1;
  fd.Layout.Fields.Add(f);
}

struct TextField {
  const char* name;
  int32_t offset;
  int32_t length;
};

// The file opened for reading by the reader kind; fd.reader is null where
// there is no such kind (status DR_INTERNAL).
struct Opened {
  DrFileDescr fd;
  VString err;
  DrStatus status = DR_INTERNAL;
  Opened(const char* kind, const std::string& path, uint8_t org, int32_t maxLen,
         std::initializer_list<TextField> fields) {
    fd.DataFileName = VString(path.c_str());
    fd.Organization = org;
    fd.Layout.MaxRecordLength = maxLen;
    for (const TextField& f : fields) AddField(fd, f.name, f.offset, f.length);
    fd.reader = RegRdStorage::Instance()->CreateReader(VString(kind));
    if (fd.reader == nullptr) return;
    fd.reader->fd = &fd;
    status = fd.reader->Open(DR_OPEN_NORMAL, err);
  }
  // The next record in the order of key set `keySet`, or in file order (-1).
  DrStatus Next(int32_t keySet = -1) { return fd.reader->Read(DR_READ_NEXT, keySet, 0, -1, err); }
  std::string Record() const {
    return std::string(reinterpret_cast<const char*>(fd.Layout.Record), size_t(fd.Layout.RecordSize));
  }
};

}  // namespace rdtest

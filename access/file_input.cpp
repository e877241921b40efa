#include "access/file_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "access/field.h"
#include "lbase/files.h"

FILE* DrOpenRegularFile(const char* name, bool* notRegular) {
  const int fd = VogOpenRegularFd(name, notRegular);
  if (fd < 0) {
    if (notRegular != nullptr && *notRegular) errno = EINVAL;
    return nullptr;
  }
  FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

int64_t DrFileSize(FILE* file) {
  struct stat info;
  if (file == nullptr || ::fstat(::fileno(file), &info) != 0) return -1;
  return static_cast<int64_t>(info.st_size);
}

bool DrAtEndOfFile(FILE* file) {
  const int c = std::getc(file);
  if (c == EOF) return true;
  std::ungetc(c, file);
  return false;
}

DrStatus DrCheckRecordFits(FILE* file, int64_t recordLength, VString& err) {
  const int64_t size = DrFileSize(file);
  if (size <= 0 || size >= recordLength) return DR_OK;
  err = VStringPrintf("Error: the data file is %lld bytes long, shorter than one record of %lld bytes.",
                      static_cast<long long>(size), static_cast<long long>(recordLength));
  return DR_OTHER;
}

DrStatus DrIncompleteRecord(FILE* file, int64_t offset, int64_t recordSize, VString& err) {
  const int64_t fileSize = DrFileSize(file);
  const int64_t size = fileSize > offset ? fileSize - offset : 0;
  if (recordSize >= 0) {
    err = VStringPrintf(
        "Error while reading: the data file ends inside a record: the last %lld bytes, from offset %lld, "
        "are no whole record of %lld bytes.",
        static_cast<long long>(size), static_cast<long long>(offset), static_cast<long long>(recordSize));
  } else {
    err = VStringPrintf(
        "Error while reading: the data file ends inside a record: the last %lld bytes, from offset %lld, "
        "are no whole record.",
        static_cast<long long>(size), static_cast<long long>(offset));
  }
  return DR_CORRUPT;
}

int32_t DrLineRecordLength(FILE* file, int32_t recordLength, const DrRecordDescr& layout) {
  int64_t used = DrFileSize(file);
  for (int32_t i = 0; i < layout.Fields.Count; ++i) {
    const DrFieldDescr& f = layout.Fields.Items[i];
    const int64_t end = static_cast<int64_t>(f.Offset) + f.Length;
    if (end > used) used = end;
  }
  if (used < 0) return recordLength;
  return used < recordLength ? static_cast<int32_t>(used) : recordLength;
}

#include "access/readers/seq_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include <sys/stat.h>
#include <sys/types.h>

#include "access/colstat.h"
#include "access/datafile.h"
#include "access/file_input.h"
#include "access/readers/reader_kinds.h"

namespace {

class RegRdSeq : public RegRdBase {
 public:
  RegRdSeq() : RegRdBase("SEQ", "Sequential Cobol data files", {.PlainSequential = true}) {}
  DrFileReader* CreateReader() override { return new (std::nothrow) DrSeqFileReader; }
};

}  // namespace

RegRdBase& DrSeqKind() { return DrKindRegistrar<RegRdSeq>(); }

DrSeqFileReader::~DrSeqFileReader() {
  if (DataFile != nullptr) std::fclose(DataFile);
  ReleaseSample();
  delete[] buffer_;
}

void DrSeqFileReader::ReleaseSample() {
  delete[] Sample;
  Sample = nullptr;
  SampleNext = 0;
  SampleSize = 0;
}

int32_t DrSeqFileReader::GetMinRecLen() { return MinRecLen; }
int32_t DrSeqFileReader::GetMaxRecLen() { return MaxRecLen; }
uint32_t DrSeqFileReader::GetCapabilities() { return DR_DEFAULT_CAPABILITIES; }
VString DrSeqFileReader::GetFormatName() { return VString("SEQ"); }

DrStatus DrSeqFileReader::Open(int32_t mode, VString& err) {
  (void)mode;
  DrStatus st = BecomeFileReader(err);
  if (st != DR_OK) return st;
  if (DataFile != nullptr) {  // opened again: start over
    std::fclose(DataFile);
    DataFile = nullptr;
  }
  ReleaseSample();
  blocks_.Stop();
  lines_ = DrLineReading();
  line_text_len_ = 0;
  DataFile = DrOpenRegularFile(fd->DataFileName.CStr());
  if (DataFile == nullptr) {
    err = "Cannot open file.";
    return DR_CANNOT_OPEN;
  }
  // Records are read one by one: a large stream buffer turns that into few
  // large reads (the default is one page).
  std::setvbuf(DataFile, nullptr, _IOFBF, 1 << 20);
  DrRecordDescr& layout = fd->Layout;
  switch (fd->Organization) {
    case DR_ORG_LINE_SEQUENTIAL:
      // The line end is part of the record.
      if (layout.MaxRecordLength > INT32_MAX - 2) {
        std::fclose(DataFile);
        DataFile = nullptr;
        err = "Sequential Reader: the record length is too large for a line sequential file.";
        return DR_OTHER;
      }
      st = DrRefuseBerkeleyDb(DataFile, err);
      if (st != DR_OK) {
        std::fclose(DataFile);
        DataFile = nullptr;
        return st;
      }
      line_text_len_ = DrLineRecordLength(DataFile, layout.MaxRecordLength, layout);
      lines_.RecordLength = layout.MaxRecordLength;
      lines_.Layout = &layout;
      layout.MaxRecordLength += 2;
      MaxRecLen = layout.MaxRecordLength;
      break;
    case DR_ORG_INDEXED:
      fd->Organization = DR_ORG_SEQUENTIAL;
      if (layout.RecordLength != 0) {
        MinRecLen = MaxRecLen = layout.RecordLength;
        // Records are read with the length that is reported.
        if (layout.MaxRecordLength == 0) layout.MaxRecordLength = layout.RecordLength;
      } else {
        return GuessRecLen(err);
      }
      break;
    case DR_ORG_RELATIVE:
      std::fclose(DataFile);
      DataFile = nullptr;
      err = "Sequential Reader: can read only sequential and line sequential files.";
      return DR_BAD_ORGANIZATION;
    default:
      MaxRecLen = layout.MaxRecordLength;
      break;
  }
  if (fd->Organization != DR_ORG_LINE_SEQUENTIAL) {
    // A record length beyond the whole file is a wrong descriptor, not an
    // empty file; records of varying length are no records of one length.
    st = DrCheckFixedLengthRecords(DataFile, layout.MaxRecordLength, err);
    if (st != DR_OK) {
      std::fclose(DataFile);
      DataFile = nullptr;
      return st;
    }
  }
  err = "";
  return DR_OK;
}

DrStatus DrSeqFileReader::Close(VString& err) {
  if (DataFile == nullptr) return DR_CANNOT_OPEN;
  std::fclose(DataFile);  // opened for reading only: nothing to lose
  DataFile = nullptr;
  blocks_.Stop();
  if (fd != nullptr) {
    fd->Layout.Reset();
    fd->SetKeyFieldSets(nullptr);
  }
  err = "";
  return DR_OK;
}

DrStatus DrSeqFileReader::Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo,
                               VString& err) {
  (void)keyArg;
  if (DataFile == nullptr) {
    err = "File was not opened.";
    return DR_CANNOT_OPEN;
  }
  if (mode != DR_READ_NEXT || indexNumber >= 0 || recNo >= 0) {
    err = "Sequential Reader: Only ReadNext() read finction implemented.";
    return DR_NOT_IMPLEMENTED;
  }
  const bool lines = Sample == nullptr && fd->Organization == DR_ORG_LINE_SEQUENTIAL;
  // A line record ends with CR LF after its text.
  int32_t length = lines ? line_text_len_ + 2 : fd->Layout.MaxRecordLength;
  if (length <= 0) {
    err = "No data read";
    return DR_CORRUPT;
  }
  if (Sample == nullptr && !lines) return ReadFixed(length, err);
  if (buffer_size_ != length) {
    // No record buffer for a file that holds no more bytes.
    if (Sample == nullptr && DrAtEndOfFile(DataFile)) {
      err = "End of file reached.";
      return DR_END_OF_FILE;
    }
    delete[] buffer_;
    buffer_ = new (std::nothrow) unsigned char[static_cast<size_t>(length)];
    buffer_size_ = buffer_ == nullptr ? 0 : length;
    if (buffer_ == nullptr) {
      err = "Not enough memory";
      return DR_NO_MEMORY;
    }
  }
  DrStatus st;
  if (Sample != nullptr) {
    // While the length is guessed, records come from the sample, up to the
    // record that would reach its end (the sample may stop inside it).
    int64_t end = (static_cast<int64_t>(SampleNext) + 1) * length;
    if (end >= SampleSize) return DR_END_OF_FILE;
    std::memcpy(buffer_, Sample + static_cast<int64_t>(SampleNext) * length,
                static_cast<size_t>(length));
    ++SampleNext;
    st = DR_OK;
  } else {
    st = ReadLine(length, err);
  }
  if (st != DR_OK) return st;
  fd->Layout.SetRecord(buffer_, length);
  err = VString();  // no text to allocate: this runs for every record
  return DR_OK;
}

DrStatus DrSeqFileReader::ReadFixed(int32_t length, VString& err) {
  // The records come from the blocks, from where the stream stands when
  // the first is read (the start, or after the sample that guessed the length).
  if (!blocks_.Started()) blocks_.Start(DataFile, int64_t(ftello(DataFile)));
  const int64_t start = blocks_.Position();
  const unsigned char* bytes = nullptr;
  size_t got = 0;
  const DrStatus st = blocks_.Take(static_cast<size_t>(length), bytes, got);
  if (st == DR_END_OF_FILE && got > 0) return DrIncompleteFixedRecord(DataFile, start, length, err, &fd->Layout);
  if (st == DR_END_OF_FILE) {
    err = "End of file reached.";
    return DrEndOfFixedRecords(DataFile, length, err, &fd->Layout);
  }
  if (st == DR_CORRUPT) {
    err = "Error while reading";
    return st;
  }
  if (st != DR_OK || fd->Layout.SetRecord(bytes, length) != DR_OK) {
    err = "Not enough memory";
    return DR_NO_MEMORY;
  }
  err = VString();  // no text to allocate: this runs for every record
  return DR_OK;
}

DrStatus DrSeqFileReader::ReadLine(int32_t length, VString& err) {
  DrStatus st = DrReadLineRecord(DataFile, buffer_, length, lines_, err);
  if (st != DR_OK) DrWarnOfLineReading(lines_, *fd);
  return st;
}

DrStatus DrSeqFileReader::GuessRecLen(VString& err) {
  ReleaseSample();
  Sample = new (std::nothrow) unsigned char[SampleCapacity];
  if (Sample == nullptr) {
    err = "Cannot cheate a blob for record length guessing";
    std::fclose(DataFile);
    DataFile = nullptr;
    return DR_CANNOT_OPEN;
  }
  SampleSize = static_cast<int32_t>(std::fread(Sample, 1, SampleCapacity, DataFile));
  std::rewind(DataFile);

  // A[L]: mean length of the fields guessed for records of L bytes;
  // N[L]: their number.
  static constexpr int32_t kSlots = GuessMaxLen + 1;
  double* mean = new (std::nothrow) double[3 * kSlots];
  int32_t* count = new (std::nothrow) int32_t[kSlots];
  if (mean == nullptr || count == nullptr) {
    delete[] mean;
    delete[] count;
    ReleaseSample();
    err = "Not enough memory";
    return DR_NO_MEMORY;
  }
  double* first = mean + kSlots;   // after the first pass
  double* second = first + kSlots;  // after the second pass
  DrStatus st = DR_OK;
  // One field array for all candidates: emptied by assignment, it keeps its
  // storage, so the 2,032 rounds do not allocate it again and again.
  DrFieldDescrArray fields;
  const DrFieldDescrArray none;
  for (int32_t len = GuessMinLen; len <= GuessMaxLen && st == DR_OK; ++len) {
    MinRecLen = MaxRecLen = fd->Layout.MaxRecordLength = len;
    SampleNext = 0;
    DrStat stat;
    st = DrGatherStat(*fd, stat, err);
    if (st != DR_OK) break;
    fields = none;
    st = static_cast<DrStatus>(stat.GuessFields(0, stat.ColumnCount, fields, err));
    if (st != DR_OK) break;
    double total = 0;
    for (int32_t i = 0; i < fields.Count && st == DR_OK; ++i) {
      st = stat.GuessFieldType(fields.Items[i], err);
      total += fields.Items[i].Length;
    }
    mean[len] = fields.Count > 0 ? total / fields.Count : 0.0;
    count[len] = fields.Count;
  }

  int32_t found = 0;
  if (st == DR_OK) {
    constexpr int32_t kLast = GuessMaxLen / 2;  // 1023: the candidates kept
    for (int32_t len = 0; len < kSlots; ++len) {
      first[len] = second[len] = len >= GuessMinLen ? mean[len] : 0;
    }
    // First pass: the mean over the multiples of L.
    for (int32_t len = GuessMinLen; len <= kLast; ++len) {
      if (count[len] <= 3) continue;
      double sum = 0;
      int32_t n = 0;
      for (int32_t m = len; m <= GuessMaxLen; m += len, ++n) sum += mean[m];
      first[len] = sum / n;
    }
    // Second pass: the spread of the multiples' values.
    for (int32_t len = GuessMinLen; len <= kLast; ++len) {
      if (count[len] <= 3) continue;
      double lo = 4096, hi = 0;
      for (int32_t m = len; m <= GuessMaxLen; m += len) {
        if (first[m] < lo) lo = first[m];
        if (first[m] > hi) hi = first[m];
      }
      // No field at any multiple: no spread to measure, never a candidate.
      second[len] = hi + lo > 0 ? (hi - lo) / (hi + lo) : 1e30;
    }
    // The thresholds in turn; the smallest length below one wins.
    for (int32_t k = 0; k < 26 && found == 0; ++k) {
      double limit = 0.04 + 0.01 * k;
      for (int32_t len = GuessMinLen; len <= kLast; ++len) {
        if (second[len] < limit) {
          found = len;
          break;
        }
      }
    }
  }
  delete[] mean;
  delete[] count;
  ReleaseSample();
  std::rewind(DataFile);
  if (st != DR_OK) return st;
  if (found == 0) {
    err = "Cannot guess the record length of the sequential file.";
    return DR_OTHER;
  }
  // From now on the whole file reads in records of the guessed length.
  MinRecLen = MaxRecLen = fd->Layout.MaxRecordLength = found;
  err = "";
  return DR_OK;
}

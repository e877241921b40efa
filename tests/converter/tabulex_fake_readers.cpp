// Reader kinds that exist only in the converter tests. Their files are text:
// a first line naming the kind ("#TAKE" or "#STAY"), then one record per
// line, each as long as the line (so records may be short).
//  - "TSTTAKE" makes itself the data-file object's reader when it opens, as
//    the indexed readers do;
//  - "TSTSTAY" does not, as the VIS reader does.
#include <cstdio>
#include <cstring>
#include <string>

#include "access/datafile.h"
#include "access/reader.h"

namespace {

// Serves text files as records, one per line, and counts how often that happens. The two registrar
// objects below put their kinds in the registry as they are constructed, and each creates readers
// that differ only in kind name and take-over flag. Open checks the first line, Read hands each
// later line to fd->Layout, and Close ends the run. Both kinds share the two counters.
class DrTestLineReader : public DrFileReader {
 public:
  DrTestLineReader(const char* kind, bool takeOver) : kind_(kind), take_over_(takeOver) {}
  // Not counted in closes, so a reader deleted without Close leaves opens ahead of closes.
  ~DrTestLineReader() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  using DrFileReader::Open;
  DrStatus Open(int32_t mode, VString& err) override {
    (void)mode;
    // Comes before the file is tried; the failures below do not undo it here.
    if (take_over_) {
      DrStatus st = BecomeFileReader(err);
      if (st != DR_OK) return st;
    }
    if (file_ != nullptr) std::fclose(file_);
    file_ = std::fopen(fd->DataFileName.CStr(), "rb");
    if (file_ == nullptr) {
      err = "Cannot open file.";
      return DR_CANNOT_OPEN;
    }
    std::string magic = std::string("#") + (take_over_ ? "TAKE" : "STAY");
    std::string first;
    // The file is opened in binary and only the line feed is stripped, so "#TAKE" followed by a
    // carriage return does not match.
    if (!NextLine(&first) || first != magic) {
      std::fclose(file_);
      file_ = nullptr;
      err = VStringPrintf("%s: not a file of this kind.", kind_);
      return DR_UNKNOWN_FORMAT;
    }
    ++opens;
    err = "";
    return DR_OK;
  }
  DrStatus Close(VString& err) override {
    // A second Close lands here, counts nothing and leaves err as it was.
    if (file_ == nullptr) return DR_CANNOT_OPEN;
    std::fclose(file_);
    file_ = nullptr;
    ++closes;
    if (fd != nullptr) fd->Layout.Reset();
    err = "";
    return DR_OK;
  }
  int32_t GetMinRecLen() override { return 1; }
  int32_t GetMaxRecLen() override { return 1000; }
  DrStatus Read(int32_t mode, int32_t indexNumber, int32_t keyArg, int32_t recNo,
                VString& err) override {
    (void)mode, (void)indexNumber, (void)keyArg, (void)recNo;
    if (file_ == nullptr) {
      err = "File was not opened.";
      return DR_CANNOT_OPEN;
    }
    std::string line;
    if (!NextLine(&line)) {
      err = "End of file reached.";
      return DR_END_OF_FILE;
    }
    // The line is already consumed, so another Read goes on with the one after it.
    if (line == "#FAIL") {
      err = "Error while reading";
      return DR_CORRUPT;
    }
    fd->Layout.SetRecord(reinterpret_cast<const unsigned char*>(line.data()),
                         static_cast<int32_t>(line.size()));
    err = "";
    return DR_OK;
  }
  VString GetFormatName() override { return VString(kind_); }

  static int opens;
  static int closes;

 private:
  // False only when no byte was left: "AB\n\nC" gives "AB", "", "C", then false. An empty line is
  // thus a record of length 0, not the end. Needs file_ open.
  bool NextLine(std::string* line) {
    line->clear();
    int c;
    bool any = false;
    while ((c = std::getc(file_)) != EOF) {
      any = true;
      if (c == '\n') break;
      line->push_back(static_cast<char>(c));
    }
    return any;
  }

  const char* kind_;
  bool take_over_;
  FILE* file_ = nullptr;
};

int DrTestLineReader::opens = 0;
int DrTestLineReader::closes = 0;

class RegRdTestTake : public RegRdBase {
 public:
  RegRdTestTake() { RegRdStorage::RegisterKind("TSTTAKE", "Test kind that takes over", this); }
  DrFileReader* CreateReader() override { return new DrTestLineReader("TSTTAKE", true); }
};
class RegRdTestStay : public RegRdBase {
 public:
  RegRdTestStay() { RegRdStorage::RegisterKind("TSTSTAY", "Test kind that stays behind", this); }
  DrFileReader* CreateReader() override { return new DrTestLineReader("TSTSTAY", false); }
};

// Must outlive the registry's use of the pointers their constructors pass, hence namespace scope.
RegRdTestTake regRdTestTake;
RegRdTestStay regRdTestStay;

}  // namespace

// Outside the unnamed namespace so that other test sources can link to it.
int TabulexTestReaderOpens() { return DrTestLineReader::opens; }
int TabulexTestReaderCloses() { return DrTestLineReader::closes; }

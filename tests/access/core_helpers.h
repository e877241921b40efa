// Helpers shared by the data-access core tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "access/field.h"
#include "access/value.h"

namespace coretest {

// Builds the inputs the data-access tests share: byte vectors, single fields, scratch files and
// record-descriptor text. A test typically joins lines from LayscanData, passes them to LayscanRdd
// for the surrounding text, and writes the result through a TempDir, whose files last as long as
// the object. ReadFile brings a written file back for comparison.
inline std::vector<unsigned char> Bytes(std::initializer_list<int> b) {
  std::vector<unsigned char> v;
  for (int x : b) v.push_back(static_cast<unsigned char>(x));
  return v;
}

// Copies the characters without a terminating NUL; NULs inside the string are kept.
inline std::vector<unsigned char> Chars(const std::string& s) {
  return std::vector<unsigned char>(s.begin(), s.end());
}

// A field of the given coding with a fresh value of the given kind.
inline DrFieldDescr MakeField(uint16_t usage, uint8_t sign, int32_t length, int kind,
                              int32_t scale = 0, char alphabet = 1) {
  DrFieldDescr f(kind);
  f.Name = VString("F");
  f.Usage = usage;
  f.Sign = sign;
  f.Length = length;
  f.Scale = scale;
  f.Alphabet = alphabet;
  // A fixed-point value carries its own scale beside the field's. The value and the condition
  // operand both need it, so that decoded numbers and conditions are on the same scale.
  if (kind == DR_KIND_FIXED) {
    static_cast<DrFixedValue*>(f.Value)->Scale = scale;
    static_cast<DrFixedValue*>(f.CondValue)->Scale = scale;
  }
  return f;
}

// A scratch directory removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    // mkdtemp replaces the X characters in place, so the template must be a writable array and not
    // a string literal.
    char tmpl[] = "/tmp/coretestXXXXXX";
    char* p = mkdtemp(tmpl);
    if (p != nullptr) path_ = p;
  }
  ~TempDir() {
    // The path stays empty when mkdtemp failed, and then there is nothing to remove.
    if (!path_.empty()) {
      std::string cmd = "rm -rf '" + path_ + "'";
      // The result is looked at but not acted on: a directory that cannot be removed does not fail
      // the test.
      if (std::system(cmd.c_str()) != 0) {
      }
    }
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& content) const {
    std::string p = File(name);
    // Opening truncates an existing file, so a test can reuse one name for many contents. The
    // stream is closed on return, before the caller opens the path.
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p;
  }

 private:
  std::string path_;
};

// One DATA line in the layout Layscan writes.
inline std::string LayscanData(char flag, int ll, const char* pl, const char* name, const char* cat,
                               const char* usage, const char* sign, const char* from, const char* to,
                               int offset, int bitOffset, int length, const char* pic) {
  char lls[8], padded[64], line[256];
  std::snprintf(lls, sizeof lls, "%2d", ll);
  // Pads the name to 34 characters to keep the later columns in place; a longer name pushes them
  // to the right.
  std::snprintf(padded, sizeof padded, "%-34s", name);
  std::snprintf(line, sizeof line, "%cDATA %2s %s %s  %s   %s  %s %4s %4s %5d %5d %5d %s\n", flag,
                lls, pl, padded, cat, usage, sign, from, to, offset, bitOffset, length, pic);
  return line;
}

// The record-descriptor text Layscan writes for one record.
inline std::string LayscanRdd(const char* record, const char* alphabetLine, const std::string& dataLines,
                              int recordLength) {
  std::string s = ".FDDcomment\n//\n// Record descriptor written by Layscan (Veltrane Systems)\n";
  s += "// You may remove unwanted DATA entries. Do not remove RECORDLENGTH and MAXRECORDLENGTH lines.\n";
  s += "//\nDECIMALPOINT PERIOD\nCURRENCYCHAR \"$\"\n";
  s += std::string(alphabetLine) + "\n\n";
  s += "//    LL PL Name                                Cat Usage Sign Occurs  Offs BitOfs Leng Pic\n";
  s += "// " + std::string(88, '-') + "\n";
  s += std::string("RECORD ") + record + "\n";
  s += dataLines;
  // Both lengths get the same number, which describes a record of fixed length.
  s += "//\nRECORDLENGTH    " + std::to_string(recordLength) + "\n";
  s += "MAXRECORDLENGTH " + std::to_string(recordLength) + "\n";
  s += ".ENDcomment\n";
  return s;
}

// A file that cannot be opened gives an empty string, the same as an empty file. Binary mode keeps
// line ends as they are.
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace coretest

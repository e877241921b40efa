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

inline std::vector<unsigned char> Bytes(std::initializer_list<int> b) {
  std::vector<unsigned char> v;
  for (int x : b) v.push_back(static_cast<unsigned char>(x));
  return v;
}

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
    char tmpl[] = "/tmp/coretestXXXXXX";
    char* p = mkdtemp(tmpl);
    if (p != nullptr) path_ = p;
  }
  ~TempDir() {
    if (!path_.empty()) {
      std::string cmd = "rm -rf '" + path_ + "'";
      if (std::system(cmd.c_str()) != 0) {
      }
    }
  }
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  std::string Write(const std::string& name, const std::string& content) const {
    std::string p = File(name);
    std::ofstream out(p, std::ios::binary);
    out << content;
    return p;
  }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace coretest

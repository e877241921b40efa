// Fuzz target of the descriptor loader: the input is an FDD file (which may
// name itself as its RDD, or a file "f.rdd" that holds the same text) and an
// RDD file. Both are loaded as Tabulex loads them; what loads is written back
// and loaded again.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "access/cifstream.h"
#include "access/datafile.h"
#include "access/field.h"
#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string fdd = fuzzfiles::Path("f.fdd");
  const std::string rdd = fuzzfiles::Path("f.rdd");
  static const bool dataFile = fuzzfiles::Write(fuzzfiles::Path("f.dat"),
                                                reinterpret_cast<const unsigned char*>("0123456789"), 10);
  (void)dataFile;
  if (!fuzzfiles::Write(fdd, data, size) || !fuzzfiles::Write(rdd, data, size)) return 0;

  {
    DrFileDescr fd;
    fd.FddName = VString(fdd.c_str());
    VString err;
    if (fd.LoadFdd(err, 0) == DR_OK && fd.Layout.LoadRdd(err, 10, 1, 2) == DR_OK) {
      std::ostringstream out;
      fd.WriteFdd(out, 1);
    }
  }
  DrRecordDescr record;
  cifstream s;
  s.Load(VString(rdd.c_str()));
  VString err;
  if (s.ParseRdd(record, err, 50, 0, 1) == DR_OK) {
    std::ostringstream out;
    record.WriteRdd(out);
    const std::string text = out.str();
    const std::string again = fuzzfiles::Path("g.rdd");
    if (fuzzfiles::Write(again, reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
      DrRecordDescr back;
      cifstream t;
      t.Load(VString(again.c_str()));
      t.ParseRdd(back, err, 50, 0, 1);
    }
  }
  return 0;
}

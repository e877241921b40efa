// Reading speed of the indexed readers against the sequential reader: writes
// an indexed file of each format the test fixtures can write (Micro Focus
// IDXFORMAT 3/4, SCO and IDXFORMAT8, RM/COBOL (read as RM and as FSC),
// ACUCOBOL versions 3 and 4, VIS), of about 100 MB of 100-byte records with
// one unique key, and reads it through the reader, in key order and in file
// order, twice each (the page cache warm): the processor time per record of
// the second run, beside the SEQ reader's on a fixed-length file of the
// same records. The keys are laid out twice: in file order (a file loaded
// in key order) and scattered (record i holds key i * 7919 mod n: each read
// in key order lands far from the one before). VIS files are read in file
// order only: the reader reads no key.
//
// Usage: indexed_bench [records] [work folder]   (1,000,000 and /tmp)
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/organization.h"
#include "access/reader.h"
#include "tests/access/acu_fixture.h"
#include "tests/access/keyed_fixtures.h"
#include "tests/access/mf_fixture.h"
#include "tests/access/opened_reader.h"
#include "tests/access/rm_fixture.h"

namespace {

constexpr int kRecLen = 100;
constexpr int kKeyLen = 10;

double CpuSeconds() {
  struct rusage usage;
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Record i: its key (scattered or in file order), then text and digits.
std::string MakeRecord(long i, long n, bool scattered) {
  const long key = scattered ? (i * 7919) % n : i;
  char r[kRecLen + 1];
  std::snprintf(r, sizeof r, "K%09ldCUSTOMER %08ld %-20s%-30s%010ld", key, i, (i % 3) ? "SMITH" : "JONES",
                (i % 2) ? "SPRINGFIELD" : "SHELBYVILLE", i * 37);
  std::string s(r);
  s.resize(kRecLen, ' ');
  return s;
}

struct Timing {
  long records = 0;
  double seconds = 0;
  bool ok = false;
  std::string why;
};

// Reads the whole file through the reader kind: in key order (key set 0) or
// in file order; the second of two runs.
Timing ReadAll(const char* kind, const std::string& path, uint8_t org, bool keyOrder) {
  Timing t;
  for (int run = 0; run < 2; ++run) {
    rdtest::Opened o(kind, path, org, kRecLen, {{"KEY", 0, kKeyLen}, {"REST", kKeyLen, kRecLen - kKeyLen}});
    if (o.fd.reader == nullptr) {
      t.why = "no such reader kind";
      return t;
    }
    if (o.status != DR_OK) {
      t.why = o.err.CStr();
      return t;
    }
    const double start = CpuSeconds();
    long n = 0;
    DrStatus st;
    while ((st = o.Next(keyOrder ? 0 : -1)) == DR_OK) ++n;
    t.seconds = CpuSeconds() - start;
    t.records = n;
    t.ok = st == DR_END_OF_FILE || st == DR_NOT_FOUND;
    if (!t.ok) t.why = o.err.CStr();
    o.fd.reader->Close(o.err);
  }
  return t;
}

void Report(const char* what, const Timing& t, double seqPerRecord, long expected) {
  if (!t.ok || t.records != expected) {
    std::printf("  %-28s failed after %ld records: %s\n", what, t.records, t.why.c_str());
    return;
  }
  const double perRecord = t.seconds / static_cast<double>(t.records) * 1e9;
  std::printf("  %-28s %7.3f s, %6.0f ns per record: %5.2f x SEQ's\n", what, t.seconds, perRecord,
              seqPerRecord > 0 ? perRecord / seqPerRecord : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
  const std::string work = argc > 2 ? argv[2] : "/tmp";
  const std::string dir = work + "/indexed_bench." + std::to_string(::getpid());
  if (n <= 0 || std::system(("mkdir -p '" + dir + "'").c_str()) != 0) {
    std::fprintf(stderr, "cannot prepare %s\n", dir.c_str());
    return 1;
  }
  bool ok = true;
  for (bool scattered : {false, true}) {
    std::vector<std::string> records;
    records.reserve(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) records.push_back(MakeRecord(i, n, scattered));
    std::string flat;
    for (const std::string& r : records) flat += r;
    const std::string seqPath = dir + "/seq.dat";
    ok = ok && mffix::WriteFile(seqPath, flat);
    flat = std::string();
    const Timing seq = ReadAll("SEQ", seqPath, DR_ORG_SEQUENTIAL, false);
    if (!seq.ok) {
      std::fprintf(stderr, "SEQ failed: %s\n", seq.why.c_str());
      return 1;
    }
    const double seqPerRecord = seq.seconds / static_cast<double>(seq.records) * 1e9;
    std::printf("%ld records of %d bytes, keys %s; processor time of the second of two reads:\n", n, kRecLen,
                scattered ? "scattered (key order jumps about the file)" : "in file order");
    Report("SEQ, fixed-length file", seq, seqPerRecord, n);
    const mffix::KeyDef keyDef{{{0, kKeyLen}}, false};

    struct Format {
      const char* name;
      const char* kind;
      std::string path;
      bool keys;
    };
    std::vector<Format> formats;
    {
      mffix::Fixture fx = keyedfix::Mf(records, kRecLen, keyDef);
      const std::string p = dir + "/idx4.dat";
      if (mffix::WriteIdx34(fx, p, dir + "/idx4.idx")) formats.push_back({"MF IDXFORMAT 3/4", "MF", p, true});
      const std::string s = dir + "/sco.dat";
      if (mffix::WriteSco(fx, s)) formats.push_back({"MFSCO", "MFSCO", s, true});
      fx.fanout = 48;
      const std::string m8 = dir + "/mf8.dat";
      if (mffix::WriteMf8(fx, m8)) formats.push_back({"MF8", "MF8", m8, true});
    }
    {
      rmfix::Fixture fx = keyedfix::Rm(records, kRecLen, keyDef);
      fx.emptyEntries = false;
      fx.spareBlocks = false;
      const std::string p = dir + "/rm.dat";
      if (rmfix::Write(fx, p)) {
        formats.push_back({"RM", "RM", p, true});
        formats.push_back({"FSC (the same file)", "FSC", p, true});
      }
    }
    for (int version : {3, 4}) {
      acufix::Fixture fx = keyedfix::Acu(records, kRecLen, keyDef, version);
      fx.skipEvery = 0;
      fx.highValues = true;
      const std::string p = dir + "/acu" + std::to_string(version) + ".dat";
      if (acufix::WriteIndexed(fx, p, dir + "/acu" + std::to_string(version) + ".vix"))
        formats.push_back({version == 3 ? "ACU version 3" : "ACU version 4", "ACU", p, true});
    }
    {
      const std::string p = dir + "/vis.dat";
      if (mffix::WriteFile(p, acufix::VisIndexed(records, kRecLen, std::string("\x0D\x0A", 2))))
        formats.push_back({"VIS", "VIS", p, false});
    }
    records = std::vector<std::string>();
    for (const Format& f : formats) {
      struct stat info;
      const double size = ::stat(f.path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) : 0.0;
      std::printf(" %s (%.1f MB):\n", f.name, size / 1e6);
      if (f.keys) Report("in key order", ReadAll(f.kind, f.path, DR_ORG_INDEXED, true), seqPerRecord, n);
      Report("in file order", ReadAll(f.kind, f.path, DR_ORG_INDEXED, false), seqPerRecord, n);
    }
  }
  std::system(("rm -rf '" + dir + "'").c_str());
  return ok ? 0 : 1;
}

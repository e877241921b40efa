// Conversion speed: generates a fixed-length file of 100-byte records with
// eight fields (text, unsigned and signed DISPLAY, COMP-3, COMP, a date,
// text, unsigned DISPLAY), converts it to a dBASE table and prints the input
// rate in MB/s and records/s, then the same figures for a plain block copy
// of the file into records of the table's record size (the floor: reading,
// widening and writing only), measured in the same run, and the ratio of the
// two times. The conversion is timed twice: into a new table, then over
// the table it wrote. Last, a line-sequential file of one line that holds
// 10,000 short lines of a printed report between page marks, for a record
// of 8,000 bytes: each record must cost its own bytes, not the record's
// length read again. Then two line-sequential files of as many records as
// the first, laid out as cobc writes them: a LOW-VALUES field before blank
// fields at each record's end (NULs before the line feed), and binary and
// packed fields whose small values are NULs before bytes below 0x20. Last,
// the binary and packed fields written with a NUL before each byte below
// 0x20 (as Micro Focus and GnuCOBOL's COB_LS_NULLS write them): every line
// longer than the record, read by default with its NULs as escapes.
// Then the fixed-length file again through every reader kind (FILEFORMAT
// MF is what Layscan writes by default): the processor time of each (user
// and system, the better of two runs) beside SEQ's, and the ratio; a kind
// that does not read such a file says so.
//
// Usage: tabulex_bench [records] [work folder]   (1,000,000 and /tmp)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "access/reader.h"
#include "converter/dbf_output.h"

namespace {

constexpr int kRecLen = 100;

void PutDigits(char* p, int width, unsigned long long v) {
  for (int i = width - 1; i >= 0; --i) {
    p[i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
}

void MakeRecord(long i, char* r) {
  std::memset(r, ' ', kRecLen);
  int n = std::snprintf(r, 31, "CUSTOMER %08ld %s", i, (i % 3) ? "SMITH" : "JONES");
  r[n] = ' ';
  PutDigits(r + 30, 8, static_cast<unsigned long long>(i * 7 % 100000000));
  // S9(7)V99, sign in the zone of the last digit.
  long amount = (i * 12345) % 1000000000;
  PutDigits(r + 38, 9, static_cast<unsigned long long>(amount));
  if (i % 2) r[46] = static_cast<char>(r[46] + 0x40);  // negative: 'p'..'y'
  // S9(9)V99 COMP-3: 11 digits and a sign nibble in 6 bytes.
  unsigned long long price = static_cast<unsigned long long>(i) * 98765 % 100000000000ULL;
  unsigned char nibbles[12];
  for (int k = 10; k >= 0; --k) {
    nibbles[k] = static_cast<unsigned char>(price % 10);
    price /= 10;
  }
  nibbles[11] = (i % 5 == 0) ? 0x0D : 0x0C;
  for (int k = 0; k < 6; ++k) r[47 + k] = static_cast<char>(nibbles[2 * k] << 4 | nibbles[2 * k + 1]);
  // S9(9) COMP, big-endian.
  int32_t code = static_cast<int32_t>((i * 7919) % 999999999) * ((i % 7 == 0) ? -1 : 1);
  uint32_t u = static_cast<uint32_t>(code);
  for (int k = 0; k < 4; ++k) r[53 + k] = static_cast<char>(u >> (24 - 8 * k));
  // YYYYMMDD
  PutDigits(r + 57, 8,
            static_cast<unsigned long long>((1950 + i % 70) * 10000 + (i % 12 + 1) * 100 + i % 28 + 1));
  std::memcpy(r + 65, (i % 2) ? "SPRINGFIELD" : "SHELBYVILLE", 11);
  PutDigits(r + 90, 10, static_cast<unsigned long long>(i));
}

// Reads up to n bytes, retrying short reads; the count read, -1 on error.
ssize_t ReadFull(int fd, char* p, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, p + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

bool WriteFull(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// The floor: the least any conversion must do. Reads the file in blocks of
// about 1 MB, widens each record in memory into a record of the table's
// size (the bytes copied, the rest blank) and writes the widened block.
bool PlainCopy(const std::string& from, const std::string& to, int out_len) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = in < 0 ? -1 : ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) {
    if (in >= 0) ::close(in);
    return false;
  }
  constexpr size_t kRecords = (1 << 20) / kRecLen;
  const size_t width = static_cast<size_t>(out_len);
  const size_t copied = static_cast<size_t>(out_len < kRecLen ? out_len : kRecLen);
  std::vector<char> block(kRecords * kRecLen), rows(kRecords * width, ' ');
  bool ok = true;
  ssize_t n;
  while (ok && (n = ReadFull(in, block.data(), block.size())) > 0) {
    const size_t records = static_cast<size_t>(n) / kRecLen;
    for (size_t i = 0; i < records; ++i) std::memcpy(&rows[i * width], &block[i * kRecLen], copied);
    ok = WriteFull(out, rows.data(), records * width);
  }
  ok = ok && n == 0;
  ::close(in);
  return ::close(out) == 0 && ok;
}

// The record length in a dBASE header (bytes 10 and 11, little-endian).
int DbfRecordLength(const std::string& path) {
  unsigned char h[12];
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return -1;
  bool ok = std::fread(h, 1, sizeof h, f) == sizeof h;
  std::fclose(f);
  return ok ? h[10] | h[11] << 8 : -1;
}

bool WriteText(const std::string& path, const char* text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fputs(text, f) >= 0;
  return std::fclose(f) == 0 && ok;
}

// Converts a line-sequential file of `records` lines, each made by `line`,
// described by `rdd`; prints the time.
template <typename MakeLine>
bool LineFile(const std::string& work, const char* what, long records, const char* rdd, MakeLine&& line) {
  const std::string dir = work + "/tabulex_bench_" + what + "." + std::to_string(::getpid());
  if (std::system(("mkdir -p '" + dir + "'").c_str()) != 0) return false;
  std::string text;
  for (long i = 0; i < records; ++i) text += line(i);
  bool ok = WriteText(dir + "/lines.rdd", rdd) &&
            WriteText(dir + "/lines.fdd",
                      "FILEFORMAT SEQ\nDATAFILE \"lines.txt\"\nORGANIZATION LINESEQUENTIAL\nRDDFILE \"lines.rdd\"\n");
  if (ok) {
    FILE* f = std::fopen((dir + "/lines.txt").c_str(), "wb");
    ok = f != nullptr && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f != nullptr) ok = std::fclose(f) == 0 && ok;
  }
  if (ok) {
    MemoFieldList memos;
    int32_t* flags = nullptr;
    VString err;
    const auto start = std::chrono::steady_clock::now();
    const DrStatus st = ConvertToDbf(VString((dir + "/lines.fdd").c_str()), VString((dir + "/lines.dbf").c_str()), 0,
                                     0, memos, &flags, err);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    delete[] flags;
    ok = st == DR_OK;
    if (ok)
      std::printf("%s: %ld lines (%zu bytes) in %.3f s\n", what, records, text.size(), seconds);
    else
      std::fprintf(stderr, "%s conversion failed (%d): %s\n", what, st, err.CStr());
  }
  std::system(("rm -rf '" + dir + "'").c_str());
  return ok;
}

// One line of 10,000 "A<FF>" pairs, longer than the 8000-byte record: read
// as a printed report, 10,000 records.
bool LongLineOfPageMarks(const std::string& work) {
  return LineFile(work, "long line", 1,
                  "RECORD LINE\nMAXRECORDLENGTH 8000\nDATA 5 2 TEXT X @ @ @ @ 0 0 20 X(20)\n", [](long) {
                    std::string line;
                    for (int i = 0; i < 10000; ++i) line += "A\f";
                    return line + "\n";
                  });
}

// "1ALPHA " then three NULs (a LOW-VALUES X(3)), blanks dropped at the end.
bool NulFillerLines(const std::string& work, long records) {
  return LineFile(work, "nul filler", records,
                  "RECORD R\nMAXRECORDLENGTH 14\nDATA 1 05 ID N D @ @ @ 0 0 1 9\n"
                  "DATA 1 05 NAME X @ @ @ @ 1 0 6 X(6)\nDATA 1 05 NOTE X @ @ @ @ 10 0 4 X(4)\n",
                  [](long i) {
                    std::string line = std::to_string(i % 10) + (i % 2 ? "ALPHA " : "BETA  ");
                    return line + std::string(3, '\0') + "\n";
                  });
}

const char* kBinaryRdd =
    "RECORD R\nMAXRECORDLENGTH 14\nDATA 1 05 CODE N COMP @ @ @ 0 0 2 9(4)\n"
    "DATA 1 05 NAME X @ @ @ @ 2 0 8 X(8)\nDATA 1 05 AMOUNT N COMP-3 T @ @ 10 0 4 S9(5)V99\n";

// The record of a 9(4) COMP, a name and an S9(5)V99 COMP-3 that fill it.
std::string BinaryRecord(long i) {
  const long code = 1 + i % 8;  // no byte of a line end
  long cents = i % 50 * 100;
  unsigned char packed[4];
  packed[3] = static_cast<unsigned char>((cents % 10) << 4 | 0x0C);
  cents /= 10;
  for (int k = 2; k >= 0; --k) {
    packed[k] = static_cast<unsigned char>(cents % 10 | (cents / 10 % 10) << 4);
    cents /= 100;
  }
  std::string record(1, static_cast<char>(code >> 8));
  record += static_cast<char>(code & 0xFF);
  record += i % 2 ? "ROSSI   " : "AFFITTO ";
  record.append(reinterpret_cast<const char*>(packed), 4);
  return record;
}

bool BinaryFieldLines(const std::string& work, long records) {
  return LineFile(work, "binary fields", records, kBinaryRdd, [](long i) { return BinaryRecord(i) + "\n"; });
}

// The same records with a NUL before each byte below 0x20 (the COMP-3's
// last byte, 0x0C, among them).
bool NulEscapedLines(const std::string& work, long records) {
  return LineFile(work, "nul escapes", records, kBinaryRdd, [](long i) {
    std::string line;
    for (char c : BinaryRecord(i)) {
      if (static_cast<unsigned char>(c) < 0x20) line += '\0';
      line += c;
    }
    return line + "\n";
  });
}

// Processor time of this process so far, user and system, in seconds.
struct CpuTime {
  double user = 0, system = 0;
  double Total() const { return user + system; }
};

CpuTime CpuNow() {
  struct rusage usage;
  CpuTime t;
  if (::getrusage(RUSAGE_SELF, &usage) != 0) return t;
  t.user = static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6;
  t.system = static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
  return t;
}

// One conversion through the reader kind `kind`: its processor time and
// wall time; false with the first line of the message when it fails.
bool ConvertThrough(const std::string& dir, const char* kind, CpuTime& cpu, double& wall, std::string& why) {
  const std::string fdd = dir + "/kind.fdd";
  const std::string text = std::string("FILEFORMAT ") + kind +
                           "\nDATAFILE \"bench.dat\"\nORGANIZATION SEQUENTIAL\nRDDFILE \"bench.rdd\"\n";
  if (!WriteText(fdd, text.c_str())) {
    why = "cannot write " + fdd;
    return false;
  }
  // Each run writes a new table, as the first conversion above does.
  std::remove((dir + "/kind.dbf").c_str());
  MemoFieldList memos;
  int32_t* flags = nullptr;
  VString err;
  const CpuTime before = CpuNow();
  const auto start = std::chrono::steady_clock::now();
  const DrStatus st = ConvertToDbf(VString(fdd.c_str()), VString((dir + "/kind.dbf").c_str()), 0, 0, memos, &flags,
                                   err);
  wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const CpuTime after = CpuNow();
  delete[] flags;
  cpu.user = after.user - before.user;
  cpu.system = after.system - before.system;
  if (st == DR_OK) return true;
  why = err.CStr();
  why = why.substr(0, why.find('\n'));
  return false;
}

// The fixed-length file through every reader kind the user can name, each
// the better of two runs, against SEQ's time.
bool EveryReaderKind(const std::string& dir, long records) {
  RegRdStorage* kinds = RegRdStorage::Instance();
  if (kinds == nullptr) return false;
  std::printf("readers: the %ld records of %d bytes through each reader kind (processor time, the better of two runs)\n",
              records, kRecLen);
  double seq = 0;
  std::vector<std::string> names;
  names.push_back("SEQ");  // first: the figure the others are set beside
  for (int32_t i = 0; i < kinds->Count; ++i)
    if (std::strcmp(kinds->KindNames[i].CStr(), "SEQ") != 0) names.push_back(kinds->KindNames[i].CStr());
  bool ok = true;
  for (const std::string& name : names) {
    CpuTime best;
    double bestWall = 0;
    std::string why;
    bool read = true;
    for (int run = 0; run < 2 && read; ++run) {
      CpuTime cpu;
      double wall = 0;
      read = ConvertThrough(dir, name.c_str(), cpu, wall, why);
      if (read && (run == 0 || cpu.Total() < best.Total())) {
        best = cpu;
        bestWall = wall;
      }
    }
    if (!read) {
      std::printf("  %-6s does not read it: %s\n", name.c_str(), why.c_str());
      ok = ok && name != "SEQ";
      continue;
    }
    if (name == "SEQ") seq = best.Total();
    std::printf("  %-6s %6.3f s (user %.3f, system %.3f), wall %.3f s: %.2f x SEQ's\n", name.c_str(), best.Total(),
                best.user, best.system, bestWall, seq > 0 ? best.Total() / seq : 0.0);
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  long records = argc > 1 ? std::atol(argv[1]) : 1000000;
  std::string work = argc > 2 ? argv[2] : "/tmp";
  std::string dir = work + "/tabulex_bench." + std::to_string(::getpid());
  if (records <= 0 || std::system(("mkdir -p '" + dir + "'").c_str()) != 0) {
    std::fprintf(stderr, "cannot prepare %s\n", dir.c_str());
    return 1;
  }
  std::string data = dir + "/bench.dat";
  FILE* f = std::fopen(data.c_str(), "wb");
  if (f == nullptr) return 1;
  char rec[kRecLen];
  for (long i = 0; i < records; ++i) {
    MakeRecord(i, rec);
    if (std::fwrite(rec, 1, kRecLen, f) != kRecLen) return 1;
  }
  if (std::fclose(f) != 0) return 1;
  if (!WriteText(dir + "/bench.rdd",
                 "RECORD BENCH\nRECORDLENGTH 100\nMAXRECORDLENGTH 100\n"
                 "DATA 5 2 NAME X @ @ @ @ 0 0 30 X(30)\n"
                 "DATA 5 2 QTY N D @ @ @ 30 0 8 9(8)\n"
                 "DATA 5 2 AMOUNT N D T @ @ 38 0 9 S9(7)V99\n"
                 "DATA 5 2 PRICE N COMP-3 T @ @ 47 0 6 S9(9)V99\n"
                 "DATA 5 2 CODE N COMP T @ @ 53 0 4 S9(9)\n"
                 "DATA 5 2 DAY N D @ @ @ 57 0 8 9(8) YYYYMMDD\n"
                 "DATA 5 2 CITY X @ @ @ @ 65 0 25 X(25)\n"
                 "DATA 5 2 REF N D @ @ @ 90 0 10 9(10)\n") ||
      !WriteText(dir + "/bench.fdd",
                 "FILEFORMAT SEQ\nDATAFILE \"bench.dat\"\nORGANIZATION SEQUENTIAL\n"
                 "RDDFILE \"bench.rdd\"\n")) {
    return 1;
  }

  MemoFieldList memos;
  int32_t* flags = nullptr;
  VString err;
  auto start = std::chrono::steady_clock::now();
  DrStatus st = ConvertToDbf(VString((dir + "/bench.fdd").c_str()), VString((dir + "/bench.dbf").c_str()),
                             0, 0, memos, &flags, err);
  auto stop = std::chrono::steady_clock::now();
  delete[] flags;
  if (st != DR_OK) {
    std::fprintf(stderr, "conversion failed (%d): %s\n", st, err.CStr());
    return 1;
  }
  double seconds = std::chrono::duration<double>(stop - start).count();
  double mb = static_cast<double>(records) * kRecLen / 1e6;
  std::printf("tabulex: %ld records of %d bytes (%.1f MB) in %.3f s: %.1f MB/s, %.0f records/s\n", records,
              kRecLen, mb, seconds, mb / seconds, static_cast<double>(records) / seconds);
  // The same conversion over the table just written: replacing a table
  // should cost no more than writing a new one.
  start = std::chrono::steady_clock::now();
  st = ConvertToDbf(VString((dir + "/bench.fdd").c_str()), VString((dir + "/bench.dbf").c_str()), 0, 0, memos,
                    &flags, err);
  stop = std::chrono::steady_clock::now();
  delete[] flags;
  if (st != DR_OK) {
    std::fprintf(stderr, "conversion over the table failed (%d): %s\n", st, err.CStr());
    return 1;
  }
  double over_seconds = std::chrono::duration<double>(stop - start).count();
  std::printf("over it: %ld records of %d bytes (%.1f MB) in %.3f s: %.1f MB/s, %.0f records/s\n", records,
              kRecLen, mb, over_seconds, mb / over_seconds, static_cast<double>(records) / over_seconds);
  int out_len = DbfRecordLength(dir + "/bench.dbf");
  auto copy_start = std::chrono::steady_clock::now();
  bool copied = out_len > 0 && PlainCopy(data, dir + "/copy.out", out_len);
  double copy_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - copy_start).count();
  // The reader kinds last, after every figure of the runs before.
  const auto kindsLater = [dir, records] {
    const bool ok = EveryReaderKind(dir, records);
    std::system(("rm -rf '" + dir + "'").c_str());
    return ok;
  };
  if (!copied) {
    std::system(("rm -rf '" + dir + "'").c_str());
    std::fprintf(stderr, "plain copy failed\n");
    return 1;
  }
  std::printf("copy:    %ld records into records of %d bytes in %.3f s: %.1f MB/s, %.0f records/s\n", records,
              out_len, copy_seconds, mb / copy_seconds, static_cast<double>(records) / copy_seconds);
  std::printf("ratio:   %.2f (tabulex time / copy time)\n", seconds / copy_seconds);
  const bool lines = LongLineOfPageMarks(work) && NulFillerLines(work, records) && BinaryFieldLines(work, records) &&
                     NulEscapedLines(work, records);
  const bool kinds = kindsLater();
  return lines && kinds ? 0 : 1;
}

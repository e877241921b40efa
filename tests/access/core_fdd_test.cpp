// FDD and RDD descriptors: parsing, statuses and messages, the descriptor
// writers, and the files Layscan writes.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "access/cifstream.h"
#include "access/datafile.h"
#include "access/fdd.h"
#include "core_helpers.h"

using coretest::LayscanData;
using coretest::TempDir;

namespace {

// Stand-in reader kinds for descriptor tests, registered (inside a test, so
// nothing changes before main) only when the real reader is not linked.
class StandInReader : public DrFileReader {
 public:
  explicit StandInReader(const char* name) : name_(name) {}
  VString GetFormatName() override { return VString(name_); }

 private:
  const char* name_;
};

template <const char* Name>
class StandInRegistrar : public RegRdBase {
 public:
  DrFileReader* CreateReader() override { return new StandInReader(Name); }
};

constexpr char kMF[] = "MF";
constexpr char kAUTO[] = "AUTO";
constexpr char kSEQ[] = "SEQ";

void EnsureKinds() {
  static StandInRegistrar<kMF> mf;
  static StandInRegistrar<kAUTO> au;
  static StandInRegistrar<kSEQ> seq;
  RegRdStorage* r = RegRdStorage::Instance();
  if (r == nullptr || r->IndexOf(VString("AUTO")) < 0) RegRdStorage::RegisterKind("AUTO", "stand-in", &au);
  r = RegRdStorage::Instance();
  if (r->IndexOf(VString("SEQ")) < 0) RegRdStorage::RegisterKind("SEQ", "stand-in", &seq);
  if (r->IndexOf(VString("MF")) < 0) RegRdStorage::RegisterKind("MF", "stand-in", &mf);
}

struct FddResult {
  DrStatus status;
  std::string err;
  VStringList rdds;
  VString data, format;
  char org = 0, acc = 0;
  int32_t kind = 0;
};

FddResult ParseFddFile(const std::string& path) {
  FddResult r;
  cifstream s;
  s.Load(VString(path.c_str()));
  VString err;
  r.status = s.ParseFdd(r.rdds, r.data, r.format, r.org, r.acc, r.kind, err);
  r.err = err.CStr();
  return r;
}

struct RddResult {
  DrStatus status;
  std::string err;
};

RddResult ParseRddText(const TempDir& d, const std::string& content, DrRecordDescr& rec,
                       int32_t maxName = 50, int32_t hyphen = 0, int32_t prefix = 0,
                       const char* name = "t.rdd") {
  cifstream s;
  s.Load(VString(d.Write(name, content).c_str()));
  VString err;
  RddResult r;
  r.status = s.ParseRdd(rec, err, maxName, hyphen, prefix);
  r.err = err.CStr();
  return r;
}

std::string Pos(const std::string& path, int line, int col, const std::string& msg) {
  return "Error while parsing file '" + path + "' at " + std::to_string(line) + ":" +
         std::to_string(col) + "\n" + msg;
}

// An FDD with its RDD inline, as Layscan writes it for one record.
std::string LayscanInlineFdd(const char* format, const char* alphabetLine, const std::string& dataLines,
                             int recordLength) {
  std::string s = "\n";
  s += ".RDDcomment\n//\n// File descriptor written by Layscan (Veltrane Systems)\n//\n";
  s += "FILE         CUST-FILE\n";
  s += "RDDFILE      \"<INCLUDE>\"\n";
  s += "DATAFILE     \"cust.dat\"\n";
  s += std::string("FILEFORMAT   ") + format + "\n";
  s += "ORGANIZATION SEQUENTIAL\n";
  s += "ACCESSMODE   SEQUENTIAL\n";
  s += ".ENDcomment\n";
  s += coretest::LayscanRdd("CUST-REC", alphabetLine, dataLines, recordLength) + "\n";
  return s;
}

TEST(CoreFdd, LayscanInlineFddLoadsAndWritesBack) {
  EnsureKinds();
  TempDir d;
  d.Write("cust.dat", std::string(28, ' '));
  std::string lines = LayscanData('*', 0, "01", "CUST-REC", "G ", "DM", "@ ", "@", "@", 0, 0, 14, "@") +
                      LayscanData(' ', 1, "05", "A", "AN", "DM", "@ ", "@", "@", 0, 0, 10, "X(10)") +
                      LayscanData(' ', 1, "05", "B", "N ", "PD", "T ", "@", "@", 10, 0, 4, "S9(5)V99");
  std::string fdd = d.Write("cust-file.fdd", LayscanInlineFdd("MF", "", lines, 14));

  DrFileDescr f;
  f.FddName = VString(fdd.c_str());
  VString err;
  ASSERT_EQ(f.LoadFdd(err, 1), 0) << err.CStr();
  ASSERT_NE(f.reader, nullptr);
  EXPECT_EQ(f.reader->fd, &f);
  EXPECT_STREQ(f.reader->GetFormatName().CStr(), "MF");
  EXPECT_EQ(f.Organization, DR_ORG_SEQUENTIAL);
  EXPECT_EQ(f.AccessMode, DR_ACCESS_SEQUENTIAL);
  EXPECT_EQ(std::string(f.DataFileName.CStr()), d.File("cust.dat"));
  ASSERT_EQ(f.Layout.RddFiles.Count(), 1);
  EXPECT_EQ(std::string(f.Layout.RddFiles.First()->text.CStr()), fdd);
  ASSERT_EQ(f.Layout.Fields.Count, 2);
  const DrFieldDescr& a = f.Layout.Fields.Items[0];
  const DrFieldDescr& b = f.Layout.Fields.Items[1];
  EXPECT_STREQ(a.Name.CStr(), "A");
  EXPECT_EQ(a.Value->GetKind(), DR_KIND_STRING);
  EXPECT_EQ(a.Usage, 1);
  EXPECT_EQ(a.Length, 10);
  EXPECT_EQ(a.DisplayWidth, 10);
  EXPECT_STREQ(b.Name.CStr(), "B");
  EXPECT_EQ(b.Value->GetKind(), DR_KIND_FIXED);
  EXPECT_EQ(b.Usage, 11);
  EXPECT_EQ(b.Sign, 3);
  EXPECT_EQ(b.Offset, 10);
  EXPECT_EQ(b.Scale, 2);
  EXPECT_EQ(b.EditClass, 'V');
  EXPECT_EQ(b.DisplayWidth, 9);  // 7 digits, sign, V
  EXPECT_STREQ(b.Pic.CStr(), "S9(5)V99");
  EXPECT_EQ(f.Layout.RecordLength, 14);
  EXPECT_EQ(f.Layout.MaxRecordLength, 14);

  std::ostringstream out;
  f.WriteFdd(out, 1);
  const std::string pad49(49, ' ');
  std::string expected =
      ".RDDCOMMENT\n"
      "* This FDD file generated by Recordia library from Veltrane Systems\n"
      "ORGANIZATION SEQUENTIAL\n"
      "DATAFILE     \"" + d.File("cust.dat") + "\"\n"
      "FILEFORMAT   MF\n"
      "RDDFILE      <INCLUDE>\n"
      "*\n"
      ".ENDCOMMENT\n"
      ".FDDCOMMENT\n"
      "* This RDD file generated by Recordia library from Veltrane Systems\n"
      "*\n"
      "DECIMALPOINT .\n"
      "CURRENCYCHAR $\n"
      "*\n"
      "DATA  1 01 A" + pad49 + "AN  D  @  @ @     0     0    10 X(10)\n"
      "DATA  1 01 B" + pad49 + "N   PD T  @ @    10     0     4 S9(5)V99\n"
      "*\n"
      "RECORDLENGTH     14\n"
      "MAXRECORDLENGTH  14\n"
      ".ENDCOMMENT\n";
  EXPECT_EQ(out.str(), expected);

  // The written text is one file that both parsers read back.
  std::string again = d.Write("again.fdd", out.str());
  DrFileDescr g;
  g.FddName = VString(again.c_str());
  ASSERT_EQ(g.LoadFdd(err, 1), 0) << err.CStr();
  EXPECT_EQ(g.AccessMode, 0);
  ASSERT_EQ(g.Layout.Fields.Count, 2);
  for (int i = 0; i < 2; i++) {
    const DrFieldDescr& x = f.Layout.Fields.Items[i];
    const DrFieldDescr& y = g.Layout.Fields.Items[i];
    EXPECT_STREQ(x.Name.CStr(), y.Name.CStr());
    EXPECT_EQ(x.Offset, y.Offset);
    EXPECT_EQ(x.Length, y.Length);
    EXPECT_EQ(x.Usage, y.Usage);
    EXPECT_EQ(x.Sign, y.Sign);
    EXPECT_EQ(x.Scale, y.Scale);
    EXPECT_EQ(x.Value->GetKind(), y.Value->GetKind());
  }
  std::ostringstream out2;
  g.WriteFdd(out2, 1);
  EXPECT_EQ(out2.str(), out.str());

  // Separate mode names the RDD file.
  std::ostringstream sep;
  f.WriteFdd(sep, 0);
  EXPECT_NE(sep.str().find("RDDFILE      \"" + fdd + "\"\n.ENDCOMMENT\n"), std::string::npos);
  EXPECT_EQ(sep.str().find(".FDDCOMMENT"), std::string::npos);
}

TEST(CoreFdd, LayscanSeparateFilesWithEbcdicAndLayscanFormats) {
  EnsureKinds();
  TempDir d;
  d.Write("data.dat", "x");
  std::string rdd = LayscanInlineFdd("MF", "ALPHABET     EBCDIC APPLIED_TO ALL",
                                     LayscanData(' ', 1, "05", "N1", "N ", "DM", "TE", "@", "@", 0, 0, 4, "S9(4)") +
                                         LayscanData(' ', 1, "05", "C1", "N ", "5 ", "T ", "@", "@", 4, 0, 2, "S9(4)") +
                                         LayscanData(' ', 1, "05", "I1", "I ", "I ", "@ ", "@", "@", 6, 0, 4, "@"),
                                     10);
  // Only the RDD part matters in an .rdd file: the FDD block is skipped.
  d.Write("rec.rdd", rdd);
  std::string fdd = d.Write("f.fdd",
                            ".RDDcomment\nFILE         F\nRDDFILE      \"rec.rdd\"\nDATAFILE     \"data.dat\"\n"
                            "FILEFORMAT   DEFAULTFILEFORMAT\nORGANIZATION INDEXED\nACCESSMODE   DYNAMIC\n.ENDcomment\n");
  DrFileDescr f;
  f.FddName = VString(fdd.c_str());
  VString err;
  ASSERT_EQ(f.LoadFdd(err, 1), 0) << err.CStr();
  // A format no reader registers goes to the automatic reader.
  EXPECT_STREQ(f.reader->GetFormatName().CStr(), "AUTO");
  EXPECT_EQ(f.Organization, 4);
  EXPECT_EQ(f.AccessMode, 3);
  ASSERT_EQ(f.Layout.Fields.Count, 3);
  EXPECT_EQ(f.Layout.Alphabet, 2);
  EXPECT_EQ(f.Layout.Fields.Items[0].Alphabet, 2);
  EXPECT_EQ(f.Layout.Fields.Items[0].Sign, 6);
  EXPECT_EQ(f.Layout.Fields.Items[1].Alphabet, 2);  // APPLIED_TO ALL
  EXPECT_EQ(f.Layout.Fields.Items[1].Usage, 13);
  EXPECT_EQ(f.Layout.Fields.Items[2].Value->GetKind(), DR_KIND_UNKNOWN);

  // "MS" and a missing FILEFORMAT also select the automatic reader.
  std::string ms = d.Write("ms.fdd", "RDDFILE \"rec.rdd\"\nDATAFILE \"data.dat\"\nFILEFORMAT MS\n");
  FddResult r = ParseFddFile(ms);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_STREQ(r.format.CStr(), "AUTO");
  std::string none = d.Write("none.fdd", "DATAFILE \"data.dat\"\n");
  r = ParseFddFile(none);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_STREQ(r.format.CStr(), "DEFAULTFILEFORMAT");
  EXPECT_EQ(r.kind, 0);
  DrFileDescr n;
  n.FddName = VString(none.c_str());
  ASSERT_EQ(n.LoadFdd(err, 1), 0) << err.CStr();
  ASSERT_NE(n.reader, nullptr);
  EXPECT_STREQ(n.reader->GetFormatName().CStr(), "AUTO");
  EXPECT_EQ(n.Layout.Fields.Count, 0);
}

// The line forms Layscan writes that the tests above do not show: a
// single-quoted ASSIGN literal, an empty ORGANIZATION line, a scope without
// an alphabet, a comma as decimal point, commented group and table lines,
// expanded table elements, long names, bit items and the rarer codes.
TEST(CoreFdd, LayscanRarerLineForms) {
  EnsureKinds();
  TempDir d;
  d.Write("cust.dat", std::string(40, ' '));
  std::string lines =
      LayscanData('*', 0, "01", "CUST-REC", "G ", "DM", "@ ", "@", "@", 0, 0, 40, "@") +
      LayscanData(' ', 1, "05", "AMOUNT", "N ", "DM", "@S", "@", "@", 0, 0, 6, "S9(3)V99") +
      LayscanData(' ', 10, "49", "A-VERY-LONG-DATA-NAME-OF-FORTY-CHARACTERS", "AN", "DM", "@ ",
                  "@", "@", 6, 0, 2, "XX") +
      LayscanData(' ', 1, "05", "FLAGS", "B ", "B ", "@ ", "@", "@", 8, 3, 1, "111") +
      LayscanData('*', 1, "05", "T", "G ", "DM", "@ ", "3", "@", 9, 0, 3, "9") +
      LayscanData(' ', 1, "05", "T_1", "N ", "DM", "@ ", "@", "@", 9, 0, 1, "9") +
      LayscanData(' ', 1, "05", "T_2", "N ", "DM", "@ ", "@", "@", 10, 0, 1, "9") +
      LayscanData(' ', 1, "05", "T_3", "N ", "DM", "@ ", "@", "@", 11, 0, 1, "9") +
      LayscanData(' ', 1, "05", "@", "AN", "DM", "@ ", "@", "@", 12, 0, 2, "XX") +
      LayscanData(' ', 1, "05", "PTR", "P ", "PT", "@ ", "@", "@", 14, 0, 8, "@") +
      LayscanData(' ', 1, "05", "RMF", "A ", "1R", "@ ", "@", "@", 22, 0, 2, "S9999") +
      LayscanData(' ', 1, "05", "NAT", "J ", "D1", "@ ", "@", "@", 24, 0, 4, "N(2)") +
      LayscanData(' ', 1, "05", "PRICE", "N ", "DM", "T ", "@", "@", 28, 0, 6, "9(4)V99") +
      LayscanData(' ', 1, "05", "F2", "IF", "2 ", "@ ", "@", "@", 32, 0, 8, "@");
  std::string rdd = coretest::LayscanRdd("CUST-REC", " APPLIED_TO DISPLAY_ONLY", lines, 40);
  size_t at = rdd.find("DECIMALPOINT PERIOD");
  ASSERT_NE(at, std::string::npos);
  rdd.replace(at, 19, "DECIMALPOINT COMMA");
  std::string fdd = d.Write("cust-file.fdd",
                            "\n.RDDcomment\n//\n// written by Layscan\n//\n"
                            "FILE         CUST-FILE\nRDDFILE      \"<INCLUDE>\"\n"
                            "DATAFILE     'cust.dat'\nFILEFORMAT   DEFAULTFILEFORMAT\n\n"
                            "ACCESSMODE   SEQUENTIAL\n.ENDcomment\n" + rdd + "\n");
  DrFileDescr f;
  f.FddName = VString(fdd.c_str());
  VString err;
  ASSERT_EQ(f.LoadFdd(err, 1), 0) << err.CStr();
  EXPECT_EQ(std::string(f.DataFileName.CStr()), d.File("cust.dat"));
  EXPECT_EQ(f.Organization, 0);
  EXPECT_STREQ(f.reader->GetFormatName().CStr(), "AUTO");
  const DrRecordDescr& r = f.Layout;
  EXPECT_EQ(r.DecimalPoint, ',');
  EXPECT_EQ(r.Alphabet, 1);
  EXPECT_EQ(r.RecordLength, 40);
  struct Want {
    const char* name;
    int kind;
    int32_t offset, length, scale;
    uint16_t usage;
    uint8_t sign;
  } want[] = {
      {"AMOUNT", DR_KIND_FIXED, 0, 6, 2, 3, 0},
      {"A-VERY-LONG-DATA-NAME-OF-FORTY-CHARACTERS", DR_KIND_STRING, 6, 2, 0, 1, 0},
      {"FLAGS", DR_KIND_STRING, 8, 1, 0, 18, 0},
      {"T_1", DR_KIND_INT, 9, 1, 0, 3, 0},
      {"T_2", DR_KIND_INT, 10, 1, 0, 3, 0},
      {"T_3", DR_KIND_INT, 11, 1, 0, 3, 0},
      {"PTR", DR_KIND_UNKNOWN, 14, 8, 0, 0, 0},
      {"RMF", DR_KIND_STRING, 22, 2, 0, 1, 0},
      {"NAT", DR_KIND_STRING, 24, 4, 0, 1, 0},
      {"PRICE", DR_KIND_FIXED, 28, 6, 2, 3, 3},
      {"F2", DR_KIND_FLOAT, 32, 8, 0, 10, 0},
  };
  ASSERT_EQ(r.Fields.Count, static_cast<int32_t>(std::size(want)));
  for (int32_t i = 0; i < r.Fields.Count; i++) {
    const DrFieldDescr& x = r.Fields.Items[i];
    const Want& w = want[i];
    SCOPED_TRACE(w.name);
    EXPECT_STREQ(x.Name.CStr(), w.name);
    EXPECT_EQ(x.Value->GetKind(), w.kind);
    EXPECT_EQ(x.Offset, w.offset);
    EXPECT_EQ(x.Length, w.length);
    EXPECT_EQ(x.Scale, w.scale);
    EXPECT_EQ(x.Usage, w.usage);
    EXPECT_EQ(x.Sign, w.sign);
    EXPECT_EQ(x.DecimalPoint, ',');
  }
  EXPECT_EQ(r.Fields.Items[2].BitOffset, 3);
}

TEST(CoreFdd, FddKeywordsAndNames) {
  EnsureKinds();
  TempDir d;
  d.Write("a.dat", "x");
  d.Write("b.dat", "x");
  d.Write("r1.rdd", "x");
  d.Write("r2.rdd", "x");
  std::string fdd = d.Write("x.FDD",
                            "FILE x idxfile y\nDATAFILE \"a.dat\" DATAFILE \"b.dat\"\n"
                            "RDDFILE \"r2.rdd\" RDDFILE \"r1.rdd\" RDDFILE '<INCLUDE>'\n"
                            "ORGANIZATION RECORDSEQUENTIAL ACCESSMODE RANDOM FILEFORMAT seq\n");
  FddResult r = ParseFddFile(d.File("x.fdl"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::string(r.data.CStr()), d.File("a.dat"));
  EXPECT_EQ(r.org, 1);
  EXPECT_EQ(r.acc, 4);
  EXPECT_STREQ(r.format.CStr(), "SEQ");
  EXPECT_EQ(r.kind, 1);
  ASSERT_EQ(r.rdds.Count(), 3);
  const VStringListElt* e = r.rdds.First();
  EXPECT_EQ(std::string(e->text.CStr()), d.File("r2.rdd"));
  EXPECT_EQ(std::string(e->next->text.CStr()), d.File("r1.rdd"));
  EXPECT_EQ(std::string(e->next->next->text.CStr()), fdd);
  EXPECT_TRUE(r.err.empty());
}

TEST(CoreFdd, FddFailures) {
  EnsureKinds();
  TempDir d;
  d.Write("a.dat", "x");
  struct Case {
    const char* name;
    std::string content;
    DrStatus status;
    std::string err;  // "@" stands for the file's path
  } cases[] = {
      {"x.txt", "DATAFILE a.dat\n", 205, "Error while opening FDD file\nInvalid file extension given: '.TXT'"},
      {"noext", "DATAFILE a.dat\n", 205, "Error while opening FDD file\nInvalid file extension given: ''"},
      {"k.fdd", "DATAFILE \"a.dat\"\n  FOO bar\nDATAFILE x\n", 217, "@2:3\nUnknown keyword: 'FOO'"},
      {"o.fdd", "ORGANIZATION heap\n", 204, "@1:14\nUnknown organization: HEAP"},
      {"m.fdd", "ACCESSMODE fast\n", 203, "@1:12\nUnknown access mode: FAST"},
      {"u.fdd", "FILEFORMAT XYZ\n", 205, "@1:12\nUnsupported file format: XYZ"},
      {"r.fdd", "FILEFORMAT SEQ DATAFILE \"a.dat\"\n", 217, "@0:0\nRDD reference missing."},
      {"q.fdd", "FILEFORMAT SEQ RDDFILE \"nope.rdd\" DATAFILE \"a.dat\"\n", 208,
       "Error: the RDD file 'nope.rdd' that the FDD '" + d.File("q.fdd") + "' names is not found beside the FDD, in "
       "folder '" + d.path() + "'."},
      {"e.fdd", "", 217, "@0:0\nData file reference missing."},
      {"n.fdd", "DATAFILE \"gone.dat\"\n", 208,
       "Error: the data file 'gone.dat' that the FDD '" + d.File("n.fdd") + "' names is not found beside the FDD, in "
       "folder '" + d.path() + "'."},
      // Mended: Layscan's stand-in for a name it could not tell was taken
      // for a name the user gave.
      {"s.fdd", "DATAFILE \"datafile.dat\"\n", 208,
       "Error: the data file 'datafile.dat' that the FDD '" + d.File("s.fdd") + "' names is not found beside the FDD, "
       "in folder '" + d.path() + "'.\n'datafile.dat' is the name Layscan writes when it cannot tell the data file's "
       "(a copybook described without -data-file-name, a SELECT that assigns the file to a data name or a device): "
       "the DATAFILE line must name the data file."},
  };
  for (const Case& c : cases) {
    std::string path = d.Write(c.name, c.content);
    FddResult r = ParseFddFile(path);
    EXPECT_EQ(r.status, c.status) << c.name;
    std::string want = c.err;
    if (want[0] == '@') want = "Error while parsing file '" + path + "' at " + want.substr(1);
    EXPECT_EQ(r.err, want) << c.name;
  }
  // A file that is not there, and one with a line over the limit.
  FddResult r = ParseFddFile(d.File("absent.fdd"));
  EXPECT_EQ(r.status, DR_NO_FILE);
  EXPECT_EQ(r.err, "Error while opening FDD file\nFile '" + d.File("absent.fdd") + "' not found.");
  std::string longLine = d.Write("long.fdd", "DATAFILE \"a.dat\"\n* " + std::string(17000, 'x') + "\n");
  r = ParseFddFile(longLine);
  // Mended: the line over the limit is the message, not "not found".
  EXPECT_EQ(r.status, DR_OTHER);
  EXPECT_EQ(r.err, "Error while opening FDD file\nFile '" + longLine + "': Line 2 is longer than 16382 characters.");

  // LoadFdd passes the parser's status on and creates no reader.
  DrFileDescr f;
  f.FddName = VString(d.File("k.fdd").c_str());
  VString err;
  EXPECT_EQ(f.LoadFdd(err, 1), DR_OTHER);
  EXPECT_EQ(f.reader, nullptr);
}

TEST(CoreRdd, SettingsAndFields) {
  TempDir d;
  DrRecordDescr rec;
  RddResult r = ParseRddText(d,
                             "DECIMALPOINT COMMA CURRENCYCHAR 'e' ALPHABET EBCDIC\n"
                             "DATA 1 05 AMT N D T @ @ @ 0 4 S9(2)V99\n"
                             "DATA 1 05 TAB N D @ 1 3 @ 0 2 99\n"
                             "DATA 1 05 CODE N COMP @ @ @ @ 0 2 9(4)\n"
                             "DATA 1 05 DAT N D @ @ @ @ 0 6 9(6) yymmdd\n"
                             "DATA 1 05 NAME X D @ @ @ 20 0 3 X(3) DATA 1 05 @ N D @ @ @ @ 0 1 9\n"
                             "MAXRECORDLENGTH 40\n",
                             rec);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(rec.DecimalPoint, ',');
  EXPECT_EQ(rec.Currency, 'e');
  ASSERT_EQ(rec.Fields.Count, 4);
  const DrFieldDescr& amt = rec.Fields.Items[0];
  EXPECT_EQ(amt.Offset, 0);
  EXPECT_EQ(amt.DecimalPoint, ',');
  EXPECT_EQ(amt.Alphabet, 2);
  EXPECT_EQ(amt.Value->GetKind(), DR_KIND_FIXED);
  EXPECT_EQ(static_cast<DrFixedValue*>(amt.Value)->Scale, 2);
  // The table element is skipped and does not move the running offset.
  EXPECT_EQ(rec.Fields.Items[1].Offset, 4);
  EXPECT_EQ(rec.Fields.Items[1].Usage, 6);
  EXPECT_EQ(rec.Fields.Items[1].Alphabet, 1);
  EXPECT_EQ(rec.Fields.Items[2].Offset, 6);
  ASSERT_NE(rec.Fields.Items[2].DatePicture, nullptr);
  EXPECT_STREQ(rec.Fields.Items[2].DatePicture->Picture.CStr(), "YYMMDD");
  EXPECT_EQ(rec.Fields.Items[3].Offset, 20);
  EXPECT_EQ(rec.Fields.Items[3].Value->GetKind(), DR_KIND_STRING);
  EXPECT_EQ(rec.FieldsEnd, 23);
  EXPECT_EQ(rec.RecordLength, 23);  // no RECORDLENGTH: the largest field end
  EXPECT_EQ(rec.MaxRecordLength, 40);
  EXPECT_EQ(DrRecordDescr::FindField(&rec, 6, 6), 2);
  EXPECT_EQ(DrRecordDescr::FindField(&rec, 6, 5), -1);
  EXPECT_EQ(DrRecordDescr::FindField(nullptr, 0, 4), -1);
}

TEST(CoreRdd, EmptyPictureAndDatePictureReadBack) {
  TempDir d;
  DrRecordDescr rec;
  RddResult r = ParseRddText(d, "MAXRECORDLENGTH 8 DATA 1 05 N N D @ @ @ 0 0 2 \"\" DATA 1 05 DT N D @ @ @ 2 0 6 9(6) ddmmyy\n", rec);
  ASSERT_EQ(r.status, 0) << r.err;
  // Mended: a number without a PICTURE has 0 decimals (an integer), not -1.
  EXPECT_EQ(rec.Fields.Items[0].Scale, 0);
  EXPECT_EQ(rec.Fields.Items[0].Value->GetKind(), DR_KIND_INT);
  LVString line;
  rec.Fields.Items[1].WriteDataLine(line);
  DrRecordDescr back;
  r = ParseRddText(d, std::string(line.CStr()) + "\nMAXRECORDLENGTH 8\n", back, 50, 0, 0, "back.rdd");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_NE(back.Fields.Items[0].DatePicture, nullptr);
  EXPECT_STREQ(back.Fields.Items[0].DatePicture->Picture.CStr(), "DDMMYY");
  EXPECT_EQ(back.Fields.Items[0].DatePicture->DayPos, 0);

  // The empty PICTURE column survives writing: the next line stays a line.
  std::ostringstream all;
  rec.WriteRdd(all);
  DrRecordDescr again;
  r = ParseRddText(d, all.str(), again, 50, 0, 0, "again.rdd");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(again.Fields.Count, 2) << all.str();
  EXPECT_EQ(again.Fields.Items[0].Scale, 0);
  EXPECT_STREQ(again.Fields.Items[1].Name.CStr(), "DT");
}

TEST(CoreRdd, FieldCodes) {
  struct Case {
    const char *cat, *usage, *sign;
    char letter;
    uint16_t code;
    char signCode;
  } cases[] = {
      {"N", "COMP-3", "T", 'N', 11, 3}, {"N", "COMP-4", "@", 'N', 12, 0}, {"N", "COMP", "LS", 'N', 6, 2},
      {"N", "WHAT", "TS", 'N', 1, 4},   {"N", "COMP-1", "@", 'F', 8, 0},  {"N", "BIT", "@", 'C', 18, 0},
      {"IF", "2", "@", 'F', 10, 0},     {"B", "B", "@", 'C', 18, 0},      {"NE", "D", "T", 'N', 19, 0},
      {"EF", "D", "@", 'F', 20, 0},     {"G", "DM", "T", 'U', 0, 0},      {"PP", "PP", "@", 'U', 0, 0},
      {"AN", "COMP-3", "T", 'C', 1, 0}, {"N", "comp-3", "@", 'N', 1, 0},  {"N", "3A", "LE", 'N', 21, 5},
      {"N", "DA", "TE", 'N', 22, 6},    {"N", "@", "@", 'N', 1, 0},       {"N", "6R", "L", 'N', 15, 1},
  };
  for (const auto& c : cases) {
    uint16_t code = 99;
    char sign = 9;
    EXPECT_EQ(DrDecodeFieldCodes(VString(c.cat), VString(c.usage), VString(c.sign), code, sign), c.letter)
        << c.cat << " " << c.usage;
    EXPECT_EQ(code, c.code) << c.cat << " " << c.usage;
    EXPECT_EQ(sign, c.signCode) << c.cat << " " << c.sign;
  }
  EXPECT_EQ(DrTokenToInt(VString("0042")), 42);
  EXPECT_EQ(DrTokenToInt(VString("-1")), -1);
  EXPECT_EQ(DrTokenToInt(VString("12A")), -1);
  EXPECT_EQ(DrTokenToInt(VString("@")), -1);
  EXPECT_EQ(DrTokenToInt(VString()), -1);
  EXPECT_EQ(DrTokenToInt(VString("99999999999999999999999")), -1);
}

TEST(CoreRdd, NamingRules) {
  TempDir d;
  DrRecordDescr rec;
  RddResult r = ParseRddText(d,
                             "MAXRECORDLENGTH 9\n"
                             "DATA 1 05 CUSTOMER-NAME-X N D @ @ @ @ 0 1 9\n"
                             "DATA 1 05 CUSTOMER-NAME-Y N D @ @ @ @ 0 1 9\n"
                             "DATA 1 05 CUSTOMER-NAME-Z N D @ @ @ @ 0 1 9\n"
                             "DATA 1 05 A N D @ @ @ @ 0 1 9\n"
                             "DATA 1 05 A N D @ @ @ @ 0 1 9\n"
                             "DATA 1 05 A_1 N D @ @ @ @ 0 1 9\n"
                             "DATA 1 05 A N D @ @ @ @ 0 1 9\n",
                             rec, 10, 1, 0);
  ASSERT_EQ(r.status, 0) << r.err;
  // A_1 is a field's own name: the second A is numbered past it.
  const char* names[] = {"CUSTOMER_N", "CUSTOMER_1", "CUSTOMER_2", "A", "A_1_2", "A_1", "A_1_2_3"};
  ASSERT_EQ(rec.Fields.Count, 7);
  for (int i = 0; i < 7; i++) EXPECT_STREQ(rec.Fields.Items[i].Name.CStr(), names[i]);
  EXPECT_EQ(rec.Fields.Items[6].Offset, 6);

  DrRecordDescr p1;
  r = ParseRddText(d, "MAXRECORDLENGTH 2 DATA 1 05 X N D @ @ @ 0 0 1 9 RECORD CUST DATA 1 05 NAME AN D @ @ @ 1 0 1 X\n",
                   p1, 50, 0, 1);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_STREQ(p1.Fields.Items[0].Name.CStr(), "_1_X");
  EXPECT_STREQ(p1.Fields.Items[1].Name.CStr(), "CUST_NAME");
  DrRecordDescr p2;
  r = ParseRddText(d, "MAXRECORDLENGTH 2 RECORD CUST DATA 1 05 NAME AN D @ @ @ 1 0 1 X\n", p2, 10, 0, 2);
  EXPECT_STREQ(p2.Fields.Items[0].Name.CStr(), "_1_NAME");
  // Names are neither cut nor made unique from 50 on.
  DrRecordDescr wide;
  r = ParseRddText(d, "MAXRECORDLENGTH 2 DATA 1 05 LONG-NAME-OF-A-FIELD N D @ @ @ 0 0 1 9 "
                      "DATA 1 05 LONG-NAME-OF-A-FIELD N D @ @ @ 1 0 1 9\n", wide, 50, 0, 0);
  EXPECT_STREQ(wide.Fields.Items[1].Name.CStr(), "LONG-NAME-OF-A-FIELD");
}

// Mended: names cut to 10 characters were numbered in the fields' order, so
// that a cut name took the name of a field further on, which was then
// numbered itself (CUST-ORD-2 became CUST_ORD_3 while the column CUST_ORD_2
// held an element of CUST-ORDERS). A field whose name fits keeps it, in
// whichever RDD file of the layout it stands; a cut name is numbered past
// every other field's own name.
TEST(CoreRdd, FittingNamesAreKept) {
  TempDir d;
  const struct {
    const char* what;
    std::vector<std::string> files;  // RDD texts of one layout
    std::vector<std::string> columns;
  } cases[] = {
      {"a table beside a field of a name its cut elements meet",
       {"MAXRECORDLENGTH 20\n"
        "DATA 1 05 CUST-ORDERS_1 N D @ @ @ @ 0 3 999\nDATA 1 05 CUST-ORDERS_2 N D @ @ @ @ 0 3 999\n"
        "DATA 1 05 CUST-ORDERS_3 N D @ @ @ @ 0 3 999\nDATA 1 05 CUST-ORD-2 X D @ @ @ @ 0 5 X(5)\n"},
       {"CUST_ORDER", "CUST_ORD_1", "CUST_ORD_3", "CUST_ORD_2"}},
      {"two cut names and the own name their numbering would take",
       {"MAXRECORDLENGTH 6\n"
        "DATA 1 05 ABCDEFGHIJ-X X D @ @ @ @ 0 2 XX\nDATA 1 05 ABCDEFGHIJ-Y X D @ @ @ @ 0 2 XX\n"
        "DATA 1 05 ABCDEFGH-1 X D @ @ @ @ 0 2 XX\n"},
       {"ABCDEFGHIJ", "ABCDEFGH_2", "ABCDEFGH_1"}},
      {"a cut name that is another field's own name",
       {"MAXRECORDLENGTH 4\nDATA 1 05 AMOUNT-TOTAL X D @ @ @ @ 0 2 XX\nDATA 1 05 AMOUNT-TOT X D @ @ @ @ 0 2 XX\n"},
       {"AMOUNT_T_1", "AMOUNT_TOT"}},
      {"an own name in a later RDD file of the layout",
       {"MAXRECORDLENGTH 4\nDATA 1 05 LONG-NAME-A X D @ @ @ 0 0 2 XX\nDATA 1 05 LONG-NAME-B X D @ @ @ 2 0 2 XX\n",
        "MAXRECORDLENGTH 4\nDATA 1 05 LONG-NAM-1 X D @ @ @ 0 0 4 X(4)\n"},
       {"LONG_NAME_", "LONG_NAM_2", "LONG_NAM_1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DrRecordDescr rec;
    for (size_t i = 0; i < c.files.size(); ++i)
      rec.RddFiles.Append(VString(d.Write("f" + std::to_string(i) + ".rdd", c.files[i]).c_str()));
    VString err;
    ASSERT_EQ(rec.LoadRdd(err, 10, 1, 0), 0) << err.CStr();
    std::vector<std::string> columns;
    for (int32_t i = 0; i < rec.Fields.Count; ++i) columns.push_back(rec.Fields.Items[i].Name.CStr());
    EXPECT_EQ(columns, c.columns);
  }
}

// Mended: making names unique scanned the fields again for every step, so
// an RDD loaded many times (whose cut names all meet) took minutes. The
// names follow the same steps, across the RDD files of one layout.
TEST(CoreRdd, NamesOfAnRddLoadedManyTimes) {
  TempDir d;
  const std::string a = d.Write("a.rdd", "MAXRECORDLENGTH 4\n"
                                         "DATA 1 05 A N D @ @ @ @ 0 1 9\nDATA 1 05 A N D @ @ @ @ 0 1 9\n"
                                         "DATA 1 05 A N D @ @ @ @ 0 1 9\nDATA 1 05 A N D @ @ @ @ 0 1 9\n");
  DrRecordDescr rec;
  for (int i = 0; i < 3; ++i) rec.RddFiles.Append(VString(a.c_str()));
  VString err;
  ASSERT_EQ(rec.LoadRdd(err, 10, 1, 0), 0) << err.CStr();
  const char* names[] = {"A",          "A_1",        "A_1_2",      "A_1_2_3",    "A_1_2_3_4",  "A_1_2_3__5",
                         "A_1_2_3__6", "A_1_2_3__7", "A_1_2_3__8", "A_1_2_3__9", "A_1_2_3_10", "A_1_2_3_11"};
  ASSERT_EQ(rec.Fields.Count, 12);
  for (int i = 0; i < 12; i++) EXPECT_STREQ(rec.Fields.Items[i].Name.CStr(), names[i]) << i;

  // 301 times a layout of 60 fields whose names meet when cut to 10.
  std::string many = "MAXRECORDLENGTH 60\n";
  for (int i = 1; i <= 60; ++i) many += "DATA 1 05 KEY-CHAR-" + std::to_string(i) + " X @ @ @ @ @ 0 1 X\n";
  const std::string m = d.Write("m.rdd", many);
  DrRecordDescr big;
  for (int i = 0; i < 301; ++i) big.RddFiles.Append(VString(m.c_str()));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(big.LoadRdd(err, 10, 1, 2), 0) << err.CStr();
  // Minutes before, a fraction of a second now.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0);
  ASSERT_EQ(big.Fields.Count, 301 * 60);
  std::set<std::string> unique;
  for (int i = 0; i < big.Fields.Count; i++) {
    EXPECT_LE(big.Fields.Items[i].Name.Len(), 10);
    unique.insert(big.Fields.Items[i].Name.CStr());
  }
  EXPECT_EQ(unique.size(), size_t(big.Fields.Count));
}

TEST(CoreRdd, Failures) {
  TempDir d;
  const std::string ok = "MAXRECORDLENGTH 10\n";
  struct Case {
    std::string content;
    DrStatus status;
    std::string err;  // '@' + "line:col\n..." is positioned in t.rdd
  } cases[] = {
      {"DATA 1 05 A N D @ @ @ 0 0 1 9\n", 217, "'MAXRECORDLENGTH' keyword missing in RDD file"},
      {"", 217, "'MAXRECORDLENGTH' keyword missing in RDD file"},
      {ok + "BOGUS 1\nDATA 1 05 A N D @ @ @ 0 0 1 9\n", 217, "@2:1\nUnknown keyword\n'BOGUS'"},
      {"RECORDLENGTH 0\n" + ok, 217, "@1:14\nRecord length definition invalid\nRECORDLENGTH 0"},
      {"RECORDLENGTH 12A\n" + ok, 217, "@1:14\nRecord length definition invalid\nRECORDLENGTH 12A"},
      {"MAXRECORDLENGTH -5\n", 217, "@1:17\nRecord length definition invalid\nMAXRECORDLENGTH -5"},
      {ok + "DECIMALPOINT ;\n", 217, "@2:14\nDecimal point definition invalid\nDECIMALPOINT ;"},
      {ok + "ALPHABET KOI8\n", 217, "@2:10\nAlphabet definition invalid\nALPHABET KOI8"},
      {ok + "APPLIED_TO SOME\n", 217, "@2:12\nAlphabet translation rule definition invalid\nAPPLIED_TO SOME"},
      // A keyword at the very end reads an empty argument at the end position.
      {ok + "CURRENCYCHAR", 217, "@3:2\nCURRENCYCHAR value missing"},
      {ok + "RECORDLENGTH", 217, "@3:2\nRecord length definition invalid\nRECORDLENGTH "},
      {ok + "DATA 1 05 A N D @ @ @ 0 0 1 X(3\n", 217,
       "@2:29\nData field definition: syntax error\nPIC string repeater is not closed with ')': X(3"},
      {ok + "DATA 1 05 A N D @ @ @ 0 0 1 9 FILE\n", 217,
       "@2:31\nData field definition: syntax error\nInvalid character 'F' in date picture 'FILE': a date picture "
       "takes the letters Y, M, D (date), H, N, S (hour, minute, second) and B (a digit read over), in either case, "
       "and the separators / : . , blank and TAB"},
  };
  for (const auto& c : cases) {
    DrRecordDescr rec;
    RddResult r = ParseRddText(d, c.content, rec);
    EXPECT_EQ(r.status, c.status) << c.content;
    std::string want = c.err;
    if (want[0] == '@') want = "Error while parsing file '" + d.File("t.rdd") + "' at " + want.substr(1);
    EXPECT_EQ(r.err, want) << c.content;
  }

  // A bad DATA line reports every failed check, then the field once.
  DrRecordDescr rec;
  RddResult r = ParseRddText(d, ok + "DATA 1 05 A N D @ @ @ -3 0 0 9\n", rec);
  std::string path = d.File("t.rdd");
  EXPECT_EQ(r.status, DR_OTHER);
  EXPECT_EQ(r.err, Pos(path, 2, 28, "Data field definition: syntax error. 'Length' field value invalid.\n") +
                       Pos(path, 2, 23, "Data field definition: syntax error. 'Offset' field value invalid.\n") +
                       "\nLogical level: 05\nPhysical level: 1\nName: 'A'\nCategory: N\nUsage: D\nSign: @\n"
                       "Occurs: from @ to @\nOffset: -3  <--- Invalid value\nBit offset: 0\n"
                       "Length in bytes: 0  <--- Invalid value\nPic: '9'\n");
  std::string name50(50, 'N');
  DrRecordDescr rec2;
  r = ParseRddText(d, ok + "DATA 1 05 " + name50 + " N D @ @ @ 0 0 1 9\n", rec2);
  EXPECT_EQ(r.status, DR_OTHER);
  EXPECT_NE(r.err.find("Data name is too long.\n"), std::string::npos);
  EXPECT_NE(r.err.find("Name: '_1_" + name50 + "  <--- Invalid value'"), std::string::npos);

  // Not openable, or a line over the limit.
  cifstream s;
  s.Load(VString(d.File("absent.rdd").c_str()));
  VString err;
  EXPECT_EQ(s.ParseRdd(rec, err, 50, 0, 0), DR_CANNOT_OPEN);
  EXPECT_EQ(std::string(err.CStr()), "Error while parsing RDD file\nError opening file: " + d.File("absent.rdd"));
  s.Load(VString(d.Write("long.rdd", ok + "DATA 1 05 " + std::string(17000, 'L') + " N D @ @ @ 0 0 1 9\n").c_str()));
  EXPECT_EQ(s.ParseRdd(rec, err, 50, 0, 0), DR_OTHER);
  EXPECT_EQ(std::string(err.CStr()), "Error while parsing RDD file\nFile '" + d.File("long.rdd") +
                                          "': Line 2 is longer than 16382 characters.");
}

TEST(CoreRdd, LoadRddAcrossFilesAndPrefixes) {
  TempDir d;
  std::string a = d.Write("a.rdd", "RECORD R1 DATA 1 05 K N D @ @ @ 0 0 2 99 MAXRECORDLENGTH 4\n");
  std::string b = d.Write("b.rdd", "RECORD R2 DATA 1 05 K N D @ @ @ 0 0 4 9(4) MAXRECORDLENGTH 4\n");
  DrRecordDescr rec;
  rec.RddFiles.Append(VString(a.c_str()));
  rec.RddFiles.Append(VString(b.c_str()));
  VString err;
  ASSERT_EQ(rec.LoadRdd(err, 10, 1, 1), 0) << err.CStr();
  ASSERT_EQ(rec.Fields.Count, 2);
  EXPECT_STREQ(rec.Fields.Items[0].Name.CStr(), "R1_K");
  EXPECT_STREQ(rec.Fields.Items[1].Name.CStr(), "R2_K");
  EXPECT_EQ(rec.FieldsEnd, 4);

  DrRecordDescr one;
  one.RddFiles.Append(VString(a.c_str()));
  ASSERT_EQ(one.LoadRdd(err, 10, 1, 1), 0);
  EXPECT_STREQ(one.Fields.Items[0].Name.CStr(), "K");

  DrRecordDescr missing;
  missing.RddFiles.Append(VString(d.File("none.rdd").c_str()));
  EXPECT_EQ(missing.LoadRdd(err, 10, 1, 2), DR_CANNOT_OPEN);
}

TEST(CoreRdd, WriterEdgeCases) {
  DrRecordDescr empty;
  std::ostringstream o;
  empty.WriteRdd(o);
  EXPECT_EQ(o.str(),
            ".FDDCOMMENT\n* This RDD file generated by Recordia library from Veltrane Systems\n*\n"
            "DECIMALPOINT .\nCURRENCYCHAR $\n*\n*\nRECORDLENGTH     0\nMAXRECORDLENGTH  0\n.ENDCOMMENT\n");
  DrFieldDescr f(DR_KIND_INT);
  f.Name = VString(std::string(52, 'L').c_str());
  f.Usage = 11;
  f.Sign = 5;
  f.Offset = 123456;
  f.Length = 3;
  f.Pic = VString("9(5)");
  f.DatePicture = new DrDateTimeDescr(VString("YYMMDD"));
  LVString line;
  f.WriteDataLine(line);
  EXPECT_EQ(std::string(line.CStr()),
            "DATA  1 01 " + std::string(52, 'L') + "N   PD LE @ @ 123456     0     3 9(5) YYMMDD");
  DrFileDescr nf;
  std::ostringstream w;
  nf.WriteFdd(w, 0);
  EXPECT_EQ(w.str(), ".RDDCOMMENT\n* This FDD file generated by Recordia library from Veltrane Systems\n"
                     "ORGANIZATION <UNKNOWN>\nDATAFILE     \"\"\nRDDFILE      <INCLUDE>\n*\n.ENDCOMMENT\n");
}

}  // namespace

// Mended: the written descriptor loads back to the same reading: the
// character set (ALPHABET, APPLIED_TO) and the EBCDIC sign forms included.
TEST(CoreRdd, WrittenDescriptorReadsTheSame) {
  TempDir d;
  DrRecordDescr rec;
  RddResult r = ParseRddText(d,
                             "MAXRECORDLENGTH 20 ALPHABET EBCDIC\n"
                             "DATA 1 05 T X @ @ @ @ 0 0 4 X(4)\n"
                             "DATA 1 05 B N C T @ @ 4 0 4 S9(9)\n"
                             "DATA 1 05 Z N D TE @ @ 8 0 4 S9(4)\n"
                             "APPLIED_TO ALL\n"
                             "DATA 1 05 P N PD LE @ @ 12 0 3 S9(5)\n"
                             "ALPHABET ASCII\n"
                             "DATA 1 05 A X @ @ @ @ 15 0 5 X(5)\n",
                             rec);
  ASSERT_EQ(r.status, 0) << r.err;
  std::ostringstream out;
  rec.WriteRdd(out);
  DrRecordDescr back;
  r = ParseRddText(d, out.str(), back, 50, 0, 0, "back.rdd");
  ASSERT_EQ(r.status, 0) << r.err << out.str();
  ASSERT_EQ(back.Fields.Count, rec.Fields.Count) << out.str();
  for (int32_t i = 0; i < rec.Fields.Count; ++i) {
    const DrFieldDescr& a = rec.Fields.Items[i];
    const DrFieldDescr& b = back.Fields.Items[i];
    SCOPED_TRACE(a.Name.CStr());
    EXPECT_EQ(b.Alphabet, a.Alphabet) << out.str();
    EXPECT_EQ(b.Sign, a.Sign);
    EXPECT_EQ(b.Usage, a.Usage);
  }
  EXPECT_EQ(rec.Fields.Items[0].Alphabet, 2);
  EXPECT_EQ(rec.Fields.Items[1].Alphabet, 1);
  EXPECT_EQ(rec.Fields.Items[3].Alphabet, 2);
  EXPECT_EQ(rec.Fields.Items[4].Alphabet, 1);
}

// Mended: a typing error in a DATA line is an error at its column, never a
// silent other reading; a misspelt keyword after the last DATA line is
// reported as that keyword.
TEST(CoreRdd, TyposAreErrors) {
  TempDir d;
  const std::string path = d.File("t.rdd");
  struct Case {
    const char* text;
    int line, column;
    const char* message;
  } cases[] = {
      {"DATA 1 05 A N PK T @ @ 0 0 3 S9(5)\n", 1, 15, "Data field definition: syntax error. Unknown usage.\n"},
      // Short words of no usage: PD or 3A, CR cut short.
      {"DATA 1 05 A N 3 T @ @ 0 0 3 S9(5)\n", 1, 15, "Data field definition: syntax error. Unknown usage.\n"},
      {"DATA 1 05 A N R @ @ @ 0 0 3 9(3)\n", 1, 15, "Data field definition: syntax error. Unknown usage.\n"},
      // The usages of pointers and indexes on a field with a value would
      // read its bytes as display digits.
      {"DATA 1 05 A N PP T @ @ 0 0 3 S9(5)\n", 1, 15,
       "Data field definition: syntax error. An index or pointer usage (I, PT, PP) on a field of a category with a "
       "value.\n"},
      {"DATA 1 05 A X PT @ @ @ 0 0 4 X(4)\n", 1, 15,
       "Data field definition: syntax error. An index or pointer usage (I, PT, PP) on a field of a category with a "
       "value.\n"},
      {"DATA 1 05 A NE I @ @ @ 0 0 4 ZZZ9\n", 1, 16,
       "Data field definition: syntax error. An index or pointer usage (I, PT, PP) on a field of a category with a "
       "value.\n"},
      {"DATA 1 05 A NN D @ @ @ 0 0 3 9(3)\n", 1, 13, "Data field definition: syntax error. Unknown category.\n"},
      {"DATA 1 05 A N D TT @ @ 0 0 3 9(3)\n", 1, 17, "Data field definition: syntax error. Unknown sign.\n"},
      {"DATA 1 05 A N D T @ @ 0 0 6 S9(09)V99X\n", 1, 29,
       "Data field definition: syntax error\nPICTURE 'S999999999V99X' is no numeric PICTURE."},
      {"DATA 1 05 A N D T @ @ 0 0 6 9(3)S\n", 1, 29,
       "Data field definition: syntax error\nPICTURE '999S' is no numeric PICTURE."},
      {"DATA 1 05 A N D @ @ @ 0 0 3 9(3)\nRECORDLENGHT 500\n", 2, 1, "Unknown keyword\n'RECORDLENGHT'"},
      {"DATA 1 05 A N D @ @ @ 0 0 3 9(3)\nRECORDLENGHT\n", 2, 1, "Unknown keyword\n'RECORDLENGHT'"},
  };
  for (const Case& c : cases) {
    DrRecordDescr rec;
    RddResult r = ParseRddText(d, std::string("MAXRECORDLENGTH 10\n") + c.text, rec);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(r.status, DR_OTHER);
    EXPECT_EQ(r.err.rfind(Pos(path, c.line + 1, c.column, c.message), 0), 0u) << r.err;
  }
  // The same in an FDD: a misspelt last word is no end of the file.
  d.Write("a.dat", "x");
  const std::string fdd = d.Write("typo.fdd", "DATAFILE \"a.dat\"\nFILEFORMT\n");
  FddResult fr = ParseFddFile(fdd);
  EXPECT_EQ(fr.status, DR_OTHER);
  EXPECT_EQ(fr.err, Pos(fdd, 2, 1, "Unknown keyword: 'FILEFORMT'"));

  // What the writers emit stays accepted: national, index and pointer words,
  // a separate sign without a position, a date picture on the DATA line.
  DrRecordDescr ok;
  RddResult r = ParseRddText(d,
                             "MAXRECORDLENGTH 10\nDATA 1 05 A J D1 @ @ @ 0 0 2 N\n"
                             "DATA 1 05 B I I @ @ @ 2 0 4 @\nDATA 1 05 C P PT @S @ @ 6 0 4 @\n"
                             "DATA 1 05 D N D @ @ @ 0 0 6 9(6)\n YYMMDD\n"
                             "DATA 1 05 E PP PP @ @ @ 6 0 4 @\nDATA 1 05 F N PD T @ @ 6 0 3 S9(5)\n"
                             "DATA 1 05 G N 0 @ @ @ 6 0 2 9(4)\n",
                             ok);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ok.Fields.Count, 7);
}

// Mended: a field that ends beyond MAXRECORDLENGTH, which no record holds,
// was an empty column without a word. It is an error at its offset, also
// when MAXRECORDLENGTH comes after it, as Layscan writes it.
TEST(CoreRdd, FieldsBeyondTheLongestRecordAreErrors) {
  TempDir d;
  const std::string path = d.File("t.rdd");
  struct Case {
    std::string text;
    int line, column;  // 0: no error
    const char* message;
  } cases[] = {
      {"DATA 1 05 A N D @ @ @ 0 0 2 99\nDATA 1 05 B N D @ @ @ 30 0 4 9(4)\nMAXRECORDLENGTH 24\n", 2, 23,
       "Data field definition: the field ends at byte 34, beyond MAXRECORDLENGTH 24: no record holds it.\n"},
      {"MAXRECORDLENGTH 24\nDATA 1 05 B N D @ @ @ 22 0 4 9(4)\n", 2, 23,
       "Data field definition: the field ends at byte 26, beyond MAXRECORDLENGTH 24: no record holds it.\n"},
      {"DATA 1 05 A X @ @ @ @ @ 0 20 X(20)\nDATA 1 05 B X @ @ @ @ @ 0 5 X(5)\nMAXRECORDLENGTH 24\n", 2, 23,
       "Data field definition: the field ends at byte 25, beyond MAXRECORDLENGTH 24: no record holds it.\n"},
      {"DATA 1 05 A X @ @ @ @ 20 0 4 X(4)\nMAXRECORDLENGTH 24\n", 0, 0, ""},
      // A line that is skipped describes no field.
      {"DATA 1 05 T N D @ 3 @ 30 0 4 9(4)\nDATA 1 05 @ X @ @ @ @ 30 0 4 X(4)\nMAXRECORDLENGTH 24\n", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DrRecordDescr rec;
    RddResult r = ParseRddText(d, c.text, rec);
    if (c.line == 0) {
      EXPECT_EQ(r.status, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, DR_OTHER);
    EXPECT_EQ(r.err, Pos(path, c.line, c.column, c.message));
  }
}

// A DATA line that cannot be right, as a hand edit may leave it, is refused
// with its line and the column at fault; the lines nearest to each that can
// be right load. Mended: each loaded and read plausible wrong values (9(6)
// in 5 bytes read 10000 for 100001, YYMMDD on 9(8) read 20010923 as
// 2020-01-09, NE on packed bytes read 0.0, EF on 9(6) read 100001 as
// 0.100001) or none (a date picture on decimals, a word in an occurs
// column dropped the field), exit code 0.
TEST(CoreRdd, HandEditsThatCannotBeRightAreErrors) {
  TempDir d;
  const std::string path = d.File("t.rdd");
  // The DATA columns at fault.
  constexpr int kUsage = 5, kFrom = 7, kTo = 8, kLength = 11, kPicture = 12, kDate = 13;
  struct Case {
    const char* line;  // after "DATA 1 05 A "
    int word;          // the column at fault; 0: the line loads
    const char* message;
  } cases[] = {
      // Lengths that no storage mode gives: display, separate sign, binary,
      // packed, COMP-X and numeric-edited.
      {"N D @ @ @ 0 0 5 9(6)", kLength,
       "Data field definition: length 5 is too short: PICTURE '9(6)' of usage D takes at least 6 bytes.\n"},
      {"N D T @ @ 0 0 11 S9(10)V99", kLength,
       "Data field definition: length 11 is too short: PICTURE 'S9(10)V99' of usage D takes at least 12 bytes.\n"},
      {"N D TS @ @ 0 0 5 S9(5)", kLength,
       "Data field definition: length 5 is too short: PICTURE 'S9(5)' of usage D takes at least 6 bytes.\n"},
      {"N D @ @ @ 0 0 2 9(4)PPP", kLength,
       "Data field definition: length 2 is too short: PICTURE '9(4)PPP' of usage D takes at least 4 bytes.\n"},
      {"N C T @ @ 0 0 1 S9(4)", kLength,
       "Data field definition: length 1 is too short: PICTURE 'S9(4)' of usage C takes at least 2 bytes.\n"},
      {"N PD T @ @ 0 0 4 S9(7)V99", kLength,
       "Data field definition: length 4 is too short: PICTURE 'S9(7)V99' of usage PD takes at least 5 bytes.\n"},
      {"N X @ @ @ 0 0 1 9(5)", kLength,
       "Data field definition: length 1 is too short: PICTURE '9(5)' of usage X takes at least 2 bytes.\n"},
      {"NE D @ @ @ 0 0 5 ZZZ9.99", kLength,
       "Data field definition: length 5 is too short: the numeric-edited PICTURE 'ZZZ9.99' takes 7 bytes.\n"},
      // Longer than a display or packed number takes: the next field's
      // bytes would read as digits (mended: 9(4) of usage DM in 6 bytes
      // read 120 for 1). Binary lengths differ from mode to mode.
      {"N DM @ @ @ 0 0 6 9(4)", kLength,
       "Data field definition: length 6 is too long: PICTURE '9(4)' of usage DM takes 4 bytes.\n"},
      {"N D TS @ @ 0 0 7 S9(5)", kLength,
       "Data field definition: length 7 is too long: PICTURE 'S9(5)' of usage D takes 6 bytes.\n"},
      {"N D T @ @ 0 0 6 S9(5)", kLength,
       "Data field definition: length 6 is too long: PICTURE 'S9(5)' of usage D takes 5 bytes.\n"},
      {"N PD T @ @ 0 0 6 S9(7)V99", kLength,
       "Data field definition: length 6 is too long: PICTURE 'S9(7)V99' of usage PD takes 5 bytes.\n"},
      {"N 6R @ @ @ 0 0 3 9(4)", kLength,
       "Data field definition: length 3 is too long: PICTURE '9(4)' of usage 6R takes 2 bytes.\n"},
      {"N CR T @ @ 0 0 6 S9(4)", kLength,
       "Data field definition: length 6 is too long: PICTURE 'S9(4)' of usage CR takes at most 5 bytes.\n"},
      {"N D @ @ @ 0 0 6 9(6)", 0, ""},
      {"N D TS @ @ 0 0 6 S9(5)", 0, ""},
      {"N D @S @ @ 0 0 6 S9(5)", 0, ""},
      {"N DR LS @ @ 0 0 5 S9(4)", 0, ""},
      {"N CR T @ @ 0 0 5 S9(4)", 0, ""},  // RM's sign byte
      {"N CR T @ @ 0 0 4 S9(4)", 0, ""},
      {"N 6 @ @ @ 0 0 2 9(4)", 0, ""},
      {"N C @ @ @ 0 0 4 9(5)", 0, ""},    // word mode
      {"N C T @ @ 0 0 8 S9(10)", 0, ""},
      {"N C T @ @ 0 0 2 S9(4)", 0, ""},
      {"N C T @ @ 0 0 4 S9(7)", 0, ""},
      {"N 5 @ @ @ 0 0 2 9(5)", 0, ""},  // native binary: 65535 has five digits
      {"N X @ @ @ 0 0 1 999", 0, ""},   // PIC X COMP-X as Layscan describes it
      {"N PD T @ @ 0 0 5 S9(7)V99", 0, ""},
      {"NE D @ @ @ 0 0 7 ZZZ9.99", 0, ""},
      {"NE D @ @ @ 0 0 5 ZZ9V99", 0, ""},
      // Date pictures whose digits or decimals are not the field's.
      {"N D @ @ @ 0 0 8 9(8) YYMMDD", kDate,
       "Data field definition: the date picture 'YYMMDD' reads 6 digits, but PICTURE '9(8)' has 8.\n"},
      {"N PD T @ @ 0 0 5 S9(7)V99 YYYYMMDD", kDate,
       "Data field definition: the date picture 'YYYYMMDD' reads a whole number, but PICTURE 'S9(7)V99' has "
       "decimal places.\n"},
      {"N D @ @ @ 0 0 6 9(6)PP YYMMDD", kDate,
       "Data field definition: the date picture 'YYMMDD' reads a whole number, but PICTURE '9(6)PP' is scaled by "
       "P.\n"},
      {"X @ @ @ @ 0 0 8 X(8) DD.MM.YYYY", kDate,
       "Data field definition: the date picture 'DD.MM.YYYY' takes 10 characters, but the field holds 8.\n"},
      {"IF 2 @ @ @ 0 0 8 @ YYMMDD", kDate,
       "Data field definition: the date picture 'YYMMDD' is on a field that holds no whole number and no text.\n"},
      // Date pictures that give no calendar date: every value would be empty.
      {"N D @ @ @ 0 0 7 9(7) YYYYDDD", kDate,
       "Data field definition: the date picture 'YYYYDDD' gives no month (MM) and no day of the month (DD): a date "
       "is read from a year (YY or YYYY), a month (MM) and a day of the month (DD); a day of the year (DDD) is not "
       "read.\n"},
      {"X @ @ @ @ 0 0 5 X(5) MM/YY", kDate,
       "Data field definition: the date picture 'MM/YY' gives no day of the month (DD): a date is read from a year "
       "(YY or YYYY), a month (MM) and a day of the month (DD).\n"},
      {"N D @ @ @ 0 0 4 9(4) MMDD", kDate,
       "Data field definition: the date picture 'MMDD' gives no year (YY or YYYY): a date is read from a year (YY or "
       "YYYY), a month (MM) and a day of the month (DD).\n"},
      {"N D @ @ @ 0 0 6 9(6) HHNNSS", 0, ""},
      {"N D @ @ @ 0 0 8 9(8) DD.MM.YYYY", 0, ""},
      {"N PD @ @ @ 0 0 5 9(8) YYYYMMDD", 0, ""},
      {"N C @ @ @ 0 0 4 9(8) YYYYMMDD", 0, ""},
      {"NE D @ @ @ 0 0 8 99/99/99 MMDDYY", 0, ""},
      {"X @ @ @ @ 0 0 10 X(10) DD.MM.YYYY", 0, ""},
      // A category its usage cannot hold, a PICTURE its category cannot.
      {"NE PD @ @ @ 0 0 4 ZZZ9", kUsage,
       "Data field definition: syntax error. A numeric-edited or external floating-point field (NE, EF) is "
       "characters: its usage is a display usage.\n"},
      {"EF D @ @ @ 0 0 6 9(6)", kPicture,
       "Data field definition: an external floating-point field (EF) takes a PICTURE with an exponent, such as "
       "+9.9(5)E+99, not '9(6)'.\n"},
      {"EF D @ @ @ 0 0 11 +9.9(5)E+99", 0, ""},
      // A word in an occurs column; numbers there skip a table element.
      {"N D @ O @ 0 0 4 9(4)", kFrom, "Data field definition: syntax error. 'Occurs' field value invalid.\n"},
      {"N D @ @ X1 0 0 4 9(4)", kTo, "Data field definition: syntax error. 'Occurs' field value invalid.\n"},
      {"N D @ 3 @ 0 0 4 9(4)", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = std::string("DATA 1 05 A ") + c.line;
    DrRecordDescr rec;
    RddResult r = ParseRddText(d, "MAXRECORDLENGTH 20\n" + line + "\n", rec);
    if (c.word == 0) {
      EXPECT_EQ(r.status, 0) << r.err;
      continue;
    }
    // The column of the word: the line's words are one blank apart.
    size_t column = 0;
    for (int w = 0; w < c.word; ++w) column = line.find(' ', column) + 1;
    EXPECT_EQ(r.status, DR_OTHER);
    EXPECT_EQ(r.err.rfind(Pos(path, 2, int(column) + 1, c.message), 0), 0u) << r.err;
  }
}

// A descriptor saved by a DOS or Windows editor: CR LF line ends, a UTF-8
// byte-order mark in front and an end-of-file byte 0x1A at the end read as
// if absent. Mended: the mark was "Unknown keyword: '\xEF\xBB\xBF'" (an
// invisible word), the end byte "Unknown keyword: '\x1A'".
TEST(CoreFdd, EditorMarksOfDosAndWindowsAreNoText) {
  EnsureKinds();
  TempDir d;
  d.Write("data.dat", "x");
  const std::string bom = "\xEF\xBB\xBF";
  const std::string rdd = "RECORD R\r\nMAXRECORDLENGTH 1\r\nDATA 1 01 A X @ @ @ @ 0 0 1 X\r\n";
  const std::string fdd = "FILEFORMAT SEQ\r\nDATAFILE \"data.dat\"\r\nRDDFILE \"rec.rdd\"\r\n";
  const std::vector<std::string> ends = {"", "\x1A", "\x1A\r\n"};
  for (const std::string& front : {std::string(), bom}) {
    for (const std::string& end : ends) {
      SCOPED_TRACE(testing::PrintToString(front + end));
      d.Write("rec.rdd", front + rdd + end);
      DrFileDescr f;
      f.FddName = VString(d.Write("f.fdd", front + fdd + end).c_str());
      VString err;
      ASSERT_EQ(f.LoadFdd(err, 1), 0) << err.CStr();
      EXPECT_EQ(std::string(f.DataFileName.CStr()), d.File("data.dat"));
      ASSERT_EQ(f.Layout.Fields.Count, 1);
      EXPECT_STREQ(f.Layout.Fields.Items[0].Name.CStr(), "A");
    }
  }
  // Right after the last word, and without line ends.
  d.Write("rec.rdd", bom + "RECORD R MAXRECORDLENGTH 1 DATA 1 01 A X @ @ @ @ 0 0 1 X\x1A");
  DrFileDescr f;
  f.FddName =
      VString(d.Write("f.fdd", bom + "FILEFORMAT SEQ DATAFILE \"data.dat\" RDDFILE \"rec.rdd\"\x1A").c_str());
  VString err;
  ASSERT_EQ(f.LoadFdd(err, 1), 0) << err.CStr();
  ASSERT_EQ(f.Layout.Fields.Count, 1);
  // Anywhere else they are text, and no keyword.
  const std::string inside[] = {"FILEFORMAT SEQ\n\x1A\nDATAFILE \"data.dat\"\n", "\n" + bom + "FILEFORMAT SEQ\n"};
  for (const std::string& text : inside) {
    FddResult r = ParseFddFile(d.Write("g.fdd", text));
    EXPECT_EQ(r.status, DR_OTHER);
    EXPECT_NE(r.err.find("Unknown keyword"), std::string::npos) << r.err;
  }
}

// FILEFORMAT of a dialect without a format of its own: indexed and
// relative files go to the automatic reader, sequential ones to the plain
// sequential reader, wherever the ORGANIZATION line stands.
TEST(CoreFdd, FormatWithoutOwnReaderFollowsTheOrganization) {
  EnsureKinds();
  TempDir d;
  d.Write("data.dat", "x");
  d.Write("rec.rdd", "RECORD R\nMAXRECORDLENGTH 1\nDATA 1 01 A X @ @ @ @ 0 0 1 X\n");
  struct Case {
    const char* format;
    const char* org;
    bool org_first;
    const char* want;
  } cases[] = {{"DEFAULTFILEFORMAT", "SEQUENTIAL", false, "SEQ"},
               {"DEFAULTFILEFORMAT", "LINESEQUENTIAL", true, "SEQ"},
               {"MS", "BINARYSEQUENTIAL", false, "SEQ"},
               {"MS", "RECORDSEQUENTIAL", true, "SEQ"},
               {"DEFAULTFILEFORMAT", "INDEXED", false, "AUTO"},
               {"MS", "RELATIVE", true, "AUTO"},
               {"MF", "SEQUENTIAL", false, "MF"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.org);
    std::string org = std::string("ORGANIZATION ") + c.org + "\n";
    std::string fmt = std::string("FILEFORMAT ") + c.format + "\n";
    std::string fdd = d.Write("f.fdd", "RDDFILE \"rec.rdd\"\nDATAFILE \"data.dat\"\n" + (c.org_first ? org + fmt
                                                                                                      : fmt + org));
    FddResult r = ParseFddFile(fdd);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_STREQ(r.format.CStr(), c.want);
    EXPECT_EQ(r.kind, RegRdStorage::Instance()->FindKind(VString(c.want)));
  }
}

// A relative name with a directory that does not exist from the current
// directory is found next to the FDD; one that exists from here is kept.
TEST(CoreFdd, RelativeNamesAreFoundNextToTheFdd) {
  EnsureKinds();
  TempDir d;
  ASSERT_EQ(::mkdir(d.File("sub").c_str(), 0700), 0);
  d.Write("sub/data.dat", "x");
  d.Write("sub/rec.rdd", "RECORD R\nMAXRECORDLENGTH 1\nDATA 1 01 A X @ @ @ @ 0 0 1 X\n");
  std::string fdd =
      d.Write("f.fdd", "FILEFORMAT SEQ\nRDDFILE \"sub/rec.rdd\"\nDATAFILE \"sub/data.dat\"\nORGANIZATION SEQUENTIAL\n");
  FddResult r = ParseFddFile(fdd);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::string(r.data.CStr()), d.File("sub/data.dat"));
  ASSERT_NE(r.rdds.First(), nullptr);
  EXPECT_EQ(std::string(r.rdds.First()->text.CStr()), d.File("sub/rec.rdd"));
  // Missing on both sides: the name as written, and the message says so.
  std::string missing =
      d.Write("m.fdd", "FILEFORMAT SEQ\nRDDFILE \"sub/rec.rdd\"\nDATAFILE \"nowhere/data.dat\"\n");
  r = ParseFddFile(missing);
  EXPECT_EQ(r.status, 208);
  EXPECT_EQ(r.err, "Error: the data file 'nowhere/data.dat' that the FDD '" + missing +
                       "' names is found neither from the current folder nor from the FDD's folder '" +
                       d.path() + "'.");
}

// A file an FDD line names that is not there is said plainly, without a
// parse position: the name and the folders it was looked for in, what a
// DOS path needs, and a file beside the FDD whose name differs only in
// letter case.
TEST(CoreFdd, MissingFilesAreSaidPlainly) {
  EnsureKinds();
  TempDir d;
  ASSERT_EQ(::mkdir(d.File("f").c_str(), 0700), 0);
  d.Write("f/rec.rdd", "RECORD R\nMAXRECORDLENGTH 1\nDATA 1 01 A X @ @ @ @ 0 0 1 X\n");
  d.Write("f/customer.dat", "x");
  d.Write("f/CLIENTES.DAT", "x");
  const std::string fdd = d.File("f/x.fdd");
  const std::string head = "Error: the data file '";
  const std::string names = "' that the FDD '" + fdd + "' names is ";
  const std::string beside = "not found beside the FDD, in folder '" + d.File("f") + "'.";
  auto dos = [](const std::string& named, const std::string& alone) {
    return "\n'" + named + "' is a DOS path: the DATAFILE line must name the file as it lies here (a name alone, "
           "such as \"" + alone + "\", is looked for beside the FDD).";
  };
  struct Case {
    std::string named;  // the DATAFILE word
    std::string err;
  } cases[] = {
      {"gone.dat", head + "gone.dat" + names + beside},
      {"CUSTOMER.DAT", head + "CUSTOMER.DAT" + names + beside + "\nFolder '" + d.File("f") +
                           "' holds 'customer.dat', whose name differs only in letter case: the DATAFILE line must "
                           "name it so."},
      {"D:\\AulaCobol\\DADOS\\CLIENTES.DAT",
       head + "D:\\AulaCobol\\DADOS\\CLIENTES.DAT" + names + "found neither from the current folder nor from the "
       "FDD's folder '" + d.File("f") + "'." + dos("D:\\AulaCobol\\DADOS\\CLIENTES.DAT", "CLIENTES.DAT") +
       "\nFolder '" + d.File("f") + "' holds 'CLIENTES.DAT': the DATAFILE line must name it so."},
      {"C:clientes.dat", head + "C:clientes.dat" + names + beside + dos("C:clientes.dat", "clientes.dat") +
                             "\nFolder '" + d.File("f") +
                             "' holds 'CLIENTES.DAT', whose name differs only in letter case: the DATAFILE line "
                             "must name it so."},
      {"/nowhere/x.dat", head + "/nowhere/x.dat" + names + "not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    d.Write("f/x.fdd", "FILEFORMAT SEQ\nRDDFILE \"rec.rdd\"\nDATAFILE '" + c.named + "'\n");
    FddResult r = ParseFddFile(fdd);
    EXPECT_EQ(r.status, DR_NO_FILE);
    EXPECT_EQ(r.err, c.err);
  }
  // An RDD file: its own line named.
  d.Write("f/x.fdd", "FILEFORMAT SEQ\nRDDFILE \"A:\\REC.RDD\"\nDATAFILE \"customer.dat\"\n");
  FddResult r = ParseFddFile(fdd);
  EXPECT_EQ(r.status, DR_NO_FILE);
  EXPECT_EQ(r.err, "Error: the RDD file 'A:\\REC.RDD" + names + "found neither from the current folder nor from "
                   "the FDD's folder '" + d.File("f") + "'.\n'A:\\REC.RDD' is a DOS path: the RDDFILE line must "
                   "name the file as it lies here (a name alone, such as \"REC.RDD\", is looked for beside the FDD).\n"
                   "Folder '" + d.File("f") + "' holds 'rec.rdd', whose name differs only in letter case: the "
                   "RDDFILE line must name it so.");
}

// A name without a folder is looked for beside the FDD as it was named
// and, when not there, beside the file a link (or a chain of links) leads
// to, where Layscan puts the RDD files of an FDD it writes through a link.
TEST(CoreFdd, NamesAloneAreFoundBesideTheFileALinkLeadsTo) {
  EnsureKinds();
  TempDir d;
  ASSERT_EQ(::mkdir(d.File("view").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(d.File("real").c_str(), 0700), 0);
  d.Write("real/descr.fdd", "FILEFORMAT SEQ\nRDDFILE \"descr.rdd\"\nDATAFILE \"d.dat\"\nRDDFILE \"both.rdd\"\n");
  const std::string rdd = "RECORD R\nMAXRECORDLENGTH 1\nDATA 1 01 A X @ @ @ @ 0 0 1 X\n";
  d.Write("real/descr.rdd", rdd);
  d.Write("real/both.rdd", rdd);
  d.Write("view/both.rdd", rdd);
  d.Write("real/d.dat", "x");
  ASSERT_EQ(::symlink("../real/descr.fdd", d.File("view/mid.fdd").c_str()), 0);
  ASSERT_EQ(::symlink("mid.fdd", d.File("view/x.fdd").c_str()), 0);
  char real[PATH_MAX];
  ASSERT_NE(::realpath(d.File("real").c_str(), real), nullptr);
  FddResult r = ParseFddFile(d.File("view/x.fdd"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::string(r.data.CStr()), std::string(real) + "/d.dat");
  ASSERT_EQ(r.rdds.Count(), 2);
  EXPECT_EQ(std::string(r.rdds.First()->text.CStr()), std::string(real) + "/descr.rdd");
  // Beside the FDD as named comes first.
  EXPECT_EQ(std::string(r.rdds.First()->next->text.CStr()), d.File("view/both.rdd"));

  // Found in neither place: both folders are said.
  ::unlink((std::string(real) + "/d.dat").c_str());
  r = ParseFddFile(d.File("view/x.fdd"));
  EXPECT_EQ(r.status, DR_NO_FILE);
  EXPECT_EQ(r.err, "Error: the data file 'd.dat' that the FDD '" + d.File("view/x.fdd") +
                       "' names is not found beside the FDD, in folder '" + d.File("view") +
                       "', nor beside the file its link leads to, in folder '" + real + "'.");
}

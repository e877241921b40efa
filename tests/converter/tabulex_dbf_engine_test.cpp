// The dBASE writer on its own: file layout byte by byte, and values read back
// by independent readers (python dbfread and dbf, xbase64's dumprecs, Perl's
// dbf_dump).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "converter/dbf_engine.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

// The casts to unsigned char keep a byte above 0x7F from being sign-extended and spoiling the
// higher bits.
uint32_t Le16(const std::string& s, size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
uint32_t Le32(const std::string& s, size_t at) { return Le16(s, at) | Le16(s, at + 2) << 16; }

// An entry without a name ends the list. With the deletion flag in byte 0 of a record, the fields
// start at bytes 1, 13, 313, 321, 331, 351 and 359, which are the offsets FileLayout reads.
const DbfFieldInfo kFields[] = {
    {"NAME", 'C', 12, 0},    {"WIDE", 'C', 300, 0}, {"AMOUNT", 'N', 8, 2},
    {"RATE", 'F', 10, 4},    {"BIG", 'N', 20, 2},   {"DAY", 'D', 8, 0},
    {"NOTE", 'M', 10, 0},    {nullptr, 0, 0, 0}};
// The same without the 'C' field of more than 255 characters, which the
// python dbf package cannot read (it takes the low length byte only).
const DbfFieldInfo kNarrowFields[] = {
    {"NAME", 'C', 12, 0}, {"AMOUNT", 'N', 8, 2}, {"RATE", 'F', 10, 4}, {"BIG", 'N', 20, 2},
    {"DAY", 'D', 8, 0},   {"NOTE", 'M', 10, 0},  {nullptr, 0, 0, 0}};

// The last copy may overshoot and is cut to the exact length. The unit must not be empty, or the
// loop would never end.
std::string Repeat(const std::string& unit, size_t total) {
  std::string s;
  while (s.size() < total) s += unit;
  s.resize(total);
  return s;
}

// 14 whole copies of 21 characters and "wide t" make 300. The text fills its column and ends in a
// letter, so readers that trim blanks still return it whole.
const std::string kWide = Repeat("wide text 0123456789 ", 300);
// 1403 characters, so the memo runs over several 512-byte blocks; END shows whether its tail
// survived.
const std::string kLongMemo = Repeat("The quick brown fox jumps over the lazy dog. ", 1400) + "END";

// Writes the three sample records; returns the table file name.
std::string WriteSample(const std::string& dir, bool wide = true) {
  DbfEngine engine;
  engine.Init();
  // Lets the engine replace a table that is already there, for instance from an earlier run in the
  // same folder.
  engine.Safety = 0;
  DbfTable* t = engine.Create((dir + "/Sample.DBF").c_str(), wide ? kFields : kNarrowFields, nullptr);
  EXPECT_NE(t, nullptr) << engine.ErrorText();
  // EXPECT does not stop the function, and ASSERT can't be used where a value is returned. The
  // empty name tells the callers, which assert that it is not empty.
  if (t == nullptr) return "";
  EXPECT_EQ(t->AppendStart(0), 0);
  DbfField* name = t->Field("NAME");
  DbfField* wide_text = t->Field("WIDE");
  // The narrow table has no such field and the lookup gives null, so wide_text may be used only
  // when wide is set.
  EXPECT_EQ(wide_text != nullptr, wide);
  DbfField* amount = t->Field("AMOUNT");
  DbfField* rate = t->Field("RATE");
  DbfField* big = t->Field("BIG");
  DbfField* day = t->Field("DAY");
  DbfField* note = t->Field("NOTE");
  EXPECT_EQ(t->Field("name"), nullptr);  // names are matched exactly

  EXPECT_EQ(name->AssignText("Alpha"), 0);
  if (wide) {
    EXPECT_EQ(wide_text->AssignText(kWide.c_str()), 0);
  }
  // An integer and its number of decimals: 12345 with 2 stands for 123.45.
  EXPECT_EQ(amount->AssignDecimal(12345, 2), 0);
  EXPECT_EQ(rate->AssignDouble(1.5), 0);
  // The sign, 16 digits, the point and 2 decimals take exactly the 20 characters of the field.
  EXPECT_EQ(big->AssignDecimal(-123456789012345678LL, 2), 0);
  EXPECT_EQ(day->AssignInt64(20240229), 0);
  EXPECT_EQ(note->AssignMemo(kLongMemo.c_str()), 0);
  EXPECT_EQ(t->Append(), 0);

  // Clears the first record's values. NAME and WIDE are not assigned in this record and must come
  // out empty, not as Alpha and the wide text.
  t->Blank();
  EXPECT_EQ(amount->AssignDecimal(-5, 3), 0);  // -0.005 rounds away from zero
  EXPECT_EQ(rate->AssignDouble(-0.25), 0);
  EXPECT_EQ(big->AssignInt64(0), 0);
  EXPECT_EQ(day->AssignInt64(0), 0);
  EXPECT_EQ(note->AssignMemo(""), 0);
  EXPECT_EQ(t->Append(), 0);

  t->Blank();
  EXPECT_EQ(name->AssignText("ABCDEFGHIJKLMNOP"), 0);  // cut to the width
  EXPECT_EQ(amount->AssignDecimal(99999, 2), 0);
  // 17 digits given without decimals; with the ".00" that the field adds they fill all 20
  // characters. RATE is left unassigned here and is expected to be empty.
  EXPECT_EQ(big->AssignDecimal(99999999999999999LL, 0), 0);
  EXPECT_EQ(day->AssignInt64(19991231), 0);
  EXPECT_EQ(note->AssignMemo("short memo"), 0);
  EXPECT_EQ(t->Append(), 0);
  // The table has to be closed before its files are read back, because the end of the data and the
  // header's record count are checked too.
  EXPECT_EQ(engine.CloseAll(), 0) << engine.ErrorText();
  // The table was created as Sample.DBF; the engine puts the file name in lower case.
  return dir + "/sample.dbf";
}

// In the order of kFields; the test removes the second column for the narrow table. A memo without
// a block is read as null, an empty text or date as an empty string.
const std::vector<std::vector<std::string>> kExpected = {
    {"Alpha", kWide, "123.45", "1.5000", "-1234567890123456.78", "2024-02-29", kLongMemo},
    {"", "", "-0.01", "-0.2500", "0.00", "", "<null>"},
    {"ABCDEFGHIJKL", "", "999.99", "", "99999999999999999.00", "1999-12-31", "short memo"},
};

}  // namespace

TEST(TabulexDbfEngine, FileLayout) {
  std::string dir = ScratchDir("engine_layout");
  std::string dbf = WriteSample(dir);
  ASSERT_FALSE(dbf.empty());
  std::string s = ReadFile(dbf);
  const size_t nfields = 7;
  // A 32-byte prefix, 32 bytes per field and one end byte: 257 for the 7 fields.
  const uint32_t header_len = 32 * nfields + 33;
  // The deletion flag and the widths of the fields: 369 bytes.
  const uint32_t record_len = 1 + 12 + 300 + 8 + 10 + 20 + 8 + 10;
  // The final 1 is the end-of-file byte, so the size is 257 + 3 * 369 + 1 = 1365. As an ASSERT it
  // also guards the fixed offsets used below.
  ASSERT_EQ(s.size(), header_len + 3 * record_len + 1);
  EXPECT_EQ(static_cast<unsigned char>(s[0]), 0x83);  // memo present
  EXPECT_EQ(Le32(s, 4), 3u);
  EXPECT_EQ(Le16(s, 8), header_len);
  EXPECT_EQ(Le16(s, 10), record_len);
  // Descriptors: name NUL-filled, type, length, decimals; a 'C' length above
  // 255 carries its high byte in the decimals byte.
  EXPECT_EQ(s.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(s[32 + 11], 'C');
  EXPECT_EQ(static_cast<unsigned char>(s[32 + 16]), 12);
  EXPECT_EQ(static_cast<unsigned char>(s[32 + 17]), 0);
  // Descriptor k, counted from 1, starts at byte 32 * k. WIDE is the second; its 300 is split into
  // 44 in the length byte and 1 in the decimals byte.
  EXPECT_EQ(s[64 + 11], 'C');
  EXPECT_EQ(static_cast<unsigned char>(s[64 + 16]), 300 & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(s[64 + 17]), 300 >> 8);
  EXPECT_EQ(s[96 + 11], 'N');
  EXPECT_EQ(static_cast<unsigned char>(s[96 + 16]), 8);
  EXPECT_EQ(static_cast<unsigned char>(s[96 + 17]), 2);
  EXPECT_EQ(s[224 + 11], 'M');
  EXPECT_EQ(static_cast<unsigned char>(s[224 + 16]), 10);
  EXPECT_EQ(static_cast<unsigned char>(s[header_len - 1]), 0x0D);
  EXPECT_EQ(static_cast<unsigned char>(s.back()), 0x1A);
  // First record: not deleted, fields in place.
  std::string r1 = s.substr(header_len, record_len);
  EXPECT_EQ(r1[0], ' ');
  EXPECT_EQ(r1.substr(1, 12), "Alpha       ");
  // 313 is the flag, NAME and WIDE: 1 + 12 + 300. Numbers are right-aligned, text is left-aligned.
  EXPECT_EQ(r1.substr(313, 8), "  123.45");
  EXPECT_EQ(r1.substr(321, 10), "    1.5000");
  EXPECT_EQ(r1.substr(351, 8), "20240229");
  EXPECT_EQ(r1.substr(359, 10), "         1");  // memo in block 1
  std::string r2 = s.substr(header_len + record_len, record_len);
  EXPECT_EQ(r2.substr(359, 10), "          ");  // empty memo: no block
  EXPECT_EQ(r2.substr(351, 8), "        ");    // date 0: empty

  // Memo file: 512-byte blocks, block 0 holds the next free block.
  std::string m = ReadFile(dir + "/sample.dbt");
  ASSERT_EQ(m.size() % 512, 0u);
  // The two end bytes count as well, and adding 511 rounds up: (1403 + 2 + 511) / 512 is 3 blocks.
  size_t long_blocks = (kLongMemo.size() + 2 + 511) / 512;
  // Block 0 is the header, 1 to 3 hold the long memo and 4 the short one, so the next free block
  // is 5. The empty memo of the second record took none.
  EXPECT_EQ(Le32(m, 0), 1 + long_blocks + 1);
  EXPECT_EQ(m.size(), 512 * (1 + long_blocks + 1));
  EXPECT_EQ(m.substr(512, kLongMemo.size()), kLongMemo);
  EXPECT_EQ(m.substr(512 + kLongMemo.size(), 2), "\x1a\x1a");
  EXPECT_EQ(m.substr(512 * (1 + long_blocks), 12), "short memo\x1a\x1a");
}

TEST(TabulexDbfEngine, IndependentReadersAgree) {
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  for (const char* reader : {"dbfread", "dbf"}) {
    SCOPED_TRACE(reader);
    // The narrow table is for the dbf package, which can't read the 300-character field.
    bool wide = std::string(reader) == "dbfread";
    // Each reader gets its own folder, so one pass can't pick up the files of the other.
    std::string dbf = WriteSample(ScratchDir(std::string("engine_readers_") + reader), wide);
    ASSERT_FALSE(dbf.empty());
    OracleTable t = ReadWithPython(reader, dbf);
    ASSERT_TRUE(t.ok) << t.raw;
    std::vector<std::string> fields = {"NAME C 12 0", "WIDE C 300 0", "AMOUNT N 8 2", "RATE F 10 4",
                                       "BIG N 20 2",  "DAY D 8 0",    "NOTE M 10 0"};
    // WIDE is the second entry in the field list as well as in the expected records below, so the
    // same position is removed from both.
    if (!wide) fields.erase(fields.begin() + 1);
    EXPECT_EQ(t.fields, fields);
    ASSERT_EQ(t.records.size(), kExpected.size());
    for (size_t i = 0; i < kExpected.size(); ++i) {
      std::vector<std::string> want = kExpected[i];
      if (!wide) want.erase(want.begin() + 1);
      EXPECT_EQ(t.records[i], want) << "record " << i;
    }
  }
}

TEST(TabulexDbfEngine, MemoReadersOfOtherFamilies) {
  std::string dir = ScratchDir("engine_memo");
  std::string dbf = WriteSample(dir);
  ASSERT_FALSE(dbf.empty());
  // Set as soon as one of the tools is found; the test counts as skipped only when neither is
  // there.
  bool any = false;
  if (HaveTool("/usr/bin/dbf_dump")) {
    any = true;
    // Error output is merged into the captured text, so that a failed run shows its reason in the
    // message.
    RunResult r = RunCommand("/usr/bin/dbf_dump --fs '|' --fields NAME,NOTE " + Quote(dbf) + " 2>&1");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    // The memo must appear in one piece directly after the name, which shows that the block
    // boundaries left nothing in the text.
    EXPECT_NE(r.out.find("Alpha|" + kLongMemo + "\n"), std::string::npos) << r.out.substr(0, 300);
    EXPECT_NE(r.out.find("ABCDEFGHIJKL|short memo\n"), std::string::npos) << r.out;
  }
  if (HaveTool("/usr/bin/dumprecs")) {
    any = true;
    RunResult r = RunCommand("cd " + Quote(dir) + " && /usr/bin/dumprecs sample.dbf 2>&1");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    // dumprecs prints only the last block of a long memo, but its length whole.
    EXPECT_NE(r.out.find("M NOTE len = " + std::to_string(kLongMemo.size()) + "\n"),
              std::string::npos) << r.out.substr(0, 2000);
    EXPECT_NE(r.out.find("M NOTE = 'short memo'"), std::string::npos) << r.out.substr(0, 2000);
  }
  if (!any) GTEST_SKIP() << "neither dbf_dump nor dumprecs is installed";
}

TEST(TabulexDbfEngine, TableNames) {
  struct Case {
    const char* given;
    const char* table;  // empty: refused
  } cases[] = {
      {"OUT.Dbf", "out.dbf"},
      {"Out", "out.dbf"},
      {"Dir.X/Sub/DATA.DBF", "Dir.X/Sub/data.dbf"},  // the folder keeps its case
      {"Dir.X/data", "Dir.X/data.dbf"},
      {"dir/", ""},
      {"/dev/null", "/dev/null"},  // there and no regular file: as named
  };
  for (const Case& c : cases) {
    std::string out, error;
    int rc = DbfEngine::TableFileName(c.given, &out, &error);
    // A refused name must also leave an explanation in error, not just a nonzero result.
    if (*c.table == 0) {
      EXPECT_NE(rc, 0) << c.given;
      EXPECT_FALSE(error.empty());
    } else {
      EXPECT_EQ(rc, 0) << c.given << ": " << error;
      EXPECT_EQ(out, c.table);
    }
  }
  // A file name longer than 67 characters is refused, not cut.
  std::string long_name = "/tmp/" + std::string(64, 'a') + ".dbf";
  std::string out, error;
  EXPECT_NE(DbfEngine::TableFileName(long_name, &out, &error), 0);
  EXPECT_NE(error.find("longer than 67"), std::string::npos) << error;
  EXPECT_EQ(DbfEngine::TableFileName("/tmp/" + std::string(63, 'a') + ".dbf", &out, &error), 0);
}

TEST(TabulexDbfEngine, SafetyAndReplacement) {
  std::string dir = ScratchDir("engine_safety");
  const DbfFieldInfo fields[] = {{"A", 'C', 3, 0}, {nullptr, 0, 0, 0}};
  // The size differs from that of a table without records, so the two halves of the test can tell
  // a kept file from a replaced one.
  ASSERT_TRUE(WriteFile(dir + "/t.dbf", std::string(5000, 'x')));
  {
    // Safety is not touched here, so this checks the default: an existing file is not overwritten.
    DbfEngine engine;
    engine.Init();
    EXPECT_EQ(engine.Create((dir + "/t.dbf").c_str(), fields, nullptr), nullptr);
    EXPECT_NE(engine.ErrorText().find("cannot create"), std::string::npos) << engine.ErrorText();
    EXPECT_EQ(ReadFile(dir + "/t.dbf").size(), 5000u);  // left alone
  }
  {
    DbfEngine engine;
    engine.Init();
    engine.Safety = 0;
    DbfTable* t = engine.Create((dir + "/t.dbf").c_str(), fields, nullptr);
    ASSERT_NE(t, nullptr) << engine.ErrorText();
    EXPECT_EQ(engine.CloseAll(), 0);
    // The prefix, one descriptor, its end byte and the end-of-file byte: 66 bytes, with nothing
    // left of the 5000.
    EXPECT_EQ(ReadFile(dir + "/t.dbf").size(), 32u + 32 + 1 + 1);  // replaced: header only
  }
}

TEST(TabulexDbfEngine, RefusedDefinitionsAndValues) {
  std::string dir = ScratchDir("engine_refused");
  DbfEngine engine;
  engine.Init();
  engine.Safety = 0;
  const DbfFieldInfo dup[] = {{"A", 'C', 3, 0}, {"A", 'N', 3, 0}, {nullptr, 0, 0, 0}};
  EXPECT_EQ(engine.Create((dir + "/a.dbf").c_str(), dup, nullptr), nullptr);
  EXPECT_NE(engine.ErrorText().find("occurs twice"), std::string::npos);
  const DbfFieldInfo bad_type[] = {{"A", 'X', 3, 0}, {nullptr, 0, 0, 0}};
  EXPECT_EQ(engine.Create((dir + "/a.dbf").c_str(), bad_type, nullptr), nullptr);
  // Each field alone stays under the limit; together with the deletion flag they make 80001 bytes.
  const DbfFieldInfo too_long[] = {{"A", 'C', 40000, 0}, {"B", 'C', 40000, 0}, {nullptr, 0, 0, 0}};
  EXPECT_EQ(engine.Create((dir + "/a.dbf").c_str(), too_long, nullptr), nullptr);
  EXPECT_NE(engine.ErrorText().find("65534"), std::string::npos) << engine.ErrorText();
  // A refused definition must not leave a file behind. The checks above all used this name, so one
  // look covers them.
  EXPECT_FALSE(FileExists(dir + "/a.dbf"));

  const DbfFieldInfo ok[] = {{"N", 'N', 4, 1}, {"C", 'C', 2, 0}, {nullptr, 0, 0, 0}};
  // The same engine goes on to create a table after the refusals: a failed Create does not block
  // the next one.
  DbfTable* t = engine.Create((dir + "/b.dbf").c_str(), ok, nullptr);
  ASSERT_NE(t, nullptr) << engine.ErrorText();
  DbfField* n = t->Field("N");
  EXPECT_EQ(n->AssignDecimal(999, 1), 0);      // "99.9"
  EXPECT_EQ(n->AssignDecimal(-5, 1), 0);       // "-0.5"
  EXPECT_EQ(n->AssignDecimal(-15, 2), 0);      // "-0.2" (rounded away from zero)
  // Six characters for a field of four. The three values before it fit, the first of them exactly.
  EXPECT_NE(n->AssignDecimal(10000, 1), 0);    // "1000.0" does not fit
  EXPECT_NE(engine.ErrorText().find("does not fit"), std::string::npos) << engine.ErrorText();
  // Drops the message of the refusal above before the next one is provoked.
  engine.ClearError();
  EXPECT_NE(t->Field("C")->AssignMemo("x"), 0);  // no memo field
  EXPECT_EQ(engine.CloseAll(), 0);
}

// Numbers as their cells show them: the usual values (the field's own
// decimals, fitting) and every way out of the usual (other decimals, too
// wide, around the digit-block boundaries, dates and text columns).
TEST(TabulexDbfEngine, NumberCells) {
  std::string dir = ScratchDir("engine_numbers");
  // Value and sign are kept apart so that the cases can go up to UINT64_MAX with either sign,
  // beyond what int64_t holds. The number meant is magnitude divided by 10 to the power of scale.
  struct Case {
    char type;
    int32_t width, decimals;
    uint64_t magnitude;
    bool negative;
    int32_t scale;
    const char* cell;  // null: refused
  } cases[] = {
      {'N', 8, 2, 12345, false, 2, "  123.45"},
      {'N', 8, 2, 0, true, 2, "    0.00"},  // no negative zero
      {'N', 8, 2, 5, true, 2, "   -0.05"},
      {'N', 4, 2, 5, false, 2, "0.05"},
      {'N', 3, 2, 5, false, 2, ".05"},  // too wide with its zero
      {'N', 4, 2, 5, true, 2, "-.05"},
      {'N', 5, 2, 99999, false, 2, nullptr},
      {'N', 1, 0, 0, false, 0, "0"},
      {'N', 20, 0, UINT64_MAX, false, 0, "18446744073709551615"},
      {'N', 21, 0, UINT64_MAX, true, 0, "-18446744073709551615"},
      {'N', 20, 0, UINT64_MAX, true, 0, nullptr},
      {'N', 10, 0, 99999999, false, 0, "  99999999"},
      {'N', 10, 0, 100000000, false, 0, " 100000000"},
      {'N', 18, 0, 9999999999999999ULL, false, 0, "  9999999999999999"},
      {'N', 18, 0, 10000000000000000ULL, false, 0, " 10000000000000000"},
      {'F', 24, 2, 10000000000000000ULL, false, 2, "      100000000000000.00"},
      {'N', 30, 23, 1, false, 23, "     0.00000000000000000000001"},
      {'N', 30, 24, 1, true, 24, "   -0.000000000000000000000001"},
      {'F', 10, 4, 15, false, 1, "    1.5000"},
      {'N', 6, 1, 15, false, 2, "   0.2"},  // half away from zero
      {'N', 6, 1, 15, true, 2, "  -0.2"},
      {'D', 8, 0, 20240229, false, 0, "20240229"},
      {'D', 8, 0, 101, false, 0, "00000101"},
      {'D', 8, 0, 0, false, 0, "        "},
      {'D', 8, 0, 123456789, false, 0, nullptr},
      {'D', 8, 0, 20240229, true, 0, nullptr},
      {'C', 10, 0, 12345, true, 2, "-123.45   "},
  };
  int n = 0;
  for (const Case& c : cases) {
    // One file per case, as the width and type of the field change with it.
    std::string name = dir + "/n" + std::to_string(n++) + ".dbf";
    DbfEngine engine;
    engine.Safety = 0;
    const DbfFieldInfo fields[] = {{"F", c.type, c.width, c.decimals}, {nullptr, 0, 0, 0}};
    DbfTable* t = engine.Create(name.c_str(), fields, nullptr);
    ASSERT_NE(t, nullptr) << engine.ErrorText();
    ASSERT_EQ(t->AppendStart(0), 0);
    int rc = t->Field("F")->AssignDecimal(c.magnitude, c.negative, c.scale);
    // Checks both directions: a value with a cell must be accepted, one without must be refused.
    EXPECT_EQ(rc == 0, c.cell != nullptr) << c.type << c.width << "." << c.decimals << " " << c.magnitude
                                          << " " << engine.ErrorText();
    // A refused value is not appended, but the table is still closed, which has to succeed in that
    // case too.
    if (rc == 0) {
      EXPECT_EQ(t->Append(), 0);
    }
    EXPECT_EQ(engine.CloseAll(), 0);
    if (c.cell == nullptr || rc != 0) continue;
    std::string file = ReadFile(name);
    // The cell starts at byte 66: 65 bytes of header for one field and the deletion flag.
    // Asserting the size first keeps substr from throwing on a short file.
    ASSERT_GE(file.size(), static_cast<size_t>(66 + c.width));
    EXPECT_EQ(file.substr(66, static_cast<size_t>(c.width)), c.cell)
        << c.magnitude << " at scale " << c.scale;
  }
}

// A write that fails (here: the file-size limit, as a full disk would) is
// reported, never taken for success.
TEST(TabulexDbfEngine, FailedWritesAreReported) {
  std::string dir = ScratchDir("engine_full");
  // The limit and the ignored signal hold for a whole process, so they are set in a child and
  // leave the other tests alone.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Ignoring SIGXFSZ makes a write beyond the limit fail with an error instead of ending the
    // process. The child works within 20000 bytes per file, which the loop's 100000 records far
    // exceed.
    struct rlimit lim = {20000, 20000};
    ::setrlimit(RLIMIT_FSIZE, &lim);
    const DbfFieldInfo fields[] = {{"A", 'C', 99, 0}, {"M", 'M', 10, 0}, {nullptr, 0, 0, 0}};
    DbfEngine engine;
    engine.Init();
    engine.Safety = 0;
    DbfTable* t = engine.Create((dir + "/full.dbf").c_str(), fields, nullptr);
    // The child leaves through _exit on every path, so it neither goes on with the test run nor
    // runs the parent's exit handlers. Its exit code is all that the parent learns.
    if (t == nullptr) ::_exit(10);
    int rc = 0;
    // Stops at the first failed append; the upper limit only keeps the loop finite if no failure
    // is ever reported.
    for (int i = 0; i < 100000 && rc == 0; ++i) {
      t->Blank();
      t->Field("A")->AssignText("some text");
      t->Field("M")->AssignMemo("memo");
      rc = t->Append();
    }
    // A failure may show up only when buffered data is written at closing, so an error from either
    // place counts. The message is looked up after both.
    int close_rc = engine.CloseAll();
    bool message = engine.ErrorText().find("cannot write") != std::string::npos;
    ::_exit(rc != 0 || close_rc != 0 ? (message ? 0 : 12) : 11);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child ended by a signal has no exit code, so this must hold before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not created, 11: failure not seen, 12: no message";
}

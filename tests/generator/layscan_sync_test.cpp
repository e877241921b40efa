// SYNCHRONIZED items in word storage mode against GnuCOBOL compiled with the
// same binary sizes (-fbinary-size=2-4-8): where each item of a record
// lies, as GnuCOBOL's own addresses show it and as the descriptor Layscan
// writes gives it, and the values of a record GnuCOBOL wrote, read back
// through Tabulex.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

std::string Tool(const char* name) { return std::string(ORDOMAT_BINARY_DIR) + "/" + name; }

bool Prerequisites(std::string* why) {
  if (!HaveTool(Tool("Layscan")) || !HaveTool(Tool("Tabulex"))) *why = "Layscan or Tabulex is not built";
  else if (!HaveTool("/usr/bin/cobc")) *why = "GnuCOBOL (cobc) is not installed";
  return why->empty();
}

struct Usage {
  const char* tag;
  const char* clause;
};

// Binary items of 2, 4 and 8 bytes in every binary usage, and both floats.
const Usage kUsages[] = {
    {"C2", "PIC S9(4) COMP"},    {"C4", "PIC S9(9) COMP"},     {"C8", "PIC S9(18) COMP"},
    {"K2", "PIC 9(4) COMP-4"},   {"K4", "PIC 9(9) COMP-4"},    {"K8", "PIC 9(18) COMP-4"},
    {"X2", "PIC S9(4) COMP-5"},  {"X4", "PIC 9(9) COMP-5"},    {"X8", "PIC S9(14) COMP-5"},
    {"B2", "PIC 9(3) BINARY"},   {"B4", "PIC S9(7) BINARY"},   {"B8", "PIC 9(11) BINARY"},
    {"F1", "COMP-1"},            {"F2", "COMP-2"},
};

// One record per usage, shape and offset of its group: the item first in a
// group (plain), first in a group first in a group (nested), first in a
// group that redefines another (redef), and redefining an item itself
// (elementary redefinition).
struct Record {
  std::string text;
  std::vector<std::string> names;  // 01 first
};

Record MakeRecord(char shape, const Usage& u, int offset) {
  std::string id = std::string(1, shape) + u.tag + std::to_string(offset);
  Record r;
  auto add = [&](int level, const std::string& prefix, const std::string& rest) {
    std::string name = prefix + id;
    r.names.push_back(name);
    r.text += "       " + std::string(static_cast<size_t>((level == 1 ? 0 : level / 5 * 3 + 1)), ' ') +
              (level < 10 ? "0" : "") + std::to_string(level) + " " + name + rest + ".\n";
  };
  add(1, "R", "");
  if (offset > 0) add(5, "P", " PIC X(" + std::to_string(offset) + ")");
  std::string sync = std::string(" ") + u.clause + " SYNC";
  if (shape == 'P') {
    add(5, "G", "");
    add(10, "F", sync);
    add(10, "A", " PIC X(3)");
  } else if (shape == 'N') {
    add(5, "G", "");
    add(10, "H", "");
    add(15, "F", sync);
    add(15, "A", " PIC X(3)");
    add(10, "B", " PIC X");
  } else if (shape == 'Q') {
    add(5, "G", " PIC X(16)");
    add(5, "Q", " REDEFINES G" + id);
    add(10, "F", sync);
    add(10, "A", " PIC X");
  } else {
    add(5, "G", " PIC X(16)");
    add(5, "F", " REDEFINES G" + id + sync);
  }
  add(5, "Z", " PIC X");
  return r;
}

// Offset in its record and length of every named item: GnuCOBOL's from the
// addresses the program shows, Layscan's from the DATA lines it writes.
using Places = std::map<std::string, std::pair<long, long>>;

Places DescriptorPlaces(const std::string& fdd) {
  Places places;
  std::istringstream in(fdd);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string data, ll, pl, name, cat, usage, sign, from, to;
    long offset = 0, bit = 0, length = 0;
    if (!(words >> data) || data != "DATA") continue;
    if (words >> ll >> pl >> name >> cat >> usage >> sign >> from >> to >> offset >> bit >> length)
      places[name] = {offset, length};
  }
  return places;
}


// The places of every named item of the records, as GnuCOBOL lays them out
// (-fbinary-size=2-4-8, shown by the addresses a program of them displays)
// and as Layscan describes them in word mode; what failed, if anything.
std::string BothPlaces(const std::string& dir, const std::vector<Record>& all, Places* theirs, Places* ours) {
  std::string data =
      "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. SYNCPLACE.\n       ENVIRONMENT DIVISION.\n"
      "       INPUT-OUTPUT SECTION.\n       FILE-CONTROL.\n"
      "           SELECT SYNC-FILE ASSIGN TO \"sync.dat\"\n               ORGANIZATION SEQUENTIAL.\n"
      "       DATA DIVISION.\n       FILE SECTION.\n       FD  SYNC-FILE.\n";
  for (const Record& r : all) data += r.text;
  // Layscan reads the records without the statements that show the addresses.
  if (!WriteFile(dir + "/syncdesc.cbl", data + "       PROCEDURE DIVISION.\n           STOP RUN.\n"))
    return "syncdesc.cbl not written";
  std::string program = data +
      "       WORKING-STORAGE SECTION.\n       01 PB USAGE POINTER.\n       01 NB REDEFINES PB PIC S9(18) COMP-5.\n"
      "       01 PI USAGE POINTER.\n       01 NI REDEFINES PI PIC S9(18) COMP-5.\n       01 D PIC 9(5).\n"
      "       01 L PIC 9(5).\n       PROCEDURE DIVISION.\n";
  size_t items = 0;
  for (const Record& r : all) {
    program += "           SET PB TO ADDRESS OF " + r.names[0] + "\n";
    for (const std::string& n : r.names) {
      program += "           SET PI TO ADDRESS OF " + n + "\n           COMPUTE D = NI - NB\n" +
                 "           MOVE FUNCTION LENGTH(" + n + ") TO L\n           DISPLAY \"" + n + " \" D \" \" L\n";
      ++items;
    }
  }
  program += "           STOP RUN.\n";
  if (!WriteFile(dir + "/syncplace.cbl", program)) return "syncplace.cbl not written";

  RunResult c = RunCommand("cd " + Quote(dir) +
                           " && cobc -x -fbinary-size=2-4-8 -o syncplace syncplace.cbl 2>&1 && ./syncplace 2>&1");
  if (c.exit_code != 0) return c.out;
  std::istringstream shown(c.out);
  std::string name;
  long offset = 0, length = 0;
  while (shown >> name >> offset >> length) (*theirs)[name] = {offset, length};
  if (theirs->size() != items) return "not every item shown:\n" + c.out;

  RunResult g = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Layscan")) +
                           " -no-pp -lo-stor-mode=word -group-items syncdesc.cbl 2>&1");
  if (g.exit_code != 0) return g.out;
  *ours = DescriptorPlaces(ReadFile(dir + "/sync-file.fdd"));
  return std::string();
}


// The program dir/NAME.cbl, compiled by GnuCOBOL (-fbinary-size=2-4-8) and
// run, writes its file; Layscan describes the program's file FILE in word
// mode and Tabulex converts it; *table is the table as dbfread reads it.
// What failed, if anything.
std::string ThroughTheRoad(const std::string& dir, const std::string& name, const std::string& file,
                           OracleTable* table) {
  RunResult c = RunCommand("cd " + Quote(dir) + " && cobc -x -fbinary-size=2-4-8 -o " + name + " " + name +
                           ".cbl 2>&1 && ./" + name + " 2>&1");
  if (c.exit_code != 0) return c.out;
  RunResult g = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Layscan")) + " -no-pp -lo-stor-mode=word " +
                           name + ".cbl 2>&1");
  if (g.exit_code != 0) return g.out;
  RunResult r = RunCommand("cd " + Quote(dir) + " && " + Quote(Tool("Tabulex")) + " " + file + ".fdd 2>&1");
  if (r.exit_code != 0) return r.out;
  *table = ReadWithPython("dbfread", dir + "/" + file + ".dbf");
  return table->ok ? std::string() : table->raw;
}

}  // namespace

// A SYNCHRONIZED item first in its group, of every binary usage and size and
// both floats, behind 0 to 7 bytes: each lies where GnuCOBOL puts it, and so
// does everything around it (the group, its other items, the next item). A
// SYNCHRONIZED item that redefines another starts where that one starts.
TEST(LayscanSync, GroupFirstItemsLieWhereGnuCobolPutsThem) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  std::string dir = ScratchDir("../generator/sync_places");
  std::vector<Record> all;
  for (char shape : {'P', 'N', 'Q', 'E'})
    for (const Usage& u : kUsages) {
      // Every usage first in a plain group and redefining an item; one of
      // each size deeper down.
      std::string tag = u.tag;
      if (shape != 'P' && shape != 'E' && tag != "C2" && tag != "X4" && tag != "B8" && tag != "F1" && tag != "F2")
        continue;
      for (int offset = 0; offset < 8; ++offset) all.push_back(MakeRecord(shape, u, offset));
    }
  Places theirs, ours;
  std::string error = BothPlaces(dir, all, &theirs, &ours);
  ASSERT_TRUE(error.empty()) << error;
  for (const auto& [item, place] : theirs) {
    auto it = ours.find(item);
    ASSERT_NE(it, ours.end()) << item << " is not described";
    EXPECT_EQ(it->second.first, place.first) << item << ": offset";
    EXPECT_EQ(it->second.second, place.second) << item << ": length";
  }
}

// A record of group-first SYNCHRONIZED items of each usage, written by
// GnuCOBOL: every value comes back through Layscan, Tabulex and an
// independent dBASE reader as the program moved it.
TEST(LayscanSync, GnuCobolRecordThroughTheRoad) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("../generator/sync_road");
  WriteFile(dir + "/syncw.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. SYNCW.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT SYNC-FILE ASSIGN TO \"sync.dat\"\n"
            "               ORGANIZATION IS SEQUENTIAL.\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD  SYNC-FILE.\n"
            "       01  SREC.\n"
            "           05 K PIC X(3).\n"
            "           05 G1.\n"
            "              10 B2 PIC S9(4) COMP SYNC.\n"
            "              10 T1 PIC X(3).\n"
            "           05 G2.\n"
            "              10 B4 PIC S9(9) COMP-5 SYNC.\n"
            "              10 T2 PIC X.\n"
            "           05 G3.\n"
            "              10 H3.\n"
            "                 15 B8 PIC S9(18) BINARY SYNC.\n"
            "                 15 T3 PIC X(2).\n"
            "           05 G4.\n"
            "              10 F1 COMP-1 SYNC.\n"
            "              10 T4 PIC X.\n"
            "           05 G5.\n"
            "              10 F2 COMP-2 SYNC.\n"
            "              10 T5 PIC X(5).\n"
            "           05 G6.\n"
            "              10 B6 PIC 9(8) COMP-4 SYNC.\n"
            "           05 E PIC X(2).\n"
            "       PROCEDURE DIVISION.\n"
            "           OPEN OUTPUT SYNC-FILE.\n"
            "           MOVE ALL \"#\" TO SREC.\n"
            "           MOVE \"AAA\" TO K. MOVE -1234 TO B2. MOVE \"xyz\" TO T1.\n"
            "           MOVE 123456789 TO B4. MOVE \"q\" TO T2.\n"
            "           MOVE -123456789012345678 TO B8. MOVE \"rs\" TO T3.\n"
            "           MOVE 1.5 TO F1. MOVE \"t\" TO T4.\n"
            "           MOVE -2.25 TO F2. MOVE \"uvwxy\" TO T5.\n"
            "           MOVE 87654321 TO B6. MOVE \"zz\" TO E.\n"
            "           WRITE SREC.\n"
            "           MOVE ALL \"#\" TO SREC.\n"
            "           MOVE \"BBB\" TO K. MOVE 9999 TO B2. MOVE \"abc\" TO T1.\n"
            "           MOVE -999999999 TO B4. MOVE \"d\" TO T2.\n"
            "           MOVE 999999999999999999 TO B8. MOVE \"ef\" TO T3.\n"
            "           MOVE -0.125 TO F1. MOVE \"g\" TO T4.\n"
            "           MOVE 1048576.5 TO F2. MOVE \"hijkl\" TO T5.\n"
            "           MOVE 1 TO B6. MOVE \"mn\" TO E.\n"
            "           WRITE SREC.\n"
            "           CLOSE SYNC-FILE.\n"
            "           STOP RUN.\n");
  OracleTable t;
  std::string error = ThroughTheRoad(dir, "syncw", "sync-file", &t);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(ReadFile(dir + "/sync.dat").size(), 140u);  // two records of 70 bytes
  EXPECT_NE(ReadFile(dir + "/sync-file.fdd").find("RECORDLENGTH    70\n"), std::string::npos);
  ASSERT_EQ(t.records.size(), 2u);
  EXPECT_EQ(t.records[0], (std::vector<std::string>{"AAA", "-1234", "xyz", "123456789", "q", "-123456789012345678", "rs",
                                                    "1.5", "t", "-2.25", "uvwxy", "87654321", "zz"}));
  EXPECT_EQ(t.records[1], (std::vector<std::string>{"BBB", "9999", "abc", "-999999999", "d", "999999999999999999", "ef",
                                                    "-0.125", "g", "1048576.5", "hijkl", "1", "mn"}));
}

// A SYNCHRONIZED item that redefines one at an odd offset lies where the
// redefined item starts, as GnuCOBOL puts it: its values come back whole.
TEST(LayscanSync, RedefiningItemThroughTheRoad) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  std::string dir = ScratchDir("../generator/sync_redefines");
  WriteFile(dir + "/syncr.cbl",
            "       IDENTIFICATION DIVISION.\n"
            "       PROGRAM-ID. SYNCR.\n"
            "       ENVIRONMENT DIVISION.\n"
            "       INPUT-OUTPUT SECTION.\n"
            "       FILE-CONTROL.\n"
            "           SELECT REDEF-FILE ASSIGN TO \"redef.dat\"\n"
            "               ORGANIZATION IS SEQUENTIAL.\n"
            "       DATA DIVISION.\n"
            "       FILE SECTION.\n"
            "       FD  REDEF-FILE.\n"
            "       01  RREC.\n"
            "           05 F1 PIC X.\n"
            "           05 F2 PIC X(8).\n"
            "           05 F3 REDEFINES F2 PIC S9(9) COMP-5 SYNC.\n"
            "           05 F4 PIC X(7).\n"
            "       PROCEDURE DIVISION.\n"
            "           OPEN OUTPUT REDEF-FILE.\n"
            "           MOVE ALL \"#\" TO RREC.\n"
            "           MOVE \"a\" TO F1. MOVE 123456789 TO F3. MOVE \"tail\" TO F4.\n"
            "           WRITE RREC.\n"
            "           MOVE ALL \"#\" TO RREC.\n"
            "           MOVE \"b\" TO F1. MOVE -987654321 TO F3. MOVE \"end\" TO F4.\n"
            "           WRITE RREC.\n"
            "           CLOSE REDEF-FILE.\n"
            "           STOP RUN.\n");
  OracleTable t;
  std::string error = ThroughTheRoad(dir, "syncr", "redef-file", &t);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_EQ(ReadFile(dir + "/redef.dat").size(), 32u);  // two records of 16 bytes
  Places ours = DescriptorPlaces(ReadFile(dir + "/redef-file.fdd"));
  EXPECT_EQ(ours["F3"], std::make_pair(1L, 4L));
  EXPECT_EQ(ours["F4"], std::make_pair(9L, 7L));
  ASSERT_EQ(t.fields.size(), 4u) << t.raw;
  ASSERT_EQ(t.records.size(), 2u);
  const std::vector<std::vector<std::string>> want = {{"a", "123456789", "tail"}, {"b", "-987654321", "end"}};
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ((std::vector<std::string>{t.records[i][0], t.records[i][2], t.records[i][3]}), want[i]) << i;
}

// The README's section on GnuCOBOL's files names the SYNC items whose places
// in word mode are not GnuCOBOL's: COMP-X items of 2, 4 or 8 characters,
// which GnuCOBOL aligns by their size, and pointers, which it gives 8 bytes
// aligned to 8. Each of them does lie elsewhere.
TEST(LayscanSync, WordModeDifferencesTheReadmeNames) {
  std::string why;
  if (!Prerequisites(&why)) GTEST_SKIP() << why;
  std::string readme = ReadFile(std::string(ORDOMAT_SOURCE_DIR) + "/README.md");
  const size_t from = readme.find("## Data files written by GnuCOBOL");
  ASSERT_NE(from, std::string::npos);
  std::string section;
  for (char ch : readme.substr(from, readme.find("\n## ", from + 1) - from))
    if (ch != '\n' || (!section.empty() && section.back() != ' ')) section += ch == '\n' ? ' ' : ch;
  struct Kind {
    Usage usage;
    const char* named;  // as the README names the kind
  } kinds[] = {{{"Y2", "PIC X(2) COMP-X"}, "`PIC X(n) COMP-X SYNC` items"},
               {{"Y4", "PIC X(4) COMP-X"}, "`PIC X(n) COMP-X SYNC` items"},
               {{"Y8", "PIC X(8) COMP-X"}, "`PIC X(n) COMP-X SYNC` items"},
               {{"PT", "USAGE POINTER"}, "`POINTER` and `PROCEDURE-POINTER` items"},
               {{"PP", "USAGE PROCEDURE-POINTER"}, "`POINTER` and `PROCEDURE-POINTER` items"}};
  std::vector<Record> all;
  for (const Kind& k : kinds) all.push_back(MakeRecord('P', k.usage, 1));
  std::string dir = ScratchDir("../generator/sync_readme");
  Places theirs, ours;
  std::string error = BothPlaces(dir, all, &theirs, &ours);
  ASSERT_TRUE(error.empty()) << error;
  for (const Kind& k : kinds) {
    const std::string item = std::string("FP") + k.usage.tag + "1";
    ASSERT_TRUE(theirs.count(item) && ours.count(item)) << item;
    EXPECT_NE(ours[item], theirs[item]) << k.usage.clause << " lies where GnuCOBOL puts it: the README says otherwise";
    EXPECT_NE(section.find(k.named), std::string::npos) << k.named << " not named:\n" << section;
  }
}

// The whole road on random record layouts: GnuCOBOL writes a file of
// records of every usage, sign form, edited picture, table, ODO table,
// REDEFINES and SYNC item and lists every value; Layscan describes the
// record, Tabulex converts the file, and an independent dBASE reader must
// give back each listed value exactly, in byte and in word storage mode.
// A failure names the seed and the smallest record that still fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/converter/road_program.h"
#include "tests/converter/tabulex_test_util.h"

using namespace tabulex_test;

namespace {

struct Case {
  uint32_t seed;
  road::Storage storage;
};

const char* ModeName(road::Storage s) { return s == road::Storage::kByte ? "byte" : "word"; }

void PrintTo(const Case& c, std::ostream* os) { *os << "seed " << c.seed << ", " << ModeName(c.storage) << " mode"; }

// A listed number as a signed decimal: its sign in front (SIGN TRAILING
// SEPARATE lists it last), its point where the scale puts it.
std::string Number(const road::Cell& cell, std::string shown) {
  shown = Trim(shown);
  if (!shown.empty() && (shown.back() == '+' || shown.back() == '-')) {
    shown.insert(shown.begin(), shown.back());
    shown.pop_back();
  }
  if (!cell.lists_point && cell.scale > 0) shown.insert(shown.size() - static_cast<size_t>(cell.scale), ".");
  return shown;
}

// Whether the cell holds what GnuCOBOL listed; *want says what it should.
bool Agrees(const road::Cell& cell, const std::string& listed, const std::string& got, std::string* want) {
  switch (cell.compare) {
    case road::Compare::kText:
      *want = RightTrim(listed);
      return got == *want;
    case road::Compare::kFloat:
      *want = Trim(listed);
      return !got.empty() && std::strtod(got.c_str(), nullptr) == std::strtod(want->c_str(), nullptr);
    case road::Compare::kNumber:
      *want = ValueHolds(listed) ? Canonical(Number(cell, listed)) : std::string();
      return got == *want;
  }
  return false;
}

// Runs the road for the program of the chosen items; "" when every value
// and the end report agree with what GnuCOBOL listed, else what differs.
std::string RoadFailure(const road::Program& p, const std::vector<size_t>& chosen, const std::string& dir,
                        const char* reader) {
  if (!WriteFile(dir + "/road.cbl", road::Source(p, chosen))) return "cannot write " + dir + "/road.cbl";
  std::map<std::string, std::vector<std::vector<std::string>>> rows;
  std::string out;
  if (!RunCobolListing(dir, dir + "/road.cbl", "road", &rows, &out, road::CobcOptions(p.storage)))
    return "GnuCOBOL did not compile or run the program:\n" + out;
  std::vector<road::Cell> cells;
  for (size_t i : chosen) cells.insert(cells.end(), p.items[i].cells.begin(), p.items[i].cells.end());
  const std::vector<std::vector<std::string>>& listed = rows["R"];
  if (listed.size() != static_cast<size_t>(p.records)) return "the program listed too few records:\n" + out;

  RunResult r = RunBuilt("Layscan", dir, road::LayscanOptions(p.storage) + " road.cbl");
  if (r.exit_code != 0) return "Layscan ended with " + std::to_string(r.exit_code) + ":\n" + r.out;
  RunResult t = RunBuilt("Tabulex", dir, "road-file.fdd");
  if (t.exit_code != 0) return "Tabulex ended with " + std::to_string(t.exit_code) + ":\n" + t.out;
  OracleTable table = ReadWithPython(reader, dir + "/road-file.dbf");
  if (!table.ok) return std::string(reader) + " cannot read the table:\n" + table.raw;
  if (table.fields.size() != cells.size())
    return "the table has " + std::to_string(table.fields.size()) + " columns, the record " +
           std::to_string(cells.size()) + " values";
  if (table.records.size() != listed.size())
    return "the table has " + std::to_string(table.records.size()) + " records, the file " +
           std::to_string(listed.size());

  std::ostringstream differs;
  std::vector<std::vector<size_t>> empty(cells.size());
  for (size_t k = 0; k < cells.size(); ++k) {
    const road::Cell& cell = cells[k];
    const std::vector<std::string> column = Split(table.fields[k], ' ');
    const std::string type = column.size() == 4 ? column[1] : "?";
    const bool number = type == "N" || type == "F";
    if (cell.compare == road::Compare::kNumber ? !number || column[3] != std::to_string(cell.scale) : type != "C")
      differs << "column " << table.fields[k] << " for " << cell.declaration << "\n";
    for (size_t i = 0; i < listed.size(); ++i) {
      std::string want;
      const std::string& shown = listed[i].at(k + 1);
      const std::string& got = table.records[i].at(k);
      if (cell.compare == road::Compare::kNumber && !ValueHolds(shown)) empty[k].push_back(i + 1);
      if (!Agrees(cell, shown, got, &want))
        differs << "record " << i + 1 << ", " << cell.declaration << ": the table holds '" << got
                << "', GnuCOBOL listed '" << shown << "' (want '" << want << "')\n";
    }
  }
  std::string lines;
  int count = 0;
  for (size_t k = 0; k < cells.size(); ++k) {
    if (empty[k].empty()) continue;
    lines += EmptyLine(table.fields[k].substr(0, table.fields[k].find(' ')), empty[k]);
    count += static_cast<int>(empty[k].size());
  }
  const std::string report = "*Reading* road-file.fdd\n*Data file* road.dat\n*Writing* road-file.dbf\n" +
                             (count ? LeftEmpty(count, lines) : "");
  if (t.out != report) differs << "Tabulex said:\n" << t.out << "instead of:\n" << report;
  return differs.str();
}

class TabulexRoad : public ::testing::TestWithParam<Case> {};

TEST_P(TabulexRoad, EveryValueAsGnuCobolListsIt) {
  if (!HaveTool(BuiltProgram("Tabulex")) || !HaveTool(BuiltProgram("Layscan")))
    GTEST_SKIP() << "Tabulex or Layscan is not built";
  if (!HaveTool("/usr/bin/cobc")) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  if (!HavePythonReaders()) GTEST_SKIP() << "python3 with dbfread and dbf is not installed";
  const Case c = GetParam();
  const road::Program p = road::Generate(c.seed, c.storage);
  // Each reader checks half of the programs.
  const char* reader = c.seed % 2 ? "dbfread" : "dbf";
  const std::string dir = ScratchDir(std::string("road_") + ModeName(c.storage) + "_" + std::to_string(c.seed));
  std::vector<size_t> chosen;
  for (size_t i = 0; i < p.items.size(); ++i) chosen.push_back(i);
  const std::string failure = RoadFailure(p, chosen, dir, reader);
  if (failure.empty()) return;

  // Leave out one entry after the other while the road still fails.
  std::string last = failure;
  for (size_t i = 0; i < chosen.size() && chosen.size() > 1;) {
    std::vector<size_t> fewer = chosen;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
    const std::string still = RoadFailure(p, fewer, dir, reader);
    if (still.empty()) {
      ++i;
    } else {
      chosen = fewer;
      last = still;
    }
  }
  RoadFailure(p, chosen, dir, reader);  // leaves the smallest program in dir
  ADD_FAILURE() << "seed " << c.seed << ", " << ModeName(c.storage) << " mode (" << road::CobcOptions(c.storage)
                << "; Layscan " << road::LayscanOptions(c.storage) << "):\n"
                << failure << "\nThe smallest record that shows it (" << dir << "/road.cbl):\n"
                << road::RecordText(p, chosen) << last;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    cases.push_back({seed, road::Storage::kByte});
    cases.push_back({seed, road::Storage::kWord});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TabulexRoad, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(ModeName(info.param.storage)) + "_" + std::to_string(info.param.seed);
                         });

}  // namespace

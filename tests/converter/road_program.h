// Random record layouts for the test of the whole road: from a seed, a
// COBOL program whose file record holds fields of every usage, sign form
// and edited picture, groups, tables, ODO tables, REDEFINES and SYNC
// items; it fills a few records, writes them and lists every value.
#ifndef TESTS_CONVERTER_ROAD_PROGRAM_H
#define TESTS_CONVERTER_ROAD_PROGRAM_H

#include <cstdint>
#include <string>
#include <vector>

namespace road {

// Byte mode: GnuCOBOL with -fbinary-size=1--8 and SYNC ignored. Word mode:
// -fbinary-size=2-4-8, Layscan -lo-stor-mode=word, SYNC items aligned.
enum class Storage { kByte, kWord };

// How a listed value is compared with its cell of the table.
enum class Compare { kNumber, kText, kFloat };

// One value the program lists per record, and the column it becomes.
struct Cell {
  Compare compare = Compare::kText;
  int scale = 0;            // decimals of a number's column
  bool lists_point = true;  // GnuCOBOL lists native binary without it
  std::string declaration;  // the field as declared, for messages
};

// An entry of the record at level 05 (or two: a REDEFINES and the item it
// redefines, an ODO counter and its table) with what fills it per record.
struct Item {
  std::vector<std::string> declaration;        // record lines
  std::vector<std::string> storage;            // WORKING-STORAGE lines
  std::vector<std::string> at_max;             // ODO counters at their maximum
  std::vector<std::vector<std::string>> fill;  // statements, per record
  std::vector<std::string> listed;             // DISPLAY operands, one per cell
  std::vector<Cell> cells;
};

struct Program {
  uint32_t seed = 0;
  Storage storage = Storage::kByte;
  int records = 0;
  std::vector<Item> items;
};

Program Generate(uint32_t seed, Storage storage);

// The program of the items chosen (indexes into p.items, in order).
std::string Source(const Program& p, const std::vector<size_t>& chosen);

// Only the record's description, as Source writes it.
std::string RecordText(const Program& p, const std::vector<size_t>& chosen);

std::string CobcOptions(Storage storage);
std::string LayscanOptions(Storage storage);

}  // namespace road

#endif  // TESTS_CONVERTER_ROAD_PROGRAM_H

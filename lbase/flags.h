// Command-line flag library: option records that point at the variables
// they set, tables of them, the parser for command lines and the
// VOG_TOOL_OPTIONS environment text, the long option listing and the short
// form (one option per line, the form of .cop option files).
#ifndef LBASE_FLAGS_H
#define LBASE_FLAGS_H

#include <istream>
#include <ostream>

#include "lbase/strlist.h"
#include "lbase/vstring.h"

// Most records one table holds.
constexpr int CL_FLAG_TABLE_MAX = 120;
// Most words taken from one environment text.
constexpr int CL_FLAG_ENV_MAX_WORDS = 1024;
// Longest element of a string-list option value.
constexpr int CL_FLAG_MAX_ELEMENT_LEN = 255;
// SetCLFlagsFromStream: most lines read and longest line.
constexpr int CL_FLAG_STREAM_MAX_LINES = 100;
constexpr int CL_FLAG_STREAM_MAX_LINE_LEN = 255;

// Result codes.
constexpr int CL_FLAG_ERRORS = 21;     // errors in command-line options
constexpr int CL_FLAG_TOO_MANY = 23;   // too many options in a table

// One option. kind: '-' heading, 'b' boolean, 'n' number, 's' string,
// 'a' number list, 'z' string list, 'l' selection; 0 ends an array.
struct CLFlag {
  int kind;
  const char* name;        // without '-'; headings have ""
  int* value;              // b, n, l: the int; a: the number array
  const VString* selNames; // l: choice names, closed by an empty VString
  VString* strValue;       // s: the string; z: the string array; l: display names (optional)
  int* count;              // a, z: receives the number of elements
  int maxCount;            // a: array capacity; z: capacity (capacity - 1 elements stored)
  const char* descr;       // help text; a heading's title
  unsigned mask;           // option groups
};

// A record of the given kind with no target yet; the caller points it at its
// field (value, strValue, count) as the kind asks.
inline CLFlag CLFlagRecord(int kind, const char* name, unsigned mask, const char* descr) {
  CLFlag r{};
  r.kind = kind;
  r.name = name;
  r.mask = mask;
  r.descr = descr;
  return r;
}

struct CLFlagTable {
  int count = 0;
  CLFlag flags[CL_FLAG_TABLE_MAX + 1] = {};
};

// Refills the table with the records of `records` (closed by kind 0) whose
// mask shares a bit with `mask`; at most 120 are taken.
CLFlagTable& VogSelectCommandLineFlags(CLFlagTable& table, const CLFlag* records, int mask);
// Append matching records; 0, or 23 with err set when a record would be the
// 121st (the records appended before it stay).
int VogAddCommandLineFlags(CLFlagTable& table, const CLFlag* records, VString& err, int mask);
int VogAddCommandLineFlags(CLFlagTable& table, const CLFlagTable& other, VString& err, int mask);
int VogAddCommandLineFlags(CLFlagTable& table, const CLFlag& record, VString& err);

// Parses words[first] .. words[last - 1]: options set their variables,
// other words go to files; every problem is one message in errors. 21 when
// a message was appended, else 0. Within one call a list option given
// again adds its elements to those it was given before (the first instance
// replaces what the list held); an option of one value given again takes
// the last value, and when an earlier instance gave another, one line in
// warnings (when given) names the option and the value used.
int SetCLFlag(const CLFlagTable& table, int first, int last, char** words, VStringList* files,
              VStringList* errors, VStringList* warnings = nullptr);
// Splits an option text (VOG_TOOL_OPTIONS) into words at blanks, double
// quotes grouping, and parses them as one call of SetCLFlag; file names are
// refused.
int SetCLFlagFromEnv(const CLFlagTable& table, const VString& text, VStringList* errors,
                     VStringList* warnings = nullptr);

// The long listing of the words parsed and every option with its value and
// description; 0, or 10 when the stream failed.
int PrintCLFlags(const CLFlagTable& table, std::ostream& os, int first, int last, char** words);
// One option in short form (-name=value, -name, -no-name), no line end.
void PrintCLFlag(const CLFlag& record, std::ostream& os);
// Every matching option in short form, one per line; 0, or 10 when the
// stream failed.
int PrintCLFlagsShort(const CLFlagTable& table, std::ostream& os, int mask);
void CLFlagsToStringList(const CLFlagTable& table, VStringList* list, int mask);
// Reads option lines (up to a line beginning with '[' or 100 lines) and
// parses them; the messages joined with "; " go to err.
int SetCLFlagsFromStream(const CLFlagTable& table, std::istream& is, VString& err);

#endif

// The DATA lines of one data-description entry. BuildDescrItems turns the
// entry and its subordinates into a small tree of items (one per entry
// that is written, a sublist per group, and for a group table that is
// written element by element its element count and length); the walk over
// that tree gives one DATA line per item, the element lines of expanded
// tables and, for a level-01 entry, the record-length lines. The same walk
// first checks what would be written (CheckDataLines) and then writes it
// (WriteDataLines), so that a descriptor is never begun that cannot be
// finished.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generator/descr_file.h"
#include "lbase/vstring.h"
#include "vog/tree/expr.h"

struct DescrItem;
typedef std::vector<DescrItem> DescrItemList;

struct DescrItem {
  VogExpr* entry = nullptr;  // the DECL_DD_ENTRY, not owned
  bool has_sublist = false;
  DescrItemList sublist;     // items of the subordinate entries
  int64_t occurs_count = 0;  // elements of a group table written one by one
  int64_t length = 0;        // that table's length
  int32_t depth = 0;         // below the described entry

  VogExpr* Entry() const { return entry; }
  bool IsExpandedTable() const { return occurs_count != 0 && has_sublist; }
};

struct DataLineFlags {
  int expand_tables = 1;
  int group_items = 0;
  int num_sign_ebcdic = 0;
  int num_sign_trail_sep = 0;  // NUMERIC SIGN IS TRAILING SEPARATE in force
  int lang = 0;  // primary source dialect, for the field codes
  // MAXRECORDLENGTH is at least this (the largest record its file may hold).
  int64_t max_record_floor = 0;
};

// Appends the items of node (a DECL_DD holder or a DECL_DD_ENTRY). With
// expand_tables, the condition names under an elementary table are detached
// from the tree, so that the table is written element by element.
void BuildDescrItems(DescrItemList& list, VogExpr* node, int expand_tables, int32_t depth);
inline void FreeDescrItemList(DescrItemList& list) { list.clear(); }

// The number of elements of a table entry (the upper bound of its OCCURS
// clause); 0 for an entry without one.
int64_t TableElementCount(VogExpr* entry);

// The first entry of the items whose length or offset the layout calculator
// could not compute, or (*no_bytes set) a field that takes no bytes; null
// when every one is known.
VogExpr* FindUnknownLayout(const DescrItemList& list, bool* no_bytes);

// The first entry of the items that has both a PICTURE and subordinate
// data entries (no COBOL item has: the parse went wrong there), or null.
VogExpr* FindPictureWithSubordinates(const DescrItemList& list);

// Whether the lines of the items can be written as a descriptor the reader
// takes (every offset, length and record length within what it reads, names
// short enough, not too many lines): empty, or why not.
std::string CheckDataLines(const DescrItemList& list, const DataLineFlags& flags);

void WriteDataLines(DescrText& out, const DescrItemList& list, const DataLineFlags& flags, int64_t base_offset,
                    int64_t record_length, const std::string& name_suffix, int64_t variable_part);

// Runs of one character: two and three are written out, four or more as
// X(n). "@" stays "@".
std::string CompressPicture(const std::string& picture);

// Operation catalogue: the node kinds of the syntax tree.
//
// Every node carries an operation code. The catalogue gives each code its
// enum name, a display name, its default print template, its list and
// statement flags, its number of fixed argument slots and how many of those
// stand in source order; it also names every argument slot. All tables are
// constant data (opers.def, slots.def, templates.def) and are complete
// before any static constructor runs.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "lbase/vstring.h"

// A 16-bit operation code. Node kinds are 1..1400 (1396..1399 reserved);
// 0 is the table's first row and no node kind.
using VogOper = std::uint16_t;

// The operation codes by their enum names: DECL_DD_ENTRY == 249.
enum VogOperCode : VogOper {
#define VOG_OPER(code, name, display, arg_no, is_list, is_stmt, ord_arg_no) name = code,
#include "vog/ops/opers.def"
#undef VOG_OPER
  TIC_LAST_CODE = 1401  // ends the name table; no row of the operation table
};

// The argument slots by their enum names: DD_LENGTH == 17 (a slot of DECL_DD_ENTRY).
enum VogOperSlot : int {
#define VOG_SLOT(code, slot, name, hidden, display) name = slot,
#include "vog/ops/slots.def"
#undef VOG_SLOT
};

constexpr int VOG_OPER_ROWS = 1401;      // rows 0..1400 of the operation table
constexpr int VOG_OPER_NAME_ROWS = 3285; // name table, end row included
constexpr int VOG_OPER_SLOT_ROWS = 1887; // slot display-name table, end row excluded

// One row of the operation table.
struct VogOperInfo {
  VogOper code;               // equal to the row's index
  const char* name;           // enum name
  const char* display_name;   // label for people; null for row 0
  const char* templ;          // default print template; null for row 0
  std::int32_t is_list;       // 1: any number of children, all alike
  std::int32_t is_stmt;       // 1: a statement or what stands in its place
  std::int32_t arg_no;        // fixed slots; 0 for lists and leaves, -1 reserved
  std::int32_t ord_arg_no;    // leading slots in source order; -1 all
};

// One row of the name table: kind 1 an operation (value = code), kind 2 a
// slot of the operation of the nearest kind-1 row above (value = slot number).
struct VogOperNameEntry {
  std::int32_t value;
  const char* name;
  std::int32_t kind;
};

// One row of the slot display-name table; an end row with a null name follows the last.
struct VogOperArgInfo {
  std::int16_t oper;
  std::int16_t slot;
  std::int16_t hidden;  // 1: the slot holds what the engine derives, no source text
  const char* name;
};

extern const VogOperInfo VogOperTable[VOG_OPER_ROWS];
extern const VogOperNameEntry (&VogOperNameTable)[VOG_OPER_NAME_ROWS];
extern const VogOperArgInfo VogOperArgTable[VOG_OPER_SLOT_ROWS + 1];

// Accessors. A code outside 1..1400 gets the fixed answer: "bad-op", 0 or -1.
const char* VogOperName(int code);
const char* VogOperDisplayName(int code);  // null outside 1..1400
const char* VogOperTemplate(int code);
int VogOperIsList(int code);
int VogOperIsStmt(int code);
// Copy boundaries and REPLACE: the begin and end of a copybook, a COPY, -INC,
// INCLUDE or REPLACE statement left in place. They stand among statements
// and clauses but are none.
bool VogOperIsCopyBoundary(int code);
int VogOperArgNo(int code);
// The ordered-slot count; where the row says -1, the slot count of the node.
int VogOperOrdArgNo(int code, int node_arg_no);
// 1 when the catalogue has a default template for the code: every defined
// code has one (some are empty: leaves print themselves); the four undefined
// rows 1396-1399 hold "-not-defined-". 0 outside 1..1400.
int VogOperTemplateWritten(int code);

// Name or decimal digits -> number. Kind: 1 operation, 2 slot, 3 digits, 0 not found (-1).
std::int32_t VogOperNameToNumber(const char* text, int* kind = nullptr);

// Hidden flag of a slot (0 when the slot has no row).
int VogOperArgIsHidden(int code, int slot);
// The hidden slots of a code as bits (bit k: slot k); 0 for no operation.
std::uint64_t VogOperHiddenMask(int code);

// Display name of a slot. When no row names it, *not_listed is 1 and the
// text is made from format (default "No. %d in Operation %s"): its first
// placeholder takes the slot number, its second the operation's enum name.
VString VogOperArgName(int code, int slot, int* not_listed = nullptr, const char* format = nullptr);

// The default template as a new VString ("bad-op" outside 1..1400).
VString VogOperTemplateStr(int code);

// TIC form of an operation by name: the enum name as an escaped string
// ended by ':'. PutTic answers 0, or 1 when the stream failed. GetTic
// answers 0 with *code set, the string reader's own status, or ':' with
// "VogOperGetTic: oper '%s' not found" in err; on failure *code is untouched.
int VogOperPutTic(int code, std::ostream& os);
int VogOperGetTic(std::istream& is, VogOper* code, VString& err);

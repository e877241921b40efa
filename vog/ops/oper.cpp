// Operation catalogue tables and accessors.
#include "vog/ops/oper.h"

#include <climits>
#include <cstring>

namespace {

struct TemplateRow {
  int code;
  const char* text;
  bool written;
};

constexpr TemplateRow kTemplates[] = {
#define VOG_TEMPLATE(code, text) {code, text, true},
#define VOG_TEMPLATE_NONE(code) {code, nullptr, true},
#define VOG_TEMPLATE_TODO(code) {code, "", false},
#include "vog/ops/templates.def"
#undef VOG_TEMPLATE
#undef VOG_TEMPLATE_NONE
#undef VOG_TEMPLATE_TODO
};
static_assert(sizeof kTemplates / sizeof kTemplates[0] == VOG_OPER_ROWS);

consteval bool TemplatesInCodeOrder() {
  for (int i = 0; i < VOG_OPER_ROWS; ++i)
    if (kTemplates[i].code != i) return false;
  return true;
}
static_assert(TemplatesInCodeOrder());

}  // namespace

constexpr VogOperInfo VogOperTable[VOG_OPER_ROWS] = {
#define VOG_OPER(code, name, display, arg_no, is_list, is_stmt, ord_arg_no) \
  {code, #name, display, kTemplates[code].text, is_list, is_stmt, arg_no, ord_arg_no},
#include "vog/ops/opers.def"
#undef VOG_OPER
};

constexpr VogOperArgInfo VogOperArgTable[VOG_OPER_SLOT_ROWS + 1] = {
#define VOG_SLOT(code, slot, name, hidden, display) {code, slot, hidden, display},
#include "vog/ops/slots.def"
#undef VOG_SLOT
    {0, 0, 0, nullptr},
};

namespace {

constexpr const char* kSlotNames[VOG_OPER_SLOT_ROWS] = {
#define VOG_SLOT(code, slot, name, hidden, display) #name,
#include "vog/ops/slots.def"
#undef VOG_SLOT
};

consteval bool OperRowsValid() {
  for (int i = 0; i < VOG_OPER_ROWS; ++i) {
    const VogOperInfo& r = VogOperTable[i];
    if (r.code != i) return false;
    if (r.is_list && (r.arg_no != 0 || r.ord_arg_no != -1 || r.is_stmt)) return false;
    if (i != 0 && r.ord_arg_no != -1 && r.ord_arg_no >= r.arg_no) return false;
  }
  return true;
}
static_assert(OperRowsValid());

// Slot rows stand in code order and, per code, number the slots 0..count-1.
consteval bool SlotRowsMatchCounts() {
  int row = 0;
  for (int code = 0; code < VOG_OPER_ROWS; ++code) {
    int n = VogOperTable[code].arg_no;
    for (int s = 0; s < n; ++s, ++row)
      if (row >= VOG_OPER_SLOT_ROWS || VogOperArgTable[row].oper != code ||
          VogOperArgTable[row].slot != s)
        return false;
  }
  return row == VOG_OPER_SLOT_ROWS;
}
static_assert(SlotRowsMatchCounts());

struct NameTable {
  VogOperNameEntry rows[VOG_OPER_NAME_ROWS];
  int count;
};

// Each operation row (the reserved codes 1396..1399 excluded) is followed by
// the rows of its slots; TIC_LAST_CODE ends the table.
consteval NameTable BuildNameTable() {
  NameTable t{};
  int out = 0;
  int slot_row = 0;
  for (int code = 0; code < VOG_OPER_ROWS; ++code) {
    if (code >= 1396 && code <= 1399) continue;
    t.rows[out++] = {code, VogOperTable[code].name, 1};
    for (int s = 0; s < VogOperTable[code].arg_no; ++s, ++slot_row)
      t.rows[out++] = {s, kSlotNames[slot_row], 2};
  }
  if (out < VOG_OPER_NAME_ROWS) t.rows[out] = {TIC_LAST_CODE, "TIC_LAST_CODE", 1};
  t.count = out + 1;
  return t;
}

constexpr NameTable kNameTable = BuildNameTable();
static_assert(kNameTable.count == VOG_OPER_NAME_ROWS);

constexpr bool Valid(int code) { return code >= 1 && code <= 1400; }

}  // namespace

constexpr const VogOperNameEntry (&VogOperNameTable)[VOG_OPER_NAME_ROWS] = kNameTable.rows;

const char* VogOperName(int code) { return Valid(code) ? VogOperTable[code].name : "bad-op"; }

const char* VogOperDisplayName(int code) {
  return Valid(code) ? VogOperTable[code].display_name : nullptr;
}

const char* VogOperTemplate(int code) { return Valid(code) ? VogOperTable[code].templ : "bad-op"; }

int VogOperTemplateWritten(int code) { return Valid(code) && kTemplates[code].written ? 1 : 0; }

int VogOperIsList(int code) { return Valid(code) ? VogOperTable[code].is_list : 0; }

int VogOperIsStmt(int code) { return Valid(code) ? VogOperTable[code].is_stmt : 0; }

int VogOperArgNo(int code) { return Valid(code) ? VogOperTable[code].arg_no : -1; }

int VogOperOrdArgNo(int code, int node_arg_no) {
  if (!Valid(code)) return -1;
  int n = VogOperTable[code].ord_arg_no;
  return n == -1 ? node_arg_no : n;
}

std::int32_t VogOperNameToNumber(const char* text, int* kind) {
  if (text == nullptr) text = "";
  bool digits = true;
  for (const char* p = text; *p; ++p)
    if (*p < '0' || *p > '9') {
      digits = false;
      break;
    }
  if (digits) {
    long long v = 0;
    for (const char* p = text; *p; ++p) {
      v = v * 10 + (*p - '0');
      if (v > INT32_MAX) {
        v = INT32_MAX;
        break;
      }
    }
    if (kind) *kind = 3;
    return static_cast<std::int32_t>(v);
  }
  for (const VogOperNameEntry& e : VogOperNameTable) {
    if (e.value == TIC_LAST_CODE && e.kind == 1) break;
    if (std::strcmp(e.name, text) == 0) {
      if (kind) *kind = e.kind;
      return e.value;
    }
  }
  if (kind) *kind = 0;
  return -1;
}

int VogOperArgIsHidden(int code, int slot) {
  const VogOper op = static_cast<VogOper>(code);
  for (const VogOperArgInfo* r = VogOperArgTable; r->name; ++r)
    if (static_cast<VogOper>(r->oper) == op && r->slot == slot) return r->hidden;
  return 0;
}

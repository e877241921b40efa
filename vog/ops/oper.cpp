// Operation catalogue tables and accessors.
#include "vog/ops/oper.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>

namespace {

// The text alone does not tell whether a template was given: VOG_TEMPLATE_NONE leaves it null with
// written true, VOG_TEMPLATE_TODO leaves it empty with written false.
struct TemplateRow {
  int code;
  const char* text;
  bool written;
};

constexpr TemplateRow kTemplates[] = {
#define VOG_TEMPLATE(name, text) {name, text, true},
#define VOG_TEMPLATE_NONE(name) {name, nullptr, true},
#define VOG_TEMPLATE_TODO(name) {name, "", false},
#include "vog/ops/templates.def"
#undef VOG_TEMPLATE
#undef VOG_TEMPLATE_NONE
#undef VOG_TEMPLATE_TODO
};
static_assert(sizeof kTemplates / sizeof kTemplates[0] == VOG_OPER_ROWS);

// VogOperTable picks its templates by index, as kTemplates[code], so a row out of place would hand
// one operation the template of another; the build stops instead.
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

// Expanded from the same slots.def as VogOperArgTable, so one index means the same slot in both:
// the enum name here, the display name there.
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
    // A count that covers every slot must be written as -1: with arg_no 3, an ord_arg_no of 2
    // passes and 3 fails. Row 0 is exempt.
    if (i != 0 && r.ord_arg_no != -1 && r.ord_arg_no >= r.arg_no) return false;
  }
  return true;
}
static_assert(OperRowsValid());

// Slot rows stand in code order and, per code, number the slots 0..count-1.
consteval bool SlotRowsMatchCounts() {
  int row = 0;
  for (int code = 0; code < VOG_OPER_ROWS; ++code) {
    // A reserved code's arg_no of -1 runs the inner loop zero times, so such a code must have no
    // slot rows.
    int n = VogOperTable[code].arg_no;
    for (int s = 0; s < n; ++s, ++row)
      if (row >= VOG_OPER_SLOT_ROWS || VogOperArgTable[row].oper != code ||
          VogOperArgTable[row].slot != s)
        return false;
  }
  // Rows left over after the last code fail the check too.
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
    // Skipping leaves slot_row where it is. That keeps step with kSlotNames only because these
    // codes own no slot rows.
    if (code >= 1396 && code <= 1399) continue;
    t.rows[out++] = {code, VogOperTable[code].name, 1};
    for (int s = 0; s < VogOperTable[code].arg_no; ++s, ++slot_row)
      t.rows[out++] = {s, kSlotNames[slot_row], 2};
  }
  // If the rows had already filled the table, no end row would be written and count would come to
  // 3286, which the assertion below rejects.
  if (out < VOG_OPER_NAME_ROWS) t.rows[out] = {TIC_LAST_CODE, "TIC_LAST_CODE", 1};
  t.count = out + 1;
  return t;
}

constexpr NameTable kNameTable = BuildNameTable();
static_assert(kNameTable.count == VOG_OPER_NAME_ROWS);

// Row 0 exists in the tables but is refused here, while the reserved codes 1396..1399 pass and are
// answered from their rows.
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

bool VogOperIsCopyBoundary(int code) {
  switch (code) {
    case STMT_UNINLINED_COPY:
    case STMT_INLINED_COPY_BEG:
    case STMT_INLINED_COPY_END:
    case STMT_REPLACE:
    case STMT_REPLACE_OFF:
    case STMT_UNINLINED_INCLUDE:
    case STMT_INLINED_INCLUDE_BEG:
    case STMT_INLINED_INCLUDE_END:
      return true;
    default:
      return false;
  }
}

int VogOperArgNo(int code) { return Valid(code) ? VogOperTable[code].arg_no : -1; }

int VogOperOrdArgNo(int code, int node_arg_no) {
  if (!Valid(code)) return -1;
  int n = VogOperTable[code].ord_arg_no;
  // OperRowsValid holds every list row to -1, so for a list the answer is the count the caller
  // passes.
  return n == -1 ? node_arg_no : n;
}

// Digits are tried before names. Text without characters, null included, passes as digits and
// gives 0 with kind 3; a sign is no digit, so "-5" is looked up as a name.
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
      // Checking after each digit keeps v small enough that the next multiplication cannot
      // overflow. "99999999999" stops at its tenth digit and gives 2147483647.
      if (v > INT32_MAX) {
        v = INT32_MAX;
        break;
      }
    }
    if (kind) *kind = 3;
    return static_cast<std::int32_t>(v);
  }
  for (const VogOperNameEntry& e : VogOperNameTable) {
    // Stopping before the comparison means the end row's own name is not found: "TIC_LAST_CODE"
    // gives -1 with kind 0. The kind is tested as well because a slot row's value is a slot
    // number, not a code.
    if (e.value == TIC_LAST_CODE && e.kind == 1) break;
    if (std::strcmp(e.name, text) == 0) {
      if (kind) *kind = e.kind;
      return e.value;
    }
  }
  if (kind) *kind = 0;
  return -1;
}

namespace {

// Hidden slots as one bit mask per operation: the source order asks for every
// slot of every node after each parse, so the answer must not cost a search.
struct HiddenMasks {
  std::uint64_t mask[VOG_OPER_ROWS];
};

// Each row of slots.def becomes one if statement here; hidden slots 0 and 3 give the mask 9. A
// hidden slot numbered 64 or more would be an invalid shift and fail the build.
constexpr HiddenMasks BuildHiddenMasks() {
  HiddenMasks h{};
#define VOG_SLOT(code, slot, name, hidden, display) \
  if (hidden) h.mask[code] |= std::uint64_t{1} << (slot);
#include "vog/ops/slots.def"
#undef VOG_SLOT
  return h;
}

constexpr HiddenMasks kHiddenMasks = BuildHiddenMasks();

}  // namespace

// Both take the code's low 16 bits, as a node's operation field holds them.
std::uint64_t VogOperHiddenMask(int code) {
  // The range check sees the cut value, so 65785 (65536 + 249) is answered as code 249, whereas
  // VogOperName checks the whole int and answers "bad-op".
  const int op = static_cast<VogOper>(code);
  return Valid(op) ? kHiddenMasks.mask[op] : 0;
}

int VogOperArgIsHidden(int code, int slot) {
  // Shifting a 64-bit mask by 64 or more, or by a negative count, is undefined, so such slots are
  // answered before the shift.
  if (slot < 0 || slot >= 64) return 0;
  return (VogOperHiddenMask(code) >> slot) & 1 ? 1 : 0;
}

namespace {

// One conversion of a caller's format, applied to a value of the type the
// conversion letter names; results longer than a VString can hold are cut.
template <typename T>
void AppendFormatted(std::string& out, const std::string& conv, T value) {
  // The first call only measures. The second writes into a buffer of that size plus the closing
  // null, which is not appended. The conversion must suit T; FormatArgText sees to that by
  // building it itself.
  int n = std::snprintf(nullptr, 0, conv.c_str(), value);
  if (n <= 0) return;
  std::size_t len = std::min<std::size_t>(static_cast<std::size_t>(n), VSTRING_MAX_LEN);
  std::string buf(len + 1, '\0');
  std::snprintf(buf.data(), buf.size(), conv.c_str(), value);
  out.append(buf.data(), len);
}

// Expands format with the slot number for its first placeholder and the
// operation name for its second. Only the values given are ever read,
// whatever conversions the format names; "%%" is a percent sign.
VString FormatArgText(const char* format, int slot, const char* oper_name) {
  std::string out;
  int placeholder = 0;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
      continue;
    }
    // %[flags][width][.precision][length]conversion
    const char* q = p + 1;
    std::string flags, width;
    while (*q && std::strchr("-+ #0", *q)) flags += *q++;
    while (*q >= '0' && *q <= '9') width += *q++;
    // The precision, dot included, is collected into width, so both are put back together in the
    // rebuilt conversion.
    if (*q == '.') {
      width += *q++;
      while (*q >= '0' && *q <= '9') width += *q++;
    }
    while (*q && std::strchr("hlLqjzt", *q)) ++q;
    // The format ended inside a conversion: what is there is copied as it stands, percent sign
    // included.
    if (!*q) {
      out.append(p);
      break;
    }
    const bool as_text = *q == 's';
    // p now rests on the conversion letter, and the loop's own step moves past it.
    p = q;
    // Third and later placeholders vanish from the output.
    if (placeholder >= 2) continue;  // nothing left to fill in
    std::string kept;
    // '-' stays for both kinds; '+', blank and '0' stay only for numbers, since '0' is undefined
    // with %s; '#' is dropped, as it is undefined with %d.
    for (char f : flags)
      if (f == '-' || (!as_text && f != '#')) kept += f;
    // Every letter but s turns into d and length letters are gone, so the value read is an int
    // whatever the caller wrote: "%05lx" becomes "%05d" and prints slot 17 as 00017.
    const std::string conv = "%" + kept + width + (as_text ? "s" : "d");
    if (placeholder++ == 0) {
      if (as_text) {
        AppendFormatted(out, conv, std::to_string(slot).c_str());
      } else {
        AppendFormatted(out, conv, slot);
      }
    } else if (as_text) {
      AppendFormatted(out, conv, oper_name);
    } else {
      // A name cannot fill a number conversion, so it goes in whole, without width or flags.
      out += oper_name;
    }
  }
  return VString(out.c_str(), static_cast<int>(std::min<std::size_t>(out.size(), VSTRING_MAX_LEN)));
}

}  // namespace

VString VogOperArgName(int code, int slot, int* not_listed, const char* format) {
  const VogOper op = static_cast<VogOper>(code);
  // The end row's null name stops the search, so a row with a null display name would hide all
  // rows after it.
  for (const VogOperArgInfo* r = VogOperArgTable; r->name; ++r)
    if (static_cast<VogOper>(r->oper) == op && r->slot == slot) {
      if (not_listed) *not_listed = 0;
      return VString(r->name);
    }
  if (not_listed) *not_listed = 1;
  return FormatArgText(format ? format : "No. %d in Operation %s", slot, VogOperName(code));
}

VString VogOperTemplateStr(int code) { return VString(VogOperTemplate(code)); }

int VogOperPutTic(int code, std::ostream& os) {
  // A code outside 1..1400 is written as "bad-op". No enum name can contain a hyphen, so
  // VogOperGetTic will not find it.
  VString(VogOperName(code)).PutTic(os, ':');
  return os.good() ? 0 : 1;
}

int VogOperGetTic(std::istream& is, VogOper* code, VString& err) {
  VString text;
  if (int rc = text.GetTic(is, ':', err)) return rc;
  for (int i = 0; i < VOG_OPER_ROWS; ++i) {
    const char* name = VogOperTable[i].name;
    // Equal lengths are required first: this keeps memcmp within name and stops a mere prefix from
    // matching.
    if (static_cast<int>(std::strlen(name)) == text.Len() && std::memcmp(name, text.CStr(), text.Len()) == 0) {
      *code = static_cast<VogOper>(i);
      return 0;
    }
  }
  err = VStringPrintf("VogOperGetTic: oper '%s' not found", text.CStr());
  return ':';
}

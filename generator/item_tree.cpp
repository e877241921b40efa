// Item tree and DATA lines. Columns, left to right: level below the
// described entry, level number, name (column 13), category (column 49),
// usage, sign, occurs from and to ("@" for a field), offset, bit offset,
// length and picture. A line that begins with '*' is a comment: group lines
// are, unless group items are asked for, and so is the line of a table
// whose elements follow.
#include "generator/item_tree.h"

#include <cstdio>

#include "generator/bit_layout.h"
#include "generator/field_codes.h"
#include "vog/layout/layout.h"

namespace {

constexpr size_t kNameWidth = 34;

std::string Str(const VString& s) { return std::string(s.CStr(), static_cast<size_t>(s.Len())); }

bool HasSubordinates(VogExpr* entry) {
  VogExpr* holder = entry->parent;
  return holder && holder->oper == DECL_DD && VogSlotIfSet(holder, DDH_ARGS) != nullptr;
}

bool IsNamed(VogExpr* entry) {
  VogExpr* n = VogSlotIfSet(entry, DD_DATA_NAME);
  return n && n->oper == NAMED_OBJ_DEF;
}

bool IsNamedOrFiller(VogExpr* entry) {
  VogExpr* n = VogSlotIfSet(entry, DD_DATA_NAME);
  return n && (n->oper == NAMED_OBJ_DEF || n->oper == EX_FILLER);
}

// A slot's integer value, constants and constant names included; dflt when
// it has none.
int64_t ValueOf(VogExpr* node, int64_t dflt) {
  if (node == nullptr || node->IsNull()) return dflt;
  if (node->oper == INT_NUM_CONST) return node->IntValue();
  VogExpr* v = VogCalcValueExpr(node);
  int64_t r = v && v->oper == INT_NUM_CONST ? v->IntValue() : dflt;
  delete v;
  return r;
}

int32_t SlotValue(VogExpr* node, int slot) {
  return static_cast<int32_t>(ValueOf(VogSlotIfSet(node, slot), 0));
}

struct Occurs {
  bool present = false;      // an OCCURS clause with a first value
  int32_t first = 0;
  bool has_second = false;
  int32_t second = 0;
  int32_t element_length = 0;
};

Occurs ReadOccurs(VogExpr* entry) {
  Occurs o;
  VogExpr* clause = VogSlotIfSet(entry, DD_OCCURS);
  if (clause == nullptr || clause->oper != DX_OCCURS) return o;
  VogExpr* times = VogSlotIfSet(clause, DX_OCCURS__TIMES);
  VogExpr* first = times ? VogSlotIfSet(times, INT_RANGE_FROM) : nullptr;
  if (first == nullptr) return o;
  o.present = true;
  o.first = static_cast<int32_t>(ValueOf(first, 0));
  VogExpr* second = VogSlotIfSet(times, INT_RANGE_TO);
  if (second) {
    o.has_second = true;
    o.second = static_cast<int32_t>(ValueOf(second, 0));
  }
  o.element_length = SlotValue(clause, DX_OCCURS__ELT_LENGTH);
  return o;
}

void BuildSublist(DescrItem& item, VogExpr* holder, int expand_tables, int32_t depth) {
  item.has_sublist = true;
  VogExpr* subs = VogSlotIfSet(holder, DDH_ARGS);
  if (subs == nullptr) return;
  if (subs->oper != DECL_DD_LIST) {
    BuildDescrItems(item.sublist, subs, expand_tables, depth + 1);
    return;
  }
  for (int i = 0; i < subs->arg_no; ++i) {
    VogExpr* a = subs->Args(i);
    if (a && !a->IsNull()) BuildDescrItems(item.sublist, a, expand_tables, depth + 1);
  }
}

std::string Printf(const char* format, long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string Padded(const std::string& name) {
  std::string s = name;
  if (s.size() < kNameWidth) s.append(kNameWidth - s.size(), ' ');
  return s;
}

void AppendLine(std::string& text, char flag, const std::string& ll, const std::string& pl, const std::string& name,
                const std::string& cat, const std::string& usage, const std::string& sign, const std::string& from,
                const std::string& to, int32_t offset, int32_t bit_offset, int32_t length, const std::string& pic) {
  char nums[64];
  std::snprintf(nums, sizeof nums, "%4s %4s %5d %5d %5d ", from.c_str(), to.c_str(), offset, bit_offset, length);
  text += flag;
  text += "DATA ";
  text += ll + " " + pl + " " + name + "  " + cat + "   " + usage + "  " + sign + " " + nums + pic + "\n";
}

struct BitRuns {
  int32_t run = 0;       // bits of the current run placed so far
  int32_t elem_run = 0;  // where the elements of the next bit table start
};

void WriteItems(std::string& text, const DescrItemList& list, const DataLineFlags& flags, int32_t base_offset,
                int32_t record_length, const std::string& suffix, int32_t variable_part) {
  BitRuns bits;
  for (size_t ix = 0; ix < list.size(); ++ix) {
    const DescrItem& item = list[ix];
    VogExpr* e = item.entry;
    if (e == nullptr || e->IsNull()) continue;
    VString vcat, vusage, vsign, vpic, err;
    GetFieldCodes(e, flags.lang, vcat, vusage, vsign, vpic, err);
    std::string cat = Str(vcat), usage = Str(vusage), sign = Str(vsign), pic = Str(vpic);
    if (pic.empty()) pic = "@";
    // The program's default sign is a separate trailing one: the layout
    // gave the number its sign byte.
    if (flags.num_sign_trail_sep && sign == "T " && usage[0] == 'D') sign = "TS";
    if (flags.num_sign_ebcdic && sign == "L ") sign = "LE";
    if (flags.num_sign_ebcdic && sign == "T ") sign = "TE";
    std::string ll = Printf("%2lld", item.depth);
    bool named = IsNamed(e);
    std::string name = named ? Str(VogSlotIfSet(e, DD_DATA_NAME)->Value()) + suffix : std::string("@");

    std::string line_cat = cat, occ_from = "@", occ_to = "@";
    Occurs occ = ReadOccurs(e);
    if (occ.present) {
      line_cat = "G ";
      occ_from = Printf("%lld", occ.first);
      if (occ.has_second) {
        occ_to = Printf("%lld", occ.second);
        variable_part = (occ.second - occ.first) * occ.element_length;
      }
    }
    std::string pl = Printf("%lld", SlotValue(e, DD_LEVEL));
    if (pl.size() == 1) pl = "0" + pl;
    const bool is_bit = cat == "B ";
    if (!is_bit) bits.run = bits.elem_run = 0;

    int32_t length = SlotValue(e, DD_LENGTH);
    if (line_cat == "G " && ix == 0 && !item.IsExpandedTable() && occ.present) {
      // The first item of a group table not written element by element
      // stands for one element.
      occ_from = occ_to = "@";
      length = occ.element_length;
    }
    int32_t offset = SlotValue(e, DD_OFFSET_LOCAL) + base_offset;
    const int32_t item_offset = offset;
    int32_t bit_offset = bits.run;
    const int32_t nbits = usage == "B " ? static_cast<int32_t>(Str(vpic).size()) : 0;
    if (usage == "B ") BitSpan(offset, length, bits.run, nbits, bit_offset);
    const std::string column = CompressPicture(pic);
    char flag = !flags.group_items && line_cat == "G " ? '*' : ' ';
    AppendLine(text, flag, ll, pl, Padded(name), line_cat, usage, sign, occ_from, occ_to, offset, bit_offset,
               length, column);
    const int32_t table_bit_start = bits.run;
    if (is_bit) bits.run += nbits;

    if (flags.expand_tables && !HasSubordinates(e) && named && occ.present) {
      int32_t n = occ.has_second ? occ.second : occ.first;
      int32_t whole = SlotValue(e, DD_LENGTH);
      int32_t elem_length = is_bit || n <= 0 ? whole : whole / n;
      int32_t elem_offset = item_offset;
      char elem_flag = !flags.group_items && cat == "G " ? '*' : ' ';
      for (int32_t k = 1; k <= n; ++k) {
        std::string elem_name = Padded(name + Printf("_%lld", k));
        if (is_bit) {
          // Each element takes its own bits of the run, one after another.
          int32_t off = item_offset, len = 0, bo = 0;
          BitSpan(off, len, table_bit_start + (k - 1) * nbits, nbits, bo);
          AppendLine(text, elem_flag, ll, pl, elem_name, cat, usage, sign, "@", "@", off, bo, len, column);
        } else {
          AppendLine(text, elem_flag, ll, pl, elem_name, cat, usage, sign, "@", "@", elem_offset, 0, elem_length,
                     column);
          elem_offset += elem_length;
        }
      }
      if (is_bit && n > 0) bits.run = table_bit_start + n * nbits;
      bits.elem_run = bits.run;
    }

    if (pl == "01") record_length = length;

    if (item.has_sublist) {
      if (item.occurs_count == 0) {
        WriteItems(text, item.sublist, flags, offset, record_length, suffix, 0);
      } else {
        for (int32_t i = 1; i <= item.occurs_count; ++i) {
          int32_t base = offset + (i - 1) * (item.length / item.occurs_count);
          WriteItems(text, item.sublist, flags, base, record_length, suffix + Printf("_%lld", i), 0);
        }
      }
    }
  }
  if (record_length != 0 && suffix.empty() && !list.empty() && list.front().depth == 0) {
    text += "//\nRECORDLENGTH    " + std::to_string(record_length - variable_part) + "\n";
    text += "MAXRECORDLENGTH " + std::to_string(record_length) + "\n";
  }
}

bool Unknown(VogExpr* entry, int slot) {
  int64_t v = 0;
  return !VogSlotInt(entry, slot, &v) || v == VOG_UNKNOWN;
}

}  // namespace

void BuildDescrItems(DescrItemList& list, VogExpr* node, int expand_tables, int32_t depth) {
  if (node == nullptr || node->IsNull()) return;
  VogExpr* holder = nullptr;
  if (node->oper == DECL_DD) {
    holder = node;
    node = VogSlotIfSet(node, DDH_ENTRY);
    if (node == nullptr) return;
  }
  if (node->oper != DECL_DD_ENTRY) return;
  if (holder == nullptr) holder = node->parent;
  const bool subs = HasSubordinates(node);
  const Occurs occ = ReadOccurs(node);
  if (expand_tables && subs && IsNamedOrFiller(node) && occ.present && VogSlotIfSet(node, DD_PICTURE)) {
    // An elementary table whose subordinates are condition names: they go,
    // so that the table is written element by element.
    delete holder->DelArg(DDH_ARGS, 0, 0);
    DescrItem item;
    item.entry = node;
    item.depth = depth;
    list.push_back(std::move(item));
    return;
  }
  DescrItem item;
  item.entry = node;
  item.depth = depth;
  if (expand_tables && subs && IsNamedOrFiller(node) && occ.present) {
    item.occurs_count = occ.has_second ? occ.second : occ.first;
    item.length = SlotValue(node, DD_LENGTH);
    BuildSublist(item, holder, expand_tables, depth);
  } else if (subs) {
    BuildSublist(item, holder, expand_tables, depth);
  } else if (!IsNamedOrFiller(node)) {
    return;
  }
  list.push_back(std::move(item));
}

VogExpr* FindUnknownLayout(const DescrItemList& list, bool* no_bytes) {
  for (const DescrItem& item : list) {
    if (item.entry == nullptr || item.entry->IsNull()) continue;
    // The deepest item first: a group is unknown because of a field in it.
    if (VogExpr* e = FindUnknownLayout(item.sublist, no_bytes)) return e;
    if (Unknown(item.entry, DD_LENGTH) || Unknown(item.entry, DD_OFFSET_LOCAL)) {
      *no_bytes = false;
      return item.entry;
    }
    // A field of no bytes cannot be read back: the reader refuses the
    // whole descriptor.
    int64_t length = 0;
    if (!item.has_sublist && VogSlotInt(item.entry, DD_LENGTH, &length) && length <= 0 && IsNamedOrFiller(item.entry)) {
      *no_bytes = true;
      return item.entry;
    }
  }
  return nullptr;
}

void WriteDataLines(std::string& text, const DescrItemList& list, const DataLineFlags& flags, int32_t base_offset,
                    int32_t record_length, const std::string& name_suffix, int32_t variable_part) {
  WriteItems(text, list, flags, base_offset, record_length, name_suffix, variable_part);
}

std::string CompressPicture(const std::string& picture) {
  if (picture == "@") return picture;
  std::string out;
  size_t i = 0;
  while (i < picture.size()) {
    size_t j = i;
    while (j < picture.size() && picture[j] == picture[i]) ++j;
    size_t run = j - i;
    if (run < 4)
      out.append(run, picture[i]);
    else
      out += picture[i] + std::string("(") + std::to_string(run) + ")";
    i = j;
  }
  return out;
}

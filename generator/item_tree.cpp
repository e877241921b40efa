// Item tree and DATA lines. Columns, left to right: level below the
// described entry, level number, name (column 13), category (column 49),
// usage, sign, occurs from and to ("@" for a field), offset, bit offset,
// length and picture. A line that begins with '*' is a comment: group lines
// are, unless group items are asked for, and so is the line of a table
// whose elements follow.
#include "generator/item_tree.h"

#include <algorithm>
#include <cstdio>

#include "generator/bit_layout.h"
#include "generator/descr_limits.h"
#include "generator/field_codes.h"
#include "vog/layout/layout.h"

namespace {

constexpr size_t kNameWidth = 34;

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

int64_t SlotValue(VogExpr* node, int slot) { return ValueOf(VogSlotIfSet(node, slot), 0); }

struct Occurs {
  bool present = false;  // an OCCURS clause with a first value
  int64_t first = 0;
  bool has_second = false;
  int64_t second = 0;
  int64_t element_length = 0;
};

Occurs ReadOccurs(VogExpr* entry) {
  Occurs o;
  VogExpr* clause = VogSlotIfSet(entry, DD_OCCURS);
  if (clause == nullptr || clause->oper != DX_OCCURS) return o;
  VogExpr* times = VogSlotIfSet(clause, DX_OCCURS__TIMES);
  VogExpr* first = times ? VogSlotIfSet(times, INT_RANGE_FROM) : nullptr;
  if (first == nullptr) return o;
  o.present = true;
  o.first = ValueOf(first, 0);
  VogExpr* second = VogSlotIfSet(times, INT_RANGE_TO);
  if (second) {
    o.has_second = true;
    o.second = ValueOf(second, 0);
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

void Pad(std::string& name) {
  if (name.size() < kNameWidth) name.append(kNameWidth - name.size(), ' ');
}

// One DATA line before it is written.
struct DataLine {
  char flag = ' ';
  std::string ll, pl, name, cat, usage, sign, from, to, pic;
  int64_t offset = 0, bit_offset = 0, length = 0;
  int64_t digits = 0;  // of a number: the 9s and Ps of its picture
};

// Where the walk puts its lines: false from either call stops the walk.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual bool Line(const DataLine& line) = 0;
  virtual bool Lengths(int64_t record_length, int64_t max_record_length) = 0;
};

// Formats the lines into the text of the descriptor.
class TextSink : public LineSink {
 public:
  explicit TextSink(DescrText& out) : out_(out) {}
  bool Line(const DataLine& l) override {
    char nums[96];
    std::snprintf(nums, sizeof nums, "%4s %4s %5lld %5lld %5lld ", l.from.c_str(), l.to.c_str(),
                  static_cast<long long>(l.offset), static_cast<long long>(l.bit_offset),
                  static_cast<long long>(l.length));
    out_.text.append(1, l.flag)
        .append("DATA ")
        .append(l.ll)
        .append(" ")
        .append(l.pl)
        .append(" ")
        .append(l.name)
        .append("  ")
        .append(l.cat)
        .append("   ")
        .append(l.usage)
        .append("  ")
        .append(l.sign)
        .append(" ")
        .append(nums)
        .append(l.pic)
        .append("\n");
    out_.Spill();
    return true;
  }
  bool Lengths(int64_t record_length, int64_t max_record_length) override {
    out_.text += "//\nRECORDLENGTH    " + std::to_string(record_length) + "\n";
    out_.text += "MAXRECORDLENGTH " + std::to_string(max_record_length) + "\n";
    return true;
  }

 private:
  DescrText& out_;
};

// Checks the lines as the descriptor reader will take them: the lines it
// reads (not comments, not FILLERs, not the table lines whose elements
// follow) need a short enough name and a place within what it can read,
// and the record lengths must be numbers it reads.
class CheckSink : public LineSink {
 public:
  bool Line(const DataLine& l) override {
    if (++lines_ > kDescrMaxDataLines) {
      why = "its tables would take more than " + std::to_string(kDescrMaxDataLines) + " DATA lines";
      return false;
    }
    const std::string name = l.name.substr(0, l.name.find_last_not_of(' ') + 1);
    if (l.offset > kDescrMaxNumber - l.length || l.length > kDescrMaxNumber) {
      why = "'" + name + "' lies past byte " + std::to_string(kDescrMaxNumber) + ", the last a descriptor describes";
      return false;
    }
    const bool read = l.flag == ' ' && l.name[0] != '@' && l.from == "@" && l.to == "@";
    if (read && l.length < 1) {
      why = "'" + name + "' takes no bytes in the computed layout";
      return false;
    }
    if (read && l.cat == "N " && l.digits > kDescrMaxDigits) {
      why = "'" + name + "' has more than the " + std::to_string(kDescrMaxDigits) + " digits of a COBOL number";
      return false;
    }
    if (read && name.size() > kDescrMaxNameLength) {
      why = "the field name '" + name + "' is longer than the " + std::to_string(kDescrMaxNameLength) +
            " characters a descriptor takes";
      return false;
    }
    return true;
  }
  bool Lengths(int64_t record_length, int64_t max_record_length) override {
    if (max_record_length > kDescrMaxNumber) {
      why = "its length of " + std::to_string(max_record_length) + " bytes is past the " +
            std::to_string(kDescrMaxNumber) + " a descriptor describes";
      return false;
    }
    if (record_length < 1) {
      why = "its shortest length would be " + std::to_string(record_length) + " bytes";
      return false;
    }
    return true;
  }

  std::string why;

 private:
  int64_t lines_ = 0;
};

struct BitRuns {
  int64_t run = 0;       // bits of the current run placed so far
  int64_t elem_run = 0;  // where the elements of the next bit table start
};

bool WriteItems(LineSink& sink, const DescrItemList& list, const DataLineFlags& flags, int64_t base_offset,
                int64_t record_length, const std::string& suffix, int64_t variable_part) {
  BitRuns bits;
  DataLine line;
  for (size_t ix = 0; ix < list.size(); ++ix) {
    const DescrItem& item = list[ix];
    VogExpr* e = item.entry;
    if (e == nullptr || e->IsNull()) continue;
    VString vcat, vusage, vsign, vpic, err;
    GetFieldCodes(e, flags.lang, vcat, vusage, vsign, vpic, err);
    const std::string cat = VStringToStd(vcat), usage = VStringToStd(vusage);
    std::string sign = VStringToStd(vsign), pic = VStringToStd(vpic);
    if (pic.empty()) pic = "@";
    // The program's default sign is a separate trailing one: the layout
    // gave the number its sign byte.
    if (flags.num_sign_trail_sep && sign == "T " && usage[0] == 'D') sign = "TS";
    if (flags.num_sign_ebcdic && sign == "L ") sign = "LE";
    if (flags.num_sign_ebcdic && sign == "T ") sign = "TE";
    line.ll = Printf("%2lld", item.depth);
    line.usage = usage;
    line.sign = sign;
    const bool named = IsNamed(e);
    const std::string name = named ? VStringToStd(VogSlotIfSet(e, DD_DATA_NAME)->Value()) + suffix : std::string("@");

    line.cat = cat;
    line.from = line.to = "@";
    const Occurs occ = ReadOccurs(e);
    if (occ.present) {
      line.cat = "G ";
      line.from = Printf("%lld", occ.first);
      if (occ.has_second) {
        line.to = Printf("%lld", occ.second);
        // A product past 64 bits leaves no shortest length.
        if (__builtin_mul_overflow(occ.second - occ.first, occ.element_length, &variable_part))
          variable_part = INT64_MAX;
      }
    }
    line.pl = Printf("%lld", SlotValue(e, DD_LEVEL));
    if (line.pl.size() == 1) line.pl = "0" + line.pl;
    const bool is_bit = cat == "B ";
    if (!is_bit) bits.run = bits.elem_run = 0;

    int64_t length = SlotValue(e, DD_LENGTH);
    if (line.cat == "G " && ix == 0 && !item.IsExpandedTable() && occ.present) {
      // The first item of a group table not written element by element
      // stands for one element.
      line.from = line.to = "@";
      length = occ.element_length;
    }
    int64_t offset = SlotValue(e, DD_OFFSET_LOCAL) + base_offset;
    const int64_t item_offset = offset;
    int64_t bit_offset = bits.run;
    const int64_t nbits = usage == "B " ? static_cast<int64_t>(vpic.Len()) : 0;
    if (usage == "B ") BitSpan(offset, length, bits.run, nbits, bit_offset);
    line.pic = CompressPicture(pic);
    line.digits = std::count(pic.begin(), pic.end(), '9') + std::count(pic.begin(), pic.end(), 'P');
    line.flag = !flags.group_items && line.cat == "G " ? '*' : ' ';
    line.name = name;
    Pad(line.name);
    line.offset = offset;
    line.bit_offset = bit_offset;
    line.length = length;
    if (!sink.Line(line)) return false;
    const int64_t table_bit_start = bits.run;
    if (is_bit) bits.run += nbits;

    if (flags.expand_tables && !HasSubordinates(e) && named && occ.present) {
      const int64_t n = occ.has_second ? occ.second : occ.first;
      const int64_t whole = SlotValue(e, DD_LENGTH);
      const int64_t elem_length = is_bit || n <= 0 ? whole : whole / n;
      int64_t elem_offset = item_offset;
      line.flag = !flags.group_items && cat == "G " ? '*' : ' ';
      line.cat = cat;
      line.from = line.to = "@";
      for (int64_t k = 1; k <= n; ++k) {
        line.name = name + Printf("_%lld", k);
        Pad(line.name);
        if (is_bit) {
          // Each element takes its own bits of the run, one after another.
          line.offset = item_offset;
          BitSpan(line.offset, line.length, table_bit_start + (k - 1) * nbits, nbits, line.bit_offset);
        } else {
          line.offset = elem_offset;
          line.bit_offset = 0;
          line.length = elem_length;
          elem_offset += elem_length;
        }
        if (!sink.Line(line)) return false;
      }
      if (is_bit && n > 0) bits.run = table_bit_start + n * nbits;
      bits.elem_run = bits.run;
    }

    if (line.pl == "01") record_length = length;

    if (item.has_sublist && !item.sublist.empty()) {
      if (item.occurs_count == 0) {
        if (!WriteItems(sink, item.sublist, flags, offset, record_length, suffix, 0)) return false;
      } else {
        for (int64_t i = 1; i <= item.occurs_count; ++i) {
          const int64_t base = offset + (i - 1) * (item.length / item.occurs_count);
          if (!WriteItems(sink, item.sublist, flags, base, record_length, suffix + Printf("_%lld", i), 0))
            return false;
        }
      }
    }
  }
  if (record_length != 0 && suffix.empty() && !list.empty() && list.front().depth == 0) {
    const int64_t shortest = variable_part == INT64_MAX ? INT64_MIN : record_length - variable_part;
    return sink.Lengths(shortest, std::max(record_length, flags.max_record_floor));
  }
  return true;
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

int64_t TableElementCount(VogExpr* entry) {
  const Occurs occ = ReadOccurs(entry);
  return !occ.present ? 0 : occ.has_second ? occ.second : occ.first;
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
    // An item whose only subordinates are condition names is a field too.
    const bool field = !item.has_sublist || item.sublist.empty();
    if (field && VogSlotInt(item.entry, DD_LENGTH, &length) && length <= 0 && IsNamedOrFiller(item.entry)) {
      *no_bytes = true;
      return item.entry;
    }
  }
  return nullptr;
}

// The number of lines the walk writes for the items, counted without
// writing them (a table of a billion elements is refused at once); at most
// just past the limit.
int64_t CountLines(const DescrItemList& list, const DataLineFlags& flags) {
  const int64_t past = kDescrMaxDataLines + 1;
  int64_t lines = 0;
  for (const DescrItem& item : list) {
    VogExpr* e = item.entry;
    if (e == nullptr || e->IsNull()) continue;
    lines += 1;
    const Occurs occ = ReadOccurs(e);
    if (flags.expand_tables && !HasSubordinates(e) && IsNamed(e) && occ.present)
      lines += std::max<int64_t>(0, std::min(past, occ.has_second ? occ.second : occ.first));
    if (item.has_sublist && !item.sublist.empty()) {
      const int64_t each = CountLines(item.sublist, flags);
      const int64_t times = item.occurs_count == 0 ? 1 : std::max<int64_t>(0, std::min(past, item.occurs_count));
      lines += times != 0 && each > past / times ? past : each * times;
    }
    if (lines >= past) return past;
  }
  return lines;
}

std::string CheckDataLines(const DescrItemList& list, const DataLineFlags& flags) {
  if (CountLines(list, flags) > kDescrMaxDataLines)
    return "its tables would take more than " + std::to_string(kDescrMaxDataLines) + " DATA lines";
  CheckSink check;
  WriteItems(check, list, flags, 0, 0, std::string(), 0);
  return check.why;
}

VogExpr* FindPictureWithSubordinates(const DescrItemList& list) {
  for (const DescrItem& item : list) {
    if (item.entry == nullptr || item.entry->IsNull()) continue;
    if (!item.sublist.empty() && VogSlotIfSet(item.entry, DD_PICTURE) != nullptr) return item.entry;
    if (VogExpr* e = FindPictureWithSubordinates(item.sublist)) return e;
  }
  return nullptr;
}

void WriteDataLines(DescrText& out, const DescrItemList& list, const DataLineFlags& flags, int64_t base_offset,
                    int64_t record_length, const std::string& name_suffix, int64_t variable_part) {
  TextSink sink(out);
  WriteItems(sink, list, flags, base_offset, record_length, name_suffix, variable_part);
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

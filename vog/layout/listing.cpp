// The layout listing: the computed layout of every section as a text table.
#include <iostream>
#include <string>

#include "vog/layout/layout.h"
#include "vog/layout/picture.h"
#include "vog/symtab/expr_text.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/walk.h"

// Renders the layout values already stored in the tree as fixed-width text tables, and computes no
// lengths or offsets itself. The entry point parks the output stream in this file-level pointer
// and walks the tree. The walker picks out sections and file descriptions and hands each record
// list to a table printer, which recurses down to single entries. The pointer is set only while a
// walk runs, so the walker must be reached through that entry point, and one listing has to finish
// before another starts.
static std::ostream* g_listing = nullptr;

// The plus signs stand at columns 34, 45, 48, 56, 65 and 72, the same widths EntryLines pads to.
// Changing a column means changing this string, the titles and those pad calls together.
static const char kSeparator[] = "--+-------------------------------+----------+--+-------+-+------+------+------\n";
static const char kTitles[] = "Lv|Data-Name                      |PIC       |CT|USAGE  |S|Offset|Length|OfsGlb\n";

VString VogPadString(const VString& s, int width) {
  if (s.Len() >= width) return s;
  std::string t(s.CStr(), static_cast<size_t>(s.Len()));
  t.append(static_cast<size_t>(width - s.Len()), ' ');
  return VString(t.data(), static_cast<int>(t.size()));
}

void VogPrintLayoutSeparator(std::ostream& os) { os << kSeparator; }

void VogPrintLayoutHeader(std::ostream& os) { os << kTitles; }

// Pads to an absolute column and never cuts. Text that overruns its column, such as a long name,
// stays whole and shifts the rest of that line to the right.
static void Pad(std::string& line, size_t width) {
  if (line.size() < width) line.append(width - line.size(), ' ');
}

// Leaves the column blank when the slot yields no integer, so a missing value looks different from
// one that was marked unknown (-2), which prints UNDEF.
static void Num(std::string& line, VogExpr* entry, int slot) {
  int64_t v = 0;
  if (!VogSlotInt(entry, slot, &v)) return;
  if (v == VOG_UNKNOWN)
    line += "UNDEF";
  else
    line += VStringToStd(VStringPrintf("%6lld", static_cast<long long>(v)));
}

// The explicit cases give spellings that fit the 7-character column. The range test keeps values
// outside the usage operators from reaching the template lookup.
static const char* UsageText(uint16_t u) {
  switch (u) {
    case DU_DISPLAY_1:
      return "DISPL-1";
    case DU_PACKED_DECIMAL:
      return "PAK-DEC";
    case DU_PROC_POINTER:
      return "PROCPTR";
    case DU_COMP_RM:
      return "UNKNOWN";
    default:
      return (u >= DU_BINARY && u <= DU_PROC_POINTER) ? VogOperTemplate(u) : "UNKNOWN";
  }
}

static std::string ValueText(VogExpr* n) { return VStringToStd(VogExprText(n)); }

static void EntryLines(std::ostream& os, VogExpr* e, int depth) {
  int64_t level = 0;
  VogSlotInt(e, DD_LEVEL, &level);
  if (level == 1 || level == 77) VogPrintLayoutSeparator(os);
  std::string line = VStringToStd(VStringPrintf("%02d|", static_cast<int>(level)));
  // Each nesting level costs two characters of the 31 available for the name: at depth 2 the name
  // starts at column 7 instead of 3.
  for (int i = 0; i < depth; ++i) line += ". ";
  VogExpr* name = e->arg_no > DD_DATA_NAME ? e->Args(DD_DATA_NAME) : nullptr;
  if (name && name->oper == EX_FILLER)
    line += "FILLER";
  else if (!name || name->oper == NULL_NODE)
    line += "(noname)";
  else if (name->HasImage())
    line += VStringToStd(*name->Image());
  Pad(line, 34);
  line += "|";
  VogExpr* pic = VogSlotIfSet(e, DD_PICTURE);
  if (pic) {
    VogExpr* s = pic->arg_no > 0 ? pic->Args(0) : nullptr;
    if (s && s->HasImage()) line += VStringToStd(*s->Image());
  }
  Pad(line, 45);
  line += "|";
  VogExpr* cat = VogSlotIfSet(e, DD_CATEGORY);
  if (cat) line += VStringToStd(VStringPrintf("%2s", VogOperTemplate(cat->oper)));
  Pad(line, 48);
  line += "|";
  uint16_t usage;
  int16_t sync, sign;
  int32_t sep;
  VogDataItemUsageSyncSign(e, &usage, &sync, &sign, &sep);
  line += UsageText(usage);
  Pad(line, 56);
  line += "|";
  // A sync value of 1 prints as blank; any other value prints a star.
  line += sync != 1 ? "*" : " ";
  line += "|";
  Num(line, e, DD_OFFSET_01);
  Pad(line, 65);
  line += "|";
  Num(line, e, DD_LENGTH);
  Pad(line, 72);
  line += "|";
  Num(line, e, DD_OFFSET_GLOBAL);
  Pad(line, 79);
  os << line << "\n";

  VogExpr* occ = VogSlotIfSet(e, DD_OCCURS);
  VogExpr* ren = VogSlotIfSet(e, DD_RENAMES);
  VogExpr* red = VogSlotIfSet(e, DD_REDEFINES);
  // A second line is written only for entries with at least one of these clauses, and all that are
  // present share it.
  if (!occ && !ren && !red) return;
  std::string c = "  | ";
  if (occ) {
    c += " OCCURS ";
    VogExpr* times = VogSlotIfSet(occ, DX_OCCURS__TIMES);
    VogExpr* from = times ? VogSlotIfSet(times, INT_RANGE_FROM) : nullptr;
    VogExpr* to = times ? VogSlotIfSet(times, INT_RANGE_TO) : nullptr;
    // The evaluated expression belongs to this lambda, so its value is copied out before the
    // delete. On failure the output is left alone and the caller prints UNDEF.
    auto eval = [](VogExpr* x, long long* out) {
      VogExpr* v = VogCalcValueExpr(x);
      bool ok = v && v->oper == INT_NUM_CONST;
      if (ok) *out = static_cast<long long>(v->IntValue());
      delete v;
      return ok;
    };
    long long a = 0, b = 0;
    if (!times) {
      // With bounds 1 and 10 the branches below give "1 TO 10 TIMES"; with only a lower bound of 5
      // they give "5 TIMES". Each bound falls back to UNDEF on its own.
      c += "UNDEF TIMES";
    } else if (to) {
      c += eval(from, &a) ? VStringToStd(VStringPrintf("%d", static_cast<int>(a))) : "UNDEF";
      c += eval(to, &b) ? VStringToStd(VStringPrintf(" TO %lld TIMES", b)) : " TO UNDEF TIMES";
    } else {
      c += eval(from, &a) ? VStringToStd(VStringPrintf("%lld TIMES", a)) : "UNDEF TIMES";
    }
    VogExpr* dep = VogSlotIfSet(occ, DX_OCCURS__DEPENDING);
    // The object may be wrapped in an EX_DEPENDING_ON node or stand directly in the slot; both
    // print the same way.
    if (dep) c += " DEPENDING ON " + ValueText(dep->oper == EX_DEPENDING_ON ? dep->Args(0) : dep);
    int64_t el = 0;
    if (VogSlotInt(occ, DX_OCCURS__ELT_LENGTH, &el))
      c += el == VOG_UNKNOWN ? std::string(" (loc-len=UNDEF)")
                             : VStringToStd(VStringPrintf(" (loc-len=%lld)", static_cast<long long>(el)));
  }
  if (ren) {
    VogExpr* thru = VogSlotIfSet(ren, 0);
    c += " RENAMES " + ValueText(thru ? VogSlotIfSet(thru, EX_RENAMES_THRU__FROM) : nullptr);
    VogExpr* to = thru ? VogSlotIfSet(thru, EX_RENAMES_THRU__TO) : nullptr;
    if (to) c += " THROUGH " + ValueText(to);
  }
  if (red) c += " REDEFINES " + ValueText(VogSlotIfSet(red, 0));
  os << c << "\n";
}

// Only a list deepens the indentation; a DECL_DD passes its depth on unchanged, so an entry and
// its siblings line up while a nested list moves one step in. A null node prints nothing, and
// other node kinds are skipped.
void VogPrintLayoutLines(std::ostream& os, VogExpr* node, int depth) {
  if (!node) return;
  switch (node->oper) {
    case DECL_DD_LIST:
      for (int i = 0; i < node->arg_no; ++i) VogPrintLayoutLines(os, node->Args(i), depth + 1);
      break;
    case DECL_DD:
      for (int i = 0; i < node->arg_no; ++i) VogPrintLayoutLines(os, node->Args(i), depth);
      break;
    case DECL_DD_ENTRY:
      EntryLines(os, node, depth);
      break;
    case DECL_COND_ENTRY: {
      std::string line = "88|";
      for (int i = 0; i < depth; ++i) line += ". ";
      VogExpr* name = VogSlotIfSet(node, DDCOND_NAME);
      if (name && name->HasImage()) line += VStringToStd(*name->Image());
      Pad(line, 34);
      line += "| ";
      VogExpr* v = VogSlotIfSet(node, DDCOND_VALUE);
      // The value text starts after the name column and is not padded, so it may run across the
      // remaining columns.
      line += ValueText(v ? VogSlotIfSet(v, EX_COND_VALUE__RANGES) : nullptr);
      VogExpr* wf = v ? VogSlotIfSet(v, EX_COND_VALUE__WHEN_FALSE) : nullptr;
      if (wf) line += " WHEN FALSE " + ValueText(wf);
      os << line << "\n";
      break;
    }
    case DECL_CONST_ENTRY: {
      std::string line = "78|";
      VogExpr* name = VogSlotIfSet(node, DDCONST_NAME);
      if (name && name->HasImage()) line += VStringToStd(*name->Image());
      Pad(line, 34);
      line += "| ";
      line += ValueText(VogSlotIfSet(node, DDCONST_VALUE_COMPD));
      os << line << "\n";
      break;
    }
    default:
      break;
  }
}

static void Table(std::ostream& os, VogExpr* list) {
  VogPrintLayoutSeparator(os);
  VogPrintLayoutHeader(os);
  // Starting at -1 makes the outermost list raise the depth to 0, so top-level records print
  // without indentation.
  VogPrintLayoutLines(os, list, -1);
  VogPrintLayoutSeparator(os);
}

// Returns the same walk code for every node, so the search goes on below sections and file
// descriptions too. A section with an empty slot still gets its heading and table frame.
unsigned char VogLayoutListingWalker(VogExpr* node, void*) {
  std::ostream& os = *g_listing;
  switch (node->oper) {
    case SECTION_WORKING_STORAGE:
      os << "\nWORKING-STORAGE SECTION:\n";
      Table(os, VogSlotIfSet(node, 0));
      break;
    case SECTION_LOCAL_STORAGE:
      os << "\nLOCAL-STORAGE SECTION:\n";
      Table(os, VogSlotIfSet(node, 0));
      break;
    case SECTION_LINKAGE:
      os << "\nLINKAGE SECTION:\n";
      Table(os, VogSlotIfSet(node, 0));
      break;
    case DECL_FD: {
      os << "\nRecords for FILE: ";
      VogExpr* fe = node->arg_no > 0 ? node->Args(FDH_ENTRY) : nullptr;
      if (fe && fe->oper == DECL_FD_ENTRY) {
        VogExpr* fname = VogSlotIfSet(fe, FD_FILE_NAME);
        if (fname) os << fname->Value();
        os << "\n";
        Table(os, VogSlotIfSet(node, FDH_ARGS));
      } else {
        // Without a DECL_FD_ENTRY there is no file name to read, so this marker ends the heading
        // line and no table follows.
        os << "(copy-expr)\n";
      }
      break;
    }
    default:
      break;
  }
  return VOG_WALK_CHILDREN;
}

unsigned char VogPrintDataLayout(std::ostream& os, VogExpr* root) {
  g_listing = &os;
  unsigned char r = VogWalkTree(root, nullptr, {.pre = VogLayoutListingWalker});
  g_listing = nullptr;
  return r;
}

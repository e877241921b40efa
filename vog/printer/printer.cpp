/*
 * Sets up, copies and tears down a printer's settings, and exposes them as command-line options.
 * The option list in printer_options.def is expanded twice, once to count the records and once to
 * build them. Each record built holds pointers into one particular printer, so copying and
 * assignment carry over the settings but never the option table.
 */
#include "vog/printer/printer.h"

#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

namespace {

const int kDefaultTabs[] = {12, 24, 32, 42, 44, 54};

// One option record per kind of field: the record names its target where the
// flag library looks for that kind.
CLFlag Bind(CLFlag r, int& field) {
  r.value = &field;
  if (r.kind == 'l') r.selNames = VogGenLineFormatNames();
  return r;
}
CLFlag Bind(CLFlag r, VString& field) {
  r.strValue = &field;
  return r;
}
CLFlag Bind(CLFlag r, IntArray& field) {
  // The record keeps the raw array pointer, so it goes stale once gen_tabs reallocates its items.
  r.value = field.items;
  r.count = &field.count;
  r.maxCount = field.capacity;
  return r;
}

// Headings and options each add 1 to the leading 0, so headings count towards the 18 as well.
constexpr int kPrinterRecordCount = 0
#define PRINTER_HEADING(mask, title) +1
#define PRINTER_OPTION(kind, name, field, mask, descr) +1
#include "vog/printer/printer_options.def"
    ;
static_assert(kPrinterRecordCount == 18, "the printer offers 18 option records");

}  // namespace

const VString* VogGenLineFormatNames() {
  // Order matters: a name's position is the stored value, so "free" at index 2 must match
  // VOG_GEN_LF_FREE.
  static const VString names[] = {VString("na"), VString("fixed"), VString("free"),
                                  VString("fsc-free"), VString("var"), VString()};
  return names;
}

VogPrettyPrinter::VogPrettyPrinter() {
  for (int stop : kDefaultTabs) gen_tabs.Add(stop);
}

VogPrettyPrinter::VogPrettyPrinter(const VogPrettyPrinter& other) : gen_tabs(other.gen_tabs) {
  CopySettings(other);
}

VogPrettyPrinter::~VogPrettyPrinter() = default;

// A new setting must be added here too, or copy and assignment silently lose it.
void VogPrettyPrinter::CopySettings(const VogPrettyPrinter& other) {
  if (this == &other) return;
  primary_table = other.primary_table;
  record_gen_posns = other.record_gen_posns;
  gen_src = other.gen_src;
  gen_copy_dir = other.gen_copy_dir;
  gen_indent_step = other.gen_indent_step;
  gen_max_indent = other.gen_max_indent;
  gen_tabs = other.gen_tabs;
  gen_line_format = other.gen_line_format;
  gen_observe_ab_rules = other.gen_observe_ab_rules;
  gen_print_comments = other.gen_print_comments;
  gen_enter_exit_copy_comments = other.gen_enter_exit_copy_comments;
  gen_line_id_comments = other.gen_line_id_comments;
  gen_73to80_fmt = other.gen_73to80_fmt;
  gen_73to80_start = other.gen_73to80_start;
  gen_73to80_step = other.gen_73to80_step;
  gen_mark_conv = other.gen_mark_conv;
  trace_flags = other.trace_flags;
}

CLFlagTable& VogPrettyPrinter::DeclareOptions(unsigned mask) {
  // The extra element holds the blank record that ends the list.
  const CLFlag records[kPrinterRecordCount + 1] = {
#define PRINTER_HEADING(mask, title) CLFlagRecord('-', "", mask, title),
#define PRINTER_OPTION(kind, name, field, mask, descr) Bind(CLFlagRecord(kind, name, mask, descr), field),
#include "vog/printer/printer_options.def"
      CLFlag{}};
  return VogSelectCommandLineFlags(options, records, static_cast<int>(mask));
}

VogPrettyPrinterImpl& VogPrettyPrinterImpl::operator=(const VogPrettyPrinterImpl& other) {
  // Without this test, self-assignment would empty the option table and drop the lookup table.
  if (this == &other) return *this;
  // The records point at this object's fields, and the tab array is
  // reallocated below: the table must not survive the assignment.
  options.count = 0;
  options.flags[0] = CLFlag{};
  CopySettings(other);
  VogReleaseGenTable(gen_table);
  // Null keeps the destructor from releasing the same table twice.
  gen_table = nullptr;
  return *this;
}

VogPrettyPrinterImpl::~VogPrettyPrinterImpl() { VogReleaseGenTable(gen_table); }

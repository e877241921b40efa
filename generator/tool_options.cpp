/*
 * Builds the driver's option table from rows kept in a .def file that is expanded twice, first to
 * count the rows and then to make records bound to the caller's variables. Rows are picked by
 * group, so that the tool's, block's, parser's and printer's own tables can be placed between
 * them. Records hold pointers to the targets, which must outlive the table.
 */
#include "generator/tool_options.h"

namespace {

enum Group { SETTINGS, REPORTING, PARSING, OUTPUT };

// The type of the target picks the overload: an int goes to value, a VString to strValue. Kind 'l'
// also needs its list of names.
CLFlag Bind(CLFlag r, int& field) {
  r.value = &field;
  if (r.kind == 'l') r.selNames = VogBailoutLevelNames();
  return r;
}
CLFlag Bind(CLFlag r, VString& field) {
  r.strValue = &field;
  return r;
}

// Each row expands to +1, headings included: one heading and two options give 0+1+1+1 = 3, a
// constant usable as an array size.
constexpr int kToolRecordCount = 0
#define TOOL_HEADING(group, mask, title) +1
#define TOOL_OPTION(group, kind, name, target, mask, descr) +1
#include "generator/tool_options.def"
    ;

struct GroupedRecord {
  Group group;
  CLFlag record;
};

// The records of one group, in row order, closed by a kind-0 record.
void GroupRecords(const VogToolOptionTargets& t, Group g, CLFlag* out) {
  const GroupedRecord rows[kToolRecordCount] = {
#define TOOL_HEADING(group, mask, title) {group, CLFlagRecord('-', "", mask, title)},
#define TOOL_OPTION(group, kind, name, target, mask, descr) {group, Bind(CLFlagRecord(kind, name, mask, descr), target)},
#include "generator/tool_options.def"
  };
  int n = 0;
  for (const GroupedRecord& row : rows) {
    if (row.group == g) out[n++] = row.record;
  }
  out[n] = CLFlag{};
}

int AddGroup(CLFlagTable& combined, const VogToolOptionTargets& t, Group g, int mask, VString& err) {
  // One slot more than all rows together, so the closing record fits even if every row belongs to
  // one group.
  CLFlag records[kToolRecordCount + 1];
  GroupRecords(t, g, records);
  return VogAddCommandLineFlags(combined, records, err, mask);
}

}  // namespace

const VString* VogBailoutLevelNames() {
  // The order follows the VOG_BAILOUT_ values: "errors" stands at index 1, as VOG_BAILOUT_ERRORS
  // is 1.
  static const VString names[] = {VString("warnings"), VString("errors"), VString("severe"), VString()};
  return names;
}

int VogBuildToolOptions(CLFlagTable& combined, const VogToolOptionTargets& t, const VogToolOptionSources& from,
                        int mask, VString& err) {
  combined.count = 0;
  combined.flags[0] = CLFlag{};
  // Each later step runs only while rc is 0, so the first failure is the one returned, with its
  // text in err.
  int rc = AddGroup(combined, t, SETTINGS, mask, err);
  if (rc == 0 && from.extra != nullptr) rc = VogAddCommandLineFlags(combined, from.extra, err, mask);
  if (rc == 0 && from.block != nullptr) rc = VogAddCommandLineFlags(combined, *from.block, err, mask);
  if (rc == 0) rc = AddGroup(combined, t, REPORTING, mask, err);
  if (rc == 0 && from.parser != nullptr) {
    rc = VogAddCommandLineFlags(combined, from.parser->DeclareOptions(255), err, mask);
    if (rc == 0) rc = AddGroup(combined, t, PARSING, mask, err);
  }
  if (rc == 0 && from.printer != nullptr) {
    rc = VogAddCommandLineFlags(combined, from.printer->DeclareOptions(255), err, mask);
    if (rc == 0) rc = AddGroup(combined, t, OUTPUT, mask, err);
  }
  return rc;
}

// File descriptors. The record descriptors are written first; the FDD is
// written only when at least one of them was, so that an FDD never names
// records that are not there.
#include "generator/fdd_writer.h"

#include <sys/stat.h>

#include <ostream>
#include <set>

#include "generator/rdd_writer.h"
#include "lbase/files.h"
#include "vog/layout/layout.h"
#include "vog/tokens/token.h"
#include "vog/tree/link.h"
#include "vog/tree/walk.h"

namespace {

std::string Str(const VString& s) { return std::string(s.CStr(), static_cast<size_t>(s.Len())); }

VogExpr* FirstArg(VogExpr* node) {
  if (node == nullptr || node->IsNull() || node->arg_no < 1) return nullptr;
  return VogSlotIfSet(node, 0);
}

std::string AccessModeLine(VogExpr* fc_entry) {
  VogExpr* mode = FirstArg(VogSlotIfSet(fc_entry, FC_ACCESS_MODE));
  if (mode == nullptr) return "ACCESSMODE   SEQUENTIAL\n";
  switch (mode->oper) {
    case FCX_AM_SEQUENTIAL:
      return "ACCESSMODE   SEQUENTIAL\n";
    case FCX_AM_RANDOM:
      return "ACCESSMODE   RANDOM\n";
    case FCX_AM_DYNAMIC:
      return "ACCESSMODE   DYNAMIC\n";
    default:
      return std::string();
  }
}

// The record descriptions under the file's FD (null when it has no FD).
VogExpr* RecordsOfFile(VogExpr* fc_entry, bool* has_fd) {
  *has_fd = false;
  VogExpr* use = VogSlotIfSet(fc_entry, FC_FILE_NAME);
  VogLink* link = use && use->LinkCount() > 0 ? use->Link() : nullptr;
  VogExpr* def = link ? link->target : nullptr;
  if (def == nullptr || def->IsNull() || def->oper != NAMED_OBJ_DEF) return nullptr;
  VogExpr* fd_entry = def->parent;
  if (fd_entry == nullptr || fd_entry->IsNull() || fd_entry->oper != DECL_FD_ENTRY) return nullptr;
  VogExpr* fd = fd_entry->parent;
  if (fd == nullptr || fd->IsNull() || fd->oper != DECL_FD) return nullptr;
  *has_fd = true;
  return VogSlotIfSet(fd, FDH_ARGS);
}

bool HasContent(const VString& path) {
  struct stat st;
  return ::stat(path.CStr(), &st) == 0 && st.st_size > 0;
}

void NoLayout(VogExpr* fc_entry, DescrContext& ctx) {
  (void)fc_entry;
  if (ctx.messages) ctx.messages->AddMessage(MSG_ERR, &VogNullPosn, VString("No layout data could be extracted."));
  ctx.deferred_error = DESCR_NO_LAYOUT;
}

}  // namespace

int MatchFileControlEntry(VogExpr* node, const DescrOptions& options, VString& select_name) {
  if (node == nullptr || node->oper != DECL_FC_ENTRY) return 'A';
  VogExpr* use = VogSlotIfSet(node, FC_FILE_NAME);
  if (use == nullptr || use->oper != NAMED_OBJ_USE) return 'A';
  VogExpr* list = FirstArg(use);
  VogExpr* first = FirstArg(list);
  if (first == nullptr || !first->HasImage()) return 'A';
  select_name = first->Value().UpperCase();
  if (options.names.empty()) return 0;
  for (const VString& n : options.names)
    if (n.UpperCase().Compare(select_name) == 0) return 0;
  return 'A';
}

VString GetAssignLiteral(VogExpr* fc_entry) {
  if (fc_entry == nullptr || fc_entry->oper != DECL_FC_ENTRY) return VString();
  VogExpr* device = FirstArg(VogSlotIfSet(fc_entry, FC_ASSIGN));
  VogExpr* refs = device ? VogSlotIfSet(device, FCX_DEVICE__REFS) : nullptr;
  VogExpr* first = FirstArg(refs);
  if (first == nullptr || first->oper != STR_CONST) return VString();
  return *first->Image();
}

VString GetFileFormatName(int lang) {
  switch (lang) {
    case VOG_DIAL_MF:
      return "MF";
    case VOG_DIAL_MS:
      return "MS";
    case VOG_DIAL_RM:
    case VOG_DIAL_RM85:
      return "RM";
    case VOG_DIAL_FSC:
      return "FSC";
    case VOG_DIAL_ACU:
      return "ACU";
    default:
      return "DEFAULTFILEFORMAT";
  }
}

std::string OrganizationLine(VogExpr* fc_entry, int lang) {
  VogExpr* org = FirstArg(VogSlotIfSet(fc_entry, FC_ORGANIZATION));
  if (org == nullptr) {
    // A file without ORGANIZATION is sequential; the RM/COBOL runtimes
    // write such files with line ends.
    return lang == VOG_DIAL_RM || lang == VOG_DIAL_RM85 ? "ORGANIZATION LINESEQUENTIAL\n"
                                                        : "ORGANIZATION SEQUENTIAL\n";
  }
  switch (org->oper) {
    case FCX_ORG_SEQUENTIAL:
      return "ORGANIZATION SEQUENTIAL\n";
    case FCX_ORG_RECORD_SEQUENTIAL:
      return "ORGANIZATION RECORDSEQUENTIAL\n";
    case FCX_ORG_LINE_SEQUENTIAL:
      return "ORGANIZATION LINESEQUENTIAL\n";
    case FCX_ORG_BINARY_SEQUENTIAL:
      return "ORGANIZATION BINARYSEQUENTIAL\n";
    case FCX_ORG_RELATIVE:
      return "ORGANIZATION RELATIVE\n";
    case FCX_ORG_INDEXED:
      return "ORGANIZATION INDEXED\n";
    default:
      return "\n";
  }
}

int WriteFileDescriptor(VogExpr* fc_entry, DescrContext& ctx, FddWrittenMap* written) {
  VString select_name;
  if (MatchFileControlEntry(fc_entry, DescrOptions(), select_name) != 0) return 'A';
  const DescrOptions& o = ctx.options;
  bool has_fd = false;
  VogExpr* records = RecordsOfFile(fc_entry, &has_fd);
  if (!has_fd) return 0;

  const VString fdd_base = o.out_file.IsEmpty() ? select_name.LowerCase() : o.out_file;
  const VString rdd_base = o.inline_rdd ? fdd_base : o.out_file;
  const VString fdd_name = fdd_base + VString(".fdd");
  VogTxtPosn posn = VogSrcPosnBegWalker(fc_entry);
  if (written != nullptr && !o.out_file.IsEmpty()) {
    auto it = written->find(Str(fdd_name));
    // An FDD emptied since (the combined output files are emptied before
    // each input) describes nothing any more.
    if (it != written->end() && it->second != Str(select_name) && HasContent(fdd_name)) {
      // Writing it would replace (or, through the shared RDD file, spoil)
      // the descriptor of the earlier file.
      if (ctx.messages)
        ctx.messages->AddMessage(MSG_ERR, &posn,
                                 VStringPrintf("No descriptor is written for file %s: '%s' already describes file %s.",
                                               select_name.CStr(), fdd_name.CStr(), it->second.c_str()));
      ctx.deferred_error = DESCR_NO_LAYOUT;
      return 0;
    }
  }
  if (o.inline_rdd) VogRmFile(fdd_name);

  std::set<std::string> rdd_names;  // ascending byte order, each once
  std::string accumulated;
  int described = 0, unknown = 0;
  for (int i = 0; records != nullptr && i < (records->oper == DECL_DD_LIST ? records->arg_no : 1); ++i) {
    VogExpr* holder = records->oper == DECL_DD_LIST ? records->Args(i) : records;
    if (holder == nullptr || holder->oper != DECL_DD) continue;
    VogExpr* entry = VogSlotIfSet(holder, DDH_ENTRY);
    if (entry == nullptr || entry->oper != DECL_DD_ENTRY) continue;
    VString out_name;
    int rc = WriteRecordDescriptor(entry, o.inline_rdd, rdd_base, out_name, accumulated, ctx);
    if (rc == DESCR_NO_LAYOUT) {
      ++unknown;
      continue;
    }
    if (rc != 0) return rc;
    if (out_name.IsEmpty()) continue;  // a FILLER record: nothing written
    ++described;
    if (!o.inline_rdd) rdd_names.insert(Str(out_name));
  }
  if (described == 0) {
    // An FDD without records would not load; the other files go on.
    if (o.inline_rdd) VogRmFile(fdd_name);
    if (unknown == 0) NoLayout(fc_entry, ctx);
    return 0;
  }
  if (o.inline_rdd) rdd_names.insert("<INCLUDE>");

  if (ctx.progress) *ctx.progress << "*Writing* " << fdd_name << "\n";
  if (o.conv_info && ctx.messages)
    ctx.messages->AddMessage(MSG_INFO, &posn, VStringPrintf("Writing file '%s'", fdd_name.CStr()));
  VString data_file = GetAssignLiteral(fc_entry);
  if (data_file.IsEmpty()) data_file = "\"datafile.dat\"";
  std::string org = OrganizationLine(fc_entry, o.lang);
  VString format = GetFileFormatName(o.lang);
  if (org == "ORGANIZATION INDEXED\n" && !format.Equals("RM") && !format.Equals("FSC")) format = "AUTO";

  std::string text = ".RDDcomment\n//\n// File descriptor written by Layscan (Veltrane Systems)\n//\n";
  text += "FILE         " + Str(select_name) + "\n";
  for (const std::string& n : rdd_names) text += "RDDFILE      \"" + n + "\"\n";
  text += "DATAFILE     " + Str(data_file) + "\n";
  text += "FILEFORMAT   " + Str(format) + "\n";
  text += org;
  text += AccessModeLine(fc_entry);
  text += ".ENDcomment\n";
  if (!o.out_file.IsEmpty()) text += "\n";
  if (o.inline_rdd) text += accumulated + "\n";
  int rc = WriteDescrFile(fdd_name, text, o.inline_rdd, fc_entry, ctx);
  if (rc != 0) return rc;
  if (written != nullptr) (*written)[Str(fdd_name)] = Str(select_name);
  return 0;
}

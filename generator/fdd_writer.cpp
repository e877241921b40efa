// File descriptors. The FDD is written only when at least one record of its
// file can be described, and names only those; it and their RDD files are
// one output, put in place together.
#include "generator/fdd_writer.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "generator/descr_quote.h"
#include "generator/rdd_writer.h"
#include "generator/record_damage.h"
#include "generator/stub_program.h"
#include "lbase/files.h"
#include "vog/layout/layout.h"
#include "vog/tokens/token.h"
#include "vog/tree/leaves.h"
#include "vog/tree/link.h"
#include "vog/tree/walk.h"
#include "vog/util/dataitem.h"

namespace {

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

// The file's FD (null when it has none).
VogExpr* FdOfFile(VogExpr* fc_entry) {
  VogExpr* use = VogSlotIfSet(fc_entry, FC_FILE_NAME);
  VogLink* link = use && use->LinkCount() > 0 ? use->Link() : nullptr;
  VogExpr* def = link ? link->target : nullptr;
  if (def == nullptr || def->IsNull() || def->oper != NAMED_OBJ_DEF) return nullptr;
  VogExpr* fd_entry = def->parent;
  if (fd_entry == nullptr || fd_entry->IsNull() || fd_entry->oper != DECL_FD_ENTRY) return nullptr;
  VogExpr* fd = fd_entry->parent;
  if (fd == nullptr || fd->IsNull() || fd->oper != DECL_FD) return nullptr;
  return fd;
}

void NoLayout(VogExpr* fc_entry, DescrContext& ctx) {
  (void)fc_entry;
  if (ctx.messages) ctx.messages->AddMessage(MSG_ERR, &VogNullPosn, VString("No layout data could be extracted."));
  ctx.deferred_error = DESCR_NO_LAYOUT;
}

// Said where a file is refused because the -out-file FDD holds another
// file's descriptor: how this one is described.
std::string OutFileTakesOneFile(const VString& label) {
  return " -out-file writes the descriptor of one file: to describe this one too, run again with -for-files=" +
         VStringToStd(label) + " and another -out-file.";
}

void Refuse(const VogTxtPosn& posn, const VString& text, DescrContext& ctx) {
  if (ctx.messages) ctx.messages->AddMessage(MSG_ERR, &posn, text);
  ctx.deferred_error = DESCR_NO_LAYOUT;
  ++ctx.refused;
}

// The name the FDD knows the file by.
VString FileLabel(const VString& select_name, const DescrOptions& o) {
  if (!o.stub_file.IsEmpty() && select_name.Equals(o.stub_file.UpperCase().CStr())) return o.copybook;
  return select_name;
}

// The DATAFILE value: the ASSIGN literal as written, or, when it holds a
// quote, its value quoted as the descriptor reader takes it; false when it
// cannot be written.
bool DataFileValue(VogExpr* fc_entry, std::string* out) {
  VString image = GetAssignLiteral(fc_entry);
  if (image.IsEmpty()) {
    *out = "\"datafile.dat\"";
    return true;
  }
  VogExpr* device = FirstArg(VogSlotIfSet(fc_entry, FC_ASSIGN));
  VogExpr* literal = FirstArg(device ? VogSlotIfSet(device, FCX_DEVICE__REFS) : nullptr);
  const std::string value = VStringToStd(static_cast<VogStrConst*>(literal)->value);
  if (value.find_first_of("\"'") == std::string::npos && VStringToStd(image).find(value) == 1) {
    *out = VStringToStd(image);
    return true;
  }
  return VogDescrQuote(value, out);
}

// The FILEFORMAT word of a file of an organization ("INDEXED", ...): the
// dialect's format, but AUTO for an indexed file of a dialect other than RM
// and FSC, whose indexed format is to be recognised.
VString FileFormatFor(const std::string& organization, int lang) {
  const VString format = GetFileFormatName(lang);
  if (organization == "INDEXED" && !format.Equals("RM") && !format.Equals("FSC")) return VString("AUTO");
  return format;
}

// A file of a program is described with the organization of its SELECT
// entry, whatever -organization says: where the option says otherwise, the
// warning names the FDD lines that describe the file as the option would a
// copybook's, for the user to write in their place.
void WarnOrganizationSetAside(const VogTxtPosn& posn, const VString& label, const std::string& organization,
                              DescrContext& ctx) {
  const DescrOptions& o = ctx.options;
  if (o.organization_set_aside.IsEmpty() || ctx.messages == nullptr) return;
  std::string wanted = VStringToStd(VogStubOrganization(o.organization_set_aside));
  wanted.erase(std::remove(wanted.begin(), wanted.end(), ' '), wanted.end());
  if (wanted == organization) return;
  const VString format = FileFormatFor(organization, o.lang);
  const VString wanted_format = FileFormatFor(wanted, o.lang);
  const bool same_format = format.Equals(wanted_format.CStr());
  std::string text = "-organization=" + VStringToStd(o.organization_set_aside) + " is set aside for file " +
                     VStringToStd(label) + ": a program's file takes the organization of its SELECT entry";
  if (!organization.empty()) {
    text += ", ORGANIZATION " + organization;
    if (!same_format) text += " and FILEFORMAT " + VStringToStd(format);
    text += " in its FDD";
  }
  text += " (the option describes a copybook's file).";
  if (!organization.empty() && !wanted.empty()) {
    text += " To describe it as " + wanted + ", write the line" + (same_format ? "" : "s") + " ORGANIZATION " + wanted;
    if (!same_format) text += " and FILEFORMAT " + VStringToStd(wanted_format);
    text += same_format ? " in its place." : " in their place.";
  }
  ctx.messages->AddMessage(MSG_WARN, &posn, VString(text.c_str()));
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
  // The file of the stub program answers to the copybook's name as well.
  const VString label = FileLabel(select_name, options).UpperCase();
  for (const VString& n : options.names)
    if (n.UpperCase().Compare(select_name) == 0 || n.UpperCase().Compare(label) == 0) return 0;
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
  VogExpr* fd = FdOfFile(fc_entry);

  // The file the stub program declares is known by the copybook's name.
  const VString label = FileLabel(select_name, o);
  VogTxtPosn posn = VogSrcPosnBegWalker(fc_entry);
  // What every record of the file shares drew errors: none of them can be
  // trusted (a SELECT entry that lost its FD to an error is said so too).
  const std::string why = o.damage != nullptr ? o.damage->FileRefusal(fc_entry, fd) : std::string();
  if (!why.empty()) {
    Refuse(posn, VStringPrintf("No descriptor is written for file %s: %s.", label.CStr(), why.c_str()), ctx);
    ++ctx.refused_for_errors;
    return 0;
  }
  // Text its records or entries take from a copybook is not there.
  const std::string unread = o.damage != nullptr ? o.damage->FileUnread(fc_entry, fd) : std::string();
  if (!unread.empty()) {
    Refuse(posn, VStringPrintf("No descriptor is written for file %s: %s.", label.CStr(), unread.c_str()), ctx);
    return 0;
  }
  if (fd == nullptr) return 0;
  VogExpr* records = VogSlotIfSet(fd, FDH_ARGS);
  const VString fdd_name = o.out_file.IsEmpty() ? label.LowerCase() + VString(".fdd") : OutFileFddName(o.out_file);
  if (written != nullptr && !o.out_file.IsEmpty()) {
    auto it = written->find(VStringToStd(fdd_name));
    if (it != written->end() && it->second.first != VStringToStd(label)) {
      // Writing it would replace (or, through the shared RDD file, spoil)
      // the descriptor of the earlier file.
      const std::string what = DescrOwnerText(DescrOwner(VStringToStd(label), fc_entry, o), o);
      Refuse(posn,
             VStringPrintf("No descriptor is written for file %s: '%s' already holds a different descriptor, of %s.%s",
                           what.c_str(), fdd_name.CStr(), DescrOwnerText(it->second.second, o).c_str(),
                           OutFileTakesOneFile(label).c_str()),
             ctx);
      return 0;
    }
  }
  // The RDD files go beside the file the FDD name leads to, where the FDD,
  // which names them without that folder, finds them.
  const VString rdd_folder = LinkedFddFolder(fdd_name);
  const VString out_rdd = o.out_file.IsEmpty() ? VString() : OutFileRddName(o.out_file);
  const VString out_rdd_named = rdd_folder.IsEmpty() ? out_rdd : VogFileBaseName(out_rdd, 1);
  // The names the FDD will hold, before any file is written.
  std::string file_word, data_file, rdd_quoted;
  if (!VogDescrWord(VStringToStd(label.UpperCase()), &file_word) || !DataFileValue(fc_entry, &data_file) ||
      (!o.inline_rdd && !o.out_file.IsEmpty() && !VogDescrQuote(VStringToStd(out_rdd_named), &rdd_quoted))) {
    Refuse(posn,
           VStringPrintf("No descriptor is written for file %s: a name of it cannot be quoted in a descriptor.",
                         label.CStr()),
           ctx);
    return 0;
  }

  // Every record is looked at before anything is written: an FDD names only
  // records whose descriptors are there.
  std::vector<RecordDescr> described;
  int refused = 0;
  bool for_errors = false;
  for (int i = 0; records != nullptr && i < (records->oper == DECL_DD_LIST ? records->arg_no : 1); ++i) {
    VogExpr* holder = records->oper == DECL_DD_LIST ? records->Args(i) : records;
    if (holder == nullptr || holder->oper != DECL_DD) continue;
    VogExpr* entry = VogSlotIfSet(holder, DDH_ENTRY);
    if (entry == nullptr || entry->oper != DECL_DD_ENTRY) continue;
    RecordDescr rec;
    int rc = PrepareRecordDescriptor(entry, ctx, &rec);
    if (rc == DESCR_NO_LAYOUT) {
      ++refused;
      for_errors = for_errors || (o.damage != nullptr && !o.damage->Refusal(entry).empty());
    }
    if (rc == 0) described.push_back(std::move(rec));
  }
  if (described.empty()) {
    // An FDD without records would not load; the other files go on.
    if (refused == 0) {
      NoLayout(fc_entry, ctx);
    } else {
      ++ctx.refused;
      if (for_errors) ++ctx.refused_for_errors;
    }
    return 0;
  }

  // The RDD file of each record (where it is written, and how the FDD names
  // it); the FDD names each once, in ascending byte order.
  std::vector<VString> rdd_of(described.size()), rdd_named(described.size());
  std::set<std::string> rdd_names;
  if (o.inline_rdd) {
    rdd_names.insert("<INCLUDE>");
  } else {
    for (size_t i = 0; i < described.size(); ++i) {
      if (o.out_file.IsEmpty()) {
        rdd_named[i] = RecordDescriptorFileName(described[i], o.out_file, o);
        rdd_of[i] = rdd_folder + rdd_named[i];
      } else {
        rdd_named[i] = out_rdd_named;
        rdd_of[i] = out_rdd;
      }
      rdd_names.insert(VStringToStd(rdd_named[i]));
    }
  }
  std::string rdd_lines;
  for (const std::string& n : rdd_names) {
    std::string quoted;
    if (!VogDescrQuote(n, &quoted)) {
      Refuse(posn, VStringPrintf("No descriptor is written for file %s: '%s' cannot be quoted in a descriptor.",
                                 label.CStr(), n.c_str()),
             ctx);
      return 0;
    }
    rdd_lines += "RDDFILE      " + quoted + "\n";
  }

  // Whose the files are, should a later descriptor of the run want them.
  const std::string owner = DescrOwner("file " + VStringToStd(label), fc_entry, o);
  auto record_owner = [&](const RecordDescr& rec) {
    return DescrOwner("record " + VStringToStd(VogDataEntryName(rec.entry).UpperCase()) + " of file " +
                          VStringToStd(label),
                      fc_entry, o);
  };

  // Two of its names that lead to one file would each be written over the
  // other: refused before any is opened.
  std::vector<VString> paths;
  for (size_t i = 0; i < described.size() && !o.inline_rdd; ++i)
    if (std::none_of(paths.begin(), paths.end(), [&](const VString& p) { return p.Equals(rdd_of[i].CStr()); }))
      paths.push_back(rdd_of[i]);
  paths.push_back(fdd_name);
  if (const int rc = RefuseOneFileTwice(paths, fc_entry, ctx); rc != 0) return rc;

  // The files of the descriptor are one output: every one of them is opened
  // before any is written, and they are put in place together, so that the
  // FDD and its RDD files are all old or all new.
  std::vector<std::unique_ptr<DescrFile>> files;
  std::vector<VogExpr*> wheres;
  std::vector<DescrFile*> rdd_file(described.size(), nullptr);
  for (size_t i = 0; i < described.size() && !o.inline_rdd; ++i) {
    for (size_t k = 0; k < i && rdd_file[i] == nullptr; ++k)
      if (rdd_of[k].Len() == rdd_of[i].Len() && rdd_of[k].Compare(rdd_of[i]) == 0) rdd_file[i] = rdd_file[k];
    if (rdd_file[i] != nullptr) continue;
    files.push_back(std::make_unique<DescrFile>());
    wheres.push_back(described[i].entry);
    rdd_file[i] = files.back().get();
    int rc = OpenDescrFile(*rdd_file[i], rdd_of[i], !o.out_file.IsEmpty(), described[i].entry, ctx);
    if (rc != 0) return rc;
    rdd_file[i]->SetOwner(record_owner(described[i]));
  }
  files.push_back(std::make_unique<DescrFile>());
  wheres.push_back(fc_entry);
  DescrFile& file = *files.back();
  int rc = OpenDescrFile(file, fdd_name, false, fc_entry, ctx);
  if (rc != 0) return rc;
  file.SetOwner(owner);

  for (size_t i = 0; i < described.size() && !o.inline_rdd; ++i) {
    // A record is known by the name its RDD file gets without "out-file".
    rdd_file[i]->BeginPiece(VStringToStd(RecordDescriptorFileName(described[i], VString(), o)),
                            record_owner(described[i]));
    WriteRecordDescriptorText(described[i], !o.out_file.IsEmpty(), *rdd_file[i], ctx);
  }

  std::string org = OrganizationLine(fc_entry, o.lang);
  const std::string org_word = org.rfind("ORGANIZATION ", 0) == 0 ? org.substr(13, org.size() - 14) : std::string();
  VString format = FileFormatFor(org_word, o.lang);

  DescrText out;
  out.file = &file;
  // Inline, the file begins with an empty line for every record it holds.
  if (o.inline_rdd) out.text.append(described.size(), '\n');
  out.text += ".RDDcomment\n//\n// File descriptor written by Layscan (Veltrane Systems)\n//\n";
  out.text += "FILE         " + file_word + "\n";
  out.text += rdd_lines;
  out.text += "DATAFILE     " + data_file + "\n";
  out.text += "FILEFORMAT   " + VStringToStd(format) + "\n";
  out.text += org;
  // No reader uses the access mode: programs that open one file in
  // different modes describe it alike, and the first one's descriptor stays.
  out.Drain();
  file.PutUncompared(AccessModeLine(fc_entry));
  out.text += ".ENDcomment\n";
  if (!o.out_file.IsEmpty()) out.text += "\n";
  if (o.inline_rdd) {
    for (const RecordDescr& rec : described) PutRecordDescriptor(rec, o, out);
    out.text += "\n";
  }
  out.Drain();
  std::vector<DescrFile*> group;
  for (auto& f : files) group.push_back(f.get());
  rc = FinishDescrFiles(group.data(), wheres.data(), group.size(), ctx);
  if (rc != 0) return rc;

  // No descriptor of the run replaces another: the same one is there
  // already (nothing is written), or a different one keeps its place.
  const size_t lead = group.size() - 1;
  const DescrRunCheck check = DescrFile::CompareWithRun(group.data(), group.size(), lead);
  if (check.clash != SIZE_MAX) {
    for (DescrFile* f : group) f->Discard();
    const std::string what = DescrOwnerText(DescrOwner(VStringToStd(label), fc_entry, o), o);
    // Another input's file in the -out-file FDD: the same way out.
    const bool other_file = !o.out_file.IsEmpty() && check.clash == lead &&
                            check.owner.rfind("file " + VStringToStd(label) + " of ", 0) != 0;
    Refuse(posn,
           VStringPrintf("No descriptor is written for file %s: '%s' already holds a different descriptor, of %s.%s",
                         what.c_str(), group[check.clash]->Path().CStr(), DescrOwnerText(check.owner, o).c_str(),
                         other_file ? OutFileTakesOneFile(label).c_str() : ""),
           ctx);
    return 0;
  }
  WarnOrganizationSetAside(posn, label, org_word, ctx);
  if (!check.there) {
    for (size_t i = 0; i < described.size() && !o.inline_rdd; ++i)
      if (rdd_file[i]->Written()) AnnounceRecordDescriptor(described[i], rdd_of[i], ctx);
    if (file.Written() && ctx.progress) *ctx.progress << "*Writing* " << fdd_name << "\n";
    if (file.Written() && o.conv_info && ctx.messages)
      ctx.messages->AddMessage(MSG_INFO, &posn, VStringPrintf("Writing file '%s'", fdd_name.CStr()));
    rc = PlaceDescrFiles(group.data(), wheres.data(), group.size(), lead, ctx);
    if (rc != 0) return rc;
  }
  if (written != nullptr) (*written)[VStringToStd(fdd_name)] = std::make_pair(VStringToStd(label), owner);
  ++ctx.written;
  return 0;
}

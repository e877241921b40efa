// Record descriptors.
#include "generator/rdd_writer.h"

#include <cstring>
#include <ostream>

#include "generator/field_codes.h"
#include "generator/read_files.h"
#include "generator/record_damage.h"
#include "lbase/files.h"
#include "lbase/out_file.h"
#include "vog/layout/layout.h"
#include "vog/symtab/qualname.h"
#include "vog/tokens/token.h"
#include "vog/tree/leaves.h"
#include "vog/tree/link.h"
#include "vog/tree/walk.h"
#include "vog/util/dataitem.h"

namespace {

// The values are the physical level (the depth below the described entry)
// and then the logical one (the level number).
const char kColumnHeader[] =
    "//    PL LL Name                                Cat Usage Sign Occurs  Offs BitOfs Leng Pic\n";

// Posts the error at the entry's position and records the failure. deferred_error is set even when
// there is no message sink, so the run still learns of the refusal. The function returns nothing:
// each caller returns DESCR_NO_LAYOUT itself.
void Refuse(VogExpr* entry, const std::string& why, DescrContext& ctx) {
  VogTxtPosn posn = VogSrcPosnBegWalker(entry);
  const std::string text = "No descriptor is written for '" + VStringToStd(VogDataEntryName(entry)) + "': " + why + ".";
  if (ctx.messages) ctx.messages->AddMessage(MSG_ERR, &posn, VString(text.c_str()));
  ctx.deferred_error = DESCR_NO_LAYOUT;
}

// Whether the items give a DATA line that Tabulex turns into values: a named
// field that is no table (and no pointer or index). Without expansion a
// group table's fields are written once, at its first element; a table of
// single fields is a comment line.
bool ConvertsAnyField(const DescrItemList& items, int lang) {
  // Stops at the first field that counts. An item without an entry is passed over together with
  // whatever its sublist holds.
  for (const DescrItem& item : items) {
    if (item.entry == nullptr || item.entry->IsNull()) continue;
    // A group is judged by its fields alone, even when it is itself a table: its first element is
    // written, so a plain field inside it still counts.
    if (!item.sublist.empty()) {
      if (ConvertsAnyField(item.sublist, lang)) return true;
      continue;
    }
    VogExpr* name = VogSlotIfSet(item.entry, DD_DATA_NAME);
    // A FILLER has no NAMED_OBJ_DEF and does not count. An OCCURS on an item that has no sublist
    // makes it a table of single fields, which is not converted.
    if (name == nullptr || name->oper != NAMED_OBJ_DEF || VogSlotIfSet(item.entry, DD_OCCURS) != nullptr) continue;
    VString category, usage, sign, picture, err;
    GetFieldCodes(item.entry, lang, category, usage, sign, picture, err);
    const std::string cat = VStringToStd(category);
    // Category codes are compared with their padding: the one-letter ones carry a trailing blank.
    // The error text that GetFieldCodes may give in err is not looked at here.
    if (cat != "G " && cat != "P " && cat != "PP" && cat != "I ") return true;
  }
  return false;
}

// Searches all depths, so a table inside a plain group is found too.
bool HoldsTable(const DescrItemList& items) {
  for (const DescrItem& item : items) {
    if (item.entry == nullptr || item.entry->IsNull()) continue;
    if (VogSlotIfSet(item.entry, DD_OCCURS) != nullptr || HoldsTable(item.sublist)) return true;
  }
  return false;
}

// Without expansion a table is one DATA line, a comment (its OCCURS
// columns set): a table of single fields is not converted at all, a group
// table once, its fields at its first element. Said for every table, as it
// is, so that no value goes missing unnoticed.
void WarnUnexpandedTables(const DescrItemList& items, DescrContext& ctx) {
  for (const DescrItem& item : items) {
    if (item.entry == nullptr || item.entry->IsNull()) continue;
    if (VogSlotIfSet(item.entry, DD_OCCURS) != nullptr && ctx.messages != nullptr) {
      VogTxtPosn posn = VogSrcPosnBegWalker(item.entry);
      const long long count = static_cast<long long>(TableElementCount(item.entry));
      // Take a group table of 10 elements that holds a plain field and a table of 3 single fields.
      // The outer one has a field to convert and holds a table, so it gets the second text. The
      // inner one has an empty sublist, so its own warning says that none of its elements is
      // converted.
      const char* converted = !ConvertsAnyField(item.sublist, ctx.options.lang) ? "none of its elements is converted"
                              : HoldsTable(item.sublist) ? "only its first element is converted (the tables in it are "
                                                           "warned of on their own)"
                                                         : "only its first element is converted";
      ctx.messages->AddMessage(MSG_WARN, &posn,
                               VStringPrintf("Table '%s' of %lld elements is written as one DATA line "
                                             "(no-expand-tables): %s.",
                                             VogDataEntryName(item.entry).CStr(), count, converted));
    }
    // The descent stands outside the test for OCCURS, so that tables below plain groups, and
    // tables within tables, get their own warnings.
    WarnUnexpandedTables(item.sublist, ctx);
  }
}

// Anything that is not an integer constant counts as 0, which never wins in the maximum that
// RecordClauseMax takes.
int64_t IntOf(VogExpr* node) {
  if (node == nullptr || node->IsNull() || node->oper != INT_NUM_CONST) return 0;
  return node->IntValue();
}

// The most a RECORD clause allows: RECORD VARYING ... TO n, RECORD
// CONTAINS m TO n or RECORD CONTAINS n.
int64_t RecordClauseMax(VogExpr* fd_entry) {
  // A result of 0 stands for no usable limit. The caller combines it with record lengths by taking
  // the larger, so 0 has no effect there.
  VogExpr* size = VogSlotIfSet(fd_entry, FD_RECORD_SIZE);
  if (size == nullptr) return 0;
  int64_t most = 0;
  // Looks at the node itself and at its direct arguments, no deeper. Arguments of 10 and 80 raise
  // the result to 80, and a node that is the single constant 80 does the same through the last
  // line.
  auto take = [&most](VogExpr* node) {
    if (node == nullptr || node->IsNull()) return;
    for (int i = 0; i < node->arg_no; ++i) most = std::max(most, IntOf(node->Args(i)));
    most = std::max(most, IntOf(node));
  };
  if (size->oper == FDX_RECORD_VARYING) {
    for (int i = 0; i < size->arg_no; ++i) {
      VogExpr* a = size->Args(i);
      // Only the TO part of RECORD VARYING counts. The other arguments, such as a lower bound, are
      // not a maximum and are passed over.
      if (a != nullptr && a->oper == FDX_TO) take(a);
    }
  } else if (size->oper == FDX_RECORD_CONTAINS) {
    take(VogSlotIfSet(size, FDX_RECORD_CONTAINS__LEN_RANGE));
  }
  return most;
}

}  // namespace

// The search begins at the parent, so a node that has the code itself is not its own answer. A
// null node on the way up ends the search.
VogExpr* FindAncestorOfOper(VogExpr* node, VogOper code) {
  if (node == nullptr || node->IsNull()) return nullptr;
  for (VogExpr* n = node->parent; n != nullptr; n = n->parent) {
    if (n->IsNull()) return nullptr;
    if (n->oper == code) return n;
  }
  return nullptr;
}

// Starts from the defaults of SpecialNamesSettings and overwrites what it finds. Each early return
// therefore hands back a usable result: what was found so far, with defaults for the rest.
SpecialNamesSettings GetSpecialNamesSettings(VogExpr* entry, int lang) {
  SpecialNamesSettings s;
  // Unlike FindAncestorOfOper, this climb tests the entry itself first. A tree of data entries
  // with no program above them keeps the period and the dollar sign.
  VogExpr* prog = entry;
  while (prog != nullptr && !prog->IsNull() && prog->oper != COBOL_PROGRAM) prog = prog->parent;
  if (prog == nullptr || prog->IsNull()) return s;
  VogExpr* envir = VogSlotIfSet(prog, PROG_ENVIR_DIV);
  VogExpr* config = envir ? VogSlotIfSet(envir, DE_SEC_CONFIG) : nullptr;
  VogExpr* names = config ? VogSlotIfSet(config, CS_SPEC_NAMES) : nullptr;
  if (names == nullptr) return s;
  // The presence of the clause is enough: its slot is not read any further.
  if (VogSlotIfSet(names, SN_DECIMAL_POINT)) s.decimal_point = "COMMA";
  VogExpr* currency = VogSlotIfSet(names, SN_CURRENCY_SIGN);
  VogExpr* sign = currency ? VogSlotIfSet(currency, 0) : nullptr;
  // The literal's characters, without its quotes.
  if (sign && sign->oper == STR_CONST) s.currency = static_cast<VogStrConst*>(sign)->value;

  // From here on the settings belong to the file, not the program. An entry outside an FD, or one
  // whose FD has no CODE-SET, returns with alphabet and scope empty.
  VogExpr* fd = FindAncestorOfOper(entry, DECL_FD);
  VogExpr* fd_entry = fd ? VogSlotIfSet(fd, FDH_ENTRY) : nullptr;
  if (fd_entry == nullptr || fd_entry->oper != DECL_FD_ENTRY) return s;
  VogExpr* code_set = VogSlotIfSet(fd_entry, FD_CODE_SET);
  if (code_set == nullptr || code_set->oper != FDX_CODE_SET) return s;
  VogExpr* alphabet = VogSlotIfSet(code_set, FDX_CODE_SET__ALPHABET);
  // CODE-SET only names an alphabet. What it stands for is found by following the name's link to
  // its definition and taking the parent of that, the ALPHABET clause. An unresolved name has no
  // link and leaves the alphabet empty.
  VogLink* link = alphabet && alphabet->LinkCount() > 0 ? alphabet->Link() : nullptr;
  VogExpr* def = link ? link->target : nullptr;
  VogExpr* clause = def ? def->parent : nullptr;
  if (clause == nullptr || clause->oper != SNX_ALPHABET) return s;
  VogExpr* value = VogSlotIfSet(clause, SNAL_VALUE);
  if (value == nullptr) return s;
  switch (value->oper) {
    case SNX_STANDARD_1:
      s.alphabet = "ASCII";
      break;
    case SNX_STANDARD_2:
      s.alphabet = "STANDARD-2";
      break;
    case SNX_NATIVE:
      s.alphabet = "NATIVE";
      break;
    case SNX_EBCDIC:
      s.alphabet = "EBCDIC";
      break;
    default:
      break;
  }
  if (lang == VOG_DIAL_MF) s.scope = VogSlotIfSet(code_set, FDX_CODE_SET__FOR) ? "DISPLAY_ONLY" : "ALL";
  return s;
}

int64_t FileMaxRecordLength(VogExpr* entry, const VogRecordDamage* damage) {
  VogExpr* fd = FindAncestorOfOper(entry, DECL_FD);
  if (fd == nullptr) return 0;
  // The RECORD clause gives the starting value and the records can only raise it. A clause limit
  // of 80 with records of 60 and 100 bytes gives 100; with records of 60 and 70 it stays 80.
  int64_t most = RecordClauseMax(VogSlotIfSet(fd, FDH_ENTRY));
  VogExpr* records = VogSlotIfSet(fd, FDH_ARGS);
  // The slot holds either a list of records or a single record directly. The count and the choice
  // of holder below treat the single one as a list of one.
  const int n = records == nullptr ? 0 : records->oper == DECL_DD_LIST ? records->arg_no : 1;
  for (int i = 0; i < n; ++i) {
    VogExpr* holder = records->oper == DECL_DD_LIST ? records->Args(i) : records;
    VogExpr* e = holder && holder->oper == DECL_DD ? VogSlotIfSet(holder, DDH_ENTRY) : nullptr;
    int64_t length = 0;
    if (e == nullptr || (damage != nullptr && damage->Touches(e))) continue;
    // A record whose length is not known leaves the maximum as it was.
    if (VogSlotInt(e, DD_LENGTH, &length)) most = std::max(most, length);
  }
  return most;
}

int OpenDescrFile(DescrFile& file, const VString& path, bool add_on, VogExpr* where, DescrContext& ctx) {
  VogTxtPosn posn = VogSrcPosnBegWalker(where);
  // Opening would empty it before a byte is written.
  VString read = VogReadFileAt(path);
  // Files are compared by identity, not by spelling, so the name found may differ from path. The
  // message gives both names for that reason. A path that does not exist yet yields an empty name
  // and passes.
  if (!read.IsEmpty()) {
    if (ctx.messages)
      ctx.messages->AddMessage(
          MSG_ERR, &posn,
          VStringPrintf("Cannot write '%s': it is '%s', which this run reads", path.CStr(), read.CStr()));
    return VOG_RC_OUT_FILE;
  }
  int err = file.Open(path, add_on);
  if (err == 0) return 0;
  if (ctx.messages)
    ctx.messages->AddMessage(MSG_ERR, &posn,
                             VStringPrintf("Cannot open file '%s' for output: %s", path.CStr(), file.Why(err).c_str()));
  return VOG_RC_OUT_FILE;
}

// Compares each pair once: for three paths the second with the first, then the third with the
// first and with the second. The first match ends the search, and the later name is reported as
// the one that cannot be written. No paths, or one, give 0.
int RefuseOneFileTwice(const std::vector<VString>& paths, VogExpr* where, DescrContext& ctx) {
  for (size_t i = 0; i < paths.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (!VogOutFilesAreOne(paths[k], paths[i])) continue;
      VogTxtPosn posn = VogSrcPosnBegWalker(where);
      if (ctx.messages)
        ctx.messages->AddMessage(MSG_ERR, &posn,
                                 VStringPrintf("Cannot write '%s': it is '%s', which this descriptor writes too",
                                               paths[i].CStr(), paths[k].CStr()));
      return VOG_RC_OUT_FILE;
    }
  }
  return 0;
}

namespace {

// The message of a file that could not be written whole.
void ReportUnwritten(const DescrFile& file, int err, VogExpr* where, DescrContext& ctx) {
  VogTxtPosn posn = VogSrcPosnBegWalker(where);
  VString text = VStringPrintf("Cannot write file '%s': %s", file.Path().CStr(), file.Why(err).c_str());
  // What is on disk where a file of the group is not as it was.
  if (!file.FilesLeft().empty()) text += VStringPrintf("; %s", file.FilesLeft().c_str());
  if (ctx.messages) ctx.messages->AddMessage(MSG_ERR, &posn, text);
}

}  // namespace

// files and wheres run in parallel: wheres[i] is the source position reported for files[i].
// PlaceDescrFiles expects the same pairing.
int FinishDescrFiles(DescrFile* const* files, VogExpr* const* wheres, size_t n, DescrContext& ctx) {
  for (size_t i = 0; i < n; ++i) {
    const int err = files[i]->Finish();
    if (err == 0) continue;
    ReportUnwritten(*files[i], err, wheres[i], ctx);
    // The whole group is given up, including files that were finished before the failure and those
    // not yet reached. After this result the caller must not go on to PlaceDescrFiles.
    for (size_t k = 0; k < n; ++k) files[k]->Discard();
    return VOG_RC_OUT_FILE;
  }
  return 0;
}

// Second half of the pair: call it only after FinishDescrFiles has returned 0 for the same files.
int PlaceDescrFiles(DescrFile* const* files, VogExpr* const* wheres, size_t n, size_t lead, DescrContext& ctx) {
  size_t failed = 0;
  const int err = DescrFile::PutInPlace(files, n, &failed);
  if (err == 0) {
    // Noted only once the files are in place, so that a group that failed is not recorded as part
    // of the run's output.
    DescrFile::NoteInRun(files, n, lead);
    return 0;
  }
  // PutInPlace gives the index of the file that failed, which selects both the name and the source
  // position for the message.
  ReportUnwritten(*files[failed], err, wheres[failed], ctx);
  return VOG_RC_OUT_FILE;
}

VString LinkedFddFolder(const VString& fdd_name) {
  const VString target = VogOutFileTarget(fdd_name);
  // A target equal to the plain output name means that the name leads nowhere else.
  if (target.IsEmpty() || target.Equals(VogOutFileName(fdd_name).CStr())) return VString();
  const VString dir = VogFileDir(target);
  // The slash is added only to a folder that is there: added to an empty one it would name the
  // root. A folder lib/x comes back as lib/x/.
  return dir.IsEmpty() ? dir : dir + VString("/");
}

VString OutFileFddName(const VString& base_name) {
  if (VogOutFileKind(base_name) == VogOutKind::kAsIs) return base_name;
  return base_name + VString(".fdd");
}

VString OutFileRddName(const VString& base_name) {
  if (VogOutFileKind(base_name) == VogOutKind::kAsIs) return base_name;
  const VString fdd = base_name + VString(".fdd");
  // The link is looked for on the FDD name, not on the RDD name, because the RDD file has to
  // follow the FDD. If out.fdd leads to lib/cust.fdd, base name out gives lib/cust.rdd; without a
  // link it gives out.rdd.
  if (LinkedFddFolder(fdd).IsEmpty()) return base_name + VString(".rdd");
  return VogChangeFileExt(VogOutFileTarget(fdd), VString(".rdd"));
}

namespace {

// The PROGRAM-ID of the program that holds node, or empty.
VString ProgramName(VogExpr* node) {
  VogExpr* prog = node;
  while (prog != nullptr && !prog->IsNull() && prog->oper != COBOL_PROGRAM) prog = prog->parent;
  if (prog == nullptr || prog->IsNull()) return VString();
  VogExpr* ident = VogSlotIfSet(prog, PROG_IDENT_DIV);
  VogExpr* para = ident ? VogSlotIfSet(ident, DI_PROGRAM_ID) : nullptr;
  VogExpr* name = para ? VogSlotIfSet(para, PPID_NAME) : nullptr;
  // A program name node without text gives an empty name, which DescrOwner treats like no program
  // at all.
  return name != nullptr && name->HasImage() ? *name->Image() : VString();
}

// Separates the owner's text from its input.
constexpr char kInputMark = '\x1f';

}  // namespace

// The result has two parts: the text for messages and, after the mark, the input. For item X of
// program P read from a.cbl they are "X of program P" and "a.cbl". The input keeps owners from
// different inputs apart even when program and item have the same names. Pass the result through
// DescrOwnerText before showing it.
std::string DescrOwner(const std::string& what, VogExpr* node, const DescrOptions& o) {
  const VString program = ProgramName(node);
  std::string where;
  // With a stub file the program around the node only serves to hold the copybook, so the input is
  // named instead. The same goes for a node without a program name.
  if (!o.stub_file.IsEmpty() || program.IsEmpty())
    where = "'" + VStringToStd(o.input) + "'";
  else
    where = "program " + VStringToStd(program);
  return what + " of " + where + kInputMark + VStringToStd(o.input);
}

std::string DescrOwnerText(const std::string& owner, const DescrOptions& o) {
  const size_t mark = owner.find(kInputMark);
  // A text without the mark did not come from DescrOwner in this form and is returned unchanged.
  if (mark == std::string::npos) return owner;
  const std::string text = owner.substr(0, mark), input = owner.substr(mark + 1);
  // A copybook's owner names its input already.
  if (input == VStringToStd(o.input) || text.find(" of '" + input + "'") != std::string::npos) return text;
  // Reached when the descriptor came from another input than the current one and its text does not
  // say so: "X of program P" becomes "X of program P in 'a.cbl'".
  return text + " in '" + input + "'";
}

// The checks run from the entry itself to its layout and then to its finished lines, and the first
// that fails ends the work. rec may be partly filled by then, so it is to be used only after a
// result of 0.
int PrepareRecordDescriptor(VogExpr* entry, DescrContext& ctx, RecordDescr* rec) {
  // 'A' is a quiet result: no message is given and deferred_error is left alone, unlike with
  // DESCR_NO_LAYOUT.
  if (entry == nullptr || entry->IsNull()) return 'A';
  VogExpr* name = VogSlotIfSet(entry, DD_DATA_NAME);
  if (name == nullptr || name->oper != NAMED_OBJ_DEF) return 'A';
  const DescrOptions& o = ctx.options;
  std::string damaged = o.damage != nullptr ? o.damage->Refusal(entry) : std::string();
  // Copybooks that were not read are asked about only when the parse errors gave no reason, so one
  // message names one cause.
  if (damaged.empty() && o.damage != nullptr) damaged = o.damage->Unread(entry);
  if (!damaged.empty()) {
    Refuse(entry, damaged, ctx);
    return DESCR_NO_LAYOUT;
  }

  rec->entry = entry;
  // Cleared first, so that a RecordDescr used for an earlier entry can be filled again.
  rec->items.clear();
  BuildDescrItems(rec->items, entry, o.expand_tables, 0);
  bool no_bytes = false;
  // This refusal does not go through Refuse, because its message points at the item that lacks a
  // layout and not at the record. It sets deferred_error itself for the same reason.
  if (VogExpr* unknown = FindUnknownLayout(rec->items, &no_bytes)) {
    VogTxtPosn posn = VogSrcPosnBegWalker(unknown);
    const VString item = VogDataEntryName(unknown), record = VogDataEntryName(entry);
    VString text = no_bytes ? VStringPrintf("'%s' takes no bytes in the computed layout: no descriptor is written "
                                            "for '%s'.", item.CStr(), record.CStr())
                            : VStringPrintf("The length or offset of '%s' is unknown: no descriptor is written for "
                                            "'%s'.", item.CStr(), record.CStr());
    if (ctx.messages) ctx.messages->AddMessage(MSG_ERR, &posn, text);
    ctx.deferred_error = DESCR_NO_LAYOUT;
    return DESCR_NO_LAYOUT;
  }
  if (VogExpr* odd = FindPictureWithSubordinates(rec->items)) {
    Refuse(entry, "'" + VStringToStd(VogDataEntryName(odd)) + "' has both a PICTURE and subordinate entries", ctx);
    return DESCR_NO_LAYOUT;
  }
  // The flags have to be complete before CheckDataLines, which is given them, and they are kept in
  // rec so that PutRecordDescriptor writes with the same settings that were checked.
  rec->flags.expand_tables = o.expand_tables;
  rec->flags.group_items = o.group_items;
  rec->flags.num_sign_ebcdic = o.num_sign_ebcdic;
  rec->flags.num_sign_trail_sep = o.num_sign_trail_sep;
  rec->flags.lang = o.lang;
  // For an entry outside a file this is 0.
  rec->flags.max_record_floor = FileMaxRecordLength(entry, o.damage);
  // Lines that cannot be written are found here, before any output file is opened.
  std::string why = CheckDataLines(rec->items, rec->flags);
  if (!why.empty()) {
    Refuse(entry, why, ctx);
    return DESCR_NO_LAYOUT;
  }
  // Comes last, so that a refused record gets its error alone, without warnings about tables that
  // are not written at all.
  if (!o.expand_tables) WarnUnexpandedTables(rec->items, ctx);
  return 0;
}

// Relies on PrepareRecordDescriptor having returned 0 for rec: the name is used below without a
// test for null.
void PutRecordDescriptor(const RecordDescr& rec, const DescrOptions& o, DescrText& out) {
  VogExpr* name = VogSlotIfSet(rec.entry, DD_DATA_NAME);
  std::string& t = out.text;
  t += ".FDDcomment\n//\n// Record descriptor written by Layscan (Veltrane Systems)\n";
  t += "// You may remove unwanted DATA entries. Do not remove RECORDLENGTH and MAXRECORDLENGTH lines.\n//\n";
  SpecialNamesSettings sn = GetSpecialNamesSettings(rec.entry, o.lang);
  t += "DECIMALPOINT " + VStringToStd(sn.decimal_point) + "\n";
  t += "CURRENCYCHAR \"" + VStringToStd(sn.currency) + "\"\n";
  if (!sn.alphabet.IsEmpty()) t += "ALPHABET     " + VStringToStd(sn.alphabet);
  if (!sn.scope.IsEmpty()) t += " APPLIED_TO " + VStringToStd(sn.scope);
  // The first line end closes the ALPHABET line and the second leaves an empty line before the
  // column header.
  t += "\n\n";
  t += kColumnHeader;
  t += "// " + std::string(88, '-') + "\n";
  t += "RECORD " + VStringToStd(name->Value().UpperCase()) + "\n";
  WriteDataLines(out, rec.items, rec.flags, 0, 0, std::string(), 0);
  out.text += ".ENDcomment\n";
  out.Spill();
}

VString RecordDescriptorFileName(const RecordDescr& rec, const VString& base_name, const DescrOptions& o) {
  VString base = base_name;
  if (base.IsEmpty()) {
    // With stub file STUB and copybook CUST, the qualified name STUB_REC becomes stub_rec, loses
    // the prefix stub_ and ends up as cust_rec.rdd.
    base = VogFullQualNameStr(VogSlotIfSet(rec.entry, DD_DATA_NAME), '_').LowerCase();
    // The file the stub program declares stands for the copybook.
    const VString stub = o.stub_file.LowerCase() + VString("_");
    // Both sides are in lower case by now, so the prefix matches however the names were written.
    // The underscore in it keeps a longer name that merely begins like the stub's from matching.
    if (!o.stub_file.IsEmpty() && base.StartsWith(stub))
      base = o.copybook.LowerCase() + VString("_") + base.SubStr(stub.Len(), base.Len() - stub.Len());
  }
  return base + VString(".rdd");
}

void AnnounceRecordDescriptor(const RecordDescr& rec, const VString& out_name, DescrContext& ctx) {
  if (ctx.progress) *ctx.progress << "*Writing* " << out_name << "\n";
  VogTxtPosn posn = VogSrcPosnBegWalker(rec.entry);
  if (ctx.options.conv_info && ctx.messages)
    ctx.messages->AddMessage(MSG_INFO, &posn, VStringPrintf("Writing file '%s'", out_name.CStr()));
}

void WriteRecordDescriptorText(const RecordDescr& rec, bool shared, DescrFile& file, DescrContext& ctx) {
  DescrText out;
  out.file = &file;
  PutRecordDescriptor(rec, ctx.options, out);
  // Descriptors that share a file are told apart by an empty line.
  if (shared) out.text += "\n";
  // Has to follow the empty line above, which is appended to the text after the descriptor is
  // complete and must go out with it.
  out.Drain();
}

int WriteRecordDescriptor(const RecordDescr& rec, const VString& base_name, VString& out_name, DescrContext& ctx) {
  // A given base_name means a shared file: it decides the name here, opening for adding on, and
  // the empty line after the descriptor. out_name is set before anything can fail, so the caller
  // has it on errors too.
  out_name = base_name.IsEmpty() ? RecordDescriptorFileName(rec, base_name, ctx.options) : OutFileRddName(base_name);
  DescrFile file;
  int rc = OpenDescrFile(file, out_name, !base_name.IsEmpty(), rec.entry, ctx);
  if (rc != 0) return rc;
  const std::string record = VStringToStd(VogDataEntryName(rec.entry).UpperCase());
  const std::string owner = DescrOwner("data item " + record, rec.entry, ctx.options);
  file.SetOwner(owner);
  // The piece is labelled with the name the descriptor would have in a file of its own, even when
  // it goes into a shared one.
  file.BeginPiece(VStringToStd(RecordDescriptorFileName(rec, VString(), ctx.options)), owner);
  WriteRecordDescriptorText(rec, !base_name.IsEmpty(), file, ctx);
  DescrFile* one = &file;
  VogExpr* where = rec.entry;
  rc = FinishDescrFiles(&one, &where, 1, ctx);
  if (rc != 0) return rc;
  // The comparison comes after the text is finished and before it is put in place, while a clash
  // can still be turned down. SIZE_MAX in check.clash means that there is none.
  const DescrRunCheck check = DescrFile::CompareWithRun(&one, 1, SIZE_MAX);
  if (check.clash != SIZE_MAX) {
    // Drops the new text, so the descriptor that the run put there earlier stays.
    file.Discard();
    VogTxtPosn posn = VogSrcPosnBegWalker(rec.entry);
    const std::string text = "No descriptor is written for " +
                             DescrOwnerText(DescrOwner("'" + record + "'", rec.entry, ctx.options), ctx.options) +
                             ": '" + VStringToStd(out_name) + "' already holds a different descriptor, of " +
                             DescrOwnerText(check.owner, ctx.options) + ".";
    if (ctx.messages) ctx.messages->AddMessage(MSG_ERR, &posn, VString(text.c_str()));
    ctx.deferred_error = DESCR_NO_LAYOUT;
    return DESCR_NO_LAYOUT;
  }
  // When the run already wrote the same descriptor there, nothing is announced. PlaceDescrFiles is
  // called in either case and its result is the function's.
  if (file.Written()) AnnounceRecordDescriptor(rec, out_name, ctx);
  return PlaceDescrFiles(&one, &where, 1, SIZE_MAX, ctx);
}

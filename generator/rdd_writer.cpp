// Record descriptors. Lines 2 to 12 (the body) are built in memory and the
// file is written at once, so that a failed write can never leave a
// descriptor that looks whole.
#include "generator/rdd_writer.h"

#include <fstream>
#include <ostream>

#include "generator/item_tree.h"
#include "lbase/files.h"
#include "vog/layout/layout.h"
#include "vog/symtab/qualname.h"
#include "vog/tokens/token.h"
#include "vog/tree/leaves.h"
#include "vog/tree/link.h"
#include "vog/tree/walk.h"

namespace {

std::string Str(const VString& s) { return std::string(s.CStr(), static_cast<size_t>(s.Len())); }

const char kColumnHeader[] =
    "//    LL PL Name                                Cat Usage Sign Occurs  Offs BitOfs Leng Pic\n";

VString DataName(VogExpr* entry) {
  VogExpr* n = VogSlotIfSet(entry, DD_DATA_NAME);
  return n && n->oper == NAMED_OBJ_DEF ? n->Value() : VString("FILLER");
}

}  // namespace

VogExpr* FindAncestorOfOper(VogExpr* node, VogOper code) {
  if (node == nullptr || node->IsNull()) return nullptr;
  for (VogExpr* n = node->parent; n != nullptr; n = n->parent) {
    if (n->IsNull()) return nullptr;
    if (n->oper == code) return n;
  }
  return nullptr;
}

SpecialNamesSettings GetSpecialNamesSettings(VogExpr* entry, int lang) {
  SpecialNamesSettings s;
  VogExpr* prog = entry;
  while (prog != nullptr && !prog->IsNull() && prog->oper != COBOL_PROGRAM) prog = prog->parent;
  if (prog == nullptr || prog->IsNull()) return s;
  VogExpr* envir = VogSlotIfSet(prog, PROG_ENVIR_DIV);
  VogExpr* config = envir ? VogSlotIfSet(envir, DE_SEC_CONFIG) : nullptr;
  VogExpr* names = config ? VogSlotIfSet(config, CS_SPEC_NAMES) : nullptr;
  if (names == nullptr) return s;
  if (VogSlotIfSet(names, SN_DECIMAL_POINT)) s.decimal_point = "COMMA";
  VogExpr* currency = VogSlotIfSet(names, SN_CURRENCY_SIGN);
  VogExpr* sign = currency ? VogSlotIfSet(currency, 0) : nullptr;
  // The literal's characters, without its quotes.
  if (sign && sign->oper == STR_CONST) s.currency = static_cast<VogStrConst*>(sign)->value;

  VogExpr* fd = FindAncestorOfOper(entry, DECL_FD);
  VogExpr* fd_entry = fd ? VogSlotIfSet(fd, FDH_ENTRY) : nullptr;
  if (fd_entry == nullptr || fd_entry->oper != DECL_FD_ENTRY) return s;
  VogExpr* code_set = VogSlotIfSet(fd_entry, FD_CODE_SET);
  if (code_set == nullptr || code_set->oper != FDX_CODE_SET) return s;
  VogExpr* alphabet = VogSlotIfSet(code_set, FDX_CODE_SET__ALPHABET);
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

int WriteDescrFile(const VString& path, const std::string& text, int append, VogExpr* where, DescrContext& ctx) {
  std::ofstream os;
  VogTxtPosn posn = VogSrcPosnBegWalker(where);
  if (VogOpenOutFile(os, path, 0, append) != 0) {
    if (ctx.messages)
      ctx.messages->AddMessage(MSG_ERR, &posn, VStringPrintf("Cannot open file '%s' for output", path.CStr()));
    return VOG_RC_OUT_FILE;
  }
  os.write(text.data(), static_cast<std::streamsize>(text.size()));
  os.flush();
  bool ok = static_cast<bool>(os);
  os.close();
  if (ok && !os.fail()) return 0;
  if (ctx.messages)
    ctx.messages->AddMessage(MSG_ERR, &posn, VStringPrintf("Cannot write file '%s'", path.CStr()));
  // What a truncating open began is no descriptor: it goes.
  if (!append) VogRmFile(path);
  return VOG_RC_OUT_FILE;
}

int WriteRecordDescriptor(VogExpr* entry, int inline_mode, const VString& base_name, VString& out_name,
                          std::string& accumulated, DescrContext& ctx) {
  if (entry == nullptr || entry->IsNull()) return 0;
  VogExpr* name = VogSlotIfSet(entry, DD_DATA_NAME);
  if (name == nullptr || name->oper != NAMED_OBJ_DEF) return 0;
  const DescrOptions& o = ctx.options;

  DescrItemList items;
  BuildDescrItems(items, entry, o.expand_tables, 0);
  bool no_bytes = false;
  if (VogExpr* unknown = FindUnknownLayout(items, &no_bytes)) {
    VogTxtPosn posn = VogSrcPosnBegWalker(unknown);
    const VString item = DataName(unknown), record = DataName(entry);
    VString text = no_bytes ? VStringPrintf("'%s' takes no bytes in the computed layout: no descriptor is written "
                                            "for '%s'.", item.CStr(), record.CStr())
                            : VStringPrintf("The length or offset of '%s' is unknown: no descriptor is written for "
                                            "'%s'.", item.CStr(), record.CStr());
    if (ctx.messages) ctx.messages->AddMessage(MSG_ERR, &posn, text);
    ctx.deferred_error = DESCR_NO_LAYOUT;
    return DESCR_NO_LAYOUT;
  }

  VString base = base_name;
  int append = 1;
  if (base.IsEmpty() && !inline_mode) {
    base = VogFullQualNameStr(name, '_').LowerCase();
    append = 0;
  }
  out_name = base + VString(inline_mode ? ".fdd" : ".rdd");
  if (!inline_mode && ctx.progress) *ctx.progress << "*Writing* " << out_name << "\n";
  VogTxtPosn posn = VogSrcPosnBegWalker(entry);
  if (o.conv_info && ctx.messages)
    ctx.messages->AddMessage(MSG_INFO, &posn, VStringPrintf("Writing file '%s'", out_name.CStr()));

  std::string body = "//\n// Record descriptor written by Layscan (Veltrane Systems)\n";
  body += "// You may remove unwanted DATA entries. Do not remove RECORDLENGTH and MAXRECORDLENGTH lines.\n//\n";
  SpecialNamesSettings sn = GetSpecialNamesSettings(entry, o.lang);
  body += "DECIMALPOINT " + Str(sn.decimal_point) + "\n";
  body += "CURRENCYCHAR \"" + Str(sn.currency) + "\"\n";
  if (!sn.alphabet.IsEmpty()) body += "ALPHABET     " + Str(sn.alphabet);
  if (!sn.scope.IsEmpty()) body += " APPLIED_TO " + Str(sn.scope);
  body += "\n\n";
  body += kColumnHeader;
  body += "// " + std::string(88, '-') + "\n";
  body += "RECORD " + Str(name->Value().UpperCase()) + "\n";
  DataLineFlags flags;
  flags.expand_tables = o.expand_tables;
  flags.group_items = o.group_items;
  flags.num_sign_ebcdic = o.num_sign_ebcdic;
  flags.num_sign_trail_sep = o.num_sign_trail_sep;
  flags.lang = o.lang;
  WriteDataLines(body, items, flags, 0, 0, std::string(), 0);
  FreeDescrItemList(items);

  std::string descriptor = ".FDDcomment\n" + body + ".ENDcomment\n";
  std::string file_text = inline_mode ? std::string() : descriptor;
  if (!base_name.IsEmpty()) file_text += "\n";
  if (!file_text.empty() || !append) {
    int rc = WriteDescrFile(out_name, file_text, append, entry, ctx);
    if (rc != 0) return rc;
  }
  accumulated += descriptor;
  return 0;
}

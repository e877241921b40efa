/*
 * Renames symbol table elements whose names are reserved, made of digits and hyphens, or too long.
 * The three ApplyOnce methods take the same path: test the element's name, announce the match with
 * WillTransform, stop there if apply is zero, and otherwise build a wanted name.
 * XfmRenameSymbolSafely then turns that wish into a name that is free in the table and not
 * reserved in the dialect. The name it returns can differ from the wish, so the messages quote the
 * returned one.
 */
#include "vog/xfm/catalogue/rename.h"

#include "lbase/tic.h"
#include "vog/tokens/dialect.h"
#include "vog/tokens/reserved.h"
#include "vog/tree/list.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"
#include "vog/util/navigate.h"
#include "vog/xfm/state.h"

namespace {

// Shared by the length test of ShortenLongNames and by the numbering below, so both agree on what
// fits.
constexpr int kMaxNameLen = 30;

// Looks in the reserved words first and in the special registers second; special is set only for a
// hit in the second table, so a word found in both counts as an ordinary reserved word.
const VogReservedWord* FindReserved(const VString& word, bool* special) {
  const VogReservedWord* rw = VogFindReservedWord(word, static_cast<const VogReservedWord*>(VogReservedWordTable));
  *special = false;
  if (rw) return rw;
  rw = VogFindReservedWord(word, VogSpecialRegisterTable);
  *special = rw != nullptr;
  return rw;
}

// The word may be in the table and still be free in this dialect: only a nonzero level for the
// dialect makes it reserved.
bool ReservedIn(const VString& name, int dialect) {
  bool special = false;
  const VogReservedWord* rw = FindReserved(name.UpperCase(), &special);
  return rw && VogDialLevel(rw->dial_mask, dialect) != 0;
}

// Another element of the same table (or the element itself) bears the name,
// in any letter case: COBOL names are not case-sensitive.
bool NameTaken(VogSymTabElt* elt, const VString& name) {
  VogExpr* table = elt->parent;
  VString upper = name.UpperCase();
  // An element outside a table can only collide with its own present name.
  if (!table) return elt->name.UpperCase().Equals(upper.CStr());
  for (int i = 0; i < table->arg_no; ++i) {
    VogExpr* e = table->Args(i);
    if (e && e->oper == SYMBOL_TABLE_ELT && static_cast<VogSymTabElt*>(e)->name.UpperCase().Equals(upper.CStr())) return true;
  }
  return false;
}

// The text of an information message at the place where the node under test
// begins, when reporting is on.
void ReportRename(const char* format, const VString& from, const VString& to) {
  if (!VogConvInfo || !VogCurTransMessages) return;
  // With no current expression, the message carries a default position.
  VogTxtPosn p = VogCurTransExpr ? VogSrcPosnBegWalker(VogCurTransExpr) : VogTxtPosn();
  VogCurTransMessages->AddMessage(MSG_INFO, &p, VStringPrintf(format, from.CStr(), to.CStr()));
}

bool IsSymbol(VogExpr* node) { return node && node->oper == SYMBOL_TABLE_ELT; }

}  // namespace

// Tries the wanted name, cut to 30 characters, and then numbered variants until one is neither
// taken nor reserved. The element's present name counts as taken, so asking for the name it
// already has gives a numbered one.
VString XfmRenameSymbolSafely(VogSymTabElt* elt, const VString& wanted, int dialect) {
  VString base = wanted.Len() > kMaxNameLen ? wanted.SubStr(0, kMaxNameLen) : wanted;
  VString cand = base;
  for (int counter = 1; NameTaken(elt, cand) || ReservedIn(cand, dialect); ++counter) {
    VString number = VStringPrintf("-%d", counter);
    // Room for the number comes from the end of the base: with 30 characters, -1 keeps 28 and -10
    // keeps 27, while a base of 10 is kept whole. Numbering starts from the base each time, giving
    // N-1, N-2 and not N-1-2.
    int keep = base.Len() + number.Len() <= kMaxNameLen ? base.Len() : kMaxNameLen - number.Len();
    cand = base.SubStr(0, keep) + number;
  }
  // The candidate is free, so the symbol table keeps it as it is.
  elt->RenameUnique(cand);
  return cand;
}

// ---- RenameKeyword ----

void XfmRenameKeyword::DeclareOptions() {
  options = CLFlagTable();
  CLFlag f = CLFlagRecord('l', "lang-to", 7, "Dialect to which we are renaming");
  f.value = &dial_to;
  f.selNames = VogDialKeywords();
  f.strValue = const_cast<VString*>(VogDialNames());
  options.flags[0] = f;
  options.count = 1;
}

unsigned char XfmRenameKeyword::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!IsSymbol(node)) return 'A';
  VogSymTabElt* elt = static_cast<VogSymTabElt*>(node);
  bool special = false;
  const VogReservedWord* rw = FindReserved(elt->name, &special);
  // Only the low byte selects the dialect, so 0x103 would act as 3.
  int dialect = dial_to & 0xff;
  if (!rw || VogDialLevel(rw->dial_mask, dialect) == 0) return 'A';
  // The parser's own definitions of the special registers stand outside
  // every program; only a name the program defines itself is renamed.
  if (special && VogIsExternalDef(node)) return 'A';
  IsExprWithID in_const(DECL_CONST_ENTRY);
  // A single use inside a constant entry is enough to leave the name alone everywhere, since a
  // rename reaches all uses together.
  for (VogLinkCell* c = elt->refs.first; c; c = c->next)
    if (c->link.target && FindAncestorThatIs(c->link.target, in_const)) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  // Copied before the rename, because the message needs the old name after the element has
  // changed.
  VString old = elt->name;
  VString given = XfmRenameSymbolSafely(elt, old + suffix, dialect);
  ReportRename("Renamed all occurences of name '%s' to '%s'", old, given);
  return 0;
}

void XfmRenameKeyword::Save(std::ostream& os) {
  VogTransform::Save(os);
  // Load reads the fields back in this order, so the two methods must change together.
  PutTicIntNo(os, dial_to, ':');
  suffix.PutTicCounted(os);
}

unsigned char XfmRenameKeyword::Load(std::istream& is, VString& err) {
  unsigned char rc = VogTransform::Load(is, err);
  if (rc) return rc;
  rc = XfmLoadIntField(is, &dial_to, ':', err);
  if (rc) return rc;
  return static_cast<unsigned char>(suffix.GetTicCounted(is, err));
}

// ---- RenameNamesWithDigitsOnly ----

unsigned char XfmRenameNamesWithDigitsOnly::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!IsSymbol(node)) return 'A';
  VogSymTabElt* elt = static_cast<VogSymTabElt*>(node);
  if (!elt->name.OnlyCharsOf("0123456789-")) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  XfmRenameSymbolSafely(elt, VString("Q-") + elt->name, VOG_DIAL_ANSI85);
  return 0;
}

// ---- ShortenLongNames ----

unsigned char XfmShortenLongNames::ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) {
  if (!IsSymbol(node)) return 'A';
  VogSymTabElt* elt = static_cast<VogSymTabElt*>(node);
  if (elt->name.Len() <= kMaxNameLen) return 'A';
  WillTransform(this, 0);
  if (!apply) return 0;
  VString old = elt->name;
  VString cand = old.SubStr(0, kMaxNameLen);
  // A name may not end with a hyphen.
  int n = cand.Len();
  while (n > 0 && cand[n - 1] == '-') --n;
  // If the 30th character is a hyphen, the name is cut to 29, or shorter when more hyphens precede
  // it.
  cand = cand.SubStr(0, n);
  VString given = XfmRenameSymbolSafely(elt, cand, VOG_DIAL_ANSI85);
  ReportRename("Shorten all occurences of name '%s' to '%s'", old, given);
  return 0;
}

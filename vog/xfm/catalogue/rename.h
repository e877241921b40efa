// Renaming transformations: they rename user-defined names through the
// symbol table (a SYMBOL_TABLE_ELT node), so that the definition and every
// use of the name change together in the printed program.
//
//   RenameKeyword              names that are reserved words (or special
//                              registers) of dial_to get the suffix
//   RenameNamesWithDigitsOnly  names of digits and hyphens get "Q-" in front
//   ShortenLongNames           names over 30 characters are cut to 30
//
// Every new name is checked before it is given: it never repeats another
// name of the same table (in any letter case), is never a reserved word of
// the target dialect (dial_to, else ANSI-85), and never exceeds 30
// characters; a name that would is numbered (-1, -2, ...) instead.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/xfm/catalogue/catalogued.h"

class VogSymTabElt;

// Renames the element to the wanted name or to its first free numbered
// variant (see above) and answers the name given.
VString XfmRenameSymbolSafely(VogSymTabElt* elt, const VString& wanted, int dialect);

class XfmRenameKeyword : public XfmCatalogued<XfmRenameKeyword> {
 public:
  static constexpr const char* kClassName = "RenameKeyword";
  static constexpr const char* kClassDescr =
      "Rename words that are are keywords in dialect {dial_to} by adding suffix {suffix} to them";

  int32_t dial_to = 0;  // dialect index; 0 never applies
  VString suffix;

  XfmRenameKeyword() = default;
  XfmRenameKeyword(const VString& name, const VString& descr, int32_t dialect, const VString& sfx)
      : XfmCatalogued(name, descr), dial_to(dialect), suffix(sfx) {}

  void DeclareOptions() override;
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
  // The common part, then "dial_to:" and the counted suffix, no line end.
  void Save(std::ostream& os) override;
  unsigned char Load(std::istream& is, VString& err) override;
};

class XfmRenameNamesWithDigitsOnly : public XfmCatalogued<XfmRenameNamesWithDigitsOnly> {
 public:
  static constexpr const char* kClassName = "RenameNamesWithDigitsOnly";
  static constexpr const char* kClassDescr =
      "Add prefix {Q-} to names that consist of digits only.\n"
      " Such names are allowed in MicroFocus but not in the ANSI standard";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmShortenLongNames : public XfmCatalogued<XfmShortenLongNames> {
 public:
  static constexpr const char* kClassName = "ShortenLongNames";
  static constexpr const char* kClassDescr =
      "Rename names that are longer than 30 characters to shorter but still unique names.\n"
      " Achieve uniquenes by adding numeric suffixes";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

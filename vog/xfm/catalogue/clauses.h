// Clause regeneration: non-standard renditions of clauses and operators are
// brought into their ANSI-85 form by having the printer write the node from
// its operation's template instead of copying the source text. No new text
// is built here.
#pragma once

#include "vog/xfm/catalogue/catalogued.h"

class XfmNormalizeClauses : public XfmCatalogued<XfmNormalizeClauses> {
 public:
  static constexpr const char* kClassName = "NormalizeClauses";
  static constexpr const char* kClassDescr =
      "Turn non-standard Micro Focus rendition of certain clauses into their ANSI-85 version";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmAddSpacesAroundOperators : public XfmCatalogued<XfmAddSpacesAroundOperators> {
 public:
  static constexpr const char* kClassName = "AddSpacesAroundOperators";
  static constexpr const char* kClassDescr = "Add spaces around arithmetic and relational operations where needed";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

// Scope terminators, program brackets and literal forms: transformations
// that tidy the procedure text without changing what it does.
//
//   NormalizeNonnumLiterals                hexadecimal literals printed
//                                          afresh from their images
//   AddEndBracketStatements                missing END-IF, END-READ ...
//   AddEndProgramBracket                   END PROGRAM where it is missing
//   DeleteSegmentNumbersFromSectionHeaders segment numbers of SECTIONs go
#pragma once

#include <cstdint>

#include "vog/xfm/catalogue/catalogued.h"

class XfmNormalizeNonnumLiterals : public XfmCatalogued<XfmNormalizeNonnumLiterals> {
 public:
  static constexpr const char* kClassName = "NormalizeNonnumLiterals";
  static constexpr const char* kClassDescr =
      "Normalize non-numeric literals: upper-case starting 'X', fix area B in continuation";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmAddEndBracketStatements : public XfmCatalogued<XfmAddEndBracketStatements> {
 public:
  static constexpr const char* kClassName = "AddEndBracketStatements";
  static constexpr const char* kClassDescr =
      "Add ANSI-required/all closing END-IF, END-SEARCH, END-EVALUATE, END-PERFORM statements. Adding only "
      "required closing statements brings code in conformance with ANSI-85";

  // 0: only the terminators that ANSI-85 requires; else every IF is closed
  // as well.
  int32_t all_brackets = 0;

  XfmAddEndBracketStatements() = default;
  XfmAddEndBracketStatements(const VString& name, const VString& descr) : XfmCatalogued(name, descr) {}

  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
  // The common part, then "all_brackets:", no line end.
  void Save(std::ostream& os) override;
  unsigned char Load(std::istream& is, VString& err) override;
};

class XfmAddEndProgramBracket : public XfmCatalogued<XfmAddEndProgramBracket> {
 public:
  static constexpr const char* kClassName = "AddEndProgramBracket";
  static constexpr const char* kClassDescr = "Add END-PROGRAM bracket";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmDeleteSegmentNumbersFromSectionHeaders : public XfmCatalogued<XfmDeleteSegmentNumbersFromSectionHeaders> {
 public:
  static constexpr const char* kClassName = "DeleteSegmentNumbersFromSectionHeaders";
  static constexpr const char* kClassDescr = "Delete segment-number from SECTION header";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

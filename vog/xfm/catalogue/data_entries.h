// Data-description entries: level numbers of subordinate entries and VALUE
// clauses.
//
//   NormalizeDataItemLevelNumbers    the direct subordinates of an item get
//                                    one common level number
//   RemoveValueClauseFromDataDeclsInFileLinkageSections
//                                    VALUE clauses of FILE and LINKAGE
//                                    entries go
//   AddInitialValuesToDataEntryWithNoValue
//                                    WORKING-STORAGE items without VALUE get
//                                    one suiting their category (needs the
//                                    tree's data layout)
#pragma once

#include "vog/xfm/catalogue/catalogued.h"

class XfmNormalizeDataItemLevelNumbers : public XfmCatalogued<XfmNormalizeDataItemLevelNumbers> {
 public:
  static constexpr const char* kClassName = "NormalizeDataItemLevelNumbers";
  static constexpr const char* kClassDescr =
      "Normalize level numbers in data item descriptions so that level numbers for all subordinates of a data item "
      "are the same";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmRemoveValueClauseFromDataDeclsInFileLinkageSections
    : public XfmCatalogued<XfmRemoveValueClauseFromDataDeclsInFileLinkageSections> {
 public:
  static constexpr const char* kClassName = "RemoveValueClauseFromDataDeclsInFileLinkageSections";
  static constexpr const char* kClassDescr = "Remove VALUE clause from data item declarations in FILE and LINKAGE sections";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmAddInitialValuesToDataEntryWithNoValue : public XfmCatalogued<XfmAddInitialValuesToDataEntryWithNoValue> {
 public:
  static constexpr const char* kClassName = "AddInitialValuesToDataEntryWithNoValue";
  static constexpr const char* kClassDescr = "Add VALUE clause to data items that have no initial value specified";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

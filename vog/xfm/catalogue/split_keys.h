// Split keys and locking clauses: file-control and OPEN clauses of dialects
// that other compilers do not accept.
//
//   SplitKeyToSplitKeyComponentList  a split-key name in a KEY phrase
//                                    becomes the key's components
//   DeleteSplitKeyDefinition         "name = components" becomes an unnamed
//                                    key of the same components (silent)
//   MSStyleLockingClauseToTheCorrespondingFSCLockModeClause
//                                    LOCK MODE clauses get their LOCK ON
//                                    qualifier; OPEN's LOCKING IS becomes
//                                    WITH LOCK phrases
#pragma once

#include "vog/xfm/catalogue/catalogued.h"

class XfmSplitKeyToSplitKeyComponentList : public XfmCatalogued<XfmSplitKeyToSplitKeyComponentList> {
 public:
  static constexpr const char* kClassName = "SplitKeyToSplitKeyComponentList";
  static constexpr const char* kClassDescr = "Replace user-defined split key by the list of its components";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmDeleteSplitKeyDefinition : public XfmCatalogued<XfmDeleteSplitKeyDefinition> {
 public:
  static constexpr const char* kClassName = "DeleteSplitKeyDefinition";
  static constexpr const char* kClassDescr = "Delete definition of a split key";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

class XfmMSStyleLockingClauseToTheCorrespondingFSCLockModeClause
    : public XfmCatalogued<XfmMSStyleLockingClauseToTheCorrespondingFSCLockModeClause> {
 public:
  static constexpr const char* kClassName = "MSStyleLockingClauseToTheCorrespondingFSCLockModeClause";
  static constexpr const char* kClassDescr = "MS Cobol: convert LOCKING IS clause";
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) override;
};

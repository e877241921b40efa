// Data-item queries and entry builders.
#pragma once

#include "vog/tree/named.h"
#include "vog/util/predicate.h"

// Declares three groups of functions over the expression tree: lookups that take a node and return
// a related one, int-valued tests on a use or a holder, and builders that return new nodes. Uses,
// definitions and entries all travel as plain VogExpr pointers, so the compiler cannot catch a
// node of the wrong kind; the caller has to pass the right one.
VogExpr* GetDefForUse(VogExpr* use);
// The name a data entry defines, or "FILLER" for one without a name.
VString VogDataEntryName(VogExpr* entry);
VogExpr* GetFileDefForIoStmt(VogExpr* stmt);
int IsUseInReportClause(VogExpr* node);
VogExpr* GetSelectEntryForFd(VogExpr* fd_entry);
VogExpr* GetFileStatusDefForFileDef(VogExpr* def);
VogExpr* GetRedefinedDefForDef(VogExpr* def);
VogExpr* GetParentGroupItemDefForDef(VogExpr* def);
VogExpr* GetSubordinateDefForDef(VogExpr* def, int i);
VogExpr* GetDeclarativeSectionDefFor(VogExpr* def);
int32_t GetDataItemLength(VogExpr* def);
VogExpr* GetDataEntryForUse(VogExpr* use);
int IsGroupItem(VogExpr* holder);
int IsUseOfDisplayDataItem(VogExpr* use);
int IsUseOfIndexDataItem(VogExpr* use);
int IsUseOfTableIndexItem(VogExpr* use);
int IsUseOfBinaryDataItem(VogExpr* use);
int IsUseOfDataItemWithPictureOfCategory(VogExpr* use, uint16_t category);
int IsUseOfAlphanumericDataItem(VogExpr* use);
int IsUseOfNumericDataItem(VogExpr* use);
int IsUseOfNumericOrNumericEditedDataItem(VogExpr* use);
void IterateSubordinateDataItemsWithUpdate(VogExpr* def, ExprAction& action);

VogExpr* VogNewDataEntry(int level, const VString& name, const VString& pic, VogExpr* usage);
VogExpr* VogNewCondEntry(const VString& name, VogExpr* value);
VogExpr* VogNewDataItem(int level, const VString& name, VogExpr* picture, VogExpr* usage, VogExpr* subordinates);
// Two nodes come back: the holder as the result and the definition through out_def.
// VogDeclDataItemHierarchy passes a null usage and an empty pic for a table row without them, and
// deletes the holder itself when it cannot add it to a list.
VogExpr* VogNewDataEntryHolder(VogExpr** out_def, int level, const VString& name, int unique, const VString& pic,
                               VogExpr* usage, VogExpr* value, VogExpr* file_or_program);
VogExpr* VogNewConstEntry(VogExpr** out_def, const VString& name, VogExpr* value, VogExpr* file_or_program);
void VogAddToDataSection(VogExpr* entry, int slot, VogOper section_code, VogExpr* program);
VogExpr* VogNewMoveStmt(VogExpr* source, VogExpr* destination);

// Qualified names, resolution and renaming.
#pragma once

#include <vector>

#include "vog/tree/named.h"

// Declares the steps between a named object's definition, its declaration and its uses, the
// building of qualified names as expression lists or strings, and renaming. Symbol tables are kept
// sorted by name, so an element whose name changes has to be moved with VogSymTabResort; left in
// its old place, it could be missed by the halving search of SymTabFind.
VogExpr* VogNamedObjDeclForDef(VogExpr* def);
VogExpr* VogDefForNamedObjDecl(VogExpr* decl);
VogExpr* VogEnclosingNamedDecl(VogExpr* node);
VogExpr* VogDefForNamedObjUse(VogExpr* use);
VogExpr* SymTabForDef(VogExpr* def);
void SymTabDeleteDef(VogExpr* def);

VogExpr* VogNameUseForDef(VogExpr* def);
VogExpr* VogFullQualNameExpr(VogExpr* def);
VogExpr* VogShortestUniqueQualNameExpr(VogExpr* def, int* not_unique);
VogExpr* VogShortestUniqueQualNameExpr(VogExpr* def);
VString VogQualNameStr(VogExpr* list);
VString VogQualNameStr(VogExpr* list, char separator);
VString VogFullQualNameStr(VogExpr* def);
VString VogFullQualNameStr(VogExpr* def, char separator);
// The candidates come in by plain reference and the qualifier's refs by const reference, so the
// candidate list is the one the call can change.
void VogRestrictDefs(VogLinkList& candidates, const VogLinkList& qualifier_refs);
// The same, given the qualifier's definitions alone.
void VogRestrictDefs(std::vector<VogExpr*>& candidates, const std::vector<VogExpr*>& qualifier_defs);

void SymTabResolve(VogExpr* use);
VogNamedObjDef* VogNewNamedObjDef(const VString& name, VogSymCat cat, int unique, VogExpr* file_or_program);
VogNamedObjUse* VogNamedObjUseForQualName(VogExpr* list, VogSymCat cat, int prefer);
VogNamedObjUse* VogNamedObjUseForSymTabElt(VogSymTabElt* elt, VogSymCat cat, VogTokenList* tokens);
VogNamedObjUse* VogNamedObjUseForName(const VString& name, VogExpr* node);

void VogRenameDef(VogExpr* def, const VString& new_name);
int VogRenameDefAndAllUses(VogExpr* def, const VString& new_name, int keep_unique);
unsigned char VogRenameDefUsesWalker(VogExpr* node, void* ctx);
void VogRenameDefUsesInScope(VogExpr* def);
// Moves an element whose name changed to its place in the sorted table.
void VogSymTabResort(VogSymTabElt* elt);

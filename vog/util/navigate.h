// Navigation and search over a tree; iterators that let an action edit it.
#pragma once

#include "vog/util/predicate.h"

// Declares tree navigation in two styles: getters and finders that return one node or null, and
// iterators that apply an action to many nodes. Predicates and actions are passed by reference, so
// the caller keeps them and can read results out of them afterwards.
VogExpr* GetFirstArg(VogExpr* node);
VogExpr* GetLastArg(VogExpr* node);
VogExpr* GetNextListItem(VogExpr* node);
VogExpr* GetPrevListItem(VogExpr* node);
VogExpr* GetNextStatement(VogExpr* node);
VogExpr* GetPrevStatement(VogExpr* node);
VogExpr* FindAncestorThatIs(VogExpr* node, Predicate& p);
VogExpr* FindExprThatIs(VogExpr* node, Predicate& p);
VogExpr* FindUseThatIs(VogExpr* def, Predicate& p);
void IterateDescendantsWithUpdate(VogExpr* node, ExprAction& action);
void IterateUsesWithUpdate(VogExpr* def, ExprAction& action);
void IterateListItemsWithUpdate(VogExpr* list, ExprAction& action);
VogExpr* VogPosnFinderWalker(const VogTxtPosn& target, VogExpr* root, int same_line, VogExpr** out_node,
                             VogTxtPosn* out_posn);

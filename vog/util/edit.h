// Tree-editing utilities.
#pragma once

#include <functional>

#include "vog/tree/expr.h"

class VogPrettyPrinterImpl;

extern int32_t VogUtilTraceLevel;

// Ends the program when the condition is 0 (whatever NDEBUG says).
void Assert(int condition, const char* message = "Assertion failed");

void InsertBefore(VogExpr* node, VogExpr* new_node);
void InsertAfter(VogExpr* node, VogExpr* new_node);
void InsertListBefore(VogExpr* node, VogExpr* list);
void InsertListAfter(VogExpr* node, VogExpr* list);
void RemoveAndDestroyForever(VogExpr* node);
void ReplaceAndDestroyForever(VogExpr* old_node, VogExpr* new_node);
void ReplaceWithListAndDestroyForever(VogExpr* old_node, VogExpr* list);
void MergeListToList(VogExpr* target, VogExpr* source);
void ForAllListItems(VogExpr* list, const std::function<void(VogExpr*)>& body);
void SplitStatementWithItemListToListOfStatements(VogExpr* stmt, int slot);
int ReplaceWithCommentedText(VogOper code, VogExpr* subtree, VogPrettyPrinterImpl* printer, VogTokenList* messages);
int CommentOutDataDecl(VogExpr* subtree);
// The comment tokens that stand for printed source lines (sequence area dropped,
// indicator column turned into '*'), appended to a list in line order.
void VogCommentTokensFromText(const VString& text, VogTokenList* out);

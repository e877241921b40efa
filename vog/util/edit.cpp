// Tree-editing utilities.
#include "vog/util/edit.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "vog/tree/expr_oper.h"
#include "vog/printer/printer.h"
#include "vog/tree/transform_hooks.h"
#include "vog/tree/walk.h"

// Edits the expression tree in place: inserts, removes, replaces and merges nodes, splits a
// statement by its items and turns a subtree into comment tokens. A list handed to an insert,
// replace or merge function is emptied through TakeItem and then deleted, so the caller must not
// use it afterwards. Assert guards the preconditions and ends the program when one fails. The
// trace level is shared with the navigation code and adds progress lines on standard output.
int32_t VogUtilTraceLevel = 0;

// The reporter is called and the streams are flushed before abort(), which need not flush them, so
// the last output is not lost.
void Assert(int condition, const char* message) {
  if (condition) return;
  if (!message) message = "Assertion failed";
  if (VogUtilTraceLevel >= 1) std::cout << message << "\n";
  VString m(message);
  VogErrorReporter(&m);
  std::cout.flush();
  // The standard assertion failure, made here by hand so that it stays in a
  // build with NDEBUG as well.
  std::fprintf(stderr, "Assertion `%s' failed.\n", message);
  std::fflush(stderr);
  std::abort();
}


void InsertBefore(VogExpr* node, VogExpr* new_node) {
  Assert(node && node->parent, "Error in: InsertBefore");
  VogExpr* p = node->parent;
  p->InsArg(new_node, p->FindArg(node));
}

void InsertAfter(VogExpr* node, VogExpr* new_node) {
  Assert(node && node->parent, "Error in: InsertAfter");
  VogExpr* p = node->parent;
  int i = p->FindArg(node);
  if (i + 1 < p->arg_no)
    p->InsArg(new_node, i + 1);
  else
    p->AddArg(new_node);
}

// Takes the item of slot i out of a list (the slot goes with it).
static VogExpr* TakeItem(VogExpr* list, int i) {
  VogExpr* item = list->Args(i);
  if (item) return item->DelThis();
  // An empty slot has no node to detach, so it is deleted by index; if it stayed, the callers'
  // loops on arg_no would not end.
  list->DelArg(i, 1, 0);
  return nullptr;
}

void InsertListBefore(VogExpr* node, VogExpr* list) {
  Assert(list != nullptr, "Error in: InsertListBefore");
  while (list->arg_no > 0) {
    // Each item lands directly before the same node, so taking from the front keeps the order: a,
    // b before X gives a X, then a b X.
    VogExpr* item = TakeItem(list, 0);
    if (item) InsertBefore(node, item);
  }
  delete list;
}

void InsertListAfter(VogExpr* node, VogExpr* list) {
  Assert(list != nullptr, "Error in: InsertListAfter");
  while (list->arg_no > 0) {
    // Here the order is kept by taking from the back: a, b after X gives X b, then X a b.
    VogExpr* item = TakeItem(list, list->arg_no - 1);
    if (item) InsertAfter(node, item);
  }
  delete list;
}

void RemoveAndDestroyForever(VogExpr* node) {
  if (!node || node->oper == NULL_NODE) return;
  delete node->DelThis();
}

void ReplaceAndDestroyForever(VogExpr* old_node, VogExpr* new_node) {
  Assert(old_node && old_node->oper != NULL_NODE, "Error in: ReplaceAndDestroyForever");
  if (new_node && new_node->oper != NULL_NODE) new_node->LeadTokens()->AppendList(*old_node->LeadTokens());
  // A node that cannot be taken out (no parent) is reported there and kept.
  if (old_node->ReplThis(new_node)) delete old_node;
}

void ReplaceWithListAndDestroyForever(VogExpr* old_node, VogExpr* list) {
  Assert(list && VogOperIsList(list->oper), "Error in: ReplaceWithListAndDestroyForever");
  VogExpr* first = list->arg_no > 0 ? list->Args(0) : nullptr;
  if (old_node && old_node->oper != NULL_NODE && first && first->oper != NULL_NODE)
    first->LeadTokens()->AppendList(*old_node->LeadTokens());
  // The old node marks the place for the insertion, so it is taken out only afterwards; with an
  // empty list it is just removed.
  InsertListBefore(old_node, list);
  delete old_node->DelThis();
}

void MergeListToList(VogExpr* target, VogExpr* source) {
  if (VogUtilTraceLevel >= 1) {
    std::cout << "MergeListToList -- begin\n";
    std::cout << "[" << (target ? VogOperName(target->oper) : "NULL") << "]\n";
    std::cout << "[" << (source ? VogOperName(source->oper) : "NULL") << "]\n";
  }
  if (!source) return;
  Assert(target && target->oper == source->oper, "Error in: MergeListToList");
  while (source->arg_no > 0) {
    VogExpr* item = TakeItem(source, 0);
    if (item) target->AddArg(item);
  }
  delete source;
  if (VogUtilTraceLevel >= 1) std::cout << "MergeListToList -- end\n";
}

void ForAllListItems(VogExpr* list, const std::function<void(VogExpr*)>& body) {
  Assert(list != nullptr, "Null list in ForAllListItems");
  int n = list->arg_no;
  for (int k = 0; k < n; ++k) {
    // Counting from the end keeps the place when the body removes its own item: with n = 3,
    // removing item 0 leaves arg_no at 2, so k = 1 gives 2 - 2 = 0, where the former item 1 now
    // stands. The body gets null for an empty slot.
    int ix = list->arg_no - (n - k);
    if (ix < 0 || ix >= list->arg_no) continue;  // the body removed more than its item
    body(list->Args(ix));
  }
}

void SplitStatementWithItemListToListOfStatements(VogExpr* stmt, int slot) {
  if (VogUtilTraceLevel >= 1) std::cout << "SplitStatementWithItemListToListOfStatements -- begin\n";
  Assert(stmt && stmt->parent);
  Assert(VogOperIsList(stmt->parent->oper));
  VogExpr* items = slot >= 0 && slot < stmt->arg_no ? stmt->Args(slot) : nullptr;
  Assert(items && VogOperIsList(items->oper));
  Assert(items->arg_no >= 1);
  VogExpr* result = new VogExprOper(stmt->parent->oper);
  // Detached before the cloning, so that no copy carries the full item list; being outside the
  // statement, the list needs its own delete below.
  items->DelThis();
  ResetFromSrcWalker(items);
  VogOper item_code = items->oper;
  ForAllListItems(items, [&](VogExpr* item) {
    VogExpr* copy = ResetFromSrcWalker(stmt->Clone());
    // Cleared so that these tokens are not repeated for every item; the final replacement appends
    // the statement's lead tokens to the first copy only.
    if (copy->arg_no > 0) copy->ArgSlots(0)->tokens.Clear();
    VogExpr* taken = item ? item->DelThis() : nullptr;
    copy->SetArg(slot, new VogExprOper(item_code, taken), -1, 0);
    result->AddArg(copy);
  });
  delete items;
  ReplaceWithListAndDestroyForever(stmt, result);
  if (VogUtilTraceLevel >= 1) std::cout << "SplitStatementWithItemListToListOfStatements -- end\n";
}

void VogCommentTokensFromText(const VString& text, VogTokenList* out) {
  const char* s = text.CStr();
  int n = text.Len();
  int start = 0;
  while (start < n) {
    int end = start;
    while (end < n && s[end] != '\n') ++end;
    int len = end - start;
    // Shorter lines, blank ones included, yield no token. A length of 6 or 7 gives a lone '*';
    // "000100 MOVE A" has length 13 and gives '*' plus the 6 characters from index 7, "*MOVE A".
    if (len >= 6) {
      // Columns 1-6 go; the indicator column becomes '*'.
      VString c = len > 7 ? VString('*') + VString(s + start + 7, len - 7) : VString('*');
      VogTxtPosnRange r;
      VogToken* t = new VogToken(CM_COMMENT, c, r);
      out->Append(&t);
    }
    start = end + 1;
  }
}

int ReplaceWithCommentedText(VogOper code, VogExpr* subtree, VogPrettyPrinterImpl* printer, VogTokenList* messages) {
  VogExpr* n = new VogExprOper(code);
  printer->record_gen_posns = 0;
  printer->gen_copy_dir = VString();
  VString text;
  int r = printer->PrettyPrintToString(text, subtree, messages);
  // The tree has not been touched yet, so after a failed print the subtree is still in place and
  // only the new node has to go.
  if (r) {
    delete n;
    return r;
  }
  VogCommentTokensFromText(text, &n->tail);
  ResetFromSrcWalker(n);
  if (subtree->ReplThis(n))
    delete subtree;
  else
    delete n;
  return 0;
}

// The message list is local and ends with the call, so the return code is all the caller learns
// about a failure.
int CommentOutDataDecl(VogExpr* subtree) {
  VogPrettyPrinterImpl printer;
  VogTokenList messages;
  // The printer's failure is passed on: the caller must know the declaration stayed.
  return ReplaceWithCommentedText(DECL_NO_OP, subtree, &printer, &messages);
}

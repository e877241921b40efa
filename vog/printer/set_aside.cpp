#include "vog/printer/set_aside.h"

#include "vog/ops/oper.h"
#include "vog/printer/print_state.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

namespace {

// The words of one run, in the order they would be printed.
struct WordRun {
  const VogToken* last = nullptr;
  const VogToken* bad = nullptr;  // the first word found before the one printed ahead of it
  const VogToken* ahead = nullptr;

  void Add(const VogToken* t) {
    if (bad != nullptr || t == nullptr || t->kind != PRESERVED_STRING || t->range.beg.IsNull()) return;
    // Words of another file (a copybook's) are in order on their own.
    const bool same_file = last != nullptr && last->range.beg.file_ix == t->range.beg.file_ix;
    if (same_file && t->range.beg.Compare(last->range.beg) <= 0) {
      bad = t;
      ahead = last;
      return;
    }
    last = t;
  }
};

struct Check {
  const VogToken* bad = nullptr;
  const VogToken* ahead = nullptr;

  bool Note(const WordRun& run) {
    if (run.bad == nullptr) return false;
    bad = run.bad;
    ahead = run.ahead;
    return true;
  }
};

unsigned char Pre(VogExpr* node, void* ctx) {
  if (node->Oper() == SYMBOL_TABLE_ELT_LIST) return VOG_WALK_SKIP;
  if (node->Oper() != STMT__SYNTAX_ERROR) return VOG_WALK_CHILDREN;
  WordRun run;
  VogExpr* items = node->ArgNo() > 0 ? node->Args(0) : nullptr;
  for (int i = 0; items != nullptr && i < items->ArgNo(); ++i) {
    VogExpr* item = items->Args(i);
    if (item == nullptr || item->Oper() != TOKEN_STRING) continue;
    for (VogTokenCell* c = item->tail.first; c != nullptr; c = c->next) run.Add(c->token);
  }
  return static_cast<Check*>(ctx)->Note(run) ? VOG_WALK_STOP : VOG_WALK_CHILDREN;
}

// Words no error node holds, in a list of their own.
unsigned char Tokens(VogTokenList* list, VogExpr* node, void* ctx) {
  if (node != nullptr && node->Oper() == TOKEN_STRING) return VOG_WALK_CHILDREN;
  WordRun run;
  for (VogTokenCell* c = list->first; c != nullptr; c = c->next) run.Add(c->token);
  return static_cast<Check*>(ctx)->Note(run) ? VOG_WALK_STOP : VOG_WALK_CHILDREN;
}

}  // namespace

int VogCheckSetAsideOrder(VogExpr* tree) {
  Check check;
  VogWalkTree(tree, &check, {.pre = Pre, .tokens = Tokens, .name = "VogCheckSetAsideOrder"});
  if (check.bad == nullptr) return 0;
  VogAddError(MSG_SEVERE,
              VogPrintFmt("PrettyPrint: the words of a syntax error are not in the tree in the order the program "
                          "wrote them ('%s' at %s would be printed after '%s' at %s): the program cannot be printed "
                          "with them",
                          check.bad->text.CStr(), VogTxtPosnStr(check.bad->range.beg).CStr(),
                          check.ahead->text.CStr(), VogTxtPosnStr(check.ahead->range.beg).CStr()));
  return VOG_PRINT_ORDER;
}

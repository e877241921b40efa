#include "vog/printer/set_aside.h"

#include <sstream>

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
  bool Note(const VogToken* b, const VogToken* a) {
    bad = b;
    ahead = a;
    return true;
  }
};

// A word of the program (no comment, blank or separator) read from `file_ix`.
bool WordOf(const VogToken* t, int file_ix) {
  if (t == nullptr || t->range.beg.IsNull() || t->range.beg.IsInfinite() || t->range.beg.file_ix != file_ix)
    return false;
  const int k = t->kind;
  return !(k >= CM_BLANK_LINE && k <= CM_LIBR_INC) && k != SEP_SPACE && k != PRESERVED_SPACE && k != SEP_COMMA &&
         k != SEP_SEMI && k != SEP_EOF && k != SEP_COPY_EOF;
}

// The first word of a subtree read from a file (in the order its slots
// print), or its word that stands last there.
struct WordFinder {
  int file_ix;
  bool last;
  const VogToken* found = nullptr;
};

unsigned char FindWord(VogTokenList* list, VogExpr* node, void* ctx) {
  WordFinder& f = *static_cast<WordFinder*>(ctx);
  // An error node prints the words set aside in it, no other token it holds.
  const bool error = node != nullptr && (node->Oper() == STMT__SYNTAX_ERROR || node->Oper() == EX_EXEC_TOKEN_LIST);
  for (VogTokenCell* c = list->first; c != nullptr; c = c->next) {
    if (!WordOf(c->token, f.file_ix) || (error && c->token->kind != PRESERVED_STRING)) continue;
    if (!f.last) {
      f.found = c->token;
      return VOG_WALK_STOP;
    }
    if (f.found == nullptr || c->token->range.beg.Compare(f.found->range.beg) > 0) f.found = c->token;
  }
  return VOG_WALK_CHILDREN;
}

unsigned char SkipSymbols(VogExpr* node, void*) {
  return node->Oper() == SYMBOL_TABLE_ELT_LIST ? VOG_WALK_SKIP : VOG_WALK_CHILDREN;
}

const VogToken* Word(VogExpr* node, int file_ix, bool last) {
  WordFinder f{file_ix, last};
  VogWalkTree(node, &f, {.pre = SkipSymbols, .tokens = FindWord, .name = "VogCheckSetAsideOrder"});
  return f.found;
}

int SlotIndex(VogExpr* parent, VogExpr* child) {
  for (int i = 0; i < parent->ArgNo(); ++i)
    if (parent->Args(i) == child) return i;
  return -1;
}

// The word printed last before an error node among the elements of the
// lists around it (a template may print the other slots of a node in
// another order than the program wrote them).
const VogToken* WordBefore(VogExpr* error, int file_ix) {
  for (VogExpr* n = error; n->parent != nullptr; n = n->parent) {
    VogExpr* p = n->parent;
    if (!VogOperIsList(p->Oper())) return nullptr;
    for (int i = SlotIndex(p, n) - 1; i >= 0; --i) {
      if (const VogToken* w = Word(p->Args(i), file_ix, true)) return w;
    }
  }
  return nullptr;
}

// The word printed first after an error node among the elements of the
// lists around it, which are printed after the whole node that holds it.
// (A period a template writes is printed whatever token stands for it.)
const VogToken* WordAfter(VogExpr* error, int file_ix) {
  for (VogExpr* n = error; n->parent != nullptr; n = n->parent) {
    VogExpr* p = n->parent;
    if (!VogOperIsList(p->Oper())) continue;
    const int at = SlotIndex(p, n);
    for (int i = at >= 0 ? at + 1 : p->ArgNo(); i < p->ArgNo(); ++i) {
      if (const VogToken* w = Word(p->Args(i), file_ix, false)) return w;
    }
  }
  return nullptr;
}

// The words of an error node stand where it is printed: after the words
// printed before it, before those printed after it.
bool AmongNeighbours(VogExpr* node, const VogToken* first, const VogToken* last, Check& check) {
  if (first == nullptr) return false;
  const int file_ix = first->range.beg.file_ix;
  const VogToken* before = WordBefore(node, file_ix);
  if (before != nullptr && before->range.beg.Compare(first->range.beg) > 0) return check.Note(first, before);
  const VogToken* after = WordAfter(node, last->range.beg.file_ix);
  if (after != nullptr && after->range.beg.Compare(last->range.beg) < 0) return check.Note(after, last);
  return false;
}

unsigned char Pre(VogExpr* node, void* ctx) {
  if (node->Oper() == SYMBOL_TABLE_ELT_LIST) return VOG_WALK_SKIP;
  if (node->Oper() != STMT__SYNTAX_ERROR) return VOG_WALK_CHILDREN;
  WordRun run;
  const VogToken* first = nullptr;
  VogExpr* items = node->ArgNo() > 0 ? node->Args(0) : nullptr;
  for (int i = 0; items != nullptr && i < items->ArgNo(); ++i) {
    VogExpr* item = items->Args(i);
    if (item == nullptr || item->Oper() != TOKEN_STRING) continue;
    for (VogTokenCell* c = item->tail.first; c != nullptr; c = c->next) {
      run.Add(c->token);
      if (first == nullptr && run.last != nullptr) first = run.last;
    }
  }
  Check& check = *static_cast<Check*>(ctx);
  if (check.Note(run) || AmongNeighbours(node, first, run.last, check)) return VOG_WALK_STOP;
  return VOG_WALK_CHILDREN;
}

// Words no error node holds, in a list of their own.
unsigned char Tokens(VogTokenList* list, VogExpr* node, void* ctx) {
  if (node != nullptr && node->Oper() == TOKEN_STRING) return VOG_WALK_CHILDREN;
  WordRun run;
  for (VogTokenCell* c = list->first; c != nullptr; c = c->next) run.Add(c->token);
  return static_cast<Check*>(ctx)->Note(run) ? VOG_WALK_STOP : VOG_WALK_CHILDREN;
}

// A word as the program wrote it (a keyword's token holds no text); a
// token with no spelling of its own (a COPY statement's) as a message
// names it.
VString Spelled(const VogToken* t) {
  if (t->text.Len() > 0) return t->text;
  const VString src = t->SrcText();
  std::ostringstream dump;
  t->Dump(dump);
  return dump.str() == src.CStr() ? t->DescribeWritten() : src;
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
                          Spelled(check.bad).CStr(), VogTxtPosnStr(check.bad->range.beg).CStr(),
                          Spelled(check.ahead).CStr(), VogTxtPosnStr(check.ahead->range.beg).CStr()));
  return VOG_PRINT_ORDER;
}

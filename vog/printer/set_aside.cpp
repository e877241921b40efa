#include "vog/printer/set_aside.h"

#include <sstream>
#include <string>
#include <vector>

#include "vog/ops/oper.h"
#include "vog/printer/clause_order.h"
#include "vog/printer/gen_table.h"
#include "vog/printer/print_state.h"
#include "vog/printer/src_reuse.h"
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

// An error node in a slot of a node printed by its template (an entry's
// clauses): the words of the slots printed before it stand before its
// words, those of the slots printed after it after them. Where the program
// wrote a clause between two errors of one entry, the entry's one error
// node holds the words of both, and no order of its slots prints them as
// written.
bool AmongClauses(VogExpr* node, const VogToken* first, const VogToken* last, Check& check) {
  VogExpr* p = node->parent;
  if (first == nullptr || p == nullptr || VogOperIsList(p->Oper()) || !VogHasGenEntry(p)) return false;
  const int at = SlotIndex(p, node);
  CGentry* e = nullptr;
  if (at < 0 || FindCGentry(&e, p) != 0 || e == nullptr) return false;
  std::string buf;
  const std::vector<int> slots = VogTemplateSlots(VogTemplateAroundError(p, e->templ, buf));
  bool printed = false;
  for (int s : slots) printed = printed || s == at;
  if (!printed) return false;
  bool after = false;  // the slots past the error's
  for (int s : slots) {
    if (s == at) {
      after = true;
    } else if (s < p->ArgNo() && !after) {
      const VogToken* w = Word(p->Args(s), first->range.beg.file_ix, true);
      if (w != nullptr && w->range.beg.Compare(first->range.beg) > 0) return check.Note(first, w);
    } else if (s < p->ArgNo()) {
      const VogToken* w = Word(p->Args(s), last->range.beg.file_ix, false);
      if (w != nullptr && w->range.beg.Compare(last->range.beg) < 0) return check.Note(w, last);
    }
  }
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
  if (check.Note(run) || AmongClauses(node, first, run.last, check) || AmongNeighbours(node, first, run.last, check))
    return VOG_WALK_STOP;
  return VOG_WALK_CHILDREN;
}

// The word of a node's slots read from `file_ix` that stands last: of
// their children, and of their token lists but the first slot's.
const VogToken* LastWordOfSlots(VogExpr* node, int file_ix) {
  const VogToken* found = nullptr;
  auto take = [&](const VogToken* t) {
    if (t != nullptr && (found == nullptr || t->range.beg.Compare(found->range.beg) > 0)) found = t;
  };
  for (int i = 0; i < node->ArgNo(); ++i) {
    VogArgSlot* slot = node->ArgSlots(i);
    for (VogTokenCell* c = slot != nullptr && i > 0 ? slot->tokens.first : nullptr; c != nullptr; c = c->next)
      if (WordOf(c->token, file_ix)) take(c->token);
    take(Word(node->Args(i), file_ix, true));
  }
  return found;
}

// The words of a syntax error that an operation node's first slot or its
// tail holds (the options a CICS command refused) are printed after all its
// template prints: they stand after the words of its slots.
bool AfterSlots(VogTokenList* list, VogExpr* node, Check& check) {
  if (node == nullptr || node->HasImage() || node->Oper() == STMT__SYNTAX_ERROR || node->Oper() == EX_EXEC_TOKEN_LIST)
    return false;
  VogArgSlot* first_slot = node->ArgNo() > 0 ? node->ArgSlots(0) : nullptr;
  if (list != &node->tail && (first_slot == nullptr || list != &first_slot->tokens)) return false;
  const VogToken* first = nullptr;
  for (VogTokenCell* c = list->first; c != nullptr && first == nullptr; c = c->next)
    if (c->token != nullptr && c->token->kind == PRESERVED_STRING && !c->token->range.beg.IsNull()) first = c->token;
  if (first == nullptr) return false;
  const VogToken* w = LastWordOfSlots(node, first->range.beg.file_ix);
  return w != nullptr && w->range.beg.Compare(first->range.beg) > 0 && check.Note(first, w);
}

// Words no error node holds, in a list of their own.
unsigned char Tokens(VogTokenList* list, VogExpr* node, void* ctx) {
  if (node != nullptr && node->Oper() == TOKEN_STRING) return VOG_WALK_CHILDREN;
  WordRun run;
  for (VogTokenCell* c = list->first; c != nullptr; c = c->next) run.Add(c->token);
  Check& check = *static_cast<Check*>(ctx);
  // Most lists hold no word of a syntax error.
  return check.Note(run) || (run.last != nullptr && AfterSlots(list, node, check)) ? VOG_WALK_STOP
                                                                                   : VOG_WALK_CHILDREN;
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

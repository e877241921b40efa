// Symbol tables: halving search with a short linear tail, sorted inserts.
#include "vog/symtab/symtab.h"

#include <cstring>
#include <iostream>

#include "vog/tree/tic.h"
#include "vog/tree/walk.h"

// Keeps a symbol table as an expression whose arguments are elements sorted by VogSymNameCompare.
// SymTabFind returns the matching element or, through pos, the index where the name belongs, and
// the adding functions pass that index to SymTabAddElt. The table must not change between the two
// calls, or the order that the search relies on is lost.
int VogSymNameCompare(const VString& a, const VString& b) {
  int la = a.Len(), lb = b.Len();
  int n = la < lb ? la : lb;
  if (n > 0) {
    int c = std::memcmp(a.CStr(), b.CStr(), static_cast<size_t>(n));
    if (c) return c < 0 ? -1 : 1;
  }
  return la < lb ? -1 : (la > lb ? 1 : 0);
}

static VogSymTabElt* Elt(VogExpr* table, int i) {
  VogArgSlot* s = table->ArgSlots(i);
  return s ? static_cast<VogSymTabElt*>(s->arg) : nullptr;
}

// A missing element counts as one with an empty name, which sorts before every other name.
static int CmpElt(VogExpr* table, int i, const VString& key) {
  VogSymTabElt* e = Elt(table, i);
  return VogSymNameCompare(e ? e->name : EmptyVString, key);
}

VogSymTabElt* VogExpr::SymTabFind(const VString& key, int32_t* pos) {
  int count = arg_no;
  int cmp1 = 0, cmp2 = 0;
  VogSymTabElt* found = nullptr;
  int at = 0;
  if (count > 0) {
    int step = count / 2, index = step;
    int last = 0;
    bool done = false;
    for (;;) {
      last = CmpElt(this, index, key);
      ++cmp1;
      if (last == 0) {
        found = Elt(this, index);
        at = index;
        done = true;
        break;
      }
      step /= 2;
      // With step 0 the index stays put, so last still describes the element at index and tells
      // which way the tail scan must go. Halving drops remainders: with 7 elements and a key above
      // them all, indexes 3 and 4 are probed, then 5 and 6 are scanned and at stays 7.
      index = last < 0 ? index + step : index - step;
      if (step == 0) break;
    }
    if (!done) {
      if (last < 0) {
        at = count;
        for (int i = index + 1; i < count; ++i) {
          int c = CmpElt(this, i, key);
          ++cmp2;
          if (c < 0) continue;
          if (c == 0) found = Elt(this, i);
          at = i;
          break;
        }
      } else {
        at = 0;
        for (int i = index - 1; i >= 0; --i) {
          int c = CmpElt(this, i, key);
          ++cmp2;
          if (c > 0) continue;
          if (c == 0) {
            found = Elt(this, i);
            at = i;
          } else {
            // Element i is the first one below the key, so the key belongs just after it.
            at = i + 1;
          }
          break;
        }
      }
    }
  }
  if (symtab_trace) {
    std::cout << (found ? "*SymTabFound:" : "*SymTabNOTfound:") << " tbl=" << static_cast<void*>(this)
              << " ix=" << at << " cmp1=" << cmp1 << " cmp2=" << cmp2;
    if (found) {
      std::cout << " ";
      found->Dump(std::cout);
    } else {
      std::cout << " name=" << key << std::endl;
    }
  }
  if (pos) *pos = at;
  return found;
}

// Inserts at pos without checking order or duplicates; pos must come from a SymTabFind for the
// same name that found nothing.
void VogExpr::SymTabAddElt(VogExpr* elt, int32_t pos) {
  if (symtab_trace) {
    std::cout << "+SymTabAddElt: " << pos << " " << *elt->Image() << std::endl;
    if (symtab_trace > 1) Dump(std::cout);
  }
  InsArg(elt, pos);
}

VogSymTabElt* VogExpr::SymTabFindOrAdd(const VString& name) {
  int32_t pos = 0;
  VogSymTabElt* e = SymTabFind(name, &pos);
  if (e) return e;
  e = new VogSymTabElt(name, 0, VogLinkList());
  SymTabAddElt(e, pos);
  return e;
}

void VogSymTabAddElt(VogExpr* table, VogSymTabElt* elt) {
  int32_t pos = 0;
  VogSymTabElt* old = table->SymTabFind(elt->name, &pos);
  if (old) {
    VString msg = VStringPrintf("VogSymTabAddElt: name '%s' should not be declared yet", elt->name.CStr());
    // The message points at the element already in the table, not at the rejected one, which is
    // neither inserted nor deleted here.
    VogTxtPosn p = VogSrcPosnBegWalker(old);
    VogExpr::error_callback(MSG_SEVERE, &p, &msg);
    return;
  }
  table->SymTabAddElt(elt, pos);
}

VogSymTabElt* VogSymTabNewUniqueElt(const VString& name, VogSymCat cat, VogExpr* table) {
  VString cand = name;
  int32_t pos = 0;
  // With X and X-1 taken, the result is X-2. The search that ends the loop also leaves in pos the
  // place for that very candidate.
  for (int counter = 1; table->SymTabFind(cand, &pos); ++counter)
    cand = VStringPrintf("%s-%d", name.CStr(), counter);
  VogSymTabElt* e = new VogSymTabElt(cand, cat, VogLinkList());
  table->SymTabAddElt(e, pos);
  return e;
}

VogExpr* SymTabForExpr(VogExpr* node) {
  if (!node || node->oper == NULL_NODE) return nullptr;
  VogExpr* prog = VogAncestorWithOper(node, COBOL_PROGRAM);
  if (!prog || prog->arg_no <= PROG_SYMBOL_TABLE) return nullptr;
  VogArgSlot* s = prog->ArgSlots(PROG_SYMBOL_TABLE);
  return s ? s->arg : nullptr;
}

int VogNameIsDefinedInProg(const VString& name, VogExpr* program) {
  if (!program || program->arg_no <= PROG_SYMBOL_TABLE) return 0;
  VogArgSlot* s = program->ArgSlots(PROG_SYMBOL_TABLE);
  if (!s || !s->arg) return 0;
  VogSymTabElt* e = s->arg->SymTabFind(name, nullptr);
  if (!e) return 0;
  // Being in the table is not enough: SymTabFindOrAdd creates elements with no refs, so a
  // definition has to be among them.
  for (VogLinkCell* c = e->refs.first; c; c = c->next)
    if (c->link.target && c->link.target->oper == NAMED_OBJ_DEF) return 1;
  return 0;
}

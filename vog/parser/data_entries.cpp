// Data-description entries: nesting by level number, the statements met
// between entries, and the checks and conversions of levels 66, 78 and 88.
#include "vog/parser/parser.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/list.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

namespace {

bool Absent(VogExpr* n) { return n == nullptr || n->oper == NULL_NODE; }

bool IsHeldStatement(int op) {
  return op == STMT_INLINED_COPY_BEG || op == STMT_REPLACE || op == STMT_INLINED_INCLUDE_BEG;
}
bool IsClosingStatement(int op) {
  return op == STMT_INLINED_COPY_END || op == STMT_REPLACE_OFF || op == STMT_INLINED_INCLUDE_END;
}

// Which clauses an entry of level 66, 78 or 88 must, may or must not have.
enum Rule { FORBIDDEN, REQUIRED, ALLOWED };

Rule SlotRule(int level, int slot) {
  switch (slot) {
    case DD_LEVEL:
    case DD_DATA_NAME:
      return REQUIRED;
    case DD_COPY_BEF_NAME:
    case DD_UNINLINED_COPY:
      return ALLOWED;
    case DD_RENAMES:
      return level == 66 ? REQUIRED : FORBIDDEN;
    case DD_VALUE:
      return level == 66 ? FORBIDDEN : REQUIRED;
    default:
      // The layout slots are the calculator's; they are empty while parsing.
      return slot >= DD_CATEGORY ? ALLOWED : FORBIDDEN;
  }
}

void CheckClauses(VogParserImpl* p, VogExpr* entry, int level, const char* what) {
  int n = entry->ArgNo();
  for (int i = 0; i < n; ++i) {
    VogExpr* child = entry->Args(i);
    Rule r = SlotRule(level, i);
    if (r == FORBIDDEN && child != nullptr && child->oper != NULL_NODE) {
      VString name = VogOperArgName(entry->oper, i);
      VString msg = VStringPrintf("In %s clause '%s' is present. It must not be present.", what, name.CStr());
      p->ParserError(MSG_ERR, &p->last_posn, &msg);
    } else if (r == REQUIRED && Absent(child)) {
      VString name = VogOperArgName(entry->oper, i);
      VString msg = VStringPrintf("In %s clause '%s' is missing. It must be present.", what, name.CStr());
      p->ParserError(MSG_ERR, &p->last_posn, &msg);
    }
  }
}

// A VALUE clause as the grammar builds it becomes a one-value clause of
// `code` (DX_VALUE or EX_CONST_VALUE).
void ConvertValue(VogParserImpl* p, VogExpr* clause, VogOper code) {
  if (Absent(clause)) return;
  if (clause->oper != EX_COND_VALUE) return;
  VogExpr* ranges = clause->Args(EX_COND_VALUE__RANGES);
  VogExpr* when_false = clause->Args(EX_COND_VALUE__WHEN_FALSE);
  bool bad = !Absent(when_false) || Absent(ranges);
  VogExpr* first = nullptr;
  if (!bad) {
    if (ranges->ArgNo() != 1) bad = true;
    first = ranges->Args(0);
    if (first == nullptr || first->oper != EX_VALUE_RANGE || !Absent(first->Args(EX_VALUE_RANGE__TO))) bad = true;
  }
  if (bad) p->ParserError(MSG_ERR, &p->last_posn, "Incorrect Value clause");
  VogExpr* value = nullptr;
  if (first != nullptr && first->oper == EX_VALUE_RANGE) value = first->DelArg(EX_VALUE_RANGE__FROM, 0, 0);
  VogExpr* old_ranges = clause->DelArg(EX_COND_VALUE__RANGES, 0, 0);
  delete old_ranges;
  clause->SetOper(code, 0, 1);
  clause->SetArg(0, value);
}

// Moves slot `from` of `src` (with its tokens) into slot `to` of `dst`.
void MoveSlot(VogExpr* src, int from, VogExpr* dst, int to) {
  VogArgSlot* s = src->DelArgSlot(from, 0, 0);
  if (s == nullptr) return;
  dst->SetArg(to, s);
}

// Replaces a 78 or 88 entry by its constant or condition entry.
VogExpr* ReplaceEntry(VogExpr* entry, VogOper code, const int (&slots)[5]) {
  VogExprOper* n = new VogExprOper(code);
  const int from[5] = {DD_LEVEL, DD_COPY_BEF_NAME, DD_DATA_NAME, DD_VALUE, DD_UNINLINED_COPY};
  for (int i = 0; i < 5; ++i) MoveSlot(entry, from[i], n, slots[i]);
  n->tail.AppendList(entry->tail);
  if (entry->parent != nullptr) {
    entry->ReplThis(n);
  }
  delete entry;
  return n;
}

}  // namespace

int VogParserImpl::AddDataEntry(int level, VogExpr* entry, int holder_code) {
  // Statements between entries.
  if (level == 99) {
    int op = entry ? entry->oper : 0;
    if (IsHeldStatement(op) || (IsClosingStatement(op) && held_stmts != nullptr && held_stmts->ArgNo() > 0)) {
      held_stmts = VogListExpr(DECL_DD_LIST, held_stmts, entry);
      return -1;
    }
    if (!IsClosingStatement(op)) {
      // An entry written with level number 99 has been refused by the
      // grammar: it is filed nowhere.
      if (entry != nullptr && entry->parent == nullptr) delete entry;
      return -1;
    }
    int top_key = level_count > 0 ? level_stack[level_count - 1].key : 0;
    level = (top_key == 78 || top_key == 88) ? top_key : 99;
    holder_code = 1;
  } else if (held_stmts != nullptr) {
    VogExpr* held = held_stmts;
    held_stmts = nullptr;
    int lv = level == 0 ? 1 : level;
    while (held->ArgNo() > 0) {
      VogExpr* s = held->DelArg(0, 1, 0);
      AddDataEntry(lv, s, 1);
    }
    delete held;
  }

  // The holder and the level key.
  VogExpr* node = entry;
  if (holder_code != 1 && entry != nullptr) node = new VogExprOper(holder_code, entry, new VogNullNode());
  int key = level == 66 ? 2 : (level == 77 ? 1 : level);

  while (level_count > 0 && level_stack[level_count - 1].key >= key) {
    --level_count;
    if (level_count == 0) dd_list = VogListExpr(DECL_DD_LIST, dd_list, level_stack[0].node);
  }
  if (level == 0) {
    // An entry with level number 0 has been refused by the grammar: it is
    // filed nowhere.
    delete node;
    return level_count;
  }

  if (holder_code == DECL_DD && level != 1 && level != 77 && level != 78 && level_count == 0)
    ParserError(MSG_ERR, &last_posn, "Non-01(77,78) Data Description Entry heads Record Description");
  if (level_count >= VOG_MAX_RECORD_LEVELS) {
    ParserError(MSG_TERMINAL, &last_posn, "Too many levels in record structure definition");
    delete node;
    return level_count;
  }
  if (level_count > 0 && level_stack[level_count - 1].level == 66 && holder_code != 1 && level >= 2 &&
      level <= 49) {
    // Nested under a 66-level entry, the item would have no storage of its
    // own and its record would come out short.
    VString msg = VStringPrintf("Level %02d entry follows a 66-level entry and belongs to no item of the record",
                                level);
    VogTxtPosn at = entry != nullptr ? VogSrcPosnBegWalker(entry) : last_posn;
    ParserError(MSG_ERR, at.IsNull() ? &last_posn : &at, &msg);
  }
  level_stack[level_count].key = key;
  level_stack[level_count].node = node;
  level_stack[level_count].level = level;
  ++level_count;
  if (level_count > 1 && node != nullptr) {
    VogExpr* below = level_stack[level_count - 2].node;
    if (below != nullptr && below->ArgNo() > 1) below->SetArgToList(1, DECL_DD_LIST, node);
  }

  if (entry != nullptr && entry->oper == DECL_DD_ENTRY_WANG_DISPLAY) {
    VogExpr* bottom = level_stack[0].node;
    VogExpr* first = bottom && bottom->ArgNo() > 0 && bottom->oper != DECL_DD_ENTRY_WANG_DISPLAY ? bottom->Args(0)
                                                                                                 : bottom;
    VogExpr* usage = first ? first->Args(DD_USAGE) : nullptr;
    VogExpr* u0 = Absent(usage) ? nullptr : usage->Args(0);
    if (u0 == nullptr || u0->oper != DU_DISPLAY_WS) entry->SetOper(DECL_DD_ENTRY, 0, 1);
  }

  if (entry != nullptr && entry->oper == DECL_DD_ENTRY) {
    if (level == 66) {
      CheckClauses(this, entry, 66, "66-level data-name");
    } else if (level == 78 || level == 88) {
      bool constant = level == 78;
      CheckClauses(this, entry, level, constant ? "78-level constant" : "condition-name");
      VogExpr* name = entry->Args(DD_DATA_NAME);
      if (name != nullptr && name->oper == NAMED_OBJ_DEF) {
        if (constant) {
          VogNamedObjDef* def = static_cast<VogNamedObjDef*>(name);
          def->cat = CAT_CONSTANT;
          if (def->ste.target != nullptr && def->ste.target->oper == SYMBOL_TABLE_ELT)
            static_cast<VogSymTabElt*>(def->ste.target)->cat = CAT_CONSTANT;
        }
      } else {
        ParserError(MSG_ERR, &last_posn,
                    constant ? "Name in 78-level constant is not new constant-name" : "Condition has no data-name");
      }
      if (constant) ConvertValue(this, entry->Args(DD_VALUE), EX_CONST_VALUE);
      static const int kConstSlots[5] = {DDCONST_LEVEL, DDCONST_COPY_BEF_NAME, DDCONST_NAME, DDCONST_VALUE,
                                         DDCONST_UNINLINED_COPY};
      static const int kCondSlots[5] = {DDCOND_LEVEL, DDCOND_COPY_BEF_NAME, DDCOND_NAME, DDCOND_VALUE,
                                        DDCOND_UNINLINED_COPY};
      VogExpr* replaced = ReplaceEntry(entry, constant ? DECL_CONST_ENTRY : DECL_COND_ENTRY,
                                       constant ? kConstSlots : kCondSlots);
      if (node == entry) {
        // Filed without a holder: the stack and the subordinate list take the new node.
        level_stack[level_count - 1].node = replaced;
      }
    } else {
      ConvertValue(this, entry->Args(DD_VALUE), DX_VALUE);
    }
  }
  return level_count;
}

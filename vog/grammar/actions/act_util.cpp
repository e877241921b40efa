/*
 * Supplies the steps that the grammar actions share for building, filling, splicing and deleting
 * tree nodes. An action works through a VogAct, which pairs the reduction's value cells with the
 * host that was current when the VogAct was constructed. Cells hold the nodes of the symbols
 * already read; a helper either moves a node into a parent or deletes it and clears its cell, so
 * that each node keeps one owner. Source tokens are moved along with the nodes they stand beside.
 * Switches, symbol tables, messages and the pending data description list live in the host.
 */
#include "vog/grammar/actions/act_util.h"

#include <iterator>

#include "vog/symtab/qualname.h"
#include "vog/tree/walk.h"

namespace {
VogActionHost* g_host = nullptr;
}  // namespace

VogActionHost* VogActHost() { return g_host; }

// Returns the host that was set before, so a caller can put it back with a second call. A VogAct
// that already exists keeps the host it was built with.
VogActionHost* VogSetActHost(VogActionHost* host) {
  VogActionHost* old = g_host;
  g_host = host;
  return old;
}

VogExpr* With(VogExpr* node, int slot, VogExpr* x) {
  node->SetArg(slot, x);
  return node;
}

VogExpr* VogActUseForElt(VogExpr* elt, int category, VogTokenList* tokens) {
  VogExpr* e = VogCellNode(elt);
  if (e == nullptr || e->Oper() != SYMBOL_TABLE_ELT) return nullptr;
  return VogNamedObjUseForSymTabElt(static_cast<VogSymTabElt*>(e), static_cast<VogSymCat>(category), tokens);
}

VogExpr* VogActUseForQualName(VogExpr* names, int category, int prefer_preceding) {
  return VogNamedObjUseForQualName(VogCellNode(names), static_cast<VogSymCat>(category), prefer_preceding);
}

// Replaces the item at ix, if it is a list of the given code, by that list's own items. With ix 1,
// [x, (p, q), y] becomes [x, p, q, y]: p goes in at 1 + 0 and q at 1 + 1. Any other item is left
// alone.
void VogActMergeItem(VogExpr* list, int ix, VogOper code) {
  VogExpr* inner = list ? list->Args(ix) : nullptr;
  if (OperOf(inner) != code) return;
  VogTokenList front;
  // The slot's tokens must be taken out before DelArg removes the slot; they go in front of the
  // first item spliced in.
  if (VogArgSlot* s = list->ArgSlots(ix)) front.AppendList(s->tokens);
  list->DelArg(ix, -1, 1);
  int n = 0;
  while (inner->ArgNo() > 0) {
    VogTokenList own;
    if (VogArgSlot* s = inner->ArgSlots(0)) own.AppendList(s->tokens);
    VogExpr* item = inner->DelArg(0, -1, 1);
    list->InsArg(item, ix + n);
    if (VogArgSlot* s = list->ArgSlots(ix + n)) {
      if (n == 0) s->tokens.AppendList(front);
      s->tokens.AppendList(own);
    }
    ++n;
  }
  list->tail.AppendList(front);  // an inner list without items
  list->tail.AppendList(inner->tail);
  delete inner;
}

// Detaches the node from its parent first, since the parent's slot would otherwise still point at
// freed memory.
void VogActDelete(VogExpr* node) {
  if (VogCellNode(node) == nullptr) return;
  if (node->parent) {
    VogExpr* parent = nullptr;
    int ix = node->FindMe(&parent);
    if (parent && ix >= 0) parent->DelArg(ix, -1, 1);
  }
  delete node;
}

VogAct::VogAct(VogReduction& red) : r_(red), h_(VogActHost()) {}

void VogAct::Del(int k) {
  VogExpr*& cell = r_.Val(k);
  VogActDelete(cell);
  cell = nullptr;
}

// Deletes only a node that nothing else owns. One with a parent, or a symbol table element, stays
// alive and its cell is not cleared.
void VogAct::Drop(int k) {
  VogExpr*& cell = r_.Val(k);
  VogExpr* x = VogCellNode(cell);
  if (x == nullptr || x->parent != nullptr || x->Oper() == SYMBOL_TABLE_ELT) return;
  Del(k);
}

void VogAct::Discard(int k) {
  VogExpr*& cell = r_.Val(k);
  h_->Discard(cell);
  cell = nullptr;
}

// Moves the cells into consecutive slots of the node a marker left in cell k. Rule 820 passes {5,
// 6, 7} with first 1, so cells 5, 6 and 7 go to slots 1, 2 and 3. Without a node the cells are
// discarded and the result is null, which callers must expect.
VogExpr* Fill(VogAct& a, int k, std::initializer_list<int> cells, int first) {
  VogExpr* node = VogCellNode(a[k]);
  if (node == nullptr) {
    for (int c : cells) a.Discard(c);
    return nullptr;
  }
  int slot = first;
  for (int c : cells) {
    VogExpr* x = VogCellNode(a[c]);
    if (x != nullptr) node->SetArg(slot, x);
    // Advances for an empty cell too, so that the later phrases keep their own slots.
    ++slot;
  }
  return node;
}

VogExpr* PassingModeNode(VogAct& a) {
  int mode = a.H().GetSwitch(VogSwitch::kPassingMode);
  // A nonzero switch value is itself the operator code of the passing mode; 0 means none was set.
  return Op(static_cast<VogOper>(mode != 0 ? mode : EX_PT_BY_REFERENCE));
}

int VogAct::IntVal(int k) {
  VogExpr* v = VogCellNode(r_.Val(k));
  // Keeps the low 32 bits only: 4294967297 gives 1. Code that must reject large numbers has to
  // test IntValue itself, as SwitchName does.
  return v ? static_cast<int>(static_cast<uint32_t>(v->IntValue())) : 0;
}

VogExpr* VogAct::Elt(const VString& name) {
  VogExpr* table = h_->CurSymTab();
  return table ? table->SymTabFindOrAdd(name) : nullptr;
}

VogExpr* VogAct::EltOfLiteral(int k) {
  VogExpr* lit = VogCellNode(r_.Val(k));
  // The name is read from the literal's image, so the lookup has to come before Del frees the
  // literal.
  VogExpr* elt = lit ? Elt(*lit->Image()) : nullptr;
  Del(k);
  return elt;
}

VogExpr* VogAct::ProgramEltOfLiteral(int k) {
  VogExpr* lit = VogCellNode(r_.Val(k));
  VogExpr* table = h_->FileSymTab();
  VogExpr* elt = lit && table ? table->SymTabFind(*lit->Image(), nullptr) : nullptr;
  // The file's table is only searched, never added to. On a miss EltOfLiteral finds or adds the
  // name in the current table and deletes the literal itself.
  if (elt == nullptr) return EltOfLiteral(k);
  Del(k);
  return elt;
}

void VogAct::Err(const VString& text, VogExpr* at) {
  VogTxtPosn p = VogSrcPosnBegWalker(at);
  h_->Message(MSG_ERR, text, &p);
}

bool VogAct::Dial(int dial_ix) const { return VogDialLevel(h_->Dials(), dial_ix) != 0; }

VogExpr* VogAct::ErrorNode() {
  VogExpr* x = h_->ErrorNode();
  h_->SkipRdcPosn();
  return x;
}

void VogAct::DdAppend(VogExpr* x) {
  VogExpr*& dd = h_->DdList();
  dd = Join(DECL_DD_LIST, dd, x);
}

// Hands the collected list to the caller and empties the host's pointer, so the next DdAppend
// starts a new list.
VogExpr* VogAct::TakeDdList() {
  VogExpr*& dd = h_->DdList();
  VogExpr* v = dd;
  dd = nullptr;
  return v ? v : Nn();
}

// ---- shared steps ----

void SetProgramDivisions(VogAct& a) {
  VogExpr* prog = VogCellNode(a[1]);
  if (prog == nullptr) {
    // No program node (no parser behind the actions): nothing may leak.
    for (int k = 2; k <= 5; ++k) a.Del(k);
    return;
  }
  for (int k = 2; k <= 5; ++k) prog->SetArg(k - 2, a[k]);
}

// When all n cells are absent no node is built, and the absent value in cell 1 serves as the
// result.
VogExpr* PartsOrFirst(VogAct& a, VogOper code, int n) {
  bool empty = true;
  for (int k = 1; k <= n; ++k) empty = empty && Absent(a[k]);
  if (empty) {
    for (int k = 2; k <= n; ++k) a.Del(k);
    return a[1];
  }
  VogExpr* parts[4] = {};
  int m = n < 4 ? n : 4;
  for (int k = 1; k <= m; ++k) parts[k - 1] = a[k];
  return new VogExprOper(code, parts, m);
}

bool AllSlotsAbsent(VogExpr* node) {
  if (VogCellNode(node) == nullptr) return true;
  for (int i = 0; i < node->ArgNo(); ++i)
    if (!Absent(node->Args(i))) return false;
  return true;
}

void SwitchName(VogAct& a) {
  // The whole value counts: a number that only fits in its low bits is no
  // switch number either.
  // ZERO is 0; a constant name is not looked up (its value is not known
  // yet where SPECIAL-NAMES stands) and takes switch 0 as well.
  VogExpr* lit = VogCellNode(a[2]);
  int64_t v = lit && lit->Oper() == INT_NUM_CONST ? lit->IntValue() : 0;
  int n = static_cast<int>(v);
  if (v < 0 || v > 8) {
    a.Err(VStringPrintf("Bad switch number: %lld", static_cast<long long>(v)), lit);
    n = 0;
  }
  // Relies on the codes SW_SWITCH_0 to SW_SWITCH_8 being consecutive: 3 gives SW_SWITCH_0 + 3,
  // while 9 has been reported and reset to 0.
  VogExpr* x = Op(static_cast<VogOper>(SW_SWITCH_0 + n));
  a.R() = x;
  a.Pos(x);
  if (lit) {
    // The literal's tokens move to the new node before the literal is deleted, so its source text
    // is kept.
    VogGatherTokensWalker(lit, &x->tail);
    a.Del(2);
  }
}

bool RmDialect(VogAct& a) { return a.Dial(VOG_DIAL_RM) || a.Dial(VOG_DIAL_RM85); }

namespace {
int ValuePrecedence(int code) {
  switch (code) {
    case BIT_OR: return 1;
    case BIT_AND: return 2;
    case AR_ADD:
    case AR_SUB: return 3;
    case AR_MUL:
    case AR_DIV: return 4;
    default: return 0;  // a term
  }
}
}  // namespace

// Applies precedence while the tree grows from left to right. For A + B * C, left is AR_ADD(A, B);
// 3 is below 4, so B is taken out, joined with C and put back, giving AR_ADD(A, AR_MUL(B, C)).
// Equal or looser operators and plain terms go straight to Join.
VogExpr* ValueJoin(VogOper code, VogExpr* left, VogExpr* term) {
  VogExpr* l = VogCellNode(left);
  int lp = l ? ValuePrecedence(l->Oper()) : 0;
  if (lp == 0 || lp >= ValuePrecedence(code) || l->ArgNo() == 0) return Join(code, left, term);
  // The new operator binds tighter than the expression's top operator: it
  // takes the top operator's last operand.
  // The tokens in front of that operand (the operator before it among
  // them) stay in front of the new operation.
  int last = l->ArgNo() - 1;
  VogTokenList front;
  if (VogArgSlot* s = l->ArgSlots(last)) front.AppendList(s->tokens);
  VogExpr* operand = l->DelArg(last, -1, 1);
  // Recurses because the operand may itself have a looser operator on top: in A BIT_OR B + C, a
  // following * D must get down to C.
  VogExpr* joined = ValueJoin(code, operand, term);
  l->AddArg(joined);
  if (VogArgSlot* s = l->ArgSlots(l->ArgNo() - 1))
    s->tokens.PrependList(front);
  else
    l->tail.AppendList(front);
  return l;
}

// For use in an empty marker rule: cells -1 and 0 are the two symbols read just before it, the
// level number first. Both must precede the marker in every production that uses it.
void BeginEntry(VogAct& a, VogCollector c, VogOper entry) {
  a.H().CheckLevelNumber(a[-1]);
  a.Begin(c, Op(entry));
  a.Set(c, 0, a[-1]);
  a.Set(c, 1, a[0]);
}

void EndEntry(VogAct& a, VogOper holder) {
  // The holder must select the same collector that BeginEntry opened.
  VogExpr* x = a.End(holder == DECL_SCRD ? VogCollector::kScreen : VogCollector::kEntry);
  a.Pos(x);
  a.AddEntry(a.IntVal(1), x, holder);
}

void CopyBetweenEntries(VogAct& a, VogOper holder) {
  a.Pos(a[1]);
  a.AddEntry(99, a[1], holder);
}

void UninlinedCopyBetweenEntries(VogAct& a) {
  a.AddEntry(0, nullptr, 1);
  a.Pos(a[1]);
  a.DdAppend(a[1]);
}

void ErrorBetweenEntries(VogAct& a) {
  VogExpr* x = a.ErrorNode();
  a.AddEntry(0, nullptr, 1);
  a.Pos(x);
  a.DdAppend(x);
}

namespace {
// The position in this array is the bit number in the saved mask, so saving and restoring must use
// the same order. Keywords and name lookup alone give 1 + 8 = 9.
constexpr VogSwitch kModeSwitches[] = {VogSwitch::kKeywordsOn, VogSwitch::kContextKeywordsOn,
                                       VogSwitch::kFuncNamesOn, VogSwitch::kNameLookup};
}  // namespace

uint32_t VogActModes(VogActionHost& h) {
  uint32_t m = 0;
  for (size_t i = 0; i < std::size(kModeSwitches); ++i)
    if (h.GetSwitch(kModeSwitches[i])) m |= 1u << i;
  return m;
}

void VogActSetModes(VogActionHost& h, uint32_t modes) {
  // Writes every listed switch, also those whose bit is 0, so modes turned on since the save go
  // off again.
  for (size_t i = 0; i < std::size(kModeSwitches); ++i) h.SetSwitch(kModeSwitches[i], (modes >> i) & 1u);
}

// Sets three modes to fixed values without needing a saved mask; kContextKeywordsOn keeps its
// current value.
void VogActModesAfterError(VogActionHost& h) {
  h.SetSwitch(VogSwitch::kKeywordsOn, 1);
  h.SetSwitch(VogSwitch::kNameLookup, 1);
  h.SetSwitch(VogSwitch::kFuncNamesOn, 0);
}

// The small vocabulary in which the grammar actions are written.
//
// An action is one function per rule, written
//
//     VOG_ACTION(8) { a.R() = Op(DIVISION_IDENTIFICATION, a[1], a[2]); a.Hook(); }
//
// where `a` is the reduction: a[k] is the value cell of the k-th symbol of
// the right-hand side ($k; 0, -1, ... below the rule), a.R() the result ($$),
// a.Pos(X) hands the rule's tokens to X. The rule numbers listed in
// actions.def are the rules that have an action; the table indexed by rule
// number is built from that list.
#pragma once

#include <initializer_list>
#include <utility>

#include "vog/grammar/actions/act_host.h"
#include "vog/grammar/parse_driver.h"
#include "vog/tokens/token_kinds.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/list.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

// Symbol categories (CAT_DATA, ...) are named in vog/tree/named.h.

// ---- nodes -------------------------------------------------------------

// A new operation node; null children leave their slots empty.
inline VogExpr* Op(VogOper code) { return new VogExprOper(code); }
template <class... K>
inline VogExpr* Op(VogOper code, K... kids) {
  VogExpr* k[] = {kids...};
  return new VogExprOper(code, k, static_cast<int>(sizeof...(K)));
}
// The node with slot i := x (the "OP() with slot i := X" form).
VogExpr* With(VogExpr* node, int slot, VogExpr* x);
// A new null node.
inline VogExpr* Nn() { return new VogNullNode(); }
// Absent: null, a null node (or a cell holding no node).
inline bool Absent(VogExpr* x) { return VogCellNode(x) == nullptr || x->IsNull(); }
// The operation of a node, 0 for null or a code cell.
inline int OperOf(VogExpr* x) { return VogCellNode(x) ? x->Oper() : 0; }

// list OP [x] and a + b (list OP).
inline VogExpr* List(VogOper code, VogExpr* x) { return VogListExpr(code, x); }
inline VogExpr* Join(VogOper code, VogExpr* a, VogExpr* b) { return VogListExpr(code, a, b); }

// A use of a symbol-table element: NAMED_OBJ_USE(OF_IN_LIST(NAME_USE)); the
// name use takes over the tokens of `tokens` (may be null).
VogExpr* VogActUseForElt(VogExpr* elt, int category, VogTokenList* tokens);
// A use over a qualified-name list, unresolved.
VogExpr* VogActUseForQualName(VogExpr* names, int category, int prefer_preceding);

// When item ix of a list node is itself a list of operation `code`, its
// items take its place in order, each keeping its tokens, the first also
// the tokens in front of the inner list.
void VogActMergeItem(VogExpr* list, int ix, VogOper code);

// Deletes a node that no parent holds (an unparented subtree).
void VogActDelete(VogExpr* node);

// ---- the reduction -------------------------------------------------------

class VogAct {
 public:
  explicit VogAct(VogReduction& red);

  VogExpr*& operator[](int k) { return r_.Val(k); }  // $k
  VogExpr*& R() { return r_.result; }                // $$
  VogTokenList*& Tok(int k) { return r_.Posn(k); }   // tokens k
  VogActionHost& H() { return *h_; }
  int Rule() const { return r_.Rule(); }

  // pos -> x
  void Pos(VogExpr* x) { r_.RdcPosnTo(x); }
  // The result's position cell is tokens k as they are; the rule hands out
  // no tokens of its own.
  void PassTokens(int k) {
    r_.result_posn = r_.Posn(k);
    r_.Posn(k) = nullptr;
    r_.rdc_posn_due = false;
  }
  // $k deleted: the node of cell k is deleted and the cell cleared.
  void Del(int k);
  // $k dropped: as Del, unless a slot already holds the node (a marker
  // placed it) or it is a symbol-table element.
  void Drop(int k);
  // $k given up as error recovery gives up what it pops (the host's
  // Discard), and the cell cleared.
  void Discard(int k);
  // The integer value of $k's literal, its low 32 bits as a signed number.
  int IntVal(int k);

  // node_hook on the result cell, or on a cell of the action's own.
  void Hook() { h_->NodeHook(&r_.result); }
  void Hook(VogExpr*& cell) { h_->NodeHook(&cell); }

  // Names.
  VogExpr* Define(int k, int cat, int flag = 0) { return h_->SymTabDefine(r_.Val(k), cat, flag); }
  VogExpr* DefineElt(VogExpr* elt, int cat, int flag = 0) { return h_->SymTabDefine(elt, cat, flag); }
  VogExpr* Use(int k, int cat) { return VogActUseForElt(r_.Val(k), cat, r_.Posn(k)); }
  // The element of the symbol table named by `name` (found or added).
  VogExpr* Elt(const VString& name);
  // The element named by the image of the literal in $k; $k is deleted.
  VogExpr* EltOfLiteral(int k);
  // The same for a program name: the element in the file's table when there
  // is one.
  VogExpr* ProgramEltOfLiteral(int k);

  // Messages.
  void Warn(const char* text) { h_->Message(MSG_WARN, VString(text), nullptr); }
  void Err(const char* text) { h_->Message(MSG_ERR, VString(text), nullptr); }
  void Err(const VString& text, VogExpr* at);  // at the start of a node
  bool Dial(int dial_ix) const;                // the source dialects include it

  // Clause collectors: Begin, SetClause, AddToList, End.
  VogExpr* Begin(VogCollector c, VogExpr* x) { return h_->CollectBegin(c, x); }
  void Set(VogCollector c, int slot, VogExpr* x) { h_->CollectSet(c, slot, x); }
  void Add(VogCollector c, int slot, VogOper list, VogExpr* x) { h_->CollectAdd(c, slot, list, x); }
  VogExpr* End(VogCollector c) { return h_->CollectEnd(c); }
  // The usual clause rule: pos -> x; SetClause(c, slot, x).
  void Clause(VogCollector c, int slot, VogExpr* x) {
    Pos(x);
    Set(c, slot, x);
  }
  void ListClause(VogCollector c, int slot, VogOper list, VogExpr* x) {
    Pos(x);
    Add(c, slot, list, x);
  }
  // The error alternative: the error node; its reduction hands out no tokens.
  VogExpr* ErrorNode();

  // Switches.
  void Switch(VogSwitch s, int v) { h_->SetSwitch(s, v); }

  // Record structures.
  int AddEntry(int level, VogExpr* entry, int holder) { return h_->AddDataEntry(level, entry, holder); }
  VogExpr*& DdList() { return h_->DdList(); }
  // dd_list := dd_list + x (list DECL_DD_LIST)
  void DdAppend(VogExpr* x);
  // dd_list taken: its value, or a null node when nothing was filed.
  VogExpr* TakeDdList();

 private:
  VogReduction& r_;
  VogActionHost* h_;
};

// ---- steps shared by several rules ---------------------------------------

// The program rules: slots 0 to 3 of the program node in $1 := $2 .. $5.
void SetProgramDivisions(VogAct& a);
// A division or section of n parts ($1 .. $n, n <= 4): when every part is absent it
// builds no node and its value is its first part (the others are deleted);
// else the node `code`($1, ..., $n).
VogExpr* PartsOrFirst(VogAct& a, VogOper code, int n);
// Every slot of the node is absent.
bool AllSlotsAbsent(VogExpr* node);
// SWITCH n: the switch operation of number n (0 .. 8).
void SwitchName(VogAct& a);
// The source dialects include RM (either level).
bool RmDialect(VogAct& a);
// Value expressions: joins the expression so far and the next term, keeping
// the usual precedence (OR < AND < + - < * /), left to right within a level.
VogExpr* ValueJoin(VogOper code, VogExpr* left, VogExpr* term);
// The entry-begin markers of the report and screen sections: the level in
// $-1 is checked, collector c begins on a new `entry` node, slot 0 := $-1 (the
// level), slot 1 := $0 (the name).
void BeginEntry(VogAct& a, VogCollector c, VogOper entry);
// The entry rules of the data, report and screen sections: End of the
// collector, pos -> entry, AddDataEntry(level of $1, entry, holder).
void EndEntry(VogAct& a, VogOper holder);
// A copy boundary between entries: pos -> $1; AddDataEntry(99, $1, holder).
void CopyBetweenEntries(VogAct& a, VogOper holder);
// An uninlined COPY between entries: the record is closed, the COPY appended.
void UninlinedCopyBetweenEntries(VogAct& a);
// A syntax error between entries: the record is closed, the error node appended.
void ErrorBetweenEntries(VogAct& a);

// Statement and phrase nodes made by a marker: the node in $k, with slots
// first, first + 1, ... := the values of the cells listed; the node is the
// value of the rule. A marker reduced in a trial that failed has no node
// (the parse goes on from where the trial got to, with the values it left:
// none): the cells listed are then given up (Discard) and the value is null.
VogExpr* Fill(VogAct& a, int k, std::initializer_list<int> cells, int first = 0);

// A new node whose operation is the BY mode in force (BY REFERENCE when no
// list has set one).
VogExpr* PassingModeNode(VogAct& a);

// Shorthand for the collectors.
namespace vogact {
constexpr VogCollector kConfig = VogCollector::kConfig;
constexpr VogCollector kSpecialNames = VogCollector::kSpecialNames;
constexpr VogCollector kSub = VogCollector::kSub;
constexpr VogCollector kSelect = VogCollector::kSelect;
constexpr VogCollector kFd = VogCollector::kFd;
constexpr VogCollector kEntry = VogCollector::kEntry;
constexpr VogCollector kRd = VogCollector::kRd;
constexpr VogCollector kScreen = VogCollector::kScreen;
}  // namespace vogact

// Defines the action of rule n. Without a parser behind them (no host
// installed) the actions do nothing: nobody would own what they built.
#define VOG_ACTION(n)                                   \
  static void VogActBody##n(VogAct& a);                 \
  void VogAction##n(VogReduction& r) {                  \
    if (VogActHost() == nullptr) return;                \
    VogAct a(r);                                        \
    VogActBody##n(a);                                   \
  }                                                     \
  static void VogActBody##n(VogAct& a)

// Defines what rule n does when reduced during a trial parse: only the mode
// switches of its action.
#define VOG_TRIAL_ACTION(n)                             \
  static void VogTrialBody##n(VogAct& a);               \
  void VogTrialAction##n(VogReduction& r) {             \
    if (VogActHost() == nullptr) return;                \
    VogAct a(r);                                        \
    VogTrialBody##n(a);                                 \
  }                                                     \
  static void VogTrialBody##n(VogAct& a)

// Declarations of every action (the rule numbers of actions.def).
#define VOG_ACT(n) void VogAction##n(VogReduction& r);
#include "vog/grammar/actions/actions.def"
#undef VOG_ACT
void VogTrialAction44(VogReduction& r);
void VogTrialAction62(VogReduction& r);
void VogTrialAction63(VogReduction& r);
void VogTrialAction373(VogReduction& r);
void VogTrialAction384(VogReduction& r);

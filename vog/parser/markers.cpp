#include "vog/parser/markers.h"

#include <array>

#include "vog/grammar/cobol_grammar.h"
#include "vog/parser/parser.h"
#include "vog/grammar/actions/act_host.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/list.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/named.h"

namespace {

using R = VogReduction;

VogParserImpl& P() { return *VogCurrentParser; }
VogLexer& L() { return VogCurrentParser->lexer; }

bool HasMf() { return VogDialLevel(P().dials, VOG_DIAL_MF) != 0; }

void Hook(VogExpr** cell) {
  if (P().node_hook != nullptr) P().node_hook(cell);
}

// Slot i of node := the node in a value cell (the cell is emptied).
void PutSlot(VogExpr* node, int slot, VogExpr*& cell) {
  VogExpr* v = VogCellNode(cell);
  if (v == nullptr) return;
  node->SetArg(slot, v);
  cell = nullptr;
}

// The node of a value cell that an action places in the tree; the cell keeps
// it, so that the token hand-out after the action finds the node's slot.
VogExpr* TakeNode(VogExpr*& cell) { return VogCellNode(cell); }

// A use of a symbol-table element: NAMED_OBJ_USE over an OF_IN_LIST of one
// NAME_USE, which takes the word's tokens.
VogExpr* UseOfElt(VogExpr* elt, int cat, VogTokenList* tokens) {
  if (elt == nullptr || elt->oper != SYMBOL_TABLE_ELT) return nullptr;
  return VogNamedObjUseForSymTabElt(static_cast<VogSymTabElt*>(elt), static_cast<VogSymCat>(cat), tokens);
}

// The element named by a literal's image in the current symbol table.
VogExpr* EltForLiteral(VogExpr*& cell) {
  VogExpr* lit = VogCellNode(cell);
  cell = nullptr;
  if (lit == nullptr || P().cur_symtab == nullptr) {
    delete lit;
    return nullptr;
  }
  const VString* img = lit->Image();
  VogExpr* e = P().cur_symtab->SymTabFindOrAdd(img ? *img : VString());
  delete lit;
  return e;
}

// ---- program structure ----

void R2(R& r) {  // first_program / further program: the divisions into the program node
  VogExpr* prog = VogCellNode(r.Val(1));
  if (prog == nullptr) return;
  for (int k = 2; k <= 5; ++k) PutSlot(prog, k - 2, r.Val(k));
  r.Val(1) = nullptr;  // the program lives on the program stack
}

void R6(R& r) {  // END PROGRAM name .
  VogExpr* x = new VogExprOper(END_COBOL_PROGRAM, TakeNode(r.Val(2)));
  r.RdcPosnTo(x);
  r.Val(2) = nullptr;  // owned by X now, which EndProgram may delete
  Hook(&x);
  P().EndProgram(x);
}

void R7(R& r) { r.result = P().StartProgram(); }

void R8(R& r) {
  r.result = new VogExprOper(DIVISION_IDENTIFICATION, TakeNode(r.Val(1)), TakeNode(r.Val(2)));
  Hook(&r.result);
}

void R10(R& r) {
  if (!HasMf()) P().ParserError(MSG_WARN, nullptr, "IDENTIFICATION DIVISION header is missing");
  r.result = new VogNullNode();
}

void PassFirst(R& r) {
  r.result = r.Val(1);
  r.Val(1) = nullptr;
}

void R12(R& r) { r.result = new VogExprOper(DIVISION_IDENTIFICATION_HEADER); }

void R13(R& r) {
  if (!HasMf()) P().ParserError(MSG_WARN, nullptr, "PROGRAM-ID paragraph is missing");
  r.result = new VogNullNode();
}

void R15(R&) { L().keywords_on = 0; }
void R16(R&) { L().keywords_on = 1; }

void R17(R& r) { r.result = new VogExprOper(PARA_PROGRAM_ID, TakeNode(r.Val(4)), TakeNode(r.Val(7))); }

void R18(R& r) {
  VogExpr* e = VogCellNode(r.Val(1));
  r.Val(1) = nullptr;
  r.result = P().SymTabDefine(e, CAT_PROGRAM, 0);
}

void R19(R& r) {
  VogExpr* e = EltForLiteral(r.Val(1));
  r.result = e ? P().SymTabDefine(e, CAT_PROGRAM, 0) : nullptr;
}

void R20(R& r) {
  VogExpr* e = VogCellNode(r.Val(1));
  r.Val(1) = nullptr;
  r.result = e ? UseOfElt(e, CAT_PROGRAM, r.Posn(1)) : nullptr;
}

void R21(R& r) {
  VogExpr* e = EltForLiteral(r.Val(1));
  r.result = e ? UseOfElt(e, CAT_PROGRAM, r.Posn(1)) : nullptr;
}

void R22(R& r) { r.result = new VogNullNode(); }
void R23(R& r) { r.result = new VogExprOper(EX_PROG_COMMON); }
void R24(R& r) { r.result = new VogExprOper(EX_PROG_INITIAL); }
void R25(R& r) { r.result = new VogExprOper(EX_PROG_COMMON_INITIAL); }

// ---- lexer and parser switches ----

void NameLookupOff(R&) { P().name_lookup = 0; }
void NameLookupOn(R&) { P().name_lookup = 1; }
void R49(R& r) {
  L().debugging_mode = 1;
  r.result = new VogExprOper(EX_CC_DEBUGGING_MODE);
}
void ContextOn(R&) { L().context_keywords_on = 1; }
void ContextOff(R&) { L().context_keywords_on = 0; }

void R74(R& r) {  // CURRENCY SIGN IS literal
  VogExpr* lit = VogCellNode(r.Val(4));
  if (lit == nullptr) return;
  VString v = lit->Value();
  if (v.Len() == 3) {
    P().currency_char = static_cast<unsigned char>(v[1]);
  } else {
    P().ParserError(MSG_ERR, nullptr, "Currency Sign literal must have length of one");
  }
}
void R75(R&) { L().decimal_point = ','; }
void R76(R&) { P().source_num_sign_trail_sep = 1; }

void R383(R&) {
  if (VogDialLevel(P().dials, VOG_DIAL_WANG) != 0) L().context_keywords_on = 1;
}

void R766(R&) { P().in_proc_body = 1; }
void R768(R&) {
  P().in_proc_body = 0;
  P().proc_holder = nullptr;
  P().ResetCurProc();
}

void ByReference(R&) { CurPassingMode = EX_PT_BY_REFERENCE; }
void R1020(R& r) {
  CurPassingMode = EX_PT_BY_REFERENCE;
  r.result = new VogExprOper(EX_PT_BY_REFERENCE);
}
void R1021(R& r) {
  CurPassingMode = EX_PT_BY_CONTENT;
  r.result = new VogExprOper(EX_PT_BY_CONTENT);
}
void R1022(R& r) {
  CurPassingMode = EX_PT_BY_VALUE;
  r.result = new VogExprOper(EX_PT_BY_VALUE);
}

void R787(R&) { P().in_declaratives = 1; }
void R788(R&) { P().in_declaratives = 0; }

void R920(R&) { P().in_use_debugging = 1; }
void R921(R&) {
  P().in_use_debugging = 0;
  if (!P().in_declaratives)
    P().ParserError(MSG_WARN, nullptr, "USE FOR DEBUGGING statement should appear in DECLARATIVES only");
}

void R1481(R&) {
  L().keywords_on = 0;
  L().func_names_on = 1;
  P().name_lookup = 0;
}
void R1482(R&) {
  L().keywords_on = 1;
  L().func_names_on = 0;
  P().name_lookup = 1;
}
void KeywordsLookupOff(R&) {
  L().keywords_on = 0;
  P().name_lookup = 0;
}
void KeywordsLookupOn(R&) {
  L().keywords_on = 1;
  P().name_lookup = 1;
}

constexpr std::array<VogRuleAction, VogCobolRuleCount> MakeMarkers() {
  std::array<VogRuleAction, VogCobolRuleCount> a{};
  a[2] = R2;
  a[5] = R2;
  a[6] = R6;
  a[7] = R7;
  a[8] = R8;
  a[9] = R8;
  a[10] = R10;
  a[11] = PassFirst;
  a[12] = R12;
  a[13] = R13;
  a[14] = PassFirst;
  a[15] = R15;
  a[16] = R16;
  a[17] = R17;
  a[18] = R18;
  a[19] = R19;
  a[20] = R20;
  a[21] = R21;
  a[22] = R22;
  a[23] = R23;
  a[24] = R24;
  a[25] = R25;
  a[26] = R25;
  a[43] = NameLookupOff;
  a[44] = NameLookupOn;
  a[49] = R49;
  a[50] = NameLookupOff;
  a[51] = NameLookupOn;
  a[62] = ContextOn;
  a[63] = ContextOff;
  a[74] = R74;
  a[75] = R75;
  a[76] = R76;
  a[372] = ContextOn;
  a[373] = ContextOff;
  a[383] = R383;
  a[384] = ContextOff;
  a[766] = R766;
  a[768] = R768;
  a[774] = NameLookupOff;
  a[775] = NameLookupOn;
  a[779] = ByReference;
  a[781] = ByReference;
  a[787] = R787;
  a[788] = R788;
  a[819] = ContextOff;
  a[821] = ContextOff;
  a[840] = ContextOn;
  a[841] = ContextOff;
  a[920] = R920;
  a[921] = R921;
  a[927] = ContextOn;
  a[1014] = ByReference;
  a[1020] = R1020;
  a[1021] = R1021;
  a[1022] = R1022;
  a[1481] = R1481;
  a[1482] = R1482;
  a[2051] = KeywordsLookupOff;
  a[2052] = KeywordsLookupOn;
  a[2061] = KeywordsLookupOn;
  a[2062] = KeywordsLookupOff;
  return a;
}

constexpr std::array<VogRuleAction, VogCobolRuleCount> kMarkers = MakeMarkers();

// Every rule goes through here: the grammar's own action first, else ours.
void Dispatch(VogReduction& r) {
  int rule = r.Rule();
  if (rule < 0 || rule >= VogCobolRuleCount) return;
  VogRuleAction own = VogCobolActions[rule];
  if (own != nullptr) {
    own(r);
    return;
  }
  VogRuleAction m = kMarkers[rule];
  if (m != nullptr && VogCurrentParser != nullptr) m(r);
  // A rule without a tree-building action yields null; the nodes of its
  // symbols that no action placed would be lost, so they are released here
  // (their source tokens travel in the position cells, not in the nodes).
  for (int k = 1; k <= r.Length(); ++k) {
    VogExpr* v = VogCellNode(r.Val(k));
    if (v == nullptr || v == r.result || v->parent != nullptr) continue;
    if (v->oper == COBOL_PROGRAM || v->oper == COBOL_FILE || v->oper == SYMBOL_TABLE_ELT) continue;
    if (VogCurrentParser != nullptr && v == VogCurrentParser->err_node) VogCurrentParser->err_node = nullptr;
    delete v;
    r.Val(k) = nullptr;
  }
}

constexpr std::array<VogRuleAction, VogCobolRuleCount> MakeDispatch() {
  std::array<VogRuleAction, VogCobolRuleCount> a{};
  for (auto& x : a) x = Dispatch;
  return a;
}

constinit const std::array<VogRuleAction, VogCobolRuleCount> kDispatch = MakeDispatch();

// During a trial the mode switches act, so that the tokens read ahead are
// read in the modes the real parse will have: the grammar's trial actions,
// and the markers here that only switch modes.
bool SwitchOnly(VogRuleAction m) {
  return m == NameLookupOff || m == NameLookupOn || m == ContextOn || m == ContextOff ||
         m == KeywordsLookupOff || m == KeywordsLookupOn || m == R15 || m == R16 || m == R383 ||
         m == R1481 || m == R1482;
}

void TrialDispatch(VogReduction& r) {
  int rule = r.Rule();
  if (rule < 0 || rule >= VogCobolRuleCount || VogCurrentParser == nullptr) return;
  if (VogCobolTrialActions[rule] != nullptr) {
    VogCobolTrialActions[rule](r);
    return;
  }
  if (SwitchOnly(kMarkers[rule])) kMarkers[rule](r);
}

constexpr std::array<VogRuleAction, VogCobolRuleCount> MakeTrialDispatch() {
  std::array<VogRuleAction, VogCobolRuleCount> a{};
  for (int r = 0; r < VogCobolRuleCount; ++r)
    if (kMarkers[r] != nullptr) a[r] = TrialDispatch;
  return a;
}

constinit const std::array<VogRuleAction, VogCobolRuleCount> kTrialDispatch = MakeTrialDispatch();

}  // namespace

VogRuleAction VogParserMarkerAction(int rule) {
  return rule >= 0 && rule < VogCobolRuleCount ? kMarkers[rule] : nullptr;
}

const VogGrammar& VogParserGrammar() {
  static constinit const VogGrammar grammar{&VogCobolTables, kDispatch.data(), VogCobolTrialEnds.data(),
                                            kTrialDispatch.data()};
  return grammar;
}

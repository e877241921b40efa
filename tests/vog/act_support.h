// Shared helpers of the action tests: a host that stands in for the parser
// (collectors, record stack and switches kept as plain records) and a way to
// run one rule's action on given cells.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vog/grammar/actions/act_print.h"
#include "vog/grammar/actions/act_util.h"
#include "vog/grammar/cobol_grammar.h"

// Runs a single grammar action outside the parser and records what it asks of its surroundings. An
// ActTestHost must be alive before ActRun::Run is called, since its constructor installs it as the
// host that actions call. Run lays the given nodes out as a parser stack, wraps them in a
// VogReduction with this client and calls the rule's entry in VogCobolActions. Host calls made by
// the action end up in public fields, which a test reads afterwards along with the returned result
// and the cells.
class ActTestClient : public VogParseClient {
 public:
  int Lex(VogExpr**, VogTokenList**) override { return 0; }
  void SyntaxError(const char*, int, VogExpr*, VogTokenList*) override {}
  void DiscardVal(VogExpr*, int) override {}
  void DiscardPosn(VogTokenList*, int) override {}
  void RdcPosn(VogTokenList**, VogTokenList**, VogExpr**, int, int, int, VogTokenList*,
               VogExpr*) override {
    ++rdc_calls;
  }
  int rdc_calls = 0;
};

class ActTestHost : public VogActionHost {
 public:
  struct Msg {
    int severity;
    std::string text;
  };
  struct Entry {
    int level;
    VogExpr* entry;
    int holder;
  };

  // Keeps the previous host so the destructor can put it back; nested hosts must therefore be
  // destroyed in reverse order of creation.
  ActTestHost() { old_ = VogSetActHost(this); }
  ~ActTestHost() override {
    VogSetActHost(old_);
    // Each node may appear in owned only once or it is deleted twice, so a node given to Own must
    // not also reach CollectOption.
    for (auto* n : owned) VogActDelete(n);
    delete symtab;
  }

  VogExpr* StartProgram() override { return Own(Op(COBOL_PROGRAM)); }
  void EndProgram(VogExpr* x) override { ended.push_back(x); }
  VogExpr* CurSymTab() override { return symtab; }
  VogExpr* SymTabDefine(VogExpr* elt, int cat, int) override {
    return new VogNamedObjDef(static_cast<VogSymCat>(cat), VogLink{elt, -1}, VogLinkList());
  }
  void Message(int sev, const VString& text, const VogTxtPosn*) override {
    // A null CStr() becomes "", because building a std::string from a null pointer is undefined.
    msgs.push_back({sev, text.CStr() ? text.CStr() : ""});
  }
  VogExpr* ErrorNode() override { return Op(STMT__SYNTAX_ERROR); }
  void KeepErrorNode() override {}
  void Discard(VogExpr* value) override {
    // A value with a parent still belongs to a tree and is left alone; only a detached node is
    // deleted.
    if (VogCellNode(value) != nullptr && value->parent == nullptr) delete value;
  }
  void SkipRdcPosn() override { ++skips; }
  void NodeHook(VogExpr** cell) override { hooked.push_back(*cell); }
  VogDials Dials() override { return dials; }
  VogExpr* CollectBegin(VogCollector c, VogExpr* node) override {
    coll[static_cast<int>(c)] = node;
    return node;
  }
  void CollectSet(VogCollector c, int slot, VogExpr* x) override {
    VogExpr* n = coll[static_cast<int>(c)];
    if (n == nullptr) {  // no collection running: nobody takes the clause
      VogActDelete(x);
      return;
    }
    // The first clause keeps the slot. A second one for slot 3 is deleted and leaves the message
    // "second 3" with severity MSG_ERR.
    if (n->Args(slot) != nullptr) {
      msgs.push_back({MSG_ERR, "second " + std::to_string(slot)});
      VogActDelete(x);
      return;
    }
    n->SetArg(slot, x);
  }
  void CollectAdd(VogCollector c, int slot, int list, VogExpr* x) override {
    VogExpr* n = coll[static_cast<int>(c)];
    if (n)
      n->SetArgToList(slot, static_cast<VogOper>(list), x);
    else
      VogActDelete(x);
  }
  VogExpr* CollectEnd(VogCollector c) override {
    VogExpr* n = coll[static_cast<int>(c)];
    // Clearing the entry ends the collection, so later clauses for this collector are deleted
    // until CollectBegin sets a node again.
    coll[static_cast<int>(c)] = nullptr;
    return n;
  }
  // Options are placed by the collector's table in the real parser; here
  // they are only recorded in order.
  void CollectOption(VogExpr* x) override {
    if (x == nullptr) return;
    options.push_back(x);
    // The host takes ownership here; options only lists the same pointers for tests to look at.
    owned.push_back(x);
  }
  int AddDataEntry(int level, VogExpr* entry, int holder) override {
    entries.push_back({level, entry, holder});
    // A null entry is still recorded in entries with its level and holder, but adds nothing to dd.
    if (entry) dd = Join(DECL_DD_LIST, dd, entry);
    return 0;
  }
  VogExpr*& DdList() override { return dd; }
  // The result is the running call count (1, 2, ...), whatever node is passed.
  int CheckLevelNumber(VogExpr*) override { return ++level_checks; }
  void SetSwitch(VogSwitch s, int v) override { switches[static_cast<int>(s)] = v; }
  int GetSwitch(VogSwitch s) override { return switches[static_cast<int>(s)]; }
  void SetProcHolder(VogExpr* holder, int slot) override {
    proc_holder = holder;
    proc_slot = slot;
  }
  VogExpr* ProcHolder() override { return proc_holder; }
  void ProcessNewProc(VogExpr* unit) override { units.push_back(unit); }
  void ResetCurProc() override { ++proc_resets; }
  void TakeNoteText(VogTokenList& into) override { into.AppendList(note); }
  VogExpr* ExecStatement(int code) override { return Op(static_cast<VogOper>(code)); }
  void SetDecimalPoint(char c) override { decimal_point = c; }
  void SetCurrencyChar(char c) override { currency = c; }

  VogExpr* Own(VogExpr* n) {
    owned.push_back(n);
    return n;
  }
  bool HasMsg(int sev, const std::string& text) const {
    for (auto& m : msgs)
      if (m.severity == sev && m.text == text) return true;
    return false;
  }

  VogExpr* symtab = new VogExprOper(SYMBOL_TABLE_ELT_LIST);
  VogDials dials = VogNoDials;
  std::vector<Msg> msgs;
  std::vector<VogExpr*> ended, hooked, owned, options;
  std::vector<Entry> entries;
  VogExpr* coll[static_cast<int>(VogCollector::kCount)] = {};
  VogExpr* dd = nullptr;
  int switches[static_cast<int>(VogSwitch::kCount)] = {};
  int skips = 0, level_checks = 0;
  VogExpr* proc_holder = nullptr;
  int proc_slot = -1, proc_resets = 0;
  std::vector<VogExpr*> units;
  VogTokenList note;
  char decimal_point = '.', currency = '$';

 private:
  VogActionHost* old_;
};

// Runs the action of `rule` with $1..$n = rhs and $0, $-1, ... = below
// (nearest first); returns $$ (null when the rule has no action).
struct ActRun {
  // With kBase 16 there is room for at most 16 right-hand values and 16 below them. Three rhs
  // values fill cells 16 to 18, and two below values fill 15 and then 14.
  VogExpr* cells[32] = {};
  VogTokenList* posns[32] = {};
  VogTokenList lists[32];
  ActTestClient client;
  static constexpr int kBase = 16;

  VogExpr* Run(int rule, std::vector<VogExpr*> rhs, std::vector<VogExpr*> below = {}) {
    for (size_t i = 0; i < rhs.size(); ++i) cells[kBase + i] = rhs[i];
    for (size_t i = 0; i < below.size(); ++i) cells[kBase - 1 - i] = below[i];
    for (int i = 0; i < 32; ++i) posns[i] = &lists[i];
    int len = static_cast<int>(rhs.size());
    // The third argument is the index of the top cell: 18 for three values, and 15, the cell of
    // $0, for an empty rule.
    VogReduction red(rule, len, kBase + len - 1, &cells[kBase], &posns[kBase], 0, nullptr, client);
    VogRuleAction act = VogCobolActions[rule];
    if (act) act(red);
    return red.result;
  }
  // Uses the grammar's numbering: Cell(1) is cells[16], Cell(0) is cells[15] and Cell(-1) is
  // cells[14]. Being a reference, it also shows what the action left in the cell.
  VogExpr*& Cell(int k) { return cells[kBase + k - 1]; }
};

inline VogExpr* Int(int64_t v) { return new VogIntNumConst(VString(std::to_string(v).c_str()), v); }

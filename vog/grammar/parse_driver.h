// Backtracking LALR driver over byacc's tables.
//
// At the conflict points of the tables the driver does not decide at once: it
// saves its stacks (a choice point), parses ahead with actions switched off
// (a trial), backs up on a syntax error to try the next alternative, and once
// an alternative is confirmed re-parses the buffered tokens for real along
// the recorded path. Every stack entry carries a value cell and a position
// cell (the symbol's source tokens); after each real reduction the client's
// RdcPosn hands the right-hand side's tokens to the tree.
#pragma once

#include <cstdint>
#include <vector>

#include "vog/grammar/parse_tables.h"

class VogExpr;
class VogTokenList;

// What the driver needs of the parser around it: the token source, the
// syntax-error report, the discard hooks of error recovery and abort, and the
// token hand-out after reductions.
class VogParseClient {
 public:
  virtual ~VogParseClient() = default;
  // Next token kind (0 = end of input; a negative kind counts as 0), with its
  // value and its position cell.
  virtual int Lex(VogExpr** value, VogTokenList** posn) = 0;
  virtual void SyntaxError(const char* text, int kind, VogExpr* value, VogTokenList* posn) = 0;
  // flag: 0 = the lookahead, 1 = a popped stack entry, 2 = cleanup at abort.
  virtual void DiscardVal(VogExpr* value, int flag) = 0;
  virtual void DiscardPosn(VogTokenList* posn, int flag) = 0;
  // Several entries at once, in the order given: the entries that error
  // recovery pops, the stack at an abort, the entries a failed trial
  // reduced away. A client whose values may share nodes looks at the whole
  // batch before it deletes anything; by default each value and cell goes
  // to DiscardVal and DiscardPosn in turn.
  virtual void DiscardEntries(VogExpr** values, VogTokenList** posns, int n, int flag) {
    for (int i = 0; i < n; ++i) {
      DiscardVal(values[i], flag);
      DiscardPosn(posns[i], flag);
    }
  }
  virtual void RdcPosn(VogTokenList** result_posn, VogTokenList** rhs_posns, VogExpr** rhs_values,
                       int count, int depth, int lookahead, VogTokenList* cur_posn,
                       VogExpr* result) = 0;
  // The lexer and parser modes that marker rules switch, as one word. The
  // driver saves it with every choice point and puts it back whenever it
  // backs up to one or replays from one, so that the modes match the tokens
  // read again. By default no modes are kept.
  virtual uint32_t Modes() { return 0; }
  virtual void SetModes(uint32_t) {}
  // At a conflict point on this lookahead: true when the shift alternative
  // is ruled out by the token itself, so that only the reductions are tried
  // (the same answer in a trial and in its replay). By default none is.
  virtual bool ShiftRuledOut(int /*kind*/, VogTokenList* /*posn*/) { return false; }
};

// The reduction in progress, as a rule action sees it.
class VogReduction {
 public:
  VogReduction(int rule, int length, int depth, VogExpr** values, VogTokenList** posns,
               int lookahead, VogTokenList* cur_posn, VogParseClient& client)
      : rule_(rule), length_(length), depth_(depth), values_(values), posns_(posns),
        lookahead_(lookahead), cur_posn_(cur_posn), client_(client) {}

  int Rule() const { return rule_; }
  int Length() const { return length_; }
  // $k for k = 1..Length(); $0, $-1, ... are the entries below the rule's
  // first symbol (markers read them). Out of range gives a scratch null cell.
  VogExpr*& Val(int k);
  // The position cell of symbol k (same numbering).
  VogTokenList*& Posn(int k);
  int Lookahead() const { return lookahead_; }
  int Depth() const { return depth_; }
  VogParseClient& Client() { return client_; }

  // Hands the rule's tokens to `node` now, in place of the call after the
  // action.
  void RdcPosnTo(VogExpr* node);

  VogExpr* result = nullptr;             // $$
  VogTokenList* result_posn = nullptr;   // position cell of $$
  bool rdc_posn_due = true;              // the automatic RdcPosn is still to come

 private:
  bool InStack(int k) const { return k <= length_ && depth_ - length_ + k >= 0; }
  int rule_, length_, depth_;
  VogExpr** values_;        // cell of $1
  VogTokenList** posns_;    // cell of tokens 1
  int lookahead_;
  VogTokenList* cur_posn_;
  VogParseClient& client_;
  VogExpr* scratch_value_ = nullptr;
  VogTokenList* scratch_posn_ = nullptr;
};

// A rule's action; rules without one have a null entry and yield null.
using VogRuleAction = void (*)(VogReduction&);

// When reducing a rule during a trial ends the trial as a success.
enum class VogTrialEnd : uint8_t {
  kNone,
  kAlways,
  kOutermost,          // only when the running choice point is the only one
  kOutermostWithBase,  // as kOutermost, and only when $1 is not null
  kOwnChoices,         // only when every open choice point lies inside the rule's own text
};

struct VogGrammar {
  const VogParseTables* tables;
  const VogRuleAction* actions;     // tables->rule_count entries, or null
  const VogTrialEnd* trial_ends;    // tables->rule_count entries, or null
  // What a rule does when reduced during a trial (the mode switches of the
  // marker rules, so that tokens read ahead are read in the right modes);
  // tables->rule_count entries, or null.
  const VogRuleAction* trial_actions = nullptr;
};

struct VogParseRecord;

class VogParseDriver {
 public:
  VogParseDriver();
  ~VogParseDriver();
  VogParseDriver(const VogParseDriver&) = delete;
  VogParseDriver& operator=(const VogParseDriver&) = delete;

  // 0 when the input was accepted, 1 when the parse was aborted.
  int Parse(const VogGrammar& grammar, VogParseClient& client);

  // True while a trial parse runs (only meaningful during Parse).
  bool InTrial() const;
  // The position cell of the accepted start symbol; the caller owns it.
  VogTokenList* TakeAcceptedPosn();
  // Value and position cell of the last token read.
  VogExpr* TokenValue() const { return lval_; }
  VogTokenList* TokenPosn() const { return lposn_; }
  // Capacity of the lookahead queue (kept from parse to parse).
  int QueueCapacity() const { return static_cast<int>(qkinds_.size()); }

 private:
  enum class Step { kLoop, kReduce, kError, kRecover, kTrialEnd, kAccept, kAbort };

  Step Loop();
  Step Reduce(int rule);
  Step Error();
  Step Recover();
  // The one rule state s reduces by whatever the lookahead, or 0.
  int SoleReduction(int s) const;
  Step TrialEnd();
  int Finish(int result);

  int ReadToken();
  void QueueAppend(int kind, VogExpr* value, VogTokenList* posn);
  void Push(int state, VogExpr* value, VogTokenList* posn);
  void Reserve(VogParseRecord& rec, int cells);
  VogParseRecord* NewRecord(int cells);
  VogParseRecord* Snapshot();
  void Restore(const VogParseRecord& from);
  void ReleaseTrialTokens(int from, int to, int flag);
  void ReleaseConsumedEntries(const VogParseRecord& before, int flag);
  void DiscardStack(int from, int to, int flag);
  bool ChoicesWithin(int first) const;
  static void FreeChain(VogParseRecord* rec);

  const VogGrammar* grammar_ = nullptr;
  const VogParseTables* t_ = nullptr;
  VogParseClient* client_ = nullptr;
  bool running_ = false;

  VogParseRecord* live_ = nullptr;    // its `save` chain: the open choice points
  VogParseRecord* path_ = nullptr;    // choice points to replay, oldest first
  VogParseRecord* errctx_ = nullptr;  // most advanced failure of the running trial
  // The error being recovered from came out of a failed trial: the stack
  // is the trial's, whose symbols were reduced without their values.
  bool error_after_trial_ = false;
  int lookahead_ = -1;                // -1 = none held
  VogExpr* lval_ = nullptr;
  VogTokenList* lposn_ = nullptr;
  VogTokenList* accepted_posn_ = nullptr;
  int pending_rule_ = 0;

  // Lookahead queue: tokens read during trials, read again after backing up.
  std::vector<int> qkinds_;
  std::vector<VogExpr*> qvalues_;
  std::vector<VogTokenList*> qposns_;
  int qread_ = 0;
  int qend_ = 0;
};

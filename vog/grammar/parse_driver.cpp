#include "vog/grammar/parse_driver.h"

#include <algorithm>
#include <unordered_set>

namespace {
constexpr int kErrorToken = 256;
// A bound on the reductions one recovery makes before popping (each is one
// the parse would have made on a lookahead that fits).
constexpr int kMaxRecoveryReductions = 64;
constexpr int kEndOfInput = 0;
constexpr int kFirstStackCells = 16;
constexpr int kFirstQueueCells = 16;
}  // namespace

// One parse state: the live one, a saved choice point, the error context or
// a record of the replay path. The three stacks always have the same size
// and the same top.
struct VogParseRecord {
  VogParseRecord* save = nullptr;  // next older choice point
  int state = 0;                   // state in which the choice point was taken
  int errflag = 0;                 // error-recovery counter 0..3
  int top = 0;                     // index of the top cell
  int lexeme = 0;                  // queue read index of the choice point
  int ctry = 0;                    // conflict-list index being tried
  uint32_t modes = 0;              // the client's modes at this point
  std::vector<int> ss;
  std::vector<VogExpr*> vs;
  std::vector<VogTokenList*> ps;
};

VogExpr*& VogReduction::Val(int k) {
  if (!InStack(k)) {
    scratch_value_ = nullptr;
    return scratch_value_;
  }
  return values_[k - 1];
}

VogTokenList*& VogReduction::Posn(int k) {
  if (!InStack(k)) {
    scratch_posn_ = nullptr;
    return scratch_posn_;
  }
  return posns_[k - 1];
}

void VogReduction::RdcPosnTo(VogExpr* node) {
  client_.RdcPosn(&result_posn, posns_, values_, length_, depth_, lookahead_, cur_posn_, node);
  rdc_posn_due = false;
}

VogParseDriver::VogParseDriver() = default;

VogParseDriver::~VogParseDriver() {
  FreeChain(live_);
  FreeChain(path_);
  FreeChain(errctx_);
}

bool VogParseDriver::InTrial() const { return live_ != nullptr && live_->save != nullptr; }

VogTokenList* VogParseDriver::TakeAcceptedPosn() {
  VogTokenList* p = accepted_posn_;
  accepted_posn_ = nullptr;
  return p;
}

void VogParseDriver::FreeChain(VogParseRecord* rec) {
  while (rec != nullptr) {
    VogParseRecord* next = rec->save;
    delete rec;
    rec = next;
  }
}

VogParseRecord* VogParseDriver::NewRecord(int cells) {
  auto* rec = new VogParseRecord;
  rec->ss.assign(cells, 0);
  rec->vs.assign(cells, nullptr);
  rec->ps.assign(cells, nullptr);
  return rec;
}

// Capacity for `cells` cells; grows geometrically so that long parses and
// long trials copy each cell only a bounded number of times.
void VogParseDriver::Reserve(VogParseRecord& rec, int cells) {
  int size = static_cast<int>(rec.ss.size());
  if (cells <= size) return;
  int grown = std::max(cells, size * 2);
  rec.ss.resize(grown, 0);
  rec.vs.resize(grown, nullptr);
  rec.ps.resize(grown, nullptr);
}

// A copy of the live stacks (top + 1 cells each), state and counter.
VogParseRecord* VogParseDriver::Snapshot() {
  int cells = live_->top + 1;
  VogParseRecord* rec = NewRecord(cells + 4);
  std::copy_n(live_->ss.begin(), cells, rec->ss.begin());
  std::copy_n(live_->vs.begin(), cells, rec->vs.begin());
  std::copy_n(live_->ps.begin(), cells, rec->ps.begin());
  rec->top = live_->top;
  rec->state = live_->ss[live_->top];
  rec->errflag = live_->errflag;
  rec->lexeme = qread_;
  rec->modes = client_->Modes();
  return rec;
}

// Stacks of a saved record back into the live record (the counter stays).
void VogParseDriver::Restore(const VogParseRecord& from) {
  int cells = from.top + 1;
  Reserve(*live_, cells + 1);
  std::copy_n(from.ss.begin(), cells, live_->ss.begin());
  std::copy_n(from.vs.begin(), cells, live_->vs.begin());
  std::copy_n(from.ps.begin(), cells, live_->ps.begin());
  live_->top = from.top;
  live_->ss[live_->top] = from.state;
  client_->SetModes(from.modes);
}

void VogParseDriver::Push(int state, VogExpr* value, VogTokenList* posn) {
  VogParseRecord& rec = *live_;
  if (rec.top + 1 >= static_cast<int>(rec.ss.size())) Reserve(rec, rec.top + 2);
  ++rec.top;
  rec.ss[rec.top] = state;
  rec.vs[rec.top] = value;
  rec.ps[rec.top] = posn;
}

void VogParseDriver::QueueAppend(int kind, VogExpr* value, VogTokenList* posn) {
  if (qend_ >= static_cast<int>(qkinds_.size())) {
    size_t grown = std::max<size_t>(kFirstQueueCells, qkinds_.size() * 2);
    qkinds_.resize(grown, 0);
    qvalues_.resize(grown, nullptr);
    qposns_.resize(grown, nullptr);
  }
  qkinds_[qend_] = kind;
  qvalues_[qend_] = value;
  qposns_[qend_] = posn;
  ++qend_;
}

// Unread queued tokens first; during a trial every token read is queued.
int VogParseDriver::ReadToken() {
  if (qread_ < qend_) {
    lval_ = qvalues_[qread_];
    lposn_ = qposns_[qread_];
    return qkinds_[qread_++];
  }
  lval_ = nullptr;
  lposn_ = nullptr;
  int kind = client_->Lex(&lval_, &lposn_);
  if (kind < 0) kind = kEndOfInput;
  if (InTrial()) {
    QueueAppend(kind, lval_, lposn_);
    qread_ = qend_;
  }
  return kind;
}

int VogParseDriver::Parse(const VogGrammar& grammar, VogParseClient& client) {
  if (running_) return 1;
  running_ = true;
  grammar_ = &grammar;
  t_ = grammar.tables;
  client_ = &client;

  live_ = NewRecord(kFirstStackCells);
  live_->top = 0;
  live_->ss[0] = 0;
  path_ = nullptr;
  errctx_ = nullptr;
  error_after_trial_ = false;
  lookahead_ = -1;
  lval_ = nullptr;
  lposn_ = nullptr;
  accepted_posn_ = nullptr;
  // Entries left unread by an aborted parse would hand out another parse's
  // tokens: every parse starts with an empty queue.
  qread_ = qend_ = 0;

  Step step = Step::kLoop;
  for (;;) {
    switch (step) {
      case Step::kLoop: step = Loop(); break;
      case Step::kReduce: step = Reduce(pending_rule_); break;
      case Step::kError: step = Error(); break;
      case Step::kRecover: step = Recover(); break;
      case Step::kTrialEnd: step = TrialEnd(); break;
      case Step::kAccept: return Finish(0);
      case Step::kAbort: return Finish(1);
    }
  }
}

// One step of the automaton in the state on top of the stack.
VogParseDriver::Step VogParseDriver::Loop() {
  const VogParseTables& t = *t_;
  int s = live_->ss[live_->top];

  if (t.defred[s] != 0) {
    pending_rule_ = t.defred[s];
    return Step::kReduce;
  }
  if (lookahead_ < 0) lookahead_ = ReadToken();

  int n = t.ConflictIndex(s, lookahead_);
  if (n >= 0) {
    int first = t.table[n];  // the first alternative to try
    if (t.ctable[first] == -1) {
      ++first;  // the list has no shift
    } else if (client_->ShiftRuledOut(lookahead_, lposn_)) {
      ++first;
      // One reduction left is no choice: no choice point, so that a replay
      // takes the same step without a record of it.
      if (t.ctable[first + 1] == -1) {
        pending_rule_ = t.ctable[first];
        return Step::kReduce;
      }
    }
    int ctry;
    if (path_ != nullptr) {
      // Replaying a confirmed trial: take the alternative it recorded.
      VogParseRecord* rec = path_;
      path_ = rec->save;
      ctry = rec->ctry;
      bool same = rec->state == s;
      delete rec;
      if (!same) return Step::kAbort;
    } else {
      VogParseRecord* save = Snapshot();
      save->save = live_->save;
      ctry = first;
      save->ctry = ctry;
      if (live_->save == nullptr && qread_ == qend_) {
        // First choice point: the queue restarts with the lookahead, unread.
        qread_ = qend_ = 0;
        if (lookahead_ >= 0) {
          QueueAppend(lookahead_, lval_, lposn_);
          lookahead_ = -1;
        }
      }
      if (lookahead_ >= 0) {  // it came from the queue: read it again later
        --qread_;
        lookahead_ = -1;
      }
      save->lexeme = qread_;
      live_->save = save;
    }
    if (ctry == t.table[n]) {  // the shift alternative
      if (lookahead_ < 0) ++qread_;
      lookahead_ = -1;
      if (live_->errflag > 0) --live_->errflag;
      Push(t.ctable[ctry], lval_, lposn_);
      return Step::kLoop;
    }
    pending_rule_ = t.ctable[ctry];
    return Step::kReduce;
  }

  n = t.ShiftIndex(s, lookahead_);
  if (n >= 0) {
    lookahead_ = -1;
    if (live_->errflag > 0) --live_->errflag;
    Push(t.table[n], lval_, lposn_);
    return Step::kLoop;
  }
  n = t.ReduceIndex(s, lookahead_);
  if (n >= 0) {
    pending_rule_ = t.table[n];
    return Step::kReduce;
  }
  return Step::kError;
}

VogParseDriver::Step VogParseDriver::Reduce(int rule) {
  const VogParseTables& t = *t_;
  VogParseRecord& rec = *live_;
  int m = t.len[rule];
  Reserve(rec, rec.top + 2);
  VogExpr** values = rec.vs.data() + rec.top - m + 1;
  VogTokenList** posns = rec.ps.data() + rec.top - m + 1;
  VogExpr* result = nullptr;
  VogTokenList* result_posn = nullptr;

  if (InTrial()) {
    // No actions in a trial but the mode switches; some rules confirm the
    // alternative being tried.
    if (grammar_->trial_actions != nullptr && grammar_->trial_actions[rule] != nullptr) {
      VogReduction red(rule, m, rec.top, values, posns, lookahead_, lposn_, *client_);
      grammar_->trial_actions[rule](red);
    }
    VogTrialEnd end = grammar_->trial_ends ? grammar_->trial_ends[rule] : VogTrialEnd::kNone;
    bool outermost = rec.save->save == nullptr;
    if (end == VogTrialEnd::kAlways ||
        (end == VogTrialEnd::kOutermost && outermost) ||
        (end == VogTrialEnd::kOutermostWithBase && outermost && m > 0 && values[0] != nullptr) ||
        (end == VogTrialEnd::kOwnChoices && m > 0 && ChoicesWithin(rec.top - m + 1)))
      return Step::kTrialEnd;
  } else {
    VogReduction red(rule, m, rec.top, values, posns, lookahead_, lposn_, *client_);
    VogRuleAction action = grammar_->actions ? grammar_->actions[rule] : nullptr;
    if (action != nullptr) action(red);
    if (red.rdc_posn_due)
      client_->RdcPosn(&red.result_posn, posns, values, m, rec.top, lookahead_, lposn_,
                       red.result);
    result = red.result;
    result_posn = red.result_posn;
  }

  rec.top -= m;
  int below = rec.ss[rec.top];
  int lhs = t.lhs[rule];
  if (below == 0 && lhs == 0) {
    Push(t.final_state, result, result_posn);
    accepted_posn_ = result_posn;
    if (lookahead_ < 0) lookahead_ = ReadToken();
    if (lookahead_ == kEndOfInput) return InTrial() ? Step::kTrialEnd : Step::kAccept;
    return Step::kLoop;
  }
  Push(t.Goto(lhs, below), result, result_posn);
  return Step::kLoop;
}

// Every open choice point was taken while the stack held the entry `first`
// of the live stack, the first symbol of the rule being reduced: the trials
// began inside that rule's text, whose reduction settles them.
bool VogParseDriver::ChoicesWithin(int first) const {
  const VogTokenList* own = live_->ps[first];
  if (own == nullptr) return false;
  for (const VogParseRecord* s = live_->save; s != nullptr; s = s->save)
    if (s->top < first || s->ps[first] != own) return false;
  return true;
}

// A syntax error: inside a trial, back up to the next untried alternative;
// when every alternative has failed, report at the most advanced failure.
VogParseDriver::Step VogParseDriver::Error() {
  const VogParseTables& t = *t_;
  if (live_->errflag != 0) return Step::kRecover;
  bool reported = false;
  while (live_->save != nullptr) {
    VogParseRecord* save = live_->save;
    if (errctx_ == nullptr || errctx_->lexeme < qread_) {
      delete errctx_;
      errctx_ = Snapshot();
    }
    qread_ = save->lexeme;
    lookahead_ = -1;
    Restore(*save);
    int ctry = ++save->ctry;
    if (t.ctable[ctry] >= 0) {
      pending_rule_ = t.ctable[ctry];
      return Step::kReduce;
    }
    int first = save->lexeme;
    live_->save = save->save;
    if (live_->save == nullptr) {
      // The trial has failed: continue from its most advanced error.
      qread_ = errctx_->lexeme;
      if (qread_ > 0) {
        lookahead_ = qkinds_[qread_ - 1];
        lval_ = qvalues_[qread_ - 1];
        lposn_ = qposns_[qread_ - 1];
      }
      Restore(*errctx_);
      delete errctx_;
      errctx_ = nullptr;
      error_after_trial_ = true;
      // The error is reported before the text the trial leaves behind goes
      // to the discard hooks: that text is this error's (an earlier error's
      // node takes none of it), the text before the trial first.
      client_->SyntaxError("syntax error", lookahead_, lval_, lposn_);
      reported = true;
      ReleaseConsumedEntries(*save, 1);
      ReleaseTrialTokens(first, qread_ - 1, 1);
    }
    delete save;
  }
  if (!reported) client_->SyntaxError("syntax error", lookahead_, lval_, lposn_);
  return Step::kRecover;
}

// The one rule state s reduces by, whatever the lookahead; 0 when it
// reduces by none, by several, or offers a choice.
int VogParseDriver::SoleReduction(int s) const {
  const VogParseTables& t = *t_;
  if (t.defred[s] != 0) return t.defred[s];
  int rule = 0;
  for (int token = 0; token <= t.max_token; ++token) {
    if (t.ConflictIndex(s, token) >= 0) return 0;
    int n = t.ReduceIndex(s, token);
    if (n < 0) continue;
    if (rule != 0 && t.table[n] != rule) return 0;
    rule = t.table[n];
  }
  return rule;
}

VogParseDriver::Step VogParseDriver::Recover() {
  VogParseRecord& rec = *live_;
  bool trial = InTrial();
  if (rec.errflag < 3) {
    rec.errflag = 3;
    const bool after_trial = error_after_trial_;
    error_after_trial_ = false;
    // What the stack holds complete is reduced before recovery pops
    // anything: a clause before one the grammar does not know keeps its
    // node (an ASSIGN clause before COLLATING SEQUENCE, say) instead of
    // going to the syntax-error node with the unknown one. Only rules the
    // state reduces by whatever comes next, and none of no symbols: those
    // would begin what was never read. Nor after a failed trial: the
    // stack it leaves holds symbols without values, which no action may
    // build on.
    for (int i = 0; !trial && !after_trial && i < kMaxRecoveryReductions; ++i) {
      const int s = rec.ss[rec.top];
      if (t_->ShiftIndex(s, kErrorToken) >= 0) break;
      const int rule = SoleReduction(s);
      if (rule <= 0 || t_->lhs[rule] <= 0 || t_->len[rule] == 0 || t_->len[rule] > rec.top) break;
      Reduce(rule);
    }
    const int top = rec.top;
    int n = -1;
    while ((n = t_->ShiftIndex(rec.ss[rec.top], kErrorToken)) < 0 && rec.top > 0) --rec.top;
    // The entries popped go to the discard hooks together.
    if (!trial) DiscardStack(rec.top + 1, top, 1);
    for (int i = rec.top + 1; i <= top; ++i) {
      rec.vs[i] = nullptr;
      rec.ps[i] = nullptr;
    }
    if (n < 0) return Step::kAbort;
    Push(t_->table[n], nullptr, nullptr);
    return Step::kLoop;
  }
  if (lookahead_ == kEndOfInput) return Step::kAbort;
  if (!trial) {
    client_->DiscardVal(lval_, 0);
    client_->DiscardPosn(lposn_, 0);
  }
  lookahead_ = -1;
  return Step::kLoop;
}

// Entries from..to of the live stack to the discard hooks in one batch, the
// top first, as recovery pops them.
void VogParseDriver::DiscardStack(int from, int to, int flag) {
  if (from > to) return;
  VogParseRecord& rec = *live_;
  std::vector<VogExpr*> values;
  std::vector<VogTokenList*> posns;
  for (int i = to; i >= from; --i) {
    if (rec.ps[i] == accepted_posn_) accepted_posn_ = nullptr;
    values.push_back(rec.vs[i]);
    posns.push_back(rec.ps[i]);
  }
  client_->DiscardEntries(values.data(), posns.data(), static_cast<int>(values.size()), flag);
}

// A trial that failed everywhere leaves the stack of its most advanced
// error, on which the entries that the trial reduced hold null: the real
// values that stood there before the trial began (nodes built before it)
// would be lost. They go to the discard hooks like the entries that
// recovery pops.
void VogParseDriver::ReleaseConsumedEntries(const VogParseRecord& before, int flag) {
  const VogParseRecord& rec = *live_;
  int same = 0;
  while (same <= before.top && same <= rec.top && before.vs[same] == rec.vs[same] &&
         before.ps[same] == rec.ps[same])
    ++same;
  if (same > before.top) return;
  std::unordered_set<const void*> held;
  for (int i = same; i <= rec.top; ++i) {
    if (rec.vs[i] != nullptr) held.insert(rec.vs[i]);
    if (rec.ps[i] != nullptr) held.insert(rec.ps[i]);
  }
  std::vector<VogExpr*> values;
  std::vector<VogTokenList*> posns;
  for (int i = before.top; i >= same; --i) {
    VogExpr* v = before.vs[i];
    VogTokenList* p = before.ps[i];
    values.push_back(v != nullptr && held.count(v) == 0 ? v : nullptr);
    posns.push_back(p != nullptr && held.count(p) == 0 ? p : nullptr);
  }
  client_->DiscardEntries(values.data(), posns.data(), static_cast<int>(values.size()), flag);
}

// Tokens read during a trial that no cell of the live stack holds any more:
// the trial reduced them into symbols whose values and positions are null,
// so a stack carried over from the trial has lost them. They go to the
// discard hooks like the entries that error recovery pops, so that their
// source text reaches the syntax-error node and nothing leaks.
void VogParseDriver::ReleaseTrialTokens(int from, int to, int flag) {
  if (from >= to) return;
  const VogParseRecord& rec = *live_;
  std::unordered_set<const void*> held;
  for (int i = 0; i <= rec.top; ++i) {
    if (rec.vs[i] != nullptr) held.insert(rec.vs[i]);
    if (rec.ps[i] != nullptr) held.insert(rec.ps[i]);
  }
  for (int i = from; i < to; ++i) {
    if (qvalues_[i] != nullptr && held.count(qvalues_[i]) == 0) client_->DiscardVal(qvalues_[i], flag);
    if (qposns_[i] != nullptr && held.count(qposns_[i]) == 0) client_->DiscardPosn(qposns_[i], flag);
    qvalues_[i] = nullptr;
    qposns_[i] = nullptr;
  }
}

// The alternative being tried is confirmed: replay from the oldest choice
// point, for real, taking the recorded alternative at each conflict.
VogParseDriver::Step VogParseDriver::TrialEnd() {
  if (path_ != nullptr) return Step::kAbort;
  while (live_->save != nullptr) {
    VogParseRecord* save = live_->save;
    live_->save = save->save;
    save->save = path_;
    path_ = save;
  }
  delete errctx_;
  errctx_ = nullptr;
  lookahead_ = -1;
  qread_ = path_->lexeme;
  Restore(*path_);
  return Step::kLoop;
}

int VogParseDriver::Finish(int result) {
  delete errctx_;
  errctx_ = nullptr;
  if (result != 0) {
    // Abort: hand every remaining cell to the discard hooks (the top one
    // too: it may hold an error node with the tokens recovery kept), and the
    // unread queued tokens, which no later parse may read.
    VogParseRecord& rec = *live_;
    if (rec.save != nullptr) {
      // Aborted inside a trial: back to where it began, so that the cells
      // of the real parse and every token read since are discarded once.
      const VogParseRecord* oldest = rec.save;
      while (oldest->save != nullptr) oldest = oldest->save;
      qread_ = oldest->lexeme;
      lookahead_ = -1;
      Restore(*oldest);
    }
    for (int i = 0; i <= rec.top; ++i)
      if (rec.ps[i] == accepted_posn_) accepted_posn_ = nullptr;
    client_->DiscardEntries(rec.vs.data(), rec.ps.data(), rec.top + 1, 2);
    // The lookahead that recovery could not shift (the stack ran empty)
    // goes first, unless the queue still holds it; the end of input has no
    // value and its position is the client's.
    if (lookahead_ >= 0 && lookahead_ != kEndOfInput) {
      bool queued = false;
      for (int i = qread_; i < qend_ && !queued; ++i)
        queued = (lval_ != nullptr && qvalues_[i] == lval_) || (lposn_ != nullptr && qposns_[i] == lposn_);
      if (!queued) {
        client_->DiscardVal(lval_, 2);
        client_->DiscardPosn(lposn_, 2);
      }
    }
    for (int i = qread_; i < qend_; ++i) {
      client_->DiscardVal(qvalues_[i], 2);
      client_->DiscardPosn(qposns_[i], 2);
    }
    lookahead_ = -1;
    lval_ = nullptr;
    lposn_ = nullptr;
    qread_ = qend_ = 0;
  }
  FreeChain(live_);
  live_ = nullptr;
  FreeChain(path_);
  path_ = nullptr;
  running_ = false;
  return result;
}

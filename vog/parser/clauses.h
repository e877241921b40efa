// Clause collectors: the node of a paragraph or entry whose clauses come in
// any order, filled one clause at a time, each slot at most once; the CICS
// form also places command options by the option placement table.
#pragma once

#include "vog/ops/oper.h"
#include "vog/tokens/token.h"

class VogExpr;
class VogParserImpl;

class VogClauseCollector {
 public:
  constexpr VogClauseCollector() = default;
  VogClauseCollector(const VogClauseCollector&) = delete;
  VogClauseCollector& operator=(const VogClauseCollector&) = delete;
  ~VogClauseCollector() { Release(); }

  VogExpr* Begin(VogExpr* node);
  int SetClause(int slot, VogExpr* clause);
  void AddToList(int slot, VogOper list_code, VogExpr* clause);
  VogExpr* End();
  void BeginCics(VogExpr* command);
  int AddCicsOption(VogExpr* option);
  // End, and the parser's pending syntax-error node, when it was refused as
  // an option of this command, gives its tokens to the command.
  VogExpr* EndCics();

  // Idle again: the held node deleted, the collected tokens cleared.
  void Release();

  // Both watched during a parse (VogExprOper::watched_cells): recovery may
  // delete either with the subtree or the error node they are part of.
  VogExpr* node = nullptr;
  int count = 0;
  VogTokenList collected;
  VogExpr* pending = nullptr;
  // The parser's pending syntax-error node was offered as an option.
  bool error_refused = false;

 private:
  int Place(VogExpr* option);
  void RefuseOption(VogExpr* option);
  // Moves the tokens of a refused clause to the end of `collected`; those
  // of a clause given twice are marked ignored.
  void Collect(VogExpr* refused, bool ignored = false);
  // Moves `collected` away to a node's list.
  void HandOver(VogTokenList& to);
  // The last cell of `collected` while Collect fills it (null: not known),
  // so that a long run of refused clauses costs their tokens only.
  VogTokenCell* collected_end_ = nullptr;
};

extern VogClauseCollector ConfigClauses;
extern VogClauseCollector SpecialNamesClauses;
extern VogClauseCollector SubClauses;
extern VogClauseCollector SelectClauses;
extern VogClauseCollector FdClauses;
extern VogClauseCollector EntryClauses;
extern VogClauseCollector RdClauses;
extern VogClauseCollector ScreenClauses;
extern VogClauseCollector CicsOptions;
// Every collector above, for what goes through them all.
inline constexpr int kVogClauseCollectorCount = 9;
extern VogClauseCollector* const VogAllClauseCollectors[kVogClauseCollectorCount];

// Turns ACCEPT and DISPLAY screen items of a finished program that use no
// screen feature into console items.
void VogProcessScreenItems(VogParserImpl* parser, VogExpr* program);

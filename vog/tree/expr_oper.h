// VogExprOper: the node class of every operation with argument slots.
#pragma once

#include "vog/tree/expr.h"

class VogExprOper : public VogExpr {
 public:
  // The slot table. Inserting into the middle of a long list (a symbol table
  // taking names out of order) leaves the free room as a gap just after the
  // insert, so that the next insert near it moves few slots: logical slot i
  // stands at slots[i] before gap_at and at slots[i + free room] from it on.
  // Index accessors map through the gap; anything that reads the table as a
  // whole closes it first (CloseGap), which moves it behind the last slot.
  VogArgSlot** slots = nullptr;
  int32_t slot_cap = 0;  // room in slots; lists grow it by halves so appends stay cheap
  static constexpr int32_t kNoGap = INT32_MAX;
  int32_t gap_at = kNoGap;  // kNoGap: the free room is behind the last slot
  uint16_t subdiv_no = 0;
  uint8_t saved_col = 0;
  bool watched = false;  // may stand in a watched cell (MarkWatched)
  int16_t* subdivs = nullptr;

  // Cells that forget their node when the node is deleted, whoever deletes
  // it: the parser's pending syntax-error node, the procedure division,
  // section and paragraph it files units into, and the node and pending
  // option of each clause collector (operation nodes), which many edits,
  // error recovery above all, may delete together with the subtree that
  // holds them. Only a node marked with MarkWatched is looked for, so
  // whoever puts a node into a watched cell marks it.
  static constexpr int kWatchedCells = 24;
  static VogExpr** watched_cells[kWatchedCells];
  // The cells in use are the first ones: none outside a parse, so that the
  // deletion of a finished tree looks at none.
  static int watched_in_use;
  static void MarkWatched(VogExpr* node);

  explicit VogExprOper(VogOper code);
  VogExprOper(VogOper code, VogExpr* a1);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2, VogExpr* a3);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5, VogExpr* a6);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5, VogExpr* a6,
              VogExpr* a7);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5, VogExpr* a6,
              VogExpr* a7, VogExpr* a8);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5, VogExpr* a6,
              VogExpr* a7, VogExpr* a8, VogExpr* a9);
  VogExprOper(VogOper code, VogExpr* a1, VogExpr* a2, VogExpr* a3, VogExpr* a4, VogExpr* a5, VogExpr* a6,
              VogExpr* a7, VogExpr* a8, VogExpr* a9, VogExpr* a10);
  // Array form: count slots, element i of kids (when kids is not null) in slot i.
  VogExprOper(VogOper code, VogExpr** kids, int count);
  VogExprOper(const VogExprOper& other);

  VogExpr* Clone() const override;
  ~VogExprOper() override;
  void SetOper(VogOper code, int reset, int shrink) override;
  VogExpr* Args(int ix) override;
  VogArgSlot* ArgSlots(int ix) override;
  void SetArg(int ix, VogExpr* child, int src_order = -1, int state = 0) override;
  void SetArgNoDel(int ix, VogExpr* child) override;
  void SetArg(int ix, VogArgSlot* slot) override;
  void SetArgToList(int ix, VogOper list_code, VogExpr* node) override;
  void AddArg(VogExpr* child) override;
  void InsArg(VogExpr* child, int pos) override;
  void InsSibBefore(VogExpr* node) override;
  void InsSibAfter(VogExpr* node) override;
  VogExpr* DelArg(int ix, int mode, int fill) override;
  VogArgSlot* DelArgSlot(int ix, int mode, int fill) override;
  int FindArg(const VogExpr* node) override;
  int PrettyPrintOper(int measure, int break_request = 0) override;
  void PutTic(std::ostream& os) override;
  int GetTic(std::istream& is, VString& err) override;
  void Dump(std::ostream& os) override;

  void DumpArgs(std::ostream& os);
  // Moves the free room behind the last slot, so that slots[0 .. arg_no) are the slots in order.
  void CloseGap() {
    if (gap_at != kNoGap) MoveGapToEnd();
  }
  // Reads a list node's slots from TIC text, count of them, each appended.
  int GetTicList(std::istream& is, int count, VString& err);

 protected:
  void InitKids(VogExpr* const* kids, int n);
  void MakeSlots(int n);
  void GrowSlots(int need);
  void MoveGapToEnd();
  VogArgSlot*& Slot(int ix) { return slots[ix < gap_at ? ix : ix + (slot_cap - arg_no)]; }
  VogArgSlot* Slot(int ix) const { return slots[ix < gap_at ? ix : ix + (slot_cap - arg_no)]; }
  // Takes a node that is about to be stored out of the slot it still stands in.
  void DetachForStore(VogExpr* child);
  int BadIndex(int ix) const { return ix < 0 || ix >= arg_no; }
  void PutTicSlots(std::ostream& os);
  int GetTicSlots(std::istream& is, VString& err);
  int GetTicSlot(std::istream& is, int i, VString& err);
};

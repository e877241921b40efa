// Bit runs: consecutive bit items of the elementary list, across group
// boundaries but not across records. Each run is closed by a FILLER of its byte length,
// inserted after its last item for the calculation and removed afterwards.
#include "generator/bit_layout.h"

#include "vog/layout/picture.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"

namespace {

bool HasSubordinates(VogExpr* entry) {
  VogExpr* holder = entry->parent;
  return holder && holder->oper == DECL_DD && VogSlotIfSet(holder, DDH_ARGS) != nullptr;
}

bool IsBitItem(VogExpr* entry) { return VogDataItemUsage(entry) == DU_BIT; }

// The holder of the record (level 01 or 77) an entry belongs to.
VogExpr* RecordOf(VogExpr* entry) {
  VogExpr* top = nullptr;
  for (VogExpr* n = entry->parent; n != nullptr && !n->IsNull(); n = n->parent)
    if (n->oper == DECL_DD) top = n;
  return top;
}

// A run ends at a record's end: the bits of the next record are stored in
// that record's own bytes.
bool ContinuesRun(const std::vector<VogExpr*>& items, size_t i) {
  return i > 0 && IsBitItem(items[i - 1]) && RecordOf(items[i - 1]) == RecordOf(items[i]);
}

constexpr int64_t kFarBits = int64_t(1) << 40;

int64_t RoundUpBytes(int64_t bits) { return (bits + 7) / 8; }

// A FILLER of n bytes at the level of the run's last item.
VogExpr* NewFillerHolder(VogExpr* last_bit_item, int64_t bytes) {
  VogExpr* entry = new VogExprOper(DECL_DD_ENTRY);
  entry->SetArg(DD_DATA_NAME, new VogExprOper(EX_FILLER));
  VogExpr* level = VogSlotIfSet(last_bit_item, DD_LEVEL);
  if (level) entry->SetArg(DD_LEVEL, level->Clone());
  // X(n) rather than n times X: a run may take more bytes than a picture
  // string holds characters.
  std::string x = "X(" + std::to_string(bytes) + ")";
  entry->SetArg(DD_PICTURE, new VogExprOper(DX_PICTURE, new VogCharString(VString(x.c_str()))));
  VogExpr* holder = new VogExprOper(DECL_DD);
  holder->SetArg(DDH_ENTRY, entry);
  return holder;
}

}  // namespace

void CollectElementaryEntries(VogExpr* node, std::vector<VogExpr*>& out) {
  if (node == nullptr || node->IsNull()) return;
  if (node->oper == DECL_DD_ENTRY && !HasSubordinates(node)) {
    VogExpr* name = VogSlotIfSet(node, DD_DATA_NAME);
    if (name && (name->oper == NAMED_OBJ_DEF || name->oper == EX_FILLER)) out.push_back(node);
  }
  for (int i = 0; i < node->arg_no; ++i) {
    VogArgSlot* s = node->ArgSlots(i);
    if (s && s->arg) CollectElementaryEntries(s->arg, out);
  }
}

int64_t BitItemBits(VogExpr* entry) {
  VogExpr* clause = VogSlotIfSet(entry, DD_PICTURE);
  VogExpr* pic = clause ? VogSlotIfSet(clause, 0) : nullptr;
  VString unrolled, err;
  if (pic && pic->HasImage()) VogUnrollPicStr(pic->Value(), unrolled, entry, err);
  int64_t bits = unrolled.Len();
  VogExpr* occurs = VogSlotIfSet(entry, DD_OCCURS);
  VogExpr* times = occurs ? VogSlotIfSet(occurs, DX_OCCURS__TIMES) : nullptr;
  VogExpr* first = times ? VogSlotIfSet(times, INT_RANGE_FROM) : nullptr;
  if (first) {
    VogExpr* v = VogCalcValueExpr(first);
    if (v && v->oper == INT_NUM_CONST && __builtin_mul_overflow(bits, v->IntValue(), &bits)) bits = kFarBits;
    delete v;
  }
  // Far beyond any record, and still far from overflowing when runs add up.
  return bits > kFarBits ? kFarBits : bits;
}

int ComputeBitLengthsOffsets(VogExpr* root, const VogLayoutOptions& options, VogTokenList* messages) {
  std::vector<VogExpr*> items;
  CollectElementaryEntries(root, items);
  std::vector<VogExpr*> fillers;

  // First pass: a FILLER after each run holds the bytes of its bits.
  int64_t bits = 0;
  size_t run_start = 0;
  bool in_run = false;
  auto close_for_storage = [&](VogExpr* last) {
    VogExpr* holder = NewFillerHolder(last, RoundUpBytes(bits));
    last->parent->InsSibAfter(holder);
    fillers.push_back(holder);
    in_run = false;
    bits = 0;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    if (in_run && !(IsBitItem(items[i]) && ContinuesRun(items, i))) close_for_storage(items[i - 1]);
    if (IsBitItem(items[i])) {
      if (!in_run) run_start = i, in_run = true;
      bits += BitItemBits(items[i]);
    }
  }
  if (in_run) close_for_storage(items.back());

  int rc = VogCalcLengthsAndOffsets(root, messages, 1, 1, 1, &options);

  // Second pass: every bit item is as long as its run's bytes.
  bits = 0;
  in_run = false;
  auto close_for_length = [&](size_t end) {
    int64_t bytes = RoundUpBytes(bits);
    for (size_t k = run_start; k < end; ++k) {
      VogExpr* len = VogSlotIfSet(items[k], DD_LENGTH);
      if (len && len->oper == INT_NUM_CONST)
        len->SetValue(bytes);
      else
        items[k]->SetArg(DD_LENGTH, new VogIntNumConst(bytes));
    }
    in_run = false;
    bits = 0;
  };
  for (size_t i = 0; i < items.size(); ++i) {
    if (in_run && !(IsBitItem(items[i]) && ContinuesRun(items, i))) close_for_length(i);
    if (IsBitItem(items[i])) {
      if (!in_run) run_start = i, in_run = true;
      bits += BitItemBits(items[i]);
    }
  }
  if (in_run) close_for_length(items.size());

  for (VogExpr* holder : fillers) delete holder->DelThis();
  return rc;
}

void BitSpan(int64_t& byte_offset, int64_t& length, int64_t bit_start, int64_t bit_count, int64_t& bit_offset) {
  byte_offset += bit_start / 8;
  bit_offset = bit_start % 8;
  const int64_t end = bit_offset + bit_count;
  length = end / 8 + (end % 8 != 0 ? 1 : 0);
}

// The source order of a node's argument slots: the order in which their
// clauses stood in the source text. Clauses that COBOL lets a writer put in
// any order are collected into fixed slots by the parser, which numbers each
// slot with its clause's running number in the source (the slot's
// source-order word). The leading slots of an operation stand in fixed order;
// list children past them are spread into one item per element, so that the
// elements of several clause lists can interleave as they did in the source.
// A symbol table is never spread: it holds no source text. The positions
// after parsing walk the slots in this order, and SourcePrint mode prints
// them in it.
#pragma once

class VogArgSlot;
class VogExpr;

// Result of VogExpr::SourceOrder when the order words disagree.
enum { VOG_SOURCE_ORDER_BAD = 51 };

// One entry of a source order: a slot, the node that holds it and its index
// there. The first element of a list past the fixed slots names the node and
// the list's slot number in it (it prints through the node's template); a
// later element names the list node and its own index (it prints through the
// list's separator).
struct VogSlotItem {
  VogArgSlot* slot = nullptr;
  VogExpr* root = nullptr;
  int index = -1;
};

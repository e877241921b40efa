// Links between nodes of one tree, and link lists.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "lbase/pool.h"
#include "lbase/vstring.h"

class VogExpr;

struct VogLink {
  VogExpr* target = nullptr;
  int32_t index = -1;
  void Dump(std::ostream& os) const;
};

struct VogLinkCell {
  VogLink link;
  VogLinkCell* next = nullptr;
  VogLinkCell* prev = nullptr;
  VOG_POOLED_CLASS
};

class VogLinkList {
 public:
  VogLinkCell* first = nullptr;
  VogLinkCell* last = nullptr;  // the cell Append adds after; null when empty

  VogLinkList() = default;
  VogLinkList(const VogLinkList& o);
  VogLinkList& operator=(const VogLinkList& o);
  ~VogLinkList() { Clear(); }

  void Clear();
  void Append(const VogLink& link);
  void Remove(const VogExpr* node);
  // Takes the one cell of a node listed once out of the list: searched from
  // both ends, so that a cell added or taken lately costs no walk of a long list.
  void RemoveOne(const VogExpr* node);
  // Unlinks and deletes a cell of this list.
  void Drop(VogLinkCell* cell);
  VogLink Nth(int i) const;
  int Count() const;
  void Dump(std::ostream& os) const;
  void PutTic(std::ostream& os) const;
  int GetTic(std::istream& is, VString& err);
};

extern const VogLink VogNullLink;
extern const VogLinkList VogEmptyLinkList;
// Writable stand-ins returned by the misuse defaults; reset before each use.
VogLink& VogNullLinkMutable();
VogLinkList& VogEmptyLinkListMutable();

void SetLinkExprFromIndex(VogLink* link);
unsigned char VogRenumberWalker(VogExpr* node, void* ctx);
unsigned char VogLinkIndexWalker(VogExpr* node, void* ctx);
unsigned char VogDupNodeWalker(VogExpr* node, void* ctx);
unsigned char VogLinkCheckWalker(VogExpr* node, void* ctx);
void VogCheckLink(VogLink* link, VogExpr* node, int must_point_back);

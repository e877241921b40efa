// Syntax-tree node base: VogExpr, its argument slots and the tree state block.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "lbase/pool.h"
#include "lbase/vstring.h"
#include "vog/ops/oper.h"
#include "vog/tokens/message.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"

class VogExpr;
class VogArgSlot;
struct VogLink;
struct VogSlotItem;
class VogLinkList;

// Called before every tree edit (kind 1..6, see the slot operations).
typedef void (*VogChangeHook)(int kind, VogExpr* node, VogExpr* child, int slot, const VString& text);

// Message callback through which every node operation reports.
typedef VogMessageCallback VogExprMsgCallback;

// Walk result codes.
enum : unsigned char {
  VOG_WALK_CHILDREN = 1,  // go on into the children
  VOG_WALK_SKIP = 2,      // do not visit the children
  VOG_WALK_AGAIN = 3,     // node replaced or removed: visit the same slot again
  VOG_WALK_STOP = 4       // end the whole walk
};

// The callbacks of a walk (see VogWalkTree in walk.h).
typedef unsigned char (*VogWalkFn)(VogExpr* node, void* ctx);
typedef unsigned char (*VogWalkPostFn)(VogExpr* node, void* ctx, unsigned char r);
typedef unsigned char (*VogWalkTokFn)(VogTokenList* tl, VogExpr* node, void* ctx);

class VogExpr {
 public:
  uint16_t oper = 0;
  // Slots in use; a list node may hold any number of children in memory.
  int32_t arg_no = 0;
  // Mark and length word: from-source mark in the low 2 bits, printed length above.
  unsigned from_src : 2;
  signed print_len : 14;
  VogExpr* parent = nullptr;
  int32_t node_ix = 0;
  uint32_t genp[2];
  VogTokenList tail;

  // ---- tree state block ----
  static int misuse_guard;
  static int null_slots;
  static int walk_trace;
  static int tic_trace;
  static int node_ctr;
  static VogExpr** check_nodes;
  static VogTokenList* check_messages;
  static VogExpr** tic_nodes;
  static int tic_node_count;
  static int dump_indent;
  static int dump_level;
  static VogExprMsgCallback error_callback;
  static VogChangeHook change_hook;
  static int symtab_trace;
  static int null_arg_guard;
  static char tic_result;
  static int check_count;

  explicit VogExpr(VogOper code);
  VogExpr(const VogExpr& other);
  VogExpr& operator=(const VogExpr&) = delete;

  // ---- virtual interface ----
  virtual VogExpr* Clone() const = 0;
  virtual ~VogExpr();
  virtual void DetachLinks() {}
  virtual void SetOper(VogOper code, int reset, int shrink);
  virtual int IsNull() const { return 0; }
  virtual int HasImage() const { return 0; }
  virtual const VString* Image();
  virtual VString Value();
  virtual int64_t IntValue();
  virtual int SetImage(const VString& image, VString& err);
  virtual void SetValue(const VString& text);
  virtual void SetValue(int64_t value);
  virtual VogExpr* Args(int ix);
  virtual VogArgSlot* ArgSlots(int ix);
  virtual void SetArg(int ix, VogExpr* child, int src_order = -1, int state = 0);
  virtual void SetArgNoDel(int ix, VogExpr* child);
  virtual void SetArg(int ix, VogArgSlot* slot);
  virtual void SetArgToList(int ix, VogOper list_code, VogExpr* node);
  virtual void AddArg(VogExpr* child);
  virtual void InsArg(VogExpr* child, int pos);
  virtual void InsSibBefore(VogExpr* node);
  virtual void InsSibAfter(VogExpr* node);
  virtual VogExpr* DelArg(int ix, int mode, int fill);
  virtual VogArgSlot* DelArgSlot(int ix, int mode, int fill);
  virtual int FindArg(const VogExpr* node);
  virtual int LinkCount() const { return 0; }
  virtual const char* LinkName() const { return nullptr; }
  virtual VogLink* Link();
  virtual int LinkListCount() const { return 0; }
  virtual const char* LinkListName() const { return nullptr; }
  virtual VogLinkList* Links();
  // Prints the node (measure 1: only computes widths); 0 on success. The
  // break request asks the node to break at all its break points.
  virtual int PrettyPrintOper(int measure, int break_request = 0);
  virtual void PutTic(std::ostream& os);
  virtual int GetTic(std::istream& is, VString& err);
  virtual void Dump(std::ostream& os);

  // ---- plain operations ----
  VogOper Oper() const { return oper; }
  int32_t ArgNo() const { return arg_no; }
  int FindMe(VogExpr** out_parent);
  VogArgSlot* FindMySlot();
  VogExpr* NextSib();
  VogExpr* PrevSib();
  VogExpr* DelThis();
  VogExpr* ReplThis(VogExpr* new_node);
  int SetSrcOrder(int number);
  VogTokenList* LeadTokens();
  // The argument slots in the order their clauses stood in the source
  // (vog/tree/source_order.h); 0, or VOG_SOURCE_ORDER_BAD with err set when
  // the slots' order words disagree (every slot is listed all the same).
  int SourceOrder(std::vector<VogSlotItem>& items, VString& err);

  // Symbol-table operations on a SYMBOL_TABLE_ELT_LIST node.
  class VogSymTabElt* SymTabFind(const VString& name, int32_t* pos);
  void SymTabAddElt(VogExpr* elt, int32_t pos);
  class VogSymTabElt* SymTabFindOrAdd(const VString& name);

  static void Report(VogExpr* node, int kind, const char* where, const char* text);
  static void ReportMisuse(VogExpr* node, const char* where);
  static int GetTicOp(std::istream& is, VogExpr** out, VString& err);

  // Node storage is filled with 0xAA when it is handed back.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
};

// One argument slot of an operation node: tokens in front of the child, the child,
// the state word and the source-order word.
class VogArgSlot {
 public:
  VogTokenList tokens;
  VogExpr* arg = nullptr;
  int16_t state = 0;
  int16_t src_order = -1;

  VOG_POOLED_CLASS

  VogArgSlot() = default;
  VogArgSlot(const VogArgSlot&) = delete;
  VogArgSlot& operator=(const VogArgSlot&) = delete;
  ~VogArgSlot();
};

// The shared empty string returned by Image() defaults.
const VString& VogEmptyImage();


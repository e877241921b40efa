// The data-layout calculator.
#include "vog/layout/layout.h"

#include <cstdarg>
#include <iostream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vog/layout/picture.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"
#include "vog/util/dataitem.h"

VogLayoutStateT VogLayoutState;

static VogLayoutStateT& St() { return VogLayoutState; }

// ---- slot helpers ----

VogExpr* VogSlotIfSet(VogExpr* node, int slot) {
  if (!node || slot < 0 || slot >= node->arg_no) return nullptr;
  VogArgSlot* s = node->ArgSlots(slot);
  VogExpr* a = s ? s->arg : nullptr;
  return a && a->oper != NULL_NODE ? a : nullptr;
}

bool VogSlotInt(VogExpr* node, int slot, int64_t* value) {
  VogExpr* a = VogSlotIfSet(node, slot);
  if (!a || a->oper != INT_NUM_CONST) return false;
  *value = static_cast<VogIntNumConst*>(a)->value;
  return true;
}

static int64_t SlotIntOr(VogExpr* node, int slot, int64_t dflt) {
  int64_t v = dflt;
  VogSlotInt(node, slot, &v);
  return v;
}

// Creates the computed slot with 0 when it is empty.
static void EnsureNum(VogExpr* node, int slot) {
  VogExpr* a = VogSlotIfSet(node, slot);
  if (!a || a->oper != INT_NUM_CONST) node->SetArg(slot, new VogIntNumConst(VString("0"), 0), -1, 0);
}

static void SetNum(VogExpr* node, int slot, int64_t v) {
  EnsureNum(node, slot);
  node->Args(slot)->SetValue(v);
}

static int64_t Level(VogExpr* entry) { return SlotIntOr(entry, 0, 0); }

static void Msg(VogExpr* at, const VString& text) {
  if (!St().Messages) return;
  VogTxtPosn p = VogSrcPosnBegWalker(at);
  St().Messages->AddMessage(MSG_ERR, &p, text);
}

static bool Known(int64_t v) { return v != VOG_UNKNOWN; }

// Wrapping 64-bit arithmetic without signed overflow.
static int64_t WAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
static int64_t WSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
static int64_t WMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

static int64_t Round8(int64_t n) {
  if (!Known(n)) return VOG_UNKNOWN;  // an unknown record keeps what follows unknown
  return static_cast<int64_t>((static_cast<uint64_t>(n) + 7u) >> 3 << 3);
}

// ---- trace ----

void VogLayoutTrace(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      std::cout << *p;
      continue;
    }
    ++p;
    switch (*p) {
      case '%':
        std::cout << '%';
        break;
      case 'D': {
        VogExpr* n = va_arg(ap, VogExpr*);
        std::cout << '\n';
        if (n) n->Dump(std::cout);
        break;
      }
      case 'c':
        std::cout << static_cast<char>(va_arg(ap, int));
        break;
      case 'd':
        std::cout << va_arg(ap, int);
        break;
      case 's': {
        const char* s = va_arg(ap, const char*);
        std::cout << (s ? s : "");
        break;
      }
      case '\0':
        --p;
        break;
      default:
        std::cout << '?';
        break;
    }
  }
  va_end(ap);
}

// ---- structure queries ----

static VogExpr* EntryOf(VogExpr* holder) {
  return holder && holder->oper == DECL_DD ? VogSlotIfSet(holder, DDH_ENTRY) : nullptr;
}

static VogExpr* FirstDataSub(VogExpr* holder) {
  VogExpr* l = VogSlotIfSet(holder, DDH_ARGS);
  if (!l) return nullptr;
  if (!VogOperIsList(l->oper)) return nullptr;
  for (int i = 0; i < l->arg_no; ++i) {
    VogExpr* it = l->Args(i);
    VogExpr* e = EntryOf(it);
    if (e && e->oper == DECL_DD_ENTRY) return it;
  }
  return nullptr;
}

int VogHasOnlyConstantSubordinates(VogExpr* holder) {
  VogExpr* l = VogSlotIfSet(holder, DDH_ARGS);
  if (!l) return 0;
  for (int i = 0; i < l->arg_no; ++i) {
    VogExpr* it = l->Args(i);
    if (!it || it->oper != DECL_DD) continue;
    VogExpr* e = VogSlotIfSet(it, DDH_ENTRY);
    if (!e || (e->oper != DECL_CONST_ENTRY && e->oper != DECL_COND_ENTRY)) return 0;
  }
  return 1;
}

int64_t VogGlobalBaseOfSection(VogExpr* node, int64_t value) {
  VogExpr* n = node;
  while (n && (n->oper == DECL_DD_ENTRY || n->oper == DECL_DD || n->oper == DECL_DD_LIST)) n = n->parent;
  if (n && (n->oper == SECTION_WORKING_STORAGE || n->oper == SECTION_LOCAL_STORAGE)) return value;
  return 0;
}

// ---- REDEFINES / RENAMES objects ----

VogExpr* VogFindDefInGroup(VogExpr* entry, VogExpr* use, int mode) {
  if (St().TraceFlags & 8)
    VogLayoutTrace("Call to VogFindDefInGroup -- %s", mode == 1 ? "Plain call\n" : "Recursive call\n");
  if (!entry || !use || use->oper != NAMED_OBJ_USE) return nullptr;
  if (mode != 0 && mode != 1) return nullptr;
  VogExpr* def = VogDefForNamedObjUse(use);
  if (!def) return nullptr;
  VogExpr* holder = entry->parent;
  VogExpr* list = holder ? holder->parent : nullptr;
  if (!list) return nullptr;
  if (mode == 1) {
    if (!VogOperIsList(list->oper)) return nullptr;
    // The definition stands in its entry's name slot: the entry is found from
    // it, without a scan of the group, when its holder is one of the list's.
    VogExpr* e = def->parent;
    if (!e || e->oper != DECL_DD_ENTRY || VogSlotIfSet(e, DD_DATA_NAME) != def) return nullptr;
    VogExpr* h = e->parent;
    if (!h || h->parent != list || EntryOf(h) != e) return nullptr;
    return e;
  }
  struct Ctx {
    VogExpr* def;
    VogExpr* found;
  } ctx{def, nullptr};
  VogWalkTree(list, &ctx, {.pre = [](VogExpr* n, void* c) -> unsigned char {
    Ctx* k = static_cast<Ctx*>(c);
    if (n->oper == DECL_DD_ENTRY && VogSlotIfSet(n, DD_DATA_NAME) == k->def) {
      k->found = n;
      return VOG_WALK_STOP;
    }
    return VOG_WALK_CHILDREN;
  }});
  return ctx.found;
}

// The ends of the REDEFINES chains followed during one layout run, so that a
// long chain is followed once and not again from each of its entries.
struct RedefinesEnd {
  VogExpr* base;
  bool cycle;
};
static bool g_redef_memo_on = false;
static std::unordered_map<VogExpr*, RedefinesEnd> g_redef_memo;

// Follows the REDEFINES objects from an entry to the one that redefines
// nothing; null when a lookup fails or the chain comes back to itself (*cycle).
static VogExpr* RedefinesChain(VogExpr* entry, bool* cycle) {
  std::vector<VogExpr*> path;
  std::unordered_set<VogExpr*> seen;
  RedefinesEnd end{nullptr, false};
  while (entry && entry->oper == DECL_DD_ENTRY) {
    VogExpr* r = VogSlotIfSet(entry, DD_REDEFINES);
    if (!r) {
      end.base = entry;
      break;
    }
    if (g_redef_memo_on) {
      auto known = g_redef_memo.find(entry);
      if (known != g_redef_memo.end()) {
        end = known->second;
        break;
      }
    }
    if (!seen.insert(entry).second) {
      end.cycle = true;
      break;
    }
    path.push_back(entry);
    entry = VogFindDefInGroup(entry, VogSlotIfSet(r, 0), 1);
  }
  if (g_redef_memo_on)
    for (VogExpr* p : path) g_redef_memo[p] = end;
  *cycle = end.cycle;
  return end.base;
}

VogExpr* VogRedefinesBase(VogExpr* entry) {
  bool cycle = false;
  return RedefinesChain(entry, &cycle);
}

// ---- constant expressions ----

static int g_value_depth = 0;
static bool g_value_cycle = false;
// Nesting of one evaluation (expressions and the constants they name); far
// beyond any real program, it only keeps a damaged tree from exhausting the stack.
enum { kMaxValueDepth = 1000 };
// The level-78 constants whose values are being evaluated: meeting one of them
// again is a definition that refers to itself.
static std::vector<VogExpr*> g_value_active;

static bool IntOf(VogExpr* v, int64_t* out) {
  if (!v || v->oper != INT_NUM_CONST) return false;
  *out = static_cast<VogIntNumConst*>(v)->value;
  return true;
}

// Evaluates an operand and reads its integer; false when it has none.
static bool OperandInt(VogExpr* n, int64_t* out) {
  VogExpr* v = VogCalcValueExpr(n);
  bool ok = IntOf(v, out);
  delete v;
  return ok;
}

static VogExpr* CalcValue(VogExpr* n) {
  // Names and constants first; a chain that comes back to itself ends here.
  for (;;) {
    if (!n) return nullptr;
    if (n->oper == NAME_USE) return nullptr;
    // A name has a value only when it names a constant: a data item, a
    // condition or a file is not copied (the copy would define its name twice).
    if (n->oper == NAMED_OBJ_DEF || n->oper == NAMED_OBJ_USE) {
      VogExpr* d = n;
      if (n->oper == NAMED_OBJ_USE) d = static_cast<VogNamedObjUse*>(n)->def.target;
      if (!d || d->oper != NAMED_OBJ_DEF || !d->parent || d->parent->oper != DECL_CONST_ENTRY) return nullptr;
      n = d->parent;
      continue;
    }
    if (n->oper == DECL_CONST_ENTRY) {
      for (VogExpr* a : g_value_active)
        if (a == n) {
          g_value_cycle = true;
          return nullptr;
        }
      g_value_active.push_back(n);
      VogExpr* v = VogSlotIfSet(n, DDCONST_VALUE);
      VogExpr* e = v ? VogSlotIfSet(v, 0) : nullptr;
      if (!e) return nullptr;
      n = e;
      continue;
    }
    break;
  }
  int64_t acc = 0, x = 0;
  switch (n->oper) {
    case AR_ADD:
    case AR_SUB:
    case AR_MUL:
    case AR_DIV: {
      if (n->arg_no == 0) {
        acc = n->oper == AR_MUL ? 1 : 0;
        break;
      }
      for (int i = 0; i < n->arg_no; ++i) {
        if (!OperandInt(n->Args(i), &x)) return nullptr;
        if (i == 0 && n->oper != AR_ADD && n->oper != AR_MUL) {
          acc = x;
          continue;
        }
        if (i == 0 && n->oper == AR_MUL) acc = 1;
        switch (n->oper) {
          case AR_ADD:
            acc = WAdd(acc, x);
            break;
          case AR_SUB:
            acc = WSub(acc, x);
            break;
          case AR_MUL:
            acc = WMul(acc, x);
            break;
          default:
            // Division by zero and the one overflowing quotient have no value.
            if (x == 0 || (acc == INT64_MIN && x == -1)) return nullptr;
            acc /= x;
            break;
        }
      }
      break;
    }
    case BIT_AND:
    case BIT_OR: {
      uint32_t b = n->oper == BIT_AND ? 0xffffffffu : 0u;
      for (int i = 0; i < n->arg_no; ++i) {
        if (!OperandInt(n->Args(i), &x)) return nullptr;
        uint32_t lo = static_cast<uint32_t>(static_cast<uint64_t>(x));
        b = n->oper == BIT_AND ? (b & lo) : (b | lo);
      }
      acc = static_cast<int32_t>(b);
      break;
    }
    case AR_UN_MINUS: {
      VogExpr* v = VogCalcValueExpr(n->arg_no > 0 ? n->Args(0) : nullptr);
      if (!IntOf(v, &x)) {
        delete v;
        return nullptr;
      }
      v->SetValue(WSub(0, x));
      return v;
    }
    case AR_UN_PLUS:
    case OP_PARENS:
      return VogCalcValueExpr(n->arg_no > 0 ? n->Args(0) : nullptr);
    case EX_VAL_NEXT: {
      VogExpr* c = VogAncestorWithOper(n, DECL_CONST_ENTRY);
      if (!c) return nullptr;
      VogExpr* p = VogPrecedingDataEntry(c);
      if (!p) return new VogIntNumConst(int64_t(0));
      int64_t start = 0, len = 0;
      if (VogDataItemStart(p, &start)) return nullptr;
      if (!VogSlotInt(p, DD_LENGTH, &len) || !Known(len)) return nullptr;
      acc = WAdd(start, len);
      break;
    }
    case EX_VAL_START_OF:
    case EX_VAL_LENGTH_OF: {
      VogExpr* u = VogSlotIfSet(n, 0);
      if (!u || u->oper != NAMED_OBJ_USE) return nullptr;
      VogExpr* d = static_cast<VogNamedObjUse*>(u)->def.target;
      if (!d || d->oper != NAMED_OBJ_DEF || !d->parent) return nullptr;
      VogExpr* e = d->parent;
      if (n->oper == EX_VAL_START_OF) {
        if (e->oper != DECL_DD_ENTRY || VogDataItemStart(e, &acc)) return nullptr;
        break;
      }
      VogExpr* l = e->oper == DECL_DD_ENTRY ? VogSlotIfSet(e, DD_LENGTH) : nullptr;
      if (!l || l->oper != INT_NUM_CONST || !Known(l->IntValue())) return nullptr;
      return l->Clone();
    }
    default:
      return n->Clone();
  }
  return new VogIntNumConst(acc);
}

VogExpr* VogCalcValueExpr(VogExpr* node) {
  if (St().TraceFlags & 16) VogLayoutTrace("VogCalcValueExpr called with argument: %T %D", node);
  if (g_value_depth >= kMaxValueDepth) {
    g_value_cycle = true;
    return nullptr;
  }
  ++g_value_depth;
  size_t active = g_value_active.size();
  VogExpr* r = CalcValue(node);
  g_value_active.resize(active);
  --g_value_depth;
  return r;
}

// ---- NEXT, START OF ----

VogExpr* VogLastDataEntry(VogExpr* node) {
  if (!node) return nullptr;
  switch (node->oper) {
    case DECL_DD:
      return VogLastDataEntry(VogSlotIfSet(node, DDH_ENTRY));
    case DECL_DD_ENTRY:
      return node;
    case DECL_DD_LIST:
      for (int i = node->arg_no - 1; i >= 0; --i) {
        VogExpr* r = VogLastDataEntry(node->Args(i));
        if (r) return r;
      }
      return nullptr;
    default:
      return nullptr;
  }
}

VogExpr* VogPrecedingDataEntry(VogExpr* x) {
  for (int guard = 0; x && guard < 100; ++guard) {
    VogExpr* h = x->parent;
    if (!h || h->oper != DECL_DD) return nullptr;
    VogExpr* k = h->parent;
    if (!k) return nullptr;
    if (VogHasOnlyConstantSubordinates(h)) return x;
    int i = k->FindArg(h);
    for (int j = i - 1; j >= 0; --j) {
      VogExpr* r = VogLastDataEntry(k->Args(j));
      if (r) return r;
    }
    VogExpr* up = k->parent;
    if (!up || up->oper != DECL_DD) return nullptr;
    x = VogSlotIfSet(up, DDH_ENTRY);
  }
  return nullptr;
}

int VogDataItemStart(VogExpr* entry, int64_t* start) {
  int64_t v = 0;
  if (VogSlotInt(entry, DD_OFFSET_GLOBAL, &v)) {
    if (!Known(v)) return 1;
    *start = v;
    return 0;
  }
  if (!VogSlotIfSet(entry, DD_LENGTH)) return 1;
  if (!VogSlotInt(entry, DD_OFFSET_01, &v) || !Known(v)) return 1;
  VogExpr* n = entry;
  VogExpr* rec = nullptr;
  while (n->parent && (n->parent->oper == DECL_DD_ENTRY || n->parent->oper == DECL_DD ||
                       n->parent->oper == DECL_DD_LIST)) {
    n = n->parent;
    if (n->oper == DECL_DD) rec = n;
  }
  VogExpr* sec = n->parent;
  if (!sec) return 1;
  if (sec->oper == SECTION_LINKAGE) {
    *start = v;
    return 0;
  }
  if (sec->oper != SECTION_WORKING_STORAGE && sec->oper != SECTION_LOCAL_STORAGE) return 1;
  if (St().TraceFlags & 2) VogLayoutTrace("VogDataItemStart: scanning section%D", sec);
  VogExpr* b = rec;
  VogExpr* re = EntryOf(rec);
  if (re && VogSlotIfSet(re, DD_REDEFINES)) {
    VogExpr* base = VogRedefinesBase(re);
    if (!base) return 1;
    b = base->parent;
  }
  VogExpr* list = n;  // the section's entry list
  int64_t sum = 0;
  for (int i = 0; i < list->arg_no; ++i) {
    VogExpr* j = list->Args(i);
    if (j == b) break;
    VogExpr* je = EntryOf(j);
    if (!je || VogSlotIfSet(je, 3) || !VogSlotIfSet(je, DD_LENGTH)) continue;
    int64_t len = SlotIntOr(je, DD_LENGTH, VOG_UNKNOWN);
    if (!Known(len)) return 1;
    for (int k = i + 1; k < list->arg_no; ++k) {
      VogExpr* ke = EntryOf(list->Args(k));
      if (!ke || ke->oper != DECL_DD_ENTRY || !VogSlotIfSet(ke, DD_REDEFINES)) continue;
      if (VogRedefinesBase(ke) != je) continue;
      int64_t l2 = 0;
      if (VogSlotInt(ke, DD_LENGTH, &l2) && Known(l2) && l2 > len) len = l2;
    }
    sum = WAdd(sum, Round8(len));
  }
  *start = WAdd(v, sum);
  return 0;
}

// ---- storage lengths ----

// The largest alignment given to a SYNCHRONIZED item since it was last reset:
// the element of a group table is measured with it.
static int64_t g_element_align = 1;

static int64_t RoundUp(int64_t n, int64_t align) {
  return static_cast<int64_t>((static_cast<uint64_t>(n) + static_cast<uint64_t>(align) - 1u) /
                              static_cast<uint64_t>(align) * static_cast<uint64_t>(align));
}

int VogBinaryByteLength(int d, int is_signed, int mode) {
  static const int kSigned[19] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 6, 7, 7, 8, 8};
  static const int kUnsigned[19] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 8};
  if (mode == 1) {
    if (d < 1) return 0;
    if (d > 18) return 8;
    return is_signed ? kSigned[d] : kUnsigned[d];
  }
  if (mode == 2 || mode == 3) {
    if (d < 1) return 0;
    if (d <= 4) return 2;
    if (d <= 9) return 4;
    return 8;
  }
  return 0;
}

static void SetCategory(VogExpr* entry, uint16_t cat) {
  VogExpr* old = VogSlotIfSet(entry, DD_CATEGORY);
  if (old && old->oper == DCAT_GROUP) return;  // a group stays a group
  entry->SetArg(DD_CATEGORY, cat == NULL_NODE ? static_cast<VogExpr*>(new VogNullNode()) : new VogExprOper(cat), -1,
                0);
}

int VogCalcElementaryLength(VogExpr* entry, const VogLayoutOptions* opt) {
  if (!entry || entry->oper != DECL_DD_ENTRY) return 0;
  const VogLayoutOptions& o = opt ? *opt : St().Options;
  int64_t c = Known(St().Offset) ? St().Offset : 0;
  uint16_t usage;
  int16_t sync, sign;
  int32_t separate;
  VogDataItemUsageSyncSign(entry, &usage, &sync, &sign, &separate);
  bool synced = sync != 1;
  VogPicInfo pic;
  bool has_pic = false;
  VogExpr* pc = VogSlotIfSet(entry, DD_PICTURE);
  if (pc) {
    has_pic = true;
    VogExpr* s = pc->arg_no > 0 ? pc->Args(0) : nullptr;
    VString str = s && s->HasImage() ? *s->Image() : VString();
    VString err;
    int r = VogPicAnalyse(str, entry, &pic, nullptr, err);
    if (r) Msg(entry, err);
    SetCategory(entry, pic.category);
  }
  int64_t size = has_pic ? pic.size : 0;
  int64_t digits = has_pic ? pic.nines : 0;
  bool is_signed = has_pic && pic.has_s;
  int64_t len = 0, align = 0;
  // NUMERIC SIGN IS TRAILING SEPARATE gives a sign byte of its own to every
  // signed item but one whose SIGN clause puts the sign in the leading digit.
  bool trailing_separate = o.SignTrailingSeparate && sign != DX_SIGN_LEADING;
  auto display = [&]() { return size + ((is_signed && (separate || trailing_separate)) ? 1 : 0); };
  auto binary = [&]() {
    if (has_pic && pic.category == PIC_NUM) {
      len = VogBinaryByteLength(static_cast<int>(digits > 100 ? 100 : digits), is_signed, o.StorageMode);
      if (o.StorageMode == 2)
        align = len <= 2 ? 2 : (len <= 4 ? 4 : 8);
      else if (o.StorageMode == 3)
        align = len <= 2 ? 2 : 4;
    } else {
      len = size;
    }
  };
  switch (usage) {
    case DU_BINARY:
    case DU_COMP:
    case DU_COMP_0:
    case DU_COMP_4:
    case DU_COMP_5:
    case DU_COMP_X:
      binary();
      break;
    case DU_COMP_RM:
    case DU_COMP_2_ACU:
    case DU_DISPLAY:
    case DU_DISPLAY_1:
      len = display();
      break;
    case DU_COMP_1:
      len = 4;
      SetCategory(entry, PIC_INT_FLOAT);
      align = 4;
      break;
    case DU_COMP_1_ACU:
    case DU_COMP_1_RM:
      len = 2;
      if (!VogSlotIfSet(entry, DD_CATEGORY)) SetCategory(entry, PIC_NUM);
      align = 2;
      break;
    case DU_COMP_2:
      len = 8;
      SetCategory(entry, PIC_INT_FLOAT);
      align = 8;
      break;
    case DU_COMP_3:
    case DU_PACKED_DECIMAL:
      // Beyond 18 digits the same rule goes on, so that no item gets length 0.
      len = digits >= 1 ? digits / 2 + 1 : 0;
      break;
    case DU_COMP_6:
      len = digits >= 1 ? (digits + 1) / 2 : 0;
      break;
    case DU_BIT:
      len = 0;
      break;
    case DU_INDEX:
      len = o.IndexSize;
      SetCategory(entry, DCAT_INDEX);
      align = 4;
      break;
    case DU_POINTER:
      len = o.PointerSize;
      SetCategory(entry, DCAT_POINTER);
      align = 4;
      break;
    case DU_PROC_POINTER:
      len = o.ProcPointerSize;
      SetCategory(entry, DCAT_PROC_POINTER);
      align = 4;
      break;
    default:
      len = 0;
      Msg(entry, VStringPrintf("Cannot compute length for %s field: not implemented. Length of this filed assumed "
                               "to be 0 bytes.",
                               VogOperName(usage)));
      break;
  }
  // A redefining item starts where the item it redefines starts, whatever
  // its own alignment: it shares that item's storage.
  if (synced && o.StorageMode != 1 && align > 1 && !VogSlotIfSet(entry, DD_REDEFINES)) {
    c = RoundUp(c, align);
    if (align > g_element_align) g_element_align = align;
  }
  if (Known(St().Offset)) St().Offset = c;
  if (len > VOG_PIC_MAX_COUNT) len = VOG_PIC_MAX_COUNT;
  return static_cast<int>(len);
}

// ---- the walk ----

static void CalcHolder(VogExpr* holder);

struct Bounds {
  bool occurs = false;
  bool depending = false;
  int64_t lower = 1, upper = 1;
};

// Reads one OCCURS bound; only a whole number of at least min_value counts.
static bool ReadBound(VogExpr* expr, int64_t min_value, int64_t* out) {
  VogExpr* v = VogCalcValueExpr(expr);
  int64_t x = 0;
  bool ok = IntOf(v, &x) && x >= min_value;
  delete v;
  if (ok) *out = x;
  return ok;
}

static Bounds ReadBounds(VogExpr* entry) {
  Bounds b;
  VogExpr* oc = VogSlotIfSet(entry, DD_OCCURS);
  if (!oc) return b;
  b.occurs = true;
  b.depending = VogSlotIfSet(oc, DX_OCCURS__DEPENDING) != nullptr;
  VogExpr* times = VogSlotIfSet(oc, DX_OCCURS__TIMES);
  if (!times) {
    // Taken as one element, the table would be a plausible record of the
    // wrong length.
    Msg(entry, VStringPrintf("OCCURS of '%s' gives no number of elements", VogDataEntryName(entry).CStr()));
    return b;
  }
  VogExpr* from = VogSlotIfSet(times, INT_RANGE_FROM);
  VogExpr* to = VogSlotIfSet(times, INT_RANGE_TO);
  // A bound that cannot be computed is reported and taken as 1.
  bool known = true;
  if (to && !ReadBound(from, 0, &b.lower)) {
    Msg(entry, VString("Cannot compute lower bound for array"));
    b.lower = 1;
    known = false;
  }
  if (!ReadBound(to ? to : from, 1, &b.upper)) {
    Msg(entry, VString("Cannot compute upper bound for array"));
    b.upper = 1;
    known = false;
  }
  // A range the wrong way round has no number of elements to go by.
  if (to && known && b.lower > b.upper)
    Msg(entry, VStringPrintf("OCCURS %lld TO %lld: the TO value must not be less than the FROM value",
                             static_cast<long long>(b.lower), static_cast<long long>(b.upper)));
  return b;
}

// The object of OCCURS DEPENDING ON must lie outside the table whose size
// it gives: inside, it would have a value of its own in every element.
static void CheckDependingObject(VogExpr* entry) {
  VogExpr* dep = VogSlotIfSet(VogSlotIfSet(entry, DD_OCCURS), DX_OCCURS__DEPENDING);
  VogExpr* use = dep && dep->oper == EX_DEPENDING_ON ? VogSlotIfSet(dep, 0) : dep;
  if (!use || use->oper != NAMED_OBJ_USE) return;
  VogExpr* def = VogDefForNamedObjUse(use);
  VogExpr* object = def ? def->parent : nullptr;
  if (!object || object->oper != DECL_DD_ENTRY) return;
  VogExpr* table = entry->parent;  // its holder, over the subordinates
  for (VogExpr* n = object; n && (n->oper == DECL_DD_ENTRY || n->oper == DECL_DD || n->oper == DECL_DD_LIST);
       n = n->parent) {
    if (n != table) continue;
    Msg(entry, VStringPrintf("The DEPENDING ON object '%s' lies inside the table '%s' whose size it gives",
                             def->Value().CStr(), VogDataEntryName(entry).CStr()));
    return;
  }
}

static void CalcEntry(VogExpr* entry) {
  int n = VogCalcElementaryLength(entry, &St().Options);
  SetNum(entry, DD_LENGTH, n);
  SetNum(entry, DD_OFFSET_01, St().Offset);
  if (Known(St().Offset)) St().Offset = WAdd(St().Offset, n);
}

static void CalcConstAndCondItems(VogExpr* list, VogExpr* stop) {
  if (!list || !VogOperIsList(list->oper)) return;
  for (int i = 0; i < list->arg_no; ++i) {
    VogExpr* it = list->Args(i);
    if (it == stop) break;
    if (it && it->oper == DECL_DD) CalcHolder(it);
  }
}

static void LocalOffsets(VogExpr* list, int64_t base);

static void TableLength(VogExpr* entry, VogExpr* occ_clause, const Bounds& b, int64_t elt) {
  int64_t total;
  if (b.depending && !St().Options.UnfoldFlexArrays) {
    total = VOG_UNKNOWN;
    St().Offset = VOG_UNKNOWN;
  } else if (__builtin_mul_overflow(elt, b.upper, &total)) {
    // Computed in 64 bits; a table beyond even that has no length rather than a
    // wrapped one.
    Msg(entry, VString("Cannot compute upper bound for array"));
    total = VOG_UNKNOWN;
    St().Offset = VOG_UNKNOWN;
  }
  SetNum(entry, DD_LENGTH, total);
  if (Known(St().Offset) && Known(total)) St().Offset = WAdd(St().Offset, WSub(total, elt));
  SetNum(occ_clause, DX_OCCURS__ELT_LENGTH, elt);
}

// Measures an entry again for its element length: the alignment is applied once
// more, while the messages of the first measurement are not repeated.
static int64_t Remeasure(VogExpr* entry) {
  VogTokenList* keep = St().Messages;
  St().Messages = nullptr;
  int64_t h = VogCalcElementaryLength(entry, &St().Options);
  St().Messages = keep;
  return h;
}

static void CalcElementaryHolder(VogExpr* holder, VogExpr* entry, const Bounds& b) {
  // An item that was a group when the tree was last computed is one no more.
  VogExpr* old = VogSlotIfSet(entry, DD_CATEGORY);
  if (old && old->oper == DCAT_GROUP) entry->SetArg(DD_CATEGORY, new VogNullNode(), -1, 0);
  CalcEntry(entry);
  if (b.occurs) {
    int64_t h = Remeasure(entry);
    TableLength(entry, VogSlotIfSet(entry, DD_OCCURS), b, h);
  }
  CalcConstAndCondItems(VogSlotIfSet(holder, DDH_ARGS), nullptr);
}

// Lays out the subordinates after the first with the mark rule; returns the mark.
static int64_t MarkRule(VogExpr* list, VogExpr* first) {
  int64_t mark = St().Offset;
  bool after = false;
  for (int i = 0; i < list->arg_no; ++i) {
    VogExpr* it = list->Args(i);
    if (it == first) {
      after = true;
      continue;
    }
    if (!after || !it || it->oper != DECL_DD) continue;
    VogExpr* e = EntryOf(it);
    bool redef = e && e->oper == DECL_DD_ENTRY && VogSlotIfSet(e, DD_REDEFINES);
    if (!redef) {
      St().Offset = mark;
      CalcHolder(it);
      mark = St().Offset;
    } else {
      CalcHolder(it);
      int64_t o = SlotIntOr(e, DD_OFFSET_01, VOG_UNKNOWN), l = SlotIntOr(e, DD_LENGTH, VOG_UNKNOWN);
      if (!Known(mark) || !Known(o) || !Known(l))
        mark = VOG_UNKNOWN;
      else if (WAdd(o, l) > mark)
        mark = WAdd(o, l);
    }
  }
  return mark;
}

static void CalcGroupHolder(VogExpr* holder, VogExpr* entry, const Bounds& b) {
  entry->SetArg(DD_CATEGORY, new VogExprOper(DCAT_GROUP), -1, 0);
  VogExpr* list = VogSlotIfSet(holder, DDH_ARGS);
  VogExpr* first = FirstDataSub(holder);
  int64_t base = VOG_UNKNOWN;  // where the group was laid out from
  if (!b.occurs) {
    int64_t s0 = St().Offset;
    if (!Known(s0)) St().Offset = 0;
    int64_t start = St().Offset;
    SetNum(entry, DD_OFFSET_01, start);
    CalcHolder(first);
    // A redefinition longer than what it redefines lengthens the group.
    St().Offset = MarkRule(list, first);
    SetNum(entry, DD_LENGTH, Known(St().Offset) ? WSub(St().Offset, start) : VOG_UNKNOWN);
    if (!Known(s0)) {
      St().Offset = VOG_UNKNOWN;
      SetNum(entry, DD_OFFSET_01, VOG_UNKNOWN);
    }
    base = start;
  } else {
    // Only the first element is laid out: the element length is rounded up to
    // the largest alignment of the SYNCHRONIZED items in it, so that they lie
    // on their boundaries in every element, however deep they stand in it.
    int64_t outer_align = g_element_align;
    g_element_align = 1;
    CalcHolder(first);
    int64_t s = SlotIntOr(EntryOf(first), DD_OFFSET_01, VOG_UNKNOWN);
    SetNum(entry, DD_OFFSET_01, s);
    St().Offset = MarkRule(list, first);
    int64_t align = g_element_align;
    g_element_align = align > outer_align ? align : outer_align;
    VogExpr* occ = VogSlotIfSet(entry, DD_OCCURS);
    if (Known(s) && Known(St().Offset)) {
      int64_t e = RoundUp(WSub(St().Offset, s), align);
      St().Offset = WAdd(s, e);
      TableLength(entry, occ, b, e);
    } else {
      SetNum(entry, DD_LENGTH, VOG_UNKNOWN);
      SetNum(occ, DX_OCCURS__ELT_LENGTH, Remeasure(EntryOf(first)));
    }
    base = s;
  }
  CalcConstAndCondItems(list, first);
  if (St().DoLocalOffsets) LocalOffsets(list, base);
}

static void GlobalOffsets(VogExpr* holder, VogExpr* entry) {
  VogLayoutStateT& s = St();
  int64_t n = SlotIntOr(entry, DD_LENGTH, VOG_UNKNOWN);
  int64_t rn = Round8(n);
  bool redef = VogSlotIfSet(entry, DD_REDEFINES) != nullptr;
  if (redef) {
    if (!Known(s.PendingAdvance) || !Known(rn))
      s.PendingAdvance = VOG_UNKNOWN;
    else if (rn > s.PendingAdvance)
      s.PendingAdvance = rn;
  } else {
    s.GlobalBase = (!Known(s.GlobalBase) || !Known(s.PendingAdvance)) ? VOG_UNKNOWN : WAdd(s.GlobalBase, s.PendingAdvance);
  }
  s.GlobalBase = VogGlobalBaseOfSection(holder, s.GlobalBase);
  VogWalkTree(holder, nullptr, {.pre = VogGlobalOffsetWalker});
  if (!redef) s.PendingAdvance = rn;
}

unsigned char VogGlobalOffsetWalker(VogExpr* node, void*) {
  if (node->oper != DECL_DD_ENTRY) return VOG_WALK_CHILDREN;
  int64_t o = 0;
  int64_t gb = St().GlobalBase;
  bool ok = VogSlotInt(node, DD_OFFSET_01, &o) && Known(o) && Known(gb);
  SetNum(node, DD_OFFSET_GLOBAL, ok ? WAdd(o, gb) : VOG_UNKNOWN);
  return VOG_WALK_CHILDREN;
}

// Offsets of a group's subordinates from the group's start: the slack before a
// SYNCHRONIZED first subordinate lies inside the group, so that the first
// subordinate need not start where the group does. Each group sets those of its
// own list when it is laid out.
static void LocalOffsets(VogExpr* list, int64_t base) {
  if (!list || !VogOperIsList(list->oper)) return;
  for (int i = 0; i < list->arg_no; ++i) {
    VogExpr* e = EntryOf(list->Args(i));
    if (!e || e->oper != DECL_DD_ENTRY) continue;
    int64_t o = SlotIntOr(e, DD_OFFSET_01, VOG_UNKNOWN);
    SetNum(e, DD_OFFSET_LOCAL, (Known(o) && Known(base)) ? WSub(o, base) : VOG_UNKNOWN);
  }
}

unsigned char VogLocalOffsetWalker(VogExpr* node, void*) {
  if (node->oper == DECL_DD_LIST) {
    VogExpr* group = node->parent && node->parent->oper == DECL_DD ? EntryOf(node->parent) : nullptr;
    if (group && group->oper == DECL_DD_ENTRY) LocalOffsets(node, SlotIntOr(group, DD_OFFSET_01, VOG_UNKNOWN));
  }
  return VOG_WALK_CHILDREN;
}

int VogCalcRenames(VogExpr* entry) {
  VogExpr* clause = VogSlotIfSet(entry, DD_RENAMES);
  VogExpr* thru = clause ? VogSlotIfSet(clause, 0) : nullptr;
  VogExpr* from_use = thru ? VogSlotIfSet(thru, EX_RENAMES_THRU__FROM) : nullptr;
  VogExpr* to_use = thru ? VogSlotIfSet(thru, EX_RENAMES_THRU__TO) : nullptr;
  VogExpr* from = VogFindDefInGroup(entry, from_use, 0);
  if (to_use) {
    VogExpr* to = VogFindDefInGroup(entry, to_use, 0);
    if (from && to) {
      int64_t fo = SlotIntOr(from, DD_OFFSET_01, VOG_UNKNOWN), to_o = SlotIntOr(to, DD_OFFSET_01, VOG_UNKNOWN),
              tl = SlotIntOr(to, DD_LENGTH, VOG_UNKNOWN);
      SetNum(entry, DD_OFFSET_01, fo);
      SetNum(entry, DD_LENGTH,
             (Known(fo) && Known(to_o) && Known(tl)) ? WSub(WAdd(to_o, tl), fo) : VOG_UNKNOWN);
    } else {
      SetNum(entry, DD_OFFSET_01, St().Offset);
      SetNum(entry, DD_LENGTH, 0);
      Msg(entry, VString("Arguments of RENAMES THROUGH not found"));
    }
  } else if (from) {
    SetNum(entry, DD_OFFSET_01, SlotIntOr(from, DD_OFFSET_01, VOG_UNKNOWN));
    SetNum(entry, DD_LENGTH, SlotIntOr(from, DD_LENGTH, VOG_UNKNOWN));
  } else {
    SetNum(entry, DD_OFFSET_01, St().Offset);
    SetNum(entry, DD_LENGTH, 0);
    Msg(entry, VString("Argument of RENAMES not found"));
  }
  return 0;
}

// True when following the REDEFINES objects from an entry comes back to one.
static bool RedefinesCycle(VogExpr* entry) {
  bool cycle = false;
  RedefinesChain(entry, &cycle);
  return cycle;
}

// The first data entry between a redefined entry and the one redefining
// it, at their level, that is no redefinition of the same storage; null
// when there is none. Only redefinitions may stand between them.
static VogExpr* EntryBetween(VogExpr* redefined, VogExpr* entry) {
  VogExpr* list = entry->parent ? entry->parent->parent : nullptr;
  if (!list || !redefined->parent) return nullptr;
  const int from = list->FindArg(redefined->parent);
  if (from < 0) return nullptr;
  for (int i = from + 1; i < list->arg_no && list->Args(i) != entry->parent; ++i) {
    VogExpr* e = EntryOf(list->Args(i));
    if (!e || e->oper != DECL_DD_ENTRY || Level(e) == 66) continue;
    if (!VogSlotIfSet(e, DD_REDEFINES) || VogRedefinesBase(e) != VogRedefinesBase(redefined)) return e;
  }
  return nullptr;
}

static int g_holder_depth = 0;

static void CalcHolder(VogExpr* holder) {
  VogExpr* e = EntryOf(holder);
  if (!e) return;
  VogLayoutStateT& s = St();
  if (s.TraceFlags & 1) VogLayoutTrace("VogCalcDataOffsets invoked with: %T%D", holder);
  if (e->oper == DECL_CONST_ENTRY) {
    if (s.DoConstantValues && !VogSlotIfSet(e, DDCONST_VALUE_COMPD)) {
      g_value_cycle = false;
      VogExpr* v = VogCalcValueExpr(e);
      if (v)
        e->SetArg(DDCONST_VALUE_COMPD, v, -1, 0);
      else if (g_value_cycle)
        Msg(e, VString("Cannot compute value of level-78 constant: its definition refers to itself"));
    }
    return;
  }
  if (e->oper != DECL_DD_ENTRY) return;
  int64_t level = Level(e);
  if (level == 88) return;
  EnsureNum(e, DD_OFFSET_01);
  EnsureNum(e, DD_LENGTH);
  if (s.DoLocalOffsets) EnsureNum(e, DD_OFFSET_LOCAL);
  Bounds b = ReadBounds(e);
  if (b.depending) CheckDependingObject(e);
  if (level == 66) {
    VogCalcRenames(e);
    return;
  }
  if (level == 1 || level == 77) s.Offset = 0;
  bool have_saved = false;
  int64_t saved = 0;
  VogExpr* rc = VogSlotIfSet(e, DD_REDEFINES);
  if (rc) {
    VogExpr* r = VogFindDefInGroup(e, VogSlotIfSet(rc, 0), 1);
    if (r == e) {
      Msg(e, VString("A data item cannot redefine itself"));
    } else if (r && RedefinesCycle(e)) {
      Msg(e, VString("REDEFINES clauses form a cycle"));
    } else if (r && r->node_ix > e->node_ix) {
      // Entries are made in source order: the object comes after the entry
      // that redefines it, and has no offset yet to redefine.
      Msg(e, VStringPrintf("REDEFINES names '%s', which is defined after it", VogDataEntryName(r).CStr()));
    } else if (VogExpr* between = r ? EntryBetween(r, e) : nullptr) {
      Msg(e, VStringPrintf("REDEFINES names '%s', but '%s' stands between them", VogDataEntryName(r).CStr(),
                           VogDataEntryName(between).CStr()));
    } else if (r) {
      saved = s.Offset;
      have_saved = true;
      int64_t ro = SlotIntOr(r, DD_OFFSET_01, 0);
      s.Offset = ro;  // offsets are 64-bit throughout: a 32-bit cut would wrap one past 2 GB
    } else {
      Msg(e, VString("No Argument for REDEFINES found in current context"));
    }
  }
  // Nesting of data items is bounded by their level numbers; a deeper chain is
  // a damaged tree and is not followed.
  if (g_holder_depth < 200) {
    ++g_holder_depth;
    bool elementary = !VogSlotIfSet(holder, DDH_ARGS) || !FirstDataSub(holder) || VogHasOnlyConstantSubordinates(holder);
    if (elementary)
      CalcElementaryHolder(holder, e, b);
    else
      CalcGroupHolder(holder, e, b);
    --g_holder_depth;
  }
  if (have_saved) s.Offset = saved;
  if (s.DoGlobalOffsets && (level == 1 || level == 77)) GlobalOffsets(holder, e);
}

void VogCalcDataOffsets(VogExpr* node, const VogLayoutOptions* options) {
  if (options && options != &St().Options) St().Options = *options;
  if (!node || node->oper == NULL_NODE) return;
  switch (node->oper) {
    case DECL_DD_LIST:
      for (int i = 0; i < node->arg_no; ++i) VogCalcDataOffsets(node->Args(i), nullptr);
      break;
    case DECL_DD:
      CalcHolder(node);
      break;
    case DECL_DD_ENTRY:
      CalcEntry(node);
      break;
    default:
      break;
  }
}

// ctx, when given, is the program being computed: a program contained in it is
// left to its own turn of the program walk, so that each is computed (and
// reports its messages) once.
unsigned char VogLayoutSectionWalker(VogExpr* node, void* ctx) {
  VogLayoutStateT& s = St();
  switch (node->oper) {
    case COBOL_PROGRAM:
      if (ctx && node != ctx) return VOG_WALK_SKIP;
      break;
    case DIVISION_PROCEDURE:  // no storage in there; nested programs lie elsewhere
      return VOG_WALK_SKIP;
    case SECTION_WORKING_STORAGE:
    case SECTION_LOCAL_STORAGE:
    case SECTION_LINKAGE:
      s.GlobalBase = 0;
      s.PendingAdvance = 0;
      VogCalcDataOffsets(VogSlotIfSet(node, 0), nullptr);
      break;
    case DECL_FD:
      s.GlobalBase = 0;
      s.PendingAdvance = 0;
      VogCalcDataOffsets(VogSlotIfSet(node, FDH_ARGS), nullptr);
      break;
    default:
      break;
  }
  return VOG_WALK_CHILDREN;
}

unsigned char VogLayoutProgramWalker(VogExpr* node, void*) {
  if (node->oper == COBOL_PROGRAM) VogWalkTree(node, node, {.pre = VogLayoutSectionWalker});
  // Programs are not nested inside the divisions.
  if (node->oper == DIVISION_PROCEDURE || node->oper == DIVISION_DATA) return VOG_WALK_SKIP;
  return VOG_WALK_CHILDREN;
}

int VogCalcLengthsAndOffsets(VogExpr* root, VogTokenList* messages, int do_local, int do_global, int do_consts,
                             const VogLayoutOptions* options) {
  VogLayoutStateT& s = St();
  if (options) s.Options = *options;
  s.Messages = messages;
  s.DoLocalOffsets = do_local;
  s.DoGlobalOffsets = do_global;
  s.DoConstantValues = do_consts;
  g_redef_memo.clear();
  g_redef_memo_on = true;
  g_element_align = 1;
  VogWalkTree(root, nullptr, {.pre = VogLayoutProgramWalker});
  g_redef_memo_on = false;
  g_redef_memo.clear();
  return 0;
}

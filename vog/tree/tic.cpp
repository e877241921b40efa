// TIC text of whole trees and of the node part every node writes; the common
// pieces of the debug dump.
#include "vog/tree/tic.h"

#include <iostream>
#include <unordered_set>

#include "lbase/deep_stack.h"
#include "lbase/tic.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/glue.h"
#include "vog/tree/leaves.h"
#include "vog/tree/link.h"
#include "vog/tree/named.h"
#include "vog/tree/nesting.h"
#include "vog/tree/walk.h"

// ---- node part ----

static int SignedMark(unsigned m) { return m >= 2 ? static_cast<int>(m) - 4 : static_cast<int>(m); }

void VogExpr::PutTic(std::ostream& os) {
  os << "\no" << oper << ':' << arg_no << ':' << SignedMark(from_src) << ':' << node_ix << ':';
  tail.PutTic(os);
}

int VogExpr::GetTic(std::istream& is, VString& err) {
  int v = 0;
  int r = GetTicIntNo(is, &v, 0, ':', err);
  if (r) return r;
  from_src = static_cast<unsigned>(v) & 3u;
  r = GetTicIntNo(is, &v, 0, ':', err);
  if (r) return r;
  node_ix = v;
  return tail.GetTic(is, err);
}

VogExpr* VogNewNodeForTic(VogOper code, int n) {
  switch (code) {
    case NULL_NODE:
      return new VogNullNode();
    case SYMBOL_TABLE_ELT:
      return new VogSymTabElt(VString(), 0, VogLinkList());
    case STR_CONST:
      return new VogStrConst(VString("''"), VString(), 1);
    case CHAR_STRING:
      return new VogCharString(VString());
    case TOKEN_STRING:
      return new VogTokenString(VString());
    case INT_NUM_CONST:
      return new VogIntNumConst(VString("0"), 0);
    case REAL_NUM_CONST:
      return new VogRealNumConst(VString("0.0"));
    case NAMED_OBJ_DEF:
      return new VogNamedObjDef(0, VogLink(), VogLinkList());
    case NAMED_OBJ_USE: {
      VogNamedObjUse* u = new VogNamedObjUse();
      return u;
    }
    case NAME_USE:
      return new VogNameUse(VogLink());
    default:
      return new VogExprOper(code, static_cast<VogExpr**>(nullptr), n);
  }
}

static int g_tic_depth = 0;

int VogExpr::GetTicOp(std::istream& is, VogExpr** out, VString& err) {
  *out = nullptr;
  int c1 = is.get();
  int c2 = (c1 == '\n') ? is.get() : EOF;
  if (c1 != '\n' || c2 != 'o') {
    err = VString("VogExpr::GetTicOp: bad start for operation");
    return tic_result = '<';
  }
  int code = 0, count = 0;
  int r = GetTicIntNo(is, &code, 0, ':', err);
  if (r) return tic_result = static_cast<char>(r);
  r = GetTicIntNo(is, &count, 0, ':', err);
  if (r) return tic_result = static_cast<char>(r);
  bool valid = code >= 1 && code <= 1400;
  VogOper op = static_cast<VogOper>(valid ? code : 0);
  bool list = valid && VogOperIsList(op);
  int expected = valid ? VogOperArgNo(op) : -1;
  if (!list && count != expected) {
    err = VStringPrintf("Bad number of args for oper: %d. Expected: %d", count, expected);
    return tic_result = '@';
  }
  if (g_tic_depth >= VOG_TIC_MAX_DEPTH) {
    err = VStringPrintf("VogExpr::GetTicOp: tree nested deeper than %d levels", VOG_TIC_MAX_DEPTH);
    return tic_result = '<';
  }
  // No tree is deeper than it has nodes: a text that claims few nodes is
  // read on the caller's stack, which it may not take deeper than that.
  if (g_tic_depth >= tic_node_count) {
    err = VStringPrintf("VogExpr::GetTicOp: tree nested deeper than its %d nodes", tic_node_count);
    return tic_result = '<';
  }
  // A list's slots are read one by one: their count is not limited, and a
  // damaged count cannot ask for a huge table before the text runs out.
  VogExpr* node = VogNewNodeForTic(op, list ? 0 : count);
  ++g_tic_depth;
  r = list ? static_cast<VogExprOper*>(node)->GetTicList(is, count, err) : node->GetTic(is, err);
  --g_tic_depth;
  if (r) {
    delete node;  // with whatever children it already holds
    return tic_result = static_cast<char>(r);
  }
  uint32_t ix = static_cast<uint32_t>(node->node_ix);
  if (ix < static_cast<uint32_t>(tic_node_count)) {
    if (tic_nodes[ix]) {
      err = VString("Node with this index busy");
      delete node;
      return tic_result = '=';
    }
    tic_nodes[ix] = node;
    *out = node;
    return tic_result = 0;
  }
  err = VStringPrintf("Node index %d out of range", node->node_ix);
  delete node;
  return tic_result = '=';
}

// ---- whole trees ----

void VogPutTicTree(VogExpr* root, std::ostream& os) {
  if (VogExpr::tic_trace > 0) std::cout << "==VogExpr::PutTic: node_ctr=" << VogExpr::node_ctr << std::endl;
  VogExpr::node_ctr = 0;
  VogWalkTree(root, nullptr, {.pre = VogRenumberWalker});
  VogWalkTree(root, nullptr, {.pre = VogLinkIndexWalker});
  int n = VogExpr::node_ctr;
  if (VogExpr::tic_trace > 0) {
    std::cout << "=VogExpr::actual nodes: " << n << std::endl;
    if (root) root->Dump(std::cout);
    std::cout << std::endl;
  }
  int names = VogSrcFileCount();
  os << names << '\n';
  for (int k = 0; k < names; ++k) VogSrcFileName(k).PutTicCounted(os);
  os << n << '\n';
  if (root == nullptr) return;
  // The writing recurses once per level: a deep tree is written on a stack
  // of its own, or the text is marked as failed.
  auto put = [&] { root->PutTic(os); };
  if (!VogRunOverTree(root, put)) os.setstate(std::ios::failbit);
}

static unsigned char ResolveLinksWalker(VogExpr* node, void*) {
  if (node->LinkCount()) SetLinkExprFromIndex(node->Link());
  if (node->LinkListCount())
    for (VogLinkCell* c = node->Links()->first; c; c = c->next) SetLinkExprFromIndex(&c->link);
  return VOG_WALK_CHILDREN;
}

// A damaged text can name links that do not agree with each other. The
// destructors and the symbol-table code rely on both directions agreeing, so
// after a read every list member must point back at its owner, and every single
// link must name a node of the class it may name and be listed there.
static void ReportRepair(VogExpr* node, const char* what) {
  VString msg = VStringPrintf("VogGetTicTree: %s at %s #%d dropped", what, VogOperName(node->oper), node->node_ix);
  VogTxtPosn p{};
  VogExpr::error_callback(MSG_SEVERE, &p, &msg);
}

static unsigned char RepairListsWalker(VogExpr* node, void*) {
  if (!node->LinkListCount()) return VOG_WALK_CHILDREN;
  VogLinkList* l = node->Links();
  bool elt = node->oper == SYMBOL_TABLE_ELT;
  for (VogLinkCell* c = l->first; c;) {
    VogExpr* t = c->link.target;
    c = c->next;
    if (!t) continue;
    bool kind_ok = elt ? (t->oper == NAME_USE || t->oper == NAMED_OBJ_DEF) : t->oper == NAMED_OBJ_USE;
    if (!kind_ok || !t->LinkCount() || t->Link()->target != node) {
      l->Remove(t);
      ReportRepair(node, "link-list member that does not point back");
      c = l->first;  // the list changed: start over (members already kept stay)
    }
  }
  // A node leaves its owner's list by one cell: a member listed twice would
  // leave a cell behind, so each stays once.
  std::unordered_set<const VogExpr*> seen;
  for (VogLinkCell* c = l->first; c;) {
    VogLinkCell* next = c->next;
    if (c->link.target && !seen.insert(c->link.target).second) {
      l->Drop(c);
      ReportRepair(node, "repeated link-list member");
    }
    c = next;
  }
  return VOG_WALK_CHILDREN;
}

static unsigned char RepairSinglesWalker(VogExpr* node, void*) {
  if (!node->LinkCount()) return VOG_WALK_CHILDREN;
  VogLink* l = node->Link();
  VogExpr* t = l->target;
  if (!t) return VOG_WALK_CHILDREN;
  VogOper want = node->oper == NAMED_OBJ_USE ? static_cast<VogOper>(NAMED_OBJ_DEF) : static_cast<VogOper>(SYMBOL_TABLE_ELT);
  if (t->oper != want) {
    l->target = nullptr;
    ReportRepair(node, "link to a node of the wrong kind");
    return VOG_WALK_CHILDREN;
  }
  VogLinkList* back = t->Links();
  bool listed = false;
  for (VogLinkCell* c = back->first; c; c = c->next)
    if (c->link.target == node) listed = true;
  if (!listed) back->Append(VogLink{node, -1});
  return VOG_WALK_CHILDREN;
}

namespace {
// Releases the reader's tables on every way out of VogGetTicTree.
struct TicReadState {
  ~TicReadState() {
    delete[] VogExpr::tic_nodes;
    VogExpr::tic_nodes = nullptr;
    VogExpr::tic_node_count = 0;
    VogTicFileIndexMapRelease();
  }
};
}  // namespace

int VogGetTicTree(std::istream& is, VogExpr** out_root, VString& err) {
  *out_root = nullptr;
  TicReadState guard;
  int names = 0;
  int r = GetTicIntNo(is, &names, 0, '\n', err);
  if (r) return VogExpr::tic_result = static_cast<char>(r);
  if (names > 256 * 256) {
    err = VStringPrintf("VogGetTicTree: %d file names is more than a tree can refer to", names);
    return VogExpr::tic_result = '=';
  }
  VogTicFileIndexMapBegin(names);
  for (int k = 0; k < names; ++k) {
    VString name;
    r = name.GetTicCounted(is, err);
    if (r) return VogExpr::tic_result = static_cast<char>(r);
    // A name past those a position's file index tells apart (a tree written
    // by an earlier edition lists every file of its run) names no position,
    // and registered it would take the index of one that does.
    VogTicFileIndexMapSet(k, k < VogFileIndexCount ? VogSrcFileRegister(name) : 0);
  }
  int n = 0;
  r = GetTicIntNo(is, &n, 0, '\n', err);
  if (r) return VogExpr::tic_result = static_cast<char>(r);
  if (n > VOG_TIC_MAX_NODES) {
    err = VStringPrintf("VogGetTicTree: node count %d exceeds the limit of %d", n, static_cast<int>(VOG_TIC_MAX_NODES));
    return VogExpr::tic_result = '=';
  }
  VogExpr::tic_nodes = new VogExpr*[n > 0 ? n : 1]();
  VogExpr::tic_node_count = n;
  VogExpr* root = nullptr;
  // The reading recurses once per level, and a tree of more nodes than a
  // shallow one holds may be deep: it is read on a stack of its own.
  auto get = [&] { r = VogExpr::GetTicOp(is, &root, err); };
  if (n <= VOG_SHALLOW_TREE_DEPTH) {
    get();
  } else if (VogRunOnDeepStack(get) != 0) {
    err = VString("VogGetTicTree: no stack could be set up for a tree of this size");
    return VogExpr::tic_result = '<';
  }
  if (r) return VogExpr::tic_result = static_cast<char>(r);
  VogWalkTree(root, nullptr, {.pre = ResolveLinksWalker});
  VogWalkTree(root, nullptr, {.pre = RepairListsWalker});
  VogWalkTree(root, nullptr, {.pre = RepairSinglesWalker});
  *out_root = root;
  return VogExpr::tic_result = 0;
}

// ---- debug dump ----

void VogDumpIndent(std::ostream& os) {
  for (int i = 0; i < VogExpr::dump_indent; ++i) os << ". ";
}

void VogExpr::Dump(std::ostream& os) {
  if (dump_level > 1) {
    os << " #" << node_ix << " @" << static_cast<const void*>(this);
    uint32_t b = genp[0] & 0xffffffu, e = genp[1] & 0xffffffu;
    if (!(b == 0xffffffu && e == 0xffffffu)) os << " genp=" << b << " - " << e;
    if (print_len != 0) os << " l=" << print_len;
  }
  if (!tail.first) {
    os << '\n';
    return;
  }
  os << " tail=\n";
  VogForEachToken(tail, [&](VogToken* t) {
    os << "        ";
    for (int k = 0; k < dump_indent; ++k) os << ". ";
    os << "\\ ";
    t->Dump(os);
    os << '\n';
    return true;
  });
}

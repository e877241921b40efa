// Tree walks and tree queries.
#include "vog/tree/walk.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "vog/tree/glue.h"

namespace {

// The walks keep their own stack of open nodes instead of recursing, so
// that a tree of any depth is walked (a tree too deep for the engine must
// still be walked to be refused, measured and released). Most walks stay
// shallow: their frames live in the object itself, and only a deeper walk
// moves them to the heap.
template <class Frame>
class WalkStack {
 public:
  WalkStack() = default;
  WalkStack(const WalkStack&) = delete;
  WalkStack& operator=(const WalkStack&) = delete;

  // For a loop that holds the top frame itself: the bottom frame, and the
  // frame above f, which becomes the top. Growing moves the frames, so the
  // answer is the only pointer into the stack that stays good.
  Frame* Bottom() { return base_; }
  Frame* Above(Frame* f) { return f + 1 != end_ ? f + 1 : Grow(f); }

  // For a loop that lets the stack hold its top.
  bool Empty() const { return top_ == nullptr; }
  Frame& Top() { return *top_; }
  void Push(const Frame& f) {
    top_ = top_ == nullptr ? base_ : Above(top_);
    *top_ = f;
  }
  void Pop() { top_ = top_ == base_ ? nullptr : top_ - 1; }

 private:
  [[gnu::noinline]] Frame* Grow(Frame* f) {
    const size_t used = static_cast<size_t>(f + 1 - base_);
    std::vector<Frame> bigger(2 * static_cast<size_t>(end_ - base_));
    std::copy(base_, f + 1, bigger.begin());
    spill_.swap(bigger);
    base_ = spill_.data();
    end_ = base_ + spill_.size();
    return base_ + used;
  }

  static constexpr int kInline = 64;
  Frame inline_[kInline];
  std::vector<Frame> spill_;
  Frame* base_ = inline_;
  Frame* end_ = inline_ + kInline;
  Frame* top_ = nullptr;
};

struct PreFrame {
  VogExpr* node;
  int i;            // slot being visited
  unsigned char r;  // the node's answer so far
};

// Most walks have a pre callback only: they take this lean loop. A node
// without slots answers what pre answered and needs no frame.
unsigned char WalkPre(VogExpr* root, void* ctx, VogWalkFn pre) {
  unsigned char r = pre(root, ctx);
  if (r != VOG_WALK_CHILDREN || root->arg_no <= 0) return r;
  WalkStack<PreFrame> st;
  PreFrame* f = st.Bottom();
  *f = {root, 0, r};
  for (;;) {
    if (f->i < f->node->arg_no) {
      VogExpr* c = f->node->Args(f->i);
      if (c == nullptr) {
        ++f->i;
        continue;
      }
      r = pre(c, ctx);
      if (r == VOG_WALK_CHILDREN && c->arg_no > 0) {
        f = st.Above(f);
        *f = {c, 0, r};
        continue;
      }
      if (r == VOG_WALK_STOP) return r;
      f->r = r;
      if (r != VOG_WALK_AGAIN) ++f->i;
      continue;
    }
    // The node is done; its answer (never STOP, which ends the walk at
    // once) goes to its parent.
    r = f->r;
    if (f == st.Bottom()) return r;
    --f;
    f->r = r;
    if (r != VOG_WALK_AGAIN) ++f->i;
  }
}

struct Frame {
  VogExpr* node;
  int i;             // slot being visited
  unsigned char r;   // the node's answer so far
  bool tokens_done;  // the tokens of slot i have been given
};

void TraceEnter(VogExpr* node, const VogWalkCallbacks& walk) {
  if (VogExpr::walk_trace)
    std::cout << (walk.name ? walk.name : "") << "+++: " << VogOperName(node->oper)
              << " e=" << static_cast<void*>(node) << std::endl;
}

void TraceLeave(VogExpr* node, const VogWalkCallbacks& walk, unsigned char r) {
  if (VogExpr::walk_trace)
    std::cout << (walk.name ? walk.name : "") << "---: " << VogOperName(node->oper)
              << " e=" << static_cast<void*>(node) << " ret=" << static_cast<int>(r) << std::endl;
}

unsigned char Walk(VogExpr* root, void* ctx, const VogWalkCallbacks& walk) {
  WalkStack<Frame> st;
  unsigned char r = 0;
  VogExpr* enter = root;  // the node to visit next, if any
  for (;;) {
    VogExpr* done;  // the node that has just answered r
    if (enter != nullptr) {
      done = enter;
      enter = nullptr;
      TraceEnter(done, walk);
      r = walk.pre ? walk.pre(done, ctx) : static_cast<unsigned char>(VOG_WALK_CHILDREN);
      if (r == VOG_WALK_CHILDREN) {
        st.Push({done, 0, r, false});
        continue;
      }
      // Pruned: post still sees the node, with pre's answer.
      if (walk.post) r = walk.post(done, ctx, r);
    } else {
      Frame& f = st.Top();
      while (f.i < f.node->arg_no) {
        if (walk.tokens && !f.tokens_done) {
          f.tokens_done = true;
          if (VogArgSlot* s = f.node->ArgSlots(f.i)) {
            f.r = walk.tokens(&s->tokens, f.node, ctx);
            if (f.r == VOG_WALK_STOP) goto stopped;
          }
        }
        if (VogExpr* c = f.node->Args(f.i)) {
          enter = c;
          break;
        }
        f.tokens_done = false;
        ++f.i;
      }
      if (enter != nullptr) continue;
      if (walk.tokens) {
        f.r = walk.tokens(&f.node->tail, f.node, ctx);
        if (f.r == VOG_WALK_STOP) goto stopped;
      }
      if (walk.post) f.r = walk.post(f.node, ctx, f.r);
      done = f.node;
      r = f.r;
      st.Pop();
    }
    // The answer goes to the parent, which goes on with the same slot
    // again or the next one.
    TraceLeave(done, walk, r);
    if (st.Empty()) return r;
    Frame& p = st.Top();
    p.r = r;
    if (r == VOG_WALK_STOP) goto stopped;
    p.tokens_done = false;
    if (r != VOG_WALK_AGAIN) ++p.i;
  }
stopped:
  // The walk ends: every open node answers STOP, without post.
  while (!st.Empty()) {
    TraceLeave(st.Top().node, walk, VOG_WALK_STOP);
    st.Pop();
  }
  return VOG_WALK_STOP;
}

}  // namespace

unsigned char VogWalkTree(VogExpr* node, void* ctx, const VogWalkCallbacks& walk) {
  if (!node) return VOG_WALK_SKIP;
  if (walk.pre && !walk.post && !walk.tokens && !VogExpr::walk_trace) return WalkPre(node, ctx, walk.pre);
  return Walk(node, ctx, walk);
}

// ---- ResetFromSrcWalker ----

// ctx: the walk's root, which keeps its own slot state.
static unsigned char ResetPre(VogExpr* node, void* root) {
  VogArgSlot* slot = node->FindMySlot();
  // A detached root has no slot: it counts as state 0.
  int state = slot ? slot->state : 0;
  if (node != root && slot && slot->state >= 0) slot->state = 0;
  node->from_src = 0;
  return state < 0 ? VOG_WALK_SKIP : VOG_WALK_CHILDREN;
}

VogExpr* ResetFromSrcWalker(VogExpr* node) {
  if (VogExpr::change_hook) VogExpr::change_hook(6, node, nullptr, 0, EmptyVString);
  VogWalkTree(node, node, {.pre = ResetPre, .name = "ResetFromSrcWalker"});
  return node;
}

// ---- comments ----

static bool IsCommentOrSpace(const VogToken* t) { return t->kind == CM_COMMENT || t->kind == SEP_SPACE; }

static unsigned char RaisePre(VogExpr* n, void*) {
  if (!n->parent || n->arg_no == 0) return VOG_WALK_CHILDREN;
  VogArgSlot* mine = nullptr;
  for (int i = 0; i < n->parent->arg_no; ++i) {
    VogArgSlot* s = n->parent->ArgSlots(i);
    if (s && s->arg == n) {
      mine = s;
      break;
    }
  }
  if (!mine) return VOG_WALK_CHILDREN;
  bool only = true;
  VogForEachToken(mine->tokens, [&](VogToken* t) {
    if (!IsCommentOrSpace(t)) {
      only = false;
      return false;
    }
    return true;
  });
  if (!only) return VOG_WALK_CHILDREN;
  VogArgSlot* s0 = n->ArgSlots(0);
  if (!s0) return VOG_WALK_CHILDREN;
  for (;;) {
    VogToken* f = VogFirstToken(s0->tokens);
    if (!f || f->kind != CM_COMMENT) break;
    VogToken* t = s0->tokens.PopFirst();
    mine->tokens.Append(&t);
  }
  return VOG_WALK_CHILDREN;
}

void VogRaiseCommentsWalker(VogExpr* node) {
  VogWalkTree(node, nullptr, {.pre = RaisePre, .name = "VogRaiseCommentsWalker"});
}

// ---- positions ----

static unsigned char PosnTok(VogTokenList* tl, VogExpr*, void* ctx) {
  VogTxtPosn* out = static_cast<VogTxtPosn*>(ctx);
  unsigned char r = VOG_WALK_CHILDREN;
  VogForEachToken(*tl, [&](VogToken* t) {
    int k = t->kind;
    if (k != SEP_SPACE && k != SEP_COMMA && k != SEP_SEMI && k != CM_COMMENT && k != CM_PERSISTENT) {
      *out = t->range.beg;
      r = VOG_WALK_STOP;
      return false;
    }
    return true;
  });
  return r;
}

VogTxtPosn VogSrcPosnBegWalker(VogExpr* node) {
  VogTxtPosn p{};
  VogWalkTree(node, &p, {.tokens = PosnTok, .name = "VogSrcPosnBegWalker"});
  return p;
}

// ---- token movers ----

static unsigned char DelSpaceTok(VogTokenList* tl, VogExpr*, void*) {
  tl->DelIf([](const VogToken* t) -> int { return t->kind == SEP_SPACE; });
  return VOG_WALK_CHILDREN;
}

unsigned char ProcessToken(VogExpr* node) {
  if (!node) return 0;
  return VogWalkTree(node, nullptr, {.tokens = DelSpaceTok, .name = "ProcessToken"});
}

// The list being gathered into and its last cell: each list is appended
// without walking what was gathered before it.
struct Gathered {
  VogTokenList* list;
  VogTokenCell* last;
};

static unsigned char GatherTok(VogTokenList* tl, VogExpr*, void* ctx) {
  if (tl->first == nullptr) return VOG_WALK_CHILDREN;
  Gathered* g = static_cast<Gathered*>(ctx);
  if (g->last == nullptr)
    g->list->first = tl->first;
  else
    g->last->next = tl->first;
  VogTokenCell* c = tl->first;
  while (c->next != nullptr) c = c->next;
  g->last = c;
  tl->first = nullptr;
  return VOG_WALK_CHILDREN;
}

unsigned char VogGatherTokensWalker(VogExpr* node, VogTokenList* list) {
  if (!node) return 0;
  Gathered g{list, list->first};
  if (g.last != nullptr)
    while (g.last->next != nullptr) g.last = g.last->next;
  return VogWalkTree(node, &g, {.tokens = GatherTok, .name = "VogGatherTokensWalker"});
}

static unsigned char GatherCommentTok(VogTokenList* tl, VogExpr*, void* ctx) {
  VogTokenList* out = static_cast<VogTokenList*>(ctx);
  VogTokenList keep;
  while (VogToken* t = tl->PopFirst()) {
    if (t->kind == CM_COMMENT)
      out->Append(&t);
    else
      keep.Append(&t);
  }
  tl->AppendList(keep);
  return VOG_WALK_CHILDREN;
}

void VogGatherCommentsWalker(VogExpr* node, VogTokenList* list) {
  VogWalkTree(node, list, {.tokens = GatherCommentTok, .name = "VogGatherCommentsWalker"});
}

void VogAddComment(VogExpr* node, const VString& text) {
  VogTxtPosnRange r{};
  VogToken* t = new VogToken(CM_COMMENT, text, r);
  node->LeadTokens()->Append(&t);
}

// ---- queries ----

int VogTreeDepth(VogExpr* root, int stop_beyond, VogExpr** deep) {
  if (deep != nullptr) *deep = nullptr;
  if (root == nullptr) return 0;
  WalkStack<PreFrame> open;
  open.Push({root, 0, 0});
  int depth = 1, max = 1;
  while (!open.Empty()) {
    PreFrame& f = open.Top();
    if (f.i >= f.node->arg_no) {
      open.Pop();
      --depth;
      continue;
    }
    VogExpr* c = f.node->Args(f.i++);
    if (c == nullptr) continue;
    if (++depth > max) max = depth;
    if (stop_beyond > 0 && depth > stop_beyond) {
      if (deep != nullptr) *deep = c;
      return depth;
    }
    open.Push({c, 0, 0});
  }
  return max;
}

int VogIsInSubtree(VogExpr* root, VogExpr* node) {
  if (!root) return 0;
  // The node's ancestors, not root's descendants: no recursion, and the
  // cost is the node's depth, not the subtree's size.
  for (VogExpr* n = node; n; n = n->parent)
    if (n == root) return 1;
  return 0;
}

int VogIsInsideOper(VogExpr* node, VogOper code, VogExpr** out) {
  for (VogExpr* n = node; n; n = n->parent)
    if (n->oper == code) {
      if (out) *out = n;
      return 1;
    }
  return 0;
}

VogExpr* VogFindOperInSubtree(VogExpr* root, VogOper code) {
  if (!root) return nullptr;
  if (root->oper == code) return root;
  for (int i = 0; i < root->arg_no; ++i) {
    VogArgSlot* s = root->ArgSlots(i);
    if (s && s->arg) {
      VogExpr* f = VogFindOperInSubtree(s->arg, code);
      if (f) return f;
    }
  }
  return nullptr;
}

VogExpr* VogAncestorWithOper(VogExpr* node, VogOper code) {
  for (VogExpr* n = node; n; n = n->parent)
    if (n->oper == code) return n;
  return nullptr;
}

VogExpr* VogTreeRoot(VogExpr* node) {
  if (!node) return nullptr;
  while (node->parent) node = node->parent;
  return node;
}

VogExpr* VogEnclosingList(VogExpr* node) {
  for (VogExpr* n = node; n; n = n->parent)
    if (VogOperIsList(n->oper)) return n;
  return nullptr;
}

VogExpr* VogEnclosingStatement(VogExpr* node) {
  for (VogExpr* n = node; n; n = n->parent) {
    if (n->oper == COBOL_PROGRAM) return nullptr;
    if (VogOperIsStmt(n->oper)) return n;
  }
  return nullptr;
}

VogExpr* VogEnclosingSection(VogExpr* node) {
  for (VogExpr* n = node; n; n = n->parent) {
    switch (n->oper) {
      case COBOL_PROGRAM:
        return nullptr;
      case SECTION_CONFIGURATION:
      case SECTION_INPUT_OUTPUT:
      case SECTION_FILE:
      case SECTION_WORKING_STORAGE:
      case SECTION_LOCAL_STORAGE:
      case SECTION_LINKAGE:
      case SECTION_COMMUNICATION:
      case SECTION_REPORT:
      case SECTION_SCREEN:
      case SECTION_PROC:
        return n;
      default:
        break;
    }
  }
  return nullptr;
}

int VogEndsSentence(VogExpr* stmt) {
  VogExpr* cur = stmt;
  while (cur) {
    VogExpr* p = cur->parent;
    if (!p) return 0;
    if (p->oper == SENTENCE) return 1;
    if (VogOperIsList(p->oper)) {
      if (p->arg_no == 0 || p->Args(p->arg_no - 1) != cur) return 0;
      cur = p;
      continue;
    }
    if (p->oper == STMT_IF || p->oper == EX_ELSE) {
      cur = p;
      continue;
    }
    return 0;
  }
  return 0;
}

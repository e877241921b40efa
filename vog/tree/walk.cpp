// Tree walks and tree queries.
#include "vog/tree/walk.h"

#include <iostream>

#include "vog/tree/glue.h"

namespace {

// Most walks have a pre callback only: they take this lean loop.
unsigned char WalkPre(VogExpr* node, void* ctx, VogWalkFn pre) {
  unsigned char r = pre(node, ctx);
  if (r == VOG_WALK_CHILDREN) {
    for (int i = 0; i < node->arg_no; ++i) {
      VogExpr* c = node->Args(i);
      if (!c) continue;
      r = WalkPre(c, ctx, pre);
      if (r == VOG_WALK_STOP) break;
      if (r == VOG_WALK_AGAIN) --i;
    }
  }
  return r;
}

unsigned char Walk(VogExpr* node, void* ctx, const VogWalkCallbacks& walk) {
  if (VogExpr::walk_trace)
    std::cout << (walk.name ? walk.name : "") << "+++: " << VogOperName(node->oper)
              << " e=" << static_cast<void*>(node) << std::endl;
  unsigned char r = walk.pre ? walk.pre(node, ctx) : static_cast<unsigned char>(VOG_WALK_CHILDREN);
  bool stopped = false;
  if (r == VOG_WALK_CHILDREN) {
    for (int i = 0; i < node->arg_no; ++i) {
      if (walk.tokens) {
        VogArgSlot* s = node->ArgSlots(i);
        if (s) {
          r = walk.tokens(&s->tokens, node, ctx);
          if (r == VOG_WALK_STOP) {
            stopped = true;
            break;
          }
        }
      }
      VogExpr* c = node->Args(i);
      if (c) {
        r = Walk(c, ctx, walk);
        if (r == VOG_WALK_STOP) {
          stopped = true;
          break;
        }
        if (r == VOG_WALK_AGAIN) --i;
      }
    }
    if (!stopped && walk.tokens) {
      r = walk.tokens(&node->tail, node, ctx);
      if (r == VOG_WALK_STOP) stopped = true;
    }
  }
  if (!stopped && walk.post) r = walk.post(node, ctx, r);
  if (VogExpr::walk_trace)
    std::cout << (walk.name ? walk.name : "") << "---: " << VogOperName(node->oper)
              << " e=" << static_cast<void*>(node) << " ret=" << static_cast<int>(r) << std::endl;
  return r;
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

static unsigned char GatherTok(VogTokenList* tl, VogExpr*, void* ctx) {
  static_cast<VogTokenList*>(ctx)->AppendList(*tl);
  return VOG_WALK_CHILDREN;
}

unsigned char VogGatherTokensWalker(VogExpr* node, VogTokenList* list) {
  if (!node) return 0;
  return VogWalkTree(node, list, {.tokens = GatherTok, .name = "VogGatherTokensWalker"});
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

int VogIsInSubtree(VogExpr* root, VogExpr* node) {
  if (!root) return 0;
  if (root == node) return 1;
  for (int i = 0; i < root->arg_no; ++i) {
    VogArgSlot* s = root->ArgSlots(i);
    if (s && s->arg && VogIsInSubtree(s->arg, node)) return 1;
  }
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

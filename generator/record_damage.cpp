#include "generator/record_damage.h"

#include <algorithm>
#include <map>
#include <utility>

#include "vog/tree/walk.h"

namespace {

uint32_t Key(const VogTxtPosn& p) { return (static_cast<uint32_t>(p.line) << 8) | p.col; }

// The holder of the record (level 01, 77 or any entry outside a group)
// that node belongs to, or null.
const VogExpr* RecordOf(const VogExpr* node) {
  const VogExpr* top = nullptr;
  for (const VogExpr* n = node; n != nullptr && !n->IsNull(); n = n->parent)
    if (n->oper == DECL_DD) top = n;
  return top;
}

struct Owners {
  std::vector<const VogExpr*> stack;  // the record of every open node
  const VogExpr* last_record = nullptr;
  std::map<int, std::vector<std::pair<uint32_t, const VogExpr*>>> by_file;  // tokens by file
  std::set<const VogExpr*> recovered;  // records with recovery's leftovers in them or right after them
  int in_recovery = 0;                 // open syntax-error nodes
  std::vector<VogTxtPosn> set_aside;   // the tokens recovery set aside
};

unsigned char Pre(VogExpr* node, void* ctx) {
  Owners& o = *static_cast<Owners*>(ctx);
  const VogExpr* owner = o.stack.empty() ? nullptr : o.stack.back();
  if (node->oper == DECL_DD && owner == nullptr) {
    owner = node;
    o.last_record = node;
  } else if (node->oper == STMT__SYNTAX_ERROR) {
    // Text set aside between two records was meant for the first.
    if (owner == nullptr && o.last_record != nullptr && o.last_record->parent == node->parent) owner = o.last_record;
    if (owner != nullptr) o.recovered.insert(owner);
    ++o.in_recovery;
  }
  o.stack.push_back(owner);
  return VOG_WALK_CHILDREN;
}

unsigned char Post(VogExpr* node, void* ctx, unsigned char r) {
  Owners& o = *static_cast<Owners*>(ctx);
  o.stack.pop_back();
  if (node->oper == STMT__SYNTAX_ERROR) --o.in_recovery;
  return r;
}

unsigned char Tokens(VogTokenList* list, VogExpr*, void* ctx) {
  Owners& o = *static_cast<Owners*>(ctx);
  const VogExpr* owner = o.stack.empty() ? nullptr : o.stack.back();
  for (VogTokenCell* c = list->first; c != nullptr; c = c->next) {
    if (c->token == nullptr || c->token->range.beg.IsNull()) continue;
    const VogTxtPosn& p = c->token->range.beg;
    o.by_file[p.file_ix].push_back({Key(p), owner});
    if (o.in_recovery > 0) o.set_aside.push_back(p);
  }
  return VOG_WALK_CHILDREN;
}

}  // namespace

void VogRecordDamage::SetErrors(const VogTokenList& messages) {
  Clear();
  for (VogTokenCell* c = messages.first; c != nullptr; c = c->next)
    if (c->token != nullptr && (c->token->kind == MSG_ERR || c->token->kind == MSG_SEVERE))
      errors_.push_back(c->token->range.beg);
}

void VogRecordDamage::AddLayoutErrors(const VogTokenList& messages) {
  for (VogTokenCell* c = messages.first; c != nullptr; c = c->next)
    if (c->token != nullptr && (c->token->kind == MSG_ERR || c->token->kind == MSG_SEVERE))
      layout_errors_.push_back(c->token->range.beg);
}

void VogRecordDamage::Clear() {
  errors_.clear();
  layout_errors_.clear();
  touched_.clear();
  everything_ = false;
}

void VogRecordDamage::Build(VogExpr* tree) {
  touched_.clear();
  everything_ = false;
  if ((errors_.empty() && layout_errors_.empty()) || tree == nullptr) return;
  Owners o;
  VogWalkTree(tree, &o, {.pre = Pre, .post = Post, .tokens = Tokens, .name = "VogRecordDamage"});
  for (auto& f : o.by_file) std::stable_sort(f.second.begin(), f.second.end(), [](const auto& a, const auto& b) {
      return a.first < b.first;
    });
  touched_.insert(o.recovered.begin(), o.recovered.end());
  // What recovery set aside is put down like an error of its own.
  std::vector<VogTxtPosn> at = errors_;
  at.insert(at.end(), o.set_aside.begin(), o.set_aside.end());
  for (const VogTxtPosn& e : at) {
    if (e.IsNull()) {
      everything_ = true;
      continue;
    }
    auto f = o.by_file.find(e.file_ix);
    if (f == o.by_file.end()) continue;
    const auto& tokens = f->second;
    auto at = std::lower_bound(tokens.begin(), tokens.end(), Key(e),
                               [](const std::pair<uint32_t, const VogExpr*>& t, uint32_t k) { return t.first < k; });
    if (at != tokens.end() && at->second != nullptr) touched_.insert(at->second);
    if (at != tokens.begin() && std::prev(at)->second != nullptr) touched_.insert(std::prev(at)->second);
  }
  for (const VogTxtPosn& e : layout_errors_) {
    auto f = e.IsNull() ? o.by_file.end() : o.by_file.find(e.file_ix);
    const VogExpr* owner = nullptr;
    if (f != o.by_file.end()) {
      const auto& tokens = f->second;
      auto at = std::lower_bound(tokens.begin(), tokens.end(), Key(e),
                                 [](const std::pair<uint32_t, const VogExpr*>& t, uint32_t k) { return t.first < k; });
      if (at != tokens.end() && at->first == Key(e)) owner = at->second;
    }
    // An entry without a token of its own (made by a transformation, say)
    // cannot be told: no record is trusted then.
    if (owner == nullptr) everything_ = true;
    else touched_.insert(owner);
  }
}

bool VogRecordDamage::Touches(VogExpr* entry) const {
  if (everything_) return true;
  if (touched_.empty() || entry == nullptr) return false;
  return touched_.count(RecordOf(entry)) != 0;
}

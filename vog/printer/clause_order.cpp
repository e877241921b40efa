#include "vog/printer/clause_order.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "vog/ops/oper.h"
#include "vog/tree/expr.h"
#include "vog/tree/expr_oper.h"

namespace {

// One piece of a template: a conditional `{$n...}` (its slot, zero-based)
// or a piece of anything else (slot -1).
struct Piece {
  size_t beg, end;
  int slot;
};

// The slot a conditional at `at` (its '{') refers to; -1 when it names none.
int CondSlot(const char* at) {
  if (at[1] != '$' || !std::isdigit(static_cast<unsigned char>(at[2]))) return -1;
  int n = 0;
  for (const char* c = at + 2; std::isdigit(static_cast<unsigned char>(*c)) && n < 10000; ++c) n = n * 10 + (*c - '0');
  return n - 1;
}

// The pieces of a template; false when a conditional is not closed (the
// interpreter reports that, on the template as it stands).
bool Split(const char* templ, std::vector<Piece>& out) {
  const size_t len = std::strlen(templ);
  size_t i = 0;
  while (i < len) {
    if (templ[i] == '\\' && i + 1 < len) {
      out.push_back({i, i + 2, -1});
      i += 2;
    } else if (templ[i] == '{') {
      size_t j = i + 1;
      while (j < len && templ[j] != '}') j += templ[j] == '\\' && j + 1 < len ? 2 : 1;
      if (j >= len) return false;
      out.push_back({i, j + 1, CondSlot(templ + i)});
      i = j + 1;
    } else {
      out.push_back({i, i + 1, -1});
      ++i;
    }
  }
  return true;
}

bool Present(VogExpr* n) { return n != nullptr && n->Oper() != NULL_NODE; }

// The source order of the clause in a slot; -1 when it holds none or none
// is known. A clause the program may repeat is a list, whose elements
// hold their orders: the list stands where its first element stands.
int OrderOf(VogExpr* node, int slot) {
  if (slot < 0 || slot >= node->ArgNo()) return -1;
  VogArgSlot* s = node->ArgSlots(slot);
  if (s == nullptr || !Present(s->arg)) return -1;
  VogExpr* list = s->arg;
  if (s->src_order < 0 && VogOperIsList(list->Oper()) && list->ArgNo() > 0) {
    VogArgSlot* first = list->ArgSlots(0);
    return first != nullptr ? first->src_order : -1;
  }
  return s->src_order;
}

// The first slot that holds a syntax error; -1 for none. Every node printed
// from a template passes here, twice: the slots are read directly rather
// than through the checked virtual accessor (only operation nodes have
// slots).
int ErrorSlot(VogExpr* node) {
  const int n = node->ArgNo();
  if (n <= 0) return -1;
  VogExprOper* op = static_cast<VogExprOper*>(node);
  op->CloseGap();
  for (int i = 0; i < n; ++i) {
    const VogArgSlot* s = op->slots[i];
    if (s != nullptr && s->arg != nullptr && s->arg->oper == STMT__SYNTAX_ERROR) return i;
  }
  return -1;
}

// A word the program wrote: no comment, blank or separator, nor a token the
// parser implied.
bool WrittenWord(const VogToken* t) {
  if (t == nullptr || t->range.beg.IsNull() || t->range.beg.IsInfinite() || t->range.beg == t->range.end) return false;
  const int k = t->kind;
  return !(k >= CM_BLANK_LINE && k <= CM_LIBR_INC) && k != SEP_SPACE && k != PRESERVED_SPACE && k != SEP_COMMA &&
         k != SEP_SEMI && k != SEP_EOF && k != SEP_COPY_EOF;
}

// A directive line ($SET, >>IF, >>ELSE ...): the lexer hands it over as a
// comment whose text begins, after blanks, with "$" or ">>".
bool DirectiveLine(const VogToken* t) {
  if (t == nullptr || t->kind != CM_COMMENT || t->text.Len() == 0) return false;
  const char* text = t->text.CStr();
  const int n = t->text.Len();
  int i = 0;
  while (i < n && (text[i] & 0x7F) == ' ') ++i;
  return i < n && ((text[i] & 0x7F) == '$' || (text[i] == '>' && i + 1 < n && text[i + 1] == '>'));
}

enum class Lead { kNone, kDirective, kWord };

// Whether a directive line comes before the first word of a token list.
Lead LeadOf(const VogTokenList& tokens) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next) {
    if (DirectiveLine(c->token)) return Lead::kDirective;
    if (WrittenWord(c->token)) return Lead::kWord;
  }
  return Lead::kNone;
}

// Whether a directive line comes before the first word of a subtree: the
// lexer hands it over with that word, so it stands in the first list of
// tokens on the way down to it.
Lead LeadOf(VogExpr* n, int depth) {
  if (!Present(n) || depth > 64) return Lead::kNone;
  if (n->HasImage() || n->ArgNo() <= 0) return LeadOf(n->tail);
  VogExprOper* op = static_cast<VogExprOper*>(n);
  for (int i = 0; i < n->ArgNo(); ++i) {
    const VogArgSlot* s = op->slots[i];
    if (s == nullptr) continue;
    Lead lead = LeadOf(s->tokens);
    if (lead == Lead::kNone) lead = LeadOf(s->arg, depth + 1);
    if (lead != Lead::kNone) return lead;
  }
  return LeadOf(n->tail);
}

// The COPY statement of a copybook read into the entry (its begin marker):
// the clauses the copybook holds follow it.
bool CopyBegin(const VogArgSlot* s) {
  return s != nullptr && s->arg != nullptr &&
         (s->arg->oper == STMT_INLINED_COPY_BEG || s->arg->oper == STMT_INLINED_INCLUDE_BEG);
}

// The slots whose clauses must print in the order the program wrote them:
// the one of a syntax error, whose words stand among them where it wrote
// them, those a directive line stands in, which no clause moves across,
// and a COPY statement's, whose copybook's clauses are printed after it,
// into the copybook, and the program's own before it.
std::vector<int> OrderedSlots(VogExpr* node) {
  std::vector<int> slots;
  const int error_slot = ErrorSlot(node);
  if (error_slot >= 0 && OrderOf(node, error_slot) >= 0) slots.push_back(error_slot);
  VogExprOper* op = static_cast<VogExprOper*>(node);
  for (int i = 0; i < node->ArgNo(); ++i) {
    const VogArgSlot* s = op->slots[i];
    if (s == nullptr || i == error_slot || OrderOf(node, i) < 0) continue;
    if (CopyBegin(s)) {
      slots.push_back(i);
      continue;
    }
    Lead lead = LeadOf(s->tokens);
    if (lead == Lead::kNone) lead = LeadOf(s->arg, 0);
    if (lead == Lead::kDirective) slots.push_back(i);
  }
  return slots;
}

}  // namespace

const char* VogTemplateAroundError(VogExpr* node, const char* templ, std::string& buf) {
  if (templ == nullptr || node == nullptr) return templ;
  const char* body = templ[0] == '\r' ? templ + 1 : templ;
  // A list prints its elements in their order. Its elements' excerpts come
  // here with the list itself, once an element: the list's slots are not
  // scanned again for each of them.
  if (body[0] == '@' || VogOperIsList(node->Oper()) || node->ArgNo() <= 0) return templ;
  const std::vector<int> anchors = OrderedSlots(node);
  if (anchors.empty()) return templ;
  std::vector<Piece> pieces;
  if (!Split(templ, pieces)) return templ;
  // Each anchor's run of conditionals: they print one after another, so any
  // order of them is a template as good.
  std::vector<std::pair<size_t, size_t>> runs;
  for (int slot : anchors) {
    size_t at = 0;
    while (at < pieces.size() && pieces[at].slot != slot) ++at;
    if (at == pieces.size()) continue;
    size_t first = at, last = at;
    while (first > 0 && pieces[first - 1].slot >= 0) --first;
    while (last + 1 < pieces.size() && pieces[last + 1].slot >= 0) ++last;
    if (std::find(runs.begin(), runs.end(), std::make_pair(first, last)) == runs.end()) runs.emplace_back(first, last);
  }
  std::sort(runs.begin(), runs.end());
  // The clauses the program wrote take the places of a run's clauses in the
  // order it wrote them; a conditional without one (its slot's comments, if
  // any) keeps its place.
  std::vector<size_t> order(pieces.size());
  bool moved = false;
  for (size_t i = 0; i < pieces.size(); ++i) order[i] = i;
  for (const auto& [first, last] : runs) {
    std::vector<size_t> written;
    for (size_t i = first; i <= last; ++i)
      if (OrderOf(node, pieces[i].slot) >= 0) written.push_back(i);
    std::vector<size_t> sorted = written;
    std::stable_sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) {
      return OrderOf(node, pieces[a].slot) < OrderOf(node, pieces[b].slot);
    });
    if (sorted == written) continue;
    moved = true;
    for (size_t k = 0; k < written.size(); ++k) order[written[k]] = sorted[k];
  }
  if (!moved) return templ;
  buf.clear();
  for (size_t i : order) buf.append(templ + pieces[i].beg, pieces[i].end - pieces[i].beg);
  return buf.c_str();
}

namespace {

bool HoldsWrittenWord(const VogTokenList& tokens) {
  for (VogTokenCell* c = tokens.first; c != nullptr; c = c->next)
    if (WrittenWord(c->token)) return true;
  return false;
}

}  // namespace

const char* VogClauseTemplateInError(VogExpr* node, const char* templ) {
  if (templ == nullptr || node == nullptr || node->parent == nullptr || node->ArgNo() == 0) return templ;
  const char* body = templ[0] == '\r' ? templ + 1 : templ;
  if (templ[0] == '\r' || !std::isalpha(static_cast<unsigned char>(body[0]))) return templ;
  // Keywords, then the first slot.
  const char* c = body;
  while (std::isalpha(static_cast<unsigned char>(*c)) || *c == '-' || *c == ' ') ++c;
  if (c[0] != '$' || c[1] != '1' || std::isdigit(static_cast<unsigned char>(c[2]))) return templ;
  // The node's own words first: a statement among thousands in a sentence
  // has its keyword, and its siblings are not scanned for an error.
  if (HoldsWrittenWord(node->tail)) return templ;
  for (int i = 0; i < node->ArgNo(); ++i) {
    VogArgSlot* s = static_cast<VogExprOper*>(node)->slots[i];
    if (s != nullptr && HoldsWrittenWord(s->tokens)) return templ;
  }
  // The clause's words are its children's, read from the program.
  VogExpr* first = node->Args(0);
  if (!Present(first) || first->from_src == 0) return templ;
  if (ErrorSlot(node->parent) < 0) return templ;
  return c;
}

std::vector<int> VogTemplateSlots(const char* templ) {
  std::vector<int> slots;
  if (templ == nullptr) return slots;
  for (const char* c = templ; *c != '\0'; ++c) {
    if (*c == '\\') {
      if (c[1] == '\0') break;
      ++c;
      continue;
    }
    if (*c != '$' || !std::isdigit(static_cast<unsigned char>(c[1]))) continue;
    int n = 0;
    while (std::isdigit(static_cast<unsigned char>(c[1])) && n < 10000) n = n * 10 + (*++c - '0');
    while (std::isdigit(static_cast<unsigned char>(c[1]))) ++c;
    bool seen = false;
    for (int s : slots) seen = seen || s == n - 1;
    if (!seen && n >= 1) slots.push_back(n - 1);
  }
  return slots;
}

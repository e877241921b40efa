#include "vog/parser/slot_posn.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <unordered_map>
#include <vector>

#include "vog/ops/oper.h"
#include "vog/parser/parser.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr.h"
#include "vog/tree/source_order.h"
#include "vog/tree/walk.h"

namespace {

VogTxtPosn last_posn;

int TraceLevel() { return VogCurrentParser != nullptr ? VogCurrentParser->parser_trace : 0; }

// The source order and child ranges of one node. Every node of every parse
// passes here, so the buffers are kept per depth and reused rather than
// allocated per node.
struct Frame {
  std::vector<VogSlotItem> items;
  std::vector<VogTxtPosnRange> child;  // of each item's child
  std::vector<VogTxtPosn> list_end;    // end of each item's token list (null: none)
};

// Widens range by a token list as VogTokenList::ExtendPosnRange does and
// remembers the list's end as UpdateErrorExpr does, in one pass over it.
// The list's text begins at its first token, unless that is a comment line
// between a word or literal and its continuation line, which the lexer puts
// in front of the token that spans it: the text then begins with that token.
VogTxtPosn TakeList(const VogTokenList& tokens, VogTxtPosnRange& range) {
  if (tokens.IsEmpty()) return VogNullPosn;
  VogTxtPosnRange r;
  bool comment_first = false;
  for (const VogTokenCell* c = tokens.first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (t == nullptr) continue;
    const VogTxtPosn& b = t->range.beg;
    if (!b.IsNull()) {
      if (r.beg.IsNull()) {
        r.beg = b;
        comment_first = t->kind == CM_COMMENT;
      } else if (comment_first && t->kind != CM_COMMENT && b.file_ix == r.beg.file_ix && b.Compare(r.beg) < 0) {
        r.beg = b;
      }
    }
    if (!t->range.end.IsNull()) r.end = t->range.end;
  }
  if (range.beg.IsNull()) range.beg = r.beg;
  if (!r.end.IsNull()) {
    range.end = r.end;
    last_posn = r.end;
    if (TraceLevel() > 1) std::cout << "+UpdateErrorExpr: set last_posn to " << VogTxtPosnStr(last_posn) << "\n";
  }
  return r.end;
}
std::vector<std::unique_ptr<Frame>> frames;
size_t depth = 0;

// The nodes from the source that the running SetSlotPosn visited, and that
// count for the last trees it went through (a few may be alive at once).
long source_nodes = 0;
struct Parsed {
  const VogExpr* root = nullptr;
  long source_nodes = -1;
  int result = -1;  // none noted
  int line_format = 0;
  VString path;
  std::shared_ptr<const VogLexerSettings> settings;
  bool no_comments = false;
  // The words phrases made, by their ranges (MadeKey); none: null.
  std::shared_ptr<const std::unordered_map<uint64_t, VString>> made;
};
constexpr size_t kParsedKept = 16;
Parsed parsed[kParsedKept];
size_t parsed_next = 0;

bool IsPlain(const VogTxtPosn& p) { return !p.IsNull() && !p.IsInfinite(); }

void ReportOrder(VogExpr* node, const VString& text) {
  VogTxtPosn at = VogSrcPosnBegWalker(node);
  if (VogCurrentParser != nullptr) {
    VogCurrentParser->ParserError(MSG_WARN, &at, &text);
  } else if (VogExpr::error_callback != nullptr) {
    VogExpr::error_callback(MSG_WARN, &at, &text);
  }
}

void PrintRange(std::ostream& os, const VogTxtPosnRange& r) { r.Print(os); }

}  // namespace

void UpdateErrorExpr(const VogTokenList& tokens) {
  bool found = false;
  for (VogTokenCell* c = tokens.first; c; c = c->next) {
    if (c->token != nullptr && !c->token->range.end.IsNull()) {
      last_posn = c->token->range.end;
      found = true;
    }
  }
  if (found && TraceLevel() > 1) std::cout << "+UpdateErrorExpr: set last_posn to " << VogTxtPosnStr(last_posn) << "\n";
}

void SetSlotPosn(VogExpr* tree) {
  last_posn = VogNullPosn;
  source_nodes = 0;
  if (tree == nullptr) return;
  SetSlotPosnOper(tree);
  for (Parsed& p : parsed) {
    if (p.root == tree) p = Parsed{};  // an earlier tree at the same address is gone
  }
  parsed[parsed_next] = Parsed{tree, source_nodes};
  parsed_next = (parsed_next + 1) % kParsedKept;
}

long VogParsedSourceNodes(const VogExpr* root) {
  for (const Parsed& p : parsed) {
    if (p.root == root && root != nullptr) return p.source_nodes;
  }
  return -1;
}

void VogNoteParseResult(const VogExpr* root, int result, const VString& path, const VogLexerSettings& settings) {
  for (Parsed& p : parsed) {
    if (p.root != root || root == nullptr) continue;
    p.result = result;
    p.line_format = settings.line_format;
    p.path = path;
    auto kept = std::make_shared<VogLexerSettings>(settings);
    kept->progress_callback = nullptr;  // the parse's, not a reader's
    p.settings = std::move(kept);
  }
}

const VogLexerSettings* VogParseSettings(const VogExpr* root, int* result, VString* path) {
  for (const Parsed& p : parsed) {
    if (p.root != root || root == nullptr || p.result < 0 || p.settings == nullptr) continue;
    *result = p.result;
    *path = p.path;
    return p.settings.get();
  }
  return nullptr;
}

namespace {

// A range as one number: both ends' line, file and column.
uint64_t MadeKey(const VogTxtPosnRange& r) {
  auto key = [](const VogTxtPosn& p) { return static_cast<uint64_t>(p.line) << 16 | p.file_ix << 8 | p.col; };
  return key(r.beg) << 32 | key(r.end);
}

}  // namespace

void VogNoteMadeWords(const VogExpr* root, const std::vector<VogLexer::MadeWord>& words) {
  if (words.empty()) return;
  auto made = std::make_shared<std::unordered_map<uint64_t, VString>>();
  // A place made twice (a copybook COPYed twice with REPLACING) keeps the
  // spelling made last; a printer takes one only as its leaf's image in
  // another case.
  for (const VogLexer::MadeWord& w : words)
    if (!w.range.beg.IsNull() || !w.range.end.IsNull()) (*made)[MadeKey(w.range)] = w.written;
  for (Parsed& p : parsed) {
    if (p.root != root || root == nullptr) continue;
    p.made = made;
  }
}

void VogNoteNoComments(const VogExpr* root) {
  for (Parsed& p : parsed)
    if (p.root == root && root != nullptr) p.no_comments = true;
}

bool VogParseReadNoComments(const VogExpr* root) {
  for (const Parsed& p : parsed)
    if (p.root == root && root != nullptr) return p.no_comments;
  return false;
}

const VString* VogMadeWordAt(const VogExpr* root, const VogTxtPosnRange& range) {
  if (root == nullptr || (range.beg.IsNull() && range.end.IsNull())) return nullptr;
  for (const Parsed& p : parsed) {
    if (p.root != root || p.made == nullptr) continue;
    const auto found = p.made->find(MadeKey(range));
    return found != p.made->end() ? &found->second : nullptr;
  }
  return nullptr;
}

bool VogParseResult(const VogExpr* root, int* result, int* line_format) {
  for (const Parsed& p : parsed) {
    if (p.root != root || root == nullptr || p.result < 0) continue;
    *result = p.result;
    *line_format = p.line_format;
    return true;
  }
  return false;
}

long VogCountSourceNodes(VogExpr* root) {
  if (root == nullptr || root->oper == SYMBOL_TABLE_ELT_LIST) return 0;
  long n = root->from_src != 0 ? 1 : 0;
  if (root->arg_no <= 0) return n;
  std::vector<VogSlotItem> items;
  VString err;
  root->SourceOrder(items, err);
  for (const VogSlotItem& it : items) n += VogCountSourceNodes(it.slot->arg);
  return n;
}

VogTxtPosnRange SetSlotPosnOper(VogExpr* node) {
  VogTxtPosnRange range;
  if (node == nullptr || node->oper == SYMBOL_TABLE_ELT_LIST) return range;
  if (node->from_src != 0) ++source_nodes;
  const bool trace = TraceLevel() > 0;
  if (trace) std::cout << "\n@SetSlotPosnOper: " << VogOperName(node->oper) << "\n";

  if (depth == frames.size()) frames.push_back(std::make_unique<Frame>());
  Frame& f = *frames[depth];
  ++depth;

  const bool has_slots = node->arg_no > 0;
  if (has_slots) {
    VString err;
    if (node->SourceOrder(f.items, err) != 0) ReportOrder(node, err);
    f.child.assign(f.items.size(), VogTxtPosnRange());
    f.list_end.resize(f.items.size());
    for (size_t k = 0; k < f.items.size(); ++k) {
      VogArgSlot* s = f.items[k].slot;
      f.list_end[k] = TakeList(s->tokens, range);
      if (s->arg != nullptr) {
        // The recursion may reuse deeper frames only, never this one.
        VogTxtPosnRange cr = SetSlotPosnOper(s->arg);
        f.child[k] = cr;
        if (!cr.beg.IsNull() && range.beg.IsNull()) range.beg = cr.beg;
        if (!cr.end.IsNull()) range.end = cr.end;
      }
      if (trace) {
        std::cout << "$SetSlotPosnOper: toks#" << k << " ";
        s->tokens.Dump(std::cout);
        std::cout << "\n=SetSlotPosnOper: arg #" << k << " ";
        PrintRange(std::cout, range);
        std::cout << " ";
        PrintRange(std::cout, f.child[k]);
        std::cout << "\n";
      }
    }
  }
  TakeList(node->tail, range);

  if (has_slots) {
    // Fill the gaps: text between what a slot's tokens cover and its child.
    VogTxtPosn prev = VogNullPosn;
    for (size_t k = 0; k < f.items.size(); ++k) {
      VogArgSlot* s = f.items[k].slot;
      if (!f.list_end[k].IsNull()) prev = f.list_end[k];
      const VogTxtPosnRange& cr = f.child[k];
      if (IsPlain(prev) && IsPlain(cr.beg) && prev.Compare(cr.beg) != 0) {
        VogToken* space = new VogToken(SEP_SPACE, VString(), VogTxtPosnRange{prev, cr.beg});
        if (trace) {
          std::cout << "+SetSlotPosnOper: add space token ";
          PrintRange(std::cout, space->range);
          std::cout << "\n";
        }
        s->tokens.Append(&space);
      }
      if (!cr.end.IsNull()) prev = cr.end;
    }
  }
  --depth;
  if (trace) {
    std::cout << "*SetSlotPosnOper: rc ";
    PrintRange(std::cout, range);
    std::cout << "\n";
  }
  return range;
}

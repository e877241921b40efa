// The token reader's rare watches: the statements read before the source's
// first word (held for the file's program list; the end of a copybook that
// holds the program's first lines has no place in the tree), and the words
// of an ALPHABET clause. Kept apart from the reader's loop, which pays one
// test a word for them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vog/parser/parser.h"
#include "vog/tree/expr_oper.h"

namespace {

// The kinds of COPY, REPLACE and copybook-end markers as the lexer gives them.
bool IsMarkerKind(int kind) {
  return kind == SEP_INLINED_COPY || kind == SEP_UNINLINED_COPY || kind == SEP_COPY_EOF || kind == SEP_REPLACE ||
         kind == SEP_COPY_INC;
}

bool IsCopyBegin(int op) { return op == STMT_INLINED_COPY_BEG || op == STMT_INLINED_INCLUDE_BEG; }
bool IsCopyEnd(int op) { return op == STMT_INLINED_COPY_END || op == STMT_INLINED_INCLUDE_END; }

// The nesting level a copybook marker carries (1 for a copybook COPYed by
// the main file).
int64_t MarkerLevel(VogExpr* marker) {
  VogExpr* n = marker->Args(IsCopyBegin(marker->oper) ? 3 : 1);
  return n != nullptr ? n->IntValue() : -1;
}

}  // namespace

void VogParserImpl::HoldLeading(VogExpr* statement) {
  leading_stmts_.push_back(statement);
  watch_ |= kWatchLeading;
}

int VogParserImpl::WatchStep(int kind, VogToken* token) {
  if (kind == RW_ALPHABET) watch_ |= kWatchAlphabet;
  if ((watch_ & kWatchAlphabet) != 0) {
    kind = AlphabetClauseStep(kind, token);
    if (alphabet_clause_ == 0) watch_ &= ~kWatchAlphabet;
  }
  if ((watch_ & kWatchLeading) != 0 && !IsMarkerKind(kind)) {
    // The source's first word.
    NoteOpenLeadingCopies();
    watch_ &= ~kWatchLeading;
  }
  return kind;
}

// ALPHABET name [IS] EBCDIC: IBM's compilers take EBCDIC here, though their
// dialects do not reserve the word. In this clause alone it is the keyword,
// so that a data item named EBCDIC elsewhere stays a name.
int VogParserImpl::AlphabetClauseStep(int kind, VogToken* token) {
  if (kind == RW_ALPHABET) {
    alphabet_clause_ = 1;
  } else if (IsMarkerKind(kind)) {
    // A COPY or REPLACE between the clause's words changes nothing.
  } else if (alphabet_clause_ >= 2 && kind == TK_USER_DEFD_WORD && token->text.Equals("EBCDIC")) {
    token->kind = RW_EBCDIC;
    token->text = VString();
    alphabet_clause_ = 0;
    return RW_EBCDIC;
  } else if (alphabet_clause_ == 1 && kind == TK_USER_DEFD_WORD) {
    alphabet_clause_ = 2;
  } else if (alphabet_clause_ == 2 && kind == RW_IS) {
    alphabet_clause_ = 3;
  } else {
    alphabet_clause_ = 0;
  }
  return kind;
}

void VogParserImpl::NoteOpenLeadingCopies() {
  // Each end closes the latest copybook begun.
  std::vector<size_t> open;
  for (size_t i = 0; i < leading_stmts_.size(); ++i) {
    const int op = leading_stmts_[i]->oper;
    if (IsCopyBegin(op)) open.push_back(i);
    else if (IsCopyEnd(op) && !open.empty()) open.pop_back();
  }
  if (!open.empty()) leading_open_level_ = static_cast<int>(MarkerLevel(leading_stmts_[open.back()]));
}

bool VogParserImpl::EndsOpenLeadingCopy(VogExpr* end_marker) {
  if (leading_open_level_ <= 0 || MarkerLevel(end_marker) != leading_open_level_) return false;
  --leading_open_level_;
  return true;
}

void VogParserImpl::PlaceLeadingStmts() {
  for (size_t i = 0; i < leading_stmts_.size(); ++i) {
    VogExpr* progs = file_node->Args(FILE_CONTAINED_PROGS);
    if (progs != nullptr && progs->oper == COBOL_PROGRAM_LIST)
      progs->InsArg(leading_stmts_[i], static_cast<int>(i));
    else
      file_node->SetArgToList(FILE_CONTAINED_PROGS, COBOL_PROGRAM_LIST, leading_stmts_[i]);
  }
  leading_stmts_.clear();
  leading_open_level_ = 0;
}

void VogParserImpl::DeleteLeadingStmts() {
  for (VogExpr* n : leading_stmts_) delete n;
  leading_stmts_.clear();
  leading_open_level_ = 0;
}


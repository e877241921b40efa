// Parser messages, the syntax-error report and the syntax-error node that
// keeps every token error recovery throws away.
#include <iostream>
#include <unordered_set>

#include "vog/parser/parser.h"
#include "vog/grammar/actions/act_host.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/walk.h"

void VogParserImpl::ParserError(int severity, const VogTxtPosn* posn, const VString* text) {
  // A message about something that has no tokens yet (a node built in
  // the same reduction) stands at the latest token read.
  VogTxtPosn at = posn != nullptr && !posn->IsNull() ? *posn : last_posn;
  static const VString empty;
  const VString& msg = text != nullptr ? *text : empty;
  if (parser_trace) {
    at.Print(std::cout);
    std::cout << ": ERROR: lev=" << (severity - MSG_INFO) << ": " << msg << std::endl;
  }
  if (severity == MSG_SEVERE || severity == MSG_TERMINAL) ++severe_count_;
  // The first error while the source is read decides the advice of a
  // failed parse: where a line before it named free format, in a
  // fixed-format reading, the failure may be the reading's. One that comes
  // before any such line is not, whatever errors follow the line.
  if (severity >= MSG_ERR && severity <= MSG_TERMINAL && driver != nullptr && !error_read_) {
    error_read_ = true;
    if (!lexer.format_lines.empty() && lexer.settings.line_format == VOG_LINE_FORMAT_FIXED)
      free_format_named_ = lexer.FreeFormatNamedBefore(at);
  }
  if (severity == MSG_WARN || severity == MSG_ERR) {
    if (messages == nullptr) {
      // Outside a parse, or after the list was taken away: no list to file
      // it in, so it is reported at once and never dereferenced.
      VString no_list("VogParserImpl::ParserError: no list of error messages specified");
      if (message_callback != nullptr) message_callback(MSG_TERMINAL, &at, &no_list);
      return;
    }
    VogToken* t = new VogToken(severity, msg, VogTxtPosnRange{at, at});
    if (messages == msg_list_) {
      msg_end_ = messages->AppendAfter(msg_end_, &t);
    } else {
      messages->Append(&t);
    }
    return;
  }
  if (message_callback != nullptr) message_callback(severity, &at, &msg);
}

bool VogParserImpl::LineFormatAdvice(VogTxtPosn* at, VString* text) const {
  if (free_format_named_.IsNull()) return false;
  *at = free_format_named_;
  *text = VString("This line names free format, and the source was read in fixed format: -line-format=free reads it "
                  "in free format.");
  return true;
}

void VogParserImpl::ParserError(int severity, const VogTxtPosn* posn, const char* text) {
  VString t(text);
  ParserError(severity, posn, &t);
}

void VogParserImpl::SyntaxError(const char* text, int kind, VogExpr* value, VogTokenList* posn) {
  VogTxtPosn at = VogNullPosn;
  const VogTxtPosn* pp = nullptr;
  syntax_error_kind = kind;
  syntax_error_text = VString();
  syntax_error_posn = VogNullPosn;
  if (posn != nullptr) {
    VogToken* t = posn->FirstSignificant();
    if (t != nullptr) {
      at = t->range.beg;
      pp = &at;
      syntax_error_posn = at;
      syntax_error_text = t->SrcText();
    }
  }
  VString desc = TokenWords(kind, value);
  VString msg = VStringPrintf("%s. at token: %s", text, desc.CStr());
  ParserError(MSG_ERR, pp, &msg);
  // A new error begins a recovery of its own: an error node that an earlier
  // error rule already placed in the tree (perhaps in another program) takes
  // none of its tokens.
  if (err_node != nullptr && err_node->parent != nullptr) err_node = nullptr;
  // Nor does text an earlier recovery set aside for a node it never made:
  // it is not this error's.
  unplaced_.Clear();
  // Recovery may skip the marker that would have switched a mode back.
  VogActModesAfterError(*this);
}

VogExpr* VogParserImpl::GenErrNode() {
  if (err_node == nullptr) {
    if (parser_trace) std::cout << "  GenErrNode: no err_node, generate new" << std::endl;
    err_node = new VogExprOper(STMT__SYNTAX_ERROR, new VogExprOper(EX_EXEC_TOKEN_LIST));
    VogExprOper::MarkWatched(err_node);
    // The text recovery threw away before this node was open is its
    // error's text too (the words it popped off the stack come first).
    AttachErrTokens(&unplaced_, 1);
    return err_node;
  }
  if (err_node->parent == nullptr) {
    if (parser_trace) std::cout << "  GenErrNode: err_node is UN-attached, use it" << std::endl;
    return err_node;
  }
  if (parser_trace) std::cout << "  GenErrNode: err_node is attached, generate new one" << std::endl;
  return new VogExprOper(STMT__SYNTAX_ERROR, new VogExprOper(EX_EXEC_TOKEN_LIST));
}

void VogParserImpl::AttachErrTokens(VogTokenList* list, int flag) {
  if (list == nullptr || list->IsEmpty()) return;
  if (err_node == nullptr) {
    // Kept aside for the node the error rule makes next: one made now
    // could be given to another error's rule. An aborted parse keeps
    // nothing.
    if (flag == 2) return;
    HoldUnplaced(list);
    return;
  }
  if (parser_trace) {
    std::cout << "!!AttachErrTokens: type=" << flag << " ";
    list->Dump(std::cout);
    std::cout << std::endl;
  }
  VogExpr* items = err_node->Args(0);
  if (items == nullptr) {
    items = new VogExprOper(EX_EXEC_TOKEN_LIST);
    err_node->SetArg(0, items);
  }
  // The new tokens go where their text stands among the words the node
  // holds (recovery hands over what it pops and what it skips in turns,
  // not always in source order): before the words of their file that
  // begin after them, else last; among words of other files only, first
  // when they end before the first word.
  int front = -1;  // next insertion index when they do not go last
  if (items->ArgNo() > 0) {
    const VogTxtPosnRange r = list->PosnRange();
    bool same_file = false;
    for (int i = items->ArgNo() - 1; i >= 0 && !r.beg.IsNull(); --i) {
      VogExpr* item = items->Args(i);
      const VogTxtPosn ib = item != nullptr ? item->tail.PosnRange().beg : VogNullPosn;
      if (ib.IsNull() || ib.file_ix != r.beg.file_ix) continue;
      same_file = true;
      if (ib.Compare(r.beg) <= 0) break;
      front = i;
    }
    VogExpr* first = items->Args(0);
    if (!same_file && first != nullptr && r.end.Compare(first->tail.PosnRange().beg) < 0) front = 0;
  }
  while (VogToken* t = list->PopFirst()) {
    VString image;
    if (t->kind == SEP_SPACE) {
      t->kind = PRESERVED_SPACE;
      image = " ";
    } else if (t->kind == CM_COMMENT) {
      // comments keep their kind and give no image
    } else {
      VString src = t->SrcText();
      t->text = src;
      image = src;
      t->kind = PRESERVED_STRING;
    }
    VogTokenString* node = new VogTokenString(image);
    node->tail.Append(&t);
    if (front >= 0) {
      items->InsArg(node, front++);
    } else {
      items->AddArg(node);
    }
  }
  if (parser_trace) {
    err_node->Dump(std::cout);
    std::cout << std::endl;
  }
}

void VogParserImpl::HoldUnplaced(VogTokenList* list) {
  for (VogTokenCell* c = list->first; c != nullptr; c = c->next) {
    const VogToken* t = c->token;
    if (t == nullptr || t->IsSpaceSep() || (t->kind >= CM_BLANK_LINE && t->kind <= CM_LIBR_INC)) continue;
    VogToken* word = new VogToken(*t);
    word->text = t->SrcText();
    dropped_.Prepend(&word);
  }
  if (!unplaced_batch_) {
    unplaced_.AppendList(*list);
    return;
  }
  // One entry of a batch: in front of the entries handed over before it
  // (they stood above it on the stack), after its own earlier lists.
  VogTokenCell* last = list->first;
  while (last->next != nullptr) last = last->next;
  VogTokenCell*& link = unplaced_at_ != nullptr ? unplaced_at_->next : unplaced_.first;
  last->next = link;
  link = list->first;
  list->first = nullptr;
  unplaced_at_ = last;
}

void VogParserImpl::DiscardVal(VogExpr* value, int flag) {
  if (VogCellNode(value) == nullptr) return;
  if (value->parent != nullptr || value->oper == COBOL_PROGRAM || value->oper == COBOL_FILE) return;
  // Symbol-table elements stay in their table; an element not in a table
  // (possible only in a damaged stack) is left alone too.
  if (value->oper == SYMBOL_TABLE_ELT) return;
  VogTokenList gathered;
  VogGatherTokensWalker(value, &gathered);
  AttachErrTokens(&gathered, flag);
  bool had_err = err_node != nullptr && VogIsInSubtree(value, err_node);
  delete value;  // the error node, when inside, clears itself (the parse watches it)
  if (had_err) {
    if (parser_trace) std::cout << "=!!=ERR_NODE DELETED, set it to NULL" << std::endl;
    err_node = nullptr;
  }
}

void VogParserImpl::DiscardEntries(VogExpr** values, VogTokenList** posns, int n, int flag) {
  // A marker may have put the value of the entry below it into its own node
  // and left that entry pointing at it: deleting the marker's node first
  // would leave the entry dangling. So the whole batch is looked at before
  // anything is deleted, and only its roots are discarded, each once; a node
  // with a parent goes with its root or stays where it is.
  if (n > 1) {
    std::unordered_set<VogExpr*> seen;
    for (int i = 0; i < n; ++i) {
      VogExpr* v = VogCellNode(values[i]);
      if (v != nullptr && (v->parent != nullptr || !seen.insert(v).second)) values[i] = nullptr;
    }
  }
  // The entries come from the top of the stack down: the text of each
  // stands before that of the ones handed over before it, after whatever
  // was kept aside before the batch.
  VogTokenCell* mark = unplaced_.first;
  while (mark != nullptr && mark->next != nullptr) mark = mark->next;
  unplaced_batch_ = true;
  for (int i = 0; i < n; ++i) {
    unplaced_at_ = mark;
    DiscardVal(values[i], flag);
    DiscardPosn(posns[i], flag);
  }
  unplaced_batch_ = false;
  unplaced_at_ = nullptr;
}

void VogParserImpl::DiscardPosn(VogTokenList* posn, int flag) {
  if (posn == nullptr) return;
  AttachErrTokens(posn, flag);
  // The driver lets go of the lookahead's cell too, so it is released here
  // with whatever no error node took.
  ReleaseCell(posn);
}

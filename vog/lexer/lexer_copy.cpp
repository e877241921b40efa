// Layers 6 and 7: REPLACE and COPY REPLACING substitution; the COPY,
// REPLACE and EXEC SQL INCLUDE statements and entering and leaving copybooks.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/walk.h"

namespace {
// The comment kinds must stay contiguous in their enum, since the test takes both end kinds and
// everything between them as comments.
bool IsComment(int kind) { return kind >= CM_BLANK_LINE && kind <= CM_LIBR_INC; }

// Keywords such as COPY, BY and OF reach this layer as plain character strings, so they are told
// apart by text. The kind test keeps a literal with the same letters from passing as a keyword.
bool IsWord(const VogTextWord* w, const char* text) {
  return w && w->token && w->token->kind == TK_CHAR_STRING && w->token->text.Equals(text) &&
         !w->token->text.IsEmpty();
}

// Compares kind and text only. The before-lists and source positions play no part, so a phrase can
// match wherever its words stand and whatever was attached in front of them.
bool SameUnit(const VogTextWord* a, const VogTextWord* b) {
  return a->token->kind == b->token->kind && a->token->text.Len() == b->token->text.Len() &&
         a->token->text.Compare(b->token->text) == 0;
}

// Makes a deep copy, because the phrase keeps its own words for the next match. All ranges are
// reset: they point to where the phrase was written, not to where the copy is put in. The caller
// sets the outer positions afterwards.
VogTextWord* CopyUnit(const VogTextWord* w) {
  VogTextWord* c = new VogTextWord(new VogToken(*w->token));
  c->token->range = VogTxtPosnRange();
  c->before.CopyFrom(w->before);
  for (VogTokenCell* cell = c->before.first; cell; cell = cell->next)
    if (cell->token) cell->token->range = VogTxtPosnRange();
  return c;
}

void DumpUnits(std::ostream& os, const std::vector<VogTextWord*>& v) {
  for (const VogTextWord* w : v) {
    os << " ";
    w->Dump(os);
  }
}

int DelSpace(const VogToken* t) { return t && t->kind == SEP_SPACE; }

// Walks the whole statement tree and removes blank tokens from each node's tail and argument
// slots. Absent arguments are allowed, hence the null test at the top.
void DeleteSpaces(VogExpr* node) {
  if (node == nullptr) return;
  node->tail.DelIf(DelSpace);
  // The blanks between the words of pseudo-text are its text (see
  // ReadReplacingText): its words stand nowhere else.
  const bool pseudo_text = node->oper == COPY_TOKEN_LIST && node->parent != nullptr && node->parent->oper == COPY_EQEQS;
  for (int i = 0; i < node->arg_no; ++i) {
    if (VogArgSlot* s = node->ArgSlots(i)) {
      if (!pseudo_text) s->tokens.DelIf(DelSpace);
      DeleteSpaces(s->arg);
    }
  }
}
}  // namespace

// Builds the leaf for a file or library name. The text goes into the node, while the word itself
// is appended to the tail so that its token and before-list stay in the tree.
VogExpr* VogTextWordMakeNode(VogTextWord* word) {
  VogExpr* node;
  if (word->token->kind == TK_NONNUM_LIT)
    node = new VogStrConst(word->token->text);
  else
    node = new VogCharString(word->token->text);
  node->tail.AppendTextWord(word);
  return node;
}

// ------------------------------------------------------------ layer 6

void VogLexer::QueueUnit(VogTextWord* w, VogTokenList& comments) {
  w->before.PrependList(comments);
  replaced_out_.push_back(w);
}

// Turns one word with things attached in front into a run of units. For a before-list of blank,
// comment, blank the queue receives a blank, then a blank that carries the comment, then the word
// itself.
void VogLexer::QueueUnfolded(VogTextWord* w, VogTokenList& comments) {
  // Each token of the before-list becomes a unit of its own; comments go
  // into the before-list of the next unit queued.
  while (VogToken* t = w->before.PopFirst()) {
    if (IsComment(t->kind)) {
      comments.Append(&t);
      continue;
    }
    QueueUnit(new VogTextWord(t), comments);
  }
  QueueUnit(w, comments);
}

// Puts the word at the front of the output queue. GetRpldTextWord empties that queue before it
// matches anything, so a word given back is not compared with the phrases a second time.
void VogLexer::UngetRpldTextWord(VogTextWord* w) {
  Trace(VOG_LEX_TRACE_WORDS, "UngetRpldTextWord: ", w);
  replaced_out_.push_front(w);
}

// Delivers one unit after replacement. Queued units go first; with replacement off, raw words pass
// straight through; otherwise candidates are read until a phrase matches or none can. Each pass
// queues its result and loops, since a match with an empty replacement may queue nothing.
VogTextWord* VogLexer::GetRpldTextWord() {
  for (;;) {
    if (!replaced_out_.empty()) {
      VogTextWord* w = replaced_out_.front();
      replaced_out_.pop_front();
      w->before.PrependList(carried_comments_);
      Trace(VOG_LEX_TRACE_WORDS, "GetRpldTextWord: ", w);
      return w;
    }
    if (!replacing_on_) {
      VogTextWord* w = GetRawTextWord();
      w->before.PrependList(carried_comments_);
      Trace(VOG_LEX_TRACE_WORDS, "GetRpldTextWord: ", w);
      return w;
    }
    for (VogReplacePhrase& p : phrases_) p.still_matching = p.InUse() ? 1 : 0;
    int matched = -1;
    // Reads one candidate per turn, with n as its index in every phrase still in the running. A
    // phrase drops out at its first differing word. With phrases A B and A C over the input A C,
    // both survive n = 0, and only the second completes at n = 1.
    for (size_t n = 0;; ++n) {
      VogTextWord* c = GetSpaceCollapsedRawTextWord();
      candidates_.push_back(c);
      bool partial = false;
      for (int k = 0; k < VogLexReplacePhrases; ++k) {
        VogReplacePhrase& p = phrases_[k];
        if (!p.still_matching) continue;
        if (n >= p.from.size() || !SameUnit(p.from[n], c)) {
          p.still_matching = 0;
          continue;
        }
        // All words of this phrase have matched. When several phrases complete on the same word,
        // the lowest slot wins, because the scan stops here.
        if (n + 1 == p.from.size()) {
          matched = k;
          break;
        }
        partial = true;
      }
      // Reading goes on only while some phrase has matched so far and needs more words. The test
      // for the end of input keeps the loop from asking for words beyond it.
      if (matched >= 0 || !partial || c->token->kind == SEP_EOF) break;
    }
    VogTokenList comments;
    VogTextWord* first = candidates_.front();
    if (matched < 0) {
      // Only the first candidate is settled; the rest must be tried again as possible starts of a
      // match. They go back last to first: after reading A B C, C is returned before B, so B is
      // read next.
      for (size_t i = candidates_.size() - 1; i >= 1; --i) UnGetSpaceCollapsedRawTextWord(candidates_[i]);
      candidates_.clear();
      QueueUnfolded(first, comments);
    } else {
      VogReplacePhrase& p = phrases_[matched];
      if (settings.trace & VOG_LEX_TRACE_REPLACE) {
        std::cout << "**Match_FR:";
        DumpUnits(std::cout, p.from);
        std::cout << "\n**Match_TO:";
        DumpUnits(std::cout, p.to);
        std::cout << "\n**\n";
      }
      // The positions must be saved now, because the candidates are deleted once the replacement
      // has been queued.
      const VogTxtPosn beg = first->token->range.beg;
      const VogTxtPosn end = candidates_.back()->token->range.end;
      // What stood in front of the first matched word is not part of the match. It is queued ahead
      // of the replacement, with comments held for the next unit.
      while (VogToken* t = first->before.PopFirst()) {
        if (IsComment(t->kind)) {
          comments.Append(&t);
          continue;
        }
        QueueUnit(new VogTextWord(t), comments);
      }
      for (size_t i = 0; i < p.to.size(); ++i) {
        VogTextWord* c = CopyUnit(p.to[i]);
        // Only the outer ends of the replacement get source positions. A single replacement word
        // covers the whole matched range; of three words, the first gets the start, the last gets
        // the end and the middle one keeps an empty range.
        if (i == 0) c->token->range.beg = beg;
        if (i + 1 == p.to.size()) c->token->range.end = end;
        if (i < p.to_written.size() && !p.to_written[i].IsEmpty()) [[unlikely]]
          NoteMadeWord(c->token->range, p.to_written[i]);
        QueueUnfolded(c, comments);
      }
      DeleteWords(candidates_);
    }
    // Comments with no unit behind them go with the next unit delivered.
    carried_comments_.AppendList(comments);
  }
}

// ------------------------------------------------------------ layer 7

void VogLexer::UnGetCopylessTextWord(VogTextWord* w) {
  // There is one slot for a returned word. A second unget before the first is read again would
  // overwrite it and lose a word, so it is treated as fatal.
  if (ungot_copyless_) Terminal(&w->token->range.beg, "VogLexer::UnGetCopylessTextWord: cannot do 2nd unget");
  Trace(VOG_LEX_TRACE_WORDS, "UnGetCopylessTextWord: ", w);
  ungot_copyless_ = w;
}

[[gnu::noinline, gnu::cold]] void VogLexer::NoteMadeWord(const VogTxtPosnRange& range, const VString& written) {
  // Keeps a record of a replacement word whose written form differs from its token text, and also
  // reports it at once if a callback is set.
  made_words.push_back(MadeWord{range, written});
  if (made_word_callback) made_word_callback(range.beg, written);
}

// A word of a phrase as its lines write it, where it was read while the
// phrases were read (words are read upper-cased); else its text.
VString VogLexer::SpelledText(const VogToken* t) const {
  if (t->kind == TK_CHAR_STRING && !t->range.beg.IsNull()) {
    // Searches from the newest record back, so the latest reading at a position counts. The
    // spelling is used only if its upper-case form equals the token text; a mismatch ends the
    // search and falls back to the source text.
    for (auto w = spelled_.rbegin(); w != spelled_.rend(); ++w) {
      if (!(w->at == t->range.beg)) continue;
      if (w->written.UpperCase().Equals(t->text.CStr())) return w->written;
      break;
    }
  }
  return t->SrcText();
}

// The spellings of the phrase's replacement words: a word written in
// another case than its text keeps that spelling where the phrase puts it
// in.
void VogLexer::SpellPhraseText(VogReplacePhrase& p) {
  // to_written runs parallel to p.to, and an empty entry means that the token text already is the
  // spelling. A word written Ws-Name with the text WS-NAME gets an entry; one written WS-NAME does
  // not.
  p.to_written.assign(p.to.size(), VString());
  for (size_t i = 0; i < p.to.size(); ++i) {
    const VogToken* t = p.to[i]->token;
    const VString written = SpelledText(t);
    if (t->kind == TK_CHAR_STRING && !written.Equals(t->text.CStr())) p.to_written[i] = written;
  }
}

// Frees the words of every slot and any candidates still held. It does not change replacing_on_,
// which is left to the callers.
void VogLexer::ClearReplacePhrases() {
  for (VogReplacePhrase& p : phrases_) {
    DeleteWords(p.from);
    DeleteWords(p.to);
    p.to_written.clear();
    p.still_matching = 0;
  }
  DeleteWords(candidates_);
}

// Returns the next word that matters to a statement, with skipped separators and any nested COPY
// word moved into its before-list. The end of input comes back as a word too, so callers must test
// for it. Words come through GetRpldTextWord, so replacement already in force applies to them.
VogTextWord* VogLexer::NextStatementWord() {
  VogTokenList lead;
  for (;;) {
    VogTextWord* u = GetRpldTextWord();
    int k = u->token->kind;
    // While the slot is active, a comma or semicolon is kept aside instead of being skipped,
    // because it may be the whole text of a phrase. A later one displaces an earlier one.
    if ((k == SEP_COMMA || k == SEP_SEMI) && comma_slot_active_) {
      delete comma_slot_;
      comma_slot_ = u;
      continue;
    }
    if (k == SEP_SPACE || k == SEP_COMMA || k == SEP_SEMI) {
      lead.AppendTextWord(u);
      continue;
    }
    if (IsWord(u, "COPY")) {
      MsgAt(MSG_ERR, u, "COPY statement embedded within a COPY statement. Ignored.");
      lead.AppendTextWordList(u);
      continue;
    }
    u->before.PrependList(lead);
    return u;
  }
}

// Reads one side of a phrase and returns the first word behind it. The units for matching go into
// text and the tree for the statement into *node. Accepted forms are pseudo-text between == marks,
// or a word with optional OF/IN qualifiers and a parenthesised part. The text stays empty for
// ====, and the caller decides whether that is allowed.
VogTextWord* VogLexer::ReadReplacingText(VogTextWord* first, std::vector<VogTextWord*>& text, VogExpr** node) {
  DeleteWords(text);
  VogExpr* list = new VogExprOper(COPY_TOKEN_LIST);
  auto store = [&](VogTextWord* u) {
    // At the limit the last unit is dropped to make room for the new one, from both the vector and
    // the list, so that argument i of the list still belongs to text[i].
    if (static_cast<int>(text.size()) >= VogLexReplaceTextUnits) {
      MsgAt(MSG_ERR, u, "Too many tokens in COPY REPLACING pseudo-text.");
      delete text.back();
      text.pop_back();
      delete list->DelArg(list->arg_no - 1, 1, 0);
    }
    // The tree shows the word as it was written, while the unit kept for matching retains its
    // token text.
    VogExpr* cs = new VogCharString(SpelledText(u->token));
    list->AddArg(cs);
    text.push_back(u);
  };
  // Pseudo-text is text, not words to lay out: ":PFX:" is not ": PFX :".
  // The blanks before each of its words stay in the word's slot.
  auto store_text = [&](VogTextWord* u) {
    store(u);
    VogArgSlot* slot = list->arg_no > 0 ? list->ArgSlots(list->arg_no - 1) : nullptr;
    for (VogTokenCell* c = u->before.first; c != nullptr && slot != nullptr; c = c->next) {
      if (c->token == nullptr || c->token->kind != SEP_SPACE) continue;
      // The blank is copied because the word, with its own before-list, stays in the phrase and
      // supplies the spacing when it is put in as a replacement.
      VogToken* blank = new VogToken(*c->token);
      slot->tokens.Append(&blank);
    }
  };
  if (first->token->kind == SEP_EQEQ) {
    VogExprOper* eqeqs = new VogExprOper(COPY_EQEQS);
    eqeqs->SetArg(0, list);
    eqeqs->ArgSlots(0)->tokens.AppendTextWord(first);
    VogTextWord* u;
    for (;;) {
      u = NextStatementWord();
      if (u->token->kind == SEP_EQEQ || u->token->kind == SEP_EOF) break;
      store_text(u);
    }
    if (u->token->kind == SEP_EQEQ) {
      eqeqs->tail.AppendTextWord(u);
      // Only a separator written inside the pseudo-text is its text; one
      // that follows it separates the phrases.
      const bool slot_active = comma_slot_active_;
      comma_slot_active_ = false;
      u = NextStatementWord();
      comma_slot_active_ = slot_active;
    }
    *node = eqeqs;
    return u;
  }
  // For A OF B (1) the units stored are A, OF, B, the left parenthesis, 1 and the right
  // parenthesis. The word after them is returned.
  store(first);
  VogTextWord* u = NextStatementWord();
  while (IsWord(u, "OF") || IsWord(u, "IN")) {
    store(u);
    u = NextStatementWord();
    // A qualifier with no name behind it ends here, so that the period or end of input is returned
    // to the caller and not stored as text.
    if (u->token->kind == SEP_EOF || u->token->kind == SEP_DOT) break;
    store(u);
    u = NextStatementWord();
  }
  if (u->token->kind == SEP_LEFT_PAR) {
    for (;;) {
      int k = u->token->kind;
      if (k == SEP_EOF || k == SEP_DOT) break;
      store(u);
      // The next word is read before the test on k, so the right parenthesis is already stored and
      // u is the word behind it when the loop ends.
      u = NextStatementWord();
      if (k == SEP_RIGHT_PAR) break;
    }
  }
  *node = list;
  return u;
}

void VogLexer::DropStatement(VogTextWord* at) {
  // The end of the input must still reach the layers above.
  if (at && at->token->kind == SEP_EOF) {
    // Reading it again lets GetCopylessTextWord handle it as the end of a copybook or of the whole
    // input.
    UngetRpldTextWord(at);
    return;
  }
  delete at;
}

void VogLexer::FinishStatementNode(VogExpr* node) {
  DeleteSpaces(node);
  node->from_src = 1;
}

// Changes the statement node in place once its file has been opened. The stack then already holds
// the copybook, hence the minus one: for a copybook opened from the main source the stack size is
// 2 and the level is 1.
void VogLexer::MarkInlined(VogExpr* node, int inlined_code, const VString& path) {
  node->SetOper(static_cast<VogOper>(inlined_code), 0, 0);
  node->SetArg(2, new VogCharString(path));
  int level = static_cast<int>(input_stack_.size()) - 1;
  node->SetArg(3, new VogIntNumConst(VStringPrintf("%d", level), level));
}

// Builds the node that closes a copybook. It is called after CloseInput, so the stack size needs
// no adjustment and gives the same level as the matching begin node.
VogExpr* VogLexer::EndNode(int end_kind, const VString& path) {
  VogExprOper* node = new VogExprOper(static_cast<VogOper>(end_kind));
  node->SetArg(0, new VogCharString(path));
  int level = static_cast<int>(input_stack_.size());
  node->SetArg(1, new VogIntNumConst(VStringPrintf("%d", level), level));
  node->from_src = 1;
  return node;
}

// Reads the phrases of REPLACE or COPY ... REPLACING into the phrase slots
// and the list node, up to the period (left in *u on return).
VogTextWord* VogLexer::ReadPhrases(VogExpr* list, bool is_copy, VogTextWord* u, bool* dropped) {
  // The words of the phrases are read with their spellings: a replacement
  // puts its words in as they are written.
  struct Spelling {
    // The flag is cleared and the spellings are dropped in the destructor, so each early return
    // below restores the state as well.
    explicit Spelling(VogLexer* lexer) : lexer_(lexer) { lexer_->written_next_ |= kWritePhraseWords; }
    ~Spelling() {
      lexer_->written_next_ &= static_cast<uint8_t>(~kWritePhraseWords);
      lexer_->spelled_.clear();
    }
    VogLexer* lexer_;
  } spelling(this);
  *dropped = false;
  // Phrases follow each other with no required separator: the word returned after one replacement
  // text is the start of the next phrase, or the period that ends the list.
  for (int k = 0;; ++k) {
    if (u->token->kind == SEP_DOT || u->token->kind == SEP_EOF) return u;
    int slot = k;
    if (k > VogLexReplacePhrases - 1) {
      MsgAt(MSG_ERR, u, is_copy ? "Too many REPLACING phrases. Ignored" : "Too many REPLACE phrases. Ignored");
      slot = VogLexReplacePhrases - 1;
    }
    VogReplacePhrase& p = phrases_[slot];
    p.to_written.clear();
    VogExpr* from_node = nullptr;
    VogExpr* to_node = nullptr;
    if (is_copy) {
      delete comma_slot_;
      comma_slot_ = nullptr;
      comma_slot_active_ = true;
    }
    u = ReadReplacingText(u, p.from, &from_node);
    comma_slot_active_ = false;
    if (p.from.empty()) {
      // For ==,== the comma was set aside by NextStatementWord and the text came back empty. The
      // kept separator becomes the one unit to replace.
      if (is_copy && comma_slot_ != nullptr) {
        p.from.push_back(comma_slot_);
        comma_slot_ = nullptr;
      } else {
        MsgAt(MSG_ERR, u,
              is_copy ? "The text after REPLACING keyword cannot be empty" : "The text after REPLACE keyword cannot be empty");
        delete from_node;
        *dropped = true;
        return u;
      }
    }
    delete comma_slot_;
    comma_slot_ = nullptr;
    if (p.from.size() == 1 && p.from[0]->token->kind == TK_CHAR_STRING &&
        (p.from[0]->token->text.Equals(",") || p.from[0]->token->text.Equals(";"))) {
      // A comma or semicolon read as an ordinary word is turned into a separator unit with no
      // text, since SameUnit compares both kind and text.
      p.from[0]->token->kind = p.from[0]->token->text.Equals(",") ? SEP_COMMA : SEP_SEMI;
      p.from[0]->token->text = VString();
    }
    if (!IsWord(u, "BY")) {
      MsgAt(MSG_ERR, u,
            is_copy ? "We expect word BY after text-1 in COPY statement" : "We expect word BY after text-1 in REPLACE statement");
      // The words already stored in the phrase slot are not freed here. The caller sees the
      // dropped flag and clears all slots; it also still owns the returned word.
      delete from_node;
      *dropped = true;
      return u;
    }
    VogExprOper* by = new VogExprOper(COPY_REPLACING_BY);
    by->SetArg(0, from_node);
    by->ArgSlots(1)->tokens.AppendTextWord(u);
    u = NextStatementWord();
    if (u->token->kind == SEP_EOF || u->token->kind == SEP_DOT) {
      // BY with nothing behind it: the statement cannot be completed.
      MsgAt(MSG_ERR, u,
            is_copy ? "COPY statement should be ended with separator period. Ignored."
                    : "We expect word BY after text-1 in REPLACE statement");
      delete by;
      *dropped = true;
      return u;
    }
    // A separator comma or semicolon written alone as the replacement is
    // taken as it is, as for the text to replace.
    if (is_copy) comma_slot_active_ = true;
    u = ReadReplacingText(u, p.to, &to_node);
    comma_slot_active_ = false;
    // An empty replacement with no separator kept aside is valid and removes the matched text.
    if (p.to.empty() && comma_slot_ != nullptr) {
      p.to.push_back(comma_slot_);
      comma_slot_ = nullptr;
    }
    delete comma_slot_;
    comma_slot_ = nullptr;
    // This has to run before the function returns, because the recorded spellings are cleared on
    // the way out.
    SpellPhraseText(p);
    by->SetArg(1, to_node);
    list->AddArg(by);
    if (settings.trace & VOG_LEX_TRACE_REPLACE) {
      std::cout << "##Repl phrase # " << slot << "\n####FR:";
      DumpUnits(std::cout, p.from);
      std::cout << "\n####TO:";
      DumpUnits(std::cout, p.to);
      std::cout << "\n##\n";
    }
  }
}

// Parses a whole COPY statement and returns a marker word in its place, or null if the statement
// was dropped. The tree is left in pending_copy_. If the file opens, the words that follow come
// from the copybook.
VogTextWord* VogLexer::CopyStatement(VogTextWord* copy_word) {
  const VogTxtPosn beg = copy_word->token->range.beg;
  VogTokenList marker_before;
  // What stood before COPY is saved apart from the statement, so that it can be attached to the
  // marker and does not disappear into the node.
  marker_before.AppendList(copy_word->before);
  copy_word->token->kind = TK_COPY;
  copy_word->token->text = VString();
  VogExprOper* node = new VogExprOper(STMT_UNINLINED_COPY);
  node->ArgSlots(AX_COPY_FILE)->tokens.AppendTextWord(copy_word);
  // Common exit for errors: frees the unfinished tree, disposes of the word that did not fit, and
  // clears any phrases already read.
  auto drop = [&](VogTextWord* at) -> VogTextWord* {
    delete node;
    DropStatement(at);
    ClearReplacePhrases();
    marker_before.Clear();
    return nullptr;
  };
  VogTextWord* u = NextStatementWord();
  if (u->token->kind != TK_CHAR_STRING && u->token->kind != TK_NONNUM_LIT) {
    MsgAt(MSG_ERR, u, "We expect file name after COPY word. Ignored");
    return drop(u);
  }
  VString name = u->token->kind == TK_NONNUM_LIT ? VogNonnumLiteralValue(message_callback, u->token->text, &u->token->range.beg)
                                                 : u->token->text;
  // A name word is read upper-cased; the file may be named as written.
  VString written = u->token->kind != TK_NONNUM_LIT && copy_name_written_.UpperCase().Equals(name.CStr())
                        ? copy_name_written_
                        : name;
  VString shown = written;
  VogExpr* files = new VogExprOper(OF_IN_LIST);
  files->AddArg(VogTextWordMakeNode(u));
  node->SetArg(AX_COPY_FILE, files);
  u = NextStatementWord();
  if (IsWord(u, "OF") || IsWord(u, "IN")) {
    VogTextWord* of = u;
    u = NextStatementWord();
    if (u->token->kind != TK_CHAR_STRING && u->token->kind != TK_NONNUM_LIT) {
      // The OF word has not been attached to the tree yet, so deleting the node would not free it.
      delete of;
      MsgAt(MSG_ERR, u, "Expect library name after OF/IN word in COPY statement");
      return drop(u);
    }
    VString lib = u->token->kind == TK_NONNUM_LIT
                      ? VogNonnumLiteralValue(message_callback, u->token->text, &u->token->range.beg)
                      : u->token->text;
    // The library name is looked up as an environment variable holding a directory. With MYLIB set
    // to /src/cpy, COPY ABC OF MYLIB looks for /src/cpy/ABC. If it is not set, a warning is given
    // and the plain name is used.
    const char* value = std::getenv(lib.CStr());
    if (value == nullptr) {
      MsgAt(MSG_WARN, u, VStringPrintf("Environment variable '%s' is not defined, so library name is ignored", lib.CStr()));
    } else {
      // Messages show the library by its name, never the variable's value.
      shown = VStringPrintf("%s OF %s", written.CStr(), lib.CStr());
      name = VString(value) + VString("/") + name;
      written = VString(value) + VString("/") + written;
    }
    files->AddArg(VogTextWordMakeNode(u));
    files->ArgSlots(files->arg_no - 1)->tokens.AppendTextWord(of);
    u = NextStatementWord();
  }
  if (IsWord(u, "SUPPRESS")) {
    node->ArgSlots(AX_COPY_REPLACING)->tokens.AppendTextWord(u);
    u = NextStatementWord();
  }
  if (IsWord(u, "REPLACING")) {
    VogExprOper* repl = new VogExprOper(COPY_REPLACING);
    VogExpr* list = new VogExprOper(COPY_REPLACING_LIST);
    repl->SetArg(0, list);
    node->ArgSlots(AX_COPY_REPLACING)->tokens.AppendTextWord(u);
    node->SetArg(AX_COPY_REPLACING, repl);
    bool dropped = false;
    u = ReadPhrases(list, true, NextStatementWord(), &dropped);
    if (dropped) return drop(u);
  }
  if (u->token->kind != SEP_DOT) {
    MsgAt(MSG_ERR, u, "COPY statement should be ended with separator period. Ignored.");
    return drop(u);
  }
  VogTxtPosnRange r;
  r.beg = beg;
  // The end position is read before the period is handed over to the node.
  r.end = u->token->range.end;
  node->tail.AppendTextWord(u);
  FinishStatementNode(node);
  // The marker starts as not inlined and changes kind only after the file has been opened, so the
  // failure path can return it as it is.
  VogTextWord* marker = new VogTextWord(new VogToken(SEP_UNINLINED_COPY, VString(), r));
  marker->before.AppendList(marker_before);
  delete pending_copy_;
  pending_copy_ = node;
  VString path;
  if (!OpenInput(name, STMT_INLINED_COPY_END, path, &shown, &written, &beg)) {
    // A copybook that cannot be opened does not drop the statement: it is recorded, and the marker
    // still stands for it. Its phrases are cleared, as there is no text to apply them to.
    unread_copies.push_back({beg, shown});
    ClearReplacePhrases();
    return marker;
  }
  // Replacement starts only now, after the period has been read and the copybook opened.
  replacing_on_ = phrases_[0].InUse() ? 1 : 0;
  commas_significant_ = semicolons_significant_ = 0;
  for (const VogReplacePhrase& p : phrases_) {
    // Only a phrase whose whole text is one separator sets these flags; a comma inside a longer
    // phrase does not.
    if (p.from.size() != 1) continue;
    if (p.from[0]->token->kind == SEP_COMMA) commas_significant_ = 1;
    if (p.from[0]->token->kind == SEP_SEMI) semicolons_significant_ = 1;
  }
  MarkInlined(node, STMT_INLINED_COPY_BEG, path);
  marker->token->kind = SEP_INLINED_COPY;
  return marker;
}

// Handles both REPLACE OFF and REPLACE with phrases. As with COPY, the result is a marker word
// with the tree in pending_replace_, or null after an error.
VogTextWord* VogLexer::ReplaceStatement(VogTextWord* replace_word) {
  const VogTxtPosn beg = replace_word->token->range.beg;
  VogTokenList marker_before;
  marker_before.AppendList(replace_word->before);
  replace_word->token->kind = RW_REPLACE;
  replace_word->token->text = VString();
  VogTextWord* u = NextStatementWord();
  VogExprOper* node;
  if (IsWord(u, "OFF")) {
    node = new VogExprOper(STMT_REPLACE_OFF);
    node->tail.AppendTextWord(replace_word);
    node->tail.AppendTextWord(u);
    u = NextStatementWord();
    if (u->token->kind != SEP_DOT) {
      MsgAt(MSG_ERR, u, "REPLACE OFF statement should be ended with separator period. Ignored.");
      delete node;
      DropStatement(u);
      return nullptr;
    }
    if (settings.trace & VOG_LEX_TRACE_REPLACE) std::cout << "##REPLACE OFF.\n";
    replacing_on_ = 0;
    ClearReplacePhrases();
  } else {
    node = new VogExprOper(STMT_REPLACE);
    VogExpr* list = new VogExprOper(COPY_REPLACING_LIST);
    node->SetArg(0, list);
    node->ArgSlots(0)->tokens.AppendTextWord(replace_word);
    bool dropped = false;
    u = ReadPhrases(list, false, u, &dropped);
    if (dropped || u->token->kind != SEP_DOT) {
      if (!dropped) MsgAt(MSG_ERR, u, "We expect word BY after text-1 in REPLACE statement");
      delete node;
      DropStatement(u);
      ClearReplacePhrases();
      return nullptr;
    }
    // Set only after the period has been accepted, so a statement that fails does not switch
    // replacement on.
    replacing_on_ = 1;
  }
  VogTxtPosnRange r;
  r.beg = beg;
  r.end = u->token->range.end;
  node->tail.AppendTextWord(u);
  FinishStatementNode(node);
  delete pending_replace_;
  pending_replace_ = node;
  VogTextWord* marker = new VogTextWord(new VogToken(SEP_REPLACE, VString(), r));
  marker->before.AppendList(marker_before);
  return marker;
}

// Looks two words ahead to tell EXEC SQL INCLUDE from other EXEC blocks. If it is something else,
// both the words and exec_word are returned unchanged in kind; otherwise the result is a marker,
// or null after an error.
VogTextWord* VogLexer::ExecSqlInclude(VogTextWord* exec_word, bool* handled) {
  *handled = false;
  std::vector<VogTextWord*> ahead;
  auto give_back = [&]() {
    // Each unget goes to the front of the queue, so the words go back in reverse with a blank
    // pushed after each. SQL and SELECT are then read again as blank, SQL, blank, SELECT.
    for (size_t i = ahead.size(); i-- > 0;) {
      UngetRpldTextWord(ahead[i]);
      UngetRpldTextWord(new VogTextWord(new VogToken(SEP_SPACE, VString(), VogTxtPosnRange())));
    }
    ahead.clear();
  };
  VogTextWord* u = NextStatementWord();
  ahead.push_back(u);
  if (!IsWord(u, "SQL")) {
    give_back();
    return exec_word;
  }
  u = NextStatementWord();
  ahead.push_back(u);
  if (!IsWord(u, "INCLUDE")) {
    give_back();
    return exec_word;
  }
  *handled = true;
  const VogTxtPosn beg = exec_word->token->range.beg;
  VogTokenList marker_before;
  marker_before.AppendList(exec_word->before);
  VogExprOper* node = new VogExprOper(STMT_UNINLINED_INCLUDE);
  exec_word->token->kind = RW_EXEC;
  exec_word->token->text = VString();
  ahead[0]->token->kind = TK_SQL;
  ahead[0]->token->text = VString();
  ahead[1]->token->kind = STK_INCLUDE;
  ahead[1]->token->text = VString();
  VogTokenList& kw = node->ArgSlots(0)->tokens;
  kw.AppendTextWord(exec_word);
  kw.AppendTextWord(ahead[0]);
  kw.AppendTextWord(ahead[1]);
  ahead.clear();
  u = NextStatementWord();
  if (u->token->kind != TK_CHAR_STRING) {
    MsgAt(MSG_ERR, u, "We expect file name after EXEC SQL INCLUDE. Ignored");
    delete node;
    DropStatement(u);
    return nullptr;
  }
  VString name = u->token->text;
  VogExpr* files = new VogExprOper(OF_IN_LIST);
  files->AddArg(VogTextWordMakeNode(u));
  node->SetArg(0, files);
  u = NextStatementWord();
  if (!IsWord(u, "END-EXEC")) {
    MsgAt(MSG_ERR, u, "We expect END-EXEC after file name in EXEC SQL INCLUDE. Ignored");
    delete node;
    DropStatement(u);
    return nullptr;
  }
  VogTxtPosnRange r;
  r.beg = beg;
  r.end = u->token->range.end;
  u->token->kind = RW_END_EXEC;
  u->token->text = VString();
  node->tail.AppendTextWord(u);
  // A period after END-EXEC is optional. If it has already been read ahead it is taken into the
  // statement and the range is extended; otherwise the statement ends at END-EXEC.
  if (ungot_sep_ && ungot_sep_->token->kind == SEP_DOT) {
    r.end = ungot_sep_->token->range.end;
    node->tail.AppendTextWord(ungot_sep_);
    ungot_sep_ = nullptr;
  }
  FinishStatementNode(node);
  delete pending_include_;
  pending_include_ = node;
  VogTextWord* marker = new VogTextWord(new VogToken(SEP_UNINLINED_COPY, VString(), r));
  marker->before.AppendList(marker_before);
  VString path;
  if (!OpenInput(name, STMT_INLINED_INCLUDE_END, path, nullptr, nullptr, &beg)) {
    unread_copies.push_back({beg, name});
    ClearReplacePhrases();
    return marker;
  }
  // Unlike CopyStatement, this path sets up no phrases and leaves replacing_on_ as it was.
  MarkInlined(node, STMT_INLINED_INCLUDE_BEG, path);
  marker->token->kind = SEP_INLINED_COPY;
  return marker;
}

// Top of this layer: turns statements and copybook ends into single marker words and passes other
// words through. The loop is needed because a dropped statement yields null, and reading must then
// go on with the next word.
VogTextWord* VogLexer::GetCopylessTextWord() {
  for (;;) {
    VogTextWord* u;
    // A returned word has already been through the tests below, so it is delivered without being
    // examined again.
    if (ungot_copyless_) {
      u = ungot_copyless_;
      ungot_copyless_ = nullptr;
      Trace(VOG_LEX_TRACE_WORDS, "GetCopylessTextWord: ", u);
      return u;
    }
    u = GetRpldTextWord();
    int k = u->token->kind;
    if (k == SEP_COPY_INC) {
      VogExpr* inc = pending_inc_;
      VString name;
      // The file name lies two levels down in the tree, and each level is checked before it is
      // used. If one is absent, the name stays empty.
      if (inc && inc->arg_no > 0 && inc->Args(0) && inc->Args(0)->arg_no > 0 && inc->Args(0)->Args(0) &&
          inc->Args(0)->Args(0)->Image())
        name = *inc->Args(0)->Args(0)->Image();
      VString path;
      const VogTxtPosn at = inc ? VogSrcPosnBegWalker(inc) : VogNullPosn;
      if (inc && OpenInput(name, STMT_INLINED_COPY_END, path, nullptr, nullptr, &at)) {
        MarkInlined(inc, STMT_INLINED_COPY_BEG, path);
      } else {
        // The change of kind tells the layers above that no copybook text follows this word.
        u->token->kind = SEP_UNINLINED_COPY;
        if (inc) unread_copies.push_back({at, name});
      }
    } else if (k == SEP_EOF) {
      // More than one open input means that a copybook has ended, not the program. The word then
      // becomes SEP_COPY_EOF; only the outermost input delivers SEP_EOF.
      if (input_stack_.size() > 1) {
        // The end kind belongs to the input being closed, so it must be read before CloseInput.
        int end_kind = cur_->end_kind;
        VString path;
        CloseInput(0, path);
        // Phrases do not outlive the copybook: replacement and the separator flags are switched
        // off before reading resumes in the including text.
        replacing_on_ = 0;
        commas_significant_ = semicolons_significant_ = 0;
        delete pending_copy_end_;
        pending_copy_end_ = EndNode(end_kind, path);
        ClearReplacePhrases();
        u->token->kind = SEP_COPY_EOF;
      } else {
        delete pending_copy_end_;
        pending_copy_end_ = nullptr;
      }
    } else if (IsWord(u, "COPY") && !InForeignExec()) {
      u = CopyStatement(u);
      if (u == nullptr) continue;
    } else if (IsWord(u, "REPLACE") && !in_sql) {
      // Inside SQL the word is left alone, since REPLACE is also the name of an SQL function.
      u = ReplaceStatement(u);
      if (u == nullptr) continue;
    } else if (IsWord(u, "EXEC")) {
      bool handled = false;
      u = ExecSqlInclude(u, &handled);
      if (u == nullptr) continue;
    }
    Trace(VOG_LEX_TRACE_WORDS, "GetCopylessTextWord: ", u);
    return u;
  }
}

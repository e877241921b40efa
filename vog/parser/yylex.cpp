// The token reader between the lexer and the grammar: keyword pairs merged,
// NOT/ON phrases told apart by one token of lookahead, omitted periods
// inserted, names looked up, literals made into nodes, and every comment and
// separator kept in the terminal's position cell.
#include <iostream>
#include <sstream>

#include "vog/grammar/actions/act_host.h"
#include "vog/layout/layout.h"
#include "vog/parser/parser.h"
#include "vog/parser/token_rules.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/list.h"
#include "vog/tree/literal.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

namespace {

constexpr int kUserFigurativeKind = -1;  // no rule accepts it

bool HasDial(VogDials set, int ix) { return VogDialLevel(set, ix) != 0; }

VogToken* NewDot(const VogTxtPosn& at) {
  VogTxtPosnRange r{at, at};
  return new VogToken(SEP_DOT, VString(), r);
}

// DFHRESP or DFHVALUE; most words fail the first test.
bool IsTranslatorFunctionName(const VString& word) {
  int n = word.Len();
  return (n == 7 || n == 8) && word[0] == 'D' && word[1] == 'F' && word[2] == 'H' &&
         (word.Equals("DFHRESP") || word.Equals("DFHVALUE"));
}

bool HasSeparator(const VogTokenList& list) {
  for (const VogTokenCell* c = list.first; c != nullptr; c = c->next)
    if (c->token != nullptr && (c->token->kind == SEP_COMMA || c->token->kind == SEP_SEMI)) return true;
  return false;
}

}  // namespace

bool VogParserImpl::ShiftRuledOut(int kind, VogTokenList* posn) {
  if (kind != SEP_LEFT_PAR || posn == nullptr) return false;
  const VogToken* paren = posn->Last();
  return paren != nullptr && paren->after_separator != 0;
}

VString TokenExpr(int kind, VogExpr* value) {
  VogToken t(kind, VString());
  bool dump = false;
  if (VogCellNode(value) != nullptr) {
    if (value->HasImage()) {
      const VString* img = value->Image();
      if (img != nullptr) t.text = *img;
    } else {
      dump = true;
    }
  }
  std::ostringstream os;
  t.Describe(os);
  if (dump) {
    os << "  TokenExpr:\n";
    value->Dump(os);
  }
  std::string s = os.str();
  return VString(s.data(), static_cast<int>(s.size()));
}

VString TokenWords(int kind, VogExpr* value) {
  // A copy boundary is told by the statement node it carries.
  if (VogCellNode(value) != nullptr) {
    switch (value->oper) {
      case STMT_INLINED_COPY_END:
      case STMT_INLINED_INCLUDE_END: return VString("end of copybook");
      case STMT_REPLACE:
      case STMT_REPLACE_OFF: return VString("REPLACE statement");
      default: break;
    }
  }
  VogToken t(kind, VString());
  if (VogCellNode(value) != nullptr && value->HasImage())
    if (const VString* img = value->Image()) t.text = *img;
  return t.DescribeWritten();
}

int VogIsNoteKeyword(const VogToken* token) {
  return token != nullptr && (token->kind == RW_NOTE || token->kind == TK_END_NOTE);
}

// Reads the next word from the lexer; its before-list joins `pending`.
int VogParserImpl::ReadWord(VogTextWord** out, VogTokenList& pending) {
  VogTextWord* w = lexer.GetToken();
  if (w == nullptr) {
    w = new VogTextWord(new VogToken(SEP_EOF, VString()));
  }
  if (w->token == nullptr) w->token = new VogToken(SEP_EOF, VString());
  pending.AppendList(w->before);
  *out = w;
  const int kind = w->token->kind;
  // Every word passes here once, in source order (a word read ahead and
  // given back only when it is read again).
  if (watch_ != 0 || kind == RW_ALPHABET) return WatchStep(kind, w->token);
  return kind;
}

// DFHRESP(condition) and DFHVALUE(value), which the CICS translator turns
// into numbers, become one numeric literal spelled as written (its value is
// the translator's business, not ours: unknown). The word is the function's name
// when a '(' follows; a missing name or ')' is reported and the literal ends
// where the text stops fitting.
bool VogParserImpl::ReadTranslatorFunction(VogTextWord* word, VogTokenList& pending) {
  VogTextWord* open = lexer.GetToken();
  if (open == nullptr) return false;
  if (open->token == nullptr || open->token->kind != SEP_LEFT_PAR) {
    lexer.UnGetToken(open);
    return false;
  }
  VogToken* fn = word->token;
  VString text = fn->text + VString("(");
  fn->range.end = open->token->range.end;
  pending.AppendList(open->before);
  delete open;
  VogTextWord* piece = lexer.GetToken();
  bool named = piece != nullptr && piece->token != nullptr && !piece->token->IsSep();
  if (named) {
    text += piece->token->SrcText();
    fn->range.end = piece->token->range.end;
    pending.AppendList(piece->before);
    delete piece;
    piece = lexer.GetToken();
    if (piece != nullptr && piece->token != nullptr && piece->token->kind == SEP_RIGHT_PAR) {
      text += VString(")");
      fn->range.end = piece->token->range.end;
      pending.AppendList(piece->before);
      delete piece;
      fn->text = text;
      return true;
    }
  }
  VogTxtPosn at = piece != nullptr && piece->token != nullptr ? piece->token->range.beg : fn->range.end;
  VString msg = VStringPrintf("%s needs one name in parentheses", word->token->text.CStr());
  ParserError(MSG_ERR, &at, &msg);
  if (piece != nullptr) lexer.UnGetToken(piece);
  fn->text = text;
  return true;
}

VogExpr* VogParserImpl::TakeCopyNode(int kind, VogToken* token) {
  VogExpr* node = nullptr;
  if (kind == SEP_REPLACE) {
    node = lexer.TakePendingReplace();
  } else if (kind == SEP_COPY_EOF) {
    node = lexer.TakePendingCopyEnd();
  } else {
    node = lexer.TakePendingCopy();
    if (node == nullptr) node = lexer.TakePendingInclude();
    if (node == nullptr) node = lexer.TakePendingInc();
  }
  if (node == nullptr) ParserError(MSG_ERR, &token->range.beg, "yylex: bad uninlined copy expr");
  return node;
}

// The value of a terminal; may change the kind (name lookup).
VogExpr* VogParserImpl::TokenValue(int* kind, VogToken* token) {
  switch (*kind) {
    case TK_USER_DEFD_WORD:
    case TK_AREA_A_NAME: {
      if (!name_lookup) {
        *kind = TK_CHAR_STRING;
        return new VogCharString(token->text);
      }
      VogSymTabElt* e = FindNameInProg(token->text);
      if (e == nullptr) return nullptr;
      switch (e->cat) {
        case 4: *kind = UW_SYMBOLIC_CHAR; break;
        case 5: *kind = UW_SYMBOLIC_CONSTANT; break;
        case 14: *kind = UW_CONSTANT_NAME; break;
        case 6: *kind = kUserFigurativeKind; break;
        default: break;
      }
      return e;
    }
    case TK_CHAR_STRING:
    case TK_PIC_CHAR_STRING:
    case TK_FUNC_NAME_NO_ARGS:
    case TK_FUNC_NAME_WITH_ARGS:
    case ST_IDENT:
      return new VogCharString(token->text);
    case TK_NONNUM_LIT:
    case ST_STR_LITER:
      return new VogStrConst(token->text);
    case TK_INT_NUM_LIT:
    case ST_EXACT_NUM_LIT: {
      int64_t v = 0;
      VString err;
      if (VogIntImageToValue(token->text, v, err) != 0) ParserError(MSG_ERR, &token->range.beg, &err);
      return new VogIntNumConst(token->text, v);
    }
    case TK_REAL_NUM_LIT:
    case ST_APPROX_NUM_LIT:
      return new VogRealNumConst(token->text);
    default:
      return nullptr;
  }
}

int VogParserImpl::Lex(VogExpr** value_out, VogTokenList** posn_out) {
  VogTokenList pending;
  VogTextWord* w = nullptr;
  int kind = 0;
  int lexed_kind = 0;  // the kind the lexer gave, before any renaming
  VogExpr* value = nullptr;

  for (;;) {
    bool from_hold = false;
    if (held_word != nullptr) {
      w = held_word;
      held_word = nullptr;
      pending.AppendList(w->before);
      kind = w->token->kind == SEP_EOF ? 0 : w->token->kind;
      from_hold = true;
    } else {
      kind = ReadWord(&w, pending);
    }
    lexed_kind = kind;
    bool area_a = !from_hold;

    if (!from_hold) {
      bool classify_more = false;
      switch (kind) {
        case SEP_EOF:
          kind = 0;
          break;
        case SEP_COPY_EOF:
        case SEP_REPLACE:
          break;
        case SEP_COPY_INC:
          kind = SEP_INLINED_COPY;
          break;
        case SEP_UNINLINED_COPY:
          // At the start of the source nothing precedes it: no period is
          // missing.
          if (last_kind != 0 && last_kind != SEP_DOT && last_kind != SEP_UNINLINED_COPY) {
            held_word = new VogTextWord(NewDot(w->token->range.end));
          }
          break;
        case SEP_INLINED_COPY:
          if (old_copy && last_kind != 0 && last_kind != SEP_DOT) skip_to_period = 1;
          break;
        case RW_ALTERNATE:
        case RW_ASSIGN:
        case RW_ROLLBACK:
          if (HasDial(dials, VOG_DIAL_WANG)) kind = VogWangKind(kind);
          break;
        case RW_ON:
        case RW_NOT: {
          if (skip_to_period) {
            classify_more = true;
            break;
          }
          VogTextWord* next = lexer.GetToken();
          int nk = (next && next->token) ? next->token->kind : 0;
          if (next != nullptr) lexer.UnGetToken(next);
          if (kind == RW_ON ? VogOnStartsPhrase(nk) : VogNotStartsPhrase(nk))
            kind = kind == RW_ON ? CMB_ON_BEF_KWD : CMB_NOT_ON_AT;
          break;
        }
        default:
          classify_more = true;
          break;
      }
      if (classify_more) {
        if (skip_to_period) {
          if (kind == SEP_DOT) {
            skip_to_period = 0;
          } else {
            // Swallowed: its comments travel with the next terminal.
            delete w;
            w = nullptr;
            continue;
          }
        }
        if (VogStartsTokenPair(kind)) {
          VogTextWord* second = lexer.GetToken();
          int combined = (second && second->token) ? VogCombinedKind(kind, second->token->kind) : 0;
          if (combined != 0) {
            kind = combined;
            w->token->kind = static_cast<int16_t>(combined);
            w->token->range.end = second->token->range.end;
            pending.AppendList(second->before);
            delete second;
          } else if (second != nullptr) {
            lexer.UnGetToken(second);
          }
        }
      }
    }

    // Area A rules (fixed and variable formats only).
    int format = lexer.settings.line_format;  // resolved from "dial" when the parse began
    if (area_a && (format == VOG_LINE_FORMAT_FIXED || format == VOG_LINE_FORMAT_VAR)) {
      int col = w->token->range.beg.col;
      if (VogIsAreaAHeader(kind) && col > 10) {
        VogToken desc(kind, VString());
        VString d = desc.DescribeWritten();
        VString msg = VStringPrintf("This token should appear in Area A, not in Area B: %s", d.CStr());
        ParserError(MSG_WARN, &w->token->range.beg, &msg);
      }
      if ((kind == TK_USER_DEFD_WORD || kind == TK_INT_NUM_LIT) && in_proc_body &&
          !HasDial(dials, VOG_DIAL_MF) && !HasDial(dials, VOG_DIAL_MS) && col >= 7 && col <= 10) {
        kind = TK_AREA_A_NAME;
      }
    }
    bool translator_fn = false;
    if ((kind == TK_USER_DEFD_WORD || kind == TK_AREA_A_NAME) && cics && !from_hold &&
        IsTranslatorFunctionName(w->token->text) && ReadTranslatorFunction(w, pending)) {
      kind = TK_INT_NUM_LIT;
      w->token->kind = TK_INT_NUM_LIT;
      translator_fn = true;
    }
    if (!from_hold && (kind == RW_END_PROGRAM || kind == RW_END_DECLARATIVES || kind == RW_IDENTIFICATION ||
                       kind == RW_ID || kind == 0) &&
        last_kind != SEP_DOT && last_kind != 0) {
      // COBOL lets the period before these be omitted: deliver one first.
      VogTxtPosn at = w->token->range.beg;
      w->token->kind = static_cast<int16_t>(kind == 0 ? SEP_EOF : kind);
      w->before.PrependList(pending);  // the comments stay in front of the held word
      held_word = w;
      w = new VogTextWord(NewDot(at));
      kind = SEP_DOT;
      lexed_kind = SEP_DOT;
    }

    last_posn = w->token->range.beg;
    if (kind == 0) {
      value = nullptr;
    } else if (kind == SEP_UNINLINED_COPY || kind == SEP_INLINED_COPY || lexed_kind == SEP_REPLACE ||
               lexed_kind == SEP_COPY_EOF) {
      value = TakeCopyNode(lexed_kind == SEP_COPY_INC ? SEP_INLINED_COPY : lexed_kind, w->token);
      if (lexed_kind == SEP_REPLACE || lexed_kind == SEP_COPY_EOF) kind = SEP_INLINED_COPY;
    } else if (translator_fn) {
      // Its number is the translator's: a size or count taken from it is
      // unknown here, never a made-up 0.
      value = new VogIntNumConst(w->token->text, VOG_UNKNOWN);
    } else {
      value = TokenValue(&kind, w->token);
    }

    VogTokenList* cell = NewCell();
    if (kind == 0) {
      cell->AppendList(pending);
      delete w;
      w = nullptr;
      eof_posn = cell;
    } else if (kind == SEP_UNINLINED_COPY || kind == SEP_INLINED_COPY) {
      if (value != nullptr) {
        if (irrev_inline || (lexed_kind == SEP_COPY_EOF && EndsOpenLeadingCopy(value))) {
          // The statement vanishes; its comments go with the next token.
          VogTokenList comments;
          VogGatherCommentsWalker(value, &comments);
          if (lexed_kind == SEP_COPY_EOF) {
            delete value;  // the pending end node was taken; it is not needed
            pending.Append(&w->token);
          } else {
            delete value;
          }
          pending.AppendList(comments);
          delete w;
          w = nullptr;
          ReleaseCell(cell);
          value = nullptr;
          continue;
        }
        if (lexed_kind == SEP_REPLACE) {
          VogTokenList* lead = value->LeadTokens();
          if (lead != nullptr) lead->PrependList(pending);
        } else if (lexed_kind == SEP_COPY_EOF) {
          pending.Append(&w->token);
          value->tail.PrependList(pending);
        } else {
          VogArgSlot* s = value->ArgSlots(0);
          if (s != nullptr) s->tokens.PrependList(pending);
        }
        if (last_kind == 0) {
          // Before the source's first word: held for the file's program
          // list (what no node took travels with the next terminal).
          HoldLeading(value);
          value = nullptr;
          delete w;
          w = nullptr;
          ReleaseCell(cell);
          continue;
        }
      }
      // Whatever no node took stays with the terminal.
      cell->AppendList(pending);
      delete w;
      w = nullptr;
    } else {
      if (kind == SEP_LEFT_PAR) w->token->after_separator = HasSeparator(pending) ? 1 : 0;
      pending.DelSpaceSeps();
      cell->AppendList(pending);
      cell->Append(&w->token);
      delete w;
      w = nullptr;
    }

    if (kind != SEP_SPACE && kind != CM_COMMENT && kind != SEP_INLINED_COPY) last_kind = kind;
    if (parser_trace) {
      VString d = TokenExpr(kind, value);
      std::cout << " yylex: " << d;
      if (position_trace) {
        std::cout << " yyposn=";
        cell->Dump(std::cout);
      }
      std::cout << std::endl;
    }
    *value_out = value;
    *posn_out = cell;
    return kind;
  }
}

// ---- EXEC and NOTE text ----

VogExpr* VogParserImpl::CollectExecToken(VogTextWord* word) {
  if (word == nullptr) return exec_coll;
  VogToken* tok = word->token;
  VString image = tok ? tok->SrcText() : VString();
  for (VogTokenCell* c = word->before.first; c; c = c->next) {
    VogToken* t = c->token;
    // Comments stay comments, so that GenExecStmt can put them in front of
    // their line.
    if (t == nullptr || t->kind == CM_COMMENT) continue;
    if (t->kind == SEP_SPACE) {
      t->kind = PRESERVED_SPACE;
    } else {
      t->text = t->SrcText();
      t->kind = PRESERVED_STRING;
    }
  }
  if (tok != nullptr) {
    if (tok->kind == SEP_SPACE) {
      tok->kind = PRESERVED_SPACE;
    } else {
      tok->text = tok->SrcText();
      tok->kind = PRESERVED_STRING;
    }
  }
  VogTokenString* node = new VogTokenString(image);
  node->tail.AppendTextWord(word);
  if (exec_coll == nullptr) exec_coll = new VogExprOper(EX_EXEC_TOKEN_LIST);
  exec_coll->AddArg(node);
  return exec_coll;
}

VogExpr* VogParserImpl::GenExecStmt(VogOper code) {
  VogExpr* coll = exec_coll;
  exec_coll = nullptr;
  VogExpr* subsystem = nullptr;
  VogExpr* lines = new VogExprOper(EX_EXEC_LINE_LIST);
  if (coll != nullptr) {
    // Leading blanks and line breaks, then the subsystem word.
    while (coll->ArgNo() > 0) {
      VogExpr* item = coll->DelArg(0, 1, 0);
      const VString* img = item ? item->Image() : nullptr;
      if (img != nullptr && (img->Equals(" ") || img->Equals("\n"))) {
        delete item;
        continue;
      }
      subsystem = item;
      break;
    }
    VogExpr* line = nullptr;
    bool first_line = true;
    bool first_marked = false;
    int line_ix = 0;
    auto finish_line = [&](bool by_newline) {
      if (line != nullptr) {
        lines->AddArg(line);
        if (first_line && by_newline) first_marked = true;
        ++line_ix;
      }
      if (by_newline) first_line = false;
      line = nullptr;
    };
    while (coll->ArgNo() > 0) {
      VogExpr* item = coll->DelArg(0, 1, 0);
      if (item == nullptr) continue;
      const VString* img = item->Image();
      if (img != nullptr && img->Equals("\n")) {
        finish_line(true);
        delete item;
        continue;
      }
      if (line == nullptr) line = new VogExprOper(EX_EXEC_TOKEN_LIST);
      line->AddArg(item);
    }
    finish_line(false);
    // Comments of every line but the text on the EXEC line itself go in
    // front of their line.
    int n = lines->ArgNo();
    for (int i = first_marked ? 1 : 0; i < n; ++i) {
      VogExpr* l = lines->Args(i);
      VogArgSlot* slot = lines->ArgSlots(i);
      if (l == nullptr || slot == nullptr) continue;
      for (int j = 0; j < l->ArgNo(); ++j) {
        VogExpr* item = l->Args(j);
        if (item == nullptr) continue;
        VogTokenCell** link = &item->tail.first;
        while (*link != nullptr) {
          VogTokenCell* c = *link;
          if (c->token && c->token->kind == CM_COMMENT) {
            *link = c->next;
            c->next = nullptr;
            VogToken* t = c->token;
            c->token = nullptr;
            delete c;
            slot->tokens.Append(&t);
            continue;
          }
          link = &c->next;
        }
      }
    }
    delete coll;
  }
  return new VogExprOper(code, subsystem, lines);
}

// The lexer keeps the words it hands over here: only their text is taken.
void VogParserImpl::CollectNoteText(VogTextWord* word) {
  if (word == nullptr) {
    if (note_line_ != nullptr) {
      note_tokens_.Append(&note_line_);
      note_line_ = nullptr;
    }
    return;
  }
  VString src = word->token ? word->token->SrcText() : VString();
  if (src.Equals("\n")) {
    if (note_line_ != nullptr) {
      note_tokens_.Append(&note_line_);
      note_line_ = nullptr;
    }
    return;
  }
  if (note_line_ == nullptr) {
    VogTxtPosnRange r = word->token ? word->token->range : VogTxtPosnRange{};
    note_line_ = new VogToken(CM_PERSISTENT, VString("* "), r);
  }
  note_line_->text += src;
  if (word->token) note_line_->range.end = word->token->range.end;
}

void VogParserImpl::TakeNoteText(VogTokenList& into) {
  CollectNoteText(nullptr);
  into.AppendList(note_tokens_);
}

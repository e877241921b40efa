// Layers 8 to 10: gluing word pieces, splitting words at operator
// characters, and classifying words into token kinds (with the EXEC and NOTE
// blocks).
#include <cstring>
#include <iostream>
#include <string>

#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/tokens/message.h"
#include "vog/tokens/reserved.h"
#include "vog/tree/expr_oper.h"

namespace {
// Read by ClassifyWord while func_names_on is set. Only 0 and -2 are told apart there; 1, 2 and -1
// all give TK_FUNC_NAME_WITH_ARGS.
struct IntrinsicFunction {
  const char* name;
  int arg_class;  // 0 no arguments, -2 optional, others with arguments
};

// Searched front to back by exact comparison, so the order is free, but a name must be in upper
// case to match. A new entry also needs the count below changed.
const IntrinsicFunction kFunctions[] = {
    {"ACOS", 1},           {"ANNUITY", 1},        {"ASIN", 1},           {"ATAN", 1},
    {"CHAR", 1},           {"COS", 1},            {"CURRENT-DATE", 0},   {"DATE-OF-INTEGER", 1},
    {"DAY-OF-INTEGER", 1}, {"FACTORIAL", 1},      {"INTEGER", 1},        {"INTEGER-OF-DATE", 1},
    {"INTEGER-OF-DAY", 1}, {"INTEGER-PART", 1},   {"LENGTH", 1},         {"LOG", 1},
    {"LOG10", 1},          {"LOWER-CASE", 1},     {"MAX", -1},           {"MEAN", -1},
    {"MEDIAN", -1},        {"MIDRANGE", -1},      {"MIN", -1},           {"MOD", 2},
    {"NUMVAL", 1},         {"NUMVAL-C", 1},       {"ORD", 1},            {"ORD-MAX", -1},
    {"ORD-MIN", -1},       {"PRESENT-VALUE", -1}, {"RANDOM", -2},        {"RANGE", -1},
    {"REM", 2},            {"REVERSE", 1},        {"SIN", 1},            {"SQRT", 1},
    {"STANDARD-DEVIATION", -1}, {"SUM", -1},      {"TAN", 1},            {"UPPER-CASE", 1},
    {"VARIANCE", -1},      {"WHEN-COMPILED", 0}};
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 42, "42 intrinsic functions");

// Raw character strings are the only units that get glued, split or classified. Literals,
// separators and markers already have their kind and pass through the layers whole.
bool IsWordUnit(const VogTextWord* w) { return w->token->kind == TK_CHAR_STRING; }

// A unit that begins on another line (or in another file) than the range
// ends: the text handed over whole (NOTE, EXEC) breaks its line there.
bool NewLine(const VogTxtPosn& begin, const VogTxtPosnRange& last) {
  // A unit without a position gives false, so a separator that stands nowhere in the source adds
  // no line break.
  return !begin.IsNull() && (begin.line != last.end.line || begin.file_ix != last.end.file_ix);
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Lower-case letters fail, so the legality loops of the three classifiers reject a word that still
// holds one.
bool IsUpperAlnum(char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c); }

// The '+' at s[e] signs the exponent of a floating-point literal that
// begins at s[b] (9.5E+3): the piece before it is a mantissa and an E, and
// a digit follows it.
bool ExponentSign(const char* s, int b, int e, int n, char point) {
  // In 9.5E+3 with b = 0, e is 4: s[3] is the E and s[5] the digit. Something must stand between b
  // and the E, hence the test of e - 1. Only '+' matters, because a '-' inside a piece does not
  // end it in NextPiece.
  if (s[e] != '+' || e + 1 >= n || !IsDigit(s[e + 1]) || e - 1 <= b || (s[e - 1] != 'E' && s[e - 1] != 'e'))
    return false;
  // The mantissa may hold a sign, digits and one decimal point. In A5E+3 the A stops the loop, so
  // that '+' remains an operator.
  int i = b;
  if (s[i] == '+' || s[i] == '-') ++i;
  int digits = 0;
  bool has_point = false;
  for (; i < e - 1; ++i) {
    if (IsDigit(s[i])) {
      ++digits;
    } else if (s[i] == point && !has_point) {
      has_point = true;
    } else {
      return false;
    }
  }
  return digits > 0;
}

// The kinds whose source text lives in a pending statement node. SEP_COPY_EOF is left out, so it
// keeps the leading tokens in its own list.
bool IsMarker(int k) {
  return k == SEP_UNINLINED_COPY || k == SEP_INLINED_COPY || k == SEP_COPY_INC || k == SEP_REPLACE;
}

// An empty slot list or a missing token gives false, so the caller moves on to the next pending
// node.
bool SlotListBeginsWith(VogExpr* node, int kind) {
  if (node == nullptr || node->arg_no == 0) return false;
  VogArgSlot* s = node->ArgSlots(0);
  return s && s->tokens.first && s->tokens.first->token && s->tokens.first->token->kind == kind;
}
}  // namespace

// ------------------------------------------------------------ layer 8

void VogLexer::AttachLeading(VogTextWord* w, VogTokenList& leading) {
  // An ordinary word carries the separators and comments read before it. For a marker they belong
  // to the statement it stands for, so they go into that node instead.
  if (!IsMarker(w->token->kind)) {
    w->before.PrependList(leading);
    return;
  }
  // The first node that qualifies gets the tokens. A COPY or -INC node must begin with its own
  // keyword token, while an include node needs just an argument slot and a REPLACE node without
  // slots takes them in its tail.
  VogTokenList* target = nullptr;
  if (SlotListBeginsWith(pending_copy_, TK_COPY))
    target = &pending_copy_->ArgSlots(0)->tokens;
  else if (pending_include_ && pending_include_->arg_no > 0)
    target = &pending_include_->ArgSlots(0)->tokens;
  else if (SlotListBeginsWith(pending_inc_, TK__INC))
    target = &pending_inc_->ArgSlots(0)->tokens;
  else if (pending_replace_)
    target = pending_replace_->arg_no > 0 ? &pending_replace_->ArgSlots(0)->tokens : &pending_replace_->tail;
  // No pending node qualifies: the marker keeps the tokens itself, so none are lost.
  if (target == nullptr) {
    w->before.PrependList(leading);
    return;
  }
  // Two prepends put the later one in front: the list becomes leading, then w->before, then the
  // node's own tokens, which is source order.
  target->PrependList(w->before);
  target->PrependList(leading);
}

// Skips separators outside EXEC and NOTE, then glues adjacent character strings into one word. It
// reads one unit too many to find the word's end and gives that unit back. The caller owns the
// result.
VogTextWord* VogLexer::GetTextWord() {
  VogTokenList leading;
  VogTextWord* u;
  for (;;) {
    u = GetCopylessTextWord();
    // Inside EXEC and NOTE the separators are returned as units, because GetToken hands the
    // block's text on and must decide about each one itself.
    if (exec_state == 0 && !in_note) {
      if (u->token->kind == SEP_SPACE) {
        leading.AppendTextWordList(u);
        continue;
      }
      if (u->token->kind == SEP_COMMA || u->token->kind == SEP_SEMI) {
        leading.AppendTextWord(u);
        continue;
      }
    }
    break;
  }
  if (IsWordUnit(u)) {
    // The limit holds for the glued text. A piece that would pass it is dropped whole, not cut:
    // 150 characters and a piece of 10 make 160, so the word stays at 150.
    const int max = 158;
    std::string text(u->token->text.CStr(), static_cast<size_t>(u->token->text.Len()));
    bool reported = false;
    for (;;) {
      VogTextWord* v = GetCopylessTextWord();
      int k = v->token->kind;
      const char* piece = nullptr;
      if (k == TK_CHAR_STRING)
        piece = v->token->text.CStr();
      else if (pic_expected && k == SEP_LEFT_PAR)
        piece = "(";
      else if (pic_expected && k == SEP_RIGHT_PAR)
        piece = ")";
      // A comma inside the string (9,999.99) is a character of the word; a
      // SEP_COMMA is one followed by a blank or the line's end, which
      // separates here as everywhere else: PIC 9(4), COMP-3.
      if (piece == nullptr) {
        // The unit that ends the word goes back with its own list untouched, so the next call sees
        // it as if it had not been read.
        UnGetCopylessTextWord(v);
        break;
      }
      size_t plen = std::strlen(piece);
      if (text.size() + plen > static_cast<size_t>(max)) {
        // One message per word, however many of its pieces are dropped.
        if (!reported) {
          reported = true;
          MsgAt(MSG_ERR, v, VStringPrintf("VogLexer::GetTextWord: text-word '%s...' is too long. Truncated", text.c_str()));
        }
      } else {
        text += piece;
        // The range grows only with pieces that are kept, so it ends where the kept text ends. A
        // piece without a position leaves it alone.
        if (!v->token->range.end.IsNull()) u->token->range.end = v->token->range.end;
      }
      // Comments found between the pieces move to the word before the piece is deleted. This
      // happens for dropped pieces too.
      u->before.AppendList(v->before);
      delete v;
    }
    u->token->text.Assign(text.data(), static_cast<int>(text.size()));
  }
  AttachLeading(u, leading);
  Trace(VOG_LEX_TRACE_WORDS, "GetTextWord: ", u);
  return u;
}

// ------------------------------------------------------------ layer 9

VogTextWord* VogLexer::NextPiece() {
  // Cuts the next piece out of split_text_ at split_ix_ and moves the index past it. The result is
  // a new unit that the caller owns, or null when nothing but skipped separators is left.
  const char* s = split_text_.CStr();
  const int n = split_text_.Len();
  auto is_break = [&](int i) {
    char c = s[i];
    // With a decimal comma the ',' must stay in the word, or 3,14 would fall into two pieces.
    if (c == ',' && !settings.sep_space_reqd && decimal_point != ',') return true;
    // In SQL a period also separates names: T.COL gives T, the period and COL, while 1.5 stays
    // whole because a digit follows the period.
    if (in_sql && (c == ',' || (c == '.' && !(i + 1 < n && IsDigit(s[i + 1]))))) return true;
    // strchr also finds the terminating zero of its list, so a zero character has to be ruled out
    // separately.
    return std::strchr("*+/;<=>", c) != nullptr && c != '\0';
  };
  for (;;) {
    if (split_ix_ >= n) return nullptr;
    const bool outside = exec_state == 0 && !in_note;
    int b = split_ix_;
    char c = s[b];
    int e;
    // A+B gives A, + and B, but A+25 gives A and +25. A sign that ends the text does not come
    // here: a last '+' is a break character and a last '-' a piece of one character.
    if ((c == '+' || c == '-') && b + 1 < n) {
      // A sign in front of a letter is an operator of its own; in front of
      // anything else it stays with its piece (+25, +.6).
      e = b + 1;
      if (s[b + 1] < 'A' || s[b + 1] > 'Z')
        while (e < n && (!is_break(e) || ExponentSign(s, b, e, n, decimal_point))) ++e;
    } else if (is_break(b)) {
      // Outside the blocks a comma or semicolon is mere spacing and yields no piece. Inside EXEC
      // or NOTE it is returned as a piece of its own.
      if (outside && (c == ',' || c == ';')) {
        ++split_ix_;
        continue;
      }
      e = b + 1;
    } else {
      e = b + 1;
      while (e < n && (!is_break(e) || ExponentSign(s, b, e, n, decimal_point))) ++e;
    }
    split_ix_ = e;
    VogTxtPosnRange r;
    if (!split_range_.beg.IsNull()) {
      // Columns follow from the offset in the word. For a word at column 12, a piece of 3
      // characters at offset 2 runs from 14 to 17, the end being one past its last character.
      r.beg = split_range_.beg;
      r.beg.col = static_cast<uint8_t>(split_range_.beg.col + b);
      r.end = r.beg;
      r.end.col = static_cast<uint8_t>(r.beg.col + (e - b));
    }
    return new VogTextWord(new VogToken(TK_CHAR_STRING, VString(s + b, e - b), r));
  }
}

// Returns the pieces left from the last word before it reads a new one. The split fields hold that
// state between calls, so a word's pieces come out in order even when the caller asks for one at a
// time.
VogTextWord* VogLexer::GetBrokenTextWord() {
  if (split_active_) {
    VogTextWord* piece = NextPiece();
    if (piece) {
      if (split_ix_ >= split_text_.Len()) split_active_ = false;
      Trace(VOG_LEX_TRACE_WORDS, "GetBrokenTextWord: ", piece);
      return piece;
    }
    // The rest was only separators, as in "A;" after A was returned. A new word is read instead.
    split_active_ = false;
  }
  for (;;) {
    VogTextWord* u = GetTextWord();
    // Words are split in SQL always, elsewhere only when separators need no space around them. A
    // picture string is never split, since characters such as '*', '+' and '/' belong to it.
    if ((settings.sep_space_reqd && !in_sql) || !IsWordUnit(u) || pic_expected) {
      Trace(VOG_LEX_TRACE_WORDS, "GetBrokenTextWord: ", u);
      return u;
    }
    split_text_ = u->token->SrcText();
    split_ix_ = 0;
    split_range_ = u->token->range;
    VogTextWord* piece = NextPiece();
    if (piece == nullptr) {
      // Nothing but skipped separators: the word vanishes, its list stays.
      VogTokenList keep;
      keep.AppendTextWordList(u);
      // GetToken puts the kept list in front of the next unit it reads.
      carried_comments_.AppendList(keep);
      continue;
    }
    split_active_ = split_ix_ < split_text_.Len();
    // The word object itself becomes the first piece, so the comments in its list stay in front of
    // all the pieces.
    u->token->text = piece->token->text;
    // The length test catches a word with one piece but a skipped separator: ";A" leaves nothing
    // to split, yet the range must shrink to the A.
    if (split_active_ || piece->token->text.Len() != split_text_.Len()) u->token->range = piece->token->range;
    delete piece;
    Trace(VOG_LEX_TRACE_WORDS, "GetBrokenTextWord: ", u);
    return u;
  }
}

// ------------------------------------------------------------ layer 10

int VogLexer::NumberTest(const VString& text, char point, bool sql, bool* is_real, int* digits_out) {
  // 1: a number, 0: not a number. Digits are counted in the mantissa.
  const char* s = text.CStr();
  // Accepts an optional sign, digits with one decimal point, and an exponent after at least one
  // digit. Text with no digits at all, such as "+.", passes too; CheckNumberDigits then makes it
  // zero. Callers look for operators first, so a lone "+" does not become a number.
  const int n = text.Len();
  int i = 0, digits = 0, exp_digits = 0;
  bool has_point = false, has_exp = false, sign = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    sign = true;
    ++i;
  }
  for (; i < n; ++i) {
    char c = s[i];
    if (IsDigit(c)) {
      if (has_exp)
        ++exp_digits;
      else
        ++digits;
    } else if (c == point && !has_point && !has_exp) {
      has_point = true;
    } else if (c == 'E' && !has_exp && digits > 0) {
      has_exp = true;
      // The exponent's sign is stepped over here, because a sign elsewhere in the loop means the
      // text is no number.
      if (i + 1 < n && (s[i + 1] == '+' || s[i + 1] == '-')) ++i;
    } else {
      return 0;
    }
  }
  // An E needs digits after it: "12E" is not a number and can still be a word. The out parameters
  // are untouched on this return.
  if (has_exp && exp_digits == 0) return 0;
  *is_real = has_point;
  *digits_out = digits;
  // More digits than a number takes, and no more than a word takes: that
  // can still be a procedure name (names of digits alone are allowed), so
  // it is a user word; name resolution tells a number that is too long. In
  // SQL digits are always a number.
  if (!sql && digits > VogLexMaxNumberDigits && text.Len() <= VogLexMaxWordLength && !sign && !has_point && !has_exp)
    return 0;
  return 1;
}

// Sets the kind of a word outside the blocks and the flags that steer how the next word is read.
// The order of the tests matters: a picture string such as 99 must be caught before the number
// test, and a number before the word test.
int VogLexer::ClassifyWord(VogTextWord* w) {
  VogToken* t = w->token;
  // A reference, not a copy: once t->text is cleared, text is empty as well, so each branch clears
  // it only after its last use.
  const VString& text = t->text;
  if (text.Equals("EXEC") || text.Equals("EXECUTE")) {
    // From here GetToken treats the input as a block. exec_range starts at this word, so text that
    // begins on a later line gets a line break first.
    exec_state = 1;
    exec_range = t->range;
    t->text = VString();
    return t->kind = RW_EXEC;
  }
  if (text.Equals("NOTE") && (HasDial(VOG_DIAL_OSVS) || HasDial(VOG_DIAL_DOSVS))) {
    t->kind = RW_NOTE;
    t->text = VString();
    in_note = 1;
    comments_read = true;
    note_range = t->range;
    if (note_text_callback) {
      // The callback gets a copy that is deleted here, because the original token is returned to
      // the caller as well.
      VogTextWord* copy = new VogTextWord(new VogToken(*t));
      Trace(VOG_LEX_TRACE_EXEC_NOTE, "-NextNoteToken: ", copy);
      note_text_callback(copy);
      delete copy;
    }
    return t->kind;
  }
  if (pic_expected) {
    // An optional IS leaves pic_expected set: in PIC IS 9(4) the word after IS is the picture
    // string, and it clears the flag.
    if (text.Equals("IS")) {
      t->text = VString();
      return t->kind = RW_IS;
    }
    pic_expected = 0;
    return t->kind = TK_PIC_CHAR_STRING;
  }
  if (const VogOperatorSpelling* op = VogFindOperator(text.CStr(), VogCobolOperatorTable)) {
    t->text = VString();
    return t->kind = op->kind;
  }
  bool real = false;
  int digits = 0;
  if (NumberTest(text, decimal_point, false, &real, &digits)) {
    CheckNumberDigits(w, digits);
    return t->kind = real ? TK_REAL_NUM_LIT : TK_INT_NUM_LIT;
  }
  // A hyphen may stand only inside a word. Letters must be in upper case.
  bool legal = text.Len() > 0 && text[0] != '-' && text[text.Len() - 1] != '-';
  for (int i = 0; legal && i < text.Len(); ++i) legal = IsUpperAlnum(text[i]) || text[i] == '-';
  if (!legal) {
    // The word is reported but still delivered as a user word with its text, so parsing can go on.
    MsgAt(MSG_ERR, w, VStringPrintf("Not a legal COBOL word, number or operation: '%s'.", text.CStr()));
    return t->kind = TK_USER_DEFD_WORD;
  }
  int kind = 0;
  if (keywords_on) {
    // A word in the table counts as reserved only under the current dialects and context setting.
    // Otherwise kind stays 0 and the word can be a function or user name.
    if (const VogReservedWord* r = VogFindReservedWord(text, VogReservedWordTable))
      if (VogIsReservedIn(*r, settings.dials, context_keywords_on != 0)) kind = r->kind;
  }
  if (kind != 0) {
    t->text = VString();
  } else if (func_names_on) {
    kind = TK_CHAR_STRING;
    bool found = false;
    for (const IntrinsicFunction& f : kFunctions) {
      if (text.Equals(f.name)) {
        found = true;
        kind = f.arg_class == 0 ? TK_FUNC_NAME_NO_ARGS : (f.arg_class == -2 ? TK_CHAR_STRING : TK_FUNC_NAME_WITH_ARGS);
        break;
      }
    }
    if (!found) MsgAt(MSG_ERR, w, VStringPrintf("Not a legal intrinsic function name: '%s'", text.CStr()));
  } else {
    kind = TK_USER_DEFD_WORD;
    if (text.Len() > VogLexMaxWordLength)
      MsgAt(MSG_ERR, w,
            VStringPrintf("User defined word '%s' is longer than %d characters.", text.CStr(), VogLexMaxWordLength));
  }
  t->kind = static_cast<int16_t>(kind);
  // Must be set before the next word is read, since GetTextWord then glues parentheses into it and
  // GetBrokenTextWord leaves it whole. Reading ahead past PIC without classifying it would break
  // 9(4) into parts.
  if (kind == RW_PIC || kind == RW_PICTURE) pic_expected = 1;
  return kind;
}

// The digit-count messages of a numeric literal; one without digits is zero.
void VogLexer::CheckNumberDigits(VogTextWord* w, int digits) {
  const int max_digits = VogLexMaxNumberDigits;
  if (digits == 0) {
    MsgAt(MSG_ERR, w, VStringPrintf("Numeric literal '%s' does not contain digits. Set to zero", w->token->text.CStr()));
    // A valid value lets later stages go on after the message. A literal with too many digits is
    // only reported and keeps its text.
    w->token->text = "0";
  } else if (digits > max_digits) {
    MsgAt(MSG_ERR, w, VStringPrintf("Numeric literal '%s' longer than %d digits.", w->token->text.CStr(), max_digits));
  }
}

// Classifies a word inside EXEC SQL. Punctuation comes first, then numbers, then keywords; any
// other legal word is an identifier that keeps its text.
int VogLexer::ClassifySqlWord(VogTextWord* w) {
  VogToken* t = w->token;
  const VString text = t->text;
  if (const VogOperatorSpelling* op = VogFindOperator(text.CStr(), VogSqlPunctuationTable)) {
    t->text = VString();
    return t->kind = op->kind;
  }
  bool real = false;
  int digits = 0;
  if (NumberTest(text, decimal_point, true, &real, &digits)) {
    CheckNumberDigits(w, digits);
    return t->kind = real ? ST_APPROX_NUM_LIT : ST_EXACT_NUM_LIT;
  }
  const bool icobol = HasDial(VOG_DIAL_ICOBOL);
  const int n = text.Len();
  bool legal = n > 0;
  for (int i = 0; legal && i < n; ++i) {
    char c = text[i];
    if (IsUpperAlnum(c) || (icobol && c == '?')) continue;
    // A hyphen or underscore is legal inside a word but not at either end, so A_B passes and _A
    // does not.
    legal = (c == '-' || c == '_') && i > 0 && i < n - 1;
  }
  if (!legal) {
    MsgAt(MSG_ERR, w, VStringPrintf("Not a legal COBOL word, number or operation: '%s'.", text.CStr()));
    return t->kind = TK_USER_DEFD_WORD;
  }
  int ix = VogFindSqlKeyword(text.CStr());
  if (ix >= 0) {
    t->text = VString();
    // The index is added to the first keyword kind, so the keyword table and the kinds must stay
    // in the same order.
    return t->kind = static_cast<int16_t>(VogFirstSqlKeywordKind + ix);
  }
  return t->kind = ST_IDENT;
}

// Classifies a word inside EXEC CICS. Only whole numbers are known here: +25 is one with two
// digits, while 1.5 fails the word test and is reported.
int VogLexer::ClassifyCicsWord(VogTextWord* w) {
  VogToken* t = w->token;
  const VString text = t->text;
  const int n = text.Len();
  int i = (n > 0 && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
  bool all_digits = i < n;
  for (int j = i; all_digits && j < n; ++j) all_digits = IsDigit(text[j]);
  if (all_digits) {
    CheckNumberDigits(w, n - i);
    return t->kind = TK_INT_NUM_LIT;
  }
  bool legal = n > 0;
  for (int j = 0; legal && j < n; ++j) {
    char c = text[j];
    legal = IsUpperAlnum(c) || (c == '-' && j > 0 && j < n - 1);
  }
  if (!legal) {
    MsgAt(MSG_ERR, w, VStringPrintf("Not a legal COBOL word, number or operation: '%s'.", text.CStr()));
    return t->kind = TK_USER_DEFD_WORD;
  }
  // With keywords_on off, a CICS keyword is an ordinary user word. IN and OF below do not depend
  // on it, so qualified names still work.
  if (keywords_on) {
    int ix = VogFindCicsKeyword(text.CStr());
    if (ix >= 0) {
      t->text = VString();
      return t->kind = static_cast<int16_t>(VogFirstCicsKeywordKind + ix);
    }
  }
  if (text.Equals("IN")) {
    t->text = VString();
    return t->kind = RW_IN;
  }
  if (text.Equals("OF")) {
    t->text = VString();
    return t->kind = RW_OF;
  }
  return t->kind = TK_USER_DEFD_WORD;
}

// Tokens given back form a stack: the last one in is the first one out. Several must therefore be
// given back in the reverse of the order they were read. The lexer holds them until GetToken
// returns them.
void VogLexer::UnGetToken(VogTextWord* word) {
  if (settings.trace & VOG_LEX_TRACE_TOKENS) {
    std::cout << "UnGetToken: ";
    word->Dump(std::cout);
    std::cout << "\n";
  }
  ungot_tokens_.push_back(word);
}

// Delivers the next classified token, which the caller owns. Tokens given back come first and
// unchanged: they are not classified, counted or traced again, and the block state is not rolled
// back for them.
VogTextWord* VogLexer::GetToken() {
  if (!ungot_tokens_.empty()) {
    VogTextWord* w = ungot_tokens_.back();
    ungot_tokens_.pop_back();
    return w;
  }
  VogTokenList dropped;
  VogTextWord* out = nullptr;
  while (out == nullptr) {
    VogTextWord* u = GetBrokenTextWord();
    // Lists of words that vanished in GetBrokenTextWord join the next unit here.
    u->before.PrependList(carried_comments_);
    int k = u->token->kind;
    // exec_state is 1 after EXEC, while the subsystem name is awaited, and 2 in the rest of the
    // block. Either value keeps separators coming from the layers below.
    if (exec_state != 0) {
      if (k == SEP_EOF) {
        MsgAt(MSG_ERR, u, "Unexpected end-of-file within EXEC ... END-EXEC statement");
        // The end of the input is still delivered after the block's end.
        UnGetToken(new VogTextWord(new VogToken(*u->token)));
        // The unit becomes the missing END-EXEC, so the parser sees a closed block, and the copy
        // made above is returned by the next call.
        u->token->kind = RW_END_EXEC;
        exec_state = in_sql = in_cics = 0;
        out = u;
        break;
      }
      if (IsWordUnit(u) && u->token->text.Equals("END-EXEC")) {
        u->token->kind = RW_END_EXEC;
        u->token->text = VString();
        in_sql = in_cics = exec_state = 0;
        out = u;
        break;
      }
      if (exec_state == 1) {
        if (k == SEP_SPACE) {
          dropped.AppendTextWordList(u);
          continue;
        }
        VString name;
        if (IsWordUnit(u))
          name = u->token->text;
        else
          MsgAt(MSG_ERR, u, "EXEC subsystem specifier expected.");
        exec_state = 2;
        // A subsystem whose option is off, or an unknown one, falls through: its name and all text
        // up to END-EXEC go to the callback, and the parser gets only EXEC and END-EXEC.
        if (name.Equals("SQL") && settings.sql && !name.IsEmpty()) {
          in_sql = 1;
          u->token->kind = TK_SQL;
          u->token->text = VString();
          out = u;
          break;
        }
        if (name.Equals("CICS") && settings.cics && !name.IsEmpty()) {
          in_cics = 1;
          u->token->kind = TK_CICS;
          u->token->text = VString();
          out = u;
          break;
        }
      }
      if (!in_sql && !in_cics) {
        const VogTxtPosn b = u->token->range.beg;
        if (k == SEP_SPACE && b.IsNull()) {
          // A separator given back after a look for EXEC SQL INCLUDE stands
          // nowhere in the source: the block's own spacing is in the words.
          dropped.AppendTextWordList(u);
          continue;
        }
        if (NewLine(b, exec_range)) {
          VogTxtPosnRange r{exec_range.end, exec_range.end};
          VogTextWord* lb = new VogTextWord(new VogToken(TK_CHAR_STRING, "\n", r));
          Trace(VOG_LEX_TRACE_EXEC_NOTE, "-NextExecToken: ", lb);
          if (exec_text_callback)
            exec_text_callback(lb);
          else
            delete lb;
          // Noted before the callback below, which takes over the unit. The range moves on only
          // when a new line begins.
          exec_range = u->token->range;
        }
        Trace(VOG_LEX_TRACE_EXEC_NOTE, "-NextExecToken: ", u);
        if (exec_text_callback)
          exec_text_callback(u);
        else
          delete u;
        continue;
      }
      if (in_sql) {
        switch (k) {
          // '&' is no SQL token: the grammar reports it where it stands.
          case SEP_UNINLINED_COPY: case SEP_INLINED_COPY: case SEP_COPY_INC: case SEP_COPY_EOF:
          case SEP_EQEQ: case SEP_AMPER: out = u; break;
          case SEP_REPLACE: u->token->kind = STK_REPLACE; out = u; break;
          case SEP_LEFT_PAR: u->token->kind = ST_LEFT_PAR; out = u; break;
          case SEP_RIGHT_PAR: u->token->kind = ST_RIGHT_PAR; out = u; break;
          case SEP_DOT: u->token->kind = ST_DOT; out = u; break;
          case SEP_COMMA: u->token->kind = ST_COMMA; out = u; break;
          case SEP_SEMI: u->token->kind = ST_SEMI; out = u; break;
          case SEP_COLON: u->token->kind = ST_COLON; out = u; break;
          case SEP_SPACE: dropped.AppendTextWordList(u); break;
          case TK_NONNUM_LIT:
            // A literal in double quotes is a delimited identifier in SQL; one in other quotes is
            // a string.
            u->token->kind = (u->token->text.Len() > 0 && u->token->text[0] == '"') ? ST_IDENT : ST_STR_LITER;
            out = u;
            break;
          case TK_CHAR_STRING: ClassifySqlWord(u); out = u; break;
          default:
            MsgAt(MSG_SEVERE, u, "VogLexer::GetToken: GetBrokenTextWord() returned bad token");
            out = u;
            break;
        }
      } else {
        switch (k) {
          case SEP_UNINLINED_COPY: case SEP_INLINED_COPY: case SEP_COPY_INC: case SEP_COPY_EOF: case SEP_REPLACE:
          case SEP_LEFT_PAR: case SEP_RIGHT_PAR: case SEP_EQEQ: case TK_NONNUM_LIT: out = u; break;
          case SEP_DOT: case SEP_SEMI: case SEP_COLON: case SEP_AMPER:
            MsgAt(MSG_ERR, u, VStringPrintf("This token cannot be used in CICS: '%s'.", u->token->SrcText().CStr()));
            // After the message the character is dropped like a blank, so the parser does not see
            // it. A comma is dropped without a message.
            dropped.AppendTextWordList(u);
            break;
          case SEP_SPACE: case SEP_COMMA: dropped.AppendTextWordList(u); break;
          case TK_CHAR_STRING: ClassifyCicsWord(u); out = u; break;
          default:
            MsgAt(MSG_SEVERE, u, "VogLexer::GetToken: GetBrokenTextWord() returned bad token");
            out = u;
            break;
        }
      }
      continue;
    }
    if (in_note) {
      if (k == SEP_EOF) {
        MsgAt(MSG_ERR, u, "Unexpected end-of-file within NOTE statement");
        UnGetToken(new VogTextWord(new VogToken(*u->token)));
        u->token->kind = SEP_DOT;
        in_note = 0;
        out = u;
        break;
      }
      if (k == SEP_DOT) {
        VogTxtPosnRange r;
        r.beg = r.end = u->token->range.beg;
        // The period that ends the note is given back, so two calls return TK_END_NOTE and then
        // the period. The end token has no width and stands where the period begins.
        UnGetToken(u);
        out = new VogTextWord(new VogToken(TK_END_NOTE, VString(), r));
        in_note = 0;
        break;
      }
      const VogTxtPosn b = u->token->range.beg;
      if (NewLine(b, note_range)) {
        VogTxtPosnRange r;
        r.beg = r.end = note_range.end;
        VogTextWord* lb = new VogTextWord(new VogToken(TK_CHAR_STRING, "\n", r));
        Trace(VOG_LEX_TRACE_EXEC_NOTE, "-NextNoteToken: ", lb);
        if (note_text_callback) note_text_callback(lb);
        delete lb;
        note_range = u->token->range;
      }
      Trace(VOG_LEX_TRACE_EXEC_NOTE, "-NextNoteToken: ", u);
      if (note_text_callback) note_text_callback(u);
      delete u;
      continue;
    }
    switch (k) {
      case TK_NONNUM_LIT:
        // The text of a literal keeps its opening characters, so a leading H marks one that counts
        // as an integer.
        if (u->token->text.Len() > 0 && u->token->text[0] == 'H') u->token->kind = TK_INT_NUM_LIT;
        out = u;
        break;
      case TK_CHAR_STRING:
        ClassifyWord(u);
        out = u;
        break;
      case SEP_UNINLINED_COPY: case SEP_INLINED_COPY: case SEP_COPY_INC: case SEP_COPY_EOF: case SEP_REPLACE:
      case SEP_LEFT_PAR: case SEP_RIGHT_PAR: case SEP_DOT: case SEP_COLON: case SEP_AMPER: case SEP_EQEQ:
      case SEP_EOF:
        out = u;
        break;
      // Blanks, commas and semicolons do not belong here, since GetTextWord collects them outside
      // the blocks.
      default:
        MsgAt(MSG_SEVERE, u, "VogLexer::GetToken: GetBrokenTextWord() returned bad token");
        out = u;
        break;
    }
  }
  ++token_count;
  // What was dropped on the way was read before this token, so it goes in front of the token's own
  // list.
  out->before.PrependList(dropped);
  if (settings.trace & VOG_LEX_TRACE_TOKENS) {
    std::cout << "-GetToken: ";
    out->Dump(std::cout);
    std::cout << "\n";
  }
  return out;
}

// Compiler directives of layer 1 ($IF, $ELSE, $END, $SET, $DISPLAY) and the
// constants they and the parser's options define.
#include <cctype>
#include <cstring>
#include <iostream>

#include "vog/lexer/format_lines.h"
#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/named.h"
#include "vog/util/dataitem.h"
#include "vog/tree/literal.h"

namespace {
// LineSkipped compares the top of the stack with the plain numbers 1 and 3, so those two values
// must stay with the states whose lines are read: the $ELSE of a false $IF and a true $IF. Under
// the other three states lines are skipped.
enum IfState { kElseOfTrue = 0, kElseOfFalse = 1, kFalse = 2, kTrue = 3, kInSkipped = 4 };
}  // namespace

// k is where the directive stands in the buffer now and col is the column to record. They differ
// for a $SET line, which Directive has already shifted left: a $SET written at index 11 of a
// fixed-format line is read from 6 but noted at 11.
void VogLexer::NoteFormatLine(const VogInputLevel* in, int k, int col) {
  const VogNamedFormat named = VogDirectiveLineFormat(in->line, in->len, k);
  if (named == VOG_NAMES_NO_FORMAT) return;
  VogTxtPosn at = in->posn;
  at.col = static_cast<uint8_t>(col);
  format_lines.push_back({at, named == VOG_NAMES_FREE});
}

VogTxtPosn VogLexer::FreeFormatNamedBefore(const VogTxtPosn& at) const {
  for (auto it = format_lines.rbegin(); it != format_lines.rend(); ++it) {
    // Line numbers compare only within one file, so a note from another file counts whatever its
    // line. A note on the same line as the position counts too.
    if (it->at.file_ix == at.file_ix && it->at.line > at.line) continue;
    return it->free ? it->at : VogNullPosn;
  }
  return VogNullPosn;
}

// On success ix is left just past the word, so calls can be chained along the line. At the end of
// the line the error is reported here, and callers only have to stop on 2.
int VogLexer::NextDirectiveWord(VString& word, int& ix) {
  const char* line = cur_->line;
  int len = cur_->len;
  while (ix < len && line[ix] == ' ') ++ix;
  int b = ix;
  while (ix < len && line[ix] != ' ') ++ix;
  word = VString(line + b, ix - b);
  if (word.IsEmpty()) {
    VogTxtPosn p = LinePosn();
    Msg(MSG_ERR, &p, "Non-space token expected here");
    return 2;
  }
  if (word[0] != '\'' && word[0] != '"') word = word.UpperCase();
  return 0;
}

// Accepts a run of digits, a quoted literal or a name. An undefined name is no failure: it returns
// 0 with defined 0 and an empty text, and the caller decides what that means. A return of 2 means
// the message is already out.
int VogLexer::GetDirectiveOperand(VString& text, VString& name, int& defined, int& numeric, int64_t& value, int& ix) {
  VString word;
  if (NextDirectiveWord(word, ix)) return 2;
  text = VString();
  name = VString();
  defined = numeric = 0;
  value = 0;
  if (word.OnlyCharsOf("0123456789")) {
    defined = numeric = 1;
    text = word;
    // The sum is built unsigned, so a number too long for 64 bits wraps round instead of being a
    // signed overflow, which C++ leaves undefined. For 12 it goes 0, 1, 12.
    for (int i = 0; i < word.Len(); ++i) value = static_cast<int64_t>(static_cast<uint64_t>(value) * 10u + (word[i] - '0'));
    return 0;
  }
  if (word[0] == '\'' || word[0] == '"') {
    VString err;
    text = VogStrImageToValue(word, err);
    if (!err.IsEmpty()) {
      VogTxtPosn p = LinePosn();
      Msg(MSG_ERR, &p, err);
      return 2;
    }
    defined = 1;
    return 0;
  }
  name = word;
  VogExpr* v = name_lookup_callback ? name_lookup_callback(word) : nullptr;
  if (v != nullptr && v->oper == SYMBOL_TABLE_ELT) v = VogConstantValueNode(static_cast<VogSymTabElt*>(v));
  // A callback may also hand back the wrapper node itself, whose first argument is the value. An
  // empty wrapper leaves the name undefined.
  if (v != nullptr && v->oper == EX_CONST_VALUE) v = v->arg_no > 0 ? v->Args(0) : nullptr;
  if (v != nullptr && v->HasImage()) {
    defined = 1;
    if (v->oper == STR_CONST) {
      text = static_cast<VogStrConst*>(v)->value;
    } else {
      text = *v->Image();
      if (v->oper == INT_NUM_CONST) {
        numeric = 1;
        value = v->IntValue();
      }
    }
  }
  if (settings.trace & VOG_LEX_TRACE_CONSTANTS) {
    std::cout << "$PPvar$: get name=" << name;
    if (!defined)
      std::cout << " value=UNDEFINED";
    else if (numeric)
      std::cout << " int_value=" << value;
    else
      std::cout << " str_value=" << text;
    std::cout << "\n";
  }
  return 0;
}

// Evaluates the condition and pushes one level holding its result. It runs only where lines are
// being read, as Directive deals with an $IF in a skipped branch itself.
void VogLexer::IfDirective(int ix) {
  VogTxtPosn at = LinePosn();
  VString t1, n1, t2, n2, op;
  int d1, num1, d2 = 0, num2 = 0;
  int64_t v1, v2 = 0;
  if (GetDirectiveOperand(t1, n1, d1, num1, v1, ix)) return;
  if (NextDirectiveWord(op, ix)) return;
  bool neg = false;
  if (op.Equals("NOT")) {
    neg = true;
    if (NextDirectiveWord(op, ix)) return;
  }
  enum { kEq, kLt, kGt, kDefined } rel;
  if (op.Equals("="))
    rel = kEq;
  else if (op.Equals("<"))
    rel = kLt;
  else if (op.Equals(">"))
    rel = kGt;
  else if (op.Equals("DEFINED"))
    rel = kDefined;
  else {
    Msg(MSG_ERR, &at, "Bad operation in $IF");
    return;
  }
  int result = 0;  // 1 true, 0 false, -1 undecided
  if (rel == kDefined) {
    result = d1 ? 1 : 0;
    if (neg) result = !result;
  } else {
    if (GetDirectiveOperand(t2, n2, d2, num2, v2, ix)) return;
    // The operand's text is already empty, so = compares it as a null string. It is not numeric
    // either, so < and > with it end in the argument type error below.
    if (!d1)
      Msg(MSG_WARN, &at,
          VStringPrintf("Undefined constant '%s' in $IF condition. Assumed to be null-string.", n1.CStr()));
    if (!d2)
      Msg(MSG_WARN, &at,
          VStringPrintf("Undefined constant '%s' in $IF condition. Assumed to be null-string.", n2.CStr()));
    if (rel == kEq) {
      // Equality compares the texts even when both operands are numbers: 10 = 010 is false, while
      // < and > go by value.
      result = (t1.Len() == t2.Len() && t1.Compare(t2) == 0) ? 1 : 0;
      if (neg) result = !result;
    } else if (num1 && num2) {
      if (rel == kLt) result = neg ? (v1 >= v2) : (v1 < v2);
      if (rel == kGt) result = neg ? (v1 <= v2) : (v1 > v2);
    } else {
      Msg(MSG_ERR, &at, "Bad argument types in $IF.");
      result = -1;
    }
  }
  // An undecided condition is pushed as false, so the lines after its $ELSE are the ones read.
  if (result < 0) {
    Msg(MSG_ERR, &at, "Condition could not be evaluated. Condition assumed False.");
    result = 0;
  }
  if (static_cast<int>(if_stack_.size()) >= VogLexMaxIfDepth) Msg(MSG_SEVERE, &at, "Embedded $IF: nesting too deep");
  if_stack_.push_back(result ? kTrue : kFalse);
}

// Whatever the directive does, the line is returned as a comment and does not reach the later
// layers as code. The word comes in upper case from ClassifyLine.
int VogLexer::Directive(VogInputLevel* in, const VString& word, int word_start) {
  char* line = in->line;
  const int ind = settings.line_format == VOG_LINE_FORMAT_FREE ? 0 : 6;
  // Shifts the directive to the indicator column. In fixed format with the word at 11 and a length
  // of 30, 19 characters move to 6 through 24, the old tail is blanked and the length becomes 25.
  // The ranges overlap, hence memmove.
  if (word_start != ind) {
    int n = in->len - word_start;
    std::memmove(line + ind, line + word_start, static_cast<size_t>(n));
    for (int k = ind + n; k < in->len; ++k) line[k] = ' ';
    while (in->len > 0 && line[in->len - 1] == ' ') --in->len;
    // $DISPLAY prints the rest of the buffer as a C string, so the terminator must follow the new
    // length.
    line[in->len] = '\0';
  }
  int ix = ind + word.Len();
  VogTxtPosn at = LinePosn();
  if (LineSkipped()) {
    // Only $ELSE and $END act in a skipped branch; a nested $IF keeps its own
    // level so that its $END does not close the enclosing one.
    if (word.Equals("$IF")) {
      if (static_cast<int>(if_stack_.size()) >= VogLexMaxIfDepth) Msg(MSG_SEVERE, &at, "Embedded $IF: nesting too deep");
      if_stack_.push_back(kInSkipped);
      return CM_COMMENT;
    }
    if (!word.Equals("$ELSE") && !word.Equals("$END")) return CM_COMMENT;
  }
  if (word.Equals("$IF")) {
    IfDirective(ix);
  } else if (word.Equals("$ELSE")) {
    // $ELSE turns a true level into a skipped one and a false level into a read one. A level
    // opened inside a skipped branch stays as it is, so neither of its branches is read.
    if (if_stack_.empty()) {
      Msg(MSG_ERR, &at, "No corresponding $IF for this $ELSE. Ignored.");
    } else if (if_stack_.back() == kTrue) {
      if_stack_.back() = kElseOfTrue;
    } else if (if_stack_.back() == kFalse) {
      if_stack_.back() = kElseOfFalse;
    } else if (if_stack_.back() != kInSkipped) {
      Msg(MSG_ERR, &at, "$IF at this level already has $ELSE. Ignored.");
    }
  } else if (word.Equals("$END")) {
    if (!if_stack_.empty())
      if_stack_.pop_back();
    else
      Msg(MSG_ERR, &at, "No corresponding $IF for this $END. Ignored.");
  } else if (word.Equals("$SET")) {
    NoteFormatLine(in, ind, word_start);
    VString w;
    // Reads ahead on a copy of the index, so ix moves on only when the word is CONSTANT and there
    // is a file node to hold the definitions.
    int save = ix;
    if (NextDirectiveWord(w, save) == 0 && w.Equals("CONSTANT")) {
      VogExpr* file = file_node_callback ? file_node_callback() : nullptr;
      if (file != nullptr) {
        ix = save;
        // Each blank-separated word is one constant: MAX(10) MIN(2) defines two. A bad one is
        // reported and the rest are still tried. The line has no trailing blanks, so the loop ends
        // right after the last word.
        while (ix < in->len) {
          if (NextDirectiveWord(w, ix)) break;
          DefineConstant(w, file);
        }
      }
    }
  } else if (word.Equals("$DISPLAY")) {
    Msg(MSG_INFO, &at, VStringPrintf("$DISPLAY:%s", line + ix));
  }
  return CM_COMMENT;
}

namespace {

// The name and value of name'value', name"value" or name(number): 0 with
// the name and a new value node, or 2 with the message.
int ReadConstant(const VString& text, VString& name, VogExpr** value, VString& err) {
  *value = nullptr;
  int i = 0;
  while (i < text.Len() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '-')) ++i;
  name = VString(text.CStr(), i).UpperCase();
  char c = i < text.Len() ? text[i] : '\0';
  if (c == '\'' || c == '"') {
    *value = new VogStrConst(text.SubStr(i, -1));
    return 0;
  }
  if (c == '(') {
    VString rest = text.SubStr(i, -1);
    // rest still has both parentheses, so a length of 2 is an empty pair. For (250) the length is
    // 5 and the three characters from index 1 are the digits.
    if (rest.Len() <= 2 || rest[rest.Len() - 1] != ')') {
      err = VStringPrintf("Bad constant set: %s", text.CStr());
      return 2;
    }
    VString digits = rest.SubStr(1, rest.Len() - 2);
    int64_t v = 0;
    VString why;
    if (VogIntImageToValue(digits, v, why) != 0 || !why.IsEmpty()) {
      err = VStringPrintf("Bad numeric constant set: %s", text.CStr());
      return 2;
    }
    *value = new VogIntNumConst(VStringPrintf("%lld", static_cast<long long>(v)), v);
    return 0;
  }
  err = VStringPrintf("Bad constant set: %s", text.CStr());
  return 2;
}

}  // namespace

// Runs the same parse as DefineConstant but discards the node, so a setting can be checked without
// a lexer or a tree. err may be null and is written only on failure.
int VogCheckConstantSetting(const VString& text, VString* err) {
  VString name, why;
  VogExpr* value = nullptr;
  int rc = ReadConstant(text, name, &value, why);
  delete value;
  if (rc != 0 && err != nullptr) *err = why;
  return rc;
}

int VogLexer::DefineConstant(const VString& text, VogExpr* file_node) {
  VogTxtPosn at = LinePosn();
  // Constants can be defined while no input is open. The messages then carry no position.
  const VogTxtPosn* pos = cur_ ? &at : nullptr;
  VString name, err;
  VogExpr* value = nullptr;
  if (ReadConstant(text, name, &value, err) != 0) {
    Msg(MSG_ERR, pos, err);
    return 2;
  }
  if (settings.trace & VOG_LEX_TRACE_CONSTANTS) {
    if (value->Oper() == STR_CONST)
      std::cout << "$PPvar$ SET string: name=" << name << " value=" << *value->Image() << "\n";
    else
      std::cout << "$PPvar$ SET number: name=" << name << " value=" << static_cast<long long>(value->IntValue())
                << "\n";
  }
  // Nothing has taken the value node yet, so it is freed here.
  if (file_node == nullptr) {
    delete value;
    Msg(MSG_ERR, pos, VStringPrintf("Constant '%s' cannot be declared: no file to declare it in", name.CStr()));
    return 2;
  }
  VogExpr* holder = new_const_entry ? new_const_entry(name, value, file_node)
                                    : VogNewConstEntry(nullptr, name, value, file_node);
  if (holder == nullptr) {
    Msg(MSG_ERR, pos, VStringPrintf("Constant '%s' cannot be declared", name.CStr()));
    return 2;
  }
  file_node->SetArgToList(FILE_EXTERNAL_DEFS, DECL_DD_LIST, holder);
  return 0;
}

// Goes from the symbol's first reference to the definition it links to, then up to the constant
// entry that holds the value. A symbol that is not such a constant, or whose value has no image,
// gives null, which GetDirectiveOperand treats as undefined.
VogExpr* VogConstantValueNode(VogSymTabElt* elt) {
  if (elt == nullptr || elt->refs.first == nullptr) return nullptr;
  VogExpr* def = elt->refs.first->link.target;
  if (def == nullptr || def->oper != NAMED_OBJ_DEF || def->parent == nullptr || def->parent->oper != DECL_CONST_ENTRY)
    return nullptr;
  VogExpr* v = def->parent->Args(DDCONST_VALUE);
  if (v != nullptr && v->oper == EX_CONST_VALUE) v = v->arg_no > 0 ? v->Args(0) : nullptr;
  return (v != nullptr && v->HasImage()) ? v : nullptr;
}

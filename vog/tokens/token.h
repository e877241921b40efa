// Tokens, owning token lists and the lexer's text words.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "lbase/pool.h"
#include "lbase/vstring.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token_kinds.h"

class VStringList;

// One piece of source text as the lexer cut it, or a message (kinds 968-972).
class VogToken {
 public:
  int16_t kind = 0;
  // The token reader drops separator commas and semicolons; this keeps that
  // one stood right in front, since "A, (B)" is two operands where "A (B)"
  // is a subscript.
  uint8_t after_separator = 0;
  // A word of a clause the parse ignored (one given twice): it stands in
  // the tree only so that the text around it can be copied, and no
  // template prints it.
  uint8_t ignored = 0;
  VString text;
  VogTxtPosnRange range;  // both ends null for generated tokens

  VOG_POOLED_CLASS

  VogToken() = default;
  VogToken(int kind, const VString& text, const VogTxtPosnRange& range);
  VogToken(int kind, const VString& text);
  VogToken(const VogToken& other);
  VogToken& operator=(const VogToken& other) = default;
  // Not virtual: no class derives from a token, and a parse makes hundreds
  // of thousands of them.
  ~VogToken();

  // 1 for the separator kinds 396-400, 402-411 and for TK_NONNUM_LIT.
  int IsSep() const;
  // 1 for SEP_SPACE, SEP_COMMA and SEP_SEMI.
  int IsSpaceSep() const;

  // Readable description for messages.
  void Describe(std::ostream& os) const;
  VString DescribeStr() const;
  // The description for a message: as Describe, but a kind that stands for
  // words (a keyword pair the token reader merged, a keyword of embedded SQL
  // or CICS, a special register, a COPY statement, the end of the input) is
  // named by them, never by the kind's name.
  VString DescribeWritten() const;
  // The token spelled as source text.
  VString SrcText() const;
  // Debug form: kind name, text, position range.
  void Dump(std::ostream& os) const;

  // TIC form: T<kind>,<counted text><range>.
  void PutTic(std::ostream& os) const;
  int GetTic(std::istream& is, VString& err);
};

// Predicate form of VogToken::IsSpaceSep.
int VogIsSpaceSep(const VogToken* token);

struct VogTokenCell {
  VogToken* token;
  VogTokenCell* next;
  VOG_POOLED_CLASS
};

// Owning singly linked list of tokens. Operations that take a token or a
// list take it over.
class VogTokenList {
 public:
  VogTokenCell* first = nullptr;

  VOG_POOLED_CLASS

  VogTokenList() = default;
  VogTokenList(const VogTokenList& other);  // deep copy
  VogTokenList(VogTokenList&& other) noexcept : first(other.first) { other.first = nullptr; }
  // Announces itself on standard output, then deep-copies.
  VogTokenList& operator=(const VogTokenList& other);
  // Most lists of a tree are empty: they go without a call.
  ~VogTokenList() {
    if (first != nullptr) Clear();
  }

  bool IsEmpty() const { return first == nullptr; }
  int Count() const;

  // Clears this list and deep-copies the other.
  void CopyFrom(const VogTokenList& other);
  void Clear();
  // Take the token over and null the caller's pointer.
  void Append(VogToken** token);
  void Prepend(VogToken** token);
  // Move all cells of the other list; it becomes empty.
  void AppendList(VogTokenList& other);
  void PrependList(VogTokenList& other);
  // The same, with the search for the end starting at `last`, a cell of
  // this list (null: at the first); they answer the list's last cell, so
  // that a caller appending many times in a row never walks the list again.
  VogTokenCell* AppendAfter(VogTokenCell* last, VogToken** token);
  VogTokenCell* AppendListAfter(VogTokenCell* last, VogTokenList& other);
  // Moves the word's before-list then its token here, and frees the word.
  void AppendTextWord(struct VogTextWord* word);
  // Moves only the word's before-list here; deletes its token and the word.
  void AppendTextWordList(struct VogTextWord* word);
  // Unlink the first / last cell and hand its token to the caller (null
  // when empty).
  VogToken* PopFirst();
  VogToken* PopLast();
  VogToken* Last() const;
  // First token that is not SEP_SPACE, SEP_COMMA, SEP_SEMI or CM_COMMENT.
  VogToken* FirstSignificant() const;
  void DelIf(int (*pred)(const VogToken*));
  void DelSpaceSeps();
  // Appends every token's text to the list, then clears this list.
  void MoveTextsTo(VStringList& texts);

  VogTxtPosnRange PosnRange() const;
  void ExtendPosnRange(VogTxtPosnRange& range) const;
  // 1 when a token other than CM_COMMENT has a null begin or end.
  int HasNullPosn() const;

  void Describe(std::ostream& os) const;
  void Dump(std::ostream& os) const;

  // "-" and each token's form, then "#".
  void PutTic(std::ostream& os) const;
  int GetTic(std::istream& is, VString& err);

  // Appends a message token: kind, a copy of the text, the position at both
  // ends of its range (null position when posn is null).
  void AddMessage(int kind, const VogTxtPosn* posn, const VString& text);
};

// The lexer's unit at every layer: a token and the tokens in front of it.
struct VogTextWord {
  VogToken* token = nullptr;
  VogTokenList before;

  VOG_POOLED_CLASS

  VogTextWord() = default;
  explicit VogTextWord(VogToken* tok) : token(tok) {}
  VogTextWord(const VogTextWord&) = delete;
  VogTextWord& operator=(const VogTextWord&) = delete;
  ~VogTextWord() { delete token; }

  void Describe(std::ostream& os) const;
  void Dump(std::ostream& os) const;
};

/*
 * Checks tokens, the linked lists that own them, and text words, which carry the tokens standing
 * before them. One group of tests writes tokens in the "tic" form and reads them back, with broken
 * input too. Others compare the forms in which a token is shown: a description for people, its
 * source text and a dump. The list tests follow tokens as they move in and out, since Append and
 * Prepend take over the caller's pointer, while PopFirst and PopLast give a token back for the
 * caller to delete.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lbase/strlist.h"
#include "vog/tokens/message.h"
#include "vog/tokens/token.h"

namespace {
template <typename T>
std::string Dump(const T& t) {
  std::ostringstream os;
  t.Dump(os);
  return os.str();
}
std::string Describe(const VogToken& t) {
  std::ostringstream os;
  t.Describe(os);
  return os.str();
}
// Makes a token on the heap, because the lists take over the tokens put into them.
VogToken* Tok(int kind, const char* text = "", VogTxtPosnRange r = {}) { return new VogToken(kind, text, r); }
}  // namespace

TEST(TokToken, TicExampleAndRoundTrip) {
  int ix = VogRegisterSrcFile("tok-example.cbl");
  // A position keeps its file index in eight bits, so a higher index would not survive the round
  // trip.
  ASSERT_LT(ix, 256);
  VogToken foo(TK_USER_DEFD_WORD, "FOO", {VogTxtPosn(12, 1, 7), VogTxtPosn(12, 1, 9)});
  std::ostringstream os;
  foo.PutTic(os);
  // 419 is the kind and 3 is the length of the text, followed by the begin and end positions.
  EXPECT_EQ(os.str(), "T419,3:FOO[12,7,n1][12,9,n1]");

  VogTokenList list;
  // The list needs a token of its own to take over, so it gets a copy and not the local foo.
  VogToken* t = new VogToken(foo);
  list.Append(&t);
  EXPECT_EQ(t, nullptr);
  t = Tok(SEP_SPACE);
  list.Append(&t);
  // The text holds a colon and a line break. The length written before it lets the reader take
  // both as plain text.
  t = Tok(MSG_ERR, "a:b\n", {VogTxtPosn(3, ix, 0), VogTxtPosn(3, ix, 4)});
  list.Append(&t);
  std::ostringstream los;
  list.PutTic(los);
  EXPECT_EQ(los.str().back(), '#');
  std::istringstream is(los.str());
  VogTokenList back;
  VString err;
  ASSERT_EQ(back.GetTic(is, err), 0) << err.CStr();
  std::ostringstream los2;
  back.PutTic(los2);
  // The lists are compared by writing the second one out again, which covers kinds, texts and
  // positions at once.
  EXPECT_EQ(los2.str(), los.str());
  EXPECT_EQ(back.Count(), 3);
}

TEST(TokToken, TicReadingFailures) {
  VString err;
  {
    std::istringstream is("#");
    VogTokenList l;
    EXPECT_EQ(l.GetTic(is, err), 0);
    EXPECT_TRUE(l.IsEmpty());
  }
  {
    std::istringstream is("x");
    VogTokenList l;
    // A list is a run of tokens, each led by '-', with '#' at the end; other input gives '<'.
    EXPECT_EQ(l.GetTic(is, err), '<');
    EXPECT_STREQ(err.CStr(), "VogTokenList::GetTic: '#' is expected");
  }
  {
    // The token read before the failing one stays in the list.
    std::istringstream is("-T405,0:[1,0,n1][1,0,n1]-X");
    VogTokenList l;
    EXPECT_EQ(l.GetTic(is, err), '<');
    EXPECT_EQ(l.Count(), 1);
  }
  {
    std::istringstream is("T-3,0:[1,0,n1][1,0,n1]");
    VogToken t;
    // A negative number gives ';', while a wrong character gives '<'.
    EXPECT_EQ(t.GetTic(is, err), ';');
  }
  {
    std::istringstream is("T66000,2:AB[1,0,n1][1,0,n1]");
    VogToken t;
    EXPECT_EQ(t.GetTic(is, err), 0);
    // The kind is kept in 16 bits, so 66000 comes back as 464.
    EXPECT_EQ(static_cast<uint16_t>(t.kind), 66000 & 0xFFFF);
  }
  {
    // The length promises five characters, but the input ends after two.
    std::istringstream is("T419,5:AB");
    VogToken t;
    EXPECT_NE(t.GetTic(is, err), 0);
  }
}

TEST(TokToken, Predicates) {
  struct Case { int kind; int sep; int space; };
  // A nonnumeric literal counts as a separator, while SEP_ERROR does not, in spite of its name.
  // Just space, comma and semicolon are space separators.
  const Case cases[] = {{SEP_UNINLINED_COPY, 1, 0}, {SEP_REPLACE, 1, 0}, {SEP_ERROR, 0, 0}, {SEP_LEFT_PAR, 1, 0},
                        {SEP_SPACE, 1, 1},          {SEP_COMMA, 1, 1},   {SEP_SEMI, 1, 1},  {SEP_EOF, 1, 0},
                        {PRESERVED_SPACE, 0, 0},    {PRESERVED_STRING, 0, 0}, {TK_NONNUM_LIT, 1, 0},
                        {'+', 0, 0},                {TK_USER_DEFD_WORD, 0, 0}};
  for (const Case& c : cases) {
    VogToken t(c.kind, "");
    EXPECT_EQ(t.IsSep(), c.sep) << c.kind;
    EXPECT_EQ(t.IsSpaceSep(), c.space) << c.kind;
    EXPECT_EQ(VogIsSpaceSep(&t), c.space) << c.kind;
  }
}

TEST(TokToken, TextForms) {
  struct Case { int kind; const char* text; const char* describe; const char* src; const char* dump; };
  // The source form is the token's text when it has one, otherwise the fixed spelling of its kind.
  // RW_ROLL has no spelling, so the name of its kind stands in. Character tokens show their
  // character, 0 is LEX_EOF, and numbers that belong to no kind, such as 256, 1734 and -5, print
  // as "Token #" and the number.
  const Case cases[] = {
      {TK_USER_DEFD_WORD, "FOO", "user-word FOO", "FOO", "TK_USER_DEFD_WORD FOO"},
      {TK_NONNUM_LIT, "'A'", "nonnum-literal 'A'", "'A'", "TK_NONNUM_LIT 'A'"},
      {TK_INT_NUM_LIT, "", "num-literal ", "", "TK_INT_NUM_LIT"},
      {RW_PERFORM, "", "keyword PERFORM", "PERFORM", "RW_PERFORM"},
      {RW_EXTEND_SEARCH, "", "keyword EXTENDED-SEARCH", "EXTENDED-SEARCH", "RW_EXTEND_SEARCH"},
      {RW_FILE_SECTION, "", "RW_FILE_SECTION", "FILE SECTION", "RW_FILE_SECTION"},
      {RW_ROLL, "", "RW_ROLL", "RW_ROLL", "RW_ROLL"},
      {CMB_NOT_ON_AT, "", "CMB_NOT_ON_AT", "NOT", "CMB_NOT_ON_AT"},
      {SEP_SPACE, "", " ", " ", "SEP_SPACE"},
      {SEP_EQEQ, "", "==", "==", "SEP_EQEQ"},
      {OP_EXP, "", "**", "**", "OP_EXP"},
      {OP_UN_PLUS, "", "OP_UN_PLUS ", "OP_UN_PLUS ", "OP_UN_PLUS "},
      {ST_VERT, "", "|", "|", "ST_VERT"},
      {ST_RIGHT_ANGLE, "", "ST_RIGHT_ANGLE", "\xAC", "ST_RIGHT_ANGLE"},
      {TK_SQL, "", "TK_SQL", "SQL", "TK_SQL"},
      {STK_WITH_HOLD, "", "STK_WITH_HOLD", "WITH HOLD", "STK_WITH_HOLD"},
      {STK_WITH_RETURN, "", "STK_WITH_RETURN", "WITH RETURN", "STK_WITH_RETURN"},
      {RW_EXIT_PERFORM, "", "RW_EXIT_PERFORM", "EXIT PERFORM", "RW_EXIT_PERFORM"},
      {OP_NE, "", "OP_NE", "<>", "OP_NE"},
      {STK_ABSOLUTE, "", "STK_ABSOLUTE", "ABSOLUTE", "STK_ABSOLUTE"},
      {CTK_YYYYMMDD, "", "CTK_YYYYMMDD", "YYYYMMDD", "CTK_YYYYMMDD"},
      {'+', "", "TokenChar '+'", "TokenChar '+'", "TokenChar '+'"},
      {0, "", "LEX_EOF", "LEX_EOF", "LEX_EOF"},
      {1734, "x", "Token #1734 x", "Token #1734 x", "Token #1734 x"},
      {256, "", "Token #256", "Token #256", "Token #256"},
      {-5, "", "Token #-5", "Token #-5", "Token #-5"},
  };
  for (const Case& c : cases) {
    VogToken t(c.kind, c.text);
    EXPECT_EQ(Describe(t), c.describe) << c.kind;
    EXPECT_STREQ(t.DescribeStr().CStr(), c.describe) << c.kind;
    EXPECT_STREQ(t.SrcText().CStr(), c.src) << c.kind;
    EXPECT_EQ(Dump(t), c.dump) << c.kind;
  }
  int ix = VogRegisterSrcFile("forms.cbl");
  VogToken p(TK_USER_DEFD_WORD, "X", {VogTxtPosn(2, ix, 0), VogTxtPosn(2, ix, 0)});
  // A position is added to the dump when the token has one; the tokens above have none.
  EXPECT_EQ(Dump(p), "TK_USER_DEFD_WORD X posn=[beg:forms.cbl:2:1, end:forms.cbl:2:1]");
}

TEST(TokToken, ListOperations) {
  VogTxtPosnRange r1{VogTxtPosn(1, 1, 0), VogTxtPosn(1, 1, 2)};
  VogTxtPosnRange r2{VogTxtPosn(2, 1, 0), VogTxtPosn(2, 1, 5)};
  VogTokenList l;
  // An empty list answers null instead of failing, and its range is the null range.
  EXPECT_EQ(l.PopLast(), nullptr);
  EXPECT_TRUE(l.PosnRange().IsNull());
  VogToken* t = Tok(SEP_SPACE);
  l.Append(&t);
  t = Tok(CM_COMMENT, "* c");
  l.Append(&t);
  t = Tok(SEP_COMMA);
  l.Append(&t);
  t = Tok(SEP_SEMI);
  l.Append(&t);
  // Spaces, commas, semicolons and full-line comments are passed over. The inline comment added
  // below does count as significant.
  EXPECT_EQ(l.FirstSignificant(), nullptr);
  EXPECT_EQ(l.HasNullPosn(), 1);
  t = Tok(CM_INLINE_COMMENT, "*>x", r1);
  l.Append(&t);
  EXPECT_EQ(l.FirstSignificant()->kind, CM_INLINE_COMMENT);
  t = Tok(TK_USER_DEFD_WORD, "B", r2);
  l.Append(&t);
  // Tokens without a position are skipped, so the range runs from the inline comment to B although
  // the list begins with a space.
  VogTxtPosnRange pr = l.PosnRange();
  EXPECT_TRUE(pr.beg == r1.beg);
  EXPECT_TRUE(pr.end == r2.end);
  l.DelSpaceSeps();
  // Of six tokens, the space, the comma and the semicolon go; both comments and B stay.
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(Dump(l).substr(0, 16), "{CM_COMMENT * c,");

  VogTokenList copy(l);
  EXPECT_EQ(Dump(copy), Dump(l));
  VogTokenList other;
  t = Tok(TK_USER_DEFD_WORD, "Z");
  other.Append(&t);
  // The tokens are moved and not copied, which leaves the other list empty.
  l.PrependList(other);
  EXPECT_TRUE(other.IsEmpty());
  EXPECT_STREQ(l.first->token->text.CStr(), "Z");
  t = Tok(TK_USER_DEFD_WORD, "A");
  l.Prepend(&t);
  VogToken* last = l.PopLast();
  EXPECT_STREQ(last->text.CStr(), "B");
  delete last;
  VogToken* firstt = l.PopFirst();
  EXPECT_STREQ(firstt->text.CStr(), "A");
  delete firstt;
  VStringList texts;
  l.MoveTextsTo(texts);
  EXPECT_TRUE(l.IsEmpty());
  // Z and the two comments are left after A and B were taken off the ends.
  EXPECT_EQ(texts.Count(), 3);

  VogTokenList only_comments;
  t = Tok(CM_COMMENT, "*");
  only_comments.Append(&t);
  // The comment has no position, yet it does not count as missing one.
  EXPECT_EQ(only_comments.HasNullPosn(), 0);

  VogTokenList one;
  t = Tok(SEP_DOT);
  one.Append(&t);
  // Taking out the last token that is left has to reset both ends of the list.
  delete one.PopLast();
  EXPECT_TRUE(one.IsEmpty());
}

// Appending in a row from the cell the last append answered: the order is
// that of the calls, whatever cell of the list the search starts from, and
// the answer is always the list's last cell.
TEST(TokToken, AppendingFromAKnownEnd) {
  auto texts = [](const VogTokenList& l) {
    std::string s;
    for (VogTokenCell* c = l.first; c; c = c->next) s += c->token->text.CStr();
    return s;
  };
  VogTokenList l;
  VogTokenList none;
  EXPECT_EQ(l.AppendListAfter(nullptr, none), nullptr);  // nothing to answer in an empty list
  VogToken* t = Tok(TK_USER_DEFD_WORD, "a");
  // A null start makes the list look for its end from its first cell, which also works while it is
  // still empty.
  VogTokenCell* end = l.AppendAfter(nullptr, &t);
  EXPECT_EQ(t, nullptr);
  EXPECT_EQ(end, l.first);
  for (const char* w : {"b", "c"}) {
    t = Tok(TK_USER_DEFD_WORD, w);
    end = l.AppendAfter(end, &t);
  }
  VogTokenList more;
  for (const char* w : {"d", "e"}) {
    t = Tok(TK_USER_DEFD_WORD, w);
    more.Append(&t);
  }
  // From a cell before the end (the first), and from no cell at all.
  end = l.AppendListAfter(l.first, more);
  EXPECT_TRUE(more.IsEmpty());
  EXPECT_STREQ(end->token->text.CStr(), "e");
  t = Tok(TK_USER_DEFD_WORD, "f");
  end = l.AppendAfter(nullptr, &t);
  EXPECT_EQ(end->next, nullptr);
  // Appending an empty list changes nothing and gives back the end it was handed.
  EXPECT_EQ(l.AppendListAfter(end, none), end);
  EXPECT_EQ(texts(l), "abcdef");
}

TEST(TokToken, TextWords) {
  VogTextWord* w = new VogTextWord(Tok(TK_CHAR_STRING, "MOVE"));
  VogToken* t = Tok(SEP_SPACE);
  w->before.Append(&t);
  // A dump names the word first and then the tokens before it. In a list, as below, they go back
  // to source order with the space first.
  EXPECT_EQ(Dump(*w), "TK_CHAR_STRING MOVE, {SEP_SPACE}");
  std::ostringstream os;
  w->Describe(os);
  EXPECT_EQ(os.str(), "char-string MOVE, { }");
  VogTokenList l;
  l.AppendTextWord(w);
  EXPECT_EQ(Dump(l), "{SEP_SPACE, TK_CHAR_STRING MOVE}");
  VogTextWord* w2 = new VogTextWord(Tok(TK_CHAR_STRING, "X"));
  t = Tok(CM_COMMENT, "*c");
  w2->before.Append(&t);
  l.AppendTextWordList(w2);
  // The comment that stood before X is taken over, but X itself is not.
  EXPECT_EQ(Dump(l), "{SEP_SPACE, TK_CHAR_STRING MOVE, CM_COMMENT *c}");
}

TEST(TokToken, AssignmentAnnouncesItself) {
  VogTokenList a, b;
  VogToken* t = Tok(SEP_DOT);
  b.Append(&t);
  testing::internal::CaptureStdout();
  a = b;
  // Assignment prints a line to stdout. CopyFrom makes the same kind of copy silently, so it is
  // the one to use where output matters.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "=== &VogTokenList::operator = (const VogTokenList &tl)\n");
  EXPECT_EQ(a.Count(), 1);
  VogTokenList c;
  testing::internal::CaptureStdout();
  c.CopyFrom(b);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

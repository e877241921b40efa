/*
 * Pins the token kind numbers and the table that turns them into names. Kinds with a name run from
 * 257 to 1733 without a gap, and the table has to follow the enumerators in order. A kind inserted
 * in the middle shifts those after it and breaks these tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "vog/tokens/token_kinds.h"

TEST(TokKinds, NameTableCountsAndEnds) {
  int n = 0;
  while (VogTokenNameTable[n] != nullptr) ++n;
  // 1733 - 257 + 1 = 1477, and the numbers on either side have no name.
  EXPECT_EQ(n, 1477);
  EXPECT_STREQ(VogTokenKindName(257), "PRTY_LOW");
  EXPECT_STREQ(VogTokenKindName(1733), "CTK_YYYYMMDD");
  EXPECT_EQ(VogTokenKindName(256), nullptr);
  EXPECT_EQ(VogTokenKindName(1734), nullptr);
  // A name that stood twice in the table would make the set smaller than the count.
  std::set<std::string> distinct(VogTokenNameTable, VogTokenNameTable + n);
  EXPECT_EQ(distinct.size(), 1477u);
}

TEST(TokKinds, NamesMatchEnumerators) {
  struct Row { int kind; const char* name; };
  const Row rows[] = {
      {RW_END_ACCEPT, "RW_END_ACCEPT"}, {RW_END_PROGRAM, "RW_END_PROGRAM"},
      {TK_AREA_A_NAME, "TK_AREA_A_NAME"}, {SEP_SPACE, "SEP_SPACE"}, {SEP_EOF, "SEP_EOF"},
      {TK_USER_DEFD_WORD, "TK_USER_DEFD_WORD"}, {OP_PLUS, "OP_PLUS"}, {OP_LE, "OP_LE"},
      {RW_EXTEND_SEARCH, "RW_EXTEND_SEARCH"}, {CM_COMMENT, "CM_COMMENT"},
      {MSG_TERMINAL, "MSG_TERMINAL"}, {RW__NOT_KEYWORD, "RW__NOT_KEYWORD"},
      {ST_RIGHT_ANGLE, "ST_RIGHT_ANGLE"}, {STK_WITH_HOLD, "STK_WITH_HOLD"},
      {STK_ABSOLUTE, "STK_ABSOLUTE"}, {STK_ZONE, "STK_ZONE"}, {CTK_ABCODE, "CTK_ABCODE"},
  };
  for (const Row& r : rows) EXPECT_STREQ(VogTokenKindName(r.kind), r.name) << r.kind;
  // Fixed numbers at the starts of groups show where a shift began. The SQL keywords, for
  // instance, fill 1161 to 1413, which is 253 kinds.
  EXPECT_EQ(SEP_SPACE, 405);
  EXPECT_EQ(TK_USER_DEFD_WORD, 419);
  EXPECT_EQ(OP_PLUS, 429);
  EXPECT_EQ(RW_EXTEND_SEARCH, 684);
  EXPECT_EQ(MSG_INFO, 968);
  EXPECT_EQ(RW__NOT_KEYWORD, 1134);
  EXPECT_EQ(STK_ABSOLUTE, 1161);
  EXPECT_EQ(STK_ZONE, 1413);
  EXPECT_EQ(CTK_ABCODE, 1414);
}

TEST(TokKinds, UnaryPlusKeepsTrailingBlank) {
  EXPECT_EQ(OP_UN_PLUS, 434);
  EXPECT_STREQ(VogTokenKindName(434), "OP_UN_PLUS ");
}

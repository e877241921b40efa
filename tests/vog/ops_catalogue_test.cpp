// Operation catalogue: table shape, counts and accessor edge values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vog/ops/oper.h"

namespace {

// Searching backwards from position 0 can only match at the very start, so this tests the prefix
// without scanning the rest of the string.
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Each row's code must equal its index, which is what lets a code be used directly as a subscript.
// Inserting a row in the middle would shift the codes after it.
TEST(OpsTable, RowsAreContiguousWithUniqueNames) {
  std::set<std::string> names;
  for (int i = 0; i < VOG_OPER_ROWS; ++i) {
    EXPECT_EQ(VogOperTable[i].code, i);
    EXPECT_TRUE(names.insert(VogOperTable[i].name).second) << VogOperTable[i].name;
  }
  // The set holds one entry per distinct name, so this pins the number of rows as well: codes 0 to
  // 1400.
  EXPECT_EQ(names.size(), 1401u);
  EXPECT_STREQ(VogOperTable[0].name, "TIC_FIRST_CODE");
  // Row 0 is a placeholder with null texts. The accessors do not all pass these on: the template
  // accessor answers "bad-op" for code 0, while the display name accessor returns null.
  EXPECT_EQ(VogOperTable[0].display_name, nullptr);
  EXPECT_EQ(VogOperTable[0].templ, nullptr);
  EXPECT_EQ(VogOperTable[0].arg_no, 0);
  EXPECT_EQ(VogOperTable[0].ord_arg_no, 0);
}

// Adds up the flags and slot counts in one pass and compares the totals with fixed numbers, so a
// changed row shows up even where no other test names it.
TEST(OpsTable, CountsOfKinds) {
  int lists = 0, stmts = 0, with_slots = 0, slots = 0, ordered = 0, max_slots = 0;
  std::vector<int> at_max;
  for (int i = 0; i < VOG_OPER_ROWS; ++i) {
    const VogOperInfo& r = VogOperTable[i];
    lists += r.is_list;
    stmts += r.is_stmt;
    // A list has no fixed slots, so its slot count is 0 and its ordered count is -1. A list is not
    // flagged as a statement either.
    if (r.is_list) {
      EXPECT_EQ(r.arg_no, 0) << i;
      EXPECT_EQ(r.ord_arg_no, -1) << i;
      EXPECT_EQ(r.is_stmt, 0) << i;
    }
    if (r.arg_no > 0) {
      ++with_slots;
      slots += r.arg_no;
    }
    // Row 0 has to be left out: it stores 0 in both counts, so it would be counted as ordered and
    // then fail the check that the ordered count is below the slot count.
    if (i != 0 && r.ord_arg_no != -1) {
      ++ordered;
      EXPECT_GE(r.ord_arg_no, 0);
      EXPECT_LE(r.ord_arg_no, 5);
      EXPECT_LT(r.ord_arg_no, r.arg_no) << i;
    }
    // A larger slot count empties the list of record holders, and the test below then adds the
    // current row. DECL_SCRD_ENTRY (386) thus starts the final list with 39 slots, and
    // ACCEPT_SCREEN_ITEM (459) joins it with the same number.
    if (r.arg_no > max_slots) {
      max_slots = r.arg_no;
      at_max.clear();
    }
    if (r.arg_no == max_slots) at_max.push_back(i);
  }
  EXPECT_EQ(lists, 94);
  EXPECT_EQ(stmts, 154);
  EXPECT_EQ(with_slots, 742);
  EXPECT_EQ(slots, 1887);
  EXPECT_EQ(ordered, 69);
  EXPECT_EQ(max_slots, 39);
  EXPECT_EQ(at_max, (std::vector<int>{DECL_SCRD_ENTRY, ACCEPT_SCREEN_ITEM}));
  EXPECT_EQ(DECL_SCRD_ENTRY, 386);
  EXPECT_EQ(ACCEPT_SCREEN_ITEM, 459);
}

TEST(OpsTable, ReservedRows) {
  // The four reserved codes have names and rows but no usable operation behind them. Their slot
  // count is -1, which sets them apart from a real operation without slots.
  for (int c = 1396; c <= 1399; ++c) {
    EXPECT_STREQ(VogOperTable[c].display_name, "-not-defined-");
    EXPECT_STREQ(VogOperTemplate(c), "-not-defined-");
    EXPECT_EQ(VogOperArgNo(c), -1);
    EXPECT_EQ(VogOperTable[c].ord_arg_no, -1);
    EXPECT_EQ(VogOperIsList(c), 0);
    EXPECT_EQ(VogOperIsStmt(c), 0);
    // The stored ordered count is -1 here, and the accessor then hands back its second argument,
    // in this case 7.
    EXPECT_EQ(VogOperOrdArgNo(c, 7), 7);
  }
  EXPECT_STREQ(VogOperName(SECTION_SCHEMA), "SECTION_SCHEMA");
  EXPECT_STREQ(VogOperName(EX_DML_ONLY), "EX_DML_ONLY");
}

TEST(OpsTable, StatementFlagsByRow) {
  // The statement flag cannot be derived from the name. EX_END_ADD is not a statement but
  // EX_END_IF is, and ON_ACCEPT_EXCEPTION differs from ON_DISPLAY_EXCEPTION. These rows are
  // therefore pinned one by one.
  for (int c : {EX_END_ADD, EX_END_STRING, EX_ON_SIZE_ERROR, EX_NOT_ON_SIZE_ERROR, ON_ACCEPT_EXCEPTION,
                NOT_ON_ACCEPT_EXCEPTION, EX_ON_STRING_OVERFLOW, EX_NOT_ON_STRING_OVERFLOW,
                EX_ON_ANDEVERY, EX_ON_UNTIL, EX_ON_ELSE, STMT_LIST})
    EXPECT_EQ(VogOperIsStmt(c), 0) << VogOperName(c);
  for (int c : {EX_END_IF, EX_END_CALL, EX_ON_INVALID_KEY, ON_DISPLAY_EXCEPTION, STMT_EXEC_SQL,
                STMT_EXEC_SQL_IN_DCL, STMT_EXEC_CICS, DECL_DD_ENTRY, DECL_FC_ENTRY, PARA_FIG_CONSTS})
    EXPECT_EQ(VogOperIsStmt(c), 1) << VogOperName(c);
  // For these prefixes the name does decide. STMT_LIST is the exception, because it is a list and
  // lists do not carry the flag. The prefix must stand at the start, so SQL_STMT_ names do not
  // fall under the STMT_ rule.
  for (int c = 1; c <= 1400; ++c) {
    std::string n = VogOperName(c);
    if (StartsWith(n, "SQL_STMT_") || StartsWith(n, "CS_STMT_")) {
      EXPECT_EQ(VogOperIsStmt(c), 0) << n;
    }
    if (StartsWith(n, "STMT_") && c != STMT_LIST && c < 1396) {
      EXPECT_EQ(VogOperIsStmt(c), 1) << n;
    }
  }
}

TEST(OpsTable, AccessorEdgeValues) {
  EXPECT_STREQ(VogOperName(0), "bad-op");
  EXPECT_STREQ(VogOperName(1401), "bad-op");
  EXPECT_STREQ(VogOperName(-1), "bad-op");
  // The whole integer is range checked here: 65537 is not cut to 16 bits, which would have given
  // code 1 and "NULL_NODE".
  EXPECT_STREQ(VogOperName(65536 + 1), "bad-op");
  EXPECT_STREQ(VogOperName(1), "NULL_NODE");
  EXPECT_STREQ(VogOperName(1400), "LOG_NOT");
  EXPECT_STREQ(VogOperName(1396), "SECTION_SCHEMA");
  EXPECT_EQ(VogOperArgNo(0), -1);
  EXPECT_EQ(VogOperArgNo(1401), -1);
  EXPECT_EQ(VogOperArgNo(1397), -1);
  EXPECT_EQ(VogOperArgNo(249), 21);
  // STMT_LIST is a valid code without fixed slots and gives 0, while codes outside the table give
  // -1. Callers can tell the two apart.
  EXPECT_EQ(VogOperArgNo(441), 0);
  EXPECT_EQ(VogOperIsList(441), 1);
  EXPECT_EQ(VogOperIsList(0), 0);
  EXPECT_EQ(VogOperIsList(1401), 0);
  EXPECT_EQ(VogOperIsStmt(603), 1);
  EXPECT_EQ(VogOperIsStmt(497), 0);
  EXPECT_EQ(VogOperIsStmt(0), 0);
  // The stored count 3 is returned whatever the second argument is, 21 or 5. For codes outside the
  // table the result is -1, not the second argument.
  EXPECT_EQ(VogOperOrdArgNo(249, 21), 3);
  EXPECT_EQ(VogOperOrdArgNo(249, 5), 3);
  EXPECT_EQ(VogOperOrdArgNo(601, 4), 4);
  EXPECT_EQ(VogOperOrdArgNo(0, 4), -1);
  EXPECT_EQ(VogOperOrdArgNo(1401, 4), -1);
  EXPECT_EQ(VogOperOrdArgNo(COBOL_FILE, 4), 2);
  EXPECT_EQ(VogOperOrdArgNo(STMT_INLINED_COPY_END, 2), 0);
  EXPECT_EQ(VogOperOrdArgNo(CS_STMT_ABEND, 7), 1);
  EXPECT_STREQ(VogOperTemplate(0), "bad-op");
  EXPECT_STREQ(VogOperTemplate(1401), "bad-op");
  EXPECT_EQ(VogOperDisplayName(0), nullptr);
  EXPECT_STREQ(VogOperDisplayName(1), "Null Node");
  EXPECT_STREQ(VogOperDisplayName(2), "No Such Operation");
  EXPECT_STREQ(VogOperDisplayName(3), "List");
  EXPECT_STREQ(VogOperDisplayName(4), "Cobol File");
  EXPECT_STREQ(VogOperDisplayName(7), "Cobol Program");
}

// Operation enumerators are row numbers, while slot enumerators count from 0 within their own
// operation. DD_OFFSET_GLOBAL is 20, the last of the 21 slots of DECL_DD_ENTRY.
TEST(OpsTable, EnumeratorsMatchRows) {
  EXPECT_EQ(DECL_DD_ENTRY, 249);
  EXPECT_EQ(STMT_LIST, 441);
  EXPECT_EQ(LOG_NOT, 1400);
  EXPECT_EQ(TIC_FIRST_CODE, 0);
  EXPECT_EQ(TIC_LAST_CODE, 1401);
  EXPECT_EQ(DD_CATEGORY, 16);
  EXPECT_EQ(DD_OFFSET_GLOBAL, 20);
  EXPECT_EQ(DX_OCCURS__ELT_LENGTH, 4);
  EXPECT_EQ(DDCONST_VALUE_COMPD, 5);
  EXPECT_EQ(CS_CL_ABCODE__ARG, 0);
}

// The name table is a flat sequence: an entry of kind 1 opens an operation, and the entries of
// kind 2 after it are its slots in order. The walk keeps the current operation and the next slot
// number it expects. The first entry must be of kind 1, since `op` is null until one has been
// read.
TEST(OpsNames, NameTableShape) {
  int kind1 = 0, kind2 = 0, prefixed = 0;
  std::set<std::string> names;
  const char* op = nullptr;
  int code = -1, expect_slot = 0;
  for (int i = 0; i < VOG_OPER_NAME_ROWS; ++i) {
    const VogOperNameEntry& e = VogOperNameTable[i];
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    if (e.kind == 1) {
      // An operation's slots can be checked only when the next one begins. The closing
      // TIC_LAST_CODE entry triggers the check for code 1400. Code 0 reports -1 slots, which the
      // maximum turns into the 0 that was counted.
      if (code >= 0 && code <= 1400) {
        EXPECT_EQ(expect_slot, std::max(0, VogOperArgNo(code))) << code;
      }
      ++kind1;
      code = e.value;
      op = e.name;
      expect_slot = 0;
      // TIC_LAST_CODE has the value 1401, one past the last row, so it must not be used as a
      // subscript.
      if (code <= 1400) {
        EXPECT_STREQ(e.name, VogOperTable[code].name);
      }
    } else {
      ASSERT_EQ(e.kind, 2);
      ++kind2;
      EXPECT_EQ(e.value, expect_slot++) << e.name;
      std::string n = e.name;
      if (StartsWith(n, (std::string(op) + "__").c_str())) ++prefixed;
      for (char ch : n) EXPECT_TRUE((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_') << n;
    }
  }
  // The 1401 rows less the 4 reserved ones, plus TIC_LAST_CODE, make 1398.
  EXPECT_EQ(kind1, 1398);
  EXPECT_EQ(kind2, 1887);
  EXPECT_EQ(prefixed, 580);
  EXPECT_EQ(VogOperNameTable[VOG_OPER_NAME_ROWS - 1].value, 1401);
  EXPECT_STREQ(VogOperNameTable[VOG_OPER_NAME_ROWS - 1].name, "TIC_LAST_CODE");
  for (const char* reserved : {"SECTION_SCHEMA", "EX_DML_ALL", "EX_DML_SELECTIVE", "EX_DML_ONLY"})
    EXPECT_EQ(names.count(reserved), 0u);
}

// Checks the slot table in two passes: first its order against the name table, then its contents
// up to the closing row with a null name.
TEST(OpsNames, SlotTableShape) {
  int rows = 0, hidden = 0, option_value = 0, not_used = 0;
  std::set<std::string> texts;
  std::set<std::pair<int, int>> hidden_slots;
  int k = 0, code = 0;
  for (int i = 0; i < VOG_OPER_NAME_ROWS; ++i) {  // same (code, slot) order as the name table
    if (VogOperNameTable[i].kind == 1) {
      code = VogOperNameTable[i].value;
      continue;
    }
    // Ends the test before the subscripts below could run past the table, should the name table
    // list more slots.
    ASSERT_LT(k, VOG_OPER_SLOT_ROWS);
    EXPECT_EQ(VogOperArgTable[k].oper, code);
    EXPECT_EQ(VogOperArgTable[k].slot, VogOperNameTable[i].value);
    ++k;
  }
  for (const VogOperArgInfo* r = VogOperArgTable; r->name; ++r) {
    ++rows;
    texts.insert(r->name);
    if (r->hidden) {
      ++hidden;
      hidden_slots.insert({r->oper, r->slot});
    }
    if (std::strcmp(r->name, "Option value") == 0) {
      ++option_value;
      std::string op = VogOperName(r->oper);
      EXPECT_TRUE(StartsWith(op, "CS_CL_")) << op;
      EXPECT_EQ(VogOperArgNo(r->oper), 1);
      EXPECT_EQ(r->hidden, 0);
    }
    if (std::strcmp(r->name, "not-used") == 0) ++not_used;
  }
  EXPECT_EQ(rows, 1887);
  EXPECT_EQ(hidden, 31);
  EXPECT_EQ(option_value, 86);
  EXPECT_EQ(not_used, 39);
  // The catalogue's own rows give 793 distinct display texts.
  EXPECT_EQ(texts.size(), 793u);
  // Pairs of operation code and slot number. The set has 31 entries like the counter above, so no
  // hidden slot is listed twice.
  const std::set<std::pair<int, int>> expected = {
      {4, 2},   {4, 3},   {226, 4}, {249, 16}, {249, 17}, {249, 18}, {249, 19}, {249, 20},
      {305, 4}, {318, 5}, {351, 6}, {351, 7},  {431, 2},  {444, 2},  {444, 3},  {445, 2},
      {445, 3}, {446, 0}, {446, 1}, {504, 3},  {886, 16}, {886, 17}, {886, 18}, {886, 19},
      {886, 20}, {944, 2}, {944, 3}, {945, 2}, {945, 3},  {946, 0},  {946, 1}};
  EXPECT_EQ(hidden_slots, expected);
  int one_slot_options = 0;
  for (int c = 1; c <= 1400; ++c)
    if (StartsWith(VogOperName(c), "CS_CL_") && VogOperArgNo(c) == 1) {
      ++one_slot_options;
      int kind = -1;
      // The single slot of a CICS option is named after the option with "__ARG" added, and its
      // value is 0. The 86 options found here match the 86 "Option value" rows counted earlier.
      EXPECT_EQ(VogOperNameToNumber((std::string(VogOperName(c)) + "__ARG").c_str(), &kind), 0);
      EXPECT_EQ(kind, 2);
    }
  EXPECT_EQ(one_slot_options, 86);
}

// These spellings are part of the tables and of the enumerators. Correcting one in a single place
// would break the lookup by name or the match with the display text.
TEST(OpsNames, OddSpellingsKept) {
  int kind = -1;
  EXPECT_EQ(VogOperNameToNumber("REWRITE_END_RWWRITE", &kind), REWRITE_END_RWWRITE);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(VogOperNameToNumber("SQL_DECL_CUR_STATIC_OPTMIIZE", &kind), SQL_DECL_CUR_STATIC_OPTMIIZE);
  EXPECT_EQ(kind, 2);
  std::set<std::string> texts;
  for (const VogOperArgInfo* r = VogOperArgTable; r->name; ++r) texts.insert(r->name);
  for (const char* t : {"Data -Item", "Ununsed", "Syncronized"}) EXPECT_EQ(texts.count(t), 1u) << t;
}

TEST(OpsNames, NameToNumber) {
  struct Case {
    const char* text;
    int value;
    int kind;
  };
  // The kind tells how the text was understood: 1 an operation, 2 a slot, 3 a number, 0 nothing
  // known. Numbers are read as decimal, so "0249" is 249, and values beyond the int range stop at
  // 2147483647. Names must match exactly, including case and trailing blanks.
  const Case cases[] = {
      {"DECL_DD_ENTRY", 249, 1}, {"DD_LENGTH", 17, 2},    {"TIC_FIRST_CODE", 0, 1},
      {"TIC_LAST_CODE", -1, 0},  {"SECTION_SCHEMA", -1, 0}, {"0249", 249, 3},
      {"", 0, 3},                {"-5", -1, 0},            {"12a", -1, 0},
      {"decl_dd_entry", -1, 0},  {"2147483647", 2147483647, 3}, {"2147483648", 2147483647, 3},
      {"99999999999999999999", 2147483647, 3}, {"LOG_NOT", 1400, 1}, {"CS_GRP_CONDITION_HANDLER", 1395, 1},
      {"HND_PROCNAME", 1, 2},    {"DECL_DD_ENTRY ", -1, 0},
  };
  for (const Case& c : cases) {
    // The start value -7 is no valid kind, so the comparison also shows that the lookup writes the
    // kind when it fails.
    int kind = -7;
    EXPECT_EQ(VogOperNameToNumber(c.text, &kind), c.value) << '"' << c.text << '"';
    EXPECT_EQ(kind, c.kind) << '"' << c.text << '"';
  }
  EXPECT_EQ(VogOperNameToNumber("DD_LENGTH"), 17);  // the kind may be left out
  // The last entry is left out because TIC_LAST_CODE stands in the table but is not found by the
  // lookup, as the case above shows.
  for (int i = 0; i < VOG_OPER_NAME_ROWS - 1; ++i) {
    int kind = 0;
    EXPECT_EQ(VogOperNameToNumber(VogOperNameTable[i].name, &kind), VogOperNameTable[i].value);
    EXPECT_EQ(kind, VogOperNameTable[i].kind);
  }
}

TEST(OpsNames, ArgIsHidden) {
  EXPECT_EQ(VogOperArgIsHidden(249, 16), 1);
  EXPECT_EQ(VogOperArgIsHidden(249, 0), 0);
  EXPECT_EQ(VogOperArgIsHidden(7, 6), 0);
  EXPECT_EQ(VogOperArgIsHidden(4, 3), 1);
  // Slot 21 is one past the last slot of code 249 and counts as not hidden rather than as an
  // error.
  EXPECT_EQ(VogOperArgIsHidden(249, 21), 0);
  EXPECT_EQ(VogOperArgIsHidden(0, 0), 0);
  EXPECT_EQ(VogOperArgIsHidden(65536 + 249, 16), 1);  // low 16 bits of the code
}

}  // namespace

// Default print templates of the operation catalogue.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "vog/ops/oper.h"

namespace {

// Codes 1396 to 1399 are reserved and have no real template, so the counts leave them out. The
// remaining codes number 1396.
bool Defined(int c) { return c >= 1 && c <= 1400 && !(c >= 1396 && c <= 1399); }

// Largest argument number a template refers to ($N, {$N?...}, {$N=...});
// $pN, $x and escaped characters are no argument references.
int MaxArgRef(const char* t, bool* bad) {
  // For "$1{$2=|($2 \\: }{$3?$3}[)]" the scan meets 1, 2, 2, 3 and 3 and returns 3. In "$p2($1)"
  // the first dollar sign is passed over because a letter follows it, and the result is 1.
  int max = 0;
  for (const char* p = t; *p; ++p) {
    if (*p == '\\') {
      // Steps over the escaped character, so an escaped dollar sign is not taken for a reference.
      // A backslash at the very end must not move the pointer past the terminator.
      if (p[1]) ++p;
      continue;
    }
    if (*p != '$' || !std::isdigit(static_cast<unsigned char>(p[1]))) continue;
    // All digits are taken together, so "$12" is argument 12 and not argument 1. The pointer stops
    // on the last digit and the outer loop moves on from there.
    int n = 0;
    while (std::isdigit(static_cast<unsigned char>(p[1]))) n = n * 10 + (*++p - '0');
    // Arguments are numbered from 1. The flag is set here but not cleared, so the caller has to
    // start it as false.
    if (n < 1) *bad = true;
    if (n > max) max = n;
  }
  return max;
}

TEST(OpsTemplates, Counts) {
  int written = 0, empty = 0, lists = 0, cr_lists = 0;
  for (int c = 1; c <= 1400; ++c) {
    if (!Defined(c)) continue;
    const char* t = VogOperTemplate(c);
    ASSERT_NE(t, nullptr) << c;
    // A template not yet written still reads as an empty string, not null. This second accessor is
    // what separates it from a template that is empty on purpose.
    if (!VogOperTemplateWritten(c)) {
      EXPECT_STREQ(t, "") << c;
      continue;
    }
    ++written;
    if (*t == 0) ++empty;
    bool bad = false;
    // A reference above the operation's slot count would name an argument that the node does not
    // have.
    EXPECT_LE(MaxArgRef(t, &bad), VogOperArgNo(c)) << VogOperName(c) << " " << t;
    EXPECT_FALSE(bad) << VogOperName(c);
    if (VogOperIsList(c) && *t) {
      ++lists;
      EXPECT_TRUE(t[0] == '@' || (t[0] == '\r' && t[1] == '@')) << VogOperName(c);
      if (std::strcmp(t, "\r@\n") == 0) ++cr_lists;
    }
  }
  EXPECT_EQ(empty, 18);
  // Two of the 94 lists have an empty template and are not counted here.
  EXPECT_EQ(lists, 92);
  EXPECT_EQ(cr_lists, 14);
  // Quoted or fixed by rule; the rest are written with the pretty printer.
  EXPECT_EQ(written, 1396);
  for (int c : {0, 1401}) EXPECT_EQ(VogOperTemplateWritten(c), 0) << c;
  EXPECT_EQ(VogOperTemplateWritten(SECTION_SCHEMA), 1);  // "-not-defined-" is its text
}

// These 18 codes are the ones behind the count of empty templates in the test above. Giving one of
// them a text means changing both places.
TEST(OpsTemplates, EmptyTemplates) {
  for (int c : {NULL_NODE, OP_NONE, END_COBOL_FILE, SYMBOL_TABLE_ELT_LIST, SYMBOL_TABLE_ELT, DEV_DISK_FILE,
                DECL_DD_HIDDEN, DU_NONE, STMT_INLINED_COPY_END, STMT_NOTE, STR_CONST, CHAR_STRING,
                TOKEN_STRING, INT_NUM_CONST, REAL_NUM_CONST, NAMED_OBJ_DEF, NAME_USE,
                STMT_INLINED_INCLUDE_END}) {
    EXPECT_EQ(VogOperTemplateWritten(c), 1) << c;
    EXPECT_STREQ(VogOperTemplate(c), "") << c;
  }
}

TEST(OpsTemplates, NoOpTemplatesAreOneByte255) {
  for (int c : {DECL_NO_OP, STMT_NO_OP}) {
    const char* t = VogOperTemplate(c);
    ASSERT_EQ(std::strlen(t), 1u);
    // Plain char may be signed, in which case the byte would compare as -1 and not as 255.
    EXPECT_EQ(static_cast<unsigned char>(t[0]), 0xFF);
  }
  EXPECT_EQ(DECL_NO_OP, 245);
  EXPECT_EQ(STMT_NO_OP, 443);
}

TEST(OpsTemplates, QuotedTexts) {
  struct Case {
    int code;
    const char* text;
  };
  // Backslashes are doubled for C++, so "\\:$1" is a template of four characters that begins with
  // an escaped colon.
  const Case cases[] = {
      {441, "\r@\n"},
      {800, ""},
      {285, "DISPLAY"},
      {259, "AN"},
      {1396, "-not-defined-"},
      {0, "bad-op"},
      {1401, "bad-op"},
      {EX_LIST, "@&"},
      {COPY_TOKEN_LIST, "@ "},
      {STR_CONCATENATE, "@%\\&&"},
      {FUNC_ARG_LIST, "@,%"},
      {DCAT__BEGIN_ELEMENTARY, "E<"},
      {DU_PROC_POINTER, "PROCEDURE-POINTER"},
      {FIG_ALL, "ALL $1"},
      {FIG_SPACE, "SPACES"},
      {EX_INDEX_ALL, "ALL"},
      {COBOL_FILE, "\r$1{$2=$2}"},
      {REFERENCE_MOD, "$1{$2=|($2 \\: }{$3?$3}[)]"},
      {SQL_HOST_VAR_REF, "\\:$1"},
      {SENTENCE, "\r{$1?\t$1.\b}"},
      {STMT_ENTRY, "\bENTRY $1{$2? $2}{$3?|$3}{$4?|$4}{$5?|$5}\t"},
      {STMT_EXEC_CICS, "EXEC CICS\n\t$1\b\nEND-EXEC"},
      {LOG_NOT, "NOT $1"},
      {CS_GRP_ASSIGN, "$1{$2=$p2($2)}"},
      {CS_GRP_CONDITION_HANDLER, "$1{$2?$p2($2)}"},
      // also the printer's unconditional entries of the codes it has conditional ones for
      {FCX_DEVICE, "{$1?$1|}{$2?$2}{$3?|$3}"},
      {EX_COND_VALUE, "VALUE|$1{$2?|$2}"},
      {SECTION_PROC, "$1 SECTION{$2?|$2}.\r{$3?\n$3}"},
      {PARA_PROC, "$1.\r{$2?\n$2}"},
      {STMT_CALL, "CALL$1{$2= $2}{$3?|$3}{$4? $4}{$5?|$5}{$6?\n$6}{$7?\n$7}{$8?\n$8}"},
      {EX_ELSE, "ELSE{$1?\n\t$1\b}"},
      {STMT_MOVE, "MOVE $1{$2=|TO $2}"},
  };
  for (const Case& c : cases) EXPECT_STREQ(VogOperTemplate(c.code), c.text) << c.code;
  // The entries the printer prints without the closing period end in it.
  for (int c : {DECL_FD_ENTRY, DECL_DD_ENTRY}) {
    // The period stands in brackets as the last three characters. A template shorter than that
    // would make substr throw.
    std::string t = VogOperTemplate(c);
    EXPECT_EQ(t.substr(t.size() - 3), "[.]") << c;
  }
}

// Drops the given number of leading characters and turns underscores into blanks:
// CS_STMT_HANDLE_CONDITION with 8 gives "HANDLE CONDITION".
std::string CicsWords(const char* name, size_t prefix) {
  std::string w = name + prefix;
  for (char& ch : w)
    if (ch == '_') ch = ' ';
  return w;
}

// CICS templates follow from the name and the slot count, so the loop rebuilds each one and
// compares. The literal texts before it guard against the rule and the table being wrong in the
// same way.
TEST(OpsTemplates, CicsFamiliesByRule) {
  EXPECT_STREQ(VogOperTemplate(CS_STMT_ABEND), "ABEND$1{$2?\n$2}{$3?\n$3}{$4?\n$4}{$5?\n$5}{$6?\n$6}{$7?\n$7}");
  EXPECT_STREQ(VogOperTemplate(CS_CL_ABCODE), "ABCODE{$1?$p2($1)}");
  EXPECT_STREQ(VogOperTemplate(CS_CL_AFTER), "AFTER");
  EXPECT_STREQ(VogOperTemplate(CS_STMT_ADDRESS_SET), "ADDRESS{$1?\n$1}{$2?\n$2}{$3?\n$3}{$4?\n$4}{$5?\n$5}");
  EXPECT_STREQ(VogOperDisplayName(CS_STMT_ABEND), "Abend Statement (CICS)");
  EXPECT_STREQ(VogOperDisplayName(CS_STMT_HANDLE_CONDITION), "Handle Condition Statement (CICS)");
  EXPECT_STREQ(VogOperDisplayName(CS_CL_RESP2), "Resp2 Clause (CICS)");
  int commands = 0, options = 0;
  for (int c = 1; c <= 1400; ++c) {
    const char* n = VogOperName(c);
    std::string expect;
    if (std::strncmp(n, "CS_STMT_", 8) == 0) {
      ++commands;
      // These three do not follow the rule but still count as commands. The text of
      // CS_STMT_ADDRESS_SET above, for instance, begins with ADDRESS alone and makes its first
      // argument optional.
      if (c == CS_STMT_ADDRESS_SET || c == CS_STMT_RECEIVE_MAP || c == CS_STMT_SEND_MAP) continue;
      // The first argument follows the command directly, and each further one gets a line of its
      // own if present. With three slots, the words are followed by "$1{$2?\n$2}{$3?\n$3}".
      expect = CicsWords(n, 8) + "$1";
      for (int k = 2; k <= VogOperArgNo(c); ++k)
        expect += "{$" + std::to_string(k) + "?\n$" + std::to_string(k) + "}";
    } else if (std::strncmp(n, "CS_CL_", 6) == 0) {
      ++options;
      // An option with one slot prints its value through $p2 when there is one, as in ABCODE.
      // Otherwise the template is just the words, as in AFTER.
      expect = CicsWords(n, 6) + (VogOperArgNo(c) == 1 ? "{$1?$p2($1)}" : "");
    } else {
      continue;
    }
    EXPECT_STREQ(VogOperTemplate(c), expect.c_str()) << n;
  }
  EXPECT_EQ(commands, 41);
  EXPECT_EQ(options, 163);
}

}  // namespace

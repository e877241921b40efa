// The printer object: defaults, option records and their masks, copies and
// assignment, the honest print stand-ins and the default message callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lbase/files.h"
#include "lbase/flags.h"
#include "vog/printer/printer.h"
#include "vog/tokens/message.h"
#include "vog/tree/leaves.h"

namespace {

// Copies only the first count entries, not the whole capacity, so comparing the result checks the
// number of stops as well as their values.
std::vector<int> Tabs(const VogPrettyPrinter& p) {
  return std::vector<int>(p.gen_tabs.items, p.gen_tabs.items + p.gen_tabs.count);
}

// The names of a declared table, headings as "*Title".
std::vector<std::string> Names(const CLFlagTable& t) {
  std::vector<std::string> out;
  // The walk goes by count and stops before the closing row, which OptionMasks checks by itself.
  for (int i = 0; i < t.count; ++i) {
    const CLFlag& r = t.flags[i];
    out.push_back(r.kind == '-' ? std::string("*") + r.descr : std::string(r.name));
  }
  return out;
}

// Declares the full table before each parse, so it also works on a printer whose table was dropped
// by an assignment. Settings from an earlier call stay unless a new word changes them. The result
// is that of SetCLFlag: 0 when the words are accepted, 21 for the refusals tested below.
int SetWords(VogPrettyPrinter& p, std::vector<const char*> words, VStringList* errors) {
  p.DeclareOptions(255);
  std::vector<char*> argv{const_cast<char*>("prog")};
  // The vector borrows the callers' characters, so strings built for a test must outlive this
  // call. Parsing starts at index 1, which is why a program name fills index 0.
  for (const char* w : words) argv.push_back(const_cast<char*>(w));
  VStringList files;
  return SetCLFlag(p.options, 1, static_cast<int>(argv.size()), argv.data(), &files, errors);
}

// A lookup table with one chained candidate, as a pass would leave it.
CGentry* SmallGenTable() {
  // The head of the chain lies inside the array, at the index equal to its code, while its
  // follower is a separate allocation. Freeing the array alone would leak the follower; the
  // printer that receives the table has to free both.
  CGentry* t = new CGentry[VOG_GEN_TABLE_SLOTS];
  t[638].code = 638;
  t[638].templ = "MOVE $1";
  t[638].next = new CGentry{638, nullptr, "MOVE $1 TO $2", 0, nullptr};
  return t;
}

}  // namespace

TEST(PrinterObject, Defaults) {
  VogPrettyPrinterImpl p;
  // No option table exists until DeclareOptions is called, yet the settings checked below already
  // hold their defaults. A printer can therefore be used without any command line.
  EXPECT_EQ(p.options.count, 0);
  EXPECT_EQ(p.primary_table, nullptr);
  EXPECT_EQ(p.gen_table, nullptr);
  EXPECT_EQ(p.record_gen_posns, 0);
  EXPECT_EQ(p.gen_src, 0);
  EXPECT_TRUE(p.gen_copy_dir.IsEmpty());
  EXPECT_EQ(p.gen_indent_step, 2);
  EXPECT_EQ(p.gen_max_indent, 40);
  EXPECT_EQ(Tabs(p), (std::vector<int>{12, 24, 32, 42, 44, 54}));
  EXPECT_EQ(p.gen_tabs.capacity, 16);
  EXPECT_EQ(p.gen_line_format, VOG_GEN_LF_FIXED);
  EXPECT_EQ(p.gen_observe_ab_rules, 1);
  EXPECT_EQ(p.gen_print_comments, 1);
  EXPECT_EQ(p.gen_enter_exit_copy_comments, 1);
  EXPECT_EQ(p.gen_line_id_comments, 1);
  EXPECT_TRUE(p.gen_73to80_fmt.IsEmpty());
  EXPECT_EQ(p.gen_73to80_start, 1);
  EXPECT_EQ(p.gen_73to80_step, 1);
  EXPECT_TRUE(p.gen_mark_conv.IsEmpty());
  EXPECT_EQ(p.trace_flags, 0u);

  // The list has no count: an empty name ends it, and this loop depends on that. A new format name
  // must go before the empty one.
  const VString* names = VogGenLineFormatNames();
  std::vector<std::string> listed;
  for (int i = 0; !names[i].IsEmpty(); ++i) listed.push_back(names[i].CStr());
  EXPECT_EQ(listed, (std::vector<std::string>{"na", "fixed", "free", "fsc-free", "var"}));
}

// A row is declared when the mask holds at least one of its bits. Masks 2 and 4 leave out gen-src
// and gen-copy-dir but keep their heading, 8 leaves out two headings but keeps the options below
// them, and 16 selects nothing. Mask 255 contains all these bits and still gives every row, so a
// bit adds rows and never removes them.
TEST(PrinterObject, OptionMasks) {
  const std::vector<std::string> all = {
      "*PrettyPrint Basics", "gen-src", "gen-copy-dir", "*PrettyPrint Indentation", "gen-indent-step",
      "gen-max-indent", "gen-tabs", "gen-line-format", "gen-observe-ab-rules", "*Output Comments",
      "gen-print-comments", "gen-enter-exit-copy-comments", "*Line Identification",
      "gen-line-id-comments", "gen-73to80-fmt", "gen-73to80-start", "gen-73to80-step", "gen-mark-conv"};
  auto without = [&](std::vector<std::string> gone) {
    // Keeps the order of the full list, so each case checks the sequence of the rows as well as
    // their presence.
    std::vector<std::string> out;
    for (const std::string& n : all) {
      bool drop = false;
      for (const std::string& g : gone) drop = drop || g == n;
      if (!drop) out.push_back(n);
    }
    return out;
  };
  struct Case {
    unsigned mask;
    std::vector<std::string> names;
  } cases[] = {
      {1, all},
      {255, all},
      {2, without({"gen-src", "gen-copy-dir"})},
      {4, without({"gen-src", "gen-copy-dir"})},
      {8, without({"*Output Comments", "*Line Identification"})},
      {16, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    VogPrettyPrinterImpl p;
    CLFlagTable& t = p.DeclareOptions(c.mask);
    EXPECT_EQ(&t, &p.options);
    EXPECT_EQ(Names(t), c.names);
    // The row after the last one has kind 0. With mask 16 that is row 0, so even an empty table is
    // closed.
    EXPECT_EQ(t.flags[t.count].kind, 0);
  }
  VogPrettyPrinterImpl p;
  CLFlagTable& t = p.DeclareOptions(255);
  // Headings occupy rows too, which shifts the indexes: row 0 is a heading, 1 is gen-src, 6 is
  // gen-tabs, 7 is gen-line-format and 17 is gen-mark-conv. Adding or moving a row means adjusting
  // these numbers.
  EXPECT_STREQ(t.flags[1].descr, "Generate Cobol in SourcePrint (ON) / PrettyPrint(OFF) mode");
  EXPECT_STREQ(t.flags[17].descr,
               "Add comment in columns 73 and up that show that line was changed or generated");
  EXPECT_EQ(t.flags[6].kind, 'a');
  // The limit on listed values has to agree with the capacity of gen_tabs, also 16, because
  // parsing writes into that array.
  EXPECT_EQ(t.flags[6].maxCount, 16);
  EXPECT_EQ(t.flags[7].kind, 'l');
}

// Parsing a command line writes straight into the settings.
TEST(PrinterObject, OptionsSetTheFields) {
  VogPrettyPrinterImpl p;
  VStringList errors;
  EXPECT_EQ(SetWords(p, {"-gen-src", "-gen-copy-dir=out/copy", "-gen-indent-step=4", "-gen-line-format=na",
                         "-no-gen-print-comments", "-gen-73to80-fmt=X%05d", "-gen-mark-conv=CHG",
                         "-gen-tabs=8,16,24"},
                     &errors),
            0);
  EXPECT_TRUE(errors.IsEmpty());
  EXPECT_EQ(p.gen_src, 1);
  EXPECT_STREQ(p.gen_copy_dir.CStr(), "out/copy");
  EXPECT_EQ(p.gen_indent_step, 4);
  EXPECT_EQ(p.gen_line_format, VOG_GEN_LF_NA);
  EXPECT_EQ(p.gen_print_comments, 0);
  EXPECT_STREQ(p.gen_73to80_fmt.CStr(), "X%05d");
  EXPECT_STREQ(p.gen_mark_conv.CStr(), "CHG");
  // A given list replaces the six default stops instead of adding to them: three values leave a
  // count of 3.
  EXPECT_EQ(Tabs(p), (std::vector<int>{8, 16, 24}));

  // Sixteen tab stops fit; seventeen are refused and change nothing.
  std::string sixteen = "-gen-tabs=1", seventeen;
  for (int i = 2; i <= 16; ++i) sixteen += "," + std::to_string(i);
  seventeen = sixteen + ",17";
  EXPECT_EQ(SetWords(p, {sixteen.c_str()}, &errors), 0);
  EXPECT_EQ(p.gen_tabs.count, 16);
  EXPECT_EQ(SetWords(p, {seventeen.c_str()}, &errors), 21);
  EXPECT_EQ(p.gen_tabs.count, 16);

  // Only the five names (or an index) select a line format.
  VStringList bad;
  // The message quotes the word as it was typed. A separate list is used so that First() is the
  // message of this call.
  EXPECT_EQ(SetWords(p, {"-gen-line-format=wide"}, &bad), 21);
  ASSERT_FALSE(bad.IsEmpty());
  EXPECT_STREQ(bad.First()->text.CStr(), "Selection option is assigned illegal value: -gen-line-format=wide");
  EXPECT_EQ(SetWords(p, {"-gen-line-format=fsc-free"}, &errors), 0);
  EXPECT_EQ(p.gen_line_format, VOG_GEN_LF_FSC_FREE);
}

TEST(PrinterObject, CopyAndAssignment) {
  // The printer only points at this table, so copies share the address, unlike gen_table, which
  // each printer owns.
  static const CGentry primary[] = {{638, nullptr, "MOVE $1", 0, nullptr}, {}};
  VogPrettyPrinterImpl a;
  a.DeclareOptions(255);
  a.gen_copy_dir = "copies";
  a.gen_mark_conv = "CONV";
  a.gen_indent_step = 3;
  // Shortens the list to its first two stops, 12 and 24, so that a copy which merely set up the
  // defaults again would be noticed.
  a.gen_tabs.count = 2;
  a.primary_table = primary;
  a.trace_flags = 16;
  a.gen_table = SmallGenTable();

  VogPrettyPrinterImpl b(a);
  // The option rows are bound to the fields of the printer that declared them. A copied table
  // would let parsing for b write into a, so the copy starts without one.
  EXPECT_EQ(b.options.count, 0);
  // The lookup table is owned, so sharing the pointer would free it twice.
  EXPECT_EQ(b.gen_table, nullptr);
  EXPECT_STREQ(b.gen_copy_dir.CStr(), "copies");
  EXPECT_NE(b.gen_copy_dir.CStr(), a.gen_copy_dir.CStr());
  EXPECT_STREQ(b.gen_mark_conv.CStr(), "CONV");
  EXPECT_EQ(b.gen_indent_step, 3);
  EXPECT_EQ(Tabs(b), (std::vector<int>{12, 24}));
  EXPECT_EQ(b.gen_tabs.capacity, 16);
  // The stops need an array of their own as well; otherwise parsing new tabs for one printer would
  // change the other.
  EXPECT_NE(b.gen_tabs.items, a.gen_tabs.items);
  EXPECT_EQ(b.primary_table, primary);
  EXPECT_EQ(b.trace_flags, 16u);

  // Assignment drops the target's option table and lookup table (the
  // sanitizers check that the chain is freed) and takes the settings.
  VogPrettyPrinterImpl c;
  c.DeclareOptions(255);
  c.gen_table = SmallGenTable();
  c = b;
  EXPECT_EQ(c.options.count, 0);
  // The emptied table still has a readable closing row, so code that walks it up to kind 0 stops
  // at once.
  EXPECT_EQ(c.options.flags[0].kind, 0);
  EXPECT_EQ(c.gen_table, nullptr);
  EXPECT_STREQ(c.gen_copy_dir.CStr(), "copies");
  EXPECT_EQ(Tabs(c), (std::vector<int>{12, 24}));
  // Self-assignment must keep the strings; releasing the target's text before copying it would
  // lose them.
  c = c;
  EXPECT_STREQ(c.gen_copy_dir.CStr(), "copies");
  // A table declared after the assignment binds the target's own fields.
  VStringList errors;
  EXPECT_EQ(SetWords(c, {"-gen-indent-step=5"}, &errors), 0);
  EXPECT_EQ(c.gen_indent_step, 5);
  // The source keeps its 3 while the target goes to 5, which shows that the new rows do not point
  // into b.
  EXPECT_EQ(b.gen_indent_step, 3);
}

// An output file that cannot be opened: no pass runs and the caller is told.
TEST(PrinterObject, PrintToUnopenableFileRefuses) {
  VogPrettyPrinterImpl p;
  VogTokenList messages;
  VogExpr* tree = new VogNullNode();
  // The folder does not exist, so opening fails and the system's reason ends the message. The
  // failure is reported twice: as the result 10 and as one error in the caller's list.
  EXPECT_EQ(p.PrettyPrintToFile(VString("/nonexistent-dir/x/out.cbl"), tree, &messages), 10);
  ASSERT_EQ(messages.Count(), 1);
  EXPECT_EQ(messages.first->token->kind, MSG_ERR);
  EXPECT_STREQ(messages.first->token->text.CStr(),
               "Cannot open file '/nonexistent-dir/x/out.cbl' for output: No such file or directory");
  EXPECT_EQ(p.gen_table, nullptr);
  // The refused print has not taken the tree over, so the caller still has to delete it.
  delete tree;
}

// A null pointer and the null position both print without a place, while the infinite position
// prints as (infty) before the severity.
TEST(PrinterObject, DefaultMessageCallbackPositions) {
  VString t("text");
  struct Case {
    const VogTxtPosn* posn;
    const char* out;
  } cases[] = {
      {nullptr, "ERROR: text\n"},
      {&VogNullPosn, "ERROR: text\n"},
      {&VogInfinitePosn, "(infty): ERROR: text\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    VogPrintPosnMessage(MSG_ERR, c.posn, &t);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
  }
  // The counter is global and outlives the test, so it is zeroed to keep these errors out of later
  // tests.
  VogErrorCount = 0;
}

// The tool driver's combined option table: which tables enter it, in which
// order, filtered by the visibility mask, and what its records are bound to.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "generator/tool_options.h"

namespace {

// A heading record (kind '-') has an empty name, so it is listed by its description with a star in
// front: the block's heading below comes out as "*Block options". The star keeps a heading apart
// from an option with the same text. Each record gives exactly one entry, so a position in the
// result is also an index into t.flags.
std::vector<std::string> Names(const CLFlagTable& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.count; ++i) {
    const CLFlag& r = t.flags[i];
    out.push_back(r.kind == '-' ? std::string("*") + r.descr : std::string(r.name));
  }
  return out;
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

// Gives -1 for an absent name. A result used to index the flags needs a name that is present.
int IndexOf(const std::vector<std::string>& v, const std::string& s) {
  auto it = std::find(v.begin(), v.end(), s);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

struct OptionRun {
  // The option records hold pointers into this object, so it has to outlive the table and each
  // parse through it. warn starts at 1 and the others at 0, so that switching one off or on shows
  // as a change.
  std::unique_ptr<VogToolEnv> env = std::make_unique<VogToolEnv>();
  int warn = 1, info = 0, list = 0, find_only = 0, silent = 0, stat = 0;
  VogToolOptionTargets Targets() {
    VogToolOptionTargets t;
    t.env = env.get();
    t.conv_warn = &warn;
    t.conv_info = &info;
    t.conv_list = &list;
    t.find_only = &find_only;
    t.silent = &silent;
    t.stat = &stat;
    return t;
  }
};

int Parse(const CLFlagTable& table, std::vector<const char*> words, VStringList* files, VStringList* errors) {
  // The first word stands for the program name, and parsing starts at index 1, after it. The casts
  // only satisfy the char* signature: the words are string literals, and writing to them would be
  // undefined behaviour.
  std::vector<char*> argv{const_cast<char*>("prog")};
  for (const char* w : words) argv.push_back(const_cast<char*>(w));
  return SetCLFlag(table, 1, static_cast<int>(argv.size()), argv.data(), files, errors);
}

}  // namespace

// The order of a Layscan run: Settings, the block's options, Generic
// Reporting, the parser's options and the three parsing records; the records
// of mask 8 and the printer's and output options stay out.
TEST(ToolOptions, OrderOfTheTablesAndVisibility) {
  OptionRun run;
  // The last field of a record is its visibility mask. Selecting with 255 lets the heading and
  // both options into the block's table; the 1 given to VogBuildToolOptions then drops "hidden",
  // as 8 & 1 is 0, while 7 & 1 and 1 & 1 are both 1. The empty record ends the array.
  const CLFlag block_records[] = {{'-', "", nullptr, nullptr, nullptr, nullptr, 0, "Block options", 7},
                                  {'b', "hidden", &run.stat, nullptr, nullptr, nullptr, 0, "not offered", 8},
                                  {'b', "shown", &run.stat, nullptr, nullptr, nullptr, 0, "offered", 1},
                                  {}};
  CLFlagTable block;
  VogSelectCommandLineFlags(block, block_records, 255);
  CLFlagTable combined;
  VogToolOptionSources from;
  from.block = &block;
  from.parser = &run.env->parser;
  VString err;
  ASSERT_EQ(VogBuildToolOptions(combined, run.Targets(), from, 1, err), 0);
  std::vector<std::string> n = Names(combined);
  // Checked with ASSERT because the next comparison takes an iterator 13 entries in, which must
  // not pass the end.
  ASSERT_GE(n.size(), 13u);
  EXPECT_EQ(std::vector<std::string>(n.begin(), n.begin() + 13),
            (std::vector<std::string>{"*Settings", "help", "pf", "v", "*Block options", "shown",
                                      "*Generic Reporting", "conv-warn", "conv-info", "conv-list", "find-only",
                                      "silent", "*Cobol Dialects"}));
  EXPECT_EQ(std::vector<std::string>(n.end() - 3, n.end()),
            (std::vector<std::string>{"progress", "bailout-level", "stat"}));
  // "hidden" is dropped by its mask. The two headings at the end belong to the printer and output
  // tables, which stay out because from.printer is not set here.
  for (const char* absent : {"hidden", "langs", "inline-copy", "resolve-use-def", "gen-src", "gen-file",
                             "*Cobol Output File", "*PrettyPrint Basics"}) {
    EXPECT_FALSE(Has(n, absent)) << absent;
  }
  EXPECT_TRUE(Has(n, "lang"));
  EXPECT_TRUE(Has(n, "irrev-inline"));
  // The record just past count has kind 0, so code that walks the flags without the count finds an
  // end there too.
  EXPECT_EQ(combined.flags[combined.count].kind, 0);

  const CLFlag& help = combined.flags[1];
  EXPECT_STREQ(help.descr, "Print command line options values and description");
  // 11 is 8 + 2 + 1, so it holds the bit of mask 1 and the record stays visible.
  EXPECT_EQ(help.mask, 11u);
  const CLFlag& bailout = combined.flags[IndexOf(n, "bailout-level")];
  EXPECT_EQ(bailout.kind, 'l');
  EXPECT_STREQ(bailout.descr, "Level of parser messages that cause bailout");
  // The level words are a list closed by an empty string: "severe" at index 2 is the last, and
  // index 3 is empty.
  EXPECT_STREQ(bailout.selNames[2].CStr(), "severe");
  EXPECT_TRUE(bailout.selNames[3].IsEmpty());
}

// A tool that prints COBOL text also offers the printer's options and the
// output file options, after the parsing records.
TEST(ToolOptions, PrinterAndOutputTables) {
  OptionRun run;
  CLFlagTable combined;
  VogToolOptionSources from;
  from.parser = &run.env->parser;
  from.printer = &run.env->printer;
  VString err;
  ASSERT_EQ(VogBuildToolOptions(combined, run.Targets(), from, 1, err), 0);
  std::vector<std::string> n = Names(combined);
  EXPECT_LT(IndexOf(n, "stat"), IndexOf(n, "*PrettyPrint Basics"));
  EXPECT_EQ(std::vector<std::string>(n.end() - 4, n.end()),
            (std::vector<std::string>{"*Cobol Output File", "gen-file", "gen-sfx", "gen-main-dir"}));
  EXPECT_TRUE(Has(n, "gen-src"));

  // Parsing shows that the records are bound to the right variables: each value must arrive in run
  // or its env. The word without a dash is no option and goes to files.
  VStringList files, errors;
  EXPECT_EQ(Parse(combined, {"-gen-file=out.cbl", "-gen-sfx=.cob", "-gen-indent-step=4", "-no-conv-warn", "-stat",
                             "-bailout-level=errors", "a.cbl"},
                  &files, &errors),
            0);
  EXPECT_STREQ(run.env->output_file.CStr(), "out.cbl");
  EXPECT_STREQ(run.env->output_suffix.CStr(), ".cob");
  EXPECT_EQ(run.env->printer.gen_indent_step, 4);
  EXPECT_EQ(run.warn, 0);
  EXPECT_EQ(run.stat, 1);
  EXPECT_EQ(run.env->bailout_level, VOG_BAILOUT_ERRORS);
  // ASSERT, since First() is dereferenced on the next line.
  ASSERT_EQ(files.Count(), 1);
  EXPECT_STREQ(files.First()->text.CStr(), "a.cbl");
}

// More than 120 records: 23 with the flag library's message.
TEST(ToolOptions, FullTable) {
  OptionRun run;
  // These 121 records exceed the limit by themselves, whatever the driver's own records add. The
  // empty one appended next only ends the array.
  std::vector<CLFlag> many(121, CLFlag{'b', "x", &run.stat, nullptr, nullptr, nullptr, 0, "x", 1});
  many.push_back(CLFlag{});
  CLFlagTable combined;
  VogToolOptionSources from;
  from.extra = many.data();
  VString err;
  EXPECT_EQ(VogBuildToolOptions(combined, run.Targets(), from, 1, err), 23);
  EXPECT_STREQ(err.CStr(), "VogAddCommandLineFlags: too many options");
  // The overflow does not empty the table: it stays filled up to the limit.
  EXPECT_EQ(combined.count, 120);
}

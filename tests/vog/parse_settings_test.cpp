// Parser settings: option table, ApplyOptions and the copies of settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/settings.h"

namespace {

// A settings holder that never parses.
class TestParser : public VogParser {
 public:
  // Gives an empty tree and a nonzero result without looking at the source. The tests here use
  // only the settings side of the class.
  int Parse(const VString&, VogExpr** tree, VogTokenList*) override {
    *tree = nullptr;
    return 3;
  }
};

// Parses a command line into the parser's declared options.
int SetFromWords(TestParser& p, std::vector<const char*> words, VStringList* errors) {
  // The options must be declared before the command line is read: the records in p.options point
  // at the fields of this very parser, and SetCLFlag stores the values through them. Reading
  // starts at index 1, after the program name.
  p.DeclareOptions(0xff);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("prog"));
  for (const char* w : words) argv.push_back(const_cast<char*>(w));
  VStringList files;
  return SetCLFlag(p.options, 1, static_cast<int>(argv.size()), argv.data(), &files, errors);
}

TEST(ParseSettings, OptionTableHasThirtyOptionsInFiveGroups) {
  TestParser p;
  CLFlagTable& t = p.DeclareOptions(0xff);
  int headings = 0, options = 0;
  // A record of kind '-' is a group heading; every other kind counts as an option.
  for (int i = 0; i < t.count; ++i) (t.flags[i].kind == '-' ? headings : options)++;
  EXPECT_EQ(headings, 5);
  EXPECT_EQ(options, 30);
  // The count leaves out the closing record, whose kind is 0, so reading flags[count] is valid.
  EXPECT_EQ(t.flags[t.count].kind, 0);
  EXPECT_STREQ(t.flags[0].descr, "Cobol Dialects");
  EXPECT_STREQ(t.flags[1].name, "lang");
  EXPECT_STREQ(t.flags[t.count - 1].name, "lo-unfold-flex-arrays");

  // Mask 8 keeps only the records visible in that group.
  TestParser q;
  CLFlagTable& t8 = q.DeclareOptions(8);
  std::vector<std::string> names;
  // Headings are not filtered out here, so a heading in the table also needs a name that is not
  // null. The counts below compare whole names, which keeps "lang" and "langs" apart.
  for (int i = 0; i < t8.count; ++i) names.push_back(t8.flags[i].name);
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string("langs")), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string("lang")), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string("resolve-use-def")), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), std::string("lo-stor-mode")), 0);
}

// Every row of the settings table, checked through the records it yields: a
// new row with a default outside its choices, a list without a capacity or a
// name used twice shows up here.
TEST(ParseSettings, EveryOptionRecordIsBoundAndItsDefaultValid) {
  TestParser p;
  CLFlagTable& t = p.DeclareOptions(0xff);
  std::vector<std::string> names;
  for (int i = 0; i < t.count; ++i) {
    const CLFlag& f = t.flags[i];
    ASSERT_NE(f.descr, nullptr);
    EXPECT_NE(f.descr[0], '\0') << i;
    if (f.kind == '-') continue;
    std::string name = f.name;
    names.push_back(name);
    switch (f.kind) {
      case 'b':
        ASSERT_NE(f.value, nullptr) << name;
        EXPECT_TRUE(*f.value == 0 || *f.value == 1) << name;
        break;
      case 'n':
        ASSERT_NE(f.value, nullptr) << name;
        break;
      case 'l': {
        ASSERT_NE(f.value, nullptr) << name;
        ASSERT_NE(f.selNames, nullptr) << name;
        // The choices end at the first empty name, and the setting holds an index into them. With
        // three names the valid defaults are 0, 1 and 2.
        int choices = 0;
        while (!f.selNames[choices].IsEmpty()) ++choices;
        EXPECT_GE(*f.value, 0) << name;
        EXPECT_LT(*f.value, choices) << name;
        break;
      }
      case 's':
        EXPECT_NE(f.strValue, nullptr) << name;
        break;
      case 'z':
        ASSERT_NE(f.strValue, nullptr) << name;
        ASSERT_NE(f.count, nullptr) << name;
        EXPECT_GT(f.maxCount, 1) << name;
        // Strictly less, so a default list may not fill its whole capacity.
        EXPECT_LT(*f.count, f.maxCount) << name;
        break;
      default:
        // A kind that the switch does not know fails the test, so adding one means adding its
        // checks here too.
        ADD_FAILURE() << name << ": kind " << f.kind;
    }
  }
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // After sorting, equal names are neighbours, so finding no equal pair proves that each name is
  // used once.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  EXPECT_EQ(names.size(), 30u);
}

// What the lexer reads reaches it from a command line, resolved.
TEST(ParseSettings, LexerGetsItsSettingsFromTheParser) {
  TestParser p;
  VStringList errors;
  ASSERT_EQ(SetFromWords(p,
                         {"-lang=icobol", "-progid-comments", "-sep-space-reqd=no", "-exclude-keywords=A,B",
                          "-set-constants=K(1)", "-no-sql", "-copylib-dir=x,y", "-copylib-sfx=.cbl",
                          "-copynames-case=exact", "-no-inline-copy"},
                         &errors),
            0);
  // Must run before the copy, because the dialect set and the choices left to the dialect are
  // worked out here. The free line format, for example, comes from -lang=icobol and was never
  // given directly.
  ASSERT_EQ(p.ApplyOptions(nullptr), 0);
  VogLexerSettings s;
  VogCopyParserSettings(p, s);
  EXPECT_EQ(s.dials, p.dials);
  EXPECT_EQ(s.line_format, VOG_LINE_FORMAT_FREE);
  EXPECT_TRUE(s.progid_comments);
  // The explicit "no" wins over the dialect; icobol by itself would require the space.
  EXPECT_FALSE(s.sep_space_reqd);
  EXPECT_FALSE(s.sql);
  EXPECT_TRUE(s.cics);
  EXPECT_FALSE(s.inline_copy);
  EXPECT_EQ(s.copynames_case, VOG_COPYNAMES_EXACT);
  ASSERT_EQ(s.exclude_keywords.count, 2);
  EXPECT_STREQ(s.exclude_keywords.items[1].CStr(), "B");
  ASSERT_EQ(s.set_constants.count, 1);
  EXPECT_STREQ(s.set_constants.items[0].CStr(), "K(1)");
  ASSERT_EQ(s.copylib_dir.count, 2);
  EXPECT_STREQ(s.copylib_dir.items[1].CStr(), "y");
  ASSERT_EQ(s.copylib_sfx.count, 1);
  EXPECT_STREQ(s.copylib_sfx.items[0].CStr(), ".cbl");
}

TEST(ParseSettings, Defaults) {
  TestParser p;
  EXPECT_EQ(p.lang, 7);
  EXPECT_EQ(p.lang2, 0);
  EXPECT_EQ(p.sql, 1);
  EXPECT_EQ(p.cics, 1);
  EXPECT_EQ(p.copylib_dir_count, 1);
  EXPECT_STREQ(p.copylib_dir[0].CStr(), ".");
  EXPECT_STREQ(p.copylib_sfx[0].CStr(), ".cpy");
  EXPECT_EQ(p.copynames_case, VOG_COPYNAMES_LOWER);
  EXPECT_EQ(p.progress_step, 100);
  // The table stays empty until DeclareOptions is called; constructing a parser does not fill it.
  EXPECT_EQ(p.options.count, 0);
  EXPECT_TRUE(p.message_callback == VogPrintPosnMessage);
}

// The members after the words are the expected results, and the rows fill them by position, so
// their order must not change.
struct ApplyCase {
  std::vector<const char*> words;
  int line_format, sep_space_reqd, same_para, stor_mode, trail_sep;
};

TEST(ParseSettings, ApplyOptionsResolvesDialectChoices) {
  // An explicit option beats the dialect. Plain -lang=rm gives 1, 1, 0, 1, 1; the last row adds
  // three options and gets 2, 1, 0, 2, 0, keeping only the separator-space and paragraph-name
  // values from the dialect. A second dialect counts too: adding wang to ansi85 turns the required
  // space from 1 to 0.
  const ApplyCase cases[] = {
      {{}, 1, 0, 1, 1, 0},
      {{"-lang=fsc"}, 4, 1, 0, 3, 0},
      {{"-lang=icobol"}, 2, 1, 1, 1, 0},
      {{"-lang=acu"}, 1, 1, 0, 2, 0},
      {{"-lang=rm85"}, 1, 1, 0, 1, 1},
      {{"-lang=rm"}, 1, 1, 0, 1, 1},
      {{"-lang=ansi85", "-lang2=wang"}, 1, 0, 0, 1, 0},
      {{"-lang=ansi85"}, 1, 1, 0, 1, 0},
      {{"-sep-space-reqd=yes"}, 1, 1, 1, 1, 0},
      {{"-lang=ansi85", "-same-para-data-name=yes", "-num-sign-trail-sep=yes"}, 1, 1, 1, 1, 1},
      {{"-lang=rm", "-num-sign-trail-sep=no", "-line-format=free", "-lo-stor-mode=word"}, 2, 1, 0, 2, 0},
  };
  for (const ApplyCase& c : cases) {
    // Each row needs a new parser, because ApplyOptions writes the resolved values over the fields
    // that held the choices.
    TestParser p;
    VStringList errors;
    ASSERT_EQ(SetFromWords(p, c.words, &errors), 0);
    VString err;
    ASSERT_EQ(p.ApplyOptions(&err), 0);
    std::string what = c.words.empty() ? "(none)" : c.words[0];
    EXPECT_EQ(p.line_format, c.line_format) << what;
    EXPECT_EQ(p.sep_space_reqd, c.sep_space_reqd) << what;
    EXPECT_EQ(p.same_para_data_name, c.same_para) << what;
    EXPECT_EQ(p.lo_stor_mode, c.stor_mode) << what;
    EXPECT_EQ(p.num_sign_trail_sep, c.trail_sep) << what;
  }
}

TEST(ParseSettings, DialectSetAndLangs) {
  TestParser p;
  // langs is output, not input: ApplyOptions replaces whatever it holds with the text form of the
  // dialect set.
  p.langs = "garbage";
  ASSERT_EQ(p.ApplyOptions(nullptr), 0);
  EXPECT_EQ(p.dials, VogDialMask(VOG_DIAL_MF));
  EXPECT_STREQ(p.langs.CStr(), VogDialsToString(p.dials).CStr());

  TestParser q;
  VStringList errors;
  ASSERT_EQ(SetFromWords(q, {"-lang=ansi85", "-lang2=ms"}, &errors), 0);
  ASSERT_EQ(q.ApplyOptions(nullptr), 0);
  EXPECT_NE(VogDialLevel(q.dials, VOG_DIAL_ANSI85), 0);
  EXPECT_NE(VogDialLevel(q.dials, VOG_DIAL_MS), 0);
  // The default dialect is gone once -lang names another; the set holds what was chosen, not an
  // addition to the default.
  EXPECT_EQ(VogDialLevel(q.dials, VOG_DIAL_MF), 0);
}

TEST(ParseSettings, DialectMixOutsideAllowedSetIsRefused) {
  TestParser p;
  p.lang = VOG_DIAL_ANSI85;
  p.lang2 = VOG_DIAL_WANG;
  p.allowed_dials = VogDialMask(VOG_DIAL_ANSI85) | VogDialMask(VOG_DIAL_MF);
  // Set to "take it from the dialect" so that the test can see whether resolving had begun. It
  // must still have this value after the refusal, which shows that the mix is checked first.
  p.line_format = VOG_LINE_FORMAT_DIAL;
  VString err;
  EXPECT_EQ(p.ApplyOptions(&err), VOG_DIALECT_MIX_REFUSED);
  EXPECT_STREQ(err.CStr(), "The specified combination of dialects is not allowed");
  // Nothing was resolved.
  EXPECT_EQ(p.line_format, VOG_LINE_FORMAT_DIAL);
  EXPECT_EQ(p.dials, VogNoDials);
}

// A constant setting that cannot be read is refused with the options, not
// reported at every parse while the programs are parsed without it.
TEST(ParseSettings, UnreadableConstantSettingIsRefused) {
  struct Case {
    const char* words;
    int rc;
    const char* err;
  } cases[] = {
      {"-set-constants=A(1),B'X',C\"Y\"", 0, ""},
      {"-set-constants=A(1),C(", VOG_SETTING_REFUSED, "Bad constant set: C("},
      {"-set-constants=A=1", VOG_SETTING_REFUSED, "Bad constant set: A=1"},
      {"-set-constants=N(12X)", VOG_SETTING_REFUSED, "Bad numeric constant set: N(12X)"},
  };
  for (const Case& c : cases) {
    TestParser p;
    VStringList errors;
    // The flag system accepts all four lists, since to it they are plain strings split at commas.
    // The form of each constant is checked only in ApplyOptions, and the message quotes the one
    // element that failed, not the whole list.
    ASSERT_EQ(SetFromWords(p, {c.words}, &errors), 0) << c.words;
    VString err;
    EXPECT_EQ(p.ApplyOptions(&err), c.rc) << c.words;
    EXPECT_STREQ(err.CStr(), c.err) << c.words;
  }
}

TEST(ParseSettings, NumbersListsAndPointerSizes) {
  TestParser p;
  VStringList errors;
  ASSERT_EQ(SetFromWords(p,
                         {"-lo-proc-pointer-size=8", "-copylib-dir=a,b", "-copylib-sfx=.cbl;.CPY",
                          "-exclude-keywords=TEST", "-no-sql", "-cics-eib=yes", "-copynames-case=upper"},
                         &errors),
            0);
  // Only the procedure pointer size was given, so the data pointer keeps its default of 4; the two
  // sizes are independent.
  EXPECT_EQ(p.lo_pointer_size, 4);
  EXPECT_EQ(p.lo_proc_pointer_size, 8);
  // The given directories replace the default "." and are not added to it. The suffix list above
  // is split at a semicolon, the directory list at a comma.
  EXPECT_EQ(p.copylib_dir_count, 2);
  EXPECT_STREQ(p.copylib_dir[1].CStr(), "b");
  EXPECT_EQ(p.copylib_sfx_count, 2);
  EXPECT_STREQ(p.copylib_sfx[1].CStr(), ".CPY");
  EXPECT_EQ(p.exclude_keywords_count, 1);
  EXPECT_EQ(p.sql, 0);
  EXPECT_EQ(p.cics_eib, VOG_YN_YES);
  EXPECT_EQ(p.copynames_case, VOG_COPYNAMES_UPPER);

  // Too many copybook directories: the flag system reports it.
  TestParser q;
  VStringList errors2;
  EXPECT_NE(SetFromWords(q, {"-copylib-dir=1,2,3,4,5,6,7,8,9,10,11,12"}, &errors2), 0);
  // An unknown dialect name is refused there too.
  TestParser r;
  VStringList errors3;
  EXPECT_NE(SetFromWords(r, {"-lang=cobol2000"}, &errors3), 0);
}

TEST(ParseSettings, CopiesHaveNoOptionTable) {
  TestParser p;
  VStringList errors;
  ASSERT_EQ(SetFromWords(p, {"-lang=ansi74", "-copylib-dir=x,y,z"}, &errors), 0);
  p.token_count = 42;
  TestParser q;
  // The assignment goes through the base class and takes the settings and counters but not the
  // option table. The records of that table point into p, so a copied table would make q's command
  // line change p.
  static_cast<VogParser&>(q) = p;
  EXPECT_EQ(q.options.count, 0);
  EXPECT_EQ(q.lang, VOG_DIAL_ANSI74);
  EXPECT_EQ(q.copylib_dir_count, 3);
  EXPECT_STREQ(q.copylib_dir[2].CStr(), "z");
  EXPECT_EQ(q.token_count, 42);
  // The copy's own options must be declared before a command line sets it,
  // and then they set the copy, not the original.
  VStringList errors2;
  // SetFromWords declares the options again, this time bound to q, which is why p keeps its
  // ansi74.
  ASSERT_EQ(SetFromWords(q, {"-lang=osvs"}, &errors2), 0);
  EXPECT_EQ(q.lang, VOG_DIAL_OSVS);
  EXPECT_EQ(p.lang, VOG_DIAL_ANSI74);
}

}  // namespace

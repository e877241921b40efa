/*
 * Tests the command-line option table from building it to reading words into variables and
 * printing the values back. Each record ties an option name and a one-character kind to the
 * addresses of the variables it sets, and a mask picks the records that enter a table. Parsing
 * writes through those addresses, so the tests look at the variables themselves, at the return
 * code and at the lists of errors and warnings. The same table is also fed from an environment
 * text and from a stream, and the printed short form must read back to the same values.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "lbase/flags.h"

namespace {

std::string S(const VString& v) { return std::string(v.CStr(), v.Len()); }

// Flattens the linked list into a vector, so that a comparison covers order and count as well as
// the texts.
std::vector<std::string> Texts(const VStringList& l) {
  std::vector<std::string> r;
  for (const VStringListElt* e = l.First(); e; e = e->next) r.push_back(S(e->text));
  return r;
}

// One option of every kind, as a program declares them.
struct Options {
  int pp = 0;
  int level = 5;
  VString outFile;
  int nums[3] = {0, 0, 0};
  int numCount = 0;
  VStringArray dirs{3};
  int lang = 0;
  // The empty last name ends the list of choices. The position of a name is the value stored, so
  // "ibm" stores 1.
  VString langNames[3] = {VString("mf"), VString("ibm"), VString()};
  VString langShown[2] = {VString("Micro Focus"), VString("IBM")};
  CLFlag records[9];
  CLFlagTable table;

  // With displayNames the language record also carries the names to show in the listing. They are
  // matched by position to langNames.
  explicit Options(bool displayNames = false) {
    CLFlag recs[] = {
        {'-', "", nullptr, nullptr, nullptr, nullptr, 0, "Settings", 1},
        {'b', "pp", &pp, nullptr, nullptr, nullptr, 0, "run the preprocessor", 1},
        {'n', "level", &level, nullptr, nullptr, nullptr, 0, "level of detail", 1},
        {'s', "out-file", nullptr, nullptr, &outFile, nullptr, 0, "output file", 2},
        {'a', "tabs", nums, nullptr, nullptr, &numCount, 3, "tab stops", 2},
        {'z', "dirs", nullptr, nullptr, dirs.items, &dirs.count, dirs.capacity, "copy dirs", 2},
        {'l', "lang", &lang, langNames, displayNames ? langShown : nullptr, nullptr, 0, "dialect", 4},
        {'q', "odd", &level, nullptr, nullptr, nullptr, 0, "bad kind", 8},
        {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0},
    };
    // All nine entries are copied, the closing one of kind 0 included, because the functions that
    // take a record array find its end by that kind.
    for (int i = 0; i < 9; ++i) records[i] = recs[i];
    // Mask 0x7 takes the records of masks 1, 2 and 4 and leaves out the 'q' record, whose mask is
    // 8.
    VogSelectCommandLineFlags(table, records, 0x7);
  }

  // The words are taken by value because argv needs writable characters. Reading starts at index
  // 0, so the first word is an option and not a program name.
  int Parse(std::vector<std::string> words, VStringList* files, VStringList* errors) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    return SetCLFlag(table, 0, static_cast<int>(argv.size()), argv.data(), files, errors);
  }
};

TEST(LbaseFlags, TableBuilding) {
  Options o;
  EXPECT_EQ(o.table.count, 7);  // the 'q' record has mask 8
  EXPECT_EQ(o.table.flags[7].kind, 0);
  CLFlagTable t;
  VString err;
  // Mask 2 fits out-file, tabs and dirs, which makes 3. Adding from the other table with mask 1
  // brings the heading, pp and level, which makes 6.
  EXPECT_EQ(VogAddCommandLineFlags(t, o.records, err, 2), 0);
  EXPECT_EQ(t.count, 3);
  EXPECT_EQ(VogAddCommandLineFlags(t, o.table, err, 1), 0);
  EXPECT_EQ(t.count, 6);
  // A single record is added without a mask, so even the 'q' record goes in, and the closing kind
  // 0 moves on to index 7.
  EXPECT_EQ(VogAddCommandLineFlags(t, o.records[7], err), 0);
  EXPECT_EQ(t.count, 7);
  EXPECT_EQ(t.flags[7].kind, 0);
  // The 121st record is refused; the ones before it stay.
  std::vector<CLFlag> many(130, o.records[1]);
  // A value-initialised record has kind 0 and ends the array. The table holds 7 records by now, so
  // 113 of the 130 fit before the limit of 120.
  many.push_back(CLFlag{});
  EXPECT_EQ(VogAddCommandLineFlags(t, many.data(), err, 1), 23);
  EXPECT_EQ(S(err), "VogAddCommandLineFlags: too many options");
  EXPECT_EQ(t.count, 120);
  EXPECT_EQ(t.flags[120].kind, 0);
  EXPECT_EQ(VogAddCommandLineFlags(t, o.records[1], err), 23);
  EXPECT_EQ(t.count, 120);
  CLFlagTable s;
  // Selecting into a fresh table stops at the same limit of 120.
  VogSelectCommandLineFlags(s, many.data(), 1);
  EXPECT_EQ(s.count, 120);
}

TEST(LbaseFlags, WordsAndMessages) {
  struct Case {
    std::vector<std::string> words;
    int rc;
    std::vector<std::string> errors;
  };
  // A refused list shows in its message what was left unread: "1,2,3,4,5" fills three numbers,
  // fails on 4 and leaves ",5". The string list of capacity 3 takes only two elements, since one
  // slot stays empty after the last. The value 4294967296 is 2 to the power 32 and would wrap to 0
  // in a 32-bit int, silently choosing "mf", so it has to be refused as out of range.
  const Case cases[] = {
      {{"-pp"}, 0, {}},
      {{"-no-pp"}, 0, {}},
      {{"-pp="}, 21, {"Assigning non-boolean value to boolean flag: -pp="}},
      {{"-no-out-file=x"}, 21, {"Non-boolean flag -no-out-file=x has no- prefix"}},
      {{"-level=12x"}, 21, {"Not a numeric value: -level=12x"}},
      {{"-level"}, 21, {"Numeric option requires a value: -level"}},
      {{"-level=99999999999"}, 21, {"Numeric value out of range: -level=99999999999"}},
      {{"-out-file"}, 21, {"String option requires a value: -out-file"}},
      {{"-tabs"}, 21, {"Numeric array option requires a value: -tabs"}},
      {{"-tabs=1,x"}, 21, {"Not a numeric value: -tabs=1,x"}},
      {{"-tabs=1,2,3,4,5"}, 21, {"Too many elements in numeric array option: ',5'"}},
      {{"-dirs"}, 21, {"String array option requires a value: -dirs"}},
      {{"-dirs=a,b,c"}, 21, {"Too many elements in string array option: ''"}},
      {{"-dirs=a;" + std::string(256, 'x')}, 21,
       {"String array element longer than 255 characters: -dirs=a;" + std::string(256, 'x')}},
      {{"-lang=xx"}, 21, {"Selection option is assigned illegal value: -lang=xx"}},
      {{"-lang=4294967296"}, 21, {"Numeric value out of range: -lang=4294967296"}},
      {{"-tabs=1,4294967296x"}, 21, {"Not a numeric value: -tabs=1,4294967296x"}},
      {{"-nope", "prog.cbl"}, 21, {"Unknown option: -nope"}},
      {{"-"}, 21, {"SetCLFlag: bad flag code"}},
      {{"-Level=1"}, 21, {"Unknown option: -Level=1"}},
      // Parsing goes on after a bad word; every problem is reported in order.
      {{"-x", "-pp=1", "-level=3"}, 21, {"Unknown option: -x", "Assigning non-boolean value to boolean flag: -pp=1"}},
  };
  for (const Case& c : cases) {
    Options o;
    VStringList files, errors;
    EXPECT_EQ(o.Parse(c.words, &files, &errors), c.rc) << c.words[0];
    EXPECT_EQ(Texts(errors), c.errors) << c.words[0];
  }
  // The table is emptied and given only the 'q' record. Its name is found, but its kind has no way
  // to store a value.
  Options bad;
  bad.table.count = 0;
  VString err;
  VogAddCommandLineFlags(bad.table, bad.records[7], err);
  VStringList errors;
  EXPECT_EQ(bad.Parse({"-odd=1"}, nullptr, &errors), 21);
  EXPECT_EQ(Texts(errors), std::vector<std::string>{"SetCLFlag: bad flag code"});
}

TEST(LbaseFlags, ValuesStored) {
  Options o;
  VStringList files, errors;
  EXPECT_EQ(o.Parse({"-pp", "a.cbl", "-level=12", "-out-file=x y", "b.cbl"}, &files, &errors), 0);
  EXPECT_EQ(o.pp, 1);
  EXPECT_EQ(o.level, 12);
  EXPECT_EQ(S(o.outFile), "x y");
  EXPECT_EQ(Texts(files), (std::vector<std::string>{"a.cbl", "b.cbl"}));
  // An equals sign with nothing after it is a value: 0 for a number and the empty text for a
  // string. Leaving out the sign as well is an error for both.
  EXPECT_EQ(o.Parse({"-no-pp", "-level=", "-out-file="}, &files, &errors), 0);
  EXPECT_EQ(o.pp, 0);
  EXPECT_EQ(o.level, 0);
  EXPECT_TRUE(o.outFile.IsEmpty());

  // String list of capacity 3: two elements and an empty one.
  EXPECT_EQ(o.Parse({"-dirs=a;b"}, &files, &errors), 0);
  EXPECT_EQ(o.dirs.count, 2);
  EXPECT_EQ(S(o.dirs.items[0]) + "|" + S(o.dirs.items[1]) + "|" + S(o.dirs.items[2]), "a|b|");
  // A separator at the end adds no element, so "c," is one element. A lone "," is one empty
  // element.
  EXPECT_EQ(o.Parse({"-dirs=c,"}, &files, &errors), 0);
  EXPECT_EQ(o.dirs.count, 1);
  EXPECT_EQ(o.Parse({"-dirs=,"}, &files, &errors), 0);
  EXPECT_EQ(o.dirs.count, 1);
  // The elements are written as they are read, so p and q are in their slots when r is refused.
  // The count is set only on success and still says 1.
  EXPECT_EQ(o.Parse({"-dirs=p,q,r"}, &files, &errors), 21);
  EXPECT_EQ(o.dirs.count, 1);  // left as it was
  EXPECT_EQ(S(o.dirs.items[0]) + S(o.dirs.items[1]), "pq");

  // Number list: 1,,2 with capacity 3 stores 1, 0, 2; capacity 2 overflows.
  EXPECT_EQ(o.Parse({"-tabs=1,,2"}, &files, &errors), 0);
  EXPECT_EQ(o.numCount, 3);
  EXPECT_EQ(o.nums[0] * 100 + o.nums[1] * 10 + o.nums[2], 102);
  // Index 4 is the tabs record, counting the heading as 0. With room for two, "7,,8" stores 7 and
  // 0 and then fails on 8, which gives 7 * 10 + 0 = 70.
  o.table.flags[4].maxCount = 2;
  errors.Clear();
  EXPECT_EQ(o.Parse({"-tabs=7,,8"}, &files, &errors), 21);
  EXPECT_EQ(Texts(errors), std::vector<std::string>{"Too many elements in numeric array option: ''"});
  EXPECT_EQ(o.nums[0] * 10 + o.nums[1], 70);
  EXPECT_EQ(o.Parse({"-tabs="}, &files, &errors), 0);
  EXPECT_EQ(o.numCount, 0);

  struct { const char* w; int want; } sel[] = {{"-lang=ibm", 1}, {"-lang=7", 7}, {"-lang", 0}, {"-lang=mf", 0}};
  for (auto& c : sel) {
    // 42 is no result of any case, so a word that stored nothing would show. A number is taken
    // even when it names no choice, as 7 does, and the bare option gives 0.
    o.lang = 42;
    EXPECT_EQ(o.Parse({c.w}, &files, &errors), 0);
    EXPECT_EQ(o.lang, c.want) << c.w;
  }
}

// In one call a list option given again adds its elements to the ones
// given before; its first instance replaces what the list held. An option
// of one value takes the last value, and a warning names the value used when
// an earlier instance gave another.
TEST(LbaseFlags, RepeatedOptions) {
  struct Case {
    std::vector<std::string> words;
    int rc;
    std::string dirs, tabs;  // the lists after the call, elements joined by '|'
    std::vector<std::string> errors, warnings;
  };
  // Each case starts with "old" in dirs and 9 in tabs, so those values in the result mean that the
  // list was not touched. Single values are compared as stored and not as written: 3 and 03 agree,
  // as do 1 and ibm. In "-pp -no-pp -pp" the last value equals the first, yet the one between
  // differs, so the warning is given.
  const Case cases[] = {
      {{"-dirs=a", "-dirs=b"}, 0, "a|b", "9", {}, {}},
      {{"-dirs=a", "-dirs="}, 0, "a", "9", {}, {}},
      {{"-dirs=a", "-dirs=b;c"}, 21, "a", "9", {"Too many elements in string array option: ''"}, {}},
      {{"-dirs=a", "-dirs=,"}, 0, "a|", "9", {}, {}},
      {{"-tabs=1", "-tabs=2,3"}, 0, "old", "1|2|3", {}, {}},
      {{"-tabs=1,2", "-tabs=3,4"}, 21, "old", "1|2", {"Too many elements in numeric array option: ''"}, {}},
      // An instance that is refused adds nothing; the next one adds on.
      {{"-dirs=a", "-dirs=" + std::string(256, 'x'), "-dirs=b"}, 21, "a|b", "9",
       {"String array element longer than 255 characters: -dirs=" + std::string(256, 'x')}, {}},
      {{"-out-file=a", "-level=3", "-out-file=b"}, 0, "old", "9", {},
       {"Option -out-file is given more than once with different values: -out-file=b is used."}},
      {{"-pp", "-no-pp", "-pp", "-level=3", "-level=03"}, 0, "old", "9", {},
       {"Option -pp is given more than once with different values: -pp is used."}},
      {{"-lang=ibm", "-lang=mf", "-out-file=", "-out-file=x"}, 0, "old", "9", {},
       {"Option -lang is given more than once with different values: -lang=mf is used.",
        "Option -out-file is given more than once with different values: -out-file=x is used."}},
      // The same value again, or a second value that is refused: nothing to say.
      {{"-out-file=a", "-out-file=a", "-lang=1", "-lang=ibm", "-level=4", "-level=x"}, 21, "old", "9",
       {"Not a numeric value: -level=x"}, {}},
  };
  for (const Case& c : cases) {
    Options o;
    o.dirs.Add(VString("old"));
    o.nums[0] = 9;
    o.numCount = 1;
    std::vector<char*> argv;
    std::vector<std::string> words = c.words;
    for (std::string& w : words) argv.push_back(w.data());
    VStringList files, errors, warnings;
    EXPECT_EQ(SetCLFlag(o.table, 0, static_cast<int>(argv.size()), argv.data(), &files, &errors, &warnings), c.rc)
        << c.words[0];
    std::string dirs, tabs;
    for (int i = 0; i < o.dirs.count; ++i) dirs += (i ? "|" : "") + S(o.dirs.items[i]);
    for (int i = 0; i < o.numCount; ++i) tabs += (i ? "|" : "") + std::to_string(o.nums[i]);
    EXPECT_EQ(dirs, c.dirs) << c.words[0];
    // After a success the slot behind the last element must be empty. A refused list may have left
    // an element there, so those cases are not checked.
    if (c.rc == 0) {
      EXPECT_TRUE(o.dirs.items[o.dirs.count].IsEmpty()) << c.words[0];
    }
    EXPECT_EQ(tabs, c.tabs) << c.words[0];
    EXPECT_EQ(Texts(errors), c.errors) << c.words[0];
    EXPECT_EQ(Texts(warnings), c.warnings) << c.words[0];
  }

  // Each call stands on its own: a later call's list replaces the earlier
  // one's (the command line after the environment variable), and one value
  // given in each of two calls is no repetition.
  Options o;
  VStringList errors, warnings;
  // Both lists are passed through all the calls below without being cleared, so the checks that
  // they are empty cover every call up to that point.
  EXPECT_EQ(SetCLFlagFromEnv(o.table, VString("-dirs=a -dirs=b -out-file=x"), &errors, &warnings), 0);
  EXPECT_EQ(o.dirs.count, 2);
  EXPECT_EQ(S(o.dirs.items[1]), "b");
  EXPECT_EQ(o.Parse({"-dirs=c", "-out-file=y"}, nullptr, &errors), 0);
  EXPECT_EQ(o.dirs.count, 1);
  EXPECT_EQ(S(o.dirs.items[0]), "c");
  EXPECT_EQ(S(o.outFile), "y");
  EXPECT_TRUE(warnings.IsEmpty());
  EXPECT_EQ(SetCLFlagFromEnv(o.table, VString("-pp -no-pp"), &errors, &warnings), 0);
  EXPECT_EQ(Texts(warnings),
            std::vector<std::string>{"Option -pp is given more than once with different values: -no-pp is used."});
  EXPECT_TRUE(errors.IsEmpty());
}

TEST(LbaseFlags, LongListing) {
  // The display names change only the current value, shown as IBM. The choices stay mf|ibm, the
  // words a user can type.
  Options o(true);
  o.pp = 1;
  o.outFile = "out.dbf";
  o.nums[0] = 4;
  o.nums[1] = 8;
  o.numCount = 2;
  o.dirs.items[0] = "a";
  o.dirs.items[1] = "b c";
  o.dirs.count = 2;
  o.lang = 1;
  std::vector<std::string> words = {"prog", "-pp", "x.cbl"};
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  std::ostringstream os;
  // The listing of arguments starts at index 1 and so leaves out the program name.
  EXPECT_EQ(PrintCLFlags(o.table, os, 1, 3, argv.data()), 0);
  EXPECT_EQ(os.str(),
            "Command-Line arguments parsed:\n"
            "  -pp\n"
            "  x.cbl\n"
            "\nCommand-Line parameters set:\n"
            "\n*** Settings ***\n\n"
            "-pp=boolean (now: +ON+, can be -pp or -no-pp)\n\trun the preprocessor\n"
            "-level=number (now: 5)\n\tlevel of detail\n"
            "-out-file=string (now: \"out.dbf\")\n\toutput file\n"
            "-tabs=number list (now: 4,8)\n\ttab stops\n"
            "-dirs=string list (now: \"a\",\"b c\")\n\tcopy dirs\n"
            "-lang=mf|ibm (now: IBM)\n\tdialect\n");
  // An index that names no choice is shown as the number.
  o.lang = 7;
  std::ostringstream os2;
  PrintCLFlags(o.table, os2, 0, 0, nullptr);
  EXPECT_NE(os2.str().find("-lang=mf|ibm (now: 7)\n"), std::string::npos);
}

TEST(LbaseFlags, ShortFormRoundTrips) {
  Options o;
  o.pp = 0;
  o.level = 3;
  o.nums[0] = 1;
  o.nums[1] = 22;
  o.numCount = 2;
  o.dirs.items[0] = "x";
  o.dirs.items[1] = "y";
  o.dirs.count = 2;
  o.lang = 1;
  std::ostringstream os;
  // Mask -1 has every bit set and prints all the records. The heading gives no line, and an empty
  // string is still written, as "-out-file=".
  EXPECT_EQ(PrintCLFlagsShort(o.table, os, -1), 0);
  const std::string shortForm =
      "-no-pp\n-level=3\n-out-file=\n-tabs=1,22\n-dirs=x,y\n-lang=ibm\n";
  EXPECT_EQ(os.str(), shortForm);
  std::ostringstream masked;
  PrintCLFlagsShort(o.table, masked, 1);
  EXPECT_EQ(masked.str(), "-no-pp\n-level=3\n");
  VStringList list;
  CLFlagsToStringList(o.table, &list, 4);
  EXPECT_EQ(Texts(list), std::vector<std::string>{"-lang=ibm"});
  o.lang = 9;
  std::ostringstream num;
  // An index beyond the names is printed as its number, which the parser accepts back as
  // "-lang=9".
  PrintCLFlag(o.table.flags[6], num);
  EXPECT_EQ(num.str(), "-lang=9");
  o.lang = 1;
  CLFlag odd = o.records[7];
  std::ostringstream unk;
  PrintCLFlag(odd, unk);
  EXPECT_EQ(unk.str(), "-odd=UNKNOWN-TYPE");

  // Reading the short form back as a .cop stream sets the same values.
  Options p;
  p.pp = 1;
  // Reading ends at the line that opens another section. The level stays 3 although "-level=9"
  // follows it.
  std::istringstream is(shortForm + "[next section]\n-level=9\n");
  VString err;
  EXPECT_EQ(SetCLFlagsFromStream(p.table, is, err), 0);
  EXPECT_EQ(p.pp, 0);
  EXPECT_EQ(p.level, 3);
  EXPECT_EQ(p.numCount, 2);
  EXPECT_EQ(p.nums[1], 22);
  EXPECT_EQ(p.dirs.count, 2);
  EXPECT_EQ(S(p.dirs.items[1]), "y");
  EXPECT_EQ(p.lang, 1);
  // A stream has one error text instead of a list, so both problems are joined by "; " in the
  // order of the lines.
  std::istringstream bad("-pp=1\n-nope\n");
  EXPECT_EQ(SetCLFlagsFromStream(p.table, bad, err), 21);
  EXPECT_EQ(S(err), "Assigning non-boolean value to boolean flag: -pp=1; Unknown option: -nope");
}

TEST(LbaseFlags, EnvironmentText) {
  struct Case { const char* text; int rc; std::vector<std::string> errors; };
  // File names are refused here because only options may come from the environment. After an
  // unknown option the file name is not reported as well.
  const Case cases[] = {
      {"", 0, {}},
      {"   ", 0, {}},
      {"-pp -out-file=\"a b\"", 0, {}},
      {"-pp prog.cbl", 21, {"File names not allowed in options taken from environment variables: prog.cbl"}},
      {"-zz prog.cbl", 21, {"Unknown option: -zz"}},
  };
  for (const Case& c : cases) {
    Options o;
    VStringList errors;
    EXPECT_EQ(SetCLFlagFromEnv(o.table, VString(c.text), &errors), c.rc) << c.text;
    EXPECT_EQ(Texts(errors), c.errors) << c.text;
  }
  Options o;
  VStringList errors;
  // Runs of blanks separate words, and quotes keep the blanks inside them without becoming part of
  // the value.
  EXPECT_EQ(SetCLFlagFromEnv(o.table, VString("  -pp   -out-file=\"a b\""), &errors), 0);
  EXPECT_EQ(o.pp, 1);
  EXPECT_EQ(S(o.outFile), "a b");
  // Options after a closing quote are still read.
  EXPECT_EQ(SetCLFlagFromEnv(o.table, VString("-out-file=\"c  d\"e -level=4 -no-pp"), &errors), 0);
  EXPECT_EQ(S(o.outFile), "c  de");
  EXPECT_EQ(o.level, 4);
  EXPECT_EQ(o.pp, 0);
  // More words than the limit are refused.
  std::string many;
  // One word more than the limit of 1024, and the message names the word that was too many.
  for (int i = 0; i < 1025; ++i) many += "-pp ";
  EXPECT_EQ(SetCLFlagFromEnv(o.table, VString(many.c_str()), &errors), 21);
  EXPECT_EQ(S(errors.First()->text),
            "Too many words in options taken from environment variables (at most 1024): -pp");
  std::string exact;
  for (int i = 0; i < 1024; ++i) exact += "-no-pp ";
  errors.Clear();
  // Set to 1 first, so that the 0 below proves the 1024 words were applied and not just accepted.
  o.pp = 1;
  EXPECT_EQ(SetCLFlagFromEnv(o.table, VString(exact.c_str()), &errors), 0);
  EXPECT_EQ(o.pp, 0);
}

}  // namespace

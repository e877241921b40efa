// COBOL text in, layout out: a program parsed by the real parser, its data
// items laid out by the calculator, every size compared with GnuCOBOL's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/engine.h"
#include "vog/parser/parser.h"

namespace {

// The items mix usages whose size depends on the mode with ones that test group sums. F-C7, seven
// unsigned digits, fits 3 bytes under 1--8 but takes 4 under 2-4-8. F-GRP adds 4 x 3 for F-TAB to
// the 2 + 2 of F-SUB, giving 16. F-RED shares the 8 bytes of F-NUM and must add nothing to REC-A.
const char kProgram[] =
    "       IDENTIFICATION DIVISION.\n"
    "       PROGRAM-ID. LAYE2E.\n"
    "       DATA DIVISION.\n"
    "       WORKING-STORAGE SECTION.\n"
    "       01 CNT PIC 9(2).\n"
    "       01 REC-A.\n"
    "          05 F-BIN4 PIC S9(4) COMP.\n"
    "          05 F-BIN9 PIC 9(9) BINARY.\n"
    "          05 F-C5 PIC S9(12) COMP-5.\n"
    "          05 F-C7 PIC 9(7) COMP.\n"
    "          05 F-PK PIC S9(7)V99 COMP-3.\n"
    "          05 F-PK2 PIC 9(4) PACKED-DECIMAL.\n"
    "          05 F-DSP PIC S9(5).\n"
    "          05 F-SEP PIC S9(5) SIGN LEADING SEPARATE.\n"
    "          05 F-FL1 COMP-1.\n"
    "          05 F-FL2 COMP-2.\n"
    "          05 F-GRP.\n"
    "             10 F-TAB OCCURS 4 PIC X(3).\n"
    "             10 F-SUB.\n"
    "                15 F-S1 PIC X(2).\n"
    "                15 F-S2 PIC 9(3) COMP.\n"
    "          05 F-NUM PIC 9(6)V9(2).\n"
    "          05 F-RED REDEFINES F-NUM PIC X(8).\n"
    "          05 F-ED PIC ZZ,ZZ9.99-.\n"
    "          05 F-GT OCCURS 3.\n"
    "             10 F-GA PIC X.\n"
    "             10 F-GB PIC S9(3) COMP-3.\n"
    "          05 F-LAST PIC X(5).\n"
    "       PROCEDURE DIVISION.\n"
    "           STOP RUN.\n";

// Owns a scratch directory for the length of one test. The destructor also runs when an ASSERT or
// GTEST_SKIP returns early, so nothing is left in /tmp. An empty path means creation failed, which
// tests check before building file names from it. Don't copy an instance: each copy would remove
// the same directory.
struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/layout-e2e-XXXXXX";
    if (mkdtemp(tmpl)) path = tmpl;
  }
  ~TempDir() {
    if (!path.empty()) std::system(("rm -rf " + path).c_str());
  }
};

// GnuCOBOL's sizes by name (items with OCCURS left out: it lists their
// element size for elementary items and their total for groups).
// Names that occur more than once are left out (size -1 marks them).
std::map<std::string, int64_t> CobcSizes(const std::string& dir, const std::string& binary_size,
                                         const std::string& source = "p.cbl", const std::string& extra = "") {
  std::map<std::string, int64_t> sizes;
  // The command changes into dir first, so p.lst lands there while source and any -I path in extra
  // are resolved from there. Files outside dir therefore need absolute paths.
  std::string cmd = "cd " + dir + " && cobc -fsyntax-only -t p.lst --tsymbols -fbinary-size=" + binary_size + " " +
                    extra + " " + source + " >/dev/null 2>&1";
  // Returning before the listing is opened matters because tests call this repeatedly with one
  // directory: a p.lst left by an earlier run must not pass for the result of a failed one.
  if (std::system(cmd.c_str()) != 0) return sizes;
  std::ifstream lst(dir + "/p.lst");
  std::string line;
  while (std::getline(lst, line)) {
    std::istringstream in(line);
    std::string size, type, level, name;
    if (!(in >> size >> type >> level >> name)) continue;
    // Symbol lines only: a five-digit size and a type word (not the source listing).
    if (size.size() != 5 || size.find_first_not_of("0123456789") != std::string::npos) continue;
    if (type.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ-") != std::string::npos) continue;
    // Dropping table rows before the name is recorded also keeps them from marking a namesake as a
    // duplicate.
    if (type == "FILE" || line.find("OCCURS") != std::string::npos) continue;
    // Depends on the right side of an assignment being evaluated first, as C++17 guarantees. If
    // sizes[name] inserted its element earlier, count would already be 1 and even unique names
    // would become -1. A third occurrence keeps the -1.
    sizes[name] = sizes.count(name) ? -1 : std::atoll(size.c_str());
  }
  return sizes;
}

// Runs the parser with one storage mode and gathers DD_LENGTH by data name, using the same -1 mark
// for repeated names as CobcSizes. An empty map means that the options were refused, the parse
// failed or no entry had a usable name and length; callers assert on it before comparing.
std::map<std::string, int64_t> OurSizes(const std::string& file, const char* mode, VogTokenList* messages,
                                        const std::string& copy_dir = "") {
  std::map<std::string, int64_t> sizes;
  auto parser = std::make_unique<VogParserImpl>();
  // The steps depend on each other: options are declared, then set from argv, then applied, and
  // only then does Parse run with the chosen mode.
  parser->DeclareOptions(0xff);
  std::string opt = std::string("-lo-stor-mode=") + mode;
  std::string dirs = "-copylib-dir=" + copy_dir;
  std::string sfx = "-copylib-sfx=,.cpy,.CPY";
  char prog[] = "layout-e2e";
  // The argument array needs writable char pointers, hence the named strings with data() and the
  // array for the program name.
  char* argv[] = {prog, opt.data(), dirs.data(), sfx.data(), nullptr};
  VStringList files, errors;
  // A count of 2 ends after the storage mode; 4 also passes the copy directory and its suffixes,
  // so programs without copybooks run with the defaults for both.
  if (SetCLFlag(parser->options, 1, copy_dir.empty() ? 2 : 4, argv, &files, &errors) != 0) return sizes;
  VString why;
  if (parser->ApplyOptions(&why) != 0) return sizes;
  VogExpr* tree = nullptr;
  int rc = parser->Parse(VString(file.c_str()), &tree, messages);
  // A failed parse can still hand back a tree, so it is deleted on this path as well; deleting a
  // null pointer does nothing.
  if (rc != 0 || !tree) {
    delete tree;
    return sizes;
  }
  // The lambda captures nothing and reaches the map through ctx. It asks for the children after an
  // entry too, so that items nested below a group are visited.
  VogWalkTree(tree, &sizes, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
    if (n->oper != DECL_DD_ENTRY) return VOG_WALK_CHILDREN;
    VogExpr* name = VogSlotIfSet(n, DD_DATA_NAME);
    int64_t len = 0;
    // Entries without a proper name or a length get no key at all, so callers see them as missing
    // rather than as size 0.
    if (name && name->oper == NAMED_OBJ_DEF && VogSlotInt(n, DD_LENGTH, &len)) {
      auto& m = *static_cast<std::map<std::string, int64_t>*>(ctx);
      std::string key = name->Image()->CStr();
      // The same right-side-first evaluation as in CobcSizes keeps a first occurrence from
      // counting itself as a duplicate.
      m[key] = m.count(key) ? -1 : len;
    }
    return VOG_WALK_CHILDREN;
  }});
  delete tree;
  return sizes;
}

TEST(LayoutE2E, ParsedProgramAgreesWithGnuCobol) {
  if (std::system("command -v cobc >/dev/null 2>&1") != 0) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed";
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  // The temporary stream is destroyed at the end of this statement, which closes the file before
  // cobc and the parser open it.
  std::ofstream(dir.path + "/p.cbl") << kProgram;
  // Nothing in kProgram is SYNCHRONIZED, and word and fsc are both expected to match the 2-4-8
  // sizes.
  struct Case {
    const char* binary_size;
    const char* mode;
  } cases[] = {{"1--8", "byte"}, {"2-4-8", "word"}, {"2-4-8", "fsc"}};
  for (const auto& c : cases) {
    std::map<std::string, int64_t> theirs = CobcSizes(dir.path, c.binary_size);
    // The program declares 24 items, two of them with OCCURS, which leaves 22 names; a floor of 20
    // catches a listing that was misread or cut short.
    ASSERT_GE(theirs.size(), 20u) << "cobc listing not read";
    VogTokenList messages;
    std::map<std::string, int64_t> ours = OurSizes(dir.path + "/p.cbl", c.mode, &messages);
    ASSERT_FALSE(ours.empty()) << "the program did not parse";
    // The program is valid, so a message of any kind fails the test, not just an error.
    for (VogTokenCell* m = messages.first; m; m = m->next)
      ADD_FAILURE() << "message: " << m->token->kind << " " << m->token->text.CStr();
    for (const auto& [name, size] : theirs) {
      // Presence is required even for names marked -1; only the size comparison is skipped for
      // those. The corpus tests below are looser and pass over missing names.
      ASSERT_TRUE(ours.count(name)) << name;
      if (size < 0) continue;
      EXPECT_EQ(ours[name], size) << name << " -fbinary-size=" << c.binary_size << " mode " << c.mode;
    }
  }
}

// SYNCHRONIZED items in word mode: aligned by their size, as GnuCOBOL aligns
// them with the same binary sizes (the group sizes show the gaps).
TEST(LayoutE2E, SynchronizedGroupsAgreeWithGnuCobolInWordMode) {
  if (std::system("command -v cobc >/dev/null 2>&1") != 0) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed";
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  // Each group puts one byte before an aligned item, so a lost gap changes its total. G1 is 1 + 3
  // slack + 4 = 8, G2 and G3 are 1 + 7 + 8 = 16, and G4 is 1 + 1 + 2 = 4; unaligned they would be
  // 5, 9, 9 and 3.
  std::ofstream(dir.path + "/p.cbl") << "       IDENTIFICATION DIVISION.\n"
                                        "       PROGRAM-ID. SYNCS.\n"
                                        "       DATA DIVISION.\n"
                                        "       WORKING-STORAGE SECTION.\n"
                                        "       01 G1.\n          05 A1 PIC X.\n          05 B1 PIC S9(9) COMP SYNC.\n"
                                        "       01 G2.\n          05 A2 PIC X.\n          05 B2 PIC S9(18) COMP SYNC.\n"
                                        "       01 G3.\n          05 A3 PIC X.\n          05 B3 COMP-2 SYNC.\n"
                                        "       01 G4.\n          05 A4 PIC X.\n          05 B4 PIC S9(4) COMP SYNC.\n"
                                        "       PROCEDURE DIVISION.\n"
                                        "           STOP RUN.\n";
  std::map<std::string, int64_t> theirs = CobcSizes(dir.path, "2-4-8");
  VogTokenList messages;
  std::map<std::string, int64_t> ours = OurSizes(dir.path + "/p.cbl", "word", &messages);
  for (const char* g : {"G1", "G2", "G3", "G4"}) {
    // Both maps must hold the name before operator[] is used, since two missing entries would each
    // read as 0 and compare equal.
    ASSERT_TRUE(theirs.count(g) && ours.count(g)) << g;
    EXPECT_EQ(ours[g], theirs[g]) << g;
  }
}

// Parses a file with the default options (layout on).
VogExpr* ParseFile(const std::string& file, VogTokenList* messages) {
  auto parser = std::make_unique<VogParserImpl>();
  parser->DeclareOptions(0xff);
  VString why;
  if (parser->ApplyOptions(&why) != 0) return nullptr;
  VogExpr* tree = nullptr;
  parser->Parse(VString(file.c_str()), &tree, messages);  // a layout error fails the parse, keeping the tree
  return tree;
}

// A program's own currency sign and an A-with-B picture are classified like
// their standard forms, without messages.
TEST(LayoutE2E, CurrencySignAndEditedPictures) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  std::ofstream(dir.path + "/c.cbl") << "       IDENTIFICATION DIVISION.\n"
                                        "       PROGRAM-ID. CURR.\n"
                                        "       ENVIRONMENT DIVISION.\n"
                                        "       CONFIGURATION SECTION.\n"
                                        "       SPECIAL-NAMES.\n"
                                        "           CURRENCY SIGN IS \"W\".\n"
                                        "       DATA DIVISION.\n"
                                        "       WORKING-STORAGE SECTION.\n"
                                        "       77 DATA-J PICTURE IS WWWWW.\n"
                                        "       77 DATA-M PICTURE IS W(3),W99.99.\n"
                                        "       77 DATA-A PIC AB9.\n"
                                        "       PROCEDURE DIVISION.\n"
                                        "           STOP RUN.\n";
  VogTokenList messages;
  VogExpr* tree = ParseFile(dir.path + "/c.cbl", &messages);
  ASSERT_NE(tree, nullptr);
  for (VogTokenCell* m = messages.first; m; m = m->next) ADD_FAILURE() << "message: " << m->token->text.CStr();
  struct Want {
    int64_t len;
    uint16_t cat;
  };
  // Lengths count character positions after repeats are expanded: W(3),W99.99 is 3 + 1 + 1 + 2 + 1
  // + 2 = 10. The W pictures come out as numeric edited only if the CURRENCY SIGN clause is
  // honoured.
  std::map<std::string, Want> want = {
      {"DATA-J", {5, PIC_NUM_EDITED}}, {"DATA-M", {10, PIC_NUM_EDITED}}, {"DATA-A", {3, PIC_ALPHA_NUM_EDITED}}};
  int seen = 0;
  // The walk only collects pointers into the tree, so the tree has to live until the checks below
  // are done.
  std::vector<VogExpr*> entries;
  VogWalkTree(tree, &entries, {.pre = [](VogExpr* n, void* ctx) -> unsigned char {
    if (n->oper == DECL_DD_ENTRY) static_cast<std::vector<VogExpr*>*>(ctx)->push_back(n);
    return VOG_WALK_CHILDREN;
  }});
  for (VogExpr* e : entries) {
    VogExpr* name = VogSlotIfSet(e, DD_DATA_NAME);
    // This test for the key also keeps want[...] below from inserting an empty expectation.
    if (!name || !want.count(name->Image()->CStr())) continue;
    const Want& w = want[name->Image()->CStr()];
    // Starting from -1 makes a missing length fail the comparison too, instead of comparing an
    // unset value.
    int64_t len = -1;
    EXPECT_TRUE(VogSlotInt(e, DD_LENGTH, &len));
    EXPECT_EQ(len, w.len) << name->Image()->CStr();
    VogExpr* cat = VogSlotIfSet(e, DD_CATEGORY);
    EXPECT_EQ(cat ? cat->oper : 0, w.cat) << name->Image()->CStr();
    ++seen;
  }
  // Without this count, an item that was dropped or lost its name would be skipped silently and
  // the test would pass.
  EXPECT_EQ(seen, 3);
  delete tree;
}

// PICTURE strings whose symbols stand where or as often as they may not,
// beside valid ones close to them: the lines that draw an error are those
// GnuCOBOL rejects, under the decimal period and under DECIMAL-POINT IS COMMA.
TEST(LayoutE2E, PictureSymbolRulesAgreeWithGnuCobol) {
  struct Pic {
    const char* pic;
    bool valid;
  };
  // Near pairs mark out each rule: SP9 is valid but 9PS is not, as the sign must lead; ZZ9.99 is
  // valid but ZZ9.9.9 has two decimal points. The picture 99B99. ends in its own period, and the
  // generated line adds another to close the entry.
  const Pic period[] = {
      {"9(5)V9V9", false}, {"S9(7)V99S", false}, {"9(5)S", false},     {"SS9(7)V99", false}, {"9P9", false},
      {"PP99V9", false},   {"99VPP", false},     {"P9P", false},       {"9VP9", false},      {"PVP9", false},
      {"PPV99", false},    {"9PS", false},       {"ZZ9.9.9", false},   {"ZZ9..99", false},   {"ZZ9.99V", false},
      {"9V.99", false},    {"ZZ9V9V9", false},   {"ZZ9.99CRCR", false}, {"ZZ9.99CRB", false}, {"CRZZ9", false},
      {"S9(7)V99", true},  {"9(5)", true},       {"SVPP99", true},     {"99PPV", true},      {"S9(3)PV", true},
      {"VPP99", true},     {"P(3)9(2)", true},   {"9(2)P(3)", true},   {"SP9", true},        {"S9P", true},
      {"PPPP", true},      {"VPP", true},        {"V99", true},        {"9V", true},         {"ZZ9.99", true},
      {"ZZ9V99", true},    {"ZZ9V99CR", true},   {"ZZ,ZZ9.99DB", true}, {"$$$,$$9.99-", true}, {"ZZ9PP", true},
      {"99B99.", true},    {"9990", true},       {"99/99", true},      {"***.**", true},     {"+ZZ9", true},
      {"ZZ9+", true},      {"-(5)9", true},      {"$ZZ9.99", true},    {"Z(4).99", true},    {"X(10)", true},
  };
  // The two marks swap roles here. 9,9,9 fails for having two decimal points, while in ZZ9.999 the
  // period is mere insertion. U is the currency sign declared in the program text below.
  const Pic comma[] = {
      {"UUU.UU9,99,", false}, {"9,9,9", false}, {"ZZ9,99V", false},
      {"UUU.UU9,99", true},   {"ZZ.ZZ9,99", true}, {"UUU,UU", true}, {"Z.ZZ9,99CR", true}, {"ZZ9.999", true},
  };
  // Without cobc the parser is still checked against the tables; only the check of the tables
  // themselves is left out.
  const bool cobc = std::system("command -v cobc >/dev/null 2>&1") == 0;
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  for (bool is_comma : {false, true}) {
    std::string text = "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. PICS.\n";
    if (is_comma)
      text += "       ENVIRONMENT DIVISION.\n       CONFIGURATION SECTION.\n       SPECIAL-NAMES.\n"
              "           CURRENCY SIGN IS \"U\" DECIMAL-POINT IS COMMA.\n";
    text += "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n";
    int line = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    std::set<int> invalid;
    std::map<int, std::string> pic_of;
    int n = 0;
    for (const Pic& p : is_comma ? std::vector<Pic>(std::begin(comma), std::end(comma))
                                 : std::vector<Pic>(std::begin(period), std::end(period))) {
      text += "       77 P" + std::to_string(++n) + " PIC " + p.pic + ".\n";
      pic_of[++line] = p.pic;
      if (!p.valid) invalid.insert(line);
    }
    text += "       PROCEDURE DIVISION.\n           STOP RUN.\n";
    std::ofstream(dir.path + "/p.cbl") << text;

    VogTokenList messages;
    VogExpr* tree = ParseFile(dir.path + "/p.cbl", &messages);
    ASSERT_NE(tree, nullptr);
    // The messages are read after the tree is gone, so their tokens must not depend on it.
    delete tree;
    // A set of lines folds several errors on one picture into one; messages of other kinds are
    // ignored.
    std::set<int> ours;
    for (VogTokenCell* m = messages.first; m; m = m->next)
      if (m->token->kind == MSG_ERR) ours.insert(m->token->range.beg.line);
    // The first loop finds invalid pictures that were accepted, the second valid ones that were
    // rejected. An error on a line with no picture prints the whole program instead.
    for (int l : invalid) EXPECT_TRUE(ours.count(l)) << pic_of[l] << " draws no error";
    for (int l : ours) EXPECT_TRUE(invalid.count(l)) << (pic_of.count(l) ? pic_of[l] : text) << " draws an error";

    if (!cobc) continue;
    // The exit status is not looked at, because both tables hold invalid pictures and cobc is
    // expected to fail. Running it inside the directory with a bare file name makes its messages
    // start with p.cbl:.
    std::system(("cd " + dir.path + " && cobc -fsyntax-only p.cbl >cobc.txt 2>&1").c_str());
    std::ifstream out(dir.path + "/cobc.txt");
    std::set<int> theirs;
    for (std::string l; std::getline(out, l);) {
      size_t at = l.find("p.cbl:");
      if (at != 0 || l.find(": error:") == std::string::npos) continue;
      // Skips the six characters of p.cbl: and lets atoi stop at the next colon, so p.cbl:7:
      // error: gives 7.
      theirs.insert(std::atoi(l.c_str() + 6));
    }
    // Compares cobc with the table rather than with our parser, so a wrong table entry is told
    // apart from a wrong parser.
    EXPECT_EQ(theirs, invalid) << "GnuCOBOL disagrees with the table";
  }
  // The skip comes after both rounds, so failures already recorded still fail the test.
  if (!cobc) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed: the table was not checked against it";
}

// A contained program is laid out once: its messages are not repeated.
TEST(LayoutE2E, ContainedProgramReportsOnce) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  // INNER sits inside OUTER, and its B PIC XZ is the one picture meant to draw a message.
  std::ofstream(dir.path + "/n.cbl") << "       IDENTIFICATION DIVISION.\n"
                                        "       PROGRAM-ID. OUTER.\n"
                                        "       DATA DIVISION.\n"
                                        "       WORKING-STORAGE SECTION.\n"
                                        "       01 A PIC X(3).\n"
                                        "       PROCEDURE DIVISION.\n"
                                        "           STOP RUN.\n"
                                        "       IDENTIFICATION DIVISION.\n"
                                        "       PROGRAM-ID. INNER.\n"
                                        "       DATA DIVISION.\n"
                                        "       WORKING-STORAGE SECTION.\n"
                                        "       01 B PIC XZ.\n"
                                        "       PROCEDURE DIVISION.\n"
                                        "           EXIT PROGRAM.\n"
                                        "       END PROGRAM INNER.\n"
                                        "       END PROGRAM OUTER.\n";
  VogTokenList messages;
  VogExpr* tree = ParseFile(dir.path + "/n.cbl", &messages);
  ASSERT_NE(tree, nullptr);
  int count = 0;
  for (VogTokenCell* m = messages.first; m; m = m->next)
    if (std::string(m->token->text.CStr()).find("Cannot determine category") != std::string::npos) ++count;
  // Exactly one rules out both faults: 0 would mean that INNER was not laid out, 2 that it was
  // handled once by itself and again as part of OUTER.
  EXPECT_EQ(count, 1);
  delete tree;
}

// The batch programs of the card-demo application with their record copybooks.
TEST(LayoutE2E, CorpusProgramsAgreeWithGnuCobol) {
  if (std::system("command -v cobc >/dev/null 2>&1") != 0) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed";
  const std::string corpus = std::string(ORDOMAT_CORPUS) + "/carddemo";
  // One readable program stands for the whole corpus; where it is absent the test is skipped, not
  // failed.
  if (access((corpus + "/cbl/CBACT01C.cbl").c_str(), R_OK) != 0) GTEST_SKIP() << "corpus not found at " << corpus;
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  int compared = 0;
  for (const char* prog : {"CBACT01C", "CBACT02C", "CBACT03C", "CBACT04C"}) {
    // The same path goes to our parser in the current directory and to cobc after its cd, so the
    // corpus root has to be absolute.
    const std::string src = corpus + "/cbl/" + prog + ".cbl";
    for (auto [binary_size, mode] : {std::pair{"1--8", "byte"}, std::pair{"2-4-8", "word"}}) {
      std::map<std::string, int64_t> theirs = CobcSizes(dir.path, binary_size, src, "-I " + corpus + "/cpy");
      ASSERT_FALSE(theirs.empty()) << "cobc listing not read for " << prog;
      VogTokenList messages;
      std::map<std::string, int64_t> ours = OurSizes(src, mode, &messages, corpus + "/cpy");
      ASSERT_FALSE(ours.empty()) << prog << " did not parse";
      // Only errors and severe messages fail here; other kinds are tolerated, unlike in the test
      // of kProgram.
      for (VogTokenCell* m = messages.first; m; m = m->next)
        if (m->token->kind == MSG_ERR || m->token->kind == MSG_SEVERE) ADD_FAILURE() << prog << ": " << m->token->text.CStr();
      for (const auto& [name, size] : theirs) {
        // Names that repeat on either side are marked -1 and can't be paired by name alone, and
        // names only cobc lists have no counterpart; neither adds to compared.
        if (size < 0 || !ours.count(name) || ours[name] < 0) continue;
        EXPECT_EQ(ours[name], size) << prog << " " << name << " mode " << mode;
        ++compared;
      }
    }
  }
  // Since the loop passes over names silently, this floor is what shows that real comparisons took
  // place.
  EXPECT_GE(compared, 100);  // the records of all four programs were compared
}

// A sample of the COBOL-85 validation programs richest in binary, packed,
// synchronized, table and redefining items.
TEST(LayoutE2E, NistSampleAgreesWithGnuCobol) {
  if (std::system("command -v cobc >/dev/null 2>&1") != 0) GTEST_SKIP() << "cobc (GnuCOBOL) is not installed";
  const std::string nist = std::string(ORDOMAT_CORPUS) + "/nist";
  if (access((nist + "/NC/NC104A.CBL").c_str(), R_OK) != 0) GTEST_SKIP() << "corpus not found at " << nist;
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  int compared = 0;
  for (const char* prog : {"IX/IX215A", "NC/NC124A", "NC/NC104A", "NC/NC126A", "NC/NC216A", "NC/NC202A"}) {
    const std::string src = nist + "/" + prog + ".CBL";
    for (auto [binary_size, mode] : {std::pair{"1--8", "byte"}, std::pair{"2-4-8", "word"}}) {
      std::map<std::string, int64_t> theirs = CobcSizes(dir.path, binary_size, src, "-I " + nist + "/copy");
      ASSERT_FALSE(theirs.empty()) << "cobc listing not read for " << prog;
      // The messages are collected because the call needs a list, but they are not examined: this
      // test judges the sizes alone.
      VogTokenList messages;
      std::map<std::string, int64_t> ours = OurSizes(src, mode, &messages, nist + "/copy");
      ASSERT_FALSE(ours.empty()) << prog << " did not parse";
      for (const auto& [name, size] : theirs) {
        if (size < 0 || !ours.count(name) || ours[name] < 0) continue;
        EXPECT_EQ(ours[name], size) << prog << " " << name << " mode " << mode;
        ++compared;
      }
    }
  }
  // The total covers 12 runs, six programs in two modes each, and guards against names being
  // skipped wholesale.
  EXPECT_GE(compared, 500);
}

}  // namespace

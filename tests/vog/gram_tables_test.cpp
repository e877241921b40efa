// The COBOL grammar's generated tables: sizes, the conflict points that the
// driver resolves by trial parsing, the statically resolved conflicts, the
// marker rules' default reductions and the trial-ending rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "vog/grammar/cobol_grammar.h"
#include "vog/tokens/token_kinds.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) lines.push_back(l);
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

std::string GeneratedDir() { return std::string(ORDOMAT_BINARY_DIR) + "/generated/grammar/"; }

struct ConflictPoint {
  int state;
  int token;
  int shift_state;         // -1 when the list has no shift
  std::vector<int> rules;  // in the order they are tried
  int list;                // index of the list's first entry
};

std::vector<ConflictPoint> ConflictPoints(const VogParseTables& t) {
  std::vector<ConflictPoint> points;
  for (int s = 0; s < t.state_count; ++s) {
    for (int tok = 0; tok <= t.max_token; ++tok) {
      int n = t.ConflictIndex(s, tok);
      if (n < 0) continue;
      ConflictPoint p{s, tok, -1, {}, t.table[n]};
      int i = t.table[n];
      if (t.ctable[i] == -1) {
        ++i;
      } else {
        p.shift_state = t.ctable[i++];
      }
      while (i < t.ctable_size && t.ctable[i] != -1) p.rules.push_back(t.ctable[i++]);
      points.push_back(p);
    }
  }
  return points;
}

TEST(GramTables, Figures) {
  const VogParseTables& t = VogCobolTables;
  EXPECT_EQ(t.rule_count, 2388);
  EXPECT_EQ(t.state_count, 3984);
  EXPECT_EQ(t.final_state, 1);
  EXPECT_EQ(t.max_token, VogLastNamedTokenKind);
  EXPECT_EQ(t.lhs[0], -1);  // the accept rule
  EXPECT_EQ(t.len[0], 2);
  // Spot checks of rule numbering against the productions.
  EXPECT_EQ(t.len[1], 2);     // cobol_source_file -> first_program further_program_list
  EXPECT_EQ(t.lhs[1], 0);     // the start symbol
  EXPECT_EQ(t.len[2], 5);     // first_program
  EXPECT_EQ(t.len[7], 0);     // program_start
  EXPECT_EQ(t.len[17], 9);    // program_id_paragraph
  EXPECT_EQ(t.len[1095], 1);  // display_item_option -> error
  EXPECT_EQ(t.len[1465], 7);  // identifier with reference modification
  EXPECT_EQ(t.len[2198], 4);  // CICS option with a value
  EXPECT_EQ(t.len[2201], 1);  // CICS option without one
  EXPECT_EQ(t.len[2387], 0);
  EXPECT_EQ(t.lhs[1544], t.lhs[1552]);  // both arithmetic_expression
  EXPECT_NE(t.lhs[1544], t.lhs[1553]);

  std::string report = ReadFile(GeneratedDir() + "cobol.output");
  ASSERT_FALSE(report.empty()) << "byacc's report is missing";
  EXPECT_NE(report.find("1479 terminals, 799 nonterminals"), std::string::npos);
  EXPECT_NE(report.find("2388 grammar rules, 3984 states"), std::string::npos);
  int sr = 0, rr = 0;
  for (const std::string& l : Lines(report)) {
    int state, count;
    char kind[32];
    if (std::sscanf(l.c_str(), "State %d contains %d %31s conflict", &state, &count, kind) == 3)
      (std::string(kind) == "shift/reduce" ? sr : rr) += count;
  }
  // Five more shift/reduce points than the reference tables: NOT INVALID KEY
  // after DELETE, READ, REWRITE, START and WRITE is tried, so that a NOT
  // phrase of an enclosing statement can follow them.
  EXPECT_EQ(sr, 33);
  EXPECT_EQ(rr, 2);
}

TEST(GramTables, ConflictPoints) {
  const VogParseTables& t = VogCobolTables;
  std::vector<ConflictPoint> points = ConflictPoints(t);
  ASSERT_EQ(points.size(), 35u);

  std::set<int> states, lists, entries;
  int with_shift = 0;
  for (const ConflictPoint& p : points) {
    states.insert(p.state);
    lists.insert(p.list);
    if (p.shift_state >= 0) ++with_shift;
    int i = p.list;
    do entries.insert(i); while (t.ctable[++i] != -1);
    entries.insert(i);
  }
  EXPECT_EQ(states.size(), 32u);
  EXPECT_EQ(with_shift, 33);
  EXPECT_EQ(lists.size(), 23u);
  EXPECT_EQ(entries.size(), 69u);
  EXPECT_EQ(*entries.rbegin(), 68);

  // Every point by lookahead and alternatives, in the order they are tried.
  using Key = std::tuple<int, bool, std::vector<int>>;
  std::map<Key, int> expected = {
      {{SEP_LEFT_PAR, true, {1469}}, 1},      // subscript after a data name
      {{SEP_LEFT_PAR, true, {1466}}, 1},      // reference modification
      {{RW_FILE, true, {258}}, 1},            // ASSIGN TO DISK FILE
      {{RW_DESTINATION, true, {586}}, 1},     // CD clause list
      {{RW_NEXT, true, {668}}, 1},            // NEXT PAGE after a line number
      {{TK_USER_DEFD_WORD, true, {946}}, 1},  // ACCEPT cd-name
      {{TK_USER_DEFD_WORD, true, {146}}, 1},  // CALL convention
      {{RW_IN, false, {812, 1497}}, 1},       // PERFORM name IN
      {{RW_OF, false, {812, 1497}}, 1},       // PERFORM name OF
      {{TK_USER_DEFD_WORD, true, {1669}}, 1}, // ADD ... TO
      {{RW_FUNCTION, true, {1669}}, 1},
      {{TK_USER_DEFD_WORD, true, {1187}}, 1}, // INSPECT TALLYING ALL/LEADING
      {{RW_FUNCTION, true, {1187}}, 1},
      {{CMB_NOT_ON_AT, true, {1001}}, 5},     // NOT ON SIZE ERROR
      {{CMB_NOT_ON_AT, true, {986}}, 1},      // ACCEPT NOT ON EXCEPTION
      {{CMB_NOT_ON_AT, true, {1099}}, 1},     // DISPLAY
      {{CMB_NOT_ON_AT, true, {1036}}, 1},     // CALL
      {{CMB_NOT_ON_AT, true, {1272}}, 2},     // READ, RETURN
      {{CMB_NOT_ON_AT, true, {1364}}, 2},     // STRING, UNSTRING
      {{CMB_NOT_ON_AT, true, {1440}}, 1},     // WRITE
      {{CMB_NOT_ON_AT, true, {1063}}, 5},     // NOT INVALID KEY
      {{ST_LEFT_PAR, true, {1806}}, 1},       // INSERT INTO table (
      {{ST_RIGHT_PAR, true, {2047}}, 2},      // row value of one element
      {{ST_RIGHT_PAR, true, {2001}}, 1},      // parenthesized joined table
  };
  std::map<Key, int> got;
  for (const ConflictPoint& p : points) ++got[Key{p.token, p.shift_state >= 0, p.rules}];
  for (const auto& [key, count] : expected) {
    EXPECT_EQ(got[key], count) << "token " << VogTokenKindName(std::get<0>(key)) << " rule "
                               << std::get<2>(key).front();
  }
  EXPECT_EQ(got.size(), expected.size());

  // The paired points share a state: PERFORM's OF/IN, ADD's and INSPECT's
  // word/FUNCTION.
  std::map<int, int> per_state;
  for (const ConflictPoint& p : points) ++per_state[p.state];
  int doubles = 0;
  for (const ConflictPoint& p : points)
    if (per_state[p.state] == 2 && (p.token == RW_IN || p.token == RW_FUNCTION)) ++doubles;
  EXPECT_EQ(doubles, 3);
}

// Marker rules switch lexer modes for the very next token, so they must be
// reduced without reading a lookahead: byacc's default reduction.
TEST(GramTables, MarkersAreDefaultReductions) {
  const VogParseTables& t = VogCobolTables;
  std::map<int, int> defaults, on_lookahead;
  std::map<int, std::set<int>> lookaheads;
  for (int s = 0; s < t.state_count; ++s) {
    if (t.defred[s] != 0) ++defaults[t.defred[s]];
    for (int tok = 0; tok <= t.max_token; ++tok) {
      int n = t.ReduceIndex(s, tok);
      if (n >= 0) {
        ++on_lookahead[t.table[n]];
        lookaheads[t.table[n]].insert(tok);
      }
    }
  }
  for (int rule : {15, 16, 30, 43, 50, 51, 62, 67, 201, 217, 313, 346, 372, 383, 1481, 1482}) {
    EXPECT_GT(defaults[rule], 0) << "marker rule " << rule;
    EXPECT_EQ(on_lookahead[rule], 0) << "marker rule " << rule;
  }
  // The program-start marker: by default at the start, on the division
  // header when a further program begins.
  EXPECT_GT(defaults[7], 0);
  EXPECT_EQ(lookaheads[7], std::set<int>{RW_ID_DIVISION});
}

TEST(GramTables, TrialEndingRules) {
  std::map<VogTrialEnd, std::vector<int>> by_kind;
  for (int r = 0; r < VogCobolRuleCount; ++r)
    if (VogCobolTrialEnds[r] != VogTrialEnd::kNone) by_kind[VogCobolTrialEnds[r]].push_back(r);
  EXPECT_EQ(by_kind[VogTrialEnd::kAlways].size(), 48u);
  EXPECT_EQ(by_kind[VogTrialEnd::kOutermost], (std::vector<int>{1465, 1468}));
  EXPECT_EQ(by_kind[VogTrialEnd::kOutermostWithBase], (std::vector<int>{1466, 1469}));
  EXPECT_EQ(by_kind[VogTrialEnd::kAlways].front(), 211);
  EXPECT_EQ(by_kind[VogTrialEnd::kAlways].back(), 1441);

  const VogGrammar& g = VogCobolGrammar();
  EXPECT_EQ(g.tables, &VogCobolTables);
  EXPECT_EQ(g.trial_ends, VogCobolTrialEnds.data());
  EXPECT_EQ(g.actions, VogCobolActions.data());
  EXPECT_EQ(g.trial_actions, VogCobolTrialActions.data());
}

// Tokens read ahead in a trial must be read in the modes the real run will
// have: exactly the rules that switch a lexer or reader mode act in trials
// (PROGRAM-ID, SOURCE- and OBJECT-COMPUTER, SPECIAL-NAMES, RECORDING MODE,
// VALUE OF, FUNCTION names), and no other rule does.
TEST(GramTables, RulesThatActInTrials) {
  std::vector<int> got;
  for (int r = 0; r < VogCobolRuleCount; ++r)
    if (VogCobolTrialActions[r] != nullptr) got.push_back(r);
  EXPECT_EQ(got, (std::vector<int>{15, 16, 43, 44, 50, 51, 62, 63, 372, 373, 383, 384, 1481, 1482}));
  for (int r : got) EXPECT_NE(VogCobolActions[r], nullptr) << "rule " << r;
}

// The grammar file itself: every rule in number order, all symbols defined
// and used.
TEST(GramTables, GrammarFile) {
  std::string text = ReadFile(std::string(ORDOMAT_SOURCE_DIR) + "/vog/grammar/cobol.y");
  ASSERT_FALSE(text.empty());
  // Rule lines read "lhs : symbols [%prec TOKEN] ; /* number */".
  std::set<std::string> lhs, used_nt, terminals;
  int expect = 1, prec = 0;
  for (const std::string& l : Lines(text)) {
    std::vector<std::string> w = Words(l);
    if (w.size() < 6 || w[1] != ":" || !std::islower(static_cast<unsigned char>(w[0][0])) ||
        w[w.size() - 1] != "*/" || w[w.size() - 3] != "/*" || w[w.size() - 4] != ";")
      continue;
    EXPECT_EQ(std::stoi(w[w.size() - 2]), expect) << l;
    ++expect;
    lhs.insert(w[0]);
    for (size_t i = 2; i + 4 < w.size(); ++i) {
      const std::string& sym = w[i];
      if (sym == "/*" || sym == "empty" || sym == "*/") continue;
      if (sym == "%prec") {
        ++prec;
        ++i;
        continue;
      }
      if (std::islower(static_cast<unsigned char>(sym[0])) && sym != "error")
        used_nt.insert(sym);
      else
        terminals.insert(sym);
    }
  }
  EXPECT_EQ(expect, 2388);
  EXPECT_EQ(lhs.size(), 798u);
  EXPECT_EQ(used_nt.size(), 797u);  // all but the start symbol
  EXPECT_EQ(lhs.count("cobol_source_file"), 1u);
  EXPECT_EQ(used_nt.count("cobol_source_file"), 0u);
  for (const std::string& nt : used_nt) EXPECT_EQ(lhs.count(nt), 1u) << nt;
  EXPECT_EQ(terminals.size(), 1065u);  // error included
  EXPECT_EQ(prec, 47);                 // 45 low-precedence rules, 2 unary signs
}

// The precedence declarations must settle exactly the conflicts that the
// grammar resolves statically; bison's report lists each resolution.
TEST(GramTables, StaticResolutions) {
  std::string grammar = GeneratedDir() + "cobol.y";
  std::string dir = std::string(ORDOMAT_BINARY_DIR) + "/generated/grammar/bison-check";
  if (std::system("command -v bison >/dev/null 2>&1") != 0) GTEST_SKIP() << "bison is not installed";
  std::string cmd = "mkdir -p '" + dir + "' && bison -Wnone --report=solved -o '" + dir +
                    "/cobol.c' '" + grammar + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string report = ReadFile(dir + "/cobol.output");
  std::map<std::string, int> how;
  std::set<int> shift_rules;
  std::set<std::pair<int, std::string>> reduce_pairs;
  for (const std::string& l : Lines(report)) {
    // "    Conflict between rule R and token T resolved as shift|reduce|an error (...)."
    std::vector<std::string> w = Words(l);
    if (w.size() < 10 || w[0] != "Conflict" || w[2] != "rule" || w[8] != "as") continue;
    int r = std::stoi(w[3]);
    std::string kind = w[9] == "an" ? "an error" : w[9];
    if (!kind.empty() && kind.back() == '.') kind.pop_back();
    ++how[kind];
    if (kind == "shift") shift_rules.insert(r);
    if (kind == "reduce") reduce_pairs.insert({r, w[6]});
  }
  EXPECT_EQ(how["shift"], 388);
  EXPECT_EQ(how["reduce"], 32);
  EXPECT_EQ(how["an error"], 0);
  EXPECT_EQ(shift_rules,
            (std::set<int>{31,   196,  307,  407,  430,  439,  769,  799,  814,  816,  989,  1004, 1039,
                           1058, 1060, 1066, 1076, 1102, 1109, 1128, 1131, 1160, 1165, 1215, 1239,
                           1250, 1275, 1282, 1285, 1289, 1291, 1302, 1348, 1367, 1372, 1394, 1443, 1452,
                           1483, 1488, 1545, 1546, 1547, 1548, 1559, 1566, 1674, 2162, 2182, 2187}));
  // Operators: a binary operator reduces before one of the same or a lower
  // level, the unary signs before any binary operator, NOT and AND before
  // AND and OR, OR before OR.
  std::set<std::pair<int, std::string>> expect_reduce;
  const char* additive[] = {"OP_PLUS", "OP_MINUS"};
  const char* all[] = {"OP_PLUS", "OP_MINUS", "OP_MUL", "OP_DIV", "OP_EXP"};
  for (int r : {1545, 1546})
    for (const char* op : additive) expect_reduce.insert({r, op});
  for (int r : {1547, 1548})
    for (const char* op : {"OP_PLUS", "OP_MINUS", "OP_MUL", "OP_DIV"}) expect_reduce.insert({r, op});
  for (int r : {1549, 1550, 1551})
    for (const char* op : all) expect_reduce.insert({r, op});
  for (int r : {1564, 1565})
    for (const char* op : {"RW_AND", "RW_OR"}) expect_reduce.insert({r, op});
  expect_reduce.insert({1566, "RW_OR"});
  EXPECT_EQ(reduce_pairs, expect_reduce);
}

}  // namespace

namespace {

// The real tables under the driver: a small program whose statements meet
// the ADD ... TO, NOT-phrase and PERFORM ... OF conflict points.
class TokenStream : public VogParseClient {
 public:
  explicit TokenStream(std::vector<int> kinds) : kinds_(std::move(kinds)) {}
  int Lex(VogExpr** value, VogTokenList** posn) override {
    *value = nullptr;
    *posn = nullptr;
    return next_ < kinds_.size() ? kinds_[next_++] : 0;
  }
  void SyntaxError(const char*, int kind, VogExpr*, VogTokenList*) override {
    errors.push_back(kind);
  }
  void DiscardVal(VogExpr*, int) override {}
  void DiscardPosn(VogTokenList*, int) override {}
  void RdcPosn(VogTokenList**, VogTokenList**, VogExpr**, int, int, int, VogTokenList*,
               VogExpr*) override {
    ++reductions;
  }
  std::vector<int> errors;
  int reductions = 0;

 private:
  std::vector<int> kinds_;
  size_t next_ = 0;
};

TEST(GramTables, SmallProgramParses) {
  std::vector<int> program = {
      RW_ID_DIVISION, SEP_DOT, RW_PROGRAM_ID, SEP_DOT, TK_USER_DEFD_WORD, SEP_DOT,
      RW_PROCEDURE, RW_DIVISION, SEP_DOT, TK_AREA_A_NAME, SEP_DOT,
      // ADD A TO B SIZE ERROR DISPLAY B NOT SIZE ERROR DISPLAY A END-ADD
      RW_ADD, TK_USER_DEFD_WORD, RW_TO, TK_USER_DEFD_WORD, RW_SIZE, RW_ERROR, RW_DISPLAY,
      TK_USER_DEFD_WORD, CMB_NOT_ON_AT, RW_SIZE, RW_ERROR, RW_DISPLAY, TK_USER_DEFD_WORD,
      RW_END_ADD,
      // ADD A TO B GIVING C
      RW_ADD, TK_USER_DEFD_WORD, RW_TO, TK_USER_DEFD_WORD, RW_GIVING, TK_USER_DEFD_WORD,
      // PERFORM P OF S 3 TIMES, PERFORM N OF M TIMES ... END-PERFORM
      RW_PERFORM, TK_USER_DEFD_WORD, RW_OF, TK_USER_DEFD_WORD, TK_INT_NUM_LIT, RW_TIMES,
      RW_PERFORM, TK_USER_DEFD_WORD, RW_OF, TK_USER_DEFD_WORD, RW_TIMES, RW_CONTINUE,
      RW_END_PERFORM,
      // MOVE T (1) TO U (2:1)
      RW_MOVE, TK_USER_DEFD_WORD, SEP_LEFT_PAR, TK_INT_NUM_LIT, SEP_RIGHT_PAR, RW_TO,
      TK_USER_DEFD_WORD, SEP_LEFT_PAR, TK_INT_NUM_LIT, SEP_COLON, TK_INT_NUM_LIT, SEP_RIGHT_PAR,
      RW_STOP, RW_RUN, SEP_DOT};
  TokenStream in(program);
  EXPECT_EQ(VogCobolParse(in), 0);
  EXPECT_TRUE(in.errors.empty());
  EXPECT_GT(in.reductions, 50);

  // ADD GIVING A TO B ...: recovery skips to DISPLAY, after which the NOT
  // phrase has no statement left to belong to.
  std::vector<int> broken = program;
  broken.insert(broken.begin() + 12, RW_GIVING);
  TokenStream bad(broken);
  EXPECT_EQ(VogCobolParse(bad), 0);
  EXPECT_EQ(bad.errors, (std::vector<int>{RW_GIVING, CMB_NOT_ON_AT}));
}

}  // namespace

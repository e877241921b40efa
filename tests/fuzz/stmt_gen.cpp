/*
 * Builds the text of a random COBOL source, one program or two, out of a stream of numbered
 * choices. The methods of Gen call each other in grammar order and append words to one token list;
 * syntax errors are then made by editing that list, and only the last step lays it out as
 * fixed-form lines. The writers therefore need not think about columns, and errors work on whole
 * tokens. Statements nest through their phrases, kept finite by a nesting depth and a statement
 * budget passed by reference. The random decisions share one choice stream, so the order of the
 * draws is part of the result: the same choices and options give the same text.
 */
#include "stmt_gen.h"

#include <algorithm>
#include <vector>

// Answers a number from 0 to n - 1. For n of 0 or 1 nothing is drawn, so a forced choice does not
// shift the later ones.
uint32_t StmtGenChoices::Below(uint32_t n) {
  if (n <= 1) return 0;
  if (pos_ < size_) {
    uint32_t v = data_[pos_++];
    // One byte cannot reach past 255, so a larger range takes a second byte when there is one: for
    // n = 300 the bytes 1 and 48 make 304, which gives 4.
    if (n > 256 && pos_ < size_) v = v << 8 | data_[pos_++];
    // The bytes used are folded into the state, so that the numbers drawn after the input runs out
    // still depend on what the input held.
    state_ = state_ * 31 + v;
    return v % n;
  }
  // A linear congruential step. Its low bits repeat with short periods, so the answer is taken
  // from the top 31 bits.
  state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
  return static_cast<uint32_t>(state_ >> 33) % n;
}

namespace {

// A token of the program; `area_a` starts a new line in Area A (division,
// section and paragraph headers), `line` a new line in Area B.
struct Tok {
  std::string text;
  bool area_a = false;
  bool line = false;
};

// Holds references to the choices and the options, so both must outlive it. It is meant for one
// call of Program(): the token list is not emptied afterwards.
class Gen {
 public:
  Gen(StmtGenChoices& c, const StmtGenOptions& o) : c_(c), o_(o) {}

  std::string Program() {
    Identification();
    Environment();
    Data();
    Procedure();
    InjectErrors(0, false);
    // Now and then a second program, nested in the first or after it, with
    // errors of its own: recovery in one PROCEDURE DIVISION may then give up
    // what the other files its statements into.
    if (c_.OneIn(3)) {
      // Its errors may also fall in the first program's last sentence.
      size_t from = toks_.size() - std::min<size_t>(toks_.size(), 12);
      // `from` was taken after the first round of errors and before these tokens are added, so the
      // second round covers the last 12 tokens of the first program and all of the second. With
      // 400 tokens it is 388; the min keeps the subtraction from going below zero in a shorter
      // list.
      SecondProgram();
      InjectErrors(from, true);
    }
    return Render();
  }

 private:
  // ---- output ----
  void T(const std::string& text) { toks_.push_back({text}); }
  // Adds each word as a token of its own, so that an error can hit a single word and Render can
  // break the line between any two.
  void Ts(std::initializer_list<const char*> words) {
    for (const char* w : words) T(w);
  }
  void A(const std::string& text) { toks_.push_back({text, true, false}); }
  void L(const std::string& text) { toks_.push_back({text, false, true}); }
  template <size_t N>
  const char* Pick(const char* const (&v)[N]) { return v[c_.Below(N)]; }
  bool Maybe() { return c_.OneIn(2); }

  // ---- divisions ----
  void Identification() {
    A("IDENTIFICATION");
    Ts({"DIVISION", "."});
    A("PROGRAM-ID");
    Ts({".", "GENFUZZ", "."});
  }

  void Environment() {
    A("ENVIRONMENT");
    Ts({"DIVISION", "."});
    A("CONFIGURATION");
    Ts({"SECTION", "."});
    A("SPECIAL-NAMES");
    T(".");
    // Up to three clauses, drawn independently, so the same clause may come twice.
    int n = static_cast<int>(c_.Below(4));
    for (int i = 0; i < n; ++i) {
      switch (c_.Below(5)) {
        case 0: L("CURRENCY"); Ts({"SIGN", "IS", c_.OneIn(4) ? "\"EU\"" : "\"E\""}); break;
        case 1: L("CLASS"); Ts({"HEXA", "IS", "\"0\"", "THRU", "\"9\"", "\"A\"", "THRU", "\"F\""}); break;
        case 2: L("SYMBOLIC"); Ts({"CHARACTERS", i == 0 ? "BELL" : "BELL2", "IS", "8"}); break;
        case 3: L("ALPHABET"); Ts({"ALPH", "IS", "NATIVE"}); break;
        default: L("NUMERIC"); Ts({"SIGN", "IS", "TRAILING", "SEPARATE"}); break;
      }
    }
    // One period ends all the clauses together. With no clause it follows the paragraph's own
    // period, and Render writes "SPECIAL-NAMES. .".
    T(".");
    A("INPUT-OUTPUT");
    Ts({"SECTION", "."});
    A("FILE-CONTROL");
    T(".");
    // F, K, FS and S are declared in Data(), and the statement writers use F and its record by
    // name, so a renamed item must change in all these places.
    L("SELECT");
    Ts({"F", "ASSIGN", "TO", "\"F.DAT\"", "ORGANIZATION", "IS", "INDEXED", "ACCESS", "MODE", "IS", "DYNAMIC",
        "RECORD", "KEY", "IS", "K", "FILE", "STATUS", "IS", "FS", "."});
    L("SELECT");
    Ts({"S", "ASSIGN", "TO", "\"S.DAT\"", "ORGANIZATION", "IS", "SEQUENTIAL", "."});
  }

  void Data() {
    A("DATA");
    Ts({"DIVISION", "."});
    A("FILE");
    Ts({"SECTION", "."});
    A("FD");
    Ts({"F", "."});
    L("01");
    Ts({"R-F", "."});
    L("05");
    Ts({"K", "PIC", "X(4)", "."});
    L("05");
    Ts({"V", "PIC", "X(20)", "."});
    A("FD");
    // LINAGE gives this file a page end, which the END-OF-PAGE phrase of WRITE needs to have a
    // meaning.
    Ts({"S", "LINAGE", "IS", "60", "LINES", "."});
    L("01");
    Ts({"R-S", "PIC", "X(80)", "."});
    A("WORKING-STORAGE");
    Ts({"SECTION", "."});
    L("01");
    Ts({"FS", "PIC", "XX", "."});
    L("01");
    Ts({"G", "."});
    // The names from here on are the vocabulary of Operand, Target, Condition and Search. A name
    // dropped here would turn correct statements into undeclared references.
    for (const char* n : {"A", "B", "C"}) {
      L("05");
      Ts({n, "PIC", "X(10)", "."});
    }
    if (c_.OneIn(4)) OddEntry();
    L("05");
    Ts({"N", "PIC", "S9(4)", "COMP", "."});
    L("88");
    Ts({"N-ZERO", "VALUE", "0", "."});
    L("05");
    Ts({"M", "PIC", "9(4)", "VALUE", "1", "."});
    L("05");
    Ts({"T", "OCCURS", "10", "TIMES", "INDEXED", "BY", "I", "."});
    L("10");
    Ts({"E", "PIC", "X(2)", "."});
    if (c_.OneIn(4)) OddEntry();
    L("66");
    Ts({"AB", "RENAMES", "A", "THRU", "B", "."});
    L("77");
    Ts({"X", "PIC", "X", "."});
  }

  // The entries whose refusal once lost the pending error node.
  void OddEntry() {
    switch (c_.Below(4)) {
      case 0: L("00"); T("Z"); break;  // no period
      case 1: L("00"); Ts({"Z", "PIC", "X", "."}); break;
      case 2: L("99"); Ts({"Z", "PIC", "X", "."}); break;
      default: L("05"); Ts({"Z", "REDEFINES", "A", "PIC", "X(10)", "."}); break;
    }
  }

  void Procedure() {
    A("PROCEDURE");
    Ts({"DIVISION", "."});
    // From 1 to max_statements, shared by both sections. Early paragraphs may use it up; each
    // later one then still gets a single statement, because Below(1) is 0.
    int budget = 1 + static_cast<int>(c_.Below(static_cast<uint32_t>(o_.max_statements)));
    const char* const sections[] = {"S1", "S2"};
    const char* const paras[] = {"P1", "P2", "P3"};
    for (const char* s : sections) {
      A(s);
      Ts({"SECTION", "."});
      for (const char* p : paras) {
        // The three paragraph names occur in both sections, which gives the OF phrase of PERFORM
        // something to tell apart.
        A(std::string(p));
        T(".");
        int n = 1 + static_cast<int>(c_.Below(budget > 0 ? 4 : 1));
        for (int i = 0; i < n; ++i) {
          Statement(0, budget);
          // Ends a sentence only between two statements; the period after the loop ends the last
          // one, so none is doubled.
          if (c_.OneIn(3) && i + 1 < n) T(".");
        }
        T(".");
      }
    }
    L("STOP");
    Ts({"RUN", "."});
  }

  // Nested in the first (both ended), after the first (ended before it), or
  // after it with no END PROGRAM at all; the names it uses are the first
  // program's.
  void SecondProgram() {
    // 0 writes END PROGRAM for GENFUZ2 and then for GENFUZZ at the very end, which nests the
    // second program; 1 ends GENFUZZ here and GENFUZ2 at the end; 2 writes neither.
    uint32_t kind = c_.Below(3);
    if (kind == 1) {
      A("END");
      Ts({"PROGRAM", "GENFUZZ", "."});
    }
    A("IDENTIFICATION");
    Ts({"DIVISION", "."});
    A("PROGRAM-ID");
    Ts({".", "GENFUZ2", "."});
    if (Maybe()) {
      A("DATA");
      Ts({"DIVISION", "."});
      A("WORKING-STORAGE");
      Ts({"SECTION", "."});
      L("01");
      Ts({"N2", "PIC", "9(4)", "."});
    }
    A("PROCEDURE");
    Ts({"DIVISION", "."});
    int budget = 1 + static_cast<int>(c_.Below(8));
    if (Maybe()) {
      A("Q1");
      Ts({"SECTION", "."});
    }
    for (const char* p : {"Q2", "Q3"}) {
      // Without the header the statements belong to whatever came before: the previous paragraph,
      // the section, or the bare division.
      if (Maybe()) {
        A(p);
        T(".");
      }
      int n = 1 + static_cast<int>(c_.Below(3));
      for (int i = 0; i < n; ++i) Statement(0, budget);
      T(".");
    }
    if (kind != 2) {
      A("END");
      Ts({"PROGRAM", "GENFUZ2", "."});
    }
    if (kind == 0) {
      A("END");
      Ts({"PROGRAM", "GENFUZZ", "."});
    }
  }

  // ---- statements ----
  // One statement at least, so that no phrase is left empty by the budget.
  void Statements(int depth, int& budget) {
    int n = budget > 0 ? 1 + static_cast<int>(c_.Below(3)) : 1;
    for (int i = 0; i < n; ++i) Statement(depth, budget);
  }

  // Past the budget or the depth, only statements without phrases.
  void Statement(int depth, int& budget) {
    // Tested before the budget is lowered, so a budget of 1 still allows a statement with phrases,
    // whose body then finds 0 and gets one simple statement per list. The budget may go below
    // zero.
    bool leaf = depth >= o_.max_depth || budget <= 0;
    --budget;
    // The first seven cases are the ones open to a leaf, so a new statement that always holds
    // others belongs after them, with the 21 raised to match.
    switch (c_.Below(leaf ? 7 : 21)) {
      case 0: L("MOVE"); Operand(); T("TO"); Target(); break;
      case 1: L("DISPLAY"); Operand(); if (Maybe()) Operand(); break;
      case 2: L("CONTINUE"); break;
      case 3: Compute(depth, budget); break;
      case 4: L("GO"); Ts({"TO", Pick({"P1", "P2", "P3"})}); break;
      case 5: Inspect(); break;
      case 6:
        // Outside OS/VS the slot is filled by CONTINUE rather than removed, so the numbers of the
        // other cases do not depend on the dialect.
        if (o_.osvs)
          Exhibit();
        else
          L("CONTINUE");
        break;
      case 7: If(depth, budget); break;
      case 8: Evaluate(depth, budget); break;
      case 9: Perform(depth, budget); break;
      case 10: Search(depth, budget); break;
      case 11: Read(depth, budget); break;
      case 12: Write(depth, budget); break;
      case 13: Delete(depth, budget); break;
      case 14: String(depth, budget); break;
      case 15: Call(depth, budget); break;
      case 16: Accept(depth, budget); break;
      case 17: Add(depth, budget); break;
      case 18: ExecSql(); break;
      case 19: ExecCics(); break;
      default: Rewrite(depth, budget); break;
    }
  }

  // A phrase: its words, then the statements it holds (sometimes an EXEC
  // block among them).
  void Phrase(std::initializer_list<const char*> words, int depth, int& budget) {
    bool first = true;
    for (const char* w : words) {
      if (first)
        L(w);
      else
        T(w);
      first = false;
    }
    // These blocks bypass the budget; they hold no statements, so they cannot make the nesting
    // grow.
    if (c_.OneIn(5)) {
      if (Maybe())
        ExecSql();
      else
        ExecCics();
    }
    Statements(depth + 1, budget);
  }

  void End(const char* word) {
    // One time in four the terminator is left out. The statement then stays open, and what follows
    // is read as part of its last phrase until a period or an outer terminator closes it.
    if (c_.Below(4) != 0) L(word);
  }

  void Operand() {
    // The values 6 and 7 both fall to the default, so a plain name is twice as likely as each
    // other form. Parentheses are separate tokens, so an error can remove just one of a pair.
    switch (c_.Below(8)) {
      case 0: T("\"TEXT\""); break;
      case 1: T("12"); break;
      case 2: T("SPACES"); break;
      case 3: T("E"); T("("); T(Maybe() ? "I" : "3"); T(")"); break;
      case 4: T("A"); T("("); T("1"); T(":"); T("2"); T(")"); break;
      case 5: T("FUNCTION"); T("LENGTH"); T("("); T("A"); T(")"); break;
      default: T(Pick({"A", "B", "C", "N", "M", "K", "V", "AB"})); break;
    }
  }
  // Only data names that can receive a value; literals and function calls are left to Operand.
  void Target() { T(Pick({"A", "B", "C", "N", "M", "K", "V"})); }

  void Expr(int depth) {
    // At depth 4 an operand is forced, so an expression started at 0 has at most 16 operands, and
    // one that Condition starts at 2 has at most 4.
    if (depth > 3 || c_.OneIn(3)) {
      T(Pick({"N", "M", "1", "2.5", "FUNCTION MAX(N, M)"}));
      return;
    }
    if (c_.OneIn(4)) {
      T("(");
      Expr(depth + 1);
      T(")");
      return;
    }
    if (c_.OneIn(6)) T("-");
    Expr(depth + 1);
    T(Pick({"+", "-", "*", "/", "**"}));
    Expr(depth + 1);
  }

  void Condition(int depth) {
    // From depth 3 on only the four forms that do not call Condition again are drawn. Started at
    // 0, a condition joins at most 8 simple ones; started at 1, as in WHEN and UNTIL, at most 4.
    switch (depth > 2 ? c_.Below(4) : c_.Below(7)) {
      case 0: T(Pick({"A", "B", "N"})); T(Pick({"=", ">", "<", "NOT =", ">="})); T(Pick({"B", "1", "SPACE", "M"})); break;
      case 1: T("A"); T("IS"); T(Pick({"NUMERIC", "ALPHABETIC", "HEXA"})); break;
      case 2: T("N-ZERO"); break;
      case 3: Expr(2); T(">"); Expr(2); break;
      case 4: T("NOT"); Condition(depth + 1); break;
      case 5: T("("); Condition(depth + 1); T(")"); break;
      default: Condition(depth + 1); T(Pick({"AND", "OR"})); Condition(depth + 1); break;
    }
  }

  void SizeError(int depth, int& budget, const char* end) {
    if (Maybe()) Phrase({"ON", "SIZE", "ERROR"}, depth, budget);
    if (c_.OneIn(3)) Phrase({"NOT", "ON", "SIZE", "ERROR"}, depth, budget);
    End(end);
  }

  void Compute(int depth, int& budget) {
    L("COMPUTE");
    Target();
    if (c_.OneIn(4)) T("ROUNDED");
    T("=");
    Expr(0);
    // COMPUTE can be drawn as a leaf, so it checks the depth itself. At max_depth it stays bare,
    // which stops a COMPUTE inside a size error phrase from nesting without end.
    if (depth < o_.max_depth && c_.OneIn(3)) SizeError(depth, budget, "END-COMPUTE");
  }

  void Add(int depth, int& budget) {
    L("ADD");
    T(Maybe() ? "1" : "N");
    T("TO");
    T("M");
    if (Maybe()) {
      T("GIVING");
      T("N");
    }
    SizeError(depth, budget, "END-ADD");
  }

  void Inspect() {
    L("INSPECT");
    T("A");
    if (Maybe()) {
      Ts({"TALLYING", "N", "FOR"});
      int n = 1 + static_cast<int>(c_.Below(3));
      bool counter = true;  // the phrase follows FOR
      for (int i = 0; i < n; ++i) {
        // CHARACTERS is written only directly after a FOR; a phrase that continues the list is
        // always ALL.
        if (!counter || Maybe())
          Ts({"ALL", "\"X\""});
        else
          T("CHARACTERS");
        if (c_.OneIn(3)) Ts({"BEFORE", "INITIAL", "\"Y\""});
        // A new counter is opened only when another round will supply its phrase. With n = 2 that
        // can happen at i = 0 but not at i = 1, so no FOR is left without a phrase.
        counter = i + 1 < n && Maybe();
        if (counter) Ts({"M", "FOR"});
      }
    } else {
      Ts({"REPLACING", "ALL", "\"X\"", "BY", "\"Y\""});
    }
  }

  void Exhibit() {
    L("EXHIBIT");
    if (Maybe()) T("CHANGED");
    if (Maybe()) T("NAMED");
    int n = 1 + static_cast<int>(c_.Below(3));
    for (int i = 0; i < n; ++i) Operand();
  }

  void If(int depth, int& budget) {
    L("IF");
    Condition(0);
    if (Maybe()) T("THEN");
    Statements(depth + 1, budget);
    if (Maybe()) Phrase({"ELSE"}, depth, budget);
    End("END-IF");
  }

  void Evaluate(int depth, int& budget) {
    L("EVALUATE");
    // The subject and the WHEN objects are drawn separately, so a truth value may meet a range
    // such as 1 THRU 5.
    T(Maybe() ? "TRUE" : "N");
    int n = 1 + static_cast<int>(c_.Below(3));
    for (int i = 0; i < n; ++i) {
      L("WHEN");
      if (Maybe())
        Condition(1);
      else
        Ts({"1", "THRU", "5"});
      Statements(depth + 1, budget);
    }
    if (Maybe()) Phrase({"WHEN", "OTHER"}, depth, budget);
    // Written every time, unlike the terminators that go through End.
    L("END-EVALUATE");
  }

  void Perform(int depth, int& budget) {
    L("PERFORM");
    // The two forms exclude each other: a PERFORM that names a procedure has no body and no
    // END-PERFORM, an inline one has both. The TIMES, UNTIL and VARYING choices serve either form.
    bool inline_body = Maybe();
    if (!inline_body) {
      T(Pick({"P1", "P2", "P3", "S1", "S2"}));
      if (c_.OneIn(3)) Ts({"OF", Pick({"S1", "S2"})});
      // The end is picked without regard to the start, so P3 THRU P2 can come out.
      if (c_.OneIn(3)) Ts({"THRU", Pick({"P2", "P3"})});
    }
    switch (c_.Below(4)) {
      case 0: T("3"); T("TIMES"); break;
      case 1: T("UNTIL"); Condition(1); break;
      case 2:
        Ts({"VARYING", "I", "FROM", "1", "BY", "1", "UNTIL"});
        Condition(1);
        break;
      default: break;
    }
    if (inline_body) {
      Statements(depth + 1, budget);
      L("END-PERFORM");
    }
  }

  void Search(int depth, int& budget) {
    L("SEARCH");
    T("T");
    if (Maybe()) Ts({"VARYING", "N"});
    if (Maybe()) Phrase({"AT", "END"}, depth, budget);
    int n = 1 + static_cast<int>(c_.Below(2));
    for (int i = 0; i < n; ++i) {
      L("WHEN");
      T("E");
      T("(");
      T("I");
      T(")");
      T("=");
      T("\"AB\"");
      Statements(depth + 1, budget);
    }
    End("END-SEARCH");
  }

  // AT END / INVALID KEY and their NOT forms, in the grammar's order, any of
  // them left out: both kinds together is the case a statement refuses.
  void IoPhrases(int depth, int& budget, const char* at, const char* end) {
    // `at` is the word after AT: END for READ, END-OF-PAGE for WRITE.
    if (Maybe()) Phrase({"AT", at}, depth, budget);
    if (Maybe()) Phrase({"INVALID", "KEY"}, depth, budget);
    if (c_.OneIn(3)) Phrase({"NOT", "AT", at}, depth, budget);
    if (c_.OneIn(3)) Phrase({"NOT", "INVALID", "KEY"}, depth, budget);
    End(end);
  }

  void Read(int depth, int& budget) {
    L("READ");
    T("F");
    if (Maybe()) T("NEXT");
    if (Maybe()) T("RECORD");
    if (c_.OneIn(3)) Ts({"INTO", "A"});
    if (c_.OneIn(3)) Ts({"KEY", "IS", "K"});
    IoPhrases(depth, budget, "END", "END-READ");
  }

  void Write(int depth, int& budget) {
    L("WRITE");
    T(Maybe() ? "R-F" : "R-S");
    if (c_.OneIn(3)) Ts({"FROM", "A"});
    if (c_.OneIn(3)) Ts({Maybe() ? "BEFORE" : "AFTER", "ADVANCING", "2", "LINES"});
    IoPhrases(depth, budget, "END-OF-PAGE", "END-WRITE");
  }

  void Rewrite(int depth, int& budget) {
    L("REWRITE");
    T("R-F");
    if (Maybe()) Phrase({"INVALID", "KEY"}, depth, budget);
    if (c_.OneIn(3)) Phrase({"NOT", "INVALID", "KEY"}, depth, budget);
    End("END-REWRITE");
  }

  void Delete(int depth, int& budget) {
    L("DELETE");
    T("F");
    if (Maybe()) T("RECORD");
    if (Maybe()) Phrase({"INVALID", "KEY"}, depth, budget);
    if (c_.OneIn(3)) Phrase({"NOT", "INVALID", "KEY"}, depth, budget);
    End("END-DELETE");
  }

  void String(int depth, int& budget) {
    L("STRING");
    int n = 1 + static_cast<int>(c_.Below(3));
    for (int i = 0; i < n; ++i) {
      Operand();
      Ts({"DELIMITED", "BY", Maybe() ? "SIZE" : "\",\""});
    }
    Ts({"INTO", "B"});
    if (Maybe()) Ts({"WITH", "POINTER", "N"});
    if (Maybe()) Phrase({"ON", "OVERFLOW"}, depth, budget);
    if (c_.OneIn(3)) Phrase({"NOT", "ON", "OVERFLOW"}, depth, budget);
    End("END-STRING");
  }

  void Call(int depth, int& budget) {
    L("CALL");
    T(Maybe() ? "\"SUB\"" : "A");
    if (Maybe()) {
      T("USING");
      int n = 1 + static_cast<int>(c_.Below(3));
      for (int i = 0; i < n; ++i) {
        if (Maybe()) Ts({"BY", Pick({"REFERENCE", "CONTENT", "VALUE"})});
        T(Pick({"A", "B", "N"}));
      }
    }
    if (Maybe()) Phrase({"ON", Maybe() ? "EXCEPTION" : "OVERFLOW"}, depth, budget);
    if (c_.OneIn(3)) Phrase({"NOT", "ON", "EXCEPTION"}, depth, budget);
    End("END-CALL");
  }

  void Accept(int depth, int& budget) {
    L("ACCEPT");
    T("A");
    if (c_.OneIn(3)) Ts({"FROM", Pick({"DATE", "TIME", "DAY"})});
    if (Maybe()) Phrase({"ON", "EXCEPTION"}, depth, budget);
    if (c_.OneIn(3)) Phrase({"NOT", "ON", "EXCEPTION"}, depth, budget);
    End("END-ACCEPT");
  }

  void ExecSql() {
    L("EXEC");
    T("SQL");
    switch (c_.Below(5)) {
      // A host variable such as :A is one token, colon included, so errors move or replace it
      // whole.
      case 0: Ts({"SELECT", "COL1", ",", "T1.COL2", "INTO", ":A", ",", ":B", "FROM", "SCH.TAB", "T1", "WHERE", "COL3", "=", ":N"}); break;
      case 1: Ts({"UPDATE", "TAB", "SET", "COL1", "=", "'X'", "+", ":A", "WHERE", "COL2", ">", "3"}); break;
      case 2: Ts({"DECLARE", "C1", "CURSOR", "FOR", "SELECT", "COL1", "FROM", "TAB", "ORDER", "BY", "COL1"}); break;
      case 3: Ts({"FETCH", "C1", "INTO", ":A"}); break;
      default: Ts({"INSERT", "INTO", "TAB", "(", "COL1", ")", "VALUES", "(", ":A", ")"}); break;
    }
    L("END-EXEC");
  }

  void ExecCics() {
    L("EXEC");
    T("CICS");
    switch (c_.Below(5)) {
      case 0: Ts({"READ", "FILE", "(", "'F'", ")", "INTO", "(", "A", ")", "RIDFLD", "(", "K", ")", "RESP", "(", "N", ")"}); break;
      case 1: Ts({"SEND", "MAP", "(", "'M1'", ")", "MAPSET", "(", "'MS'", ")", "ERASE"}); break;
      case 2: Ts({"HANDLE", "CONDITION", "NOTFND", "(", "P1", ")"}); break;
      case 3: Ts({"LINK", "PROGRAM", "(", "'SUB'", ")", "COMMAREA", "(", "A", ")", "LENGTH", "(", "10", ")"}); break;
      default: T("RETURN"); break;
    }
    L("END-EXEC");
  }

  // ---- syntax errors ----
  // Errors at tokens from the one at `from` on; a second program's may also
  // be words that begin or end a program or a division.
  void InjectErrors(size_t from, bool program_words) {
    static const char* const kPool[] = {
        ")",       "(",     ".",         "END-IF",   "END-READ", "ELSE",  "AT",      "END",  "INVALID",
        "KEY",     "NOT",   "ON",        "EXCEPTION", "00",      "\"",    "'X'",     "==",   "COPY",
        "END-EXEC", "EXEC", "SQL",       "CICS",     "WHEN",     "OTHER", "THRU",    "OF",   "IN",
        "BY",      "&",     "+",         "*",        ",",        ";",     "FOR",     "TO",   "GIVING",
        "IF",      "READ",  "WRITE",     "PERFORM",  "INSPECT",  "ADD",   "ACCEPT",  "CALL", "USING",
        "66",      "88",    "CURRENCY",  "SIGN",     "IS",       "\"E\"", "1000000000000000000000",
    };
    static const char* const kProgramWords[] = {"IDENTIFICATION", "DIVISION", "PROGRAM-ID", "PROCEDURE",
                                                "SECTION",        "END",      "PROGRAM",    "DECLARATIVES"};
    // With nothing at or after `from` there is no token to edit, and the size minus `from` below
    // would wrap around.
    if (toks_.size() <= from) return;
    // The pool mixes words that close or open a construct at the wrong place with a lone quote,
    // which starts a literal that has no end, and a number too large for 64 bits.
    auto word = [&]() { return program_words && c_.OneIn(3) ? Pick(kProgramWords) : Pick(kPool); };
    // From 0 to max_errors, both included; a max_errors of 0 leaves the program as generated.
    int n = static_cast<int>(c_.Below(static_cast<uint32_t>(o_.max_errors) + 1));
    for (int e = 0; e < n; ++e) {
      size_t at = from + c_.Below(static_cast<uint32_t>(toks_.size() - from));
      // Delete, insert, replace, duplicate or swap. Replacing and swapping change only the text,
      // so the line breaks stay where they were, while deleting a header also removes its new line
      // and the words after it run on.
      switch (c_.Below(5)) {
        case 0: toks_.erase(toks_.begin() + static_cast<long>(at)); break;
        case 1: toks_.insert(toks_.begin() + static_cast<long>(at), Tok{word()}); break;
        case 2: toks_[at].text = word(); break;
        case 3: toks_.insert(toks_.begin() + static_cast<long>(at), toks_[at]); break;
        default:
          if (at + 1 < toks_.size()) std::swap(toks_[at].text, toks_[at + 1].text);
          break;
      }
      // A deletion may have emptied the range, and the next round needs at least one token to pick
      // from.
      if (toks_.size() <= from) return;
    }
  }

  // Fixed form: Area A from column 8, Area B from column 12, lines end
  // before column 73.
  std::string Render() {
    std::string out, line;
    auto flush = [&]() {
      if (!line.empty()) out += line + "\n";
      line.clear();
    };
    for (const Tok& t : toks_) {
      // Seven blanks put the word in column 8. The words after it continue on the same line, as in
      // "PROCEDURE DIVISION.".
      if (t.area_a) {
        flush();
        line = "       " + t.text;
        continue;
      }
      // A period is attached to the word before it, at column 72 at the latest. After another
      // period it is set apart by a blank, so two in a row stay two separate tokens.
      if (t.text == "." && !t.line && !line.empty() && line.back() != '.' && line.size() < 72) {
        line += ".";
        continue;
      }
      // The sum is the length with a blank and the word added: at 65 characters a six-letter word
      // ends in column 72 and fits, at 66 it starts a new line.
      if (t.line || line.empty() || line.size() + 1 + t.text.size() > 72) {
        flush();
        line = "           " + t.text;
        continue;
      }
      line += " " + t.text;
    }
    flush();
    return out;
  }

  StmtGenChoices& c_;
  const StmtGenOptions& o_;
  // The program in source order. Errors insert and erase here, so a position is good only until
  // the next edit.
  std::vector<Tok> toks_;
};

}  // namespace

// The draws advance `choices`, so a second call with the same object goes on from there instead of
// repeating the program.
std::string StmtGenProgram(StmtGenChoices& choices, const StmtGenOptions& options) {
  return Gen(choices, options).Program();
}

// Packed LALR tables of a grammar, as byacc -B generates them.
#pragma once

// Row displacement with a check table: the entry of state s for token t (or,
// for gotos, of nonterminal A for state s) lives at base + key when that
// index is inside the packed table and the check table holds the key there.
// Every array is a constant array of the generated file.
struct VogParseTables {
  const int* lhs;     // rule -> left-hand nonterminal (-1 for the accept rule)
  const int* len;     // rule -> number of right-hand symbols
  const int* defred;  // state -> rule reduced without a lookahead, 0 = none
  const int* dgoto;   // nonterminal -> default goto state
  const int* sindex;  // state -> shift base
  const int* rindex;  // state -> reduce base
  const int* cindex;  // state -> conflict base
  const int* gindex;  // nonterminal -> goto base
  const int* table;   // packed targets: state, rule or conflict-list index
  const int* check;   // owner key of each packed entry
  const int* ctable;  // conflict lists: shift state or -1, rules, -1
  int rule_count;
  int state_count;
  int nonterminal_count;
  int table_size;     // entries of table and check
  int ctable_size;
  int final_state;
  int max_token;

  // Packed index of the entry of `base[state]` for `key`, or -1 when none.
  int Find(const int* base, int state, int key) const {
    int b = base[state];
    if (b == 0) return -1;
    long n = static_cast<long>(b) + key;
    if (n < 0 || n >= table_size || check[n] != key) return -1;
    return static_cast<int>(n);
  }
  int ShiftIndex(int state, int token) const { return Find(sindex, state, token); }
  int ReduceIndex(int state, int token) const { return Find(rindex, state, token); }
  int ConflictIndex(int state, int token) const { return Find(cindex, state, token); }
  int Goto(int nonterminal, int state) const {
    int n = Find(gindex, nonterminal, state);
    return n >= 0 ? table[n] : dgoto[nonterminal];
  }
};

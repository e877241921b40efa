// Random COBOL programs from a small statement grammar, for fuzzing the
// parser: nested IF, EVALUATE, PERFORM, SEARCH, READ, WRITE, DELETE,
// STRING, CALL, ACCEPT and the arithmetic statements with their optional
// phrases in every combination, EXEC SQL and EXEC CICS blocks among the
// statements of a phrase, and odd data entries and SPECIAL-NAMES clauses;
// now and then a second program follows, nested in the first or after it.
// Syntax errors are then injected at random token positions of each.
//
// Every choice is read from a source of choices: the bytes of a fuzzer's
// input, or a pseudo-random sequence from a seed. A source that runs out
// of bytes goes on pseudo-randomly from what it read, so that every input
// gives a whole program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class StmtGenChoices {
 public:
  explicit StmtGenChoices(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  StmtGenChoices(const uint8_t* data, size_t size) : data_(data), size_(size), state_(size + 1) {}

  // A number below n (n > 0).
  uint32_t Below(uint32_t n);
  // True about once in n calls.
  bool OneIn(uint32_t n) { return Below(n) == 0; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  uint64_t state_;
};

struct StmtGenOptions {
  int max_depth = 5;         // nesting of statements inside phrases
  int max_statements = 40;   // statements of the procedure division, about
  int max_errors = 3;        // syntax errors injected, at most
  bool osvs = false;         // the OS/VS dialect: its own statements too
};

// The program's text, in fixed form.
std::string StmtGenProgram(StmtGenChoices& choices, const StmtGenOptions& options = {});

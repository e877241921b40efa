// Synthetic COBOL programs for the parse benchmarks.
#include "bench/parse/cobol_gen.h"

#include <cstdio>

namespace {

struct ShapeName {
  CobolGenShape shape;
  const char* name;
};

// Both lookups, name to shape and shape to name, read this table, so a new shape needs a row here
// as well as a case in CobolGenProgram.
constexpr ShapeName kShapes[] = {
    {CobolGenShape::kGrowing, "growing"},       {CobolGenShape::kFixed, "fixed"},
    {CobolGenShape::kLevel01, "level01"},       {CobolGenShape::kParagraphs, "paragraphs"},
    {CobolGenShape::kRedefines, "redefines"},   {CobolGenShape::kCondition, "condition"},
    {CobolGenShape::kReplace, "replace"},       {CobolGenShape::kCicsOptions, "cics-options"},
    {CobolGenShape::kSentence, "sentence"},
};

// One source line: the sequence area left blank, text from column 8.
void Line(std::string& out, const char* text) {
  out += "       ";
  out += text;
  out += '\n';
}

// Text beyond 95 characters would be cut by the buffer. The longest line written here, seven words
// of REPLACE text with six-digit numbers, takes 59, and ends in column 66 after the seven blanks.
template <typename... A>
void LineF(std::string& out, const char* format, A... args) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, args...);
  Line(out, buf);
}

// One record of four fields named after its number (width digits).
void Record(std::string& out, int width, long n) {
  // The width is passed as an argument for the star: width 6 and n 12 give R000012. Statements
  // that use a record must format its number with the same width, or the names don't match.
  LineF(out, "01  R%0*ld.", width, n);
  LineF(out, "    05 R%0*ld-A PIC X(10).", width, n);
  LineF(out, "    05 R%0*ld-B PIC S9(5) COMP-3.", width, n);
  LineF(out, "    05 R%0*ld-C PIC 9(4).", width, n);
  LineF(out, "    05 R%0*ld-D PIC S9(7)V99.", width, n);
}

void Head(std::string& out) {
  Line(out, "IDENTIFICATION DIVISION.");
  Line(out, "PROGRAM-ID. GENPROG.");
  Line(out, "DATA DIVISION.");
  Line(out, "WORKING-STORAGE SECTION.");
}

// Growing names: per group of 12 lines one record of four fields and one
// paragraph of six statements over that record and the one before.
void Growing(std::string& out, long lines) {
  // The size sets the scale, not the exact length: 100 gives 9 groups, and 0 still gives one.
  long groups = lines / 12 + 1;
  Head(out);
  // All records come first, as the data division must be complete before the procedure division
  // starts.
  for (long g = 0; g < groups; ++g) Record(out, 6, g);
  Line(out, "PROCEDURE DIVISION.");
  for (long g = 0; g < groups; ++g) {
    // The first group has no record before it and works on its own.
    long p = g > 0 ? g - 1 : 0;
    LineF(out, "P%06ld.", g);
    LineF(out, "    MOVE R%06ld-A TO R%06ld-A.", p, g);
    LineF(out, "    ADD R%06ld-C TO R%06ld-C.", p, g);
    LineF(out, "    IF R%06ld-C > 10", g);
    LineF(out, "        DISPLAY R%06ld-A", g);
    Line(out, "    END-IF.");
    LineF(out, "    COMPUTE R%06ld-D = R%06ld-B * 2.", g, p);
    Line(out, "    .");
  }
  Line(out, "    STOP RUN.");
}

// Fixed names: twenty records declared once, then statements over them in
// paragraphs of a thousand lines.
void Fixed(std::string& out, long lines) {
  Head(out);
  for (int g = 0; g < 20; ++g) Record(out, 2, g);
  Line(out, "PROCEDURE DIVISION.");
  // Head, twenty records of five lines, the division header and STOP RUN take 106 lines, so about
  // that many come off the size. A size of 110 or less leaves no statements.
  long body = lines > 110 ? lines - 110 : 0;
  for (long i = 0; i < body; i += 6) {
    // i moves in steps of 6 and can miss a multiple of 1000, so the first step at or after each
    // one starts the paragraph: i = 1002 leaves 2 and writes P000001.
    if (i % 1000 < 6) LineF(out, "P%06ld.", i / 1000);
    // Each block of six lines works on one record and the next, wrapping at the end: i = 114 gives
    // g = 19 and h = 0.
    int g = static_cast<int>(i / 6 % 20), h = (g + 1) % 20;
    LineF(out, "    MOVE R%02d-A TO R%02d-A.", g, h);
    LineF(out, "    ADD R%02d-C TO R%02d-C.", g, h);
    LineF(out, "    IF R%02d-C > 10", h);
    LineF(out, "        DISPLAY R%02d-A", h);
    Line(out, "    END-IF.");
    LineF(out, "    COMPUTE R%02d-D = R%02d-B * 2.", h, g);
  }
  Line(out, "    STOP RUN.");
}

// Puts the whole load on the data division: count unrelated items with names of their own, and one
// statement.
void Level01(std::string& out, long count) {
  Head(out);
  for (long i = 0; i < count; ++i) LineF(out, "01  W%07ld PIC X(4).", i);
  Line(out, "PROCEDURE DIVISION.");
  Line(out, "    STOP RUN.");
}

void Paragraphs(std::string& out, long count) {
  Head(out);
  Line(out, "01  W PIC 9(4).");
  Line(out, "PROCEDURE DIVISION.");
  // One item serves every paragraph, so what grows is the number of paragraph names.
  for (long i = 0; i < count; ++i) {
    LineF(out, "P%07ld.", i);
    Line(out, "    ADD 1 TO W.");
  }
  Line(out, "    STOP RUN.");
}

void Redefines(std::string& out, long count) {
  Head(out);
  Line(out, "01  W0000000 PIC X(8).");
  // Each item redefines the one just before it, not the first, so the last stands at the end of a
  // chain of count - 1 links. The first item is written even for a count of 0.
  for (long i = 1; i < count; ++i) LineF(out, "01  W%07ld REDEFINES W%07ld PIC X(8).", i, i - 1);
  Line(out, "PROCEDURE DIVISION.");
  Line(out, "    STOP RUN.");
}

void Condition(std::string& out, long count) {
  Head(out);
  Line(out, "01  A PIC 9(4).");
  Line(out, "01  B PIC 9(4).");
  Line(out, "PROCEDURE DIVISION.");
  Line(out, "    IF A = 0");
  // The IF above holds the first comparison, so the loop adds count - 1, all in one condition: AND
  // A = 1, OR A = 2, AND B = 3 and so on. The remainder by 10000 keeps the literals within the
  // four digits of A and B.
  for (long i = 1; i < count; ++i) LineF(out, "       %s %s = %ld", i % 2 ? "AND" : "OR", i % 3 ? "A" : "B", i % 10000);
  Line(out, "        DISPLAY A");
  Line(out, "    END-IF.");
  Line(out, "    STOP RUN.");
}

// Seven words a line.
void Replace(std::string& out, long words) {
  Head(out);
  Line(out, "01  A PIC X.");
  Line(out, "PROCEDURE DIVISION.");
  Line(out, "    REPLACE ==");
  // All words are different and form a single pseudo-text, closed after the loop. Their number is
  // rounded up to full lines: 10 words asked for give 14.
  for (long i = 0; i < words; i += 7)
    LineF(out, "    W%06ld W%06ld W%06ld W%06ld W%06ld W%06ld W%06ld", i, i + 1, i + 2, i + 3, i + 4, i + 5, i + 6);
  Line(out, "    == BY ==A==.");
  Line(out, "    STOP RUN.");
}

// Two options a line.
void CicsOptions(std::string& out, long options) {
  Head(out);
  Line(out, "01  A PIC X(8).");
  Line(out, "PROCEDURE DIVISION.");
  Line(out, "    EXEC CICS LINK PROGRAM('P')");
  // The same two options repeat within one EXEC CICS block; an odd number is rounded up, so 5
  // gives 6.
  for (long i = 0; i < options; i += 2) Line(out, "        COMMAREA(A) LENGTH(8)");
  Line(out, "    END-EXEC.");
  Line(out, "    STOP RUN.");
}

// One sentence of WRITE ... AFTER ADVANCING (without LINES, which a print
// writes) and EVALUATE pairs: a unit of the print's token check as long as
// the program.
void Sentence(std::string& out, long pairs) {
  // Head is not used here, since the file needs its own divisions and sections ahead of
  // WORKING-STORAGE.
  Line(out, "IDENTIFICATION DIVISION.");
  Line(out, "PROGRAM-ID. GENPROG.");
  Line(out, "ENVIRONMENT DIVISION.");
  Line(out, "INPUT-OUTPUT SECTION.");
  Line(out, "FILE-CONTROL.");
  Line(out, "    SELECT F ASSIGN TO \"F\".");
  Line(out, "DATA DIVISION.");
  Line(out, "FILE SECTION.");
  Line(out, "FD  F.");
  Line(out, "01  R PIC X(10).");
  Line(out, "WORKING-STORAGE SECTION.");
  Line(out, "01  A PIC 9(4).");
  Line(out, "PROCEDURE DIVISION.");
  // No period follows until CLOSE F, which is what keeps all the pairs in one sentence; a period
  // in the loop would break it up.
  Line(out, "    OPEN OUTPUT F");
  for (long i = 0; i < pairs; ++i) {
    LineF(out, "    WRITE R AFTER ADVANCING %ld", i % 3 + 1);
    Line(out, "    EVALUATE A");
    LineF(out, "        WHEN %ld MOVE 1 TO A", i % 10000);
    Line(out, "        WHEN OTHER ADD 1 TO A");
    // The explicit end closes each EVALUATE, so the next WRITE doesn't become part of its WHEN
    // OTHER branch.
    Line(out, "    END-EVALUATE");
  }
  Line(out, "    CLOSE F.");
  Line(out, "    STOP RUN.");
}

}  // namespace

bool CobolGenShapeFromName(const std::string& name, CobolGenShape* shape) {
  for (const ShapeName& s : kShapes) {
    // The match is exact, case included. Where no name fits, the caller's shape stays untouched.
    if (name == s.name) {
      *shape = s.shape;
      return true;
    }
  }
  return false;
}

const char* CobolGenShapeName(CobolGenShape shape) {
  for (const ShapeName& s : kShapes)
    if (s.shape == shape) return s.name;
  // Reached for a value that has no row in the table.
  return "?";
}

std::string CobolGenProgram(CobolGenShape shape, long size) {
  std::string out;
  // A guess of 40 characters a unit, to spare reallocations; the string still grows where a shape
  // needs more. A negative size counts as 0, since the cast would turn it into a huge number.
  out.reserve(static_cast<size_t>(size > 0 ? size : 0) * 40 + 256);
  // The unit of size depends on the shape: lines for growing and fixed, else items, paragraphs,
  // comparisons, words, options or statement pairs. A value outside the cases gives an empty text.
  switch (shape) {
    case CobolGenShape::kGrowing: Growing(out, size); break;
    case CobolGenShape::kFixed: Fixed(out, size); break;
    case CobolGenShape::kLevel01: Level01(out, size); break;
    case CobolGenShape::kParagraphs: Paragraphs(out, size); break;
    case CobolGenShape::kRedefines: Redefines(out, size); break;
    case CobolGenShape::kCondition: Condition(out, size); break;
    case CobolGenShape::kReplace: Replace(out, size); break;
    case CobolGenShape::kCicsOptions: CicsOptions(out, size); break;
    case CobolGenShape::kSentence: Sentence(out, size); break;
  }
  return out;
}

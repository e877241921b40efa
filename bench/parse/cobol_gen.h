// Synthetic COBOL programs for the parse benchmarks, in fixed form.
#pragma once

#include <string>

enum class CobolGenShape {
  kGrowing,     // a new data item or paragraph every few lines (size: lines)
  kFixed,       // statements over a fixed set of names (size: lines)
  kLevel01,     // size level-01 items
  kParagraphs,  // size paragraphs
  kRedefines,   // a chain of size items, each redefining the one before
  kCondition,   // one IF with size AND/OR terms
  kReplace,     // one REPLACE whose pseudo-text has size words (all past the 30th refused)
  kCicsOptions, // one EXEC CICS command with size options (all but two repeated)
  kSentence,    // one sentence of size pairs of WRITE ... AFTER ADVANCING and EVALUATE
};

// Reads a shape name ("growing", "fixed", "level01", "paragraphs",
// "redefines", "condition", "replace", "cics-options", "sentence"); false
// when the name is none of these.
bool CobolGenShapeFromName(const std::string& name, CobolGenShape* shape);
const char* CobolGenShapeName(CobolGenShape shape);

// The program's text; its line count is about size for the line-sized
// shapes.
std::string CobolGenProgram(CobolGenShape shape, long size);

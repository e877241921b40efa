// Truncated and randomly damaged sources: the lexer must always come to the
// end of its input, in every line format and with the dialects that switch
// special scanning on, without a terminal error or a memory fault (the
// sanitizer tree runs this too). Bounded and deterministic.
#include <cstdint>

#include "lex_helpers.h"

namespace {

// Touches most scanning paths: literals of every form and their
// continuation, directives, preprocessor statements, EXEC and NOTE blocks,
// inline comments, tabs, CR/LF, NUL bytes and identification paragraphs.
std::string FuzzSeed() {
  std::string s;
  s += "      $SET CONSTANT K'v' N(12)\n";
  s += "      $IF N > 11\n";
  s += Fx("IDENTIFICATION DIVISION.");
  s += Fx("PROGRAM-ID. P.");
  s += Fx("AUTHOR. SOMEBODY.");
  s += Fx("    WROTE THIS.");
  s += "      $ELSE\n      $IF K = 'V'\n      $END\n      $END\n";
  s += Fx("DATA DIVISION.");
  s += Fx("WORKING-STORAGE SECTION.");
  s += Fx("01 A PIC S9(5)V99 COMP-3 VALUE -12,5.");
  s += "000100 01 B PIC X(50) VALUE 'ABC\n";
  s += Fx("    'DEF'.", '-');
  s += "000100 01 C PIC X(8) VALUE X'0a\n";
  s += Fx("    '1B'.", '-');
  s += Fx("01 D VALUE N'abc' G\"x\" B'01' H'FF' \"IT\"\"S\" 'A''B'.");
  s += Fx("COPY CB REPLACING ==A== BY ==B== ==,== BY ==;== LEADING ==X== BY ====.");
  s += Fx("COPY SELF.");
  s += Fx("REPLACE ==:TAG:== BY ==ABC==.");
  s += Fx("01 WS-:TAG:-NAME PIC 9.");
  s += Fx("REPLACE OFF.");
  s += Fx("EXEC SQL INCLUDE SQLCA END-EXEC.");
  s += Fx("PROCEDURE DIVISION.");
  s += Fx("    MOVE A TO B. *> inline");
  s += "\tCOMPUTE A = B+C ** 2 / 1.5E+3.\r\n";
  s += Fx("    EXEC SQL SELECT X INTO :H FROM T WHERE Y = 'Q' END-EXEC.");
  s += Fx("    EXEC CICS SEND MAP('M') LENGTH(10) END-EXEC.");
  s += Fx("    EXEC ORACLE ANYTHING END-EXEC.");
  s += Fx("    NOTE THIS IS A NOTE");
  s += Fx("      SPANNING LINES.");
  s += Fx("D   DISPLAY A.");
  s += "-INC INCB\n#LINE 100\n#FILE \"other.cbl\"\n";
  s += Fx("    IF A = 1 DISPLAY \"X\" % wang comment");
  s += std::string("000100 MOVE 'NUL") + '\0' + "' TO A.\n";
  s += Fx("    MOVE FUNCTION CURRENT-DATE TO A(1:2).");
  s += Fx("    STOP RUN.");
  return s;
}

// Deterministic pseudo-random numbers (no dependence on the library's engines).
struct Rng {
  uint64_t s;
  uint32_t Next() {
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(s >> 33);
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
};

struct Mode {
  int line_format;
  int dial;
};
const Mode kModes[] = {{VOG_LINE_FORMAT_FIXED, VOG_DIAL_MF},    {VOG_LINE_FORMAT_FREE, VOG_DIAL_MF},
                       {VOG_LINE_FORMAT_FSC_FREE, VOG_DIAL_FSC}, {VOG_LINE_FORMAT_VAR, VOG_DIAL_WANG},
                       {VOG_LINE_FORMAT_FIXED, VOG_DIAL_OSVS},  {VOG_LINE_FORMAT_FIXED, VOG_DIAL_NET}};

// Runs one input; the lexer must deliver SEP_EOF within the token bound and
// never report a terminal error.
void LexOnce(LexScratch& s, const std::string& text, const Mode& m, const std::string& what) {
  s.Write("p.cbl", text);
  const int bound = static_cast<int>(text.size()) * 2 + 2000;
  LexResult r = RunLexer(
      s, "p.cbl",
      [&m](VogLexer& l) {
        l.settings.line_format = m.line_format;
        l.settings.dials = VogDialMask(m.dial);
        l.settings.sql = l.settings.cics = true;
        l.settings.sep_space_reqd = (m.dial != VOG_DIAL_MF);
      },
      nullptr, bound);
  ASSERT_FALSE(r.toks.empty()) << what;
  EXPECT_EQ(r.toks.back().kind, SEP_EOF) << what << " (format " << m.line_format << ")";
  for (const LexMsg& msg : r.msgs) EXPECT_NE(msg.kind, MSG_TERMINAL) << what << ": " << msg.text;
}

LexScratch& FuzzScratch() {
  // An object, not a pointer: its folder goes when the test program ends.
  static LexScratch s;
  static const bool filled = [] {
    s.Write("CB.cpy", Fx("01 A PIC X, B PIC 9; X-Y PIC X."));
    s.Write("SELF.cpy", Fx("05 S PIC 9.") + Fx("COPY SELF."));  // nests until the limit
    s.Write("SQLCA.cpy", Fx("01 SQLCODE PIC S9(9) COMP."));
    s.Write("INCB", Fx("01 I PIC 9.") + Fx("    'UNCLOSED"));
    return true;
  }();
  (void)filled;
  return s;
}

}  // namespace

TEST(LexFuzz, SeedLexesInEveryMode) {
  const std::string seed = FuzzSeed();
  for (const Mode& m : kModes) LexOnce(FuzzScratch(), seed, m, "seed");
}

TEST(LexFuzz, TruncatedInputs) {
  const std::string seed = FuzzSeed();
  Rng rng{12345};
  // Every cut point in fixed format is too slow for the sanitizer tree; a
  // stride plus random cuts covers each construct being cut short.
  for (size_t cut = 0; cut < seed.size(); cut += 1 + rng.Below(13)) {
    const Mode& m = kModes[rng.Below(sizeof kModes / sizeof kModes[0])];
    LexOnce(FuzzScratch(), seed.substr(0, cut), m, "cut at " + std::to_string(cut));
    if (HasFailure()) return;
  }
}

TEST(LexFuzz, RandomlyDamagedInputs) {
  const std::string seed = FuzzSeed();
  static const char kAlphabet[] = "'\"=-$*>%:()., ;\n\t\r\0\x1a\xff\xe9XHNBG9AZaz#/&+<+-";
  Rng rng{987654321};
  for (int iter = 0; iter < 200; ++iter) {
    std::string t = seed;
    const int edits = 1 + static_cast<int>(rng.Below(12));
    for (int e = 0; e < edits; ++e) {
      const size_t at = rng.Below(static_cast<uint32_t>(t.size() + 1));
      const char c = kAlphabet[rng.Below(sizeof kAlphabet - 1)];
      switch (rng.Below(4)) {
        case 0: if (at < t.size()) t[at] = c; break;
        case 1: t.insert(at, 1, c); break;
        case 2: if (at < t.size()) t.erase(at, 1 + rng.Below(20)); break;
        default: t.insert(at, std::string(1 + rng.Below(300), c)); break;  // long runs: lines past every buffer
      }
    }
    const Mode& m = kModes[rng.Below(sizeof kModes / sizeof kModes[0])];
    LexOnce(FuzzScratch(), t, m, "iteration " + std::to_string(iter));
    if (HasFailure()) return;
  }
}

TEST(LexFuzz, RandomBytes) {
  Rng rng{42};
  for (int iter = 0; iter < 60; ++iter) {
    std::string t(rng.Below(2000), ' ');
    for (char& c : t) c = static_cast<char>(rng.Below(256));
    const Mode& m = kModes[rng.Below(sizeof kModes / sizeof kModes[0])];
    LexOnce(FuzzScratch(), t, m, "random " + std::to_string(iter));
    if (HasFailure()) return;
  }
}

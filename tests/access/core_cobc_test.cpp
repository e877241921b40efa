// Real bytes: GnuCOBOL writes fixed-length records and displays the same
// values; every field decoded through an RDD must equal what it displayed.
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "core_helpers.h"

using coretest::LayscanData;
using coretest::TempDir;

namespace {

// Fixed-form source, so the blanks in front of each line matter and the text opens right after the
// parenthesis. The fields add up to 74 bytes. Odd records are positive and even ones negative, so
// both signs pass through each signed form. The test expects what DISPLAY prints of the stored
// fields, not the results of the formulas, so digits lost when a COMPUTE stores its result do not
// matter.
const char* kProgram = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. WRITEREC.
       ENVIRONMENT DIVISION.
       INPUT-OUTPUT SECTION.
       FILE-CONTROL.
           SELECT OUT-FILE ASSIGN TO "records.dat"
               ORGANIZATION IS SEQUENTIAL.
       DATA DIVISION.
       FILE SECTION.
       FD OUT-FILE.
       01 REC.
          05 F-UNS      PIC 9(5).
          05 F-TRL      PIC S9(5).
          05 F-LEAD     PIC S9(5) SIGN LEADING.
          05 F-TRLSEP   PIC S9(5) SIGN TRAILING SEPARATE.
          05 F-LEADSEP  PIC S9(5) SIGN LEADING SEPARATE.
          05 F-DEC      PIC S9(5)V99.
          05 F-COMP     PIC S9(4) COMP.
          05 F-COMPU    PIC 9(8) COMP.
          05 F-COMP5    PIC S9(9) COMP-5.
          05 F-COMP3    PIC S9(7)V99 COMP-3.
          05 F-COMP3U   PIC 9(5) COMP-3.
          05 F-COMP1    COMP-1.
          05 F-COMP2    COMP-2.
          05 F-TEXT     PIC X(10).
       WORKING-STORAGE SECTION.
       01 I             PIC 9(2).
       01 S             PIC S9(1).
       PROCEDURE DIVISION.
           OPEN OUTPUT OUT-FILE
           PERFORM VARYING I FROM 1 BY 1 UNTIL I > 8
              IF FUNCTION MOD(I, 2) = 0
                 MOVE -1 TO S
              ELSE
                 MOVE 1 TO S
              END-IF
              COMPUTE F-UNS = I * 12345 - 12000
              COMPUTE F-TRL = S * (I * 1111 + I - 1)
              COMPUTE F-LEAD = S * (I * 2222 + 7)
              COMPUTE F-TRLSEP = S * (I * 3333)
              COMPUTE F-LEADSEP = S * (I * 4444 + 1)
              COMPUTE F-DEC = S * (I * 1234.56)
              COMPUTE F-COMP = S * (I * 1500 + 3)
              COMPUTE F-COMPU = I * 16000000 + 7
              COMPUTE F-COMP5 = S * (I * 300000000 + 11)
              COMPUTE F-COMP3 = S * (I * 1234567.89)
              COMPUTE F-COMP3U = I * 9999
              COMPUTE F-COMP1 = S * (I * 1.5)
              COMPUTE F-COMP2 = S * (I * 12345.678)
              MOVE SPACES TO F-TEXT
              STRING "TEXT-" I DELIMITED BY SIZE INTO F-TEXT
              WRITE REC
              DISPLAY "F-UNS=" F-UNS
              DISPLAY "F-TRL=" F-TRL
              DISPLAY "F-LEAD=" F-LEAD
              DISPLAY "F-TRLSEP=" F-TRLSEP
              DISPLAY "F-LEADSEP=" F-LEADSEP
              DISPLAY "F-DEC=" F-DEC
              DISPLAY "F-COMP=" F-COMP
              DISPLAY "F-COMPU=" F-COMPU
              DISPLAY "F-COMP5=" F-COMP5
              DISPLAY "F-COMP3=" F-COMP3
              DISPLAY "F-COMP3U=" F-COMP3U
              DISPLAY "F-COMP1=" F-COMP1
              DISPLAY "F-COMP2=" F-COMP2
              DISPLAY "F-TEXT=" F-TEXT
           END-PERFORM
           CLOSE OUT-FILE
           STOP RUN.
)";

// A displayed number: the sign may stand before or after the digits.
double DisplayedNumber(const std::string& text) {
  // Takes the signs out before parsing, because strtod stops at a trailing one: "00123-" would
  // give 123 instead of -123.
  std::string t;
  bool negative = false;
  for (char c : text) {
    if (c == '-')
      negative = true;
    else if (c != '+')
      t += c;
  }
  double v = std::strtod(t.c_str(), nullptr);
  return negative ? -v : v;
}

TEST(CoreRealBytes, GnuCobolRecordsDecodeToTheDisplayedValues) {
  // A nonzero status means that cobc cannot be run here, which skips the test rather than failing
  // it.
  if (std::system("cobc --version > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "GnuCOBOL (cobc) is not installed: the real-bytes test cannot run";
  TempDir d;
  d.Write("writerec.cob", kProgram);
  // The program opens records.dat by a relative name, so it must run inside the temporary
  // directory. The && chain stops at the first step that fails and passes its status on. Compiler
  // messages go to cobc.log, which keeps shown.txt to the displayed lines.
  std::string cmd = "cd '" + d.path() + "' && cobc -x -o writerec writerec.cob > cobc.log 2>&1 && ./writerec > shown.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << coretest::ReadFile(d.File("cobc.log"));

  // The record descriptor as Layscan writes it for this record (Micro Focus
  // dialect: DISPLAY is "DM"; a signed item without SIGN clause is "T ").
  std::string lines =
      LayscanData('*', 0, "01", "REC", "G ", "DM", "@ ", "@", "@", 0, 0, 74, "@") +
      LayscanData(' ', 1, "05", "F-UNS", "N ", "DM", "@ ", "@", "@", 0, 0, 5, "9(5)") +
      LayscanData(' ', 1, "05", "F-TRL", "N ", "DM", "T ", "@", "@", 5, 0, 5, "S9(5)") +
      LayscanData(' ', 1, "05", "F-LEAD", "N ", "DM", "L ", "@", "@", 10, 0, 5, "S9(5)") +
      LayscanData(' ', 1, "05", "F-TRLSEP", "N ", "DM", "TS", "@", "@", 15, 0, 6, "S9(5)") +
      LayscanData(' ', 1, "05", "F-LEADSEP", "N ", "DM", "LS", "@", "@", 21, 0, 6, "S9(5)") +
      LayscanData(' ', 1, "05", "F-DEC", "N ", "DM", "T ", "@", "@", 27, 0, 7, "S9(5)V99") +
      LayscanData(' ', 1, "05", "F-COMP", "N ", "C ", "T ", "@", "@", 34, 0, 2, "S9(4)") +
      LayscanData(' ', 1, "05", "F-COMPU", "N ", "C ", "@ ", "@", "@", 36, 0, 4, "9(8)") +
      LayscanData(' ', 1, "05", "F-COMP5", "N ", "5 ", "T ", "@", "@", 40, 0, 4, "S9(9)") +
      LayscanData(' ', 1, "05", "F-COMP3", "N ", "PD", "T ", "@", "@", 44, 0, 5, "S9(7)V99") +
      LayscanData(' ', 1, "05", "F-COMP3U", "N ", "PD", "@ ", "@", "@", 49, 0, 3, "9(5)") +
      LayscanData(' ', 1, "05", "F-COMP1", "IF", "1 ", "@ ", "@", "@", 52, 0, 4, "@") +
      LayscanData(' ', 1, "05", "F-COMP2", "IF", "2 ", "@ ", "@", "@", 56, 0, 8, "@") +
      LayscanData(' ', 1, "05", "F-TEXT", "AN", "DM", "@ ", "@", "@", 64, 0, 10, "X(10)");
  // The alphabet argument is empty, unlike in the EBCDIC account test: GnuCOBOL writes these
  // records in the machine's own ASCII.
  std::string rdd = d.Write("rec.rdd", coretest::LayscanRdd("REC", "", lines, 74));

  DrRecordDescr rec;
  rec.RddFiles.Append(VString(rdd.c_str()));
  VString err;
  ASSERT_EQ(rec.LoadRdd(err, 50, 0, 1), 0) << err.CStr();
  // The 14 elementary items; the group line REC is not a field.
  ASSERT_EQ(rec.Fields.Count, 14);
  ASSERT_EQ(rec.MaxRecordLength, 74);

  std::string data = coretest::ReadFile(d.File("records.dat"));
  // Sequential records of fixed length have no line ends or length words between them, so record r
  // starts at byte r * 74. This check keeps the pointer below inside the data.
  ASSERT_EQ(data.size(), 8u * 74u);
  // The program displays 14 lines for each record, in field order, so one pass through this stream
  // stays in step with the two loops below.
  std::istringstream shown(coretest::ReadFile(d.File("shown.txt")));
  std::string line;
  int compared = 0;
  for (size_t r = 0; r < 8; r++) {
    // DecodeRecord works on the bytes given last, so each round sets the record first, then
    // selects the fields, then decodes.
    ASSERT_EQ(rec.SetRecord(reinterpret_cast<const unsigned char*>(data.data()) + r * 74, 74), 0);
    rec.SelectAllFields();
    ASSERT_EQ(rec.DecodeRecord(err), 0);
    for (int i = 0; i < rec.Fields.Count; i++) {
      ASSERT_TRUE(std::getline(shown, line));
      size_t eq = line.find('=');
      ASSERT_NE(eq, std::string::npos);
      const DrFieldDescr& f = rec.Fields.Items[i];
      // Fatal, since a displayed line out of step would make each later comparison meaningless.
      ASSERT_EQ(line.substr(0, eq), f.Name.CStr());
      std::string value = line.substr(eq + 1);
      ASSERT_EQ(f.Decoded, 1) << f.Name.CStr();
      // Decoded alone is not enough: a number whose bytes are invalid counts as decoded but is not
      // available, and its stored value must not be compared.
      ASSERT_EQ(f.Value->Available, 1) << f.Name.CStr();
      switch (f.Value->GetKind()) {
        case DR_KIND_INT:
          // The shown text goes through a double, which holds whole numbers of this size exactly;
          // llround only brings it back to an integer.
          EXPECT_EQ(static_cast<DrIntValue*>(f.Value)->Int,
                    static_cast<int64_t>(std::llround(DisplayedNumber(value))))
              << f.Name.CStr() << " record " << r << " shown " << value;
          break;
        case DR_KIND_FIXED: {
          auto* v = static_cast<DrFixedValue*>(f.Value);
          // The fixed fields have two decimals, so the shown value times 100 is the mantissa:
          // 1234.56 gives 123456. Rounding is needed because the product of two doubles may fall
          // just beside the whole number, and a plain cast would then lose one.
          EXPECT_EQ(v->Mantissa, static_cast<int64_t>(std::llround(DisplayedNumber(value) * 100)))
              << f.Name.CStr() << " record " << r << " shown " << value;
          // Checked apart from the mantissa, which says nothing about where the point stands.
          EXPECT_EQ(v->Scale, 2);
          break;
        }
        case DR_KIND_FLOAT: {
          double x = static_cast<DrFloatValue*>(f.Value)->Real;
          double want = DisplayedNumber(value);
          // A relative margin, since COMP-1 holds only about seven decimal digits and the display
          // is itself rounded. For 12345.678 it allows about 0.012.
          EXPECT_NEAR(x, want, std::fabs(want) * 1e-6) << f.Name.CStr() << " record " << r;
          break;
        }
        case DR_KIND_STRING:
          // Trailing blanks take part: DISPLAY prints the field at its full ten characters, so the
          // first record must give "TEXT-01" and three blanks on both sides.
          EXPECT_EQ(std::string(f.Value->AsText(0).CStr()), value) << f.Name.CStr();
          break;
        // A kind not handled above fails here instead of passing without a comparison.
        default:
          ADD_FAILURE() << "unexpected kind for " << f.Name.CStr();
      }
      compared++;
    }
  }
  // 112 comparisons show that no record or field was passed over.
  EXPECT_EQ(compared, 8 * 14);
}

}  // namespace

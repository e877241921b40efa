// The round-trip helper the template tests use: what it answers when a
// program cannot be printed yet, and on bad options.
#include <gtest/gtest.h>

#include "print_support.h"

namespace {

TEST(PrintSupport, ReportsWhatCannotBePrinted) {
  print_support::RoundTrip rt = print_support::PrintAndReparse(
      "       IDENTIFICATION DIVISION.\n"
      "       PROGRAM-ID. T1.\n"
      "       PROCEDURE DIVISION.\n"
      "           STOP RUN.\n");
  EXPECT_LE(rt.parse_rc, 1);  // 1: warnings only
  if (rt.print_rc != 0) {
    // A missing template: a clear message, and the operation named.
    EXPECT_NE(rt.messages.find("cannot find operation"), std::string::npos) << rt.messages;
    EXPECT_FALSE(rt.missing_templates.empty());
    EXPECT_EQ(rt.reparse_rc, -1);
    EXPECT_FALSE(rt.tic_equal);
  } else {
    EXPECT_EQ(rt.reparse_rc, rt.parse_rc) << rt.printed;
    EXPECT_TRUE(rt.tic_equal) << rt.printed;
  }
}

// The print is read back with the settings the source was read with: in
// Micro Focus COBOL a program and its file may have one name, printed in
// either line format.
TEST(PrintSupport, ReadsBackWithTheSettingsOfTheSource) {
  const std::string source =
      print_support::ReadWholeFile(std::string(ORDOMAT_TEST_DATA) + "/print/name_of_program_and_file.cbl");
  ASSERT_FALSE(source.empty());
  for (const char* format : {"fixed", "free"}) {
    SCOPED_TRACE(format);
    print_support::RoundTrip rt = print_support::PrintAndReparse(
        source, "-lang=mf", std::string("-gen-line-format=") + format, std::string("-line-format=") + format);
    EXPECT_EQ(rt.parse_rc, 0) << rt.messages;
    EXPECT_EQ(rt.reparse_rc, 0) << rt.printed;
    EXPECT_TRUE(rt.tic_equal) << rt.printed;
  }
}

TEST(PrintSupport, BadOptionsAreReported) {
  print_support::RoundTrip rt = print_support::PrintAndReparse("       IDENTIFICATION DIVISION.\n", "-lang=nosuch");
  EXPECT_EQ(rt.parse_rc, -1);
  EXPECT_NE(rt.messages.find("bad options"), std::string::npos);
}

}  // namespace

// Guessing the layout of a fixed-length file written by GnuCOBOL.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "access/datafile.h"
#include "access/field.h"
#include "access/guess.h"
#include "access/reader.h"

namespace {

// Builds and runs a COBOL program that writes a data file, then guesses the layout from those
// bytes alone. The descriptor gets just a file name, so each expected field has to come out of the
// data itself.
TEST(GuessCobc, FixedFileOfKnownLayout) {
  if (access("/usr/bin/cobc", X_OK) != 0) GTEST_SKIP() << "GnuCOBOL (cobc) is not installed";
  // A negative index means that no reader is registered under the name. The null check has to come
  // first, because the second half calls through the instance.
  if (!RegRdStorage::Instance() || RegRdStorage::Instance()->IndexOf(VString("SEQ")) < 0)
    GTEST_SKIP() << "the sequential reader is not registered";
  const std::string dir = std::string(ORDOMAT_BINARY_DIR) + "/test-scratch/guess_cobc";
  const std::string src = std::string(ORDOMAT_TEST_DATA) + "/mf/guessgen.cbl";
  // Emptying the directory first keeps a guess.dat of an earlier run from passing for this one's
  // output. The && chain makes a failing step give a non-zero status, which stops the test before
  // the guess.
  const std::string cmd = "rm -rf '" + dir + "' && mkdir -p '" + dir + "' && cd '" + dir +
                          "' && cobc -x -o guessgen '" + src + "' && ./guessgen";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string data = dir + "/guess.dat";

  // The record length is given to the sequential reader.
  for (int allowance : {21}) {
    SCOPED_TRACE(allowance);
    DrFileDescr fd;
    fd.DataFileName = VString(data.c_str());
    VString err;
    ASSERT_EQ(DrGuessLayout(fd, allowance, err), 0) << err.CStr();
    ASSERT_NE(fd.reader, nullptr);
    EXPECT_STREQ(fd.reader->GetFormatName().CStr(), "SEQ");
    EXPECT_EQ(fd.Layout.RecordLength, 21);
    const struct {
      int offset, length, usage, sign;
      const char* pic;
    } expected[] = {{0, 5, 2, 0, "9(5)"}, {5, 8, 1, 0, "X(8)"}, {13, 4, 11, 4, "S9(7)"}, {17, 4, 1, 0, "X(4)"}};
    // Gathered before the count is checked, so a wrong number of fields is reported with the whole
    // guessed layout.
    std::string got;
    for (int i = 0; i < fd.Layout.Fields.Count; ++i) {
      const DrFieldDescr& f = fd.Layout.Fields.Items[i];
      got += std::string(f.Name.CStr()) + " " + std::to_string(f.Offset) + "+" + std::to_string(f.Length) + " u" +
             std::to_string(f.Usage) + " s" + std::to_string(f.Sign) + " " + f.Pic.CStr() + "; ";
    }
    // Has to stop the test on a mismatch, since the loop below indexes four fields. They fill the
    // record: 5 + 8 + 4 + 4 = 21 bytes.
    ASSERT_EQ(fd.Layout.Fields.Count, 4) << got;
    for (int i = 0; i < 4; ++i) {
      const DrFieldDescr& f = fd.Layout.Fields.Items[i];
      EXPECT_EQ(f.Offset, expected[i].offset) << got;
      EXPECT_EQ(f.Length, expected[i].length) << got;
      EXPECT_EQ(f.Usage, expected[i].usage) << got;
      EXPECT_EQ(f.Sign, expected[i].sign) << got;
      EXPECT_STREQ(f.Pic.CStr(), expected[i].pic) << got;
      EXPECT_EQ(std::string(f.Name.CStr()), "GUESSED-" + std::to_string(expected[i].offset) + "-" +
                                                std::to_string(expected[i].length));
    }
  }
}

}  // namespace

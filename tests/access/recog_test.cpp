// Recognising a data file's kind by asking every registered reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <iterator>
#include <string>

#include "access/reader.h"
#include "access/recog.h"
#include "mf_fixture.h"

namespace {

std::string TempPath(const char* name) {
  return ::testing::TempDir() + "recog_" + std::to_string(getpid()) + "_" + name;
}

mffix::Fixture SmallFixture() {
  mffix::Fixture fx;
  fx.recLen = fx.minLen = 12;
  for (int i = 0; i < 5; ++i) fx.records.push_back("REC" + std::to_string(100 + i) + "-ABCDE");
  return fx;
}

TEST(Recog, IndexedFileIsRecognisedByTheFirstKindThatOpensIt) {
  const std::string path = TempPath("idx.dat");
  ASSERT_TRUE(mffix::WriteIdx34(SmallFixture(), path, ""));
  VString kind, err;
  int32_t minLen = -1, maxLen = -1;
  ASSERT_EQ(DrRecognizeFile(VString(path.c_str()), 0, kind, minLen, maxLen, err), 0) << err.CStr();
  EXPECT_STREQ(kind.CStr(), "MF");
  EXPECT_EQ(minLen, 12);
  EXPECT_EQ(maxLen, 12);
}

TEST(Recog, Idxformat8IsRecognisedAsMf8) {
  const std::string path = TempPath("mf8.dat");
  ASSERT_TRUE(mffix::WriteMf8(SmallFixture(), path));
  VString kind, err;
  int32_t minLen = 0, maxLen = 0;
  ASSERT_EQ(DrRecognizeFile(VString(path.c_str()), 0, kind, minLen, maxLen, err), 0) << err.CStr();
  EXPECT_STREQ(kind.CStr(), "MF8");
}

TEST(Recog, UnknownFileListsEveryRefusal) {
  const std::string path = TempPath("junk.dat");
  ASSERT_TRUE(mffix::WriteFile(path, std::string(2000, 'x')));
  VString kind, err;
  int32_t minLen = 7, maxLen = 7;
  EXPECT_EQ(DrRecognizeFile(VString(path.c_str()), 0, kind, minLen, maxLen, err), 205);
  const std::string text = err.CStr();
  EXPECT_EQ(text.rfind("File cannot be recognized. History of errors are:", 0), 0u) << text;
  // One line per kind asked, in recognition order: the automatic kind is
  // never asked, the sequential one not without an allowance.
  size_t at = 0;
  for (const char* name : {"VIS", "ACU", "RM", "FSC", "MF", "MFSCO", "MF8"}) {
    const size_t p = text.find("\n" + std::string(name) + ": ", at);
    EXPECT_NE(p, std::string::npos) << name << " in order in " << text;
    if (p != std::string::npos) at = p + 1;
  }
  EXPECT_EQ(text.find("\nAUTO: "), std::string::npos) << text;
  EXPECT_EQ(text.find("\nSEQ: "), std::string::npos) << text;
  EXPECT_NE(text.find("\nMF: MF0105: File '" + path + "' has wrong signature."), std::string::npos) << text;
  EXPECT_EQ(minLen, 7);  // untouched on failure
  EXPECT_EQ(maxLen, 7);
}

TEST(Recog, BuiltInKindsAreListedInRecognitionOrder) {
  const RegRdStorage* reg = RegRdStorage::Instance();
  ASSERT_NE(reg, nullptr);
  const char* order[] = {"AUTO", "SEQ", "VIS", "ACU", "RM", "FSC", "MF", "MFSCO", "MF8"};
  ASSERT_GE(reg->Count, 9);
  for (int k = 0; k < 9; ++k) EXPECT_STREQ(reg->KindNames[k].CStr(), order[k]) << k;
  // The rows the build takes its per-kind fuzz targets from name the same
  // kinds, in the same order.
  const char* rows[] = {
#define DR_READER_KIND(name, registrar) name,
#include "access/readers/reader_kinds.def"
#undef DR_READER_KIND
  };
  ASSERT_EQ(std::size(rows), std::size(order));
  for (size_t k = 0; k < std::size(rows); ++k) EXPECT_STREQ(rows[k], order[k]) << k;
}

// Allowed, the sequential kind is asked before the kinds that check a
// signature: an indexed file's data part then reads as sequential records.
TEST(Recog, AllowedSequentialKindComesBeforeSignatureKinds) {
  const std::string path = TempPath("idxseq.dat");
  ASSERT_TRUE(mffix::WriteIdx34(SmallFixture(), path, ""));
  VString kind, err;
  int32_t minLen = 0, maxLen = 0;
  ASSERT_EQ(DrRecognizeFile(VString(path.c_str()), 12, kind, minLen, maxLen, err), 0) << err.CStr();
  EXPECT_STREQ(kind.CStr(), "SEQ");
  ASSERT_EQ(DrRecognizeFile(VString(path.c_str()), 0, kind, minLen, maxLen, err), 0) << err.CStr();
  EXPECT_STREQ(kind.CStr(), "MF");
}

TEST(Recog, MissingFileIsRefusedByEveryKind) {
  VString kind, err;
  int32_t minLen = 0, maxLen = 0;
  EXPECT_EQ(DrRecognizeFile(VString("/nonexistent/file.dat"), 0, kind, minLen, maxLen, err), 205);
  EXPECT_NE(std::string(err.CStr()).find("MF0103: Cannot open file /nonexistent/file.dat."), std::string::npos);
}

}  // namespace

// A fixture for printer tests on parsed programs: a scratch folder, a parse
// with options given as command-line words, and a print into a file of that
// folder (copybooks into a subfolder, or inline), read back as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "parse_fixture.h"
#include "print_support.h"
#include "vog/printer/printer.h"

using print_support::ReadWholeFile;

class PrintParsedFixture : public ParseFixture {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/print_parsedXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    p_.DeclareOptions(0xff);
  }
  void TearDown() override {
    std::system(("rm -rf '" + dir_ + "'").c_str());
    ParseFixture::TearDown();
  }
  // Parser options as command-line words ("-lang=ansi85 -copylib-dir=...").
  void Options(const std::string& words) { ASSERT_EQ(print_support::SetOptions(p_.options, words), ""); }
  // Parses a file; the parse result.
  int ParseAt(const std::string& path) {
    EXPECT_EQ(p_.ApplyOptions(nullptr), 0);
    delete tree_;
    tree_ = nullptr;
    msgs_.Clear();
    return p_.Parse(VString(path.c_str()), &tree_, &msgs_);
  }
  // Writes a program into the scratch folder and parses it.
  int ParseText(const std::string& text) {
    std::string path = dir_ + "/program.cbl";
    std::ofstream(path, std::ios::binary) << text;
    return ParseAt(path);
  }
  // Prints the tree in SourcePrint (1) or PrettyPrint (0) mode, copybooks
  // into `copy_dir` under the scratch folder ("": inline); the printed text,
  // the result in rc_.
  std::string Print(int source_print, const std::string& copy_dir = "") {
    printer_.gen_src = source_print;
    printer_.gen_copy_dir = VString(copy_dir.empty() ? "" : (dir_ + "/" + copy_dir).c_str());
    print_msgs_.Clear();
    std::string out = dir_ + "/printed.cbl";
    rc_ = printer_.PrettyPrintToFile(VString(out.c_str()), tree_, &print_msgs_);
    return ReadWholeFile(out);
  }
  std::string PrintMessages() const { return print_support::MessagesText(print_msgs_); }

  std::string dir_;
  VogPrettyPrinterImpl printer_;
  VogTokenList print_msgs_;
  int rc_ = -1;
};

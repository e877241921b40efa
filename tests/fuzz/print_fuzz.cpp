// Fuzz target of the printer: the input is a COBOL program, found
// copybooks in seeds/cobol-copy under the working folder (run_fuzz.sh puts
// them there). A program that parses into a tree is printed in PrettyPrint
// mode and in SourcePrint mode, with its copybooks written back to a folder
// of their own; the tree is left as the parser made it, so a SourcePrint that
// answers 0 on a program that parsed without a message must give back the
// source text: the program and each copybook as they were read, byte for
// byte. Anything else is a finding.
#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"
#include "vog/printer/printer.h"
#include "vog/tree/expr.h"

namespace {

using fuzzfiles::Slurp;

// The names of the files in a folder.
std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") names.push_back(n);
  }
  ::closedir(d);
  return names;
}

void Finding(const char* what, const std::string& want, const std::string& got) {
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  std::fprintf(stderr, "print fuzz: %s differs at byte %zu\n--- read:\n%.200s\n--- printed:\n%.200s\n", what, i,
               want.c_str() + (i > 60 ? i - 60 : 0), got.c_str() + (i > 60 ? i - 60 : 0));
  std::abort();
}

VogParserImpl& Parser() {
  static VogParserImpl* parser = [] {
    VogParserImpl* p = new VogParserImpl;
    p->message_callback = [](int, const VogTxtPosn*, const VString*) {};
    VStringList errors;
    SetCLFlagFromEnv(p->DeclareOptions(0xff), VString("-lang=ansi85 -copylib-dir=seeds/cobol-copy -copylib-sfx=,.cpy"),
                     &errors);
    p->ApplyOptions(nullptr);
    return p;
  }();
  return *parser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source = fuzzfiles::Path("p.cbl");
  const std::string copies = fuzzfiles::Path("copies");
  if (!fuzzfiles::Write(source, data, size)) return 0;
  VogExpr* tree = nullptr;
  VogTokenList parse_messages;
  int parse_rc = Parser().Parse(VString(source.c_str()), &tree, &parse_messages);
  if (tree == nullptr) return 0;

  VogPrettyPrinterImpl printer;
  VString text;
  VogTokenList messages;
  printer.PrettyPrintToString(text, tree, &messages);

  for (const std::string& n : Files(copies)) ::unlink((copies + "/" + n).c_str());
  printer.gen_src = 1;
  printer.gen_copy_dir = VString(copies.c_str());
  messages.Clear();
  const std::string printed = fuzzfiles::Path("printed.cbl");
  unsigned char rc = printer.PrettyPrintToFile(VString(printed.c_str()), tree, &messages);
  // A parse with messages may have dropped text (a line the lexer could not
  // read, tokens an error took), which no printer can give back: the
  // comparison is for clean parses.
  if (rc == 0 && parse_rc == VOG_PARSE_OK) {
    std::string want(reinterpret_cast<const char*>(data), size);
    std::string got = Slurp(printed);
    if (want != got) Finding("the program", want, got);
    // Each copybook written back is the copybook read.
    for (const std::string& n : Files(copies)) {
      std::string original = Slurp("seeds/cobol-copy/" + n);
      std::string back = Slurp(copies + "/" + n);
      if (original != back) Finding(("copybook " + n).c_str(), original, back);
    }
  }
  delete tree;
  return 0;
}

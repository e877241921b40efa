// Fuzz target of the parser: the input is a COBOL program (found copybooks
// in seeds/cobol-copy under the working folder, as for the printer's
// target), parsed with EXEC SQL and EXEC CICS on in the dialect its first
// byte picks, with the data layout computed. Only a crash, a hang, a leak or
// a sanitizer report is a finding: what the parse answers is not judged.
// Without the printing that the printer's target does, it runs more
// programs in the same time.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_files.h"
#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"

namespace {

// The dialects whose keywords and rules differ most.
const char* const kDialects[] = {"-lang=ansi85", "-lang=mf", "-lang=osvs", "-lang=acu"};
constexpr int kDialectCount = sizeof kDialects / sizeof kDialects[0];

VogParserImpl& Parser(int dialect) {
  static VogParserImpl* parsers[kDialectCount] = {};
  VogParserImpl*& p = parsers[dialect];
  if (p == nullptr) {
    p = new VogParserImpl;
    p->message_callback = [](int, const VogTxtPosn*, const VString*) {};
    VStringList errors;
    const std::string options =
        std::string(kDialects[dialect]) + " -sql -cics -copylib-dir=seeds/cobol-copy -copylib-sfx=,.cpy";
    SetCLFlagFromEnv(p->DeclareOptions(0xff), VString(options.c_str()), &errors);
    p->ApplyOptions(nullptr);
    p->leng_offs = 1;
  }
  return *p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int dialect = size > 0 ? data[0] % kDialectCount : 0;
  const std::string source = fuzzfiles::Path("p.cbl");
  if (!fuzzfiles::Write(source, data, size)) return 0;
  static bool quiet = [] {
    VogExpr::error_callback = [](int, const VogTxtPosn*, const VString*) {};
    return true;
  }();
  (void)quiet;
  VogExpr* tree = nullptr;
  VogTokenList messages;
  Parser(dialect).Parse(VString(source.c_str()), &tree, &messages);
  delete tree;
  return 0;
}

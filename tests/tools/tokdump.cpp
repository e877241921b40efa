// tokdump: prints the token stream of COBOL source files as the lexer and
// preprocessor deliver it, one token a line, with the lexer's messages.
//
//   tokdump [parser options] [-show-before] [-lex-trace=N] [-quiet] file...
//
// Parser options are those of the parser ("-lang=mf", "-line-format=free",
// "-copylib-dir=DIR", "-copylib-sfx=.cbl", "-set-constants=A'X'", ...).
// Each token line reads:  T <tab> position <tab> kind name <tab> text
// (B lines show the tokens in front of a token with -show-before, X lines
// the text of EXEC blocks that the lexer does not scan, N lines NOTE text).
// At the end of each file: "Tokens: n, Lines: n, Errors: n, Warnings: n".
// -help prints the usage and the options.
// Exit code: 0 clean, 1 when an error was reported, 2 bad options, no file
// or a file that cannot be opened.
#include <iostream>
#include <map>
#include <string>

#include "command_line.h"
#include "lbase/flags.h"
#include "lbase/strlist.h"
#include "lbase/vstring.h"
#include "vog/lexer/lexer.h"
#include "vog/ops/oper.h"
#include "vog/parser/settings.h"
#include "vog/tokens/message.h"
#include "vog/tree/expr_oper.h"
#include "vog/tree/leaves.h"
#include "vog/tree/named.h"

namespace {
// The parser object only serves its options here; it parses nothing.
class OptionsOnly : public VogParser {
 public:
  int Parse(const VString&, VogExpr**, VogTokenList*) override { return 1; }
};

const char kUsage[] = "tokdump [parser options] [-show-before] [-lex-trace=N] [-quiet] FILE...";

int show_before = 0;
int quiet = 0;
int lex_trace = 0;
int help = 0;

void PrintToken(char tag, const VogToken* t) {
  if (quiet) return;
  std::cout << tag << '\t';
  t->range.beg.Print(std::cout);
  std::cout << '\t';
  if (const char* n = VogTokenKindName(t->kind))
    std::cout << n;
  else if (t->kind > 0 && t->kind < 256)
    std::cout << "TokenChar";
  else
    std::cout << "Token #" << t->kind;
  std::cout << '\t' << t->text << '\n';
}

void PrintWord(char tag, const VogTextWord* w) {
  if (show_before)
    for (VogTokenCell* c = w->before.first; c; c = c->next)
      if (c->token) PrintToken('B', c->token);
  PrintToken(tag, w->token);
}

int DumpFile(const VString& path, const VogLexerSettings& settings) {
  VogExprOper file_node(COBOL_FILE);
  VogLexer lexer(
      [](int kind, const VogTxtPosn* posn, const VString* text) { VogPrintPosnMessage(kind, posn, text); },
      [](VogTextWord* w) -> VogExpr* {
        PrintWord('X', w);
        delete w;
        return nullptr;
      },
      [](VogTextWord* w) { PrintWord('N', w); },
      [&file_node](const VString& name) -> VogExpr* {
        // Constants set by directives are declared in the file's symbol table.
        VogExpr* table = file_node.Args(FILE_SYMBOL_TABLE);
        return table && table->oper == SYMBOL_TABLE_ELT_LIST ? table->SymTabFind(name, nullptr) : nullptr;
      },
      [&file_node]() -> VogExpr* { return &file_node; });
  lexer.settings = settings;
  lexer.settings.trace = lex_trace;
  lexer.Reset();
  const uint16_t errors_before = VogErrorCount;
  if (lexer.SetInput(path) != 0) return 2;
  for (int i = 0; i < settings.set_constants.count; ++i)
    if (!settings.set_constants.items[i].IsEmpty()) lexer.DefineConstant(settings.set_constants.items[i], &file_node);
  for (;;) {
    VogTextWord* w = lexer.GetToken();
    PrintWord('T', w);
    // Statement nodes are the token reader's business; they are not kept.
    lexer.DropPendingOf(w->token->kind);
    const bool end = w->token->kind == SEP_EOF;
    delete w;
    if (end) break;
  }
  lexer.EndInput();
  const int errors = static_cast<uint16_t>(VogErrorCount - errors_before);
  std::cout << "Tokens: " << lexer.token_count << ", Lines: " << lexer.line_count << ", Errors: " << errors
            << ", Warnings: " << VogWarningCount << "\n";
  return errors > 0 ? 1 : 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return NoArgumentsGiven("tokdump", kUsage);
  OptionsOnly parser;
  CLFlagTable& table = parser.DeclareOptions(0xff);
  VString err;
  const CLFlag own[] = {
      {'b', "help", &help, nullptr, nullptr, nullptr, 0, "Print the usage and the options", 0xff},
      {'b', "show-before", &show_before, nullptr, nullptr, nullptr, 0, "Print the tokens in front of each token", 0xff},
      {'b', "quiet", &quiet, nullptr, nullptr, nullptr, 0, "Print messages and the summary only", 0xff},
      {'n', "lex-trace", &lex_trace, nullptr, nullptr, nullptr, 0, "Lexer trace bits", 0xff},
      {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0}};
  if (VogAddCommandLineFlags(table, own, err, 0xff) != 0) {
    std::cerr << "tokdump: " << err << "\n";
    return 2;
  }
  VStringList files, errors;
  if (SetCLFlag(table, 1, argc, argv, &files, &errors) != 0) {
    for (const VStringListElt* c = errors.First(); c; c = c->next) std::cerr << "tokdump: " << c->text << "\n";
    return 2;
  }
  if (help) {
    PrintDriverHelp(kUsage, table, argc, argv);
    return 0;
  }
  if (parser.ApplyOptions(&err) != 0) {
    std::cerr << "tokdump: " << err << "\n";
    return 2;
  }
  if (files.Count() == 0) {
    std::cerr << "tokdump: usage: " << kUsage << "\n";
    return 2;
  }
  VogLexerSettings settings;
  VogCopyParserSettings(parser, settings);
  int rc = 0;
  for (VStringListElt* e = files.First(); e; e = e->next) {
    VogErrorCount = 0;
    VogWarningCount = 0;
    if (!quiet) std::cout << "File: " << e->text << "\n";
    int r = DumpFile(e->text, settings);
    if (r > rc) rc = r;
  }
  std::cout.flush();
  return rc;
}

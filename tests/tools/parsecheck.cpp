// parsecheck: parses each COBOL file named on the command line with the
// parser options given there, and prints one line per file (name, parse
// result, error and warning counts) followed by its messages with their
// positions.
//
//   parsecheck [parser options] file...
//   e.g. parsecheck -lang=ansi85 -copylib-dir=copy,copyalt -copylib-sfx=,.cpy NC101A.CBL
//   -tree prints the parsed tree of each file, -layout its data layout listing,
//   -stmts its statements, one a line: "line:column OPER filled-slot-count",
//   -depth the number of levels of its tree at the end of the file's line.
//
// -help prints the usage and the options.
//
// Severe and terminal messages (printed as they come, ahead of the file's
// line) count as errors. Exit code: 0 when every file parsed with result 0
// or 1 and drew no severe or terminal message, 1 otherwise, 2 on bad
// options.
#include <cstdio>
#include <iostream>
#include <vector>

#include "command_line.h"
#include "lbase/flags.h"
#include "message_lines.h"
#include "lbase/strlist.h"
#include "vog/grammar/actions/act_print.h"
#include "vog/layout/layout.h"
#include "vog/parser/parser.h"
#include "vog/tree/expr.h"
#include "vog/tree/walk.h"

namespace {

const char kUsage[] = "parsecheck [parser options] [-tree] [-layout] [-stmts] [-depth] FILE...";

// Severe and terminal messages of the file being parsed: they bypass the
// message list but count as errors.
int severe_count = 0;

void PrintMessage(int kind, const VogTxtPosn* posn, const VString* text) {
  // Information and severe messages that bypass the list.
  if (kind == MSG_SEVERE || kind == MSG_TERMINAL) ++severe_count;
  PrintMessageLine(kind, posn, text ? *text : VString());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return NoArgumentsGiven("parsecheck", kUsage);
  static VogParserImpl parser;
  parser.message_callback = PrintMessage;
  parser.DeclareOptions(0xff);
  int help = 0, show_tree = 0, show_layout = 0, show_stmts = 0, show_depth = 0;
  CLFlag extra[] = {{'b', "help", &help, nullptr, nullptr, nullptr, 0, "Print the options", 0xff},
                    {'b', "trace", &parser.parser_trace, nullptr, nullptr, nullptr, 0,
                     "Trace the tokens handed to the grammar", 0xff},
                    {'b', "posn-trace", &parser.position_trace, nullptr, nullptr, nullptr, 0,
                     "Trace the token hand-out after reductions", 0xff},
                    {'b', "tree", &show_tree, nullptr, nullptr, nullptr, 0,
                     "Print the parsed tree (empty slots and null nodes shown apart)", 0xff},
                    {'b', "stmts", &show_stmts, nullptr, nullptr, nullptr, 0,
                     "List the statements of the parsed tree", 0xff},
                    {'b', "layout", &show_layout, nullptr, nullptr, nullptr, 0,
                     "Print the data layout listing", 0xff},
                    {'b', "depth", &show_depth, nullptr, nullptr, nullptr, 0,
                     "Print the number of levels of the parsed tree", 0xff},
                    {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0}};
  VString err;
  VogAddCommandLineFlags(parser.options, extra, err, 0xff);
  VStringList files;
  if (ReadDriverCommandLine("parsecheck", parser, argc, argv, files) != 0) return 2;
  if (help) {
    PrintDriverHelp(kUsage, parser.options, argc, argv);
    return 0;
  }
  if (ApplyDriverOptions("parsecheck", parser) != 0) return 2;
  int bad = 0;
  long lines = 0;
  for (const VStringListElt* c = files.First(); c; c = c->next) {
    VogTokenList messages;
    VogExpr* tree = nullptr;
    severe_count = 0;
    int rc = parser.Parse(c->text, &tree, &messages);
    int errs = severe_count, warns = 0;
    for (VogTokenCell* m = messages.first; m; m = m->next) {
      if (m->token->kind == MSG_ERR) ++errs;
      if (m->token->kind == MSG_WARN) ++warns;
    }
    std::cout << c->text << " " << rc << " errors=" << errs << " warnings=" << warns;
    if (show_depth) std::cout << " depth=" << VogTreeDepth(tree);
    std::cout << "\n";
    PrintMessageLines(messages);
    if (show_stmts) VogPrintStatements(std::cout, tree);
    if (show_tree) VogPrintParsedTree(std::cout, tree);
    if (show_layout && tree != nullptr) VogPrintDataLayout(std::cout, tree);
    if ((rc != 0 && rc != 1) || severe_count > 0) bad = 1;
    lines += parser.line_count;
    delete tree;
  }
  std::cout.flush();
  if (!std::cout) return 1;
  return bad;
}

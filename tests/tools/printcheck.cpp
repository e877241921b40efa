// printcheck: parses a COBOL file and prints its tree back as COBOL.
//
//   printcheck [parser and printer options] INPUT OUTPUT
//   e.g. printcheck -lang=ansi85 -copylib-dir=copy -no-gen-src -gen-line-format=fixed NC101A.CBL out.cbl
//
// The parser's options are those of parsecheck, the printer's go by their
// names (-gen-src for SourcePrint mode, -no-gen-src for PrettyPrint mode,
// -gen-line-format=..., -gen-copy-dir=..., ...). It prints the parse result
// line as parsecheck does ("INPUT rc errors=N warnings=M" and the parse
// messages), then the printer's messages and "printed OUTPUT rc=0", or,
// when nothing was printed, "nothing printed to OUTPUT rc=R: it keeps what
// it held" (or, after a device failed while a file's old text was
// overwritten, "printing to OUTPUT failed rc=R: " and what each file holds
// now). A parse that gave no tree is followed by "printcheck: no tree to
// print" and, where the source named free format before the first error
// of a fixed-format reading, the line that names -line-format=free
// (Layscan's advice). Where OUTPUT is what standard output is and no regular file
// (/dev/stdout into a pipe), those lines go to standard error, so that the
// pipe holds the print alone. -help prints the usage and the options.
// Exit code: 0 when the tree printed (whatever the parse result line says),
// 1 when printing failed (no file is then written, and OUTPUT and the
// copybook files keep what they held, save after a device failure in
// place, which the last line says) or the parse gave no tree, 2 on bad
// options.
//
//   printcheck -round-trip DIR [options] FILE...
// prints each file in PrettyPrint mode into DIR (copybooks into DIR/copy),
// parses the printed text again and compares the trees (TIC text,
// positions aside); a file that parses with errors is not printed
// ("parse-rc=N"). One line per file: "FILE ok PRINTED", or "FILE fail WHAT",
// followed by "  missing: OPER..." naming the operations without a template.
// When the trees differ, both compared TIC texts are left in DIR as
// PRINTED.before.tic and PRINTED.after.tic, to be compared with diff.
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <string>

#include "command_line.h"
#include "../vog/print_support.h"
#include "lbase/flags.h"
#include "lbase/out_file.h"
#include "message_lines.h"
#include "lbase/strlist.h"
#include "vog/parser/parser.h"
#include "vog/printer/printer.h"
#include "vog/tree/expr.h"

namespace {

const char kUsage[] =
    "printcheck [parser and printer options] INPUT OUTPUT\n"
    "       printcheck -round-trip=DIR [parser and printer options] FILE...";

int severe_count = 0;

void PrintMessage(int kind, const VogTxtPosn* posn, const VString* text) {
  if (kind == MSG_SEVERE || kind == MSG_TERMINAL) ++severe_count;
  PrintMessageLine(kind, posn, text ? *text : VString());
}

// The parse result line of parsecheck.
int ParseAndReport(VogParserImpl& parser, const VString& file, VogExpr** tree) {
  VogTokenList messages;
  severe_count = 0;
  int rc = parser.Parse(file, tree, &messages);
  int errs = severe_count, warns = 0;
  for (VogTokenCell* m = messages.first; m; m = m->next) {
    if (m->token->kind == MSG_ERR) ++errs;
    if (m->token->kind == MSG_WARN) ++warns;
  }
  std::cout << file << " " << rc << " errors=" << errs << " warnings=" << warns << "\n";
  PrintMessageLines(messages);
  return rc;
}

int RoundTrips(VogParserImpl& parser, VogPrettyPrinterImpl& printer, const std::string& dir,
               const VStringList& files) {
  int bad = 0;
  std::string copy_dir = dir + "/copy";
  mkdir(dir.c_str(), 0777);
  for (const VStringListElt* c = files.First(); c; c = c->next) {
    VogExpr* tree = nullptr;
    VogTokenList messages;
    severe_count = 0;
    int rc = parser.Parse(c->text, &tree, &messages);
    print_support::RoundTrip rt;
    rt.parse_rc = rc;
    std::string what, printed;
    if (rc >= 2) {
      // A tree with syntax errors is no program to print back.
      what = "parse-rc=" + std::to_string(rc);
    } else if (tree == nullptr) {
      what = "no-tree";
    } else {
      printed = dir + "/" + VogFileBaseName(c->text, 1).CStr();
      print_support::PrintAndReparseTree(tree, parser, printer, printed, copy_dir, rt);
      if (rt.print_rc != 0) {
        what = "print-rc=" + std::to_string(rt.print_rc);
      } else if (rt.reparse_rc != rc) {
        what = "reparse-rc=" + std::to_string(rt.reparse_rc) + "/" + std::to_string(rc);
      } else if (!rt.tic_equal) {
        what = "tree-differs";
        std::ofstream(printed + ".before.tic", std::ios::binary) << rt.tic_before;
        std::ofstream(printed + ".after.tic", std::ios::binary) << rt.tic_after;
      }
    }
    std::cout << c->text << " " << (what.empty() ? "ok " + printed : "fail " + what) << "\n";
    if (!rt.missing_templates.empty()) {
      std::cout << "  missing:";
      for (const std::string& op : rt.missing_templates) std::cout << " " << op;
      std::cout << "\n";
    }
    if (!what.empty()) bad = 1;
    delete tree;
  }
  return bad;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return NoArgumentsGiven("printcheck", kUsage);
  static VogParserImpl parser;
  static VogPrettyPrinterImpl printer;
  parser.message_callback = PrintMessage;
  parser.DeclareOptions(0xff);
  int help = 0;
  VString round_trip;
  CLFlag extra[] = {{'b', "help", &help, nullptr, nullptr, nullptr, 0, "Print the options", 0xff},
                    {'s', "round-trip", nullptr, nullptr, &round_trip, nullptr, 0,
                     "Print each file into this folder, parse it again and compare the trees", 0xff},
                    {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0}};
  VString err;
  if (VogAddCommandLineFlags(parser.options, extra, err, 0xff) != 0 ||
      VogAddCommandLineFlags(parser.options, printer.DeclareOptions(0xff), err, 0xff) != 0) {
    std::cerr << "printcheck: " << err << "\n";
    return 2;
  }
  VStringList files;
  if (ReadDriverCommandLine("printcheck", parser, argc, argv, files) != 0) return 2;
  if (help) {
    PrintDriverHelp(kUsage, parser.options, argc, argv);
    return 0;
  }
  if (ApplyDriverOptions("printcheck", parser) != 0) return 2;
  if (round_trip.Len() > 0) {
    int bad = RoundTrips(parser, printer, round_trip.CStr(), files);
    std::cout.flush();
    return std::cout ? bad : 1;
  }
  if (files.Count() != 2) {
    std::cerr << "printcheck: usage: " << kUsage << "\n";
    return 2;
  }
  const VString& input = files.First()->text;
  const VString& output = files.First()->next->text;
  // A print into what standard output is (a pipe) is the print alone: the
  // run's own lines go to standard error then.
  VogKeepStdoutFor(output);
  VogExpr* tree = nullptr;
  ParseAndReport(parser, input, &tree);
  int bad = 0;
  if (tree == nullptr) {
    std::cout << "printcheck: no tree to print\n";
    VogTxtPosn at;
    VString advice;
    if (parser.LineFormatAdvice(&at, &advice)) PrintMessageLine(MSG_INFO, &at, advice);
    bad = 1;
  } else {
    VogTokenList messages;
    unsigned char pr = printer.PrettyPrintToFile(output, tree, &messages);
    PrintMessageLines(messages);
    // A print that fails writes nothing, unless a device failed while a
    // file's old text was overwritten: the line says which.
    if (pr == 0) {
      std::cout << "printed " << output << " rc=0\n";
    } else if (printer.OutputsLeft().empty()) {
      std::cout << "nothing printed to " << output << " rc=" << static_cast<int>(pr) << ": it keeps what it held\n";
    } else {
      std::cout << "printing to " << output << " failed rc=" << static_cast<int>(pr) << ": " << printer.OutputsLeft()
                << "\n";
    }
    if (pr != 0) bad = 1;
  }
  delete tree;
  std::cout.flush();
  if (!std::cout) return 1;
  return bad;
}

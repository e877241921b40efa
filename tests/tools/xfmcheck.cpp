// xfmcheck: the transformation test driver.
//
//   xfmcheck -xfm=NAME [parser and reporting options] INPUT OUTPUT
//   xfmcheck -vog=FILE [parser and reporting options] INPUT OUTPUT
//     parses INPUT, applies the transformation or block registered as NAME
//     (or stored in the .vog file) over the whole tree and prints the tree
//     it leaves as COBOL to OUTPUT (printer options as printcheck takes
//     them). Reporting options: -conv-info (a message for each
//     application), -conv-list (the applied transformations afterwards),
//     -find-only (search only: report, change nothing). Messages go to
//     standard output with their positions. Exit code: 0, 1 when the
//     transformation failed or the output could not be written, 2 on bad
//     options or input.
//
//   xfmcheck -xfm=NAME -twice [parser options] file...
//     searches with the transformation over each file (which must change
//     nothing), then applies it twice: the second application must change
//     nothing, and the tree must pass the tree check. One line
//     per file: its name, the parse result and "ok applied=N" (applications
//     counted the first time) or what went wrong. With -print-dir=DIR each
//     file is also printed before (DIR/orig/NAME) and after (DIR/NAME) and
//     both texts are parsed again; the line ends with
//     "printed=P0/P reparsed=R0/R", the print and reparse results before and
//     after (-1: not reached), and, when the transformed tree printed,
//     "reprinted=same" when its printed text, read back, transformed again
//     and printed into DIR/again, is the same text ("differs" otherwise).
//
//   xfmcheck [parser options] file...
//     checks the framework over each file: a search-only run must leave the
//     tree's TIC text unchanged, every walk must visit every node once, and
//     the tree that an applying run leaves (every data item renamed, every
//     number leaf replaced by a fresh copy) must pass the tree check. One
//     line per file: its name, the parse result and "ok" with the number of
//     data items renamed, or what went wrong.
//
// In the file modes the exit code is 0 when every file was ok, 1 when one
// was not, 2 on bad options. -help prints the usage and the options.
#include <sys/stat.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "command_line.h"
#include "../vog/print_support.h"
#include "lbase/flags.h"
#include "lbase/out_file.h"
#include "vog/parser/parser.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/expr.h"
#include "vog/tree/tic.h"
#include "vog/printer/printer.h"
#include "vog/xfm/catalogue/catalogue.h"
#include "vog/xfm/xfm.h"

namespace {

const char kUsage[] =
    "xfmcheck -xfm=NAME|-vog=FILE [parser, printer and reporting options] INPUT OUTPUT\n"
    "       xfmcheck -xfm=NAME -twice [-print-dir=DIR] [parser options] FILE...\n"
    "       xfmcheck [parser options] FILE...";

// Counts the nodes a walk visits: every node but empty slots and null nodes.
long CountNodes(VogExpr* n) {
  if (!n || n->oper == NULL_NODE) return 0;
  long c = 1;
  for (int i = 0; i < n->arg_no; ++i) c += CountNodes(n->Args(i));
  return c;
}

std::string Tic(VogExpr* tree) {
  std::ostringstream os;
  VogPutTicTree(tree, os);
  return os.str();
}

// Gives every data item a new name, through the symbol table.
class XfmRenameEveryDataItem : public VogTransform {
 public:
  long calls = 0;
  int renamed = 0;
  XfmRenameEveryDataItem() : VogTransform(VString("RenameEveryDataItem"), VString("rename every data item")) {}
  VogTransform* Clone() const override { return new XfmRenameEveryDataItem(*this); }
  VString ClassName() const override { return VString("RenameEveryDataItem"); }
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) override {
    ++calls;
    if (node->oper != NAMED_OBJ_DEF || !node->parent || node->parent->oper != DECL_DD_ENTRY) return 'A';
    WillTransform(this, 0);
    if (!apply) return 0;
    if (VogRenameDefAndAllUses(node, VStringPrintf("XD-%d", renamed + 1), 1) == 0) ++renamed;
    return 0;
  }
};

// Replaces every number leaf by a fresh copy of itself: the walk must go on
// with the sibling that followed it.
class XfmFreshNumbers : public VogTransform {
 public:
  long calls = 0;
  XfmFreshNumbers() : VogTransform(VString("FreshNumbers"), VString("replace number leaves")) {}
  VogTransform* Clone() const override { return new XfmFreshNumbers(*this); }
  VString ClassName() const override { return VString("FreshNumbers"); }
  unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList*, VogExpr**) override {
    ++calls;
    if (node->oper != INT_NUM_CONST || !node->parent) return 'A';
    WillTransform(this, 0);
    if (apply) delete node->ReplThis(node->Clone());
    return 0;
  }
};

std::string Check(VogExpr* tree) {
  long nodes = CountNodes(tree);
  XfmBlock block(VString("Check"), VString("rename and replace"));
  block.by_trans_first = 0;
  XfmRenameEveryDataItem* rename = new XfmRenameEveryDataItem();
  XfmFreshNumbers* fresh = new XfmFreshNumbers();
  block.AddRef(rename, 1);
  block.AddRef(fresh, 1);
  VogTokenList messages;

  // Search only: every node once, nothing changed.
  std::string before = Tic(tree);
  int rc = block.ApplyAll(tree, 0, &messages, nullptr);
  if (rc) return "search-rc=" + std::to_string(rc);
  if (Tic(tree) != before) return "search-changed-tree";
  if (rename->calls != nodes) return "search-visits=" + std::to_string(rename->calls) + "/" + std::to_string(nodes);

  // Replacing every number leaf keeps the shape: still every node once.
  fresh->calls = 0;
  rc = fresh->ApplyAll(tree, 1, &messages, nullptr);
  if (rc) return "replace-rc=" + std::to_string(rc);
  if (fresh->calls != nodes) return "replace-visits=" + std::to_string(fresh->calls) + "/" + std::to_string(nodes);

  // Renaming (which rewrites the uses as well) leaves a sound tree.
  rc = rename->ApplyAll(tree, 1, &messages, nullptr);
  if (rc) return "rename-rc=" + std::to_string(rc);
  rc = VogCheckTree(tree, &messages);
  if (rc) return "check-rc=" + std::to_string(rc);
  if (VogTransformStackDepth != 0 || VogTransExprPath.top != 0) return "state-left-behind";
  return "ok renamed=" + std::to_string(rename->renamed);
}

// Searches with t (which must change nothing), applies it, and applies it
// again: the second application must leave the TIC text as the first left
// it.
std::string Twice(VogTransform* t, VogExpr* tree) {
  VogTokenList messages;
  std::string original = Tic(tree);
  int rc = t->ApplyAll(tree, 0, &messages, nullptr);
  if (rc) return "search-rc=" + std::to_string(rc);
  if (Tic(tree) != original) return "search-changed-tree";
  for (int i = 0; i < VogAppliedTransformCount; ++i) VogAppliedTransforms[i] = VogAppliedTransform();
  VogAppliedTransformCount = 0;
  rc = t->ApplyAll(tree, 1, &messages, nullptr);
  if (rc) return "apply-rc=" + std::to_string(rc);
  long applied = 0;
  for (int i = 0; i < VogAppliedTransformCount; ++i) applied += VogAppliedTransforms[i].count;
  rc = VogCheckTree(tree, &messages);
  if (rc) return "check-rc=" + std::to_string(rc);
  std::string first = Tic(tree);
  rc = t->ApplyAll(tree, 1, &messages, nullptr);
  if (rc) return "again-rc=" + std::to_string(rc);
  if (Tic(tree) != first) return "second-application-changed-tree";
  if (VogTransformStackDepth != 0 || VogTransExprPath.top != 0) return "state-left-behind";
  return "ok applied=" + std::to_string(applied);
}

// Prints a tree (PrettyPrint mode) into the folder and parses the text
// again: "print-rc/reparse-rc" pieces for the verdict line.
void PrintInto(VogExpr* tree, VogParserImpl& parser, VogPrettyPrinterImpl& printer, const std::string& dir,
               const VString& file, int* print_rc, int* reparse_rc) {
  std::string base = VogFileBaseName(file, 1).CStr();
  print_support::RoundTrip rt;
  print_support::PrintAndReparseTree(tree, parser, printer, dir + "/" + base, dir + "/copy", rt);
  *print_rc = rt.print_rc;
  *reparse_rc = rt.reparse_rc;
}

// The printed program read back, transformed and printed again into
// DIR/again: the text must be the same, for a normalisation settles after
// one application. "same", "differs" or what failed.
std::string Reprint(VogTransform* t, VogParserImpl& parser, VogPrettyPrinterImpl& printer, const std::string& dir,
                    const VString& file) {
  std::string base = VogFileBaseName(file, 1).CStr();
  VogExpr* tree = nullptr;
  VogTokenList messages;
  int rc;
  {
    print_support::CopyDirFirst first(parser, dir + "/copy");
    rc = parser.Parse(VString((dir + "/" + base).c_str()), &tree, &messages);
  }
  std::string verdict;
  if (tree == nullptr || rc >= 2) {
    verdict = "parse-rc=" + std::to_string(rc);
  } else if (int a = t->ApplyAll(tree, 1, &messages, nullptr)) {
    verdict = "apply-rc=" + std::to_string(a);
  } else {
    printer.gen_src = 0;
    printer.gen_copy_dir = VString((dir + "/again/copy").c_str());
    int p = printer.PrettyPrintToFile(VString((dir + "/again/" + base).c_str()), tree, &messages);
    if (p != 0) {
      verdict = "print-rc=" + std::to_string(p);
    } else {
      std::ifstream a(dir + "/" + base, std::ios::binary), b(dir + "/again/" + base, std::ios::binary);
      std::stringstream ta, tb;
      ta << a.rdbuf();
      tb << b.rdbuf();
      verdict = ta.str() == tb.str() ? "same" : "differs";
    }
  }
  delete tree;
  return verdict;
}

void PrintMessages(const VogTokenList& messages) {
  for (VogTokenCell* c = messages.first; c; c = c->next)
    VogPrintPosnMessage(c->token->kind, &c->token->range.beg, &c->token->text);
}

// The transformation named by -xfm or stored in the -vog file.
VogTransform* MakeTransform(const VString& name, const VString& vog, VString& err) {
  VogTransform* t = nullptr;
  if (!vog.IsEmpty()) {
    if (VogTransform::LoadFromFile(vog, &t, err) != 0) return nullptr;
  } else if (VogTransform::NewByName(name, &t, err) != 0) {
    return nullptr;
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc <= 1) return NoArgumentsGiven("xfmcheck", kUsage);
  static VogParserImpl parser;
  static VogPrettyPrinterImpl printer;
  parser.DeclareOptions(0xff);
  VString xfm_name, vog_file, print_dir;
  int twice = 0, help = 0;
  CLFlag extra[] = {
      {'b', "help", &help, nullptr, nullptr, nullptr, 0, "Print the usage and the options", 0xff},
      {'s', "xfm", nullptr, nullptr, &xfm_name, nullptr, 0, "Transformation or block to apply, by class name", 0xff},
      {'s', "vog", nullptr, nullptr, &vog_file, nullptr, 0, "Transformation stored in a .vog file", 0xff},
      {'b', "conv-info", &VogConvInfo, nullptr, nullptr, nullptr, 0, "Report every application", 0xff},
      {'b', "conv-list", &VogConvList, nullptr, nullptr, nullptr, 0, "List the applied transformations", 0xff},
      {'b', "find-only", &VogFindOnly, nullptr, nullptr, nullptr, 0, "Only search: change nothing", 0xff},
      {'b', "twice", &twice, nullptr, nullptr, nullptr, 0, "Apply twice; the second time must change nothing",
       0xff},
      {'s', "print-dir", nullptr, nullptr, &print_dir, nullptr, 0,
       "With -twice: print each file before and after into this folder and parse both again", 0xff},
      {0, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0}};
  VString err;
  if (VogAddCommandLineFlags(parser.options, extra, err, 0xff) != 0 ||
      VogAddCommandLineFlags(parser.options, printer.DeclareOptions(0xff), err, 0xff) != 0) {
    std::cerr << "xfmcheck: " << err << "\n";
    return 2;
  }
  VStringList files;
  if (ReadDriverCommandLine("xfmcheck", parser, argc, argv, files) != 0) return 2;
  if (help) {
    PrintDriverHelp(kUsage, parser.options, argc, argv);
    return 0;
  }
  if (ApplyDriverOptions("xfmcheck", parser) != 0) return 2;
  bool by_name = !xfm_name.IsEmpty() || !vog_file.IsEmpty();
  VogTransform* t = nullptr;
  if (by_name) {
    t = MakeTransform(xfm_name, vog_file, err);
    if (!t) {
      std::cerr << "xfmcheck: " << err << "\n";
      return 2;
    }
  }

  if (by_name && !twice) {
    if (files.Count() != 2) {
      std::cerr << "xfmcheck: give INPUT and OUTPUT\n";
      delete t;
      return 2;
    }
    VString input = files.First()->text, output = files.First()->next->text;
    // A print into what standard output is (a pipe) is the print alone: the
    // run's own lines go to standard error then.
    VogKeepStdoutFor(output);
    VogTokenList messages;
    VogExpr* tree = nullptr;
    int prc = parser.Parse(input, &tree, &messages);
    if (!tree) {
      PrintMessages(messages);
      std::cerr << "xfmcheck: " << input << " could not be parsed (" << prc << ")\n";
      delete t;
      return 2;
    }
    int rc = t->InitAll(&messages);
    if (rc == 0) rc = t->ApplyAll(tree, VogFindOnly ? 0 : 1, &messages, nullptr);
    PrintMessages(messages);
    if (VogConvList && VogAppliedTransformCount > 0) {
      std::cout << "List of applied transformations:\n";
      for (int i = 0; i < VogAppliedTransformCount; ++i)
        std::cout << VogAppliedTransforms[i].count << " " << VogAppliedTransforms[i].name << "\n";
    }
    VogTokenList print_messages;
    int pr = printer.PrettyPrintToFile(output, tree, &print_messages);
    PrintMessages(print_messages);
    delete tree;
    delete t;
    std::cout.flush();
    if (pr != 0) {
      std::cerr << "xfmcheck: printing " << output << " answered " << pr << "\n";
      return 1;
    }
    if (rc) std::cerr << "xfmcheck: the transformation answered " << rc << "\n";
    return rc ? 1 : 0;
  }

  if (!print_dir.IsEmpty()) {
    for (const char* sub : {"", "/copy", "/orig", "/orig/copy", "/again", "/again/copy"})
      mkdir((std::string(print_dir.CStr()) + sub).c_str(), 0777);
  }
  int bad = 0;
  for (const VStringListElt* c = files.First(); c; c = c->next) {
    VogTokenList messages;
    VogExpr* tree = nullptr;
    bool printing = t && !print_dir.IsEmpty();
    int p0 = -1, r0 = -1, p = -1, r = -1;
    if (printing) {
      // The original first, from a parse of its own (printing normalises
      // the tree it prints).
      VogExpr* original = nullptr;
      VogTokenList m0;
      parser.Parse(c->text, &original, &m0);
      if (original) PrintInto(original, parser, printer, std::string(print_dir.CStr()) + "/orig", c->text, &p0, &r0);
      delete original;
    }
    int rc = parser.Parse(c->text, &tree, &messages);
    std::string result = !tree ? "no-tree" : t ? Twice(t, tree) : Check(tree);
    if (printing) {
      if (result.compare(0, 3, "ok ") == 0) PrintInto(tree, parser, printer, print_dir.CStr(), c->text, &p, &r);
      result += " printed=" + std::to_string(p0) + "/" + std::to_string(p) + " reparsed=" + std::to_string(r0) + "/" +
                std::to_string(r);
      if (p == 0) result += " reprinted=" + Reprint(t, parser, printer, print_dir.CStr(), c->text);
    }
    // One write per line: several drivers may share one output pipe.
    std::cout << c->text << " " << rc << " " << result << std::endl;
    if (result.compare(0, 3, "ok ") != 0) bad = 1;
    delete tree;
  }
  delete t;
  std::cout.flush();
  if (!std::cout) return 1;
  return bad;
}

// xfmcheck: parses each COBOL file named on the command line and runs
// transformations over the whole tree with ApplyAll: a search-only run must
// leave the tree's TIC text unchanged, every walk must visit every node once,
// and the tree that an applying run leaves (every data item renamed, every
// number leaf replaced by a fresh copy) must pass the tree check.
//
//   xfmcheck [parser options] file...
//
// Prints one line per file: its name, the parse result and "ok" with the
// number of data items renamed, or what went wrong. Exit code: 0 when every file was ok, 1 when one was not, 2 on
// bad options.
#include <iostream>
#include <sstream>
#include <string>

#include "lbase/flags.h"
#include "vog/parser/parser.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/expr.h"
#include "vog/tree/tic.h"
#include "vog/xfm/xfm.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  static VogParserImpl parser;
  parser.DeclareOptions(0xff);
  VStringList files, errors;
  if (SetCLFlag(parser.options, 1, argc, argv, &files, &errors) != 0) {
    for (const VStringListElt* c = errors.First(); c; c = c->next) std::cerr << "xfmcheck: " << c->text << "\n";
    return 2;
  }
  VString why;
  if (parser.ApplyOptions(&why) != 0) {
    std::cerr << "xfmcheck: " << why << "\n";
    return 2;
  }
  int bad = 0;
  for (const VStringListElt* c = files.First(); c; c = c->next) {
    VogTokenList messages;
    VogExpr* tree = nullptr;
    int rc = parser.Parse(c->text, &tree, &messages);
    std::string result = tree ? Check(tree) : "no-tree";
    // One write per line: several drivers may share one output pipe.
    std::cout << c->text << " " << rc << " " << result << std::endl;
    if (result.compare(0, 3, "ok ") != 0) bad = 1;
    delete tree;
  }
  std::cout.flush();
  if (!std::cout) return 1;
  return bad;
}

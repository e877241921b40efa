// VogTransform, the root class of every transformation: the catalogue's
// elementary COBOL-to-COBOL transformations, the blocks that apply other
// transformations, and the tools' own blocks and writers.
//
// A transformation is a named object that acts on one node of a syntax tree
// (ApplyOnce) and, through its walker, on a whole subtree (ApplyAll); it
// carries an option table, a table of references to other transformations
// (its members when it is a block), and it is saved to and loaded from the
// text of a .vog file. Every object of a derived class lives on the heap
// through the class allocation below, which keeps the live-instance table;
// only the registrars' prototypes are automatic objects.
//
// A derived class overrides Clone (a new object by its copy constructor),
// ClassName, ClassDescr and ApplyOnce, and where it has fields of its own
// Save, Load and Print, each of which calls the VogTransform operation first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

#include "lbase/flags.h"
#include "lbase/vstring.h"
#include "vog/tokens/token.h"
#include "vog/xfm/codes.h"
#include "vog/xfm/ref.h"

class VogExpr;
class VogLinkList;
class VogParserImpl;
class VogTreeIterator;
class VogPrettyPrinterImpl;
class VogTransform;
struct VogTransWalkContext;

// The version text at the head of every saved transformation.
#define VOG_TRANSFORM_VERSION "4-2-0"

// Skips a node and its subtree during a walk when it answers non-zero for
// (node, root of the walk).
typedef int (*VogTransCutOffFn)(VogExpr* node, VogExpr* root);
// The walk that ApplyAll runs.
typedef unsigned char (*VogTransWalkFn)(VogExpr* node, VogTransWalkContext* context);

// Makes a new heap object of one class (the caller owns it).
typedef VogTransform* (*VogTransformCreator)();

class VogTransform {
 public:
  VString inst_name;     // instance name: the name references use and the stored file's name
  VString inst_descr;    // free text; its first line is shown in application reports
  VString dir_name;      // directory of its .vog file, set when the storage loads it
  CLFlagTable options;   // filled by DeclareOptions; never copied
  VogTransCutOffFn cut_off = nullptr;
  VogTransWalkFn walker;
  int32_t ref_count = 0;
  VogTransformRef refs[VOG_TRANSFORM_REFS_MAX];
  int32_t is_owned = 0;  // the owned value of the last AddRef that took it in

  VogTransform(const VString& name, const VString& descr);
  // Names, directory, cut-off, walker and references; every owned member is
  // cloned (and enabled in the copy), the others are shared. The options
  // start empty.
  VogTransform(const VogTransform& other);
  VogTransform& operator=(const VogTransform&) = delete;

  // ---- virtual operations, in this order ----
  virtual VogTransform* Clone() const = 0;
  // Deletes the owned members.
  virtual ~VogTransform();
  virtual int Kind() const { return 0; }
  // Non-zero: the walks keep the path from the root to the node and check it
  // after an application.
  virtual int UsesExprPath() const { return 1; }
  virtual int Reserved() const { return 1; }
  virtual VString ClassName() const;
  virtual VString ClassDescr() const;
  virtual void DeclareOptions() {}
  // Called for each input file after parsing; StartForFile, which the tool
  // driver calls, passes its last three arguments on.
  virtual unsigned char Start(VogParserImpl* parser, VogPrettyPrinterImpl* printer, VogTokenList* messages);
  virtual unsigned char StartForFile(const VString& input_file, VogParserImpl* parser,
                                     VogPrettyPrinterImpl* printer, VogTokenList* messages);
  // Called for each input file before it is parsed; may replace the input
  // name by a file of its own for the driver to parse instead.
  virtual unsigned char PrepareInput(VString& input_file, VogParserImpl* parser,
                                     VogPrettyPrinterImpl* printer, VogTokenList* messages);
  // Resolves the references and initialises every enabled member.
  virtual unsigned char InitAll(VogTokenList* messages);
  // The action at one node. Contract: answer 'A' without any other effect
  // when the rule does not fit; else call WillTransform(this, silent) first;
  // with the apply flag 0 answer 0 without changing the tree; else edit the
  // tree and answer 0 or a failure code. *result, when asked for, may be set
  // to the node where the caller goes on.
  virtual unsigned char ApplyOnce(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result) = 0;
  // Applies the transformation to the whole subtree through its walker.
  virtual unsigned char ApplyAll(VogExpr* node, int apply, VogTokenList* messages, VogExpr** result);
  virtual void Save(std::ostream& os);
  // Reads everything after the class name: 0 or a reader's code with its
  // text in err.
  virtual unsigned char Load(std::istream& is, VString& err);
  virtual void Print(std::ostream& os);

  // ---- class allocation and the live-instance table ----
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);
  static void DeleteAll();

  // ---- class registry ----
  // 0, 111 (name registered already) or 112 (registry full).
  static int Register(const VogTransform& prototype, VogTransformCreator creator, VString& err);
  static int UnRegister(const VogTransform& prototype, VString& err);
  // Removes the entries from .. to-1; 0 or 110.
  static int UnRegister(int from, int to, VString& err);
  // A new object of the registered class: 0, or '<' with *out null.
  static int NewByName(const VString& class_name, VogTransform** out, VString& err);

  // ---- application ----
  static unsigned char SearchTransform(VogTransform* t, VogExpr* node, int apply, VogTokenList* messages,
                                       VogExpr** result);
  static void WillTransform(VogTransform* t, int silent);
  static unsigned char ApplyUntilDone(VogTransform* t, VogExpr* node, VogTokenList* messages, VogExpr** result);

  // ---- searches that never change the tree (search.h) ----
  // 0 with the iterator at the next (previous) node where t would apply,
  // 'D' when none is left, or SearchTransform's failure code.
  static unsigned char SearchNext(VogTransform* t, VogTreeIterator* it, VogTokenList* messages);
  static unsigned char SearchPrev(VogTransform* t, VogTreeIterator* it, VogTokenList* messages);
  // Appends every node of the iterator's subtree where t would apply.
  static unsigned char SearchAll(VogTransform* t, VogTreeIterator* it, VogLinkList* found, VogTokenList* messages);
  // *found 1 when t would apply at the node.
  static unsigned char TestAt(VogTransform* t, VogExpr* node, int* found, VogTokenList* messages);

  // ---- references ----
  int InsRef(const VogTransformRef& ref, int position);
  int AppendRef(const VogTransformRef& ref) { return InsRef(ref, -1); }
  int AddRef(VogTransform* t, int32_t owned);
  void RemoveRef(int position);
  VogTransform* FindRefTransform(const VString& name);
  unsigned char ResolveRefs(VogTokenList* messages);

  // ---- storage ----
  static unsigned char ReadVog(std::istream& is, VogTransform** out, VString& err);
  unsigned char SaveToFile(VString& err);
  static unsigned char LoadFromFile(const VString& path, VogTransform** out, VString& err);
};

// The default walker of every transformation.
unsigned char VogTransWalker(VogExpr* node, VogTransWalkContext* context);

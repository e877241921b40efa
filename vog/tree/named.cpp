// Named-object nodes and their two-way links.
#include "vog/tree/named.h"

#include <iostream>

#include "lbase/tic.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/glue.h"
#include "vog/tree/tic.h"
#include "vog/tree/walk.h"

// Both callers run this before they alter anything, so the hook can still read the old name from
// the node.
static inline void Hook5(VogExpr* node, const VString& text) {
  if (VogExpr::change_hook) VogExpr::change_hook(5, node, nullptr, 0, text);
}

// Enters me in the element's reference list, the back half of the link that the node's ste begins.
// In memory target carries the link; index matters only in the TIC text, hence the -1.
static void AddRef(VogExpr* target, VogExpr* me) {
  if (target && target->oper == SYMBOL_TABLE_ELT) static_cast<VogSymTabElt*>(target)->refs.Append(VogLink{me, -1});
}

static void RemoveRef(VogExpr* target, VogExpr* me) {
  if (target && target->oper == SYMBOL_TABLE_ELT) static_cast<VogSymTabElt*>(target)->refs.RemoveOne(me);
}

// Names live only in the elements, so renaming one renames every use and definition linked to it.
// The pointer leads to the element's own string and is good only while that element lives.
static const VString* EltName(const VogLink& l) {
  if (l.target && l.target->oper == SYMBOL_TABLE_ELT) return &static_cast<VogSymTabElt*>(l.target)->name;
  return &VogEmptyImage();
}

static int ReadLinkIndex(std::istream& is, VogLink& l, VString& err) {
  int32_t v = 0;
  int r = VogGetTicLinkIndex(is, &v, err);
  if (r) return r;
  // The node behind this number may not have been read yet, so target stays null until
  // ResolveLinksWalker runs over the whole tree. If reading fails first, the destructor finds no
  // target here to unregister from.
  l.target = nullptr;
  l.index = v;
  return 0;
}

static int ReadCat(std::istream& is, VogSymCat& cat, VString& err) {
  int v = 0;
  int r = GetTicIntNo(is, &v, 0, ':', err);
  if (r) return r;
  cat = static_cast<VogSymCat>(v);
  return 0;
}

// The symbol table of the nearest program above a node, or null.
static VogExpr* ProgramTable(VogExpr* node) {
  VogExpr* prog = VogAncestorWithOper(node, COBOL_PROGRAM);
  if (!prog || prog->arg_no <= PROG_SYMBOL_TABLE) return nullptr;
  VogArgSlot* s = prog->ArgSlots(PROG_SYMBOL_TABLE);
  return s ? s->arg : nullptr;
}

// Relinks a name use or definition to the element of a new name.
static void Relink(VogExpr* node, VogLink& ste, const VString& text) {
  Hook5(node, text);
  VogExpr* table = ProgramTable(node);
  if (!table) return;  // outside every program no element is made
  // The old element must forget the node before ste changes. With the entry left behind, deleting
  // that element later would blank the node's new link, since VogSymTabElt::DetachLinks clears ste
  // without checking what it names.
  RemoveRef(ste.target, node);
  VogSymTabElt* elt = table->SymTabFindOrAdd(text);
  ste.target = elt;
  ste.index = -1;
  AddRef(elt, node);
}

// ---- VogSymTabElt ----

VogSymTabElt::VogSymTabElt(const VString& n, VogSymCat c, const VogLinkList& r)
    : VogExpr(SYMBOL_TABLE_ELT), name(n), cat(c), refs(r) {}

// The copy starts with empty refs: the existing uses and definitions still point at the original,
// and both directions of a link must agree.
VogSymTabElt::VogSymTabElt(const VogSymTabElt& o)
    : VogExpr(o), name(o.name), cat(o.cat), undef_reported(o.undef_reported) {}

VogExpr* VogSymTabElt::Clone() const { return new VogSymTabElt(*this); }

VogSymTabElt::~VogSymTabElt() {
  DetachLinks();
  refs.Clear();
}

// Blanks ste in each listed use and definition, so that their destructors, run later, find a null
// target and do not reach into a freed element.
void VogSymTabElt::DetachLinks() {
  for (VogLinkCell* c = refs.first; c; c = c->next) {
    VogExpr* t = c->link.target;
    if (!t) continue;
    if (t->oper == NAMED_OBJ_DEF)
      static_cast<VogNamedObjDef*>(t)->ste = VogLink{};
    else if (t->oper == NAME_USE)
      static_cast<VogNameUse*>(t)->ste = VogLink{};
  }
}

// Renames in place, so linked nodes show the new name without being visited; SetImage on a single
// use moves just that use to another element.
int VogSymTabElt::SetImage(const VString& img, VString&) {
  Hook5(this, img);
  name = img;
  ResetFromSrcWalker(this);
  VogSymTabResort(this);  // the table stays sorted for later searches
  return 0;
}

void VogSymTabElt::PutTic(std::ostream& os) {
  VogExpr::PutTic(os);
  name.PutTicCounted(os);
  // The cast makes the stream write digits. VogSymCat is a one-byte type that would go out as a
  // character: CAT_DATA, 10, would become a newline.
  os << static_cast<int>(cat) << ':';
  refs.PutTic(os);
}

// Reads the fields in the order PutTic writes them, after GetTicOp has taken the operation and
// argument count. The first failing step ends the chain, and GetTicOp then deletes the node.
int VogSymTabElt::GetTic(std::istream& is, VString& err) {
  int r = VogExpr::GetTic(is, err);
  if (!r) r = name.GetTicCounted(is, err);
  if (!r) r = ReadCat(is, cat, err);
  if (!r) r = refs.GetTic(is, err);
  return r;
}

void VogSymTabElt::Dump(std::ostream& os) {
  VogDumpIndent(os);
  os << "SYMBOL_TABLE_ELT " << name << " cat=";
  VogPrintSymCat(os, cat);
  if (dump_level > 1) {
    os << " refs=";
    refs.Dump(os);
  }
  VogExpr::Dump(os);
}

// ---- VogNameUse ----

VogNameUse::VogNameUse(const VogLink& l) : VogExpr(NAME_USE), ste(l) { AddRef(ste.target, this); }

// A copy is a reference of its own, so the element lists both nodes and each leaves the list
// separately.
VogNameUse::VogNameUse(const VogNameUse& o) : VogExpr(o), ste(o.ste) { AddRef(ste.target, this); }

VogExpr* VogNameUse::Clone() const { return new VogNameUse(*this); }

VogNameUse::~VogNameUse() { RemoveRef(ste.target, this); }

void VogNameUse::DetachLinks() { RemoveRef(ste.target, this); }

const VString* VogNameUse::Image() { return EltName(ste); }
VString VogNameUse::Value() { return *EltName(ste); }

int VogNameUse::SetImage(const VString& img, VString&) {
  Relink(this, ste, img);
  return 0;
}

void VogNameUse::PutTic(std::ostream& os) {
  VogExpr::PutTic(os);
  os << static_cast<uint32_t>(ste.index) << ':';
}

int VogNameUse::GetTic(std::istream& is, VString& err) {
  int r = VogExpr::GetTic(is, err);
  if (!r) r = ReadLinkIndex(is, ste, err);
  return r;
}

void VogNameUse::Dump(std::ostream& os) {
  VogDumpIndent(os);
  os << "NAME_USE" << " img=" << *Image() << " ste=";
  ste.Dump(os);
  VogExpr::Dump(os);
}

// ---- VogNamedObjDef ----

VogNamedObjDef::VogNamedObjDef(VogSymCat c, const VogLink& l, const VogLinkList& u)
    : VogExpr(NAMED_OBJ_DEF), cat(c), ste(l), uses(u) {
  AddRef(ste.target, this);
}

// The copy joins the element's references but gets no uses, since those still name the original.
VogNamedObjDef::VogNamedObjDef(const VogNamedObjDef& o) : VogExpr(o), cat(o.cat), ste(o.ste) {
  AddRef(ste.target, this);
}

VogExpr* VogNamedObjDef::Clone() const { return new VogNamedObjDef(*this); }

VogNamedObjDef::~VogNamedObjDef() {
  DetachLinks();
  uses.Clear();
}

// Cuts the links on both sides: the uses lose their def and the element loses this definition.
// Either one left in place would point to freed memory.
void VogNamedObjDef::DetachLinks() {
  for (VogLinkCell* c = uses.first; c; c = c->next) {
    VogExpr* t = c->link.target;
    if (t && t->oper == NAMED_OBJ_USE) static_cast<VogNamedObjUse*>(t)->def = VogLink{};
  }
  RemoveRef(ste.target, this);
}

const VString* VogNamedObjDef::Image() { return EltName(ste); }
VString VogNamedObjDef::Value() { return *EltName(ste); }

int VogNamedObjDef::SetImage(const VString& img, VString&) {
  Relink(this, ste, img);
  return 0;
}

void VogNamedObjDef::PutTic(std::ostream& os) {
  VogExpr::PutTic(os);
  os << static_cast<int>(cat) << ':' << static_cast<uint32_t>(ste.index) << ':';
  uses.PutTic(os);
}

int VogNamedObjDef::GetTic(std::istream& is, VString& err) {
  int r = VogExpr::GetTic(is, err);
  if (!r) r = ReadCat(is, cat, err);
  if (!r) r = ReadLinkIndex(is, ste, err);
  if (!r) r = uses.GetTic(is, err);
  return r;
}

void VogNamedObjDef::Dump(std::ostream& os) {
  VogDumpIndent(os);
  os << "NAMED_OBJ_DEF" << " img=" << *Image() << " cat=";
  VogPrintSymCat(os, cat);
  if (dump_level > 1) {
    os << " ste=";
    ste.Dump(os);
    os << " uses=";
    uses.Dump(os);
  }
  VogExpr::Dump(os);
}

// ---- VogNamedObjUse ----

VogNamedObjUse::VogNamedObjUse() : VogExprOper(NAMED_OBJ_USE, static_cast<VogExpr**>(nullptr), 1) {
  SetArg(0, static_cast<VogExpr*>(nullptr), -1, 0);
}

VogNamedObjUse::VogNamedObjUse(VogExpr* names) : VogExprOper(NAMED_OBJ_USE, names) {}

VogNamedObjUse::VogNamedObjUse(const VogNamedObjUse& o)
    : VogExprOper(o), cat(o.cat), def(o.def), prefer_preceding_def(o.prefer_preceding_def) {
  // The copy names the same definition and must be in its uses, or deleting the definition would
  // leave the copy's def dangling.
  if (def.target && def.target->oper == NAMED_OBJ_DEF)
    static_cast<VogNamedObjDef*>(def.target)->uses.Append(VogLink{this, -1});
}

VogExpr* VogNamedObjUse::Clone() const { return new VogNamedObjUse(*this); }

VogNamedObjUse::~VogNamedObjUse() { DetachLinks(); }

void VogNamedObjUse::DetachLinks() {
  if (def.target && def.target->oper == NAMED_OBJ_DEF) static_cast<VogNamedObjDef*>(def.target)->uses.RemoveOne(this);
}

// Leaves the old definition's list before joining the new one. A null definition just unlinks; a
// node of another kind is stored as target but gets no list entry.
void VogNamedObjUse::SetDef(VogExpr* d) {
  DetachLinks();
  def.target = d;
  def.index = -1;
  if (d && d->oper == NAMED_OBJ_DEF) static_cast<VogNamedObjDef*>(d)->uses.Append(VogLink{this, -1});
}

void VogNamedObjUse::PutTic(std::ostream& os) {
  VogExprOper::PutTic(os);
  os << static_cast<int>(cat) << ':' << static_cast<uint32_t>(def.index) << ':';
}

int VogNamedObjUse::GetTic(std::istream& is, VString& err) {
  int r = VogExprOper::GetTic(is, err);
  if (!r) r = ReadCat(is, cat, err);
  if (!r) r = ReadLinkIndex(is, def, err);
  return r;
}

void VogNamedObjUse::Dump(std::ostream& os) {
  VogDumpIndent(os);
  os << "NAMED_OBJ_USE " << " cat=";
  VogPrintSymCat(os, cat);
  if (dump_level > 1) {
    os << " def=";
    def.Dump(os);
  }
  // Ends the node's own line, so it has to run before the arguments are dumped.
  VogExpr::Dump(os);
  DumpArgs(os);
}

// ---- categories ----

static constexpr const char* kCatNames[] = {
#define VOG_SYMCAT(number, name, display) display,
#include "vog/tree/symcats.def"
#undef VOG_SYMCAT
};

// The rows number the categories densely from 0, so a number indexes kCatNames.
static consteval bool CatRowsDense() {
  int i = 0;
// Compares each row with a running count. Rows numbered 0, 1, 3 fail at the third, where 3 meets
// 2, and the build stops; kCatNames[2] would otherwise hold the name of category 3.
#define VOG_SYMCAT(number, name, display) \
  if (number != i++) return false;
#include "vog/tree/symcats.def"
#undef VOG_SYMCAT
  return true;
}
static_assert(CatRowsDense());

std::ostream& VogPrintSymCat(std::ostream& os, VogSymCat cat) {
  // The bound grows with symcats.def. It is needed because ReadCat accepts numbers that have no
  // row.
  if (cat < sizeof(kCatNames) / sizeof(kCatNames[0]))
    os << kCatNames[cat];
  else
    os << "UDC#" << static_cast<int>(cat);
  return os;
}

VString VogSymCatStr(VogSymCat cat) {
  if (cat < sizeof(kCatNames) / sizeof(kCatNames[0])) return VString(kCatNames[cat]);
  return VStringPrintf("UDC#%d", static_cast<int>(cat));
}

/*
 * Collects the tree nodes that a record's layout depends on, by walking the record with
 * EntrySources. That callback handles PICTURE strings itself and starts a second walk with
 * ValueNames over OCCURS bounds and constant values, where names are resolved to definitions. Both
 * callbacks get the caller's vector as their ctx and append to it without removing duplicates.
 * SectionRecords adds whole sections for values that count from a section's start.
 */
#include "vog/layout/sources.h"

#include "vog/layout/layout.h"
#include "vog/layout/picture.h"
#include "vog/symtab/qualname.h"
#include "vog/tree/named.h"
#include "vog/tree/walk.h"

namespace {

// Every record of the section that holds entry: a start counted from the
// beginning of a section's storage takes the lengths of all records before.
void SectionRecords(VogExpr* entry, std::vector<VogExpr*>* sources) {
  // Each list met on the way up replaces the one before, so the outermost one is used. A null
  // entry, or one outside any list, adds nothing.
  VogExpr* list = nullptr;
  for (VogExpr* n = entry; n && (n->oper == DECL_DD_ENTRY || n->oper == DECL_CONST_ENTRY || n->oper == DECL_DD ||
                                 n->oper == DECL_DD_LIST);
       n = n->parent)
    if (n->oper == DECL_DD_LIST) list = n;
  if (!list) return;
  for (int i = 0; i < list->arg_no; ++i)
    if (VogExpr* it = list->Args(i); it && it->oper == DECL_DD) sources->push_back(it);
}

// The definitions that the value of an expression takes.
unsigned char ValueNames(VogExpr* node, void* ctx) {
  auto* sources = static_cast<std::vector<VogExpr*>*>(ctx);
  switch (node->oper) {
    case NAMED_OBJ_USE: {
      VogExpr* def = VogDefForNamedObjUse(node);
      if (def) sources->push_back(def);
      // The definition alone is not enough for START OF, as the item's offset depends on the
      // records around it.
      if (def && node->parent && node->parent->oper == EX_VAL_START_OF && def->parent)
        SectionRecords(def->parent, sources);
      return VOG_WALK_SKIP;
    }
    case EX_VAL_NEXT:
      SectionRecords(VogAncestorWithOper(node, DECL_CONST_ENTRY), sources);
      return VOG_WALK_CHILDREN;
    default:
      return VOG_WALK_CHILDREN;
  }
}

unsigned char EntrySources(VogExpr* node, void* ctx) {
  auto* sources = static_cast<std::vector<VogExpr*>*>(ctx);
  switch (node->oper) {
    case DECL_DD_ENTRY: {
      VogExpr* pic = VogSlotIfSet(node, DD_PICTURE);
      VogExpr* text = pic && pic->arg_no > 0 ? pic->Args(0) : nullptr;
      if (text && text->HasImage()) {
        std::vector<VString> names;
        VogPicCountNames(*text->Image(), &names);
        for (const VString& name : names) {
          VogSymTabElt* elt = VogPicCountElt(name, node);
          // Adds the target of each reference the element holds, not just the first one, which is
          // where the count's value is taken from.
          for (VogLinkCell* c = elt ? elt->refs.first : nullptr; c; c = c->next)
            if (c->link.target) sources->push_back(c->link.target);
        }
      }
      return VOG_WALK_CHILDREN;
    }
    case DX_OCCURS:
      VogWalkTree(VogSlotIfSet(node, DX_OCCURS__TIMES), ctx, {.pre = ValueNames});
      // Skipping the children keeps the clause's other operands out of the sources.
      return VOG_WALK_SKIP;
    case DECL_CONST_ENTRY:
      VogWalkTree(VogSlotIfSet(node, DDCONST_VALUE), ctx, {.pre = ValueNames});
      return VOG_WALK_SKIP;
    default:
      return VOG_WALK_CHILDREN;
  }
}

}  // namespace

void VogLayoutSources(VogExpr* node, std::vector<VogExpr*>* sources) {
  if (!node || !sources) return;
  VogWalkTree(node, sources, {.pre = EntrySources, .name = "VogLayoutSources"});
}

/*
 * Gives every transformation its common data handling: copying, destruction, the default per-file
 * steps, and the saved text form. Save and Load mirror each other field by field, except that the
 * version and class name are taken off the stream before Load is called. Ownership of references
 * decides what a copy clones and what the destructor deletes.
 */
#include "vog/xfm/transform.h"

#include "lbase/tic.h"

VogTransform::VogTransform(const VString& name, const VString& descr)
    : inst_name(name), inst_descr(descr), walker(VogTransWalker) {}

VogTransform::VogTransform(const VogTransform& other)
    : inst_name(other.inst_name),
      inst_descr(other.inst_descr),
      dir_name(other.dir_name),
      cut_off(other.cut_off),
      walker(other.walker),
      ref_count(other.ref_count),
      is_owned(other.is_owned) {
  for (int i = 0; i < ref_count; ++i) {
    const VogTransformRef& o = other.refs[i];
    VogTransformRef& r = refs[i];
    if (o.owned) {
      VogTransform* c = o.transformation ? o.transformation->Clone() : nullptr;
      // The name is taken from the clone, so reference and member agree even if the stored name
      // had differed.
      r.name = c ? c->inst_name : o.name;
      r.transformation = c;
      r.owned = 1;
      r.enabled = 1;
    } else {
      // Shares the pointer; as the copied entry is not owned either, neither object deletes it.
      r = o;
    }
  }
}

VogTransform::~VogTransform() {
  for (int i = 0; i < ref_count; ++i) refs[i].DeleteOwned();
}

static const char kAbstractClass[] = "VogTransform: this abstract class must NOT be allocated";

VString VogTransform::ClassName() const { return VString(kAbstractClass); }
VString VogTransform::ClassDescr() const { return VString(kAbstractClass); }

unsigned char VogTransform::Start(VogParserImpl*, VogPrettyPrinterImpl*, VogTokenList*) { return 0; }

unsigned char VogTransform::StartForFile(const VString&, VogParserImpl* parser, VogPrettyPrinterImpl* printer,
                                         VogTokenList* messages) {
  // The file name is dropped here, so a class that needs it must override this operation rather
  // than Start.
  return Start(parser, printer, messages);
}

unsigned char VogTransform::PrepareInput(VString&, VogParserImpl*, VogPrettyPrinterImpl*, VogTokenList*) {
  return 0;
}

// The order of fields is the file format: a change here needs the same change in Load, or in
// ReadVog for the first two.
void VogTransform::Save(std::ostream& os) {
  VString(VOG_TRANSFORM_VERSION).PutTic(os, ':');
  ClassName().PutTic(os, ':');
  inst_name.PutTic(os, ':');
  PutTicIntNo(os, ref_count, ':');
  inst_descr.PutTic(os, '\n');
  for (int i = 0; i < ref_count; ++i) {
    refs[i].name.PutTic(os, ':');
    PutTicIntNo(os, refs[i].enabled, '\n');
  }
}

unsigned char VogTransform::Load(std::istream& is, VString& err) {
  int rc = inst_name.GetTic(is, ':', err);
  if (rc) return static_cast<unsigned char>(rc);
  int count = 0;
  rc = GetTicIntNo(is, &count, 0, ':', err);
  if (rc) return static_cast<unsigned char>(rc);
  // Tested before anything is deleted or stored, so an oversized count leaves the references as
  // they were and cannot index past the table.
  if (count > VOG_TRANSFORM_REFS_MAX) {
    err = VStringPrintf("VogTransform::Load: %d references, at most %d can be held", count, VOG_TRANSFORM_REFS_MAX);
    return ';';
  }
  // Owned members that the loaded count leaves out can no longer be reached:
  // delete them, so that a later count cannot bring stale places back.
  for (int i = count; i < ref_count; ++i) {
    refs[i].DeleteOwned();
    refs[i] = VogTransformRef();
  }
  ref_count = count;
  rc = inst_descr.GetTic(is, '\n', err);
  if (rc) return static_cast<unsigned char>(rc);
  for (int i = 0; i < ref_count; ++i) {
    rc = refs[i].name.GetTic(is, ':', err);
    // A failure here leaves the object partly loaded, with the new count already set; ReadVog
    // deletes such an object.
    if (rc) return static_cast<unsigned char>(rc);
    int enabled = 0;
    rc = GetTicIntNo(is, &enabled, 0, '\n', err);
    if (rc) return static_cast<unsigned char>(rc);
    refs[i].enabled = enabled;
  }
  return 0;
}

void VogTransform::Print(std::ostream& os) {
  os << "Transformation " << inst_name << " class=" << ClassName() << " is_owned=" << is_owned
     << " dir_name=" << dir_name << " inst_descr='" << inst_descr << "'" << std::endl;
}

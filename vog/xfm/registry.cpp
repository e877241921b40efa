/*
 * Makes transformations from class names and keeps track of those on the heap so that they can be
 * destroyed together. Register stores a class's name, description and creator; NewByName finds the
 * name and runs the creator, and an object made there with new enters the live table through
 * operator new. operator delete nulls its place again, which lets DeleteAll walk the table while
 * objects vanish from it. Neither table has a lock.
 */
#include "vog/xfm/registry.h"

#include <cstring>
#include <new>

#include "vog/xfm/state.h"

// This count and the two live-table variables below are zero before any static initialiser runs,
// so registrations made during start-up are not reset later.
int32_t VogTransformClassCount = 0;
VogTransform* VogLiveTransforms[VOG_LIVE_TRANSFORMS_MAX];
int32_t VogLiveTransformsUsed = 0;

VogTransformClass* VogTransformClasses() {
  // Built on the first call, from whichever static initialiser registers
  // first; the names are released at exit.
  static VogTransformClass entries[VOG_TRANSFORM_CLASSES_MAX];
  return entries;
}

static bool SameName(const VString& a, const VString& b) { return a.Len() == b.Len() && a.Compare(b) == 0; }

static int FindClass(const VString& name) {
  VogTransformClass* e = VogTransformClasses();
  for (int i = 0; i < VogTransformClassCount; ++i)
    if (SameName(e[i].class_name, name)) return i;
  return -1;
}

// ---- live instances ----

void* VogTransform::operator new(std::size_t size) {
  void* p = ::operator new(size);
  // Freed places are reclaimed only when the table's end is reached. With 1024 places used and
  // 1000 of them live, the live ones move to 0 to 999 and the new object takes place 1000.
  if (VogLiveTransformsUsed > VOG_LIVE_TRANSFORMS_MAX - 1) {
    int n = 0;
    for (int i = 0; i < VogLiveTransformsUsed; ++i)
      if (VogLiveTransforms[i]) VogLiveTransforms[n++] = VogLiveTransforms[i];
    VogLiveTransformsUsed = n;
  }
  if (VogLiveTransformsUsed > VOG_LIVE_TRANSFORMS_MAX - 1) {
    // The object works normally; only DeleteAll will not reach it.
    VogTransErrorHook(VString("VogTransform: too many transformations allocated"));
    return p;
  }
  // The constructor has yet to run, so the entry is only an address for now. The cast needs the
  // VogTransform part to lie at the start of the object.
  VogLiveTransforms[VogLiveTransformsUsed++] = static_cast<VogTransform*>(p);
  return p;
}

void VogTransform::operator delete(void* p, std::size_t size) {
  if (!p) return;
  for (int i = 0; i < VogLiveTransformsUsed; ++i) {
    if (VogLiveTransforms[i] == p) {
      VogLiveTransforms[i] = nullptr;
      break;
    }
  }
  // An object that never got a place in the table is released all the same. The fill has to come
  // before the release, after which the memory may not be touched.
  std::memset(p, 0xAA, size);
  ::operator delete(p);
}

void VogTransform::DeleteAll() {
  // Owners first: an owned member is deleted by its owner's destructor, which
  // nulls its place, so it is never deleted twice whatever its place.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < VogLiveTransformsUsed; ++i) {
      // The place is read afresh at each step because one delete can null others: with a member at
      // 2 and its owner at 5, the first pass skips 2 and deletes 5, and the second finds both
      // null.
      VogTransform* t = VogLiveTransforms[i];
      if (t && (pass == 1 || t->is_owned == 0)) delete t;
    }
  }
}

// ---- class registry ----

int VogTransform::Register(const VogTransform& prototype, VogTransformCreator creator, VString& err) {
  VogTransformClass* e = VogTransformClasses();
  // Fullness is tested before the name, so a full registry answers VOG_XFM_RC_FULL even for a
  // repeated class.
  if (VogTransformClassCount > VOG_TRANSFORM_CLASSES_MAX - 1) {
    err = VString("VogTransform::Register: too many transformations registered");
    VogTransErrorHook(err);
    return VOG_XFM_RC_FULL;
  }
  VString name = prototype.ClassName();
  if (FindClass(name) >= 0) {
    err = VStringPrintf("VogTransform::Register: transformations '%s' is already registered", name.CStr());
    return VOG_XFM_RC_EXISTS;
  }
  VogTransformClass& c = e[VogTransformClassCount++];
  c.class_name = name;
  c.class_descr = prototype.ClassDescr();
  c.creator = creator;
  return 0;
}

static int NoneRegistered(VString& err) {
  err = VString("VogTransform::UnRegister: no transformations registered yet");
  return VOG_XFM_RC_NOT_FOUND;
}

int VogTransform::UnRegister(const VogTransform& prototype, VString& err) {
  if (VogTransformClassCount == 0) return NoneRegistered(err);
  int i = FindClass(prototype.ClassName());
  if (i < 0) return VOG_XFM_RC_NOT_FOUND;
  return UnRegister(i, i + 1, err);
}

// Removes the half-open range from..to-1. With 5 classes, from 1 and to 3, entries 3 and 4 move to
// 1 and 2, places 3 and 4 are reset, and the count becomes 3.
int VogTransform::UnRegister(int from, int to, VString& err) {
  if (VogTransformClassCount == 0) return NoneRegistered(err);
  if (to - from <= 0 || from < 0 || to > VogTransformClassCount) {
    err = VString("VogTransform::UnRegister: bad shift parameters");
    return VOG_XFM_RC_NOT_FOUND;
  }
  VogTransformClass* e = VogTransformClasses();
  int n = to - from;
  for (int i = to; i < VogTransformClassCount; ++i) {
    e[i - n].class_name = e[i].class_name;
    e[i - n].class_descr = e[i].class_descr;
    e[i - n].creator = e[i].creator;
  }
  for (int i = VogTransformClassCount - n; i < VogTransformClassCount; ++i) e[i] = VogTransformClass();
  VogTransformClassCount -= n;
  return 0;
}

int VogTransform::NewByName(const VString& class_name, VogTransform** out, VString& err) {
  *out = nullptr;
  int i = FindClass(class_name);
  if (i < 0) {
    err = VStringPrintf("VogTransform::NewByName: transformation class '%s' not found", class_name.CStr());
    return VOG_XFM_RC_NO_CLASS;
  }
  *out = VogTransformClasses()[i].creator();
  return 0;
}

/*
 * Turns references into transformations and maintains the fixed table in which a transformation
 * holds them. An owned reference answers with its own object; any other asks the global storage by
 * name on every call and keeps the pointer it gets. The table stays dense: members fill places 0
 * to ref_count-1 in order, and inserting or removing one shifts those behind it.
 */
#include "vog/xfm/ref.h"

#include "vog/xfm/state.h"
#include "vog/xfm/storage.h"
#include "vog/xfm/transform.h"

VogTransformRef::VogTransformRef(VogTransform* t, int32_t owned_flag)
    : name(t ? t->inst_name : VString()), transformation(t), owned(owned_flag) {}

VogTransformRef::VogTransformRef(const VString& ref_name, VogTransform*& t)
    : name(ref_name), transformation(t), owned(t ? 1 : 0), enabled(1) {
  // With the caller's variable nulled, the reference alone is left to delete the object.
  t = nullptr;
}

// The class declares no destructor and copies share the pointer, so an owned object must be
// deleted through one copy only.
void VogTransformRef::DeleteOwned() {
  if (owned && transformation) delete transformation;
}

VogTransform* VogTransformRef::GetTransform() {
  if (owned && transformation) return transformation;
  // The old pointer is dropped first, so a failed load cannot pass off an earlier result as the
  // answer.
  transformation = nullptr;
  VString err;
  int rc = VogGlobalTranStorage->Load(name, &transformation, err);
  // A name that no directory holds is answered as null without a report.
  if (rc && !transformation && rc != VOG_XFM_RC_NOT_FOUND) VogTransErrorHook(err);
  return transformation;
}

unsigned char VogTransformRef::Resolve(VogTokenList* messages) {
  if (owned && transformation) return 0;
  transformation = nullptr;
  VString err;
  int rc = VogGlobalTranStorage->Load(name, &transformation, err);
  if (rc) {
    if (messages)
      messages->AddMessage(MSG_ERR, nullptr, err);
    else
      VogTransErrorHook(err);
    return static_cast<unsigned char>(rc);
  }
  return 0;
}

// ---- the reference table of a transformation ----

int VogTransform::InsRef(const VogTransformRef& ref, int position) {
  if (position < 0 || position > ref_count) position = ref_count;
  if (ref_count >= VOG_TRANSFORM_REFS_MAX) {
    VogTransErrorHook(VString("SEVERE ERROR: VogTransform::InsRef: too many references"));
    return -1;
  }
  // Shifts from the top down so that nothing is overwritten before it is copied: with 3 members
  // and position 1, place 2 moves to 3, then 1 to 2.
  for (int i = ref_count; i > position; --i) refs[i] = refs[i - 1];
  refs[position] = ref;
  ++ref_count;
  return position;
}

int VogTransform::AddRef(VogTransform* t, int32_t owned) {
  VogTransformRef r(t, owned);
  r.enabled = 1;
  if (t) t->is_owned = owned;
  return InsRef(r, -1);
}

void VogTransform::RemoveRef(int position) {
  if (ref_count <= 0) return;  // nothing to remove
  if (position < 0 || position >= ref_count) position = ref_count - 1;
  for (int i = position; i + 1 < ref_count; ++i) refs[i] = refs[i + 1];
  --ref_count;
  // The old last place is emptied, so that no stale owned pointer can come
  // back into use.
  refs[ref_count] = VogTransformRef();
}

VogTransform* VogTransform::FindRefTransform(const VString& name) {
  for (int i = 0; i < ref_count; ++i)
    if (refs[i].name.Len() == name.Len() && refs[i].name.Compare(name) == 0) return refs[i].GetTransform();
  return nullptr;
}

// Stops at the first enabled member that fails; members before it stay resolved and later ones are
// not tried.
unsigned char VogTransform::ResolveRefs(VogTokenList* messages) {
  for (int i = 0; i < ref_count; ++i) {
    if (!refs[i].enabled) continue;
    unsigned char rc = refs[i].Resolve(messages);
    if (rc) return rc;
  }
  return 0;
}

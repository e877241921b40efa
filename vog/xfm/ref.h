// A reference from one transformation to another: a block's members are its
// references. A reference either owns its transformation (made by the
// referring transformation's constructor, cloned and deleted with it) or
// names one that the transformation storage finds, or loads from its .vog
// file, when it is first needed. A disabled reference is skipped
// everywhere without being removed.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/tokens/token.h"

class VogTransform;

constexpr int VOG_TRANSFORM_REFS_MAX = 128;

class VogTransformRef {
 public:
  VString name;                         // instance name of the referenced transformation
  VogTransform* transformation = nullptr;  // the object; only a cache when not owned
  int32_t owned = 0;                    // not 0: this reference owns the object
  int32_t enabled = 0;                  // 0: skipped by resolution, InitAll and blocks

  VogTransformRef() = default;
  // Name from the transformation (empty for null); the enabled flag is left
  // for the caller.
  VogTransformRef(VogTransform* t, int32_t owned_flag);
  // Takes the object over (owned when one is passed, enabled) and nulls the
  // caller's pointer.
  VogTransformRef(const VString& ref_name, VogTransform*& t);

  // Deletes an owned object; the pointer and the flag stay as they are.
  void DeleteOwned();
  // The transformation, loaded through the storage when not owned; null when
  // none is found. Failures other than "not found" go to the error hook.
  VogTransform* GetTransform();
  // Like GetTransform, with failures appended to the message list: 0 or the
  // storage's code.
  unsigned char Resolve(VogTokenList* messages);
};

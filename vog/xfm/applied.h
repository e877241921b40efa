// The map of applied transformations: how often each transformation (by
// instance name) was counted by WillTransform. Counts add up over all input
// files of a run; the tool driver lists the map after each file when asked.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"

constexpr int VOG_APPLIED_TRANSFORMS_MAX = 200;

struct VogAppliedTransform {
  VString name;
  int32_t count = 0;
};

extern VogAppliedTransform VogAppliedTransforms[VOG_APPLIED_TRANSFORMS_MAX];
extern int32_t VogAppliedTransformCount;

// Counts one application of the named transformation: 0, or 112 when the
// map is full and the name is not in it (the error hook is told).
int VogCountAppliedTransform(const VString& name);

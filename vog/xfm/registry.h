// The two process-wide tables of the framework: the class registry, which
// makes a transformation from the class name written in a .vog file, and
// the live-instance table, which lists every transformation allocated
// through the class allocation of VogTransform. The operations themselves
// are static members of VogTransform (Register, NewByName, operator new...).
//
// Classes register during static initialisation, from static initialisers
// of several source files; the registry is therefore built on its first use,
// never by a constructor whose order matters.
#pragma once

#include <cstdint>

#include "lbase/vstring.h"
#include "vog/xfm/transform.h"

constexpr int VOG_TRANSFORM_CLASSES_MAX = 1024;
constexpr int VOG_LIVE_TRANSFORMS_MAX = 1024;

struct VogTransformClass {
  VString class_name;
  VString class_descr;
  VogTransformCreator creator = nullptr;
};

// The registry's entries 0 .. VogTransformClassCount-1, in registration order.
VogTransformClass* VogTransformClasses();
extern int32_t VogTransformClassCount;

// The live-instance table: places below VogLiveTransformsUsed were handed out
// since the last compaction (some may be null again); the others are free.
extern VogTransform* VogLiveTransforms[VOG_LIVE_TRANSFORMS_MAX];
extern int32_t VogLiveTransformsUsed;

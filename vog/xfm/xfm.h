// The transformation framework's chief header.
//
// A transformation (VogTransform) acts on one node of a syntax tree
// (ApplyOnce) and, through the walker, on a whole subtree (ApplyAll). Classes
// register by name (registrar.h, catalogue.def) so that stored .vog files
// can be read back (storage.h); transformations refer to others (ref.h),
// and blocks apply their members (block.h, program_block.h). The process-wide
// state of an application (current node, switches, map of applied
// transformations, error hook) is in state.h and applied.h; the tree iterator
// and the searches that only ask where a transformation would apply are in
// search.h.
//
// This is the framework only: the catalogue's elementary transformations and
// the tools' blocks and writers derive from it elsewhere.
#pragma once

#include "vog/xfm/applied.h"
#include "vog/xfm/block.h"
#include "vog/xfm/codes.h"
#include "vog/xfm/program_block.h"
#include "vog/xfm/ref.h"
#include "vog/xfm/registrar.h"
#include "vog/xfm/registry.h"
#include "vog/xfm/search.h"
#include "vog/xfm/state.h"
#include "vog/xfm/storage.h"
#include "vog/xfm/transform.h"
#include "vog/xfm/walker.h"

// Small adapters over the string, token, position and file-registry types, so
// that the tree code reads them in one way. Internal to vog/tree.
#pragma once

#include "lbase/strlist.h"
#include "lbase/vstring.h"
#include "vog/tokens/posn.h"
#include "vog/tokens/token.h"
#include "vog/tokens/token_kinds.h"

// Iterates the tokens of a list in order; f(VogToken*) returns false to stop.
template <class F>
inline void VogForEachToken(const VogTokenList& tl, F f) {
  for (VogTokenCell* c = tl.first; c; c = c->next)
    if (c->token && !f(c->token)) return;
}

inline VogToken* VogFirstToken(const VogTokenList& tl) { return tl.first ? tl.first->token : nullptr; }

// Source-file registry as the tree writer and reader see it.
inline int VogSrcFileCount() { return VogSrcFileNames().count; }
inline int VogSrcFileRegister(const VString& name) { return VogRegisterSrcFile(name); }

inline void VogTicFileIndexMapBegin(int n) {
  delete[] VogTicFileIndexMap.map;
  VogTicFileIndexMap.map = new int[n > 0 ? n : 1]();
  VogTicFileIndexMap.count = n;
}
inline void VogTicFileIndexMapSet(int k, int ix) { VogTicFileIndexMap.map[k] = ix; }
inline void VogTicFileIndexMapRelease() {
  delete[] VogTicFileIndexMap.map;
  VogTicFileIndexMap.map = nullptr;
  VogTicFileIndexMap.count = 0;
}

// Reads a link index: written as an unsigned 32-bit number (-1 as 4294967295),
// it keeps its low 32 bits, so that 4294967295 reads back as -1.
int VogGetTicLinkIndex(std::istream& is, int32_t* index, VString& err);

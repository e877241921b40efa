// Result codes of the transformation framework. The application operations
// (ApplyOnce, ApplyAll, SearchTransform, the walker) answer 8-bit codes:
// 0 done (with the apply flag 0: found), and the letters below; any other
// value is a failure code and ends every enclosing walk. The registry and
// the storage answer the numeric codes at the end.
#pragma once

enum : unsigned char {
  VOG_XFM_DONE = 0,
  VOG_XFM_NOT_APPLICABLE = 'A',  // not applicable at this node
  VOG_XFM_PATH_BROKEN = 'B',     // an application above the current node broke the walk's path
  VOG_XFM_LIMIT = 'C',           // a nesting or path limit was reached
  VOG_XFM_NOT_FOUND = 'D',       // a search found no node
};

enum {
  VOG_XFM_RC_NOT_FOUND = 110,      // 'n': nothing of that name (registry, storage)
  VOG_XFM_RC_EXISTS = 111,         // a name is already registered or stored
  VOG_XFM_RC_FULL = 112,           // a table of the registry or the storage is full
  VOG_XFM_RC_NO_CLASS = '<',       // a class name is not registered
  VOG_XFM_RC_NOT_IMPLEMENTED = 20, // the reference update of a rename
};

// Codes that do not end a walk: the walker and the blocks go on after them.
inline bool VogXfmGoesOn(unsigned char code) { return code == VOG_XFM_DONE || code == VOG_XFM_NOT_APPLICABLE; }

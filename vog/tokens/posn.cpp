/*
 * Gives source files the small indexes that positions store, and prints, writes and reads those
 * positions. Each registration stamps its index from a running clock; once the indexes run out,
 * the stamps decide which one a new name takes over and whether the file losing it belongs to the
 * current input. Reading a position may itself register a file name or renumber a saved index
 * through VogTicFileIndexMap.
 */
#include "vog/tokens/posn.h"

#include <istream>
#include <ostream>
#include <vector>

#include "lbase/strlist.h"
#include "lbase/tic.h"

int VogPosnTicWithNames = 0;
VogTicFileIndexMapT VogTicFileIndexMap;

const VString& VogBadFileName() {
  static const VString name("-(bad)-");
  return name;
}

namespace {

struct SrcFileRegistry {
  // Cell 0 holds a placeholder so that file index 0 never names a real file.
  VStringCountArray names{VString("-(bad)-")};
  // When each index was last registered, on a clock that ticks once a
  // registration: the least recent is the one a new name takes over.
  uint64_t registered[VogFileIndexCount] = {};
  // Incremented before use, so the first stamp is 1 and 0 means never registered.
  uint64_t clock = 0;
  uint64_t input_begins = 1;  // the clock's first tick of the current input
  bool input_warned = false;
  // Only ever appended to, so a name stays listed after its index has gone to another file.
  std::vector<VString> given;
};

SrcFileRegistry& Registry() {
  static SrcFileRegistry registry;
  return registry;
}

}  // namespace

// A name added straight through this reference gets no stamp and is not listed among the given
// names.
VStringCountArray& VogSrcFileNames() { return Registry().names; }

void VogBeginSrcInput() {
  SrcFileRegistry& r = Registry();
  // With the clock at 40 this becomes 41, so stamps up to 40 belong to earlier inputs.
  r.input_begins = r.clock + 1;
  r.input_warned = false;
}

int VogRegisterSrcFile(const VString& name, VString* displaced) {
  SrcFileRegistry& r = Registry();
  const uint64_t now = ++r.clock;
  const int known = r.names.count;
  // Adding is permitted only while an index is free; after that a new name yields a negative
  // result and goes on to the takeover below.
  int ix = r.names.FindOrAdd(name, 0, known < VogFileIndexCount);
  if (ix >= 0) {
    if (r.names.count > known) r.given.push_back(name);
    r.registered[ix] = now;
    return ix;
  }
  // The search starts at 1 so that the placeholder at index 0 is never taken over.
  ix = 1;
  for (int k = 2; k < VogFileIndexCount; ++k)
    if (r.registered[k] < r.registered[ix]) ix = k;
  // If even the oldest stamp is from the current input, all 255 files are. The name must be copied
  // out before the cell is overwritten. A caller that passes null does not use up the one warning.
  if (r.registered[ix] >= r.input_begins && !r.input_warned && displaced != nullptr) {
    *displaced = r.names.cells[ix].text;
    r.input_warned = true;
  }
  r.names.cells[ix].text = name;
  r.names.cells[ix].count = 1;
  r.registered[ix] = now;
  r.given.push_back(name);
  return ix;
}

// Keeps a file that is still being read from becoming the oldest while its copybooks register
// names.
void VogTouchSrcFile(int file_ix) {
  SrcFileRegistry& r = Registry();
  if (file_ix > 0 && file_ix < r.names.count) r.registered[file_ix] = ++r.clock;
}

int VogSrcFilesGivenCount() { return static_cast<int>(Registry().given.size()); }

const VString& VogSrcFileGiven(int k) {
  const std::vector<VString>& given = Registry().given;
  return k >= 0 && k < static_cast<int>(given.size()) ? given[static_cast<size_t>(k)] : VogBadFileName();
}

const VString& VogSrcFileName(int file_ix) {
  VStringCountArray& reg = VogSrcFileNames();
  if (file_ix >= 0 && file_ix < reg.count) return reg.cells[file_ix].text;
  return VogBadFileName();
}

int VogTxtPosn::Compare(const VogTxtPosn& other) const {
  // This is no ordering: the result is -100 whichever of the two positions comes first in the
  // call.
  if (file_ix != other.file_ix) return -100;
  if (line != other.line) return line < other.line ? -1 : 1;
  if (col != other.col) return col < other.col ? -1 : 1;
  return 0;
}

void VogTxtPosn::Print(std::ostream& os) const {
  if (IsNull()) {
    os << "(null)";
    return;
  }
  if (IsInfinite()) {
    os << "(infty)";
    return;
  }
  // The casts make the numbers print as numbers, since a uint8_t would be written as a character.
  // A stored column 7 is shown as 8.
  os << VogSrcFileName(file_ix) << ":" << static_cast<unsigned>(line) << ":" << static_cast<unsigned>(col) + 1u;
}

VString VogTxtPosnStr(const VogTxtPosn& posn) {
  FastOstrstream os;
  posn.Print(os);
  return VString(os);
}

void VogTxtPosn::PutTic(std::ostream& os) const {
  os << "[" << static_cast<unsigned>(line) << "," << static_cast<unsigned>(col) << ",";
  if (VogPosnTicWithNames) {
    os << "s";
    VogSrcFileName(file_ix).PutTicCounted(os);
  } else {
    os << "n" << static_cast<unsigned>(file_ix);
  }
  os << "]";
}

// Fields are stored as they are read, so a failure can leave the position partly changed.
int VogTxtPosn::GetTic(std::istream& is, VString& err) {
  if (is.get() != '[') {
    err = "VogTxtPosn::GetTic: '[' is expected";
    return '<';
  }
  int value = 0;
  if (int rc = GetTicIntNo(is, &value, 0, ',', err)) return rc;
  line = static_cast<uint16_t>(static_cast<unsigned>(value));
  if (int rc = GetTicIntNo(is, &value, 0, ',', err)) return rc;
  col = static_cast<uint8_t>(static_cast<unsigned>(value));
  int c = is.get();
  if (c == 's') {
    VString name;
    if (int rc = name.GetTicCounted(is, err)) return rc;
    file_ix = static_cast<uint8_t>(VogRegisterSrcFile(name));
    if (is.get() != ']') {
      err = "VogTxtPosn::GetTic: ']' expected after file_name";
      return '<';
    }
    return 0;
  }
  if (c == 'n') {
    if (int rc = GetTicIntNo(is, &value, 1, ']', err)) return rc;
    // A saved index counts in the file list of the tree being read: with the map {0, 5, 9}, n2
    // becomes 9. The value -1 bypasses the map and ends up as 255 in the 8-bit field.
    if (value != -1 && VogTicFileIndexMap.map != nullptr) {
      if (value < 0 || value >= VogTicFileIndexMap.count) {
        err = VStringPrintf("VogTxtPosn::GetTic: file_ix %d is out of range -1..%d", value, VogTicFileIndexMap.count);
        return '<';
      }
      value = VogTicFileIndexMap.map[value];
    }
    file_ix = static_cast<uint8_t>(static_cast<unsigned>(value));
    return 0;
  }
  err = "VogTxtPosn::GetTic: bad char that qualifies file_name";
  return '<';
}

void VogTxtPosnRange::Print(std::ostream& os) const {
  os << "[beg:";
  beg.Print(os);
  os << ", end:";
  end.Print(os);
  os << "]";
}

void VogTxtPosnRange::PutTic(std::ostream& os) const {
  beg.PutTic(os);
  end.PutTic(os);
}

// Reads the two positions in the order PutTic wrote them, with nothing in between; if the first
// fails, the end is left untouched.
int VogTxtPosnRange::GetTic(std::istream& is, VString& err) {
  if (int rc = beg.GetTic(is, err)) return rc;
  return end.GetTic(is, err);
}

#include "vog/tokens/posn.h"

#include <istream>
#include <ostream>

#include "lbase/strlist.h"
#include "lbase/tic.h"

int VogPosnTicWithNames = 0;
VogTicFileIndexMapT VogTicFileIndexMap;

const VString& VogBadFileName() {
  static const VString name("-(bad)-");
  return name;
}

VStringCountArray& VogSrcFileNames() {
  // Cell 0 holds a placeholder so that file index 0 never names a real file.
  static VStringCountArray registry(VString("-(bad)-"));
  return registry;
}

int VogRegisterSrcFile(const VString& name) { return VogSrcFileNames().FindOrAdd(name, 0, 1); }

const VString& VogSrcFileName(int file_ix) {
  VStringCountArray& reg = VogSrcFileNames();
  if (file_ix >= 0 && file_ix < reg.count) return reg.cells[file_ix].text;
  return VogBadFileName();
}

int VogTxtPosn::Compare(const VogTxtPosn& other) const {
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
    file_ix = static_cast<uint8_t>(static_cast<unsigned>(VogRegisterSrcFile(name)));
    if (is.get() != ']') {
      err = "VogTxtPosn::GetTic: ']' expected after file_name";
      return '<';
    }
    return 0;
  }
  if (c == 'n') {
    if (int rc = GetTicIntNo(is, &value, 1, ']', err)) return rc;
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

int VogTxtPosnRange::GetTic(std::istream& is, VString& err) {
  if (int rc = beg.GetTic(is, err)) return rc;
  return end.GetTic(is, err);
}

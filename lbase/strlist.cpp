// String lists, counted string arrays and PICTURE expansion.
#include "lbase/strlist.h"

#include <new>

// ------------------------------------------------------------ VStringList

VStringList::VStringList(const VStringList& other) { CopyFrom(other); }

VStringList& VStringList::operator=(const VStringList& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

VStringList::~VStringList() { Clear(); }

void VStringList::Clear() {
  while (first_ != nullptr) {
    VStringListElt* e = first_;
    first_ = e->next;
    delete e;
  }
}

int VStringList::Count() const {
  int n = 0;
  for (const VStringListElt* e = first_; e; e = e->next) ++n;
  return n;
}

void VStringList::Append(const VString& s) {
  VStringListElt* e = new VStringListElt;
  e->text = s;
  VStringListElt** p = &first_;
  while (*p) p = &(*p)->next;
  *p = e;
}

VStringList& VStringList::Prepend(const VString& s) {
  VStringListElt* e = new VStringListElt;
  e->text = s;
  e->next = first_;
  first_ = e;
  return *this;
}

void VStringList::CopyFrom(const VStringList& other) {
  if (this == &other) return;
  Clear();
  VStringListElt** p = &first_;
  for (const VStringListElt* e = other.first_; e; e = e->next) {
    *p = new VStringListElt;
    (*p)->text = e->text;
    p = &(*p)->next;
  }
}

void VStringList::AppendList(VStringList& other) {
  if (this == &other) return;
  VStringListElt** p = &first_;
  while (*p) p = &(*p)->next;
  *p = other.first_;
  other.first_ = nullptr;
}

void VStringList::PrependList(VStringList& other) {
  if (this == &other || other.first_ == nullptr) return;
  VStringListElt* last = other.first_;
  while (last->next) last = last->next;
  last->next = first_;
  first_ = other.first_;
  other.first_ = nullptr;
}

std::ostream& operator<<(std::ostream& os, const VStringList& list) {
  os << "CL{ ";
  for (const VStringListElt* e = list.First(); e; e = e->next) {
    if (e != list.First()) os << ", ";
    os << e->text;
  }
  return os << " }CL";
}

// ------------------------------------------------ VStringArray, IntArray

namespace {

// The cells of a counted array's copy: capacity new cells, the first count
// of them copied from the other array.
template <typename T>
T* CopyCells(const T* from, int count, int capacity) {
  T* items = new T[capacity > 0 ? capacity : 1]();
  for (int i = 0; i < count && i < capacity; ++i) items[i] = from[i];
  return items;
}

// Assignment of counted arrays: releases the cells, then copies as above.
template <typename A>
void AssignCells(A& to, const A& from) {
  if (&to == &from) return;
  auto* fresh = CopyCells(from.items, from.count, from.capacity);
  delete[] to.items;
  to.items = fresh;
  to.count = from.count;
  to.capacity = from.capacity;
}

}  // namespace

VStringArray::VStringArray(int cap) : capacity(cap > 0 ? cap : 0) {
  items = new VString[capacity > 0 ? capacity : 1];
}

VStringArray::VStringArray(const VStringArray& other)
    : count(other.count), capacity(other.capacity), items(CopyCells(other.items, other.count, other.capacity)) {}

VStringArray& VStringArray::operator=(const VStringArray& other) {
  AssignCells(*this, other);
  return *this;
}

VStringArray::~VStringArray() { delete[] items; }

bool VStringArray::Add(const VString& s) {
  if (count >= capacity) return false;
  items[count++] = s;
  return true;
}

IntArray::IntArray(int cap) : capacity(cap > 0 ? cap : 0) {
  items = new int[capacity > 0 ? capacity : 1]();
}

IntArray::IntArray(const IntArray& other)
    : count(other.count), capacity(other.capacity), items(CopyCells(other.items, other.count, other.capacity)) {}

IntArray& IntArray::operator=(const IntArray& other) {
  AssignCells(*this, other);
  return *this;
}

IntArray::~IntArray() { delete[] items; }

bool IntArray::Add(int v) {
  if (count >= capacity) return false;
  items[count++] = v;
  return true;
}

// ------------------------------------------------------ VStringCountArray

VStringCountArray::VStringCountArray() : VStringCountArray(100) {}

VStringCountArray::VStringCountArray(int cap) : capacity(cap > 0 ? cap : 1) {
  cells = new VStringCount[capacity];
}

VStringCountArray::VStringCountArray(const VString& first) : VStringCountArray(100) {
  cells[0].text = first;
  count = 1;
}

VStringCountArray::~VStringCountArray() { delete[] cells; }

int VStringCountArray::Insert(const VStringCount& cell, int index) {
  if (index < 0) index = 0;
  if (index > count) index = count;
  VString text(cell.text);  // cell may live in this array
  int n = cell.count;
  if (count >= capacity) {
    VStringCount* bigger = new VStringCount[capacity * 2];
    for (int i = 0; i < count; ++i) {
      bigger[i].text.Take(cells[i].text);
      bigger[i].count = cells[i].count;
    }
    delete[] cells;
    cells = bigger;
    capacity *= 2;
  }
  for (int i = count; i > index; --i) {
    cells[i].text.Take(cells[i - 1].text);
    cells[i].count = cells[i - 1].count;
  }
  cells[index].text.Take(text);
  cells[index].count = n;
  ++count;
  return index;
}

int VStringCountArray::FindOrAdd(const VString& s, int ordered, int insert) {
  auto equal = [&](const VString& t) { return t.Len() == s.Len() && t.Compare(s) == 0; };
  int at = count;
  for (int i = 0; i < count; ++i) {
    if (ordered) {
      if (cells[i].text.Compare(s) < 0) continue;
      if (equal(cells[i].text)) {
        ++cells[i].count;
        return i;
      }
      at = i;
      break;
    }
    if (equal(cells[i].text)) {
      ++cells[i].count;
      return i;
    }
  }
  if (!insert) return -1;
  VStringCount cell;
  cell.text = s;
  cell.count = 1;
  return Insert(cell, at);
}

// --------------------------------------------------------- PICTURE strings

int VogUnrollPicStr(const VString& pic, VString& out, VString& err) {
  out = VString();
  if (pic.Len() == 0) return 0;
  if (pic[0] == '(') {
    err = VStringPrintf("VogUnrollPicStr: PIC string starts with '(': %s", pic.CStr());
    return '#';
  }
  FastOstrstream os;
  long total = 0;
  int n = pic.Len();
  for (int i = 0; i < n; ++i) {
    char c = pic[i];
    if (i + 1 >= n || pic[i + 1] != '(') {
      os << c;
      ++total;
      continue;
    }
    int close = -1;
    for (int k = i + 2; k < n; ++k) {
      if (pic[k] == ')') {
        close = k;
        break;
      }
    }
    if (close < 0) {
      err = VStringPrintf("PIC string repeater is not closed with ')': %s", pic.CStr());
      return '"';
    }
    long rep = 0;
    for (int k = i + 2; k < close; ++k) {
      char d = pic[k];
      if (d < '0' || d > '9') {
        err = VStringPrintf("Using 78-level constant in PIC string with no context: %s", pic.CStr());
        return 'r';
      }
      // Any count beyond what a VString holds is refused below; stop
      // accumulating there so the number cannot overflow.
      if (rep <= VSTRING_MAX_LEN) rep = rep * 10 + (d - '0');
    }
    if (total + rep > VSTRING_MAX_LEN) {
      err = VStringPrintf("PIC string repeat count too large: %s", pic.CStr());
      return 'L';
    }
    for (long k = 0; k < rep; ++k) os << c;
    total += rep;
    i = close;
  }
  if (total > VSTRING_MAX_LEN) {
    err = VStringPrintf("PIC string repeat count too large: %s", pic.CStr());
    return 'L';
  }
  out = VString(os);
  return 0;
}

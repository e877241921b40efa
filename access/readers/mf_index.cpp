// Micro Focus index files: key descriptions, node loading and the B-tree
// walk shared by IDXFORMAT 3/4, SCO and IDXFORMAT8.
#include "access/readers/mf_index.h"

#include <sys/types.h>

#include <algorithm>
#include <vector>

#include "access/datafile.h"
#include "access/file_input.h"
#include "access/readers/acu_index.h"
#include "access/readers/mf.h"
#include "access/readers/node_blocks.h"
#include "access/readers/rm_index.h"

namespace {

uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
// Numbers in these files are stored most significant byte first. The first byte is widened to
// unsigned before the shift, so a value of 0x80 or more cannot run into a sign bit.
uint32_t Be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// A corrupted tree may point back up; no real tree is this deep.
constexpr int32_t kMaxLevels = 32;

}  // namespace

// Shifts the bytes in one by one, so 01 02 gives 0x0102. With n of 0 the result is 0; with n above
// 8 the leading bytes would be shifted out, which is why GetRecPointer passes at most 8.
uint64_t DrReadBigEndian64(const unsigned char* bytes, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v = v << 8 | bytes[i];
  return v;
}

// ---- one node ----

int32_t DrMfCobolDictionary::GetEntryCount() const {
  // Only whole entries count: 45 used bytes with 14-byte entries give 3, and the 3 bytes left over
  // are ignored. The size test also keeps the division away from zero.
  const int32_t size = EntrySize();
  return size > 0 ? Node.Len() / size : 0;
}

// There is no bounds check: i must lie between 0 and GetEntryCount() - 1. The pointer leads into
// Node, so it must not be kept across a Load(), which replaces Node.
const unsigned char* DrMfCobolDictionary::GetEntry(int32_t i) const {
  return reinterpret_cast<const unsigned char*>(Node.Text()) + int64_t(i) * EntrySize();
}

// An entry is the key, then DupLen bytes, then a big-endian pointer. The pointer is handed out in
// two halves that callers join again as high << 32 | position: 00 00 00 01 00 00 02 00 gives high
// 1 and position 0x200.
void DrMfCobolDictionary::GetRecPointer(int32_t i, uint32_t& position, uint32_t& high) const {
  const unsigned char* p = GetEntry(i) + KeyLen + DupLen;
  const int32_t width = PointerWidth();
  // Wider pointers than 8 bytes keep their low 8 bytes.
  const int32_t skip = width > 8 ? width - 8 : 0;
  const uint64_t v = DrReadBigEndian64(p + skip, width - skip);
  position = uint32_t(v);
  high = uint32_t(v >> 32);
}

// No length is passed, so the key must already have its parts sized when it comes in. That is why
// callers copy a key of the right shape, or start from the template set in AddKey.
void DrMfCobolDictionary::TakeEntryKey(int32_t i, DrCobolValueArray& key) const {
  key.SetFromBytes(GetEntry(i));
}

// Reads one node: two bytes with the used length, then the entries, with the leaf mark near the
// end. Node, Current and Leaf change only after all checks have passed, so a failed load leaves
// the previous node's content in place.
DrStatus DrMfCobolDictionary::Load(uint64_t position, VString& errorText) {
  if (!Fd) {
    errorText = VString("Assertion failed. EID=AS-IXL-01");
    return DR_INTERNAL;
  }
  DrMfFileReader* reader = dynamic_cast<DrMfFileReader*>(Fd->reader);
  if (!reader) {
    errorText = VString("Assertion failed. EID=AS-IXL-02");
    return DR_INTERNAL;
  }
  const char* name = reader->IndexFileName.CStr();
  if (!reader->IndexFile) {
    errorText = VStringPrintf("Index file '%s' not opened. EID=AS-IXL-03", name);
    return DR_CANNOT_OPEN;
  }
  const int64_t n = reader->IndexNodeSize;
  // SCO nodes are numbered from 1.
  int64_t offset = int64_t(position);
  // With 1024-byte nodes, node 3 starts at offset 2048. Node 0 would come out at -1024 and is
  // refused by the test for a negative offset.
  if (reader->Kind == DrMfVariant::Sco) offset = (offset - 1) * n;
  unsigned char used[2];
  if (offset < 0 || fseeko(reader->IndexFile, off_t(offset), SEEK_SET) != 0 ||
      fread(used, 1, 2, reader->IndexFile) != 2) {
    errorText = VStringPrintf("Index file '%s' corrupted. EID=CF-IXL-01", name);
    return DR_CORRUPT;
  }
  // The top bit is not part of the length. The rest may be at most n - 2, as the two length bytes
  // take up room in the node themselves.
  const int32_t u = int32_t(Be16(used) & 0x7FFF);
  if (u > n - 2) {
    errorText = VStringPrintf("Index file '%s' corrupted. EID=CF-IXL-03", name);
    return DR_CORRUPT;
  }
  // The leaf mark lies inside the node: a node too small to hold one is
  // as corrupt as a short one.
  const int64_t markAt = (reader->Kind == DrMfVariant::Sco ? n - 2 : n - 3) - 2;
  // The buffer starts after the two length bytes, so markAt is two lower than the mark's place in
  // the node: for 1024 bytes it is 1020 for SCO and 1019 otherwise. The buffer has at least one
  // byte, and markAt < 0 is tested before the read, so a tiny node size never becomes a huge
  // unsigned read length.
  std::vector<unsigned char> buf(size_t(n > 2 ? n - 2 : 1), 0);
  if (markAt < 0 || fread(buf.data(), 1, size_t(n - 2), reader->IndexFile) != size_t(n - 2)) {
    errorText = VStringPrintf("Index file '%s' corrupted. EID=CF-IXL-02", name);
    return DR_CORRUPT;
  }
  LVString node;
  if (u > 0) node.AppendBuf(reinterpret_cast<const char*>(buf.data()), u, 0);
  Node = node;
  // -1 stands before the first entry, so the next NextEntry() lands on entry 0.
  Current = -1;
  Leaf = (buf[size_t(markAt)] & 0x7F) == 0 ? 1 : 0;
  return DR_OK;
}

// Here the nodes are records inside the data file, and the position is a plain byte offset. A
// block of DataStart bytes is read at once; the record header gives h, where the used length and
// then the entries begin. As in the other Load(), the node's fields are set only on success.
DrStatus DrMf8CobolDictionary::Load(uint64_t position, VString& errorText) {
  if (!Fd) {
    errorText = VString("MF8I0101: Assertion failed");
    return DR_INTERNAL;
  }
  DrMf8FileReader* reader = dynamic_cast<DrMf8FileReader*>(Fd->reader);
  if (!reader) {
    errorText = VString("MF8I0102: Asertion failed");
    return DR_INTERNAL;
  }
  if (!reader->DataFile) {
    errorText = VString("MF8I0103: Index file not opened");
    return DR_CANNOT_OPEN;
  }
  const int32_t b = reader->DataStart;
  std::vector<unsigned char> block(size_t(b > 8 ? b : 8), 0);
  if (b < 8 || position > uint64_t(INT64_MAX) || fseeko(reader->DataFile, off_t(position), SEEK_SET) != 0 ||
      fread(block.data(), 1, size_t(b), reader->DataFile) != size_t(b)) {
    errorText = VString("MF8I0104: Index file corrupted");
    // A node beyond the end of the file: the file was cut short.
    const int64_t size = DrFileSize(reader->DataFile);
    // Separates a file that was cut short from other read failures. With 1024-byte blocks and a
    // file of 10000 bytes, a node at 9216 would end at 10240 and lies beyond the end.
    // DrMf8OpenIndexFile relies on the distinct status to keep the key without its nodes.
    const bool beyond =
        b >= 8 && size >= 0 && position <= uint64_t(INT64_MAX) && position + uint64_t(b) > uint64_t(size);
    if (!beyond) return DR_CORRUPT;
    // The first such node is remembered and later ones do not replace it; 0 means none has been
    // met yet.
    if (reader->NodeBeyondEnd == 0) reader->NodeBeyondEnd = position;
    return DR_END_OF_FILE;
  }
  int32_t h = 0, type = 0;
  const int32_t length = DrMfParseRecordHeader(block.data(), h, type);
  if (length > b) {
    errorText = VString("MF8I0106: File corrupted");
    return DR_CORRUPT;
  }
  Leaf = (block[size_t(b - 1)] & 0x7F) == 0 ? 1 : 0;
  const int32_t u = int32_t(Be16(&block[size_t(h)]) & 0x7FFF);
  // The record header and the two length bytes come off the block before the entries can be
  // measured against it.
  if (u > b - h - 2) {
    errorText = VString("MF8I0107: File corrupted");
    return DR_CORRUPT;
  }
  LVString node;
  if (u > 0) node.AppendBuf(reinterpret_cast<const char*>(&block[size_t(h + 2)]), u, 0);
  Node = node;
  Current = -1;
  return DR_OK;
}

// The upper bound is inclusive. The lower bound is normally the last key of the subtree to the
// left, so a key equal to it does not belong here, unless FirstKey shows that equal keys run on
// into this node; then the lower bound counts as well.
int DrMfCobolDictionary::KeyInRange(const DrCobolValueArray& key) const {
  const bool inclusive = FirstKey.Matches(LowKey, key) != 0;
  const bool above = inclusive ? key.IsGreaterOrEqual(LowKey) : key.IsGreater(LowKey);
  return above && HighKey.IsGreaterOrEqual(key) ? 1 : 0;
}

// The search of one node; endTest selects FindKey's answers (1, 2, 3) over
// FindEntry's (-1).
static int SearchNode(DrMfCobolDictionary& d, const DrCobolValueArray& key, int fromStart, int32_t& hit,
                      bool endTest) {
  // Answers 0 with the entry in hit, 1 when the key is out of range or may begin in an earlier
  // node, 2 when no entry fits, and 3 when the search would start past the last entry. hit stays
  // -1 for all but 0.
  hit = -1;
  if (!d.KeyInRange(key)) return 1;
  const int32_t count = d.GetEntryCount();
  // A search that does not start afresh goes on after Current, which is how repeated calls step
  // through duplicates. After a load Current is -1, so both forms begin at entry 0.
  const int32_t first = fromStart == 1 ? 0 : d.Current + 1;
  if (endTest && first >= count) return 3;
  DrCobolValueArray work(key);
  for (int32_t e = first < 0 ? 0 : first; e < count; ++e) {
    // The last entry of a branch node may stand for the node's upper bound; then HighKey is
    // compared in place of the entry's own bytes.
    if (!d.Leaf && e == count - 1 && d.LastEntryIsHighKey()) {
      work = d.HighKey;
    } else {
      // The copy gives work its part lengths again before the entry's bytes replace the values.
      work = key;
      d.TakeEntryKey(e, work);
    }
    // A leaf needs an equal key. A branch entry bounds its child from above, so the first entry
    // not below the key is taken: with 10, 20, 30 and key 15 that is entry 1.
    const bool isHit = d.Leaf ? key.IsEqual(work) != 0 : work.IsGreaterOrEqual(key) != 0;
    if (!isHit) continue;
    // A match on the very first entry with the same key as the lower bound means that equal keys
    // may start in the node to the left. Answering 1 sends the walk up to look for the first of
    // them.
    if (e == 0 && fromStart == 1 && d.FirstKey.Matches(d.LowKey, key)) return 1;
    hit = e;
    return 0;
  }
  return 2;
}

// Current moves only on a hit, so a failed search keeps the node's place. FindKey below holds to
// the same rule.
int32_t DrMfCobolDictionary::FindEntry(const DrCobolValueArray& key, int fromStart) {
  int32_t hit = -1;
  if (SearchNode(*this, key, fromStart, hit, false) != 0) return -1;
  Current = hit;
  return hit;
}

int DrMfCobolDictionary::FindKey(const DrCobolValueArray& key, uint32_t& position, uint32_t& high, int fromStart) {
  int32_t hit = -1;
  const int s = SearchNode(*this, key, fromStart, hit, true);
  if (s != 0) return s;
  Current = hit;
  GetRecPointer(hit, position, high);
  return 0;
}

// At the end neither Current nor the two outputs change, so calling again gives 1 again.
int DrMfCobolDictionary::NextEntry(uint32_t& position, uint32_t& high) {
  if (Current + 1 >= GetEntryCount()) return 1;
  ++Current;
  GetRecPointer(Current, position, high);
  return 0;
}

// ---- one key ----

template <class Dict>
DrCobolIndexWalk<Dict>& DrCobolIndexWalk<Dict>::operator=(const DrCobolIndexWalk& o) {
  if (this == &o) return *this;
  DupLen = o.DupLen;
  Fd = o.Fd;
  Root = o.Root;
  KeyParts = o.KeyParts;
  DrAssignItems(Dictionaries, Levels, o.Dictionaries, o.Levels);
  return *this;
}

template <class Dict>
void DrCobolIndexWalk<Dict>::AddDictionary(const Dict& d) {
  DrAppendItem(Dictionaries, Levels, d);
  for (int32_t i = 0; i < Levels; ++i) Dictionaries[i].Fd = Fd;
  // These marks are provisional: the level just added is taken for the leaf and the one above it
  // for a branch. Load() then sets Leaf from the node itself.
  Dictionaries[Levels - 1].Leaf = 1;
  if (Levels > 1) Dictionaries[Levels - 2].Leaf = 0;
}

template <class Dict>
void DrCobolIndexWalk<Dict>::SetFd(DrFileDescr* fd) {
  Fd = fd;
  for (int32_t i = 0; i < Levels; ++i) Dictionaries[i].Fd = fd;
}

template <class Dict>
DrStatus DrCobolIndexWalk<Dict>::LoadDictionary(int32_t level, int32_t entry, VString& errorText) {
  // Loads the node that entry `entry` of the level above points to, and derives its key range from
  // that parent. The parent must therefore be loaded already. For level 0 the entry is ignored and
  // Root is used.
  const char* cls = ClassName();
  if (!Fd) {
    errorText = VStringPrintf("%s::LoadDictionary(): Assertion failed for 'fd'.", cls);
    return DR_INTERNAL;
  }
  if (!Fd->reader) {
    errorText = VStringPrintf("%s::LoadDictionary(): Assertion failed for 'fd->reader'.", cls);
    return DR_INTERNAL;
  }
  if (Levels == 0 || level < 0 || level >= Levels ||
      (level > 0 && (entry < 0 || entry >= Dictionaries[level - 1].GetEntryCount()))) {
    errorText =
        VStringPrintf("%s::LoadDictionary(): Attempt to load unexistent dictionary - no such level'.", cls);
    return DR_OTHER;
  }
  if (level == 0) return LoadRoot(errorText);
  Dict& child = Dictionaries[level];
  Dict& parent = Dictionaries[level - 1];
  uint32_t position = 0, high = 0;
  parent.GetRecPointer(entry, position, high);
  DrStatus s = child.Load(uint64_t(high) << 32 | position, errorText);
  // Reset after the load but before its status is tested, so that a failed load does not keep the
  // bounds of the node that was there before.
  child.LowKey.SetSpecialValue(0);
  child.HighKey.SetSpecialValue(0);
  if (s != DR_OK) return s;
  // Current in a parent names the entry its child was loaded through. NextKey and ReloadBelow
  // depend on this to find the way down, so it is set only once the child is in place.
  parent.Current = entry;
  const int32_t childCount = child.GetEntryCount();
  // The entry before this one holds the largest key of the previous subtree. With parent entries
  // 10, 20, 30 and entry 1, LowKey becomes 10. The first child has no such neighbour and takes
  // over the parent's own lower bound.
  if (entry > 0) {
    parent.TakeEntryKey(entry - 1, child.LowKey);
  } else {
    child.LowKey = parent.LowKey;
  }
  // The first key is the node's own first entry, also below a parent's
  // first entry: a parent's first key bounds its first child from above and
  // would hide duplicates that continue from the previous subtree. A node
  // without entries keeps its parent's.
  if (childCount > 0) {
    child.TakeEntryKey(0, child.FirstKey);
  } else {
    child.FirstKey = entry > 0 ? child.LowKey : parent.FirstKey;
  }
  if (entry == parent.GetEntryCount() || childCount == 0) {
    child.HighKey = parent.HighKey;
  } else {
    // The upper bound is the child's own last key, not the parent's entry; LoadBoundedByParent
    // differs here. A last key of high values becomes special value 2, the same bound that
    // LoadRoot gives the root.
    child.TakeEntryKey(childCount - 1, child.HighKey);
    if (child.HighKey.IsHighValue()) child.HighKey.SetSpecialValue(2);
  }
  return DR_OK;
}

template <class Dict>
DrStatus DrCobolIndexWalk<Dict>::LoadRoot(VString& errorText) {
  Dict& root = Dictionaries[0];
  DrStatus s = root.Load(Root, errorText);
  if (s != DR_OK) return s;
  // No parent bounds the root, so its range is set by the special values 1 and 2. For a tree of
  // one node LoadLeftmostPath later replaces HighKey by the last key.
  root.LowKey.SetSpecialValue(1);
  root.HighKey.SetSpecialValue(2);
  root.FirstKey = root.HighKey;
  return DR_OK;
}

template <class Dict>
bool DrCobolIndexWalk<Dict>::OnPath(int32_t level, uint64_t position) const {
  // Compares with the levels above `level` only. A match means the node would be its own ancestor,
  // and going down through it would never end.
  for (int32_t l = 0; l < level && l < Levels; ++l)
    if (Dictionaries[l].Position == position) return true;
  return false;
}

template <class Dict>
DrStatus DrCobolIndexWalk<Dict>::LoadBoundedByParent(int32_t level, int32_t entry, uint64_t position,
                                                     VString& errorText) {
  // The caller supplies the position, and level must be at least 1, as the level above is read
  // without a check. Otherwise the steps follow LoadDictionary, except for the upper bound.
  Dict& child = Dictionaries[level];
  Dict& parent = Dictionaries[level - 1];
  DrStatus s = child.Load(position, errorText);
  child.LowKey.SetSpecialValue(0);
  child.HighKey.SetSpecialValue(0);
  if (s != DR_OK) return s;
  parent.Current = entry;
  if (entry > 0) {
    parent.TakeEntryKey(entry - 1, child.LowKey);
  } else {
    child.LowKey = parent.LowKey;
  }
  // The first key is the node's own first entry, below a parent's first
  // entry too: the parent's first key is the largest key of its first child
  // and would hide equal keys that run over from the previous subtree.
  if (child.GetEntryCount() > 0) {
    child.FirstKey = child.LowKey;
    child.TakeEntryKey(0, child.FirstKey);
  } else {
    child.FirstKey = entry > 0 ? child.LowKey : parent.FirstKey;
  }
  // The parent's entry sets the upper bound even when the child's last key is lower. With parent
  // entries 10, 20, 30 and entry 1 the range runs from 10 to 20, also if the child ends at 18.
  parent.TakeEntryKey(entry, child.HighKey);
  if (child.HighKey.IsHighValue()) child.HighKey.SetSpecialValue(2);
  return DR_OK;
}

template <class Dict>
int DrCobolIndexWalk<Dict>::ReloadBelow(int32_t from) {
  // The first level below `from` is loaded through the Current entry of `from`, the deeper ones
  // through entry 0, which gives the leftmost path under that entry. The leaf ends with Current at
  // -1, ready for a search or NextEntry(). The error text is dropped; callers see just 4.
  VString scratch;
  for (int32_t m = from + 1; m < Levels; ++m) {
    const int32_t e = m == from + 1 ? Dictionaries[m - 1].Current : 0;
    if (LoadDictionary(m, e, scratch) != DR_OK) return 4;
  }
  return 0;
}

template <class Dict>
int DrCobolIndexWalk<Dict>::KeepPathWhole(int32_t level) {
  // After a descent that stopped at this level, the nodes below may still belong to another path.
  // They are loaded again under the current entry so that a later NextKey climbs and descends
  // through connected nodes. The answer is 2, not found, or 4 if a load fails.
  Dict& d = Dictionaries[level];
  if (d.GetEntryCount() == 0) return 2;
  if (d.Current < 0) d.Current = 0;
  return ReloadBelow(level) != 0 ? 4 : 2;
}

template <class Dict>
int DrCobolIndexWalk<Dict>::FindKey(const DrCobolValueArray& key, uint32_t& position, uint32_t& high,
                                    int fromStart) {
  // Tries the leaf in hand first, and climbs only if that leaf is used up (3) or does not cover
  // the key (1). 0 means found with the pointer set, 2 not found, 4 that a node could not be
  // loaded.
  if (Levels == 0 || !Dictionaries) return 2;
  const int32_t leaf = Levels - 1;
  int s = Dictionaries[leaf].FindKey(key, position, high, fromStart);
  if (s == 3) {
    if (Levels == 1) return 2;
    // Equal keys may go on in the next leaf. Climbing stops at the first level that still has an
    // entry to the right; NextEntry has then moved its Current, which ReloadBelow follows down.
    int32_t l = leaf - 1;
    uint32_t p = 0, h = 0;
    while (l >= 0 && Dictionaries[l].NextEntry(p, h) != 0) --l;
    if (l < 0) return 2;
    if (ReloadBelow(l) != 0) return 4;
    // The new leaf may answer 1 as well, and the search then goes on in the block below.
    s = Dictionaries[leaf].FindKey(key, position, high, fromStart);
  }
  if (s == 1) {
    if (Levels == 1) return 2;
    int32_t l = leaf - 1;
    uint32_t p = 0, h = 0;
    // Climbs until a node's range takes in the key. The pointers found in branch nodes are not
    // used; what matters is the level where the climb stops.
    for (; l >= 0; --l) {
      s = Dictionaries[l].FindKey(key, p, h, 1);
      if (s != 1) break;
    }
    if (s != 0) return s;
    VString scratch;
    for (int32_t m = l + 1; m <= leaf; ++m) {
      const int32_t e = Dictionaries[m - 1].FindEntry(key, fromStart);
      // No child can hold the key, but levels above have already been moved, so the path is
      // repaired before giving up.
      if (e < 0) return KeepPathWhole(m - 1);
      if (LoadDictionary(m, e, scratch) != DR_OK) return 4;
    }
    s = Dictionaries[leaf].FindKey(key, position, high, fromStart);
    // After a full descent there is nowhere else to look, so an out-of-range answer also means not
    // found.
    if (s == 1 || s == 2) return 2;
    return s;
  }
  return s;
}

template <class Dict>
int DrCobolIndexWalk<Dict>::NextKey(uint32_t& position, uint32_t& high) {
  // Steps within the leaf while it has entries. At its end the walk climbs to the first level with
  // another entry and comes down again on the left side of that subtree. 2 means the whole index
  // has been read.
  if (Levels == 0 || !Dictionaries) return 2;
  const int32_t leaf = Levels - 1;
  if (Dictionaries[leaf].NextEntry(position, high) == 0) return 0;
  int32_t l = leaf - 1;
  uint32_t p = 0, h = 0;
  while (l >= 0 && Dictionaries[l].NextEntry(p, h) != 0) --l;
  if (l < 0) return 2;
  VString scratch;
  int s = 1;
  // A freshly loaded node has Current -1, so NextEntry moves it to 0, the entry through which the
  // next pass loads its child. If the leaf is at its last entry and its parent at entry 1 of 3,
  // the parent moves to 2, that child is loaded and its entry 0 is returned. The caller's outputs
  // are written on the leaf pass alone.
  for (int32_t m = l + 1; m <= leaf; ++m) {
    if (LoadDictionary(m, Dictionaries[m - 1].Current, scratch) != DR_OK) return 4;
    s = Dictionaries[m].NextEntry(m == leaf ? position : p, m == leaf ? high : h);
  }
  return s;
}

// The member templates are defined in this source file, so other sources can link only to the
// types listed here. A new dictionary type needs its own line.
template class DrCobolIndexWalk<DrAcuCobolDictionary>;
template class DrCobolIndexWalk<DrMfCobolDictionary>;
template class DrCobolIndexWalk<DrMf8CobolDictionary>;
template class DrCobolIndexWalk<DrRmCobolDictionary>;

// ---- opening ----

// Adds one key's leftmost path (levels from the root down to the first
// leaf) and, for a root that is a leaf, bounds it by its last key.
template <class Index, class Dict>
static DrStatus LoadLeftmostPath(Index& index, const Dict& model, VString& errorText) {
  std::vector<uint64_t> path;  // node positions from the root down
  for (int32_t level = 0;; ++level) {
    // The position is worked out here just for the test against the path so far; LoadDictionary
    // reads the same pointer again. An empty branch node leaves 0, and LoadDictionary then fails
    // because entry 0 does not exist.
    uint64_t at = index.Root;
    if (level > 0) {
      uint32_t low = 0, high = 0;
      if (index.Dictionaries[level - 1].GetEntryCount() > 0) index.Dictionaries[level - 1].GetRecPointer(0, low, high);
      at = uint64_t(high) << 32 | low;
    }
    // A node that points back to a node of its own path, or a path deeper
    // than any real tree, is a damaged index.
    if (level >= kMaxLevels || std::find(path.begin(), path.end(), at) != path.end()) {
      errorText = VString("Index tree too deep: the index file is corrupted.");
      return DR_CORRUPT;
    }
    path.push_back(at);
    // The level has to be added first, since LoadDictionary refuses a level that is not below
    // Levels.
    index.AddDictionary(model);
    DrStatus s = index.LoadDictionary(level, 0, errorText);
    if (s != DR_OK) return s;
    if (index.Dictionaries[level].Leaf) break;
  }
  Dict& root = index.Dictionaries[0];
  // A root with children keeps the special upper bound from LoadRoot.
  if (index.Levels == 1 && root.GetEntryCount() > 0) root.TakeEntryKey(root.GetEntryCount() - 1, root.HighKey);
  return DR_OK;
}

// Zero bytes of each part's length: the shape of a key's values.
static DrCobolValueArray KeyTemplate(const DrCobolFieldCoordArray& parts) {
  DrCobolValueArray key;
  for (int32_t j = 0; j < parts.Count; ++j) {
    DrCobolValue part;
    part.SetBytes(nullptr, uint32_t(parts.Items[j].Length));
    key.Add(part);
  }
  return key;
}

// Completes a key read from its description: loads its leftmost path (when
// asked) with nodes shaped like `model`, and adds it to the file's keys.
template <class Array, class Index, class Dict>
static DrStatus AddKey(Array& keys, Index& index, Dict model, bool loadPath, VString& errorText) {
  if (loadPath) {
    // The lengths must be set before a node is loaded: they tell where an entry's pointer begins.
    // The three bounds need the key's shape because entry bytes are later copied into them without
    // a length. The model is passed by value, so the caller's copy stays as it was.
    model.KeyLen = index.KeyParts.TotalLength();
    model.DupLen = index.DupLen;
    model.LowKey = model.HighKey = model.FirstKey = KeyTemplate(index.KeyParts);
    DrStatus s = LoadLeftmostPath(index, model, errorText);
    if (s != DR_OK) return s;
  }
  keys.Add(index);
  return DR_OK;
}

DrStatus DrMfOpenIndexFile(DrMfFileReader* r, int sco, VString& errorText) {
  if (!r) {
    errorText = VString("Assertion failed. EID=AS-IXI-01");
    return DR_INTERNAL;
  }
  if (!r->fd) {
    errorText = VString("Assertion failed. EID=AS-IXI-02");
    return DR_INTERNAL;
  }
  // SCO appends the extension, so CUST.DAT goes with CUST.DAT.idx; the other formats change the
  // extension, giving CUST.idx.
  const VString name = sco ? r->fd->DataFileName + VString(".idx") : VogChangeFileExt(r->fd->DataFileName, VString(".idx"));
  r->Indexes->Clear();
  r->IndexFileName = name;
  const char* n = name.CStr();
  if (r->IsAsciiTransferred(name)) {
    errorText = VStringPrintf("File '%s' corrupted (It was downloaded in ASCII mode). EID=CF-IXI-04", n);
    return DR_CORRUPT;
  }
  // A reader opened a second time still holds the earlier handle, which would leak if it were
  // overwritten.
  if (r->IndexFile) fclose(r->IndexFile);
  r->IndexFile = DrOpenRegularFile(n);
  if (!r->IndexFile) {
    errorText = VString("Cannot open index file ") + name;
    return DR_NO_FILE;
  }
  std::vector<unsigned char> h(1024);
  if (fread(h.data(), 1, h.size(), r->IndexFile) != h.size()) {
    errorText = VStringPrintf("File '%s' corrupted. EID=CF-IXI-01", n);
    return DR_CORRUPT;
  }
  // SCO stores the node size less one: 0x03FF means 1024. The other formats store the size itself.
  const int32_t nodeSize = sco ? int32_t(Be16(&h[6])) + 1 : int32_t(Be16(&h[150]));
  r->IndexNodeSize = nodeSize;
  const int32_t dupCounter = h[143];
  bool ok;
  if (sco) {
    ok = h[0] == 0xFE;
  } else {
    // The header's length comes in two forms. A non-zero low nibble is the top of a 12-bit length
    // behind a 2-byte head: 33 FE gives 3 * 256 + 254 + 2 = 1024. A zero nibble means a 16-bit
    // length behind a 3-byte head: 0FFD gives 4096. The header must fill exactly one node.
    const int32_t low = h[0] & 0x0F;
    const int32_t headerLength = low ? low * 256 + h[1] + 2 : int32_t(Be16(&h[1])) + 3;
    ok = headerLength == nodeSize;
  }
  if (!ok) {
    fclose(r->IndexFile);
    // A closed handle must not stay behind: Load() tests this pointer, and the next opening would
    // close it a second time.
    r->IndexFile = nullptr;
    errorText = VString("This is not an index file: ") + name;
    return DR_OTHER;
  }
  r->Indexes->Fd = r->fd;
  const int32_t keys = sco ? int32_t(Be16(&h[8])) : int32_t(Be16(&h[140]));
  std::vector<unsigned char> kb(size_t(nodeSize > 0 ? nodeSize : 1), 0);
  // The key descriptions are in the block right after the header, at offset nodeSize.
  if (nodeSize <= 0 || fseeko(r->IndexFile, nodeSize, SEEK_SET) != 0 || ftello(r->IndexFile) != nodeSize) {
    errorText = VStringPrintf("File '%s' corrupted. EID=CF-IXI-02", n);
    return DR_CORRUPT;
  }
  if (fread(kb.data(), 1, size_t(nodeSize), r->IndexFile) != size_t(nodeSize)) {
    errorText = VStringPrintf("File '%s' corrupted. EID=CF-IXI-03", n);
    return DR_CORRUPT;
  }
  if (keys > 16) {
    errorText = VStringPrintf("File '%s' corrupted - wrong number of indices. EID=CF-IXI-04", n);
    return DR_CORRUPT;
  }
  int64_t pos = 6;
  for (int32_t k = 0; k < keys; ++k) {
    // Every description must lie inside the key block.
    const int32_t length = pos + 2 <= nodeSize ? int32_t(Be16(&kb[size_t(pos)])) : 0;
    // A description has 7 bytes ahead of its parts and 5 bytes per part, so a length of 17 means 2
    // parts. If not even the length field fits in the block, the length is taken as 0 and refused
    // by the next test.
    const int32_t parts = (length - 7) / 5;
    if (length < 8 || length > 80 || pos + 7 + 5 * int64_t(parts) > nodeSize) {
      errorText = VStringPrintf("File '%s' corrupted - wrong dictionary size. EID=CF-IXI-04", n);
      return DR_CORRUPT;
    }
    const unsigned char* d = &kb[size_t(pos)];
    DrMfCobolIndex index;
    index.Fd = r->fd;
    index.Root = Be32(d + 2);
    for (int32_t j = 0; j < parts; ++j) {
      const unsigned char* p = d + 7 + 5 * j;
      uint32_t word = Be16(p);
      // A part's length word above 0x8000 marks a key with duplicates: 0x800A is a 10-byte part.
      // The entries then have extra bytes between key and pointer, two for SCO and otherwise as
      // many as the header says.
      if (word > 0x8000) {
        index.DupLen = sco ? 2 : dupCounter;
        word &= 0x7FFF;
      }
      index.KeyParts.Add(DrCobolFieldCoord(int32_t(Be16(p + 2)), int32_t(word)));
    }
    // Compressed data files: the keys are known, no node is loaded.
    DrStatus s = AddKey(*r->Indexes, index, DrMfCobolDictionary(), !r->Compressed, errorText);
    if (s != DR_OK) return s;
    pos += 7 + 5 * int64_t(parts);
  }
  return DR_OK;
}

bool DrMfCountKeyEntries(DrMfFileReader* r, const DrMfCobolIndex& index, uint64_t end, DrKeyEntryCounts& counts) {
  // Visits the tree level by level straight from the file and does not touch the key's loaded
  // nodes, so it also works for a key added without any. On failure the result is false and the
  // counts stay as freshly constructed, since they are filled in only at the end.
  counts = DrKeyEntryCounts();
  if (!r || !r->IndexFile) return false;
  const bool sco = r->Kind == DrMfVariant::Sco;
  const int64_t n = r->IndexNodeSize;
  // The pointer is taken as 4 bytes here, which also keeps the entry size above zero for the
  // division below.
  const int64_t entry = int64_t(index.KeyParts.TotalLength()) + index.DupLen + 4;
  const int64_t fileSize = DrFileSize(r->IndexFile);
  if (n < 4 || fileSize < n) return false;
  DrNodeBlocks blocks(fileno(r->IndexFile), size_t(n));
  // A node met a second time (or one overlapping another) is a damaged tree.
  std::vector<unsigned char> seen(size_t(fileSize / n) + 1, 0);  // a byte each: cheaper to test than bits
  // Counted from the start of the node, while Load() counts from behind the two length bytes.
  const int64_t markAt = sco ? n - 2 : n - 3;
  std::vector<uint64_t> level{index.Root}, below;
  int64_t records = 0, beyond = 0;  // kept apart from the node bytes, which a store could alias
  for (int32_t depth = 0; !level.empty(); ++depth) {
    if (depth >= kMaxLevels) return false;
    below.clear();
    for (const uint64_t position : level) {
      if (sco && position == 0) return false;
      const uint64_t offset = sco ? (position - 1) * uint64_t(n) : position;
      // The node must fit whole. fileSize is at least n by the test above, so the difference is
      // not negative.
      if (offset > uint64_t(fileSize - n)) return false;
      // Nodes starting in the same n-byte stretch share a slot: with 1024 bytes, offsets 2048 and
      // 2560 both fall in slot 2. As a slot is taken once, the number of nodes read is limited by
      // the file's size, even in a tree that loops.
      const size_t slot = size_t(offset / uint64_t(n));
      if (seen[slot]) return false;
      seen[slot] = 1;
      const unsigned char* node = blocks.At(int64_t(offset), n);
      if (!node) return false;
      const int64_t used = Be16(node) & 0x7FFF;
      if (used > n - 2) return false;
      const int64_t entries = used / entry;
      // The pointer is the last 4 bytes of an entry. With 14-byte entries the first one is at byte
      // 12 of the node, after the 2 length bytes and 10 bytes of key.
      const unsigned char* pointer = node + 2 + entry - 4;
      if ((node[markAt] & 0x7F) == 0) {
        records += entries;
        // An end of 0 turns this count off. A record starting exactly at `end` counts as beyond
        // it, as its first byte is already missing.
        if (end != 0)
          for (int64_t e = 0; e < entries; ++e, pointer += entry) beyond += Be32(pointer) >= end ? 1 : 0;
      } else {
        for (int64_t e = 0; e < entries; ++e, pointer += entry) below.push_back(Be32(pointer));
      }
    }
    level.swap(below);
  }
  counts.Records = records;
  counts.Beyond = beyond;
  return true;
}

DrStatus DrMf8OpenIndexFile(DrMf8FileReader* r, VString& errorText) {
  if (!r) {
    errorText = VString("MF8I0201: Assertion failed");
    return DR_INTERNAL;
  }
  if (!r->fd) {
    errorText = VString("MF8I0202: Assertion failed");
    return DR_INTERNAL;
  }
  r->Indexes->Clear();
  r->IndexFileName = r->fd->DataFileName;
  const char* n = r->IndexFileName.CStr();
  if (r->IsAsciiTransferred(r->IndexFileName)) {
    errorText = VStringPrintf("MF8I0203: File '%s' corrupted (It was downloaded in ASCII mode)", n);
    return DR_CORRUPT;
  }
  // The block is read from where the data file stands, without a seek, so the caller must have
  // placed it at the key descriptions.
  const int32_t b = r->DataStart;
  std::vector<unsigned char> block(size_t(b > 8 ? b : 8), 0);
  if (b < 8 || !r->DataFile || fread(block.data(), 1, size_t(b), r->DataFile) != size_t(b)) {
    errorText = VString("MF8I0204: Index file corrupted");
    return DR_CORRUPT;
  }
  int32_t h = 0, type = 0;
  const int32_t length = DrMfParseRecordHeader(block.data(), h, type);
  if (type != 3) {
    errorText = VString("MF8I0205: File corrupted");
    return DR_CORRUPT;
  }
  if (length > b) {
    errorText = VString("MF8I0206: File corrupted");
    return DR_CORRUPT;
  }
  // The stored value is 2 more than the length used here: 0x0102 gives 256. A stored 0 wraps round
  // to 32766, which the next test refuses for a block of, say, 1024 bytes.
  const uint32_t end = (Be16(&block[size_t(h)]) - 2) & 0x7FFF;
  if (int64_t(end) > int64_t(b) - h - 2) {
    errorText = VString("MF8I0207: File corrupted");
    return DR_CORRUPT;
  }
  r->Indexes->Fd = r->fd;
  const int32_t width = r->FormatLevel;
  // The descriptions follow the record header, the two length bytes and one field as wide as a
  // pointer: with h of 4 and width 8 the first is at 14.
  uint64_t pos = uint64_t(width) + uint64_t(h) + 2;
  while (pos + 8 < end) {
    const unsigned char* d = &block[size_t(pos)];
    const int32_t size = int32_t(Be16(d));
    if (size < 28 || size > 160) {
      errorText = VStringPrintf("MF8I0208: File '%s' corrupted - wrong dictionary size.", n);
      return DR_CORRUPT;
    }
    // The parts begin at byte 22 and take 8 bytes apiece, so a size of 38 means 2 parts. Sizes 28
    // and 29 pass the test above but give no part and are refused here.
    const int32_t parts = (size - 22) / 8;
    if (parts < 1 || parts > 32) {
      errorText = VStringPrintf("MF8I0209: File '%s' corrupted - wrong dictionary size.", n);
      return DR_CORRUPT;
    }
    // The description and its parts must lie inside the key block.
    if (pos + 24 + 8 * uint64_t(parts) > uint64_t(b)) {
      errorText = VStringPrintf("MF8I0208: File '%s' corrupted - wrong dictionary size.", n);
      return DR_CORRUPT;
    }
    DrMf8CobolIndex index;
    index.Fd = r->fd;
    index.Root = DrReadBigEndian64(d + 14, 8);
    for (int32_t j = 0; j < parts; ++j) {
      const unsigned char* p = d + 22 + 8 * j;
      const uint32_t word = Be32(p);
      uint32_t partLength = word & 0xFFFF;
      // A word above 0x400000 marks a key with duplicates, whose entries have 4 more bytes between
      // key and pointer.
      if (word > 0x400000) {
        index.DupLen = 4;
        partLength = word & 0x7FFF;
      }
      index.KeyParts.Add(DrCobolFieldCoord(int32_t(Be32(p + 4) & 0x7FFFFFFF), int32_t(partLength)));
    }
    DrMf8CobolDictionary model;
    model.PtrWidth = width;
    // Copied before the nodes are loaded: a failed AddKey leaves its half-built levels in `index`,
    // and the fallback below needs a key with none.
    DrMf8CobolIndex unloaded = index;
    DrStatus s = AddKey(*r->Indexes, index, model, true, errorText);
    if (s == DR_END_OF_FILE) {
      // The file ends before a node of the key's path: it was cut short.
      // Its records are still read in file order; the key is kept without
      // nodes and is not searched.
      errorText = VString();
      s = AddKey(*r->Indexes, unloaded, model, false, errorText);
    }
    if (s != DR_OK) return s;
    // The next description starts 24 bytes plus 8 per part further on, so 40 bytes for a key of 2
    // parts.
    pos += 24 + 8 * uint64_t(parts);
  }
  return DR_OK;
}

VString DrCutShortReport(const VString& dataFile, int64_t size, const VString* indexFile,
                         const DrKeyEntryCounts& counts) {
  // A null indexFile is for formats whose index has no file of its own; the message then just says
  // "index".
  const VString index = indexFile != nullptr ? VStringPrintf("index file '%s'", indexFile->CStr()) : VString("index");
  // A lost node's records cannot be counted: what the rest names is said.
  if (counts.NodesNotHeld > 0)
    return VStringPrintf(
        "Error while reading: the data file '%s' was cut short: it ends at offset %lld, but its %s names %lld %s that "
        "the file does not hold whole, %s %llu, and %lld records in the nodes it holds, %lld of them beyond that "
        "end: the records after the cut are lost.",
        dataFile.CStr(), static_cast<long long>(size), index.CStr(), static_cast<long long>(counts.NodesNotHeld),
        counts.NodesNotHeld == 1 ? "index node" : "index nodes",
        counts.NodesNotHeld == 1 ? "at offset" : "the first at offset",
        static_cast<unsigned long long>(counts.FirstNodeNotHeld), static_cast<long long>(counts.Records),
        static_cast<long long>(counts.Beyond));
  // With no node lost, the record counts need no such reservation and the shorter message is
  // enough.
  return VStringPrintf(
      "Error while reading: the data file '%s' was cut short: it ends at offset %lld, but its %s names %lld records, "
      "%lld of them beyond that end: those records are lost.",
      dataFile.CStr(), static_cast<long long>(size), index.CStr(), static_cast<long long>(counts.Records),
      static_cast<long long>(counts.Beyond));
}

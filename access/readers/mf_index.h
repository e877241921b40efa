// The B-tree indexes of Micro Focus indexed files: IDXFORMAT 3/4 and SCO
// (a separate index file) and IDXFORMAT8 (inside the data file). One walk
// (find a key, step in key order) serves both families; each supplies its
// own node reading.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/keys.h"
#include "access/status.h"
#include "lbase/lvstring.h"
#include "lbase/vstring.h"

class DrFileDescr;
class DrMfFileReader;
class DrMf8FileReader;

// One loaded node (one level of a key's path).
class DrMfCobolDictionary {
 public:
  DrFileDescr* Fd = nullptr;
  LVString Node;         // the entry area; its length is the used byte count
  int32_t Current = -1;  // current entry; -1 right after a load
  int32_t KeyLen = 0;
  int32_t Leaf = 1;
  int32_t DupLen = 0;
  uint64_t Position = 0;  // where the node was loaded from (families that track it)
  DrCobolValueArray LowKey;
  DrCobolValueArray HighKey;
  DrCobolValueArray FirstKey;

  DrMfCobolDictionary() = default;
  DrMfCobolDictionary(const DrMfCobolDictionary&) = default;
  DrMfCobolDictionary& operator=(const DrMfCobolDictionary&) = default;
  virtual ~DrMfCobolDictionary() = default;
  virtual int32_t GetEntryCount() const;
  virtual const unsigned char* GetEntry(int32_t i) const;
  virtual void GetRecPointer(int32_t i, uint32_t& position, uint32_t& high) const;
  virtual DrStatus Load(uint64_t position, VString& errorText);
  virtual int KeyInRange(const DrCobolValueArray& key) const;
  virtual int32_t FindEntry(const DrCobolValueArray& key, int fromStart);
  virtual int FindKey(const DrCobolValueArray& key, uint32_t& position, uint32_t& high, int fromStart);
  virtual int NextEntry(uint32_t& position, uint32_t& high);

  // Bytes of the record pointer in an entry (4 here; IDXFORMAT8: its
  // format level).
  virtual int32_t PointerWidth() const { return 4; }
  // Whether the last entry of an internal node compares as the node's upper
  // bound in a search (the Micro Focus families) or as its own key.
  virtual bool LastEntryIsHighKey() const { return true; }
  int32_t EntrySize() const { return KeyLen + DupLen + PointerWidth(); }
  // Fills a key value (with this node's part lengths) from entry i.
  void TakeEntryKey(int32_t i, DrCobolValueArray& key) const;
};

// One IDXFORMAT8 node.
class DrMf8CobolDictionary : public DrMfCobolDictionary {
 public:
  int32_t PtrWidth = 4;
  DrStatus Load(uint64_t position, VString& errorText) override;
  int32_t PointerWidth() const override { return PtrWidth; }
};

// One key: its parts in the record and the loaded path from the root down.
// Dict is the family's node class; Name the class name its messages carry.
template <class Dict>
class DrCobolIndexWalk {
 public:
  int32_t DupLen = 0;
  DrFileDescr* Fd = nullptr;
  int32_t Levels = 0;
  Dict* Dictionaries = nullptr;
  uint64_t Root = 0;
  DrCobolFieldCoordArray KeyParts;

  DrCobolIndexWalk() = default;
  DrCobolIndexWalk(const DrCobolIndexWalk& o) { *this = o; }
  virtual DrCobolIndexWalk& operator=(const DrCobolIndexWalk& o);
  virtual void AddDictionary(const Dict& d);
  virtual ~DrCobolIndexWalk() { delete[] Dictionaries; }
  virtual DrStatus LoadDictionary(int32_t level, int32_t entry, VString& errorText);
  virtual int FindKey(const DrCobolValueArray& key, uint32_t& position, uint32_t& high, int fromStart);
  virtual int NextKey(uint32_t& position, uint32_t& high);
  void SetFd(DrFileDescr* fd);

 protected:
  virtual const char* ClassName() const = 0;
  // Reloads the levels below `from` after `from` advanced; 4 on failure.
  int ReloadBelow(int32_t from);
  // A search that stopped at `level` on its way down has loaded the levels
  // above anew but not those below, which still belong to the old path: a
  // step in key order would climb from a leaf its parents do not lead to
  // and pass over whole subtrees. Reloads them below `level`'s current
  // entry and answers "not found" (2), or 4 when a node cannot be read.
  int KeepPathWhole(int32_t level);
  // Loads the root (level 0), bounded by the low and the high value.
  DrStatus LoadRoot(VString& errorText);
  // Whether a node at this position is one of the levels above `level`.
  bool OnPath(int32_t level, uint64_t position) const;
  // Loads level `level` (above 0) from `position`, the child of entry
  // `entry` of the level above, and bounds it by that parent: below by the
  // key of entry - 1 (or the parent's lower bound), above by the key of
  // entry (the families whose inner entries carry their child's last key).
  DrStatus LoadBoundedByParent(int32_t level, int32_t entry, uint64_t position, VString& errorText);
};

class DrMfCobolIndex : public DrCobolIndexWalk<DrMfCobolDictionary> {
 protected:
  const char* ClassName() const override { return "DrMfCobolIndex"; }
};
class DrMf8CobolIndex : public DrCobolIndexWalk<DrMf8CobolDictionary> {
 protected:
  const char* ClassName() const override { return "DrMf8CobolIndex"; }
};

// All keys of one file, key 0 first.
template <class Index>
class DrCobolIndexList {
 public:
  DrFileDescr* Fd = nullptr;
  int32_t Count = 0;
  Index* Items = nullptr;

  DrCobolIndexList() = default;
  DrCobolIndexList(const DrCobolIndexList&) = delete;
  DrCobolIndexList& operator=(const DrCobolIndexList& o) {
    if (this == &o) return *this;
    Fd = o.Fd;
    DrAssignItems(Items, Count, o.Items, o.Count);
    return *this;
  }
  virtual ~DrCobolIndexList() { delete[] Items; }
  virtual void Add(const Index& index) {
    DrAppendItem(Items, Count, index);
    for (int32_t i = 0; i < Count; ++i) Items[i].SetFd(Fd);
  }
  void Clear() {
    delete[] Items;
    Items = nullptr;
    Count = 0;
  }
};

class DrMfCobolIndexArray : public DrCobolIndexList<DrMfCobolIndex> {};
class DrMf8CobolIndexArray : public DrCobolIndexList<DrMf8CobolIndex> {};

// Opens the index of an IDXFORMAT 3/4 (sco 0) or SCO (sco 1) file and loads
// every key's leftmost path: 0, DR_NO_FILE when the index file cannot be opened,
// or a failure status.
DrStatus DrMfOpenIndexFile(DrMfFileReader* reader, int sco, VString& errorText);
// What the leaves of one key name: the records (one entry each), and how
// many of them lie at a given position or past it. Where the index lies in
// the data file, the nodes it names that the file does not hold whole
// (none in a whole file): their records are not counted.
struct DrKeyEntryCounts {
  int64_t Records = 0;
  int64_t Beyond = 0;
  int64_t NodesNotHeld = 0;
  uint64_t FirstNodeNotHeld = 0;  // the least offset of such a node
};
// The error of a data file of `size` bytes cut short, whose index (the
// index file `indexFile`, or null where the index is in the data file)
// names records beyond its end, or nodes that the file does not hold.
VString DrCutShortReport(const VString& dataFile, int64_t size, const VString* indexFile,
                         const DrKeyEntryCounts& counts);
// Of one key of an IDXFORMAT 3/4 or SCO index: reads every node of the
// key's tree once, level by level, the index file in blocks; counts the
// entries beyond `end` (a position in the key's own terms, a byte offset
// or an SCO slot number; 0, which is none's, counts none). False when the
// tree cannot be walked (a node that cannot be read or is met twice, a
// tree deeper than any real one): then nothing is known of it.
bool DrMfCountKeyEntries(DrMfFileReader* reader, const DrMfCobolIndex& index, uint64_t end, DrKeyEntryCounts& counts);
// Reads the keys of an IDXFORMAT8 file from its data file.
DrStatus DrMf8OpenIndexFile(DrMf8FileReader* reader, VString& errorText);
// The unsigned value of n big-endian bytes.
uint64_t DrReadBigEndian64(const unsigned char* bytes, int n);

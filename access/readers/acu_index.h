// The B-tree indexes of ACUCOBOL indexed files: key descriptions in the data
// file's header area, nodes in the data file (file version 3) or in the
// ".vix" file (version 4). The walk is the Micro Focus one; this family
// supplies its node decoding and the bounds of a loaded level.
#pragma once

#include <cstdint>
#include <cstdio>

#include "access/readers/mf_index.h"

class DrFileDescr;
class DrAcuFileReader;

// One loaded ACUCOBOL node. Its entries are kept decoded as the walk reads
// them: the key, then the 4 pointer bytes as stored.
class DrAcuCobolDictionary : public DrMfCobolDictionary {
 public:
  int32_t Dups = 0;  // entries carry a duplicate word

  // Leaf entries store the negated frame position: it is negated back.
  void GetRecPointer(int32_t i, uint32_t& position, uint32_t& high) const override;
  DrStatus Load(uint64_t position, VString& errorText) override;
  // An inner node's last entry is searched by its own key.
  bool LastEntryIsHighKey() const override { return false; }
};

// One key of an ACUCOBOL file.
class DrAcuCobolIndex : public DrCobolIndexWalk<DrAcuCobolDictionary> {
 public:
  int32_t Dups = 0;  // the key allows duplicates
  // The reader's index file, noted with the key when the key is added to
  // the file's keys; the nodes are read through the reader, not through it.
  FILE* IndexFile = nullptr;

  // Fd of the key and of its levels, and IndexFile from that object's
  // reader (kept when there is none).
  void SetFd(DrFileDescr* fd);

  DrStatus LoadDictionary(int32_t level, int32_t entry, VString& errorText) override;

 protected:
  const char* ClassName() const override { return "DrAcuCobolIndex"; }
};

class DrAcuCobolIndexArray : public DrCobolIndexList<DrAcuCobolIndex> {};

// Loads the keys of the data-file object's ACUCOBOL reader and the leftmost
// path of every key: version 3 (nodes in the data file) and version 4
// (nodes in the ".vix" file, which this opens). 0 or a failure status.
DrStatus DrAcuLoadIndex(DrFileDescr* fd, VString& errorText);
DrStatus DrAcuOpenIndexFile(DrFileDescr* fd, VString& errorText);
// Of one key of the ACUCOBOL reader's open file: reads every node of the
// key's tree once, level by level, its file in blocks; counts the entries
// whose record's frame lies at `end` or after it (0 counts none), and the
// nodes named that the file does not hold whole. False when the tree
// cannot be walked (a node that is met twice, an entry that its node
// cannot hold): then nothing is known of it.
bool DrAcuCountKeyEntries(DrAcuFileReader* reader, const DrAcuCobolIndex& index, uint64_t end,
                          DrKeyEntryCounts& counts);

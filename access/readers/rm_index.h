// The B-tree keys of RM/COBOL and Fujitsu RMKF indexed files. The nodes are
// blocks of the data file itself; the walk over them (find a key, step in
// key order) is the one of the Micro Focus indexes, given the RM node
// decoding and the RM way of bounding a loaded node.
#pragma once

#include <cstdint>

#include "access/keys.h"
#include "access/readers/mf_index.h"
#include "access/status.h"
#include "lbase/vstring.h"

class DrFileDescr;
class DrRmFileReader;

// One loaded node. Its decoded entries are KeyLen + 5 bytes each: the 4
// pointer bytes as stored, the record-id byte (0 in internal nodes), the
// full key.
class DrRmCobolDictionary : public DrMfCobolDictionary {
 public:
  int32_t Dups = 0;  // entries carry a duplicate word (skipped)
  // The key's root, which holds no entry in an empty file; every other
  // node holds at least one, since its parent names it.
  bool IsRoot = false;

  const unsigned char* GetEntry(int32_t i) const override;
  // position: the block number; high: the record id within that block.
  void GetRecPointer(int32_t i, uint32_t& position, uint32_t& high) const override;
  // Reads and decodes the node at a byte offset of the data file.
  DrStatus Load(uint64_t position, VString& errorText) override;
  int32_t PointerWidth() const override { return 5; }
  bool LastEntryIsHighKey() const override { return false; }
};

// One key: its parts in the record and the loaded path from the root down.
// DupLen is 1 when the key allows duplicates.
class DrRmCobolIndex : public DrCobolIndexWalk<DrRmCobolDictionary> {
 public:
  // A child lies at its block number times the block size, and is bounded
  // above by its parent entry's key.
  DrStatus LoadDictionary(int32_t level, int32_t entry, VString& errorText) override;
  // The key's bytes in the reader's current record, part after part; empty
  // when a part lies beyond that record (or there is no reader).
  LVString KeyFromRecord() const;

 protected:
  const char* ClassName() const override { return "DrRmCobolIndex"; }
};

// All keys of one file, key 0 first.
class DrRmCobolIndexArray : public DrCobolIndexList<DrRmCobolIndex> {};

// Reads the key descriptions of the header area of the RM reader's open data
// file (positioned at its start) and loads every key's leftmost path.
DrStatus DrRmLoadIndex(DrFileDescr* fd, VString& errorText);
// Of one key of the RM reader's open data file: reads every node of the
// key's tree once, level by level, the file in blocks; counts the entries
// whose record lies in block `endBlock` or after it (0 counts none), and
// the nodes named that the file does not hold whole. False when the tree
// cannot be walked (a node that is met twice, an entry that its node
// cannot hold): then nothing is known of it.
bool DrRmCountKeyEntries(DrRmFileReader* reader, const DrRmCobolIndex& index, uint64_t endBlock,
                         DrKeyEntryCounts& counts);

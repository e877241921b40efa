// Writer of RM/COBOL and RMKF test files from their byte layouts: the header
// block with its key descriptions, data blocks of compressed records, and
// the B-tree nodes of every key (prefix-compressed keys) as blocks of the
// same file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "mf_fixture.h"

namespace rmfix {

using mffix::KeyDef;
using mffix::Put16;
using mffix::Put32;
using mffix::WriteFile;

// The run-length code: runs of blanks, "0" and NUL bytes, repeats of any
// other byte, literal stretches.
inline std::string Compress(const std::string& r) {
  std::string out;
  std::string literal;
  auto flush = [&] {
    for (size_t i = 0; i < literal.size(); i += 127) {
      const std::string piece = literal.substr(i, 127);
      out += char(piece.size());
      out += piece;
    }
    literal.clear();
  };
  size_t i = 0;
  while (i < r.size()) {
    const unsigned char c = r[i];
    size_t run = 1;
    const size_t most = c == ' ' ? 65 : (c == '0' || c == 0) ? 21 : 26;
    while (i + run < r.size() && r[i + run] == r[i] && run < most) ++run;
    const size_t least = (c == ' ' || c == '0' || c == 0) ? 2 : 3;
    if (run < least) {
      literal += char(c);
      ++i;
      continue;
    }
    flush();
    if (c == ' ') out += char(0x7E + run);
    else if (c == '0') out += char(0xBE + run);
    else if (c == 0) out += char(0xD2 + run);
    else out += std::string{char(0xE5 + run), char(c)};
    i += run;
  }
  flush();
  return out;
}

struct LeafEntry {
  std::string key;
  uint32_t block = 0;
  int recordId = 0;
  uint32_t dup = 0;
};

struct Fixture {
  int blockSize = 512;
  int maxLen = 20;
  int minLen = 20;
  std::vector<std::string> records;  // in file order
  std::vector<std::string> packed;   // when given: the packed bytes of each record as stored
  std::vector<KeyDef> keys;
  int fanout = 4;
  int perBlock = 5;          // records per data block at most
  bool emptyEntries = true;  // an entry with record id 0 before every third record
  bool spareBlocks = true;   // a node-type block and a data block of used length 11 among the data
  std::vector<uint8_t> levelsOverride;  // when given: the levels written for key k
  // The trees' blocks right after the header, the data blocks after them,
  // as in a file whose blocks are taken as it grows: a cut among the data
  // blocks spares the index.
  bool treesFirst = false;
  // When n > 0: a node block after every n data blocks, as a file that
  // grew takes its blocks: each key's root first, then its levels down to
  // the leaves in key order (then the next key's); the nodes left when the
  // data ends follow it. A cut among the data blocks takes the nodes after
  // it.
  int nodesAmongData = 0;
};

inline int DupKeys(const Fixture& fx) {
  int n = 0;
  for (const KeyDef& k : fx.keys) n += k.dups ? 1 : 0;
  return n;
}

// One index node: 10-byte header (type 2, used length at 6), then entries.
inline std::string Node(const Fixture& fx, const KeyDef& k, const std::vector<LeafEntry>& es, bool leaf) {
  std::string body;
  std::string prev(size_t(k.KeyLen()), '\0');
  for (const LeafEntry& e : es) {
    std::string ptr;
    Put32(ptr, 0, e.block);
    body += ptr;
    if (leaf) body += char(e.recordId);
    if (k.dups) {
      std::string d;
      Put32(d, 0, e.dup);
      body += d;
    }
    std::string trimmed = e.key;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    size_t m = 0;
    while (m < trimmed.size() && m < 255 && trimmed[m] == prev[m]) ++m;
    body += char(m);
    body += char(trimmed.size() - m);
    body += trimmed.substr(m);
    prev = e.key;
  }
  // A node without entries (the root of an empty file) is its 10-byte
  // header alone, used length 10.
  std::string node;
  Put16(node, 0, 2);
  Put16(node, 6, uint32_t(10 + body.size()));
  node.resize(10, '\0');
  node += body;
  node.resize(size_t(fx.blockSize), '\0');
  return node;
}

// The nodes of each level of a key's tree over n entries, leaves first.
inline std::vector<size_t> LevelSizes(const Fixture& fx, size_t n) {
  std::vector<size_t> sizes;
  size_t count = n;
  do {
    count = count == 0 ? 1 : (count + size_t(fx.fanout) - 1) / size_t(fx.fanout);
    sizes.push_back(count);
  } while (count > 1);
  return sizes;
}

// Appends the tree of one key's sorted leaf entries; returns the root block
// and sets the levels. With `blocks`, the nodes go to those blocks of the
// file instead, root first, each level down to the leaves in key order.
inline uint32_t AppendTree(std::string& file, const Fixture& fx, const KeyDef& k, std::vector<LeafEntry> level,
                           int& levels, const std::vector<uint32_t>* blocks = nullptr) {
  const std::vector<size_t> sizes = LevelSizes(fx, level.size());
  bool leaf = true;
  levels = 0;
  for (;;) {
    // Where this level's nodes begin among `blocks`: after the levels above.
    size_t next = 0;
    for (size_t l = size_t(levels) + 1; l < sizes.size(); ++l) next += sizes[l];
    ++levels;
    std::vector<LeafEntry> parents;
    const size_t step = size_t(fx.fanout);
    for (size_t i = 0; i < level.size() || (i == 0 && level.empty()); i += step) {
      std::vector<LeafEntry> chunk(level.begin() + long(i), level.begin() + long(std::min(level.size(), i + step)));
      const std::string node = Node(fx, k, chunk, leaf);
      uint32_t block = uint32_t(file.size() / size_t(fx.blockSize));
      if (blocks) {
        block = (*blocks)[next++];
        file.replace(size_t(block) * size_t(fx.blockSize), node.size(), node);
      } else {
        file += node;
      }
      parents.push_back({chunk.empty() ? std::string() : chunk.back().key, block, 0, 0});
      if (level.empty()) break;
    }
    if (parents.size() == 1) return parents[0].block;
    level = parents;
    leaf = false;
  }
}

// Writes the whole file; false when it cannot be written.
inline std::string Build(const Fixture& fx) {
  const int b = fx.blockSize;
  // Trees first: as many blocks as they take after the data, their last
  // blocks (every node block is of type 2).
  size_t treeBlocks = 0;
  if (fx.treesFirst) {
    Fixture last = fx;
    last.treesFirst = false;
    const std::string after = Build(last);
    for (size_t n = after.size() / size_t(b); n > 1 && after[(n - 1) * size_t(b) + 1] == 2; --n) ++treeBlocks;
  }
  std::string file(size_t(b) * (1 + treeBlocks), '\0');
  Put16(file, 0, 1);
  file.replace(6, 4, "RMKF");
  Put16(file, 16, uint32_t(fx.minLen));
  Put16(file, 18, uint32_t(fx.maxLen));
  Put16(file, 26, uint32_t(b));
  Put16(file, 28, uint32_t(b));
  const int dupKeys = DupKeys(fx);

  // Node blocks among the data: how many the trees take, and where they go.
  size_t nodesWanted = 0;
  if (fx.nodesAmongData > 0)
    for (size_t k = 0; k < fx.keys.size(); ++k)
      for (size_t n : LevelSizes(fx, fx.records.size())) nodesWanted += n;
  std::vector<uint32_t> nodeBlocks;
  int dataBlocks = 0;
  auto nodeBlock = [&] {
    nodeBlocks.push_back(uint32_t(file.size() / size_t(b)));
    file += std::string(size_t(b), '\0');
  };

  // Data blocks.
  std::vector<uint32_t> blockOf(fx.records.size());
  std::vector<int> idOf(fx.records.size());
  std::string block;
  int inBlock = 0, nextId = 1;
  auto startBlock = [&] {
    block.assign(8, '\0');
    Put16(block, 0, (file.size() / size_t(b)) % 2 ? 6 : 7);
    inBlock = 0;
    nextId = 1;
  };
  auto endBlock = [&] {
    Put16(block, 6, uint32_t(block.size()));
    block.resize(size_t(b), '\0');
    file += block;
    if (fx.nodesAmongData > 0 && ++dataBlocks % fx.nodesAmongData == 0 && nodeBlocks.size() < nodesWanted)
      nodeBlock();
  };
  auto entry = [&](int id, const std::string& packed) {
    std::string e;
    Put16(e, 0, uint32_t(id));
    e.resize(2 + 4 * size_t(dupKeys), '\0');
    Put16(e, e.size(), uint32_t(packed.size()));
    return e + packed;
  };
  startBlock();
  for (size_t i = 0; i < fx.records.size(); ++i) {
    const std::string packed = i < fx.packed.size() ? fx.packed[i] : Compress(fx.records[i]);
    std::string e = (fx.emptyEntries && i % 3 == 2 ? entry(0, "zz") : std::string()) + entry(nextId, packed);
    if (inBlock > 0 && (inBlock >= fx.perBlock || block.size() + e.size() > size_t(b))) {
      endBlock();
      if (fx.spareBlocks && file.size() == 2 * size_t(b)) {
        std::string spare(size_t(b), 'S');
        Put16(spare, 0, 2);
        file += spare;
        std::string small(size_t(b), '\0');
        Put16(small, 0, 6);
        Put16(small, 6, 11);
        file += small;
      }
      startBlock();
      e = (fx.emptyEntries && i % 3 == 2 ? entry(0, "zz") : std::string()) + entry(nextId, packed);
    }
    blockOf[i] = uint32_t(file.size() / size_t(b));
    idOf[i] = nextId++;
    block += e;
    ++inBlock;
  }
  if (!fx.records.empty()) endBlock();
  while (nodeBlocks.size() < nodesWanted) nodeBlock();

  // Key descriptions and trees (numbered from block 1 when they come first).
  std::string first(treeBlocks > 0 ? size_t(b) : 0, '\0');
  std::string& trees = treeBlocks > 0 ? first : file;
  size_t at = 256;
  for (size_t k = 0; k < fx.keys.size(); ++k) {
    const KeyDef& key = fx.keys[k];
    std::vector<LeafEntry> leaves;
    for (size_t i = 0; i < fx.records.size(); ++i)
      leaves.push_back({key.KeyOf(fx.records[i]), blockOf[i], idOf[i], 0});
    std::stable_sort(leaves.begin(), leaves.end(),
                     [](const LeafEntry& x, const LeafEntry& y) { return x.key < y.key; });
    if (key.dups)
      for (size_t i = 1; i < leaves.size(); ++i)
        if (leaves[i].key == leaves[i - 1].key) leaves[i].dup = leaves[i - 1].dup + 1;
    int levels = 0;
    std::vector<uint32_t> among;  // this key's share of the node blocks
    if (fx.nodesAmongData > 0) {
      size_t from = 0;
      for (size_t j = 0; j < k; ++j)
        for (size_t n : LevelSizes(fx, fx.records.size())) from += n;
      size_t count = 0;
      for (size_t n : LevelSizes(fx, fx.records.size())) count += n;
      among.assign(nodeBlocks.begin() + long(from), nodeBlocks.begin() + long(from + count));
    }
    const uint32_t root = AppendTree(trees, fx, key, leaves, levels, fx.nodesAmongData > 0 ? &among : nullptr);
    if (k < fx.levelsOverride.size()) levels = fx.levelsOverride[k];
    for (size_t j = 0; j < key.parts.size(); ++j) {
      const bool last = j + 1 == key.parts.size();
      Put16(file, at, uint32_t(key.parts[j].first));
      Put16(file, at + 2, uint32_t(key.parts[j].second));
      file[at + 4] = char(!last ? 2 : key.dups ? 1 : 0);
      // Only the last part's levels and root count.
      file[at + 5] = char(last ? levels : 99);
      Put32(file, at + 6, last ? root : 0xFFFFu);
      at += 36;
    }
  }
  if (treeBlocks > 0) file.replace(size_t(b), first.size() - size_t(b), first, size_t(b));
  return file;
}

inline bool Write(const Fixture& fx, const std::string& path) { return WriteFile(path, Build(fx)); }

}  // namespace rmfix

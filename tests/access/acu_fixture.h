// Writers of ACUCOBOL and VIS test files from their byte layouts: indexed
// files of version 3 (records along a block chain, index nodes in the data
// file) and version 4 (contiguous frames, nodes in the ".vix" file), with
// their B-trees; VIS indexed, sequential and relative files.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/access/mf_fixture.h"

namespace acufix {

using mffix::KeyDef;
using mffix::Put16;
using mffix::Put32;

// Compression as the reader expands it: runs of NULs, zeros and blanks,
// repeats of other bytes, escaped escape bytes.
inline std::string Compress(const std::string& r) {
  std::string out;
  size_t i = 0;
  while (i < r.size()) {
    size_t run = 1;
    while (i + run < r.size() && r[i + run] == r[i] && run < 255) ++run;
    const unsigned char c = r[i];
    if (run >= 2 && (c == 0 || c == '0' || c == ' ')) {
      out += char(c == 0 ? 0xFB : c == '0' ? 0xFC : 0xFD);
      out += char(run);
      i += run;
    } else if (run >= 4) {
      out += char(0xFE);
      out += char(c);
      out += char(run);
      i += run;
    } else {
      if (c >= 0xFA && c <= 0xFE) out += char(0xFA);
      out += char(c);
      ++i;
    }
  }
  return out;
}

// Where key description k stands in the header: from 160 on, one after
// the other, but one that would cross a 512-byte boundary starts at it (as
// real version-4 files hold them: five in the first block, eight in each
// further one; descriptions of 32 bytes never cross).
inline size_t DescriptionAt(size_t k, size_t size) {
  size_t at = 160;
  for (size_t i = 0; i < k; ++i) {
    at += size;
    if (at % 512 + size > 512) at = (at / 512 + 1) * 512;
  }
  return at;
}

struct Fixture {
  int version = 4;
  int blockCode = 1;  // block size 512 << (code - 1)
  int recLen = 20;
  int minLen = 20;
  std::vector<std::string> records;  // in file order
  std::vector<KeyDef> keys;
  int fanout = 3;
  bool compressed = false;
  bool highValues = true;  // the last entry of each level's last node is a high-values entry
  int holeEvery = 0;       // a frame without a record before every n-th record (0: none)
  int skipEvery = 3;       // version 3: every n-th block is left out of the chain (0: none)
  // Version 4: where the records start, given as real files give it: byte
  // 32 in units of 256 bytes, byte 9 then 1. 0: two blocks, given by byte 9.
  int dataStart = 0;
  // Version 3: the nodes in the blocks after the header, the records after
  // them (from the next 256-byte unit, where the header puts them), as in a
  // file whose index took blocks before its last records: a cut among the
  // records spares the index.
  bool nodesFirst = false;
  // Version 3: the nodes in the blocks the records' chain passes over (see
  // skipEvery), as a file that grew takes its blocks: each key's root
  // first, then its levels down to the leaves in key order (then the next
  // key's); the nodes left over follow the records. A cut among the
  // records takes the nodes after it.
  bool nodesInGaps = false;
  int BlockSize() const { return blockCode > 1 ? 512 << (blockCode - 1) : 512; }
  bool AnyDups() const {
    for (const KeyDef& k : keys)
      if (k.dups) return true;
    return false;
  }
};

struct Entry {
  std::string key;
  uint32_t dup = 0;
  uint32_t ptr = 0;
  bool high = false;
};

// One node: byte 0, the length of the entry area, the entries with their
// key strings (a leading byte 0 and the key) prefix-compressed.
inline std::string Node(const Fixture& fx, const std::vector<Entry>& es, bool dups, int keyLen) {
  std::string area;
  std::string prev(size_t(keyLen) + 1, '\0');
  for (const Entry& e : es) {
    std::string pointer;
    Put32(pointer, 0, e.ptr);
    area += pointer;
    if (fx.version == 4) area += std::string(2, '\0');
    if (dups) {
      std::string d;
      Put32(d, 0, e.dup);
      area += d;
    }
    if (e.high) {
      area += std::string("\x02\x00\x7F", 3);
      prev = std::string(1, prev[0]) + std::string(size_t(keyLen), '\xFF');
      continue;
    }
    const std::string cur = std::string(1, '\0') + e.key;
    size_t o = 0;
    while (o < size_t(keyLen) && prev[o] == cur[o]) ++o;  // at least one suffix byte
    const size_t m = size_t(keyLen) + 2 - o;
    area += char(m);
    area += char(o);
    area += cur.substr(o);
    prev = cur;
  }
  // An entry area is at least 8 bytes long; bytes too few for an entry
  // after the last one are passed over.
  if (area.size() < 8) area.resize(8, '\0');
  std::string node(1, '\0');
  Put16(node, 1, uint32_t(area.size()));
  return node + area;
}

// Appends a node at the next block boundary of `file`; its position.
inline uint32_t PlaceNode(std::string& file, const std::string& node, int blockSize) {
  while (file.size() % size_t(blockSize)) file += '\0';
  const uint32_t at = uint32_t(file.size());
  file += node;
  return at;
}

// The nodes of each level of a key's tree over n records, leaves first
// (none for no records).
inline std::vector<size_t> LevelSizes(const Fixture& fx, size_t n) {
  std::vector<size_t> sizes;
  for (size_t count = n; count > 0 && (sizes.empty() || count > 1);) {
    count = (count + size_t(fx.fanout) - 1) / size_t(fx.fanout);
    sizes.push_back(count);
  }
  return sizes;
}

// The B-tree of one key over records at the given frame positions; its root
// and its height (0 for no records). With `at`, the nodes go to those
// positions of the file instead, root first, each level down to the
// leaves in key order.
inline uint32_t AppendTree(std::string& file, const Fixture& fx, const KeyDef& k, const std::vector<uint32_t>& frames,
                           int& levels, const std::vector<uint32_t>* at = nullptr) {
  const std::vector<size_t> sizes = LevelSizes(fx, fx.records.size());
  std::vector<Entry> level;
  for (size_t i = 0; i < fx.records.size(); ++i) level.push_back({k.KeyOf(fx.records[i]), 0, 0u - frames[i]});
  std::stable_sort(level.begin(), level.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  if (k.dups)
    for (size_t i = 1; i < level.size(); ++i)
      if (level[i].key == level[i - 1].key) level[i].dup = level[i - 1].dup + 1;
  levels = 0;
  if (level.empty()) return 0;
  for (;;) {
    // Where this level's nodes begin among `at`: after the levels above.
    size_t next = 0;
    for (size_t l = size_t(levels) + 1; l < sizes.size(); ++l) next += sizes[l];
    ++levels;
    std::vector<Entry> parents;
    for (size_t i = 0; i < level.size(); i += size_t(fx.fanout)) {
      std::vector<Entry> chunk(level.begin() + long(i),
                               level.begin() + long(std::min(level.size(), i + size_t(fx.fanout))));
      const std::string node = Node(fx, chunk, k.dups, k.KeyLen());
      uint32_t position = 0;
      if (at) {
        position = (*at)[next++];
        file.replace(position, node.size(), node);
      } else {
        position = PlaceNode(file, node, fx.BlockSize());
      }
      parents.push_back({chunk.back().key, chunk.back().dup, position, false});
    }
    if (parents.size() == 1) return parents[0].ptr;
    if (fx.highValues) parents.back().high = true;
    level = parents;
  }
}

// Writes bytes along a version-3 block chain: each block's last 4 bytes
// link to the block where the data goes on, one byte after its start.
struct Chain {
  std::string& file;
  int blockSize;
  int skipEvery;
  size_t pos;
  std::vector<uint32_t> passed;  // the blocks passed over, by position
  Chain(std::string& f, int b, int skip, size_t start) : file(f), blockSize(b), skipEvery(skip), pos(start) {}
  void Put(const std::string& bytes) {
    for (char c : bytes) {
      if (pos % size_t(blockSize) == size_t(blockSize) - 4) NextBlock();
      if (file.size() <= pos) file.resize(pos + 1, '\0');
      file[pos++] = c;
    }
  }
  void NextBlock() {
    size_t next = pos + 4;  // the following block
    if (skipEvery > 0 && (next / size_t(blockSize)) % size_t(skipEvery) == 0) {
      if (file.size() < next + size_t(blockSize)) file.resize(next + size_t(blockSize), '\0');
      std::fill(file.begin() + long(next), file.begin() + long(next + size_t(blockSize)), '\xEE');
      passed.push_back(uint32_t(next));
      next += size_t(blockSize);
    }
    std::string link;
    Put32(link, 0, uint32_t(next));
    if (file.size() < pos + 4) file.resize(pos + 4, '\0');
    file.replace(pos, 4, link);
    pos = next + 1;
  }
};

// Writes an indexed file (and, for version 4, its ".vix" file). False when
// a file cannot be written.
inline bool WriteIndexed(const Fixture& fx, const std::string& dataPath, const std::string& vixPath,
                         std::vector<uint32_t>* framesOut = nullptr) {
  const int b = fx.BlockSize();
  const bool v4 = fx.version == 4;
  // Nodes first: the trees take as many bytes whatever their entries point
  // at; the records start at the 256-byte unit after them.
  const bool nodesFirst = fx.nodesFirst && !v4;
  std::string first(nodesFirst ? 512 : 0, '\0');
  if (nodesFirst) {
    for (const KeyDef& key : fx.keys) {
      int levels = 0;
      AppendTree(first, fx, key, std::vector<uint32_t>(fx.records.size(), 0), levels);
    }
    while (first.size() % 256) first += '\0';
  }
  const int64_t dataStart = v4 ? (fx.dataStart > 0 ? fx.dataStart : 2 * b) : nodesFirst ? int64_t(first.size()) : 512;
  std::string d(size_t(dataStart), '\0');
  Put32(d, 0, v4 ? 0x10121419u : 0x10121416u);
  d[7] = char(fx.blockCode);
  if (v4 && fx.dataStart > 0) {
    d[9] = 1;
    d[32] = char(dataStart / 256);
  } else if (v4) {
    d[9] = 2;
  } else {
    d[26] = char(dataStart / 256);
  }
  Put16(d, v4 ? 116 : 96, uint32_t(fx.recLen));
  Put16(d, v4 ? 118 : 98, uint32_t(fx.minLen));
  d[v4 ? 120 : 100] = char(fx.keys.size());
  d[v4 ? 121 : 101] = fx.compressed ? 1 : 0;
  // Version 4 counts its records at 52 (frames without a record not).
  if (v4) Put32(d, 52, uint32_t(fx.records.size()));
  // Frames.
  std::vector<uint32_t> frames;
  Chain chain(d, b, fx.skipEvery, size_t(dataStart) + 1);
  std::string plain;
  size_t plainAt = size_t(dataStart);
  auto put = [&](const std::string& bytes) {
    if (v4) plain += bytes;
    else chain.Put(bytes);
  };
  auto here = [&]() { return uint32_t(v4 ? plainAt + plain.size() : chain.pos); };
  const bool dups = fx.AnyDups();
  for (size_t i = 0; i < fx.records.size(); ++i) {
    if (fx.holeEvery > 0 && i % size_t(fx.holeEvery) == 0) {
      std::string hole;
      Put16(hole, 0, 6);
      Put16(hole, 2, 0);
      if (dups) hole += std::string(4, '\0');
      put(hole + "HOLE!!");
    }
    frames.push_back(here());
    const std::string data = fx.compressed ? Compress(fx.records[i]) : fx.records[i];
    // Compressed frames get some slack in their slot.
    const size_t slot = data.size() + (fx.compressed ? i % 3 : 0);
    std::string f;
    Put16(f, 0, uint32_t(slot) | (i % 2 ? 0x8000u : 0u));  // the top bit carries no size
    Put16(f, 2, uint32_t(data.size()));
    if (dups) Put32(f, 4, uint32_t(i));
    put(f + data + std::string(slot - data.size(), '\x55'));
  }
  put(std::string(2, '\0'));  // no further record
  if (v4) d += plain;
  std::string vix(size_t(b), '\0');
  if (nodesFirst) first.resize(512);
  std::string& nodes = v4 ? vix : nodesFirst ? first : d;
  // The blocks the chain passed over, then blocks after the records.
  const bool inGaps = fx.nodesInGaps && !v4 && !nodesFirst;
  std::vector<uint32_t> gaps = chain.passed;
  size_t gapsUsed = 0;
  for (size_t k = 0; k < fx.keys.size(); ++k) {
    const KeyDef& key = fx.keys[k];
    int levels = 0;
    std::vector<uint32_t> among;  // this key's share of the gaps
    if (inGaps) {
      size_t count = 0;
      for (size_t n : LevelSizes(fx, fx.records.size())) count += n;
      for (size_t j = 0; j < count; ++j, ++gapsUsed) {
        if (gapsUsed == gaps.size()) {
          while (d.size() % size_t(b)) d += '\0';
          gaps.push_back(uint32_t(d.size()));
          d += std::string(size_t(b), '\0');
        }
        among.push_back(gaps[gapsUsed]);
      }
    }
    const uint32_t root = AppendTree(nodes, fx, key, frames, levels, inGaps ? &among : nullptr);
    const size_t at = DescriptionAt(k, v4 ? 59 : 32);
    Put32(d, at, root);
    d[at + (v4 ? 6 : 4)] = char(levels);
    d[at + (v4 ? 7 : 5)] = char(key.parts.size());
    d[at + (v4 ? 8 : 6)] = key.dups ? 1 : 0;
    for (size_t j = 0; j < key.parts.size(); ++j) {
      if (v4) {
        d[at + 11 + 3 * j] = char(key.parts[j].second);
        Put16(d, at + 12 + 3 * j, uint32_t(key.parts[j].first));
      } else {
        Put16(d, at + 8 + 4 * j, uint32_t(key.parts[j].second));
        Put16(d, at + 10 + 4 * j, uint32_t(key.parts[j].first));
      }
    }
  }
  if (nodesFirst) d.replace(512, first.size() - 512, first, 512);
  if (framesOut) *framesOut = frames;
  if (!mffix::WriteFile(dataPath, d)) return false;
  return !v4 || mffix::WriteFile(vixPath, vix);
}

// A version-4 header of 255 key descriptions in a header area of 20,480
// bytes, the last claiming 255 parts: its parts reach beyond the 16,502
// bytes that hold every description a header can count. Each other key has
// one part and no levels; the record area holds only the end mark.
inline std::string KeysBeyondTheDescriptions() {
  std::string d(20480, '\0');
  Put32(d, 0, 0x10121419u);
  d[7] = 1;   // blocks of 512 bytes
  d[9] = 40;  // data start: 40 blocks
  Put16(d, 116, 20);
  Put16(d, 118, 20);
  d[120] = char(255);
  for (size_t k = 0; k < 255; ++k) {
    const size_t at = DescriptionAt(k, 59);
    d[at + 7] = k == 254 ? char(255) : 1;
    d[at + 11] = 4;
  }
  return d + std::string(2, '\0');
}

// VIS indexed file: "SD", the record length at 4, the data start at 8,
// then length-prefixed records and an end mark (0x0D0A, 0 or none).
inline std::string VisIndexed(const std::vector<std::string>& recs, int recLen, const std::string& end) {
  std::string f(256, '\0');
  f[0] = 'S';
  f[1] = 'D';
  Put16(f, 4, uint32_t(recLen));
  Put16(f, 8, 256);
  for (const std::string& r : recs) {
    std::string len;
    Put16(len, 0, uint32_t(r.size()));
    f += len + r;
  }
  return f + end;
}

}  // namespace acufix

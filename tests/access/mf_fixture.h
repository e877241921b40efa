// Writers of Micro Focus test files from their byte layouts: IDXFORMAT 3/4
// data files with their .idx index, SCO data and index files, IDXFORMAT8
// files with the index inside, and the B-trees of their keys.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace mffix {

inline void Put16(std::string& s, size_t at, uint32_t v) {
  if (s.size() < at + 2) s.resize(at + 2, '\0');
  s[at] = char(v >> 8);
  s[at + 1] = char(v);
}
inline void Put32(std::string& s, size_t at, uint32_t v) {
  if (s.size() < at + 4) s.resize(at + 4, '\0');
  for (int i = 0; i < 4; ++i) s[at + i] = char(v >> (24 - 8 * i));
}
inline void PutN(std::string& s, size_t at, uint64_t v, int n) {
  if (s.size() < at + n) s.resize(at + n, '\0');
  for (int i = 0; i < n; ++i) s[at + i] = char(v >> (8 * (n - 1 - i)));
}
inline std::string BeN(uint64_t v, int n) {
  std::string s;
  PutN(s, 0, v, n);
  return s;
}
inline bool WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}
// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  fclose(f);
  return bytes;
}
// A Micro Focus record header: 2 bytes, or 4 when the length needs it.
inline std::string RecordHeader(int type, uint32_t length) {
  std::string h;
  if (length > 0 && length < 4096) {
    h += char(type << 4 | int(length >> 8));
    h += char(length & 0xFF);
  } else {
    h += char(type << 4);
    h += '\0';
    h += char(length >> 8);
    h += char(length & 0xFF);
  }
  return h;
}
inline void PadTo(std::string& s, size_t unit, char fill = '\0') {
  while (s.size() % unit) s += fill;
}

// Compression as the reader expands it: runs of blanks, NULs and zeros,
// repeats, literal text bytes and escaped other bytes.
inline std::string Compress(const std::string& r) {
  std::string out;
  size_t i = 0;
  while (i < r.size()) {
    size_t run = 1;
    while (i + run < r.size() && r[i + run] == r[i] && run < 32) ++run;
    const unsigned char c = r[i];
    if (run >= 2 && (c == ' ' || c == 0 || c == '0')) {
      const int base = c == ' ' ? 0x7F : c == 0 ? 0x9F : 0xBF;
      out += char(base + int(run));
      i += run;
    } else if (run >= 3) {
      out += char(0xDF + int(run));
      out += char(c);
      i += run;
    } else if (c >= 0x20 && c <= 0x7F) {
      out += char(c);
      ++i;
    } else {
      out += char(0x00);  // copy one byte as it is
      out += char(c);
      ++i;
    }
  }
  return out;
}

struct Entry {
  std::string key;  // key bytes (KeyLen)
  uint32_t dup = 0;
  uint64_t ptr = 0;
};

struct KeyDef {
  std::vector<std::pair<int, int>> parts;  // (offset, length)
  bool dups = false;
  int KeyLen() const {
    int n = 0;
    for (auto& p : parts) n += p.second;
    return n;
  }
  std::string KeyOf(const std::string& rec) const {
    std::string k;
    for (auto& p : parts) k += rec.substr(size_t(p.first), size_t(p.second));
    return k;
  }
};

// The sorted leaf entries of one key over records at the given pointers.
inline std::vector<Entry> LeafEntries(const KeyDef& k, const std::vector<std::string>& recs,
                                      const std::vector<uint64_t>& ptrs) {
  std::vector<Entry> e;
  for (size_t i = 0; i < recs.size(); ++i) e.push_back({k.KeyOf(recs[i]), 0, ptrs[i]});
  std::stable_sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  if (k.dups)
    for (size_t i = 1; i < e.size(); ++i)
      if (e[i].key == e[i - 1].key) e[i].dup = e[i - 1].dup + 1;
  return e;
}

// Node layout of one family: how a node with its entries becomes bytes.
struct NodeFormat {
  int nodeSize;
  int dupLen;
  int ptrWidth;
  // Builds one node; position is where it goes (for families that need it).
  std::string (*Build)(const NodeFormat&, const std::vector<Entry>&, bool leaf);
};

inline std::string EntryBytes(const NodeFormat& f, const Entry& e) {
  return e.key + BeN(e.dup, f.dupLen) + BeN(e.ptr, f.ptrWidth);
}

// IDXFORMAT 3/4 (sco false) and SCO (sco true) node: used count, entries,
// leaf mark at N-3 (SCO: N-2).
inline std::string BuildIdxNode(const NodeFormat& f, const std::vector<Entry>& es, bool leaf, bool sco) {
  std::string body;
  for (const Entry& e : es) body += EntryBytes(f, e);
  std::string node;
  Put16(node, 0, uint32_t(body.size()));
  node += body;
  node.resize(size_t(f.nodeSize), '\0');
  node[size_t(f.nodeSize - (sco ? 2 : 3))] = leaf ? 0 : 1;
  return node;
}
inline std::string BuildIdx34Node(const NodeFormat& f, const std::vector<Entry>& es, bool leaf) {
  return BuildIdxNode(f, es, leaf, false);
}
inline std::string BuildScoNode(const NodeFormat& f, const std::vector<Entry>& es, bool leaf) {
  return BuildIdxNode(f, es, leaf, true);
}
// IDXFORMAT8 node: a record header, the used count, entries, leaf mark at
// B-1.
inline std::string BuildMf8Node(const NodeFormat& f, const std::vector<Entry>& es, bool leaf) {
  std::string node = RecordHeader(3, uint32_t(f.nodeSize - 2));
  std::string body;
  for (const Entry& e : es) body += EntryBytes(f, e);
  Put16(node, 2, uint32_t(body.size()));
  node += body;
  node.resize(size_t(f.nodeSize), '\0');
  node[size_t(f.nodeSize - 1)] = leaf ? 0 : 1;
  return node;
}

// Appends a B-tree of the entries to `file` (nodes at the positions the
// `where` function gives: byte offset, or SCO node number), fanout entries
// per node. Returns the root's position.
template <class Where>
uint64_t AppendTree(std::string& file, const NodeFormat& f, std::vector<Entry> level, int fanout, Where where) {
  bool leaf = true;
  for (;;) {
    std::vector<Entry> parents;
    if (level.empty()) {
      const uint64_t pos = where(file.size());
      file += f.Build(f, level, true);
      return pos;
    }
    for (size_t i = 0; i < level.size(); i += size_t(fanout)) {
      std::vector<Entry> chunk(level.begin() + long(i), level.begin() + long(std::min(level.size(), i + size_t(fanout))));
      const uint64_t pos = where(file.size());
      file += f.Build(f, chunk, leaf);
      parents.push_back({chunk.back().key, chunk.back().dup, pos});
    }
    if (parents.size() == 1) return parents[0].ptr;
    level = parents;
    leaf = false;
  }
}

struct Fixture {
  int recLen = 20;
  int minLen = 20;
  std::vector<std::string> records;  // in file order
  std::vector<KeyDef> keys;
  int fanout = 3;
  bool compressed = false;
  std::vector<int> extraTypes;  // record types written in front of each record (0 = none)
  // Files that had records deleted: deleted[i], when not empty, lies in
  // front of record i as a deleted record (type 2). IDXFORMAT8: the system
  // record that lists the free records lies in front of record freeListAt
  // (records.size(): after the last; -1: none), and offset 152 names it.
  std::vector<std::string> deleted;
  int freeListAt = -1;
};

// IDXFORMAT 3/4: data file with 128-byte header and 4-aligned records, and
// the .idx file (node size 512). Returns false when a file cannot be written.
inline bool WriteIdx34(const Fixture& fx, const std::string& dataPath, const std::string& idxPath) {
  std::string d(128, '\0');
  d[0] = char(0x30);
  d[1] = char(0x7E);
  const char stamp[] = "26121405170700";
  for (size_t i = 0; i < sizeof stamp - 1; ++i) d[8 + i] = stamp[i];
  d[50] = 2;
  Put16(d, 56, uint32_t(fx.recLen));
  Put16(d, 60, uint32_t(fx.minLen));
  if (fx.compressed) {
    d[41] = 1;  // data compression routine CBLDC001
    d += RecordHeader(3, 2);
    d += std::string(2, '\0');
    PadTo(d, 4);
  }
  std::vector<uint64_t> ptrs;
  for (size_t i = 0; i < fx.records.size(); ++i) {
    if (i < fx.extraTypes.size() && fx.extraTypes[i]) {
      const int t = fx.extraTypes[i];
      d += RecordHeader(t, 5);
      d += "junk!";
      if (t == 8) d += BeN(4, 2) + "xy";
      PadTo(d, 4);
    }
    if (i < fx.deleted.size() && !fx.deleted[i].empty()) {
      d += RecordHeader(2, uint32_t(fx.deleted[i].size())) + fx.deleted[i];
      PadTo(d, 4);
    }
    ptrs.push_back(d.size());
    const std::string body = fx.compressed ? Compress(fx.records[i]) : fx.records[i];
    d += RecordHeader(4, uint32_t(body.size()));
    d += body;
    PadTo(d, 4);
  }
  if (!WriteFile(dataPath, d)) return false;
  if (idxPath.empty()) return true;

  const int n = 512;
  std::string x(size_t(n) * 2, '\0');
  x[0] = char(0x31);  // type 3, length 510: 510 + 2 = the node size
  x[1] = char(0xFE);
  Put16(x, 140, uint32_t(fx.keys.size()));
  x[143] = 2;
  Put16(x, 150, uint32_t(n));
  NodeFormat f{n, 2, 4, BuildIdx34Node};
  size_t descPos = size_t(n) + 6;
  for (const KeyDef& k : fx.keys) {
    NodeFormat kf = f;
    kf.dupLen = k.dups ? 2 : 0;
    const uint64_t root = AppendTree(x, kf, LeafEntries(k, fx.records, ptrs), fx.fanout, [](size_t p) { return p; });
    Put16(x, descPos, uint32_t(7 + 5 * k.parts.size()));
    Put32(x, descPos + 2, uint32_t(root));
    for (size_t j = 0; j < k.parts.size(); ++j) {
      const size_t p = descPos + 7 + 5 * j;
      Put16(x, p, uint32_t(k.parts[j].second) | (k.dups ? 0x8000u : 0u));
      Put16(x, p + 2, uint32_t(k.parts[j].first));
    }
    descPos += 7 + 5 * k.parts.size();
  }
  return WriteFile(idxPath, x);
}

// SCO: fixed slots (record + line feed) and "<data>.idx" with numbered nodes.
inline bool WriteSco(const Fixture& fx, const std::string& dataPath) {
  std::string d;
  std::vector<uint64_t> ptrs;
  for (size_t i = 0; i < fx.records.size(); ++i) {
    d += fx.records[i] + "\n";
    ptrs.push_back(i + 1);
  }
  if (!WriteFile(dataPath, d)) return false;
  const int n = 512;
  std::string x(size_t(n) * 2, '\0');
  x[0] = char(0xFE);
  Put16(x, 6, uint32_t(n - 1));
  Put16(x, 8, uint32_t(fx.keys.size()));
  Put16(x, 13, uint32_t(fx.recLen));
  NodeFormat f{n, 2, 4, BuildScoNode};
  size_t descPos = size_t(n) + 6;
  for (const KeyDef& k : fx.keys) {
    NodeFormat kf = f;
    kf.dupLen = k.dups ? 2 : 0;
    const uint64_t root =
        AppendTree(x, kf, LeafEntries(k, fx.records, ptrs), fx.fanout, [n](size_t p) { return p / size_t(n) + 1; });
    Put16(x, descPos, uint32_t(7 + 5 * k.parts.size()));
    Put32(x, descPos + 2, uint32_t(root));
    for (size_t j = 0; j < k.parts.size(); ++j) {
      const size_t p = descPos + 7 + 5 * j;
      Put16(x, p, uint32_t(k.parts[j].second) | (k.dups ? 0x8000u : 0u));
      Put16(x, p + 2, uint32_t(k.parts[j].first));
    }
    descPos += 7 + 5 * k.parts.size();
  }
  return WriteFile(dataPath + ".idx", x);
}

// IDXFORMAT8: 1024-byte header record, key block, nodes, then 8-aligned
// records; ptrWidth is the format byte (pointer width in the entries). With
// nodesLast the nodes follow the records, as in a file whose index grew
// after its records were written. Offset 68 counts the live records;
// offset 152 names the free list, or without one the first record (0 with
// firstPosZero): a position the reader must not start from.
inline bool WriteMf8(const Fixture& fx, const std::string& path, int ptrWidth = 4, bool firstPosZero = false,
                     bool nodesLast = false) {
  const int b = 1024;
  std::string d = RecordHeader(3, uint32_t(b - 2));
  d.resize(size_t(b), '\0');
  const char stamp[] = "26121405170700";
  for (size_t i = 0; i < sizeof stamp - 1; ++i) d[8 + i] = stamp[i];
  d[50] = char(ptrWidth);
  Put16(d, 56, uint32_t(fx.recLen));
  Put16(d, 60, uint32_t(fx.minLen));
  const size_t keyBlock = d.size();
  d.resize(keyBlock + size_t(b), '\0');
  // The nodes need the record positions, the records come after the nodes:
  // lay the records out first in a separate buffer.
  std::string recs;
  std::vector<uint64_t> rel;
  if (fx.compressed) d[41] = 1;  // data compression routine CBLDC001
  if (fx.compressed) {
    recs += RecordHeader(3, 6) + std::string(6, '\0');
    PadTo(recs, 8);
  }
  size_t freeList = 0;
  auto putFreeList = [&]() {
    // A system record of 1024 bytes: "33 FE 80 10", then the list.
    freeList = recs.size();
    recs += RecordHeader(3, 1022) + "\x80\x10";
    recs.resize(freeList + 1024, '\0');
  };
  for (size_t i = 0; i < fx.records.size(); ++i) {
    if (i < fx.extraTypes.size() && fx.extraTypes[i]) {
      const int t = fx.extraTypes[i];
      recs += RecordHeader(t, 5) + "junk!";
      PadTo(recs, 8);
      if (t == 8) {
        recs += char(3);
        recs += "abc";
        PadTo(recs, 8);
      }
    }
    if (i < fx.deleted.size() && !fx.deleted[i].empty()) {
      recs += RecordHeader(2, uint32_t(fx.deleted[i].size())) + fx.deleted[i];
      PadTo(recs, 8);
    }
    if (int(i) == fx.freeListAt) putFreeList();
    rel.push_back(recs.size());
    const std::string body = fx.compressed ? Compress(fx.records[i]) : fx.records[i];
    recs += RecordHeader(4, uint32_t(body.size())) + body;
    PadTo(recs, 8);
  }
  if (fx.freeListAt == int(fx.records.size())) putFreeList();
  // Node count per key is known from the fanout: build the trees into a
  // scratch buffer to learn their size, then again at their real place.
  NodeFormat f{b, 4, ptrWidth, BuildMf8Node};
  auto treesAt = [&](size_t base, std::vector<uint64_t>& roots, uint64_t recStart) {
    std::string nodes;
    std::vector<uint64_t> ptrs;
    for (uint64_t r : rel) ptrs.push_back(recStart + r);
    roots.clear();
    for (const KeyDef& k : fx.keys) {
      NodeFormat kf = f;
      kf.dupLen = k.dups ? 4 : 0;
      roots.push_back(AppendTree(nodes, kf, LeafEntries(k, fx.records, ptrs), fx.fanout,
                                 [base](size_t p) { return base + p; }));
    }
    return nodes;
  };
  std::vector<uint64_t> roots;
  const size_t nodesAt = nodesLast ? d.size() + recs.size() : d.size();
  const std::string probe = treesAt(nodesAt, roots, 0);
  const uint64_t recStart = nodesLast ? d.size() : nodesAt + probe.size();
  const std::string nodes = treesAt(nodesAt, roots, recStart);
  // Key block: header, W (end of descriptions + 2), P unread bytes, descriptions.
  std::string kb = RecordHeader(3, uint32_t(b - 2));
  size_t pos = size_t(ptrWidth) + 2 + 2;
  kb.resize(pos, '\0');
  for (size_t i = 0; i < fx.keys.size(); ++i) {
    const KeyDef& k = fx.keys[i];
    const size_t size = 24 + 8 * k.parts.size();
    std::string desc(size, '\0');
    Put16(desc, 0, uint32_t(size));
    PutN(desc, 14, roots[i], 8);
    for (size_t j = 0; j < k.parts.size(); ++j) {
      Put32(desc, 22 + 8 * j, uint32_t(k.parts[j].second) | (k.dups ? 0x00800000u : 0u));
      Put32(desc, 26 + 8 * j, uint32_t(k.parts[j].first));
    }
    kb += desc;
  }
  Put16(kb, 2, uint32_t(kb.size() + 2));
  kb.resize(size_t(b), '\0');
  d.replace(keyBlock, size_t(b), kb);
  Put32(d, 68, uint32_t(fx.records.size()));
  PutN(d, 152, fx.freeListAt >= 0 ? recStart + freeList : firstPosZero ? 0 : recStart, 8);
  d += nodesLast ? recs + nodes : nodes + recs;
  return WriteFile(path, d);
}

}  // namespace mffix

// RM index structures: the key descriptions of the header area, the
// decoding of index nodes (prefix-compressed keys) and the loading of one
// level of a key's path. The search and the stepping in key order are the
// shared walk of mf_index.
#include "access/readers/rm_index.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "access/datafile.h"
#include "access/file_input.h"
#include "access/readers/node_blocks.h"
#include "access/readers/rm.h"

namespace {

uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// A corrupted tree may claim any height; no real tree is this deep.
constexpr int32_t kMaxLevels = 32;
// Key descriptions: 36-byte part entries from this offset of the header.
constexpr int32_t kKeyTable = 256;
constexpr int32_t kPartEntry = 36;

DrRmFileReader* RmReader(DrFileDescr* fd) { return fd ? dynamic_cast<DrRmFileReader*>(fd->reader) : nullptr; }

DrStatus Fail(VString& errorText, const char* text, DrStatus status) {
  errorText = VString(text);
  return status;
}

}  // namespace

// ---- one node ----

const unsigned char* DrRmCobolDictionary::GetEntry(int32_t i) const {
  return reinterpret_cast<const unsigned char*>(Node.Text()) + int64_t(i) * EntrySize() + 5;
}

void DrRmCobolDictionary::GetRecPointer(int32_t i, uint32_t& position, uint32_t& high) const {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(Node.Text()) + int64_t(i) * EntrySize();
  position = Be32(p);
  high = p[4];
}

DrStatus DrRmCobolDictionary::Load(uint64_t position, VString& errorText) {
  if (!Fd) return Fail(errorText, "RM3001: Assertion failed.", DR_INTERNAL);
  DrRmFileReader* reader = RmReader(Fd);
  if (!reader) return Fail(errorText, "RM3002: Assertion failed.", DR_INTERNAL);
  FILE* f = reader->DataFile;
  if (!f) return Fail(errorText, "RM3003: Assertion failed.", DR_INTERNAL);
  Node = LVString();
  Current = -1;
  Position = position;
  if (position > uint64_t(INT64_MAX) || fseeko(f, off_t(position), SEEK_SET) != 0 ||
      ftello(f) != off_t(position))
    return Fail(errorText, "RM3004: Indexed file corrupted.", DR_OTHER);
  unsigned char header[10];
  if (fread(header, 1, sizeof header, f) != sizeof header)
    return Fail(errorText, "RM3005: Indexed file corrupted", DR_OTHER);
  // The entries lie within the node's block. A root of no entry is the
  // index of an empty file.
  const int32_t used = int32_t(Be16(header + 6));
  const int32_t payload = used - 10;
  if ((payload < 4 && !(payload == 0 && IsRoot)) || used > reader->BlockSize)
    return Fail(errorText, "RM3008: File corrupted.", DR_OTHER);
  std::vector<unsigned char> bytes(size_t(payload), 0);
  if (payload > 0 && fread(bytes.data(), 1, size_t(payload), f) != size_t(payload))
    return Fail(errorText, "RM3006: Indexed file corrupted.", DR_OTHER);

  // An entry's key begins with m bytes of the previous entry's key (zeros
  // before the first entry), then its n suffix bytes, then blanks. The
  // entries are decoded into one buffer, appended to the node once.
  const int32_t keyLen = KeyLen > 0 ? KeyLen : 0;
  const size_t size = size_t(keyLen) + 5;
  const int32_t fixed = 4 + (Leaf ? 1 : 0) + (Dups ? 4 : 0);
  std::vector<unsigned char> decoded;
  decoded.reserve(size * size_t(payload / (fixed + 2)));
  std::vector<unsigned char> entry(size, 0);
  DrStatus status = DR_OK;
  int32_t p = 0;
  while (p + fixed + 2 <= payload) {
    std::memcpy(entry.data(), &bytes[size_t(p)], 4);
    if (Leaf) entry[4] = bytes[size_t(p) + 4];
    const int32_t m = bytes[size_t(p + fixed)];
    const int32_t n = bytes[size_t(p + fixed + 1)];
    const int32_t suffix = p + fixed + 2;
    if (m + n > keyLen) {
      errorText = VString("RM3007: Indexed file corrupted");
      status = DR_OTHER;
      break;
    }
    if (suffix + n > payload) break;
    std::memcpy(&entry[5 + size_t(m)], &bytes[size_t(suffix)], size_t(n));
    std::memset(&entry[5 + size_t(m + n)], ' ', size_t(keyLen - m - n));
    decoded.insert(decoded.end(), entry.begin(), entry.end());
    p = suffix + n;
  }
  // After a failure the node keeps the entries decoded before it.
  if (!decoded.empty() && Node.AppendBuf(reinterpret_cast<const char*>(decoded.data()), int(decoded.size()), 0) != 0)
    return Fail(errorText, "RM3009: Not enough memory", DR_NO_MEMORY);
  return status;
}

// ---- one key ----

LVString DrRmCobolIndex::KeyFromRecord() const {
  LVString key;
  const DrRmFileReader* reader = RmReader(Fd);
  if (!reader) return key;
  for (int32_t j = 0; j < KeyParts.Count; ++j) {
    const DrCobolFieldCoord& part = KeyParts.Items[j];
    if (part.Offset < 0 || part.Length < 0 || int64_t(part.Offset) + part.Length > reader->RecordLen ||
        int64_t(part.Offset) + part.Length > int64_t(reader->Record.size()))
      return LVString();
    key.AppendBuf(reinterpret_cast<const char*>(reader->Record.data()) + part.Offset, part.Length, 0);
  }
  return key;
}

DrStatus DrRmCobolIndex::LoadDictionary(int32_t level, int32_t entry, VString& errorText) {
  if (!Fd) return Fail(errorText, "RM2501: Assertion failed.", DR_INTERNAL);
  DrRmFileReader* reader = RmReader(Fd);
  if (!reader) return Fail(errorText, "RM2502: Assertion failed.", DR_INTERNAL);
  if (Levels == 0 || level < 0 || level >= Levels)
    return Fail(errorText, "RM2503: Attempt to load unexistent index dictionary - no such level'.", DR_OTHER);
  if (level == 0) {
    Dictionaries[0].IsRoot = true;
    return LoadRoot(errorText);
  }
  const DrRmCobolDictionary& parent = Dictionaries[level - 1];
  if (entry < 0 || entry >= parent.GetEntryCount())
    return Fail(errorText, "RM2504: Indexed file corrupted: no such entry in the parent node.", DR_OTHER);
  uint32_t block = 0, recordId = 0;
  parent.GetRecPointer(entry, block, recordId);
  const uint64_t position = uint64_t(block) * uint64_t(reader->BlockSize);
  // A node that points back to a node of its own path would be walked
  // without end.
  if (OnPath(level, position))
    return Fail(errorText, "RM2505: Indexed file corrupted: a node points back to its own path.", DR_OTHER);
  return LoadBoundedByParent(level, entry, position, errorText);
}

// ---- loading the keys ----

DrStatus DrRmLoadIndex(DrFileDescr* fd, VString& errorText) {
  if (!fd) return Fail(errorText, "RM3401: Assertion failed.", DR_OTHER);
  DrRmFileReader* reader = RmReader(fd);
  if (!reader || !reader->DataFile) return Fail(errorText, "RM3402: Assertion failed.", DR_OTHER);
  DrRmCobolIndexArray& keys = *reader->Indexes;
  keys.Clear();
  keys.Fd = fd;
  reader->DupKeyCount = 0;
  const int32_t size = reader->HeaderSize > 0 ? reader->HeaderSize : 0;
  std::vector<unsigned char> header(size_t(size) + 1, 0);
  if (fread(header.data(), 1, size_t(size), reader->DataFile) != size_t(size))
    return Fail(errorText, "RM3403: File corrupted.", DR_OTHER);

  int32_t pos = kKeyTable;
  for (;;) {
    // A part entry that does not lie wholly within the header area ends the
    // table; so does a part length of 0 or 0xFFFF.
    if (pos + kPartEntry > size) break;
    const uint32_t firstLength = Be16(&header[size_t(pos) + 2]);
    if (firstLength == 0 || firstLength == 0xFFFF) break;
    DrRmCobolIndex index;
    index.Fd = fd;
    DrCobolValueArray value;
    int32_t levels = 0;
    uint32_t rootBlock = 0;
    bool complete = false;
    int64_t keyLen = 0;
    while (pos + kPartEntry <= size) {
      const unsigned char* e = &header[size_t(pos)];
      const int32_t offset = int32_t(Be16(e));
      const int32_t length = int32_t(Be16(e + 2));
      const int flag = e[4];
      pos += kPartEntry;
      // A key part lies within the record, and the key is no longer than
      // the record: the key length sizes every decoded node entry.
      keyLen += length;
      if (length == 0 || offset + length > reader->MaxRecLen || keyLen > reader->MaxRecLen)
        return Fail(errorText, "RM3404: File corrupted: bad key description.", DR_OTHER);
      DrCobolValue part;
      part.SetBytes(nullptr, uint32_t(length));
      value.Add(part);
      index.KeyParts.Add(DrCobolFieldCoord(offset, length));
      if (flag == 1) {
        index.DupLen = 1;
        ++reader->DupKeyCount;
      }
      levels = e[5];
      rootBlock = Be32(e + 6);
      if (flag != 2) {
        complete = true;
        break;
      }
    }
    if (!complete) break;  // cut off by the end of the header area
    if (levels > kMaxLevels)
      return Fail(errorText, "RM3405: File corrupted: the index tree is too deep.", DR_OTHER);
    index.Root = uint64_t(rootBlock) * uint64_t(reader->BlockSize);
    DrRmCobolDictionary model;
    model.KeyLen = index.KeyParts.TotalLength();
    model.Dups = index.DupLen;
    model.LowKey = model.HighKey = model.FirstKey = value;
    for (int32_t k = 0; k < levels; ++k) index.AddDictionary(model);
    keys.Add(index);
    DrRmCobolIndex& added = keys.Items[keys.Count - 1];
    for (int32_t k = 0; k < added.Levels; ++k) {
      DrStatus s = added.LoadDictionary(k, 0, errorText);
      if (s != DR_OK) return s;
    }
  }
  reader->CurrentBlock = -1;
  reader->BlockPos = -1;
  return DR_OK;
}

bool DrRmCountKeyEntries(DrRmFileReader* r, const DrRmCobolIndex& index, uint64_t endBlock, DrKeyEntryCounts& counts) {
  counts = DrKeyEntryCounts();
  if (!r || !r->DataFile || index.Levels <= 0) return false;
  const int64_t b = r->BlockSize;
  const int64_t fileSize = DrFileSize(r->DataFile);
  if (b < 12 || fileSize < b) return false;
  const int64_t keyLen = index.KeyParts.TotalLength();
  DrNodeBlocks blocks(fileno(r->DataFile), size_t(b));
  // A node met a second time is a damaged tree.
  std::vector<unsigned char> seen(size_t(fileSize / b) + 1, 0);  // a byte each: cheaper to test than bits
  std::vector<uint64_t> level{index.Root / uint64_t(b)}, below;
  int64_t records = 0, beyond = 0;  // kept apart from the node bytes, which a store could alias
  int64_t notHeld = 0;
  uint64_t firstNotHeld = UINT64_MAX;
  // The key's description gives its levels; the last holds the leaves.
  for (int32_t depth = 0; depth < index.Levels; ++depth) {
    const bool leaf = depth == index.Levels - 1;
    const int64_t fixed = 4 + (leaf ? 1 : 0) + (index.DupLen ? 4 : 0);
    below.clear();
    for (const uint64_t block : level) {
      // A node that the file does not hold whole is the proof of a cut
      // (the blocks a file takes as it grows put nodes among the data):
      // what it names is not known, the rest is still counted.
      if (block >= uint64_t(fileSize / b)) {
        ++notHeld;
        firstNotHeld = std::min(firstNotHeld, block * uint64_t(b));
        continue;
      }
      if (seen[size_t(block)]) return false;
      seen[size_t(block)] = 1;
      const unsigned char* node = blocks.At(int64_t(block) * b, b);
      if (!node) return false;
      const int64_t used = Be16(node + 6);
      if (used > b) return false;
      // As a node's load decodes its entries: a key prefix and suffix, an
      // entry whose suffix the node does not hold ends them. Leaves only
      // counted pass over their keys' bytes unchecked: the count asks for
      // the checked look, never for a report.
      int64_t p = 10;
      if (leaf && endBlock == 0) {
        // n: the offset of an entry's suffix length, the byte after m.
        for (int64_t n = p + fixed + 1; n < used;) {
          const int64_t next = n + 1 + node[n];
          if (next > used) break;
          ++records;
          n = next + fixed + 1;
        }
        continue;
      }
      for (; p + fixed + 2 <= used;) {
        const int64_t m = node[p + fixed], n = node[p + fixed + 1];
        const int64_t next = p + fixed + 2 + n;
        if (m + n > keyLen) return false;
        if (next > used) break;
        if (!leaf) {
          below.push_back(Be32(node + p));
        } else {
          ++records;
          beyond += Be32(node + p) >= endBlock ? 1 : 0;
        }
        p = next;
      }
    }
    level.swap(below);
  }
  counts.Records = records;
  counts.Beyond = beyond;
  counts.NodesNotHeld = notHeld;
  counts.FirstNodeNotHeld = notHeld > 0 ? firstNotHeld : 0;
  return true;
}

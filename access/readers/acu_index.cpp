// ACUCOBOL index files: key descriptions, node decoding and the bounds of
// the loaded levels.
#include "access/readers/acu_index.h"

#include <sys/types.h>

#include <algorithm>
#include <vector>

#include "access/datafile.h"
#include "access/file_input.h"
#include "access/readers/acu.h"
#include "access/readers/node_blocks.h"

namespace {

uint32_t Be16(const unsigned char* p) { return uint32_t(p[0]) << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// No real tree is this deep; a deeper one is a damaged header.
constexpr int32_t kMaxLevels = 32;

DrAcuFileReader* AcuReader(DrFileDescr* fd) { return fd ? dynamic_cast<DrAcuFileReader*>(fd->reader) : nullptr; }

}  // namespace

// ---- one node ----

void DrAcuCobolDictionary::GetRecPointer(int32_t i, uint32_t& position, uint32_t& high) const {
  DrMfCobolDictionary::GetRecPointer(i, position, high);
  if (Leaf) position = 0u - position;
  high = 0;
}

DrStatus DrAcuCobolDictionary::Load(uint64_t position, VString& errorText) {
  if (!Fd) {
    errorText = VString("ACU3001: Assertion failed.");
    return DR_INTERNAL;
  }
  DrAcuFileReader* reader = AcuReader(Fd);
  if (!reader) {
    errorText = VString("ACU3002: Assertion failed.");
    return DR_INTERNAL;
  }
  FILE* file = reader->IndexFile;
  if (!file) {
    errorText = VString("ACU3003: Assertion failed.");
    return DR_INTERNAL;
  }
  Node = LVString();
  Position = position;
  if (position > uint64_t(INT64_MAX) || fseeko(file, off_t(position), SEEK_SET) != 0 ||
      ftello(file) != off_t(position)) {
    errorText = VString("ACU3004: Indexed file corrupted.");
    return DR_OTHER;
  }
  unsigned char header[3];
  if (fread(header, 1, 3, file) != 3) {
    errorText = VString("ACU3005: Indexed file corrupted");
    return DR_OTHER;
  }
  const int32_t g = int32_t(Be16(header + 1));
  if (g < 8 || g > reader->BlockSize) {
    errorText = VString("ACU3008: File corrupted.");
    return DR_OTHER;
  }
  std::vector<unsigned char> area(size_t(g), 0);
  if (fread(area.data(), 1, size_t(g), file) != size_t(g)) {
    errorText = VString("ACU3006: Indexed file corrupted.");
    return DR_OTHER;
  }
  // One key string (a leading byte and the key) carried from entry to
  // entry: an entry takes its first bytes from its predecessor's.
  const int32_t fixed = 4 + (reader->Version == 4 ? 2 : 0) + (Dups ? 4 : 0);
  std::vector<unsigned char> entry(size_t(KeyLen) + 6, 0);
  int32_t pos = 0;
  while (pos < g) {
    if (pos + fixed + 2 > g) break;
    const unsigned char* e = &area[size_t(pos)];
    for (int i = 0; i < 4; ++i) entry[size_t(i)] = e[i];
    const int32_t m = e[fixed];
    const int32_t o = e[fixed + 1];
    int32_t size;
    if (m == 2 && o == 0 && pos + fixed + 2 < g && e[fixed + 2] == 0x7F) {
      for (int32_t i = 5; i < KeyLen + 5; ++i) entry[size_t(i)] = 0xFF;
      size = fixed + 3;
    } else if (m == 0 || o + m != KeyLen + 2) {
      errorText = VString("ACU3007: Indexed file corrupted");
      return DR_OTHER;
    } else {
      size = fixed + m + 1;
      if (pos + size > g) break;
      for (int32_t i = 0; i < m - 1; ++i) entry[size_t(4 + o + i)] = e[fixed + 2 + i];
    }
    if (pos + size > g) break;
    Node.AppendBuf(reinterpret_cast<const char*>(&entry[5]), KeyLen, 0);
    Node.AppendBuf(reinterpret_cast<const char*>(&entry[0]), 4, 0);
    pos += size;
  }
  Current = -1;
  return DR_OK;
}

// ---- one key ----

void DrAcuCobolIndex::SetFd(DrFileDescr* fd) {
  DrCobolIndexWalk::SetFd(fd);
  if (const DrAcuFileReader* reader = AcuReader(fd)) IndexFile = reader->IndexFile;
}

DrStatus DrAcuCobolIndex::LoadDictionary(int32_t level, int32_t entry, VString& errorText) {
  if (!Fd) {
    errorText = VString("ACU2501: Assertion failed.");
    return DR_INTERNAL;
  }
  if (!Fd->reader) {
    errorText = VString("ACU2502: Assertion failed.");
    return DR_INTERNAL;
  }
  if (Levels == 0 || !Dictionaries || level < 0 || level >= Levels) {
    errorText = VString("ACU2503: Attempt to load unexistent index dictionary - no such level'.");
    return DR_OTHER;
  }
  if (level == 0) return LoadRoot(errorText);
  const DrAcuCobolDictionary& parent = Dictionaries[level - 1];
  // A parent without that entry, or a child that is one of its own
  // ancestors, is a damaged index.
  if (entry < 0 || entry >= parent.GetEntryCount()) {
    errorText = VString("ACU2504: Indexed file corrupted.");
    return DR_OTHER;
  }
  uint32_t position = 0, high = 0;
  parent.GetRecPointer(entry, position, high);
  if (OnPath(level, position)) {
    errorText = VString("ACU2505: Indexed file corrupted.");
    return DR_OTHER;
  }
  return LoadBoundedByParent(level, entry, position, errorText);
}

// ---- loading ----

namespace {

struct KeyLayout {
  int32_t countAt;  // offset of the key count in the header
  int32_t size;     // bytes of one key description
  const char* shortHeader;
  const char* beyondHeader;  // also a key longer than a node entry can carry
  const char* tooDeep;
};

const KeyLayout kV3 = {100, 32, "ACU3403: File corrupted.", "ACU3404: File corrupted.", "ACU3405: File corrupted."};
const KeyLayout kV4 = {120, 59, "ACU3503: File corrupted.", "ACU3505: File corrupted.", "ACU3506: File corrupted."};

// Key descriptions start at 160 and follow one another, but none crosses a
// 512-byte boundary: one that would starts at the boundary (version-4 files
// hold five in their first block and eight in each further one; the 32
// bytes of version 3 never cross). Where the description after the one at
// `at` starts.
int64_t NextDescription(int64_t at, int32_t size) {
  const int64_t next = at + size;
  return next % 512 + size > 512 ? (next / 512 + 1) * 512 : next;
}

// The end of the last of 255 descriptions, the most a header can count.
int64_t AllDescriptionsEnd(int32_t size) {
  int64_t at = 160;
  for (int k = 1; k < 255; ++k) at = NextDescription(at, size);
  return at + size;
}

DrStatus Fail(VString& errorText, const char* text) {
  errorText = VString(text);
  return DR_OTHER;
}

// Reads the key descriptions from the header area and loads every key's
// leftmost path.
DrStatus LoadKeys(DrFileDescr* fd, DrAcuFileReader* r, const KeyLayout& kl, VString& errorText) {
  r->Indexes->Clear();
  r->Indexes->Fd = fd;
  r->DupKeyCount = 0;
  // The header area is data-start bytes; only its first part holds what is
  // read here (at most 255 descriptions), but the whole area must be there.
  FILE* data = r->DataFile;
  const int64_t areaLength = r->DataStart;
  const int64_t most = AllDescriptionsEnd(kl.size);
  const int64_t wanted = areaLength < most ? areaLength : most;
  std::vector<unsigned char> h(size_t(wanted > 0 ? wanted : 1), 0);
  if (areaLength < 128 || fseeko(data, 0, SEEK_END) != 0 || ftello(data) < off_t(areaLength) ||
      fseeko(data, 0, SEEK_SET) != 0 || fread(h.data(), 1, size_t(wanted), data) != size_t(wanted))
    return Fail(errorText, kl.shortHeader);
  // Every offset is checked against what was read: a description (or its
  // parts) beyond it is a damaged header.
  const int64_t read = int64_t(h.size());
  const int32_t keys = h[size_t(kl.countAt)];
  int64_t lastAt = 160;
  for (int32_t k = 1; k < keys; ++k) lastAt = NextDescription(lastAt, kl.size);
  if (keys > 0 && lastAt + kl.size > read) return Fail(errorText, kl.beyondHeader);
  const bool v4 = kl.size == 59;
  int64_t at = 160;
  for (int32_t k = 0; k < keys; at = NextDescription(at, kl.size), ++k) {
    const unsigned char* d = &h[size_t(at)];
    DrAcuCobolIndex index;
    index.Fd = fd;
    index.Root = Be32(d);
    const int32_t levels = v4 ? d[6] : d[4];
    const int32_t parts = v4 ? d[7] : d[5];
    index.Dups = v4 ? d[8] : d[6];
    if (index.Dups) ++r->DupKeyCount;
    const int64_t partsEnd = at + (v4 ? 11 + 3 * int64_t(parts) : 8 + 4 * int64_t(parts));
    if (partsEnd > read) return Fail(errorText, kl.beyondHeader);
    if (levels > kMaxLevels) return Fail(errorText, kl.tooDeep);
    DrCobolValueArray shape;
    for (int32_t j = 0; j < parts; ++j) {
      const int32_t length = v4 ? d[11 + 3 * j] : int32_t(Be16(d + 8 + 4 * j));
      const int32_t offset = int32_t(v4 ? Be16(d + 12 + 3 * j) : Be16(d + 10 + 4 * j));
      DrCobolValue part;
      part.SetBytes(nullptr, uint32_t(length));
      shape.Add(part);
      index.KeyParts.Add(DrCobolFieldCoord(offset, length));
    }
    // An entry carries at most 255 + 255 - 2 key bytes: a longer key is a
    // damaged description.
    if (index.KeyParts.TotalLength() > 508) return Fail(errorText, kl.beyondHeader);
    DrAcuCobolDictionary model;
    model.KeyLen = index.KeyParts.TotalLength();
    model.Dups = index.Dups;
    model.LowKey = model.HighKey = model.FirstKey = shape;
    for (int32_t l = 0; l < levels; ++l) index.AddDictionary(model);
    r->Indexes->Add(index);
    DrAcuCobolIndex& added = r->Indexes->Items[r->Indexes->Count - 1];
    for (int32_t l = 0; l < levels; ++l) {
      DrStatus s = added.LoadDictionary(l, 0, errorText);
      if (s != DR_OK) return s;
    }
  }
  fseeko(data, off_t(r->DataStart), SEEK_SET);
  return DR_OK;
}

}  // namespace

DrStatus DrAcuLoadIndex(DrFileDescr* fd, VString& errorText) {
  if (!fd) {
    errorText = VString("ACU3401: Assertion failed.");
    return DR_OTHER;
  }
  DrAcuFileReader* r = AcuReader(fd);
  if (!r || !r->DataFile) {
    errorText = VString("ACU3402: Assertion failed.");
    return DR_OTHER;
  }
  r->IndexFile = r->DataFile;
  return LoadKeys(fd, r, kV3, errorText);
}

DrStatus DrAcuOpenIndexFile(DrFileDescr* fd, VString& errorText) {
  if (!fd) {
    errorText = VString("ACU3501: Assertion failed.");
    return DR_OTHER;
  }
  const VString name = VogChangeFileExt(fd->DataFileName, VString(".vix"));
  DrAcuFileReader* r = AcuReader(fd);
  if (!r || !r->DataFile) {
    errorText = VString("ACU3502: Assertion failed.");
    return DR_OTHER;
  }
  if (r->IndexFile && r->IndexFile != r->DataFile) fclose(r->IndexFile);
  r->IndexFile = DrOpenRegularFile(name.CStr());
  if (!r->IndexFile) {
    errorText = VString("ACU3504: Cannot open index file: ") + name;
    return DR_NO_FILE;
  }
  return LoadKeys(fd, r, kV4, errorText);
}

bool DrAcuCountKeyEntries(DrAcuFileReader* r, const DrAcuCobolIndex& index, uint64_t end, DrKeyEntryCounts& counts) {
  counts = DrKeyEntryCounts();
  if (!r || !r->IndexFile || index.Levels <= 0) return false;
  const int64_t b = r->BlockSize;
  const int64_t fileSize = DrFileSize(r->IndexFile);
  const int64_t keyLen = index.KeyParts.TotalLength();
  if (b < 8 || fileSize < 3) return false;
  // A node is its 3-byte header and an entry area of at most a block.
  DrNodeBlocks blocks(fileno(r->IndexFile), size_t(b + 3));
  // A node met a second time (or a second in one block) is a damaged tree.
  std::vector<unsigned char> seen(size_t(fileSize / b) + 1, 0);  // a byte each: cheaper to test than bits
  const int64_t fixed = 4 + (r->Version == 4 ? 2 : 0) + (index.Dups ? 4 : 0);
  std::vector<uint64_t> level{index.Root}, below;
  int64_t records = 0, beyond = 0;  // kept apart from the node bytes, which a store could alias
  int64_t notHeld = 0;
  uint64_t firstNotHeld = UINT64_MAX;
  // A node that the file does not hold whole is the proof of a cut (a
  // version-3 file that grew puts nodes among its records): what it names
  // is not known, the rest is still counted.
  auto lost = [&](uint64_t position) {
    ++notHeld;
    firstNotHeld = std::min(firstNotHeld, position);
  };
  // The key's description gives its levels; the last holds the leaves.
  for (int32_t depth = 0; depth < index.Levels; ++depth) {
    const bool leaf = depth == index.Levels - 1;
    below.clear();
    for (const uint64_t position : level) {
      if (position + 3 > uint64_t(fileSize)) {
        lost(position);
        continue;
      }
      if (seen[size_t(position / uint64_t(b))]) return false;
      seen[size_t(position / uint64_t(b))] = 1;
      const unsigned char* head = blocks.At(int64_t(position), 3);
      if (!head) return false;
      const int64_t g = Be16(head + 1);
      if (g < 8 || g > b) return false;
      if (position + 3 + uint64_t(g) > uint64_t(fileSize)) {
        lost(position);
        continue;
      }
      const unsigned char* node = blocks.At(int64_t(position), 3 + g);
      if (!node) return false;
      const unsigned char* area = node + 3;
      // As a node's load decodes its entries; an entry that the area does
      // not hold ends them, and a high-values entry is no record. Leaves
      // only counted pass over their keys' bytes unchecked: the count asks
      // for the checked look, never for a report.
      if (leaf && end == 0) {
        // e: an entry's byte m, which with the fixed bytes before it gives
        // the entry's size (a high-values entry's too: m 2).
        int64_t taken = 0, high = 0;
        for (int64_t e = fixed, last = g - 2; e <= last; ++taken) {
          const int64_t m = area[e], next = e + m + 1;
          if (next > g) break;
          // Only an entry that takes nothing from the one before (o 0) can
          // be the high-values one: few do.
          if (area[e + 1] == 0 && m == 2 && area[e + 2] == 0x7F) ++high;
          e = next + fixed;
        }
        records += taken - high;
        continue;
      }
      for (int64_t p = 0; p + fixed + 2 <= g;) {
        const unsigned char* e = area + p;
        const int64_t m = e[fixed], o = e[fixed + 1];
        const bool high = m == 2 && o == 0 && p + fixed + 2 < g && e[fixed + 2] == 0x7F;
        if (!high && (m == 0 || o + m != keyLen + 2)) return false;
        const int64_t size = high ? fixed + 3 : fixed + m + 1;
        if (p + size > g) break;
        if (!leaf) {
          below.push_back(Be32(e));
        } else if (!high) {
          ++records;
          beyond += uint64_t(0u - Be32(e)) >= end ? 1 : 0;
        }
        p += size;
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

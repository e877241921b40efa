// Records read one after another from a data file, as every reader reads a
// file in its order: the file is read in blocks of up to 1 MB by position
// (pread), and the position is kept here, so that a record costs no system
// call and no allocation. A seek within the bytes read costs nothing; one
// elsewhere (a read by key that lands far away) reads a small block there,
// and the blocks grow again while the reading goes on in order. The
// stream's own position and buffer are left alone: a reader that goes on
// with the stream (a read by key or record number, a read backwards) seeks
// it to Position() first, or seeks where it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "access/status.h"

class DrRecordBlocks {
 public:
  static constexpr size_t BlockSize = size_t(1) << 20;
  // What is read first after a seek outside the bytes read.
  static constexpr size_t SeekReadSize = size_t(1) << 12;

  // Reading starts at `offset` of the open file.
  void Start(FILE* file, int64_t offset);
  // Forgets the file (the block's memory is kept for the next start).
  void Stop() { file_ = nullptr; }
  bool Started() const { return file_ != nullptr; }
  // The offset of the next byte to take.
  int64_t Position() const { return blockAt_ + int64_t(begin_); }
  // Whether a take has met the end of the file since the start or the
  // last seek, as a stream's end-of-file mark says.
  bool Ended() const { return ended_; }
  // Whether a read failed, as a stream's error mark says.
  bool Failed() const { return failed_; }
  // Goes on at `offset` (not negative) of the file.
  void Seek(int64_t offset);

  // The next n bytes (n > 0): DR_OK with `bytes` pointing at them (valid up
  // to the next take) and the position past them. Where the file ends
  // first: DR_END_OF_FILE, `got` the bytes that were left (0 to n - 1), now
  // taken, as a stream's read takes them. DR_CORRUPT on a read error,
  // DR_NO_MEMORY when a record longer than the block finds no memory.
  DrStatus Take(size_t n, const unsigned char*& bytes, size_t& got);

 private:
  // Reads until the block holds n bytes from begin_, or the file ends.
  DrStatus Fill(size_t n);

  FILE* file_ = nullptr;
  std::unique_ptr<unsigned char[]> block_;
  size_t capacity_ = 0;
  size_t begin_ = 0;     // next byte to take
  size_t end_ = 0;       // end of the bytes read
  int64_t blockAt_ = 0;  // the file offset of block_[0]
  size_t readSize_ = BlockSize;  // what the next read asks for
  bool atEnd_ = false;   // a read found no more bytes
  bool failed_ = false;  // a read failed
  bool ended_ = false;
};

// Index nodes read from a file in blocks of many nodes, by position and
// without moving the file's offset: a walk that reads every node of a tree
// level by level finds most of a level's nodes one after another.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>

class DrNodeBlocks {
 public:
  // `longest`: the most bytes one read asks for.
  DrNodeBlocks(int file, size_t longest)
      : file_(file), size_(std::max(kBlock, longest)), bytes_(new unsigned char[size_]) {}

  // The `length` bytes at `offset` (at most the longest), or null when the
  // file does not hold them all.
  const unsigned char* At(int64_t offset, int64_t length) {
    if (offset >= start_ && offset + length <= start_ + held_) return bytes_.get() + (offset - start_);
    held_ = 0;
    start_ = offset;
    while (held_ < int64_t(size_)) {
      const ssize_t got = pread(file_, bytes_.get() + held_, size_ - size_t(held_), off_t(offset + held_));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      held_ += got;
    }
    return held_ >= length ? bytes_.get() : nullptr;
  }

 private:
  static constexpr size_t kBlock = 65536;
  int file_;
  size_t size_;
  std::unique_ptr<unsigned char[]> bytes_;  // not cleared: only bytes read are looked at
  int64_t start_ = 0;
  int64_t held_ = 0;
};

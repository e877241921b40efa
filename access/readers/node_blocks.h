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
  DrNodeBlocks(int file, int32_t nodeSize)
      : file_(file), nodeSize_(nodeSize), size_(std::max(kBlock, size_t(nodeSize))), bytes_(new unsigned char[size_]) {}

  // The node at `offset`, or null when the file does not hold it whole.
  const unsigned char* Node(int64_t offset) {
    if (offset >= start_ && offset + nodeSize_ <= start_ + held_) return bytes_.get() + (offset - start_);
    held_ = 0;
    start_ = offset;
    while (held_ < int64_t(size_)) {
      const ssize_t got = pread(file_, bytes_.get() + held_, size_ - size_t(held_), off_t(offset + held_));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      held_ += got;
    }
    return held_ >= nodeSize_ ? bytes_.get() : nullptr;
  }

 private:
  static constexpr size_t kBlock = 65536;
  int file_;
  int64_t nodeSize_;
  size_t size_;
  std::unique_ptr<unsigned char[]> bytes_;  // not cleared: only bytes read are looked at
  int64_t start_ = 0;
  int64_t held_ = 0;
};

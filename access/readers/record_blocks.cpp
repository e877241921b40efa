/*
 * Hands out consecutive runs of file bytes from one reusable buffer that mirrors the file from
 * blockAt_ on. Take returns pointers into that buffer and calls Fill only when fewer than n unread
 * bytes remain. Fill may shift or replace the buffer, which invalidates pointers handed out
 * earlier. Start must precede the first Take, as Fill reads from file_.
 */
#include "access/readers/record_blocks.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

void DrRecordBlocks::Start(FILE* file, int64_t offset) {
  file_ = file;
  begin_ = end_ = 0;
  blockAt_ = offset;
  readSize_ = BlockSize;
  atEnd_ = failed_ = ended_ = false;
}

void DrRecordBlocks::Seek(int64_t offset) {
  ended_ = false;
  // An offset just past the last byte read also counts as inside, so reading on from there keeps
  // its grown read size.
  if (offset >= blockAt_ && offset <= blockAt_ + int64_t(end_)) {
    begin_ = size_t(offset - blockAt_);
    return;
  }
  begin_ = end_ = 0;
  blockAt_ = offset;
  readSize_ = SeekReadSize;
  atEnd_ = failed_ = false;
}

DrStatus DrRecordBlocks::Fill(size_t n) {
  // With the unread bytes at the front, n counts from block_[0]; blockAt_ moves equally, so
  // Position() stays the same.
  if (begin_ > 0) {
    std::memmove(block_.get(), block_.get() + begin_, end_ - begin_);
    blockAt_ += int64_t(begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  while (end_ < n && !atEnd_ && !failed_) {
    // A 5 MB record grows the block through 1, 2, 4 and 5 MB.
    if (end_ == capacity_) {
      // A record longer than the block grows it, in steps that the file
      // has filled: a wrong record length is never allocated at once.
      const size_t size = capacity_ == 0 ? BlockSize : std::min(2 * capacity_, std::max(n, BlockSize));
      std::unique_ptr<unsigned char[]> bigger(new (std::nothrow) unsigned char[size]);
      if (!bigger) return DR_NO_MEMORY;
      if (end_ > 0) std::memcpy(bigger.get(), block_.get(), end_);
      block_ = std::move(bigger);
      capacity_ = size;
    }
    // After a seek, small reads first, doubled while the reading goes on.
    const size_t want = std::min(capacity_ - end_, std::max(readSize_, n - end_));
    const ssize_t r = ::pread(::fileno(file_), block_.get() + end_, want, off_t(blockAt_ + int64_t(end_)));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) failed_ = true;
    if (r == 0) atEnd_ = true;
    if (r > 0) end_ += size_t(r);
    readSize_ = std::min(2 * readSize_, BlockSize);
  }
  return DR_OK;
}

DrStatus DrRecordBlocks::Take(size_t n, const unsigned char*& bytes, size_t& got) {
  got = 0;
  bytes = nullptr;
  if (end_ - begin_ < n) {
    const DrStatus status = Fill(n);
    if (status != DR_OK) return status;
  }
  const size_t left = end_ - begin_;
  bytes = block_.get() + begin_;
  if (left >= n) {
    begin_ += n;
    got = n;
    return DR_OK;
  }
  // A read error takes nothing: got stays 0 and the position holds.
  if (failed_) return DR_CORRUPT;
  begin_ = end_;
  got = left;
  ended_ = true;
  return DR_END_OF_FILE;
}

// A file's bytes looked at through its descriptor, block by block, without
// moving the stream that reads it: how the line reading looks ahead over a
// whole file before it reads a record.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <memory>

// Calls look(block, size) on the file's bytes from `from` on, in blocks,
// until it answers false or the file ends; the stream's position is not
// moved. False when the file cannot be read.
template <typename Look>
bool DrScanFile(FILE* file, off_t from, Look&& look) {
  constexpr size_t kBlock = 1 << 16;
  // Not cleared first: only the bytes read are looked at.
  const auto block = std::make_unique_for_overwrite<unsigned char[]>(kBlock);
  const int fd = ::fileno(file);
  for (off_t at = from;;) {
    const ssize_t got = ::pread(fd, block.get(), kBlock, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0 || !look(block.get(), static_cast<size_t>(got))) return true;
    at += got;
  }
}

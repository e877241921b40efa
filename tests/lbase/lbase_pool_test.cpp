#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "lbase/pool.h"
#include "lbase/vstring.h"

namespace {

using Pool = VogBlockPool;

// Blocks of every pooled size, filled with a pattern of their own: none
// overlaps another, each is aligned, and the pool counts them.
TEST(LbasePool, BlocksAreDistinctAlignedAndCounted) {
  Pool pool;
  std::vector<std::pair<unsigned char*, std::size_t>> blocks;
  for (int round = 0; round < 40; ++round)
    for (std::size_t size = 0; size <= Pool::kMaxBlock; size += 7) {
      auto* p = static_cast<unsigned char*>(pool.Allocate(size));
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % Pool::kGranule, 0u) << size;
      std::memset(p, static_cast<int>(blocks.size() & 0xff), size);
      blocks.push_back({p, size});
    }
  EXPECT_EQ(pool.LiveBlocks(), blocks.size());
  EXPECT_GT(pool.ChunkCount(), 1u);  // the blocks did not fit one chunk
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t k = 0; k < blocks[i].second; ++k)
      ASSERT_EQ(blocks[i].first[k], static_cast<unsigned char>(i & 0xff)) << "block " << i << " overwritten";
  for (auto& [p, size] : blocks) pool.Free(p, size);
  EXPECT_EQ(pool.LiveBlocks(), 0u);
}

// A freed block is the next one handed out for a request of its size class,
// and never for another class.
TEST(LbasePool, FreedBlocksAreReusedBySizeClass) {
  Pool pool;
  void* keep = pool.Allocate(8);  // keeps the pool from emptying
  void* a = pool.Allocate(24);
  void* b = pool.Allocate(24);
  pool.Free(a, 24);
  pool.Free(b, 24);
  EXPECT_EQ(pool.Allocate(20), b);  // 20 and 24 share a class: last in, first out
  EXPECT_EQ(pool.Allocate(24), a);
  void* c = pool.Allocate(40);
  pool.Free(c, 40);
  void* d = pool.Allocate(16);
  EXPECT_NE(d, c);
  EXPECT_EQ(pool.Allocate(33), c);
  std::set<void*> distinct{keep, a, b, c, d};
  EXPECT_EQ(distinct.size(), 5u);
  EXPECT_EQ(pool.LiveBlocks(), 5u);
  for (void* p : {a, b}) pool.Free(p, 24);
  pool.Free(c, 33);
  pool.Free(d, 16);
  pool.Free(keep, 8);
  EXPECT_EQ(pool.LiveBlocks(), 0u);
}

// Requests above the largest block size go to the heap: they are neither
// counted nor carved from a chunk, and they may be of any size.
TEST(LbasePool, LargeRequestsBypassThePool) {
  Pool pool;
  const std::size_t sizes[] = {Pool::kMaxBlock + 1, 4096, Pool::kChunkBytes, 4 * Pool::kChunkBytes};
  for (std::size_t size : sizes) {
    auto* p = static_cast<char*>(pool.Allocate(size));
    std::memset(p, 'x', size);
    EXPECT_EQ(pool.LiveBlocks(), 0u) << size;
    EXPECT_EQ(pool.ChunkCount(), 0u) << size;
    pool.Free(p, size);
  }
  pool.Free(nullptr, 16);  // freeing nothing is harmless
  EXPECT_EQ(pool.LiveBlocks(), 0u);
}

// The pool owns its chunks: once the last block is freed it keeps only a
// few for the next user, and carving starts afresh in them.
TEST(LbasePool, EmptyPoolGivesChunksBack) {
  Pool pool;
  const std::size_t per_chunk = Pool::kChunkBytes / 64;
  const std::size_t n = per_chunk * (Pool::kKeptChunks + 10);
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < n; ++i) blocks.push_back(pool.Allocate(64));
  EXPECT_GT(pool.ChunkCount(), Pool::kKeptChunks + 5);
  for (void* p : blocks) pool.Free(p, 64);
  EXPECT_EQ(pool.ChunkCount(), Pool::kKeptChunks);
  // The kept chunks serve a new tree of the same size with few new ones.
  blocks.clear();
  for (std::size_t i = 0; i < per_chunk * Pool::kKeptChunks / 2; ++i) blocks.push_back(pool.Allocate(64));
  EXPECT_EQ(pool.ChunkCount(), Pool::kKeptChunks);
  for (void* p : blocks) pool.Free(p, 64);
  // Blocks still out when the pool goes away are given back with it (the
  // sanitizer tree would see a leak otherwise).
  for (int i = 0; i < 3; ++i) pool.Allocate(100);
}

// Texts live in the text pool and keep their value through copies, moves,
// appends and in-place shrinking, mixed with texts adopted from a stream.
TEST(LbasePool, TextsInThePoolKeepTheirValues) {
  VString a("ALPHA"), b(a), c;
  c = a;
  c += VString("-BETA");
  VString d(std::move(c));
  EXPECT_STREQ(b.CStr(), "ALPHA");
  EXPECT_STREQ(d.CStr(), "ALPHA-BETA");
  EXPECT_TRUE(c.IsEmpty());
  d.RemoveChars(VString("A-"));
  EXPECT_STREQ(d.CStr(), "LPHBET");
  d = b;  // the shrunk text goes back to the pool with its first size
  EXPECT_STREQ(d.CStr(), "ALPHA");
  VString e = VStringPrintf("%s-%d", "N", 70000);
  VString f(e);
  e = VString(std::string(300, 'z').c_str());  // above the largest block
  EXPECT_EQ(e.Len(), 300);
  EXPECT_STREQ(f.CStr(), "N-70000");
}

}  // namespace

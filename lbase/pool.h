// Small-block pool for the many short-lived objects of a syntax tree: nodes,
// argument slots and their tables, tokens, list cells and short texts. A parse
// makes and frees millions of them; handing them out of large chunks, with one
// free list per size, costs a few instructions each and keeps a tree's parts
// close together, where the general heap costs far more and scatters them.
//
// Blocks of more than VogBlockPool::kMaxBlock bytes go to the heap as they
// are. The caller gives the size back when it frees a block (the sized-delete
// forms give it for free). When the last block of a pool is freed, the pool
// gives its chunks back, keeping a few for the next tree. Not for use from
// more than one thread: the engine runs on one.
//
// The sanitizer build routes VogPoolAlloc/VogPoolFree to the plain heap, so
// that a use after free of a node is still caught there.
#ifndef LBASE_POOL_H
#define LBASE_POOL_H

#include <cstddef>
#include <new>

class VogBlockPool {
 public:
  // Blocks are handed out in steps of kGranule bytes, aligned to kGranule.
  static constexpr std::size_t kGranule = 8;
  static constexpr std::size_t kMaxBlock = 256;
  static constexpr std::size_t kChunkBytes = 64 * 1024;
  // Chunks kept when the pool becomes empty, so that the next tree starts
  // without going back to the heap.
  static constexpr std::size_t kKeptChunks = 32;

  constexpr VogBlockPool() = default;
  VogBlockPool(const VogBlockPool&) = delete;
  VogBlockPool& operator=(const VogBlockPool&) = delete;
  // Gives every chunk back, whether or not its blocks were freed.
  ~VogBlockPool();

  void* Allocate(std::size_t size) {
    if (size > kMaxBlock) return ::operator new(size);
    std::size_t c = ClassOf(size);
    FreeBlock* b = free_[c];
    if (b == nullptr) {
      // A fresh tree is carved from the current chunk in a few steps.
      const std::size_t bytes = c * kGranule;
      if (static_cast<std::size_t>(bump_end_ - bump_) < bytes) return Carve(c);
      void* p = bump_;
      bump_ += bytes;
      ++live_;
      return p;
    }
    free_[c] = b->next;
    ++live_;
    return b;
  }

  // size is the size the block was asked for with.
  void Free(void* p, std::size_t size) {
    if (p == nullptr) return;
    if (size > kMaxBlock) {
      ::operator delete(p);
      return;
    }
    FreeBlock* b = static_cast<FreeBlock*>(p);
    std::size_t c = ClassOf(size);
    b->next = free_[c];
    free_[c] = b;
    if (--live_ == 0) Empty();
  }

  // Blocks handed out and not yet freed (pooled sizes only).
  std::size_t LiveBlocks() const { return live_; }
  // Chunks the pool holds now.
  std::size_t ChunkCount() const { return chunk_count_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  struct Chunk {
    Chunk* next;
  };
  static constexpr std::size_t kClasses = kMaxBlock / kGranule + 1;
  // A request of 0 bytes takes the smallest block, so that every block can
  // hold the free-list link.
  static std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + kGranule - 1) / kGranule; }

  void* Carve(std::size_t c);
  void Empty();

  FreeBlock* free_[kClasses] = {};
  Chunk* chunks_ = nullptr;  // chunks in use, newest first; bump_ lies in the newest
  Chunk* spare_ = nullptr;   // chunks kept by Empty() for reuse
  char* bump_ = nullptr;
  char* bump_end_ = nullptr;
  std::size_t chunk_count_ = 0;  // in use and spare
  std::size_t spare_count_ = 0;
  std::size_t live_ = 0;
};

// The pools of the syntax tree's parts and of short texts. Texts live apart
// because settings and tables keep some for the whole run: the tree pool
// empties when its tree goes, so the next tree is carved afresh, its parts
// side by side. Both are ready before any static constructor runs and are
// never destroyed, because static objects may still free blocks while the
// program ends.
union VogPoolHolder {
  VogBlockPool pool;
  constexpr VogPoolHolder() : pool() {}
  ~VogPoolHolder() {}
};
extern constinit VogPoolHolder vog_tree_pool_holder;
extern constinit VogPoolHolder vog_text_pool_holder;
inline VogBlockPool& VogTreePool() { return vog_tree_pool_holder.pool; }
inline VogBlockPool& VogTextPool() { return vog_text_pool_holder.pool; }

#ifdef ORDOMAT_SANITIZE
inline void* VogPoolAlloc(std::size_t size) { return ::operator new(size); }
inline void VogPoolFree(void* p, std::size_t) { ::operator delete(p); }
inline void* VogTextAlloc(std::size_t size) { return ::operator new(size); }
inline void VogTextFree(void* p, std::size_t) { ::operator delete(p); }
#else
inline void* VogPoolAlloc(std::size_t size) { return VogTreePool().Allocate(size); }
inline void VogPoolFree(void* p, std::size_t size) { VogTreePool().Free(p, size); }
inline void* VogTextAlloc(std::size_t size) { return VogTextPool().Allocate(size); }
inline void VogTextFree(void* p, std::size_t size) { VogTextPool().Free(p, size); }
#endif

// Member operators for a class whose objects live in the tree pool.
#define VOG_POOLED_CLASS                                                               \
  static void* operator new(std::size_t size) { return VogPoolAlloc(size); }          \
  static void operator delete(void* p, std::size_t size) { VogPoolFree(p, size); }

#endif

// Small-block pool: chunk carving and the return of chunks.
#include "lbase/pool.h"

namespace {
void DeleteChunks(void* head) {
  while (head != nullptr) {
    void* n = *static_cast<void**>(head);
    ::operator delete(head);
    head = n;
  }
}
}  // namespace

VogBlockPool::~VogBlockPool() {
  DeleteChunks(chunks_);
  DeleteChunks(spare_);
}

void* VogBlockPool::Carve(std::size_t c) {
  std::size_t size = c * kGranule;
  if (static_cast<std::size_t>(bump_end_ - bump_) < size) {
    // The rest of the current chunk (less than one block) is left unused.
    Chunk* chunk = spare_;
    if (chunk != nullptr) {
      spare_ = chunk->next;
      --spare_count_;
    } else {
      chunk = static_cast<Chunk*>(::operator new(kChunkBytes));
      ++chunk_count_;
    }
    chunk->next = chunks_;
    chunks_ = chunk;
    // The header is one pointer, so blocks stay aligned to kGranule.
    bump_ = reinterpret_cast<char*>(chunk) + sizeof(Chunk);
    bump_end_ = reinterpret_cast<char*>(chunk) + kChunkBytes;
  }
  void* p = bump_;
  bump_ += size;
  ++live_;
  return p;
}

void VogBlockPool::Empty() {
  for (FreeBlock*& f : free_) f = nullptr;
  while (chunks_ != nullptr) {
    Chunk* n = chunks_->next;
    if (spare_count_ < kKeptChunks) {
      chunks_->next = spare_;
      spare_ = chunks_;
      ++spare_count_;
    } else {
      ::operator delete(chunks_);
      --chunk_count_;
    }
    chunks_ = n;
  }
  bump_ = bump_end_ = nullptr;
}

constinit VogPoolHolder vog_tree_pool_holder;
constinit VogPoolHolder vog_text_pool_holder;

// Memory for large arrays (the indexes and object lists of a table of a million objects): each
// one from kLargeBlockBytes on is mapped on its own from a huge-page boundary and asked to be
// backed by huge pages, so that the system faults its whole 2 MiB extents in at once rather than
// 4 KiB at a time (a store's load makes tens of megabytes of such arrays at once, and a fault
// costs far more than the bytes it brings); smaller ones come from the heap.
#pragma once

#include <cstddef>
#include <new>

namespace tvx {

// The size from which a block is mapped on its own.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{1} << 20;

// The size of a huge page.
inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// A mapping of `bytes` (whole pages) of its own that starts at a huge-page boundary, asked to be
// backed by huge pages: every whole 2 MiB of it can be one. Null when the system gives none;
// freed with munmap.
void* MapHugePageAligned(std::size_t bytes) noexcept;

// A block of `bytes`, aligned as operator new aligns; raises std::bad_alloc when there is no room.
void* AllocateBlock(std::size_t bytes);
// Frees a block AllocateBlock answered for the same `bytes`.
void FreeBlock(void* block, std::size_t bytes) noexcept;

// The allocator of containers that may grow large, over AllocateBlock.
template <typename T>
struct TLargeBlockAllocator {
  using value_type = T;

  TLargeBlockAllocator() = default;
  template <typename U>
  TLargeBlockAllocator(const TLargeBlockAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateBlock(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept { FreeBlock(block, n * sizeof(T)); }

  template <typename U>
  bool operator==(const TLargeBlockAllocator<U>&) const noexcept {
    return true;
  }
};

} // namespace tvx

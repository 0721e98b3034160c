// The data objects' allocation. The arena's blocks lie in one address range reserved once, each at
// the start of a slot of its own: an object inside the range belongs to the block of its slot, any
// other object is on the heap, so no object carries a header. A block counts its live objects and
// goes back to the range with the last.
#include "objects/record_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

// Under AddressSanitizer an object deleted from a block is poisoned, so that a use after its
// deletion is caught as it would be on the heap; a block is unpoisoned whole before it goes. The
// leak checker is shown the range, so that what the blocks' objects hold counts as reachable.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVX_ARENA_POISONING 1
#endif
#endif
#if !defined(TVX_ARENA_POISONING) && defined(__SANITIZE_ADDRESS__)
#define TVX_ARENA_POISONING 1
#endif
#ifdef TVX_ARENA_POISONING
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define TVX_ARENA_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TVX_ARENA_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#define TVX_ARENA_ROOT(address, size) __lsan_register_root_region(address, size)
#else
#define TVX_ARENA_POISON(address, size) ((void)(address), (void)(size))
#define TVX_ARENA_UNPOISON(address, size) ((void)(address), (void)(size))
#define TVX_ARENA_ROOT(address, size) ((void)(address), (void)(size))
#endif

namespace tvx::objects {

struct TRecordArenaBlock {
  // The objects placed in the block that are not deleted yet, plus one while a scope fills it.
  std::atomic<std::size_t> References{1};
  std::size_t Used = 0;
  std::size_t Capacity = 0;
};

namespace {

using TBlock = TRecordArenaBlock;

constexpr std::size_t kAlignment = kDataObjectAlignment;
constexpr std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }
// A block's bookkeeping, before the objects it holds.
constexpr std::size_t kBlockHeader = Rounded(sizeof(TBlock));
unsigned char* BytesOf(TBlock* block) { return reinterpret_cast<unsigned char*>(block) + kBlockHeader; }
// A scope's first block is small (most tables are), each next one twice the last, up to the
// huge-page size: a large table then faults its memory in 2 MiB at a time, not 4 KiB.
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// The smallest page the system gives back (a multiple of it is one of any page size).
constexpr std::size_t kSmallPageBytes = std::size_t{64} << 10;
// Objects larger than this go to the heap, so that a block's unused tail stays small.
constexpr std::size_t kLargestInBlock = kFirstBlockBytes / 8;
// The range: slots of the largest block, each aligned to its size, 8 GiB of addresses in all
// (reserved, not backed: only what the blocks use is ever made memory).
constexpr std::size_t kSlotBytes = kHugePageBytes;
constexpr std::size_t kSlots = 4096;

thread_local TRecordArenaScope* ActiveScope = nullptr;

// The reserved range and its free slots. Made on the first block and kept for the run (objects
// are freed until the very end of it).
class TSlotRange {
public:
  TSlotRange() {
    const std::size_t span = kSlots * kSlotBytes + kSlotBytes;
    void* mapped = ::mmap(nullptr, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) return;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    FStart = (start + kSlotBytes - 1) & ~(kSlotBytes - 1);
    TVX_ARENA_ROOT(reinterpret_cast<void*>(FStart), kSlots * kSlotBytes);
  }

  bool Holds(const void* address) const {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return FStart != 0 && at - FStart < kSlots * kSlotBytes;
  }
  static TBlock* BlockOf(const void* address) {
    return reinterpret_cast<TBlock*>(reinterpret_cast<std::uintptr_t>(address) & ~(kSlotBytes - 1));
  }

  // A slot made writable for `bytes`; null when every slot is taken or the system refuses.
  void* Take(std::size_t bytes) {
    if (FStart == 0) return nullptr;
    std::uintptr_t slot;
    {
      const std::lock_guard lock(FMutex);
      if (!FFree.empty()) {
        slot = FFree.back();
        FFree.pop_back();
      } else if (FNext < kSlots) {
        slot = FStart + FNext++ * kSlotBytes;
      } else {
        return nullptr;
      }
    }
    void* memory = reinterpret_cast<void*>(slot);
    if (::mprotect(memory, bytes, PROT_READ | PROT_WRITE) != 0) {
      Give(memory);
      return nullptr;
    }
    if (bytes == kHugePageBytes) ::madvise(memory, bytes, MADV_HUGEPAGE);
    return memory;
  }
  // The slot's memory back to the system, the slot back to the free ones.
  void Give(void* slot) noexcept {
    ::madvise(slot, kSlotBytes, MADV_DONTNEED);
    ::mprotect(slot, kSlotBytes, PROT_NONE);
    const std::lock_guard lock(FMutex);
    FFree.push_back(reinterpret_cast<std::uintptr_t>(slot));
  }

private:
  std::uintptr_t FStart = 0; // 0 when no range could be reserved: every object is on the heap
  std::mutex FMutex;
  std::vector<std::uintptr_t> FFree;
  std::size_t FNext = 0;
};

TSlotRange& Range() {
  // Never destroyed: objects may be freed after static destruction began.
  static TSlotRange* range = new TSlotRange;
  return *range;
}

void Release(TBlock* block) noexcept {
  if (block->References.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  TVX_ARENA_UNPOISON(BytesOf(block), block->Capacity);
  block->~TBlock();
  Range().Give(block);
}

// A block of `bytes` (header included); null when the range has no slot left.
TBlock* NewBlock(std::size_t bytes) {
  void* memory = Range().Take(bytes);
  if (!memory) return nullptr;
  auto* block = new (memory) TBlock;
  block->Capacity = bytes - kBlockHeader;
  return block;
}

} // namespace

TRecordArenaScope::TRecordArenaScope() : FOuter(ActiveScope) { ActiveScope = this; }

TRecordArenaScope::~TRecordArenaScope() {
  ActiveScope = FOuter;
  if (!FBlock) return;
  // Nothing is placed in the block after its scope: the unused end of a huge-page block, which
  // the system backs whole, goes back to it.
  if (FBlock->Capacity + kBlockHeader == kHugePageBytes) {
    auto* block = reinterpret_cast<unsigned char*>(FBlock);
    const std::size_t used = (kBlockHeader + FBlock->Used + kSmallPageBytes - 1) / kSmallPageBytes * kSmallPageBytes;
    if (used < kHugePageBytes) ::madvise(block + used, kHugePageBytes - used, MADV_DONTNEED);
  }
  Release(FBlock);
}

void* AllocateDataObject(std::size_t size) {
  const std::size_t needed = Rounded(size);
  TRecordArenaScope* scope = ActiveScope;
  if (!scope || needed > kLargestInBlock) return ::operator new(size);
  if (!scope->FBlock || scope->FBlock->Capacity - scope->FBlock->Used < needed) {
    const std::size_t last = scope->FBlock ? scope->FBlock->Capacity + kBlockHeader : kFirstBlockBytes / 2;
    TBlock* fresh = NewBlock(std::min(2 * last, kHugePageBytes));
    if (!fresh) return ::operator new(size);
    if (scope->FBlock) Release(scope->FBlock);
    scope->FBlock = fresh;
  }
  TBlock* block = scope->FBlock;
  void* memory = BytesOf(block) + block->Used;
  block->Used += needed;
  block->References.fetch_add(1, std::memory_order_relaxed);
  return memory;
}

void FreeDataObject(void* object, std::size_t size) noexcept {
  if (!object) return;
  if (!Range().Holds(object)) return ::operator delete(object);
  TVX_ARENA_POISON(object, Rounded(size));
  Release(TSlotRange::BlockOf(object));
}

} // namespace tvx::objects

// The data objects' allocation: a header before each object names the arena block it lies in
// (none for an object on the heap); a block counts its live objects and is freed with the last.
#include "core/objects/record_arena.h"

#include "core/basics/large_blocks.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

// Under AddressSanitizer an object deleted from a block is poisoned, so that a use after its
// deletion is caught as it would be on the heap; a block is unpoisoned whole before it goes.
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
#define TVX_ARENA_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TVX_ARENA_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define TVX_ARENA_POISON(address, size) ((void)(address), (void)(size))
#define TVX_ARENA_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace tvx::objects {

struct TRecordArenaBlock {
  // The objects placed in the block that are not deleted yet, plus one while a scope fills it.
  std::atomic<std::size_t> References{1};
  std::size_t Used = 0;
  std::size_t Capacity = 0;
  // Mapped on its own (a huge-page block) rather than taken from the heap.
  bool Mapped = false;
};

namespace {

using TBlock = TRecordArenaBlock;

constexpr std::size_t kAlignment = kDataObjectAlignment;
constexpr std::size_t Rounded(std::size_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }
// A block's bookkeeping, before the objects it holds.
constexpr std::size_t kBlockHeader = Rounded(sizeof(TBlock));
unsigned char* BytesOf(TBlock* block) { return reinterpret_cast<unsigned char*>(block) + kBlockHeader; }
// Before each object: the block it lies in (null for an object on the heap). What the object
// takes there follows from its size, which its deletion is told.
constexpr std::size_t kObjectHeader = sizeof(TBlock*);
static_assert(kObjectHeader % kAlignment == 0 && __STDCPP_DEFAULT_NEW_ALIGNMENT__ % kAlignment == 0);
constexpr std::size_t Needed(std::size_t size) { return kObjectHeader + Rounded(size); }
// A scope's first block is small (most tables are), each next one twice the last, up to the
// huge-page size: a large table then faults its memory in 2 MiB at a time, not 4 KiB.
constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
// The smallest page the system gives back (a multiple of it is one of any page size).
constexpr std::size_t kSmallPageBytes = std::size_t{64} << 10;
// Objects larger than this go to the heap, so that a block's unused tail stays small.
constexpr std::size_t kLargestInBlock = kFirstBlockBytes / 8;

thread_local TRecordArenaScope* ActiveScope = nullptr;

// A huge-page-aligned mapping of kHugePageBytes, asked to be backed by huge pages; null when
// the system gives none.
void* MapHugeBlock() { return MapHugePageAligned(kHugePageBytes); }

} // namespace

// Huge-page blocks faulted in ahead of the scope that fills them, on a thread of their own: the
// system clears a huge page as it is first touched, which costs the filling thread about as much
// as making the objects in it; done beside it, the scope takes its blocks ready. A few at most are
// ready at once; those not taken are unmapped with the supply.
class TRecordBlockSupply {
public:
  explicit TRecordBlockSupply(std::size_t blocks) : FLeft(blocks) {
    FThread = std::thread([this] { Run(); });
  }
  TRecordBlockSupply(const TRecordBlockSupply&) = delete;
  TRecordBlockSupply& operator=(const TRecordBlockSupply&) = delete;
  ~TRecordBlockSupply() {
    {
      const std::lock_guard lock(FMutex);
      FStop = true;
    }
    FChanged.notify_all();
    FThread.join();
    for (void* block : FReady) ::munmap(block, kHugePageBytes);
  }

  // A ready huge-page block; null when none is ready yet.
  void* Take() {
    void* block = nullptr;
    {
      const std::lock_guard lock(FMutex);
      if (FReady.empty()) return nullptr;
      block = FReady.back();
      FReady.pop_back();
    }
    FChanged.notify_all();
    return block;
  }

private:
  static constexpr std::size_t kAhead = 3;

  void Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
      FChanged.wait(lock, [&] { return FStop || FLeft == 0 || FReady.size() < kAhead; });
      if (FStop || FLeft == 0) return;
      lock.unlock();
      void* block = MapHugeBlock();
      // The first touch faults the huge page in.
      if (block) *static_cast<volatile unsigned char*>(block) = 0;
      lock.lock();
      if (!block) return;
      FReady.push_back(block);
      --FLeft;
    }
  }

  std::mutex FMutex;
  std::condition_variable FChanged;
  std::vector<void*> FReady;
  std::size_t FLeft;
  bool FStop = false;
  std::thread FThread;
};

namespace {

void Release(TBlock* block) noexcept {
  if (block->References.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  const bool mapped = block->Mapped;
  TVX_ARENA_UNPOISON(BytesOf(block), block->Capacity);
  block->~TBlock();
  if (mapped)
    ::munmap(static_cast<void*>(block), kHugePageBytes);
  else
    ::operator delete(static_cast<void*>(block));
}

// A block of `bytes` (header included); a huge-page one from the supply when it has one ready.
TBlock* NewBlock(std::size_t bytes, TRecordBlockSupply* supply) {
  void* memory = nullptr;
  if (bytes == kHugePageBytes) memory = supply ? supply->Take() : nullptr;
  if (bytes == kHugePageBytes && !memory) memory = MapHugeBlock();
  const bool mapped = memory != nullptr;
  if (!mapped) memory = ::operator new(bytes);
  auto* block = new (memory) TBlock;
  block->Capacity = bytes - kBlockHeader;
  block->Mapped = mapped;
  return block;
}

void* Placed(void* memory, TBlock* block) {
  std::memcpy(memory, &block, sizeof block);
  return static_cast<unsigned char*>(memory) + kObjectHeader;
}

} // namespace

TRecordArenaScope::TRecordArenaScope() : FOuter(ActiveScope) { ActiveScope = this; }

TRecordArenaScope::TRecordArenaScope(std::size_t expectedObjects) : TRecordArenaScope() {
  FExpectedObjects = expectedObjects;
}

TRecordArenaScope::~TRecordArenaScope() {
  ActiveScope = FOuter;
  FSupply.reset();
  if (!FBlock) return;
  // Nothing is placed in the block after its scope: the unused end of a huge-page block, which
  // the system backs whole, goes back to it.
  if (FBlock->Mapped) {
    auto* block = reinterpret_cast<unsigned char*>(FBlock);
    const std::size_t used = (kBlockHeader + FBlock->Used + kSmallPageBytes - 1) / kSmallPageBytes * kSmallPageBytes;
    if (used < kHugePageBytes) ::madvise(block + used, kHugePageBytes - used, MADV_DONTNEED);
  }
  Release(FBlock);
}

void* AllocateDataObject(std::size_t size) {
  const std::size_t needed = Needed(size);
  TRecordArenaScope* scope = ActiveScope;
  if (!scope || needed > kLargestInBlock) return Placed(::operator new(needed), nullptr);
  if (!scope->FBlock || scope->FBlock->Capacity - scope->FBlock->Used < needed) {
    // The first block of objects expected to fill a huge page is one.
    const bool fillHugePage = scope->FExpectedObjects >= kHugePageBytes / needed;
    const std::size_t last = scope->FBlock  ? scope->FBlock->Capacity + kBlockHeader
                             : fillHugePage ? kHugePageBytes
                                            : kFirstBlockBytes / 2;
    const std::size_t bytes = std::min(2 * last, kHugePageBytes);
    // The expected objects fill more huge-page blocks than this first one: the rest are made
    // ready beside the filling.
    const std::size_t blocks = scope->FExpectedObjects / (kHugePageBytes / needed);
    if (bytes == kHugePageBytes && !scope->FSupply && blocks > 1) try {
        scope->FSupply = std::make_unique<TRecordBlockSupply>(blocks);
      } catch (const std::system_error&) {
      }
    TBlock* fresh = NewBlock(bytes, scope->FSupply.get());
    if (scope->FBlock) Release(scope->FBlock);
    scope->FBlock = fresh;
  }
  TBlock* block = scope->FBlock;
  void* memory = BytesOf(block) + block->Used;
  block->Used += needed;
  block->References.fetch_add(1, std::memory_order_relaxed);
  return Placed(memory, block);
}

void FreeDataObject(void* object, std::size_t size) noexcept {
  if (!object) return;
  void* memory = static_cast<unsigned char*>(object) - kObjectHeader;
  TBlock* block;
  std::memcpy(&block, memory, sizeof block);
  if (block) {
    TVX_ARENA_POISON(memory, Needed(size));
    Release(block);
  } else {
    ::operator delete(memory);
  }
}

} // namespace tvx::objects

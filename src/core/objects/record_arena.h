// Where data objects are allocated: one by one on the heap, or, while a TRecordArenaScope is
// active on the thread, packed into shared blocks (a table read from a stream makes hundreds of
// thousands of objects at once, which the heap allocates and frees one by one far more slowly).
#pragma once

#include <cstddef>
#include <memory>

namespace tvx::objects {

struct TRecordArenaBlock;
class TRecordBlockSupply;

// While alive, the data objects made on this thread are placed in blocks of the scope's own.
// A block is freed when the last object in it is deleted, wherever and whenever that happens,
// so the objects may outlive the scope and be deleted on any thread. Scopes nest; the innermost
// one is used.
class TRecordArenaScope {
public:
  TRecordArenaScope();
  // For about `expectedObjects` objects of one class (a table read from a stream): when they fill
  // a huge page, the first block is one already, not grown to it from a small one; when they fill
  // several, the next blocks are made ready on a thread of their own while the first are filled.
  explicit TRecordArenaScope(std::size_t expectedObjects);
  TRecordArenaScope(const TRecordArenaScope&) = delete;
  TRecordArenaScope& operator=(const TRecordArenaScope&) = delete;
  ~TRecordArenaScope();

private:
  friend void* AllocateDataObject(std::size_t size);
  friend void FreeDataObject(void* object, std::size_t size) noexcept;

  TRecordArenaBlock* FBlock = nullptr; // the block being filled; the scope holds one reference on it
  std::size_t FExpectedObjects = 0;
  std::unique_ptr<TRecordBlockSupply> FSupply; // made with the first huge-page block
  TRecordArenaScope* FOuter;
};

// The alignment of every data object's memory: that of its pointers (a class that needs more
// does not compile, see TBasicDataObject's operator new).
inline constexpr std::size_t kDataObjectAlignment = alignof(void*);

// The memory of one data object of `size` bytes: from the thread's arena scope when one is
// active, else from the heap, aligned to kDataObjectAlignment.
void* AllocateDataObject(std::size_t size);
// Frees memory AllocateDataObject answered for `size` bytes.
void FreeDataObject(void* object, std::size_t size) noexcept;

} // namespace tvx::objects

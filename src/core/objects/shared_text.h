// Texts shared by the properties that hold the same value, and the pool that makes the equal texts
// read from a stream one.
#pragma once

#include "core/basics/large_blocks.h"
#include "core/objects/record_arena.h"
#include "core/objects/unaligned_value.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A text held in one pointer and shared, copy-on-write, by the properties holding the same value:
// a copy takes another reference, a change of a shared text makes one of its own. The empty text
// (as most texts of stored objects are) takes no memory. What it gives is a std::string, as a
// property's Value() does. References are counted atomically: the objects sharing a text are
// freed on any thread.
class TSharedText {
public:
  TSharedText() = default;
  TSharedText(const TSharedText& other) : FBlock(Acquired(other.FBlock)) {}
  TSharedText& operator=(const TSharedText& other);
  ~TSharedText() { Release(FBlock); }

  const std::string& Get() const {
    const TBlock* block = FBlock;
    return block ? block->Text : Empty();
  }
  bool IsEmpty() const { return FBlock.Get() == nullptr; }
  // The text may be a view of the held one.
  void Assign(std::string_view text);
  void Assign(std::string&& text);
  // As Assign, but a text equal to one the thread's pool holds becomes that one (see
  // TSharedTextPool); without a pool it is Assign.
  void AssignPooled(std::string_view text);
  void Clear();
  // Whether both hold the same text, not only equal ones (the empty text is nobody's).
  bool SharesWith(const TSharedText& other) const { return !IsEmpty() && FBlock.Get() == other.FBlock.Get(); }

private:
  friend class TSharedTextPool;
  // Placed as data objects are (core/objects/record_arena.h): among the objects of a table read from a
  // stream, whose texts they are, rather than one by one on the heap.
  struct TBlock {
    static void* operator new(std::size_t size) { return tvx::objects::AllocateDataObject(size); }
    static void operator delete(void* block, std::size_t size) noexcept { tvx::objects::FreeDataObject(block, size); }
    std::atomic<uint32_t> References;
    std::string Text;
  };
  static const std::string& Empty();
  static TBlock* Acquired(TBlock* block) {
    if (block) block->References.fetch_add(1, std::memory_order_relaxed);
    return block;
  }
  static void Release(TBlock* block) noexcept;
  // Takes `block` (one reference of the caller's) in place of the held text.
  void Hold(TBlock* block) noexcept;

  // Null for the empty text, which is never held in a block.
  TUnaligned<TBlock*> FBlock = nullptr;
};

// While alive, the texts read from a stream on this thread (TSharedText::AssignPooled) are pooled:
// equal ones become one shared text. The objects of a store repeat their texts (the parties'
// copies in every document, the products' in every line), so a table read this way holds each
// distinct text once. The pool keeps a reference on each of its texts until it ends. Pools nest;
// the innermost one is used.
class TSharedTextPool {
public:
  TSharedTextPool();
  TSharedTextPool(const TSharedTextPool&) = delete;
  TSharedTextPool& operator=(const TSharedTextPool&) = delete;
  ~TSharedTextPool();

private:
  friend class TSharedText;
  struct TSlot {
    TSharedText::TBlock* Block = nullptr;
    std::size_t Hash = 0;
  };
  // The pool's text equal to `text` (not empty) with a reference taken for the caller; made when
  // the pool has none.
  TSharedText::TBlock* Shared(std::string_view text);
  void Grow();

  using TSlots = std::vector<TSlot, tvx::TLargeBlockAllocator<TSlot>>;
  TSlots FSlots; // open addressing, a power of two of them, at most half used
  std::size_t FUsed = 0;
  TSharedTextPool* FOuter;
};

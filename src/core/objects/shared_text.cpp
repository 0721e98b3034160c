// The shared texts and their pool.
#include "core/objects/shared_text.h"

#include <functional>
#include <utility>

namespace {

// Innermost living pool of this thread, the head of a chain linked through FOuter. Being per
// thread, it lets a pool's slots be searched and grown without a lock.
thread_local TSharedTextPool* ActivePool = nullptr;

constexpr std::size_t kFirstSlots = 1024;

} // namespace

const std::string& TSharedText::Empty() {
  static const std::string empty;
  return empty;
}

// The thread that drops the last reference deletes the block. The acquire-release order makes what
// other holders did with the text before letting go visible to that thread.
void TSharedText::Release(TBlock* block) noexcept {
  if (block && block->References.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block;
}

void TSharedText::Hold(TBlock* block) noexcept {
  TBlock* held = FBlock;
  FBlock = block;
  // After the new one is held: the text taken may be a view of the old one.
  Release(held);
}

TSharedText& TSharedText::operator=(const TSharedText& other) {
  if (other.FBlock.Get() != FBlock.Get()) Hold(Acquired(other.FBlock));
  return *this;
}

void TSharedText::Clear() { Hold(nullptr); }

void TSharedText::Assign(std::string_view text) {
  if (text.empty()) return Clear();
  // A text held alone is changed in place; a shared one is left to the others.
  if (TBlock* held = FBlock; held && held->References.load(std::memory_order_acquire) == 1)
    return static_cast<void>(held->Text.assign(text.data(), text.size()));
  Hold(new TBlock{{1}, std::string(text)});
}

void TSharedText::Assign(std::string&& text) {
  if (text.empty()) return Clear();
  if (TBlock* held = FBlock; held && held->References.load(std::memory_order_acquire) == 1)
    return static_cast<void>(held->Text = std::move(text));
  Hold(new TBlock{{1}, std::move(text)});
}

void TSharedText::AssignPooled(std::string_view text) {
  TSharedTextPool* pool = ActivePool;
  if (!pool || text.empty()) return Assign(text);
  // Shared has already taken the caller's reference, so Hold takes it over without another
  // Acquired.
  Hold(pool->Shared(text));
}

TSharedTextPool::TSharedTextPool() : FOuter(ActivePool) { ActivePool = this; }

// The outer pool becomes active again, so nested pools must end in reverse order on the thread
// that made them. Texts still held elsewhere outlive the pool, which drops only its own reference.
TSharedTextPool::~TSharedTextPool() {
  ActivePool = FOuter;
  for (const TSlot& slot : FSlots) TSharedText::Release(slot.Block);
}

TSharedText::TBlock* TSharedTextPool::Shared(std::string_view text) {
  // Keeping half the slots empty guarantees that the probe below meets an empty one and ends. With
  // 1024 slots, the 512th text still fits and the next call doubles the room.
  if (2 * (FUsed + 1) > FSlots.size()) Grow();
  const std::size_t hash = std::hash<std::string_view>()(text);
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    TSlot& slot = FSlots[at];
    if (!slot.Block) {
      // One reference for the caller, one for the pool.
      slot = {new TSharedText::TBlock{{2}, std::string(text)}, hash};
      ++FUsed;
      return slot.Block;
    }
    if (slot.Hash == hash && slot.Block->Text == text) return TSharedText::Acquired(slot.Block);
  }
}

void TSharedTextPool::Grow() {
  TSlots old = std::exchange(FSlots, TSlots(FSlots.empty() ? kFirstSlots : 2 * FSlots.size()));
  const std::size_t mask = FSlots.size() - 1;
  for (const TSlot& slot : old) {
    if (!slot.Block) continue;
    // The mask has changed, so each text is placed anew from its stored hash. The pooled texts are
    // distinct and need no comparison; their references move along with the slots.
    std::size_t at = slot.Hash & mask;
    while (FSlots[at].Block) at = (at + 1) & mask;
    FSlots[at] = slot;
  }
}

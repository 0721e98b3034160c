// Large blocks mapped on their own, backed by huge pages where the system gives them.
#include "core/basics/large_blocks.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tvx {

namespace {

std::size_t PageSize() {
  static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

// The bytes of a mapping of a block: whole pages.
std::size_t MappedBytes(std::size_t bytes) { return (bytes + PageSize() - 1) / PageSize() * PageSize(); }

} // namespace

void* MapHugePageAligned(std::size_t bytes) noexcept {
  const std::size_t mapped = MappedBytes(bytes);
  if (mapped < bytes || mapped > SIZE_MAX - kHugePageBytes) return nullptr;
  // Mapped with a huge page's room more, then cut to start at a huge-page boundary. The tail
  // beyond the last whole huge page stays in small pages, so the mapping takes no more memory
  // than its bytes.
  const std::size_t span = mapped + kHugePageBytes;
  void* memory = ::mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  auto* start = static_cast<unsigned char*>(memory);
  auto* aligned = reinterpret_cast<unsigned char*>((reinterpret_cast<std::uintptr_t>(start) + kHugePageBytes - 1) &
                                                   ~(kHugePageBytes - 1));
  if (aligned != start) ::munmap(start, static_cast<std::size_t>(aligned - start));
  const std::size_t tail = static_cast<std::size_t>(start + span - (aligned + mapped));
  if (tail != 0) ::munmap(aligned + mapped, tail);
  ::madvise(aligned, mapped, MADV_HUGEPAGE);
  return aligned;
}

void* AllocateBlock(std::size_t bytes) {
  if (bytes < kLargeBlockBytes) return ::operator new(bytes);
  void* block = MapHugePageAligned(bytes);
  if (!block) throw std::bad_alloc();
  return block;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (bytes < kLargeBlockBytes) return ::operator delete(block);
  ::munmap(block, MappedBytes(bytes));
}

} // namespace tvx

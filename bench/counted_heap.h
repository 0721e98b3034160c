// A counting allocator for the benchmarks: the bytes this process holds from malloc and their
// peak, with the C++ allocations (which come from malloc) among them. Not under the sanitizers,
// which own malloc (kCounting is then false and the counts stay 0). Include it in one source of a
// benchmark only: it defines malloc and its kin.
#pragma once

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVX_BENCH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TVX_BENCH_SANITIZED 1
#endif

namespace tvx::bench {
// The bytes held, and their peak since the last MarkHeapPeak.
inline std::atomic<std::int64_t> gHeld{0};
inline std::atomic<std::int64_t> gPeak{0};
} // namespace tvx::bench

namespace {
[[maybe_unused]] void* Counted(void* block) {
  using tvx::bench::gHeld;
  using tvx::bench::gPeak;
  if (block) {
    const std::int64_t held = gHeld += static_cast<std::int64_t>(malloc_usable_size(block));
    std::int64_t peak = gPeak.load();
    while (held > peak && !gPeak.compare_exchange_weak(peak, held)) {
    }
  }
  return block;
}
[[maybe_unused]] void Uncount(void* block) {
  if (block) tvx::bench::gHeld -= static_cast<std::int64_t>(malloc_usable_size(block));
}
} // namespace

#ifndef TVX_BENCH_SANITIZED
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t size) { return Counted(__libc_malloc(size)); }
void* calloc(std::size_t count, std::size_t size) { return Counted(__libc_calloc(count, size)); }
void* realloc(void* block, std::size_t size) {
  Uncount(block);
  void* moved = __libc_realloc(block, size);
  if (!moved && size != 0 && block) Counted(block); // the old block stays
  return Counted(moved);
}
void free(void* block) {
  Uncount(block);
  __libc_free(block);
}
void* memalign(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(std::size_t alignment, std::size_t size) { return Counted(__libc_memalign(alignment, size)); }
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  *block = Counted(__libc_memalign(alignment, size));
  return *block || size == 0 ? 0 : ENOMEM;
}
void* valloc(std::size_t size) { return Counted(__libc_memalign(static_cast<std::size_t>(getpagesize()), size)); }
}
#endif

namespace tvx::bench {

#ifndef TVX_BENCH_SANITIZED
inline constexpr bool kCounting = true;
#else
inline constexpr bool kCounting = false;
#endif

// Starts a new peak at what is held now, and gives what is held now.
inline std::int64_t MarkHeapPeak() {
  const std::int64_t held = gHeld.load();
  gPeak = held;
  return held;
}

} // namespace tvx::bench

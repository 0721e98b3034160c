// Tests: a death test's child whose address space is limited, to show that a reader reserves no
// more than its input can hold.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstddef>
#include <optional>
#include <string>

// GCC says which sanitizer it compiles for by a macro, clang by __has_feature, which only clang's
// preprocessor takes.
#if defined(__SANITIZE_THREAD__)
#define TVX_TESTING_THREAD_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define TVX_TESTING_THREAD_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TVX_TESTING_THREAD_SANITIZED)
#define TVX_TESTING_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVX_TESTING_SANITIZED 1
#endif
#endif

namespace tvx::testing {

// Limits the address space of the death tests started while it lives to `mebibytes`. Without a
// sanitizer the child limits itself (Enter, as the child's first step), so a reservation beyond
// the limit fails with std::bad_alloc. A sanitizer's shadow memory takes terabytes of address
// space, which no such limit leaves room for: there the limit is the runtime's largest allocation
// instead (max_allocation_size_mb), given to the child through the runtime's options, and the
// child is started afresh (the "threadsafe" death tests) so that its runtime reads them; an
// allocation beyond it ends the child with the runtime's report.
class TAddressLimit {
public:
  explicit TAddressLimit(std::size_t mebibytes) : FMebibytes(mebibytes) {
#ifdef TVX_TESTING_SANITIZED
#ifdef TVX_TESTING_THREAD_SANITIZED
    FVariable = "TSAN_OPTIONS";
#endif
    if (const char* options = ::getenv(FVariable)) FOptions = options;
    const std::string limited =
        FOptions.value_or("") + (FOptions ? ":" : "") + "max_allocation_size_mb=" + std::to_string(mebibytes);
    ::setenv(FVariable, limited.c_str(), 1);
    FStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#endif
  }
  ~TAddressLimit() {
#ifdef TVX_TESTING_SANITIZED
    if (FOptions)
      ::setenv(FVariable, FOptions->c_str(), 1);
    else
      ::unsetenv(FVariable);
    GTEST_FLAG_SET(death_test_style, FStyle);
#endif
  }
  TAddressLimit(const TAddressLimit&) = delete;
  TAddressLimit& operator=(const TAddressLimit&) = delete;

  // The child's first step.
  void Enter() const {
#ifndef TVX_TESTING_SANITIZED
    const rlim_t bytes = static_cast<rlim_t>(FMebibytes) << 20;
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
  }

private:
  std::size_t FMebibytes;
  [[maybe_unused]] const char* FVariable = "ASAN_OPTIONS";
  [[maybe_unused]] std::optional<std::string> FOptions;
  [[maybe_unused]] std::string FStyle;
};

} // namespace tvx::testing

// Tests of the large blocks: small and large ones hold their bytes, large ones start at a huge
// page, and containers over the allocator keep their content as they grow past the threshold.
#include "core/basics/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

TEST(LargeBlocks, BlocksOfEverySizeHoldTheirBytesAndLargeOnesStartAtAHugePage) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  for (const std::size_t bytes : {std::size_t{1}, std::size_t{4096}, tvx::kLargeBlockBytes - 1, tvx::kLargeBlockBytes,
                                  kHugePage + 12345, 3 * kHugePage}) {
    auto* block = static_cast<unsigned char*>(tvx::AllocateBlock(bytes));
    ASSERT_NE(block, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u) << bytes;
    if (bytes >= tvx::kLargeBlockBytes) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % kHugePage, 0u) << bytes;
    }
    for (std::size_t i = 0; i < bytes; ++i) block[i] = static_cast<unsigned char>(i * 7);
    bool intact = true;
    for (std::size_t i = 0; i < bytes; ++i) intact = intact && block[i] == static_cast<unsigned char>(i * 7);
    EXPECT_TRUE(intact) << bytes;
    tvx::FreeBlock(block, bytes);
  }
  tvx::FreeBlock(nullptr, tvx::kLargeBlockBytes);
}

TEST(LargeBlocks, AVectorKeepsItsContentAsItGrowsFromTheHeapToMappedBlocks) {
  std::vector<std::uint64_t, tvx::TLargeBlockAllocator<std::uint64_t>> values;
  const std::size_t count = 3 * tvx::kLargeBlockBytes / sizeof(std::uint64_t);
  for (std::uint64_t i = 0; i < count; ++i) values.push_back(i * i);
  for (std::uint64_t i = 0; i < count; ++i) ASSERT_EQ(values[i], i * i) << i;
  values.resize(10);
  values.shrink_to_fit();
  EXPECT_EQ(values.back(), 81u);
}

} // namespace

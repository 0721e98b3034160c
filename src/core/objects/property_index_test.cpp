#include "core/objects/property_index.h"

#include "core/objects/object_property.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(PropertiesIndex, CoversIdsOneTo4096AndNothingElse) {
  auto& index = TObjectPropertiesIndex::Instance();
  const auto& meta = index.Register(4096, ctText, "QM250XAR13", "VH110XAR16");
  EXPECT_EQ(index.Find(4096), &meta);
  EXPECT_EQ(meta.TypeCode(), ctText);
  EXPECT_EQ(meta.SinceStorageVersion(), "QM250XAR13");
  EXPECT_EQ(meta.SinceProtocolVersion(), "VH110XAR16");
  EXPECT_EQ(index.Find(0), nullptr);
  EXPECT_EQ(index.Find(4097), nullptr);
  // Ids outside the table are refused: they get an empty record and stay unregistered.
  for (uint16_t outside : {uint16_t{0}, uint16_t{4097}, uint16_t{65535}}) {
    EXPECT_EQ(index.Register(outside, ctBoolean, "QM190XAR10", "").TypeCode(), 0);
    EXPECT_EQ(index.Find(outside), nullptr);
  }
}

TEST(PropertiesIndex, FirstRegistrationWinsForEveryPropertyOfTheId) {
  TUnsignedIntegerProperty first(nullptr, 0, 500, "QM200XAR12");
  TVarcharProperty second(nullptr, "", 500, "QM271XAR16");
  EXPECT_EQ(second.TypeCode(), ctUnsigned);
  EXPECT_EQ(second.SinceStorageVersion(), "QM200XAR12");
  EXPECT_EQ(TObjectPropertiesIndex::Instance().Find(500)->TypeCode(), ctUnsigned);
}

// Objects are made on several threads at once: every thread registering the same new ids gets
// the one record of each, and none is replaced behind another's back.
TEST(PropertiesIndex, ThreadsRegisteringOneIdShareItsRecord) {
  constexpr uint16_t kFirst = 3600, kLast = 3999; // ids no class and no other test uses
  constexpr int kThreads = 8;
  auto& index = TObjectPropertiesIndex::Instance();
  std::vector<std::vector<const TObjectMetaProperty*>> seen(kThreads);
  std::atomic<int> ready{0};
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&, t] {
        ++ready;
        while (ready.load() < kThreads) std::this_thread::yield();
        for (uint16_t id = kFirst; id <= kLast; ++id) seen[t].push_back(&index.Register(id, ctInteger, "", ""));
      });
  }
  for (uint16_t id = kFirst; id <= kLast; ++id) {
    const TObjectMetaProperty* record = index.Find(id);
    ASSERT_NE(record, nullptr) << id;
    for (int t = 0; t < kThreads; ++t) ASSERT_EQ(seen[t][id - kFirst], record) << "id " << id << ", thread " << t;
  }
}

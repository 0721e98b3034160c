/*
 * Checks the property index through its shared instance: which ids it accepts, and which
 * registration counts when an id is used twice. The instance outlives each test, so ids 4096 and
 * 500 must not be registered earlier in the same program.
 */
#include "objects/property_index.h"

#include "objects/object_property.h"

#include <gtest/gtest.h>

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
  // Null owners let the two properties exist without a data object; constructing them is enough to
  // register id 500.
  TUnsignedIntegerProperty first(nullptr, 0, 500, "QM200XAR12");
  TVarcharProperty second(nullptr, "", 500, "QM271XAR16");
  EXPECT_EQ(second.TypeCode(), ctUnsigned);
  EXPECT_EQ(second.SinceStorageVersion(), "QM200XAR12");
  EXPECT_EQ(TObjectPropertiesIndex::Instance().Find(500)->TypeCode(), ctUnsigned);
}

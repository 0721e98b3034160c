// Tests of the embedded-resource lookup.
#include "core/resources/resource_store.h"

#include <gtest/gtest.h>

TEST(ResourceStore, FindsLanguageResourceById) {
  auto pl = tvx::FindResource(10102);
  ASSERT_TRUE(pl.has_value());
  // The view gives the embedded bytes as they are, so the UTF-8 byte order mark of the language
  // file is still in front.
  EXPECT_EQ(pl->substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(pl->find("[HEAD]"), std::string_view::npos);
}

TEST(ResourceStore, AbsentResourceIsEmptyOptional) {
  EXPECT_FALSE(tvx::FindResource(4711).has_value());
  EXPECT_FALSE(tvx::FindResource("no-such-resource").has_value());
}

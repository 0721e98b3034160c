// Tests of the message template list.
#include "core/base/message_templates.h"

#include <gtest/gtest.h>

// Checks that at most one template holds the default mark: marking the third clears the first, a
// copied list marks its own template at the same index, and clearing the mark in the copy leaves
// the source list alone.
TEST(MessageTemplates, DefaultMarkIsUniqueAndTravelsWithCopies) {
  TMessageTemplates list;
  EXPECT_EQ(list.GetDefault(), nullptr);
  TMessageTemplate* first = list.Add("a", "A", "body a");
  list.Add("b", "B", "body b");
  TMessageTemplate* third = list.Add("c", "C", "body c");
  EXPECT_EQ(list.GetDefault(), nullptr);
  list.SetDefault(first);
  list.SetDefault(third);
  EXPECT_FALSE(first->IsDefault);
  EXPECT_EQ(list.GetDefault(), third);
  TMessageTemplates copy;
  copy.Copy(list);
  EXPECT_EQ(copy.GetDefault(), copy.getPointer(2));
  EXPECT_EQ(copy.GetDefault()->Title, "C");
  copy.SetDefault(nullptr);
  EXPECT_EQ(copy.GetDefault(), nullptr);
  EXPECT_EQ(list.GetDefault(), third);
}

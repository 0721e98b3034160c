// Tests of the shared texts: copy-on-write, the pool of a read, references let go on several threads.
#include "core/objects/shared_text.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(SharedText, CopiesShareTheTextUntilOneOfThemChanges) {
  TSharedText a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Get(), "");
  a.Assign(std::string_view("a text longer than the short string buffer"));
  TSharedText b(a);
  TSharedText c;
  c = a;
  EXPECT_TRUE(b.SharesWith(a));
  EXPECT_TRUE(c.SharesWith(a));
  EXPECT_EQ(&b.Get(), &a.Get());

  // A change of a shared text leaves the others, also when it is a view of the shared text.
  b.Assign(std::string_view(b.Get()).substr(2, 4));
  EXPECT_EQ(b.Get(), "text");
  EXPECT_EQ(a.Get(), "a text longer than the short string buffer");
  EXPECT_FALSE(b.SharesWith(a));
  c.Assign(std::string("another"));
  EXPECT_EQ(c.Get(), "another");
  EXPECT_EQ(a.Get(), "a text longer than the short string buffer");
  c = a;
  c.Clear();
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_EQ(a.Get(), "a text longer than the short string buffer");

  // A text held alone changes in place; the empty text is nobody's.
  const std::string* held = &b.Get();
  b.Assign(std::string_view("changed"));
  EXPECT_EQ(&b.Get(), held);
  b.Assign(std::string_view());
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_FALSE(b.SharesWith(c));
  const TSharedText& same = a;
  a = same;
  EXPECT_EQ(a.Get(), "a text longer than the short string buffer");
}

TEST(SharedText, APoolMakesEqualTextsOneWhileItLivesAndTheTextsOutliveIt) {
  TSharedText first, second, other, unpooled, inner, afterInner;
  {
    const TSharedTextPool pool;
    first.AssignPooled("Kontrahent 17");
    second.AssignPooled("Kontrahent 17");
    other.AssignPooled("Kontrahent 18");
    unpooled.Assign(std::string_view("Kontrahent 17"));
    {
      const TSharedTextPool nested;
      inner.AssignPooled("Kontrahent 17");
    }
    afterInner.AssignPooled("Kontrahent 17");
    // A pooled text is shared, so a change leaves the pool's text as it was.
    second.Assign(std::string_view("changed"));
    TSharedText third;
    third.AssignPooled("Kontrahent 17");
    EXPECT_TRUE(third.SharesWith(first));
  }
  EXPECT_EQ(first.Get(), "Kontrahent 17");
  EXPECT_EQ(second.Get(), "changed");
  EXPECT_FALSE(other.SharesWith(first));
  EXPECT_FALSE(unpooled.SharesWith(first));
  EXPECT_FALSE(inner.SharesWith(first));
  EXPECT_TRUE(afterInner.SharesWith(first));
  // Without a pool nothing is pooled.
  TSharedText alone;
  alone.AssignPooled("Kontrahent 17");
  EXPECT_FALSE(alone.SharesWith(first));
  EXPECT_EQ(alone.Get(), "Kontrahent 17");
}

TEST(SharedText, APoolTakesManyTextsAndTheirCopiesAreFreedOnAnyThread) {
  // More texts than the pool's first room, each read twice; the two holders of a text let it go
  // on different threads.
  constexpr int kTexts = 5000;
  std::vector<TSharedText> texts(2 * kTexts);
  {
    const TSharedTextPool pool;
    for (int i = 0; i < 2 * kTexts; ++i) texts[i].AssignPooled("text number " + std::to_string(i % kTexts));
  }
  for (int i = 0; i < kTexts; ++i) {
    ASSERT_TRUE(texts[i].SharesWith(texts[i + kTexts])) << i;
    ASSERT_EQ(texts[i].Get(), "text number " + std::to_string(i)) << i;
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t)
    threads.emplace_back([&texts, t] {
      for (std::size_t i = static_cast<std::size_t>(t); i < texts.size(); i += 3) {
        TSharedText copy(texts[i]);
        texts[i].Clear();
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (const TSharedText& text : texts) EXPECT_TRUE(text.IsEmpty());
}

} // namespace

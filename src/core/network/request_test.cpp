// Tests of request lines: both encodings, batch prefixes, the parser and its getters.
#include "core/network/request.h"

#include <gtest/gtest.h>

using namespace Network;

namespace {

// Pins the exact text of request lines and checks that the parser gives the values back. Lines
// writes a request out, without a batch prefix unless one is asked for, and Parsed feeds that
// result to a TPostArray for the round trip. The PostArray tests start from literal lines or from
// a stream, so parsing is checked there without the writer.
std::vector<std::string> Lines(const TRequest& request, int32_t batch = -1) {
  std::vector<std::string> lines;
  request.WriteLines(lines, batch);
  return lines;
}

// The lines are handed over as a list, so SplitLines has no part in it and a lone LF stays inside
// its value.
TPostArray Parsed(const TRequest& request) {
  TPostArray post;
  post.ParseLines(Lines(request));
  return post;
}

} // namespace

TEST(RequestLines, LineEncodingGoldenBytes) {
  TRequest request;
  request.AddItem("action", "4");
  request.AddItem("name", "a\r\nb");
  request.AddItem("lf", "a\nb\rc");
  request.AddItem("eq", "x=y=z");
  request.AddItem("pl", "Zażółć");
  // Only the CR LF pair is escaped; a lone LF or CR, a further "=" and UTF-8 bytes go out
  // unchanged.
  EXPECT_EQ(Lines(request), (std::vector<std::string>{"action=4", "name=a%0D%0Ab", "lf=a\nb\rc", "eq=x=y=z",
                                                      "pl=Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"}));
}

TEST(RequestLines, FormEncodingGoldenBytes) {
  TRequest request;
  request.FEncodeLines = false;
  request.AddItem("name", "a b&c=ż");
  const auto lines = Lines(request);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 5), "name=");
  // The search starts at 5, behind "name=", so it covers the value alone.
  EXPECT_EQ(lines[0].find_first_of(" &\r\n", 5), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("%C5%BC"), std::string::npos) << lines[0];
}

TEST(RequestLines, BatchPrefixOnlyAboveZero) {
  TRequest request;
  request.AddItem("id", "5");
  EXPECT_EQ(Lines(request, 0), std::vector<std::string>{"id=5"});
  EXPECT_EQ(Lines(request, -1), std::vector<std::string>{"id=5"});
  EXPECT_EQ(Lines(request, 3), std::vector<std::string>{"3_id=5"});
}

TEST(RequestLines, CopyKeepsItemsAndEncoding) {
  TRequest request;
  request.FEncodeLines = false;
  request.AddItem("a", "1");
  request.AddItem("a", "2");
  TRequest copy(request);
  EXPECT_FALSE(copy.FEncodeLines);
  ASSERT_EQ(copy.Count(), 2u);
  EXPECT_EQ(copy.ItemAt(1)->FValue, "2");
  EXPECT_EQ(copy.ItemAt(2), nullptr);
  // Emptying the source must leave the copy's own items in place.
  request.Clear();
  EXPECT_EQ(copy.Count(), 2u);
}

TEST(RequestLines, ValuesSurviveARoundTrip) {
  // "%%0D%0A%" is written as "%%250D%0A%": just the second "%" begins an escape.
  const std::vector<std::string> values = {
      "a\r\nb", "a\nb", "x=y", "%0D%0A", "literal %0D%0A text", "%25", "%%0D%0A%", "100%", "\r\n\r\n", "", "Łódź"};
  for (const auto& value : values) {
    TRequest request;
    request.AddItem("v", value);
    EXPECT_EQ(Parsed(request).GetText("v"), value) << value;
  }
}

TEST(PostArray, NamesAreCaseInsensitiveAndTheFirstWins) {
  TPostArray post;
  EXPECT_EQ(post.ParseLines({"ACTION=4", "id=5", "id=7", "no equals sign", "Name=x"}), 5u);
  EXPECT_EQ(post.GetInt("action"), 4);
  EXPECT_EQ(post.GetInt("Id"), 5);
  EXPECT_TRUE(post.HasKey("NAME"));
  EXPECT_TRUE(post.HasKey("")) << "a line without = is an entry with an empty name";
  EXPECT_FALSE(post.HasKey("missing"));
  post.ParseLines({"x=1"});
  EXPECT_FALSE(post.HasKey("action")) << "each parse replaces the content";
}

TEST(PostArray, ReadingEveryKeyOfAHugeRequestStaysLinear) {
  // A select request with 100 000 parameters, read key by key as the server reads them.
  constexpr int kItems = 100000;
  std::string stream = "query=1\r\n";
  for (int i = 0; i < kItems; ++i) stream += std::to_string(i) + "=p" + std::to_string(i) + "\r\n";
  // A second "0" at the end must not replace "p0"; the count of kItems + 2 covers this line and
  // the query line.
  stream += "0=repeated\r\n";
  TPostArray post;
  ASSERT_EQ(post.ParseStream(stream), static_cast<std::size_t>(kItems + 2));
  int read = 0;
  // The loop ends at the first missing key, 100000. Scanning the names for each key would take
  // about five billion comparisons.
  while (post.HasKey(std::to_string(read))) {
    ASSERT_EQ(post.GetRaw(std::to_string(read)), "p" + std::to_string(read));
    ++read;
  }
  EXPECT_EQ(read, kItems);
}

TEST(PostArray, StreamSplitsAtEveryLineBreak) {
  TPostArray post;
  EXPECT_EQ(post.ParseStream("a=1\r\nb=2\rc=3\nd=4\r\n"), 4u);
  EXPECT_EQ(post.GetRaw("c"), "3");
  EXPECT_EQ(post.GetRaw("d"), "4");
}

TEST(PostArray, TypedGetters) {
  TPostArray post;
  post.ParseLines({"i1=12abc", "i2=1x2", "i3=-7", "i4=", "f=1.5e2", "b=0", "d=2024-03-07", "dshort=2024-3", "t=10:30",
                   "dt=2024-03-07 10:30:15"});
  struct TCase {
    const char* key;
    int32_t value;
  };
  // "1x2" reads as 12, so a letter between digits is skipped; an empty value and a missing key
  // both read as 0.
  for (const TCase& c : {TCase{"i1", 12}, TCase{"i2", 12}, TCase{"i3", -7}, TCase{"i4", 0}, TCase{"none", 0}})
    EXPECT_EQ(post.GetInt(c.key), c.value) << c.key;
  EXPECT_DOUBLE_EQ(post.GetFloat("f"), 150.0);
  EXPECT_FALSE(post.GetBool("b"));
  EXPECT_TRUE(post.GetBool("i1"));
  EXPECT_GT(post.GetDate("d"), 0);
  EXPECT_EQ(post.GetDate("dshort"), 0);
  // A time is a fraction of a day: 10:30 is 10.5 of 24 hours, or 0.4375.
  EXPECT_DOUBLE_EQ(post.GetTime("t"), 10.5 / 24);
  EXPECT_GT(post.GetDateTime("dt"), post.GetDate("d"));
  EXPECT_EQ(post.GetRaw("missing"), "");
}

// Tests of the HTML form encoding.
#include "core/textconv/form_encoding.h"

#include <gtest/gtest.h>

namespace tvx::textconv {
namespace {

// Compares encoded text with exact strings, checks that every byte value survives a round trip,
// and feeds the decoder escapes that are cut short or hold a wrong digit.
TEST(FormEncoding, EncodesAndRoundTrips) {
  EXPECT_EQ(FormEncode("a b&c=d/e?f*g-h.i_j~k+l%"), "a+b%26c%3Dd%2Fe%3Ff*g-h.i_j%7Ek%2Bl%25");
  EXPECT_EQ(FormEncode("żółw\r\n"), "%C5%BC%C3%B3%C5%82w%0D%0A");
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  EXPECT_EQ(FormDecode(FormEncode(all)), all);
}

TEST(FormEncoding, MalformedPercentSequencesStay) {
  struct TCase {
    std::string_view input, expected;
  };
  // The last case shows that lower-case digits are accepted, although the encoder writes
  // upper-case ones.
  const TCase cases[] = {
      {"100%", "100%"}, {"%4", "%4"}, {"%zz", "%zz"}, {"%4g1", "%4g1"}, {"%41%", "A%"}, {"%e2%82%ac+x", "€ x"},
  };
  for (const TCase& c : cases) EXPECT_EQ(FormDecode(c.input), c.expected) << c.input;
}

} // namespace
} // namespace tvx::textconv

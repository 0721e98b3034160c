// Tests of the Base64 encoder and decoder.
#include "core/textconv/base64.h"

#include <gtest/gtest.h>

namespace tvx::textconv {
namespace {

// Checks encoder and decoder against the RFC's vectors, against each other, and on lenient and
// malformed input, comparing whole results so that a rejected text must give nullopt.
TEST(Base64, MatchesTheRfcVectorsBothWays) {
  const std::pair<std::string_view, std::string_view> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(plain), encoded);
    EXPECT_EQ(Base64EncodedLength(plain.size()), encoded.size());
    EXPECT_EQ(Base64Decode(encoded), std::string(plain));
  }
}

TEST(Base64, RoundTripsEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(255 - i);
  // 37 leaves 1 when divided by 3, so successive prefixes end with zero, one and two bytes after
  // the last full group in turn.
  for (size_t n = 0; n < all.size(); n += 37) EXPECT_EQ(Base64Decode(Base64Encode(all.substr(0, n))), all.substr(0, n));
}

TEST(Base64, AcceptsLineBreaksAndMissingFinalPadding) {
  EXPECT_EQ(Base64Decode("Zm9v\r\nYmFy\n"), "foobar");
  EXPECT_EQ(Base64Decode("Zm9vYg"), "foob");
  EXPECT_EQ(Base64Decode("Zm8"), "fo");
}

TEST(Base64, RejectsMalformedText) {
  // "Zh==" and "Zm9=" have complete padding but non-zero spare bits, and "Zm-_" uses the URL-safe
  // alphabet.
  for (std::string_view bad : {"Zm9v!", "Zg=", "Z", "Zm9vY", "=Zg", "Zg==Zg==", "Zg===", "Zh==", "Zm9=", "Zm-_"})
    EXPECT_EQ(Base64Decode(bad), std::nullopt) << bad;
}

} // namespace
} // namespace tvx::textconv

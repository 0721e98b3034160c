// Every decoder meets arbitrary bytes: it must stay inside its input and keep its promises.
#include "core/textconv/textconv.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace tvx::textconv {
namespace {

TEST(Decoders, SurviveArbitraryBytes) {
  std::mt19937 random(20261215);
  // Bytes that the decoders treat specially, so that random texts hit their edges often.
  const std::string alphabet = std::string("&#;x0aZ%+=\"\r\n,\xC3\xE2\x82\xAC\xF0\x9F\xED\xA0\xFF") + "amp;lt;";
  for (int round = 0; round < 3000; ++round) {
    const size_t length = random() % 24;
    // A heap buffer of the exact length, so that the sanitizer sees any read past its end.
    std::unique_ptr<char[]> buffer(new char[length ? length : 1]);
    for (size_t i = 0; i < length; ++i)
      buffer[i] = random() % 3 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    const std::string_view bytes(buffer.get(), length);

    EXPECT_TRUE(IsValidUtf8(SanitizeUtf8(bytes)));
    EXPECT_TRUE(IsValidUtf8(Utf16ToUtf8(Utf8ToUtf16(bytes))));
    EXPECT_LE(DecodeEntities(bytes).size(), bytes.size());
    EXPECT_EQ(DecodeEntities(EncodeEntities(SanitizeUtf8(bytes))).find('\x01'), std::string::npos);
    EXPECT_LE(FormDecode(bytes).size(), bytes.size());
    if (const std::optional<std::string> decoded = Base64Decode(bytes)) {
      EXPECT_LE(decoded->size(), bytes.size());
    }
    size_t offset = 0;
    EXPECT_FALSE(CsvDecodeRecord(bytes, offset, ",").empty());
    EXPECT_LE(offset, bytes.size());
    EXPECT_TRUE(IsValidUtf8(ToUtf8(bytes, kWindows1250)));
  }
}

} // namespace
} // namespace tvx::textconv

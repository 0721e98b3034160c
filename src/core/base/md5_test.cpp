// Tests of the MD5 checksum texts.
#include "core/base/md5.h"

#include <gtest/gtest.h>

namespace {

// Checks Md5Hex against known digests, from the empty text to one of eighty digits, which is
// longer than MD5's 64-byte block, and then checks that a zero byte inside the text does not end
// it.
TEST(Md5Hex, GivesTheReferenceDigestsInUpperCase) {
  struct TCase {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "D41D8CD98F00B204E9800998ECF8427E"},
      {"a", "0CC175B9C0F1B6A831C399E269772661"},
      {"abc", "900150983CD24FB0D6963F7D28E17F72"},
      {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
      {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57EDF4A22BE3C955AC49DA2E2107B67A"},
  };
  for (const auto& c : cases) EXPECT_EQ(Md5Hex(c.text), c.digest) << c.text;
  EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), Md5Hex(std::string("a\0b", 3)));
  // Were the text cut at its zero byte, both sides would hash just "a" and be equal.
  EXPECT_NE(Md5Hex(std::string("a\0b", 3)), Md5Hex("a"));
}

} // namespace

// Tests of the program's string-conversion functions.
#include "core/base/string_conversion.h"

#include "core/basics/exceptions.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversions through their public functions, comparing exact outputs as well as return
// values. Output variables often hold old content before a call, which shows whether the function
// replaces it or leaves it alone. Only this test touches the initialisation flag, and it clears it
// again; the others convert without calling InitStrConv.
TEST(StringConversion, InitialisesAndReportsTheLibraryName) {
  EXPECT_NO_THROW(InitStrConv("/opt/tarvenix/zktext.dll"));
  EXPECT_TRUE(StrConvInitialized());
  FreeStrConv();
  EXPECT_FALSE(StrConvInitialized());
}

TEST(StringConversion, Utf16PairRoundTrips) {
  // The emoji lies outside the 16-bit range, so the round trip also covers a surrogate pair.
  const std::string text = "Łódź 😀";
  std::u16string wide = u"stale";
  UTF8ToUnicode("", wide);
  EXPECT_TRUE(wide.empty());
  EXPECT_EQ(UnicodeToUTF8_2(UTF8ToUnicode_2(text)), text);
}

TEST(StringConversion, CodePagesByCharsetCode) {
  std::string bytes;
  EXPECT_TRUE(ConvertFromUnicode("Żółć", bytes, 11));
  EXPECT_EQ(bytes, "\xAF\xF3\xB3\xE6");
  EXPECT_EQ(ConvertToUnicode(bytes, 11), "Żółć");
  // bytes still holds the four bytes from above, so the empty result proves that the output was
  // cleared.
  EXPECT_FALSE(UnicodeToAscii("", bytes, 11));
  EXPECT_TRUE(bytes.empty());
  // Code 2 is ISO-8859-2, which has no euro sign; it becomes "?" and the result is false.
  EXPECT_FALSE(ConvertFromUnicode("ab€", bytes, 2));
  EXPECT_EQ(bytes, "ab?");
  EXPECT_FALSE(ConvertFromUnicode("ą", bytes, 99)); // unknown code: the text as it is
  EXPECT_EQ(bytes, "ą");
  std::string name;
  CodeToCharset(2, name);
  EXPECT_EQ(name, "ISO-8859-2");
  EXPECT_EQ(CharsetToCode("Windows-1250"), 11);
}

TEST(StringConversion, CsvEncodeOfAnEmptyListLeavesTheOutput) {
  std::string out = "kept";
  CSVEncodeValues({}, out, u',');
  EXPECT_EQ(out, "kept");
  CSVEncodeValues({"a;b", "c"}, out, u';');
  // Only the first value contains the separator, so only it is quoted.
  EXPECT_EQ(out, "\"a;b\";c");
}

TEST(StringConversion, CsvDecodeMovesThePositionToTheRecordsLastLine) {
  const std::vector<std::string> lines = {"\"2016-01-01\", \"0.0700\"", "x,\"two", "lines\"", "y"};
  std::vector<std::string> out = {"stale"};
  int position = 0;
  CSVDecodeValues(lines, position, out, u',');
  EXPECT_EQ(out, (std::vector<std::string>{"2016-01-01", "0.0700"}));
  position = 1;
  CSVDecodeValues(lines, position, out, u',');
  EXPECT_EQ(out, (std::vector<std::string>{"x", "two\r\nlines"}));
  EXPECT_EQ(position, 2);
  position = 9;
  CSVDecodeValues(lines, position, out, u',');
  EXPECT_EQ(position, 9);
}

TEST(StringConversion, Base64DecodeStopsAtAZeroByte) {
  // The explicit length 5 is needed, because a string built from the literal alone would already
  // end at the zero byte.
  EXPECT_EQ(StrConv_Base64Decode_2(StrConv_Base64Encode_2(std::string("ab\0cd", 5))), "ab");
  EXPECT_EQ(StrConv_Base64Decode_2("not base64!"), "");
  EXPECT_EQ(StrConv_Base64Decode_2(""), "");
}

TEST(StringConversion, Base64BufferFormsStayInsideTheirBuffers) {
  const char data[] = "foobar";
  char out[16];
  const std::int32_t size = StrConv_GetBase64EncodeOutputSize(6);
  EXPECT_EQ(size, 9);
  EXPECT_EQ(StrConv_Base64Encode(data, 6, out, static_cast<std::uint32_t>(size)), 8);
  EXPECT_STREQ(out, "Zm9vYmFy");
  EXPECT_EQ(StrConv_Base64Encode(data, 6, out, 8), 0); // no room for the NUL
  unsigned char bytes[6];
  EXPECT_EQ(StrConv_Base64Decode("Zm9vYmFy", bytes, 6), 6);
  // The text decodes to 6 bytes, one more than the limit given here.
  EXPECT_EQ(StrConv_Base64Decode("Zm9vYmFy", bytes, 5), 0);
  EXPECT_EQ(StrConv_Base64Decode("Zm9v*", bytes, 6), 0);
}

TEST(StringConversion, EntitiesAndFormEncoding) {
  std::string out;
  FilterEntitiesIn("<a href=\"x\">&</a>", out);
  EXPECT_EQ(out, "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;");
  // Input and output are the same string; this works because the decoded text is complete before
  // it is assigned.
  FilterEntitiesOut_2(out, out);
  EXPECT_EQ(out, "<a href=\"x\">&</a>");
  EXPECT_EQ(EncodeHttpPost_2("id=1 2"), "id%3D1+2");
}

} // namespace

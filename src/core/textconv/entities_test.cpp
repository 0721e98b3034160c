// Tests of the entity encoder and decoder.
#include "core/textconv/entities.h"

#include <gtest/gtest.h>

namespace tvx::textconv {
namespace {

// Checks escaping against exact strings and decoding against tables of inputs, and that decoding
// undoes encoding for text without dropped characters. Input that cannot be resolved has two
// outcomes: what is no proper reference stays as written, while a proper number that names no
// character turns into U+FFFD.
TEST(Entities, EncodesReservedCharactersAndRoundTrips) {
  const std::string text = "Firma \"A&B\" <sp. z o.o.>\tl'été\r\nąę € 😀";
  const std::string encoded = EncodeEntities(text);
  EXPECT_EQ(encoded, "Firma &quot;A&amp;B&quot; &lt;sp. z o.o.&gt;&#9;l&apos;été&#13;&#10;ąę € 😀");
  EXPECT_EQ(DecodeEntities(encoded), text);
}

TEST(Entities, DropsControlCharactersXmlCannotCarryAndMendsUtf8) {
  // The explicit length carries the string past its inner NUL and takes in the literal's closing
  // NUL too; both are dropped. The literal is split because a hexadecimal escape swallows every
  // hexadecimal digit after it, so an unbroken "\x01b" would be a single escape.
  EXPECT_EQ(EncodeEntities(std::string("a\x01"
                                       "b\x7F"
                                       "c\x00"
                                       "d",
                                       8)),
            "abcd");
  // A lead byte with nothing after it is replaced as a whole by one U+FFFD.
  EXPECT_EQ(EncodeEntities("x\xC3"), "x\xEF\xBF\xBD");
}

TEST(Entities, DecodesNamedAndNumericReferences) {
  struct TCase {
    std::string_view input, expected;
  };
  const TCase cases[] = {
      {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"}, {"caf&eacute; &nbsp;&euro;&copy;&ndash;&hellip;", "café \xC2\xA0€©–…"},
      {"&#261;&#x105;&#X105;&#65;", "ąąąA"},   {"&#x1F600;", "😀"},
      {"&Scaron;&scaron;&thetasym;", "Ššϑ"},
  };
  for (const TCase& c : cases) EXPECT_EQ(DecodeEntities(c.input), c.expected) << c.input;
}

TEST(Entities, MalformedReferencesStayOrBecomeReplacement) {
  struct TCase {
    std::string_view input, expected;
  };
  const TCase cases[] = {
      {"AT&T", "AT&T"},                                       // no ";"
      {"a & b; c", "a & b; c"},                               // blank inside
      {"&unknown;", "&unknown;"},                             // unknown name
      {"&;", "&;"},                                           // empty name
      {"&#;&#x;&#12a;", "&#;&#x;&#12a;"},                     // no digits, bad digit
      {"&#0;", "\xEF\xBF\xBD"},                               // no character
      {"&#xD800;", "\xEF\xBF\xBD"},                           // surrogate
      {"&#1114112;", "\xEF\xBF\xBD"},                         // above U+10FFFF
      {"&#99999999999999999999;", "&#99999999999999999999;"}, // longer than any reference
      {"&amp", "&amp"},                                       // cut at the end
      {"&", "&"},
      {"&&lt;", "&<"},
      {"&LT;", "&LT;"}, // names are case-sensitive
  };
  for (const TCase& c : cases) {
    const std::string out = DecodeEntities(c.input);
    EXPECT_EQ(out, c.expected) << c.input;
    EXPECT_LE(out.size(), c.input.size()) << c.input;
  }
}

} // namespace
} // namespace tvx::textconv

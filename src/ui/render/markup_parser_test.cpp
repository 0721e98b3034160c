// Tests of the markup parser: tolerated forms, entities and refused markup.
#include "ui/render/markup_parser.h"

#include "core/textconv/entities.h"

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

TEST(MarkupParser, RepeatedAttributeTakesLastValueAndNamesAreLowerCase) {
  auto r = ParseMarkup(R"(<Document><P FontBold="off" fontbold="on" x='1' y=2>a</p></document>)");
  ASSERT_TRUE(r.Root) << r.Error;
  const TMarkupNode* p = r.Root->Child("p");
  ASSERT_TRUE(p);
  ASSERT_TRUE(p->Attr("fontbold"));
  EXPECT_EQ(*p->Attr("fontbold"), "on");
  EXPECT_EQ(p->Attributes.size(), 3u);
  EXPECT_EQ(*p->Attr("x"), "1");
  EXPECT_EQ(*p->Attr("y"), "2");
}

TEST(MarkupParser, DecodesEntitiesAndKeepsUtf8) {
  auto r = ParseMarkup("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- c -->"
                       "<document t=\"a&amp;b\">Zażółć &lt;gęślą&gt; &#261;&#x119; &quot;x&quot; "
                       "&nbsp;&unknown; & z</document>");
  ASSERT_TRUE(r.Root) << r.Error;
  EXPECT_EQ(*r.Root->Attr("t"), "a&b");
  EXPECT_EQ(r.Root->InnerText(), "Zażółć <gęślą> ąę \"x\" \xC2\xA0&unknown; & z");
}

TEST(MarkupParser, EntitiesDecodeAsTheTextConversionDecodesThem) {
  const std::string text = "&alpha;&frac12;&Zeta;&#0;&#xD800;&euro;&amp;lt;";
  auto r = ParseMarkup("<document a=\"" + text + "\">" + text + "</document>");
  ASSERT_TRUE(r.Root) << r.Error;
  EXPECT_EQ(r.Root->InnerText(), "\u03B1\u00BD\u0396\uFFFD\uFFFD\u20AC&lt;");
  EXPECT_EQ(r.Root->InnerText(), tvx::textconv::DecodeEntities(text));
  EXPECT_EQ(*r.Root->Attr("a"), r.Root->InnerText());
}

TEST(MarkupParser, EmptyElementFormsAreTheSame) {
  auto r = ParseMarkup("<document><tcell/><tcell /><tcell></tcell></document>");
  ASSERT_TRUE(r.Root) << r.Error;
  ASSERT_EQ(r.Root->Children.size(), 3u);
  for (const auto& c : r.Root->Children) {
    EXPECT_EQ(c->Name, "tcell");
    EXPECT_TRUE(c->Children.empty());
  }
}

TEST(MarkupParser, RefusesBrokenMarkupWithLineNumber) {
  struct TCase {
    const char* Text;
    const char* Line;
  };
  const TCase cases[] = {
      {"<document>\r\n<body>\r\n<p>x</body></document>", "line 3"},
      {"<document><body>", "line 1"},
      {"<document>\n<p a=\"1>x</p></document>", "line 2"},
      {"<document><p", "line 1"},
      {"<document></document><document></document>", "line 1"},
      {"text<document></document>", "line 1"},
      {"", "line 1"},
      {"<document><!-- open </document>", "line 1"},
      {"<document>< p/></document>", "line 1"},
  };
  std::string deep = "<document>";
  for (int i = 0; i < 100000; ++i) deep += "<div>";
  for (const TCase& c : cases) {
    auto r = ParseMarkup(c.Text);
    EXPECT_FALSE(r.Root) << c.Text;
    EXPECT_NE(r.Error.find(c.Line), std::string::npos) << c.Text << " -> " << r.Error;
  }
  EXPECT_FALSE(ParseMarkup(deep).Root);
}

} // namespace
} // namespace tvx::render

#include "features/mail/rules/email_markup.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using tvx::mail::EmailMarkupToHtml;

// The body of the document, between the frame's body tags.
std::string Body(const std::string& markup) {
  const std::string html = EmailMarkupToHtml(markup, "Arial", 10);
  const std::string open = "<body style=\"font-family:Arial;font-size:10pt\">";
  const size_t from = html.find(open);
  const size_t to = html.rfind("</body></html>");
  if (from == std::string::npos || to == std::string::npos) return "frame missing: " + html;
  return html.substr(from + open.size(), to - from - open.size());
}

TEST(EmailMarkup, TheFrameCarriesTheFontAndTheCharset) {
  EXPECT_EQ(EmailMarkupToHtml("", "Times New Roman", 12),
            "<html><head><meta http-equiv=\"Content-type\" content=\"text/html; charset=utf-8\" /></head>"
            "<body style=\"font-family:Times New Roman;font-size:12pt\"></body></html>");
}

TEST(EmailMarkup, ConvertsAsTheStepsSay) {
  const struct {
    const char* Markup;
    const char* Html;
  } cases[] = {
      {"", ""},
      {"a < b & c", "a &lt; b &amp; c"},
      {"<b>", "&lt;b&gt;"},
      {"x\r\ny", "x<br>y"},
      {"x\ny", "x<br>y"},
      {"x\ry", "x<br>y"},
      {"x\r", "x<br>"},
      {"[CENTER]x[/CENTER]\r\ny", "<p style=\"text-align:center\">x</p>y"},
      {"\r\n\r\n\r\n[LEFT]x[/LEFT]\r\n\r\ny", "<p style=\"text-align:left\">x</p>y"},
      {"[OLIST]\r\n[LI]a[/LI]\r\n[LI]b[/LI]\r\n[/OLIST]", "<ol><li>a</li><li>b</li></ol>"},
      {"[ULIST]\n[LI]a[/LI]\n[/ULIST]\nz", "<ul><li>a</li></ul>z"},
      {"[B]b[/B][I]i[/I][U]u[/U]", "<b>b</b><i>i</i><u>u</u>"},
      {"[RIGHT]r[/RIGHT][JUSTIFY]j[/JUSTIFY]",
       "<p style=\"text-align:right\">r</p><p style=\"text-align:justify\">j</p>"},
      {"[SIZE=\"12\"]x[/SIZE]", "<span style=\"font-size:12pt\">x</span>"},
      {"[COLOR=\"#FF0000\"]", "<span style=\"color:#FF0000\">"},
      {"[FONT=\"Verdana\"]v[/FONT]", "<span style=\"font-family:Verdana\">v</span>"},
      {"[URL=\"u?a=1&b=2\"]", "<a href=\"u?a=1&amp;b=2\">"},
      {"[EMAIL=\"jan@example.pl\"]Jan[/EMAIL]", "<a href=\"mailto:jan@example.pl\">Jan</a>"},
      {"[FONT=\"Arial]x", "[FONT=\"Arial]x"},
      // The value runs to the first closing, over a later opening.
      {"[FONT=\"Arial]x [FONT=\"b\"]", "<span style=\"font-family:Arial]x [FONT=&quot;b\">"},
      {"[URL=\"u\"]", "<a href=\"u\">"},
      {"[b]x[/b]", "[b]x[/b]"},
      {"[ B]", "[ B]"},
      {"&amp;", "&amp;amp;"},
      {"[AMP]", "&amp;"},
      {"[IMAGE]http://example.pl/logo.png[/IMAGE]", "<img src=\"http://example.pl/logo.png\" />"},
      {"[SIZE=\"1\"]a[/SIZE][SIZE=\"2\"]b[/SIZE]",
       "<span style=\"font-size:1pt\">a</span><span style=\"font-size:2pt\">b</span>"},
      // A double quote in a value or a picture's address cannot end the attribute.
      {"[URL=\"u\" onclick=\"x\"]k[/URL]", "<a href=\"u&quot; onclick=&quot;x\">k</a>"},
      {"[IMAGE]p.png\" onerror=\"x[/IMAGE]", "<img src=\"p.png&quot; onerror=&quot;x\" />"},
      {"a \"quoted\" text", "a \"quoted\" text"},
      // A value ending with the tag's own opening makes the next opening, as the search from the
      // beginning finds it.
      {"[FONT=\"x[FONT=\"]y\"]z", "<span style=\"font-family:x<span style=\"font-family:>y\">z"},
  };
  for (const auto& c : cases) EXPECT_EQ(Body(c.Markup), c.Html) << c.Markup;
}

// The replacement as the steps say it: the first occurrence, then from the beginning again.
std::string RepeatedFromTheStart(std::string text, const std::string& what, const std::string& with) {
  for (size_t at; (at = text.find(what)) != std::string::npos;) text.replace(at, what.size(), with);
  return text;
}

TEST(EmailMarkup, ReplaceAllInOnePassEqualsTheRepeatedSearch) {
  const struct {
    const char* What;
    const char* With;
  } pairs[] = {{"\r\n[LI]", "[LI]"}, {"ab", "b"}, {"ab", "bx"}, {"aa", "b"}, {"ba", "a"}, {"a", "bb"}, {"abc", "cab"}};
  std::mt19937 random(7);
  const std::string alphabet[] = {"a", "b", "c", "x", "\r\n", "[LI]", "\r", "\n"};
  for (const auto& p : pairs) {
    for (int i = 0; i < 400; ++i) {
      std::string text;
      const int length = static_cast<int>(random() % 14);
      for (int k = 0; k < length; ++k) text += alphabet[random() % std::size(alphabet)];
      std::string fast = text;
      tvx::mail::ReplaceAll(fast, p.What, p.With);
      ASSERT_EQ(fast, RepeatedFromTheStart(text, p.What, p.With)) << p.What << " in " << text;
    }
  }
}

TEST(EmailMarkup, ReplaceTagWithAttributeEqualsTheRepeatedSearch) {
  // The steps of the tag conversion, searching from the beginning after each replacement. Every
  // double quote of these texts is followed by "]", so no value holds one and the quoting changes
  // nothing.
  const auto steps = [](std::string text) {
    const std::string opening = "[FONT=\"";
    while (true) {
      const size_t open = text.find(opening);
      if (open == std::string::npos) return text;
      const size_t close = text.find("\"]", open + opening.size());
      if (close == std::string::npos) return text;
      const std::string value = text.substr(open + opening.size(), close - open - opening.size());
      text.replace(open, close + 2 - open, "<span style=\"font-family:" + value + "\">");
    }
  };
  std::mt19937 random(11);
  const std::string alphabet[] = {"[FONT=", "\"]", "x", "]", "[", "=", ">"};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 10);
    for (int k = 0; k < length; ++k) text += alphabet[random() % std::size(alphabet)];
    std::string fast = text;
    tvx::mail::ReplaceTagWithAttribute(fast, "FONT", "span style", "font-family:", "");
    ASSERT_EQ(fast, steps(text)) << text;
  }
}

} // namespace

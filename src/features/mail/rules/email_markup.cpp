// The composer markup's conversion to HTML, each step one pass over the text.
#include "features/mail/rules/email_markup.h"

#include "core/base/line_breaks.h"

#include <utility>

namespace tvx::mail {

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty() || text.find(what) == std::string::npos) return;
  // The text is read from the left into `out`, which never holds `what`. When the character just
  // taken completes `what` at the end of `out`, that occurrence is the leftmost of the whole text;
  // it is replaced by going back over it and reading `with` before the rest, so that a match
  // `with` makes with what stands before or after it is found as the repeated search finds it.
  std::string out;
  out.reserve(text.size());
  std::string pending; // read before the rest of the text, from its end backwards
  size_t next = 0;
  const char last = what.back();
  while (!pending.empty() || next < text.size()) {
    char c;
    if (!pending.empty()) {
      c = pending.back();
      pending.pop_back();
    } else {
      c = text[next++];
    }
    out.push_back(c);
    if (c != last || out.size() < what.size()) continue;
    if (std::string_view(out).substr(out.size() - what.size()) != what) continue;
    out.resize(out.size() - what.size());
    pending.append(with.rbegin(), with.rend());
  }
  text = std::move(out);
}

namespace {

void AppendQuoted(std::string& out, std::string_view value) {
  for (char c : value) {
    if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
}

} // namespace

void ReplaceTagWithAttribute(std::string& text, std::string_view tag, std::string_view element, std::string_view prefix,
                             std::string_view suffix) {
  const std::string opening = "[" + std::string(tag) + "=\"";
  const std::string_view openingWord = std::string_view(opening).substr(0, opening.size() - 1);
  constexpr std::string_view closing = "\"]";
  std::string out;
  size_t from = 0; // the text before it holds no opening
  bool changed = false;
  // A value that ends with "[tag=" followed by the replacement's closing quote makes an opening;
  // the search from the beginning would take it next, its value starting with the ">" after it.
  bool carried = false;
  while (true) {
    std::string value;
    size_t close;
    if (carried) {
      close = text.find(closing, from);
      if (close == std::string::npos) {
        out += opening;
        out += '>';
        break;
      }
      value = ">";
      value.append(text, from, close - from);
    } else {
      const size_t open = text.find(opening, from);
      if (open == std::string::npos) break;
      const size_t valueAt = open + opening.size();
      close = text.find(closing, valueAt);
      if (close == std::string::npos) break;
      out.append(text, from, open - from);
      value.assign(text, valueAt, close - valueAt);
    }
    changed = true;
    from = close + closing.size();
    const size_t start = out.size();
    out += '<';
    out += element;
    out += "=\"";
    out += prefix;
    AppendQuoted(out, value);
    out += suffix;
    carried = out.size() - start >= openingWord.size() &&
              std::string_view(out).substr(out.size() - openingWord.size()) == openingWord;
    if (carried)
      out.resize(out.size() - openingWord.size());
    else
      out += "\">";
  }
  if (!changed) return;
  out.append(text, from, std::string::npos);
  text = std::move(out);
}

namespace {

// Between "[IMAGE]" and the next "[/IMAGE]" a double quote would end the picture's address.
void QuoteImageAddresses(std::string& text) {
  constexpr std::string_view opening = "[IMAGE]", closing = "[/IMAGE]";
  size_t at = 0;
  std::string out;
  size_t copied = 0;
  while (true) {
    const size_t open = text.find(opening, at);
    if (open == std::string::npos) break;
    const size_t from = open + opening.size();
    const size_t close = text.find(closing, from);
    if (close == std::string::npos) break;
    out.append(text, copied, from - copied);
    AppendQuoted(out, std::string_view(text).substr(from, close - from));
    copied = close;
    at = close + closing.size();
  }
  if (copied == 0) return;
  out.append(text, copied, std::string::npos);
  text = std::move(out);
}

struct TReplacement {
  std::string_view What;
  std::string_view With;
};

constexpr TReplacement kBlockBreaks[] = {
    {"\r\n[LI]", "[LI]"},           {"\r\n[/LI]", "[/LI]"},
    {"\r\n[OLIST]", "[OLIST]"},     {"\r\n[ULIST]", "[ULIST]"},
    {"\r\n[/OLIST]", "[/OLIST]"},   {"\r\n[/ULIST]", "[/ULIST]"},
    {"[/OLIST]\r\n", "[/OLIST]"},   {"[/ULIST]\r\n", "[/ULIST]"},
    {"\r\n[LEFT]", "[LEFT]"},       {"\r\n[RIGHT]", "[RIGHT]"},
    {"\r\n[CENTER]", "[CENTER]"},   {"\r\n[JUSTIFY]", "[JUSTIFY]"},
    {"[/LEFT]\r\n", "[/LEFT]"},     {"[/RIGHT]\r\n", "[/RIGHT]"},
    {"[/CENTER]\r\n", "[/CENTER]"}, {"[/JUSTIFY]\r\n", "[/JUSTIFY]"},
};

constexpr TReplacement kPlainTags[] = {
    {"[B]", "<b>"},
    {"[/B]", "</b>"},
    {"[U]", "<u>"},
    {"[/U]", "</u>"},
    {"[I]", "<i>"},
    {"[/I]", "</i>"},
    {"[OLIST]", "<ol>"},
    {"[/OLIST]", "</ol>"},
    {"[ULIST]", "<ul>"},
    {"[/ULIST]", "</ul>"},
    {"[LI]", "<li>"},
    {"[/LI]", "</li>"},
    {"[LEFT]", "<p style=\"text-align:left\">"},
    {"[CENTER]", "<p style=\"text-align:center\">"},
    {"[RIGHT]", "<p style=\"text-align:right\">"},
    {"[JUSTIFY]", "<p style=\"text-align:justify\">"},
    {"[/LEFT]", "</p>"},
    {"[/RIGHT]", "</p>"},
    {"[/CENTER]", "</p>"},
    {"[/JUSTIFY]", "</p>"},
};

struct TAttributeTag {
  std::string_view Tag;
  std::string_view Element;
  std::string_view Prefix;
  std::string_view Suffix;
  std::string_view Closing;
  std::string_view ClosingHtml;
};

constexpr TAttributeTag kAttributeTags[] = {
    {"SIZE", "span style", "font-size:", "pt", "[/SIZE]", "</span>"},
    {"FONT", "span style", "font-family:", "", "[/FONT]", "</span>"},
    {"COLOR", "span style", "color:", "", "[/COLOR]", "</span>"},
    {"URL", "a href", "", "", "[/URL]", "</a>"},
    {"EMAIL", "a href", "mailto:", "", "[/EMAIL]", "</a>"},
};

} // namespace

std::string EmailMarkupToHtml(std::string_view markup, std::string_view fontFace, uint32_t fontSize) {
  std::string text(markup);
  ReplaceAll(text, "&", "[AMP]");
  ReplaceAll(text, "[AMP]", "&amp;");
  ReplaceAll(text, "<", "&lt;");
  ReplaceAll(text, ">", "&gt;");
  std::string face(fontFace);
  ReplaceAll(face, "\"", "&quot;");
  text = "<html><head><meta http-equiv=\"Content-type\" content=\"text/html; charset=utf-8\" /></head>"
         "<body style=\"font-family:" +
         face + ";font-size:" + std::to_string(fontSize) + "pt\">" + text + "</body></html>";
  AddLfAfterCr(text);
  AddCrBeforeLf(text);
  for (const TReplacement& r : kBlockBreaks) ReplaceAll(text, r.What, r.With);
  ReplaceAll(text, "\r\n", "<br>");
  for (const TReplacement& r : kPlainTags) ReplaceAll(text, r.What, r.With);
  for (const TAttributeTag& t : kAttributeTags) {
    ReplaceTagWithAttribute(text, t.Tag, t.Element, t.Prefix, t.Suffix);
    ReplaceAll(text, t.Closing, t.ClosingHtml);
  }
  QuoteImageAddresses(text);
  ReplaceAll(text, "[IMAGE]", "<img src=\"");
  ReplaceAll(text, "[/IMAGE]", "\" />");
  return text;
}

} // namespace tvx::mail

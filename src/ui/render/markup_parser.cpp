// Parser of the document markup: an XML-like text turned into a tree of elements and texts.
#include "ui/render/markup_parser.h"

#include "core/basics/ascii_text.h"
#include "core/textconv/entities.h"

#include <algorithm>

namespace tvx::render {

namespace {

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == ':' || c == '.';
}

class TParser {
public:
  explicit TParser(std::string_view text) : FText(text) {}

  TParseResult Run() {
    TParseResult result;
    if (FText.substr(0, 3) == "\xEF\xBB\xBF") FPos = 3;
    if (!ParseDocument(result.Root)) {
      result.Root.reset();
      result.Error = "line " + std::to_string(LineOf(FErrorPos)) + ": " + FError;
    }
    return result;
  }

private:
  std::string_view FText;
  size_t FPos = 0;
  std::string FError;
  size_t FErrorPos = 0;
  int FDepth = 0;
  // Deeper nesting than any document needs is refused rather than risking the stack.
  static constexpr int kMaxDepth = 256;

  bool Fail(std::string message, size_t at) {
    FError = std::move(message);
    FErrorPos = at;
    return false;
  }
  size_t LineOf(size_t pos) const {
    pos = std::min(pos, FText.size());
    return 1 + static_cast<size_t>(std::count(FText.begin(), FText.begin() + pos, '\n'));
  }
  bool StartsWith(std::string_view s) const { return FText.substr(FPos, s.size()) == s; }
  void SkipSpace() {
    while (FPos < FText.size() && IsAsciiBlank(FText[FPos])) ++FPos;
  }

  // Skips declarations, comments and processing instructions; false on one that never ends.
  bool SkipMisc(bool& skipped) {
    skipped = false;
    struct TSkip {
      std::string_view Open, Close;
    };
    static constexpr TSkip kSkips[] = {{"<?", "?>"}, {"<!--", "-->"}, {"<!", ">"}};
    for (const auto& s : kSkips) {
      if (!StartsWith(s.Open)) continue;
      const size_t end = FText.find(s.Close, FPos + s.Open.size());
      if (end == std::string_view::npos) return Fail("unterminated \"" + std::string(s.Open) + "\"", FPos);
      FPos = end + s.Close.size();
      skipped = true;
      return true;
    }
    return true;
  }

  bool ParseDocument(std::unique_ptr<TMarkupNode>& root) {
    for (;;) {
      SkipSpace();
      if (FPos >= FText.size()) break;
      bool skipped = false;
      if (!SkipMisc(skipped)) return false;
      if (skipped) continue;
      if (FText[FPos] != '<') return Fail("text outside the root element", FPos);
      if (root) return Fail("a second root element", FPos);
      if (!ParseElement(root)) return false;
    }
    if (!root) return Fail("no root element", FPos);
    return true;
  }

  // Reads a start tag at FPos ("<" seen) and the element's content up to its end tag.
  bool ParseElement(std::unique_ptr<TMarkupNode>& out) {
    const size_t tagStart = FPos;
    ++FPos;
    const size_t nameStart = FPos;
    while (FPos < FText.size() && IsNameChar(FText[FPos])) ++FPos;
    if (FPos == nameStart) return Fail("a \"<\" that starts no tag", tagStart);
    if (FDepth >= kMaxDepth) return Fail("elements nested too deeply", tagStart);
    auto node = std::make_unique<TMarkupNode>();
    node->Name = LowerAscii(FText.substr(nameStart, FPos - nameStart));
    bool selfClosed = false;
    if (!ParseAttributes(*node, selfClosed, tagStart)) return false;
    ++FDepth;
    const bool ok = selfClosed || ParseContent(*node, tagStart);
    --FDepth;
    if (!ok) return false;
    out = std::move(node);
    return true;
  }

  bool ParseAttributes(TMarkupNode& node, bool& selfClosed, size_t tagStart) {
    for (;;) {
      SkipSpace();
      if (FPos >= FText.size()) return Fail("tag <" + node.Name + "> never ends", tagStart);
      const char c = FText[FPos];
      if (c == '>') {
        ++FPos;
        return true;
      }
      if (c == '/') {
        if (FPos + 1 >= FText.size() || FText[FPos + 1] != '>')
          return Fail("stray \"/\" in tag <" + node.Name + ">", FPos);
        FPos += 2;
        selfClosed = true;
        return true;
      }
      const size_t nameStart = FPos;
      while (FPos < FText.size() && IsNameChar(FText[FPos])) ++FPos;
      if (FPos == nameStart) return Fail("unexpected character in tag <" + node.Name + ">", FPos);
      std::string name = LowerAscii(FText.substr(nameStart, FPos - nameStart));
      SkipSpace();
      std::string value;
      if (FPos < FText.size() && FText[FPos] == '=') {
        ++FPos;
        SkipSpace();
        if (FPos >= FText.size()) return Fail("tag <" + node.Name + "> never ends", tagStart);
        const char quote = FText[FPos];
        if (quote == '"' || quote == '\'') {
          const size_t end = FText.find(quote, FPos + 1);
          if (end == std::string_view::npos)
            return Fail("attribute " + name + " of <" + node.Name + "> has no closing quote", FPos);
          value = textconv::DecodeEntities(FText.substr(FPos + 1, end - FPos - 1));
          FPos = end + 1;
        } else {
          const size_t start = FPos;
          while (FPos < FText.size() && !IsAsciiBlank(FText[FPos]) && FText[FPos] != '>' &&
                 !(FText[FPos] == '/' && FPos + 1 < FText.size() && FText[FPos + 1] == '>'))
            ++FPos;
          value = textconv::DecodeEntities(FText.substr(start, FPos - start));
        }
      }
      auto it =
          std::find_if(node.Attributes.begin(), node.Attributes.end(), [&](const auto& a) { return a.first == name; });
      if (it != node.Attributes.end())
        it->second = std::move(value); // a repeated attribute takes its last value
      else
        node.Attributes.emplace_back(std::move(name), std::move(value));
    }
  }

  bool ParseContent(TMarkupNode& node, size_t tagStart) {
    for (;;) {
      const size_t textStart = FPos;
      while (FPos < FText.size() && FText[FPos] != '<') ++FPos;
      if (FPos > textStart) {
        auto text = std::make_unique<TMarkupNode>();
        text->Text = textconv::DecodeEntities(FText.substr(textStart, FPos - textStart));
        node.Children.push_back(std::move(text));
      }
      if (FPos >= FText.size()) return Fail("element <" + node.Name + "> is never closed", tagStart);
      if (StartsWith("</")) {
        const size_t closeStart = FPos;
        FPos += 2;
        const size_t nameStart = FPos;
        while (FPos < FText.size() && IsNameChar(FText[FPos])) ++FPos;
        const std::string name = LowerAscii(FText.substr(nameStart, FPos - nameStart));
        SkipSpace();
        if (FPos >= FText.size() || FText[FPos] != '>') return Fail("end tag </" + name + "> never ends", closeStart);
        ++FPos;
        if (name != node.Name) return Fail("</" + name + "> where </" + node.Name + "> was expected", closeStart);
        return true;
      }
      if (StartsWith("<![CDATA[")) {
        const size_t end = FText.find("]]>", FPos);
        if (end == std::string_view::npos) return Fail("unterminated CDATA section", FPos);
        auto text = std::make_unique<TMarkupNode>();
        text->Text = std::string(FText.substr(FPos + 9, end - FPos - 9));
        node.Children.push_back(std::move(text));
        FPos = end + 3;
        continue;
      }
      bool skipped = false;
      if (!SkipMisc(skipped)) return false;
      if (skipped) continue;
      std::unique_ptr<TMarkupNode> child;
      if (!ParseElement(child)) return false;
      node.Children.push_back(std::move(child));
    }
  }
};

} // namespace

const std::string* TMarkupNode::Attr(std::string_view name) const {
  for (const auto& a : Attributes)
    if (a.first == name) return &a.second;
  return nullptr;
}

const TMarkupNode* TMarkupNode::Child(std::string_view name) const {
  for (const auto& c : Children)
    if (c->Name == name) return c.get();
  return nullptr;
}

std::string TMarkupNode::InnerText() const {
  if (IsText()) return Text;
  std::string r;
  for (const auto& c : Children) r += c->InnerText();
  return r;
}

TParseResult ParseMarkup(std::string_view text) { return TParser(text).Run(); }

} // namespace tvx::render

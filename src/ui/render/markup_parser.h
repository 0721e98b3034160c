// Parser of the document markup: an XML-like text turned into a tree of elements and texts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::render {

// One element of the markup, or (with an empty name) one piece of text content.
struct TMarkupNode {
  std::string Name;                                            // lower case; empty for a text node
  std::string Text;                                            // text nodes only: the content with entities decoded
  std::vector<std::pair<std::string, std::string>> Attributes; // names lower case, in first-seen order
  std::vector<std::unique_ptr<TMarkupNode>> Children;

  bool IsText() const { return Name.empty(); }
  // The value of an attribute, or nullptr when it is absent.
  const std::string* Attr(std::string_view name) const;
  // The first child element of that name, or nullptr.
  const TMarkupNode* Child(std::string_view name) const;
  // The text of all text descendants joined.
  std::string InnerText() const;
};

struct TParseResult {
  std::unique_ptr<TMarkupNode> Root; // the root element; null when parsing failed
  std::string Error;                 // why it failed, with the line number
};

// Parses the markup. Tolerated beyond XML: an attribute repeated in one start tag takes its last
// value; names are matched without regard to letter case; HTML character entities are decoded;
// a "&" that starts no known entity stays as it is; unquoted attribute values. Refused: an end
// tag that does not close the open element, elements left open at the end, a tag that never
// ends, text or a second element beside the root.
TParseResult ParseMarkup(std::string_view text);

} // namespace tvx::render

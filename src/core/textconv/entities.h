// XML/HTML character entities: escaping text for markup and resolving references back.
#pragma once

#include <string>
#include <string_view>

namespace tvx::textconv {

// The text with the characters that XML reserves written as entity references, so that it can
// stand as an attribute value or element text: & < > " ' as &amp; &lt; &gt; &quot; &apos;, and
// tab, LF and CR as numeric references (so attribute values keep them). Other control
// characters, which XML 1.0 cannot carry at all, are dropped; malformed UTF-8 becomes U+FFFD.
std::string EncodeEntities(std::string_view text);
// EncodeEntities's text appended to `out`.
void AppendEntities(std::string& out, std::string_view text);

// The text with entity references replaced by their characters: the XML entities, the named
// entities of HTML 4 and numeric references (&#233; &#xE9;). An unknown name or a reference
// without its ";" stays as it is; a numeric reference to no character (0, a surrogate, above
// U+10FFFF) becomes U+FFFD. The result is never longer than the input.
std::string DecodeEntities(std::string_view text);

} // namespace tvx::textconv

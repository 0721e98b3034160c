// The composer markup of e-mail bodies ("[B]", "[URL=\"...\"]", ...) and its HTML document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx::mail {

// In place: every occurrence of `what` replaced by `with`, case-sensitive, with the result of
// replacing the first occurrence again and again until none is left (a replacement may take part
// in a later match), but in one pass. `with` never holds `what`.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with);

// In place: every "[tag=\"value\"]" becomes "<element=\"prefix value suffix\">", the value being
// everything up to the first "\"]" after the opening; a double quote in the value is written as
// "&quot;". An opening without a closing after it ends the conversion: it and every later one stay.
void ReplaceTagWithAttribute(std::string& text, std::string_view tag, std::string_view element, std::string_view prefix,
                             std::string_view suffix);

// The HTML document of a body in composer markup, in the given font; never fails.
std::string EmailMarkupToHtml(std::string_view markup, std::string_view fontFace, uint32_t fontSize);

} // namespace tvx::mail

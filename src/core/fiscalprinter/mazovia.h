// Mazovia, the 8-bit Polish code page of the fiscal printers' protocol: a table of its own, since
// the system's converters do not know it.
#pragma once

#include <string>
#include <string_view>

namespace tvx::fiscalprinter {

// UTF-8 text in Mazovia; a character the code page lacks becomes "?" (a Polish letter keeps its
// letter), invalid UTF-8 bytes too.
std::string ToMazovia(std::string_view utf8);
// Mazovia bytes back in UTF-8.
std::string FromMazovia(std::string_view bytes);

} // namespace tvx::fiscalprinter

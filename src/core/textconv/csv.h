// CSV records: values joined by a separator, quoted where needed, and read back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::textconv {

// One CSV line of the values in order, separated by `separator` (usually one character). A
// value is enclosed in double quotes, with its quotes doubled, when it holds the separator, a
// quote, a line break, or begins or ends with a blank; other values stand as they are. Values
// are taken byte for byte (any encoding whose separator, quote and line-break bytes are ASCII).
std::string CsvEncodeValues(const std::vector<std::string>& values, std::string_view separator);

// Reads one record from `text` starting at `offset` and moves `offset` past the record's line
// end (CR LF, LF or CR). Values are separated by `separator`; a value may be enclosed in double
// quotes (the quotes are not part of it, "" stands for one quote, and a quoted value may hold
// separators and line breaks, kept byte for byte); blanks between a separator and an opening
// quote are ignored; an empty field is an empty value. A quote left open at the end of the
// text closes there. An empty line gives one empty value.
std::vector<std::string> CsvDecodeRecord(std::string_view text, size_t& offset, std::string_view separator);

// Reads one record from `lines` (a text split at its line ends) starting at line `position`;
// a quoted value that runs past the end of its line goes on in the following lines, joined by
// `lineBreak`. `position` is set to the last line the record used. A position outside the
// lines gives no values.
std::vector<std::string> CsvDecodeLines(const std::vector<std::string>& lines, size_t& position,
                                        std::string_view separator, std::string_view lineBreak = "\r\n");
// The same over lines that are views into a text the caller keeps.
std::vector<std::string> CsvDecodeLines(const std::vector<std::string_view>& lines, size_t& position,
                                        std::string_view separator, std::string_view lineBreak = "\r\n");

} // namespace tvx::textconv

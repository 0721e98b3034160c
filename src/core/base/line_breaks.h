// Repairs of line breaks: CR LF replaced, lone CR or LF completed.
#pragma once

#include <string>
#include <string_view>

// Every CR LF pair, left to right, replaced by `replacement`; lone CR and LF stay.
std::string ReplaceLineBreaks(std::string_view text, std::string_view replacement);
// The same for wide texts, which are UTF-8 here too.
inline std::string ReplaceLineBreaksW(std::string_view text, std::string_view replacement) {
  return ReplaceLineBreaks(text, replacement);
}
// In place: an LF after every CR that lacks one.
void AddLfAfterCr(std::string& text);
// In place: a CR before every LF that lacks one.
void AddCrBeforeLf(std::string& text);
// Appends the text to `out` with every line break written as `lineBreak`: a CR LF pair, a lone
// CR and a lone LF are each one break. With "\r\n" this is AddCrBeforeLf then AddLfAfterCr; with
// another text it is those repairs followed by ReplaceLineBreaks. Text without CR or LF is
// appended as it is.
void AppendWithLineBreaks(std::string& out, std::string_view text, std::string_view lineBreak);
// Whether a line break of the text is a lone CR or a lone LF, which AppendWithLineBreaks with
// "\r\n" would complete.
bool HasLoneLineBreak(std::string_view text);

// Repairs of line breaks: CR LF replaced, lone CR or LF completed.
#include "core/base/line_breaks.h"

std::string ReplaceLineBreaks(std::string_view text, std::string_view replacement) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      result += replacement;
      ++i;
      continue;
    }
    result += text[i];
  }
  return result;
}

bool HasLoneLineBreak(std::string_view text) {
  // Most texts have no line break at all: two fast scans tell.
  if (text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') return true; // a LF not taken with the CR before it
    if (text[i] != '\r') continue;
    if (i + 1 == text.size() || text[i + 1] != '\n') return true;
    ++i;
  }
  return false;
}

void AddLfAfterCr(std::string& text) {
  // Most texts have no line break at all: they are left as they are, without a copy.
  if (text.find('\r') == std::string::npos) return;
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    result += text[i];
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) result += '\n';
  }
  text = std::move(result);
}

void AddCrBeforeLf(std::string& text) {
  if (text.find('\n') == std::string::npos) return;
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
    result += text[i];
  }
  text = std::move(result);
}

void AppendWithLineBreaks(std::string& out, std::string_view text, std::string_view lineBreak) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.append(text.substr(start, i - start));
    out.append(lineBreak);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  out.append(text.substr(start));
}

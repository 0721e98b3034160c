// Tests: the words of a language's texts, and what of a text reads as Polish in another language:
// the words that the Polish texts hold and the other language's never do.
#pragma once

#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::translation::testing {

// The words of a text: runs of letters (any byte of a non-ASCII character counts as one) at least
// three bytes long.
inline std::set<std::string> WordsOf(std::string_view text) {
  std::set<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (word.size() >= 3) words.insert(word);
    word.clear();
  };
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b >= 0x80)
      word += c;
    else
      flush();
  }
  flush();
  return words;
}

// The words of every text of the embedded language of these parts (the head's aside).
inline std::set<std::string> LanguageWords(std::initializer_list<int> parts) {
  const std::uint32_t previous = GTL_GetActiveShell();
  const std::uint32_t shell = GTL_CreateNewShell();
  GTL_ActivateShell(shell);
  EXPECT_TRUE(GTL_LoadMultiPartShellRes(std::vector<int>(parts))) << "language parts not loaded";
  std::set<std::string> words;
  for (std::uint32_t s = 0; s < GTL_GetSectionCount(); ++s) {
    if (GTL_GetSectionName(s) == "HEAD") continue;
    for (std::uint32_t v = 0; v < GTL_GetValueCount(s); ++v) words.merge(WordsOf(GTL_GetValue(s, v)));
  }
  GTL_ActivateShell(previous);
  GTL_FreeShell(shell);
  return words;
}

// The words of the text that read as Polish beside a language whose words are `own`: those of
// `polish` (a Polish letter in a word of them too) that `own` has not. A name or a text of the
// user's, such as "Zielińscy", is no word of either.
inline std::vector<std::string> PolishIn(std::string_view text, const std::set<std::string>& polish,
                                         const std::set<std::string>& own) {
  std::vector<std::string> found;
  for (const std::string& word : WordsOf(text))
    if (polish.count(word) && !own.count(word)) found.push_back(word);
  return found;
}

} // namespace tvx::translation::testing

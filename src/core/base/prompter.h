// Messages that rules and window controllers give by text key (error, warning, information, a
// Yes/No question), behind an interface that tests script and the kit shows in its message boxes
// (ui/kit/prompter.h).
#pragma once

#include <string>
#include <vector>

namespace tvx {

enum class TPromptKind { Error, Warning, Information, Question };

class IPrompter {
public:
  virtual ~IPrompter() = default;
  // Shows the text of (section, key) in the GUI language with args put in for its "%s". The
  // answer of a question is true for Yes; the other kinds answer true. defaultNo makes No the
  // button a question starts on.
  virtual bool Show(TPromptKind kind, const std::string& section, const std::string& key,
                    const std::vector<std::string>& args, bool defaultNo) = 0;

  void Error(const std::string& section, const std::string& key, const std::vector<std::string>& args = {}) {
    Show(TPromptKind::Error, section, key, args, false);
  }
  void Warning(const std::string& section, const std::string& key, const std::vector<std::string>& args = {}) {
    Show(TPromptKind::Warning, section, key, args, false);
  }
  void Information(const std::string& section, const std::string& key, const std::vector<std::string>& args = {}) {
    Show(TPromptKind::Information, section, key, args, false);
  }
  // A question of three answers, each a button captioned by the text of its key in the section,
  // which no letter typed answers and Enter does not press; the index of the button pressed, the
  // last one (which cancels) when the question was closed. Without buttons of its own a prompter
  // asks Yes or No: Yes the first answer, No the last.
  virtual int Choose(const std::string& section, const std::string& key, const std::vector<std::string>& args,
                     const std::vector<std::string>& buttonKeys) {
    const int last = buttonKeys.empty() ? 0 : static_cast<int>(buttonKeys.size()) - 1;
    return Ask(section, key, args) ? 0 : last;
  }
  // True only when the user answered Yes.
  bool Ask(const std::string& section, const std::string& key, const std::vector<std::string>& args = {},
           bool defaultNo = false) {
    return Show(TPromptKind::Question, section, key, args, defaultNo);
  }
};

// The text a prompt shows: the key's text in the GUI language, its "%s" taking args in order.
std::string PromptText(const std::string& section, const std::string& key, const std::vector<std::string>& args);

} // namespace tvx

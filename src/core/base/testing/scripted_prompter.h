// A prompter for tests: it answers the prompts a test expects, in order, and fails the test on
// any other one (which gets No, so nothing waits).
#pragma once

#include "core/base/prompter.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace tvx::testing {

struct TShownPrompt {
  TPromptKind Kind = TPromptKind::Error;
  std::string Section;
  std::string Key;
  std::vector<std::string> Args;
  bool DefaultNo = false;
  std::string Text; // as the active language gives it
};

class TScriptedPrompter : public IPrompter {
public:
  // The next prompt must be of kind (section, key); a question gets answer.
  TScriptedPrompter& Expect(TPromptKind kind, std::string section, std::string key, bool answer = true) {
    FScript.push_back({kind, std::move(section), std::move(key), answer});
    return *this;
  }

  // The next prompt must be the question of (section, key) with its buttons; it gets the answer's
  // index.
  TScriptedPrompter& ExpectChoice(std::string section, std::string key, int answer) {
    FScript.push_back({TPromptKind::Question, std::move(section), std::move(key), false, answer});
    return *this;
  }

  int Choose(const std::string& section, const std::string& key, const std::vector<std::string>& args,
             const std::vector<std::string>& buttonKeys) override {
    FShown.push_back({TPromptKind::Question, section, key, args, false, PromptText(section, key, args)});
    const int last = buttonKeys.empty() ? 0 : static_cast<int>(buttonKeys.size()) - 1;
    if (FScript.empty() || FScript.front().Choice < 0 || FScript.front().Section != section ||
        FScript.front().Key != key) {
      ADD_FAILURE() << "unexpected choice [" << section << "] " << key;
      if (!FScript.empty()) FScript.pop_front();
      return last;
    }
    const int answer = FScript.front().Choice;
    FScript.pop_front();
    return answer;
  }

  bool Show(TPromptKind kind, const std::string& section, const std::string& key, const std::vector<std::string>& args,
            bool defaultNo) override {
    FShown.push_back({kind, section, key, args, defaultNo, PromptText(section, key, args)});
    if (FScript.empty()) {
      ADD_FAILURE() << "unexpected prompt [" << section << "] " << key;
      return false;
    }
    const TStep step = FScript.front();
    FScript.pop_front();
    if (step.Choice >= 0) {
      ADD_FAILURE() << "prompt [" << section << "] " << key << " where the choice [" << step.Section << "] " << step.Key
                    << " was expected";
      return false;
    }
    if (step.Kind != kind || step.Section != section || step.Key != key) {
      ADD_FAILURE() << "prompt [" << section << "] " << key << " where [" << step.Section << "] " << step.Key
                    << " was expected";
      return false;
    }
    return step.Answer;
  }

  const std::vector<TShownPrompt>& Shown() const { return FShown; }
  // Keys of the prompts shown, in order.
  std::vector<std::string> ShownKeys() const {
    std::vector<std::string> keys;
    for (const TShownPrompt& p : FShown) keys.push_back(p.Key);
    return keys;
  }
  bool Done() const { return FScript.empty(); }

private:
  struct TStep {
    TPromptKind Kind;
    std::string Section;
    std::string Key;
    bool Answer;
    int Choice = -1; // a choice's answer; -1 for the other prompts
  };
  std::deque<TStep> FScript;
  std::vector<TShownPrompt> FShown;
};

} // namespace tvx::testing

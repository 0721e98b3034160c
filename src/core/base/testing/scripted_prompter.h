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

  bool Show(TPromptKind kind, const std::string& section, const std::string& key, const std::vector<std::string>& args,
            bool defaultNo) override {
    FShown.push_back({kind, section, key, args, defaultNo, PromptText(section, key, args)});
    if (FScript.empty()) {
      ADD_FAILURE() << "unexpected prompt [" << section << "] " << key;
      return false;
    }
    const TStep step = FScript.front();
    FScript.pop_front();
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
  };
  std::deque<TStep> FScript;
  std::vector<TShownPrompt> FShown;
};

} // namespace tvx::testing

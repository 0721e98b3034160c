// The prompter on the kit's standard message boxes.
#include "ui/kit/prompter.h"

#include "ui/kit/message_boxes.h"

namespace tvx::kit {

namespace {

// `defaultNo` matters for a question only, where it makes the second button the default; the other
// kinds have a lone OK.
unsigned BoxFlags(TPromptKind kind, bool defaultNo) {
  switch (kind) {
  case TPromptKind::Error: return MB_OK | MB_ICONERROR;
  case TPromptKind::Warning: return MB_OK | MB_ICONWARNING;
  case TPromptKind::Information: return MB_OK | MB_ICONINFORMATION;
  case TPromptKind::Question: return MB_YESNO | MB_ICONQUESTION | (defaultNo ? MB_DEFBUTTON2 : MB_DEFBUTTON1);
  }
  return MB_OK;
}

class TBoxPrompter : public IPrompter {
public:
  bool Show(TPromptKind kind, const std::string& section, const std::string& key, const std::vector<std::string>& args,
            bool defaultNo) override {
    const int answer = MsgBox(PromptText(section, key, args), BoxFlags(kind, defaultNo));
    // A message with only OK counts as accepted whatever the box returns; a question is accepted
    // by Yes alone.
    return kind != TPromptKind::Question || answer == IDYES;
  }
  int Choose(const std::string& section, const std::string& key, const std::vector<std::string>& args,
             const std::vector<std::string>& buttonKeys) override {
    // The mapping below knows three answers, so any other number of buttons goes to the base
    // class.
    if (buttonKeys.size() != 3) return IPrompter::Choose(section, key, args, buttonKeys);
    std::vector<std::string> buttons;
    for (const std::string& button : buttonKeys) buttons.push_back(PromptText(section, button, {}));
    // Yes and No stand for the first two buttons; every other result gives 2, the last choice.
    switch (ChoiceBox(PromptText(section, key, args), MB_ICONQUESTION, buttons)) {
    case IDYES: return 0;
    case IDNO: return 1;
    default: return 2;
    }
  }
};

} // namespace

IPrompter& DefaultPrompter() {
  // Made at the first call and kept until the program ends, so callers may hold the reference.
  static TBoxPrompter prompter;
  return prompter;
}

} // namespace tvx::kit

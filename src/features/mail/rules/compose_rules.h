// The rules of the compose frame without windows: wrapping the body's selection in composer
// tags, turning selected lines into list items, the tags of the toolbar's buttons, the enabling of
// the frame's controls and the comparison of template names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TMessageTemplates;

namespace tvx::compose {

// The body's text with its selection, in the edit's own UTF-16 positions; a line break is "\n".
struct TBodyEdit {
  std::u16string Text;
  std::size_t Start = 0;  // the selection's start, or the caret
  std::size_t Length = 0; // 0: nothing selected

  bool operator==(const TBodyEdit&) const = default;
};

// Puts opening before the selection and closing after it; an empty closing replaces the selection
// by opening. The same text stays selected after the opening (the caret right after it when
// nothing was selected).
TBodyEdit WrapSelection(const TBodyEdit& edit, std::u16string_view opening, std::u16string_view closing);

// The selected lines as list items: every line break one, empty lines dropped, each break made
// "[/LI]" + break + "[LI]"; the result replaces the selection and is selected. Nothing selected:
// nothing changes.
TBodyEdit PrepareListSelection(const TBodyEdit& edit);

// The toolbar's buttons.
enum class TComposeCommand {
  Bold,
  Italic,
  Underline,
  Left,
  Center,
  Right,
  Justify,
  Font,
  Size,
  Color,
  Image,
  Link,
  MailLink,
  OrderedList,
  UnorderedList,
};

// One button: its control, its hint's design text, and the tags it wraps with (those that ask a
// dialog first have their tags made from the answer).
struct TComposeButton {
  TComposeCommand Command;
  const char* Control; // its hint is the language's "<Control>.Hint"
  const char16_t* Opening;
  const char16_t* Closing;
};

// Every formatting button, in the toolbar's order.
const std::vector<TComposeButton>& ComposeButtons();

// The tags of the answered dialogs.
std::u16string FontOpening(std::u16string_view face);
std::u16string SizeOpening(std::int32_t size);
std::u16string ColorOpening(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// A link (mail false) or an e-mail link applied to the edit: with a selection the selection is
// wrapped; without one the address is its own text.
TBodyEdit ApplyLink(const TBodyEdit& edit, std::u16string_view address, bool mail);
// A picture: the selection replaced by "[IMAGE]" + address + "[/IMAGE]".
TBodyEdit ApplyImage(const TBodyEdit& edit, std::u16string_view address);

// Which of the frame's controls are shown and enabled.
struct TComposeControls {
  bool TemplateCommandsVisible = false; // SBAdd, SBSave, SBDelete, BDefault
  bool EditorsEnabled = false;          // subject, body, their labels, formatting, link, picture, lists
  bool PreviewEnabled = false;
  bool UndoEnabled = false;
  bool SaveEnabled = false;
  bool DeleteEnabled = false;
  bool DefaultEnabled = false;

  bool operator==(const TComposeControls&) const = default;
};

TComposeControls ComposeControlStates(bool templateEditMode, bool selected, bool modified);

// Whether a template of the list has the name, trimmed, compared in lower case (Polish letters
// included).
bool TemplateNameTaken(const TMessageTemplates& templates, std::string_view name);

} // namespace tvx::compose

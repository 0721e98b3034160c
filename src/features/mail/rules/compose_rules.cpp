// The compose frame's rules without windows.
#include "features/mail/rules/compose_rules.h"

#include "core/base/locale_conv.h"
#include "core/base/message_templates.h"
#include "core/basics/ascii_text.h"

#include <string>

namespace tvx::compose {

namespace {

// Widens char by char, which is right for ASCII only; its use here is for the digits of a number.
std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// Goes on searching behind the inserted text. Otherwise replacing "\n" by "[/LI]\n[LI]" would find
// its own break again and never end. The searched text must not be empty.
void ReplaceEvery(std::u16string& text, std::u16string_view what, std::u16string_view with) {
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::u16string::npos) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
}

} // namespace

TBodyEdit WrapSelection(const TBodyEdit& edit, std::u16string_view opening, std::u16string_view closing) {
  TBodyEdit out = edit;
  // Cuts the selection to the text, start first, so that the subtraction for the length cannot
  // wrap below zero. In "abc", start 1 and length 10 become 1 and 2.
  const std::size_t start = std::min(edit.Start, edit.Text.size());
  std::size_t length = std::min(edit.Length, edit.Text.size() - start);
  if (closing.empty()) {
    out.Text.erase(start, length);
    length = 0;
  }
  out.Text.insert(start, opening);
  // The opening has already moved the selection, so its size is part of the place. Wrapping "abc"
  // in "x abc y" with [B] puts the closing at 2 + 3 + 3 = 8 and starts the selection at 5.
  if (!closing.empty()) out.Text.insert(start + opening.size() + length, closing);
  out.Start = start + opening.size();
  out.Length = length;
  return out;
}

TBodyEdit PrepareListSelection(const TBodyEdit& edit) {
  // A start at or past the end selects nothing and would make substr throw when past it.
  if (edit.Length == 0 || edit.Start >= edit.Text.size()) return edit;
  const std::size_t length = std::min(edit.Length, edit.Text.size() - edit.Start);
  std::u16string lines = edit.Text.substr(edit.Start, length);
  // Every break is one "\n" (the edit's), whatever the text was pasted with.
  ReplaceEvery(lines, u"\r\n", u"\n");
  // Comes after the pairs, or each "\r\n" would turn into two breaks. The loop that follows
  // repeats because one pass can leave a pair: three breaks become two, and only the next pass
  // makes them one.
  ReplaceEvery(lines, u"\r", u"\n");
  while (lines.find(u"\n\n") != std::u16string::npos) ReplaceEvery(lines, u"\n\n", u"\n");
  // Makes only the inner item borders; the first [LI] and the last [/LI] come from the list
  // button's own tags.
  ReplaceEvery(lines, u"\n", u"[/LI]\n[LI]");
  TBodyEdit out = edit;
  out.Text.replace(edit.Start, length, lines);
  out.Length = lines.size();
  return out;
}

// Built at the first call and kept, so the reference stays valid. A null tag must not be passed to
// WrapSelection: size, font and colour get their opening from the dialog's answer, while picture
// and links go through ApplyImage and ApplyLink.
const std::vector<TComposeButton>& ComposeButtons() {
  static const std::vector<TComposeButton> buttons{
      {TComposeCommand::Bold, "SBBold", u"[B]", u"[/B]"},
      {TComposeCommand::Italic, "SBItalic", u"[I]", u"[/I]"},
      {TComposeCommand::Underline, "SBUnderline", u"[U]", u"[/U]"},
      {TComposeCommand::Size, "SBSize", nullptr, u"[/SIZE]"},
      {TComposeCommand::Font, "SBFont", nullptr, u"[/FONT]"},
      {TComposeCommand::Color, "SBColor", nullptr, u"[/COLOR]"},
      {TComposeCommand::Left, "SBLeft", u"[LEFT]", u"[/LEFT]"},
      {TComposeCommand::Center, "SBCenter", u"[CENTER]", u"[/CENTER]"},
      {TComposeCommand::Right, "SBRight", u"[RIGHT]", u"[/RIGHT]"},
      {TComposeCommand::Justify, "SBJustify", u"[JUSTIFY]", u"[/JUSTIFY]"},
      {TComposeCommand::OrderedList, "SBOrderedList", u"[OLIST]\n[LI]", u"[/LI]\n[/OLIST]"},
      {TComposeCommand::UnorderedList, "SBUnorderedList", u"[ULIST]\n[LI]", u"[/LI]\n[/ULIST]"},
      {TComposeCommand::Image, "SBImage", nullptr, nullptr},
      {TComposeCommand::Link, "SBLink", nullptr, nullptr},
      {TComposeCommand::MailLink, "SBMailLink", nullptr, nullptr},
  };
  return buttons;
}

std::u16string FontOpening(std::u16string_view face) { return u"[FONT=\"" + std::u16string(face) + u"\"]"; }

std::u16string SizeOpening(std::int32_t size) { return u"[SIZE=\"" + Ascii(std::to_string(size)) + u"\"]"; }

std::u16string ColorOpening(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::u16string hex;
  // Two digits for each part, with a leading zero where needed: 10 gives 0 and 10, so "0A"; 171
  // gives 10 and 11, so "AB".
  for (const std::uint8_t c : {red, green, blue}) {
    hex += static_cast<char16_t>(kDigits[c >> 4]);
    hex += static_cast<char16_t>(kDigits[c & 15]);
  }
  return u"[COLOR=\"#" + hex + u"\"]";
}

TBodyEdit ApplyLink(const TBodyEdit& edit, std::u16string_view address, bool mail) {
  const std::u16string opening = (mail ? u"[EMAIL=\"" : u"[URL=\"") + std::u16string(address) + u"\"]";
  const std::u16string closing = mail ? u"[/EMAIL]" : u"[/URL]";
  if (edit.Length > 0) return WrapSelection(edit, opening, closing);
  // The finished link goes in as the opening with an empty closing, which leaves the caret behind
  // the whole link instead of between its tags.
  return WrapSelection(edit, opening + std::u16string(address) + closing, u"");
}

TBodyEdit ApplyImage(const TBodyEdit& edit, std::u16string_view address) {
  // The empty closing makes WrapSelection erase the selected text first.
  return WrapSelection(edit, u"[IMAGE]" + std::u16string(address) + u"[/IMAGE]", u"");
}

TComposeControls ComposeControlStates(bool templateEditMode, bool selected, bool modified) {
  TComposeControls c;
  c.TemplateCommandsVisible = templateEditMode;
  // In template-editing mode without a template there is nothing to edit, so the rest keeps its
  // default of false, whatever modified says. Outside that mode the editors work without a
  // selection.
  if (templateEditMode && !selected) return c;
  c.EditorsEnabled = true;
  c.PreviewEnabled = true;
  c.SaveEnabled = c.UndoEnabled = selected && modified;
  c.DeleteEnabled = c.DefaultEnabled = selected;
  return c;
}

bool TemplateNameTaken(const TMessageTemplates& templates, std::string_view name) {
  // Only the wanted name is trimmed; the stored names are compared as they are, in lower case.
  const std::string wanted = LowerCaseLocale(TrimControl(name));
  for (int32_t i = 0; i < templates.getCount(); ++i)
    if (const TMessageTemplate* t = templates.getPointer(i); t && LowerCaseLocale(t->Description) == wanted)
      return true;
  return false;
}

} // namespace tvx::compose

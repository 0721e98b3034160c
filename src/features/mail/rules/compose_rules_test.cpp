/*
 * Checks the compose rules as plain functions on texts, positions and flags. Selections are given
 * as a text with start and length, and the list test chains PrepareListSelection into
 * WrapSelection as a list button needs it. Tables of cases cover wrapping, button tags and control
 * states. The name comparison works on a real template list with Polish letters.
 */
#include "features/mail/rules/compose_rules.h"

#include "core/base/message_templates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tvx::compose;

// Makes the texts readable in failure messages. Everything outside ASCII becomes '?', so two
// different such letters would compare equal; the texts compared through it are therefore plain
// ASCII.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

TEST(ComposeRules, WrapSelectionKeepsTheSelectionOrTheCaretBetweenTheTags) {
  // Expected starts are the old start plus the opening's size: bold gives 2 + 3 = 5. The picture's
  // text is 16 long and replaces the selection, so the caret stands at 2 + 16 = 18 with length 0.
  // The overlong selection is cut from 10 to 2.
  struct Case {
    const char* what;
    TBodyEdit edit;
    std::u16string opening, closing;
    TBodyEdit expected;
  } cases[] = {
      {"bold over abc", {u"x abc y", 2, 3}, u"[B]", u"[/B]", {u"x [B]abc[/B] y", 5, 3}},
      {"bold without a selection", {u"x abc y", 2, 0}, u"[B]", u"[/B]", {u"x [B][/B]abc y", 5, 0}},
      {"at the end", {u"ab", 2, 0}, u"[I]", u"[/I]", {u"ab[I][/I]", 5, 0}},
      {"no closing replaces", {u"x abc y", 2, 3}, u"[IMAGE]u[/IMAGE]", u"", {u"x [IMAGE]u[/IMAGE] y", 18, 0}},
      {"a selection past the end is cut", {u"abc", 1, 10}, u"[U]", u"[/U]", {u"a[U]bc[/U]", 4, 2}},
  };
  for (const Case& c : cases) {
    const TBodyEdit got = WrapSelection(c.edit, c.opening, c.closing);
    EXPECT_EQ(Utf8(got.Text), Utf8(c.expected.Text)) << c.what;
    EXPECT_EQ(got.Start, c.expected.Start) << c.what;
    EXPECT_EQ(got.Length, c.expected.Length) << c.what;
  }
}

TEST(ComposeRules, ButtonsOfTheTableGiveTheirTags) {
  const TBodyEdit edit{u"abc", 0, 3};
  // Holds only buttons with both tags in the table; a null one could not be turned into a string
  // view.
  struct Case {
    TComposeCommand command;
    const char* text;
  } cases[] = {
      {TComposeCommand::Bold, "[B]abc[/B]"},
      {TComposeCommand::Italic, "[I]abc[/I]"},
      {TComposeCommand::Underline, "[U]abc[/U]"},
      {TComposeCommand::Left, "[LEFT]abc[/LEFT]"},
      {TComposeCommand::Center, "[CENTER]abc[/CENTER]"},
      {TComposeCommand::Right, "[RIGHT]abc[/RIGHT]"},
      {TComposeCommand::Justify, "[JUSTIFY]abc[/JUSTIFY]"},
  };
  for (const Case& c : cases) {
    const TComposeButton* button = nullptr;
    // Looked up by command, because the table's order differs from the enumeration's: Size comes
    // before Font there.
    for (const TComposeButton& b : ComposeButtons())
      if (b.Command == c.command) button = &b;
    // Must stop the test, as the button is dereferenced next.
    ASSERT_NE(button, nullptr) << c.text;
    EXPECT_EQ(Utf8(WrapSelection(edit, button->Opening, button->Closing).Text), c.text);
  }
}

TEST(ComposeRules, ANumberedListOverTwoLinesAndAnEmptyOne) {
  // All four characters are selected; the two breaks in a row count as one, so the empty line
  // makes no item.
  const TBodyEdit listed = PrepareListSelection({u"a\n\nb", 0, 4});
  EXPECT_EQ(Utf8(listed.Text), "a[/LI]\n[LI]b");
  EXPECT_EQ(listed.Start, 0u);
  EXPECT_EQ(listed.Length, listed.Text.size());
  // Works because the prepared lines come back selected: the outer tags close around all the items
  // at once.
  const TBodyEdit wrapped = WrapSelection(listed, u"[OLIST]\n[LI]", u"[/LI]\n[/OLIST]");
  EXPECT_EQ(Utf8(wrapped.Text), "[OLIST]\n[LI]a[/LI]\n[LI]b[/LI]\n[/OLIST]");
  // Pasted breaks of any kind are one break each; nothing selected changes nothing.
  EXPECT_EQ(Utf8(PrepareListSelection({u"x\r\n\r\ny\rz", 0, 9}).Text), "x[/LI]\n[LI]y[/LI]\n[LI]z");
  // The caret stands right before a break, which must stay as it is without a selection.
  EXPECT_EQ(PrepareListSelection({u"a\nb", 1, 0}), (TBodyEdit{u"a\nb", 1, 0}));
}

TEST(ComposeRules, TagsOfTheAnsweredDialogs) {
  EXPECT_EQ(Utf8(ColorOpening(255, 0, 0)), "[COLOR=\"#FF0000\"]");
  // 10 needs its leading zero, and 171 is 10 * 16 + 11, so both digits are letters.
  EXPECT_EQ(Utf8(ColorOpening(10, 171, 0)), "[COLOR=\"#0AAB00\"]");
  EXPECT_EQ(Utf8(SizeOpening(0)), "[SIZE=\"0\"]");
  EXPECT_EQ(Utf8(SizeOpening(14)), "[SIZE=\"14\"]");
  EXPECT_EQ(Utf8(FontOpening(u"Verdana")), "[FONT=\"Verdana\"]");
  // With "here" selected the address goes only into the tag; without a selection, as in the next
  // line, it is the visible text too.
  EXPECT_EQ(Utf8(ApplyLink({u"see here", 4, 4}, u"http://a.pl", false).Text), "see [URL=\"http://a.pl\"]here[/URL]");
  EXPECT_EQ(Utf8(ApplyLink({u"see ", 4, 0}, u"http://a.pl", false).Text), "see [URL=\"http://a.pl\"]http://a.pl[/URL]");
  EXPECT_EQ(Utf8(ApplyLink({u"", 0, 0}, u"a@b.pl", true).Text), "[EMAIL=\"a@b.pl\"]a@b.pl[/EMAIL]");
  EXPECT_EQ(Utf8(ApplyImage({u"x old y", 2, 3}, u"http://a.pl/p.png").Text), "x [IMAGE]http://a.pl/p.png[/IMAGE] y");
}

TEST(ComposeRules, ControlsFollowTheModeTheSelectionAndTheModifiedFlag) {
  // The expected flags are filled in the order of the struct's fields, with undo before save, so
  // reordering those fields changes what the rows mean. Save and undo follow selection and edit
  // even while the template commands are hidden.
  struct Case {
    bool edit, selected, modified;
    TComposeControls expected;
  } cases[] = {
      // visible, editors, preview, undo, save, delete, default
      {false, false, false, {false, true, true, false, false, false, false}},
      {false, true, true, {false, true, true, true, true, true, true}},
      {true, false, false, {true, false, false, false, false, false, false}},
      {true, false, true, {true, false, false, false, false, false, false}},
      {true, true, false, {true, true, true, false, false, true, true}},
      {true, true, true, {true, true, true, true, true, true, true}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComposeControlStates(c.edit, c.selected, c.modified), c.expected) << c.edit << c.selected << c.modified;
}

TEST(ComposeRules, TemplateNamesCompareTrimmedInLowerCaseWithPolishLetters) {
  TMessageTemplates templates;
  templates.Add("Przypomnienie", "", "");
  templates.Add("żółty", "", "");
  EXPECT_TRUE(TemplateNameTaken(templates, "PRZYPOMNIENIE"));
  EXPECT_TRUE(TemplateNameTaken(templates, "  przypomnienie "));
  EXPECT_TRUE(TemplateNameTaken(templates, "Żółty"));
  EXPECT_TRUE(TemplateNameTaken(templates, "ŻÓŁTY"));
  // Letters are lowered but keep their accents, so the plain spelling is another name.
  EXPECT_FALSE(TemplateNameTaken(templates, "Zolty"));
  // Whole names are compared; a shared beginning does not make a name taken.
  EXPECT_FALSE(TemplateNameTaken(templates, "Przypomnienie 2"));
}

} // namespace

// Offscreen tests of the filter panels, the picker's position and the panels' language texts.
#include "core/objects/property_index.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/multifilter_picker_wnd.h"
#include "ui/lists/filters/multifilter_wnd.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/testing/result_builder.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using namespace tvx::lists::testing;

namespace {

// A change is reported when the choice is made through SelectValue, but not when a refill puts the
// same choice back. The counter in the handler tells the two apart.
TEST(FilterPanels, TextPanelKeepsAnActiveChoiceAcrossARefillWithoutRefiltering) {
  TGuiDriver driver;
  TListFilterWnd panel;
  int changes = 0;
  panel.FOnChange = [&changes](TListFilterPanel&) { ++changes; };
  panel.FillValueCombo({"Beta", "alfa"});
  EXPECT_EQ(panel.GetValue(0), "Beta"); // inactive: the first value
  panel.SetActive(true);
  panel.SelectValue("alfa");
  EXPECT_EQ(changes, 1);
  // The new data lacks the active choice "alfa", so the box must end with two items, "gamma" and
  // the kept "alfa". The counter stays at 1 because the choice itself did not change.
  panel.FillValueCombo({"gamma"});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(panel.GetValue(0), "alfa"); // no longer in the data: added and kept
  EXPECT_EQ(panel.CBDictionary->count(), 2);
  // The box looks its items up by exact case. "GAMMA" matches neither "gamma" nor "alfa" and
  // becomes the third item.
  panel.SelectValue("GAMMA"); // differs in case: a new item
  EXPECT_EQ(panel.CBDictionary->count(), 3);

  TListAutoSearchFilterFrame frame;
  // The frame is the parent of the filter widget and so owns it. The reference is good only as
  // long as the frame lives.
  TListAutoSearchFilterWnd& search = *frame.GetFilterWnd();
  EXPECT_EQ(search.parentWidget(), &frame);
  int searches = 0;
  search.FOnChange = [&searches](TListFilterPanel&) { ++searches; };
  EXPECT_FALSE(search.IsActive());
  search.SelectValue("Kow");
  EXPECT_EQ(searches, 1);
  // This panel hands its text out in lower case, "Kow" as "kow", while the free-text value box
  // tested further down returns "Kl" as typed.
  EXPECT_EQ(search.GetValue(0), "kow");
  // One typed letter counts as one change: the panel reports at the keystroke, without waiting for
  // Enter or for the focus to leave.
  TGuiDriver::Type(search.EValue, QStringLiteral("a"));
  EXPECT_EQ(searches, 2);
  search.SetActive(false);
  EXPECT_FALSE(search.IsActive());
}

// A refill leaves the box's values to be made when it is first needed; made then, they are the
// items and the choice the refill would have left, whatever the box's state and whatever needs
// them first.
TEST(FilterPanels, ValuesLeftByARefillAreMadeAsTheRefillWouldHaveMadeThem) {
  TGuiDriver driver;
  TSelectResult result;
  SetColumns(result, {{7, ctVarchar, "Kontrahent"}});
  // "Nowak" stands twice, so the four rows give three distinct values. In the locale's order these
  // are adamski, Nowak and Zieliński, the same list the other panel is given directly.
  AddRows(result, {{"Nowak"}, {"adamski"}, {"Nowak"}, {"Zieliński"}});
  // These are the first uses that can force the postponed values to be made. Each case triggers
  // one of them, right after the refill.
  enum TFirstNeed { Focus, Wheel, Read, Check, Select, Clear };
  struct Case {
    bool FreeText;
    bool Active;
    int Chosen; // -1: no choice
    TFirstNeed Need;
  };
  const Case cases[] = {
      {false, false, 1, Focus}, {false, true, 1, Focus}, {false, true, -1, Read},  {true, false, 0, Focus},
      {true, true, 1, Read},    {true, true, -1, Focus}, {false, false, 0, Check}, {true, true, 1, Check},
      {true, false, 1, Select}, {false, true, 0, Clear}, {false, false, 1, Wheel},
  };
  for (const Case& c : cases) {
    // The four fields are printed run together, so a failure in the first case is traced as
    // "falsefalse10": not free text, not active, index 1 chosen, Focus.
    SCOPED_TRACE(::testing::Message() << c.FreeText << c.Active << c.Chosen << c.Need);
    TListFilterWnd made, left;
    int madeChanges = 0, leftChanges = 0;
    // Both panels get the same mode, values, choice and state, so that a difference found at the
    // end can come only from the way they were refilled.
    for (TListFilterWnd* panel : {&made, &left}) {
      panel->SetFreeTextMode(c.FreeText);
      panel->FillValueCombo({"Beta", "Nowak"});
      if (c.Chosen < 0)
        panel->ClearSelection();
      else
        panel->CBDictionary->setCurrentIndex(c.Chosen);
      panel->SetActive(c.Active);
      // The handler is attached last, after the choice and the state are set, so the counters
      // start at zero for the refill and the first use.
      int& changes = panel == &made ? madeChanges : leftChanges;
      panel->FOnChange = [&changes](TListFilterPanel&) { ++changes; };
    }
    // What the refill did before: the values at once.
    made.FillValueCombo({"adamski", "Nowak", "Zieliński"});
    // This panel gets the same values from the result's column 7 but leaves them to be made later.
    // Nothing may touch its box before the switch below, or another use than the case's would come
    // first.
    left.LoadDistinctValues(result, 7);
    std::string value;
    for (TListFilterWnd* panel : {&made, &left}) {
      switch (c.Need) {
      case Focus: {
        // The events are sent straight to the box. The panels are not shown here, so real focus or
        // a real wheel turn could not be relied on.
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(panel->CBDictionary, &focus);
        break;
      }
      case Wheel: {
        // An angle delta of -120 is one notch of an ordinary wheel turned down, which moves a
        // combo box's choice by one item. The values must exist before that step, or it would
        // start from the old items.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(panel->CBDictionary, &wheel);
        break;
      }
      case Read: value = panel->GetValue(0); break;
      // Flipping the state covers both directions: the case with index 0 is switched on, the
      // free-text one with index 1 is switched off.
      case Check: panel->SetActive(!c.Active); break;
      // "Zieliński" is only in the refilled values, not in the "Beta" and "Nowak" given first, so
      // choosing it from the old items would show up as a different list.
      case Select: panel->SelectValue("Zieliński"); break;
      case Clear: panel->ClearSelection(); break;
      }
    }
    const auto items = [](const TListFilterWnd& panel) {
      std::vector<std::string> texts;
      for (int i = 0; i < panel.CBDictionary->count(); ++i)
        texts.push_back(panel.CBDictionary->itemText(i).toStdString());
      return texts;
    };
    // The items are compared before GetValue is called. GetValue is itself a use that makes the
    // values, and calling it first would hide a box that was still unfilled.
    EXPECT_EQ(items(left), items(made));
    EXPECT_EQ(left.CBDictionary->currentIndex(), made.CBDictionary->currentIndex());
    EXPECT_EQ(left.GetValue(0), made.GetValue(0));
    EXPECT_EQ(left.IsActive(), made.IsActive());
    // Making the values late may not add a change or lose one compared with the immediate refill.
    EXPECT_EQ(leftChanges, madeChanges);
  }
}

TEST(FilterPanels, ATypedInValueBoxShowsTheStartOfALongValue) {
  TGuiDriver driver;
  TListFilterFrame frame;
  TListFilterWnd& panel = *frame.GetFilterWnd();
  panel.SetFreeTextMode(true);
  const QString name = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Jan Mazur Sp. j.");
  // As on a list window: the box is laid out before the list's values come.
  frame.resize(160, frame.sizeHint().height());
  frame.show();
  frame.activateWindow();
  panel.SBCheck->setFocus(Qt::OtherFocusReason); // the user is elsewhere
  TGuiDriver::ProcessEvents();
  panel.FillValueCombo({"Anna Nowak", name.toStdString()});
  // A combo box has a line edit only while it is editable, hence the free-text mode set above and
  // the null check before the pointer is used.
  QLineEdit* edit = panel.CBDictionary->lineEdit();
  ASSERT_NE(edit, nullptr);
  // The test depends on this: in a box wide enough for the whole name, the start would be in view
  // wherever the cursor stood.
  ASSERT_LT(edit->width(), edit->fontMetrics().horizontalAdvance(name)); // the value does not fit
  // Chosen from the list, set in code, and typed then left: the cursor, and so the view, at the start.
  TGuiDriver::Choose(panel.CBDictionary, name);
  EXPECT_EQ(edit->text(), name);
  EXPECT_EQ(edit->cursorPosition(), 0);
  panel.SetActive(true);
  // Another value is chosen first, so that selecting the long name again really replaces the text
  // and the cursor has to be put back.
  panel.SelectValue("Anna Nowak");
  panel.SelectValue(name.toStdString());
  EXPECT_EQ(edit->cursorPosition(), 0);
  panel.CBDictionary->setFocus(Qt::MouseFocusReason);
  // End takes the cursor behind the name, so the typed word is appended to it and the text grows
  // beyond the visible part.
  TGuiDriver::Key(edit, Qt::Key_End);
  TGuiDriver::Type(edit, QStringLiteral(" Oddział"));
  // The rule differs with focus: while the box has it the cursor stays with the typing, and only
  // leaving the box brings it back to the start. Without focus here the next check would prove
  // nothing.
  ASSERT_TRUE(panel.CBDictionary->hasFocus());
  EXPECT_EQ(edit->cursorPosition(), edit->text().size()); // typing goes on where the user is
  panel.SBCheck->setFocus(Qt::TabFocusReason);
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(panel.CBDictionary->hasFocus());
  EXPECT_EQ(edit->cursorPosition(), 0);
  // Made editable again, the new line edit behaves alike.
  panel.SetFreeTextMode(false);
  panel.SetFreeTextMode(true);
  ASSERT_NE(panel.CBDictionary->lineEdit(), nullptr);
  EXPECT_EQ(panel.CBDictionary->lineEdit()->cursorPosition(), 0);
}

// A free-text box holds what the user typed: clicked empty it stays empty, each letter typed goes
// after the last, though every change refills the values (as a list's filtering does); a box
// holding a text keeps it, caret and all, across a refill.
TEST(FilterPanels, AFreeTextBoxHoldsOnlyWhatWasTypedAcrossRefills) {
  TGuiDriver driver;
  TSelectResult result;
  SetColumns(result, {{7, ctVarchar, "Pozycje"}});
  // The first value begins with the letters typed below. A box that completed the text from its
  // values would show more than "Kl".
  AddRows(result, {{"Klej stolarski  Listwa"}, {"Farba"}});
  TListFilterFrame frame;
  TListFilterWnd& panel = *frame.GetFilterWnd();
  panel.SetFreeTextMode(true);
  panel.SetActive(true);
  // The refill runs inside the change handler, that is, while the keystroke that caused it is
  // still being handled.
  panel.FOnChange = [&](TListFilterPanel&) { panel.LoadDistinctValues(result, 7); };
  frame.resize(300, frame.sizeHint().height());
  frame.show();
  frame.activateWindow();
  // The focus starts on another control, so the click below really brings it into the box, which
  // is the moment an empty box could be filled.
  panel.SBCheck->setFocus(Qt::OtherFocusReason);
  TGuiDriver::ProcessEvents();
  panel.LoadDistinctValues(result, 7);
  QLineEdit* edit = panel.CBDictionary->lineEdit();
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() / 2, edit->height() / 2));
  TGuiDriver::ProcessEvents();
  ASSERT_TRUE(panel.CBDictionary->hasFocus());
  EXPECT_EQ(edit->text().toStdString(), "") << "the click filled the empty box";
  for (const char ch : {'K', 'l'}) {
    // Keys go to whichever widget has the focus, as from a real keyboard. If a refill took the
    // focus away, the second letter would miss the box.
    QTest::keyClick(QApplication::focusWidget(), ch);
    TGuiDriver::ProcessEvents();
  }
  EXPECT_EQ(edit->text().toStdString(), "Kl");
  EXPECT_EQ(panel.GetValue(0), "Kl");
  // The caret is put between "K" and "l". Kept there, the "x" gives "Kxl"; a caret moved to the
  // end by the refill would give "Klx".
  edit->setCursorPosition(1);
  panel.LoadDistinctValues(result, 7);
  QTest::keyClick(QApplication::focusWidget(), 'x');
  EXPECT_EQ(edit->text().toStdString(), "Kxl") << "the refill moved the caret";
}

TEST(FilterPanels, ThePhraseTakesTheFreeWidthOfTheSearchRow) {
  TGuiDriver driver;
  TListSearchFrame frame;
  // The caption is made longer than the column box can show, to prove that it does not set the
  // width of the box.
  frame.AddColumn(1, "Nazwa skrócona kontrahenta na wystawionym dokumencie");
  frame.AddColumn(2, "NIP");
  frame.resize(700, frame.sizeHint().height());
  frame.show();
  TGuiDriver::ProcessEvents();
  // The widths are read after the events are processed, when the layout has taken the 700 pixels
  // into account. They are the base for the comparison after the resize.
  const int phrase = frame.EPhrase->width(), column = frame.CBColumn->width();
  EXPECT_GT(phrase, column);
  EXPECT_GT(phrase, 700 / 3);
  // A long caption does not push the phrase aside; every added pixel goes to the phrase.
  EXPECT_LT(column, frame.CBColumn->fontMetrics().horizontalAdvance(frame.CBColumn->itemText(0)));
  // Going from 700 to 900 adds 200 pixels. The column box must keep its width and the phrase must
  // gain all 200.
  frame.resize(900, frame.height());
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(frame.CBColumn->width(), column);
  EXPECT_EQ(frame.EPhrase->width(), phrase + 200);
}

TEST(FilterPanels, MultiValuePanelSummarisesAndPicksThroughThePicker) {
  TGuiDriver driver;
  TFakeServices services;
  TListMultifilterWnd panel;
  panel.show();
  panel.FillValues({"", "b", "c"});
  // Filling the values picks none of them, so the summary stays empty.
  EXPECT_EQ(panel.EValues->text(), QString());
  int changes = 0;
  panel.FOnChange = [&changes](TListFilterPanel&) { ++changes; };
  // The picker's script is registered before the click, because the click returns only after the
  // modal picker has closed.
  driver.ExpectModal<TListMultifilterPickerWnd>([](TListMultifilterPickerWnd& picker) {
    // The empty value gets a visible name in the list, as a blank line could not be told from a
    // missing one.
    EXPECT_EQ(picker.List->item(0)->text(), QStringLiteral("(pusty)"));
    TGuiDriver::Click(picker.BAll);
    TGuiDriver::Click(picker.BOK);
  });
  TGuiDriver::Click(panel.SBSelect);
  // Three values were ticked but the list is told once, on OK, so it refilters once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(panel.GetValueCount(), 3);
  // The summary names the first picked value and marks the rest with dots.
  EXPECT_EQ(panel.EValues->text(), QStringLiteral("(pusty) ..."));
}

TEST(FilterPanels, PickerOpensInsideTheDesktop) {
  const QRect desktop(0, 0, 1280, 1024);
  // The picker fits, since 100 + 330 is below 1280 and 200 + 250 below 1024, so the wanted point
  // is kept.
  EXPECT_EQ(PickerPosition({100, 200}, {330, 250}, {16, 16}, desktop), QPoint(100, 200));
  // 1200 + 330 would pass the right edge at 1280. The picker's right side is lined up with that of
  // the 16-pixel control instead, which gives x = 886.
  EXPECT_EQ(PickerPosition({1200, 200}, {330, 250}, {16, 16}, desktop), QPoint(1200 + 16 - 330, 200));
  // 900 + 250 would pass the bottom at 1024. The picker goes above the control, its height and the
  // control's 16 pixels higher, at y = 634.
  EXPECT_EQ(PickerPosition({100, 900}, {330, 250}, {16, 16}, desktop), QPoint(100, 900 - 250 - 16));
  // A point left of the desktop is moved to its edge, and y is left alone.
  EXPECT_EQ(PickerPosition({-5, 10}, {330, 250}, {16, 16}, desktop), QPoint(0, 10));
}

TEST(FilterPanels, PeriodPanelsOfferPeriodsAtTheFixedClock) {
  TGuiDriver driver;
  TFakeServices services; // 15 March 2024
  TActiveLanguage polish(kGuiPolishPart1);
  TSelectResult result;
  SetColumns(result, {{7, ctDate, "Data"}});
  // Two dates share January 2024, and the row without a date must not produce a month of its own.
  AddRows(result, {{"2024-01-15"}, {"2024-01-31"}, {"2023-12-02"}, {""}});

  TListMonthFilterWnd months;
  months.FIncludeAll = true;
  months.LoadDistinctValues(result, 7);
  // The three entries are the one for all periods, December 2023 and January 2024.
  ASSERT_EQ(months.CBMonths->count(), 3);
  EXPECT_EQ(months.CBMonths->itemText(0), QStringLiteral("Wszystkie"));
  EXPECT_EQ(months.CBMonths->itemText(1), QStringLiteral("Grudzień 2023"));
  // A day inside the month is enough to select it. The panel then answers with the month's first
  // and last day.
  months.SelectValue("2024-01-20");
  EXPECT_EQ(months.GetValue(0), "2024-01-01");
  EXPECT_EQ(months.GetValue(1), "2024-01-31");
  // The current month comes from the fixed clock, not from the rows, which have no date in March.
  // It takes its place after January, at index 3.
  months.FIncludeCurrentMonth = true;
  months.LoadDistinctValues(result, 7);
  EXPECT_EQ(months.CBMonths->itemText(3), QStringLiteral("Marzec 2024"));
  EXPECT_EQ(months.GetValue(0), "2024-01-01"); // the choice survives the refill

  TListPeriodFilterWnd quarters;
  quarters.SetPeriodType(TPeriodType::Quarters);
  quarters.LoadDistinctValues(result, 7);
  // December falls in the fourth quarter of 2023 and both January dates in the first of 2024.
  ASSERT_EQ(quarters.CBMonths->count(), 2);
  EXPECT_EQ(quarters.CBMonths->itemText(0), QStringLiteral("IV kwartał 2023"));

  TPanelPeriodFilterWnd tree;
  tree.LoadDistinctValues(result, 7);
  EXPECT_FALSE(tree.IsActive());
  // 1899 belongs to none of the dated rows: here the row with an empty date adds a year of its
  // own, although the month list skips it.
  EXPECT_EQ(tree.FYears, (std::vector<uint16_t>{1899, 2023, 2024}));
  // Loading leaves the panel inactive. Switching it on without a choice selects today.
  tree.SetActive(true);
  EXPECT_TRUE(tree.IsActive());
  EXPECT_EQ(tree.GetSelectedPeriodKind(), pkToday);
  EXPECT_EQ(tree.GetValue(0), "2024-03-15");
  tree.SelectPeriodKind(pkCurrentWeek);
  // 15 March 2024 is a Friday, so its week runs from Monday the 11th to Sunday the 17th.
  EXPECT_EQ(tree.GetValue(0), "2024-03-11");
  EXPECT_EQ(tree.GetValue(1), "2024-03-17");
}

// The check button switches the period off at once: the list is told, and the panel hands its
// select no period, so that every document is listed; switched on again, the chosen period.
TEST(FilterPanels, APeriodPanelSwitchedOffHandsNoPeriodAndTellsTheListAtOnce) {
  TGuiDriver driver;
  TFakeServices services; // 15 March 2024
  TActiveLanguage polish(kGuiPolishPart1);
  TListPeriodFilterWnd period;
  // The periods are built from the range below. No result is loaded before they are refreshed.
  period.FFromColumn = false;
  period.FRangeFrom = EncodeDate(2022, 5, 3);
  period.FRangeTo = EncodeDate(2024, 3, 1);
  period.SetActive(true);
  period.SetIncludeCurrentMonth(true);
  period.SetIncludeAll(true);
  // The entries are made from the settings above, so the refresh comes after them and before an
  // entry is selected.
  period.RefreshPeriods();
  period.SelectCurrentPeriod();
  int changes = 0;
  period.FOnChange = [&changes](TListFilterPanel&) { ++changes; };
  EXPECT_EQ(ActivePeriodValues(period), (std::vector<std::string>{"2024-03-01", "2024-03-31"}));

  period.SBCheck->click();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(period.IsActive());
  // Switched off, the panel still gives two values, both empty, so the select's two parameters
  // keep their places.
  EXPECT_EQ(ActivePeriodValues(period), (std::vector<std::string>{"", ""}));
  period.SBCheck->click();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ActivePeriodValues(period), (std::vector<std::string>{"2024-03-01", "2024-03-31"}));

  // The "all" entry, chosen, also passes a row without a date.
  TSelectResult result;
  SetColumns(result, {{7, ctDate, "Data"}});
  AddRows(result, {{"2022-05-03"}, {""}});
  // Loading the rows reports no change: the third one counted below comes from choosing the "all"
  // entry.
  period.LoadDistinctValues(result, 7);
  period.SelectAllPeriods();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(period.CBMonths->currentText(), QStringLiteral("Wszystkie"));
  // The binding has no column, and Matches would pass any row for that reason alone. MatchesValue
  // is called directly so that the panel's period is really tested.
  TListFilter filter;
  filter.FPanel = &period;
  filter.FKind = fkDateRange;
  for (const char* date : {"", "2022-05-03", "2099-12-31"}) EXPECT_TRUE(filter.MatchesValue(date)) << date;
}

TEST(FilterPanels, DesignTextsHaveTheirKeysInPolishAndEnglish) {
  TGuiDriver driver;
  TListMultifilterPickerWnd picker;
  TListSearchFrame search;
  for (int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage active(language);
    // The lookup is fetched anew for each language, while that language is the active one.
    const TTextLookup lookup = ActiveLanguageLookup();
    struct TOwner {
      const QObject* Root;
      std::string Section;
    } owners[] = {{&picker, "LISTMULTIFILTERPICKERWND"}, {&search, "LISTSEARCHFRAME"}};
    for (const TOwner& o : owners) {
      // findChildren does not return the object it is called on, so the root, which may carry a
      // text too, is added by hand.
      std::vector<const QObject*> named{o.Root};
      for (const QObject* c : o.Root->findChildren<QObject*>()) named.push_back(c);
      for (const QObject* c : named) {
        // Objects without the design text property show nothing to translate and are passed over.
        // The others are looked up by object name, so renaming a widget means renaming its key in
        // both languages.
        if (!c->property(kDesignTextProperty).isValid()) continue;
        EXPECT_TRUE(lookup(o.Section, c->objectName().toStdString()).has_value())
            << language << ": [" << o.Section << "] lacks " << c->objectName().toStdString();
      }
    }
    // These keys are not reached through a widget's property, so they are listed here by name.
    for (const char* key : {"Months", "Quarters", "All", "Today", "PastWeek", "CurrentYear"})
      EXPECT_TRUE(lookup("PERIODFILTERS", key).has_value()) << language << " " << key;
    for (const char* key : {"ErrorNoRecordsFound", "ErrorNoMoreRecords"})
      EXPECT_TRUE(lookup("LISTSEARCHFRAME", key).has_value()) << language << " " << key;
  }
}

} // namespace

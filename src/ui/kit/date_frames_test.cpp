// The date fields: shown texts, the clear button's place, who is notified of what, a typed date
// taken or refused naming the field, and the edit as wide as its widest date.
#include "ui/kit/date_frames.h"

#include "core/base/locale_conv.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/base_form.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/number_field.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

class DateFrames : public ::testing::Test {
protected:
  // Default settings, so that a format left by another test cannot change the expected texts such
  // as "01.04.2024".
  DateFrames() { SetRegionalSettings(TRegionalSettings{}); }
  // The destructor body runs before the members go, so the calendar is freed while the driver, the
  // services and the language still exist.
  ~DateFrames() override { FreeCalendarWnd(); }
  TGuiDriver Driver;
  TFakeServices Services;
  TActiveLanguage Polish{kGuiPolishPart1};
};

TEST_F(DateFrames, EmptyDateShowsNothingAndTheCalendarOpensOnToday) {
  TTDateFrame frame;
  int changes = 0;
  frame.OnChange = [&](TTDateFrame*) { ++changes; };
  frame.SetDate(EmptyDate);
  EXPECT_EQ(frame.EDate->text(), "");
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
    // For an empty date BChangeClick hands the calendar KitNow(), which is 15 March 2024 in these
    // tests; the refusal messages below use the same day as their example.
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2024, 3, 15));
    TGuiDriver::Click(w.BCancel);
  });
  frame.BChange->click();
  // A cancelled calendar returns before FDate is written, so today's date, lent only for opening
  // it, does not stick.
  EXPECT_EQ(frame.Date(), EmptyDate);
  EXPECT_EQ(changes, 0);
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
    w.Calendar->setSelectedDate(QDate(2024, 4, 1));
    TGuiDriver::Click(w.BOK);
  });
  frame.BChange->click();
  EXPECT_EQ(frame.Date(), EncodeDate(2024, 4, 1));
  EXPECT_EQ(frame.EDate->text(), "01.04.2024");
  EXPECT_EQ(changes, 1);
  frame.SetClearButtonVisible(true);
  frame.show();
  TGuiDriver::Click(frame.BClear);
  EXPECT_EQ(frame.EDate->text(), "");
  // BClearClick goes through SetDate, which never calls OnChange, so the count stays at the one
  // picked date.
  EXPECT_EQ(changes, 1);
}

TEST_F(DateFrames, ButtonsStayAtTheRightEdge) {
  QWidget host;
  auto* frame = MakeDateFrame(&host);
  host.show();
  // The second width shows that the edit takes up the extra room while the buttons move with the
  // edge.
  for (int width : {155, 260}) {
    frame->resize(width, 30);
    TGuiDriver::ProcessEvents();
    SCOPED_TRACE(width);
    EXPECT_TRUE(frame->BClear->isHidden());
    // QRect::right() is x + width - 1. At width 155 the 28 pixel button covers 127 to 154.
    EXPECT_EQ(frame->BChange->geometry().right(), width - 1);
    // The layout puts one spare pixel before the buttons: with the button at 127 the edit ends at
    // 125 and 126 stays free.
    EXPECT_EQ(frame->EDate->geometry().right(), frame->BChange->x() - 2);
    frame->SetClearButtonVisible(true);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(frame->BClear->geometry().right(), width - 1);
    // No gap between the two buttons: at width 155 BChange covers 99 to 126 and BClear starts at
    // 127.
    EXPECT_EQ(frame->BChange->geometry().right() + 1, frame->BClear->x());
    EXPECT_EQ(frame->EDate->geometry().right(), frame->BChange->x() - 2);
    // Back to the hidden state that the next width checks first.
    frame->SetClearButtonVisible(false);
    TGuiDriver::ProcessEvents();
  }
}

TEST_F(DateFrames, ContinuousSaleShowsTheMonthAndOnlyButtonsNotify) {
  TDateFrameEx frame;
  int changes = 0;
  frame.OnChange = [&](TDateFrameEx*) { ++changes; };
  frame.SetDate(EncodeDate(2006, 10, 15));
  frame.SetContinuous(true);
  EXPECT_EQ(frame.EDate->text(), "październik 2006");
  EXPECT_TRUE(frame.SBContinuous->isChecked());
  frame.SetContinuous(false);
  EXPECT_EQ(frame.EDate->text(), "15.10.2006");
  EXPECT_EQ(changes, 0);
  // click() toggles the checkable button before the handler runs, and the handler copies
  // isChecked() into the frame.
  frame.SBContinuous->click();
  EXPECT_TRUE(frame.Continuous());
  EXPECT_EQ(changes, 1);
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) { TGuiDriver::Click(w.BCancel); });
  frame.SBDateOfSale->click();
  EXPECT_EQ(changes, 1);
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
    // The edit shows only the month, yet the frame still holds the full date, so the calendar
    // opens on the 15th.
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2006, 10, 15));
    w.Calendar->setSelectedDate(QDate(2007, 1, 3));
    TGuiDriver::Click(w.BOK);
  });
  frame.SBDateOfSale->click();
  // Picking a date does not end the continuous mode: 3 January is held, and the month is shown.
  EXPECT_EQ(frame.EDate->text(), "styczeń 2007");
  EXPECT_EQ(changes, 2);
}

// Types into the frame's edit as the user does (all of it replaced) and ends with Enter.
void TypeDate(QLineEdit* edit, const QString& text) {
  TGuiDriver::Clear(edit);
  TGuiDriver::Type(edit, text);
  TGuiDriver::Key(edit, Qt::Key_Return);
  // Lets whatever Enter left queued run before the caller checks the result.
  TGuiDriver::ProcessEvents();
}

// One row of the table the tests loop over. The two frame classes share no base with EDate or
// Date(), so each row reaches them through functions that take a plain QWidget. Edit and Date may
// be given only a widget made by Make of the same row, as they cast without a check.
struct TFrameKind {
  const char* Name;
  // The handler keeps a reference to changes, so the counter has to outlive the widget.
  std::function<QWidget*(QWidget* host, int& changes)> Make;
  std::function<QLineEdit*(QWidget*)> Edit;
  std::function<TDateTime(QWidget*)> Date;
  const char* ShownApril; // what the edit shows for 1 April 2024
  bool Clears;            // an emptied edit clears the date
};

// The click test below takes kKinds[0] and casts its frame to TTDateFrame, so the plain date frame
// must stay first.
const TFrameKind kKinds[] = {
    {"date frame",
     [](QWidget* host, int& changes) {
       auto* f = MakeDateFrame(host, "DateFrame");
       f->OnChange = [&changes](TTDateFrame*) { ++changes; };
       return f;
     },
     [](QWidget* w) { return static_cast<TTDateFrame*>(w)->EDate; },
     [](QWidget* w) { return static_cast<TTDateFrame*>(w)->Date(); }, "01.04.2024", false},
    {"date frame with the clear button",
     [](QWidget* host, int& changes) {
       auto* f = MakeDateFrame(host, "DateFrame");
       // This is also what makes TakesText accept an emptied edit, hence the true at the end of
       // the row.
       f->SetClearButtonVisible(true);
       f->OnChange = [&changes](TTDateFrame*) { ++changes; };
       return f;
     },
     [](QWidget* w) { return static_cast<TTDateFrame*>(w)->EDate; },
     [](QWidget* w) { return static_cast<TTDateFrame*>(w)->Date(); }, "01.04.2024", true},
    {"date of sale",
     [](QWidget* host, int& changes) {
       auto* f = MakeDateFrameEx(host, "DateFrameEx");
       f->OnChange = [&changes](TDateFrameEx*) { ++changes; };
       return f;
     },
     [](QWidget* w) { return static_cast<TDateFrameEx*>(w)->EDate; },
     [](QWidget* w) { return static_cast<TDateFrameEx*>(w)->Date(); }, "01.04.2024", false},
    {"continuous date of sale",
     [](QWidget* host, int& changes) {
       auto* f = MakeDateFrameEx(host, "DateFrameEx");
       // Typed dates are still read in the short format; only the shown text becomes the month and
       // year.
       f->SetContinuous(true);
       f->OnChange = [&changes](TDateFrameEx*) { ++changes; };
       return f;
     },
     [](QWidget* w) { return static_cast<TDateFrameEx*>(w)->EDate; },
     [](QWidget* w) { return static_cast<TDateFrameEx*>(w)->Date(); }, "kwiecień 2024", false},
};

// A dialog with the date field of a kind under its label, a second edit and the default button.
class TDateDialog : public TBaseForm {
public:
  TDateDialog(const TFrameKind& kind, int& changes) {
    LDate = new QLabel(QStringLiteral("Data &wystawienia:"), this);
    // Made without a caption, so refusals take the field's name from the label whose buddy the
    // frame is: "Data wystawienia", without the ampersand and the colon.
    Frame = kind.Make(this, changes);
    // Created after the frame, so it follows it in the tab order: Tab leaves the date for this
    // edit and Shift+Tab comes back. The frame's buttons take no focus.
    ENote = new QLineEdit(this);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    auto* grid = new QGridLayout(this);
    AddLabelledRows(grid, {{LDate, Frame}});
    grid->addWidget(ENote, 1, 1);
    grid->addWidget(BOK, 2, 1);
    SetDefaultButton(BOK);
    // Clicks counts only the clicks that reach the handler; one held back by a refused date leaves
    // it unchanged.
    OnClick(BOK, TCommandKind::Stores, [this] { ++Clicks; });
  }
  QLabel* LDate;
  QWidget* Frame;
  QLineEdit* ENote;
  QPushButton* BOK;
  int Clicks = 0;
};

TEST_F(DateFrames, ATypedDateIsTakenByEachKindOfFrameAndANonDateRefusedNamingTheField) {
  for (const TFrameKind& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    int changes = 0;
    TDateDialog dialog(kind, changes);
    dialog.show();
    // The focus starts outside the date field, so that going into it is a real entry.
    ActivateWindowOf(dialog.ENote);
    QLineEdit* edit = kind.Edit(dialog.Frame);
    const TDateTime before = kind.Date(dialog.Frame);

    // Typed without leading zeros, to show that the edit is rewritten in the frame's own format
    // once the date is taken.
    TypeDate(edit, "1.4.2024");
    EXPECT_EQ(kind.Date(dialog.Frame), EncodeDate(2024, 4, 1));
    EXPECT_EQ(edit->text(), QString::fromUtf8(kind.ShownApril));
    EXPECT_EQ(changes, 1);
    // The starting date is another day; otherwise the single notification above would prove
    // nothing.
    EXPECT_NE(before, kind.Date(dialog.Frame));
    EXPECT_EQ(dialog.Clicks, 1) << "Enter with a date goes on to the default button";

    // The text differs from the one shown, so it is read as a date, but the whole days are equal
    // and OnChange is skipped. Enter still reaches the default button, which brings Clicks to 2.
    TypeDate(edit, "01.04.24");
    EXPECT_EQ(changes, 1) << "the same day again notifies nobody";

    // Enter on a text that is no date goes no further: the text stays, and the box says so.
    Services.Boxes->Expect(IDOK, "W polu „Data wystawienia” wpisano „31.02.2024”, co nie jest datą; datę wpisuje "
                                 "się tak jak 15.03.2024. Nic nie zapisano");
    TypeDate(edit, "31.02.2024");
    // February has no 31st, so the text counts as unreadable and FDate is not touched.
    EXPECT_EQ(kind.Date(dialog.Frame), EncodeDate(2024, 4, 1)) << "no such day";
    EXPECT_EQ(edit->text(), "31.02.2024");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dialog.Clicks, 2) << "a refused Enter does not reach the default button";
    EXPECT_TRUE(edit->hasFocus());
    // Leaving the edit with one keeps it, noted beside the field; the focus goes where it went.
    UserTypes(QStringLiteral("1 kwietnia"));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    // Exactly the new text: typing replaced the refused "31.02.2024" and was not added to it.
    EXPECT_EQ(edit->text(), "1 kwietnia");
    EXPECT_FALSE(edit->hasFocus());
    // Looks for a part of the note, from the field's name to the statement that the entry was
    // kept.
    EXPECT_NE(RefusalNoteOf(edit).toStdString().find("„Data wystawienia” wpisano „1 kwietnia”, co nie jest datą; "
                                                     "datę wpisuje się tak jak 15.03.2024. Wpis został w polu"),
              std::string::npos)
        << RefusalNoteOf(edit).toStdString();
    EXPECT_EQ(kind.Date(dialog.Frame), EncodeDate(2024, 4, 1));
    UserClicks(edit);
    EXPECT_EQ(edit->selectedText(), "1 kwietnia") << "back in the field, the text to type over";

    // Leaving the edit takes what was typed as Enter does.
    UserTypes(QStringLiteral("3.5.2025"));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(kind.Date(dialog.Frame), EncodeDate(2025, 5, 3));
    // Counts 1 April and 3 May; the refused texts in between added nothing.
    EXPECT_EQ(changes, 2);

    EXPECT_TRUE(RefusalNoteOf(edit).isEmpty()) << "a date mends the field";
    // With the clear button, TakesText accepts an empty text and no box appears; an expectation
    // set there would stay unmet and fail Done() below.
    if (!kind.Clears) Services.Boxes->Expect(IDOK, "Pole „Data wystawienia” wymaga daty, a zostało puste");
    TypeDate(edit, "");
    EXPECT_EQ(kind.Date(dialog.Frame), kind.Clears ? EmptyDate : EncodeDate(2025, 5, 3));
    EXPECT_EQ(changes, 2) << "emptying notifies nobody, as the clear button";
    EXPECT_TRUE(Services.Boxes->Done());
  }
}

// The whole date selected by a click and by Tab, a second click placing the caret; the default
// button's click with a text that is no date goes no further, the text kept with the focus.
TEST_F(DateFrames, AClickSelectsTheDateAndTheDefaultButtonWaitsForADate) {
  int changes = 0;
  TDateDialog dialog(kKinds[0], changes);
  auto* frame = static_cast<TTDateFrame*>(dialog.Frame);
  // SetDate notifies nobody, so changes is still 0 when the typing starts.
  frame->SetDate(EncodeDate(2026, 12, 24));
  dialog.show();
  ActivateWindowOf(dialog.ENote);
  UserClicks(frame->EDate);
  EXPECT_EQ(frame->EDate->selectedText(), "24.12.2026") << "the first click";
  UserClicks(frame->EDate);
  EXPECT_FALSE(frame->EDate->hasSelectedText()) << "a second click places the caret";
  UserClicks(dialog.ENote);
  UserPresses(Qt::Key_Backtab);
  EXPECT_EQ(frame->EDate->selectedText(), "24.12.2026") << "Shift+Tab";
  // Takes the focus away first, so that the next line enters the field anew.
  dialog.ENote->setFocus();
  // Set on the frame, not on its edit: the focus proxy hands it to EDate.
  frame->setFocus(Qt::OtherFocusReason);
  EXPECT_TRUE(frame->EDate->hasFocus()) << "the frame passes the window's own focus on";
  EXPECT_EQ(frame->EDate->selectedText(), "24.12.2026");

  // Replaces the selected date; November has 30 days, so this one does not exist.
  UserTypes(QStringLiteral("31.11.2026"));
  Services.Boxes->Expect(IDOK, "„31.11.2026”, co nie jest datą; datę wpisuje się tak jak 15.03.2024. Nic nie zapisano");
  UserClicks(dialog.BOK);
  TGuiDriver::ProcessEvents();
  // The refusal comes before the button's handler, so nothing has been counted.
  EXPECT_EQ(dialog.Clicks, 0);
  EXPECT_EQ(frame->EDate->text(), "31.11.2026");
  EXPECT_TRUE(frame->EDate->hasFocus());
  EXPECT_EQ(frame->Date(), EncodeDate(2026, 12, 24));

  // A date typed and the window's texts taken while the field still has the focus (a shortcut of
  // the window): the date is the frame's before anything acts on it.
  TGuiDriver::Clear(frame->EDate);
  UserTypes(QStringLiteral("15.11.2026"));
  // Date fields are typed fields like the number fields, so this call takes them too, without the
  // edit losing the focus or Enter being pressed.
  EXPECT_TRUE(TakeNumberFields(&dialog));
  EXPECT_EQ(frame->Date(), EncodeDate(2026, 11, 15));
  // The only notification of the whole test: neither SetDate nor the refused text caused one.
  EXPECT_EQ(changes, 1);
  // Still just the box for 31.11.2026; taking a good date showed none.
  EXPECT_EQ(Services.Boxes->Shown().size(), 1u);
}

// Every kind of date field shows its widest date whole, in the font it has, without scrolling.
TEST_F(DateFrames, TheEditShowsItsWidestDateWhole) {
  for (const TFrameKind& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    int changes = 0;
    QWidget host;
    QWidget* frame = kind.Make(&host, changes);
    auto* layout = new QHBoxLayout(&host);
    layout->addWidget(frame);
    // With a stretch of 10 against 0 in a host 160 wide, this edit squeezes the frame down to its
    // minimum, so the width tested is the one from the date edit's minimumSizeHint.
    layout->addWidget(new QLineEdit(&host), 10); // takes all the room it may
    host.resize(160, 40);
    host.show();
    TGuiDriver::ProcessEvents();
    QLineEdit* edit = kind.Edit(frame);
    std::vector<QString> texts;
    // In a proportional font any digit may be the widest, so each fills a whole date, as in
    // "88.88.8888". These need not be real dates, as only their width counts.
    for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
      const QString d = QString::fromLatin1(digit);
      texts.push_back(d + d + QLatin1Char('.') + d + d + QLatin1Char('.') + d + d + d + d);
    }
    // The cast is part of the condition: for a TTDateFrame it is null and the loop ends at once,
    // while both date of sale kinds add twelve month names, since either can be switched to show a
    // month.
    for (int month = 1; month <= 12 && qobject_cast<TDateFrameEx*>(frame); ++month)
      texts.push_back(QString::fromStdString(TDateFrameEx::DateToStrEx(EncodeDate(2028, month, 1), true)));
    for (const QString& text : texts) EXPECT_TRUE(LineEditShowsWhole(edit, text)) << text.toStdString();
  }
}

} // namespace

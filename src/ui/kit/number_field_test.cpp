// A number field as the user meets it in a small dialog (its label, the field, a second edit and
// the default button): the whole text selected on entry, the typed text refused on leaving and on
// Enter with the message naming the field, and kept by the default button's click and by an OK
// result, which go no further; the keypad's decimal key writing the decimal comma.
#include "ui/kit/number_field.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/base_form.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/spin_box.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

class TPriceDialog : public TBaseForm {
public:
  TPriceDialog() {
    LPrice = new QLabel(QStringLiteral("Cena &netto:"), this);
    EPrice = MakeNumberEdit(this, "EPrice", TNumberKind::Price);
    ENote = new QLineEdit(this);
    BOK = new QPushButton(QStringLiteral("OK"), this);
    BCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    LPort = new QLabel(QStringLiteral("Port:"), this);
    EPort = MakeNumberEdit(this, "EPort", TNumberRange{1, 65535});
    BClose = new QPushButton(QStringLiteral("Zamknij"), this);
    auto* grid = new QGridLayout(this);
    AddLabelledRows(grid, {{LPrice, EPrice}});
    grid->addWidget(ENote, 1, 1);
    grid->addWidget(BOK, 2, 1);
    grid->addWidget(BCancel, 3, 1);
    AddLabelledRows(grid, {{LPort, EPort}}, 4);
    grid->addWidget(BClose, 5, 1);
    SetDefaultButton(BOK);
    SetButtonModalResult(BClose, mrCancel);
    SetCommandKind(BCancel, TCommandKind::Cancels);
    OnClick(BOK, TCommandKind::Stores, [this] { ++Clicks; });
    OnClick(BCancel, TCommandKind::Cancels, [this] {
      SetModalResult(mrCancel);
      hide();
    });
  }
  QLabel* LPrice;
  QLineEdit* EPrice;
  QLineEdit* ENote;
  QPushButton* BOK;
  QPushButton* BCancel;
  QLabel* LPort;
  QLineEdit* EPort;
  QPushButton* BClose; // the window's own Cancel
  int Clicks = 0;
};

class NumberField : public ::testing::Test {
protected:
  void SetUp() override {
    SetRegionalSettings({",", "\u00A0"});
    Dialog.EPrice->setText(QStringLiteral("0,00"));
    Dialog.show();
    ActivateWindowOf(Dialog.EPrice);
    Dialog.ENote->setFocus();
  }
  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Polish{kGuiPolishPart1};
  TPriceDialog Dialog;
};

TEST_F(NumberField, EveryEntryButTheReturnFromAMenuSelectsTheWholeText) {
  UserClicks(Dialog.EPrice);
  EXPECT_EQ(Dialog.EPrice->selectedText(), "0,00") << "a click";
  UserClicks(Dialog.EPrice);
  EXPECT_FALSE(Dialog.EPrice->hasSelectedText()) << "a click into the field being edited places the caret";
  UserClicks(Dialog.ENote);
  UserPresses(Qt::Key_Backtab);
  EXPECT_EQ(Dialog.EPrice->selectedText(), "0,00") << "Shift+Tab";
  Dialog.ENote->setFocus();
  Dialog.EPrice->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(Dialog.EPrice->selectedText(), "0,00") << "the window's own focus";

  Dialog.EPrice->setCursorPosition(2);
  QMenu menu;
  menu.addAction(QStringLiteral("x"));
  menu.popup(Dialog.EPrice->mapToGlobal(QPoint()));
  QCoreApplication::processEvents();
  menu.close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Dialog.EPrice->hasFocus());
  EXPECT_FALSE(Dialog.EPrice->hasSelectedText()) << "back from a menu the edit goes on";
}

// Left with a text it does not take, the field keeps it and is marked, the note beside it naming
// the field; neither takes the focus nor a key, which go on where the user went.
TEST_F(NumberField, ANonNumberLeftIsNotedBesideTheFieldAndTheKeysGoOn) {
  UserClicks(Dialog.EPrice);
  UserTypes(QStringLiteral("3,20"));
  UserPresses(Qt::Key_Tab);
  EXPECT_EQ(Dialog.EPrice->text(), "3,20");

  UserClicks(Dialog.EPrice);
  UserTypes(QStringLiteral("trzy"));
  UserPresses(Qt::Key_Tab);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Dialog.EPrice->text(), "trzy");
  EXPECT_TRUE(Dialog.ENote->hasFocus()) << "the focus went where Tab sent it";
  const std::string note = "Pole „Cena netto” przyjmuje tylko liczbę, a wpisano w nim „trzy”. Wpis został w polu";
  EXPECT_NE(RefusalNoteOf(Dialog.EPrice).toStdString().find(note), std::string::npos);
  ASSERT_NE(ShownRefusalNote(&Dialog), nullptr);
  EXPECT_EQ(ShownRefusalNote(&Dialog)->text(), RefusalNoteOf(Dialog.EPrice));
  EXPECT_EQ(ShownRefusalNote(&Dialog)->focusPolicy(), Qt::NoFocus);
  UserTypes(QStringLiteral("uwaga"));
  EXPECT_EQ(Dialog.ENote->text(), "uwaga") << "every key in the field the user went to";
  EXPECT_EQ(ShownRefusalNote(&Dialog), nullptr) << "the user goes on: the note goes";
  EXPECT_FALSE(RefusalNoteOf(Dialog.EPrice).isEmpty()) << "the mark stays";
  EXPECT_TRUE(Fakes.Boxes->Shown().empty());

  UserClicks(Dialog.EPrice);
  EXPECT_EQ(Dialog.EPrice->selectedText(), "trzy");
  EXPECT_NE(ShownRefusalNote(&Dialog), nullptr) << "back in the field, its note again";
  UserTypes(QStringLiteral("3,20,1"));
  Fakes.Boxes->Expect(IDOK, "„3,20,1”. Nic nie zapisano");
  UserPresses(Qt::Key_Return);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Dialog.EPrice->text(), "3,20,1") << "Enter refuses as the default button does";
  EXPECT_EQ(Dialog.Clicks, 0) << "a refused Enter does not reach the default button";
  UserTypes(QStringLiteral("4,5"));
  EXPECT_TRUE(RefusalNoteOf(Dialog.EPrice).isEmpty()) << "a number mends the field";
  UserPresses(Qt::Key_Return);
  EXPECT_EQ(Dialog.Clicks, 1) << "a number's Enter does";
  EXPECT_TRUE(Fakes.Boxes->Done());
}

// A click on the default button with a text the field does not take is no click: the field keeps
// the typed text with the focus, and leaving it afterwards keeps it too.
TEST_F(NumberField, TheDefaultButtonIsNotClickedWhileTheFieldHoldsANonNumber) {
  UserClicks(Dialog.EPrice);
  UserTypes(QStringLiteral("3,20"));
  UserPresses(Qt::Key_Tab);
  UserClicks(Dialog.EPrice);
  UserTypes(QStringLiteral("trzy"));
  Fakes.Boxes->Expect(IDOK, "Pole „Cena netto” przyjmuje tylko liczbę, a wpisano w nim „trzy”. Nic nie zapisano");
  UserClicks(Dialog.BOK);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Dialog.Clicks, 0);
  EXPECT_FALSE(Dialog.BOK->isDown());
  EXPECT_EQ(Dialog.EPrice->text(), "trzy");
  EXPECT_TRUE(Dialog.EPrice->hasFocus());
  EXPECT_EQ(Dialog.EPrice->selectedText(), "trzy");

  UserPresses(Qt::Key_Tab);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Dialog.EPrice->text(), "trzy") << "left, the text stays";
  EXPECT_NE(ShownRefusalNote(&Dialog), nullptr);
  Fakes.Boxes->Expect(IDOK, "„trzy”. Nic nie zapisano");
  UserClicks(Dialog.BOK);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Dialog.Clicks, 0) << "nor a click from another control";
  EXPECT_TRUE(Dialog.EPrice->hasFocus());

  UserTypes(QStringLiteral("4,50"));
  UserClicks(Dialog.BOK);
  EXPECT_EQ(Dialog.Clicks, 1) << "a number's click goes on";
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 2u);
}

// An OK result that comes without the button (a menu's command, a shortcut of the window) waits
// for the focused field as well; Cancel does not.
TEST_F(NumberField, AnOKResultKeepsTheModalWindowOpenWhileTheFieldHoldsANonNumber) {
  Dialog.hide();
  int okTries = 0;
  Driver.ExpectModal<TPriceDialog>([&](TPriceDialog& w) {
    UserClicks(w.EPrice);
    UserTypes(QStringLiteral("1,2,3"));
    Fakes.Boxes->Expect(IDOK, "„1,2,3”. Nic nie zapisano");
    w.SetModalResult(mrOk);
    ++okTries;
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.ModalResult(), mrNone);
    EXPECT_EQ(w.EPrice->text(), "1,2,3");
    w.SetModalResult(mrCancel);
    TGuiDriver::ProcessEvents();
  });
  EXPECT_EQ(Dialog.ShowModal(), mrCancel);
  EXPECT_EQ(okTries, 1);
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 1u);
}

TEST_F(NumberField, CancelClosingTheWindowLeavesTheRefusalUnsaid) {
  UserClicks(Dialog.EPrice);
  UserTypes(QStringLiteral("trzy"));
  UserClicks(Dialog.BCancel);
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_TRUE(Fakes.Boxes->Shown().empty());
  EXPECT_EQ(ShownRefusalNote(&Dialog), nullptr);
}

// As on a desktop, where the button's release comes a while after its press: the press on the
// window's Cancel takes the focus and refuses nothing, the click closes the window without a word
// and the typed text goes with it; a press released beside the button leaves the text to the
// default button, which refuses it.
TEST_F(NumberField, APressOnTheWindowsCancelSaysNothingAndItsClickDiscardsTheTypedText) {
  Dialog.hide();
  bool played = false;
  Driver.ExpectModal<TPriceDialog>([&](TPriceDialog& w) {
    played = true;
    ActivateWindowOf(w.EPrice);
    UserClicks(w.EPrice);
    UserTypes(QStringLiteral("trzy"));
    QTest::mousePress(w.BClose, Qt::LeftButton, Qt::NoModifier, w.BClose->rect().center());
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Shown().empty()) << "the press says nothing";
    EXPECT_EQ(w.EPrice->text(), "trzy");
    QTest::mouseRelease(w.BClose, Qt::LeftButton, Qt::NoModifier, w.BClose->rect().bottomRight() + QPoint(40, 40));
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(w.isVisible()) << "released beside the button: no click";
    Fakes.Boxes->Expect(IDOK, "„trzy”. Nic nie zapisano");
    UserClicks(w.BOK);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(w.Clicks, 0);
    EXPECT_EQ(w.EPrice->text(), "trzy");
    EXPECT_TRUE(w.EPrice->hasFocus());

    QTest::mousePress(w.BClose, Qt::LeftButton, Qt::NoModifier, w.BClose->rect().center());
    TGuiDriver::ProcessEvents();
    QTest::mouseRelease(w.BClose, Qt::LeftButton, Qt::NoModifier, w.BClose->rect().center());
    TGuiDriver::ProcessEvents();
  });
  EXPECT_EQ(Dialog.ShowModal(), mrCancel);
  EXPECT_TRUE(played);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 1u) << "only the default button's refusal";
  EXPECT_EQ(Dialog.EPrice->text(), "0,00") << "the typed text went with the window";
}

// A refusal queued while the user presses the window's Cancel (a grid's edit ended by the press)
// waits for the release: the click closes the window with nothing said, a release beside the
// button lets the refusal speak.
TEST_F(NumberField, ARefusalWaitsForThePressedCancelsRelease) {
  Dialog.hide();
  std::vector<bool> spoken;
  Driver.ExpectModal<TPriceDialog>([&](TPriceDialog& w) {
    ActivateWindowOf(w.ENote);
    const auto press = [&w, &spoken](QPoint releasedAt) {
      QTest::mousePress(w.BClose, Qt::LeftButton, Qt::NoModifier, w.BClose->rect().center());
      WhenRefusalMaySpeak(&w, w.ENote, [&](bool speak) { spoken.push_back(speak); });
      TGuiDriver::ProcessEvents();
      EXPECT_TRUE(spoken.empty()) << "nothing before the release";
      QTest::mouseRelease(w.BClose, Qt::LeftButton, Qt::NoModifier, releasedAt);
      TGuiDriver::ProcessEvents();
    };
    press(w.BClose->rect().bottomRight() + QPoint(40, 40));
    EXPECT_EQ(spoken, std::vector<bool>{true}) << "released beside Cancel";
    spoken.clear();
    press(w.BClose->rect().center());
  });
  EXPECT_EQ(Dialog.ShowModal(), mrCancel);
  EXPECT_EQ(spoken, std::vector<bool>{false}) << "Cancel clicked";
}

// A whole number field within bounds refuses a number outside them as it refuses a non-number,
// the message naming the bounds; the program's own text it never refuses.
TEST_F(NumberField, AWholeNumberFieldRefusesNumbersOutOfItsBoundsNamingThem) {
  Dialog.EPort->setText(QStringLiteral("25"));
  EXPECT_EQ(NumberFieldKind(Dialog.EPort), TNumberKind::Count);
  for (const char* typed : {"2665", "65535", "1", "10 000"}) {
    SCOPED_TRACE(typed);
    UserClicks(Dialog.EPort);
    UserTypes(QString::fromLatin1(typed));
    UserPresses(Qt::Key_Tab);
    EXPECT_EQ(Dialog.EPort->text().toStdString(), typed);
  }
  for (const char* typed : {"abc", "0", "65536", "99999999999999999999", "-25", "2,5", "6OOO"}) {
    SCOPED_TRACE(typed);
    UserClicks(Dialog.EPort);
    UserTypes(QString::fromLatin1(typed));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(Dialog.EPort->text().toStdString(), typed);
    EXPECT_EQ(RefusalNoteOf(Dialog.EPort).toStdString(),
              std::string("Pole „Port” przyjmuje liczbę całkowitą od 1 do 65535, a wpisano w nim „") + typed +
                  "”. Wpis został w polu: popraw go przed zapisaniem.");
    EXPECT_FALSE(WholeNumberFieldValue(Dialog.EPort).has_value());
  }
  EXPECT_TRUE(Fakes.Boxes->Shown().empty());
  UserClicks(Dialog.EPort);
  UserTypes(QStringLiteral("587"));
  EXPECT_EQ(WholeNumberFieldValue(Dialog.EPort), 587);
  Dialog.EPort->setText(QStringLiteral("70000"));
  EXPECT_TRUE(CheckNumberField(Dialog.EPort)) << "not typed";
  EXPECT_FALSE(NumberFieldHoldsValue(Dialog.EPort));
}

// A percentage, a VAT rate, an interest rate and an exchange rate take the four decimals they keep
// and refuse a fifth naming the field and the limit, never rounding it away.
TEST_F(NumberField, AKindOfFourDecimalsRefusesAFifthNamingTheLimit) {
  struct Case {
    TNumberKind Kind;
    const char* Typed;
    bool Taken;
  };
  const Case cases[] = {
      {TNumberKind::Percent, "12,3456", true},        {TNumberKind::Percent, "12,34567", false},
      {TNumberKind::Percent, "99,99999", false},      {TNumberKind::TaxRate, "8,1234", true},
      {TNumberKind::TaxRate, "8,12345", false},       {TNumberKind::InterestRate, "11,5", true},
      {TNumberKind::InterestRate, "11,23456", false}, {TNumberKind::Rate, "4,1234", true},
      {TNumberKind::Rate, "4,12345", false},
  };
  auto* label = new QLabel(QStringLiteral("&Wartość:"), &Dialog);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    QLineEdit* field = MakeNumberEdit(&Dialog, "EValue", c.Kind);
    label->setBuddy(field);
    static_cast<QGridLayout*>(Dialog.layout())->addWidget(label, 6, 0);
    static_cast<QGridLayout*>(Dialog.layout())->addWidget(field, 6, 1);
    UserClicks(field);
    UserTypes(QString::fromUtf8(c.Typed));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(field->text().toStdString(), c.Typed) << "kept as typed";
    if (c.Taken)
      EXPECT_TRUE(RefusalNoteOf(field).isEmpty()) << RefusalNoteOf(field).toStdString();
    else
      EXPECT_EQ(RefusalNoteOf(field).toStdString(),
                std::string("Pole „Wartość” przyjmuje liczbę, która ma najwyżej 4 miejsca po przecinku, a wpisano w "
                            "nim „") +
                    c.Typed + "”. Wpis został w polu: popraw go przed zapisaniem.");
    delete field;
  }
}

// A spin box of the kit is a number field of its bounds: entered it selects its value, a number
// typed within the bounds is its value, and any other text stays as typed (a letter the toolkit's
// spin box would drop, a number it would cut or turn back), noted naming the field and the bounds,
// its value unchanged until the default button refuses it.
TEST_F(NumberField, ASpinBoxKeepsWhatIsTypedAndRefusesAnythingButANumberInItsBounds) {
  auto* label = new QLabel(QStringLiteral("Rok:"), &Dialog);
  QSpinBox* year = MakeSpinBox(&Dialog, "EYear", label);
  year->setRange(2000, 2100);
  year->setValue(2026);
  Dialog.layout()->addWidget(label);
  Dialog.layout()->addWidget(year);
  TGuiDriver::ProcessEvents();
  UserClicks(year);
  EXPECT_EQ(year->findChild<QLineEdit*>()->selectedText(), "2026");
  UserTypes(QStringLiteral("2025"));
  UserPresses(Qt::Key_Tab);
  EXPECT_EQ(year->value(), 2025);
  EXPECT_TRUE(RefusalNoteOf(year).isEmpty());

  for (const char* typed : {"2O25", "3000", "1999", "abc", "1,5", "15.01.2026", "-2025"}) {
    SCOPED_TRACE(typed);
    UserClicks(year);
    UserTypes(QString::fromLatin1(typed));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(year->text().toStdString(), typed) << "the text as typed";
    EXPECT_EQ(year->value(), 2025);
    EXPECT_EQ(RefusalNoteOf(year).toStdString(), std::string("Pole „Rok” przyjmuje liczbę całkowitą od 2000 do 2100, a "
                                                             "wpisano w nim „") +
                                                     typed + "”. Wpis został w polu: popraw go przed zapisaniem.");
  }
  Fakes.Boxes->Expect(IDOK, "Pole „Rok” przyjmuje liczbę całkowitą od 2000 do 2100, a wpisano w nim „-2025”. Nic "
                            "nie zapisano");
  UserClicks(Dialog.BOK);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Dialog.Clicks, 0);
  EXPECT_TRUE(year->hasFocus());
  EXPECT_EQ(year->text(), "-2025");
  UserTypes(QStringLiteral("2030"));
  UserClicks(Dialog.BOK);
  EXPECT_EQ(Dialog.Clicks, 1);
  EXPECT_EQ(year->value(), 2030);
  EXPECT_TRUE(Fakes.Boxes->Done());
}

TEST_F(NumberField, TheProgramsOwnTextIsNeverRefused) {
  Dialog.EPrice->setText(QStringLiteral("brak"));
  UserClicks(Dialog.EPrice);
  UserClicks(Dialog.ENote);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Dialog.EPrice->text(), "brak");
  EXPECT_TRUE(Fakes.Boxes->Shown().empty());
}

TEST_F(NumberField, TheKeypadsDecimalKeyWritesTheRegionalSeparator) {
  UserClicks(Dialog.EPrice);
  UserTypes(QStringLiteral("3"));
  QTest::keyClick(Dialog.EPrice, Qt::Key_Period, Qt::KeypadModifier);
  UserTypes(QStringLiteral("5"));
  EXPECT_EQ(Dialog.EPrice->text(), "3,5");
}

// An editable combo box of numbers (a font size, a line speed): the number typed is the number
// taken, never completed to an item that begins with it.
TEST_F(NumberField, AComboBoxTakesTheNumberTypedNotAnItemBeginningWithIt) {
  auto* sizes = new QComboBox(&Dialog);
  sizes->setEditable(true);
  sizes->addItems({QStringLiteral("10"), QStringLiteral("32")});
  MakeNumberField(sizes, TNumberKind::Count, Dialog.LPrice);
  Dialog.layout()->addWidget(sizes);
  TGuiDriver::ProcessEvents();
  UserClicks(sizes);
  EXPECT_EQ(sizes->lineEdit()->selectedText(), "10");
  UserTypes(QStringLiteral("3"));
  EXPECT_EQ(sizes->currentText(), "3");
  UserPresses(Qt::Key_Tab);
  EXPECT_EQ(sizes->currentText(), "3");
  EXPECT_TRUE(Fakes.Boxes->Shown().empty());
}

// An editable combo box of free text (a unit) made by the kit's maker, or made editable by it
// after it was made a number field (a settings page's rate): a text that begins an item stays the
// text typed when the box is left, and the drop-down list still offers every item.
TEST_F(NumberField, AnEditableComboBoxKeepsATypedTextThatBeginsAnItem) {
  struct TCase {
    const char* Made;
    std::function<QComboBox*()> Make;
    QString Item;
    QString Typed;
  };
  const std::vector<TCase> cases = {
      {"MakeEditableComboBox", [this] { return MakeEditableComboBox(&Dialog, "CBUnit"); }, QStringLiteral("kg"),
       QStringLiteral("k")},
      {"a number field made editable",
       [this] {
         auto* rates = MakeControl<QComboBox>(&Dialog, "CBTaxRate");
         MakeNumberField(rates, TNumberKind::TaxRate, Dialog.LPrice);
         MakeComboBoxEditable(rates);
         return rates;
       },
       QStringLiteral("23"), QStringLiteral("2")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Made);
    QComboBox* box = c.Make();
    box->addItems({c.Item, QStringLiteral("0")});
    box->setCurrentIndex(1);
    Dialog.layout()->addWidget(box);
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(box->isEditable());
    UserClicks(box);
    UserPresses(Qt::Key_A, nullptr, Qt::ControlModifier);
    UserTypes(c.Typed);
    EXPECT_EQ(box->currentText().toStdString(), c.Typed.toStdString());
    UserPresses(Qt::Key_Tab);
    EXPECT_EQ(box->currentText().toStdString(), c.Typed.toStdString()) << "left by Tab";
    EXPECT_EQ(box->count(), 2) << "the list offers its items, and no typed one";
    EXPECT_TRUE(Fakes.Boxes->Shown().empty());
  }
}

// A combo box made editable after it was made a number field (a settings page's VAT rate): a rate
// past 100 is noted as the box is left, naming the range, and a rate it takes, typed or chosen
// from its list, takes the mark and the note away.
TEST_F(NumberField, TheNoteOfAComboBoxMadeEditableLaterGoesOnceItHoldsAValueItTakes) {
  auto* rates = MakeControl<QComboBox>(&Dialog, "CBTaxRate");
  MakeNumberField(rates, TNumberKind::TaxRate, Dialog.LPrice);
  MakeComboBoxEditable(rates);
  rates->addItems({QStringLiteral("23"), QStringLiteral("8")});
  Dialog.layout()->addWidget(rates);
  TGuiDriver::ProcessEvents();
  for (const bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "chosen from the list" : "typed");
    UserClicks(rates);
    UserTypes(QStringLiteral("150"));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    const std::string note = RefusalNoteOf(rates).toStdString();
    EXPECT_NE(note.find("„Cena netto” przyjmuje liczbę od 0 do 100"), std::string::npos) << note;
    if (chosen) {
      TGuiDriver::Choose(rates, QStringLiteral("8"));
    } else {
      UserClicks(rates);
      UserTypes(QStringLiteral("5"));
      UserPresses(Qt::Key_Tab);
    }
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(RefusalNoteOf(rates).isEmpty()) << RefusalNoteOf(rates).toStdString();
  }
  EXPECT_TRUE(Fakes.Boxes->Shown().empty());
}

// A window closed by Escape: an amount, a rate in a frame the window shows by its own logic, a
// discount on the second page of its tabs, and its Save and Cancel.
class TFramesWindow : public TBaseForm {
public:
  TFramesWindow() {
    auto* grid = new QGridLayout(this);
    LAmount = new QLabel(QStringLiteral("Kwota:"), this);
    EAmount = MakeNumberEdit(this, "EAmount", TNumberKind::Amount);
    AddLabelledRows(grid, {{LAmount, EAmount}});
    Frame = new QWidget(this);
    auto* rate = new QHBoxLayout(Frame);
    LRate = new QLabel(QStringLiteral("Kurs:"), Frame);
    ERate = MakeNumberEdit(Frame, "ERate", TNumberKind::Rate);
    LRate->setBuddy(ERate);
    rate->addWidget(LRate);
    rate->addWidget(ERate);
    grid->addWidget(Frame, 1, 0, 1, 2);
    Tabs = new QTabWidget(this);
    Tabs->addTab(new QWidget, QStringLiteral("Ogólne"));
    auto* page = new QWidget;
    auto* discount = new QHBoxLayout(page);
    LDiscount = new QLabel(QStringLiteral("Rabat:"), page);
    EDiscount = MakeNumberEdit(page, "EDiscount", TNumberKind::Percent);
    LDiscount->setBuddy(EDiscount);
    discount->addWidget(LDiscount);
    discount->addWidget(EDiscount);
    Tabs->addTab(page, QStringLiteral("Rabaty"));
    grid->addWidget(Tabs, 2, 0, 1, 2);
    BSave = new QPushButton(QStringLiteral("Zapisz"), this);
    BCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    grid->addWidget(BSave, 3, 0);
    grid->addWidget(BCancel, 3, 1);
    SetCancelButton(BCancel);
    OnClick(BSave, TCommandKind::Stores, [this] { ++Saves; });
    OnClick(BCancel, TCommandKind::Cancels, [this] {
      ++Cancels;
      hide();
    });
    EAmount->setText(QStringLiteral("1,00"));
    ERate->setText(QStringLiteral("4,2500"));
    EDiscount->setText(QStringLiteral("5"));
  }
  QLabel* LAmount;
  QLineEdit* EAmount;
  QWidget* Frame;
  QLabel* LRate;
  QLineEdit* ERate;
  QTabWidget* Tabs;
  QLabel* LDiscount;
  QLineEdit* EDiscount;
  QPushButton* BSave;
  QPushButton* BCancel;
  int Saves = 0, Cancels = 0;
};

class RefusedField : public ::testing::Test {
protected:
  void SetUp() override {
    SetRegionalSettings({",", "\u00A0"});
    Window.show();
    ActivateWindowOf(Window.EAmount);
  }
  // The text typed into the field and left with Tab: refused, noted beside it.
  static void LeaveRefused(QLineEdit* field, const char* typed) {
    UserClicks(field);
    UserTypes(QString::fromUtf8(typed));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
  }
  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Polish{kGuiPolishPart1};
  TFramesWindow Window;
};

// Escape in a field holding a refused text gives the text up first, the field showing what it held;
// only the next Escape closes the window.
TEST_F(RefusedField, EscapeFirstGivesTheTextUpThenClosesTheWindow) {
  LeaveRefused(Window.EAmount, "abc");
  UserClicks(Window.EAmount);
  UserPresses(Qt::Key_Escape);
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Window.isVisible());
  EXPECT_EQ(Window.Cancels, 0);
  EXPECT_EQ(Window.EAmount->text(), QStringLiteral("1,00"));
  EXPECT_TRUE(RefusalNoteOf(Window.EAmount).isEmpty());
  UserClicks(Window.BSave);
  EXPECT_EQ(Window.Saves, 1) << "the text given up is no longer refused";
  UserClicks(Window.EAmount);
  UserPresses(Qt::Key_Escape);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Window.Cancels, 1);
  EXPECT_TRUE(Fakes.Boxes->Shown().empty());
}

// A field the window hides by its own logic is not asked: its refused text goes, and it shows its
// held value when it comes back. A field on a page not shown is asked, its page brought up.
TEST_F(RefusedField, AHiddenFieldLetsItsTextGoAFieldOnAnotherPageIsAsked) {
  LeaveRefused(Window.ERate, "x");
  Window.Frame->hide();
  UserClicks(Window.BSave);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Window.Saves, 1);
  EXPECT_TRUE(Fakes.Boxes->Shown().empty());
  Window.Frame->show();
  EXPECT_EQ(Window.ERate->text(), QStringLiteral("4,2500"));
  EXPECT_TRUE(RefusalNoteOf(Window.ERate).isEmpty());

  Window.Tabs->setCurrentIndex(1);
  LeaveRefused(Window.EDiscount, "y");
  Window.Tabs->setCurrentIndex(0);
  Fakes.Boxes->Expect(IDOK, "„Rabat”");
  UserClicks(Window.BSave);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Window.Saves, 1);
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(Window.Tabs->currentIndex(), 1);
  EXPECT_TRUE(Window.EDiscount->hasFocus());
  EXPECT_EQ(Window.EDiscount->text(), QStringLiteral("y"));
}

// The texts a user may type that a number field's kind refuses, one for each reason at least.
const char* const kRefusedSamples[] = {
    "abc", "1000000000000000000000000", "1,23456", "1,2345678901234567", "230", "1500", "0", "-5"};

// Every refusal of a field says why in both languages: every kind, every reason it refuses a text
// for, noted beside the field and said at a command that stores and at one that outputs.
TEST(NumberRefusals, EveryKindAndReasonHasItsWordsForAFieldInBothLanguages) {
  const TNumberKind kinds[] = {TNumberKind::Amount,       TNumberKind::Price,
                               TNumberKind::Quantity,     TNumberKind::Count,
                               TNumberKind::Whole,        TNumberKind::Rate,
                               TNumberKind::Percent,      TNumberKind::TaxRate,
                               TNumberKind::InterestRate, TNumberKind::PositiveQuantity,
                               TNumberKind::PositivePrice};
  std::set<TNumberInput> reasons;
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage active{language};
    for (const TNumberKind kind : kinds)
      for (const char* typed : kRefusedSamples) {
        const TNumberInput reason = NumberFieldInputOf(kind, typed);
        if (reason == TNumberInput::Taken) continue;
        reasons.insert(reason);
        SCOPED_TRACE(std::string(language == kGuiPolishPart1 ? "Polish, " : "English, ") + "kind " +
                     std::to_string(static_cast<int>(kind)) + ", typed " + typed);
        const TTypedRefusal noted = NumberRefusal(kind, "Kwota", typed, TRefusal::Noted);
        const std::string note = tvx::PromptText("ERRORS", noted.Key, noted.Arguments);
        EXPECT_FALSE(note.empty()) << noted.Key;
        EXPECT_EQ(note.find("%s"), std::string::npos) << note;
        for (const TCommandKind command : {TCommandKind::Stores, TCommandKind::Outputs}) {
          TTypedRefusal kept = NumberRefusal(kind, "Kwota", typed, TRefusal::TextKept);
          const std::string ending = RefusalEnding(command, /*cell=*/false);
          kept.Arguments.push_back(ending);
          const std::string said = tvx::PromptText("ERRORS", kept.Key, kept.Arguments);
          EXPECT_FALSE(ending.empty());
          EXPECT_NE(said.find("Kwota"), std::string::npos) << kept.Key << ": " << said;
          EXPECT_NE(said.find(typed), std::string::npos) << said;
          EXPECT_NE(said.find(ending), std::string::npos) << kept.Key << ": " << said;
          EXPECT_NE(said.find("Escape"), std::string::npos) << said;
          EXPECT_EQ(said.find("%s"), std::string::npos) << said;
        }
      }
  }
  EXPECT_EQ(reasons.size(), 6u) << "the samples meet every reason a kind refuses for";
  // Only a command that stores says nothing was stored.
  TActiveLanguage polish{kGuiPolishPart1};
  EXPECT_NE(RefusalEnding(TCommandKind::Stores, false).find("Nic nie zapisano"), std::string::npos);
  EXPECT_EQ(RefusalEnding(TCommandKind::Outputs, false).find("Nic nie zapisano"), std::string::npos);
}

} // namespace

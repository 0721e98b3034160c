// Tests of the bank account dialog, driven by control name, and of applying window texts.
#include "ui/kit/account_wnd.h"

#include "core/basics/ascii_text.h"
#include "core/translation/testing/language_fixture.h"
#include "core/translation/translation.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/password_wnd.h"
#include "ui/kit/testing/gui_driver.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Checks the account dialog from the outside and then the rules by which windows and controls get
// their texts. The dialog tests queue a handler with ExpectModal, call ShowModal, and read the
// result and the number after it returns. The text tests either activate a language with extra
// sections or pass ApplyFormTexts a lookup built from a map, which needs no language at all. Small
// window and frame classes defined here supply the class chains whose sections are searched, and
// TAccountControls gathers the dialog's three controls for the handlers.
struct TAccountControls {
  explicit TAccountControls(TAccountWnd& w)
      : Edit(TGuiDriver::Find<QLineEdit>(&w, "EAccount")), OK(TGuiDriver::Find<QPushButton>(&w, "BOK")),
        Cancel(TGuiDriver::Find<QPushButton>(&w, "BCancel")) {}
  QLineEdit* Edit;
  QPushButton* OK;
  QPushButton* Cancel;
};

} // namespace

TEST(AccountWnd, OkStaysDisabledForBlankInputAndTheTrimmedNumberComesBack) {
  TGuiDriver driver;
  TFakeServices fakes;
  TAccountWnd wnd;
  wnd.SetAccount("");
  // The handler has to be registered before ShowModal, which does not return until the handler has
  // closed the window.
  driver.ExpectModal<TAccountWnd>([](TAccountWnd& w) {
    TAccountControls c(w);
    EXPECT_FALSE(c.OK->isEnabled()) << "empty on show";
    TGuiDriver::Type(c.Edit, "   ");
    EXPECT_FALSE(c.OK->isEnabled()) << "blanks only";
    // Click answers false for a button that cannot be pressed, so the dialog stays open for the
    // steps below.
    EXPECT_FALSE(TGuiDriver::Click(c.OK));
    TGuiDriver::Key(c.Edit, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible()) << "Enter does not press a disabled OK";
    // The blanks at the end must be gone from the result while those between the groups stay,
    // giving "61 1090 1014".
    TGuiDriver::Type(c.Edit, "61 1090 1014  ");
    EXPECT_TRUE(c.OK->isEnabled());
    TGuiDriver::Click(c.OK);
  });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
  EXPECT_EQ(wnd.GetAccount(), "61 1090 1014");
}

TEST(AccountWnd, ShowsTheGivenNumberUnchangedAndEnablesOk) {
  TGuiDriver driver;
  TFakeServices fakes;
  TAccountWnd wnd;
  // The blanks around the number are deliberate: the edit must show them as given, since trimming
  // happens in GetAccount and in the checks for OK, not in SetAccount.
  wnd.SetAccount("  PL61 1090 1014 0000 0712 1981 2874 ");
  driver.ExpectModal<TAccountWnd>([](TAccountWnd& w) {
    TAccountControls c(w);
    EXPECT_EQ(TGuiDriver::Text(c.Edit), "  PL61 1090 1014 0000 0712 1981 2874 ");
    EXPECT_TRUE(c.OK->isEnabled());
    TGuiDriver::Clear(c.Edit);
    EXPECT_FALSE(c.OK->isEnabled()) << "emptied by the user";
    TGuiDriver::Type(c.Edit, "1");
    // Enter works here because the typed "1" has enabled BOK, the dialog's default button.
    TGuiDriver::Key(c.Edit, Qt::Key_Return);
  });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
  EXPECT_EQ(wnd.GetAccount(), "1");
}

// Three ways of leaving the dialog must give the same result, though the text is not blank and OK
// could have been pressed.
TEST(AccountWnd, CancelEscapeAndTitleBarGiveCancel) {
  struct TCase {
    const char* what;
    std::function<void(TAccountWnd&)> close;
  };
  const TCase cases[] = {
      {"Cancel", [](TAccountWnd& w) { TGuiDriver::Click(TAccountControls(w).Cancel); }},
      {"Escape", [](TAccountWnd& w) { TGuiDriver::Key(TAccountControls(w).Edit, Qt::Key_Escape); }},
      {"title bar", [](TAccountWnd& w) { TGuiDriver::CloseByTitleBar(&w); }},
  };
  TFakeServices fakes;
  for (const TCase& c : cases) {
    // The driver and the window are made afresh for each case, so no handler or result carries
    // over to the next.
    TGuiDriver driver;
    TAccountWnd wnd;
    wnd.SetAccount("123");
    driver.ExpectModal<TAccountWnd>([&](TAccountWnd& w) {
      // The text is changed first, so that the case covers leaving with an edited number and not
      // just an untouched one.
      TGuiDriver::Type(TAccountControls(w).Edit, "4");
      c.close(w);
    });
    EXPECT_EQ(wnd.ShowModal(), mrCancel) << c.what;
  }
}

// A descendant window whose section takes the dialog's texts in through "$include".
class TSellerAccountWnd : public TAccountWnd {
  Q_OBJECT

public:
  // The counters show that each hook runs once per update, and the caption copied inside
  // OnShellLoaded shows what the window already displayed at that moment.
  int Before = 0;
  int After = 0;
  std::string CaptionSeenAfter;
  void OnBeforeShellLoad() override {
    TAccountWnd::OnBeforeShellLoad();
    ++Before;
  }
  void OnShellLoaded() override {
    TAccountWnd::OnShellLoaded();
    ++After;
    CaptionSeenAfter = windowTitle().toStdString();
  }
};

TEST(FormTexts, SectionOfTheClassAppliedByControlNameWithIncludes) {
  TGuiDriver driver;
  // The section holds no caption and no BCancel, so both must come through the include. BOK stands
  // in both places, and "Save" must win over the included text.
  TActiveLanguage english(
      kGuiEnglishPart1,
      "[SELLERACCOUNTWND]\r\n$include=ACCOUNTWND;\r\nBOK=Save\r\nBOK.Hint=Stores the number\r\n\r\n\r\n");
  TSellerAccountWnd wnd;
  wnd.SetAccount("12 34");
  EXPECT_EQ(FormSection(&wnd), "SELLERACCOUNTWND");
  EXPECT_TRUE(UpdateFormTexts(wnd));
  EXPECT_EQ(wnd.windowTitle().toStdString(), "Bank account number") << "window caption through the include";
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&wnd, "BCancel")), "Cancel");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&wnd, "BOK")), "Save") << "the own key comes first";
  EXPECT_EQ(TGuiDriver::Find(&wnd, "BOK")->toolTip().toStdString(), "Stores the number");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&wnd, "EAccount")), "12 34") << "an absent key leaves the text";
  EXPECT_EQ(wnd.Before, 1);
  EXPECT_EQ(wnd.After, 1);
  EXPECT_EQ(wnd.CaptionSeenAfter, "Bank account number") << "OnShellLoaded runs after the texts";
}

TEST(FormTexts, EngineUpdatesOneWindowAndAllWindowsThroughTheInstalledHandlers) {
  TGuiDriver driver;
  // The translation engine reaches windows through these handlers, so they are installed before
  // GTL_UpdateMe and GTL_UpdateAll are called.
  InstallFormTextHandlers();
  TAccountWnd first;
  TAccountWnd second;
  {
    TActiveLanguage english(kGuiEnglishPart1);
    EXPECT_TRUE(GTL_UpdateMe(static_cast<TBaseForm*>(&first)));
    EXPECT_EQ(first.windowTitle().toStdString(), "Bank account number");
    // Updating the first window must not touch the second, which still shows the Polish caption it
    // was created with although English is active.
    EXPECT_EQ(second.windowTitle().toStdString(), "Numer rachunku bankowego");
  }
  TActiveLanguage polish(kGuiPolishPart1);
  GTL_UpdateAll();
  EXPECT_EQ(first.windowTitle().toStdString(), "Numer rachunku bankowego");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&second, "BCancel")), "Anuluj");
}

// A maker captions a control from the design language whichever language is active, in the
// section of the class whose constructor makes it, and records that text as the control's design
// text; switching languages then applies the window's section as before.
TEST(FormTexts, AMadeControlShowsItsPolishCaptionAtCreationAndTheActiveLanguageAfterASwitch) {
  TGuiDriver driver;
  struct TCase {
    const char* What;
    std::function<std::unique_ptr<TBaseForm>()> Make;
    const char* Control;
    const char* Polish;
    const char* English;
  };
  const TCase cases[] = {
      {"the window's own section", [] { return std::make_unique<TAccountWnd>(); }, "BCancel", "Anuluj", "Cancel"},
      {"made in the base class's constructor, a descendant with a section of its own",
       [] { return std::make_unique<TSellerAccountWnd>(); }, "BCancel", "Anuluj", "Cancel"},
  };
  for (const TCase& c : cases) {
    // Declared outside the inner block so that the window outlives the English language and can be
    // switched back to Polish below.
    std::unique_ptr<TBaseForm> wnd;
    {
      TActiveLanguage english(kGuiEnglishPart1, "[SELLERACCOUNTWND]\r\n$include=ACCOUNTWND;\r\n\r\n\r\n");
      wnd = c.Make();
      QWidget* control = TGuiDriver::Find(wnd.get(), c.Control);
      EXPECT_EQ(TGuiDriver::Text(control), c.Polish) << c.What << ": the design language's text at creation";
      // The design text is kept in a property of its own, apart from the visible text, which the
      // switch to English replaces.
      EXPECT_EQ(control->property(kDesignTextProperty).toString().toStdString(), c.Polish) << c.What;
      EXPECT_FALSE(TGuiDriver::Find(wnd.get(), "EAccount")->property(kDesignTextProperty).isValid())
          << c.What << ": a control whose key no section holds records no design text";
      UpdateFormTexts(*wnd);
      EXPECT_EQ(TGuiDriver::Text(control), c.English) << c.What << ": after the switch to English";
    }
    TActiveLanguage polish(kGuiPolishPart1, "[SELLERACCOUNTWND]\r\n$include=ACCOUNTWND;\r\n\r\n\r\n");
    UpdateFormTexts(*wnd);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(wnd.get(), c.Control)), c.Polish) << c.What << ": back in Polish";
  }
}

// A window is titled by its name from the design language whichever language is active, in the
// section of that name rather than of its class (a base class's constructor may name it), and
// records the title as its design text; a name without a caption leaves it untitled.
TEST(FormTexts, AWindowTakesTheDesignCaptionOfItsNameInTheSectionOfThatName) {
  TGuiDriver driver;
  TActiveLanguage english(kGuiEnglishPart1);
  struct TCase {
    const char* What;
    std::function<std::unique_ptr<TBaseForm>()> Make;
    const char* Polish;
  };
  const TCase cases[] = {
      {"named by its own class", [] { return std::make_unique<TAccountWnd>(); }, "Numer rachunku bankowego"},
      {"named by a class of another section", [] { return std::make_unique<TPasswordWnd>(nullptr, "SMTPPasswordWnd"); },
       "Hasło do konta pocztowego"},
      {"a name without a caption", [] { return std::make_unique<TPasswordWnd>(nullptr, "NoSuchWnd"); }, ""},
  };
  for (const TCase& c : cases) {
    const std::unique_ptr<TBaseForm> wnd = c.Make();
    EXPECT_EQ(wnd->windowTitle().toStdString(), c.Polish) << c.What;
    // An empty expected caption means that the property must be absent, not just empty. The next
    // check could not tell the two apart, because an invalid QVariant also converts to an empty
    // string.
    EXPECT_EQ(wnd->property(kDesignTextProperty).isValid(), *c.Polish != '\0') << c.What;
    EXPECT_EQ(wnd->property(kDesignTextProperty).toString().toStdString(), c.Polish) << c.What;
  }
  // Named again, as a descendant renames what its base named, the window takes the new name's caption.
  TAccountWnd renamed;
  // The window starts as AccountWnd and is renamed twice. The first new name replaces the caption,
  // and the second, having none, must clear both the title and the recorded design text.
  SetFormDesign(&renamed, "SMTPPasswordWnd");
  EXPECT_EQ(renamed.windowTitle().toStdString(), "Hasło do konta pocztowego");
  SetFormDesign(&renamed, "NoSuchWnd");
  EXPECT_EQ(renamed.windowTitle().toStdString(), "");
  EXPECT_FALSE(renamed.property(kDesignTextProperty).isValid()) << "no design text left of the former name";
}

// The key is looked up from the parent up to its window, past the toolkit's widgets.
TEST(FormTexts, DesignTextAtFindsTheKeyFromTheParentUpToItsWindow) {
  TGuiDriver driver;
  TAccountWnd wnd;
  // The panel's class is a plain QWidget without a section, so the search for "BOK" has to climb
  // to TAccountWnd, where it finds "OK".
  QWidget* inner = MakeControl<QWidget>(&wnd, "Panel");
  EXPECT_EQ(DesignTextAt(inner, "BOK").toStdString(), "OK") << "through an unnamed toolkit widget";
  EXPECT_EQ(DesignTextAt(&wnd, "AccountWnd").toStdString(), "Numer rachunku bankowego");
  EXPECT_EQ(DesignTextAt(&wnd, "NoSuchControl").toStdString(), "");
  // It has neither a parent nor a form class, so the search ends with an empty text.
  QWidget loose;
  EXPECT_EQ(DesignTextAt(&loose, "BOK").toStdString(), "") << "no class with a section above it";
}

TEST(FormTexts, ComboItemsComeFromAListAndKeepTheChoice) {
  TGuiDriver driver;
  QComboBox combo;
  combo.addItems({"a", "b", "c"});
  combo.setCurrentIndex(1);
  // The last semicolon closes the third item and does not start a fourth. The choice is kept by
  // index: 1 was "b" and is now "Przelew".
  SetControlText(&combo, "Gotówka;Przelew;Karta;");
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentText().toStdString(), "Przelew");
  // One item leaves 0 as the highest index, so the former index 1 has nothing to point to and the
  // combo ends with no choice.
  SetControlText(&combo, "Jeden");
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.currentIndex(), -1) << "an index beyond the new items is dropped";
}

namespace {

// A frame of two classes, each with a section of its own, and a window of two classes; the
// frame's buttons are made with the texts of the design, as frames make theirs.
class TBasePickFrame : public QWidget {
  Q_OBJECT

public:
  // The object names are the keys looked up in the sections. The shared text "design" makes it
  // visible when a button was left untouched.
  explicit TBasePickFrame(QWidget* parent) : QWidget(parent) {
    for (const char* name : {"BPick", "BAdd", "BUp", "BClose"}) {
      auto* button = new QPushButton(QStringLiteral("design"), this);
      button->setObjectName(QString::fromLatin1(name));
    }
  }
};

class TPartyPickFrame : public TBasePickFrame {
  Q_OBJECT

public:
  using TBasePickFrame::TBasePickFrame;
};

class TBaseRecordsWnd : public TBaseForm {
  Q_OBJECT

public:
  using TBaseForm::TBaseForm;
};

// Joins both chains: the window derives from TBaseRecordsWnd, and its frame from TBasePickFrame.
// The object name doubles as the key of the window's caption.
class TPartyRecordsWnd : public TBaseRecordsWnd {
  Q_OBJECT

public:
  TPartyRecordsWnd() {
    setObjectName(QStringLiteral("PartyRecordsWnd"));
    Frame = new TPartyPickFrame(this);
  }
  // findChild searches the whole tree, so it reaches the buttons inside the frame. The result is
  // used unchecked, so the name must be that of an existing button.
  QString Text(const char* name) const { return findChild<QPushButton*>(QString::fromLatin1(name))->text(); }
  TPartyPickFrame* Frame;
};

// Sections of keys and texts; a section's name is matched without regard to case.
TTextLookup LookupOf(std::map<std::pair<std::string, std::string>, std::string> texts) {
  // The map is moved into the lambda, so the lookup owns its texts and does not depend on the
  // caller's temporary.
  return [texts = std::move(texts)](const std::string& section, const std::string& key) -> std::optional<std::string> {
    // Only the section is lowered, so the maps must spell sections in lower case, while keys have
    // to match exactly. A missing pair answers nullopt, which is distinct from a text that is
    // empty.
    const auto it = texts.find({LowerAscii(section), key});
    if (it == texts.end()) return std::nullopt;
    return it->second;
  };
}

TEST(FormTexts, AFramesControlTakesTheWindowsTextElseItsFramesElseTheBaseClassesSections) {
  TGuiDriver driver;
  TPartyRecordsWnd wnd;
  // Each button tests one step of the order. BPick prefers the window's section to the frame's,
  // BAdd the frame's own to its base's, and BUp the base frame's "Up" to the base window's "Move
  // up". BClose is left with the base window's section.
  ApplyFormTexts(wnd, LookupOf({{{"partyrecordswnd", "PartyRecordsWnd"}, "Parties"},
                                {{"partyrecordswnd", "BPick"}, "Choose party..."},
                                {{"partypickframe", "BPick"}, "Choose..."},
                                {{"partypickframe", "BAdd"}, "Add party"},
                                {{"basepickframe", "BAdd"}, "Add"},
                                {{"basepickframe", "BUp"}, "Up"},
                                {{"baserecordswnd", "BUp"}, "Move up"},
                                {{"baserecordswnd", "BClose"}, "Close"}}));
  EXPECT_EQ(wnd.windowTitle(), "Parties");
  EXPECT_EQ(wnd.Text("BPick"), "Choose party...");
  EXPECT_EQ(wnd.Text("BAdd"), "Add party");
  EXPECT_EQ(wnd.Text("BUp"), "Up");
  EXPECT_EQ(wnd.Text("BClose"), "Close");
}

// Named apart, the window is captioned by its name's section, which gives what its class's
// section lacks.
TEST(FormTexts, AWindowNamedApartTakesWhatItsClassLacksFromTheSectionOfItsName) {
  TGuiDriver driver;
  TPartyRecordsWnd wnd;
  // The object name now differs from the class, so the caption is looked up as SupplierRecordsWnd
  // and "Parties" no longer applies.
  wnd.setObjectName(QStringLiteral("SupplierRecordsWnd"));
  ApplyFormTexts(wnd, LookupOf({{{"partyrecordswnd", "PartyRecordsWnd"}, "Parties"},
                                {{"partyrecordswnd", "BPick"}, "Choose party..."},
                                {{"supplierrecordswnd", "SupplierRecordsWnd"}, "Suppliers"},
                                {{"supplierrecordswnd", "BPick"}, "Choose supplier..."},
                                {{"supplierrecordswnd", "BAdd"}, "Add supplier"},
                                {{"partypickframe", "BAdd"}, "Add party"}}));
  EXPECT_EQ(wnd.windowTitle(), "Suppliers");
  // Both sections hold BPick, and the class's section comes before that of the name.
  EXPECT_EQ(wnd.Text("BPick"), "Choose party...");
  // The class's section has no BAdd, so the name's section supplies it, ahead of the frame's "Add
  // party".
  EXPECT_EQ(wnd.Text("BAdd"), "Add supplier");
}

TEST(FormTexts, AKeyNoSectionHoldsLeavesTheTextAsItIs) {
  TGuiDriver driver;
  TPartyRecordsWnd wnd;
  // The key exists, but in a section that belongs to none of the classes involved, so it must not
  // be picked up.
  ApplyFormTexts(wnd, LookupOf({{{"otherwnd", "BPick"}, "Other"}}));
  for (const char* name : {"BPick", "BAdd", "BUp", "BClose"}) EXPECT_EQ(wnd.Text(name), "design") << name;
}

} // namespace

#include "account_wnd_test.moc"

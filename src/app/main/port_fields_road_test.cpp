// The ports, time-outs and font sizes as a user meets them, the hints on: the e-mail account's
// port and the default font's size (the settings window's e-mail page and the send window's
// "Ustawienia..." window), the composer's font size and the fiscal device's port window. A click into the field selects
// its number, so that the one typed replaces it; a text that is no number, or a number out of the field's bounds, is
// refused by the window's Save or OK with the window open, the text in the field and a message naming the field and its
// bounds, before any question; nothing is stored.
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "core/base/settings.h"
#include "features/fiscal/windows/novitus_windows.h"
#include "features/mail/windows/compose_dialogs.h"
#include "features/mail/windows/compose_email_frame.h"
#include "features/mail/windows/email_settings_page.h"
#include "features/mail/windows/send_email_wnd.h"
#include "ui/kit/number_field.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

class PortFields : public tvx::app::testing::ProgramRoadFixture {
protected:
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    // An account the settings take: its port is what the steps change.
    Settings().SetConfigureSMTP(true);
    Settings().SetEmailLogin("jan");
    Settings().SetEmailHost("smtp.example.pl");
    Settings().SetEmailFrom("jan@example.pl");
    Settings().SetEmailUseSSL(false);
    Settings().SetEmailPort(587);
  }
};

// A window holding a number field, opened as its command opens it.
struct TPortWindow {
  const char* Name;
  std::function<void()> Run;                // runs the window modally, as its opener does
  std::function<void(TDesktopUser&)> Reach; // the clicks that bring the field up
  std::function<QLineEdit*()> Field;        // the line edit the user clicks into
  std::function<QPushButton*()> Save;       // Save or OK
  const char* Question;                     // the question Save asks once the texts are taken
  std::vector<std::string> OpenWindows;     // the modal windows up while the field is shown
  std::function<std::string()> Stored;      // what the settings or the opener hold
};

// The typed text, refused or taken.
struct TTyped {
  const char* Text;
  bool Taken;
};

// Clicks into the field, types, clicks Save: a refused text keeps the window open with a message
// naming the field and its bounds, before any question, and stores nothing; a number in the bounds
// replaces the field's text at once and is what Save stores (the stored text holds storedPart).
void ExpectTypedPortsTakenOrRefused(TScriptedMessageBoxes& boxes, const TPortWindow& w, const char* caption,
                                    const char* bounds, const std::vector<TTyped>& typed,
                                    const std::string& storedPart) {
  for (const TTyped& t : typed) {
    SCOPED_TRACE(std::string(w.Name) + ": " + t.Text);
    const std::string before = w.Stored();
    const std::size_t shown = boxes.Shown().size();
    if (t.Taken) {
      if (w.Question) boxes.Expect(IDYES, w.Question);
    } else {
      boxes.Expect(IDOK, std::string("„") + caption + "” przyjmuje liczbę całkowitą " + bounds);
    }
    QTimer::singleShot(0, w.Run);
    TDesktopUser user;
    w.Reach(user);
    QString seen;
    user.Click(w.Field()).TypeIntoFocus(QString::fromUtf8(t.Text)).Look([&] { seen = w.Field()->text(); });
    user.Click(w.Save());
    std::vector<std::string> open = user.Play();
    EXPECT_EQ(seen.toStdString(), t.Text) << "what is typed after the click replaces the number";
    if (t.Taken) {
      std::vector<std::string> stays(w.OpenWindows.begin() + 1, w.OpenWindows.end());
      EXPECT_EQ(open, stays) << "Save closed the window";
      EXPECT_NE(w.Stored().find(storedPart), std::string::npos) << w.Stored();
      continue;
    }
    EXPECT_EQ(open, w.OpenWindows) << "the window stayed open";
    ASSERT_EQ(boxes.Shown().size(), shown + 1) << "one message, and no question";
    const std::string& message = boxes.Shown().back().Text;
    EXPECT_NE(message.find(std::string("„") + t.Text + "”"), std::string::npos) << message;
    EXPECT_NE(message.find("Nic nie zapisano"), std::string::npos) << message;
    EXPECT_EQ(w.Stored(), before) << "nothing stored";
  }
  EXPECT_TRUE(boxes.Done());
}

// The two windows holding the e-mail settings' field: the settings window's e-mail page, and the
// send window's "Ustawienia..." window, which asks before it stores its texts in the settings.
std::vector<TPortWindow> EmailSettingsWindows(TAppSettingsWnd* settings, TSettingsPageEmail* page,
                                              TEmailSettingsWnd* email, QComboBox* TSettingsPageEmail::*field,
                                              const std::function<std::string()>& stored) {
  return {
      {"the settings' e-mail page",
       [settings, page] {
         settings->SelectPage(page);
         settings->ShowModal();
       },
       [](TDesktopUser&) {},
       [page, field] { return (page->*field)->lineEdit(); },
       [settings] { return settings->BOK; },
       nullptr,
       {"TAppSettingsWnd"},
       stored},
      {"the send window's e-mail settings",
       [] { SendEmailWndEx().ShowModal(); },
       [](TDesktopUser& user) { user.Click(SendEmailWndEx().BSettings); },
       [email, field] { return (email->SettingsPage->*field)->lineEdit(); },
       [email] { return email->BSave; },
       "zostaną zapamiętane w ustawieniach programu",
       {"TEmailSettingsWnd", "TSendEmailWndEx"},
       stored},
  };
}

// A number field of the e-mail settings: what the settings hold of it and what it holds first.
struct TEmailSettingsField {
  QComboBox* TSettingsPageEmail::*Field;
  const char* Caption;
  const char* Bounds;
  std::function<std::string()> Stored;
  std::function<void()> Reset; // the value each window is opened on
  std::vector<TTyped> Typed;
  const char* StoredPart;
};

// The field typed into in both windows holding the e-mail settings, each opened on the field's
// first value, as ExpectTypedPortsTakenOrRefused says.
void ExpectTheEmailSettingsFieldTakenOrRefused(TScriptedMessageBoxes& boxes, const TEmailSettingsField& f) {
  auto* settings = CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  ASSERT_NE(settings, nullptr);
  auto* page = dynamic_cast<TSettingsPageEmail*>(settings->PageOfClass("TSettingsPageEmail"));
  ASSERT_NE(page, nullptr);
  auto* email = CatalogWindowAs<TEmailSettingsWnd>("TEmailSettingsWnd");
  ASSERT_NE(email, nullptr);
  EXPECT_NE(NumberFieldKind(page->*f.Field), TNumberKind::None) << "a number field";
  for (const TPortWindow& w : EmailSettingsWindows(settings, page, email, f.Field, f.Stored)) {
    f.Reset();
    ExpectTypedPortsTakenOrRefused(boxes, w, f.Caption, f.Bounds, f.Typed, f.StoredPart);
  }
}

TEST_F(PortFields, TheEmailPortTakesAPortTypedAfterAClickAndRefusesTheRestInBothWindows) {
  ExpectTheEmailSettingsFieldTakenOrRefused(*Fakes.Boxes,
                                            {&TSettingsPageEmail::CBPort,
                                             "Port",
                                             "od 1 do 65535",
                                             [] { return std::to_string(Settings().EmailPort()); },
                                             [] { Settings().SetEmailPort(587); },
                                             {{"abc", false}, {"99999", false}, {"226655", false}, {"2665", true}},
                                             "2665"});
}

// The e-mail's font sizes: the default one of the settings (beside the default font, named by its
// label) and the one the composer's size button asks for (a window of that one field, named by its
// title) take a size from 1 to 72 and refuse the rest, 0 and 500 too.
TEST_F(PortFields, TheEmailFontSizesTakeASizeTypedAfterAClickAndRefuseTheRestNamingTheField) {
  const std::vector<TTyped> typed = {{"0", false}, {"500", false}, {"abc", false}, {"14", true}};
  ExpectTheEmailSettingsFieldTakenOrRefused(*Fakes.Boxes,
                                            {&TSettingsPageEmail::CBDefaultFontSize, "Domyślna czcionka", "od 1 do 72",
                                             [] { return std::to_string(Settings().EmailDefaultFontSize()); },
                                             [] { Settings().SetEmailDefaultFontSize(10); }, typed, "14"});

  TComposeEmailFontSizeWnd& sizes = ComposeEmailFontSizeWnd();
  TComposeEmailFrame* composer = SendEmailWndEx().ComposeFrame;
  const TPortWindow composing{
      "the composer's font size",
      [] { SendEmailWndEx().ShowModal(); },
      [composer](TDesktopUser& user) { user.Click(composer->FormatButtons.at(tvx::compose::TComposeCommand::Size)); },
      [&sizes] { return sizes.CBSize->lineEdit(); },
      [&sizes] { return sizes.BOK; },
      nullptr,
      {"TComposeEmailFontSizeWnd", "TSendEmailWndEx"},
      [composer] { return composer->GetBody(); }};
  ExpectTypedPortsTakenOrRefused(*Fakes.Boxes, composing, "Rozmiar czcionki", "od 1 do 72", typed, "[SIZE=\"14\"]");
}

TEST_F(PortFields, TheFiscalDevicesPortAndTimeOutsRefuseLettersAndNumbersOutOfTheirBounds) {
  TNovitusFiscalDeviceSetupWnd& setup = NovitusFiscalDeviceSetupWnd();
  TNovitusFiscalDeviceCommPortWnd& ports = setup.PortWindow();
  const std::string tcp = "PortName=TCP/IP;Host=kasa;Port=6001;ConnectionTimeout=5000;Timeout=5000";
  const std::string serial = "PortName=COM1;DataBits=8;Speed=9600;Parity=N;StopBits=1;FlowControl=N;"
                             "ReadTimeout=20000;WriteTimeout=2500;UseReadBuffer=1";
  // The setup window's port button opens the port window on the connection of its port string.
  const auto window = [&](QLineEdit* field) {
    return TPortWindow{"the fiscal device's port window",
                       [&setup] { setup.ShowModal(); },
                       [&setup](TDesktopUser& user) { user.Click(setup.BCommunicationPort); },
                       [field] { return field; },
                       [&ports] { return ports.BOK; },
                       nullptr,
                       {"TNovitusFiscalDeviceCommPortWnd", "TNovitusFiscalDeviceSetupWnd"},
                       [&setup] { return setup.FPortConfigString; }};
  };
  struct TCase {
    std::string Config;
    QLineEdit* Field;
    const char* Caption;
    const char* Bounds;
    std::vector<TTyped> Typed;
    const char* Stored; // in the port string stored
  };
  const TCase cases[] = {
      {tcp,
       ports.ETCPIPPort,
       "Port",
       "od 1 do 65535",
       {{"6OOO", false}, {"0", false}, {"65536", false}, {"6100", true}},
       ";Port=6100;ConnectionTimeout=5000;Timeout=5000"},
      {tcp,
       ports.ETCPIPTimeout,
       "Timeout",
       "od 1 do 600000",
       {{"4x0", false}, {"600001", false}, {"400", true}},
       ";Port=6001;ConnectionTimeout=5000;Timeout=400"},
      {tcp,
       ports.ETCPIPConnectionTimeout,
       "Timeout połączenia",
       "od 1 do 600000",
       {{"3 s", false}, {"3000", true}},
       ";Port=6001;ConnectionTimeout=3000;Timeout=5000"},
      {serial,
       ports.CBSpeed->lineEdit(),
       "Szybkość",
       "od 1 do 4000000",
       {{"99999999999", false}, {"0", false}, {"96OO", false}, {"57600", true}},
       ";Speed=57600;"},
      {serial,
       ports.EReadTimeOut,
       "Timeout odczytu",
       "od 1 do 600000",
       {{"4x0", false}, {"400", true}},
       ";ReadTimeout=400;WriteTimeout=2500;"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field->objectName().toStdString());
    setup.FPortConfigString = c.Config;
    ExpectTypedPortsTakenOrRefused(*Fakes.Boxes, window(c.Field), c.Caption, c.Bounds, c.Typed, c.Stored);
  }
}

} // namespace

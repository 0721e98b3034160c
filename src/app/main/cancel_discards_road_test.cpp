// Closing a window without its changes, as a user does it with the hints on: a text typed into a
// number field that the field does not take, then "Anuluj" clicked, Escape pressed (twice: the
// first gives the text up) or the window's close button: the window goes without a word, whatever
// was refused before, nothing typed is stored and the field shows what it held.
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/settings_pages.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/notemarkup/reminder_sample.h"
#include "features/fiscal/windows/novitus_windows.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/mail/windows/email_settings_page.h"
#include "features/vindication/rules/vindication_editor.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using Qmdataspace::dkPaymentDemand;
using Qmdataspace::TReminder;

namespace {

class CancelDiscards : public tvx::app::testing::ProgramRoadFixture {};

// The text a field shows: a line edit's, an editable combo box's.
QString FieldText(QWidget* field) {
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
  return static_cast<QLineEdit*>(field)->text();
}

// How the user closes the window without its changes.
enum class TWay { Cancel, Escape, CloseButton };

const char* WayName(TWay way) {
  switch (way) {
  case TWay::Cancel: return "Anuluj";
  case TWay::Escape: return "Escape";
  case TWay::CloseButton: return "the close button";
  }
  return "";
}

struct TCancelCase {
  const char* Window;
  std::function<void()> Run;           // runs the window modally, as its command does
  QWidget* Field;                      // the number field the user types into
  QWidget* Before;                     // clicked first, where the field waits for it
  QPushButton* Save;                   // clicked once first where the case refuses before
  QAbstractButton* Cancel;             // "Anuluj"
  const char* Typed;                   // a text the field does not take
  std::vector<TWay> Ways;              // the window's ways out without its changes
  std::function<std::string()> Stored; // what the store, the settings or the document hold
};

TEST_F(CancelDiscards, CancelEscapeAndTheCloseButtonSayNothingAndStoreNothingInEveryWindow) {
  auto* settings = CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  ASSERT_NE(settings, nullptr);
  auto* sales = dynamic_cast<TSettingsPageSales*>(settings->PageOfClass("TSettingsPageSales"));
  ASSERT_NE(sales, nullptr);
  auto* email = CatalogWindowAs<TEmailSettingsWnd>("TEmailSettingsWnd");
  ASSERT_NE(email, nullptr);
  TNovitusFiscalDeviceCommPortWnd& ports = NovitusFiscalDeviceCommPortWnd();
  TReminder demand;
  tvx::notes::FillReminderSample(demand, dkPaymentDemand, Settings().DemandTemplate());
  TVindicationAdvancedWnd advanced;
  const std::string iniFile = IniFile();
  std::string portString;
  const auto settingsStored = [iniFile] {
    return std::to_string(Settings().TaxRate()) + " " + std::to_string(Settings().EmailPort()) + "\n" +
           StoredSettingsText(iniFile);
  };
  const std::vector<TWay> all{TWay::Cancel, TWay::Escape, TWay::CloseButton};
  const auto inSettings = [settings](TAppSettingsFrame* page) {
    return [settings, page] {
      settings->SelectPage(page);
      settings->ShowModal();
    };
  };
  const auto demandsValues = [&demand] {
    const tvx::vindication::TAdvancedValues values = tvx::vindication::AdvancedValuesOf(demand);
    return std::to_string(values.InterestMode) + " " + values.RateText;
  };
  const TCancelCase cases[] = {
      {"the demand's advanced window", [&] { advanced.Edit(demand); }, advanced.ESingleInterestRate,
       advanced.RBSingleInterestRate, nullptr, advanced.BCancel, "abc", all, demandsValues},
      {"the settings window", inSettings(sales), sales->CBTaxRate, nullptr, nullptr, settings->BCancel, "abc", all,
       settingsStored},
      {"the settings window after a refused OK", inSettings(sales), sales->CBTaxRate, nullptr, settings->BOK,
       settings->BCancel, "abc", all, settingsStored},
      // The e-mail settings window has no Escape of its own.
      {"the e-mail settings window",
       [email] {
         email->LoadSettings();
         email->ShowModal();
       },
       email->SettingsPage->CBPort,
       nullptr,
       email->BSave,
       email->BCancel,
       "99999",
       {TWay::Cancel, TWay::CloseButton},
       settingsStored},
      {"the fiscal device's port window",
       [&ports, &portString] {
         ports.SetPortConfigString("PortName=TCP/IP;Host=kasa;Port=6001;ConnectionTimeout=5000;Timeout=5000");
         if (ports.ShowModal() == mrOk) portString = ports.GetPortConfigString();
       },
       ports.ETCPIPPort, nullptr, nullptr, ports.BCancel, "6OOO", all, [&portString] { return portString; }},
  };
  for (const TCancelCase& c : cases) {
    for (const TWay way : c.Ways) {
      SCOPED_TRACE(std::string(c.Window) + ", " + WayName(way));
      Settings().SetConfigureSMTP(true);
      Settings().SetEmailLogin("jan");
      Settings().SetEmailHost("smtp.example.pl");
      Settings().SetEmailFrom("jan@example.pl");
      const std::string stored = c.Stored();
      const std::size_t boxes = Fakes.Boxes->Shown().size();
      if (c.Save) Fakes.Boxes->Expect(IDOK, "Nic nie zapisano");
      QString held;
      QTimer::singleShot(0, c.Field, c.Run);
      TDesktopUser user;
      if (c.Before) user.Click(c.Before);
      // The click lands in the text, an editable combo box's line edit.
      auto* combo = qobject_cast<QComboBox*>(c.Field);
      user.Look([&] { held = FieldText(c.Field); })
          .Click(combo && combo->lineEdit() ? combo->lineEdit() : c.Field)
          .TypeIntoFocus(QString::fromUtf8(c.Typed));
      if (c.Save) user.Click(c.Save);
      switch (way) {
      case TWay::Cancel: user.Click(c.Cancel); break;
      // The first Escape gives the refused text up, the field showing what it held; the next closes.
      case TWay::Escape: user.Press(Qt::Key_Escape).Press(Qt::Key_Escape); break;
      case TWay::CloseButton: user.Look([&c] { c.Field->window()->close(); }); break;
      }
      EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "the window went";
      TGuiDriver::ProcessEvents();
      EXPECT_FALSE(c.Field->window()->isVisible());
      EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes + (c.Save ? 1 : 0)) << "nothing said on the way out";
      if (Fakes.Boxes->Shown().size() > boxes + (c.Save ? 1 : 0))
        ADD_FAILURE() << "said: " << Fakes.Boxes->Shown().back().Text;
      EXPECT_TRUE(Fakes.Boxes->Done());
      EXPECT_EQ(c.Stored(), stored) << "nothing stored";
      EXPECT_EQ(FieldText(c.Field).toStdString(), held.toStdString()) << "the typed text went with the window";
    }
  }
}

// The invoice's products grid refuses a quantity that is no number as its edit ends; the edit
// ended by the window's Cancel has nothing to say.
TEST_F(CancelDiscards, TheInvoicesCancelSaysNothingOfAQuantityTypedInItsGrid) {
  bool shown = false;
  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    shown = true;
    ASSERT_TRUE(ActivateAndWait(&w));
    TProductsGridFrame& frame = *w.ProductsGridFrame;
    auto* list = TGuiDriver::Find<QTableView>(&frame, "List");
    ASSERT_NE(list, nullptr);
    const auto& columns = frame.Grid().Columns().Indexes;
    const int name = columns.Of(tvx::grid::ckName), quantity = columns.Of(tvx::grid::ckQuantity);
    TGuiDriver::EditCell(list, 0, name, QStringLiteral("Klej montażowy"));
    const QString held = list->model()->index(0, quantity).data().toString();
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    TDesktopUser user;
    user.ClickCell(list, 0, quantity).TypeIntoFocus(QStringLiteral("abc")).Click(w.BCancel);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "the window went";
    EXPECT_FALSE(w.isVisible());
    for (std::size_t i = boxes; i < Fakes.Boxes->Shown().size(); ++i)
      ADD_FAILURE() << "said: " << Fakes.Boxes->Shown()[i].Text;
    EXPECT_EQ(list->model()->rowCount() > 0 ? list->model()->index(0, quantity).data().toString() : held, held);
  });
  Main->Action("ANewVAT")->trigger();
  EXPECT_TRUE(shown);
}

} // namespace

// The program's number fields as a user meets them, each kind in the windows that have it (the
// product card, the demand's advanced dialog, a settings page, a payment, the exchange rate): a
// click into the field and typing replace its text; a text that is no number is refused with a
// message naming the field, and the field keeps its value.
#include "app/fixture/startup_fixture.h"
#include "app/main/program_windows.h"
#include "app/settings/settings_pages.h"
#include "app/settings/settings_rules.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/reminder.h"
#include "core/notemarkup/reminder_sample.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "features/documents/windows/payment_wnd.h"
#include "features/products/windows/product_wnd.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/number_field.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using Qmdataspace::dkPaymentDemand;
using Qmdataspace::TReminder;

namespace {

class NumberFields : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) { s.SetGUILanguage(0); });
    InstallProgramWindows();
    ASSERT_EQ(InitializeApplication(true), TStartupResult::Ready);
    Main = std::make_unique<TQM280XAR17>();
    CreateProgramWindows();
  }
  void TearDown() override {
    Main.reset();
    FreeProgramWindows();
    StartupFixture::TearDown();
  }
  std::unique_ptr<TQM280XAR17> Main;
};

// The text a field shows: a line edit's, an editable combo box's.
QString FieldText(QWidget* field) {
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
  return static_cast<QLineEdit*>(field)->text();
}

struct TFieldCase {
  const char* Kind;
  const char* Window;
  std::function<QWidget*()> Open;           // shows the window, answers the field
  const char* Caption;                      // as the message names the field
  const char* Typed;                        // a number the field takes
  const char* Shown;                        // what it shows once left
  const char* Refused;                      // a text it refuses
  bool OpensFocused = false;                // the window gives it the focus as it opens: no click enters it
  std::function<std::string()> Stored = {}; // the value the window took from it, where it takes it on leaving
};

TEST_F(NumberFields, ClickAndTypeReplaceTheValueAndANonNumberIsRefusedNamingTheField) {
  auto* product = CatalogWindowAs<TProductWnd>("TProductWnd");
  ASSERT_NE(product, nullptr);
  TReminder demand;
  tvx::notes::FillReminderSample(demand, dkPaymentDemand, Settings().DemandTemplate());
  TVindicationAdvancedWnd advanced;
  TSettingsPageSales sales;
  TPaymentWnd payment;
  TExchangeRateWnd rate;
  // The window opened as its opener opens it, showing the field.
  const auto opening = [](QWidget& window, QWidget* field, std::function<void()> open) {
    return [&window, field, open] {
      open();
      window.show();
      return field;
    };
  };
  const auto newProduct = [product] {
    product->ObjectId = 0;
    product->SetEditMode(emOwnObject);
  };
  const auto demandsRate = [&] {
    advanced.FDocument = &demand;
    advanced.LoadFromDocument();
    advanced.RBSingleInterestRate->setChecked(true);
  };
  const auto salesSettings = [&] {
    Settings().SetDiscountType(tvx::settings::kDiscountForDocument); // the discount field shows for it
    sales.LoadSettings(&Settings());
  };
  const auto nothing = [] {};
  const TFieldCase cases[] = {
      {"price", "product", opening(*product, product->ENetPrice, newProduct), "Cena netto", "3,20", "3,20", "3,2x",
       false, [product] { return PriceToStr(product->FProduct->NetPrice.Value(), 2); }},
      {"percent", "product", opening(*product, product->EDiscount, newProduct), "Rabat (%)", "5", "5", "pięć"},
      {"VAT rate", "product", opening(*product, product->CBTaxRate, newProduct), "Stawka VAT (%)", "8", "8", "osiem"},
      {"percent", "the demand's advanced dialog", opening(advanced, advanced.ESingleInterestRate, demandsRate),
       "Jedna stawka dla wszystkich dokumentów", "11,5", "11,5", "11,5,1"},
      {"percent", "the sales settings page", opening(sales, sales.EDiscount, salesSettings), "Rabaty", "2,5", "2,5",
       "2-5"},
      {"VAT rate", "the sales settings page", opening(sales, sales.CBTaxRate, salesSettings), "% VAT (ogólna)", "5",
       "5", "-5"},
      {"amount", "a payment", opening(payment, payment.EAmount, nothing), "Kwota", "120,50", "120,50", "120 zł 50 gr"},
      {"rate", "the exchange rate", opening(rate, rate.ERate, nothing), "Kurs waluty", "4,3210", "4,3210", "0",
       /*OpensFocused=*/true},
  };
  for (const TFieldCase& c : cases) {
    SCOPED_TRACE(std::string(c.Kind) + " in " + c.Window);
    QWidget* field = c.Open();
    ASSERT_NE(NumberFieldKind(field), TNumberKind::None) << "made a number field";
    EXPECT_TRUE(NumberFieldCaption(field).startsWith(QString::fromUtf8(c.Caption)))
        << NumberFieldCaption(field).toStdString();

    if (c.OpensFocused)
      ActivateWindowOf(field);
    else
      UserClicks(field);
    ASSERT_TRUE(field->hasFocus());
    UserTypes(QString::fromUtf8(c.Typed));
    EXPECT_EQ(FieldText(field).toStdString(), c.Typed) << "what is typed replaces the text";
    UserPresses(Qt::Key_Tab);
    EXPECT_EQ(FieldText(field).toStdString(), c.Shown);
    if (c.Stored) {
      EXPECT_EQ(c.Stored(), c.Shown) << "the window took the typed value";
    }

    UserClicks(field);
    UserTypes(QString::fromUtf8(c.Refused));
    Fakes.Boxes->Expect(IDOK, "„" + std::string(c.Caption));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(FieldText(field).toStdString(), c.Shown) << "the refused text leaves the value";
    if (c.Stored) {
      EXPECT_EQ(c.Stored(), c.Shown) << "the window's value stays";
    }
    ASSERT_FALSE(Fakes.Boxes->Shown().empty());
    EXPECT_NE(Fakes.Boxes->Shown().back().Text.find(c.Refused), std::string::npos) << "the message quotes the text";
    EXPECT_TRUE(field->hasFocus()) << "the field has the focus back";
    field->window()->hide();
  }
}

} // namespace

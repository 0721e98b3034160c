// The program's number fields as a user meets them, each kind in the windows that have it (the
// product card, the demand's advanced dialog, a settings page, a payment, the exchange rate): a
// click into the field and typing replace its text; a text that is no number stays in the field
// left, marked and noted beside it naming the field, the field's value unchanged, and takes none
// of the keys typed next. A click on the window's Save or OK with such a text in the field goes no
// further: the window stays with the text in the field.
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/settings_pages.h"
#include "app/settings/settings_rules.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/notemarkup/reminder_sample.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "features/customers/windows/customer_frame.h"
#include "features/customers/windows/customer_wnd.h"
#include "features/documents/windows/payment_document_factory.h"
#include "features/documents/windows/payment_wnd.h"
#include "features/fiscal/windows/novitus_windows.h"
#include "features/invoices/windows/items/discount_wnd.h"
#include "features/payments/windows/payment_receipt_wnd.h"
#include "features/products/windows/product_wnd.h"
#include "features/vindication/rules/vindication_editor.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/number_field.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using Qmdataspace::dkPaymentDemand;
using Qmdataspace::TProduct;
using Qmdataspace::TReminder;

namespace {

class NumberFields : public tvx::app::testing::ProgramRoadFixture {
protected:
  // The note shown in the window leaves every button of the window readable.
  static void ExpectNoteClearOfButtons(QWidget* window) {
    const QLabel* shown = ShownRefusalNote(window);
    ASSERT_NE(shown, nullptr) << "the note is shown";
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
      if (!button->isVisibleTo(window)) continue;
      EXPECT_FALSE(shown->geometry().intersects(QRect(button->mapTo(window, QPoint()), button->size())))
          << "the note lies over \"" << button->text().toStdString() << "\"";
    }
  }
};

// The text a field shows: a line edit's, an editable combo box's.
QString FieldText(QWidget* field) {
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
  return static_cast<QLineEdit*>(field)->text();
}

// The windows whose number fields the tests type into, each shown as its opener shows it.
struct TNumberWindows {
  TNumberWindows() : Product(CatalogWindowAs<TProductWnd>("TProductWnd")) {
    tvx::notes::FillReminderSample(Demand, dkPaymentDemand, Settings().DemandTemplate());
  }
  // Opens the window and answers the field.
  static std::function<QWidget*()> Opening(QWidget& window, QWidget* field, std::function<void()> open) {
    return [&window, field, open] {
      open();
      window.show();
      return field;
    };
  }
  std::function<QWidget*()> Plain(QWidget& window, QWidget* field) {
    return Opening(window, field, [] {});
  }
  std::function<QWidget*()> NewProduct(QWidget* field) {
    return Opening(*Product, field, [product = Product] {
      product->ObjectId = 0;
      product->SetEditMode(emOwnObject);
    });
  }
  std::function<QWidget*()> DemandsRate() {
    return Opening(Advanced, Advanced.ESingleInterestRate, [this] {
      Advanced.FDocument = &Demand;
      Advanced.LoadFromDocument();
      Advanced.RBSingleInterestRate->setChecked(true);
    });
  }
  std::function<QWidget*()> SalesSettings(QWidget* field) {
    return Opening(Sales, field, [this] {
      Settings().SetDiscountType(tvx::settings::kDiscountForDocument); // the discount field shows for it
      Sales.LoadSettings(&Settings());
    });
  }

  TProductWnd* Product;
  TReminder Demand;
  TVindicationAdvancedWnd Advanced;
  TSettingsPageSales Sales;
  TPaymentWnd Payment;
  TExchangeRateWnd Rate;
};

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
  TNumberWindows w;
  ASSERT_NE(w.Product, nullptr);
  TProductWnd* product = w.Product;
  const TFieldCase cases[] = {
      {"price", "product", w.NewProduct(product->ENetPrice), "Cena netto", "3,20", "3,20", "3,2x", false,
       [product] { return PriceToStr(product->FProduct->NetPrice.Value(), 2); }},
      {"percent", "product", w.NewProduct(product->EDiscount), "Rabat (%)", "5", "5", "pięć"},
      {"VAT rate", "product", w.NewProduct(product->CBTaxRate), "Stawka VAT (%)", "8", "8", "osiem"},
      {"percent", "the demand's advanced dialog", w.DemandsRate(), "Jedna stawka dla wszystkich dokumentów", "11,5",
       "11,5", "11,5,1"},
      {"percent", "the sales settings page", w.SalesSettings(w.Sales.EDiscount), "Rabaty", "2,5", "2,5", "2-5"},
      {"VAT rate", "the sales settings page", w.SalesSettings(w.Sales.CBTaxRate), "% VAT (ogólna)", "5", "5", "-5"},
      {"amount", "a payment", w.Plain(w.Payment, w.Payment.EAmount), "Kwota", "120,50", "120,50", "120 zł 50 gr"},
      {"rate", "the exchange rate", w.Plain(w.Rate, w.Rate.ERate), "Kurs waluty", "4,3210", "4,3210", "0",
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
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(FieldText(field).toStdString(), c.Refused) << "the refused text stays";
    if (c.Stored) {
      EXPECT_EQ(c.Stored(), c.Shown) << "the window's value stays";
    }
    EXPECT_TRUE(Fakes.Boxes->Shown().empty()) << "no box takes the next keys";
    const std::string note = RefusalNoteOf(field).toStdString();
    EXPECT_NE(note.find("„" + std::string(c.Caption)), std::string::npos) << note;
    EXPECT_NE(note.find(c.Refused), std::string::npos) << "the note quotes the text";
    EXPECT_FALSE(field->hasFocus()) << "the focus went on";
    field->window()->hide();
  }
}

// A number its field cannot keep as typed is refused as it is left, naming the field and what it
// takes, never rounded or cut into another value: an amount's third decimal (most often a
// thousands point), a percentage past 100, an interest rate past its bound, a rate of zero or of
// more digits than it keeps. The field's value stays; a value it takes, typed next, is shown as
// typed, is the value the window keeps, and takes the mark and the note away.
TEST_F(NumberFields, ANumberItsKindCannotKeepIsRefusedNamingTheFieldAndWhatItTakes) {
  TNumberWindows w;
  ASSERT_NE(w.Product, nullptr);
  TProductWnd* product = w.Product;
  Qmdataspace::TRegularInvoice invoice;
  TDiscountWnd discounts;
  const auto allLines = TNumberWindows::Opening(discounts, discounts.EProductsTotal, [&] {
    discounts.SetDocument(&invoice);
    discounts.LoadControls();
    discounts.RBProducts->setChecked(true);
    discounts.RBProductsTotal->setChecked(true);
    discounts.UpdateInterface();
  });
  const std::string nines(20, '9');
  const std::string largest = "10000000000000,01";
  struct TCase {
    const char* Window;
    std::function<QWidget*()> Open;
    const char* Caption;
    std::string Refused;
    const char* Says; // what the note says the field takes
    std::string Taken;
    std::function<std::string()> Kept = {}; // the value the window keeps, where it takes it on leaving
    std::string Shown = {};                 // as the field shows the value taken, where not as typed
  };
  const TCase cases[] = {
      {"the product's price", w.NewProduct(product->ENetPrice), "Cena netto", "0,00005",
       "najwyżej cztery miejsca po przecinku", largest,
       [product] { return CurrToStrLng(product->FProduct->NetPrice.Value(), 2, true, false); },
       "10\u00A0000\u00A0000\u00A0000\u00A0000,01"},
      {"the product's discount", w.NewProduct(product->EDiscount), "Rabat (%)", "150", "od 0 do 100", "15"},
      {"the product's discount of five decimals", w.NewProduct(product->EDiscount), "Rabat (%)", "12,34567",
       "najwyżej 4 miejsca po przecinku", "12,3456"},
      {"the product's discount just below 100", w.NewProduct(product->EDiscount), "Rabat (%)", "99,99999",
       "najwyżej 4 miejsca po przecinku", "99,9999"},
      {"the product's VAT rate", w.NewProduct(product->CBTaxRate), "Stawka VAT (%)", "150", "od 0 do 100", "23"},
      {"the discount window's discount of all lines", allLines, "Dla wszystkich pozycji (%)", "150", "od 0 do 100",
       "15"},
      {"the demand's interest rate", w.DemandsRate(), "Jedna stawka dla wszystkich dokumentów", "1001", "od 0 do 1000",
       "11,5"},
      {"the demand's interest rate of five decimals", w.DemandsRate(), "Jedna stawka dla wszystkich dokumentów",
       "11,23456", "najwyżej 4 miejsca po przecinku", "11,2345"},
      {"the default discount", w.SalesSettings(w.Sales.EDiscount), "Rabaty", "150", "od 0 do 100", "15"},
      {"the default VAT rate", w.SalesSettings(w.Sales.CBTaxRate), "% VAT (ogólna)", nines, "od 0 do 100", "5"},
      {"a payment's amount", w.Plain(w.Payment, w.Payment.EAmount), "Kwota", "12.345",
       "najwyżej dwa miejsca po przecinku", "12,35"},
      {"a payment's amount of a half grosz", w.Plain(w.Payment, w.Payment.EAmount), "Kwota", "0,005",
       "najwyżej dwa miejsca po przecinku", largest},
      {"the exchange rate", w.Plain(w.Rate, w.Rate.ERate), "Kurs waluty", nines, "co do ostatniej cyfry", "4,3210"},
      {"the exchange rate of zero", w.Plain(w.Rate, w.Rate.ERate), "Kurs waluty", "0", "większą od zera", "4,3210"},
      {"the exchange rate of five decimals", w.Plain(w.Rate, w.Rate.ERate), "Kurs waluty", "4,12345",
       "najwyżej 4 miejsca po przecinku", "4,1234"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Window);
    QWidget* field = c.Open();
    ActivateWindowOf(field);
    const std::string kept = c.Kept ? c.Kept() : std::string();
    UserClicks(field);
    UserTypes(QString::fromStdString(c.Refused));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(FieldText(field).toStdString(), c.Refused) << "the refused text stays as typed";
    const std::string note = RefusalNoteOf(field).toStdString();
    EXPECT_NE(note.find("„" + std::string(c.Caption)), std::string::npos) << note;
    EXPECT_NE(note.find(c.Says), std::string::npos) << note;
    ExpectNoteClearOfButtons(field->window());
    if (c.Kept) {
      EXPECT_EQ(c.Kept(), kept) << "the window's value stays";
    }

    UserClicks(field);
    UserTypes(QString::fromStdString(c.Taken));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(FieldText(field).toStdString(), c.Shown.empty() ? c.Taken : c.Shown) << "shown as it is kept";
    EXPECT_TRUE(RefusalNoteOf(field).isEmpty()) << "the note went: " << RefusalNoteOf(field).toStdString();
    if (c.Kept) {
      EXPECT_EQ(c.Kept(), "10\u00A0000\u00A0000\u00A0000\u00A0000,01") << "kept to its last grosz";
    }
    EXPECT_TRUE(Fakes.Boxes->Shown().empty());
    field->window()->hide();
  }
}

// The customer's discount refused on the first tab: the note goes when the user clicks another tab,
// whose fields it would lie over, and comes back with the field entered again.
TEST_F(NumberFields, ARefusalNoteGoesWithItsTab) {
  auto* customer = CatalogWindowAs<TCustomerWnd>("TCustomerWnd");
  ASSERT_NE(customer, nullptr);
  customer->ObjectId = 0;
  customer->SetEditMode(emOwnObject);
  customer->show();
  QLineEdit* discount = customer->CustomerFrame->EDiscount;
  ASSERT_EQ(customer->PGC->currentWidget(), customer->TSBasic);
  ActivateWindowOf(discount);
  UserClicks(discount);
  UserTypes(QStringLiteral("150"));
  UserPresses(Qt::Key_Tab);
  TGuiDriver::ProcessEvents();
  ASSERT_FALSE(RefusalNoteOf(discount).isEmpty());
  ExpectNoteClearOfButtons(customer);
  QTabBar* tabs = customer->PGC->tabBar();
  for (const int tab : {1, 2}) {
    SCOPED_TRACE(tab);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    TGuiDriver::ProcessEvents();
    ASSERT_EQ(customer->PGC->currentIndex(), tab);
    EXPECT_EQ(ShownRefusalNote(customer), nullptr) << "no note over the fields of another tab";
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    UserClicks(discount);
    EXPECT_NE(ShownRefusalNote(customer), nullptr) << "back in the field, its note again";
  }
  UserTypes(QStringLiteral("15"));
  UserPresses(Qt::Key_Tab);
  customer->hide();
}

// What the user saw as the window was closed at the end of the play: the field's text, whether it
// had the focus.
class TSeenAtClose : public QObject {
public:
  TSeenAtClose(QWidget* window, QWidget* field) : FField(field) { window->installEventFilter(this); }
  bool Closed = false;
  QString Text;
  bool Focused = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close && !Closed) {
      Closed = true;
      Text = FieldText(FField);
      const QWidget* focused = QApplication::focusWidget();
      Focused = focused && (focused == FField || FField->isAncestorOf(focused));
    }
    return false;
  }

private:
  QWidget* FField;
};

struct TRefusalCase {
  const char* Window;
  const char* WindowClass;             // as the play names a window it left open
  std::function<void()> Run;           // runs the window modally, as its command does
  QWidget* Field;                      // the number field the user types into
  QWidget* Before = nullptr;           // clicked first, where the field waits for it
  QPushButton* Button;                 // Save or OK
  const char* Caption;                 // as the message names the field
  const char* Typed;                   // not a number
  std::function<std::string()> Stored; // what the store, the settings or the document hold
};

// Typed into a number field and the window's Save or OK clicked at once: the window stays, the
// field holds the typed text and the focus, the message names the field, and nothing is stored.
TEST_F(NumberFields, SaveOrOKWithANonNumberInTheFieldKeepsTheWindowAndStoresNothing) {
  const THintsAsInANewCompany hints;
  auto* product = CatalogWindowAs<TProductWnd>("TProductWnd");
  auto* settings = CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  auto* kp = CatalogWindowAs<TPaymentReceiptWnd>("TPaymentReceiptWnd");
  ASSERT_NE(product, nullptr);
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(kp, nullptr);
  auto* sales = dynamic_cast<TSettingsPageSales*>(settings->PageOfClass("TSettingsPageSales"));
  ASSERT_NE(sales, nullptr);
  TReminder demand;
  tvx::notes::FillReminderSample(demand, dkPaymentDemand, Settings().DemandTemplate());
  TVindicationAdvancedWnd advanced;
  const std::string iniFile = IniFile();
  const auto count = [](TObjectType type) { return std::to_string(Dbstorage::DBStorage().Count(type)); };

  const TRefusalCase cases[] = {
      {"the product window", "TProductWnd",
       [product] {
         product->ObjectId = 0;
         product->SetEditMode(emOwnObject);
         product->ShowModal();
       },
       product->ENetPrice, nullptr, product->BSave, "Cena netto", "abc", [count] { return count(otProduct); }},
      {"the sales settings page", "TAppSettingsWnd",
       [settings, sales] {
         settings->SelectPage(sales);
         settings->ShowModal();
       },
       sales->CBTaxRate, nullptr, settings->BOK, "% VAT (ogólna)", "abc",
       [iniFile] { return std::to_string(Settings().TaxRate()) + "\n" + StoredSettingsText(iniFile); }},
      {"a KP", "TPaymentReceiptWnd",
       [] {
         Qmdataspace::TDocumentKind kind = Qmdataspace::dkCashInSlip;
         tvx::factory::NewPaymentDocument(kind, nullptr, nullptr);
       },
       kp->EAmount, nullptr, kp->BOK, "Kwota", "12O,50", [count] { return count(otPaymentDocument); }},
      {"the demand's advanced window", "TVindicationAdvancedWnd", [&] { advanced.Edit(demand); },
       advanced.ESingleInterestRate, advanced.RBSingleInterestRate, advanced.BOK,
       "Jedna stawka dla wszystkich dokumentów", "abc",
       [&demand] {
         const tvx::vindication::TAdvancedValues values = tvx::vindication::AdvancedValuesOf(demand);
         return std::to_string(values.InterestMode) + " " + values.RateText;
       }},
  };
  for (const TRefusalCase& c : cases) {
    SCOPED_TRACE(c.Window);
    const std::string stored = c.Stored();
    TSeenAtClose seen(c.Field->window(), c.Field);
    Fakes.Boxes->Expect(IDOK, "„" + std::string(c.Caption) + "” przyjmuje");
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    QTimer::singleShot(0, c.Field, c.Run);
    TDesktopUser user;
    if (c.Before) user.Click(c.Before);
    // The click lands in the text, an editable combo box's line edit.
    auto* combo = qobject_cast<QComboBox*>(c.Field);
    user.Click(combo && combo->lineEdit() ? combo->lineEdit() : c.Field)
        .TypeIntoFocus(QString::fromUtf8(c.Typed))
        .Click(c.Button);
    EXPECT_EQ(user.Play(), std::vector<std::string>{c.WindowClass}) << "the window stayed open";
    EXPECT_TRUE(seen.Closed);
    EXPECT_EQ(seen.Text.toStdString(), c.Typed) << "the field holds the typed text";
    EXPECT_TRUE(seen.Focused) << "and the focus";
    ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "one message";
    const std::string& message = Fakes.Boxes->Shown().back().Text;
    EXPECT_NE(message.find(c.Typed), std::string::npos) << message;
    EXPECT_NE(message.find("Nic nie zapisano"), std::string::npos) << message;
    EXPECT_EQ(c.Stored(), stored) << "nothing stored";
  }
}

// A new product's price of fifteen and of sixteen significant digits with four decimals, and its
// discount of four decimals, as typed into the card: the field shows the price as typed once left,
// the gross price follows to its last decimal, and the store keeps both and the discount exactly;
// the card opened again shows them so.
TEST_F(NumberFields, AProductsPriceAndDiscountAreKeptToTheirLastDecimal) {
  auto* product = CatalogWindowAs<TProductWnd>("TProductWnd");
  ASSERT_NE(product, nullptr);
  struct TCase {
    const char* Typed;
    const char* Shown;
    const char* Gross; // at the new product's 23 %
    int64_t NetUnits, GrossUnits;
  };
  const TCase cases[] = {
      {"12345678901,2345", "12\u00A0345\u00A0678\u00A0901,2345", "15\u00A0185\u00A0185\u00A0048,5184", 123456789012345,
       151851850485184},
      {"123456789012,3456", "123\u00A0456\u00A0789\u00A0012,3456", "151\u00A0851\u00A0850\u00A0485,1851",
       1234567890123456, 1518518504851851},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    product->ObjectId = 0;
    product->SetEditMode(emOwnObject);
    QTimer::singleShot(0, product, [product] { product->ShowModal(); });
    TDesktopUser user;
    QString net, gross;
    user.Click(product->EName)
        .TypeIntoFocus(QStringLiteral("Koparka ") + QString::number(&c - cases))
        .Click(product->ENetPrice)
        .TypeIntoFocus(QString::fromUtf8(c.Typed))
        .Press(Qt::Key_Tab)
        .Look([&] {
          net = product->ENetPrice->text();
          gross = product->EGrossPrice->text();
        })
        .Click(product->EDiscount)
        .TypeIntoFocus(QStringLiteral("12,3456"))
        .Click(product->BSave);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "Save closed the window";
    EXPECT_EQ(net.toStdString(), c.Shown) << "the price left shows as typed";
    EXPECT_EQ(gross.toStdString(), c.Gross);
    ASSERT_NE(product->ObjectId, 0) << "the product is stored";
    TProduct stored;
    stored.SetId(static_cast<uint32_t>(product->ObjectId));
    LoadObject(stored);
    EXPECT_EQ(stored.TaxRate.Value(), 23);
    EXPECT_EQ(stored.NetPrice.Value(), Currency::FromRaw(c.NetUnits));
    EXPECT_EQ(stored.GrossPrice.Value(), Currency::FromRaw(c.GrossUnits));
    EXPECT_EQ(stored.Discount.Value(), 0.123456);

    // Opened again, the card shows what the store keeps.
    product->SetEditMode(emOwnObject);
    QTimer::singleShot(0, product, [product] { product->ShowModal(); });
    TDesktopUser again;
    again
        .Look([&] {
          net = product->ENetPrice->text();
          gross = product->EGrossPrice->text();
          EXPECT_EQ(product->EDiscount->text().toStdString(), "12,3456");
        })
        .Click(product->BCancel);
    EXPECT_EQ(again.Play(), std::vector<std::string>{});
    EXPECT_EQ(net.toStdString(), c.Shown);
    EXPECT_EQ(gross.toStdString(), c.Gross);
  }
}

// A new product's price left with a text the field refuses (two separators, a letter after the
// digits, a date), then stock management turned on, which saves the product first: the switch
// refuses the text naming the field before it asks anything, with the product page and the focus back at it, and
// neither the product nor a stock item is stored, nor a price made of the text's digits.
TEST_F(NumberFields, ANewProductsStockSwitchWithARefusedPriceStoresNothing) {
  const THintsAsInANewCompany hints;
  auto* product = CatalogWindowAs<TProductWnd>("TProductWnd");
  ASSERT_NE(product, nullptr);
  const auto stored = [] {
    return std::to_string(Dbstorage::DBStorage().Count(otProduct)) + " products, " +
           std::to_string(Dbstorage::DBStorage().Count(otStockItem)) + " stock items";
  };
  const std::string before = stored();
  for (const char* typed : {"1.5.0", "3,2x", "15.01.2026"}) {
    SCOPED_TRACE(typed);
    // The switch asks the window's gate first: the refusal names the field, and nothing is asked.
    Fakes.Boxes->Expect(IDOK, "„Cena netto” przyjmuje tylko liczbę");
    QTimer::singleShot(0, product, [product] {
      product->ObjectId = 0;
      product->SetEditMode(emOwnObject);
      product->ShowModal();
    });
    TDesktopUser user;
    QString text;
    bool focused = false;
    bool productPage = false;
    user.Click(product->EName)
        .TypeIntoFocus(QStringLiteral("Zszywacz"))
        .Click(product->ENetPrice)
        .TypeIntoFocus(QString::fromUtf8(typed))
        .Press(Qt::Key_Tab)
        .Look([product] {
          QTabBar* tabs = product->PGC->tabBar();
          QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        })
        .Click(product->BStockSwitch)
        .Look([&] {
          text = product->ENetPrice->text();
          focused = QApplication::focusWidget() == product->ENetPrice;
          productPage = product->PGC->currentWidget() == product->TSProduct;
        });
    EXPECT_EQ(user.Play(), std::vector<std::string>{"TProductWnd"}) << "the window stayed open";
    EXPECT_TRUE(Fakes.Boxes->Done()) << "the save asked for and refused";
    EXPECT_EQ(text.toStdString(), typed) << "the field holds the typed text";
    EXPECT_TRUE(focused) << "and the focus";
    EXPECT_TRUE(productPage);
    EXPECT_EQ(product->FStockItemId, 0u);
    EXPECT_EQ(stored(), before) << "nothing stored";
  }
}

// A field left with a text it refuses, and the user typing on at once into the next field they
// clicked: every key lands in that field, the refused text stays in its own, noted beside it; the
// window's Save or OK refuses it then, with the window open, and stores nothing.
TEST_F(NumberFields, ARefusalOnLeavingAFieldTakesNoneOfTheKeysTypedNext) {
  const THintsAsInANewCompany hints;
  auto* kp = CatalogWindowAs<TPaymentReceiptWnd>("TPaymentReceiptWnd");
  ASSERT_NE(kp, nullptr);
  TNovitusFiscalDeviceSetupWnd& setup = NovitusFiscalDeviceSetupWnd();
  TNovitusFiscalDeviceCommPortWnd& ports = setup.PortWindow();
  setup.FPortConfigString = "PortName=TCP/IP;Host=kasa;Port=6001;ConnectionTimeout=5000;Timeout=5000";
  struct TCase {
    const char* Window;
    std::vector<std::string> OpenWindows;     // the modal windows up while the fields are shown
    std::function<void()> Run;                // runs the window modally, as its command does
    std::function<void(TDesktopUser&)> Reach; // the clicks that bring the fields up
    QLineEdit* Refusing;                      // where the refused text is typed
    const char* Refused;
    QLineEdit* Next; // the field clicked next
    const char* TypedNext;
    QPushButton* Button; // Save or OK
    const char* Caption; // as the note and the message name the refusing field
    std::function<std::string()> Stored;
  };
  const TCase cases[] = {
      {"a KP",
       {"TPaymentReceiptWnd"},
       [] {
         Qmdataspace::TDocumentKind kind = Qmdataspace::dkCashInSlip;
         tvx::factory::NewPaymentDocument(kind, nullptr, nullptr);
       },
       [](TDesktopUser&) {},
       kp->EAmount,
       "12O,50",
       kp->EAgreement,
       "zapłata gotówką",
       kp->BOK,
       "Kwota",
       [] { return std::to_string(Dbstorage::DBStorage().Count(otPaymentDocument)); }},
      {"the fiscal device's TCP port",
       {"TNovitusFiscalDeviceCommPortWnd", "TNovitusFiscalDeviceSetupWnd"},
       [&setup] { setup.ShowModal(); },
       [&setup](TDesktopUser& user) { user.Click(setup.BCommunicationPort); },
       ports.ETCPIPPort,
       "6OOO",
       ports.ETCPIPTimeout,
       "4000",
       ports.BOK,
       "Port",
       [&setup] { return setup.FPortConfigString; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Window);
    const std::string stored = c.Stored();
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    QTimer::singleShot(0, c.Run);
    TDesktopUser user;
    c.Reach(user);
    QString refusing, next, note;
    bool nextFocused = false;
    std::size_t boxesSeen = 0;
    user.Click(c.Refusing)
        .TypeIntoFocus(QString::fromUtf8(c.Refused))
        .Click(c.Next)
        .TypeIntoFocus(QString::fromUtf8(c.TypedNext))
        .Look([&] {
          refusing = c.Refusing->text();
          next = c.Next->text();
          note = RefusalNoteOf(c.Refusing);
          nextFocused = c.Next->hasFocus();
          boxesSeen = Fakes.Boxes->Shown().size();
        });
    Fakes.Boxes->Expect(IDOK, "„" + std::string(c.Caption) + "” przyjmuje");
    user.Click(c.Button);
    EXPECT_EQ(user.Play(), c.OpenWindows) << "the window stayed open";
    EXPECT_EQ(next.toStdString(), c.TypedNext) << "every key in the field clicked";
    EXPECT_TRUE(nextFocused);
    EXPECT_EQ(refusing.toStdString(), c.Refused) << "the refused text stays";
    EXPECT_NE(note.toStdString().find("„" + std::string(c.Caption) + "”"), std::string::npos) << note.toStdString();
    EXPECT_EQ(boxesSeen, boxes) << "no box while typing";
    ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "the one message, at Save or OK";
    EXPECT_NE(Fakes.Boxes->Shown().back().Text.find("Nic nie zapisano"), std::string::npos);
    EXPECT_EQ(c.Stored(), stored) << "nothing stored";
  }
  EXPECT_TRUE(Fakes.Boxes->Done());
}

} // namespace

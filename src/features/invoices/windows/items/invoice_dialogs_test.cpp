// The discount and funds windows with their frames, and the small invoice dialogs.
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/document_kinds.h"
#include "core/data/invoice_cycle.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/translation/testing/language_fixture.h"
#include "features/invoices/windows/items/discount_wnd.h"
#include "features/invoices/windows/items/funds_wnd.h"
#include "features/invoices/windows/items/small_invoice_dialogs.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using namespace Qmdataspace;

namespace {

// Checks the dialogs against documents built in memory: what the controls show after loading, and
// what the document holds after storing. Expected texts such as "7,5" and "dla produktów" are
// written for the Polish language and default regional settings that the fixture puts in place.
// The discount and funds tests call the windows' load and store methods directly, without showing
// them. The payments test runs its window modally through TGuiDriver and works on Settings(), so
// it first writes the values it starts from.
class InvoiceDialogs : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    // Default settings keep the number formats independent of what ran before.
    SetRegionalSettings(TRegionalSettings{});
  }
  // As a member it is built before SetUp and lives until the fixture is destroyed, so it spans the
  // whole test.
  TActiveLanguage Polish{kGuiPolishPart1};
};

// --- discounts

TEST_F(InvoiceDialogs, DiscountWindowLoadsTheDocumentsChoice) {
  // Type 2 has to check two radio buttons, RBProducts and RBProductsTotal under it. The fractions
  // 0.075 and 0.1 are shown as 7,5 and 10, and only the percentage of the chosen type can be
  // edited.
  TRegularInvoice invoice;
  invoice.InvoiceData()->DiscountType.SetValue(2);
  invoice.InvoiceData()->Discount.SetValue(0.075);
  invoice.Purchaser()->Discount.SetValue(0.1);
  TDiscountWnd wnd;
  wnd.SetDocument(&invoice);
  wnd.LoadControls();
  EXPECT_TRUE(wnd.RBProducts->isChecked());
  EXPECT_TRUE(wnd.RBProductsTotal->isChecked());
  EXPECT_EQ(wnd.EProductsTotal->text(), "7,5");
  EXPECT_EQ(wnd.ECustomer->text(), "10");
  EXPECT_TRUE(wnd.EProductsTotal->isEnabled());
  EXPECT_FALSE(wnd.ECustomer->isEnabled());

  // Per-line discounts keep the stored document discount.
  wnd.RBIndividualProducts->setChecked(true);
  // The line choice under RBProducts is stored as type 3.
  wnd.StoreControls();
  EXPECT_EQ(invoice.InvoiceData()->DiscountType.Value(), 3u);
  EXPECT_DOUBLE_EQ(invoice.InvoiceData()->Discount.Value(), 0.075);
}

TEST_F(InvoiceDialogs, DiscountPercentagesAreStoredAsFractionsWithinAHundredPercent) {
  struct Case {
    const char* typed;
    double stored;
  };
  // A text the field refuses (before OK stores anything, a percentage past 100 among them) stores
  // nothing, not its digits nor a hundred percent.
  const Case cases[] = {{"-10", 0}, {"150", 0}, {"100", 1.0}, {"12,5", 0.125}, {"abc", 0}};
  for (const Case& c : cases) {
    // A new invoice for each case keeps one case's stored percentage from passing for the result
    // of the next.
    TRegularInvoice invoice;
    TDiscountWnd wnd;
    wnd.SetDocument(&invoice);
    wnd.LoadControls();
    wnd.RBProducts->setChecked(true);
    wnd.RBProductsTotal->setChecked(true);
    wnd.EProductsTotal->setText(c.typed);
    wnd.StoreControls();
    // The type is stored even when the percentage is refused.
    EXPECT_EQ(invoice.InvoiceData()->DiscountType.Value(), 2u) << c.typed;
    EXPECT_DOUBLE_EQ(invoice.InvoiceData()->Discount.Value(), c.stored) << c.typed;

    wnd.RBCustomer->setChecked(true);
    // setChecked emits no clicked signal, so the refresh is called by hand.
    wnd.UpdateInterface();
    wnd.ECustomer->setText(c.typed);
    wnd.StoreControls();
    // The customer's percentage belongs to the purchaser, not to the invoice data checked above.
    EXPECT_DOUBLE_EQ(invoice.Purchaser()->Discount.Value(), c.stored) << c.typed;
  }
}

TEST_F(InvoiceDialogs, DailyReportOffersNoCustomerDiscount) {
  TDailyReport report;
  // A discount of 0.2 is set where the report has a purchaser, so the "0" expected below means
  // that the window passes over it.
  if (TCustomer* customer = report.Purchaser()) customer->Discount.SetValue(0.2);
  TDiscountWnd wnd;
  // The allowed kinds are set before LoadControls, the order the item grid uses too.
  wnd.SetAllowedKinds(dkbDocument | dkbLine);
  wnd.SetDocument(&report);
  wnd.LoadControls();
  EXPECT_FALSE(wnd.RBCustomer->isEnabled());
  EXPECT_EQ(wnd.ECustomer->text(), "0");
  // Choosing no discount has no bit among the kinds, so it stays available whatever they are.
  EXPECT_TRUE(wnd.RBNoDiscounts->isEnabled());
}

TEST_F(InvoiceDialogs, RecurringTemplateStoresNoCustomerPercentage) {
  TInvoiceCycle cycle;
  TBasicInvoice* invoice = cycle.RegularInvoice();
  ASSERT_NE(invoice, nullptr);
  // The template starts with 0.3 so that both effects can be seen: the window shows 0 instead, and
  // storing overwrites the 0.3 with 0.
  invoice->Purchaser()->Discount.SetValue(0.3);
  TDiscountWnd wnd;
  wnd.SetDocument(invoice);
  wnd.LoadControls();
  // click() runs the button's handlers as a user's click does. The customer's discount may be
  // chosen for a template, but its percentage cannot be typed.
  wnd.RBCustomer->click();
  EXPECT_TRUE(wnd.RBCustomer->isEnabled());
  EXPECT_FALSE(wnd.ECustomer->isEnabled());
  EXPECT_EQ(wnd.ECustomer->text(), "0");
  wnd.StoreControls();
  EXPECT_EQ(invoice->InvoiceData()->DiscountType.Value(), 1u);
  EXPECT_EQ(invoice->Purchaser()->Discount.Value(), 0.0);
}

TEST_F(InvoiceDialogs, DiscountTypeFrameRows) {
  TDiscountTypeFrame frame;
  // The rows do not follow the type numbers: row 0 is type 1, row 1 is type 3, row 2 is type 2 and
  // row 3 is type 0.
  const uint32_t rows[] = {1, 3, 2, 0};
  for (int row = 0; row < 4; ++row) {
    frame.CBDiscountType->setCurrentIndex(row);
    EXPECT_EQ(frame.GetDiscountType(), rows[row]);
  }
  frame.SetDiscountType(3);
  EXPECT_EQ(frame.CBDiscountType->currentText(), "dla produktów");
  // Type 3 has left row 1 selected, so an ignored type 7 must still find row 1.
  frame.SetDiscountType(7);
  EXPECT_EQ(frame.CBDiscountType->currentIndex(), 1) << "an unknown type leaves the row";
  // A cleared selection reads as type 0, the same as the last row.
  frame.CBDiscountType->setCurrentIndex(-1);
  EXPECT_EQ(frame.GetDiscountType(), 0u);
}

// --- funds

TEST_F(InvoiceDialogs, FundsWindowShowsAndStoresTheDeduction) {
  TRRInvoice invoice;
  TFundsWnd wnd;
  wnd.SetDocument(&invoice);
  wnd.LoadFromDocument();
  // These are a new invoice's own values; its fraction of 0.001 is shown as 0,1 percent.
  EXPECT_EQ(wnd.ENetPercent->text(), "0,1");
  EXPECT_EQ(wnd.EPerUnitRate->text(), "0,001");
  EXPECT_TRUE(wnd.RBMeasUnit->isChecked());
  EXPECT_FALSE(wnd.CBCompensate->isChecked());
  EXPECT_FALSE(wnd.ENetPercent->isEnabled()) << "disabled without the deduction";

  struct Case {
    const char* percent;
    double stored;
  };
  // A text the field refuses (before OK stores anything) leaves the percentage as it was.
  const Case cases[] = {{"2,5", 0.025}, {"-3", 0.025},        {"zw", 0.025},
                        {"-", 0.025},   {"0,1234", 0.001234}, {"0,12345", 0.001234}};
  // The cases share one invoice, so their order matters: the 0.025 stored by "2,5" must outlast
  // the three refused texts after it, until "0,1234" stores 0.001234.
  for (const Case& c : cases) {
    wnd.ENetPercent->setText(c.percent);
    wnd.StoreToDocument();
    EXPECT_NEAR(invoice.RRData()->FundNetPercent.Value(), c.stored, 1e-12) << c.percent;
  }
  wnd.EPerUnitRate->setText("0,0015");
  wnd.StoreToDocument();
  EXPECT_EQ(invoice.RRData()->FundPerUnitRate.Value(), Currency(0.0015L));
  wnd.EPerUnitRate->setText("abc");
  wnd.StoreToDocument();
  EXPECT_EQ(invoice.RRData()->FundPerUnitRate.Value(), Currency(0.0015L)) << "a refused text stores nothing";
  // The deduction has been off throughout, so the percentage and the rate are stored whether or
  // not it is chosen.
  EXPECT_FALSE(invoice.RRData()->CompensateFund.Value());
}

TEST_F(InvoiceDialogs, FundChoiceSwitchesTheMethodOnlyWhenTheUserPicks) {
  TGuiDriver driver;
  TRRInvoice invoice;
  // Fund 8 with method 1 is a pair that picking the fund would not give, so a switch made by
  // loading would show.
  invoice.RRData()->Fund.SetValue(8);
  invoice.RRData()->FundCompensationMethod.SetValue(1);
  TFundsWnd wnd;
  wnd.SetDocument(&invoice);
  wnd.LoadFromDocument();
  EXPECT_TRUE(wnd.RBMeasUnit->isChecked()) << "loading never switches the method";
  // This is fund 8, already the current row: picking it again must still switch the method.
  TGuiDriver::Choose(wnd.FundFrame->CBVatRRFund, "Ryb");
  EXPECT_TRUE(wnd.RBNetValue->isChecked());
  // Milk is row 0 in this frame and has to be read as fund 0, not as no deduction.
  TGuiDriver::Choose(wnd.FundFrame->CBVatRRFund, "Mleka");
  EXPECT_TRUE(wnd.RBMeasUnit->isChecked());
  wnd.CBCompensate->setChecked(true);
  wnd.StoreToDocument();
  EXPECT_EQ(invoice.RRData()->Fund.Value(), 0u);
  EXPECT_EQ(invoice.RRData()->FundCompensationMethod.Value(), 1u);
  EXPECT_TRUE(invoice.RRData()->CompensateFund.Value());
}

TEST_F(InvoiceDialogs, FundFramesWithAndWithoutNoDeduction) {
  TVatRRFundFrame withNone;
  TVatRRFundFrame2 funds;
  withNone.SetFund(kVatRRNoDeduction);
  EXPECT_EQ(withNone.CBVatRRFund->currentIndex(), 0);
  EXPECT_EQ(withNone.GetFund(), kVatRRNoDeduction);
  // With the leading row in place, fund 3 is at row 4 and must still come back as 3.
  withNone.SetFund(3);
  EXPECT_EQ(withNone.GetFund(), 3u);
  funds.SetFund(5);
  funds.SetFund(kVatRRNoDeduction);
  EXPECT_EQ(funds.GetFund(), 5u) << "the nine funds have no row for no deduction";
  // Only a cleared selection makes this frame report no deduction.
  funds.CBVatRRFund->setCurrentIndex(-1);
  EXPECT_EQ(funds.GetFund(), kVatRRNoDeduction);
}

// --- small dialogs

TEST_F(InvoiceDialogs, DocumentTypeFrameRows) {
  TDocumentTypeFrame frame;
  // Row 4 is also the reference for the next check, where a refused kind must leave the row
  // unchanged.
  frame.CBDocumentType->setCurrentIndex(4);
  EXPECT_EQ(frame.GetDocumentKind(), dkReceipt);
  frame.SetDocumentKind(dkCrtNote);
  EXPECT_EQ(frame.CBDocumentType->currentIndex(), 4) << "a correcting note is no default kind";
  frame.SetDocumentKind(dkDailyReport);
  EXPECT_EQ(frame.GetDocumentKind(), dkDailyReport);
}

TEST_F(InvoiceDialogs, InvoiceRemarksUseTheInvoicesPhrases) {
  TInvoiceRemarksWnd wnd;
  EXPECT_EQ(wnd.GetDictionaryKind(), kInvoiceRemarksDictionary);
  EXPECT_EQ(wnd.GetDictionaryTag(), 1);
}

TEST_F(InvoiceDialogs, PaymentsOptionsEnableAndCancelLeavesTheSettings) {
  TGuiDriver driver;
  Settings().SetShowPaymentTerms(false);
  // Highlighting is on while the payment column is off, so the disabled controls below depend on
  // the column and not on their own setting.
  Settings().SetHilightOverdue(true);
  Settings().SetPaymentOverdue(4);
  TInvoicesListPaymentsWnd wnd;
  // The steps are registered before ShowModal, which returns only once the window has closed.
  driver.ExpectModal<TInvoicesListPaymentsWnd>([](TInvoicesListPaymentsWnd& w) {
    EXPECT_FALSE(w.CBHighlightOverdue->isEnabled());
    EXPECT_FALSE(w.UDOverdue->isEnabled());
    EXPECT_EQ(w.UDOverdue->value(), 4);
    EXPECT_TRUE(TGuiDriver::Find<QLineEdit>(&w, "UDOverdue/EOverdue")->isReadOnly());
    w.CBShowPaymentCol->click();
    EXPECT_TRUE(w.UDOverdue->isEnabled());
    // A value above the range is cut to its upper limit of 10000.
    w.UDOverdue->setValue(20000);
    EXPECT_EQ(w.UDOverdue->value(), 10000);
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(wnd.ShowModal(), mrCancel);
  EXPECT_FALSE(Settings().ShowPaymentTerms());
  EXPECT_EQ(Settings().PaymentOverdue(), 4);

  // The same window is shown a second time. One click must turn the column on, so the click made
  // before Cancel has to be forgotten when it opens again.
  driver.ExpectModal<TInvoicesListPaymentsWnd>([](TInvoicesListPaymentsWnd& w) {
    w.CBShowPaymentCol->click();
    w.UDOverdue->setValue(7);
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
  EXPECT_TRUE(Settings().ShowPaymentTerms());
  EXPECT_EQ(Settings().PaymentOverdue(), 7);
  // The settings outlive this test, so the two values stored by OK are set again for whatever runs
  // next.
  Settings().SetShowPaymentTerms(false);
  Settings().SetPaymentOverdue(1);
}

TEST_F(InvoiceDialogs, TextsHaveTheirKeysAndFitInBothLanguages) {
  TGuiDriver driver;
  for (int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    // The language is set before the windows are built, and the windows are destroyed before it at
    // the end of each pass.
    TActiveLanguage active(language);
    TDiscountWnd discounts;
    TFundsWnd funds;
    TInvoicesListPaymentsWnd payments;
    TInvoiceRemarksWnd remarks;
    // The forms are listed by their base type so that one check serves them all; the class name
    // and language in the message tell which one failed.
    for (TBaseForm* form : std::initializer_list<TBaseForm*>{&discounts, &funds, &payments, &remarks})
      ExpectTextsInActiveLanguage(*form,
                                  std::string(form->metaObject()->className()) + " in " + std::to_string(language));
  }
}

} // namespace

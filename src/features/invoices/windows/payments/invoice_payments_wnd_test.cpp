// The payments window on the offscreen platform, driven by control names with a fake invoice
// window and scripted questions: amounts and the full payment, the store option, payments from
// slips and the payment editor, slips created, edited and deleted over the store, the slip
// buttons waiting for the window of their slip, the calling protocol, and the window in both GUI
// languages with screenshots.
#include "features/invoices/windows/payments/invoice_payments_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/cached_tables.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/test_invoice.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/testing/select_test_store.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/windows/payment_wnd.h"
#include "features/documents/windows/payments_frame.h"
#include "features/invoices/rules/invoice_payments.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;
using namespace tvx::translation::testing;
using namespace tvx::payments;

namespace {

// Amounts are given in cents: 123000 is 1230.00.
Currency Zl(int64_t cents) { return Currency::FromCents(cents); }
// Amounts group their thousands with a no-break space, so an expected text with a plain space
// would not match.
const QString kNbsp = QString(QChar(0x00A0));

// The invoice window as the payments window sees it: it records what it was asked and answers
// as the test says.
class TFakeInvoiceWnd : public IInvoicePaymentsHost {
public:
  tvx::IPrompter& Prompter() override { return Prompts; }
  void OnPaymentsEdited() override { ++PaymentsEdited; }
  // The call is counted before it is answered, so that a refused save shows in the count too.
  bool SaveBeforeCreatingSlip() override {
    ++CreateSaves;
    return Save();
  }
  bool SaveBeforeEditingSlip() override {
    ++EditSaves;
    return Save();
  }
  void ValidateSilently() override { ++Validations; }
  // Keeps what CreateSlip passed and sets the slip's amount much as a real window would need it. A
  // given amount loses its sign, so -30.00 becomes 30.00; with none given the slip takes its
  // amount from the invoice.
  void FillSlipDefaults(TPaymentDocument& slip, bool amountGiven, Currency amount) override {
    Defaults.push_back({amountGiven, amount});
    if (slip.PaymentData()) slip.PaymentData()->AmountFromParent.SetValue(!amountGiven);
    if (amountGiven) slip.SetAmount(amount < Currency() ? -amount : amount);
  }
  // Tests empty or narrow WindowKinds to play a program that lacks some of the slip windows.
  bool SlipWindowExists(TDocumentKind kind) override { return WindowKinds.count(kind) != 0; }
  bool RunSlipWindow(TPaymentDocument& slip, QWidget*) override {
    // Counts a window that is then cancelled as well, so a test can tell "cancelled" from "never
    // opened".
    ++SlipWindows;
    return SlipWindow(slip);
  }
  void OnSlipCreated(TPaymentDocument& slip) override { Created.push_back(&slip); }
  void OnSlipEdited(TPaymentDocument& slip) override { Edited.push_back(&slip); }
  void SaveDataFile() override { ++DataFileSaves; }

  struct TDefaults {
    bool AmountGiven;
    Currency Amount;
  };
  TScriptedPrompter Prompts;
  std::function<bool()> Save = [] { return true; };
  // The slip window: stores the slip as the real one does on OK.
  std::function<bool(TPaymentDocument&)> SlipWindow = [](TPaymentDocument& slip) {
    // The id matters: CreateSlip takes the inserted mark off a slip that has one.
    slip.SetId(InsertObject(slip));
    return true;
  };
  // The kinds whose slip window the program has: by default all three.
  std::set<TDocumentKind> WindowKinds = {dkCashInSlip, dkCashOutSlip, dkRemittanceForm};
  int PaymentsEdited = 0, CreateSaves = 0, EditSaves = 0, Validations = 0, SlipWindows = 0, DataFileSaves = 0;
  // The amounts are copies, but Created and Edited point at slips owned by the test's invoice and
  // end with them.
  std::vector<TDefaults> Defaults;
  std::vector<TPaymentDocument*> Created, Edited;
};

// Puts the record straight into the document, past the window, so an open window shows it only
// after LoadPayments. The flag only imitates a stored record, nothing is written: when deleted,
// such a record stays in the list flagged, while an inserted one goes at once.
TPayment* AddPayment(TBasicInvoice& invoice, Currency amount, bool stored = true) {
  TPayment* payment = invoice.Payments()->NewItem();
  payment->Amount.SetValue(amount);
  payment->SetInserted(!stored);
  return payment;
}

class InvoicePaymentsWindow : public tvx::queries::testing::SelectTest {
protected:
  // The store must be up before the currency is written to it, and the windows registered before
  // the catalog is asked for them.
  void SetUp() override {
    SelectTest::SetUp();
    // Fixed settings, so that the expected amounts and dates do not depend on the machine.
    SetRegionalSettings(TRegionalSettings{});
    RegisterInvoicePaymentsWindows();
    Wnd = CatalogWindowAs<TInvoicePaymentsWnd>("TInvoicePaymentsWnd");
    Editor = CatalogWindowAs<TPaymentWnd>("TPaymentWnd");
    ASSERT_TRUE(Wnd && Editor);
    Zloty = StoreFlat(otCurrency, {{CURRENCY_ISO, "PLN"}, {CURRENCY_SIGN, "zł"}});
  }
  // The invoices are locals of the test body and have ended by now, so the window drops its rows
  // and its document before anything else happens to it.
  void TearDown() override {
    if (Wnd) {
      Wnd->ClearLists();
      Wnd->Document = nullptr;
      Wnd->hide();
    }
    // The windows go before the base class takes the store down.
    DestroyCatalogWindows();
    EXPECT_TRUE(Host.Prompts.Done()) << "a scripted question was not asked";
    SelectTest::TearDown();
  }

  // The window on the invoice, shown without modality; the texts of the active language.
  void Open(TBasicInvoice& invoice) {
    // Does what ShowInvoicePayments does up to the modal loop, but with show(), so that the test
    // body can go on driving the window. The currency comes first, because the amount labels show
    // its mark.
    invoice.Data()->BaseCurrency.SetValue(Zloty);
    UpdateFormTexts(*Wnd);
    UpdateFormTexts(*Editor);
    Wnd->Document = &invoice;
    Wnd->InvoiceWnd = &Host;
    Wnd->LoadPayments();
    Wnd->show();
    TGuiDriver::ProcessEvents();
  }
  template <class T = QWidget>
  T* Control(const char* path) {
    return TGuiDriver::Find<T>(Wnd, path);
  }
  QPushButton* Button(const char* name) { return Control<QPushButton>(name); }
  std::string Text(const char* name) { return TGuiDriver::Text(Control<QWidget>(name)); }
  int Rows(const char* list) { return Control<QTableView>(list)->model()->rowCount(); }
  // Reads the text the model gives for display, so it works for a list on the hidden tab too.
  QString Cell(const char* list, int row, int column) {
    QAbstractItemModel* model = Control<QTableView>(list)->model();
    return model->data(model->index(row, column)).toString();
  }
  void ShowPaymentsTab() {
    Wnd->PageControl->setCurrentWidget(Wnd->TSPayments);
    TGuiDriver::ProcessEvents();
  }
  void SelectAll(const char* list) {
    Control<QTableView>(list)->selectAll();
    // The enabled state of the buttons follows the selection, so pending events are handled before
    // a test looks at them.
    TGuiDriver::ProcessEvents();
  }
  // The payment editor's next run: the script fills it and closes it.
  void ExpectEditor(std::function<void(TPaymentWnd&)> script) { Driver.ExpectModal<TPaymentWnd>(std::move(script)); }
  void ExpectQuestion(const char* section, const char* key, bool answer) {
    // The script expects this question with this answer; TearDown fails the test if it was never
    // asked.
    Host.Prompts.Expect(tvx::TPromptKind::Question, section, key, answer);
  }
  // A stored VAT invoice, its part's id known.
  std::unique_ptr<TRegularInvoice> StoredInvoice(uint32_t cashInSlips = 0, uint32_t transferForms = 0) {
    auto invoice = std::make_unique<TRegularInvoice>();
    invoice->Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
    invoice->Data()->SerialNo.SetValue("FV 1/2024");
    for (uint32_t i = 0; i < cashInSlips; ++i) {
      TPaymentReceipt* slip = invoice->NewCashInSlip();
      slip->Data()->SerialNo.SetValue("KP " + std::to_string(i + 1));
      // Without this the slip would take its amount from the invoice.
      slip->PaymentData()->AmountFromParent.SetValue(false);
      slip->SetAmount(Zl(10000 * (i + 1)));
    }
    for (uint32_t i = 0; i < transferForms; ++i)
      invoice->NewTransferForm()->Data()->DateOfIssue.SetValue(EncodeDate(2024, 6, 1));
    // One insert stores the slips along with the invoice, so they have ids of their own
    // afterwards.
    invoice->SetId(InsertObject(*invoice));
    return invoice;
  }
  // The invoice as the store holds it now.
  std::unique_ptr<TRegularInvoice> Reloaded(uint32_t id) {
    // Loaded into a new object, so the checks see what was really stored and not what the test's
    // invoice holds in memory.
    auto invoice = std::make_unique<TRegularInvoice>();
    invoice->SetId(id);
    LoadObject(*invoice);
    return invoice;
  }

  TGuiDriver Driver;
  TFakeServices Services;
  TFakeInvoiceWnd Host;
  TInvoicePaymentsWnd* Wnd = nullptr;
  TPaymentWnd* Editor = nullptr;
  uint32_t Zloty = 0;
};

TEST_F(InvoicePaymentsWindow, PaidAndRemainingAmountsAndTheFullPayment) {
  tvx::data::testing::TTestInvoice invoice;
  invoice.Gross = Zl(123000);
  // With the option off, the payment commands would be disabled.
  invoice.InvoiceData()->StorePaymentInformation.SetValue(true);
  // 1000.00 and 230.00 make up the whole gross amount, so nothing remains.
  AddPayment(invoice, Zl(100000));
  AddPayment(invoice, Zl(23000));
  Open(invoice);
  ShowPaymentsTab();
  EXPECT_EQ(Text("LPaidAmount"), "Zapłacono: 1\u00A0230,00 zł");
  EXPECT_EQ(Text("LRemainingAmount"), "Pozostało do zapłaty: 0,00 zł");
  EXPECT_FALSE(Button("BFullPayment")->isEnabled()) << "paid in full";
  EXPECT_EQ(Rows("PaymentsList"), 2);
  EXPECT_EQ(Cell("PaymentsList", 0, 1), "1" + kNbsp + "000,00");

  AddPayment(invoice, Zl(5000));
  // The record was added past the window, so the window has to read the document again: 1230.00
  // less 1280.00 is -50.00.
  Wnd->LoadPayments();
  EXPECT_EQ(Text("LRemainingAmount"), "Pozostało do zapłaty: -50,00 zł");
  EXPECT_FALSE(Button("BFullPayment")->isEnabled()) << "overpaid: no payment of the negative remainder";

  // 1300.00 less the 1280.00 already paid leaves 20.00, the amount the button must record.
  invoice.Gross = Zl(130000);
  Wnd->LoadPayments();
  EXPECT_EQ(Text("LRemainingAmount"), "Pozostało do zapłaty: 20,00 zł");
  ASSERT_TRUE(TGuiDriver::Click(Button("BFullPayment"))) << "no dialog: the driver fails any modal window";
  // Three payments were there, so the new one stands at index 3.
  ASSERT_EQ(invoice.Payments()->Count(), 4u);
  const TPayment& added = *invoice.Payments()->Item(3);
  EXPECT_EQ(added.Amount.Value(), Zl(2000));
  EXPECT_EQ(added.Date.Value(), Today());
  EXPECT_TRUE(added.Inserted());
  EXPECT_EQ(Rows("PaymentsList"), 4);
  EXPECT_EQ(Text("LRemainingAmount"), "Pozostało do zapłaty: 0,00 zł");
  EXPECT_FALSE(Button("BFullPayment")->isEnabled());
  EXPECT_TRUE(Wnd->Modified);
  EXPECT_EQ(Host.PaymentsEdited, 1) << "the invoice window hears of it at once";
}

TEST_F(InvoicePaymentsWindow, ClearingTheStoreOptionAsksAndTickingItClearsLeftRecords) {
  tvx::data::testing::TTestInvoice invoice;
  invoice.Gross = Zl(10000);
  invoice.InvoiceData()->StorePaymentInformation.SetValue(true);
  AddPayment(invoice, Zl(3000));
  AddPayment(invoice, Zl(2000));
  Open(invoice);
  ShowPaymentsTab();
  auto* store = Control<QCheckBox>("CBStorePaymentInformation");
  ASSERT_TRUE(store->isChecked());

  // Answered No. The box is ticked again by the program, and that must not ask a second time,
  // since just one question is scripted.
  ExpectQuestion("INVOICEPAYMENTSWND", "DeletePaymentInformationPrompt", false);
  TGuiDriver::Click(store);
  EXPECT_TRUE(store->isChecked()) << "No ticks it again";
  EXPECT_EQ(invoice.Payments()->CountNotDeleted(), 2u);
  EXPECT_TRUE(invoice.InvoiceData()->StorePaymentInformation.Value());
  EXPECT_FALSE(Wnd->Modified);

  // Answered Yes. Both records were marked as stored, so they stay in the list with a deleted flag
  // while the window shows no rows.
  ExpectQuestion("INVOICEPAYMENTSWND", "DeletePaymentInformationPrompt", true);
  TGuiDriver::Click(store);
  EXPECT_FALSE(store->isChecked());
  EXPECT_EQ(invoice.Payments()->Count(), 2u) << "stored records keep a deleted flag until the invoice is saved";
  EXPECT_EQ(invoice.Payments()->CountNotDeleted(), 0u);
  EXPECT_FALSE(invoice.InvoiceData()->StorePaymentInformation.Value());
  EXPECT_EQ(Rows("PaymentsList"), 0);
  for (const char* name : {"BAddPayment", "BFullPayment", "BEditPayment", "BDeletePayment", "BCreateKPFromPayment"})
    EXPECT_FALSE(Button(name)->isEnabled()) << name;
  EXPECT_TRUE(Wnd->Modified);

  // Records left in a document that keeps none go when the option is ticked, without a question.
  tvx::data::testing::TTestInvoice other;
  // One record was never stored and one counts as stored. Ticking the box clears both, but the
  // second stays as a flagged entry, hence a count of 1 with none undeleted.
  AddPayment(other, Zl(100), /*stored=*/false);
  AddPayment(other, Zl(200));
  // The same window is shown for another invoice, so the check box found above can still be used.
  Open(other);
  ASSERT_FALSE(store->isChecked());
  TGuiDriver::Click(store);
  EXPECT_TRUE(other.InvoiceData()->StorePaymentInformation.Value());
  EXPECT_EQ(other.Payments()->Count(), 1u) << "one only inserted goes at once";
  EXPECT_EQ(other.Payments()->CountNotDeleted(), 0u);
  EXPECT_TRUE(Button("BAddPayment")->isEnabled());
}

TEST_F(InvoicePaymentsWindow, PaymentFromSlipsOpensTheEditorWithTheirBalanceLatestDateAndRemarks) {
  tvx::data::testing::TTestInvoice invoice;
  invoice.Gross = Zl(50000);
  struct TSlipPlan {
    TDocumentKind Kind;
    int64_t Cents;
    TDateTime Issued;
    const char* Remarks;
  };
  // The later date belongs to the KW, so the test shows that the latest date is taken, not that of
  // the first slip.
  const TDateTime later = EncodeDate(2024, 5, 20);
  for (const TSlipPlan& p : {TSlipPlan{dkCashInSlip, 10000, EncodeDate(2024, 5, 10), "zaliczka"},
                             TSlipPlan{dkCashOutSlip, 3000, later, "zwrot"}}) {
    TPaymentReceipt* slip = p.Kind == dkCashInSlip ? invoice.NewCashInSlip() : invoice.NewCashOutSlip();
    // Gives the slip its own amount instead of the invoice's 500.00.
    slip->PaymentData()->AmountFromParent.SetValue(false);
    slip->SetAmount(Zl(p.Cents));
    slip->Data()->DateOfIssue.SetValue(p.Issued);
    slip->Data()->Remarks.SetValue(p.Remarks);
  }
  Open(invoice);
  EXPECT_EQ(Rows("PaymentReceiptsList"), 2);
  // A KW counts against the balance, so its 30.00 is shown as negative.
  EXPECT_EQ(Cell("PaymentReceiptsList", 1, 3), "-30,00");
  EXPECT_FALSE(Button("BCreatePaymentFromPaymentReceipt")->isEnabled()) << "nothing selected";
  SelectAll("PaymentReceiptsList");
  EXPECT_FALSE(Button("BEditPaymentReceipt")->isEnabled()) << "two selected";
  // The click below does not return until the editor closes, so the script must be set up before
  // it. The editor should offer 100.00 less 30.00, the later date and both remarks.
  ExpectEditor([&](TPaymentWnd& w) {
    EXPECT_EQ(w.EAmount->text(), "70,00");
    EXPECT_EQ(w.DateFrame->Date(), later);
    EXPECT_EQ(w.MRemarks->toPlainText(), "zaliczka;zwrot");
    EXPECT_EQ(w.windowTitle(), "Wpłata");
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_TRUE(TGuiDriver::Click(Button("BCreatePaymentFromPaymentReceipt")));
  ASSERT_EQ(invoice.Payments()->Count(), 1u);
  const TPayment& payment = *invoice.Payments()->Item(0);
  EXPECT_EQ(payment.Amount.Value(), Zl(7000));
  EXPECT_EQ(payment.Date.Value(), later);
  EXPECT_EQ(payment.Remarks.Value(), "zaliczka;zwrot");
  EXPECT_TRUE(payment.Inserted());
  // The invoice was opened with the option off.
  EXPECT_TRUE(Control<QCheckBox>("CBStorePaymentInformation")->isChecked()) << "a payment turns the option on";
  EXPECT_TRUE(Wnd->Modified);
  EXPECT_EQ(Rows("PaymentsList"), 1);
}

TEST_F(InvoicePaymentsWindow, PaymentEditorRefusesZeroAndTextWithoutAmountAndKeepsANegativeOne) {
  tvx::data::testing::TTestInvoice invoice;
  invoice.Gross = Zl(123000);
  invoice.InvoiceData()->StorePaymentInformation.SetValue(true);
  Open(invoice);
  ShowPaymentsTab();
  // Two refusals are expected, one for "0" and one for "abc".
  for (int refused = 0; refused < 2; ++refused)
    Host.Prompts.Expect(tvx::TPromptKind::Error, "PAYMENTWND", "ErrorInvalidAmount");
  ExpectEditor([&](TPaymentWnd& w) {
    EXPECT_EQ(w.EAmount->text(), "1" + kNbsp + "230,00") << "the remaining amount";
    // Selected, so that what the user types replaces the offered amount.
    EXPECT_TRUE(w.EAmount->hasSelectedText());
    for (const char* refused : {"0", "abc"}) {
      // Set as the program sets a text: one the user types that is no number the field itself
      // refuses before the click goes on (the kit's number fields).
      w.EAmount->setText(QString::fromLatin1(refused));
      TGuiDriver::Click(w.BSave);
      EXPECT_TRUE(w.isVisible()) << refused;
    }
    TGuiDriver::Clear(w.EAmount);
    TGuiDriver::Type(w.EAmount, "-10,00");
    TGuiDriver::Type(w.MRemarks, "zwrot nadpłaty");
    TGuiDriver::Key(w.EAmount, Qt::Key_Return); // Enter saves as the button does
  });
  TGuiDriver::Click(Button("BAddPayment"));
  ASSERT_EQ(invoice.Payments()->Count(), 1u);
  EXPECT_EQ(invoice.Payments()->Item(0)->Amount.Value(), Zl(-1000));
  EXPECT_EQ(invoice.Payments()->Item(0)->Remarks.Value(), "zwrot nadpłaty");
  // A negative payment adds to what is left: 1230.00 and 10.00 make 1240.00.
  EXPECT_EQ(Text("LRemainingAmount"), "Pozostało do zapłaty: 1\u00A0240,00 zł");

  // A refused amount writes nothing back into a payment the user then cancels.
  Host.Prompts.Expect(tvx::TPromptKind::Error, "PAYMENTWND", "ErrorInvalidAmount");
  // Remarks are typed along with the refused amount, to show that neither reaches the payment when
  // the editor is cancelled.
  ExpectEditor([&](TPaymentWnd& w) {
    TGuiDriver::Clear(w.EAmount);
    TGuiDriver::Type(w.EAmount, "0");
    TGuiDriver::Type(w.MRemarks, " i więcej");
    TGuiDriver::Click(w.BSave);
    TGuiDriver::Click(w.BCancel);
  });
  SelectAll("PaymentsList");
  TGuiDriver::Click(Button("BEditPayment"));
  EXPECT_EQ(invoice.Payments()->Item(0)->Amount.Value(), Zl(-1000));
  EXPECT_EQ(invoice.Payments()->Item(0)->Remarks.Value(), "zwrot nadpłaty");

  // Cancelling the editor of a new payment adds nothing.
  Wnd->Modified = false;
  // Modified was reset by hand just before, because the window stays open and FormShow does not
  // run again.
  ExpectEditor([](TPaymentWnd& w) { TGuiDriver::Click(w.BCancel); });
  TGuiDriver::Click(Button("BAddPayment"));
  EXPECT_EQ(invoice.Payments()->Count(), 1u);
  EXPECT_FALSE(Wnd->Modified);

  // The payment was added in this test and never stored, so deleting it empties the list instead
  // of leaving a flagged record.
  ExpectQuestion("INVOICEPAYMENTSWND", "PaymentDeletePrompt", true);
  SelectAll("PaymentsList");
  TGuiDriver::Click(Button("BDeletePayment"));
  EXPECT_EQ(invoice.Payments()->Count(), 0u) << "an inserted payment goes at once";
  EXPECT_TRUE(Wnd->Modified);
}

// A payment of "12.345", most often twelve thousand to a Polish user, is refused in the editor
// naming the field, never rounded out of sight; 12,35 typed then is the payment listed, summed and
// left to pay.
TEST_F(InvoicePaymentsWindow, AnAmountOfAThirdDecimalIsRefusedAndTheAmountTypedNextIsThePayment) {
  tvx::data::testing::TTestInvoice invoice;
  invoice.Gross = Zl(68435);
  invoice.InvoiceData()->StorePaymentInformation.SetValue(true);
  Open(invoice);
  ShowPaymentsTab();
  // This refusal comes from the field through a message box, not from the window's prompter, so it
  // is scripted on Services.
  Services.Boxes->Expect(IDOK, "„Kwota” przyjmuje kwotę, która ma najwyżej dwa miejsca po przecinku");
  ExpectEditor([&](TPaymentWnd& w) {
    TGuiDriver::Clear(w.EAmount);
    TGuiDriver::Type(w.EAmount, "12.345");
    TGuiDriver::Click(w.BSave);
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(w.isVisible()) << "refused with the window open";
    EXPECT_EQ(w.EAmount->text(), "12.345") << "the typed text kept";
    // The refused text was kept, so it has to be cleared before the next amount is typed.
    TGuiDriver::Clear(w.EAmount);
    TGuiDriver::Type(w.EAmount, "12,35");
    TGuiDriver::Click(w.BSave);
    EXPECT_FALSE(w.isVisible());
  });
  TGuiDriver::Click(Button("BAddPayment"));
  EXPECT_TRUE(Services.Boxes->Done()) << "the refusal was said";
  ASSERT_EQ(invoice.Payments()->Count(), 1u);
  EXPECT_EQ(invoice.Payments()->Item(0)->Amount.Value(), Zl(1235));
  EXPECT_EQ(Cell("PaymentsList", 0, 1), "12,35");
  EXPECT_EQ(Text("LPaidAmount"), "Zapłacono: 12,35 zł");
  // 684.35 less 12.35.
  EXPECT_EQ(Text("LRemainingAmount"), "Pozostało do zapłaty: 672,00 zł");
}

// A payment with which the invoice's paid total cannot be held is refused in the editor, the typed
// amount kept; the payment itself edited counts its new amount in place of its own.
TEST_F(InvoicePaymentsWindow, APaymentThePaidTotalCannotHoldIsRefusedInTheEditor) {
  tvx::data::testing::TTestInvoice invoice;
  invoice.Gross = Zl(123000);
  invoice.InvoiceData()->StorePaymentInformation.SetValue(true);
  TPayment* first = invoice.Payments()->NewItem();
  // This is 500 000 000 000 000.00. The paid total can hold it once, but a second payment of the
  // same size would bring it to 1 000 000 000 000 000.00, which it cannot.
  first->Amount.SetValue(Zl(50'000'000'000'000'000));
  first->SetInserted(true);
  Open(invoice);
  ShowPaymentsTab();
  const QString half = QStringLiteral("500 000 000 000 000,00");
  Host.Prompts.Expect(tvx::TPromptKind::Error, "PAYMENTWND", "ErrorPaidTooLarge");
  ExpectEditor([&](TPaymentWnd& w) {
    TGuiDriver::Clear(w.EAmount);
    TGuiDriver::Type(w.EAmount, half);
    TGuiDriver::Click(w.BSave);
    EXPECT_TRUE(w.isVisible()) << "refused with the window open";
    EXPECT_EQ(w.EAmount->text(), half) << "the typed amount kept";
    // The refused editor is still open and has to be closed for the click below to return.
    TGuiDriver::Click(w.BCancel);
  });
  TGuiDriver::Click(Button("BAddPayment"));
  EXPECT_EQ(invoice.Payments()->CountNotDeleted(), 1u) << "nothing added";
  ASSERT_FALSE(Host.Prompts.Shown().empty());
  EXPECT_NE(Host.Prompts.Shown().back().Text.find("922"), std::string::npos) << Host.Prompts.Shown().back().Text;

  // The payment itself edited to the same amount is held.
  ExpectEditor([&](TPaymentWnd& w) {
    TGuiDriver::Clear(w.EAmount);
    TGuiDriver::Type(w.EAmount, half);
    TGuiDriver::Click(w.BSave);
    EXPECT_FALSE(w.isVisible());
  });
  SelectAll("PaymentsList");
  TGuiDriver::Click(Button("BEditPayment"));
  EXPECT_EQ(first->Amount.Value(), Zl(50'000'000'000'000'000));
}

TEST_F(InvoicePaymentsWindow, SlipOfANewInvoiceAsksToSaveItFirstAndIsStoredLinkedOnce) {
  // Never stored, so its id is 0 and CreateSlip must ask before it saves.
  TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  Open(invoice);
  // Answered No: neither a save nor a slip window may follow, and the document gets no slip.
  ExpectQuestion("INVOICEBASEWND", "PreCreateSlipSavePrompt", false);
  TGuiDriver::Click(Button("BAddKP"));
  EXPECT_EQ(Host.CreateSaves, 0);
  EXPECT_EQ(Host.SlipWindows, 0);
  EXPECT_EQ(invoice.CashSlips()->Count(), 0u);

  ExpectQuestion("INVOICEBASEWND", "PreCreateSlipSavePrompt", true);
  // Plays a successful save: the invoice gets its id here, before CreateSlip links the slip to its
  // stored part.
  Host.Save = [&invoice] {
    invoice.SetId(InsertObject(invoice));
    return true;
  };
  TGuiDriver::Click(Button("BAddKP"));
  EXPECT_EQ(Host.CreateSaves, 1);
  EXPECT_EQ(Host.Validations, 1);
  ASSERT_EQ(Host.Defaults.size(), 1u);
  EXPECT_FALSE(Host.Defaults[0].AmountGiven) << "the slip takes its amount from the invoice";
  ASSERT_EQ(Host.Created.size(), 1u);
  ASSERT_EQ(invoice.CashSlips()->Count(), 1u);
  TPaymentReceipt* slip = invoice.CashSlips()->Item(0);
  EXPECT_EQ(Host.Created[0], slip);
  EXPECT_NE(slip->Id(), 0u);
  EXPECT_EQ(Rows("PaymentReceiptsList"), 1);

  // The stored slip belongs to the invoice, and saving the invoice again does not store it twice.
  EXPECT_EQ(Reloaded(invoice.Id())->CashSlips()->Count(), 1u);
  // Were the slip still marked as inserted, this update would store it a second time. The count
  // covers all cash slips in the store.
  UpdateObject(invoice);
  EXPECT_EQ(GetDataObjectCount(otPaymentReceipt), 1);
  EXPECT_EQ(Reloaded(invoice.Id())->CashSlips()->Count(), 1u);
}

TEST_F(InvoicePaymentsWindow, RefusedSaveOrCancelledSlipWindowLeavesNoSlip) {
  TRegularInvoice unsaved;
  Open(unsaved);
  ExpectQuestion("INVOICEBASEWND", "PreCreateSlipSavePrompt", true);
  // The user agrees to the save but the save fails, so the command ends before a form is added to
  // the document.
  Host.Save = [] { return false; };
  TGuiDriver::Click(Button("BAddRemittanceForm"));
  EXPECT_EQ(Host.SlipWindows, 0);
  EXPECT_EQ(unsaved.TransferForms()->Count(), 0u);

  auto stored = StoredInvoice();
  Open(*stored);
  // A slip window closed without saving. The slip was already in the document by then and must be
  // taken out again.
  Host.SlipWindow = [](TPaymentDocument&) { return false; };
  TGuiDriver::Click(Button("BAddKW")); // stored: no question
  // One window in the whole test, so the refused save above opened none.
  EXPECT_EQ(Host.SlipWindows, 1);
  EXPECT_EQ(stored->CashSlips()->Count(), 0u);
  EXPECT_EQ(Rows("PaymentReceiptsList"), 0);
  EXPECT_TRUE(Host.Created.empty());
}

TEST_F(InvoicePaymentsWindow, SlipFromSelectedPaymentsHasTheirSumAsItsOwnAmount) {
  auto invoice = StoredInvoice();
  invoice->InvoiceData()->StorePaymentInformation.SetValue(true);
  AddPayment(*invoice, Zl(5000));
  AddPayment(*invoice, Zl(2000));
  Open(*invoice);
  ShowPaymentsTab();
  // The option is on, but no payment is selected yet.
  EXPECT_FALSE(Button("BCreateKPFromPayment")->isEnabled());
  SelectAll("PaymentsList");
  ASSERT_TRUE(TGuiDriver::Click(Button("BCreateKPFromPayment")));
  ASSERT_EQ(Host.Defaults.size(), 1u);
  EXPECT_TRUE(Host.Defaults[0].AmountGiven);
  // 50.00 and 20.00 selected.
  EXPECT_EQ(Host.Defaults[0].Amount, Zl(7000));
  // The new slip is listed on the other tab although the payments tab is the one shown.
  ASSERT_EQ(Rows("PaymentReceiptsList"), 1);
  EXPECT_EQ(Cell("PaymentReceiptsList", 0, 2), "70,00");
  EXPECT_EQ(Host.CreateSaves, 0) << "a stored invoice is not saved first";
  EXPECT_EQ(Host.Validations, 1);
}

TEST_F(InvoicePaymentsWindow, EditingASlipSavesTheInvoiceFirstAndShowsTheSlipAgain) {
  auto invoice = StoredInvoice(/*cashInSlips=*/1);
  Open(*invoice);
  // Changes the number without storing the slip, which is enough to see whether its row is read
  // again.
  Host.SlipWindow = [](TPaymentDocument& slip) {
    slip.Data()->SerialNo.SetValue("KP 7");
    return true;
  };
  Host.Save = [] { return false; };
  SelectAll("PaymentReceiptsList");
  TGuiDriver::Click(Button("BEditPaymentReceipt"));
  EXPECT_EQ(Host.EditSaves, 1);
  EXPECT_EQ(Host.SlipWindows, 0) << "a refused save opens no slip";

  Host.Save = [] { return true; };
  // The refused attempt refilled the lists, so the row is selected anew.
  SelectAll("PaymentReceiptsList");
  TGuiDriver::Click(Button("BEditPaymentReceipt"));
  ASSERT_EQ(Host.Edited.size(), 1u);
  EXPECT_EQ(Host.Edited[0], invoice->CashSlips()->Item(0));
  // EditSelectedSlip filled the slip's row again after the window closed.
  EXPECT_EQ(Cell("PaymentReceiptsList", 0, 0), "KP 7");
}

TEST_F(InvoicePaymentsWindow, DeletingSlipsAsksDeletesThemFromTheStoreAndWritesTheStorageFile) {
  auto invoice = StoredInvoice(/*cashInSlips=*/2, /*transferForms=*/1);
  // The ids are kept in variables, because a deleted slip is freed with its list entry and cannot
  // be asked any more.
  const uint32_t first = invoice->CashSlips()->Item(0)->Id();
  const uint32_t second = invoice->CashSlips()->Item(1)->Id();
  ASSERT_TRUE(DataObjectExists(otPaymentReceipt, first));
  Open(*invoice);
  EXPECT_EQ(Cell("PaymentReceiptsList", 1, 0), "KP 2");

  SelectAll("PaymentReceiptsList");
  // Answered No: the rows stay and the data file is not written.
  ExpectQuestion("INVOICEPAYMENTSWND", "SlipDeletePrompt", false);
  TGuiDriver::Click(Button("BDeletePaymentReceipt"));
  EXPECT_EQ(Rows("PaymentReceiptsList"), 2);
  EXPECT_EQ(Host.DataFileSaves, 0);

  // Just one of the two is selected, so the test also shows that the other survives in the
  // document, in the store and on the screen.
  Control<QTableView>("PaymentReceiptsList")->selectRow(0);
  ExpectQuestion("INVOICEPAYMENTSWND", "SlipDeletePrompt", true);
  TGuiDriver::Click(Button("BDeletePaymentReceipt"));
  EXPECT_FALSE(DataObjectExists(otPaymentReceipt, first));
  EXPECT_TRUE(DataObjectExists(otPaymentReceipt, second));
  ASSERT_EQ(invoice->CashSlips()->Count(), 1u);
  EXPECT_EQ(invoice->CashSlips()->Item(0)->Id(), second);
  EXPECT_EQ(Rows("PaymentReceiptsList"), 1);
  EXPECT_EQ(Cell("PaymentReceiptsList", 0, 0), "KP 2");
  // The file is written after the confirmed deletion; the refused one before it added nothing.
  EXPECT_EQ(Host.DataFileSaves, 1);
  EXPECT_FALSE(Wnd->Modified) << "the slips left the database at once";
  EXPECT_EQ(Reloaded(invoice->Id())->CashSlips()->Count(), 1u);

  const uint32_t form = invoice->TransferForms()->Item(0)->Id();
  ASSERT_TRUE(DataObjectExists(otRemittanceForm, form));
  SelectAll("RemittanceFormsList");
  ExpectQuestion("INVOICEPAYMENTSWND", "SlipDeletePrompt", true);
  TGuiDriver::Click(Button("BDeleteRemittanceForm"));
  EXPECT_FALSE(DataObjectExists(otRemittanceForm, form));
  EXPECT_EQ(invoice->TransferForms()->Count(), 0u);
  EXPECT_EQ(Rows("RemittanceFormsList"), 0);
  EXPECT_EQ(Rows("PaymentReceiptsList"), 1);
  // One more write for the form, which makes two in the test.
  EXPECT_EQ(Host.DataFileSaves, 2);
}

TEST_F(InvoicePaymentsWindow, SlipButtonsWaitForTheWindowOfTheirSlip) {
  auto invoice = StoredInvoice(/*cashInSlips=*/1, /*transferForms=*/1);
  invoice->InvoiceData()->StorePaymentInformation.SetValue(true);
  AddPayment(*invoice, Zl(5000));
  // Emptied before Open, because LoadPayments already asks which windows exist when it sets the
  // buttons.
  Host.WindowKinds.clear();
  Open(*invoice);
  SelectAll("PaymentReceiptsList");
  SelectAll("RemittanceFormsList");
  SelectAll("PaymentsList");
  // One row is selected in each list, so the missing windows are the only thing that keeps these
  // buttons off.
  for (const char* name : {"BAddKP", "BAddKW", "BAddRemittanceForm", "BEditPaymentReceipt", "BEditRemittanceForm",
                           "BCreateKPFromPayment", "BCreateKWFromPayment"})
    EXPECT_FALSE(Button(name)->isEnabled()) << name << ": no window to show the slip in";
  for (const char* name : {"BCreatePaymentFromPaymentReceipt", "BDeletePaymentReceipt",
                           "BCreatePaymentFromRemittanceForm", "BDeleteRemittanceForm", "BDeletePayment"})
    EXPECT_TRUE(Button(name)->isEnabled()) << name << " needs no slip window";

  // Reached another way (a double click on a row), nothing is saved or opened.
  Wnd->EditSelectedPaymentReceipt();
  // Called directly, as a disabled button cannot be clicked. EditSlip must stop before it saves
  // the invoice.
  Wnd->EditSelectedRemittanceForm();
  EXPECT_EQ(Host.EditSaves, 0);
  TRegularInvoice unsaved;
  Open(unsaved);
  // No question is scripted: CreateSlip has to find the window missing before it asks to save this
  // new invoice.
  EXPECT_EQ(Wnd->CreateSlip(dkCashInSlip, false), nullptr) << "no question to save the invoice for nothing";
  EXPECT_EQ(Host.CreateSaves, 0);
  EXPECT_EQ(Host.SlipWindows, 0);
  EXPECT_EQ(unsaved.CashSlips()->Count(), 0u);

  // With the KP window alone, the KP commands come on and the KW ones stay off.
  Host.WindowKinds = {dkCashInSlip};
  // Opening the window again makes it ask anew which slip windows exist.
  Open(*invoice);
  SelectAll("PaymentReceiptsList");
  SelectAll("PaymentsList");
  EXPECT_TRUE(Button("BAddKP")->isEnabled());
  EXPECT_TRUE(Button("BCreateKPFromPayment")->isEnabled());
  EXPECT_TRUE(Button("BEditPaymentReceipt")->isEnabled()) << "the selected slip is a KP";
  EXPECT_FALSE(Button("BAddKW")->isEnabled());
  EXPECT_FALSE(Button("BCreateKWFromPayment")->isEnabled());
  EXPECT_FALSE(Button("BAddRemittanceForm")->isEnabled());
  ASSERT_TRUE(TGuiDriver::Click(Button("BEditPaymentReceipt")));
  EXPECT_EQ(Host.EditSaves, 1);
  // The first and only slip window of the test, so the direct calls above opened none.
  EXPECT_EQ(Host.SlipWindows, 1);
}

TEST_F(InvoicePaymentsWindow, ShownForAnInvoiceItAnswersWhetherPaymentsChangedAndLetsTheInvoiceGo) {
  tvx::data::testing::TTestInvoice invoice;
  invoice.Gross = Zl(10000);
  invoice.Data()->BaseCurrency.SetValue(Zloty);
  UpdateFormTexts(*Wnd);
  UpdateFormTexts(*Editor);
  // ShowInvoicePayments returns only after the window has closed, so the script that closes it is
  // set up first.
  Driver.ExpectModal<TInvoicePaymentsWnd>([](TInvoicePaymentsWnd& w) {
    EXPECT_EQ(w.PageControl->currentWidget(), w.TSPaymentDocs);
    // The title bar closes without BOK, yet FormClose still runs and writes back the unticked box.
    TGuiDriver::CloseByTitleBar(&w);
  });
  EXPECT_FALSE(ShowInvoicePayments(nullptr, invoice, Host));
  EXPECT_FALSE(invoice.InvoiceData()->StorePaymentInformation.Value());

  TPaymentReceipt* slip = invoice.NewCashInSlip();
  slip->PaymentData()->AmountFromParent.SetValue(false);
  slip->SetAmount(Zl(10000));
  Driver.ExpectModal<TInvoicePaymentsWnd>([this](TInvoicePaymentsWnd& w) {
    // The window is the one used a moment ago, so this checks that it starts each showing
    // unmodified.
    EXPECT_FALSE(w.Modified);
    w.PaymentReceiptsList->selectAll();
    // The editor opens on top of the payments window, so its script is set up from within the
    // outer one.
    ExpectEditor([](TPaymentWnd& editor) { TGuiDriver::Click(editor.BSave); });
    TGuiDriver::Click(w.BCreatePaymentFromPaymentReceipt);
    EXPECT_TRUE(w.CBStorePaymentInformation->isChecked());
    EXPECT_FALSE(w.Document->InvoiceData()->StorePaymentInformation.Value()) << "written when the window closes";
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_TRUE(ShowInvoicePayments(nullptr, invoice, Host));
  EXPECT_TRUE(invoice.InvoiceData()->StorePaymentInformation.Value()) << "the store option written back";
  EXPECT_EQ(invoice.Payments()->PaidAmount(), Zl(10000));
  // The catalog keeps the window, so it must have let the invoice go once the call returned.
  EXPECT_EQ(Wnd->Document, nullptr);
  EXPECT_EQ(Wnd->PaymentsFrame->GetItemCount(), 0) << "no row points into the invoice afterwards";
}

// The window with slips, forms and payments in both GUI languages: texts, fit and screenshots.
class InvoicePaymentsLanguages : public InvoicePaymentsWindow, public ::testing::WithParamInterface<int> {};

TEST_P(InvoicePaymentsLanguages, BothTabsFitTheirTexts) {
  // Makes the parameter's language active before Open loads the window's texts.
  TActiveLanguage language(GetParam());
  const bool polish = GetParam() == kGuiPolishPart1;
  const std::string suffix = polish ? "_pl" : "_en";
  tvx::data::testing::TTestInvoice invoice;
  invoice.Gross = Zl(123000);
  invoice.InvoiceData()->StorePaymentInformation.SetValue(true);
  for (int i = 0; i < 2; ++i) {
    // Neither slip is given an amount, so both take the invoice's 1230.00: the KP as it is, the KW
    // negative in the balance column.
    TPaymentReceipt* slip = i == 0 ? invoice.NewCashInSlip() : invoice.NewCashOutSlip();
    slip->Data()->SerialNo.SetValue(i == 0 ? "KP 1/2024" : "KW 1/2024");
    slip->Data()->DateOfIssue.SetValue(EncodeDate(2024, 5, 10 + i));
  }
  invoice.NewTransferForm()->Data()->DateOfIssue.SetValue(EncodeDate(2024, 5, 12));
  // With 1000.00 of 1230.00 paid, the label must show 230.00.
  TPayment* payment = AddPayment(invoice, Zl(100000));
  payment->Date.SetValue(EncodeDate(2024, 5, 10));
  payment->Remarks.SetValue(polish ? "gotówka" : "cash");
  Open(invoice);
  EXPECT_EQ(Wnd->windowTitle(), polish ? "Płatności" : "Payments");
  EXPECT_EQ(Control<QTableView>("PaymentReceiptsList")->model()->headerData(3, Qt::Horizontal).toString(),
            polish ? "Bilans" : "Balance");
  EXPECT_EQ(Cell("PaymentReceiptsList", 0, 2), "1" + kNbsp + "230,00") << "a slip takes the invoice's amount";
  EXPECT_EQ(Cell("PaymentReceiptsList", 1, 3), "-1" + kNbsp + "230,00");
  EXPECT_EQ(Cell("RemittanceFormsList", 0, 0), "12.05.2024");
  // Checked on each tab in turn, as a translated text may be longer than its control.
  EXPECT_TRUE(UnfitTexts(Wnd).empty()) << ::testing::PrintToString(UnfitTexts(Wnd));
  TGuiDriver::SaveScreenshot(Wnd, "invoice_payments_documents" + suffix + ".png");

  Wnd->PageControl->setCurrentWidget(Wnd->TSPayments);
  SelectAll("PaymentsList");
  // The currency marked as every window of the language marks it: "zł" only in Polish.
  EXPECT_EQ(Text("LRemainingAmount"), polish ? "Pozostało do zapłaty: 230,00 zł" : "Remaining to pay: 230,00 PLN");
  EXPECT_EQ(Control<QTableView>("PaymentsList")->model()->headerData(2, Qt::Horizontal).toString(),
            polish ? "Komentarz" : "Remarks");
  EXPECT_TRUE(UnfitTexts(Wnd).empty()) << ::testing::PrintToString(UnfitTexts(Wnd));
  TGuiDriver::SaveScreenshot(Wnd, "invoice_payments_payments" + suffix + ".png");

  ExpectEditor([&](TPaymentWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QLabel>(&w, "LRemarks")), polish ? "Komentarz:" : "Remarks:");
    EXPECT_EQ(TGuiDriver::Text(w.BSave), polish ? "Zapisz" : "Save");
    EXPECT_TRUE(UnfitTexts(&w).empty()) << ::testing::PrintToString(UnfitTexts(&w));
    TGuiDriver::SaveScreenshot(&w, "payment_editor" + suffix + ".png");
    // The editor is opened only to look at it, so it is cancelled and the payment stays as it is.
    TGuiDriver::Click(w.BCancel);
  });
  TGuiDriver::Click(Button("BEditPayment"));
}

// Runs the test once per language; the suffix keeps the screenshots of the two runs apart.
INSTANTIATE_TEST_SUITE_P(BothLanguages, InvoicePaymentsLanguages, ::testing::Values(kGuiPolishPart1, kGuiEnglishPart1));

} // namespace

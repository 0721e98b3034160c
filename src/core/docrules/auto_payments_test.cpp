// The automatic transfer form, cash slip and paid mark of a new sale document.
#include "core/docrules/auto_payments.h"

#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/sale_document.h"
#include "core/docrules/payment_defaults.h"
#include "core/network/testing/scripted_client.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::rules;
using tvx::network::testing::TScriptedClient;

namespace {

// Runs the automatic payment rules on documents held in memory and checks both the returned flag
// and what was added to the document. The fixture recreates the shared settings around each test,
// so a test switches on just what it needs. Sale totals come from a plain field instead of invoice
// lines, and the cash slip test scripts the network client that hands out numbers. Amounts are
// written in cents.
Currency Zl(int64_t cents) { return Currency::FromCents(cents); }

// A VAT invoice whose total the test sets.
class TTestSale : public TSaleDocument {
public:
  // The VAT invoice kind is one that may carry payment documents, so a refusal in a test comes
  // from the condition under test. The number reappears on the transfer form.
  TTestSale() {
    FObjectType = otRegularInvoice;
    Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
    Data()->SerialNo.SetValue("A/1/2024");
  }
  // Lets a test set any total, negative ones included, without building lines.
  Currency GrossValue() const override { return Gross; }
  void SetMode(uint32_t mode) { PaymentTerms()->Mode.SetValue(mode); }
  // Only the amount is set; the slip rules shown here sum the payments and do not look at their
  // dates.
  void AddPayment(int64_t cents) { Payments()->NewItem()->Amount.SetValue(Zl(cents)); }
  Currency Gross;
};

class SaveHooks : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterQmDataObjectFactory();
    RecreateSettings();
  }
  // The settings are shared by the whole process, so they are also reset afterwards to keep one
  // test's options out of the next.
  void TearDown() override { RecreateSettings(); }
};

TEST_F(SaveHooks, TransferFormFollowsTheOptionAndThePaymentMode) {
  struct Case {
    int32_t option;
    bool transfer, cashOnDelivery, cash;
  };
  // Each row gives an option and whether it wants a form for transfer, cash on delivery and cash.
  // Only option 4 accepts cash, and 0 stands for a value outside the known options.
  const Case cases[] = {{1, true, false, false},
                        {2, false, true, false},
                        {3, true, true, false},
                        {4, true, true, true},
                        {0, false, false, false}};
  Settings().SetRemittanceAutoCreate(true);
  for (const Case& c : cases) {
    Settings().SetRemittanceAutoCreateOption(c.option);
    const std::pair<uint32_t, bool> modes[] = {
        {pmTransfer, c.transfer}, {pmCashOnDelivery, c.cashOnDelivery}, {pmCash, c.cash}};
    for (auto [mode, expected] : modes) {
      // A new sale for each pair, because a form left from an earlier round would block the next
      // one.
      TTestSale sale;
      sale.Gross = Zl(12300);
      sale.SetMode(mode);
      // The rule, the result of the creation and the document's list must agree, so a form that is
      // reported but not added would show up.
      EXPECT_EQ(NeedsAutoTransferForm(sale), expected) << c.option << " " << mode;
      EXPECT_EQ(AutoCreateTransferForm(sale), expected) << c.option << " " << mode;
      EXPECT_EQ(sale.FirstTransferForm() != nullptr, expected);
    }
  }
}

TEST_F(SaveHooks, TransferFormIsAddedOnceFollowingItsParent) {
  Settings().SetRemittanceAutoCreate(true);
  Settings().SetRemittanceAutoCreateOption(4);
  TTestSale sale;
  sale.Gross = Zl(12300);
  ASSERT_TRUE(AutoCreateTransferForm(sale));
  TRemittanceForm* form = sale.FirstTransferForm();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->Inserted());
  // The form refers to its parent by the sale's number and takes the full total of 123.00.
  EXPECT_EQ(form->Data()->Agreement.Value(), "A/1/2024");
  EXPECT_EQ(form->PaymentData()->Amount.Value(), Zl(12300));
  // Nothing has changed but the form just added, so that form alone causes the refusal.
  EXPECT_FALSE(AutoCreateTransferForm(sale));
  EXPECT_EQ(sale.TransferForms()->Count(), 1u);

  // Option 4 is still on and accepts any payment mode, so the document kind is what refuses here.
  TTestSale note;
  note.Data()->DocumentType.SetValue(ToNumber(dkCrtNote));
  EXPECT_FALSE(AutoCreateTransferForm(note));
  Settings().SetRemittanceAutoCreate(false);
  // The kind and the option would both allow a form; only the main switch is off.
  TTestSale off;
  EXPECT_FALSE(AutoCreateTransferForm(off));
}

TEST_F(SaveHooks, CashSlipKindAndAmountFollowTheDirectionOfTheMoney) {
  struct Case {
    int64_t total;
    std::vector<int64_t> payments;
    TDocumentKind kind; // dkNone: no slip
    int64_t amount;
  };
  // The sign of the payments' sum, or of the total when there are none, picks the slip: -20.00 and
  // -30.00 sum to -50.00 and give a cash-out slip of 50.00. The last row has a total of 100.00,
  // yet its payments cancel out and no slip is made.
  const Case cases[] = {
      {8000, {}, dkCashInSlip, 8000},
      {-5000, {}, dkCashOutSlip, 5000}, // a refund without payments pays out
      {-5000, {-2000, -3000}, dkCashOutSlip, 5000},
      {10000, {3000}, dkCashInSlip, 3000}, // the payments' sum, not the total
      {0, {}, dkNone, 0},
      {10000, {2000, -2000}, dkNone, 0}, // payments summing to 0
  };
  // Automatic numbering, the main switch and option 2, which ignores the payment mode, leave the
  // amount as the only thing that decides.
  Settings().SetSeqNoMode(2);
  Settings().SetPaymentReceiptAutoCreate(true);
  Settings().SetPaymentReceiptAutoCreateOption(2);
  for (const Case& c : cases) {
    TScriptedClient client;
    // One prepared answer per case, enough for the single number a slip asks for.
    client.Then("KP/7");
    TTestSale sale;
    sale.Gross = Zl(c.total);
    for (int64_t p : c.payments) sale.AddPayment(p);
    const bool made = AutoCreatePaymentReceipt(sale);
    EXPECT_EQ(made, c.kind != dkNone) << c.total;
    if (!made) {
      // A refused slip must not have asked for a number, or the numbering would get a gap.
      EXPECT_TRUE(client.Sent.empty());
      continue;
    }
    TPaymentReceipt* slip = c.kind == dkCashInSlip ? sale.FirstCashInSlip() : sale.FirstCashOutSlip();
    ASSERT_NE(slip, nullptr) << c.total;
    EXPECT_EQ(slip->PaymentData()->Amount.Value(), Zl(c.amount)) << c.total;
    // The slip follows the parent's amount only when no payments exist; otherwise the sum is
    // written into it.
    EXPECT_EQ(slip->PaymentData()->AmountFromParent.Value(), c.payments.empty());
    // The client's answer is stored as it comes, for cash-out slips too.
    EXPECT_EQ(slip->Data()->SerialNo.Value(), "KP/7");
    EXPECT_EQ(sale.CashSlips()->Count(), 1u);
    EXPECT_FALSE(AutoCreatePaymentReceipt(sale)) << "a second slip";
  }
}

TEST_F(SaveHooks, CashSlipNeedsAutomaticNumberingAndItsOption) {
  Settings().SetPaymentReceiptAutoCreate(true);
  Settings().SetPaymentReceiptAutoCreateOption(2);
  // No client is scripted here, since these modes must return before any number is requested.
  for (uint32_t seqNoMode : {0u, 1u}) {
    Settings().SetSeqNoMode(seqNoMode);
    TTestSale sale;
    sale.Gross = Zl(8000);
    EXPECT_FALSE(AutoCreatePaymentReceipt(sale));
    EXPECT_EQ(sale.CashSlips()->Count(), 0u);
  }
  Settings().SetSeqNoMode(2);
  // Option 1 wants the paid-in-cash mode, so a sale paid by transfer is refused although numbering
  // is now automatic.
  Settings().SetPaymentReceiptAutoCreateOption(1);
  TTestSale byTransfer;
  byTransfer.Gross = Zl(8000);
  byTransfer.SetMode(pmTransfer);
  EXPECT_FALSE(AutoCreatePaymentReceipt(byTransfer));
  TTestSale receipt;
  receipt.Gross = Zl(8000);
  // The payment mode fits option 1 this time, which leaves the daily report kind as the reason for
  // the refusal.
  receipt.Data()->DocumentType.SetValue(ToNumber(dkDailyReport));
  receipt.SetMode(pmPaidInCash);
  EXPECT_FALSE(AutoCreatePaymentReceipt(receipt));
}

TEST_F(SaveHooks, PaidMarkOnlyForANewTrackedDocumentWithoutPayments) {
  Settings().SetPaidInCashAutoPaid(true);
  // Builds a sale that meets every condition, so each case below breaks just one. The sale and
  // issue dates differ to show which one the payment takes.
  auto make = [](int64_t total) {
    auto sale = std::make_unique<TTestSale>();
    sale->Gross = Zl(total);
    sale->SetMode(pmPaidInCash);
    sale->InvoiceData()->StorePaymentInformation.SetValue(true);
    sale->SaleData()->DateOfSale.SetValue(EncodeDate(2024, 3, 10));
    sale->Data()->DateOfIssue.SetValue(EncodeDate(2024, 3, 15));
    return sale;
  };
  // The negative total checks that the sign is dropped: the payment is 123.00, dated 10 March by
  // the sale and not 15 March by the issue.
  auto fresh = make(-12300);
  ASSERT_TRUE(AutoMarkSaleDocumentPaid(*fresh));
  ASSERT_EQ(fresh->Payments()->Count(), 1u);
  EXPECT_EQ(fresh->Payments()->Item(0)->Amount.Value(), Zl(12300));
  EXPECT_EQ(fresh->Payments()->Item(0)->Date.Value(), EncodeDate(2024, 3, 10));
  EXPECT_FALSE(AutoMarkSaleDocumentPaid(*fresh)) << "already has a payment";

  auto stored = make(12300);
  // Any id other than 0 makes the document a stored one.
  stored->SetId(41);
  EXPECT_FALSE(AutoMarkSaleDocumentPaid(*stored));
  auto untracked = make(12300);
  untracked->InvoiceData()->StorePaymentInformation.SetValue(false);
  EXPECT_FALSE(AutoMarkSaleDocumentPaid(*untracked));
  // A total of 0 leaves nothing to pay, although the setting is on.
  auto nothingDue = make(0);
  EXPECT_FALSE(AutoMarkSaleDocumentPaid(*nothingDue));
  Settings().SetPaidInCashAutoPaid(false);
  auto settingOff = make(12300);
  EXPECT_FALSE(AutoMarkSaleDocumentPaid(*settingOff));
  // The refusals must leave the lists empty too, not just return false.
  EXPECT_EQ(stored->Payments()->Count() + untracked->Payments()->Count() + settingOff->Payments()->Count(), 0u);
}

TEST_F(SaveHooks, PaymentModesOutsideTheTableNeverMark) {
  TTestSale sale;
  sale.Gross = Zl(100);
  // With this setting on, an unknown mode that was wrongly treated as the skip mode would be
  // marked and fail the test.
  Settings().SetSkipAutoPaid(true);
  // 11 is the first number past the table of modes 0 to 10.
  sale.SetMode(11);
  EXPECT_FALSE(MarkPaidByPaymentMode(*sale.PaymentTerms(), *sale.Payments(), 0));
  sale.SetMode(pmSkip);
  // The same sale is now marked, so the refusal above came from the mode alone.
  EXPECT_TRUE(MarkPaidByPaymentMode(*sale.PaymentTerms(), *sale.Payments(), 0));
}

TEST_F(SaveHooks, AccountingNotePaymentKeepsTheBalancesSign) {
  Settings().SetCashAutoPaid(true);
  struct TCase {
    int64_t Debit, Credit, Paid;
  };
  // Debit less credit is the balance, and the payment equals it with its sign: 25.00 less 100.00
  // gives -75.00.
  for (const TCase& c : {TCase{10000, 0, 10000}, {0, 10000, -10000}, {2500, 10000, -7500}}) {
    TAccountingNote note;
    note.NoteData()->StorePaymentInformation.SetValue(true);
    note.PaymentTerms()->Mode.SetValue(pmCash);
    note.Data()->DateOfIssue.SetValue(EncodeDate(2024, 3, 15));
    auto& record = *dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew());
    record.Debit.SetValue(Zl(c.Debit));
    record.Credit.SetValue(Zl(c.Credit));
    ASSERT_TRUE(AutoMarkAccountingNotePaid(note)) << c.Credit;
    ASSERT_EQ(note.Payments()->Count(), 1u);
    EXPECT_EQ(note.Payments()->Item(0)->Amount.Value(), Zl(c.Paid)) << c.Credit;
    EXPECT_EQ(note.Payments()->Item(0)->Date.Value(), EncodeDate(2024, 3, 15));
    // This is why the sign matters: a positive payment on a credit balance would widen it instead
    // of closing it.
    EXPECT_EQ(note.Payments()->RemainingAmount(), Currency()) << "nothing is left due";
    EXPECT_FALSE(AutoMarkAccountingNotePaid(note)) << "already has a payment";
  }
  // The cash setting is still on and 1.00 is due, so the refusal comes from payment tracking,
  // which this note never switches on.
  TAccountingNote untracked;
  untracked.PaymentTerms()->Mode.SetValue(pmCash);
  dynamic_cast<TAccountingNoteRecord*>(untracked.Records()->AddNew())->Debit.SetValue(Zl(100));
  EXPECT_FALSE(AutoMarkAccountingNotePaid(untracked));
}

} // namespace

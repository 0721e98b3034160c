// Tests of the payment documents: parties, amounts and directions taken from the invoice or
// stored, the kinds they keep, the values stored on detaching and the masks.
#include "core/data/payment_documents.h"

#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"
#include "core/data/testing/test_invoice.h"

#include <gtest/gtest.h>

#include <memory>

namespace Qmdataspace {
namespace {

// An invoice whose payments carry the sign of its gross value (as an RR invoice's do).
class TSignedInvoice : public tvx::data::testing::TTestInvoice {
public:
  // Hands back the settable Gross with its sign, so that PaymentSignOf can yield -1 as well as 1
  // and 0 for the same invoice object.
  Currency AbsGrossValue() const override { return Gross; }
};

using tvx::data::testing::Zl;

// The party text expected from what SetUp stores: the name, then the address with its line break
// turned into a comma and a blank. "Buyer" and "Long St 1\r\nTown" give "Buyer, Long St 1, Town".
constexpr char kBuyer[] = "Buyer, Long St 1, Town";
constexpr char kSeller[] = "Seller, Short St 2, City";

// Each test gets a fixture of its own, so the parties and the currency start the same however an
// earlier test changed its invoice.
class PaymentDocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    invoice.Purchaser()->Name.SetValue("Buyer");
    invoice.Purchaser()->Address.SetValue("Long St 1\r\nTown");
    invoice.Purchaser()->Account.SetValue("11 2222");
    invoice.Seller()->Name.SetValue("Seller");
    invoice.Seller()->Address.SetValue("Short St 2\r\nCity");
    invoice.Seller()->Account.SetValue("33 4444");
    // Documents that take their amount from the invoice must report this currency, 2, instead of
    // the one in their own header.
    invoice.Data()->BaseCurrency.SetValue(2);
  }

  // The invoice's value, the sign of its payments.
  void SetInvoiceGross(int64_t cents) { invoice.Gross = Zl(cents); }

  // A template because the slips and the transfer forms are separate classes that share just the
  // payment part. The party flags start false and must be set here; the amount flag is true from
  // the start and is set for clarity of the case.
  template <class T>
  static void TakeAllFromParent(T& document) {
    document.PaymentData()->RemitterFromParent.SetValue(true);
    document.PaymentData()->RecipientFromParent.SetValue(true);
    document.PaymentData()->AmountFromParent.SetValue(true);
  }

  TSignedInvoice invoice;
};

// Crosses both slip kinds with a positive, a negative and a zero invoice. Turning either the kind
// or the sign swaps payer and payee; turning both restores them, so a KP on 10000 and a KW on
// -10000 both have the buyer paying the seller.
TEST_F(PaymentDocumentTest, SlipPartiesFollowItsKindAndTheSignOfTheInvoice) {
  struct Case {
    TDocumentKind kind;
    int64_t gross;
    const char* payer;
    const char* payee;
    int64_t signedAmount;
  };
  // The sign of signedAmount follows the slip's kind alone: a KP on an invoice of -10000 still
  // brings in 10000. With a gross value of 0 there is no direction, so neither party can be named.
  const Case cases[] = {
      {dkCashInSlip, 10000, kBuyer, kSeller, 10000},
      {dkCashOutSlip, 10000, kSeller, kBuyer, -10000},
      {dkCashInSlip, -10000, kSeller, kBuyer, 10000},
      {dkCashOutSlip, -10000, kBuyer, kSeller, -10000},
      {dkCashInSlip, 0, "", "", 0},
      {dkCashOutSlip, 0, "", "", 0},
  };
  for (const Case& c : cases) {
    SetInvoiceGross(c.gross);
    TPaymentReceipt* slip = c.kind == dkCashInSlip ? invoice.NewCashInSlip() : invoice.NewCashOutSlip();
    TakeAllFromParent(*slip);
    const std::string where = std::to_string(ToNumber(c.kind)) + " " + std::to_string(c.gross);
    EXPECT_EQ(slip->Remitter(), c.payer) << where;
    EXPECT_EQ(slip->Recipient(), c.payee) << where;
    // Amount drops the invoice's sign: -10000 is shown as 10000. The direction of the money is
    // left to SignedAmount.
    EXPECT_EQ(slip->Amount(), AbsCurrency(Zl(c.gross))) << where;
    EXPECT_EQ(slip->SignedAmount(), Zl(c.signedAmount)) << where;
    // The payer of a KP and the payee of a KW come to the same side: the buyer in both rows of
    // 10000, the seller in both rows of -10000.
    EXPECT_EQ(slip->Counterparty(), c.kind == dkCashInSlip ? c.payer : c.payee) << where;
    EXPECT_EQ(slip->Currency(), 2u) << "the invoice's currency";
    // The invoice is shared by all the cases, so each one takes its slip off again before the next
    // is created.
    invoice.RemovePaymentDocument(slip);
  }
}

TEST_F(PaymentDocumentTest, SlipOnAZeroInvoiceMissesBothPartiesAndTheAmount) {
  SetInvoiceGross(0);
  TPaymentReceipt* kw = invoice.NewCashOutSlip();
  TakeAllFromParent(*kw);
  // With a number stored, the blank-number bit 0x1 stays out of the mask and the three bits below
  // stand alone.
  kw->Data()->SerialNo.SetValue("KW 1");
  EXPECT_EQ(kw->MissingParts(), uint32_t{mpRemitter | mpRecipient | mpPayableAmount});
  // The mask is worked out anew from the invoice on each call. At -500 a KW has the buyer paying
  // the seller and an amount of 500, so all three gaps close without a change to the slip itself.
  SetInvoiceGross(-500);
  EXPECT_EQ(kw->MissingParts(), 0u) << "the amount is the invoice's absolute value";
}

TEST_F(PaymentDocumentTest, SlipKeepsTheCashKinds) {
  TPaymentReceipt slip;
  EXPECT_EQ(DocumentKindOf(slip.Data()->DocumentType.Value()), dkCashInSlip);
  slip.Data()->DocumentType.SetValue(ToNumber(dkCashOutSlip));
  EXPECT_EQ(DocumentKindOf(slip.Data()->DocumentType.Value()), dkCashOutSlip);
  // A kind foreign to the class is refused and the last accepted one stays: the slip remains a KW
  // and does not fall back to the KP it was created as.
  slip.Data()->DocumentType.SetValue(ToNumber(dkRemittanceForm));
  EXPECT_EQ(DocumentKindOf(slip.Data()->DocumentType.Value()), dkCashOutSlip);
  TRemittanceForm form;
  form.Data()->DocumentType.SetValue(ToNumber(dkCashInSlip));
  EXPECT_EQ(DocumentKindOf(form.Data()->DocumentType.Value()), dkRemittanceForm);
}

TEST_F(PaymentDocumentTest, StandaloneDocumentsUseTheirStoredValuesWhateverTheirFlags) {
  TRemittanceForm form;
  // The flags count only together with a parent invoice. Without one ParentIf yields null, and the
  // stored values set below must show through.
  TakeAllFromParent(form);
  form.SetRemitter("Payer");
  form.SetRecipient("Payee");
  form.SetAmount(Zl(1234));
  form.SetCurrency(3);
  form.SetRemittersAccount("1");
  form.SetRecipientsAccount("2");
  form.SetTransactionType(rttOutgoing);
  // Stored but hidden: the form is outgoing, and an outgoing form reports the counterparty as its
  // purpose whatever is stored.
  form.SetPurpose(rfpPostOffice);
  EXPECT_EQ(form.ParentInvoice(), nullptr);
  EXPECT_EQ(form.Remitter(), "Payer");
  EXPECT_EQ(form.Recipient(), "Payee");
  EXPECT_EQ(form.Amount(), Zl(1234));
  EXPECT_EQ(form.Currency(), 3u);
  EXPECT_EQ(form.RemittersAccount(), "1");
  EXPECT_EQ(form.RecipientsAccount(), "2");
  EXPECT_EQ(form.TransactionType(), uint32_t{rttOutgoing});
  EXPECT_EQ(form.Purpose(), uint32_t{rfpCounterparty}) << "an outgoing form is for the counterparty";
  EXPECT_EQ(form.SignedAmount(), Zl(-1234));
  EXPECT_EQ(form.Counterparty(), "Payee");
  EXPECT_FALSE(form.StoreDerivedValues());
  EXPECT_EQ(form.MissingParts(), 0u) << "a form needs no number";
}

TEST_F(PaymentDocumentTest, FormFromANegativeInvoiceIsOutgoingForTheCounterparty) {
  SetInvoiceGross(-12300);
  TRemittanceForm* form = invoice.NewTransferForm();
  TakeAllFromParent(*form);
  // The purpose and type stored here contradict what the invoice implies. The negative invoice
  // must override both on reading.
  form->SetPurpose(rfpPostOffice);
  form->SetTransactionType(rttIncoming);
  EXPECT_EQ(form->TransactionType(), uint32_t{rttOutgoing});
  EXPECT_EQ(form->Purpose(), uint32_t{rfpCounterparty});
  EXPECT_EQ(form->SignedAmount(), Zl(-12300));
  EXPECT_EQ(form->Remitter(), kBuyer) << "the sign does not turn a form's parties";
  EXPECT_EQ(form->Counterparty(), kSeller);
  EXPECT_EQ(form->RemittersAccount(), "11 2222");
  EXPECT_EQ(form->RecipientsAccount(), "33 4444");
  // The same form, now on a positive invoice, turns incoming. The post-office purpose stored
  // earlier reappears, which shows that the override hid it without overwriting it, and the
  // counterparty moves from payee to payer.
  SetInvoiceGross(12300);
  EXPECT_EQ(form->TransactionType(), uint32_t{rttIncoming});
  EXPECT_EQ(form->Purpose(), uint32_t{rfpPostOffice});
  EXPECT_EQ(form->Counterparty(), kBuyer);
}

TEST_F(PaymentDocumentTest, FormMaskByPaymentModeAndPurpose) {
  struct Case {
    uint32_t mode;
    uint32_t purpose;
    bool remitter;
    uint32_t mask;
  };
  // No case stores an account, so the payee's is missing in every row. The payer's account is
  // needed just for a bank transfer to a counterparty: a cash deposit has none, and a post-office
  // form needs neither it nor the payer, as the fourth row shows.
  const Case cases[] = {
      {rpmCashDeposit, rfpCounterparty, true, mpRecipientAccount},
      {rpmBankTransfer, rfpCounterparty, true, mpRecipientAccount | mpRemitterAccount},
      {rpmBankTransfer, rfpPostOffice, true, mpRecipientAccount},
      {rpmBankTransfer, rfpPostOffice, false, mpRecipientAccount},
      {rpmBankTransfer, rfpCounterparty, false, mpRecipientAccount | mpRemitterAccount | mpRemitter},
  };
  for (const Case& c : cases) {
    TRemittanceForm form;
    // Amount and payee are filled in to keep their bits out of the masks. The number stays blank,
    // since a form does not need one.
    form.SetAmount(Zl(100));
    form.SetRecipient("Payee");
    if (c.remitter) form.SetRemitter("Payer");
    form.SetPaymentMode(c.mode);
    form.SetPurpose(c.purpose);
    EXPECT_EQ(form.MissingParts(), c.mask) << c.mode << " " << c.purpose << " " << c.remitter;
  }
}

TEST_F(PaymentDocumentTest, DetachedDocumentKeepsWhatItShowedWhileAttached) {
  SetInvoiceGross(-45000);
  TRemittanceForm* form = invoice.NewTransferForm();
  TakeAllFromParent(*form);
  form->SetPaymentMode(rpmCashDeposit);
  // Must come before the form leaves the list: once ParentInvoice is null there is nothing to
  // derive from and the call returns false.
  ASSERT_TRUE(form->StoreDerivedValues());
  invoice.TransferForms()->ExtractItem(form);
  form->SetParent(nullptr); // now standalone
  // The list has given the form up, so the test has to delete it.
  const std::unique_ptr<TRemittanceForm> owned(form);
  ASSERT_EQ(form->ParentInvoice(), nullptr);
  EXPECT_EQ(form->Remitter(), kBuyer);
  EXPECT_EQ(form->Recipient(), kSeller);
  // The invoice's -45000 is stored as 45000, and its sign survives as the outgoing transaction
  // type checked below.
  EXPECT_EQ(form->Amount(), Zl(45000));
  EXPECT_EQ(form->Currency(), 2u);
  EXPECT_EQ(form->RemittersAccount(), "11 2222");
  EXPECT_EQ(form->RecipientsAccount(), "33 4444");
  EXPECT_EQ(form->TransactionType(), uint32_t{rttOutgoing});
  EXPECT_EQ(form->PaymentMode(), uint32_t{rpmCashDeposit});
}

TEST_F(PaymentDocumentTest, SecondAmountFollowsTheDirectionOfTheLines) {
  TPaymentReceipt slip;
  slip.SetAmount(Zl(45000));
  // In home currency 1 this gives 45000 × 1 / 4.5 = 10000; in currency 2 the same rate gives 10000
  // × 4.5 / 1 = 45000.
  slip.Data()->ExchangeRate.SetValue(4.5);
  slip.SetCurrency(1);
  EXPECT_EQ(slip.Amount2(), Zl(10000)) << "from the home currency: × denominator / rate";
  slip.SetAmount(Zl(10000));
  slip.SetCurrency(2);
  EXPECT_EQ(slip.Amount2(), Zl(45000)) << "into the home currency: × rate / denominator";
  // A rate of 0 counts as no rate. Multiplying by it would turn 10000 into 0, and the home
  // direction would divide by it.
  slip.Data()->ExchangeRate.SetValue(0.0);
  EXPECT_EQ(slip.Amount2(), Zl(10000)) << "no rate, no change";
}

} // namespace
} // namespace Qmdataspace

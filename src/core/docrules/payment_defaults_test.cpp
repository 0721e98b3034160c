// The defaults of a new payment document: the seller's account and the amount of its parent.
#include "core/docrules/payment_defaults.h"

#include "core/base/settings.h"
#include "core/data/cached_tables.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/objects/testing/fetching_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::rules;

namespace {

// Checks how FillPaymentDocumentDefaults fills cash slips and transfer forms, with and without a
// parent invoice. Each test sets the shared Settings() first, then makes a document of the class
// and kind it wants, calls the function and reads the parties, accounts or amount back. Documents
// with a parent come from the invoice itself; stand-alone ones are constructed directly. The
// settings and cached tables are rebuilt around every test, so a seller or transfer type set in
// one does not leak into another.
class PaymentDefaults : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterQmDataObjectFactory();
    Server = std::make_unique<tvx::objects::testing::TFetchingServer>();
    ResetCachedTables();
    RecreateSettings();
  }
  void TearDown() override {
    Server.reset();
    ResetCachedTables();
    RecreateSettings();
  }
  std::unique_ptr<tvx::objects::testing::TFetchingServer> Server;
};

TEST_F(PaymentDefaults, SellerAccountFallsBackToTheFirstOrNone) {
  struct TCase {
    std::vector<std::string> Accounts;
    int32_t Default;
    const char* Account;
  };
  // Both ends of the range are covered: with two accounts, -1 lies below it and 2 just past it, so
  // each gives "A", while 1 gives "B". With an empty list even index 0 has no account to name.
  const TCase cases[] = {{{"A", "B"}, -1, "A"}, {{"A", "B"}, 2, "A"}, {{"A", "B"}, 1, "B"}, {{}, 0, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Default);
    Settings().SellerAccounts() = c.Accounts;
    Settings().SetSellerDefaultAccount(c.Default);
    TRemittanceForm form;
    form.Data()->DocumentType.SetValue(ToNumber(dkRemittanceForm));
    FillPaymentDocumentDefaults(form, nullptr, false, Currency());
    // The seller's account is the recipient's for every transaction type but 1. The test sets no
    // type and so relies on the recreated settings not giving 1; with 1 the account would go to
    // the remitter.
    EXPECT_EQ(form.RecipientsAccount(), c.Account);
  }
}

TEST_F(PaymentDefaults, ParentAmountIsStoredWithoutItsSignOrFollowed) {
  TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  invoice.Data()->SerialNo.SetValue("FV 1/2024");
  // A slip made by the invoice has it as its parent, and this turns on both from-parent flags
  // below.
  TPaymentReceipt* given = invoice.NewCashInSlip();
  FillPaymentDocumentDefaults(*given, nullptr, true, Currency::FromCents(-10000));
  // The given -100.00 is stored as 100.00, and a given amount also stops the slip from following
  // its parent's.
  EXPECT_EQ(given->PaymentData()->Amount.Value(), Currency::FromCents(10000));
  EXPECT_FALSE(given->PaymentData()->AmountFromParent.Value());
  EXPECT_TRUE(given->PaymentData()->RemitterFromParent.Value());
  EXPECT_TRUE(given->PaymentData()->RecipientFromParent.Value());
  EXPECT_EQ(given->Data()->Agreement.Value(), "FV 1/2024");
  TPaymentReceipt* followed = invoice.NewCashInSlip();
  // The amount passed here is ignored, as amountGiven is false; the slip follows the invoice
  // instead.
  FillPaymentDocumentDefaults(*followed, nullptr, false, Currency());
  EXPECT_TRUE(followed->PaymentData()->AmountFromParent.Value());
}

// Without a parent the own company is one side of the document, also when no customer is given.
TEST_F(PaymentDefaults, AStandAloneDocumentHasTheOwnCompanyOnItsSide) {
  Settings().SetSellerName("Biuro Nowak");
  Settings().SetSellerAddress("ul. Długa 1\r\n00-001 Warszawa");
  // The name and the lines of the address are joined with commas, so the line break of the setting
  // does not appear in the party.
  const std::string seller = "Biuro Nowak, ul. Długa 1, 00-001 Warszawa";
  TCustomer customer;
  customer.Name.SetValue("Jan Kowalski");
  customer.Address.SetValue("ul. Polna 2");
  const std::string party = "Jan Kowalski, ul. Polna 2";
  struct TCase {
    TDocumentKind Kind;
    // Matters to transfer forms alone: 0 makes the own company the recipient, 1 the remitter. A
    // cash slip's sides follow from its kind.
    int32_t TransferType;
    bool WithCustomer;
    std::string Remitter, Recipient;
  };
  const TCase cases[] = {
      {dkCashInSlip, 0, false, "", seller},       {dkCashInSlip, 0, true, party, seller},
      {dkCashOutSlip, 0, false, seller, ""},      {dkCashOutSlip, 0, true, seller, party},
      {dkRemittanceForm, 0, false, "", seller},   {dkRemittanceForm, 1, false, seller, ""},
      {dkRemittanceForm, 1, true, seller, party},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(ToNumber(c.Kind)) + " type " + std::to_string(c.TransferType) +
                 (c.WithCustomer ? " with customer" : ""));
    // Set before the call, which reads the type from the settings and not from the document.
    Settings().SetRemittanceType(c.TransferType);
    std::unique_ptr<TPaymentDocument> document;
    // Class and kind have to agree: the class decides whether the form's defaults are filled, the
    // kind which side the company takes.
    if (c.Kind == dkRemittanceForm)
      document = std::make_unique<TRemittanceForm>();
    else
      document = std::make_unique<TPaymentReceipt>();
    document->Data()->DocumentType.SetValue(ToNumber(c.Kind));
    FillPaymentDocumentDefaults(*document, c.WithCustomer ? &customer : nullptr, false, Currency());
    EXPECT_EQ(document->PaymentData()->Remitter.Value(), c.Remitter);
    EXPECT_EQ(document->PaymentData()->Recipient.Value(), c.Recipient);
    EXPECT_FALSE(document->PaymentData()->RemitterFromParent.Value());
    EXPECT_FALSE(document->PaymentData()->RecipientFromParent.Value());
  }
}

} // namespace

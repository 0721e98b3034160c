// The defaults of a new payment document: the seller's account and the amount of its parent.
#include "docs/rules/payment_defaults.h"

#include "base/settings.h"
#include "data/cached_tables.h"
#include "data/data_object_factory.h"
#include "data/document_kinds.h"
#include "data/payment_documents.h"
#include "data/regular_invoice.h"
#include "gui/kit/core/testing/fetching_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::rules;

namespace {

// Checks what FillPaymentDocumentDefaults puts into a new payment document: the seller's account,
// the amount, and the links to the parent invoice. Each test runs with its own fetching server and
// with cached tables and settings reset before and after, so accounts set by one test do not reach
// the next.
class PaymentDefaults : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterQmDataObjectFactory();
    Server = std::make_unique<tvx::kit::testing::TFetchingServer>();
    ResetCachedTables();
    RecreateSettings();
  }
  void TearDown() override {
    Server.reset();
    ResetCachedTables();
    RecreateSettings();
  }
  std::unique_ptr<tvx::kit::testing::TFetchingServer> Server;
};

TEST_F(PaymentDefaults, SellerAccountFallsBackToTheFirstOrNone) {
  struct TCase {
    std::vector<std::string> Accounts;
    int32_t Default;
    const char* Account;
  };
  // Indexes count from 0: 1 picks "B", while -1 and 2 lie outside the two accounts and fall back
  // to "A". Without accounts even index 0 gives an empty text.
  const TCase cases[] = {{{"A", "B"}, -1, "A"}, {{"A", "B"}, 2, "A"}, {{"A", "B"}, 1, "B"}, {{}, 0, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Default);
    Settings().SellerAccounts() = c.Accounts;
    Settings().SetSellerDefaultAccount(c.Default);
    TRemittanceForm form;
    form.Data()->DocumentType.SetValue(ToNumber(dkRemittanceForm));
    FillPaymentDocumentDefaults(form, nullptr, false, Currency());
    EXPECT_EQ(form.RecipientsAccount(), c.Account);
  }
}

TEST_F(PaymentDefaults, ParentAmountIsStoredWithoutItsSignOrFollowed) {
  TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  invoice.Data()->SerialNo.SetValue("FV 1/2024");
  TPaymentReceipt* given = invoice.NewCashInSlip();
  // With the flag true the passed amount is used: -10000 cents are stored as 10000, and the amount
  // no longer follows the parent. Remitter and recipient still do.
  FillPaymentDocumentDefaults(*given, nullptr, true, Currency::FromCents(-10000));
  EXPECT_EQ(given->PaymentData()->Amount.Value(), Currency::FromCents(10000));
  EXPECT_FALSE(given->PaymentData()->AmountFromParent.Value());
  EXPECT_TRUE(given->PaymentData()->RemitterFromParent.Value());
  EXPECT_TRUE(given->PaymentData()->RecipientFromParent.Value());
  EXPECT_EQ(given->Data()->Agreement.Value(), "FV 1/2024");
  TPaymentReceipt* followed = invoice.NewCashInSlip();
  // With the flag false the document follows its parent's amount instead.
  FillPaymentDocumentDefaults(*followed, nullptr, false, Currency());
  EXPECT_TRUE(followed->PaymentData()->AmountFromParent.Value());
}

} // namespace

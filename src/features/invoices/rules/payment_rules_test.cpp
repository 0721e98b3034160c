// Tests of the payments window's rules: the enabling table, the amount labels and their currency,
// a payment from slips, the cells, and the amounts the payment editor takes.
#include "features/invoices/rules/payment_rules.h"

#include "core/base/locale_conv.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/data/testing/test_invoice.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qmdataspace;
using namespace tvx::payments;
using tvx::translation::testing::TActiveLanguage;

namespace {

// Amounts are given in whole cents, so Zl(123000) stands for 1230,00 and Zl(-5050) for -50,50, and
// no floating point value takes part in an expectation.
Currency Zl(int64_t cents) { return Currency::FromCents(cents); }
// The expected thousands separator. It is a non-breaking space, so a label compared with an
// ordinary space would fail although both look alike.
const std::string kNbsp = "\u00A0";

TEST(PaymentsEnabling, FollowsTheStoreOptionSelectionsAndRemainder) {
  // Both structs are filled by position: the state starts with whether payments are stored, then
  // the selected payments, slips and forms, then the remainder. A field inserted in the middle of
  // either would shift the values of each row below, while fields left out at the end keep their
  // defaults.
  struct Case {
    const char* Name;
    TPaymentsWindowState State;
    TPaymentsEnabling Expected;
  };
  // Payments, FromPayments, EditPayment, FullPayment, FromSlips, EditSlip, FromForms, EditForm
  const Case cases[] = {
      {"nothing kept, nothing selected", {false, 0, 0, 0, Zl(1000)}, {}},
      {"kept, due", {true, 0, 0, 0, Zl(1000)}, {true, false, false, true}},
      {"kept, paid in full", {true, 0, 0, 0, Zl(0)}, {true}},
      {"kept, overpaid: no payment of the negative remainder", {true, 0, 0, 0, Zl(-500)}, {true}},
      {"one payment selected", {true, 1, 0, 0, Zl(0)}, {true, true, true, false}},
      {"two payments selected", {true, 2, 0, 0, Zl(0)}, {true, true, false, false}},
      {"payments selected but not kept", {false, 2, 0, 0, Zl(1000)}, {}},
      {"one slip, two forms, not kept",
       {false, 0, 1, 2, Zl(0), true, true, true, dkCashInSlip},
       {false, false, false, false, true, true, true, false, true, true, true}},
      {"two slips, one form",
       {true, 0, 2, 1, Zl(0), true, true, true},
       {true, false, false, false, true, false, true, true, true, true, true}},
  };
  // The expectations do not stop the test, and each prints the name of the case, so one run shows
  // each button that is wrong in each row.
  for (const Case& c : cases) {
    const TPaymentsEnabling e = PaymentsEnabling(c.State);
    const TPaymentsEnabling& x = c.Expected;
    EXPECT_EQ(e.Payments, x.Payments) << c.Name;
    EXPECT_EQ(e.FromPayments, x.FromPayments) << c.Name;
    EXPECT_EQ(e.EditPayment, x.EditPayment) << c.Name;
    EXPECT_EQ(e.FullPayment, x.FullPayment) << c.Name;
    EXPECT_EQ(e.FromSlips, x.FromSlips) << c.Name;
    EXPECT_EQ(e.EditSlip, x.EditSlip) << c.Name;
    EXPECT_EQ(e.FromForms, x.FromForms) << c.Name;
    EXPECT_EQ(e.EditForm, x.EditForm) << c.Name;
  }
}

// A button that would create or open a slip whose kind has no window stays disabled; what needs
// no window (payments from slips, deleting) stays as it was.
TEST(PaymentsEnabling, SlipButtonsFollowTheSlipWindowsTheProgramHas) {
  // An empty list for Expected sets all seven entries to false, which is how the case without
  // windows is written.
  struct Case {
    const char* Name;
    bool CashIn, CashOut, Transfer;
    TDocumentKind SelectedKind;
    // AddCashIn, AddCashOut, AddTransferForm, CashInFromPayments, CashOutFromPayments, EditSlip, EditForm
    bool Expected[7];
  };
  // The kind of the selected slip matters to EditSlip alone. With only the cash-in window and a
  // cash-out slip selected, adding a cash-in slip and making one from payments are enabled, but
  // editing the selected slip is not.
  const Case cases[] = {
      {"no slip window", false, false, false, dkCashInSlip, {}},
      {"every window, a KP selected", true, true, true, dkCashInSlip, {true, true, true, true, true, true, true}},
      {"a KP window only, a KW selected",
       true,
       false,
       false,
       dkCashOutSlip,
       {true, false, false, true, false, false, false}},
      {"a KW window only, a KW selected",
       false,
       true,
       false,
       dkCashOutSlip,
       {false, true, false, false, true, true, false}},
      {"the transfer form window only",
       false,
       false,
       true,
       dkCashInSlip,
       {false, false, true, false, false, false, true}},
  };
  // The state has stored payments, selected rows of each sort and 10,00 left to pay, so a disabled
  // button can only come from the window flags or the slip kind that the case sets.
  for (const Case& c : cases) {
    TPaymentsWindowState state;
    state.StorePayments = true;
    state.SelectedPayments = 2;
    state.SelectedSlips = 1;
    state.SelectedForms = 1;
    state.Remaining = Zl(1000);
    state.CashInSlipWindow = c.CashIn;
    state.CashOutSlipWindow = c.CashOut;
    state.TransferFormWindow = c.Transfer;
    state.SelectedSlipKind = c.SelectedKind;
    const TPaymentsEnabling e = PaymentsEnabling(state);
    // The order here has to match the columns of Expected, since the two arrays are compared by
    // index and a failure names only the column number, 0 to 6.
    const bool got[7] = {e.AddCashIn,           e.AddCashOut, e.AddTransferForm, e.CashInFromPayments,
                         e.CashOutFromPayments, e.EditSlip,   e.EditForm};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], c.Expected[i]) << c.Name << ", column " << i;
    EXPECT_TRUE(e.FromPayments && e.FromSlips && e.FromForms) << c.Name << ": deleting and payments need no window";
  }
}

class PaymentTexts : public ::testing::Test {
protected:
  // The regional settings are shared by the whole program, so they are put back to the defaults
  // for each test. The language member is constructed before this body runs, so the settings are
  // reset with the language already active.
  PaymentTexts() { SetRegionalSettings(TRegionalSettings{}); }
  TActiveLanguage Language{tvx::translation::testing::kGuiPolishPart1};
};

TEST_F(PaymentTexts, AmountLabelsWithTwoDecimalsAndTheCurrency) {
  tvx::data::testing::TTestInvoice invoice;
  invoice.Data()->BaseCurrency.SetValue(1);
  // The lookup covers the three outcomes a suffix can have: a currency with a sign, one with only
  // its ISO code, and an id that is not known.
  const tvx::grid::TCurrencyLookup currencies = [](uint32_t id) -> std::optional<tvx::grid::TCurrencySigns> {
    if (id == 1) return tvx::grid::TCurrencySigns{"zł", "PLN"};
    if (id == 2) return tvx::grid::TCurrencySigns{"", "EUR"};
    return std::nullopt;
  };
  // The suffix brings its own leading space, so a label without a currency ends right after the
  // amount.
  const std::string suffix = tvx::grid::CurrencySuffix(&invoice, currencies);
  EXPECT_EQ(PaidAmountText(Zl(123000), suffix), "Zapłacono: 1" + kNbsp + "230,00 zł");
  EXPECT_EQ(RemainingAmountText(Zl(0), suffix), "Pozostało do zapłaty: 0,00 zł");
  EXPECT_EQ(RemainingAmountText(Zl(-5050), suffix), "Pozostało do zapłaty: -50,50 zł");
  invoice.Data()->BaseCurrency.SetValue(2);
  EXPECT_EQ(tvx::grid::CurrencySuffix(&invoice, currencies), " EUR") << "the ISO code where the sign is blank";
  invoice.Data()->BaseCurrency.SetValue(3);
  EXPECT_EQ(tvx::grid::CurrencySuffix(&invoice, currencies), "") << "a currency not in the list";
}

// A slip of the kind, issued on the day, for the amount, with remarks.
std::unique_ptr<TPaymentDocument> Slip(TDocumentKind kind, TDateTime issued, Currency amount,
                                       const std::string& remarks) {
  // The amount is given without a sign. The kind decides the direction: a cash-out slip of 30,00
  // has the balance -30,00.
  std::unique_ptr<TPaymentDocument> slip(tvx::data::testing::NewTestSlip(kind));
  slip->Data()->DateOfIssue.SetValue(issued);
  slip->Data()->Remarks.SetValue(remarks);
  slip->SetAmount(amount);
  return slip;
}

TEST_F(PaymentTexts, PaymentFromSlipsSumsBalancesTakesTheLatestDateAndJoinsRemarks) {
  const TDateTime earlier = EncodeDate(2024, 3, 1);
  const TDateTime later = EncodeDate(2024, 3, 5);
  const auto kp = Slip(dkCashInSlip, earlier, Zl(10000), "zaliczka");
  const auto kw = Slip(dkCashOutSlip, later, Zl(3000), "zwrot");
  // 100,00 taken in less 30,00 paid out gives 70,00. The date passed last is only the fallback for
  // slips that give none, so 1 April must not appear in the result.
  const TSlipsPayment p = PaymentFromSlips({kp.get(), kw.get()}, EncodeDate(2024, 4, 1));
  EXPECT_EQ(p.Amount, Zl(7000));
  EXPECT_EQ(p.Date, later);
  EXPECT_EQ(p.Remarks, "zaliczka;zwrot");

  const auto incoming = Slip(dkRemittanceForm, earlier, Zl(2500), "");
  EXPECT_EQ(SumOfBalances({kp.get(), incoming.get()}), Zl(12500)) << "an incoming transfer form adds";
  EXPECT_EQ(PaymentFromSlips({}, EncodeDate(2024, 4, 1)).Date, EncodeDate(2024, 4, 1)) << "no date: today";

  // Two slips of 600 bln zł: their balance cannot be held, and no payment records a wrapped one.
  const auto large = Slip(dkCashInSlip, later, Zl(60'000'000'000'000'000), "");
  // One such slip can still be held, and so can its balance less 30,00 as checked below; only the
  // sum of two goes beyond the range. The missing value must not be read as zero.
  EXPECT_EQ(SumOfBalances({large.get(), large.get()}), std::nullopt);
  const TSlipsPayment beyond = PaymentFromSlips({large.get(), large.get()}, later);
  EXPECT_FALSE(beyond.Held);
  EXPECT_EQ(beyond.Amount, Currency());
  EXPECT_TRUE(PaymentFromSlips({large.get(), kw.get()}, later).Held);

  // The cells show the amount without a sign and the signed balance next to it, so the cash-out
  // slip reads 30,00 and -30,00.
  EXPECT_EQ(SlipCells(*kw), (std::vector<std::string>{"", "05.03.2024", "30,00", "-30,00"}));
  EXPECT_EQ(FormCells(*incoming), (std::vector<std::string>{"01.03.2024", "25,00", "25,00"}));
}

} // namespace

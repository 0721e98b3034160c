// Tests of accounting notes: lines and their balances in both currencies, titles, the kind,
// completeness, what remains to be paid and storing.
#include "core/data/accounting_note.h"

#include "core/data/document_kinds.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// Fixture with one full note per test. Its lines are added through the note's own list, so they
// reach the note through their parents and can convert by its rate.
class AccountingNoteTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
    // Only the base currency is set, so no second currency is in use until a test calls
    // UseSecondCurrency().
    note_.Data()->BaseCurrency.SetValue(1);
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }
  TAccountingNoteRecordsList& Records() { return *note_.Records(); }
  // Amounts are given in cents, so 50000 stands for 500.00. The returned reference is to the line
  // held by the list, which lets a test mark it deleted or read it later.
  TAccountingNoteRecord& Add(const char* title, int64_t debitCents, int64_t creditCents) {
    TAccountingNoteRecord& record = *Records().NewItem();
    record.Title.SetValue(title);
    record.Debit.SetValue(Zl(debitCents));
    record.Credit.SetValue(Zl(creditCents));
    return record;
  }
  // A EUR note with PLN as second currency at 4.50.
  void UseSecondCurrency() {
    TBasicDocumentData& header = *note_.Data();
    header.BaseCurrency.SetValue(2);
    header.RecalcCurrency.SetValue(1);
    header.RecalcBetweenCurrencies.SetValue(true);
    header.ExchangeRate.SetValue(4.5);
  }

  TAccountingNote note_;
};

TEST_F(AccountingNoteTest, KindIsAlways17) {
  EXPECT_EQ(note_.ObjectType(), otAccountingNote);
  EXPECT_EQ(note_.Data()->DocumentType.Value(), ToNumber(dkAccountingNote));
  // Tries another real kind, zero and a number far off; the header must keep its kind after each
  // attempt.
  for (uint32_t kind : {ToNumber(dkPaymentReminder), uint32_t{0}, uint32_t{99}}) {
    note_.Data()->DocumentType.SetValue(kind);
    EXPECT_EQ(note_.Data()->DocumentType.Value(), ToNumber(dkAccountingNote)) << kind;
  }
}

TEST_F(AccountingNoteTest, BalanceIsWhatIsDebitedLessWhatIsCredited) {
  Add("Czynsz", 50000, 0);
  Add("Rabat", 0, 12000);
  TAccountingNoteRecord& deleted = Add("Kara", 99900, 0);
  // The marked line stays in the list but leaves the sums: 500.00 debited less 120.00 credited is
  // 380.00, without the 999.00.
  Records().MarkDeleted(&deleted);
  EXPECT_EQ(Records().Debited(), Zl(50000));
  EXPECT_EQ(Records().Credited(), Zl(12000));
  EXPECT_EQ(Records().Balance(), Zl(38000));
  EXPECT_EQ(Records().Item(1)->Balance(), Zl(-12000));
  EXPECT_EQ(Records().Balance2(), Zl(38000)) << "no second currency in use";
  EXPECT_EQ(note_.AmountToBePaid(), Zl(38000));
}

TEST_F(AccountingNoteTest, SecondCurrencyAmountsGoThroughTheNotesRate) {
  UseSecondCurrency();
  TAccountingNoteRecord& line = Add("Usługa", 10000, 0);
  Add("Zwrot", 0, 333);
  Add("Zwrot", 0, 333);
  EXPECT_EQ(line.Debit2(), Zl(45000));
  EXPECT_EQ(line.Balance2(), Zl(45000));
  EXPECT_EQ(Records().Debited2(), Zl(45000));
  // 6.66 at 4.50 is 29.97, while two lines rounded on their own would add up to 29.98. The odd
  // cents in the two credits are what make the difference visible.
  EXPECT_EQ(Records().Credited2(), Zl(2997)) << "the sum is converted, not each line (2 x 14.99)";
  EXPECT_EQ(Records().Balance2(), Zl(45000 - 2997));
  // Home currency first: amounts go abroad by the reverse rate.
  note_.Data()->BaseCurrency.SetValue(1);
  note_.Data()->RecalcCurrency.SetValue(2);
  // With the currencies swapped the rate divides: 100.00 / 4.50 is 22.222..., rounded to 22.22.
  EXPECT_EQ(line.Debit2(), Zl(2222));
}

TEST_F(AccountingNoteTest, TitlesAndCompleteness) {
  EXPECT_TRUE(Records().AllComplete());
  Add("Czynsz", 100, 0);
  Add("Media", 100, 0);
  Add("Czynsz", 100, 0);
  // Starts with an entry of its own to show that the call replaces the contents and does not
  // append.
  std::vector<std::string> titles{"stale"};
  Records().Titles(titles, /*noRepeats=*/false);
  EXPECT_EQ(titles, (std::vector<std::string>{"Czynsz", "Media", "Czynsz"}));
  Records().Titles(titles, /*noRepeats=*/true);
  EXPECT_EQ(titles, (std::vector<std::string>{"Czynsz", "Media"}));
  Add(" ", 100, 0);
  EXPECT_FALSE(Records().AllComplete());
  // The whole mask is compared. The fresh note also lacks its serial number and both parties, so
  // mpLines is the only bit due to the blank title.
  EXPECT_EQ(note_.MissingParts(), uint32_t{mpSerialNo | mpRecipient | mpIssuer | mpLines});
  EXPECT_EQ(note_.Seller()->PartyRole(&note_), prOwnParty);
  EXPECT_EQ(note_.Purchaser()->PartyRole(&note_), prCounterparty);
}

TEST_F(AccountingNoteTest, OverpaidNoteRemainsNegative) {
  Add("Czynsz", 50000, 12000);
  note_.Payments()->NewItem()->Amount.SetValue(Zl(40000));
  // One line carries both a debit and a credit: 500.00 - 120.00 is 380.00, and 40000 cents paid
  // leaves -20.00. The remainder is not cut off at zero.
  EXPECT_EQ(note_.Payments()->RemainingAmount(), Zl(-2000));
  EXPECT_EQ(note_.Payments()->Document(), &note_);
}

TEST_F(AccountingNoteTest, RoundTripsWithItsPartsThroughStoreAndFile) {
  UseSecondCurrency();
  note_.Data()->SerialNo.SetValue("NK/1");
  note_.PaymentTerms()->Count.SetValue(14);
  Add("Czynsz", 50000, 0);
  Add("Rabat", 0, 12000);
  note_.Payments()->NewItem()->Amount.SetValue(Zl(100));
  Dbstorage::DBStorage().InsertTree(note_);
  // The store is rebuilt from its stream before fetching, so the values checked below have passed
  // through the file form as well.
  tvx::data::testing::ReloadStoreFromStream();

  // Built without the shell flag, so its data part and lists exist for the fetch to fill.
  TAccountingNote fetched;
  fetched.SetId(note_.Id());
  Dbstorage::DBStorage().Fetch(fetched);
  ASSERT_EQ(fetched.Records()->Count(), 2u);
  EXPECT_EQ(fetched.Records()->Item(1)->Title.Value(), "Rabat");
  // Needs the lines and the header's currency settings to have survived together: (500.00 -
  // 120.00) x 4.50 = 1710.00.
  EXPECT_EQ(fetched.Records()->Balance2(), Zl(171000));
  EXPECT_EQ(fetched.PaymentTerms()->Count.Value(), 14);
  ASSERT_EQ(fetched.Payments()->Count(), 1u);
  EXPECT_EQ(fetched.Payments()->Item(0)->DocumentType.Value(), ToNumber(otAccountingNoteData));
  // The remainder follows from the fetched lines and the fetched payment: 380.00 - 1.00 = 379.00.
  EXPECT_EQ(fetched.Payments()->RemainingAmount(), Zl(37900));
}

} // namespace
} // namespace Qmdataspace

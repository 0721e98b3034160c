// Tests of the payment terms: due dates, payment mode names and the term in words.
#include "core/data/payment_terms.h"

#include "core/base/languages.h"
#include "core/base/locale_conv.h"
#include "core/data/testing/data_test_services.h"
#include "core/objects/object_requests.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Qmdataspace {
namespace {

// The date plus the time of day as one value; without an hour it is midnight.
TDateTime At(int year, int month, int day, int hour = 0) {
  return EncodeDate(year, month, day) + (hour ? EncodeTime(hour, 0, 0) : 0.0);
}

class PaymentTermsTest : public ::testing::Test {
protected:
  // Held in an optional so that SetUp can install the fixed clock and TearDown can take it away
  // again.
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    // New terms take Today() as their date, so the clock is pinned to 15 March 2024, 10:00, to
    // keep the results independent of the day of the run.
    FClock.emplace(kClockPort, [] { return At(2024, 3, 15, 10); });
    ResetLanguages();
    // The tests below use code 0 as Polish, 1 as English and 2 as German.
    for (int32_t code : {0, 1, 2}) ASSERT_TRUE(LoadEmbeddedDocLang(code, 10111 + code));
  }
  void TearDown() override {
    ResetLanguages();
    FClock.reset();
  }
  // A language of its own whose payments section names the words language.
  void ActivateLanguageWithWords(const std::string& words) {
    // The new shell is made active first, because the load that follows names no shell to fill.
    ASSERT_TRUE(GTL_ActivateShell(GTL_CreateNewShell()));
    ASSERT_TRUE(GTL_LoadShellMem(
        "[HEAD]\nName=T\n[NUMBERS]\nDateFormat=yyyy/mm/dd\n[PAYMENTS]\nPaymentDateToWords=" + words + "\n"));
  }
  // Transfer is the default here because pmSkip, the mode of new terms, has no due date in
  // PaymentMaturityDate.
  static std::unique_ptr<TPaymentTerms> Terms(uint32_t timing, int32_t count, uint32_t mode = pmTransfer) {
    auto terms = std::make_unique<TPaymentTerms>();
    terms->TimingMode.SetValue(timing);
    terms->Count.SetValue(count);
    terms->Mode.SetValue(mode);
    return terms;
  }
};

TEST_F(PaymentTermsTest, NewTermsAreAFixedDateOfTodayWithoutMode) {
  TPaymentTerms terms;
  EXPECT_EQ(terms.ObjectType(), otPaymentTerms);
  EXPECT_EQ(terms.TimingMode.Value(), uint32_t{tmFixedDate});
  EXPECT_EQ(terms.Count.Value(), 1);
  EXPECT_EQ(terms.Mode.Value(), uint32_t{pmSkip});
  // The clock stands at 10:00 but the date is stored without a time.
  EXPECT_EQ(terms.Date.Value(), At(2024, 3, 15));
}

TEST_F(PaymentTermsTest, MaturityDateCountsFromTheBaseDateKeepingItsTime) {
  struct Case {
    uint32_t timing;
    int32_t count;
    TDateTime base;
    TDateTime expected;
  };
  // A month step that runs past the end of the month stops at its last day: 31 January gives 28
  // February in 2025 and 29 February in 2024. Counts may be negative, the base's hour is carried
  // over, and the unknown timing mode 4 gives the null date.
  const Case cases[] = {
      {tmDays, 14, At(2024, 3, 15, 9), At(2024, 3, 29, 9)},
      {tmDays, -1, At(2024, 3, 1), At(2024, 2, 29)},
      {tmWeeks, 2, At(2024, 12, 25, 18), At(2025, 1, 8, 18)},
      {tmMonths, 1, At(2025, 1, 31, 12), At(2025, 2, 28, 12)},
      {tmMonths, 1, At(2024, 1, 31), At(2024, 2, 29)},
      {tmMonths, 13, At(2024, 1, 15), At(2025, 2, 15)},
      {4, 3, At(2024, 1, 15), EmptyDateTime},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Terms(c.timing, c.count)->MaturityDate(c.base), c.expected)
        << c.timing << " x " << c.count << " from " << DateToIsoStr(c.base);
  }
  // The count of 30 and the base's 9:00 must both be ignored: a fixed date comes back just as
  // stored.
  auto fixed = Terms(tmFixedDate, 30);
  fixed->Date.SetValue(At(2024, 6, 1));
  EXPECT_EQ(fixed->MaturityDate(At(2024, 3, 15, 9)), At(2024, 6, 1));
}

TEST_F(PaymentTermsTest, OnlyCashAndTransferHaveADueDate) {
  const TDateTime base = At(2024, 3, 15);
  EXPECT_EQ(PaymentMaturityDate(nullptr, base), EmptyDateTime);
  // Runs through all the modes, which are numbered 0 to 10 without gaps. Seven days from 15 March
  // make 22 March, for cash and transfer alone.
  for (uint32_t mode = pmCash; mode <= pmCredit; ++mode) {
    const auto terms = Terms(tmDays, 7, mode);
    const TDateTime expected = mode == pmCash || mode == pmTransfer ? At(2024, 3, 22) : EmptyDateTime;
    EXPECT_EQ(PaymentMaturityDate(terms.get(), base), expected) << mode;
  }
}

TEST_F(PaymentTermsTest, PaymentModeNamesComeFromTheLanguage) {
  // The lookup takes the index of the loaded language, which need not equal its code 2. It must
  // find the German text while Polish is the active language.
  const uint32_t german = DocLanguages().FindByCode(2)->DLLIndex();
  ASSERT_TRUE(ActivateDocLang(0));
  EXPECT_EQ(PaymentModeName(pmCash, -1), "Płatność gotówką");
  EXPECT_EQ(PaymentModeName(pmCredit, -1), "Płatność kredytowana");
  EXPECT_EQ(PaymentModeName(pmCheque, static_cast<int32_t>(german)), "Mit Scheck bezahlt");
  // Empty for two different reasons: pmSkip has a key whose text is blank, while 11 lies past the
  // end of the key table.
  EXPECT_EQ(PaymentModeName(pmSkip, -1), "");
  EXPECT_EQ(PaymentModeName(11, -1), "");
  ASSERT_TRUE(ActivateDocLang(1));
  EXPECT_EQ(PaymentModeName(pmPaidByTransfer, -1), "Paid by bank transfer");
}

TEST_F(PaymentTermsTest, TermsRoundTripThroughStoreAndStorageStream) {
  tvx::data::testing::InstallDataTestServices();
  tvx::data::testing::ResetStore();
  // Each value differs from the default of new terms, so the checks below cannot pass on an object
  // that was left unloaded.
  auto terms = Terms(tmMonths, -3, pmCashOnDelivery);
  terms->Date.SetValue(At(2023, 12, 31));
  const uint32_t id = InsertObject(*terms);
  // Sends the store through its stream form, so the values must survive both the insert and the
  // stream.
  tvx::data::testing::ReloadStoreFromStream();
  TPaymentTerms loaded;
  // LoadObject receives just the object, so the id has to be set on it first.
  loaded.SetId(id);
  LoadObject(loaded);
  EXPECT_EQ(loaded.TimingMode.Value(), uint32_t{tmMonths});
  EXPECT_EQ(loaded.Count.Value(), -3);
  EXPECT_EQ(loaded.Mode.Value(), uint32_t{pmCashOnDelivery});
  EXPECT_EQ(loaded.Date.Value(), At(2023, 12, 31));
  tvx::data::testing::ResetStore();
}

// Uses no fixture, as the language is passed in and none has to be loaded.
TEST(TermWords, CountAndUnitWordsFollowEachLanguagesPlurals) {
  using L = TTermWordsLanguage;
  struct Case {
    int32_t count;
    uint32_t timing;
    L language;
    const char* expected;
  };
  // In Polish only 1 takes the singular, and 2 to 4 in the last digit take the short plural unless
  // the number ends in 12 to 14: 22 and 122 give "tygodnie", but 12, 112 and 21 give "tygodni". A
  // negative count follows its magnitude. The German plurals are in the dative, "Tagen" and
  // "Monaten", to fit after "innerhalb von". A fixed date or no language gives an empty text.
  const Case cases[] = {
      {1, tmWeeks, L::Polish, "1 tydzień"},      {2, tmWeeks, L::Polish, "2 tygodnie"},
      {4, tmWeeks, L::Polish, "4 tygodnie"},     {0, tmWeeks, L::Polish, "0 tygodni"},
      {5, tmWeeks, L::Polish, "5 tygodni"},      {12, tmWeeks, L::Polish, "12 tygodni"},
      {14, tmWeeks, L::Polish, "14 tygodni"},    {21, tmWeeks, L::Polish, "21 tygodni"},
      {112, tmWeeks, L::Polish, "112 tygodni"},  {22, tmWeeks, L::Polish, "22 tygodnie"},
      {122, tmWeeks, L::Polish, "122 tygodnie"}, {-2, tmWeeks, L::Polish, "-2 tygodnie"},
      {1, tmMonths, L::Polish, "1 miesiąc"},     {3, tmMonths, L::Polish, "3 miesiące"},
      {25, tmMonths, L::Polish, "25 miesięcy"},  {1, tmDays, L::Polish, "1 dzień"},
      {14, tmDays, L::Polish, "14 dni"},         {2, tmDays, L::Polish, "2 dni"},
      {0, tmWeeks, L::English, "0 weeks"},       {1, tmWeeks, L::English, "1 week"},
      {14, tmDays, L::English, "14 days"},       {1, tmMonths, L::English, "1 month"},
      {2, tmWeeks, L::German, "2 Wochen"},       {0, tmWeeks, L::German, "0 Wochen"},
      {1, tmDays, L::German, "1 Tag"},           {14, tmDays, L::German, "14 Tagen"},
      {5, tmMonths, L::German, "5 Monaten"},     {1, tmMonths, L::German, "1 Monat"},
      {3, tmFixedDate, L::Polish, ""},           {3, tmDays, L::None, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountAndUnitWords(c.count, c.timing, c.language), c.expected) << c.count << " / " << c.timing;
}

TEST_F(PaymentTermsTest, TermInWordsOrAsTheDueDate) {
  const TDateTime base = At(2024, 3, 15);
  ASSERT_TRUE(ActivateDocLang(0));
  EXPECT_EQ(Terms(tmDays, 14)->PaymentDateToWords(base, false), "14 dni");
  EXPECT_EQ(Terms(tmDays, 14)->PaymentDateToWords(base, /*preferDate=*/true), "29-03-2024");
  // A fixed date has no count to put into words, so it is printed as a date even when words are
  // preferred; its 14 is ignored.
  auto fixed = Terms(tmFixedDate, 14);
  fixed->Date.SetValue(At(2024, 4, 2));
  EXPECT_EQ(fixed->PaymentDateToWords(base, false), "02-04-2024");
  // The English print language frames a counted term and a date as its sentences read them.
  ASSERT_TRUE(ActivateDocLang(1));
  EXPECT_EQ(Terms(tmWeeks, 2)->PaymentDateToWords(base, false), "within 2 weeks");
  EXPECT_EQ(Terms(tmWeeks, 2)->PaymentDateToWords(base, true), "by 29/03/2024");
  ASSERT_TRUE(ActivateDocLang(2));
  EXPECT_EQ(Terms(tmDays, 14)->PaymentDateToWords(base, false), "innerhalb von 14 Tagen");
  // The same terms as printed in Polish above: the text is built on each call from the language
  // active at that moment.
  EXPECT_EQ(fixed->PaymentDateToWords(base, false), "bis 02.04.2024");
  // The loaded text asks for German words but has no sentence around them, so "innerhalb von" is
  // absent.
  ActivateLanguageWithWords("De");
  EXPECT_EQ(Terms(tmWeeks, 2)->PaymentDateToWords(base, false), "2 Wochen");
  // This value selects no words language, so the due date is printed instead, in the shell's own
  // format: 15 March plus two weeks is 2024/03/29.
  ActivateLanguageWithWords("GENERIC");
  EXPECT_EQ(Terms(tmWeeks, 2)->PaymentDateToWords(base, false), "2024/03/29");
}

} // namespace
} // namespace Qmdataspace

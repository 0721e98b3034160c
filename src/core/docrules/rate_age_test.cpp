// Tests of the age of a document's exchange rate: the rate's date against the working day before
// the document's date, the day a document's rate goes by, and the question before a save.
#include "core/docrules/rate_age.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/accounting_note.h"
#include "core/data/crt_invoice.h"
#include "core/data/daily_report.h"
#include "core/data/data_object_factory.h"
#include "core/data/invoice_cycle.h"
#include "core/data/regular_invoice.h"
#include "core/data/sale_document.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::rules;
using tvx::TPromptKind;

namespace {

// Checks the rule in three layers: CheckRateAge on bare dates, then the functions that take the
// day and the currencies from a document, then the question and the note made from the result. The
// tables state both the age and the working day it was counted from, so a wrong calendar shows
// separately from a wrong limit. The document tests share one pair of dates, an invoice of 24
// December 2026 with a rate from 2017, which is too old unless a rule sets the check aside. The
// expected days rest on the Polish holidays around Christmas and in early May.
constexpr uint32_t kZloty = 1, kEuro = 2;

// Days are compared as text so that a failure shows a readable date; an empty date gets a word of
// its own.
std::string ShownDay(TDateTime date) { return date == EmptyDate ? "none" : DateToStrRegional(date); }

// Gives the ages as words for the failure messages, since an enum class has no output of its own.
const char* RateAgeName(TRateAge age) {
  switch (age) {
  case TRateAge::Fits: return "fits";
  case TRateAge::NoDate: return "no date";
  case TRateAge::NotBefore: return "not before";
  case TRateAge::TooOld: return "too old";
  }
  return "?";
}

TEST(RateAge, TheRatesDateAgainstTheWorkingDayBeforeTheDocumentsDate) {
  struct TCase {
    const char* What;
    TDateTime Document;
    TDateTime Rate;
    TRateAge Age;
    TDateTime Expected;
  };
  const TDateTime thursday = EncodeDate(2026, 12, 24); // Christmas Eve, a holiday itself
  // The working day before both the Thursday and the following Monday: the 24th to the 27th are
  // all free days.
  const TDateTime wednesday = EncodeDate(2026, 12, 23);
  const TDateTime monday = EncodeDate(2026, 12, 28);  // after three holidays and a Sunday
  const TDateTime mayMonday = EncodeDate(2026, 5, 4); // after 1 May, a weekend and 3 May
  // The limit is counted from the expected working day, not from the document. For the Monday, 28
  // December, that day is the 23rd, so the 16th still fits although it is twelve days before the
  // document. For 4 May it is 30 April, so 23 April fits and the 22nd does not. The Sunday row has
  // a rate later than the expected day, yet before the document, and that fits too.
  const TCase cases[] = {
      {"the working day before", thursday, wednesday, TRateAge::Fits, wednesday},
      {"exactly a week older", thursday, EncodeDate(2026, 12, 16), TRateAge::Fits, wednesday},
      {"a week and a day older", thursday, EncodeDate(2026, 12, 15), TRateAge::TooOld, wednesday},
      {"nine years older", thursday, EncodeDate(2017, 12, 20), TRateAge::TooOld, wednesday},
      {"the document's own day", thursday, thursday, TRateAge::NotBefore, wednesday},
      {"the own day, later in it", thursday + 0.375, thursday + 0.6, TRateAge::NotBefore, wednesday},
      {"after the document's day", thursday, EncodeDate(2027, 1, 4), TRateAge::NotBefore, wednesday},
      {"no date", thursday, EmptyDate, TRateAge::NoDate, wednesday},
      {"holidays and a weekend: the week counts from the working day", monday, EncodeDate(2026, 12, 16), TRateAge::Fits,
       wednesday},
      {"holidays and a weekend, a day more", monday, EncodeDate(2026, 12, 15), TRateAge::TooOld, wednesday},
      {"a Sunday between the working day and the document", monday, EncodeDate(2026, 12, 27), TRateAge::Fits,
       wednesday},
      {"May holidays, a week before the working day", mayMonday, EncodeDate(2026, 4, 23), TRateAge::Fits,
       EncodeDate(2026, 4, 30)},
      {"May holidays, a day more", mayMonday, EncodeDate(2026, 4, 22), TRateAge::TooOld, EncodeDate(2026, 4, 30)},
      {"a document without a date", EmptyDate, EncodeDate(2017, 12, 20), TRateAge::Fits, EmptyDate},
  };
  for (const TCase& c : cases) {
    const TRateCheck check = CheckRateAge(c.Rate, c.Document);
    EXPECT_STREQ(RateAgeName(check.Age), RateAgeName(c.Age)) << c.What;
    EXPECT_EQ(ShownDay(check.Expected), ShownDay(c.Expected)) << c.What;
  }
}

// Supplies documents whose rate is in use and too old, so that a test changes one thing and sees
// whether the result moves.
class DocumentRate : public ::testing::Test {
protected:
  void SetUp() override { RegisterQmDataObjectFactory(); }
  // A VAT invoice in euro recalculated into the zloty, issued and sold on the day, its rate of
  // the day given.
  static void FillEuroInvoice(TBasicInvoice& invoice, TDateTime issued, TDateTime rateDate, uint32_t kind = 1) {
    TBasicDocumentData& data = *invoice.Data();
    // The kind is a parameter because the rules branch on it: the same data is given to a
    // correcting invoice and a daily report below.
    data.DocumentType.SetValue(kind);
    data.DateOfIssue.SetValue(issued);
    // These three values together put the rate in use: a foreign base currency, the zloty as the
    // target and the recalculation ticked. Changing one of them is enough to switch the check off.
    data.BaseCurrency.SetValue(kEuro);
    data.RecalcCurrency.SetValue(kZloty);
    data.RecalcBetweenCurrencies.SetValue(true);
    data.ExchangeRate.SetValue(4.2);
    data.Denominator.SetValue(1);
    data.ExchangeRateDate.SetValue(rateDate);
    // Sold on the issue day, so that the issue date decides until a test moves the sale. Documents
    // without sale data skip this.
    if (auto* sale = dynamic_cast<TSaleDocument*>(&invoice)) sale->SaleData()->DateOfSale.SetValue(issued);
  }
  const TDateTime Issued = EncodeDate(2026, 12, 24);
  const TDateTime Stale = EncodeDate(2017, 12, 20);
};

TEST_F(DocumentRate, TheDayARateGoesByAndTheDayTheDialogProposes) {
  struct TCase {
    const char* What;
    // Applied after FillEuroInvoice, so a row states just its difference from the standard
    // invoice.
    std::function<void(TRegularInvoice&)> Change;
    TDateTime Day;      // the day the rate goes by
    TDateTime Proposed; // the working day before it
    TRateAge Age;       // of the stale rate
  };
  const TDateTime friday = EncodeDate(2026, 12, 18);
  // The day and the age are decided apart. In the rows without recalculation and with a zloty base
  // the rate is not in use, so the age is Fits, yet the proposed day is still 23 December, because
  // RateDocumentDate does not look at currencies. The sale of 18 December moves the day back to
  // the 18th and the proposal to the 17th; the same date in a continuous sale is passed over.
  const TCase cases[] = {
      {"issued and sold on the day", [](TRegularInvoice&) {}, Issued, EncodeDate(2026, 12, 23), TRateAge::TooOld},
      {"sold earlier", [friday](TRegularInvoice& i) { i.SaleData()->DateOfSale.SetValue(friday); }, friday,
       EncodeDate(2026, 12, 17), TRateAge::TooOld},
      {"sold later", [](TRegularInvoice& i) { i.SaleData()->DateOfSale.SetValue(EncodeDate(2027, 1, 8)); }, Issued,
       EncodeDate(2026, 12, 23), TRateAge::TooOld},
      {"a continuous sale's month",
       [friday](TRegularInvoice& i) {
         i.SaleData()->DateOfSale.SetValue(friday);
         i.SaleData()->ContinuousSale.SetValue(true);
       },
       Issued, EncodeDate(2026, 12, 23), TRateAge::TooOld},
      {"no recalculation into the zloty: no rate in use",
       [](TRegularInvoice& i) { i.Data()->RecalcBetweenCurrencies.SetValue(false); }, Issued, EncodeDate(2026, 12, 23),
       TRateAge::Fits},
      {"a zloty invoice shown in euro",
       [](TRegularInvoice& i) {
         // The currencies are swapped: recalculation stays ticked, but the base is now the home
         // currency, which takes no rate.
         i.Data()->BaseCurrency.SetValue(kZloty);
         i.Data()->RecalcCurrency.SetValue(kEuro);
       },
       Issued, EncodeDate(2026, 12, 23), TRateAge::Fits},
      {"a rate of its week", [](TRegularInvoice& i) { i.Data()->ExchangeRateDate.SetValue(EncodeDate(2026, 12, 22)); },
       Issued, EncodeDate(2026, 12, 23), TRateAge::Fits},
      {"no issue date", [](TRegularInvoice& i) { i.Data()->DateOfIssue.SetValue(EmptyDate); }, EmptyDate, EmptyDate,
       TRateAge::Fits},
  };
  for (const TCase& c : cases) {
    // A new invoice for each row, so that no change carries over to the next.
    TRegularInvoice invoice;
    FillEuroInvoice(invoice, Issued, Stale);
    c.Change(invoice);
    EXPECT_EQ(ShownDay(RateDocumentDate(invoice)), ShownDay(c.Day)) << c.What;
    EXPECT_EQ(ShownDay(ProposedRateDate(invoice)), ShownDay(c.Proposed)) << c.What;
    EXPECT_STREQ(RateAgeName(CheckDocumentRate(invoice).Age), RateAgeName(c.Age)) << c.What;
  }
}

TEST_F(DocumentRate, OtherKindsKeepTheirOwnRule) {
  // An accounting note goes by its issue date.
  TAccountingNote note;
  note.Data()->DocumentType.SetValue(17);
  note.Data()->DateOfIssue.SetValue(Issued);
  note.Data()->BaseCurrency.SetValue(kEuro);
  note.Data()->RecalcCurrency.SetValue(kZloty);
  note.Data()->RecalcBetweenCurrencies.SetValue(true);
  note.Data()->ExchangeRateDate.SetValue(Stale);
  // Issued on the 24th, so the 23rd is proposed, without any date of sale involved.
  EXPECT_EQ(ShownDay(ProposedRateDate(note)), ShownDay(EncodeDate(2026, 12, 23)));
  EXPECT_EQ(CheckDocumentRate(note).Age, TRateAge::TooOld);
  // A correcting invoice keeps the rate of the invoice it corrects.
  TCrtInvoice correction;
  FillEuroInvoice(correction, Issued, Stale, 5);
  EXPECT_EQ(ProposedRateDate(correction), EmptyDate);
  // RateInUse does not leave this kind out; the check fits because RateDocumentDate gives it no
  // day.
  EXPECT_EQ(CheckDocumentRate(correction).Age, TRateAge::Fits);
  // A daily report has no rate.
  TDailyReport report;
  FillEuroInvoice(report, Issued, Stale, 10);
  // Here it is RateInUse that stops the check, by the kind, before any date is compared.
  EXPECT_EQ(CheckDocumentRate(report).Age, TRateAge::Fits);
  // The template of a recurring invoice: its documents take their own dates.
  TInvoiceCycle cycle;
  // The kind is set before the template is asked for, and the template is asserted because the
  // lines below dereference it.
  cycle.DocumentType.SetValue(1);
  ASSERT_NE(cycle.TemplateDocument(), nullptr);
  FillEuroInvoice(*cycle.TemplateDocument(), Issued, Stale);
  EXPECT_EQ(ProposedRateDate(*cycle.TemplateDocument()), EmptyDate);
  // The same data in an ordinary invoice is too old; being a cycle's template is what takes the
  // day away.
  EXPECT_EQ(CheckDocumentRate(*cycle.TemplateDocument()).Age, TRateAge::Fits);
}

TEST_F(DocumentRate, TheSaveAsksOnceForTheSameDatesStartingOnNo) {
  TRegularInvoice invoice;
  FillEuroInvoice(invoice, Issued, Stale);
  TRateAgeQuestion question;
  tvx::testing::TScriptedPrompter Prompter;
  // The last argument is the scripted answer, here No, so Confirm has to return false and the save
  // would stop.
  Prompter.Expect(TPromptKind::Question, kRateAgeSection, "RateTooOldPrompt", false);
  EXPECT_FALSE(question.Confirm(invoice, Prompter));
  EXPECT_TRUE(Prompter.Shown().back().DefaultNo);
  // The order for a rate that is too old: its own date, the expected working day, the document's
  // day.
  EXPECT_EQ(Prompter.Shown().back().Args, (std::vector<std::string>{"20.12.2017", "23.12.2026", "24.12.2026"}));
  // The refusal was not remembered, so the same dates bring the same question again; this time the
  // answer is Yes.
  Prompter.Expect(TPromptKind::Question, kRateAgeSection, "RateTooOldPrompt", true);
  EXPECT_TRUE(question.Confirm(invoice, Prompter));
  // Let pass: the next save of the same dates asks nothing.
  EXPECT_TRUE(question.Confirm(invoice, Prompter));
  // All scripted questions were used up by the first two calls, so the third had to pass without
  // one.
  EXPECT_TRUE(Prompter.Done());
  // Another date is another question, worded for it.
  invoice.Data()->ExchangeRateDate.SetValue(Issued);
  // The rate now has the document's own day, which already counts as not before it. The accepted
  // check held the old rate date and no longer matches.
  Prompter.Expect(TPromptKind::Question, kRateAgeSection, "RateNotBeforePrompt", true);
  EXPECT_TRUE(question.Confirm(invoice, Prompter));
  // In this text the document's day comes second and the expected day last, unlike the order of
  // the previous question. The first two are equal because the rate was moved to the issue day.
  EXPECT_EQ(Prompter.Shown().back().Args, (std::vector<std::string>{"24.12.2026", "24.12.2026", "23.12.2026"}));
  invoice.Data()->ExchangeRateDate.SetValue(EmptyDate);
  Prompter.Expect(TPromptKind::Question, kRateAgeSection, "RateWithoutDatePrompt", true);
  EXPECT_TRUE(question.Confirm(invoice, Prompter));
  // A new use of the window asks again.
  question.Reset();
  // The dates are those accepted just before, so only the Reset can make this question appear
  // again.
  Prompter.Expect(TPromptKind::Question, kRateAgeSection, "RateWithoutDatePrompt", true);
  EXPECT_TRUE(question.Confirm(invoice, Prompter));
  // A rate that fits asks nothing.
  invoice.Data()->ExchangeRateDate.SetValue(EncodeDate(2026, 12, 23));
  // A fitting rate passes before the accepted dates are compared, so no question is scripted.
  EXPECT_TRUE(question.Confirm(invoice, Prompter));
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(DocumentRate, TheNoteBesideTheRateNamesTheDates) {
  // Makes Polish the active language while the object lives; the word looked for below exists in
  // that language's text.
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolish);
  const std::string note = RateAgeNote(CheckRateAge(Stale, Issued));
  EXPECT_NE(note.find("20.12.2017"), std::string::npos) << note;
  EXPECT_NE(note.find("23.12.2026"), std::string::npos) << note;
  // Shows that the note chosen is the one for a rate that is too old, not just some text with the
  // right dates.
  EXPECT_NE(note.find("starszy"), std::string::npos) << note;
  // The expected working day itself fits, and a rate that fits has an empty note.
  EXPECT_EQ(RateAgeNote(CheckRateAge(EncodeDate(2026, 12, 23), Issued)), "");
}

} // namespace

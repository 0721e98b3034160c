// The invoice window base's presenter without a store: the rule of warnings in and out of an
// output, and the designer's sample invoice with and without a default seller, shown and printed.
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/customer.h"
#include "core/data/regular_invoice.h"
#include "core/markup/testing/invoice_printing.h"
#include "features/invoices/rules/invoice_base_presenter.h"
#include "features/invoices/rules/invoice_sample.h"
#include "features/invoices/rules/testing/no_invoice_editor.h"
#include "features/invoices/rules/testing/scripted_invoice_output.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::invoicebase;
using tvx::TPromptKind;
using tvx::invoicebase::testing::TNoEditor;
using tvx::testing::TScriptedPrompter;

namespace {

// Each row runs ConfirmOrFail once, in or out of a TOutputScope. A false condition passes silently
// in both modes; a true one takes the user's answer outside an output, and inside it shows the
// error text and returns false with no answer to give.
TEST(InvoiceBasePresenter, DoubtfulPointsAskWhileSavingAndRefuseDuringAnOutput) {
  struct TCase {
    bool Condition;
    bool Output;
    TPromptKind Shown; // Information: nothing shown
    bool Answer;
    bool Result;
  };
  const TCase cases[] = {
      {false, false, TPromptKind::Information, false, true}, {false, true, TPromptKind::Information, false, true},
      {true, false, TPromptKind::Question, true, true},      {true, false, TPromptKind::Question, false, false},
      {true, true, TPromptKind::Error, false, false},
  };
  // Prompter and presenter are made anew for each row, so neither an unused expectation nor the
  // output flag can carry over to the next case.
  for (const TCase& c : cases) {
    TScriptedPrompter prompter;
    TNoEditor editor;
    TInvoiceBasePresenter presenter(editor, prompter);
    if (c.Shown == TPromptKind::Question) prompter.Expect(c.Shown, "S", "Prompt", c.Answer);
    if (c.Shown == TPromptKind::Error) prompter.Expect(c.Shown, "S", "Error");
    bool result = false;
    if (c.Output) {
      // The scope has to close with this block, because the flag is expected to be down again
      // after the call.
      TInvoiceBasePresenter::TOutputScope scope(presenter);
      result = presenter.ConfirmOrFail(c.Condition, "S", "Prompt", "Error");
    } else {
      result = presenter.ConfirmOrFail(c.Condition, "S", "Prompt", "Error");
    }
    EXPECT_EQ(result, c.Result);
    EXPECT_TRUE(prompter.Done());
    EXPECT_FALSE(presenter.OutputAction());
  }
}

TEST(InvoiceBasePresenter, OutputFlagIsPutBackWhenACommandThrows) {
  TScriptedPrompter prompter;
  TNoEditor editor;
  TInvoiceBasePresenter presenter(editor, prompter);
  try {
    // The scope is declared inside the try block, so unwinding destroys it before the handler is
    // entered; the flag is then read after the catch.
    TInvoiceBasePresenter::TOutputScope scope(presenter);
    EXPECT_TRUE(presenter.OutputAction());
    throw 1;
  } catch (int) {
  }
  EXPECT_FALSE(presenter.OutputAction());
}

TEST(InvoiceBasePresenter, NipAndPeselQuestionsComeOnlyForInvalidNumbers) {
  TScriptedPrompter prompter;
  TNoEditor editor;
  TInvoiceBasePresenter presenter(editor, prompter);
  TInvoiceBasePresenter::TOutputScope scope(presenter); // asked also during an output
  EXPECT_TRUE(presenter.ConfirmInvalidNip("", "S", "Nip"));
  // The weighted sum of the first nine digits is 127, and 127 mod 11 is 6, which matches the last
  // digit. The number ending in 47 below has the same sum, so its 7 fails.
  EXPECT_TRUE(presenter.ConfirmInvalidNip("526-000-12-46", "S", "Nip"));
  prompter.Expect(TPromptKind::Question, "S", "Nip", false).Expect(TPromptKind::Question, "S", "Pesel", true);
  EXPECT_FALSE(presenter.ConfirmInvalidNip("526-000-12-47", "S", "Nip"));
  // The weighted sum of the first ten digits is 102, so the check digit is 10 - 2 = 8 and nothing
  // is asked. The next number ends in 9 and fails, yet the result is true because the scripted
  // answer lets it stand.
  EXPECT_TRUE(presenter.ConfirmInvalidPesel("44051401458", "S", "Pesel"));
  EXPECT_TRUE(presenter.ConfirmInvalidPesel("44051401459", "S", "Pesel"));
  EXPECT_TRUE(prompter.Done());
}

class DesignerSample : public tvx::print::testing::TPrintingTest {};

TEST_F(DesignerSample, TakesTheDefaultSellerOnlyWhenItHasNameNipAndAddress) {
  for (bool complete : {false, true}) {
    Settings().SetSellerName("Sklep Ogrodnik");
    // The incomplete pass lacks the NIP alone. Name and address stay set, which shows that one
    // missing part makes the sample drop the whole default seller.
    Settings().SetSellerNIP(complete ? "526-000-12-46" : "");
    Settings().SetSellerAddress("ul. Leśna 2\r\n00-001 Warszawa");
    Settings().SetSellerPhone("22 111 22 33");
    TRegularInvoice invoice;
    TMarkup markup;
    FillSampleInvoice(invoice, Settings().InvoiceTemplate(), markup);
    EXPECT_FALSE(markup.empty());
    const TCustomer& seller = *invoice.Seller();
    // Comparing with the flag checks both directions: the configured name must appear on the
    // complete pass and must not appear on the other.
    EXPECT_EQ(seller.Name.Value() == "Sklep Ogrodnik", complete);
    EXPECT_EQ(seller.Nip.Value(), complete ? "526-000-12-46" : "100-230-49-17");
    // The expected place is the town from the second address line, without the postal code.
    EXPECT_EQ(invoice.Data()->PlaceOfIssue.Value(), complete ? "Warszawa" : "Rovozuzive");
    EXPECT_EQ(invoice.Data()->SerialNo.Value(), "F/1/05/09");
    EXPECT_EQ(invoice.GrossValue(), Currency::FromCents(34680));
    EXPECT_EQ(invoice.Data()->Remarks.Value(), "Tutaj wpisano uwagi do faktury");
  }
}

// The sample's lines are at today's basic and reduced rates; 22 % has not been a rate since 2011.
TEST_F(DesignerSample, LinesAreAtTodaysRates) {
  TRegularInvoice invoice;
  TMarkup markup;
  FillSampleInvoice(invoice, Settings().InvoiceTemplate(), markup);
  const std::string text = tvx::print::testing::JoinedMarkup(markup);
  // The angle brackets tie each match to a whole piece of text between tags, so 5% cannot be found
  // inside a longer number such as 15%. The 22% search below leaves them out to catch that rate
  // anywhere.
  for (const char* rate : {">23%<", ">8%<", ">5%<"}) EXPECT_NE(text.find(rate), std::string::npos) << rate;
  EXPECT_EQ(text.find("22%"), std::string::npos);
}

TEST_F(DesignerSample, PrintsOnlyWhenAskedFromThePreview) {
  tvx::invoicebase::testing::TScriptedInvoiceOutput output;
  ShowDesignerSample(Settings().InvoiceTemplate());
  EXPECT_EQ(output.Previewed.size(), 1u);
  EXPECT_TRUE(output.Printed.empty());
  output.PrintFromPreview = true;
  ShowDesignerSample(Settings().InvoiceTemplate());
  ASSERT_EQ(output.Printed.size(), 1u);
  // Previews add up over both calls, so index 1 is the second one; the printed pages must be the
  // very markup that was previewed.
  EXPECT_EQ(output.Printed[0], output.Previewed[1]);
}

} // namespace

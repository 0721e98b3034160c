// The rules of the receipt, margin, correcting, daily report and VAT RR invoice windows as tables:
// each validation row a missing-parts mask or an identity number, run once while saving and once
// during an output, with the prompts it must show; the frames' rows and the control states.
#include "features/invoices/rules/document_window_rules.h"

#include "core/base/testing/scripted_prompter.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/objects/property_ids.h"
#include "features/invoices/rules/invoice_base_presenter.h"
#include "features/invoices/rules/testing/no_invoice_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qmdataspace;
using namespace tvx::invoicewindows;
using tvx::TPromptKind;
using tvx::invoicebase::IInvoiceEditor;
using tvx::invoicebase::TInvoiceBasePresenter;
using tvx::invoicebase::TInvoiceCopies;
using tvx::invoicebase::testing::TNoEditor;
using tvx::testing::TScriptedPrompter;

namespace {

// The last digit of a NIP is a checksum over the first nine, weighted 6, 5, 7, 2, 3, 4, 5, 6, 7.
// Here the sum is 169, and 169 mod 11 is 4, the last digit.
constexpr const char* kValidNip = "5260250274";
// The weighted sum is 230, and 230 mod 11 is 10, which no single check digit can match, so the
// number has the right length but fails the checksum.
constexpr const char* kBadNip = "1234567890";
// A PESEL weights its first ten digits 1, 3, 7, 9, 1, 3, 7, 9, 1, 3. The sum here is 102, so the
// check digit is 10 - 2 = 8. kBadPesel differs in that digit alone.
constexpr const char* kValidPesel = "44051401458";
constexpr const char* kBadPesel = "44051401459";

// One prompt expected: its kind, section and key, and the answer given to a question.
struct TStep {
  TPromptKind Kind;
  const char* Section;
  const char* Key;
  // Left at true by Refuse, as an error carries no choice; for a question, false stands for the
  // user declining.
  bool Answer = true;
};

// A validation row: what it is, the prompts while saving and during an output, the results.
struct TRow {
  const char* Name;
  // Called once per pass with a new presenter, so a row's facts have to be captured in the
  // callable itself.
  std::function<bool(TInvoiceBasePresenter&)> Check;
  std::vector<TStep> Saving;
  bool SavingResult;
  std::vector<TStep> Output;
  bool OutputResult;
};

// Runs each row twice, first as a save and then as an output, and compares both the returned
// result and the prompts. A row therefore states two outcomes: a gap that may be confirmed by a
// question while saving can be a refusal during an output.
void RunRows(const std::vector<TRow>& rows) {
  for (const TRow& row : rows) {
    for (const bool output : {false, true}) {
      // All rows share the same two expectations below, so the trace is what tells which row and
      // which pass failed.
      SCOPED_TRACE(std::string(row.Name) + (output ? " (output)" : " (saving)"));
      // Prompter, editor and presenter are built anew for each pass, so prompts left over from one
      // pass cannot satisfy or disturb the next.
      TScriptedPrompter prompter;
      for (const TStep& step : output ? row.Output : row.Saving)
        prompter.Expect(step.Kind, step.Section, step.Key, step.Answer);
      TNoEditor editor;
      TInvoiceBasePresenter presenter(editor, prompter);
      bool result = false;
      if (output) {
        // The scope object marks the presenter as being in an output for as long as it lives, so
        // the check has to run inside this block. It is declared after the presenter and ends
        // before it.
        TInvoiceBasePresenter::TOutputScope scope(presenter);
        result = row.Check(presenter);
      } else {
        result = row.Check(presenter);
      }
      EXPECT_EQ(result, output ? row.OutputResult : row.SavingResult);
      // The result alone does not show that a scripted prompt was skipped: a row expecting a
      // question answered with yes would still return true if nothing had been asked.
      EXPECT_TRUE(prompter.Done());
    }
  }
}

// The default answer is yes, so a row spells out only the refusals by the user, as in Ask(s,
// "InvalidNIPPrompt", false).
TStep Ask(const char* section, const char* key, bool answer = true) {
  return {TPromptKind::Question, section, key, answer};
}
TStep Refuse(const char* section, const char* key) { return {TPromptKind::Error, section, key}; }
// This text lives in the base window's section, not in the receipt's, so the rows cannot build it
// from their local section s.
const TStep kNoSerialNo = Refuse("INVOICEBASEWND", "ErrorNoSerialNo");

TEST(DocumentWindowRules, ReceiptValidation) {
  // Builds a callable for one row. The inner lambda captures by value because it runs after this
  // call has returned; the NIP pointer stays valid as the rows pass string literals.
  auto receipt = [](uint32_t missing, const char* nip) {
    return [=](TInvoiceBasePresenter& p) { return CheckReceipt({missing, nip}, p); };
  };
  const char* s = kReceiptSection;
  // Parts are checked in a fixed order and the first stop ends the check. With seller and lines
  // missing, a save asks about the seller (yes), then about the lines (no) and gives false; an
  // output stops at the seller's refusal and says nothing of the lines. A missing number is an
  // error in both passes. A bad NIP stays a question even in an output, so there the answer
  // decides.
  RunRows({
      {"complete", receipt(0, kValidNip), {}, true, {}, true},
      {"no number", receipt(mpSerialNo | mpLines, kValidNip), {kNoSerialNo}, false, {kNoSerialNo}, false},
      {"purchaser incomplete",
       receipt(mpPurchaser, ""),
       {Ask(s, "PurchaserBlanksPrompt")},
       true,
       {Refuse(s, "PurchaserBlanksWarn")},
       false},
      {"seller then lines",
       receipt(mpSeller | mpLines, ""),
       {Ask(s, "SellerBlanksPrompt"), Ask(s, "ProductsBlanksPrompt", false)},
       false,
       {Refuse(s, "SellerBlanksWarn")},
       false},
      // No territoriality is looked at: a foreign purchaser's bad NIP is questioned too.
      {"bad NIP", receipt(0, kBadNip), {Ask(s, "InvalidNIPPrompt", false)}, false, {Ask(s, "InvalidNIPPrompt")}, true},
  });
}

TEST(DocumentWindowRules, CorrectingInvoiceValidation) {
  auto crt = [](TCrtInvoiceFacts facts) { return [=](TInvoiceBasePresenter& p) { return CheckCrtInvoice(facts, p); }; };
  // Starts from default facts, which the "complete" row shows to be accepted without a prompt, so
  // that the mask is the sole cause of what a row expects.
  auto missing = [](uint32_t parts) {
    TCrtInvoiceFacts facts;
    facts.Missing = parts;
    return facts;
  };
  const char* s = kCrtInvoiceSection;
  TCrtInvoiceFacts rates;
  rates.RateChanges = true;
  // Copied from rates so that the two rows differ in Duplicate alone: the same rate change raises
  // a question for one and nothing for the other.
  TCrtInvoiceFacts duplicate = rates;
  duplicate.Duplicate = true;
  TCrtInvoiceFacts foreign;
  foreign.Domestic = false;
  // The bad NIP is set before the copy to domestic is taken, so both facts carry it. The foreign
  // row then passes silently and the domestic one asks, which ties the NIP question to Domestic.
  foreign.PurchaserNip = kBadNip;
  TCrtInvoiceFacts domestic = foreign;
  domestic.Domestic = true;
  TCrtInvoiceFacts placeholder;
  placeholder.PlaceholderTitle = true;
  // A placeholder title, a missing corrected number and missing purchaser data are questions in a
  // save and refusals in an output. A rate change and a bad NIP are questions in both, and the
  // result follows the answer: DifferentRatesWarn answered with yes gives true, with no gives
  // false.
  RunRows({
      {"placeholder title",
       crt(placeholder),
       {Ask(s, "PlaceholderTitlePrompt", false)},
       false,
       {Refuse(s, "PlaceholderTitleWarn")},
       false},
      {"complete", crt({}), {}, true, {}, true},
      {"no corrected number",
       crt(missing(mpCorrectedNumber)),
       {Ask(s, "NoCorrectedSerialNoPrompt")},
       true,
       {Refuse(s, "NoCorrectedSerialNoWarn")},
       false},
      {"corrected number before purchaser",
       crt(missing(mpCorrectedNumber | mpPurchaser)),
       {Ask(s, "NoCorrectedSerialNoPrompt"), Ask(s, "PurchaserBlanksPrompt")},
       true,
       {Refuse(s, "NoCorrectedSerialNoWarn")},
       false},
      {"rate change asks also for an output",
       crt(rates),
       {Ask(s, "DifferentRatesWarn")},
       true,
       {Ask(s, "DifferentRatesWarn", false)},
       false},
      {"rate change of a duplicate", crt(duplicate), {}, true, {}, true},
      {"foreign sale", crt(foreign), {}, true, {}, true},
      {"domestic sale", crt(domestic), {Ask(s, "InvalidNIPPrompt", false)}, false, {Ask(s, "InvalidNIPPrompt")}, true},
  });
}

TEST(DocumentWindowRules, CorrectingNoteValidation) {
  // The NIP passed here is the addressee's; a purchaser's missing NIP arrives as the mpPurchaser
  // bit of the mask instead.
  auto note = [](uint32_t missing, const char* nip) {
    return [=](TInvoiceBasePresenter& p) { return CheckCrtNote({missing, nip}, p); };
  };
  const char* s = kCrtNoteSection;
  // Several bits can share a question. mpCorrectedNumber with mpPurchaser gives one
  // CrtInvoiceBlanksPrompt, and in the next row mpSeller alone brings up that same prompt. That
  // row's five bits lead to five questions while saving, but to a single refusal, the issuer's, in
  // an output.
  RunRows({
      {"complete", note(0, ""), {}, true, {}, true},
      // A missing corrected number together with a purchaser's missing NIP: one question.
      {"corrected invoice incomplete",
       note(mpCorrectedNumber | mpPurchaser, ""),
       {Ask(s, "CrtInvoiceBlanksPrompt")},
       true,
       {Refuse(s, "CrtInvoiceBlanksWarn")},
       false},
      {"issuer, addressee, contents",
       note(mpIssuer | mpRecipient | mpSeller | mpIncorrectContent | mpCorrectedContent, ""),
       {Ask(s, "IssuerBlanksPrompt"), Ask(s, "AddresseeBlanksPrompt"), Ask(s, "CrtInvoiceBlanksPrompt"),
        Ask(s, "NoIncorrectPrompt"), Ask(s, "NoCorrectedPrompt")},
       true,
       {Refuse(s, "IssuerBlanksWarn")},
       false},
      {"bad addressee NIP",
       note(0, kBadNip),
       {Ask(s, "InvalidNIPPrompt", false)},
       false,
       {Ask(s, "InvalidNIPPrompt")},
       true},
  });
}

TEST(DocumentWindowRules, DailyReportValidation) {
  // The daily report's check takes the bare mask, as it has no identity number to validate.
  auto report = [](uint32_t missing) { return [=](TInvoiceBasePresenter& p) { return CheckDailyReport(missing, p); }; };
  const char* s = kDailyReportSection;
  // The issuer's gaps travel in the mpSeller bit, although the row speaks of an issuer.
  RunRows({
      {"complete", report(0), {}, true, {}, true},
      {"no lines", report(mpLines), {Ask(s, "ProductsBlanksPrompt")}, true, {Refuse(s, "ProductsBlanksWarn")}, false},
      {"issuer incomplete",
       report(mpSeller),
       {Ask(s, "SellerBlanksPrompt", false)},
       false,
       {Refuse(s, "SellerBlanksWarn")},
       false},
      // A report has no purchaser: that bit is not questioned.
      {"purchaser bit", report(mpPurchaser), {}, true, {}, true},
  });
}

TEST(DocumentWindowRules, VatRRInvoiceValidation) {
  auto rr = [](TRRInvoiceFacts facts) { return [=](TInvoiceBasePresenter& p) { return CheckRRInvoice(facts, p); }; };
  const char* s = kRRInvoiceSection;
  // Shared by both passes of its row, since a bad PESEL is a question answered with yes in a save
  // and in an output alike.
  const TStep pesel = Ask(s, "InvalidSupplierPESELPrompt");
  // The facts are given by position: missing parts, who prints, supplier's NIP, supplier's PESEL,
  // purchaser's NIP. With 0 as the second value the supplier's numbers are checked and a bad
  // purchaser NIP is ignored; with 1 it is the reverse. A declined NIP question ends the check, so
  // the bad PESEL beside it is not asked about.
  RunRows({
      {"supplier prints nothing wrong", rr({0, 0, kValidNip, kValidPesel, kBadNip}), {}, true, {}, true},
      // Printed by the purchaser: a valid NIP and a bad PESEL are one question, about the PESEL.
      {"bad PESEL", rr({0, 0, kValidNip, kBadPesel, ""}), {pesel}, true, {pesel}, true},
      {"empty PESEL", rr({0, 0, kValidNip, "", ""}), {}, true, {}, true},
      {"bad supplier NIP refused",
       rr({0, 0, kBadNip, kBadPesel, ""}),
       {Ask(s, "InvalidSupplierNIPPrompt", false)},
       false,
       {Ask(s, "InvalidSupplierNIPPrompt", false)},
       false},
      // Printed by the supplier: the purchaser's NIP is the one questioned.
      {"printed by the supplier",
       rr({0, 1, kBadNip, kBadPesel, kBadNip}),
       {Ask(s, "InvalidPurchaserNIPPrompt")},
       true,
       {Ask(s, "InvalidPurchaserNIPPrompt")},
       true},
      {"supplier incomplete",
       rr({mpSeller, 0, "", "", ""}),
       {Ask(s, "SupplierBlanksPrompt")},
       true,
       {Refuse(s, "SupplierBlanksWarn")},
       false},
  });
}

TEST(DocumentWindowRules, MarginProcedureRows) {
  // Procedures 0 to 4 and the rows share their numbers, and both directions are tested, so a
  // reordered row would show up here.
  for (uint32_t procedure = 0; procedure <= 4; ++procedure) {
    EXPECT_EQ(MarginProcedureToRow(procedure), static_cast<int>(procedure));
    EXPECT_EQ(MarginRowToProcedure(static_cast<int>(procedure)), procedure);
  }
  // A value no row names shows the first row and is written back as 0.
  EXPECT_EQ(MarginProcedureToRow(7), 0);
  EXPECT_EQ(MarginRowToProcedure(MarginProcedureToRow(7)), 0u);
  // One step outside the rows on either side, -1 and 5, falls back to procedure 0 instead of being
  // stored as it is.
  EXPECT_EQ(MarginRowToProcedure(-1), 0u);
  EXPECT_EQ(MarginRowToProcedure(5), 0u);
}

TEST(DocumentWindowRules, PrintedByRowsAndPartyLayout) {
  EXPECT_EQ(PrintedByFromRow(0), 0u);
  EXPECT_EQ(PrintedByFromRow(1), 1u);
  EXPECT_EQ(PrintedByFromRow(-1), 0u);
  // The second argument is the fallback. In the first two calls it differs from the expected row,
  // which proves that a valid first value wins; 5 matches no row, so the fallback 1 is returned.
  EXPECT_EQ(PrintedByRow(1, 0), 1);
  EXPECT_EQ(PrintedByRow(0, 1), 0);
  EXPECT_EQ(PrintedByRow(5, 1), 1);

  // The two layouts mirror each other: whoever prints the invoice is captioned as the issuer and
  // the other party as the recipient, and the recipient's party mode changes with them.
  const TRRPartyLayout purchaser = RRPartyLayout(0);
  const TRRPartyLayout supplier = RRPartyLayout(1);
  EXPECT_STREQ(purchaser.IssuerCaptionKey, "Purchaser");
  EXPECT_STREQ(purchaser.RecipientCaptionKey, "Supplier");
  EXPECT_EQ(purchaser.RecipientPartyMode, 2);
  EXPECT_STREQ(supplier.IssuerCaptionKey, "Supplier");
  EXPECT_STREQ(supplier.RecipientCaptionKey, "Purchaser");
  EXPECT_EQ(supplier.RecipientPartyMode, 0);

  // The order of the arguments matters: mixed followed by from net recalculates, while from net
  // followed by mixed does not. Two equal modes do not recalculate either.
  EXPECT_TRUE(CalculationModeRecalculates(icmMixed, icmFromNet));
  EXPECT_TRUE(CalculationModeRecalculates(icmFromNet, icmFromGross));
  EXPECT_FALSE(CalculationModeRecalculates(icmFromNet, icmMixed));
  EXPECT_FALSE(CalculationModeRecalculates(icmFromGross, icmFromGross));
  EXPECT_TRUE(DelayedOwnershipOffered(pmCash));
  EXPECT_TRUE(DelayedOwnershipOffered(pmTransfer));
  EXPECT_FALSE(DelayedOwnershipOffered(2));
}

TEST(DocumentWindowRules, CorrectionControls) {
  EXPECT_TRUE(CrtFrameControls(true, false).SearchVisible);
  EXPECT_TRUE(CrtFrameControls(true, false).DateOfSaleEnabled);
  EXPECT_FALSE(CrtFrameControls(false, true).SearchVisible);
  // Differs from the call two lines up in the second argument alone, which is thus what disables
  // the date of sale.
  EXPECT_FALSE(CrtFrameControls(true, true).DateOfSaleEnabled);
  // Vectors compare element by element, so the order of the kinds is fixed here too.
  EXPECT_EQ(CrtSearchKinds(), (std::vector<TDocumentKind>{dkVatInvoice, dkVatInvoiceMP}));

  // The two flags act on opposite controls: the first disables the exempted one and leaves the
  // simplified one usable, the second does the reverse.
  EXPECT_FALSE(CrtInvoiceControls(true, false).ExemptedEnabled);
  EXPECT_TRUE(CrtInvoiceControls(true, false).SimplifiedEnabled);
  EXPECT_FALSE(CrtInvoiceControls(false, true).SimplifiedEnabled);
  EXPECT_TRUE(CrtInvoiceControls(false, true).ExemptedEnabled);
}

TEST(DocumentWindowRules, DailyIssuerKeepsTheDialogsDefaultChoice) {
  // Either of the first two flags being false prevents storing, even though the third, the wish
  // for a default, is true in both calls.
  EXPECT_FALSE(DailyIssuerStore(false, true, true).Store);
  EXPECT_FALSE(DailyIssuerStore(true, false, true).Store);
  const TDailyIssuerStore plain = DailyIssuerStore(true, true, false);
  EXPECT_TRUE(plain.Store);
  EXPECT_FALSE(plain.MakeDefault);
  EXPECT_TRUE(DailyIssuerStore(true, true, true).MakeDefault);
}

// Tests membership without regard to position, for column sets where the order is not what the
// test is about.
bool Has(const std::vector<uint32_t>& columns, uint32_t column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

TEST(DocumentWindowRules, DictionaryColumns) {
  const std::vector<uint32_t> receipt = ReceiptProductColumns(0);
  // The alternatives are joined with "or" under EXPECT_FALSE, so one present column is enough to
  // fail; all three have to be absent.
  EXPECT_FALSE(Has(receipt, PRODUCT_SYMBOL) || Has(receipt, PRODUCT_TAX_RATE) || Has(receipt, PRODUCT_DISCOUNT));
  EXPECT_TRUE(Has(ReceiptProductColumns(3), PRODUCT_DISCOUNT));

  EXPECT_EQ(CrtNoteAddresseeColumns(false), (std::vector<uint32_t>{CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP}));
  EXPECT_TRUE(Has(CrtNoteAddresseeColumns(true), CUSTOMER_EMAIL));

  // A natural person as supplier gets the identity columns; the other party below, with the flag
  // and the discount type set, loses them and gains e-mail and discount.
  const std::vector<uint32_t> person = RRCustomerColumns(0, ccNaturalPerson, false, 0);
  EXPECT_TRUE(Has(person, CUSTOMER_PESEL) && Has(person, CUSTOMER_ID_DATE) && Has(person, CUSTOMER_CATEGORY));
  const std::vector<uint32_t> company = RRCustomerColumns(0, ccOtherParty, true, 1);
  EXPECT_FALSE(Has(company, CUSTOMER_PESEL) || Has(company, CUSTOMER_ID_NO));
  EXPECT_TRUE(Has(company, CUSTOMER_EMAIL) && Has(company, CUSTOMER_DISCOUNT) && Has(company, CUSTOMER_ACCOUNT));
  // With 1 as the first argument the customer is the purchaser, and the list shrinks to three
  // columns although a natural person and the true flag are passed.
  const std::vector<uint32_t> purchaser = RRCustomerColumns(1, ccNaturalPerson, true, 0);
  EXPECT_EQ(purchaser, (std::vector<uint32_t>{CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP}));
}

} // namespace

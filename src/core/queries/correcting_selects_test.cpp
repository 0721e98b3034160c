// Selects 32 and 33 over the test company: the columns by select and switch, the corrected
// number as the correction holds it, the differences of a correcting invoice with the sign they
// have, its purchaser and payment state, and the note's recipient.
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/testing/invoice_list_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Queries;

namespace {

using tvx::queries::testing::Strings;
using tvx::queries::testing::TListRow;

using tvx::queries::testing::kWithPayments;
// Runs both correcting selects over a ready test company and over extra documents that single
// tests add. The checks go from the outside in: first which columns are declared, then which
// documents are listed, then the cell texts, addressed by column id. Parameters 0 and 1 are the
// period and parameter 2 is the payment switch, so an empty parameter list means no period and no
// payment columns. Corrections of own lines come from Correction, which creates the corrected
// invoice along with them.
constexpr uint32_t kCrtInvoices = 32, kCrtNotes = 33;

class CorrectingSelectsTest : public tvx::queries::testing::InvoiceListTest {
protected:
  // A correcting invoice of a new VAT invoice of the lines, its first line's quantity halved.
  uint32_t Correction(std::size_t customer, std::vector<tvx::queries::testing::TLinePlan> lines,
                      const std::function<void(tvx::queries::testing::TDocumentPlan&)>& adjust = {}) {
    // The VAT invoice has to be added first, because the correction's plan refers to it by id. The
    // correction itself gets no lines of its own here.
    const uint32_t corrected = AddExtra(Qmdataspace::dkVatInvoice, customer, std::move(lines));
    return AddExtra(Qmdataspace::dkCrtInvoice, customer, {}, [&](auto& plan) {
      plan.Corrected = corrected;
      // Runs after Corrected is set, so a test can add settings such as TrackPayments without
      // repeating the link.
      if (adjust) adjust(plan);
    });
  }
};

TEST_F(CorrectingSelectsTest, DeclaresTheColumnsOfEachSelectAndSwitch) {
  const std::vector<uint32_t> off = {
      LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1799, 1795, 642, 422, 1163, 1164, 1165, 326, 1877};
  // The same columns as in `off`, with the four payment columns 1194, 1879, 1880 and 1859 placed
  // between the gross difference (1165) and the currency (326). The order is part of the
  // expectation.
  const std::vector<uint32_t> on = {LISTED_OBJECT_TYPE,
                                    BASICINVOICE_ID,
                                    1793,
                                    1799,
                                    1795,
                                    642,
                                    422,
                                    1163,
                                    1164,
                                    1165,
                                    1194,
                                    1879,
                                    1880,
                                    1859,
                                    326,
                                    1877};
  const std::vector<uint32_t> note = {LISTED_OBJECT_TYPE, BASICINVOICE_ID, 1793, 1799, 1795, 642, 422};
  // A third parameter of "0" or of a text that is no number leaves the switch off, just like a
  // missing one. The notes declare the same columns with and without it.
  ExpectColumns({
      {kCrtInvoices, {}, off},
      {kCrtInvoices, {"", "", "0"}, off},
      {kCrtInvoices, {"", "", "abc"}, off},
      {kCrtInvoices, kWithPayments, on},
      {kCrtNotes, {}, note},
      {kCrtNotes, kWithPayments, note},
  });
}

TEST_F(CorrectingSelectsTest, ListsTheNumberedCorrectionsOfThePeriod) {
  // Adds a note whose number is only spaces. It counts as unnumbered, so the case for the notes
  // without a period still expects the company's own note alone.
  UpdateDataPart(otCrtNote,
                 AddExtra(Qmdataspace::dkCrtNote, 0, {}, [&](auto& plan) { plan.Corrected = Company.Invoices[2]; }),
                 {{BASICDOCUMENTDATA_SERIAL_NO, "   "}});
  // Both ends of the period are inclusive: the correcting invoice is found with 2024-03-15 as
  // first and last day, and is gone when the period starts a day later.
  ExpectListed({
      {kCrtInvoices, {}, {Company.CrtInvoice}},
      {kCrtInvoices, {"2024-03-15", "2024-03-15", "1"}, {Company.CrtInvoice}},
      {kCrtInvoices, {"2024-03-16", "2024-03-31"}, {}},
      {kCrtNotes, {}, {Company.CrtNote}},
      {kCrtNotes, {"2024-02-01", "2024-02-29"}, {}},
  });
}

TEST_F(CorrectingSelectsTest, ShowsTheCorrectedNumberAsStored) {
  const std::string corrected = "FV/0001/02/2024";
  EXPECT_EQ(RowOf(kCrtInvoices, Company.CrtInvoice, {}).at(642), corrected);
  EXPECT_EQ(RowOf(kCrtNotes, Company.CrtNote, {}).at(642), "FV/0002/02/2024");
  // Changes the corrected invoice after the correction was made. A select that looked the number
  // up would now show FV/0099/02/2024.
  UpdateDataPart(otRegularInvoice, Company.Invoices[0], {{BASICDOCUMENTDATA_SERIAL_NO, "FV/0099/02/2024"}});
  EXPECT_EQ(RowOf(kCrtInvoices, Company.CrtInvoice, {}).at(642), corrected) << "renumbered since";
  // Deleting comes after renumbering, as the renumbering needs the invoice to be there; without it
  // only the number held by the correction can fill the column.
  Dbstorage::DBStorage().Delete(otRegularInvoice, Company.Invoices[0]);
  EXPECT_EQ(RowOf(kCrtInvoices, Company.CrtInvoice, {}).at(642), corrected) << "deleted since";
}

TEST_F(CorrectingSelectsTest, WritesTheDifferencesPurchaserAndPaymentStateOfACorrectingInvoice) {
  const std::size_t nameless = Extra->AddCustomer({"", "ul. Polna 1", "111-222-33-44"});
  const std::size_t named = Extra->AddCustomer({"Piekarnia Kłos", "ul. Polna 2", "555-666-77-88"});
  const std::size_t hundred = Extra->AddProduct(tvx::queries::testing::Untaxed("Doradztwo", 10000));
  const std::size_t half = Extra->AddProduct(tvx::queries::testing::Untaxed("Torebka", 50));
  const std::size_t refund = Extra->AddProduct(tvx::queries::testing::Untaxed("Zwrot", 12345));
  // Prices are given in hundredths, so the first line is 2 x 100.00. Halving it to 1 gives a
  // difference of -100, and the unchanged second line adds 0 but still shows up among the
  // products.
  const uint32_t lowered = Correction(named, {{hundred, 2}, {half, 1}});
  // Halving a quantity of -2 gives -1, which raises the invoice by 1 x 0.50 and so covers a
  // positive difference.
  const uint32_t raised = Correction(named, {{half, -2}});
  const uint32_t tracked = Correction(named, {{refund, 2}}, [](auto& plan) { plan.TrackPayments = true; });
  const uint32_t simplified = Correction(nameless, {{hundred, 2}});
  // The mark is set on the correction, not on the corrected invoice. Together with the blank name
  // it makes column 422 fall back to the tax number; plainNameless below lacks only the mark.
  UpdateInvoicePart(otCrtInvoice, simplified, {{BASICINVOICEDATA_SIMPLIFIED, "1"}});
  const uint32_t plainNameless = Correction(nameless, {{hundred, 2}});
  struct Case {
    const char* What;
    uint32_t Document;
    TListRow Values;
  };
  const Case cases[] = {
      {"a correction lowering the net amount by 100",
       lowered,
       {{1163, "-100"},
        {1164, "0"},
        {1165, "-100"},
        {422, "Piekarnia Kłos"},
        {1877, "Doradztwo\r\nTorebka\r\n"},
        {326, "PLN"}}},
      {"a correction raising it by 0.5", raised, {{1163, "0.5"}, {1165, "0.5"}}},
      {"payments not tracked", lowered, {{1194, "1899-12-30"}, {1879, "0"}, {1880, "0"}, {1859, "0"}}},
      {"tracked without payments owes the signed difference",
       tracked,
       {{1165, "-123.45"}, {1194, "1899-12-30"}, {1879, "0"}, {1880, "-123.45"}, {1859, "1"}}},
      {"simplified without a name shows the NIP", simplified, {{422, "111-222-33-44"}}},
      {"not simplified shows the blank name", plainNameless, {{422, ""}}},
  };
  for (const Case& c : cases) {
    // The switch is on for all cases, since the payment columns exist only then.
    const TListRow row = RowOf(kCrtInvoices, c.Document, kWithPayments);
    // A document that is not listed gives an empty row, so this stops before the column lookups.
    ASSERT_FALSE(row.empty()) << c.What << ": not listed";
    for (const auto& [column, value] : c.Values) EXPECT_EQ(row.at(column), value) << c.What << ", column " << column;
  }
}

TEST_F(CorrectingSelectsTest, NoteShowsItsRecipientsNameEvenBlank) {
  EXPECT_EQ(RowOf(kCrtNotes, Company.CrtNote, {}).at(422), "Jan Kowalski");
  const std::size_t nameless = Extra->AddCustomer({"", "ul. Polna 1", "111-222-33-44"});
  const std::size_t hundred = Extra->AddProduct(tvx::queries::testing::Untaxed("Doradztwo", 10000));
  const uint32_t corrected = AddExtra(Qmdataspace::dkVatInvoice, nameless, {{hundred, 1}});
  const uint32_t note = AddExtra(Qmdataspace::dkCrtNote, 0, {}, [&](auto& plan) { plan.Corrected = corrected; });
  // Blank name and simplified mark are the very conditions under which the invoice list shows the
  // tax number; the note's column must stay blank all the same.
  UpdateInvoicePart(otCrtNote, note, {{BASICINVOICEDATA_SIMPLIFIED, "1"}});
  EXPECT_EQ(RowOf(kCrtNotes, note, kWithPayments).at(422), "");
}

} // namespace

// The notes' printed fields read back from their PDF: the demand's and the interest note's rates,
// dates and interest, the accounting note's totals of debit and credit and the settlement's term.
#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/interest_note.h"
#include "core/data/payment_terms.h"
#include "core/data/reminder.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/markup/testing/other_documents.h"
#include "core/notemarkup/accounting_note_script.h"
#include "core/notemarkup/interest_note_sample.h"
#include "core/notemarkup/interest_note_script.h"
#include "core/notemarkup/reminder_sample.h"
#include "core/notemarkup/reminder_script.h"
#include "ui/print/pipeline/testing/note_printouts.h"
#include "ui/print/pipeline/testing/printout_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Qmdataspace;
using tvx::print::testing::ExpectInOrder;

namespace {

class PrintedFields : public tvx::print::testing::TPdfPrintoutTest {
protected:
  void TearDown() override {
    Settings().SetPaymentTimingAsDate(false);
    TPdfPrintoutTest::TearDown();
  }
};

TMarkupLines Demand(uint32_t mode, double rate) {
  TReminder demand;
  tvx::notes::FillReminderSample(demand, dkPaymentDemand, Settings().DemandTemplate());
  demand.Data()->Language.SetValue(0);
  demand.VindicationData()->InterestMode.SetValue(mode);
  demand.VindicationData()->InterestRate.SetValue(rate);
  return tvx::print::testing::VindicationMarkup<TReminderScript>(demand, Settings().DemandTemplate());
}

TMarkupLines InterestNote(uint32_t mode, double rate, bool termAsDate) {
  TInterestNote note;
  tvx::notes::FillInterestNoteSample(note, Settings().InterestNoteTemplate());
  note.Data()->Language.SetValue(0);
  note.VindicationData()->InterestMode.SetValue(mode);
  note.VindicationData()->InterestRate.SetValue(rate);
  note.PaymentTerms()->Mode.SetValue(pmTransfer);
  note.PaymentTerms()->Count.SetValue(14);
  Settings().SetPaymentTimingAsDate(termAsDate);
  return tvx::print::testing::VindicationMarkup<TInterestNoteScript>(note, Settings().InterestNoteTemplate());
}

TMarkupLines AccountingNote() {
  TAccountingNote note;
  tvx::print::testing::FillHeader(note, "NK/4/2026");
  TPaymentTerms& terms = *note.PaymentTerms();
  terms.Mode.SetValue(pmTransfer);
  terms.TimingMode.SetValue(tmFixedDate);
  terms.Date.SetValue(EncodeDate(2026, 12, 29));
  return tvx::print::testing::AccountingNoteMarkup(note,
                                                   {{"Refaktura za energię", 123456, 0}, {"Zwrot kaucji", 0, 20000}});
}

// The interest runs to the demand's issue date ("dn."), to the note's payment date; the rate
// prints where a mode of one rate or a rate per record has a rate column, the statutory mode
// prints the interest alone; the settlement's term is a date when the settings ask for one.
TEST_F(PrintedFields, NotesPrintTheirRatesDatesAndTotals) {
  struct TCase {
    const char* Name;
    std::function<TMarkupLines()> Markup;
    std::vector<std::string> Fields;
  };
  const TCase cases[] = {
      {"demand, one rate",
       [] { return Demand(imSingleRate, 0.07); },
       {"dn. 15-04-2012", "QM/207/2012", "20-01-2012", "1 000,00", "250,00", "750,00", "10-02-2012", "65", "7", "9,32",
        "Łącznie odsetki za zwłokę: 9,32 zł", "Ostateczny termin uregulowania należności wraz z odsetkami: 7 dni"}},
      {"demand, a rate per record",
       [] { return Demand(imRecordRate, 0); },
       {"dn. 15-04-2012", "QM/207/2012", "10-02-2012", "65", "13", "17,32", "Łącznie odsetki za zwłokę: 17,32 zł"}},
      {"interest note, one rate",
       [] { return InterestNote(imSingleRate, 0.08, false); },
       {"NOTA ODSETKOWA nr NO/1/2012", "Data wystawienia: 15-04-2012", "FV/207/2012", "250,00", "10-02-2012",
        "10-04-2012", "60", "8", "3,28", "Sposób i termin rozliczenia noty: Płatność przelewem, 14 dni"}},
      {"interest note, term as a date",
       [] { return InterestNote(imRecordRate, 0, true); },
       {"10-02-2012", "10-04-2012", "60", "13", "5,33", "Płatność przelewem, 29-04-2012"}},
      {"accounting note",
       AccountingNote,
       {"Refaktura za energię", "1 234,56", "0,00", "Zwrot kaucji", "0,00", "200,00", "Razem", "1 234,56", "200,00",
        "Razem obciążenia: 1 234,56 zł", "Razem uznania: 200,00 zł", "Płatność przelewem, termin: 29-12-2026"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ExpectInOrder(PdfText(c.Markup()), c.Fields);
  }
}

} // namespace

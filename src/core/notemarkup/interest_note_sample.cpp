// The layout designer's sample interest note.
#include "core/notemarkup/interest_note_sample.h"

#include "core/base/document_template.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/due_dates.h"
#include "core/data/interest_note.h"
#include "core/notemarkup/note_markup.h"
#include "core/notemarkup/reminder_sample.h"

using namespace Qmdataspace;

namespace tvx::notes {

// Fills a note with fixed header, party, term and interest values plus one late payment, and
// prints it with the layout under design. MakeInterestNoteSample fills first and prints second.
// The note should be new, since each fill takes a further record from the list.
void FillInterestNoteSample(TInterestNote& note, const TDocumentTemplate& layout) {
  TBasicDocumentData& data = *note.Data();
  data.SerialNo.SetValue("NO/1/2012");
  data.DateOfIssue.SetValue(EncodeDate(2012, 4, 15));
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  FillSampleSeller(note);
  TCustomer& recipient = *note.Purchaser();
  recipient.Name.SetValue("Odbiorca Przykładowy S.A.");
  recipient.Address.SetValue("ul. Odbiorcy 2\r\n30-001 Kraków");
  recipient.Nip.SetValue("222-222-22-22");
  TVindicationDocumentData& vindication = *note.VindicationData();
  vindication.InterestMode.SetValue(imRecordRate);
  // Both texts are read from the layout, so the sample shows the designer's own wording.
  vindication.ForeText.SetValue(SampleItemText(layout, diForeText));
  vindication.AfterText.SetValue(SampleItemText(layout, diAfterText));
  TPaymentTerms& terms = *note.PaymentTerms();
  terms.TimingMode.SetValue(tmDays);
  // Counted from the issue date, 15 April, seven days end on 22 April.
  terms.Count.SetValue(7);
  terms.Mode.SetValue(pmTransfer);
  TInterestNoteRecord& record = *note.Records()->NewItem();
  record.DocumentSeqNo.SetValue("FV/207/2012");
  record.DocumentDate.SetValue(EncodeDate(2012, 1, 20));
  record.Amount.SetValue(Currency::FromCents(25000));
  record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
  record.PaymentDate.SetValue(EncodeDate(2012, 4, 10));
  // The rate is a fraction, printed as 13; the record rate mode chosen above makes it count.
  record.InterestRate.SetValue(0.13);
}

bool MakeInterestNoteSample(TInterestNote& note, const TDocumentTemplate& layout, TMarkupLines& lines) {
  FillInterestNoteSample(note, layout);
  return MakeInterestNoteMarkup(note, layout, lines);
}

} // namespace tvx::notes

// The designer's sample accounting note.
#include "features/accounting/rules/accounting_note_sample.h"

#include "core/base/settings.h"
#include "core/data/accounting_note.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/payment_terms.h"
#include "core/markup/sample_seller.h"
#include "core/notemarkup/accounting_note_script.h"
#include "core/notemarkup/note_markup.h"

using namespace Qmdataspace;

namespace tvx::accounting {

namespace {

// The analysts' studio that issues the sample note.
constexpr tvx::print::TSampleSeller kSampleStudio{"Pracownia Analiz Michał Sosnowski",
                                                  "ul. Polna 8\r\n56-130 Rovozuzive", "100-230-49-17", "040 453 12 90",
                                                  "43 2835 4291 0000 0000 6303 5256"};

} // namespace

// The note is filled in place and stays the caller's; the returned lines are made from it once it
// is complete.
std::vector<std::string> MakeSampleAccountingNote(TAccountingNote& note, const TDocumentTemplate& layout) {
  // AddNew is used through a cast, since the title and debit belong to the accounting note's own
  // record type. A record of another type would leave the note without its item, with no error.
  if (auto* record = dynamic_cast<TAccountingNoteRecord*>(note.Records()->AddNew())) {
    record->SetInserted(true);
    record->Title.SetValue("Analiza jakości");
    // The amount is given in cents, so 75000 is printed as 750,00.
    record->Debit.SetValue(Currency::FromCents(75000));
  }
  TBasicDocumentData& data = *note.Data();
  data.SerialNo.SetValue("NKS/1/2012");
  data.DateOfIssue.SetValue(EncodeDate(2012, 4, 15));
  data.PlaceOfIssue.SetValue("Rovozuzive");
  // This comes after the place of issue is set, because it may replace that place. With a seller
  // named in the settings their place is printed; otherwise the studio and Rovozuzive stay.
  tvx::print::FillSampleSeller(*note.Seller(), data, Settings().VindicationPlaceOfIssue(), kSampleStudio);
  TCustomer& recipient = *note.Purchaser();
  recipient.Name.SetValue("Katarzyna Lipińska");
  recipient.Address.SetValue("ul. Boczna 13/6\r\n56-130 Rovozuzive");
  recipient.Nip.SetValue("100-230-30-25");
  note.PaymentTerms()->Mode.SetValue(pmCompensation);
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  data.Remarks.SetValue("Tutaj wpisano uwagi do dokumentu");

  TMarkupLines lines;
  // The markup is made last, so it sees all the fields set above.
  tvx::notes::MakeAccountingNoteMarkup(note, {TAccountingNoteScript::cmOriginalAndCopy, 1}, layout, lines);
  return lines;
}

} // namespace tvx::accounting

// The vindication document base and its rules for the invoices it takes in.
#include "core/data/vindication_document.h"

#include "core/data/basic_invoice.h"
#include "core/data/cached_tables.h"
#include "core/data/header_parties.h"
#include "core/data/reg_invoice_record.h"

#include <algorithm>

namespace Qmdataspace {

// Decides whether an invoice can be taken into a document, brings its amounts to the document's
// currency and computes the interest on late amounts. Accepts has to come first: the two
// conversion methods test only the invoice's first currency and otherwise use its second without
// checking that it matches. The interest functions all end in CheckedRecordInterestBy, where the
// settings part chooses between the statutory table and a single rate.
TVindicationDocumentData::TVindicationDocumentData(TBasicDataObject* owner, uint16_t linkId, bool)
    : TBasicDataObject(otVindicationDocumentData, owner, linkId) {}

TVindicationDocument::TVindicationDocument(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDocument(owner, linkId, shell) {
  if (!shell) FVindicationData = new TVindicationDocumentData(this, VINDICATIONDOCUMENT_DATA);
}

TVindicationDocument::~TVindicationDocument() = default;

int TVindicationDocument::PartyRoleOf(const TCustomer& party) const { return HeaderPartyRole(*this, party); }

TDocumentKind TVindicationDocument::DocumentKind() const {
  return Data() ? DocumentKindOf(Data()->DocumentType.Value()) : dkNone;
}

TDateTime TVindicationDocument::IssueDate() const { return Data() ? Data()->DateOfIssue.Value() : EmptyDate; }

bool TVindicationDocument::InOwnCurrency(const TBasicInvoice& invoice) const {
  return Data() && invoice.Data() && invoice.Data()->BaseCurrency.Value() == Data()->BaseCurrency.Value();
}

// A shell on either side has no header and is refused. A second currency counts only when the
// invoice is also marked as recalculated, since a currency code alone does not give usable second
// amounts.
bool TVindicationDocument::Accepts(const TBasicInvoice& invoice) const {
  if (!Data() || !invoice.Data()) return false;
  if (InOwnCurrency(invoice)) return true;
  const TBasicDocumentData& header = *invoice.Data();
  return header.RecalcBetweenCurrencies.Value() && header.RecalcCurrency.Value() == Data()->BaseCurrency.Value();
}

Currency TVindicationDocument::GrossInOwnCurrency(const TBasicInvoice& invoice) const {
  return InOwnCurrency(invoice) ? invoice.AbsGrossValue() : invoice.AbsGrossValue2();
}

// Call it only for an accepted invoice. An amount already in the document's currency is returned
// untouched, so no rounding happens there.
Currency TVindicationDocument::AmountInOwnCurrency(const TBasicInvoice& invoice, Currency amount) const {
  return InOwnCurrency(invoice) ? amount : TSecondCurrency::Of(&invoice).Convert(amount, 2);
}

Currency TVindicationDocument::RecordInterest(Currency amount, TDateTime maturity, TDateTime end,
                                              double ownRate) const {
  return RecordInterestBy(FVindicationData, amount, maturity, end, ownRate);
}

// The first kind is set before the hook exists, so it is not tested by `allowed`. The hook holds a
// plain pointer to the header, whose own property keeps the hook.
void TVindicationDocument::RestrictKinds(TDocumentKind kind, bool (*allowed)(TDocumentKind)) {
  TBasicDocumentData* header = Data();
  if (!header) return;
  header->DocumentType.SetValue(ToNumber(kind));
  header->DocumentType.OnChange = [header, allowed](uint32_t* newKind) {
    if (!allowed(DocumentKindOf(*newKind))) *newKind = header->DocumentType.Value();
  };
}

// From 10 March to 15 March gives 5; the other way round gives 0, not -5.
int DaysOfDelay(TDateTime from, TDateTime to) { return std::max(DaysBetweenDates(from, to), 0); }

Currency RecordInterestBy(const TVindicationDocumentData* settings, Currency amount, TDateTime maturity, TDateTime end,
                          double ownRate) {
  // An interest too large to hold also becomes 0 here; a caller that must tell it from no interest
  // uses the checked form.
  return CheckedRecordInterestBy(settings, amount, maturity, end, ownRate).value_or(Currency());
}

std::optional<Currency> CheckedRecordInterestBy(const TVindicationDocumentData* settings, Currency amount,
                                                TDateTime maturity, TDateTime end, double ownRate) {
  // The maturity day itself bears no interest. A maturity of 10 March with an end of 15 March
  // counts from the 11th, which makes 5 days.
  const TDateTime from = DateOf(maturity) + 1;
  const uint32_t mode = settings ? settings->InterestMode.Value() : imStatutory;
  if (mode == imStatutory) return InterestRatesList()->CheckedStatutoryInterest(amount, from, end);
  // A mode that is neither single rate nor statutory, even an unknown number, takes the record's
  // own rate.
  const double rate = mode == imSingleRate && settings ? settings->InterestRate.Value() : ownRate;
  return CheckedInterest(amount, rate, from, end);
}

} // namespace Qmdataspace

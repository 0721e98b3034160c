// The company's defaults of new documents and their lines, from the settings.
#include "core/docrules/document_defaults.h"

#include "core/base/document_template.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/accounting_note.h"
#include "core/data/basic_invoice.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/currency.h"
#include "core/data/daily_report.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/interest_note.h"
#include "core/data/invoice_cycle.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/vindication_document.h"
#include "core/docrules/dictionary_prices.h"

#include <initializer_list>

using namespace Qmdataspace;

namespace tvx::rules {

namespace {

bool IsOneOf(TDocumentKind kind, std::initializer_list<TDocumentKind> kinds) {
  for (TDocumentKind k : kinds)
    if (k == kind) return true;
  return false;
}

// The cast gives null both when the list makes no record and when the record is of another class,
// so callers test the result before using it. Marking the record as inserted belongs here, which
// is why the initialisers called afterwards don't do it themselves.
TStockManagingRecordBase* NewLine(TBasicObjectList& lines) {
  auto* line = dynamic_cast<TStockManagingRecordBase*>(lines.AddNew());
  if (line) line->SetInserted(true);
  return line;
}

// The line's product filled from the product given, or else with the default rate and unit.
void FillLineProduct(TProduct& part, const TProduct* product, double defaultRate) {
  // With a product its values are taken over, tax rate included, and `defaultRate` is ignored. A
  // null product gets only a rate and a unit; its basis is settled later by the caller.
  if (product) {
    part.AssignValues(*product, /*onlyChanged=*/false);
    return;
  }
  part.TaxRate.SetValue(defaultRate);
  part.UnitType.SetValue(Settings().ProductUnit());
}

// The exemption (VAT kinds), reverse charge, then territoriality decide a special rate.
void ApplySpecialRate(TProduct& part, const TBasicDocument& document) {
  // A document that is not an invoice, such as a goods dispatched note, leaves here and its line
  // keeps the rate it was filled with.
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(&document);
  if (!invoice || !invoice->InvoiceData()) return;
  const TBasicInvoiceData& data = *invoice->InvoiceData();
  // The first matching branch wins: an exempted VAT invoice with reverse charge also set gets
  // -1.0, not -3.0. An exempted document of a non-VAT kind fails this test and goes on to the
  // reverse charge and territoriality checks. When none applies the rate stays as FillLineProduct
  // left it.
  if (data.Exempted.Value() && IsVatInvoiceKind(KindOf(document))) {
    part.TaxRate.SetValue(-1.0);
  } else if (data.ReverseCharge.Value()) {
    part.TaxRate.SetValue(-3.0);
  } else if (data.Territoriality.Value() != 0) {
    part.TaxRate.SetValue(0.0);
  }
}

// The calculation mode that gives new lines their basis: an invoice's, a goods dispatched note's
// own, else mixed.
TCalcMode LineCalcMode(const TBasicDocument& document) {
  // An invoice without its invoice data doesn't end the search; it falls through to the mixed
  // mode, which leaves an existing basis alone.
  if (const auto* invoice = dynamic_cast<const TBasicInvoice*>(&document); invoice && invoice->InvoiceData())
    return CalcModeOf(invoice->InvoiceData()->CalcMode.Value());
  if (const auto* note = dynamic_cast<const TGoodsDispatchedNote*>(&document); note && note->NoteData())
    return CalcModeOf(note->NoteData()->CalcMode.Value());
  return icmMixed;
}

// Mode 2 (or a product without a basis) makes the basis gross, mode 1 net; mode 3 keeps it.
void ApplyCalcBasis(TProduct& part, TCalcMode mode) {
  // The missing basis is tested first, so a product with pcbNone becomes gross even when the mode
  // is icmFromNet. A product that has a basis turns net in that mode.
  if (part.CalcBy.Value() == pcbNone || mode == icmFromGross)
    part.CalcBy.SetValue(pcbGross);
  else if (mode == icmFromNet)
    part.CalcBy.SetValue(pcbNet);
  // Runs even when the basis has not changed, because the callers may have just changed the tax
  // rate or converted a price, and the net and gross prices have to agree again.
  part.RecalcPrices();
}

// Takes no document, so unlike InitInvoiceLine it applies no special rate, no currency conversion
// and no calculation mode. A product's own basis is kept; only a missing one becomes gross.
void InitSimpleLine(TStockManagingRecordBase& line, const TProduct* product) {
  line.SetQuantity(1.0);
  TProduct* part = line.Product();
  if (!part) return;
  FillLineProduct(*part, product, Settings().TaxRate());
  if (part->CalcBy.Value() == pcbNone) part->CalcBy.SetValue(pcbGross);
  part->RecalcPrices();
}

// RR invoices and correcting notes are fixed to currency 1 and return early, with their rate
// fields and recalculation currency left as they were. Other kinds take the currency of the
// settings.
void ApplyCurrency(TBasicDocumentData& data, TDocumentKind kind, const TMySettings& s) {
  if (kind == dkRRInvoice || kind == dkCrtNote) {
    data.BaseCurrency.SetValue(1);
    return;
  }
  data.BaseCurrency.SetValue(static_cast<uint32_t>(s.Currency()));
  // When the currency is not found, the rate, denominator and rate date keep their previous
  // values. The three are set together because a rate only has meaning for its denominator: 4.5
  // with a denominator of 100 is 4.5 złoty for 100 units.
  if (const TCurrency* currency = FindCurrency(data.BaseCurrency.Value())) {
    data.ExchangeRate.SetValue(currency->CurrentRate.Value());
    data.Denominator.SetValue(static_cast<int32_t>(currency->Denominator.Value()));
    data.ExchangeRateDate.SetValue(currency->RateDate.Value());
  }
  // UsableRate in the dictionary price rules accepts a document's rate only if it is recalculated
  // into the home currency. With another value here, dictionary prices would enter a
  // foreign-currency document unconverted.
  data.RecalcCurrency.SetValue(1);
}

// Payment terms and sale data are checked separately, so a document with only one of them still
// gets that part. InitCycleTemplate may run this a second time on the same document, which is
// harmless because it only sets values and adds nothing.
void ApplySaleDefaults(TSaleDocument& sale, const TMySettings& s, TDateTime today) {
  if (TPaymentTerms* terms = sale.PaymentTerms()) {
    terms->Date.SetValue(today);
    terms->Mode.SetValue(static_cast<uint32_t>(s.PaymentMode()));
    terms->TimingMode.SetValue(static_cast<uint32_t>(s.PaymentTiming()));
    terms->Count.SetValue(s.PaymentTimingCount());
  }
  if (TSaleDocumentData* data = sale.SaleData()) data->DelayedOwnershipTransfer.SetValue(s.DelayedOwnership());
}

// The classes are tried in turn and the first match returns. `invoice.Data()` is used below
// without a check, so the caller must have made sure it exists, as ApplyInvoiceDefaults does.
void ApplyClassDefaults(TBasicInvoice& invoice, TDocumentKind kind, const TMySettings& s) {
  if (auto* regular = dynamic_cast<TRegularInvoice*>(&invoice)) {
    // An internal invoice skips the continuous sale setting and has its recipient marked
    // undefined. For the other kinds of this class the mark is explicitly cleared.
    if (kind != dkInternalInvoice && regular->SaleData())
      regular->SaleData()->ContinuousSale.SetValue(s.ContinuousSale());
    invoice.Data()->UndefinedRecipient.SetValue(kind == dkInternalInvoice);
    return;
  }
  if (auto* rr = dynamic_cast<TRRInvoice*>(&invoice)) {
    if (TBooleanProperty* compensate = rr->CompensateFund()) compensate->SetValue(s.CompensateVatRRFund());
    if (TUnsignedIntegerProperty* fund = rr->Fund()) fund->SetValue(static_cast<uint32_t>(s.VatRRFund()));
    // The compensation method follows from the fund number: 0 gives method 1, and any other fund,
    // say 3, gives method 2.
    if (TUnsignedIntegerProperty* method = rr->FundCompensationMethod()) method->SetValue(s.VatRRFund() == 0 ? 1u : 2u);
    if (auto* data = rr->RRData()) data->ApproximateFundAmount.SetValue(s.ApproximateVatRRFund());
    return;
  }
  if (auto* note = dynamic_cast<TCrtNote*>(&invoice)) {
    // The corrected purchaser of this note is the user's own company, so it is filled from the
    // seller settings, with name, address and NIP only.
    if (TCustomer* corrected = note->CorrectedPurchaser()) {
      corrected->Name.SetValue(s.SellerName());
      corrected->Address.SetValue(s.SellerAddress());
      corrected->Nip.SetValue(s.SellerNIP());
    }
    return;
  }
  if (auto* crt = dynamic_cast<TCrtInvoice*>(&invoice); crt && crt->CorrectionData())
    crt->CorrectionData()->ContinuousSale.SetValue(s.ContinuousSale());
}

// The issuer party from the settings and the actual issuers.
void FillIssuers(TBasicDocument& document) {
  if (document.Data() && document.Data()->Seller()) FillSellerFromSettings(*document.Data()->Seller());
  SetActualIssuersFromSettings(document);
}

// Unlike ApplySaleDefaults this leaves the date of the terms alone. Null terms are accepted, so
// callers can pass the getter's result directly.
void SetPaymentTerms(TPaymentTerms* terms, int32_t mode, int32_t timing, int32_t count) {
  if (!terms) return;
  terms->Mode.SetValue(static_cast<uint32_t>(mode));
  terms->TimingMode.SetValue(static_cast<uint32_t>(timing));
  terms->Count.SetValue(count);
}

// An item missing from the template gives an empty text, which FillVindication then writes over
// whatever text the document had.
std::string TemplateText(const TDocumentTemplate& layout, TDocItemType type) {
  const TDocumentTemplateItem* item = layout.FindItem(type);
  return item ? item->Text : std::string();
}

// What reminders and interest notes share: issuers, home currency, place, interest and the texts
// of their print template.
void FillVindication(TVindicationDocument& document, const TDocumentTemplate& layout, const TCustomer* customer) {
  // The document must already have its data, since `Data()` is used unchecked below. The currency
  // set here is only a starting value: InitReminder replaces it with that of an overdue document.
  const TMySettings& s = Settings();
  FillIssuers(document);
  document.Data()->BaseCurrency.SetValue(1);
  document.Data()->PlaceOfIssue.SetValue(s.VindicationPlaceOfIssue());
  if (TVindicationDocumentData* data = document.VindicationData()) {
    data->InterestMode.SetValue(static_cast<uint32_t>(s.VindicationInterestMode()));
    data->InterestRate.SetValue(s.VindicationSingleInterestRate());
    data->ForeText.SetValue(TemplateText(layout, diForeText));
    data->AfterText.SetValue(TemplateText(layout, diAfterText));
  }
  CopyCustomerToDocument(document, customer, /*keepReceiverAndPayer=*/false);
}

// What both goods notes take: the issuer, the company's currency, no print language, the place.
void FillInventoryDefaults(TInventoryDocument& note) {
  const TMySettings& s = Settings();
  if (note.Data()->Seller()) FillSellerFromSettings(*note.Data()->Seller());
  note.Data()->BaseCurrency.SetValue(static_cast<uint32_t>(s.Currency()));
  note.Data()->Language.SetValue(0);
  note.Data()->PlaceOfIssue.SetValue(s.PlaceOfIssue());
}

// A copy of a goods note without number, issued today, not accepted and not linked.
void PrepareInventoryClone(TInventoryDocument& note, const TInventoryDocument& source, TDateTime today) {
  // The copy comes first because it brings the source's values along; the steps below then replace
  // those that must not carry over. Done in the other order, the source's number, date and links
  // would return.
  note.AssignAsNew(source, /*onlyChanged=*/false);
  if (note.Data()) {
    note.Data()->SerialNo.SetValue("");
    note.Data()->DateOfIssue.SetValue(today);
  }
  if (TInventoryDocumentData* data = note.InventoryData()) {
    data->Accepted.SetValue(false);
    data->CorrectedSerialNo.SetValue("");
    data->OrderId.SetValue(0);
  }
}

} // namespace

void CopyCustomerToDocument(TBasicDocument& document, const TCustomer* customer, bool keepReceiverAndPayer) {
  if (!customer || !document.Data() || !document.Data()->Purchaser()) return;
  TCustomer& recipient = *document.Data()->Purchaser();
  recipient.AssignValues(*customer, /*onlyChanged=*/false);
  // The flags are cleared after the copy, since the customer's own values have just been assigned.
  // The receiver and payer entries are not removed, only marked as unused.
  if (!keepReceiverAndPayer && recipient.ActualRecipients()) recipient.ActualRecipients()->ClearUseFlags();
}

// Each field is overwritten even if its setting is empty, so details typed into the party before
// the call are lost. Call this before any manual changes to the issuer.
void FillSellerFromSettings(TCustomer& party) {
  const TMySettings& s = Settings();
  party.Name.SetValue(s.SellerName());
  party.Address.SetValue(s.SellerAddress());
  party.Nip.SetValue(s.SellerNIP());
  party.Pesel.SetValue(s.SellerPESEL());
  party.Phone.SetValue(s.SellerPhone());
  party.Email.SetValue(s.SellerEmail());
  party.Website.SetValue(s.SellerWebsite());
  party.Fax.SetValue(s.SellerFax());
  party.Account.SetValue(s.GetSellerDefaultAccountString());
  party.IdNo.SetValue(s.SellerIDNo());
  party.IdIssuer.SetValue(s.SellerIDIssuer());
  party.IdDate.SetValue(s.SellerIDDate());
}

void SetActualIssuersFromSettings(TBasicDocument& document) {
  TBasicDocumentData* data = document.Data();
  if (!data) return;
  // The kind is read from the document, so it has to be set before this call. A kind that doesn't
  // use actual issuers has the flag switched off and its list left untouched.
  if (!DocumentKindUsesActualIssuers(DocumentKindOf(data->DocumentType.Value()))) {
    data->UseActualIssuers.SetValue(false);
    return;
  }
  const TMySettings& s = Settings();
  data->UseActualIssuers.SetValue(s.UseActualIssuers());
  TActualIssuersList* issuers = data->ActualIssuers();
  if (!issuers) return;
  // Tops the list up to two entries and keeps those already there: with one present, one is added.
  // Leaving when no entry can be made also keeps the loop from running forever, as the count would
  // not grow.
  while (issuers->Count() < 2) {
    TBasicDataObject* made = issuers->AddNew();
    if (!made) return;
    made->SetInserted(true);
  }
  const struct {
    const std::string& Name;
    const std::string& Address;
    const std::string& Nip;
  } entries[] = {{s.ActualIssuerName1(), s.ActualIssuerAddress1(), s.ActualIssuerNIP1()},
                 {s.ActualIssuerName2(), s.ActualIssuerAddress2(), s.ActualIssuerNIP2()}};
  // The two entries are filled even when the setting turns actual issuers off; the flag alone
  // tells whether they count. An entry without a customer is skipped without stopping the other,
  // and entries past the second are not changed.
  for (uint32_t i = 0; i < 2; ++i) {
    auto* issuer = dynamic_cast<TActualIssuer*>(issuers->ItemAt(i));
    if (!issuer || !issuer->Customer()) continue;
    issuer->Customer()->Name.SetValue(entries[i].Name);
    issuer->Customer()->Address.SetValue(entries[i].Address);
    issuer->Customer()->Nip.SetValue(entries[i].Nip);
  }
}

// Does nothing if either data part is missing. The document kind must be set beforehand, because
// the language, currency, discount and class defaults below depend on it.
void ApplyInvoiceDefaults(TBasicInvoice& invoice, TDateTime today) {
  TBasicDocumentData* data = invoice.Data();
  TBasicInvoiceData* part = invoice.InvoiceData();
  if (!data || !part) return;
  const TMySettings& s = Settings();
  const TDocumentKind kind = DocumentKindOf(data->DocumentType.Value());
  data->Language.SetValue(kind == dkRRInvoice || kind == dkDailyReport ? 0u : static_cast<uint32_t>(s.DocsLanguage()));
  data->DateOfIssue.SetValue(today);
  part->VatDate.SetValue(today);
  data->PlaceOfIssue.SetValue(s.PlaceOfIssue());
  // A daily report does not take discount type 1 from the settings and keeps the type it had.
  if (kind != dkDailyReport || s.DiscountType() != 1)
    part->DiscountType.SetValue(static_cast<uint32_t>(s.DiscountType()));
  // Tests the type now in the document, not the one in the settings, as the two can differ for a
  // daily report. The discount value is written only for type 2.
  if (part->DiscountType.Value() == 2) part->Discount.SetValue(s.DiscountValue());
  FillIssuers(invoice);
  ApplyCurrency(*data, kind, s);
  data->PrintedBy.SetValue(kind == dkRRInvoice ? static_cast<uint32_t>(s.RRInvPrintedBy()) : 0u);
  // The setting is only the last of three conditions: a kind without payments or a duplicate
  // stores no payment information even when the setting is on.
  part->StorePaymentInformation.SetValue(DocumentKindHasPayments(kind) && !data->Duplicate.Value() &&
                                         s.StorePaymentInformation());
  part->CalcMode.SetValue(static_cast<uint32_t>(s.InvoiceMode()));
  if (!IsOneOf(kind, {dkRRInvoice, dkCrtNote, dkReceipt, dkInternalInvoice, dkMarginInvoice, dkDailyReport}))
    part->Territoriality.SetValue(static_cast<uint32_t>(s.Territoriality()));
  if (auto* sale = dynamic_cast<TSaleDocument*>(&invoice)) ApplySaleDefaults(*sale, s, today);
  ApplyClassDefaults(invoice, kind, s);
}

// The order matters. Prices are converted while the product still has its own basis, since that
// decides which price is converted: at 4 złoty for 1 unit, a net price of 100 becomes 25 and gross
// follows. ApplyCalcBasis comes last because it may replace the basis and recomputes the prices
// with the final tax rate.
void InitInvoiceLine(TStockManagingRecordBase& line, const TProduct* product, const TBasicDocument& document) {
  line.SetQuantity(1.0);
  TProduct* part = line.Product();
  if (!part) return;
  const TDocumentKind kind = KindOf(document);
  FillLineProduct(*part, product, kind == dkRRInvoice ? Settings().TaxRateRR() : Settings().TaxRate());
  // Without a product there is no dictionary price in złoty to convert.
  if (product) PricesIntoDocumentCurrency(*part, document.Data());
  ApplySpecialRate(*part, document);
  ApplyCalcBasis(*part, LineCalcMode(document));
}

void InitCorrectionLine(TCrtInvoiceRecord& line, const TProduct* product, const TBasicDocument& document) {
  line.Title.SetValue(GTL_LngStr("PRODUCTSGRIDFRAME", "CrtTitle"));
  if (product) line.Name.SetValue(product->Name.Value());
  const TCalcMode mode = LineCalcMode(document);
  // Both sides get the same product, quantity, rate and basis, so a new line starts with no
  // difference between before and after; the correction arises when one side is edited.
  for (TCrtSubrecord* side : {line.Before(), line.After()}) {
    if (!side) continue;
    if (side->QuantityPart()) side->QuantityPart()->Value.SetValue(1.0);
    TProduct* part = side->Product();
    if (!part) continue;
    FillLineProduct(*part, product, Settings().TaxRate());
    if (product) PricesIntoDocumentCurrency(*part, document.Data());
    ApplySpecialRate(*part, document);
    ApplyCalcBasis(*part, mode);
  }
  // The recalculation waits until both sides are filled, and a line outside an invoice skips it.
  // That makes this the last step of the method.
  if (!line.Invoice()) return;
  for (TCrtSubrecord* side : {line.Before(), line.After()})
    if (side) side->Recalculate();
}

void InitReceiptLine(TStockManagingRecordBase& line, const TProduct* product) { InitSimpleLine(line, product); }

void InitMarginLine(TStockManagingRecordBase& line, const TProduct* product) { InitSimpleLine(line, product); }

bool InitCycleTemplate(TInvoiceCycle& cycle, TDocumentKind kind, TDateTime today) {
  // The kind goes into the cycle before its template is asked for, because the template belongs to
  // that kind. It is then set in the template document too, where ApplyInvoiceDefaults reads it.
  cycle.DocumentType.SetValue(ToNumber(kind));
  TBasicInvoice* document = cycle.TemplateDocument();
  if (!document || !document->Data()) return false;
  const TMySettings& s = Settings();
  document->Data()->DocumentType.SetValue(ToNumber(kind));
  ApplyInvoiceDefaults(*document, today);
  // ApplyInvoiceDefaults returns at once for a template without invoice data, and this call still
  // gives such a sale document its payment terms. Otherwise it writes the same values again.
  if (auto* sale = dynamic_cast<TSaleDocument*>(document)) ApplySaleDefaults(*sale, s, today);
  // Set here for any kind, including those ApplyInvoiceDefaults leaves out, such as receipts and
  // margin invoices.
  if (document->InvoiceData())
    document->InvoiceData()->Territoriality.SetValue(static_cast<uint32_t>(s.Territoriality()));
  if (auto* regular = dynamic_cast<TRegularInvoice*>(document); regular && regular->SaleData())
    regular->SaleData()->ContinuousSale.SetValue(s.ContinuousSale());
  TBasicObjectList* lines = document->Lines();
  // From here on the result is true: a template that can hold no lines, or makes none, still
  // counts as initialised.
  if (!lines) return true;
  TStockManagingRecordBase* line = NewLine(*lines);
  if (!line) return true;
  // The initialiser is chosen by the class of the template document, whereas AddInvoiceLines
  // chooses by record class and document kind. A new line type has to be added in both places.
  if (dynamic_cast<TReceipt*>(document))
    InitReceiptLine(*line, nullptr);
  else if (dynamic_cast<TMarginInvoice*>(document))
    InitMarginLine(*line, nullptr);
  else
    InitInvoiceLine(*line, nullptr, *document);
  return true;
}

bool InitInterestNote(TInterestNote& note, const TCustomer* customer) {
  const TMySettings& s = Settings();
  FillVindication(note, Settings().InterestNoteTemplate(), customer);
  if (TInterestNoteData* data = note.NoteData()) {
    data->StorePaymentInformation.SetValue(s.StorePaymentInformation());
    SetPaymentTerms(data->PaymentTerms(), s.InterestNotePaymentMode(), s.InterestNotePaymentTiming(),
                    s.InterestNotePaymentCounter());
  }
  return true;
}

// The note must have its data. Unlike the interest note, it takes the company's currency and the
// general payment settings, not those kept for interest notes.
bool InitAccountingNote(TAccountingNote& note, const TCustomer* customer) {
  const TMySettings& s = Settings();
  FillIssuers(note);
  TBasicDocumentData& data = *note.Data();
  data.BaseCurrency.SetValue(static_cast<uint32_t>(s.Currency()));
  data.Language.SetValue(0);
  data.RecalcCurrency.SetValue(1);
  data.PlaceOfIssue.SetValue(s.PlaceOfIssue());
  if (TAccountingNoteData* part = note.NoteData()) {
    part->StorePaymentInformation.SetValue(s.StorePaymentInformation());
    SetPaymentTerms(part->PaymentTerms(), s.PaymentMode(), s.PaymentTiming(), s.PaymentTimingCount());
    if (part->Records())
      if (TBasicDataObject* record = part->Records()->AddNew()) record->SetInserted(true);
  }
  CopyCustomerToDocument(note, customer, /*keepReceiverAndPayer=*/false);
  return true;
}

bool InitReminder(TReminder& reminder, const TCustomer* customer, const TBasicInvoice* overdue) {
  const TMySettings& s = Settings();
  // Any kind other than dkPaymentReminder is treated as a demand and takes the demand template.
  const bool demand = KindOf(reminder) != dkPaymentReminder;
  FillVindication(reminder, demand ? Settings().DemandTemplate() : Settings().ReminderTemplate(), customer);
  reminder.Data()->HideSerialNo.SetValue(s.ReminderHideSerialNo());
  TReminderData* data = reminder.ReminderData();
  if (!data) return true;
  if (TAppointedDate* appointed = data->AppointedDate()) {
    appointed->TimingMode.SetValue(static_cast<uint32_t>(s.ReminderAppointedDateTiming()));
    appointed->Count.SetValue(s.ReminderAppointedDateCounter());
  }
  data->RequestedPaymentDateMode.SetValue(static_cast<uint32_t>(s.ReminderRequestedPaymentDateMode()));
  // FillVindication has already set currency 1. For an overdue invoice in another currency, that
  // value must be replaced before FillFromDocument runs. An overdue document without data leaves
  // it as it is.
  if (overdue && data->Records()) {
    // The currency first: a record only takes a document in the reminder's own currency, and
    // would stay empty for a document in another.
    if (overdue->Data()) reminder.Data()->BaseCurrency.SetValue(overdue->Data()->BaseCurrency.Value());
    if (auto* record = dynamic_cast<TReminderRecord*>(data->Records()->AddNew())) {
      record->FillFromDocument(*overdue, reminder);
      record->SetInserted(true);
    }
  }
  return true;
}

bool InitGoodsDispatchedNote(TGoodsDispatchedNote& note, const TCustomer* customer, const TProductList* products) {
  FillInventoryDefaults(note);
  // The mode has to be in the note before the lines are made, because InitInvoiceLine reads it
  // back through LineCalcMode to choose each line's basis.
  if (note.NoteData()) note.NoteData()->CalcMode.SetValue(static_cast<uint32_t>(Settings().InvoiceMode()));
  CopyCustomerToDocument(note, customer, /*keepReceiverAndPayer=*/true);
  TBasicObjectList* lines = note.NoteData() ? note.NoteData()->Records() : nullptr;
  // A null entry in the list still makes a line, with the default rate and unit. A null list, or a
  // note without records, makes none.
  for (size_t i = 0; products && lines && i < products->size(); ++i)
    if (TStockManagingRecordBase* line = NewLine(*lines)) InitInvoiceLine(*line, (*products)[i], note);
  return true;
}

bool InitGoodsReceivedNote(TGoodsReceivedNote& note, const TCustomer* customer, const TProductList* products) {
  FillInventoryDefaults(note);
  CopyCustomerToDocument(note, customer, /*keepReceiverAndPayer=*/false);
  TBasicObjectList* lines = note.NoteData() ? note.NoteData()->Records() : nullptr;
  // The products are copied as they are, without InitInvoiceLine, so no default rate, price
  // conversion or calculation mode is applied. A null entry still adds a record, which stays
  // empty.
  for (size_t i = 0; products && lines && i < products->size(); ++i) {
    TStockManagingRecordBase* line = NewLine(*lines);
    if (line && line->Product() && (*products)[i])
      line->Product()->AssignValues(*(*products)[i], /*onlyChanged=*/false);
  }
  return true;
}

bool PrepareGoodsDispatchedNoteClone(TGoodsDispatchedNote& note, const TGoodsDispatchedNote& source, TDateTime today) {
  PrepareInventoryClone(note, source, today);
  return true;
}

bool PrepareGoodsReceivedNoteClone(TGoodsReceivedNote& note, const TGoodsReceivedNote& source, TDateTime today) {
  PrepareInventoryClone(note, source, today);
  return true;
}

bool InitFiscalReceipt(TFiscalReceipt& receipt, const TBasicDocument* source, const TProductList* products) {
  if (receipt.Data() && receipt.Data()->Seller()) FillSellerFromSettings(*receipt.Data()->Seller());
  if (TFiscalReceiptData* data = receipt.ReceiptData())
    data->PaymentMode.SetValue(static_cast<uint32_t>(Settings().FiscalPaymentMode()));
  // The source and the list exclude each other. If both or neither are given, no lines are added
  // and the result is true, with only the issuer and payment mode set.
  if (source && !products) {
    if (const auto* invoice = dynamic_cast<const TRegularInvoice*>(source)) return receipt.FillFromInvoice(*invoice);
    // The note counts as copied only if the result is above zero, so a note that yields nothing
    // returns false. The issuer and payment mode set above remain in the receipt even then.
    if (const auto* note = dynamic_cast<const TGoodsDispatchedNote*>(source))
      return receipt.CopyGoodsDispatchedNote(*note) > 0;
    return false;
  }
  if (products && !source && receipt.Records()) {
    for (const TProduct* product : *products) {
      TStockManagingRecordBase* line = NewLine(*receipt.Records());
      if (!line || !line->Product()) continue;
      if (product) line->Product()->AssignValues(*product, /*onlyChanged=*/false);
      // Set after the copy, which would otherwise bring in the product's own basis, perhaps net. A
      // line from a null entry gets the gross basis as well.
      line->Product()->CalcBy.SetValue(pcbGross);
    }
  }
  return true;
}

void AddInvoiceLines(TBasicInvoice& invoice, const TProductList* products) {
  TBasicObjectList* lines = invoice.Lines();
  const TDocumentKind kind = KindOf(invoice);
  if (!lines) return;
  // The margin procedure is taken from the settings on each call, even if no line is added
  // afterwards, so a procedure chosen earlier in the document is replaced.
  if (auto* margin = dynamic_cast<TMarginInvoice*>(&invoice); margin && margin->MarginData())
    margin->MarginData()->Procedure.SetValue(static_cast<uint32_t>(Settings().MarginProcedure()));
  auto add = [&](const TProduct* product) {
    TStockManagingRecordBase* line = NewLine(*lines);
    if (!line) return;
    // The record's class is tested before the document's kind, so a correcting record always gets
    // both its sides filled, whatever kind the document has.
    if (auto* corrected = dynamic_cast<TCrtInvoiceRecord*>(line))
      InitCorrectionLine(*corrected, product, invoice);
    else if (kind == dkReceipt)
      InitReceiptLine(*line, product);
    else if (kind == dkMarginInvoice)
      InitMarginLine(*line, product);
    else
      InitInvoiceLine(*line, product, invoice);
  };
  // A null list and an empty list differ: null adds one empty line, while an empty list adds none.
  // A null entry within a list also gives an empty line.
  if (!products) {
    add(nullptr);
    return;
  }
  for (const TProduct* product : *products) add(product);
}

} // namespace tvx::rules

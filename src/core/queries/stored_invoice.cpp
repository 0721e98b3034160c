// Reading the stored invoice-family documents in place.
#include "core/queries/stored_invoice.h"

#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/gross_only_records.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/sales_register.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_frame.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace Queries {

using namespace Qmdataspace;

namespace {

// Reads seven classes of invoice-family documents from the store into one TStoredInvoice.
// ReadStoredInvoice is the way in: it empties the result, reads the parts common to the classes
// and passes the document to the reader of its class. The order matters, as line amounts need the
// header, the invoice part and the calculation mode, the due date needs the payment terms, and the
// payable amount and the payer need the totals. Pointers in the result lead into the store or the
// new parts, which must both outlive it.
constexpr TLinesLayout kRegularInvoiceLines{REGULARINVOICE_DATA,      otRegularInvoiceData,
                                            otRegInvoiceRecord,       REGINVOICERECORD_INVOICE_DATA,
                                            REGINVOICERECORD_PRODUCT, REGINVOICERECORD_QUANTITY};
constexpr TLinesLayout kRRInvoiceLines{RRINVOICE_DATA,       otRRInvoiceData,         otRRInvoiceRecord,
                                       RRINVOICERECORD_DATA, RRINVOICERECORD_PRODUCT, RRINVOICERECORD_QUANTITY};
constexpr TLinesLayout kDailyReportLines{DAILYREPORT_DATA, otDailyReportData,   otDailyRecord,
                                         DAILYRECORD_DATA, DAILYRECORD_PRODUCT, DAILYRECORD_QUANTITY};
constexpr TLinesLayout kReceiptLines{RECEIPT_DATA,       otReceiptData,         otReceiptRecord,
                                     RECEIPTRECORD_DATA, RECEIPTRECORD_PRODUCT, RECEIPTRECORD_QUANTITY};
constexpr TLinesLayout kMarginInvoiceLines{MARGININVOICE_DATA,          otMarginInvoiceData,
                                           otMarginInvoiceRecord,       MARGININVOICERECORD_DATA,
                                           MARGININVOICERECORD_PRODUCT, MARGININVOICERECORD_QUANTITYE};

// The cast relies on Of answering an object of exactly the type asked for; it throws when that
// type was not made.
const TProduct& NewProduct(const TNewParts& newParts) { return static_cast<const TProduct&>(newParts.Of(otProduct)); }
const TProductQuantity& NewQuantity(const TNewParts& newParts) {
  return static_cast<const TProductQuantity&>(newParts.Of(otProductQuantity));
}

// The sale part and its payment terms, and the due date they give from the issue date.
void ReadSaleParts(const TSelectContext& context, const TSaleDocument& stored, const TSaleDocument& fresh,
                   const TNewParts& newParts, TStoredInvoice& invoice) {
  invoice.SalePart = &StoredOr(context, stored.SaleDataLink.Value(), otSaleDocumentData, *fresh.SaleData());
  // The terms are linked from the sale part, not from the document, so the sale part has to be
  // found first. A new sale part has its own link followed in the same way.
  invoice.Terms = &StoredOr(context, invoice.SalePart->PaymentTermsLink.Value(), otPaymentTerms,
                            static_cast<const TPaymentTerms&>(newParts.Of(otPaymentTerms)));
  // The header must have been read by now, since the issue date comes from it.
  invoice.DueDate = PaymentMaturityDate(invoice.Terms, invoice.Header->DateOfIssue.Value());
}

// The totals of full invoice lines or corrected lines, with the document totals they give.
void SetLineTotals(TInvoiceTotals&& totals, TStoredInvoice& invoice) {
  invoice.Totals = std::move(totals);
  // The parameter has been moved from, so the values are taken from the stored totals.
  invoice.Net = invoice.Totals.Net;
  invoice.Tax = invoice.Totals.Tax;
  invoice.Gross = invoice.Totals.Gross;
}

// Lines of a full invoice line each, discounted by the invoice part and `buyer`, totalled as the
// lines list of the class totals them; answers the sum of the lines' quantities.
double ReadInvoiceLines(const TSelectContext& context, const TBasicDataObject& stored, const TLinesLayout& layout,
                        const TCustomer* buyer, const TNewParts& newParts, TStoredInvoice& invoice) {
  const TSecondCurrency second = TSecondCurrency::OfHeader(invoice.Header);
  // One entry for each line with its tax rate, kept apart from the lines because its amounts may
  // also take in the second currency.
  std::vector<TRateValues> entries;
  double units = 0;
  ForStoredLines(context, stored, layout, NewProduct(newParts), NewQuantity(newParts),
                 [&](const TProduct& product, double quantity) {
                   TStoredLine& line = invoice.Lines.emplace_back();
                   line.Product = &product;
                   line.Quantity = quantity;
                   // The buyer is passed in and not taken from the invoice, because a daily report
                   // gives null here although its header may name a recipient.
                   line.Discount = LineDiscountRate(invoice.InvoicePart, buyer, &product);
                   line.Amounts = LineAmountsOf(product, quantity, line.Discount, invoice.Mode, {});
                   TRateValues& entry = entries.emplace_back();
                   // The amounts are worked out a second time only when the header has a second
                   // currency; otherwise the line's own amounts serve for the totals as well.
                   static_cast<TLineAmounts&>(entry) =
                       second.InUse ? LineAmountsOf(product, quantity, line.Discount, invoice.Mode, second)
                                    : line.Amounts;
                   entry.Rate = product.TaxRate.Value();
                   // The quantities are added as plain numbers, whatever the products: lines of 2
                   // and 3.5 give 5.5.
                   units += quantity;
                 });
  // The totals come from the entries and not from adding up the amounts in the lines. A document
  // without lines passes an empty list.
  SetLineTotals(TotalsOfRateAmounts(entries, invoice.Mode, second), invoice);
  return units;
}

// Lines priced by their gross prices alone: the gross total stands as the net one, with no VAT.
void ReadGrossOnlyLines(const TSelectContext& context, const TBasicDataObject& stored, const TLinesLayout& layout,
                        const TNewParts& newParts, TStoredInvoice& invoice) {
  invoice.GrossOnly = true;
  // The total as the lines list sums it: 0 when it cannot be held.
  std::optional<Currency> gross = Currency();
  ForStoredLines(context, stored, layout, NewProduct(newParts), NewQuantity(newParts),
                 [&](const TProduct& product, double quantity) {
                   TStoredLine& line = invoice.Lines.emplace_back();
                   line.Product = &product;
                   line.Quantity = quantity;
                   line.Discount =
                       DiscountByType(invoice.InvoicePart, invoice.Purchaser, &product, /*customerDiscount=*/true);
                   line.Amounts.Gross = GrossOnlyAmountOf(&product, quantity, line.Discount);
                   // Once a sum cannot be held, the optional stays empty and later lines are no
                   // longer added, though they are still listed with their own amounts.
                   if (gross) gross = CheckedSum(*gross, line.Amounts.Gross);
                 });
  invoice.Gross = gross.value_or(Currency());
  // The tax and the detailed totals are not set here and keep the values that Reset gave them.
  invoice.Net = invoice.Gross;
}

// One side of a corrected line with its product and the value of its quantity.
struct TSide {
  // The members refer to objects of the store or of the new parts, so a side is meant for use
  // within the reading of one line.
  const TCrtSubrecord& Side;
  const TProduct& Product;
  double Quantity;
};

// Follows one link of a corrected line to its subrecord, and from there to the product and the
// quantity. A link of 0, or one that finds nothing, gives the new subrecord, whose own links are
// then followed in the same way.
TSide SideOf(const TSelectContext& context, uint32_t link, const TNewParts& newParts) {
  const auto& side =
      StoredOr(context, link, otCrtSubrecord, static_cast<const TCrtSubrecord&>(newParts.Of(otCrtSubrecord)));
  return {
      side, LinkedOr(context, side, CRTSUBRECORD_PRODUCT, otProduct, NewProduct(newParts)),
      LinkedOr(context, side, CRTSUBRECORD_PRODUCT_QUANTITY, otProductQuantity, NewQuantity(newParts)).Value.Value()};
}

// The corrected lines, each with both sides, totalled as the correcting invoice's lines list
// totals them.
void ReadCorrectionLines(const TSelectContext& context, const TCrtInvoice& stored, const TNewParts& newParts,
                         TStoredInvoice& invoice) {
  const TSecondCurrency second = TSecondCurrency::OfHeader(invoice.Header);
  std::vector<TRateValues> entries;
  // Without the stored lines part there are no corrected lines, and the totals below are made from
  // an empty list.
  if (const TBasicDataObject* part = StoredLinkedPart(context, &stored, CRTINVOICE_DATA, otCrtInvoiceData)) {
    const auto& newRecord = static_cast<const TCrtInvoiceRecord&>(newParts.Of(otCrtInvoiceRecord));
    for (const TBasicDataObject* object :
         StoredListItems(context, *part, otCrtInvoiceRecord, CRTINVOICERECORD_INVOICE_DATA)) {
      const auto* record = dynamic_cast<const TCrtInvoiceRecord*>(object);
      // An item of another class is not skipped but read as a new record, so the number of lines
      // still matches the stored list.
      if (!record) record = &newRecord;
      const TSide before = SideOf(context, record->BeforeLink.Value(), newParts);
      const TSide after = SideOf(context, record->AfterLink.Value(), newParts);
      // Each side passes its own tax rate, since a correction can change the rate as well as the
      // amounts.
      AppendCorrectionRateAmounts(before.Side, before.Product.TaxRate.Value(), after.Side,
                                  after.Product.TaxRate.Value(), invoice.Mode, second, entries);
      // The line shows the product of the side after the correction and the change in quantity: 10
      // before and 7 after give -3. Its amounts leave out the second currency, which only the
      // entries for the totals take in.
      invoice.CorrectionLines.push_back({record, &after.Product, after.Quantity - before.Quantity,
                                         CorrectionAmountsOf(before.Side, after.Side, invoice.Mode, {})});
    }
  }
  SetLineTotals(TotalsOfRateAmounts(entries, invoice.Mode, second), invoice);
}

// What every class reads alike: the header and its kind, the invoice part, the header's parties.
void ReadCommonParts(const TSelectContext& context, const TBasicInvoice& stored, const TBasicInvoice& fresh,
                     const TNewParts& newParts, TStoredInvoice& invoice) {
  invoice.Type = stored.ObjectType();
  invoice.Id = stored.Id();
  const auto* header =
      dynamic_cast<const TBasicDocumentData*>(StoredById(context, stored.DataLink.Value(), otBasicDocumentData));
  invoice.HeaderStored = header != nullptr;
  invoice.Header = header ? header : fresh.Data();
  // Only a stored kind has to pass the kind hook of the class; the new header's own kind is taken
  // as it is.
  invoice.Kind = header ? KindTakenBy(*fresh.Data(), header->DocumentType.Value())
                        : DocumentKindOf(fresh.Data()->DocumentType.Value());
  // This pointer may stay null and so tells whether the part is stored, while InvoicePart below
  // can be read in either case.
  invoice.StoredInvoicePart = StoredById(context, stored.InvoiceDataLink.Value(), otBasicInvoiceData);
  invoice.InvoicePart = &PartOrNew<TBasicInvoiceData>(invoice.StoredInvoicePart, newParts, otBasicInvoiceData);
  // The line readers work out their amounts in this mode, so it has to be set before they run.
  invoice.Mode = CalcModeOf(invoice.InvoicePart->CalcMode.Value());
  const auto& newCustomer = static_cast<const TCustomer&>(newParts.Of(otCustomer));
  // The header's recipient is the purchaser and its issuer the seller. A party that is not stored
  // is read as the new customer of the shared parts, so neither pointer is null afterwards.
  invoice.Purchaser = &StoredOr(context, invoice.Header->Recipient.Value(), otCustomer, newCustomer);
  invoice.Seller = &StoredOr(context, invoice.Header->Issuer.Value(), otCustomer, newCustomer);
}

// Empties the result but keeps the memory of its two vectors, so that a run over many documents
// need not allocate it again for each one.
void Reset(TStoredInvoice& invoice) {
  std::vector<TStoredLine> lines = std::move(invoice.Lines);
  std::vector<TStoredCorrectionLine> corrections = std::move(invoice.CorrectionLines);
  lines.clear();
  corrections.clear();
  // The assignment gives back the defaults of all fields, so that what one class does not set
  // cannot show the value of the document read before.
  invoice = TStoredInvoice{};
  invoice.Lines = std::move(lines);
  invoice.CorrectionLines = std::move(corrections);
}

// The buyer pays the seller the document's gross value.
void BuyerPaysGross(TStoredInvoice& invoice) {
  invoice.Payable = invoice.Gross;
  // The value without its sign makes AmountToBePaid positive for these documents, even when the
  // gross value is negative.
  invoice.AbsGross = AbsCurrency(invoice.Gross);
  invoice.Payer = invoice.Purchaser;
  invoice.Payee = invoice.Seller;
}

// The sale documents of gross-only lines: the buyer pays the seller what the lines are worth.
void ReadGrossOnlyDocument(const TSelectContext& context, const TSaleDocument& stored, const TSaleDocument& fresh,
                           const TLinesLayout& layout, const TNewParts& newParts, TStoredInvoice& invoice) {
  ReadSaleParts(context, stored, fresh, newParts, invoice);
  ReadGrossOnlyLines(context, stored, layout, newParts, invoice);
  // This comes last, as it copies the gross value that the lines have just given.
  BuyerPaysGross(invoice);
}

// A regular invoice: the buyer pays the seller its gross value.
void ReadRegularInvoice(const TSelectContext& context, const TRegularInvoice& stored, const TRegularInvoice& fresh,
                        const TNewParts& newParts, TStoredInvoice& invoice) {
  ReadSaleParts(context, stored, fresh, newParts, invoice);
  // The purchaser set with the common parts serves as the buyer whose discount the lines take.
  ReadInvoiceLines(context, stored, kRegularInvoiceLines, invoice.Purchaser, newParts, invoice);
  BuyerPaysGross(invoice);
}

void ReadRRInvoice(const TSelectContext& context, const TRRInvoice& stored, const TRRInvoice& fresh,
                   const TNewParts& newParts, TStoredInvoice& invoice) {
  ReadSaleParts(context, stored, fresh, newParts, invoice);
  // The sum of quantities is kept because the fund amount below may depend on it as well as on the
  // net value.
  const double units = ReadInvoiceLines(context, stored, kRRInvoiceLines, invoice.Purchaser, newParts, invoice);
  invoice.RRPart = &StoredOr(context, stored.RRDataLink.Value(), otRRInvoiceData, *fresh.RRData());
  invoice.FundAmount = RRFundAmountOf(*invoice.RRPart, invoice.Net, units);
  // The fund amount is taken off only when the document says so: a gross value of 105 with a fund
  // amount of 2 leaves 103 to pay, and 105 without the setting.
  invoice.Payable = invoice.RRPart->CompensateFund.Value() ? invoice.Gross - invoice.FundAmount : invoice.Gross;
  const bool turned = RRPrintedByPurchaser(invoice.Header);
  // When the purchaser prints the document the sign is turned, which later makes AmountToBePaid
  // negative: a gross value of 105 is held as -105.
  invoice.AbsGross = turned ? -AbsCurrency(invoice.Gross) : AbsCurrency(invoice.Gross);
  // The roles are exchanged together with the sign, so in the turned case the header's issuer is
  // the buying side and the payer.
  invoice.Selling = turned ? invoice.Purchaser : invoice.Seller;
  invoice.Buying = turned ? invoice.Seller : invoice.Purchaser;
  invoice.Payer = invoice.Buying;
  invoice.Payee = invoice.Selling;
}

void ReadDailyReport(const TSelectContext& context, const TDailyReport& stored, const TDailyReport& fresh,
                     const TNewParts& newParts, TStoredInvoice& invoice) {
  // A report has no purchaser: its lines take no buyer's discount, and nobody pays it.
  ReadInvoiceLines(context, stored, kDailyReportLines, nullptr, newParts, invoice);
  invoice.ReportPart = &StoredOr(context, stored.ReportDataLink.Value(), otDailyReportData, *fresh.ReportData());
  invoice.Payable = invoice.Gross;
  invoice.AbsGross = AbsCurrency(invoice.Gross);
  // The payer and the due date are not set here and stay as Reset left them.
  invoice.Payee = invoice.Seller;
}

// Shared by correcting invoices and correcting notes, which both keep a correction part beside the
// parts common to the family.
void ReadCorrection(const TSelectContext& context, const TCrtDocument& stored, const TCrtDocument& fresh,
                    TStoredInvoice& invoice) {
  invoice.CorrectionPart =
      &StoredOr(context, stored.CorrectionDataLink.Value(), otCrtDocumentData, *fresh.CorrectionData());
}

void ReadCrtInvoice(const TSelectContext& context, const TCrtInvoice& stored, const TCrtInvoice& fresh,
                    const TNewParts& newParts, TStoredInvoice& invoice) {
  ReadCorrection(context, stored, fresh, invoice);
  ReadCorrectionLines(context, stored, newParts, invoice);
  // The amounts keep their sign: a correction that lowers the amount is paid by the seller.
  invoice.Payable = invoice.Gross;
  // AmountToBePaid takes its sign from this field: a gross value of -50 gives -50 to be paid, with
  // the seller as payer.
  invoice.AbsGross = invoice.Gross;
  // A gross value of exactly 0 does not count as raised, so the seller is then named as payer and
  // the purchaser as payee.
  const bool raised = invoice.Gross > Currency();
  invoice.Payer = raised ? invoice.Purchaser : invoice.Seller;
  invoice.Payee = raised ? invoice.Seller : invoice.Purchaser;
  // No sale part or payment terms are read for a correction, so the issue date itself is the due
  // date.
  invoice.DueDate = invoice.Header->DateOfIssue.Value();
}

void ReadCrtNote(const TSelectContext& context, const TCrtNote& stored, const TCrtNote& fresh,
                 TStoredInvoice& invoice) {
  // A note carries no amounts and no payment.
  ReadCorrection(context, stored, fresh, invoice);
  invoice.NotePart = &StoredOr(context, stored.NoteDataLink.Value(), otCrtNoteData, *fresh.NoteData());
}

} // namespace

// The size comes from Payable and the sign from AbsGross, whatever sign Payable has. A payable 103
// with an AbsGross of -105 gives -103.
Currency TStoredInvoice::AmountToBePaid() const {
  const Currency payable = AbsCurrency(Payable);
  return AbsGross < Currency() ? -payable : payable;
}

// The common parts set Purchaser for a daily report too, so the type has to be asked here and a
// null test would not do.
const TCustomer* TStoredInvoice::ClassPurchaser() const { return Type == otDailyReport ? nullptr : Purchaser; }

// Passes on the three parts that can hold a date of sale; those that the document's class does not
// read are still as Reset left them.
TDateTime TStoredInvoice::RegisterDateOfSale() const {
  return Qmdataspace::RegisterDateOfSale({SalePart, CorrectionPart, ReportPart});
}

// Each name is followed by a line break, the last one too, and a document without lines gives an
// empty text. Ordinary lines give the name of their product, corrected lines the name held by the
// record itself.
std::string TStoredInvoice::ProductNames() const {
  std::string text;
  for (const TStoredLine& line : Lines) {
    text += line.Product->Name.Value();
    text += "\r\n";
  }
  for (const TStoredCorrectionLine& line : CorrectionLines) {
    text += line.Record->Name.Value();
    text += "\r\n";
  }
  return text;
}

std::unique_ptr<TNewParts> StoredInvoiceNewParts() {
  return std::make_unique<TNewParts>(std::initializer_list<TObjectType>{otCustomer, otBasicInvoiceData, otPaymentTerms,
                                                                        otProduct, otProductQuantity, otCrtSubrecord,
                                                                        otCrtInvoiceRecord});
}

// These types must match the cases of ReadStoredInvoice. One added only here would have its common
// parts read and then be answered with false.
bool ReadsStoredInvoice(TObjectType type) {
  switch (type) {
  case otRegularInvoice:
  case otReceipt:
  case otMarginInvoice:
  case otRRInvoice:
  case otDailyReport:
  case otCrtInvoice:
  case otCrtNote: return true;
  default: return false;
  }
}

bool ReadStoredInvoice(const TSelectContext& context, const TBasicDataObject& stored, const TNewParts& newParts,
                       TStoredInvoice& invoice) {
  const auto* document = dynamic_cast<const TBasicInvoice*>(&stored);
  // Both the class and the type are checked before anything is written, so a refused object leaves
  // the earlier result untouched.
  if (!document || !ReadsStoredInvoice(stored.ObjectType())) return false;
  // The new document is made on the first one of its type and used again for the rest; it has the
  // same class as the stored one, on which the casts below rely.
  const auto& fresh = static_cast<const TBasicInvoice&>(newParts.Document(stored.ObjectType()));
  Reset(invoice);
  // Has to run before the class readers, which use the header, the invoice part, the mode and the
  // parties found here.
  ReadCommonParts(context, *document, fresh, newParts, invoice);
  // Each class's own parts and rules; the casts hold for the table's class.
  switch (stored.ObjectType()) {
  case otRegularInvoice:
    ReadRegularInvoice(context, static_cast<const TRegularInvoice&>(*document),
                       static_cast<const TRegularInvoice&>(fresh), newParts, invoice);
    break;
  case otReceipt:
    // Receipts and margin invoices share one reader and differ only in the layout that tells where
    // their lines are kept.
    ReadGrossOnlyDocument(context, static_cast<const TSaleDocument&>(*document),
                          static_cast<const TSaleDocument&>(fresh), kReceiptLines, newParts, invoice);
    break;
  case otMarginInvoice:
    ReadGrossOnlyDocument(context, static_cast<const TSaleDocument&>(*document),
                          static_cast<const TSaleDocument&>(fresh), kMarginInvoiceLines, newParts, invoice);
    break;
  case otRRInvoice:
    ReadRRInvoice(context, static_cast<const TRRInvoice&>(*document), static_cast<const TRRInvoice&>(fresh), newParts,
                  invoice);
    break;
  case otDailyReport:
    ReadDailyReport(context, static_cast<const TDailyReport&>(*document), static_cast<const TDailyReport&>(fresh),
                    newParts, invoice);
    break;
  case otCrtInvoice:
    ReadCrtInvoice(context, static_cast<const TCrtInvoice&>(*document), static_cast<const TCrtInvoice&>(fresh),
                   newParts, invoice);
    break;
  case otCrtNote:
    ReadCrtNote(context, static_cast<const TCrtNote&>(*document), static_cast<const TCrtNote&>(fresh), invoice);
    break;
  default: return false;
  }
  return true;
}

} // namespace Queries

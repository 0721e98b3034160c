// The record mappings: the old records' fields into the current objects' properties, each table
// in the order of its fields, a derived record's mapping calling its base's first.
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/gross_only_records.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_documents.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/objects/object_list.h"
#include "core/objects/object_property.h"
#include "core/objects/property_ids.h"
#include "core/textconv/codepage.h"
#include "features/legacy/rules/legacy_converter.h"
#include "features/legacy/rules/legacy_documents.h"

#include <string>

using namespace Qmdataspace;

namespace {

// The property of the object by its id; an object without it is a fault of the mapping's table.
TObjectProperty& Property(TBasicDataObject& object, uint32_t id) {
  // An id missing from the object stops the conversion with an exception that names the object
  // type and the id, so a wrong table entry shows up instead of a field silently left out.
  TObjectProperty* property = object.PropertyById(id);
  if (!property) {
    throw ELegacyConversionFailed("object type " + std::to_string(ToNumber(object.ObjectType())) + " has no property " +
                                  std::to_string(id));
  }
  return *property;
}

template <class Kind>
Kind& PropertyOf(TBasicDataObject& object, uint32_t id) {
  // A property of another kind raises an error rather than being converted, so the callers can use
  // the typed reference at once.
  auto* typed = PropertyCast<Kind>(&Property(object, id));
  if (!typed) throw ELegacyConversionFailed("property " + std::to_string(id) + " is of another kind");
  return *typed;
}

template <class Part>
Part& Required(Part* part, const char* what) {
  // Turns a missing part into a conversion error. Otherwise returns the same object by reference,
  // so writes through it change the document itself.
  if (!part) throw ELegacyConversionFailed(std::string("the converted object has no ") + what);
  return *part;
}

// Old texts are 8-bit text in Windows-1250; a byte without a character becomes U+FFFD.
void SetText(TBasicDataObject& object, uint32_t id, const std::string& ansi) {
  Property(object, id).SetAsText(tvx::textconv::ToUtf8(ansi, tvx::textconv::kWindows1250));
}

void SetFlag(TBasicDataObject& object, uint32_t id, bool value) {
  PropertyOf<TBooleanProperty>(object, id).SetValue(value);
}

// Accepts unsigned, signed and byte properties and refuses the rest. The casts do not check the
// range: 300 written to a byte property would become 44, so callers must pass values that fit.
void SetNumber(TBasicDataObject& object, uint32_t id, uint32_t value) {
  TObjectProperty& property = Property(object, id);
  if (auto* u = PropertyCast<TUnsignedIntegerProperty>(&property)) return u->SetValue(value);
  if (auto* i = PropertyCast<TIntegerProperty>(&property)) return i->SetValue(static_cast<int32_t>(value));
  if (auto* b = PropertyCast<TByteProperty>(&property)) return b->SetValue(static_cast<uint8_t>(value));
  throw ELegacyConversionFailed("property " + std::to_string(id) + " is no number");
}

// An integer property receives the value with its sign. Anything else goes through SetNumber as
// unsigned, where -1 would arrive as 4294967295.
void SetInteger(TBasicDataObject& object, uint32_t id, int32_t value) {
  TObjectProperty& property = Property(object, id);
  if (auto* i = PropertyCast<TIntegerProperty>(&property)) return i->SetValue(value);
  SetNumber(object, id, static_cast<uint32_t>(value));
}

void SetReal(TBasicDataObject& object, uint32_t id, double value) {
  PropertyOf<TDoubleProperty>(object, id).SetValue(value);
}

void SetAmount(TBasicDataObject& object, uint32_t id, Currency value) {
  PropertyOf<TCurrencyProperty>(object, id).SetValue(value);
}

void SetDate(TBasicDataObject& object, uint32_t id, TDateTime value) {
  TObjectProperty& property = Property(object, id);
  if (auto* date = PropertyCast<TDateProperty>(&property)) return date->SetValue(value);
  if (auto* stamp = PropertyCast<TDateTimeProperty>(&property)) return stamp->SetValue(value);
  throw ELegacyConversionFailed("property " + std::to_string(id) + " is no date");
}

uint32_t CustomerCategory(TLegacy_EntityType category) {
  switch (category) {
  case ecEntity: return ccOtherParty;
  case ecPerson: return ccNaturalPerson;
  default: return 0;
  }
}

// 1808: 1 for the kinds that keep each amount as given, 2 (from net) for every other.
uint32_t RecalcModeOf(TDocumentKind kind) {
  switch (kind) {
  case dkCrtNote:
  case dkCrtInvoice:
  case dkReceipt:
  case dkMarginInvoice: return rmEachAmount;
  default: return rmFromNet;
  }
}

// A receipt or margin line's price: the gross price, from which the product part derives its net.
void SetLinePrice(TBasicDataObject& line, Currency price) {
  // Both checks are needed: the cast rejects other line classes, and the product part must exist
  // because the net price is derived in it.
  auto* record = dynamic_cast<TGrossOnlyRecordBase*>(&line);
  if (!record || !record->Product()) throw ELegacyConversionFailed("a line without a price");
  record->SetGrossPrice(price);
}

TStockManagingRecordBase& LineOf(TBasicDataObject* item) {
  // A dynamic_cast of a null pointer gives null, so a null item from AddNew is caught here too.
  // The mappings rely on these checks when they dereference Product() and QuantityPart() without
  // testing them.
  auto* line = dynamic_cast<TStockManagingRecordBase*>(item);
  if (!line || !line->Product() || !line->QuantityPart()) throw ELegacyConversionFailed("a line without its parts");
  return *line;
}

} // namespace

// Copies each field even when it is empty, so it overwrites the party rather than merging into it.
// CUSTOMER_DISCOUNT may be replaced afterwards by MapBasicInvoice when the document uses a
// customer discount.
void TLegacyConverter::MapEntity(TCustomer& party, const TLegacy_Entity& old) {
  SetText(party, CUSTOMER_NAME, old.FName);
  SetText(party, CUSTOMER_NIP, old.FNip);
  SetText(party, CUSTOMER_ADDRESS, old.FAddress);
  SetText(party, CUSTOMER_PHONE, old.FPhone);
  SetText(party, CUSTOMER_ACCOUNT, old.FAccount);
  SetText(party, CUSTOMER_REGON, old.FRegon);
  SetText(party, CUSTOMER_KRS, old.FKRS);
  SetText(party, CUSTOMER_PESEL, old.FPESEL);
  SetText(party, CUSTOMER_ID_NO, old.FIDNo);
  SetText(party, CUSTOMER_ID_ISSUER, old.FIDIssuer);
  SetDate(party, CUSTOMER_ID_DATE, old.FIDDate);
  SetNumber(party, CUSTOMER_CATEGORY, CustomerCategory(old.FCategory));
  SetText(party, CUSTOMER_REMARKS, old.FComment);
  SetReal(party, CUSTOMER_DISCOUNT, old.FDiscount);
}

void TLegacyConverter::MapProduct(TProduct& product, const TLegacy_Product& old) {
  SetText(product, PRODUCT_NAME, old.FName);
  SetText(product, PRODUCT_SYMBOL, old.FSymbol);
  SetText(product, PRODUCT_UNIT_TYPE, old.FUnitType);
  // The stored discount of the record, not the effective one from GetDiscount. Receipt, margin and
  // correcting lines pass the effective discount instead.
  SetReal(product, PRODUCT_DISCOUNT, old.FDiscount);
  SetAmount(product, PRODUCT_NET_PRICE, old.FNetPrice);
  SetAmount(product, PRODUCT_GROSS_PRICE, old.FGrossPrice);
  SetReal(product, PRODUCT_TAX_RATE, old.FTaxRate);
  SetNumber(product, PRODUCT_CALC_BY, old.FCalcBy);
}

// The two correcting types are matched by name before the range rule can take them. Other numbers
// from 1 to 13 go to DocumentKindOf, and 0 or 14 and above give dkNone.
TDocumentKind TLegacyConverter::MapDocumentType(uint8_t oldType) const {
  if (oldType == dtCrtInvoice) return dkCrtInvoice;
  if (oldType == dtCrtNote) return dkCrtNote;
  return oldType >= 1 && oldType <= 13 ? DocumentKindOf(oldType) : dkNone;
}

// Only 1 is kept; any other stored byte, such as 2, becomes 0.
uint32_t TLegacyConverter::MapPrintedBy(uint8_t oldPrintedBy) const { return oldPrintedBy == 1 ? 1 : 0; }

void TLegacyConverter::MapProductQuantity(TProductQuantity& quantity, const TLegacy_ProductQuantity& old) {
  SetFlag(quantity, PRODUCTQUANTITY_DECIMAL, old.FIsDecimal);
  SetReal(quantity, PRODUCTQUANTITY_VALUE, old.FValue);
}

void TLegacyConverter::MapBasicDocument(TBasicDocument& document, const TLegacy_BasicDocument& old) {
  TBasicDocumentData& data = Required(document.Data(), "document part");
  const TDocumentKind kind = MapDocumentType(old.FDocumentType);
  SetNumber(data, BASICDOCUMENTDATA_DOCUMENT_TYPE, ToNumber(kind));
  SetText(data, BASICDOCUMENTDATA_SERIAL_NO, old.FSerialNo);
  SetDate(data, BASICDOCUMENTDATA_DATE_OF_ISSUE, old.FDateOfIssue);
  SetText(data, BASICDOCUMENTDATA_PLACE_OF_ISSUE, old.FPlaceOfIssue);
  SetText(data, BASICDOCUMENTDATA_AGREEMENT, old.FAgreement);
  SetNumber(data, BASICDOCUMENTDATA_PRINTED_BY, MapPrintedBy(old.FPrintedBy));
  SetFlag(data, BASICDOCUMENTDATA_DUPLICATE, old.FDuplicate);
  SetDate(data, BASICDOCUMENTDATA_DUPLICATE_DATE, old.FDuplicateDate);
  SetText(data, BASICDOCUMENTDATA_REMARKS, old.FComment);
  SetNumber(data, BASICDOCUMENTDATA_BASE_CURRENCY,
            CurrencyIdOf(old.FCurrencyRecord ? std::string_view(old.FCurrencyRecord->FISOCode) : std::string_view()));
  SetFlag(data, BASICDOCUMENTDATA_RECALC_BETWEEN_CURRENCIES, old.FRecalcToPLN);
  // Without recalculation the target currency stays as the new object set it.
  if (old.FRecalcToPLN) SetNumber(data, BASICDOCUMENTDATA_RECALC_CURRENCY, 1);
  // Raw amounts count ten-thousandths, so a raw 42500 becomes a rate of 4.25.
  SetReal(data, BASICDOCUMENTDATA_EXCHANGE_RATE, static_cast<double>(old.FExchangeRate.Raw()) * 0.0001);
  SetInteger(data, BASICDOCUMENTDATA_DENOMINATOR, old.FExchangeDenominator);
  // The kind the document took, which its class may have kept from the one asked for.
  SetNumber(data, BASICDOCUMENTDATA_RECALC_MODE, RecalcModeOf(DocumentKindOf(data.DocumentType.Value())));
  SetFlag(data, BASICDOCUMENTDATA_UNDEFINED_RECIPIENT, old.FUndefinedRecipient);
  SetNumber(data, BASICDOCUMENTDATA_LANGUAGE, static_cast<uint32_t>(old.FLanguage));
}

void TLegacyConverter::MapBasicInvoice(TBasicInvoice& document, const TLegacy_BasicInvoice& old) {
  MapBasicDocument(document, old);
  TBasicInvoiceData& data = Required(document.InvoiceData(), "invoice part");
  SetNumber(data, BASICINVOICEDATA_TERRITORIALITY, old.FTerritoriality);
  SetReal(data, BASICINVOICEDATA_DISCOUNT, old.FDiscount);
  SetNumber(data, BASICINVOICEDATA_DISCOUNT_TYPE, old.FDiscountType);
  // A customer discount is stored on the party as well. It is read back from the new document, so
  // both places are given the value as the property holds it, not necessarily the raw old one.
  if (old.FDiscountType == disCustomer) {
    SetReal(Required(document.Purchaser(), "recipient party"), CUSTOMER_DISCOUNT, data.Discount.Value());
  }
  // The VAT date is set to the new document's date of issue, so MapBasicDocument has to run before
  // this line.
  SetDate(data, BASICINVOICEDATA_VAT_DATE, Required(document.Data(), "document part").DateOfIssue.Value());
}

void TLegacyConverter::MapSaleDocument(TSaleDocument& document, const TLegacy_SaleDocument& old) {
  // First: which party is the seller of an RR invoice depends on it.
  SetNumber(Required(document.Data(), "document part"), BASICDOCUMENTDATA_PRINTED_BY, MapPrintedBy(old.FPrintedBy));
  // The parties come before MapBasicInvoice because that call may write the document's discount to
  // the purchaser. Mapping the buying party later would overwrite it with the party's own
  // FDiscount.
  MapEntity(Required(document.SellingParty(), "seller party"), old.FSeller);
  MapEntity(Required(document.BuyingParty(), "purchaser party"), old.FPurchaser);
  MapBasicInvoice(document, old);
  TSaleDocumentData& data = Required(document.SaleData(), "sale part");
  SetDate(data, SALEDOCUMENTDATA_DATE_OF_SALE, old.FDateOfSale);
  SetFlag(data, SALEDOCUMENTDATA_CONTINUOUS_SALE, old.FContinuousSale);
  TPaymentTerms& terms = Required(data.PaymentTerms(), "payment terms");
  SetNumber(terms, PAYMENTTERMS_TIMING_MODE, old.FPaymentTerms.FTiming);
  SetInteger(terms, PAYMENTTERMS_COUNT, old.FPaymentTerms.FTimingCount);
  SetDate(terms, PAYMENTTERMS_DATE, old.FPaymentTerms.FDate);
  SetNumber(terms, PAYMENTTERMS_MODE, old.FPaymentTerms.FPaymentType);
  SetFlag(data, SALEDOCUMENTDATA_DELAYED_OWNERSHIP_TRANSFER, old.FDelayedOwnershipTransfer);
}

void TLegacyConverter::MapRegInvoiceRecords(TBasicObjectList& lines, const TLegacy_RegInvoiceRecordsContainer& old) {
  // Lines the new document already has are dropped first, so the result has exactly one line for
  // each old one, in the same order; an empty old list leaves no lines.
  lines.Clear();
  for (int i = 0; i < old.Count(); ++i) {
    const TLegacy_RegInvoiceRecord& record = *old.getPointer(i);
    TStockManagingRecordBase& line = LineOf(lines.AddNew());
    // An old invoice line is itself a TLegacy_Product, so the general product mapping fills its
    // name, prices, rate and discount; only the quantity needs a step of its own.
    MapProduct(*line.Product(), record);
    MapProductQuantity(*line.QuantityPart(), record.FQuantity);
  }
}

void TLegacyConverter::MapRegularInvoice(TRegularInvoice& document, const TLegacy_RegularInvoice& old) {
  MapSaleDocument(document, old);
  MapRegInvoiceRecords(Required(document.Records(), "lines"), old.FProducts);
}

void TLegacyConverter::MapReceiptRecords(TBasicObjectList& lines, const TLegacy_ReceiptRecordsContainer& old) {
  lines.Clear();
  for (int i = 0; i < old.Count(); ++i) {
    const TLegacy_ReceiptRecord& record = *old.getPointer(i);
    TStockManagingRecordBase& line = LineOf(lines.AddNew());
    SetText(*line.Product(), PRODUCT_NAME, record.FName);
    SetText(*line.Product(), PRODUCT_UNIT_TYPE, record.FUnitType);
    MapProductQuantity(*line.QuantityPart(), record.FQuantity);
    SetLinePrice(line, record.FPrice);
    // The discount in effect under the document's discount type: a line's own 5 under disTotal
    // with 10 on the document arrives as 10, and under disNone as 0.
    SetReal(*line.Product(), PRODUCT_DISCOUNT, record.GetDiscount());
  }
}

void TLegacyConverter::MapReceipt(TReceipt& document, const TLegacy_Receipt& old) {
  MapSaleDocument(document, old);
  MapReceiptRecords(Required(document.RecordsList(), "lines"), old.FProducts);
}

// Repeats the two steps of MapRegularInvoice on its own document class and then adds the fund
// part.
void TLegacyConverter::MapRRInvoice(TRRInvoice& document, const TLegacy_RRInvoice& old) {
  MapSaleDocument(document, old);
  MapRegInvoiceRecords(Required(document.Records(), "lines"), old.FProducts);
  TRRInvoiceData& data = Required(document.RRData(), "RR part");
  SetFlag(data, RRINVOICEDATA_COMPENSATE_FUND, old.FCompensateFund);
  SetNumber(data, RRINVOICEDATA_FUND, old.FFund <= afFish ? old.FFund : 0);
  // Two separate tests rather than a fallback: a byte that matches neither method leaves the new
  // object's own setting in place.
  if (old.FFundCompensationMethod == afcmMeasUnit) SetNumber(data, RRINVOICEDATA_FUND_COMPENSATION_METHOD, fcmPerUnit);
  if (old.FFundCompensationMethod == afcmNetValue) {
    SetNumber(data, RRINVOICEDATA_FUND_COMPENSATION_METHOD, fcmNetPercent);
  }
  SetReal(data, RRINVOICEDATA_FUND_NET_PERCENT, old.FFundNetPercent);
  SetAmount(data, RRINVOICEDATA_FUND_PER_UNIT_RATE, old.FFundPerUnitRate);
  SetFlag(data, RRINVOICEDATA_APPROXIMATE_FUND_AMOUNT, old.FApproximateFundAmount);
}

void TLegacyConverter::MapMarginInvoiceRecords(TBasicObjectList& lines, const TLegacy_MrgInvoiceRecordsContainer& old) {
  lines.Clear();
  for (int i = 0; i < old.Count(); ++i) {
    const TLegacy_MrgInvoiceRecord& record = *old.getPointer(i);
    TStockManagingRecordBase& line = LineOf(lines.AddNew());
    SetText(*line.Product(), PRODUCT_NAME, record.FName);
    SetText(*line.Product(), PRODUCT_UNIT_TYPE, record.FUnitType);
    MapProductQuantity(*line.QuantityPart(), record.FQuantity);
    SetReal(*line.Product(), PRODUCT_DISCOUNT, record.GetDiscount());
    SetText(*line.Product(), PRODUCT_SYMBOL, record.FSymbol);
    SetReal(*line.Product(), PRODUCT_TAX_RATE, record.FTaxRate);
    // The price is set last, once the tax rate is in place, because the net price is derived from
    // the gross and needs the rate.
    SetLinePrice(line, record.FPrice);
  }
}

void TLegacyConverter::MapMarginInvoice(TMarginInvoice& document, const TLegacy_MarginInvoice& old) {
  MapSaleDocument(document, old);
  MapMarginInvoiceRecords(Required(document.RecordsList(), "lines"), old.FProducts);
  SetFlag(Required(document.MarginData(), "margin part"), MARGININVOICEDATA_SHOW_NIL_RATE_AMOUNT, old.FFlagZeroRate);
}

void TLegacyConverter::MapCrtDocument(TCrtDocument& document, const TLegacy_CrtDocument& old) {
  MapBasicInvoice(document, old);
  TCrtDocumentData& data = Required(document.CorrectionData(), "correction part");
  SetText(data, CRTDOCUMENTDATA_CI_SERIAL_NO, old.FCISerialNo);
  SetDate(data, CRTDOCUMENTDATA_CI_DATE_OF_ISSUE, old.FCIDateOfIssue);
  SetDate(data, CRTDOCUMENTDATA_CI_DATE_OF_SALE, old.FCIDateOfSale);
  SetFlag(data, CRTDOCUMENTDATA_CI_CONTINUOUS_SALE, old.FCIContinuousSale);
  // A correcting invoice corrects between its own parties; a note keeps the corrected
  // document's parties in its correction part.
  const bool note = dynamic_cast<TCrtNote*>(&document) != nullptr;
  // Which object receives the parties matters because MapCrtNote later fills the document's own
  // parties with issuer and recipient; writing the corrected document's parties there would lose
  // them.
  TCustomer* seller = note ? data.Seller() : document.Seller();
  TCustomer* purchaser = note ? data.Purchaser() : document.Purchaser();
  MapEntity(Required(seller, "corrected document's seller"), old.FCISeller);
  MapEntity(Required(purchaser, "corrected document's purchaser"), old.FCIPurchaser);
  // Goes through the same translation as the document's own type, so an unknown type of the
  // corrected document becomes dkNone.
  SetNumber(data, CRTDOCUMENTDATA_CI_TYPE, ToNumber(MapDocumentType(old.FCIType)));
}

void TLegacyConverter::MapCrtNote(TCrtNote& document, const TLegacy_CrtNote& old) {
  MapCrtDocument(document, old);
  // By now MapCrtDocument has put the corrected document's parties into the correction part. The
  // document's own two parties are free for the issuer and the recipient of the note.
  MapEntity(Required(document.Seller(), "issuer party"), old.FIssuer);
  MapEntity(Required(document.Purchaser(), "recipient party"), old.FRecipient);
  TCrtNoteData& data = Required(document.NoteData(), "note part");
  SetText(data, CRTNOTEDATA_INCORRECT_DATA, old.FIncorrectData);
  SetText(data, CRTNOTEDATA_CORRECTED_DATA, old.FCorrectedData);
}

void TLegacyConverter::MapCrtInvoiceRecords(TBasicObjectList& lines, const TLegacy_CrtInvoiceRecordsContainer& old) {
  lines.Clear();
  for (int i = 0; i < old.Count(); ++i) {
    const TLegacy_CrtInvoiceRecord& record = *old.getPointer(i);
    // The products and quantities of a correcting line sit in its sides, so it is cast to its own
    // class here instead of going through LineOf.
    auto* line = dynamic_cast<TCrtInvoiceRecord*>(lines.AddNew());
    if (!line) throw ELegacyConversionFailed("a correcting line of another class");
    SetText(*line, CRTINVOICERECORD_NAME, record.FName);
    SetText(*line, CRTINVOICERECORD_TITLE, record.FTitle);
    // Sides 0 and 1 are before and after. The old third side, the difference, is not carried over.
    // GetSubrecord returns null only outside 0 to 2, so its result needs no test.
    for (int side = 0; side < 2; ++side) {
      const TLegacy_CrtSubrecord& from = *record.GetSubrecord(side);
      TCrtSubrecord& to = Required(side == 0 ? line->Before() : line->After(), "correcting line side");
      TProduct& product = Required(to.Product(), "side's product");
      SetAmount(product, PRODUCT_NET_PRICE, from.FNetPrice);
      SetAmount(product, PRODUCT_GROSS_PRICE, from.FGrossPrice);
      // The values are copied, not recomputed from price and quantity. The before side thus keeps
      // the amounts stored in the old file, and the after side those that CalculateValues worked
      // out during loading.
      SetAmount(to, CRTSUBRECORD_NET_VALUE, from.FNetValue);
      SetAmount(to, CRTSUBRECORD_GROSS_VALUE, from.FGrossValue);
      SetAmount(to, CRTSUBRECORD_TAX_AMOUNT, from.FTaxValue);
      SetReal(product, PRODUCT_TAX_RATE, from.FTaxRate);
      SetNumber(product, PRODUCT_CALC_BY, from.FCalcBy);
      MapProductQuantity(Required(to.QuantityPart(), "side's quantity"), from.FQuantity);
      SetText(product, PRODUCT_UNIT_TYPE, from.FUnitType);
      SetReal(product, PRODUCT_DISCOUNT, from.GetDiscount());
    }
  }
}

void TLegacyConverter::MapCrtInvoice(TCrtInvoice& document, const TLegacy_CrtInvoice& old) {
  MapCrtDocument(document, old);
  SetText(Required(document.CrtData(), "correcting invoice part"), CRTINVOICEDATA_SETTLEMENT, old.FSettlement);
  MapCrtInvoiceRecords(Required(document.Records(), "lines"), old.FProducts);
}

void TLegacyConverter::MapDailyReport(TDailyReport& document, const TLegacy_DailyReport& old) {
  MapBasicInvoice(document, old);
  // The report has an issuer in place of a seller, and it goes into the new document's seller
  // party.
  MapEntity(Required(document.Seller(), "issuer party"), old.FIssuer);
  TDailyReportData& data = Required(document.ReportData(), "report part");
  SetDate(data, DAILYREPORTDATA_DATE_OF_SALE, old.FDateOfSale);
  // Every type other than drSummary is taken as a detailed report.
  SetNumber(data, DAILYREPORTDATA_REPORT_TYPE, old.FReportType == drSummary ? drtSummary : drtDetailed);
  // The report's lines go through the same mapping as those of a regular invoice, including the
  // clearing of existing lines.
  MapRegInvoiceRecords(Required(document.RecordsList(), "lines"), old.FProducts);
}

void TLegacyConverter::MapPaymentDocument(TPaymentDocument& document, const TLegacy_PaymentDocument& old) {
  // A payment document is mapped from the basic document, not the invoice, so no discount, VAT
  // date or party is set here.
  MapBasicDocument(document, old);
  SetFlag(Required(document.Data(), "document part"), BASICDOCUMENTDATA_PRINT_WITH_PARENT, old.FPrintWithParent);
  TPaymentDocumentData& data = Required(document.PaymentData(), "payment part");
  // The getters are used for the remitter, recipient and amount, not the fields, so the new
  // document receives the values the old one would report. The from-parent flags are copied beside
  // them, so the link to the parent is not lost.
  SetText(data, PAYMENTDOCUMENTDATA_REMITTER, old.GetRemitter());
  SetFlag(data, PAYMENTDOCUMENTDATA_REMITTER_FROM_PARENT, old.FRemitterFromParent);
  SetText(data, PAYMENTDOCUMENTDATA_RECIPIENT, old.GetRecipient());
  SetFlag(data, PAYMENTDOCUMENTDATA_RECIPIENT_FROM_PARENT, old.FRecipientFromParent);
  SetAmount(data, PAYMENTDOCUMENTDATA_AMOUNT, old.GetAmount());
  SetFlag(data, PAYMENTDOCUMENTDATA_AMOUNT_FROM_PARENT, old.FAmountFromParent);
}

void TLegacyConverter::MapRemittanceForm(TRemittanceForm& document, const TLegacy_RemittanceForm& old) {
  MapPaymentDocument(document, old);
  TRemittanceFormData& data = Required(document.FormData(), "form part");
  // The payment mode is taken straight from its field, while the accounts, transaction type and
  // purpose come from getters, as the remitter and amount do in MapPaymentDocument.
  SetNumber(data, REMITTANCEFORMDATA_PAYMENT_MODE, old.FPaymentMode);
  SetText(data, REMITTANCEFORMDATA_REMITTERS_ACCOUNT, old.GetRemittersAccount());
  SetText(data, REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT, old.GetRecipientsAccount());
  SetNumber(data, REMITTANCEFORMDATA_TRANSACTION_TYPE, old.GetTransactionType());
  SetNumber(data, REMITTANCEFORMDATA_PURPOSE, old.GetFormPurpose());
}

void TLegacyConverter::MapPaymentReceipt(TPaymentReceipt& document, const TLegacy_PaymentReceipt& old) {
  MapPaymentDocument(document, old);
}

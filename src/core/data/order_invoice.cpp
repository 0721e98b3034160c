// Invoices made from an order: the advance shares, the plain, advance and final invoice's lines
// and the remarks of the estimated amounts and of the advance invoices issued before.
#include "core/data/order_invoice.h"

#include "core/base/languages.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/amount_texts.h"
#include "core/data/document_kinds.h"
#include "core/data/order.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/sale_document.h"

#include <utility>

namespace Qmdataspace {

TCalcMode TOrderDocuments::CalcMode() const {
  const TOrderData* data = FOrder ? FOrder->OrderData() : nullptr;
  return data ? CalcModeOf(data->CalcMode.Value()) : icmMixed;
}

Currency TOrderDocuments::OrderTotal() const {
  const TOrderItemsList* items = FOrder ? FOrder->Items() : nullptr;
  if (!items) return Currency();
  return CalcMode() == icmFromNet ? items->NetValue() : items->GrossValue();
}

std::vector<Currency> AdvanceShares(Currency amount, const std::vector<Currency>& totals, Currency sum) {
  std::vector<Currency> shares;
  if (totals.empty()) return shares;
  Currency given;
  for (std::size_t i = 0; i + 1 < totals.size(); ++i) {
    // An order total of 0 leaves nothing to divide by: the last rate takes the whole amount.
    const Currency share =
        sum.IsZero() ? Currency()
                     : RoundedLineAmount(static_cast<double>(totals[i].ToExtended() / sum.ToExtended()), amount);
    shares.push_back(share);
    given += share;
  }
  shares.push_back(amount - given);
  return shares;
}

namespace {

constexpr const char* kInvoiceSection = "INVOICE";

// The document language made active for the lifetime of the object; then the GUI language of the
// settings (the first one when that is not registered).
class TDocumentLanguageScope {
public:
  explicit TDocumentLanguageScope(uint32_t language) { ActivateDocLang(static_cast<int32_t>(language)); }
  ~TDocumentLanguageScope() {
    if (!ActivateGUILang(Settings().GUILanguage())) ActivateGUILang(0);
  }
  TDocumentLanguageScope(const TDocumentLanguageScope&) = delete;
  TDocumentLanguageScope& operator=(const TDocumentLanguageScope&) = delete;
};

const TOrderItemsList* ItemsOf(const OrderInvoiceRequest& request) {
  const TOrder* order = request.Source ? request.Source->Order() : nullptr;
  return order ? order->Items() : nullptr;
}

bool ByNet(TCalcMode calcMode) { return calcMode == icmFromNet; }
bool ByGross(TCalcMode calcMode) { return calcMode == icmFromGross || calcMode == icmMixed; }

// A rate's value of a document or list by the order's calculation mode: its net by net, its
// gross otherwise.
template <class Totals>
Currency ValueForRate(const Totals& totals, double rate, TCalcMode calcMode) {
  return ByNet(calcMode) ? totals.NetValueForRate(rate) : totals.GrossValueForRate(rate);
}

// A document issued for the order that is an advance invoice: made in advance mode and none of
// a correcting note, a pro forma or a fiscal receipt.
bool IsAdvanceInvoice(const TBasicInvoice& document) {
  const TBasicDocumentData* header = document.Data();
  const TBasicInvoiceData* part = document.InvoiceData();
  if (!header || !part) return false;
  const TDocumentKind kind = DocumentKindOf(header->DocumentType.Value());
  if (kind == dkCrtNote || kind == dkProFormaInvoice || kind == dkFiscalReceipt) return false;
  return part->OrderMode.Value() == oimAdvance;
}

std::vector<const TBasicInvoice*> AdvanceInvoices(const TOrderInvoiceSource& source) {
  std::vector<const TBasicInvoice*> advances;
  for (uint32_t i = 0; i < source.IssuedDocumentCount(); ++i)
    if (const TBasicInvoice* document = source.IssuedDocument(i); document && IsAdvanceInvoice(*document))
      advances.push_back(document);
  return advances;
}

TDateTime IssueDateOf(const TBasicDocument& document) {
  return document.Data() ? document.Data()->DateOfIssue.Value() : EmptyDateTime;
}

// A new line of the document's lines list, marked inserted; null when the list makes none.
TStockManagingRecordBase* NewLine(TBasicObjectList* lines) {
  auto* line = lines ? dynamic_cast<TStockManagingRecordBase*>(lines->AddNew()) : nullptr;
  if (line) line->SetInserted(true);
  return line;
}

// Sets the price of a product: by net its net price (calc-by 1), by gross or mixed its gross price
// (calc-by 2), the other derived; any other mode sets no price.
void SetPrice(TProduct& product, Currency price, TCalcMode calcMode) {
  if (ByNet(calcMode)) {
    product.NetPrice.SetValue(price);
    product.CalcBy.SetValue(pcbNet);
  } else if (ByGross(calcMode)) {
    product.GrossPrice.SetValue(price);
    product.CalcBy.SetValue(pcbGross);
  }
  product.RecalcPrices();
}

// One line of the request's name, unit and symbol at the rate, quantity 1, priced by the mode.
void AddRateLine(TBasicObjectList* lines, const OrderInvoiceRequest& request, double rate, Currency price,
                 TCalcMode calcMode) {
  TStockManagingRecordBase* line = NewLine(lines);
  if (!line || !line->Product()) return;
  TProduct& product = *line->Product();
  product.Name.SetValue(request.Name);
  product.UnitType.SetValue(request.Unit);
  product.Symbol.SetValue(request.Symbol);
  product.TaxRate.SetValue(rate);
  line->SetQuantity(1.0);
  SetPrice(product, price, calcMode);
}

// The order's rates, highest first.
std::vector<double> RatesOf(const TOrderItemsList& items) {
  std::vector<double> rates;
  items.CollectTaxRates(rates);
  return rates;
}

// The remark lines as one text, each line ended by CR LF.
std::string JoinRemarks(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

} // namespace

void TSaleDocument::AddAdvanceLines(const OrderInvoiceRequest& request) {
  const TOrderItemsList* items = ItemsOf(request);
  if (!items) return;
  const TCalcMode calcMode = request.Source->CalcMode();
  for (double rate : RatesOf(*items))
    AddRateLine(Lines(), request, rate, ValueForRate(*items, rate, calcMode), calcMode);
}

void TSaleDocument::AppendEstimatedAmounts(std::vector<std::string>& lines, const OrderInvoiceRequest& request) const {
  const TOrderItemsList* items = ItemsOf(request);
  const uint32_t currency = Data() ? Data()->BaseCurrency.Value() : 0;
  auto text = [currency](Currency amount) { return FormatAmount(amount, currency, /*useSign=*/true, 2); };
  const Currency net = items ? items->NetValue() : Currency();
  const Currency tax = items ? items->TaxAmount() : Currency();
  const Currency gross = items ? items->GrossValue() : Currency();
  lines.push_back(GTL_LngStr(kInvoiceSection, "EstimatedTotalAmount"));
  lines.push_back(
      GTL_LngStr(kInvoiceSection, "EstimatedAmountValues", GTL_StrArgsA(text(net), text(tax), text(gross)), 3));
}

void TSaleDocument::AppendPreviouslyIssued(std::vector<std::string>& lines, const OrderInvoiceRequest& request) const {
  if (!request.Source) return;
  const TDateTime issued = IssueDateOf(*this);
  std::vector<const TBasicInvoice*> advances;
  for (const TBasicInvoice* document : AdvanceInvoices(*request.Source))
    if (IssueDateOf(*document) <= issued) advances.push_back(document);
  if (advances.empty()) return;
  // Earliest first by exchanges of a position with each later one dated before it; documents of
  // the same date may change their relative order.
  for (std::size_t i = 0; i < advances.size(); ++i)
    for (std::size_t j = i + 1; j < advances.size(); ++j)
      if (IssueDateOf(*advances[i]) > IssueDateOf(*advances[j])) std::swap(advances[i], advances[j]);

  const uint32_t currency = Data() ? Data()->BaseCurrency.Value() : 0;
  auto text = [currency](Currency amount) { return FormatAmount(amount, currency, /*useSign=*/true, 2); };
  lines.push_back(GTL_LngStr(kInvoiceSection, "PreviouslyIssued"));
  for (const TBasicInvoice* document : advances) {
    const std::string date = DateToStrLng(IssueDateOf(*document), /*withMonthName=*/false);
    lines.push_back(GTL_LngStr(kInvoiceSection, "PreviouslyIssuedItem",
                               GTL_StrArgsA(document->Data()->SerialNo.Value(), date, text(document->NetValue()),
                                            text(document->TaxAmount()), text(document->GrossValue())),
                               5));
  }
}

namespace {

// The order's parties, currency, language, calculation, discount, id and payment terms taken by a
// new invoice.
void TakeOrderHeader(TSaleDocument& invoice, const TOrder& order, const OrderInvoiceRequest& request) {
  TBasicDocumentData* header = invoice.Data();
  const TBasicDocumentData* source = order.Data();
  if (header) header->DocumentType.SetValue(ToNumber(request.Kind));
  if (invoice.Seller() && order.Seller()) invoice.Seller()->AssignAsNew(*order.Seller(), false);
  if (invoice.Purchaser() && order.Purchaser()) invoice.Purchaser()->AssignAsNew(*order.Purchaser(), false);
  if (header && source) {
    header->BaseCurrency.SetValue(source->BaseCurrency.Value());
    header->RecalcCurrency.SetValue(source->RecalcCurrency.Value());
    header->ExchangeRate.SetValue(source->ExchangeRate.Value());
    header->ExchangeRateDate.SetValue(source->ExchangeRateDate.Value());
    header->Denominator.SetValue(source->Denominator.Value());
    header->RecalcBetweenCurrencies.SetValue(source->RecalcBetweenCurrencies.Value());
    header->RecalcMode.SetValue(source->RecalcMode.Value());
    header->Language.SetValue(source->Language.Value());
    header->Agreement.SetValue(source->Agreement.Value());
  }
  if (TBasicInvoiceData* part = invoice.InvoiceData()) {
    if (const TOrderData* data = order.OrderData()) {
      part->CalcMode.SetValue(data->CalcMode.Value());
      part->DiscountType.SetValue(data->DiscountType.Value());
      part->Discount.SetValue(data->Discount.Value());
    }
    part->OrderId.SetValue(order.Id());
    part->OrderMode.SetValue(request.Mode);
  }
  if (invoice.PaymentTerms() && order.PaymentTerms()) invoice.PaymentTerms()->AssignAsNew(*order.PaymentTerms(), false);
}

// A deduction line of one rate of an advance invoice: named by its number and issue date in the
// active (document) language, unit "-", the advance's value of the rate by its own calculation
// mode, quantity -1.
void AddDeductionLine(TBasicObjectList* lines, const TBasicInvoice& advance, double rate) {
  TStockManagingRecordBase* line = NewLine(lines);
  if (!line || !line->Product()) return;
  TProduct& product = *line->Product();
  const TBasicDocumentData* header = advance.Data();
  product.Name.SetValue(GTL_LngStr(kInvoiceSection, "PartialSettlement") + header->SerialNo.Value() +
                        GTL_LngStr(kInvoiceSection, "DatedOn") +
                        DateToStrLng(header->DateOfIssue.Value(), /*withMonthName=*/false));
  product.UnitType.SetValue("-");
  product.TaxRate.SetValue(rate);
  const bool byNet = CalcModeOf(advance.InvoiceData()->CalcMode.Value()) == icmFromNet;
  SetPrice(product, byNet ? advance.NetValueForRate(rate) : advance.GrossValueForRate(rate),
           byNet ? icmFromNet : icmFromGross);
  line->SetQuantity(-1.0);
}

} // namespace

void TSaleDocument::FillFromOrder(const OrderInvoiceRequest& original) {
  const TOrder* order = original.Source ? original.Source->Order() : nullptr;
  if (!order) return;
  OrderInvoiceRequest request = original;
  if (request.Name.empty() && order->Data()) request.Name = order->Data()->SerialNo.Value();
  TakeOrderHeader(*this, *order, request);

  const TDocumentLanguageScope language(Data() ? Data()->Language.Value() : 0);
  const TOrderInvoiceSource& source = *request.Source;
  const TOrderItemsList* items = order->Items();
  const TCalcMode calcMode = source.CalcMode();

  // The order's own lines of a plain invoice (and of a final invoice with deductions).
  auto addOrderLines = [&] {
    if (request.LinesMode == olmPerTaxRate) {
      AddAdvanceLines(request);
      return;
    }
    if (request.LinesMode != olmItems || !items) return;
    for (uint32_t i = 0; i < items->Count(); ++i) {
      const TOrderItem* item = items->OrderItemAt(i);
      if (!item || item->Deleted()) continue;
      TStockManagingRecordBase* line = NewLine(Lines());
      if (!line) continue;
      if (line->Product() && item->Product()) line->Product()->AssignAsNew(*item->Product(), false);
      if (line->QuantityPart() && item->QuantityPart()) line->QuantityPart()->AssignAsNew(*item->QuantityPart(), false);
    }
  };
  auto setRemarks = [&](const std::vector<std::string>& lines) {
    if (Data()) Data()->Remarks.SetValue(JoinRemarks(lines));
  };

  switch (request.Mode) {
  case oimPlain: addOrderLines(); return;
  case oimAdvance: {
    const Currency total = source.OrderTotal();
    const Currency amount =
        request.AmountMode == kAmountFromFraction ? RoundedLineAmount(request.Fraction, total) : request.Amount;
    if (items) {
      const std::vector<double> rates = RatesOf(*items);
      std::vector<Currency> values;
      for (double rate : rates) values.push_back(ValueForRate(*items, rate, calcMode));
      const std::vector<Currency> shares = AdvanceShares(amount, values, total);
      for (std::size_t i = 0; i < rates.size(); ++i) AddRateLine(Lines(), request, rates[i], shares[i], calcMode);
    }
    std::vector<std::string> remarks;
    AppendEstimatedAmounts(remarks, request);
    AppendPreviouslyIssued(remarks, request);
    setRemarks(remarks);
    return;
  }
  case oimFinal: break;
  default: return;
  }

  const std::vector<const TBasicInvoice*> advances = AdvanceInvoices(source);
  if (request.FinalMode == ofmRemainingPerTaxRate) {
    if (items) {
      for (double rate : RatesOf(*items)) {
        Currency remaining = ValueForRate(*items, rate, calcMode);
        for (const TBasicInvoice* advance : advances) remaining -= ValueForRate(*advance, rate, calcMode);
        if (remaining > Currency()) AddRateLine(Lines(), request, rate, remaining, calcMode);
      }
    }
    std::vector<std::string> remarks;
    AppendPreviouslyIssued(remarks, request);
    setRemarks(remarks);
    return;
  }
  if (request.FinalMode != ofmDeductions) return;
  addOrderLines();
  for (const TBasicInvoice* advance : advances)
    for (int i = 0; i < advance->TaxRateCount(); ++i) AddDeductionLine(Lines(), *advance, advance->TaxRateAt(i));
}

} // namespace Qmdataspace

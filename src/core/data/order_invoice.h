// What an invoice made from an order is filled from: the order's context (the order, the
// documents already issued for it, its calculation mode and total) and the request record that
// says which invoice to make.
#pragma once

#include "core/base/money.h"
#include "core/data/calc_mode.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {

class TBasicInvoice;
class TOrder;

// The order an invoice is made from, with what was issued for it so far.
class TOrderInvoiceSource {
public:
  virtual ~TOrderInvoiceSource() = default;

  // Null when there is no order.
  virtual const TOrder* Order() const = 0;
  // The documents already issued for the order; null for an index past the end.
  virtual uint32_t IssuedDocumentCount() const = 0;
  virtual const TBasicInvoice* IssuedDocument(uint32_t index) const = 0;
  // The order's calculation mode (TCalcMode) and its total in that mode: the net total by
  // net (1), the gross total otherwise.
  virtual TCalcMode CalcMode() const = 0;
  virtual Currency OrderTotal() const = 0;
};

// The source as the caller has it in memory: an order and the documents issued for it (loaded by
// the caller, which keeps them alive while the source is used). The mode and total are the
// order's own.
class TOrderDocuments : public TOrderInvoiceSource {
public:
  explicit TOrderDocuments(const TOrder* order, std::vector<const TBasicInvoice*> issued = {})
      : FOrder(order), FIssued(std::move(issued)) {}

  const TOrder* Order() const override { return FOrder; }
  uint32_t IssuedDocumentCount() const override { return static_cast<uint32_t>(FIssued.size()); }
  const TBasicInvoice* IssuedDocument(uint32_t index) const override {
    return index < FIssued.size() ? FIssued[index] : nullptr;
  }
  // ORDERDATA_CALC_MODE; mixed without an order data part.
  TCalcMode CalcMode() const override;
  // The items' net total by net, their gross total otherwise; 0 without items.
  Currency OrderTotal() const override;

private:
  const TOrder* FOrder;
  std::vector<const TBasicInvoice*> FIssued;
};

// OrderInvoiceRequest's modes.
enum TOrderInvoiceMode : uint32_t {
  oimPlain = 1,
  oimAdvance = 2,
  oimFinal = 3,
};

enum TOrderLinesMode : uint8_t {
  olmPerTaxRate = 1, // one line per VAT rate of the order
  olmItems = 2,      // the order's items copied
};

// Any amount mode other than this one takes the request's amount as it is.
inline constexpr uint8_t kAmountFromFraction = 2;

enum TOrderFinalMode : uint8_t {
  ofmRemainingPerTaxRate = 1, // one line per rate with what the advances left
  ofmDeductions = 2,          // the order's lines, then a deduction line per advance and rate
};

// Which invoice FillFromOrder (and AddAdvanceLines) make of an order.
struct OrderInvoiceRequest {
  const TOrderInvoiceSource* Source = nullptr;
  // The new invoice's document kind.
  TDocumentKind Kind = dkNone;
  uint8_t LinesMode = olmPerTaxRate;
  uint8_t AmountMode = 0;
  uint8_t FinalMode = ofmRemainingPerTaxRate;
  // TOrderInvoiceMode.
  uint32_t Mode = oimPlain;
  // The advance amount, or with kAmountFromFraction computed as Fraction of the order's total.
  Currency Amount;
  double Fraction = 0.0;
  // Name, unit and PRODUCT_SYMBOL of the generated lines; an empty name becomes the order's number.
  std::string Name;
  std::string Unit;
  std::string Symbol;
};

// The advance's share of each of the totals: every total but the last gets round(amount × total
// / sum, 2), the last the amount less the shares before it. With a sum of 0 every share before the
// last is 0 and the last takes the whole amount; no totals give no shares.
std::vector<Currency> AdvanceShares(Currency amount, const std::vector<Currency>& totals, Currency sum);

} // namespace Qmdataspace

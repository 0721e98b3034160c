// The body shared by the invoice-like documents: the items table with the column layout of the
// calculation mode and discount, the VAT-rate summary and the totals, in one or two currencies.
#pragma once

#include "core/data/calc_mode.h"
#include "core/markup/designed_document_script.h"

#include <cstdint>
#include <vector>

namespace Qmdataspace {
class TRegularInvoiceRecordsListBase;
} // namespace Qmdataspace

class TInvoiceLikeScript : public TDesignedDocumentScript {
public:
  // Appends the items table, then (invoices) one summary row per VAT rate, and the totals. The
  // simplified layout applies only to a document calculated by gross.
  virtual void GenerateItemsTable(const Qmdataspace::TRegularInvoiceRecordsListBase& lines, bool isInvoice,
                                  bool simplified);
  // 1 by net, 2 by gross, 3 mixed.
  virtual Qmdataspace::TCalcMode GetCalculationMode() const = 0;
  // 0: the lines carry no discount.
  virtual uint32_t GetDiscountType() const = 0;
  // Turns the summary columns' weights (behind a 0 placeholder) into fractions of the items
  // table's width, and share into the fraction the summary covers.
  virtual void NormalizeColumnWidths(const TColumnSet& columns, std::vector<double>& widths, double& share) const;
};

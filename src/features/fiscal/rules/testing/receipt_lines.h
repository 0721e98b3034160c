// The lines the fiscal receipt tests sell: a product of the given gross price and rate, quantity 1.
#pragma once

#include "core/base/money.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tvx::fiscalwindows::testing {

// A receipt line selling a fiscal product; without `fiscal` the product has no fiscal name.
inline void AddLine(Qmdataspace::TFiscalReceipt& receipt, const std::string& name, int64_t grossCents, double rate,
                    bool fiscal = true) {
  using namespace Qmdataspace;
  auto* record = dynamic_cast<TRegInvoiceRecordBase*>(receipt.Records()->AddNew());
  ASSERT_NE(record, nullptr);
  TProduct& product = *record->Product();
  product.Name.SetValue(name);
  product.FiscalName.SetValue(fiscal ? name : "");
  product.Fiscal.SetValue(true);
  product.UnitType.SetValue("szt.");
  product.TaxRate.SetValue(rate);
  product.CalcBy.SetValue(pcbGross);
  product.GrossPrice.SetValue(Currency::FromCents(grossCents));
  product.RecalcPrices();
  record->QuantityPart()->Value.SetValue(1.0);
}

} // namespace tvx::fiscalwindows::testing

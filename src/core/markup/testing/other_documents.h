// Tests of the printouts of margin invoices, receipts and correcting invoices: their headers,
// lines and corrections, and a second currency.
#pragma once

#include "core/basics/date_time.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/gross_only_records.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

#include <cstdint>
#include <string>

namespace tvx::print::testing {

// The sample's header (number, dates, currency, parties, payment) on any sale document.
template <class TDocument>
inline void FillHeader(TDocument& document, const char* number) {
  Qmdataspace::TBasicDocumentData& data = *document.Data();
  data.SerialNo.SetValue(number);
  data.DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
  // The sale date too, which a new document takes from the clock.
  if constexpr (requires { document.SaleData(); })
    if (auto* sale = document.SaleData()) sale->DateOfSale.SetValue(EncodeDate(2026, 12, 15));
  data.BaseCurrency.SetValue(Qmdataspace::kHomeCurrencyId);
  data.Language.SetValue(0);
  document.Seller()->Name.SetValue("Komis Nowak");
  document.Seller()->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
  document.Seller()->Nip.SetValue("525-000-00-01");
  document.Purchaser()->Name.SetValue("Jan Zieliński");
  document.Purchaser()->Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
}

// A gross-only line: gross price, quantity, the product's own discount and symbol.
inline void AddGrossLine(Qmdataspace::TGrossOnlyRecordsListBase& lines, const std::string& name, int64_t priceCents,
                         double quantity, double discount = 0, const std::string& symbol = {}) {
  auto& line = *dynamic_cast<Qmdataspace::TGrossOnlyRecordBase*>(lines.AddNew());
  line.Product()->Name.SetValue(name);
  line.Product()->UnitType.SetValue("szt.");
  line.Product()->Symbol.SetValue(symbol);
  line.SetGrossPrice(Currency::FromCents(priceCents));
  line.Product()->Discount.SetValue(discount);
  line.QuantityPart()->Value.SetValue(quantity);
}

// A document in EUR recalculated into PLN at 4.2875.
inline void RecalculateFromEuro(Qmdataspace::TBasicDocument& document) {
  Qmdataspace::TBasicDocumentData& d = *document.Data();
  d.BaseCurrency.SetValue(Qmdataspace::CurrencyIdByIsoCode("EUR"));
  d.RecalcBetweenCurrencies.SetValue(true);
  d.RecalcCurrency.SetValue(Qmdataspace::kHomeCurrencyId);
  d.ExchangeRate.SetValue(4.2875);
  d.Denominator.SetValue(1);
}

// One side of a corrected line: price (by net or gross as the mode has it), rate, quantity and
// the side's own discount.
struct TSide {
  int64_t PriceCents;
  double Rate;
  double Quantity;
  double Discount = 0;
};

inline void FillSide(Qmdataspace::TCrtSubrecord& side, const TSide& values, uint32_t calcBy) {
  Qmdataspace::TProduct& product = *side.Product();
  product.UnitType.SetValue("szt.");
  product.TaxRate.SetValue(values.Rate);
  product.CalcBy.SetValue(calcBy);
  (calcBy == Qmdataspace::pcbNet ? product.NetPrice : product.GrossPrice)
      .SetValue(Currency::FromCents(values.PriceCents));
  product.RecalcPrices();
  product.Discount.SetValue(values.Discount);
  side.QuantityPart()->Value.SetValue(values.Quantity);
  side.Recalculate();
}

inline void AddCorrection(Qmdataspace::TCrtInvoice& invoice, const std::string& name, const std::string& title,
                          const TSide& before, const TSide& after) {
  const uint32_t calcBy = Qmdataspace::CalcModeOf(invoice.InvoiceData()->CalcMode.Value()) == Qmdataspace::icmFromGross
                              ? Qmdataspace::pcbGross
                              : Qmdataspace::pcbNet;
  auto& line = *dynamic_cast<Qmdataspace::TCrtInvoiceRecord*>(invoice.Records()->AddNew());
  line.Name.SetValue(name);
  line.Title.SetValue(title);
  FillSide(*line.Before(), before, calcBy);
  FillSide(*line.After(), after, calcBy);
}

// A correcting invoice of FV/12/2026 in the mode: a price lowered by a discount, a quantity
// returned and a rate changed from 8 % to 23 %.
inline void FillCorrectingInvoice(Qmdataspace::TCrtInvoice& invoice, Qmdataspace::TCalcMode mode) {
  FillHeader(invoice, "FK/4/2026");
  invoice.InvoiceData()->CalcMode.SetValue(ToNumber(mode));
  invoice.InvoiceData()->DiscountType.SetValue(3);
  invoice.CrtData()->Settlement.SetValue("Zwrot przelewem");
  Qmdataspace::TCrtDocumentData& corrected = *invoice.CorrectionData();
  corrected.SerialNo.SetValue("FV/12/2026");
  corrected.DateOfIssue.SetValue(EncodeDate(2026, 12, 1));
  corrected.DateOfSale.SetValue(EncodeDate(2026, 11, 30));
  AddCorrection(invoice, "Usługa A", "Rabat", {10000, 23, 2}, {10000, 23, 2, 0.1});
  AddCorrection(invoice, "Towar B", "Zwrot", {5000, 8, 3}, {5000, 8, 1});
  AddCorrection(invoice, "Towar C", "Stawka", {2000, 8, 1}, {2000, 23, 1});
}

} // namespace tvx::print::testing

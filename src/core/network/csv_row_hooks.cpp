// The program server's CSV row hooks: customers' receiver and payer columns, products' price
// precision, VAT rate and base price.
#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/data/customer.h"
#include "core/data/product.h"
#include "core/network/csv_refusal.h"
#include "core/network/db_server.h"
#include "core/objects/property_index.h"

#include <algorithm>

namespace Network {

using Qmdataspace::TActualRecipient;
using Qmdataspace::TActualRecipientsList;
using Qmdataspace::TCustomer;
using Qmdataspace::TProduct;

namespace {

// The customers' import columns that are no properties of the customer: the receiver's and the
// payer's name, address, NIP and use flag.
enum TRecipientCsvColumn : int32_t {
  rccReceiverName = 439,
  rccReceiverAddress = 440,
  rccReceiverNip = 441,
  rccReceiverUse = 442,
  rccPayerName = 443,
  rccPayerAddress = 444,
  rccPayerNip = 445,
  rccPayerUse = 446,
};

// What a recipient column sets, counted from the kind's first column.
enum TRecipientField { rfName = 0, rfAddress = 1, rfNip = 2, rfUse = 3 };

struct TRecipientKind {
  int32_t FirstColumn;
  TActualRecipient* (TActualRecipientsList::*Find)() const;
  TActualRecipient* (TActualRecipientsList::*FindOrNew)();
};

constexpr TRecipientKind kRecipientKinds[] = {
    {rccReceiverName, &TActualRecipientsList::Receiver, &TActualRecipientsList::ReceiverOrNew},
    {rccPayerName, &TActualRecipientsList::Payer, &TActualRecipientsList::PayerOrNew},
};

const TRecipientKind* RecipientKindOf(int32_t column) {
  for (const TRecipientKind& kind : kRecipientKinds)
    if (column >= kind.FirstColumn && column <= kind.FirstColumn + rfUse) return &kind;
  return nullptr;
}

// Copies one recipient field from the row's entry into the target entry.
void CopyRecipientField(TActualRecipient& target, const TActualRecipient& source, int field) {
  TCustomer* to = target.Customer();
  const TCustomer* from = source.Customer();
  switch (field) {
  case rfName:
    if (to && from) to->Name.SetValue(from->Name.Value());
    return;
  case rfAddress:
    if (to && from) to->Address.SetValue(from->Address.Value());
    return;
  case rfNip:
    if (to && from) to->Nip.SetValue(from->Nip.Value());
    return;
  case rfUse: target.Use.SetValue(source.Use.Value()); return;
  }
}

// The decimals of a rate in percent: the precision a VAT rate counts with in the amounts.
constexpr int kTaxRateDecimals = 4;

// A number column's value (a number, as the import has checked) read with "." for its decimal separator.
double CsvNumber(const std::string& value, const TCsvSeparators& separators) {
  std::string text = value;
  if (!separators.Decimal.empty() && separators.Decimal != ".")
    if (const std::size_t at = text.find(separators.Decimal); at != std::string::npos)
      text.replace(at, separators.Decimal.size(), ".");
  return StrToFloatDot(text);
}

// Whether a VAT rate column's value is a rate: a fraction from 0 to 1 (0.23 is 23 %), or one of the
// special rates; an empty value is none (0).
bool IsCsvTaxRate(const std::string& value, const TCsvSeparators& separators) {
  if (value.empty()) return true;
  const double rate = CsvNumber(value, separators);
  if (rate >= 0) return rate <= 1;
  return rate == TaxRateExempt || rate == TaxRateNotApplicable || rate == TaxRateUndefined;
}

// Whether a discount column's value is a fraction from 0 to 1 (0.05 is 5 %); an empty value is none (0).
bool IsCsvDiscount(const std::string& value, const TCsvSeparators& separators) {
  if (value.empty()) return true;
  const double discount = CsvNumber(value, separators);
  return discount >= 0 && discount <= 1;
}

bool HasColumn(const std::vector<int32_t>& columns, int32_t id) {
  return std::find(columns.begin(), columns.end(), id) != columns.end();
}

} // namespace

void TDBServer::SetCsvValue(TBasicDataObject& object, int32_t column, std::string& value,
                            const TCsvSeparators& separators, bool& handled) {
  // The column decides first: most columns are none of these, and the class check is dearer.
  if (const TRecipientKind* kind = RecipientKindOf(column)) {
    auto* customer = dynamic_cast<TCustomer*>(&object);
    if (!customer || !customer->ActualRecipients()) return;
    TActualRecipient* entry = (customer->ActualRecipients()->*kind->FindOrNew)();
    if (!entry) return;
    switch (column - kind->FirstColumn) {
    case rfName: entry->Customer()->Name.SetAsUtf8(value); break;
    case rfAddress: entry->Customer()->Address.SetAsUtf8(value); break;
    case rfNip: entry->Customer()->Nip.SetAsUtf8(value); break;
    case rfUse: entry->Use.SetValue(StrToIntSafe(value) != 0); break;
    }
    handled = true;
    return;
  }
  // A fraction of a percentage of more decimals than the percentage keeps would be rounded without a word.
  const bool productFraction =
      (column == PRODUCT_TAX_RATE || column == PRODUCT_DISCOUNT) && dynamic_cast<TProduct*>(&object);
  const bool fraction = productFraction || (column == CUSTOMER_DISCOUNT && dynamic_cast<TCustomer*>(&object));
  if (fraction && CsvDecimalsOf(value, separators.Decimal) > kCsvFractionDecimals)
    throw ECsvValueRefused(ERROR_CSV_INVALID_VALUE, "ERROR_CSV_TOO_MANY_DECIMALS");
  if (column == PRODUCT_TAX_RATE) {
    if (fraction && !IsCsvTaxRate(value, separators))
      throw ECsvValueRefused(ERROR_CSV_INVALID_TAX_RATE, "ERROR_CSV_INVALID_TAX_RATE");
    return;
  }
  if (column == PRODUCT_DISCOUNT || column == CUSTOMER_DISCOUNT) {
    // The discount's hook would take a value beyond 0..1 as the nearest end.
    if (fraction && !IsCsvDiscount(value, separators))
      throw ECsvValueRefused(ERROR_CSV_INVALID_VALUE, "ERROR_CSV_INVALID_DISCOUNT");
    return;
  }
  if (column != PRODUCT_NET_PRICE && column != PRODUCT_GROSS_PRICE) return;
  auto* product = dynamic_cast<TProduct*>(&object);
  if (!product) return;
  // Four decimals when the decimal separator is followed by three characters or more.
  product->PricePrecision.SetValue(CsvDecimalsOf(value, separators.Decimal) >= 3 ? 4 : 2);
  MarkCsvColumnSet(PRODUCT_PRICE_PRECISION);
}

int TDBServer::CsvColumnType(int32_t column) const {
  const TRecipientKind* kind = RecipientKindOf(column);
  return kind && column - kind->FirstColumn == rfUse ? ctBoolean : 0;
}

void TDBServer::AfterCsvValue(TBasicDataObject& object, int32_t column) {
  auto* product = column == PRODUCT_TAX_RATE ? dynamic_cast<TProduct*>(&object) : nullptr;
  // The file carries the rate as a fraction: 0.23 stands for 23 %; 0 and the special rates stay.
  // The product in binary is not the rate (0.07 gives 7.000000000000001, no longer 7 %): it is
  // rounded to the decimals a rate counts with.
  if (product && product->TaxRate.Value() > 0)
    product->TaxRate.SetValue(RoundToDecimals(product->TaxRate.Value() * 100, kTaxRateDecimals));
}

void TDBServer::EndCsvRow(TBasicDataObject& object, const std::vector<int32_t>& columns) {
  auto* product = dynamic_cast<TProduct*>(&object);
  if (!product) return;
  const bool net = HasColumn(columns, PRODUCT_NET_PRICE);
  const bool gross = HasColumn(columns, PRODUCT_GROSS_PRICE);
  const bool rate = HasColumn(columns, PRODUCT_TAX_RATE);
  uint32_t calcBy = Qmdataspace::pcbGross;
  if (net && !gross) calcBy = Qmdataspace::pcbNet;
  if (net && gross && rate) {
    const Currency computed =
        NetToGrossPrice(product->NetPrice.Value(), product->TaxRate.Value(), product->PricePrecision.Value());
    calcBy = computed == product->GrossPrice.Value() ? Qmdataspace::pcbNet : Qmdataspace::pcbGross;
  }
  product->CalcBy.SetValue(calcBy);
  product->RecalcPrices();
  // A row without prices says nothing about an entry's prices and their base.
  if (!net && !gross) return;
  MarkCsvColumnSet(PRODUCT_CALC_BY);
}

void TDBServer::CopyCsvRow(TBasicDataObject& entry, const TBasicDataObject& row, const TCsvColumnSet& set) {
  TDBServerCore::CopyCsvRow(entry, row, set);
  if (auto* product = dynamic_cast<TProduct*>(&entry)) {
    // The other price follows the base price at the entry's own rate, also when the row had none.
    if (set.Contains(PRODUCT_CALC_BY)) product->RecalcPrices();
    return;
  }
  auto* customer = dynamic_cast<TCustomer*>(&entry);
  const auto* source = dynamic_cast<const TCustomer*>(&row);
  if (!customer || !source || !customer->ActualRecipients() || !source->ActualRecipients()) return;
  for (const TRecipientKind& kind : kRecipientKinds) {
    const TActualRecipient* from = (source->ActualRecipients()->*kind.Find)();
    if (!from) continue;
    TActualRecipient* to = (customer->ActualRecipients()->*kind.FindOrNew)();
    if (!to) continue;
    for (int field = rfName; field <= rfUse; ++field)
      if (set.Contains(static_cast<uint32_t>(kind.FirstColumn + field))) CopyRecipientField(*to, *from, field);
    if (!to->Inserted()) to->SetModified(true);
  }
}

} // namespace Network

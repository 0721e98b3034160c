// The check of a document's totals, and the search for the line with which they cannot be held.
#include "core/data/held_totals.h"

#include "core/data/crt_invoice.h"
#include "core/data/gross_only_records.h"
#include "core/data/product.h"
#include "core/data/regular_invoice_records_list.h"

namespace Qmdataspace {

namespace {

// The name a line of the list shows in its first column.
std::string NameOfLine(const TBasicDataObject& line) {
  if (const auto* corrected = dynamic_cast<const TCrtInvoiceRecord*>(&line)) return corrected->Name.Value();
  if (const auto* regular = dynamic_cast<const TRegInvoiceRecordBase*>(&line))
    return regular->Product() ? regular->Product()->Name.Value() : std::string();
  if (const auto* gross = dynamic_cast<const TGrossOnlyRecordBase*>(&line))
    return gross->Product() ? gross->Product()->Name.Value() : std::string();
  return {};
}

// Whether the list's first `count` lines make totals that can be held, as its own totals count them.
bool FirstLinesHeld(const TBasicObjectList& lines, uint32_t count) {
  if (const auto* regular = dynamic_cast<const TRegularInvoiceRecordsListBase*>(&lines))
    return regular->TotalsOfFirst(count).Held;
  if (const auto* corrected = dynamic_cast<const TCrtInvoiceRecordsList*>(&lines))
    return corrected->TotalsOfFirst(count).Held;
  if (const auto* gross = dynamic_cast<const TGrossOnlyRecordsListBase*>(&lines)) {
    std::optional<Currency> sum = Currency(), sum2 = Currency();
    for (uint32_t i = 0; i < count && sum && sum2; ++i) {
      const TGrossOnlyRecordBase* record = gross->RecordAt(i);
      if (!record || record->Deleted()) continue;
      if (!record->AmountsFit()) return false;
      sum = CheckedSum(*sum, record->GrossAmount());
      sum2 = CheckedSum(*sum2, record->GrossAmount2());
    }
    return sum && sum2;
  }
  return true;
}

} // namespace

bool LineTotalsHeld(const TBasicObjectList& lines) { return FirstLinesHeld(lines, lines.Count()); }

std::optional<TLineNotHeld> FirstLineNotHeld(const TBasicObjectList& lines) {
  if (LineTotalsHeld(lines)) return std::nullopt;
  // Each longer run of lines is counted anew: only a document that cannot be held pays for it.
  for (uint32_t i = 0; i < lines.Count(); ++i) {
    const TBasicDataObject* line = lines.ItemAt(i);
    if (line && !line->Deleted() && !FirstLinesHeld(lines, i + 1)) return TLineNotHeld{i, NameOfLine(*line)};
  }
  return TLineNotHeld{};
}

} // namespace Qmdataspace

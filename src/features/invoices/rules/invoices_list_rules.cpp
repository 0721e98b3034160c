// The enabling, overdue, cell-text, sum and currency rules of the invoices list.
#include "features/invoices/rules/invoices_list_rules.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/document_kinds.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "features/invoices/rules/invoice_kinds.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

using namespace Qmdataspace;
using namespace Queries;

namespace tvx::invoiceslist {

namespace {

bool IsCorrectable(TDocumentKind kind) { return kind == dkVatInvoice || kind == dkVatInvoiceMP; }

bool AllowsGoodsNote(TDocumentKind kind) {
  switch (kind) {
  case dkVatInvoice:
  case dkVatInvoiceMP:
  case dkProFormaInvoice:
  case dkReceipt:
  case dkInternalInvoice:
  case dkMarginInvoice: return true;
  // Corrections, RR invoices, daily reports and dkNone end here, so a row of unknown kind offers
  // no goods note.
  default: return false;
  }
}

// Null when the record has no such column; the callers test for it, because the lists differ in
// their columns.
const TSelectField* Field(const TSelectRecord& record, uint32_t column) { return record.FieldBySymbol(column); }

// The field of one column in many records: the column's place is looked up once for each result
// the records come from, not by walking the columns of every record.
class TColumnReader {
public:
  explicit TColumnReader(uint32_t column) : FColumn(column) {}
  const TSelectField* operator()(const TSelectRecord& record) {
    const TSelectResult* result = record.Result();
    // The index is kept while records of the same result follow one another and looked up again at
    // each change of result. A reader is therefore meant for one pass over records whose columns
    // stay as they are.
    if (result != FResult || !FLooked) {
      FResult = result;
      FIndex = result ? result->IndexOfColumn(FColumn) : -1;
      FLooked = true;
    }
    return FIndex >= 0 ? record.FieldAt(static_cast<uint32_t>(FIndex)) : nullptr;
  }

private:
  uint32_t FColumn;
  const TSelectResult* FResult = nullptr;
  int32_t FIndex = -1;
  bool FLooked = false;
};

} // namespace

TListEnabling InvoicesListEnabling(int selected, TDocumentKind listKind, TDocumentKind rowKind, bool showPaymentTerms) {
  const bool one = selected == 1;
  // In a list of one kind the list decides; only the all-kinds list needs the row's kind, and it
  // matters only to the commands that require exactly one selected row.
  const TDocumentKind kind = listKind != dkNone ? listKind : rowKind;
  TListEnabling e;
  e.Open = e.Clone = e.Duplicate = one;
  e.CloneWithSlips = one && DocumentKindAllowsPaymentDocuments(kind);
  e.Correct = e.Nullify = one && IsCorrectable(kind);
  e.DrawGDN = one && AllowsGoodsNote(kind);
  e.DeleteWithSlips = e.PrintSelected = selected > 0;
  // Goes by the list's kind and not the row's, as several rows may be selected: in the all-kinds
  // list a selection and visible payment terms are enough.
  e.MakeFullyPaid = selected > 0 && showPaymentTerms && (listKind == dkNone || DocumentKindHasPayments(listKind));
  return e;
}

bool IsEmptyDateText(std::string_view text) {
  return text.empty() || IsoStrToDate(text) == EmptyDate; // untyped: a stored date
}

bool IsOverdue(const TOverdueRow& row, bool highlight, int32_t overdueDays, TDateTime today) {
  if (!highlight || !row.HasDueDate || !row.HasPaymentFlag) return false;
  // A balance of zero or below, as after an overpayment, is not overdue.
  if (!row.PaymentsStored || row.Remaining <= Currency()) return false;
  const TDateTime due = IsoStrToDate(row.DueDate); // untyped: a stored date
  if (due == EmptyDate) return false;
  // Whole days are compared, so the time of day plays no part. With overdueDays 0 a document due
  // on the 10th is overdue on the 10th itself, with 3 from the 13th on.
  return std::floor(due) + overdueDays <= std::floor(today);
}

TOverdueRow OverdueRowOf(const TSelectRecord& record) {
  TOverdueRow row;
  const TSelectField* due = Field(record, PAYMENTTERMS_DATE);
  const TSelectField* flag = Field(record, BASICINVOICEDATA_STORE_PAYMENT_INFORMATION);
  row.HasDueDate = due != nullptr;
  row.HasPaymentFlag = flag != nullptr;
  // A missing flag column reads as payments not stored, which IsOverdue turns into not overdue.
  row.PaymentsStored = flag && flag->AsBoolean();
  if (const TSelectField* remaining = Field(record, BASICINVOICE_REMAINING_AMOUNT))
    row.Remaining = StrToCurrDot(remaining->Value()); // untyped: a stored amount
  if (due) row.DueDate = due->Value();
  return row;
}

// False means that the row keeps the list's own colour and `color` is left untouched. The overdue
// colour gives way to the selection: a selected overdue row has its kind's colour while the list
// lacks the focus.
bool RowTextColor(TDocumentKind kind, bool selected, bool listFocused, bool overdue, TColor& color) {
  if (overdue && !selected) {
    color = kOverdueColor;
    return true;
  }
  if (selected && listFocused) return false;
  color = KindColor(kind);
  return true;
}

std::string NumberCellText(std::string_view number, bool duplicate) {
  if (!duplicate) return std::string(number);
  return std::string(number) + " (" + GTL_LngStr("INVOICEBASEWND", "Duplicate") + ")";
}

std::string NoDueDateText() { return GTL_LngStr("PAYMENTS", "NotApplicable"); }

void TSumGroups::Clear() {
  FRows.clear();
  FGroupCount = 0;
}

// Groups rows of the same kind and number, ignoring ASCII letter case. Of "F/1", "f/1" and "F/2"
// of one kind, the first two form group 0 and the third is not kept.
void TSumGroups::Build(const std::vector<TRow>& rows) {
  Clear();
  // Every number lower-cased into one buffer; the rows of one kind and number found through one
  // table of row places (open addressing), so that no row costs an allocation of its own.
  std::string lowered;
  // Number i occupies ends[i] to ends[i + 1] of the buffer. Offsets are stored because the buffer
  // may move while it grows; views into it are taken only once it is complete.
  std::vector<uint32_t> ends(rows.size() + 1, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (const char c : rows[i].Number) lowered.push_back(LowerAsciiChar(c));
    ends[i + 1] = static_cast<uint32_t>(lowered.size());
  }
  const auto number = [&](uint32_t i) { return std::string_view(lowered).substr(ends[i], ends[i + 1] - ends[i]); };
  // A power of two, so that a mask can replace the modulo, and at least twice the row count, so
  // that probing always reaches a free slot. 5 rows get 16 places, 9 rows get 32.
  std::size_t size = 16;
  while (size < 2 * rows.size()) size *= 2;
  std::vector<uint32_t> places(size, 0); // 1 + the first row of a key
  std::vector<uint32_t> firstOf(rows.size());
  std::vector<uint32_t> rowsOfKey(rows.size(), 0); // by the key's first row
  for (uint32_t i = 0; i < rows.size(); ++i) {
    const std::string_view key = number(i);
    std::size_t slot =
        (std::hash<std::string_view>()(key) ^ (ToNumber(rows[i].Kind) * 0x9E3779B97F4A7C15ull)) & (size - 1);
    // Steps on until the slot is free or holds the same key. Hashes can collide, so the kind and
    // the number themselves are compared.
    while (places[slot] != 0) {
      const uint32_t other = places[slot] - 1;
      if (rows[other].Kind == rows[i].Kind && number(other) == key) break;
      slot = (slot + 1) & (size - 1);
    }
    if (places[slot] == 0) places[slot] = i + 1;
    // Each row points to the first row of its key, and that row's entry carries the count for the
    // whole key.
    firstOf[i] = places[slot] - 1;
    ++rowsOfKey[firstOf[i]];
  }
  // A row alone in its group always counts: only the rows of shared groups are kept.
  std::vector<uint32_t> groupOfKey(rows.size(), UINT32_MAX);
  for (uint32_t i = 0; i < rows.size(); ++i) {
    const uint32_t first = firstOf[i];
    if (rowsOfKey[first] < 2) continue;
    if (groupOfKey[first] == UINT32_MAX) groupOfKey[first] = FGroupCount++;
    FRows.emplace_back(rows[i].Record, TEntry{groupOfKey[first], rows[i].Duplicate});
  }
  // LeftOut searches by record address, so the rows are sorted by it; std::less orders unrelated
  // pointers reliably, which a plain < does not promise. The addresses must still be those of the
  // current records when LeftOut is called.
  std::sort(FRows.begin(), FRows.end(), [](const auto& x, const auto& y) { return std::less<>()(x.first, y.first); });
}

// Returns the duplicates that a sum must skip so that a document is not counted twice. Originals
// are never returned, and only the entering rows are weighed against each other.
std::vector<const TSelectRecord*> TSumGroups::LeftOut(const std::vector<const TSelectRecord*>& entering) const {
  std::vector<const TSelectRecord*> out;
  if (FRows.empty()) return out;
  // The entering rows of shared groups, in their order, looked up once.
  std::vector<std::pair<const TSelectRecord*, TEntry>> shared;
  for (const TSelectRecord* record : entering) {
    const auto it = std::lower_bound(FRows.begin(), FRows.end(), record, [](const auto& entry, const TSelectRecord* r) {
      return std::less<>()(entry.first, r);
    });
    if (it != FRows.end() && it->first == record) shared.emplace_back(record, it->second);
  }
  // 0: nothing of the group entered yet; 1: an original enters; 2: a duplicate entered first.
  std::vector<uint8_t> state(FGroupCount, 0);
  // Originals are marked in a pass of their own, so that a duplicate listed ahead of its original
  // is left out too.
  for (const auto& [record, entry] : shared)
    if (!entry.Duplicate) state[entry.Group] = 1;
  for (const auto& [record, entry] : shared) {
    if (!entry.Duplicate) continue;
    uint8_t& s = state[entry.Group];
    // Without an original among the entering rows the first duplicate stands for the document: of
    // two duplicates the first counts and the second is left out.
    if (s == 0) {
      s = 2;
      continue;
    }
    out.push_back(record);
  }
  return out;
}

std::vector<TSumGroups::TRow> SumRowsOf(const std::vector<TSelectRecord*>& records, TDocumentKind listKind) {
  std::vector<TSumGroups::TRow> rows;
  rows.reserve(records.size());
  TColumnReader numberOf(BASICDOCUMENTDATA_SERIAL_NO), duplicateOf(BASICDOCUMENTDATA_DUPLICATE),
      kindOf(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  for (const TSelectRecord* record : records) {
    const TSelectField* number = numberOf(*record);
    const TSelectField* duplicate = duplicateOf(*record);
    const TSelectField* kind = listKind == dkNone ? kindOf(*record) : nullptr;
    // Rows without a number field get an empty number and so share one group per kind.
    rows.push_back({record, kind ? DocumentKindOf(kind->AsUnsigned()) : listKind,
                    number ? std::string_view(number->Value()) : std::string_view(),
                    duplicate && duplicate->AsBoolean()});
  }
  return rows;
}

bool HaveSameCurrency(const std::vector<const TSelectRecord*>& rows, bool selectedOnly) {
  // An empty selection has no common currency, whereas an empty list without that restriction
  // passes as having one.
  if (selectedOnly && rows.empty()) return false;
  std::optional<std::string_view> first;
  TColumnReader currencyOf(CURRENCY_ISO);
  for (const TSelectRecord* record : rows) {
    const TSelectField* currency = currencyOf(*record);
    // A row without the currency column neither agrees nor conflicts; if no row has it, the result
    // is true.
    if (!currency) continue;
    if (!first)
      first = currency->Value();
    else if (*first != currency->Value())
      return false;
  }
  return true;
}

} // namespace tvx::invoiceslist

// The enabling, overdue, cell-text, sum and currency rules of the invoices list.
#include "docs/invoices/list/invoices_list_rules.h"

#include "base/locale_conv.h"
#include "base/text_lookup.h"
#include "basics/ascii_text.h"
#include "data/document_kinds.h"
#include "docs/invoices/list/invoice_kinds.h"
#include "objects/property_ids.h"
#include "objects/select_result.h"
#include "queries/invoice_columns.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

using namespace Qmdataspace;
using namespace Queries;

namespace tvx::invoiceslist {

namespace {

// Works out which commands the invoices list offers, how its rows are coloured and worded, and
// which rows its sums leave out. For the sums, SumRowsOf reduces the records to kind, number and
// duplicate flag, TSumGroups::Build groups the rows sharing kind and number, and LeftOut then
// names the duplicates not to be added. The rows hold views into the records' texts and the groups
// hold record pointers, so the records must outlive both.
bool IsCorrectable(uint32_t kind) { return kind == dkVatInvoice || kind == dkVatInvoiceMP; }

bool AllowsGoodsNote(uint32_t kind) {
  switch (kind) {
  case dkVatInvoice:
  case dkVatInvoiceMP:
  case dkProFormaInvoice:
  case dkReceipt:
  case dkInternalInvoice:
  case dkMarginInvoice: return true;
  default: return false;
  }
}

const TSelectField* Field(const TSelectRecord& record, uint32_t column) { return record.FieldBySymbol(column); }

// The field of one column in many records: the column's place is looked up once for each result
// the records come from, not by walking the columns of every record.
class TColumnReader {
public:
  explicit TColumnReader(uint32_t column) : FColumn(column) {}
  const TSelectField* operator()(const TSelectRecord& record) {
    const TSelectResult* result = record.Result();
    // Another result may have the column at another place, so a change of result forces a new
    // look-up. Records of one result standing together share a single look-up, and a missing
    // column is remembered as -1 too.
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

TListEnabling InvoicesListEnabling(int selected, uint32_t listKind, uint32_t rowKind, bool showPaymentTerms) {
  const bool one = selected == 1;
  // A list of one kind decides by that kind; only the all-kinds list (0) asks the selected row.
  const uint32_t kind = listKind != 0 ? listKind : rowKind;
  TListEnabling e;
  e.Open = e.Clone = e.Duplicate = one;
  e.CloneWithSlips = one && DocumentKindAllowsPaymentDocuments(kind);
  e.Correct = e.Nullify = one && IsCorrectable(kind);
  e.DrawGDN = one && AllowsGoodsNote(kind);
  e.DeleteWithSlips = e.PrintSelected = selected > 0;
  // This command takes several rows, so rowKind is not consulted: in the all-kinds list it is
  // enabled for a selection of any kinds.
  e.MakeFullyPaid = selected > 0 && showPaymentTerms && (listKind == 0 || DocumentKindHasPayments(listKind));
  return e;
}

bool IsEmptyDateText(const std::string& text) { return text.empty() || IsoStrToDate(text) == EmptyDate; }

bool IsOverdue(const TOverdueRow& row, bool highlight, int32_t overdueDays, TDateTime today) {
  if (!highlight || !row.HasDueDate || !row.HasPaymentFlag) return false;
  // A document paid in full or overpaid is never overdue, whatever its date.
  if (!row.PaymentsStored || row.Remaining <= Currency()) return false;
  const TDateTime due = IsoStrToDate(row.DueDate);
  if (due == EmptyDate) return false;
  // Whole days are compared, so the hour plays no part. With a due day of 100 and overdueDays 3
  // the row is overdue from day 103 on; with 0 it is overdue on the due day itself.
  return std::floor(due) + overdueDays <= std::floor(today);
}

TOverdueRow OverdueRowOf(const TSelectRecord& record) {
  TOverdueRow row;
  const TSelectField* due = Field(record, PAYMENTTERMS_DATE);
  const TSelectField* flag = Field(record, BASICINVOICEDATA_STORE_PAYMENT_INFORMATION);
  // A column the query did not deliver is recorded as absent, which makes IsOverdue answer false
  // instead of judging by a default value.
  row.HasDueDate = due != nullptr;
  row.HasPaymentFlag = flag != nullptr;
  row.PaymentsStored = flag && flag->AsBoolean();
  if (const TSelectField* remaining = Field(record, BASICINVOICE_REMAINING_AMOUNT))
    row.Remaining = StrToCurrDot(remaining->Value());
  if (due) row.DueDate = due->Value();
  return row;
}

// Returns false, leaving color untouched, only for a selected row of the focused list. A selected
// row in an unfocused list gets its kind's colour even when it is overdue, because the overdue
// colour is for unselected rows.
bool RowTextColor(uint32_t kind, bool selected, bool listFocused, bool overdue, TColor& color) {
  if (overdue && !selected) {
    color = kOverdueColor;
    return true;
  }
  if (selected && listFocused) return false;
  color = KindColor(kind);
  return true;
}

std::string NumberCellText(const std::string& number, bool duplicate) {
  if (!duplicate) return number;
  return number + " (" + GTL_LngStr("INVOICEBASEWND", "Duplicate") + ")";
}

std::string NoDueDateText() { return GTL_LngStr("PAYMENTS", "NotApplicable"); }

void TSumGroups::Clear() {
  FRows.clear();
  FGroupCount = 0;
}

void TSumGroups::Build(const std::vector<TRow>& rows) {
  Clear();
  // Every number lower-cased into one buffer; the rows ordered by kind and number, so that a
  // group is a run of equal keys and no row costs an allocation of its own.
  std::string lowered;
  // Number i lies between ends[i] and ends[i + 1]: "A1" and "B22" give 0, 2, 5. Offsets are kept
  // because the buffer may move while it grows; views are taken only once it is complete.
  std::vector<uint32_t> ends(rows.size() + 1, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (const char c : rows[i].Number) lowered.push_back(LowerAsciiChar(c));
    ends[i + 1] = static_cast<uint32_t>(lowered.size());
  }
  const auto number = [&](std::size_t i) { return std::string_view(lowered).substr(ends[i], ends[i + 1] - ends[i]); };
  std::vector<uint32_t> order(rows.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto less = [&](uint32_t x, uint32_t y) {
    // The kind comes first, so equal numbers of different kinds never share a group.
    if (rows[x].Kind != rows[y].Kind) return rows[x].Kind < rows[y].Kind;
    return number(x) < number(y);
  };
  std::sort(order.begin(), order.end(), less);
  // A row alone in its group always counts: only the rows of shared groups are kept.
  for (std::size_t start = 0; start < order.size();) {
    // In sorted order no later row is smaller than the one at start, so "not less" means an equal
    // key and the first greater key ends the run.
    std::size_t end = start + 1;
    while (end < order.size() && !less(order[start], order[end])) ++end;
    if (end - start > 1) {
      for (std::size_t k = start; k < end; ++k) FRows[rows[order[k]].Record] = {FGroupCount, rows[order[k]].Duplicate};
      // Only shared groups take a number, so the numbers run from 0 without gaps and LeftOut can
      // use them as indexes.
      ++FGroupCount;
    }
    start = end;
  }
}

// Originals are never left out. If a duplicate, its original and a second duplicate enter, both
// duplicates are left out; if only the two duplicates enter, the first counts and the second is
// left out.
std::vector<const TSelectRecord*> TSumGroups::LeftOut(const std::vector<const TSelectRecord*>& entering) const {
  std::vector<const TSelectRecord*> out;
  if (FRows.empty()) return out;
  // The entering rows of shared groups, in their order, looked up once.
  std::vector<std::pair<const TSelectRecord*, TEntry>> shared;
  for (const TSelectRecord* record : entering)
    if (const auto it = FRows.find(record); it != FRows.end()) shared.emplace_back(record, it->second);
  // 0: nothing of the group entered yet; 1: an original enters; 2: a duplicate entered first.
  std::vector<uint8_t> state(FGroupCount, 0);
  // All originals are marked before any duplicate is judged, so an original standing after its
  // duplicate still takes precedence.
  for (const auto& [record, entry] : shared)
    if (!entry.Duplicate) state[entry.Group] = 1;
  for (const auto& [record, entry] : shared) {
    if (!entry.Duplicate) continue;
    uint8_t& s = state[entry.Group];
    if (s == 0) {
      s = 2;
      continue;
    }
    out.push_back(record);
  }
  return out;
}

std::vector<TSumGroups::TRow> SumRowsOf(const std::vector<TSelectRecord*>& records, uint32_t listKind) {
  std::vector<TSumGroups::TRow> rows;
  rows.reserve(records.size());
  TColumnReader numberOf(BASICDOCUMENTDATA_SERIAL_NO), duplicateOf(BASICDOCUMENTDATA_DUPLICATE),
      kindOf(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  for (const TSelectRecord* record : records) {
    const TSelectField* number = numberOf(*record);
    const TSelectField* duplicate = duplicateOf(*record);
    // In a list of one kind the column is not read and every row takes the list's kind; in the
    // all-kinds list a row without the field gets 0.
    const TSelectField* kind = listKind == 0 ? kindOf(*record) : nullptr;
    rows.push_back({record, kind ? kind->AsUnsigned() : listKind,
                    number ? std::string_view(number->Value()) : std::string_view(),
                    duplicate && duplicate->AsBoolean()});
  }
  return rows;
}

// Rows without the currency field are skipped, so a result lacking that column counts as one
// currency. No rows at all give false for a selection but true for the whole list.
bool HaveSameCurrency(const std::vector<const TSelectRecord*>& rows, bool selectedOnly) {
  if (selectedOnly && rows.empty()) return false;
  const std::string* first = nullptr;
  TColumnReader currencyOf(CURRENCY_ISO);
  for (const TSelectRecord* record : rows) {
    const TSelectField* currency = currencyOf(*record);
    if (!currency) continue;
    if (!first)
      first = &currency->Value();
    else if (*first != currency->Value())
      return false;
  }
  return true;
}

} // namespace tvx::invoiceslist

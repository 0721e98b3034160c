// The document statistics: how many documents of a group of kinds are stored and which issue
// dates they span, walking only the group's headers; the date span of one stock item's events.
#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"
#include "core/network/db_server.h"
#include "core/network/storage_tables.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Network {

namespace {

using Qmdataspace::TDocumentKind;
using enum Qmdataspace::TDocumentKind;

enum class TStatistic { Count, DateRange };

// One extended action of the family: the kinds of its group and what it answers.
struct TStatisticsRow {
  TExtendedAction Exaction;
  Qmdataspace::TDocumentKind FirstKind;
  Qmdataspace::TDocumentKind LastKind;
  TStatistic Answer;
  bool NumberRequired; // counts only headers whose number is not blank
};

constexpr TStatisticsRow kStatistics[] = {
    {eaInvoicesDateRange, dkVatInvoice, dkDailyReport, TStatistic::DateRange, false},
    {eaCountInvoices, dkVatInvoice, dkDailyReport, TStatistic::Count, true},
    {eaPaymentDocumentsDateRange, dkCashInSlip, dkRemittanceForm, TStatistic::DateRange, false},
    {eaCountPaymentDocuments, dkCashInSlip, dkRemittanceForm, TStatistic::Count, false},
    {eaRemindersDateRange, dkPaymentReminder, dkPaymentDemand, TStatistic::DateRange, false},
    {eaCountReminders, dkPaymentReminder, dkPaymentDemand, TStatistic::Count, false},
    {eaInterestNotesDateRange, dkInterestNote, dkInterestNote, TStatistic::DateRange, false},
    {eaCountInterestNotes, dkInterestNote, dkInterestNote, TStatistic::Count, false},
    {eaCountAccountingNotes, dkAccountingNote, dkAccountingNote, TStatistic::Count, false},
    {eaAccountingNotesDateRange, dkAccountingNote, dkAccountingNote, TStatistic::DateRange, false},
    {eaCountInventoryDocuments, dkGoodsDispatchedNote, dkGoodsReceivedNoteCorrection, TStatistic::Count, true},
    {eaInventoryDocumentsDateRange, dkGoodsDispatchedNote, dkGoodsReceivedNoteCorrection, TStatistic::DateRange, false},
    {eaCountFiscalReceipts, dkFiscalReceipt, dkFiscalReceipt, TStatistic::Count, false},
    {eaFiscalReceiptsDateRange, dkFiscalReceipt, dkFiscalReceipt, TStatistic::DateRange, false},
};

const TStatisticsRow* RowOf(int32_t exaction) {
  for (const TStatisticsRow& row : kStatistics)
    if (row.Exaction == exaction) return &row;
  return nullptr;
}

double DateValue(const TBasicDataObject& object, uint16_t propertyId) {
  const auto* date = PropertyCast<TDateTimeValueProperty>(object.PropertyById(propertyId));
  return date ? date->Value() : 0;
}

// The earliest and latest of the values seen; the empty date (0) while none was seen.
class TDateSpan {
public:
  void Add(double value) {
    if (!FAny || value < FEarliest) FEarliest = value;
    if (!FAny || value > FLatest) FLatest = value;
    FAny = true;
  }
  // The two dates, date part only, earliest first.
  std::string Text() const { return DateToIsoStr(std::floor(FEarliest)) + "\r\n" + DateToIsoStr(std::floor(FLatest)); }

private:
  bool FAny = false;
  double FEarliest = 0;
  double FLatest = 0;
};

// Calls `visit` with every header whose kind lies in first..last, through the table's kind index
// (the table is walked when it has none).
template <class Visit>
void ForEachHeaderOfKinds(const Dbstorage::TGlobalContainer& headers, TDocumentKind first, TDocumentKind last,
                          Visit visit) {
  const Dbstorage::TMultiIndex<TBasicDataObject>* byKind = headers.FindMultiIndex(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  if (!byKind) {
    for (uint32_t i = 0; i < headers.Count(); ++i) {
      const TBasicDataObject& header = *headers.GetObject(i);
      const TDocumentKind kind =
          Qmdataspace::DocumentKindOf(Dbstorage::KeyValueOf(header, BASICDOCUMENTDATA_DOCUMENT_TYPE));
      if (kind >= first && kind <= last) visit(header);
    }
    return;
  }
  for (TDocumentKind kind : DocumentKindsBetween(first, last))
    for (std::size_t i = 0, n = byKind->Count(ToNumber(kind)); i < n; ++i) visit(*byKind->ItemAt(ToNumber(kind), i));
}

bool HasNumber(const TBasicDataObject& header) {
  const TObjectProperty* number = header.PropertyById(BASICDOCUMENTDATA_SERIAL_NO);
  return number && !TrimControl(number->AsText()).empty();
}

// The row narrowed to the one kind of its group a request names ("documenttype"); the row
// itself for none or a kind outside the group.
TStatisticsRow NarrowedRow(const TStatisticsRow& row, int32_t kindNumber) {
  if (kindNumber <= 0) return row;
  const auto number = static_cast<uint32_t>(kindNumber);
  if (number < ToNumber(row.FirstKind) || number > ToNumber(row.LastKind)) return row;
  TStatisticsRow narrowed = row;
  narrowed.FirstKind = narrowed.LastKind = Qmdataspace::DocumentKindOf(number);
  return narrowed;
}

// The answer of the statistic over the stored headers.
std::string StatisticOfHeaders(const Dbstorage::TGlobalContainer& headers, const TStatisticsRow& row) {
  switch (row.Answer) {
  case TStatistic::Count: {
    uint32_t count = 0;
    ForEachHeaderOfKinds(headers, row.FirstKind, row.LastKind, [&](const TBasicDataObject& header) {
      if (!row.NumberRequired || HasNumber(header)) ++count;
    });
    return std::to_string(count);
  }
  case TStatistic::DateRange: {
    TDateSpan span;
    // A document without a date has no place in the span: one of them would stretch the periods
    // the lists offer back to 1899, or leave them none.
    ForEachHeaderOfKinds(headers, row.FirstKind, row.LastKind, [&](const TBasicDataObject& header) {
      const double issued = std::floor(DateValue(header, BASICDOCUMENTDATA_DATE_OF_ISSUE));
      if (issued != EmptyDate) span.Add(issued);
    });
    return span.Text();
  }
  }
  return {};
}

} // namespace

bool TDBServer::IsDocumentStatisticsAction(int32_t exaction) { return RowOf(exaction) != nullptr; }

void TDBServer::HandleDocumentStatistics() {
  const TStatisticsRow* row = RowOf(FPost.GetInt("exaction"));
  if (!row) throw EServerError(ERROR_UNKNOWN_ACTION_TYPE);
  const TStatisticsRow asked = NarrowedRow(*row, FPost.GetInt("documenttype"));
  const bool whole = asked.FirstKind == row->FirstKind && asked.LastKind == row->LastKind;
  const int32_t kind = whole ? 0 : static_cast<int32_t>(ToNumber(asked.FirstKind));
  const Dbstorage::TGlobalContainer& headers = Table(otBasicDocumentData);
  // Every statistic reads the headers alone: an answer made since the table last changed holds.
  FStatisticsAnswers.resize(std::size(kStatistics));
  TStatisticsAnswer& kept = FStatisticsAnswers[static_cast<std::size_t>(row - kStatistics)];
  if (!kept.Made || kept.Stamp != headers.ChangeStamp() || kept.Kind != kind) {
    kept.Text = StatisticOfHeaders(headers, asked);
    kept.Stamp = headers.ChangeStamp();
    kept.Kind = kind;
    kept.Made = true;
  }
  WriteAnswer(kept.Text);
}

void TDBServer::HandleStockEventsDateRange() {
  const auto item = static_cast<uint32_t>(FPost.GetInt("id"));
  const Dbstorage::TGlobalContainer& events = Table(otStockItemEvent);
  TDateSpan span;
  if (const auto* byItem = events.FindMultiIndex(STOCKITEMEVENT_STOCK_ITEM)) {
    for (std::size_t i = 0, n = byItem->Count(item); i < n; ++i)
      span.Add(DateValue(*byItem->ItemAt(item, i), STOCKITEMEVENT_TIME));
  } else {
    for (uint32_t i = 0; i < events.Count(); ++i)
      if (Dbstorage::KeyValueOf(*events.GetObject(i), STOCKITEMEVENT_STOCK_ITEM) == item)
        span.Add(DateValue(*events.GetObject(i), STOCKITEMEVENT_TIME));
  }
  WriteAnswer(span.Text());
}

} // namespace Network

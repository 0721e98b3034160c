// The numbering selects over the document headers.
#include "network/numbering_selects.h"

#include "base/locale_conv.h"
#include "base/text_split.h"
#include "basics/ascii_text.h"
#include "data/document_kinds.h"
#include "objects/data_object.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/object_property.h"
#include "objects/server_errors.h"
#include "storage/global_container.h"
#include "storage/numbering_index.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Network {

namespace {

using Dbstorage::TDBStorage;
using Dbstorage::TSelectRequest;

// Answers the selects on document numbers: the list of numbers, the last number of a kind, and a
// proposal for the next one. RunNumberingSelect picks the function by select id, and each appends
// its answer to the request's Values as plain texts. The list scans the document headers, while
// the other two use the storage's numbering index, whose absence is a query failure. Bad requests
// are reported by throwing EServerError; a kind without a document class gives an empty answer.
const Dbstorage::TNumberingIndex& RequireNumberingIndex(const TDBStorage& storage) {
  const Dbstorage::TNumberingIndex* index = Dbstorage::NumberingIndexOf(storage);
  if (!index) throw EServerError(ERROR_DBQUERY_FAILED);
  return *index;
}

uint32_t KindParameter(const std::string& text) { return static_cast<uint32_t>(StrToIntSafe(text)); }

bool HasDocumentClass(uint32_t kind) { return Qmdataspace::DocumentKindToObjectType(kind) != 0; }

// A header without the property counts as an original.
bool IsDuplicateHeader(const TBasicDataObject& header) {
  const auto* duplicate = dynamic_cast<const TBooleanProperty*>(header.PropertyById(BASICDOCUMENTDATA_DUPLICATE));
  return duplicate && duplicate->Value();
}

// Drops the time of day, so 45000.75 becomes 45000 and compares equal to a plain date. A header
// without an issue date gives 0.
double IssueDay(const TBasicDataObject& header) {
  const auto* issued = dynamic_cast<const TDateTimeValueProperty*>(header.PropertyById(BASICDOCUMENTDATA_DATE_OF_ISSUE));
  return issued ? std::floor(issued->Value()) : 0;
}

std::string NumberText(const TBasicDataObject& header) {
  const TObjectProperty* number = header.PropertyById(BASICDOCUMENTDATA_SERIAL_NO);
  return number ? number->AsText() : std::string();
}

// Select 36: the kinds and the issue-date range its parameters give.
struct TNumbersFilter {
  std::vector<int32_t> Kinds;  // empty: every kind 1..23
  bool KindsGiven = false;
  bool DatesGiven = false;
  double From = 0;
  double To = 0;

  // The number of parameters decides their meaning: one is the list of kinds, two are the dates
  // from and to, three or more are kinds, from and to. With none, neither test is restricted by
  // the request.
  explicit TNumbersFilter(const std::vector<std::string>& params) {
    const std::size_t count = params.size();
    if (count == 1 || count >= 3) {
      KindsGiven = true;
      SplitToInts(';', params[0], Kinds);
    }
    if (count == 2 || count >= 3) {
      DatesGiven = true;
      From = std::floor(IsoStrToDate(params[count == 2 ? 0 : 1]));
      To = std::floor(IsoStrToDate(params[count == 2 ? 1 : 2]));
    }
  }
  // The default range of kinds applies only when no list was given; a given list that holds no
  // kinds takes none. Both end dates are included, which works because all the days compared are
  // whole.
  bool Takes(uint32_t kind, double day) const {
    if (KindsGiven ? std::find(Kinds.begin(), Kinds.end(), static_cast<int32_t>(kind)) == Kinds.end()
                   : kind < Qmdataspace::kFirstDocumentKind || kind > Qmdataspace::kLastDocumentKind)
      return false;
    return !DatesGiven || (day >= From && day <= To);
  }
};

// Appends four values for each header taken: object type, id, kind and number. Readers of Values
// depend on this order and count.
void SelectDocumentNumbers(TDBStorage& storage, TSelectRequest& request) {
  const Dbstorage::TGlobalContainer* headers = storage.ContainerByType(otBasicDocumentData);
  if (!headers) throw EServerError(ERROR_DBQUERY_FAILED);
  const TNumbersFilter filter(request.Params);
  for (uint32_t i = 0; i < headers->Count(); ++i) {
    const TBasicDataObject& header = *headers->GetObject(i);
    const uint32_t kind = Dbstorage::KeyValueOf(header, BASICDOCUMENTDATA_DOCUMENT_TYPE);
    if (!filter.Takes(kind, IssueDay(header))) continue;
    std::string number = NumberText(header);
    // Headers with a blank number and duplicates are left out of the list.
    if (TrimControl(number).empty() || IsDuplicateHeader(header)) continue;
    request.Values.push_back(std::to_string(Qmdataspace::DocumentKindToObjectType(kind)));
    request.Values.push_back(std::to_string(header.Id()));
    request.Values.push_back(std::to_string(kind));
    request.Values.push_back(std::move(number));
  }
}

// The answer stays empty if no document of the kind has a number, which is not an error.
void SelectLastDocumentNumber(TDBStorage& storage, TSelectRequest& request) {
  if (request.Params.empty()) throw EServerError(ERROR_INVALID_REQUEST);
  const uint32_t kind = KindParameter(request.Params[0]);
  if (!HasDocumentClass(kind)) return;
  if (const TBasicDataObject* header = RequireNumberingIndex(storage).LatestNumbered(kind))
    request.Values.push_back(NumberText(*header));
}

// Expects the kind, date, prefix, suffix and counter width, in that order. It proposes a number
// and stores nothing itself.
void SelectNextDocumentNumber(TDBStorage& storage, TSelectRequest& request) {
  if (request.Params.size() < 5) throw EServerError(ERROR_INVALID_REQUEST);
  if (!HasDocumentClass(KindParameter(request.Params[0]))) return;
  const Dbstorage::TNumberingIndex& index = RequireNumberingIndex(storage);
  const TDateTime date = IsoStrToDate(request.Params[1]);
  // The templates are expanded for the date first, because the largest counter is sought under the
  // very texts that will surround the new one.
  const std::string prefix = storage.ExpandSerialTemplate(request.Params[2], date);
  const std::string suffix = storage.ExpandSerialTemplate(request.Params[3], date);
  const int32_t width = StrToIntSafe(request.Params[4]);
  std::string counter = Dbstorage::IncrementedCounter(index.LargestCounter(prefix, suffix));
  // The width is clamped before it is used: a negative one would turn into a huge size, and the
  // upper bound limits the zeros a request can ask for.
  const auto padding = static_cast<std::size_t>(std::clamp<int32_t>(width, 0, kMaxSeqNoPadding));
  // Pads but never shortens: at width 5, counter 42 becomes 00042, while at width 3, counter 12345
  // stays whole.
  if (counter.size() < padding) counter.insert(0, padding - counter.size(), '0');
  request.Values.push_back(prefix + counter + suffix);
}

} // namespace

// Returns false, with the request untouched, for a select that is not one of these, and leaves it
// to the caller to decide what that means.
bool RunNumberingSelect(TDBStorage& storage, TSelectRequest& request) {
  switch (request.SelectId) {
  case sqDocumentNumbers: SelectDocumentNumbers(storage, request); return true;
  case sqLastDocumentNumber: SelectLastDocumentNumber(storage, request); return true;
  case sqNextDocumentNumber: SelectNextDocumentNumber(storage, request); return true;
  default: return false;
  }
}

// The installed executor knows no other selects, so it turns that false into an error for the
// request.
void InstallNumberingSelects() {
  TDBStorage::SetSelectExecutor([](TDBStorage& storage, TSelectRequest& request) {
    if (!RunNumberingSelect(storage, request)) throw EServerError(ERROR_QUERY_DOESNT_EXIST);
  });
}

} // namespace Network

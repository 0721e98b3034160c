// The row logic of the result frame.
#include "ui/lists/base/result_rows.h"

#include "core/base/line_breaks.h"
#include "core/base/locale_conv.h"
#include "core/base/string_conversion.h"
#include "core/base/text_lookup.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace {

// The language section of the sums' texts, that of every list window.
constexpr const char* kSumsSection = "BASEOBJECTLISTWND";

// A sum of amounts held wide while it is made, so that its rows may come in any order: only the
// sum itself must be an amount the program can hold.
class TWideSum {
public:
  void Add(Currency value) { FUnits += value.Raw(); }
  // The sum, none when it is beyond what an amount holds (as CheckedSum judges it).
  std::optional<Currency> Held() const {
    constexpr __int128 kMost = std::numeric_limits<std::int64_t>::max();
    if (FUnits > kMost || FUnits < -kMost) return std::nullopt;
    return Currency::FromRaw(static_cast<std::int64_t>(FUnits));
  }

private:
  __int128 FUnits = 0;
};

// The alignment a column of the type gets with automatic alignment.
uint8_t AlignmentOfType(uint32_t type) {
  switch (type) {
  case ctDate:
  case ctDateTime:
  case ctTime:
  case ctInteger:
  case ctUnsigned:
  case ctDouble:
  case ctBoolean:
  case ctSelectText: return caCenter;
  case ctCurrency: return caRight;
  default: return caLeft;
  }
}

// Whether the cells of a column of the type get a display text of their own (FormatCell).
bool HasDisplayRule(uint32_t type) {
  switch (type) {
  case ctText:
  case ctDouble:
  case ctCurrency:
  case ctDate:
  case ctDateTime:
  case ctTime:
  case ctBoolean: return true;
  default: return false;
  }
}

// Whether the filter compares the shown texts of its column rather than the values.
bool ReadsShownTexts(const TListFilter& filter, const TSelectResult& result) {
  return filter.FColumnIndex >= 0 &&
         !IsRawDistinctMode(filter.FKind, result.ColumnType(static_cast<uint32_t>(filter.FColumnIndex)));
}

// The eight bytes as one number, the first the highest.
uint64_t BigEndianWord(const unsigned char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return word;
}

// The order of the byte strings `keys` holds between `ends` (key r from ends[r] to ends[r + 1]),
// compared as unsigned bytes, equal keys in their own order. A three-way quicksort on eight key
// bytes at a time read as one number: the keys equal to the pivot in these bytes go on with the
// next eight, so that a beginning many keys share is compared once per key, not once per
// comparison. `runStart` marks (1) each place of the order whose key differs from the one before.
std::vector<uint32_t> KeyOrder(std::string_view keys, const std::vector<std::size_t>& ends,
                               std::vector<uint8_t>& runStart) {
  struct TItem {
    uint64_t Word; // the key's eight bytes from the depth, big-endian, zeros past its end
    uint32_t Left; // the bytes left from the depth, at most 9 (more than the word holds)
    uint32_t Key;
  };
  const auto count = static_cast<uint32_t>(ends.size() - 1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(keys.data());
  const auto load = [&](TItem& item, std::size_t depth) {
    const std::size_t length = ends[item.Key + 1] - ends[item.Key];
    const std::size_t left = length > depth ? length - depth : 0;
    const unsigned char* from = bytes + ends[item.Key] + depth;
    uint64_t word = 0;
    if (left >= 8) {
      word = BigEndianWord(from);
    } else {
      for (std::size_t i = 0; i < 8; ++i) word = (word << 8) | (i < left ? from[i] : 0u);
    }
    item.Word = word;
    item.Left = static_cast<uint32_t>(std::min<std::size_t>(left, 9));
  };
  // -1, 0, 1 by the bytes from the depth on; the words hold the first eight.
  const auto compareFrom = [&](const TItem& a, const TItem& b, std::size_t depth) {
    if (a.Word != b.Word) return a.Word < b.Word ? -1 : 1;
    if (a.Left != b.Left || a.Left <= 8) return a.Left < b.Left ? -1 : a.Left > b.Left ? 1 : 0;
    const std::string_view x = keys.substr(ends[a.Key] + depth + 8, ends[a.Key + 1] - ends[a.Key] - depth - 8);
    const std::string_view y = keys.substr(ends[b.Key] + depth + 8, ends[b.Key + 1] - ends[b.Key] - depth - 8);
    const int sign = x.compare(y);
    return (sign > 0) - (sign < 0);
  };
  std::vector<TItem> items(count);
  for (uint32_t k = 0; k < count; ++k) {
    items[k].Key = k;
    load(items[k], 0);
  }
  runStart.assign(count, 1);
  struct TRange {
    uint32_t Begin, End;
    std::size_t Depth;
  };
  std::vector<TRange> pending{{0, count, 0}};
  constexpr uint32_t kSmall = 12;
  uint32_t random = 2463534242u;
  while (!pending.empty()) {
    TRange range = pending.back();
    pending.pop_back();
    while (range.End - range.Begin > 1) {
      TItem* first = items.data() + range.Begin;
      const uint32_t size = range.End - range.Begin;
      const std::size_t depth = range.Depth;
      if (size <= kSmall) {
        // A few keys: compared whole, equal ones by their place.
        for (uint32_t i = 1; i < size; ++i)
          for (uint32_t j = i; j > 0; --j) {
            const int c = compareFrom(first[j - 1], first[j], depth);
            if (c < 0 || (c == 0 && first[j - 1].Key < first[j].Key)) break;
            std::swap(first[j - 1], first[j]);
          }
        for (uint32_t i = 1; i < size; ++i)
          if (compareFrom(first[i - 1], first[i], depth) == 0) runStart[range.Begin + i] = 0;
        break;
      }
      // The median of three words from places drawn at random as the pivot: no order of the keys
      // makes every pivot a bad one.
      const auto less = [](const TItem& a, const TItem& b) {
        return a.Word != b.Word ? a.Word < b.Word : a.Left < b.Left;
      };
      const auto draw = [&] {
        random ^= random << 13;
        random ^= random >> 17;
        random ^= random << 5;
        return first[random % size];
      };
      const TItem a = draw(), b = draw(), c = draw();
      const TItem pivot = less(a, b) ? (less(b, c) ? b : less(a, c) ? c : a) : (less(a, c) ? a : less(b, c) ? c : b);
      // Three parts: below the pivot, equal to it, above it.
      uint32_t lt = 0, i = 0, gt = size;
      while (i < gt) {
        if (less(first[i], pivot)) {
          std::swap(first[lt++], first[i++]);
        } else if (less(pivot, first[i])) {
          std::swap(first[i], first[--gt]);
        } else {
          ++i;
        }
      }
      const uint32_t equalBegin = range.Begin + lt, equalEnd = range.Begin + gt;
      if (equalEnd - equalBegin > 1) {
        if (pivot.Left <= 8) {
          // Keys that ended within these bytes: equal, in their own order.
          std::sort(items.begin() + equalBegin, items.begin() + equalEnd,
                    [](const TItem& x, const TItem& y) { return x.Key < y.Key; });
          std::fill(runStart.begin() + equalBegin + 1, runStart.begin() + equalEnd, 0);
        } else {
          for (uint32_t e = equalBegin; e < equalEnd; ++e) load(items[e], depth + 8);
          pending.push_back({equalBegin, equalEnd, depth + 8});
        }
      }
      // The larger outer part waits; the smaller goes on here.
      TRange below{range.Begin, equalBegin, depth}, above{equalEnd, range.End, depth};
      if (below.End - below.Begin > above.End - above.Begin) std::swap(below, above);
      pending.push_back(above);
      range = below;
    }
  }
  std::vector<uint32_t> order(count);
  for (uint32_t i = 0; i < count; ++i) order[i] = items[i].Key;
  return order;
}

// Puts each run of texts of the same letters, which their letter keys leave in their own order,
// in the order of their whole collation keys: by their capitals, then by their bytes. A run of
// equal texts, the usual kind, stays as it is.
void OrderSameLetters(const std::vector<std::string_view>& values, std::vector<uint32_t>& order,
                      std::vector<uint8_t>& runStart) {
  const auto count = static_cast<uint32_t>(order.size());
  std::string keys;
  std::vector<std::size_t> ends;
  std::vector<uint32_t> members;
  std::vector<uint8_t> memberRuns;
  for (uint32_t begin = 0; begin < count;) {
    uint32_t end = begin + 1;
    while (end < count && !runStart[end]) ++end;
    const std::string_view first = values[order[begin]];
    const bool equal =
        std::all_of(order.begin() + begin + 1, order.begin() + end, [&](uint32_t r) { return values[r] == first; });
    if (!equal) {
      members.assign(order.begin() + begin, order.begin() + end);
      keys.clear();
      ends.assign(1, 0);
      for (const uint32_t r : members) {
        AppendCollationKey(keys, values[r]);
        ends.push_back(keys.size());
      }
      const std::vector<uint32_t> within = KeyOrder(keys, ends, memberRuns);
      for (uint32_t i = 0; i < within.size(); ++i) {
        order[begin + i] = members[within[i]];
        if (i > 0) runStart[begin + i] = memberRuns[i];
      }
    }
    begin = end;
  }
}

} // namespace

std::vector<int> AutoSizeWidths(const std::vector<double>& fractions, std::size_t count, int usable) {
  std::vector<int> widths(count);
  if (count == 0) return widths;
  const bool fit =
      fractions.size() == count && std::none_of(fractions.begin(), fractions.end(), [](double f) { return f == 0; });
  if (!fit) {
    std::fill(widths.begin(), widths.end(), usable / static_cast<int>(count));
    return widths;
  }
  double total = 0;
  int given = 0;
  for (std::size_t i = 0; i < count; ++i) {
    total += fractions[i];
    if (i + 1 < count) {
      widths[i] = static_cast<int>(usable * fractions[i] + 0.5);
      given += widths[i];
    }
  }
  widths[count - 1] = static_cast<int>(total * usable + 0.5) - given;
  return widths;
}

std::vector<int> RescaledWidths(const std::vector<int>& widths, int oldWidth, int newWidth) {
  if (oldWidth <= 0) return widths;
  std::vector<int> scaled;
  for (int w : widths) scaled.push_back(static_cast<int>(static_cast<double>(w) * newWidth / oldWidth + 0.5));
  return scaled;
}

std::vector<int> FitColumnWidths(const std::vector<int>& shares, const std::vector<TColumnNeed>& needs, int total) {
  const std::size_t count = shares.size();
  std::vector<double> widths(count, 0.0);
  std::vector<double> need(count, 0.0);
  double needed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const TColumnNeed n = i < needs.size() ? needs[i] : TColumnNeed{};
    need[i] = std::max({n.Caption, n.Contents, 0});
    needed += need[i];
  }
  if (needed <= total) {
    // The columns whose share falls short of their need get the need; the others share what is
    // left in proportion to their given widths, until no share falls short.
    std::vector<bool> fixed(count, false);
    for (bool changed = true; changed;) {
      changed = false;
      double shared = 0, left = total;
      for (std::size_t i = 0; i < count; ++i) {
        if (fixed[i])
          left -= need[i];
        else
          shared += std::max(shares[i], 0);
      }
      for (std::size_t i = 0; i < count; ++i) {
        if (fixed[i]) {
          widths[i] = need[i];
          continue;
        }
        widths[i] = shared > 0 ? left * std::max(shares[i], 0) / shared : 0;
        if (widths[i] < need[i]) {
          fixed[i] = true;
          changed = true;
        }
      }
    }
    // Every column at its need with room left over: the last one takes it.
    const double given = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (count > 0 && given < total) widths[count - 1] += total - given;
  } else {
    // Squeezing would cut amounts short (and a printout takes its proportions from these widths):
    // every column keeps its caption and its contents, but a free text gives up what does not
    // fit: the free texts are cut to one width, the widest ones first, none below its caption.
    const double longest = std::max(total, 0) / 2.0;
    double fixedWidth = 0;
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < count; ++i) {
      const TColumnNeed n = i < needs.size() ? needs[i] : TColumnNeed{};
      widths[i] = std::max<double>(std::max(n.Caption, 0), std::min<double>(std::max(n.Contents, 0), longest));
      if (n.FreeText && std::max(n.Contents, 0) > std::max(n.Caption, 0)) {
        widths[i] = need[i];
        free.push_back(i);
      } else {
        fixedWidth += widths[i];
      }
    }
    const auto captionOf = [&needs](std::size_t i) { return std::max(i < needs.size() ? needs[i].Caption : 0, 0); };
    double left = total - fixedWidth;
    // The cut width: the largest one at which the free texts fit into what is left.
    std::sort(free.begin(), free.end(), [&need](std::size_t a, std::size_t b) { return need[a] < need[b]; });
    double cut = 0;
    for (std::size_t k = 0; k < free.size(); ++k) {
      const std::size_t rest = free.size() - k;
      if (need[free[k]] * rest <= left) {
        left -= need[free[k]];
        continue;
      }
      cut = left / static_cast<double>(rest);
      for (std::size_t j = k; j < free.size(); ++j) widths[free[j]] = std::max<double>(cut, captionOf(free[j]));
      break;
    }
  }
  // Whole pixels rounded along the running total, so that they add up to it.
  std::vector<int> result(count);
  double running = 0;
  int placed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    running += widths[i];
    result[i] = static_cast<int>(std::lround(running)) - placed;
    placed += result[i];
  }
  return result;
}

TSelectResultRows::TSelectResultRows() : FSearch(std::make_unique<TListSearch>(this)) {
  FSumColumns.Include(0);
  FSumTypes.Include(ctCurrency);
}

TSelectResultRows::~TSelectResultRows() = default;

TSelectResult* TSelectResultRows::Result() const { return FQuery ? &FQuery->FResult : nullptr; }

bool TSelectResultRows::IsColumnShown(uint32_t columnId) const {
  if (columnId == FIdColumn && FIdColumn != 0) return FShowIdColumn;
  return !FHiddenColumns.Contains(columnId);
}

// ---- rows and refresh

void TSelectResultRows::Reload(bool keepResult) {
  // The id noted when the selection last changed: the query may have replaced the rows' records
  // since (a list runs its query before it refills), so they are not read here.
  const uint32_t id = FIdColumn != 0 ? FSelectedId : 0;
  const uint32_t kind = FSelectedKind;
  if (!keepResult && FQuery) FQuery->Execute();
  // The refill's own word of the selection would tell of none, and the window would take what it
  // offers for the selected row away while the row is selected again: the selection is told once,
  // as it stands after the row of the id was found.
  FHoldSelectionNotice = true;
  try {
    RefillFromResult();
  } catch (...) {
    FHoldSelectionNotice = false;
    throw;
  }
  FHoldSelectionNotice = false;
  if (id > 0) {
    const int row = FirstRowWithKey(id, kind);
    if (row >= 0) {
      SelectOnly(row);
      ViewScrollTo(row);
    }
  }
  UpdateSums();
  DoSelectionChanged();
}

void TSelectResultRows::RefillFromResult() {
  TSelectResult* result = Result();
  FSortRanksValid = false;
  FRows.clear();
  FRowPlaces.clear();
  FSelected.clear();
  FSelectedId = 0;
  FSelectedKind = 0;
  FFocused = -1;
  if (!result) return;
  BeginFormatting();
  SyncHeaderFilters();
  for (auto& f : FFilters) {
    f->FColumnIndex = result->IndexOfColumn(f->FColumnId);
    if (!f->FPanel) continue;
    // A panel that makes its values when first used has the shown texts it reads written then.
    const auto column = static_cast<uint32_t>(f->FColumnIndex);
    f->FPanel->FPrepareValues = nullptr;
    if (ReadsShownTexts(*f, *result)) {
      if (f->FPanel->MakesValuesWhenUsed())
        f->FPanel->FPrepareValues = [this, column] { FormatColumn(column); };
      else
        FormatColumn(column);
    }
    f->FPanel->LoadDistinctValues(*result, f->FColumnId);
    f->FPanel->SetDescription(result->ColumnAlias(static_cast<uint32_t>(f->FColumnIndex)) + ":");
    f->NoteRowValues(*result);
  }
  if (FSearchFrame && FSearchAutoColumns && OnFillSearchColumns) OnFillSearchColumns(*result, FHiddenColumns);
  if (FAutoAlign) {
    std::vector<uint8_t> alignments;
    for (uint32_t c = 0; c < result->ColumnCount(); ++c)
      if (IsColumnShown(result->ColumnSymbol(c))) alignments.push_back(AlignmentOfType(result->ColumnType(c)));
    SetColumnAlignments(alignments);
  }
  FRefilling = true;
  BuildColumns();
  ApplyFilters();
  // The order the user chose by a column holds through every refill while the result has that
  // column (a save, a change of what the list shows); the query's order otherwise.
  // A list whose select changed with what it shows names the column by another id: the column of
  // the same caption is the one the user sees.
  int32_t userIndex = FLocalSort && FUserSortColumn != 0 ? result->IndexOfColumn(FUserSortColumn) : -1;
  for (uint32_t c = 0; userIndex < 0 && FLocalSort && !FUserSortCaption.empty() && c < result->ColumnCount(); ++c)
    if (result->ColumnAlias(c) == FUserSortCaption && IsColumnShown(result->ColumnSymbol(c))) {
      userIndex = static_cast<int32_t>(c);
      FUserSortColumn = result->ColumnSymbol(c);
    }
  if (userIndex >= 0) {
    FSortColumn = FUserSortColumn;
    FSortIndex = userIndex;
    FAscending = FUserAscending;
  } else {
    const uint8_t mode = FQuery->OrderMode();
    FSortColumn = mode == 2 ? result->ColumnSymbol(FQuery->OrderBy()) : mode == 1 ? FQuery->OrderBy() : 0;
    FSortIndex = FSortColumn ? result->IndexOfColumn(FSortColumn) : -1;
    FAscending = FQuery->Ascending();
  }
  FRefilling = false;
  // The view is reset once, after the sort.
  PutRowsInOrder();
  RenumberRows();
  ViewRowsReset();
  ViewHeaderFiltersChanged();
  BuildSumCells();
  UpdateSums();
  if (FSearchFrame && OnResetFound) OnResetFound();
  DoRowsChanged();
  if (!FHoldSelectionNotice) DoSelectionChanged();
}

void TSelectResultRows::BuildColumns() {
  FColumnIds.clear();
  const TSelectResult* result = Result();
  for (uint32_t c = 0; result && c < result->ColumnCount(); ++c)
    if (IsColumnShown(result->ColumnSymbol(c))) FColumnIds.push_back(result->ColumnSymbol(c));
  ViewColumnsBuilt();
}

void TSelectResultRows::BeginFormatting() {
  const TSelectResult* result = Result();
  FShownIndex.clear();
  FColumnFormatted.clear();
  FRowFormatted.clear();
  FResultIndexesValid = false;
  FColumnOrders.clear();
  FSumValues.clear();
  if (!result) return;
  int32_t shown = 0;
  for (uint32_t c = 0; c < result->ColumnCount(); ++c)
    FShownIndex.push_back(IsColumnShown(result->ColumnSymbol(c)) ? shown++ : -1);
  FFormatDigits = FColumnData.size() == static_cast<std::size_t>(shown) ? FColumnData : std::vector<int32_t>();
  FColumnFormatted.assign(result->ColumnCount(), 0);
  FRowFormatted.assign(result->RecordCount(), 0);
  ClearZeroDates();
}

void TSelectResultRows::ClearZeroDates() {
  TSelectResult* result = Result();
  // The shown date columns, read together in one walk over the records; per column the text
  // read last, since answers come mostly in date order and a text like the one before needs no
  // reading.
  struct TDateColumn {
    uint32_t Column;
    uint32_t Type;
    std::string Last;
    bool LastZero = false;
  };
  std::vector<TDateColumn> dates;
  for (uint32_t c = 0; c < FShownIndex.size(); ++c) {
    if (FShownIndex[c] < 0) continue;
    const uint32_t type = result->ColumnType(c);
    if (type == ctDate || type == ctDateTime || type == ctTime) dates.push_back({c, type, {}});
  }
  if (dates.empty()) return;
  // Only the value is emptied here (which costs no text of its own): the cell's display text, the
  // window's own for it included, is written when the cell is first shown, from the empty value.
  for (uint32_t r = 0; r < result->RecordCount(); ++r) {
    TSelectRecord* record = result->RecordAt(r);
    for (TDateColumn& d : dates) {
      TSelectField* field = record->FieldAt(d.Column);
      if (!field) continue;
      const std::string_view value = field->Value();
      if (value.empty()) continue;
      if (value != d.Last) {
        d.Last = value;
        const uint32_t type = d.Type;
        d.LastZero = (type == ctDate ? field->AsDate() : type == ctTime ? field->AsTime() : field->AsDateTime()) == 0;
      }
      if (d.LastZero) field->SetValue({});
    }
  }
}

bool TSelectResultRows::IsRowNumberColumn(uint32_t column) const {
  const TSelectResult* result = Result();
  return HasRowNumberColumn() && result && result->ColumnSymbol(column) == FIdColumn;
}

void TSelectResultRows::FormatCell(TSelectResult& result, TSelectRecord& record, uint32_t row, uint32_t column) {
  TSelectField* field = record.FieldAt(column);
  if (!field) return;
  bool format = true;
  if (OnFormatCell) OnFormatCell(result, row, column, format);
  if (!format) return;
  // HasDisplayRule names the types this formats.
  switch (result.ColumnType(column)) {
  case ctText: field->SetDisplay(ReplaceLineBreaks(field->Value(), " ")); break;
  case ctDouble:
  case ctCurrency:
    // Without digits given for the list, and unless the list's own formatting showed it, a
    // number keeps its decimals and a rate or quantity loses its trailing zeros ("1.000000"
    // shows "1", "4.223100" shows "4,2231"), always with the user's separators.
    {
      const bool amount = result.ColumnType(column) == ctCurrency;
      if (!FFormatDigits.empty())
        field->SetDisplay(
            FormatNumber(field->Value(), FFormatDigits[static_cast<std::size_t>(FShownIndex[column])], amount));
      else if (!field->Value().empty() && field->Display().empty()) {
        std::string shown = FormatNumber(field->Value(), -1, amount);
        if (result.ColumnType(column) == ctDouble && field->Value().find('.') != std::string_view::npos)
          shown = TrimTrailingZeros(shown);
        field->SetDisplay(shown);
      }
      break;
    }
  case ctDate:
    if (field->AsDate() != 0)
      field->SetDisplay(DateToStrRegional(field->AsDate()));
    else
      field->SetValue({});
    break;
  case ctDateTime:
    if (field->AsDateTime() != 0)
      field->SetDisplay(DateTimeToStrRegional(field->AsDateTime()));
    else
      field->SetValue({});
    break;
  case ctTime:
    if (field->AsTime() != 0)
      field->SetDisplay(TimeToStrRegional(field->AsTime()));
    else
      field->SetValue({});
    break;
  case ctBoolean: field->SetDisplay(BoolToStrLng(field->AsBoolean())); break;
  default: break;
  }
}

void TSelectResultRows::FormatRow(uint32_t row) {
  TSelectResult* result = Result();
  if (!result || row >= result->RecordCount()) return;
  if (row < FRowFormatted.size()) {
    if (FRowFormatted[row]) return;
    FRowFormatted[row] = 1;
  }
  TSelectRecord* record = result->RecordAt(row);
  for (uint32_t c = 0; c < FShownIndex.size(); ++c)
    if (FShownIndex[c] >= 0 && !FColumnFormatted[c] && !IsRowNumberColumn(c)) FormatCell(*result, *record, row, c);
}

void TSelectResultRows::FormatColumn(uint32_t column) {
  TSelectResult* result = Result();
  if (!result || column >= FShownIndex.size() || FColumnFormatted[column]) return;
  FColumnFormatted[column] = 1;
  if (FShownIndex[column] < 0 || IsRowNumberColumn(column)) return;
  // A column shown as its values, unless the window formats cells itself, has nothing to write.
  if (!OnFormatCell && !HasDisplayRule(result->ColumnType(column))) return;
  for (uint32_t r = 0; r < result->RecordCount(); ++r)
    if (r >= FRowFormatted.size() || !FRowFormatted[r]) FormatCell(*result, *result->RecordAt(r), r, column);
}

void TSelectResultRows::FormatCellTexts() {
  for (uint32_t c = 0; c < FShownIndex.size(); ++c) FormatColumn(c);
}

int32_t TSelectResultRows::ResultIndexOf(const TSelectRecord* record) {
  const TSelectResult* result = Result();
  if (!result) return -1;
  const auto find = [&]() -> int32_t {
    const auto it =
        std::lower_bound(FResultIndexes.begin(), FResultIndexes.end(), record,
                         [](const auto& entry, const TSelectRecord* r) { return std::less<>()(entry.first, r); });
    if (it == FResultIndexes.end() || it->first != record) return -1;
    return it->second < result->RecordCount() && result->RecordAt(it->second) == record
               ? static_cast<int32_t>(it->second)
               : -1;
  };
  if (FResultIndexesValid) {
    const int32_t index = find();
    if (index >= 0) return index;
  }
  // Built on the first look-up after a refill, and again for a record added or moved since.
  FResultIndexes.clear();
  FResultIndexes.reserve(result->RecordCount());
  for (uint32_t r = 0; r < result->RecordCount(); ++r) FResultIndexes.emplace_back(result->RecordAt(r), r);
  std::sort(FResultIndexes.begin(), FResultIndexes.end());
  FResultIndexesValid = true;
  return find();
}

int32_t TSelectResultRows::KnownResultIndex(std::size_t row) const {
  const TSelectResult* result = Result();
  if (!result || row >= FRows.size() || row >= FRowPlaces.size()) return -1;
  const uint32_t place = FRowPlaces[row];
  return place < result->RecordCount() && result->RecordAt(place) == FRows[row] ? static_cast<int32_t>(place) : -1;
}

int32_t TSelectResultRows::VisibleResultIndex(std::size_t row) {
  const int32_t known = KnownResultIndex(row);
  if (known >= 0 || row >= FRows.size()) return known;
  return ResultIndexOf(FRows[row]);
}

std::string_view TSelectResultRows::CellText(int row, int listColumn) {
  constexpr std::string_view none;
  const TSelectResult* result = Result();
  if (!result || row < 0 || row >= GetVisibleRowCount()) return none;
  const TSelectRecord* record = FRows[static_cast<std::size_t>(row)];
  const int32_t column = result->IndexOfColumn(GetColumnField(listColumn));
  if (column < 0) return none;
  const int32_t index = VisibleResultIndex(static_cast<std::size_t>(row));
  if (index >= 0) FormatRow(static_cast<uint32_t>(index));
  const TSelectField* field = record->FieldAt(static_cast<uint32_t>(column));
  return field ? field->Shown() : none;
}

std::string TSelectResultRows::FormatNumber(std::string_view value, int digits, bool amount) const {
  if (digits < 0) {
    const std::size_t point = value.find('.');
    digits = point == std::string_view::npos ? 0 : static_cast<int>(value.size() - point - 1);
  }
  if (amount) {
    const Currency stored = StrToCurrDot(value); // untyped: a stored amount
    return CurrToStrLng(stored, digits, /*useUserLocale=*/true, /*plusSign=*/false);
  }
  const double number = StrToFloatDot(value); // untyped: a stored number
  return FloatToStrLng(number, digits, /*useUserLocale=*/true, /*plusSign=*/false);
}

int TSelectResultRows::IndexOfRecord(const TSelectRecord* record) const {
  const auto it = std::find(FRows.begin(), FRows.end(), record);
  return it == FRows.end() ? -1 : static_cast<int>(it - FRows.begin());
}

void TSelectResultRows::RemoveRecord(TSelectRecord* record) {
  const int index = IndexOfRecord(record);
  if (index < 0) return;
  const int32_t place = VisibleResultIndex(static_cast<std::size_t>(index));
  FRows.erase(FRows.begin() + index);
  FSelected.erase(FSelected.begin() + index);
  if (static_cast<std::size_t>(index) < FRowPlaces.size()) FRowPlaces.erase(FRowPlaces.begin() + index);
  if (FFocused == index)
    FFocused = -1;
  else if (FFocused > index)
    --FFocused;
  NoteSelectedId();
  if (place >= 0) {
    const auto erase = [place](auto& values) {
      if (static_cast<std::size_t>(place) < values.size()) values.erase(values.begin() + place);
    };
    erase(FRowFormatted);
    for (TSumValues& sum : FSumValues) {
      erase(sum.Values);
      erase(sum.Present);
    }
    for (uint32_t& p : FRowPlaces)
      if (p > static_cast<uint32_t>(place)) --p;
  }
  // The panels' values still to be made come from the answer as the refill left it.
  for (auto& f : FFilters)
    if (f->FPanel) f->FPanel->EnsureValues();
  if (TSelectResult* result = Result()) result->Remove(record);
  FResultIndexesValid = false;
  FColumnOrders.clear();
  FSortRanksValid = false;
  // The records after it moved up one place.
  for (auto& f : FFilters) f->ForgetRowTexts();
  ViewRowsReset();
}

uint32_t TSelectResultRows::GetColumnField(int listColumn) const {
  if (listColumn < 0 || listColumn >= static_cast<int>(FColumnIds.size())) return 0;
  return FColumnIds[static_cast<std::size_t>(listColumn)];
}

// ---- selection

int TSelectResultRows::GetSelectedCount() const {
  return static_cast<int>(std::count(FSelected.begin(), FSelected.end(), 1));
}

TSelectRecord* TSelectResultRows::GetSelectedRecord(int index) const {
  int seen = 0;
  for (std::size_t i = 0; i < FSelected.size(); ++i)
    if (FSelected[i] && seen++ == index) return FRows[i];
  return nullptr;
}

uint32_t TSelectResultRows::GetSelectedId(int index) const {
  const TSelectRecord* record = GetSelectedRecord(index);
  if (!record || FIdColumn == 0) return 0;
  const TSelectField* field = record->FieldBySymbol(FIdColumn);
  return field ? static_cast<uint32_t>(field->AsInteger()) : 0;
}

void TSelectResultRows::NoteSelectedId() {
  FSelectedId = FIdColumn != 0 ? GetSelectedId(0) : 0;
  FSelectedKind = 0;
  if (FSelectedId == 0 || FKindColumn == 0) return;
  const TSelectField* kind = GetSelectedRecord(0)->FieldBySymbol(FKindColumn);
  FSelectedKind = kind ? kind->AsUnsigned() : 0;
}

int TSelectResultRows::FirstRowWithKey(uint32_t id, uint32_t kind) const {
  const TSelectResult* result = Result();
  if (FKindColumn == 0 || !result) return FirstRowWithId(id);
  const int32_t idColumn = result->IndexOfColumn(FIdColumn);
  const int32_t kindColumn = result->IndexOfColumn(FKindColumn);
  if (idColumn < 0) return -1;
  if (kindColumn < 0) return FirstRowWithId(id);
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const TSelectField* rowId = FRows[i]->FieldAt(static_cast<uint32_t>(idColumn));
    const TSelectField* rowKind = FRows[i]->FieldAt(static_cast<uint32_t>(kindColumn));
    if (rowId && rowKind && rowId->AsUnsigned() == id && rowKind->AsUnsigned() == kind) return static_cast<int>(i);
  }
  return -1;
}

int TSelectResultRows::FirstRowWithId(uint32_t id) const {
  const TSelectResult* result = Result();
  if (FIdColumn == 0 || !result) return -1;
  const int32_t column = result->IndexOfColumn(FIdColumn);
  if (column < 0) return -1;
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const TSelectField* field = FRows[i]->FieldAt(static_cast<uint32_t>(column));
    if (field && field->AsUnsigned() == id) return static_cast<int>(i);
  }
  return -1;
}

void TSelectResultRows::SelectOnly(int index) {
  std::fill(FSelected.begin(), FSelected.end(), 0);
  if (index >= 0 && index < static_cast<int>(FSelected.size())) FSelected[static_cast<std::size_t>(index)] = 1;
  FFocused = index;
  NoteSelectedId();
  ViewSelectionChanged();
}

void TSelectResultRows::SelectRow(int index) {
  SelectOnly(index);
  ViewScrollTo(index);
  UpdateSums();
  // The row is the current one as a click makes it: the window enables what it allows.
  DoSelectionChanged();
}

void TSelectResultRows::SelectRowByRecord(const TSelectRecord* record) { SelectRow(IndexOfRecord(record)); }

void TSelectResultRows::SelectRowById(uint32_t id) {
  const int row = FirstRowWithId(id);
  if (row >= 0) SelectRow(row);
}

void TSelectResultRows::AddToSelection(int index) {
  if (index < 0 || index >= static_cast<int>(FSelected.size())) return;
  FSelected[static_cast<std::size_t>(index)] = 1;
  NoteSelectedId();
  ViewSelectionChanged();
  UpdateSums();
}

void TSelectResultRows::AddToSelectionByRecord(const TSelectRecord* record) { AddToSelection(IndexOfRecord(record)); }

void TSelectResultRows::AddToSelectionById(uint32_t id) { AddToSelection(FirstRowWithId(id)); }

bool TSelectResultRows::IsRowSelected(int index) const {
  return index >= 0 && index < static_cast<int>(FSelected.size()) && FSelected[static_cast<std::size_t>(index)];
}

bool TSelectResultRows::IsRecordSelected(const TSelectRecord* record) const {
  return IsRowSelected(IndexOfRecord(record));
}

void TSelectResultRows::ClearSelection() {
  if (GetSelectedCount() == 0) return;
  SelectOnly(-1);
  if (FSearchFrame && OnResetFound) OnResetFound();
}

void TSelectResultRows::SelectAll() {
  std::fill(FSelected.begin(), FSelected.end(), 1);
  NoteSelectedId();
  ViewSelectionChanged();
  UpdateSums();
  // Told as a selection made in the view is: the window enables what the selection allows.
  DoSelectionChanged();
}

void TSelectResultRows::SetSelectionFromView(const std::vector<int>& selected, int focused) {
  std::fill(FSelected.begin(), FSelected.end(), 0);
  for (int i : selected)
    if (i >= 0 && i < static_cast<int>(FSelected.size())) FSelected[static_cast<std::size_t>(i)] = 1;
  FFocused = focused;
  NoteSelectedId();
  if (selected.empty() && FSearchFrame && OnResetFound) OnResetFound();
  UpdateSums();
  DoSelectionChanged();
}

void TSelectResultRows::SwapRows(int a, int b) {
  if (a < 0 || b < 0) return;
  std::swap(FRows[static_cast<std::size_t>(a)], FRows[static_cast<std::size_t>(b)]);
  if (static_cast<std::size_t>(std::max(a, b)) < FRowPlaces.size())
    std::swap(FRowPlaces[static_cast<std::size_t>(a)], FRowPlaces[static_cast<std::size_t>(b)]);
  FRowsInRankOrder = false;
  std::swap(FSelected[static_cast<std::size_t>(a)], FSelected[static_cast<std::size_t>(b)]);
  NoteSelectedId();
  ViewRowsReset();
  ViewSelectionChanged();
}

void TSelectResultRows::SwapRecords(const TSelectRecord* a, const TSelectRecord* b) {
  SwapRows(IndexOfRecord(a), IndexOfRecord(b));
}

// ---- sorting

void TSelectResultRows::SortByColumn(uint32_t columnId) {
  if (!FLocalSort && columnId != FSortColumn) {
    if (FQuery) FQuery->SetOrderByColumn(columnId);
    Reload(false);
    return;
  }
  if (columnId == FSortColumn) {
    FAscending = !FAscending;
  } else {
    FSortColumn = columnId;
    FSortIndex = Result() ? Result()->IndexOfColumn(columnId) : -1;
    FAscending = true;
  }
  NoteUserSort();
  SortRows();
  ViewScrollTo(FFocused);
  RenumberRows();
}

void TSelectResultRows::NoteUserSort() {
  FUserSortColumn = FSortColumn;
  FUserAscending = FAscending;
  const TSelectResult* result = Result();
  FUserSortCaption = result && FSortIndex >= 0 && static_cast<uint32_t>(FSortIndex) < result->ColumnCount()
                         ? result->ColumnAlias(static_cast<uint32_t>(FSortIndex))
                         : std::string();
}

void TSelectResultRows::SetSortOrder(uint32_t columnId, bool ascending) {
  if (!FLocalSort) return;
  FSortColumn = columnId;
  FSortIndex = Result() ? Result()->IndexOfColumn(columnId) : -1;
  FAscending = ascending;
  NoteUserSort();
  SortRows();
  ViewScrollTo(FFocused);
  RenumberRows();
}

int TSelectResultRows::CompareRows(const TSelectRecord* a, const TSelectRecord* b) const {
  if (FRefilling || !FLocalSort || FSortColumn == 0 || a == b || FSortIndex < 0) return 0;
  int result = 0;
  if (OnCompareRows) {
    OnCompareRows(*a, *b, result);
  } else {
    const TSelectField* fa = a->FieldAt(static_cast<uint32_t>(FSortIndex));
    const TSelectField* fb = b->FieldAt(static_cast<uint32_t>(FSortIndex));
    result = CompareValuesByType(fa ? fa->Value() : std::string_view(), fb ? fb->Value() : std::string_view(),
                                 static_cast<int>(Result()->ColumnType(static_cast<uint32_t>(FSortIndex))));
  }
  return FAscending ? result : -result;
}

void TSelectResultRows::SortRows() {
  if (!PutRowsInOrder()) return;
  ViewRowsReset();
  ViewSelectionChanged();
}

bool TSelectResultRows::PutRowsInOrder() {
  if (FRefilling || !FLocalSort || FSortColumn == 0 || FSortIndex < 0 || FRows.empty()) return false;
  FBusy = true;
  if (OnBeforeSort) OnBeforeSort();
  // The selection marks and the places in the result travel with their records.
  std::vector<TRowEntry> rows;
  rows.reserve(FRows.size());
  const TSelectRecord* focused =
      FFocused >= 0 && FFocused < static_cast<int>(FRows.size()) ? FRows[static_cast<std::size_t>(FFocused)] : nullptr;
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const int32_t place = KnownResultIndex(i);
    rows.push_back({FRows[i], FSelected.empty() ? uint8_t{0} : FSelected[i],
                    place >= 0 ? static_cast<uint32_t>(place) : kNoPlace});
  }
  if (OnCompareRows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const auto& x, const auto& y) { return CompareRows(x.Record, y.Record) < 0; });
  } else if (!(FRowsInRankOrder && SortRanksCurrent())) {
    if (!SortRanksCurrent()) BuildSortRanks();
    if (!SortInResultOrder(rows)) SortByRecordRanks(rows);
  }
  FRowPlaces.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    FRows[i] = rows[i].Record;
    FSelected[i] = rows[i].Selected;
    FRowPlaces[i] = rows[i].Place;
  }
  if (focused) FFocused = IndexOfRecord(focused);
  NoteSelectedId();
  if (OnAfterSort) OnAfterSort();
  FBusy = false;
  return true;
}

bool TSelectResultRows::SortInResultOrder(std::vector<TRowEntry>& rows) const {
  const TSelectResult* result = Result();
  const uint32_t count = result ? result->RecordCount() : 0;
  if (FRankOfIndex.size() != count) return false;
  // Each row goes to the place of the rank of its place in the result: distinct places, distinct
  // ranks. Rows whose places are not known yet stand in the result's order, as the filters leave
  // them, or are sorted otherwise.
  const bool placesKnown =
      std::all_of(rows.begin(), rows.end(), [count](const TRowEntry& row) { return row.Place < count; });
  std::vector<uint32_t> rowOfRank(count, kNoPlace);
  uint32_t place = 0;
  for (uint32_t i = 0; i < rows.size(); ++i, ++place) {
    if (placesKnown) {
      place = rows[i].Place;
    } else {
      while (place < count && result->RecordAt(place) != rows[i].Record) ++place;
      if (place == count) return false;
    }
    // A record shown twice has one place for two rows.
    if (rowOfRank[FRankOfIndex[place]] != kNoPlace) return false;
    rowOfRank[FRankOfIndex[place]] = i;
    rows[i].Place = place;
  }
  std::vector<TRowEntry> sorted;
  sorted.reserve(rows.size());
  for (const uint32_t row : rowOfRank)
    if (row != kNoPlace) sorted.push_back(rows[row]);
  rows = std::move(sorted);
  return true;
}

void TSelectResultRows::SortByRecordRanks(std::vector<TRowEntry>& rows) {
  std::vector<std::pair<uint32_t, std::size_t>> ranked; // rank, position in rows
  ranked.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const uint32_t* rank = SortRankOf(rows[i].Record);
    if (!rank) { // a record added to the result since
      BuildSortRanks();
      rank = SortRankOf(rows[i].Record);
    }
    ranked.emplace_back(rank ? *rank : UINT32_MAX, i);
  }
  // Records of equal rank keep their order, as with the comparison itself.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<TRowEntry> sorted;
  sorted.reserve(rows.size());
  for (const auto& r : ranked) sorted.push_back(rows[r.second]);
  rows = std::move(sorted);
}

bool TSelectResultRows::RanksGiveTheOrder() const {
  return FLocalSort && !OnCompareRows && FSortColumn != 0 && FSortIndex >= 0 && SortRanksCurrent();
}

bool TSelectResultRows::SortRanksCurrent() const {
  return FSortRanksValid && FSortRanksIndex == FSortIndex && FSortRanksAscending == FAscending;
}

const TSelectResultRows::TColumnOrder& TSelectResultRows::ColumnOrder(uint32_t column) {
  const TSelectResult* result = Result();
  if (FColumnOrders.size() < result->ColumnCount()) FColumnOrders.resize(result->ColumnCount());
  TColumnOrder& made = FColumnOrders[column];
  const uint32_t count = result->RecordCount();
  if (made.Order.size() == count && count > 0) return made;
  made.Order.resize(count);
  std::iota(made.Order.begin(), made.Order.end(), 0u);
  made.RunStart.assign(count, 1);
  const uint32_t type = result->ColumnType(column);
  const int columnType = static_cast<int>(type);
  std::vector<std::string_view> values(count);
  for (uint32_t r = 0; r < count; ++r)
    if (const TSelectField* field = result->RecordAt(r)->FieldAt(column)) values[r] = field->Value();
  // Each key made once, the records of equal keys kept in the result's order; a run of equal
  // keys is marked so that the descending order keeps that order inside it too.
  const auto markRuns = [&](auto compare) {
    for (uint32_t i = 1; i < count; ++i) made.RunStart[i] = compare(made.Order[i - 1], made.Order[i]) != 0;
  };
  // An answer mostly comes in the order of its first column: no sorting when it already is.
  const auto sorted = [&](auto compare) {
    return std::is_sorted(made.Order.begin(), made.Order.end(),
                          [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
  };
  if (type == ctVarchar || type == ctText || type == ctSelectText) {
    // Texts (CompareValuesByType compares these types so): the letter keys of all in one buffer,
    // which is made at the size every key may take and written without being cleared first; the
    // texts of the same letters then by their whole keys.
    std::size_t room = 0;
    for (const std::string_view value : values) room += LetterKeyRoom(value.size());
    const auto keys = std::make_unique_for_overwrite<char[]>(room);
    std::vector<std::size_t> ends(count + 1, 0);
    char* end = keys.get();
    for (uint32_t r = 0; r < count; ++r) {
      end = WriteLetterKey(end, values[r]);
      ends[r + 1] = static_cast<std::size_t>(end - keys.get());
    }
    const std::string_view all(keys.get(), ends[count]);
    const auto compare = [&](uint32_t a, uint32_t b) {
      const int sign = all.substr(ends[a], ends[a + 1] - ends[a]).compare(all.substr(ends[b], ends[b + 1] - ends[b]));
      return (sign > 0) - (sign < 0);
    };
    if (sorted(compare))
      markRuns(compare);
    else
      made.Order = KeyOrder(all, ends, made.RunStart);
    OrderSameLetters(values, made.Order, made.RunStart);
  } else if (ComparesAsNumber(columnType)) {
    // The numbers beside their records, sorted as pairs: no look-up of a key per comparison.
    std::vector<std::pair<double, uint32_t>> numbers(count);
    for (uint32_t r = 0; r < count; ++r) numbers[r] = {*ComparedNumber(values[r], columnType), r};
    const auto compare = [&](uint32_t a, uint32_t b) { return CompareNumbers(numbers[a].first, numbers[b].first); };
    if (!sorted(compare)) {
      std::vector<std::pair<double, uint32_t>> order = numbers;
      std::stable_sort(order.begin(), order.end(),
                       [](const auto& x, const auto& y) { return CompareNumbers(x.first, y.first) < 0; });
      for (uint32_t i = 0; i < count; ++i) made.Order[i] = order[i].second;
    }
    markRuns(compare);
  } else {
    const auto compare = [&](uint32_t a, uint32_t b) { return CompareValuesByType(values[a], values[b], columnType); };
    if (!sorted(compare))
      std::stable_sort(made.Order.begin(), made.Order.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    markRuns(compare);
  }
  return made;
}

void TSelectResultRows::BuildSortRanks() {
  FSortRanks.clear();
  FRankOfIndex.clear();
  FRowsInRankOrder = false;
  FSortRanksValid = true;
  FSortRanksIndex = FSortIndex;
  FSortRanksAscending = FAscending;
  const TSelectResult* result = Result();
  if (!result || FSortIndex < 0) return;
  const uint32_t count = result->RecordCount();
  const TColumnOrder& made = ColumnOrder(static_cast<uint32_t>(FSortIndex));
  std::vector<uint32_t> order;
  if (FAscending) {
    order = made.Order;
  } else {
    // The runs of equal keys from the last, each in its own order.
    order.reserve(count);
    for (uint32_t end = count; end > 0;) {
      uint32_t start = end - 1;
      while (start > 0 && !made.RunStart[start]) --start;
      order.insert(order.end(), made.Order.begin() + start, made.Order.begin() + end);
      end = start;
    }
  }
  FRankOfIndex.assign(count, 0);
  for (uint32_t i = 0; i < count; ++i) FRankOfIndex[order[i]] = i;
}

const uint32_t* TSelectResultRows::SortRankOf(const TSelectRecord* record) {
  // The ranks by record address, made at the first look-up after the ranks.
  const TSelectResult* result = Result();
  if (FSortRanks.empty() && result && FRankOfIndex.size() == result->RecordCount()) {
    FSortRanks.reserve(FRankOfIndex.size());
    for (uint32_t r = 0; r < FRankOfIndex.size(); ++r) FSortRanks.emplace_back(result->RecordAt(r), FRankOfIndex[r]);
    std::sort(FSortRanks.begin(), FSortRanks.end());
  }
  const auto it =
      std::lower_bound(FSortRanks.begin(), FSortRanks.end(), record,
                       [](const auto& entry, const TSelectRecord* r) { return std::less<>()(entry.first, r); });
  return it != FSortRanks.end() && it->first == record ? &it->second : nullptr;
}

bool TSelectResultRows::HasRowNumberColumn() const {
  return !FColumnIds.empty() && FRowNumbers && FColumnIds.front() == FIdColumn;
}

void TSelectResultRows::RenumberRows() {
  if (!HasRowNumberColumn()) return;
  // The numbers are the column's texts: what a filter of it folded is stale.
  for (auto& f : FFilters)
    if (f->FColumnId == FIdColumn) {
      if (f->FPanel) f->FPanel->EnsureValues();
      f->ForgetRowTexts();
    }
  for (std::size_t i = 0; i < FRows.size(); ++i)
    if (TSelectField* f = FRows[i]->FieldBySymbol(FIdColumn)) f->SetDisplay(std::to_string(i + 1));
}

void TSelectResultRows::SetVisibleColumns(const TColumnSet& columns) {
  for (unsigned id = 1; id < 4096; ++id) {
    if (columns.Contains(id))
      FHiddenColumns.Exclude(id);
    else
      FHiddenColumns.Include(id);
  }
}

// ---- filters

TListFilter* TSelectResultRows::AttachFilter(uint32_t columnId, int32_t kind, TListFilterPanel* panel, uint8_t group) {
  auto filter = std::make_unique<TListFilter>();
  filter->FPanel = panel;
  filter->FKind = kind;
  filter->FColumnId = columnId;
  filter->FColumnIndex = Result() ? Result()->IndexOfColumn(columnId) : -1;
  filter->FGroup = group;
  if (panel) {
    panel->FFilter = filter.get();
    panel->FOnChange = [this](TListFilterPanel&) { Refilter(); };
  }
  FFilters.push_back(std::move(filter));
  return FFilters.back().get();
}

void TSelectResultRows::DestroyFilter(std::size_t index) {
  TListFilterPanel* panel = FFilters[index]->FPanel;
  if (panel) {
    panel->FOnChange = nullptr;
    panel->FPrepareValues = nullptr;
    panel->FFilter = nullptr;
  }
  FFilters.erase(FFilters.begin() + static_cast<std::ptrdiff_t>(index));
  const auto own =
      std::find_if(FHeaderPanels.begin(), FHeaderPanels.end(), [panel](const auto& p) { return p.get() == panel; });
  if (own == FHeaderPanels.end()) return;
  ViewHeaderFilterDestroyed(own->get());
  FHeaderPanels.erase(own);
}

void TSelectResultRows::DetachFilter(uint32_t columnId) {
  for (std::size_t i = 0; i < FFilters.size(); ++i)
    if (FFilters[i]->FColumnId == columnId) {
      DestroyFilter(i);
      ViewHeaderFiltersChanged();
      return;
    }
}

TListHeaderMultifilter* TSelectResultRows::AddHeaderFilter(uint32_t columnId) {
  FHeaderPanels.push_back(std::make_unique<TListHeaderMultifilter>());
  TListHeaderMultifilter* panel = FHeaderPanels.back().get();
  AttachFilter(columnId, fkText, panel, fgAll);
  return panel;
}

bool TSelectResultRows::IsHeaderFilter(const TListFilter* filter) const {
  return filter && dynamic_cast<const TListHeaderMultifilter*>(filter->FPanel) != nullptr;
}

bool TSelectResultRows::IsColumnFilterable(uint32_t columnId) const {
  if (!FHeaderFiltersOn || FNoHeaderFilter.Contains(columnId) || FHiddenColumns.Contains(columnId)) return false;
  return columnId != FIdColumn || FShowIdColumn;
}

TListFilter* TSelectResultRows::FindHeaderFilter(uint32_t columnId) const {
  for (const auto& f : FFilters)
    if (f->FColumnId == columnId && IsHeaderFilter(f.get())) return f.get();
  return nullptr;
}

int TSelectResultRows::GetHeaderFilterCount() const {
  return static_cast<int>(
      std::count_if(FFilters.begin(), FFilters.end(), [this](const auto& f) { return IsHeaderFilter(f.get()); }));
}

TListFilter* TSelectResultRows::GetHeaderFilter(int index) const {
  int seen = 0;
  for (const auto& f : FFilters)
    if (IsHeaderFilter(f.get()) && seen++ == index) return f.get();
  return nullptr;
}

TListFilter* TSelectResultRows::FindFilter(uint32_t columnId) const {
  for (const auto& f : FFilters)
    if (f->FColumnId == columnId) return f.get();
  return nullptr;
}

void TSelectResultRows::SyncHeaderFilters() {
  const TSelectResult* result = Result();
  if (!result) return;
  for (uint32_t c = 0; c < result->ColumnCount(); ++c) {
    const uint32_t id = result->ColumnSymbol(c);
    if (IsColumnFilterable(id) && !HasHeaderFilter(id)) AddHeaderFilter(id);
  }
  for (std::size_t i = FFilters.size(); i-- > 0;) {
    const TListFilter* f = FFilters[i].get();
    if (IsHeaderFilter(f) && (result->IndexOfColumn(f->FColumnId) < 0 || !IsColumnFilterable(f->FColumnId)))
      DestroyFilter(i);
  }
}

void TSelectResultRows::ApplyFilters() {
  FRows.clear();
  FRowPlaces.clear();
  FSelected.clear();
  FSelectedId = 0;
  FSelectedKind = 0;
  FFocused = -1;
  const TSelectResult* result = Result();
  if (!result) return;
  // Whether a panel is active, and what it tests, does not change while the rows are rebuilt.
  std::vector<TListFilter*> active;
  for (const auto& f : FFilters)
    if (f->FPanel && f->FPanel->IsActive()) active.push_back(f.get());
  // A filter compares the shown texts of its column.
  for (const TListFilter* f : active)
    if (ReadsShownTexts(*f, *result)) FormatColumn(static_cast<uint32_t>(f->FColumnIndex));
  struct TPass {
    const std::vector<TListFilter*>& Filters;
    ~TPass() {
      for (TListFilter* f : Filters) f->EndPass();
    }
  } passEnd{active};
  for (TListFilter* f : active) f->BeginPass(*result);
  FRows.reserve(result->RecordCount());
  FRowPlaces.reserve(result->RecordCount());
  // With the ranks of the sort in force each passing row goes to the place of its rank, so that
  // the rows need no sorting afterwards.
  const uint32_t count = result->RecordCount();
  FRowsInRankOrder = RanksGiveTheOrder() && FRankOfIndex.size() == count;
  std::vector<uint32_t> placeOfRank(FRowsInRankOrder ? count : 0, kNoPlace);
  for (uint32_t r = 0; r < count; ++r) {
    TSelectRecord* record = result->RecordAt(r);
    bool pass = true;
    int anyMatched = -1;
    int oneMatched = -1;
    for (const TListFilter* f : active) {
      const bool m = f->MatchesAt(*record, r);
      if (f->FGroup == fgAny && anyMatched == -1) anyMatched = 0;
      if (f->FGroup == fgExactlyOne && oneMatched == -1) oneMatched = 0;
      if (!m && f->FGroup == fgAll) {
        pass = false;
        break;
      }
      if (m && f->FGroup == fgAny) ++anyMatched;
      if (m && f->FGroup == fgExactlyOne) ++oneMatched;
    }
    if (!pass || anyMatched == 0 || (oneMatched != -1 && oneMatched != 1)) continue;
    if (FRowsInRankOrder) {
      placeOfRank[FRankOfIndex[r]] = r;
      continue;
    }
    FRows.push_back(record);
    FRowPlaces.push_back(r);
  }
  for (const uint32_t place : placeOfRank) {
    if (place == kNoPlace) continue;
    FRows.push_back(result->RecordAt(place));
    FRowPlaces.push_back(place);
  }
  FSelected.assign(FRows.size(), 0);
}

void TSelectResultRows::Refilter() {
  FRefilling = true;
  try {
    ApplyFilters();
  } catch (...) {
    FRefilling = false;
    PutRowsInOrder();
    RenumberRows();
    ViewRowsReset();
    throw;
  }
  FRefilling = false;
  PutRowsInOrder();
  RenumberRows();
  ViewRowsReset();
  ViewHeaderFiltersChanged();
  UpdateSums();
  DoRowsChanged();
}

void TSelectResultRows::DeactivateFilters() {
  for (auto& f : FFilters)
    if (f->FPanel) f->FPanel->SetActive(false);
}

void TSelectResultRows::ClearFilters() {
  for (auto& f : FFilters)
    if (f->FPanel) f->FPanel->ClearSelection();
}

void TSelectResultRows::SetFilter(uint32_t columnId, const std::string& text, bool active) {
  for (auto& f : FFilters) {
    if (f->FColumnId != columnId || !f->FPanel) continue;
    f->FPanel->SetActive(active);
    if (active) f->FPanel->SelectValue(text);
  }
}

void TSelectResultRows::LockFilter(uint32_t columnId, bool locked) {
  for (auto& f : FFilters)
    if (f->FColumnId == columnId && f->FPanel) f->FPanel->SetLocked(locked);
}

std::string TSelectResultRows::SaveFilterState() const {
  std::string text = "<filters>\r\n";
  for (const auto& f : FFilters) {
    if (!IsHeaderFilter(f.get())) continue;
    const TListFilterPanel& p = *f->FPanel;
    const int v = p.GetValueCount();
    const int x = p.GetExcludedCount();
    const bool positive = x >= v;
    text += "<filter column=\"" + std::to_string(f->FColumnId) + "\" rows=\"" + std::to_string(v + x) +
            "\" positive=\"" + (positive ? "1" : "0") + "\" >\r\n";
    const int n = positive ? v : x;
    for (int i = 0; i < n; ++i) {
      std::string value;
      FilterEntitiesIn(positive ? p.GetValue(i) : p.GetExcludedValue(i), value, 0);
      text += "<value>" + value + "</value>\r\n";
    }
    text += "</filter>\r\n";
  }
  return text + "</filters>\r\n";
}

void TSelectResultRows::LoadFilterState(const std::string& text) {
  struct TSaved {
    std::string Column, Rows, Positive;
    bool Complete = false;
    std::vector<std::string> Values;
  };
  std::vector<TSaved> saved;
  QXmlStreamReader xml(QByteArray::fromStdString(text));
  int depth = 0;
  bool root = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      if (depth == 1) {
        root = true;
      } else if (depth == 2) {
        const auto a = xml.attributes();
        TSaved s;
        s.Complete = a.hasAttribute("column") && a.hasAttribute("rows") && a.hasAttribute("positive");
        s.Column = a.value("column").toString().toStdString();
        s.Rows = a.value("rows").toString().toStdString();
        s.Positive = a.value("positive").toString().toStdString();
        saved.push_back(std::move(s));
      } else if (depth == 3) {
        saved.back().Values.push_back(xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString());
        --depth;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  if (xml.hasError() || !root) return;
  for (const TSaved& s : saved) {
    if (!s.Complete) continue;
    const uint32_t column = static_cast<uint32_t>(StrToIntSafe(s.Column)); // untyped: the list's saved layout
    const uint32_t rows = static_cast<uint32_t>(StrToIntSafe(s.Rows));     // untyped: the list's saved layout
    if (rows < s.Values.size()) continue;
    TListFilter* filter = FindFilter(column);
    if (!IsHeaderFilter(filter)) continue;
    static_cast<TListHeaderMultifilter*>(filter->FPanel)
        ->LoadValues(s.Values, rows, StrToIntSafe(s.Positive) != 0); // untyped: the saved layout
  }
  Refilter();
}

void TSelectResultRows::AttachSearch(IListSearchInput* frame, bool autoColumns) {
  FSearchFrame = frame;
  FSearchAutoColumns = autoColumns;
  FSearch->FFrame = frame;
}

// ---- sums

void TSelectResultRows::BuildSumCells() {
  FSumCells.clear();
  const TSelectResult* result = Result();
  if (!FShowSums || !result) return;
  for (uint32_t c = 0; c < result->ColumnCount(); ++c) {
    const uint32_t id = result->ColumnSymbol(c);
    const uint32_t type = result->ColumnType(c);
    if (IsSummedColumn(id, type)) FSumCells.push_back({id, type, {}});
  }
}

bool TSelectResultRows::IsSummedColumn(uint32_t columnId, uint32_t type) const {
  return FShowSums && IsColumnShown(columnId) && FSumTypes.Contains(type) &&
         (FSumColumns.Contains(0) || FSumColumns.Contains(columnId));
}

std::optional<Currency> TSelectResultRows::SummedValue(std::size_t row, int32_t place, int32_t column) {
  if (column < 0) return std::nullopt;
  const TSelectField* field = FRows[row]->FieldAt(static_cast<uint32_t>(column));
  bool include = field != nullptr;
  if (include && OnSumField) OnSumField(*field, include);
  if (!include) return std::nullopt;
  const Currency* value =
      place >= 0 ? SumValueAt(static_cast<uint32_t>(place), static_cast<uint32_t>(column)) : nullptr;
  return value ? *value : StrToCurrDot(field->Value()); // untyped: a stored amount
}

std::vector<std::string> TSelectResultRows::SumRangeTexts(uint32_t columnId) {
  const TSelectResult* result = Result();
  const int32_t column = result ? result->IndexOfColumn(columnId) : -1;
  if (column < 0 || !IsSummedColumn(columnId, result->ColumnType(static_cast<uint32_t>(column)))) return {};
  TWideSum positive, negative;
  FBusy = true;
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    const std::optional<Currency> value = SummedValue(i, VisibleResultIndex(i), column);
    if (!value) continue;
    (*value > Currency() ? positive : negative).Add(*value);
  }
  FBusy = false;
  return {SumText(positive.Held()), SumText(negative.Held())};
}

std::string TSelectResultRows::SumText(const std::optional<Currency>& sum) {
  if (!sum) return GTL_LngStr(kSumsSection, "SumNotHeld", LargestAmountText());
  return CurrToStrLng(*sum, 2, /*useUserLocale=*/true, /*plusSign=*/false);
}

void TSelectResultRows::UpdateSums() {
  bool show = true;
  if (OnSumsEnabled) OnSumsEnabled(show);
  // The shown cells' columns, summed together in one walk over the selected rows.
  std::vector<TSumCell*> summed;
  for (TSumCell& cell : FSumCells) {
    bool visible = show;
    if (visible && OnSumCellVisible) OnSumCellVisible(cell.ColumnId, visible);
    if (!visible) {
      cell.Text = "-";
      continue;
    }
    summed.push_back(&cell);
  }
  std::vector<TWideSum> sums(summed.size());
  const TSelectResult* result = Result();
  if (result && !summed.empty()) {
    std::vector<int32_t> columns;
    for (const TSumCell* cell : summed) columns.push_back(result->IndexOfColumn(cell->ColumnId));
    FBusy = true;
    for (std::size_t i = 0; i < FRows.size(); ++i) {
      if (!FSelected[i]) continue;
      const int32_t place = VisibleResultIndex(i);
      for (std::size_t c = 0; c < columns.size(); ++c)
        if (const std::optional<Currency> value = SummedValue(i, place, columns[c])) sums[c].Add(*value);
    }
    FBusy = false;
  }
  for (std::size_t i = 0; i < summed.size(); ++i) summed[i]->Text = SumText(sums[i].Held());
  ViewSumsChanged();
}

double TSelectResultRows::GetColumnSum(uint32_t columnId, bool selectedOnly) {
  const TSelectResult* result = Result();
  const int32_t column = result ? result->IndexOfColumn(columnId) : -1;
  if (column < 0) return 0;
  FBusy = true;
  double sum = 0;
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    if (selectedOnly && !FSelected[i]) continue;
    const TSelectField* field = FRows[i]->FieldAt(static_cast<uint32_t>(column));
    bool include = field != nullptr;
    if (include && OnSumField) OnSumField(*field, include);
    if (include) sum += field->AsFloat();
  }
  FBusy = false;
  return sum;
}

std::optional<Currency> TSelectResultRows::GetColumnSumCurrency(uint32_t columnId, bool selectedOnly) {
  const TSelectResult* result = Result();
  const int32_t column = result ? result->IndexOfColumn(columnId) : -1;
  if (column < 0) return Currency();
  FBusy = true;
  TWideSum sum;
  for (std::size_t i = 0; i < FRows.size(); ++i) {
    if (selectedOnly && !FSelected[i]) continue;
    const TSelectField* field = FRows[i]->FieldAt(static_cast<uint32_t>(column));
    bool include = field != nullptr;
    if (include && OnSumField) OnSumField(*field, include);
    if (!include) continue;
    const int32_t row = VisibleResultIndex(i);
    const Currency* value = row >= 0 ? SumValueAt(static_cast<uint32_t>(row), static_cast<uint32_t>(column)) : nullptr;
    sum.Add(value ? *value : StrToCurrDot(field->Value())); // untyped: a stored amount
  }
  FBusy = false;
  return sum.Held();
}

const Currency* TSelectResultRows::SumValueAt(uint32_t row, uint32_t column) {
  const TSelectResult* result = Result();
  if (!result || column >= result->ColumnCount() || row >= result->RecordCount()) return nullptr;
  if (FSumValues.size() < result->ColumnCount()) FSumValues.resize(result->ColumnCount());
  TSumValues& sum = FSumValues[column];
  if (sum.Present.size() != result->RecordCount()) {
    sum.Values.assign(result->RecordCount(), Currency());
    sum.Present.assign(result->RecordCount(), 0);
  }
  if (!sum.Present[row]) {
    const TSelectField* field = result->RecordAt(row)->FieldAt(column);
    if (!field) return nullptr;
    sum.Values[row] = StrToCurrDot(field->Value()); // untyped: a stored amount
    sum.Present[row] = 1;
  }
  return &sum.Values[row];
}

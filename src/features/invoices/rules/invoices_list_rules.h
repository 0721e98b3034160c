// The rules of the invoices list without its controls: which operations a selection allows, when
// a row is overdue, the texts of the number and due-date cells, which rows a sum leaves out, and
// whether rows share one currency.
#pragma once

#include "core/base/colors.h"
#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class TSelectRecord;

namespace tvx::invoiceslist {

// What a selection of n rows allows; rowKind is the first selected row's kind, read only in the
// all-kinds list (listKind dkNone).
struct TListEnabling {
  bool Open = false, Clone = false, Duplicate = false, CloneWithSlips = false;
  bool Correct = false, Nullify = false, DrawGDN = false, MakeFullyPaid = false;
  bool DeleteWithSlips = false, PrintSelected = false;
};
TListEnabling InvoicesListEnabling(int selected, Qmdataspace::TDocumentKind listKind,
                                   Qmdataspace::TDocumentKind rowKind, bool showPaymentTerms);

// What a row holds for its overdue test.
struct TOverdueRow {
  bool HasDueDate = false;     // the row has the due-date column
  bool HasPaymentFlag = false; // and the payment-information column
  bool PaymentsStored = false;
  Currency Remaining;
  std::string DueDate; // "yyyy-mm-dd"
};
// Red when highlighting is on, payments are stored, something remains, and the due date is set
// and lies overdueDays or more before today.
bool IsOverdue(const TOverdueRow& row, bool highlight, int32_t overdueDays, TDateTime today);
// The reading of a list record for the test.
TOverdueRow OverdueRowOf(const TSelectRecord& record);

// The text colour of a row's cells: red for an overdue row that is not selected, else the kind's
// colour; none (the system's highlight text) for a row selected in the focused list.
inline constexpr TColor kOverdueColor = 0x0000FF;
bool RowTextColor(Qmdataspace::TDocumentKind kind, bool selected, bool listFocused, bool overdue, TColor& color);

// The number cell: the number, and " (duplikat)" in the GUI language for a duplicate.
std::string NumberCellText(std::string_view number, bool duplicate);
// The due-date cell of a document without due date: "n/d" in the GUI language.
std::string NoDueDateText();

// Whether a row's value text is the empty date of the selects.
bool IsEmptyDateText(std::string_view text);

// The rows that share a kind and a number (letters compared without case), built once per
// refill: a duplicate row is left out of a sum when the original of its group, or an earlier
// duplicate of it, enters the same sum; every other row counts.
class TSumGroups {
public:
  struct TRow {
    const TSelectRecord* Record;
    Qmdataspace::TDocumentKind Kind;
    std::string_view Number; // the record's own text
    bool Duplicate;
  };
  // The rows in list order.
  void Build(const std::vector<TRow>& rows);
  void Clear();
  // Of the rows entering a sum (in list order), those it leaves out.
  std::vector<const TSelectRecord*> LeftOut(const std::vector<const TSelectRecord*>& entering) const;

private:
  struct TEntry {
    uint32_t Group;
    bool Duplicate;
  };
  std::vector<std::pair<const TSelectRecord*, TEntry>> FRows; // by record address
  uint32_t FGroupCount = 0;
};

// The rows of a list read for the sum groups: the kind from column 1792 where the row has it,
// else listKind.
std::vector<TSumGroups::TRow> SumRowsOf(const std::vector<TSelectRecord*>& records,
                                        Qmdataspace::TDocumentKind listKind);

// True when every row that has the currency column carries the same currency text; false for no
// rows when selectedOnly.
bool HaveSameCurrency(const std::vector<const TSelectRecord*>& rows, bool selectedOnly);

} // namespace tvx::invoiceslist

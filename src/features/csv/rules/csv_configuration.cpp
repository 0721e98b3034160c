// The table of the 24 exchangeable kinds of data and the utility built from it.
#include "features/csv/rules/csv_configuration.h"

#include "features/csv/rules/csv_exchange.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using TIds = std::vector<unsigned>;

// The ticks shared by the invoice-like documents and by the payment documents.
const TIds kDocumentDefaultTicks{642, 713, 743, 744, 1793, 1795, 1800, 1836, 1873, 1874, 1875, 1922};
// Not every id here is possible in each row that uses the list: the cash slips lack 802, 803, 804
// and 806, the transfer forms lack 1793. An export skips a ticked id for which the select's answer
// has no column.
const TIds kPaymentDefaultTicks{772, 774, 776, 783, 784, 785, 786, 802, 803, 804, 806, 1793, 1795};

// The possible columns that several rows share.
const TIds kVatInvoiceColumns{1793, 1795, 1800, 1858, 1922, 1876, 1805, 1797, 1864, 1865, 1833, 1834,
                              1835, 1836, 1837, 1838, 213,  214,  464,  463,  465,  466,  467,  468,
                              215,  216,  217,  1873, 1874, 1875, 1801, 1905, 1904, 1881};
const TIds kCashSlipColumns{1793, 1795, 783, 774, 772, 776, 786, 784, 785};
const TIds kReminderColumns{1793, 1795, 1403, 1833, 1834, 1835, 1836, 1837, 1838, 1278, 1224, 1225,
                            1226, 1228, 1231, 1227, 1232, 1229, 1233, 1274, 1275, 1276, 1801};
const TIds kReminderTicks{1274, 1275, 1276, 1403, 1793, 1795, 1833, 1836};
const TIds kDispatchedNoteColumns{1793, 1795, 1833, 1834, 1835, 1669, 1670, 1671, 1613, 1614, 464,  463,
                                  465,  466,  467,  468,  1615, 1616, 1617, 1665, 1666, 1667, 1668, 1573};
const TIds kDispatchedNoteTicks{1573, 1665, 1666, 1667, 1668, 1669, 1793, 1795, 1833};
const TIds kReceivedNoteColumns{1793, 1795, 1833, 1834, 1835, 1714, 1715, 1716, 1732, 1733, 464, 1573};
const TIds kReceivedNoteTicks{1573, 1714, 1793, 1795, 1833};

// AllPossible ticks the row's possible columns without repeating them in a second list; Listed
// ticks exactly the ids in Ticked.
enum class TTicks { AllPossible, Listed };

// The lists are held by reference, so rows naming the same list share one vector; the ids are
// copied only when Build fills an item.
struct TExchangeRow {
  // Tells apart rows with the same object type, and becomes the select that the item's export
  // runs.
  TSelectId Select;
  // Not a unique key: otRegularInvoice stands in four rows, so a lookup by object type alone would
  // be ambiguous.
  TObjectType ObjectType;
  bool CanImport;
  // Added to the item in the order written here, whereas the ticked columns end up in ascending
  // order of id.
  const TIds& Possible;
  TTicks Ticks;
  const TIds& Ticked; // for TTicks::Listed
};

// Gives the Ticked reference something to bind to in an AllPossible row; Build moves on to the
// next row before reading it.
const TIds kNone{};
const TIds kCustomerColumns{422, 423, 424, 432, 439, 440, 441, 442, 443, 444, 445,
                            446, 429, 433, 434, 435, 437, 425, 426, 427, 428, 438};
const TIds kProductColumns{462, 472, 463, 464, 465, 466, 468, 467, 471};
// Leaves 471 and 472 possible but not ticked.
const TIds kProductTicks{462, 463, 464, 465, 466, 467, 468};
// Has eleven of the twelve document ticks, all but 642; 713, 743 and 744 are possible in this list
// alone.
const TIds kRRInvoiceColumns{1793, 1795, 1800, 1922, 1797, 1833, 1834, 1835, 1836, 1837, 1838, 1839,
                             1840, 1841, 1842, 1843, 213,  214,  464,  463,  465,  466,  467,  468,
                             215,  216,  217,  1873, 1874, 1875, 1801, 1905, 1904, 713,  743,  744};
// Has 565 and 566 where the VAT invoice list has 466 and 467, and only six of the document ticks:
// 1793, 1795, 1800, 1836, 1875 and 1922.
const TIds kMarginInvoiceColumns{1793, 1795, 1800, 1922, 1876, 1805, 1797, 1833, 1834, 1835, 1836, 1837, 1838,
                                 213,  214,  464,  463,  465,  565,  566,  468,  1875, 1801, 1905, 1904};
const TIds kReceiptColumns{1793, 1795, 1800, 1876, 1805, 1797, 1833, 1834, 1835, 1836, 1837,
                           1838, 213,  214,  464,  465,  455,  456,  1875, 1801, 1905, 1904};
const TIds kInternalInvoiceColumns{1793, 1795, 1800, 1858, 1922, 1876, 1805, 1833, 1834, 1835, 1836, 1837, 1838, 213,
                                   214,  464,  463,  465,  466,  467,  468,  215,  216,  217,  1873, 1874, 1875, 1801};
// The one list used with the document ticks that contains 642; it has no 1922.
const TIds kCrtInvoiceColumns{1793, 1795, 1800, 1858, 642, 644,  1876, 1805, 1864, 1865, 1833, 1834, 1835, 1836,
                              1837, 1838, 213,  214,  464, 1123, 215,  216,  217,  1873, 1874, 1875, 1801};
const TIds kCrtNoteColumns{1793, 1795, 1800, 642, 1833, 1834, 1835, 1836, 1837, 1838, 672, 673};
const TIds kCrtNoteTicks{642, 672, 673, 1793, 1795, 1800, 1836};
// The VAT invoice columns without 1858, which is why that shared list can't be used here.
const TIds kProFormaColumns{1793, 1795, 1800, 1922, 1876, 1805, 1797, 1864, 1865, 1833, 1834,
                            1835, 1836, 1837, 1838, 213,  214,  464,  463,  465,  466,  467,
                            468,  215,  216,  217,  1873, 1874, 1875, 1801, 1905, 1904, 1881};
const TIds kDailyReportColumns{1793, 1795, 1800, 1858, 1922, 1833, 1834, 1835, 1876, 1805, 213,  214, 464,
                               463,  465,  466,  467,  468,  215,  216,  217,  1873, 1874, 1875, 1801};
// The document ticks less 642, 713, 743, 744 and 1836, none of which is a possible column of the
// daily report.
const TIds kDailyReportTicks{1793, 1795, 1800, 1873, 1874, 1875, 1922};
const TIds kFiscalReceiptColumns{1757, 1766, 1763, 1764, 1755, 1752, 1767, 472, 1784, 464, 463, 465, 467, 468, 1786};
const TIds kFiscalReceiptTicks{1752, 1755, 1757, 1763, 1764, 1766, 1767};
const TIds kTransferFormColumns{1795, 783, 774, 804, 772, 803, 776, 786, 784, 785, 806, 802};
const TIds kInterestNoteColumns{1793, 1795, 1403, 1833, 1834, 1835, 1836, 1837, 1838, 1905, 1904,
                                1314, 1315, 1316, 1317, 1318, 1321, 1319, 1322, 1364, 1801};
const TIds kInterestNoteTicks{1364, 1403, 1793, 1795, 1833, 1836};
const TIds kAccountingNoteColumns{1793, 1795, 1478, 1833, 1834, 1835, 1836, 1837, 1838,
                                  1905, 1904, 1492, 1493, 1494, 1479, 1480, 1801};
const TIds kAccountingNoteTicks{1478, 1479, 1480, 1793, 1795, 1833, 1836};

constexpr bool kImport = true;
// Clears the import flag only: Build doesn't touch FCanExport, which keeps the value the item was
// created with.
constexpr bool kExportOnly = false;

// The rows in the order of the window's list of data.
const TExchangeRow kRows[] = {
    {TSelectId::siCustomersCsv, otCustomer, kImport, kCustomerColumns, TTicks::AllPossible, kNone},
    {TSelectId::siProductsCsv, otProduct, kImport, kProductColumns, TTicks::Listed, kProductTicks},
    {TSelectId::siVatInvoicesCsv, otRegularInvoice, kExportOnly, kVatInvoiceColumns, TTicks::Listed,
     kDocumentDefaultTicks},
    {TSelectId::siVatMPInvoicesCsv, otRegularInvoice, kExportOnly, kVatInvoiceColumns, TTicks::Listed,
     kDocumentDefaultTicks},
    {TSelectId::siRRInvoicesCsv, otRRInvoice, kExportOnly, kRRInvoiceColumns, TTicks::Listed, kDocumentDefaultTicks},
    {TSelectId::siMarginInvoicesCsv, otMarginInvoice, kExportOnly, kMarginInvoiceColumns, TTicks::Listed,
     kDocumentDefaultTicks},
    {TSelectId::siReceiptsCsv, otReceipt, kExportOnly, kReceiptColumns, TTicks::Listed, kDocumentDefaultTicks},
    {TSelectId::siInternalInvoicesCsv, otRegularInvoice, kExportOnly, kInternalInvoiceColumns, TTicks::Listed,
     kDocumentDefaultTicks},
    {TSelectId::siCrtInvoicesCsv, otCrtInvoice, kExportOnly, kCrtInvoiceColumns, TTicks::Listed, kDocumentDefaultTicks},
    {TSelectId::siCrtNotesCsv, otCrtNote, kExportOnly, kCrtNoteColumns, TTicks::Listed, kCrtNoteTicks},
    {TSelectId::siProFormaInvoicesCsv, otRegularInvoice, kExportOnly, kProFormaColumns, TTicks::Listed,
     kDocumentDefaultTicks},
    {TSelectId::siDailyReportsCsv, otDailyReport, kExportOnly, kDailyReportColumns, TTicks::Listed, kDailyReportTicks},
    {TSelectId::siFiscalReceiptsCsv, otFiscalReceipt, kExportOnly, kFiscalReceiptColumns, TTicks::Listed,
     kFiscalReceiptTicks},
    {TSelectId::siCashInSlipsCsv, otPaymentReceipt, kExportOnly, kCashSlipColumns, TTicks::Listed,
     kPaymentDefaultTicks},
    {TSelectId::siCashOutSlipsCsv, otPaymentReceipt, kExportOnly, kCashSlipColumns, TTicks::Listed,
     kPaymentDefaultTicks},
    {TSelectId::siTransferFormsCsv, otRemittanceForm, kExportOnly, kTransferFormColumns, TTicks::Listed,
     kPaymentDefaultTicks},
    {TSelectId::siRemindersCsv, otReminder, kExportOnly, kReminderColumns, TTicks::Listed, kReminderTicks},
    {TSelectId::siDemandsCsv, otReminder, kExportOnly, kReminderColumns, TTicks::Listed, kReminderTicks},
    {TSelectId::siInterestNotesCsv, otInterestNote, kExportOnly, kInterestNoteColumns, TTicks::Listed,
     kInterestNoteTicks},
    {TSelectId::siAccountingNotesCsv, otAccountingNote, kExportOnly, kAccountingNoteColumns, TTicks::Listed,
     kAccountingNoteTicks},
    {TSelectId::siDispatchedNotesCsv, otGoodsDispatchedNote, kExportOnly, kDispatchedNoteColumns, TTicks::Listed,
     kDispatchedNoteTicks},
    {TSelectId::siDispatchedNoteCorrectionsCsv, otGoodsDispatchedNote, kExportOnly, kDispatchedNoteColumns,
     TTicks::Listed, kDispatchedNoteTicks},
    {TSelectId::siReceivedNotesCsv, otGoodsReceivedNote, kExportOnly, kReceivedNoteColumns, TTicks::Listed,
     kReceivedNoteTicks},
    {TSelectId::siReceivedNoteCorrectionsCsv, otGoodsReceivedNote, kExportOnly, kReceivedNoteColumns, TTicks::Listed,
     kReceivedNoteTicks},
};

// The single slot that CsvExchangeUtility fills and ResetCsvExchangeUtility empties. It is
// returned by reference so that both change the same pointer, which is null until the first build
// and after a reset.
std::unique_ptr<TCsvExchangeUtility>& Configured() {
  static std::unique_ptr<TCsvExchangeUtility> utility;
  return utility;
}

// Turns each row of kRows into one item, keeping the row order. It reads the lists above, so it
// must not run before they are initialised, for example from another file's static initialiser.
std::unique_ptr<TCsvExchangeUtility> Build() {
  // Each item keeps the utility's address. The object lives on the heap, so handing over the
  // unique_ptr on return leaves that address valid.
  auto utility = std::make_unique<TCsvExchangeUtility>();
  for (const TExchangeRow& row : kRows) {
    // The utility owns the item; this pointer is only borrowed to fill it in.
    TCsvExchangeItem* item = utility->AddItem(row.ObjectType);
    item->FQueryId = row.Select;
    item->FCanImport = row.CanImport;
    // Must come before the ticking below, because SelectAllPossible reads FPossibleColumns and
    // would select nothing from an empty set.
    for (unsigned id : row.Possible) item->FPossibleColumns.Add(id);
    if (row.Ticks == TTicks::AllPossible) {
      // Sorts the ids and keeps those from 1 to kMaxPropertyId: the customer columns, written 422,
      // 423, 424, 432 and so on, are ticked as 422, 423, 424, 425.
      item->SelectAllPossible();
      continue;
    }
    // SelectColumns walks the set from 0 to kMaxPropertyId, so the order within a tick list has no
    // effect, and the exported columns follow ascending ids.
    TColumnSet ticks;
    for (unsigned id : row.Ticked) ticks.Include(id);
    item->SelectColumns(ticks);
  }
  return utility;
}

} // namespace

TCsvExchangeUtility* CsvExchangeUtility() {
  std::unique_ptr<TCsvExchangeUtility>& utility = Configured();
  // The slot is assigned only once Build has returned, so an exception during the build leaves it
  // empty and the next call tries again.
  if (!utility) utility = Build();
  return utility.get();
}

namespace tvx::csv {

// Destroys the utility with its items, so pointers obtained earlier from CsvExchangeUtility or
// AddItem dangle, and options or selections changed since the build are lost. Does nothing when no
// utility has been built.
void ResetCsvExchangeUtility() { Configured().reset(); }

} // namespace tvx::csv

// The tables of the walk of every control: what it skips, what keeps nothing, the choices made
// first, each entry with its reason.
#include "app/main/testing/every_control_tables.h"

namespace tvx::walk {

// The controls the walk does not hold to the contract, each with its reason: a control that fails,
// is not reached or does not read back what was typed fails the walk unless its key stands here.
// A key is "WINDOW/CONTROL" as the walk names it, with " (read back)" for what reopening the
// window shows, "WINDOW/* (read back)" for a window that stores nothing of what was typed; a key
// with a "*" stands for every key it matches, the "*" standing for any text.
const std::map<std::string, std::string>& SkippedControls() {
  static const std::map<std::string, std::string> controls = {
      // Controls a window never shows where the walk opens it.
      {"*/GB*/*Frame/EAccount", "a document's party shows no account: the customer record's own (TCustomerWnd)"},
      {"*/GB*/*Frame/EDiscount", "a document's party shows no discount: the customer record's own (TCustomerWnd)"},
      {"*/GB*/*Frame/EPESEL",
       "a document's party shows no PESEL: the customer record's and a VAT RR supplier's (TCustomerWnd, "
       "TRRInvoiceWnd)"},
      {"*/GB*/*Frame/EIDNo",
       "a document's party shows no identity card: the customer record's and a VAT RR supplier's (TCustomerWnd, "
       "TRRInvoiceWnd)"},
      {"*/GB*/*Frame/EIDIssuer",
       "a document's party shows no identity card: the customer record's and a VAT RR supplier's (TCustomerWnd, "
       "TRRInvoiceWnd)"},
      {"*/GB*/*Frame/IDDateFrame/EDate",
       "a document's party shows no identity card: the customer record's and a VAT RR supplier's (TCustomerWnd, "
       "TRRInvoiceWnd)"},
      {"*/CorrectedDocumentFrame/ECorrectedDocument",
       "the corrected note: shown for a correction alone (kinds 19, 21)"},
      {"TReminderWnd/GBDebt/*", "the payment asked for: shown for a demand alone (kind 15)"},
      {"tvx::backup::TCreateOnlineBackupPasswordWnd/EEmail", "hidden with its label: the window never shows it"},
      // Controls a window shows disabled or read-only wherever it opens.
      {"TProductWnd/PGC/qt_tabwidget_stackedwidget/TSStock/ECurrentState",
       "the stock shown, disabled: the stock changes by its own window alone"},
      {"TGoodsReceivedNoteWnd/GBItems/RecordsFrame/ListView[2]",
       "the unit of a line picked from stock is its stock item's: read-only on every line the picker gives"},
      {"TStockItemEventWnd/EUpdatedQuantity",
       "the stock after the change, shown disabled: computed from the change typed"},
      // What a window computes from another value or uses at once, not what it keeps.
      {"TProductWnd/PGC/qt_tabwidget_stackedwidget/TSProduct/ENetPrice (read back)",
       "the net and the gross price are one price: the gross typed after the net becomes the base price and the net "
       "is computed from it (the gross reads back as typed)"},
      {"TNewCompanyWnd/EImportDirectory (read back)",
       "the folder the new company's data are imported from: read by the import as the company is made, kept by no "
       "company"},
      // What a document keeps only while it is open.
      {"*/CopyHeadersFrame/ECopyCount (read back)",
       "the further copies to print: kept by the window while its document is open and, as the copies mode, not "
       "stored with the document; a document loaded afresh takes them from the settings"},
      // Windows whose values go elsewhere than the store: read back where they go.
      {"TExchangeRateWnd/DateFrame/EDate (read back)",
       "the rate's publication day: the dialog proposes the working day before the document's date each time it "
       "opens, not the day stored with the rate (the rate reads back as typed)"},
      {"TNewMessageTemplateWnd/EValue (read back)",
       "names a new template and opens empty each time: read back as the name the templates' window lists "
       "(ListsTheNewTemplate)"},
      {"TAccountWnd/EAccount (read back)",
       "adds a number to the seller's accounts and opens empty each time: read back as the account the seller's "
       "list holds (SellerFrame/CBAccounts, added by SBAdd)"},
      {"TStockItemEventWnd/EQuantityChange (read back)",
       "a stored change shows its quantity disabled (only its description may still be edited): read back in the "
       "history's row (HistoryShowsTheChange)"},
      {"TStockItemEventWnd/TimeFrame/EDate (read back)",
       "a stored change shows its day disabled (only its description may still be edited): read back in the "
       "history's row (HistoryShowsTheChange)"},
  };
  return controls;
}

// The windows that act on what is typed into them and keep none of it (no object, no setting): the
// walk holds them to the typing and the refusals and reads nothing back. A key is the window's
// class, a "*" standing for any text; the reason says what the window does with what it takes.
const std::map<std::string, std::string>& KeepsNothing() {
  static const std::map<std::string, std::string> windows = {
      {"*ListWnd", "a list's filter and search: what is typed filters the rows shown; no list keeps its filters"},
      {"*PickWnd", "a picker's filter and search: what is typed filters the rows to pick from; nothing keeps it"},
      {"TCsvWnd*", "an exchange of data: the file, the separator and the period typed are read by the import or "
                   "export it runs; the window keeps only the choices it last showed, nothing typed"},
      {"TPrintSalesReportWnd", "the register's print: its title goes onto the printout made"},
      {"TPdfSalesReportWnd", "the register's PDF: its title and file name make the file written"},
      {"THtmlSalesReportWnd", "the register's HTML: its title and file name make the file written"},
      {"tvx::backup::TBackupWnd", "a backup: the file named is the copy written or restored"},
      {"tvx::backup::TCreateOnlineBackupPasswordWnd",
       "the online account's new password and e-mail: sent to the service, which keeps them"},
      {"tvx::backup::TOnlineBackupFileDescriptionWnd", "a backup's description: sent with the backup to the service"},
      {"tvx::backup::TOnlineBackupPasswordWnd", "the online account's password: sent to the service at the login"},
  };
  return windows;
}

// The choices a user makes first to reach the controls they enable or show, by window class. A
// class with several entries (choices that exclude each other: a connection's pages, a due date
// counted or given) is walked once per entry, each control under the first entry that shows it,
// and read back once per entry, the reopened window given the same choices. A choice of a control
// the window does not show (a window of the class serving a kind without it) is not made.
const std::multimap<std::string, std::vector<TChoice>>& ChoicesFirst() {
  using enum TChoiceWay;
  // The payment terms as a transfer paid in some days, or on a date given.
  const auto counted = [](std::vector<TChoice> more) {
    more.insert(more.begin(), {{"CBPaymentMode", cwItem, 1}, {"CBPaymentTiming", cwItem, 1}});
    return more;
  };
  const std::vector<TChoice> onDate = {{"CBPaymentMode", cwItem, 1}, {"CBPaymentTiming", cwItem, 0}};
  static const std::multimap<std::string, std::vector<TChoice>> choices = {
      {"TAppSettingsWnd", counted({{"CBConfigureSMTP", cwTick},
                                   {"CBDiscountType", cwItem, 2},
                                   {"RBVindicationSingleInterestRate", cwClick},
                                   {"SBHideRR", cwClick, 0, "RRBlock"}})},
      {"TFundsWnd", {{"CBCompensate", cwTick}}},
      // The amounts recalculated into a foreign currency, which shows its rate (and takes the VAT
      // date's field away).
      {"TAdvancedInvoiceWnd", {}},
      {"TAdvancedInvoiceWnd",
       {{"BaseCurrencyFrame/SBChange", cwPick, 0, {}, "PLN"},
        {"CBRecalc", cwTick},
        {"RecalcCurrencyFrame/SBChange", cwPick, 0, {}, "EUR"}}},
      {"TAccountingNoteAdvancedWnd", {}},
      {"TAccountingNoteAdvancedWnd",
       {{"BaseCurrencyFrame/SBChange", cwPick, 0, {}, "PLN"},
        {"CBRecalc", cwTick},
        {"RecalcCurrencyFrame/SBChange", cwPick, 0, {}, "EUR"}}},
      {"TEmailSettingsWnd", {{"CBConfigureSMTP", cwTick}}},
      // A template added as a user adds one (a new company has none), and picked once stored.
      {"TMessageTemplatesWnd", {{"ComposeFrame/SBAdd", cwName, 0, {}, "Szablon walk"}}},
      {"TSendEmailWndEx", {{"CBStoreAttachment", cwTick}}},
      {"TSellerWnd", {{"SBHideRR", cwClick, 0, "RRBlock"}}},
      {"TRegularInvoiceWnd", counted({{"CBUndefinedRecipient", cwUntick}})},
      {"TRegularInvoiceWnd", onDate},
      {"TMarginInvoiceWnd", counted({})},
      {"TMarginInvoiceWnd", onDate},
      {"TRRInvoiceWnd", counted({})},
      {"TRRInvoiceWnd", onDate},
      {"TReceiptWnd", counted({})},
      {"TReceiptWnd", onDate},
      {"TAccountingNoteWnd", counted({})},
      {"TAccountingNoteWnd", onDate},
      {"TInterestNoteWnd", counted({})},
      {"TInterestNoteWnd", onDate},
      {"TInvoiceCycleWnd", counted({})},
      {"TInvoiceCycleWnd", onDate},
      {"TReminderWnd", {{"CBPaymentTiming", cwItem, 1}}},
      {"TReminderWnd", {{"CBPaymentTiming", cwItem, 0}}},
      {"TCsvWndEx", {{"CBDatabase", cwItem, 2}}},
      {"TEmuFiscalDeviceSetupWnd", {{"CBPrintFooter", cwTick}}},
      {"TNovitusFiscalDeviceSetupWnd", {{"CBPrintFooter", cwTick}}},
      {"TNovitusFiscalDeviceCommPortWnd", {}},
      {"TNovitusFiscalDeviceCommPortWnd", {{"CBConnection", cwItem, 1}}},
      {"TNovitusFiscalDeviceCommPortWnd", {{"CBConnection", cwItem, 2}}},
      {"TInvoicesListPaymentsWnd", {{"CBShowPaymentCol", cwTick}, {"CBHighlightOverdue", cwTick}}},
      {"TNewCompanyWnd", {{"RBImportFromDirectory", cwClick}}},
      {"TNewSalesRegisterWnd", {}},
      {"TNewSalesRegisterWnd", {{"RBQuarter", cwClick}}},
      {"TProductWnd", {{"CBFiscal", cwTick}}},
      {"TDiscountWnd", {{"RBCustomer", cwClick}}},
      {"TDiscountWnd", {{"RBProducts", cwClick}, {"RBProductsTotal", cwClick}}},
      {"TVindicationAdvancedWnd", {{"RBSingleInterestRate", cwClick}}},
      // A change typed, which enables its Save.
      {"TStockItemEventWnd", {{"EQuantityChange", cwType, 0, {}, "1"}}},
  };
  return choices;
}

// The windows of a road whose owner's button shows only once a choice of the owner is made (the
// rate's search once the amounts go into a foreign currency): by the window's class, the set of
// the owner's ChoicesFirst (its index) made before the button, on a new document (a stored one
// keeps them).
const std::map<std::string, std::size_t>& OwnerChoicesFor() {
  static const std::map<std::string, std::size_t> windows = {{"TExchangeRateWnd", 1}};
  return windows;
}

// The edit windows a user opens from their list: a new object by the list's "Dodaj...", the stored
// one by the list's opening of its row.
const std::set<std::string>& OpenedFromTheirList() {
  static const std::set<std::string> windows = {"TCustomerWnd", "TProductWnd"};
  return windows;
}

const std::map<std::string, std::string>& SkippedCommands() {
  // Every command the walk clicks refuses a text left refused in its window: none is skipped.
  static const std::map<std::string, std::string> commands = {};
  return commands;
}

} // namespace tvx::walk

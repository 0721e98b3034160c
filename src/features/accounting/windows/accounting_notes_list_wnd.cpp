// The accounting notes list window.
#include "features/accounting/windows/accounting_notes_list_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/accounting_note.h"
#include "core/data/document_kinds.h"
#include "core/markup/generator_helpers.h"
#include "core/network/client.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_columns.h"
#include "features/accounting/rules/accounting_note_rules.h"
#include "features/documents/windows/document_factory.h"
#include "ui/kit/document_output.h"
#include "ui/kit/popup_parent.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::accounting;
using namespace Queries;

// Set to null again by the destructor of the window it points at, so code that reads it after a
// close has to be ready for null.
TAccountingNotesListWnd* AccountingNotesListWnd = nullptr;
// Static, so that the kind below can hold its address before any window exists and the count
// carries over from one window to the next.
int TAccountingNotesListWnd::FMenuClicks = 0;

namespace {

// Everything that sets this list apart from the shared notes window is in this one description. It
// is built on the first call and kept, so the reference handed to the base constructor stays valid
// after that constructor returns. The lambdas capture nothing; those that need a window or a
// prompter get it as a parameter.
const tvx::docshared::TNotesListKind& AccountingNotesList() {
  // Designated initialisers have to follow the order in which TNotesListKind declares its members;
  // a new entry out of that order does not compile.
  static const tvx::docshared::TNotesListKind kind{
      .FormName = "AccountingNotesListWnd",
      .Section = kListSection,
      .ObjectType = otAccountingNote,
      .Select = ToNumber(siAccountingNotesList),
      .Kind = dkAccountingNote,
      .IdColumn = ACCOUNTINGNOTE_ID,
      // The titles hidden as well.
      .HiddenColumns = {ACCOUNTINGNOTE_ID, ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION, ACCOUNTINGNOTERECORD_TITLE},
      .PlainColumns = {CUSTOMER_NAME, BASICDOCUMENTDATA_DATE_OF_ISSUE, ACCOUNTINGNOTE_DEBITED, ACCOUNTINGNOTE_CREDITED,
                       ACCOUNTINGNOTE_PAID_AMOUNT, ACCOUNTINGNOTE_REMAINING_AMOUNT},
      .Filters = {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, CUSTOMER_NAME, 11},
                  {"TitleFilterPanel", "TitleFilter", TTextFilterKind::Products, ACCOUNTINGNOTERECORD_TITLE, 9}},
      .QuickPrints = {{&TNotesListWnd::APrintOriginal, "APrintOriginal", 1},
                      {&TNotesListWnd::APrintCopy, "APrintCopy", 2},
                      {&TNotesListWnd::APrintBoth, "APrintBoth", 3}},
      .RowColumns = {ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION, ACCOUNTINGNOTE_PAID_AMOUNT,
                     ACCOUNTINGNOTE_REMAINING_AMOUNT},
      .Overdue = &IsOverdue,
      .MenuClicks = &TAccountingNotesListWnd::FMenuClicks,
      .ColumnCount = &ListColumnCount,
      .ColumnWidths = &ListColumnWidths,
      .DateRange = [] { return Network::Client().AccountingNotesDateRange(); },
      .StoredCount = [] { return Network::Client().CountAccountingNotes(); },
      .Caption =
          [](uint32_t total, uint32_t visible) {
            // The closing 2 is the number of arguments passed, total first and visible second: 120
            // and 7 go in as "120" and "7".
            return GTL_LngStr(kListSection, "Caption", GTL_StrArgsA(std::to_string(total), std::to_string(visible)), 2);
          },
      .New = [](QWidget* parent) { return tvx::factory::NewAccountingNote(nullptr, parent); },
      .Clone = [](uint32_t id, QWidget* parent) { return tvx::factory::CloneAccountingNoteById(id, parent); },
      .MakeFullyPaid = &MakeNotesFullyPaid,
      .AskPrint = [](QWidget& window) -> std::optional<tvx::docshared::TNotesPrintChoice> {
        // The dialog comes as a reference and is not owned here. The popup object lives until the
        // lambda returns, so it covers both the modal run and the reading of the choice.
        TPrintAccountingNotesWnd& dialog = PrintAccountingNotesWnd();
        TPopupParent popup(&dialog, &window);
        // Any way out of the dialog other than mrOk gives no choice at all, which differs from a
        // choice with nothing selected.
        if (dialog.ShowModal() != mrOk) return std::nullopt;
        return tvx::docshared::TNotesPrintChoice{dialog.IsSelectedOnly(), dialog.GetHeaders()};
      },
      .Output =
          [](const std::vector<uint32_t>& ids, int32_t headers, tvx::IPrompter& prompter) {
            // Checked before any note is loaded. The refusal returns the same 0 as a finished run,
            // so the result does not tell the caller whether anything was printed.
            if (!CheckAccountingNotePaperSize()) return 0;
            TWaitCursor wait;
            // Owns the loaded notes, while the vector below holds bare pointers; it must stay in
            // scope until OutputNotes has returned.
            std::vector<std::unique_ptr<TAccountingNote>> loaded;
            const std::vector<const TAccountingNote*> notes = LoadDocuments(ids, loaded);
            bool failed = false;
            tvx::kit::IDocumentPrinting& printing = DocumentPrinting();
            std::optional<tvx::kit::TOutputRun> run(std::in_place); // the notes' prints, one after another
            tvx::accounting::OutputNotes(
                notes, headers, printing.PrinterCopies(),
                [&failed, &printing](const std::vector<std::string>& markup, const tvx::print::TDocumentPrintJob& job) {
                  // After the first failure the remaining jobs are skipped: when the second of
                  // three fails, the third is not sent, and the user gets one message instead of
                  // several.
                  if (!failed && !tvx::factory::PrintDocumentJob(printing, markup, job)) failed = true;
                },
                prompter);
            // The run is ended by hand so that it is over before the failure message appears; if
            // an exception passes through, the optional ends it instead.
            run.reset();
            if (failed) ReportDocumentOutputFailure(/*pdf=*/false);
            return 0;
          },
  };
  return kind;
}

} // namespace

TAccountingNotesListWnd::TAccountingNotesListWnd(QWidget* owner) : TNotesListWnd(AccountingNotesList(), owner) {
  // Called here, after the base class is complete, so a virtual call made while the form is built
  // reaches this class and not the base.
  MakeForm();
}

TAccountingNotesListWnd::~TAccountingNotesListWnd() {
  // Compared first, because destroying another window of this class must not clear the pointer to
  // the registered one.
  if (AccountingNotesListWnd == this) AccountingNotesListWnd = nullptr;
}

void RegisterAccountingNotesListWnd() { RegisterListWindow("TAccountingNotesListWnd", AccountingNotesListWnd); }

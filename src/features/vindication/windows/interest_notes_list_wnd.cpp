// The interest notes list window.
#include "features/vindication/windows/interest_notes_list_wnd.h"

#include "core/base/wait_cursor.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/network/client.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_columns.h"
#include "features/documents/windows/document_factory.h"
#include "features/vindication/rules/interest_note_rules.h"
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
using namespace tvx::vindication;
using namespace Queries;

// Fits the shared notes list window to interest notes. One static description holds the columns,
// the filter, the server requests and the callbacks for new, cloned, paid and printed notes; the
// constructor hands it to TNotesListWnd and then builds the form. Printing is split in two:
// AskPrint settles whether only the selected notes are meant, and Output loads the notes by id,
// prints them and answers how many were incomplete. The pointer defined here stands for the window
// manager's window and is cleared when that window is destroyed.
TInterestNotesListWnd* InterestNotesListWnd = nullptr;
int TInterestNotesListWnd::FMenuClicks = 0;

namespace {

// Built at the first call and shared by every later window. It refers only to functions and to the
// static click counter, so nothing in it may depend on one window.
const tvx::docshared::TNotesListKind& InterestNotesList() {
  static const tvx::docshared::TNotesListKind kind{
      .FormName = "InterestNotesListWnd",
      .Section = kInterestNotesListSection,
      .ObjectType = otInterestNote,
      .Select = ToNumber(siInterestNotesList),
      .Kind = dkInterestNote,
      .IdColumn = INTERESTNOTE_ID,
      .HiddenColumns = {INTERESTNOTE_ID, INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION},
      .PlainColumns = {CUSTOMER_NAME, BASICDOCUMENTDATA_DATE_OF_ISSUE, INTERESTNOTE_AMOUNT, INTERESTNOTE_PAID_AMOUNT,
                       INTERESTNOTE_REMAINING_AMOUNT},
      .Filters = {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, CUSTOMER_NAME, 1}},
      .QuickPrints = {{&TNotesListWnd::APrintDocs, "APrintDocs"}},
      .QuickPrintsAllWithoutSelection = true,
      .RowColumns = {INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION, INTERESTNOTE_PAID_AMOUNT,
                     INTERESTNOTE_REMAINING_AMOUNT},
      .Overdue = &IsInterestNoteOverdue,
      .MenuClicks = &TInterestNotesListWnd::FMenuClicks,
      .ColumnCount = &InterestNotesColumnCount,
      .ColumnWidths = &InterestNotesColumnWidths,
      .DateRange = [] { return Network::Client().InterestNotesDateRange(); },
      .StoredCount = [] { return Network::Client().CountInterestNotes(); },
      .Caption = &InterestNotesListCaption,
      .New = [](QWidget* parent) { return tvx::factory::NewInterestNote(nullptr, parent); },
      .Clone = [](uint32_t id, QWidget* parent) { return tvx::factory::CloneInterestNoteById(id, parent); },
      .MakeFullyPaid = &MakeInterestNotesFullyPaid,
      .AskPrint = [](QWidget& window) -> std::optional<tvx::docshared::TNotesPrintChoice> {
        // The calling window is the dialog's popup parent until this callback returns. Any answer
        // but OK gives nullopt, which is different from a choice to print all the notes.
        TPrintInterestNotesWnd& dialog = PrintInterestNotesWnd();
        TPopupParent popup(&dialog, &window);
        if (dialog.ShowModal() != mrOk) return std::nullopt;
        return tvx::docshared::TNotesPrintChoice{dialog.IsSelectedOnly()};
      },
      .Output =
          [](const std::vector<uint32_t>& ids, int32_t /*headers*/, tvx::IPrompter& prompter) {
            TWaitCursor wait;
            std::vector<std::unique_ptr<TInterestNote>> loaded;
            // `loaded` owns the notes and `notes` only points to them, so `loaded` has to live
            // until the output is done.
            const std::vector<const TInterestNote*> notes = LoadDocuments(ids, loaded);
            int incomplete = 0;
            for (const TInterestNote* note : notes)
              if (note->MissingParts() != 0) ++incomplete;
            bool failed = false;
            // Held in an optional so that the run can be ended before the end of the scope.
            std::optional<tvx::kit::TOutputRun> run(std::in_place); // the notes' prints, one after another
            OutputInterestNotes(
                notes,
                [&failed](const TMarkupLines& markup, const tvx::print::TDocumentPrintJob& job) {
                  // `failed` is never set back, so after one failed print the callback keeps
                  // answering false.
                  if (!tvx::factory::PrintDocumentJob(DocumentPrinting(), markup, job)) failed = true;
                  return !failed;
                },
                prompter);
            // The run is closed before the failure message is shown, so the message does not
            // appear inside it.
            run.reset();
            if (failed) ReportDocumentOutputFailure(/*pdf=*/false);
            return incomplete;
          },
  };
  return kind;
}

} // namespace

// MakeForm is called here, not by the base constructor, so its virtual calls already reach this
// class.
TInterestNotesListWnd::TInterestNotesListWnd(QWidget* owner) : TNotesListWnd(InterestNotesList(), owner) { MakeForm(); }

TInterestNotesListWnd::~TInterestNotesListWnd() {
  // Windows made elsewhere, such as the local ones in the tests, leave the pointer to the
  // manager's window alone.
  if (InterestNotesListWnd == this) InterestNotesListWnd = nullptr;
}

void RegisterInterestNotesListWnd() { RegisterListWindow("TInterestNotesListWnd", InterestNotesListWnd); }

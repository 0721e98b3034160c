// The reminders list window.
#include "features/vindication/windows/reminders_list_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/docrules/document_defaults.h"
#include "core/network/client.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "features/documents/windows/document_factory.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/list_filter_base_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/text_filter_wnd.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::vindication;
using namespace Queries;

// Shows payment reminders and payment demands in one list and lets the user create, clone, open,
// delete and print them. The constructor builds actions, result columns, filters, button bar and
// menus in that order, because the menus take the actions and the click handlers need the buttons.
// PrepareQuery turns the chosen kind and period into query parameters, and a change of kind reruns
// the query, refills the list and refreshes the caption. New documents pass through FNewKind and
// GetExternalObject, while cloning and printing start from the ids that ListedIds reads from the
// result rows.
TRemindersListWnd* RemindersListWnd = nullptr;
// Static, so its value is shared by all windows of this class and outlives each one.
int TRemindersListWnd::FMenuClicks = 0;

namespace {

// The shares of the eight visible columns: number, date, recipient, overdue, interest, total,
// currency, requested payment date.
const std::vector<double> kColumnWidths{0.11, 0.11, 0.26, 0.11, 0.11, 0.11, 0.08, 0.11};

} // namespace

TRemindersListWnd::TRemindersListWnd(QWidget* owner) : TDocumentListWnd(owner) {
  using W = TRemindersListWnd;
  SetFormDesign(this, "RemindersListWnd");
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  ObjectType = otReminder;
  Query->SetObjectType(ToNumber(siRemindersList));
  ReloadAfterAdd = true;

  // Each row ties an action member to its name, command kind and handler. The name also serves as
  // the text key in the loop below, so it must match the entry in kRemindersListSection.
  const TOwnListActionRow<W> own[] = {
      {&W::ANewReminder, "ANewReminder", TCommandKind::Acts, [](W& w) { w.ANewReminderExecute(); }},
      {&W::ANewDemand, "ANewDemand", TCommandKind::Acts, [](W& w) { w.ANewDemandExecute(); }},
      {&W::AClone, "AClone", TCommandKind::Outputs, [](W& w) { w.ACloneExecute(); }},
      {&W::APrintDocs, "APrintDocs", TCommandKind::Outputs, [](W& w) { w.APrintDocsExecute(); }},
      {&W::AAdvancedPrintDocs, "AAdvancedPrintDocs", TCommandKind::Outputs,
       [](W& w) { w.AAdvancedPrintDocsExecute(); }},
  };
  MakeOwnListActions(*this, own);
  // Fills in a text only where the action still has none, so a caption set earlier is kept.
  for (const auto& row : own)
    if ((this->*row.Member)->text().isEmpty())
      (this->*row.Member)->setText(DesignText(kRemindersListSection, row.Name));

  TSelectResultFrame& frame = *SelectResultFrame;
  // The id column is hidden but must stay in the result, since ListedIds reads it for cloning and
  // printing.
  frame.FIdColumn = REMINDER_ID;
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FHiddenColumns.Include(REMINDER_ID);
  frame.FHiddenColumns.Include(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  SetListFontNavy(frame);

  MakeFilters();
  QWidget* bar = MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BMenu>, "BMenu"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  // The handler reads PopupMenu when the click comes, not now, so it may be connected before
  // MakeMenus assigns that member.
  OnClick(BMenu, TCommandKind::Acts, [this] { PopupListMenu(*this, FMenuClicks, BMenu, PopupMenu); });
  OnClick(BNew, TCommandKind::Acts, [this] { BNewClick(); });
  MakeMenus();

  frame.OnRowsChanged = [this] { UpdateCaption(); };
  ShowDocumentPeriods(*this);
  LayOutDocumentList(*this, *this, bar, {900, 520});
  // Sets the first enabled states; later updates come through SelectionChanged.
  UpdateActions();
}

TRemindersListWnd::~TRemindersListWnd() {
  ClearListHooks(*this);
  // Clears the global only if it points to this window, so destroying another instance leaves it
  // intact.
  if (RemindersListWnd == this) RemindersListWnd = nullptr;
}

void TRemindersListWnd::MakeFilters() {
  QWidget* row = MakeFiltersPanel(*this, *this);
  DocumentTypeFrame = new TReminderTypeFrameEx(row);
  InvoiceTypeFilterPanel = NamedFilterPanel(row, "InvoiceTypeFilterPanel", DocumentTypeFrame);
  // The side panel filters the date and the recipient; the amounts have no header filters either.
  const TFilterRowParts parts =
      MakeDocumentFilterRow(*this, *this, {InvoiceTypeFilterPanel},
                            {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, CUSTOMER_NAME, 1}},
                            {nullptr,
                             {BASICDOCUMENTDATA_DATE_OF_ISSUE, CUSTOMER_NAME, REMINDER_DELAYED_AMOUNT,
                              REMINDER_INTEREST_AMOUNT, REMINDER_TOTAL_AMOUNT}});
  PeriodFilterPanel = parts.PeriodPanel;
  CustomerFilterPanel = parts.Panels[0];
  // The starting kind is set before OnChange is assigned, so KindChanged cannot run a query while
  // the window is still being built.
  DocumentTypeFrame->SetKind(dkNone);
  DocumentTypeFrame->OnChange = [this](TReminderTypeFrame&) { KindChanged(); };
}

void TRemindersListWnd::MakeMenus() {
  PopupNew = MakeControl<QMenu>(this, "PopupNew");
  PopupNew->addActions({ANewReminder, ANewDemand});
  new TPaintMenu(PopupNew, PopupNew);
  PopupMenu = MakeListPopupMenu(*this, {AOpen, AClone, nullptr, ASelectAll, ADelete});
  popPrintDocuments = MakeDocumentsMenu(PopupMenu, "popPrintDocuments", {APrintDocs}, AAdvancedPrintDocs);
  PopupMenu->addSeparator();
  PopupMenu->addMenu(popPrintDocuments);
  AttachPopupMenu(*this, PopupMenu);
}

void TRemindersListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  // Both period filters get the current month, as PrepareQuery reads whichever one is shown.
  OpenOnTodaysPeriod(*PeriodFilter, *AdvancedPeriodFilter, pkCurrentMonth);
  TranslateListTexts(ActiveLanguageLookup(), kRemindersListSection,
                     {AClone, APrintDocs, AAdvancedPrintDocs, ANewReminder, ANewDemand, AOpen, ADelete, ASelectAll},
                     {popPrintDocuments}, /*keepOnEmpty=*/true);
  UpdateCaption();
}

void TRemindersListWnd::PrepareQuery() {
  // A period filter switched off narrows nothing.
  const TListFilterBaseFrame& period = ShownPeriodFilter(*this);
  const bool dated = period.IsActive();
  // The parameters go by position: kind, then the two period values. An inactive period passes
  // empty strings rather than dropping entries, so there are always three.
  const std::vector<std::string> params{std::to_string(ToNumber(DocumentTypeFrame->GetKind())),
                                        dated ? period.GetValue(0) : std::string(),
                                        dated ? period.GetValue(1) : std::string()};
  Query->SetParameters(&params);
  TSelectResultFrame& frame = *SelectResultFrame;
  // The column count comes from kColumnWidths, so adding a column means adding its share there.
  // The shares sum to 1: six of 0.11, plus 0.26 and 0.08.
  frame.FillColumnData(2, static_cast<int>(kColumnWidths.size()));
  frame.SetColumnWidths(kColumnWidths);
  const Network::TDateRange range = Network::Client().RemindersDateRange();
  tvx::lists::SetPeriodRange(*this, range.First, range.Last);
}

void TRemindersListWnd::KindChanged() {
  TWaitCursor wait;
  RunQuery();
  RefillList();
  UpdateCaption();
}

// Clamps the count at 0 before the unsigned cast; a result of -1 would otherwise show as
// 4294967295.
void TRemindersListWnd::UpdateCaption() {
  // The documents of the kind the list shows (both kinds without one).
  const auto total = static_cast<uint32_t>(std::max(Network::Client().CountReminders(DocumentTypeFrame->GetKind()), 0));
  const auto visible = static_cast<uint32_t>(SelectResultFrame->GetVisibleRowCount());
  SetWindowCaption(QString::fromStdString(RemindersListCaption(DocumentTypeFrame->GetKind(), total, visible)));
}

void TRemindersListWnd::SelectionChanged() { UpdateActions(); }

void TRemindersListWnd::UpdateActions() {
  const int selected =
      UpdateDocumentActions(*this, AppServices().DocumentWindow(dkPaymentReminder), AClone, AAdvancedPrintDocs);
  // A negative result ends the update here, leaving the actions below as they were.
  if (selected < 0) return;
  const int visible = SelectResultFrame->GetVisibleRowCount();
  // Plain printing needs a selected row, while the advanced dialog can also print the whole list.
  // With five visible rows and none selected, APrintDocs is off and AAdvancedPrintDocs is on.
  APrintDocs->setEnabled(visible > 0 && selected > 0);
  AAdvancedPrintDocs->setEnabled(visible > 0);
  ANewReminder->setEnabled(EditWnd != nullptr);
  ANewDemand->setEnabled(AppServices().HasDocumentWindow(dkPaymentDemand));
  if (BNew) BNew->setEnabled(EditWnd != nullptr);
}

// The kind is stored before InitReminder runs, so the rules see it. If they refuse, the new
// reminder is freed, nullptr is returned and FExternalReminder keeps its former value. On success
// the window owns the object, and the returned pointer holds only until the next successful call
// or the window's end.
TBasicDataObject* TRemindersListWnd::GetExternalObject() {
  auto reminder = std::make_unique<TReminder>();
  reminder->Data()->DocumentType.SetValue(ToNumber(FNewKind));
  if (!tvx::rules::InitReminder(*reminder, nullptr, nullptr)) return nullptr;
  FExternalReminder = std::move(reminder);
  return FExternalReminder.get();
}

void TRemindersListWnd::ANewReminderExecute() {
  // Set before AddExternalObject, because GetExternalObject stamps this kind on the new document.
  FNewKind = dkPaymentReminder;
  AddExternalObject();
}

void TRemindersListWnd::ANewDemandExecute() {
  FNewKind = dkPaymentDemand;
  EditWnd = AppServices().DocumentWindow(dkPaymentDemand);
  AddExternalObject();
}

void TRemindersListWnd::BNewClick() { PopupAtControl(BNew, PopupNew); }

std::vector<uint32_t> TRemindersListWnd::ListedIds(bool selectedOnly) const {
  // The qualification is needed: inside the class the bare name finds this method and hides the
  // free function.
  return tvx::lists::ListedIds(*SelectResultFrame, REMINDER_ID, selectedOnly);
}

// Runs the query again first, so that a document just created can be among the rows when its id is
// selected.
void TRemindersListWnd::Locate(uint32_t id) {
  RunQuery();
  ReloadSelecting(*this, id);
}

void TRemindersListWnd::ACloneExecute() {
  const std::vector<uint32_t> ids = ListedIds(/*selectedOnly=*/true);
  // Cloning works on exactly one document; with none or several selected nothing happens.
  if (ids.size() != 1) return;
  TDocumentKind kind = dkNone;
  const uint32_t id = tvx::factory::CloneReminderById(ids.front(), kind, this);
  if (id != 0) Locate(id);
}

// Returns the count given by OutputReminders, or 0 for an empty id list. FIncompleteCount is reset
// even then, so it never carries over from an earlier run.
int TRemindersListWnd::PrintReminders(const std::vector<uint32_t>& ids) {
  FIncompleteCount = 0;
  if (ids.empty()) return 0;
  TWaitCursor wait;
  // Owns the loaded documents behind the raw pointers in reminders, so it must live until the
  // output is done.
  std::vector<std::unique_ptr<TReminder>> loaded;
  const std::vector<const TReminder*> reminders = LoadDocuments(ids, loaded);
  // Incomplete reminders are only counted here; they still go to OutputReminders with the rest.
  for (const TReminder* reminder : reminders)
    if (reminder->MissingParts() != 0) ++FIncompleteCount;
  bool failed = false;
  std::optional<tvx::kit::TOutputRun> run(std::in_place); // the reminders' prints, one after another
  const int printed = OutputReminders(
      reminders,
      [&failed](const TMarkupLines& markup, const tvx::print::TDocumentPrintJob& job) {
        // The flag is never reset, so after one failed job the callback keeps returning false.
        if (!tvx::factory::PrintDocumentJob(DocumentPrinting(), markup, job)) failed = true;
        return !failed;
      },
      Prompt());
  // Ends the output run before the failure message appears. The message comes once, however many
  // jobs failed.
  run.reset();
  if (failed) ReportDocumentOutputFailure(/*pdf=*/false);
  return printed;
}

void TRemindersListWnd::APrintDocsExecute() { PrintReminders(ListedIds(/*selectedOnly=*/true)); }

void TRemindersListWnd::AAdvancedPrintDocsExecute() {
  TPrintRemindersWnd& dialog = PrintRemindersWnd();
  {
    // The inner block limits the popup parent to the modal dialog: it is gone before printing
    // starts, and on cancel too.
    TPopupParent popup(&dialog, this);
    if (dialog.ShowModal() != mrOk) return;
  }
  // The dialog object outlives its modal display, so its choice can still be read here: the
  // selected rows or all listed ones.
  PrintReminders(ListedIds(dialog.IsSelectedOnly()));
}

void RegisterRemindersListWnd() { RegisterListWindow("TRemindersListWnd", RemindersListWnd); }

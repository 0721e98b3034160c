// The reminders list window.
#include "docs/other/vindication/reminders_list_wnd.h"

#include "base/text_lookup.h"
#include "base/wait_cursor.h"
#include "data/document_kinds.h"
#include "data/reminder.h"
#include "docs/factory/document_factory.h"
#include "docs/other/vindication/reminder_rules.h"
#include "docs/other/vindication/vindication_dialogs.h"
#include "docs/rules/document_defaults.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/document_output.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/form_texts.h"
#include "gui/kit/core/html_tip_wnd.h"
#include "gui/kit/core/menus.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/object_base_wnd.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/lists/core/list_form.h"
#include "gui/lists/core/result_frame.h"
#include "gui/lists/core/xdi.h"
#include "gui/lists/filters/filter_frames.h"
#include "gui/lists/filters/list_filter.h"
#include "gui/lists/filters/list_filter_base_frame.h"
#include "gui/lists/filters/period_filter_wnd.h"
#include "gui/lists/filters/text_filter_wnd.h"
#include "network/client.h"
#include "objects/object_requests.h"
#include "objects/object_types.h"
#include "objects/property_ids.h"
#include "objects/select_ids.h"
#include "objects/select_query.h"
#include "objects/select_result.h"
#include "print/windows/print_docs_dialogs.h"
#include "queries/document_columns.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::vindication;
using namespace Queries;

// Shows payment reminders and demands in a filterable list, from which they can be created,
// opened, cloned, deleted and printed. The kind and period filters feed SetQueryParameters, which
// writes them into Query before the rows are fetched again. Changes of rows and selection come
// back through OnRowsChanged and SelectionChanged, which refresh the caption and the enabled
// actions. Cloning and printing take their ids from ListedIds, so they work on what the list shows
// at that moment. The global pointer holds the one window that the registered factory creates and
// reuses, and the destructor clears it.
TRemindersListWnd* RemindersListWnd = nullptr;
// Shared by every instance, so the count of menu button clicks goes on when the window is
// destroyed and created again.
int TRemindersListWnd::FMenuClicks = 0;

namespace {

// The shares of the eight visible columns: number, date, recipient, overdue, interest, total,
// currency, requested payment date.
const std::vector<double> kColumnWidths{0.11, 0.11, 0.26, 0.11, 0.11, 0.11, 0.08, 0.11};

} // namespace

TRemindersListWnd::TRemindersListWnd(QWidget* owner) : TObjectListBaseWnd(owner) {
  using W = TRemindersListWnd;
  SetFormDesign(this, "RemindersListWnd", DesignText(kRemindersListSection, "RemindersListWnd"));
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  ObjectType = otReminder;
  Query->SetObjectType(ToNumber(siRemindersList));
  ReloadAfterAdd = true;

  // Each row ties an action member to its name and handler, so the loop can create, store and
  // connect them alike. A new action of this window needs a row here and, to get its translated
  // text, a place in the list in OnShellLoaded.
  const struct {
    QAction* TRemindersListWnd::*Member;
    const char* Name;
    std::function<void(TRemindersListWnd&)> Handler;
  } own[] = {
      {&W::ANewReminder, "ANewReminder", [](W& w) { w.ANewReminderExecute(); }},
      {&W::ANewDemand, "ANewDemand", [](W& w) { w.ANewDemandExecute(); }},
      {&W::AClone, "AClone", [](W& w) { w.ACloneExecute(); }},
      {&W::APrintDocs, "APrintDocs", [](W& w) { w.APrintDocsExecute(); }},
      {&W::AAdvancedPrintDocs, "AAdvancedPrintDocs", [](W& w) { w.AAdvancedPrintDocsExecute(); }},
  };
  for (const auto& o : own) {
    QAction* action = MakeListActionOf(*this, o.Name);
    // Only an action still without text gets the design text; OnShellLoaded may replace it with
    // the active language's text.
    if (action->text().isEmpty()) action->setText(DesignText(kRemindersListSection, o.Name));
    this->*o.Member = action;
    // The handler is copied into the connected function because the table is local to the
    // constructor and is gone by the time of the first click.
    OnClick(action, [this, handler = o.Handler] { RunShowingError([this, &handler] { handler(*this); }); });
  }

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FIdColumn = REMINDER_ID;
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  // Hidden from the user, yet still part of each record: ListedIds reads the id from here for
  // cloning and printing.
  frame.FHiddenColumns.Include(REMINDER_ID);
  frame.FHiddenColumns.Include(BASICDOCUMENTDATA_DOCUMENT_TYPE);
  SetListFontNavy(frame);

  MakeFilters();
  QWidget* bar = MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BMenu>, "BMenu"}},
                             {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  // Both click handlers look up their menu when clicked, so they can be connected before MakeMenus
  // creates the menus.
  OnClick(BMenu, [this] { BMenuClick(); });
  OnClick(BNew, [this] { BNewClick(); });
  MakeMenus();

  // Must come after MakeFilters, because UpdateCaption reads the kind from DocumentTypeFrame.
  frame.OnRowsChanged = [this] { UpdateCaption(); };
  PeriodFilter->RefreshPeriods();
  PeriodFilter->SelectCurrentPeriod();
  LayOutListWindow(*this, FiltersPanel, bar, {900, 520}, AdvancedFiltersPanel);
  AdvancedFiltersPanel->setVisible(XDI().Mode == xmMDI);
  // Runs last, when the actions and buttons it switches have all been created.
  UpdateActions();
}

TRemindersListWnd::~TRemindersListWnd() {
  // Detached first, so that a row change during the rest of the destruction can't call
  // UpdateCaption on a window that is already partly gone.
  SelectResultFrame->OnRowsChanged = nullptr;
  // Another instance may be the registered one, so the pointer is cleared only if it is this
  // window. The factory then creates a new window at the next request.
  if (RemindersListWnd == this) RemindersListWnd = nullptr;
}

IPrompter& TRemindersListWnd::Prompt() const { return Prompter ? *Prompter : DefaultPrompter(); }

// Creates both period filters whatever the mode, because SetQueryParameters and ApplyXDIMode refer
// to both, but attaches just one of them to the date of issue column.
void TRemindersListWnd::MakeFilters() {
  FiltersPanel = new QWidget(this);
  FiltersPanel->setObjectName(QStringLiteral("FiltersPanel"));
  DocumentTypeFrame = new TReminderTypeFrameEx(FiltersPanel);
  InvoiceTypeFilterPanel = NamedFilterPanel(FiltersPanel, "InvoiceTypeFilterPanel", DocumentTypeFrame);
  PeriodFilter = new TListPeriodFilterWnd(FiltersPanel);
  PeriodFilter->setObjectName(QStringLiteral("PeriodFilter"));
  PeriodFilterPanel = NamedFilterPanel(FiltersPanel, "PeriodFilterPanel", PeriodFilter);
  auto* customerFrame = new TListFilterFrame(FiltersPanel);
  customerFrame->setObjectName(QStringLiteral("CustomerFilter"));
  CustomerFilter = customerFrame->GetFilterWnd();
  CustomerFilterPanel = NamedFilterPanel(FiltersPanel, "CustomerFilterPanel", customerFrame);
  auto* filters = new QHBoxLayout(FiltersPanel);
  filters->setContentsMargins(0, 0, 0, 0);
  filters->addWidget(InvoiceTypeFilterPanel);
  filters->addWidget(PeriodFilterPanel);
  filters->addWidget(CustomerFilterPanel, 1);
  FilterPanel = FiltersPanel;

  AdvancedFiltersPanel = MakeAdvancedPeriodPanel(this, DesignText(this, "LIssueDate"), AdvancedPeriodFilter);
  TSelectResultFrame& frame = *SelectResultFrame;
  // In MDI mode the side panel's filter drives the date of issue and the ordinary period panel is
  // hidden. In other modes PeriodFilter takes that column and is switched on at once.
  if (XDI().Mode == xmMDI) {
    frame.AttachFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE, fkDateRange, AdvancedPeriodFilter, 0);
    PeriodFilterPanel->hide();
    // The side panel filters these; the overdue amount has no header filter either.
    for (const uint32_t column :
         {uint32_t{BASICDOCUMENTDATA_DATE_OF_ISSUE}, uint32_t{CUSTOMER_NAME}, uint32_t{REMINDER_DELAYED_AMOUNT},
          uint32_t{REMINDER_INTEREST_AMOUNT}, uint32_t{REMINDER_TOTAL_AMOUNT}})
      frame.FNoHeaderFilter.Include(column);
  } else {
    frame.AttachFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE, fkDateRange, PeriodFilter, 0);
    PeriodFilter->SetActive(true);
    PeriodFilter->SetIncludeCurrentMonth(true);
  }
  PeriodFilter->FFromColumn = false;
  AdvancedPeriodFilter->FFromColumn = false;
  frame.AttachFilter(CUSTOMER_NAME, fkText, CustomerFilter, 0);
  CustomerFilter->SetFreeTextMode(true);
  // The starting kind is set before OnChange is assigned, so this first choice doesn't run
  // KindChanged and its query while the window is still being built.
  DocumentTypeFrame->SetKind(dkNone);
  DocumentTypeFrame->OnChange = [this](TReminderTypeFrame&) { KindChanged(); };
}

// The menus share the window's actions, so these must exist already, and enabling or renaming an
// action shows in the menus as well.
void TRemindersListWnd::MakeMenus() {
  PopupNew = MakeControl<QMenu>(this, "PopupNew");
  PopupNew->addActions({ANewReminder, ANewDemand});
  new TPaintMenu(PopupNew, PopupNew);
  PopupMenu = MakeListPopupMenu(*this, {AOpen, AClone, nullptr, ASelectAll, ADelete});
  popPrintDocuments = MakeControl<QMenu>(PopupMenu, "popPrintDocuments", DesignText(this, "popPrintDocuments"));
  popPrintDocuments->addAction(APrintDocs);
  popPrintDocuments->addSeparator();
  popPrintDocuments->addAction(AAdvancedPrintDocs);
  PopupMenu->addSeparator();
  PopupMenu->addMenu(popPrintDocuments);
  AttachPopupMenu(*this, PopupMenu);
}

void TRemindersListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  const TTextLookup lookup = ActiveLanguageLookup();
  // The action's object name is the lookup key. A missing or empty translation leaves the text
  // from the constructor in place.
  for (QAction* action : {AClone, APrintDocs, AAdvancedPrintDocs, ANewReminder, ANewDemand, AOpen, ADelete, ASelectAll})
    if (auto text = lookup(kRemindersListSection, action->objectName().toStdString()); text && !text->empty())
      action->setText(QString::fromStdString(*text));
  // The submenu is a QMenu and not one of the actions above, so its title is looked up separately.
  if (auto caption = lookup(kRemindersListSection, "popPrintDocuments"); caption && !caption->empty())
    popPrintDocuments->setTitle(QString::fromStdString(*caption));
  UpdateCaption();
}

// Passes three strings in a fixed order: kind, start and end of the period. With the period filter
// switched off both dates are empty, so the list becomes {kind, "", ""}. Also renews the column
// widths and the period range.
void TRemindersListWnd::SetQueryParameters() {
  const bool mdi = XDI().Mode == xmMDI;
  // A period filter switched off narrows nothing.
  const TListFilterBaseFrame& period =
      mdi ? static_cast<const TListFilterBaseFrame&>(*AdvancedPeriodFilter) : *PeriodFilter;
  // Read once, so both dates are either given or empty together.
  const bool dated = period.IsActive();
  const std::vector<std::string> params{std::to_string(ToNumber(DocumentTypeFrame->GetKind())),
                                        dated ? period.GetValue(0) : std::string(),
                                        dated ? period.GetValue(1) : std::string()};
  Query->SetParameters(&params);
  TSelectResultFrame& frame = *SelectResultFrame;
  // The number of columns comes from kColumnWidths, so a new visible column needs a width there
  // too; the eight shares add up to 1.0.
  frame.FillColumnData(2, static_cast<int>(kColumnWidths.size()));
  frame.SetColumnWidths(kColumnWidths);
  // Both period filters get the range of dates known to the client, whichever of them is in use.
  const Network::TDateRange range = Network::Client().RemindersDateRange();
  tvx::lists::SetPeriodRange(*PeriodFilter, *AdvancedPeriodFilter, range.First, range.Last);
}

// The parameters are renewed before the base class runs the query, otherwise it would use the
// filter values of the previous run.
void TRemindersListWnd::RunQuery() {
  SetQueryParameters();
  TObjectListBaseWnd::RunQuery();
}

void TRemindersListWnd::ApplyXDIMode() {
  TObjectListBaseWnd::ApplyXDIMode();
  // Bound again each time the mode is applied, so that a change in the period filters leads to
  // PeriodChanged.
  BindPeriodFilters(*PeriodFilter, *AdvancedPeriodFilter, *AdvancedFiltersPanel, [this] { PeriodChanged(); });
}

void TRemindersListWnd::PeriodChanged() {
  TWaitCursor wait;
  SetQueryParameters();
  RefreshList();
}

// A new kind needs a new query as well as refilled rows. The caption is updated explicitly because
// its wording depends on the kind, even if the rows stay the same.
void TRemindersListWnd::KindChanged() {
  TWaitCursor wait;
  RunQuery();
  RefillList();
  UpdateCaption();
}

void TRemindersListWnd::UpdateCaption() {
  // The count is signed, and a negative one is raised to 0 before the cast; otherwise -1 would
  // turn into 4294967295.
  const auto total = static_cast<uint32_t>(std::max(Network::Client().CountReminders(), 0));
  const auto visible = static_cast<uint32_t>(SelectResultFrame->GetVisibleRowCount());
  SetWindowCaption(QString::fromStdString(RemindersListCaption(DocumentTypeFrame->GetKind(), total, visible)));
}

void TRemindersListWnd::SelectionChanged() { UpdateActions(); }

void TRemindersListWnd::UpdateActions() {
  // Set back to the reminder editor on every update, which also undoes the switch to the demand
  // editor made by ANewDemandExecute.
  EditWnd = AppServices().DocumentWindow(dkPaymentReminder);
  TObjectListBaseWnd::UpdateActions();
  if (!AAdvancedPrintDocs) return; // still being built
  const int selected = SelectResultFrame->GetSelectedCount();
  const int visible = SelectResultFrame->GetVisibleRowCount();
  // Opening and cloning need exactly one row, printing at least one, and advanced printing only a
  // visible row. With 3 of 10 rows selected, AOpen and AClone are off while both print actions are
  // on.
  AOpen->setEnabled(selected == 1 && EditWnd != nullptr);
  AClone->setEnabled(selected == 1 && EditWnd != nullptr);
  APrintDocs->setEnabled(visible > 0 && selected > 0);
  AAdvancedPrintDocs->setEnabled(visible > 0);
  ANewReminder->setEnabled(EditWnd != nullptr);
  // Demands have an editor of their own, so this action doesn't depend on EditWnd.
  ANewDemand->setEnabled(AppServices().HasDocumentWindow(dkPaymentDemand));
  if (BNew) BNew->setEnabled(EditWnd != nullptr);
}

// Builds the new document from FNewKind, which both New handlers set before they call
// AddExternalObject. FExternalReminder owns the result, so the returned pointer is valid only
// until the next successful call replaces it. If InitReminder fails, the new object is freed, the
// earlier one is kept and null is returned.
TBasicDataObject* TRemindersListWnd::GetExternalObject() {
  auto reminder = std::make_unique<TReminder>();
  // Set before InitReminder, so that the rules already find the kind in the document they fill.
  reminder->Data()->DocumentType.SetValue(ToNumber(FNewKind));
  if (!tvx::rules::InitReminder(*reminder, nullptr, nullptr)) return nullptr;
  FExternalReminder = std::move(reminder);
  return FExternalReminder.get();
}

void TRemindersListWnd::ANewReminderExecute() {
  FNewKind = dkPaymentReminder;
  AddExternalObject();
}

void TRemindersListWnd::ANewDemandExecute() {
  FNewKind = dkPaymentDemand;
  // UpdateActions leaves the reminder editor in EditWnd, so it has to be switched before the
  // demand is added.
  EditWnd = AppServices().DocumentWindow(dkPaymentDemand);
  AddExternalObject();
}

void TRemindersListWnd::BNewClick() { PopupAtControl(BNew, PopupNew); }

// Returns ids in the order of the visible rows. With rows 7, 9 and 12 visible and the last two
// selected, it gives {9, 12}, or all three when selectedOnly is false. A record without the id
// field is skipped, so the result can be shorter than the selection.
std::vector<uint32_t> TRemindersListWnd::ListedIds(bool selectedOnly) const {
  std::vector<uint32_t> ids;
  const TSelectResultFrame& frame = *SelectResultFrame;
  for (int i = 0; i < frame.GetVisibleRowCount(); ++i) {
    if (selectedOnly && !frame.IsRowSelected(i)) continue;
    if (const TSelectField* id = frame.GetVisibleRecord(i)->FieldBySymbol(REMINDER_ID)) ids.push_back(id->AsUnsigned());
  }
  return ids;
}

// The old result can't contain a document just created, so the query and reload come before the
// row is selected by its id.
void TRemindersListWnd::Locate(uint32_t id) {
  RunQuery();
  SelectResultFrame->Reload(/*keepResult=*/false);
  SelectResultFrame->SelectRowById(id);
  UpdateActions();
}

void TRemindersListWnd::ACloneExecute() {
  const std::vector<uint32_t> ids = ListedIds(/*selectedOnly=*/true);
  if (ids.size() != 1) return;
  TDocumentKind kind = dkNone;
  const uint32_t id = tvx::factory::CloneReminderById(ids.front(), kind, this);
  // An id of 0 means no clone was made, and the list is left as it is.
  if (id != 0) Locate(id);
}

// Loads the reminders, passes them to OutputReminders and returns the count it reports.
// FIncompleteCount is reset on every call, even for an empty list, so it describes the latest call
// only.
int TRemindersListWnd::PrintReminders(const std::vector<uint32_t>& ids) {
  FIncompleteCount = 0;
  if (ids.empty()) return 0;
  TWaitCursor wait;
  // This vector owns the objects, while the other holds plain pointers for OutputReminders. Moving
  // a unique_ptr doesn't move the object, so those pointers stay valid until the method returns.
  std::vector<std::unique_ptr<TReminder>> loaded;
  std::vector<const TReminder*> reminders;
  for (const uint32_t id : ids) {
    auto reminder = std::make_unique<TReminder>();
    reminder->SetId(id);
    LoadObject(*reminder);
    // A reminder with missing parts is counted but still goes to the output with the others.
    if (reminder->MissingParts() != 0) ++FIncompleteCount;
    reminders.push_back(reminder.get());
    loaded.push_back(std::move(reminder));
  }
  bool failed = false;
  const int printed = OutputReminders(
      reminders,
      [&failed](const TMarkupLines& markup, const std::string&) {
        // The flag is never set back, so after one failed print every later call returns false as
        // well. The failure is reported once, after the run.
        if (!DocumentPrinting().Print(markup)) failed = true;
        return !failed;
      },
      Prompt());
  if (failed) ReportDocumentOutputFailure(/*pdf=*/false);
  return printed;
}

void TRemindersListWnd::APrintDocsExecute() { PrintReminders(ListedIds(/*selectedOnly=*/true)); }

void TRemindersListWnd::AAdvancedPrintDocsExecute() {
  TPrintRemindersWnd& dialog = PrintRemindersWnd();
  {
    // The inner block limits the popup parent to the time the dialog is open; it is gone before
    // printing starts, and also when the user cancels.
    TPopupParent popup(&dialog, this);
    if (dialog.ShowModal() != mrOk) return;
  }
  // With "selected only" chosen and no row selected the list is empty, and PrintReminders returns
  // 0 without printing.
  PrintReminders(ListedIds(dialog.IsSelectedOnly()));
}

void TRemindersListWnd::BMenuClick() {
  // The second click shows the hint instead of the menu; the first, the third and later ones open
  // the menu.
  if (++FMenuClicks == 2) {
    ShowContextMenusHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

void RegisterRemindersListWnd() {
  RegisterWindowClass("TRemindersListWnd", [] {
    // Created at the first request and reused afterwards. Once the window is destroyed the pointer
    // is null again, and the next request creates a new one.
    if (!RemindersListWnd) RemindersListWnd = new TRemindersListWnd();
    return static_cast<QWidget*>(RemindersListWnd);
  });
}

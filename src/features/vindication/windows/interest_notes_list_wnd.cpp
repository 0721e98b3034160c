// The interest notes list window.
#include "features/vindication/windows/interest_notes_list_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/markup/generator_helpers.h"
#include "core/network/client.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "features/documents/windows/document_factory.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/menus.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/document_list_form.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/text_filter_wnd.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::vindication;
using namespace Queries;

TInterestNotesListWnd* InterestNotesListWnd = nullptr;
int TInterestNotesListWnd::FMenuClicks = 0;

TInterestNotesListWnd::TInterestNotesListWnd(QWidget* owner) : TDocumentListWnd(owner) {
  using W = TInterestNotesListWnd;
  SetFormDesign(this, "InterestNotesListWnd");
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  ObjectType = otInterestNote;
  Query->SetObjectType(ToNumber(siInterestNotesList));

  const TOwnListActionRow<W> own[] = {
      {&W::AClone, "AClone", [](W& w) { w.ACloneExecute(); }},
      {&W::AMakeFullyPaid, "AMakeFullyPaid", [](W& w) { w.AMakeFullyPaidExecute(); }},
      {&W::APrintDocs, "APrintDocs", [](W& w) { w.APrintDocsExecute(); }},
      {&W::AAdvancedPrintDocs, "AAdvancedPrintDocs", [](W& w) { w.AAdvancedPrintDocsExecute(); }},
  };
  MakeOwnListActions(*this, own);
  TSelectResultFrame& frame = *SelectResultFrame;
  // The id and the payment switch hidden, the amounts without header filters.
  SetUpNotesFrame(frame, INTERESTNOTE_ID, {INTERESTNOTE_ID, INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION},
                  {CUSTOMER_NAME, BASICDOCUMENTDATA_DATE_OF_ISSUE, INTERESTNOTE_AMOUNT, INTERESTNOTE_PAID_AMOUNT,
                   INTERESTNOTE_REMAINING_AMOUNT});
  MakeFilters();
  QWidget* bar =
      MakeListBar(*this, {{Into<&W::BNew>, "BNew"}, {Into<&W::BPayments>, "BPayments"}, {Into<&W::BMenu>, "BMenu"}},
                  {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  OnClick(BMenu, [this] { PopupListMenu(*this, FMenuClicks, BMenu, PopupMenu); });
  OnClick(BNew, [this] { RunShowingError([this] { BNewClick(); }); });
  OnClick(BPayments, [this] { BPaymentsClick(); });
  MakeMenus();

  frame.OnRowsChanged = [this] { UpdateCaption(); };
  frame.OnFormatCell = &ShowEmptyDueDateAsNotApplicable;
  frame.SetDrawCellEvent([this](TSelectResultFrame&, const TSelectField* field, const std::string& text,
                                QPainter& painter, const QRect& rect, QStyle::State state, bool& defaultDrawing) {
    defaultDrawing = false;
    DrawRow(field, text, painter, rect, state);
  });
  ShowDocumentPeriods(*this);

  LayOutDocumentList(*this, *this, bar, {900, 520});
  UpdateActions();
}

TInterestNotesListWnd::~TInterestNotesListWnd() {
  ClearListHooks(*this);
  if (InterestNotesListWnd == this) InterestNotesListWnd = nullptr;
}

void TInterestNotesListWnd::MakeFilters() {
  MakeFiltersPanel(*this, *this);
  MakeDocumentFilterRow(*this, *this, {},
                        {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, CUSTOMER_NAME, 1}},
                        {nullptr, {}});
}

void TInterestNotesListWnd::MakeMenus() {
  PopupMenu = MakeListPopupMenu(*this, {AOpen, AClone, nullptr, AMakeFullyPaid, nullptr, ASelectAll, ADelete});
  popPrintDocuments = MakeDocumentsMenu(PopupMenu, "popPrintDocuments", {APrintDocs}, AAdvancedPrintDocs);
  PopupMenu->addSeparator();
  PopupMenu->addMenu(popPrintDocuments);
  AttachPopupMenu(*this, PopupMenu);
}

void TInterestNotesListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  OpenOnTodaysPeriod(*PeriodFilter, *AdvancedPeriodFilter, pkCurrentMonth);
  TranslateListTexts(ActiveLanguageLookup(), kInterestNotesListSection,
                     {AClone, AMakeFullyPaid, APrintDocs, AAdvancedPrintDocs, AOpen, ADelete, ASelectAll},
                     {popPrintDocuments});
  UpdateCaption();
}

void TInterestNotesListWnd::PrepareQuery() {
  const bool payments = Settings().ShowPaymentTerms();
  std::vector<std::string> params = PeriodParameters(*this);
  params.push_back(payments ? "1" : "0");
  Query->SetParameters(&params);
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.SetColumnWidths(InterestNotesColumnWidths(payments));
  frame.FillColumnData(2, static_cast<int>(InterestNotesColumnCount(payments)));
  const Network::TDateRange range = Network::Client().InterestNotesDateRange();
  tvx::lists::SetPeriodRange(*this, range.First, range.Last);
}

void TInterestNotesListWnd::UpdateCaption() {
  FTotalCount = static_cast<uint32_t>(std::max(Network::Client().CountInterestNotes(), 0));
  SetWindowCaption(QString::fromStdString(
      InterestNotesListCaption(FTotalCount, static_cast<uint32_t>(SelectResultFrame->GetVisibleRowCount()))));
}

void TInterestNotesListWnd::SelectionChanged() { UpdateActions(); }

void TInterestNotesListWnd::UpdateActions() {
  const int selected =
      UpdateDocumentActions(*this, AppServices().DocumentWindow(dkInterestNote), AClone, AAdvancedPrintDocs);
  if (selected < 0) return;
  AMakeFullyPaid->setEnabled(selected > 0);
  APrintDocs->setEnabled(SelectResultFrame->GetVisibleRowCount() > 0);
  AAdvancedPrintDocs->setEnabled(SelectResultFrame->GetVisibleRowCount() > 0);
  if (BNew) BNew->setEnabled(AppServices().HasDocumentWindow(dkInterestNote));
}

std::vector<uint32_t> TInterestNotesListWnd::ListedIds(bool selectedOnly) const {
  return tvx::lists::ListedIds(*SelectResultFrame, INTERESTNOTE_ID, selectedOnly);
}

void TInterestNotesListWnd::BNewClick() {
  NewDocumentSelecting(*this, [this] { return tvx::factory::NewInterestNote(nullptr, this); });
}

void TInterestNotesListWnd::ACloneExecute() {
  CloneSelectedSelecting(*this, INTERESTNOTE_ID,
                         [this](uint32_t id) { return tvx::factory::CloneInterestNoteById(id, this); });
}

void TInterestNotesListWnd::AMakeFullyPaidExecute() {
  MarkSelectedFullyPaid(*this, INTERESTNOTE_ID,
                        [this](const std::vector<uint32_t>& ids) { return MakeInterestNotesFullyPaid(ids, Prompt()); });
}

void TInterestNotesListWnd::APrintDocsExecute() {
  // The selected rows; without a selection every visible row.
  std::vector<uint32_t> ids = ListedIds(/*selectedOnly=*/true);
  if (ids.empty()) ids = ListedIds(/*selectedOnly=*/false);
  OutputNotes(ids);
}

void TInterestNotesListWnd::AAdvancedPrintDocsExecute() {
  TPrintInterestNotesWnd& dialog = PrintInterestNotesWnd();
  TPopupParent popup(&dialog, this);
  if (dialog.ShowModal() != mrOk) return;
  OutputNotes(ListedIds(dialog.IsSelectedOnly()));
}

void TInterestNotesListWnd::OutputNotes(const std::vector<uint32_t>& ids) {
  FIncompleteCount = 0;
  if (ids.empty()) return;
  TWaitCursor wait;
  std::vector<std::unique_ptr<TInterestNote>> loaded;
  const std::vector<const TInterestNote*> notes = LoadDocuments(ids, loaded);
  for (const TInterestNote* note : notes)
    if (note->MissingParts() != 0) ++FIncompleteCount;
  bool failed = false;
  OutputInterestNotes(
      notes,
      [&failed](const TMarkupLines& markup, const std::string& name) {
        if (!DocumentPrinting().Print(markup, name)) failed = true;
        return !failed;
      },
      Prompt());
  if (failed) ReportDocumentOutputFailure(/*pdf=*/false);
}

void TInterestNotesListWnd::BPaymentsClick() {
  if (AskPaymentOptions(*this, *BPayments)) PeriodChanged();
}

void TInterestNotesListWnd::DrawRow(const TSelectField* field, const std::string& text, QPainter& painter,
                                    const QRect& rect, QStyle::State state) {
  DrawNotesRow(*SelectResultFrame, field, text, painter, rect, state,
               {INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION, INTERESTNOTE_PAID_AMOUNT, INTERESTNOTE_REMAINING_AMOUNT},
               &IsInterestNoteOverdue);
}

void RegisterInterestNotesListWnd() { RegisterListWindow("TInterestNotesListWnd", InterestNotesListWnd); }

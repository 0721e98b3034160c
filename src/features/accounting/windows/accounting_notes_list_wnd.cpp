// The accounting notes list window.
#include "features/accounting/windows/accounting_notes_list_wnd.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/date_time.h"
#include "core/data/accounting_note.h"
#include "core/data/document_kinds.h"
#include "core/markup/generator_helpers.h"
#include "core/network/client.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/document_columns.h"
#include "features/accounting/rules/accounting_note_rules.h"
#include "features/documents/windows/document_factory.h"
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
#include "ui/lists/filters/products_filter.h"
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
using namespace tvx::accounting;
using namespace Queries;

TAccountingNotesListWnd* AccountingNotesListWnd = nullptr;
int TAccountingNotesListWnd::FMenuClicks = 0;

TAccountingNotesListWnd::TAccountingNotesListWnd(QWidget* owner) : TDocumentListWnd(owner) {
  using W = TAccountingNotesListWnd;
  SetFormDesign(this, "AccountingNotesListWnd");
  MakeListActions(*this, {{&W::AOpen, "AOpen"}, {&W::ADelete, "ADelete"}, {&W::ASelectAll, "ASelectAll"}});
  ObjectType = otAccountingNote;
  Query->SetObjectType(ToNumber(siAccountingNotesList));

  const TOwnListActionRow<W> own[] = {
      {&W::AClone, "AClone", [](W& w) { w.ACloneExecute(); }},
      {&W::AMakeFullyPaid, "AMakeFullyPaid", [](W& w) { w.AMakeFullyPaidExecute(); }},
      {&W::APrintOriginal, "APrintOriginal", [](W& w) { w.PrintSelectedNotes(1); }},
      {&W::APrintCopy, "APrintCopy", [](W& w) { w.PrintSelectedNotes(2); }},
      {&W::APrintBoth, "APrintBoth", [](W& w) { w.PrintSelectedNotes(3); }},
      {&W::AAdvancedPrintDocs, "AAdvancedPrintDocs", [](W& w) { w.AAdvancedPrintDocsExecute(); }},
  };
  MakeOwnListActions(*this, own);
  TSelectResultFrame& frame = *SelectResultFrame;
  // The id, the payment switch and the titles hidden, the amounts without header filters.
  SetUpNotesFrame(frame, ACCOUNTINGNOTE_ID,
                  {ACCOUNTINGNOTE_ID, ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION, ACCOUNTINGNOTERECORD_TITLE},
                  {CUSTOMER_NAME, BASICDOCUMENTDATA_DATE_OF_ISSUE, ACCOUNTINGNOTE_DEBITED, ACCOUNTINGNOTE_CREDITED,
                   ACCOUNTINGNOTE_PAID_AMOUNT, ACCOUNTINGNOTE_REMAINING_AMOUNT});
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
  // Months: quarters by the taxation period are the invoices and payment documents lists' choice.
  ShowDocumentPeriods(*this);

  LayOutDocumentList(*this, *this, bar, {900, 520});
  UpdateActions();
}

TAccountingNotesListWnd::~TAccountingNotesListWnd() {
  ClearListHooks(*this);
  if (AccountingNotesListWnd == this) AccountingNotesListWnd = nullptr;
}

void TAccountingNotesListWnd::MakeFilters() {
  MakeFiltersPanel(*this, *this);
  const TFilterRowParts parts = MakeDocumentFilterRow(
      *this, *this, {},
      {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, CUSTOMER_NAME, 11},
       {"TitleFilterPanel", "TitleFilter", TTextFilterKind::Products, ACCOUNTINGNOTERECORD_TITLE, 9}},
      {nullptr, {}});
  TitleFilter = static_cast<TProductsFilterWnd*>(parts.Filters[1]);
}

void TAccountingNotesListWnd::MakeMenus() {
  PopupMenu = MakeListPopupMenu(*this, {AOpen, AClone, nullptr, AMakeFullyPaid, nullptr, ASelectAll, ADelete});
  popPrintDocuments =
      MakeDocumentsMenu(PopupMenu, "popPrintDocuments", {APrintOriginal, APrintCopy, APrintBoth}, AAdvancedPrintDocs);
  PopupMenu->addSeparator();
  PopupMenu->addMenu(popPrintDocuments);
  AttachPopupMenu(*this, PopupMenu);
}

void TAccountingNotesListWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  OpenOnTodaysPeriod(*PeriodFilter, *AdvancedPeriodFilter, pkCurrentMonth);
  TranslateListTexts(
      ActiveLanguageLookup(), kListSection,
      {AClone, AMakeFullyPaid, APrintOriginal, APrintCopy, APrintBoth, AAdvancedPrintDocs, AOpen, ADelete, ASelectAll},
      {popPrintDocuments});
  UpdateCaption();
}

void TAccountingNotesListWnd::PrepareQuery() {
  const bool payments = Settings().ShowPaymentTerms();
  std::vector<std::string> params = PeriodParameters(*this);
  params.push_back(payments ? "1" : "0");
  Query->SetParameters(&params);
  TSelectResultFrame& frame = *SelectResultFrame;
  frame.SetColumnWidths(ListColumnWidths(payments));
  frame.FillColumnData(2, static_cast<int>(ListColumnCount(payments)));
  const Network::TDateRange range = Network::Client().AccountingNotesDateRange();
  tvx::lists::SetPeriodRange(*this, range.First, range.Last);
}

void TAccountingNotesListWnd::UpdateCaption() {
  FTotalCount = static_cast<uint32_t>(std::max(Network::Client().CountAccountingNotes(), 0));
  SetWindowCaption(QString::fromStdString(GTL_LngStr(
      kListSection, "Caption",
      GTL_StrArgsA(std::to_string(FTotalCount), std::to_string(SelectResultFrame->GetVisibleRowCount())), 2)));
}

void TAccountingNotesListWnd::SelectionChanged() { UpdateActions(); }

void TAccountingNotesListWnd::UpdateActions() {
  const int selected =
      UpdateDocumentActions(*this, AppServices().DocumentWindow(dkAccountingNote), AClone, AAdvancedPrintDocs);
  if (selected < 0) return;
  AMakeFullyPaid->setEnabled(selected > 0);
  // The quick prints print the selected rows: without a selection there is nothing to print.
  for (QAction* action : {APrintOriginal, APrintCopy, APrintBoth}) action->setEnabled(selected > 0);
  AAdvancedPrintDocs->setEnabled(SelectResultFrame->GetVisibleRowCount() > 0);
  if (BNew) BNew->setEnabled(AppServices().HasDocumentWindow(dkAccountingNote));
}

std::vector<uint32_t> TAccountingNotesListWnd::ListedIds(bool selectedOnly) const {
  return tvx::lists::ListedIds(*SelectResultFrame, ACCOUNTINGNOTE_ID, selectedOnly);
}

void TAccountingNotesListWnd::BNewClick() {
  NewDocumentSelecting(*this, [this] { return tvx::factory::NewAccountingNote(nullptr, this); });
}

void TAccountingNotesListWnd::ACloneExecute() {
  CloneSelectedSelecting(*this, ACCOUNTINGNOTE_ID,
                         [this](uint32_t id) { return tvx::factory::CloneAccountingNoteById(id, this); });
}

void TAccountingNotesListWnd::AMakeFullyPaidExecute() {
  MarkSelectedFullyPaid(*this, ACCOUNTINGNOTE_ID,
                        [this](const std::vector<uint32_t>& ids) { return MakeNotesFullyPaid(ids, Prompt()); });
}

void TAccountingNotesListWnd::PrintSelectedNotes(int32_t headers) { OutputNotes(ListedIds(true), headers); }

void TAccountingNotesListWnd::AAdvancedPrintDocsExecute() {
  TPrintAccountingNotesWnd& dialog = PrintAccountingNotesWnd();
  TPopupParent popup(&dialog, this);
  if (dialog.ShowModal() != mrOk) return;
  OutputNotes(ListedIds(dialog.IsSelectedOnly()), dialog.GetHeaders());
}

void TAccountingNotesListWnd::OutputNotes(const std::vector<uint32_t>& ids, int32_t headers) {
  if (ids.empty() || !CheckAccountingNotePaperSize()) return;
  TWaitCursor wait;
  std::vector<std::unique_ptr<TAccountingNote>> loaded;
  const std::vector<const TAccountingNote*> notes = LoadDocuments(ids, loaded);
  bool failed = false;
  tvx::accounting::OutputNotes(
      notes, headers,
      [&failed](const std::vector<std::string>& markup, const std::string& name) {
        if (!failed && !DocumentPrinting().Print(markup, name)) failed = true;
      },
      Prompt());
  if (failed) ReportDocumentOutputFailure(/*pdf=*/false);
}

void TAccountingNotesListWnd::BPaymentsClick() {
  if (AskPaymentOptions(*this, *BPayments)) PeriodChanged();
}

void TAccountingNotesListWnd::DrawRow(const TSelectField* field, const std::string& text, QPainter& painter,
                                      const QRect& rect, QStyle::State state) {
  DrawNotesRow(
      *SelectResultFrame, field, text, painter, rect, state,
      {ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION, ACCOUNTINGNOTE_PAID_AMOUNT, ACCOUNTINGNOTE_REMAINING_AMOUNT},
      &IsOverdue);
}

void RegisterAccountingNotesListWnd() { RegisterListWindow("TAccountingNotesListWnd", AccountingNotesListWnd); }

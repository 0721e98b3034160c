// The stand-in lists: one table of commands and selects, one window class over it.
#include "app/main/stand_in_lists.h"

#include "core/base/text_lookup.h"
#include "core/objects/object_types.h"
#include "core/objects/select_query.h"
#include "ui/kit/form_builder.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/list_search_frame.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// One table drives a whole family of list windows: a row joins a command to a select, its
// parameter and an object type. For each row a maker function is generated at compile time and
// stored at the same index as the row, so a position in StandInLists() also picks the form class.
// The window takes its query, caption and object type from its row, then switches off the actions
// that would need an edit window.
constexpr std::array<TStandInList, 11> kStandInLists{{
    {"AInvoiceList", siAllInvoices, "1;2;3;4;5;6;7;8;9;10", otBasicInvoice},
    {"ASlipList", siPaymentDocumentsList, nullptr, otPaymentDocument},
    {"AAccountingNotesList", siAccountingNotesList, nullptr, otAccountingNote},
    {"AFiscalReceiptList", siFiscalReceiptsList, nullptr, otFiscalReceipt},
    {"ACyclicInvoices", siInvoiceCycles, nullptr, otInvoiceCycle},
    {"AReminders", siRemindersList, "0", otReminder},
    {"AInterestNotes", siInterestNotesList, nullptr, otInterestNote},
    {"ARecipientList", siCustomersList, nullptr, otCustomer},
    {"ACurrencies", siCurrenciesList, nullptr, otCurrency},
    {"AProductList", siProductsList, "1", otProduct},
    {"AStockProductsList", siProductsList, "2", otProduct},
}};

// The command's caption without the closing dots: the window's caption.
QString CaptionOf(const char* action) {
  // "Products..." becomes "Products". The empty test lets a text made only of dots end as an empty
  // caption instead of reading past its start.
  std::string caption = GTL_LngStr("QM280XAR17", action);
  while (!caption.empty() && caption.back() == '.') caption.pop_back();
  return QString::fromStdString(caption);
}

// A maker is called with the owner alone, so the row has to be part of the function:
// MakeStandIn<2> builds the AAccountingNotesList window.
template <std::size_t Index>
TObjectListBaseWnd* MakeStandIn(QWidget* owner) {
  return new TStandInListWnd(owner, kStandInLists[Index]);
}

// The pointer must be the address of a TObjectListBaseWnd* variable; the cast checks nothing, so a
// variable of a derived pointer type will not do.
TObjectListBaseWnd* GetStandIn(void* variable) { return *static_cast<TObjectListBaseWnd**>(variable); }
void SetStandIn(void* variable, TObjectListBaseWnd* form) { *static_cast<TObjectListBaseWnd**>(variable) = form; }

// Expands to one braced entry per index, 0 to 10 for eleven rows, in the table's order.
template <std::size_t... Index>
constexpr std::array<TXDI::TFormClass, sizeof...(Index)> MakeFormClasses(std::index_sequence<Index...>) {
  return {{{&MakeStandIn<Index>, &GetStandIn, &SetStandIn}...}};
}

// Sized from the table, so a new row gets its form class without a change here.
const std::array<TXDI::TFormClass, kStandInLists.size()> kFormClasses =
    MakeFormClasses(std::make_index_sequence<kStandInLists.size()>());

} // namespace

std::span<const TStandInList> StandInLists() { return kStandInLists; }

// The match is exact and case-sensitive, and action must not be null.
const TStandInList* FindStandInList(const char* action) {
  for (const TStandInList& list : kStandInLists)
    if (std::strcmp(list.Action, action) == 0) return &list;
  return nullptr;
}

// An index past the last row throws std::out_of_range.
const TXDI::TFormClass& StandInFormClass(std::size_t index) { return kFormClasses.at(index); }

// The window keeps a reference to its row, not a copy, so the row must outlive it, as the static
// table's rows do.
TStandInListWnd::TStandInListWnd(QWidget* owner, const TStandInList& list) : TObjectListBaseWndEx(owner), FList(list) {
  tvx::kit::SetFormDesign(this, "StandInListWnd");
  // No design caption: the window is titled by its command's text (OnShellLoaded titles it again).
  setWindowTitle(CaptionOf(FList.Action));
  ObjectType = list.ObjectType;
  Query->SetObjectType(ToNumber(list.SelectId));
  if (list.Parameter) {
    // The text goes in as a single parameter: "1;2;3" is one string here, not three.
    const std::vector<std::string> parameters{list.Parameter};
    Query->SetParameters(&parameters);
  }

  auto* toolBar = new QToolBar(this);
  toolBar->setObjectName(QStringLiteral("ToolBar"));
  for (QAction* a : {ARefresh, AShowSearch, AClose}) toolBar->addAction(a);
  SearchFrame = new TListSearchFrame(this);
  SearchFrame->setObjectName(QStringLiteral("SearchFrame"));
  SelectResultFrame->AttachSearch(SearchFrame, /*autoColumns=*/true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(tvx::kit::kDialogMargin, tvx::kit::kDialogMargin, tvx::kit::kDialogMargin,
                             tvx::kit::kDialogMargin);
  layout->addWidget(toolBar);
  // The stretch of 1 gives the results the spare height when the window grows.
  layout->addWidget(SelectResultFrame, 1);
  layout->addWidget(SearchFrame);
  SetClientSize(760, 480);
}

void TStandInListWnd::OnShellLoaded() {
  TObjectListBaseWndEx::OnShellLoaded();
  // Set after the base's step, so this caption is the one that stays.
  SetWindowCaption(CaptionOf(FList.Action));
}

void TStandInListWnd::UpdateActions() {
  // The base goes first, so that whatever it enables is disabled again below.
  TObjectListBaseWndEx::UpdateActions();
  // Nothing is opened, added or deleted without the list's own edit window.
  for (QAction* a : {AOpen, AAdd, AAddExternal, ADelete})
    if (a) a->setEnabled(false);
}

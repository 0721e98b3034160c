// The parts the document lists and pickers share: what every document list keeps (the
// filter row with its period filter, the advanced view's period panel, the customer filter), the
// row made from a small table of text filters with the period filter attached by the window
// mode, the period parameters of the select, the payment options under their button, the
// documents submenus of the popup, the translated texts, the frame's hooks cleared in one call,
// and a picker's frame and captioned bar.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/objects/object_requests.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QSize>
#include <QString>
#include <QStyle>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QPushButton;
class QWidget;
class TListFilterBaseFrame;
class TListFilterWnd;
class TListPeriodFilterWnd;
class TPanelPeriodFilterWnd;
class TSelectField;
class TSelectResultFrame;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::lists {

// The parts every document list keeps, a base of the list window beside its window class: the
// filter row "FiltersPanel" above the list, its period filter, the advanced view's period filter
// and its panel "AdvancedFiltersPanel", the customer filter; the questions and warnings of the
// list (the kit's boxes unless a test sets another).
struct TDocumentListParts {
  QWidget* FiltersPanel = nullptr;
  TListPeriodFilterWnd* PeriodFilter = nullptr;
  TPanelPeriodFilterWnd* AdvancedPeriodFilter = nullptr;
  QWidget* AdvancedFiltersPanel = nullptr;
  TListFilterWnd* CustomerFilter = nullptr;
  tvx::IPrompter* Prompter = nullptr;

  tvx::IPrompter& Prompt() const;
};

// The frame of a text filter: the names filter (TListFilterFrame) or the products and titles
// filter (TProductsFilterFrame).
enum class TTextFilterKind { Names, Products };

// A text filter of a document list's filter row: its panel's name, its frame's name and kind, the
// column it filters and its stretch in the row.
struct TTextFilterRow {
  const char* Panel;
  const char* Frame;
  TTextFilterKind Kind;
  uint32_t Column;
  int Stretch;
};

// What a document list's filter row has beside its text filters: the control made after them,
// aligned at the bottom (may be empty), and the columns without header filters in the MDI view,
// where the side panel filters them.
struct TFilterRowOptions {
  std::function<QWidget*(QWidget* row)> Trailing;
  std::vector<uint32_t> MdiWithoutHeaderFilter;
};

// The panels and filters a filter row made: the period filter's panel "PeriodFilterPanel", the
// text filters' panels and filters in the rows' order.
struct TFilterRowParts {
  QWidget* PeriodPanel = nullptr;
  std::vector<QWidget*> Panels;
  std::vector<TListFilterWnd*> Filters;
};

// Makes the filter row "FiltersPanel" into `filters` (the window's filter panel too); the window
// then makes its leading controls in it and calls MakeDocumentFilterRow.
QWidget* MakeFiltersPanel(TObjectListBaseWnd& window, TDocumentListParts& filters);

// Fills the filter row: `leading` unstretched, the period filter "PeriodFilter" in its panel, the
// text filters of `rows` (free text) in their panels, the trailing control; then the advanced
// view's period panel. The issue date is filtered by the advanced view's period filter in the MDI
// view (the period panel hidden), else by the row's, active, with the current month and the "all"
// entry (which also lists the documents without a date). The first row's filter is the customer
// filter.
TFilterRowParts MakeDocumentFilterRow(TObjectListBaseWnd& window, TDocumentListParts& filters,
                                      std::initializer_list<QWidget*> leading, const std::vector<TTextFilterRow>& rows,
                                      const TFilterRowOptions& options);

// The list's layout with the advanced view's period panel beside it, shown in the MDI view only.
void LayOutDocumentList(TObjectListBaseWnd& window, const TDocumentListParts& filters, QWidget* bar, QSize clientSize);

// Both period filters over the whole documents rather than a column, the periods refreshed and the
// current one chosen.
void ShowDocumentPeriods(TDocumentListParts& filters);

// The period filter the window mode uses: the advanced view's in the MDI view, else the row's.
const TListFilterBaseFrame& ShownPeriodFilter(const TDocumentListParts& filters);
// The first and last day of the period that filter shows, the select's first parameters; both
// empty while the filter is switched off, so that the select lists every document.
std::vector<std::string> PeriodParameters(const TDocumentListParts& filters);
// The range of the stored documents' dates offered by both period filters.
void SetPeriodRange(TDocumentListParts& filters, TDateTime first, TDateTime last);
// Binds both period filters to `changed` (BindPeriodFilters) as the view is applied.
void BindPeriodFilters(TDocumentListParts& filters, const std::function<void()>& changed);

// Runs `prepare` (the select's parameters) and refreshes the list behind the wait cursor, as a
// period or an option changes.
void RefreshPrepared(TObjectListBaseWnd& window, const std::function<void()>& prepare);

// A document list window: the window base `TBase` with the parts every document list keeps. Each
// run of the query first prepares the select (PrepareQuery: its parameters, the columns, the
// periods' range); the view binds both period filters to PeriodChanged, which prepares the select
// again and refreshes the list behind the wait cursor.
template <class TBase>
class TDocumentListWnd : public TBase, public TDocumentListParts {
public:
  using TBase::TBase;

  void RunQuery() override {
    PrepareQuery();
    TBase::RunQuery();
  }
  void ApplyXDIMode() override {
    TBase::ApplyXDIMode();
    BindPeriodFilters(*this, [this] { PeriodChanged(); });
  }
  virtual void PrepareQuery() {}
  virtual void PeriodChanged() {
    RefreshPrepared(*this, [this] { PrepareQuery(); });
  }
};

// Registers the window class `name` in the window catalog: the one window kept in `window`, made
// on first use and cleared when the window goes.
template <class T>
void RegisterListWindow(const char* name, T*& window) {
  tvx::kit::RegisterWindowClass(name, [&window] {
    if (window) return static_cast<QWidget*>(window);
    T* made = new T();
    window = made;
    // The variable never outlives its window (the catalog destroys what it made).
    QObject::connect(made, &QObject::destroyed, [&window, made] {
      if (window == made) window = nullptr;
    });
    return static_cast<QWidget*>(made);
  });
}

// Shows the payment options (the window catalog's "TInvoicesListPaymentsWnd") modally with their
// right edge at the button's right edge and their top at its top. Answers whether they were
// accepted.
bool AskPaymentOptions(TObjectListBaseWnd& window, QPushButton& button);

// The ids of the visible rows (only the selected ones when asked), in list order.
std::vector<uint32_t> ListedIds(const TSelectResultFrame& frame, uint32_t idColumn, bool selectedOnly);
// Reloads the rows, selects the document's row and updates the actions.
void ReloadSelecting(TObjectListBaseWnd& window, uint32_t id);

// Makes a new document through `make` (its stored id, 0 when none) and selects its row.
void NewDocumentSelecting(TObjectListBaseWnd& window, const std::function<uint32_t()>& make);
// Clones the document of the one selected row through `clone` (the clone's stored id, 0 when none)
// and selects the clone's row; nothing for another selection.
void CloneSelectedSelecting(TObjectListBaseWnd& window, uint32_t idColumn,
                            const std::function<uint32_t(uint32_t id)>& clone);

// The documents of the ids loaded from the store in the ids' order, owned by `loaded`.
template <class T>
std::vector<const T*> LoadDocuments(const std::vector<uint32_t>& ids, std::vector<std::unique_ptr<T>>& loaded) {
  std::vector<const T*> documents;
  for (const uint32_t id : ids) {
    auto document = std::make_unique<T>();
    document->SetId(id);
    LoadObject(*document);
    documents.push_back(document.get());
    loaded.push_back(std::move(document));
  }
  return documents;
}

// Marks the documents of the selected rows fully paid through `mark` (whether it marked any)
// behind the wait cursor and refreshes the list after it did.
void MarkSelectedFullyPaid(TObjectListBaseWnd& window, uint32_t idColumn,
                           const std::function<bool(const std::vector<uint32_t>& ids)>& mark);
// The list's actions as the selection changes, `editor` the window that edits its documents
// (EditWnd): the base's, then the open action and `clone` for one selected row with an editor.
// Answers the number of selected rows; -1 while the window is still being built (its last action
// `last` not made yet).
int UpdateDocumentActions(TObjectListBaseWnd& window, TObjectBaseWnd* editor, QAction* clone, const QAction* last);

// Opens the selected document in the window `choose` sets as the editor (EditWnd); nothing
// without a selection or without such a window.
void OpenSelectedInChosen(TObjectListBaseWnd& window, const std::function<void()>& choose);

// Opens the menu under the button; the second press of the run shows the context menus' hint
// instead (`clicks` counts them).
void PopupListMenu(TObjectListBaseWnd& window, int& clicks, QPushButton* button, QMenu* menu);

// A documents submenu `name` of the popup menu: the quick actions, a separator, the last action.
QMenu* MakeDocumentsMenu(QMenu* popup, const char* name, const std::vector<QAction*>& quick, QAction* last);

// Gives the actions and menus the texts of the language's section, found by their object names;
// an empty text leaves the design text when `keepOnEmpty`.
void TranslateListTexts(const tvx::kit::TTextLookup& lookup, const char* section, const std::vector<QAction*>& actions,
                        std::initializer_list<QMenu*> menus, bool keepOnEmpty = false);

// Clears the hooks the window set on its result frame and query (rows, sums, cells, runs).
void ClearListHooks(TObjectListBaseWnd& window);

// Draws a list cell's text elided within the cell's margins: centred when asked, numbers at the
// right, other text at the left.
void DrawCellText(QPainter& painter, const QRect& rect, const TSelectField& field, const QString& shown, bool centred);

// The columns a notes list draws its rows by: whether the note keeps its payments, its paid and
// remaining amounts.
struct TNotesRowColumns {
  uint32_t StoresPayments;
  uint32_t Paid;
  uint32_t Remaining;
};
// Whether a note is overdue: whether it keeps its payments, its remaining amount, its due date, the
// days of grace, today.
using TNoteOverdue = bool (*)(bool storesPayments, Currency remaining, TDateTime due, int32_t overdueDays,
                              TDateTime today);
// Draws a notes list's cell: navy text, red on an overdue row (when the settings highlight them,
// with their days of grace), a dash centred in the payment columns of a note that keeps no
// payments, numbers at the right.
void DrawNotesRow(TSelectResultFrame& frame, const TSelectField* field, const std::string& text, QPainter& painter,
                  const QRect& rect, QStyle::State state, const TNotesRowColumns& columns, TNoteOverdue overdue);

// A picker's frame: the id column hidden and not shown with the hidden columns, sorted here, the
// navy font, the column widths.
void SetUpPickFrame(TSelectResultFrame& frame, uint32_t idColumn, std::span<const uint32_t> hidden,
                    const std::vector<double>& widths);
// A picker's bar "Panel2" with the pick button "BPick" and the cancel button "BCancel" at the right,
// captioned from the window's section: the pick button triggers the pick action and is enabled with
// it, the cancel button cancels the window. Answers the bar.
QWidget* MakeCaptionedPickBar(TObjectListBaseWnd& window, QPushButton*& pick, QPushButton*& cancel);

} // namespace tvx::lists

// List and pick windows described by tables: the actions a window offers (their captions are the
// design texts of the window's section), the bar of buttons under the list with the search
// frame, the popup menu with its report submenu, the side panel, and the layouts of a list and
// of a pick window.
#pragma once

#include "core/basics/date_time.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/form_table.h"

#include <QSize>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class TListPeriodFilterWnd;
class TPanelPeriodFilterWnd;

class QAction;
class QMenu;
class QPushButton;
class QString;
class QWidget;
class TObjectListBaseWnd;
class TSelectResult;
class TSelectResultFrame;

namespace tvx::lists {

// An action of the list window: its member and name (the key of its caption).
struct TListActionRow {
  QAction* TObjectListBaseWnd::*Member;
  const char* Name;
};

// A named control of the window made into its member: a button of a bar, which may trigger an
// action of the window or close it.
struct TListControlRow {
  tvx::kit::TMakeControl Make;
  const char* Name;
  QAction* TObjectListBaseWnd::*Triggers = nullptr;
  bool Closes = false;
};

// The navy text of the master-data lists.
void SetListFontNavy(TSelectResultFrame& frame);

// A notes list's columns: the id column hidden and not shown, sorted and aligned here, the sums
// shown, the hidden columns and those without header filters as given, the navy font.
void SetUpNotesFrame(TSelectResultFrame& frame, uint32_t idColumn, const std::vector<uint32_t>& hidden,
                     const std::vector<uint32_t>& withoutHeaderFilter);

// A list's cell formatting (OnFormatCell) that shows an empty due date as not applicable.
void ShowEmptyDueDateAsNotApplicable(const TSelectResult& result, uint32_t row, uint32_t column, bool& format);

// Makes the actions with their design captions, then those of the reports every list offers
// (print, HTML, CSV, XLS, PDF), and binds the standard ones to their handlers.
void MakeListActions(TObjectListBaseWnd& window, std::initializer_list<TListActionRow> rows);
// One action of the window's own with its design caption.
QAction* MakeListActionOf(TObjectListBaseWnd& window, const char* name);
// The same, a command of the kind (command_gate.h) running `run` when triggered and showing the
// error it throws.
QAction* MakeListActionOf(TObjectListBaseWnd& window, const char* name, tvx::kit::TCommandKind kind,
                          std::function<void()> run);

// An action of a list window's own: its member, its name (the key of its caption), its command's
// kind and its handler.
template <class TWindow>
struct TOwnListActionRow {
  QAction* TWindow::*Member;
  const char* Name;
  tvx::kit::TCommandKind Kind;
  std::function<void(TWindow&)> Handler;
};

// Makes the window's own actions in the rows' order, each running its handler and showing the
// error it throws.
template <class TWindow, std::size_t N>
void MakeOwnListActions(TWindow& window, const TOwnListActionRow<TWindow> (&rows)[N]) {
  for (const auto& row : rows)
    window.*row.Member =
        MakeListActionOf(window, row.Name, row.Kind, [&window, handler = row.Handler] { handler(window); });
}

// The bar "Panel2" under the list: the left buttons, the search frame across the middle (the
// window's SearchFrame, searching the list's columns), the right buttons. Answers the bar.
QWidget* MakeListBar(TObjectListBaseWnd& window, std::initializer_list<TListControlRow> left,
                     std::initializer_list<TListControlRow> right);

// The popup menu "PopupMenu" of the list: the first actions (a null one a separator), a separator, printing and the
// report submenu "popSaveReportAs" (PDF, HTML, XLS, CSV). The window adds its own after them and
// then calls AttachPopupMenu.
QMenu* MakeListPopupMenu(TObjectListBaseWnd& window, std::initializer_list<QAction*> first);
// Paints the menu and opens it on the list's context menu.
void AttachPopupMenu(TObjectListBaseWnd& window, QMenu* menu);

// The list window's layout: the side panel at the left, then the panel beside it (may be null);
// the filters (may be null), the list and the bar at the right; the client size.
void LayOutListWindow(TObjectListBaseWnd& window, QWidget* filters, QWidget* bar, QSize clientSize,
                      QWidget* beside = nullptr);

// The pick window's bar "Panel2": the pick and cancel buttons at the right, the pick button
// triggering the pick action and, when asked, enabled with it. Answers the bar.
QWidget* MakePickBar(TObjectListBaseWnd& window, TListControlRow pick, TListControlRow cancel, bool followPick = true);
// The pick window's layout: the search panel above the list, the bar below; the client size.
void LayOutPickWindow(TObjectListBaseWnd& window, QWidget* search, QWidget* bar, QSize clientSize);

// A list's two period filters, each calling `changed`: the list's own (also when its kind of
// period changes) and the advanced view's panel filter, whose panel shows in the advanced view
// only. The list windows call it as the view is applied.
void BindPeriodFilters(TListPeriodFilterWnd& filter, TPanelPeriodFilterWnd& advanced, QWidget& advancedPanel,
                       const std::function<void()>& changed);

// The list's period filter in the settings' taxation period (quarters or months; else as it is),
// both filters over the whole documents rather than a column, the current period chosen.
void ShowTaxationPeriods(TListPeriodFilterWnd& filter, TPanelPeriodFilterWnd& advanced);

// The period kind of the settings' taxation period: the current quarter for quarters, else the
// current month.
uint8_t TaxationPeriodKind();

// Opens the list on today's period without telling the list (it runs its query next): in the MDI
// view the advanced view's tree built afresh with the named period of `kind` chosen, else the
// list's period filter switched on with the current month or quarter chosen.
void OpenOnTodaysPeriod(TListPeriodFilterWnd& filter, TPanelPeriodFilterWnd& advanced, uint8_t kind);

// The month or quarter choice of a list's period filters for the settings' taxation period: 2 for
// quarters, 1 for months, 0 when the advanced view's period is neither (MDI view: the chosen named
// period's kind; else the filter's period type).
int ChosenTaxationPeriod(const TListPeriodFilterWnd& filter, const TPanelPeriodFilterWnd& advanced);

// The range of the stored documents' dates, which both period filters of a list offer.
void SetPeriodRange(TListPeriodFilterWnd& filter, TPanelPeriodFilterWnd& advanced, TDateTime first, TDateTime last);

// The advanced view's period panel "AdvancedFiltersPanel": the label "LIssueDate" (its window's caption)
// over the panel period filter "AdvancedPeriodFilter", which `filter` is set to.
QWidget* MakeAdvancedPeriodPanel(QWidget* parent, TPanelPeriodFilterWnd*& filter);

// A filter bar's panel named `name` holding `content` (stretched), after `label` when given; the
// panel takes both over as its children.
QWidget* NamedFilterPanel(QWidget* parent, const char* name, QWidget* content, QWidget* label = nullptr);

} // namespace tvx::lists

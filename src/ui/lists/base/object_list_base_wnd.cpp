// TObjectListBaseWnd and TObjectListBaseWndEx: actions, enabling, open, add, delete, pick mode,
// view modes, first show and closing.
#include "ui/lists/base/object_list_base_wnd.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/objects/object_requests.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/side_panel_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/export/export_report_wnd.h"
#include "ui/lists/export/report_format_wnd.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using TListActionHandler = void (TObjectListBaseWnd::*)(QObject*);

// The standard actions in their order: name, handler, whether the base list's section of the
// active language captions it after the window's texts, shortcut. TObjectListBaseWndEx makes them
// with the design texts of their names in its own section.
struct TStandardAction {
  // Serves as the object name of the action and as the key of its caption.
  const char* Name;
  // Points to the window's member that holds the action. A window may leave that member null, so
  // SetupActions and OnShellLoaded test it before use.
  QAction* TObjectListBaseWnd::*Member;
  TListActionHandler Handler;
  bool Translated;
  // Null for an action without a key of its own.
  const char* Shortcut;
  tvx::kit::TCommandKind Kind; // what the command does with a text its window refused (command_gate.h)
};

const TStandardAction kStandardActions[] = {
    {"AOpen", &TObjectListBaseWnd::AOpen, &TObjectListBaseWnd::AOpenExecute, true, nullptr,
     tvx::kit::TCommandKind::Acts},
    {"AAdd", &TObjectListBaseWnd::AAdd, &TObjectListBaseWnd::AAddExecute, true, nullptr, tvx::kit::TCommandKind::Acts},
    {"AAddExternal", &TObjectListBaseWnd::AAddExternal, &TObjectListBaseWnd::AAddExternalExecute, true, nullptr,
     tvx::kit::TCommandKind::Acts},
    {"ADelete", &TObjectListBaseWnd::ADelete, &TObjectListBaseWnd::ADeleteExecute, true, "Del",
     tvx::kit::TCommandKind::Stores},
    {"ARefresh", &TObjectListBaseWnd::ARefresh, &TObjectListBaseWnd::ARefreshExecute, true, nullptr,
     tvx::kit::TCommandKind::Acts},
    {"ACsv", &TObjectListBaseWnd::ACsv, &TObjectListBaseWnd::ACsvExecute, true, nullptr,
     tvx::kit::TCommandKind::Outputs},
    {"APick", &TObjectListBaseWnd::APick, &TObjectListBaseWnd::APickExecute, true, nullptr,
     tvx::kit::TCommandKind::Stores},
    {"APrint", &TObjectListBaseWnd::APrint, &TObjectListBaseWnd::APrintExecute, true, nullptr,
     tvx::kit::TCommandKind::Outputs},
    {"APrintFormat", &TObjectListBaseWnd::APrintFormat, &TObjectListBaseWnd::APrintFormatExecute, false, nullptr,
     tvx::kit::TCommandKind::Acts},
    {"APrinter", &TObjectListBaseWnd::APrinter, &TObjectListBaseWnd::APrinterExecute, false, nullptr,
     tvx::kit::TCommandKind::Acts},
    {"APreview", &TObjectListBaseWnd::APreview, &TObjectListBaseWnd::APreviewExecute, false, nullptr,
     tvx::kit::TCommandKind::Outputs},
    {"AHtml", &TObjectListBaseWnd::AHtml, &TObjectListBaseWnd::AHtmlExecute, true, nullptr,
     tvx::kit::TCommandKind::Outputs},
    {"AShowFilters", &TObjectListBaseWnd::AShowFilters, &TObjectListBaseWnd::AShowFiltersExecute, true, nullptr,
     tvx::kit::TCommandKind::Acts},
    {"AShowSearch", &TObjectListBaseWnd::AShowSearch, &TObjectListBaseWnd::AShowSearchExecute, true, nullptr,
     tvx::kit::TCommandKind::Acts},
    {"ASelectAll", &TObjectListBaseWnd::ASelectAll, &TObjectListBaseWnd::ASelectAllExecute, true, "Ctrl+A",
     tvx::kit::TCommandKind::Acts},
    {"AXls", &TObjectListBaseWnd::AXls, &TObjectListBaseWnd::AXlsExecute, true, nullptr,
     tvx::kit::TCommandKind::Outputs},
    {"APdf", &TObjectListBaseWnd::APdf, &TObjectListBaseWnd::APdfExecute, true, nullptr,
     tvx::kit::TCommandKind::Outputs},
};

// The keys of the sub-window's own menu (Close takes Ctrl+F4 and the desktop's Ctrl+W) that none of
// the commands of the window holding the MDI area carries: a key of a command reaches the command
// from a focused list, never two actions at once.
void LeaveCommandKeysToTheirCommands(QMdiSubWindow& sub, const QWidget& commands) {
  // Only actions added to the window itself are seen here, not those that exist merely in its
  // menus.
  QList<QKeySequence> taken;
  for (const QAction* command : commands.actions()) taken += command->shortcuts();
  // A sub-window may have no system menu; the loop then runs over an empty list.
  for (QAction* item : sub.systemMenu() ? sub.systemMenu()->actions() : QList<QAction*>()) {
    QList<QKeySequence> keys = item->shortcuts();
    // The shortcuts are set again only if a key was dropped. If a command has Ctrl+W, a Close with
    // Ctrl+F4 and Ctrl+W keeps Ctrl+F4.
    if (keys.removeIf([&taken](const QKeySequence& key) { return taken.contains(key); }) > 0) item->setShortcuts(keys);
  }
}

// Whether a control of the panel is left to show (none of its own was hidden).
bool HoldsAShownControl(const QWidget& panel) {
  const QList<QWidget*> controls = panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // isHidden asks about the control's own state. isVisible would be false for every control while
  // the panel itself is hidden, and the panel could then never come back.
  return std::any_of(controls.begin(), controls.end(), [](const QWidget* w) { return !w->isHidden(); });
}

// The sub-window's own Close (its menu's last item) takes Ctrl+F4 beside the desktop's keys for
// closing (Ctrl+W on most), so that the key its menu shows closes the sub-window that has the
// focus whatever the desktop; the keys a command of the main window takes are left to it after.
void LetCtrlF4CloseTheSubWindow(QMdiSubWindow& sub) {
  const QList<QAction*> items = sub.systemMenu() ? sub.systemMenu()->actions() : QList<QAction*>();
  // Searching from the end and passing over separators finds the last real item.
  const auto close =
      std::find_if(items.rbegin(), items.rend(), [](const QAction* item) { return !item->isSeparator(); });
  // Reached with no menu or with one that holds no real item; there is nothing to give a key to.
  if (close == items.rend()) return;
  // Ctrl+F4 goes first because a menu shows the first shortcut of an action. The desktop's keys
  // may contain it as well, hence the test for duplicates.
  QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_F4)};
  for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
    if (!keys.contains(key)) keys.push_back(key);
  (*close)->setShortcuts(keys);
  (*close)->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // The shortcut context counts from the widgets an action was added to, so Close has to belong to
  // the sub-window and not just to its menu.
  if (!sub.actions().contains(*close)) sub.addAction(*close);
}

} // namespace

QAction* MakeListAction(QObject* owner, const char* name) {
  auto* action = new QAction(owner);
  // The name is set before ApplyDesignText, which is given nothing but the action to find its text
  // by.
  action->setObjectName(QString::fromLatin1(name));
  tvx::kit::ApplyDesignText(action);
  return action;
}

// The base size is 700 by 450 at 120 dots per inch and scales with the screen: at 96 it is 560 by
// 360. Fractions are cut off.
QSize ListMinimumSize(double dotsPerInch) {
  return {static_cast<int>(700 * dotsPerInch / 120), static_cast<int>(450 * dotsPerInch / 120)};
}

// The dialogs and progress windows come from functions that return references; only their
// addresses are kept, so this window does not own them.
TObjectListBaseWnd::TObjectListBaseWnd(QWidget* owner)
    : TBaseForm(owner), SelectResultFrame(new TSelectResultFrame(this)), ActionList(new QObject(this)),
      Query(std::make_unique<TSelectQuery>()), PrintDialog(&PrintReportWnd()),
      PrintFormatDialog(&PrintReportFormatWnd()), HtmlDialog(&HtmlReportWnd()), CsvDialog(&CsvReportWnd()),
      XlsDialog(&XlsReportWnd()), PdfDialog(&PdfReportWnd()), PrintProgressWnd(&PrintDocsProgressWnd()),
      PdfProgressWnd(&SaveDocsProgressWnd()) {
  SelectResultFrame->setObjectName(QStringLiteral("SelectResultFrame"));
  ActionList->setObjectName(QStringLiteral("ActionList"));
  InitWindow();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize minimum = ListMinimumSize(screen ? screen->logicalDotsPerInch() : 96.0);
  // A minimum that is already set stays; only a zero one is filled in, for width and height
  // separately.
  if (minimumWidth() == 0) setMinimumWidth(minimum.width());
  if (minimumHeight() == 0) setMinimumHeight(minimum.height());
  // The frame gets a plain pointer to the query, which this window owns. ReplaceQuery and the
  // destructor have to keep that pointer in step.
  SelectResultFrame->FQuery = Query.get();
  SelectResultFrame->OnDefaultAction = [this] { ExecuteDefaultAction(); };
  SelectResultFrame->OnSelectionChanged = [this] { SelectionChanged(); };
}

TObjectListBaseWnd::~TObjectListBaseWnd() {
  // The frame goes with the window's children; it must not outlive the query it points to.
  SelectResultFrame->FQuery = nullptr;
  // The callbacks capture this window. The frame is deleted only by the QWidget base, when this
  // class's members are gone, so a late event must find no callback to run.
  SelectResultFrame->OnDefaultAction = nullptr;
  SelectResultFrame->OnSelectionChanged = nullptr;
}

// Connects every action that exists to its handler, through the table. It can run again after a
// window has made or exchanged some of its actions.
void TObjectListBaseWnd::SetupActions() {
  for (const TStandardAction& a : kStandardActions) {
    QAction* action = this->*a.Member;
    if (!action) continue;
    // A later call connects it again: the earlier handler goes first.
    disconnect(action, &QAction::triggered, action, nullptr);
    const TListActionHandler handler = a.Handler;
    tvx::kit::OnClick(action, a.Kind, [this, handler, action] { (this->*handler)(action); });
    if (a.Shortcut) {
      action->setShortcut(QKeySequence(QString::fromLatin1(a.Shortcut)));
      // The key works only while the focus is inside this window, so several open lists can each
      // have Del and Ctrl+A. The context takes effect through addAction below.
      action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(action);
    }
  }
  // The two show actions are toggles: their handlers read isChecked to decide whether the panel is
  // seen.
  if (AShowFilters) AShowFilters->setCheckable(true);
  if (AShowSearch) AShowSearch->setCheckable(true);
}

void TObjectListBaseWnd::OnShellLoaded() {
  const tvx::kit::TTextLookup lookup = tvx::kit::ActiveLanguageLookup();
  for (const TStandardAction& a : kStandardActions) {
    QAction* action = this->*a.Member;
    if (!action || !a.Translated) continue;
    // A key that the active language lacks leaves the caption the action already had.
    if (auto text = lookup(kObjectListSection, a.Name)) action->setText(QString::fromStdString(*text));
  }
}

// With three rows selected, open is disabled, delete is enabled, and pick is enabled only if the
// list allows several rows. Code that changes the selection without a selection event has to call
// this itself.
void TObjectListBaseWnd::UpdateActions() {
  const int n = SelectResultFrame->GetSelectedCount();
  if (AOpen) AOpen->setEnabled(n == 1);
  if (ADelete) ADelete->setEnabled(n >= 1);
  if (APick) APick->setEnabled(SelectResultFrame->GetMultiSelect() ? n >= 1 : n == 1);
}

// There is no separate flag: a tool window border is what makes a list a pick list, so changing
// the border style also changes what the default action does.
bool TObjectListBaseWnd::IsPickMode() const {
  return BorderStyle() == TBorderStyle::bsToolWindow || BorderStyle() == TBorderStyle::bsSizeToolWin;
}

// With nothing selected the window stays open; otherwise mrOk ends its modal run.
void TObjectListBaseWnd::PickSelected() {
  if (SelectResultFrame->GetSelectedCount() > 0) SetModalResult(mrOk);
}

void TObjectListBaseWnd::ExecuteDefaultAction() {
  if (APick && IsPickMode()) {
    if (APick->isEnabled()) PickSelected();
    // Returns even when picking is disabled, so that the default action never opens the editor
    // from a pick list.
    return;
  }
  if (AOpen && EditWnd && AOpen->isEnabled()) OpenSelectedObject();
}

// Runs the editor modally over this window and returns its result. Callers check EditWnd and set
// its ObjectId beforehand.
int TObjectListBaseWnd::ShowEditWnd(int8_t mode) {
  TPopupParent popup(EditWnd, this);
  {
    // The inner block ends the wait cursor before ShowModal, so it covers only the switch of mode
    // and not the time the user spends in the editor.
    TWaitCursor wait;
    EditWnd->SetEditMode(mode);
  }
  return EditWnd->ShowModal();
}

// A true flag reloads without asking. Otherwise the event decides: it finds reload already true
// and may set it to false. With neither there is no reload. The return value tells the caller
// whether it still has to bring the shown rows up to date itself.
bool TObjectListBaseWnd::ReloadIf(bool flag, const std::function<void(TObjectListBaseWnd&, bool&)>& event) {
  bool reload = flag;
  if (!reload && event) {
    reload = true;
    event(*this, reload);
  }
  if (reload) SelectResultFrame->Reload(/*keepResult=*/false);
  return reload;
}

void TObjectListBaseWnd::OpenSelectedObject() {
  // The InModal test stops a second call from reusing an editor that is already open.
  if (!EditWnd || EditWnd->InModal() || SelectResultFrame->GetSelectedCount() == 0) return;
  EditWnd->ObjectId = static_cast<int32_t>(SelectResultFrame->GetSelectedId(0));
  EditWnd->LoadWithoutLock = OpenWithoutLock;
  if (ShowEditWnd(emOwnObject) != mrOk) return;
  const bool reloaded = ReloadIf(ReloadAfterOpen, OnReloadAfterOpen);
  // The selection is tested again because a full reload may have dropped the opened row. The event
  // runs after such a reload too.
  if (OnUpdateOpenedRow && SelectResultFrame->GetSelectedCount() > 0)
    OnUpdateOpenedRow(*this, EditWnd->ObjectId, *SelectResultFrame->GetSelectedRecord(0));
  // Without a full reload, the rows held in memory are shown again, with whatever the event
  // changed in the opened one.
  if (!reloaded) SelectResultFrame->Reload(/*keepResult=*/true);
  UpdateActions();
}

void TObjectListBaseWnd::AddObject() {
  if (!EditWnd || EditWnd->InModal()) return;
  // Zero stands for an object that does not exist yet. After mrOk, UpdateAfterEdit reads the new
  // object's number from the same field.
  EditWnd->ObjectId = 0;
  if (ShowEditWnd(emOwnObject) == mrOk) UpdateAfterEdit();
}

void TObjectListBaseWnd::AddExternalObject() {
  if (!EditWnd || EditWnd->InModal()) return;
  TBasicDataObject* object = GetExternalObject();
  // No object means there is nothing to add, and the editor is left untouched.
  if (!object) return;
  EditWnd->ExternalObject = object;
  EditWnd->ObjectId = 0;
  if (ShowEditWnd(emExternalStored) == mrOk) UpdateAfterEdit();
}

// Shows the object just added. If no reload takes place, a row is appended to the result in
// memory, given its id, completed by OnFillNewRow and then displayed. In both cases the new row
// ends up selected.
void TObjectListBaseWnd::UpdateAfterEdit() {
  if (!ReloadIf(ReloadAfterAdd, OnReloadAfterAdd)) {
    TSelectResult& result = Query->FResult;
    TSelectRecord* record = result.AddRecord();
    // The record needs a field for every column before FieldAt can be used on it.
    for (uint32_t c = 0; c < result.ColumnCount(); ++c) record->AddField("");
    // Without an id column, or with one the result does not contain, the index is -1 and no id is
    // written.
    const int32_t column = SelectResultFrame->FIdColumn ? result.IndexOfColumn(SelectResultFrame->FIdColumn) : -1;
    if (column >= 0) record->FieldAt(static_cast<uint32_t>(column))->SetValue(std::to_string(EditWnd->ObjectId));
    if (OnFillNewRow) OnFillNewRow(*this, EditWnd->ObjectId, *record);
    SelectResultFrame->Reload(/*keepResult=*/true);
  }
  SelectResultFrame->SelectRowById(static_cast<uint32_t>(EditWnd->ObjectId));
  UpdateActions();
}

bool TObjectListBaseWnd::ConfirmDelete() {
  if (!AskBeforeDelete) return true;
  return ConfirmMsg(GTL_LngStrW(kObjectListSection, "DeletePrompt"));
}

void TObjectListBaseWnd::DeleteSelectedObjects() {
  const int n = SelectResultFrame->GetSelectedCount();
  // An empty selection returns before the question is asked.
  if (n == 0 || !ConfirmDelete()) return;
  {
    TWaitCursor wait;
    // The ids are copied out first, since the reload or the removal of rows below changes the
    // selection they are read from.
    std::vector<uint32_t> ids;
    ids.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ids.push_back(SelectResultFrame->GetSelectedId(i));
    DeleteDataObjects(ObjectType, ids, static_cast<uint32_t>(ids.size()));
    tvx::kit::StoreChanged();
    if (!ReloadIf(ReloadAfterDelete, OnReloadAfterDelete)) {
      // Always takes record 0, because each removal shortens the selection: three selected rows
      // take three passes. The loop relies on RemoveRecord lowering the count.
      while (SelectResultFrame->GetSelectedCount() > 0)
        SelectResultFrame->RemoveRecord(SelectResultFrame->GetSelectedRecord(0));
      SelectResultFrame->Reload(/*keepResult=*/true);
    }
    UpdateActions();
  }
  // Called after the block, so the handler runs without the wait cursor and finds list and actions
  // up to date.
  if (OnAfterDelete) OnAfterDelete(*this);
}

// The assignment destroys the old query, so the frame's pointer has to follow at once. The rows
// are not reloaded here.
void TObjectListBaseWnd::ReplaceQuery(std::unique_ptr<TSelectQuery> query) {
  Query = std::move(query);
  SelectResultFrame->FQuery = Query.get();
}

// A reload re-selects the row of the same object without a selection event: the actions follow here.
void TObjectListBaseWnd::RefreshList() {
  SelectResultFrame->Reload(/*keepResult=*/false);
  UpdateActions();
}

// Only executes the query; the list shows the new result once RefillList is called.
void TObjectListBaseWnd::RunQuery() { Query->Execute(); }

void TObjectListBaseWnd::RefillList() {
  SelectResultFrame->Reload(/*keepResult=*/true);
  UpdateActions();
}

// The MDI area wraps the window in a sub-window, which then is its parent.
bool TObjectListBaseWnd::IsMdiChild() const { return qobject_cast<QMdiSubWindow*>(parentWidget()) != nullptr; }

void TObjectListBaseWnd::ApplyXDIMode() {
  if (XDIManaged) {
    const TXDI& xdi = XDI();
    // The IsMdiChild test keeps a second call from wrapping the window again.
    if (xdi.Mode == xmMDI && xdi.MdiArea && !IsMdiChild()) {
      // At least as large as its layout needs: a sub-window does not grow to its child's texts.
      const QSize designed = size().expandedTo(minimumSize()).expandedTo(minimumSizeHint());
      QMdiSubWindow* sub =
          xdi.MdiArea->addSubWindow(this, Qt::SubWindow | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                              Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
      sub->setAttribute(Qt::WA_DeleteOnClose);
      LetCtrlF4CloseTheSubWindow(*sub);
      // Has to come after the call above, which replaces the whole key list of Close and would
      // bring the removed keys back.
      LeaveCommandKeysToTheirCommands(*sub, *xdi.MdiArea->window());
      // The child opens with the window's designed size inside the sub-window's frame.
      sub->resize(designed);
      // The layout is activated now so that the child has its real size when the frame is measured
      // on the next line.
      if (sub->layout()) sub->layout()->activate();
      // If the designed size is 800 by 500 and the child gets 790 by 465 of it, the frame takes 10
      // by 35, and the sub-window grows to 810 by 535.
      const QSize frame = sub->size() - size();
      sub->resize(designed + QSize(std::max(frame.width(), 0), std::max(frame.height(), 0)));
      sub->setWindowTitle(windowTitle());
      // The title is copied once above and followed from here on; the connection ends with the
      // sub-window.
      connect(this, &QWidget::windowTitleChanged, sub, &QWidget::setWindowTitle);
    } else if (xdi.Mode != xmMDI) {
      // Changing window flags hides a window that is already on the screen, so in this mode the
      // method belongs before the show.
      setWindowFlag(Qt::WindowMinimizeButtonHint, false);
      setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    }
    SelectResultFrame->FHeaderFiltersOn = xdi.FilterPanelHidden();
    // The advanced view's header filters stand for the filter panel's filters of shown columns,
    // which the window hid when it made them; the panel stays while it holds a choice they
    // cannot give (the kind of document, a filter of a column without a header filter).
    if (FilterPanel) FilterPanel->setVisible(!xdi.FilterPanelHidden() || HoldsAShownControl(*FilterPanel));
    if (SidePanel) {
      SidePanel->setVisible(xdi.SidePanelShown());
      SidePanel->UpdateLayout();
    }
  }
  SelectResultFrame->StopResizeTimer();
}

// Fits the columns at the first opportunity only, so that widths changed later are kept. FormShow
// calls it for a window of its own, MakeActive for either kind.
void TObjectListBaseWnd::FitColumnsOnce() {
  if (!FirstShow) return;
  SelectResultFrame->AutoSizeColumns();
  FirstShow = false;
}

void TObjectListBaseWnd::FormShow() {
  // A window in the MDI area waits for MakeActive.
  if (!IsMdiChild()) FitColumnsOnce();
}

void TObjectListBaseWnd::MakeActive() {
  TBaseForm::MakeActive();
  FitColumnsOnce();
}

// In the MDI area the window and its sub-window go together. deleteLater is used because the close
// event is still being handled. OnClose runs before the window is taken off the XDI list.
void TObjectListBaseWnd::FormClose(TCloseAction& action) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    action = TCloseAction::caFree;
    sub->deleteLater();
  }
  if (OnClose) OnClose(*this);
  XDI().RemoveForm(this);
}

void TObjectListBaseWnd::changeEvent(QEvent* event) {
  TBaseForm::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !SidePanel) return;
  // Maximised or restored: the side panel follows the new heights.
  SidePanel->UpdateLayout();
}

void TObjectListBaseWnd::SetWindowCaption(const QString& text) {
  // An equal title is not set again, but the menu item is renamed in either case.
  if (windowTitle() != text) setWindowTitle(text);
  XDI().RenameMenuItem(this, text.toStdString());
}

void TObjectListBaseWnd::PopupAtControl(QWidget* control, QMenu* menu) {
  if (!control || !menu) return;
  // The menu opens over the control's top left corner. popup returns at once, so the menu has to
  // outlive this call.
  menu->popup(control->mapToGlobal(QPoint(0, 0)));
}

void TObjectListBaseWnd::DeactivateFilters() { SelectResultFrame->DeactivateFilters(); }
void TObjectListBaseWnd::ClearFilters() { SelectResultFrame->ClearFilters(); }
void TObjectListBaseWnd::SetFilter(uint32_t columnId, const std::string& value, bool active) {
  SelectResultFrame->SetFilter(columnId, value, active);
}
void TObjectListBaseWnd::LockFilter(uint32_t columnId, bool locked) { SelectResultFrame->LockFilter(columnId, locked); }

void TObjectListBaseWnd::AOpenExecute(QObject*) { OpenSelectedObject(); }
void TObjectListBaseWnd::AAddExecute(QObject*) { AddObject(); }
void TObjectListBaseWnd::AAddExternalExecute(QObject*) { AddExternalObject(); }
void TObjectListBaseWnd::ADeleteExecute(QObject*) { DeleteSelectedObjects(); }
void TObjectListBaseWnd::ARefreshExecute(QObject*) { RefreshList(); }
void TObjectListBaseWnd::ACsvExecute(QObject*) { ExportCsv(); }
void TObjectListBaseWnd::APickExecute(QObject*) { PickSelected(); }
void TObjectListBaseWnd::APrintExecute(QObject*) { PrintList(); }
void TObjectListBaseWnd::APrintFormatExecute(QObject*) { EditPrintFormat(); }
void TObjectListBaseWnd::APrinterExecute(QObject*) { PrinterSetup(); }
void TObjectListBaseWnd::APreviewExecute(QObject*) { PreviewList(); }
void TObjectListBaseWnd::AHtmlExecute(QObject*) { ExportHtml(); }
void TObjectListBaseWnd::AXlsExecute(QObject*) { ExportXls(); }
void TObjectListBaseWnd::APdfExecute(QObject*) { ExportPdf(); }
void TObjectListBaseWnd::ASelectAllExecute(QObject*) { SelectResultFrame->SelectAll(); }

void TObjectListBaseWnd::AShowFiltersExecute(QObject*) {
  // The action has already been toggled when its handler runs, so isChecked is the state the user
  // asked for.
  if (FilterPanel && AShowFilters) FilterPanel->setVisible(AShowFilters->isChecked());
}

void TObjectListBaseWnd::AShowSearchExecute(QObject*) {
  if (SearchFrame && AShowSearch) SearchFrame->setVisible(AShowSearch->isChecked());
}

TObjectListBaseWndEx::TObjectListBaseWndEx(QWidget* owner) : TObjectListBaseWnd(owner) {
  // All the standard actions are made before SetupActions runs, because it skips members that are
  // still null.
  for (const TStandardAction& a : kStandardActions) this->*a.Member = MakeListAction(ActionList, a.Name);
  AClose = MakeListAction(ActionList, "AClose");
  ACancel = MakeListAction(ActionList, "ACancel");
  // These two are not in the table, so SetupActions does not touch them and they are connected
  // here, once.
  tvx::kit::OnClick(AClose, tvx::kit::TCommandKind::Acts, [this] { ACloseExecute(AClose); });
  tvx::kit::OnClick(ACancel, tvx::kit::TCommandKind::Cancels, [this] { ACancelExecute(ACancel); });
  SetupActions();
}

// close() goes through the normal closing of the window, whereas ACancelExecute only sets the
// modal result.
void TObjectListBaseWndEx::ACloseExecute(QObject*) { close(); }
void TObjectListBaseWndEx::ACancelExecute(QObject*) { SetModalResult(mrCancel); }

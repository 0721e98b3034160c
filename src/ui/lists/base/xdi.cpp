// TXDI: showing, registering, refreshing and closing the list windows, and the view-mode change.
#include "ui/lists/base/xdi.h"

#include "core/objects/select_query.h"
#include "core/objects/store_changes.h"
#include "ui/kit/form_texts.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

std::unique_ptr<TXDI>& Instance() {
  static std::unique_ptr<TXDI> xdi = std::make_unique<TXDI>();
  return xdi;
}

// The widget that stands in the MDI area for the window: its sub-window, or the window itself.
QWidget* Frame(TObjectListBaseWnd& form) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form.parentWidget())) return sub;
  return &form;
}

// Destroys the window now, with its sub-window in MDI mode.
void DestroyNow(TObjectListBaseWnd* form) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
    delete sub;
    return;
  }
  delete form;
}

// A window's caption as the window menu's item: an "&" of the caption is a character of it, not
// the mark of the item's shortcut letter.
QString WindowMenuText(const QString& caption) {
  QString text = caption;
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TXDI& XDI() { return *Instance(); }

// Asks for the follow again once the window it waits for is hidden.
class TXDI::TFollowWaiter : public QObject {
public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide) {
      watched->removeEventFilter(this);
      XDI().FollowStoreSoon();
    }
    return false;
  }
};

void ResetXDI() { Instance() = std::make_unique<TXDI>(); }

TXDI::TXDI() : FFollowContext(std::make_unique<TFollowWaiter>()) {
  FilterPanelHiddenModes.set(xmMDI);
  SidePanelModes.set(xmModal);
}

TXDI::~TXDI() = default;

TXDI::TFormData* TXDI::FindFormData(const TObjectListBaseWnd* form) const {
  for (const auto& record : Forms)
    if (record->Form == form) return record.get();
  return nullptr;
}

void TXDI::WindowMenuItemClick(const QAction* sender) {
  for (const auto& record : Forms)
    if (record->MenuItem == sender) {
      record->Form->MakeActive();
      return;
    }
}

void TXDI::CreateWindowMenuItem(TFormData& record) {
  record.MenuItem = nullptr;
  if (!WindowMenu || Mode != xmMDI) return;
  QAction* item = WindowMenu->addAction(WindowMenuText(record.Form->GetWindowCaption()));
  QObject::connect(item, &QAction::triggered, item, [item] { XDI().WindowMenuItemClick(item); });
  record.MenuItem = item;
}

void TXDI::ShowForm(const TFormClass& formClass, void* variable, int argument) {
  if (!variable) return;
  TObjectListBaseWnd* form = formClass.Get(variable);
  TFormData* record = nullptr;
  bool isNew = false;
  if (form) {
    record = FindFormData(form);
  } else {
    form = formClass.Create(nullptr);
    formClass.Set(variable, form);
    form->XDIManaged = true;
    // Shown on its own (the simple view), a list opens where it was last.
    form->SetKeepsPlace(true);
    form->ApplyXDIMode();
    auto data = std::make_unique<TFormData>();
    data->Form = form;
    data->FormVariable = variable;
    data->SetVariable = formClass.Set;
    CreateWindowMenuItem(*data);
    record = data.get();
    Forms.push_back(std::move(data));
    if (OnFormCreated) OnFormCreated(*form, argument);
    isNew = true;
  }
  if (isNew || Mode == xmModal) {
    tvx::kit::UpdateFormTexts(*form);
    if (record && record->MenuItem) record->MenuItem->setText(WindowMenuText(form->GetWindowCaption()));
    form->RunQuery();
    if (OnAfterRunQuery) OnAfterRunQuery(*form, argument);
    form->RefillList();
    if (OnAfterRefillList) OnAfterRefillList(*form, argument);
  }
  if (Mode == xmMDI && isNew) FitIntoMdiArea(*form);
  if (Mode == xmModal)
    form->ShowModal();
  else
    form->MakeActive();
}

void TXDI::FitIntoMdiArea(TObjectListBaseWnd& form) const {
  if (!MdiArea) return;
  QWidget* frame = Frame(form);
  const int H = MdiArea->geometry().height();
  const int W = MdiArea->geometry().width();
  // The bar's extent stands for both the horizontal bar's height and the vertical bar's width.
  const int bar = MdiArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, MdiArea);
  QSize size = frame->size();
  if (H - bar < size.height()) size.setHeight(H - bar);
  if (W - bar < size.width()) size.setWidth(W - bar);
  frame->resize(size);
  // The first window is centred in the room a scroll bar leaves, so that a window shrunk to it
  // starts at the top. A later one cascades from the newest other window, a title bar lower and
  // to the right, so that two lists of one size never lie exactly over each other; one that would
  // leave the room starts again at the area's corner.
  int top = std::max(0, (H - bar - frame->height()) / 2);
  int left = std::max(0, (W - bar - frame->width()) / 2);
  if (const QWidget* last = NewestOtherFrame(form)) {
    const int step = std::max(1, frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame));
    left = last->x() + step;
    top = last->y() + step;
    if (left + frame->width() > W - bar || top + frame->height() > H - bar) left = top = 0;
  }
  frame->move(left, top);
}

const QWidget* TXDI::NewestOtherFrame(TObjectListBaseWnd& form) const {
  for (auto record = Forms.rbegin(); record != Forms.rend(); ++record) {
    TObjectListBaseWnd* other = (*record)->Form;
    if (!other || other == &form) continue;
    const QWidget* frame = Frame(*other);
    if (frame != other && frame->isVisible()) return frame;
  }
  return nullptr;
}

void TXDI::RefreshAll() {
  if (Mode != xmMDI) return;
  // The windows held, not their records: a refill may close a window, whose record goes then.
  std::vector<QPointer<TObjectListBaseWnd>> forms;
  for (const auto& record : Forms) forms.emplace_back(record->Form);
  for (const QPointer<TObjectListBaseWnd>& form : forms) {
    if (!form || !form->XDIManaged || !FindFormData(form)) continue;
    form->RunQuery();
    form->RefillList();
    // The window menu names the window as its caption now reads (a new language, a new count).
    RenameMenuItem(form, form->GetWindowCaption().toStdString());
  }
}

namespace {

// Whether the list's select read the table of one of the types before that table's newest change.
// The tables every document of a family has a row in are no list's own: a save of a document
// stores its kind's own tables too, which the list of the kind read.
bool Stale(const TObjectListBaseWnd& form, const std::vector<TObjectType>& types) {
  if (!form.Query) return false;
  const std::vector<TObjectType>& read = form.Query->ReadTypes();
  for (const TObjectType type : types)
    if (!tvx::IsSharedDocumentTable(type) && std::binary_search(read.begin(), read.end(), type) &&
        tvx::StoreStamp(type) > form.Query->ReadStamp())
      return true;
  return false;
}

} // namespace

void TXDI::RefreshListsShowing(const std::vector<TObjectType>& types) {
  if (types.empty()) return;
  // The windows held, not their records: a refill may close a window, whose record goes then.
  std::vector<QPointer<TObjectListBaseWnd>> forms;
  for (const auto& record : Forms) forms.emplace_back(record->Form);
  for (const QPointer<TObjectListBaseWnd>& form : forms) {
    if (!form || !FindFormData(form)) continue;
    // A hidden window of the modal view runs its select when it is shown again.
    if (Mode != xmMDI && !form->isVisible()) continue;
    if (!Stale(*form, types)) continue;
    form->RefreshList();
    RenameMenuItem(form, form->GetWindowCaption().toStdString());
  }
}

namespace {

bool IsManagedList(const QWidget* window) {
  const auto* list = qobject_cast<const TObjectListBaseWnd*>(window);
  return list && list->XDIManaged;
}

// A window that runs modally and is no list of the window manager's (a document's, a dialog, a
// message box, a wait's progress): the command that opened it is still running, and the list it
// came from shows its own change only once it is over.
QWidget* RunningCommandWindow() {
  for (TBaseForm* form : TBaseForm::AllForms())
    if (form->InModal() && !IsManagedList(form)) return form;
  QWidget* modal = QApplication::activeModalWidget();
  return modal && !IsManagedList(modal) ? modal : nullptr;
}

} // namespace

void TXDI::FollowStore() {
  FFollowDue = false;
  if (QWidget* window = RunningCommandWindow()) {
    // Hidden, it is closing: its ShowModal returns within the next events.
    if (!window->isVisible())
      FollowStoreSoon();
    else
      window->installEventFilter(FFollowContext.get());
    return;
  }
  const uint64_t followed = std::exchange(FFollowed, tvx::StoreStamp());
  RefreshListsShowing(tvx::StoreChangesSince(followed));
}

void TXDI::FollowStoreSoon() {
  if (FFollowDue) return;
  FFollowDue = true;
  QTimer::singleShot(0, FFollowContext.get(), [this] { FollowStore(); });
}

void TXDI::RenameMenuItem(const TObjectListBaseWnd* form, const std::string& caption) {
  TFormData* record = FindFormData(form);
  if (record && record->MenuItem) record->MenuItem->setText(WindowMenuText(QString::fromStdString(caption)));
}

void TXDI::DropRecord(const TObjectListBaseWnd* form) {
  Forms.erase(std::remove_if(Forms.begin(), Forms.end(), [form](const auto& r) { return r->Form == form; }),
              Forms.end());
}

void TXDI::RemoveForm(const TObjectListBaseWnd* form) {
  TFormData* record = FindFormData(form);
  if (!record) return;
  delete record->MenuItem;
  record->MenuItem = nullptr;
  if (Mode != xmMDI) return; // the hidden window is reused by the next ShowForm
  record->ClearVariable();
  DropRecord(form);
}

bool TXDI::CloseAll() {
  // The windows are held here, not through their records, which their close handling may free.
  // A modal-mode window keeps its record when closed, so the walk goes on past it.
  std::size_t index = 0;
  while (index < Forms.size()) {
    QPointer<TObjectListBaseWnd> form = Forms[index]->Form;
    if (form && form->isVisible()) {
      Frame(*form)->close();
      if (form && form->isVisible()) return false;
    }
    if (form) RemoveForm(form);
    if (index < Forms.size() && Forms[index]->Form == form.data()) ++index;
  }
  return true;
}

void TXDI::DestroyAll() {
  // The windows held, not their records: destroying one may destroy another with it.
  std::vector<QPointer<TObjectListBaseWnd>> forms;
  for (const auto& record : Forms) forms.emplace_back(record->Form);
  for (const QPointer<TObjectListBaseWnd>& form : forms) {
    if (!form) continue;
    if (TFormData* record = FindFormData(form)) record->ClearVariable();
    RemoveForm(form);
    DropRecord(form);
    DestroyNow(form);
  }
  for (const auto& record : Forms) record->ClearVariable();
  Forms.clear();
}

void TXDI::SetMode(int8_t mode) {
  if (mode == Mode && ModeSet) return;
  ModeSet = true;
  // The forms in the order of creation, held so that a window destroyed with another is passed over.
  std::vector<QPointer<TBaseForm>> forms;
  for (TBaseForm* form : TBaseForm::AllForms()) forms.emplace_back(form);
  for (const QPointer<TBaseForm>& form : forms) {
    if (!form) continue;
    form->OnBeforeXDIChange();
    auto* list = qobject_cast<TObjectListBaseWnd*>(form.data());
    if (!list || !list->XDIManaged) continue;
    if (TFormData* record = FindFormData(list)) record->ClearVariable();
    RemoveForm(list);
    DropRecord(list);
    DestroyNow(list);
  }
  Mode = mode;
  forms.clear();
  for (TBaseForm* form : TBaseForm::AllForms()) forms.emplace_back(form);
  for (const QPointer<TBaseForm>& form : forms)
    if (form) form->OnXDIChanged();
}

// TBaseForm: modal results, closing, default and cancel buttons, key preview, centring, the places kept.
#include "ui/kit/base_form.h"

#include "core/base/settings.h"
#include "core/objects/program_services.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/number_field.h"
#include "ui/kit/services.h"
#include "ui/kit/text_start.h"
#include "ui/kit/window_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

std::vector<TBaseForm*>& Forms() {
  static std::vector<TBaseForm*> forms;
  return forms;
}

TBaseForm::TModalRunner& Runner() {
  static TBaseForm::TModalRunner runner;
  return runner;
}

bool IsToolkitForm(const QWidget* w) {
  return qobject_cast<const QDialog*>(w) != nullptr || qobject_cast<const QMainWindow*>(w) != nullptr;
}

} // namespace

QPoint CenteredTopLeft(QSize window, const QRect& desktop, std::optional<QSize> mdiClient) {
  int left = 0;
  int top = 0;
  if (mdiClient) {
    left = (mdiClient->width() - window.width()) / 2;
    top = (mdiClient->height() - window.height()) / 2;
  } else {
    left = desktop.width() / 2 + desktop.left() - window.width() / 2;
    top = desktop.height() / 2 + desktop.top() - window.height() / 2;
  }
  return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

QRect KeptPlaceInside(const QRect& frame, const std::vector<QRect>& areas, std::optional<QSize> least) {
  if (areas.empty()) return frame;
  const auto overlap = [&frame](const QRect& area) {
    const QRect common = area.intersected(frame);
    return common.isEmpty() ? 0LL : static_cast<long long>(common.width()) * common.height();
  };
  const QRect area = *std::max_element(areas.begin(), areas.end(),
                                       [&overlap](const QRect& a, const QRect& b) { return overlap(a) < overlap(b); });
  QSize size = frame.size();
  if (least) size = size.boundedTo(area.size()).expandedTo(*least);
  const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - size.width()));
  const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - size.height()));
  return {QPoint(left, top), size};
}

TBaseForm::TBaseForm(QWidget* owner) : QDialog(owner) {
  Forms().push_back(this);
  ApplyBorderStyle();
}

TBaseForm::~TBaseForm() {
  auto& forms = Forms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

const std::vector<TBaseForm*>& TBaseForm::AllForms() { return Forms(); }

TBaseForm::TModalRunner TBaseForm::SetModalRunner(TModalRunner runner) {
  return std::exchange(Runner(), std::move(runner));
}

void TBaseForm::MakeActive() {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    sub->showNormal();
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    sub->raise();
    return;
  }
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  show();
  raise();
  activateWindow();
}

void TBaseForm::CenterOnDesktop() {
  const QRect desktop = tvx::kit::VirtualDesktop(tvx::kit::KitServices().Screens().ScreenRects());
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    std::optional<QSize> client;
    if (QMdiArea* area = sub->mdiArea()) client = area->viewport()->size();
    sub->move(CenteredTopLeft(sub->size(), desktop, client));
    return;
  }
  move(CenteredTopLeft(frameGeometry().size(), desktop, std::nullopt));
}

QWidget* TBaseForm::FindParentForm(const QWidget* control) {
  for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
    if (IsToolkitForm(w)) return w;
  return nullptr;
}

TBaseForm* TBaseForm::FindParentBaseForm(const QWidget* control) {
  for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
    if (auto* form = qobject_cast<TBaseForm*>(w)) return form;
  return nullptr;
}

int TBaseForm::ShowModal() {
  // Shown again before its modal run has returned (a second open of the same window, as a double
  // click handled twice on a busy machine asks): a dialog's loop cannot run inside itself, and
  // starting over would take the run under way its result and its buttons.
  if (FInModal) return mrNone;
  FModalResult = mrNone;
  FInModal = true;
  setModal(true);
  if (Runner()) {
    show();
    TModalRunner runner = Runner(); // a copy: the script may replace the runner
    runner(*this);
    if (isVisible()) hide();
  } else {
    exec();
  }
  FInModal = false;
  setModal(false);
  return FModalResult;
}

void TBaseForm::SetModalResult(int result) {
  FModalResult = result;
  if (!FInModal || FClosing || result == mrNone || FCheckPosted) return;
  // Closed after the current event, so that a click handler may still take the result back.
  FCheckPosted = true;
  QTimer::singleShot(0, this, &TBaseForm::CheckModalResult);
}

void TBaseForm::CheckModalResult() {
  FCheckPosted = false;
  if (!FInModal || FModalResult == mrNone) return;
  if (FModalResult == mrOk && !tvx::kit::WindowTextsTaken(this)) {
    FModalResult = mrNone;
    return;
  }
  FClosing = true;
  bool close = CloseQuery();
  if (close) {
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    close = action != TCloseAction::caNone;
  }
  FClosing = false;
  if (!close) {
    FModalResult = mrNone;
    return;
  }
  // Closed without its changes: what was typed and not taken goes with it, unsaid.
  if (FModalResult == mrCancel) tvx::kit::DiscardNumberFields(this);
  QDialog::done(FModalResult);
}

void TBaseForm::SetDefaultButton(QPushButton* button) {
  FDefaultButton = button;
  button->setDefault(true);
  button->setAutoDefault(true);
  TakeTextsBefore(button);
}

void TBaseForm::TakeTextsBefore(QAbstractButton* button) {
  if (!button || AcceptsWindow(button)) return;
  FAcceptingButtons.emplace_back(button);
}

bool TBaseForm::AcceptsWindow(const QAbstractButton* button) const {
  return button && std::any_of(FAcceptingButtons.begin(), FAcceptingButtons.end(),
                               [button](const QPointer<QAbstractButton>& accepting) { return accepting == button; });
}

void TBaseForm::SetCancelButton(QAbstractButton* button) { FCancelButton = button; }

QPushButton* TBaseForm::DefaultButton() const { return FDefaultButton; }

bool TBaseForm::CancelsWindow(const QAbstractButton* button) const {
  if (!button) return false;
  return button == FCancelButton || tvx::kit::CommandDeclaredAs(button, tvx::kit::TCommandKind::Cancels) ||
         std::any_of(FCancellingButtons.begin(), FCancellingButtons.end(),
                     [button](const QPointer<QAbstractButton>& cancelling) { return cancelling == button; });
}

void TBaseForm::SetButtonModalResult(QAbstractButton* button, int result) {
  if (result == mrOk) TakeTextsBefore(button);
  if (result == mrCancel) FCancellingButtons.emplace_back(button);
  // The OK result waits for the window's texts, asked as the click comes.
  connect(button, &QAbstractButton::clicked, this, [this, button, result] {
    if (result == mrOk && !tvx::kit::WindowTextsTaken(button)) return;
    SetModalResult(result);
  });
}

void TBaseForm::SetKeyPreview(bool preview) {
  if (preview == FKeyPreview) return;
  FKeyPreview = preview;
  if (preview)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool TBaseForm::eventFilter(QObject* watched, QEvent* event) {
  if (FKeyPreview && event->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Only the first delivery of a key (to the focused control); its passing up to the
    // parents is not a new key press.
    const QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    // Escape in a field holding a refused text is the field's: it gives the text up first.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool givesUp = key->key() == Qt::Key_Escape && tvx::kit::HoldsRefusedText(w);
    if (w && w == first && w->window() == this && !givesUp && FormKeyDown(static_cast<QKeyEvent*>(event))) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TBaseForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (FCancelButton) {
      if (FCancelButton->isVisible() && FCancelButton->isEnabled()) FCancelButton->click();
    } else if (EscapeCloses()) {
      close();
    } else if (!isWindow()) {
      // A page laid inside another window: the window that holds it answers the key.
      event->ignore();
      return;
    }
    event->accept();
    return;
  }
  // Enter that no control took: the window's own default button, never one the dialog would pick
  // for a window that has none (the first button of the window, which Enter in a field would
  // click). A focused button takes Enter itself before it comes here.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (!isWindow() && !FDefaultButton) {
      event->ignore();
      return;
    }
    // Clicked by the program, not by an event: the button asks the window's gate itself.
    if (FDefaultButton && FDefaultButton->isVisible() && FDefaultButton->isEnabled() &&
        (!tvx::kit::CommandTakesTexts(FDefaultButton) || tvx::kit::WindowTextsTaken(FDefaultButton)))
      FDefaultButton->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TBaseForm::accept() { SetModalResult(mrOk); }

void TBaseForm::reject() { close(); }

void TBaseForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  FitToLayout();
  if (!TakeKeptPlace() && FPosition == TPosition::poDesktopCenter) CenterOnDesktop();
  // After the layout gave the fields their widths: a long name set before shows its start.
  tvx::kit::ShowTextStarts(this);
  FormShow();
}

void TBaseForm::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) KeepPlace();
  QDialog::hideEvent(event);
}

bool TBaseForm::PlaceKeptNow() const {
  if (!FKeepsPlace || !isWindow()) return false;
  switch (FBorderStyle) {
  case TBorderStyle::bsSizeable:
  case TBorderStyle::bsDialog:
  case TBorderStyle::bsSingle: return true;
  case TBorderStyle::bsToolWindow:
  case TBorderStyle::bsSizeToolWin:
  case TBorderStyle::bsNone: return false;
  }
  return false;
}

std::string TBaseForm::PlaceClass() const {
  const std::string name = metaObject()->className();
  const std::size_t colon = name.rfind(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

void TBaseForm::KeepPlace() const {
  // A minimised or maximised window keeps the place it had before.
  if (!PlaceKeptNow() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  const QRect inside = geometry();
  const TWindowPlace place{inside.x(), inside.y(), inside.width(), inside.height()};
  const std::string windowClass = PlaceClass();
  if (Settings().WindowPlace(windowClass) == place) return;
  Settings().SetWindowPlace(windowClass, place);
  // Written at once, as the settings' other immediate changes are: a place is not lost to an end
  // of the program that saves nothing. Only the places: what else is changed in memory waits.
  if (Settings().WindowPlace(windowClass) == place) tvx::ProgramServices().SaveWindowPlaces();
}

namespace {

// The frame the window will have: its own when the window manager framed it before, else that of
// another window it framed (it frames them alike), else none.
QMargins ExpectedFrame(const QWidget& window) {
  using tvx::kit::FrameOf;
  if (const QMargins own = FrameOf(window); !own.isNull()) return own;
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != &window && other->isVisible() && !(other->windowFlags() & Qt::FramelessWindowHint))
      if (const QMargins frame = FrameOf(*other); !frame.isNull()) return frame;
  return {};
}

} // namespace

bool TBaseForm::TakeKeptPlace() {
  // A window shown maximised or full-screen fills the screen as it asked.
  if (!PlaceKeptNow() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return false;
  const std::optional<TWindowPlace> kept = Settings().WindowPlace(PlaceClass());
  if (!kept) return false;
  if (!FixedSize()) {
    resize(kept->Width, kept->Height);
    FitToLayout();
  }
  const QMargins frame = ExpectedFrame(*this);
  std::optional<QSize> least;
  if (!FixedSize()) least = LayoutSize(minimumSize()).grownBy(frame);
  const QRect inside(QPoint(kept->Left, kept->Top), size());
  const QRect placed =
      KeptPlaceInside(inside.marginsAdded(frame), tvx::kit::KitServices().Screens().WorkAreas(), least);
  // By its inside, as the place was kept: the window system puts the inside where it is asked to
  // whether or not it framed the window yet.
  setGeometry(placed.marginsRemoved(frame));
  return true;
}

void TBaseForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (FInModal) {
    // The title-bar close of a modal window answers Cancel.
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = TCloseAction::caHide;
  FormClose(action);
  switch (action) {
  case TCloseAction::caNone: return;
  case TCloseAction::caHide: event->accept(); return;
  case TCloseAction::caFree:
    event->accept();
    deleteLater();
    return;
  case TCloseAction::caMinimize: showMinimized(); return;
  }
}

bool TBaseForm::FixedSize() const {
  switch (FBorderStyle) {
  case TBorderStyle::bsDialog:
  case TBorderStyle::bsSingle:
  case TBorderStyle::bsToolWindow: return true;
  case TBorderStyle::bsSizeable:
  case TBorderStyle::bsSizeToolWin:
  case TBorderStyle::bsNone: return false;
  }
  return false;
}

void TBaseForm::SetBorderStyle(TBorderStyle style) {
  if (style == FBorderStyle) return;
  FBorderStyle = style;
  ApplyBorderStyle();
}

void TBaseForm::ApplyBorderStyle() {
  Qt::WindowFlags flags;
  switch (FBorderStyle) {
  case TBorderStyle::bsSizeable:
    flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
            Qt::WindowCloseButtonHint;
    break;
  case TBorderStyle::bsDialog:
    flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    break;
  case TBorderStyle::bsSingle:
    flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
            Qt::WindowCloseButtonHint;
    break;
  case TBorderStyle::bsToolWindow:
  case TBorderStyle::bsSizeToolWin: flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; break;
  case TBorderStyle::bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
  }
  setWindowFlags(flags);
  setSizeGripEnabled(false);
}

void TBaseForm::SetClientSize(int width, int height) {
  FDesignSize = QSize(width, height);
  resize(FDesignSize);
}

QSize TBaseForm::LayoutSize(QSize base) const {
  QLayout* layout = this->layout();
  if (!layout) return base;
  QSize size = base.expandedTo(layout->totalMinimumSize());
  // Word-wrapped labels need more height the narrower the window is.
  if (layout->hasHeightForWidth()) size.setHeight(std::max(size.height(), layout->totalHeightForWidth(size.width())));
  return size;
}

void TBaseForm::FitToLayout() {
  if (FixedSize()) {
    // A fixed window keeps its design size unless its texts need more.
    const QSize fixed = LayoutSize(FDesignSize.isValid() ? FDesignSize : size());
    if (minimumSize() != fixed || maximumSize() != fixed) setFixedSize(fixed);
    return;
  }
  const QSize fitted = LayoutSize(size());
  if (fitted != size()) resize(fitted);
}

bool TBaseForm::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // Texts changed while the window is shown (another language): the window grows to hold them.
  if (event->type() == QEvent::LayoutRequest && isVisible()) FitToLayout();
  return handled;
}

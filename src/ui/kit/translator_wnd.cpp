// The translator window: one language editor per document language, on pages of their own.
#include "ui/kit/translator_wnd.h"

#include "core/base/languages.h"
#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/doc_transl_frm.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/message_boxes.h"

#include <QEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {
// Builds a tab page with a translation frame for each document language and keeps pages and frames
// in two lists matched by index. The frames receive their language records at construction and
// again at each showing, while the set of pages stays as first built. The close query goes through
// the frames from the third on and settles unsaved changes one by one. The pointer here holds the
// shared instance, made on first request and kept until FreeTranslatorWnd.
TTranslatorWnd* GTranslatorWnd = nullptr;
} // namespace

TTranslatorWnd::TTranslatorWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "TranslatorWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  PGC = MakeControl<QTabWidget>(this, "PGC");
  BOK = MakeButton(this, this, "BOK", mrNone);
  const TLanguageContainer& languages = DocLanguages();
  // At least one page is made even with no language registered, so DocTranslFrame1 is always set;
  // its frame then gets a null record.
  const int count = std::max(languages.getCount(), 1);
  for (int i = 0; i < count; ++i) {
    auto* page = new QWidget(PGC);
    page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
    auto* frame = new TDocTranslFrm(page);
    if (i == 0) {
      DocTranslFrame1 = frame;
      frame->setObjectName(QStringLiteral("DocTranslFrame1"));
    } else {
      frame->setObjectName(QStringLiteral("DocTranslFrame%1").arg(i + 1));
    }
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(frame);
    PGC->addTab(page, QString());
    FPages.push_back(page);
    FFrames.push_back(frame);
  }
  // Tabs of equal width, as high as the button.
  PGC->tabBar()->setExpanding(true);
  PGC->tabBar()->setMinimumHeight(BOK->sizeHint().height());
  for (int i = 0; i < count; ++i) {
    FFrames[static_cast<std::size_t>(i)]->SetLngRecord(i < languages.getCount() ? languages.getPointer(i) : nullptr);
    FFrames[static_cast<std::size_t>(i)]->SetTabSheet(FPages[static_cast<std::size_t>(i)]);
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(PGC, 1);
  layout->addLayout(ButtonRow({}, {BOK}));
  SetClientSize(900, 600);
  SetCancelButton(BOK);
  OnClick(BOK, TCommandKind::Acts, [this] { close(); });
}

void TTranslatorWnd::FormShow() {
  const TLanguageContainer& languages = DocLanguages();
  // The records are fetched anew, but no pages are added: a language registered since construction
  // gets none, and a frame whose index is past the current count gets null.
  for (std::size_t i = 0; i < FFrames.size(); ++i) {
    const int index = static_cast<int>(i);
    FFrames[i]->SetLngRecord(index < languages.getCount() ? languages.getPointer(index) : nullptr);
  }
  // Activation follows the showing; the window is maximised and the hint shown then.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

bool TTranslatorWnd::event(QEvent* event) {
  const bool handled = TBaseForm::event(event);
  // The base class handles the event first, and its result is returned unchanged.
  if (event->type() == QEvent::WindowActivate && isVisible()) FormActivate();
  return handled;
}

// Reached from FormShow's timer and from window activation, possibly both for one showing, so it
// must bear repeating. The window may also have been hidden before the timer fires.
void TTranslatorWnd::FormActivate() {
  if (!isVisible()) return;
  if (!(windowState() & Qt::WindowMaximized)) showMaximized();
  if (!FFirstShow) return;
  // Cleared before the hint is shown, so that an activation arriving meanwhile does not show it
  // again.
  FFirstShow = false;
  ShowDocTranslHint();
}

void TTranslatorWnd::OnShellLoaded() {
  for (std::size_t i = 0; i < FFrames.size(); ++i) FFrames[i]->SetTabSheet(FPages[i]);
}

// The first two frames are never asked about: with four languages only indexes 2 and 3 are
// checked. Saves and discards already made stay in force when a later frame's answer or failed
// save keeps the window open.
bool TTranslatorWnd::CloseQuery() {
  if (FFrames.size() < 3) return true;
  for (std::size_t i = 2; i < FFrames.size(); ++i) {
    TDocTranslFrm* frame = FFrames[i];
    if (!frame->Changed()) continue;
    // Brings the page in question to the front before the user is asked about it.
    PGC->setCurrentWidget(FPages[i]);
    const int answer = MsgBox(GTL_LngStr("TranslatorWnd", "SaveChangesPrompt", frame->GetTitle().toStdString()),
                              MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) {
      frame->Discard();
      continue;
    }
    // Reached when the answer is neither Cancel nor No; a failed save reports the record's file
    // name, or an empty one without a record.
    if (!frame->Save()) {
      const TLanguageRecord* record = frame->LngRecord();
      ErrorMsg(GTL_LngStr("TranslatorWnd", "ErrorCantSave", record ? record->FileName() : std::string()));
      return false;
    }
  }
  return true;
}

TTranslatorWnd& TranslatorWnd() {
  if (!GTranslatorWnd) GTranslatorWnd = new TTranslatorWnd();
  return *GTranslatorWnd;
}

void FreeTranslatorWnd() {
  // Invalidates references obtained earlier from TranslatorWnd(); the null pointer lets its next
  // call build a new window from the languages registered by then.
  delete GTranslatorWnd;
  GTranslatorWnd = nullptr;
}

// The progress window of the output runs.
#include "ui/print/pipeline/preview_progress_wnd.h"

#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {}

// Shows what an output run is doing and lets the user stop it. A run sets the status to true,
// picks a mode, shows the window, then polls: each poll handles pending events and reads Status().
// Cancelling only clears that flag, so the run itself stops at its next poll and cleans up.
TPreviewProgressWnd::TPreviewProgressWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "PreviewProgressWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  // The customised hints leave a title without a close button, so BCancel stays the way to stop.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetFormPosition(TPosition::poDesktopCenter);
  LMessage = MakeControl<QLabel>(this, "LMessage");
  LMessage->setWordWrap(true);
  BCancel = MakeButton(this, this, "BCancel", mrNone);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LMessage, 1);
  layout->addWidget(BCancel, 0, Qt::AlignHCenter);
  SetClientSize(320, 90);
  OnClick(BCancel, TCommandKind::Cancels, [this] { BCancelClick(); });
  SetCancelButton(BCancel); // Escape cancels too
  FStatus = true;
}

void TPreviewProgressWnd::SetMode(const char* captionKey, const char* messageKey) {
  UpdateFormTexts(*this);
  setWindowTitle(QString::fromStdString(GTL_LngStr(kPreviewProgressSection, captionKey)));
  LMessage->setText(QString::fromStdString(GTL_LngStr(kPreviewProgressSection, messageKey)));
}

// The run's start takes one of these three setters as a member pointer to choose its texts.
void TPreviewProgressWnd::SetForPrinting() { SetMode("PrintCaption", "PrintMessage"); }
void TPreviewProgressWnd::SetForPreview() { SetMode("PreviewCaption", "PreviewMessage"); }
void TPreviewProgressWnd::SetForPDF() { SetMode("PDFCaption", "PDFMessage"); }

std::string TPreviewProgressWnd::MessageText() const { return LMessage->text().toStdString(); }

void TPreviewProgressWnd::FormShow() {
  // The window is reused, so a cancel from an earlier run must not end this one.
  FStatus = true;
  BCancel->setFocus();
}

void TPreviewProgressWnd::BCancelClick() {
  // Hides without destroying, as the run still reads the flag.
  FStatus = false;
  hide();
}

namespace {
// Not destroyed at exit: the window must go before the application object does.
TPreviewProgressWnd* GInstance = nullptr;
} // namespace

TPreviewProgressWnd& PreviewProgressWnd() {
  if (!GInstance) GInstance = new TPreviewProgressWnd();
  return *GInstance;
}

void FreePreviewProgressWnd() {
  delete GInstance;
  // Lets a later PreviewProgressWnd() build a new window instead of returning a dangling one.
  GInstance = nullptr;
}

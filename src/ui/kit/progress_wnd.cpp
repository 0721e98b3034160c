// The progress window and the check images.
#include "ui/kit/progress_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace tvx::kit;

TProgressWnd::TProgressWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ProgressWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  // A tool window without the system menu: no close button in its caption.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  SetFormPosition(TPosition::poDesktopCenter);
  LStatus = MakeControl<QLabel>(this, "LStatus");
  // A long status text is cut at the window's edge; it does not widen the window step by step.
  LStatus->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  PBProgress = MakeControl<QProgressBar>(this, "PBProgress");
  PBProgress->setRange(0, 100);
  PBProgress->setTextVisible(false);
  BAbort = MakeButton(this, this, "BAbort", mrNone);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LStatus);
  layout->addWidget(PBProgress);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BAbort}));
  SetClientSize(419, 111);
  // Escape aborts as the button does.
  SetCancelButton(BAbort);
  OnClick(BAbort, TCommandKind::Acts, [this] { Aborted = true; });
}

void TProgressWnd::SetText(const std::string& text) {
  LStatus->setText(QString::fromStdString(text));
  repaint();
}

void TProgressWnd::SetPosition(int position) {
  PBProgress->setValue(std::clamp(position, PBProgress->minimum(), PBProgress->maximum()));
  repaint();
}

int TProgressWnd::GetPosition() const { return PBProgress->value(); }

std::string TProgressWnd::GetText() const { return LStatus->text().toStdString(); }

void TProgressWnd::Reset() {
  Aborted = false;
  SetPosition(0);
  SetText({});
}

void TProgressWnd::FormShow() { PBProgress->setValue(0); }

void ProcessMessages() { QCoreApplication::processEvents(); }

namespace {

constexpr int kCheckSize = 14;

// The three images, drawn on first use and kept for the run: a framed box, empty, with a
// filled square (half checked) or with a tick.
const QPixmap& CheckImage(int state) {
  static std::array<QPixmap, 3> images = [] {
    std::array<QPixmap, 3> made;
    for (int s = 0; s < 3; ++s) {
      QPixmap p(kCheckSize, kCheckSize);
      p.fill(Qt::white);
      QPainter g(&p);
      g.setPen(QColor(28, 81, 128));
      g.drawRect(0, 0, kCheckSize - 1, kCheckSize - 1);
      if (s == 1) g.fillRect(3, 3, kCheckSize - 6, kCheckSize - 6, QColor(28, 81, 128));
      if (s == 2) {
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(33, 161, 33), 2));
        g.drawPolyline(std::array<QPointF, 3>{QPointF(3, 7), QPointF(6, 10), QPointF(11, 3)}.data(), 3);
      }
      made[static_cast<std::size_t>(s)] = p;
    }
    return made;
  }();
  return images[static_cast<std::size_t>(state + 1)];
}

} // namespace

void DrawProgressCheck(QPainter& painter, int x, int y, int state) {
  if (state < -1 || state > 1) return;
  painter.drawPixmap(x, y, CheckImage(state));
}

int ProgressCheckWidth() { return CheckImage(1).width(); }
int ProgressCheckHeight() { return CheckImage(1).height(); }

// The message window base and its layout.
#include "ui/kit/custom_message_wnd.h"

#include "ui/kit/form_builder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

#include <algorithm>

using namespace tvx::kit;

// Lays out a message window of fixed width whose height follows its text. The constructor creates
// the children and the setters change the text or the icon; each then runs Resize, which measures
// the message and places the panels, and a resize event leads there too. FInLayout keeps Resize
// from entering itself while it changes the window's own size.
static constexpr int kWidth = 645;
static constexpr int kIconSize = 32;
static constexpr int kButtonsHeight = 65;

TCustomMessageWndBase::TCustomMessageWndBase(QWidget* owner) : TBaseForm(owner) {
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  IconImage = MakeControl<QLabel>(this, "IconImage");
  IconImage->setGeometry(16, 16, kIconSize, kIconSize);
  MessagePanel = MakeControl<QWidget>(this, "MessagePanel");
  // Resize reads this y back and uses it as the margin both above and below the panel.
  MessagePanel->move(2 * 16 + kIconSize, 16);
  MessageLabel = MakeControl<QLabel>(MessagePanel, "MessageLabel");
  MessageLabel->setWordWrap(true);
  MessageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ButtonsPanel = MakeControl<QWidget>(this, "ButtonsPanel");
  // Needs all four child widgets to exist; called from a constructor, it runs this class's Resize
  // and not an override.
  Resize();
}

void TCustomMessageWndBase::SetMessage(const std::string& message) {
  FMessage = message;
  MessageLabel->setText(QString::fromStdString(message));
  Resize();
}

// An unknown id is still stored but shows no picture; the icon keeps its 32 by 32 place, so the
// layout stays the same.
void TCustomMessageWndBase::SetIconResID(std::uint16_t id) {
  FIconResID = id;
  QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
  bool known = true;
  switch (id) {
  case IDI_HAND: pixmap = QStyle::SP_MessageBoxCritical; break;
  case IDI_QUESTION: pixmap = QStyle::SP_MessageBoxQuestion; break;
  case IDI_EXCLAMATION: pixmap = QStyle::SP_MessageBoxWarning; break;
  case IDI_ASTERISK: pixmap = QStyle::SP_MessageBoxInformation; break;
  default: known = false; break;
  }
  IconImage->setPixmap(known ? style()->standardIcon(pixmap).pixmap(kIconSize, kIconSize) : QPixmap());
  Resize();
}

void TCustomMessageWndBase::Resize() {
  if (FInLayout) return;
  FInLayout = true;
  const QRect icon = IconImage->geometry();
  // With the icon at 16 and 32 wide, the panel starts at 64 and is 645 - 64 - 16 = 565 wide.
  const int panelLeft = 2 * icon.left() + icon.width();
  const int panelWidth = kWidth - panelLeft - icon.left();
  const int panelTop = MessagePanel->y();
  int textHeight = 0;
  if (!FMessage.empty()) {
    const QFontMetrics metrics(MessageLabel->font());
    textHeight =
        metrics.boundingRect(QRect(0, 0, panelWidth - 1, 0), Qt::TextWordWrap, QString::fromStdString(FMessage))
            .height();
  }
  const int panelHeight = std::max(textHeight, icon.height());
  MessagePanel->setGeometry(panelLeft, panelTop, panelWidth, panelHeight);
  MessageLabel->setGeometry(0, 0, panelWidth, panelHeight);
  // A text no taller than the icon gives 2 * 16 + 32 + 65 = 129.
  const int clientHeight = 2 * panelTop + panelHeight + kButtonsHeight;
  setFixedSize(kWidth, clientHeight);
  ButtonsPanel->setGeometry(0, clientHeight - kButtonsHeight, kWidth, kButtonsHeight);
  FInLayout = false;
  // The guard is already down here, so a handler that leads back to Resize starts another layout
  // and another call of itself.
  if (OnResize) OnResize();
}

void TCustomMessageWndBase::resizeEvent(QResizeEvent* event) {
  TBaseForm::resizeEvent(event);
  Resize();
}

// The copies frames of the print dialogs.
#include "ui/print/windows/copy_headers_frames.h"

#include "ui/kit/form_builder.h"
#include "ui/kit/spin_box.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

using namespace tvx::kit;

namespace {

// These frames translate between the rows of a combo box and the numbers the dialogs work with. In
// the copies frame the row index is the mode itself, while the headers frames use the row plus
// one. The copies frame derives the state of its controls in UpdateControls, from the frame's
// enabled state, the chosen row and the visibility flag, and its setters end by calling it. The
// two derived headers frames add a callback for the user's own picks.
constexpr int kCopyHeadersModes = 7;
constexpr int kDocumentHeaders = 3;

} // namespace

TCopyHeadersFrame::TCopyHeadersFrame(QWidget* parent) : QFrame(parent) {
  LPrint = MakeControl<QLabel>(this, "LPrint");
  CBCopies = MakeControl<QComboBox>(this, "CBCopies");
  CBCopies->setCurrentIndex(0);
  LCopyCount = MakeControl<QLabel>(this, "LCopyCount");
  ECopyCount = MakeSpinBox(this, "ECopyCount");
  ECopyCount->setRange(1, 999);
  LCopyCount->setBuddy(ECopyCount);
  LPrint->setBuddy(CBCopies);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(LPrint);
  layout->addWidget(CBCopies, 1);
  layout->addWidget(LCopyCount);
  layout->addWidget(ECopyCount);
  // Entering the frame enters its list.
  setFocusProxy(CBCopies);
  // Row 0 was chosen before this connection existed, so the direct call below sets the first state
  // of the controls.
  connect(CBCopies, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
  UpdateControls();
}

void TCopyHeadersFrame::UpdateControls() {
  // isEnabled is also false while a parent widget is disabled, so the controls follow the dialog
  // around the frame too.
  const bool enabled = isEnabled();
  CBCopies->setEnabled(enabled);
  LPrint->setEnabled(enabled);
  LCopyCount->setVisible(FCopyCountVisible);
  ECopyCount->setVisible(FCopyCountVisible);
  const bool count = enabled && CBCopies->currentIndex() == chOriginalAndCopies;
  LCopyCount->setEnabled(count);
  ECopyCount->setEnabled(count);
}

void TCopyHeadersFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  UpdateControls();
}

// Qt's own setEnabled, or disabling a parent, does not pass through SetEnabled, which is not
// virtual. The event catches those cases, after the base class has handled it.
void TCopyHeadersFrame::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) UpdateControls();
}

// With no row chosen currentIndex is -1, which reads as 0 and so cannot be told from
// chOriginalAndCopies.
int TCopyHeadersFrame::GetCopyHeaders() const { return std::max(0, CBCopies->currentIndex()); }

void TCopyHeadersFrame::SetCopyHeaders(int mode) {
  if (mode >= 0 && mode < kCopyHeadersModes) CBCopies->setCurrentIndex(mode);
  UpdateControls();
}

int TCopyHeadersFrame::GetCopyCount() const { return ECopyCount->value(); }
// The spin box pulls a value outside its range to the nearest limit: 0 becomes 1 and 1500 becomes
// 999.
void TCopyHeadersFrame::SetCopyCount(int count) {
  ECopyCount->setValue(count);
  UpdateControls();
}

void TCopyHeadersFrame::SetCopyCountVisible(bool visible) {
  FCopyCountVisible = visible;
  UpdateControls();
}

TDocumentHeadersFrame::TDocumentHeadersFrame(QWidget* parent, const char* comboName) : QFrame(parent) {
  CBHeaders = MakeControl<QComboBox>(this, comboName);
  CBHeaders->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBHeaders);
  setFocusProxy(CBHeaders);
}

// Row 2 gives 3, and the -1 of an empty choice gives 0.
int TDocumentHeadersFrame::GetHeaders() const { return CBHeaders->currentIndex() + 1; }

void TDocumentHeadersFrame::SetHeaders(int headers) {
  if (headers >= 1 && headers <= kDocumentHeaders) CBHeaders->setCurrentIndex(headers - 1);
}

TAccountingNoteHeadersFrame::TAccountingNoteHeadersFrame(QWidget* parent)
    : TDocumentHeadersFrame(parent, "CBAccountingNoteHeaders") {
  // activated: the user's pick, never a selection made by the program.
  connect(CBHeaders, &QComboBox::activated, this, [this] {
    if (OnChange) OnChange(this);
  });
}

// The combo gets a disabled flag of its own here, and Qt keeps such a flag when only the parent is
// enabled again. Re-enabling therefore has to come through this method as well.
void TAccountingNoteHeadersFrame::SetEnabled(bool enabled) {
  CBHeaders->setEnabled(enabled);
  setEnabled(enabled);
}

TInventoryDocumentHeadersFrame::TInventoryDocumentHeadersFrame(QWidget* parent) : TDocumentHeadersFrame(parent) {
  CBHeaders->setObjectName(QStringLiteral("CBInventoryDocumentHeaders"));
  connect(CBHeaders, &QComboBox::activated, this, [this](int) {
    if (FOnChange) FOnChange(this);
  });
}

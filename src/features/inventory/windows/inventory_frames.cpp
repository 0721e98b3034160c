// The inventory documents' frames.
#include "features/inventory/windows/inventory_frames.h"

#include "core/basics/ascii_text.h"
#include "features/inventory/windows/inventory_pick_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/lists/filters/combo_text_start.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <array>

using tvx::kit::MakeControl;

namespace {

// Translates between the position chosen in a kind box and a document kind, and hands a note
// picked in a modal search to the window that owns the field. Both directions of the kind choice
// go through this one array, where an item's position is its index, so the box's items must keep
// this order: item 2, for instance, is the correction of a goods dispatched note. The
// corrected-document field keeps the last pick beside its text and tells its owner through a
// callback.
constexpr std::array<Qmdataspace::TDocumentKind, 5> kTypeKinds = {
    Qmdataspace::dkNone, Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNoteCorrection,
    Qmdataspace::dkGoodsReceivedNote, Qmdataspace::dkGoodsReceivedNoteCorrection};

} // namespace

TInventoryDocumentTypeFrame::TInventoryDocumentTypeFrame(QWidget* parent) : QFrame(parent) {
  CBInventoryDocumentType = MakeControl<QComboBox>(this, "CBInventoryDocumentType");
  CBInventoryDocumentType->setCurrentIndex(0);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBInventoryDocumentType);
  setFocusProxy(CBInventoryDocumentType);
  // Qt emits activated only when the user chooses an item, even the same one again, so setting the
  // index in code does not reach FOnChange.
  connect(CBInventoryDocumentType, &QComboBox::activated, this, [this](int) {
    if (FOnChange) FOnChange(this);
  });
}

// An empty box has index -1, and the range check turns that, like an item beyond the array, into
// dkNone, the same answer as the first item.
Qmdataspace::TDocumentKind TInventoryDocumentTypeFrame::GetDocumentKind() const {
  const int index = CBInventoryDocumentType->currentIndex();
  if (index < 0 || index >= static_cast<int>(kTypeKinds.size())) return Qmdataspace::dkNone;
  return kTypeKinds[static_cast<size_t>(index)];
}

void TInventoryDocumentTypeFrame::SetDocumentKind(Qmdataspace::TDocumentKind kind) {
  for (size_t i = 0; i < kTypeKinds.size(); ++i) {
    if (kTypeKinds[i] != kind) continue;
    // Blocked so that listeners to the box's other signals, such as currentIndexChanged, stay
    // quiet as well.
    const QSignalBlocker quiet(CBInventoryDocumentType);
    CBInventoryDocumentType->setCurrentIndex(static_cast<int>(i));
    return;
  }
}

void TInventoryDocumentTypeFrame::SetEnabled(bool enabled) {
  CBInventoryDocumentType->setEnabled(enabled);
  setEnabled(enabled);
}

void TInventoryDocumentTypeFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  if (CBInventoryDocumentType->isEnabled()) CBInventoryDocumentType->setFocus();
}

TInventoryCorrectedDocumentFrame::TInventoryCorrectedDocumentFrame(QWidget* parent) : QFrame(parent) {
  ECorrectedDocument = MakeControl<QLineEdit>(this, "ECorrectedDocument");
  // Room for a corrected note's number whole, shown from its first letter.
  const QFontMetrics metrics = ECorrectedDocument->fontMetrics();
  ECorrectedDocument->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("WZK/9999/12/2026")) +
                                      2 * metrics.averageCharWidth());
  KeepTextStartShown(*ECorrectedDocument);
  SBSearch = MakeControl<QToolButton>(this, "SBSearch");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ECorrectedDocument, 1);
  layout->addWidget(SBSearch);
  tvx::kit::OnClick(SBSearch, tvx::kit::TCommandKind::Acts, [this] { SBSearchClick(); });
}

std::string TInventoryCorrectedDocumentFrame::GetText() const {
  return std::string(TrimAsciiBlanks(ECorrectedDocument->text().toStdString()));
}

void TInventoryCorrectedDocumentFrame::SetText(const std::string& text) {
  ECorrectedDocument->setText(QString::fromStdString(text));
  ShowTextStart(*ECorrectedDocument);
}

void TInventoryCorrectedDocumentFrame::SetSearchEnabled(bool enabled) {
  SBSearch->setEnabled(enabled);
  FSearchEnabled = enabled;
}

// Cancelling returns before anything is stored, so the previous pick survives. The id and kind are
// set before the callback because the owner reads them from this frame. The text field is not
// touched here; showing the picked number is left to the owner.
void TInventoryCorrectedDocumentFrame::SBSearchClick() {
  const std::optional<TPickedInventoryDocument> picked = PickInventoryDocument(FSearchKind, window());
  if (!picked) return;
  FPickedId = picked->Id;
  FPickedKind = picked->Kind;
  if (FOnDocumentPicked) FOnDocumentPicked(this);
}

// The document number frame.
#include "features/documents/windows/serial_no_frame.h"

#include "core/base/settings.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/network/client.h"
#include "features/documents/rules/serial_no_rules.h"
#include "features/documents/windows/document_frames_ports.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/html_tip_wnd.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

using namespace Qmdataspace;
using namespace tvx::docshared;
using namespace tvx::kit;

namespace {

// The gap between the field and the search button, in pixels.
constexpr int kSearchGap = 3;

// The colour shows what GetSerialNo will answer: a navy text is the document's number, a grey one
// only a hint that counts as no number.
const QColor kNumberColour(0x00, 0x00, 0x80);      // navy
const QColor kPlaceholderColour(0x80, 0x80, 0x80); // grey

// Clears the flag on every way out.
class TUpdatingScope {
public:
  // The end of the scope writes false, not the former value, so scopes on the same flag must not
  // be nested.
  explicit TUpdatingScope(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TUpdatingScope() { FFlag = false; }
  TUpdatingScope(const TUpdatingScope&) = delete;
  TUpdatingScope& operator=(const TUpdatingScope&) = delete;

private:
  bool& FFlag;
};

// A kind without a numbering in the settings gets an empty number, and the client is not asked.
std::string NextNumberOf(TDocumentKind kind, TDateTime date) {
  const TSeqNoTemplate* numbering = Network::SettingsNumbering(kind);
  if (!numbering) return {};
  return Network::Client().NextDocumentNumber(kind, date, numbering);
}

} // namespace

TSerialNoFrame::TSerialNoFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SerialNoFrame"));
  setFocusPolicy(Qt::TabFocus);
  ESerialNo = MakeControl<QLineEdit>(this, "ESerialNo");
  SBSearch = MakeControl<QToolButton>(this, "SBSearch");
  SBSearch->setText(QStringLiteral("..."));
  SetDesignHint(SBSearch, QStringLiteral("Wyszukaj dokument"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kSearchGap);
  layout->addWidget(ESerialNo, 1);
  layout->addWidget(SBSearch);
  // Key events go to the field, not to the frame, so the frame has to watch the field to see them.
  ESerialNo->installEventFilter(this);
  connect(ESerialNo, &QLineEdit::textChanged, this, [this] { ESerialNoChange(); });
  // Only the user's edits: the numbers the frame shows come through setText.
  connect(ESerialNo, &QLineEdit::textEdited, this, [this] { FTyped = true; });
  OnClick(SBSearch, TCommandKind::Acts, [this] { SBSearchClick(); });
  ShowNumber({}, false);
  ArrangeControls();
}

// A placeholder answers empty, so the last number shown in grey is not taken for this document's
// own.
std::string TSerialNoFrame::GetSerialNo() const {
  if (FPlaceholder) return {};
  return std::string(TrimControl(ESerialNo->text().toStdString()));
}

void TSerialNoFrame::ArrangeControls() { SBSearch->setVisible(FSearchEnabled); }

void TSerialNoFrame::SetSearchEnabled(bool enabled) {
  FSearchEnabled = enabled;
  ArrangeControls();
}

void TSerialNoFrame::LoadFromDocument(const TBasicDocument& document, TDocumentKind previousKind) {
  // The event comes from FLoadEvent, which a living TReloadScope replaces, so a load made inside
  // the scope is judged as that event.
  Fill(document, previousKind, FLoadEvent);
}

void TSerialNoFrame::DocumentChanged(const TBasicDocument& document, TDocumentKind previousKind, TSerialNoEvent event) {
  Fill(document, previousKind, event);
}

// The event in force before is remembered and put back at the end, so scopes may be nested: an
// inner one returns to the outer one's event. A null frame makes the scope do nothing.
TSerialNoFrame::TReloadScope::TReloadScope(TSerialNoFrame* frame, TSerialNoEvent event)
    : FFrame(frame), FOuter(frame ? frame->FLoadEvent : TSerialNoEvent::Loaded) {
  if (FFrame) FFrame->FLoadEvent = event;
}

TSerialNoFrame::TReloadScope::~TReloadScope() {
  if (FFrame) FFrame->FLoadEvent = FOuter;
}

// The flag alone is not enough: a number typed and then deleted leaves it set with nothing held.
bool TSerialNoFrame::HoldsTypedNumber() const { return FTyped && !GetSerialNo().empty(); }

void TSerialNoFrame::Fill(const TBasicDocument& document, TDocumentKind previousKind, TSerialNoEvent event) {
  const TBasicDocumentData* data = document.Data();
  // Without data the number, its state and the kinds to search all stay as they were.
  if (!data) return;
  const TDocumentKind kind = DocumentKindOf(data->DocumentType.Value());
  {
    // While the flag is set, ESerialNoChange ignores the text set by ShowNumber; otherwise it
    // would turn a placeholder into a real number at once.
    TUpdatingScope updating(FUpdating);
    // The typed state is read before the number is shown, since ShowNumber clears it.
    const TSerialNoCase c{
        Settings().SeqNoMode(), data->Duplicate.Value(), document.Id() != 0, previousKind, kind, event,
        HoldsTypedNumber()};
    switch (SerialNoSource(c)) {
    // The user's own number stays in the field, and stays marked as typed.
    case TSerialNoSource::Typed: break;
    case TSerialNoSource::Stored: ShowNumber(data->SerialNo.Value(), false); break;
    case TSerialNoSource::Empty: ShowNumber({}, false); break;
    case TSerialNoSource::LastNumber: ShowNumber(Network::Client().LastDocumentNumber(kind), true); break;
    case TSerialNoSource::NextNumber: ShowNumber(NextNumberOf(kind, data->DateOfIssue.Value()), false); break;
    }
  }
  // The search kinds follow the document's kind even when the number itself is left alone.
  FDocumentKinds = SearchKindsOf(kind);
}

// The flag is set before the text, because setText signals the change before it returns. A
// placeholder therefore has to be shown under FUpdating, as Fill does.
void TSerialNoFrame::ShowNumber(const std::string& text, bool placeholder) {
  FPlaceholder = placeholder;
  FTyped = false;
  QPalette palette = ESerialNo->palette();
  palette.setColor(QPalette::Text, placeholder ? kPlaceholderColour : kNumberColour);
  ESerialNo->setPalette(palette);
  ESerialNo->setText(QString::fromStdString(text));
}

// The first change to a placeholder makes it a real number: a grey "15" edited to "16" turns navy,
// and GetSerialNo then answers "16".
void TSerialNoFrame::ESerialNoChange() {
  if (FUpdating) return;
  if (!FPlaceholder) return;
  FPlaceholder = false;
  QPalette palette = ESerialNo->palette();
  palette.setColor(QPalette::Text, kNumberColour);
  ESerialNo->setPalette(palette);
}

void TSerialNoFrame::SBSearchClick() {
  // The listener is checked before the picker opens, so the user is not asked to choose a document
  // that nobody would receive.
  if (!FOnSearch) return;
  const TInvoicesPicker& picker = InvoicesPicker();
  if (!picker) return;
  const std::optional<TPickedDocument> picked = picker(FDocumentKinds);
  if (!picked) return;
  FOnSearch(this, picked->Kind, picked->Id);
}

bool TSerialNoFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ESerialNo && event->type() == QEvent::KeyRelease &&
      KeyShowsAutonumberingHint(FSearchEnabled, Settings().AutonumberingHint(), Settings().SeqNoMode()))
    ShowAutonumberingHint();
  // The key release is only observed and still reaches the field, whether or not the hint was
  // shown.
  return QWidget::eventFilter(watched, event);
}

void TSerialNoFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // With the field disabled, the focus stays on the frame.
  if (isEnabled() && ESerialNo->isEnabled()) ESerialNo->setFocus();
}

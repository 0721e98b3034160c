// The numbering-mode frame and the numbering templates dialog.
#include "app/settings/seq_no_templates_wnd.h"

#include "core/base/settings.h"
#include "core/base/wait_cursor.h"
#include "core/network/client.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace tvx::kit;

// Lets the user pick the numbering mode and edit a prefix, suffix and padding for each document
// kind. The window edits FWorking, a copy that LoadTemplates takes from the settings and
// StoreTemplates writes back; both are called by the documents page. Edits go into the selected
// template as they are made, so Cancel has to restore the backup taken when the window was shown.
// FFilling marks the time when the window itself fills the controls, so that this is not taken for
// an edit.
TSeqNoTemplatesWnd* SeqNoTemplatesWnd = nullptr;

namespace {

// A spin box clamps what it is given, so a stored padding of 120 would be shown as 100.
constexpr int kMaxPadding = 100;

// The template's prefix, suffix and the padding of its number.
void MakeTemplateGroup(TSeqNoTemplatesWnd& w) {
  w.GBTemplate = MakeControl<QGroupBox>(&w, "GBTemplate");
  w.LPrefix = MakeControl<QLabel>(w.GBTemplate, "LPrefix");
  w.EPrefix = MakeControl<QLineEdit>(w.GBTemplate, "EPrefix");
  w.LSuffix = MakeControl<QLabel>(w.GBTemplate, "LSuffix");
  w.ESuffix = MakeControl<QLineEdit>(w.GBTemplate, "ESuffix");
  w.LFixedRemark = MakeControl<QLabel>(w.GBTemplate, "LFixedRemark");
  w.LFixedRemark->setWordWrap(true);
  w.CBLPadding = MakeControl<QCheckBox>(w.GBTemplate, "CBLPadding");
  w.LMinNumbers = MakeControl<QLabel>(w.GBTemplate, "LMinNumbers");
  w.UDLPadding = MakeSpinBox(w.GBTemplate, "UDLPadding");
  // Zero is in the range because it stands for no padding, as ShowTemplate and StoreTemplate use
  // it.
  w.UDLPadding->setRange(0, kMaxPadding);
  w.UDLPadding->setSingleStep(1);
  // Its edit takes typed digits as well as the arrows.
  if (auto* edit = w.UDLPadding->findChild<QLineEdit*>()) edit->setObjectName(QStringLiteral("ELPadding"));
}

// The document kind, the template and the example one above the other, the buttons below.
void LayOutTemplatesWindow(TSeqNoTemplatesWnd& w) {
  auto* typeLayout = new QVBoxLayout(w.GBDocumentType);
  typeLayout->addWidget(w.CBDocumentType);
  auto* grid = new QGridLayout(w.GBTemplate);
  // The prefix and the suffix take rows 0 and 1; the rows below are numbered on from 2 by hand.
  AddLabelledRows(grid, {{w.LPrefix, w.EPrefix}, {w.LSuffix, w.ESuffix}});
  grid->addWidget(w.LFixedRemark, 2, 0, 1, 2);
  grid->addWidget(w.CBLPadding, 3, 0, 1, 2);
  auto* padding = new QHBoxLayout;
  padding->addWidget(w.LMinNumbers);
  padding->addWidget(w.UDLPadding);
  padding->addStretch(1);
  grid->addLayout(padding, 4, 0, 1, 2);
  auto* exampleLayout = new QVBoxLayout(w.GBExample);
  exampleLayout->addWidget(w.EExample);
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(w.GBDocumentType);
  layout->addWidget(w.GBTemplate);
  layout->addWidget(w.GBExample);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {w.BOK, w.BCancel}));
}

} // namespace

TSeqNoModeFrame::TSeqNoModeFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SeqNoModeFrame"));
  CBSeqNoMode = MakeControl<QComboBox>(this, "CBSeqNoMode");
  CBSeqNoMode->setMaxVisibleItems(10);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBSeqNoMode);
  // Lets the frame take the focus by Tab or click; focusInEvent then passes it to the combo box.
  setFocusPolicy(Qt::StrongFocus);
  OnChange(CBSeqNoMode, [this] {
    // The callback is looked up at each change, so it may be set after construction or not at all.
    if (OnModeChange) OnModeChange(this);
  });
}

uint32_t TSeqNoModeFrame::GetMode() const {
  const int index = CBSeqNoMode->currentIndex();
  // The item's index is the mode. No selection (-1) and any index above 2 both count as mode 0.
  return index == 1 || index == 2 ? static_cast<uint32_t>(index) : 0;
}

void TSeqNoModeFrame::SetMode(uint32_t mode) {
  // A mode without an item is ignored and the present choice stays. The first test also keeps the
  // value small enough for the cast in the second.
  if (mode > 2 || static_cast<int>(mode) >= CBSeqNoMode->count()) return;
  CBSeqNoMode->setCurrentIndex(static_cast<int>(mode));
}

void TSeqNoModeFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (isEnabled() && CBSeqNoMode->isEnabled()) CBSeqNoMode->setFocus();
}

// ---------------------------------------------------------------------------------------------

TSeqNoTemplatesWnd::TSeqNoTemplatesWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SeqNoTemplatesWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  GBDocumentType = MakeControl<QGroupBox>(this, "GBDocumentType");
  CBDocumentType = MakeControl<QComboBox>(GBDocumentType, "CBDocumentType");
  CBDocumentType->setMaxVisibleItems(20);
  MakeTemplateGroup(*this);
  GBExample = MakeControl<QGroupBox>(this, "GBExample");
  EExample = MakeControl<QLineEdit>(GBExample, "EExample");
  EExample->setReadOnly(true);
  // With mrNone the click handlers below set the result themselves, after the templates have been
  // stored or restored.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrNone);

  // Uses the controls made above, so it must follow the last of them.
  LayOutTemplatesWindow(*this);
  SetClientSize(352, 426);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);

  OnChange(CBDocumentType, [this] { ShowTemplate(); });
  OnChange(EPrefix, [this] { EPrefixChange(); });
  OnChange(ESuffix, [this] { EPrefixChange(); });
  OnUserClick(CBLPadding, [this] { CBLPaddingClick(); });
  OnChange(UDLPadding, [this] { UDLPaddingChange(); });
  OnClick(BOK, TCommandKind::Stores, [this] {
    StoreTemplate();
    SetModalResult(mrOk);
  });
  OnClick(BCancel, TCommandKind::Cancels, [this] {
    // Needed because the edits are already in FWorking by now; closing alone would keep them.
    RestoreTemplates();
    SetModalResult(mrCancel);
  });
}

TSeqNoTemplate* TSeqNoTemplatesWnd::Selected() const {
  const int index = CBDocumentType->currentIndex();
  // The combo box may have more items than there are templates, and it may have no selection. Both
  // give null, which the callers check.
  if (index < 0 || index >= FWorking.getCount()) return nullptr;
  return FWorking.getPointer(index);
}

void TSeqNoTemplatesWnd::FormShow() {
  // Comes first, before anything in the window can change a template.
  BackupTemplates();
  BindDocumentTypes();
  if (CBDocumentType->currentIndex() < 0 && CBDocumentType->count() > 0) CBDocumentType->setCurrentIndex(0);
  // Called explicitly because reopening with the same kind selected changes no index and so
  // signals nothing.
  ShowTemplate();
}

void TSeqNoTemplatesWnd::BindDocumentTypes() {
  // Item i edits the template at position i; positions past the items are not shown.
  for (int i = 0; i < CBDocumentType->count(); ++i)
    CBDocumentType->setItemData(i, i < FWorking.getCount() ? QVariant(i) : QVariant());
}

void TSeqNoTemplatesWnd::ShowTemplate() {
  TSeqNoTemplate* selected = Selected();
  if (selected) {
    // Without the flag, setting the prefix would run StoreTemplate at once and write the previous
    // template's suffix, still in its box, into the newly selected one.
    FFilling = true;
    EPrefix->setText(QString::fromStdString(selected->Prefix));
    ESuffix->setText(QString::fromStdString(selected->Suffix));
    UDLPadding->setValue(static_cast<int>(selected->Padding));
    CBLPadding->setChecked(selected->Padding != 0);
    FFilling = false;
  }
  UpdateExample();
  UpdatePaddingControls();
}

void TSeqNoTemplatesWnd::StoreTemplate() {
  TSeqNoTemplate* selected = Selected();
  if (selected) {
    selected->Prefix = EPrefix->text().toStdString();
    selected->Suffix = ESuffix->text().toStdString();
    // An unticked box stores 0 whatever the counter says. The counter keeps its number, so with 5
    // in it, unticking stores 0 and ticking again stores 5. A ticked box with the counter at 0
    // also stores 0, and is shown unticked next time.
    selected->Padding = CBLPadding->isChecked() ? static_cast<uint32_t>(UDLPadding->value()) : 0;
  }
  UpdateExample();
}

void TSeqNoTemplatesWnd::UpdateExample() {
  TWaitCursor busy;
  const TSeqNoTemplate* selected = Selected();
  // With no template selected, the example keeps its last text.
  if (!selected) return;
  // The edited template is passed along, so the example follows changes that are not yet in the
  // settings.
  EExample->setText(QString::fromStdString(
      Network::Client().NextDocumentNumber(Qmdataspace::DocumentKindOf(selected->DocumentType), KitNow(), selected)));
}

void TSeqNoTemplatesWnd::UpdatePaddingControls() {
  const bool padded = CBLPadding->isChecked();
  UDLPadding->setEnabled(padded);
  LMinNumbers->setEnabled(padded);
}

void TSeqNoTemplatesWnd::LoadTemplates() { FWorking.Copy(Settings().SeqNoTemplates()); }

// The window's OK does not call this; the settings are written when the documents page is stored.
void TSeqNoTemplatesWnd::StoreTemplates() { Settings().SeqNoTemplates().Copy(FWorking); }

void TSeqNoTemplatesWnd::EPrefixChange() {
  if (FFilling) return;
  StoreTemplate();
}

void TSeqNoTemplatesWnd::CBLPaddingClick() {
  if (FFilling) return;
  StoreTemplate();
  UpdatePaddingControls();
}

void TSeqNoTemplatesWnd::UDLPaddingChange() {
  if (FFilling) return;
  TSeqNoTemplate* selected = Selected();
  if (!selected) return;
  // Only the padding is written. The counter is enabled just while the box is ticked, so its value
  // can be taken without looking at the box.
  selected->Padding = static_cast<uint32_t>(UDLPadding->value());
  UpdateExample();
}

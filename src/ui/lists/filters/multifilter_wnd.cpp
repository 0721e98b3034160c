// The multi-value filter panel.
#include "ui/lists/filters/multifilter_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/lists/filters/multifilter_picker_wnd.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace tvx::kit;

// Shows a switch, a read-only summary and a button for choosing several values of a list column.
// FillValues loads the values into FDict, SBSelectClick lets the picker change their marks there,
// and UpdateSummary derives the shown text from FDict. Clicking the switch or confirming the
// picker reports through FireChange, while SetActive and FillValues work silently.
TListMultifilterWnd::TListMultifilterWnd(QWidget* parent) : TMultifilterPanelOf<TListFilterBaseFrame>(parent) {
  setObjectName(QStringLiteral("ListMultifilterWnd"));
  FCanExclude = true;
  SBCheck = MakeControl<QToolButton>(this, "SBCheck");
  SBCheck->setCheckable(true);
  SBCheck->setText(QStringLiteral("\u2713"));
  SBSelect = MakeControl<QToolButton>(this, "SBSelect");
  SBSelect->setText(QStringLiteral("..."));
  EValues = MakeControl<QLineEdit>(this, "EValues");
  EValues->setReadOnly(true);
  EValues->setStyleSheet(QStringLiteral("color: navy; background: palette(button);"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(LDescription, 0, 0, 1, 3);
  layout->addWidget(EValues, 1, 0);
  layout->addWidget(SBSelect, 1, 1);
  layout->addWidget(SBCheck, 1, 2);
  layout->setColumnStretch(0, 1);
  OnClick(SBCheck, TCommandKind::Acts, [this] { FireChange(); });
  OnClick(SBSelect, TCommandKind::Acts, [this] { SBSelectClick(); });
}

bool TListMultifilterWnd::IsActive() const { return SBCheck->isChecked(); }

// The blocker keeps a switch set by code from being reported like a user's click.
void TListMultifilterWnd::SetActive(bool on) {
  const QSignalBlocker quiet(SBCheck);
  SBCheck->setChecked(on);
}

void TListMultifilterWnd::SetLocked(bool locked) {
  FLocked = locked;
  for (QWidget* w : std::initializer_list<QWidget*>{LDescription, EValues, SBSelect, SBCheck}) w->setEnabled(!locked);
}

// A refill starts with the values unticked. The index is rebuilt before the summary is derived
// from the dictionary.
void TListMultifilterWnd::FillValues(const std::vector<std::string>& values) {
  FDict.Fill(values, /*defaultCheck=*/false);
  FDict.RebuildIndex();
  UpdateSummary();
}

// Names just the first ticked value: with Alpha and Beta ticked the text is "Alpha ...", and it is
// the same with Alpha alone. Without a tick the field is empty.
void TListMultifilterWnd::UpdateSummary() {
  const TMultifilterDictItem* first = FDict.FirstChecked();
  EValues->setText(first ? QString::fromStdString(first->FCaption) + QStringLiteral(" ...") : QString());
}

// A cancelled picker has written nothing, so there is nothing to update. After OK the marks have
// changed inside FDict, and the index must follow before the owner hears of the change.
void TListMultifilterWnd::SBSelectClick() {
  if (!PickValues(FDict, SBSelect)) return;
  FDict.RebuildIndex();
  UpdateSummary();
  FireChange();
}

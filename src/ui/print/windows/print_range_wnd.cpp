// The page range dialog of the print preview.
#include "ui/print/windows/print_range_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"
#include "ui/kit/spin_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

QSpinBox* PageField(QWidget* parent, const char* name) {
  auto* field = MakeSpinBox(parent, name);
  field->setRange(1, 1);
  field->setValue(1);
  field->setAlignment(Qt::AlignCenter);
  return field;
}

} // namespace

TPrintRangeWnd::TPrintRangeWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "PrintRangeWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  RBAllPages = MakeControl<QRadioButton>(this, "RBAllPages");
  RBPageNums = MakeControl<QRadioButton>(this, "RBPageNums");
  RBAllPages->setChecked(true);
  LFrom = MakeControl<QLabel>(this, "LFrom");
  LTo = MakeControl<QLabel>(this, "LTo");
  EFrom = PageField(this, "EFrom");
  ETo = PageField(this, "ETo");
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  auto* grid = new QGridLayout;
  grid->addWidget(RBAllPages, 0, 0, 1, 5);
  grid->addWidget(RBPageNums, 1, 0);
  grid->addWidget(LFrom, 1, 1);
  grid->addWidget(EFrom, 1, 2);
  grid->addWidget(LTo, 1, 3);
  grid->addWidget(ETo, 1, 4);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(260, 100);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(RBAllPages, [this] { UpdateInterface(); });
  OnClick(RBPageNums, [this] { UpdateInterface(); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
  UpdateInterface();
}

void TPrintRangeWnd::UpdateInterface() {
  const bool pages = RBPageNums->isChecked();
  for (QWidget* w : {static_cast<QWidget*>(LFrom), static_cast<QWidget*>(EFrom), static_cast<QWidget*>(LTo),
                     static_cast<QWidget*>(ETo)})
    w->setEnabled(pages);
}

void TPrintRangeWnd::SetPrintRange(TPrintRange range) {
  if (range == TPrintRange::prAllPages)
    RBAllPages->setChecked(true);
  else if (range == TPrintRange::prPageNums)
    RBPageNums->setChecked(true);
  UpdateInterface();
}

TPrintRange TPrintRangeWnd::GetPrintRange() const {
  return RBPageNums->isChecked() ? TPrintRange::prPageNums : TPrintRange::prAllPages;
}

int TPrintRangeWnd::GetMaxPage() const { return ETo->maximum(); }
int TPrintRangeWnd::GetMinPage() const { return EFrom->minimum(); }

void TPrintRangeWnd::SetMaxPage(int page) {
  EFrom->setMaximum(page);
  ETo->setMaximum(page);
}

void TPrintRangeWnd::SetMinPage(int page) {
  EFrom->setMinimum(page);
  ETo->setMinimum(page);
}

int TPrintRangeWnd::GetPageFrom() const { return EFrom->value(); }
void TPrintRangeWnd::SetPageFrom(int page) { EFrom->setValue(page); }
int TPrintRangeWnd::GetPageTo() const { return ETo->value(); }
void TPrintRangeWnd::SetPageTo(int page) { ETo->setValue(page); }

void TPrintRangeWnd::BOKClick() {
  if (GetPrintRange() == TPrintRange::prPageNums && GetPageTo() < GetPageFrom()) {
    DefaultPrompter().Error("PRINTRANGEWND", "ErrorFromAfterTo");
    return;
  }
  SetModalResult(mrOk);
}

namespace {
TPrintRangeWnd* GPrintRangeWnd = nullptr;
} // namespace

TPrintRangeWnd& PrintRangeWnd() {
  if (!GPrintRangeWnd) GPrintRangeWnd = new TPrintRangeWnd();
  return *GPrintRangeWnd;
}

void FreePrintRangeWnd() {
  delete GPrintRangeWnd;
  GPrintRangeWnd = nullptr;
}

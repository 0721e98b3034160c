// The check-list window of the multi-value filters.
#include "ui/lists/filters/multifilter_picker_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/services.h"
#include "ui/kit/window_door.h"
#include "ui/lists/filters/multifilter_dict.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

// Lets the user tick values of a TMultifilterDict in one shared check-list window. PickValues
// drives a round: it lends the dictionary to the picker, anchors the window to the pressed button,
// runs it modally and takes the dictionary back. The ticks live in the list rows until BOKClick
// copies them into the dictionary, so closing the window any other way leaves the marks as they
// were. Rows and dictionary items are matched by position alone.
QPoint PickerPosition(QPoint requested, QSize window, QSize button, const QRect& desktop) {
  int left = std::max(requested.x(), 0);
  int top = std::max(requested.y(), 0);
  // QRect::right() is the last column inside the rectangle, hence the + 1. On a desktop 1920 wide,
  // x = 1700 with a 330 wide window and a 20 wide button gives 1700 + 20 - 330 = 1390, so the
  // window ends at 1720, the button's right edge.
  if (left + window.width() > desktop.right() + 1) left += button.width() - window.width();
  if (top + window.height() > desktop.bottom() + 1) top -= window.height() + button.height();
  return {left, top};
}

TListMultifilterPickerWnd::TListMultifilterPickerWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ListMultifilterPickerWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  setMinimumSize(330, 250);
  List = MakeControl<QListWidget>(this, "List");
  List->setSelectionMode(QAbstractItemView::NoSelection);
  List->setStyleSheet(QStringLiteral("color: navy;"));
  BAll = MakeButton(this, this, "BAll", mrNone);
  BNone = MakeButton(this, this, "BNone", mrNone);
  // The button has no modal result of its own: BOKClick stores the ticks first and then sets mrOk
  // itself.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {BAll, BNone, BOK, BCancel}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List, 1);
  layout->addLayout(buttons);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BAll, TCommandKind::Acts, [this] { SetAllChecks(true); });
  OnClick(BNone, TCommandKind::Acts, [this] { SetAllChecks(false); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

// Null empties the list and detaches the window. Row i is made from item i, an order BOKClick
// relies on.
void TListMultifilterPickerWnd::SetDictionary(TMultifilterDict* dictionary) {
  FDictionary = dictionary;
  List->clear();
  if (!dictionary) return;
  for (uint32_t i = 0; i < dictionary->Count(); ++i) {
    const TMultifilterDictItem* item = dictionary->At(i);
    auto* row = new QListWidgetItem(QString::fromStdString(item->FCaption), List);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    row->setCheckState(item->FChecked ? Qt::Checked : Qt::Unchecked);
  }
}

void TListMultifilterPickerWnd::SetAnchor(QPoint bottomLeft, QSize button) {
  FRequested = bottomLeft;
  FButton = button;
}

void TListMultifilterPickerWnd::SetAllChecks(bool checked) {
  for (int i = 0; i < List->count(); ++i) List->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Without a dictionary nothing is stored, yet the window still closes with mrOk.
void TListMultifilterPickerWnd::BOKClick() {
  if (FDictionary)
    for (int i = 0; i < List->count() && static_cast<uint32_t>(i) < FDictionary->Count(); ++i)
      FDictionary->At(static_cast<uint32_t>(i))->FChecked = List->item(i)->checkState() == Qt::Checked;
  SetModalResult(mrOk);
}

void TListMultifilterPickerWnd::FormShow() {
  if (FRequested.x() != 0 && FRequested.y() != 0)
    move(PickerPosition(FRequested, frameGeometry().size(), FButton,
                        VirtualDesktop(KitServices().Screens().ScreenRects())));
  // The anchor serves one showing; without a new SetAnchor the next one does not move the window.
  FRequested = {};
}

TListMultifilterPickerWnd& ListMultifilterPicker() {
  return tvx::kit::DoorWindowAs<TListMultifilterPickerWnd>("TListMultifilterPickerWnd");
}

bool PickValues(TMultifilterDict& dictionary, const QWidget* button) {
  TListMultifilterPickerWnd& picker = ListMultifilterPicker();
  picker.SetDictionary(&dictionary);
  picker.SetAnchor(button->mapToGlobal(QPoint(0, button->height())), button->size());
  const int result = picker.ShowModal();
  // The dictionary belongs to the caller and may not outlive this call, so the shared window must
  // not keep its address.
  picker.SetDictionary(nullptr);
  return result == mrOk;
}

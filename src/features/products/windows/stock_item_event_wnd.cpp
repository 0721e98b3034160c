// The stock event editor.
#include "features/products/windows/stock_item_event_wnd.h"

#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/products/rules/stock_event_logic.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace tvx::kit;
using tvx::products::kStockItemEventWndSection;

namespace {

// Counted in QString units, so a character outside the basic Unicode plane, such as an emoji,
// takes two.
constexpr int kDescriptionLimit = 1024;

// The fields on a grid above the bevel and the buttons.
void LayOutEventWindow(TStockItemEventWnd& w) {
  // Expects the controls to exist already, so the constructor calls this after making them. BSave
  // and BCancel are not made here but come with the base class.
  auto* grid = new QGridLayout;
  grid->addWidget(w.LTime, 0, 0);
  grid->addWidget(w.TimeFrame, 0, 1);
  grid->addWidget(w.LDateInfo, 1, 0, 1, 2);
  grid->addWidget(w.StockBevel1, 2, 0, 1, 2);
  grid->addWidget(w.LQuantityChange, 3, 0);
  grid->addWidget(w.EQuantityChange, 3, 1);
  grid->addWidget(w.LUpdatedQuantity, 4, 0);
  grid->addWidget(w.EUpdatedQuantity, 4, 1);
  grid->addWidget(w.LDescription, 5, 0, Qt::AlignTop);
  grid->addWidget(w.MDescription, 5, 1);
  // The column of fields takes the spare width, and the labels keep their own.
  grid->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  // The stretch gives the extra height to the grid, so the buttons stay at the bottom edge.
  layout->addLayout(grid, 1);
  layout->addWidget(w.Bevel1);
  layout->addLayout(ButtonRow({}, {w.BSave, w.BCancel}));
}

} // namespace

TStockItemEventWnd::TStockItemEventWnd(QWidget* owner) : TObjectBaseWndEx(owner), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "StockItemEventWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  ObjectType = otStockItemEvent;
  // The fallback caption, kept when OnShellLoaded finds no text in the active language.
  BaseCaption = QStringLiteral("Zdarzenie magazynowe");
  LTime = MakeControl<QLabel>(this, "LTime");
  TimeFrame = MakeDateFrame(this, "TimeFrame", LTime);
  LQuantityChange = MakeControl<QLabel>(this, "LQuantityChange");
  EQuantityChange = MakeNumberEdit(this, "EQuantityChange", TNumberKind::Quantity, LQuantityChange);
  EQuantityChange->setAlignment(Qt::AlignCenter);
  LUpdatedQuantity = MakeControl<QLabel>(this, "LUpdatedQuantity");
  EUpdatedQuantity = MakeControl<QLineEdit>(this, "EUpdatedQuantity");
  EUpdatedQuantity->setAlignment(Qt::AlignCenter);
  // Shows a computed or recorded result and is not for typing: UpdateControls does not enable it,
  // even for a new event.
  EUpdatedQuantity->setEnabled(false);
  StockBevel1 = MakeControl<QFrame>(this, "StockBevel1");
  StockBevel1->setFrameShape(QFrame::HLine);
  LDescription = MakeControl<QLabel>(this, "LDescription");
  MDescription = MakeControl<QPlainTextEdit>(this, "MDescription");
  // Tab moves on to the next control instead of putting a tab character into the description.
  MDescription->setTabChangesFocus(true);
  MDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  LDateInfo = MakeControl<QLabel>(this, "LDateInfo");
  LDateInfo->setWordWrap(true);
  Bevel1 = MakeControl<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);

  LayOutEventWindow(*this);
  SetClientSize(400, 320);
  SetDefaultButton(BSave);

  // The Save button asks first; the kit's own handler is replaced.
  // The base connected it through OnClick, the button its own context.
  disconnect(BSave, &QPushButton::clicked, BSave, nullptr);
  // Must follow the disconnect, which drops the clicked connections whose context is the button
  // and would take this one too.
  OnClick(BSave, TCommandKind::Stores, [this] { BSaveClick(); });
  // The resulting quantity and the Save button both depend on the typed change, so they are
  // refreshed together.
  OnChange(EQuantityChange, [this] {
    UpdateNewQuantity();
    UpdateControls();
  });
  OnChange(MDescription, [this] {
    // Cutting the text raises the change again, but the second pass finds 1024 units and stops. Of
    // 1025 pasted units the last is lost.
    if (MDescription->toPlainText().size() > kDescriptionLimit)
      MDescription->setPlainText(MDescription->toPlainText().left(kDescriptionLimit));
  });
}

void TStockItemEventWnd::OnShellLoaded() {
  if (auto text = ActiveLanguageLookup()(kStockItemEventWndSection, "StockItemEventWnd"))
    BaseCaption = QString::fromStdString(*text);
}

// False when there is no event as well, so the date and quantity fields are then disabled just as
// for a stored one.
bool TStockItemEventWnd::IsNewEvent() const { return FEvent && !tvx::products::IsStoredEvent(*FEvent); }

void TStockItemEventWnd::LoadControls(bool) {
  // An edited object of another type gives null. Nothing is loaded then, and ValidateObject
  // refuses to save.
  FEvent = dynamic_cast<Qmdataspace::TStockItemEvent*>(EditedObject);
  if (!FEvent) return;
  const tvx::products::TStockEventEntries entries = tvx::products::LoadEventEntries(*FEvent);
  TimeFrame->SetDate(entries.Date);
  {
    // Without the block, setting the text would recompute the updated quantity in the middle of
    // loading. The field gets its loaded value below, and UpdateControls is called once at the
    // end.
    const QSignalBlocker block(EQuantityChange);
    EQuantityChange->setText(QString::fromStdString(entries.Change));
  }
  EUpdatedQuantity->setText(QString::fromStdString(entries.Updated));
  MDescription->setPlainText(QString::fromStdString(entries.Description));
  UpdateControls();
}

void TStockItemEventWnd::UpdateNewQuantity() {
  // A stored event keeps the updated quantity it was recorded with, so nothing is recalculated for
  // it.
  if (!IsNewEvent()) return;
  EUpdatedQuantity->setText(
      QString::fromStdString(tvx::products::UpdatedQuantityText(*FEvent, EQuantityChange->text().toStdString())));
}

void TStockItemEventWnd::UpdateControls() {
  // Tests only that the change is not blank; whether it is acceptable is decided in
  // ValidateObject. A stored event passes with its recorded change, which lets its description be
  // saved.
  BSave->setEnabled(!EQuantityChange->text().trimmed().isEmpty() && !EditedReadOnly());
  TimeFrame->SetEnabled(IsNewEvent());
  EQuantityChange->setEnabled(IsNewEvent());
}

void TStockItemEventWnd::FormShow() {
  // Relies on UpdateControls having run: the quantity is enabled for a new event, while a stored
  // one leaves just the description to edit.
  if (EQuantityChange->isEnabled())
    EQuantityChange->setFocus(Qt::OtherFocusReason);
  else
    MDescription->setFocus(Qt::OtherFocusReason);
}

void TStockItemEventWnd::BSaveClick() {
  // Only a new event asks. Declining leaves the modal result unset, so the window stays open with
  // its entries.
  if (IsNewEvent() && !FPrompter->Ask(kStockItemEventWndSection, "SavePrompt")) return;
  SetModalResult(mrOk);
}

bool TStockItemEventWnd::ValidateObject(bool) {
  if (!FEvent) return false;
  // The fields are handed over as raw text, and ValidateEvent does the checking against the event,
  // the current time and the prompter.
  tvx::products::TStockEventEntries entries;
  entries.Date = TimeFrame->Date();
  entries.Change = EQuantityChange->text().toStdString();
  entries.Updated = EUpdatedQuantity->text().toStdString();
  entries.Description = MDescription->toPlainText().toStdString();
  const tvx::customers::TCheckResult result = tvx::products::ValidateEvent(*FEvent, entries, KitNow(), *FPrompter);
  if (result.Passed()) return true;
  // FocusControl is matched against the controls' object names, so those given in the constructor
  // must agree with the names the rules use. An unknown name moves no focus, but the save is still
  // refused.
  if (auto* control = findChild<QWidget*>(QString::fromStdString(result.FocusControl))) control->setFocus();
  return false;
}

bool TStockItemEventWnd::SaveObject(bool closing) {
  // A new event is only checked here: this branch neither calls UpdateObject nor marks columns.
  if (IsNewEvent()) return ValidateObject(/*saving=*/true);
  if (EditMode != emOwnObject) return TObjectBaseWndEx::SaveObject(closing);
  // Must come before the columns are marked, since the marking below has to be the last word on
  // what is sent.
  if (!ValidateObject(/*saving=*/true)) return false;
  // A stored event's change, quantity and time stay as recorded: only its description goes.
  TSmartColsRange description;
  description.Include(STOCKITEMEVENT_DESCRIPTION);
  // Replaces the set of changed columns instead of adding to it, so the date and whatever else was
  // marked before are left out.
  FEvent->SetChangedColumns(description);
  // The two quantities are objects of their own with their own changed columns, so each is given
  // an empty set; otherwise a marked value could go out with the event.
  for (TBasicDataObject* quantity :
       {static_cast<TBasicDataObject*>(FEvent->Change()), static_cast<TBasicDataObject*>(FEvent->UpdatedQuantity())})
    quantity->SetChangedColumns(TSmartColsRange());
  UpdateObject(*FEvent);
  StoreChanged();
  return true;
}

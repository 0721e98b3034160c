// The product card.
#include "features/products/windows/product_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/goods_note_acceptance.h"
#include "core/data/product.h"
#include "core/data/stock.h"
#include "core/network/client.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "features/products/rules/product_card_logic.h"
#include "features/products/rules/stock_logic.h"
#include "features/products/windows/stock_item_event_wnd.h"
#include "features/products/windows/stock_item_events_list_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/number_field.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace tvx::kit;
using tvx::products::TPriceControl;
using tvx::products::TProductEntries;
using tvx::products::TShownPrices;

namespace {

// Shows one product on two pages, where the product page is written on saving and the stock page
// acts on the store at once. SetEditMode starts it: it takes the edited product, builds FCard over
// it and fills the controls. Entries then carries the typed texts to FCard for recalculating and
// saving, and ShowPrices brings its answers back. FStockItemId, 0 without stock management,
// decides what the stock page shows, and FStockChanged makes CloseQuery report OK even for a
// cancelled card.
constexpr const char* kSection = tvx::products::kProductWndSection;

QFrame* MakeBevel(QWidget* parent, const char* name) {
  auto* bevel = MakeControl<QFrame>(parent, name);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  return bevel;
}

// A price edit's entry, read by the reader of its field's kind: the price, or why the field
// refuses its text; the precision its typed decimals give; typed into since the card showed it.
tvx::products::TPriceEntry PriceEntryOf(const QLineEdit* edit) {
  const std::string text = edit->text().toStdString();
  const TNumberKind kind = NumberFieldKind(edit);
  tvx::products::TPriceEntry entry;
  entry.Input = NumberFieldInputOf(kind, text);
  if (const std::optional<Currency> price = TypedAmountOf(kind, text)) {
    entry.Value = *price;
    entry.Precision = GetPricePrecision(text);
  } else if (entry.Input == TNumberInput::Taken) {
    entry.Input = TNumberInput::NotANumber; // a control that is no price field holds no price
  }
  // Qt sets this flag when the user edits and clears it in setText, so a price the card itself put
  // in does not count as typed.
  entry.Typed = edit->isModified();
  return entry;
}

void SetTextColor(QWidget* control, tvx::products::TRgb rgb) {
  // Works on a copy of the control's own palette, so that its other colours stay as they are.
  QPalette palette = control->palette();
  palette.setColor(QPalette::Text, QColor(rgb.R, rgb.G, rgb.B));
  control->setPalette(palette);
}

// The product page: the name, units, rate, prices and the fiscal name.
void MakeProductPage(TProductWnd& w) {
  w.LName = MakeControl<QLabel>(w.TSProduct, "LName");
  w.EName = MakeControl<QLineEdit>(w.TSProduct, "EName");
  w.LSymbol = MakeControl<QLabel>(w.TSProduct, "LSymbol");
  w.ESymbol = MakeControl<QLineEdit>(w.TSProduct, "ESymbol");
  w.ESymbol->setMaxLength(255);
  w.LUnitType = MakeControl<QLabel>(w.TSProduct, "LUnitType");
  w.CBUnitType = MakeEditableComboBox(w.TSProduct, "CBUnitType");
  w.CBUnitType->addItems({QStringLiteral("szt."), QStringLiteral("kg"), QStringLiteral("t"), QStringLiteral("cm"),
                          QStringLiteral("m"), QStringLiteral("mb"), QStringLiteral("dm3"), QStringLiteral("usł.")});
  w.LTaxRate = MakeControl<QLabel>(w.TSProduct, "LTaxRate");
  w.CBTaxRate = MakeEditableComboBox(w.TSProduct, "CBTaxRate");
  MakeNumberField(w.CBTaxRate, TNumberKind::TaxRate, w.LTaxRate);
  w.LNetPrice = MakeControl<QLabel>(w.TSProduct, "LNetPrice");
  w.ENetPrice = MakeNumberEdit(w.TSProduct, "ENetPrice", TNumberKind::Price, w.LNetPrice);
  w.LGrossPrice = MakeControl<QLabel>(w.TSProduct, "LGrossPrice");
  w.EGrossPrice = MakeNumberEdit(w.TSProduct, "EGrossPrice", TNumberKind::Price, w.LGrossPrice);
  w.LDiscount = MakeControl<QLabel>(w.TSProduct, "LDiscount");
  w.EDiscount = MakeNumberEdit(w.TSProduct, "EDiscount", TNumberKind::Percent, w.LDiscount);
  w.CBFiscal = MakeControl<QCheckBox>(w.TSProduct, "CBFiscal");
  w.LFiscalName = MakeControl<QLabel>(w.TSProduct, "LFiscalName");
  w.EFiscalName = MakeControl<QLineEdit>(w.TSProduct, "EFiscalName");
  w.EFiscalName->setMaxLength(255);
  w.Bevel1 = MakeBevel(w.TSProduct, "Bevel1");
  w.LRemark = MakeControl<QLabel>(w.TSProduct, "LRemark");
  w.LRemark->setWordWrap(true);
  auto* grid = new QGridLayout(w.TSProduct);
  // The row returned is the first free one; the widgets below count on from it.
  int row = AddLabelledRows(grid, {{w.LName, w.EName},
                                   {w.LSymbol, w.ESymbol},
                                   {w.LUnitType, w.CBUnitType},
                                   {w.LTaxRate, w.CBTaxRate},
                                   {w.LNetPrice, w.ENetPrice},
                                   {w.LGrossPrice, w.EGrossPrice},
                                   {w.LDiscount, w.EDiscount}});
  grid->addWidget(w.CBFiscal, row++, 1);
  grid->addWidget(w.LFiscalName, row, 0);
  grid->addWidget(w.EFiscalName, row++, 1);
  grid->addWidget(w.Bevel1, row++, 0, 1, 2);
  grid->addWidget(w.LRemark, row++, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  // By now row is past the last widget, so spare height gathers in an empty row below the remark
  // and does not spread the fields apart.
  grid->setRowStretch(row, 1);
}

// The stock page: the switch, the current state and its buttons.
void MakeStockPage(TProductWnd& w) {
  w.BStockSwitch = MakeControl<QPushButton>(w.TSStock, "BStockSwitch");
  w.StockBevel1 = MakeBevel(w.TSStock, "StockBevel1");
  w.LCurrentState = MakeControl<QLabel>(w.TSStock, "LCurrentState");
  w.ECurrentState = MakeControl<QLineEdit>(w.TSStock, "ECurrentState");
  // The quantity is only shown here; it changes through BChangeState and the event editor.
  w.ECurrentState->setEnabled(false);
  w.ECurrentState->setAlignment(Qt::AlignCenter);
  w.BChangeState = MakeControl<QPushButton>(w.TSStock, "BChangeState");
  w.BStockHistory = MakeControl<QPushButton>(w.TSStock, "BStockHistory");
  w.StockBevel2 = MakeBevel(w.TSStock, "StockBevel2");
  w.LChangeStateNotice = MakeControl<QLabel>(w.TSStock, "LChangeStateNotice");
  w.LChangeStateNotice->setWordWrap(true);
  auto* stock = new QVBoxLayout(w.TSStock);
  stock->addWidget(w.BStockSwitch, 0, Qt::AlignLeft);
  stock->addWidget(w.StockBevel1);
  auto* state = new QHBoxLayout;
  state->addWidget(w.LCurrentState);
  state->addWidget(w.ECurrentState, 1);
  state->addWidget(w.BChangeState);
  state->addWidget(w.BStockHistory);
  stock->addLayout(state);
  stock->addWidget(w.StockBevel2);
  stock->addWidget(w.LChangeStateNotice);
  stock->addStretch(1);
}

} // namespace

TProductWnd::TProductWnd(QWidget* owner) : TObjectBaseWndEx(owner), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "ProductWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  ObjectType = otProduct;
  BaseCaption = DesignText(kSection, "ProductWnd");
  PGC = MakeControl<QTabWidget>(this, "PGC");
  TSProduct = MakeControl<QWidget>(PGC, "TSProduct");
  TSStock = MakeControl<QWidget>(PGC, "TSStock");
  PGC->addTab(TSProduct, DesignText(kSection, "TSProduct"));
  PGC->addTab(TSStock, DesignText(kSection, "TSStock"));

  // The pages have to exist already, as the controls are made their children, and the controls
  // have to exist before the handlers below are bound to them.
  MakeProductPage(*this);
  MakeStockPage(*this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(PGC, 1);
  layout->addLayout(ButtonRow({}, {BSave, BCancel}));
  SetClientSize(460, 400);
  SetDefaultButton(BSave);

  // The first argument is the control whose focus is watched, the second the edit that holds the
  // modified flag and reports Enter. They differ only for the rate, whose edit sits inside the
  // combo box.
  BindPriceControl(ENetPrice, ENetPrice);
  BindPriceControl(EGrossPrice, EGrossPrice);
  BindPriceControl(CBTaxRate, CBTaxRate->lineEdit());
  // A choice from the list recalculates at once, without waiting for Enter or for the focus to
  // leave. Qt sends activated only for the user's choices, so ShowEntries resetting the index
  // starts no recalculation.
  connect(CBTaxRate, qOverload<int>(&QComboBox::activated), this, [this](int) { RecalculatePrices(CBTaxRate); });
  OnClick(CBFiscal, [this] { RefreshControls(); });
  OnClick(BStockSwitch, TCommandKind::Stores, [this] { BStockSwitchClick(); });
  OnClick(BChangeState, TCommandKind::Stores, [this] { BChangeStateClick(); });
  OnClick(BStockHistory, TCommandKind::Acts, [this] { BStockHistoryClick(); });
}

TProductWnd::~TProductWnd() = default;

// Only the address is kept, so the prompter has to live as long as the card may ask through it.
void TProductWnd::SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }

// Entering an edit clears its modified flag; leaving a price edit recalculates when the user
// changed it, leaving the rate always; Enter recalculates.
void TProductWnd::BindPriceControl(QWidget* control, QLineEdit* edit) {
  OnEnter(control, [edit] { edit->setModified(false); });
  OnExit(control, [this, control, edit] {
    if (control == CBTaxRate || edit->isModified()) RecalculatePrices(control);
  });
  connect(edit, &QLineEdit::returnPressed, this, [this, control] { RecalculatePrices(control); });
}

// Works in a pair with OnShellLoaded: the unit and rate on show are remembered here, because the
// load in between replaces the combos' lists.
void TProductWnd::OnBeforeShellLoad() {
  FKeptUnitType = CBUnitType->currentText();
  FKeptTaxRate = CBTaxRate->currentText();
}

void TProductWnd::OnShellLoaded() {
  const TTextLookup lookup = ActiveLanguageLookup();
  // A text the active language lacks leaves the present caption in place; the same holds for the
  // page titles below.
  if (auto text = lookup(kSection, "ProductWnd")) BaseCaption = Q(*text);
  for (QWidget* page : {TSProduct, TSStock})
    if (auto text = lookup(kSection, page->objectName().toStdString())) PGC->setTabText(PGC->indexOf(page), Q(*text));
  // The combos' lists were replaced with their texts.
  CBUnitType->setEditText(FKeptUnitType);
  CBTaxRate->setEditText(FKeptTaxRate);
  // Comes last because the stock switch has two captions, and which one applies depends on
  // FStockItemId.
  RefreshControls();
}

TProductEntries TProductWnd::Entries() const {
  TProductEntries e;
  e.Name = EName->text().toStdString();
  e.Symbol = ESymbol->text().toStdString();
  e.UnitType = CBUnitType->currentText().toStdString();
  // The text is read whether it was chosen or typed, since a rate need not be one of the list's
  // entries.
  e.TaxRate.Value = TypedNumberOf(NumberFieldKind(CBTaxRate), CBTaxRate->currentText().toStdString());
  e.TaxRate.Typed = CBTaxRate->lineEdit() && CBTaxRate->lineEdit()->isModified();
  e.NetPrice = PriceEntryOf(ENetPrice);
  e.GrossPrice = PriceEntryOf(EGrossPrice);
  e.Discount = TypedNumberOf(NumberFieldKind(EDiscount), EDiscount->text().toStdString());
  e.Fiscal = CBFiscal->isChecked();
  e.FiscalName = EFiscalName->text().toStdString();
  return e;
}

void TProductWnd::ShowEntries(const tvx::products::TProductTexts& t) {
  EName->setText(Q(t.Name));
  ESymbol->setText(Q(t.Symbol));
  // Without this the list could keep an earlier product's choice selected. Clearing the index also
  // empties the edit, so the text has to be set afterwards; the rate below is treated alike.
  CBUnitType->setCurrentIndex(-1);
  CBUnitType->setEditText(Q(t.UnitType));
  EDiscount->setText(Q(t.Discount));
  CBFiscal->setChecked(t.Fiscal);
  EFiscalName->setText(Q(t.FiscalName));
  CBTaxRate->setCurrentIndex(-1);
  ShowPrices({t.TaxRate, t.NetPrice, t.GrossPrice});
}

// The texts the card shows; a field the card leaves keeps what was typed.
void TProductWnd::ShowPrices(const TShownPrices& shown) {
  if (shown.TaxRate) {
    if (CBTaxRate->currentText() != Q(*shown.TaxRate)) CBTaxRate->setEditText(Q(*shown.TaxRate));
    // An equal text is not set again above, so the modified flag would survive; it is cleared here
    // for both cases. The price edits need no such line, as setText clears theirs.
    if (CBTaxRate->lineEdit()) CBTaxRate->lineEdit()->setModified(false);
  }
  if (shown.NetPrice) ENetPrice->setText(Q(*shown.NetPrice));
  if (shown.GrossPrice) EGrossPrice->setText(Q(*shown.GrossPrice));
}

void TProductWnd::SetEditMode(int8_t mode) {
  // The base goes first, since EditedObject and ObjectId are read only after it has run.
  TObjectBaseWnd::SetEditMode(mode);
  FProduct = dynamic_cast<Qmdataspace::TProduct*>(EditedObject);
  // Only an own product with an id is loaded from the store; an external one is taken as handed
  // over, and id 0 stands for a new product.
  if (mode == emOwnObject && ObjectId != 0 && FProduct) LoadObject(*FProduct, kLoadForEditing);
  BSave->setEnabled(!EditedReadOnly());
  setWindowTitle(BaseCaption);
  // Reset ahead of the early return, so that the stock state of the product shown before does not
  // carry over.
  FStockItemId = 0;
  FStockChanged = false;
  if (!FProduct) return;
  // The defaults have to be in the product before FCard reads it, or ShowEntries would not show
  // them.
  if (FProduct->Id() == 0) tvx::products::ApplyNewProductDefaults(*FProduct);
  FCard = std::make_unique<tvx::products::TProductCard>(*FProduct);
  ShowEntries(FCard->Load());
  try {
    // A negative answer is raised to 0 before the cast; -1 would otherwise turn into 4294967295
    // and pass for a stock item.
    if (FProduct->Id() != 0)
      FStockItemId = static_cast<uint32_t>(std::max(0, Network::Client().StockItemOfProduct(FProduct->Id())));
  } catch (const std::exception&) {
    FStockItemId = 0; // a failing request counts as no stock management
  }
  ECurrentState->setText(FStockItemId ? Q(tvx::products::StockQuantityText(FStockItemId)) : QString());
  RefreshControls();
}

// Works out the price colours, the stock page and the fiscal name's state afresh from FProduct,
// FStockItemId and CBFiscal. It can be repeated freely and has to follow a change to one of them.
void TProductWnd::RefreshControls() {
  if (FProduct) {
    const tvx::products::TPriceColors colors = tvx::products::PriceColors(FProduct->CalcBy.Value());
    SetTextColor(ENetPrice, colors.Net);
    SetTextColor(EGrossPrice, colors.Gross);
  }
  const bool stock = FStockItemId != 0;
  // The caption names what a click will do, not the present state: a product with a stock item
  // offers the removal.
  const char* key = stock ? "BRemoveProductFromStock" : "BAddProductToStock";
  const std::string caption = GTL_LngStrW(kSection, key);
  if (!caption.empty()) BStockSwitch->setText(Q(caption));
  for (QWidget* w : std::initializer_list<QWidget*>{StockBevel1, StockBevel2, LCurrentState, ECurrentState,
                                                    BChangeState, BStockHistory, LChangeStateNotice})
    w->setVisible(stock);
  // Switching the fiscal flag off only disables the name; its text stays, and Entries still passes
  // it on.
  LFiscalName->setEnabled(CBFiscal->isChecked());
  EFiscalName->setEnabled(CBFiscal->isChecked());
}

void TProductWnd::RecalculatePrices(QWidget* control) {
  if (!FCard) return;
  // All the fields are read before any is rewritten, so the calculation sees them as the user left
  // them.
  const TProductEntries entries = Entries();
  const TPriceControl which = control == ENetPrice     ? TPriceControl::pcNetPrice
                              : control == EGrossPrice ? TPriceControl::pcGrossPrice
                              : control == CBTaxRate   ? TPriceControl::pcTaxRate
                                                       : TPriceControl::pcOther;
  ShowPrices(FCard->Recalculate(which, entries));
  // The colours follow the product's CalcBy, which a recalculation may have moved to the other
  // price.
  RefreshControls();
}

void TProductWnd::ShowProductPage(const char* focusControl) {
  PGC->setCurrentWidget(TSProduct);
  // The name is the one given to MakeControl, such as "ENetPrice". If no child bears it, the page
  // is shown and the focus stays where it was.
  if (auto* control = findChild<QWidget*>(QString::fromLatin1(focusControl))) control->setFocus(Qt::OtherFocusReason);
}

bool TProductWnd::SaveObject(bool) {
  if (!FCard) return false;
  TShownPrices shown;
  const tvx::products::TCheckResult result =
      FCard->Save(Entries(), EditMode == emOwnObject, ObjectId, *FPrompter, shown);
  // Done before the result is examined, so whatever prices Save handed back are shown for a
  // refused save too.
  ShowPrices(shown);
  RefreshControls();
  if (!result.Passed()) {
    ShowProductPage(result.FocusControl.c_str());
    return false;
  }
  return true;
}

bool TProductWnd::CloseQuery() {
  const bool close = TObjectBaseWndEx::CloseQuery();
  // The caller refreshes its list after a stock change even when the card was cancelled.
  if (close && FStockChanged) SetModalResult(mrOk);
  return close;
}

void TProductWnd::FormShow() {
  PGC->setCurrentWidget(TSProduct);
  EName->setFocus(Qt::OtherFocusReason);
}

void TProductWnd::BStockSwitchClick() {
  if (!FProduct) return;
  if (FStockItemId != 0) {
    // The answer defaults to No, because the stock item goes with its events at once and
    // cancelling the card does not bring them back.
    if (!FPrompter->Ask(kSection, "RemoveFromStockPrompt", {}, /*defaultNo=*/true)) return;
    if (!RunShowingError([this] { tvx::products::RemoveProductFromStock(FStockItemId); })) return;
    // Reached only after the removal succeeded; a failure returns above with the page still
    // showing the stock item.
    FStockItemId = 0;
    ECurrentState->clear();
    StoreChanged();
    RefreshControls();
    FPrompter->Information(kSection, "RemoveFromStockNotify");
    FStockChanged = true;
    return;
  }
  // The stock item refers to its product by id, so a product that has none yet must be saved
  // first.
  if (ObjectId == 0) {
    if (!FPrompter->Ask(kSection, "ProductNotSavedPrompt")) return;
    bool saved = false;
    // Two things can go wrong: an exception makes RunShowingError false, while a refused check
    // leaves saved false. Either one ends the click.
    if (!RunShowingError([this, &saved] { saved = SaveObject(/*closing=*/false); }) || !saved) return;
    // Set already here, as the product is now stored even if the user declines the next prompt.
    FStockChanged = true;
  }
  if (!FPrompter->Ask(kSection, "AddToStockPrompt")) return;
  uint32_t item = 0;
  if (!RunShowingError([this, &item] { item = tvx::products::AddProductToStock(static_cast<uint32_t>(ObjectId)); }))
    return;
  // From here on the stock item exists, so its id is kept before the quantity is read. If that
  // reading fails, the text stays empty but the page still shows the product as stock managed.
  FStockItemId = item;
  StoreChanged();
  FStockChanged = true;
  std::string quantity;
  RunShowingError([&quantity, item] { quantity = tvx::products::StockQuantityText(item); });
  ECurrentState->setText(Q(quantity));
  RefreshControls();
  FPrompter->Information(kSection, "AddToStockNotify");
}

void TProductWnd::BChangeStateClick() {
  if (FStockItemId == 0) return;
  auto* editor = CatalogWindowAs<TStockItemEventWnd>("TStockItemEventWnd");
  // The catalog's editor is not created for this click, so one already running modally is left
  // alone; its event would be replaced while it is being edited.
  if (!editor || editor->InModal()) return;
  tvx::products::TStockChange change;
  // After this succeeds the item is held for editing, and the ways out below end in
  // CancelStockChange or CommitStockChange, which release it.
  if (!RunShowingError([this, &change] { change = tvx::products::BeginStockChange(FStockItemId); })) return;
  editor->ExternalObject = change.Event;
  editor->SetEditMode(emExternalObject);
  int result = mrCancel;
  {
    // The block limits the popup parent to the modal run, so it is gone before the change is
    // stored or dropped.
    TPopupParent popup(editor, this);
    result = editor->ShowModal();
  }
  // The event belongs to the item in change and is gone when this method ends at the latest, while
  // the editor lives on. Both of its pointers are therefore cleared whatever the result.
  editor->ExternalObject = nullptr;
  editor->FEvent = nullptr;
  if (result != mrOk) {
    tvx::products::CancelStockChange(change);
    return;
  }
  TWaitCursor wait;
  // No cancel follows a failure here: CommitStockChange has already unlocked the item, and change
  // frees it on return. The notice to the program and FStockChanged are skipped as well, since
  // nothing was stored.
  try {
    ECurrentState->setText(Q(tvx::products::CommitStockChange(change, Qmdataspace::StockHistoryLimit(Settings()))));
  } catch (const std::exception& e) {
    // The store put back what it held: the quantity shown stays the stored one.
    ErrorMsg(e.what());
    return;
  }
  StoreChanged();
  FStockChanged = true;
}

void TProductWnd::BStockHistoryClick() {
  if (FStockItemId == 0) return;
  auto* history = CatalogWindowAs<TStockItemEventsListWnd>("TStockItemEventsListWnd");
  if (!history) return;
  history->FStockItemId = FStockItemId;
  // Taken from the edit and not from the product, so a name typed but not yet saved is the one
  // passed on.
  history->FProductName = EName->text().trimmed().toStdString();
  // The order matters: the query needs the stock item's id set above, and the list is refilled
  // from its result before the window is shown.
  history->RunQuery();
  history->RefillList();
  TPopupParent popup(history, this);
  history->ShowModal();
}

// The inventory documents' dialogs.
#include "docs/other/inventory/inventory_dialogs.h"

#include "base/settings.h"
#include "data/goods_notes.h"
#include "docs/invoices/frames/invoice_mode_frames.h"
#include "docs/other/inventory/inventory_pick_wnd.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/language_frames.h"
#include "gui/kit/core/window_catalog.h"
#include "masterdata/currencies/currency_frames.h"
#include "print/windows/copy_headers_frames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;

// Builds the advanced options dialogs of the goods notes and the remarks dialog, and registers
// them, together with the pick window, by class name. The shared base makes the language and
// headers group and the two closing buttons; a subclass adds groups of its own and then calls
// LayOut, since nothing is placed in the dialog before that. LoadFromDocument and StoreToDocument
// carry the choices between the controls and FDocument and do nothing while it is null. The
// headers take another path: ResetHeaders fills them from the program's settings and GetHeaders
// hands them out, so they are not stored in the document here.
TInventoryAdvancedWndBase::TInventoryAdvancedWndBase(QWidget* owner) : TBaseForm(owner) {
  SetBorderStyle(TBorderStyle::bsDialog);
  GBDocument = MakeControl<QGroupBox>(this, "GBDocument");
  LLanguage = MakeControl<QLabel>(GBDocument, "LLanguage");
  DocLanguageFrame = new TDocLanguageFrame(GBDocument);
  DocLanguageFrame->setObjectName(QStringLiteral("DocLanguageFrame"));
  DocLanguageFrame->Load();
  LHeaders = MakeControl<QLabel>(GBDocument, "LHeaders");
  HeadersFrame = new TInventoryDocumentHeadersFrame(GBDocument);
  HeadersFrame->setObjectName(QStringLiteral("HeadersFrame"));
  auto* grid = new QGridLayout(GBDocument);
  grid->addWidget(LLanguage, 0, 0);
  grid->addWidget(DocLanguageFrame, 0, 1);
  grid->addWidget(LHeaders, 1, 0);
  grid->addWidget(HeadersFrame, 1, 1);
  grid->setColumnStretch(1, 1);
  // The buttons are only created here; LayOut puts them in the bottom row.
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  SetCancelButton(BCancel);
}

uint32_t TInventoryAdvancedWndBase::GetHeaders() const { return static_cast<uint32_t>(HeadersFrame->GetHeaders()); }

// Without document data the frame keeps the selection it already had.
void TInventoryAdvancedWndBase::LoadLanguage(const TBasicDocument& document) {
  if (document.Data()) DocLanguageFrame->SetSelection(static_cast<int32_t>(document.Data()->Language.Value()));
}

void TInventoryAdvancedWndBase::StoreLanguage(TBasicDocument& document) const {
  // The value stays signed until it is checked: a selection of -1 cast to uint32_t first would
  // become 4294967295 and pass for a language.
  const int32_t chosen = DocLanguageFrame->GetSelection();
  // A language left unchosen keeps the document's.
  if (chosen >= 0 && document.Data()) document.Data()->Language.SetValue(static_cast<uint32_t>(chosen));
}

// Stacks the groups in the given order, with the spare height going between the last one and the
// buttons. A widget takes one layout only, so each dialog calls this once, after its groups exist.
void TInventoryAdvancedWndBase::LayOut(std::initializer_list<QWidget*> groups) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  for (QWidget* group : groups) layout->addWidget(group);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
}

TGoodsDispatchedNoteAdvancedWnd::TGoodsDispatchedNoteAdvancedWnd(QWidget* owner) : TInventoryAdvancedWndBase(owner) {
  SetFormDesign(this, "GoodsDispatchedNoteAdvancedWnd", QStringLiteral("Dodatkowe ustawienia dokumentu"));
  GBCurrency = MakeControl<QGroupBox>(this, "GBCurrency");
  CurrencyFrame = new TCurrencyFrame(GBCurrency);
  CurrencyFrame->setObjectName(QStringLiteral("CurrencyFrame"));
  auto* currency = new QHBoxLayout(GBCurrency);
  currency->addWidget(CurrencyFrame);
  GBAccountance = MakeControl<QGroupBox>(this, "GBAccountance");
  LInvoiceMode = MakeControl<QLabel>(GBAccountance, "LInvoiceMode");
  InvoiceModeFrame = new TInvoiceModeFrame(GBAccountance);
  InvoiceModeFrame->setObjectName(QStringLiteral("InvoiceModeFrame"));
  auto* mode = new QHBoxLayout(GBAccountance);
  mode->addWidget(LInvoiceMode);
  mode->addWidget(InvoiceModeFrame, 1);
  // The inherited document group goes last, below the two groups made here.
  LayOut({GBCurrency, GBAccountance, GBDocument});
  SetClientSize(420, 260);
}

// The currency and the language come from the document's general data, the calculation mode from
// the note's own data, so the two are checked apart. AfterLoadFromDocument runs only when the
// general data was there.
void TGoodsDispatchedNoteAdvancedWnd::LoadFromDocument() {
  if (!FDocument || !FDocument->Data()) return;
  CurrencyFrame->SetCurrencyId(FDocument->Data()->BaseCurrency.Value());
  if (FDocument->NoteData()) InvoiceModeFrame->SetValue(FDocument->NoteData()->CalcMode.Value());
  LoadLanguage(*FDocument);
  AfterLoadFromDocument();
}

void TGoodsDispatchedNoteAdvancedWnd::StoreToDocument() {
  if (!FDocument || !FDocument->Data()) return;
  // Id 0 means no currency is chosen; the document then keeps its own.
  if (CurrencyFrame->FCurrencyId != 0) FDocument->Data()->BaseCurrency.SetValue(CurrencyFrame->FCurrencyId);
  // A mode outside the range from icmFromNet to icmMixed is not written, so the note keeps the
  // mode it had.
  const TCalcMode mode = CalcModeOf(InvoiceModeFrame->GetValue());
  if (FDocument->NoteData() && mode >= icmFromNet && mode <= icmMixed)
    FDocument->NoteData()->CalcMode.SetValue(ToNumber(mode));
  StoreLanguage(*FDocument);
}

void TGoodsDispatchedNoteAdvancedWnd::ResetHeaders() {
  HeadersFrame->SetHeaders(static_cast<int>(Settings().GDNHeader()));
}

TGoodsReceivedNoteAdvancedWnd::TGoodsReceivedNoteAdvancedWnd(QWidget* owner) : TInventoryAdvancedWndBase(owner) {
  SetFormDesign(this, "GoodsReceivedNoteAdvancedWnd", QStringLiteral("Dodatkowe ustawienia dokumentu"));
  LayOut({GBDocument});
  SetClientSize(400, 140);
}

// Only the document pointer is checked here, because LoadLanguage and StoreLanguage check its data
// themselves.
void TGoodsReceivedNoteAdvancedWnd::LoadFromDocument() {
  if (FDocument) LoadLanguage(*FDocument);
}

void TGoodsReceivedNoteAdvancedWnd::StoreToDocument() {
  if (FDocument) StoreLanguage(*FDocument);
}

// The received notes have their own headers setting, apart from the one the dispatched notes use.
void TGoodsReceivedNoteAdvancedWnd::ResetHeaders() {
  HeadersFrame->SetHeaders(static_cast<int>(Settings().GRNHeader()));
}

TInventoryRemarksWnd::TInventoryRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "InventoryRemarksWnd", QStringLiteral("Uwagi do dokumentu"));
  SetDictionaryTag(1);
  SetDictionaryKind(kInventoryRemarksDictionary);
}

// The strings are the keys the windows are found by, so they must stay equal to the names used
// when opening them. Each factory call makes a new window without an owner.
void RegisterInventoryDialogs() {
  RegisterWindowClass("TGoodsDispatchedNoteAdvancedWnd", [] { return new TGoodsDispatchedNoteAdvancedWnd(); });
  RegisterWindowClass("TGoodsReceivedNoteAdvancedWnd", [] { return new TGoodsReceivedNoteAdvancedWnd(); });
  RegisterWindowClass("TInventoryRemarksWnd", [] { return new TInventoryRemarksWnd(); });
  RegisterWindowClass("TInventoryDocumentsPickWnd", [] { return new TInventoryDocumentsPickWnd(); });
}

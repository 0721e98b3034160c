// The inventory documents' dialogs.
#include "features/inventory/windows/inventory_dialogs.h"

#include "core/base/settings.h"
#include "core/data/goods_notes.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "features/inventory/windows/inventory_pick_wnd.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/layout_builder.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::kit::layout;

// Builds the option dialogs of the goods notes and the inventory remarks editor, and registers
// them in the window catalog. The shared base constructor makes the language, copies and button
// controls; a derived constructor then sets its form design, makes its own groups and calls
// LayOut, which places controls by their object names. A note is reached through FDocument:
// LoadFromDocument shows its values and StoreToDocument writes the choices back. The printed
// copies bypass the note: ResetHeaders takes them from the settings and GetHeaders reads them from
// the frame.
TInventoryAdvancedWndBase::TInventoryAdvancedWndBase(QWidget* owner) : TBaseForm(owner) {
  SetBorderStyle(TBorderStyle::bsDialog);
  GBDocument = MakeControl<QGroupBox>(this, "GBDocument");
  LLanguage = MakeControl<QLabel>(GBDocument, "LLanguage");
  DocLanguageFrame = MakeControl<TDocLanguageFrame>(GBDocument, "DocLanguageFrame");
  DocLanguageFrame->Load();
  LHeaders = MakeControl<QLabel>(GBDocument, "LHeaders");
  HeadersFrame = MakeControl<TInventoryDocumentHeadersFrame>(GBDocument, "HeadersFrame");
  BOK = MakeControl<QPushButton>(this, "BOK");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  SetButtonModalResult(BOK, mrOk);
  SetButtonModalResult(BCancel, mrCancel);
  SetCancelButton(BCancel);
}

uint32_t TInventoryAdvancedWndBase::GetHeaders() const { return static_cast<uint32_t>(HeadersFrame->GetHeaders()); }

// The stored language number serves directly as the frame's selection. A document without data
// leaves the frame showing what it showed before.
void TInventoryAdvancedWndBase::LoadLanguage(const TBasicDocument& document) {
  if (document.Data()) DocLanguageFrame->SetSelection(static_cast<int32_t>(document.Data()->Language.Value()));
}

// A negative selection means none; testing it before the cast also keeps -1 from being stored as
// 4294967295.
void TInventoryAdvancedWndBase::StoreLanguage(TBasicDocument& document) const {
  const int32_t chosen = DocLanguageFrame->GetSelection();
  // A language left unchosen keeps the document's.
  if (chosen >= 0 && document.Data()) document.Data()->Language.SetValue(static_cast<uint32_t>(chosen));
}

// The strings are object names, so the controls must exist before this call. An empty list, as the
// received note's dialog passes, leaves the document group on top; the stretch pushes the buttons
// to the bottom.
void TInventoryAdvancedWndBase::LayOut(std::initializer_list<TItem> groups) {
  Column{Column(groups), Group{"GBDocument", Form{{"LLanguage", "DocLanguageFrame"}, {"LHeaders", "HeadersFrame"}}},
         Stretch{}, Row{Stretch{}, "BOK", "BCancel"}}
      .Margin(kDialogMargin)
      .Attach(*this);
}

TGoodsDispatchedNoteAdvancedWnd::TGoodsDispatchedNoteAdvancedWnd(QWidget* owner) : TInventoryAdvancedWndBase(owner) {
  // The design is set before LayOut because the groups take their captions from the window's
  // section.
  SetFormDesign(this, "GoodsDispatchedNoteAdvancedWnd");
  GBCurrency = MakeControl<QGroupBox>(this, "GBCurrency");
  CurrencyFrame = MakeControl<TCurrencyFrame>(GBCurrency, "CurrencyFrame");
  GBAccountance = MakeControl<QGroupBox>(this, "GBAccountance");
  LInvoiceMode = MakeControl<QLabel>(GBAccountance, "LInvoiceMode");
  InvoiceModeFrame = MakeControl<TInvoiceModeFrame>(GBAccountance, "InvoiceModeFrame");
  LayOut({Group{"GBCurrency", Row{"CurrencyFrame"}},
          Group{"GBAccountance", Row{"LInvoiceMode", Stretched("InvoiceModeFrame")}}});
  SetClientSize(420, 260);
}

// Without a note or its data the controls stay as they were and AfterLoadFromDocument is not
// called; missing NoteData skips just the calculation mode.
void TGoodsDispatchedNoteAdvancedWnd::LoadFromDocument() {
  if (!FDocument || !FDocument->Data()) return;
  CurrencyFrame->SetCurrencyId(FDocument->Data()->BaseCurrency.Value());
  if (FDocument->NoteData()) InvoiceModeFrame->SetValue(FDocument->NoteData()->CalcMode.Value());
  LoadLanguage(*FDocument);
  // The hook runs last, so an override finds the controls already filled.
  AfterLoadFromDocument();
}

void TGoodsDispatchedNoteAdvancedWnd::StoreToDocument() {
  if (!FDocument || !FDocument->Data()) return;
  // Currency id 0 means none is chosen, and the note then keeps its own.
  if (CurrencyFrame->FCurrencyId != 0) FDocument->Data()->BaseCurrency.SetValue(CurrencyFrame->FCurrencyId);
  const TCalcMode mode = CalcModeOf(InvoiceModeFrame->GetValue());
  // The mode is stored only within icmFromNet to icmMixed, so a value outside that range leaves
  // the note's mode unchanged.
  if (FDocument->NoteData() && mode >= icmFromNet && mode <= icmMixed)
    FDocument->NoteData()->CalcMode.SetValue(ToNumber(mode));
  StoreLanguage(*FDocument);
}

void TGoodsDispatchedNoteAdvancedWnd::ResetHeaders() {
  HeadersFrame->SetHeaders(static_cast<int>(Settings().GDNHeader()));
}

TGoodsReceivedNoteAdvancedWnd::TGoodsReceivedNoteAdvancedWnd(QWidget* owner) : TInventoryAdvancedWndBase(owner) {
  SetFormDesign(this, "GoodsReceivedNoteAdvancedWnd");
  LayOut({});
  SetClientSize(400, 140);
}

// Only the pointer is tested here; LoadLanguage itself copes with a note that has no data.
void TGoodsReceivedNoteAdvancedWnd::LoadFromDocument() {
  if (FDocument) LoadLanguage(*FDocument);
}

void TGoodsReceivedNoteAdvancedWnd::StoreToDocument() {
  if (FDocument) StoreLanguage(*FDocument);
}

void TGoodsReceivedNoteAdvancedWnd::ResetHeaders() {
  HeadersFrame->SetHeaders(static_cast<int>(Settings().GRNHeader()));
}

TInventoryRemarksWnd::TInventoryRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "InventoryRemarksWnd");
  // Tag and kind are set at construction, before ResetNoteDialogs asks this window to load its
  // dictionary.
  SetDictionaryTag(1);
  SetDictionaryKind(kInventoryRemarksDictionary);
}

// The class names are lookup keys: ResetNoteDialogs finds the remarks window by the same string,
// so a rename must be made in both places.
void RegisterInventoryDialogs() {
  RegisterWindowClass("TGoodsDispatchedNoteAdvancedWnd", [] { return new TGoodsDispatchedNoteAdvancedWnd(); });
  RegisterWindowClass("TGoodsReceivedNoteAdvancedWnd", [] { return new TGoodsReceivedNoteAdvancedWnd(); });
  RegisterWindowClass("TInventoryRemarksWnd", [] { return new TInventoryRemarksWnd(); });
  // The notes' dialogs, each opened by its button in the note's window.
  tvx::kit::RegisterWindowRoad("TGoodsDispatchedNoteAdvancedWnd",
                               {.DocumentKind = Qmdataspace::dkGoodsDispatchedNote, .Button = "BAdvanced"});
  tvx::kit::RegisterWindowRoad("TGoodsReceivedNoteAdvancedWnd",
                               {.DocumentKind = Qmdataspace::dkGoodsReceivedNote, .Button = "BAdvanced"});
  tvx::kit::RegisterWindowRoad("TInventoryRemarksWnd",
                               {.DocumentKind = Qmdataspace::dkGoodsReceivedNote, .Button = "BRemarks"});
  RegisterWindowClass("TInventoryDocumentsPickWnd", [] { return new TInventoryDocumentsPickWnd(); });
}

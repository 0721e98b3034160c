// The advanced invoice options dialog and the plain currency and recalculation-mode parts.
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"

#include "core/base/settings.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/prompter.h"
#include "ui/kit/spin_box.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::frames;
using namespace tvx::kit;

namespace {

// Compared with the ids in both spin boxes; IsPlnPair, RecalcWithoutPln and the tick that is
// stored all depend on it.
constexpr uint32_t kZloty = 1;

// The document's currency and the recalculation into a second one, by currency id.
class TPlainCurrencyPart : public QWidget, public ICurrencyPart {
public:
  explicit TPlainCurrencyPart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CurrencySelectionFrame"));
    SEBaseCurrency = MakeSpinBox(this, "SEBaseCurrency");
    CBRecalc = MakeControl<QCheckBox>(this, "CBRecalc");
    SERecalcCurrency = MakeSpinBox(this, "SERecalcCurrency");
    // Both boxes take the same range and report through Changed, so an edit of either currency
    // lets the dialog work out its controls again.
    for (QSpinBox* s : {SEBaseCurrency, SERecalcCurrency}) {
      s->setRange(0, 999);
      connect(s, &QSpinBox::valueChanged, this, [this] { Changed(); });
    }
    connect(CBRecalc, &QCheckBox::toggled, this, [this] { Changed(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MakeControl<QLabel>(this, "LCurrency"));
    layout->addWidget(SEBaseCurrency);
    layout->addWidget(CBRecalc);
    layout->addWidget(SERecalcCurrency);
  }
  QWidget* Widget() override { return this; }
  void SetDocument(TBasicDocument* document) override { FDocument = document; }
  // Without a document or its data the boxes keep their values. FLoading covers the three setters
  // because Qt emits valueChanged and toggled for changes made by code as well, and the owner
  // would otherwise be told of a half-loaded part.
  void LoadFromDocument() override {
    const TBasicDocumentData* d = FDocument ? FDocument->Data() : nullptr;
    if (!d) return;
    FLoading = true;
    SEBaseCurrency->setValue(static_cast<int>(d->BaseCurrency.Value()));
    CBRecalc->setChecked(d->RecalcBetweenCurrencies.Value());
    SERecalcCurrency->setValue(static_cast<int>(d->RecalcCurrency.Value()));
    FLoading = false;
  }
  void StoreToDocument() override {
    TBasicDocumentData* d = FDocument ? FDocument->Data() : nullptr;
    if (!d) return;
    const uint32_t base = static_cast<uint32_t>(SEBaseCurrency->value());
    const uint32_t second = static_cast<uint32_t>(SERecalcCurrency->value());
    d->BaseCurrency.SetValue(base);
    // A recalculation from the zloty to itself is stored as not ticked: ids 1 and 1 with the tick
    // give false, ids 3 and 1 give true. Ids 3 and 2 would give true here, but the dialog's OK
    // refuses that pair before anything is stored.
    d->RecalcBetweenCurrencies.SetValue(CBRecalc->isChecked() && !(base == kZloty && second == kZloty));
    d->RecalcCurrency.SetValue(second);
  }
  // This part has no rate to enter, so nothing can hold OK back and the prompter passed to
  // SetPrompter is not kept.
  bool Validate() override { return true; }
  void SetPrompter(tvx::IPrompter&) override {}
  // True when exactly one side is the zloty: 1 and 3 give true, while 1 and 1 or 2 and 3 give
  // false.
  bool IsPlnPair() const override {
    const int a = SEBaseCurrency->value();
    const int b = SERecalcCurrency->value();
    return (a == static_cast<int>(kZloty)) != (b == static_cast<int>(kZloty));
  }
  bool RecalcTicked() const override { return CBRecalc->isChecked(); }
  // Any id other than 1 counts as foreign, including 0 and two equal ids, so a ticked 3 and 3
  // gives true as well.
  bool RecalcWithoutPln() const override {
    return CBRecalc->isChecked() && SEBaseCurrency->value() != static_cast<int>(kZloty) &&
           SERecalcCurrency->value() != static_cast<int>(kZloty);
  }

  QSpinBox* SEBaseCurrency;
  QCheckBox* CBRecalc;
  QSpinBox* SERecalcCurrency;

private:
  // The handler is tested first because calling an empty std::function throws, and the dialog
  // assigns it some time after the part is made.
  void Changed() {
    if (!FLoading && OnCurrencyPartChange) OnCurrencyPartChange();
  }
  TBasicDocument* FDocument = nullptr;
  bool FLoading = false;
};

// The recalculation mode: "wszystkie osobno", "od netto", "od brutto" (1, 2, 3).
class TPlainRecalcModePart : public QWidget, public IRecalcModePart {
public:
  explicit TPlainRecalcModePart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CurrencyRecalcModeFrame"));
    CBRecalcMode = MakeControl<QComboBox>(this, "CBRecalcMode");
    CBRecalcMode->addItems(
        {QStringLiteral("wszystkie osobno"), QStringLiteral("od netto"), QStringLiteral("od brutto")});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CBRecalcMode);
  }
  QWidget* Widget() override { return this; }
  // The list index counts from 0 and the mode from 1, so "od netto" at index 1 gives 2. With
  // nothing selected the index is -1 and the answer is 0.
  uint32_t GetValue() const override {
    const int item = CBRecalcMode->currentIndex();
    return item >= 0 ? static_cast<uint32_t>(item + 1) : 0;
  }
  // A mode outside 1 to 3 is ignored and the present choice stays, so a document holding 0 does
  // not empty the box.
  void SetValue(uint32_t mode) override {
    if (mode >= 1 && mode <= 3) CBRecalcMode->setCurrentIndex(static_cast<int>(mode) - 1);
  }

  QComboBox* CBRecalcMode;
};

// The registry is asked at each call, so makers provided later apply to the next dialog built. The
// static fallback holds two empty functions, which makes the constructor choose the plain parts;
// being static, it may be returned by reference.
const TAdvancedPartMakers& Makers() {
  static const TAdvancedPartMakers plain;
  const TAdvancedPartMakers* provided = tvx::Ports().Find(kAdvancedPartMakersPort);
  return provided ? *provided : plain;
}

// The transaction, document and accounting groups, the VAT date's note and the buttons, at their fixed size.
void LayOutAdvancedWindow(TAdvancedInvoiceWnd& w) {
  // A Qt layout made with a widget as its parent installs itself on that widget. Rows added
  // without a label span both columns.
  auto* transaction = new QFormLayout(w.GBTransaction);
  transaction->addRow(w.LTeritoriality, w.TerritorialityFrame);
  transaction->addRow(w.CurrencySelectionFrame->Widget());
  transaction->addRow(w.LCurrencyRecalcMode, w.CurrencyRecalcModeFrame->Widget());
  auto* document = new QFormLayout(w.GBDocument);
  document->addRow(w.LLanguage, w.DocLanguageFrame);
  document->addRow(w.CopyHeadersFrame);
  auto* accounting = new QFormLayout(w.GBAccountance);
  accounting->addRow(w.CBReverseCharge);
  accounting->addRow(w.LVatDate, w.VatDateFrame);
  accounting->addRow(w.LInvoiceMode, w.InvoiceModeFrame);
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  // Keeps the window at the size its layout asks for, so it shrinks and grows as UpdateControls
  // hides and shows the accounting group, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(w.GBTransaction);
  layout->addWidget(w.GBDocument);
  layout->addWidget(w.GBAccountance);
  layout->addWidget(w.LVatDateRemarks);
  layout->addLayout(ButtonRow({}, {w.BOK, w.BCancel}));
}

} // namespace

// Returned by value, so a window may change its own copies without touching the settings or
// another window.
TCopiesChoice CopiesFromSettings() { return {Settings().CopyHeaders(), Settings().CopyCount()}; }

// The order matters: all controls are made first, then laid out, and the change handlers come
// last. Those handlers end in UpdateControls, which goes through nearly every control pointer, and
// these have no value until they are assigned here.
TAdvancedInvoiceWnd::TAdvancedInvoiceWnd(QWidget* owner) : TBaseForm(owner), Prompter(&DefaultPrompter()) {
  SetFormDesign(this, "AdvancedInvoiceWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  const TAdvancedPartMakers& m = Makers();
  GBTransaction = MakeControl<QGroupBox>(this, "GBTransaction");
  LTeritoriality = MakeControl<QLabel>(GBTransaction, "LTeritoriality");
  TerritorialityFrame = new TTerritorialityFrame(GBTransaction);
  // Each maker is tested on its own, so a provider may supply one part and leave the other to the
  // plain version.
  CurrencySelectionFrame = m.Currency ? m.Currency(GBTransaction) : new TPlainCurrencyPart(GBTransaction);
  LCurrencyRecalcMode = MakeControl<QLabel>(GBTransaction, "LCurrencyRecalcMode");
  CurrencyRecalcModeFrame = m.RecalcMode ? m.RecalcMode(GBTransaction) : new TPlainRecalcModePart(GBTransaction);
  GBDocument = MakeControl<QGroupBox>(this, "GBDocument");
  LLanguage = MakeControl<QLabel>(GBDocument, "LLanguage");
  DocLanguageFrame = new TDocLanguageFrame(GBDocument);
  DocLanguageFrame->setObjectName(QStringLiteral("DocLanguageFrame"));
  CopyHeadersFrame = new TCopyHeadersFrame(GBDocument);
  CopyHeadersFrame->setObjectName(QStringLiteral("CopyHeadersFrame"));
  GBAccountance = MakeControl<QGroupBox>(this, "GBAccountance");
  CBReverseCharge = MakeControl<QCheckBox>(GBAccountance, "CBReverseCharge");
  LVatDate = MakeControl<QLabel>(GBAccountance, "LVatDate");
  VatDateFrame = MakeDateFrame(GBAccountance, "VatDateFrame", LVatDate);
  LInvoiceMode = MakeControl<QLabel>(GBAccountance, "LInvoiceMode");
  InvoiceModeFrame = new TInvoiceModeFrame(GBAccountance);
  LVatDateRemarks = MakeControl<QLabel>(this, "LVatDateRemarks");
  LVatDateRemarks->setWordWrap(true);
  // OK carries mrNone so that its click does not close the dialog by itself; BOKClick sets the
  // result once the checks pass. Cancel needs no check and carries its result directly.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);

  LayOutAdvancedWindow(*this);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);

  CopyHeadersFrame->SetCopyCountVisible(true);
  DocLanguageFrame->Load();
  VatDateFrame->SetClearButtonVisible(true);
  InvoiceModeFrame->FOnChange = [this](TInvoiceModeFrame*) { OnInvoiceModeChanged(); };
  CurrencySelectionFrame->OnCurrencyPartChange = [this] { OnCurrencyChanged(); };
  TerritorialityFrame->FOnChange = [this](TTerritorialityFrame*) { OnTerritorialityChanged(); };
  // Listens to clicked and not toggled, because Qt does not emit clicked for setChecked. Loading a
  // document or clearing the tick for an export therefore does not run this handler.
  connect(CBReverseCharge, &QCheckBox::clicked, this, [this] { CBReverseChargeClick(); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

TAdvancedInvoiceWnd::~TAdvancedInvoiceWnd() = default;

// Both arguments are borrowed for the length of the call. They are written after the dialog ends
// with mrOk; any other result leaves them as they came.
int TAdvancedInvoiceWnd::Execute(TBasicInvoice& document, TCopiesChoice& copies) {
  Document = &document;
  // The part needs the document before LoadFromDocument below, since it reads the currencies from
  // its own pointer.
  CurrencySelectionFrame->SetDocument(&document);
  CurrencySelectionFrame->SetPrompter(*Prompter);
  // The copies go in before LoadFromDocument, whose closing UpdateControls may replace them for a
  // recurring template. In the opposite order the caller's values would overwrite the forced ones.
  CopyHeadersFrame->SetCopyHeaders(copies.Mode);
  CopyHeadersFrame->SetCopyCount(copies.Count);
  LoadFromDocument();
  const int result = ShowModal();
  if (result == mrOk) {
    StoreToDocument();
    copies = {GetCopyHeaders(), GetCopyCount()};
  }
  // Both pointers are dropped whatever the result, because the same dialog object can be run again
  // with another document and the caller's may be gone by then.
  CurrencySelectionFrame->SetDocument(nullptr);
  Document = nullptr;
  return result;
}

// Gathers the document's fixed properties and the choices now on screen into one state, has
// AdvancedControls decide, and applies the answer. Kind, exemption and simplification come from
// the document, while currencies and calculation mode come from the controls, so unsaved edits
// count. Without a document the kind is dkNone.
void TAdvancedInvoiceWnd::UpdateControls() {
  const TBasicInvoiceData* invoice = Document ? Document->InvoiceData() : nullptr;
  const TBasicDocumentData* data = Document ? Document->Data() : nullptr;
  TAdvancedState s;
  s.Kind = data ? DocumentKindOf(data->DocumentType.Value()) : dkNone;
  s.Exempt = invoice && invoice->Exempted.Value();
  s.Simplified = invoice && invoice->Simplified.Value();
  s.CycleTemplate = Document && Document->IsCycleTemplate();
  s.PlnPair = CurrencySelectionFrame->IsPlnPair();
  s.RecalcTicked = CurrencySelectionFrame->RecalcTicked();
  s.CalcMode = CalcModeOf(InvoiceModeFrame->GetValue());
  FControls = AdvancedControls(s);
  const TAdvancedControls& c = FControls;
  TerritorialityFrame->SetEnabled(c.TerritorialityEnabled);
  LTeritoriality->setEnabled(c.TerritorialityEnabled);
  LCurrencyRecalcMode->setVisible(c.RecalcModeVisible);
  CurrencyRecalcModeFrame->Widget()->setVisible(c.RecalcModeVisible);
  CurrencyRecalcModeFrame->Widget()->setEnabled(c.RecalcModeEnabled);
  DocLanguageFrame->SetEnabled(c.LanguageAndCopiesEnabled);
  LLanguage->setEnabled(c.LanguageAndCopiesEnabled);
  CopyHeadersFrame->setEnabled(c.LanguageAndCopiesEnabled && !c.CopiesForcedToOriginal);
  // The frame is disabled above, so the values are put in by code. Execute reads them back on OK,
  // and the caller's copies become this forced choice too.
  if (c.CopiesForcedToOriginal) {
    CopyHeadersFrame->SetCopyHeaders(chOriginalAndCopies);
    CopyHeadersFrame->SetCopyCount(1);
  }
  GBAccountance->setVisible(c.AccountingVisible);
  LVatDateRemarks->setVisible(c.AccountingVisible);
  VatDateFrame->SetEnabled(c.VatDateEnabled);
  LVatDate->setEnabled(c.VatDateEnabled);
  LVatDateRemarks->setEnabled(c.VatDateEnabled);
  InvoiceModeFrame->SetEnabled(c.InvoiceModeEnabled);
  LInvoiceMode->setEnabled(c.InvoiceModeEnabled);
  CBReverseCharge->setEnabled(c.ReverseChargeEnabled);
  // Comes after the visibility changes, so the new size reflects the groups now shown.
  adjustSize();
}

// The recalculation mode is set before UpdateControls, which disables its box for a correcting
// invoice in mixed mode. Otherwise an earlier choice such as 2 would stay there locked and be
// stored on OK.
void TAdvancedInvoiceWnd::OnInvoiceModeChanged() {
  const TBasicDocumentData* data = Document ? Document->Data() : nullptr;
  if (data && DocumentKindOf(data->DocumentType.Value()) == dkCrtInvoice &&
      CalcModeOf(InvoiceModeFrame->GetValue()) == icmMixed)
    CurrencyRecalcModeFrame->SetValue(rmEachAmount);
  UpdateControls();
}

int TAdvancedInvoiceWnd::GetCopyHeaders() const { return CopyHeadersFrame->GetCopyHeaders(); }

int TAdvancedInvoiceWnd::GetCopyCount() const { return CopyHeadersFrame->GetCopyCount(); }

// While the dialog loads, other controls may still show the previous document; LoadFromDocument
// refreshes them once at its end.
void TAdvancedInvoiceWnd::OnCurrencyChanged() {
  if (!FLoading) UpdateControls();
}

void TAdvancedInvoiceWnd::OnTerritorialityChanged() {
  // Value 2 is the export, which excludes reverse charge. CBReverseChargeClick handles the
  // opposite direction, so the user's latest choice wins.
  if (TerritorialityFrame->GetValue() == 2) CBReverseCharge->setChecked(false);
  UpdateControls();
}

void TAdvancedInvoiceWnd::CBReverseChargeClick() {
  if (CBReverseCharge->isChecked() && TerritorialityFrame->GetValue() == 2) TerritorialityFrame->SetValue(0);
  UpdateControls();
}

// Without a document or either of its data blocks nothing is loaded and the controls are not
// refreshed. Otherwise every value is set with FLoading on, and a single UpdateControls follows
// when all of them agree with the document.
void TAdvancedInvoiceWnd::LoadFromDocument() {
  if (!Document || !Document->Data() || !Document->InvoiceData()) return;
  const TBasicDocumentData* d = Document->Data();
  const TBasicInvoiceData* i = Document->InvoiceData();
  FLoading = true;
  TerritorialityFrame->SetValue(i->Territoriality.Value());
  CurrencySelectionFrame->LoadFromDocument();
  DocLanguageFrame->SetSelection(static_cast<int32_t>(d->Language.Value()));
  CurrencyRecalcModeFrame->SetValue(d->RecalcMode.Value());
  VatDateFrame->SetDate(i->VatDate.Value());
  InvoiceModeFrame->SetValue(i->CalcMode.Value());
  CBReverseCharge->setChecked(i->ReverseCharge.Value());
  FLoading = false;
  UpdateControls();
}

// Changes just the frame. Execute fills the frame again from its own argument each time the dialog
// opens.
void TAdvancedInvoiceWnd::LoadCopiesFromSettings() {
  const TCopiesChoice copies = CopiesFromSettings();
  CopyHeadersFrame->SetCopyHeaders(copies.Mode);
  CopyHeadersFrame->SetCopyCount(copies.Count);
}

void TAdvancedInvoiceWnd::StoreToDocument() {
  if (!Document || !Document->Data() || !Document->InvoiceData()) return;
  TBasicDocumentData* d = Document->Data();
  TBasicInvoiceData* i = Document->InvoiceData();
  i->Territoriality.SetValue(TerritorialityFrame->GetValue());
  CurrencySelectionFrame->StoreToDocument();
  // A negative selection means no language is chosen, and the document keeps its own. Without the
  // test, -1 would be stored as 4294967295.
  if (DocLanguageFrame->GetSelection() >= 0)
    d->Language.SetValue(static_cast<uint32_t>(DocLanguageFrame->GetSelection()));
  d->RecalcMode.SetValue(CurrencyRecalcModeFrame->GetValue());
  i->VatDate.SetValue(VatDateFrame->Date());
  i->CalcMode.SetValue(InvoiceModeFrame->GetValue());
  i->ReverseCharge.SetValue(CBReverseCharge->isChecked());
}

// Leaving without a modal result keeps the dialog open for correction. Setting mrOk ends
// ShowModal, and Execute then stores the values, so both checks have to come before it.
void TAdvancedInvoiceWnd::BOKClick() {
  if (CurrencySelectionFrame->RecalcWithoutPln()) {
    Prompter->Error("ADVANCEDINVOICEWND", "CurrenciesTheSameError");
    return;
  }
  // A rate the part could not store would be dropped silently: the part says why and OK waits.
  if (!CurrencySelectionFrame->Validate()) return;
  SetModalResult(mrOk);
}

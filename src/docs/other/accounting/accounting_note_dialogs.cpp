// The accounting note window's dialogs.
#include "docs/other/accounting/accounting_note_dialogs.h"

#include "data/accounting_note.h"
#include "data/payments.h"
#include "docs/other/accounting/accounting_note_rules.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/language_frames.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/window_catalog.h"
#include "masterdata/currencies/currency_frames.h"
#include "print/windows/copy_headers_frames.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using tvx::accounting::kPaymentsSection;
using tvx::accounting::TNotePayments;

// --- payments

namespace {

using PaymentsWnd = TNotePaymentsWnd;

// Supplies the note window's three dialogs: payments, advanced options and remarks. The payments
// dialog is the base window driven by this table of buttons and switches, plus the payments object
// from MakePayments. The advanced dialog moves currency and language between its controls and the
// note: LoadFromDocument fills the controls, BOKClick checks the currency, and StoreToDocument
// writes the values back. FDocument must be set before loading or storing, since both leave the
// note alone without it. Printed headers stay outside that round trip and are read through
// GetHeaders.
const TNotePaymentsForm kPaymentsForm{"AccountingNotePaymentsWnd",
                                      kPaymentsSection,
                                      {kPaymentsSection,
                                       "",
                                       {{&PaymentsWnd::BAddPayment, "BAddPayment", ""},
                                        {&PaymentsWnd::BEditPayment, "BEditPayment", ""},
                                        {&PaymentsWnd::BDeletePayment, "BDeletePayment", ""},
                                        {&PaymentsWnd::BFullPayment, "BFullPayment", ""}},
                                       nullptr,
                                       "",
                                       "",
                                       /*AmountsRight=*/true,
                                       // Room around the longest caption.
                                       /*ButtonPadding=*/12},
                                      640,
                                      340,
                                      /*EditOneWhileStored=*/true,
                                      /*FullPaymentRefills=*/true};

} // namespace

TAccountingNotePaymentsWnd::TAccountingNotePaymentsWnd(QWidget* owner) : TNotePaymentsWnd(kPaymentsForm, owner) {}

// Gives null while no note is set, because the payments object is built on the note itself;
// FDocument therefore has to be set before the payments are asked for.
std::unique_ptr<tvx::docshared::INotePayments> TAccountingNotePaymentsWnd::MakePayments(IPrompter& prompter) {
  if (!FDocument) return nullptr;
  return std::make_unique<TNotePayments>(*FDocument, prompter);
}

// --- advanced options

TAccountingNoteAdvancedWnd::TAccountingNoteAdvancedWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "AccountingNoteAdvancedWnd", QStringLiteral("Dodatkowe ustawienia dokumentu"));
  SetBorderStyle(TBorderStyle::bsDialog);
  GBTransaction = MakeControl<QGroupBox>(this, "GBTransaction");
  CurrencySelectionFrame = new TCurrencySelectionFrame(GBTransaction);
  CurrencySelectionFrame->setObjectName(QStringLiteral("CurrencySelectionFrame"));
  auto* transaction = new QVBoxLayout(GBTransaction);
  transaction->addWidget(CurrencySelectionFrame);
  GBDocument = MakeControl<QGroupBox>(this, "GBDocument");
  LLanguage = MakeControl<QLabel>(GBDocument, "LLanguage");
  DocLanguageFrame = new TDocLanguageFrame(GBDocument);
  DocLanguageFrame->setObjectName(QStringLiteral("DocLanguageFrame"));
  // Runs in the constructor, so it comes before any SetSelection made by LoadFromDocument.
  DocLanguageFrame->Load();
  LHeaders = MakeControl<QLabel>(GBDocument, "LHeaders");
  AccountingNoteHeadersFrame = new TAccountingNoteHeadersFrame(GBDocument);
  AccountingNoteHeadersFrame->setObjectName(QStringLiteral("AccountingNoteHeadersFrame"));
  auto* grid = new QGridLayout(GBDocument);
  grid->addWidget(LLanguage, 0, 0);
  grid->addWidget(DocLanguageFrame, 0, 1);
  grid->addWidget(LHeaders, 1, 0);
  grid->addWidget(AccountingNoteHeadersFrame, 1, 1);
  grid->setColumnStretch(1, 1);
  // Carries mrNone so that a click does not close the dialog by itself; BOKClick decides that.
  // BCancel carries its result directly and skips the currency check.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBTransaction);
  layout->addWidget(GBDocument);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(470, 250);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BOK, [this] { BOKClick(); });
}

// Sets the modal result only when the currency frame passes its check; a failed check returns
// early and leaves the dialog open. When the frame has no note, the check is skipped and the
// dialog closes with mrOk.
void TAccountingNoteAdvancedWnd::BOKClick() {
  // A rate in use must be a rate before the window may close.
  if (CurrencySelectionFrame->FDocument && !CurrencySelectionFrame->Validate()) return;
  SetModalResult(mrOk);
}

void TAccountingNoteAdvancedWnd::LoadFromDocument() {
  // Passed on before the null test on purpose: with no note, the frame's pointer becomes null too,
  // instead of keeping the note of an earlier showing, and BOKClick then skips the check.
  CurrencySelectionFrame->FDocument = FDocument;
  if (!FDocument || !FDocument->Data()) return;
  CurrencySelectionFrame->LoadFromDocument();
  DocLanguageFrame->SetSelection(static_cast<int32_t>(FDocument->Data()->Language.Value()));
}

// Writes into the note straight away and does no validation of its own; the currency check belongs
// to BOKClick, so call this after the dialog has ended with mrOk.
void TAccountingNoteAdvancedWnd::StoreToDocument() {
  if (!FDocument || !FDocument->Data()) return;
  // Set again so that the frame stores into the note FDocument points to now, even if it changed
  // after loading.
  CurrencySelectionFrame->FDocument = FDocument;
  CurrencySelectionFrame->StoreToDocument();
  // A language left unchosen keeps the note's.
  const int32_t chosen = DocLanguageFrame->GetSelection();
  // The test comes before the cast because a negative selection would turn into a huge number: -1
  // would be stored as 4294967295. Zero is a real choice and is written.
  if (chosen >= 0) FDocument->Data()->Language.SetValue(static_cast<uint32_t>(chosen));
}

// StoreToDocument does not save this choice, so the opener has to read it here while the dialog
// still exists.
int32_t TAccountingNoteAdvancedWnd::GetHeaders() const { return AccountingNoteHeadersFrame->GetHeaders(); }

// --- remarks

TAccountingNoteRemarksWnd::TAccountingNoteRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "AccountingNoteRemarksWnd", QStringLiteral("Uwagi do dokumentu"));
  // The tag and the kind on the next line together choose the phrase dictionary; changing either
  // one points the dialog at other phrases.
  SetDictionaryTag(1);
  SetDictionaryKind(kAccountingNoteRemarksDictionary);
}

// Registers factories, not windows: each call of a lambda builds a new dialog without an owner.
void RegisterAccountingNoteDialogs() {
  RegisterWindowClass("TAccountingNotePaymentsWnd", [] { return new TAccountingNotePaymentsWnd(); });
  RegisterWindowClass("TAccountingNoteAdvancedWnd", [] { return new TAccountingNoteAdvancedWnd(); });
  RegisterWindowClass("TAccountingNoteRemarksWnd", [] { return new TAccountingNoteRemarksWnd(); });
}

// The accounting note window's dialogs.
#include "docs/other/accounting/accounting_note_dialogs.h"

#include "data/accounting_note.h"
#include "data/payments.h"
#include "docs/invoices/payments/payments_frame.h"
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

TAccountingNotePaymentsWnd::TAccountingNotePaymentsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "AccountingNotePaymentsWnd", QStringLiteral("Płatności"));
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  CBStorePaymentInformation = MakeControl<QCheckBox>(this, "CBStorePaymentInformation",
                                                     DesignText(kPaymentsSection, "CBStorePaymentInformation"));
  PaymentsFrame = new TPaymentsFrame(this);
  PaymentsFrame->setObjectName(QStringLiteral("PaymentsFrame"));
  const auto button = [this](const char* name) {
    return MakeButton(this, this, name, DesignText(kPaymentsSection, name), mrNone);
  };
  BAddPayment = button("BAddPayment");
  BEditPayment = button("BEditPayment");
  BDeletePayment = button("BDeletePayment");
  BFullPayment = button("BFullPayment");
  LPaidAmount = MakeControl<QLabel>(this, "LPaidAmount");
  LRemainingAmount = MakeControl<QLabel>(this, "LRemainingAmount");
  for (QLabel* label : {LPaidAmount, LRemainingAmount}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  BOK = MakeButton(this, this, "BOK", QStringLiteral("OK"), mrOk);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BAddPayment, BEditPayment, BDeletePayment, BFullPayment}) {
    // Room around the longest caption.
    b->setMinimumWidth(b->sizeHint().width() + 12);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  auto* row = new QHBoxLayout;
  row->addWidget(PaymentsFrame, 1);
  row->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(CBStorePaymentInformation);
  layout->addLayout(row, 1);
  layout->addWidget(LPaidAmount);
  layout->addWidget(LRemainingAmount);
  layout->addLayout(ButtonRow({}, {BOK}));
  SetClientSize(640, 340);
  SetDefaultButton(BOK);
  SetCancelButton(BOK);

  PaymentsFrame->OnSelectItem = [this](TPaymentsFrame*, int) { PaymentSelected(); };
  PaymentsFrame->OnDblClick = [this](TPaymentsFrame*) { EditSelectedPayment(); };
  OnClick(CBStorePaymentInformation, [this] { CBStorePaymentInformationClick(); });
  OnClick(BAddPayment, [this] { BAddPaymentClick(); });
  OnClick(BEditPayment, [this] { EditSelectedPayment(); });
  OnClick(BDeletePayment, [this] { BDeletePaymentClick(); });
  OnClick(BFullPayment, [this] { BFullPaymentClick(); });
}

TAccountingNotePaymentsWnd::~TAccountingNotePaymentsWnd() = default;

void TAccountingNotePaymentsWnd::OnShellLoaded() { PaymentsFrame->LoadCaptions(kPaymentsSection); }

IPrompter& TAccountingNotePaymentsWnd::Prompt() const { return Prompter ? *Prompter : DefaultPrompter(); }

void TAccountingNotePaymentsWnd::LoadDocument() {
  FUpdating = true;
  FPayments.reset();
  if (FDocument) FPayments = std::make_unique<TNotePayments>(*FDocument, Prompt());
  CBStorePaymentInformation->setChecked(FPayments && FPayments->StoreTicked());
  PaymentsFrame->Prompter = &Prompt();
  Refill();
  FUpdating = false;
  UpdateControls();
}

void TAccountingNotePaymentsWnd::ReleaseDocument() {
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
  FPayments.reset();
}

void TAccountingNotePaymentsWnd::Refill() {
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
  PaymentsFrame->Payments = FDocument ? FDocument->Payments() : nullptr;
  PaymentsFrame->Refill();
}

void TAccountingNotePaymentsWnd::UpdateControls() {
  if (!FDocument || !FPayments) return;
  const tvx::accounting::TPaymentsView view =
      FPayments->View(static_cast<uint32_t>(std::max(0, PaymentsFrame->GetSelCount())));
  PaymentsFrame->SetEnabled(view.PaymentsEnabled);
  BAddPayment->setEnabled(view.PaymentsEnabled);
  BEditPayment->setEnabled(view.EditEnabled);
  BDeletePayment->setEnabled(view.DeleteEnabled);
  BFullPayment->setEnabled(view.FullPaymentEnabled);
  LPaidAmount->setEnabled(view.PaymentsEnabled);
  LRemainingAmount->setEnabled(view.PaymentsEnabled);
  LPaidAmount->setText(QString::fromStdString(view.PaidText));
  LRemainingAmount->setText(QString::fromStdString(view.RemainingText));
}

void TAccountingNotePaymentsWnd::PaymentSelected() { UpdateControls(); }

void TAccountingNotePaymentsWnd::EnsureStoreChecked() {
  if (CBStorePaymentInformation->isChecked()) return;
  FUpdating = true;
  CBStorePaymentInformation->setChecked(true);
  FUpdating = false;
}

void TAccountingNotePaymentsWnd::CBStorePaymentInformationClick() {
  if (FUpdating || !FPayments) return;
  const bool ticked = CBStorePaymentInformation->isChecked();
  // The rows let go first: unticking may free payments added in this edit.
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
  const bool wasModified = FPayments->Modified();
  if (!FPayments->StoreBoxChanged(ticked)) {
    FUpdating = true;
    CBStorePaymentInformation->setChecked(FPayments->StoreTicked());
    FUpdating = false;
  }
  FModified = FModified || (FPayments->Modified() && !wasModified);
  Refill();
  UpdateControls();
}

void TAccountingNotePaymentsWnd::BAddPaymentClick() {
  if (!FPayments) return;
  if (PaymentsFrame->NewPayment(FPayments->Remaining())) {
    FPayments->PaymentAccepted();
    FModified = true;
    EnsureStoreChecked();
  }
  UpdateControls();
}

void TAccountingNotePaymentsWnd::BFullPaymentClick() {
  if (!FPayments) return;
  if (FPayments->AddFullPayment(std::floor(KitNow()))) {
    FModified = true;
    EnsureStoreChecked();
    Refill();
  }
  UpdateControls();
}

void TAccountingNotePaymentsWnd::EditSelectedPayment() {
  if (!FPayments || PaymentsFrame->GetSelCount() != 1 || !CBStorePaymentInformation->isChecked()) return;
  if (PaymentsFrame->EditSelected()) {
    FPayments->PaymentAccepted();
    FModified = true;
  }
  UpdateControls();
}

void TAccountingNotePaymentsWnd::BDeletePaymentClick() {
  if (!FPayments) return;
  const std::vector<TPayment*> selected = PaymentsFrame->SelectedPayments();
  if (selected.empty()) return;
  PaymentsFrame->Payments = nullptr;
  PaymentsFrame->Refill();
  if (FPayments->DeletePayments(selected)) FModified = true;
  Refill();
  UpdateControls();
}

void TAccountingNotePaymentsWnd::FormShow() { FModified = false; }

void TAccountingNotePaymentsWnd::FormClose(TCloseAction&) {
  if (!FPayments) return;
  FPayments->StoreBox();
}

// --- advanced options

TAccountingNoteAdvancedWnd::TAccountingNoteAdvancedWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "AccountingNoteAdvancedWnd", QStringLiteral("Dodatkowe ustawienia dokumentu"));
  SetBorderStyle(TBorderStyle::bsDialog);
  GBTransaction = MakeControl<QGroupBox>(this, "GBTransaction", DesignText(this, "GBTransaction"));
  CurrencySelectionFrame = new TCurrencySelectionFrame(GBTransaction);
  CurrencySelectionFrame->setObjectName(QStringLiteral("CurrencySelectionFrame"));
  auto* transaction = new QVBoxLayout(GBTransaction);
  transaction->addWidget(CurrencySelectionFrame);
  GBDocument = MakeControl<QGroupBox>(this, "GBDocument", DesignText(this, "GBDocument"));
  LLanguage = MakeControl<QLabel>(GBDocument, "LLanguage", DesignText(this, "LLanguage"));
  DocLanguageFrame = new TDocLanguageFrame(GBDocument);
  DocLanguageFrame->setObjectName(QStringLiteral("DocLanguageFrame"));
  DocLanguageFrame->Load();
  LHeaders = MakeControl<QLabel>(GBDocument, "LHeaders", DesignText(this, "LHeaders"));
  AccountingNoteHeadersFrame = new TAccountingNoteHeadersFrame(GBDocument);
  AccountingNoteHeadersFrame->setObjectName(QStringLiteral("AccountingNoteHeadersFrame"));
  auto* grid = new QGridLayout(GBDocument);
  grid->addWidget(LLanguage, 0, 0);
  grid->addWidget(DocLanguageFrame, 0, 1);
  grid->addWidget(LHeaders, 1, 0);
  grid->addWidget(AccountingNoteHeadersFrame, 1, 1);
  grid->setColumnStretch(1, 1);
  BOK = MakeButton(this, this, "BOK", QStringLiteral("OK"), mrNone);
  BCancel = MakeButton(this, this, "BCancel", QStringLiteral("Anuluj"), mrCancel);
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

void TAccountingNoteAdvancedWnd::BOKClick() {
  // A rate in use must be a rate before the window may close.
  if (CurrencySelectionFrame->FDocument && !CurrencySelectionFrame->Validate()) return;
  SetModalResult(mrOk);
}

void TAccountingNoteAdvancedWnd::LoadFromDocument() {
  CurrencySelectionFrame->FDocument = FDocument;
  if (!FDocument || !FDocument->Data()) return;
  CurrencySelectionFrame->LoadFromDocument();
  DocLanguageFrame->SetSelection(static_cast<int32_t>(FDocument->Data()->Language.Value()));
}

void TAccountingNoteAdvancedWnd::StoreToDocument() {
  if (!FDocument || !FDocument->Data()) return;
  CurrencySelectionFrame->FDocument = FDocument;
  CurrencySelectionFrame->StoreToDocument();
  // A language left unchosen keeps the note's.
  const int32_t chosen = DocLanguageFrame->GetSelection();
  if (chosen >= 0) FDocument->Data()->Language.SetValue(static_cast<uint32_t>(chosen));
}

int32_t TAccountingNoteAdvancedWnd::GetHeaders() const { return AccountingNoteHeadersFrame->GetHeaders(); }

// --- remarks

TAccountingNoteRemarksWnd::TAccountingNoteRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "AccountingNoteRemarksWnd", QStringLiteral("Uwagi do dokumentu"));
  SetDictionaryTag(1);
  SetDictionaryKind(kAccountingNoteRemarksDictionary);
}

void RegisterAccountingNoteDialogs() {
  RegisterWindowClass("TAccountingNotePaymentsWnd", [] { return new TAccountingNotePaymentsWnd(); });
  RegisterWindowClass("TAccountingNoteAdvancedWnd", [] { return new TAccountingNoteAdvancedWnd(); });
  RegisterWindowClass("TAccountingNoteRemarksWnd", [] { return new TAccountingNoteRemarksWnd(); });
}

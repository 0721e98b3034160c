// The accounting note window's dialogs.
#include "features/accounting/windows/accounting_note_dialogs.h"

#include "core/data/accounting_note.h"
#include "core/data/payments.h"
#include "features/accounting/rules/accounting_note_rules.h"
#include "features/currencies/windows/currency_frames.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/layout_builder.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;
using tvx::accounting::kPaymentsSection;
using tvx::accounting::TNotePayments;

// --- payments

namespace {

using PaymentsWnd = TNotePaymentsWnd;

// Pairs the base window's button members with their control names and sets how the page behaves.
// The padding of 12 is added to a button's natural width: a button that needs 80 pixels for its
// caption must be at least 92 wide, which the payments test checks.
const TNotePaymentsForm kPaymentsForm{"AccountingNotePaymentsWnd",
                                      kPaymentsSection,
                                      {kPaymentsSection,
                                       {{&PaymentsWnd::BAddPayment, "BAddPayment"},
                                        {&PaymentsWnd::BEditPayment, "BEditPayment"},
                                        {&PaymentsWnd::BDeletePayment, "BDeletePayment"},
                                        {&PaymentsWnd::BFullPayment, "BFullPayment"}},
                                       nullptr,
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

// Puts the accounting note's payment rules behind the interface the shared payments window works
// with. FDocument must be set before the base window asks for them; without a note the answer is
// null.
std::unique_ptr<tvx::docshared::INotePayments> TAccountingNotePaymentsWnd::MakePayments(tvx::IPrompter& prompter) {
  if (!FDocument) return nullptr;
  return std::make_unique<TNotePayments>(*FDocument, prompter);
}

// --- advanced options

TAccountingNoteAdvancedWnd::TAccountingNoteAdvancedWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "AccountingNoteAdvancedWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  GBTransaction = MakeControl<QGroupBox>(this, "GBTransaction");
  CurrencySelectionFrame = MakeControl<TCurrencySelectionFrame>(GBTransaction, "CurrencySelectionFrame");
  GBDocument = MakeControl<QGroupBox>(this, "GBDocument");
  LLanguage = MakeControl<QLabel>(GBDocument, "LLanguage");
  DocLanguageFrame = MakeControl<TDocLanguageFrame>(GBDocument, "DocLanguageFrame");
  // The languages are loaded while the window is built, so that LoadFromDocument can later select
  // one of them.
  DocLanguageFrame->Load();
  LHeaders = MakeControl<QLabel>(GBDocument, "LHeaders");
  AccountingNoteHeadersFrame = MakeControl<TAccountingNoteHeadersFrame>(GBDocument, "AccountingNoteHeadersFrame");
  BOK = MakeControl<QPushButton>(this, "BOK");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  using namespace tvx::kit::layout;
  // The layout finds the controls by the names given to MakeControl above, so a renamed control
  // must be changed in both places. The outer stretch takes the spare height and keeps the buttons
  // at the bottom; the one in the row pushes them to the right.
  Column{Group{"GBTransaction", Column{"CurrencySelectionFrame"}},
         Group{"GBDocument", Form{{"LLanguage", "DocLanguageFrame"}, {"LHeaders", "AccountingNoteHeadersFrame"}}},
         Stretch{}, Row{Stretch{}, "BOK", "BCancel"}}
      .Margin(kDialogMargin)
      .Attach(*this);
  SetClientSize(470, 250);
  // Cancel closes the window by its result alone. OK gets no such result, because BOKClick must
  // check the rate first and sets mrOk itself.
  SetButtonModalResult(BCancel, mrCancel);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

// Only decides whether the window may close; nothing is written to the note here, which is left to
// StoreToDocument. The rate check is skipped when the currency frame holds no note.
void TAccountingNoteAdvancedWnd::BOKClick() {
  // A rate in use must be a rate before the window may close.
  if (CurrencySelectionFrame->FDocument && !CurrencySelectionFrame->Validate()) return;
  SetModalResult(mrOk);
}

void TAccountingNoteAdvancedWnd::LoadFromDocument() {
  // The frame gets the pointer before the null check, so that loading without a note also clears
  // the one it held, and BOKClick then has no rate to check.
  CurrencySelectionFrame->FDocument = FDocument;
  if (!FDocument || !FDocument->Data()) return;
  CurrencySelectionFrame->LoadFromDocument();
  DocLanguageFrame->SetSelection(static_cast<int32_t>(FDocument->Data()->Language.Value()));
}

// Writes the currency choices and the language back to the note. The printed headers are not among
// them; they are read through GetHeaders.
void TAccountingNoteAdvancedWnd::StoreToDocument() {
  if (!FDocument || !FDocument->Data()) return;
  // The note is handed over again, so storing works on the current FDocument even if it was
  // changed after loading.
  CurrencySelectionFrame->FDocument = FDocument;
  CurrencySelectionFrame->StoreToDocument();
  // A language left unchosen keeps the note's.
  const int32_t chosen = DocLanguageFrame->GetSelection();
  // Zero is a language like the others, so only a negative selection is passed over. The check
  // must come before the cast: -1 would turn into 4294967295.
  if (chosen >= 0) FDocument->Data()->Language.SetValue(static_cast<uint32_t>(chosen));
}

// The choice is kept nowhere but in the frame, so it must be read while the window still exists.
int32_t TAccountingNoteAdvancedWnd::GetHeaders() const { return AccountingNoteHeadersFrame->GetHeaders(); }

// --- remarks

TAccountingNoteRemarksWnd::TAccountingNoteRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  // The shared remarks window does the work; this class picks its design and, by tag 1 and kind 4
  // together, the phrases offered.
  SetFormDesign(this, "AccountingNoteRemarksWnd");
  SetDictionaryTag(1);
  SetDictionaryKind(kAccountingNoteRemarksDictionary);
}

// The names registered here are the ones the window roads below refer to, so the two lists must be
// kept alike. The factories make the windows without an owner.
void RegisterAccountingNoteDialogs() {
  RegisterWindowClass("TAccountingNotePaymentsWnd", [] { return new TAccountingNotePaymentsWnd(); });
  RegisterWindowClass("TAccountingNoteAdvancedWnd", [] { return new TAccountingNoteAdvancedWnd(); });
  RegisterWindowClass("TAccountingNoteRemarksWnd", [] { return new TAccountingNoteRemarksWnd(); });
  // The note's dialogs, each opened by its button in the note's window.
  for (const auto& [window, button] :
       {std::pair{"TAccountingNotePaymentsWnd", "BPayments"}, std::pair{"TAccountingNoteAdvancedWnd", "BAdvanced"},
        std::pair{"TAccountingNoteRemarksWnd", "BRemarks"}})
    tvx::kit::RegisterWindowRoad(window, {.DocumentKind = Qmdataspace::dkAccountingNote, .Button = button});
}

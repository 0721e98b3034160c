// The exchange-rate date prompt.
#include "features/currencies/windows/update_currency_rates_wnd.h"

#include "ui/kit/calendar_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

// Asks the user for a rates date in a modal dialog. AskRatesDate shows the single shared instance,
// which is built on first use, and reads its date only when the result is mrOk. The date lives in
// DateFrame alone, so it carries over from one showing to the next until the instance is freed.
TUpdateCurrencyRatesWnd::TUpdateCurrencyRatesWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "UpdateCurrencyRatesWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  Label1 = MakeControl<QLabel>(this, "Label1");
  Label1->setWordWrap(true);
  DateFrame = MakeDateFrame(this); // the window's title names it
  Label2 = MakeControl<QLabel>(this, "Label2");
  Label2->setWordWrap(true);
  Bevel2 = MakeControl<QFrame>(this, "Bevel2");
  Bevel2->setFrameShape(QFrame::HLine);
  Bevel2->setFrameShadow(QFrame::Sunken);
  BProceed = MakeButton(this, this, "BProceed", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(Label1);
  layout->addWidget(DateFrame);
  layout->addWidget(Label2);
  layout->addWidget(Bevel2);
  layout->addLayout(ButtonRow({}, {BProceed, BCancel}));
  SetClientSize(380, 170);
  SetDefaultButton(BProceed);
  SetCancelButton(BCancel);
  // TDateTime counts in days, so taking away 1 goes back exactly 24 hours.
  SetDate(KitNow() - 1);
}

TDateTime TUpdateCurrencyRatesWnd::GetDate() const { return DateFrame->Date(); }

void TUpdateCurrencyRatesWnd::SetDate(TDateTime date) { DateFrame->SetDate(date); }

namespace {
TUpdateCurrencyRatesWnd* GInstance = nullptr;
} // namespace

TUpdateCurrencyRatesWnd& UpdateCurrencyRatesWnd() {
  // Made without an owner, so it lives until FreeUpdateCurrencyRatesWnd deletes it.
  if (!GInstance) GInstance = new TUpdateCurrencyRatesWnd();
  return *GInstance;
}

void FreeUpdateCurrencyRatesWnd() {
  delete GInstance;
  // Cleared so that the next use builds a new dialog and a second call here does nothing;
  // references got earlier are no longer valid.
  GInstance = nullptr;
}

std::optional<TDateTime> AskRatesDate() {
  TUpdateCurrencyRatesWnd& dialog = UpdateCurrencyRatesWnd();
  if (dialog.ShowModal() != mrOk) return std::nullopt;
  return dialog.GetDate();
}

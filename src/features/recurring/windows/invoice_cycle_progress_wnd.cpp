// The progress window of recurring generation.
#include "features/recurring/windows/invoice_cycle_progress_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"

#include <QPushButton>

namespace {
constexpr const char* kCycleProgressSection = "INVOICECYCLEPROGRESSWND";
} // namespace

TInvoiceCycleProgressWnd::TInvoiceCycleProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  tvx::kit::SetFormDesign(this, "InvoiceCycleProgressWnd");
  // The base's button sets the flag at once; this one asks first.
  QObject::disconnect(BAbort, &QPushButton::clicked, nullptr, nullptr);
  // Connected after the disconnect, which removes every handler of the click and would take this
  // one too.
  tvx::kit::OnClick(BAbort, tvx::kit::TCommandKind::Acts, [this] { BAbortClick(); });
}

void TInvoiceCycleProgressWnd::BAbortClick() {
  tvx::IPrompter& prompter = Prompter ? *Prompter : tvx::kit::DefaultPrompter();
  // The click is handled while the run processes messages, so generation waits for the answer.
  if (prompter.Ask(kCycleProgressSection, "AbortPrompt")) Aborted = true;
}

namespace tvx::recurring {

void TWindowCycleProgress::Start() {
  FWindow.Reset();
  if (FOwner) FOwner->setEnabled(false);
  FWindow.show();
}

// Without the leading colons this would call itself without end.
void TWindowCycleProgress::ProcessMessages() { ::ProcessMessages(); }

void TWindowCycleProgress::Finish() {
  // Enabled before the window closes, so that focus can return to the owner and not pass to
  // another window.
  if (FOwner) FOwner->setEnabled(true);
  FWindow.close();
}

} // namespace tvx::recurring

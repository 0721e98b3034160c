// The progress window of recurring generation.
#include "docs/invoices/recurring/invoice_cycle_progress_wnd.h"

#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/prompter.h"

#include <QPushButton>

namespace {
// Runs a progress window that can be cancelled: Start shows it and disables the owner, and Finish
// reverses both. Confirming the abort prompt only sets Aborted; nothing here stops the work
// itself.
constexpr const char* kCycleProgressSection = "INVOICECYCLEPROGRESSWND";
} // namespace

TInvoiceCycleProgressWnd::TInvoiceCycleProgressWnd(QWidget* owner) : TProgressWnd(owner) {
  tvx::kit::SetFormDesign(this, "InvoiceCycleProgressWnd", QStringLiteral("Tworzenie dokumentów"));
  // The base's button sets the flag at once; this one asks first.
  QObject::disconnect(BAbort, &QPushButton::clicked, nullptr, nullptr);
  tvx::kit::OnClick(BAbort, [this] { BAbortClick(); });
}

void TInvoiceCycleProgressWnd::BAbortClick() {
  tvx::kit::IPrompter& prompter = Prompter ? *Prompter : tvx::kit::DefaultPrompter();
  if (prompter.Ask(kCycleProgressSection, "AbortPrompt")) Aborted = true;
}

namespace tvx::recurring {

void TWindowCycleProgress::Start() {
  FWindow.Reset();
  if (FOwner) FOwner->setEnabled(false);
  FWindow.show();
}

// The leading :: reaches the global function; without it the method would call itself without end.
void TWindowCycleProgress::ProcessMessages() { ::ProcessMessages(); }

void TWindowCycleProgress::Finish() {
  // The owner is enabled before the window closes, because a disabled window cannot take the
  // activation back.
  if (FOwner) FOwner->setEnabled(true);
  FWindow.close();
}

} // namespace tvx::recurring

// TInvoiceCycleProgressWnd: the progress of a generation run, whose abort button asks first; and
// the run's view of it with the window it disables meanwhile.
#pragma once

#include "features/recurring/rules/cycle_generation.h"
#include "ui/kit/progress_wnd.h"

class TInvoiceCycleProgressWnd : public TProgressWnd {
  Q_OBJECT

public:
  explicit TInvoiceCycleProgressWnd(QWidget* owner = nullptr);

  // Sets the abort flag unless the user answers No to the question.
  virtual void BAbortClick();

  QPushButton* AbortButton() const { return BAbort; }
  // The prompter of the question; the kit's boxes unless set.
  tvx::IPrompter* Prompter = nullptr;
};

namespace tvx::recurring {

// The generation's progress on the window: the owner disabled and the progress shown without
// modality for the run, pending events run once per customer.
class TWindowCycleProgress : public ICycleProgress {
public:
  TWindowCycleProgress(TInvoiceCycleProgressWnd& window, QWidget* owner) : FWindow(window), FOwner(owner) {}
  void Start() override;
  void ProcessMessages() override;
  bool Aborted() const override { return FWindow.Aborted; }
  void SetText(const std::string& text) override { FWindow.SetText(text); }
  void SetPosition(int position) override { FWindow.SetPosition(position); }
  void Finish() override;

private:
  TInvoiceCycleProgressWnd& FWindow;
  QWidget* FOwner;
};

} // namespace tvx::recurring

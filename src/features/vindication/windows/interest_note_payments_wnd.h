// TInterestNotePaymentsWnd: the payments received for one interest note, the notes' payments
// window on the interest note's rules.
#pragma once

#include "features/documents/windows/note_payments_wnd.h"

namespace Qmdataspace {
class TInterestNote;
} // namespace Qmdataspace

class TInterestNotePaymentsWnd : public TNotePaymentsWnd {
  Q_OBJECT

public:
  explicit TInterestNotePaymentsWnd(QWidget* owner = nullptr);

  Qmdataspace::TInterestNote* FDocument = nullptr; // not owned

protected:
  std::unique_ptr<tvx::docshared::INotePayments> MakePayments(tvx::IPrompter& prompter) override;
};

// The window of the kit's door, made on first use.
TInterestNotePaymentsWnd& InterestNotePaymentsWnd();
// Registers the class "TInterestNotePaymentsWnd" in the kit's door, opened by the interest note's
// "BPayments".
void RegisterInterestNotePaymentsWnd();

// The interest note's payments window.
#include "features/vindication/windows/interest_note_payments_wnd.h"

#include "core/data/interest_note.h"
#include "features/vindication/rules/interest_note_rules.h"
#include "ui/kit/window_door.h"

using namespace tvx::kit;
using namespace tvx::vindication;

namespace {

using PaymentsWnd = TNotePaymentsWnd;

// The one form description given to every instance by the constructor. Each button entry pairs the
// address of a base-class pointer member with an object name, so both halves of an entry must
// speak of the same button.
const TNotePaymentsForm kForm{"InterestNotePaymentsWnd",
                              kInterestNotePaymentsSection,
                              {kInterestNotePaymentsSection,
                               {{&PaymentsWnd::BAddPayment, "BAddPayment"},
                                {&PaymentsWnd::BEditPayment, "BEditPayment"},
                                {&PaymentsWnd::BDeletePayment, "BDeletePayment"},
                                {&PaymentsWnd::BFullPayment, "BFullPayment"}}},
                              580,
                              340,
                              /*EditOneWhileStored=*/false,
                              /*FullPaymentRefills=*/false};

} // namespace

TInterestNotePaymentsWnd::TInterestNotePaymentsWnd(QWidget* owner) : TNotePaymentsWnd(kForm, owner) {}

std::unique_ptr<tvx::docshared::INotePayments> TInterestNotePaymentsWnd::MakePayments(tvx::IPrompter& prompter) {
  // FDocument is null except while the note window has this dialog open, so a null result stands
  // for a window with no note.
  if (!FDocument) return nullptr;
  return std::make_unique<TInterestNotePayments>(*FDocument, prompter);
}

// The cast relies on this class name being the one registered in RegisterInterestNotePaymentsWnd;
// change both together.
TInterestNotePaymentsWnd& InterestNotePaymentsWnd() {
  return DoorWindowAs<TInterestNotePaymentsWnd>("TInterestNotePaymentsWnd");
}

void RegisterInterestNotePaymentsWnd() {
  // The cast gives the lambda the return type QWidget*. The window is made without an owner.
  RegisterDoorWindow("TInterestNotePaymentsWnd", [] { return static_cast<QWidget*>(new TInterestNotePaymentsWnd()); },
                     {.DocumentKind = Qmdataspace::dkInterestNote, .Button = "BPayments"});
}

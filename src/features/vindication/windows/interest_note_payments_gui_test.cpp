// The interest note's payments window offscreen, driven by control name: the box off disables all
// but itself and OK, the store box's questions (also for a payment added in this show), ticking
// keeps the payments, no full payment over an overpaid note, the labels, and the modified flag.
#include "core/base/testing/scripted_prompter.h"
#include "core/data/interest_note.h"
#include "core/data/payments.h"
#include "core/markup/testing/invoice_printing.h"
#include "features/documents/windows/payments_frame.h"
#include "features/vindication/windows/interest_note_payments_wnd.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

constexpr const char* kPayments = "INTERESTNOTEPAYMENTSWND";

class InterestNotePaymentsWindow : public tvx::print::testing::TPrintingTest {
protected:
  InterestNotePaymentsWindow()
      : Owned((tvx::kit::testing::EnsureApplication(), std::make_unique<TInterestNotePaymentsWnd>())) {}
  void SetUp() override {
    TPrintingTest::SetUp();
    Note.Data()->BaseCurrency.SetValue(kHomeCurrencyId);
    Note.VindicationData()->InterestMode.SetValue(imRecordRate);
    TInterestNoteRecord& record = *Note.Records()->NewItem();
    record.Amount.SetValue(Currency::FromCents(25000));
    record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
    record.PaymentDate.SetValue(EncodeDate(2012, 4, 10));
    record.InterestRate.SetValue(0.13);
    Window.Prompter = &Prompter;
  }
  void TearDown() override {
    Owned.reset();
    TPrintingTest::TearDown();
  }
  void Open() {
    Window.FDocument = &Note;
    Window.LoadDocument();
    Window.show();
    Window.FModified = false;
    TGuiDriver::ProcessEvents();
  }
  void AddPayment(int64_t cents) {
    TPayment* payment = Note.Payments()->NewItem();
    payment->Amount.SetValue(Currency::FromCents(cents));
    payment->Date.SetValue(EncodeDate(2012, 5, 2));
  }

  tvx::kit::testing::TFakeServices Services;
  TScriptedPrompter Prompter;
  TInterestNote Note;
  std::unique_ptr<TInterestNotePaymentsWnd> Owned;
  TInterestNotePaymentsWnd& Window = *Owned;
};

TEST_F(InterestNotePaymentsWindow, TheBoxOffLeavesOnlyItselfAndOk) {
  Open();
  EXPECT_FALSE(Window.CBStorePaymentInformation->isChecked());
  EXPECT_TRUE(Window.CBStorePaymentInformation->isEnabled());
  EXPECT_TRUE(Window.BOK->isEnabled());
  for (QWidget* control :
       std::initializer_list<QWidget*>{Window.BAddPayment, Window.BEditPayment, Window.BDeletePayment,
                                       Window.BFullPayment, Window.LPaidAmount, Window.LRemainingAmount})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  TGuiDriver::SaveScreenshot(&Window, "interest_note_payments_off.png");

  // Ticked: full payment of the 5,33 due, then nothing more is due.
  TGuiDriver::Click(Window.CBStorePaymentInformation);
  EXPECT_TRUE(Window.BFullPayment->isEnabled());
  TGuiDriver::Click(Window.BFullPayment);
  EXPECT_EQ(Note.Payments()->PaidAmount(), Currency::FromCents(533));
  EXPECT_EQ(TGuiDriver::Text(Window.LPaidAmount), "Zapłacono: 5,33 zł");
  EXPECT_FALSE(Window.BFullPayment->isEnabled());
  EXPECT_TRUE(Window.FModified);
  TGuiDriver::SaveScreenshot(&Window, "interest_note_payments.png");

  // Unticking over the payment added in this show asks; No keeps box and payment.
  Prompter.Expect(TPromptKind::Question, kPayments, "DeletePaymentInformationPrompt", false);
  TGuiDriver::Click(Window.CBStorePaymentInformation);
  EXPECT_TRUE(Window.CBStorePaymentInformation->isChecked());
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 1u);
  // Yes deletes it; unticking an empty list later asks nothing.
  Prompter.Expect(TPromptKind::Question, kPayments, "DeletePaymentInformationPrompt", true);
  TGuiDriver::Click(Window.CBStorePaymentInformation);
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 0u);
  EXPECT_FALSE(Note.NoteData()->StorePaymentInformation.Value());
  TGuiDriver::Click(Window.CBStorePaymentInformation);
  TGuiDriver::Click(Window.CBStorePaymentInformation);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(InterestNotePaymentsWindow, TickingKeepsThePaymentsAndAnOverpaidNoteHasNoFullPayment) {
  AddPayment(2533);
  Open();
  // Ticking over payments kept from before deletes none.
  TGuiDriver::Click(Window.CBStorePaymentInformation);
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 1u);
  EXPECT_FALSE(Window.FModified);
  EXPECT_EQ(TGuiDriver::Text(Window.LRemainingAmount), "Pozostało do zapłaty: -20,00 zł");
  EXPECT_FALSE(Window.BFullPayment->isEnabled()) << "nothing is due on an overpaid note";
  Window.BFullPaymentClick();
  EXPECT_EQ(Note.Payments()->CountNotDeleted(), 1u);
  // Closing writes the box into the note.
  Window.close();
  EXPECT_TRUE(Note.NoteData()->StorePaymentInformation.Value());
  EXPECT_TRUE(Prompter.Done());
}

} // namespace

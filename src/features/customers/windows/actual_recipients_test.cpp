// The payer and receiver: entries loaded and stored, the four checks in order, the dialog's OK
// and Cancel.
#include "core/base/testing/scripted_prompter.h"
#include "core/data/customer.h"
#include "core/translation/testing/language_fixture.h"
#include "features/customers/windows/actual_recipients_wnd.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tvx::customers;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;
using namespace tvx::translation::testing;
using Qmdataspace::TCustomer;

namespace {

// Tests the payer and receiver rules at two levels. The first tests call TActualRecipientsLogic
// directly on a customer, with a scripted prompter giving the answers to its questions. The
// fixture tests then run the dialog itself, with a driver typing and clicking while ShowModal is
// active. Each scripted prompt and each modal handler has to be registered before the action that
// triggers it.
constexpr const char* kSection = "ACTUALRECIPIENTSFRAME";
// Fails the NIP checksum: the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 give 230 for the first nine
// digits, and 230 mod 11 is 10, which no single check digit can match.
constexpr const char* kBadNip = "1234567890";
// Passes the checksum: the weighted sum is 118, and 118 mod 11 is 8, the last digit.
constexpr const char* kGoodNip = "1234563218";

uint32_t LiveEntries(const TCustomer& c) { return c.ActualRecipients()->CountNotDeleted(); }

TEST(ActualRecipients, LoadsEmptyGroupsForACustomerWithoutEntries) {
  TCustomer customer;
  TActualRecipientsLogic logic;
  logic.FCustomer = &customer;
  const TActualRecipientsEntries e = logic.LoadEntries();
  // The joined texts are empty only if each of them is.
  EXPECT_EQ(e.Payer.Name + e.Payer.Address + e.Payer.Nip + e.Receiver.Name, "");
  EXPECT_FALSE(e.Payer.Use);
  EXPECT_FALSE(e.Receiver.Use);
}

TEST(ActualRecipients, MakesAnEntryOnlyForATickOrSomeTextAndKeepsEmptiedEntries) {
  TCustomer customer;
  TActualRecipientsLogic logic;
  logic.FCustomer = &customer;
  // Blanks alone make no entry; a VAT ID alone makes a receiver without a name.
  logic.StoreEntries({{"  ", "\n", " ", false}, {"", "", kGoodNip, false}});
  // ASSERT rather than EXPECT, because the lines below dereference the receiver.
  ASSERT_EQ(LiveEntries(customer), 1u);
  ASSERT_NE(customer.ActualRecipients()->Receiver(), nullptr);
  EXPECT_EQ(customer.ActualRecipients()->Receiver()->Customer()->Nip.AsText(), kGoodNip);
  EXPECT_EQ(customer.ActualRecipients()->Receiver()->Customer()->Name.AsText(), "");
  TScriptedPrompter prompter;
  // The nameless receiver passes because it is not used, and its VAT ID is valid, so no prompt is
  // scripted.
  EXPECT_TRUE(logic.CheckEntries(logic.LoadEntries(), prompter).Passed());

  // A tick alone makes a payer; texts are trimmed.
  logic.StoreEntries({{" Płatnik Sp. z o.o. ", " ul. Długa 1 ", "", true}, {"", "", kGoodNip, false}});
  ASSERT_NE(customer.ActualRecipients()->Payer(), nullptr);
  EXPECT_EQ(customer.ActualRecipients()->Payer()->Customer()->Name.AsText(), "Płatnik Sp. z o.o.");
  EXPECT_EQ(customer.ActualRecipients()->Payer()->Customer()->Address.AsText(), "ul. Długa 1");
  EXPECT_TRUE(customer.ActualRecipients()->UsePayer());

  // Emptied entries stay, with empty texts.
  logic.StoreEntries({});
  // Both entries are still counted after being stored blank, since storing empties an existing
  // entry and does not remove it.
  EXPECT_EQ(LiveEntries(customer), 2u);
  EXPECT_EQ(customer.ActualRecipients()->Receiver()->Customer()->Nip.AsText(), "");
  EXPECT_FALSE(customer.ActualRecipients()->UsePayer());
}

// Table test in which each case lists the exact prompts expected, in order, and the control that
// should get the focus.
TEST(ActualRecipients, ChecksUsedNamesFirstThenVatIdsInOrder) {
  struct Case {
    const char* What;
    TActualRecipientsEntries Entries;
    std::vector<std::pair<std::string, bool>> Prompts; // key, answer
    // Empty when the check is expected to pass.
    std::string Focus;
  };
  // The first two cases carry further mistakes on purpose, such as a wrong payer VAT ID, to show
  // that a missing name ends the check before they are reached. The last case shows that a PL
  // prefix is accepted.
  const Case cases[] = {
      {"used payer without name",
       {{" ", "", kBadNip, true}, {"", "", "", true}},
       {{"ErrorNoPayerName", true}},
       "EPayerName"},
      {"used receiver without name",
       {{"P", "", kBadNip, true}, {"", "", "", true}},
       {{"ErrorNoReceiverName", true}},
       "EReceiverName"},
      {"wrong payer VAT ID, No",
       {{"P", "", kBadNip, false}, {"R", "", kBadNip, false}},
       {{"SuspectedPayerNIPPrompt", false}},
       "EPayerNIP"},
      {"both wrong, Yes then No",
       {{"P", "", kBadNip, false}, {"R", "", kBadNip, false}},
       {{"SuspectedPayerNIPPrompt", true}, {"SuspectedReceiverNIPPrompt", false}},
       "EReceiverNIP"},
      {"both wrong, Yes to both",
       {{"P", "", kBadNip, false}, {"R", "", kBadNip, false}},
       {{"SuspectedPayerNIPPrompt", true}, {"SuspectedReceiverNIPPrompt", true}},
       ""},
      {"unused and right", {{"", "", kGoodNip, false}, {"", "", "PL" + std::string(kGoodNip), false}}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TScriptedPrompter prompter;
    // The prompt kind follows from the key: those starting with "Error" are plain messages, the
    // others are questions whose scripted answer counts.
    for (const auto& [key, answer] : c.Prompts)
      prompter.Expect(key.rfind("Error", 0) == 0 ? tvx::TPromptKind::Error : tvx::TPromptKind::Question, kSection, key,
                      answer);
    TActualRecipientsLogic logic;
    EXPECT_EQ(logic.CheckEntries(c.Entries, prompter).FocusControl, c.Focus);
    // Catches a scripted prompt that never came, which the focus comparison alone could miss.
    EXPECT_TRUE(prompter.Done());
  }
}

// Prepares a dialog whose customer already has a receiver named "Odbiorca" but no payer, loaded
// into the controls. The tests can then tell an untouched entry from a changed one, and a missing
// entry from a new one.
class RecipientsDialog : public ::testing::Test {
protected:
  RecipientsDialog() {
    // Replaces the frame's prompter, so that its messages are answered by the script.
    Wnd.ActualRecipientsFrame->Prompter = &Prompter;
    TActualRecipient* receiver = Customer.ActualRecipients()->ReceiverOrNew();
    receiver->Customer()->Name.SetAsText("Odbiorca");
    Wnd.FCustomer = &Customer;
    // Comes last, because it reads the customer that the lines above set up.
    Wnd.LoadControls();
  }
  using TActualRecipient = Qmdataspace::TActualRecipient;

  // Member order matters: the driver, language, services, prompter and customer are built before
  // the window and destroyed after it.
  TGuiDriver Driver;
  TActiveLanguage English{kGuiEnglishPart1};
  TFakeServices Services;
  TScriptedPrompter Prompter;
  TCustomer Customer;
  TActualRecipientsWnd Wnd;
};

TEST_F(RecipientsDialog, CancelWritesNothingOfWhatWasTyped) {
  Driver.ExpectModal<TActualRecipientsWnd>([](TActualRecipientsWnd& w) {
    TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "EPayerName"), "Nowy płatnik");
    TGuiDriver::Find<QLineEdit>(&w, "EReceiverName")->setText("Zmieniony");
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
  });
  EXPECT_EQ(Wnd.ShowModal(), mrCancel);
  // Still null: text typed into the payer's name creates no entry until the controls are stored.
  EXPECT_EQ(Customer.ActualRecipients()->Payer(), nullptr);
  EXPECT_EQ(Customer.ActualRecipients()->Receiver()->Customer()->Name.AsText(), "Odbiorca");
}

TEST_F(RecipientsDialog, OkIsRefusedForAUsedPayerWithoutNameAndFocusesIt) {
  // Scripted once only, since the second click on OK finds a name and should raise no message.
  Prompter.Expect(tvx::TPromptKind::Error, kSection, "ErrorNoPayerName");
  Driver.ExpectModal<TActualRecipientsWnd>([](TActualRecipientsWnd& w) {
    TGuiDriver::Click(TGuiDriver::Find<QCheckBox>(&w, "CBUsePayer"));
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BOK"));
    // The window is still open after the first OK, so the refusal did not end the modal run.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), TGuiDriver::Find<QLineEdit>(&w, "EPayerName"));
    TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "EPayerName"), "Płatnik");
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BOK"));
  });
  ASSERT_EQ(Wnd.ShowModal(), mrOk);
  // The calling side stores the controls after mrOk, as the counterpart of LoadControls in the
  // fixture; the payer is checked only after that.
  Wnd.StoreControls();
  ASSERT_NE(Customer.ActualRecipients()->Payer(), nullptr);
  EXPECT_EQ(Customer.ActualRecipients()->Payer()->Customer()->Name.AsText(), "Płatnik");
  EXPECT_TRUE(Customer.ActualRecipients()->UsePayer());
}

} // namespace

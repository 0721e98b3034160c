// The party frame: its layout in every setting, storing and checking its entries, and the frame's
// controls bound to those rules.
#include "features/customers/windows/customer_frame.h"

#include "core/base/testing/scripted_prompter.h"
#include "core/data/customer.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>

using namespace tvx::customers;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;
using namespace tvx::translation::testing;
using Qmdataspace::TCustomer;

namespace {

// Splits at white space; an empty text gives an empty set, which the layout test reads as "none of
// the group".
std::set<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::set<std::string> words;
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

// Runs the rules alone, without a frame: each row gives a setting and the exact controls expected
// visible and enabled.
TEST(CustomerFrameLayout, ShowsAndEnablesTheControlsOfEachSetting) {
  // Only the controls in these two groups are compared. A name that appears in a row but not in
  // its group is never looked at, so add a new control here as well as in the rows.
  const char* const shownGroup[] = {"SBName",   "SBNIP",     "SBPESEL",           "EName",
                                    "EPESEL",   "EIDNo",     "EIDIssuer",         "IDDateFrame",
                                    "EAccount", "EDiscount", "BActualRecipients", "CBSupplierIsPerson"};
  const char* const enabledGroup[] = {"SBName", "SBNIP", "EName",     "MAddress",
                                      "EPESEL", "EIDNo", "EIDIssuer", "IDDateFrame"};
  // Visible and Enabled are independent. With the pick buttons off, SBName is missing from Visible
  // but still listed in Enabled.
  struct Case {
    uint8_t Mode;
    uint32_t Category;
    bool Undefined, ReceiverAndPayer, Pick;
    const char* Visible;
    const char* Enabled;
  };
  // These are the whole enabled group and the part left when the person's data are closed. Mode 2
  // shows the difference: category 1 opens all eight, while category 2 still shows EPESEL but
  // keeps it disabled.
  const char* all = "SBName SBNIP EName MAddress EPESEL EIDNo EIDIssuer IDDateFrame";
  const char* noPerson = "SBName SBNIP EName MAddress";
  const Case cases[] = {
      {0, 1, false, false, true, "SBName SBNIP EName", noPerson},
      {0, 1, false, true, true, "SBName SBNIP EName BActualRecipients", noPerson},
      {0, 2, true, false, true, "SBName SBNIP EName", ""},
      {0, 1, true, true, true, "SBName SBNIP EName BActualRecipients", ""},
      {1, 1, false, false, true, "SBName SBNIP SBPESEL EName EPESEL EIDNo EIDIssuer IDDateFrame EAccount EDiscount",
       all},
      {1, 2, false, false, true, "SBName SBNIP SBPESEL EName EPESEL EIDNo EIDIssuer IDDateFrame EAccount EDiscount",
       all},
      {1, 1, false, true, true, "SBName SBNIP EName EIDNo EIDIssuer IDDateFrame EAccount EDiscount", all},
      {1, 1, false, false, false, "EName EPESEL EIDNo EIDIssuer IDDateFrame EAccount EDiscount", all},
      {1, 2, true, false, true, "SBName SBNIP SBPESEL EName EPESEL EIDNo EIDIssuer IDDateFrame EAccount EDiscount",
       "EPESEL EIDNo EIDIssuer IDDateFrame"},
      {2, 1, false, false, true,
       "SBName SBNIP SBPESEL EName EPESEL EIDNo EIDIssuer IDDateFrame EAccount CBSupplierIsPerson", all},
      {2, 2, false, false, true, "SBName SBNIP EName EPESEL EIDNo EIDIssuer IDDateFrame EAccount CBSupplierIsPerson",
       noPerson},
      {2, 2, false, true, true, "SBName SBNIP EName EIDNo EIDIssuer IDDateFrame EAccount CBSupplierIsPerson", noPerson},
      {2, 1, true, true, true, "SBName SBNIP EName EIDNo EIDIssuer IDDateFrame EAccount CBSupplierIsPerson",
       "EPESEL EIDNo EIDIssuer IDDateFrame"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.Mode) + ", category " + std::to_string(c.Category) + ", undefined " +
                 std::to_string(c.Undefined) + ", receiver and payer " + std::to_string(c.ReceiverAndPayer) +
                 ", pick buttons " + std::to_string(c.Pick));
    // The setting is filled by position, in another order than Case: the pick flag comes second
    // and the category last.
    const auto layout = CustomerFrameLayout({c.Mode, c.Pick, c.Undefined, c.ReceiverAndPayer, c.Category});
    const std::set<std::string> visible = Words(c.Visible), enabled = Words(c.Enabled);
    // Checks both directions: a listed control must be visible, and one of the group that is not
    // listed must be hidden.
    for (const char* control : shownGroup)
      EXPECT_EQ(StateOf(layout, control).Visible, visible.count(control) == 1) << control;
    for (const char* control : enabledGroup)
      EXPECT_EQ(StateOf(layout, control).Enabled, enabled.count(control) == 1) << control;
  }
}

// Tests the rules with a customer and a scripted prompter but no widgets. The PESEL set here has a
// right check digit, so it raises no question unless a test replaces it.
struct FrameLogic : public ::testing::Test {
  FrameLogic() {
    Logic.FCustomer = &Party;
    Party.Name.SetAsText("Stara nazwa");
    Party.Address.SetAsText("Stary adres");
    Party.Account.SetAsText("11 2222 3333");
    Party.Pesel.SetAsText("44051401359");
  }
  // Dereferences the result directly, which relies on the constructor having set FCustomer.
  TCustomerFrameEntries Entries() const { return *Logic.LoadEntries(); }

  TCustomer Party;
  TCustomerFrameLogic Logic;
  TScriptedPrompter Prompter;
};

// The party holds a name and an address from the fixture, so the empty entries come from the flag
// and not from an empty customer.
TEST_F(FrameLogic, UndefinedRecipientPassesWithoutNameAndClearsNameAndAddress) {
  Logic.FMode = cfmDocumentParty;
  Logic.FUndefinedRecipient = true;
  TCustomerFrameEntries e = Entries();
  EXPECT_EQ(e.Name, "");
  EXPECT_EQ(e.Address, "");
  // Even a name that gets into the entries passes the check and is dropped on storing.
  e.Name = "Wpisana";
  EXPECT_TRUE(Logic.CheckEntries(e, Prompter).Passed());
  Logic.StoreEntries(e);
  EXPECT_EQ(Party.Name.AsText(), "");
  EXPECT_EQ(Party.Address.AsText(), "");

  Logic.FUndefinedRecipient = false;
  // With the flag off a name is required, and one made of blanks does not count.
  e.Name = "   ";
  Prompter.Expect(tvx::TPromptKind::Error, "CUSTOMERFRAME", "ErrorNoName");
  EXPECT_EQ(Logic.CheckEntries(e, Prompter).FocusControl, "EName");
}

// Besides the question itself, the cases pin when it is left out: a foreign VAT ID, a document
// party and a supplier who is no person raise none.
TEST_F(FrameLogic, QuestionsASuspectVatIdAndPeselOnlyWhenPersonDataApply) {
  struct Case {
    const char* What;
    uint8_t Mode;
    uint32_t Category;
    const char* Nip;
    const char* Pesel;
    // The questions expected, in order, with the answer given to each; true is Yes and accepts the
    // suspect number.
    std::vector<std::pair<const char*, bool>> Prompts;
    const char* Focus;
  };
  // The weighted sum of 1234567890 is 230, which leaves 10 modulo 11, and no check digit can match
  // that; 1234563218 gives 118, which leaves 8, its last digit. For PESEL 44051401358 the sum is
  // 101, so the last digit would have to be 9, not 8.
  const Case cases[] = {
      {"wrong NIP, No", cfmDocumentParty, 1, "1234567890", "", {{"SuspectedNIPPrompt", false}}, "ENIP"},
      {"wrong NIP, Yes", cfmDocumentParty, 1, " 1234567890 ", "", {{"SuspectedNIPPrompt", true}}, ""},
      {"right NIP", cfmCustomerRecord, 1, "1234563218", "", {}, ""},
      {"EU VAT ID", cfmCustomerRecord, 1, "DE123456789", "", {}, ""},
      {"wrong PESEL of a record, No",
       cfmCustomerRecord,
       2,
       "",
       "44051401358",
       {{"SuspectedPESELPrompt", false}},
       "EPESEL"},
      {"wrong PESEL of a person supplier, Yes",
       cfmRRSupplier,
       1,
       "",
       "44051401358",
       {{"SuspectedPESELPrompt", true}},
       ""},
      {"wrong PESEL of another supplier", cfmRRSupplier, 2, "", "44051401358", {}, ""},
      {"wrong PESEL of a document party", cfmDocumentParty, 1, "", "44051401358", {}, ""},
      {"both wrong, Yes, No",
       cfmCustomerRecord,
       1,
       "1234567890",
       "44051401358",
       {{"SuspectedNIPPrompt", true}, {"SuspectedPESELPrompt", false}},
       "EPESEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A new prompter for each case keeps a question left unasked in one from satisfying the next.
    TScriptedPrompter prompter;
    for (const auto& [key, answer] : c.Prompts)
      prompter.Expect(tvx::TPromptKind::Question, "CUSTOMERFRAME", key, answer);
    Logic.FMode = c.Mode;
    // The category has to be set before the check, since for a supplier it decides whether the
    // PESEL is looked at.
    Party.Category.SetValue(c.Category);
    TCustomerFrameEntries e = Entries();
    e.Nip = c.Nip;
    e.Pesel = c.Pesel;
    // An empty name means the check passed; otherwise it is the control to focus.
    EXPECT_EQ(Logic.CheckEntries(e, prompter).FocusControl, c.Focus);
    // Fails if an expected question was never asked, which the focus alone would not show.
    EXPECT_TRUE(prompter.Done());
  }
}

// One set of entries is stored under three modes in turn, so each block starts from what the one
// before left in the party.
TEST_F(FrameLogic, StoresByTheModesRules) {
  // A document party keeps its account, identity data and discount whatever the controls hold.
  Logic.FMode = cfmDocumentParty;
  // Differs from the 0.5 put into the entries below, so an overwritten discount would show.
  Party.Discount.SetValue(0.1);
  TCustomerFrameEntries e = Entries();
  e.Account = "99";
  e.Pesel = "";
  e.Discount = 0.5;
  // The blanks test trimming: the party receives the number without them.
  e.Nip = " 1234563218 ";
  Logic.StoreEntries(e);
  EXPECT_EQ(Party.Account.AsText(), "11 2222 3333");
  EXPECT_EQ(Party.Pesel.AsText(), "44051401359");
  EXPECT_DOUBLE_EQ(Party.Discount.Value(), 0.1);
  EXPECT_EQ(Party.Nip.AsText(), "1234563218");

  // A supplier who is no person keeps PESEL and identity, takes the account.
  Logic.FMode = cfmRRSupplier;
  Party.Category.SetValue(Qmdataspace::ccOtherParty);
  // The number is refused in this mode and taken in the next, from the same entries.
  e.IdNo = "ABC 123";
  Logic.StoreEntries(e);
  EXPECT_EQ(Party.Account.AsText(), "99");
  EXPECT_EQ(Party.Pesel.AsText(), "44051401359");
  EXPECT_EQ(Party.IdNo.AsText(), "");

  // The record takes the discount its field read; one the field refused leaves the record's as it
  // was, and its check refuses it, naming the field.
  Logic.FMode = cfmCustomerRecord;
  // 0.125 is exact in binary, so the plain comparison of the loaded value below holds.
  e.Discount = 0.125;
  Logic.StoreEntries(e);
  EXPECT_DOUBLE_EQ(Party.Discount.Value(), 0.125);
  EXPECT_EQ(Party.IdNo.AsText(), "ABC 123");
  EXPECT_EQ(Entries().Discount, 0.125);
  // Stands for a text the field refused; storing it must leave 0.125 in place.
  e.Discount = std::nullopt;
  Logic.StoreEntries(e);
  EXPECT_DOUBLE_EQ(Party.Discount.Value(), 0.125);
  e.Name = "Firma";
  Prompter.Expect(tvx::TPromptKind::Error, "CUSTOMERFRAME", "ErrorInvalidDiscount");
  EXPECT_EQ(Logic.CheckEntries(e, Prompter).FocusControl, "EDiscount");
  EXPECT_TRUE(Prompter.Done());
}

// Clearing the use flags must not delete the entries, so their data are still there if the flags
// are set again.
TEST_F(FrameLogic, AKindWithoutReceiverAndPayerClearsTheUseFlagsButKeepsTheEntries) {
  // Both entries are created here and marked as used, so the flags found cleared later were really
  // set before.
  for (auto* entry : {Party.ActualRecipients()->PayerOrNew(), Party.ActualRecipients()->ReceiverOrNew()}) {
    entry->Customer()->Name.SetAsText("Ktoś");
    entry->Use.SetValue(true);
  }
  Logic.FMode = cfmDocumentParty;
  Logic.FHasReceiverAndPayer = true;
  Logic.StoreEntries(Entries());
  EXPECT_TRUE(Party.ActualRecipients()->UsePayer());
  Logic.FHasReceiverAndPayer = false; // kind 3, VAT RR
  Logic.StoreEntries(Entries());
  EXPECT_FALSE(Party.ActualRecipients()->UsePayer());
  EXPECT_FALSE(Party.ActualRecipients()->UseReceiver());
  // Both entries still count as not deleted, although neither is in use.
  EXPECT_EQ(Party.ActualRecipients()->CountNotDeleted(), 2u);
}

// The frame is declared last, so it is built after the language, the services and the customer,
// and destroyed before them.
class FrameControls : public ::testing::Test {
protected:
  FrameControls() {
    // Replaced before any check runs, so the questions go to the script and no real box waits for
    // a click.
    Frame.Prompter = &Prompter;
    Frame.FCustomer = &Party;
    Frame.SetMode(cfmRRSupplier);
    // Set after SetMode, so the layout made there does not know this category yet; LoadControls
    // below brings it up to date.
    Party.Category.SetValue(Qmdataspace::ccOtherParty);
    Frame.LoadControls();
    // isVisible is true only for a control whose window is shown, and the focus test needs a shown
    // frame too.
    Frame.show();
    TGuiDriver::ProcessEvents();
  }
  TGuiDriver Driver;
  TActiveLanguage Polish{kGuiPolishPart1};
  TFakeServices Services;
  TScriptedPrompter Prompter;
  TCustomer Party;
  TCustomerFrame Frame;
};

// Starts with a supplier who is no person, whose PESEL and identity fields are shown but disabled.
TEST_F(FrameControls, TickingTheSupplierIsPersonBoxEnablesThePersonFieldsAtOnce) {
  EXPECT_FALSE(Frame.EPESEL->isEnabled());
  EXPECT_FALSE(Frame.IDDateFrame->isEnabled());
  EXPECT_TRUE(Frame.CBSupplierIsPerson->isVisible());
  TGuiDriver::Click(Frame.CBSupplierIsPerson);
  // The category has changed although StoreControls was not called.
  EXPECT_EQ(Party.Category.Value(), static_cast<uint32_t>(Qmdataspace::ccNaturalPerson));
  for (QWidget* w : {static_cast<QWidget*>(Frame.EPESEL), static_cast<QWidget*>(Frame.EIDNo),
                     static_cast<QWidget*>(Frame.EIDIssuer), static_cast<QWidget*>(Frame.IDDateFrame)})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(Frame.SBPESEL->isVisible());
}

// Answering No to the suspect VAT ID makes the check fail on ENIP, which leads through
// PassedOrFocused.
TEST_F(FrameControls, AFailedCheckAsksForActivationBeforeFocusing) {
  Frame.SetMode(cfmCustomerRecord);
  std::vector<std::string> events;
  Frame.OnActivateRequest = [&](TCustomerFrame*) {
    // Notes where the focus was at the moment of the call, so the wrong order gives another text
    // and fails the comparison below.
    events.push_back(QApplication::focusWidget() == Frame.ENIP ? "activate after focus" : "activate");
  };
  Frame.EName->setText("Firma");
  Frame.ENIP->setText("1234567890");
  Prompter.Expect(tvx::TPromptKind::Question, "CUSTOMERFRAME", "SuspectedNIPPrompt", false);
  EXPECT_FALSE(Frame.Validate());
  EXPECT_EQ(events, std::vector<std::string>{"activate"});
  EXPECT_TRUE(Frame.ENIP->hasFocus());
}

// The record's discount field hands over the percentage its reader reads, as a fraction; a text it
// refuses (two separators, a letter, a date) is no discount made of its digits: the record keeps
// its own.
TEST_F(FrameControls, TheDiscountIsTheValueItsFieldReads) {
  // The mode matters: a document party would keep its own discount whatever the field holds.
  Frame.SetMode(cfmCustomerRecord);
  Party.Discount.SetValue(0.05);
  Frame.LoadControls();
  EXPECT_EQ(Frame.EDiscount->text(), "5");
  struct Case {
    const char* Typed;
    // nullopt marks a text the field refuses; an empty field is accepted and means 0.
    std::optional<double> Discount;
  } const cases[] = {{"12,5", 0.125},
                     {"12.5", 0.125},
                     {" 7 ", 0.07},
                     {"", 0.0},
                     {"1.5.0", std::nullopt},
                     {"3,2x", std::nullopt},
                     {"15.01.2026", std::nullopt}};
  for (const Case& c : cases) {
    Frame.EDiscount->setText(QString::fromUtf8(c.Typed));
    const std::optional<double> read = Frame.Entries().Discount;
    // ASSERT ends the test on a mismatch, so the expected value is not dereferenced below when it
    // is missing.
    ASSERT_EQ(read.has_value(), c.Discount.has_value()) << c.Typed;
    if (read) {
      EXPECT_DOUBLE_EQ(*read, *c.Discount) << c.Typed;
    }
    // No case yields 0.99, so finding it after the store proves the record kept its own: "12,5"
    // must replace it with 0.125, "3,2x" must leave it.
    Party.Discount.SetValue(0.99);
    Frame.StoreControls();
    EXPECT_DOUBLE_EQ(Party.Discount.Value(), c.Discount.value_or(0.99)) << c.Typed << ": kept";
  }
}

// The name and the VAT ID were open before, so finding them closed shows the effect of disabling;
// the PESEL was closed by the rules and must stay so afterwards.
TEST_F(FrameControls, DisablingDisablesEveryControlAndEnablingRestoresTheRules) {
  Frame.SetEnabled(false);
  EXPECT_FALSE(Frame.EName->isEnabled());
  EXPECT_FALSE(Frame.ENIP->isEnabled());
  Frame.SetEnabled(true);
  EXPECT_TRUE(Frame.EName->isEnabled());
  EXPECT_FALSE(Frame.EPESEL->isEnabled()); // category 2 in mode 2
}

} // namespace

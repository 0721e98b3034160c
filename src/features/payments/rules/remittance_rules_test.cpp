// The transfer form window's rules: the enabling table over parent, direction, purpose and
// payment mode; the own company's side choices; the customer's account; its write-back into the
// parent's party; the completeness questions in their order, the accounts too long for the form.
#include "features/payments/rules/remittance_rules.h"

#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/customer.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/translation/testing/language_fixture.h"
#include "features/payments/rules/payment_doc_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::paymentdocs;
using tvx::TPromptKind;
using tvx::print::testing::kIban;
using tvx::testing::TScriptedPrompter;

namespace {

// Each row of digits is one full answer of RemittanceEnabling, compared as a whole, so a change to
// one rule shows in every row it touches.
TEST(RemittanceEnabling, FollowsParentDirectionPurposeAndPaymentMode) {
  // The columns in the window's order of the Part's table; 1 enabled, 0 disabled.
  struct Case {
    bool Parent;
    uint32_t Type; // 0 incoming, 1 outgoing
    bool Postal;
    int Mode; // item 0 transfer, 1 cash deposit
    // CBRemitter, CBRecipient, SBRemitter, SBRecipient, CBRemittersAccount, CBRecipientsAccount,
    // LRemittersAccount, LRemitter, direction, purpose, payment mode, simple payer's account,
    // simple payee's account
    const char* Expected;
  } cases[] = {
      {false, 0, false, pmiTransfer, "1110 1111 111 10"}, {false, 0, false, pmiCashDeposit, "1110 0101 111 10"},
      {false, 0, true, pmiTransfer, "0100 0100 110 10"},  {false, 0, true, pmiCashDeposit, "0100 0100 110 10"},
      {false, 1, false, pmiTransfer, "1101 1111 101 01"}, {false, 1, false, pmiCashDeposit, "1101 0101 101 01"},
      {true, 0, false, pmiTransfer, "0000 1011 011 10"},  {true, 0, false, pmiCashDeposit, "0000 0001 011 10"},
      {true, 0, true, pmiTransfer, "0000 0000 010 10"},   {true, 1, false, pmiTransfer, "0000 0111 001 01"},
  };
  // The row with a parent, incoming, for the customer, by transfer reads "0000 1011 011 10". The
  // parent closes both parties and both pick buttons. The payer's account stays open and the
  // payee's closes, with both labels on. The direction is closed, purpose and payment mode are
  // open, and only the payer's account is a plain edit.
  for (const Case& c : cases) {
    TRemittanceState state;
    state.Parent = c.Parent;
    state.TransactionType = c.Type;
    // The flags are derived from the type and the purpose, so that each pair of radio buttons has
    // exactly one checked, as RemittanceEnabling expects.
    state.IncomingChecked = c.Type == 0;
    state.OutgoingChecked = c.Type == 1;
    state.PostalChecked = c.Postal;
    state.ForCustomerChecked = !c.Postal;
    state.PaymentModeItem = c.Mode;
    const tvx::paymentdocs::TRemittanceEnabling e = tvx::paymentdocs::RemittanceEnabling(state);
    // The order must be that of the digits in Expected; two fields exchanged here would be
    // compared with each other's column.
    const bool got[] = {e.Remitter,
                        e.Recipient,
                        e.RemitterPick,
                        e.RecipientPick,
                        e.RemittersAccount,
                        e.RecipientsAccount,
                        e.RemittersAccountLabel,
                        e.RemitterLabel,
                        e.Direction,
                        e.Purpose,
                        e.PaymentMode,
                        e.SimpleRemittersAccount,
                        e.SimpleRecipientsAccount};
    std::string expected;
    // The blanks only group the columns for the reader; 13 digits are left, one for each field.
    for (const char* at = c.Expected; *at; ++at)
      if (*at != ' ') expected += *at;
    std::string shown;
    // Joined into one text, so that a failure shows the whole row and not a single flag.
    for (const bool enabled : got) shown += enabled ? '1' : '0';
    EXPECT_EQ(shown, expected) << "parent " << c.Parent << ", type " << c.Type << ", postal " << c.Postal << ", mode "
                               << c.Mode;
  }
}

class RemittanceRules : public tvx::print::testing::TPrintingTest {
protected:
  void SetUp() override {
    tvx::print::testing::TPrintingTest::SetUp();
    Settings().SetSellerName("Biuro Rachunkowe Nowak");
    // The address has a line break on purpose: the choice offered must come out as one line, with
    // a comma in its place.
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    // The accounts are written straight into the settings. The second has only 6 digits, which
    // shows that the choices are offered as they stand, without a check of their length.
    Settings().SellerAccounts() = {"11 2222 3333 4444 5555 6666 7777", "PL 99 8888"};
  }
  TScriptedPrompter Prompter;
  // Must stay below Prompter, which has to exist when the editor is built with it.
  TPaymentDocEditor Editor{Prompter};
};

TEST_F(RemittanceRules, TheOwnSideOffersTheSellerAndItsAccounts) {
  const TRemittanceChoices incoming = RemittanceChoices(0);
  EXPECT_EQ(incoming.Recipients, std::vector<std::string>{"Biuro Rachunkowe Nowak, ul. Długa 5, 00-950 Warszawa"});
  EXPECT_EQ(incoming.RecipientsAccounts, Settings().SellerAccounts());
  EXPECT_TRUE(incoming.Remitters.empty());
  EXPECT_TRUE(incoming.RemittersAccounts.empty());
  const TRemittanceChoices outgoing = RemittanceChoices(1);
  // The same text changes sides with the direction: the seller is the payee of an incoming form
  // and the payer of an outgoing one.
  EXPECT_EQ(outgoing.Remitters, incoming.Recipients);
  EXPECT_EQ(outgoing.RemittersAccounts, Settings().SellerAccounts());
  EXPECT_TRUE(outgoing.Recipients.empty());
  // 7 is neither direction, so both sides stay empty.
  EXPECT_TRUE(RemittanceChoices(7).Remitters.empty());
  EXPECT_TRUE(RemittanceChoices(7).Recipients.empty());
}

TEST_F(RemittanceRules, TheCustomersAccountIsTheOtherSidesOne) {
  // The outer blanks show what is trimmed; those between the digits must stay.
  const TRemittanceParties parties{"Hurtownia", " 12 34 ", "Nowak", " 56 78 "};
  EXPECT_EQ(CustomerAccount(1, false, parties), "56 78");
  EXPECT_EQ(CustomerAccount(0, false, parties), "12 34");
  // A postal form has no customer's account, even with one typed in the payer's field.
  EXPECT_EQ(CustomerAccount(0, true, parties), "");
  const TRemittanceParties exchanged = parties.Exchanged();
  EXPECT_EQ(exchanged.Remitter, "Nowak");
  // The exchange moves the texts untouched, blanks included; the trimming belongs to
  // CustomerAccount.
  EXPECT_EQ(exchanged.RemittersAccount, " 56 78 ");
  EXPECT_EQ(exchanged.Recipient, "Hurtownia");
  EXPECT_EQ(exchanged.RecipientsAccount, " 12 34 ");
}

TEST_F(RemittanceRules, TheTypedAccountReachesTheParentsPartyOnlyForATransferToTheCustomer) {
  struct Case {
    // The first case meets both conditions, and each of the others breaks just one, so either
    // alone is shown to stop the writing.
    uint32_t Mode, Purpose;
    bool Written;
  } cases[] = {{rpmBankTransfer, rfpCounterparty, true},
               {rpmCashDeposit, rfpCounterparty, false},
               {rpmBankTransfer, rfpPostOffice, false}};
  for (const Case& c : cases) {
    TRegularInvoice invoice;
    tvx::print::testing::FillSampleInvoice(invoice);
    // A known text, so that an account left alone can be told from one written over.
    invoice.Purchaser()->Account.SetValue("old");
    TRemittanceForm* form = invoice.NewTransferForm();
    form->PaymentData()->RemitterFromParent.SetValue(true);
    form->SetPaymentMode(c.Mode);
    form->SetPurpose(c.Purpose);
    // The form is incoming, so only the payer's account may be written. The blanks around it must
    // be gone in the party, and the payee's text is there to be noticed should it reach the
    // seller.
    WriteBackCustomerAccount(*form, {"", "  " + std::string(kIban) + " ", "", "seller's"});
    EXPECT_EQ(invoice.Purchaser()->Account.Value(), c.Written ? kIban : "old") << c.Mode << c.Purpose;
    EXPECT_NE(invoice.Seller()->Account.Value(), "seller's");
    // Which party is which depends on the parent alone, not on the payment mode or the purpose.
    EXPECT_EQ(ParentRemitterParty(*form), invoice.Purchaser());
    EXPECT_EQ(ParentRecipientParty(*form), invoice.Seller());
  }
  // A form alone has no parent to write into.
  TRemittanceForm alone;
  // Without a parent the call returns before it looks at the purpose or the mode.
  WriteBackCustomerAccount(alone, {"", "1", "", "2"});
  EXPECT_EQ(ParentRemitterParty(alone), nullptr);
}

TEST_F(RemittanceRules, ABlankFormIsAskedAboutEachGapInOrderAndRefusedDuringOutput) {
  TRemittanceForm form;
  // The payer's account must be one the form prints, or its gap would not be asked about: a cash
  // deposit leaves it out.
  form.SetPaymentMode(rpmBankTransfer);
  Editor.Begin(&form, nullptr);
  // Five gaps and not seven: a blank account has 0 digits, so neither of the "too long" rows
  // fails. Each question is answered Yes, which leads on to the next.
  for (const char* key : {"RemitterBlankPrompt", "RemittersAccountBlankPrompt", "RecipientBlankPrompt",
                          "RecipientsAccountBlankPrompt", "PayableAmountBlankPrompt"})
    Prompter.Expect(TPromptKind::Question, kRemittanceSection, key);
  EXPECT_TRUE(CheckRemittance(Editor, form, /*strict=*/true));
  EXPECT_TRUE(Prompter.Done());
  // No ends the questions; nothing is asked without strict.
  Prompter.Expect(TPromptKind::Question, kRemittanceSection, "RemitterBlankPrompt", false);
  // One No is enough. The other four questions are not scripted and must not come.
  EXPECT_FALSE(CheckRemittance(Editor, form, true));
  EXPECT_TRUE(CheckRemittance(Editor, form, false));
  Editor.OutputMode = true;
  // During an output the first gap is refused with its error text, and the ones behind it are not
  // reached.
  Prompter.Expect(TPromptKind::Error, kRemittanceSection, "RemitterBlankError");
  EXPECT_FALSE(CheckRemittance(Editor, form, true));
  EXPECT_TRUE(Prompter.Done());
  // The editor was given a form that lives on the stack, so the work on it ends before the form
  // goes away.
  Editor.End();
}

TEST_F(RemittanceRules, APostalFormAndACashDepositAskNothingAboutThePayersAccount) {
  TRemittanceForm form;
  form.SetRecipient("Biuro Rachunkowe Nowak");
  // The payee's side and the amount are complete, so that a question could only come from the
  // payer's side.
  form.SetRecipientsAccount(kIban);
  form.SetAmount(Currency::FromCents(100));
  form.SetPurpose(rfpPostOffice);
  // 31 digits are more than the 26 cells, yet a postal form does not print this account and so
  // does not measure it.
  form.SetRemittersAccount("1234567890123456789012345678901");
  EXPECT_TRUE(CheckRemittance(Editor, form, true)) << "no payer, no payer's account asked";
  form.SetPurpose(rfpCounterparty);
  form.SetPaymentMode(rpmCashDeposit);
  // The payer is named now and his account emptied, so that the account is the only thing left out
  // of the cash deposit.
  form.SetRemitter("Hurtownia Zielińscy");
  form.SetRemittersAccount("");
  EXPECT_TRUE(CheckRemittance(Editor, form, true));
  // Looked at once for both forms: neither check showed a prompt.
  EXPECT_TRUE(Prompter.Shown().empty());
}

TEST_F(RemittanceRules, AnAccountOfMoreThan26DigitsIsAskedOnSaveAndRefusedDuringOutput) {
  TRemittanceForm form;
  form.SetRemitter("Hurtownia Zielińscy");
  form.SetRemittersAccount(kIban);
  form.SetRecipient("Biuro Rachunkowe Nowak");
  form.SetRecipientsAccount(kIban);
  form.SetAmount(Currency::FromCents(100));
  form.SetPaymentMode(rpmBankTransfer);
  // The limit itself passes, because only more than 26 digits count as too long.
  EXPECT_TRUE(CheckRemittance(Editor, form, true)) << "26 digits fill the form";
  const std::string longer = "12 3456 7890 1234 5678 9012 3456 78"; // 28 digits
  // One side at a time is made too long and set back to a good account at the end of the pass, so
  // the second pass asks about the payee alone.
  for (const bool payer : {true, false}) {
    SCOPED_TRACE(payer ? "payer" : "payee");
    (payer ? form.SetRemittersAccount(longer) : form.SetRecipientsAccount(longer));
    const std::string which = payer ? "RemittersAccountTooLong" : "RecipientsAccountTooLong";
    Editor.OutputMode = false;
    Prompter.Expect(TPromptKind::Question, kRemittanceSection, which + "Prompt");
    // Yes lets the save go on with the long account; whether a bank takes it is not asked outside
    // an output.
    EXPECT_TRUE(CheckRemittance(Editor, form, true));
    Editor.OutputMode = true;
    Prompter.Expect(TPromptKind::Error, kRemittanceSection, which + "Error");
    // The length is refused before ConfirmPrintedAccounts is reached, so no question about a bad
    // account number follows the error.
    EXPECT_FALSE(CheckRemittance(Editor, form, true));
    EXPECT_TRUE(Prompter.Done());
    (payer ? form.SetRemittersAccount(kIban) : form.SetRecipientsAccount(kIban));
  }
  EXPECT_EQ(AccountDigitCount(longer), 28u);
  EXPECT_EQ(AccountDigitCount(kIban), 26u);
}

// Before a printout each printed account that no bank takes is asked about naming its field, and
// Yes prints it; a save asks nothing of it, nor an output of a form whose payer's account is not
// printed.
TEST_F(RemittanceRules, AnAccountNoBankTakesIsAskedAboutBeforeAnOutputNamingItsField) {
  TRemittanceForm form;
  form.SetRemitter("Hurtownia Zielińscy");
  form.SetRecipient("Biuro Rachunkowe Nowak");
  form.SetAmount(Currency::FromCents(100));
  form.SetPaymentMode(rpmBankTransfer);
  const struct {
    const char* Payer;
    const char* Payee;
    uint32_t Purpose;
    // The captions as the Polish window shows them, without the colon that FieldCaption takes off.
    std::vector<std::string> Fields; // the fields asked about, in order
  } cases[] = {
      {"61 1090 1014 0000 0712 1981 2874", kIban, rfpCounterparty, {}},
      {"DE89 3704 0044 0532 0130 00", "61109010140000071219812874", rfpCounterparty, {}},
      {"61\u00A01090\u00A01014\u00A00000\u00A00712\u00A01981\u00A02874", kIban, rfpCounterparty, {}}, // pasted
      {"61 1090 1014 0000 0712 1981 2875", kIban, rfpCounterparty, {"Rachunek zleceniodawcy"}},
      {"PL61 1090 1014 0000 0712 1981 2874", "1090 1014", rfpCounterparty, {"Rachunek odbiorcy"}},
      {"XX", "61 1090 1014 0000 0712 1981 2875", rfpCounterparty, {"Rachunek zleceniodawcy", "Rachunek odbiorcy"}},
      {"XX", kIban, rfpPostOffice, {}}, // the payer's account is not printed
  };
  // One form serves all the rows, so each row sets both accounts and the purpose anew. The number
  // ending in 2875 differs from the good one in its last digit and fails the check sum. "1090
  // 1014" is not blank and not too long, so only the question before an output catches it.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Payer) + " / " + c.Payee);
    form.SetRemittersAccount(c.Payer);
    form.SetRecipientsAccount(c.Payee);
    form.SetPurpose(c.Purpose);
    // The prompter keeps the prompts of all the rows, so those of this row are counted from here.
    const std::size_t before = Prompter.Shown().size();
    // Set back each time, because the row before it ended in the output mode.
    Editor.OutputMode = false;
    EXPECT_TRUE(CheckRemittance(Editor, form, /*strict=*/true)) << "a save asks nothing of the accounts";
    ASSERT_EQ(Prompter.Shown().size(), before);
    Editor.OutputMode = true;
    // One question for each field; a row without fields scripts none and must pass in silence.
    for (std::size_t i = 0; i < c.Fields.size(); ++i)
      Prompter.Expect(TPromptKind::Question, kRemittanceSection, "AccountInvalidPrompt");
    EXPECT_TRUE(CheckRemittance(Editor, form, true)) << "Yes prints the accounts as they stand";
    ASSERT_TRUE(Prompter.Done());
    ASSERT_EQ(Prompter.Shown().size(), before + c.Fields.size());
    for (std::size_t i = 0; i < c.Fields.size(); ++i) {
      const tvx::testing::TShownPrompt& shown = Prompter.Shown()[before + i];
      // Tells the two questions of one row apart: they share a key, and only the caption in the
      // text shows which account is meant.
      EXPECT_NE(shown.Text.find("„" + c.Fields[i] + "”"), std::string::npos) << shown.Text;
      // The second argument is the account, so the user sees which text would be printed.
      EXPECT_NE(shown.Text.find("„" + shown.Args.at(1) + "”"), std::string::npos) << "the account typed is quoted";
    }
    // One expectation does even for the row with two bad accounts: No to the first ends the check,
    // and the second is not asked about.
    if (!c.Fields.empty()) {
      Prompter.Expect(TPromptKind::Question, kRemittanceSection, "AccountInvalidPrompt", false);
      EXPECT_FALSE(CheckRemittance(Editor, form, true)) << "No prints nothing";
      EXPECT_TRUE(Prompter.Done());
    }
  }
  // The English interface names the field in its own words.
  const tvx::translation::testing::TActiveLanguage english(tvx::translation::testing::kGuiEnglish);
  // The last row left a postal form, so the purpose is set again to have both accounts printed.
  // The output mode is still on from that row, and without it no question would come.
  form.SetPurpose(rfpCounterparty);
  form.SetRemittersAccount(kIban);
  form.SetRecipientsAccount("61 1090 1014 0000 0712 1981 2875");
  Prompter.Expect(TPromptKind::Question, kRemittanceSection, "AccountInvalidPrompt");
  EXPECT_TRUE(CheckRemittance(Editor, form, true));
  const std::string told = Prompter.Shown().back().Text;
  // The caption and the quotation marks both follow the language: the Polish rows above look for
  // the Polish marks.
  EXPECT_NE(told.find("\"Payee's account\""), std::string::npos) << told;
  EXPECT_NE(told.find("IBAN"), std::string::npos) << told;
}

} // namespace

// The transfer form window offscreen over the real store and server: the direction change with
// its exchanged parties, the postal form and the cash deposit, the customer picked with the
// account, the account written back into a stored invoice's party (kept on OK, put back on
// Cancel, stored with a form opened alone), the account too long for the form, the printout's
// mode, and screenshots of an incoming, an outgoing and a postal form.
#include "features/payments/windows/remittance_wnd.h"

#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/customer.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/docrules/payment_defaults.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/currencies/windows/currency_frames.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::paymentdocs::kRemittanceSection;
using tvx::print::testing::FillStoredSample;
using tvx::print::testing::kIban;
using tvx::testing::TScriptedPrompter;

namespace {

// The typing test uses "11 2222", the beginning of this number, to see that the box doesn't
// complete it.
constexpr const char* kSellerAccount = "11 2222 3333 4444 5555 6666 7777";

// Gives each test a fresh store, known seller data and one window. A test opens either a form of
// its own through NewForm or a form of a stored invoice through NewFormOf and Open.
class TransferFormWindow : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    // Qt needs the application object before the first widget, so this comes ahead of the window
    // made at the end.
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    Settings().SetSellerName("Biuro Rachunkowe Nowak");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    // The order and the number matter: the first account is the default of a new form, and the two
    // entries are what the tests count in the seller's account list.
    Settings().SellerAccounts() = {kSellerAccount, "22 1111 0000 0000 0000 0000 0001"};
    Window = std::make_unique<TRemittanceWnd>();
    Window->SetPrompter(&Prompter);
  }
  void TearDown() override {
    // The window goes first, while the printing and the store it works with are still set up.
    Window.reset();
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  // A new form standing alone with the settings' defaults (incoming, for the customer, transfer).
  TRemittanceForm& NewForm() {
    // The fixture owns the form and the window gets only its address in Open, so the form has to
    // stay alive while the window is in use.
    Form = std::make_unique<TRemittanceForm>();
    tvx::rules::FillPaymentDocumentDefaults(*Form, nullptr, false, Currency());
    Open(*Form);
    return *Form;
  }
  void Open(TPaymentDocument& document) {
    // ExternalObject and ObjectId have to be set before SetEditMode, which loads the document. A
    // form not stored yet has the id 0.
    Window->ExternalObject = &document;
    Window->ObjectId = static_cast<int32_t>(document.Id());
    Window->SetEditMode(emExternalObject);
    Window->show();
    // Lets the events of showing run, among them work put off with a timer of zero, before the
    // test looks at the window.
    TGuiDriver::ProcessEvents();
  }
  // The sample VAT invoice (391,80) numbered "1/2024", its buyer's account "old" and the seller's
  // first account, stored and loaded again.
  std::unique_ptr<TRegularInvoice> StoredInvoice() {
    TRegularInvoice invoice;
    FillStoredSample(invoice);
    invoice.Data()->SerialNo.SetValue("1/2024");
    invoice.Purchaser()->Account.SetValue("old");
    invoice.Seller()->Account.SetValue(kSellerAccount);
    // Loaded into a second object, so the tests start from what the store gives back and not from
    // what was filled in here.
    auto loaded = std::make_unique<TRegularInvoice>();
    loaded->SetId(InsertObject(invoice));
    LoadObject(*loaded);
    return loaded;
  }
  // A new transfer form of the invoice as its payments window makes it.
  TRemittanceForm& NewFormOf(TRegularInvoice& invoice) {
    // The fixture takes no ownership of the pointer, so the tests keep the invoice alive for as
    // long as they use the form.
    TRemittanceForm* form = invoice.NewTransferForm();
    tvx::rules::FillPaymentDocumentDefaults(*form, nullptr, false, Currency());
    return *form;
  }
  // Everything a complete incoming transfer needs, typed.
  void TypeComplete(TRemittanceWnd& w) {
    // setEditText puts the text in without key presses. The typing test covers what completion
    // might do to real keys.
    w.CBRemitter->setEditText(QStringLiteral("Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź"));
    w.CBRemittersAccount->setEditText(QString::fromUtf8(kIban));
    w.CBRecipient->setEditText(QStringLiteral("Biuro Rachunkowe Nowak, ul. Długa 5, 00-950 Warszawa"));
    w.CBRecipientsAccount->setEditText(QString::fromUtf8(kSellerAccount));
    w.EAmount->setText(QStringLiteral("391,80"));
    w.EAgreement->setText(QStringLiteral("Faktura 7"));
  }
  static std::string Text(const TPartyComboBox* box) { return box->Text(); }

  tvx::kit::testing::TFakeServices Fakes;
  tvx::kit::testing::TFakeAppServices Services;
  tvx::kit::testing::TFakePrinting Printing;
  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  std::unique_ptr<TRemittanceForm> Form;
  std::unique_ptr<TRemittanceWnd> Window;
};

TEST_F(TransferFormWindow, IncomingToOutgoingExchangesThePartiesAndGivesThePayerTheSellersLists) {
  NewForm();
  TRemittanceWnd& w = *Window;
  ASSERT_TRUE(w.RBIncoming->isChecked());
  EXPECT_EQ(Text(w.CBRecipientsAccount), kSellerAccount) << "the seller's first account by default";
  // One entry for the seller's name and address, and below it two for the accounts given in SetUp.
  // The payer's side is the customer's here, so its list is empty and its account box is simple.
  EXPECT_EQ(w.CBRecipient->count(), 1);
  EXPECT_EQ(w.CBRecipientsAccount->count(), 2);
  EXPECT_FALSE(w.CBRecipientsAccount->IsSimple());
  EXPECT_TRUE(w.CBRemittersAccount->IsSimple());
  EXPECT_EQ(w.CBRemitter->count(), 0);
  EXPECT_TRUE(w.SBRemitter->isEnabled());
  EXPECT_FALSE(w.SBRecipient->isEnabled());
  EXPECT_TRUE(w.RBPostal->isEnabled());
  TypeComplete(w);
  // To postal and back: the purpose alone must not exchange or clear the parties, which the texts
  // after the direction change confirm.
  TGuiDriver::Click(w.RBPostal);
  TGuiDriver::Click(w.RBForCustomer);
  TGuiDriver::SaveScreenshot(&w, "transfer_form_incoming.png");

  // The typed payer is now the payee with its account, and the seller has moved to the payer's
  // side. The lists and the simple look have changed sides too.
  TGuiDriver::Click(w.RBOutgoing);
  EXPECT_EQ(Text(w.CBRemitter), "Biuro Rachunkowe Nowak, ul. Długa 5, 00-950 Warszawa");
  EXPECT_EQ(Text(w.CBRemittersAccount), kSellerAccount);
  EXPECT_EQ(Text(w.CBRecipient), "Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
  EXPECT_EQ(Text(w.CBRecipientsAccount), kIban);
  EXPECT_TRUE(w.RBForCustomer->isChecked());
  // Both purpose buttons are locked, as an outgoing form can only be for the customer.
  EXPECT_FALSE(w.RBPostal->isEnabled());
  EXPECT_FALSE(w.RBForCustomer->isEnabled());
  EXPECT_EQ(w.CBRemitter->count(), 1);
  EXPECT_EQ(w.CBRemittersAccount->count(), 2);
  EXPECT_FALSE(w.CBRemittersAccount->IsSimple());
  EXPECT_TRUE(w.CBRecipientsAccount->IsSimple());
  EXPECT_EQ(w.CBRecipient->count(), 0);
  EXPECT_TRUE(w.SBRecipient->isEnabled());
  EXPECT_FALSE(w.SBRemitter->isEnabled());
  // For an outgoing form the customer is the payee, so the account comes from that side.
  EXPECT_EQ(w.CustomerAccount(), kIban);
  TGuiDriver::SaveScreenshot(&w, "transfer_form_outgoing.png");

  // The button already chosen changes nothing; the way back exchanges again.
  TGuiDriver::Click(w.RBOutgoing);
  // Had the second click exchanged the parties again, the payee would now be the seller.
  EXPECT_EQ(Text(w.CBRecipient), "Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
  TGuiDriver::Click(w.RBIncoming);
  EXPECT_EQ(Text(w.CBRemitter), "Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
  EXPECT_EQ(Text(w.CBRecipientsAccount), kSellerAccount);
  // The form receives the typed values only during the save, so its fields can be checked only
  // from here on.
  ASSERT_TRUE(w.SaveObject(true));
  EXPECT_EQ(Form->TransactionType(), uint32_t{rttIncoming});
  EXPECT_EQ(Form->RemittersAccount(), kIban);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(TransferFormWindow, APostalFormAsksNothingAboutThePayer) {
  NewForm();
  TRemittanceWnd& w = *Window;
  TypeComplete(w);
  // Blank payer and blank account would matter to an ordinary incoming form. Emptying both before
  // the switch shows that the postal purpose drops the questions.
  w.CBRemitter->setEditText(QString());
  w.CBRemittersAccount->setEditText(QString());
  TGuiDriver::Click(w.RBPostal);
  for (QWidget* control : std::initializer_list<QWidget*>{w.CBRemitter, w.SBRemitter, w.CBRemittersAccount,
                                                          w.LRemittersAccount, w.LPaymentMode, w.CBPaymentMode})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  // The incoming side is still checked, so it is the postal purpose that makes the account empty.
  EXPECT_EQ(w.CustomerAccount(), "");
  TGuiDriver::SaveScreenshot(&w, "transfer_form_postal.png");
  EXPECT_TRUE(w.SaveObject(true));
  EXPECT_EQ(Form->Purpose(), uint32_t{rfpPostOffice});
  // Checks the prompts that were shown, so a question that happened to be answered in favour of
  // saving would fail the test too.
  EXPECT_TRUE(Prompter.Shown().empty());
}

TEST_F(TransferFormWindow, AnIncomingCashDepositAsksNothingAboutThePayersAccount) {
  NewForm();
  TRemittanceWnd& w = *Window;
  TypeComplete(w);
  w.CBRemittersAccount->setEditText(QString());
  // Item 1 is the cash deposit and item 0 the transfer, the order that the window maps to the
  // stored modes.
  TGuiDriver::Choose(w.CBPaymentMode, w.CBPaymentMode->itemText(1));
  EXPECT_FALSE(w.CBRemittersAccount->isEnabled());
  // Only the account falls away with cash; the payer's name is still asked for and stays open to
  // edit.
  EXPECT_TRUE(w.CBRemitter->isEnabled());
  EXPECT_TRUE(w.SaveObject(true));
  EXPECT_EQ(Form->PaymentMode(), uint32_t{rpmCashDeposit});
  EXPECT_TRUE(Prompter.Shown().empty());
  // A transfer without the payer's account asks about it.
  TGuiDriver::Choose(w.CBPaymentMode, w.CBPaymentMode->itemText(0));
  EXPECT_TRUE(w.CBRemittersAccount->isEnabled());
  // The scripted answer is No, which has to stop the save. The account is still blank from the
  // start of the test; only the mode has changed.
  Prompter.Expect(TPromptKind::Question, kRemittanceSection, "RemittersAccountBlankPrompt", false);
  EXPECT_FALSE(w.SaveObject(true));
  EXPECT_TRUE(Prompter.Done());
}

// A party or an account typed is kept as typed, though it begins like an entry of the box's list
// (the seller's name and address, the seller's account), also once Tab leaves the box.
TEST_F(TransferFormWindow, ATypedPartyOrAccountBeginningLikeAListEntryStaysAsTyped) {
  NewForm();
  TRemittanceWnd& w = *Window;
  TypeComplete(w);
  struct Case {
    TPartyComboBox* Box;
    QString Typed;
  };
  // Both texts are true beginnings of list entries: the seller's name and address, and the first
  // seller account. An inline completion would turn either into the whole entry.
  for (const Case& c : {Case{w.CBRecipient, QStringLiteral("Biuro Rachunkowe")},
                        Case{w.CBRecipientsAccount, QStringLiteral("11 2222")}}) {
    tvx::kit::testing::UserClicks(c.Box);
    // Selects the whole text, so the typed characters replace what TypeComplete put there and
    // aren't added to it.
    QTest::keyClick(c.Box, Qt::Key_A, Qt::ControlModifier);
    tvx::kit::testing::UserTypes(c.Typed);
    // Leaving the box is part of the check, since an editable combo box can also settle on an
    // entry when its editing ends.
    tvx::kit::testing::UserPresses(Qt::Key_Tab);
    EXPECT_EQ(c.Box->currentText().toStdString(), c.Typed.toStdString()) << c.Box->objectName().toStdString();
  }
  ASSERT_TRUE(w.SaveObject(false));
  // The form must hold the short texts too, so neither the box nor the save may swap in the entry.
  EXPECT_EQ(Form->Recipient(), "Biuro Rachunkowe");
  EXPECT_EQ(Form->RecipientsAccount(), "11 2222");
}

TEST_F(TransferFormWindow, ThePickedPayerBringsItsAccount) {
  TCustomer customer;
  customer.Name.SetValue("Hurtownia Zielińscy");
  // The address has a line break, and the box is expected to show it as a comma and a space on one
  // line.
  customer.Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
  customer.Account.SetValue(kIban);
  const uint32_t id = InsertObject(customer);
  NewForm();
  TRemittanceWnd& w = *Window;
  // Stands in for the picker and returns the stored customer's id; the window then loads the name
  // and account by that id.
  w.PickCustomer = [id](QWidget*) { return std::optional<uint32_t>(id); };
  TGuiDriver::Click(w.SBRemitter);
  EXPECT_EQ(Text(w.CBRemitter), "Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
  EXPECT_EQ(Text(w.CBRemittersAccount), kIban);
  // The payee's pick is for outgoing forms only; Cancel in the picker changes nothing.
  w.SBRecipientClick();
  // Called directly because the button is disabled on an incoming form. The picker set above would
  // have returned the customer, so an unchanged account shows that the direction test stopped the
  // call.
  EXPECT_EQ(Text(w.CBRecipientsAccount), kSellerAccount);
  // An empty optional is what the picker returns on Cancel. The account stays the one picked
  // before and isn't cleared.
  w.PickCustomer = [](QWidget*) { return std::optional<uint32_t>(); };
  TGuiDriver::Click(w.SBRemitter);
  EXPECT_EQ(Text(w.CBRemittersAccount), kIban);
}

TEST_F(TransferFormWindow, ATypedAccountReachesTheInvoicesBuyerOnOkAndCancelPutsTheOldOneBack) {
  std::unique_ptr<TRegularInvoice> invoice = StoredInvoice();
  TRemittanceForm& form = NewFormOf(*invoice);
  Open(form);
  TRemittanceWnd& w = *Window;
  // The amount and the payer come from the invoice; nothing was typed in this window yet.
  EXPECT_EQ(w.EAmount->text().toStdString(), "391,80");
  EXPECT_EQ(Text(w.CBRemittersAccount), "old");
  EXPECT_NE(Text(w.CBRemitter).find("Hurtownia"), std::string::npos) << Text(w.CBRemitter);
  // The invoice fixes the parties and the direction, so of the controls tried here only the
  // payer's account can still be typed.
  for (QWidget* control : std::initializer_list<QWidget*>{w.RBIncoming, w.RBOutgoing, w.CBRemitter, w.CBRecipient,
                                                          w.SBRemitter, w.SBRecipient, w.CBRecipientsAccount})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_TRUE(w.CBRemittersAccount->isEnabled());

  // Registered ahead of ShowModal, which doesn't return until the window closes, so the script has
  // to be waiting for it.
  Driver.ExpectModal<TRemittanceWnd>([](TRemittanceWnd& w) {
    w.CBRemittersAccount->setEditText(QString::fromUtf8(kIban));
    TGuiDriver::Click(w.BOK);
  });
  ASSERT_EQ(Window->ShowModal(), mrOk);
  // The test holds the same invoice object that the form belongs to, so the write-back shows here
  // without loading anything.
  EXPECT_EQ(invoice->Purchaser()->Account.Value(), kIban);
  // An id other than 0 shows that OK stored the form.
  EXPECT_NE(form.Id(), 0u);

  // Opening again makes the account saved a moment ago the one to go back to, in place of "old".
  Open(form);
  Driver.ExpectModal<TRemittanceWnd>([](TRemittanceWnd& w) {
    EXPECT_EQ(w.CBRemittersAccount->Text(), kIban);
    w.CBRemittersAccount->setEditText(QStringLiteral("99 9999"));
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Window->ShowModal(), mrCancel);
  // "99 9999" must be left neither in the invoice's buyer nor in the form: both still have the
  // account from the earlier OK.
  EXPECT_EQ(invoice->Purchaser()->Account.Value(), kIban);
  EXPECT_EQ(form.RemittersAccount(), kIban);
}

TEST_F(TransferFormWindow, OpenedAloneTheTypedAccountIsStoredInTheInvoicesParty) {
  std::unique_ptr<TRegularInvoice> invoice = StoredInvoice();
  TRemittanceForm& form = NewFormOf(*invoice);
  Open(form);
  // OK without typing stores the form, so that it has an id by which the window can load it below.
  Driver.ExpectModal<TRemittanceWnd>([](TRemittanceWnd& w) { TGuiDriver::Click(w.BOK); });
  ASSERT_EQ(Window->ShowModal(), mrOk);
  const uint32_t id = form.Id();
  ASSERT_NE(id, 0u);
  // Loads a fresh invoice on each call, so a change made only in memory can't pass for a stored
  // one.
  const auto storedAccount = [&invoice] {
    TRegularInvoice stored;
    stored.SetId(invoice->Id());
    LoadObject(stored);
    return stored.Purchaser()->Account.Value();
  };
  EXPECT_EQ(storedAccount(), "old");

  // From the list: the window loads the form and finds its invoice itself.
  for (const bool ok : {false, true}) {
    // Cancel has its turn first: it must leave "old" in the store, which is also the state the OK
    // round starts from. With the two reversed, the round with Cancel would find the new account
    // already stored.
    Window->ObjectId = static_cast<int32_t>(id);
    Window->SetEditMode(emOwnObject);
    // The invoice's number in the text shows that the parent was found, though no invoice was
    // handed to the window.
    EXPECT_NE(Window->LAttachedTo->text().toStdString().find("1/2024"), std::string::npos);
    Driver.ExpectModal<TRemittanceWnd>([ok](TRemittanceWnd& w) {
      w.CBRemittersAccount->setEditText(QString::fromUtf8(kIban));
      TGuiDriver::Click(ok ? w.BOK : w.BCancel);
    });
    Window->ShowModal();
    EXPECT_EQ(storedAccount(), ok ? kIban : "old") << (ok ? "OK" : "Cancel");
    TRemittanceForm reloaded;
    reloaded.SetId(id);
    LoadObject(reloaded);
    // The party's account and the field kept with the form are stored separately, so each is read
    // back on its own.
    EXPECT_EQ(reloaded.FormData()->RemittersAccount.Value(), ok ? kIban : "old") << "the form's own copy";
  }
}

TEST_F(TransferFormWindow, AnAccountOf28DigitsIsAskedOnOkAndRefusesPrinting) {
  NewForm();
  TRemittanceWnd& w = *Window;
  TypeComplete(w);
  // 2 digits, six groups of 4 and 2 more make 28, two more than the 26 of the seller's account.
  w.CBRecipientsAccount->setEditText(QStringLiteral("12 3456 7890 1234 5678 9012 3456 78"));
  // On OK the length is only a question, and the scripted No stops the save. Printing below gives
  // an error instead, which the user can't answer away.
  Prompter.Expect(TPromptKind::Question, kRemittanceSection, "RecipientsAccountTooLongPrompt", false);
  EXPECT_FALSE(w.SaveObject(true));
  Prompter.Expect(TPromptKind::Error, kRemittanceSection, "RecipientsAccountTooLongError");
  TGuiDriver::Click(w.BPrint);
  EXPECT_EQ(Printing.Prints, 0);
  EXPECT_TRUE(Prompter.Done());
  w.CBRecipientsAccount->setEditText(QString::fromUtf8(kIban));
  // The form hasn't been stored yet, so the print saves it first and shows this message.
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  TGuiDriver::Click(w.BPrint);
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(Printing.Prints, 1);
  // The two are the question and the error from above; the print with the shorter account added
  // none.
  EXPECT_TRUE(Prompter.Shown().size() == 2u);
}

// The preview asks about an account no bank takes as printing does: No shows nothing, Yes shows
// the form. An account pasted from a bank's page with its no-break spaces is one a bank takes.
TEST_F(TransferFormWindow, ThePreviewAsksAboutAnInvalidAccountAndTakesOnePastedWithNoBreakSpaces) {
  NewForm();
  TRemittanceWnd& w = *Window;
  TypeComplete(w);
  // Only the payee's account is spoiled; the rest stays complete, so the one question has one
  // cause.
  w.CBRecipientsAccount->setEditText(QStringLiteral("abc"));
  Prompter.Expect(TPromptKind::Question, kRemittanceSection, "AccountInvalidPrompt", false);
  TGuiDriver::Click(w.BPreview);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Printing.Previews, 0) << "No shows nothing";
  // No answer is given here, and the preview count going from 0 to 1 shows that the question is
  // then accepted.
  Prompter.Expect(TPromptKind::Question, kRemittanceSection, "AccountInvalidPrompt");
  TGuiDriver::Click(w.BPreview);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Printing.Previews, 1);
  ASSERT_FALSE(Prompter.Shown().empty());
  EXPECT_EQ(Prompter.Shown().back().Args.at(1), "abc");
  // Printed from the preview, the account confirmed there is not asked about again.
  Printing.PreviewAnswer = 1;
  // One question is expected for the two steps. The preview asks it, and the print inside the same
  // preview finds the accounts confirmed.
  Prompter.Expect(TPromptKind::Question, kRemittanceSection, "AccountInvalidPrompt");
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  TGuiDriver::Click(w.BPreview);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(Printing.Previews, 2);
  EXPECT_EQ(Printing.Prints, 1);
  // Back to a preview that prints nothing, so that the print count below goes up only through
  // BPrint.
  Printing.PreviewAnswer = 2;

  // The count so far is kept because the prompter still holds the earlier questions; only new ones
  // would matter.
  const std::size_t asked = Prompter.Shown().size();
  // The groups are parted by no-break spaces and one narrow no-break space, which a comparison
  // with the ordinary space would miss.
  w.CBRecipientsAccount->setEditText(
      QString::fromUtf8("61\u00A01090\u00A01014\u00A00000\u00A00712\u202F1981\u00A02874"));
  TGuiDriver::Click(w.BPreview);
  EXPECT_EQ(Printing.Previews, 3);
  // The account changed since the last print: the print stores it first, and says so.
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  TGuiDriver::Click(w.BPrint);
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(Printing.Prints, 2);
  EXPECT_EQ(Prompter.Shown().size(), asked) << "neither the preview nor the printout asks of a valid account";
}

TEST_F(TransferFormWindow, PrintOnFormChoosesTheDataOnlyLayout) {
  // Set before the form is opened, since the window takes the tick from the settings while it
  // loads and shows.
  Settings().SetRemittancePrintOnForm(true);
  NewForm();
  TRemittanceWnd& w = *Window;
  TypeComplete(w);
  EXPECT_TRUE(w.CBPrintOnForm->isChecked()) << "from the settings";
  ASSERT_TRUE(w.SaveObject(true));
  std::vector<std::string> lines;
  w.MakeDocumentScript(lines);
  // The lines are joined, so a text is found even if the script breaks it over two of them.
  std::string text;
  for (const std::string& line : lines) text += line;
  EXPECT_NE(text.find("negativecoordinatesmode=\"crossing\">"), std::string::npos);
  // The pre-printed paper already carries its captions, so with the tick on the script must leave
  // them out.
  EXPECT_EQ(text.find("Odcinek dla banku"), std::string::npos);
  // Changes only the window's tick; the setting is still true, so the captions found below show
  // which of the two decides.
  w.CBPrintOnForm->setChecked(false);
  w.MakeDocumentScript(lines);
  // The loop appends, so without this the text of the first script would still be searched. The
  // vector needs no such care, as MakeDocumentScript empties it.
  text.clear();
  for (const std::string& line : lines) text += line;
  EXPECT_NE(text.find("Odcinek dla banku zleceniobiorcy"), std::string::npos);
  EXPECT_NE(text.find("Odcinek dla banku zleceniodawcy"), std::string::npos);
}

} // namespace

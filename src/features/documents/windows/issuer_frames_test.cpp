// The issuer frame, the seller dialog and the actual issuers: the lines and titles by kind, the
// accounts and default account, the identity block, make-default only at the store, the two
// actual issuers, Cancel, and a dialog shared by two windows.
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/data_object_factory.h"
#include "core/data/goods_notes.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/rules/issuer_rules.h"
#include "features/documents/rules/seller_values.h"
#include "features/documents/windows/actual_issuers_wnd.h"
#include "features/documents/windows/document_frames_ports.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/seller_wnd.h"
#include "ui/kit/account_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/number_field.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::docshared;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Follows the issuer's data from a party through the value structs, the frames and the dialogs
// into documents and settings, and checks what each step may write. The first tests call the rules
// directly; the later ones drive real windows, queuing the answer to a modal dialog before the
// click that opens it. Settings, catalog windows and ports are shared by the whole program, so the
// fixture resets them around each test. The last group puts two issuer frames over one seller
// dialog and checks that neither disturbs the other's edit.
void FillParty(TCustomer& party, const std::string& name) {
  party.Name.SetValue(name);
  party.Address.SetValue("ul. Polna 1\r\n00-001 Warszawa");
  party.Nip.SetValue("526-000-12-46");
  party.Account.SetValue("11 2222 3333");
  party.Pesel.SetValue("80010112345");
  party.IdNo.SetValue("ABC 123456");
  party.IdIssuer.SetValue("Prezydent m.st. Warszawy");
  party.IdDate.SetValue(EncodeDate(2019, 4, 2));
}

class IssuerFrames : public ::testing::Test {
protected:
  IssuerFrames() {
    // The tests both read and write the program-wide settings, so each starts from fresh ones
    // whatever ran before it.
    RecreateSettings();
    SetRegionalSettings(TRegionalSettings{});
    RegisterQmDataObjectFactory();
  }
  ~IssuerFrames() override {
    // A test may provide fillers that capture its own local variables by reference; left in place,
    // they would dangle once the test has returned.
    tvx::Ports().Withdraw(tvx::docshared::kSellerFillersPort);
    // Runs while the language and driver members still exist, since members are destroyed after
    // the destructor's body.
    DestroyCatalogWindows();
    RecreateSettings();
  }
  TActiveLanguage Polish{kGuiPolishPart1};
  TGuiDriver Driver;
  TFakeServices Services;
};

// The same party gives different lines by document kind. An empty name leaves no blank line at the
// top, the goods note drops the bank account, and the RR invoice adds PESEL and the identity
// document.
TEST_F(IssuerFrames, LinesByKind) {
  TRegularInvoice vat;
  vat.Data()->DocumentType.SetValue(1);
  TRRInvoice rr;
  rr.Data()->DocumentType.SetValue(3);
  TGoodsDispatchedNote note;
  note.Data()->DocumentType.SetValue(18);
  TCustomer party;
  FillParty(party, "");
  EXPECT_EQ(IssuerLines(party, vat), "ul. Polna 1\r\n00-001 Warszawa\r\nNIP: 526-000-12-46\r\nr-k bank.: 11 2222 3333");
  EXPECT_EQ(IssuerLines(party, note), "ul. Polna 1\r\n00-001 Warszawa\r\nNIP: 526-000-12-46");
  party.Name.SetValue("Jan Rolnik");
  EXPECT_EQ(IssuerLines(party, rr),
            "Jan Rolnik\r\nul. Polna 1\r\n00-001 Warszawa\r\nNIP: 526-000-12-46\r\nPESEL: 80010112345\r\n"
            "r-k bank.: 11 2222 3333\r\ndok. tożs.: ABC 123456\r\nwystawił: Prezydent m.st. Warszawy\r\n"
            "data wystawienia.: 02.04.2019");
  // A number made of blanks counts as none. The date line depends on it and disappears although
  // IdDate is still set, while the line naming the issuing office stays.
  party.IdNo.SetValue("  ");
  EXPECT_EQ(IssuerLines(party, rr).find("data wystawienia"), std::string::npos);
  EXPECT_NE(IssuerLines(party, rr).find("wystawił: "), std::string::npos);
}

// PrintedBy is varied only for the RR invoice, where 1 means the seller's title and 0 the
// purchaser's. The kinds at the end have no title of their own: their key is empty, and the issuer
// frame then leaves the dialog's caption alone.
TEST_F(IssuerFrames, DialogTitleByKind) {
  struct Case {
    TDocumentKind Kind;
    uint32_t PrintedBy;
    const char* Key;
  } cases[] = {{dkVatInvoice, 0, "VATIssuer"},
               {dkVatInvoiceMP, 0, "MPIssuer"},
               {dkRRInvoice, 1, "RRIssuerSeller"},
               {dkRRInvoice, 0, "RRIssuerPurchaser"},
               {dkCrtNote, 0, "NoteIssuer"},
               {dkCrtInvoice, 0, "CrtIssuer"},
               {dkProFormaInvoice, 0, "ProFormaIssuer"},
               {dkReceipt, 0, "ReceiptIssuer"},
               {dkInternalInvoice, 0, "InternalIssuer"},
               {dkMarginInvoice, 0, "MarginIssuer"},
               {dkDailyReport, 0, "DailyIssuer"},
               {dkPaymentReminder, 0, "ReminderIssuer"},
               {dkPaymentDemand, 0, "DemandIssuer"},
               {dkInterestNote, 0, "InterestNoteIssuer"},
               {dkAccountingNote, 0, "AccountingNoteIssuer"},
               {dkGoodsDispatchedNote, 0, "GDNIssuer"},
               {dkGoodsDispatchedNoteCorrection, 0, "GDNCrtIssuer"},
               {dkGoodsReceivedNote, 0, "GRNIssuer"},
               {dkGoodsReceivedNoteCorrection, 0, "GRNCrtIssuer"},
               {dkCashInSlip, 0, ""},
               {dkRemittanceForm, 0, ""},
               {dkFiscalReceipt, 0, ""},
               {dkOrder, 0, ""},
               {dkNone, 0, ""}};
  for (const Case& c : cases) EXPECT_EQ(IssuerTitleKey(c.Kind, c.PrintedBy), c.Key) << c.Kind;
}

TEST_F(IssuerFrames, AccountsAndTheDefaultAccount) {
  Settings().SellerAccounts() = {"A", "B"};
  Settings().SetSellerDefaultAccount(0);
  TCustomer party;
  party.Account.SetValue("C");
  TSellerValues v = SellerValuesOfParty(party, nullptr, Settings(), false, false);
  // The choice starts with a blank entry, then come the settings' accounts, then the party's own
  // account because the settings do not list it. The blank is never stored, so C is fourth here
  // but has index 2 in the settings.
  EXPECT_EQ(v.Accounts, (TAccountChoice{{"", "A", "B", "C"}, "C"}));
  TCustomer out;
  StoreSellerToParty(v, out, nullptr, /*makeDefault=*/false, Settings());
  // Storing adds the new account to the settings' list even without make-default; only the
  // default's index needs that flag.
  EXPECT_EQ(Settings().SellerAccounts(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(Settings().SellerDefaultAccount(), 0); // kept although C is chosen
  EXPECT_EQ(out.Account.Value(), "C");
  StoreSellerToParty(v, out, nullptr, /*makeDefault=*/true, Settings());
  EXPECT_EQ(Settings().SellerDefaultAccount(), 2);
  v.Accounts.Text = "";
  StoreSellerToParty(v, out, nullptr, /*makeDefault=*/true, Settings());
  // A blank choice stored as the default means no default account, written as -1; the listed
  // accounts are not consulted for a replacement.
  EXPECT_EQ(Settings().SellerDefaultAccount(), -1);
  party.Account.SetValue("");
  EXPECT_EQ(SellerValuesOfParty(party, nullptr, Settings(), false, false).Accounts.Text, "");
}

// The identity fields are written only when their block was shown, so a hidden block cannot
// overwrite data the user never saw. The flag travels inside the values, which lets the same
// struct be stored twice here with different results.
TEST_F(IssuerFrames, IdentityBlockTrimmingAndMakeDefault) {
  TCustomer party;
  FillParty(party, "Firma");
  TSellerValues v = SellerValuesOfParty(party, nullptr, Settings(), false, /*identityShown=*/false);
  v.Name = "  Nowa Firma ";
  v.IdNo = "XYZ";
  TCustomer out;
  FillParty(out, "Stara");
  StoreSellerToParty(v, out, nullptr, false, Settings());
  EXPECT_EQ(out.Name.Value(), "Nowa Firma");
  EXPECT_EQ(out.IdNo.Value(), "ABC 123456"); // the block was hidden
  // The party was written but make-default was false, so the settings still have no seller name.
  EXPECT_EQ(Settings().SellerName(), "");
  v.IdentityShown = true;
  StoreSellerToParty(v, out, nullptr, true, Settings());
  EXPECT_EQ(out.IdNo.Value(), "XYZ");
  EXPECT_EQ(Settings().SellerName(), "Nowa Firma");
  EXPECT_EQ(Settings().SellerIDNo(), "XYZ");
  // Make-default is offered while the party is incomplete: with nothing filled in, and with a name
  // but no address. Once both are there it is no longer offered.
  TCustomer blank;
  EXPECT_TRUE(OfferMakeDefault(blank));
  blank.Name.SetValue("X");
  EXPECT_TRUE(OfferMakeDefault(blank));
  blank.Address.SetValue("Y");
  EXPECT_FALSE(OfferMakeDefault(blank));
}

TEST_F(IssuerFrames, ActualIssuersStoredIntoADocument) {
  TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(1);
  TActualIssuersValues v;
  v.Use = true;
  // Only the first of the two issuers has any text, and just a number with blanks around it. The
  // document still gets two entries, so an issuer's place in the array matches its place in the
  // document.
  v.Issuers[0] = {"", "", " 123 "};
  StoreActualIssuersToDocument(v, invoice);
  ASSERT_EQ(invoice.Data()->ActualIssuers()->CountNotDeleted(), 2u);
  EXPECT_TRUE(invoice.Data()->ActualIssuers()->ItemAt(1)->Inserted());
  EXPECT_TRUE(invoice.Data()->UseActualIssuers.Value());
  EXPECT_EQ(ActualIssuersOfDocument(invoice).Issuers[0], (TActualIssuerValues{"", "", "123"}));
  // Fields of nothing but blanks or tabs are trimmed to empty, which clears the first issuer. The
  // second store reuses the two entries already there, so the count stays 2 instead of growing to
  // 4.
  v.Issuers[0] = {"  ", " ", "\t"};
  v.Issuers[1] = {"B", "Adres B", "9"};
  StoreActualIssuersToDocument(v, invoice);
  EXPECT_EQ(invoice.Data()->ActualIssuers()->Count(), 2u);
  EXPECT_EQ(ActualIssuersOfDocument(invoice).Issuers[0], TActualIssuerValues{});
  EXPECT_EQ(ActualIssuersOfDocument(invoice).Issuers[1], (TActualIssuerValues{"B", "Adres B", "9"}));
}

// ShowModal does not return until the dialog is closed, so the steps to take inside it are queued
// beforehand. The same dialog object is opened twice, which shows that Cancel leaves nothing
// behind for the next opening.
TEST_F(IssuerFrames, ActualIssuersDialogCancelRestoresOkKeeps) {
  TActualIssuersWnd dialog;
  dialog.LoadFromSettings(Settings());
  Driver.ExpectModal<TActualIssuersWnd>([](TActualIssuersWnd& w) {
    TGuiDriver::Type(w.ActualIssuersFrame->EName1, QStringLiteral("Biuro"));
    TGuiDriver::Click(w.ActualIssuersFrame->CBUseActualIssuers);
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  // Comparing with default values covers the tick as well as the typed name: Cancel has to roll
  // back both.
  EXPECT_EQ(dialog.ActualIssuersFrame->Values(), TActualIssuersValues{});
  Driver.ExpectModal<TActualIssuersWnd>([](TActualIssuersWnd& w) {
    TGuiDriver::Type(w.ActualIssuersFrame->EName1, QStringLiteral(" Biuro "));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(Settings().ActualIssuerName1(), ""); // only the store writes
  dialog.StoreToSettings(Settings());
  // The name was typed as " Biuro " with blanks around it; by the time it reaches the settings
  // they are gone.
  EXPECT_EQ(Settings().ActualIssuerName1(), "Biuro");
}

// One dialog is loaded first with a receipt, type 7, which does not use actual issuers, and then
// with a VAT invoice, type 1, which does. Both documents hold issuers, so the difference comes
// from the kind and not from missing data.
TEST_F(IssuerFrames, SellerDialogActualIssuersOnlyForTheirKinds) {
  TSellerWnd dialog;
  TReceipt receipt;
  receipt.Data()->DocumentType.SetValue(7);
  TRegularInvoice vat;
  vat.Data()->DocumentType.SetValue(1);
  StoreActualIssuersToDocument({true, {TActualIssuerValues{"Biuro", "", ""}, {}}}, vat);
  StoreActualIssuersToDocument({true, {TActualIssuerValues{"Inne", "", ""}, {}}}, receipt);
  TCustomer party;
  dialog.LoadParty(party, receipt);
  EXPECT_FALSE(dialog.SellerFrame->BActualIssuers->isEnabled());
  EXPECT_EQ(dialog.SellerFrame->ActualIssuers().Issuers[0].Name, "");
  dialog.StoreParty(party, receipt, false);
  // The dialog showed no issuers for the receipt, yet storing must not take that for an order to
  // clear them: the receipt keeps the ones it had.
  EXPECT_EQ(ActualIssuersOfDocument(receipt).Issuers[0].Name, "Inne");
  dialog.LoadParty(party, vat);
  EXPECT_TRUE(dialog.SellerFrame->BActualIssuers->isEnabled());
  EXPECT_EQ(dialog.SellerFrame->ActualIssuers().Issuers[0].Name, "Biuro");
  // The party has neither name nor address, the state in which OfferMakeDefault says yes.
  EXPECT_TRUE(dialog.CBMakeDefault->isChecked());
}

// Two seller dialogs borrow the single actual issuers dialog in turn. Each seller frame must keep
// its own values, load them when its button is clicked and take them back only on OK; otherwise
// the first seller's typing would end up in the second document.
TEST_F(IssuerFrames, SellerDialogsEditTheirOwnActualIssuersInTheOneDialog) {
  // The seller frames get this dialog from the catalog, which must know how to make it before a
  // button is clicked.
  RegisterWindowClass("TActualIssuersWnd", [] { return new TActualIssuersWnd(); });
  TRegularInvoice first;
  first.Data()->DocumentType.SetValue(1);
  StoreActualIssuersToDocument({true, {TActualIssuerValues{"Biuro", "", ""}, {}}}, first);
  TRegularInvoice second;
  second.Data()->DocumentType.SetValue(1);
  TCustomer party;
  TSellerWnd one;
  one.LoadParty(party, first);
  TSellerWnd other;
  other.LoadParty(party, second);
  one.show();
  other.show();
  // Cancel keeps what the seller held; OK takes what was typed.
  Driver.ExpectModal<TActualIssuersWnd>([](TActualIssuersWnd& w) {
    EXPECT_EQ(w.ActualIssuersFrame->EName1->text(), QStringLiteral("Biuro"));
    // The box opens with the seller's current name, so it is emptied before the new one is typed.
    w.ActualIssuersFrame->EName1->clear();
    TGuiDriver::Type(w.ActualIssuersFrame->EName1, QStringLiteral("Biuro i Spółka"));
    TGuiDriver::Click(w.BCancel);
  });
  TGuiDriver::Click(one.SellerFrame->BActualIssuers);
  // The name typed before Cancel did not reach the seller frame, and the next opening again starts
  // from "Biuro".
  EXPECT_EQ(one.SellerFrame->ActualIssuers().Issuers[0].Name, "Biuro");
  Driver.ExpectModal<TActualIssuersWnd>([](TActualIssuersWnd& w) {
    EXPECT_EQ(w.ActualIssuersFrame->EName1->text(), QStringLiteral("Biuro"));
    w.ActualIssuersFrame->EName1->clear();
    TGuiDriver::Type(w.ActualIssuersFrame->EName1, QStringLiteral("Biuro i Spółka"));
    TGuiDriver::Click(w.BOK);
  });
  TGuiDriver::Click(one.SellerFrame->BActualIssuers);
  // The other seller's dialog shows that seller's issuers, not the ones typed for the first.
  Driver.ExpectModal<TActualIssuersWnd>([](TActualIssuersWnd& w) {
    EXPECT_EQ(w.ActualIssuersFrame->EName1->text(), QString());
    TGuiDriver::Click(w.BOK);
  });
  TGuiDriver::Click(other.SellerFrame->BActualIssuers);
  // Both sellers are stored only now, after all the dialog use, so any mixing of their values
  // would show in the documents below.
  one.StoreParty(party, first, false);
  other.StoreParty(party, second, false);
  EXPECT_EQ(ActualIssuersOfDocument(first).Issuers[0].Name, "Biuro i Spółka");
  EXPECT_EQ(ActualIssuersOfDocument(second).Issuers[0].Name, "");
}

// Works on the frame alone, with no party. The fresh settings have no accounts, so the list starts
// with just its blank entry, which must outlive each deletion.
TEST_F(IssuerFrames, AccountButtons) {
  TSellerFrame frame;
  frame.show();
  frame.LoadAccountsFromSettings(Settings());
  frame.CBAccounts->setCurrentIndex(-1);
  TGuiDriver::Click(frame.SBEdit); // nothing chosen: no dialog
  Driver.ExpectModal<TAccountWnd>([](TAccountWnd& w) {
    TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "EAccount"), QStringLiteral("99 1111"));
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BOK"));
  });
  TGuiDriver::Click(frame.SBAdd);
  EXPECT_EQ(frame.Values().Accounts, (TAccountChoice{{"", "99 1111"}, "99 1111"}));
  TGuiDriver::Click(frame.SBDelete);
  // Deleting the chosen account removes it from the list and leaves the blank one chosen.
  EXPECT_EQ(frame.Values().Accounts, (TAccountChoice{{""}, ""}));
  // Over a listed account a text typed is what the buttons act on: "−" takes the typed text away,
  // not the account under it; "…" makes the typed text an account.
  frame.CBAccounts->addItem(QStringLiteral("77 0000"));
  // Index 0 is the blank entry, so 1 is "77 0000". The edit text set next differs from the entry
  // still chosen beneath it, and that is the case under test.
  frame.CBAccounts->setCurrentIndex(1);
  frame.CBAccounts->setEditText(QStringLiteral("88 0000"));
  TGuiDriver::Click(frame.SBDelete);
  EXPECT_EQ(frame.Values().Accounts, (TAccountChoice{{"", "77 0000"}, ""}));
  frame.CBAccounts->setCurrentIndex(1);
  frame.CBAccounts->setEditText(QStringLiteral("88 0000"));
  Driver.ExpectModal<TAccountWnd>([](TAccountWnd& w) {
    EXPECT_EQ(TGuiDriver::Find<QLineEdit>(&w, "EAccount")->text(), QStringLiteral("88 0000"));
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BOK"));
  });
  TGuiDriver::Click(frame.SBEdit);
  // Accepting the typed text adds "88 0000" as a new account after "77 0000" rather than renaming
  // the entry that was chosen beneath it.
  EXPECT_EQ(frame.Values().Accounts, (TAccountChoice{{"", "77 0000", "88 0000"}, "88 0000"}));
}

// An account typed into the box is an account at the store, as one added by "+" is: it joins the
// settings' accounts after those listed and, for the default seller, becomes the default; typed
// over the stored account it leaves that one listed. Only a box left blank makes no account the
// default.
TEST_F(IssuerFrames, AnAccountTypedIntoTheBoxIsStoredAsAnAccount) {
  const std::string stored = "61 1090 1014 0000 0712 1981 2874";
  const std::string typed = "11 2222 3333 4444 5555 6666 7777";
  // Each case starts with one stored account that is also the default, index 0. Typing another
  // makes the list two long, and the default moves to 1 only for the default seller; for a
  // document's seller it stays 0. Retyping the stored account adds no duplicate, and a blank box
  // keeps the list but sets the default to -1.
  const struct {
    const char* What;
    std::string Shown;
    bool DefaultSeller; // the settings' seller page; otherwise a document's seller dialog
    std::vector<std::string> Accounts;
    // Index into Accounts, or -1 for no default.
    int32_t Default;
  } cases[] = {
      {"typed over the stored one", typed, true, {stored, typed}, 1},
      {"typed with blanks around it", "  " + typed + " ", true, {stored, typed}, 1},
      {"the stored one typed again", stored, true, {stored}, 0},
      {"typed for a document's seller", typed, false, {stored, typed}, 0},
      {"left blank", "", true, {stored}, -1},
  };
  for (const auto& c : cases) {
    // Names the case in the output of any failure inside the loop.
    SCOPED_TRACE(c.What);
    Settings().SellerAccounts() = {stored};
    Settings().SetSellerDefaultAccount(0);
    TSellerFrame frame;
    frame.LoadFromSettings(&Settings());
    // Makes sure the box starts on the stored account; otherwise the cases that type over it would
    // prove nothing.
    ASSERT_EQ(frame.CBAccounts->currentText().toStdString(), stored);
    frame.CBAccounts->setEditText(QString::fromStdString(c.Shown));
    TCustomer party;
    if (c.DefaultSeller)
      frame.SaveToSettings(&Settings(), /*makeDefault=*/true);
    else
      frame.StoreToParty(party, nullptr, /*makeDefault=*/false);
    EXPECT_EQ(Settings().SellerAccounts(), c.Accounts);
    EXPECT_EQ(Settings().SellerDefaultAccount(), c.Default);
    if (!c.DefaultSeller) {
      EXPECT_EQ(party.Account.Value(), typed) << "the document's seller has the typed account";
    }
    // Loading again into the same frame must replace the typed text. After the document's seller
    // case the box goes back to the stored account, because typing for a document did not change
    // the default.
    frame.LoadFromSettings(&Settings());
    EXPECT_EQ(frame.CBAccounts->currentText().toStdString(), c.Default < 0 ? "" : c.Accounts[c.Default])
        << "opened again, the box shows the default";
  }
}

// Entered by Tab, the frame hands the focus to the name with the whole name selected, so that what
// is typed replaces it; a click or the program's own focus leaves the selection as it is.
TEST_F(IssuerFrames, TabIntoTheFrameSelectsTheNameThatTypingReplaces) {
  TSellerWnd dialog;
  dialog.show();
  // A widget has the focus only in the active window, so the hasFocus check needs this.
  ActivateWindowOf(&dialog);
  TSellerFrame& frame = *dialog.SellerFrame;
  frame.EName->setText(QStringLiteral("Firma Kowalski"));
  // Puts the focus on another field first, so that the name can gain it only by way of the frame.
  frame.ENIP->setFocus(Qt::OtherFocusReason);
  // The reason is what tells the frame it was entered by Tab; with another reason the name would
  // not be selected.
  frame.setFocus(Qt::TabFocusReason);
  TGuiDriver::ProcessEvents();
  ASSERT_TRUE(frame.EName->hasFocus());
  EXPECT_EQ(frame.EName->selectedText(), QStringLiteral("Firma Kowalski"));
  // Goes to whatever has the focus, as real typing does. With the whole name selected the first
  // letter replaces it; without the selection the old text would remain beside the new.
  UserTypes(QStringLiteral("Hurtownia"));
  EXPECT_EQ(frame.EName->text(), QStringLiteral("Hurtownia"));
}

TEST_F(IssuerFrames, ToggleOfTheIdentityBlockResizesTheDialog) {
  TSellerWnd dialog;
  dialog.show();
  // Lets the layout settle, so that the height read next is the real one with the block closed.
  TGuiDriver::ProcessEvents();
  const int closed = dialog.height();
  EXPECT_FALSE(dialog.SellerFrame->RRBlock->isVisible());
  TGuiDriver::Click(dialog.SellerFrame->SBHideRR);
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(dialog.SellerFrame->RRBlock->isVisible());
  EXPECT_GT(dialog.height(), closed);
  EXPECT_GE(dialog.SellerFrame->geometry().bottom(), dialog.SellerFrame->RRBlock->geometry().bottom());
  // The button panel must move down with the frame, or the opened block would lie over it.
  EXPECT_GT(dialog.Panel->geometry().top(), dialog.SellerFrame->geometry().bottom());
}

// The identity document's date of the seller's data may be emptied: the date taken is the empty date.
TEST_F(IssuerFrames, IdentityDateMayBeEmptied) {
  TSellerWnd dialog;
  dialog.show();
  // Opens the identity block first, since its date field is hidden at the start.
  TGuiDriver::Click(dialog.SellerFrame->SBHideRR);
  TSellerValues values = dialog.SellerFrame->Values();
  // Starts from a real date, so the empty date at the end can only come from the emptied field.
  values.IdDate = EncodeDate(2019, 5, 6);
  dialog.SellerFrame->SetValues(values);
  QLineEdit* edit = dialog.SellerFrame->IDDateFrame->EDate;
  edit->selectAll();
  TGuiDriver::Key(edit, Qt::Key_Backspace);
  ASSERT_EQ(edit->text(), QString());
  EXPECT_TRUE(tvx::kit::NumberFieldTakesText(edit)) << "an emptied date is taken";
  // Editing the text does not by itself have to change the date; this call takes over what the
  // field now shows, here nothing, which becomes EmptyDate.
  dialog.SellerFrame->IDDateFrame->TakeTypedDate();
  EXPECT_EQ(dialog.SellerFrame->Values().IdDate, EmptyDate);
}

// Two windows with their own issuer frames over the one shared seller dialog.
class IssuerFrameWindows : public IssuerFrames {
protected:
  // Runs after the base fixture's constructor, so the settings are already clean. Each document
  // must be given to its frame before Reload, which draws the text from it.
  IssuerFrameWindows() {
    A.Data()->DocumentType.SetValue(1);
    B.Data()->DocumentType.SetValue(1);
    FillParty(*A.Seller(), "Firma A");
    FillParty(*B.Seller(), "Firma B");
    FrameA.Document = &A;
    FrameB.Document = &B;
    FrameA.Reload();
    FrameB.Reload();
    FrameA.show();
    FrameB.show();
  }
  // Does not register the class itself, so it may be called only after one of the frames has used
  // its dialog.
  TSellerWnd& Dialog() { return *CatalogWindowAs<TSellerWnd>("TSellerWnd"); }
  // Only queues what to do in the dialog; the click on an edit button that follows opens it. The
  // make-default box is set outright because loading a party may tick it.
  void EditName(const QString& name, bool makeDefault, bool ok = true) {
    Driver.ExpectModal<TSellerWnd>([=](TSellerWnd& w) {
      TGuiDriver::Clear(w.SellerFrame->EName);
      TGuiDriver::Type(w.SellerFrame->EName, name);
      w.CBMakeDefault->setChecked(makeDefault);
      TGuiDriver::Click(ok ? w.BOK : w.BCancel);
    });
  }

  // Declared before the frames that point to them: members are destroyed in reverse order, so the
  // frames go first.
  TRegularInvoice A, B;
  TIssuerFrame FrameA, FrameB;
};

// Both signs of an edit must be missing: the party keeps its name, and the frame does not count as
// modified, so a later StoreIssuer would write nothing.
TEST_F(IssuerFrameWindows, CancelChangesNothing) {
  EditName(QStringLiteral("Inna"), false, /*ok=*/false);
  TGuiDriver::Click(FrameA.BEdit);
  EXPECT_FALSE(FrameA.Modified());
  EXPECT_EQ(A.Seller()->Name.Value(), "Firma A");
}

// The same RR invoice, type 3, is opened twice with only PrintedBy changed: 0 titles the dialog
// "Nabywca", 1 titles it "Dostawca". The dialog is shared, so after each Cancel the caption must
// be the default again, or the next user would see the wrong one.
TEST_F(IssuerFrameWindows, TitlesOfAVatRRInvoiceAndTheCaptionAfter) {
  TRRInvoice rr;
  rr.Data()->DocumentType.SetValue(3);
  TIssuerFrame frame;
  frame.show();
  frame.Document = &rr;
  frame.Reload();
  for (uint32_t printedBy : {0u, 1u}) {
    rr.Data()->PrintedBy.SetValue(printedBy);
    Driver.ExpectModal<TSellerWnd>([printedBy](TSellerWnd& w) {
      EXPECT_EQ(w.windowTitle(), printedBy == 1 ? QStringLiteral("Dostawca") : QStringLiteral("Nabywca"));
      TGuiDriver::Click(w.BCancel);
    });
    TGuiDriver::Click(frame.BEdit);
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Sprzedawca"));
  }
}

TEST_F(IssuerFrameWindows, MakeDefaultReachesTheSettingsOnlyAtTheStore) {
  EditName(QStringLiteral("Firma A2"), /*makeDefault=*/true);
  TGuiDriver::Click(FrameA.BEdit);
  EXPECT_EQ(A.Seller()->Name.Value(), "Firma A2");
  EXPECT_NE(FrameA.MIssuer->toPlainText().indexOf(QStringLiteral("Firma A2")), -1);
  // OK has already changed the party and the text shown, but the ticked make-default has not yet
  // touched the settings.
  EXPECT_EQ(Settings().SellerName(), "");
  FrameA.StoreIssuer();
  EXPECT_EQ(Settings().SellerName(), "Firma A2");
  FrameA.StoreIssuer(); // twice: the same data
  EXPECT_EQ(A.Seller()->Name.Value(), "Firma A2");
  FrameA.Reload();
  // After Reload there is no kept edit, so a name set directly on the party must survive the store
  // that follows.
  A.Seller()->Name.SetValue("Ręcznie");
  FrameA.StoreIssuer(); // no edit since the reload: untouched
  EXPECT_EQ(A.Seller()->Name.Value(), "Ręcznie");
}

// Shows why a frame keeps its own copy of the dialog's values: between A's edit and A's store, the
// shared dialog is filled with other data.
TEST_F(IssuerFrameWindows, AnotherWindowLoadingTheDialogLeavesTheFirstWindowsEdit) {
  EditName(QStringLiteral("Firma A po zmianie"), false);
  TGuiDriver::Click(FrameA.BEdit);
  // window B opens the dialog on its own party and cancels
  EditName(QStringLiteral("ignored"), false, /*ok=*/false);
  TGuiDriver::Click(FrameB.BEdit);
  // Cancel does not restore the dialog's fields, so a store that read them now would give A the
  // name "ignored".
  EXPECT_EQ(TGuiDriver::Text(Dialog().SellerFrame->EName), "ignored");
  // Replaces the name in the party, so the final check can pass only if StoreIssuer writes the
  // kept copy.
  A.Seller()->Name.SetValue("overwritten elsewhere");
  FrameA.StoreIssuer();
  EXPECT_EQ(A.Seller()->Name.Value(), "Firma A po zmianie");
  EXPECT_EQ(B.Seller()->Name.Value(), "Firma B");
}

TEST_F(IssuerFrameWindows, DefaultButtonTakesTheDefaultSellerAndItsActualIssuers) {
  int actualIssuersSet = 0;
  // The fillers are given in order: the one for the party, then the one for the document's actual
  // issuers. The second counts its calls in a local variable, so it must not be called after this
  // test.
  tvx::Ports().Provide<tvx::docshared::TSellerFillers>(
      tvx::docshared::kSellerFillersPort,
      {[](TCustomer& party) { party.Name.SetValue("Domyślna"); },
       [&](TBasicDocument& document) {
         ++actualIssuersSet;
         StoreActualIssuersToDocument({true, {TActualIssuerValues{"Biuro", "", ""}, {}}}, document);
       }});
  TGuiDriver::Click(FrameA.BDefault);
  EXPECT_EQ(A.Seller()->Name.Value(), "Domyślna");
  // A is a VAT invoice, a kind with actual issuers, so the second filler ran, and just once for
  // one click.
  EXPECT_EQ(actualIssuersSet, 1);
  EXPECT_TRUE(FrameA.Modified());
  EXPECT_TRUE(FrameA.MIssuer->toPlainText().startsWith(QStringLiteral("Domyślna")));
  // another window's dialog use in between does not reach A's store
  TReceipt receipt;
  receipt.Data()->DocumentType.SetValue(7);
  TCustomer other;
  // Fills the shared dialog with a blank party and a receipt, a kind without actual issuers, so
  // that nothing of A's is left in it.
  Dialog().LoadParty(other, receipt);
  A.Seller()->Name.SetValue("x");
  FrameA.StoreIssuer();
  EXPECT_EQ(A.Seller()->Name.Value(), "Domyślna");
  EXPECT_EQ(ActualIssuersOfDocument(A).Issuers[0].Name, "Biuro");
  // The store went over the issuers the filler had already put there and left two entries, not
  // four.
  EXPECT_EQ(A.Data()->ActualIssuers()->CountNotDeleted(), 2u);
}

} // namespace

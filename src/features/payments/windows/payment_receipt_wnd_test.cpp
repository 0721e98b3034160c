// The cash slip window offscreen over the real store and server: a KP of a stored invoice taking
// its amount, the numbers refused, Cancel and print then Cancel, the kind switch with its parties
// and numbers, the amount typed, and screenshots of a KP alone and a KW attached.
#include "features/payments/windows/payment_receipt_wnd.h"

#include "core/base/seqno_templates.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/docrules/payment_defaults.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/documents/windows/serial_no_frame.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::paymentdocs::kBasePaymentDocSection;
using tvx::paymentdocs::kPaymentReceiptSection;
using tvx::print::testing::FillStoredSample;
using tvx::testing::TScriptedPrompter;

namespace {

// Gives the field's text as UTF-8, so it can be compared with the Polish literals of the tests.
std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

// Each test gets a store filled with the default tables, printing set up, and one window whose
// questions and errors go to a scripted prompter. A test lists the prompts it expects before the
// action that raises them, then checks Done() to see that they all came.
class CashSlipWindow : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    Settings().SetSeqNoMode(2);
    // Gives both kinds a template with its own prefix, so a test can tell from the number alone
    // which kind the window numbered. The suffix is a fixed text, so the expected numbers don't
    // depend on the clock: the first KP reads "KP/" + "1" + "/2026".
    for (const auto& [kind, prefix] : {std::pair{dkCashInSlip, "KP/"}, std::pair{dkCashOutSlip, "KW/"}}) {
      TSeqNoTemplate* numbering = Settings().SeqNoTemplates().FindByType(ToNumber(kind));
      // FindByType gives null when the kind has no template yet. One is added then, and an
      // existing one is changed in place.
      if (!numbering) numbering = Settings().SeqNoTemplates().AddItem(ToNumber(kind), "", "", 0);
      numbering->Prefix = prefix;
      numbering->Suffix = "/2026";
    }
    Settings().SetSellerName("Biuro Rachunkowe Nowak");
    Window = std::make_unique<TPaymentReceiptWnd>();
    Window->SetPrompter(&Prompter);
  }
  void TearDown() override {
    // The window goes first, while the store and the printing it works with still stand. The rest
    // is taken down in the reverse order of SetUp.
    Window.reset();
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  // The sample VAT invoice (391,80) numbered "1/2024", stored and loaded again.
  std::unique_ptr<TRegularInvoice> StoredInvoice() {
    TRegularInvoice invoice;
    FillStoredSample(invoice);
    invoice.Data()->SerialNo.SetValue("1/2024");
    auto loaded = std::make_unique<TRegularInvoice>();
    // The tests work on a second object read back by its id, so what they see of the invoice is
    // what the store holds.
    loaded->SetId(InsertObject(invoice));
    LoadObject(*loaded);
    return loaded;
  }
  // A new KP of the invoice as its payments window makes it, shown in the window.
  TPaymentReceipt& OpenNewSlip(TRegularInvoice& invoice, TDocumentKind kind = dkCashInSlip) {
    // The invoice itself makes the slip, so the caller keeps the invoice until the test is done
    // with the slip and the window.
    TPaymentReceipt* slip = kind == dkCashInSlip ? invoice.NewCashInSlip() : invoice.NewCashOutSlip();
    tvx::rules::FillPaymentDocumentDefaults(*slip, nullptr, false, Currency());
    // The parties are set after the defaults, so these two names stand whatever the defaults put
    // there.
    slip->SetRemitter("Hurtownia Zielińscy");
    slip->SetRecipient("Biuro Rachunkowe Nowak");
    Open(*slip);
    return *slip;
  }
  void Open(TPaymentDocument& document) {
    // The document and its id are in place before the mode is set and the window is shown. The
    // window edits the caller's own object, which is why the tests can read the results from the
    // slip.
    Window->ExternalObject = &document;
    Window->ObjectId = static_cast<int32_t>(document.Id());
    Window->SetEditMode(emExternalObject);
    Window->show();
  }

  tvx::kit::testing::TFakeServices Fakes;
  tvx::kit::testing::TFakeAppServices Services;
  tvx::kit::testing::TFakePrinting Printing;
  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  std::unique_ptr<TPaymentReceiptWnd> Window;
};

// While the box is ticked, the amount comes from the invoice and its field is closed. Unticking
// opens the field and keeps the 391,80 as the starting value.
TEST_F(CashSlipWindow, AKpOfAnInvoiceFollowsItsAmountUntilUnticked) {
  std::unique_ptr<TRegularInvoice> invoice = StoredInvoice();
  OpenNewSlip(*invoice);
  TPaymentReceiptWnd& w = *Window;
  EXPECT_EQ(Text(w.EAmount), "391,80");
  EXPECT_TRUE(w.CBAmountFromParent->isChecked());
  EXPECT_TRUE(w.CBAmountFromParent->isEnabled());
  EXPECT_FALSE(w.EAmount->isEnabled());
  // It is enough that either the frame or its change button is disabled, since both leave the
  // currency out of reach.
  EXPECT_FALSE(w.CurrencyFrame->isEnabled() && w.CurrencyFrame->SBChange->isEnabled());
  EXPECT_NE(w.LAttachedTo->text().toStdString().find("1/2024"), std::string::npos);
  EXPECT_FALSE(w.CBDocType->isEnabled()) << "an attached slip keeps its kind";
  TGuiDriver::Click(w.CBAmountFromParent);
  EXPECT_FALSE(w.CBAmountFromParent->isChecked());
  EXPECT_TRUE(w.EAmount->isEnabled());
  EXPECT_EQ(Text(w.EAmount), "391,80");
  TGuiDriver::SaveScreenshot(&w, "cash_slip_kp_attached.png");
}

// A slip may not carry the number of the invoice it belongs to. Saving and printing both run the
// check, so the error is expected twice, and afterwards nothing is printed and no slip is in the
// store.
TEST_F(CashSlipWindow, TheInvoicesNumberIsRefusedOnSaveAndOnPrint) {
  std::unique_ptr<TRegularInvoice> invoice = StoredInvoice();
  OpenNewSlip(*invoice);
  TPaymentReceiptWnd& w = *Window;
  w.SerialNoFrame->ESerialNo->setText(QStringLiteral("1/2024"));
  Prompter.Expect(TPromptKind::Error, kBasePaymentDocSection, "ErrorParentDuplication");
  EXPECT_FALSE(w.SaveObject(true));
  Prompter.Expect(TPromptKind::Error, kBasePaymentDocSection, "ErrorParentDuplication");
  TGuiDriver::Click(w.BPrint);
  EXPECT_EQ(Printing.Prints, 0);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otPaymentReceipt), 0u);
  EXPECT_TRUE(Prompter.Done());
}

// Cancel alone puts the slip back as it was opened. A print stores the slip first, so a later
// Cancel drops only what was typed after the print, and the window answers mrOk because there is a
// stored document to take up.
TEST_F(CashSlipWindow, CancelRestoresAndPrintThenCancelAnswersOkWithThePrintedValues) {
  std::unique_ptr<TRegularInvoice> invoice = StoredInvoice();
  TPaymentReceipt& slip = OpenNewSlip(*invoice);
  // A copy taken before the edit, as the slip itself changes while the window works on it.
  const std::string opened = slip.PaymentData()->Remitter.Value();
  // The steps are queued before ShowModal, which returns only once one of them closes the window.
  Driver.ExpectModal<TPaymentReceiptWnd>([](TPaymentReceiptWnd& w) {
    w.ERemitter->setText(QStringLiteral("Ktoś inny"));
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Window->ShowModal(), mrCancel);
  EXPECT_EQ(slip.PaymentData()->Remitter.Value(), opened);

  Open(slip);
  Driver.ExpectModal<TPaymentReceiptWnd>([this](TPaymentReceiptWnd& w) {
    w.ERemitter->setText(QStringLiteral("Wydrukowany"));
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    TGuiDriver::Click(w.BPrint);
    EXPECT_TRUE(Fakes.Boxes->Done());
    w.ERemitter->setText(QStringLiteral("Po wydruku"));
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Window->ShowModal(), mrOk);
  EXPECT_EQ(Printing.Prints, 1);
  // The id is set because the print stored the slip, though the user left with Cancel.
  EXPECT_NE(slip.Id(), 0u);
  EXPECT_EQ(slip.PaymentData()->Remitter.Value(), "Wydrukowany");
  EXPECT_TRUE(Prompter.Done());
}

// This slip belongs to no invoice, so its kind can be changed. The picker button stays with the
// outside party: the payer of a KP, the payee of a KW.
TEST_F(CashSlipWindow, KindSwitchExchangesThePartiesAndTheNumberFollows) {
  TPaymentReceipt slip;
  slip.Data()->DocumentType.SetValue(ToNumber(dkCashInSlip));
  tvx::rules::FillPaymentDocumentDefaults(slip, nullptr, false, Currency());
  Open(slip);
  TPaymentReceiptWnd& w = *Window;
  EXPECT_EQ(w.SerialNoFrame->GetSerialNo(), "KP/1/2026");
  w.ERemitter->setText(QStringLiteral("Jan Kowalski"));
  w.ERecipient->setText(QStringLiteral("Biuro"));
  EXPECT_TRUE(w.SBRemitter->isEnabled());
  EXPECT_FALSE(w.SBRecipient->isEnabled());
  TGuiDriver::Choose(w.CBDocType, w.CBDocType->itemText(1));
  EXPECT_EQ(Text(w.ERemitter), "Biuro");
  EXPECT_EQ(Text(w.ERecipient), "Jan Kowalski");
  EXPECT_FALSE(w.SBRemitter->isEnabled());
  EXPECT_TRUE(w.SBRecipient->isEnabled());
  EXPECT_EQ(w.SerialNoFrame->GetSerialNo(), "KW/1/2026");
  // The item shown again changes nothing.
  TGuiDriver::Choose(w.CBDocType, w.CBDocType->itemText(1));
  EXPECT_EQ(Text(w.ERemitter), "Biuro");
  // A pick on the KW's payer does nothing.
  int picks = 0;
  // Counts the calls and answers with no customer, so the party texts stay as they are.
  w.PickCustomer = [&picks](QWidget*) {
    ++picks;
    return std::optional<uint32_t>();
  };
  // Called directly, because the button is disabled and a click would not reach the method. This
  // shows that the method itself checks the kind.
  w.SBRemitterClick();
  EXPECT_EQ(picks, 0);
  w.SBRecipientClick();
  EXPECT_EQ(picks, 1);
}

// Switching the kind of a stored slip gives it another number, but coming back to the stored kind
// must show the stored number and not take a new one.
TEST_F(CashSlipWindow, AStoredKwSwitchedToKpAndBackShowsItsNumber) {
  TPaymentReceipt kw;
  kw.Data()->DocumentType.SetValue(ToNumber(dkCashOutSlip));
  tvx::rules::FillPaymentDocumentDefaults(kw, nullptr, false, Currency());
  kw.Data()->SerialNo.SetValue("KW/7/2026");
  kw.SetRemitter("Biuro");
  kw.SetRecipient("Jan");
  kw.SetAmount(Currency::FromCents(1000));
  const uint32_t id = InsertObject(kw);
  TPaymentReceiptWnd& w = *Window;
  // Only the id is handed over here: in emOwnObject mode the window reads the slip from the store,
  // and the local kw plays no further part.
  w.ObjectId = static_cast<int32_t>(id);
  w.SetEditMode(emOwnObject);
  w.show();
  EXPECT_EQ(w.SerialNoFrame->GetSerialNo(), "KW/7/2026");
  EXPECT_EQ(w.CBDocType->currentIndex(), 1);
  TGuiDriver::Choose(w.CBDocType, w.CBDocType->itemText(0));
  // Only the difference from the KW's number is checked, not which number the KP gets.
  EXPECT_NE(w.SerialNoFrame->ESerialNo->text().toStdString(), "KW/7/2026");
  TGuiDriver::Choose(w.CBDocType, w.CBDocType->itemText(1));
  EXPECT_EQ(w.SerialNoFrame->GetSerialNo(), "KW/7/2026");
}

TEST_F(CashSlipWindow, NoNumberAlwaysRefusedAmountZeroAskedAndATypedPointReadsAsADecimal) {
  TPaymentReceipt slip;
  slip.Data()->DocumentType.SetValue(ToNumber(dkCashInSlip));
  tvx::rules::FillPaymentDocumentDefaults(slip, nullptr, false, Currency());
  Open(slip);
  TPaymentReceiptWnd& w = *Window;
  w.ERemitter->setText(QStringLiteral("Jan Kowalski, ul. Polna 1"));
  w.ERecipient->setText(QStringLiteral("Biuro Rachunkowe Nowak"));
  w.SerialNoFrame->ESerialNo->setText(QString());
  // A point is typed where the window itself shows a comma. 391.80 must read as 39180 cents, not
  // as 39180 whole units.
  w.EAmount->setText(QStringLiteral("391.80"));
  Prompter.Expect(TPromptKind::Error, kPaymentReceiptSection, "ErrorNoSerialNo");
  EXPECT_FALSE(w.SaveObject(true));
  // The amount has reached the slip although the save was refused, so the fields are read before
  // the number is checked.
  EXPECT_EQ(slip.Amount(), Currency::FromCents(39180));

  // With a number in place the check gets past it and comes to the amount.
  w.SerialNoFrame->ESerialNo->setText(QStringLiteral("KP/1/2026"));
  w.EAmount->setText(QStringLiteral("0"));
  // On save a zero amount is a question, and the answer false stops the save. On print, below, the
  // same zero is an error with no choice.
  Prompter.Expect(TPromptKind::Question, kPaymentReceiptSection, "PayableAmountBlankPrompt", false);
  EXPECT_FALSE(w.SaveObject(true));
  Prompter.Expect(TPromptKind::Error, kPaymentReceiptSection, "PayableAmountBlankError");
  TGuiDriver::Click(w.BPrint);
  EXPECT_EQ(Printing.Prints, 0);
  EXPECT_TRUE(Prompter.Done());
  TGuiDriver::SaveScreenshot(&w, "cash_slip_kp_alone.png");
}

// The KW counterpart of the attached KP. Only the prefix of its number is checked, whatever the
// counter gives.
TEST_F(CashSlipWindow, AKwAttachedShowsItsInvoice) {
  std::unique_ptr<TRegularInvoice> invoice = StoredInvoice();
  OpenNewSlip(*invoice, dkCashOutSlip);
  EXPECT_EQ(Window->CBDocType->currentIndex(), 1);
  EXPECT_TRUE(Window->SerialNoFrame->GetSerialNo().starts_with("KW/"));
  // Brings the window to its preferred size, so the screenshot shows the whole layout.
  Window->resize(Window->sizeHint());
  TGuiDriver::SaveScreenshot(Window.get(), "cash_slip_kw_attached.png");
}

} // namespace

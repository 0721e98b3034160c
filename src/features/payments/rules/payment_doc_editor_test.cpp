// The payment document window's rules over the real store and server: the parent found for a
// linked slip opened alone (keeping its other slips), the duplicate numbers, the number question
// of a save, the snapshot, the slip's completeness questions, its kind switch and enabling.
#include "features/payments/rules/payment_doc_editor.h"

#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/testing/fake_program_services.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::paymentdocs;
using tvx::TPromptKind;
using tvx::print::testing::FillStoredSample;
using tvx::testing::TScriptedPrompter;

namespace {

// The prompts of Store are expected under the first section, those of CheckSlip under the second.
constexpr const char* kBase = "BASEPAYMENTDOCWND";
constexpr const char* kSlip = "PAYMENTRECEIPTWND";

// Makes the slip complete, with a number, both parties and an amount of 100,00, so that CheckSlip
// finds no gap until a test breaks one field on purpose.
void FillSlip(TPaymentReceipt& slip, TDocumentKind kind, const std::string& number) {
  slip.Data()->DocumentType.SetValue(ToNumber(kind));
  slip.Data()->SerialNo.SetValue(number);
  slip.SetRemitter("Hurtownia Zielińscy");
  slip.SetRecipient("Biuro Rachunkowe Nowak");
  slip.SetAmount(Currency::FromCents(10000));
  slip.SetCurrency(kHomeCurrencyId);
}

class PaymentDocEditing : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    // The count lets a test tell a refused save from a completed one: two refusals leave it at 0,
    // one finished save brings it to 1.
    Services.OnStoreChanged = [this] { ++StoreChanges; };
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the printing goes down before the base fixture it was
    // set up on.
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  // The sample VAT invoice (391,80) numbered "1/2024", stored with KP slips of these numbers that
  // take their amount from it.
  uint32_t StoreInvoice(const std::vector<std::string>& slips, const std::string& number = "1/2024") {
    TRegularInvoice invoice;
    FillStoredSample(invoice);
    invoice.Data()->SerialNo.SetValue(number);
    for (const std::string& slipNumber : slips) {
      // The invoice keeps the new slip and hands out a plain pointer, so the slip is filled in
      // place and nothing is freed here.
      TPaymentReceipt* slip = invoice.NewCashInSlip();
      FillSlip(*slip, dkCashInSlip, slipNumber);
      // With this flag the slip's own 100,00 gives way to the invoice's 391,80 once its parent is
      // at hand.
      slip->PaymentData()->AmountFromParent.SetValue(true);
    }
    // The slips are stored along with the invoice, and the id returned is the invoice's. A test
    // that needs a slip's id loads the invoice and reads it from there.
    return InsertObject(invoice);
  }
  // Reads a new copy from the store, so that a check sees what was saved and not what an edited
  // object still holds in memory. The id must be set first, since LoadObject gets nothing but the
  // object.
  static std::unique_ptr<TRegularInvoice> Loaded(uint32_t id) {
    auto invoice = std::make_unique<TRegularInvoice>();
    invoice->SetId(id);
    LoadObject(*invoice);
    return invoice;
  }
  // A standalone stored KP of the number; its id.
  static uint32_t StoreStandalone(const std::string& number, TDocumentKind kind = dkCashInSlip) {
    TPaymentReceipt slip;
    FillSlip(slip, kind, number);
    return InsertObject(slip);
  }

  tvx::objects::testing::TFakeProgramServices Services;
  TScriptedPrompter Prompter;
  // Must stay below Prompter: members are built in the order of their declaration, and the editor
  // is given the prompter on construction.
  TPaymentDocEditor Editor{Prompter};
  int StoreChanges = 0;
};

TEST_F(PaymentDocEditing, ALinkedSlipOpenedAloneGetsItsParentAndKeepsItsSiblings) {
  const uint32_t invoiceId = StoreInvoice({"KP/1", "KP/2"});
  const std::unique_ptr<TRegularInvoice> stored = Loaded(invoiceId);
  ASSERT_EQ(stored->CashSlips()->Count(), 2u);
  // The second slip is the one opened, so the later check of Item(1) notices a parent that puts it
  // first.
  const uint32_t slipId = stored->CashSlips()->Item(1)->Id();
  // This shared value is what ties a slip to its invoice, and a slip opened alone has only this to
  // find its parent by.
  EXPECT_EQ(stored->CashSlips()->Item(1)->InvoiceData.Value(), stored->InvoiceDataLink.Value());

  // The owner has the base type because Begin takes its address and may empty it. The plain
  // pointer beside it stays usable, since the slip then lives on inside the parent.
  std::unique_ptr<TBasicDataObject> owned = std::make_unique<TPaymentReceipt>();
  auto* slip = static_cast<TPaymentReceipt*>(owned.get());
  slip->SetId(slipId);
  LoadObject(*slip);
  Editor.Begin(slip, &owned);
  EXPECT_EQ(owned, nullptr) << "the parent owns the slip now";
  ASSERT_TRUE(Editor.LoadedParent());
  ASSERT_EQ(Editor.Parent(), slip->ParentInvoice());
  // The slip stands where its stored copy stood, its sibling beside it.
  const TPaymentReceiptsList& slips = *Editor.Parent()->CashSlips();
  ASSERT_EQ(slips.Count(), 2u);
  // The same object, not merely the same id: the slip under edit has replaced the copy loaded with
  // the parent, so its changes are the ones saved.
  EXPECT_EQ(slips.Item(1), slip);
  EXPECT_EQ(slips.Item(0)->Data()->SerialNo.Value(), "KP/1");
  // It takes the invoice's amount.
  EXPECT_EQ(slip->Amount(), Currency::FromCents(39180));

  // Numbered like its sibling or its parent: refused, also opened from the list.
  slip->Data()->SerialNo.SetValue("KP/1");
  // KP/1 is the number of Item(0). It is refused with an error, with no question whether to
  // replace the sibling.
  Prompter.Expect(TPromptKind::Error, kBase, "ErrorSiblingDuplication");
  EXPECT_FALSE(Editor.Store());
  // "1/2024" is the invoice's own number, the default of StoreInvoice.
  slip->Data()->SerialNo.SetValue("1/2024");
  Prompter.Expect(TPromptKind::Error, kBase, "ErrorParentDuplication");
  EXPECT_FALSE(Editor.Store());
  EXPECT_EQ(StoreChanges, 0);
  // Worth checking because a save can delete a document of the same number, as a Yes to
  // "ReplacePrompt" does.
  EXPECT_TRUE(DataObjectExists(otPaymentReceipt, slips.Item(0)->Id())) << "no sibling was deleted";

  slip->Data()->SerialNo.SetValue("KP/9");
  EXPECT_TRUE(Editor.Store());
  EXPECT_EQ(StoreChanges, 1);
  // Still two: the save updated the opened slip and did not add a third.
  EXPECT_EQ(Loaded(invoiceId)->CashSlips()->Count(), 2u);
  // The parent was loaded by the editor and owns the slips, so neither slip nor slips is touched
  // after this call.
  Editor.End();
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(PaymentDocEditing, ALinkToNoDocumentLeavesTheSlipAlone) {
  std::unique_ptr<TBasicDataObject> owned = std::make_unique<TPaymentReceipt>();
  auto* slip = static_cast<TPaymentReceipt*>(owned.get());
  FillSlip(*slip, dkCashInSlip, "KP/5");
  // No stored document carries this link, so the search for a parent comes back empty.
  slip->InvoiceData.SetValue(987654);
  Editor.Begin(slip, &owned);
  // Without a parent there is nobody to take the slip over, so it stays with the caller.
  EXPECT_NE(owned, nullptr);
  EXPECT_FALSE(Editor.LoadedParent());
  EXPECT_EQ(Editor.Parent(), nullptr);
  // The tick is passed as set, yet the amount stays open: without a parent there is no amount to
  // take over.
  const TSlipEnabling e = SlipEnabling(*slip, /*amountFromParentTicked=*/true, 0);
  EXPECT_FALSE(e.ParentBoxes);
  EXPECT_TRUE(e.Amount);
  EXPECT_TRUE(e.Kind);
}

TEST_F(PaymentDocEditing, OnlyANumberOfTheSameKindAsksAndItsYesReplaces) {
  // The invoice has the same number as the KP below, to show that a replacement passes it by.
  StoreInvoice({}, "1/2024");
  const uint32_t other = StoreStandalone("1/2024");
  TPaymentReceipt slip;
  FillSlip(slip, dkCashInSlip, "1/2024");
  // No owner is handed over, because the slip lives on the stack and must not be taken by the
  // editor.
  Editor.Begin(&slip, nullptr);

  // During an output the replacement is refused.
  Editor.OutputMode = true;
  // A replacement deletes another document, so during an output it is refused outright and not
  // asked about.
  Prompter.Expect(TPromptKind::Error, kBase, "ReplaceRefusedWarn");
  EXPECT_FALSE(Editor.Store());
  Editor.OutputMode = false;
  // No stores nothing.
  Prompter.Expect(TPromptKind::Question, kBase, "ReplacePrompt", false);
  EXPECT_FALSE(Editor.Store());
  // The question starts on No, since its Yes deletes a stored document.
  EXPECT_TRUE(Prompter.Shown().back().DefaultNo);
  // An id of 0 shows that the slip never reached the store.
  EXPECT_EQ(slip.Id(), 0u);
  // Yes stores the slip and deletes the other KP, not the invoice of that number.
  Prompter.Expect(TPromptKind::Question, kBase, "ReplacePrompt", true);
  ASSERT_TRUE(Editor.Store());
  EXPECT_NE(slip.Id(), 0u);
  EXPECT_FALSE(DataObjectExists(otPaymentReceipt, other));
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), 1u);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(PaymentDocEditing, AnInvoiceOrAKwOfTheNumberOnlyWarns) {
  StoreInvoice({}, "1/2024");
  StoreStandalone("7/2024", dkCashOutSlip);
  // The first pass leaves a KP numbered "1/2024" in the store. It does not disturb the second,
  // which looks for "7/2024".
  for (const char* number : {"1/2024", "7/2024"}) {
    SCOPED_TRACE(number);
    TPaymentReceipt slip;
    FillSlip(slip, dkCashInSlip, number);
    Editor.Begin(&slip, nullptr);
    // A warning waits for no decision: the save goes on and the other document stays.
    Prompter.Expect(TPromptKind::Warning, kBase, "NumberOfOtherKindWarn");
    ASSERT_TRUE(Editor.Store());
    EXPECT_TRUE(DataObjectExists(otPaymentReceipt, slip.Id()));
  }
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), 1u);
  // The KW stored at the start and the two KP slips saved in the loop.
  EXPECT_EQ(Dbstorage::DBStorage().Count(otPaymentReceipt), 3u);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(PaymentDocEditing, ANewSlipOfAnInvoiceTakesItsLinkAndCancelRestoresItsValues) {
  const uint32_t invoiceId = StoreInvoice({});
  std::unique_ptr<TRegularInvoice> invoice = Loaded(invoiceId);
  TPaymentReceipt* slip = invoice->NewCashInSlip();
  FillSlip(*slip, dkCashInSlip, "KP/3");
  Editor.Begin(slip, nullptr);
  // Taken after Begin and before the edits. The slip is not stored yet, so the values that come
  // back below can only be those kept here.
  Editor.KeepStoredCopy();
  ASSERT_TRUE(Editor.HasStoredCopy());
  slip->Data()->SerialNo.SetValue("changed");
  slip->SetRemitter("changed");
  Editor.RestoreStoredCopy();
  EXPECT_EQ(slip->Data()->SerialNo.Value(), "KP/3");
  EXPECT_EQ(slip->PaymentData()->Remitter.Value(), "Hurtownia Zielińscy");

  ASSERT_TRUE(Editor.Store());
  EXPECT_FALSE(slip->Inserted());
  // The new slip had no stored link before; the save gives it the invoice's.
  EXPECT_EQ(slip->InvoiceData.Value(), invoice->InvoiceDataLink.Value());
  const std::unique_ptr<TRegularInvoice> reloaded = Loaded(invoiceId);
  ASSERT_EQ(reloaded->CashSlips()->Count(), 1u);
  EXPECT_EQ(reloaded->CashSlips()->Item(0)->Id(), slip->Id());

  // A standalone slip keeps no snapshot.
  TPaymentReceipt alone;
  Editor.Begin(&alone, nullptr);
  Editor.KeepStoredCopy();
  EXPECT_FALSE(Editor.HasStoredCopy());
}

TEST_F(PaymentDocEditing, SlipChecksAskOnSaveRefuseDuringOutputAndANumberIsAlwaysNeeded) {
  struct TCase {
    const char* Name;
    // Spoils one field of a complete slip, so that each row meets exactly one check.
    std::function<void(TPaymentReceipt&)> Break;
    bool Output;
    TPromptKind Kind;
    const char* Key;
    bool Answer;
    bool Passes;
  };
  // The two amount rows show the same gap in both modes: a save asks and may go on, an output
  // refuses with the error text. A missing number is an error in both.
  const TCase cases[] = {
      {"no number", [](TPaymentReceipt& s) { s.Data()->SerialNo.SetValue(""); }, false, TPromptKind::Error,
       "ErrorNoSerialNo", false, false},
      {"no payer, yes", [](TPaymentReceipt& s) { s.SetRemitter(""); }, false, TPromptKind::Question,
       "RemitterBlankPrompt", true, true},
      {"no payee, no", [](TPaymentReceipt& s) { s.SetRecipient(""); }, false, TPromptKind::Question,
       "RecipientBlankPrompt", false, false},
      {"amount 0 on save", [](TPaymentReceipt& s) { s.SetAmount(Currency()); }, false, TPromptKind::Question,
       "PayableAmountBlankPrompt", true, true},
      {"amount 0 printing", [](TPaymentReceipt& s) { s.SetAmount(Currency()); }, true, TPromptKind::Error,
       "PayableAmountBlankError", false, false},
      {"no number printing", [](TPaymentReceipt& s) { s.Data()->SerialNo.SetValue(""); }, true, TPromptKind::Error,
       "ErrorNoSerialNo", false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new prompter and editor for each row, so that neither an unused expectation nor the output
    // mode reaches the next one.
    TScriptedPrompter prompter;
    TPaymentDocEditor editor(prompter);
    TPaymentReceipt slip;
    FillSlip(slip, dkCashInSlip, "KP/1");
    c.Break(slip);
    editor.Begin(&slip, nullptr);
    editor.OutputMode = c.Output;
    prompter.Expect(c.Kind, kSlip, c.Key, c.Answer);
    EXPECT_EQ(editor.CheckSlip(/*strict=*/true), c.Passes);
    // Checked before the call without strict, which has nothing scripted and must pass even a slip
    // without a number.
    EXPECT_TRUE(prompter.Done());
    // Not strict: no question at all.
    EXPECT_TRUE(editor.CheckSlip(/*strict=*/false));
  }
}

// The arguments are the item chosen (0 for KP, 1 for KW), the item shown before, the slip's
// present kind and the kind it started with.
TEST(SlipKindSwitch, ExchangesOnlyOnAnotherItemAndComparesWithThePreviousKind) {
  // A new KP switched to KW: the KW numbering, compared with KP.
  TSlipKindSwitch s = SwitchSlipKind(1, 0, dkCashInSlip, dkCashInSlip);
  EXPECT_TRUE(s.Changed);
  EXPECT_EQ(s.Kind, dkCashOutSlip);
  EXPECT_EQ(s.CompareKind, dkCashInSlip);
  // A stored KW switched to KP and back: its stored number again.
  s = SwitchSlipKind(0, 1, dkCashOutSlip, dkCashOutSlip);
  EXPECT_EQ(s.CompareKind, dkCashOutSlip);
  s = SwitchSlipKind(1, 0, dkCashInSlip, dkCashOutSlip);
  EXPECT_EQ(s.Kind, dkCashOutSlip);
  // The slip is back at the kind it started with, so there is no other kind to compare with.
  EXPECT_EQ(s.CompareKind, dkNone);
  // The item shown changes nothing.
  s = SwitchSlipKind(0, 0, dkCashInSlip, dkCashInSlip);
  EXPECT_FALSE(s.Changed);
  EXPECT_EQ(s.Kind, dkCashInSlip);
}

// The last argument is the item of the kind box: 0 for KP opens the payer's button, 1 for KW the
// payee's.
TEST(SlipEnablingRules, PickButtonsFollowTheKindAndAnAttachedSlipKeepsItsKind) {
  TPaymentReceipt alone;
  TSlipEnabling e = SlipEnabling(alone, true, 0);
  EXPECT_TRUE(e.RemitterPick);
  EXPECT_FALSE(e.RecipientPick);
  e = SlipEnabling(alone, true, 1);
  EXPECT_FALSE(e.RemitterPick);
  EXPECT_TRUE(e.RecipientPick);
  EXPECT_TRUE(e.Amount);

  TRegularInvoice invoice;
  TPaymentReceipt* slip = invoice.NewCashInSlip();
  // The payer's tick is read from the slip itself, while the amount's comes as an argument. That
  // is why the last check can open the amount without changing the slip.
  slip->PaymentData()->RemitterFromParent.SetValue(true);
  e = SlipEnabling(*slip, true, 0);
  EXPECT_TRUE(e.ParentBoxes);
  EXPECT_FALSE(e.Kind);
  EXPECT_FALSE(e.Amount);
  EXPECT_FALSE(e.Remitter);
  // Item 0 would open this button, but the payer is taken from the parent and the button closes
  // with its box.
  EXPECT_FALSE(e.RemitterPick);
  EXPECT_TRUE(e.Recipient);
  EXPECT_TRUE(SlipEnabling(*slip, false, 0).Amount);
}

} // namespace

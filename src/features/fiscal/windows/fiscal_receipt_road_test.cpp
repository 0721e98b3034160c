// Road test of the fiscal receipt window and the receipts list over the real store and server,
// the invoice documents' own service and the printer emulator as the active device: a receipt of
// two fiscal products printed and stored, an invoice drawn from it, the print's refusals, a store
// failure after printing; the list's caption, numbers, enabling and draw refusals.
#include "core/base/fiscal_registry.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/testing/read_file.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_server.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/rules/testing/forwarding_document_service.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/fiscal/rules/emu_fiscal_handler.h"
#include "features/fiscal/rules/testing/receipt_lines.h"
#include "features/fiscal/windows/fiscal_receipt_presenter.h"
#include "features/fiscal/windows/fiscal_receipt_wnd.h"
#include "features/fiscal/windows/fiscal_receipts_list_wnd.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "ui/kit/app_services.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/lists/base/result_frame.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::fiscalwindows::testing::AddLine;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace fs = std::filesystem;

namespace {

constexpr const char* kSection = "FISCALRECEIPTWND";

// The invoice windows' service without the storage file, failing the store when told.
class TTestService : public tvx::docshared::testing::TForwardingDocumentService {
public:
  TTestService() : TForwardingDocumentService(tvx::docshared::StoredDocumentService()) {}
  void Insert(TBasicDataObject& object) override {
    // The counter is used up by failing: with 1 the first insert throws and the next one reaches
    // the real store, which lets a test fail a save and then repeat it.
    if (FailInserts > 0) {
      --FailInserts;
      throw EDatabaseError("store refused");
    }
    TForwardingDocumentService::Insert(object);
  }
  // Reports success without writing a file, so a save in these tests ends in the database only.
  bool SaveDataFile(bool) override {
    ++Saves;
    return true;
  }
  // Without a callback the answer is 0, the same as from a note window that stored nothing;
  // otherwise it is the id of the stored note.
  uint32_t ShowGoodsDispatchedNote(TBasicDocument& note, QWidget* parent) override {
    return OnShowNote ? OnShowNote(note, parent) : 0;
  }
  int FailInserts = 0;
  int Saves = 0;
  std::function<uint32_t(TBasicDocument&, QWidget*)> OnShowNote;
};

// What the goods dispatched note window, faked, answers: the note stored with a number.
uint32_t StoreNote(TBasicDocument& note) {
  note.Data()->SerialNo.SetValue("WZ/7/03/2024");
  return InsertObject(note);
}

// The receipt's link to its goods dispatched note as stored: kind and id.
std::pair<uint32_t, uint32_t> StoredNoteLink(uint32_t receiptId) {
  // The link is read through a new object loaded from the store, so a link set only on the receipt
  // in memory would not be seen.
  TFiscalReceipt stored;
  stored.SetId(receiptId);
  LoadObject(stored);
  return {stored.InvoiceData()->SourceKind.Value(), stored.InvoiceData()->SourceId.Value()};
}

// Puts a real receipt window over the test store, with the emulator as the active device and
// scripted prompts. Tests open a receipt in the window, click, and then compare three places: the
// receipt in memory, the stored one and the emulator's receipt files.
class FiscalReceiptRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    // The base prepares the store that the default tables are then written to, so it has to run
    // first.
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    std::string pattern = (fs::temp_directory_path() / "tvx_fiscalroad_XXXXXX").string();
    Folder = mkdtemp(pattern.data());
    RecreateFiscalDevice();
    Emu = new TEmuFiscalDeviceHandler(&FiscalDevice());
    Emu->SetRootDirectory(Folder + "/EmuFiscal");
    // The emulator's clock is fixed, so what it prints does not depend on the day the test runs.
    Emu->SetClock([] { return EncodeDate(2026, 12, 16) + EncodeTime(9, 15, 0); });
    FiscalDevice().RegisterHandler(Emu);
    Emu->Activate();
    Settings().SetFiscalReceiptsNote(true);
    tvx::kit::SetAppServices(&Program);
    // The window is created last, when the settings, the active device and the application
    // services it may ask for are already in place.
    Window = std::make_unique<TFiscalReceiptWnd>();
    Window->SetPrompter(&Prompter);
  }
  void TearDown() override {
    // The window goes first, while the services, the registry and the receipt it points to still
    // exist.
    Window.reset();
    tvx::kit::SetAppServices(nullptr);
    RecreateFiscalDevice();
    fs::remove_all(Folder);
    SelectTest::TearDown();
  }
  // The window on a new receipt of two fiscal products of 61.50 at 23 %.
  void OpenNewReceipt() {
    // Prices are given to AddLine in cents: 6150 is 61.50, so the two lines total 123.00, the
    // amount looked for in the printed file.
    Receipt = std::make_unique<TFiscalReceipt>();
    Receipt->ReceiptData()->PaymentMode.SetValue(fpmCash);
    AddLine(*Receipt, "Kawa", 6150, 23);
    AddLine(*Receipt, "Ciastko", 6150, 23);
    Open(*Receipt);
  }
  // The window works on the caller's own receipt through a plain pointer, so the receipt must live
  // as long as the window may use it. What the user changes or the print sets is therefore visible
  // directly in the test's object.
  void Open(TFiscalReceipt& receipt) {
    Window->ExternalObject = &receipt;
    Window->SetEditMode(emExternalStored);
    Window->show();
    TGuiDriver::ProcessEvents();
  }
  std::vector<fs::path> ReceiptFiles() const {
    std::vector<fs::path> files;
    // Iterating over a folder that does not exist would throw, and the tests also ask before
    // anything was printed; that case gives an empty list. The order of the files is unspecified,
    // so callers take the first one only after checking that there is exactly one.
    if (fs::exists(Folder + "/EmuFiscal/Receipts"))
      for (const auto& entry : fs::directory_iterator(Folder + "/EmuFiscal/Receipts")) files.push_back(entry.path());
    return files;
  }
  std::string Text(const char* control) const { return TGuiDriver::Text(TGuiDriver::Find(Window.get(), control)); }

  std::string Folder;
  TEmuFiscalDeviceHandler* Emu = nullptr;
  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  tvx::kit::testing::TFakeServices Fakes;
  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  TTestService Service;
  tvx::kit::testing::TFakeAppServices Program;
  std::unique_ptr<TFiscalReceiptWnd> Window;
  std::unique_ptr<TFiscalReceipt> Receipt;
};

TEST_F(FiscalReceiptRoad, PrintedReceiptIsStoredReadOnlyAndGetsItsInvoice) {
  OpenNewReceipt();
  // A receipt without a number shows question marks; printing gives it ordinal 1, shown below as
  // "000001".
  EXPECT_EQ(Text("LSeqNo"), "Numer: ???");
  EXPECT_EQ(Text("LPrinted"), "Wydrukowany: nie");
  EXPECT_EQ(Text("BCancel"), "Porzuć");
  TGuiDriver::SaveScreenshot(Window.get(), "fiscal_receipt_wnd_note.png");
  TGuiDriver::Click(Window->BHideImportantNote);
  EXPECT_FALSE(Window->ImportantNoteVisible->isVisible());
  EXPECT_TRUE(Window->ImportantNoteHidden->isVisible());
  TGuiDriver::SaveScreenshot(Window.get(), "fiscal_receipt_wnd.png");

  // Only the question is scripted: an error or warning from the print would be an unexpected
  // prompt, so this also covers a print that ends without a message.
  Prompter.Expect(TPromptKind::Question, kSection, "PrintPrompt", true);
  TGuiDriver::Click(Window->BPrint);
  EXPECT_TRUE(Prompter.Done());
  ASSERT_EQ(ReceiptFiles().size(), 1u);
  EXPECT_NE(tvx::testing::ReadFile(ReceiptFiles()[0].string()).find("<total-amount>123.00</total-amount>"),
            std::string::npos);
  // A new receipt has id 0, so any other id means that the print also stored it.
  ASSERT_NE(Receipt->Id(), 0u);
  TFiscalReceipt stored;
  stored.SetId(Receipt->Id());
  LoadObject(stored);
  EXPECT_TRUE(stored.ReceiptData()->Printed.Value());
  EXPECT_EQ(stored.ReceiptData()->OrdinalNumber.Value(), 1);
  EXPECT_EQ(Text("LSeqNo"), "Numer: 000001");
  EXPECT_EQ(Text("LPrinted"), "Wydrukowany: tak");
  // Once printed and stored there is nothing left to print or save, and the cancel button turns
  // from abandoning the receipt into closing the window.
  EXPECT_FALSE(Window->BPrint->isEnabled());
  EXPECT_FALSE(Window->BSave->isEnabled());
  EXPECT_EQ(Text("BCancel"), "Zamknij");
  EXPECT_FALSE(Emu->GetConnected());

  // "faktura VAT..": the invoice window stores the invoice, the receipt is linked to it.
  Program.OnShowDocumentWindow = [](TBasicDocument& document, QWidget*) -> uint32_t {
    // The fake plays the user who numbers and saves the invoice. The id it returns is what tells
    // the receipt window that an invoice exists and can be linked.
    document.Data()->SerialNo.SetValue("FV 5/2026");
    return InsertObject(document);
  };
  Window->popDrawVAT->trigger();
  EXPECT_EQ(Text("LInvoice"), "Faktura: FV 5/2026");
  EXPECT_FALSE(Window->BInvoice->isEnabled());
  // Loaded again from the store, because the link must be written there and not just shown in the
  // label.
  LoadObject(stored);
  EXPECT_NE(stored.ReceiptData()->DocumentId.Value(), 0u);
  EXPECT_EQ(stored.ReceiptData()->DocumentType.Value(), ToNumber(otRegularInvoice));
}

// The stock of a line is never stored: a stored receipt opened again learns it, so that its
// stock-managed fiscal product shows "FM" as it did when the receipt was made.
TEST_F(FiscalReceiptRoad, AStoredReceiptsStockManagedLineKeepsItsMark) {
  // The product's name matches the receipt line's, and it has a stock of 10, which makes the line
  // stock-managed.
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  tvx::queries::testing::TProductPlan coffee;
  coffee.Name = "Kawa";
  coffee.Fiscal = true;
  coffee.Stock = 10;
  company.AddProduct(coffee);
  TFiscalReceipt made;
  made.ReceiptData()->PaymentMode.SetValue(fpmCash);
  AddLine(made, "Kawa", 6150, 23);
  for (uint32_t i = 0; i < made.Records()->Count(); ++i) made.Records()->ItemAt(i)->SetInserted(true);
  const uint32_t id = InsertObject(made);
  // A second object is loaded rather than reusing the first, so that nothing the first one knew
  // about stock can carry over.
  Receipt = std::make_unique<TFiscalReceipt>();
  Receipt->SetId(id);
  LoadObject(*Receipt);
  Open(*Receipt);
  const tvx::grid::TProductsGrid& grid = Window->ProductsGridFrame->Grid();
  ASSERT_GE(grid.RowCount(), 1);
  // The cell is found by the column's kind, because its position depends on which columns the grid
  // has.
  EXPECT_EQ(grid.Row(0).Cells[grid.Columns().Indexes.Of(tvx::grid::ckMarker)], "FM");
}

// Each case starts from a receipt that would print and spoils one thing, so the expected message
// can come from one check alone. The print stops at its first refusal, which makes the order of
// its checks part of what is tested.
TEST_F(FiscalReceiptRoad, RefusalsLeaveTheReceiptAndTheDevice) {
  struct Case {
    const char* What;
    std::function<void(TFiscalReceipt&)> Prepare;
    const char* Key;
  } const cases[] = {
      {"no device", [](TFiscalReceipt&) { FiscalDevice().SetActiveHandler(nullptr); },
       "ErrorFiscalDeviceNotConfigured"},
      {"a product without fiscal name", [](TFiscalReceipt& r) { AddLine(r, "Bez nazwy", 100, 23, false); },
       "ErrorNonFiscalProducts"},
      {"no products", [](TFiscalReceipt& r) { r.Records()->Clear(); }, "ErrorNoProducts"},
      {"a zero price", [](TFiscalReceipt& r) { AddLine(r, "Gratis", 0, 23); }, "ErrorZeroValues"},
      {"a rate the device lacks", [](TFiscalReceipt& r) { AddLine(r, "Książka", 500, 7); }, "ErrorInvalidTaxRates"},
  };
  for (const Case& c : cases) {
    // The first case leaves no active device, so the emulator is activated again for every case.
    Emu->Activate();
    TFiscalReceipt receipt;
    AddLine(receipt, "Kawa", 6150, 23);
    // Clearing the lines leaves an empty receipt, which passes the check for non-fiscal products
    // and is refused by the next one as having no products.
    c.Prepare(receipt);
    Open(receipt);
    // Without a device nothing is asked: the refusal names the window's own button that chooses one.
    const bool noDevice = std::string_view(c.Key) == "ErrorFiscalDeviceNotConfigured";
    // For the other cases the user agrees to print first and the refusal comes second; the script
    // holds the prompts in that order.
    if (!noDevice) Prompter.Expect(TPromptKind::Question, kSection, "PrintPrompt", true);
    Prompter.Expect(TPromptKind::Error, kSection, c.Key);
    TGuiDriver::Click(Window->BPrint);
    EXPECT_TRUE(Prompter.Done()) << c.What;
    if (noDevice) {
      // The expected text is built from the button's current caption, so a caption changed without
      // the message, or the reverse, fails here.
      EXPECT_EQ(Prompter.Shown().back().Text, "Nie wybrano urządzenia fiskalnego. Wybierz je przyciskiem „" +
                                                  Text("BFiscalDevice") + "” w tym oknie.");
      EXPECT_EQ(Text("BFiscalDevice"), "Urządzenie...");
      EXPECT_TRUE(Window->BFiscalDevice->isEnabled());
    }
    EXPECT_FALSE(receipt.ReceiptData()->Printed.Value()) << c.What;
    EXPECT_EQ(receipt.Id(), 0u) << c.What;
    EXPECT_TRUE(ReceiptFiles().empty()) << c.What;
    // In the four cases with a device the refusal comes after the connection was made, so this
    // checks that the connection is closed on that way out too.
    EXPECT_FALSE(Emu->GetConnected()) << c.What;
    EXPECT_TRUE(Window->BPrint->isEnabled()) << c.What;
  }
}

// A discount of 150 (a slip for 15), a quantity or a price below zero typed into a receipt's
// line is refused in its cell, naming the column: the line keeps its values, never a discount of
// a hundred percent or a receipt of 0,00 or of -61,50.
TEST_F(FiscalReceiptRoad, ADiscountPastAHundredAndAQuantityOrPriceBelowZeroAreRefusedInTheirCells) {
  struct Case {
    tvx::grid::TColumnKind Column;
    const char* Typed;
    const char* Says;
  } const cases[] = {
      {tvx::grid::ckDiscount, "150", "Rabat musi być liczbą od 0 do 100"},
      {tvx::grid::ckQuantity, "-5", "Ilość na paragonie musi być większa od zera"},
      {tvx::grid::ckGrossPrice, "-61,50", "Cena na paragonie musi być większa od zera"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    TFiscalReceipt receipt;
    receipt.ReceiptData()->PaymentMode.SetValue(fpmCash);
    // Discounts are set per line so that the grid has a discount column to type into; the check on
    // the column's index below depends on it.
    receipt.InvoiceData()->DiscountType.SetValue(kDiscountPerLine);
    AddLine(receipt, "Kawa", 6150, 23);
    Open(receipt);
    auto* list = TGuiDriver::Find<QTableView>(Window->ProductsGridFrame, "List");
    ASSERT_NE(list, nullptr);
    tvx::kit::testing::ActivateWindowOf(list);
    const int column = Window->ProductsGridFrame->Grid().Columns().Indexes.Of(c.Column);
    ASSERT_GE(column, 0);
    // The box appears while the edit is being committed, so its answer and text have to be
    // registered before the typing.
    Fakes.Boxes->Expect(IDOK, c.Says);
    TGuiDriver::EditCell(list, 0, column, QString::fromUtf8(c.Typed));
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Done()) << "the refusal was said";
    // A refused value can leave the cell's editor open; Escape closes it and drops the text, so it
    // cannot be committed later when the window is hidden.
    if (QWidget* editor = QApplication::focusWidget()) TGuiDriver::Key(editor, Qt::Key_Escape);
    const auto* line = dynamic_cast<TRegInvoiceRecordBase*>(receipt.Records()->ItemAt(0));
    ASSERT_NE(line, nullptr);
    // The values are those AddLine gave: no discount, a quantity of 1 and a price of 61.50.
    EXPECT_EQ(line->Product()->Discount.Value(), 0.0);
    EXPECT_EQ(line->QuantityPart()->Value.Value(), 1.0);
    EXPECT_EQ(line->Product()->GrossPrice.Value(), Currency::FromCents(6150));
    Window->hide();
    // The receipt is local to this pass of the loop, so the window is hidden and its pointer
    // cleared before the receipt is destroyed.
    Window->ExternalObject = nullptr;
  }
}

// A price of 10^13 or 10^14 typed into a receipt's line is kept and printed to the grosz, as an
// invoice's line keeps it; its VAT is that of the whole gross.
TEST_F(FiscalReceiptRoad, ALargePriceIsKeptAndPrintedToTheGrosz) {
  // The tax is the gross times 23/123. For 1,000,000,000,000,001 cents that is
  // 186,991,869,918,699.37, rounded to ...699; for the second case 2,308,541,583,157,681.95 is
  // rounded to ...682. The second gross is above 2^53, where a double can no longer hold every
  // whole cent, so a calculation passing through one could lose a grosz.
  struct Case {
    const char* Typed;
    int64_t GrossCents, TaxCents;
    const char* Printed;
  } const cases[] = {
      {"10000000000000,01", 1'000'000'000'000'001, 186'991'869'918'699, "10000000000000.01"},
      {"123456789012345,60", 12'345'678'901'234'560, 2'308'541'583'157'682, "123456789012345.60"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Typed);
    // Receipts of the previous case are removed, so that exactly one file is expected after each
    // print.
    fs::remove_all(Folder + "/EmuFiscal/Receipts");
    TFiscalReceipt receipt;
    receipt.ReceiptData()->PaymentMode.SetValue(fpmCash);
    // The price of 1.00 is only a start; the large one is typed into the grid, so the parsing of
    // the text is tested as well.
    AddLine(receipt, "Dźwig", 100, 23);
    Open(receipt);
    auto* list = TGuiDriver::Find<QTableView>(Window->ProductsGridFrame, "List");
    ASSERT_NE(list, nullptr);
    tvx::kit::testing::ActivateWindowOf(list);
    const int column = Window->ProductsGridFrame->Grid().Columns().Indexes.Of(tvx::grid::ckGrossPrice);
    TGuiDriver::EditCell(list, 0, column, QString::fromUtf8(c.Typed));
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(receipt.GrossValue(), Currency::FromCents(c.GrossCents));
    EXPECT_EQ(receipt.TaxAmount(), Currency::FromCents(c.TaxCents));
    Prompter.Expect(TPromptKind::Question, kSection, "PrintPrompt", true);
    TGuiDriver::Click(Window->BPrint);
    EXPECT_TRUE(Prompter.Done());
    ASSERT_EQ(ReceiptFiles().size(), 1u);
    // The price is typed with a decimal comma, while the printed file has a point.
    EXPECT_NE(tvx::testing::ReadFile(ReceiptFiles()[0].string())
                  .find(std::string("<total-amount>") + c.Printed + "</total-amount>"),
              std::string::npos);
    EXPECT_NE(receipt.Id(), 0u) << "stored";
    EXPECT_EQ(receipt.Records()->RecordAt(0)->Product()->GrossPrice.Value(), Currency::FromCents(c.GrossCents));
    Window->hide();
    Window->ExternalObject = nullptr;
  }
}

// The device cannot take a printed receipt back, so a failed save must leave it marked as printed,
// block a second print and still allow saving again.
TEST_F(FiscalReceiptRoad, AStoreFailureAfterPrintingKeepsTheReceiptPrinted) {
  OpenNewReceipt();
  // One failure only: the save after the print throws, and the later AcceptChanges finds the store
  // working.
  Service.FailInserts = 1;
  Prompter.Expect(TPromptKind::Question, kSection, "PrintPrompt", true);
  Fakes.Boxes->Expect(IDOK, "store refused"); // the store's message
  TGuiDriver::Click(Window->BPrint);
  EXPECT_TRUE(Receipt->ReceiptData()->Printed.Value());
  // Printed but without an id is the state the window reports as printed and unsaved.
  EXPECT_EQ(Receipt->Id(), 0u);
  EXPECT_TRUE(Window->PrintedUnsaved());
  EXPECT_FALSE(Window->BPrint->isEnabled());
  EXPECT_TRUE(Window->BSave->isEnabled());
  EXPECT_EQ(ReceiptFiles().size(), 1u);
  // Cancel asks first; No keeps the window.
  Prompter.Expect(TPromptKind::Question, kSection, "CloseUnsavedPrintedPrompt", false);
  // Closing now would lose the record of a receipt already on paper, so the window asks, and No
  // keeps it open.
  Window->close();
  EXPECT_TRUE(Window->isVisible());
  // Saving (what BSave's OK does) stores it: printed, no second receipt file.
  EXPECT_TRUE(Window->BSave->isEnabled());
  EXPECT_TRUE(Window->AcceptChanges());
  EXPECT_NE(Receipt->Id(), 0u);
  TFiscalReceipt stored;
  stored.SetId(Receipt->Id());
  LoadObject(stored);
  EXPECT_TRUE(stored.ReceiptData()->Printed.Value());
  // Still one file: the second attempt stored the receipt without sending it to the device again.
  EXPECT_EQ(ReceiptFiles().size(), 1u);
  EXPECT_FALSE(Window->PrintedUnsaved());
}

TEST_F(FiscalReceiptRoad, DrawingFromAnUnprintedReceiptIsRefused) {
  OpenNewReceipt();
  Prompter.Expect(TPromptKind::Error, kSection, "ErrorDrawInvoiceNotPrinted");
  // The refusal has to come before the invoice window, so opening one fails the test.
  Program.OnShowDocumentWindow = [](TBasicDocument&, QWidget*) -> uint32_t {
    ADD_FAILURE() << "no invoice window may open";
    return 0;
  };
  Window->popDrawVAT->trigger();
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(FiscalReceiptRoad, TheGridsNoteCommandOpensTheNoteWindowOnceItExists) {
  tvx::queries::testing::TCompanyBuilder builder(Dbstorage::DBStorage());
  // Only the bread exists as a product, with a stock of 20; the coffee line has no product behind
  // it. That is why the note drawn below has one line.
  builder.AddProduct({"Chleb", "szt.", Currency::FromCents(400), 8, 2, true, 20.0});
  Receipt = std::make_unique<TFiscalReceipt>();
  Receipt->ReceiptData()->PaymentMode.SetValue(fpmCash);
  AddLine(*Receipt, "Chleb", 432, 8);
  AddLine(*Receipt, "Kawa", 6150, 23);
  // Adding a line does not look up its stock; this does, and without it the bread would not count
  // as stock-managed in the grid.
  Receipt->Records()->RefreshStockInfo();
  Open(*Receipt);
  EXPECT_FALSE(Window->ProductsGridFrame->BGDN->isEnabled()) << "no window for goods dispatched notes";

  Program.OnHasDocumentWindow = [](TDocumentKind kind) { return kind == dkGoodsDispatchedNote; };
  // Whether a note window exists is asked when the interface is updated, so the changed answer has
  // no effect on the button until this call.
  Window->UpdateInterface();
  EXPECT_TRUE(Window->ProductsGridFrame->BGDN->isEnabled());
  int shown = 0;
  Service.OnShowNote = [&](TBasicDocument& document, QWidget* parent) -> uint32_t {
    ++shown;
    EXPECT_EQ(parent, Window.get());
    auto& note = static_cast<TGoodsDispatchedNote&>(document);
    EXPECT_EQ(DocumentKindOf(note.Data()->DocumentType.Value()), dkGoodsDispatchedNote);
    EXPECT_TRUE(note.Data()->UndefinedRecipient.Value());
    EXPECT_EQ(note.Records()->CountNotDeleted(), 1u) << "the stock-managed line alone";
    return StoreNote(note);
  };
  // The note window takes the place of the question and the success box: only the save is asked.
  Prompter.Expect(TPromptKind::Question, "GDNCOMMANDS", "SaveOnAcceptPrompt", true);
  Window->ProductsGridFrame->popDrawGDN->trigger();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(shown, 1);
  ASSERT_NE(Receipt->Id(), 0u);
  const auto [kind, id] = StoredNoteLink(Receipt->Id());
  EXPECT_EQ(kind, static_cast<uint32_t>(dkGoodsDispatchedNote));
  EXPECT_TRUE(DataObjectExists(otGoodsDispatchedNote, id));
  // The receipt is now linked to a note, which closes the command for it.
  EXPECT_FALSE(Window->ProductsGridFrame->popDrawGDN->isEnabled()) << "one note per receipt";
}

// The list over 120 stored receipts, 15 of them in the month the kit's clock shows (March 2024).
class FiscalReceiptsList : public FiscalReceiptRoad {
protected:
  void SetUp() override {
    FiscalReceiptRoad::SetUp();
    tvx::queries::testing::TCompanyBuilder builder(Dbstorage::DBStorage());
    const std::size_t coffee = builder.AddProduct({"Kawa", "szt.", Currency::FromCents(1000), 23, 2, true, {}});
    // The first 15 receipts fall on 1 to 15 March 2024 and their ids are kept in March; the other
    // 105 are spread over 2023, outside the month shown. For example, number 15 is dated 10 April
    // 2023. The receipt at index 1 is left unprinted for the refusal test.
    for (int i = 0; i < 120; ++i) {
      tvx::queries::testing::TDocumentPlan plan;
      plan.Kind = dkFiscalReceipt;
      plan.Issued = i < 15 ? EncodeDate(2024, 3, 1 + i) : EncodeDate(2023, 1 + i % 12, 10);
      plan.Lines = {{coffee, 1}};
      plan.Printed = i != 1;
      const uint32_t id = builder.AddDocument(plan);
      if (i < 15) March.push_back(id);
    }
    // The first receipt is number 7 on the device.
    TFiscalReceipt first;
    first.SetId(March[0]);
    LoadObject(first);
    TFiscalReceiptData part(nullptr, 0, true);
    part.SetId(first.ReceiptDataLink.Value());
    LoadObject(part);
    part.OrdinalNumber.SetValue(7);
    // The update is limited to the ordinal number, the single column changed here.
    TSmartColsRange columns;
    columns.Include(FISCALRECEIPTDATA_ORDINAL_NUMBER);
    part.SetChangedColumns(columns);
    UpdateObject(part);
    Program.RegisterDocumentWindow(dkFiscalReceipt, Window.get());
    List = std::make_unique<TFiscalReceiptsListWnd>();
    List->SetPrompter(&Prompter);
    List->ShowMenuHint = [this] { ++Hints; };
    List->show();
    TGuiDriver::ProcessEvents();
    // The list is read once more after it is shown, so the tests start from rows that include all
    // the receipts made above.
    List->RefreshList();
  }
  void TearDown() override {
    // The list is destroyed and its receipt window unregistered before the base destroys that
    // window.
    List.reset();
    Program.RegisterDocumentWindow(dkFiscalReceipt, nullptr);
    FiscalReceiptRoad::TearDown();
  }
  TSelectResultFrame& Frame() const { return *List->SelectResultFrame; }
  // The row of the receipt in the list; -1 when it is not shown.
  int RowOf(uint32_t id) const {
    for (std::size_t i = 0; i < Frame().FRows.size(); ++i) {
      const TSelectField* field = Frame().FRows[i]->FieldBySymbol(frcId);
      if (field && field->AsUnsigned() == id) return static_cast<int>(i);
    }
    return -1;
  }
  void Select(uint32_t id) {
    // A failed assertion here leaves only this helper, not the test that called it, so the id is
    // added to the message to tell which receipt was missing.
    ASSERT_GE(RowOf(id), 0) << id;
    Frame().SelectRow(RowOf(id));
    // Selecting a row from code is followed by an explicit update, since the tests read the
    // actions' enabling straight away.
    List->UpdateActions();
  }
  // The value of the column in the row of the receipt.
  std::string Cell(uint32_t id, uint32_t column) const {
    const int row = RowOf(id);
    const TSelectField* field =
        row >= 0 ? Frame().FRows[static_cast<std::size_t>(row)]->FieldBySymbol(column) : nullptr;
    return field ? std::string(field->Value()) : "<none>";
  }
  // The receipt number as the list shows it.
  std::string ShownNumber(uint32_t id) const {
    // Reads the number as formatted, not as stored: it finds the receipt in the query's result,
    // runs the frame's formatting for that cell and takes the shown text. The stored 7 becomes
    // "000007" this way.
    const TSelectResult& result = List->Query->FResult;
    const int32_t idColumn = result.IndexOfColumn(frcId);
    const int32_t column = result.IndexOfColumn(frcNumber);
    for (uint32_t r = 0; r < result.RecordCount(); ++r) {
      TSelectRecord* record = result.RecordAt(r);
      if (record->FieldAt(static_cast<uint32_t>(idColumn))->AsUnsigned() != id) continue;
      bool format = true;
      Frame().OnFormatCell(result, r, static_cast<uint32_t>(column), format);
      return std::string(record->FieldAt(static_cast<uint32_t>(column))->Shown());
    }
    return "<none>";
  }

  std::vector<uint32_t> March;
  std::unique_ptr<TFiscalReceiptsListWnd> List;
  int Hints = 0;
};

TEST_F(FiscalReceiptsList, CaptionNumbersAndEnabling) {
  // The total counts all 120 receipts, the visible part only the 15 of March 2024.
  EXPECT_EQ(List->windowTitle().toStdString(), "Wystawione paragony fiskalne (łącznie: 120 / widoczne: 15)");
  EXPECT_EQ(ShownNumber(March[0]), "000007");
  Select(March[0]);
  EXPECT_TRUE(List->AClone->isEnabled());
  EXPECT_TRUE(List->popDrawInvoice->isEnabled());
  EXPECT_FALSE(List->ADrawGDN->isEnabled());
  // Cloning and drawing an invoice work on a single receipt, so selecting every row disables them.
  Frame().SelectAll();
  List->UpdateActions();
  EXPECT_FALSE(List->AClone->isEnabled());
  EXPECT_FALSE(List->popDrawInvoice->isEnabled());
  TGuiDriver::SaveScreenshot(List.get(), "fiscal_receipts_list_wnd.png");

  // The click counter is static and outlives the window, so it is saved here and put back at the
  // end; otherwise the result would depend on which tests ran before.
  const int before = TFiscalReceiptsListWnd::FMenuClicks;
  TFiscalReceiptsListWnd::FMenuClicks = 1;
  TGuiDriver::Click(List->BMenu); // the second click of the run: the hint, no menu
  EXPECT_EQ(Hints, 1);
  EXPECT_FALSE(List->PopupMenu->isVisible());
  TFiscalReceiptsListWnd::FMenuClicks = before;
}

TEST_F(FiscalReceiptsList, DrawsAnInvoiceOnceFromAPrintedReceipt) {
  constexpr const char* kList = "FISCALRECEIPTSLISTWND";
  // Not printed: refused.
  Select(March[1]);
  Prompter.Expect(TPromptKind::Error, kList, "ErrorReceiptNotPrinted");
  List->ADrawVATInvoice->trigger();
  EXPECT_TRUE(Prompter.Done());

  int shown = 0;
  Program.OnShowDocumentWindow = [&](TBasicDocument& document, QWidget*) -> uint32_t {
    ++shown;
    EXPECT_EQ(DocumentKindOf(document.Data()->DocumentType.Value()), dkVatInvoice);
    document.Data()->SerialNo.SetValue("FV 9/2024");
    return InsertObject(document);
  };
  Select(March[2]);
  List->ADrawVATInvoice->trigger();
  EXPECT_EQ(shown, 1);
  // The list shows the invoice's number without a refresh by the test, so the command itself
  // brings the row up to date.
  EXPECT_EQ(Cell(March[2], frcInvoice), "FV 9/2024");
  // The receipt's load for editing ended: it loads for editing again.
  TFiscalReceipt receipt;
  receipt.SetId(March[2]);
  // Loading for editing locks the receipt. A lock left by the drawing would make this throw; the
  // lock taken here is released at once for the second attempt.
  EXPECT_NO_THROW(LoadObject(receipt, kLoadForEditing));
  UnlockObject(receipt);
  // A second invoice is refused.
  Select(March[2]);
  Prompter.Expect(TPromptKind::Error, kList, "ErrorInvoiceAlreadyExists");
  // The other kind of VAT invoice is tried on purpose: any linked invoice blocks a further one,
  // and the window counter stays at 1.
  List->ADrawVATMPInvoice->trigger();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(shown, 1);
}

TEST_F(FiscalReceiptsList, DrawsAGoodsDispatchedNoteOnceFromAReceipt) {
  constexpr const char* kList = "FISCALRECEIPTSLISTWND";
  tvx::queries::testing::TCompanyBuilder builder(Dbstorage::DBStorage());
  // Bread has a stock of 20 and tea has none given, so of the receipt's two lines only the 3
  // pieces of bread can go on the note.
  const std::size_t bread = builder.AddProduct({"Chleb", "szt.", Currency::FromCents(400), 8, 2, true, 20.0});
  const std::size_t tea = builder.AddProduct({"Herbata", "szt.", Currency::FromCents(900), 23, 2, true, {}});
  tvx::queries::testing::TDocumentPlan plan;
  plan.Kind = dkFiscalReceipt;
  plan.Issued = EncodeDate(2024, 3, 20);
  plan.Lines = {{bread, 3}, {tea, 1}};
  plan.Printed = true;
  const uint32_t receiptId = builder.AddDocument(plan);
  // The receipt was made after the list was filled, so it has no row to select until the list is
  // read again.
  List->RefreshList();
  Select(receiptId);
  EXPECT_FALSE(List->ADrawGDN->isEnabled()) << "no window for goods dispatched notes";

  Program.OnHasDocumentWindow = [](TDocumentKind kind) {
    return kind == dkGoodsDispatchedNote || kind == dkFiscalReceipt;
  };
  List->UpdateActions();
  EXPECT_TRUE(List->ADrawGDN->isEnabled());
  int saves = 0;
  // Counts the call and returns true in one expression, since the count is above zero after its
  // first increment.
  Program.OnSaveDataFile = [&](bool) { return ++saves > 0; };

  // The window cancelled, then the note made a correction there: nothing is linked, nothing written.
  TDocumentKind madeKind = dkGoodsDispatchedNote;
  // One fake serves three outcomes through madeKind, captured by reference: cancelled, saved as a
  // correction, and saved as a plain note. The checks on the prepared note run each time, so a
  // failed attempt must not change what the next one is given.
  Program.OnShowDocumentWindow = [&](TBasicDocument& document, QWidget* parent) -> uint32_t {
    EXPECT_EQ(parent, List.get());
    auto& note = static_cast<TGoodsDispatchedNote&>(document);
    EXPECT_EQ(DocumentKindOf(note.Data()->DocumentType.Value()), dkGoodsDispatchedNote);
    EXPECT_TRUE(note.Data()->UndefinedRecipient.Value());
    EXPECT_EQ(note.Records()->CountNotDeleted(), 1u) << "the bread alone is in stock";
    EXPECT_EQ(note.Records()->StockRecordAt(0)->Quantity(), 3);
    // dkNone plays the user who cancels: nothing is stored and 0 is returned.
    if (madeKind == dkNone) return 0;
    note.Data()->DocumentType.SetValue(ToNumber(madeKind));
    return StoreNote(note);
  };
  // In the second pass a note really is stored, but its kind was changed in the window, so an id
  // alone is not enough for the receipt to be linked.
  for (const TDocumentKind kind : {dkNone, dkGoodsDispatchedNoteCorrection}) {
    madeKind = kind;
    List->ADrawGDN->trigger();
    EXPECT_EQ(StoredNoteLink(receiptId).second, 0u) << kind;
    EXPECT_EQ(saves, 0) << kind;
  }

  madeKind = dkGoodsDispatchedNote;
  List->ADrawGDN->trigger();
  const auto [kind, noteId] = StoredNoteLink(receiptId);
  EXPECT_EQ(kind, static_cast<uint32_t>(dkGoodsDispatchedNote));
  EXPECT_TRUE(DataObjectExists(otGoodsDispatchedNote, noteId));
  // The data file is written once, for the attempt that linked a note, and not for the two before
  // it.
  EXPECT_EQ(saves, 1);
  // The receipt's load for editing ended.
  TFiscalReceipt receipt;
  receipt.SetId(receiptId);
  EXPECT_NO_THROW(LoadObject(receipt, kLoadForEditing));
  UnlockObject(receipt);

  // A second note is refused before any window opens.
  Program.OnShowDocumentWindow = [](TBasicDocument&, QWidget*) -> uint32_t {
    ADD_FAILURE() << "no note window may open";
    return 0;
  };
  Select(receiptId);
  Prompter.Expect(TPromptKind::Error, kList, "ErrorGDNAlreadyExists");
  List->ADrawGDN->trigger();
  EXPECT_TRUE(Prompter.Done());
}

// The rule reads only the receipt's own fields, so it is tested on receipts in memory without a
// store or a window. The keys are those the list shows as errors.
TEST(FiscalReceiptGoodsNote, RefusalsByTheReceiptsLinks) {
  struct Case {
    const char* What;
    std::function<void(TFiscalReceipt&)> Prepare;
    const char* Key; // null: drawn
  } const cases[] = {
      {"a plain receipt", [](TFiscalReceipt&) {}, nullptr},
      {"an invoice linked", [](TFiscalReceipt& r) { r.ReceiptData()->DocumentId.SetValue(4); },
       "ErrorReceiptInvoiceAssociated"},
      {"a note drawn before", [](TFiscalReceipt& r) { r.InvoiceData()->SourceId.SetValue(9); },
       "ErrorGDNAlreadyExists"},
      {"the stock issued by the receipt", [](TFiscalReceipt& r) { r.InvoiceData()->DispatchAccepted.SetValue(true); },
       "ErrorStocksAlreadyUpdated"},
  };
  for (const Case& c : cases) {
    TFiscalReceipt receipt;
    c.Prepare(receipt);
    const char* refusal = tvx::fiscalwindows::GoodsNoteRefusal(receipt);
    // A null result means that the note may be drawn. It is replaced by a text on both sides,
    // because a std::string cannot be built from a null pointer.
    EXPECT_EQ(std::string(refusal ? refusal : "<drawn>"), std::string(c.Key ? c.Key : "<drawn>")) << c.What;
  }
}

} // namespace

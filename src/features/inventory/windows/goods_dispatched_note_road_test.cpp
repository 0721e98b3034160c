// Road tests of the goods dispatched note window over the test company's store and server with the
// program's services: the frames and the picker, a new note saved and reloaded, the checks, the
// availability check, the acceptance that books the stock all or nothing, the sale documents
// drawn, the close rule, the correction from a picked note and the number clash.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/data/stock.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/network/client.h"
#include "core/network/database_client.h"
#include "core/network/testing/failing_stock_updates.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/inventory/windows/goods_dispatched_note_wnd.h"
#include "features/inventory/windows/inventory_dialogs.h"
#include "features/inventory/windows/inventory_frames.h"
#include "features/inventory/windows/inventory_module.h"
#include "features/inventory/windows/inventory_pick_wnd.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/products/rules/products_picker.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/text_filter_wnd.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <regex>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

// The tests drive the actual window from inside its modal loop: a script is queued first, the call
// that opens the window runs it, and the script must end by closing the window, with Save or
// Cancel. The prompts a script will meet are queued before the window opens. When the call
// returns, the test compares the id it answers with what the store, the stock and the prompter
// hold. All tests but the frame test share one fixture, whose window comes from the program's
// services, so what a test changes on that window has to be put back.
constexpr const char* kNote = "GOODSDISPATCHEDNOTEWND";
// The tests compare what the window does for a recipient with this number and for one with "123",
// so it has to stay one that the tax-id check accepts.
constexpr const char* kValidNip = "123-456-32-18";

using tvx::network::testing::StockOf;

// Holds the company, the services and the scripted helpers that the tests share. The helpers
// answer the stored id, or 0 when the window was cancelled with nothing stored, and the tests rely
// on that difference.
class GoodsDispatchedNoteRoad : public tvx::queries::testing::SelectTest {
protected:
  // The order matters: the application exists before any widget, the company is built in the store
  // that the base class sets up, and the document service is in its port before the inventory
  // module is installed. The window is fetched last because the install provides it.
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    Printing = std::make_unique<tvx::kit::testing::TFakePrinting>();
    SelectTest::SetUp();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    tvx::print::testing::SetUpPrinting();
    // Mode 2 numbers documents automatically. In modes 0 and 1 the window refuses to draw a sale
    // document, so the drawing tests depend on this value.
    Settings().SetSeqNoMode(2);
    Settings().SetSellerName("Piekarnia Nowak");
    Settings().SetSellerAddress("ul. Długa 1\r\n00-001 Warszawa");
    Settings().SetSellerNIP("526-000-12-46");
    tvx::Ports().Provide<tvx::docshared::IDocumentService*>(tvx::docshared::kDocumentServicePort,
                                                            &tvx::docshared::StoredDocumentService());
    tvx::inventory::Install(Program);
    // The cast gives null for a missing window as well as for one of another class, and the
    // assertion then ends the setup before the pointer is used.
    Window = dynamic_cast<TGoodsDispatchedNoteWnd*>(Program.DocumentWindow(dkGoodsDispatchedNote));
    ASSERT_NE(Window, nullptr);
    // Questions, warnings and errors of the window go to the script from here on, so no test waits
    // for a person to answer.
    Window->SetPrompter(&Prompter);
  }
  // Goes roughly backwards through the setup. The picker port is withdrawn here because the tests
  // fill it with their own lambdas, and the windows are destroyed while the document service and
  // the printing are still there for them.
  void TearDown() override {
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    Program.WithdrawModules();
    tvx::kit::DestroyCatalogWindows();
    tvx::Ports().Withdraw(tvx::docshared::kDocumentServicePort);
    tvx::print::testing::TearDownPrinting();
    Printing.reset();
    SelectTest::TearDown();
  }

  // A stored note loaded whole.
  static std::unique_ptr<TGoodsDispatchedNote> Loaded(uint32_t id) {
    auto note = std::make_unique<TGoodsDispatchedNote>();
    note->SetId(id);
    LoadObject(*note);
    return note;
  }
  // The same with a valid tax id of its recipient, so that no tax-id question comes.
  static std::unique_ptr<TGoodsDispatchedNote> Opened(uint32_t id) {
    auto note = Loaded(id);
    // Set on the loaded copy only. The stored note keeps its own tax id unless the window saves
    // this copy.
    note->Purchaser()->Nip.SetValue(kValidNip);
    return note;
  }
  // A new note of the kind for a valid recipient; its lines (product id, stock item id,
  // quantity) added as the products picker gives them.
  struct TLine {
    uint32_t Product;
    uint32_t StockItem;
    double Quantity;
  };
  // Puts the lines in through the grid's own button, so each passes through the code that adds a
  // picked product. It works only while a script runs, since it needs the note open in the window.
  // A failed assertion here leaves this helper but not the script that called it.
  void AddLines(const std::vector<TLine>& lines) {
    for (const TLine& line : lines) {
      // The picker is provided anew for each line and captures that line by value, so one click
      // answers exactly one product with its stock item.
      tvx::Ports().Provide<tvx::products::TProductsPicker>(
          tvx::products::kProductsPickerPort, [line](const tvx::products::TPickRequest&) {
            return std::optional<std::vector<tvx::products::TPickedProduct>>({{line.Product, line.StockItem}});
          });
      TGuiDriver::Click(Window->ProductsGridFrame->BInventory);
      auto* records = Window->Note()->Records();
      // A picked product is appended, so the line just added is the last one in the list.
      auto* added = dynamic_cast<TStockManagingRecordBase*>(records->ItemAt(records->Count() - 1));
      ASSERT_NE(added, nullptr);
      added->SetQuantity(line.Quantity);
      // The quantity was set on the record behind the grid's back. Without the reload the grid
      // would still show the old one.
      Window->ProductsGridFrame->Reload();
    }
  }
  static void FillRecipient(TCustomer& customer) {
    customer.Name.SetValue("Sklep Spożywczy Kowalska");
    customer.Address.SetValue("ul. Krótka 2\r\n15-001 Białystok");
    customer.Nip.SetValue(kValidNip);
  }
  // Opens a new note of the kind in the window and runs the script in it; the stored id.
  uint32_t NewNote(TDocumentKind kind, std::function<void(TGoodsDispatchedNoteWnd&)> script) {
    // The script has to be queued before the window opens, because the call below returns only
    // after the window has closed.
    Driver.ExpectModal<TGoodsDispatchedNoteWnd>(std::move(script));
    TCustomer recipient;
    FillRecipient(recipient);
    return tvx::factory::NewGoodsDispatchedNote(kind, &recipient, nullptr, nullptr);
  }
  // Opens an existing note instead of a new one. The answer is the note's id when the window ends
  // with OK and 0 when it ends with Cancel.
  uint32_t Show(TGoodsDispatchedNote& note, std::function<void(TGoodsDispatchedNoteWnd&)> script) {
    Driver.ExpectModal<TGoodsDispatchedNoteWnd>(std::move(script));
    return Program.ShowDocumentWindow(note, nullptr);
  }
  // Takes the stock item id from the first line of the company's open note, whose two lines are
  // bread and flour in that order. The stock info is refreshed before the id is read.
  uint32_t BreadStock() {
    auto note = Loaded(Company.DispatchedNote);
    note->Records()->RefreshStockInfo();
    return note->Records()->StockRecordAt(0)->StockItemId();
  }
  // The same for the second line, so both helpers depend on the order of the lines in the
  // company's note.
  uint32_t FlourStock() {
    auto note = Loaded(Company.DispatchedNote);
    note->Records()->RefreshStockInfo();
    return note->Records()->StockRecordAt(1)->StockItemId();
  }

  tvx::queries::testing::TTestCompany Company;
  // Also counts the writes of the storage file in Saves, which the tests read to see that a change
  // reached the file.
  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes;
  // Held by pointer so that it can be made after the application exists and dropped before the
  // base class tears down.
  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
  TScriptedPrompter Prompter;
  TGuiDriver Driver;
  // Not owned: the program's services hand it out, and it is valid only between the setup and the
  // teardown.
  TGoodsDispatchedNoteWnd* Window = nullptr;
};

// --- frames

TEST(InventoryFrames, KindsBothWaysAndUnknownCodesKeepTheChoice) {
  tvx::kit::testing::EnsureApplication();
  TInventoryDocumentTypeFrame type;
  int changes = 0;
  type.FOnChange = [&changes](TInventoryDocumentTypeFrame*) { ++changes; };
  for (const TDocumentKind kind : {dkNone, dkGoodsDispatchedNote, dkGoodsDispatchedNoteCorrection, dkGoodsReceivedNote,
                                   dkGoodsReceivedNoteCorrection}) {
    type.SetDocumentKind(kind);
    EXPECT_EQ(type.GetDocumentKind(), kind);
  }
  // The loop above ended on the received note correction, so that is the choice an unknown kind
  // must leave in place.
  type.SetDocumentKind(dkFiscalReceipt);
  EXPECT_EQ(type.GetDocumentKind(), dkGoodsReceivedNoteCorrection) << "an unknown kind keeps the item";
  EXPECT_EQ(changes, 0) << "setting from code fires nothing";
  // A choice made by the user does fire the change, unlike the same change made from code. The
  // third item stands for the dispatched note correction.
  TGuiDriver::Choose(type.CBInventoryDocumentType, type.CBInventoryDocumentType->itemText(2));
  EXPECT_EQ(type.GetDocumentKind(), dkGoodsDispatchedNoteCorrection);
  EXPECT_EQ(changes, 1);

  TInventoryDocumentHeadersFrame headers;
  EXPECT_EQ(headers.CBHeaders->objectName(), QStringLiteral("CBInventoryDocumentHeaders"));
  int headerChanges = 0;
  headers.FOnChange = [&headerChanges](TInventoryDocumentHeadersFrame*) { ++headerChanges; };
  headers.SetHeaders(2);
  // The valid counts are 1 to 3, so 0 and 4 lie just outside both ends and must leave the 2 set
  // before.
  for (const int ignored : {0, 4}) {
    headers.SetHeaders(ignored);
    EXPECT_EQ(headers.GetHeaders(), 2);
  }
  EXPECT_EQ(headerChanges, 0);
  // The count is the item's index plus one: index 2 gives 3 headers.
  TGuiDriver::Choose(headers.CBHeaders, headers.CBHeaders->itemText(2));
  EXPECT_EQ(headers.GetHeaders(), 3);
  EXPECT_EQ(headerChanges, 1);
  // With no item chosen the same sum gives -1 + 1 = 0, so 0 can be read from the frame although it
  // cannot be set.
  headers.CBHeaders->setCurrentIndex(-1);
  EXPECT_EQ(headers.GetHeaders(), 0);
}

// --- the picker

TEST_F(GoodsDispatchedNoteRoad, PickerListsTheKindAndNarrowsByNumberWithoutAQuery) {
  auto* picker = tvx::kit::CatalogWindowAs<TInventoryDocumentsPickWnd>("TInventoryDocumentsPickWnd");
  ASSERT_NE(picker, nullptr);
  int runs = 0;
  // Reads only the rows left visible by the filters, and sorts them so that the check does not
  // depend on the order of the list.
  const auto numbers = [picker] {
    std::vector<std::string> listed;
    TSelectResultFrame& frame = *picker->SelectResultFrame;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
      listed.emplace_back(frame.GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value());
    std::sort(listed.begin(), listed.end());
    return listed;
  };
  // The kind has to be set before the query runs, because the query selects by it. The list is
  // then refilled from the new rows.
  const auto open = [&](TDocumentKind kind) {
    picker->FDocumentKind = kind;
    picker->RunQuery();
    picker->RefillList();
    ++runs;
  };
  open(dkGoodsDispatchedNote);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"WZ/1/03/2024", "WZ/2/03/2024"}));
  open(dkGoodsDispatchedNoteCorrection);
  EXPECT_EQ(numbers(), (std::vector<std::string>{"WZK/1/03/2024"}));
  open(dkGoodsDispatchedNote);
  int queries = 0;
  // Hooked up after the last full run, so the counter sees only queries caused by typing in the
  // filter.
  picker->Query->OnBeforeRun = [&queries](TSelectQuery&) { ++queries; };
  TGuiDriver::Type(picker->SeqNoFilter->GetFilterWnd()->EValue, QStringLiteral("WZ/2"));
  EXPECT_EQ(numbers(), (std::vector<std::string>{"WZ/2/03/2024"}));
  EXPECT_EQ(queries, 0) << "the number filter narrows the rows already fetched";
  // The handler refers to a local counter, while the picker lives on in the window catalog until
  // the teardown. Left in place, it would point at a variable that is gone.
  picker->Query->OnBeforeRun = nullptr;
}

// --- a new note

TEST_F(GoodsDispatchedNoteRoad, ANewNoteIsSavedAndReloadsEqual) {
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 12);
  std::string number;
  const uint32_t id = NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
    EXPECT_EQ(w.CBType->currentIndex(), 0);
    EXPECT_TRUE(w.CorrectedDocumentFrame->isHidden()) << "a note corrects nothing";
    AddLines({{cake, cakes, 3}});
    // Read before the click, while the window is still open. The stored note must carry the very
    // number the user saw.
    number = w.SerialNoFrame->GetSerialNo();
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_NE(id, 0u);
  // A note with a valid tax id, one line and a free number passes every check on save, so nothing
  // is asked.
  EXPECT_TRUE(Prompter.Shown().empty());
  EXPECT_GE(Program.Saves, 1) << "the storage file follows the save";
  auto note = Loaded(id);
  EXPECT_EQ(note->Data()->SerialNo.Value(), number);
  EXPECT_EQ(note->Purchaser()->Name.Value(), "Sklep Spożywczy Kowalska");
  ASSERT_EQ(note->Records()->CountNotDeleted(), 1u);
  EXPECT_EQ(note->Records()->StockRecordAt(0)->Quantity(), 3.0);
  EXPECT_FALSE(note->IsAccepted());
  EXPECT_EQ(StockOf(cakes), 12.0) << "a saved note moves no stock";
}

// The first quantity typed right after a product is picked is the picked line's quantity, and
// Enter in the grid stores nothing.
TEST_F(GoodsDispatchedNoteRoad, TheFirstQuantityTypedAfterAPickIsThePickedLines) {
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 12);
  const uint32_t id = NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
    tvx::Ports().Provide<tvx::products::TProductsPicker>(
        tvx::products::kProductsPickerPort, [cake, cakes](const tvx::products::TPickRequest&) {
          return std::optional<std::vector<tvx::products::TPickedProduct>>({{cake, cakes}});
        });
    // AddLines is not used here because it sets the quantity from code and reloads the grid. The
    // plain click leaves the focus where the program puts it, and the keys that follow must land
    // there.
    QTest::mouseClick(w.ProductsGridFrame->BInventory, Qt::LeftButton);
    TGuiDriver::ProcessEvents();
    tvx::kit::testing::UserTypes("4");
    tvx::kit::testing::UserPresses(Qt::Key_Return);
    auto* records = w.Note()->Records();
    ASSERT_EQ(records->CountNotDeleted(), 1u);
    EXPECT_EQ(records->StockRecordAt(0)->Quantity(), 4.0);
    EXPECT_EQ(records->StockRecordAt(0)->Product()->Name.Value(), "Sernik") << "the name is not typed over";
    // The quantity is already confirmed, so these further Enters have nothing to finish in the
    // cell. If the grid let them through, they could reach a default button of the window.
    for (int i = 0; i < 3; ++i) tvx::kit::testing::UserPresses(Qt::Key_Return);
    EXPECT_TRUE(w.isVisible()) << "Enter in the grid closed the window";
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(id, 0u);
}

// --- the checks

TEST_F(GoodsDispatchedNoteRoad, ChecksAreQuestionsOnSaveAndErrorsOnOutputAcceptanceAndDrawing) {
  // A note without lines: the empty list is a question on save and an error on the others.
  struct TCase {
    const char* Action;
    TPromptKind Kind;
    const char* Key;
  };
  const TCase cases[] = {{"save", TPromptKind::Question, "RecordsEmptyPrompt"},
                         {"print", TPromptKind::Error, "RecordsEmptyWarn"},
                         {"accept", TPromptKind::Error, "RecordsEmptyWarn"},
                         {"draw", TPromptKind::Error, "RecordsEmptyWarn"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Action);
    // Each case gets its own prompter, so that Done speaks for this action alone and no leftover
    // expectation passes to the next.
    TScriptedPrompter prompter;
    Window->SetPrompter(&prompter);
    // The answer No matters for the save: it keeps the window open, so that the Cancel at the end
    // of the script has something to close.
    prompter.Expect(c.Kind, kNote, c.Key, /*answer=*/false);
    const std::string action = c.Action;
    NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
      if (action == "save") TGuiDriver::Click(w.BSave);
      if (action == "print") TGuiDriver::Click(w.BPrint);
      if (action == "accept") TGuiDriver::Click(w.BAccept);
      if (action == "draw") w.DrawSaleDocument(dkVatInvoice);
      TGuiDriver::Click(w.BCancel);
    });
    EXPECT_TRUE(prompter.Done());
    EXPECT_EQ(Printing->Prints, 0);
  }
  // The window still points at the last case's prompter, which has gone out of scope. The
  // fixture's own one is put back before anything else can ask.
  Window->SetPrompter(&Prompter);
}

TEST_F(GoodsDispatchedNoteRoad, NegativeQuantitiesAreRefusedInANoteAndStoredInACorrection) {
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 12);
  // Only one error is queued, for the first of the two runs. The correction gets the same quantity
  // of -2 and has to be stored without it.
  Prompter.Expect(TPromptKind::Error, kNote, "ErrorGDNContainsNegativeQuantities");
  const uint32_t refused = NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
    AddLines({{cake, cakes, -2}});
    TGuiDriver::Click(w.BSave);
    EXPECT_TRUE(w.isVisible()) << "the refused note stays open";
    // A refused save does not close the window, so the script has to. The correction below needs
    // no Cancel because its save succeeds.
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(refused, 0u);
  const uint32_t stored = NewNote(dkGoodsDispatchedNoteCorrection, [&](TGoodsDispatchedNoteWnd& w) {
    AddLines({{cake, cakes, -2}});
    TGuiDriver::Click(w.BSave);
  });
  EXPECT_NE(stored, 0u);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(GoodsDispatchedNoteRoad, AnUndefinedRecipientIsClearedWithoutTheTaxIdQuestion) {
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 12);
  // Queued by hand instead of through NewNote, which would always fill in a valid tax id. This
  // test needs the faulty "123" set below.
  Driver.ExpectModal<TGoodsDispatchedNoteWnd>([&](TGoodsDispatchedNoteWnd& w) {
    AddLines({{cake, cakes, 1}});
    // The tick comes before the save, since it decides whether the recipient's data is checked and
    // stored at all.
    TGuiDriver::Click(w.CBUndefinedRecipient);
    EXPECT_FALSE(w.RecipientFrame->isEnabled());
    TGuiDriver::Click(w.BSave);
  });
  TCustomer recipient;
  FillRecipient(recipient);
  recipient.Nip.SetValue("123");
  const uint32_t id = tvx::factory::NewGoodsDispatchedNote(dkGoodsDispatchedNote, &recipient, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Shown().empty()) << "no tax-id question for an undefined recipient";
  auto note = Loaded(id);
  EXPECT_TRUE(note->Data()->UndefinedRecipient.Value());
  // The recipient passed in had a name and a tax id, so the empty values show that the save
  // cleared them and did not just skip the check.
  EXPECT_EQ(note->Purchaser()->Name.Value(), "");
  EXPECT_EQ(note->Purchaser()->Nip.Value(), "");
}

// --- availability

TEST_F(GoodsDispatchedNoteRoad, AvailabilityCutsTheLinesOfAnItemToItsStock) {
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 6);
  Prompter.Expect(TPromptKind::Warning, kNote, "AvailabilityCheckFailed");
  NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
    // Both lines draw on the same 6 pieces. The first takes 5 and leaves 1, so the second is cut
    // from 4 to 1. Checked one by one against 6, both would have passed.
    AddLines({{cake, cakes, 5}, {cake, cakes, 4}});
    TGuiDriver::Click(w.BVerifyAvailability);
    EXPECT_EQ(w.Note()->Records()->StockRecordAt(0)->Quantity(), 5.0);
    EXPECT_EQ(w.Note()->Records()->StockRecordAt(1)->Quantity(), 1.0);
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_TRUE(Prompter.Done());
  // The check changes the quantities in the note and books nothing.
  EXPECT_EQ(StockOf(cakes), 6.0);
}

// --- acceptance

TEST_F(GoodsDispatchedNoteRoad, AcceptingBooksTheStockOnceAndLocksTheNote) {
  const uint32_t bread = BreadStock();
  const uint32_t flour = FlourStock();
  // The company's own history may already hold events, so the test compares with the count before
  // the acceptance.
  const size_t events = Dbstorage::DBStorage().Count(otStockItemEvent);
  auto note = Opened(Company.DispatchedNote);
  Prompter.Expect(TPromptKind::Question, kNote, "AcceptPrompt");
  Show(*note, [&](TGoodsDispatchedNoteWnd& w) {
    TGuiDriver::Click(w.BAccept);
    // Accepting leaves the window open, now locked and marked in its title. Printing stays
    // possible, as the script checks below.
    EXPECT_EQ(w.windowTitle().toStdString(), "WZ / Korekta WZ [ZATWIERDZONY]");
    EXPECT_FALSE(w.BAccept->isEnabled());
    EXPECT_FALSE(w.BVerifyAvailability->isEnabled());
    EXPECT_FALSE(w.CBType->isEnabled());
    EXPECT_TRUE(w.BPrint->isEnabled());
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_TRUE(Prompter.Done());
  // The note holds 5 of bread and 2 of flour, so the stock goes from 110 to 105 and from 40 to 38.
  EXPECT_EQ(StockOf(bread), 105.0);
  EXPECT_EQ(StockOf(flour), 38.0);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otStockItemEvent), events + 2) << "one event per line";
  EXPECT_TRUE(Loaded(Company.DispatchedNote)->IsAccepted());
  EXPECT_GE(Program.Saves, 1);
}

// A new note must be stored before it can be accepted, so two questions come in turn. The first
// pass says No to the first; the second says Yes, then No.
TEST_F(GoodsDispatchedNoteRoad, NoToTheSaveStoresNothingAndNoToTheAcceptanceKeepsTheNoteStored) {
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 6);
  for (const bool saveAnswer : {false, true}) {
    SCOPED_TRACE(saveAnswer ? "No to the acceptance" : "No to the save");
    const size_t notes = Dbstorage::DBStorage().Count(otGoodsDispatchedNote);
    Prompter.Expect(TPromptKind::Question, kNote, "SaveOnAcceptPrompt", saveAnswer);
    // After No to the save the acceptance is not asked about, so its question is queued only for
    // the second pass.
    if (saveAnswer) Prompter.Expect(TPromptKind::Question, kNote, "AcceptPrompt", false);
    uint32_t stored = 0;
    const uint32_t shown = NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
      AddLines({{cake, cakes, 2}});
      TGuiDriver::Click(w.BAccept);
      EXPECT_TRUE(w.BAccept->isEnabled());
      // The id is 0 until the note is stored, so it tells from inside the window whether the save
      // took place.
      stored = w.Note()->Id();
      TGuiDriver::Click(w.BCancel);
    });
    EXPECT_TRUE(Prompter.Done());
    // The note the user agreed to store stays stored, and its window reports it to its opener.
    EXPECT_EQ(Dbstorage::DBStorage().Count(otGoodsDispatchedNote), notes + (saveAnswer ? 1 : 0));
    EXPECT_EQ(stored != 0, saveAnswer);
    // Cancel answers 0 in the first pass but the new id in the second, so that the opener learns
    // of a note stored along the way.
    EXPECT_EQ(shown, stored);
    if (saveAnswer) {
      EXPECT_FALSE(Loaded(stored)->IsAccepted());
    }
    EXPECT_EQ(StockOf(cakes), 6.0);
  }
}

// Drawing follows the same two steps as accepting: the note is stored first, then the drawing
// itself is confirmed. Declining the second step does not undo the first.
TEST_F(GoodsDispatchedNoteRoad, ANewNoteStoredAtTheDrawingsSaveQuestionStaysStoredWhenTheDrawingIsDeclined) {
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 6);
  const size_t notes = Dbstorage::DBStorage().Count(otGoodsDispatchedNote);
  const size_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
  Prompter.Expect(TPromptKind::Question, kNote, "BeforeDrawInvoiceSavePrompt", true);
  Prompter.Expect(TPromptKind::Question, kNote, "DrawInvoicePrompt", false);
  uint32_t stored = 0;
  const uint32_t shown = NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
    AddLines({{cake, cakes, 2}});
    EXPECT_TRUE(TGuiDriver::TriggerAction(&w, "popDrawVAT"));
    stored = w.Note()->Id();
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_TRUE(Prompter.Done());
  EXPECT_NE(stored, 0u) << "the note was stored at Yes";
  EXPECT_EQ(shown, stored) << "Cancel then answers the stored note";
  EXPECT_EQ(Dbstorage::DBStorage().Count(otGoodsDispatchedNote), notes + 1);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), invoices) << "no invoice was drawn";
}

TEST_F(GoodsDispatchedNoteRoad, AFailedStockStepLeavesTheNoteNotAcceptedAndTheStockAsItWas) {
  // Both ids are read before the failing server is in place, so the helpers work with the ordinary
  // one.
  const uint32_t bread = BreadStock();
  const uint32_t flour = FlourStock();
  tvx::network::testing::TFailingStockUpdates failing(2);
  // Kept in an optional so that the test can end the replacement early, before it checks what was
  // stored.
  std::optional<tvx::TScopedPort<TObjectServer*>> failingServer(std::in_place, kObjectServerPort, &failing);
  auto note = Opened(Company.DispatchedNote);
  Prompter.Expect(TPromptKind::Question, kNote, "AcceptPrompt");
  // The failure is reported in a message box and not through the window's prompter, so it is
  // expected from the fake services.
  Fakes.Boxes->Expect(1, "injected store failure");
  Show(*note, [&](TGoodsDispatchedNoteWnd& w) {
    TGuiDriver::Click(w.BAccept);
    // The note stays open and can be accepted again, because neither the window nor the note took
    // on the accepted state.
    EXPECT_TRUE(w.BAccept->isEnabled());
    EXPECT_FALSE(w.Note()->IsAccepted());
    TGuiDriver::Click(w.BCancel);
  });
  failingServer.reset();
  EXPECT_FALSE(Loaded(Company.DispatchedNote)->IsAccepted());
  // A full booking would have given 105 and 38. Both items at their old stock show that no line
  // was booked by itself.
  EXPECT_EQ(StockOf(bread), 110.0);
  EXPECT_EQ(StockOf(flour), 40.0);
}

TEST_F(GoodsDispatchedNoteRoad, AnAcceptedNoteIsRefused) {
  auto note = Opened(Company.AcceptedDispatchedNote);
  const uint32_t bread = BreadStock();
  Show(*note, [&](TGoodsDispatchedNoteWnd& w) {
    EXPECT_FALSE(w.BAccept->isEnabled());
    Prompter.Expect(TPromptKind::Error, kNote, "ErrorAlreadyAccepted");
    // Called directly because the button is disabled for an accepted note. The method has to
    // refuse by itself and not rely on the button.
    w.AcceptNote();
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_TRUE(Prompter.Done());
  // The bread item comes from the company's other note and keeps its full stock.
  EXPECT_EQ(StockOf(bread), 110.0);
}

// --- drawing

TEST_F(GoodsDispatchedNoteRoad, DrawingRefusesWithoutAutomaticNumbering) {
  for (const uint32_t mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    Settings().SetSeqNoMode(mode);
    auto note = Opened(Company.DispatchedNote);
    const size_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
    Prompter.Expect(TPromptKind::Error, kNote, "ErrorDrawInvoiceNoAutoNumbering");
    std::string save;
    Show(*note, [&](TGoodsDispatchedNoteWnd& w) {
      // Read from the button itself, since the refusal below quotes its caption. Whoever renames
      // the button has to change that text too.
      save = w.BSave->text().toStdString();
      EXPECT_TRUE(TGuiDriver::TriggerAction(&w, "popDrawVAT"));
      TGuiDriver::Click(w.BCancel);
    });
    EXPECT_TRUE(Prompter.Done());
    // The settings are out of reach behind the modal note: the refusal names the note's own button
    // that keeps it and closes it, then where the numbering is switched.
    EXPECT_EQ(save, "Zapisz");
    EXPECT_EQ(Prompter.Shown().back().Text,
              "Aby wystawić tu fakturę, należy włączyć automatyczną numerację dokumentów. Zapisz dokument przyciskiem "
              "„Zapisz”, a następnie w oknie Narzędzia → Ustawienia... → Dokumenty → Numeracja wybierz "
              "„autonumeracja”.");
    EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), invoices);
  }
}

TEST_F(GoodsDispatchedNoteRoad, AVatInvoiceIsDrawnLinkedAndDrawingIsDisabledThen) {
  auto note = Opened(Company.DispatchedNote);
  const size_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
  Prompter.Expect(TPromptKind::Question, kNote, "DrawInvoicePrompt");
  Prompter.Expect(TPromptKind::Information, kNote, "InvoiceIssuedSuccessfully");
  // Taken before the window opens, so that only writes made by the drawing count.
  const int savesBefore = Program.Saves;
  const uint32_t id = Show(*note, [&](TGoodsDispatchedNoteWnd& w) {
    EXPECT_TRUE(w.BDrawInvoice->isEnabled());
    EXPECT_TRUE(TGuiDriver::TriggerAction(&w, "popDrawVAT"));
    EXPECT_TRUE(w.Invoiced());
    EXPECT_FALSE(w.BDrawInvoice->isEnabled());
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_TRUE(Prompter.Done());
  // The user is told which invoice was made: its kind and its number.
  const std::string told = Prompter.Shown().back().Text;
  // The number is matched by its form alone, any text without spaces ending in a slash and four
  // digits, because the year depends on the day of the run.
  EXPECT_TRUE(std::regex_match(told, std::regex("Utworzono fakturę: F-ra VAT [^ ]+/[0-9]{4}\\."))) << told;
  EXPECT_EQ(id, Company.DispatchedNote) << "Cancel after a draw answers OK";
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), invoices + 1);
  EXPECT_GT(Program.Saves, savesBefore) << "the storage file is written";
  // The link is asked for through the database client, so it is known to be stored and not just
  // remembered by the window.
  EXPECT_TRUE(Network::Client().HasInventoryDocumentOfType(dkGoodsDispatchedNote, Company.DispatchedNote));
  // Reopened, the note stays drawn from; the next note's Cancel answers Cancel.
  auto again = Opened(Company.DispatchedNote);
  // Two states differ here. The disabled button follows from the stored link and survives
  // reopening, while the OK answer on Cancel belongs to the opening in which the invoice was
  // drawn.
  EXPECT_EQ(Show(*again,
                 [&](TGoodsDispatchedNoteWnd& w) {
                   EXPECT_FALSE(w.BDrawInvoice->isEnabled());
                   TGuiDriver::Click(w.BCancel);
                 }),
            0u);
}

TEST_F(GoodsDispatchedNoteRoad, AFiscalReceiptFromAForeignCurrencyNoteRefusesBeforeAnyQuestion) {
  auto note = Opened(Company.DispatchedNote);
  // Changed on the loaded copy only, which is enough because the window edits that copy.
  note->Data()->BaseCurrency.SetValue(Company.Euro);
  Prompter.Expect(TPromptKind::Error, kNote, "ErrorFiscalReceiptNotInPLN");
  Show(*note, [&](TGoodsDispatchedNoteWnd& w) {
    w.DrawFiscalReceipt();
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_TRUE(Prompter.Done());
  // Exactly one prompt means that the currency is checked before the user is asked to confirm
  // anything.
  EXPECT_EQ(Prompter.Shown().size(), 1u);
}

// A receipt drawn from a note is made as every new receipt is: it takes the settings' payment
// mode, never "pomiń" for want of one.
class TFakeReceiptWnd : public TObjectBaseWnd {
public:
  // Reports success without storing, as the test only looks at the receipt that is handed to the
  // window.
  bool SaveObject(bool) override { return true; }
};

TEST_F(GoodsDispatchedNoteRoad, AFiscalReceiptFromANoteTakesTheSettingsPaymentMode) {
  Settings().SetFiscalPaymentMode(fpmCard);
  TFakeReceiptWnd receiptWnd;
  Program.RegisterDocumentWindow(dkFiscalReceipt, &receiptWnd);
  // Starts at the value the test must not end with, so a receipt window that never opens fails the
  // checks as well.
  uint32_t mode = fpmNone;
  std::size_t lines = 0;
  auto note = Opened(Company.DispatchedNote);
  Prompter.Expect(TPromptKind::Question, kNote, "CalculationModesDifferPrompt", true);
  Show(*note, [&](TGoodsDispatchedNoteWnd& w) {
    // Queued inside the note's script because the receipt window opens on top of the note, within
    // the call that draws it.
    Driver.ExpectModal<TFakeReceiptWnd>([&](TFakeReceiptWnd& receipt) {
      const auto* drawn = dynamic_cast<const TFiscalReceipt*>(receipt.EditedObject);
      ASSERT_NE(drawn, nullptr);
      // Copied out while the receipt is open, since the drawn object need not outlive its window.
      mode = drawn->ReceiptData()->PaymentMode.Value();
      lines = drawn->Records()->CountNotDeleted();
      receipt.SetModalResult(mrCancel);
    });
    w.DrawFiscalReceipt();
    TGuiDriver::Click(w.BCancel);
  });
  // The fake window is a local of this test, so the services must let go of it before it is
  // destroyed.
  Program.RegisterDocumentWindow(dkFiscalReceipt, nullptr);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(lines, 2u);
  EXPECT_EQ(mode, static_cast<uint32_t>(fpmCard));
}

// --- the correction

TEST_F(GoodsDispatchedNoteRoad, ACorrectionIsMadeFromThePickedNote) {
  const uint32_t id = NewNote(dkGoodsDispatchedNoteCorrection, [&](TGoodsDispatchedNoteWnd& w) {
    EXPECT_FALSE(w.CorrectedDocumentFrame->isHidden());
    const std::string before = w.SerialNoFrame->GetSerialNo();
    // The picked kind and id are set by hand, as if the user had chosen in the picker, and the
    // handler is then called as after a pick.
    w.CorrectedDocumentFrame->FPickedKind = dkGoodsReceivedNote;
    w.CorrectedDocumentFrame->FPickedId = Company.ReceivedNote;
    w.CorrectedDocumentPicked();
    EXPECT_EQ(w.CorrectedDocumentFrame->GetText(), "") << "a received note is ignored";
    w.CorrectedDocumentFrame->FPickedKind = dkGoodsDispatchedNote;
    w.CorrectedDocumentFrame->FPickedId = Company.AcceptedDispatchedNote;
    w.CorrectedDocumentPicked();
    EXPECT_EQ(w.CorrectedDocumentFrame->GetText(), "WZ/2/03/2024");
    {
      // The corrected note's number whole in its box, from its first letter.
      TGuiDriver::ProcessEvents();
      const QLineEdit* edit = w.CorrectedDocumentFrame->ECorrectedDocument;
      // Qt leaves the cursor at the end of a text set from code, and a box too narrow would then
      // show only the tail of the number.
      EXPECT_EQ(edit->cursorPosition(), 0);
      const QString longest = QStringLiteral("WZK/9999/12/2026");
      // The box must hold the longest number expected, with two average characters to spare for
      // its margins.
      EXPECT_GE(edit->width(),
                edit->fontMetrics().horizontalAdvance(longest) + 2 * edit->fontMetrics().averageCharWidth());
      TGuiDriver::SaveScreenshot(&w, "goods_dispatched_note_correction.png");
    }
    EXPECT_EQ(w.GetSelectedKind(), dkGoodsDispatchedNoteCorrection);
    EXPECT_NE(w.SerialNoFrame->GetSerialNo(), "WZ/2/03/2024") << "its own number";
    ASSERT_EQ(w.Note()->Records()->CountNotDeleted(), 1u);
    // The corrected note's line comes over with its sign turned. A plain note would be refused for
    // such a quantity, while a correction is stored with it.
    EXPECT_EQ(w.Note()->Records()->StockRecordAt(0)->Quantity(), -10.0);
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_NE(id, 0u);
  auto correction = Loaded(id);
  EXPECT_EQ(correction->Data()->DocumentType.Value(), ToNumber(dkGoodsDispatchedNoteCorrection));
  // The correction keeps the other note's number as text, next to its own number.
  EXPECT_EQ(correction->InventoryData()->CorrectedSerialNo.Value(), "WZ/2/03/2024");
}

TEST_F(GoodsDispatchedNoteRoad, SwitchingTheKindBackEmptiesTheCorrectedDocument) {
  NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
    TGuiDriver::Choose(w.CBType, w.CBType->itemText(1));
    EXPECT_FALSE(w.CorrectedDocumentFrame->isHidden());
    // Filled by hand so that there is something to lose when the kind goes back. Otherwise a
    // number could stay in the hidden box and be saved with a plain note.
    w.CorrectedDocumentFrame->SetText("WZ/1/03/2024");
    TGuiDriver::Choose(w.CBType, w.CBType->itemText(0));
    EXPECT_TRUE(w.CorrectedDocumentFrame->isHidden());
    EXPECT_EQ(w.CorrectedDocumentFrame->GetText(), "");
    TGuiDriver::Click(w.BCancel);
  });
}

// --- the number clash

TEST_F(GoodsDispatchedNoteRoad, AClashStartsOnNoReplacesOnYesAndRefusesOnPrint) {
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 6);
  // Queued in the order the script meets them: printing comes first and refuses outright, then
  // saving asks whether to replace.
  Prompter.Expect(TPromptKind::Error, kNote, "ReplaceRefusedWarn");
  Prompter.Expect(TPromptKind::Question, kNote, "ReplacePrompt", true);
  const uint32_t id = NewNote(dkGoodsDispatchedNote, [&](TGoodsDispatchedNoteWnd& w) {
    AddLines({{cake, cakes, 1}});
    // This is the number of the company's open note, typed over the one the window proposed.
    w.SerialNoFrame->ESerialNo->setText(QStringLiteral("WZ/1/03/2024"));
    TGuiDriver::Click(w.BPrint);
    // The refusal keeps the window open with the number unchanged, so the save that follows meets
    // the same clash.
    EXPECT_EQ(Printing->Prints, 0);
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());
  ASSERT_EQ(Prompter.Shown().size(), 2u);
  // Index 0 is the refusal on print and index 1 the question on save. Starting on No means that a
  // hasty Enter does not replace a stored note; the script answers Yes on purpose.
  EXPECT_TRUE(Prompter.Shown()[1].DefaultNo) << "the question starts on No";
  EXPECT_FALSE(DataObjectExists(otGoodsDispatchedNote, Company.DispatchedNote)) << "the other note was replaced";
}

} // namespace

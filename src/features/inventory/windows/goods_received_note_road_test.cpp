// Road tests of the goods received note window and its goods list over the test company's store
// and server with the program's services: the list's columns, editing, sorting and deleting, a
// new note saved and reloaded, the checks, the acceptance that adds to the stock, the supplier's
// dictionary copy and the correction from a picked note.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/documents/rules/testing/forwarding_document_service.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/inventory/rules/inventory_editor.h"
#include "features/inventory/windows/goods_received_note_records_frame.h"
#include "features/inventory/windows/goods_received_note_wnd.h"
#include "features/inventory/windows/inventory_frames.h"
#include "features/inventory/windows/inventory_module.h"
#include "features/products/rules/products_picker.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/smartlist/smart_list_view.h"
#include "ui/smartlist/testing/typing_checks.h"

#include <QColor>
#include <QComboBox>
#include <QPalette>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::inventory::kReceivedNoteSection;
using tvx::inventory::rncProduct;
using tvx::inventory::rncQuantity;
using tvx::inventory::rncStock;
using tvx::inventory::rncUnit;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

// Drives the goods received note window the way a user does and checks what ends up in the store.
// SetUp builds a test company and installs the inventory module; a test then hands a script to the
// GUI driver and opens the window, which stays modal until the script closes it. Inside the script
// the grid's cells and the note's records are read; after it, the returned id, the reloaded note
// and the stock. Prompts are expected beforehand on one scripted prompter, and a port that answers
// at once stands in for the products picker. One plain test covers the name order alone.
constexpr const char* kRecords = "GOODSRECEIVEDNOTERECORDSFRAME";
// Given to the supplier of every note that a test here saves or accepts.
constexpr const char* kSupplierNip = "123-456-32-18";

using tvx::network::testing::StockOf;

// The stored documents' service recording the dictionary copies' add flag.
class TRecordingService : public tvx::docshared::testing::TForwardingDocumentService {
public:
  // The calls are passed on to the stored documents' service, so recording the flags does not
  // replace the real saving.
  TRecordingService() : TForwardingDocumentService(tvx::docshared::StoredDocumentService()) {}
  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override {
    // Only customers are recorded. Copies of other objects pass through unseen, so a test can
    // compare the whole vector without filtering it.
    if (object.ObjectType() == otCustomer) CustomerCopies.push_back(add);
    TForwardingDocumentService::AutoSaveToDictionary(object, add);
  }
  // One entry for each customer copy, in call order, holding its add flag. Comparing it with
  // {true} therefore checks both that there was exactly one copy and that it was an add.
  std::vector<bool> CustomerCopies;
};

// Holds the company, the program's services and the fakes for one test. The scripts run while the
// fixture is alive, so they may capture it and the test's locals by reference.
class GoodsReceivedNoteRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    // The application comes first: Qt cannot create a widget without one.
    tvx::kit::testing::EnsureApplication();
    Printing = std::make_unique<tvx::kit::testing::TFakePrinting>();
    SelectTest::SetUp();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    tvx::print::testing::SetUpPrinting();
    Settings().SetSeqNoMode(2);
    Settings().SetSellerName("Piekarnia Nowak");
    Settings().SetSellerAddress("ul. Długa 1\r\n00-001 Warszawa");
    Settings().SetSellerNIP("526-000-12-46");
    Service = std::make_unique<TRecordingService>();
    tvx::inventory::Install(Program);
    // The window is asked for only after the inventory module is installed. The cast gives null if
    // the kind opens some other window, and the assertion then ends SetUp before the pointer is
    // used; the test body does not run, but TearDown does.
    Window = dynamic_cast<TGoodsReceivedNoteWnd*>(Program.DocumentWindow(dkGoodsReceivedNote));
    ASSERT_NE(Window, nullptr);
    // Questions of the goods list arrive here too, because the list asks through the window's
    // prompter.
    Window->SetPrompter(&Prompter);
    Screw = tvx::network::testing::StoreProduct("Wkręt 4x40", "szt.");
    // The screws start with 200 in stock, a number the tests compare against later. The glue below
    // gets no stock item, so its picks pass 0 as the stock item id.
    Screws = tvx::network::testing::StoreStockItem(Screw, 200);
    Glue = tvx::network::testing::StoreProduct("Klej montażowy", "tuba");
  }
  void TearDown() override {
    // The picker provided by a test captures the fixture, so it has to be withdrawn before the
    // fixture goes away.
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    Program.WithdrawModules();
    // The windows go while the service and the printing fake still exist; the base class, set up
    // before the company was built, is torn down last.
    tvx::kit::DestroyCatalogWindows();
    Service.reset();
    tvx::print::testing::TearDownPrinting();
    Printing.reset();
    SelectTest::TearDown();
  }

  // Reads the note into a new object, so the checks after a save see what the store holds and not
  // the object the window was editing.
  static std::unique_ptr<TGoodsReceivedNote> Loaded(uint32_t id) {
    auto note = std::make_unique<TGoodsReceivedNote>();
    note->SetId(id);
    LoadObject(*note);
    return note;
  }
  // Picks the products (product id, stock item id) in the goods list's products picker.
  void Pick(TGoodsReceivedNoteRecordsFrame& frame, const std::vector<tvx::products::TPickedProduct>& products) {
    // The products are captured by value because the provider stays in the ports after this method
    // returns, until TearDown or a later pick. It opens no window: it notes the request and
    // returns the products, so the new lines are in the list when the click below returns.
    tvx::Ports().Provide<tvx::products::TProductsPicker>(
        tvx::products::kProductsPickerPort, [products, this](const tvx::products::TPickRequest& request) {
          LastRequest = request;
          return std::optional<std::vector<tvx::products::TPickedProduct>>(products);
        });
    TGuiDriver::Click(frame.BInventory);
  }
  // Picks one product and gives its line the quantity.
  void AddLine(TGoodsReceivedNoteWnd& w, uint32_t product, uint32_t stockItem, const std::string& quantity) {
    Pick(*w.RecordsFrame, {{product, stockItem}});
    TSmartListItems& items = w.RecordsFrame->ListView()->Items();
    // Relies on a pick adding its line at the end of the list. Only the cell is filled here; the
    // record gets the quantity when the window stores its lines, for example in ValidateObject on
    // a save.
    items[items.Count() - 1]->SetValues(rncQuantity, quantity);
  }
  static void FillSupplier(TCustomer& customer) {
    customer.Name.SetValue("Hurtownia Śrubex");
    customer.Address.SetValue("ul. Stalowa 3\r\n40-001 Katowice");
    customer.Nip.SetValue(kSupplierNip);
  }
  uint32_t NewNote(TDocumentKind kind, std::function<void(TGoodsReceivedNoteWnd&)> script) {
    // The script is registered before the window opens, since the next call is modal and returns
    // only when the window has closed. Each script must therefore end by closing it, with BCancel
    // or a successful BSave. The result is the stored note's id, or 0 after a cancel.
    Driver.ExpectModal<TGoodsReceivedNoteWnd>(std::move(script));
    TCustomer supplier;
    FillSupplier(supplier);
    return tvx::factory::NewGoodsReceivedNote(kind, &supplier, nullptr, nullptr);
  }
  // Opens the window on the caller's own object, so changes made to it beforehand, even unsaved
  // ones, are what the window shows. As in NewNote, the script has to close the window.
  uint32_t Show(TGoodsReceivedNote& note, std::function<void(TGoodsReceivedNoteWnd&)> script) {
    Driver.ExpectModal<TGoodsReceivedNoteWnd>(std::move(script));
    return Program.ShowDocumentWindow(note, nullptr);
  }
  // The cell's value as text, which lets a number and a string be compared in the same way. The
  // row counts from 0 in the order shown, so it means another line after a sort or a deletion.
  static std::string Cell(TGoodsReceivedNoteWnd& w, int row, int column) {
    return ValueToText(w.RecordsFrame->ListView()->Items()[row]->Values(column));
  }
  static bool Editable(TGoodsReceivedNoteWnd& w, int row, int column) {
    return w.RecordsFrame->ListView()->Items()[row]->Cells(column)->Editable();
  }

  tvx::queries::testing::TTestCompany Company;
  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes;
  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
  std::unique_ptr<TRecordingService> Service;
  TScriptedPrompter Prompter;
  TGuiDriver Driver;
  // Not owned here: TearDown destroys the catalog's windows. The scripts use the reference they
  // are given instead.
  TGoodsReceivedNoteWnd* Window = nullptr;
  // Filled only by the provider that Pick installs; a test that provides its own picker leaves it
  // as it was.
  tvx::products::TPickRequest LastRequest;
  // Screw and Glue are product ids, Screws is the stock item id of Screw. A pick takes them as a
  // pair, {Screw, Screws} for a stock line and {Glue, 0} for one without stock.
  uint32_t Screw = 0, Screws = 0, Glue = 0;
};

// --- the goods list

TEST(GoodsReceivedNoteNames, SortByTheAlphabetWithLowerCaseFirst) {
  // A plain byte comparison would fail here: B (0x42) would go before b (0x62), and ś, whose UTF-8
  // form starts with 0xC5, would go after t. Equal names give false, which a sort needs from a
  // strict order.
  struct Case {
    const char* A;
    const char* B;
    bool After;
  } const cases[] = {{"b", "a", true},  {"B", "b", true}, {"b", "B", false}, {"B", "c", false},
                     {"ś", "t", false}, {"ś", "s", true}, {"a", "a", false}};
  for (const Case& c : cases) EXPECT_EQ(tvx::inventory::SortsAfter(c.A, c.B), c.After) << c.A << " / " << c.B;
}

TEST_F(GoodsReceivedNoteRoad, StockLinesShowTheMarkAndLockTheUnitTypedLinesLinkByName) {
  NewNote(dkGoodsReceivedNote, [&](TGoodsReceivedNoteWnd& w) {
    // One line with a stock item and one without, to compare how the two kinds mark and lock their
    // cells.
    Pick(*w.RecordsFrame, {{Screw, Screws}, {Glue, 0}});
    EXPECT_TRUE(LastRequest.StockManagedOnly) << "the stock-managed range, locked";
    EXPECT_FALSE(LastRequest.RangeEnabled);
    ASSERT_EQ(w.RecordsFrame->ListView()->Items().Count(), 2) << "both picked products at once";
    EXPECT_EQ(Cell(w, 0, rncStock), "S");
    EXPECT_FALSE(Editable(w, 0, rncUnit));
    EXPECT_TRUE(Editable(w, 0, rncQuantity));
    EXPECT_EQ(Cell(w, 1, rncStock), "");
    EXPECT_TRUE(Editable(w, 1, rncUnit));
    // The product without stock renamed to the stock product's name: linked when the edit ends.
    TSmartListItem* glue = w.RecordsFrame->ListView()->Items()[1];
    glue->SetValues(rncProduct, std::string("Wkręt 4x40"));
    // Typed with a decimal comma: the record should then hold 1.5 and remember one decimal digit.
    glue->SetValues(rncQuantity, std::string("1,5"));
    // EndEditing takes no argument, so the focused item tells it which line was edited.
    w.RecordsFrame->FocusItem(glue);
    w.RecordsFrame->EndEditing();
    EXPECT_EQ(Cell(w, 1, rncStock), "S");
    EXPECT_FALSE(Editable(w, 1, rncUnit));
    const auto* line = w.Note()->Records()->NotDeletedRecordAt(1);
    EXPECT_EQ(line->Quantity(), 1.5);
    EXPECT_EQ(line->QuantityPart()->Digits.Value(), 1);

    // The colours: the mark bold and grey, red once the availability check cut the line; a
    // read-only cell on the buttons' colour; the second line a shade darker than the first.
    TSmartListItems& items = w.RecordsFrame->ListView()->Items();
    const QPalette& palette = w.RecordsFrame->ListView()->palette();
    EXPECT_TRUE(items[0]->Cells(rncStock)->Bold());
    EXPECT_EQ(items[0]->Cells(rncStock)->TextColor(), QColor(Qt::gray));
    EXPECT_EQ(items[0]->Cells(rncUnit)->Color(), palette.color(QPalette::Button));
    EXPECT_EQ(items[0]->Cells(rncQuantity)->Color(), palette.color(QPalette::Base));
    // Only the lightness is compared, so the test does not depend on the exact shade.
    EXPECT_LT(items[1]->Cells(rncQuantity)->Color().lightness(), palette.color(QPalette::Base).lightness());
    // The flag is set on the record by hand, without running the availability check. The mark's
    // colour follows once Reload has filled the rows from the records again.
    w.Note()->Records()->NotDeletedRecordAt(0)->SetExceedsStock(true);
    w.RecordsFrame->Reload();
    EXPECT_EQ(items[0]->Cells(rncStock)->TextColor(), QColor(Qt::red));
    TGuiDriver::Click(w.BCancel);
  });
}

// After a pick the first key typed is the picked line's quantity; every typed cell takes what is
// typed over its text and F2 keeps it; Enter in the grid never closes the window.
TEST_F(GoodsReceivedNoteRoad, CellsTakeTypingAfterAPickAndEnterNeverClosesTheWindow) {
  using tvx::kit::testing::UserPresses;
  using tvx::kit::testing::UserTypes;
  const uint32_t stored = NewNote(dkGoodsReceivedNote, [&](TGoodsReceivedNoteWnd& w) {
    // Provided directly and not through Pick, because this test needs a real mouse click on the
    // button and its own handling of events after it.
    tvx::Ports().Provide<tvx::products::TProductsPicker>(
        tvx::products::kProductsPickerPort, [this](const tvx::products::TPickRequest&) {
          return std::optional<std::vector<tvx::products::TPickedProduct>>(
              std::vector<tvx::products::TPickedProduct>{{Glue, 0}});
        });
    QTest::mouseClick(w.RecordsFrame->BInventory, Qt::LeftButton);
    // The pending events run before the first key, so the focus left by the pick has settled when
    // the typing starts.
    TGuiDriver::ProcessEvents();
    TSmartListItems& items = w.RecordsFrame->ListView()->Items();
    ASSERT_EQ(items.Count(), 1);
    UserTypes("12");
    UserPresses(Qt::Key_Return);
    EXPECT_EQ(Cell(w, 0, rncQuantity), "12") << "the first key after the pick is the quantity";
    // The name is checked as well, to show that the keys did not land in the goods column.
    EXPECT_EQ(Cell(w, 0, rncProduct), "Klej montażowy");
    struct Case {
      const char* kind;
      int column;
      const char* typed;
    };
    // The glue line has no stock item, so its unit can be typed over too; on a stock line that
    // cell is locked.
    for (const Case& c :
         {Case{"text", rncProduct, "Klej"}, Case{"text", rncUnit, "kg"}, Case{"quantity", rncQuantity, "7"}}) {
      SCOPED_TRACE(c.kind);
      tvx::kit::testing::ExpectCellTakesTyping(*items[0]->Cells(c.column), QString::fromUtf8(c.typed));
      EXPECT_EQ(Cell(w, 0, c.column), c.typed);
    }
    // Return is pressed several times so that it also arrives when no cell is being edited any
    // more. Key_Enter is the keypad's key, which Qt reports separately from Key_Return.
    for (int i = 0; i < 4; ++i) UserPresses(Qt::Key_Return);
    UserPresses(Qt::Key_Enter);
    EXPECT_TRUE(w.isVisible()) << "Enter in the grid closed the window";
    EXPECT_TRUE(Prompter.Done()) << "nothing was asked: no save began";
    TGuiDriver::Click(w.BCancel);
  });
  // The script ended with a cancel, so a value other than 0 would mean that one of the Enter keys
  // had saved the note.
  EXPECT_EQ(stored, 0u);
}

TEST_F(GoodsReceivedNoteRoad, SortingDeletingAndTheAcceptedNotesReadOnlyList) {
  NewNote(dkGoodsReceivedNote, [&](TGoodsReceivedNoteWnd& w) {
    TGoodsReceivedNoteRecordsFrame& frame = *w.RecordsFrame;
    // The same product picked three times gives three lines; they are not merged. Having no stock
    // item, they can be renamed freely.
    Pick(frame, {{Glue, 0}, {Glue, 0}, {Glue, 0}});
    TSmartListItems& items = frame.ListView()->Items();
    const char* names[] = {"b", "a", "B"};
    for (int i = 0; i < 3; ++i) items[i]->SetValues(rncProduct, std::string(names[i]));
    TGuiDriver::Click(frame.BSort);
    // From b, a, B the order becomes a, b, B: a comes first in the alphabet, and lower case wins
    // between b and B. Byte order would have given "Bab".
    EXPECT_EQ(Cell(w, 0, rncProduct) + Cell(w, 1, rncProduct) + Cell(w, 2, rncProduct), "abB");
    // The records are sorted along with the rows, so the order is part of the note and not just of
    // the view.
    EXPECT_EQ(w.Note()->Records()->NotDeletedRecordAt(0)->Product()->Name.Value(), "a");

    // One expectation for each of the two deletions below; the last argument is the answer, here
    // yes.
    Prompter.Expect(TPromptKind::Question, kRecords, "DeleteSelectedConfirm", true);
    Prompter.Expect(TPromptKind::Question, kRecords, "DeleteSelectedConfirm", true);
    for (int i = 0; i < 2; ++i) {
      // Focused anew in each round, because the line focused before has been deleted and row 0 is
      // now another one.
      frame.FocusItem(items[0]);
      TGuiDriver::Click(frame.BDelete);
    }
    ASSERT_EQ(items.Count(), 1);
    // With a single line left the error comes instead of the question, so no confirmation is
    // expected.
    Prompter.Expect(TPromptKind::Error, kRecords, "ErrorOneItem");
    frame.FocusItem(items[0]);
    TGuiDriver::Click(frame.BDelete);
    EXPECT_EQ(items.Count(), 1) << "the last line stays";
    EXPECT_TRUE(Prompter.Done());
    TGuiDriver::Click(w.BCancel);
  });

  auto note = Loaded(Company.ReceivedNote);
  // Set on the loaded object only and never saved: this is enough for the window to lock its cells
  // and buttons.
  note->InventoryData()->Accepted.SetValue(true);
  Show(*note, [&](TGoodsReceivedNoteWnd& w) {
    TGoodsReceivedNoteRecordsFrame& frame = *w.RecordsFrame;
    for (const int column : {rncProduct, rncUnit, rncQuantity}) EXPECT_FALSE(Editable(w, 0, column)) << column;
    EXPECT_FALSE(frame.BDelete->isEnabled());
    EXPECT_FALSE(frame.BInventory->isEnabled());
    EXPECT_TRUE(frame.BSort->isEnabled()) << "sorting and moving stay";
    EXPECT_FALSE(w.BAccept->isEnabled());
    TGuiDriver::Click(w.BCancel);
  });
}

// --- the window

TEST_F(GoodsReceivedNoteRoad, ANewNoteIsSavedAndReloadsEqualWithItsSupplierAdded) {
  // With this setting on, saving the note also copies its supplier to the dictionary, which the
  // recording service notes.
  Settings().SetCustomersAutoSave(true);
  std::string number;
  const uint32_t id = NewNote(dkGoodsReceivedNote, [&](TGoodsReceivedNoteWnd& w) {
    EXPECT_EQ(w.CBType->currentIndex(), 0);
    EXPECT_TRUE(w.CorrectedDocumentFrame->isHidden());
    AddLine(w, Screw, Screws, "100");
    // The number is the one the window proposed. It is read before the save closes the window and
    // compared with the stored note afterwards.
    number = w.SerialNoFrame->GetSerialNo();
    TGuiDriver::SaveScreenshot(&w, "goods_received_note_wnd.png");
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Shown().empty());
  EXPECT_GE(Program.Saves, 1);
  auto note = Loaded(id);
  EXPECT_EQ(note->Data()->SerialNo.Value(), number);
  EXPECT_EQ(note->Data()->DocumentType.Value(), ToNumber(dkGoodsReceivedNote));
  EXPECT_EQ(note->Supplier()->Name.Value(), "Hurtownia Śrubex");
  ASSERT_EQ(note->Records()->CountNotDeleted(), 1u);
  EXPECT_EQ(note->Records()->NotDeletedRecordAt(0)->Product()->Name.Value(), "Wkręt 4x40");
  EXPECT_EQ(note->Records()->NotDeletedRecordAt(0)->Quantity(), 100.0);
  EXPECT_FALSE(note->IsAccepted());
  EXPECT_EQ(StockOf(Screws), 200.0) << "a saved note moves no stock";
  EXPECT_EQ(Service->CustomerCopies, std::vector<bool>{true}) << "the supplier is added (never updated)";
}

TEST_F(GoodsReceivedNoteRoad, NegativeQuantitiesAreRefusedInANoteAndStoredInACorrection) {
  // One error for two windows: the same quantity of -1 is refused in the note and goes through
  // silently in the correction.
  Prompter.Expect(TPromptKind::Error, kReceivedNoteSection, "ErrorGRNContainsNegativeQuantities");
  const uint32_t refused = NewNote(dkGoodsReceivedNote, [&](TGoodsReceivedNoteWnd& w) {
    AddLine(w, Screw, Screws, "-1");
    TGuiDriver::Click(w.BSave);
    EXPECT_TRUE(w.isVisible());
    // The refused save leaves the window open, so the script has to cancel it, and the id is 0.
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(refused, 0u);
  const uint32_t stored = NewNote(dkGoodsReceivedNoteCorrection, [&](TGoodsReceivedNoteWnd& w) {
    AddLine(w, Screw, Screws, "-1");
    TGuiDriver::Click(w.BSave);
  });
  EXPECT_NE(stored, 0u);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(GoodsReceivedNoteRoad, AcceptingAddsEveryLineToTheStockOnce) {
  // The stock item a line is linked to. The ids are looked up and not written down, as the test
  // company creates these items itself.
  auto stockOf = [](const TGoodsReceivedNote& note, uint32_t line) {
    return note.Records()->StockRecordAt(line)->StockItemId();
  };
  auto note = Loaded(Company.ReceivedNote);
  note->Supplier()->Nip.SetValue(kSupplierNip);
  // The lines' stock links are refreshed before their stock item ids are read below.
  note->Records()->RefreshStockInfo();
  const uint32_t screws = stockOf(*note, 0);
  const uint32_t flour = stockOf(*note, 1);
  EXPECT_EQ(StockOf(screws), 5000.0);
  EXPECT_EQ(StockOf(flour), 40.0);
  // Counted beforehand, so the check after the acceptance is on the difference and does not depend
  // on how many events the company already has.
  const size_t events = Dbstorage::DBStorage().Count(otStockItemEvent);
  Prompter.Expect(TPromptKind::Question, kReceivedNoteSection, "AcceptPrompt");
  Show(*note, [&](TGoodsReceivedNoteWnd& w) {
    // Unlike a successful save, accepting leaves the window open, so its locked state can be
    // checked before the cancel. That cancel does not undo the acceptance.
    TGuiDriver::Click(w.BAccept);
    EXPECT_EQ(w.windowTitle().toStdString(), "PZ / Korekta PZ [ZATWIERDZONY]");
    EXPECT_FALSE(w.BAccept->isEnabled());
    EXPECT_FALSE(w.CBType->isEnabled());
    EXPECT_FALSE(w.RecordsFrame->BInventory->isEnabled());
    TGuiDriver::SaveScreenshot(&w, "goods_received_note_wnd_accepted.png");
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_TRUE(Prompter.Done());
  // The first line adds 1000 to 5000 and the second 30 to 40. A line added twice would show as
  // 7000 or 100.
  EXPECT_EQ(StockOf(screws), 6000.0);
  EXPECT_EQ(StockOf(flour), 70.0);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otStockItemEvent), events + 2) << "one event per line";
  // Read back from the store, which shows that the acceptance was saved although the window was
  // closed with a cancel.
  EXPECT_TRUE(Loaded(Company.ReceivedNote)->IsAccepted());
}

TEST_F(GoodsReceivedNoteRoad, TheCorrectionOfAPickedNoteNegatesItsLinesAndIgnoresOtherKinds) {
  const uint32_t id = NewNote(dkGoodsReceivedNoteCorrection, [&](TGoodsReceivedNoteWnd& w) {
    EXPECT_FALSE(w.CorrectedDocumentFrame->isHidden());
    // The picked kind and id are set by hand and the handler is called directly, so no document
    // picker opens.
    w.CorrectedDocumentFrame->FPickedKind = dkGoodsDispatchedNote;
    w.CorrectedDocumentFrame->FPickedId = Company.DispatchedNote;
    w.CorrectedDocumentPicked();
    EXPECT_EQ(w.CorrectedDocumentFrame->GetText(), "") << "a dispatched note is ignored";
    EXPECT_EQ(w.Note()->Records()->CountNotDeleted(), 0u);
    // The correction's own number typed before the pick stays through it.
    TGuiDriver::Clear(w.SerialNoFrame->ESerialNo);
    TGuiDriver::Type(w.SerialNoFrame->ESerialNo, QStringLiteral("PZK/7/02/2024"));
    w.CorrectedDocumentFrame->FPickedKind = dkGoodsReceivedNote;
    w.CorrectedDocumentFrame->FPickedId = Company.ReceivedNote;
    w.CorrectedDocumentPicked();
    EXPECT_EQ(w.CorrectedDocumentFrame->GetText(), "PZ/1/02/2024");
    EXPECT_EQ(w.GetSelectedKind(), dkGoodsReceivedNoteCorrection);
    // The typed number survives because CorrectedDocumentPicked stores the controls in the note
    // before it takes over the picked one.
    EXPECT_EQ(w.SerialNoFrame->GetSerialNo(), "PZK/7/02/2024");
    ASSERT_EQ(w.Note()->Records()->CountNotDeleted(), 2u);
    // Each quantity changes its sign: 1000 received becomes -1000, and 30 becomes -30.
    EXPECT_EQ(w.Note()->Records()->NotDeletedRecordAt(0)->Quantity(), -1000.0);
    EXPECT_EQ(w.Note()->Records()->NotDeletedRecordAt(1)->Quantity(), -30.0);
    w.Note()->Supplier()->Nip.SetValue(kSupplierNip);
    // Shows the supplier's new number in the controls. Without this the save would first store the
    // controls in the note and write their old text over it.
    w.LoadControls(/*fresh=*/false);
    TGuiDriver::Click(w.BSave);
  });
  ASSERT_NE(id, 0u);
  auto correction = Loaded(id);
  EXPECT_EQ(correction->Data()->DocumentType.Value(), ToNumber(dkGoodsReceivedNoteCorrection));
  EXPECT_EQ(correction->InventoryData()->CorrectedSerialNo.Value(), "PZ/1/02/2024");
}

} // namespace

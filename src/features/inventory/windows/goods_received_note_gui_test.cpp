// The goods received note as a user meets it in the program, offscreen, by control names: the
// main window's inventory documents list, its "New..." menu's "PZ...", a product from the products
// picker, the save, and the new row in the list; pictures of the window and of the list in the
// modal and the MDI view.
#include "app/fixture/startup_fixture.h"
#include "app/main/main_wnd.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/inventory/windows/goods_received_note_records_frame.h"
#include "features/inventory/windows/goods_received_note_wnd.h"
#include "features/inventory/windows/inventory_documents_list_wnd.h"
#include "features/products/rules/products_picker.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using tvx::kit::testing::TGuiDriver;

namespace {

// Runs the program on a test company and takes one note from the main window to its row in the
// list. SetUp starts the program, fills its storage and puts fake printing in place; the test then
// supplies its own products picker. Windows are scripted by nested ExpectModal handlers, each set
// before the action that opens its window, and they report back through the captured number and
// listed. TearDown withdraws the picker before the base fixture's own tear-down.
class GoodsReceivedNoteGui : public tvx::app::testing::ProgramRoadFixture {
protected:
  GoodsReceivedNoteGui() {
    Program.Company = [](TMySettings& s) {
      s.SetSeqNoMode(2);
      s.SetSellerName("Piekarnia Nowak");
      s.SetSellerAddress("ul. Długa 1\r\n00-001 Warszawa");
      s.SetSellerNIP("526-000-12-46");
    };
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    Printing = std::make_unique<tvx::kit::testing::TFakePrinting>();
  }
  void AfterStop() override { Printing.reset(); }
  void TearDown() override {
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    TGuiDriver::ProcessEvents();
    ProgramRoadFixture::TearDown();
  }
  static bool Listed(const TInventoryDocumentsListWnd& list, const std::string& number) {
    const TSelectResultFrame& frame = *list.SelectResultFrame;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
      if (frame.GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value() == number) return true;
    return false;
  }

  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
};

TEST_F(GoodsReceivedNoteGui, ANewNoteFromTheListIsSavedAndListed) {
  for (const char* name : {"ANewGRN", "ANewGRNCrt", "AInventoryDocumentsList"})
    EXPECT_TRUE(Main->Action(name)->isEnabled()) << name;
  // The product is stored first because the stock item is made from its id; 200 is the stocked
  // quantity.
  const uint32_t screw = tvx::network::testing::StoreProduct("Wkręt 4x40", "szt.");
  const uint32_t screws = tvx::network::testing::StoreStockItem(screw, 200);
  tvx::Ports().Provide<tvx::products::TProductsPicker>(
      tvx::products::kProductsPickerPort, [screw, screws](const tvx::products::TPickRequest& request) {
        // This pins down the request made by the frame's BInventoryClick, which asks for
        // stock-managed products only.
        EXPECT_TRUE(request.StockManagedOnly);
        return std::optional<std::vector<tvx::products::TPickedProduct>>({{screw, screws}});
      });
  std::string number;
  bool listed = false;
  // The handler is set before the trigger below, since a modal window holds that call until it is
  // closed.
  Driver.ExpectModal<TInventoryDocumentsListWnd>([&](TInventoryDocumentsListWnd& list) {
    TGuiDriver::SaveScreenshot(&list, "inventory_documents_list_modal.png");
    EXPECT_TRUE(list.BNew->isEnabled());
    QAction* grn = list.ANewGRN;
    EXPECT_EQ(grn->text().toStdString(), "PZ...");
    Driver.ExpectModal<TGoodsReceivedNoteWnd>([&](TGoodsReceivedNoteWnd& w) {
      TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "SupplierFrame/EName"), QStringLiteral("Hurtownia Śrubex"));
      TGuiDriver::Type(TGuiDriver::Find<QPlainTextEdit>(&w, "SupplierFrame/MAddress"),
                       QStringLiteral("ul. Stalowa 3, 40-001 Katowice"));
      TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "RecordsFrame/BInventory"));
      // A failed ASSERT leaves only this lambda, but that is enough to keep the next line from
      // indexing an empty list.
      ASSERT_EQ(w.Note()->Records()->CountNotDeleted(), 1u);
      w.RecordsFrame->ListView()->Items()[0]->SetValues(tvx::inventory::rncQuantity, std::string("25"));
      // The number is read while the window is open and compared with the list after it has
      // closed.
      number = w.SerialNoFrame->GetSerialNo();
      TGuiDriver::SaveScreenshot(&w, "goods_received_note_open.png");
      EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BSave")));
    });
    grn->trigger();
    TGuiDriver::ProcessEvents();
    // The period filter is switched off so that the note's date cannot keep it out of the list.
    list.PeriodFilter->SetActive(false);
    list.PeriodFilter->CBMonths->setCurrentIndex(-1);
    list.RefreshList();
    // An empty number means the note window was not reached, and must not match a row without a
    // number.
    listed = !number.empty() && Listed(list, number);
    TGuiDriver::SaveScreenshot(&list, "inventory_documents_list_new_row.png");
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("AInventoryDocumentsList")->trigger();
  TGuiDriver::ProcessEvents();
  // The flag starts as false, so this also fails if the list window did not open.
  EXPECT_TRUE(listed) << "the new note is a row of the list";

  XDI().SetMode(xmMDI);
  Main->Action("AInventoryDocumentsList")->trigger();
  TGuiDriver::ProcessEvents();
  // In MDI mode the list is reached through its global pointer; the assertion stops the test
  // before a null one is used.
  ASSERT_NE(InventoryDocumentsListWnd, nullptr);
  TGuiDriver::SaveScreenshot(InventoryDocumentsListWnd, "inventory_documents_list_mdi.png");
}

} // namespace

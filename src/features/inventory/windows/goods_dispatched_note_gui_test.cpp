// The goods dispatched note as a user meets it in the program, offscreen, by control names: the
// main window's new note command, a line from the products picker, the acceptance and the print;
// pictures of the window open and accepted, its advanced options and the inventory picker; the
// drawing of an invoice without automatic numbering, refused naming the note's own save button.
#include "app/fixture/startup_fixture.h"
#include "app/main/main_wnd.h"
#include "core/base/settings.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/object_requests.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/inventory/windows/goods_dispatched_note_wnd.h"
#include "features/inventory/windows/inventory_dialogs.h"
#include "features/inventory/windows/inventory_pick_wnd.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/products/rules/products_picker.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using tvx::kit::testing::TGuiDriver;

namespace {

class GoodsDispatchedNoteGui : public tvx::app::testing::ProgramRoadFixture {
protected:
  GoodsDispatchedNoteGui() {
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
  void TearDown() override {
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    TGuiDriver::ProcessEvents();
    Stop();
    Printing.reset();
    ProgramRoadFixture::TearDown();
  }

  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
};

TEST_F(GoodsDispatchedNoteGui, ANewNoteWithAPickedLineIsAcceptedAndPrinted) {
  QAction* command = Main->Action("ANewGDN");
  ASSERT_TRUE(command->isEnabled());
  ASSERT_TRUE(Main->Action("ANewGDNCrt")->isEnabled());
  const uint32_t cake = tvx::network::testing::StoreProduct("Sernik wiedeński", "szt.");
  const uint32_t cakes = tvx::network::testing::StoreStockItem(cake, 20);
  tvx::Ports().Provide<tvx::products::TProductsPicker>(
      tvx::products::kProductsPickerPort, [cake, cakes](const tvx::products::TPickRequest& request) {
        EXPECT_TRUE(request.StockManagedOnly);
        return std::optional<std::vector<tvx::products::TPickedProduct>>({{cake, cakes}});
      });
  Fakes.Boxes->Expect(IDYES, "Zapisać teraz");
  Fakes.Boxes->Expect(IDYES, "zatwierdzony");
  Driver.ExpectModal<TGoodsDispatchedNoteWnd>([&](TGoodsDispatchedNoteWnd& w) {
    TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "RecipientFrame/EName"), QStringLiteral("Kawiarnia Pod Lipą"));
    TGuiDriver::Type(TGuiDriver::Find<QPlainTextEdit>(&w, "RecipientFrame/MAddress"),
                     QStringLiteral("ul. Lipowa 3, 00-950 Warszawa"));
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "ProductsGridFrame/BInventory"));
    ASSERT_EQ(w.Note()->Records()->CountNotDeleted(), 1u);
    TGuiDriver::SaveScreenshot(&w, "goods_dispatched_note_open.png");
    EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BAccept")));
    EXPECT_TRUE(w.Note()->IsAccepted());
    EXPECT_FALSE(w.BAccept->isEnabled());
    TGuiDriver::SaveScreenshot(&w, "goods_dispatched_note_accepted.png");
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BPrint")));
    EXPECT_EQ(Printing->Prints, 1);
    Driver.ExpectModal<TGoodsDispatchedNoteAdvancedWnd>([](TGoodsDispatchedNoteAdvancedWnd& a) {
      TGuiDriver::SaveScreenshot(&a, "goods_dispatched_note_advanced.png");
      TGuiDriver::Click(a.BCancel);
    });
    TGuiDriver::Click(w.BAdvanced);
    TGuiDriver::Click(w.BCancel);
  });
  command->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Fakes.Boxes->Done());

  auto* picker = tvx::kit::CatalogWindowAs<TInventoryDocumentsPickWnd>("TInventoryDocumentsPickWnd");
  ASSERT_NE(picker, nullptr);
  Driver.ExpectModal<TInventoryDocumentsPickWnd>([](TInventoryDocumentsPickWnd& p) {
    EXPECT_GE(p.SelectResultFrame->GetVisibleRowCount(), 2);
    TGuiDriver::SaveScreenshot(&p, "inventory_documents_picker.png");
    TGuiDriver::Click(p.BCancel);
  });
  EXPECT_FALSE(PickInventoryDocument(Qmdataspace::dkGoodsDispatchedNote, Main.get()).has_value());
}

// Without automatic numbering an invoice is not drawn from the note. The settings are out of
// reach behind the modal note: the refusal names the note's own button that keeps it and closes
// it, then the settings' field, in either GUI language; the note's save button does what it says.
TEST_F(GoodsDispatchedNoteGui, DrawingWithoutAutomaticNumberingNamesTheNotesSaveButton) {
  struct Case {
    int32_t Language;
    const char* Refusal;
  };
  const Case cases[] = {
      {0, "Aby wystawić tu fakturę, należy włączyć automatyczną numerację dokumentów. Zapisz dokument przyciskiem "
          "„Zapisz”, a następnie w oknie Narzędzia → Ustawienia... → Dokumenty → Numeracja wybierz „autonumeracja”."},
      {1, "In order to issue an invoice here, documents autonumbering must be turned on. Save the document with the "
          "\"Save\" button, then in Tools → Settings... → Documents → Numbering choose \"automatic\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Language);
    Stop();
    Restart();
    WriteSettings([&](TMySettings& s) {
      s.SetGUILanguage(c.Language);
      s.SetSeqNoMode(1);
    });
    Start();
    const size_t notes = Dbstorage::DBStorage().Count(otGoodsDispatchedNote);
    const size_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
    const std::size_t shown = Fakes.Boxes->Shown().size();
    std::string refusal;
    std::string save;
    Driver.ExpectModal<TGoodsDispatchedNoteWnd>([&](TGoodsDispatchedNoteWnd& w) {
      TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "SerialNoFrame/ESerialNo"), QStringLiteral("WZ 1/2026"));
      TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "RecipientFrame/EName"), QStringLiteral("Kawiarnia Pod Lipą"));
      Fakes.Boxes->Expect(IDOK);
      EXPECT_TRUE(TGuiDriver::TriggerAction(&w, "popDrawVAT"));
      ASSERT_EQ(Fakes.Boxes->Shown().size(), shown + 1);
      refusal = Fakes.Boxes->Shown().back().Text;
      save = w.BSave->text().toStdString();
      EXPECT_TRUE(w.BSave->isVisible());
      EXPECT_TRUE(w.BSave->isEnabled());
      // The named button keeps the note and closes its window (the questions of a note with blank
      // parties and without goods answered Yes).
      for (int i = 0; i < 3; ++i) Fakes.Boxes->Expect(IDYES);
      TGuiDriver::Click(w.BSave);
    });
    Main->Action("ANewGDN")->trigger();
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(refusal, c.Refusal);
    EXPECT_NE(refusal.find(save), std::string::npos) << save << ": " << refusal;
    EXPECT_EQ(Dbstorage::DBStorage().Count(otGoodsDispatchedNote), notes + 1) << "the note is kept";
    EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), invoices);
    EXPECT_TRUE(Fakes.Boxes->Done());
  }
}

} // namespace

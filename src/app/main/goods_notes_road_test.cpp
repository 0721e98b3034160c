// The goods received notes as a new company's user meets them, the hints on: a quantity typed into
// the goods list after "Dodaj z magazynu…" takes a number only (a date, letters or a number with a
// second separator is refused with a note beside the grid naming the column, taking no key, the cell
// keeping the text and the line its quantity, the stock unchanged, and "Zapisz" refuses it), and
// the number typed is what the acceptance books; a product name typed over a line picked in the
// products picker is what the line takes and the note stores; a new note the user agreed
// to store before its acceptance stays stored when the acceptance is then declined and the window
// closed with "Porzuć", also after a restart, and the next note gets the next number; a print
// stores the note, says so once in the window's showing, and "Porzuć" after it keeps what it stored.
#include "app/fixture/startup_fixture.h"
#include "app/main/testing/stock_picker.h"
#include "core/base/settings.h"
#include "core/data/goods_notes.h"
#include "core/data/product_quantity.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/product_columns.h"
#include "core/storage/db_storage.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/fiscal/windows/fiscal_receipt_wnd.h"
#include "features/inventory/windows/goods_dispatched_note_wnd.h"
#include "features/inventory/windows/goods_received_note_records_frame.h"
#include "features/inventory/windows/goods_received_note_wnd.h"
#include "features/products/rules/products_picker.h"
#include "features/products/windows/products_pick_wnd.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/lists/base/result_frame.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using tvx::inventory::rncQuantity;

namespace {

class GoodsNotesRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  GoodsNotesRoad() { Program.Company = tvx::walk::BakeryCompany; }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    Glue = tvx::network::testing::StoreProduct("Klej montażowy", "kg");
    Glues = tvx::network::testing::StoreStockItem(Glue, 12.5);
    ProvidePicker();
  }
  // The program stopped as its user ends it and started again, the picker provided again over the
  // program's own.
  void RestartProgram() {
    StartAgain();
    ProvidePicker();
  }
  // "Dodaj z magazynu…" picks the glue from its stock item.
  void ProvidePicker() { tvx::walk::ProvideStockPicker(Glue, Glues); }
  void AfterStop() override {
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    tvx::Ports().Withdraw(kCurrentPrinterPort);
  }

  // The user clicks into the cell, types the text and leaves it with Tab.
  static void TypeIntoCell(TSmartListCell& cell, const char* typed) {
    TDesktopUser user;
    user.ClickAt(cell.Item()->Bar(), cell.Rect().center()).TypeIntoFocus(QString::fromUtf8(typed)).Press(Qt::Key_Tab);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    TGuiDriver::ProcessEvents();
  }
  static const Qmdataspace::TProductQuantity* FirstQuantity(TGoodsReceivedNoteWnd& w) {
    const Qmdataspace::TGoodsReceivedNote* note = w.Note();
    const auto* lines = note ? note->Records() : nullptr;
    const auto* line = lines ? lines->NotDeletedRecordAt(0) : nullptr;
    return line ? line->QuantityPart() : nullptr;
  }
  static size_t StoredNotes() { return Dbstorage::DBStorage().Count(otGoodsReceivedNote); }

  uint32_t Glue = 0, Glues = 0;
  QPrinter Printer{QPrinter::HighResolution}; // the printer a test that prints provides
};

TEST_F(GoodsNotesRoad, TheQuantityTakesANumberOnlyAndTheAcceptanceBooksIt) {
  for (const char* command : {"ANewGRNCrt", "ANewGRN"}) {
    SCOPED_TRACE(command);
    const bool correction = std::string(command) == "ANewGRNCrt";
    InNewDocument<TGoodsReceivedNoteWnd>(command, [&](TGoodsReceivedNoteWnd& w) {
      TGuiDriver::Click(w.RecordsFrame->BInventory);
      TSmartListItems& items = w.RecordsFrame->ListView()->Items();
      ASSERT_EQ(items.Count(), 1);
      TSmartListCell& cell = *items[0]->Cells(rncQuantity);
      // A number of more digits than a quantity keeps, and on a note (not its correction) a
      // quantity of zero or below, are refused as texts that are no number are.
      std::vector<std::string> texts = {"15.01.2026", "abc", "1,2,3", "1.5.0", std::string(20, '9')};
      if (!correction) texts.insert(texts.end(), {"-5", "0"});
      for (const std::string& text : texts) {
        const char* refused = text.c_str();
        SCOPED_TRACE(refused);
        const size_t before = Fakes.Boxes->Shown().size();
        TypeIntoCell(cell, refused);
        EXPECT_EQ(Fakes.Boxes->Shown().size(), before) << "no box takes the keys";
        EXPECT_NE(RefusalNoteOf(cell.Control()).indexOf(QStringLiteral("„Ilość”")), -1)
            << "the note beside the grid names the column: " << RefusalNoteOf(cell.Control()).toStdString();
        EXPECT_EQ(cell.RefusedText().toStdString(), refused) << "the cell shows the typed text";
        EXPECT_EQ(cell.BuildValueStr(), "1") << "the line keeps its quantity";
        ASSERT_NE(FirstQuantity(w), nullptr);
        EXPECT_EQ(FirstQuantity(w)->Value.Value(), 1.0);
      }
      // Typed and not left, the text waits for "Zapisz", which refuses it, stores nothing and
      // keeps the window open with the text and the focus in the cell.
      const size_t notes = StoredNotes();
      Fakes.Boxes->Expect(IDOK, "Nic nie zapisano");
      TDesktopUser saving;
      saving.ClickAt(cell.Item()->Bar(), cell.Rect().center()).TypeIntoFocus(QStringLiteral("abc")).Click(w.BSave);
      EXPECT_EQ(saving.Play(), std::vector<std::string>{});
      TGuiDriver::ProcessEvents();
      EXPECT_TRUE(Fakes.Boxes->Done());
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(StoredNotes(), notes) << "nothing is stored";
      EXPECT_EQ(FirstQuantity(w)->Value.Value(), 1.0);
      auto* edit = qobject_cast<QLineEdit*>(cell.Control());
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->text().toStdString(), "abc") << "the text is kept";
      EXPECT_EQ(QApplication::focusWidget(), edit) << "the focus is in the cell";
      TDesktopUser correcting;
      correcting.TypeIntoFocus(QString::fromUtf8(correction ? "-2,5" : "12,5")).Press(Qt::Key_Tab);
      EXPECT_EQ(correcting.Play(), std::vector<std::string>{});
      TGuiDriver::ProcessEvents();
      EXPECT_EQ(cell.BuildValueStr(), correction ? "-2,5" : "12,5");
      EXPECT_EQ(FirstQuantity(w)->Value.Value(), correction ? -2.5 : 12.5);
      EXPECT_EQ(tvx::network::testing::StockOf(Glues), 12.5) << "nothing is booked while typing";
      if (correction) return;
      TGuiDriver::Click(w.CBUndefinedRecipient);
      Fakes.Boxes->Expect(IDYES, "Zapisać teraz dokument?");
      Fakes.Boxes->Expect(IDYES, "Kontynuować?");
      TGuiDriver::Click(w.BAccept);
      EXPECT_TRUE(Fakes.Boxes->Done());
      EXPECT_TRUE(w.Note()->IsAccepted());
    });
  }
  EXPECT_EQ(tvx::network::testing::StockOf(Glues), 25.0) << "the acceptance booked the 12,5 typed";
}

// Typing on at speed after a refused quantity: the keys go to the cell Tab goes to, no box takes
// them; "Zapisz" then refuses the text with nothing stored, the focus back in its cell.
TEST_F(GoodsNotesRoad, ARefusedQuantityTakesNoKeyAndTheSaveRefusesIt) {
  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    TGuiDriver::Click(w.RecordsFrame->BInventory);
    TGuiDriver::Click(w.RecordsFrame->BInventory);
    TSmartListItems& items = w.RecordsFrame->ListView()->Items();
    ASSERT_EQ(items.Count(), 2);
    TSmartListCell& first = *items[0]->Cells(rncQuantity);
    TGuiDriver::Click(w.CBUndefinedRecipient);
    const size_t notes = StoredNotes();
    TDesktopUser user;
    user.ClickAt(first.Item()->Bar(), first.Rect().center())
        .TypeIntoFocus(QStringLiteral("15.01.2026"))
        .Press(Qt::Key_Tab)
        .TypeIntoFocus(QStringLiteral("4"));
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Shown().empty()) << "no box took the keys";
    EXPECT_EQ(first.RefusedText().toStdString(), "15.01.2026") << "the cell keeps the typed text";
    EXPECT_NE(RefusalNoteOf(first.Control()).indexOf(QStringLiteral("„Ilość”")), -1);
    EXPECT_EQ(first.BuildValueStr(), "1") << "the line keeps its quantity";
    EXPECT_EQ(items[1]->Cells(tvx::inventory::rncProduct)->BuildValueStr(), "4")
        << "the next keys went to the cell Tab went to, the next line's first";
    Fakes.Boxes->Expect(IDOK, "„Ilość”");
    TDesktopUser saving;
    saving.Click(w.BSave);
    EXPECT_EQ(saving.Play(), std::vector<std::string>{});
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Done()) << "Zapisz says why it stores nothing";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(StoredNotes(), notes) << "nothing is stored";
    auto* edit = qobject_cast<QLineEdit*>(first.Control());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the focus is in the refused cell";
    EXPECT_EQ(edit->text().toStdString(), "15.01.2026");
    EXPECT_EQ(tvx::network::testing::StockOf(Glues), 12.5);
  });
}

// A line picked in the products picker, its product name clicked and typed over, then Tab on to
// its quantity: the line takes the name typed, which the grid shows and "Zapisz" stores.
TEST_F(GoodsNotesRoad, AProductNameTypedOverAPickedLineIsTaken) {
  tvx::Ports().Provide<tvx::products::TProductsPicker>(tvx::products::kProductsPickerPort, CatalogProductsPicker());
  uint32_t id = 0;
  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    Driver.ExpectModal<TProductsPickWnd>([](TProductsPickWnd& picker) {
      auto* rows = picker.SelectResultFrame->findChild<QAbstractItemView*>();
      ASSERT_NE(rows, nullptr);
      ASSERT_EQ(rows->model()->rowCount(), 1) << "the glue in stock is offered";
      QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(0, 0)).center());
      TGuiDriver::Click(picker.BPick);
    });
    TGuiDriver::Click(w.RecordsFrame->BInventory);
    TSmartListItems& items = w.RecordsFrame->ListView()->Items();
    ASSERT_EQ(items.Count(), 1);
    TSmartListCell& name = *items[0]->Cells(tvx::inventory::rncProduct);
    ActivateWindowOf(&w); // the window the picker closed over, active again as the user clicks in it
    TypeIntoCell(name, "Klej szybki");
    EXPECT_EQ(name.BuildValueStr(), "Klej szybki") << "the cell shows the name typed";
    const Qmdataspace::TGoodsReceivedNote* note = w.Note();
    const auto* line = note && note->Records() ? note->Records()->NotDeletedRecordAt(0) : nullptr;
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->Product(), nullptr);
    EXPECT_EQ(line->Product()->Name.Value(), "Klej szybki") << "the line takes it";
    TGuiDriver::Click(w.CBUndefinedRecipient);
    TGuiDriver::Click(w.BSave);
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
    id = static_cast<uint32_t>(w.ObjectId);
  });
  ASSERT_NE(id, 0u) << "the note is stored";
  Qmdataspace::TGoodsReceivedNote stored;
  stored.SetId(id);
  LoadObject(stored);
  const auto* line = stored.Records() ? stored.Records()->NotDeletedRecordAt(0) : nullptr;
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->Product(), nullptr);
  EXPECT_EQ(line->Product()->Name.Value(), "Klej szybki") << "the name typed is stored";
}

// The goods dispatched note's "Magazyn..." opens the picker on the products in stock; the fiscal
// receipt's "Słownik...", after it, on every fiscal product, which it lists without saying there
// are none.
TEST_F(GoodsNotesRoad, TheFiscalReceiptsPickerAfterTheGoodsNotesListsTheFiscalProducts) {
  tvx::Ports().Provide<tvx::products::TProductsPicker>(tvx::products::kProductsPickerPort, CatalogProductsPicker());
  tvx::network::testing::StoreProduct("Chleb razowy", "szt.", /*fiscal=*/true);
  // The window's shown button of the caption clicked.
  const auto clickButton = [](QWidget& w, const char* caption) {
    QPushButton* clicked = nullptr;
    for (QPushButton* button : w.findChildren<QPushButton*>())
      if (button->isVisibleTo(&w) && button->text() == QString::fromUtf8(caption)) clicked = button;
    ASSERT_NE(clicked, nullptr) << caption;
    TGuiDriver::Click(clicked);
  };
  // The picker's rows, read from its list as shown.
  const auto rowsShown = [](TProductsPickWnd& picker) {
    auto* rows = picker.SelectResultFrame->findChild<QAbstractItemView*>();
    return rows ? rows->model()->rowCount() : -1;
  };
  bool picked = false;
  InNewDocument<TGoodsDispatchedNoteWnd>("ANewGDN", [&](TGoodsDispatchedNoteWnd& w) {
    Driver.ExpectModal<TProductsPickWnd>([&](TProductsPickWnd& picker) {
      EXPECT_EQ(picker.GetRange(), prWithStock);
      EXPECT_TRUE(picker.IsRangeLocked());
      EXPECT_EQ(rowsShown(picker), 1) << "the glue in stock";
      TGuiDriver::Click(picker.BCancel);
      picked = true;
    });
    clickButton(w, "Magazyn...");
  });
  ASSERT_TRUE(picked);
  picked = false;
  InNewDocument<TFiscalReceiptWnd>("ANewFiscalReceipt", [&](TFiscalReceiptWnd& w) {
    Driver.ExpectModal<TProductsPickWnd>([&](TProductsPickWnd& picker) {
      EXPECT_EQ(picker.GetRange(), prAll);
      EXPECT_FALSE(picker.IsRangeLocked());
      EXPECT_EQ(rowsShown(picker), 1) << "the fiscal bread";
      TGuiDriver::Click(picker.BCancel);
      picked = true;
    });
    clickButton(w, "Słownik...");
  });
  EXPECT_TRUE(picked);
}

TEST_F(GoodsNotesRoad, ANoteStoredAtTheSaveQuestionStaysStoredAfterPorzucAndARestart) {
  const size_t notes = StoredNotes();
  std::string number;
  uint32_t id = 0;
  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    number = w.SerialNoFrame->GetSerialNo();
    EXPECT_FALSE(number.empty()) << "the numbering proposes the number";
    TGuiDriver::Click(w.RecordsFrame->BInventory);
    TSmartListItems& items = w.RecordsFrame->ListView()->Items();
    ASSERT_EQ(items.Count(), 1);
    TypeIntoCell(*items[0]->Cells(rncQuantity), "3");
    TGuiDriver::Click(w.CBUndefinedRecipient);
    Fakes.Boxes->Expect(IDYES, "Zapisać teraz dokument?");
    Fakes.Boxes->Expect(IDNO, "Kontynuować?");
    TGuiDriver::Click(w.BAccept);
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_FALSE(w.Note()->IsAccepted());
    id = w.Note()->Id();
    EXPECT_NE(id, 0u) << "the note was stored at Yes";
    // What is typed after that is dropped with the window's "Porzuć".
    TypeIntoCell(*items[0]->Cells(rncQuantity), "5");
    EXPECT_EQ(w.BCancel->text().toStdString(), "Porzuć");
    TGuiDriver::Click(w.BCancel);
  });
  const auto expectStored = [&] {
    ASSERT_EQ(StoredNotes(), notes + 1) << "the note the user agreed to store is stored";
    Qmdataspace::TGoodsReceivedNote stored;
    stored.SetId(id);
    LoadObject(stored);
    ASSERT_NE(stored.Data(), nullptr);
    EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
    EXPECT_FALSE(stored.IsAccepted());
    const auto* line = stored.Records() ? stored.Records()->NotDeletedRecordAt(0) : nullptr;
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->QuantityPart(), nullptr);
    EXPECT_EQ(line->QuantityPart()->Value.Value(), 3.0) << "what was typed after the store is dropped";
    EXPECT_EQ(tvx::network::testing::StockOf(Glues), 12.5) << "nothing is booked";
  };
  expectStored();
  RestartProgram();
  {
    SCOPED_TRACE("after a restart");
    expectStored();
  }
  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    EXPECT_NE(w.SerialNoFrame->GetSerialNo(), number) << "the next note gets the next number";
  });
}

// "Drukuj" stores the note first and says so every time it stores a change, and a print of the
// note unchanged since stores and says nothing; "Porzuć" then keeps what the prints said they
// stored and drops what was typed after them; a new note's first print says it again.
TEST_F(GoodsNotesRoad, EveryPrintThatStoresTheNoteSaysSoAndPorzucKeepsWhatItStored) {
  Printer.setOutputFormat(QPrinter::PdfFormat);
  Printer.setOutputFileName(QString::fromStdString(Root + "/printed-note.pdf"));
  tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, &Printer);
  const size_t notes = StoredNotes();
  uint32_t id = 0;
  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    TGuiDriver::Click(w.RecordsFrame->BInventory);
    TSmartListItems& items = w.RecordsFrame->ListView()->Items();
    ASSERT_EQ(items.Count(), 1);
    TSmartListCell& quantity = *items[0]->Cells(rncQuantity);
    TypeIntoCell(quantity, "3");
    TGuiDriver::Click(w.CBUndefinedRecipient);
    const size_t boxes = Fakes.Boxes->Shown().size();
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    TGuiDriver::Click(w.BPrint);
    EXPECT_TRUE(Fakes.Boxes->Done());
    id = w.Note()->Id();
    EXPECT_NE(id, 0u) << "the print stored the note";
    // The print's progress window took the activation.
    ASSERT_TRUE(ActivateAndWait(&w));
    TGuiDriver::Click(w.BPrint);
    EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "unchanged: nothing stored, nothing said";
    ASSERT_TRUE(ActivateAndWait(&w));
    TypeIntoCell(quantity, "4");
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    TGuiDriver::Click(w.BPrint);
    EXPECT_TRUE(Fakes.Boxes->Done()) << "the change stored and said";
    ASSERT_TRUE(ActivateAndWait(&w));
    TypeIntoCell(quantity, "5");
    EXPECT_EQ(w.BCancel->text().toStdString(), "Porzuć");
    TGuiDriver::Click(w.BCancel);
  });
  ASSERT_EQ(StoredNotes(), notes + 1);
  Qmdataspace::TGoodsReceivedNote stored;
  stored.SetId(id);
  LoadObject(stored);
  const auto* line = stored.Records() ? stored.Records()->NotDeletedRecordAt(0) : nullptr;
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->QuantityPart(), nullptr);
  EXPECT_EQ(line->QuantityPart()->Value.Value(), 4.0) << "the second print's store stays, the later text goes";
  EXPECT_FALSE(stored.IsAccepted());

  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    TGuiDriver::Click(w.RecordsFrame->BInventory);
    if (!w.CBUndefinedRecipient->isChecked()) TGuiDriver::Click(w.CBUndefinedRecipient);
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    TGuiDriver::Click(w.BPrint);
    EXPECT_TRUE(Fakes.Boxes->Done()) << "a new note's first print says it";
  });
  EXPECT_EQ(StoredNotes(), notes + 2);
}

} // namespace

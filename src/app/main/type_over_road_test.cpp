// What a user types over a value, as a new company's user meets it with the hints on: a click into
// a spin box (the invoice's payment days, the demand's "pay within", the copies of the invoice's
// advanced window, the transfer forms' margins) and the number typed replaces its value; a click
// into a grid's current cell (the goods received note's quantity after a pick, the dispatched
// note's, the invoice's and the receipt's) or into a field its window focused as it opened (the
// payment's amount) and the number typed replaces what it held, as it does after Enter or a double
// click on a grid's quantity or price.
#include "app/fixture/startup_fixture.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/regular_invoice.h"
#include "core/network/testing/stored_stock.h"
#include "core/storage/db_storage.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/rules/payment_entry_rules.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/payment_wnd.h"
#include "features/inventory/windows/goods_dispatched_note_wnd.h"
#include "features/inventory/windows/goods_received_note_records_frame.h"
#include "features/inventory/windows/goods_received_note_wnd.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/receipt_wnd.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/payments/windows/payment_documents_settings_pages.h"
#include "features/products/rules/products_picker.h"
#include "features/vindication/windows/reminder_frames.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"
#include "ui/print/windows/copy_headers_frames.h"
#include "ui/smartlist/smart_list_view.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

class TypeOver : public tvx::app::testing::ProgramRoadFixture {
protected:
  // The user clicks into the control and types the text, then presses the key.
  static void ClickAndType(QWidget* control, const char* typed, std::optional<Qt::Key> then = std::nullopt) {
    TDesktopUser user;
    user.Click(control).TypeIntoFocus(QString::fromUtf8(typed));
    if (then) user.Press(*then);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
  }
};

// The line edit of a spin box, which the user clicks into.
QLineEdit* EditOf(QSpinBox* spin) { return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); }

struct TSpinCase {
  const char* Kind;
  // Opens the window of the spin box and hands the spin box to the check, then closes the window.
  std::function<void(const std::function<void(QSpinBox*)>&)> In;
};

TEST_F(TypeOver, EverySpinBoxTakesTheNumberTypedAfterAClick) {
  const auto invoiceDays = [this](const std::function<void(QSpinBox*)>& check) {
    InNewDocument<TRegularInvoiceWnd>(
        "ANewVAT", [&](TRegularInvoiceWnd& w) { check(w.PaymentTermsFrame->UDPaymentTimingCounter); });
  };
  const auto demandDays = [this](const std::function<void(QSpinBox*)>& check) {
    InNewDocument<TReminderWnd>("ANewDemand",
                                [&](TReminderWnd& w) { check(w.RequestedPaymentDateFrame->UDPaymentTimingCounter); });
  };
  const auto copies = [this](const std::function<void(QSpinBox*)>& check) {
    InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
      Driver.ExpectModal<TAdvancedInvoiceWnd>([&](TAdvancedInvoiceWnd& a) {
        ASSERT_TRUE(ActivateAndWait(&a));
        a.CopyHeadersFrame->CBCopies->setCurrentIndex(chOriginalAndCopies);
        check(a.CopyHeadersFrame->ECopyCount);
        TGuiDriver::Click(a.BCancel);
      });
      TGuiDriver::Click(w.BAdvanced);
    });
  };
  // The page as the settings window shows it, its margins stored in the settings.
  const auto margin = [](QSpinBox* TSettingsPageSlips::*spin) {
    return [spin](const std::function<void(QSpinBox*)>& check) {
      TSettingsPageSlips page;
      page.LoadSettings(&Settings());
      ASSERT_TRUE(ActivateAndWait(&page));
      check(page.*spin);
      page.StoreSettings(&Settings());
    };
  };
  const TSpinCase cases[] = {
      {"the invoice's payment days", invoiceDays},
      {"the demand's payment days", demandDays},
      {"the copies of the advanced window", copies},
      {"the transfer forms' top margin", margin(&TSettingsPageSlips::UDTransferTopMargin)},
      {"the transfer forms' left margin", margin(&TSettingsPageSlips::UDTransferLeftMargin)},
  };
  // A new invoice is paid by transfer within days the company's settings give.
  Settings().SetPaymentMode(Qmdataspace::pmTransfer);
  Settings().SetPaymentTiming(1);
  Settings().SetPaymentTimingCount(14);
  Settings().SetRemittanceTop(2);
  for (const TSpinCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    bool checked = false;
    c.In([&](QSpinBox* spin) {
      checked = true;
      ASSERT_NE(spin, nullptr);
      ASSERT_TRUE(spin->isVisible() && spin->isEnabled());
      if (spin->value() == 14) spin->setValue(spin->minimum() + 1); // the typed number differs from the value
      ClickAndType(EditOf(spin), "14");
      EXPECT_TRUE(spin->hasFocus());
      EXPECT_EQ(spin->value(), 14) << spin->text().toStdString();
      // A second click places the caret: what is typed goes where it points.
      TDesktopUser second;
      second.Click(EditOf(spin)).Press(Qt::Key_End).TypeIntoFocus(QStringLiteral("5")).Press(Qt::Key_Tab);
      EXPECT_EQ(second.Play(), std::vector<std::string>{});
      EXPECT_EQ(spin->value(), 145) << "the second click placed the caret";
      ClickAndType(EditOf(spin), "2a", Qt::Key_Tab);
      EXPECT_EQ(spin->value(), 2) << "entered again, the value is replaced; the letter is dropped";
      ClickAndType(EditOf(spin), "14", Qt::Key_Tab);
    });
    EXPECT_TRUE(checked);
  }
  EXPECT_EQ(Settings().RemittanceTop(), 14) << "the margin typed is stored";
  EXPECT_EQ(Settings().RemittanceLeft(), 14);
}

// The products in the store and the picker that picks them.
class TypeOverInGrids : public TypeOver {
protected:
  void SetUp() override {
    TypeOver::SetUp();
    Glue = tvx::network::testing::StoreProduct("Klej montażowy", "kg");
  }
  void TearDown() override {
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    TypeOver::TearDown();
  }
  // The picker picks the glue (from the stock item).
  void PickGlue(uint32_t stockItem = 0) {
    tvx::Ports().Provide<tvx::products::TProductsPicker>(
        tvx::products::kProductsPickerPort, [this, stockItem](const tvx::products::TPickRequest&) {
          return std::optional<std::vector<tvx::products::TPickedProduct>>(
              std::vector<tvx::products::TPickedProduct>{{Glue, stockItem}});
        });
  }
  uint32_t Glue = 0;
};

// The products grid of an invoice-family window or a dispatched note: a product picked into it
// (its quantity then the current cell) or its first line named (the name current); then its
// quantity cell clicked, twice over: each time what is typed is the quantity.
void ExpectTheQuantityTakesTyping(TProductsGridFrame& frame, bool pick) {
  auto* list = TGuiDriver::Find<QTableView>(&frame, "List");
  ASSERT_NE(list, nullptr);
  const auto& columns = frame.Grid().Columns().Indexes;
  const int name = columns.Of(tvx::grid::ckName), quantity = columns.Of(tvx::grid::ckQuantity);
  ASSERT_GE(quantity, 0);
  if (pick) {
    TGuiDriver::Click(frame.BInventory);
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->currentIndex().column(), quantity) << "the picked line's quantity is current";
  } else {
    TGuiDriver::EditCell(list, 0, name, QStringLiteral("Klej montażowy"));
  }
  const auto quantityText = [&] { return list->model()->index(0, quantity).data().toString().toStdString(); };
  for (const char* typed : {"12,5", "3"}) {
    SCOPED_TRACE(typed);
    TDesktopUser user;
    user.ClickCell(list, 0, quantity).TypeIntoFocus(QString::fromUtf8(typed)).Press(Qt::Key_Return);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(list->currentIndex().column(), quantity);
    EXPECT_EQ(quantityText().rfind(typed, 0), 0u) << quantityText() << ": what is typed replaces the quantity";
  }
  // Enter on the current cell, and a double click on it, edit it with its text selected: what is
  // typed replaces it, on the quantity and on the price alike.
  const int price =
      columns.Of(tvx::grid::ckNetPrice) >= 0 ? columns.Of(tvx::grid::ckNetPrice) : columns.Of(tvx::grid::ckGrossPrice);
  ASSERT_GE(price, 0);
  const auto cellText = [&](int column) { return list->model()->index(0, column).data().toString().toStdString(); };
  for (const int column : {quantity, price}) {
    for (const bool enter : {true, false}) {
      SCOPED_TRACE(std::string(column == quantity ? "quantity" : "price") + (enter ? ", Enter" : ", a double click"));
      const std::string typed = enter ? "7" : "10";
      list->setCurrentIndex(list->model()->index(0, column));
      list->setFocus(Qt::OtherFocusReason);
      if (enter) {
        TDesktopUser user;
        user.Press(Qt::Key_Return);
        EXPECT_EQ(user.Play(), std::vector<std::string>{});
      } else {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->currentIndex()).center());
      }
      TDesktopUser user;
      user.TypeIntoFocus(QString::fromStdString(typed)).Press(Qt::Key_Return);
      EXPECT_EQ(user.Play(), std::vector<std::string>{});
      EXPECT_EQ(cellText(column).rfind(typed, 0), 0u) << cellText(column) << ": what is typed replaces the text";
    }
  }
}

TEST_F(TypeOverInGrids, TheCurrentCellAndAFocusedFieldTakeTheNumberTypedAfterAClick) {
  // The goods received note: the picked line's quantity is the current cell.
  InNewDocument<TGoodsReceivedNoteWnd>("ANewGRN", [&](TGoodsReceivedNoteWnd& w) {
    PickGlue();
    TGuiDriver::Click(w.RecordsFrame->BInventory);
    TSmartListView& list = *w.RecordsFrame->ListView();
    ASSERT_EQ(list.Items().Count(), 1);
    TSmartListCell* cell = list.Items()[0]->Cells(tvx::inventory::rncQuantity);
    ASSERT_TRUE(cell->IsSelected()) << "the picked line's quantity is current";
    const auto quantity = [&] { return cell->BuildValueStr(); };
    EXPECT_EQ(quantity(), "1");
    struct Step {
      const char* Clicked; // the cell clicked first: its own, or the product's beside it
      const char* Typed;
      const char* Shown;
    };
    for (const Step& step : {Step{"current", "12,5", "12,5"}, Step{"current", "3", "3"}, Step{"other", "40", "40"}}) {
      SCOPED_TRACE(std::string(step.Clicked) + " " + step.Typed);
      TDesktopUser user;
      TSmartListCell* product = list.Items()[0]->Cells(tvx::inventory::rncProduct);
      if (std::string(step.Clicked) == "other") user.ClickAt(product->Item()->Bar(), product->Rect().center());
      user.ClickAt(cell->Item()->Bar(), cell->Rect().center()).TypeIntoFocus(QString::fromUtf8(step.Typed));
      user.Press(Qt::Key_Return);
      EXPECT_EQ(user.Play(), std::vector<std::string>{});
      EXPECT_EQ(quantity(), step.Shown) << "what is typed replaces the quantity";
    }
    // A second click, into the open edit, places the caret.
    TDesktopUser first;
    first.ClickAt(cell->Item()->Bar(), cell->Rect().center());
    EXPECT_EQ(first.Play(), std::vector<std::string>{});
    auto* edit = qobject_cast<QLineEdit*>(cell->Control());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->selectedText().toStdString(), "40") << "the first click selects the quantity";
    TDesktopUser second;
    second.Click(edit).Press(Qt::Key_End).TypeIntoFocus(QStringLiteral("7")).Press(Qt::Key_Return);
    EXPECT_EQ(second.Play(), std::vector<std::string>{});
    EXPECT_EQ(quantity(), "407");
    // Enter on the cell, and a double click on it, edit it with its text selected: what is typed
    // replaces it.
    TDesktopUser enter;
    enter.Press(Qt::Key_Return).TypeIntoFocus(QStringLiteral("5")).Press(Qt::Key_Return);
    EXPECT_EQ(enter.Play(), std::vector<std::string>{});
    EXPECT_EQ(quantity(), "5") << "typed after Enter";
    QTest::mouseDClick(cell->Item()->Bar(), Qt::LeftButton, {}, cell->Rect().center());
    TDesktopUser twice;
    twice.TypeIntoFocus(QStringLiteral("6")).Press(Qt::Key_Return);
    EXPECT_EQ(twice.Play(), std::vector<std::string>{});
    EXPECT_EQ(quantity(), "6") << "typed after a double click";
  });

  // The products grids of the dispatched note, the invoice and the receipt.
  struct TGridCase {
    const char* Kind;
    std::function<void()> Run;
  };
  const TGridCase grids[] = {
      {"the dispatched note",
       [&] {
         PickGlue(tvx::network::testing::StoreStockItem(Glue, 100));
         InNewDocument<TGoodsDispatchedNoteWnd>("ANewGDN", [](TGoodsDispatchedNoteWnd& w) {
           ExpectTheQuantityTakesTyping(*w.ProductsGridFrame, /*pick=*/true);
         });
       }},
      {"the invoice",
       [&] {
         InNewDocument<TRegularInvoiceWnd>(
             "ANewVAT", [](TRegularInvoiceWnd& w) { ExpectTheQuantityTakesTyping(*w.ProductsGridFrame, false); });
       }},
      {"the receipt",
       [&] {
         InNewDocument<TReceiptWnd>("ANewReceipt",
                                    [](TReceiptWnd& w) { ExpectTheQuantityTakesTyping(*w.ProductsGridFrame, false); });
       }},
  };
  for (const TGridCase& c : grids) {
    SCOPED_TRACE(c.Kind);
    c.Run();
  }

  // A payment's amount, which its window focuses as it opens with the amount selected.
  Qmdataspace::TPayment payment;
  payment.Amount.SetValue(StrToCurrLocal("478,82"));
  auto* editor = CatalogWindowAs<TPaymentWnd>("TPaymentWnd");
  ASSERT_NE(editor, nullptr);
  editor->ExternalObject = &payment;
  editor->SetEditMode(emExternalObject);
  Driver.ExpectModal<TPaymentWnd>([](TPaymentWnd& w) {
    ASSERT_TRUE(ActivateAndWait(&w));
    EXPECT_TRUE(w.EAmount->hasFocus());
    EXPECT_EQ(w.EAmount->selectedText().toStdString(), "478,82");
    ClickAndType(w.EAmount, "12,5");
    EXPECT_EQ(w.EAmount->text().toStdString(), "12,5");
    TGuiDriver::Click(w.BSave);
  });
  EXPECT_EQ(editor->ShowModal(), mrOk);
  editor->ExternalObject = nullptr;
  editor->EditedObject = nullptr;
  EXPECT_EQ(tvx::payments::AmountText(payment.Amount.Value()), "12,50") << "the amount typed is saved";
}

// A line named, Insert adds the next one with the caret in its name; "Słownik..." then fills that
// new line: the picked product stands in it, no empty line is left behind, and its quantity is the
// current cell. A line Tab adds after it and leaves empty is not stored, and no question about
// gaps in the lines comes at the save.
TEST_F(TypeOverInGrids, APickRightAfterInsertFillsTheNewLineAndAnEmptyLineIsNotStored) {
  PickGlue();
  Settings().SetSellerName("Pracownia Kowalski");
  Settings().SetSellerNIP("525-000-00-01");
  Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
  InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
    TProductsGridFrame& frame = *w.ProductsGridFrame;
    QTableView* list = frame.List;
    const auto& columns = frame.Grid().Columns().Indexes;
    const int name = columns.Of(tvx::grid::ckName), quantity = columns.Of(tvx::grid::ckQuantity);
    TDesktopUser user;
    user.ClickCell(list, 0, name)
        .TypeIntoFocus(QStringLiteral("Farba"))
        .Press(Qt::Key_Return)
        .Press(Qt::Key_Insert)
        .Click(frame.BAddFromList);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    const auto text = [list](int row, int column) {
      return list->model()->index(row, column).data().toString().toStdString();
    };
    ASSERT_EQ(list->model()->rowCount(), 2) << "an empty line was left beside the picked one";
    EXPECT_EQ(text(0, name), "Farba");
    EXPECT_EQ(text(1, name), "Klej montażowy") << "the picked product is in the line Insert added";
    EXPECT_EQ(list->currentIndex(), list->model()->index(1, quantity));
    // Tab from the last cell adds a line; left empty, it is not stored and nothing asks about it.
    int last = frame.Grid().ColumnCount() - 1;
    while (last > 0 && !frame.Grid().IsCellEditable(1, last)) --last;
    TGuiDriver::EditCell(list, 0, columns.Of(tvx::grid::ckNetPrice), QStringLiteral("10"));
    TGuiDriver::EditCell(list, 1, columns.Of(tvx::grid::ckNetPrice), QStringLiteral("20"));
    TGuiDriver::KeyInCell(list, 1, last, Qt::Key_Tab);
    ASSERT_EQ(list->model()->rowCount(), 3);
    TGuiDriver::Type(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"), QStringLiteral("1/2026"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hurtownia Zielińscy"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"),
                     QStringLiteral("ul. Piotrkowska 100\n90-004 Łódź"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-000-12-46"));
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    const std::size_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
    TGuiDriver::Click(w.BSave);
    EXPECT_FALSE(w.isVisible()) << "the invoice was saved";
    EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes) << "a question came: " << Fakes.Boxes->Shown().back().Text;
    ASSERT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), invoices + 1);
    Qmdataspace::TRegularInvoice stored;
    tvx::docshared::DocumentService().Load(stored, static_cast<uint32_t>(w.ObjectId), /*forEditing=*/false);
    EXPECT_EQ(stored.Records()->CountNotDeleted(), 2u) << "the empty line was stored";
  });
}

} // namespace

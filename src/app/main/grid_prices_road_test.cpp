// A unit price typed into a new VAT invoice's item grid as a new company's user types it, the hints
// on: in the mixed calculation mode (both prices shown) a net price with three decimals gives the
// line the gross price the product's own recalculation computes, in four decimals, and the saved
// invoice holds the same.
#include "app/fixture/startup_fixture.h"
#include "core/base/money.h"
#include "core/data/calc_mode.h"
#include "core/data/product.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/storage/db_storage.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/rules/grid_document.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tvx::kit::testing;
using namespace Qmdataspace;

namespace {

class GridPrices : public tvx::app::testing::ProgramRoadFixture {};

// The first line's product of an invoice.
const TProduct* FirstLineProduct(TBasicInvoice* document) {
  auto* invoice = dynamic_cast<TRegularInvoice*>(document);
  TBasicObjectList* lines = invoice ? invoice->Records() : nullptr;
  auto* line = lines && lines->Count() > 0 ? dynamic_cast<TRegInvoiceRecordBase*>(lines->ItemAt(0)) : nullptr;
  return line ? line->Product() : nullptr;
}

// The line holds the net price typed, the gross price its own recalculation gives, and four
// decimals.
void ExpectTheTypedNetPrice(const TProduct& product) {
  TProduct recalculated;
  recalculated.NetPrice.SetValue(Currency(10.125L));
  recalculated.TaxRate.SetValue(product.TaxRate.Value());
  recalculated.PricePrecision.SetValue(4);
  recalculated.CalcBy.SetValue(pcbNet);
  recalculated.RecalcPrices();
  EXPECT_EQ(product.NetPrice.Value(), Currency(10.125L));
  EXPECT_EQ(product.GrossPrice.Value(), recalculated.GrossPrice.Value())
      << product.GrossPrice.Value().ToDouble() << " for " << recalculated.GrossPrice.Value().ToDouble();
  EXPECT_EQ(product.PricePrecision.Value(), 4);
  EXPECT_EQ(product.CalcBy.Value(), pcbNet);
}

TEST_F(GridPrices, ANetPriceTypedWithThreeDecimalsGivesTheGrossPriceOfTheLinesRecalculation) {
  uint32_t id = 0;
  InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
    ASSERT_EQ(tvx::grid::GetCalculationMode(w.GetDocument()), icmMixed) << "a new company's invoices show both prices";
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    const tvx::grid::TColumnIndexes& columns = w.ProductsGridFrame->Grid().Columns().Indexes;
    ASSERT_GE(columns.Of(tvx::grid::ckGrossPrice), 0);
    TDesktopUser user;
    user.ClickCell(list, 0, columns.Of(tvx::grid::ckName))
        .TypeIntoFocus(QStringLiteral("Klej do parkietu"))
        .Press(Qt::Key_Return)
        .ClickCell(list, 0, columns.Of(tvx::grid::ckNetPrice))
        .TypeIntoFocus(QStringLiteral("10,125"))
        .Press(Qt::Key_Return);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    const TProduct* product = FirstLineProduct(w.GetDocument());
    ASSERT_NE(product, nullptr);
    {
      SCOPED_TRACE("after the edit");
      ExpectTheTypedNetPrice(*product);
    }
    const QString gross = list->model()->index(0, columns.Of(tvx::grid::ckGrossPrice)).data().toString();
    EXPECT_EQ(gross.count(QLatin1Char(',')) == 1 ? gross.size() - gross.indexOf(QLatin1Char(',')) - 1 : -1, 4)
        << gross.toStdString() << ": the gross price in four decimals";

    // Saved with a number and the purchaser's name, what the new company's parties lack left out.
    Fakes.Boxes->Expect(IDYES, "danych nabywcy");
    Fakes.Boxes->Expect(IDYES, "danych sprzedawcy");
    TDesktopUser saving;
    saving.Click(w.SerialNoFrame->ESerialNo)
        .TypeIntoFocus(QStringLiteral("FV/1/2026"))
        .Click(TGuiDriver::Find<QLineEdit>(&w, "PurchaserFrame/EName"))
        .TypeIntoFocus(QStringLiteral("Hurtownia Zielińscy"))
        .Click(w.BSave);
    EXPECT_EQ(saving.Play(), std::vector<std::string>{});
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
    id = static_cast<uint32_t>(w.ObjectId);
  });
  ASSERT_NE(id, 0u);
  TRegularInvoice stored;
  stored.SetId(id);
  LoadObject(stored);
  const TProduct* product = FirstLineProduct(&stored);
  ASSERT_NE(product, nullptr);
  SCOPED_TRACE("as saved");
  ExpectTheTypedNetPrice(*product);
}

// A price typed that is no number and left with Tab, the typing going on at speed: the keys go to
// the cell Tab went to, no box takes them, the note beside the table names the column and the cell
// keeps the text; "Zapisz" then refuses it with nothing stored, the cell's editor open with it.
TEST_F(GridPrices, ARefusedPriceTakesNoKeyAndTheSaveRefusesIt) {
  InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    const tvx::grid::TColumnIndexes& columns = w.ProductsGridFrame->Grid().Columns().Indexes;
    const int price = columns.Of(tvx::grid::ckNetPrice);
    QString noted; // the note shown as the next key comes
    TDesktopUser user;
    user.ClickCell(list, 0, columns.Of(tvx::grid::ckName))
        .TypeIntoFocus(QStringLiteral("Klej do parkietu"))
        .Press(Qt::Key_Return)
        .ClickCell(list, 0, price)
        .TypeIntoFocus(QStringLiteral("12O,50"))
        .Press(Qt::Key_Tab)
        .Look([&] {
          if (const QLabel* note = tvx::kit::ShownRefusalNote(&w)) noted = note->text();
        })
        .TypeIntoFocus(QStringLiteral("7"));
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Shown().empty()) << "no box took the keys";
    const QModelIndex next = list->currentIndex();
    EXPECT_NE(next.column(), price) << "Tab went on";
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the next cell is being typed into";
    EXPECT_EQ(editor->text().toStdString(), "7") << "the key typed after Tab went to the next cell";
    EXPECT_NE(noted.indexOf(QStringLiteral("Cena musi być liczbą")), -1)
        << "the note beside the table names the column: " << noted.toStdString();
    const TProduct* product = FirstLineProduct(w.GetDocument());
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->NetPrice.Value(), Currency()) << "the line keeps its price";

    const size_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
    // As every field's refusal at a save: the column and the text named, nothing saved.
    Fakes.Boxes->Expect(IDOK, "W kolumnie „Cena netto” wpisano „12O,50”, a cena musi być liczbą");
    TDesktopUser saving;
    saving.Press(Qt::Key_Escape).Click(w.BSave);
    EXPECT_EQ(saving.Play(), std::vector<std::string>{});
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Done()) << "Zapisz says why it stores nothing";
    ASSERT_FALSE(Fakes.Boxes->Shown().empty());
    EXPECT_NE(Fakes.Boxes->Shown().back().Text.find("Nic nie zapisano"), std::string::npos);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), invoices) << "nothing is stored";
    EXPECT_EQ(list->currentIndex().column(), price) << "the refused cell is current again";
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "its editor is open";
    EXPECT_EQ(editor->text().toStdString(), "12O,50") << "with the text typed";
  });
}

} // namespace

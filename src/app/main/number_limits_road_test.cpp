// Numbers beyond what the program holds, as a new company's user types them, the hints on: a net
// price of twenty nines in the product card is refused naming the field, and with Save clicked at
// once nothing is stored; a net price of 800 000 000 000 000 typed into a new invoice's line, whose
// gross value at 23 % cannot be held, is refused at the line, which keeps its price, and no total
// shows a wrapped figure; a stored product priced at half the most an amount holds picked twice
// into an invoice is refused the second time, naming it.
#include "app/fixture/startup_fixture.h"
#include "core/data/product.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/products/rules/products_picker.h"
#include "features/products/windows/product_wnd.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tvx::kit::testing;
using namespace Qmdataspace;

namespace {

class NumberLimits : public tvx::app::testing::ProgramRoadFixture {};

constexpr const char* kTwentyNines = "99999999999999999999";

TEST_F(NumberLimits, APriceTheProgramCannotHoldIsRefusedNamingTheFieldAndNothingIsStored) {
  auto* product = tvx::kit::CatalogWindowAs<TProductWnd>("TProductWnd");
  ASSERT_NE(product, nullptr);
  const auto run = [product] {
    product->ObjectId = 0;
    product->SetEditMode(emOwnObject);
    product->ShowModal();
  };
  const std::size_t products = Dbstorage::DBStorage().Count(otProduct);

  // Left with Tab: noted beside the field, naming it, the typed text kept and no box in the way.
  {
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    QTimer::singleShot(0, product, run);
    QString shown, note;
    TDesktopUser user;
    user.Click(product->EName)
        .TypeIntoFocus(QStringLiteral("Klej do parkietu"))
        .Click(product->ENetPrice)
        .TypeIntoFocus(QString::fromLatin1(kTwentyNines))
        .Press(Qt::Key_Tab)
        .Look([&] {
          shown = product->ENetPrice->text();
          note = tvx::kit::RefusalNoteOf(product->ENetPrice);
        });
    EXPECT_EQ(user.Play(), std::vector<std::string>{"TProductWnd"});
    EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes) << "no box takes the next keys";
    EXPECT_NE(note.toStdString().find("„Cena netto”"), std::string::npos) << note.toStdString();
    EXPECT_NE(note.toStdString().find("wykracza poza"), std::string::npos) << note.toStdString();
    EXPECT_EQ(shown.toStdString(), kTwentyNines) << "the field kept the typed text";
  }
  // Save clicked at once: the window stays with the text, and nothing is stored.
  {
    Fakes.Boxes->Expect(IDOK, "„Cena netto”");
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    QTimer::singleShot(0, product, run);
    QString kept;
    TDesktopUser user;
    user.Click(product->EName)
        .TypeIntoFocus(QStringLiteral("Klej do parkietu"))
        .Click(product->ENetPrice)
        .TypeIntoFocus(QString::fromLatin1(kTwentyNines))
        .Click(product->BSave)
        .Look([&] { kept = product->ENetPrice->text(); });
    EXPECT_EQ(user.Play(), std::vector<std::string>{"TProductWnd"}) << "the window stayed open";
    ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1);
    EXPECT_NE(Fakes.Boxes->Shown().back().Text.find("Nic nie zapisano"), std::string::npos);
    EXPECT_EQ(kept.toStdString(), kTwentyNines) << "the field holds the typed text";
  }
  EXPECT_EQ(Dbstorage::DBStorage().Count(otProduct), products) << "nothing stored";
}

const TRegInvoiceRecordBase* FirstLine(TBasicInvoice* document) {
  auto* invoice = dynamic_cast<TRegularInvoice*>(document);
  TBasicObjectList* lines = invoice ? invoice->Records() : nullptr;
  return lines && lines->Count() > 0 ? dynamic_cast<TRegInvoiceRecordBase*>(lines->ItemAt(0)) : nullptr;
}

TEST_F(NumberLimits, ALineWhoseGrossValueCannotBeHeldIsRefusedAtTheLine) {
  const std::size_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
  InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    const tvx::grid::TColumnIndexes& columns = w.ProductsGridFrame->Grid().Columns().Indexes;
    Fakes.Boxes->Expect(IDOK, "wykroczyłaby");
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    TDesktopUser user;
    user.ClickCell(list, 0, columns.Of(tvx::grid::ckName))
        .TypeIntoFocus(QStringLiteral("Parkiet dębowy"))
        .Press(Qt::Key_Return)
        .ClickCell(list, 0, columns.Of(tvx::grid::ckNetPrice))
        .TypeIntoFocus(QStringLiteral("800000000000000"))
        .Press(Qt::Key_Return);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "the line refuses the price";
    const TRegInvoiceRecordBase* line = FirstLine(w.GetDocument());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Product()->NetPrice.Value(), Currency()) << "the line keeps its price";
    const QString summary = w.ProductsGridFrame->LSummary->text();
    EXPECT_EQ(summary.indexOf(QLatin1Char('-')), -1) << summary.toStdString();
    EXPECT_EQ(summary.indexOf(QChar(0x2212)), -1) << summary.toStdString();
  });
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), invoices) << "nothing stored";
}

// The products picker answers the press each time, as a user picks it in the products list.
class PickedNumberLimits : public NumberLimits {
protected:
  void SetUp() override {
    NumberLimits::SetUp();
    TProduct press;
    press.Name.SetValue("Prasa hydrauliczna");
    press.UnitType.SetValue("szt.");
    press.TaxRate.SetValue(23);
    press.CalcBy.SetValue(pcbNet);
    press.NetPrice.SetValue(Currency::FromCents(50'000'000'000'000'000)); // its gross 615 bln zł is held
    press.RecalcPrices();
    Press = InsertObject(press);
    tvx::Ports().Provide<tvx::products::TProductsPicker>(
        tvx::products::kProductsPickerPort, [this](const tvx::products::TPickRequest&) {
          return std::optional<std::vector<tvx::products::TPickedProduct>>(
              std::vector<tvx::products::TPickedProduct>{{Press, 0}});
        });
  }
  void AfterStop() override { tvx::Ports().Withdraw(tvx::products::kProductsPickerPort); }

  uint32_t Press = 0;
};

TEST_F(PickedNumberLimits, AProductPickedTwiceWhoseLinesTheTotalsCannotHoldIsRefusedTheSecondTime) {
  const std::size_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
  InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
    Fakes.Boxes->Expect(IDOK, "„Prasa hydrauliczna”");
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    TDesktopUser user;
    user.Click(w.ProductsGridFrame->BAddFromList).Click(w.ProductsGridFrame->BAddFromList);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "the second pick is refused";
    EXPECT_NE(Fakes.Boxes->Shown().back().Text.find("922"), std::string::npos) << Fakes.Boxes->Shown().back().Text;
    const TBasicObjectList* lines = dynamic_cast<TRegularInvoice&>(*w.GetDocument()).Records();
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->CountNotDeleted(), 1u) << "one line of the press";
    const QString summary = w.ProductsGridFrame->LSummary->text();
    EXPECT_NE(summary.indexOf(QStringLiteral("Razem netto: 500")), -1) << summary.toStdString();
    EXPECT_EQ(summary.indexOf(QLatin1Char('-')), -1) << summary.toStdString();
    EXPECT_EQ(summary.indexOf(QChar(0x2212)), -1) << summary.toStdString();
  });
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), invoices) << "nothing stored";
}

} // namespace

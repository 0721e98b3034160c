// The editable combo boxes as a new company's user types into them, the hints on: a click into the
// box, its text selected and a text typed that begins one of its items, then Tab: the box keeps
// the typed text, not the item it begins, and Save stores the typed text (read back from the store
// or the company's settings); the items stay offered by the drop-down list.
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/settings_pages.h"
#include "core/base/settings.h"
#include "core/data/product.h"
#include "core/objects/object_requests.h"
#include "features/products/windows/product_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
using namespace Qmdataspace;

namespace {

class TypedComboText : public tvx::app::testing::ProgramRoadFixture {};

// The product stored under the id, as the store holds it.
std::unique_ptr<TProduct> StoredProductOfCombo(int32_t id) {
  auto product = std::make_unique<TProduct>();
  product->SetId(static_cast<uint32_t>(id));
  LoadObject(*product);
  return product;
}

// Clicks into the box, selects its text as a user replacing it does, types the text and leaves the
// box by Tab; `shown` gets what the box shows then.
void TypeIntoComboAndLeave(TDesktopUser& user, QComboBox* box, const QString& typed, QString& shown) {
  user.Click(box->lineEdit())
      .Press(Qt::Key_A, Qt::ControlModifier)
      .TypeIntoFocus(typed)
      .Press(Qt::Key_Tab)
      .Look([box, &shown] { shown = box->currentText(); });
}

TEST_F(TypedComboText, TheProductsUnitKeepsTheLetterTypedNotTheUnitItBegins) {
  auto* product = tvx::kit::CatalogWindowAs<TProductWnd>("TProductWnd");
  ASSERT_NE(product, nullptr);
  ASSERT_NE(product->CBUnitType->findText(QStringLiteral("kg")), -1) << "the list offers kg";
  product->ObjectId = 0;
  product->SetEditMode(emOwnObject);
  QTimer::singleShot(0, product, [product] { product->ShowModal(); });
  TDesktopUser user;
  user.Click(product->EName).TypeIntoFocus(QStringLiteral("Klej do parkietu"));
  QString shown;
  TypeIntoComboAndLeave(user, product->CBUnitType, QStringLiteral("k"), shown);
  user.Click(product->BSave);
  EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "Save closed the window";
  EXPECT_EQ(shown.toStdString(), "k") << "the box shows what was typed";
  ASSERT_NE(product->ObjectId, 0) << "the product is stored";
  const std::unique_ptr<TProduct> stored = StoredProductOfCombo(product->ObjectId);
  EXPECT_EQ(stored->Name.Value(), "Klej do parkietu");
  EXPECT_EQ(stored->UnitType.Value(), "k") << "the store holds what was typed";
}

// Other boxes whose items a typed text begins: the typed text is what the box shows once left and
// what Save stores.
TEST_F(TypedComboText, ABoxOfUnitsOrRatesKeepsAPrefixOfItsItemTyped) {
  auto* settings = tvx::kit::CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  ASSERT_NE(settings, nullptr);
  auto* sales = dynamic_cast<TSettingsPageSales*>(settings->PageOfClass("TSettingsPageSales"));
  ASSERT_NE(sales, nullptr);
  auto* product = tvx::kit::CatalogWindowAs<TProductWnd>("TProductWnd");
  ASSERT_NE(product, nullptr);
  const auto inSettings = [settings, sales] {
    settings->SelectPage(sales);
    settings->ShowModal();
  };
  const auto newProduct = [product] {
    product->ObjectId = 0;
    product->SetEditMode(emOwnObject);
    product->ShowModal();
  };
  struct TCase {
    const char* Box;
    std::function<void()> Run;
    QComboBox* Combo;
    std::function<void(TDesktopUser&)> Before; // what the window needs typed before it stores
    QPushButton* Save;
    const char* Typed;
    const char* Item; // the item the typed text begins
    std::function<std::string()> Stored;
  };
  const auto namedProduct = [product](TDesktopUser& user) {
    user.Click(product->EName).TypeIntoFocus(QStringLiteral("Listwa przypodłogowa"));
  };
  const std::vector<TCase> cases = {
      {"the settings' sales unit", inSettings, sales->CBUnit, [](TDesktopUser&) {}, settings->BOK, "go", "godz.",
       [] { return Settings().ProductUnit(); }},
      {"the settings' tax rate", inSettings, sales->CBTaxRate, [](TDesktopUser&) {}, settings->BOK, "2", "23",
       [] { return std::to_string(static_cast<int>(Settings().TaxRate())); }},
      {"the settings' flat-rate farmer's rate", inSettings, sales->CBTaxRateRR, [](TDesktopUser&) {}, settings->BOK,
       "2", "23", [] { return std::to_string(static_cast<int>(Settings().TaxRateRR())); }},
      {"the product's tax rate", newProduct, product->CBTaxRate, namedProduct, product->BSave, "2", "23",
       [product] {
         return std::to_string(static_cast<int>(StoredProductOfCombo(product->ObjectId)->TaxRate.Value()));
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Box);
    ASSERT_NE(c.Combo->findText(QString::fromUtf8(c.Item)), -1) << "the list offers " << c.Item;
    ASSERT_TRUE(c.Combo->isEditable());
    QTimer::singleShot(0, c.Run);
    TDesktopUser user;
    c.Before(user);
    QString shown;
    TypeIntoComboAndLeave(user, c.Combo, QString::fromUtf8(c.Typed), shown);
    user.Click(c.Save);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "Save closed the window";
    EXPECT_EQ(shown.toStdString(), c.Typed) << "the box shows what was typed, not " << c.Item;
    EXPECT_EQ(c.Stored(), c.Typed) << "what was typed is stored";
  }
}

} // namespace

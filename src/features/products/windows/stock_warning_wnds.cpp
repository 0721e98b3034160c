// The products picker's warnings and the stock taking window.
#include "features/products/windows/stock_warning_wnds.h"

#include "core/base/message_parts.h"
#include "core/base/text_lookup.h"
#include "ui/kit/form_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

using namespace tvx::kit;

namespace {

// Used for both the window and the base role, so the message label and the form around it have the
// same background.
const QColor kWindowColor(141, 89, 219);

} // namespace

// The two strings and the keys in the place are kept as pointers, not copied, so they must outlive
// the window; the derived classes below pass string literals, which do.
TProductsWarningWndBase::TProductsWarningWndBase(const char* name, const char* section, TMenuPlace place,
                                                 QWidget* owner)
    : TCustomMessageWndBase(owner), FSection(section), FPlace(place) {
  SetFormDesign(this, name);
  SetIconResID(IDI_EXCLAMATION);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kWindowColor);
  palette.setColor(QPalette::Base, kWindowColor);
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  // The palette alone does not make a plain widget paint its background; the fill is switched on
  // for the form here and for the label below.
  setAutoFillBackground(true);
  MessageLabel->setPalette(palette);
  MessageLabel->setAutoFillBackground(true);
  BOK = MakeButton(this, ButtonsPanel, "BOK", mrOk);
  auto* row = new QHBoxLayout(ButtonsPanel);
  row->addStretch(1);
  row->addWidget(BOK);
  SetDefaultButton(BOK);
  // Fills in the first message. During construction a virtual call reaches this class's version,
  // so an override in a derived class would not run here.
  OnShellLoaded();
}

// The menu place is looked up from its keys on each call, so after a language change both the
// sentence and the menu names in it are in the new language.
void TProductsWarningWndBase::OnShellLoaded() {
  SetMessage(GTL_LngStrW(FSection, "MessageLabel", tvx::MainMenuPlace({FPlace.Menu, FPlace.Command})));
}

TStockManagedProductsOnlyWarningWnd::TStockManagedProductsOnlyWarningWnd(QWidget* owner)
    : TProductsWarningWndBase("StockManagedProductsOnlyWarningWnd", "STOCKMANAGEDPRODUCTSONLYWARNINGWND",
                              {"MMInventory", "AStockProductsList"}, owner) {}

TFiscalProductsOnlyWarningWnd::TFiscalProductsOnlyWarningWnd(QWidget* owner)
    : TProductsWarningWndBase("FiscalProductsOnlyWarningWnd", "FISCALPRODUCTSONLYWARNINGWND",
                              {"MMDictionaries", "AProductList"}, owner) {}

TStockTakingWnd::TStockTakingWnd(QWidget* owner) : TObjectBaseWndEx(owner) {
  SetFormDesign(this, "StockTakingWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BSave, BCancel}));
  // The size is scaled by 96/120: 810 x 0.8 = 648 and 715 x 0.8 = 572.
  SetClientSize(648, 572); // 810 x 715 at 120 dpi
}

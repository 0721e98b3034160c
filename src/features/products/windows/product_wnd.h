// TProductWnd: the product card: the product's name, symbol, unit, VAT rate, the two prices of
// which one is the base, discount and fiscal name on its first page; stock management on and off,
// the stock quantity, a change by hand and the stock history on its second.
#pragma once

#include "ui/kit/object_base_wnd.h"

#include <QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace Qmdataspace {
class TProduct;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::products {
class TProductCard;
struct TProductEntries;
struct TProductTexts;
struct TShownPrices;
} // namespace tvx::products

class TProductWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  explicit TProductWnd(QWidget* owner = nullptr);
  ~TProductWnd() override;

  bool SaveObject(bool closing) override;
  void SetEditMode(int8_t mode) override;
  void OnBeforeShellLoad() override;
  void OnShellLoaded() override;
  virtual void RefreshControls();
  // The prices follow the control whose value changed (ENetPrice, EGrossPrice, CBTaxRate).
  virtual void RecalculatePrices(QWidget* control);
  void SetPrompter(tvx::IPrompter& prompter);

  QTabWidget* PGC;
  QWidget* TSProduct;
  QWidget* TSStock;
  QLabel* LName;
  QLabel* LSymbol;
  QLabel* LUnitType;
  QLabel* LTaxRate;
  QLabel* LNetPrice;
  QLabel* LGrossPrice;
  QLabel* LDiscount;
  QLabel* LFiscalName;
  QLabel* LRemark;
  QFrame* Bevel1;
  QLineEdit* EName;
  QLineEdit* ESymbol;
  QComboBox* CBUnitType;
  QComboBox* CBTaxRate;
  QLineEdit* ENetPrice;
  QLineEdit* EGrossPrice;
  QLineEdit* EDiscount;
  QCheckBox* CBFiscal;
  QLineEdit* EFiscalName;
  QLabel* LCurrentState;
  QLineEdit* ECurrentState;
  QPushButton* BChangeState;
  QPushButton* BStockHistory;
  QPushButton* BStockSwitch;
  QLabel* LChangeStateNotice;
  QFrame* StockBevel1;
  QFrame* StockBevel2;

  Qmdataspace::TProduct* FProduct = nullptr; // the edited object
  uint32_t FStockItemId = 0;
  // The product was saved or its stock changed while the window was open.
  bool FStockChanged = false;

protected:
  void FormShow() override;
  bool CloseQuery() override;

private:
  // The texts of the text edits and the values the number fields' readers read.
  tvx::products::TProductEntries Entries() const;
  void ShowEntries(const tvx::products::TProductTexts& texts);
  void ShowPrices(const tvx::products::TShownPrices& shown);
  void BindPriceControl(QWidget* control, QLineEdit* edit);
  void BStockSwitchClick();
  void BChangeStateClick();
  void BStockHistoryClick();
  void ShowProductPage(const char* focusControl);

  std::unique_ptr<tvx::products::TProductCard> FCard;
  // The combos' texts across a language change, which replaces their lists.
  QString FKeptUnitType;
  QString FKeptTaxRate;
  tvx::IPrompter* FPrompter;
};

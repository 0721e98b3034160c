// The message windows of the products picker with nothing to offer (no stock-managed product for
// an inventory document, no fiscal product for a fiscal receipt), and the stock taking window
// kept for later, which nothing opens yet.
#pragma once

#include "ui/kit/custom_message_wnd.h"
#include "ui/kit/object_base_wnd.h"

class QPushButton;

// The warning icon, white text on violet, the message of the window's section in the active
// language (again after every language change), one OK button.
class TProductsWarningWndBase : public TCustomMessageWndBase {
  Q_OBJECT

public:
  // The main window's menu and command (their keys) where the user makes a product fit.
  struct TMenuPlace {
    const char* Menu;
    const char* Command;
  };
  // The name gives the window its caption; the section is the window's language section (the one
  // its derived class has); the message names the place of the menu in the active language.
  TProductsWarningWndBase(const char* name, const char* section, TMenuPlace place, QWidget* owner);

  void OnShellLoaded() override;

  QPushButton* BOK;

private:
  const char* FSection;
  TMenuPlace FPlace;
};

class TStockManagedProductsOnlyWarningWnd : public TProductsWarningWndBase {
  Q_OBJECT

public:
  explicit TStockManagedProductsOnlyWarningWnd(QWidget* owner = nullptr);
};

class TFiscalProductsOnlyWarningWnd : public TProductsWarningWndBase {
  Q_OBJECT

public:
  explicit TFiscalProductsOnlyWarningWnd(QWidget* owner = nullptr);
};

class TStockTakingWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  explicit TStockTakingWnd(QWidget* owner = nullptr);
};

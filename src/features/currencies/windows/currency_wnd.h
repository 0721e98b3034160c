// TCurrencyWnd: the editor of one stored currency: its names, sign and current exchange rate.
#pragma once

#include "ui/kit/object_base_wnd.h"

// Shows one currency in edit fields and saves it through the hooks of the base editor:
// LoadControls finds the currency and fills the controls, SaveObject reads them back into it.
class QGroupBox;
class QLabel;
class QLineEdit;
class TTDateFrame;

namespace Qmdataspace {
class TCurrency;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

class TCurrencyWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  explicit TCurrencyWnd(QWidget* owner = nullptr);

  bool SaveObject(bool closing) override;
  void SetEditMode(int8_t mode) override;
  void LoadControls(bool initial) override;
  void OnShellLoaded() override;
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }

  QGroupBox* GBGeneral;
  QLabel* LNamePL;
  QLineEdit* ENamePL;
  QLabel* LNameEN;
  QLineEdit* ENameEN;
  QLabel* LISO;
  QLineEdit* EISO;
  QLabel* LSign;
  QLineEdit* ESign;
  QGroupBox* GBGrammar;
  QLabel* LNamePLPlural24;
  QLineEdit* ENamePLPlural24;
  QLabel* LNamePLPlural59;
  QLineEdit* ENamePLPlural59;
  QGroupBox* GBExchangeRate;
  QLineEdit* ECurrentRate;
  QLabel* LColon;
  QLineEdit* EDenominator;
  QLabel* LRateDate;
  TTDateFrame* RateDateFrame;
  // Set by each LoadControls; null until the first one, or when the edited object is no currency.
  Qmdataspace::TCurrency* FCurrency = nullptr; // not owned

private:
  // Kept by address and replaceable through SetPrompter, so the prompter must outlive its use
  // here.
  tvx::IPrompter* FPrompter;
};

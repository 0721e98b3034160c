// TStockItemEventWnd: the stock event editor: a change by hand that the product card records as a
// new event, or a stored event of which only the description can still be edited.
#pragma once

#include "ui/kit/object_base_wnd.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TTDateFrame;

namespace Qmdataspace {
class TStockItemEvent;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

class TStockItemEventWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  explicit TStockItemEventWnd(QWidget* owner = nullptr);

  bool ValidateObject(bool saving) override;
  // A new event is never stored here: the product card stores it with its stock item.
  bool SaveObject(bool closing) override;
  void LoadControls(bool initial) override;
  void OnShellLoaded() override;
  virtual void UpdateNewQuantity();
  virtual void UpdateControls();
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }

  QLabel* LTime;
  TTDateFrame* TimeFrame;
  QLabel* LQuantityChange;
  QLineEdit* EQuantityChange;
  QLabel* LUpdatedQuantity;
  QLineEdit* EUpdatedQuantity;
  QLabel* LDescription;
  QPlainTextEdit* MDescription;
  QLabel* LDateInfo;
  QFrame* StockBevel1;
  QFrame* Bevel1;

  Qmdataspace::TStockItemEvent* FEvent = nullptr; // the edited object

protected:
  void FormShow() override;

private:
  void BSaveClick();
  bool IsNewEvent() const;

  tvx::IPrompter* FPrompter;
};

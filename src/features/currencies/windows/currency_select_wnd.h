// TCurrencySelectWnd: the modal list of currencies, filtered by the national bank's rate table,
// from which a currency frame picks. One instance, shared by every currency frame; it keeps its
// range and sort column between uses.
#pragma once

#include "ui/kit/base_form.h"

#include <cstdint>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TCurrencySelectWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TCurrencySelectWnd(QWidget* owner = nullptr);

  virtual void Refill();
  virtual void FillItem(QTreeWidgetItem& item, uint32_t currencyId);
  virtual void UpdateSelectButton();
  // The current currency on entry; a currency the table does not hold counts as none.
  virtual void SetCurrencyId(uint32_t id);
  // The currency id the row carries.
  static uint32_t RowCurrencyId(const QTreeWidgetItem& item);

  uint32_t FCurrencyId = 0;
  int FSortColumn = 0;

  QComboBox* CBRange;
  QTreeWidget* List;
  QPushButton* BSelect;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void ListColumnClick(int column);
  void BSelectClick();
};

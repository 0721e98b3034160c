// TCustomersListViewWnd: the small dialog behind the "View..." buttons of the customers list and
// picker, switching both between the basic and the extended column set.
#pragma once

#include "ui/kit/base_form.h"

#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;

class TCustomersListViewWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TCustomersListViewWnd(QWidget* owner = nullptr);

  // 1 checks RBBasic, 2 RBExtended; other values change nothing.
  virtual void SetView(int32_t view);
  // 1 or 2 by the checked button, else 0.
  virtual int32_t GetView() const;

  QLabel* LHeader;
  QRadioButton* RBBasic;
  QRadioButton* RBExtended;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void BOKClick();
};

// Shows the dialog (of the window catalog) with its right edge at the anchor's right edge and its
// top at the anchor's top; true when it changed the view in the settings.
bool RunCustomersViewDialog(QWidget* anchor);

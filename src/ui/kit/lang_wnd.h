// The window that asks for the GUI language at the first start; its texts stand in both languages.
#pragma once

#include "ui/kit/base_form.h"

class QComboBox;
class QLabel;
class QPushButton;

class TLangWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TLangWnd(QWidget* owner = nullptr);

  // However it closes, the chosen language becomes the settings' GUI language and is loaded.
  // The caller sets the settings' GUI language (-1 when none is known) before showing it.

  QLabel* LLanguages;
  QLabel* Label1;
  QComboBox* CBLanguages;
  QPushButton* BOK;
  QWidget* Panel1;
  QWidget* Panel2;

protected:
  void FormShow() override;
  bool CloseQuery() override;

private:
  void BOKClick();
};

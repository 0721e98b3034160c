// TLegacyConversionPromptWnd: the start-up's question whether to convert the old versions' data,
// start with an empty store or close the program; TRemittancesUpdateWnd: the question whether the
// bank-transfer forms embedded in very old invoices become forms of their own.
#pragma once

#include "features/legacy/rules/legacy_prompt_rules.h"
#include "ui/kit/base_form.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class TLegacyConversionPromptWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TLegacyConversionPromptWnd(QWidget* owner = nullptr);

  // The choice the selected radio button stands for.
  tvx::legacywindows::TConversionChoice Choice() const;

  QLabel* LHeader;
  QLabel* LText;
  QFrame* Bevel1;
  QRadioButton* RBConvert;
  QRadioButton* RBSkip;
  QRadioButton* RBExit;
  QPushButton* BOK;

protected:
  // However the window closes, its result is the choice, 1 and 2 only once confirmed.
  bool CloseQuery() override;
};

class TRemittancesUpdateWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TRemittancesUpdateWnd(QWidget* owner = nullptr);

  void OnBeforeShellLoad() override {}
  void OnShellLoaded() override {}
  // Whether the forms are to be made.
  virtual bool GetTranslateRemittances() const;

  QLabel* LHeader;
  QLabel* LText1;
  QLabel* LText2;
  QFrame* Bevel1;
  QRadioButton* RBCreate;
  QRadioButton* RBSkip;
  QPushButton* BOK;

protected:
  void FormShow() override;
  // Only OK closes it.
  bool CloseQuery() override;
};

// The windows while they are shown; null otherwise.
extern TLegacyConversionPromptWnd* LegacyConversionPromptWnd;
extern TRemittancesUpdateWnd* RemittancesUpdateWnd;

namespace tvx::legacywindows {

// Shows the conversion prompt modally (texts of the GUI language) and gives the choice.
TConversionChoice AskLegacyConversion(QWidget* owner = nullptr);
// Shows the transfer-forms question modally; true when the forms are to be made.
bool AskTranslateRemittances(QWidget* owner = nullptr);

} // namespace tvx::legacywindows

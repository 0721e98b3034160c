// TPrintRangeWnd: the small dialog in which the preview's page range is chosen.
#pragma once

#include "ui/kit/base_form.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

enum class TPrintRange { prAllPages = 0, prSelection = 1, prPageNums = 2 };

class TPrintRangeWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TPrintRangeWnd(QWidget* owner = nullptr);

  // The page fields are usable exactly when "Strony" is chosen.
  virtual void UpdateInterface();
  // prAllPages and prPageNums choose their button; a selection changes nothing.
  virtual void SetPrintRange(TPrintRange range);
  virtual TPrintRange GetPrintRange() const;
  virtual int GetMaxPage() const;
  virtual void SetMaxPage(int page);
  virtual int GetMinPage() const;
  virtual void SetMinPage(int page);
  virtual int GetPageFrom() const;
  virtual void SetPageFrom(int page);
  virtual int GetPageTo() const;
  virtual void SetPageTo(int page);

  QRadioButton* RBAllPages;
  QRadioButton* RBPageNums;
  QLabel* LFrom;
  QLabel* LTo;
  // Each page field is an edit with its up-down arrows.
  QSpinBox* EFrom;
  QSpinBox* ETo;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  void BOKClick();
};

// The one instance, made on first use.
TPrintRangeWnd& PrintRangeWnd();
void FreePrintRangeWnd();

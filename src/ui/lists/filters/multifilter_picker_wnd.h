// TListMultifilterPickerWnd: the one check-list window in which the multi-value filters tick
// the values that stay visible.
#pragma once

#include "ui/kit/base_form.h"

#include <QRect>

class QListWidget;
class QPushButton;
class TMultifilterDict;

// Where the picker opens: below the button, left-aligned with it; shifted left to end at the
// button's right edge when it would pass the desktop's right edge, and above the button when it
// would pass the bottom. Negative coordinates become 0.
QPoint PickerPosition(QPoint requested, QSize window, QSize button, const QRect& desktop);

class TListMultifilterPickerWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TListMultifilterPickerWnd(QWidget* owner = nullptr);

  void SetDictionary(TMultifilterDict* dictionary);
  // The bottom left corner of the pressed button in screen coordinates and its size.
  void SetAnchor(QPoint bottomLeft, QSize button);
  void OnBeforeShellLoad() override {}
  void OnShellLoaded() override {}

  QListWidget* List;
  QPushButton* BAll;
  QPushButton* BNone;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void SetAllChecks(bool checked);
  void BOKClick();

  TMultifilterDict* FDictionary = nullptr;
  QPoint FRequested;
  QSize FButton;
};

// The program's one picker, made on first use.
TListMultifilterPickerWnd& ListMultifilterPicker();
// Opens the picker on the dictionary below the pressed button; true when it closed with OK (the
// dictionary then holds the new marks).
bool PickValues(TMultifilterDict& dictionary, const QWidget* button);

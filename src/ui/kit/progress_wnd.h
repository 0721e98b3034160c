// TProgressWnd: status line, progress bar and abort button of a long operation; the check images.
#pragma once

#include "ui/kit/base_form.h"

#include <string>

class QLabel;
class QPainter;
class QProgressBar;
class QPushButton;

// The operation's pattern: Reset, show, then for each step SetText and SetPosition, let pending
// events run (ProcessMessages), stop when Aborted; close at the end.
class TProgressWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TProgressWnd(QWidget* owner = nullptr);

  virtual void SetText(const std::string& text);
  virtual void SetPosition(int position); // kept within 0..100
  virtual int GetPosition() const;
  virtual std::string GetText() const;
  // Aborted = false, position 0, empty text.
  virtual void Reset();

  // Set by the abort button, cleared by Reset; the operation reads it between its steps.
  bool Aborted = false;

protected:
  void FormShow() override;

  QLabel* LStatus;
  QProgressBar* PBProgress;
  QPushButton* BAbort;
};

// Lets the pending window events run (repaints, clicks) during a long operation.
void ProcessMessages();

// The tri-state check images (14 x 14): state -1 unchecked, 0 half checked, 1 checked; any other
// state draws nothing.
void DrawProgressCheck(QPainter& painter, int x, int y, int state);
int ProgressCheckWidth();
int ProgressCheckHeight();

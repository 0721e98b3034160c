// The translator window: one language editor per document language, on pages of their own.
#pragma once

#include "ui/kit/base_form.h"

#include <vector>

class QPushButton;
class QTabWidget;
class TDocTranslFrm;

class TTranslatorWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TTranslatorWnd(QWidget* owner = nullptr);

  void OnShellLoaded() override;
  const std::vector<TDocTranslFrm*>& Frames() const { return FFrames; }

  QTabWidget* PGC;
  TDocTranslFrm* DocTranslFrame1;
  QPushButton* BOK;

protected:
  void FormShow() override;
  bool CloseQuery() override;
  bool event(QEvent* event) override;

private:
  void FormActivate();

  std::vector<TDocTranslFrm*> FFrames;
  std::vector<QWidget*> FPages;
  bool FFirstShow = true;
};

// The one translator window, made on first use (after the document languages are registered).
TTranslatorWnd& TranslatorWnd();
void FreeTranslatorWnd();

// The colours window of a layout template: the font face and size, the styles and colours of four
// kinds of text, the table lines and the table backgrounds, each shown on a sample.
#pragma once

#include "core/base/document_template.h"
#include "ui/kit/base_form.h"

#include <QColor>
#include <QStringList>

#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// The font families the printouts can use: the installed ones, and "Arial" when the font
// configuration maps that name to an installed face, so that the default stays selectable.
QStringList DocumentFontFamilies();

class TColorsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TColorsWnd(QWidget* owner = nullptr);

  virtual void LoadColors(const TDocumentColors& colors);
  virtual void SaveColors(TDocumentColors& colors) const;
  virtual void LoadFont(const TDocumentFont& font);
  // The size box then shows the stored size.
  virtual void SaveFont(TDocumentFont& font);

  void OnShellLoaded() override;

  // The snapshot of what was loaded, for Cancel.
  TDocumentFont FFont;
  TDocumentColors FColors;

  QLabel* LOuterHeaderText;
  QLabel* LOuterText;
  QLabel* LHeaderText;
  QLabel* LCellText;
  QLabel* LLines;
  QToolButton* SBOuterHeaderText;
  QToolButton* SBOuterText;
  QToolButton* SBHeaderText;
  QToolButton* SBCellText;
  QToolButton* SBLines;
  QToolButton* SBCellBcg;
  QToolButton* SBHeaderBcg;
  QToolButton* SBOuterHeaderBold;
  QToolButton* SBOuterHeaderItalic;
  QToolButton* SBOuterHeaderUnderline;
  QToolButton* SBOuterBold;
  QToolButton* SBOuterItalic;
  QToolButton* SBOuterUnderline;
  QToolButton* SBHeaderBold;
  QToolButton* SBHeaderItalic;
  QToolButton* SBHeaderUnderline;
  QToolButton* SBCellBold;
  QToolButton* SBCellItalic;
  QToolButton* SBCellUnderline;
  QLabel* LFontName;
  QComboBox* CBFontName;
  QLabel* LFontSize;
  QComboBox* CBFontSize;
  QPushButton* BDefault;
  QPushButton* BOK;
  QPushButton* BCancel;

  // A sample's text and background colours.
  static TColor SampleColor(const QLabel* sample);
  static TColor SampleBackground(const QLabel* sample);

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;

private:
  void UpdateSamples();
  void ChooseColor(QLabel* sample, bool background);
  void BDefaultClick();
  static void SetSampleColor(QLabel* sample, TColor color);
  static void SetSampleBackground(QLabel* sample, TColor color);

  std::string FLoadedFontName;
};

// The program's colours window, made on first use.
TColorsWnd& ColorsWnd();

// The two small dialogs of list printing: TPrintReportFormatWnd (font and page margins of the
// printed and PDF lists) and TPdfExportParamsWnd (page format, orientation and resolution of
// list PDF files).
#pragma once

#include "ui/kit/base_form.h"

#include <QStringList>

#include <cstdint>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

// The look of the list export dialogs: Arial for their controls, navy text in their edits.
void ApplyExportDialogLook(QWidget& form);

// The font families the format dialog offers: the installed ones, and the common names that
// fontconfig maps to an installed face ("Arial", the default, among them), sorted.
QStringList ReportFontFamilies();

class TPrintReportFormatWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TPrintReportFormatWnd(QWidget* owner = nullptr);

  // Chooses the family of that name; none when it is not offered.
  virtual void SetFontName(const std::string& name);
  // The chosen family; empty when none is chosen.
  virtual std::string GetFontName() const;
  virtual void SetFontSize(int32_t size);
  virtual int32_t GetFontSize() const;
  virtual uint32_t GetMarginLeft() const;
  virtual void SetMarginLeft(uint32_t mm);
  virtual uint32_t GetMarginRight() const;
  virtual void SetMarginRight(uint32_t mm);
  virtual uint32_t GetMarginTop() const;
  virtual void SetMarginTop(uint32_t mm);
  virtual uint32_t GetMarginBottom() const;
  virtual void SetMarginBottom(uint32_t mm);
  // The default format into the fields (stored only by OK).
  virtual void LoadDefaults();

  QLabel* LFontName;
  QComboBox* CBFonts;
  QLabel* LFontSize;
  QSpinBox* EFontSize; // 1 to 20, with its up-down arrows
  QLabel* LPageMargins;
  QLabel* LMarginLeft;
  QSpinBox* EMarginLeft; // each 0 to 100 mm
  QLabel* LMarginTop;
  QSpinBox* EMarginTop;
  QLabel* LMarginRight;
  QSpinBox* EMarginRight;
  QLabel* LMarginBottom;
  QSpinBox* EMarginBottom;
  QPushButton* BDefault;
  QPushButton* BOK;
  QPushButton* BCancel;
};

// One entry of the PDF page formats.
struct TPdfPageFormat {
  const char* Name;
  uint32_t Width; // mm, portrait
  uint32_t Height;
};
// The format entry of a portrait page size; A4 for a size not in the list.
int PdfPageFormatIndex(uint32_t width, uint32_t height);
const TPdfPageFormat& PdfPageFormat(int index);

class TPdfExportParamsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TPdfExportParamsWnd(QWidget* owner = nullptr);

  uint8_t FOrientation = 0;  // 0 portrait, 1 landscape
  uint32_t FPageWidth = 210; // mm
  uint32_t FPageHeight = 297;
  uint32_t FResolution = 600; // dots per inch

  QGroupBox* GBPage;
  QLabel* LLayout;
  QRadioButton* RBPortrait;
  QRadioButton* RBLandscape;
  QLabel* LFormat;
  QComboBox* CBFormat;
  QGroupBox* GBResolution;
  QComboBox* CBResolution;
  QLabel* LDpi;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void BOKClick();
};

// The list print format into the dialog's fields, and the dialog's fields into the format.
void LoadListPrintFormat(TPrintReportFormatWnd& wnd);
void StoreListPrintFormat(const TPrintReportFormatWnd& wnd);

TPrintReportFormatWnd& PrintReportFormatWnd();
TPdfExportParamsWnd& PdfExportParamsWnd();

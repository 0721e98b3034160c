// TPdfPreviewWnd: the preview of a list PDF before it is saved: the print preview with a save
// button in place of the print button, its pages drawn at the size of the report's page.
#pragma once

#include "ui/print/windows/print_preview_wnd.h"

// Screen pixels of a length in millimetres at a resolution (25.4 mm to the inch), truncated.
int MillimetresToPixels(double dotsPerInch, double mm);

class TPdfPreviewWnd : public TPrintPreviewWnd {
  Q_OBJECT

public:
  explicit TPdfPreviewWnd(QWidget* owner = nullptr);

  // The page in millimetres, at the resolution of the screen (or the one given).
  void SetPageSize(double widthMm, double heightMm);
  void SetPageSize(double widthMm, double heightMm, double dotsPerInch);
  // The pages are drawn at the stored size, whatever the printer's page is.
  void SetPage(int width, int height) override;

private:
  int FStoredWidth = 0;
  int FStoredHeight = 0;
};

TPdfPreviewWnd& PdfPreviewWnd();

// The preview of a list PDF.
#include "ui/lists/export/pdf_preview_wnd.h"

#include "ui/kit/form_builder.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <cmath>

// Turns a page size in millimetres into screen pixels, stores it in the window and gives that
// stored size to the base preview. A size passed to SetPage is ignored, so SetPageSize has to run
// first: until then the stored size is 0 by 0.
int MillimetresToPixels(double dotsPerInch, double mm) { return static_cast<int>(std::floor(dotsPerInch * mm / 25.4)); }

TPdfPreviewWnd::TPdfPreviewWnd(QWidget* owner) : TPrintPreviewWnd(owner) {
  tvx::kit::SetFormDesign(this, "PdfPreviewWnd");
  // The print button, made by the print preview, saves here: its caption is this window's.
  tvx::kit::ApplyDesignText(BPrint);
  BPrinter->hide();
}

void TPdfPreviewWnd::SetPageSize(double widthMm, double heightMm) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // With no primary screen, 96 dpi is used: A4, 210 by 297 mm, becomes 793 by 1122 pixels (793.7
  // and 1122.5 truncated).
  SetPageSize(widthMm, heightMm, screen ? screen->logicalDotsPerInch() : 96.0);
}

void TPdfPreviewWnd::SetPageSize(double widthMm, double heightMm, double dotsPerInch) {
  FStoredWidth = MillimetresToPixels(dotsPerInch, widthMm);
  FStoredHeight = MillimetresToPixels(dotsPerInch, heightMm);
  TPrintPreviewWnd::SetPage(FStoredWidth, FStoredHeight);
}

void TPdfPreviewWnd::SetPage(int /*width*/, int /*height*/) { TPrintPreviewWnd::SetPage(FStoredWidth, FStoredHeight); }

TPdfPreviewWnd& PdfPreviewWnd() { return SharedOutputWindow<TPdfPreviewWnd>(); }

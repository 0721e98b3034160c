// The sheet checks of the print dialogs on the current printer.
#include "print/windows/paper_checks.h"

#include "gui/kit/prompter.h"
#include "print/print_pipeline.h"

#include <QPageLayout>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

// Compares the current printer's full sheet, in whole millimetres, with a document's minimum, and
// shows the error named by ErrorKey when it is too small.
struct TMinSheet {
  long Longer;
  long Shorter;
  const char* ErrorKey;
};

// An A5 sheet is 210 by 148 mm, so each side has 2 mm to spare.
constexpr TMinSheet kA5{208, 146, "ErrorInvoicePaperSize"};
constexpr TMinSheet kA4{295, 208, "ErrorSlipPaperSize"};

bool SheetFits(const TMinSheet& min) {
  const QRectF sheet = CurrentPrinter().pageLayout().fullRect(QPageLayout::Millimeter);
  const long w = std::lround(sheet.width()), h = std::lround(sheet.height());
  // Comparing longer with longer and shorter with shorter makes the orientation irrelevant.
  if (std::max(w, h) >= min.Longer && std::min(w, h) >= min.Shorter)
    return true;
  tvx::kit::DefaultPrompter().Error("ERRORS", min.ErrorKey);
  return false;
}

} // namespace

bool InvoicePaperFitsPrinter() { return SheetFits(kA5); }
bool SlipPaperFitsPrinter() { return SheetFits(kA4); }

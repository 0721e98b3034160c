// The printer setup dialog in the GUI's language: its confirming button chooses the printer, and
// the page ranges' choice the toolkit leaves in English reads as the program's.
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace tvx::translation::testing;

namespace {

TEST(PrinterDialog, ItsButtonSaysItChoosesThePrinterInEitherLanguage) {
  tvx::kit::testing::EnsureApplication();
  struct TCase {
    std::initializer_list<int> Language;
    const char* Choose;
    const char* Pages;
  };
  for (const TCase& c : {TCase{kGuiPolish, "Wybierz", "Strony"}, TCase{kGuiEnglish, "Choose", "Pages"}}) {
    SCOPED_TRACE(c.Choose);
    TActiveLanguage language(c.Language);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&printer);
    tvx::kit::AdaptPrinterDialog(dialog);
    const auto boxes = dialog.findChildren<QDialogButtonBox*>();
    ASSERT_FALSE(boxes.isEmpty());
    QPushButton* ok = boxes.front()->button(QDialogButtonBox::Ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text().toStdString(), c.Choose);
    for (QAbstractButton* pages : dialog.findChildren<QAbstractButton*>(QStringLiteral("pagesRadioButton")))
      EXPECT_EQ(pages->text().toStdString(), c.Pages);
  }
}

} // namespace

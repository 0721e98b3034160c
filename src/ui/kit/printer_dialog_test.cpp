// The printer setup dialog in the GUI's language: its confirming button chooses the printer, and
// the page ranges' choice the toolkit leaves in English reads as the program's.
#include "core/basics/testing/temp_folder.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>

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

// The copies as the user types them: a click into the field and the number typed replace what it
// held; a text that is no number of copies stays, noted, and the dialog's button goes no further.
TEST(PrinterDialog, TheCopiesTypedAfterAClickReplaceWhatTheFieldHeld) {
  tvx::kit::testing::EnsureApplication();
  TActiveLanguage polish(kGuiPolish);
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  QPrintDialog dialog(&printer);
  tvx::kit::AdaptPrinterDialog(dialog);
  auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
  ASSERT_TRUE(copies);
  dialog.show();
  tvx::kit::testing::ActivateWindowOf(copies);
  ASSERT_TRUE(copies->isEnabled());
  EXPECT_EQ(copies->value(), 1);
  tvx::kit::testing::UserClicks(copies);
  tvx::kit::testing::UserTypes(QStringLiteral("2"));
  EXPECT_EQ(copies->value(), 2);
  EXPECT_EQ(copies->text(), "2");

  tvx::kit::testing::UserClicks(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel));
  dialog.show();
  tvx::kit::testing::ActivateWindowOf(copies);
  tvx::kit::testing::UserClicks(copies);
  tvx::kit::testing::UserTypes(QStringLiteral("2O"));
  tvx::kit::testing::UserPresses(Qt::Key_Tab);
  tvx::kit::testing::TGuiDriver::ProcessEvents();
  EXPECT_EQ(copies->text(), "2O") << "kept as typed";
  EXPECT_EQ(copies->value(), 2);
  EXPECT_NE(tvx::kit::RefusalNoteOf(copies).toStdString().find("przyjmuje liczbę całkowitą od 1 do"), std::string::npos)
      << tvx::kit::RefusalNoteOf(copies).toStdString();
  dialog.reject();
}

} // namespace

namespace {

// "Strony" as a print service's printer offers it (the toolkit enables it for such a printer
// only): a list or ranges typed there reach the printer as its pages; a text that is no list of
// pages is told in the program's words and the dialog stays open on it.
TEST(PrinterDialog, ThePagesListTakesListsAndRangesAndRefusesTheRestInTheUsersWords) {
  using namespace tvx::kit::testing;
  EnsureApplication();
  TActiveLanguage polish(kGuiPolish);
  TFakeServices services;
  const std::string folder = tvx::testing::TempFolder();
  struct TCase {
    const char* Typed;
    const char* Pages; // as the printer holds them; null: refused
  };
  const TCase cases[] = {{"1,3", "1,3"}, {"2-3", "2-3"},   {" 4, 1-2 ", "1-2,4"}, {"1-", nullptr},
                         {"0", nullptr}, {"3-2", nullptr}, {"1;3", nullptr}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder + "/wydruk.pdf"));
    const auto dialog = tvx::kit::MakePrinterDialog(nullptr, printer);
    auto* pages = dialog->findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
    auto* list = dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
    ASSERT_TRUE(pages && list);
    dialog->show();
    pages->setEnabled(true);
    pages->setChecked(true);
    list->setEnabled(true);
    list->setText(QString::fromUtf8(c.Typed));
    if (!c.Pages)
      services.Boxes->Expect(IDOK, "„" + QString::fromUtf8(c.Typed).trimmed().toStdString() +
                                       "” nie jest listą stron. Podaj numery stron i zakresy oddzielone "
                                       "przecinkami, np. 1,3 albo 2-3.");
    UserClicks(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(services.Boxes->Done());
    if (!c.Pages) {
      EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open on what was typed";
      EXPECT_TRUE(pages->isChecked());
      dialog->reject();
      continue;
    }
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(printer.printRange(), QPrinter::PageRange);
    EXPECT_EQ(printer.pageRanges().toString().toStdString(), c.Pages);
  }
}

// The dialog confirmed with only the copies changed leaves the program's paper on the printer,
// whatever paper the printer's driver would put there.
TEST(PrinterDialog, ThePaperStaysTheProgramsUnlessChosenInTheProperties) {
  using namespace tvx::kit::testing;
  EnsureApplication();
  TActiveLanguage polish(kGuiPolish);
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(tvx::testing::TempFolder() + "/papier.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  const auto dialog = tvx::kit::MakePrinterDialog(nullptr, printer);
  ASSERT_TRUE(dialog->findChild<QAbstractButton*>(QStringLiteral("properties")));
  dialog->show();
  // The driver's paper as the toolkit puts it on the printer it sets up.
  printer.setPageSize(QPageSize(QPageSize::Letter));
  auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
  ASSERT_TRUE(copies);
  copies->setValue(2);
  UserClicks(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
  TGuiDriver::ProcessEvents();
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_EQ(printer.copyCount(), 2);
}

} // namespace

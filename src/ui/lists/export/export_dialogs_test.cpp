// Tests of the list export option dialogs: the column tick boxes and their layout, the enabling of
// the output buttons, the CSV format choices, the PDF page dialog, the print format dialog, the
// list PDF preview's page, the texts in both GUI languages and pictures of a 25-column list.
#include "core/objects/property_index.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/lists/export/charset_frames.h"
#include "ui/lists/export/export_report_wnd.h"
#include "ui/lists/export/list_print_format.h"
#include "ui/lists/export/pdf_preview_wnd.h"
#include "ui/lists/export/report_format_wnd.h"
#include "ui/lists/filters/testing/result_builder.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::lists::testing;
using namespace tvx::print::testing;

namespace {

// A result of n columns with ids 101, 102, ... captioned "Kolumna 1", "Kolumna 2", ...
void Columns(TSelectResult& result, int n, uint32_t firstId = 101) {
  // The ids run on from firstId, so a second list can be given ids that do not overlap those of
  // the first.
  std::vector<TTestColumn> columns;
  for (int i = 0; i < n; ++i)
    columns.push_back({firstId + static_cast<uint32_t>(i), ctVarchar, "Kolumna " + std::to_string(i + 1)});
  SetColumns(result, columns);
}

// The print format and the PDF page settings are shared by the whole process and outlive a test.
// The fixture therefore puts them back, so that no test depends on what an earlier one stored.
class ExportDialogs : public TPrintWindowsTest {
protected:
  // Tests that compare the whole print format rely on starting from the defaults, as they set only
  // some of its values.
  ExportDialogs() { ListPrintFormat() = DefaultListPrintFormat(); }
  ~ExportDialogs() override {
    ListPrintFormat() = DefaultListPrintFormat();
    ListPdfPageSettings() = TListPdfPageSettings{};
  }

  // Shows the dialog for the result and closes it with the button after the script.
  template <class T>
  int ShowFor(T& dialog, const TSelectResult& result, const char* button, std::function<void(T&)> script = {}) {
    // The result must be in place before the dialog is shown, since the column boxes are made from
    // it.
    dialog.FResult = &result;
    // The script works on the open dialog, and the button is pressed only after it, so its checks
    // see the dialog before it closes. The modal result of that button is returned.
    return Show<T>(dialog, [&](T& w) {
      if (script) script(w);
      Press(&w, button);
    });
  }
  TSelectResult Result;
};

// The same dialog object is shown three times: twice for one list, where an unticked box must stay
// unticked, and once for a list with other columns, where the old ticks must not carry over.
TEST_F(ExportDialogs, TicksSurviveASecondShowingAndAreRebuiltAllTickedForOtherColumns) {
  THtmlReportWnd dialog;
  Columns(Result, 4);
  dialog.SetFileName("/tmp/x.html");
  EXPECT_EQ(ShowFor<THtmlReportWnd>(dialog, Result, "BClose",
                                    [](THtmlReportWnd& w) {
                                      ASSERT_EQ(w.FColumnChecks.size(), 4u);
                                      // The boxes start ticked, so this click unticks column 102,
                                      // the second of 101 to 104.
                                      w.FColumnChecks[1]->click();
                                    }),
            mrCancel);
  // Checked columns are counted from 0 with the unticked one skipped: 101, 103, 104. Position 3 is
  // past the end and gives 0.
  ShowFor<THtmlReportWnd>(dialog, Result, "BClose", [](THtmlReportWnd& w) {
    EXPECT_FALSE(w.IsColumnChecked(102));
    EXPECT_EQ(w.GetCheckedColumnCount(), 3);
    EXPECT_EQ(w.GetCheckedColumn(1), 103u);
    EXPECT_EQ(w.GetCheckedColumn(3), 0u);
  });
  // Another list: other columns, all ticked; a hidden column gets no box.
  TSelectResult other;
  // Ids 201 to 203 share nothing with the first list, which forces new boxes.
  Columns(other, 3, 201);
  // The excluded column has no box and is reported as not checked, so three columns leave two
  // boxes.
  dialog.FExcludedColumns.Include(202);
  ShowFor<THtmlReportWnd>(dialog, other, "BClose", [](THtmlReportWnd& w) {
    ASSERT_EQ(w.FColumnChecks.size(), 2u);
    EXPECT_TRUE(w.IsColumnChecked(201));
    EXPECT_FALSE(w.IsColumnChecked(202));
    EXPECT_TRUE(w.IsColumnChecked(203));
  });
}

// Saving needs both a file name and at least one ticked column, and printing needs only the
// column. Each condition is taken away on its own to see which buttons react.
TEST_F(ExportDialogs, NoTickedColumnOrNoFileDisablesTheOutputButtons) {
  Columns(Result, 2);
  TCsvReportWnd csv;
  ShowFor<TCsvReportWnd>(csv, Result, "BClose", [](TCsvReportWnd& w) {
    EXPECT_FALSE(w.BSave->isEnabled()) << "no file name yet";
    w.PageControl->setCurrentWidget(w.TSCSV);
    SetEdit(&w, "EFile", QStringLiteral("/tmp/a.csv"));
    EXPECT_TRUE(w.BSave->isEnabled());
    // A click toggles, and all boxes start ticked, so one click on each leaves none ticked.
    for (QCheckBox* box : w.FColumnChecks) box->click();
    EXPECT_FALSE(w.BSave->isEnabled());
    // A single ticked column is enough to bring the button back.
    w.FColumnChecks[0]->click();
    EXPECT_TRUE(w.BSave->isEnabled());
  });
  TPrintReportWnd print;
  ShowFor<TPrintReportWnd>(print, Result, "BClose", [](TPrintReportWnd& w) {
    EXPECT_TRUE(w.BPrint->isEnabled());
    for (QCheckBox* box : w.FColumnChecks) box->click();
    EXPECT_FALSE(w.BPrint->isEnabled());
    EXPECT_FALSE(w.BPreview->isEnabled());
  });
  TPdfReportWnd pdf;
  // The file name is set beforehand, so the missing ticks alone can disable the save button.
  pdf.SetFileName("/tmp/a.pdf");
  ShowFor<TPdfReportWnd>(pdf, Result, "BClose", [](TPdfReportWnd& w) {
    for (QCheckBox* box : w.FColumnChecks) box->click();
    EXPECT_FALSE(w.BSave->isEnabled());
    // The PDF dialog ties only its save button to the ticks; preview, page settings and format
    // stay available.
    EXPECT_TRUE(w.BPreview->isEnabled() && w.BParams->isEnabled() && w.BFormat->isEnabled());
  });
}

// Each kind's file button offers the files of its kind.
TEST_F(ExportDialogs, TheFileButtonAsksWithoutTheOverwriteQuestionAndAddsTheExtension) {
  Columns(Result, 1);
  TXlsReportWnd xls;
  THtmlReportWnd html;
  TPdfReportWnd pdf;
  TCsvReportWnd csv;
  // Every dialog is listed with the file name it should end up with and the filter it should hand
  // to the file dialog.
  const struct {
    TExportReportBaseWnd* Dialog;
    std::string File;
    std::string Filter;
  } cases[] = {{&xls, "/tmp/raport.xls", "Excel 2003 XML (*.xls);;Pliki XML (*.xml);;Wszystkie pliki (*.*)"},
               {&html, "/tmp/raport.html", "Pliki HTML (*.html *.htm);;Wszystkie pliki (*.*)"},
               {&pdf, "/tmp/raport.pdf", "Pliki PDF (*.pdf);;Wszystkie pliki (*.*)"},
               {&csv, "/tmp/raport.csv", "Pliki CSV (*.csv);;Wszystkie pliki (*.*)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    // The answer is prepared before the button is pressed and has no extension, so the ending
    // found afterwards was added by the export dialog.
    Services.Dialogs->Expect(std::string("/tmp/raport"));
    // The CSV dialog is the one with pages here, and its TSCSV page is brought to the front before
    // the file button is pressed.
    ShowFor<TExportReportBaseWnd>(*c.Dialog, Result, "BClose", [](TExportReportBaseWnd& w) {
      if (auto* csvDialog = dynamic_cast<TCsvReportWnd*>(&w))
        csvDialog->PageControl->setCurrentWidget(csvDialog->TSCSV);
      Press(&w, "SBFile");
    });
    EXPECT_EQ(c.Dialog->GetFileName(), c.File);
    ASSERT_FALSE(Services.Dialogs->Filters.empty());
    EXPECT_EQ(Services.Dialogs->Filters.back(), c.Filter);
  }
  // One entry for each of the four dialogs, all false: none asked for the overwrite question.
  EXPECT_EQ(Services.Dialogs->AskedOverwrite, std::vector<bool>(4, false));
}

// Boxes stand two to a row, so 25 columns fill twelve rows and half of a thirteenth. The group
// stays 11 row heights high, less than the rows need, while two columns give one row in a group of
// two row heights.
TEST_F(ExportDialogs, TwentyFiveColumnsMakeThirteenRowsInAGroupElevenRowsHigh) {
  Columns(Result, 25);
  // The row height follows the screen resolution, so the expected heights are multiples of it and
  // not fixed pixels.
  const int h = ColumnCheckRowHeight(static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
  for (TExportReportBaseWnd* dialog :
       std::initializer_list<TExportReportBaseWnd*>{&CsvReportWnd(), &PrintReportWnd()}) {
    dialog->FResult = &Result;
    // These dialogs are shared between tests, and an exclusion left from earlier use would change
    // the number of boxes.
    dialog->FExcludedColumns.Clear();
    dialog->show();
    // Pending layout events must be handled before positions and heights are read.
    TGuiDriver::ProcessEvents();
    // Boxes of one row share their y, so the number of distinct values is the number of rows.
    std::set<int> rows;
    for (QCheckBox* box : dialog->FColumnChecks) rows.insert(box->y());
    EXPECT_EQ(rows.size(), 13u);
    EXPECT_EQ(dialog->GBColumns->height(), 11 * h);
    // Boxes 1 and 3 stand under each other and to the right of box 0, so the boxes are filled in
    // row by row.
    EXPECT_EQ(dialog->FColumnChecks[1]->x(), dialog->FColumnChecks[3]->x());
    EXPECT_GT(dialog->FColumnChecks[1]->x(), dialog->FColumnChecks[0]->x());
    const std::string name = dialog == &PrintReportWnd() ? "list_print_dialog.png" : "list_csv_dialog.png";
    EXPECT_GT(std::filesystem::file_size(TGuiDriver::SaveScreenshot(dialog, name)), 0u);
    dialog->hide();
  }
  // Two columns: one row, a group two rows high.
  TSelectResult two;
  Columns(two, 2);
  THtmlReportWnd small;
  small.FResult = &two;
  small.show();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(small.GBColumns->height(), 2 * h);
  small.hide();
}

TEST_F(ExportDialogs, CsvFormatChoices) {
  TCsvReportWnd& dialog = CsvReportWnd();
  EXPECT_EQ(dialog.GetSeparator(), ',');
  EXPECT_EQ(dialog.GetDecimalSeparator(), ',');
  EXPECT_FALSE(dialog.GetHeaderRow());
  EXPECT_EQ(dialog.GetCharset(), 12);
  // "Other" with an empty field falls back to the comma, so there is always a separator.
  dialog.RBOther->setChecked(true);
  dialog.EOther->clear();
  EXPECT_EQ(dialog.GetSeparator(), ',');
  dialog.EOther->setText(QStringLiteral("|x"));
  EXPECT_EQ(dialog.GetSeparator(), '|') << "one character at most";
  dialog.RBTabulator->setChecked(true);
  EXPECT_EQ(dialog.GetSeparator(), '\t');
  dialog.RBSemicolon->setChecked(true);
  EXPECT_EQ(dialog.GetSeparator(), ';');
  TGuiDriver::Choose(dialog.CBDecimalSeparator, QStringLiteral("kropka"));
  EXPECT_EQ(dialog.GetDecimalSeparator(), '.');
  // Puts the choices back, because the dialog object is shared and keeps its state for later
  // tests.
  dialog.RBComma->setChecked(true);
  dialog.CBDecimalSeparator->setCurrentIndex(0);
  dialog.EOther->setText(QStringLiteral(","));
}

// The dialog takes its start values from its fields and writes them back only on OK. The first
// showing uses a size it knows, and the second uses values that it does not offer.
TEST_F(ExportDialogs, PdfPageDialogShowsTheFormatOfTheSizeAndStoresTheChosenOne) {
  TPdfExportParamsWnd& params = PdfExportParamsWnd();
  params.FPageWidth = 216;
  params.FPageHeight = 279;
  params.FResolution = 150;
  params.FOrientation = 1;
  Show<TPdfExportParamsWnd>(params, [](TPdfExportParamsWnd& w) {
    EXPECT_EQ(w.CBFormat->currentText(), QStringLiteral("Letter"));
    EXPECT_EQ(w.CBResolution->currentText(), QStringLiteral("150"));
    EXPECT_TRUE(w.RBLandscape->isChecked());
    Press(&w, "BCancel");
  });
  // After Cancel the width is still 216.
  EXPECT_EQ(params.FPageWidth, 216u);
  // 200 by 300 matches no format and 72 no offered resolution, so the dialog shows A4 and 600. OK
  // then stores these, which turns 200 by 300 into 210 by 297.
  params.FPageWidth = 200;
  params.FPageHeight = 300;
  params.FResolution = 72;
  EXPECT_EQ(Show<TPdfExportParamsWnd>(params,
                                      [](TPdfExportParamsWnd& w) {
                                        EXPECT_EQ(w.CBFormat->currentText(), QStringLiteral("A4"));
                                        EXPECT_EQ(w.CBResolution->currentText(), QStringLiteral("600"));
                                        Press(&w, "RBPortrait");
                                        Press(&w, "BOK");
                                      }),
            mrOk);
  EXPECT_EQ(params.FPageWidth, 210u);
  EXPECT_EQ(params.FPageHeight, 297u);
  EXPECT_EQ(params.FResolution, 600u);
  EXPECT_EQ(params.FOrientation, 0);
}

TEST_F(ExportDialogs, PdfDialogParametersButtonEditsTheListPdfPage) {
  Columns(Result, 1);
  TPdfReportWnd& dialog = PdfReportWnd();
  ShowFor<TPdfReportWnd>(dialog, Result, "BClose", [this](TPdfReportWnd& w) {
    // The handler of the inner dialog is registered before the button is pressed, because the
    // press opens that dialog modally and something must be ready to close it.
    Driver.ExpectModal<TPdfExportParamsWnd>([](TPdfExportParamsWnd& p) {
      Press(&p, "RBLandscape");
      TGuiDriver::Choose(p.CBFormat, QStringLiteral("A3"));
      Press(&p, "BOK");
    });
    Press(&w, "BParams");
  });
  // Landscape is kept as the orientation 1 alone: the A3 size stays upright, 297 by 420, and is
  // not swapped.
  EXPECT_EQ(ListPdfPageSettings(), (TListPdfPageSettings{1, 297, 420, 600}));
}

TEST_F(ExportDialogs, DefaultsShowTheDefaultFormatWithoutStoringIt) {
  // Without this font on the machine the default could not be selected, and the later checks would
  // fail for a reason that has nothing to do with the dialog.
  ASSERT_TRUE(ReportFontFamilies().contains(QStringLiteral("Arial"))) << "the default font is offered";
  // Font, size and left margin all differ from the defaults 9 point Arial and 20, so the effect of
  // the default button is visible.
  SetReportFontName("Liberation Serif");
  SetReportFontSize(12);
  SetReportMarginLeft(5);
  Columns(Result, 1);
  TPrintReportWnd& print = PrintReportWnd();
  auto format = [](TPrintReportFormatWnd& w) {
    EXPECT_EQ(w.GetFontName(), "Liberation Serif");
    EXPECT_EQ(w.GetMarginLeft(), 5u);
    Press(&w, "BDefault");
    EXPECT_EQ(w.GetFontName(), "Arial");
    EXPECT_EQ(w.GetFontSize(), 9);
    EXPECT_EQ(w.GetMarginLeft(), 20u);
    EXPECT_EQ(w.GetMarginTop(), 20u);
    EXPECT_EQ(w.GetMarginRight(), 20u);
    EXPECT_EQ(w.GetMarginBottom(), 20u);
    EXPECT_EQ(GetReportFontName(), "Liberation Serif") << "not stored before OK";
    Press(&w, "BCancel");
  };
  ShowFor<TPrintReportWnd>(print, Result, "BClose", [&](TPrintReportWnd& w) {
    Driver.ExpectModal<TPrintReportFormatWnd>(format);
    Press(&w, "BFormat");
  });
  // After Cancel the stored format still has the three values set above; the other margins are the
  // 20 from the fixture's reset.
  EXPECT_EQ(ListPrintFormat(), (TReportPrintFormat{"Liberation Serif", 12, 5, 20, 20, 20}));
}

TEST_F(ExportDialogs, AFontThatIsNotInstalledIsNotChosenAndOkStoresAnEmptyName) {
  SetReportFontName("No Such Font Family");
  Columns(Result, 1);
  ShowFor<TPdfReportWnd>(PdfReportWnd(), Result, "BClose", [this](TPdfReportWnd& w) {
    Driver.ExpectModal<TPrintReportFormatWnd>([](TPrintReportFormatWnd& f) {
      // An unknown family leaves the font list without a choice. OK then stores the empty name in
      // place of the old one.
      EXPECT_EQ(f.CBFonts->currentIndex(), -1);
      Press(&f, "BOK");
    });
    Press(&w, "BFormat");
  });
  EXPECT_EQ(GetReportFontName(), "");
}

// Both output buttons close the dialog with mrOk, so the caller can tell them apart only by
// FAction or, for PDF, by FPreview. Each dialog is closed with both buttons in turn, which also
// shows that the earlier answer is replaced.
TEST_F(ExportDialogs, ClosingButtonsTellPrintFromPreview) {
  Columns(Result, 1);
  TPrintReportWnd& print = PrintReportWnd();
  EXPECT_EQ(ShowFor<TPrintReportWnd>(print, Result, "BPreview"), mrOk);
  EXPECT_EQ(print.FAction, raPreview);
  EXPECT_EQ(ShowFor<TPrintReportWnd>(print, Result, "BPrint"), mrOk);
  EXPECT_EQ(print.FAction, raPrint);
  TPdfReportWnd& pdf = PdfReportWnd();
  // The save button needs a file name to be enabled, otherwise the last press would have no
  // effect.
  pdf.SetFileName("/tmp/r.pdf");
  EXPECT_EQ(ShowFor<TPdfReportWnd>(pdf, Result, "BPreview"), mrOk);
  EXPECT_TRUE(pdf.FPreview);
  EXPECT_EQ(ShowFor<TPdfReportWnd>(pdf, Result, "BSave"), mrOk);
  EXPECT_FALSE(pdf.FPreview);
}

TEST_F(ExportDialogs, DocumentDialogsKeepTheirSummaryBox) {
  Columns(Result, 1);
  TDocumentsPdfReportWnd& pdf = DocumentsPdfReportWnd();
  // The tick is set before the showing and must still be there afterwards, so showing the dialog
  // does not reset it.
  pdf.SetAddSummary(true);
  ShowFor<TDocumentsPdfReportWnd>(pdf, Result, "BClose");
  EXPECT_TRUE(pdf.GetAddSummary());
  // The plain PDF dialog reports no summary even while the one for documents has it ticked.
  EXPECT_FALSE(PdfReportWnd().GetAddSummary());
  TPrintDocumentsReportWnd& print = PrintDocumentsReportWnd();
  ShowFor<TPrintDocumentsReportWnd>(print, Result, "BClose",
                                    [](TPrintDocumentsReportWnd& w) { Press(&w, "CBSummary"); });
  EXPECT_TRUE(print.GetAddSummary());
  EXPECT_FALSE(DocumentsHtmlReportWnd().GetAddSummary());
}

TEST(PdfPreviewPage, IsTheReportPageAtTheScreenResolutionWithAnInchOf254Millimetres) {
  EnsureApplication();
  TPdfPreviewWnd preview;
  // Millimetres become pixels by way of 25.4 to the inch with the fraction cut off: 210 * 96 /
  // 25.4 = 793.7 gives 793, and 297 gives 1122.5 and so 1122. At 120 dots the same page is 992 by
  // 1403.
  preview.SetPageSize(210, 297, 96);
  EXPECT_EQ(preview.PageWidth(), 793);
  EXPECT_EQ(preview.PageHeight(), 1122);
  preview.SetPage(2000, 3000); // what the pipeline asks for the printer's page
  EXPECT_EQ(preview.PageWidth(), 793);
  EXPECT_EQ(preview.PageHeight(), 1122);
  preview.SetPageSize(210, 297, 120);
  EXPECT_EQ(preview.PageWidth(), 992);
  EXPECT_EQ(preview.PageHeight(), 1403);
  EXPECT_TRUE(preview.BPrinter->isHidden());
  EXPECT_EQ(preview.BPrint->text(), QStringLiteral("Zapisz"));
}

class ExportDialogTexts : public TPrintWindowsTest {};

TEST_F(ExportDialogTexts, EveryDesignTextHasItsKeyAndFitsInPolishAndEnglish) {
  TSelectResult result;
  Columns(result, 3);
  // All forms go through both languages, so a text that stays behind in the first language is
  // noticed in the second round.
  for (bool english : {false, true}) {
    UseLanguage(english);
    const std::string language = english ? "English" : "Polish";
    std::vector<TBaseForm*> forms{
        &CsvReportWnd(),         &HtmlReportWnd(),          &XlsReportWnd(),          &PdfReportWnd(),
        &PrintReportWnd(),       &DocumentsHtmlReportWnd(), &DocumentsPdfReportWnd(), &PrintDocumentsReportWnd(),
        &PrintReportFormatWnd(), &PdfExportParamsWnd(),     &PdfPreviewWnd()};
    for (TBaseForm* form : forms) {
      // Only the export dialogs take a result; the format, page and preview windows in the list
      // fail the cast and are checked as they are.
      if (auto* dialog = dynamic_cast<TExportReportBaseWnd*>(form)) dialog->FResult = &result;
      ExpectTextsInActiveLanguage(*form, language + ", " + form->metaObject()->className());
    }
    EXPECT_EQ(PdfReportWnd().BParams->text(), english ? QStringLiteral("Settings...") : QStringLiteral("Parametry..."));
    // Item 26 is the last of the character sets and the one the frame starts with, so this also
    // ties the item texts to the order of the codes.
    EXPECT_EQ(CsvReportWnd().CharsetFrame->CBCharset->itemText(26),
              english ? QStringLiteral("UTF-8 (multilingual)") : QStringLiteral("UTF-8 (wielojęzykowe)"));
    EXPECT_EQ(CsvReportWnd().DateFormatFrame->CBDateFormat->itemText(0),
              english ? QStringLiteral("DD-MM-YYYY") : QStringLiteral("DD-MM-RRRR"));
    EXPECT_EQ(PdfPreviewWnd().BPrint->text(), english ? QStringLiteral("Save") : QStringLiteral("Zapisz"));
    // The CSV options page, its tab and its format group.
    const TCsvReportWnd& csv = CsvReportWnd();
    // Picks the expected text by the language of the current round, so that each line below names
    // both.
    const auto shown = [english](const QString& text, const char* englishText, const char* polish) {
      EXPECT_EQ(text.toStdString(), english ? englishText : polish);
    };
    shown(csv.PageControl->tabText(0), "Report", "Raport");
    shown(csv.LSeparator->text(), "Column (field) separator:", "Separator kolumn (pól):");
    shown(csv.RBSemicolon->text(), "Semicolon", "Średnik");
    shown(csv.CBDecimalSeparator->itemText(1), "point", "kropka");
    shown(csv.CBIncludeHeadingRow->text(), "Include the heading row", "Dołącz wiersz nagłówkowy");
  }
}

} // namespace

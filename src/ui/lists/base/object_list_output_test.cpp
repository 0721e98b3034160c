// Tests of the list outputs: a three-row list with a hidden column printed, previewed and saved
// as HTML, spreadsheet, PDF and CSV through the shared option dialogs.
#include "core/basics/whole_file.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/export/export_report_wnd.h"
#include "ui/lists/export/list_print_format.h"
#include "ui/lists/export/pdf_preview_wnd.h"
#include "ui/lists/export/report_format_wnd.h"
#include "ui/lists/filters/testing/result_builder.h"
#include "ui/print/pipeline/kit_printing.h"
#include "ui/print/windows/print_preview_wnd.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::lists::testing;
using namespace tvx::print::testing;

namespace {

// Runs list exports against a small window with known rows and reads back the files, message boxes
// and recorded page settings. The fixture holds the window and resets the shared dialogs. A test
// first queues its dialog actions in Driver and its message boxes in Services.Boxes, then calls
// the export, because the export runs through those dialogs before it returns. What the window
// recorded in BeforeMakeTableScript and what landed in OutFolder are checked afterwards.
constexpr uint32_t kOutputId = 1, kOutputName = 422, kOutputAmount = 5, kOutputDate = 6, kOutputNote = 7;

// Stands in for a database query by filling FResult from literals, so the expected text of an
// export can be written out exactly.
class TThreeRowsQuery : public TSelectQuery {
public:
  void Run(int) override {
    SetColumns(FResult, {{kOutputId, ctInteger, "Nr"},
                         {kOutputName, ctVarchar, "Nazwa"},
                         {kOutputAmount, ctCurrency, "Kwota"},
                         {kOutputDate, ctDate, "Data"},
                         {kOutputNote, ctVarchar, "Uwagi"}});
    // The rows carry the edge cases: Beta has an empty date, Gamma a negative amount, and Alfa an
    // amount with a trailing zero that shows whether a format keeps "1234.50" or shortens it. The
    // word "tajne" stands only in the note column, so finding it in an output means that the
    // hidden column got through.
    AddRows(FResult, {{"1", "Alfa", "1234.50", "2024-03-05", "tajne-1"},
                      {"2", "Beta", "10.00", "", "tajne-2"},
                      {"3", "Gamma", "-2.25", "2023-12-31", "tajne-3"}});
  }
};

// Shows three of the five columns and records what the export passes to the table script, so tests
// can check layout values that are hard to read back from a finished file.
class TThreeRowsWnd : public TObjectListBaseWndEx {
public:
  TThreeRowsWnd() {
    tvx::kit::SetFormDesign(this, "ThreeRowsWnd");
    setWindowTitle(QStringLiteral("Lista testowa")); // a test window with no design caption
    ReplaceQuery(std::make_unique<TThreeRowsQuery>());
    SelectResultFrame->FIdColumn = kOutputId;
    SelectResultFrame->FShowIdColumn = false;
    SelectResultFrame->FHiddenColumns.Include(kOutputNote);
    // Widths and alignments are given for the visible columns alone, name, amount and date. The id
    // and the note take no place in these lists.
    SelectResultFrame->SetColumnWidths({0.4, 0.3, 0.3});
    SelectResultFrame->SetColumnAlignments({caLeft, caRight, caCenter});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SelectResultFrame);
    RefreshList();
  }
  // TablePages grows with each call, so its size also tells how many tables were laid out. Aligns
  // and Types keep the values of the latest call.
  void BeforeMakeTableScript(TTableScriptParams& params) override {
    TablePages.emplace_back(params.PageWidth, params.PageHeight);
    Aligns = params.ColAligns;
    Types = params.ColTypes;
  }
  std::vector<std::pair<int32_t, int32_t>> TablePages;
  TTableScriptColAligns Aligns;
  TTableScriptColTypes Types;
};

// Runs a shell command and gathers its standard output in pieces of up to 511 characters. The
// command passes through the shell, which is why callers put paths in single quotes. If the pipe
// can't be opened, the result is empty.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
  pclose(pipe);
  return out;
}

class ListOutputs : public TPrintWindowsTest {
protected:
  // The accessors return references to shared dialogs and settings, so a choice made in one test
  // would still stand in the next. The body therefore puts formats, page settings and check boxes
  // back before each test. The loop needs the base pointer type spelled out, because the addresses
  // have different dialog types, and it tests CBShowSaved for null before using it.
  ListOutputs() {
    InstallKitPrinting();
    ListPrintFormat() = DefaultListPrintFormat();
    ListPdfPageSettings() = TListPdfPageSettings{};
    for (TExportReportBaseWnd* d : std::initializer_list<TExportReportBaseWnd*>{
             &CsvReportWnd(), &HtmlReportWnd(), &XlsReportWnd(), &PdfReportWnd(), &PrintReportWnd()}) {
      d->SetSelectedRowsOnly(false);
      if (d->CBShowSaved) d->CBShowSaved->setChecked(false);
    }
  }
  // The page settings are reset on the way out too, so an orientation set by a test doesn't reach
  // tests that don't use this fixture.
  ~ListOutputs() override { ListPdfPageSettings() = TListPdfPageSettings{}; }

  std::string Path(const char* name) const { return OutFolder() + "/" + name; }

  // The dialog closes with the button after the file is typed and the range chosen.
  template <class T>
  void SaveWith(const std::string& file, const char* button = "BSave", bool selectedOnly = false) {
    // The lambda runs later, inside the export call, when the arguments of SaveWith are gone. It
    // captures by value for that reason; the button is captured as a pointer and so must be a
    // string that outlives the export, as a literal does.
    Driver.ExpectModal<T>([file, button, selectedOnly](T& w) {
      w.SetFileName(file);
      w.SetSelectedRowsOnly(selectedOnly);
      w.ValidateInput();
      Press(&w, button);
    });
  }
  // Call it before the export, since the box appears while the export is still running.
  void ExpectSaved() { Services.Boxes->Expect(IDOK, "Zestawienie zostało pomyślnie zapisane."); }

  // As a member, the window is built after the base fixture and before the constructor body, so
  // its rows are loaded before the body resets the formats and dialogs.
  TThreeRowsWnd List;
};

TEST_F(ListOutputs, HtmlLeavesTheHiddenColumnsOutAndSelectedOnlyWithoutSelectionGivesTheHeader) {
  SaveWith<THtmlReportWnd>(Path("all.html"));
  ExpectSaved();
  List.ExportHtml();
  const std::string all = ReadWholeFile(Path("all.html"));
  for (const char* text : {"Nazwa", "Kwota", "Data", "Alfa", "Beta", "Gamma", "Lista testowa"})
    EXPECT_NE(all.find(text), std::string::npos) << text;
  // The brackets in ">Nr<" make the search match the caption as the whole text of an element, not
  // two letters inside other text.
  for (const char* text : {"Uwagi", "tajne", ">Nr<"}) EXPECT_EQ(all.find(text), std::string::npos) << text;
  // Masking with perms::all leaves the nine access bits, and the expected value is 0600: the owner
  // reads and writes, nobody else has access.
  EXPECT_EQ(std::filesystem::status(Path("all.html")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // With no row selected and the range limited to the selection, the export still succeeds and
  // writes the captions without data rows.
  List.SelectResultFrame->ClearSelection();
  SaveWith<THtmlReportWnd>(Path("selected.html"), "BSave", /*selectedOnly=*/true);
  ExpectSaved();
  List.ExportHtml();
  const std::string selected = ReadWholeFile(Path("selected.html"));
  EXPECT_NE(selected.find("Nazwa"), std::string::npos);
  EXPECT_EQ(selected.find("Alfa"), std::string::npos);
  // Index 0 is the name column, because the id is not shown; caLeft, caRight and caCenter arrive
  // as the table script's own constants in the same order.
  EXPECT_EQ(List.Aligns, (TTableScriptColAligns{tsaLeft, tsaRight, tsaCenter}));
  EXPECT_EQ(List.Types, (TTableScriptColTypes{ctVarchar, ctCurrency, ctDate}));
}

TEST_F(ListOutputs, SpreadsheetWritesStoredFormsIsoDatesAndEmptyCellsAndParsesAsXml) {
  SaveWith<TXlsReportWnd>(Path("list.xls"));
  ExpectSaved();
  List.ExportXls();
  const std::string bytes = ReadWholeFile(Path("list.xls"));
  // The byte order mark must be there before the parser gets the rest from offset 3, so a mismatch
  // ends the test here.
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find("\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("tajne"), std::string::npos);
  QXmlStreamReader xml(QByteArray::fromStdString(bytes.substr(3)));
  std::vector<std::string> cells;
  // Collects the text of each Cell element in document order. The inner loop joins the character
  // pieces up to the closing tag and also stops at the end of input or on a parse error, so a
  // broken file can't hang the test. A cell without text still adds an empty string, which keeps
  // Beta's row three entries long.
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("Cell")) {
      QString text;
      while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == QStringLiteral("Cell")) && !xml.atEnd())
        if (xml.isCharacters()) text += xml.text();
      cells.push_back(text.toStdString());
    }
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  // One caption row and three data rows of three cells make twelve strings. Amounts keep both
  // decimals and dates get a midnight time, unlike in the CSV output.
  EXPECT_EQ(cells, (std::vector<std::string>{"Nazwa", "Kwota", "Data", "Alfa", "1234.50", "2024-03-05T00:00:00.000",
                                             "Beta", "10.00", "", "Gamma", "-2.25", "2023-12-31T00:00:00.000"}));
  EXPECT_EQ(bytes.find("<Data ss:Type=\"DateTime\"></Data>"), std::string::npos) << "an empty date is an empty cell";
}

TEST_F(ListOutputs, PdfInLandscapeLaysTheTableOnTheTurnedPageAndHoldsTheRows) {
  SetPdfOrientation(1);
  SaveWith<TPdfReportWnd>(Path("list.pdf"));
  ExpectSaved();
  List.ExportPdf();
  ASSERT_EQ(List.TablePages.size(), 1u);
  // The page is A4 in millimetres with its sides exchanged: 297 wide and 210 high. In points of
  // 1/72 inch, 297 / 25.4 * 72 gives about 842 and 210 / 25.4 * 72 about 595, the size checked in
  // the pdfinfo output below.
  EXPECT_EQ(List.TablePages[0], (std::pair<int32_t, int32_t>{297, 210}));
  const std::string text = Output("pdftotext -layout '" + Path("list.pdf") + "' -");
  for (const char* row : {"Alfa", "Beta", "Gamma"}) EXPECT_NE(text.find(row), std::string::npos) << row;
  EXPECT_EQ(text.find("tajne"), std::string::npos);
  const std::string info = Output("pdfinfo '" + Path("list.pdf") + "'");
  EXPECT_NE(info.find("842 x 595 pts"), std::string::npos) << info;
  EXPECT_EQ(std::filesystem::status(Path("list.pdf")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ListOutputs, ClosingThePdfPreviewReopensTheDialogAndItsSaveButtonSaves) {
  // The modal steps are met in the order queued: dialog, preview closed, dialog again, preview
  // confirmed. One success box is expected, for the second round.
  SaveWith<TPdfReportWnd>(Path("previewed.pdf"), "BPreview");
  Driver.ExpectModal<TPdfPreviewWnd>([](TPdfPreviewWnd& w) {
    // 210 mm is the width of an upright A4 page, converted at the preview's own resolution.
    EXPECT_EQ(w.PageWidth(), MillimetresToPixels(w.logicalDpiX(), 210));
    Press(&w, "BClose");
  });
  SaveWith<TPdfReportWnd>(Path("previewed.pdf"), "BPreview");
  Driver.ExpectModal<TPdfPreviewWnd>([](TPdfPreviewWnd& w) { Press(&w, "BPrint"); });
  ExpectSaved();
  List.ExportPdf();
  EXPECT_TRUE(std::filesystem::exists(Path("previewed.pdf")));
}

TEST_F(ListOutputs, ClosingThePrintPreviewReopensThePrintDialog) {
  Driver.ExpectModal<TPrintReportWnd>([](TPrintReportWnd& w) { Press(&w, "BPreview"); });
  Driver.ExpectModal<TPrintPreviewWnd>([](TPrintPreviewWnd& w) { Press(&w, "BClose"); });
  Driver.ExpectModal<TPrintReportWnd>([](TPrintReportWnd& w) { Press(&w, "BPrint"); });
  List.PrintList();
  const std::string text = Output("pdftotext '" + OutFolder() + "/printed.pdf' -");
  for (const char* row : {"Alfa", "Beta", "Gamma", "Lista testowa"})
    EXPECT_NE(text.find(row), std::string::npos) << row;
}

TEST_F(ListOutputs, OpenAfterSavingOpensTheFileWithoutABox) {
  // SaveWith doesn't touch the check boxes, so this test fills the dialog itself.
  Driver.ExpectModal<TCsvReportWnd>([this](TCsvReportWnd& w) {
    w.SetFileName(Path("list.csv"));
    w.CBShowSaved->setChecked(true);
    w.CBIncludeHeadingRow->setChecked(true);
    w.ValidateInput();
    Press(&w, "BSave");
  });
  List.ExportCsv();
  EXPECT_EQ(Services.Shell->Opened, std::vector<std::string>{Path("list.csv")});
  EXPECT_TRUE(Services.Boxes->Shown().empty());
  // A decimal comma clashes with the comma between fields, so 1234.50 becomes "1234,5" in quotes
  // while 10.00 becomes a bare 10. Beta's line ends with a comma because its date is empty.
  EXPECT_EQ(ReadWholeFile(Path("list.csv")), "Nazwa,Kwota,Data\r\nAlfa,\"1234,5\",05-03-2024\r\nBeta,10,\r\n"
                                             "Gamma,\"-2,25\",31-12-2023\r\n");
  // The CSV dialog is shared and the fixture doesn't reset this box; left checked, it would add a
  // heading line to the next CSV test.
  CsvReportWnd().CBIncludeHeadingRow->setChecked(false);
}

TEST_F(ListOutputs, CsvFollowsTheLocalSortAndTheSelection) {
  List.SelectResultFrame->FLocalSort = true;
  // Descending by amount gives Alfa 1234.50, Beta 10.00, Gamma -2.25, so rows 0 and 2 selected
  // below are Alfa and Gamma.
  List.SelectResultFrame->SetSortOrder(kOutputAmount, /*ascending=*/false);
  List.SelectResultFrame->SelectRow(0);
  List.SelectResultFrame->AddToSelection(2);
  SaveWith<TCsvReportWnd>(Path("sorted.csv"), "BSave", /*selectedOnly=*/true);
  ExpectSaved();
  List.ExportCsv();
  EXPECT_EQ(ReadWholeFile(Path("sorted.csv")), "Alfa,\"1234,5\",05-03-2024\r\nGamma,\"-2,25\",31-12-2023\r\n");
}

namespace {
TFileOps gRealOps;
int gWrites = 0;
// Writes the first block, then the disk is full.
ssize_t HalfWrite(int fd, const void* data, std::size_t size) {
  // At most 8 bytes get through on the first call; later calls fail with ENOSPC until gWrites is
  // set back to 0.
  if (gWrites++ == 0) return gRealOps.Write(fd, data, std::min<std::size_t>(size, 8));
  errno = ENOSPC;
  return -1;
}
} // namespace

TEST_F(ListOutputs, AWriteFailingHalfWayLeavesTheOldFileAndShowsItsErrorInsteadOfSuccess) {
  // Each entry queues its dialog right before its export, so the four runs don't mix their steps.
  const std::pair<const char*, std::function<void()>> exports[] = {
      {"kept.csv",
       [this] {
         SaveWith<TCsvReportWnd>(Path("kept.csv"));
         List.ExportCsv();
       }},
      {"kept.html",
       [this] {
         SaveWith<THtmlReportWnd>(Path("kept.html"));
         List.ExportHtml();
       }},
      {"kept.xls",
       [this] {
         SaveWith<TXlsReportWnd>(Path("kept.xls"));
         List.ExportXls();
       }},
      {"kept.pdf",
       [this] {
         SaveWith<TPdfReportWnd>(Path("kept.pdf"));
         List.ExportPdf();
       }},
  };
  for (const auto& [name, exportTo] : exports) {
    const std::string path = Path(name);
    WriteWholeFile(path, "old contents\r\n", 0600);
    // The real operations are copied before the hook goes in, since HalfWrite forwards to the
    // copy. They are put back before the file is read, so the checks run on normal file access.
    gRealOps = FileOps();
    gWrites = 0;
    FileOps().Write = HalfWrite;
    Services.Boxes->Expect(IDOK, "Nie udało się zapisać zestawienia.");
    exportTo();
    FileOps() = gRealOps;
    EXPECT_EQ(ReadWholeFile(path), "old contents\r\n") << name;
    ASSERT_FALSE(Services.Boxes->Shown().empty()) << name;
    const TShownBox& box = Services.Boxes->Shown().back();
    EXPECT_NE(box.Text.find(path), std::string::npos) << box.Text;
    // The reason in the user's words; only the system's own text, in brackets, is not Polish.
    EXPECT_EQ(box.Text.find("Cannot"), std::string::npos) << box.Text;
    EXPECT_EQ(box.Flags & MB_ICONMASK, MB_ICONERROR) << name;
  }
  EXPECT_TRUE(Services.Boxes->Done());
  // A stem drops just the last extension: "kept.csv" gives "kept", but a leftover such as
  // "kept.csv.tmp" would give "kept.csv" and fail.
  for (const auto& entry : std::filesystem::directory_iterator(OutFolder()))
    EXPECT_EQ(entry.path().stem(), "kept") << entry.path();
}

TEST_F(ListOutputs, APrintThatFailsIsReportedWithThePipelinesReason) {
  // The output path points into a subfolder that this test doesn't create, which makes the print
  // job fail.
  Printer().setOutputFileName(QString::fromStdString(OutFolder() + "/brak/printed.pdf"));
  Driver.ExpectModal<TPrintReportWnd>([](TPrintReportWnd& w) { Press(&w, "BPrint"); });
  Services.Boxes->Expect(IDOK, "Nie udało się wydrukować zestawienia. drukarka nie przyjęła zadania wydruku (sprawdź, "
                               "czy jest włączona i wybrana w oknie \"Drukarka...\")");
  List.PrintList();
  Driver.ExpectModal<TPrintPreviewWnd>([](TPrintPreviewWnd& w) { Press(&w, "BPrint"); });
  Services.Boxes->Expect(IDOK, "Nie udało się wydrukować zestawienia.");
  List.PreviewList();
  EXPECT_TRUE(Services.Boxes->Done());
  EXPECT_EQ(Services.Boxes->Shown().back().Flags & MB_ICONMASK, MB_ICONERROR);
  // A preview closed without printing is no failure.
  Driver.ExpectModal<TPrintPreviewWnd>([](TPrintPreviewWnd& w) { Press(&w, "BClose"); });
  List.PreviewList();
  // The count stays at the two earlier errors, one from printing and one from the preview.
  EXPECT_EQ(Services.Boxes->Shown().size(), 2u);
}

TEST_F(ListOutputs, WithoutPdfSupportOnlyTheErrorIsShown) {
  TFakePrinting printing;
  printing.PdfSupported = false;
  // No dialog is queued in Driver: the export is expected to stop with the error before asking for
  // a file.
  Services.Boxes->Expect(IDOK, "Ta funkcja nie jest dostępna");
  List.ExportPdf();
  Services.Boxes->Expect(IDOK, "Ta funkcja nie jest dostępna");
  List.OutputSelectedDocuments(/*selectedOnly=*/false, /*asPdf=*/true, /*sign=*/false);
  EXPECT_EQ(Services.Boxes->Shown().back().Flags & MB_ICONMASK, MB_ICONERROR);
  EXPECT_TRUE(List.OutputFiles.empty());
}

TEST_F(ListOutputs, ThePrintFormatOfTheFormatCommandAppliesToEveryList) {
  Driver.ExpectModal<TPrintReportFormatWnd>([](TPrintReportFormatWnd& w) {
    w.SetFontSize(14);
    w.SetMarginLeft(7);
    Press(&w, "BOK");
  });
  List.EditPrintFormat();
  TTableScriptParams params;
  // The format is edited through List and read through a second window, which shows that it is
  // shared and not kept per window.
  TThreeRowsWnd other;
  other.ApplyPrintFormat(params);
  EXPECT_EQ(params.FontSize, 14);
  EXPECT_EQ(params.PageMargins.Left, 7);
  EXPECT_EQ(params.FontName, "Arial");
}

} // namespace

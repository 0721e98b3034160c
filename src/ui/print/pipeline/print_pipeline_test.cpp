#include "ui/print/pipeline/print_pipeline.h"

#include "core/base/settings.h"
#include "core/basics/testing/run_tool.h"
#include "core/basics/testing/temp_folder.h"
#include "core/translation/testing/language_fixture.h"
#include "core/translation/translation.h"
#include "ui/kit/document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/print/pipeline/kit_printing.h"
#include "ui/print/pipeline/preview_progress_wnd.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using tvx::kit::testing::EnsureApplication;
using tvx::kit::testing::TGuiDriver;
using tvx::kit::testing::UnfitTexts;

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A document of the given pages, each one paragraph, separated by page breaks.
std::vector<std::string> Document(const std::string& title, const std::vector<std::string>& pages) {
  std::vector<std::string> lines{"<document><head><title>" + title + "</title></head>", "<body>"};
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i) lines.push_back("<pagebreak />");
    lines.push_back("<p>" + pages[i] + "</p>");
  }
  lines.push_back("</body></document>");
  return lines;
}

const std::vector<std::string> kFourPages = Document("Faktura 1/2024", {"Jeden", "Dwa", "Trzy", "Cztery"});

// A field of pdfinfo's report, without the padding.
std::string PdfField(const std::string& path, const std::string& field) {
  const std::string info = "\n" + RunTool("pdfinfo " + Quoted(path) + " 2>/dev/null");
  const size_t at = info.find("\n" + field + ":");
  if (at == std::string::npos) return {};
  size_t b = at + field.size() + 2;
  while (b < info.size() && info[b] == ' ') ++b;
  return info.substr(b, info.find('\n', b) - b);
}

int PdfPages(const std::string& path) {
  const std::string pages = PdfField(path, "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

// Page size in whole millimetres, "W x H".
std::string PdfPageSizeMm(const std::string& path) {
  const std::string size = PdfField(path, "Page size");
  double w = 0, h = 0;
  if (std::sscanf(size.c_str(), "%lf x %lf", &w, &h) != 2) return size;
  return std::to_string(static_cast<int>(std::lround(w / 72 * 25.4))) + " x " +
         std::to_string(static_cast<int>(std::lround(h / 72 * 25.4)));
}

std::vector<std::string> Entries(const QString& folder) {
  std::vector<std::string> names;
  for (const QString& n : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    names.push_back(n.toStdString());
  return names;
}

std::string ReadAll(const std::string& path) {
  QFile f(QString::fromStdString(path));
  return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Records what the save dialog was asked and answers from a script.
class TRecordingFileDialogs : public tvx::kit::IFileDialogs {
public:
  std::vector<std::string> Proposed;
  std::vector<std::optional<std::string>> Answers;
  std::optional<std::string> OpenFileName(QWidget*, const std::string&, const std::string&,
                                          const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFileName(QWidget*, const std::string&, const std::string& fileName, const std::string&,
                                          bool) override {
    Proposed.push_back(fileName);
    if (Answers.empty()) return std::nullopt;
    auto a = Answers.front();
    Answers.erase(Answers.begin());
    return a;
  }
  std::optional<std::string> FolderName(QWidget*, const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

class PrintPipeline : public ::testing::Test {
protected:
  void SetUp() override {
    EnsureApplication();
    ASSERT_TRUE(FOut.isValid());
    ASSERT_TRUE(FTemp.isValid());
    FOldTmp = qEnvironmentVariableIsSet("TMPDIR") ? std::optional(qEnvironmentVariable("TMPDIR")) : std::nullopt;
    qputenv("TMPDIR", FTemp.path().toLocal8Bit());
  }
  void TearDown() override {
    // An empty TMPDIR is not an unset one: the standard library's temporary folder is then "".
    if (FOldTmp)
      qputenv("TMPDIR", FOldTmp->toLocal8Bit());
    else
      qunsetenv("TMPDIR");
    tvx::kit::KitServices().Reset();
    FreePreviewProgressWnd();
  }
  std::string Out(const std::string& name) const { return FOut.filePath(QString::fromStdString(name)).toStdString(); }
  // The private temporary root the runs use: empty after every run.
  std::vector<std::string> TempEntries() const { return Entries(FTemp.path()); }
  std::vector<std::string> OutEntries() const { return Entries(FOut.path()); }

  // Clicks the progress window's cancel button as soon as the condition holds during a run.
  void CancelWhen(std::function<bool(int tick)> condition) {
    auto* timer = new QTimer(&FTimerOwner);
    int* tick = new int(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tick, condition] {
      if (condition((*tick)++)) {
        PreviewProgressWnd().BCancel->click();
        timer->stop();
      }
    });
    QObject::connect(timer, &QObject::destroyed, [tick] { delete tick; });
    timer->start(0);
  }

  QTemporaryDir FOut;
  QTemporaryDir FTemp;
  std::optional<QString> FOldTmp;
  QObject FTimerOwner;
};

TEST_F(PrintPipeline, PrintsTheRequestedPages) {
  struct TRange {
    unsigned First, Last;
    int Pages;
    const char* Printed;
    const char* NotPrinted;
  };
  for (const TRange& r : {TRange{0, 0, 4, "Jeden", ""}, TRange{2, 3, 2, "Dwa", "Jeden"},
                          TRange{2, 3, 2, "Trzy", "Cztery"}, TRange{4, 9, 1, "Cztery", "Trzy"}}) {
    const std::string path = Out("print.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    const tvx::TScopedPort<QPrinter*> printerPort(kCurrentPrinterPort, &printer);
    ASSERT_TRUE(PrintDocument(kFourPages, false, r.First, r.Last)) << LastPrintError();
    EXPECT_EQ(PdfPages(path), r.Pages) << r.First << ".." << r.Last;
    const std::string text = RunTool("pdftotext " + Quoted(path) + " -");
    EXPECT_NE(text.find(r.Printed), std::string::npos) << text;
    if (*r.NotPrinted) {
      EXPECT_EQ(text.find(r.NotPrinted), std::string::npos) << text;
    }
    EXPECT_EQ(PdfField(path, "Title"), "Faktura 1/2024");
  }
}

TEST_F(PrintPipeline, CancelledPrintingEndsWithFalse) {
  std::vector<std::string> pages;
  for (int i = 1; i <= 20; ++i) pages.push_back("Strona " + std::to_string(i));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(Out("print.pdf")));
  const tvx::TScopedPort<QPrinter*> printerPort(kCurrentPrinterPort, &printer);
  CancelWhen([](int tick) { return tick >= 4; });
  EXPECT_FALSE(PrintDocument(Document("Długi", pages), true));
  EXPECT_TRUE(OutEntries().empty()) << "the partial print file is removed";
  EXPECT_TRUE(LastPrintError().empty()) << LastPrintError();
  EXPECT_FALSE(PreviewProgressWnd().isVisible());
}

TEST_F(PrintPipeline, MarkupThatDoesNotLoadIsReportedAndWritesNothing) {
  const std::string path = Out("doc.pdf");
  WriteFile(path, "old");
  TPDFParams params;
  InitPDFParams(params);
  EXPECT_FALSE(SaveDocumentToPDF(std::string("<document><body><p>x</body></document>"), path, params, false));
  EXPECT_FALSE(LastPrintError().empty());
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_EQ(OutEntries(), std::vector<std::string>{"doc.pdf"});

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(Out("print.pdf")));
  const tvx::TScopedPort<QPrinter*> printerPort(kCurrentPrinterPort, &printer);
  EXPECT_FALSE(PrintDocument(std::string("<document><body>"), false));
  EXPECT_FALSE(LastPrintError().empty());
}

TEST_F(PrintPipeline, CanvasModeWritesVectorPagesWithTheTitle) {
  const std::string path = Out("doc.pdf");
  WriteFile(path, "old");
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(Document("FV 12/2024", {"Jeden", "Dwa", "Trzy"}), path, params, true))
      << LastPrintError();
  EXPECT_EQ(PdfPages(path), 3);
  EXPECT_EQ(PdfField(path, "Title"), "FV 12/2024");
  EXPECT_EQ(PdfPageSizeMm(path), "210 x 297");
  const std::string text = RunTool("pdftotext " + Quoted(path) + " -");
  EXPECT_NE(text.find("Trzy"), std::string::npos);
  EXPECT_EQ(RunTool("pdfimages -list " + Quoted(path) + " | tail -n +3 | wc -l"), "0\n");
  EXPECT_EQ(OutEntries(), std::vector<std::string>{"doc.pdf"});
  EXPECT_TRUE(TempEntries().empty());
}

TEST_F(PrintPipeline, PageSizeFollowsTheOrientation) {
  struct TCase {
    std::uint8_t Orientation;
    std::uint32_t Width, Height;
    const char* Expected;
  };
  for (const TCase& c : {TCase{1, 210, 297, "297 x 210"}, TCase{0, 210, 297, "210 x 297"},
                         TCase{0, 148, 210, "148 x 210"}, TCase{1, 148, 210, "210 x 148"}}) {
    for (bool graphics : {false, true}) {
      const std::string path = Out("size.pdf");
      TPDFParams params;
      InitPDFParams(params);
      params.Orientation = c.Orientation;
      params.PageWidth = c.Width;
      params.PageHeight = c.Height;
      params.Resolution = 72;
      params.AsGraphics = graphics;
      ASSERT_TRUE(SaveDocumentToPDF(Document("A", {"x"}), path, params, false)) << LastPrintError();
      EXPECT_EQ(PdfPageSizeMm(path), c.Expected) << "graphics " << graphics;
    }
  }
}

TEST_F(PrintPipeline, GraphicsModeHasOneImagePerPage) {
  const std::string path = Out("scan.pdf");
  TPDFParams params;
  InitPDFParams(params);
  params.AsGraphics = true;
  params.Resolution = 0; // the default resolution of page images
  ASSERT_TRUE(SaveDocumentToPDF(Document("Obrazy", {"Jeden", "Dwa", "Trzy"}), path, params, false)) << LastPrintError();
  EXPECT_EQ(PdfPages(path), 3);
  EXPECT_EQ(PdfField(path, "Title"), "Obrazy");
  // page num type width height ...: one image on each page, A4 at 200 dpi.
  const std::string list = RunTool("pdfimages -list " + Quoted(path) + " | tail -n +3 | awk '{print $1, $4, $5}'");
  EXPECT_EQ(list, "1 1653 2338\n2 1653 2338\n3 1653 2338\n");
  EXPECT_TRUE(TempEntries().empty());
  EXPECT_EQ(OutEntries(), std::vector<std::string>{"scan.pdf"});
}

TEST_F(PrintPipeline, CancelLeavesNoOutputAndNoTemporaryFiles) {
  for (bool graphics : {false, true}) {
    const std::string path = Out("doc.pdf");
    WriteFile(path, "old");
    TPDFParams params;
    InitPDFParams(params);
    params.AsGraphics = graphics;
    params.Resolution = 100;
    bool sawPageFiles = false;
    const QString tempRoot = FTemp.path();
    CancelWhen([&](int tick) {
      if (!graphics) return tick >= 4;
      // Cancel once the run has written a page image into its private folder.
      for (const QString& d : QDir(tempRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFileInfo info(QDir(tempRoot).filePath(d));
        if (!QDir(info.filePath()).entryList(QDir::Files).isEmpty()) {
          sawPageFiles = (info.permissions() & (QFile::ReadGroup | QFile::ReadOther)) == 0;
          return true;
        }
      }
      return false;
    });
    EXPECT_FALSE(SaveDocumentToPDF(Document("A", {"1", "2", "3", "4", "5"}), path, params, true));
    EXPECT_TRUE(LastPrintError().empty()) << LastPrintError();
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(OutEntries(), std::vector<std::string>{"doc.pdf"});
    EXPECT_TRUE(TempEntries().empty());
    EXPECT_FALSE(PreviewProgressWnd().isVisible());
    if (graphics) {
      EXPECT_TRUE(sawPageFiles) << "page images in a folder of the user only";
    }
  }
}

TEST_F(PrintPipeline, RunsDoNotNestAndOnlyAProgressWindowLetsEventsRun) {
  TPDFParams params;
  InitPDFParams(params);
  // Without a progress window no window event runs during the run.
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  ASSERT_TRUE(SaveDocumentToPDF(Document("A", {"1", "2"}), Out("a.pdf"), params, false)) << LastPrintError();
  EXPECT_FALSE(fired);
  QCoreApplication::processEvents();
  EXPECT_TRUE(fired);

  // With one, events run, and a second run started from them is refused.
  std::optional<bool> nested;
  QTimer::singleShot(0, [&] {
    TPDFParams inner;
    InitPDFParams(inner);
    nested = SaveDocumentToPDF(Document("B", {"x"}), Out("b.pdf"), inner, false);
  });
  ASSERT_TRUE(SaveDocumentToPDF(Document("A", {"1", "2"}), Out("a.pdf"), params, true)) << LastPrintError();
  ASSERT_TRUE(nested.has_value());
  EXPECT_FALSE(*nested);
  EXPECT_TRUE(LastPrintError().empty()) << LastPrintError();
  EXPECT_EQ(PdfPages(Out("a.pdf")), 2);
  EXPECT_EQ(OutEntries(), std::vector<std::string>{"a.pdf"});
}

TEST_F(PrintPipeline, FailedWriteIsReported) {
  TPDFParams params;
  InitPDFParams(params);
  EXPECT_FALSE(SaveDocumentToPDF(Document("A", {"x"}), Out("missing/doc.pdf"), params, false));
  EXPECT_NE(LastPrintError().find("missing"), std::string::npos) << LastPrintError();
  EXPECT_FALSE(SaveDocumentToPDF(Document("A", {"x"}), "", params, false));
  EXPECT_FALSE(LastPrintError().empty());
}

TEST(ProposedPDFFileName, ReplacesPathCharactersOfTheTitle) {
  EXPECT_EQ(ProposedPDFFileName("", "INV 7/2024"), "INV 7_2024.pdf");
  EXPECT_EQ(ProposedPDFFileName("  ", "A\\B:C/D"), "A_B_C_D.pdf");
  EXPECT_EQ(ProposedPDFFileName("Faktura", "INV 7/2024"), "Faktura.pdf");
  EXPECT_EQ(ProposedPDFFileName("FV 1/12/2026", "FV 1/12/2026"), "FV 1_12_2026.pdf");
  EXPECT_EQ(ProposedPDFFileName(std::string("FV\\1\n", 5), ""), "FV_1_.pdf");
}

// A job the printer refuses (the default printer with no printer behind it) leaves the printer
// usable: the next print into a file, with the file chosen after the failure, writes it.
TEST_F(PrintPipeline, PrintIntoAFileWorksAfterAPrintThePrinterRefused) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer, which would print";
  CurrentPrinter().setOutputFormat(QPrinter::NativeFormat);
  CurrentPrinter().setPrinterName(QString());
  EXPECT_FALSE(PrintDocument(kFourPages, false));
  EXPECT_FALSE(LastPrintError().empty());
  EXPECT_EQ(CurrentPrinter().printerState(), QPrinter::Idle);

  const std::string path = Out("after.pdf");
  CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
  CurrentPrinter().setOutputFileName(QString::fromStdString(path));
  EXPECT_EQ(CurrentPrinter().outputFileName().toStdString(), path);
  ASSERT_TRUE(PrintDocument(kFourPages, false)) << LastPrintError();
  EXPECT_EQ(PdfPages(path), 4);

  // A file in a folder that does not exist fails; the printer keeps its settings and prints
  // into the next file.
  CurrentPrinter().setPageLayout(
      QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
  CurrentPrinter().setCopyCount(2);
  CurrentPrinter().setOutputFileName(QString::fromStdString(Out("brak/x.pdf")));
  EXPECT_FALSE(PrintDocument(kFourPages, false));
  EXPECT_EQ(CurrentPrinter().printerState(), QPrinter::Idle);
  EXPECT_EQ(CurrentPrinter().pageLayout().pageSize().id(), QPageSize::A5);
  EXPECT_EQ(CurrentPrinter().pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(CurrentPrinter().copyCount(), 2);
  const std::string next = Out("next.pdf");
  CurrentPrinter().setOutputFileName(QString::fromStdString(next));
  ASSERT_TRUE(PrintDocument(kFourPages, false)) << LastPrintError();
  EXPECT_GE(PdfPages(next), 4);
}

TEST_F(PrintPipeline, SaveDialogChoosesTheFile) {
  auto owned = std::make_unique<TRecordingFileDialogs>();
  TRecordingFileDialogs& dialogs = *owned;
  tvx::kit::KitServices().SetFileDialogs(std::move(owned));
  TPDFParams params;
  InitPDFParams(params);
  params.AskForPath = true;

  // Cancelled: nothing is written. Before any save the dialog opens in the user's documents
  // folder (its home without one), never in the program's working folder.
  dialogs.Answers = {std::nullopt};
  EXPECT_FALSE(SaveDocumentToPDF(Document("INV 7/2024", {"x"}), "", params, false));
  ASSERT_EQ(dialogs.Proposed.size(), 1u);
  const std::string documents = tvx::kit::DocumentsFolder();
  const std::string first = std::filesystem::is_directory(documents) ? documents : QDir::homePath().toStdString();
  EXPECT_EQ(dialogs.Proposed[0], first + "/INV 7_2024.pdf");
  EXPECT_TRUE(OutEntries().empty());

  // A chosen name without extension gets ".pdf"; the next dialog opens in its folder.
  dialogs.Answers = {Out("wybrany"), Out("drugi.pdf")};
  ASSERT_TRUE(SaveDocumentToPDF(Document("INV 7/2024", {"x"}), "", params, false)) << LastPrintError();
  EXPECT_EQ(params.UsersPath, Out("wybrany.pdf"));
  EXPECT_EQ(PdfPages(Out("wybrany.pdf")), 1);
  ASSERT_TRUE(SaveDocumentToPDF(Document("X", {"x"}), "Nota", params, false)) << LastPrintError();
  EXPECT_EQ(dialogs.Proposed.back(), Out("Nota.pdf"));
  EXPECT_EQ(params.UsersPath, Out("drugi.pdf"));
  EXPECT_EQ(PdfPages(Out("drugi.pdf")), 1);
}

// A file chosen in a folder that is not there is refused in words that say so; nothing is written.
TEST_F(PrintPipeline, ASaveIntoAFolderThatIsNotThereSaysSo) {
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolish);
  auto owned = std::make_unique<TRecordingFileDialogs>();
  TRecordingFileDialogs& dialogs = *owned;
  tvx::kit::KitServices().SetFileDialogs(std::move(owned));
  auto boxes = std::make_unique<tvx::kit::testing::TScriptedMessageBoxes>();
  tvx::kit::testing::TScriptedMessageBoxes& shown = *boxes;
  tvx::kit::KitServices().SetMessageBoxes(std::move(boxes));
  TPDFParams params;
  InitPDFParams(params);
  params.AskForPath = true;
  const std::string missing = Out("brak");
  dialogs.Answers = {missing + "/faktura.pdf"};
  shown.Expect(IDOK, "Folder " + missing + " nie istnieje.");
  EXPECT_FALSE(SaveDocumentToPDF(Document("INV 7/2024", {"x"}), "", params, false));
  EXPECT_TRUE(shown.Done());
  EXPECT_TRUE(LastPrintError().empty()) << "told once, not again as a failure: " << LastPrintError();
  EXPECT_FALSE(std::filesystem::exists(missing));
  tvx::kit::KitServices().Reset();
}

TEST_F(PrintPipeline, InitialisesParameters) {
  TPDFParams params;
  params.AsGraphics = params.AskForPath = true;
  params.UsersPath = "kept";
  InitPDFParams(params);
  EXPECT_EQ(params.Orientation, 0);
  EXPECT_EQ(params.PageWidth, 210u);
  EXPECT_EQ(params.PageHeight, 297u);
  EXPECT_EQ(params.Resolution, 300u);
  EXPECT_FALSE(params.AsGraphics || params.AskForPath);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A5));
  printer.setPageOrientation(QPageLayout::Landscape);
  const tvx::TScopedPort<QPrinter*> printerPort(kCurrentPrinterPort, &printer);
  params.AsGraphics = true;
  InitPDFParamsFromPrinter(params);
  EXPECT_EQ(params.Orientation, 1);
  EXPECT_EQ(params.PageWidth, 148u);
  EXPECT_EQ(params.PageHeight, 210u);
  EXPECT_EQ(params.Resolution, 300u);
  EXPECT_FALSE(params.AsGraphics);
  EXPECT_EQ(params.UsersPath, "kept");
}

// A preview window standing in for the real one: draws every page it was handed.
class TFakePreview : public IPrintPreview {
public:
  bool Precise = false;
  int PageW = 0, PageH = 0;
  tvx::DOCRENDER* Params = nullptr;
  unsigned Obj = 0;
  std::string Title;
  std::vector<std::string> Script;
  int Shown = 0;
  unsigned PagesSeen = 0, Resolution = 0, PhysicalWidth = 0;
  QImage Page{100, 100, QImage::Format_RGB32};
  QPainter Canvas{&Page};

  void SetPrecisePreview(bool precise) override { Precise = precise; }
  void SetPage(int w, int h) override { PageW = w, PageH = h; }
  QPainter* GetPageCanvas() override { return &Canvas; }
  void SetRenderParams(tvx::DOCRENDER* p) override { Params = p; }
  void SetRendObj(unsigned obj) override { Obj = obj; }
  void SetTitle(const std::string& t) override { Title = t; }
  void SetScript(const std::vector<std::string>& s) override { Script = s; }
  int ShowModal() override {
    ++Shown;
    EXPECT_NE(Params, nullptr);
    if (Params) {
      Resolution = Params->uResolution;
      PhysicalWidth = Params->uPhysicalWidth;
      EXPECT_NE(Params->lpXMLBuffer, nullptr);
    }
    PagesSeen = tvx::DocRend_GetPageCount(Obj);
    if (tvx::TDocRenderer* r = tvx::DocRend_Object(Obj))
      for (unsigned p = 1; p <= PagesSeen; ++p) r->PaintPage(Canvas, p, 96);
    return mrOk;
  }
};

TEST_F(PrintPipeline, PreviewHandsThePaginatedDocumentToTheWindow) {
  QPrinter printer(QPrinter::HighResolution); // 1200 dpi
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const tvx::TScopedPort<QPrinter*> printerPort(kCurrentPrinterPort, &printer);
  const int screen = static_cast<int>(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInch()));

  TFakePreview precise;
  EXPECT_EQ(PreviewDocument(kFourPages, true, &precise, true), mrOk);
  EXPECT_EQ(precise.Shown, 1);
  EXPECT_TRUE(precise.Precise);
  EXPECT_EQ(precise.PagesSeen, 4u);
  EXPECT_EQ(precise.Title, "Faktura 1/2024");
  EXPECT_EQ(precise.Script, kFourPages);
  EXPECT_EQ(precise.Resolution, 600u);
  const QRect sheet = printer.pageLayout().fullRectPixels(printer.resolution());
  EXPECT_EQ(precise.PhysicalWidth, static_cast<unsigned>(sheet.width() * 600 / printer.logicalDpiY()));
  EXPECT_NEAR(precise.PhysicalWidth, 4960, 3); // 210 mm at 600 dpi
  EXPECT_EQ(precise.PageW, sheet.width() * screen / printer.logicalDpiY());
  // The renderer object lives until the window closes, not longer.
  EXPECT_EQ(tvx::DocRend_Object(precise.Obj), nullptr);

  TFakePreview plain;
  {
    const tvx::TScopedPort<IPrintPreview*> preview(kPrintPreviewPort, &plain);
    EXPECT_EQ(PreviewDocument(std::string(kFourPages[0] + kFourPages[1] + "<p>a</p></body></document>"), false), mrOk);
  }
  EXPECT_FALSE(plain.Precise);
  EXPECT_EQ(plain.Resolution, static_cast<unsigned>(screen));
  EXPECT_EQ(plain.PagesSeen, 1u);

  TFakePreview broken;
  EXPECT_EQ(PreviewDocument(std::string("<document>"), false, &broken), mrCancel);
  EXPECT_EQ(broken.Shown, 0);
  EXPECT_EQ(PreviewDocument(kFourPages, false), mrCancel); // no preview window installed
}

TEST_F(PrintPipeline, ProgressWindowTextsComeFromTheLanguage) {
  struct TLang {
    int Part1, Part2;
    const char* PdfCaption;
    const char* Cancel;
  };
  const std::uint32_t previous = GTL_GetActiveShell();
  for (const TLang& l :
       {TLang{10102, 10002, "Zapis do pliku PDF", "Anuluj"}, TLang{10103, 10003, "Saving as PDF", "Cancel"}}) {
    const std::uint32_t shell = GTL_CreateNewShell();
    GTL_ActivateShell(shell);
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({l.Part1, l.Part2}));
    TPreviewProgressWnd& wnd = PreviewProgressWnd();
    wnd.SetForPDF();
    EXPECT_EQ(wnd.windowTitle().toStdString(), l.PdfCaption);
    EXPECT_EQ(wnd.BCancel->text().toStdString(), l.Cancel);
    wnd.SetForPrinting();
    EXPECT_FALSE(wnd.MessageText().empty());
    EXPECT_EQ(wnd.CancelButton(), wnd.BCancel);
    EXPECT_NE(wnd.windowTitle().toStdString(), l.PdfCaption);
    // Every mode's texts fit the laid-out window.
    for (auto setFor :
         {&TPreviewProgressWnd::SetForPrinting, &TPreviewProgressWnd::SetForPreview, &TPreviewProgressWnd::SetForPDF}) {
      (wnd.*setFor)();
      wnd.show();
      TGuiDriver::ProcessEvents();
      EXPECT_EQ(UnfitTexts(&wnd), std::vector<std::string>{}) << l.Cancel;
      wnd.hide();
    }
    GTL_ActivateShell(previous);
    GTL_FreeShell(shell);
  }
}

} // namespace

TEST_F(PrintPipeline, TheKitWritesPdfFilesThroughThePipeline) {
  InstallKitPrinting();
  tvx::kit::IDocumentPrinting& printing = tvx::kit::DocumentPrinting();
  EXPECT_TRUE(printing.CanMakePdf());
  const tvx::testing::TTempFolder folder("tvx-kit-printing");
  const std::string path = folder.File("printed.pdf");
  tvx::kit::TPdfOutput output;
  EXPECT_TRUE(printing.SaveToPdf(Document("FV 1/2024", {"Jeden"}), path, output)) << LastPrintError();
  EXPECT_TRUE(std::filesystem::exists(path));
  tvx::Ports().Withdraw(tvx::kit::kDocumentPrintingPort);
}

// The printer setup dialog as the user answers it with "Print to file (PDF)" into a file.
class TPrintToFileSetup : public tvx::kit::IPrinterSetup {
public:
  explicit TPrintToFileSetup(std::string file) : FFile(std::move(file)) {}
  bool Setup(QWidget*, QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(FFile));
    return true;
  }

private:
  std::string FFile;
};

// The printer chosen in "Drukarka..." is kept in the settings: after a new start (the default
// printer made anew) the first print goes where the user chose, and a kept printer the system no
// longer has gives way to the system's default printer.
TEST_F(PrintPipeline, ThePrinterChosenInTheSetupIsKeptForTheNextStart) {
  struct TRestore {
    ~TRestore() {
      Settings().SetPrinterName("");
      Settings().SetPrintToFile(false);
      Settings().SetPrintFileName("");
      tvx::kit::PrintToFileChoice() = {};
      ForgetCurrentPrinter();
    }
  } restore;
  auto ownedDialogs = std::make_unique<TRecordingFileDialogs>();
  TRecordingFileDialogs& dialogs = *ownedDialogs;
  tvx::kit::KitServices().SetFileDialogs(std::move(ownedDialogs));
  tvx::kit::KitServices().SetPrinterSetup(std::make_unique<TPrintToFileSetup>(Out("wybrany.pdf")));
  ASSERT_TRUE(tvx::kit::SetUpPrinter(nullptr, CurrentPrinter()));
  EXPECT_TRUE(Settings().PrintToFile());
  EXPECT_EQ(Settings().PrintFileName(), Out("wybrany.pdf"));

  // A new start: the choice of the last run is gone from memory, the settings hold it.
  tvx::kit::PrintToFileChoice() = {};
  ForgetCurrentPrinter();
  EXPECT_EQ(CurrentPrinter().outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(CurrentPrinter().outputFileName().toStdString(), Out("wybrany.pdf"));
  EXPECT_TRUE(tvx::kit::PrintToFileChoice().Chosen);
  dialogs.Answers = {Out("KP 1_2024.pdf")};
  ASSERT_TRUE(PrintDocument(Document("KP 1/2024", {"Jeden"}), false)) << LastPrintError();
  EXPECT_EQ(PdfPages(Out("KP 1_2024.pdf")), 1);

  // A printer kept from before that the system no longer has: the system's default.
  Settings().SetPrintToFile(false);
  Settings().SetPrinterName("Drukarka, której już nie ma");
  tvx::kit::PrintToFileChoice() = {};
  ForgetCurrentPrinter();
  const QPrinter systemDefault(QPrinter::HighResolution);
  EXPECT_EQ(CurrentPrinter().outputFormat(), systemDefault.outputFormat());
  EXPECT_EQ(CurrentPrinter().printerName(), systemDefault.printerName());
  EXPECT_TRUE(CurrentPrinter().outputFileName().isEmpty());
  EXPECT_FALSE(tvx::kit::PrintToFileChoice().Chosen);
}

// A company made in the running program, whose settings name no printer, prints on the system's
// default: nothing of the other company's file (or printer) is proposed.
TEST_F(PrintPipeline, ANewCompanyInTheRunningProgramTakesNothingOfTheOthersPrinter) {
  struct TRestore {
    ~TRestore() {
      Settings().SetPrintToFile(false);
      Settings().SetPrintFileName("");
      tvx::kit::PrintToFileChoice() = {};
      ForgetCurrentPrinter();
    }
  } restore;
  ForgetCurrentPrinter();
  Settings().SetPrintToFile(true);
  Settings().SetPrintFileName(Out("firma A.pdf"));
  ASSERT_EQ(CurrentPrinter().outputFileName().toStdString(), Out("firma A.pdf"));
  ASSERT_TRUE(tvx::kit::PrintToFileChoice().Chosen);

  // The new company's settings, as made anew.
  Settings().SetPrintToFile(false);
  Settings().SetPrintFileName("");
  Settings().SetPrinterName("");
  const QPrinter systemDefault(QPrinter::HighResolution);
  EXPECT_TRUE(CurrentPrinter().outputFileName().isEmpty());
  EXPECT_FALSE(tvx::kit::PrintToFileChoice().Chosen);
  EXPECT_EQ(CurrentPrinter().printerName(), systemDefault.printerName());
}

TEST(PrinterChoice, TheKeptPrinterWhileTheSystemHasItElseTheDefault) {
  const struct {
    const char* Kept;
    QStringList Available;
    const char* Default;
    const char* Used;
  } cases[] = {
      {"Biuro", {"Biuro", "Magazyn"}, "Magazyn", "Biuro"},
      {"Stara", {"Biuro", "Magazyn"}, "Magazyn", "Magazyn"},
      {"", {"Biuro"}, "Biuro", "Biuro"},
      {"Stara", {}, "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PrinterToUse(c.Kept, c.Available, QString::fromUtf8(c.Default)), c.Used) << c.Kept;
}

// A print into a file chosen in the print dialog proposes each document's own name in the chosen
// folder; a file that exists is replaced only after the user's Yes.
TEST_F(PrintPipeline, PrintIntoAFileProposesEachDocumentsNameAndAsksBeforeReplacing) {
  auto ownedDialogs = std::make_unique<TRecordingFileDialogs>();
  TRecordingFileDialogs& dialogs = *ownedDialogs;
  tvx::kit::KitServices().SetFileDialogs(std::move(ownedDialogs));
  auto ownedBoxes = std::make_unique<tvx::kit::testing::TScriptedMessageBoxes>();
  tvx::kit::testing::TScriptedMessageBoxes& boxes = *ownedBoxes;
  tvx::kit::KitServices().SetMessageBoxes(std::move(ownedBoxes));
  struct TChoice {
    ~TChoice() { tvx::kit::PrintToFileChoice() = {}; }
  } choice;
  tvx::kit::PrintToFileChoice().Chosen = true;
  CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
  CurrentPrinter().setOutputFileName(QString::fromStdString(Out("wybrany.pdf")));

  dialogs.Answers = {Out("FV 1_2024.pdf"), Out("FV 2_2024.pdf")};
  ASSERT_TRUE(PrintDocument(Document("FV 1/2024", {"Jeden"}), false)) << LastPrintError();
  ASSERT_TRUE(PrintDocument(Document("FV 2/2024", {"Dwa", "Trzy"}), false)) << LastPrintError();
  EXPECT_EQ(dialogs.Proposed, (std::vector<std::string>{Out("FV 1_2024.pdf"), Out("FV 2_2024.pdf")}));
  EXPECT_EQ(PdfPages(Out("FV 1_2024.pdf")), 1);
  EXPECT_EQ(PdfPages(Out("FV 2_2024.pdf")), 2);

  // The kit's printing hands on the document's file name, which the dialog proposes in the folder.
  InstallKitPrinting();
  dialogs.Answers = {Out("FV_4_2024_7250000002.pdf")};
  ASSERT_TRUE(tvx::kit::DocumentPrinting().Print(Document("FV 4/2024", {"x"}), "FV_4_2024_7250000002"))
      << LastPrintError();
  tvx::Ports().Withdraw(tvx::kit::kDocumentPrintingPort);
  EXPECT_EQ(dialogs.Proposed.back(), Out("FV_4_2024_7250000002.pdf"));
  EXPECT_EQ(PdfPages(Out("FV_4_2024_7250000002.pdf")), 1);

  // A document printed into a file again proposes the next free name, not the file just written.
  dialogs.Answers = {std::nullopt};
  EXPECT_FALSE(PrintDocument(Document("FV 1/2024", {"Jeden"}), false));
  EXPECT_EQ(dialogs.Proposed.back(), Out("FV 1_2024 (1).pdf"));
  // Another's file chosen: "Nie" (the default) keeps it and brings the dialog back on the next
  // free name, "Tak" replaces it.
  dialogs.Answers = {Out("FV 1_2024.pdf"), Out("FV 1_2024.pdf")};
  boxes.Expect(IDNO);
  boxes.Expect(IDYES);
  ASSERT_TRUE(PrintDocument(Document("FV 3/2024", {"a", "b", "c"}), false)) << LastPrintError();
  EXPECT_TRUE(boxes.Done());
  EXPECT_EQ(dialogs.Proposed.back(), Out("FV 1_2024 (1).pdf"));
  ASSERT_EQ(boxes.Shown().size(), 2u);
  EXPECT_EQ(boxes.Shown()[0].Flags & MB_DEFMASK, MB_DEFBUTTON2);
  EXPECT_EQ(PdfPages(Out("FV 1_2024.pdf")), 3);
}

// The system's print service as a test has it: the jobs it takes, with the text of their pages,
// and the state it reports of the queue.
class TRecordingPrintService : public IPrintService {
public:
  QStringList Printers() override { return {QStringLiteral("Biuro")}; }
  QString DefaultPrinter() override { return QStringLiteral("Biuro"); }
  bool Submit(const TPrintJob& job, std::string&) override {
    Jobs.push_back(job);
    Texts.push_back(RunTool("pdftotext -layout " + Quoted(job.File) + " -"));
    return true;
  }
  TQueueState QueueState(const std::string& printer) override {
    Asked.push_back(printer);
    return Queue;
  }
  std::vector<TPrintJob> Jobs;
  std::vector<std::string> Texts;
  std::vector<std::string> Asked;
  TQueueState Queue;
};

// The printer dialog as the user leaves it: "Strony od .. do ..", or a choice that changes the
// printer and is then cancelled.
class TScriptedSetup : public tvx::kit::IPrinterSetup {
public:
  bool Setup(QWidget*, QPrinter& printer) override {
    ++Shown;
    ShownFile = printer.outputFileName().toStdString();
    ShownDocName = printer.docName().toStdString();
    ShownFormat = printer.outputFormat();
    if (From) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(From, To);
    }
    if (!Ranges.isEmpty()) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setPageRanges(QPageRanges::fromString(Ranges));
    }
    if (!OtherFile.empty()) printer.setOutputFileName(QString::fromStdString(OtherFile));
    if (OtherCopies) printer.setCopyCount(OtherCopies);
    return Confirm;
  }
  int From = 0, To = 0;
  QString Ranges;        // "Strony" typed as runs of pages
  std::string OtherFile; // the file the user picks in the dialog
  int OtherCopies = 0;
  bool Confirm = true;
  int Shown = 0;
  std::string ShownFile;    // what the dialog was opened on
  std::string ShownDocName; // the name it proposes for a file
  QPrinter::OutputFormat ShownFormat = QPrinter::NativeFormat;
};

// Prints through the service layer: the program's printer is no printer of the toolkit's, so that
// every print on it goes to the print service as a job.
class PrintServiceJobs : public PrintPipeline {
protected:
  void SetUp() override {
    PrintPipeline::SetUp();
    OwnPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& printer = *OwnPrinter;
    printer.setOutputFormat(QPrinter::PdfFormat);
    tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, &printer);
    tvx::Ports().Provide<IPrintService*>(kPrintServicePort, &Service);
    InstallKitPrinting();
    auto setup = std::make_unique<TScriptedSetup>();
    Setup = setup.get();
    tvx::kit::KitServices().SetPrinterSetup(std::move(setup));
    auto boxes = std::make_unique<tvx::kit::testing::TScriptedMessageBoxes>();
    Boxes = boxes.get();
    tvx::kit::KitServices().SetMessageBoxes(std::move(boxes));
  }
  void TearDown() override {
    tvx::Ports().Withdraw(tvx::kit::kDocumentPrintingPort);
    tvx::Ports().Withdraw(kPrintServicePort);
    tvx::Ports().Withdraw(kCurrentPrinterPort);
    Settings().SetPrinterName("");
    Settings().SetPrintToFile(false);
    Settings().SetPrintFileName("");
    tvx::kit::PrintToFileChoice() = {};
    ForgetCurrentPrinter();
    PrintPipeline::TearDown();
  }
  // The pages of a job's text: pdftotext ends each with a form feed.
  static int Pages(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\f')); }

  std::unique_ptr<QPrinter> OwnPrinter; // made once the application is there
  TRecordingPrintService Service;
  TScriptedSetup* Setup = nullptr;
  tvx::kit::testing::TScriptedMessageBoxes* Boxes = nullptr;
};

// "Strony od 2 do 2" chosen in the printer dialog is what the service gets, for the print that
// follows alone (the dialog then shows every page again); in a run of prints, for each of them.
TEST_F(PrintServiceJobs, ThePagesTheDialogChoseAreSentForThePrintTheyWereChosenFor) {
  struct TCase {
    const char* Name;
    int From, To;
    const char* Ranges;
    std::vector<const char*> Sent, NotSent;
  };
  const TCase cases[] = {
      {"pages 2 to 2", 2, 2, "", {"Dwa"}, {"Jeden", "Trzy"}},
      {"pages 3 to 9", 3, 9, "", {"Trzy", "Cztery"}, {"Dwa"}},
      {"pages 1 and 3", 0, 0, "1,3", {"Jeden", "Trzy"}, {"Dwa", "Cztery"}},
      {"pages 2 to 3", 0, 0, "2-3", {"Dwa", "Trzy"}, {"Jeden", "Cztery"}},
      {"pages 4 and 2", 0, 0, "4,2", {"Cztery", "Dwa"}, {"Jeden", "Trzy"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Service.Texts.clear();
    Setup->From = c.From;
    Setup->To = c.To;
    Setup->Ranges = QString::fromUtf8(c.Ranges);
    ASSERT_TRUE(tvx::kit::SetUpPrinter(nullptr, CurrentPrinter()));
    ASSERT_TRUE(PrintDocument(kFourPages, false)) << LastPrintError();
    ASSERT_TRUE(PrintDocument(kFourPages, false)) << LastPrintError();
    ASSERT_EQ(Service.Texts.size(), 2u);
    const std::string& sent = Service.Texts[0];
    EXPECT_EQ(Pages(sent), static_cast<int>(c.Sent.size())) << sent;
    for (const char* page : c.Sent) EXPECT_NE(sent.find(page), std::string::npos) << page << " in " << sent;
    for (const char* page : c.NotSent) EXPECT_EQ(sent.find(page), std::string::npos) << page << " in " << sent;
    EXPECT_EQ(Pages(Service.Texts[1]), 4) << "the next print prints every page";
    EXPECT_EQ(CurrentPrinter().printRange(), QPrinter::AllPages) << "and the dialog shows every page";
  }

  // Pages past the printout's end are refused, named in the user's words, and nothing is sent.
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolish);
  for (const char* ranges : {"1,5", "5-6", "2,7-8"}) {
    SCOPED_TRACE(ranges);
    Service.Texts.clear();
    Setup->From = Setup->To = 0;
    Setup->Ranges = QString::fromUtf8(ranges);
    ASSERT_TRUE(tvx::kit::SetUpPrinter(nullptr, CurrentPrinter()));
    EXPECT_FALSE(PrintDocument(kFourPages, false));
    const std::string beyond = std::string(ranges).substr(std::string(ranges).find_first_of("57"));
    EXPECT_EQ(LastPrintError(),
              "wybrane w oknie „Drukarka...” strony " + beyond + " wykraczają poza wydruk (liczba stron wydruku: 4)");
    EXPECT_TRUE(Service.Texts.empty());
  }

  // A run of prints (a list's batch): each document prints the pages chosen, until the run ends.
  Service.Texts.clear();
  Setup->Ranges.clear();
  Setup->From = Setup->To = 2;
  ASSERT_TRUE(tvx::kit::SetUpPrinter(nullptr, CurrentPrinter()));
  {
    const tvx::kit::TOutputRun run;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PrintDocument(kFourPages, false)) << LastPrintError();
  }
  ASSERT_EQ(Service.Texts.size(), 3u);
  for (const std::string& text : Service.Texts) EXPECT_EQ(Pages(text), 1) << text;
  EXPECT_EQ(CurrentPrinter().printRange(), QPrinter::AllPages);
}

// A job the service took into a stopped queue is told: the printer is stopped, why the service
// says, and the job waits in the queue; once a run of prints. A queue that prints says nothing.
TEST_F(PrintServiceJobs, AJobForAStoppedQueueIsToldWithTheServicesReasonOnceARun) {
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolish);
  ASSERT_TRUE(PrintDocument(kFourPages, false)) << LastPrintError();
  EXPECT_TRUE(Boxes->Shown().empty()) << "a queue that prints says nothing";

  Service.Queue = {true, "Brak papieru"};
  Boxes->Expect(IDOK, "Drukarka „Biuro” jest zatrzymana: Brak papieru.");
  EXPECT_TRUE(PrintDocument(kFourPages, false)) << "the job was taken: " << LastPrintError();
  ASSERT_EQ(Boxes->Shown().size(), 1u);
  EXPECT_NE(Boxes->Shown().back().Text.find("czeka w jej kolejce"), std::string::npos) << Boxes->Shown().back().Text;
  EXPECT_EQ(Service.Asked.back(), "Biuro");

  Boxes->Expect(IDOK, "jest zatrzymana: Brak papieru");
  {
    const tvx::kit::TOutputRun run;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(PrintDocument(kFourPages, false));
  }
  EXPECT_EQ(Boxes->Shown().size(), 2u) << "told once for the run of three";
  EXPECT_EQ(Service.Jobs.size(), 5u);
  EXPECT_TRUE(Boxes->Done());
}

// "Anuluj" in the printer dialog changes nothing, whatever the dialog showed meanwhile: the next
// print and the next dialog are on the file (or printer) in use.
TEST_F(PrintServiceJobs, TheDialogsCancelChangesNothingAndTheNextDialogOpensOnTheFileInUse) {
  Settings().SetPrintToFile(true);
  Settings().SetPrintFileName(Out("w uzyciu.pdf"));
  QPrinter& printer = *OwnPrinter;
  printer.setOutputFileName(QString::fromStdString(Out("w uzyciu.pdf")));
  printer.setCopyCount(1);
  Setup->OtherFile = Out("inny.pdf");
  Setup->OtherCopies = 3;
  Setup->Confirm = false;
  EXPECT_FALSE(tvx::kit::SetUpPrinter(nullptr, CurrentPrinter()));
  EXPECT_EQ(printer.outputFileName().toStdString(), Out("w uzyciu.pdf"));
  EXPECT_EQ(printer.copyCount(), 1);
  EXPECT_EQ(Settings().PrintFileName(), Out("w uzyciu.pdf"));
  EXPECT_FALSE(tvx::kit::SetUpPrinter(nullptr, CurrentPrinter()));
  EXPECT_EQ(Setup->ShownFile, Out("w uzyciu.pdf")) << "the dialog opens on the file in use";
  EXPECT_EQ(Setup->ShownFormat, QPrinter::PdfFormat);
}

// A user's "Anuluj" at a print's question prints nothing and tells it as such: a run ends there,
// counting nothing failed.
TEST_F(PrintServiceJobs, ACancelledQuestionIsACancelledPrintNotAFailedOne) {
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolish);
  Settings().SetPrinterName("Magazyn"); // gone: the question offers the service's default
  Boxes->Expect(IDCANCEL, "Magazyn");
  EXPECT_FALSE(PrintDocument(kFourPages, false));
  EXPECT_TRUE(LastPrintCancelled());
  EXPECT_TRUE(LastPrintError().empty()) << LastPrintError();
  EXPECT_TRUE(Service.Jobs.empty());
  Boxes->Expect(IDOK, "Magazyn");
  EXPECT_TRUE(PrintDocument(kFourPages, false));
  EXPECT_FALSE(LastPrintCancelled());
}

// The program's own print dialog: opened after a print into a file, it shows the file entry with
// the file (not the system's default printer); its copies say that they count the whole document.
TEST_F(PrintPipeline, TheRealPrinterDialogOpensOnTheFileAndSaysWhatItsCopiesCount) {
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolish);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(Out("faktura.pdf")));
  const std::unique_ptr<QPrintDialog> dialog = tvx::kit::MakePrinterDialog(nullptr, printer);
  auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
  auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
  ASSERT_TRUE(printers && file);
  EXPECT_EQ(printers->currentIndex(), printers->count() - 1) << printers->currentText().toStdString();
  EXPECT_EQ(file->text().toStdString(), Out("faktura.pdf"));
  EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat) << "the dialog's making leaves the printer as it was";
  EXPECT_EQ(printer.outputFileName().toStdString(), Out("faktura.pdf"));
  auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
  ASSERT_TRUE(copies);
  bool labelled = false;
  for (QLabel* label : dialog->findChildren<QLabel*>())
    if (label->buddy() == copies) labelled = label->text() == QStringLiteral("Egzemplarze dokumentu:");
  EXPECT_TRUE(labelled);
  EXPECT_NE(copies->toolTip().toStdString().find("kopia"), std::string::npos);
}

// The dialog's black and white and its last page first go with the job to the service, which
// applies them; the pages themselves are the document's.
TEST_F(PrintServiceJobs, TheDialogsColourAndPageOrderGoWithTheJob) {
  using TOptions = std::vector<std::pair<std::string, std::string>>;
  ASSERT_TRUE(PrintDocument(kFourPages, false)) << LastPrintError();
  OwnPrinter->setColorMode(QPrinter::GrayScale);
  OwnPrinter->setPageOrder(QPrinter::LastPageFirst);
  ASSERT_TRUE(PrintDocument(kFourPages, false)) << LastPrintError();
  ASSERT_EQ(Service.Jobs.size(), 2u);
  EXPECT_EQ(Service.Jobs[0].Options, TOptions{});
  EXPECT_EQ(Service.Jobs[1].Options, (TOptions{{"print-color-mode", "monochrome"}, {"outputorder", "reverse"}}));
}

// The file the printer dialog proposes is named after the document it is opened for; without one
// (a document not saved, a list), after no other document: not the one printed last.
TEST_F(PrintServiceJobs, TheDialogProposesTheFileOfItsOwnDocumentOnly) {
  CurrentPrinter().setDocName(QStringLiteral("FV 7/2024")); // as a print into a file leaves it
  ASSERT_TRUE(tvx::kit::SetUpPrinter(nullptr, CurrentPrinter(), "FV_8_2024"));
  EXPECT_EQ(Setup->ShownDocName, "FV_8_2024.pdf");
  ASSERT_TRUE(tvx::kit::SetUpPrinter(nullptr, CurrentPrinter()));
  EXPECT_EQ(Setup->ShownDocName, "") << "not the document printed last";
  EXPECT_EQ(CurrentPrinter().docName().toStdString(), "FV 7/2024") << "the job's own name stays";
}

// The system's service, asked of a queue it does not have (or while it does not run), tells no
// stopped queue.
TEST(SystemPrintService, AQueueItDoesNotHaveIsNoStoppedOne) {
  const TQueueState state = PrintService().QueueState("tvx-no-such-queue");
  EXPECT_FALSE(state.Stopped);
  EXPECT_TRUE(state.Reason.empty());
}

// A run of prints into files asks for the first document's file; the others go into its folder,
// each under its own name, never over a file there. "Anuluj" at the first asks nothing more.
TEST_F(PrintPipeline, ARunOfPrintsIntoFilesAsksOnceAndNamesEachDocument) {
  auto ownedDialogs = std::make_unique<TRecordingFileDialogs>();
  TRecordingFileDialogs& dialogs = *ownedDialogs;
  tvx::kit::KitServices().SetFileDialogs(std::move(ownedDialogs));
  InstallKitPrinting();
  struct TChoice {
    ~TChoice() {
      tvx::kit::PrintToFileChoice() = {};
      tvx::Ports().Withdraw(tvx::kit::kDocumentPrintingPort);
    }
  } choice;
  tvx::kit::PrintToFileChoice().Chosen = true;
  CurrentPrinter().setOutputFormat(QPrinter::PdfFormat);
  CurrentPrinter().setOutputFileName(QString::fromStdString(Out("wybrany.pdf")));
  WriteFile(Out("FV 3_2024.pdf"), "a file of before");

  dialogs.Answers = {Out("pierwszy.pdf")};
  {
    const tvx::kit::TOutputRun run;
    for (const char* number : {"FV 1/2024", "FV 2/2024", "FV 3/2024"})
      ASSERT_TRUE(PrintDocument(Document(number, {"Jeden"}), false)) << LastPrintError();
  }
  EXPECT_EQ(dialogs.Proposed.size(), 1u) << "asked once";
  EXPECT_EQ(PdfPages(Out("pierwszy.pdf")), 1);
  EXPECT_EQ(PdfPages(Out("FV 2_2024.pdf")), 1);
  EXPECT_EQ(ReadAll(Out("FV 3_2024.pdf")), "a file of before");
  EXPECT_EQ(PdfPages(Out("FV 3_2024 (1).pdf")), 1);

  // The next run asks again; its "Anuluj" is a cancelled print.
  dialogs.Answers = {std::nullopt};
  {
    const tvx::kit::TOutputRun run;
    EXPECT_FALSE(PrintDocument(Document("FV 4/2024", {"Jeden"}), false));
    EXPECT_TRUE(LastPrintCancelled());
  }
  EXPECT_EQ(dialogs.Proposed.size(), 2u);

  // A run right after the printer dialog took a file: the first document goes into it, those
  // after it into its folder, each under its own name, a file that is there kept; nothing asked.
  CurrentPrinter().setOutputFileName(QString::fromStdString(Out("wybrany.pdf")));
  tvx::kit::PrintToFileChoice().Taken = Out("wybrany.pdf");
  WriteFile(Out("FV 6_2024.pdf"), "a file of before");
  {
    const tvx::kit::TOutputRun run;
    for (const char* number : {"FV 5/2024", "FV 6/2024", "FV 7/2024"})
      ASSERT_TRUE(PrintDocument(Document(number, {"Jeden", "Dwa"}), false)) << LastPrintError();
  }
  EXPECT_EQ(dialogs.Proposed.size(), 2u) << "nothing asked";
  EXPECT_EQ(PdfPages(Out("wybrany.pdf")), 2);
  EXPECT_EQ(ReadAll(Out("FV 6_2024.pdf")), "a file of before");
  EXPECT_EQ(PdfPages(Out("FV 6_2024 (1).pdf")), 2);
  EXPECT_EQ(PdfPages(Out("FV 7_2024.pdf")), 2);
}

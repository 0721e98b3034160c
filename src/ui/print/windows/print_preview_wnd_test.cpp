#include "ui/print/windows/print_preview_wnd.h"

#include "core/translation/translation.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/print/windows/preview_rules.h"
#include "ui/print/windows/print_range_wnd.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;

// ---- the rules

TEST(PreviewRules, TheScaleTextGivesTheNumberOfItsDigits) {
  const struct {
    const char* Text;
    long long Number;
  } cases[] = {
      {"abc", 0},     {"", 0},     {"0", 0},    {"000", 0},      {"7", 7},
      {"150 %", 150}, {"1,5", 15}, {"90%", 90}, {"a1b2c3", 123}, {"99999999999999999999999", 9223372036854775807LL}};
  for (const auto& c : cases) EXPECT_EQ(ScaleTextNumber(c.Text), c.Number) << c.Text;
}

TEST(PreviewRules, ScalesAreClampedAndZoomedInAdditiveSteps) {
  EXPECT_DOUBLE_EQ(ClampScale(0.07, kMinPreviewScale, kMaxPreviewScale), 0.25);
  EXPECT_DOUBLE_EQ(ClampScale(20, kMinPreviewScale, kMaxPreviewScale), 5.0);
  EXPECT_DOUBLE_EQ(ClampScale(0.9, kMinPreviewScale, kMaxPreviewScale), 0.9);
  EXPECT_DOUBLE_EQ(ZoomedIn(4.9, kMaxPreviewScale), 5.0);
  EXPECT_DOUBLE_EQ(ZoomedIn(1.1, kMaxPreviewScale), 1.35);
  EXPECT_DOUBLE_EQ(ZoomedOut(0.3, kMinPreviewScale), 0.25);
  EXPECT_DOUBLE_EQ(ZoomedOut(1.0, kMinPreviewScale), 0.75);
  EXPECT_EQ(ScaleText(0.9), "90%");
  EXPECT_EQ(ScaleText(1.35), "135%");
  EXPECT_EQ(ScaleText(0.1999), "19%");
}

TEST(PreviewRules, PageButtonsByPageAndCount) {
  const struct {
    unsigned Current, Count;
    TPageButtons Buttons;
  } cases[] = {{0, 0, {}},
               {0, 1, {}},
               {0, 44, {false, false, true, true}},
               {21, 44, {true, true, true, true}},
               {43, 44, {true, true, false, false}}};
  for (const auto& c : cases) EXPECT_EQ(PageButtons(c.Current, c.Count), c.Buttons) << c.Current << " of " << c.Count;
}

TEST(PreviewRules, FitKeepsTheProportionsAndIsNotClamped) {
  EXPECT_NEAR(FitScale(400, 200, 794, 1123), 200.0 / 1123, 0.002);
  EXPECT_NEAR(FitScale(2000, 4000, 794, 1123), 2000.0 / 794, 0.003);
  EXPECT_EQ(FitScale(400, 200, 0, 1123), 0);
}

TEST(PreviewRules, EachAxisOfTheSheetUsesItsOwnResolution) {
  // A printer of 600 x 300 dpi: an A4 sheet of 4960 x 3508 device pixels.
  EXPECT_EQ(SheetAtResolution(4960, 3508, 600, 300, 96), (TPixelSize{793, 1122}));
  EXPECT_EQ(SheetAtResolution(4960, 7016, 600, 600, 300), (TPixelSize{2480, 3508}));
  EXPECT_EQ(SheetAtResolution(4960, 7016, 0, 600, 300), (TPixelSize{}));
}

// ---- the window

class PrintPreview : public TPrintWindowsTest {
protected:
  // Shows the document in the window; the script drives it and must close it.
  int Preview(const std::vector<std::string>& markup, std::function<void(TPrintPreviewWnd&)> script) {
    Driver.ExpectModal<TPrintPreviewWnd>(std::move(script));
    return PreviewDocument(markup, /*showProgress=*/false, &Wnd);
  }

  static std::string Label(TPrintPreviewWnd& w) { return TGuiDriver::Text(TGuiDriver::Find(&w, "LPageNumber")); }
  static TPageButtons Buttons(TPrintPreviewWnd& w) {
    const auto on = [&w](const char* name) { return TGuiDriver::Find(&w, name)->isEnabled(); };
    EXPECT_EQ(on("BPrevious"), TGuiDriver::Find(&w, "UpPanel/SBUp")->isEnabled());
    EXPECT_EQ(on("BNext"), TGuiDriver::Find(&w, "DownPanel/SBDown")->isEnabled());
    return {on("BFirst"), on("BPrevious"), on("BNext"), on("BLast")};
  }
  // Types the text into the scale box and presses Enter.
  static void EnterScale(TPrintPreviewWnd& w, const std::string& text) {
    auto* box = TGuiDriver::Find<QComboBox>(&w, "CBScale");
    box->setEditText(QString());
    TGuiDriver::Type(box, QString::fromStdString(text));
    TGuiDriver::Key(box, Qt::Key_Return);
  }
  static std::string ScaleBoxText(TPrintPreviewWnd& w) {
    return TGuiDriver::Find<QComboBox>(&w, "CBScale")->currentText().toStdString();
  }

  TPrintPreviewWnd Wnd;
};

TEST_F(PrintPreview, PagesThroughTheDocumentWithTheButtonsOfEachPage) {
  const int result = Preview(Pages(44), [](TPrintPreviewWnd& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Podgląd wydruku [Faktura 44/2024]");
    EXPECT_EQ(Label(w), "Strona 1 z 44");
    EXPECT_EQ(Buttons(w), (TPageButtons{false, false, true, true}));
    Press(&w, "BNext");
    EXPECT_EQ(Label(w), "Strona 2 z 44");
    EXPECT_EQ(Buttons(w), (TPageButtons{true, true, true, true}));
    Press(&w, "BLast");
    EXPECT_EQ(Label(w), "Strona 44 z 44");
    EXPECT_EQ(Buttons(w), (TPageButtons{true, true, false, false}));
    Press(&w, "BPrevious");
    EXPECT_EQ(w.CurrentPage(), 42u);
    Press(&w, "BFirst");
    EXPECT_EQ(Label(w), "Strona 1 z 44");
    EXPECT_FALSE(TGuiDriver::Find(&w, "BRange")->isEnabled());
    TGuiDriver::SaveScreenshot(&w, "print_preview_wnd.png");
    Press(&w, "BPrint");
  });
  EXPECT_EQ(result, mrOk);
}

// A document printed as an original and a copy numbers each copy's pages on the page; the bar
// counts them as the page does.
TEST_F(PrintPreview, TheBarCountsACopysPagesAsThePageDoes) {
  std::vector<std::string> markup{"<document><head><title>FV 3/2024</title></head><body>"};
  for (int copy = 0; copy < 2; ++copy) {
    if (copy) markup.push_back("<pagebreak />");
    markup.push_back("<textfield position=\"absolute\" filltype=\"sectionpages\" format=\"Strona %1 z %2\" "
                     "left=\"10mm\" width=\"100mm\" top=\"5mm\" />");
    markup.push_back("<table><columns><col width=\"100%\" /></columns>");
    for (int r = 0; r < 120; ++r) markup.push_back("<trow><tcell>Towar " + std::to_string(r + 1) + "</tcell></trow>");
    markup.push_back("</table>");
  }
  markup.push_back("</body></document>");
  Preview(markup, [](TPrintPreviewWnd& w) {
    const unsigned copyPages = w.PageCount() / 2;
    ASSERT_GE(copyPages, 2u);
    const std::string last = "Strona " + std::to_string(copyPages) + " z " + std::to_string(copyPages);
    EXPECT_EQ(Label(w), "Strona 1 z " + std::to_string(copyPages));
    Press(&w, "BLast");
    EXPECT_EQ(Label(w), last) << "the copy's last page";
    for (unsigned i = 1; i < copyPages; ++i) Press(&w, "BPrevious");
    EXPECT_EQ(Label(w), "Strona 1 z " + std::to_string(copyPages)) << "the copy's first page";
    Press(&w, "BPrevious");
    EXPECT_EQ(Label(w), last) << "the original's last page";
    Press(&w, "BClose");
  });
}

// A document without a title: the caption has no empty brackets, in either language.
TEST_F(PrintPreview, AnUntitledDocumentsCaptionHasNoEmptyBrackets) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Polish");
    UseLanguage(english);
    Preview({"<document><body><p>Treść</p></body></document>"}, [english](TPrintPreviewWnd& w) {
      EXPECT_EQ(w.windowTitle().toStdString(), english ? "Print preview" : "Podgląd wydruku");
      Press(&w, "BClose");
    });
  }
}

TEST_F(PrintPreview, AOnePageDocumentHasNoPageButtons) {
  Preview(Pages(1), [](TPrintPreviewWnd& w) {
    EXPECT_EQ(Label(w), "Strona 1 z 1");
    EXPECT_EQ(Buttons(w), TPageButtons{});
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, EveryShowStartsOnTheFirstPageAtFullSize) {
  Preview(Pages(3), [](TPrintPreviewWnd& w) {
    Press(&w, "BLast");
    Press(&w, "SBZoomIn");
    Press(&w, "BClose");
  });
  Preview(Pages(3), [](TPrintPreviewWnd& w) {
    EXPECT_EQ(Label(w), "Strona 1 z 3");
    EXPECT_DOUBLE_EQ(w.Scale(), 1.0);
    EXPECT_EQ(ScaleBoxText(w), "100%");
    EXPECT_EQ(TGuiDriver::Find<QComboBox>(&w, "CBScale")->count(), 10);
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, TheScaleBoxTakesTheDigitsOfItsText) {
  Preview(Pages(2), [](TPrintPreviewWnd& w) {
    const struct {
      const char* Typed;
      double Scale;
      const char* Shown;
    } cases[] = {{"abc", 1.0, "abc"},  {"0", 1.0, "0"},     {"7", 0.25, "25%"},
                 {"600", 5.0, "500%"}, {"90%", 0.9, "90%"}, {"150 %", 1.5, "150%"}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.Typed);
      EnterScale(w, c.Typed);
      EXPECT_DOUBLE_EQ(w.Scale(), c.Scale);
      EXPECT_EQ(ScaleBoxText(w), c.Shown);
      EXPECT_TRUE(w.isVisible()) << "Enter in the scale box does not close the window";
    }
    // The page image follows the scale.
    EXPECT_EQ(TGuiDriver::Find(&w, "ScrollBox/Image")->width(), static_cast<int>(w.PageWidth() * 1.5));
    // A choice from the list keeps the item chosen.
    auto* box = TGuiDriver::Find<QComboBox>(&w, "CBScale");
    box->setCurrentIndex(6);
    emit box->activated(6);
    EXPECT_DOUBLE_EQ(w.Scale(), 2.0);
    EXPECT_EQ(box->currentIndex(), 6);
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, ZoomStopsAtTheLimitsAndDisablesItsButton) {
  Preview(Pages(2), [](TPrintPreviewWnd& w) {
    auto* in = TGuiDriver::Find<QAbstractButton>(&w, "SBZoomIn");
    auto* out = TGuiDriver::Find<QAbstractButton>(&w, "SBZoomOut");
    EnterScale(w, "490");
    TGuiDriver::Click(in);
    EXPECT_DOUBLE_EQ(w.Scale(), 5.0);
    EXPECT_FALSE(in->isEnabled());
    EXPECT_TRUE(out->isEnabled());
    EnterScale(w, "30");
    TGuiDriver::Click(out);
    EXPECT_DOUBLE_EQ(w.Scale(), 0.25);
    EXPECT_FALSE(out->isEnabled());
    EXPECT_TRUE(in->isEnabled());
    EnterScale(w, "110");
    TGuiDriver::Click(in);
    EXPECT_DOUBLE_EQ(w.Scale(), 1.35);
    EXPECT_EQ(ScaleBoxText(w), "135%");
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, FitOnASmallWindowMayGoBelowTheLeastScale) {
  // A sheet much larger than the window (A1) makes the window small beside it.
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setPageSize(QPageSize(QPageSize::A1));
  const tvx::TScopedPort<QPrinter*> printerPort(kCurrentPrinterPort, &printer);
  Preview(Pages(2), [](TPrintPreviewWnd& w) {
    const QSize area = TGuiDriver::Find<QScrollArea>(&w, "ScrollBox")->viewport()->size();
    Press(&w, "SBFit");
    EXPECT_LT(w.Scale(), 0.25);
    EXPECT_NEAR(w.Scale(), FitScale(area.width(), area.height(), w.PageWidth(), w.PageHeight()), 1e-9);
    EXPECT_FALSE(TGuiDriver::Find(&w, "SBZoomOut")->isEnabled());
    EXPECT_TRUE(TGuiDriver::Find(&w, "SBZoomIn")->isEnabled());
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, TheWheelScrollsThePageByItsDelta) {
  Preview(Pages(2), [](TPrintPreviewWnd& w) {
    EnterScale(w, "300");
    QScrollBar* bar = TGuiDriver::Find<QScrollArea>(&w, "ScrollBox")->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 240);
    QWidget* image = TGuiDriver::Find(&w, "ScrollBox/Image");
    const auto wheel = [image](int delta) {
      QWheelEvent event(QPointF(10, 10), image->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(image, &event);
    };
    wheel(-240);
    EXPECT_EQ(bar->value(), 240);
    wheel(120);
    EXPECT_EQ(bar->value(), 120);
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, CloseAndEscapeAndTheTitleBarCancelPrintPrints) {
  const struct {
    const char* How;
    std::function<void(TPrintPreviewWnd&)> Close;
    int Result;
  } cases[] = {
      {"Zamknij", [](TPrintPreviewWnd& w) { Press(&w, "BClose"); }, mrCancel},
      {"Esc", [](TPrintPreviewWnd& w) { TGuiDriver::Key(&w, Qt::Key_Escape); }, mrCancel},
      {"title bar", [](TPrintPreviewWnd& w) { TGuiDriver::CloseByTitleBar(&w); }, mrCancel},
      {"Drukuj", [](TPrintPreviewWnd& w) { Press(&w, "BPrint"); }, mrOk},
  };
  for (const auto& c : cases) EXPECT_EQ(Preview(Pages(2), c.Close), c.Result) << c.How;
}

TEST_F(PrintPreview, APrinterChosenWithoutPaperChangeOnlyChangesThePrinter) {
  Preview(Pages(3), [this](TPrintPreviewWnd& w) {
    Press(&w, "BNext");
    Press(&w, "BPrinter");
    EXPECT_EQ(Services.PrinterSetup->Shown, 1);
    EXPECT_EQ(Label(w), "Strona 2 z 3");
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, APaperChangeRewritesAndPaginatesTheDocumentAgain) {
  Wnd.SetAllowPaperSizeChange(true);
  Wnd.SetOnPageSizeChange([](TPrintPreviewWnd&, std::vector<std::string>& script) { script = Pages(5); });
  Preview(Pages(3), [](TPrintPreviewWnd& w) {
    Press(&w, "BLast");
    Press(&w, "BPrinter");
    EXPECT_EQ(Label(w), "Strona 1 z 5");
    EXPECT_EQ(w.windowTitle().toStdString(), "Podgląd wydruku [Faktura 5/2024]");
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, TheRangeDialogGivesThePagesChosen) {
  Wnd.SetAllowPrintRange(true);
  const auto chooseRange = [](TPrintRangeWnd& r) {
    EXPECT_EQ(r.GetMaxPage(), 44);
    EXPECT_FALSE(TGuiDriver::Find(&r, "EFrom")->isEnabled());
    Press(&r, "RBPageNums");
    EXPECT_TRUE(TGuiDriver::Find(&r, "EFrom")->isEnabled());
    r.SetPageFrom(3);
    r.SetPageTo(2);
    Press(&r, "BOK");
    EXPECT_TRUE(r.isVisible()) << "a range from 3 to 2 is refused";
    r.SetPageTo(3);
    Press(&r, "BOK");
  };
  Services.Boxes->Expect(IDOK, "Strona od nie może być większa niż strona do.");
  Preview(Pages(44), [&](TPrintPreviewWnd& w) {
    EXPECT_TRUE(TGuiDriver::Find(&w, "BRange")->isEnabled());
    Driver.ExpectModal<TPrintRangeWnd>(chooseRange);
    Press(&w, "BRange");
    EXPECT_EQ(w.PageFrom(), 3u);
    EXPECT_EQ(w.PageTo(), 3u);
    Press(&w, "BPrint");
  });
  // The next show starts from every page, the dialog from "Wszystko".
  Preview(Pages(44), [](TPrintPreviewWnd& w) {
    EXPECT_EQ(w.PageFrom(), 0u);
    EXPECT_EQ(PrintRangeWnd().GetPrintRange(), TPrintRange::prAllPages);
    Press(&w, "BClose");
  });
}

TEST_F(PrintPreview, TextsFitAndHaveTheirKeysInBothLanguages) {
  TPrintRangeWnd range;
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Polish");
    UseLanguage(english);
    for (TBaseForm* form : std::initializer_list<TBaseForm*>{&Wnd, &range}) {
      EXPECT_EQ(MissingDesignKeys(*form, tvx::kit::ActiveLanguageLookup()), std::vector<std::string>{});
      tvx::kit::UpdateFormTexts(*form);
    }
    Preview(Pages(2), [english](TPrintPreviewWnd& w) {
      EXPECT_EQ(Label(w), english ? "Page 1 of 2" : "Strona 1 z 2");
      EXPECT_EQ(UnfitTexts(&w), std::vector<std::string>{});
      Press(&w, "BClose");
    });
    range.show();
    EXPECT_EQ(UnfitTexts(&range), std::vector<std::string>{});
    range.hide();
  }
}

} // namespace

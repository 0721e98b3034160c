// Tests of the colours window: samples, styles, the font size rule, Cancel's snapshot and the defaults.
#include "ui/print/designer/colors_wnd.h"

#include "ui/kit/number_field.h"
#include "ui/print/designer/testing/designer_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;

using ColorsWindow = TDesignerTest;

constexpr TColor kNavy = 0x800000;
constexpr TColor kPink = 0xC0C0FF;

TDocumentFont PlainFont() {
  TDocumentFont font;
  font.Name = "DejaVu Sans";
  font.BaseSize = 11;
  font.OuterHeaderTextStyle = fsBold | fsItalic;
  font.CellTextStyle = fsUnderline;
  return font;
}

TEST_F(ColorsWindow, TheFontListHoldsTheInstalledFacesAndArial) {
  const QStringList families = DocumentFontFamilies();
  EXPECT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
  EXPECT_TRUE(families.contains(QStringLiteral("Arial"))) << "the font configuration maps Arial to an installed face";
}

// The size is a whole number field of its bounds (OK waits for one): a size within them is stored,
// any other text leaves the size the font had, never a clamped or made-up one.
TEST_F(ColorsWindow, ASizeWithinItsBoundsIsStoredAndAnyOtherTextKeepsTheSize) {
  TColorsWnd wnd;
  const std::optional<tvx::kit::TNumberRange> range = tvx::kit::NumberFieldRange(wnd.CBFontSize);
  ASSERT_TRUE(range.has_value());
  EXPECT_EQ(range->Minimum, 1);
  EXPECT_EQ(range->Maximum, 20);
  const struct {
    const char* Text;
    uint32_t Stored;
  } cases[] = {{" 12 ", 12}, {"20", 20}, {"1", 1}, {"25", 9}, {"0", 9}, {"abc", 9}, {"9pt", 9}, {"", 9}};
  for (const auto& c : cases) {
    wnd.CBFontSize->setCurrentText(QString::fromUtf8(c.Text));
    TDocumentFont font;
    font.BaseSize = 9;
    wnd.SaveFont(font);
    EXPECT_EQ(font.BaseSize, c.Stored) << c.Text;
    EXPECT_EQ(wnd.CBFontSize->currentText().toStdString(), std::to_string(c.Stored)) << c.Text;
  }
}

TEST_F(ColorsWindow, StylesAndColoursGoThroughTheSamples) {
  TColorsWnd wnd;
  TDocumentColors colors;
  colors.Lines = kNavy;
  colors.HeaderBackground = kPink;
  wnd.LoadColors(colors);
  wnd.LoadFont(PlainFont());
  EXPECT_EQ(TColorsWnd::SampleColor(wnd.LLines), kNavy);
  EXPECT_EQ(TColorsWnd::SampleBackground(wnd.LHeaderText), kPink);
  EXPECT_TRUE(wnd.LOuterHeaderText->font().italic());
  EXPECT_TRUE(wnd.LCellText->font().underline());
  EXPECT_FALSE(wnd.LOuterText->font().bold());
  EXPECT_EQ(wnd.LOuterText->font().family().toStdString(), "DejaVu Sans");
  EXPECT_EQ(TGuiDriver::Text(wnd.LOuterText), "Tekst poza tabelą");
  int asked = 0;
  {
    const TLayoutColorAnswers chosen([&asked](TColor start) {
      ++asked;
      EXPECT_EQ(start, kPink) << "the dialog opens on the sample's colour";
      return std::optional<TColor>(0x00FF00);
    });
    wnd.SBHeaderBcg->click();
  }
  {
    const TLayoutColorAnswers cancelled([](TColor) { return std::optional<TColor>(); });
    wnd.SBCellText->click();
  }
  EXPECT_EQ(asked, 1);
  wnd.SBOuterBold->click();
  EXPECT_TRUE(wnd.LOuterText->font().bold());
  TDocumentColors saved;
  wnd.SaveColors(saved);
  EXPECT_EQ(saved.HeaderBackground, 0x00FF00);
  EXPECT_EQ(saved.Lines, kNavy);
  EXPECT_EQ(saved.CellText, clBlack) << "a cancelled dialog changes nothing";
  TDocumentFont font;
  wnd.SaveFont(font);
  EXPECT_EQ(font.OuterTextStyle, fsBold);
  EXPECT_EQ(font.OuterHeaderTextStyle, fsBold | fsItalic);
  EXPECT_EQ(font.Name, "DejaVu Sans");
  EXPECT_EQ(font.BaseSize, 11u);
}

TEST_F(ColorsWindow, CancelAfterChangesShowsTheLoadedStateAgain) {
  TColorsWnd wnd;
  TDocumentColors colors;
  colors.OuterText = kNavy;
  const TDocumentFont font = PlainFont();
  wnd.LoadColors(colors);
  wnd.LoadFont(font);
  const TLayoutColorAnswers pink([](TColor) { return std::optional<TColor>(kPink); });
  EXPECT_EQ(Show<TColorsWnd>(wnd,
                             [](TColorsWnd& w) {
                               TGuiDriver::Click(w.SBOuterText);
                               TGuiDriver::Click(w.BDefault);
                               w.CBFontSize->setCurrentText(QStringLiteral("16"));
                               TGuiDriver::SaveScreenshot(&w, "layout_colors_window.png");
                               TGuiDriver::Click(w.BCancel);
                             }),
            mrCancel);
  TDocumentColors shown;
  wnd.SaveColors(shown);
  EXPECT_EQ(shown, colors);
  TDocumentFont shownFont;
  wnd.SaveFont(shownFont);
  EXPECT_EQ(shownFont, font);
}

TEST_F(ColorsWindow, DefaultsAreArialNineWithBoldHeadingsBlackOnWhite) {
  TColorsWnd wnd;
  TDocumentColors colors;
  colors.Lines = kNavy;
  colors.CellBackground = kPink;
  wnd.LoadColors(colors);
  wnd.LoadFont(PlainFont());
  EXPECT_EQ(Show<TColorsWnd>(wnd,
                             [](TColorsWnd& w) {
                               TGuiDriver::Click(w.BDefault);
                               TGuiDriver::Click(w.BOK);
                             }),
            mrOk);
  TDocumentFont font;
  wnd.SaveFont(font);
  EXPECT_EQ(font.Name, "Arial");
  EXPECT_EQ(font.BaseSize, 9u);
  EXPECT_EQ(font.OuterHeaderTextStyle, fsBold);
  EXPECT_EQ(font.HeaderTextStyle, fsBold);
  EXPECT_EQ(font.OuterTextStyle, 0);
  EXPECT_EQ(font.CellTextStyle, 0);
  TDocumentColors saved;
  wnd.SaveColors(saved);
  EXPECT_EQ(saved, TDocumentColors{});
}

TEST_F(ColorsWindow, AFaceThisComputerLacksIsKept) {
  TColorsWnd wnd;
  TDocumentFont font;
  font.Name = "Nieznana Czcionka";
  wnd.LoadFont(font);
  EXPECT_EQ(wnd.CBFontName->currentIndex(), -1);
  TDocumentFont saved;
  wnd.SaveFont(saved);
  EXPECT_EQ(saved.Name, "Nieznana Czcionka");
}

} // namespace

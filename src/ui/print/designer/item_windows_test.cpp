// Tests of the template item windows: image sizes, footer, signatures and margins.
#include "ui/print/designer/item_windows.h"

#include "core/base/document_template.h"
#include "core/base/layout_templates.h"
#include "ui/print/designer/item_window_rules.h"
#include "ui/print/designer/testing/designer_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;

using ItemWindows = TDesignerTest;

// Types over the whole text of the edit; an empty text deletes it.
void TypeOver(QLineEdit* edit, const QString& text) {
  // The selection has to be in place before any key goes in: typed text then replaces the old
  // content instead of being inserted into it.
  edit->setFocus();
  edit->selectAll();
  // Typing an empty string would send no key and leave the old text standing, so Backspace deletes
  // the selection instead.
  if (text.isEmpty())
    TGuiDriver::Key(edit, Qt::Key_Backspace);
  else
    TGuiDriver::Type(edit, text);
}

TEST(ItemWindowRules, SizesInMillimetresAndProportions) {
  // Pixels over dpi give inches, and 25.4 mm to the inch gives millimetres, rounded to the nearest
  // whole: 600 / 300 * 25.4 = 50.8, so 51, while 300 pixels give 25.4, so 25.
  EXPECT_EQ(ImageSideMillimetres(600, 300), 51);
  EXPECT_EQ(ImageSideMillimetres(300, 300), 25);
  EXPECT_EQ(ImageSideMillimetres(600, 600), 25);
  // Half an inch is 12.7 mm and goes up to 13; cutting off the fraction would give 12.
  EXPECT_EQ(ImageSideMillimetres(300, 600), 13);
  // The arguments are the known side, its native pixels and the other side's native pixels: 100 *
  // 300 / 600 = 50.
  EXPECT_EQ(ProportionalSide(100, 600, 300), 50);
  // 7 * 300 / 600 is 3.5, and the half goes up.
  EXPECT_EQ(ProportionalSide(7, 600, 300), 4);
  // A native side of 0 cannot be divided by, so the given side comes back unchanged.
  EXPECT_EQ(ProportionalSide(7, 0, 300), 7);
  // A stored hundredth shows as itself, not one below.
  EXPECT_EQ(HundredthsPosition(2.0), 200);
  EXPECT_EQ(HundredthsPosition(0.25), 25);
  // In binary floating point 0.29 * 100 comes out a hair below 29, so plain truncation would show
  // 28.
  EXPECT_EQ(HundredthsPosition(29 / 100.0), 29);
  // Rounding to the nearest is no answer either: 99.9 hundredths must stay 99 and not become 100.
  EXPECT_EQ(HundredthsPosition(0.999), 99);
}

TEST_F(ItemWindows, AnImageProposesItsSizeAt300DpiAndKeepsItsProportions) {
  const std::string picture = Picture("wide.png", 600, 300);
  TDocumentImage image;
  image.Path = picture;
  // These are the sizes the 600 x 300 picture has at 300 dpi, 50.8 and 25.4 mm rounded, so loading
  // and the later click on 300 dpi agree.
  image.Width = 51;
  image.Height = 25;
  TImageParamsWnd wnd;
  wnd.LoadData(image);
  EXPECT_TRUE(wnd.FImageLoaded);
  EXPECT_EQ(wnd.FNativeWidth, 600u);
  // The window is not shown yet, so isVisible() would be false for every control; isVisibleTo()
  // tells whether the group would appear once the window does.
  EXPECT_FALSE(wnd.GBPrint->isVisibleTo(&wnd)) << "no print option unless asked";
  EXPECT_EQ(Show<TImageParamsWnd>(wnd,
                                  [](TImageParamsWnd& w) {
                                    // Twice the density halves the printed size. Both sides are
                                    // worked out from the pixels: 25.4 mm gives 25 and 12.7 mm
                                    // gives 13.
                                    TGuiDriver::Click(w.B600dpi);
                                    EXPECT_EQ(w.ImageWidth(), 25);
                                    EXPECT_EQ(w.ImageHeight(), 13);
                                    TGuiDriver::Click(w.B300dpi);
                                    EXPECT_EQ(w.ImageWidth(), 51);
                                    EXPECT_EQ(w.ImageHeight(), 25);
                                    ASSERT_TRUE(w.CBProportional->isChecked());
                                    // From here the sides follow the picture's 2:1 ratio, and the
                                    // spin box and the edit mirror one another: a value set in
                                    // UDWidth shows in EWidth, and a text typed in EWidth reaches
                                    // UDWidth.
                                    w.UDWidth->setValue(100);
                                    EXPECT_EQ(w.ImageHeight(), 50);
                                    EXPECT_EQ(w.EWidth->text().toStdString(), "100");
                                    TypeOver(w.EWidth, QStringLiteral("12"));
                                    EXPECT_EQ(w.ImageHeight(), 6);
                                    EXPECT_EQ(w.UDWidth->value(), 12);
                                    // The ratio works in the other direction too: a height of 40
                                    // makes the width 40 * 600 / 300 = 80, and these two are the
                                    // sizes saved below.
                                    w.UDHeight->setValue(40);
                                    EXPECT_EQ(w.ImageWidth(), 80);
                                    w.TBQuality->setValue(0);
                                    TGuiDriver::Click(w.BOK);
                                  }),
            mrOk);
  // Saving into a fresh object shows that the path, the sizes and the flags come from the window
  // and not from the image it was loaded with.
  TDocumentImage saved;
  wnd.SaveData(saved);
  EXPECT_EQ(saved.Path, picture);
  EXPECT_EQ(saved.Width, 80u);
  EXPECT_EQ(saved.Height, 40u);
  EXPECT_EQ(saved.Quality, 0u);
  EXPECT_TRUE(saved.Proportional);
}

// A text that is no size from 1 to 1000 mm stays as typed (never cut to the bound, its letters
// never dropped) and OK refuses it naming the field and its bounds; mended, OK takes it and the
// other side follows.
TEST_F(ItemWindows, ASizeBeyondItsBoundsIsRefusedNamingTheField) {
  TDocumentImage image;
  image.Path = Picture("wide.png", 600, 300);
  image.Width = 50;
  image.Height = 25;
  // The texts cover one step past either bound (1001 and 0), a letter whose removal would leave a
  // valid 12, a sign, a decimal comma, and a number too long for 64 bits.
  for (const char* typed : {"2540", "1001", "0", "1a2", "-5", "12,5", "99999999999999999999"}) {
    SCOPED_TRACE(typed);
    TImageParamsWnd wnd;
    wnd.LoadData(image);
    // The expectation is queued before Show, because the box comes up while the script inside it
    // is still running.
    Services.Boxes->Expect(IDOK, "Pole „Szerokość” przyjmuje liczbę całkowitą od 1 do 1000");
    EXPECT_EQ(Show<TImageParamsWnd>(wnd,
                                    [typed](TImageParamsWnd& w) {
                                      TypeOver(w.EWidth, QString::fromLatin1(typed));
                                      EXPECT_EQ(w.EWidth->text().toStdString(), typed) << "kept as typed";
                                      // A width of 0 stands for a text that gives no valid size,
                                      // which is how OK can tell it from a real one.
                                      EXPECT_EQ(w.ImageWidth(), 0) << "no size is taken from it";
                                      TGuiDriver::Click(w.BOK);
                                      EXPECT_TRUE(w.isVisible()) << "refused, the window stays";
                                      // The upper bound itself is accepted, and the height follows
                                      // it: 1000 * 300 / 600 = 500.
                                      TypeOver(w.EWidth, QStringLiteral("1000"));
                                      TGuiDriver::Click(w.BOK);
                                    }),
              mrOk);
    EXPECT_TRUE(Services.Boxes->Done());
    EXPECT_EQ(wnd.ImageWidth(), 1000);
    EXPECT_EQ(wnd.ImageHeight(), 500);
  }
}

TEST_F(ItemWindows, WithoutProportionsTheSidesAreIndependent) {
  TDocumentImage image;
  image.Path = Picture("wide.png", 600, 300);
  image.Proportional = false;
  // At 300 dpi the picture would propose 51 x 25, so a result of 30 can come only from the stored
  // values.
  image.Width = 30;
  image.Height = 30;
  TImageParamsWnd wnd;
  wnd.LoadData(image);
  EXPECT_EQ(wnd.ImageWidth(), 30) << "the stored sizes win over the proposed ones";
  // With proportions kept, this width would have turned the height into 45.
  wnd.UDWidth->setValue(90);
  EXPECT_EQ(wnd.ImageHeight(), 30);
}

TEST_F(ItemWindows, AnUnreadableFileIsReportedAndDisablesTheSizes) {
  const std::string broken = PictureFolder() + "/broken.png";
  std::FILE* f = std::fopen(broken.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("not a picture", f);
  std::fclose(f);
  TDocumentImage image;
  image.Path = broken;
  // Queued before LoadData, since loading itself reads the file and reports the failure, before
  // the window is shown.
  Services.Boxes->Expect(IDOK, "Nie można odczytać pliku obrazu.");
  TImageParamsWnd wnd;
  wnd.LoadData(image);
  EXPECT_FALSE(wnd.FImageLoaded);
  for (QWidget* w :
       std::initializer_list<QWidget*>{wnd.EWidth, wnd.UDHeight, wnd.B300dpi, wnd.CBProportional, wnd.TBQuality})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  // The folder is taken from the stored path, so it holds even though the file could not be read
  // as a picture.
  EXPECT_EQ(wnd.StartFolder(), PictureFolder()) << "the dialog starts where the edited file lies";
}

TEST_F(ItemWindows, AnImagePastTheCapsIsToldAsTooLarge) {
  const std::string huge = PictureFolder() + "/huge.png";
  // One bit per pixel keeps the test's memory small while the pixel count goes well past the 64
  // megapixel cap.
  QImage mono(10000, 10000, QImage::Format_Mono); // 100 megapixels in 12.5 MB
  mono.fill(1);
  ASSERT_TRUE(mono.save(QString::fromStdString(huge), "png"));
  TDocumentImage image;
  image.Path = huge;
  // The file is a valid PNG, so the message has to name the limit and not call the file
  // unreadable.
  Services.Boxes->Expect(IDOK, "Obraz jest za duży: można użyć obrazu o najwyżej 64 megapikselach");
  TImageParamsWnd wnd;
  wnd.LoadData(image);
  EXPECT_FALSE(wnd.FImageLoaded);
}

TEST_F(ItemWindows, OKWithASizeBelowOneIsRefused) {
  TImageParamsWnd wnd;
  wnd.LoadData(TDocumentImage{});
  // Queued after LoadData: an image with no path loads without a message, and the box belongs to
  // the click on OK.
  Services.Boxes->Expect(IDOK, "co najmniej 1 mm");
  EXPECT_EQ(Show<TImageParamsWnd>(wnd,
                                  [](TImageParamsWnd& w) {
                                    EXPECT_EQ(w.ImageWidth(), 0);
                                    TGuiDriver::Click(w.BOK);
                                    EXPECT_TRUE(w.isVisible());
                                    // The refused OK leaves the window open, so the script has to
                                    // close it for Show to return.
                                    TGuiDriver::Click(w.BCancel);
                                  }),
            mrCancel);
}

TEST_F(ItemWindows, TheFooterDefaultAndItsEnablingRule) {
  TDocumentTemplateItem item;
  item.ItemType = diPageFooter;
  item.Text = "Stara stopka";
  item.Print = false;
  // Print is off while the graphics flag is on, so the checks below show that the enabling follows
  // the footer's own check box and not the stored graphics flag.
  item.PrintAsImage = true;
  TAdFooterWnd wnd;
  wnd.LoadData(item);
  EXPECT_EQ(Show<TAdFooterWnd>(wnd,
                               [](TAdFooterWnd& w) {
                                 EXPECT_FALSE(w.CBPrintGraphics->isEnabled());
                                 EXPECT_FALSE(w.BGraphics->isEnabled());
                                 Press(&w, "CBPrintFooter");
                                 EXPECT_TRUE(w.CBPrintGraphics->isEnabled());
                                 Press(&w, "CBPrintFooter");
                                 EXPECT_FALSE(w.BGraphics->isEnabled());
                                 // The default turns the footer on and its graphics off, yet the
                                 // graphics button stays enabled, because it depends on
                                 // CBPrintFooter and not on CBPrintGraphics.
                                 TGuiDriver::Click(w.BDefault);
                                 EXPECT_TRUE(w.CBPrintFooter->isChecked());
                                 EXPECT_FALSE(w.CBPrintGraphics->isChecked());
                                 EXPECT_TRUE(w.BGraphics->isEnabled());
                                 EXPECT_EQ(w.EFooter->toPlainText().toStdString(), DefaultAdFooter());
                                 // The outer spaces are there to be trimmed: the saved text is the
                                 // bare word.
                                 w.EFooter->setPlainText(QStringLiteral("  Dziękujemy  "));
                                 TGuiDriver::Click(w.BOK);
                               }),
            mrOk);
  wnd.SaveData(item);
  EXPECT_EQ(item.Text, "Dziękujemy");
  EXPECT_TRUE(item.Print);
  EXPECT_FALSE(item.PrintAsImage);
}

TEST_F(ItemWindows, CancellingTheFooterAfterAnotherImageLeavesTheItemsImage) {
  TDocumentTemplateItem item;
  item.ItemType = diPageFooter;
  item.Image().Path = "/srv/stopka.png";
  const std::string other = Picture("inna.png", 300, 300);
  TAdFooterWnd wnd;
  wnd.LoadData(item);
  // Both answers are queued in advance. Opening the image window loads the stored path and raises
  // the box; the file button then receives the other picture from the dialog.
  Services.Boxes->Expect(IDOK, "Nie można odczytać"); // the stored path names no file
  Services.Dialogs->Expect(other);
  EXPECT_EQ(Show<TAdFooterWnd>(wnd,
                               [&](TAdFooterWnd& w) {
                                 // The handler must be registered before the click on BGraphics,
                                 // as the click does not return until the nested window has
                                 // closed.
                                 Driver.ExpectModal<TImageParamsWnd>([](TImageParamsWnd& image) {
                                   EXPECT_EQ(image.windowTitle().toStdString(), "Grafika stopki");
                                   EXPECT_FALSE(image.CBPrint->isVisible());
                                   TGuiDriver::Click(image.SBFile);
                                   TGuiDriver::Click(image.BOK);
                                 });
                                 TGuiDriver::Click(w.BGraphics);
                                 // The nested OK has already put the new path into FItem, which is
                                 // the window's own item; the caller's item must stay untouched
                                 // until SaveData, so Cancel loses nothing.
                                 EXPECT_EQ(w.FItem->Image().Path, other);
                                 TGuiDriver::Click(w.BCancel);
                               }),
            mrCancel);
  EXPECT_EQ(item.Image().Path, "/srv/stopka.png");
}

TEST_F(ItemWindows, TheSignatureWindowsMoveTheirFlags) {
  TDocumentTemplateItem item;
  item.Print = true;
  item.PrintAsImage = true;
  TIssSignWnd issuer;
  issuer.LoadData(item);
  EXPECT_EQ(Show<TIssSignWnd>(issuer,
                              [](TIssSignWnd& w) {
                                EXPECT_TRUE(w.BFacsimile->isEnabled());
                                // Switching the signature off disables the facsimile controls but
                                // does not clear their flag, so PrintAsImage is still true after
                                // saving and returns with the signature.
                                Press(&w, "CBPrintSignature");
                                EXPECT_FALSE(w.BFacsimile->isEnabled());
                                EXPECT_FALSE(w.CBPrintFacsimile->isEnabled());
                                TGuiDriver::Click(w.BOK);
                              }),
            mrOk);
  issuer.SaveData(item);
  EXPECT_FALSE(item.Print);
  EXPECT_TRUE(item.PrintAsImage);
  // The recipient's window gets the item the issuer's window has just saved, so it must open with
  // the signature off. It is never shown: loading and saving work without a modal run.
  TRecSignWnd recipient;
  recipient.LoadData(item);
  EXPECT_FALSE(recipient.CBPrintSignature->isChecked());
  recipient.CBPrintSignature->setChecked(true);
  recipient.SaveData(item);
  EXPECT_TRUE(item.Print);
}

TEST_F(ItemWindows, TheMarginsWindowShowsHundredthsAndItsDefaults) {
  TDocumentSpacing spacing;
  spacing.TopMargin = 5;
  // The spacings are edited as whole hundredths, 2.0 as 200 and 0.25 as 25, while the margins go
  // into their spin boxes unscaled.
  spacing.VertSpacing = 2.0;
  spacing.Interline = 0.25;
  TMarginsWnd& wnd = MarginsWnd();
  wnd.LoadData(spacing);
  EXPECT_EQ(wnd.UDVerticalSpacing->value(), 200);
  EXPECT_EQ(wnd.UDInterline->value(), 25);
  EXPECT_EQ(wnd.UDTopMargin->value(), 5);
  EXPECT_EQ(Show<TMarginsWnd>(wnd,
                              [](TMarginsWnd& w) {
                                TGuiDriver::Click(w.BDefault);
                                // The order must match the controls listed in `shown`, as the loop
                                // compares them by index; the last two are hundredths, that is
                                // 2.00 and 0.25.
                                const int expected[] = {15, 15, 15, 15, 200, 25};
                                const QSpinBox* shown[] = {w.UDTopMargin,   w.UDBottomMargin,    w.UDLeftMargin,
                                                           w.UDRightMargin, w.UDVerticalSpacing, w.UDInterline};
                                for (int i = 0; i < 6; ++i) EXPECT_EQ(shown[i]->value(), expected[i]) << i;
                                // 29 is a value that a truncating conversion would lose on the way
                                // back, so saving and loading it again tests the whole round trip.
                                w.UDInterline->setValue(29);
                                TGuiDriver::Click(w.BOK);
                              }),
            mrOk);
  wnd.SaveData(spacing);
  EXPECT_EQ(spacing.TopMargin, 15);
  EXPECT_DOUBLE_EQ(spacing.Interline, 0.29);
  wnd.LoadData(spacing);
  EXPECT_EQ(wnd.UDInterline->value(), 29) << "a stored value opens as it was saved";
}

} // namespace

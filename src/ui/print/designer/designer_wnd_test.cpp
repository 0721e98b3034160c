// Tests of the layout designer window: boxes by name, dragging with the mouse, sizes, buttons, Save and Cancel.
#include "ui/print/designer/designer_wnd.h"

#include "core/base/layout_templates.h"
#include "core/base/settings.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/print/designer/colors_wnd.h"
#include "ui/print/designer/item_windows.h"
#include "ui/print/designer/testing/designer_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;

using Designer = TDesignerTest;

// The default invoice's boxes in item order: header, date, issuer, logo, recipient, table,
// recipient's signature, issuer's signature, footer.
TDocItemFrm* Box(TDesignerWnd& w, int n) { return TGuiDriver::Find<TDocItemFrm>(&w, "DocFrame" + std::to_string(n)); }

// A box's place on the page picture.
QPoint OnPage(TDesignerWnd& w, TDocItemFrm* box) { return box->pos() - w.PageOrigin(); }

// The drag runs inside the callback while the window is open, and Save ends it. The edited
// template is checked before Save and the settings template only after EditInDesigner has
// returned, so both the drop and the handing back are covered.
TEST_F(Designer, DraggingTheIssuerOntoTheDateCellSwapsTheBlocksAndSaveHandsThemBack) {
  TDesignerWnd wnd;
  TInvoiceTemplate& settings = Settings().InvoiceTemplate();
  // The template is kept as text so that it can be compared later in its written form, not only
  // through GetMatrix.
  const std::string before = InvoiceFormText(settings);
  EXPECT_EQ(EditInDesigner(wnd, settings,
                           [](TDesignerWnd& w) {
                             TDocItemFrm* issuer = Box(w, 3);
                             // A failed ASSERT returns from this lambda only, not from the test,
                             // so the rest of the drag and the click on Save would be skipped.
                             ASSERT_EQ(issuer->Item()->ItemType, diIssuer);
                             // Cells are given as (column, row), with x = 50 + 275 * column and y
                             // = 10 + 80 * row on the page picture. The issuer starts in cell (0,
                             // 1), hence (50, 90).
                             EXPECT_EQ(OnPage(w, issuer), QPoint(50, 90));
                             // Dropped with its corner at (330, 5): within half a box plus 7 of row 0's boundary.
                             MouseDrag(issuer, QPoint(20, 20), QPoint(280, -85));
                             // The drop changes the matrix at once, without waiting for Save. The
                             // block that held the target cell moves to the cell the dragged one
                             // left, so neither is lost.
                             EXPECT_EQ(w.FDocumentTemplate->GetMatrix(1, 0), diIssuer);
                             EXPECT_EQ(w.FDocumentTemplate->GetMatrix(0, 1), diDateLocation);
                             EXPECT_EQ(OnPage(w, issuer), QPoint(325, 10)) << "the box snaps into its new cell";
                             EXPECT_EQ(OnPage(w, Box(w, 2)), QPoint(50, 90));
                             TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BSave"));
                           }),
            mrOk);
  EXPECT_EQ(settings.GetMatrix(1, 0), diIssuer);
  const std::string after = InvoiceFormText(settings);
  EXPECT_NE(after, before);
  // MatrixItem numbers run from 1 along the rows of two columns: row * 2 + column + 1. Cell (1, 0)
  // gives 0 + 1 + 1 = 2 and cell (0, 1) gives 2 + 0 + 1 = 3.
  EXPECT_NE(after.find("MatrixItem2=3\r\n"), std::string::npos) << after; // cell (1, 0): the issuer
  EXPECT_NE(after.find("MatrixItem3=5\r\n"), std::string::npos) << after; // cell (0, 1): date and place
}

// Positions are read with the mouse button still down, because a drop would snap the box into a
// cell and hide where the drag itself stopped.
TEST_F(Designer, ADragBeyondItsLimitsStopsAtThem) {
  TDesignerWnd wnd;
  EditInDesigner(wnd, Settings().InvoiceTemplate(), [](TDesignerWnd& w) {
    TDocItemFrm* header = Box(w, 1);
    ASSERT_EQ(header->Item()->ItemType, diDocHeader);
    // The requested move of 900 each way lies far outside the page's upper part, so both
    // coordinates must be clamped. The limits hold the box's far edges, which is why its own size
    // of 175 by 75 is taken off: the corner stops at (325, 170).
    MouseDrag(header, QPoint(10, 10), QPoint(900, 900), /*release=*/false);
    // Blocks above the table stop 5 above its top (245) and at the right column's edge (500).
    EXPECT_EQ(OnPage(w, header), QPoint(500 - 175, 245 - 75));
    MouseRelease(header);
    TDocItemFrm* signature = Box(w, 8);
    ASSERT_EQ(signature->Item()->ItemType, diIssuerSignature);
    // The opposite direction tests the near limits: x stops at the left column's edge, 50, and y
    // at the top of the signatures' range, 367.
    MouseDrag(signature, QPoint(10, 10), QPoint(-900, -900), /*release=*/false);
    EXPECT_EQ(OnPage(w, signature), QPoint(50, 367)) << "signatures stay below the table";
    MouseRelease(signature);
    TDocItemFrm* table = Box(w, 6);
    const QPoint tableAt = table->pos();
    // This drag includes the release, so neither the movement nor the drop may shift the table.
    MouseDrag(table, QPoint(10, 10), QPoint(0, 200));
    EXPECT_EQ(table->pos(), tableAt) << "the table is not dragged";
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
  });
}

// The clicks change a place, a width and an alignment, three kinds of edit that must all stay out
// of the settings template when the window ends with mrCancel.
TEST_F(Designer, CancelLeavesTheSettingsTemplateAsItWas) {
  TDesignerWnd wnd;
  TInvoiceTemplate& settings = Settings().InvoiceTemplate();
  const std::string before = InvoiceFormText(settings);
  EXPECT_EQ(EditInDesigner(wnd, settings,
                           [](TDesignerWnd& w) {
                             MouseDrag(Box(w, 3), QPoint(20, 20), QPoint(280, -85));
                             TGuiDriver::Click(TGuiDriver::Find<QToolButton>(&w, "DocFrame5/SBExpandRight"));
                             TGuiDriver::Click(TGuiDriver::Find<QToolButton>(&w, "DocFrame1/SBCenter"));
                             // This proves that the edits did reach the edited template. Without
                             // it the comparison at the end would also hold if the mouse and the
                             // buttons had done nothing.
                             ASSERT_EQ(w.FDocumentTemplate->GetMatrix(1, 2), diRecipient);
                             TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
                           }),
            mrCancel);
  EXPECT_EQ(InvoiceFormText(settings), before);
}

TEST_F(Designer, BoxesShowTheirTypeAndOnlyTheButtonsTheyHave) {
  TDesignerWnd wnd;
  EditInDesigner(wnd, Settings().InvoiceTemplate(), [](TDesignerWnd& w) {
    // The numbered lookups below depend on all nine items having a box, including the logo, which
    // has one although it does not print.
    ASSERT_EQ(w.Items().size(), 9u);
    TDocItemFrm* header = Box(w, 1);
    // A TColor keeps red in the lowest byte, then green, then blue: 156, 218 and 118 make
    // 0x76DA9C.
    EXPECT_EQ(header->BgColor(), 156 | (218 << 8) | (118 << 16));
    EXPECT_EQ(TGuiDriver::Text(header->LCaption), "Nagłówek dokumentu");
    // In Qt isVisible is true only when the parents are shown too, so these button checks work
    // only while the designer is open.
    EXPECT_TRUE(header->SBExpandRight->isVisible());
    EXPECT_FALSE(header->SBExpandLeft->isVisible());
    EXPECT_FALSE(header->SBSettings->isVisible());
    EXPECT_EQ(header->cursor().shape(), Qt::PointingHandCursor);
    TDocItemFrm* table = Box(w, 6);
    EXPECT_EQ(TGuiDriver::Text(table->LCaption), "Pozycje dokumentu");
    // The plain arrow goes with a box that cannot be dragged; the header above has the pointing
    // hand.
    EXPECT_EQ(table->cursor().shape(), Qt::ArrowCursor);
    for (QToolButton* b : {table->SBExpandLeft, table->SBExpandRight, table->SBShrinkLeft, table->SBShrinkRight,
                           table->SBLeftJustify, table->SBCenter, table->SBRightJustify, table->SBSettings})
      EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    TDocItemFrm* footer = Box(w, 9);
    EXPECT_TRUE(footer->SBSettings->isVisible());
    EXPECT_FALSE(footer->SBShrinkLeft->isVisible());
    EXPECT_TRUE(footer->SBCenter->isChecked());
    TDocItemFrm* logo = Box(w, 4);
    EXPECT_FALSE(logo->Active()) << "the logo does not print by default";
    EXPECT_TRUE(logo->SBRightJustify->isChecked());
    // Widening the recipient into the free cell beside it, then narrowing it back.
    TDocItemFrm* recipient = Box(w, 5);
    TGuiDriver::Click(recipient->SBExpandRight);
    // A box over both columns reaches from 50 to 500 and so also covers the gap between them: 175
    // + 100 + 175 = 450.
    EXPECT_EQ(recipient->width(), 450);
    EXPECT_TRUE(recipient->SBShrinkLeft->isVisible());
    EXPECT_TRUE(recipient->SBShrinkRight->isVisible());
    // SBShrinkRight names the side the box withdraws to, not the edge that is cut off: the box of
    // 450 ends in the right column, at x = 325.
    TGuiDriver::Click(recipient->SBShrinkRight);
    EXPECT_EQ(OnPage(w, recipient), QPoint(325, 170));
    TGuiDriver::Click(header->SBRightJustify);
    EXPECT_EQ(header->Item()->Align, taRightJustify);
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
  });
}

// Places and alignments are changed through the window, while the text, the flag and the path are
// set directly on the items. After the reset the first group must be back at its defaults and the
// second untouched.
TEST_F(Designer, DefaultLayoutRestoresPlacesAndAlignmentsButKeepsTextsAndFlags) {
  TDesignerWnd wnd;
  EditInDesigner(wnd, Settings().InvoiceTemplate(), [](TDesignerWnd& w) {
    MouseDrag(Box(w, 3), QPoint(20, 20), QPoint(280, -85));
    TGuiDriver::Click(Box(w, 1)->SBCenter);
    // This pointer is used again after the click on BDefault, so the reset has to keep the
    // template's item objects and change them in place.
    TDocumentTemplateItem* footer = w.FDocumentTemplate->FindItem(diPageFooter);
    footer->Text = "Nasza stopka";
    footer->Print = false;
    w.FDocumentTemplate->FindItem(diLogo)->Image().Path = "/srv/logo.png";
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BDefault"));
    EXPECT_EQ(w.FDocumentTemplate->GetMatrix(0, 1), diIssuer);
    EXPECT_EQ(w.FDocumentTemplate->GetMatrix(1, 0), diDateLocation);
    EXPECT_EQ(w.FDocumentTemplate->FindItem(diDocHeader)->Align, taLeftJustify);
    EXPECT_EQ(footer->Text, "Nasza stopka");
    EXPECT_FALSE(footer->Print);
    EXPECT_EQ(w.FDocumentTemplate->FindItem(diLogo)->Image().Path, "/srv/logo.png");
    // Boxes, unlike items, do not survive the reset, so a TDocItemFrm pointer must not be kept
    // across it; each box is looked up anew here.
    EXPECT_EQ(OnPage(w, Box(w, 3)), QPoint(50, 90)) << "the boxes are built again";
    // The new footer box takes its inactive state from the item's Print flag, which the reset left
    // false.
    EXPECT_FALSE(Box(w, 9)->Active());
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
  });
}

TEST_F(Designer, TakesTheScreenShowsItsCaptionAndRunsTheSample) {
  TDesignerWnd wnd;
  int samples = 0;
  // The count proves that one click on BExample makes one call. The window stays open after it, as
  // the checks that follow the click need it.
  wnd.FOnDesignerExample = [&samples] { ++samples; };
  wnd.FAdditionalCaption = "Faktury";
  // A panel along the top of the screen leaves the rest of it to windows.
  Services.Screens->SetWorkAreas({QRect(0, 32, 1280, 992)});
  EditInDesigner(wnd, Settings().InvoiceTemplate(), [](TDesignerWnd& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), "Projektant układu dokumentu [Faktury]");
    // The frame's geometry is compared, not the client's, so the title bar and borders must fit in
    // the work area as well.
    EXPECT_EQ(w.frameGeometry(), QRect(0, 32, 1280, 992));
    EXPECT_FALSE(w.BPageBcg->isEnabled());
    TGuiDriver::Click(w.BExample);
    // The page picture is centred in the scroll box.
    const QSize client = w.ScrollBox->viewport()->size();
    // The page picture is 550 by 780. In a client of 1000 by 700 the origin would be (225, 5):
    // half of 450 across, while (700 - 780) / 2 = -40 is raised to the least top gap of 5.
    EXPECT_EQ(w.PageOrigin().x(), std::max((client.width() - 550) / 2, 0));
    EXPECT_EQ(w.PageOrigin().y(), std::max((client.height() - 780) / 2, 5));
    TGuiDriver::SaveScreenshot(&w, "layout_designer_invoice.png");
    // The window is closed here without either button, and EditInDesigner has to return from that
    // as well.
    w.close();
  });
  EXPECT_EQ(samples, 1);
}

TEST_F(Designer, TheLogoSettingsSetItsImageAndPrintFlag) {
  TDesignerWnd wnd;
  const std::string picture = Picture("logo.png", 600, 300);
  // The file dialog's answer is queued beforehand, because the dialog is opened by the click on
  // SBFile inside the nested window.
  Services.Dialogs->Expect(picture);
  EditInDesigner(wnd, Settings().InvoiceTemplate(), [&](TDesignerWnd& w) {
    TDocItemFrm* logo = Box(w, 4);
    // The handler has to be registered before SBSettings is clicked: the window runs within that
    // click, and its results are checked as soon as the click returns.
    Driver.ExpectModal<TImageParamsWnd>([&](TImageParamsWnd& image) {
      EXPECT_EQ(image.windowTitle().toStdString(), "Logo");
      EXPECT_TRUE(image.CBPrint->isVisible());
      EXPECT_FALSE(image.CBPrint->isChecked());
      TGuiDriver::Click(image.SBFile);
      Press(&image, "CBPrint");
      TGuiDriver::Click(image.BOK);
    });
    TGuiDriver::Click(logo->SBSettings);
    EXPECT_TRUE(logo->Item()->Print);
    // The box must follow the Print flag right after OK, without the designer loading its boxes
    // again.
    EXPECT_TRUE(logo->Active());
    EXPECT_EQ(logo->Item()->Image().Path, picture);
    EXPECT_EQ(logo->Item()->Image().Width, 51u);
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
  });
}

TEST_F(Designer, ColoursAndMarginsGoIntoTheEditedTemplateOnOK) {
  TDesignerWnd wnd;
  // The function ignores the colour it is given and answers with 0x0000C0, which is 192 in the red
  // byte and nothing in the other two.
  const TLayoutColorAnswers red([](TColor) { return std::optional<TColor>(0x0000C0); });
  EditInDesigner(wnd, Settings().InvoiceTemplate(), [&](TDesignerWnd& w) {
    Driver.ExpectModal<TColorsWnd>([](TColorsWnd& c) {
      TGuiDriver::Click(c.SBLines);
      TGuiDriver::Click(c.BOK);
    });
    TGuiDriver::Click(w.BColors);
    // The values are read from the edited template before Cancel, since only the two inner windows
    // are confirmed in this test.
    EXPECT_EQ(w.FDocumentTemplate->DocumentColors().Lines, 0x0000C0);
    Driver.ExpectModal<TMarginsWnd>([](TMarginsWnd& m) {
      m.UDTopMargin->setValue(30);
      TGuiDriver::Click(m.BOK);
    });
    TGuiDriver::Click(w.BMargins);
    EXPECT_EQ(w.FDocumentTemplate->DocumentSpacing().TopMargin, 30);
    TGuiDriver::Click(w.BCancel);
  });
}

TEST_F(Designer, TheTextWindowOffersTheDefaultAndTrimsTheText) {
  // The designer does not own its template, so this one is declared first and outlives the window.
  TReminderTemplate t;
  TDesignerWnd wnd;
  // The default text is set before the designer is opened, because it is handed on to the
  // fore-text box when the boxes are built.
  wnd.FDefaultForeText = "Szanowni Państwo,";
  EditInDesigner(wnd, t, [&](TDesignerWnd& w) {
    // Boxes are found by item type here, as the numbers used with Box follow the invoice's item
    // order.
    TDocItemFrm* fore = w.FindFrame(diForeText);
    ASSERT_NE(fore, nullptr);
    EXPECT_EQ(fore->FDefaultText, "Szanowni Państwo,");
    Driver.ExpectModal<TDocItemTextWnd>([](TDocItemTextWnd& text) {
      TGuiDriver::Click(text.BDefault);
      EXPECT_EQ(text.MText->toPlainText().toStdString(), "Szanowni Państwo,");
      // This replaces the default that BDefault put into the memo. Saving removes the two leading
      // blanks, the two trailing ones and the line break, but keeps the blank between the words.
      text.MText->setPlainText(QStringLiteral("  Dzień dobry  \n"));
      TGuiDriver::Click(text.BSave);
    });
    TGuiDriver::Click(fore->SBSettings);
    EXPECT_EQ(fore->Item()->Text, "Dzień dobry");
    EXPECT_EQ(TGuiDriver::Text(w.FindFrame(diTable)->LCaption), "Zaległe płatności");
    // The text passes through two saves: the inner window writes it to the edited item, and only
    // this click carries it to t.
    TGuiDriver::Click(w.BSave);
  });
  EXPECT_EQ(t.FindItem(diForeText)->Text, "Dzień dobry");
}

// The language is switched before the windows of each pass are made, so every form is built with
// the texts it is checked against.
TEST_F(Designer, TextsFitAndHaveTheirKeysInBothLanguages) {
  for (bool english : {false, true}) {
    UseLanguage(english);
    TDesignerWnd designer;
    TInvoiceTemplate t;
    designer.FDocumentTemplate = &t;
    designer.LoadData();
    TDocItemTextWnd text;
    TImageParamsWnd image;
    TAdFooterWnd footer;
    TIssSignWnd issuer;
    TRecSignWnd recipient;
    TMarginsWnd margins;
    TColorsWnd colors;
    for (TBaseForm* form :
         std::initializer_list<TBaseForm*>{&designer, &text, &image, &footer, &issuer, &recipient, &margins, &colors})
      ExpectTextsInActiveLanguage(*form, (english ? "en " : "pl ") + form->objectName().toStdString());
    // The texts the windows look up while they run.
    const tvx::kit::TTextLookup lookup = tvx::kit::ActiveLanguageLookup();
    // These keys are chosen by the running code, such as a box's caption by its item type, so they
    // are listed by hand. A key newly looked up at run time has to be added here to be covered.
    const struct {
      const char* Section;
      std::vector<const char*> Keys;
    } runtime[] = {
        {"DOCITEMFRAME",
         {"None",
          "Generic",
          "DocHeader",
          "Issuer",
          "Recipient",
          "DateLocation",
          "Logo",
          "IssuerSignature",
          "RecipientSignature",
          "PageFooter",
          "PageHeader",
          "ForeText",
          "AfterText",
          "Stamp",
          "Products",
          "ReminderRecords",
          "InterestNoteRecords",
          "AccountingNoteRecords",
          "GoodsDispatchedNoteRecords",
          "GoodsReceivedNoteRecords",
          "SBExpandLeft.Hint",
          "SBExpandRight.Hint",
          "SBShrinkLeft.Hint",
          "SBShrinkRight.Hint",
          "SBLeftJustify.Hint",
          "SBCenter.Hint",
          "SBRightJustify.Hint",
          "SBSettings.Hint"}},
        {"IMAGEPARAMSWND",
         {"ErrorFileRead", "ErrorImageTooLarge", "ErrorZeroSize", "Logo", "Stamp", "Footer", "Facsimile"}},
        {"COLORSWND", {"OuterHeaderText", "OuterText", "HeaderText", "CellText"}},
        {"DESIGNERWND", {"DesignerWnd"}},
    };
    for (const auto& r : runtime)
      for (const char* key : r.Keys)
        EXPECT_TRUE(lookup(r.Section, key).has_value()) << (english ? "en [" : "pl [") << r.Section << "] " << key;
  }
}

// Each kind of template has the same diTable item, so the caption has to come from the template's
// kind. An order has no key of its own and its table box stays without a caption.
TEST_F(Designer, TheTableBoxIsCaptionedByTheTemplatesKind) {
  const tvx::kit::TTextLookup lookup = tvx::kit::ActiveLanguageLookup();
  TInvoiceTemplate invoice;
  TReminderTemplate reminder;
  TInterestNoteTemplate interest;
  TAccountingNoteTemplate accounting;
  TGoodsDispatchedNoteTemplate dispatched;
  TGoodsReceivedNoteTemplate received;
  TOrderTemplate order;
  const struct {
    TDocumentTemplate* Template;
    const char* Key;
  } cases[] = {{&invoice, "Products"},
               {&reminder, "ReminderRecords"},
               {&interest, "InterestNoteRecords"},
               {&accounting, "AccountingNoteRecords"},
               {&dispatched, "GoodsDispatchedNoteRecords"},
               {&received, "GoodsReceivedNoteRecords"},
               {&order, nullptr}};
  // One window loads all the templates in turn, so LoadData must drop the boxes of the previous
  // one; otherwise FindFrame could return an old table box with the wrong caption.
  TDesignerWnd wnd;
  for (const auto& c : cases) {
    wnd.FDocumentTemplate = c.Template;
    wnd.LoadData();
    TDocItemFrm* table = wnd.FindFrame(diTable);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->LCaption->text().toStdString(), c.Key ? *lookup("DOCITEMFRAME", c.Key) : std::string());
  }
  // LoadData has to accept a null template. There is no value to compare, so the test passes if
  // the call returns normally.
  wnd.FDocumentTemplate = nullptr;
  wnd.LoadData();
}

} // namespace

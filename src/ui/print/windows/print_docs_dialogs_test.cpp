/*
 * Drives the print dialogs through a GUI driver and checks what they answer, which controls they
 * enable and whether their texts fit. Most tests build a window on the stack and hand it to Show
 * with a callback that works the controls while the window is open, then compare the modal result
 * and the values left in the window. Sheet size, settings and message boxes come from the fixture,
 * so a test sets them before the show that depends on them. Reusing one window for several shows
 * tells what is read afresh at a show from what the window keeps. The last tests walk through the
 * library's output windows in Polish and English and save two screenshots.
 */
#include "ui/print/windows/print_docs_dialogs.h"

#include "core/base/settings.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/print/windows/copy_headers_frames.h"
#include "ui/print/windows/save_docs_wnd.h"
#include "ui/print/windows/signature_windows.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;

// Looks the control up as QAbstractButton, so one helper reads both check boxes and radio buttons.
bool Checked(QWidget* window, const char* name) { return TGuiDriver::Find<QAbstractButton>(window, name)->isChecked(); }

using PrintDialogs = TPrintWindowsTest;

// The first show leaves 5 and 7 in the copy fields and is cancelled, then the settings change to 4
// and 3. Seeing 4 and 3 at the second show proves that the fields are loaded again each time.
// CBNoKP and RBAll belong to the window instead and survive even a cancel.
TEST_F(PrintDialogs, PrintDocsTakesTheSettingsCopiesAtEveryShowAndKeepsTheIgnoreBoxes) {
  TPrintDocsWnd wnd;
  EXPECT_TRUE(wnd.IsSelectedOnly());
  // The three ignore boxes start ticked, so the single press of CBNoKP below unticks it.
  EXPECT_TRUE(wnd.GetIgnoreKP() && wnd.GetIgnoreKW() && wnd.GetIgnoreRemittances());
  Settings().SetCopyHeaders(3);
  Settings().SetCopyCount(2);
  EXPECT_EQ(Show<TPrintDocsWnd>(wnd,
                                [](TPrintDocsWnd& w) {
                                  EXPECT_EQ(w.GetCopyHeaders(), 3);
                                  EXPECT_EQ(w.GetCopyCount(), 2);
                                  EXPECT_TRUE(TGuiDriver::Find(&w, "CopyHeadersFrame/ECopyCount")->isVisible());
                                  w.CopyHeadersFrame->SetCopyHeaders(5);
                                  w.CopyHeadersFrame->SetCopyCount(7);
                                  Press(&w, "CBNoKP");
                                  Press(&w, "RBAll");
                                  Press(&w, "BCancel");
                                }),
            mrCancel);
  Settings().SetCopyHeaders(4);
  Settings().SetCopyCount(3);
  EXPECT_EQ(Show<TPrintDocsWnd>(wnd,
                                [](TPrintDocsWnd& w) {
                                  EXPECT_EQ(w.GetCopyHeaders(), 4);
                                  EXPECT_EQ(w.GetCopyCount(), 3);
                                  EXPECT_FALSE(Checked(&w, "CBNoKP"));
                                  EXPECT_TRUE(Checked(&w, "CBNoKW"));
                                  EXPECT_TRUE(Checked(&w, "CBNoRemittances"));
                                  EXPECT_TRUE(Checked(&w, "RBAll"));
                                  Press(&w, "BPrint");
                                }),
            mrOk);
  EXPECT_FALSE(wnd.GetIgnoreKP());
  EXPECT_FALSE(wnd.IsSelectedOnly());
}

// The size check depends on the kind of document: the same small sheet stops an invoice but lets a
// reminder through. A refused sheet shows a message and leaves the dialog open, so the callback
// has to press BCancel to end the modal loop.
TEST_F(PrintDialogs, DrukujChecksTheSheetOfTheDocumentsKind) {
  UseSheet(148, 105);
  TPrintDocsWnd docs;
  // Registered before Show, because the box comes up inside the callback, while BPrint is being
  // pressed.
  Services.Boxes->Expect(IDOK, "Aby wydrukować fakturę, wybierz papier w formacie A5 lub większym.");
  EXPECT_EQ(Show<TPrintDocsWnd>(docs,
                                [](TPrintDocsWnd& w) {
                                  Press(&w, "BPrint");
                                  EXPECT_TRUE(w.isVisible()) << "stays open";
                                  Press(&w, "BCancel");
                                }),
            mrCancel);
  TPrintRemindersWnd reminders;
  // The sheet is still 148 by 105 and no box is expected here, so BPrint closes the window at once
  // with mrOk.
  EXPECT_EQ(Show<TPrintRemindersWnd>(reminders, [](TPrintRemindersWnd& w) { Press(&w, "BPrint"); }), mrOk);
  // An A5 sheet holds an invoice but not a cash slip.
  UseSheet(148, 210);
  EXPECT_EQ(Show<TPrintDocsWnd>(docs, [](TPrintDocsWnd& w) { Press(&w, "BPrint"); }), mrOk);
  TPrintPaymentDocsWnd payments;
  Services.Boxes->Expect(IDOK, "Aby wydrukować dokument płatności, wybierz papier w formacie A4 lub większym.");
  EXPECT_EQ(Show<TPrintPaymentDocsWnd>(payments,
                                       [](TPrintPaymentDocsWnd& w) {
                                         Press(&w, "BPrint");
                                         EXPECT_TRUE(w.isVisible());
                                         Press(&w, "BCancel");
                                       }),
            mrCancel);
  // Landscape A4 counts as A4.
  UseSheet(297, 210);
  // The window refused a moment ago accepts the new sheet, so the size is checked at each press
  // and not remembered from the earlier refusal.
  EXPECT_EQ(Show<TPrintPaymentDocsWnd>(payments, [](TPrintPaymentDocsWnd& w) { Press(&w, "BPrint"); }), mrOk);
}

// The window is closed with BPrint while the box is unticked, yet the next show finds it ticked.
// So the choice stays readable after the show but is not written back to the settings, while the
// page range chosen with RBAll stays in the window.
TEST_F(PrintDialogs, PaymentDocsTakesPrintOnFormFromTheSettingsAtEveryShow) {
  TPrintPaymentDocsWnd wnd;
  Settings().SetRemittancePrintOnForm(true);
  Show<TPrintPaymentDocsWnd>(wnd, [](TPrintPaymentDocsWnd& w) {
    EXPECT_TRUE(w.GetPrintOnForm());
    Press(&w, "CBPrintOnForm");
    Press(&w, "RBAll");
    Press(&w, "BPrint");
  });
  EXPECT_FALSE(wnd.GetPrintOnForm());
  Show<TPrintPaymentDocsWnd>(wnd, [](TPrintPaymentDocsWnd& w) {
    EXPECT_TRUE(w.GetPrintOnForm()) << "from the settings again";
    EXPECT_FALSE(w.IsSelectedOnly()) << "the range kept";
    Press(&w, "BCancel");
  });
  Settings().SetRemittancePrintOnForm(false);
  Show<TPrintPaymentDocsWnd>(wnd, [](TPrintPaymentDocsWnd& w) {
    EXPECT_FALSE(w.GetPrintOnForm());
    Press(&w, "BCancel");
  });
}

TEST_F(PrintDialogs, ThePrinterButtonChoosesThePrinterAndTheDialogStaysOpen) {
  TPrintRemindersWnd wnd;
  Show<TPrintRemindersWnd>(wnd, [this](TPrintRemindersWnd& w) {
    Press(&w, "BPrinter");
    EXPECT_EQ(Services.PrinterSetup->Shown, 1);
    EXPECT_TRUE(w.isVisible());
    Press(&w, "BCancel");
  });
}

// The two kinds of frame number their rows differently. The headers frames count from 1 to 3 and
// answer 0 when no row is selected; the copies frame counts from 0 to 6, so its 0 stands both for
// the first row and for no selection. Values outside the range leave the selection alone.
TEST_F(PrintDialogs, HeadersFramesAnswerTheirRowOrNone) {
  TPrintAccountingNotesWnd notes;
  TPrintInventoryDocumentsWnd inventory;
  // The two windows have no common type with these methods here, so each is wrapped in a getter
  // and a setter, and one loop checks both.
  const std::vector<std::pair<std::function<int()>, std::function<void(int)>>> dialogs = {
      {[&] { return notes.GetHeaders(); }, [&](int h) { notes.SetHeaders(h); }},
      {[&] { return inventory.GetHeaders(); }, [&](int h) { inventory.SetHeaders(h); }}};
  for (const auto& [get, set] : dialogs) {
    EXPECT_EQ(get(), 1) << "the first row at first";
    set(3);
    EXPECT_EQ(get(), 3);
    for (int ignored : {0, 4, -1}) {
      set(ignored);
      EXPECT_EQ(get(), 3) << ignored;
    }
  }
  // The setter ignores 0, so the empty selection can only be made on the combo box itself.
  TGuiDriver::Find<QComboBox>(&notes, "AccountingNoteHeadersFrame/CBAccountingNoteHeaders")->setCurrentIndex(-1);
  EXPECT_EQ(notes.GetHeaders(), 0);

  TCopyHeadersFrame copies;
  EXPECT_EQ(copies.GetCopyHeaders(), 0);
  copies.SetCopyHeaders(6);
  copies.SetCopyHeaders(7);
  EXPECT_EQ(copies.GetCopyHeaders(), 6);
  copies.CBCopies->setCurrentIndex(-1);
  EXPECT_EQ(copies.GetCopyHeaders(), 0);
  copies.SetCopyCount(0);
  EXPECT_EQ(copies.GetCopyCount(), 1) << "at least one copy";
}

// Goes through 7 rows, enabled or not, shown or not: 28 cases. Visibility of the count must follow
// SetCopyCountVisible alone, and its enabled state the row and the frame alone.
TEST_F(PrintDialogs, CopyCountIsEnabledOnlyForTheFirstRowOfAnEnabledFrame) {
  struct TCase {
    int Item;
    bool Enabled;
    bool CountShown;
    bool CountEnabled;
  };
  std::vector<TCase> cases;
  for (int item = 0; item < 7; ++item)
    for (const bool enabled : {true, false})
      for (const bool shown : {true, false}) cases.push_back({item, enabled, shown, item == 0 && enabled});
  QWidget holder;
  // Owned by holder through Qt's parent link, so it is not deleted here.
  auto* copies = new TCopyHeadersFrame(&holder);
  // isVisible is true only when the parents are shown too; without this the visibility checks
  // would fail for the shown cases.
  holder.show();
  for (const TCase& c : cases) {
    // The previous case may have left the frame disabled; enabling it first gives each case the
    // same start, and the row is then set before the state under test.
    copies->SetEnabled(true);
    copies->SetCopyHeaders(c.Item);
    for (const int ignored : {7, -1}) copies->SetCopyHeaders(ignored);
    EXPECT_EQ(copies->GetCopyHeaders(), c.Item) << "7 and -1 keep the item";
    copies->SetCopyCountVisible(c.CountShown);
    copies->SetEnabled(c.Enabled);
    const std::string trace =
        std::to_string(c.Item) + (c.Enabled ? " enabled" : " disabled") + (c.CountShown ? " shown" : " hidden");
    EXPECT_EQ(copies->ECopyCount->isEnabled(), c.CountEnabled) << trace;
    EXPECT_EQ(copies->LCopyCount->isEnabled(), c.CountEnabled) << trace;
    EXPECT_EQ(copies->ECopyCount->isVisible(), c.CountShown) << trace;
    EXPECT_EQ(copies->CBCopies->isEnabled(), c.Enabled) << trace;
    EXPECT_EQ(copies->LPrint->isEnabled(), c.Enabled) << trace;
  }
  // The user's pick of another row disables the count at once; the first row enables it again.
  copies->SetEnabled(true);
  // The loop ended with row 6, disabled and hidden, so the count is enabled and shown again before
  // the picks are tried.
  copies->SetCopyCountVisible(true);
  copies->CBCopies->setCurrentIndex(2);
  EXPECT_FALSE(copies->ECopyCount->isEnabled());
  copies->CBCopies->setCurrentIndex(0);
  EXPECT_TRUE(copies->ECopyCount->isEnabled());
  // Disabling the window that holds the frame disables the count too.
  holder.setEnabled(false);
  EXPECT_FALSE(copies->ECopyCount->isEnabled());
  holder.setEnabled(true);
  // Row 0 is still selected, so enabling the parent has to bring the count back without another
  // pick.
  EXPECT_TRUE(copies->ECopyCount->isEnabled());
  // Entering the frame enters its list.
  EXPECT_EQ(copies->focusProxy(), copies->CBCopies);
}

// OnChange must answer the combo's activated signal, which Qt sends for a user's choice, and not a
// change of index made by SetHeaders.
TEST_F(PrintDialogs, AccountingNoteHeadersTellTheUsersPickOnly) {
  TAccountingNoteHeadersFrame frame;
  int changes = 0;
  frame.OnChange = [&](TAccountingNoteHeadersFrame* sender) {
    EXPECT_EQ(sender, &frame);
    ++changes;
  };
  frame.SetHeaders(2);
  EXPECT_EQ(changes, 0) << "a value set by the program";
  auto* combo = TGuiDriver::Find<QComboBox>(&frame, "CBAccountingNoteHeaders");
  // Stands in for the user's click. Emitting the signal does not move the current index, so only
  // the callback is tested.
  emit combo->activated(2);
  EXPECT_EQ(changes, 1);
  frame.SetEnabled(false);
  EXPECT_FALSE(combo->isEnabled());
  EXPECT_FALSE(frame.isEnabled());
}

TEST_F(PrintDialogs, TheProgressWindowsOfABatchHaveTheirCaptions) {
  TPrintDocsProgressWnd printing;
  TSaveDocsProgressWnd saving;
  tvx::kit::UpdateFormTexts(printing);
  tvx::kit::UpdateFormTexts(saving);
  EXPECT_EQ(printing.windowTitle().toStdString(), "Drukowanie dokumentów");
  EXPECT_EQ(saving.windowTitle().toStdString(), "Zapisywanie dokumentów do PDF");
  printing.show();
  printing.SetText("FV 1/2024");
  printing.SetPosition(50);
  Press(&printing, "BAbort");
  EXPECT_TRUE(printing.Aborted);
  // Reset makes the window ready for another batch: it clears the Aborted flag set by the press
  // and takes the position from 50 back to 0.
  printing.Reset();
  EXPECT_FALSE(printing.Aborted);
  EXPECT_EQ(printing.GetPosition(), 0);
  printing.hide();
}

// Every output window of this library, for the language checks.
std::vector<std::unique_ptr<TBaseForm>> AllOutputWindows() {
  // The caller owns the windows. A new output window must be added here to be covered by the text
  // checks below.
  std::vector<std::unique_ptr<TBaseForm>> all;
  all.push_back(std::make_unique<TPrintDocsWnd>());
  all.push_back(std::make_unique<TPrintPaymentDocsWnd>());
  all.push_back(std::make_unique<TPrintRemindersWnd>());
  all.push_back(std::make_unique<TPrintInterestNotesWnd>());
  all.push_back(std::make_unique<TPrintAccountingNotesWnd>());
  all.push_back(std::make_unique<TPrintInventoryDocumentsWnd>());
  all.push_back(std::make_unique<TPrintDocsProgressWnd>());
  all.push_back(std::make_unique<TSaveDocsProgressWnd>());
  all.push_back(std::make_unique<TSaveDocsWnd>());
  all.push_back(std::make_unique<TDigitalSignatureWnd>());
  all.push_back(std::make_unique<TDigitalSignatureWndEx>());
  all.push_back(std::make_unique<TCertificatePasswordWnd>());
  return all;
}

TEST_F(PrintDialogs, TextsFitAndHaveTheirKeysInBothLanguages) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "Polish");
    UseLanguage(english);
    // Built after UseLanguage and inside the loop, so each language gets new windows and no text
    // from the other one stays behind.
    const auto windows = AllOutputWindows();
    for (const auto& w : windows) {
      SCOPED_TRACE(w->metaObject()->className());
      // Comparing with an empty list makes a failure print the missing keys themselves.
      EXPECT_EQ(MissingDesignKeys(*w, tvx::kit::ActiveLanguageLookup()), std::vector<std::string>{});
      tvx::kit::UpdateFormTexts(*w);
      EXPECT_FALSE(w->windowTitle().isEmpty());
      // The texts are set and the window is shown before measuring, so that the controls have
      // their final sizes.
      w->show();
      EXPECT_EQ(UnfitTexts(w.get()), std::vector<std::string>{});
      w->hide();
    }
  }
  // English came last in the loop and is still active, hence the English item text expected below.
  TPrintDocsWnd docs;
  tvx::kit::UpdateFormTexts(docs);
  EXPECT_EQ(TGuiDriver::Find<QComboBox>(&docs, "CopyHeadersFrame/CBCopies")->itemText(1).toStdString(),
            "original only");
}

TEST_F(PrintDialogs, ScreenshotsOfTheDialogs) {
  TPrintDocsWnd docs;
  TSaveDocsWnd save;
  // The element type is spelled out because the two pointers have different types and the list
  // could not be deduced.
  for (TBaseForm* w : std::initializer_list<TBaseForm*>{&docs, &save}) {
    tvx::kit::UpdateFormTexts(*w);
    w->show();
  }
  // Nothing is compared here; the pictures are written for a person to look at.
  TGuiDriver::SaveScreenshot(&docs, "print_docs_wnd.png");
  TGuiDriver::SaveScreenshot(&save, "save_docs_wnd.png");
}

} // namespace

// The advanced invoice options and the calculation mode frames: the enabling table, the change
// handlers, the currency check of OK, Cancel, the copies of a window and of a recurring template.
#include "core/base/languages.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/crt_invoice.h"
#include "core/data/data_object_factory.h"
#include "core/data/invoice_cycle.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "features/invoices/rules/advanced_rules.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::frames;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;

namespace {

TEST(AdvancedRules, EnablingByKindExemptSimplifiedAndTemplate) {
  // kind: territoriality, accounting group, VAT date, reverse charge, language and copies
  struct Row {
    // The flags give the outcome for an ordinary document of that kind; the expectations below
    // take away what exemption, simplification or a template changes.
    uint32_t Kind;
    bool Territoriality, Accounting, VatDate, Reverse, Language;
  } rows[] = {{1, true, true, true, true, true},     {2, true, true, true, true, true},
              {3, true, false, false, false, true},  {4, false, false, false, false, true},
              {5, true, true, true, true, true},     {6, true, true, false, true, true},
              {7, false, false, false, false, true}, {8, true, true, true, false, true},
              {9, false, false, false, false, true}, {10, false, true, true, false, false}};
  // Ten kinds with three independent flags give 10 x 8 = 80 combinations, so a rule that holds
  // just for some mixture of flags would show.
  for (const Row& r : rows)
    for (bool exempt : {false, true})
      for (bool simplified : {false, true})
        for (bool cycle : {false, true}) {
          // The currency pair, the tick and the calculation mode stay fixed, as the next test
          // covers them.
          const TAdvancedControls c =
              AdvancedControls({DocumentKindOf(r.Kind), exempt, simplified, cycle, false, false, icmFromNet});
          const std::string at = std::to_string(r.Kind) + (exempt ? " exempt" : "") + (simplified ? " simple" : "");
          // Kind 1 has territoriality in the table, but an exempt one must lose it; kind 4 lacks
          // it either way.
          EXPECT_EQ(c.TerritorialityEnabled, r.Territoriality && !exempt) << at;
          EXPECT_EQ(c.AccountingVisible, r.Accounting) << at;
          EXPECT_EQ(c.VatDateEnabled, r.VatDate) << at;
          EXPECT_EQ(c.ReverseChargeEnabled, r.Reverse && !exempt) << at;
          EXPECT_EQ(c.LanguageAndCopiesEnabled, r.Language) << at;
          // The calculation mode depends on the two flags alone and not on the kind. A template
          // affects the copies in the same way, whatever the kind.
          EXPECT_EQ(c.InvoiceModeEnabled, !exempt && !simplified) << at;
          EXPECT_EQ(c.CopiesForcedToOriginal, cycle) << at;
        }
}

// Visible and enabled are separate answers. Kind 1 with a zloty pair but no tick is hidden yet
// enabled, and kind 7 is visible yet disabled. Kind 5 depends on the calculation mode too: 3
// disables the box and 2 leaves it enabled.
TEST(AdvancedRules, RecalculationModeByCurrencyPairAndKind) {
  struct Case {
    uint32_t Kind;
    bool Pair, Ticked;
    uint32_t CalcMode;
    bool Visible, Enabled;
  } cases[] = {{1, true, true, 1, true, true},   {1, true, false, 1, false, true},  {1, false, true, 1, false, false},
               {4, true, true, 1, false, false}, {10, true, true, 1, false, false}, {7, true, true, 1, true, false},
               {5, true, true, 3, true, false},  {5, true, true, 2, true, true}};
  for (const Case& c : cases) {
    const TAdvancedControls out =
        AdvancedControls({DocumentKindOf(c.Kind), false, false, false, c.Pair, c.Ticked, CalcModeOf(c.CalcMode)});
    EXPECT_EQ(out.RecalcModeVisible, c.Visible) << c.Kind;
    EXPECT_EQ(out.RecalcModeEnabled, c.Enabled) << c.Kind;
  }
}

class AdvancedOptions : public ::testing::Test {
protected:
  // The members, the dialog among them, already exist when this body runs. The scripted prompter
  // replaces the kit's boxes, so an error is matched with an expectation and does not wait for a
  // user. Type 1 in currency 1 is the plain starting point that the tests vary.
  AdvancedOptions() {
    RecreateSettings();
    SetRegionalSettings(TRegionalSettings{});
    RegisterQmDataObjectFactory();
    Wnd.Prompter = &Prompter;
    Invoice.Data()->DocumentType.SetValue(1);
    Invoice.Data()->BaseCurrency.SetValue(1);
  }
  // Runs before the members are destroyed; the settings are made anew so that the values one test
  // sets do not reach the next.
  ~AdvancedOptions() override {
    DestroyCatalogWindows();
    RecreateSettings();
  }
  // The plain parts' controls are not members of the dialog, so they are found by object name.
  QSpinBox* Currency(const char* name) { return TGuiDriver::Find<QSpinBox>(&Wnd, name); }
  QCheckBox* Recalc() { return TGuiDriver::Find<QCheckBox>(&Wnd, "CBRecalc"); }
  QComboBox* RecalcMode() { return TGuiDriver::Find<QComboBox>(&Wnd, "CBRecalcMode"); }

  TGuiDriver Driver;
  TFakeServices Services;
  TScriptedPrompter Prompter;
  // Declared after the prompter on purpose: members are destroyed in reverse order, so the
  // prompter outlives the dialog that points to it.
  TAdvancedInvoiceWnd Wnd;
  TRegularInvoice Invoice;
  TCopiesChoice Copies;
};

TEST_F(AdvancedOptions, ExportAndReverseChargeExcludeEachOther) {
  // The steps are registered before Execute because Execute does not return until the dialog
  // closes; they run while it is open.
  Driver.ExpectModal<TAdvancedInvoiceWnd>([](TAdvancedInvoiceWnd& w) {
    w.CBReverseCharge->click();
    EXPECT_TRUE(w.CBReverseCharge->isChecked());
    // Choosing the export must clear the tick, and ticking again must move territoriality from 2
    // back to 0. Both handlers are exercised in one run.
    TGuiDriver::Choose(w.TerritorialityFrame->CBTerritoriality, QStringLiteral("eksport"));
    EXPECT_FALSE(w.CBReverseCharge->isChecked());
    w.CBReverseCharge->click();
    EXPECT_EQ(w.TerritorialityFrame->GetValue(), 0u);
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Wnd.Execute(Invoice, Copies), mrOk);
  EXPECT_TRUE(Invoice.InvoiceData()->ReverseCharge.Value());
  EXPECT_EQ(Invoice.InvoiceData()->Territoriality.Value(), 0u);
  // The dialog must not hold the document once Execute has returned.
  EXPECT_EQ(Wnd.Document, nullptr);
}

TEST_F(AdvancedOptions, CorrectingInvoiceInMixedModeRecalculatesEachAmount) {
  TCrtInvoice correction;
  correction.Data()->DocumentType.SetValue(5);
  // Zloty and currency 3 with the tick make the recalculation mode visible, and calculation mode 1
  // keeps it enabled. The stored mode 2 differs from the expected 1, so the change can be seen.
  correction.Data()->BaseCurrency.SetValue(1);
  correction.Data()->RecalcBetweenCurrencies.SetValue(true);
  correction.Data()->RecalcCurrency.SetValue(3);
  correction.Data()->RecalcMode.SetValue(2);
  correction.InvoiceData()->CalcMode.SetValue(1);
  Driver.ExpectModal<TAdvancedInvoiceWnd>([this](TAdvancedInvoiceWnd& w) {
    EXPECT_TRUE(RecalcMode()->isEnabled());
    // The choice runs OnInvoiceModeChanged, which first sets the recalculation mode to each amount
    // and then disables its box.
    TGuiDriver::Choose(w.InvoiceModeFrame->CBInvoiceMode, QStringLiteral("mieszana"));
    EXPECT_EQ(TGuiDriver::Text(RecalcMode()), "wszystkie osobno");
    EXPECT_FALSE(RecalcMode()->isEnabled());
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Wnd.Execute(correction, Copies), mrOk);
  EXPECT_EQ(correction.Data()->RecalcMode.Value(), 1u);
  EXPECT_EQ(correction.InvoiceData()->CalcMode.Value(), 3u);
}

TEST_F(AdvancedOptions, RecalculationNeedsTheZloty) {
  Invoice.Data()->BaseCurrency.SetValue(3); // EUR
  Driver.ExpectModal<TAdvancedInvoiceWnd>([this](TAdvancedInvoiceWnd& w) {
    // Ids 3 and 2 with the tick leave no zloty on either side, which is the case OK refuses. The
    // expectation is set before the click because the message comes during it.
    Currency("SERecalcCurrency")->setValue(2); // USD
    TGuiDriver::Click(Recalc());
    Prompter.Expect(tvx::TPromptKind::Error, "ADVANCEDINVOICEWND", "CurrenciesTheSameError");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible());
    // The recalculation is ticked, but without a zloty pair its mode stays hidden. Changing the
    // base currency to 1 makes the pair 1 and 2, and the mode appears at once through the part's
    // change callback.
    EXPECT_FALSE(w.LCurrencyRecalcMode->isVisible());
    Currency("SEBaseCurrency")->setValue(1); // PLN to USD
    EXPECT_TRUE(w.LCurrencyRecalcMode->isVisible());
    EXPECT_TRUE(RecalcMode()->isVisible());
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Wnd.Execute(Invoice, Copies), mrOk);
  EXPECT_TRUE(Invoice.Data()->RecalcBetweenCurrencies.Value());
  EXPECT_EQ(Invoice.Data()->BaseCurrency.Value(), 1u);
}

TEST_F(AdvancedOptions, CancelLeavesTheDocumentAndTheCopies) {
  Invoice.InvoiceData()->Territoriality.SetValue(1);
  Copies = {3, 2};
  // Changes a value of several parts of the dialog, currency and copies included, so that a part
  // writing straight to the document would be caught after Cancel.
  Driver.ExpectModal<TAdvancedInvoiceWnd>([this](TAdvancedInvoiceWnd& w) {
    TGuiDriver::Choose(w.TerritorialityFrame->CBTerritoriality, QStringLiteral("eksport"));
    w.CBReverseCharge->click();
    TGuiDriver::Choose(w.InvoiceModeFrame->CBInvoiceMode, QStringLiteral("brutto"));
    Currency("SEBaseCurrency")->setValue(4);
    TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&w, "CBCopies"), QStringLiteral("tylko kopia"));
    TGuiDriver::Click(w.BCancel);
  });
  // Read before Execute, hence before the steps above run, although they stand earlier in the
  // text.
  const uint32_t calcMode = Invoice.InvoiceData()->CalcMode.Value();
  EXPECT_EQ(Wnd.Execute(Invoice, Copies), mrCancel);
  EXPECT_EQ(Invoice.InvoiceData()->Territoriality.Value(), 1u);
  EXPECT_FALSE(Invoice.InvoiceData()->ReverseCharge.Value());
  EXPECT_EQ(Invoice.InvoiceData()->CalcMode.Value(), calcMode);
  EXPECT_EQ(Invoice.Data()->BaseCurrency.Value(), 1u);
  EXPECT_EQ(Copies.Mode, 3);
  EXPECT_EQ(Copies.Count, 2);
}

TEST_F(AdvancedOptions, EachWindowKeepsItsCopiesAndATemplatePrintsOneOriginalAndCopy) {
  // Both choices start as 4 and 3. The first dialog changes a to mode 1, and b must keep 4, which
  // shows that the two do not share state.
  Settings().SetCopyHeaders(4);
  Settings().SetCopyCount(3);
  TCopiesChoice a = CopiesFromSettings();
  TCopiesChoice b = CopiesFromSettings();
  Driver.ExpectModal<TAdvancedInvoiceWnd>([](TAdvancedInvoiceWnd& w) {
    TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&w, "CBCopies"), QStringLiteral("tylko oryginał"));
    TGuiDriver::Click(w.BOK);
  });
  Wnd.Execute(Invoice, a);
  EXPECT_EQ(a.Mode, 1);
  EXPECT_EQ(b.Mode, 4);
  TInvoiceCycle cycle;
  auto templ = std::make_unique<TRegularInvoice>();
  templ->Data()->DocumentType.SetValue(1);
  // The cycle as parent is what makes this invoice a template. The copies frame is then disabled,
  // and OK writes the forced mode 0 and count 1 over the 4 and 3 in b.
  templ->SetParent(&cycle);
  Driver.ExpectModal<TAdvancedInvoiceWnd>([](TAdvancedInvoiceWnd& w) {
    EXPECT_FALSE(w.CopyHeadersFrame->isEnabled());
    TGuiDriver::Click(w.BOK);
  });
  Wnd.Execute(*templ, b);
  EXPECT_EQ(b.Mode, 0);
  EXPECT_EQ(b.Count, 1);
  // Detached while both the cycle and the template still exist.
  templ->SetParent(nullptr);
}

TEST_F(AdvancedOptions, ReceiptHasNoAccountingGroup) {
  TReceipt receipt;
  receipt.Data()->DocumentType.SetValue(7);
  Driver.ExpectModal<TAdvancedInvoiceWnd>([](TAdvancedInvoiceWnd& w) {
    EXPECT_FALSE(w.GBAccountance->isVisible());
    EXPECT_FALSE(w.TerritorialityFrame->isEnabled());
    TGuiDriver::SaveScreenshot(&w, "advanced_options_receipt.png");
    TGuiDriver::Click(w.BCancel);
  });
  Wnd.Execute(receipt, Copies);
  // The same dialog object runs again for the invoice: the accounting group hidden for the receipt
  // must come back, so visibility may not carry over between documents.
  Driver.ExpectModal<TAdvancedInvoiceWnd>([](TAdvancedInvoiceWnd& w) {
    EXPECT_TRUE(w.GBAccountance->isVisible());
    TGuiDriver::SaveScreenshot(&w, "advanced_options_vat.png");
    TGuiDriver::Click(w.BCancel);
  });
  Wnd.Execute(Invoice, Copies);
}

TEST_F(AdvancedOptions, CalculationModeFrameAndTheMixedChart) {
  TInvoiceModeFrame fresh;
  // A new frame answers 7, which is none of the modes 1 to 3. After 2 is set, the values 0 and 4
  // lie outside the modes on either side and must leave it alone.
  EXPECT_EQ(fresh.GetValue(), 7u);
  fresh.SetValue(2);
  for (uint32_t bad : {0u, 4u}) fresh.SetValue(bad);
  EXPECT_EQ(fresh.GetValue(), 2u);
  fresh.SetEnabled(false);
  EXPECT_FALSE(fresh.SBHint->isEnabled());

  TInvoiceModeInfoWnd info;
  EXPECT_FALSE(info.InvoiceModeSelectionFrame->Selectable());
  // Qt reports a child as visible only when its window is shown, so the window has to be shown
  // before the two checks below mean anything.
  info.show();
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(info.InvoiceModeSelectionFrame->RBNetInvoice->isVisible());
  EXPECT_TRUE(info.InvoiceModeSelectionFrame->LNetInvoice->isVisible());
  Driver.ExpectModal<TInvoiceModeChartWnd>([](TInvoiceModeChartWnd& w) {
    EXPECT_EQ(w.LCaption->text(), QStringLiteral("Faktura mieszana - schemat poglądowy"));
    EXPECT_EQ(w.Image->pixmap().size(), QSize(600, 386));
    TGuiDriver::Key(&w, Qt::Key_Escape);
  });
  // The handler is called with the mixed picture and must open the mixed chart: the picture passed
  // in decides, not the handler's name.
  info.InvoiceModeSelectionFrame->NetImageClick(info.InvoiceModeSelectionFrame->MixedImage);
  EXPECT_EQ(InvoiceModeChart("NETINVOICECHART").size(), QSize(600, 386));
  // An unknown chart name gives a null pixmap and no failure.
  EXPECT_TRUE(InvoiceModeChart("OTHER").isNull());
}

// The charts draw their title and boxes in the GUI language: English ones in the English GUI,
// none of them the Polish text.
TEST(InvoiceModeCharts, DrawTheirTextsInTheGuiLanguage) {
  // This test has no fixture to set up the application for it.
  EnsureApplication();
  const char* charts[] = {"NETINVOICECHART", "GROSSINVOICECHART", "MIXEDINVOICECHART"};
  std::vector<TInvoiceModeChartTexts> polish;
  // The Polish texts are collected before the English language is made active, since the function
  // answers in the current one.
  for (const char* chart : charts) polish.push_back(InvoiceModeChartTexts(chart));
  EXPECT_EQ(polish[0].Title, QStringLiteral("FAKTURA NETTO"));
  EXPECT_EQ(polish[0].Boxes.front(), QStringLiteral("cena netto × ilość = wartość netto pozycji"));
  tvx::translation::testing::TActiveLanguage english(tvx::translation::testing::kGuiEnglishPart1);
  EXPECT_EQ(InvoiceModeChartTexts("NETINVOICECHART").Title, QStringLiteral("NET INVOICE"));
  EXPECT_EQ(InvoiceModeChartTexts("GROSSINVOICECHART").Title, QStringLiteral("GROSS INVOICE"));
  for (std::size_t c = 0; c < std::size(charts); ++c) {
    const TInvoiceModeChartTexts texts = InvoiceModeChartTexts(charts[c]);
    // An assertion and not an expectation, so the test stops here if the number of boxes differs
    // and the loop does not compare box by box.
    ASSERT_EQ(texts.Boxes.size(), 4u) << charts[c];
    EXPECT_NE(texts.Title, polish[c].Title) << charts[c];
    for (std::size_t i = 0; i < texts.Boxes.size(); ++i) {
      EXPECT_FALSE(texts.Boxes[i].isEmpty()) << charts[c] << " " << i;
      EXPECT_NE(texts.Boxes[i], polish[c].Boxes[i]) << charts[c] << " " << i;
    }
  }
  EXPECT_TRUE(InvoiceModeChartTexts("OTHER").Title.isEmpty());
}

} // namespace

namespace {

// The help's pictures keep their thumbnails in both languages; the language's "@" texts are their
// hints, never a caption in place of a picture.
TEST_F(AdvancedOptions, TheCalculationHelpShowsItsPicturesWithTheirHints) {
  // Begins without languages left by an earlier test; the two loaded here are the ones the cases
  // activate by code.
  ResetLanguages();
  ASSERT_TRUE(LoadEmbeddedGUILang(0, std::vector<std::int32_t>{10102, 10002, 10202}));
  ASSERT_TRUE(LoadEmbeddedGUILang(1, std::vector<std::int32_t>{10103, 10003, 10203}));
  TInvoiceModeInfoWnd info;
  const struct {
    std::int32_t Language;
    const char* Hint;
  } cases[] = {{0, "Kliknij, aby powiększyć"}, {1, "Click to enlarge"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language);
    ASSERT_TRUE(ActivateGUILang(c.Language));
    ASSERT_TRUE(GUILanguages().FindByCode(c.Language)->Load());
    // The window was made before either language was activated, so its texts have to be applied
    // again on each pass. That is also the moment when a hint could wrongly land on the picture.
    tvx::kit::UpdateFormTexts(info);
    TInvoiceModeSelectionFrame& frame = *info.InvoiceModeSelectionFrame;
    for (const QLabel* picture : {frame.NetImage, frame.GrossImage, frame.MixedImage}) {
      SCOPED_TRACE(picture->objectName().toStdString());
      // A QLabel holds either a text or a pixmap, and setting a text drops the pixmap. An empty
      // text together with a pixmap that is still there shows that the hint went to the tooltip
      // alone.
      EXPECT_EQ(picture->text(), QString());
      EXPECT_FALSE(picture->pixmap().isNull());
      EXPECT_EQ(picture->toolTip().toStdString(), c.Hint);
    }
  }
  info.show();
  TGuiDriver::SaveScreenshot(&info, "invoice_mode_info_wnd.png");
  // Removes the loaded languages so that the tests that follow do not run in English.
  ResetLanguages();
}

} // namespace

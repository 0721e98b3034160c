// The settings window in the started program: every page's table loads and stores its fields,
// the pages' rules, the numbering templates dialog, the layout designers, OK and Cancel with the
// language change, and the main window's commands. Screenshots of the pages.
#include "app/fixture/startup_fixture.h"
#include "app/main/program_windows.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/seq_no_templates_wnd.h"
#include "app/settings/settings_pages.h"
#include "app/settings/settings_ports.h"
#include "docs/invoices/frames/payment_frames.h"
#include "docs/invoices/items/discount_wnd.h"
#include "docs/invoices/items/funds_wnd.h"
#include "gui/kit/core/form_texts.h"
#include "gui/kit/core/html_tip_wnd.h"
#include "gui/kit/core/language_frames.h"
#include "masterdata/currencies/currency_frames.h"
#include "print/templates/designer_wnd.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
using namespace tvx::settings;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SettingsRoad : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) {
      s.SetGUILanguage(0);
      s.SetHintsAsShown();
    });
    InstallProgramWindows();
    ASSERT_EQ(InitializeApplication(/*atProgramStart=*/true), TStartupResult::Ready);
    CreateProgramWindows();
    TSettingsShell shell = SettingsShell();
    shell.NextDocumentNumber = [this](uint32_t, TDateTime, const TSeqNoTemplate& numbering) {
      ++Examples;
      return numbering.Prefix + "7" + numbering.Suffix;
    };
    SetSettingsShell(shell);
    Window = tvx::kit::CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
    ASSERT_NE(Window, nullptr);
  }
  void TearDown() override {
    Main.reset();
    FreeProgramWindows();
    SetSettingsShell({});
    ResetLayoutSamples();
    StartupFixture::TearDown();
  }
  void LoadPages() {
    for (int i = 0; i < Window->GetPageCount(); ++i) Window->GetPage(i)->LoadSettings(nullptr);
  }
  void StorePages() {
    for (int i = 0; i < Window->GetPageCount(); ++i) Window->GetPage(i)->StoreSettings(nullptr);
  }
  // The window shown modally over the script.
  void ShowWindow(const std::function<void(TAppSettingsWnd&)>& script) {
    Driver.ExpectModal<TAppSettingsWnd>([&script](TAppSettingsWnd& w) { script(w); });
    Window->ShowModal();
  }

  TAppSettingsWnd* Window = nullptr;
  std::unique_ptr<TQM280XAR17> Main;
  int Examples = 0;
};

TEST_F(SettingsRoad, ThePagesInTheirOrderWithTheirCaptions) {
  std::vector<std::string> captions;
  for (int i = 0; i < Window->PagesList->count(); ++i)
    captions.push_back(Window->PagesList->item(i)->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Sprzedawca", "Lokalizacja", "Dokumenty", "Sprzedaż", "Faktury"}));
  EXPECT_EQ(Window->windowTitle().toStdString(), "Ustawienia");
}

TEST_F(SettingsRoad, EveryPageStoresWhatItLoadedIntoFreshSettings) {
  TMySettings& s = Settings();
  s.SetSellerName("Pracownia Nowak");
  s.SetSellerAddress("ul. Krótka 2");
  s.SetSellerNIP("525-000-00-02");
  s.SetSellerPhone("22 100 20 30");
  s.SetSellerFax("22 100 20 31");
  s.SetSellerWebsite("www.nowak.pl");
  s.SetSellerEmail("biuro@nowak.pl");
  s.SetGUILanguage(0);
  s.SetDocsLanguage(1);
  s.SetSellerAddStateStr(5);
  s.SetSeqNoMode(1);
  s.SeqNoTemplates().getPointer(3)->Prefix = "M/";
  s.SeqNoTemplates().getPointer(3)->Padding = 4;
  s.SetTaxRate(8);
  s.SetTaxRateRR(-1);
  s.SetProductUnit("kg");
  s.SetCurrency(2);
  s.SetTerritoriality(2);
  s.SetContinuousSale(true);
  s.SetDelayedOwnership(true);
  s.SetPaymentMode(1);
  s.SetPaymentTimingCount(14);
  s.SetPaymentTiming(1);
  s.SetPaymentTimingAsDate(true);
  s.SetDiscountType(2);
  s.SetDiscountValue(0.05);
  s.SetVatRRFund(3);
  s.SetCompensateVatRRFund(true);
  s.SetApproximateVatRRFund(false);
  s.SetMarginProcedure(2);
  s.SetInvoiceType(3);
  s.SetCopyHeaders(2);
  s.SetCopyCount(3);
  s.SetPlaceOfIssue(" Kraków ");
  s.SetRRInvPrintedBy(1);
  s.SetInvoiceMode(2);
  const std::vector<std::string> expected = Lines(s.AsString());
  LoadPages();
  ASSERT_EQ(SettingsPageSales->CurrencyFrame->FCurrencyId, 2u) << "the currency table holds id 2";
  // The fresh settings as the test's were made: their hints shown.
  RecreateSettings().SetHintsAsShown();
  StorePages();
  const std::vector<std::string> stored = Lines(Settings().AsString());
  ASSERT_EQ(stored.size(), expected.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (stored[i].rfind("CreationDateTime=", 0) != 0) {
      EXPECT_EQ(stored[i], expected[i]);
    }
  }
}

TEST_F(SettingsRoad, LocalizationStoresTheCountryCodeBitsAndAnUnknownLanguageAsNone) {
  Settings().SetSellerAddStateStr(0);
  Settings().SetGUILanguage(99);
  LoadPages();
  TSettingsPageLocalization& page = *SettingsPageLocalization;
  EXPECT_EQ(page.GUILanguageFrame->GetSelection(), -1);
  EXPECT_EQ(page.GUILanguageFrame->CBLanguage->count(), 2) << "Polish and English";
  page.CBExport->setChecked(true);
  page.StoreSettings(nullptr);
  EXPECT_EQ(Settings().SellerAddStateStr(), 4);
  EXPECT_EQ(Settings().GUILanguage(), -1);
  page.CBExport->setChecked(false);
  page.StoreSettings(nullptr);
  EXPECT_EQ(Settings().SellerAddStateStr(), 0);
}

TEST_F(SettingsRoad, SalesRulesOnThePage) {
  Settings().SetTaxRate(-1);
  Settings().SetVatRRFund(3);
  Settings().SetCompensateVatRRFund(false);
  Settings().SetPaymentMode(7);
  Settings().SetDiscountType(0);
  Settings().SetDiscountValue(0.1);
  LoadPages();
  TSettingsPageSales& page = *SettingsPageSales;
  EXPECT_EQ(page.CBTaxRate->currentText().toStdString(), "zw.");
  EXPECT_EQ(page.VatRRFundFrame->GetFund(), 100u) << "no deduction, whatever fund is stored";
  EXPECT_FALSE(page.UDPaymentTimingCounter->isEnabled());
  EXPECT_FALSE(page.PaymentTimingFrame->CBPaymentTiming->isEnabled());
  EXPECT_FALSE(page.EDiscount->isVisibleTo(&page)) << "hidden unless for the document";

  TGuiDriver::Choose(page.PaymentModeFrame->CBPaymentMode, QStringLiteral("gotówka"));
  TGuiDriver::Choose(page.PaymentTimingFrame->CBPaymentTiming, QStringLiteral("data"));
  EXPECT_FALSE(page.UDPaymentTimingCounter->isEnabled()) << "a fixed date has no counter";
  EXPECT_TRUE(page.PaymentTimingFrame->CBPaymentTiming->isEnabled());
  TGuiDriver::Choose(page.PaymentTimingFrame->CBPaymentTiming, QStringLiteral("dni"));
  EXPECT_TRUE(page.UDPaymentTimingCounter->isEnabled());
  TGuiDriver::Choose(page.DiscountTypeFrame->CBDiscountType, QStringLiteral("dla dokumentu"));
  EXPECT_TRUE(page.EDiscount->isVisibleTo(&page));

  page.CBTaxRate->setEditText(QStringLiteral("zw."));
  TGuiDriver::Choose(page.VatRRFundFrame->CBVatRRFund, QStringLiteral("nie dokonuj potrącenia"));
  Settings().SetCompensateVatRRFund(true);
  TGuiDriver::Choose(page.DiscountTypeFrame->CBDiscountType, QStringLiteral("wyłączone"));
  page.StoreSettings(nullptr);
  EXPECT_EQ(Settings().TaxRate(), -1);
  EXPECT_EQ(Settings().VatRRFund(), 100);
  EXPECT_FALSE(Settings().CompensateVatRRFund());
  EXPECT_DOUBLE_EQ(Settings().DiscountValue(), 0.1) << "stored while hidden";
  EXPECT_EQ(Settings().PaymentMode(), 0);
  EXPECT_EQ(Settings().PaymentTiming(), 1);
}

TEST_F(SettingsRoad, TemplatesDialogCancelUndoesEveryKindAndTheTitleBarKeeps) {
  LoadPages();
  TSeqNoTemplatesWnd& dialog = SettingsPageDocuments->TemplatesWnd();
  const std::string first = Settings().SeqNoTemplates().getPointer(0)->Prefix;
  auto edit = [](TSeqNoTemplatesWnd& w) {
    w.CBDocumentType->setCurrentIndex(0);
    w.ShowTemplate();
    TGuiDriver::Type(w.EPrefix, QStringLiteral("X"));
    w.CBDocumentType->setCurrentIndex(4);
    w.ShowTemplate();
    TGuiDriver::Type(w.ESuffix, QStringLiteral("/R"));
  };
  Driver.ExpectModal<TSeqNoTemplatesWnd>([&](TSeqNoTemplatesWnd& w) {
    edit(w);
    TGuiDriver::Click(w.BCancel);
  });
  dialog.ShowModal();
  EXPECT_EQ(dialog.Working().getPointer(0)->Prefix, first);
  EXPECT_EQ(dialog.Working().getPointer(4)->Suffix, Settings().SeqNoTemplates().getPointer(4)->Suffix);
  Driver.ExpectModal<TSeqNoTemplatesWnd>([&](TSeqNoTemplatesWnd& w) {
    edit(w);
    TGuiDriver::CloseByTitleBar(&w);
  });
  dialog.ShowModal();
  EXPECT_EQ(dialog.Working().getPointer(0)->Prefix, first + "X");
  EXPECT_EQ(dialog.Working().getPointer(4)->Suffix, Settings().SeqNoTemplates().getPointer(4)->Suffix + "/R");
  EXPECT_EQ(Settings().SeqNoTemplates().getPointer(0)->Prefix, first) << "the settings change only on OK";
}

TEST_F(SettingsRoad, TemplatesDialogExampleFollowsEveryKeyAndPaddingZeroUnticks) {
  for (int i = 0; i < Settings().SeqNoTemplates().getCount(); ++i) {
    Settings().SeqNoTemplates().getPointer(i)->Prefix.clear();
    Settings().SeqNoTemplates().getPointer(i)->Suffix.clear();
    Settings().SeqNoTemplates().getPointer(i)->Padding = 0;
  }
  LoadPages();
  TSeqNoTemplatesWnd& dialog = SettingsPageDocuments->TemplatesWnd();
  Driver.ExpectModal<TSeqNoTemplatesWnd>([&](TSeqNoTemplatesWnd& w) {
    EXPECT_EQ(w.CBDocumentType->currentIndex(), 0);
    EXPECT_FALSE(w.CBLPadding->isChecked());
    EXPECT_FALSE(w.UDLPadding->isEnabled());
    const int before = Examples;
    TGuiDriver::Type(w.EPrefix, QStringLiteral("F V/"));
    EXPECT_EQ(Examples - before, 4) << "one example a key";
    EXPECT_EQ(w.EExample->text().toStdString(), "F V/7");
    TGuiDriver::Click(w.CBLPadding);
    EXPECT_TRUE(w.UDLPadding->isEnabled());
    TGuiDriver::Click(w.BOK);
  });
  dialog.ShowModal();
  EXPECT_EQ(dialog.Working().getPointer(0)->Prefix, "F V/") << "blanks kept";
  EXPECT_EQ(dialog.Working().getPointer(0)->Padding, 0u);
  Driver.ExpectModal<TSeqNoTemplatesWnd>([&](TSeqNoTemplatesWnd& w) {
    EXPECT_FALSE(w.CBLPadding->isChecked()) << "padding 0 shows the box unticked";
    TGuiDriver::Click(w.BOK);
  });
  dialog.ShowModal();
}

TEST_F(SettingsRoad, AutomaticNumberingEnablesTheTemplatesAndShowsTheHintOnce) {
  Settings().SetSeqNoMode(0);
  Settings().SetSerialNoTemplatesHint(true);
  LoadPages();
  TSettingsPageDocuments& page = *SettingsPageDocuments;
  EXPECT_FALSE(page.BSerialNoTemplates->isEnabled());
  Driver.ExpectModal<THTMLTipWnd>([](THTMLTipWnd& tip) { TGuiDriver::Click(tip.BClose); });
  TGuiDriver::Choose(page.SeqNoModeFrame->CBSeqNoMode, QStringLiteral("autonumeracja"));
  EXPECT_TRUE(page.BSerialNoTemplates->isEnabled());
  TGuiDriver::Choose(page.SeqNoModeFrame->CBSeqNoMode, QStringLiteral("przypominaj ostatni numer"));
  EXPECT_FALSE(page.BSerialNoTemplates->isEnabled());
  TGuiDriver::Choose(page.SeqNoModeFrame->CBSeqNoMode, QStringLiteral("autonumeracja"));
  EXPECT_TRUE(page.BSerialNoTemplates->isEnabled());
  page.StoreSettings(nullptr);
  EXPECT_EQ(Settings().SeqNoMode(), 2u);
}

TEST_F(SettingsRoad, ADesignersOKChangesTheLayoutEvenWhenTheWindowIsCancelled) {
  const TDocItemType moved = Settings().AccountingNoteTemplate().GetMatrix(0, 0);
  ShowWindow([&](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageDocuments);
    Driver.ExpectModal<TDesignerWnd>([](TDesignerWnd& designer) {
      EXPECT_NE(designer.FDocumentTemplate, nullptr);
      designer.FDocumentTemplate->ClearDefaultMatrix();
      TGuiDriver::Click(designer.BSave);
    });
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(SettingsPageDocuments, "BAccountingNoteDesigner"));
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_NE(Settings().AccountingNoteTemplate().GetMatrix(0, 0), moved) << "the designer's OK acts at once";
}

TEST_F(SettingsRoad, NoDefaultTextLeaksBetweenDesignerRows) {
  LoadPages();
  std::vector<std::string> foreTexts;
  std::vector<bool> examples;
  auto record = [&](TDesignerWnd& designer) {
    foreTexts.push_back(designer.FDefaultForeText);
    examples.push_back(designer.BExample->isEnabled());
    TGuiDriver::Click(designer.BCancel);
  };
  Driver.ExpectModal<TDesignerWnd>(record);
  Driver.ExpectModal<TDesignerWnd>(record);
  TGuiDriver::Find<QPushButton>(SettingsPageDocuments, "BReminderDesigner")->click();
  TGuiDriver::Find<QPushButton>(SettingsPageDocuments, "BAccountingNoteDesigner")->click();
  ASSERT_EQ(foreTexts.size(), 2u);
  EXPECT_TRUE(examples[1]) << "the accounting notes' module registers its sample";
  EXPECT_EQ(foreTexts[0], Settings().GetDefaultReminderForeText());
  EXPECT_FALSE(foreTexts[0].empty());
  EXPECT_EQ(foreTexts[1], "");
}

TEST_F(SettingsRoad, ARegisteredSampleIsShownWithTheEditedLayout) {
  LoadPages();
  const TDocumentTemplate* shown = nullptr;
  TDocItemType first = diNone;
  RegisterLayoutSample(TLayoutKind::GoodsReceivedNote, [&](const TDocumentTemplate& layout) {
    shown = &layout;
    first = layout.GetMatrix(0, 0);
  });
  Driver.ExpectModal<TDesignerWnd>([&](TDesignerWnd& designer) {
    EXPECT_TRUE(designer.BExample->isEnabled());
    designer.FDocumentTemplate->ClearDefaultMatrix();
    TGuiDriver::Click(designer.BExample);
    EXPECT_EQ(shown, designer.FDocumentTemplate) << "the layout being edited, not the stored one";
    TGuiDriver::Click(designer.BCancel);
  });
  TGuiDriver::Find<QPushButton>(SettingsPageDocuments, "BGoodsReceivedNoteDesigner")->click();
  EXPECT_EQ(first, diNone);
  EXPECT_NE(Settings().GoodsReceivedNoteTemplate().GetMatrix(0, 0), diNone) << "cancelled: the layout unchanged";
}

TEST_F(SettingsRoad, OKWritesTheSettingsFileEvenWithoutChanges) {
  std::filesystem::remove(IniFile());
  ShowWindow([](TAppSettingsWnd& w) { TGuiDriver::Click(w.BOK); });
  EXPECT_EQ(Window->ModalResult(), mrOk);
  EXPECT_TRUE(std::filesystem::exists(IniFile()));
}

TEST_F(SettingsRoad, EnglishTakesEffectAtOnceOnOKAndCancelKeepsPolish) {
  Main = std::make_unique<TQM280XAR17>();
  tvx::kit::UpdateAllFormTexts();
  auto toolsMenu = [this] { return Main->findChild<QMenu*>(QStringLiteral("MMTools"))->title().toStdString(); };
  const std::string polish = toolsMenu();
  auto chooseEnglish = [](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageLocalization);
    TGuiDriver::Choose(SettingsPageLocalization->GUILanguageFrame->CBLanguage,
                       SettingsPageLocalization->GUILanguageFrame->ItemText(1));
  };
  ShowWindow([&](TAppSettingsWnd& w) {
    chooseEnglish(w);
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Settings().GUILanguage(), 0);
  EXPECT_EQ(toolsMenu(), polish);
  ShowWindow([&](TAppSettingsWnd& w) {
    EXPECT_EQ(SettingsPageLocalization->GUILanguageFrame->GetSelection(), 0) << "the old choice again";
    chooseEnglish(w);
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Settings().GUILanguage(), 1);
  EXPECT_NE(toolsMenu(), polish);
  EXPECT_EQ(Window->windowTitle().toStdString(), "Settings");
  EXPECT_EQ(Window->PagesList->item(0)->text().toStdString(), "Seller");
}

TEST_F(SettingsRoad, TheMainWindowsCommandsOpenTheirPages) {
  Main = std::make_unique<TQM280XAR17>();
  tvx::kit::UpdateAllFormTexts();
  Main->UpdateCommands();
  ASSERT_TRUE(Main->Action("ASettings")->isEnabled());
  ASSERT_TRUE(Main->Action("ALanguages")->isEnabled());
  ASSERT_TRUE(Main->Action("ACompanies")->isEnabled());
  Window->SelectPage(SettingsPageInvoices);
  std::string title;
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    title = w.TitlePanel->text().toStdString();
    int page = 0;
    for (TAppSettingsFrame* shown :
         {static_cast<TAppSettingsFrame*>(SettingsPageSeller),
          static_cast<TAppSettingsFrame*>(SettingsPageLocalization),
          static_cast<TAppSettingsFrame*>(SettingsPageDocuments), static_cast<TAppSettingsFrame*>(SettingsPageSales),
          static_cast<TAppSettingsFrame*>(SettingsPageInvoices)}) {
      w.SelectPage(shown);
      TGuiDriver::SaveScreenshot(&w, "settings_page_" + std::to_string(page++) + ".png");
    }
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ASettings")->trigger();
  EXPECT_EQ(title, "Sprzedawca");
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    title = w.TitlePanel->text().toStdString();
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ALanguages")->trigger();
  EXPECT_EQ(title, "Lokalizacja");
}

} // namespace

// The settings window in the started program: every page's table loads and stores its fields,
// the pages' rules, the numbering templates dialog, the layout designers, OK and Cancel with the
// language change, and the main window's commands. Screenshots of the pages.
#include "app/fixture/road_services.h"
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/database_pages.h"
#include "app/settings/seq_no_templates_wnd.h"
#include "app/settings/settings_pages.h"
#include "core/base/fiscal_registry.h"
#include "core/base/secret_store.h"
#include "core/base/text_lookup.h"
#include "core/basics/exceptions.h"
#include "core/data/stock.h"
#include "core/network/client.h"
#include "core/resources/resource_store.h"
#include "core/translation/translation.h"
#include "features/backup/rules/online_backup.h"
#include "features/backup/rules/online_backup_client.h"
#include "features/backup/rules/testing/online_backup_service.h"
#include "features/backup/windows/online_backup_dialogs.h"
#include "features/backup/windows/online_backup_wnd.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/seller_wnd.h"
#include "features/fiscal/windows/fiscal_device_frames.h"
#include "features/fiscal/windows/fiscal_settings_page.h"
#include "features/inventory/windows/inventory_settings_page.h"
#include "features/invoices/windows/items/discount_wnd.h"
#include "features/invoices/windows/items/funds_wnd.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/payments/payments_settings_page.h"
#include "features/mail/windows/email_settings_page.h"
#include "features/mail/windows/message_templates_wnd.h"
#include "features/mail/windows/send_email_wnd.h"
#include "features/payments/windows/payment_documents_settings_pages.h"
#include "features/payments/windows/remittance_frames.h"
#include "features/vindication/windows/requested_payment_date_mode_frame.h"
#include "features/vindication/windows/vindication_settings_page.h"
#include "ui/kit/account_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/print/designer/designer_wnd.h"
#include "ui/print/designer/item_windows.h"
#include "ui/print/windows/pdf_settings_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
using namespace tvx::settings;

namespace {

// Drives the settings window inside a started program and checks the result in the global
// Settings(), on the pages' controls and in the settings file. Some tests load and store the pages
// directly without showing the window; others queue a script with Driver.ExpectModal and then open
// the window, which runs the script. An expectation, whether of a window or of a message box,
// therefore has to be queued before the call or click that brings it up, and nested windows are
// expected inside the outer script. The fixture puts a client of its own in the network port, so
// that example numbers are predictable and can be counted.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The numbering templates' example: the template's prefix, 7 and its suffix, each asked counted.
class TExampleNumberClient : public Network::TClient {
public:
  explicit TExampleNumberClient(int& examples) : FExamples(examples) {}
  // Counts the call before answering, so a test can tell how often the example was asked for. The
  // template must not be null, as it is read without a check. Padding is left out of the answer:
  // the prefix "F V/" with an empty suffix gives "F V/7".
  std::string NextDocumentNumber(Qmdataspace::TDocumentKind, TDateTime, const TSeqNoTemplate* numbering) override {
    ++FExamples;
    return numbering->Prefix + "7" + numbering->Suffix;
  }

private:
  int& FExamples;
};

// Starts the program for a test, replaces the network client and takes the settings window from
// the window catalog. Window is only borrowed and is not deleted here.
class SettingsRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  // Optional, so that the port can be taken after the program has started and given back in
  // AfterStop, rather than at the fixture's construction and destruction.
  std::optional<tvx::TScopedPort<Network::TClient*>> ClientPort;
  // Set in the constructor because SetUp starts the program with these values. Hints count as
  // already shown, so none comes up by surprise; a test about a hint switches that one on again.
  SettingsRoad() {
    Program.Company = [](TMySettings& s) { s.SetHintsAsShown(); };
    Program.HintsAsInANewCompany = false;
  }
  // The base starts the program first, and the window is looked up only afterwards. A failed
  // ASSERT here also keeps the test's body from running, so the tests may use Window without
  // checking it.
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    ClientPort.emplace(Network::kClientPort, &ExampleClient);
    Window = tvx::kit::CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
    ASSERT_NE(Window, nullptr);
  }
  // A registered sample may hold references to a test's local variables, as the one in
  // ARegisteredSampleIsShownWithTheEditedLayout does, so the samples are forgotten before another
  // test can call them.
  void AfterStop() override {
    ClientPort.reset();
    tvx::kit::ResetLayoutSamples();
  }
  // Fills the pages without showing the window. Null is passed for the settings, because the pages
  // work on the global Settings().
  void LoadPages() {
    for (int i = 0; i < Window->GetPageCount(); ++i) Window->GetPage(i)->LoadSettings(nullptr);
  }
  // Goes straight to the pages' StoreSettings and calls no ValidatePage, so a page stores here
  // even what the OK button would refuse.
  void StorePages() {
    for (int i = 0; i < Window->GetPageCount(); ++i) Window->GetPage(i)->StoreSettings(nullptr);
  }
  // The window shown modally over the script.
  void ShowWindow(const std::function<void(TAppSettingsWnd&)>& script) {
    // Queued first, because ShowModal returns only once the window is closed. The script can be
    // held by reference, as it lives until ShowModal has returned.
    Driver.ExpectModal<TAppSettingsWnd>([&script](TAppSettingsWnd& w) { script(w); });
    Window->ShowModal();
  }

  // The window shown on the page with the script run there; cancelled unless the script closed it.
  template <class P>
  void OnPage(P* page, const std::function<void(P&)>& script) {
    ShowWindow([&](TAppSettingsWnd& w) {
      w.SelectPage(page);
      // Lets the page's showing and layout take effect before the script looks at it.
      TGuiDriver::ProcessEvents();
      script(*page);
      // A script that closed the window has left a modal result, and then there is nothing to
      // cancel. Since the usual end is Cancel, a script that wants to see stored values has to
      // call the page's StoreSettings itself.
      if (w.ModalResult() == mrNone) TGuiDriver::Click(w.BCancel);
    });
  }

  TAppSettingsWnd* Window = nullptr;
  int Examples = 0;
  // Takes Examples by reference, so it is declared after it: members are made in the order of
  // their declaration and destroyed in reverse.
  TExampleNumberClient ExampleClient{Examples};
};

// The captions are compared in the order of the list and in Polish, the language the program
// starts in here. The classes of the pages behind them are checked in
// TheWindowShowsItsFourteenPagesInTheirOrder.
TEST_F(SettingsRoad, ThePagesInTheirOrderWithTheirCaptions) {
  std::vector<std::string> captions;
  for (int i = 0; i < Window->PagesList->count(); ++i)
    captions.push_back(Window->PagesList->item(i)->text().toStdString());
  EXPECT_EQ(captions, (std::vector<std::string>{"Sprzedawca", "Baza danych", "Lokalizacja", "Dokumenty", "Sprzedaż",
                                                "Faktury", "Magazyn", "Przelewy", "KP/KW", "Wpłaty", "Windykacja",
                                                "PDF", "E-mail", "Urządzenie fiskalne"}));
  EXPECT_EQ(Window->windowTitle().toStdString(), "Ustawienia");
}

// A round trip: the settings are given values, the pages load them, the settings object is
// replaced by a fresh one, the pages store into it, and both are compared as text, line by line. A
// control that is not stored leaves the fresh value behind, which shows only if the value set here
// is a different one. Keep that in mind when adding a setting.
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
  // 5 is 1 and 4 together: CBLocal and CBExport ticked, CBIntraCommunity not.
  s.SetSellerAddStateStr(5);
  s.SetSeqNoMode(1);
  s.SeqNoTemplates().getPointer(3)->Prefix = "M/";
  s.SeqNoTemplates().getPointer(3)->Padding = 4;
  s.SetTaxRate(8);
  // The rate shown as "zw.", so that a rate that is no plain percentage also makes the trip
  // through the combo's text.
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
  // Kept as a fraction, while the page shows and reads it as a percentage.
  s.SetDiscountValue(0.05);
  // Fund 3 comes back only because the compensation flag below is on. With the flag off the page
  // would show 100 and store 100.
  s.SetVatRRFund(3);
  s.SetCompensateVatRRFund(true);
  s.SetApproximateVatRRFund(false);
  s.SetMarginProcedure(2);
  s.SetInvoiceType(3);
  s.SetCopyHeaders(2);
  s.SetCopyCount(3);
  // The blanks at both ends belong to the test: the place of issue is stored as typed and must not
  // be trimmed.
  s.SetPlaceOfIssue(" Kraków ");
  s.SetRRInvPrintedBy(1);
  s.SetInvoiceMode(2);
  // database
  s.SetDoAutobackup(false);
  s.SetCompressAutobackup(true);
  s.SetCustomersAutoSave(false);
  s.SetProductsAutoSave(false);
  s.SetExchangeRatesAutoUpdate(true);
  s.SetOnlineBackupServiceAddress("https://kopie.example.pl");
  s.SetOnlineBackupLogin("nowak");
  // inventory
  s.SetGDNHeader(2);
  s.SetGRNHeader(3);
  s.SetInventoryHistoryMode(2);
  s.SetInventoryHistoryItemLimit(40);
  // transfer forms
  s.SetRemittanceType(0);
  s.SetRemittancePurpose(1);
  s.SetRemittancePaymentMode(0);
  s.SetRemittancePrintWithParent(true);
  s.SetRemittanceAutoCreate(true);
  s.SetRemittanceAutoCreateOption(4);
  s.SetRemittancePrintOnForm(true);
  s.SetRemittanceTop(5);
  s.SetRemittanceLeft(12);
  s.SetRemittanceCopyCount(3);
  // cash slips
  s.SetPaymentReceiptPrintWithParent(true);
  s.SetPaymentReceiptAutoCreate(true);
  s.SetPaymentReceiptAutoCreateOption(2);
  // payments: every flag the other way round
  s.SetStorePaymentInformation(false);
  // Each of the eleven flags is turned from its present value, so the loop needs no knowledge of
  // which ones start as true. Only the first element names std::pair; the type of the list is
  // deduced from it, and the others are converted to it.
  for (auto [get, set] : {std::pair{&TMySettings::CashAutoPaid, &TMySettings::SetCashAutoPaid},
                          {&TMySettings::AccountAutoPaid, &TMySettings::SetAccountAutoPaid},
                          {&TMySettings::PaidInCashAutoPaid, &TMySettings::SetPaidInCashAutoPaid},
                          {&TMySettings::AccountSettledAutoPaid, &TMySettings::SetAccountSettledAutoPaid},
                          {&TMySettings::CompensationAutoPaid, &TMySettings::SetCompensationAutoPaid},
                          {&TMySettings::CashOnDeliveryAutoPaid, &TMySettings::SetCashOnDeliveryAutoPaid},
                          {&TMySettings::CardAutoPaid, &TMySettings::SetCardAutoPaid},
                          {&TMySettings::CheckqueAutoPaid, &TMySettings::SetCheckqueAutoPaid},
                          {&TMySettings::CreditAutoPaid, &TMySettings::SetCreditAutoPaid},
                          {&TMySettings::VoucherAutoPaid, &TMySettings::SetVoucherAutoPaid},
                          {&TMySettings::SkipAutoPaid, &TMySettings::SetSkipAutoPaid}})
    (s.*set)(!(s.*get)());
  // vindication
  s.SetReminderAppointedDateCounter(14);
  s.SetReminderAppointedDateTiming(2);
  s.SetReminderRequestedPaymentDateMode(2);
  s.SetInterestNotePaymentMode(0);
  s.SetInterestNotePaymentCounter(30);
  s.SetInterestNotePaymentTiming(3);
  s.SetVindicationPlaceOfIssue("Gdańsk");
  s.SetReminderHideSerialNo(false);
  s.SetVindicationSingleInterestRate(0.115);
  s.SetVindicationInterestMode(1);
  // PDF
  s.SetAutoOpenPDF(false);
  s.SetCertificateFile("/home/jan/podpis.p12");
  s.SetSignatureReason("Faktura");
  s.SetSignatureLocation("Kraków");
  s.SetSignatureContact("jan@example.pl");
  // e-mail
  s.SetConfigureSMTP(true);
  s.SetEmailLogin("jan");
  // The blanks must survive, so the page may not trim the password. It is compared on its own
  // below, because the text of the settings does not contain it.
  s.SetEmailPassword(" tajne ");
  s.SetEmailFrom("jan@example.pl");
  s.SetEmailReplyTo("biuro@example.pl");
  s.SetEmailDescriptiveName("Jan Nowak");
  s.SetEmailHost("smtp.example.pl");
  s.SetEmailPort(587);
  s.SetEmailUseSSL(true);
  s.SetEmailReturnReceipt(true);
  s.SetEmailPriority(1);
  s.SetEmailDefaultFontFace("Verdana");
  s.SetEmailDefaultFontSize(12);
  // fiscal device: the emulator
  FiscalDevice().SetActiveHandler(FiscalDevice().FindHandlerByName(kEmuFiscalHandlerName));
  // 2 is the emulator's code and has to agree with the handler made active above, since the page
  // stores the code of the handler it shows.
  s.SetFiscalHandler(2);
  s.SetFiscalPaymentMode(3);
  // Taken as a copy of the lines now, because RecreateSettings below puts another object in the
  // place of this one; the reference s is not used after that.
  const std::vector<std::string> expected = Lines(s.AsString());
  LoadPages();
  ASSERT_EQ(SettingsPageSales->CurrencyFrame->FCurrencyId, 2u) << "the currency table holds id 2";
  // The fresh settings as the test's were made: their hints shown.
  RecreateSettings().SetHintsAsShown();
  StorePages();
  EXPECT_EQ(Settings().EmailPassword(), " tajne ") << "not in the settings' text";
  EXPECT_EQ(FiscalDevice().ActiveHandler(), FiscalDevice().FindHandlerByName(kEmuFiscalHandlerName));
  const std::vector<std::string> stored = Lines(Settings().AsString());
  // The loop below uses one index for both lists, so their lengths must agree before it starts.
  ASSERT_EQ(stored.size(), expected.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    // The creation time differs between the two settings objects, so its line is left out. The
    // search from position 0 that must give 0 matches the name only at the start of the line.
    if (stored[i].rfind("CreationDateTime=", 0) != 0) {
      EXPECT_EQ(stored[i], expected[i]);
    }
  }
}

// The code 99 has no item, so nothing is selected and -1 replaces it at the store. For the country
// code the bits start at 0: ticking CBExport gives 4, and unticking it gives 0 again.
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

// The first part checks what stored values do to the controls, the second what the user's choices
// do to the controls and then to the settings. The window is never shown; the page is loaded,
// driven and stored directly.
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
  // isVisibleTo asks whether the edit would be visible if the page were shown. Plain isVisible
  // would give false here whatever the rule says, because the window stays closed.
  EXPECT_FALSE(page.EDiscount->isVisibleTo(&page)) << "hidden unless for the document";

  // Leaving payment mode 7 for cash makes the timing list usable again, which the next choice
  // needs.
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
  // The flag is switched on behind the page's back, so the false expected after the store can come
  // only from the page's choice of no deduction.
  Settings().SetCompensateVatRRFund(true);
  // Hides the discount's edit again, so the store below is made with the value out of sight.
  TGuiDriver::Choose(page.DiscountTypeFrame->CBDiscountType, QStringLiteral("wyłączone"));
  page.StoreSettings(nullptr);
  EXPECT_EQ(Settings().TaxRate(), -1);
  EXPECT_EQ(Settings().VatRRFund(), 100);
  EXPECT_FALSE(Settings().CompensateVatRRFund());
  EXPECT_DOUBLE_EQ(Settings().DiscountValue(), 0.1) << "stored while hidden";
  // Cash has the code 0 and the timing "dni" the code 1, the last choices made above.
  EXPECT_EQ(Settings().PaymentMode(), 0);
  EXPECT_EQ(Settings().PaymentTiming(), 1);
}

// The dialog edits a working copy of the templates. Cancel puts the whole copy back, closing by
// the title bar leaves the edits in it, and in neither case do the settings themselves change.
TEST_F(SettingsRoad, TemplatesDialogCancelUndoesEveryKindAndTheTitleBarKeeps) {
  LoadPages();
  TSeqNoTemplatesWnd& dialog = SettingsPageDocuments->TemplatesWnd();
  const std::string first = Settings().SeqNoTemplates().getPointer(0)->Prefix;
  // Edits two kinds, at positions 0 and 4, so that Cancel is seen to undo more than the template
  // on show. ShowTemplate is called after each change of the selection, so that the boxes hold the
  // selected kind's texts before anything is typed.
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
  // The second round starts from the texts that Cancel brought back. Typing adds at the end, so
  // the prefix expected is the first one followed by a single X; a second X would mean that the
  // first round had left something.
  Driver.ExpectModal<TSeqNoTemplatesWnd>([&](TSeqNoTemplatesWnd& w) {
    edit(w);
    TGuiDriver::CloseByTitleBar(&w);
  });
  dialog.ShowModal();
  EXPECT_EQ(dialog.Working().getPointer(0)->Prefix, first + "X");
  EXPECT_EQ(dialog.Working().getPointer(4)->Suffix, Settings().SeqNoTemplates().getPointer(4)->Suffix + "/R");
  EXPECT_EQ(Settings().SeqNoTemplates().getPointer(0)->Prefix, first) << "the settings change only on OK";
}

// Every numbering template without prefix, suffix and padding.
void ClearNumberingTemplates() {
  for (int i = 0; i < Settings().SeqNoTemplates().getCount(); ++i) {
    Settings().SeqNoTemplates().getPointer(i)->Prefix.clear();
    Settings().SeqNoTemplates().getPointer(i)->Suffix.clear();
    Settings().SeqNoTemplates().getPointer(i)->Padding = 0;
  }
}

TEST_F(SettingsRoad, TemplatesDialogExampleFollowsEveryKeyAndPaddingZeroUnticks) {
  // Empty templates make the example exact: the typed prefix followed by 7. This has to come
  // before LoadPages, because the dialog works on a copy of the settings' templates.
  ClearNumberingTemplates();
  LoadPages();
  TSeqNoTemplatesWnd& dialog = SettingsPageDocuments->TemplatesWnd();
  Driver.ExpectModal<TSeqNoTemplatesWnd>([&](TSeqNoTemplatesWnd& w) {
    EXPECT_EQ(w.CBDocumentType->currentIndex(), 0);
    EXPECT_FALSE(w.CBLPadding->isChecked());
    EXPECT_FALSE(w.UDLPadding->isEnabled());
    // Read inside the script, as opening the dialog may already have asked for examples. The four
    // keys of "F V/", the blank included, then add exactly four.
    const int before = Examples;
    TGuiDriver::Type(w.EPrefix, QStringLiteral("F V/"));
    EXPECT_EQ(Examples - before, 4) << "one example a key";
    EXPECT_EQ(w.EExample->text().toStdString(), "F V/7");
    // The tick enables the digits' box but leaves its value at 0. The padding stored is therefore
    // still 0, and the next opening shows the box unticked again.
    TGuiDriver::Click(w.CBLPadding);
    EXPECT_TRUE(w.UDLPadding->isEnabled());
    TGuiDriver::Click(w.BOK);
  });
  dialog.ShowModal();
  EXPECT_EQ(dialog.Working().getPointer(0)->Prefix, "F V/") << "blanks kept";
  EXPECT_EQ(dialog.Working().getPointer(0)->Padding, 0u);
  // The same dialog is opened a second time, to see how it shows the padding of 0 that the first
  // OK left.
  Driver.ExpectModal<TSeqNoTemplatesWnd>([&](TSeqNoTemplatesWnd& w) {
    EXPECT_FALSE(w.CBLPadding->isChecked()) << "padding 0 shows the box unticked";
    TGuiDriver::Click(w.BOK);
  });
  dialog.ShowModal();
}

TEST_F(SettingsRoad, TemplatesDialogPaddingTakesTypedDigits) {
  ClearNumberingTemplates();
  LoadPages();
  TSeqNoTemplatesWnd& dialog = SettingsPageDocuments->TemplatesWnd();
  Driver.ExpectModal<TSeqNoTemplatesWnd>([&](TSeqNoTemplatesWnd& w) {
    // The digits can be edited only once the padding is ticked, and the templates were cleared to
    // a padding of 0 above.
    TGuiDriver::Click(w.CBLPadding);
    auto* digits = TGuiDriver::Find<QLineEdit>(&w, "ELPadding");
    TGuiDriver::Clear(digits);
    // Counted after the clearing, which may itself have refreshed the example, so the increase
    // below comes from the typed digits.
    const int before = Examples;
    TGuiDriver::Type(digits, QStringLiteral("12"));
    EXPECT_EQ(w.UDLPadding->value(), 12);
    EXPECT_EQ(w.Working().getPointer(0)->Padding, 12u);
    EXPECT_GT(Examples, before) << "the example follows the typed digits";
    TGuiDriver::Type(digits, QStringLiteral("x"));
    EXPECT_EQ(w.UDLPadding->value(), 12) << "no letters";
    // Without the clearing, the 3 would be typed next to the 12 already there.
    TGuiDriver::Clear(digits);
    TGuiDriver::Type(digits, QStringLiteral("3"));
    EXPECT_EQ(w.Working().getPointer(0)->Padding, 3u);
    TGuiDriver::Click(w.BOK);
  });
  dialog.ShowModal();
  EXPECT_EQ(dialog.Working().getPointer(0)->Padding, 3u);
}

TEST_F(SettingsRoad, AutomaticNumberingEnablesTheTemplatesAndShowsTheHintOnce) {
  Settings().SetSeqNoMode(0);
  // The fixture marks the hints as shown; this one is switched on again for the test.
  Settings().SetSerialNoTemplatesHint(true);
  LoadPages();
  TSettingsPageDocuments& page = *SettingsPageDocuments;
  EXPECT_FALSE(page.BSerialNoTemplates->isEnabled());
  TGuiDriver::Choose(page.SeqNoModeFrame->CBSeqNoMode, QStringLiteral("autonumeracja"));
  // The hint does not block: the choice has already returned while the hint stands open, and the
  // test closes it by the hint's own button.
  ASSERT_NE(HintShownBeside(), nullptr);
  TGuiDriver::Click(HintShownBeside()->BClose);
  EXPECT_TRUE(page.BSerialNoTemplates->isEnabled());
  // The templates' button follows the mode: 0 and 1 disable it and 2 enables it, in either
  // direction and however often the mode changes.
  TGuiDriver::Choose(page.SeqNoModeFrame->CBSeqNoMode, QStringLiteral("przypominaj ostatni numer"));
  EXPECT_FALSE(page.BSerialNoTemplates->isEnabled());
  TGuiDriver::Choose(page.SeqNoModeFrame->CBSeqNoMode, QStringLiteral("autonumeracja"));
  EXPECT_TRUE(page.BSerialNoTemplates->isEnabled());
  page.StoreSettings(nullptr);
  EXPECT_EQ(Settings().SeqNoMode(), 2u);
}

// Automatic numbering chosen with the keys shows its hint beside the window; the key pressed next
// still reaches the numbering mode.
TEST_F(SettingsRoad, NumberingChosenWithTheKeysShowsItsHintBesideAndTheNextKeyStillChooses) {
  Settings().SetSeqNoMode(0);
  Settings().SetSerialNoTemplatesHint(true);
  OnPage<TSettingsPageDocuments>(SettingsPageDocuments, [&](TSettingsPageDocuments& page) {
    // The keys below are sent as a user's, so they reach the page only while its window is the
    // active one.
    ASSERT_TRUE(tvx::kit::testing::ActivateAndWait(Window));
    page.SeqNoModeFrame->CBSeqNoMode->setFocus(Qt::TabFocusReason);
    tvx::kit::testing::TDesktopUser user;
    // From mode 0 the first Down gives 1, the second gives 2 and brings up the hint, and Up goes
    // back to 1. A hint that took the keyboard would swallow the Up, and the mode would stay at 2.
    user.Press(Qt::Key_Down).Press(Qt::Key_Down).Press(Qt::Key_Up);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    EXPECT_EQ(page.SeqNoModeFrame->GetMode(), 1u) << "the last key chose the mode";
    THTMLTipWnd* hint = HintShownBeside();
    ASSERT_NE(hint, nullptr) << "automatic numbering showed its hint";
    EXPECT_NE(hint->URL().find("numbering_pl"), std::string::npos) << hint->URL();
    // The settings window is still the active one although the hint is open beside it.
    EXPECT_EQ(QApplication::activeWindow(), Window);
  });
  EXPECT_EQ(HintShownBeside(), nullptr) << "the hint goes with the window";
}

TEST_F(SettingsRoad, ADesignersOKChangesTheLayoutEvenWhenTheWindowIsCancelled) {
  // The layout's first cell before the change; the test ends by checking that it is no longer the
  // same.
  const TDocItemType moved = Settings().AccountingNoteTemplate().GetMatrix(0, 0);
  ShowWindow([&](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageDocuments);
    // Queued inside the outer script, just before the click that opens the designer. The designer
    // works on a copy of the layout, which its Save button takes into the settings at once, so the
    // Cancel that follows has nothing left to undo.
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

// The logo's width in the invoice's designer, 25 mm, clicked and typed over with 40: the field
// selects its value at the click, so the width becomes 40 (not 2540, cut to 1000), and the
// designer's OK keeps it in the layout.
TEST_F(SettingsRoad, TheLogosWidthTypedOverAfterAClickIsTheWidthTyped) {
  const std::string picture = Root + "/logo.png";
  // Twice as wide as high, which gives the heights of this test: 25 mm wide is 12.5 high, set as
  // 13 below, and 40 mm wide is 20 high.
  QImage logo(600, 300, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(QString::fromStdString(picture), "png"));
  TDocumentImage& image = Settings().InvoiceTemplate().FindItem(diLogo)->Image();
  image.Path = picture;
  image.Width = 25;
  image.Height = 13;
  // Ties the height to the width, so typing the width alone must change both.
  image.Proportional = true;
  // Set by the step that looks at the edits. Without it, the checks inside would go unnoticed if
  // that step never ran.
  bool typed = false;
  ShowWindow([&](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageDocuments);
    Driver.ExpectModal<TDesignerWnd>([&](TDesignerWnd& designer) {
      TDocItemFrm* frame = designer.FindFrame(diLogo);
      ASSERT_NE(frame, nullptr);
      // Three windows are open at once here. Each expectation is queued before the click that
      // opens its window: this one before the frame's settings button, the designer's before the
      // page's button.
      Driver.ExpectModal<TImageParamsWnd>([&](TImageParamsWnd& wnd) {
        ASSERT_TRUE(ActivateAndWait(&wnd));
        ASSERT_EQ(wnd.EWidth->text().toStdString(), "25");
        TDesktopUser user;
        user.Click(wnd.EWidth)
            .TypeIntoFocus(QStringLiteral("40"))
            .Look([&] {
              typed = true;
              EXPECT_EQ(wnd.EWidth->text().toStdString(), "40");
              EXPECT_EQ(wnd.EHeight->text().toStdString(), "20") << "the height kept in proportion";
            })
            .Click(wnd.BOK);
        EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "OK closed the window";
      });
      TGuiDriver::Click(frame->SBSettings);
      TGuiDriver::Click(designer.BSave);
    });
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(SettingsPageDocuments, "BInvoiceDesigner"));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_TRUE(typed);
  const TDocumentImage& stored = Settings().InvoiceTemplate().FindItem(diLogo)->Image();
  EXPECT_EQ(stored.Width, 40u);
  EXPECT_EQ(stored.Height, 20u);
}

TEST_F(SettingsRoad, NoDefaultTextLeaksBetweenDesignerRows) {
  // The reminder has a default text and the accounting note has none. They are opened in this
  // order, so a text left over from the first designer would turn up in the second.
  LoadPages();
  std::vector<std::string> foreTexts;
  std::vector<bool> examples;
  // Records what one opening of the designer offers and cancels it. An expectation serves one
  // opening, so it is queued twice below, ahead of both clicks.
  auto record = [&](TDesignerWnd& designer) {
    foreTexts.push_back(designer.FDefaultForeText);
    examples.push_back(designer.BExample->isEnabled());
    TGuiDriver::Click(designer.BCancel);
  };
  Driver.ExpectModal<TDesignerWnd>(record);
  Driver.ExpectModal<TDesignerWnd>(record);
  // The button's own click() is called, which works although the settings window itself is not
  // shown.
  TGuiDriver::Find<QPushButton>(SettingsPageDocuments, "BReminderDesigner")->click();
  TGuiDriver::Find<QPushButton>(SettingsPageDocuments, "BAccountingNoteDesigner")->click();
  // Both openings must have been recorded before the lists are read by index.
  ASSERT_EQ(foreTexts.size(), 2u);
  EXPECT_TRUE(examples[1]) << "the accounting notes' module registers its sample";
  EXPECT_EQ(foreTexts[0], Settings().GetDefaultReminderForeText());
  EXPECT_FALSE(foreTexts[0].empty());
  EXPECT_EQ(foreTexts[1], "");
}

TEST_F(SettingsRoad, TheWindowShowsItsFourteenPagesInTheirOrder) {
  std::vector<std::string> pages;
  // The names come from Qt's meta-object, so a page class without the Q_OBJECT macro would show up
  // here under the name of its base class.
  for (int i = 0; i < Window->GetPageCount(); ++i) pages.push_back(Window->GetPage(i)->metaObject()->className());
  EXPECT_EQ(pages,
            (std::vector<std::string>{
                "TSettingsPageSeller", "TSettingsPageDatabase", "TSettingsPageLocalization", "TSettingsPageDocuments",
                "TSettingsPageSales", "TSettingsPageInvoices", "TSettingsPageInventory", "TSettingsPageSlips",
                "TSettingsPagePaymentReceipts", "TSettingsPagePayments", "TSettingsPageVindication",
                "TSettingsPageDigitalSignature", "TSettingsPageEmail", "TSettingsPageFiscalDevices"}));
}

TEST_F(SettingsRoad, ARegisteredSampleIsShownWithTheEditedLayout) {
  LoadPages();
  const TDocumentTemplate* shown = nullptr;
  TDocItemType first = diNone;
  // The sample keeps references to the two variables above, so it may be called only while this
  // test runs.
  tvx::kit::AppServices().Add(tvx::kit::kLayoutSamples,
                              {tvx::kit::TLayoutKind::GoodsReceivedNote, [&](const TDocumentTemplate& layout) {
                                 shown = &layout;
                                 first = layout.GetMatrix(0, 0);
                               }});
  Driver.ExpectModal<TDesignerWnd>([&](TDesignerWnd& designer) {
    EXPECT_TRUE(designer.BExample->isEnabled());
    // Empties the copy being edited. The sample then has to see diNone in the first cell, while
    // the settings' own layout keeps its cell because the designer is cancelled.
    designer.FDocumentTemplate->ClearDefaultMatrix();
    TGuiDriver::Click(designer.BExample);
    // Compared while the designer is still open, as the layout it edits is the designer's own.
    // What is needed later, the first cell, was copied by the sample.
    EXPECT_EQ(shown, designer.FDocumentTemplate) << "the layout being edited, not the stored one";
    TGuiDriver::Click(designer.BCancel);
  });
  TGuiDriver::Find<QPushButton>(SettingsPageDocuments, "BGoodsReceivedNoteDesigner")->click();
  EXPECT_EQ(first, diNone);
  EXPECT_NE(Settings().GoodsReceivedNoteTemplate().GetMatrix(0, 0), diNone) << "cancelled: the layout unchanged";
}

TEST_F(SettingsRoad, OKWritesTheSettingsFileEvenWithoutChanges) {
  // With the old file gone, the one found at the end must have been written during this test.
  // Removing a file that does not exist is no error.
  std::filesystem::remove(IniFile());
  ShowWindow([](TAppSettingsWnd& w) { TGuiDriver::Click(w.BOK); });
  EXPECT_EQ(Window->ModalResult(), mrOk);
  EXPECT_TRUE(std::filesystem::exists(IniFile()));
}

TEST_F(SettingsRoad, EnglishTakesEffectAtOnceOnOKAndCancelKeepsPolish) {
  // Reads the title from the menu at each call, so the same function shows it before and after the
  // change of language.
  auto toolsMenu = [this] { return Main->findChild<QMenu*>(QStringLiteral("MMTools"))->title().toStdString(); };
  const std::string polish = toolsMenu();
  auto chooseEnglish = [](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageLocalization);
    TGuiDriver::Choose(SettingsPageLocalization->GUILanguageFrame->CBLanguage,
                       SettingsPageLocalization->GUILanguageFrame->ItemText(1));
  };
  // The first round chooses English and cancels: neither the setting nor the menu may change.
  ShowWindow([&](TAppSettingsWnd& w) {
    chooseEnglish(w);
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Settings().GUILanguage(), 0);
  EXPECT_EQ(toolsMenu(), polish);
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    EXPECT_EQ(SettingsPageLocalization->GUILanguageFrame->GetSelection(), 0) << "the old choice again";
    chooseEnglish(w);
    TGuiDriver::Click(w.BOK);
  });
  // Opened through ShowAppSettings this time, not through the window itself, so that the change of
  // language which follows an OK is part of the test.
  EXPECT_EQ(ShowAppSettings(TSettingsStart::FirstPage, Main.get()), mrOk);
  EXPECT_EQ(Settings().GUILanguage(), 1);
  EXPECT_EQ(toolsMenu(), polish) << "the windows change once the window's caller has returned";
  // The texts are changed from the event queue after ShowAppSettings has returned. Without this
  // call the menu would still be Polish at the next check.
  TGuiDriver::ProcessEvents();
  EXPECT_NE(toolsMenu(), polish);
  EXPECT_EQ(Window->windowTitle().toStdString(), "Settings");
  EXPECT_EQ(Window->PagesList->item(0)->text().toStdString(), "Seller");
}

// The bank account number dialog the seller's page opens speaks the GUI language: Polish, and
// English once English was chosen in the settings.
TEST_F(SettingsRoad, TheBankAccountDialogSpeaksTheGuiLanguage) {
  // Opens the settings on the seller's page and from there the account dialog, notes its title and
  // its Cancel caption, and leaves both windows by Cancel. It therefore stores nothing and can be
  // called in either language.
  const auto dialogTexts = [this] {
    std::vector<std::string> texts;
    OnPage<TSettingsPageSeller>(SettingsPageSeller, [&](TSettingsPageSeller& page) {
      Driver.ExpectModal<TAccountWnd>([&](TAccountWnd& w) {
        auto* cancel = TGuiDriver::Find<QPushButton>(&w, "BCancel");
        texts = {w.windowTitle().toStdString(), cancel->text().toStdString()};
        TGuiDriver::Click(cancel);
      });
      TGuiDriver::Click(page.SellerFrame->SBAdd);
    });
    return texts;
  };
  EXPECT_EQ(dialogTexts(), (std::vector<std::string>{"Numer rachunku bankowego", "Anuluj"}));
  Driver.ExpectModal<TAppSettingsWnd>([](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageLocalization);
    TGuiDriver::Choose(SettingsPageLocalization->GUILanguageFrame->CBLanguage,
                       SettingsPageLocalization->GUILanguageFrame->ItemText(1));
    TGuiDriver::Click(w.BOK);
  });
  ASSERT_EQ(ShowAppSettings(TSettingsStart::FirstPage, Main.get()), mrOk);
  // The new language reaches the windows only when the events are processed, so this has to come
  // before the dialog is opened again.
  TGuiDriver::ProcessEvents();
  ASSERT_EQ(Settings().GUILanguage(), 1);
  EXPECT_EQ(dialogTexts(), (std::vector<std::string>{"Bank account number", "Cancel"}));
}

TEST_F(SettingsRoad, EscapeOnAPageCancelsTheWindowAndStoresNothing) {
  std::filesystem::remove(IniFile());
  ShowWindow([](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageLocalization);
    QComboBox* languages = SettingsPageLocalization->GUILanguageFrame->CBLanguage;
    TGuiDriver::Choose(languages, SettingsPageLocalization->GUILanguageFrame->ItemText(1));
    // The key goes to the list, not to the window, so the test also shows that a control on the
    // page does not keep Escape to itself.
    TGuiDriver::Key(languages, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_EQ(Window->ModalResult(), mrCancel);
  EXPECT_EQ(Settings().GUILanguage(), 0);
  // The window's place may be written as it closes; what the page held is not.
  if (std::filesystem::exists(IniFile())) {
    // Read into a settings object of its own, to see what is on the disk and not what the program
    // holds in memory.
    TMySettings onDisk;
    onDisk.LoadFromFile(IniFile());
    EXPECT_EQ(onDisk.GUILanguage(), 0);
  }
}

TEST_F(SettingsRoad, TheMainWindowsCommandsOpenTheirPages) {
  Main->UpdateCommands();
  ASSERT_TRUE(Main->Action("ASettings")->isEnabled());
  ASSERT_TRUE(Main->Action("ALanguages")->isEnabled());
  ASSERT_TRUE(Main->Action("ACompanies")->isEnabled());
  // Leaves the window on another page than the first, so the title read below shows that the
  // settings command goes to the first page and not to the one used last.
  Window->SelectPage(SettingsPageInvoices);
  std::string title;
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    // Read before the loop selects other pages and changes the title.
    title = w.TitlePanel->text().toStdString();
    for (int page = 0; page < w.GetPageCount(); ++page) {
      w.SelectPage(w.GetPage(page));
      TGuiDriver::SaveScreenshot(&w, "settings_page_" + std::to_string(page) + ".png");
    }
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ASettings")->trigger();
  EXPECT_EQ(title, "Sprzedawca");
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    title = w.TitlePanel->text().toStdString();
    TGuiDriver::Click(w.BCancel);
  });
  // The same window opens through another command, and the title shows that this one goes to the
  // localization page.
  Main->Action("ALanguages")->trigger();
  EXPECT_EQ(title, "Lokalizacja");
}

// Works on one control of each page in the table, found by its name, presses OK once for the whole
// window and then looks at the settings. A page that is not stored with the others, or a control
// whose name changed, fails here.
TEST_F(SettingsRoad, EachNewPageDrivenByNameFromTheMainWindow) {
  Main->UpdateCommands();
  struct Case {
    const char* Page;
    const char* Control;
    // False before the click and true after it. For a setting that starts as true, such as
    // AutoOpenPDF, the function therefore gives the opposite of the setting.
    std::function<bool(const TMySettings&)> Stored;
  };
  const Case cases[] = {
      {"SettingsPageDatabase", "CBExchangeRatesAutoUpdate",
       [](const TMySettings& s) { return s.ExchangeRatesAutoUpdate(); }},
      {"SettingsPageInventory", "RBStoreFullInventoryHistory",
       [](const TMySettings& s) { return s.InventoryHistoryMode() == 1; }},
      {"SettingsPageSlips", "CBRemittancePrintOnForm", [](const TMySettings& s) { return s.RemittancePrintOnForm(); }},
      {"SettingsPagePaymentReceipts", "CBPaymentReceiptPrintWithParent",
       [](const TMySettings& s) { return s.PaymentReceiptPrintWithParent(); }},
      {"SettingsPagePayments", "CBCashOnDelivery", [](const TMySettings& s) { return s.CashOnDeliveryAutoPaid(); }},
      {"SettingsPageVindication", "CBReminderHideSerialNo",
       [](const TMySettings& s) { return !s.ReminderHideSerialNo(); }},
      {"SettingsPageDigitalSignature", "CBAutoOpenPDF", [](const TMySettings& s) { return !s.AutoOpenPDF(); }},
      {"SettingsPageEmail", "CBReturnReceipt", [](const TMySettings& s) { return s.EmailReturnReceipt(); }},
  };
  // A condition that already held would prove nothing about the click.
  for (const Case& c : cases) EXPECT_FALSE(c.Stored(Settings())) << c.Control << " before";
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    for (const Case& c : cases) {
      auto* page = TGuiDriver::Find<TAppSettingsFrame>(&w, c.Page);
      w.SelectPage(page);
      TGuiDriver::Click(TGuiDriver::Find<QAbstractButton>(page, c.Control));
    }
    // The fiscal page needs a choice from a list and not a click on a button, so it stands outside
    // the table.
    w.SelectPage(SettingsPageFiscalDevices);
    TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(SettingsPageFiscalDevices, "CBDevices"),
                       QStringLiteral("EmuFiscal"));
    TGuiDriver::Click(w.BOK);
  });
  Main->Action("ASettings")->trigger();
  for (const Case& c : cases) EXPECT_TRUE(c.Stored(Settings())) << c.Control;
  EXPECT_EQ(Settings().FiscalHandler(), 2);
  ASSERT_NE(FiscalDevice().ActiveHandler(), nullptr);
  EXPECT_EQ(FiscalDevice().ActiveHandler()->Name(), kEmuFiscalHandlerName);
}

// --- the e-mail page and window

TEST_F(SettingsRoad, EmailPortTextsAndTheEncryptionsPorts) {
  LoadPages();
  TSettingsPageEmail& page = *SettingsPageEmail;
  for (const bool ssl : {false, true}) {
    page.CBUseSSL->setCurrentIndex(ssl ? 1 : 0);
    // Text that is no number, and numbers that cannot be a port, are stored as 25. This holds with
    // TLS/SSL as well, so the fallback does not follow the encryption; 587 is kept as it is.
    for (const auto& [text, port] : {std::pair{"0", 25}, {"abc", 25}, {"70000", 25}, {"587", 587}}) {
      page.CBPort->setEditText(QString::fromLatin1(text));
      page.StoreSettings(nullptr);
      EXPECT_EQ(Settings().EmailPort(), port) << text << (ssl ? " with TLS/SSL" : "");
    }
  }
  // Chosen here as a user chooses, which brings the port that goes with the encryption: 465 for
  // TLS/SSL and 25 for none.
  TGuiDriver::Choose(page.CBUseSSL, QStringLiteral("TLS/SSL"));
  EXPECT_EQ(page.CBPort->currentText().toStdString(), "465");
  TGuiDriver::Choose(page.CBUseSSL, QStringLiteral("brak"));
  EXPECT_EQ(page.CBPort->currentText().toStdString(), "25");
}

// Every port the field takes, five digits too, shows whole in the e-mail settings window.
TEST_F(SettingsRoad, TheEmailPortFieldShowsFiveDigitsWhole) {
  auto* window = tvx::kit::CatalogWindowAs<TEmailSettingsWnd>("TEmailSettingsWnd");
  ASSERT_NE(window, nullptr);
  QLineEdit* port = window->SettingsPage->CBPort->lineEdit();
  ASSERT_NE(port, nullptr);
  window->show();
  // The check measures the field as laid out, so the window has to be shown and its layout
  // finished first.
  TGuiDriver::ProcessEvents();
  // Two, four and five digits; 65535 is the highest port there is.
  for (const char* text : {"25", "2865", "65535"})
    EXPECT_TRUE(tvx::kit::testing::LineEditShowsWhole(port, QString::fromLatin1(text))) << text;
  window->hide();
}

// A port the user typed stays when the encryption is chosen afterwards, and "Zapisz" stores it;
// the port of the other choice moves with the encryption.
TEST_F(SettingsRoad, TheEmailSettingsWindowKeepsATypedPortWhenTheEncryptionChanges) {
  const tvx::kit::testing::THintsAsInANewCompany hints;
  Settings().SetConfigureSMTP(true);
  Settings().SetEmailLogin("jan");
  Settings().SetEmailHost("smtp.example.pl");
  Settings().SetEmailFrom("jan@example.pl");
  Settings().SetEmailUseSSL(false);
  auto* window = tvx::kit::CatalogWindowAs<TEmailSettingsWnd>("TEmailSettingsWnd");
  ASSERT_NE(window, nullptr);
  TSettingsPageEmail& page = *window->SettingsPage;
  // A port typed first and the port expected in the settings after TLS/SSL was chosen.
  struct TPortCase {
    const char* Typed;
    const char* Stored; // TLS/SSL chosen after the typing
  };
  // 2665 belongs to neither choice of encryption, so it stays. 25 is the port that goes with no
  // encryption, so choosing TLS/SSL moves it to 465.
  for (const TPortCase c : {TPortCase{"2665", "2665"}, TPortCase{"25", "465"}}) {
    SCOPED_TRACE(c.Typed);
    Settings().SetEmailPort(587);
    int shown = 0;
    // ShowModal would block the test here, so a zero timer starts it from the event queue once
    // Play processes the events. Its result lands in shown, which is checked after Play has
    // returned.
    QTimer::singleShot(0, window, [&] { shown = window->ShowModal(); });
    // Answers the question that the Save button asks, and so has to be queued before the steps are
    // played.
    Fakes.Boxes->Expect(IDYES, "zostaną zapamiętane w ustawieniach programu");
    tvx::kit::testing::TDesktopUser user;
    // The port's text replaced, then the encryption chosen with the keys.
    user.Click(page.CBPort).Press(Qt::Key_A, Qt::ControlModifier).TypeIntoFocus(QString::fromLatin1(c.Typed));
    // Tab moves from the port to the encryption, and Down goes from none to TLS/SSL.
    user.Press(Qt::Key_Tab).Press(Qt::Key_Down).Click(window->BSave);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(page.CBUseSSL->currentIndex(), 1) << "TLS/SSL chosen";
    EXPECT_EQ(shown, mrOk);
    EXPECT_EQ(Settings().EmailPort(), std::stoi(c.Stored));
    EXPECT_TRUE(Settings().EmailUseSSL());
    // The case has just stored TLS/SSL; the next one must start without it, or the Down key would
    // have nothing to change.
    Settings().SetEmailUseSSL(false);
  }
}

TEST_F(SettingsRoad, AnIncompleteAccountRefusesOKAndStoresNothing) {
  // An older login in the settings, so that a store after the refused OK would be noticed.
  Settings().SetEmailLogin("stary");
  ShowWindow([&](TAppSettingsWnd& w) {
    // Starts on another page, so it can be seen that the refusal brings up the e-mail page.
    w.SelectPage(SettingsPageSeller);
    TSettingsPageEmail& page = *SettingsPageEmail;
    page.CBConfigureSMTP->setChecked(true);
    page.ELogin->setText(QStringLiteral("jan"));
    page.EFrom->setText(QStringLiteral("jan@example.pl"));
    // Blanks alone do not count as a server address, so the account is incomplete although the
    // field is not empty.
    page.EHost->setText(QStringLiteral("   "));
    Fakes.Boxes->Expect(IDOK, "co najmniej login, adres nadawcy oraz adres serwera");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.GetSelectedPage(), SettingsPageEmail) << "the refusing page is shown";
    // The window is still open after the refusal and has to be closed here, or ShowModal would not
    // return.
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Settings().EmailLogin(), "stary");
  EXPECT_FALSE(Settings().ConfigureSMTP());

  // Gives the settings a host, so the empty one expected at the end can come only from the page.
  Settings().SetEmailHost("smtp.example.pl");
  ShowWindow([&](TAppSettingsWnd& w) {
    TSettingsPageEmail& page = *SettingsPageEmail;
    // With the account switched off, the three fields may be empty: OK accepts them and stores
    // them empty, even though they are disabled.
    page.CBConfigureSMTP->setChecked(false);
    EXPECT_FALSE(page.EHost->isEnabled());
    for (QLineEdit* edit : {page.ELogin, page.EFrom, page.EHost}) edit->clear();
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Window->ModalResult(), mrOk);
  EXPECT_EQ(Settings().EmailLogin(), "");
  EXPECT_EQ(Settings().EmailHost(), "") << "disabled fields are stored as they stand";
}

TEST_F(SettingsRoad, AnUnknownFontStoresNoneAndASizeOfZeroKeepsTheOld) {
  Settings().SetEmailDefaultFontFace("Comic Sans MS");
  Settings().SetEmailDefaultFontSize(14);
  Settings().SetEmailPriority(3);
  // The stored font face is not in the page's list, so nothing is selected and the store writes an
  // empty name over it. The size is treated differently: a typed 0 is not taken, and the stored 14
  // stays.
  LoadPages();
  TSettingsPageEmail& page = *SettingsPageEmail;
  EXPECT_EQ(page.CBDefaultFontFace->currentIndex(), -1);
  EXPECT_EQ(page.CBPriority->currentText().toStdString(), "niski");
  page.CBDefaultFontSize->setEditText(QStringLiteral("0"));
  page.StoreSettings(nullptr);
  EXPECT_EQ(Settings().EmailDefaultFontFace(), "");
  EXPECT_EQ(Settings().EmailDefaultFontSize(), 14);
  EXPECT_EQ(Settings().EmailPriority(), 3);
}

TEST_F(SettingsRoad, APasswordWithBlanksComesBackFromTheSecretStoreAndStaysOutOfTheFile) {
  // Puts a secret store kept in memory into the port for the length of this test, so the password
  // does not go to a real one.
  const tvx::TScopedPort<std::shared_ptr<TSecretStore>> secrets(kSecretStorePort,
                                                                std::make_shared<TMemorySecretStore>());
  LoadPages();
  TSettingsPageEmail& page = *SettingsPageEmail;
  page.CBConfigureSMTP->setChecked(true);
  page.ELogin->setText(QStringLiteral("jan"));
  page.EHost->setText(QStringLiteral("smtp.example.pl"));
  page.EFrom->setText(QStringLiteral("jan@example.pl"));
  page.EPassword->setText(QStringLiteral(" tajne "));
  page.StoreSettings(nullptr);
  Settings().SaveToFile(IniFile());
  // The settings object is replaced before loading, so the password cannot be left over from
  // memory. As the file is then searched and does not contain it, it must have come from the
  // secret store.
  RecreateSettings().LoadFromFile(IniFile());
  EXPECT_EQ(Settings().EmailPassword(), " tajne ");
  std::ifstream ini(IniFile());
  const std::string text((std::istreambuf_iterator<char>(ini)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find("tajne"), std::string::npos);
}

// Without a secret store the page says at the password that it is not kept; with one, the note
// under the account says where it is kept.
TEST_F(SettingsRoad, ThePasswordsNoteSaysWhetherASecretStoreKeepsIt) {
  auto memory = std::make_shared<TMemorySecretStore>();
  // The shared pointer is moved into the port on the next line, so a plain pointer is kept to
  // switch the store on and off. The port keeps the object alive as long as the test needs it.
  TMemorySecretStore* store = memory.get();
  const tvx::TScopedPort<std::shared_ptr<TSecretStore>> secrets(kSecretStorePort, std::move(memory));
  for (const bool available : {false, true}) {
    SCOPED_TRACE(available ? "a store" : "no store");
    // Switched between two openings of the same window, so the page has to choose its note anew at
    // each showing.
    store->SetAvailable(available);
    Settings().SetConfigureSMTP(true);
    OnPage<TSettingsPageEmail>(SettingsPageEmail, [&](TSettingsPageEmail& page) {
      EXPECT_EQ(page.LPasswordNotKept->isVisible(), !available);
      EXPECT_EQ(page.LPasswordWarning->isVisible(), available);
      if (!available) {
        EXPECT_NE(page.LPasswordNotKept->text().toStdString().find("Brak magazynu haseł pulpitu"), std::string::npos);
        // Right under the password edit.
        const QRect edit = page.EPassword->geometry(), note = page.LPasswordNotKept->geometry();
        EXPECT_GE(note.top(), edit.bottom());
        EXPECT_LT(note.top(), page.EFrom->geometry().top());
      }
    });
  }
}

TEST_F(SettingsRoad, TheTemplatesWindowsOKActsAtOnceEvenWhenTheSettingsAreCancelled) {
  Settings().SetEmailDefaultFontFace("Tahoma");
  Settings().SetEmailDefaultFontSize(11);
  TMessageTemplates edited;
  edited.Add("Przypomnienie", "Termin płatności", "Prosimy o wpłatę.");
  // The templates dialog writes to the settings at its own OK, as the layout designer does. The
  // Cancel of the settings window comes after that and does not take the templates back.
  ShowWindow([&](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageEmail);
    Driver.ExpectModal<TMessageTemplatesWnd>([&](TMessageTemplatesWnd& dialog) {
      // The dialog takes the font from the e-mail page, which was filled from the settings above.
      EXPECT_EQ(dialog.GetFontFace(), "Tahoma");
      EXPECT_EQ(dialog.GetFontSize(), 11);
      dialog.SetTemplates(edited);
      TGuiDriver::Click(dialog.BOK);
    });
    TGuiDriver::Click(SettingsPageEmail->BTemplates);
    EXPECT_TRUE(SettingsPageEmail->TemplatesMark());
    TGuiDriver::Click(w.BCancel);
  });
  // Checked with ASSERT, because the next line reads the first template.
  ASSERT_EQ(Settings().EmailTemplates().getCount(), 1);
  EXPECT_EQ(Settings().EmailTemplates().getPointer(0)->Description, "Przypomnienie");
}

TEST_F(SettingsRoad, TheEmailSettingsWindowAsksBeforeSavingAndOpensFromTheSendWindow) {
  Settings().SetConfigureSMTP(true);
  Settings().SetEmailLogin("jan");
  Settings().SetEmailHost("smtp.example.pl");
  Settings().SetEmailFrom("jan@example.pl");
  auto* window = tvx::kit::CatalogWindowAs<TEmailSettingsWnd>("TEmailSettingsWnd");
  ASSERT_NE(window, nullptr);
  Driver.ExpectModal<TEmailSettingsWnd>([&](TEmailSettingsWnd& w) {
    EXPECT_EQ(w.SettingsPage->ELogin->text().toStdString(), "jan") << "loaded on showing";
    TGuiDriver::Type(w.SettingsPage->EReplyTo, QStringLiteral("biuro@example.pl"));
    // The first question is answered with No, and the window must stay open with its text. The
    // second click then stores the same text without typing it again.
    Fakes.Boxes->Expect(IDNO, "zostaną zapamiętane w ustawieniach programu");
    TGuiDriver::Click(w.BSave);
    EXPECT_TRUE(w.isVisible()) << "No keeps it open";
    Fakes.Boxes->Expect(IDYES, "zostaną zapamiętane w ustawieniach programu");
    TGuiDriver::Click(w.BSave);
  });
  EXPECT_EQ(window->ShowModal(), mrOk);
  EXPECT_TRUE(window->TemplatesMark()) << "set by the page's load";
  EXPECT_EQ(Settings().EmailReplyTo(), "biuro@example.pl");

  // Shows that the inner window was really opened, because the checks in a script that never ran
  // would be missed.
  bool opened = false;
  Driver.ExpectModal<TSendEmailWndEx>([&](TSendEmailWndEx& send) {
    EXPECT_TRUE(send.BSettings->isEnabled());
    Driver.ExpectModal<TEmailSettingsWnd>([&](TEmailSettingsWnd& w) {
      opened = true;
      TGuiDriver::SaveScreenshot(&w, "email_settings_wnd.png");
      TGuiDriver::Click(w.BCancel);
    });
    TGuiDriver::Click(send.BSettings);
    TGuiDriver::Click(send.BCancel);
  });
  SendEmailWndEx().ShowModal();
  EXPECT_TRUE(opened);
}

// --- payments, cash slips, transfer forms

TEST_F(SettingsRoad, PaymentsFirstBoxDisablesTheElevenAndKeepsTheirTicks) {
  // One flag is on and one off, so it is seen that disabling the boxes changes neither kind of
  // value.
  Settings().SetStorePaymentInformation(true);
  Settings().SetCashAutoPaid(true);
  Settings().SetSkipAutoPaid(false);
  OnPage<TSettingsPagePayments>(SettingsPagePayments, [&](TSettingsPagePayments& page) {
    TGuiDriver::Click(page.CBStorePaymentInformation);
    for (QCheckBox* box :
         {page.CBPaidInCash, page.CBAccountSettled, page.CBCash, page.CBAccount, page.CBCard, page.CBCashOnDelivery,
          page.CBCompensation, page.CBVoucher, page.CBCheckque, page.CBCredit, page.CBSkip})
      EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_FALSE(page.LAutoPaid->isEnabled());
    // Stored from within the script, because OnPage ends by cancelling the window.
    page.StoreSettings(nullptr);
    EXPECT_FALSE(Settings().StorePaymentInformation());
    EXPECT_TRUE(Settings().CashAutoPaid());
    EXPECT_FALSE(Settings().SkipAutoPaid());
  });
}

TEST_F(SettingsRoad, CashSlipsOptionThreeShowsTheFirstButtonAndTheButtonsFollowAutomaticCreation) {
  // The value 3 has no button of its own on this page, and the page shows the first button
  // instead. The last button, the one for any payment, is stored as 2.
  Settings().SetPaymentReceiptAutoCreateOption(3);
  Settings().SetPaymentReceiptAutoCreate(false);
  OnPage<TSettingsPagePaymentReceipts>(SettingsPagePaymentReceipts, [&](TSettingsPagePaymentReceipts& page) {
    EXPECT_TRUE(page.RBPaymentReceiptAutoCreatePaidInCash->isChecked());
    EXPECT_FALSE(page.RBPaymentReceiptAutoCreateAny->isEnabled());
    // Switches the automatic creation on, which enables the buttons; the next click would have no
    // effect on a disabled one.
    TGuiDriver::Click(page.CBPaymentReceiptAutoCreate);
    TGuiDriver::Click(page.RBPaymentReceiptAutoCreateAny);
    page.StoreSettings(nullptr);
    EXPECT_EQ(Settings().PaymentReceiptAutoCreateOption(), 2);
  });
}

TEST_F(SettingsRoad, AnOutgoingTransferResetsThePurposeAndTheStoredOptionThreeSurvives) {
  Settings().SetRemittanceType(0);
  Settings().SetRemittancePurpose(1);
  Settings().SetRemittanceAutoCreate(true);
  // Here too 3 has no button, but unlike the cash slips' page this one shows none ticked and
  // leaves the 3 in the settings when it stores.
  Settings().SetRemittanceAutoCreateOption(3);
  OnPage<TSettingsPageSlips>(SettingsPageSlips, [&](TSettingsPageSlips& page) {
    EXPECT_TRUE(page.RemittancePurposeFrame->isEnabled());
    for (QRadioButton* button : {page.RBRemittanceAutoCreateTransfer, page.RBRemittanceAutoCreateCashOnDelivery,
                                 page.RBRemittanceAutoCreateAny})
      EXPECT_FALSE(button->isChecked());
    page.StoreSettings(nullptr);
    EXPECT_EQ(Settings().RemittanceAutoCreateOption(), 3);

    // Choosing an outgoing transfer sets the purpose to 0 and locks it. Going back to an incoming
    // one unlocks the list, but the 1 it held before does not return.
    TGuiDriver::Choose(page.RemittanceTypeFrame->CBRemittanceType, QStringLiteral("wychodzący (własny)"));
    EXPECT_EQ(page.RemittancePurposeFrame->GetValue(), 0u);
    EXPECT_FALSE(page.RemittancePurposeFrame->CBRemittancePurpose->isEnabled());
    TGuiDriver::Choose(page.RemittanceTypeFrame->CBRemittanceType, QStringLiteral("przychodzący"));
    EXPECT_TRUE(page.RemittancePurposeFrame->CBRemittancePurpose->isEnabled());
    EXPECT_EQ(page.RemittancePurposeFrame->GetValue(), 0u) << "enabled, not changed";

    // Ticks the last button and then switches the automatic creation off. The buttons are
    // disabled, yet the choice is stored as 4.
    page.RBRemittanceAutoCreateAny->setChecked(true);
    TGuiDriver::Click(page.CBRemittanceAutoCreate);
    EXPECT_FALSE(page.RBRemittanceAutoCreateAny->isEnabled());
    page.StoreSettings(nullptr);
    EXPECT_FALSE(Settings().RemittanceAutoCreate());
    EXPECT_EQ(Settings().RemittanceAutoCreateOption(), 4) << "stored while disabled";
    EXPECT_EQ(Settings().RemittancePurpose(), 0u);
    // The page still has the button for 4 ticked from above. If loading a 3 left it ticked, the
    // next store would write 4 over the 3. Qt does not let the ticked button of an exclusive group
    // be cleared by setChecked(false) alone, so a change to the page's loading has to be checked
    // against this.
    Settings().SetRemittanceAutoCreateOption(3);
    page.LoadSettings(nullptr);
    EXPECT_FALSE(page.RBRemittanceAutoCreateAny->isChecked()) << "a stored 3 unticks an earlier showing's button";
    page.StoreSettings(nullptr);
    EXPECT_EQ(Settings().RemittanceAutoCreateOption(), 3);
  });
}

// --- vindication and inventory

TEST_F(SettingsRoad, VindicationTimingDateLeavesTheCounterPlaceToTheList) {
  Settings().SetReminderAppointedDateTiming(1);
  Settings().SetInterestNotePaymentMode(1);
  Settings().SetVindicationInterestMode(2);
  Settings().SetVindicationSingleInterestRate(0.07);
  // Uses ShowWindow and not OnPage, because this script ends with OK and the stored values are
  // checked after the window has closed.
  ShowWindow([&](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageVindication);
    TSettingsPageVindication& page = *SettingsPageVindication;
    TGuiDriver::ProcessEvents();
    // The counter's left edge while it is visible. When the choice of "data" hides the counter,
    // the list has to start at this place.
    const int counterLeft = page.UDReminderAppointedDateCounter->geometry().left();
    EXPECT_LT(counterLeft, page.CBReminderAppointedDateTiming->geometry().left());
    EXPECT_EQ(page.CBReminderAppointedDateTiming->geometry().right(),
              page.ReminderRequestedPaymentDateModeFrame->geometry().right());
    TGuiDriver::Choose(page.CBReminderAppointedDateTiming, QStringLiteral("data"));
    // The layout moves the list only when the events are processed, so its geometry must not be
    // read before that.
    TGuiDriver::ProcessEvents();
    EXPECT_FALSE(page.UDReminderAppointedDateCounter->isVisible());
    EXPECT_FALSE(page.ReminderRequestedPaymentDateModeFrame->CBRequestedPaymentDateMode->isEnabled());
    EXPECT_EQ(page.CBReminderAppointedDateTiming->geometry().left(), counterLeft);

    // An interest note already paid in cash needs no term of payment, so its label, counter and
    // list disappear; with a transfer they return.
    TGuiDriver::Choose(page.InterestNotePaymentModeFrame->CBPaymentMode, QStringLiteral("zapłacono gotówką"));
    EXPECT_FALSE(page.CBInterestNotePaymentTiming->isVisible());
    EXPECT_FALSE(page.LInterestNotePaymentTiming->isVisible());
    EXPECT_FALSE(page.UDInterestNotePaymentCounter->isVisible());
    TGuiDriver::Choose(page.InterestNotePaymentModeFrame->CBPaymentMode, QStringLiteral("przelew"));
    EXPECT_TRUE(page.CBInterestNotePaymentTiming->isVisible());
    EXPECT_TRUE(page.UDInterestNotePaymentCounter->isVisible());

    EXPECT_FALSE(page.EVindicationSingleInterestRate->isEnabled());
    TGuiDriver::Click(page.RBVindicationSingleInterestRate);
    EXPECT_TRUE(page.EVindicationSingleInterestRate->isEnabled());
    // Typed while the single rate is chosen and stored after the automatic one was chosen: 9
    // percent goes into the settings as 0.09 although its edit is disabled by then.
    page.EVindicationSingleInterestRate->setText(QStringLiteral("9"));
    TGuiDriver::Click(page.RBVindicationAutoInterestRate);
    TGuiDriver::Click(w.BOK);
  });
  // The timing "data" is stored as 0 and the automatic interest rate as mode 3.
  EXPECT_EQ(Settings().ReminderAppointedDateTiming(), 0);
  EXPECT_EQ(Settings().VindicationInterestMode(), 3);
  EXPECT_DOUBLE_EQ(Settings().VindicationSingleInterestRate(), 0.09) << "stored in every mode";
}

TEST_F(SettingsRoad, TheFullHistoryDisablesTheLimitAndKeepsTheStoredOne) {
  Settings().SetInventoryHistoryMode(2);
  Settings().SetInventoryHistoryItemLimit(500);
  OnPage<TSettingsPageInventory>(SettingsPageInventory, [&](TSettingsPageInventory& page) {
    EXPECT_TRUE(page.BClearSuperfluousInventoryHistory->isEnabled());
    // The changed limit must not be stored once the full history is chosen: 500 stays and 77 is
    // dropped. The vindication page does the opposite with its single rate, which it stores in
    // every mode.
    page.UDInventoryHistoryItemLimit->setValue(77);
    TGuiDriver::Click(page.RBStoreFullInventoryHistory);
    EXPECT_FALSE(page.UDInventoryHistoryItemLimit->isEnabled());
    EXPECT_FALSE(page.BClearSuperfluousInventoryHistory->isEnabled());
    page.StoreSettings(nullptr);
    EXPECT_EQ(Settings().InventoryHistoryMode(), 1u);
    EXPECT_EQ(Settings().InventoryHistoryItemLimit(), 500u);
  });
}

// Records the trimming requests and sends them on to the server.
class TTrimRecordingClient : public Network::TClient {
public:
  // The limit is recorded before a failure is raised, so a refused request is in the list as well.
  // A request that goes through is passed to the base class, so the events really are deleted.
  void ClearInventoryHistory(uint32_t limit) override {
    Limits.push_back(limit);
    if (Fail) throw Exception("Serwer odrzucił żądanie.");
    Network::TClient::ClearInventoryHistory(limit);
  }
  std::vector<uint32_t> Limits;
  // Set by a test to make the next requests end with an exception.
  bool Fail = false;
};

TEST_F(SettingsRoad, TheTrimKeepsOneEventPerProductWritesTheFileAndAsksFirst) {
  using namespace Qmdataspace;
  for (int item = 0; item < 2; ++item) {
    TStockItem stock;
    Dbstorage::DBStorage().InsertTree(stock);
    // Three events for the first product and four for the second, seven together. A limit of 1
    // keeps one for each, so two must be left.
    for (int i = 0; i < 3 + item; ++i) {
      TStockItemEvent event;
      // The product is inserted before its events, because an event refers to it by the id it has
      // in the storage.
      event.StockItem.SetValue(stock.Id());
      Dbstorage::DBStorage().InsertTree(event);
    }
  }
  ASSERT_EQ(Dbstorage::DBStorage().Count(otStockItemEvent), 7u);
  tvx::app::testing::TRoadServices road;
  TTrimRecordingClient client;
  // Takes the place of the fixture's client until the end of this test.
  const tvx::TScopedPort<Network::TClient*> clientPort(Network::kClientPort, &client);
  Settings().SetInventoryHistoryMode(2);
  OnPage<TSettingsPageInventory>(SettingsPageInventory, [&](TSettingsPageInventory& page) {
    page.UDInventoryHistoryItemLimit->setValue(1);

    // The button asks first. The No answers the question, and the empty list of limits shows that
    // no request went out.
    Fakes.Boxes->Expect(IDNO, "Ta operacja wyczyści część historii magazynowej");
    TGuiDriver::Click(page.BClearSuperfluousInventoryHistory);
    EXPECT_TRUE(client.Limits.empty()) << "No sends nothing";

    // Two boxes for one click: the question and then the message of success, queued in the order
    // in which they appear.
    Fakes.Boxes->Expect(IDYES, "Ta operacja wyczyści część historii magazynowej");
    Fakes.Boxes->Expect(IDOK, "Operacja zakończona pomyślnie.");
    TGuiDriver::Click(page.BClearSuperfluousInventoryHistory);
    EXPECT_EQ(client.Limits, std::vector<uint32_t>{1});
    EXPECT_EQ(Dbstorage::DBStorage().Count(otStockItemEvent), 2u) << "one event per product";
    EXPECT_EQ(road.Saves, 1) << "the storage file written";

    // From here on the request fails, so the message of the exception takes the place of the
    // success message.
    client.Fail = true;
    Fakes.Boxes->Expect(IDYES, "Ta operacja wyczyści część historii magazynowej");
    Fakes.Boxes->Expect(IDOK, "Serwer odrzucił żądanie.");
    TGuiDriver::Click(page.BClearSuperfluousInventoryHistory);
    // One box for the No, two for the run that succeeded and two for the one that failed. A
    // success message after the error would make six. The storage file is not written again
    // either.
    EXPECT_EQ(Fakes.Boxes->Shown().size(), 5u) << "no success message after the error";
    EXPECT_EQ(road.Saves, 1);
  });
}

// --- database, PDF, fiscal device

TEST_F(SettingsRoad, BackupCompressionFollowsTheBackupAndTheOnlineAddressMustBeHttps) {
  Settings().SetDoAutobackup(true);
  Settings().SetCompressAutobackup(true);
  ShowWindow([&](TAppSettingsWnd& w) {
    TSettingsPageDatabase& page = *SettingsPageDatabase;
    w.SelectPage(&page);
    // Unticking the backup only disables the compression; its tick stays and is stored, as the
    // checks after the window show.
    TGuiDriver::Click(page.CBDoAutobackup);
    EXPECT_FALSE(page.CBCompressAutobackup->isEnabled());
    EXPECT_TRUE(page.CBCompressAutobackup->isChecked());
    // An address with plain http is refused at OK and the database page is brought up. The window
    // stays open, and with https the same click is accepted.
    page.EServiceAddress->setText(QStringLiteral("http://kopie.example.pl"));
    // The blanks around the login are cut off at the store, unlike those of a password.
    page.EOnlineBackupLogin->setText(QStringLiteral(" nowak "));
    Fakes.Boxes->Expect(IDOK, "https://");
    TGuiDriver::Click(w.BOK);
    EXPECT_EQ(w.GetSelectedPage(), SettingsPageDatabase);
    page.EServiceAddress->setText(QStringLiteral("https://kopie.example.pl"));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_FALSE(Settings().DoAutobackup());
  EXPECT_TRUE(Settings().CompressAutobackup());
  EXPECT_EQ(Settings().OnlineBackupServiceAddress(), "https://kopie.example.pl");
  EXPECT_EQ(Settings().OnlineBackupLogin(), "nowak");
  // With no session open, the online backup takes the new address as soon as the settings are
  // stored.
  EXPECT_EQ(tvx::backup::OnlineBackup().FServiceURL, tvx::backup::OnlineBackupEndpoint("https://kopie.example.pl"));
}

// The service's address emptied on the database page while a session is open: the session keeps
// the address it was opened with, and once it ended the next connection takes the address the
// settings hold (none: it is refused before anything is posted).
TEST_F(SettingsRoad, TheNextOnlineBackupConnectionTakesTheAddressTheSettingsHold) {
  // A service of the test's own takes the requests and records them, so that they can be counted.
  tvx::backup::testing::TOnlineBackupService service;
  service.Account("jan.kowalski", "Tajne123");
  service.Prepare(tvx::backup::OnlineBackupClient());
  tvx::backup::TOnlineBackup& model = tvx::backup::OnlineBackup();
  ShowWindow([&](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageDatabase);
    SettingsPageDatabase->EServiceAddress->setText(QString::fromStdString(service.BaseAddress()));
    SettingsPageDatabase->EOnlineBackupLogin->setText(QStringLiteral("jan.kowalski"));
    TGuiDriver::Click(w.BOK);
  });
  // Opens the online backup window by the main window's command, runs the script and closes the
  // window. Closing it does not end the session, which the test relies on.
  const auto inOnlineBackupWindow = [&](const std::function<void(tvx::backup::TOnlineBackupWnd&)>& script) {
    Driver.ExpectModal<tvx::backup::TOnlineBackupWnd>([&](tvx::backup::TOnlineBackupWnd& w) {
      script(w);
      w.close();
    });
    Main->Action("AOnlineBackup")->trigger();
  };
  inOnlineBackupWindow([&](tvx::backup::TOnlineBackupWnd& w) {
    // The password window is expected before the click on Connect, which brings it up.
    Driver.ExpectModal<tvx::backup::TOnlineBackupPasswordWnd>([](tvx::backup::TOnlineBackupPasswordWnd& prompt) {
      TGuiDriver::Type(prompt.EPassword, QStringLiteral("Tajne123"));
      TGuiDriver::Click(prompt.BOK);
    });
    TGuiDriver::Click(w.SBConnect);
    // The connection is completed through the event queue, so the events are processed before the
    // window closes.
    TGuiDriver::ProcessEvents();
  });
  ASSERT_TRUE(model.IsLoggedIn()) << "the session stays open with the window closed";

  ShowWindow([&](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageDatabase);
    SettingsPageDatabase->EServiceAddress->clear();
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Settings().OnlineBackupServiceAddress(), "");
  // Counted before the session ends. Disconnecting adds exactly one request, sent to the address
  // the session was opened with, and the attempt to connect afterwards adds none.
  const std::size_t posts = service.Posts().size();
  inOnlineBackupWindow([&](tvx::backup::TOnlineBackupWnd& w) {
    TGuiDriver::Click(w.SBDisconnect);
    EXPECT_FALSE(model.IsLoggedIn());
    EXPECT_EQ(service.Posts().size(), posts + 1) << "the open session ended at its own address";
    // With no address in the settings, connecting ends in this message and not in a request.
    Fakes.Boxes->Expect(IDOK, "Adres usługi");
    TGuiDriver::Click(w.SBConnect);
    TGuiDriver::ProcessEvents();
  });
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_FALSE(model.IsLoggedIn());
  EXPECT_EQ(service.Posts().size(), posts + 1) << "nothing posted to the address emptied in the settings";
}

TEST_F(SettingsRoad, TheCertificatePathIsStoredTrimmedAndTheDialogStartsFromIt) {
  OnPage<TSettingsPageDigitalSignature>(SettingsPageDigitalSignature, [&](TSettingsPageDigitalSignature& page) {
    page.ECertificateFile->setText(QStringLiteral("  /home/jan/podpis.p12  "));
    page.StoreSettings(nullptr);
    EXPECT_EQ(Settings().CertificateFile(), "/home/jan/podpis.p12");
    // The fake file dialog gives its answers in the order they are queued: a path for the first
    // click and, further down, nullopt for a dialog that was cancelled.
    Fakes.Dialogs->Expect(std::string("/home/jan/nowy.pfx"));
    TGuiDriver::Click(page.SBFile);
    EXPECT_EQ(page.ECertificateFile->text().toStdString(), "/home/jan/nowy.pfx");
    Fakes.Dialogs->Expect(std::nullopt);
    TGuiDriver::Click(page.SBFile);
    EXPECT_EQ(page.ECertificateFile->text().toStdString(), "/home/jan/nowy.pfx") << "cancelled: unchanged";
  });
}

// A handler of the registry without a device, counting its setups.
class TSetupCountingHandler : public TFiscalDeviceHandler {
public:
  using TFiscalDeviceHandler::TFiscalDeviceHandler;
  // Reports success without doing anything, so a test can count how often the page asked for the
  // setup.
  bool ExecuteSetup() override {
    ++Setups;
    return true;
  }
  int Setups = 0;
};

TEST_F(SettingsRoad, TheChosenFiscalHandlerIsActiveAtOnceAndStoredByItsCode) {
  // Starts from a new registry, so the two handlers registered here and the entry for no device
  // make up the whole list of three. The reference is taken after this call and refers to the new
  // registry.
  RecreateFiscalDevice();
  TFiscalDevice& device = FiscalDevice();
  auto* novitus = new TSetupCountingHandler(&device, std::string(kNovitusHandlerName), "NOVITUS");
  auto* emulator = new TSetupCountingHandler(&device, std::string(kEmuFiscalHandlerName), "EMUFISCAL");
  device.RegisterHandler(novitus);
  device.RegisterHandler(emulator);
  // The two handlers stay reachable through their pointers, so the script can compare the active
  // one and count the setups of each.
  OnPage<TSettingsPageFiscalDevices>(SettingsPageFiscalDevices, [&](TSettingsPageFiscalDevices& page) {
    QComboBox* devices = page.ProtocolsFrame->CBDevices;
    EXPECT_EQ(devices->count(), 3);
    EXPECT_EQ(devices->currentText().toStdString(), "brak urządzenia fiskalnego");
    EXPECT_FALSE(page.BSettings->isEnabled());
    struct Case {
      QString Item;
      TFiscalDeviceHandler* Active;
      int32_t Code;
    };
    // Goes through both handlers and ends with no device, so the change back to none is covered
    // too. Each step is stored before the device and the code in the settings are compared.
    for (const Case& c : {Case{QStringLiteral("Novitus"), novitus, 1}, Case{QStringLiteral("EmuFiscal"), emulator, 2},
                          Case{QStringLiteral("brak urządzenia fiskalnego"), nullptr, 0}}) {
      TGuiDriver::Choose(devices, c.Item);
      EXPECT_EQ(page.BSettings->isEnabled(), c.Active != nullptr);
      page.StoreSettings(nullptr);
      EXPECT_EQ(device.ActiveHandler(), c.Active) << c.Item.toStdString();
      EXPECT_EQ(Settings().FiscalHandler(), c.Code);
    }
    // The loop ended with no device and a disabled button, so a handler has to be chosen again
    // before its setup can be opened. Only the chosen one may count a setup.
    TGuiDriver::Choose(devices, QStringLiteral("Novitus"));
    TGuiDriver::Click(page.BSettings);
    EXPECT_EQ(novitus->Setups, 1);
    EXPECT_EQ(emulator->Setups, 0);
  });
}

TEST_F(SettingsRoad, ScreenshotsOfEveryPageInEnglish) {
  TLanguageRecord* english = GUILanguages().FindByCode(1);
  ASSERT_NE(english, nullptr);
  // The language has to be activated and loaded, and the load is not tried when the activation
  // fails.
  ASSERT_TRUE(english->Activate() && english->Load());
  // Brings the new language to the windows that exist already.
  tvx::kit::UpdateAllFormTexts();
  ShowWindow([&](TAppSettingsWnd& w) {
    for (int page = 0; page < w.GetPageCount(); ++page) {
      w.SelectPage(w.GetPage(page));
      TGuiDriver::SaveScreenshot(&w, "settings_page_en_" + std::to_string(page) + ".png");
    }
    EXPECT_EQ(SettingsPageEmail->BTemplates->text().toStdString(), "Templates...");
    TGuiDriver::Click(w.BCancel);
  });
  // The window for the e-mail settings alone is not among the pages above, so it gets a screenshot
  // of its own.
  auto* email = tvx::kit::CatalogWindowAs<TEmailSettingsWnd>("TEmailSettingsWnd");
  Driver.ExpectModal<TEmailSettingsWnd>([&](TEmailSettingsWnd& w) {
    TGuiDriver::SaveScreenshot(&w, "email_settings_wnd_en.png");
    TGuiDriver::Click(w.BCancel);
  });
  email->ShowModal();
}

// Every key of the pages' sections has an English text.
TEST_F(SettingsRoad, EnglishHasEveryPolishKeyOfThePages) {
  // The keys are collected while Polish is still active and looked up after English is loaded.
  // Collected later, they would be English keys compared with themselves, and a missing one would
  // not be noticed.
  std::vector<std::pair<std::string, std::string>> keys;
  for (const char* section :
       {"SETTINGSPAGEDATABASE", "SETTINGSPAGEINVENTORY", "SETTINGSPAGESLIPS", "SETTINGSPAGEPAYMENTRECEIPTS",
        "SETTINGSPAGEPAYMENTS", "SETTINGSPAGEVINDICATION", "SETTINGSPAGEDIGITALSIGNATURE", "SETTINGSPAGEEMAIL",
        "EMAILSETTINGSWND", "SETTINGSPAGEFISCALDEVICES"})
    for (const std::string& key : GTL_GetSectionKeys(section)) keys.emplace_back(section, key);
  // Guards against a wrong section name: with few or no keys the loop at the end would pass
  // without having checked much.
  EXPECT_GT(keys.size(), 100u);
  TLanguageRecord* english = GUILanguages().FindByCode(1);
  ASSERT_NE(english, nullptr);
  ASSERT_TRUE(english->Activate() && english->Load());
  for (const auto& [section, key] : keys) EXPECT_FALSE(GTL_LngStr(section, key).empty()) << section << "/" << key;
}

} // namespace

// The first window a new user fills: an account typed into the seller's box on the settings'
// seller page is an account at OK, and the default one, which a new invoice prints; another typed
// over it leaves the first listed and is the default from then on.
TEST_F(SettingsRoad, AnAccountTypedForTheSellerIsStoredAndPrintedOnANewInvoice) {
  Main->UpdateCommands();
  const std::string first = "61 1090 1014 0000 0712 1981 2874";
  const std::string second = "11 2222 3333 4444 5555 6666 7777";
  // Opens the settings by the main window's command and replaces the text in the account's box:
  // Ctrl+A selects what is there, so the second account is typed over the first and not added to
  // its end.
  const auto typeAccount = [&](const std::string& account) {
    // Set inside the script and checked after the command, because a window that did not open
    // would leave the script's checks undone.
    bool shown = false;
    Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
      shown = true;
      w.SelectPage(SettingsPageSeller);
      ASSERT_TRUE(ActivateAndWait(&w));
      QComboBox* box = SettingsPageSeller->SellerFrame->CBAccounts;
      TDesktopUser user;
      user.Click(box->lineEdit())
          .Press(Qt::Key_A, Qt::ControlModifier)
          .TypeIntoFocus(QString::fromStdString(account))
          .Click(w.BOK);
      EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "OK closed the window";
    });
    Main->Action("ASettings")->trigger();
    EXPECT_TRUE(shown);
  };
  // Makes a new VAT invoice and returns the lines of its print as one text, so that an account can
  // be searched for in it.
  const auto printedOnANewInvoice = [&] {
    std::string printed;
    InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
      std::vector<std::string> lines;
      w.MakeDocumentScript(lines);
      for (const std::string& line : lines) printed += line + "\n";
    });
    return printed;
  };
  typeAccount(first);
  EXPECT_EQ(Settings().SellerAccounts(), std::vector<std::string>{first});
  EXPECT_EQ(Settings().SellerDefaultAccountString(), first);
  EXPECT_NE(printedOnANewInvoice().find(first), std::string::npos) << "the invoice's bank line";
  typeAccount(second);
  EXPECT_EQ(Settings().SellerAccounts(), (std::vector<std::string>{first, second})) << "the first one kept";
  EXPECT_EQ(Settings().SellerDefaultAccountString(), second);
  const std::string printed = printedOnANewInvoice();
  EXPECT_NE(printed.find(second), std::string::npos);
  // Only the default account is printed, although the first one is still listed for the seller.
  EXPECT_EQ(printed.find(first), std::string::npos);
  // Starts the program again, so the accounts below are read from the company's file and are not
  // those left in memory.
  StartAgain();
  EXPECT_EQ(Settings().SellerAccounts(), (std::vector<std::string>{first, second})) << "kept in the company's file";
  EXPECT_EQ(Settings().SellerDefaultAccountString(), second);
}

// Opened again in the same run, the window and the seller's frame take the room their layouts
// ask for, and a long account number shows its first digits.
TEST_F(SettingsRoad, TheSecondOpeningKeepsTheWholeSellerFrameAndTheAccountsStart) {
  const std::string account = "12 3456 7890 1234 5678 9012 3456";
  Settings().SellerAccounts() = {account};
  // The default account is given by its position in the list, here the only one.
  Settings().SetSellerDefaultAccount(0);
  // Both rounds show the same window object, so what the first showing leaves behind in sizes or
  // in the cursor is seen in the second.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    ShowWindow([&](TAppSettingsWnd& w) {
      w.SelectPage(SettingsPageSeller);
      // The sizes are final only once the layout has run, so the events are processed before they
      // are compared.
      TGuiDriver::ProcessEvents();
      EXPECT_GE(w.width(), w.minimumSizeHint().width());
      EXPECT_GE(w.height(), w.minimumSizeHint().height());
      const TSellerFrame* frame = SettingsPageSeller->SellerFrame;
      EXPECT_EQ(frame->width(), SettingsPageSeller->GBDefaultData->layout()->contentsRect().width())
          << "the frame fills its group";
      EXPECT_GE(frame->width(), frame->minimumSizeHint().width());
      const QLineEdit* edit = frame->CBAccounts->lineEdit();
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit->text().toStdString(), account);
      // A line edit scrolls to keep its cursor in view. With the cursor at the end, a number too
      // long for the box would lose its first digits.
      EXPECT_EQ(edit->cursorPosition(), 0) << "the account's beginning in sight";
      if (opening == 2) TGuiDriver::SaveScreenshot(&w, "settings_second_opening.png");
      TGuiDriver::Click(w.BCancel);
    });
  }
}

// The texts that send the user to the settings name the window, the page and the group where the
// setting really is, in both languages.
TEST_F(SettingsRoad, TheTextsThatPointToASettingNameItsPage) {
  // 0 is Polish and 1 is English. The language is switched before any text is read, since the
  // texts come from the active one.
  for (const std::int32_t code : {0, 1}) {
    SCOPED_TRACE(code);
    TLanguageRecord* language = GUILanguages().FindByCode(code);
    ASSERT_NE(language, nullptr);
    ASSERT_TRUE(language->Activate() && language->Load());
    const std::string settings = GTL_LngStr("APPSETTINGSWND", "AppSettingsWnd");
    std::string numbering = GTL_LngStr("SETTINGSPAGEDOCUMENTS", "GBNumbering");
    // The group's caption may end with a colon, which a sentence that mentions the group does not
    // repeat.
    if (!numbering.empty() && numbering.back() == ':') numbering.pop_back();
    const std::string noNumber = GTL_LngStr("INVOICEBASEWND", "ErrorNoSerialNo");
    for (const std::string& part :
         {settings, GTL_LngStr("SETTINGSPAGEDOCUMENTS", "SettingsPageDocuments"), numbering}) {
      // An empty text is found in any other, so a missing caption would pass the next check
      // unnoticed.
      ASSERT_FALSE(part.empty());
      EXPECT_NE(noNumber.find(part), std::string::npos) << noNumber << " / " << part;
    }
    const std::optional<std::string_view> hint =
        tvx::FindResource(std::string("Hints/") + (code == 0 ? "kp_pl.html" : "kp_en.html"));
    ASSERT_TRUE(hint.has_value());
    const std::string page = GTL_LngStr("SETTINGSPAGEPAYMENTRECEIPTS", "SettingsPagePaymentReceipts");
    EXPECT_NE(hint->find(page), std::string_view::npos) << page;
    std::string box = GTL_LngStr("SETTINGSPAGEPAYMENTRECEIPTS", "CBPaymentReceiptAutoCreate");
    // The hint quotes only the beginning of the box's caption, up to " jeśli" in Polish or " when"
    // in English. The word of the other language is not found, and then substr with npos keeps the
    // whole text, so both cuts can be applied in either language.
    box = box.substr(0, box.find(" jeśli")).substr(0, box.find(" when"));
    EXPECT_NE(hint->find(box), std::string_view::npos) << box;
  }
}

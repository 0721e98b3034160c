// The frames on screen in both GUI languages, driven by control names, with screenshots: a
// harness window holding every frame, and the seller dialog with its identity block open.
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/regular_invoice.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/period_filter_ex.h"
#include "features/documents/windows/seller_wnd.h"
#include "features/documents/windows/serial_no_frame.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// A window holding one of every frame, its section including theirs.
class TFramesHarnessWnd : public TBaseForm {
  Q_OBJECT

public:
  TFramesHarnessWnd() {
    // The same name, in capitals, heads the section of kHarnessSection that carries this window's
    // texts.
    SetFormDesign(this, "FramesHarnessWnd");
    setWindowTitle(QStringLiteral("Ramki")); // a test window with no design caption
    auto* layout = new QVBoxLayout(this);
    // Setting the layout on this window makes the added frames its children, so Qt deletes them
    // together with the window.
    layout->addWidget(SerialNo = new TSerialNoFrame(this));
    layout->addWidget(Terms = new TPaymentTermsFrame(this));
    layout->addWidget(Issuer = new TIssuerFrame(this));
    layout->addWidget(Mode = new TInvoiceModeFrame(this));
    layout->addWidget(Territoriality = new TTerritorialityFrame(this));
    layout->addWidget(Period = new TListPeriodFilterExFrame(this));
  }
  // These pointers own nothing. They stay valid exactly as long as the window that holds the
  // frames.
  TSerialNoFrame* SerialNo;
  TPaymentTermsFrame* Terms;
  TIssuerFrame* Issuer;
  TInvoiceModeFrame* Mode;
  TTerritorialityFrame* Territoriality;
  TListPeriodFilterExFrame* Period;
};

// The include line names a section for each of the six frames in the harness. The period frame
// stands there under LISTPERIODFILTEREXWND, the name by which the test later finds its description
// label.
constexpr const char* kHarnessSection =
    "\r\n[FRAMESHARNESSWND]\r\n$include=PAYMENTTERMSFRAME;SERIALNOFRAME;ISSUERFRAME;INVOICEMODEFRAME;"
    "TERRITORIALITYFRAME;LISTPERIODFILTEREXWND;\r\nFramesHarnessWnd=Ramki\r\n";

// The parameter is the id of a GUI language, so each test body runs once in Polish and once in
// English.
class FramesGui : public ::testing::TestWithParam<int> {
protected:
  // The members are built before the body runs, so the language with the harness section is in
  // place by the time the settings are recreated. Default regional settings keep an earlier test
  // from changing how numbers and dates look here.
  FramesGui() : Language(GetParam(), kHarnessSection) {
    RecreateSettings();
    SetRegionalSettings(TRegionalSettings{});
  }
  // The body of the destructor runs before the members go, so the catalog windows are destroyed
  // while the services, the driver and the language still exist.
  ~FramesGui() override {
    DestroyCatalogWindows();
    RecreateSettings();
  }
  // Gives the screenshots of the two runs different names, so that the second does not overwrite
  // the first.
  std::string Suffix() const { return GetParam() == kGuiPolishPart1 ? "_pl" : "_en"; }
  TActiveLanguage Language;
  TGuiDriver Driver;
  TFakeServices Services;
};

// Fills the frames directly from data objects, without a document window around them, then
// compares what the controls show with the wording of the active language.
TEST_P(FramesGui, HarnessWithEveryFrame) {
  TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(1);
  invoice.Data()->SerialNo.SetValue("FV 1/2024");
  invoice.Data()->Duplicate.SetValue(true);
  invoice.Seller()->Name.SetValue("Firma Sp. z o.o.");
  invoice.Seller()->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
  invoice.Seller()->Nip.SetValue("5210000000");
  TPaymentTerms terms;
  terms.Mode.SetValue(1);
  terms.TimingMode.SetValue(1);
  terms.Count.SetValue(14);
  // Declared after the invoice and the terms, and therefore destroyed before them: the frames keep
  // the pointers to both that are handed over below.
  TFramesHarnessWnd wnd;
  wnd.SerialNo->SetSearchEnabled(true);
  wnd.SerialNo->LoadFromDocument(invoice, Qmdataspace::dkNone);
  wnd.Terms->PaymentTerms = &terms;
  wnd.Terms->LoadTerms();
  wnd.Issuer->Document = &invoice;
  wnd.Issuer->Reload();
  // Mode 3 is the one the combo is expected to show as "mieszana" or "mixed".
  wnd.Mode->SetValue(3);
  TListPeriodFilterExWnd& period = *wnd.Period->GetFilterWnd();
  // The current month has to be allowed before the list of periods is rebuilt, and the list
  // rebuilt before the current period is selected. The combo is then expected to show March 2024.
  period.SetIncludeCurrentMonth(true);
  period.RefreshPeriods();
  period.SelectCurrentPeriod();
  UpdateFormTexts(wnd);
  wnd.show();
  // Lets the pending show and layout events run before the controls are read and the picture is
  // taken.
  TGuiDriver::ProcessEvents();
  const bool polish = GetParam() == kGuiPolishPart1;
  // Find accepts a bare control name or, as here, a path that starts with the name of the frame
  // holding the control.
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QComboBox>(&wnd, "PaymentTermsFrame/CBPaymentMode")),
            polish ? "przelew" : "transfer");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QLabel>(&wnd, "LPaymentType")),
            polish ? "Sposób płatności:" : "Payment method:");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QComboBox>(&wnd, "CBPaymentTiming")), polish ? "dni" : "days");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QComboBox>(&wnd, "CBInvoiceMode")), polish ? "mieszana" : "mixed");
  // The number is data and not a text of the form, so it is the same in both languages.
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QLineEdit>(&wnd, "SerialNoFrame/ESerialNo")), "FV 1/2024");
  // Visible because SetSearchEnabled(true) was called on the frame above.
  EXPECT_TRUE(TGuiDriver::Find<QToolButton>(&wnd, "SBSearch")->isVisible());
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QComboBox>(&wnd, "CBMonths")), polish ? "Marzec 2024" : "March 2024");
  EXPECT_FALSE(TGuiDriver::Find<QToolButton>(&wnd, "SBCheck")->isVisible());
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QLabel>(&wnd, "ListPeriodFilterExWnd/LDescription")),
            polish ? "Opis filtra:" : "Filter description:");
  TGuiDriver::SaveScreenshot(&wnd, "invoice_frames_harness" + Suffix() + ".png");
}

// Opens the dialog without a seller loaded and unfolds the identity block by its button, as a user
// would.
TEST_P(FramesGui, SellerDialogWithTheIdentityBlockOpen) {
  TSellerWnd dialog;
  UpdateFormTexts(dialog);
  dialog.show();
  // The dialog is shown before the click, and EIDNo is expected to be visible once the events that
  // follow it are processed.
  TGuiDriver::Click(TGuiDriver::Find<QToolButton>(&dialog, "SellerFrame/SBHideRR"));
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(TGuiDriver::Find<QLineEdit>(&dialog, "EIDNo")->isVisible());
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QLabel>(&dialog, "LName")),
            GetParam() == kGuiPolishPart1 ? "Nazwa (imię i nazwisko):" : "Name (first and last name):");
  TGuiDriver::SaveScreenshot(&dialog, "seller_dialog_identity" + Suffix() + ".png");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FramesGui, ::testing::Values(kGuiPolishPart1, kGuiEnglishPart1));

} // namespace

#include "frames_gui_test.moc"

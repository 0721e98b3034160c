// The program's wiring: after the program start the invoice frames number through the server and
// take the settings' seller, the invoices command opens the invoices list window, the new-document
// commands of the installed windows are enabled, documents print through the pipeline and its
// preview is the real window; the invoices list opens its rows in the program's document
// windows; the VAT RR options dialog speaks the GUI language, the invoice window offers no
// slip while the program has no window for it but offers the fiscal receipt, and its signed PDF is
// signed through the real signature windows while its e-mail command says it is not
// available.
#include "app/main/program_windows.h"

#include "app/fixture/startup_fixture.h"
#include "app/fixture/testing/new_invoice.h"
#include "app/main/program_services.h"
#include "app/settings/app_settings_wnd.h"
#include "core/base/fiscal_registry.h"
#include "core/base/seqno_templates.h"
#include "core/base/text_lookup.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/network/client.h"
#include "core/queries/testing/company_builder.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/document_frames_ports.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/rules/invoices_list_operations.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/kinds/rr_advanced_wnd.h"
#include "features/invoices/windows/kinds/rr_invoice_wnd.h"
#include "features/invoices/windows/list/invoice_type_frame.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "features/mail/windows/send_email_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/layout_samples.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_commands.h"
#include "ui/lists/base/result_frame.h"
#include "ui/pdf/testing/signing_fixtures.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/windows/print_preview_wnd.h"
#include "ui/print/windows/signature_windows.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

using namespace tvx::kit::testing;
using namespace tvx::factory;

namespace {

// Runs a started program through the main window's actions and checks what the start wired and
// what the stop takes back. A fixture constructor fills in the start plan (company settings,
// language), a test then triggers an action or asks a registry, and the answer to a modal window
// is queued on Driver beforehand, because the trigger does not return until that window closes.
// XDI(), InvoicesListWnd, Ports(), Entries() and ProgramServices() are reached as globals, so the
// tests that stop the program look there for leftovers. InvoiceWindowOutputs adds a seller, a
// fixed printer sheet and an empty folder, and its tests script a new invoice's window while it is
// open.
class ProgramWindows : public tvx::app::testing::ProgramRoadFixture {
protected:
  ProgramWindows() {
    // The lambda keeps this and reads View when it is called, not when it is stored here. A
    // derived constructor, which runs after this one, can therefore still choose the view:
    // AdvancedViewProgramWindows turns the xmModal set below into xmMDI before the company is
    // written.
    Program.Company = [this](TMySettings& s) {
      s.SetView(View);
      s.SetSellerName("Firma A");
    };
    Program.HintsAsInANewCompany = false;
  }
  // Assign it in a constructor. Once the company's settings have been written from it, a change
  // here no longer reaches them.
  int32_t View = xmModal;
};

// The program started in the advanced view the company chose.
class AdvancedViewProgramWindows : public ProgramWindows {
protected:
  AdvancedViewProgramWindows() { View = xmMDI; }
};

// The program started with English as its GUI language.
class EnglishProgramWindows : public ProgramWindows {
protected:
  EnglishProgramWindows() { Program.Language = 1; }
};

TEST_F(ProgramWindows, TheInvoiceFramesNumberThroughTheServerAndTakeTheSettingsSeller) {
  // The template puts the running number between its two texts: "FV ", then 1 for a company with
  // no invoice yet, then "/2024" gives "FV 1/2024".
  const TSeqNoTemplate series(ToNumber(Qmdataspace::dkVatInvoice), "FV ", "/2024", 0);
  Network::TClient& numbering = Network::Client();
  EXPECT_EQ(numbering.NextDocumentNumber(Qmdataspace::dkVatInvoice, EncodeDate(2024, 3, 15), &series), "FV 1/2024");
  // Asking for the next number above does not use it up: with no invoice stored, the last number
  // is still empty.
  EXPECT_EQ(numbering.LastDocumentNumber(Qmdataspace::dkVatInvoice), "");

  Qmdataspace::TCustomer seller;
  // The customer starts blank, so the name can come from nowhere but the filler, which takes the
  // "Firma A" set in the fixture's constructor.
  tvx::docshared::SellerFillers().FillSeller(seller);
  EXPECT_EQ(seller.Name.Value(), "Firma A");
  for (const char* dialog : {"TSellerWnd", "TActualIssuersWnd", "TAdvancedInvoiceWnd"})
    EXPECT_TRUE(tvx::kit::IsWindowClassRegistered(dialog)) << dialog;
}

// The documents' ports are the documents' module's own: installed with it, before every module
// whose windows ask for them, and taken back with it.
TEST_F(ProgramWindows, TheDocumentsModuleProvidesTheDocumentServiceAndTheSellerFillers) {
  const std::vector<std::string> modules = ProgramServices().InstalledModules();
  // Both iterators must come from the same local vector: EXPECT_LT below compares their positions,
  // which stand for the order of installation.
  const auto documents = std::find(modules.begin(), modules.end(), "documents");
  // This has to end the test. With the module absent, documents would be end(), and no position
  // compared below could come after it.
  ASSERT_NE(documents, modules.end());
  for (const char* user : {"invoices list", "invoice documents", "vindication documents", "accounting notes",
                           "inventory documents", "payment documents", "fiscal devices"})
    EXPECT_LT(documents, std::find(modules.begin(), modules.end(), user)) << user;
  EXPECT_EQ(ProgramServices().AdditionsOf("documents"), 2u);
  // Find gives a pointer to the registered entry, which is itself a pointer to the service. That
  // is why the null check comes first and the comparison then dereferences once, testing for the
  // very same service object and not for an equal one.
  const auto* service = tvx::Ports().Find(tvx::docshared::kDocumentServicePort);
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(*service, &tvx::docshared::StoredDocumentService());
  ASSERT_NE(tvx::Ports().Find(tvx::docshared::kSellerFillersPort), nullptr);

  // The ports are looked up afresh after the stop. The pointer found earlier leads into an entry
  // that is withdrawn here and must not be read again.
  Stop();
  EXPECT_EQ(tvx::Ports().Find(tvx::docshared::kDocumentServicePort), nullptr);
  EXPECT_EQ(tvx::Ports().Find(tvx::docshared::kSellerFillersPort), nullptr);
}

TEST_F(ProgramWindows, TheCorrectionCommandsComeOnWithTheirWindows) {
  // The enabled state is all that is looked at, and no window is opened, so no modal answer has to
  // be queued.
  for (const char* name : {"ANewCrt", "ANewNote", "ADuplicateCrt", "ADuplicateNote"})
    EXPECT_TRUE(Main->Action(name)->isEnabled()) << name;
}

TEST_F(ProgramWindows, TheInvoicesCommandOpensTheInvoicesListInBothViews) {
  QAction* command = Main->Action("AInvoiceList");
  ASSERT_TRUE(command->isEnabled());
  bool shown = false;
  // Queued before the trigger, which in the modal view returns after the list has closed. The
  // shown flag proves that this handler ran, since the checks inside it would otherwise be skipped
  // in silence. The company is new, so the list has no rows.
  Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
    shown = true;
    EXPECT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 0);
    TGuiDriver::CloseByTitleBar(&list);
  });
  command->trigger();
  EXPECT_TRUE(shown);

  // Closing by the title bar only hid the modal list, and the variable still pointed to it. The
  // change of view is what destroys it, so the next trigger has to build a new window.
  XDI().SetMode(xmMDI);
  EXPECT_EQ(InvoicesListWnd, nullptr) << "a change of view destroys the list windows";
  // In this view the trigger returns with the list still open, so no handler is queued and the
  // window can be examined from here.
  command->trigger();
  ASSERT_NE(InvoicesListWnd, nullptr);
  EXPECT_EQ(Main->ListWindow("AInvoiceList"), InvoicesListWnd);
  XDI().SetMode(xmModal);
  EXPECT_EQ(InvoicesListWnd, nullptr);
}

// The list windows go at the stop, not at the process's exit: no variable keeps a freed window.
void ExpectTheStopToDestroyTheInvoicesList(std::unique_ptr<TQM280XAR17>& main, int8_t view) {
  EXPECT_EQ(XDI().Mode, view) << "the start sets the company's view";
  // A QPointer turns null when its object is deleted. The global variable alone could not tell a
  // destroyed window from a forgotten one, so the stop is checked through both.
  const QPointer<TInvoicesListWnd> list = InvoicesListWnd;
  // A failed ASSERT leaves this helper and not the calling test, so both callers make it their
  // last statement.
  ASSERT_FALSE(list.isNull());
  // Takes the owning pointer by reference and leaves it empty, so the fixture's own Main is null
  // afterwards as well.
  StopProgram(main);
  EXPECT_EQ(main, nullptr);
  EXPECT_TRUE(list.isNull()) << "destroyed by the stop";
  EXPECT_EQ(InvoicesListWnd, nullptr);
  EXPECT_TRUE(XDI().Forms.empty());
  EXPECT_TRUE(ProgramServices().InstalledModules().empty());
}

TEST_F(ProgramWindows, TheStopDestroysTheHiddenListWindowsAndClearsTheirVariables) {
  // The list has to be opened and closed once, for a hidden window to exist when the program
  // stops.
  Driver.ExpectModal<TInvoicesListWnd>([](TInvoicesListWnd& list) { TGuiDriver::CloseByTitleBar(&list); });
  Main->Action("AInvoiceList")->trigger();
  ExpectTheStopToDestroyTheInvoicesList(Main, xmModal);
}

TEST_F(AdvancedViewProgramWindows, TheStopDestroysTheOpenListWindowsAndClearsTheirVariables) {
  Main->Action("AInvoiceList")->trigger();
  // Makes sure the list is open and known to the main window before the stop, which is what sets
  // this case apart from the hidden one.
  ASSERT_EQ(Main->ListWindow("AInvoiceList"), InvoicesListWnd);
  ExpectTheStopToDestroyTheInvoicesList(Main, xmMDI);
}

TEST_F(ProgramWindows, TheInvoicesListOpensItsRowsInTheProgramsDocumentWindows) {
  // The builder writes straight into the running program's storage. The values returned by
  // AddCustomer and AddProduct are what the document plans use to refer to them.
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  const std::size_t customer = company.AddCustomer({"Firma B", "ul. Prosta 1", "5260001246"});
  tvx::queries::testing::TProductPlan product;
  product.Name = "Usługa";
  product.NetPrice = Currency::FromCents(10000);
  const std::size_t line = company.AddProduct(product);
  // Two documents of different kinds are stored, so that the list of all kinds later has rows that
  // need different windows. They can share the number 1/2024 because their kinds differ.
  for (Qmdataspace::TDocumentKind kind : {Qmdataspace::dkVatInvoice, Qmdataspace::dkReceipt}) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = "1/2024";
    plan.Issued = EncodeDate(2024, 3, 10);
    plan.Customer = customer;
    plan.Lines = {{line, 1}};
    company.AddDocument(plan);
  }
  // This list belongs to the test and is destroyed when the test body ends, before TearDown runs.
  TInvoicesListWnd list;
  // Only VAT invoices and receipts are stored, so for another kind in this range the edit window
  // has to follow from the chosen kind, with no row to take it from.
  for (Qmdataspace::TDocumentKind kind : DocumentKindsBetween(Qmdataspace::dkVatInvoice, Qmdataspace::dkDailyReport)) {
    list.InvoiceTypeFrame->SetDocumentKind(kind);
    // The handlers are called directly, after the kind is set: first the list follows the kind,
    // then the selection settles EditWnd, which is read next.
    list.OnDocumentKindChanged();
    list.SelectionChanged();
    EXPECT_NE(list.EditWnd, nullptr) << kind;
    EXPECT_EQ(list.EditWnd, DocumentWindow(kind)) << kind;
  }
  // All kinds: the window of the selected row's own type.
  list.InvoiceTypeFrame->SetDocumentKind(Qmdataspace::dkNone);
  list.OnDocumentKindChanged();
  TSelectResultFrame& rows = *list.SelectResultFrame;
  // Rows 0 and 1 are fetched below, so the test cannot go on with fewer than the two stored
  // documents.
  ASSERT_EQ(rows.GetVisibleRowCount(), 2);
  for (int row = 0; row < 2; ++row) {
    // AddToSelection adds to what is selected already. Without clearing, the second pass would
    // have both rows selected and no single kind to open.
    rows.ClearSelection();
    rows.AddToSelection(row);
    list.SelectionChanged();
    // The expected kind is read from the row itself, so the test does not depend on how the list
    // sorts its rows.
    const Qmdataspace::TDocumentKind kind = list.RefOf(*rows.GetVisibleRecord(row)).Kind;
    EXPECT_EQ(list.EditWnd, DocumentWindow(kind)) << kind;
  }
  // With all kinds listed and no row selected, nothing tells which window applies, so EditWnd must
  // be null. With one kind chosen, as in the loop above, the kind alone is enough.
  rows.ClearSelection();
  list.SelectionChanged();
  EXPECT_EQ(list.EditWnd, nullptr);
}

TEST_F(ProgramWindows, TheNewDocumentCommandsOfTheInstalledWindowsAreEnabled) {
  for (const char* command : {"ANewVAT", "ANewReceipt", "ANewMargin", "ANewVATRR"})
    EXPECT_TRUE(Main->Action(command)->isEnabled()) << command;
}

TEST_F(ProgramWindows, TheFeaturesServeTheirListCommandsAndSamplesUntilTheWindowsAreFreed) {
  for (const char* action : {"ACyclicInvoices", "AProductList", "AStockProductsList", "AInvoiceList",
                             "AFiscalReceiptList", "AExchange", "ASalesRegister", "ASlipList", "AAccountingNotesList",
                             "AInventoryDocumentsList", "AInterestNotes", "AReminders"}) {
    // The next line dereferences the action, so an unknown name must end the test here.
    ASSERT_NE(Main->Action(action), nullptr) << action;
    EXPECT_TRUE(Main->Action(action)->isEnabled()) << action;
    // Being enabled is not enough: the command must also have an entry registered by a feature,
    // which is what the stop below has to remove.
    EXPECT_NE(tvx::lists::FindListCommand(action), nullptr) << action << " is served by a feature";
  }
  using namespace Qmdataspace;
  using enum tvx::kit::TLayoutKind;
  // The bare names come from the using enum above. The cast in the message is needed because a
  // scoped enum has no stream output.
  for (const tvx::kit::TLayoutKind kind :
       {Invoice, Reminder, Demand, InterestNote, AccountingNote, GoodsDispatchedNote, GoodsReceivedNote})
    EXPECT_TRUE(tvx::kit::LayoutSample(kind)) << static_cast<int>(kind);
  // The counts must agree, so a settings page that is added needs its place in SettingsPageOrder
  // as well.
  EXPECT_EQ(tvx::Entries().Of(kSettingsPages).size(), tvx::settings::SettingsPageOrder().size());
  EXPECT_EQ(tvx::Entries().Of(kFiscalHandlersFillers).size(), 1u);

  // The registries are shared by the whole process. An entry left behind would still be there at
  // the next start and would upset exact counts such as the single fiscal filler above.
  Stop();
  EXPECT_TRUE(ProgramServices().InstalledModules().empty());
  EXPECT_TRUE(tvx::Entries().Of(tvx::lists::kListCommands).empty());
  EXPECT_TRUE(tvx::Entries().Of(tvx::kit::kLayoutSamples).empty());
  EXPECT_TRUE(tvx::Entries().Of(kSettingsPages).empty());
  EXPECT_TRUE(tvx::Entries().Of(kFiscalHandlersFillers).empty());
  for (const TDocumentKind kind : {dkVatInvoice, dkCashInSlip, dkRemittanceForm, dkPaymentReminder, dkInterestNote,
                                   dkAccountingNote, dkGoodsReceivedNote, dkFiscalReceipt})
    EXPECT_FALSE(ProgramServices().HasDocumentWindow(kind)) << ToNumber(kind);
  // The invoice cycle window is registered under a key of its own and not under a document kind
  // from the list above, so it is asked for separately.
  EXPECT_FALSE(ProgramServices().HasDocumentWindow(tvx::kit::kInvoiceCycleWindow));
}

TEST_F(ProgramWindows, DocumentsPrintThroughThePipelineWithTheRealPreview) {
  EXPECT_TRUE(tvx::kit::DocumentPrinting().CanMakePdf());
  // Addresses are compared: the preview on offer must be the program's one window, and after the
  // stop callers get null in its place.
  EXPECT_EQ(PrintPreviewWnd(), &PrintPreviewWindow());
  Stop();
  EXPECT_EQ(PrintPreviewWnd(), nullptr);
}

TEST_F(EnglishProgramWindows, TheVatRRInvoicesOwnOptionsDialogSpeaksTheGuiLanguage) {
  // The cast gives null both when no window is installed and when it is of another type, so one
  // check covers the two cases.
  auto* window = dynamic_cast<TRRInvoiceWnd*>(DocumentWindow(Qmdataspace::dkRRInvoice));
  ASSERT_NE(window, nullptr);
  Qmdataspace::TRRInvoice invoice;
  // The object is set before the edit mode, so that the window enters emExternalStored with the
  // test's own invoice already in place.
  window->ExternalObject = &invoice;
  window->SetEditMode(emExternalStored);
  // Copied out while the dialog is open and compared after it has closed. If the dialog never
  // appeared, both would stay empty and the comparisons would fail.
  std::string title, cancelText;
  Driver.ExpectModal<TRRAdvancedWnd>([&](TRRAdvancedWnd& d) {
    title = d.windowTitle().toStdString();
    cancelText = TGuiDriver::Text(d.BCancel);
    TGuiDriver::Click(d.BCancel);
  });
  window->ShowAdvancedOptions();
  EXPECT_EQ(title, "Additional data of the VAT RR invoice");
  EXPECT_EQ(cancelText, "Cancel");
  // The window belongs to the program and outlives the local invoice, so the grid has to let go of
  // its list before the invoice is destroyed.
  window->ProductsGridFrame->SetObjectList(nullptr);
}

TEST_F(ProgramWindows, TheInvoiceWindowOffersCashSlipsTransferFormsAndTheFiscalReceipt) {
  auto* window = dynamic_cast<TRegularInvoiceWnd*>(DocumentWindow(Qmdataspace::dkVatInvoice));
  ASSERT_NE(window, nullptr);
  // The program has a window for each of these three kinds, so the invoice window must report each
  // of them as available.
  for (Qmdataspace::TDocumentKind kind :
       {Qmdataspace::dkCashInSlip, Qmdataspace::dkCashOutSlip, Qmdataspace::dkRemittanceForm})
    EXPECT_TRUE(window->SlipWindowExists(kind)) << kind;
  Qmdataspace::TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(ToNumber(Qmdataspace::dkVatInvoice));
  window->ExternalObject = &invoice;
  window->SetEditMode(emExternalStored);
  EXPECT_TRUE(window->BFiscalReceipt->isEnabled());
  // The grid is detached here for the same reason as in the VAT RR test: the invoice is a local
  // and the window is not.
  window->ProductsGridFrame->SetObjectList(nullptr);
}

// --- the document windows' mail interface

// A new VAT invoice from the main window, its PDF outputs driven by the script while it is open.
class InvoiceWindowOutputs : public ProgramWindows {
protected:
  void SetUp() override {
    // The base comes first, so that the settings below are written to the program it has started.
    ProgramWindows::SetUp();
    Settings().SetSellerNIP("525-000-00-01");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    Settings().SetSeqNoMode(2); // a new invoice comes numbered
    // A fixed A4 sheet at 600 dpi makes the output independent of the printers on the machine. It
    // is registered as a port, which TearDown withdraws.
    tvx::print::testing::UsePrinterSheet(tvx::print::testing::kA4At600Dpi);
    // Certificate passwords are remembered for the run, and tests can share one process. A
    // password left from an earlier test would keep the password window from opening and leave its
    // queued answer unused.
    tvx::WipeOutputSecrets();
    Folder = Root + "/pdf";
    std::filesystem::create_directories(Folder);
  }
  void TearDown() override {
    tvx::WipeOutputSecrets();
    tvx::Ports().Withdraw(kPrinterSheetSourcePort);
    ProgramWindows::TearDown();
  }
  // Opens a new invoice, runs the script while the window is modal, then cancels it. A failed
  // ASSERT inside the script leaves only the script, so the click on BCancel still follows and the
  // trigger can return.
  void WithNewInvoice(const std::function<void(TRegularInvoiceWnd&)>& script) {
    bool shown = false;
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      shown = true;
      // The invoice needs a buyer and a line because the PDF and e-mail commands work on a stored
      // document, and the first of them stores it.
      tvx::app::testing::TypeABuyerAndALine(w);
      script(w);
      TGuiDriver::Click(w.BCancel);
    });
    Main->Action("ANewVAT")->trigger();
    EXPECT_TRUE(shown);
  }
  // The signature window answered with the certificate, or cancelled without one.
  void ExpectSignatureWindow(const std::string& certificate) {
    // The certificate path is captured by value. The handler runs after this function has
    // returned, when the argument, such as the temporary made from {} for a cancelled window, no
    // longer exists.
    Driver.ExpectModal<TDigitalSignatureWndEx>([certificate](TDigitalSignatureWndEx& w) {
      if (certificate.empty()) {
        TGuiDriver::Click(w.BCancel);
        return;
      }
      TGuiDriver::Type(w.ECertificateFile, QString::fromStdString(certificate));
      TGuiDriver::Type(w.ESignatureReason, QStringLiteral("Faktura"));
      TGuiDriver::Click(w.BNext);
    });
  }
  void ExpectPasswordWindow() {
    Driver.ExpectModal<TCertificatePasswordWnd>([](TCertificatePasswordWnd& w) {
      TGuiDriver::Type(w.EPassword, QString::fromUtf8(tvx::pdf::testing::kPassword));
      TGuiDriver::Click(w.BOK);
    });
  }
  static void ExpectSigned(const std::string& path) {
    // Has the external tool pdfsig read the file back, so the signature is judged by something
    // other than the code that made it. The path is quoted because it becomes part of a command
    // line.
    const std::string report = tvx::pdf::testing::RunCommand("pdfsig " + tvx::pdf::testing::Quoted(path));
    EXPECT_NE(report.find("Digital signature"), std::string::npos) << report;
    // This is the validity of the signature itself. Trust in the certificate is a separate matter,
    // which is not checked here.
    EXPECT_NE(report.find("Signature Validation: Signature is Valid."), std::string::npos) << report;
    // The signature must cover the whole file, with nothing left outside the signed range.
    EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
  }

  std::string Folder;
};

TEST_F(InvoiceWindowOutputs, SignedPdfIsSignedAndThePasswordAskedOncePerCertificate) {
  const tvx::pdf::testing::TCertificates& certificates = tvx::pdf::testing::Certificates();
  const std::string first = Folder + "/first.pdf", second = Folder + "/second.pdf", legacy = Folder + "/legacy.pdf";
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    // All answers for one output are queued before its action is triggered: the store message, the
    // signature window, the password and the file name. Three outputs follow, and they need 1, 0
    // and 1 password answers and 1, 0 and 0 boxes.
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed utworzeniem pliku PDF.");
    ExpectSignatureWindow(certificates.Current);
    ExpectPasswordWindow();
    Fakes.Dialogs->Expect(first);
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popSaveAsSignedPdf"));
    ExpectSigned(first);

    // The same certificate again: its password is remembered for the run.
    ExpectSignatureWindow(certificates.Current);
    // No password answer is queued before this one, and no box either, because the invoice was
    // stored by the first output.
    Fakes.Dialogs->Expect(second);
    TGuiDriver::TriggerAction(&w, "popSaveAsSignedPdf");
    ExpectSigned(second);

    // Another certificate asks for its own password.
    ExpectSignatureWindow(certificates.Legacy);
    ExpectPasswordWindow();
    Fakes.Dialogs->Expect(legacy);
    TGuiDriver::TriggerAction(&w, "popSaveAsSignedPdf");
    ExpectSigned(legacy);
  });
  EXPECT_TRUE(Fakes.Boxes->Done());
  // Done above shows that the expected box appeared. The count of one adds that no other box came
  // with it during the three outputs.
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 1u)
      << "nothing but the first store is said: " << Fakes.Boxes->Shown().back().Text;
}

TEST_F(InvoiceWindowOutputs, CancelledSignatureAndSendWindowsWriteNoFile) {
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    // The invoice is stored before the signature window, which is then cancelled.
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed utworzeniem pliku PDF.");
    ExpectSignatureWindow({}); // no save dialog follows, no file is written
    TGuiDriver::TriggerAction(&w, "popSaveAsSignedPdf");

    // No account is set up: the send window says so and is cancelled.
    Fakes.Boxes->Expect(IDOK, "skonfigurować");
    Driver.ExpectModal<TSendEmailWndEx>([](TSendEmailWndEx& s) { TGuiDriver::Click(s.BCancel); });
    // The invoice is already stored by the cancelled signing above, so the only box queued for
    // this command is the one about the account.
    TGuiDriver::TriggerAction(&w, "popEmail");
  });
  EXPECT_TRUE(std::filesystem::is_empty(Folder));
}

// A signing that cannot be made leaves no file under the chosen name: a certificate file that is
// not there is said in the signature window before anything is written, and a cancelled password
// or a wrong one leaves the chosen name without a file.
TEST_F(InvoiceWindowOutputs, ASigningThatIsNotMadeLeavesNoFile) {
  const tvx::pdf::testing::TCertificates& certificates = tvx::pdf::testing::Certificates();
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    Driver.ExpectModal<TDigitalSignatureWndEx>([this](TDigitalSignatureWndEx& s) {
      TGuiDriver::Type(s.ECertificateFile, QString::fromStdString(Folder + "/brak.p12"));
      // The missing file keeps the window open, so the handler has to cancel it itself. Otherwise
      // the modal window would never return.
      TGuiDriver::Click(s.BNext);
      EXPECT_TRUE(s.isVisible());
      TGuiDriver::Click(s.BCancel);
    });
    // Both boxes belong to one command and are queued in the order they appear: the invoice is
    // stored first, then the click on BNext reports the missing certificate.
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed utworzeniem pliku PDF.");
    Fakes.Boxes->Expect(IDOK, "Nie znaleziono pliku certyfikatu.");
    TGuiDriver::TriggerAction(&w, "popSaveAsSignedPdf");

    ExpectSignatureWindow(certificates.Current);
    // A cancelled password is not followed by a message, so no box is queued for this attempt.
    Driver.ExpectModal<TCertificatePasswordWnd>([](TCertificatePasswordWnd& p) { TGuiDriver::Click(p.BCancel); });
    Fakes.Dialogs->Expect(Folder + "/anulowany.pdf");
    TGuiDriver::TriggerAction(&w, "popSaveAsSignedPdf");

    ExpectSignatureWindow(certificates.Current);
    // The password is asked for again, although the certificate is the one used a moment ago: the
    // cancelled attempt left nothing to remember.
    Driver.ExpectModal<TCertificatePasswordWnd>([](TCertificatePasswordWnd& p) {
      TGuiDriver::Type(p.EPassword, QStringLiteral("złe hasło"));
      TGuiDriver::Click(p.BOK);
    });
    Fakes.Dialogs->Expect(Folder + "/zle_haslo.pdf");
    Fakes.Boxes->Expect(IDOK, "Nieprawidłowe hasło certyfikatu.");
    TGuiDriver::TriggerAction(&w, "popSaveAsSignedPdf");
  });
  EXPECT_TRUE(Fakes.Boxes->Done());
  // Covers both names chosen in the save dialogs, so neither the cancelled nor the wrong password
  // may leave even a partly written file.
  EXPECT_TRUE(std::filesystem::is_empty(Folder));
}

} // namespace

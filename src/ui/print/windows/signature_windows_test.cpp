#include "ui/print/windows/signature_windows.h"

#include "core/base/settings.h"
#include "core/basics/whole_file.h"
#include "ui/kit/document_output.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/pdf/pdf_signing.h"
#include "ui/pdf/testing/signing_fixtures.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;

using SignatureWindows = TPrintWindowsTest;

TEST_F(SignatureWindows, DalejNeedsACertificateFile) {
  TDigitalSignatureWnd wnd;
  const std::string certificate = tvx::pdf::testing::Certificates().Current;
  EXPECT_EQ(Show<TDigitalSignatureWnd>(wnd,
                                       [&](TDigitalSignatureWnd& w) {
                                         EXPECT_FALSE(w.BNext->isEnabled());
                                         EXPECT_TRUE(w.LNoCertificate->isVisible());
                                         SetEdit(&w, "ECertificateFile", "   ");
                                         EXPECT_FALSE(w.BNext->isEnabled());
                                         SetEdit(&w, "ECertificateFile",
                                                 QString::fromStdString(" " + certificate + " "));
                                         EXPECT_TRUE(w.BNext->isEnabled());
                                         EXPECT_FALSE(w.LNoCertificate->isVisible());
                                         SetEdit(&w, "ESignatureReason", " Zatwierdzenie ");
                                         Press(&w, "BNext");
                                       }),
            mrOk);
  const tvx::TSignatureOptions options = wnd.Options();
  EXPECT_EQ(options.CertificateFile, certificate);
  EXPECT_EQ(options.Reason, "Zatwierdzenie");
  EXPECT_EQ(options.Location, "");
}

TEST_F(SignatureWindows, TheFileButtonPutsTheChosenCertificateIn) {
  TDigitalSignatureWnd wnd;
  Services.Dialogs->Expect("/home/firma/inny.pfx");
  Show<TDigitalSignatureWnd>(wnd, [](TDigitalSignatureWnd& w) {
    Press(&w, "SBFile");
    EXPECT_EQ(w.GetCertificateFile(), "/home/firma/inny.pfx");
    EXPECT_TRUE(w.BNext->isEnabled());
    Press(&w, "BCancel");
  });
}

TEST_F(SignatureWindows, StoreKeepsTheWindowOpenAndTheNextShowBringsTheValuesBack) {
  TDigitalSignatureWndEx wnd;
  const std::string certificate = tvx::pdf::testing::Certificates().Current;
  EXPECT_EQ(Show<TDigitalSignatureWndEx>(wnd,
                                         [&](TDigitalSignatureWndEx& w) {
                                           SetEdit(&w, "ECertificateFile", QString::fromStdString(certificate));
                                           SetEdit(&w, "ESignatureLocation", " Łódź ");
                                           SetEdit(&w, "ESignatureContact", "biuro@example.pl");
                                           Press(&w, "BStore");
                                           EXPECT_TRUE(w.isVisible());
                                           SetEdit(&w, "ESignatureContact", "niezapamiętany");
                                           Press(&w, "BCancel");
                                         }),
            mrCancel);
  EXPECT_EQ(Settings().CertificateFile(), certificate);
  EXPECT_EQ(Settings().SignatureLocation(), "Łódź");
  Show<TDigitalSignatureWndEx>(wnd, [](TDigitalSignatureWndEx& w) {
    EXPECT_EQ(w.GetSignatureContact(), "biuro@example.pl");
    EXPECT_EQ(w.GetSignatureLocation(), "Łódź");
    EXPECT_TRUE(w.BNext->isEnabled());
    Press(&w, "BNext");
  });
}

// "Dalej" with a certificate file that cannot sign says which file, why and where a certificate
// is set, and the window stays open for another.
TEST_F(SignatureWindows, DalejWithACertificateThatCannotSignSaysWhyAndStays) {
  const std::string notCertificate = OutFolder() + "/faktura.p12";
  WriteWholeFile(notCertificate, "%PDF-1.4 nie certyfikat", 0600);
  const struct {
    std::string File;
    const char* Reason;
  } cases[] = {
      {OutFolder() + "/brak.p12", "Nie znaleziono pliku certyfikatu."},
      {OutFolder(), "Nie znaleziono pliku certyfikatu."},
      {notCertificate, "Nieznany format pliku certyfikatu."},
  };
  for (const auto& c : cases) {
    TDigitalSignatureWndEx wnd;
    Services.Boxes->Expect(IDOK, c.Reason);
    EXPECT_EQ(Show<TDigitalSignatureWndEx>(wnd,
                                           [&](TDigitalSignatureWndEx& w) {
                                             SetEdit(&w, "ECertificateFile", QString::fromStdString(c.File));
                                             Press(&w, "BNext");
                                             EXPECT_TRUE(w.isVisible()) << c.File;
                                             Press(&w, "BCancel");
                                           }),
              mrCancel)
        << c.File;
    ASSERT_FALSE(Services.Boxes->Shown().empty());
    const std::string& text = Services.Boxes->Shown().back().Text;
    EXPECT_NE(text.find(c.File), std::string::npos) << text;
    EXPECT_NE(text.find("\"PDF\""), std::string::npos) << text;
  }
}

TEST_F(SignatureWindows, ThePasswordIsTakenAsTypedAndOKNeedsOne) {
  TCertificatePasswordWnd wnd;
  EXPECT_EQ(Show<TCertificatePasswordWnd>(wnd,
                                          [](TCertificatePasswordWnd& w) {
                                            EXPECT_FALSE(w.BOK->isEnabled());
                                            TGuiDriver::Key(w.EPassword, Qt::Key_Return);
                                            EXPECT_TRUE(w.isVisible()) << "Enter without a password";
                                            SetEdit(&w, "EPassword", " tajne hasło ");
                                            EXPECT_EQ(w.EPassword->echoMode(), QLineEdit::Password);
                                            TGuiDriver::Key(w.EPassword, Qt::Key_Return);
                                          }),
            mrOk);
  EXPECT_EQ(wnd.GetPassword(), " tajne hasło ");
  Show<TCertificatePasswordWnd>(wnd, [](TCertificatePasswordWnd& w) {
    EXPECT_EQ(w.GetPassword(), "") << "every show starts empty";
    Press(&w, "BCancel");
  });
}

TEST_F(SignatureWindows, APDFWrittenByThePipelineIsSignedInPlace) {
  const std::string path = OutFolder() + "/FV 1_2024.pdf";
  TPDFParams params;
  InitPDFParamsFromPrinter(params);
  ASSERT_TRUE(SaveDocumentToPDF(Pages(3), path, params, /*showProgress=*/false)) << LastPrintError();
  const std::string unsigned_ = ReadWholeFile(path);
  tvx::TPdfSignRequest request;
  request.InputFile = request.OutputFile = path;
  request.FieldName = "Digital signature";
  request.CertificateFile = tvx::pdf::testing::Certificates().Current;
  request.CertificatePassword = tvx::pdf::testing::kPassword;
  request.Reason = "Faktura";
  ASSERT_NO_THROW(SignPdfRequest(request));
  const std::string report = tvx::pdf::testing::RunCommand("pdfsig " + tvx::pdf::testing::Quoted(path));
  EXPECT_NE(report.find("Signature Field Name: Digital signature"), std::string::npos) << report;
  EXPECT_NE(report.find("Signature is Valid"), std::string::npos) << report;
  EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
  const std::string check = tvx::pdf::testing::RunCommand("qpdf --check " + tvx::pdf::testing::Quoted(path));
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
  EXPECT_EQ(ReadWholeFile(path).substr(0, unsigned_.size()), unsigned_);

  request.CertificatePassword = "złe";
  try {
    SignPdfRequest(request);
    ADD_FAILURE() << "signed with a wrong password";
  } catch (const EPDFSignError& e) {
    EXPECT_EQ(e.Message(), "Nieprawidłowe hasło certyfikatu.");
  }
}

} // namespace

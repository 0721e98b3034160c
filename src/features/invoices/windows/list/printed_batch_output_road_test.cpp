// Road test: the invoices list's printed batch output on the real print pipeline: a saved batch
// holds the copies the marking asks for (counted with pdfinfo), and a signed one carries a
// signature by a certificate made with openssl (read with pdfsig), the password asked once for
// that certificate, and a wrong password answered with Retry, Ignore and Abort.
#include "app/fixture/startup_fixture.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/regular_invoice.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "features/invoices/rules/batch_output.h"
#include "features/invoices/windows/list/printed_batch_output.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/pdf/testing/signing_fixtures.h"
#include "ui/print/pipeline/kit_printing.h"
#include "ui/print/windows/signature_windows.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

using namespace tvx::invoiceslist;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;
namespace fs = std::filesystem;

namespace {

class BatchOutputOnPipeline : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    Dbstorage::FillDefaultTables();
    ASSERT_TRUE(LoadEmbeddedGUILang(0, std::vector<std::int32_t>{10102, 10002, 10202}));
    for (std::int32_t code : {0, 1, 2}) ASSERT_TRUE(LoadEmbeddedDocLang(code, 10111 + code));
    ASSERT_TRUE(ActivateGUILang(0));
    tvx::print::testing::UsePrinterSheet(tvx::print::testing::kA4At600Dpi);
    InstallKitPrinting();
    Qmdataspace::TRegularInvoice invoice;
    tvx::print::testing::FillSampleInvoice(invoice);
    Row = {otRegularInvoice, InsertObject(invoice), Qmdataspace::dkVatInvoice, true, {}};
    Folder = Root + "/pdf";
    fs::create_directories(Folder);
    tvx::WipeOutputSecrets();
  }
  void TearDown() override {
    tvx::WipeOutputSecrets();
    tvx::Ports().Withdraw(tvx::kit::kDocumentPrintingPort);
    tvx::Ports().Withdraw(kPrinterSheetSourcePort);
    StartupFixture::TearDown();
  }
  // The run over the document listed `rows` times (its files named " (1)", " (2)", ...).
  TBatchResult Run(const TBatchRequest& request, int rows = 1) {
    TScriptedPrompter prompter;
    TBatchRunner runner(PrintedBatchOutput(), prompter);
    return runner.Run(
        request, Qmdataspace::dkNone, [rows] { return rows; }, [this](int) { return Row; }, [rows] { return rows; },
        nullptr);
  }
  TBatchRequest Signing() const {
    TBatchRequest request = Saving(/*mode=*/1, 0);
    request.Sign = true;
    request.CertificateFile = tvx::pdf::testing::Certificates().Current;
    request.Reason = "Faktura";
    return request;
  }
  // The password window answered with the password typed in it.
  void TypePassword(const char* password) {
    Driver.ExpectModal<TCertificatePasswordWnd>([password](TCertificatePasswordWnd& w) {
      w.EPassword->clear();
      TGuiDriver::Type(w.EPassword, QString::fromUtf8(password));
      TGuiDriver::Click(w.BOK);
    });
  }
  static bool IsSigned(const std::string& file) {
    return tvx::pdf::testing::RunCommand("pdfsig " + tvx::pdf::testing::Quoted(file)).find("Signature #1") !=
           std::string::npos;
  }
  TBatchRequest Saving(int32_t mode, uint32_t copies) const {
    TBatchRequest request;
    request.ToPdf = true;
    request.CopiesMode = mode;
    request.CopyCount = copies;
    request.Folder = Folder;
    request.OverwritePrompt = false;
    return request;
  }

  TBatchRow Row;
  std::string Folder;
};

TEST_F(BatchOutputOnPipeline, OriginalAndTwoCopiesMakeThreePages) {
  const TBatchResult result = Run(Saving(/*mode=*/0, /*copies=*/2));
  ASSERT_EQ(result.Written.size(), 1u);
  EXPECT_EQ(fs::path(result.Written[0]).filename().string(), "FV_12_2026_7250000002.pdf");
  const std::string info = tvx::pdf::testing::RunCommand("pdfinfo " + tvx::pdf::testing::Quoted(result.Written[0]));
  const std::size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(at + 6)), 3) << info;
}

TEST_F(BatchOutputOnPipeline, ASignedBatchAsksThePasswordOnceForItsCertificate) {
  const TBatchRequest request = Signing();
  TypePassword(tvx::pdf::testing::kPassword);
  const TBatchResult first = Run(request);
  ASSERT_EQ(first.Written.size(), 1u);
  EXPECT_TRUE(IsSigned(first.Written[0])) << tvx::pdf::testing::RunCommand("pdfsig " + first.Written[0]);
  fs::remove(first.Written[0]);
  const TBatchResult second = Run(request); // no password window expected
  ASSERT_EQ(second.Written.size(), 1u);
  EXPECT_TRUE(IsSigned(second.Written[0]));
}

TEST_F(BatchOutputOnPipeline, AWrongPasswordRetriesIgnoresUnsignedAndAbortsAfterThatDocument) {
  // The first file: wrong, Retry asks again, wrong again, Ignore. The second asks again (nothing
  // was remembered): wrong, Abort. The third is not made.
  for (int answer : {IDRETRY, IDIGNORE, IDABORT}) {
    TypePassword("złe hasło");
    Fakes.Boxes->Expect(answer);
  }
  const TBatchResult result = Run(Signing(), /*rows=*/3);
  EXPECT_TRUE(Fakes.Boxes->Done());
  for (const auto& box : Fakes.Boxes->Shown()) EXPECT_EQ(box.Flags, MB_ABORTRETRYIGNORE | MB_ICONERROR) << box.Text;
  EXPECT_TRUE(result.Aborted);
  ASSERT_EQ(result.Written.size(), 2u) << "the run ended after the second document";
  for (const std::string& file : result.Written) {
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_FALSE(IsSigned(file)) << file << " stays unsigned";
  }
  EXPECT_TRUE(tvx::OutputSecrets().PDFCertificatePassword.empty()) << "a failed password is not remembered";
}

} // namespace

// The shell's batch output on the real print pipeline: a saved batch holds the copies the marking
// asks for (counted with pdfinfo), and a signed one carries a signature by a certificate made with
// openssl (read with pdfsig), the password asked once for that certificate.
#include "app/batch_output_shell_filling.h"

#include "app/testing/startup_fixture.h"
#include "data/regular_invoice.h"
#include "docs/invoices/list/batch_output.h"
#include "gui/kit/document_output.h"
#include "gui/kit/testing/scripted_prompter.h"
#include "objects/object_requests.h"
#include "platform/pdf/testing/signing_fixtures.h"
#include "print/generators/testing/invoice_printing.h"
#include "print/kit_printing.h"
#include "print/windows/signature_windows.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

using namespace tvx::invoiceslist;
using tvx::kit::testing::TGuiDriver;
using tvx::kit::testing::TScriptedPrompter;
namespace fs = std::filesystem;

namespace {

// Prints batches to PDF through TBatchRunner and the shell's batch output, then reads the files
// back with command-line tools. SetUp stores one sample invoice and keeps its key in Row; Saving
// builds a request that writes into Folder, and Run plays it over that row. Output secrets and the
// printing hooks outlive a test, so SetUp and TearDown both wipe the secrets and TearDown takes
// the hooks out.
class BatchOutputOnPipeline : public apptest::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    Dbstorage::FillDefaultTables();
    ASSERT_TRUE(LoadEmbeddedGUILang(0, std::vector<std::int32_t>{10102, 10002, 10202}));
    // Document language code n is loaded from resource 10111 + n, so code 2 takes 10113.
    for (std::int32_t code : {0, 1, 2}) ASSERT_TRUE(LoadEmbeddedDocLang(code, 10111 + code));
    ASSERT_TRUE(ActivateGUILang(0));
    printtest::UsePrinterSheet(printtest::kA4At600Dpi);
    InstallKitPrinting();
    Qmdataspace::TRegularInvoice invoice;
    printtest::FillSampleInvoice(invoice);
    Row = {otRegularInvoice, InsertObject(invoice), Qmdataspace::dkVatInvoice, true};
    Folder = Root + "/pdf";
    fs::create_directories(Folder);
    // A password remembered from an earlier test would keep the password window from opening, and
    // the signing test waits for that window.
    tvx::kit::WipeOutputSecrets();
  }
  void TearDown() override {
    tvx::kit::WipeOutputSecrets();
    tvx::kit::SetDocumentPrinting(nullptr);
    SetPrinterSheetSource(nullptr);
    StartupFixture::TearDown();
  }
  // Prompter and runner are new on each call, so a password that still counts in a second run is
  // remembered outside them.
  TBatchResult Run(const TBatchRequest& request) {
    TScriptedPrompter prompter;
    TBatchRunner runner(ShellBatchOutput(), prompter);
    // Whatever index the runner asks for, it gets the same Row.
    return runner.Run(
        request, 0, [] { return 1; }, [this](int) { return Row; }, [] { return 1; }, nullptr);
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
  // Mode 0 prints the original as well as the copies: 1 + 2 gives the three pages expected below.
  const TBatchResult result = Run(Saving(/*mode=*/0, /*copies=*/2));
  ASSERT_EQ(result.Written.size(), 1u);
  EXPECT_EQ(fs::path(result.Written[0]).filename().string(), "FV_12_2026_7250000002.pdf");
  const std::string info = tvx::pdf::testing::RunCommand("pdfinfo " + tvx::pdf::testing::Quoted(result.Written[0]));
  const std::size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  // "Pages:" is six characters long; stoi skips the blanks after it and stops at the end of the
  // number.
  EXPECT_EQ(std::stoi(info.substr(at + 6)), 3) << info;
}

TEST_F(BatchOutputOnPipeline, ASignedBatchAsksThePasswordOnceForItsCertificate) {
  TBatchRequest request = Saving(/*mode=*/1, 0);
  request.Sign = true;
  request.CertificateFile = tvx::pdf::testing::Certificates().Current;
  request.Reason = "Faktura";
  // Set up before Run, because the window opens and has to be answered inside that call.
  Driver.ExpectModal<TCertificatePasswordWnd>([](TCertificatePasswordWnd& w) {
    TGuiDriver::Type(w.EPassword, QString::fromUtf8(tvx::pdf::testing::kPassword));
    TGuiDriver::Click(w.BOK);
  });
  const TBatchResult first = Run(request);
  ASSERT_EQ(first.Written.size(), 1u);
  const std::string sig = tvx::pdf::testing::RunCommand("pdfsig " + tvx::pdf::testing::Quoted(first.Written[0]));
  EXPECT_NE(sig.find("Signature #1"), std::string::npos) << sig;
  // With the first file gone, the signature read below can only come from the second run.
  fs::remove(first.Written[0]);
  const TBatchResult second = Run(request);  // no password window expected
  ASSERT_EQ(second.Written.size(), 1u);
  EXPECT_NE(tvx::pdf::testing::RunCommand("pdfsig " + tvx::pdf::testing::Quoted(second.Written[0])).find("Signature #1"),
            std::string::npos);
}

} // namespace

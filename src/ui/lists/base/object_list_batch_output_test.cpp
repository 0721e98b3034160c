// Tests of the batch output of the documents of a list's rows, with hooks that name the files:
// the numbered names of equal names, the overwrite question, abort, progress, signing with the
// remembered certificate password, and the documents a run that was ended left.
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/objects/testing/recording_server.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/testing/result_builder.h"
#include "ui/print/pipeline/kit_printing.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::lists::testing;
using namespace tvx::print::testing;

namespace {

constexpr uint32_t kBatchId = 1, kBatchNumber = BASICDOCUMENTDATA_SERIAL_NO;

class TTenRowsQuery : public TSelectQuery {
public:
  void Run(int) override {
    SetColumns(FResult, {{kBatchId, ctInteger, "Id"}, {kBatchNumber, ctVarchar, "Numer"}});
    for (int i = 1; i <= 10; ++i) AddRow(FResult, {std::to_string(i), "Dokument " + std::to_string(i)});
  }
};

// Records the positions it is moved to and presses its abort button at a chosen position.
class TRecordingProgress : public TProgressWnd {
public:
  void SetPosition(int position) override {
    TProgressWnd::SetPosition(position);
    Positions.push_back(position);
    if (static_cast<int>(Positions.size()) == AbortAfter) Aborted = true;
  }
  void Reset() override {
    TProgressWnd::Reset();
    Positions.clear();
    Texts.clear();
  }
  void SetText(const std::string& text) override {
    TProgressWnd::SetText(text);
    Texts.push_back(text);
  }
  std::vector<int> Positions;
  std::vector<std::string> Texts;
  int AbortAfter = -1;
};

class TDocumentsWnd : public TObjectListBaseWndEx {
public:
  explicit TDocumentsWnd(std::string folder) : FFolder(std::move(folder)) {
    tvx::kit::SetFormDesign(this, "DocumentsWnd");
    setWindowTitle(QStringLiteral("Dokumenty")); // a test window with no design caption
    ReplaceQuery(std::make_unique<TTenRowsQuery>());
    ObjectType = otCustomer;
    SelectResultFrame->FIdColumn = kBatchId;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SelectResultFrame);
    RefreshList();
    PrintProgressWnd = &Progress;
    PdfProgressWnd = &Progress;
  }
  bool PrepareDocumentOutput(TBasicDataObject& object, std::string& status) override {
    Prepared.push_back(object.Id());
    status = "Dokument " + std::to_string(object.Id());
    return Refused.count(object.Id()) == 0;
  }
  void MakeDocumentScript(TBasicDataObject& object, std::vector<std::string>& lines) override {
    lines = Pages(1);
    Scripted.push_back(object.Id());
  }
  void GetDocumentFileName(TBasicDataObject& object, std::string& folder, std::string& name) override {
    folder = FFolder;
    const auto named = Names.find(object.Id());
    name = named != Names.end() ? named->second : "Dokument " + std::to_string(object.Id());
  }
  void SelectRows(std::initializer_list<int> rows) {
    SelectResultFrame->ClearSelection();
    for (int r : rows) SelectResultFrame->AddToSelection(r);
  }

  TRecordingProgress Progress;
  std::map<uint32_t, std::string> Names;
  std::set<uint32_t> Refused;
  std::vector<uint32_t> Prepared;
  std::vector<uint32_t> Scripted;

private:
  std::string FFolder;
};

// Signing fails unless the password is "dobre".
class TCheckingMail : public TFakeMail {
public:
  void SignPdf(const tvx::TPdfSignRequest& request) override {
    if (request.CertificatePassword != "dobre") throw std::runtime_error("Nieprawidłowe hasło certyfikatu");
    TFakeMail::SignPdf(request);
  }
};

class BatchOutput : public TPrintWindowsTest {
protected:
  BatchOutput() : List(OutFolder()) {
    InstallKitPrinting();
    tvx::WipeOutputSecrets();
    // Small pages: each file is a page image.
    UseSheet(74, 105);
  }
  ~BatchOutput() override { tvx::WipeOutputSecrets(); }
  std::string Pdf(const std::string& name) const { return OutFolder() + "/" + name + ".pdf"; }
  void SignWith(const std::string& certificate) {
    Mail.SignatureAnswers.push_back(mrOk);
    Mail.Options.CertificateFile = certificate;
    Mail.Options.Reason = "Zatwierdzenie";
  }

  TRecordingServer Server;
  TCheckingMail Mail;
  TDocumentsWnd List;
};

TEST_F(BatchOutput, EqualNamesOfOneBatchAreNumberedAndAnOlderFileAsksFirst) {
  List.Names = {{1, "N"}, {2, "N"}, {3, "N"}};
  List.SelectRows({0, 1, 2});
  List.OutputSelectedDocuments(/*selectedOnly=*/true, /*asPdf=*/true, /*sign=*/false);
  EXPECT_EQ(List.OutputFiles, (std::vector<std::string>{Pdf("N"), Pdf("N (1)"), Pdf("N (2)")}));
  for (const std::string& path : List.OutputFiles) EXPECT_GT(std::filesystem::file_size(path), 0u) << path;
  EXPECT_TRUE(List.isEnabled());
  EXPECT_FALSE(List.Progress.isVisible());

  // A second batch finds N.pdf of the first: one question before any document; Cancel saves
  // nothing.
  Services.Boxes->Expect(IDCANCEL, "już istnieją (1 plik)");
  List.Scripted.clear();
  List.OutputSelectedDocuments(true, true, false);
  EXPECT_TRUE(List.OutputFiles.empty());
  EXPECT_TRUE(List.Scripted.empty()) << "no document is made";
  EXPECT_EQ(Services.Boxes->Shown().back().Flags & MB_TYPEMASK, MB_YESNOCANCEL);
  EXPECT_TRUE(List.isEnabled());
  // Skipping keeps N.pdf and saves the others.
  const std::size_t asked = Services.Boxes->Shown().size();
  Services.Boxes->Expect(IDNO, "już istnieją");
  List.OutputSelectedDocuments(true, true, false);
  EXPECT_EQ(Services.Boxes->Shown().size(), asked + 1) << "asked once";
  EXPECT_EQ(List.OutputFiles, (std::vector<std::string>{Pdf("N (3)"), Pdf("N (4)")}));
  // Replacing all writes over it and goes on without another question.
  Services.Boxes->Expect(IDYES, "już istnieją");
  List.OutputSelectedDocuments(true, true, false);
  EXPECT_EQ(Services.Boxes->Shown().size(), asked + 2);
  EXPECT_EQ(List.OutputFiles, (std::vector<std::string>{Pdf("N"), Pdf("N (5)"), Pdf("N (6)")}));
}

TEST_F(BatchOutput, ProgressOfThreeSelectedRowsOfTenAndRefusedRows) {
  List.SelectRows({1, 4, 8});
  List.OutputSelectedDocuments(/*selectedOnly=*/true, /*asPdf=*/false, false);
  EXPECT_EQ(List.Progress.Positions, (std::vector<int>{33, 66, 100}));
  EXPECT_EQ(List.Progress.Texts, (std::vector<std::string>{"Dokument 2", "Dokument 5", "Dokument 9"}));
  EXPECT_TRUE(std::filesystem::exists(OutFolder() + "/printed.pdf"));
  // A refused document has no output and does not move the bar.
  List.Progress.Positions.clear();
  List.Refused = {5};
  List.Scripted.clear();
  List.OutputSelectedDocuments(true, false, false);
  EXPECT_EQ(List.Scripted, (std::vector<uint32_t>{2, 9}));
  EXPECT_EQ(List.Progress.Positions, (std::vector<int>{33, 100}));
}

TEST_F(BatchOutput, DocumentsNotSavedOrNotPrintedAreNamedWithWhyInOneWarningAfterTheRun) {
  // The second file's name is too long for the disk: that save fails, the others are written.
  List.Names = {{2, std::string(300, 'N')}};
  List.SelectRows({0, 1, 2});
  Services.Boxes->Expect(IDOK,
                         "Nie udało się wydrukować lub zapisać następujących dokumentów: Dokument 2 (nie można zapisać "
                         "pliku PDF");
  List.OutputSelectedDocuments(/*selectedOnly=*/true, /*asPdf=*/true, /*sign=*/false);
  EXPECT_EQ(List.OutputFiles, (std::vector<std::string>{Pdf("Dokument 1"), Pdf("Dokument 3")}));
  EXPECT_EQ(Services.Boxes->Shown().back().Flags & MB_ICONMASK, MB_ICONWARNING);

  // A printer that cannot start its jobs fails every document.
  Printer().setOutputFileName(QString::fromStdString(OutFolder() + "/brak/printed.pdf"));
  List.SelectRows({0, 3});
  Services.Boxes->Expect(IDOK, "dokumentów: Dokument 1 (drukarka nie przyjęła zadania wydruku");
  List.OutputSelectedDocuments(true, /*asPdf=*/false, false);
  EXPECT_EQ(List.Progress.Positions, (std::vector<int>{50, 100}));
  ASSERT_FALSE(Services.Boxes->Shown().empty());
  EXPECT_NE(Services.Boxes->Shown().back().Text.find(", Dokument 4 (drukarka nie przyjęła"), std::string::npos);
  EXPECT_TRUE(Services.Boxes->Done());
}

TEST_F(BatchOutput, AbortStopsBeforeTheNextRow) {
  List.Progress.AbortAfter = 2;
  Services.Boxes->Expect(IDOK, "nie zapisano do pliku): Dokument 3, Dokument 4, Dokument 5, Dokument 6, Dokument 7, "
                               "Dokument 8, Dokument 9, Dokument 10.");
  List.OutputSelectedDocuments(/*selectedOnly=*/false, /*asPdf=*/true, false);
  EXPECT_EQ(List.OutputFiles, (std::vector<std::string>{Pdf("Dokument 1"), Pdf("Dokument 2")}));
  EXPECT_EQ(List.Progress.Positions, (std::vector<int>{10, 20}));
  EXPECT_TRUE(List.isEnabled());
}

// A print run the user ends names every document of it that was not put out, by the numbers the
// list shows: the rows left are not made ready for output (that would count them as incomplete).
TEST_F(BatchOutput, APrintRunTheUserEndsNamesTheDocumentsItLeft) {
  constexpr const char* kLeft = "Drukowanie dokumentów przerwano; nie wydrukowano (ani nie zapisano do pliku): ";
  // "Anuluj" in the progress window after the second document.
  List.Progress.AbortAfter = 2;
  List.SelectRows({0, 1, 2});
  Services.Boxes->Expect(IDOK, std::string(kLeft) + "Dokument 3.");
  List.OutputSelectedDocuments(/*selectedOnly=*/true, /*asPdf=*/false, /*sign=*/false);
  EXPECT_EQ(List.Prepared, (std::vector<uint32_t>{1, 2}));
  ASSERT_FALSE(Services.Boxes->Shown().empty());
  EXPECT_EQ(Services.Boxes->Shown().back().Flags & MB_ICONMASK, MB_ICONINFORMATION);

  // "Anuluj" in the save dialog of a print into files, asked at the second document of the run
  // (the first is refused, as an incomplete one is): the second and the third are named, not the
  // refused one, and the third is not made ready.
  struct TPrintIntoFiles {
    ~TPrintIntoFiles() { tvx::kit::PrintToFileChoice() = {}; }
  } intoFiles;
  tvx::kit::PrintToFileChoice().Chosen = true;
  List.Progress.AbortAfter = -1;
  List.Prepared.clear();
  List.Scripted.clear();
  List.Refused = {2};
  List.SelectRows({1, 4, 8});
  Services.Dialogs->Expect(std::nullopt);
  Services.Boxes->Expect(IDOK, std::string(kLeft) + "Dokument 5, Dokument 9.");
  List.OutputSelectedDocuments(true, false, false);
  EXPECT_EQ(List.Prepared, (std::vector<uint32_t>{2, 5}));
  EXPECT_EQ(List.Scripted, std::vector<uint32_t>{5}) << "the second of this run is the one cancelled";
  EXPECT_TRUE(List.isEnabled());
}

TEST_F(BatchOutput, TheCertificatePasswordIsAskedOncePerCertificate) {
  Mail.CertificatePassword = "dobre";
  SignWith("/certs/firma.p12");
  List.SelectRows({0, 1});
  List.OutputSelectedDocuments(true, true, /*sign=*/true);
  ASSERT_EQ(Mail.Signed.size(), 2u);
  EXPECT_EQ(Mail.CertificatePrompts, 1);
  EXPECT_EQ(Mail.Signed[0].InputFile, Pdf("Dokument 1"));
  EXPECT_EQ(Mail.Signed[0].OutputFile, Pdf("Dokument 1"));
  EXPECT_EQ(Mail.Signed[0].FieldName, "Digital signature");
  EXPECT_EQ(Mail.Signed[0].CertificateFile, "/certs/firma.p12");
  EXPECT_EQ(Mail.Signed[0].Reason, "Zatwierdzenie");
  // The same certificate in a later batch: no question; another certificate: asked again.
  for (const char* name : {"Dokument 1", "Dokument 2"}) std::filesystem::remove(Pdf(name));
  SignWith("/certs/firma.p12");
  List.OutputSelectedDocuments(true, true, true);
  EXPECT_EQ(Mail.CertificatePrompts, 1);
  for (const char* name : {"Dokument 1", "Dokument 2"}) std::filesystem::remove(Pdf(name));
  SignWith("/certs/inny.p12");
  List.OutputSelectedDocuments(true, true, true);
  EXPECT_EQ(Mail.CertificatePrompts, 2);
  EXPECT_EQ(tvx::OutputSecrets().PDFCertificateFile, "/certs/inny.p12");
}

TEST_F(BatchOutput, AWrongPasswordThenRetryAsksAgainAndIgnoreGoesOnUnsigned) {
  SignWith("/certs/firma.p12");
  Mail.CertificatePassword = "złe";
  List.SelectRows({0, 1});
  Services.Boxes->Expect(IDRETRY, "Nieprawidłowe hasło");
  Services.Boxes->Expect(IDIGNORE, "Nieprawidłowe hasło");
  Services.Boxes->Expect(IDIGNORE, "Nieprawidłowe hasło");
  List.OutputSelectedDocuments(true, true, true);
  EXPECT_EQ(Mail.CertificatePrompts, 3) << "twice for the first file, again for the next";
  EXPECT_EQ(Services.Boxes->Shown()[0].Flags, MB_ABORTRETRYIGNORE | MB_ICONERROR);
  EXPECT_TRUE(Mail.Signed.empty());
  EXPECT_EQ(List.OutputFiles.size(), 2u) << "both files stay, unsigned";
  EXPECT_TRUE(tvx::OutputSecrets().PDFCertificatePassword.empty());
}

TEST_F(BatchOutput, AbortAtASigningErrorEndsTheBatch) {
  SignWith("/certs/firma.p12");
  Mail.CertificatePassword = "złe";
  List.SelectRows({0, 1, 2});
  Services.Boxes->Expect(IDABORT, "Nieprawidłowe hasło");
  // The file saved stays unsigned; the documents after it are named as left.
  Services.Boxes->Expect(IDOK, "nie zapisano do pliku): Dokument 2, Dokument 3.");
  List.OutputSelectedDocuments(true, true, true);
  EXPECT_EQ(List.OutputFiles, std::vector<std::string>{Pdf("Dokument 1")});
  EXPECT_EQ(List.Scripted, std::vector<uint32_t>{1});
  EXPECT_TRUE(List.isEnabled());
  EXPECT_FALSE(List.Progress.isVisible());
}

TEST_F(BatchOutput, ACancelledSignatureDialogOrPasswordPutsOutNothingMore) {
  List.SelectRows({0, 1});
  Mail.SignatureAnswers.push_back(mrCancel);
  List.OutputSelectedDocuments(true, true, true);
  EXPECT_TRUE(List.Scripted.empty());
  SignWith("");
  List.OutputSelectedDocuments(true, true, true);
  EXPECT_TRUE(List.Scripted.empty()) << "no certificate file";
  SignWith("/certs/firma.p12");
  Mail.CertificateAnswer = mrCancel;
  Services.Boxes->Expect(IDOK, "nie zapisano do pliku): Dokument 2.");
  List.OutputSelectedDocuments(true, true, true);
  EXPECT_EQ(List.OutputFiles, std::vector<std::string>{Pdf("Dokument 1")}) << "the file saved stays unsigned";
}

} // namespace

// The edit window base: edit modes, OK and Cancel, storing, print and preview, and the PDF and
// e-mail outputs with their retries and remembered secrets, over scripted outputs and windows.
#include "ui/kit/object_base_wnd.h"

#include "core/base/text_lookup.h"
#include "core/basics/testing/temp_folder.h"
#include "core/objects/request_actions.h"
#include "core/objects/testing/recording_server.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/gui_driver.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::translation::testing;

namespace {

class TTestEditWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  TTestEditWnd() {
    ObjectType = ObjectTypeOf(16);
    BaseCaption = QStringLiteral("Kontrahent");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BSave);
    layout->addWidget(BCancel);
  }
  bool ValidateObject(bool) override { return Valid; }
  void MakeDocumentScript(std::vector<std::string>& lines) override { lines.push_back("<page/>"); }
  void BeforeSendEmail(tvx::TEmailMessage& message) override {
    message.Login = Login;
    message.Host = "smtp.example.pl";
  }
  void AfterDocumentOutput() override { ++Outputs; }
  bool Valid = true;
  int Outputs = 0;
  std::string Login = "biuro";
};

// A file in a folder of the test program's own.
std::string TempPath(const std::string& name) {
  static const std::string folder = tvx::testing::TempFolder();
  return folder + "/" + name;
}
bool Exists(const std::string& path) { return std::filesystem::exists(path); }

class EditBase : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::WipeOutputSecrets();
    SetAutoOpenPDF(true);
    Program.OnStoreChanged = [this] { ++StoreChanges; };
    Mail.Values.Recipient = " biuro@kontrahent.pl ";
  }
  void TearDown() override {
    tvx::WipeOutputSecrets();
    for (const std::string& p : Printing.Saved) std::filesystem::remove(p);
  }
  // Sends by e-mail with the send window answering OK answers times.
  void Send(int answers) {
    for (int i = 0; i < answers; ++i) Mail.SendWindowAnswers.push_back(mrOk);
    Wnd.EmailDocument(true, false, true, false, true);
  }
  // The line that says a message was sent, and to whom.
  void ExpectSent() { Services.Boxes->Expect(IDOK, "Wiadomość wysłano do: biuro@kontrahent.pl."); }
  // The word of the showing's first output that stored the document.
  void ExpectStoredFirst(bool print) {
    Services.Boxes->Expect(IDOK, print ? "Dokument zapisano przed wydrukiem."
                                       : "Dokument zapisano przed utworzeniem pliku PDF.");
  }

  TGuiDriver Driver;
  TActiveLanguage Polish{kGuiPolishPart1};
  TFakeServices Services;
  TRecordingServer Server;
  TFakePrinting Printing;
  TFakeMail Mail;
  TTestEditWnd Wnd;
  tvx::kit::testing::TFakeAppServices Program;
  int StoreChanges = 0;
};

TEST_F(EditBase, ModeOneMakesAFreshObjectEachTime) {
  Wnd.SetEditMode(emOwnObject);
  TBasicDataObject* first = Wnd.EditedObject;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ObjectType(), ObjectTypeOf(16));
  const int made = Server.Factory->Made;
  Wnd.SetEditMode(emOwnObject);
  EXPECT_EQ(Server.Factory->Made, made + 1);
  EXPECT_EQ(Wnd.EditedObject, Wnd.OwnObject.get());
  EXPECT_TRUE(Server.Seen.empty()) << "a new object is not loaded";
}

TEST_F(EditBase, OkStoresByModeTheWayTheModeSays) {
  TTestRecord external(ObjectTypeOf(16));
  // Mode 2: the opener stores.
  Wnd.ExternalObject = &external;
  Wnd.ObjectId = 0;
  Wnd.SetEditMode(emExternalObject);
  Driver.ExpectModal<TTestEditWnd>([](TTestEditWnd& w) { TGuiDriver::Click(w.BSave); });
  EXPECT_EQ(Wnd.ShowModal(), mrOk);
  EXPECT_TRUE(Server.Seen.empty());
  EXPECT_EQ(Wnd.ObjectId, 0);
  // Mode 3: the first save inserts, a later one in the same use updates every column.
  Wnd.ExternalObject = &external;
  Wnd.SetEditMode(emExternalStored);
  EXPECT_TRUE(Wnd.SaveObject(false));
  EXPECT_EQ(Wnd.ObjectId, 100);
  Driver.ExpectModal<TTestEditWnd>([](TTestEditWnd& w) { TGuiDriver::Click(w.BSave); });
  EXPECT_EQ(Wnd.ShowModal(), mrOk);
  EXPECT_EQ(Server.OfKind("insert").size(), 1u);
  ASSERT_EQ(Server.OfKind("update").size(), 1u);
  EXPECT_EQ(Server.OfKind("update")[0].Id, 100u);
  EXPECT_EQ(Server.OfKind("update")[0].Text, "all");
  EXPECT_EQ(StoreChanges, 2);
  EXPECT_EQ(Wnd.EditedObject, nullptr) << "the closed window keeps no pointer to the opener's object";
  EXPECT_EQ(Wnd.ExternalObject, nullptr);
  // A failed validation keeps the window open and stores nothing.
  Wnd.ExternalObject = &external;
  Wnd.SetEditMode(emExternalStored);
  Wnd.Valid = false;
  const std::size_t seen = Server.Seen.size();
  EXPECT_FALSE(Wnd.AcceptChanges());
  EXPECT_EQ(Server.Seen.size(), seen);
}

TEST_F(EditBase, ReadOnlyObjectShowsTheCaptionRefusesOkAndIsNotUnlocked) {
  Server.ReadOnlyIds = {7};
  Wnd.ObjectId = 7;
  Wnd.SetEditMode(emOwnObject);
  EXPECT_EQ(Wnd.windowTitle(), QStringLiteral("Kontrahent [TYLKO ODCZYT]"));
  EXPECT_FALSE(Wnd.BSave->isEnabled());
  EXPECT_FALSE(Wnd.AcceptChanges());
  Driver.ExpectModal<TTestEditWnd>([](TTestEditWnd& w) { TGuiDriver::Click(w.BCancel); });
  EXPECT_EQ(Wnd.ShowModal(), mrCancel);
  EXPECT_TRUE(Server.OfKind(std::to_string(raUnlockObject)).empty());
  // A writable one is loaded for editing and unlocked on Cancel.
  Wnd.ObjectId = 8;
  Wnd.SetEditMode(emOwnObject);
  EXPECT_EQ(Wnd.windowTitle(), QStringLiteral("Kontrahent"));
  EXPECT_TRUE(Wnd.BSave->isEnabled());
  EXPECT_TRUE(Wnd.CancelChanges());
  EXPECT_EQ(Server.OfKind(std::to_string(raUnlockObject)).size(), 1u);
}

TEST(EditBaseLanguages, ReadOnlyCaptionInEnglish) {
  TActiveLanguage english(kGuiEnglishPart1);
  EXPECT_EQ(GTL_LngStrW("OBJECTBASEWNDEX", "ReadOnlyCaption", "Customer"), "Customer [READ ONLY]");
}

TEST_F(EditBase, PreviewStoresOnlyWhenPrintingIsChosen) {
  Wnd.SetEditMode(emOwnObject);
  Printing.PreviewAnswer = 2;
  Wnd.PreviewDocument(true, false);
  EXPECT_TRUE(Server.Seen.empty());
  EXPECT_EQ(Printing.Prints, 0);
  EXPECT_FALSE(Wnd.DocumentOutput);
  Printing.PreviewAnswer = 1;
  ExpectStoredFirst(/*print=*/true);
  Wnd.PreviewDocument(true, false);
  EXPECT_EQ(Server.OfKind("insert").size(), 1u);
  EXPECT_EQ(Printing.Prints, 1);
  EXPECT_TRUE(Wnd.DocumentOutput);
  // A print that fails is no output.
  Wnd.SetEditMode(emOwnObject);
  Printing.PrintResult = false;
  Wnd.PrintDocument(false, false);
  EXPECT_FALSE(Wnd.DocumentOutput);
}

// An output that stores the document first says so every time it stores a change, whichever
// output it is, so that the window's Cancel is not taken for a discard of what it stored; an
// output with nothing to store (the object unchanged since it was stored or loaded, no store
// first, the opener's object, a refused store) stores nothing and says nothing.
TEST_F(EditBase, AnOutputSaysSoEveryTimeItStoresAChangeAndOnlyThen) {
  const std::string out = TempPath("tvx-told.pdf");
  const auto pdf = [&] {
    Printing.SaveDialogAnswers.push_back(out);
    Wnd.EmailDocument(true, false, true, false, false);
  };
  const auto rename = [&](const char* name) { static_cast<TTestRecord*>(Wnd.EditedObject)->Name.SetValue(name); };
  SetAutoOpenPDF(false);
  Wnd.SetEditMode(emOwnObject);
  rename("Hurtownia");
  ExpectStoredFirst(/*print=*/true);
  Wnd.PrintDocument(true, false);
  EXPECT_TRUE(Services.Boxes->Done());
  ASSERT_EQ(Services.Boxes->Shown().size(), 1u);
  EXPECT_NE(Services.Boxes->Shown()[0].Flags & MB_ICONINFORMATION, 0u);
  EXPECT_EQ(Server.OfKind("insert").size(), 1u);
  // Unchanged since the store: a print, a PDF and a print that loads the object again store and
  // say nothing.
  Wnd.PrintDocument(true, false);
  pdf();
  Wnd.PrintDocument(true, true);
  EXPECT_TRUE(Server.OfKind("update").empty());
  EXPECT_EQ(Printing.Prints, 3);
  EXPECT_EQ(Services.Boxes->Shown().size(), 1u);
  // Each change stores and says so again, for the print or the PDF that stored it.
  rename("Hurtownia Zielińscy");
  ExpectStoredFirst(/*print=*/true);
  Wnd.PrintDocument(true, false);
  rename("Zielińscy");
  ExpectStoredFirst(/*print=*/false);
  pdf();
  EXPECT_TRUE(Services.Boxes->Done());
  EXPECT_EQ(Server.OfKind("update").size(), 2u);
  Wnd.PrintDocument(true, false);
  EXPECT_EQ(Server.OfKind("update").size(), 2u);

  // A stored object opened again and printed unchanged: nothing stored, nothing said.
  Wnd.ObjectId = 8;
  Wnd.SetEditMode(emOwnObject);
  Wnd.PrintDocument(true, false);
  EXPECT_EQ(Server.OfKind("update").size(), 2u);
  EXPECT_EQ(Services.Boxes->Shown().size(), 3u);

  // A stored object handed over (mode 3) is stored at its first output, which says so: what the
  // store holds of it is not known; printed again unchanged, nothing more.
  TTestRecord handed(ObjectTypeOf(16));
  handed.SetId(9);
  Wnd.ExternalObject = &handed;
  Wnd.SetEditMode(emExternalStored);
  ExpectStoredFirst(/*print=*/true);
  Wnd.PrintDocument(true, false);
  Wnd.PrintDocument(true, false);
  EXPECT_TRUE(Services.Boxes->Done());
  EXPECT_EQ(Server.OfKind("update").size(), 3u);

  // Outputs that stored nothing: without storing first, the opener's object, a refused store.
  TTestRecord external(ObjectTypeOf(16));
  Wnd.ExternalObject = &external;
  Wnd.SetEditMode(emExternalObject);
  Wnd.PrintDocument(true, false);
  pdf();
  Wnd.ObjectId = 0;
  Wnd.SetEditMode(emOwnObject);
  Wnd.PrintDocument(false, false);
  Wnd.Valid = false;
  Wnd.PrintDocument(true, false);
  EXPECT_EQ(Services.Boxes->Shown().size(), 4u) << "nothing stored, nothing said";
  // The new object's first output stores it and says it.
  Wnd.Valid = true;
  ExpectStoredFirst(/*print=*/true);
  Wnd.PrintDocument(true, false);
  EXPECT_TRUE(Services.Boxes->Done());
  EXPECT_EQ(Server.OfKind("insert").size(), 2u);
  std::filesystem::remove(out);
}

TEST_F(EditBase, AFailedPrintOrPdfSaysWhyAndACancelledOneSaysNothing) {
  Wnd.SetEditMode(emOwnObject);
  Printing.PrintResult = false;
  Wnd.PrintDocument(false, false); // cancelled by the user: no reason, no box
  Printing.Error = "No printer is available";
  Services.Boxes->Expect(IDOK, "Nie można wydrukować dokumentu: No printer is available");
  Wnd.PrintDocument(false, false);
  EXPECT_FALSE(Wnd.DocumentOutput);

  const std::string out = TempPath("tvx-failed.pdf");
  Printing.SaveDialogAnswers.push_back(out);
  Printing.FailSaves = 1;
  Printing.Error = "Cannot write /nowhere/x.pdf";
  Services.Boxes->Expect(IDOK, "Nie można zapisać dokumentu w pliku PDF: Cannot write /nowhere/x.pdf");
  Wnd.EmailDocument(false, false, true, false, false);
  EXPECT_FALSE(Wnd.DocumentOutput);
  EXPECT_TRUE(Services.Shell->Opened.empty());
}

TEST_F(EditBase, UnkeptAttachmentIsATemporaryFileGoneAfterEachAttempt) {
  Wnd.SetEditMode(emOwnObject);
  Mail.Values.StoreAttachment = false;
  Mail.Values.AttachmentPath = "/home/biuro/faktura 12.pdf";
  Mail.FailSends = 1;
  ExpectStoredFirst(/*print=*/false);
  Services.Boxes->Expect(IDOK, "connection refused");
  ExpectSent();
  Send(2); // fails, the send window shows again, the second attempt succeeds
  EXPECT_TRUE(Services.Boxes->Done());
  ASSERT_EQ(Mail.Sent.size(), 2u);
  for (const tvx::TEmailMessage& m : Mail.Sent) {
    EXPECT_EQ(m.AttachmentFile.rfind(QDir::tempPath().toStdString() + "/", 0), 0u) << m.AttachmentFile;
    EXPECT_TRUE(m.AttachmentTemporary);
    EXPECT_EQ(m.AttachmentName, "faktura 12.pdf");
    EXPECT_FALSE(Exists(m.AttachmentFile)) << "deleted after the attempt";
  }
  EXPECT_EQ(Mail.AttachmentExistedWhileSending, (std::vector<bool>{true, true}));
  EXPECT_EQ(Server.OfKind("insert").size(), 1u) << "stored on the first pass only";
  EXPECT_FALSE(Mail.ProgressVisible);
  EXPECT_TRUE(Wnd.isEnabled());
}

TEST_F(EditBase, KeptAttachmentStaysAtItsPath) {
  Wnd.SetEditMode(emOwnObject);
  const std::string kept = TempPath("tvx-kept-attachment.pdf");
  Mail.Values.StoreAttachment = true;
  Mail.Values.AttachmentPath = kept;
  ExpectStoredFirst(/*print=*/false);
  ExpectSent();
  Send(1);
  EXPECT_TRUE(Services.Boxes->Done());
  ASSERT_EQ(Mail.Sent.size(), 1u);
  EXPECT_EQ(Mail.Sent[0].AttachmentFile, kept);
  EXPECT_FALSE(Mail.Sent[0].AttachmentTemporary);
  EXPECT_EQ(Mail.Sent[0].AttachmentName, "tvx-kept-attachment.pdf");
  EXPECT_TRUE(Exists(kept));
  EXPECT_TRUE(Wnd.DocumentOutput);
}

TEST(TemporaryPdfFile, IsNewInTheTemporaryFolderForTheUserOnly) {
  const std::string a = MakeTemporaryPdfFile(), b = MakeTemporaryPdfFile();
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  EXPECT_EQ(a.substr(a.size() - 4), ".pdf");
  struct stat st {};
  ASSERT_EQ(stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::filesystem::remove(a);
  std::filesystem::remove(b);
}

TEST_F(EditBase, OneCertificateAsksItsPasswordOnceAnotherAsksAgain) {
  Wnd.SetEditMode(emOwnObject);
  SetAutoOpenPDF(false);
  Mail.Options = {"/home/biuro/firma.p12", "Faktura", "Gdańsk", "biuro@example.pl"};
  const std::string out = TempPath("tvx-signed.pdf");
  ExpectStoredFirst(/*print=*/false);
  for (int i = 0; i < 2; ++i) {
    Mail.SignatureAnswers.push_back(mrOk);
    Printing.SaveDialogAnswers.push_back(out);
    Wnd.EmailDocument(true, false, true, true, false);
  }
  EXPECT_EQ(Mail.CertificatePrompts, 1);
  ASSERT_EQ(Mail.Signed.size(), 2u);
  EXPECT_EQ(Mail.Signed[1].CertificatePassword, "cert-secret");
  EXPECT_EQ(Mail.Signed[1].InputFile, out + ".staged");
  EXPECT_EQ(Mail.Signed[1].OutputFile, out);
  EXPECT_EQ(Mail.Signed[1].FieldName, "Digital signature");
  EXPECT_EQ(Mail.Signed[1].Location, "Gdańsk");
  Mail.Options.CertificateFile = "/home/biuro/inny.p12";
  Mail.SignatureAnswers.push_back(mrOk);
  Printing.SaveDialogAnswers.push_back(out);
  Wnd.EmailDocument(true, false, true, true, false);
  EXPECT_EQ(Mail.CertificatePrompts, 2);
  tvx::WipeOutputSecrets();
  EXPECT_TRUE(tvx::OutputSecrets().PDFCertificatePassword.empty());
  EXPECT_TRUE(tvx::OutputSecrets().PDFCertificateFile.empty());
}

// A file under the chosen name only once signed: the PDF is written beside it and signed into
// it; a cancelled password or a failed signing leaves whatever had the name before as it was.
TEST_F(EditBase, ASignedPdfTakesItsNameOnlyOnceSigned) {
  Wnd.SetEditMode(emOwnObject);
  SetAutoOpenPDF(false);
  Mail.Options = {"/home/biuro/firma.p12", "Faktura", "Gdańsk", "biuro@example.pl"};
  const std::string out = TempPath("tvx-signed-name.pdf");
  ExpectStoredFirst(/*print=*/false);
  enum TEnd { PasswordCancelled, SigningFails, Signed };
  for (const TEnd end : {PasswordCancelled, SigningFails, Signed}) {
    tvx::WipeOutputSecrets();
    std::ofstream(out, std::ios::binary) << "earlier file";
    Mail.CertificateAnswer = end == PasswordCancelled ? mrCancel : mrOk;
    Mail.FailSigns = end == SigningFails ? 1 : 0;
    if (end == SigningFails) Services.Boxes->Expect(IDOK, "Nieprawidłowe hasło certyfikatu.");
    Mail.SignatureAnswers.push_back(mrOk);
    Printing.SaveDialogAnswers.push_back(out);
    Wnd.DocumentOutput = false;
    Wnd.EmailDocument(true, false, true, true, false);
    std::ifstream in(out, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, end == Signed ? "%PDF-1.4\n" : "earlier file") << end;
    EXPECT_FALSE(Exists(out + ".staged")) << end;
    EXPECT_EQ(Wnd.DocumentOutput, end == Signed) << end;
  }
  EXPECT_TRUE(Services.Boxes->Done());
  std::filesystem::remove(out);
}

TEST_F(EditBase, SmtpPasswordAskedOncePerLoginAndHostUnlessTheLoginWasRefused) {
  Wnd.SetEditMode(emOwnObject);
  ExpectStoredFirst(/*print=*/false);
  ExpectSent();
  Send(1);
  ExpectSent();
  Send(1);
  EXPECT_EQ(Mail.SmtpPrompts, 1);
  EXPECT_EQ(Mail.Sent[1].Password, "smtp-secret");
  Wnd.Login = "ksiegowa";
  ExpectSent();
  Send(1);
  EXPECT_EQ(Mail.SmtpPrompts, 2) << "another login";

  tvx::WipeOutputSecrets();
  Mail.FailSends = 1;
  Services.Boxes->Expect(IDOK, "connection refused");
  Send(1); // fails; the send window then answers Cancel
  ExpectSent();
  Send(1);
  EXPECT_EQ(Mail.SmtpPrompts, 3) << "a failure other than the login keeps the password";
  Mail.FailSends = 1;
  Mail.FailLogins = true;
  Services.Boxes->Expect(IDOK, "login refused");
  Send(1);
  ExpectSent();
  Send(1);
  EXPECT_EQ(Mail.SmtpPrompts, 4) << "a refused login asks again";
  EXPECT_EQ(Mail.Sent.back().Password, "smtp-secret");
  EXPECT_TRUE(Services.Boxes->Done());
  for (const auto& box : Services.Boxes->Shown()) {
    if (box.Text.find("connection refused") != std::string::npos) {
      EXPECT_EQ(box.Text.find("wysłano"), std::string::npos) << "a failed send says it failed only";
    }
  }
}

TEST_F(EditBase, CancelledPlainSaveOpensNothingAndSavedOneIsOpened) {
  Wnd.SetEditMode(emOwnObject);
  // The document is stored before the file dialog: said even where the dialog is cancelled.
  ExpectStoredFirst(/*print=*/false);
  Printing.SaveDialogAnswers.push_back("");
  Wnd.EmailDocument(true, false, true, false, false);
  EXPECT_FALSE(Wnd.DocumentOutput);
  EXPECT_TRUE(Services.Shell->Opened.empty());
  const std::string out = TempPath("tvx-plain.pdf");
  Printing.SaveDialogAnswers.push_back(out);
  Wnd.EmailDocument(true, false, true, false, false);
  EXPECT_TRUE(Wnd.DocumentOutput);
  EXPECT_EQ(Wnd.Outputs, 1);
  EXPECT_EQ(Services.Shell->Opened, std::vector<std::string>{out});
  SetAutoOpenPDF(false);
  Printing.SaveDialogAnswers.push_back(out);
  Wnd.EmailDocument(true, false, true, false, false);
  EXPECT_EQ(Services.Shell->Opened.size(), 1u);
}

// A saved PDF that no program of the desktop can show is still saved, and the user is told where.
TEST_F(EditBase, ASavedPdfWithoutAViewerSaysSoInAMessage) {
  Wnd.SetEditMode(emOwnObject);
  SetAutoOpenPDF(true);
  Services.Shell->Succeeds = false;
  const std::string out = TempPath("tvx-no-viewer.pdf");
  Printing.SaveDialogAnswers.push_back(out);
  ExpectStoredFirst(/*print=*/false);
  Services.Boxes->Expect(IDOK, "Plik " + out + " został zapisany, lecz nie można go otworzyć");
  Wnd.EmailDocument(true, false, true, false, false);
  EXPECT_TRUE(Wnd.DocumentOutput);
  EXPECT_EQ(Services.Shell->Opened, std::vector<std::string>{out});
  ASSERT_EQ(Services.Boxes->Shown().size(), 2u);
  EXPECT_NE(Services.Boxes->Shown()[1].Flags & MB_ICONWARNING, 0u);
}

TEST_F(EditBase, WithoutPdfSupportOnlyTheErrorBoxShows) {
  Printing.PdfSupported = false;
  Services.Boxes->Expect(IDOK, "Windows XP");
  Wnd.EmailDocument(true, false, true, false, true);
  EXPECT_TRUE(Printing.Saved.empty());
  EXPECT_TRUE(Server.Seen.empty());
}

TEST_F(EditBase, EnableControlsChangesOnlyControlsWithoutChildren) {
  QWidget container;
  auto* group = new QGroupBox(&container);
  auto* edit = new QLineEdit(group);
  auto* button = new QPushButton(&container);
  Wnd.EnableControls(&container, false);
  EXPECT_TRUE(group->isEnabled());
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  Wnd.EnableControls(&container, true);
  EXPECT_TRUE(edit->isEnabled());
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(EditBase, PrinterSetupGoesThroughTheService) {
  Wnd.PrinterSetup();
  EXPECT_EQ(Services.PrinterSetup->Shown, 1);
}

} // namespace

#include "object_base_wnd_test.moc"

/*
 * Signs real PDF files in a temporary folder and judges the outcome from outside, with pdfsig and
 * qpdf, or by comparing file bytes and result codes. The fixture supplies a sample input, its
 * original bytes and a set of parameters that can sign; a test alters a parameter or a file and
 * signs through SignPDF, which throws, or SignPDFFile, which returns a code. The kept certificate
 * and the certificate reader outlive a single test, so a test that counts reads must reset both
 * around itself.
 */
#include "ui/pdf/pdf_signing.h"

#include "core/basics/testing/file_faults.h"
#include "core/basics/whole_file.h"
#include "core/translation/translation.h"
#include "ui/pdf/testing/signing_fixtures.h"
#include "ui/render/testing/render_test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tvx::pdf::testing;

// The built-in Polish GUI language (all three parts) for the lifetime of the test.
class PDFSigning : public ::testing::Test {
protected:
  // Failure texts are compared literally, so the language has to be loaded before the test body
  // signs. The shell active before is remembered first, as activating the new one replaces it.
  void SetUp() override {
    FPrevious = GTL_GetActiveShell();
    FShell = GTL_CreateNewShell();
    GTL_ActivateShell(FShell);
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
    Folder = tvx::render::testing::TempFolder();
    Input = Folder + "/faktura.pdf";
    ASSERT_TRUE(WriteSamplePDF(Input, 2));
    // The reference for the byte comparisons that show a signing or a failure left the input
    // alone.
    Original = ReadWholeFile(Input);
  }
  // The earlier shell is made active before the test's own is freed, so the active shell is not a
  // freed one. GoogleTest calls this even when an ASSERT in SetUp failed.
  void TearDown() override {
    GTL_ActivateShell(FPrevious);
    GTL_FreeShell(FShell);
  }

  // Parameters that can sign as they stand, so that a changed field alone explains a failure.
  // OpenPassword stays empty. Passing Input as the output signs in place.
  TPDFSignatureParams Params(const std::string& output, const std::string& certificate) const {
    TPDFSignatureParams p;
    p.InputFileName = Input;
    p.SignatureFieldName = "Digital signature";
    p.OutputFileName = output;
    p.PFXFileName = certificate;
    p.PFXPassword = kPassword;
    p.Reason = "Zatwierdzenie faktury";
    p.Location = "Łódź";
    p.ContactInfo = "biuro@example.pl";
    return p;
  }

  // The files of the folder but the input, the signed output given and the certificates.
  std::vector<std::string> StrayFiles(const std::string& keep = {}) const {
    // The listing is not recursive and gives bare names. An empty keep matches no entry, and files
    // a test writes into Folder itself are counted too.
    std::vector<std::string> stray;
    for (const auto& e : std::filesystem::directory_iterator(Folder))
      if (e.path() != Input && e.path() != keep) stray.push_back(e.path().filename().string());
    return stray;
  }

  std::string Folder, Input, Original;

private:
  std::uint32_t FPrevious = 0, FShell = 0;
};

// pdfsig's report of a signed file, with the checks every signature of ours must pass.
void ExpectValidSignature(const std::string& path) {
  // The tools run as outside commands, so pdfsig and qpdf must be installed. The whole report is
  // streamed into each check to show why it failed.
  const std::string report = RunCommand("pdfsig " + Quoted(path));
  EXPECT_NE(report.find("Digital signature"), std::string::npos) << report;
  EXPECT_NE(report.find("Signature Validation: Signature is Valid."), std::string::npos) << report;
  // Holds only if the byte ranges that SignedDocument patches in reach the end of the file,
  // leaving out just the signature contents.
  EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
  EXPECT_NE(report.find("adbe.pkcs7.detached"), std::string::npos) << report;
  EXPECT_NE(report.find("SHA-256"), std::string::npos) << report;
  EXPECT_NE(report.find("Sprzedawca Testowy"), std::string::npos) << report;
  // pdfsig judges the signature; qpdf checks the structure of the file around it.
  const std::string check = RunCommand("qpdf --check " + Quoted(path));
  EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;
}

TEST_F(PDFSigning, SignsInPlaceAnIncrementalUpdateOfTheFile) {
  ASSERT_NO_THROW(SignPDF(Params(Input, Certificates().Current)));
  const std::string signedFile = ReadWholeFile(Input);
  // The update follows the file as it was, which stays untouched in front of it.
  ASSERT_GT(signedFile.size(), Original.size());
  EXPECT_EQ(signedFile.substr(0, Original.size()), Original);
  ExpectValidSignature(Input);
  // The entries of the signature dictionary, as qpdf reads them.
  const std::string objects = RunCommand("qpdf --json=2 --json-key=qpdf " + Quoted(Input));
  // In this JSON form qpdf marks a decoded text with "u:" and a name with "/", so "Łódź" also
  // shows that UTF-8 text survives the way into the dictionary. The date is matched only up to
  // "20", as the rest depends on the time of the run.
  for (const char* entry : {"\"/Reason\": \"u:Zatwierdzenie faktury\"", "\"/Location\": \"u:Łódź\"",
                            "\"/ContactInfo\": \"u:biuro@example.pl\"", "\"/M\": \"u:D:20",
                            "\"/SubFilter\": \"/adbe.pkcs7.detached\"", "\"/FT\": \"/Sig\""})
    EXPECT_NE(objects.find(entry), std::string::npos) << entry;
  EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(PDFSigning, SignsWithTheLegacyRc240CertificateFile) {
  const std::string output = Folder + "/podpisana.pdf";
  // Needs OpenSSL's legacy provider: TCryptoContext carries on without it, but the file's RC2
  // contents could not be decrypted then.
  ASSERT_NO_THROW(SignPDF(Params(output, Certificates().Legacy)));
  ExpectValidSignature(output);
  EXPECT_EQ(ReadWholeFile(Input), Original);
  EXPECT_TRUE(StrayFiles(output).empty());
}

TEST_F(PDFSigning, FailuresRaiseTheirTextAndLeaveTheInputAsItWas) {
  const std::string output = Folder + "/podpisana.pdf";
  struct Case {
    const char* What;
    TSignResult Result;
    const char* Text;
    std::function<void(TPDFSignatureParams&)> Change;
  };
  const std::string notPdf = Folder + "/tekst.pdf";
  WriteWholeFile(notPdf, "to nie jest plik PDF", 0644);
  const std::string notCertificate = Folder + "/tekst.p12";
  WriteWholeFile(notCertificate, "to nie jest certyfikat", 0644);
  // The empty password is refused only after the MAC check has failed for both an empty text and
  // none. The two bad targets fail last, once the signature is made; as no such path exists,
  // SameFile is false and the result is srCannotWriteOutput, not srCannotReplaceInput.
  const std::vector<Case> cases = {
      {"wrong password", srCertificatePasswordIncorrect, "Nieprawidłowe hasło certyfikatu.",
       [](TPDFSignatureParams& p) { p.PFXPassword = "inne"; }},
      {"empty password", srCertificatePasswordIncorrect, "Nieprawidłowe hasło certyfikatu.",
       [](TPDFSignatureParams& p) { p.PFXPassword.clear(); }},
      {"missing certificate", srCertificateNotFound, "Nie znaleziono pliku certyfikatu.",
       [this](TPDFSignatureParams& p) { p.PFXFileName = Folder + "/brak.p12"; }},
      {"no private key", srNoPrivateKey, "W pliku certyfikatu nie ma klucza prywatnego.",
       [](TPDFSignatureParams& p) { p.PFXFileName = Certificates().WithoutKey; }},
      {"not a certificate", srCertificateFormatUnknown, "Nieznany format pliku certyfikatu.",
       [&](TPDFSignatureParams& p) { p.PFXFileName = notCertificate; }},
      {"missing input", srInputNotFound, "Nie znaleziono pliku PDF do podpisania.",
       [this](TPDFSignatureParams& p) { p.InputFileName = Folder + "/brak.pdf"; }},
      {"input not a PDF", srInputUnreadable, "Nie można odczytać pliku PDF do podpisania.",
       [&](TPDFSignatureParams& p) { p.InputFileName = notPdf; }},
      {"unwritable target folder", srCannotWriteOutput, "Nie można zapisać podpisanego pliku.",
       [this](TPDFSignatureParams& p) { p.OutputFileName = Folder + "/brak/podpisana.pdf"; }},
      {"target folder is a file", srCannotWriteOutput, "Nie można zapisać podpisanego pliku.",
       [this](TPDFSignatureParams& p) { p.OutputFileName = Input + "/podpisana.pdf"; }},
      {"blank field name", srBlankFieldName, "Nie podano nazwy pola podpisu.",
       [](TPDFSignatureParams& p) { p.SignatureFieldName = "  "; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TPDFSignatureParams p = Params(output, Certificates().Current);
    c.Change(p);
    // The same parameters are signed twice, once for the code and once for the text, so the checks
    // below cover both attempts.
    EXPECT_EQ(SignPDFFile(p), c.Result);
    try {
      SignPDF(p);
      ADD_FAILURE() << "signed";
    } catch (const EPDFSignError& e) {
      EXPECT_EQ(e.Message(), c.Text);
    }
    EXPECT_EQ(ReadWholeFile(Input), Original);
    EXPECT_FALSE(std::filesystem::exists(output));
  }
  // The two are tekst.pdf and tekst.p12, written above; one more would be a leftover of a failed
  // signing.
  EXPECT_EQ(StrayFiles().size(), 2u) << "only the two fixtures";
}

// A file sets the cost of reading it: the rounds it asks for are refused before any derivation,
// with the text that names the cause, whether the MAC, the keys or a file of nothing asks.
TEST_F(PDFSigning, CertificatesAskingForTooManyRoundsAreRefusedBeforeAnyDerivation) {
  const std::string current = ReadWholeFile(Certificates().Current);
  // The MAC count of 100 000 000 is above the limit of 10 000 000 by itself, so the file is
  // refused before its MAC is verified.
  const std::string tiny = EmptyFileWithMacRounds(100'000'000);
  EXPECT_EQ(tiny.size(), 77u);
  struct Case {
    const char* What;
    std::string Bytes;
    TSignResult Result;
  };
  // The MAC cases stop in MacRoundsWithin. INT64_MAX is compared with the limit before it is
  // multiplied by the number of verifications, which would overflow. The 30 million key rounds are
  // met later, by TakeKeyRounds, after the MAC has been verified. The last case is the control: it
  // shows that rebuilding a file does not spoil it, so the count alone causes the refusal.
  const Case cases[] = {
      {"a 77-byte file claiming 10^8 MAC rounds", tiny, srCertificateTooCostly},
      {"a real file with 2^31-1 MAC rounds", WithMacRounds(current, 2147483647), srCertificateTooCostly},
      {"a real file with 30 million key rounds", WithKeyRounds(current, 30'000'000, kPassword), srCertificateTooCostly},
      {"a count past 64 bits", WithMacRounds(current, INT64_MAX), srCertificateTooCostly},
      {"the same file rebuilt with its own 2048 key rounds", WithKeyRounds(current, 2048, kPassword), srSigned},
  };
  const std::string output = Folder + "/podpisana.pdf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_FALSE(c.Bytes.empty());
    // Reads in a context of its own and never touches the kept signer. The limit is a sum: with a
    // password, 6 000 000 MAC rounds count twice, and 12 000 000 would be refused although the
    // count alone is within the limit.
    EXPECT_EQ(CheckCertificate(c.Bytes, kPassword), c.Result);
    const std::string file = Folder + "/kosztowny.p12";
    WriteWholeFile(file, c.Bytes, 0600);
    if (c.Result != srSigned) {
      try {
        SignPDF(Params(output, file));
        ADD_FAILURE() << "signed";
      } catch (const EPDFSignError& e) {
        // The text spells out the value of kMaxCertificateRounds, so the constant, the translation
        // and this check have to change together.
        EXPECT_NE(e.Message().find("ponad 10 000 000 rund"), std::string::npos) << e.Message();
      }
      EXPECT_FALSE(std::filesystem::exists(output));
    }
  }
  EXPECT_EQ(CheckCertificate(ReadWholeFile(Certificates().Legacy), kPassword), srSigned) << "RC2-40 within bounds";
}

// A global, because TCertificateFileReader is a plain function pointer and cannot carry a counter.
std::size_t gCertificateReads = 0;

// Makes the same call as the default reader, so signing behaves as usual while it is counted.
std::optional<std::string> CountedRead(const std::string& path, std::size_t limit) {
  ++gCertificateReads;
  return TryReadWholeFile(path, limit);
}

// A batch reads its certificate once; another password, a changed file and a company switch
// (the secrets wiped) each make the next signing read it again.
TEST_F(PDFSigning, ABatchReadsItsCertificateOnce) {
  // A certificate kept from an earlier test in this process could match the first signing and
  // leave the count at 0.
  ForgetSigningCertificate();
  const TCertificateFileReader saved = CertificateFileReader();
  CertificateFileReader() = &CountedRead;
  gCertificateReads = 0;
  // The first signing reads the file; the other 49 find the same path, stamp and password in
  // KeepSigner and return before the reader is called.
  for (int i = 0; i < 50; ++i) {
    ASSERT_NO_THROW(SignPDF(Params(Folder + "/podpisana" + std::to_string(i) + ".pdf", Certificates().Current))) << i;
  }
  EXPECT_EQ(gCertificateReads, 1u);
  ExpectValidSignature(Folder + "/podpisana49.pdf");

  TPDFSignatureParams wrong = Params(Folder + "/zle.pdf", Certificates().Current);
  wrong.PFXPassword = "inne";
  // KeepSigner forgets the old signer before it reads and keeps nothing after a failure. The wrong
  // password therefore costs read 2, and the right one, used before, costs read 3.
  EXPECT_EQ(SignPDFFile(wrong), srCertificatePasswordIncorrect);
  EXPECT_EQ(gCertificateReads, 2u);
  EXPECT_EQ(SignPDFFile(Params(Folder + "/znowu.pdf", Certificates().Current)), srSigned);
  EXPECT_EQ(gCertificateReads, 3u);

  // The new path causes read 4. Overwriting it with the other certificate changes the file's
  // stamp, which causes read 5 although path and password are the same.
  const std::string copy = Folder + "/kopia.p12";
  WriteWholeFile(copy, ReadWholeFile(Certificates().Current), 0600);
  EXPECT_EQ(SignPDFFile(Params(Folder + "/kopia1.pdf", copy)), srSigned);
  WriteWholeFile(copy, ReadWholeFile(Certificates().Legacy), 0600);
  EXPECT_EQ(SignPDFFile(Params(Folder + "/kopia2.pdf", copy)), srSigned);
  EXPECT_EQ(gCertificateReads, 5u) << "a file replaced under the same name is read again";

  // Path, stamp and password would still match here, so read 6 comes from the forgetting alone.
  ForgetSigningCertificate();
  EXPECT_EQ(SignPDFFile(Params(Folder + "/po_zmianie.pdf", copy)), srSigned);
  EXPECT_EQ(gCertificateReads, 6u);
  // The reader is shared by the whole process, so the default goes back for the tests that follow.
  CertificateFileReader() = saved;
  ForgetSigningCertificate();
}

TEST_F(PDFSigning, AFailedInPlaceSigningLeavesTheInputAndNoTemporaryFile) {
  // The certificate is checked before the PDF is loaded or the output written, so this failure
  // comes before any write.
  TPDFSignatureParams p = Params(Input, Certificates().Current);
  p.PFXPassword = "inne";
  EXPECT_EQ(SignPDFFile(p), srCertificatePasswordIncorrect);
  EXPECT_EQ(ReadWholeFile(Input), Original);
  EXPECT_TRUE(StrayFiles().empty());
}

TEST_F(PDFSigning, AnInputThatCannotBeReplacedStaysUnsigned) {
  // The signature itself is made in these runs and only the write fails. Since output and input
  // are one file, the message is that of srCannotReplaceInput.
  for (const tvx::testing::TFileFault fault : tvx::testing::kFailingWrites) {
    SCOPED_TRACE(static_cast<int>(fault));
    tvx::testing::TFileFaults faults{fault};
    try {
      SignPDF(Params(Input, Certificates().Current));
      ADD_FAILURE() << "signed";
    } catch (const EPDFSignError& e) {
      EXPECT_EQ(e.Message(), "Nie można zastąpić pliku PDF jego podpisaną wersją.");
    }
    EXPECT_EQ(ReadWholeFile(Input), Original);
    EXPECT_TRUE(StrayFiles().empty());
  }
}

TEST_F(PDFSigning, ANameDifferingInLetterCaseIsAnotherFile) {
  // The upper-case name does not exist yet, so SameFile is false and a new file is written. This
  // needs a file system that tells letter case apart.
  const std::string upper = Folder + "/FAKTURA.pdf";
  ASSERT_NO_THROW(SignPDF(Params(upper, Certificates().Current)));
  EXPECT_EQ(ReadWholeFile(Input), Original);
  ExpectValidSignature(upper);
}

TEST_F(PDFSigning, AnotherNameOfTheSameFileSignsInPlace) {
  const std::string link = Folder + "/dowiazanie.pdf";
  std::filesystem::create_symlink(Input, link);
  EXPECT_TRUE(SameFile(Input, link));
  EXPECT_TRUE(SameFile(Input, Folder + "/./faktura.pdf"));
  EXPECT_FALSE(SameFile(Input, Folder + "/Faktura.pdf"));
  // The target is the canonical path of the input, so the new file replaces faktura.pdf. Writing
  // to the link's own name could put a plain file in place of the link, which the next check rules
  // out.
  ASSERT_NO_THROW(SignPDF(Params(link, Certificates().Current)));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  ExpectValidSignature(Input);
}

TEST_F(PDFSigning, InPlaceTheFileKeepsItsPermissionsAndTheSignedCopyIsTheUsersOwnWhileWritten) {
  ::chmod(Input.c_str(), 0644);
  tvx::testing::TWrittenModes written;
  ASSERT_NO_THROW(SignPDF(Params(Input, Certificates().Current)));
  // Without a recorded mode the loop below would pass without checking anything.
  ASSERT_FALSE(written.Modes().empty());
  for (mode_t mode : written.Modes()) EXPECT_EQ(mode, 0600u);
  struct stat st {};
  ASSERT_EQ(::stat(Input.c_str(), &st), 0);
  // The 0644 is read from the input by PermissionsOf and handed to the writer; it must be in force
  // once the signing returns.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(PDFSigningTexts, EveryResultHasItsKey) {
  EXPECT_EQ(SignPDFErrorKey(7), "SignPDFError_7");
  EXPECT_EQ(SignPDFErrorKey(2), "SignPDFError_2");
  EXPECT_EQ(SignPDFErrorKey(12), "SignPDFError_12");
  EXPECT_EQ(SignPDFErrorKey(srCertificateTooCostly), "SignPDFError_13");
  // The value 100 lies outside the numbered range of 2 to 13 and has a named key.
  EXPECT_EQ(SignPDFErrorKey(srCannotReplaceInput), "SignPDFError_CantReplace");
  // 1 is srSigned, which has no error text; 1 and 14 lie just outside the numbered range.
  for (int other : {0, 1, 14, -1}) EXPECT_EQ(SignPDFErrorKey(other), "SignPDFError_Undefined") << other;
}

} // namespace

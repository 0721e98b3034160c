// Signing PDF files with a certificate from a PKCS#12 file: an invisible signature field and a
// detached CMS signature (SHA-256) over the file, added as an incremental update.
#pragma once

#include "core/basics/exceptions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The parameters of one signing, filled by the caller (texts in UTF-8).
struct TPDFSignatureParams {
  std::string InputFileName;
  std::string OpenPassword; // opens an encrypted input file (empty: none)
  std::string SignatureFieldName;
  std::string OutputFileName; // the signed file; a name of the input file itself signs in place
  std::string PFXFileName;
  std::string PFXPassword;
  std::string Reason;
  std::string Location;
  std::string ContactInfo;
};

// What a signing ended with.
enum TSignResult : int {
  srSigned = 1,
  srInputNotFound = 2,
  srInputUnreadable = 3,
  srInputPasswordIncorrect = 4,
  srCertificateNotFound = 5,
  srCertificateInvalid = 6,
  srCertificatePasswordIncorrect = 7,
  srCertificateFormatUnknown = 8,
  srNoPrivateKey = 9,
  srCannotWriteOutput = 10,
  srCannotApplySignature = 11,
  srBlankFieldName = 12,
  srCertificateTooCostly = 13, // the file asks for more key derivation rounds than kMaxCertificateRounds
  srCannotReplaceInput = 100,  // the signed file could not take the place of the input
};

// The most key derivation rounds a certificate file may ask for, its MAC and every encryption in
// it together. Real files ask for a few thousand each (600 000 at the most careful); a file past
// this would hold the signing for minutes.
inline constexpr int64_t kMaxCertificateRounds = 10'000'000;

// Reads a PKCS#12 file's bytes as the signing does: the rounds it asks for are read and bounded
// by maxRounds before any derivation, then the password is checked and the key and certificate
// taken. srSigned when the file can sign.
TSignResult CheckCertificate(const std::string& bytes, const std::string& password,
                             int64_t maxRounds = kMaxCertificateRounds);

// Whether the file can sign before its password is known: it exists, is read (through
// CertificateFileReader) within the certificate file limit and holds a PKCS#12 structure. srSigned
// when it can; srCertificateNotFound, srCertificateInvalid (not readable) or
// srCertificateFormatUnknown otherwise.
TSignResult CheckCertificateFile(const std::string& path);

// The certificate of a signing is read once and kept, with its key, for the signings after it (a
// batch), while its file, name and password stay the same.
// What reads the certificate file (the whole-file reader within the certificate file limit; tests
// count the reads through a fake of their own).
using TCertificateFileReader = std::optional<std::string> (*)(const std::string& path, std::size_t limit);
TCertificateFileReader& CertificateFileReader();
// Forgets the kept certificate, its key and password wiped (at a company switch and the end).
void ForgetSigningCertificate();

// Signs the input into the output. The output is written whole or not at all (a temporary file
// in its folder renamed over it when complete); on any failure the input and any earlier output
// stay byte for byte as they were. The certificate's password is only held in memory.
TSignResult SignPDFFile(const TPDFSignatureParams& params);

// True when the two names denote one existing file (signing then happens in place).
bool SameFile(const std::string& a, const std::string& b);

// The key of section "PRINTING" whose text tells a result: "SignPDFError_<n>" for 2 to 13,
// "SignPDFError_CantReplace", otherwise "SignPDFError_Undefined".
std::string SignPDFErrorKey(int result);

// A signing that failed; the message is the text of the GUI language for the failure.
TVX_DECLARE_EXCEPTION(EPDFSignError, Exception)

// Signs as SignPDFFile does; raises EPDFSignError with the text of section "PRINTING" when the
// file could not be signed.
void SignPDF(const TPDFSignatureParams& params);

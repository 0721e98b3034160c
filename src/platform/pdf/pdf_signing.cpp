// PDF signing: the certificate read with OpenSSL in a library context of its own, the signature
// field and the incremental update written with PoDoFo in memory, the file written whole.
#include "platform/pdf/pdf_signing.h"

#include "base/text_lookup.h"
#include "basics/ascii_text.h"
#include "basics/whole_file.h"
#include "platform/textconv/hex.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <podofo.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* kSection = "PRINTING";

// Room for the signature beyond the size of a trial signature (its time and lengths may vary).
constexpr std::size_t kSignatureSlack = 1024;
// A certificate file larger than this is no certificate of ours.
constexpr std::size_t kCertificateFileLimit = std::size_t{16} << 20;

template <class T, void (*Free)(T*)>
struct TFree {
  void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using TOwned = std::unique_ptr<T, TFree<T, Free>>;

void FreeCertificates(STACK_OF(X509) * certs) { sk_X509_pop_free(certs, X509_free); }

using TBio = TOwned<BIO, BIO_free_all>;
using TPkcs12 = TOwned<PKCS12, PKCS12_free>;
using TKey = TOwned<EVP_PKEY, EVP_PKEY_free>;
using TCertificate = TOwned<X509, X509_free>;
using TCertificates = TOwned<STACK_OF(X509), FreeCertificates>;
using TCms = TOwned<CMS_ContentInfo, CMS_ContentInfo_free>;
using TDigest = TOwned<EVP_MD, EVP_MD_free>;

// A library context of the signer's own with the default provider and, for certificate files
// encrypted with the old algorithms (RC2, 40-bit), the legacy one when it is installed.
class TCryptoContext {
public:
  TCryptoContext() : FContext(OSSL_LIB_CTX_new()) {
    if (!FContext) return;
    FLegacy = OSSL_PROVIDER_load(FContext, "legacy");
    FDefault = OSSL_PROVIDER_load(FContext, "default");
  }
  ~TCryptoContext() {
    if (FLegacy) OSSL_PROVIDER_unload(FLegacy);
    if (FDefault) OSSL_PROVIDER_unload(FDefault);
    OSSL_LIB_CTX_free(FContext);
    ERR_clear_error();
  }
  TCryptoContext(const TCryptoContext&) = delete;
  TCryptoContext& operator=(const TCryptoContext&) = delete;

  OSSL_LIB_CTX* Get() const { return FContext; }
  bool Usable() const { return FContext && FDefault; }

private:
  OSSL_LIB_CTX* FContext = nullptr;
  OSSL_PROVIDER* FLegacy = nullptr;
  OSSL_PROVIDER* FDefault = nullptr;
};

// The signer read from a PKCS#12 file.
struct TSigner {
  TKey Key;
  TCertificate Certificate;
  TCertificates Chain;
};

// Reads the certificate, its key and chain; the result code of a failure otherwise.
TSignResult ReadSigner(const TCryptoContext& crypto, const std::string& bytes, const std::string& password,
                       TSigner& signer) {
  TBio in(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
  PKCS12* made = PKCS12_init_ex(NID_pkcs7_data, crypto.Get(), nullptr);
  if (!in || !made) return srCannotApplySignature;
  // A failed decoding frees the object it was given and clears the pointer, or leaves both as
  // they were when the bytes are no DER at all.
  if (!d2i_PKCS12_bio(in.get(), &made)) {
    PKCS12_free(made);
    return srCertificateFormatUnknown;
  }
  TPkcs12 p12(made);
  // An empty password is tried both as an empty text and as none, as files are made both ways.
  const char* pass = password.c_str();
  if (PKCS12_mac_present(p12.get())) {
    if (!PKCS12_verify_mac(p12.get(), pass, -1)) {
      if (!password.empty() || !PKCS12_verify_mac(p12.get(), nullptr, 0)) return srCertificatePasswordIncorrect;
      pass = nullptr;
    }
  }
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  STACK_OF(X509)* chain = nullptr;
  if (!PKCS12_parse(p12.get(), pass, &key, &certificate, &chain)) return srCertificateInvalid;
  signer.Key.reset(key);
  signer.Certificate.reset(certificate);
  signer.Chain.reset(chain);
  if (!signer.Key) return srNoPrivateKey;
  if (!signer.Certificate || X509_check_private_key(signer.Certificate.get(), signer.Key.get()) != 1)
    return srCertificateInvalid;
  return srSigned;
}

// The detached CMS signature (DER) of the bytes, SHA-256, with the signer's certificate and chain.
std::optional<std::string> SignBytes(const TCryptoContext& crypto, const TSigner& signer, const std::string& bytes) {
  const unsigned flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
  TCms cms(CMS_sign_ex(nullptr, nullptr, signer.Chain.get(), nullptr, flags, crypto.Get(), nullptr));
  TDigest sha256(EVP_MD_fetch(crypto.Get(), "SHA256", nullptr));
  if (!cms || !sha256 || !CMS_add1_signer(cms.get(), signer.Certificate.get(), signer.Key.get(), sha256.get(), flags))
    return std::nullopt;
  TBio data(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
  if (!data || CMS_final(cms.get(), data.get(), nullptr, flags) != 1) return std::nullopt;
  unsigned char* der = nullptr;
  const int size = i2d_CMS_ContentInfo(cms.get(), &der);
  if (size <= 0) return std::nullopt;
  std::string result(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
  OPENSSL_free(der);
  return result;
}

PoDoFo::PdfString Utf8String(const std::string& text) {
  return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(text.c_str()),
                           static_cast<PoDoFo::pdf_long>(text.size()));
}

// Loads the PDF for an incremental update; the result code of a failure otherwise.
TSignResult LoadDocument(PoDoFo::PdfMemDocument& document, const std::string& bytes, const std::string& password) {
  try {
    document.LoadFromBuffer(bytes.data(), static_cast<long>(bytes.size()), /*bForUpdate=*/true);
    return srSigned;
  } catch (const PoDoFo::PdfError& e) {
    if (e.GetError() != PoDoFo::ePdfError_InvalidPassword) return srInputUnreadable;
  }
  if (password.empty()) return srInputPasswordIncorrect;
  try {
    document.SetPassword(password);
    return srSigned;
  } catch (const PoDoFo::PdfError& e) {
    return e.GetError() == PoDoFo::ePdfError_InvalidPassword ? srInputPasswordIncorrect : srInputUnreadable;
  }
}

// The placeholder of the byte ranges that PoDoFo writes into the signature dictionary.
constexpr std::string_view kByteRangePlaceholder = "[ 0 1234567890 1234567890 1234567890]";

// The signed file: the input followed by an update holding an invisible signature field and its
// signature dictionary, whose contents the CMS signature of the rest of the file fills. The
// contents are reserved as a run of zeros, found after writing, as is the byte-range placeholder.
std::optional<std::string> SignedDocument(PoDoFo::PdfMemDocument& document, const TPDFSignatureParams& params,
                                          const TCryptoContext& crypto, const TSigner& signer,
                                          std::size_t signatureSize) {
  using namespace PoDoFo;
  if (document.GetPageCount() < 1) return std::nullopt;
  PdfAcroForm* form = document.GetAcroForm(ePdfCreateObject, ePdfAcroFormDefaultAppearance_None);
  form->GetObject()->GetDictionary().AddKey(PdfName("SigFlags"), PdfObject(static_cast<pdf_int64>(3)));
  form->SetNeedAppearances(false);
  PdfAnnotation* widget = document.GetPage(0)->CreateAnnotation(ePdfAnnotation_Widget, PdfRect(0, 0, 0, 0));
  widget->SetFlags(ePdfAnnotationFlags_Hidden | ePdfAnnotationFlags_Invisible);
  PdfSignatureField field(widget, form, &document);
  field.EnsureSignatureObject();
  field.SetFieldName(Utf8String(params.SignatureFieldName));
  if (!params.Reason.empty()) field.SetSignatureReason(Utf8String(params.Reason));
  if (!params.Location.empty()) field.SetSignatureLocation(Utf8String(params.Location));
  if (!params.ContactInfo.empty())
    field.GetSignatureObject()->GetDictionary().AddKey(PdfName("ContactInfo"), Utf8String(params.ContactInfo));
  field.SetSignatureDate(PdfDate());
  const std::string zeros(2 * signatureSize, '0');
  field.SetSignature(PdfData(zeros.data(), zeros.size()));

  std::stringstream stream;
  PdfOutputDevice device(static_cast<std::iostream*>(&stream));
  document.WriteUpdate(&device, /*bTruncate=*/true);
  device.Flush();
  std::string file = stream.str();

  // The update is the last part of the file: its placeholders are the last ones.
  const std::string contents = "<" + zeros + ">";
  const std::size_t at = file.rfind(contents);
  const std::size_t range = file.rfind(kByteRangePlaceholder, at);
  if (at == std::string::npos || range == std::string::npos) return std::nullopt;
  const std::size_t after = at + contents.size();
  std::string ranges =
      "[0 " + std::to_string(at) + " " + std::to_string(after) + " " + std::to_string(file.size() - after) + "]";
  if (ranges.size() > kByteRangePlaceholder.size()) return std::nullopt;
  ranges.insert(ranges.size() - 1, kByteRangePlaceholder.size() - ranges.size(), ' ');
  file.replace(range, ranges.size(), ranges);

  std::string covered = file.substr(0, at);
  covered.append(file, after, std::string::npos);
  const std::optional<std::string> signature = SignBytes(crypto, signer, covered);
  if (!signature || signature->size() > signatureSize) return std::nullopt;
  for (std::size_t i = 0; i < signature->size(); ++i) {
    const auto byte = static_cast<unsigned char>((*signature)[i]);
    file[at + 1 + 2 * i] = tvx::textconv::kHexDigits[byte >> 4];
    file[at + 2 + 2 * i] = tvx::textconv::kHexDigits[byte & 15];
  }
  return file;
}

// The file's permission bits (those of an ordinary file when it cannot be read).
mode_t PermissionsOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0644;
  return st.st_mode & 07777;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

TSignResult SignPDFFileImpl(const TPDFSignatureParams& params) {
  if (TrimControl(params.SignatureFieldName).empty()) return srBlankFieldName;
  if (!IsFile(params.InputFileName)) return srInputNotFound;
  const std::optional<std::string> input = TryReadWholeFile(params.InputFileName);
  if (!input) return srInputUnreadable;
  if (!IsFile(params.PFXFileName)) return srCertificateNotFound;
  const std::optional<std::string> certificate = TryReadWholeFile(params.PFXFileName, kCertificateFileLimit);
  if (!certificate) return srCertificateInvalid;

  TCryptoContext crypto;
  if (!crypto.Usable()) return srCannotApplySignature;
  TSigner signer;
  if (const TSignResult r = ReadSigner(crypto, *certificate, params.PFXPassword, signer); r != srSigned) return r;
  // The size of a signature of this signer, from a trial over no bytes.
  const std::optional<std::string> trial = SignBytes(crypto, signer, std::string());
  if (!trial) return srCannotApplySignature;

  PoDoFo::PdfError::EnableLogging(false);
  PoDoFo::PdfError::EnableDebug(false);
  std::optional<std::string> output;
  try {
    PoDoFo::PdfMemDocument document;
    if (const TSignResult r = LoadDocument(document, *input, params.OpenPassword); r != srSigned) return r;
    output = SignedDocument(document, params, crypto, signer, trial->size() + kSignatureSlack);
  } catch (const PoDoFo::PdfError&) {
    return srCannotApplySignature;
  }
  if (!output) return srCannotApplySignature;

  // In place the file itself is replaced (through a link, the file it points to).
  const bool inPlace = SameFile(params.InputFileName, params.OutputFileName);
  std::error_code ec;
  const std::string target =
      inPlace ? std::filesystem::canonical(params.InputFileName, ec).string() : params.OutputFileName;
  if (target.empty() || !TryWriteWholeFile(target, *output, PermissionsOf(params.InputFileName)))
    return inPlace ? srCannotReplaceInput : srCannotWriteOutput;
  return srSigned;
}

} // namespace

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

TSignResult SignPDFFile(const TPDFSignatureParams& params) {
  try {
    return SignPDFFileImpl(params);
  } catch (const std::bad_alloc&) {
    return srCannotApplySignature;
  }
}

std::string SignPDFErrorKey(int result) {
  if (result == srCannotReplaceInput) return "SignPDFError_CantReplace";
  if (result >= srInputNotFound && result <= srBlankFieldName) return "SignPDFError_" + std::to_string(result);
  return "SignPDFError_Undefined";
}

void SignPDF(const TPDFSignatureParams& params) {
  const TSignResult result = SignPDFFile(params);
  if (result != srSigned) throw EPDFSignError(GTL_LngStrW(kSection, SignPDFErrorKey(result)));
}

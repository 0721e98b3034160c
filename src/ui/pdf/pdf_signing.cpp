// PDF signing: the certificate read with OpenSSL in a library context of its own, the signature
// field and the incremental update written with PoDoFo in memory, the file written whole.
#include "ui/pdf/pdf_signing.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/basics/whole_file.h"
#include "core/textconv/hex.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <podofo.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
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

// The key derivation rounds a file asks for, added up against a bound; false once past it.
class TRoundsBudget {
public:
  explicit TRoundsBudget(int64_t max) : FLeft(max) {}
  bool Take(int64_t rounds) {
    rounds = std::max<int64_t>(rounds, 1); // no count, or none above 0, is one round
    if (rounds > FLeft) return false;
    FLeft -= rounds;
    return true;
  }

private:
  int64_t FLeft;
};

// The count of an INTEGER; one past any bound for a count too large to read.
int64_t CountOf(const ASN1_INTEGER* value) {
  int64_t count = 1;
  if (value && ASN1_INTEGER_get_int64(&count, value) != 1) return INT64_MAX;
  return count;
}

// The rounds one encryption algorithm of the file asks for: the PKCS#12 PBE schemes and PBES2
// with PBKDF2 (its iteration count) or scrypt (N times r times p). 1 for parameters of no known
// form: OpenSSL refuses what it cannot derive.
int64_t RoundsOf(const X509_ALGOR* algorithm) {
  const ASN1_OBJECT* object = nullptr;
  const void* value = nullptr;
  int type = 0;
  X509_ALGOR_get0(&object, &type, &value, algorithm);
  if (type != V_ASN1_SEQUENCE) return 1;
  const auto* parameters = static_cast<const ASN1_STRING*>(value);
  const unsigned char* der = ASN1_STRING_get0_data(parameters);
  const long length = ASN1_STRING_length(parameters);
  if (OBJ_obj2nid(object) != NID_pbes2) {
    PBEPARAM* pbe = d2i_PBEPARAM(nullptr, &der, length);
    const int64_t rounds = pbe ? CountOf(pbe->iter) : 1;
    PBEPARAM_free(pbe);
    return rounds;
  }
  PBE2PARAM* pbe2 = d2i_PBE2PARAM(nullptr, &der, length);
  int64_t rounds = 1;
  const ASN1_TYPE* kdf = pbe2 && pbe2->keyfunc ? pbe2->keyfunc->parameter : nullptr;
  if (kdf && kdf->type == V_ASN1_SEQUENCE) {
    const unsigned char* kdfDer = ASN1_STRING_get0_data(kdf->value.sequence);
    const long kdfLength = ASN1_STRING_length(kdf->value.sequence);
    const int nid = OBJ_obj2nid(pbe2->keyfunc->algorithm);
    if (nid == NID_id_pbkdf2) {
      PBKDF2PARAM* pbkdf2 = d2i_PBKDF2PARAM(nullptr, &kdfDer, kdfLength);
      if (pbkdf2) rounds = CountOf(pbkdf2->iter);
      PBKDF2PARAM_free(pbkdf2);
    } else if (nid == NID_id_scrypt) {
      SCRYPT_PARAMS* scrypt = d2i_SCRYPT_PARAMS(nullptr, &kdfDer, kdfLength);
      if (scrypt) {
        const int64_t n = CountOf(scrypt->costParameter), r = CountOf(scrypt->blockSize),
                      p = CountOf(scrypt->parallelizationParameter);
        constexpr int64_t kFactorLimit = int64_t{1} << 20;
        rounds = n < (int64_t{1} << 40) && r < kFactorLimit && p < kFactorLimit && n * r < INT64_MAX / kFactorLimit
                     ? n * r * p
                     : INT64_MAX;
      }
      SCRYPT_PARAMS_free(scrypt);
    }
  }
  PBE2PARAM_free(pbe2);
  return rounds;
}

void FreeBags(STACK_OF(PKCS12_SAFEBAG) * bags) { sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free); }
void FreeSafes(STACK_OF(PKCS7) * safes) { sk_PKCS7_pop_free(safes, PKCS7_free); }
using TBags = TOwned<STACK_OF(PKCS12_SAFEBAG), FreeBags>;
using TSafes = TOwned<STACK_OF(PKCS7), FreeSafes>;

// Takes the rounds of the encrypted keys among the bags, those of nested bags too.
bool TakeKeyRounds(const STACK_OF(PKCS12_SAFEBAG) * bags, TRoundsBudget& budget, int depth = 0) {
  // DER nesting is bounded by the decoder already; this keeps the walk's own depth small too.
  if (depth > 8) return false;
  for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
    const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, i);
    switch (PKCS12_SAFEBAG_get_nid(bag)) {
    case NID_pkcs8ShroudedKeyBag: {
      const X509_ALGOR* algorithm = nullptr;
      X509_SIG_get0(PKCS12_SAFEBAG_get0_pkcs8(bag), &algorithm, nullptr);
      if (algorithm && !budget.Take(RoundsOf(algorithm))) return false;
      break;
    }
    case NID_safeContentsBag:
      if (!TakeKeyRounds(PKCS12_SAFEBAG_get0_safes(bag), budget, depth + 1)) return false;
      break;
    default: break;
    }
  }
  return true;
}

// The MAC verifications a reading makes: ours and PKCS12_parse's own, both ways for an empty password.
int64_t MacVerifications(const std::string& password) { return password.empty() ? 4 : 2; }

// Whether the rounds the file asks for stay within the budget, read before any derivation: the
// MAC's count first, then, the MAC verified, each encryption of its contents (decrypted here to
// reach the keys inside, so counted twice) and each encrypted key.
bool MacRoundsWithin(const PKCS12* p12, const std::string& password, TRoundsBudget& budget) {
  if (!PKCS12_mac_present(p12)) return true;
  const ASN1_INTEGER* iterations = nullptr;
  PKCS12_get0_mac(nullptr, nullptr, nullptr, &iterations, p12);
  const int64_t rounds = CountOf(iterations);
  return rounds <= kMaxCertificateRounds && budget.Take(rounds * MacVerifications(password));
}

bool ContentRoundsWithin(const PKCS12* p12, const char* pass, TRoundsBudget& budget) {
  TSafes safes(PKCS12_unpack_authsafes(p12));
  for (int i = 0; safes && i < sk_PKCS7_num(safes.get()); ++i) {
    PKCS7* safe = sk_PKCS7_value(safes.get(), i);
    TBags bags;
    switch (OBJ_obj2nid(safe->type)) {
    case NID_pkcs7_data: bags.reset(PKCS12_unpack_p7data(safe)); break;
    case NID_pkcs7_encrypted: {
      const X509_ALGOR* algorithm =
          safe->d.encrypted && safe->d.encrypted->enc_data ? safe->d.encrypted->enc_data->algorithm : nullptr;
      if (!algorithm) break;
      const int64_t rounds = RoundsOf(algorithm);
      if (rounds > kMaxCertificateRounds || !budget.Take(2 * rounds)) return false;
      bags.reset(PKCS12_unpack_p7encdata(safe, pass, pass ? -1 : 0));
      break;
    }
    default: break;
    }
    if (bags && !TakeKeyRounds(bags.get(), budget)) return false;
  }
  return true;
}

// Reads the certificate, its key and chain; the result code of a failure otherwise.
TSignResult ReadSigner(const TCryptoContext& crypto, const std::string& bytes, const std::string& password,
                       int64_t maxRounds, TSigner& signer) {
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
  // The file sets the cost of every derivation: the counts are read and bounded before any.
  TRoundsBudget budget(maxRounds);
  if (!MacRoundsWithin(p12.get(), password, budget)) return srCertificateTooCostly;
  // An empty password is tried both as an empty text and as none, as files are made both ways.
  const char* pass = password.c_str();
  if (PKCS12_mac_present(p12.get())) {
    if (!PKCS12_verify_mac(p12.get(), pass, -1)) {
      if (!password.empty() || !PKCS12_verify_mac(p12.get(), nullptr, 0)) return srCertificatePasswordIncorrect;
      pass = nullptr;
    }
  }
  if (!ContentRoundsWithin(p12.get(), pass, budget)) return srCertificateTooCostly;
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

// The file's identity and version: a certificate file changed or replaced is read again.
struct TFileStamp {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  int64_t ModifiedNs = 0;
  bool operator==(const TFileStamp&) const = default;
};

std::optional<TFileStamp> StampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return TFileStamp{st.st_dev, st.st_ino, st.st_size,
                    static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The certificate read last, with its key, its library context and the size of its signatures.
struct TKeptSigner {
  std::string Path;
  TFileStamp Stamp;
  std::string Password;
  std::unique_ptr<TCryptoContext> Crypto;
  TSigner Signer;
  std::size_t SignatureSize = 0;
  bool Closed = false; // the run is ending: OpenSSL may be gone

  void Forget() {
    // The key's own memory is cleared by OpenSSL as it frees it.
    Signer = {};
    Crypto.reset();
    OPENSSL_cleanse(Password.data(), Password.size());
    Password.clear();
    Path.clear();
    Stamp = {};
    SignatureSize = 0;
  }
};

std::mutex& SignerMutex() {
  static std::mutex mutex;
  return mutex;
}

TKeptSigner& KeptSigner() {
  // Made once and never destroyed; its key goes at exit in a handler registered after OpenSSL's
  // own, so that it runs before OpenSSL cleans up. Later calls to forget it then do nothing.
  static TKeptSigner* kept = [] {
    OPENSSL_init_crypto(0, nullptr);
    auto* made = new TKeptSigner;
    std::atexit([] {
      KeptSigner().Forget();
      KeptSigner().Closed = true;
    });
    return made;
  }();
  return *kept;
}

std::optional<std::string> ReadCertificateFile(const std::string& path, std::size_t limit) {
  return TryReadWholeFile(path, limit);
}

// The signer of the file and password: the one kept when it is of the same file, unchanged, and
// password; otherwise the file read (and kept for the next signing). The result code of a failure.
TSignResult KeepSigner(const std::string& path, const std::string& password) {
  TKeptSigner& kept = KeptSigner();
  const std::optional<TFileStamp> stamp = StampOf(path);
  if (kept.Crypto && stamp && kept.Path == path && kept.Stamp == *stamp && kept.Password == password) return srSigned;
  kept.Forget();
  const std::optional<std::string> certificate = CertificateFileReader()(path, kCertificateFileLimit);
  if (!certificate || !stamp) return srCertificateInvalid;
  auto crypto = std::make_unique<TCryptoContext>();
  if (!crypto->Usable()) return srCannotApplySignature;
  TSigner signer;
  if (const TSignResult r = ReadSigner(*crypto, *certificate, password, kMaxCertificateRounds, signer); r != srSigned)
    return r;
  // The size of a signature of this signer, from a trial over no bytes.
  const std::optional<std::string> trial = SignBytes(*crypto, signer, std::string());
  if (!trial) return srCannotApplySignature;
  kept.Path = path;
  kept.Stamp = *stamp;
  kept.Password = password;
  kept.Crypto = std::move(crypto);
  kept.Signer = std::move(signer);
  kept.SignatureSize = trial->size();
  return srSigned;
}

TSignResult SignPDFFileImpl(const TPDFSignatureParams& params) {
  if (TrimControl(params.SignatureFieldName).empty()) return srBlankFieldName;
  if (!IsFile(params.InputFileName)) return srInputNotFound;
  const std::optional<std::string> input = TryReadWholeFile(params.InputFileName);
  if (!input) return srInputUnreadable;
  if (!IsFile(params.PFXFileName)) return srCertificateNotFound;
  if (const TSignResult r = KeepSigner(params.PFXFileName, params.PFXPassword); r != srSigned) return r;
  const TCryptoContext& crypto = *KeptSigner().Crypto;
  const TSigner& signer = KeptSigner().Signer;

  PoDoFo::PdfError::EnableLogging(false);
  PoDoFo::PdfError::EnableDebug(false);
  std::optional<std::string> output;
  try {
    PoDoFo::PdfMemDocument document;
    if (const TSignResult r = LoadDocument(document, *input, params.OpenPassword); r != srSigned) return r;
    output = SignedDocument(document, params, crypto, signer, KeptSigner().SignatureSize + kSignatureSlack);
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
  const std::lock_guard<std::mutex> lock(SignerMutex());
  try {
    return SignPDFFileImpl(params);
  } catch (const std::bad_alloc&) {
    return srCannotApplySignature;
  }
}

TSignResult CheckCertificate(const std::string& bytes, const std::string& password, int64_t maxRounds) {
  try {
    TCryptoContext crypto;
    if (!crypto.Usable()) return srCannotApplySignature;
    TSigner signer;
    return ReadSigner(crypto, bytes, password, maxRounds, signer);
  } catch (const std::bad_alloc&) {
    return srCannotApplySignature;
  }
}

TSignResult CheckCertificateFile(const std::string& path) {
  if (!IsFile(path)) return srCertificateNotFound;
  const std::optional<std::string> bytes = CertificateFileReader()(path, kCertificateFileLimit);
  if (!bytes) return srCertificateInvalid;
  const auto* der = reinterpret_cast<const unsigned char*>(bytes->data());
  const TPkcs12 parsed(d2i_PKCS12(nullptr, &der, static_cast<long>(bytes->size())));
  return parsed ? srSigned : srCertificateFormatUnknown;
}

TCertificateFileReader& CertificateFileReader() {
  static TCertificateFileReader reader = &ReadCertificateFile;
  return reader;
}

void ForgetSigningCertificate() {
  const std::lock_guard<std::mutex> lock(SignerMutex());
  if (!KeptSigner().Closed) KeptSigner().Forget();
}

std::string SignPDFErrorKey(int result) {
  if (result == srCannotReplaceInput) return "SignPDFError_CantReplace";
  if (result >= srInputNotFound && result <= srCertificateTooCostly) return "SignPDFError_" + std::to_string(result);
  return "SignPDFError_Undefined";
}

void SignPDF(const TPDFSignatureParams& params) {
  const TSignResult result = SignPDFFile(params);
  if (result != srSigned) throw EPDFSignError(GTL_LngStrW(kSection, SignPDFErrorKey(result)));
}

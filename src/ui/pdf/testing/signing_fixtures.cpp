// Tests: certificate files made with the openssl tool, PDF files made by the renderer.
#include "ui/pdf/testing/signing_fixtures.h"

#include "core/basics/testing/run_tool.h"
#include "ui/render/doc_renderer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <openssl/asn1t.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace tvx::pdf::testing {

std::string RunCommand(const std::string& command) { return RunTool(command + " 2>&1"); }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

const TCertificates& Certificates() {
  static const TCertificates made = [] {
    static QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    const std::string key = dir + "/key.pem", cert = dir + "/cert.pem";
    const std::string pass = std::string("pass:") + kPassword;
    TCertificates c{dir + "/current.p12", dir + "/legacy.p12", dir + "/nokey.p12"};
    // One after the other: each needs what the one before made.
    std::string log = RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 30 "
                                 "-subj '/CN=Sprzedawca Testowy/O=Firma' -keyout " +
                                 Quoted(key) + " -out " + Quoted(cert));
    const std::string from = " -inkey " + Quoted(key) + " -in " + Quoted(cert) + " -passout " + Quoted(pass);
    log += RunCommand("openssl pkcs12 -export" + from + " -out " + Quoted(c.Current));
    log += RunCommand("openssl pkcs12 -export -legacy" + from + " -out " + Quoted(c.Legacy));
    log += RunCommand("openssl pkcs12 -export -nokeys -in " + Quoted(cert) + " -passout " + Quoted(pass) + " -out " +
                      Quoted(c.WithoutKey));
    for (const std::string* f : {&c.Current, &c.Legacy, &c.WithoutKey})
      if (!QFile::exists(QString::fromStdString(*f))) ADD_FAILURE() << "openssl did not make " << *f << ": " << log;
    return c;
  }();
  return made;
}

namespace {

std::string Der(PKCS12* p12) {
  unsigned char* der = nullptr;
  const int size = i2d_PKCS12(p12, &der);
  if (size <= 0) return {};
  std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(size));
  OPENSSL_free(der);
  return bytes;
}

PKCS12* Parsed(const std::string& bytes) {
  const auto* der = reinterpret_cast<const unsigned char*>(bytes.data());
  return d2i_PKCS12(nullptr, &der, static_cast<long>(bytes.size()));
}

// Gives an encrypted key's PBES2 parameters another PBKDF2 iteration count.
void SetKeyRounds(X509_ALGOR* algorithm, int64_t rounds) {
  auto* pbe2 = static_cast<PBE2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBE2PARAM), algorithm->parameter));
  if (!pbe2) return;
  auto* kdf =
      static_cast<PBKDF2PARAM*>(ASN1_TYPE_unpack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), pbe2->keyfunc->parameter));
  if (kdf) {
    ASN1_INTEGER_set_int64(kdf->iter, rounds);
    ASN1_TYPE_free(pbe2->keyfunc->parameter);
    pbe2->keyfunc->parameter = nullptr;
    ASN1_TYPE_pack_sequence(ASN1_ITEM_rptr(PBKDF2PARAM), kdf, &pbe2->keyfunc->parameter);
    ASN1_TYPE_free(algorithm->parameter);
    algorithm->parameter = nullptr;
    ASN1_TYPE_pack_sequence(ASN1_ITEM_rptr(PBE2PARAM), pbe2, &algorithm->parameter);
  }
  PBKDF2PARAM_free(kdf);
  PBE2PARAM_free(pbe2);
}

} // namespace

std::string WithMacRounds(const std::string& p12, int64_t rounds) {
  PKCS12* file = Parsed(p12);
  if (!file) return {};
  const ASN1_INTEGER* iterations = nullptr;
  PKCS12_get0_mac(nullptr, nullptr, nullptr, &iterations, file);
  if (iterations) ASN1_INTEGER_set_int64(const_cast<ASN1_INTEGER*>(iterations), rounds);
  std::string bytes = iterations ? Der(file) : std::string();
  PKCS12_free(file);
  return bytes;
}

std::string WithKeyRounds(const std::string& p12, int64_t rounds, const std::string& password) {
  PKCS12* file = Parsed(p12);
  if (!file) return {};
  STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(file);
  for (int i = 0; i < sk_PKCS7_num(safes); ++i) {
    PKCS7* safe = sk_PKCS7_value(safes, i);
    if (OBJ_obj2nid(safe->type) != NID_pkcs7_data) continue;
    STACK_OF(PKCS12_SAFEBAG)* bags = PKCS12_unpack_p7data(safe);
    for (int b = 0; b < sk_PKCS12_SAFEBAG_num(bags); ++b) {
      const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, b);
      if (PKCS12_SAFEBAG_get_nid(bag) != NID_pkcs8ShroudedKeyBag) continue;
      const X509_ALGOR* algorithm = nullptr;
      X509_SIG_get0(PKCS12_SAFEBAG_get0_pkcs8(bag), &algorithm, nullptr);
      SetKeyRounds(const_cast<X509_ALGOR*>(algorithm), rounds);
    }
    PKCS7* packed = PKCS12_pack_p7data(bags);
    sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
    PKCS7_free(safe);
    sk_PKCS7_set(safes, i, packed);
  }
  PKCS12* made = PKCS12_add_safes(safes, 0);
  sk_PKCS7_pop_free(safes, PKCS7_free);
  std::string bytes;
  if (made && PKCS12_set_mac(made, password.c_str(), -1, nullptr, 0, 2048, nullptr) == 1) bytes = Der(made);
  PKCS12_free(made);
  PKCS12_free(file);
  return bytes;
}

std::string EmptyFileWithMacRounds(int64_t rounds) {
  STACK_OF(PKCS7)* safes = sk_PKCS7_new_null();
  PKCS12* file = PKCS12_add_safes(safes, 0);
  sk_PKCS7_free(safes);
  // Made with two rounds (a count of one is left out of the file), then given the count asked for.
  const bool macked = file && PKCS12_set_mac(file, "", 0, nullptr, 0, 2, EVP_sha1()) == 1;
  const std::string bytes = macked ? WithMacRounds(Der(file), rounds) : std::string();
  PKCS12_free(file);
  return bytes;
}

bool WriteSamplePDF(const std::string& path, int pages) {
  std::string markup = "<document><head><title>Faktura 1/2024</title></head><body>";
  for (int i = 0; i < pages; ++i)
    markup += (i ? "<pagebreak />" : "") + std::string("<p>Strona ") + std::to_string(i + 1) + "</p>";
  markup += "</body></document>";
  std::string error;
  const bool written = SaveMarkupAsPDF(markup, path, &error);
  if (!written) ADD_FAILURE() << error;
  return written;
}

} // namespace tvx::pdf::testing

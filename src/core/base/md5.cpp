// MD5 checksum texts over OpenSSL's digest interface.
#include "core/base/md5.h"

#include "core/basics/exceptions.h"

#include <openssl/evp.h>

#include <memory>

// Runs the text through one OpenSSL digest context, which the unique_ptr frees on return and on
// throw alike, then spells the digest out in hexadecimal. A failed allocation or digest step ends
// in an Exception, so no partial text is returned.
std::string Md5Hex(std::string_view text) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
    throw Exception("MD5 digest is not available");
  static const char hex[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // The high half of the byte goes first: 0xD4 gives hex[13], 'D', then hex[4], '4'.
    result += hex[digest[i] >> 4];
    result += hex[digest[i] & 0x0F];
  }
  return result;
}

// Fuzz target: a certificate file read as the signing reads it, with the password of the seeds
// and with none. The rounds it may ask for are bounded far lower than the signing's own bound,
// so that what a real file may legitimately cost is not reported as a slow input.
#include "ui/pdf/pdf_signing.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  constexpr int64_t kRounds = 50'000;
  (void)CheckCertificate(bytes, "tajne hasło", kRounds);
  (void)CheckCertificate(bytes, "", kRounds);
  return 0;
}

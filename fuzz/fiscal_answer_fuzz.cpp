// Fuzz target: the fiscal printer's answers as the port delivers them, read by the answer reader
// (whole, and cut at every length as a slow port hands them over), and the cash register data,
// the Mazovia text and the status bytes of what it accepts.
#include "core/fiscalprinter/classic_protocol.h"
#include "core/fiscalprinter/mazovia.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using namespace tvx::fiscalprinter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string body;
  std::size_t used = 0;
  const TAnswerState state = ReadAnswer(bytes, body, used);
  if (state == TAnswerState::Complete) {
    if (used > bytes.size() || body.size() + 6 != used) __builtin_trap();
    TCashRegisterData registerData;
    ParseCashRegisterData(body, registerData);
    (void)FromMazovia(body);
  }
  for (std::size_t cut = 0; cut < size && cut < 64; ++cut) (void)ReadAnswer(bytes.substr(0, cut), body, used);
  if (size > 0) {
    (void)DecodeEnq(data[0]);
    (void)DecodeDle(data[0]);
  }
  (void)ToMazovia(bytes);
  return 0;
}

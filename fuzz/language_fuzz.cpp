// Fuzz target: a language file read, one text looked up through its includes (the program looks
// up one text a call), written and read again.
#include "core/translation/lang_file.h"
#include "core/translation/translation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!GTL_LoadShellMem(bytes)) return 0;
  if (GTL_GetSectionCount() != 0) (void)GTL_GetString(GTL_GetSectionName(GTL_GetSectionCount() - 1), "Missing");
  // What is saved loads back into the same text.
  const std::string saved = GTL_SaveShellMem();
  if (!GTL_LoadShellMem(saved) || GTL_SaveShellMem() != saved) std::abort();
  return 0;
}

// Fuzz target: unpacking a single-entry ZIP archive (stored files, backups, server answers).
#include "core/storage/zip_stream.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string stream(reinterpret_cast<const char*>(data), size);
  try {
    Dbstorage::UnzipStream(stream);
  } catch (const Dbstorage::EZipStreamError&) {
  }
  return 0;
}

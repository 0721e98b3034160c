// Fuzz target: a user document language file read, aligned with the reference and repaired as
// opening a company does, its messages answered yes (restore the file) and no in turn.
#include "core/base/languages.h"
#include "core/base/text_lookup.h"
#include "core/base/user_languages.h"
#include "core/basics/port_registry.h"
#include "core/translation/translation.h"
#include "scratch_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

// The bytes as the file, written plainly (the target's own file, in memory where the system has
// a memory file system).
bool WriteInput(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The built-in GUI language for the messages and the reference document language, as at start.
  if (!LoadEmbeddedGUILang(0, {10102, 10002, 10202}) || !ActivateGUILang(0) ||
      !LoadEmbeddedDocLang(0, std::vector<std::int32_t>{10111}))
    std::abort();
  static bool answer = false;
  tvx::Ports().Provide(kBaseMessageHandlerPort,
                       TBaseMessageHandler([](TBaseMessageKind, const std::string&) { return answer = !answer; }));
  Folder() = tvx::fuzz::MakeScratchFolder("user_language");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/user1.dlng";
  if (!WriteInput(path, data, size)) std::abort();
  constexpr std::int32_t kCode = 31;
  LoadDocLang(kCode, path);
  TLanguageRecord* record = DocLanguages().FindByCode(kCode);
  if (!record) std::abort();
  GTL_FreeShell(record->DLLIndex());
  DocLanguages().Delete(record);
  ::unlink(path.c_str());
  return 0;
}

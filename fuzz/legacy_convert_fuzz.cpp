// Fuzz target: the one-time conversion of the old versions' data, old files in, objects out. The
// first byte chooses what the rest is: even, the company folder's old files, each a 32-bit
// little-endian length and that many bytes, in the order currencies, products, customers,
// invoices (a file the input does not reach is absent); odd, an old backup archive that replaces
// the store. The damaged-file and transfer-form questions are answered yes and no in turn.
#include "core/base/prompter.h"
#include "core/basics/exceptions.h"
#include "core/data/data_object_factory.h"
#include "core/objects/object_exceptions.h"
#include "core/storage/db_storage.h"
#include "features/legacy/rules/legacy_converter.h"
#include "scratch_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

bool& NextAnswer() {
  static bool answer = false;
  return answer;
}

class TAlternatingPrompter : public tvx::IPrompter {
public:
  bool Show(tvx::TPromptKind, const std::string&, const std::string&, const std::vector<std::string>&, bool) override {
    return NextAnswer() = !NextAnswer();
  }
};

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

constexpr const TLegacyDataFile* kFiles[] = {&kLegacyCurrenciesFile, &kLegacyProductsFile, &kLegacyCustomersFile,
                                             &kLegacyInvoicesFile};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Qmdataspace::RegisterQmDataObjectFactory();
  Folder() = tvx::fuzz::MakeScratchFolder("legacy_convert");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  Dbstorage::ResetDBStorage();
  Dbstorage::DBStorage().Clock = [] { return 45358.5; };
  Dbstorage::FillDefaultTables();
  static TAlternatingPrompter prompter;
  TLegacyConverter converter;
  converter.DataFolder = Folder();
  converter.Prompter = &prompter;
  converter.AskTranslateRemittances = [] { return NextAnswer() = !NextAnswer(); };
  if (data[0] % 2 == 1) {
    try {
      converter.LoadLegacyBackupArchive(rest);
    } catch (const ECorruptedStorage&) {
    }
    return 0;
  }
  for (const TLegacyDataFile* file : kFiles) {
    const std::string path = Folder() + "/" + file->FileName;
    ::unlink(path.c_str());
    if (rest.size() < 4) continue;
    std::size_t length = 0;
    for (int i = 3; i >= 0; --i) length = length << 8 | static_cast<unsigned char>(rest[static_cast<std::size_t>(i)]);
    rest.remove_prefix(4);
    if (length > rest.size()) length = rest.size();
    if (!WriteFile(path, rest.substr(0, length))) std::abort();
    rest.remove_prefix(length);
  }
  try {
    (void)converter.ConvertOldDataFiles();
  } catch (const ELegacyConversionFailed&) {
  }
  return 0;
}

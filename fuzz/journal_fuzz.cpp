// Fuzz target: replaying a storage file's journal over the store loaded from the file. The first
// byte chooses the form: 0, the bytes after the journal's head as they stand; 1, change bodies
// (each after a 2-byte little-endian length) framed with valid change heads, so that the decoder
// of the operations is reached past the checksums.
#include "core/basics/exceptions.h"
#include "core/basics/whole_file.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/storage/db_storage.h"
#include "core/storage/storage_journal.h"

#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::string& FileStream() {
  static std::string stream;
  return stream;
}

std::string& JournalHead() {
  static std::string head;
  return head;
}

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

std::string Framed(std::string_view bodies) {
  std::string journal;
  for (uint32_t number = 1; bodies.size() >= 2; ++number) {
    const std::size_t length = std::min<std::size_t>(
        static_cast<uint8_t>(bodies[0]) | static_cast<uint8_t>(bodies[1]) << 8, bodies.size() - 2);
    const std::string_view body = bodies.substr(2, length);
    bodies.remove_prefix(2 + length);
    std::string head = "TVJB";
    PutU32(head, number);
    PutU32(head, static_cast<uint32_t>(body.size()));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.data() + 4), 8);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    PutU32(head, static_cast<uint32_t>(crc));
    journal += head;
    journal += body;
  }
  return journal;
}

} // namespace

// A company of two customers saved whole, with one more stored through the journal: the file and
// the journal's head the inputs are replayed against.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Qmdataspace::RegisterQmDataObjectFactory();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tvx_journal_fuzz_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "zk.dat").string();
  Dbstorage::TDBStorage& store = Dbstorage::DBStorage();
  store.Clock = [] { return 45358.5; };
  Dbstorage::TStorageJournal journal;
  for (const char* name : {"Anna", "Bogdan", "Celina"}) {
    Qmdataspace::TCustomer customer;
    customer.Name.SetAsText(name);
    store.Insert(customer);
    journal.Save(store, file);
  }
  FileStream() = ReadWholeFile(file);
  JournalHead() = ReadWholeFile(Dbstorage::TStorageJournal::JournalFileOf(file)).substr(0, 56);
  journal.Detach();
  std::filesystem::remove_all(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string journal = JournalHead() + (data[0] == 1 ? Framed(input) : std::string(input));
  Dbstorage::ResetDBStorage();
  try {
    Dbstorage::DBStorage().LoadFromStream(FileStream());
    Dbstorage::ReplayJournal(Dbstorage::DBStorage(), FileStream(), journal);
  } catch (const Exception&) {
  }
  return 0;
}

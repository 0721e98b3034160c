// Per-id metadata of persistent properties: column type code and the version tags that introduced it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

// Column type codes of properties and select columns.
enum TColumnType : int {
  ctBoolean = 1,
  ctInteger = 2,
  ctUnsigned = 3,
  ctDouble = 4,
  ctCurrency = 5,
  ctVarchar = 6,
  ctDateTime = 7,
  ctDate = 8,
  ctTime = 9,
  ctText = 10,
  ctSelectText = 12, // select columns only; no property reports it
  ctByte = 13,
};

// The highest property id; ids run from 1 to this value, 0 names no property.
inline constexpr unsigned kMaxPropertyId = 4096;

// What belongs to a property id rather than to a property instance. Never changed once built.
class TObjectMetaProperty {
public:
  TObjectMetaProperty(int typeCode, std::string sinceStorage, std::string sinceProtocol);

  int TypeCode() const { return FTypeCode; }
  const std::string& SinceStorageVersion() const { return FSinceStorageVersion; }
  const std::string& SinceProtocolVersion() const { return FSinceProtocolVersion; }
  // Whether a stream written under the tag holds properties of this id.
  bool PresentInStream(std::string_view streamTag) const { return FInEveryStream || PresentInStreamByRank(streamTag); }

private:
  bool PresentInStreamByRank(std::string_view streamTag) const;

  int FTypeCode;
  std::string FSinceStorageVersion;
  std::string FSinceProtocolVersion;
  bool FSinceTemporary;
  int FSinceStorageRank;
  // No storage version: the property is in every stream.
  bool FInEveryStream;
};

// The program-wide table of property metadata, one entry per id 0..4096; the first registration
// of an id wins. Objects may be made on several threads at once (the list selects' walks): a
// record is made under a lock and published whole, and reads take no lock.
class TObjectPropertiesIndex {
public:
  static TObjectPropertiesIndex& Instance() { return FInstance; }

  // The record of the id: the existing one, or a new one made from the arguments. An id above
  // 4096 cannot be stored in the table; it gets a record shared by all such ids that reports
  // nothing useful, so a faulty class cannot corrupt the table.
  const TObjectMetaProperty& Register(uint16_t id, int typeCode, std::string_view sinceStorage,
                                      std::string_view sinceProtocol) {
    if (id != 0 && id <= kMaxPropertyId)
      if (const TObjectMetaProperty* known = FPublished[id].load(std::memory_order_acquire)) return *known;
    return RegisterNew(id, typeCode, sinceStorage, sinceProtocol);
  }
  // The record of the id, or null when it was never registered (always null for 0 and above 4096).
  const TObjectMetaProperty* Find(unsigned id) const;
  // The record Register answered for the id, which must have been registered (a property's own id
  // always is): one indexed read.
  const TObjectMetaProperty& Registered(uint16_t id) const {
    if (id != 0 && id <= kMaxPropertyId)
      if (const TObjectMetaProperty* known = FPublished[id].load(std::memory_order_acquire)) return *known;
    return OutOfRange();
  }

  TObjectPropertiesIndex(const TObjectPropertiesIndex&) = delete;
  TObjectPropertiesIndex& operator=(const TObjectPropertiesIndex&) = delete;

private:
  constexpr TObjectPropertiesIndex() = default;
  // Constant-initialised, so it is there before any static object registers a property.
  static TObjectPropertiesIndex FInstance;
  // The record shared by the ids the table cannot hold.
  static const TObjectMetaProperty& OutOfRange();
  const TObjectMetaProperty& RegisterNew(uint16_t id, int typeCode, std::string_view sinceStorage,
                                         std::string_view sinceProtocol);
  std::mutex FRegistering;
  // The records, and each one's address once it is complete.
  std::array<std::unique_ptr<TObjectMetaProperty>, kMaxPropertyId + 1> FEntries;
  std::array<std::atomic<const TObjectMetaProperty*>, kMaxPropertyId + 1> FPublished{};
};

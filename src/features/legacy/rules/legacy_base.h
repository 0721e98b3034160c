// The bases of every old record and record container.
#pragma once

#include "features/legacy/rules/legacy_stream.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// An old record: read once from a stream in the layout of the version that wrote it.
class TLegacy_BasicDataObject {
public:
  TLegacy_BasicDataObject() = default;
  TLegacy_BasicDataObject(const TLegacy_BasicDataObject&) = delete;
  TLegacy_BasicDataObject& operator=(const TLegacy_BasicDataObject&) = delete;
  virtual ~TLegacy_BasicDataObject() = default;

  // The record's key: the name of currencies, products and parties, the number of documents.
  virtual std::string GetIDKey() const { return {}; }
  std::string IDKey() const { return GetIDKey(); }

  // Reads the record as the version `versign` wrote it.
  virtual void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) = 0;

  static void ReadString(std::string& text, TLegacy_Stream& stream) { text = stream.ReadText(); }
};

// An ordered array of records, owning them unless told otherwise.
class TLegacy_BasicContainer : public TLegacy_BasicDataObject {
public:
  static constexpr std::size_t kCapacityStep = 100;

  TLegacy_BasicContainer() { FRecords.reserve(kCapacityStep); }
  ~TLegacy_BasicContainer() override { ClearOwned(); }

  bool Owns() const { return FOwns; }
  void SetOwns(bool owns) { FOwns = owns; }
  int Count() const { return GetCount(); }
  int ZeroCount() const { return GetZeroCount(); }
  TLegacy_BasicDataObject* First() const { return GetFirst(); }
  TLegacy_BasicDataObject* Last() const { return GetLast(); }
  // The slots held before the array has to grow: 100 after construction, growing by 100.
  std::size_t Capacity() const { return FSize; }

  virtual TLegacy_BasicDataObject* GetPointer(int index) const;
  virtual int GetIndex(const TLegacy_BasicDataObject* record) const;
  virtual TLegacy_BasicDataObject* GetFirst() const { return GetPointer(0); }
  virtual TLegacy_BasicDataObject* GetLast() const { return GetPointer(GetZeroCount()); }
  virtual int GetCount() const { return static_cast<int>(FRecords.size()); }
  virtual int GetZeroCount() const { return GetCount() - 1; }
  // Takes the record out; frees it when `free` is set. False when it is not in the container.
  virtual bool Remove(TLegacy_BasicDataObject* record, bool free);
  virtual void Add(TLegacy_BasicDataObject* record);
  bool Delete(TLegacy_BasicDataObject* record) { return Remove(record, FOwns); }
  bool RemovePointer(TLegacy_BasicDataObject* record) { return Remove(record, false); }
  virtual void Clear();
  virtual void ClearPointers();

  int FindIndexByKeyID(std::string_view key) const;
  TLegacy_BasicDataObject* FindPointerByKeyID(std::string_view key) const;

private:
  void ClearOwned();

  std::vector<TLegacy_BasicDataObject*> FRecords;
  std::size_t FSize = kCapacityStep;
  bool FOwns = true;
};

// A container stored inside a record (the lines of a document): a 16-bit count, then the records.
class TLegacy_LocalContainer : public TLegacy_BasicContainer {
protected:
  // Reads the count and that many elements made by `make`, checking before each one that bytes are
  // left: an announced count allocates nothing by itself, and one beyond the stream's bounds of
  // lines is refused before any line is read.
  template <typename Make>
  void LoadElements(TLegacy_Stream& stream, std::string_view versign, Make make) {
    const std::uint16_t count = stream.ReadCount();
    stream.ClaimLines(count);
    for (std::uint16_t i = 0; i < count; ++i) {
      if (stream.AtEnd()) {
        stream.Fail("line " + std::to_string(i + 1) + " of " + std::to_string(count) + " missing");
      }
      auto* element = make();
      Add(element);
      element->LoadFromStream(stream, versign);
    }
  }
};

// The record's class checked: `record` as T, or null.
template <typename T>
T* Legacy_As(TLegacy_BasicDataObject* record) {
  return dynamic_cast<T*>(record);
}

// Dictionaries: small lists of id, text and number read from a select (the memo dictionary of
// remarks, code lists), and the program-wide cached public dictionaries and lists.
#pragma once

#include "core/basics/port_registry.h"
#include "core/objects/object_list.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// An item that carries its values in plain fields, travelling under configurable column ids.
class TDictionaryItem : public TBasicDataObject {
public:
  explicit TDictionaryItem(TObjectType objectType) : TBasicDataObject(objectType) {}

  void GetDBFields(TDBFields& fields) const override;
  void SetDBFields(const TDBFields& fields) override;
  bool Assign(const TBasicDataObject& source, bool onlyChanged) override;
  bool AssignAsNew(const TBasicDataObject& source, bool onlyChanged) override;
  // One record with the number as column MEMODICTITEM_DICTID and the text as MEMODICTITEM_VALUE.
  void WriteXML(std::vector<std::string>& lines, bool asDocument, bool extended) const override;
  bool ReadXMLText(std::string_view, bool) override { return true; }

  std::string FText;
  uint32_t FTextColumn = 0;
  uint32_t FNumber = 0;
  uint32_t FNumberColumn = 0; // 0: the number does not travel
};

class TDictionary : public TBasicObjectList {
public:
  explicit TDictionary(TObjectType itemType) : TBasicObjectList(itemType, nullptr, 0, 0) {}

  TBasicDataObject* AddNew() override;
  // Copies every item, deleted ones included.
  bool Assign(const TBasicDataObject& source, bool onlyChanged) override;
  bool AssignAsNew(const TBasicDataObject& source, bool onlyChanged) override;

  TDictionaryItem* DictItemAt(uint32_t index) const { return static_cast<TDictionaryItem*>(ItemAt(index)); }
  virtual bool Contains(uint32_t id) const { return FindById(id) != nullptr; }
  virtual std::string TextById(uint32_t id) const;
  // The texts of the ids 2^i for the bits i set in the mask, non-empty ones joined by ";".
  virtual std::string TextOfFlags(uint32_t mask) const;

private:
  bool CopyFrom(const TBasicDataObject& source, bool asNew);
};

// The stored entry of the memo dictionary.
class TMemoDictItem : public TBasicDataObject {
public:
  TMemoDictItem() : TBasicDataObject(otMemoDictItem) {}
  TUnsignedIntegerProperty DictNumber{this, 0, MEMODICTITEM_DICTID};
  TTextProperty Text{this, "", MEMODICTITEM_VALUE};
};

// A program-wide dictionary loaded from a select on first use, dropped by InvalidatePublicDictionaries.
class TPublicDictionary {
public:
  struct TLanguage {
    uint32_t Code = 0;
    uint32_t Column = 0;
  };

  // Registers itself; the destructor takes it out again.
  TPublicDictionary(uint32_t selectId, uint32_t idColumn, uint32_t textColumn, uint32_t numberColumn,
                    TObjectType itemType);
  TPublicDictionary(const TPublicDictionary&) = delete;
  TPublicDictionary& operator=(const TPublicDictionary&) = delete;
  virtual ~TPublicDictionary();

  virtual void Load();
  virtual TDictionary* Items();
  virtual void ApplyLanguage(uint32_t code);
  virtual bool HasLanguageColumns() const;
  virtual void SetOrderByColumn(uint32_t column) { FQuery.SetOrderByColumn(column); }
  virtual void SetAscending(bool ascending) { FQuery.SetAscending(ascending); }
  virtual void Reload();
  virtual void Invalidate() { FDictionary.reset(); }

private:
  uint32_t FSelectId, FIdColumn, FTextColumn, FNumberColumn;
  TObjectType FItemType;
  std::unique_ptr<TDictionary> FDictionary;
  TSelectQuery FQuery;
};

// A program-wide object list made by the list source on first use, dropped by InvalidatePublicLists.
class TPublicList {
public:
  explicit TPublicList(uint32_t listKind);
  TPublicList(const TPublicList&) = delete;
  TPublicList& operator=(const TPublicList&) = delete;
  virtual ~TPublicList();

  virtual TBasicObjectList* Items();
  virtual void Load();
  virtual void Reload();
  virtual void Invalidate() { FList.reset(); }

private:
  std::unique_ptr<TBasicObjectList> FList;
  uint32_t FListKind;
};

// The maker of public lists by kind, the port under kPublicListSourcePort (the business model
// provides it; while none is provided a list has no items).
using TPublicListSource = std::function<std::unique_ptr<TBasicObjectList>(uint32_t kind)>;
inline constexpr tvx::TPortKey<TPublicListSource> kPublicListSourcePort{"PublicListSource"};

void InvalidatePublicDictionaries();
void InvalidatePublicLists();
bool UnregisterPublicDictionary(TPublicDictionary* dictionary);
bool UnregisterPublicList(TPublicList* list);
// The languages in which public dictionaries show their texts, and the current one (0: none).
void RegisterPublicLanguage(TPublicDictionary::TLanguage language);
uint32_t PublicLanguageCount();
const TPublicDictionary::TLanguage* PublicLanguageAt(uint32_t index);
const TPublicDictionary::TLanguage* FindPublicLanguage(uint32_t code);
void SetPublicDictionaryLanguage(uint32_t code);

// Lets the factory registry make memo dictionary entries (otMemoDictItem).
void InstallDictionaryObjectMaker();

// TBasicDataObject: the base of every persistent object, with its typed properties, owned child
// tree, flags and column sets, and its binary record and object XML forms.
#pragma once

#include "core/objects/binary_stream.h"
#include "core/objects/cols_range.h"
#include "core/objects/common_container.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/record_arena.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;
struct _xmlDoc;

// Where the properties of an object lie inside it, in registration order. Objects of one class
// register the same properties at the same places, so they share one layout (made by the first of
// them, kept for the run) instead of each holding a list of its own.
struct TPropertyLayout;

class TBasicDataObject {
public:
  // One property value travelling into or out of a request, an object XML record or a select.
  struct TDBField {
    uint32_t Column = 0;
    std::string Value;
  };
  using TDBFields = std::vector<TDBField>;

  // With a parent and a non-zero link id the new object becomes the parent's child (owned by it)
  // linked through the parent's property `linkId`; with a parent and link id 0 the parent is only
  // recorded.
  explicit TBasicDataObject(TObjectType objectType, TBasicDataObject* parent = nullptr, uint16_t linkId = 0,
                            bool referential = false);
  TBasicDataObject(const TBasicDataObject&) = delete;
  TBasicDataObject& operator=(const TBasicDataObject&) = delete;
  // Deletes the children. Does not take the object out of its parent's children.
  virtual ~TBasicDataObject();

  // Every data object is allocated through the record arena (see record_arena.h): in a block of
  // the thread's arena scope while one is active, else on the heap.
  static void* operator new(std::size_t size) { return tvx::objects::AllocateDataObject(size); }
  // Told the size of the object's own class (the destructor is virtual), which the arena does not
  // keep beside the object.
  static void operator delete(void* object, std::size_t size) noexcept { tvx::objects::FreeDataObject(object, size); }
  // A class aligned beyond kDataObjectAlignment does not compile rather than getting less than it
  // asks for.
  static void* operator new(std::size_t, std::align_val_t) = delete;
  static void* operator new(std::size_t, void* place) noexcept { return place; }
  static void operator delete(void*, void*) noexcept {}

  // --- identity and flags
  TObjectType ObjectType() const { return FObjectType; }
  uint32_t Id() const { return FId; }
  void SetId(uint32_t id) { FId = id; }
  TBasicDataObject* Parent() const { return FExtras ? FExtras->Parent : nullptr; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value) { FReadOnly = value; }
  bool Inserted() const { return FInserted; }
  void SetInserted(bool value) { FInserted = value; }
  bool Deleted() const { return FDeleted; }
  void SetDeleted(bool value) { FDeleted = value; }
  bool Modified() const { return FModified; }
  void SetModified(bool value) { FModified = value; }
  uint16_t LinkId() const { return FLinkId; }
  void SetLinkId(uint16_t id) { FLinkId = id; }
  bool Referential() const { return FReferential; }
  void SetReferential(bool value) { FReferential = value; }
  bool Selected() const { return FSelected; }
  void SetSelected(bool value) { FSelected = value; }
  bool IsNotDeleted() const { return !FDeleted; }

  // Whether the object is an object list (the list class answers true).
  virtual bool IsObjectList() const { return false; }

  // --- column sets
  const TSmartColsRange& ChangedColumns() const { return Sets().Changed; }
  const TSmartColsRange& StoreSkipColumns() const { return Sets().StoreSkip; }
  const TRetrieveColsRange& RetrieveColumns() const { return Sets().Retrieve; }
  const TSmartColsRange& RetrieveSkipColumns() const { return Sets().RetrieveSkip; }
  // Each setter replaces the object's set and hands a copy to every child, recursively.
  virtual void SetChangedColumns(const TSmartColsRange& columns);
  virtual void SetStoreSkipColumns(const TSmartColsRange& columns);
  virtual void SetRetrieveColumns(const TRetrieveColsRange& columns);
  virtual void SetRetrieveSkipColumns(const TSmartColsRange& columns);
  // The own changed set united with that of every child that is not a list.
  virtual TSmartColsRange GetChangedColumns() const;

  // --- properties
  virtual void GetDBFields(TDBFields& fields) const;
  // Each property takes the first field of its id; others keep their values.
  virtual void SetDBFields(const TDBFields& fields);
  virtual uint32_t PropertyCount() const;
  // The caller keeps the index below PropertyCount.
  virtual TObjectProperty* PropertyAt(uint32_t index) const;
  // Appends the property unless it is there already; answers its index.
  virtual int32_t AddProperty(TObjectProperty* property);
  virtual TObjectProperty* PropertyById(uint32_t column) const;
  virtual int32_t IndexOfProperty(uint32_t column) const;

  // --- children
  virtual void SetParent(TBasicDataObject* parent);
  virtual void AddChild(TBasicDataObject* child);
  virtual void RemoveChild(TBasicDataObject* child);
  virtual uint32_t ChildCount() const { return FExtras ? FExtras->Children.Count() : 0; }
  virtual TBasicDataObject* ChildAt(uint32_t index) const { return FExtras->Children.At(index); }
  virtual bool HasChildren() const { return ChildCount() != 0; }
  // The n-th (from 0) object of the type among the children; `deep` searches each child's subtree
  // before going on to the next child.
  virtual TBasicDataObject* FindChild(TObjectType objectType, int n, bool deep) const;

  // --- links
  virtual bool IsLinkColumn(uint32_t column) const;
  virtual bool IsReferentialLinkColumn(uint32_t column) const;

  // --- copying; each answers false and changes nothing when the object types differ
  virtual bool CopyProperties(const TBasicDataObject& source, bool onlyChanged, bool withLinks);
  virtual bool Assign(const TBasicDataObject& source, bool onlyChanged);
  virtual bool AssignAsNew(const TBasicDataObject& source, bool onlyChanged);
  virtual bool AssignValues(const TBasicDataObject& source, bool onlyChanged);
  // A full object of the same type made through the factory and filled by Assign; null when the
  // factory cannot make the type.
  virtual std::unique_ptr<TBasicDataObject> Clone() const;
  // Clears every property but the links to non-referential children, then the children's values.
  virtual void ClearValues();

  // --- comparisons
  virtual bool IsDuplicateOf(const TBasicDataObject&) const { return false; }
  virtual int CompareByColumn(const TBasicDataObject&, uint32_t) const { return 0; }

  // --- columns of a request that names its columns; each object type contributes once
  virtual void CollectRetrieveColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types) const;
  virtual void CollectStoreColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types) const;

  // --- binary record: the id (4 bytes) and each property's stream form in registration order
  virtual void WriteRecord(TBinaryWriter& stream) const;
  virtual void WriteProperties(TBinaryWriter& stream) const;
  // Raises ECorruptedStorage on a short record.
  virtual void ReadRecord(TBinaryReader& stream, std::string_view streamTag);
  virtual void ReadProperties(TBinaryReader& stream, std::string_view streamTag);

  // --- object XML
  // Appends the lines of the object's record (and, for a root or when asked, of the document).
  virtual void WriteXML(std::vector<std::string>& lines, bool asDocument, bool extended) const;
  // Fills the object and its children from a `record` element; raises EDatabaseError on bad input.
  virtual void ReadXML(_xmlNode* record, bool storedOnly, bool inPlace);
  // Parses a document and reads its first record; false on any failure (the object may be partly
  // filled then).
  virtual bool ReadXMLText(std::string_view text, bool inPlace);
  // Applies the fields of every `record` of a get-object answer; false when it cannot be parsed.
  bool ReadReplyXMLText(std::string_view text);

  [[noreturn]] virtual void ThrowInvalidReply() const;

protected:
  friend class TObjectProperty;
  // Appends a property that is being constructed (and so cannot be in the list yet).
  void AppendNewProperty(TObjectProperty* property);

  // The four column sets; an object holds them only once one of them is set, so that a store's
  // millions of objects, which never have any, do not carry four empty ones each.
  struct TColumnSets {
    TSmartColsRange Changed;
    TSmartColsRange StoreSkip;
    TRetrieveColsRange Retrieve;
    TSmartColsRange RetrieveSkip;
  };
  const TColumnSets& Sets() const;
  // The sets, made (empty) when the object has none yet.
  TColumnSets& MutableSets();

  // Which column-set setter a recursive walk applies.
  enum class TColumnSetKind { Changed, StoreSkip, RetrieveSkip };
  void SetColumnSet(TColumnSetKind kind, const TSmartColsRange& columns);
  void CollectColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types, bool retrieve) const;

  // The child list, owning; made on the first child.
  using TChildren = CommonContainer<TBasicDataObject>;
  TChildren& Children();
  bool HasColumnSets() const { return FExtras && FExtras->Sets; }

  // What only some objects have, behind one pointer made on the first need: children (documents
  // and their parts have them), the parent (parts have one, the store's objects none) and column
  // sets (objects being edited or sent).
  struct TExtras {
    TChildren Children;
    std::unique_ptr<TColumnSets> Sets;
    TBasicDataObject* Parent = nullptr;
  };
  TExtras& Extras();

  const TPropertyLayout* FLayout;
  std::unique_ptr<TExtras> FExtras;
  uint32_t FId = 0;
  TObjectType FObjectType;
  uint16_t FLinkId = 0;
  // One bit each: a store holds millions of objects. An object's flags are written only on the
  // thread that works with it (objects are made, read and freed on other threads, never flagged
  // there), so neighbouring bits are never written at once.
  bool FReadOnly : 1 = false;
  bool FInserted : 1 = false;
  bool FDeleted : 1 = false;
  bool FModified : 1 = true;
  bool FReferential : 1 = false;
  bool FSelected : 1 = false;
};

// The document text of object XML lines: joined by CR LF.
std::string JoinXmlLines(const std::vector<std::string>& lines);

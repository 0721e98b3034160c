// TBasicDataObject: properties, child tree, flags, column sets, copying and the binary record.
#include "core/objects/data_object.h"

#include "core/objects/data_object_factory.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/server_errors.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <mutex>

// A layout node: the places of the first Offsets.size() properties. Its extensions by one more
// property hang below it; a node is never changed once published, and lives for the run, so
// objects made on several threads at once read the tree without a lock. The places are offsets
// from the object, the same for every object of a class because properties are its members; a
// property kept outside its owner would get nodes of its own for every owner, so none is.
struct TPropertyLayout {
  // Byte distances from the start of the TBasicDataObject part, in registration order: property 0
  // lies at Offsets[0], and an extension's new property is its last element.
  std::vector<std::ptrdiff_t> Offsets;
  // Head of the list of extensions. This is the one field written after publication, always under
  // LayoutMutex; the release store pairs with the acquire loads, so a reader that sees a node also
  // sees its filled Offsets and NextSibling.
  std::atomic<TPropertyLayout*> FirstExtension{nullptr};
  TPropertyLayout* NextSibling = nullptr;

  // The node of these places and one more property at `offset`.
  const TPropertyLayout* Extended(std::ptrdiff_t offset) const {
    // The lock-free path, taken once another object has registered the same properties. For places
    // 40 and 72 the first object makes the nodes {40} and {40, 72}; the next one walks from the
    // empty layout to the same two.
    for (const TPropertyLayout* node = FirstExtension.load(std::memory_order_acquire); node; node = node->NextSibling)
      if (node->Offsets.back() == offset) return node;
    return AddExtension(offset);
  }

private:
  const TPropertyLayout* AddExtension(std::ptrdiff_t offset) const;
};

namespace {

std::mutex& LayoutMutex() {
  // Built on first use, so an object constructed during static initialisation of another file
  // already finds a working mutex.
  static std::mutex mutex;
  return mutex;
}

// The layout of an object without properties, where every object starts.
const TPropertyLayout* EmptyLayout() {
  static const TPropertyLayout empty;
  return &empty;
}

} // namespace

const TPropertyLayout* TPropertyLayout::AddExtension(std::ptrdiff_t offset) const {
  const std::lock_guard lock(LayoutMutex());
  // Another thread may have added it meanwhile.
  for (const TPropertyLayout* node = FirstExtension.load(std::memory_order_acquire); node; node = node->NextSibling)
    if (node->Offsets.back() == offset) return node;
  auto* node = new TPropertyLayout;
  // Room for exactly one more place is taken first, so neither the copy nor the push_back has to
  // allocate again.
  node->Offsets.reserve(Offsets.size() + 1);
  node->Offsets = Offsets;
  node->Offsets.push_back(offset);
  // Relaxed is enough here, because the head is stored under the mutex this thread holds. The link
  // has to be set before the release store, since readers may follow it at once.
  node->NextSibling = FirstExtension.load(std::memory_order_relaxed);
  // The tree owns its nodes for the run; the mutable head is the tree's own bookkeeping.
  const_cast<TPropertyLayout*>(this)->FirstExtension.store(node, std::memory_order_release);
  return node;
}

// The parent's AddChild runs while just the base part of this object exists: an override may ask
// for ObjectType, but not for derived members, and LinkId still answers 0 at that point.
TBasicDataObject::TBasicDataObject(TObjectType objectType, TBasicDataObject* parent, uint16_t linkId, bool referential)
    : FLayout(EmptyLayout()), FObjectType(objectType), FReferential(referential) {
  if (parent) Extras().Parent = parent;
  if (parent && linkId != 0) {
    parent->AddChild(this);
    FLinkId = linkId;
  }
}

// Destroying FExtras takes the children and column sets along. FLayout is left alone, because
// other objects point at the same node.
TBasicDataObject::~TBasicDataObject() = default;

TBasicDataObject::TExtras& TBasicDataObject::Extras() {
  if (!FExtras) FExtras = std::make_unique<TExtras>();
  return *FExtras;
}

// Reading never allocates: an object without sets answers one shared empty instance. A reference
// taken before MutableSets makes the sets keeps showing that empty instance, so ask again after a
// setter.
const TBasicDataObject::TColumnSets& TBasicDataObject::Sets() const {
  static const TColumnSets none;
  return HasColumnSets() ? *FExtras->Sets : none;
}

TBasicDataObject::TColumnSets& TBasicDataObject::MutableSets() {
  TExtras& extras = Extras();
  if (!extras.Sets) extras.Sets = std::make_unique<TColumnSets>();
  return *extras.Sets;
}

// Makes the extras when they are missing; code that merely reads should go through ChildCount,
// which answers 0 without allocating.
TBasicDataObject::TChildren& TBasicDataObject::Children() { return Extras().Children; }

// --- column sets

void TBasicDataObject::SetColumnSet(TColumnSetKind kind, const TSmartColsRange& columns) {
  // Setting an empty set on an object that has none changes nothing.
  if (HasColumnSets() || columns.IsAllocated()) {
    TColumnSets& sets = MutableSets();
    switch (kind) {
    case TColumnSetKind::Changed: sets.Changed.Assign(columns); break;
    case TColumnSetKind::StoreSkip: sets.StoreSkip.Assign(columns); break;
    case TColumnSetKind::RetrieveSkip: sets.RetrieveSkip.Assign(columns); break;
    }
  }
  // The children are reached through their virtual setters, so an override in a derived class
  // takes part, and each child decides for itself whether it needs sets of its own.
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    TBasicDataObject* child = ChildAt(i);
    switch (kind) {
    case TColumnSetKind::Changed: child->SetChangedColumns(columns); break;
    case TColumnSetKind::StoreSkip: child->SetStoreSkipColumns(columns); break;
    case TColumnSetKind::RetrieveSkip: child->SetRetrieveSkipColumns(columns); break;
    }
  }
}

void TBasicDataObject::SetChangedColumns(const TSmartColsRange& columns) {
  SetColumnSet(TColumnSetKind::Changed, columns);
}

void TBasicDataObject::SetStoreSkipColumns(const TSmartColsRange& columns) {
  SetColumnSet(TColumnSetKind::StoreSkip, columns);
}

void TBasicDataObject::SetRetrieveSkipColumns(const TSmartColsRange& columns) {
  SetColumnSet(TColumnSetKind::RetrieveSkip, columns);
}

// Kept apart from SetColumnSet because this set has another type, TRetrieveColsRange; the
// allocation rule and the walk over the children are the same.
void TBasicDataObject::SetRetrieveColumns(const TRetrieveColsRange& columns) {
  if (HasColumnSets() || columns.IsAllocated()) MutableSets().Retrieve.Assign(columns);
  for (uint32_t i = 0; i < ChildCount(); ++i) ChildAt(i)->SetRetrieveColumns(columns);
}

TSmartColsRange TBasicDataObject::GetChangedColumns() const {
  TSmartColsRange result(ChangedColumns());
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    const TBasicDataObject* child = ChildAt(i);
    // A list is left out together with everything below it. With own changes {2}, a plain child's
    // {5} and a list's {9}, the result is {2, 5}.
    if (!child->IsObjectList()) result.Union(child->GetChangedColumns());
  }
  return result;
}

// --- properties

void TBasicDataObject::GetDBFields(TDBFields& fields) const {
  for (uint32_t i = 0; i < PropertyCount(); ++i) {
    const TObjectProperty* p = PropertyAt(i);
    fields.push_back({p->Id(), p->AsText()});
  }
}

void TBasicDataObject::SetDBFields(const TDBFields& fields) {
  for (uint32_t i = 0; i < PropertyCount(); ++i) {
    TObjectProperty* p = PropertyAt(i);
    // The search starts from the properties, so a field whose column no property has is ignored,
    // and properties sharing an id all take the same first field.
    auto it = std::find_if(fields.begin(), fields.end(), [&](const TDBField& f) { return f.Column == p->Id(); });
    if (it != fields.end()) p->SetAsText(it->Value);
  }
}

uint32_t TBasicDataObject::PropertyCount() const { return static_cast<uint32_t>(FLayout->Offsets.size()); }

// Adds the stored distance to this object's address: with offset 40 the property starts 40 bytes
// into the object. The result is writable even when the object is const, so const callers must
// restrain themselves.
TObjectProperty* TBasicDataObject::PropertyAt(uint32_t index) const {
  // Gone in builds with NDEBUG, where a bad index would read past the vector.
  assert(index < FLayout->Offsets.size() && "TBasicDataObject::PropertyAt: index beyond the last property");
  const char* self = reinterpret_cast<const char*>(this);
  return reinterpret_cast<TObjectProperty*>(const_cast<char*>(self + FLayout->Offsets[index]));
}

// Compares addresses, not ids, so two properties with the same column id can both be registered.
int32_t TBasicDataObject::AddProperty(TObjectProperty* property) {
  for (uint32_t i = 0; i < PropertyCount(); ++i)
    if (PropertyAt(i) == property) return static_cast<int32_t>(i);
  AppendNewProperty(property);
  return static_cast<int32_t>(PropertyCount()) - 1;
}

// Moves this object to the next node and leaves the old one as it was for the objects still using
// it. The order of these calls fixes the property indexes, and with them how copying pairs
// properties and how the binary record is laid out.
void TBasicDataObject::AppendNewProperty(TObjectProperty* property) {
  FLayout = FLayout->Extended(reinterpret_cast<const char*>(property) - reinterpret_cast<const char*>(this));
}

// With duplicate ids the first registered property wins; PropertyById follows the same rule and
// turns -1 into null.
int32_t TBasicDataObject::IndexOfProperty(uint32_t column) const {
  for (uint32_t i = 0; i < PropertyCount(); ++i)
    if (PropertyAt(i)->Id() == column) return static_cast<int32_t>(i);
  return -1;
}

TObjectProperty* TBasicDataObject::PropertyById(uint32_t column) const {
  const int32_t index = IndexOfProperty(column);
  return index < 0 ? nullptr : PropertyAt(static_cast<uint32_t>(index));
}

// --- children

void TBasicDataObject::SetParent(TBasicDataObject* parent) {
  TBasicDataObject* const old = Parent();
  if (parent == old) return;
  // The object is used again right after this call, so an override of RemoveChild must let go of
  // the child without deleting it. With a null new parent, the caller is left to own the object.
  if (old) old->RemoveChild(this);
  Extras().Parent = parent;
  if (parent) parent->AddChild(this);
}

// Does not write the child's Parent; the constructor and SetParent do that themselves, before they
// call this.
void TBasicDataObject::AddChild(TBasicDataObject* child) { Children().Add(child); }

void TBasicDataObject::RemoveChild(TBasicDataObject* child) {
  if (FExtras) FExtras->Children.Extract(child);
}

// With n 0 a deep search answers the first match in this order: a child, then that child's
// subtree, then the next child.
TBasicDataObject* TBasicDataObject::FindChild(TObjectType objectType, int n, bool deep) const {
  int counter = 0;
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    TBasicDataObject* child = ChildAt(i);
    if (child->ObjectType() == objectType) {
      if (counter == n) return child;
      ++counter;
    }
    if (deep)
      if (TBasicDataObject* inner = child->FindChild(objectType, n, true)) return inner;
  }
  return nullptr;
}

// --- links

bool TBasicDataObject::IsLinkColumn(uint32_t column) const {
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    const TBasicDataObject* child = ChildAt(i);
    // A plain child's link id names a property of this object. A list's link id names a property
    // of the list's items instead, which is why lists are skipped here and looked at through the
    // parent below.
    if (!child->IsObjectList() && child->LinkId() == column) return true;
  }
  // For an item of a list with link id 7, property 7 of the item is a link column.
  const TBasicDataObject* parent = Parent();
  return parent && parent->IsObjectList() && parent->LinkId() == column;
}

// Lets CopyProperties and ClearValues treat such a link as an ordinary value, although
// IsLinkColumn answers true for it as well.
bool TBasicDataObject::IsReferentialLinkColumn(uint32_t column) const {
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    const TBasicDataObject* child = ChildAt(i);
    if (!child->IsObjectList() && child->LinkId() == column && child->Referential()) return true;
  }
  return false;
}

// --- copying

bool TBasicDataObject::CopyProperties(const TBasicDataObject& source, bool onlyChanged, bool withLinks) {
  if (source.ObjectType() != ObjectType()) return false;
  // Properties are paired by index, not by id, so both objects must have registered theirs in the
  // same order; the smaller count keeps both indexes in range.
  const uint32_t count = std::min(PropertyCount(), source.PropertyCount());
  for (uint32_t i = 0; i < count; ++i) {
    TObjectProperty* target = PropertyAt(i);
    const uint32_t id = target->Id();
    if (!withLinks && IsLinkColumn(id) && !IsReferentialLinkColumn(id)) continue;
    // The source's sets decide, not the target's. With Changed {3, 5} and StoreSkip {5} just
    // property 3 is copied; a 0 in Changed lets every property through except the skipped ones.
    if (onlyChanged && ((!source.ChangedColumns().Contains(id) && !source.ChangedColumns().Contains(0)) ||
                        source.StoreSkipColumns().Contains(id)))
      continue;
    target->Assign(*source.PropertyAt(i));
  }
  // Children are paired by position. With different counts none is copied and the answer is still
  // true; a pair of different types is passed over without stopping the rest.
  if (ChildCount() == source.ChildCount())
    for (uint32_t j = 0; j < ChildCount(); ++j) ChildAt(j)->CopyProperties(*source.ChildAt(j), onlyChanged, withLinks);
  return true;
}

// Link id, parent, Modified and Selected are not taken over here, so the target keeps its own
// place in its tree.
bool TBasicDataObject::Assign(const TBasicDataObject& source, bool onlyChanged) {
  if (source.ObjectType() != ObjectType()) return false;
  if (&source == this) return true;
  FId = source.FId;
  FInserted = source.FInserted;
  FDeleted = source.FDeleted;
  // When just the target has sets, the source answers its shared empty ones, and assigning those
  // empties the target's. When neither has any, nothing is allocated.
  if (HasColumnSets() || source.HasColumnSets()) {
    TColumnSets& sets = MutableSets();
    const TColumnSets& from = source.Sets();
    sets.Changed.Assign(from.Changed);
    sets.StoreSkip.Assign(from.StoreSkip);
    sets.Retrieve.Assign(from.Retrieve);
    sets.RetrieveSkip.Assign(from.RetrieveSkip);
  }
  FReadOnly = source.FReadOnly;
  FReferential = source.FReferential;
  // CopyProperties also walks the children but carries property values alone; this pass gives them
  // their ids, flags and column sets.
  if (ChildCount() == source.ChildCount())
    for (uint32_t j = 0; j < ChildCount(); ++j) ChildAt(j)->Assign(*source.ChildAt(j), onlyChanged);
  return CopyProperties(source, onlyChanged, /*withLinks=*/true);
}

// Leaves the target with id 0, no state flags of the source but Referential, and no column
// restrictions. Clearing the target's sets does not disturb `onlyChanged`, which is judged by the
// sets of a separate source.
bool TBasicDataObject::AssignAsNew(const TBasicDataObject& source, bool onlyChanged) {
  if (source.ObjectType() != ObjectType()) return false;
  FId = 0;
  FInserted = false;
  FDeleted = false;
  if (HasColumnSets()) {
    TColumnSets& sets = *FExtras->Sets;
    sets.Changed.Clear();
    sets.StoreSkip.Clear();
    sets.Retrieve.Reset();
    sets.RetrieveSkip.Clear();
  }
  FReadOnly = false;
  FReferential = source.FReferential;
  if (ChildCount() == source.ChildCount())
    for (uint32_t j = 0; j < ChildCount(); ++j) ChildAt(j)->AssignAsNew(*source.ChildAt(j), onlyChanged);
  return CopyProperties(source, onlyChanged, /*withLinks=*/true);
}

// Id, flags and column sets stay as they are, and links are left out unless a referential child
// uses them, so the target keeps its identity while taking the source's values.
bool TBasicDataObject::AssignValues(const TBasicDataObject& source, bool onlyChanged) {
  if (source.ObjectType() != ObjectType()) return false;
  if (ChildCount() == source.ChildCount())
    for (uint32_t j = 0; j < ChildCount(); ++j) ChildAt(j)->AssignValues(*source.ChildAt(j), onlyChanged);
  return CopyProperties(source, onlyChanged, /*withLinks=*/false);
}

std::unique_ptr<TBasicDataObject> TBasicDataObject::Clone() const {
  // Asked for with its parts, because Assign fills children just when both sides have the same
  // number of them.
  std::unique_ptr<TBasicDataObject> clone = CreateDataObject(ObjectType(), /*withoutParts=*/false);
  if (clone) clone->Assign(*this, /*onlyChanged=*/false);
  return clone;
}

void TBasicDataObject::ClearValues() {
  for (uint32_t i = 0; i < PropertyCount(); ++i) {
    TObjectProperty* p = PropertyAt(i);
    // The link to a parent list is kept too, since IsLinkColumn covers it; a referential link is
    // cleared like any other value.
    if (!IsLinkColumn(p->Id()) || IsReferentialLinkColumn(p->Id())) p->Clear();
  }
  for (uint32_t i = 0; i < ChildCount(); ++i) ChildAt(i)->ClearValues();
}

// --- request columns

void TBasicDataObject::CollectColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types,
                                      bool retrieve) const {
  // A type met before ends the walk here, children included, so a list of 100 objects of one type
  // adds the columns of the first one alone. `types` carries this memory through the whole walk
  // and should start empty for a new request.
  if (std::find(types.begin(), types.end(), ObjectType()) != types.end()) return;
  types.push_back(ObjectType());
  const TColumnSets& sets = Sets();
  const TSmartColsRange& include = retrieve ? static_cast<const TSmartColsRange&>(sets.Retrieve) : sets.Changed;
  const TSmartColsRange& exclude = retrieve ? sets.RetrieveSkip : sets.StoreSkip;
  // An empty include set means all columns and an empty exclude set means none. Properties 1, 2
  // and 3 with nothing in Changed and {2} in StoreSkip give 1 and 3.
  const bool includeAll = include.IsEmpty();
  const bool excludeNone = exclude.IsEmpty();
  for (uint32_t i = 0; i < PropertyCount(); ++i) {
    const uint32_t id = PropertyAt(i)->Id();
    if ((includeAll || include.Contains(id)) && (excludeNone || !exclude.Contains(id))) columns.push_back(id);
  }
  for (uint32_t i = 0; i < ChildCount(); ++i) {
    const TBasicDataObject* child = ChildAt(i);
    if (retrieve)
      child->CollectRetrieveColumns(columns, types);
    else
      child->CollectStoreColumns(columns, types);
  }
}

void TBasicDataObject::CollectRetrieveColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types) const {
  CollectColumns(columns, types, /*retrieve=*/true);
}

void TBasicDataObject::CollectStoreColumns(std::vector<uint32_t>& columns, std::vector<TObjectType>& types) const {
  CollectColumns(columns, types, /*retrieve=*/false);
}

// --- binary record

void TBasicDataObject::WriteRecord(TBinaryWriter& stream) const {
  stream.WriteU32(FId);
  WriteProperties(stream);
}

// Neither a count nor column ids are written here, so the reader must have the same properties in
// the same order; registering them differently changes the record format.
void TBasicDataObject::WriteProperties(TBinaryWriter& stream) const {
  for (uint32_t i = 0; i < PropertyCount(); ++i) PropertyAt(i)->WriteToStream(stream);
}

void TBasicDataObject::ReadRecord(TBinaryReader& stream, std::string_view streamTag) {
  // The id is replaced before the properties are read, so a failure midway leaves the new id and
  // the values read so far.
  FId = stream.ReadU32();
  ReadProperties(stream, streamTag);
}

void TBasicDataObject::ReadProperties(TBinaryReader& stream, std::string_view streamTag) {
  // Reading values adds no property: the count is asked once.
  for (uint32_t i = 0, n = PropertyCount(); i < n; ++i) PropertyAt(i)->ReadFromStream(stream, streamTag);
}

void TBasicDataObject::ThrowInvalidReply() const { throw EDatabaseError(InvalidReplyText()); }

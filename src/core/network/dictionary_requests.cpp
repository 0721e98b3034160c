// The dictionary requests: whether the customers or products dictionary holds a duplicate of an
// object, the object saved into its dictionary, and whether a fiscal name is taken.
#include "core/base/locale_conv.h"
#include "core/base/text_split.h"
#include "core/data/directory_items.h"
#include "core/data/product.h"
#include "core/network/db_server.h"
#include "core/network/dictionary_index.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_property.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

namespace Network {

using Qmdataspace::TProduct;

namespace {

// The object of a dictionary request, read from its XML, with its table.
struct TDictionaryObject {
  std::unique_ptr<TBasicDataObject> Object;
  Dbstorage::TGlobalContainer* Table = nullptr;
};

TDictionaryObject ReadDictionaryObject(const TPostArray& post) {
  const int32_t type = post.GetInt("objecttype");
  TDictionaryObject read;
  if (type > 0 && type <= 0xFFFF)
    read.Object = CreateDataObject(ObjectTypeOf(static_cast<uint32_t>(type)), /*withoutParts=*/false);
  if (!read.Object) throw EServerError(ERROR_UNKNOWN_OBJECT_TYPE);
  // An object that cannot be read is refused: a partly read one must not reach the dictionary.
  if (!read.Object->ReadXMLText(post.GetText("objectxml"), /*inPlace=*/false))
    throw EServerError(ERROR_INVALID_REQUEST);
  auto& store = Dbstorage::DBStorage();
  read.Table = store.ContainerByType(read.Object->ObjectType());
  if (!read.Table || !read.Table->DirectoryFlag() || read.Table->DirectoryType() == otNone ||
      !store.ContainerByType(read.Table->DirectoryType()))
    throw EServerError(ERROR_DBQUERY_FAILED);
  return read;
}

} // namespace

void TDBServer::DictionaryDuplicateCheck() {
  const TDictionaryObject read = ReadDictionaryObject(FPost);
  const TDictionaryIndex index = TDictionaryIndex::OfStore(Dbstorage::DBStorage(), read.Object->ObjectType());
  // The object's own entry is no duplicate of it.
  if (index.HasDuplicate(*read.Object, read.Object->Id())) return AnswerFailWord();
  AnswerOk();
}

void TDBServer::SaveToDictionary(bool storeAlone) {
  TDictionaryObject read = ReadDictionaryObject(FPost);
  TBasicDataObject& object = *read.Object;
  TSmartColsRange changed;
  if (FPost.HasKey("columns")) {
    changed = object.ChangedColumns();
    std::vector<int32_t> ids;
    SplitToInts(';', FPost.GetText("columns"), ids);
    for (int32_t id : ids)
      if (id >= 0) changed.Include(static_cast<unsigned>(id));
  } else {
    changed.Include(0);
  }
  object.SetChangedColumns(changed);

  auto& store = Dbstorage::DBStorage();
  const TObjectType type = object.ObjectType();
  // Every duplicate entry is updated, the object's own entry among them.
  const std::vector<uint32_t> duplicates = TDictionaryIndex::OfStore(store, type).Duplicates(object);
  for (uint32_t id : duplicates) {
    std::unique_ptr<TBasicDataObject> entry = CreateDataObject(type, /*withoutParts=*/false);
    entry->SetId(id);
    store.Fetch(*entry);
    entry->SetChangedColumns(object.ChangedColumns());
    entry->AssignValues(object, /*onlyChanged=*/true);
    storeAlone ? store.Update(*entry) : store.StoreTree(*entry);
  }
  if (duplicates.empty()) {
    storeAlone ? store.Insert(object) : store.InsertTree(object);
    const int32_t listed = 1;
    store.SaveToDirectory(object, &listed);
  }
  AnswerOk();
}

void TDBServer::IsFiscalNameTaken() {
  const uint32_t self = static_cast<uint32_t>(FPost.GetInt(kParamReferentialProductId));
  const std::string asked = LowerCaseUtf8(FPost.GetText(kParamFiscalName));
  auto& store = Dbstorage::DBStorage();
  const Dbstorage::TGlobalContainer* products = store.ContainerByType(otProduct);
  if (!products) throw EServerError(ERROR_DBQUERY_FAILED);
  const auto takenBy = [&](uint32_t id) {
    const auto* product = dynamic_cast<const TProduct*>(products->FindById(id));
    return id != self && product && product->Fiscal.Value() && product->FiscalName.AsLowerCase() == asked;
  };
  const TDictionaryIndex index = TDictionaryIndex::OfStore(store, otProduct);
  bool taken = false;
  for (uint32_t id : index.ProductsWithFiscalName(asked)) taken = taken || takenBy(id);
  // The index leaves blank fiscal names out: a blank name asked is looked for in the directory.
  if (!taken && TrimControl(asked).empty()) {
    const Dbstorage::TGlobalContainer* directory = store.ContainerByType(otProductsDirItem);
    for (uint32_t i = 0; directory && i < directory->Count() && !taken; ++i)
      if (const auto* item = dynamic_cast<const Qmdataspace::TProductsDirItem*>(directory->GetObject(i)))
        taken = takenBy(item->Product.Value());
  }
  taken ? AnswerYes() : AnswerNo();
}

} // namespace Network

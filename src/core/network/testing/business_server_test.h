// A test fixture of the program server on a store of the business classes: requests sent as
// request lines, answers read back without their digest line, dictionary entries stored directly.
#pragma once

#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/directory_items.h"
#include "core/data/product.h"
#include "core/network/db_server.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/data_object_factory.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tvx::network::testing {

using TItems = TRequestItems;

class TBusinessServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&Qmdataspace::DataObjectFactory());
    Dbstorage::ResetDBStorage();
    Network::TDBServer::InstallProgramHandlers();
  }
  void TearDown() override {
    Dbstorage::ResetDBStorage();
    ResetDataObjectFactories();
    tvx::storage::testing::InstallTestClasses();
  }

  static Dbstorage::TDBStorage& Store() { return Dbstorage::DBStorage(); }

  // The answer's text without its digest line.
  static std::string Send(const TItems& items) { return SendRequest(items); }
  static std::string Ask(TExtendedAction exaction, const TItems& items) { return AskExtended(exaction, items); }
  // A FAIL answer's word and code, without the message text.
  static std::string Failure(const std::string& reply) { return WithoutFailureText(reply); }

  // A customer, with a receiver entry when `receiver` is given.
  static std::unique_ptr<Qmdataspace::TCustomer> Customer(const std::string& name, const std::string& nip = "",
                                                          const std::string& pesel = "",
                                                          const char* receiver = nullptr) {
    auto customer = std::make_unique<Qmdataspace::TCustomer>();
    customer->Name.SetValue(name);
    customer->Nip.SetValue(nip);
    customer->Pesel.SetValue(pesel);
    if (receiver) customer->ActualRecipients()->ReceiverOrNew()->Customer()->Name.SetValue(receiver);
    return customer;
  }
  static std::unique_ptr<Qmdataspace::TProduct> Product(const std::string& name, const std::string& fiscalName = "",
                                                        bool fiscal = false) {
    auto product = std::make_unique<Qmdataspace::TProduct>();
    product->Name.SetValue(name);
    product->UnitType.SetValue("szt");
    product->FiscalName.SetValue(fiscalName);
    product->Fiscal.SetValue(fiscal);
    return product;
  }
  // Stores the object with its parts and, unless asked otherwise, lists it in its directory.
  static uint32_t StoreEntry(TBasicDataObject& object, bool listed = true) {
    Store().InsertTree(object);
    const int32_t param = 1;
    if (listed) Store().SaveToDirectory(object, &param);
    return object.Id();
  }
  template <class T>
  static std::unique_ptr<T> Loaded(uint32_t id) {
    auto object = std::make_unique<T>();
    object->SetId(id);
    Store().Fetch(*object);
    return object;
  }
  // The ids the directory of the type lists, in order.
  static std::vector<uint32_t> Listed(TObjectType directoryType) {
    std::vector<uint32_t> ids;
    const Dbstorage::TGlobalContainer* directory = Store().ContainerByType(directoryType);
    for (uint32_t i = 0; directory && i < directory->Count(); ++i)
      ids.push_back(static_cast<uint32_t>(std::stoul(directory->GetObject(i)->PropertyAt(0)->AsText())));
    return ids;
  }
};

} // namespace tvx::network::testing

// Tests of the dictionaries' duplicate index against the classes' own duplicate rule.
#include "core/network/dictionary_index.h"

#include "core/network/testing/business_server_test.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;
using Network::CustomerDuplicateKey;
using Network::TDictionaryIndex;

namespace {

class DictionaryIndex : public tvx::network::testing::TBusinessServerTest {
protected:
  // Customers that meet every rule: tax ids with separators, prefix and case, a NIP of no
  // letters or digits, PESEL numbers, names in other case, receivers.
  static std::vector<std::unique_ptr<TCustomer>> Customers() {
    std::vector<std::unique_ptr<TCustomer>> all;
    all.push_back(Customer("Firm", "123-456-32-18"));
    all.push_back(Customer("Other", "PL1234563218"));
    all.push_back(Customer("Firm", "DE1234563218"));
    all.push_back(Customer("firm"));
    all.push_back(Customer("FIRM", "-"));
    all.push_back(Customer("Person", "", "440514-01359"));
    all.push_back(Customer("Someone", "", "44051401359"));
    all.push_back(Customer("Person", " ", "44051401358"));
    all.push_back(Customer("Firm", "1234563218", "", "Receiver"));
    all.push_back(Customer("Firm", "1234563218", "", "RECEIVER"));
    all.push_back(Customer("Firm", "1234563218", "", "Another"));
    all.push_back(Customer("Shop"));
    return all;
  }
  static std::vector<std::unique_ptr<TProduct>> Products() {
    std::vector<std::unique_ptr<TProduct>> all;
    all.push_back(Product("Pen", "PEN FISCAL"));
    all.push_back(Product("pen"));
    all.push_back(Product("Pencil", "pen fiscal"));
    all.push_back(Product("Ink", " "));
    all.push_back(Product("Paper", " "));
    all.push_back(Product("Brush", "BRUSH"));
    all.push_back(Product("Glue"));
    return all;
  }
};

// The ids of the stored entries the probe is a duplicate of, fetching and comparing each.
template <class T>
std::vector<uint32_t> ByComparison(const TBasicDataObject& probe, const std::vector<uint32_t>& ids) {
  std::vector<uint32_t> found;
  for (uint32_t id : ids) {
    auto entry = std::make_unique<T>();
    entry->SetId(id);
    Dbstorage::DBStorage().Fetch(*entry);
    if (probe.IsDuplicateOf(*entry)) found.push_back(id);
  }
  return found;
}

} // namespace

TEST_F(DictionaryIndex, CustomerKeysAreEqualExactlyForDuplicates) {
  const auto all = Customers();
  for (const auto& a : all)
    for (const auto& b : all)
      EXPECT_EQ(CustomerDuplicateKey(*a) == CustomerDuplicateKey(*b), a->IsDuplicateOf(*b))
          << a->Name.Value() << "/" << a->Nip.Value() << " against " << b->Name.Value() << "/" << b->Nip.Value();
}

TEST_F(DictionaryIndex, StoredCustomersAndProductsFoundAsComparingEachWould) {
  std::vector<uint32_t> customerIds, productIds;
  for (auto& c : Customers()) customerIds.push_back(StoreEntry(*c));
  for (auto& p : Products()) productIds.push_back(StoreEntry(*p));
  // A copy held by a document is no entry of the dictionary.
  StoreEntry(*Customer("Firm", "1234563218"), /*listed=*/false);
  StoreEntry(*Product("Pen"), /*listed=*/false);

  const TDictionaryIndex customers = TDictionaryIndex::OfStore(Store(), otCustomer);
  std::vector<std::unique_ptr<TCustomer>> probes = Customers();
  // A customer without its list (as read by a request without parts) skips the receiver rule.
  auto shell = std::make_unique<TCustomer>(nullptr, 0, /*shell=*/true);
  shell->Nip.SetValue("1234563218");
  probes.push_back(std::move(shell));
  for (const auto& probe : probes) {
    const std::vector<uint32_t> ids = ByComparison<TCustomer>(*probe, customerIds);
    EXPECT_EQ(customers.Duplicates(*probe), ids) << probe->Name.Value() << "/" << probe->Nip.Value();
    // HasDuplicate answers without collecting: any of them, or any but the one excepted.
    EXPECT_EQ(customers.HasDuplicate(*probe), !ids.empty()) << probe->Name.Value();
    if (!ids.empty()) {
      EXPECT_EQ(customers.HasDuplicate(*probe, ids.front()), ids.size() > 1) << probe->Name.Value();
    }
  }

  const TDictionaryIndex products = TDictionaryIndex::OfStore(Store(), otProduct);
  for (const auto& probe : Products()) {
    const std::vector<uint32_t> ids = ByComparison<TProduct>(*probe, productIds);
    EXPECT_EQ(products.Duplicates(*probe), ids) << probe->Name.Value();
    EXPECT_EQ(products.HasDuplicate(*probe), !ids.empty()) << probe->Name.Value();
    if (!ids.empty()) {
      EXPECT_EQ(products.HasDuplicate(*probe, ids.front()), ids.size() > 1) << probe->Name.Value();
    }
  }
}

TEST_F(DictionaryIndex, ReplacedEntryIsFoundByItsNewValues) {
  TDictionaryIndex index(otProduct);
  const auto keys = [](const std::unique_ptr<TProduct>& p) { return TDictionaryIndex::KeysOf(*p); };
  const auto pen = Product("Pen"), ink = Product("Ink"), marker = Product("Marker", "MK");
  index.Add(keys(pen), 7, 0);
  index.Add(keys(ink), 8, 1);
  index.Replace(keys(pen), keys(marker), 7);
  EXPECT_TRUE(index.Duplicates(*Product("pen")).empty());
  EXPECT_EQ(index.Duplicates(*Product("Other", "mk")), std::vector<uint32_t>{7});
  // Its place among the entries stays.
  index.Replace(keys(marker), keys(ink), 7);
  EXPECT_EQ(index.Duplicates(*Product("INK")), (std::vector<uint32_t>{7, 8}));
  EXPECT_TRUE(index.Duplicates(*Product("Other", "mk")).empty());
  // Unchanged keys keep it there too.
  index.Replace(keys(ink), keys(ink), 7);
  EXPECT_EQ(index.Duplicates(*Product("INK")), (std::vector<uint32_t>{7, 8}));
  EXPECT_FALSE(index.HasDuplicate(*Product("Glue")));
  EXPECT_FALSE(TDictionaryIndex(otCustomer).HasDuplicate(*Product("Ink"))) << "another type is never a duplicate";
}

// Tests of the dictionary requests (duplicate check, save, fiscal names), of the question whether
// an invoice was made from a document, and of the stock history pruning.
#include "core/data/basic_invoice.h"
#include "core/data/currency.h"
#include "core/data/stock.h"
#include "core/network/testing/business_server_test.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;

namespace {

// Sends dictionary, invoice and stock history requests through Ask and checks both the answer and
// what the store holds afterwards. The helpers write an object as XML and add its type number, so
// a request carries the object as a client would send it. StoreEntry prepares the dictionary, with
// or without a directory entry, while Loaded and Listed read the result back. Within a test the
// steps build on each other: later expectations count on the entries stored and the requests made
// before them.
class DictionaryRequests : public tvx::network::testing::TBusinessServerTest {
protected:
  static std::string Xml(const TBasicDataObject& object) {
    std::vector<std::string> lines;
    object.WriteXML(lines, /*asDocument=*/true, /*extended=*/true);
    return JoinXmlLines(lines);
  }
  static std::string Check(const TBasicDataObject& object) {
    return Ask(eaDictionaryDuplicateCheck,
               {{"objectxml", Xml(object)}, {"objecttype", std::to_string(ToNumber(object.ObjectType()))}});
  }
  // With columns null the parameter is left out altogether, which the request treats as a save of
  // every column.
  static std::string Save(const TBasicDataObject& object, bool alone, const char* columns = nullptr) {
    tvx::network::testing::TItems items{{"objectxml", Xml(object)},
                                        {"objecttype", std::to_string(ToNumber(object.ObjectType()))}};
    if (columns) items.emplace_back("columns", columns);
    return Ask(alone ? eaSaveToDictionaryAlone : eaSaveToDictionaryWithParts, items);
  }
  static std::string FiscalNameTaken(uint32_t productId, const std::string& name) {
    return Ask(eaIsFiscalNameTaken, {{"referentialproductid", std::to_string(productId)}, {"fiscalname", name}});
  }
};

} // namespace

TEST_F(DictionaryRequests, DuplicateCheckSkipsTheObjectsOwnEntry) {
  auto firm = Customer("Firm", "1234563218");
  EXPECT_EQ(Check(*firm), "OK") << "an empty dictionary";
  StoreEntry(*firm);
  // Only the id in the XML tells the object from its stored entry: the keys are equal, and the
  // check excepts the entry with that id.
  EXPECT_EQ(Check(*firm), "OK") << "the entry itself";
  StoreEntry(*Customer("Copy", "1234563218"), /*listed=*/false);
  EXPECT_EQ(Check(*firm), "OK") << "a copy held by a document is no entry";
  // The prefix, space and dashes fall away in the comparison, so this tax id equals 1234563218
  // although the names differ.
  StoreEntry(*Customer("Other name", "PL 123-456-32-18"));
  EXPECT_EQ(Check(*firm), "FAIL");
  EXPECT_EQ(Check(*Product("Pen")), "OK");

  // Unreadable XML and a missing objectxml are refused with the same code, before the dictionary
  // is looked at.
  EXPECT_EQ(Failure(Ask(eaDictionaryDuplicateCheck, {{"objectxml", "<object"}, {"objecttype", "16"}})), "FAIL\r\n7");
  EXPECT_EQ(Failure(Ask(eaDictionaryDuplicateCheck, {{"objecttype", "16"}})), "FAIL\r\n7");
  TCurrency currency;
  EXPECT_EQ(Failure(Check(currency)), "FAIL\r\n5") << "a table without a dictionary";
}

// Both entries share the tax id, so one save must reach both. The address differs too but is not
// among the columns, which shows that only the listed ones are copied.
TEST_F(DictionaryRequests, SaveUpdatesEveryDuplicateWithTheColumnsAsked) {
  auto firm = Customer("Firm", "1234563218");
  firm->Address.SetValue("Street 1");
  auto twin = Customer("Twin", "PL1234563218");
  StoreEntry(*firm);
  StoreEntry(*twin);
  auto edited = Customer("Firm S.A.", "1234563218");
  edited->Address.SetValue("Street 2");
  const std::string columns = std::to_string(CUSTOMER_NAME) + ";" + std::to_string(CUSTOMER_NIP);
  EXPECT_EQ(Save(*edited, /*alone=*/true, columns.c_str()), "OK");
  EXPECT_EQ(Loaded<TCustomer>(firm->Id())->Name.Value(), "Firm S.A.");
  EXPECT_EQ(Loaded<TCustomer>(firm->Id())->Address.Value(), "Street 1");
  EXPECT_EQ(Loaded<TCustomer>(twin->Id())->Name.Value(), "Firm S.A.");
  EXPECT_EQ(Listed(otCustomersDirItem).size(), 2u) << "no new entry";
  // The same object is saved again, now without columns, so the address left alone by the first
  // save is expected to change.
  EXPECT_EQ(Save(*edited, /*alone=*/false), "OK");
  EXPECT_EQ(Loaded<TCustomer>(firm->Id())->Address.Value(), "Street 2") << "without columns every column";
}

TEST_F(DictionaryRequests, SaveOfANewEntryAloneOrWithItsParts) {
  auto alone = Customer("Alone", "", "", "Its receiver");
  EXPECT_EQ(Save(*alone, /*alone=*/true), "OK");
  // The receiver is part of the customer sent, but saving alone must not write its recipient
  // entry.
  EXPECT_EQ(Store().Count(otActualRecipient), 0u);
  auto withParts = Customer("With parts", "", "", "Its receiver");
  EXPECT_EQ(Save(*withParts, /*alone=*/false), "OK");
  EXPECT_EQ(Store().Count(otActualRecipient), 1u);
  const std::vector<uint32_t> listed = Listed(otCustomersDirItem);
  // The two customers have no tax id or PESEL and differ in name, so the second save adds an entry
  // instead of updating the first. Entries are listed in the order saved, which makes listed[1]
  // the second.
  ASSERT_EQ(listed.size(), 2u);
  auto stored = Loaded<TCustomer>(listed[1]);
  EXPECT_EQ(stored->Name.Value(), "With parts");
  ASSERT_NE(stored->ActualRecipients()->Receiver(), nullptr);
  EXPECT_EQ(stored->ActualRecipients()->Receiver()->Customer()->Name.Value(), "Its receiver");
}

TEST_F(DictionaryRequests, FiscalNameTakenByAnotherListedFiscalProduct) {
  auto edited = Product("Pen", "Pen fiscal", /*fiscal=*/true);
  const uint32_t self = StoreEntry(*edited);
  EXPECT_EQ(FiscalNameTaken(self, "pen fiscal"), "NO") << "only the edited product carries it";
  auto other = Product("Pen blue", "PEN FISCAL", /*fiscal=*/true);
  StoreEntry(*other);
  EXPECT_EQ(FiscalNameTaken(self, "Pen Fiscal"), "YES");
  // Asked from the other side, the first product is the one that takes the name: the id given
  // excepts just itself.
  EXPECT_EQ(FiscalNameTaken(other->Id(), "pen fiscal"), "YES");
  // Each of these misses one condition: the first is listed but not fiscal, the second is fiscal
  // but has no directory entry.
  StoreEntry(*Product("Ink", "INK", /*fiscal=*/false));
  StoreEntry(*Product("Ink copy", "ink", /*fiscal=*/true), /*listed=*/false);
  EXPECT_EQ(FiscalNameTaken(self, "ink"), "NO") << "a non-fiscal product, a product not listed";
  // The index holds no blank fiscal names, so this answer comes from the walk through the
  // directory. The product must be fiscal to count.
  StoreEntry(*Product("Nameless", "", /*fiscal=*/true));
  EXPECT_EQ(FiscalNameTaken(self, ""), "YES") << "a blank name asked meets a blank fiscal name";
  // The product id is required even when the name is given.
  EXPECT_EQ(Failure(Ask(eaIsFiscalNameTaken, {{"fiscalname", "x"}})), "FAIL\r\n7");
}

TEST_F(DictionaryRequests, InvoiceMadeFromADocumentOfThatKind) {
  const auto storePart = [](uint32_t sourceId, uint32_t sourceKind) {
    TBasicInvoiceData part(nullptr, 0, /*shell=*/true);
    part.PropertyById(BASICINVOICEDATA_SOURCE_ID)->SetAsText(std::to_string(sourceId));
    part.PropertyById(BASICINVOICEDATA_SOURCE_KIND)->SetAsText(std::to_string(sourceKind));
    Store().Insert(part);
  };
  const auto made = [](uint32_t id, uint32_t kind) {
    return Ask(eaHasInvoiceFromDocument, {{"id", std::to_string(id)}, {"documenttype", std::to_string(kind)}});
  };
  // This part matches a question for 0 and 0, so the NO expected below proves that id 0 is refused
  // and not merely absent.
  storePart(0, 0);
  storePart(7, 40);
  EXPECT_EQ(made(7, 40), "YES");
  EXPECT_EQ(made(7, 41), "NO");
  EXPECT_EQ(made(8, 40), "NO");
  EXPECT_EQ(made(0, 0), "NO") << "no document has id 0";
  // The same question was answered NO above. An answer remembered from then would fail here.
  storePart(8, 40);
  EXPECT_EQ(made(8, 40), "YES") << "a part stored after the first question";
  EXPECT_EQ(Failure(Ask(eaHasInvoiceFromDocument, {{"id", "7"}})), "FAIL\r\n7");
}

TEST_F(DictionaryRequests, HistoryKeepsTheNewestEventsUpToTheLimit) {
  const auto storeItem = [](int events) {
    TStockItem item;
    Store().InsertTree(item);
    for (int i = 0; i < events; ++i) {
      TStockItemEvent event;
      event.StockItem.SetValue(item.Id());
      // The description records the order of storing, so the texts left over show which events
      // were removed.
      event.Description.SetValue(std::to_string(i));
      Store().InsertTree(event);
    }
    return item.Id();
  };
  const auto descriptions = [](uint32_t item) {
    auto loaded = Loaded<TStockItem>(item);
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < loaded->Events()->Count(); ++i)
      texts.push_back(dynamic_cast<TStockItemEvent*>(loaded->Events()->ItemAt(i))->Description.Value());
    return texts;
  };
  const uint32_t many = storeItem(13);
  const uint32_t few = storeItem(4);
  const auto clear = [](const char* limit) {
    return Ask(eaClearInventoryHistory, {{"inventoryhistoryitemlimit", limit}});
  };
  // The limits that remove nothing come first, while the 13 events are still there to be counted.
  EXPECT_EQ(clear("0"), "OK");
  EXPECT_EQ(clear("-5"), "OK");
  EXPECT_EQ(descriptions(many).size(), 13u) << "0 and a negative limit keep everything";
  EXPECT_EQ(clear("10"), "OK");
  const std::vector<std::string> kept = descriptions(many);
  ASSERT_EQ(kept.size(), 10u);
  // Of 13 events numbered 0 to 12, a limit of 10 removes the 3 oldest, 0, 1 and 2, so the first
  // one kept is 3.
  EXPECT_EQ(kept.front(), "3");
  EXPECT_EQ(kept.back(), "12");
  EXPECT_EQ(descriptions(few).size(), 4u);
  // The limit applies to each item separately: 10 events remain of the first and all 4 of the
  // second, 14 together.
  EXPECT_EQ(Store().Count(otStockItemEvent), 14u);
  // The sum is 30: 2 quantities that do not depend on the events, and 2 for each of the 14 events
  // kept. Quantities left behind by the 3 deleted events would raise it.
  EXPECT_EQ(Store().Count(otProductQuantity), 2u + 2u * 14u) << "a deleted event's quantities go with it";
}

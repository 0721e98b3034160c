// Tests of the numbering requests, the document statistics and the invoice of an invoice part,
// through the server on the store with the business classes.
#include "core/data/crt_document.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/stock.h"
#include "core/network/db_server.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/data_object_factory.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "core/storage/testing/storage_test_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Network;
using namespace Qmdataspace;

namespace {

using TItems = tvx::network::testing::TRequestItems;

// A store whose header table is missing.
class TStoreWithoutHeaders : public Dbstorage::TDBStorage {
public:
  // Hides the header table alone and passes other types on, so the documents stay readable while
  // the requests that need the headers find none.
  Dbstorage::TGlobalContainer* ContainerByType(TObjectType objectType) const override {
    return objectType == otBasicDocumentData ? nullptr : TDBStorage::ContainerByType(objectType);
  }
};

class NumberingTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&DataObjectFactory());
    Dbstorage::ResetDBStorage();
    TDBServer::InstallProgramHandlers();
  }
  void TearDown() override {
    tvx::Ports().Withdraw(Dbstorage::kSelectExecutorPort);
    Dbstorage::ResetDBStorage();
    ResetDataObjectFactories();
    tvx::storage::testing::InstallTestClasses();
  }

  // Asks for the current store on each call; a kept reference would outlast the store when a test
  // resets it or installs another one.
  static Dbstorage::TDBStorage& Store() { return Dbstorage::DBStorage(); }

  // A failure comes back as FAIL and its error code only, for example "FAIL\r\n5", so the tests do
  // not depend on the wording of messages.
  static std::string Ask(TExtendedAction exaction, const TItems& items = {}) {
    return tvx::network::testing::WithoutFailureText(tvx::network::testing::AskExtended(exaction, items));
  }

  // A header alone, as the numbering and the statistics read it.
  static uint32_t StoreHeader(TDocumentKind kind, const std::string& number, const std::string& issued = "2024-03-01",
                              bool duplicate = false) {
    // No document links to this header, so it is counted and found by number, but a replacement
    // would find no document to delete for it. An empty `issued` stores the header without a date.
    TBasicDocumentData header(nullptr, 0, /*shell=*/true);
    header.DocumentType.SetValue(ToNumber(kind));
    header.SerialNo.SetValue(number);
    header.DateOfIssue.SetAsText(issued);
    header.Duplicate.SetValue(duplicate);
    Store().Insert(header);
    return header.Id();
  }

  static void AddLine(TRegularInvoice& invoice) {
    auto* record = dynamic_cast<TRegInvoiceRecordBase*>(invoice.Records()->AddNew());
    ASSERT_NE(record, nullptr);
    record->Product()->Name.SetValue("Item");
    record->QuantityPart()->Value.SetValue(1.0);
  }
  // A stored regular invoice of the kind with one line, and with a cash slip when asked.
  static std::unique_ptr<TRegularInvoice> StoreInvoice(TDocumentKind kind, const std::string& number,
                                                       bool withSlip = false) {
    auto invoice = std::make_unique<TRegularInvoice>();
    invoice->Data()->DocumentType.SetValue(ToNumber(kind));
    invoice->Data()->SerialNo.SetValue(number);
    AddLine(*invoice);
    // The slip has a number of its own, so a search for the invoice's number does not find it;
    // only its link ties it to the invoice.
    if (withSlip) invoice->NewCashInSlip()->Data()->SerialNo.SetValue("KP/1");
    Store().InsertTree(*invoice);
    return invoice;
  }
  static uint32_t StoreCashSlip(const std::string& number) {
    TPaymentReceipt slip;
    slip.Data()->DocumentType.SetValue(ToNumber(dkCashInSlip));
    slip.Data()->SerialNo.SetValue(number);
    Store().InsertTree(slip);
    return slip.Id();
  }

  // An id of 0 means a document not stored yet: HeaderOfDocument then gives 0, and no header is
  // left out as the document's own.
  static TItems Referring(const std::string& number, TObjectType objectType, uint32_t id) {
    return {{"referentialseqno", number},
            {"referentialobjecttype", std::to_string(ToNumber(objectType))},
            {"referentialdocumentid", std::to_string(id)}};
  }
};

TEST_F(NumberingTest, NumberInUseCountsOtherDocumentsOfEveryKindByTheExactNumber) {
  const auto invoice = StoreInvoice(dkVatInvoice, "1/2024");
  EXPECT_EQ(Ask(eaSerialNumberInUse, Referring("1/2024", otRegularInvoice, 0)), "YES") << "a new document";
  EXPECT_EQ(Ask(eaSerialNumberInUse, Referring("1/2024", otRegularInvoice, invoice->Id())), "NO") << "its own header";
  // The duplicate has the same number and kind but another header, so the flag alone keeps the
  // answer at NO.
  StoreHeader(dkVatInvoice, "1/2024", "2024-03-01", /*duplicate=*/true);
  EXPECT_EQ(Ask(eaSerialNumberInUse, Referring("1/2024", otRegularInvoice, invoice->Id())), "NO") << "a duplicate";
  // A trailing space, an added letter, and the letter O for the zero: the number is compared as it
  // is, without trimming.
  for (const char* other : {"1/2024 ", "1/2024a", "1/2O24"})
    EXPECT_EQ(Ask(eaSerialNumberInUse, Referring(other, otRegularInvoice, 0)), "NO") << other;
  StoreCashSlip("1/2024");
  EXPECT_EQ(Ask(eaSerialNumberInUse, Referring("1/2024", otRegularInvoice, invoice->Id())), "YES") << "a cash slip";
  StoreHeader(dkFiscalReceipt, "FR/1");
  EXPECT_EQ(Ask(eaSerialNumberInUse, Referring("FR/1", otRegularInvoice, 0)), "YES") << "a fiscal receipt";
}

TEST_F(NumberingTest, ReplacingDeletesOnlyDocumentsOfTheSameKindWithTheirParts) {
  const auto old = StoreInvoice(dkVatInvoice, "1/2024", /*withSlip=*/true);
  const uint32_t slip = old->CashSlips()->Item(0)->Id();
  const uint32_t cashSlip = StoreCashSlip("1/2024");
  const auto proForma = StoreInvoice(dkProFormaInvoice, "1/2024");
  const auto keeper = StoreInvoice(dkVatInvoice, "2/2024");
  // Its number is "x", so it is no match itself, but its stored header gives the kind: without a
  // "documenttype" only VAT invoices are replaced, and the slip and the pro forma with the same
  // number stay.
  const auto replacing = StoreInvoice(dkVatInvoice, "x");
  const uint32_t lines = Store().Count(otRegInvoiceRecord);

  EXPECT_EQ(Ask(eaDeleteDocumentsWithSerialNumber, Referring("1/2024", otRegularInvoice, replacing->Id())), "OK");
  EXPECT_FALSE(Store().Exists(otRegularInvoice, old->Id()));
  EXPECT_FALSE(Store().Exists(otBasicDocumentData, old->Data()->Id()));
  EXPECT_FALSE(Store().Exists(otBasicInvoiceData, old->InvoiceData()->Id()));
  EXPECT_EQ(Store().Count(otRegInvoiceRecord), lines - 1);
  // The server unlinks payment documents before it deletes the invoice, so the slip remains with
  // its invoice link at 0.
  ASSERT_TRUE(Store().Exists(otPaymentReceipt, slip)) << "its cash slip stays";
  TPaymentReceipt kept;
  kept.SetId(slip);
  Store().Fetch(kept);
  EXPECT_EQ(kept.InvoiceData.Value(), 0u) << "unlinked";
  EXPECT_TRUE(Store().Exists(otPaymentReceipt, cashSlip)) << "another kind with the same number";
  EXPECT_TRUE(Store().Exists(otRegularInvoice, proForma->Id())) << "the replacing document's kind only";
  EXPECT_TRUE(Store().Exists(otRegularInvoice, keeper->Id()));

  EXPECT_EQ(Ask(eaDeleteDocumentsWithSerialNumber, Referring("9/2024", otRegularInvoice, 0)), "OK") << "nothing found";
}

TEST_F(NumberingTest, ReplacingTakesTheKindFromTheRequestThenTheClass) {
  const auto invoice = StoreInvoice(dkVatInvoice, "5/2024");
  const auto proForma = StoreInvoice(dkProFormaInvoice, "5/2024");
  StoreCashSlip("5/2024");
  TItems request = Referring("5/2024", otRegularInvoice, 0);
  // The request's kind comes first. 1 is the VAT invoice's number, so of the two invoices numbered
  // 5/2024 only that one goes.
  request.emplace_back("documenttype", "1");
  EXPECT_EQ(Ask(eaDeleteDocumentsWithSerialNumber, request), "OK");
  EXPECT_FALSE(Store().Exists(otRegularInvoice, invoice->Id()));
  EXPECT_TRUE(Store().Exists(otRegularInvoice, proForma->Id()));
  // A new document without a kind given: every kind of its class.
  EXPECT_EQ(Ask(eaDeleteDocumentsWithSerialNumber, Referring("5/2024", otRegularInvoice, 0)), "OK");
  EXPECT_FALSE(Store().Exists(otRegularInvoice, proForma->Id()));
  EXPECT_EQ(Store().Count(otPaymentReceipt), 1u);
}

TEST_F(NumberingTest, MissingHeaderTableFailsAndDeletesNothing) {
  const auto invoice = StoreInvoice(dkVatInvoice, "1/2024");
  std::string stream;
  Store().SetBackupSignature("QM271XAR16_BCK");
  Store().SetStorageSignature("QM271XAR16");
  Store().SaveToStream(stream, /*zip=*/false);
  // The tables are carried over through the saved stream, since the type of the installed store
  // cannot be changed in place. From here Store() is the new store.
  Dbstorage::InstallDBStorage(std::make_unique<TStoreWithoutHeaders>());
  Store().SetBackupSignature("QM271XAR16_BCK");
  Store().SetStorageSignature("QM271XAR16");
  Store().LoadFromStream(stream);
  // Shows that the load brought the invoice, so a failure of the last check would point to the
  // requests and not to the load.
  ASSERT_TRUE(Store().Exists(otRegularInvoice, invoice->Id()));
  // Without the header table there is no numbering index: FindDocumentsWithSerialNumber writes the
  // failure itself and returns false, and both handlers stop there without a second answer.
  EXPECT_EQ(Ask(eaDeleteDocumentsWithSerialNumber, Referring("1/2024", otRegularInvoice, 0)), "FAIL\r\n5");
  EXPECT_EQ(Ask(eaSerialNumberInUse, Referring("1/2024", otRegularInvoice, 0)), "FAIL\r\n5");
  EXPECT_TRUE(Store().Exists(otRegularInvoice, invoice->Id()));
}

TEST_F(NumberingTest, CountsAndDateRangesOfTheKindGroups) {
  // With no header the span keeps its starting 0, and day 0 of the date count is 1899-12-30.
  EXPECT_EQ(Ask(eaInvoicesDateRange), "1899-12-30\r\n1899-12-30");
  EXPECT_EQ(Ask(eaCountInvoices), "0");
  StoreHeader(dkVatInvoice, "FV/1", "2024-03-05");
  EXPECT_EQ(Ask(eaInvoicesDateRange), "2024-03-05\r\n2024-03-05");
  // The blank number keeps this report out of the invoice count but not out of the date range,
  // where it gives the earliest day.
  StoreHeader(dkDailyReport, "  ", "2024-01-31");
  StoreHeader(dkCrtNote, "N/1", "2024-06-01");
  // A blank number matters by group: payment documents and fiscal receipts count it, goods notes
  // do not, so the two goods notes give 1 while their range spans both.
  StoreHeader(dkCashInSlip, "", "2023-12-01");
  StoreHeader(dkGoodsReceivedNote, "", "2024-02-01");
  StoreHeader(dkGoodsDispatchedNote, "WZ/1", "2024-02-02");
  StoreHeader(dkFiscalReceipt, "", "2024-02-03");
  const std::pair<TExtendedAction, const char*> cases[] = {
      {eaCountInvoices, "2"}, // the blank number is not counted
      {eaInvoicesDateRange, "2024-01-31\r\n2024-06-01"},
      {eaCountPaymentDocuments, "1"},
      {eaPaymentDocumentsDateRange, "2023-12-01\r\n2023-12-01"},
      {eaCountReminders, "0"},
      {eaCountInterestNotes, "0"},
      {eaAccountingNotesDateRange, "1899-12-30\r\n1899-12-30"},
      {eaCountInventoryDocuments, "1"},
      {eaInventoryDocumentsDateRange, "2024-02-01\r\n2024-02-02"},
      {eaCountFiscalReceipts, "1"},
      {eaFiscalReceiptsDateRange, "2024-02-03\r\n2024-02-03"},
  };
  for (const auto& [exaction, answer] : cases) EXPECT_EQ(Ask(exaction), answer) << exaction;
}

// The payment documents' count of one kind counts that kind alone (the KP list's title counts the
// KP it can list, not the KW and transfer forms beside them); a kind outside the group, or none,
// counts the group; each answer follows the headers.
TEST_F(NumberingTest, ThePaymentDocumentsCountOfOneKindCountsThatKindAlone) {
  StoreHeader(dkCashInSlip, "KP/1", "2024-03-01");
  StoreHeader(dkRemittanceForm, "", "2024-03-02");
  StoreHeader(dkCashOutSlip, "KW/1", "2024-03-03");
  StoreHeader(dkCashOutSlip, "KW/2", "2024-03-04");
  StoreHeader(dkVatInvoice, "FV/1", "2024-03-05");
  const auto ofKind = [](TDocumentKind kind) {
    return Ask(eaCountPaymentDocuments, {{"documenttype", std::to_string(ToNumber(kind))}});
  };
  const std::pair<TDocumentKind, const char*> cases[] = {
      {dkCashInSlip, "1"}, {dkCashOutSlip, "2"}, {dkRemittanceForm, "1"}, {dkVatInvoice, "4"}, {dkNone, "4"}};
  // The server keeps one answer per action together with the kind it was made for. No header
  // changes between these requests, so only the kind tells the answers apart; without it, the
  // first count of 1 would be repeated.
  for (const auto& [kind, answer] : cases) EXPECT_EQ(ofKind(kind), answer) << kind;
  EXPECT_EQ(Ask(eaCountPaymentDocuments), "4");
  StoreHeader(dkCashInSlip, "KP/2", "2024-03-06");
  EXPECT_EQ(ofKind(dkCashInSlip), "2");
  EXPECT_EQ(ofKind(dkCashOutSlip), "2");
  EXPECT_EQ(Ask(eaCountPaymentDocuments), "5");
}

// A document without a date is left out of its group's span, whether it comes before or after the
// dated ones; a group of undated documents alone has no span.
TEST_F(NumberingTest, ADocumentWithoutADateIsLeftOutOfTheDateRange) {
  // An undated header would enter as day 0 and pull the earliest date to 1899-12-30, so the last
  // range would not start at 2023-11-20.
  StoreHeader(dkAccountingNote, "NK/0", "");
  EXPECT_EQ(Ask(eaAccountingNotesDateRange), "1899-12-30\r\n1899-12-30");
  StoreHeader(dkAccountingNote, "NK/1", "2023-11-20");
  StoreHeader(dkAccountingNote, "NK/2", "2024-03-15");
  StoreHeader(dkAccountingNote, "NK/3", "");
  EXPECT_EQ(Ask(eaAccountingNotesDateRange), "2023-11-20\r\n2024-03-15");
}

// The answers are kept between requests: a header stored, changed or deleted, and another store,
// are each seen at the next request.
TEST_F(NumberingTest, StatisticsFollowEveryChangeOfTheHeaders) {
  const uint32_t first = StoreHeader(dkVatInvoice, "FV/1", "2024-03-05");
  StoreHeader(dkVatInvoice, "FV/2", "2024-04-05");
  const auto expect = [](const char* count, const char* range, const char* step) {
    EXPECT_EQ(Ask(eaCountInvoices), count) << step;
    EXPECT_EQ(Ask(eaInvoicesDateRange), range) << step;
  };
  expect("2", "2024-03-05\r\n2024-04-05", "stored");
  expect("2", "2024-03-05\r\n2024-04-05", "asked again");
  TBasicDocumentData header(nullptr, 0, /*shell=*/true);
  header.SetId(first);
  header.DocumentType.SetValue(ToNumber(dkVatInvoice));
  header.SerialNo.SetValue(" ");
  header.DateOfIssue.SetAsText("2024-02-01");
  // Names the columns the update changes; the kind is set on the object but not listed.
  TSmartColsRange changed;
  changed.Include(BASICDOCUMENTDATA_SERIAL_NO);
  changed.Include(BASICDOCUMENTDATA_DATE_OF_ISSUE);
  header.SetChangedColumns(changed);
  Store().Update(header);
  // The blank number takes FV/1 out of the count, 2 to 1, while its new date still opens the
  // range.
  expect("1", "2024-02-01\r\n2024-04-05", "the number blanked, the date moved");
  Store().Delete(otBasicDocumentData, first);
  expect("1", "2024-04-05\r\n2024-04-05", "deleted");
  // The kept answers are matched by the table's change stamp; if the new store's table had the
  // same stamp, the old answer would come back.
  Dbstorage::ResetDBStorage();
  expect("0", "1899-12-30\r\n1899-12-30", "another store");
}

TEST_F(NumberingTest, DateRangeOfAStockItemsEvents) {
  const auto addEvent = [](uint32_t item, const char* time) {
    TStockItemEvent event;
    event.StockItem.SetValue(item);
    event.Time.SetAsText(time);
    Store().Insert(event);
  };
  addEvent(4, "2024-05-02 08:00:00");
  addEvent(4, "2024-05-02 17:30:00");
  addEvent(5, "2024-01-01 10:00:00");
  EXPECT_EQ(Ask(eaStockEventsDateRange, {{"id", "4"}}), "2024-05-02\r\n2024-05-02");
  // 23:59 still belongs to 30 April: the date part is taken by rounding down.
  addEvent(4, "2024-04-30 23:59:00");
  EXPECT_EQ(Ask(eaStockEventsDateRange, {{"id", "4"}}), "2024-04-30\r\n2024-05-02");
  EXPECT_EQ(Ask(eaStockEventsDateRange, {{"id", "9"}}), "1899-12-30\r\n1899-12-30");
  EXPECT_EQ(Ask(eaStockEventsDateRange), "FAIL\r\n7");
}

TEST_F(NumberingTest, InvoiceOfAnInvoicePart) {
  const auto invoice = StoreInvoice(dkVatInvoice, "1");
  // A TCrtNote has an invoice part too, but its class is not among the invoice tables searched, so
  // its part gives 0;0 like an unknown id.
  TCrtNote note;
  Store().InsertTree(note);
  // The answer is the type number and the id with a semicolon between; 28 is the regular invoice's
  // type.
  EXPECT_EQ(Ask(eaInvoiceOfInvoiceData, {{"id", std::to_string(invoice->InvoiceData()->Id())}}),
            "28;" + std::to_string(invoice->Id()));
  EXPECT_EQ(Ask(eaInvoiceOfInvoiceData, {{"id", std::to_string(note.InvoiceData()->Id())}}), "0;0");
  EXPECT_EQ(Ask(eaInvoiceOfInvoiceData, {{"id", "999"}}), "0;0");
}

} // namespace

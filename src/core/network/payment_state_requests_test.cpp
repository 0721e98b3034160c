// Tests of the payment-state requests on the store: payment documents made standalone, documents
// marked fully paid, fiscal receipts looked for and released.
#include "core/data/accounting_note.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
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

// Amounts in these tests are written in hundredths: Zl(12300) is 123.00.
Currency Zl(int64_t cents) { return Currency::FromCents(cents); }

// Test classes of the fiscal receipt and its data part with the properties the requests use.
class TTestFiscalData : public TBasicDataObject {
public:
  // The defaults let the factory make the part on its own; a receipt passes itself and the link's
  // property id.
  explicit TTestFiscalData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0)
      : TBasicDataObject(otFiscalReceiptData, owner, linkId) {}
  // The requests find receipts through the index on this property and then compare DocumentType,
  // since ids of documents of different types may be equal. Releasing a receipt sets both to 0.
  TUnsignedIntegerProperty DocumentId{this, 0, FISCALRECEIPTDATA_DOCUMENT_ID};
  TUnsignedIntegerProperty DocumentType{this, 0, FISCALRECEIPTDATA_DOCUMENT_TYPE};
};

class TTestFiscalReceipt : public TBasicDataObject {
public:
  // A shell has no data part, so Data() is null and the link has to be set by hand.
  explicit TTestFiscalReceipt(bool shell = false) : TBasicDataObject(otFiscalReceipt) {
    if (!shell) FData = new TTestFiscalData(this, FISCALRECEIPT_DATA);
  }
  TTestFiscalData* Data() const { return FData; }
  // Shares its property id with the link of the owned part, so it holds that part's id once the
  // receipt is stored.
  TUnsignedIntegerProperty DataLink{this, 0, FISCALRECEIPT_DATA};

private:
  TTestFiscalData* FData = nullptr;
};

// The business classes, with the test classes for the fiscal receipt.
class TTestFactory : public TDataObjectFactory {
public:
  // The two fiscal types must be caught before the call is passed on, so that the store and the
  // requests work with the test classes; all other types come from the business factory.
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool shell) override {
    if (objectType == otFiscalReceiptData) return std::make_unique<TTestFiscalData>();
    if (objectType == otFiscalReceipt) return std::make_unique<TTestFiscalReceipt>(shell);
    return DataObjectFactory().CreateObject(objectType, shell);
  }
};

class PaymentStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    static TTestFactory factory;
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&factory);
    Dbstorage::ResetDBStorage();
    TDBServer::InstallProgramHandlers();
  }
  void TearDown() override {
    Dbstorage::ResetDBStorage();
    ResetDataObjectFactories();
    tvx::storage::testing::InstallTestClasses();
  }

  static Dbstorage::TDBStorage& Store() { return Dbstorage::DBStorage(); }

  // Adds a line of one unit at the net price and 23 %.
  static void AddLine(TRegularInvoiceRecordsListBase& records, int64_t netCents) {
    auto* record = dynamic_cast<TRegInvoiceRecordBase*>(records.AddNew());
    // A fatal assertion here leaves only this helper, not the test that called it.
    ASSERT_NE(record, nullptr);
    record->Product()->Name.SetValue("Item");
    record->Product()->UnitType.SetValue("pcs");
    record->Product()->TaxRate.SetValue(23.0);
    record->Product()->CalcBy.SetValue(pcbNet);
    record->Product()->NetPrice.SetValue(Zl(netCents));
    // Comes after the net price, the rate and the calculation mode, from which the other prices
    // follow: 100.00 net at 23 % gives 123.00 gross.
    record->Product()->RecalcPrices();
    record->QuantityPart()->Value.SetValue(1.0);
  }
  static void AddPayment(TBasicInvoice& invoice, int64_t cents) {
    auto* payment = dynamic_cast<TPayment*>(invoice.Payments()->AddNew());
    ASSERT_NE(payment, nullptr);
    payment->Amount.SetValue(Zl(cents));
  }
  // A stored regular invoice of one line at the net price, with the payments and tracking flag.
  static uint32_t StoreInvoice(int64_t netCents, std::vector<int64_t> payments = {}, bool tracked = false) {
    // The payments and the flag are set before InsertTree, so the whole invoice is stored at once
    // and no request is involved. Only the id is returned; tests read the result back with Loaded.
    TRegularInvoice invoice;
    AddLine(*invoice.Records(), netCents);
    for (int64_t cents : payments) AddPayment(invoice, cents);
    invoice.InvoiceData()->StorePaymentInformation.SetValue(tracked);
    Store().InsertTree(invoice);
    return invoice.Id();
  }
  template <class T = TRegularInvoice>
  static std::unique_ptr<T> Loaded(uint32_t id) {
    auto object = std::make_unique<T>();
    object->SetId(id);
    Store().Fetch(*object);
    return object;
  }
  // Counts the payments of the whole store, not of one invoice, so it also shows a payment added
  // to the wrong document.
  static uint32_t PaymentCount() { return Store().Count(otPayment); }

  static std::string Ask(TExtendedAction exaction, const tvx::network::testing::TRequestItems& items) {
    return tvx::network::testing::AskExtended(exaction, items);
  }
  // A FAIL answer's word and code, without the message text.
  static std::string Failure(const std::string& reply) { return tvx::network::testing::WithoutFailureText(reply); }
  // Both arguments are lists separated by semicolons and are matched by position: ids "5;6" with
  // kinds "1;16" ask for document 5 of kind 1 and document 6 of kind 16.
  static std::string FullyPaid(const std::string& ids, const std::string& kinds) {
    return Ask(eaMakeFullyPaid, {{"id", ids}, {"documenttype", kinds}});
  }
  static std::string OfDocument(TExtendedAction exaction, uint32_t id, TObjectType objectType) {
    return Ask(exaction, {{"id", std::to_string(id)}, {"objecttype", std::to_string(ToNumber(objectType))}});
  }
};

// With 23.00 of 123.00 paid, 100.00 is still due and becomes the new payment. The second request
// finds the flag set and nothing due, the one combination that is skipped, so no further payment
// appears.
TEST_F(PaymentStateTest, FullyPaidRecordsTheAmountStillDueOnce) {
  const uint32_t id = StoreInvoice(10000, {2300}); // 123.00, 23.00 paid, not tracked
  EXPECT_EQ(FullyPaid(std::to_string(id), "1"), "OK");
  auto invoice = Loaded(id);
  EXPECT_TRUE(invoice->InvoiceData()->StorePaymentInformation.Value());
  ASSERT_EQ(invoice->Payments()->Count(), 2u);
  const auto* added = dynamic_cast<const TPayment*>(invoice->Payments()->ItemAt(1));
  EXPECT_EQ(added->Amount.Value(), Zl(10000));
  EXPECT_EQ(added->Date.Value(), Today());
  // A payment belongs to the invoice's data part, not to the invoice itself, hence this type.
  EXPECT_EQ(added->DocumentType.Value(), ToNumber(otBasicInvoiceData));
  EXPECT_EQ(invoice->Payments()->RemainingAmount(), Currency());
  EXPECT_EQ(FullyPaid(std::to_string(id), "1"), "OK");
  EXPECT_EQ(PaymentCount(), 2u) << "a second request changes nothing";
}

TEST_F(PaymentStateTest, FullyPaidByTrackingAndAmountStillDue) {
  struct Case {
    const char* what;
    int64_t net;
    std::vector<int64_t> paid;
    bool tracked;
    bool paymentAdded;
    int64_t added;
  };
  // Each invoice is worth 123.00. With 113.00 paid, 10.00 is due. With 123.00 paid but no
  // tracking, the document is not skipped and gets a payment of 0.00. With 130.00 paid, the
  // remainder is -7.00, opposite in sign to the amount due, so only the flag is set.
  const std::vector<Case> cases = {
      {"tracked, 10.00 due", 10000, {11300}, true, true, 1000},
      {"not tracked, nothing due: a payment of 0.00", 10000, {12300}, false, true, 0},
      {"overpaid: only the flag", 10000, {13000}, false, false, 0},
      {"tracked and paid: skipped", 10000, {12300}, true, false, 0},
  };
  for (const Case& c : cases) {
    // Empties the store between cases, so that no invoice or payment of an earlier case can affect
    // the next.
    Dbstorage::ResetDBStorage();
    const uint32_t id = StoreInvoice(c.net, c.paid, c.tracked);
    EXPECT_EQ(FullyPaid(std::to_string(id), "2"), "OK") << c.what;
    auto invoice = Loaded(id);
    EXPECT_TRUE(invoice->InvoiceData()->StorePaymentInformation.Value()) << c.what;
    ASSERT_EQ(invoice->Payments()->Count(), c.paid.size() + (c.paymentAdded ? 1 : 0)) << c.what;
    if (c.paymentAdded) {
      // Each case starts with exactly one payment, so an added one is at index 1.
      EXPECT_EQ(dynamic_cast<const TPayment*>(invoice->Payments()->ItemAt(1))->Amount.Value(), Zl(c.added)) << c.what;
    }
  }
}

// Money here flows to the other party, so the amount due is negative. The remainder has the same
// sign and is not taken for an overpayment: 1230.00 less the fund's 2.00 for one unit gives a
// payment of -1228.00.
TEST_F(PaymentStateTest, FullyPaidRRInvoicePaysTheAmountDueOutwards) {
  TRRInvoice rr;
  AddLine(*rr.Records(), 100000); // gross 1 230.00
  rr.RRData()->CompensateFund.SetValue(true);
  rr.RRData()->FundPerUnitRate.SetValue(Zl(200));
  Store().InsertTree(rr);
  EXPECT_EQ(FullyPaid(std::to_string(rr.Id()), "3"), "OK");
  auto loaded = Loaded<TRRInvoice>(rr.Id());
  ASSERT_EQ(loaded->Payments()->Count(), 1u);
  EXPECT_EQ(dynamic_cast<const TPayment*>(loaded->Payments()->ItemAt(0))->Amount.Value(), Zl(-122800));
  EXPECT_EQ(loaded->Payments()->RemainingAmount(), Currency());
}

TEST_F(PaymentStateTest, FullyPaidSkipsKindsWithoutPaymentsAndChecksEveryPairFirst) {
  const uint32_t id = StoreInvoice(10000);
  // These kinds are dropped before their ids are looked up, so ids that are not stored do no harm
  // and the answer is still OK.
  EXPECT_EQ(FullyPaid("1;2;3;4;5", "4;10;11;18;22"), "OK");
  EXPECT_EQ(PaymentCount(), 0u);
  EXPECT_EQ(Failure(FullyPaid(std::to_string(id) + ";7;8", "1")), "FAIL\r\n7") << "as many kinds as ids";
  const std::string unstored = std::to_string(id + 100);
  // The bad id stands between two good ones. All pairs are checked before the first update, so the
  // good pair ahead of it must be left unchanged as well.
  EXPECT_EQ(Failure(FullyPaid(std::to_string(id) + ";" + unstored + ";" + std::to_string(id), "1;1;1")), "FAIL\r\n14");
  EXPECT_EQ(PaymentCount(), 0u) << "nothing changed";
  EXPECT_FALSE(Loaded(id)->InvoiceData()->StorePaymentInformation.Value());
  // Without the kinds there is one id against none, which fails the same comparison of lengths.
  EXPECT_EQ(Failure(Ask(eaMakeFullyPaid, {{"id", "1"}})), "FAIL\r\n7");
}

// Covers the two payable documents outside the invoice family. The interest note owes 3.56 and has
// 1.00 paid, leaving 2.56; the accounting note owes debit less credit, 500.00 - 120.00 = 380.00.
TEST_F(PaymentStateTest, FullyPaidNotesPayTheirInterestAndTheirBalance) {
  TInterestNote interest;
  interest.VindicationData()->InterestMode.SetValue(imSingleRate);
  interest.VindicationData()->InterestRate.SetValue(0.13);
  TInterestNoteRecord& record = *interest.Records()->NewItem();
  record.Amount.SetValue(Zl(100000));
  record.PaymentMaturity.SetValue(EncodeDate(2021, 1, 10));
  // Ten days late on 1000.00 at 13 % a year: 1000.00 * 0.13 * 10 / 365 = 3.56.
  record.PaymentDate.SetValue(EncodeDate(2021, 1, 20)); // 3.56 of interest
  interest.Payments()->NewItem()->Amount.SetValue(Zl(100));
  Store().InsertTree(interest);
  TAccountingNote accounting;
  TAccountingNoteRecord& line = *accounting.Records()->NewItem();
  line.Debit.SetValue(Zl(50000));
  line.Credit.SetValue(Zl(12000));
  Store().InsertTree(accounting);

  const std::string ids = std::to_string(interest.Id()) + ";" + std::to_string(accounting.Id());
  // The kinds follow the order of the ids: 16 for the interest note, 17 for the accounting note.
  EXPECT_EQ(FullyPaid(ids, "16;17"), "OK");
  auto paidInterest = Loaded<TInterestNote>(interest.Id());
  EXPECT_TRUE(paidInterest->NoteData()->StorePaymentInformation.Value());
  ASSERT_EQ(paidInterest->Payments()->Count(), 2u);
  const TPayment& interestPayment = *paidInterest->Payments()->Item(1);
  EXPECT_EQ(interestPayment.Amount.Value(), Zl(256));
  EXPECT_EQ(interestPayment.DocumentType.Value(), ToNumber(otInterestNoteData));
  EXPECT_EQ(interestPayment.DocumentId.Value(), paidInterest->NoteData()->Id());
  EXPECT_EQ(paidInterest->Payments()->RemainingAmount(), Currency());
  auto paidAccounting = Loaded<TAccountingNote>(accounting.Id());
  EXPECT_TRUE(paidAccounting->NoteData()->StorePaymentInformation.Value());
  ASSERT_EQ(paidAccounting->Payments()->Count(), 1u);
  EXPECT_EQ(paidAccounting->Payments()->Item(0)->Amount.Value(), Zl(38000));
  EXPECT_EQ(paidAccounting->Payments()->Item(0)->DocumentType.Value(), ToNumber(otAccountingNoteData));

  EXPECT_EQ(FullyPaid(ids, "16;17"), "OK");
  // One payment was stored with the interest note and the first request added one to each note,
  // which makes three.
  EXPECT_EQ(PaymentCount(), 3u) << "a second request changes nothing";
  // The id is that of a stored note, but the kind decides: 23 is passed over before any lookup,
  // and the answer is OK.
  EXPECT_EQ(FullyPaid(std::to_string(interest.Id()), "23"), "OK");
  EXPECT_EQ(PaymentCount(), 3u) << "an order is not paid this way";
}

// While attached, the forms and the slip take party names and amounts from the invoice. Detaching
// has to copy these values before it clears the link, or the documents would lose them; each is
// therefore loaded on its own afterwards.
TEST_F(PaymentStateTest, DetachedPaymentDocumentsKeepWhatTheyShowed) {
  TRegularInvoice invoice;
  AddLine(*invoice.Records(), 10000);
  invoice.Purchaser()->Name.SetValue("Buyer");
  invoice.Seller()->Name.SetValue("Seller");
  for (int i = 0; i < 2; ++i) {
    TRemittanceForm* form = invoice.NewTransferForm();
    form->PaymentData()->RemitterFromParent.SetValue(true);
    form->SetPurpose(i == 0 ? rfpPostOffice : rfpCounterparty);
  }
  invoice.NewCashInSlip()->PaymentData()->RecipientFromParent.SetValue(true);
  Store().InsertTree(invoice);
  // The payment documents are linked to the data part, so its id, not the invoice's, is the key in
  // their indexes.
  const uint32_t part = invoice.InvoiceData()->Id();

  // A type number above 0xFFFF names no document (cut to 16 bits, 0x10000 + 28 would be a regular
  // invoice): nothing is detached.
  EXPECT_EQ(Ask(eaDetachPaymentDocuments, {{"id", std::to_string(invoice.Id())}, {"objecttype", "65564"}}), "OK");
  EXPECT_EQ(Loaded(invoice.Id())->TransferForms()->Count(), 2u);
  EXPECT_EQ(OfDocument(eaDetachPaymentDocuments, invoice.Id(), otRegularInvoice), "OK");
  EXPECT_EQ(Loaded(invoice.Id())->TransferForms()->Count(), 0u);
  EXPECT_EQ(Loaded(invoice.Id())->CashSlips()->Count(), 0u);
  // Looks at the index itself as well: a key left behind would still lead from the invoice to
  // forms that no longer belong to it.
  EXPECT_EQ(Store().ContainerByType(otRemittanceForm)->FindMultiIndex(REMITTANCEFORM_INVOICE_DATA)->Count(part), 0u);
  const uint32_t purposes[] = {rfpPostOffice, rfpCounterparty};
  for (uint32_t i = 0; i < 2; ++i) {
    // The invoice in memory still lists its forms after the request, which gives the ids to load
    // them by.
    auto form = Loaded<TRemittanceForm>(invoice.TransferForms()->Item(i)->Id());
    EXPECT_EQ(form->InvoiceData.Value(), 0u);
    // Each form keeps the full 123.00; the sum is not divided between the two.
    EXPECT_EQ(form->Amount(), Zl(12300));
    EXPECT_EQ(form->Remitter(), "Buyer") << "no lone comma for a party without an address";
    EXPECT_EQ(form->Purpose(), purposes[i]);
  }
  auto slip = Loaded<TPaymentReceipt>(invoice.CashSlips()->Item(0)->Id());
  EXPECT_EQ(slip->InvoiceData.Value(), 0u);
  EXPECT_EQ(slip->Amount(), Zl(12300));
  EXPECT_EQ(slip->Recipient(), "Seller");

  // A document outside the invoice family, or none: nothing to do.
  EXPECT_EQ(OfDocument(eaDetachPaymentDocuments, 1, otCustomer), "OK");
  // No invoice has this id, so there are no forms or slips to detach.
  EXPECT_EQ(OfDocument(eaDetachPaymentDocuments, 99, otRegularInvoice), "OK");
}

TEST_F(PaymentStateTest, FiscalReceiptsOfADocumentAreFoundAndAllReleased) {
  // Returns the id of the data part, not of the receipt, because the later checks look the part up
  // or link a second receipt to it.
  auto storeReceipt = [](uint32_t documentId, TObjectType documentType) {
    TTestFiscalReceipt receipt;
    receipt.Data()->DocumentId.SetValue(documentId);
    receipt.Data()->DocumentType.SetValue(ToNumber(documentType));
    Store().InsertTree(receipt);
    return receipt.Data()->Id();
  };
  EXPECT_EQ(OfDocument(eaHasFiscalReceipt, 7, otRegularInvoice), "NO");
  EXPECT_EQ(OfDocument(eaDetachFiscalReceipts, 7, otRegularInvoice), "OK");
  storeReceipt(7, otRegularInvoice);
  storeReceipt(7, otRegularInvoice);
  // Has the same document id, 7, as the two receipts above, so it comes up under the same index
  // key and only its type tells it apart.
  const uint32_t otherType = storeReceipt(7, otReceipt);
  EXPECT_EQ(OfDocument(eaHasFiscalReceipt, 7, otRegularInvoice), "YES");
  // The index has three receipts for id 7, but none made from a margin invoice.
  EXPECT_EQ(OfDocument(eaHasFiscalReceipt, 7, otMarginInvoice), "NO");

  // Setting the document id to 0 moves a part to another index key, so the request gathers the ids
  // first; going through the live index could miss the second receipt.
  EXPECT_EQ(OfDocument(eaDetachFiscalReceipts, 7, otRegularInvoice), "OK");
  EXPECT_EQ(OfDocument(eaHasFiscalReceipt, 7, otRegularInvoice), "NO") << "both receipts released";
  EXPECT_EQ(OfDocument(eaHasFiscalReceipt, 7, otReceipt), "YES") << "another document's receipt stays";
  const auto* kept =
      dynamic_cast<const TTestFiscalData*>(Store().ContainerByType(otFiscalReceiptData)->FindById(otherType));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->DocumentId.Value(), 7u);

  // A data part that two stored receipts share is passed over.
  const uint32_t shared = storeReceipt(8, otRegularInvoice);
  // Built as a shell so that it brings no data part of its own; its link is then pointed at the
  // part of the first receipt.
  TTestFiscalReceipt second(/*shell=*/true);
  second.DataLink.SetValue(shared);
  Store().Insert(second);
  // The request releases a part only when exactly one receipt owns it. Here there are two, so the
  // part keeps its document and the answer is still OK.
  EXPECT_EQ(OfDocument(eaDetachFiscalReceipts, 8, otRegularInvoice), "OK");
  EXPECT_EQ(OfDocument(eaHasFiscalReceipt, 8, otRegularInvoice), "YES");
}

} // namespace

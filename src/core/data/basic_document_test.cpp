// Tests of the document header, the invoice part and the document bases.
#include "core/data/basic_document.h"

#include "core/data/basic_invoice.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_invoice.h"
#include "core/objects/binary_stream.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Qmdataspace {
namespace {

using tvx::data::testing::TTestInvoice;

// Checks document headers, the invoice part and the document bases against a store reset around
// each test and a clock held at one day. The plain tests set properties on fresh objects and read
// the answers back. The storage tests insert an object, keep the id it was given and load a second
// object by that id, so the compared values have really passed through the store. The last test
// changes a stored kind behind its document with StoreKind, then follows it through both ways of
// loading.
constexpr TDateTime kToday = 45366.0; // 2024-03-15

class DocumentTest : public ::testing::Test {
protected:
  // Optional, so that the replaced clock lives from SetUp to TearDown and not from the fixture's
  // construction.
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    // The clock reads 45366.4 while the tests expect 45366.0, so a default date that kept the time
    // of day would fail. It has to be in place before a test builds a header, because DateOfIssue
    // and DuplicateDate take Today() during construction.
    FClock.emplace(kClockPort, [] { return kToday + 0.4; });
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the store is reset while the fixed clock still runs.
    tvx::data::testing::ResetStore();
    FClock.reset();
  }
};

TEST_F(DocumentTest, NewHeaderAndInvoicePartHaveTheirDefaults) {
  TBasicDocumentData header;
  EXPECT_EQ(header.ObjectType(), otBasicDocumentData);
  EXPECT_EQ(header.ExchangeRate.Value(), 1.0);
  EXPECT_EQ(header.Denominator.Value(), 1);
  EXPECT_EQ(header.RecalcMode.Value(), uint32_t{rmEachAmount});
  EXPECT_EQ(header.ExchangeRateDate.Value(), EmptyDate);
  EXPECT_EQ(header.DateOfIssue.Value(), kToday);
  EXPECT_EQ(header.DuplicateDate.Value(), kToday);
  TBasicInvoiceData part;
  EXPECT_EQ(part.CalcMode.Value(), ToNumber(icmMixed));
  EXPECT_EQ(part.VatDate.Value(), kToday);
}

TEST_F(DocumentTest, FactoryMakesHeaderAndInvoicePartWithOrWithoutParts) {
  auto header = DataObjectFactory().CreateObject(otBasicDocumentData, /*shell=*/false);
  auto& full = dynamic_cast<TBasicDocumentData&>(*header);
  ASSERT_NE(full.Seller(), nullptr);
  EXPECT_EQ(full.Seller()->LinkId(), BASICDOCUMENTDATA_ISSUER);
  EXPECT_EQ(full.Purchaser()->LinkId(), BASICDOCUMENTDATA_RECIPIENT);
  // Compared with the plain number, so renumbering siActualIssuers shows up here and not just in
  // what the list loads.
  EXPECT_EQ(full.ActualIssuers()->Query().ObjectType(), 96u);
  auto shellHeader = DataObjectFactory().CreateObject(otBasicDocumentData, /*shell=*/true);
  // The shell constructor returns before it makes the customers and the list, which leaves no
  // children.
  EXPECT_EQ(shellHeader->ChildCount(), 0u);
  EXPECT_EQ(dynamic_cast<TBasicDocumentData&>(*shellHeader).Seller(), nullptr);

  auto part = DataObjectFactory().CreateObject(otBasicInvoiceData, false);
  auto& invoiceData = dynamic_cast<TBasicInvoiceData&>(*part);
  // The children stand in the order the constructor makes them: cash slips, transfer forms,
  // payments. Reordering those lines breaks the three checks below.
  ASSERT_EQ(part->ChildCount(), 3u);
  EXPECT_EQ(part->ChildAt(0), invoiceData.CashSlips());
  EXPECT_EQ(part->ChildAt(1), invoiceData.TransferForms());
  EXPECT_EQ(part->ChildAt(2), invoiceData.Payments());
  EXPECT_EQ(invoiceData.CashSlips()->Query().ObjectType(), 56u);
  EXPECT_EQ(invoiceData.TransferForms()->Query().ObjectType(), 57u);
  // The payments list is the one given a column for the owner's type; the other two lists are
  // built with 0 there.
  EXPECT_EQ(invoiceData.Payments()->OwnerTypeColumn(), uint32_t{PAYMENT_DOCUMENT_TYPE});
  EXPECT_EQ(DataObjectFactory().CreateObject(otBasicInvoiceData, true)->ChildCount(), 0u);
  // The two bases are not objects the factory can make; the concrete classes set object types of
  // their own.
  for (TObjectType abstract : {otBasicDocument, otBasicInvoice})
    EXPECT_EQ(DataObjectFactory().CreateObject(abstract, false), nullptr) << abstract;
}

TEST_F(DocumentTest, DiscountIsKeptWithinZeroAndOne) {
  TBasicInvoiceData part;
  part.Discount.SetValue(2.0);
  EXPECT_EQ(part.Discount.Value(), 1.0);
  // Text input meets the same hook as SetValue: 2.0 was cut to 1.0, and -0.2 is raised to 0.0.
  part.Discount.SetAsText("-0.2");
  EXPECT_EQ(part.Discount.Value(), 0.0);
  part.Discount.SetValue(0.15);
  EXPECT_EQ(part.Discount.Value(), 0.15);
}

TEST_F(DocumentTest, SecondCurrencyIsInUseOnlyWhenRecalculatingBetweenTwoSetCurrencies) {
  struct Case {
    bool recalc;
    uint32_t base;
    uint32_t second;
    bool expected;
  };
  // The pair 1 and 1 is the one equal pair that switches the second currency off; 3 and 3 leaves
  // it on. A 0 on either side means the currency is not set, and with the recalculation off the
  // currencies do not matter.
  const Case cases[] = {
      {true, 1, 1, false}, {true, 1, 2, true},  {true, 2, 1, true},   {true, 3, 3, true},
      {true, 0, 2, false}, {true, 2, 0, false}, {false, 1, 2, false}, {false, 3, 4, false},
  };
  for (const Case& c : cases) {
    // A new invoice for each row keeps one row's settings out of the next.
    TTestInvoice invoice;
    invoice.Data()->RecalcBetweenCurrencies.SetValue(c.recalc);
    invoice.Data()->BaseCurrency.SetValue(c.base);
    invoice.Data()->RecalcCurrency.SetValue(c.second);
    EXPECT_EQ(invoice.SecondCurrencyInUse(), c.expected) << c.recalc << " " << c.base << " " << c.second;
  }
}

TEST_F(DocumentTest, OnlyABlankNumberIsMissingInTheBase) {
  TTestInvoice invoice;
  // Three spaces count as blank, so a number that merely looks filled is still reported missing.
  invoice.Data()->SerialNo.SetValue("   ");
  EXPECT_EQ(invoice.MissingParts(), uint32_t{mpSerialNo});
  invoice.Data()->SerialNo.SetValue("FV/1/2024");
  EXPECT_EQ(invoice.MissingParts(), 0u);
}

TEST_F(DocumentTest, DuplicatesByTrimmedLowerCasedNumberNeverWithADuplicateCopy) {
  struct Case {
    const char* a;
    bool aCopy;
    const char* b;
    bool bCopy;
    bool expected;
  };
  // Rows one and three show that outer spaces and letter case are ignored, also for a letter
  // outside ASCII. Two empty numbers match. In the last two rows the numbers agree, but a
  // duplicate copy on either side is enough to refuse the match.
  const Case cases[] = {
      {"FV/1/2024", false, "  fv/1/2024 ", false, true},
      {"FV/1/2024", false, "FV/2/2024", false, false},
      {"Ł/1", false, "ł/1", false, true},
      {"", false, "", false, true},
      {"FV/1", true, "FV/1", false, false},
      {"FV/1", false, "fv/1", true, false},
  };
  for (const Case& c : cases) {
    TTestInvoice a, b;
    a.Data()->SerialNo.SetValue(c.a);
    a.Data()->Duplicate.SetValue(c.aCopy);
    b.Data()->SerialNo.SetValue(c.b);
    b.Data()->Duplicate.SetValue(c.bCopy);
    EXPECT_EQ(a.IsDuplicateOf(b), c.expected) << "'" << c.a << "' / '" << c.b << "'";
    // Asked from the other side as well, because the answer must not depend on which document does
    // the comparing.
    EXPECT_EQ(b.IsDuplicateOf(a), c.expected);
  }
  TTestInvoice invoice;
  EXPECT_FALSE(invoice.IsDuplicateOf(*invoice.Data())) << "a header is no document";
}

TEST_F(DocumentTest, StoredShellDocumentIsComparedByItsStoredHeader) {
  TBasicDocumentData header;
  header.SerialNo.SetValue("FV/7");
  // The header is stored alone; its new id is what the shell's DataLink needs to find it.
  const uint32_t headerId = InsertObject(header);
  TTestInvoice stored(/*shell=*/true);
  stored.DataLink.SetValue(headerId);
  TTestInvoice edited;
  edited.Data()->SerialNo.SetValue(" fv/7");
  // The edited document compares its own header and the shell its stored one: " fv/7" and "FV/7"
  // both become "fv/7".
  EXPECT_TRUE(edited.IsDuplicateOf(stored));
  EXPECT_TRUE(stored.IsDuplicateOf(edited));
  // The next id names no header in a store that was reset before this test, so Header() gives null
  // and nothing can match.
  stored.DataLink.SetValue(headerId + 1);
  EXPECT_FALSE(edited.IsDuplicateOf(stored)) << "no stored header";
  // These two read the owned header and do not follow DataLink, unlike the duplicate test, so a
  // shell answers null and false.
  EXPECT_EQ(stored.Seller(), nullptr);
  EXPECT_FALSE(stored.SecondCurrencyInUse());
}

TEST_F(DocumentTest, HeaderTreeRoundTripsThroughStoreAndStorageStream) {
  TBasicDocumentData header;
  header.DocumentType.SetValue(1);
  header.SerialNo.SetValue("FV/3/2024");
  // The line break inside the text has to survive both the store and the stream unchanged.
  header.Remarks.SetValue("uwagi\r\ndruga linia");
  header.ExchangeRate.SetValue(4.3211);
  // 45365 differs from the default EmptyDate, so a value lost on the way cannot pass for a kept
  // one. The rate, the mode and the flag around it also differ from their defaults.
  header.ExchangeRateDate.SetValue(kToday - 1);
  header.RecalcMode.SetValue(rmFromGross);
  header.UseActualIssuers.SetValue(true);
  header.Seller()->Name.SetValue("Tarvenix sp. z o.o.");
  header.Purchaser()->Name.SetValue("Kowalski");
  TActualIssuer* issuer = header.ActualIssuers()->NewItem();
  // Marks the item as added, as NewTransferForm and NewCashSlip do for the items they make.
  issuer->SetInserted(true);
  issuer->Customer()->Name.SetValue("Jan Nowak");
  const uint32_t id = InsertObject(header);

  // The first pass reads the store as it was filled, the second after the whole store went through
  // a stream. The same id must find the header both times.
  for (bool throughFile : {false, true}) {
    if (throughFile) tvx::data::testing::ReloadStoreFromStream();
    TBasicDocumentData loaded;
    loaded.SetId(id);
    LoadObject(loaded);
    EXPECT_EQ(loaded.SerialNo.Value(), "FV/3/2024") << throughFile;
    EXPECT_EQ(loaded.Remarks.Value(), "uwagi\r\ndruga linia");
    EXPECT_EQ(loaded.ExchangeRate.Value(), 4.3211);
    EXPECT_EQ(loaded.ExchangeRateDate.Value(), kToday - 1);
    EXPECT_EQ(loaded.RecalcMode.Value(), uint32_t{rmFromGross});
    EXPECT_TRUE(loaded.UseActualIssuers.Value());
    EXPECT_EQ(loaded.Seller()->Name.Value(), "Tarvenix sp. z o.o.");
    EXPECT_EQ(loaded.Purchaser()->Name.Value(), "Kowalski");
    ASSERT_EQ(loaded.ActualIssuers()->Count(), 1u);
    // The test does not set this link itself; the issuer must have received the header's id when
    // the tree was inserted.
    EXPECT_EQ(loaded.ActualIssuers()->Item(0)->DocumentData.Value(), id);
    EXPECT_EQ(loaded.ActualIssuers()->Item(0)->Customer()->Name.Value(), "Jan Nowak");
  }
}

TEST_F(DocumentTest, OlderRecordsKeepTheDefaultsOfLaterProperties) {
  TBasicDocumentData header;
  header.SerialNo.SetValue("R/1");
  // This property and the two below are declared with a version string. They are set away from
  // their defaults, so reading them back at the default shows that the older record did not carry
  // them.
  header.RecalcMode.SetValue(rmFromNet);
  header.HideSerialNo.SetValue(true);
  header.UseActualIssuers.SetValue(true);
  TBasicInvoiceData part;
  part.CalcMode.SetValue(ToNumber(icmFromNet));
  part.StorePaymentInformation.SetValue(true);
  part.Exempted.SetValue(true);
  part.Territoriality.SetValue(2);

  const std::string headerRecord = tvx::data::testing::RecordAsOf(header, "QM191XAR11");
  TBinaryReader headerReader(headerRecord);
  TBasicDocumentData oldHeader;
  oldHeader.ReadRecord(headerReader, "QM191XAR11");
  // The reader must stop exactly at the end: a later property read by mistake would run past it,
  // and one skipped by mistake would leave bytes over.
  EXPECT_TRUE(headerReader.AtEnd());
  EXPECT_EQ(oldHeader.SerialNo.Value(), "R/1");
  EXPECT_EQ(oldHeader.RecalcMode.Value(), uint32_t{rmEachAmount});
  EXPECT_FALSE(oldHeader.HideSerialNo.Value());
  EXPECT_FALSE(oldHeader.UseActualIssuers.Value());

  const std::string partRecord = tvx::data::testing::RecordAsOf(part, "QM191XAR11");
  TBinaryReader partReader(partRecord);
  TBasicInvoiceData oldPart;
  oldPart.ReadRecord(partReader, "QM191XAR11");
  EXPECT_TRUE(partReader.AtEnd());
  // Territoriality comes back as 2, so it belongs to the older record, while the three checked
  // below fall back to the defaults of a new part.
  EXPECT_EQ(oldPart.Territoriality.Value(), 2u);
  EXPECT_EQ(oldPart.CalcMode.Value(), ToNumber(icmMixed));
  EXPECT_FALSE(oldPart.StorePaymentInformation.Value());
  EXPECT_FALSE(oldPart.Exempted.Value());
}

TEST_F(DocumentTest, PartyRoleOfTheBaseDocumentIsNone) {
  TTestInvoice invoice;
  // The customers are the invoice's own copies, and still the base answers prNone; telling the
  // sides apart is left to classes that override PartyRoleOf.
  EXPECT_EQ(invoice.Seller()->PartyRole(&invoice), prNone);
  EXPECT_EQ(invoice.Purchaser()->PartyRole(&invoice), prNone);
}

// Writes `kind` into the stored header of `document`, past every hook.
void StoreKind(const TBasicDocument& document, TDocumentKind kind) {
  // A shell header has no owning document and therefore no hook, so the kind set below is taken as
  // it is.
  TBasicDocumentData header(nullptr, 0, /*shell=*/true);
  header.SetId(document.Data()->Id());
  // Reads the stored values first, so that the update writes them back beside the new kind and not
  // the defaults of a fresh header.
  Dbstorage::DBStorage().Retrieve(header);
  header.DocumentType.SetValue(ToNumber(kind));
  TColumnSet everything;
  everything.Include(0);
  header.SetChangedColumns(TSmartColsRange(everything));
  Dbstorage::DBStorage().Update(header);
}

TEST_F(DocumentTest, AStoredKindTheDocumentDoesNotTakeIsReplacedOnLoading) {
  // Each row gives the document type, the kind forced into the store and the kind expected after
  // loading. An order stored as dkVatInvoice comes back as dkOrder, its own kind. The correction
  // kinds and the pro forma are rows where the stored kind is one the document takes, so it has to
  // stay.
  struct Case {
    TObjectType Type;
    TDocumentKind Stored, Loaded;
  } cases[] = {
      {otGoodsDispatchedNote, dkGoodsReceivedNote, dkGoodsDispatchedNote},
      {otGoodsDispatchedNote, dkGoodsDispatchedNoteCorrection, dkGoodsDispatchedNoteCorrection},
      {otGoodsReceivedNote, dkGoodsDispatchedNote, dkGoodsReceivedNote},
      {otGoodsReceivedNote, dkGoodsReceivedNoteCorrection, dkGoodsReceivedNoteCorrection},
      {otOrder, dkVatInvoice, dkOrder},
      {otRRInvoice, dkOrder, dkRRInvoice},
      {otCrtNote, dkCrtInvoice, dkCrtNote},
      {otAccountingNote, dkInterestNote, dkAccountingNote},
      {otRegularInvoice, dkGoodsDispatchedNote, dkVatInvoice},
      {otRegularInvoice, dkProFormaInvoice, dkProFormaInvoice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Type);
    // Made by the factory, so that the concrete class sets up its own kind rule on the header.
    std::unique_ptr<TBasicDataObject> made = DataObjectFactory().CreateObject(c.Type, false);
    auto& document = dynamic_cast<TBasicDocument&>(*made);
    Dbstorage::DBStorage().InsertTree(document);
    // Comes after the insert, which gives the header its id. Setting the kind through
    // document.Data() instead would run into the hook.
    StoreKind(document, c.Stored);
    // Both roads from the store: the object model's load and the store's own fetch.
    for (const bool byFetch : {false, true}) {
      // (The data parts of the received note and the invoice have no properties: the object model
      // asks for them by text requests, which the test server does not answer.)
      if (!byFetch && (c.Type == otGoodsReceivedNote || c.Type == otRegularInvoice)) continue;
      // A fresh document starts from its own kind, so the result comes from the load and not from
      // the object that was inserted.
      std::unique_ptr<TBasicDataObject> loaded = DataObjectFactory().CreateObject(c.Type, false);
      loaded->SetId(document.Id());
      if (byFetch)
        Dbstorage::DBStorage().Fetch(*loaded);
      else
        LoadObject(*loaded);
      EXPECT_EQ(DocumentKindOf(dynamic_cast<TBasicDocument&>(*loaded).Data()->DocumentType.Value()), c.Loaded)
          << c.Type << " stored as " << c.Stored << (byFetch ? " fetched" : " loaded");
    }
    // The stored header is left as it is: a header without a document has no hook.
    TBasicDocumentData header(nullptr, 0, /*shell=*/true);
    // Read without a hook, the header shows what the store really holds: loading replaced the kind
    // in the loaded document and wrote nothing back.
    header.SetId(document.Data()->Id());
    LoadObject(header);
    EXPECT_EQ(DocumentKindOf(header.DocumentType.Value()), c.Stored) << c.Type;
  }
}

} // namespace
} // namespace Qmdataspace

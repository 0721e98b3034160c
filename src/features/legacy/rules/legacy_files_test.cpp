// Tests of the old data files, their containers, the remittance translation and the backup archive.
#include "features/legacy/rules/legacy_files.h"

#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "features/legacy/rules/testing/legacy_amounts.h"
#include "features/legacy/rules/testing/legacy_fixture_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tvx::legacy::testing;

namespace {

// FScope is declared last because it takes the addresses of the two containers above it. It is
// therefore destroyed first, so the process-wide pointers are put back while FInvoices and
// FCurrencies still exist.
class LegacyFiles : public ::testing::Test {
protected:
  // The body runs after the members are built, so the process-wide currency pointer already leads
  // to FCurrencies when the defaults go in. Documents read by the tests look their currency up
  // there.
  LegacyFiles() { FCurrencies.SetDefault(); }

  // The message of the failure of reading `bytes` as "invoices.dat"; empty when it loads.
  std::string InvoicesFailure(const std::string& bytes) {
    // Only the format exception is caught, so a failure of another kind reaches the test framework
    // instead of passing for a message. A format failure without text comes back as "(empty)",
    // since an empty result means that the bytes loaded.
    try {
      FInvoices.LoadFromBytes(bytes);
    } catch (const ELegacy_InvalidStreamFormat& e) {
      return e.Message().empty() ? "(empty)" : e.Message();
    }
    return {};
  }

  std::string Folder() { return FFolder.Path(); }

  tvx::testing::TTempFolder FFolder{"tvx_legacy_files"};
  TLegacy_CurrencyContainer FCurrencies;
  TLegacy_InvoiceContainer FInvoices;
  TLegacy_GlobalContainersScope FScope{&FInvoices, &FCurrencies, nullptr, nullptr};
};

TEST_F(LegacyFiles, FrameHasReservedBytesFrom160) {
  const FProduct product;
  for (const char* versign : {"QM151KWZ07", "QM160KWZ07"}) {
    const std::string bytes = ContainerFile(versign, {ProductRecord(product, versign)});
    // The signature and record count take 14 bytes, and QM160KWZ07 adds 8 reserved ones. The
    // records therefore start at byte 14 in the QM151KWZ07 file and at byte 22 in the QM160KWZ07
    // one.
    EXPECT_EQ(bytes.size(),
              14 + (std::string_view(versign) == "QM160KWZ07" ? 8 : 0) + ProductRecord(product, versign).size());
    TLegacy_ProductContainer products;
    products.LoadFromBytes(bytes);
    ASSERT_EQ(products.Count(), 1);
    EXPECT_EQ(products.getFirst()->FName, "Widget");
    // Both versions expect the same signature here, so after a load the container does not report
    // the one its file carried.
    EXPECT_EQ(products.VersionSignature(), "QM182XAR09");
  }
  // The reserved bytes are skipped whatever they hold.
  std::string bytes = ContainerFile("QM160KWZ07", {ProductRecord(product, "QM160KWZ07")});
  // Offset 14 is the first reserved byte. A reader that failed to skip these 8 would take 0xFF
  // bytes for the start of the product record.
  bytes.replace(14, 8, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
  TLegacy_ProductContainer products;
  products.LoadFromBytes(bytes);
  EXPECT_EQ(products.Count(), 1);
}

TEST_F(LegacyFiles, LoadsEveryDocumentOfEveryVersion) {
  for (const std::string& versign : FixtureSignatures()) {
    TLegacy_InvoiceContainer invoices;
    invoices.LoadFromBytes(EveryDocumentFile(versign));
    // Slips and forms are records of their own from QM180KWZ08 on. Such a file holds 10 invoices
    // at positions 0 to 9, then the cash-in slip at 10, the cash-out slip at 11 and the form at
    // 12; an older file ends after the tenth.
    const bool payments = Legacy_RequireFileVersion("QM180KWZ08", versign);
    ASSERT_EQ(invoices.Count(), payments ? 13 : 10) << versign;
    EXPECT_EQ(invoices.InvoiceCount(), 10);
    EXPECT_EQ(invoices.PaymentCount(), payments ? 3 : 0);
    const TLegacy_DocumentType expected[] = {
        dtVatInvoice,      dtVatMpInvoice,  dtRRInvoice,   dtCrtInvoice, dtCrtNote, dtProFormaInvoice, dtReceipt,
        dtInternalInvoice, dtMarginInvoice, dtDailyReport, dtCashIn,     dtCashOut, dtRemittance};
    for (int i = 0; i < invoices.Count(); ++i) EXPECT_EQ(invoices.getPointer(i)->FDocumentType, expected[i]) << i;
    auto* first = dynamic_cast<TLegacy_BasicInvoice*>(invoices.getFirst());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAttachedCount(), payments ? 2 : 0) << versign;
    if (payments) {
      // Stored positions are resolved within the container being read. The process-wide Invoices
      // still points at the fixture's FInvoices here, so a look-up through it would not give these
      // records.
      EXPECT_EQ(first->FKP, invoices.getPointer(10));
      EXPECT_EQ(first->FRemittance, invoices.getPointer(12));
      EXPECT_EQ(first->FKP->Parent(), first);
      // The slip takes its amount from the invoice.
      EXPECT_EQ(first->FKP->GetAmount(), AbsCurr(first->GetPayableAmount()));
    }
  }
}

TEST_F(LegacyFiles, DamagedInvoiceFilesFailNamingTheFault) {
  const std::string v = "QM180KWZ08";
  const std::string invoice = Typed(1, RegularInvoiceRecord({}, v));
  FPayment slip;
  FRegular attached;
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Message;
  };
  // A position of -1 means that no slip is stored, which lets withKP(-1, 1) pass the cash-in check
  // and fail on the cash-out position alone.
  const auto withKP = [&](std::int32_t kp, std::int32_t kw = -1) {
    FRegular d;
    d.KP = kp;
    d.KW = kw;
    return Typed(1, RegularInvoiceRecord(d, v));
  };
  FRegular formAtSlip;
  formAtSlip.KP = 1;
  const std::string kw = Typed(12, PaymentReceiptRecord(slip, v));
  const std::string kp = Typed(11, PaymentReceiptRecord(slip, v));
  // Record numbers in the messages count from 1, but stored positions count from 0. In a file of 7
  // records position 6 is therefore the last one and 7 lies beyond the file, while position 1 of 2
  // is the second record. With two invoices both naming position 2, the first takes the slip and
  // the failure is reported for record 2. Giving ContainerFile a separate count announces more
  // records than follow: with 5 announced and 3 held, reading stops at the fourth.
  const Case cases[] = {
      {"5 announced, 3 held", ContainerFile(v, 5, {invoice, invoice, invoice}),
       "document record 4 of 5: the file ends"},
      {"type byte 14", ContainerFile(v, {invoice, Typed(14, RegularInvoiceRecord({}, v))}),
       "document record 2 of 2: document type byte 14 at byte"},
      {"type byte 0", ContainerFile(v, {Typed(0, "")}), "document type byte 0"},
      {"KP position 7 of 7", ContainerFile(v, {withKP(7), invoice, invoice, invoice, invoice, invoice, kp}),
       "document record 1 of 7: cash-in slip position 7 of 7: beyond the file"},
      {"KP position on a form", ContainerFile(v, {withKP(1), Typed(13, RemittanceRecord({}, v))}),
       "cash-in slip position 1 of 2: holds another"},
      {"KW at the KP position", ContainerFile(v, {withKP(1), kw}), "cash-in slip position 1 of 2: holds another"},
      {"KP at the KW position", ContainerFile(v, {withKP(-1, 1), kp}), "cash-out slip position 1 of 2: holds another"},
      {"slip on an invoice", ContainerFile(v, {withKP(1), invoice}), "holds another kind"},
      {"two invoices, one slip", ContainerFile(v, {withKP(2), withKP(2), kp}),
       "document record 2 of 3: cash-in slip position 2 of 3: belongs to another invoice already"},
      {"unknown signature", ContainerFile("QM190XAR10", {}), "unknown version signature at byte 0"},
  };
  for (const Case& c : cases) {
    const std::string message = InvoicesFailure(c.Bytes);
    // Searching for a part of the message leaves out the byte offsets, which depend on record
    // sizes. If a damaged file loads after all, the message is empty, nothing is found and the
    // case fails.
    EXPECT_NE(message.find(c.Message), std::string::npos) << c.Name << ": " << message;
  }
}

TEST_F(LegacyFiles, RefusesNumbersThatAreNoNumbers) {
  const std::string v = "QM182XAR09";
  FRegular nanQuantity;
  nanQuantity.Lines[0].Quantity.Value = std::numeric_limits<double>::quiet_NaN();
  FRegular farDate;
  // 1e300 is a finite number, so a check for NaN or infinity would let it through; the date needs
  // a range check of its own.
  farDate.DateOfIssue = 1e300;
  EXPECT_NE(
      InvoicesFailure(ContainerFile(v, {Typed(1, RegularInvoiceRecord(nanQuantity, v))})).find("real that is not"),
      std::string::npos);
  EXPECT_NE(InvoicesFailure(ContainerFile(v, {Typed(1, RegularInvoiceRecord(farDate, v))})).find("date outside"),
            std::string::npos);
}

TEST_F(LegacyFiles, AnnouncedLinesNeedTheirBytesAndStayWithinTheBound) {
  FRegular noLines;
  noLines.Lines.clear();
  const std::string record = RegularInvoiceRecord(noLines, "QM182XAR09");
  // A regular invoice without lines ends in its 16-bit line count, low byte first, so overwriting
  // the last two bytes announces lines that do not follow. For 10000, which is 0x2710, they become
  // 0x10 and 0x27. Each call patches a fresh copy of the record.
  auto announcing = [&](std::uint16_t count) {
    std::string bytes = record;
    bytes[bytes.size() - 2] = static_cast<char>(count & 0xFF);
    bytes[bytes.size() - 1] = static_cast<char>(count >> 8);
    return InvoicesFailure(ContainerFile("QM182XAR09", {Typed(1, bytes)}));
  };
  // As many lines as a document may hold, in a record of a few bytes: the first missing one fails.
  std::string message = announcing(kLegacyDocumentLineLimit);
  EXPECT_NE(message.find("line 1 of 10000 missing"), std::string::npos) << message;
  // More is refused as such, before any line is read.
  for (const std::uint16_t count : {std::uint16_t{kLegacyDocumentLineLimit + 1}, std::uint16_t{65535}}) {
    message = announcing(count);
    EXPECT_NE(message.find("document of " + std::to_string(count) + " lines, more than 10000"), std::string::npos)
        << message;
  }
}

TEST_F(LegacyFiles, TranslatesEmbeddedRemittanceForms) {
  const std::string v = "QM161KWZ07";
  FRegular fixed;
  // Amounts are stored in ten-thousandths, so 250000 becomes the 25 expected of the translated
  // form below.
  fixed.OldForm = {.Amount = 250000, .Title = "za towar", .Type = 0, .Recipient = 1, .PrintWithDoc = 0};
  FRegular fromInvoice; // the embedded amount -1: the invoice's own
  FRegular attached = fromInvoice;
  const std::string file =
      ContainerFile(v, {Typed(1, RegularInvoiceRecord(fixed, v)), Typed(1, RegularInvoiceRecord(fromInvoice, v)),
                        Typed(5, CrtNoteRecord({}, v)), Typed(10, DailyReportRecord({}, v))});
  FInvoices.LoadFromBytes(file);
  // The second invoice has a form already.
  auto* second = dynamic_cast<TLegacy_BasicInvoice*>(FInvoices.getPointer(1));
  // Add hands the form to the container, which owns its records from then on; Attach only links it
  // to the invoice. Both are needed: the first makes it count as a payment, the second makes
  // TranslateRemittances pass over this invoice.
  auto* own = new TLegacy_RemittanceForm;
  FInvoices.Add(own);
  second->Attach(own);
  // Both counts are taken after the hand-made form went in, so the later differences show just
  // what the translation adds. Of the 4 records read, only the first invoice gets a form: the
  // second has one, and the credit note and the daily report yield none.
  const int payments = FInvoices.PaymentCount();
  const int count = FInvoices.Count();
  FInvoices.TranslateRemittances();
  ASSERT_EQ(FInvoices.Count(), count + 1);
  EXPECT_EQ(FInvoices.PaymentCount(), payments + 1);
  auto* form = dynamic_cast<TLegacy_RemittanceForm*>(FInvoices.getLast());
  ASSERT_NE(form, nullptr);
  auto* first = dynamic_cast<TLegacy_BasicInvoice*>(FInvoices.getFirst());
  EXPECT_EQ(first->FRemittance, form);
  EXPECT_EQ(form->Parent(), first);
  EXPECT_EQ(form->FPaymentMode, pmCash);
  EXPECT_EQ(form->FFormPurpose, fpPostal);
  EXPECT_FALSE(form->FPrintWithParent);
  EXPECT_EQ(form->FAgreement, "za towar");
  EXPECT_EQ(form->GetAmount(), C(25));
  EXPECT_EQ(form->GetCurrencyRecord(), first->FCurrencyRecord);
  EXPECT_EQ(form->GetRemitter(), first->GetPayer()->GetPaymentDocString());
  EXPECT_EQ(form->FDateOfIssue, first->FDateOfIssue);

  // An embedded amount of -1 makes a form that takes the invoice's amount.
  TLegacy_InvoiceContainer again;
  // The nested scope is declared after `again`, so it ends first and the fixture's containers are
  // back in place before `again` is destroyed.
  TLegacy_GlobalContainersScope scope(&again, &FCurrencies, nullptr, nullptr);
  again.LoadFromBytes(ContainerFile(v, {Typed(1, RegularInvoiceRecord(fromInvoice, v))}));
  again.TranslateRemittances();
  auto* taken = dynamic_cast<TLegacy_RemittanceForm*>(again.getLast());
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(taken->FAmountFromParent);
  EXPECT_EQ(taken->GetAmount(), AbsCurr(dynamic_cast<TLegacy_BasicInvoice*>(again.getFirst())->GetPayableAmount()));
}

TEST_F(LegacyFiles, CurrencyFileHomeCurrencyAndDefaults) {
  TLegacy_CurrencyContainer currencies;
  const std::string empty = Folder() + "/currencies.dat";
  // A file of zero bytes has no signature to check and takes the OnEmptyFile path, which fills in
  // the defaults. A file with a header and no records, as below, is a different case.
  WriteWholeFile(empty, "", 0600);
  currencies.LoadFromFile(empty);
  ASSERT_EQ(currencies.Count(), 15);
  EXPECT_EQ(currencies.getPointer(5)->FISOCode, "HUF");
  EXPECT_EQ(currencies.getPointer(5)->FExchangeDenominator, 100);
  EXPECT_EQ(currencies.getPointer(1)->FSign, "\x80");
  EXPECT_EQ(currencies.FindByISOCode("ron"), currencies.getLast());

  // With a record count of 0 the reader still puts the home currency in, so one currency remains.
  // The 15 from the previous load are gone, as loading replaces the content.
  currencies.LoadFromBytes(ContainerFile("QM182XAR09", {}));
  ASSERT_EQ(currencies.Count(), 1);
  EXPECT_EQ(currencies.getFirst()->FISOCode, "PLN");
  EXPECT_EQ(currencies.getFirst()->FEnglishSingular, "zloty");

  currencies.LoadFromBytes(ContainerFile("QM161KWZ07", {CurrencyRecord({}, "QM161KWZ07")}));
  ASSERT_EQ(currencies.Count(), 2);
  EXPECT_EQ(currencies.FindByISOCode("Eur"), currencies.getLast());

  // A damaged file leaves the defaults behind.
  EXPECT_THROW(currencies.LoadFromBytes(ContainerFile("QM161KWZ07", 2, {CurrencyRecord({}, "QM161KWZ07")})),
               ELegacy_InvalidStreamFormat);
  EXPECT_EQ(currencies.Count(), 15);
  EXPECT_THROW(currencies.LoadFromBytes(ContainerFile("QM999", {})), ELegacy_InvalidStreamFormat);
  EXPECT_EQ(currencies.Count(), 15);
  // A file that cannot be read raises EFileError and not the format exception, so a caller that
  // handles only damaged content will not catch it.
  EXPECT_THROW(currencies.LoadFromFile(Folder() + "/missing.dat"), EFileError);
}

TEST_F(LegacyFiles, FileFailuresNameTheFile) {
  const std::string path = Folder() + "/invoices.dat";
  WriteWholeFile(path, ContainerFile("QM180KWZ08", 1, {}), 0600);
  try {
    FInvoices.LoadFromFile(path);
    // Reached only if the load succeeds; without it a missing exception would let the test pass
    // unnoticed.
    ADD_FAILURE();
  } catch (const ELegacy_InvalidStreamFormat& e) {
    // Byte 22 is the end of the header, 14 bytes and the 8 reserved ones, where the first
    // announced record should start.
    EXPECT_EQ(e.Message(), path + ": document record 1 of 1: the file ends at byte 22");
  }
  TLegacy_CustomerContainer customers;
  const std::string customersPath = Folder() + "/customers.dat";
  WriteWholeFile(customersPath, ContainerFile("QM140KWZ06", {EntityRecord({}, "QM140KWZ06")}), 0600);
  customers.LoadFromFile(customersPath);
  ASSERT_EQ(customers.Count(), 1);
  EXPECT_EQ(customers.getFirst()->FComment, "remark");
}

TEST_F(LegacyFiles, ArchiveReadsItsSections) {
  const std::string v = "QM150KWZ06";
  // The code "ABC" is written into the archive's own currency section, so the document can be
  // matched to that record below. The home currency comes first there, which makes the count 2 and
  // puts "ABC" last.
  const std::string currencies = ContainerFile(v, {CurrencyRecord({.ISOCode = "ABC"}, v)});
  FRegular d;
  d.ISOCode = "ABC";
  const std::string documents = ContainerFile(v, {Typed(1, RegularInvoiceRecord(d, v))});
  // The products section has another version than its neighbours, which works because each section
  // is read by its own signature.
  const std::string products = ContainerFile("QM182XAR09", {ProductRecord({}, "QM182XAR09")});
  const std::string customers = ContainerFile(v, {EntityRecord({}, v), EntityRecord({}, v)});

  TLegacy_BackupArchive archive;
  // The sections follow in a fixed order: currencies, documents, products, customers. Currencies
  // have to precede the documents, which look theirs up while being read. The presence bytes are
  // ordered differently, with products second and customers third.
  archive.LoadFromBytes(Archive({1, 1, 1, 1}, 39500, {currencies, documents, products, customers}));
  ASSERT_TRUE(archive.FCurrencies && archive.FInvoices && archive.FProducts && archive.FCustomers);
  EXPECT_EQ(archive.FDateTime, 39500);
  EXPECT_EQ(archive.FCurrencies->Count(), 2);
  ASSERT_EQ(archive.FInvoices->Count(), 1);
  // The documents found their currency in the archive's own container, and the global one is back.
  EXPECT_EQ(archive.FInvoices->getFirst()->FCurrencyRecord, archive.FCurrencies->getLast());
  EXPECT_EQ(LegacyData::Currencies, &FCurrencies);
  EXPECT_EQ(archive.FProducts->Count(), 1);
  EXPECT_EQ(archive.FCustomers->Count(), 2);

  // Documents and currencies are read only as a pair: with the fourth byte 0, neither section is
  // expected, although the first byte is 1. The same archive object is loaded again, so the
  // containers of the previous load must be dropped for these two pointers to be null.
  archive.LoadFromBytes(Archive({1, 1, 1, 0}, 39500, {products, customers}));
  EXPECT_FALSE(archive.FInvoices);
  EXPECT_FALSE(archive.FCurrencies);
  EXPECT_EQ(archive.FProducts->Count(), 1);
  EXPECT_EQ(archive.FCustomers->Count(), 2);

  archive.LoadFromBytes(Archive({2, 0, 0, 0}, 39500, {}));
  EXPECT_FALSE(archive.FInvoices || archive.FProducts || archive.FCustomers || archive.FCurrencies);

  TLegacy_BackupTable table;
  table.Products = std::make_unique<TLegacy_ProductContainer>();
  table.Customers = std::make_unique<TLegacy_CustomerContainer>();
  // Only products are in both the archive and the table. Restore moves that container over,
  // leaving the archive's pointer null, and keeps the table's empty customer container as it was.
  archive.LoadFromBytes(Archive({0, 1, 0, 0}, 39500, {products}));
  archive.Restore(table);
  EXPECT_EQ(table.Products->Count(), 1);
  EXPECT_FALSE(archive.FProducts);
  EXPECT_EQ(table.Customers->Count(), 0);
  archive.Clear();
}

TEST_F(LegacyFiles, ArchiveRefusesAnotherSignature) {
  TLegacy_BackupArchive archive;
  EXPECT_THROW(archive.LoadFromBytes(Archive({0, 0, 0, 0}, 0, {}, "QM150KWZ06BCX")), ELegacy_InvalidStreamFormat);
  // A plain container file starts with a section signature, which is not accepted as the signature
  // of an archive.
  EXPECT_THROW(archive.LoadFromBytes(ContainerFile("QM150KWZ06", {})), ELegacy_InvalidStreamFormat);
  // A failing documents section puts the global currencies back.
  const std::string v = "QM150KWZ06";
  // The currencies section loads with no records, then the documents section announces 3 and holds
  // none. The failure thus comes while the process-wide pointer leads to the archive's currencies,
  // which must not outlast the load.
  EXPECT_THROW(archive.LoadFromBytes(Archive({1, 0, 0, 1}, 0, {ContainerFile(v, {}), ContainerFile(v, 3, {})})),
               ELegacy_InvalidStreamFormat);
  EXPECT_EQ(LegacyData::Currencies, &FCurrencies);
}

// Written without the fixture, whose own scope would already have set the pointers; here they
// start out null, which the last check relies on.
TEST(LegacyScope, PutsTheContainersBack) {
  TLegacy_CurrencyContainer outer;
  TLegacy_CurrencyContainer inner;
  {
    TLegacy_GlobalContainersScope first(nullptr, &outer, nullptr, nullptr);
    try {
      TLegacy_GlobalContainersScope second(nullptr, &inner, nullptr, nullptr);
      EXPECT_EQ(LegacyData::Currencies, &inner);
      // Unwinding destroys `second` before the handler is entered, so the outer container is back
      // by the time the code after the catch runs.
      throw ELegacy_InvalidStreamFormat("stop");
    } catch (const ELegacy_InvalidStreamFormat&) {
    }
    EXPECT_EQ(LegacyData::Currencies, &outer);
  }
  EXPECT_EQ(LegacyData::Currencies, nullptr);
}

} // namespace

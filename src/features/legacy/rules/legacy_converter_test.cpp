// The converter over a company folder of old files written by the fixture writer, and over old
// backup archives: what is converted, what is asked, the progress, and all or nothing.
#include "features/legacy/rules/legacy_converter.h"

#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/testing/named_pipe.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/data/data_object_factory.h"
#include "core/data/payment_documents.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "core/storage/storage_journal.h"
#include "core/translation/testing/language_fixture.h"
#include "features/legacy/rules/legacy_stream.h"
#include "features/legacy/rules/testing/legacy_fixture_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace tvx::legacy::testing;
using tvx::TPromptKind;
using tvx::testing::TScriptedPrompter;

namespace {

// The record writers and the container writer both take a signature, and the tests pass the same
// one to both, so a file's records match its head. The cases that depend on the signature pass
// their own instead.
constexpr std::string_view kNewest = "QM182XAR09";

// Gives bare records, not a file: the caller wraps them with ContainerFile. The names count from
// 0, so three records are "Customer 0" to "Customer 2".
std::vector<std::string> Customers(int count) {
  std::vector<std::string> records;
  for (int i = 0; i < count; ++i)
    records.push_back(EntityRecord(FEntity{.Name = "Customer " + std::to_string(i)}, kNewest));
  return records;
}

// Bare product records to be wrapped by ContainerFile or put into an archive, named from "Product
// 0" on, so no two in a file share a name.
std::vector<std::string> Products(int count) {
  std::vector<std::string> records;
  for (int i = 0; i < count; ++i)
    records.push_back(ProductRecord(FProduct{.Name = "Product " + std::to_string(i)}, kNewest));
  return records;
}

// Fails the n-th insert, as a store that refuses an object.
class TFailingConverter : public TLegacyConverter {
public:
  // The number counts calls to StoreObjectTree from 1, not old records. The count runs on over
  // several conversions by the same object, so a test that expects the failure in a later load
  // depends on how many calls came before.
  explicit TFailingConverter(int failAt) : FFailAt(failAt) {}
  void StoreObjectTree(TBasicDataObject& object) override {
    // Throws before the base method runs, so this object is not stored while the earlier ones
    // already are: the converter has something to undo. The plain Exception lets the tests see
    // which type the converter turns it into. Because the test is for equality, later calls go
    // through again.
    if (++FInserts == FFailAt) throw Exception("the store refused an object");
    TLegacyConverter::StoreObjectTree(object);
  }

private:
  int FFailAt;
  int FInserts = 0;
};

// Store, settings and ports are shared by the whole program, so each test starts from a store with
// just the built-in tables, empty document remarks and a temporary folder of its own, and the
// shared state is put back afterwards.
class LegacyConverterTest : public ::testing::Test {
protected:
  // The order matters: the store is reset before its clock is set and its tables are filled, and
  // Folder is set before Use() copies it into the converter.
  void SetUp() override {
    Qmdataspace::RegisterQmDataObjectFactory();
    Dbstorage::ResetDBStorage();
    // A clock that stands still keeps the times the store takes from it equal, so two results of
    // Saved() can be compared byte for byte.
    Dbstorage::DBStorage().Clock = [] { return 45358.5; };
    // ConvertOldDataFiles expects a store that holds the built-in tables and nothing else.
    Dbstorage::FillDefaultTables();
    Folder = FScratch.Path();
    Use(Converter);
    Settings().DocumentRemarks().clear();
  }
  void TearDown() override {
    // The loaders the tests provide capture the fixture, or a converter local to the test that is
    // gone by now. The port is withdrawn first so that nothing can call them any more; this also
    // runs after tests that provided none.
    tvx::Ports().Withdraw(Dbstorage::kLegacyArchiveLoaderPort);
    Dbstorage::ResetDBStorage();
    Settings().DocumentRemarks().clear();
  }

  // Needed for each converter a test creates itself: with an empty DataFolder it would look in the
  // current company's folder, and without the Prompter a damaged file would end the conversion.
  // The converter keeps a pointer to the fixture's prompter.
  void Use(TLegacyConverter& converter) {
    converter.DataFolder = Folder.string();
    converter.Prompter = &Prompter;
  }
  // Tests write the same name several times in a row and count on the new bytes replacing the old
  // ones.
  void Write(const std::string& name, const std::string& bytes) {
    WriteWholeFile((Folder / name).string(), bytes, 0600);
  }
  std::string Path(const std::string& name) const { return (Folder / name).string(); }
  // The whole store as one string. Equal strings before and after a refused or failed conversion
  // show that nothing was left behind, whatever the object type.
  static std::string Saved() {
    std::string stream;
    Dbstorage::DBStorage().SaveToStream(stream, false);
    return stream;
  }
  static uint32_t Count(TObjectType type) { return Dbstorage::DBStorage().Count(type); }

  // Declared first, so it is destroyed last, after the converter that points into it by path.
  tvx::testing::TTempFolder FScratch{"tvx_legacy_convert"};
  std::filesystem::path Folder;
  // Shown() gathers the questions over the whole test, so a second conversion's question is found
  // at the back. Declared before Converter, it also outlives the converter's pointer to it.
  TScriptedPrompter Prompter;
  TLegacyConverter Converter;
};

} // namespace

// One folder is taken through the states step by step, each Write building on the files left by
// the one before, so the steps cannot be reordered.
TEST_F(LegacyConverterTest, ConversionIsNeededOnlyBesideAMissingOrEmptyStorageFile) {
  EXPECT_FALSE(Converter.IsConversionNeeded()) << "no old file";
  Write("products.dat", ContainerFile(kNewest, Products(1)));
  EXPECT_TRUE(Converter.IsConversionNeeded()) << "no storage file";
  Write(MyApp().DataFile(), "");
  EXPECT_TRUE(Converter.IsConversionNeeded()) << "an empty storage file";
  Write(MyApp().DataFile(), "x");
  EXPECT_FALSE(Converter.IsConversionNeeded()) << "a storage file of one byte";
  // Emptied again, so that the journal written next is the one difference from the earlier state
  // in which conversion was needed.
  Write(MyApp().DataFile(), "");
  Write(Dbstorage::TStorageJournal::JournalFileOf(MyApp().DataFile()), "TVXJRNL1");
  EXPECT_FALSE(Converter.IsConversionNeeded()) << "an empty storage file with changes saved beside it";
}

TEST_F(LegacyConverterTest, OnlyProductsGiveProductsAndTheirEntries) {
  Write("products.dat", ContainerFile(kNewest, Products(3)));
  Write(MyApp().DataFile(), "");
  // Counted after the default tables were filled. No currencies.dat is written here, so the
  // conversion has no reason to change the number.
  const uint32_t currencies = Count(otCurrency);
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  EXPECT_EQ(Count(otProduct), 3u);
  EXPECT_EQ(Count(otProductsDirItem), 3u);
  EXPECT_EQ(Count(otCustomer), 0u);
  EXPECT_EQ(Count(otBasicDocument) + Count(otRegularInvoice), 0u);
  EXPECT_EQ(Count(otCurrency), currencies) << "the built-in currency table stays";
  // The entry refers to its product by id, kept as a property and read here as text. The id must
  // be that of a product in the store, not merely a number other than zero.
  const auto* entry = Dbstorage::DBStorage().ContainerByType(otProductsDirItem)->GetObject(0);
  EXPECT_TRUE(
      Dbstorage::DBStorage().Exists(otProduct, std::stoul(entry->PropertyById(PRODUCTSDIRITEM_PRODUCT)->AsText())));
  // The storage file was created empty above and still is: the conversion fills the store in
  // memory, and saving it is a separate step for the caller.
  EXPECT_EQ(ReadWholeFile(Path(MyApp().DataFile())), "") << "nothing is written";
}

TEST_F(LegacyConverterTest, DamagedCustomersAskWhetherToGoOn) {
  Write("products.dat", ContainerFile(kNewest, Products(2)));
  // The count of 3 with a single record behind it is what makes this file damaged; the record
  // itself is sound.
  Write("customers.dat", ContainerFile(kNewest, 3, Customers(1)));
  Write("invoices.dat", EveryDocumentFile(kNewest));
  const std::string before = Saved();
  // The last argument is the answer to give: false is No, which must stop the whole conversion
  // although the other two files are good.
  Prompter.Expect(TPromptKind::Question, "INIT", "InvalidLegacyFilePrompt", false);
  EXPECT_FALSE(Converter.ConvertOldDataFiles());
  EXPECT_EQ(Saved(), before) << "No: the store stays as it was";
  EXPECT_FALSE(std::filesystem::exists(Folder / MyApp().DataFile()));

  // The same converter and store are used again. That works because the No left the store with the
  // built-in tables alone.
  Prompter.Expect(TPromptKind::Question, "INIT", "InvalidLegacyFilePrompt", true);
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  ASSERT_EQ(Prompter.Shown().size(), 2u);
  EXPECT_EQ(Prompter.Shown().back().Args.at(0), Path("customers.dat"));
  // Going on drops the damaged file as a whole: even the one readable customer gets no entry,
  // while the products and documents convert.
  EXPECT_EQ(Count(otCustomersDirItem), 0u);
  EXPECT_EQ(Count(otProductsDirItem), 2u);
  EXPECT_EQ(Count(otRegularInvoice), 4u);
}

TEST_F(LegacyConverterTest, UnreadableFileNamesTheFailure) {
  // A directory under the file's name exists but cannot be read as a file. Unlike removed
  // permissions, this also fails for a test run by root.
  std::filesystem::create_directory(Folder / "customers.dat");
  Write("products.dat", ContainerFile(kNewest, Products(1)));
  Prompter.Expect(TPromptKind::Question, "INIT", "InaccessibleLegacyFilePrompt", true);
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  ASSERT_EQ(Prompter.Shown().size(), 1u);
  // The question for an unreadable file has three arguments, the last being the reason for the
  // failure, which must not be empty.
  ASSERT_EQ(Prompter.Shown().back().Args.size(), 3u);
  EXPECT_FALSE(Prompter.Shown().back().Args[2].empty());
  EXPECT_EQ(Count(otProduct), 1u);
}

// A named pipe in an old data file's place is no file: it is refused at once, whatever would be
// written into it, with the message saying so, and the other files convert.
TEST_F(LegacyConverterTest, ANamedPipeForAnOldDataFileIsRefusedAtOnce) {
  // The reason is checked by its Polish words further down, so the language must be active before
  // the conversion makes the message and stay so until the end of the test.
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  // The pipe offers two good customer records, so the count of 0 customers below shows that its
  // content was not taken.
  const tvx::testing::TNamedPipe pipe(Path("customers.dat"), ContainerFile(kNewest, Customers(2)));
  Write("products.dat", ContainerFile(kNewest, Products(1)));
  Prompter.Expect(TPromptKind::Question, "INIT", "InaccessibleLegacyFilePrompt", true);
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  ASSERT_EQ(Prompter.Shown().size(), 1u);
  ASSERT_EQ(Prompter.Shown().back().Args.size(), 3u);
  EXPECT_NE(Prompter.Shown().back().Args[2].find("nie jest to zwykły plik"), std::string::npos)
      << Prompter.Shown().back().Args[2];
  EXPECT_EQ(Count(otCustomer), 0u);
  EXPECT_EQ(Count(otProduct), 1u);
}

TEST_F(LegacyConverterTest, TransferFormsQuestionBySignature) {
  struct TCase {
    const char* Signature;
    bool Asked;
  };
  // Of these signatures just the first leads to the question. The null case stands for a folder
  // without invoices.dat, where the conversion still succeeds and asks nothing.
  for (const TCase& c : {TCase{"QM150KWZ06", true}, TCase{"QM180KWZ08", false}, TCase{"QM182XAR09", false},
                         TCase{"QM120KWZ06", false}, TCase{nullptr, false}}) {
    // A new store for each case, or the form created in the first case would be counted in the
    // following ones.
    Dbstorage::ResetDBStorage();
    Dbstorage::FillDefaultTables();
    // Without this the null case would convert the file of the case before it. On the first turn
    // there is nothing to remove, which std::filesystem::remove reports by its result, not by
    // throwing.
    std::filesystem::remove(Folder / "invoices.dat");
    if (c.Signature)
      Write("invoices.dat", ContainerFile(c.Signature, {Typed(1, RegularInvoiceRecord({}, c.Signature))}));
    int asked = 0;
    // Set anew on each turn because it captures that turn's counter. It answers yes, so a question
    // asked shows up as a stored form as well.
    Converter.AskTranslateRemittances = [&] {
      ++asked;
      return true;
    };
    ASSERT_TRUE(Converter.ConvertOldDataFiles()) << (c.Signature ? c.Signature : "missing");
    EXPECT_EQ(asked, c.Asked ? 1 : 0) << (c.Signature ? c.Signature : "missing");
    // Creating the forms gives the invoice a bank-transfer form of its own.
    EXPECT_EQ(Count(otRemittanceForm), c.Asked ? 1u : 0u) << (c.Signature ? c.Signature : "missing");
  }
}

TEST_F(LegacyConverterTest, ProgressAtEveryTenthAndTheLast) {
  Write("customers.dat", ContainerFile(kNewest, Customers(25)));
  std::vector<std::pair<unsigned, unsigned>> calls;
  // FProgressCallback is a plain function pointer and takes no lambda with captures, so the lambda
  // reaches the local vector through this static. It is assigned separately because a static's
  // initializer runs once only, and a repeated run of the test would keep the address of a dead
  // vector.
  static std::vector<std::pair<unsigned, unsigned>>* seen = nullptr;
  seen = &calls;
  Converter.FProgressCallback = [](TLegacyConverter&, unsigned done, unsigned total) {
    seen->emplace_back(done, total);
  };
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  using TCalls = std::vector<std::pair<unsigned, unsigned>>;
  // With 25 records the calls come at 10 and 20 as multiples of ten and at 25 as the last; a total
  // of 30 would not give 30 twice.
  EXPECT_EQ(calls, (TCalls{{10, 25}, {20, 25}, {25, 25}}));
  EXPECT_EQ(Count(otCustomer), 25u);
  EXPECT_EQ(Count(otCustomersDirItem), 25u);
}

TEST_F(LegacyConverterTest, AttachedSlipsAndFormsGoWithTheirInvoice) {
  // The first invoice holds the KP at 10 and the form at 12; the KW at 11 stands alone.
  Write("invoices.dat", EveryDocumentFile(kNewest));
  std::vector<unsigned> calls;
  static std::vector<unsigned>* seen = nullptr;
  seen = &calls;
  Converter.FProgressCallback = [](TLegacyConverter&, unsigned done, unsigned) { seen->push_back(done); };
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  // The file holds 13 records: ten documents, two slips and one form.
  EXPECT_EQ(Converter.FTotal, 13u);
  EXPECT_EQ(Converter.FDone, 13u) << "the invoice counts 3, its slip and form are not counted again";
  // The first invoice brings the count to 3 and the next seven documents to 10, which is reported.
  // The last two make 12, and the KW brings it to 13 without a call, so the final count is not
  // reported here.
  EXPECT_EQ(calls, std::vector<unsigned>{10}) << "the stand-alone KW makes no progress call";
  EXPECT_EQ(Count(otPaymentReceipt), 2u);
  EXPECT_EQ(Count(otRemittanceForm), 1u);
  EXPECT_EQ(Count(otRegularInvoice), 4u);
  EXPECT_EQ(Count(otReceipt) + Count(otRRInvoice) + Count(otMarginInvoice) + Count(otCrtNote) + Count(otCrtInvoice) +
                Count(otDailyReport),
            6u);
  // The KW is a document of kind 12 of its own; the KP belongs to the first invoice.
  std::vector<uint32_t> kinds;
  const auto* slips = Dbstorage::DBStorage().ContainerByType(otPaymentReceipt);
  const auto* headers = Dbstorage::DBStorage().ContainerByType(otBasicDocumentData);
  for (uint32_t i = 0; i < slips->Count(); ++i) {
    const TBasicDataObject& slip = *slips->GetObject(i);
    // A slip keeps its document data in a separate header object: BASICDOCUMENT_DATA holds the
    // header's id, and the kind is read from the header.
    const TBasicDataObject* header = headers->FindById(std::stoul(slip.PropertyById(BASICDOCUMENT_DATA)->AsText()));
    ASSERT_NE(header, nullptr);
    const uint32_t kind = std::stoul(header->PropertyById(BASICDOCUMENTDATA_DOCUMENT_TYPE)->AsText());
    kinds.push_back(kind);
    // The text "0" means no link to an invoice. Comparing the two conditions checks both slips at
    // once: kind 11 must have a link and kind 12 must not.
    EXPECT_EQ(slip.PropertyById(PAYMENTRECEIPT_INVOICE_DATA)->AsText() != "0", kind == 11);
  }
  // Sorted so that the test does not depend on the order in which the slips were stored.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<uint32_t>{11, 12}));
}

// The document windows refuse a slip numbered as its own document or as the other slip: such a
// slip gets its kind's mark before its number, and the conversion names it; the others keep theirs.
TEST_F(LegacyConverterTest, ASlipNumberedAsItsDocumentGetsANumberOfItsOwn) {
  FRegular first, second;
  // Slips are tied to invoices by their position in the file, counted from 0: position 1 is `own`,
  // and 3 and 4 are the two slips after the second invoice. Reordering the records written below
  // means changing these numbers.
  first.KP = 1;
  second.SerialNo = "FV 2/2008";
  second.KP = 3;
  second.KW = 4;
  FPayment own, clashing, alsoClashing;
  own.SerialNo = "KP 5/2008";
  clashing.SerialNo = "fv 2/2008"; // compared as the windows compare, without regard to case
  // This number matches both the invoice and, apart from case, the other slip. The different marks
  // put before the two make them distinct again.
  alsoClashing.SerialNo = "FV 2/2008";
  Write("invoices.dat", ContainerFile(kNewest, {Typed(1, RegularInvoiceRecord(first, kNewest)),
                                                Typed(11, PaymentReceiptRecord(own, kNewest)),
                                                Typed(1, RegularInvoiceRecord(second, kNewest)),
                                                Typed(11, PaymentReceiptRecord(clashing, kNewest)),
                                                Typed(12, PaymentReceiptRecord(alsoClashing, kNewest))}));
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  std::vector<std::string> numbers;
  const auto* slips = Dbstorage::DBStorage().ContainerByType(otPaymentReceipt);
  const auto* headers = Dbstorage::DBStorage().ContainerByType(otBasicDocumentData);
  // If no slip was stored the container may be null; the loop is then skipped and the comparison
  // below fails instead of the test crashing.
  for (uint32_t i = 0; slips && i < slips->Count(); ++i) {
    const TBasicDataObject* header =
        headers->FindById(std::stoul(slips->GetObject(i)->PropertyById(BASICDOCUMENT_DATA)->AsText()));
    ASSERT_NE(header, nullptr);
    numbers.push_back(header->PropertyById(BASICDOCUMENTDATA_SERIAL_NO)->AsText());
  }
  std::sort(numbers.begin(), numbers.end());
  // In byte order after sorting. The old number follows the mark unchanged, small letters
  // included.
  EXPECT_EQ(numbers, (std::vector<std::string>{"KP 5/2008", "KP fv 2/2008", "KW FV 2/2008"}));
  ASSERT_EQ(Converter.RenumberedSlips.size(), 2u);
  EXPECT_EQ(Converter.RenumberedSlips[0].Document, "FV 2/2008");
  EXPECT_EQ(Converter.RenumberedSlips[0].Slip, "KP fv 2/2008");
  EXPECT_EQ(Converter.RenumberedSlips[1].Slip, "KW FV 2/2008");
  // A conversion without such slips names none.
  Dbstorage::DBStorage().ClearAll();
  // The second conversion, too, must start from a store with the built-in tables alone. The
  // converter is the same one, so its list of two slips has to be emptied by the conversion
  // itself.
  Dbstorage::FillDefaultTables();
  Write("invoices.dat", ContainerFile(kNewest, {Typed(1, RegularInvoiceRecord(first, kNewest)),
                                                Typed(11, PaymentReceiptRecord(own, kNewest))}));
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  EXPECT_TRUE(Converter.RenumberedSlips.empty());
}

TEST_F(LegacyConverterTest, AFailingInsertLeavesEverythingAsItWas) {
  Write("products.dat", ContainerFile(kNewest, Products(60)));
  Write("customers.dat", ContainerFile(kNewest, Customers(60)));
  Write("invoices.dat", EveryDocumentFile(kNewest));
  const std::string products = ReadWholeFile(Path("products.dat"));
  const std::string invoices = ReadWholeFile(Path("invoices.dat"));
  const std::string before = Saved();
  // Late enough that many objects are already stored when it fails. Which file is being converted
  // then depends on the file order and the calls made per record, so the check below accepts any
  // of the three.
  TFailingConverter failing(100);
  Use(failing);
  try {
    failing.ConvertOldDataFiles();
    ADD_FAILURE() << "no failure";
  } catch (const ELegacyConversionFailed& failure) {
    // The text of the store's own exception is carried over into ELegacyConversionFailed.
    EXPECT_STREQ(failure.what(), "the store refused an object");
    // The old file whose records were being converted, for the user's message.
    const std::string file = failure.File();
    EXPECT_TRUE(file == Path("customers.dat") || file == Path("products.dat") || file == Path("invoices.dat")) << file;
  }
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(std::filesystem::exists(Folder / MyApp().DataFile()));
  // The old files are unchanged as well, which is what lets the second conversion below start
  // again from them.
  EXPECT_EQ(ReadWholeFile(Path("products.dat")), products);
  EXPECT_EQ(ReadWholeFile(Path("invoices.dat")), invoices);
  // And the conversion works once the store takes everything.
  ASSERT_TRUE(Converter.ConvertOldDataFiles());
  EXPECT_EQ(Count(otProductsDirItem), 60u);
}

TEST_F(LegacyConverterTest, RemarksMoveOnceAndLeaveTheSettingsOnlyWhenWritten) {
  // The last remark ends in a two-byte UTF-8 letter, to show that text beyond ASCII arrives
  // unchanged.
  Settings().DocumentRemarks() = {"first", "second", "trzeci \xC5\x82"};
  int writes = 0;
  // The result is true because entries were added, even though the callback reports that writing
  // failed.
  EXPECT_TRUE(Converter.MigrateDocumentRemarks([&] {
    ++writes;
    return false;
  }));
  EXPECT_EQ(Count(otMemoDictItem), 3u);
  EXPECT_EQ(Settings().DocumentRemarks().size(), 3u) << "not written: the settings keep them";
  // Refused before the callback is called, so `writes` stays at 1. The entries of the first
  // attempt remain in the store and prevent a second copy.
  EXPECT_FALSE(Converter.MigrateDocumentRemarks([&] { return ++writes, true; })) << "the dictionary has entries";
  EXPECT_EQ(Count(otMemoDictItem), 3u);
  EXPECT_EQ(writes, 1);

  // Empties the dictionary while the settings still hold the three remarks, so the move can be
  // made again, this time with a successful write.
  Dbstorage::ResetDBStorage();
  EXPECT_TRUE(Converter.MigrateDocumentRemarks([&] { return ++writes, true; }));
  EXPECT_TRUE(Settings().DocumentRemarks().empty());
  const auto* entries = Dbstorage::DBStorage().ContainerByType(otMemoDictItem);
  ASSERT_EQ(entries->Count(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    // The value of kDocumentRemarksDictionary as text.
    EXPECT_EQ(entries->GetObject(i)->PropertyById(MEMODICTITEM_DICTID)->AsText(), "1");
  }
  // The third remark is the third entry: the move keeps the order of the settings' list.
  EXPECT_EQ(entries->GetObject(2)->PropertyById(MEMODICTITEM_VALUE)->AsText(), "trzeci \xC5\x82");
  EXPECT_FALSE(Converter.MigrateDocumentRemarks([&] { return ++writes, true; })) << "nothing left to move";
}

TEST_F(LegacyConverterTest, ArchiveOfProductsReplacesTheStore) {
  tvx::Ports().Provide<Dbstorage::TLegacyArchiveLoader>(
      Dbstorage::kLegacyArchiveLoaderPort, [this](std::string_view s) { Converter.LoadLegacyBackupArchive(s); });
  // Gives the store something to lose. An archive replaces what is there, while
  // ConvertOldDataFiles starts from the built-in tables.
  Qmdataspace::TCustomer previous;
  previous.Name.SetAsText("Previous company's customer");
  Dbstorage::DBStorage().Insert(previous);
  const uint32_t currencies = Count(otCurrency);
  // The four flags tell which containers follow, in the order currencies, products, customers,
  // documents; here the products alone.
  Write("old.bck", Archive({0, 1, 0, 0}, 39500, {ContainerFile(kNewest, Products(4))}));
  // The store's ordinary loading is used, which hands an old archive to the loader provided at the
  // port.
  Dbstorage::DBStorage().LoadFromFile(Path("old.bck"));
  EXPECT_EQ(Count(otCustomer), 0u);
  EXPECT_EQ(Count(otProduct), 4u);
  EXPECT_EQ(Count(otProductsDirItem), 4u);
  EXPECT_EQ(Count(otCurrency), currencies);
}

// An old backup archive's slip numbered as its invoice is numbered anew on that road too, and the
// notice names it beside its invoice.
TEST_F(LegacyConverterTest, AnArchivesSlipNumberedAsItsInvoiceIsNumberedAnewAndNamed) {
  tvx::Ports().Provide<Dbstorage::TLegacyArchiveLoader>(
      Dbstorage::kLegacyArchiveLoaderPort, [this](std::string_view s) { Converter.LoadLegacyBackupArchive(s); });
  // The first and last flags are set, so the currencies container must come before the documents
  // in the list.
  Write("old.bck", Archive({1, 0, 0, 1}, 39500,
                           {ContainerFile(kNewest, {CurrencyRecord({}, kNewest)}), EveryDocumentFile(kNewest)}));
  Dbstorage::DBStorage().LoadFromFile(Path("old.bck"));
  EXPECT_EQ(Count(otRegularInvoice), 4u);
  EXPECT_EQ(Count(otPaymentReceipt), 2u);
  // Two slips are stored but one is renumbered: the KW stands alone and has no document whose
  // number it could repeat.
  ASSERT_EQ(Converter.RenumberedSlips.size(), 1u);
  EXPECT_EQ(Converter.RenumberedSlips[0].Document, "FV 1/2008");
  EXPECT_EQ(Converter.RenumberedSlips[0].Slip, "KP FV 1/2008");
  tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  const std::string told = RenumberedSlipsText(Converter.RenumberedSlips);
  // The notice ends its lines with CR LF and gives each slip as the document's number, a colon and
  // the new number.
  EXPECT_NE(told.find("(dokument: nowy numer dowodu):\r\nFV 1/2008: KP FV 1/2008\r\n"), std::string::npos) << told;
}

TEST_F(LegacyConverterTest, DamagedOrUnconvertibleArchiveKeepsThePreviousData) {
  Qmdataspace::TCustomer previous;
  previous.Name.SetAsText("Previous company's customer");
  Dbstorage::DBStorage().Insert(previous);
  const std::string before = Saved();
  // One converter serves both loads and its count is not reset between them, so the third call
  // falls in the second load as long as the damaged archive is refused before anything is stored.
  TFailingConverter failing(3);
  tvx::Ports().Provide<Dbstorage::TLegacyArchiveLoader>(
      Dbstorage::kLegacyArchiveLoaderPort, [&](std::string_view s) { failing.LoadLegacyBackupArchive(s); });
  std::string damaged = Archive({0, 1, 0, 0}, 39500, {ContainerFile(kNewest, Products(4))});
  // Cuts off the end, so the archive starts well and breaks only when its last bytes are read.
  damaged.resize(damaged.size() - 5);
  EXPECT_THROW(Dbstorage::DBStorage().LoadFromStream(damaged), ECorruptedStorage);
  EXPECT_EQ(Saved(), before);
  // This archive is sound and fails only while being stored. The loader reports that as
  // ECorruptedStorage too, not as the ELegacyConversionFailed that ConvertOldDataFiles raises.
  EXPECT_THROW(
      Dbstorage::DBStorage().LoadFromStream(Archive({0, 1, 0, 0}, 39500, {ContainerFile(kNewest, Products(4))})),
      ECorruptedStorage)
      << "the third insert fails";
  EXPECT_EQ(Saved(), before);
}

// An archive whose documents hold more lines than the reader takes is refused as too large, naming
// the bound, not as damaged; the store keeps what it held.
TEST_F(LegacyConverterTest, AnArchiveOfTooManyLinesIsToldTooLargeAndKeepsThePreviousData) {
  Qmdataspace::TCustomer previous;
  previous.Name.SetAsText("Previous company's customer");
  Dbstorage::DBStorage().Insert(previous);
  const std::string before = Saved();
  tvx::Ports().Provide<Dbstorage::TLegacyArchiveLoader>(
      Dbstorage::kLegacyArchiveLoaderPort, [this](std::string_view s) { Converter.LoadLegacyBackupArchive(s); });
  FRegular full;
  // Each document is filled exactly to the bound for one document, so the bound that is broken is
  // the one for the whole file.
  full.Lines.assign(kLegacyDocumentLineLimit, FRegLine{});
  const std::string document = Typed(1, RegularInvoiceRecord(full, kNewest));
  // The division rounds down, so one document more always passes the file's bound: with 1000000
  // lines allowed and, say, 300000 for a document, 3 + 1 documents hold 1200000.
  const std::vector<std::string> documents(kLegacyFileLineLimit / kLegacyDocumentLineLimit + 1, document);
  const std::string archive =
      Archive({1, 0, 0, 1}, 39500, {ContainerFile(kNewest, {}), ContainerFile(kNewest, documents)});
  try {
    Dbstorage::DBStorage().LoadFromStream(archive);
    ADD_FAILURE() << "an archive of too many lines was read";
  } catch (const EStorageTooLarge& e) {
    // The exception carries the bound as a number besides the text, and it must be the file's
    // bound, not the document's.
    EXPECT_EQ(e.Limit(), kLegacyFileLineLimit);
    EXPECT_NE(e.Message().find("more than 1000000 document lines"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Saved(), before);
}

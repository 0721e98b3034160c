// The online backup model: the listing's XML, the check value, the password rule; against the
// fake service over a test company: a stored database on the service and restored, a damaged
// archive refused with the store unchanged, a settings archive between its events, deletion.
#include "features/backup/rules/online_backup.h"

#include "app/fixture/road_services.h"
#include "app/main/app_saving.h"
#include "core/base/settings.h"
#include "core/basics/testing/temp_folder.h"
#include "core/data/cached_tables.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/network/object_services.h"
#include "core/objects/object_exceptions.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "core/storage/multi_storage.h"
#include "core/storage/storage_journal.h"
#include "core/storage/zip_stream.h"
#include "core/textconv/base64.h"
#include "core/translation/testing/language_fixture.h"
#include "features/backup/rules/testing/online_backup_service.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace tvx::backup;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using tvx::backup::testing::FieldOf;
using tvx::backup::testing::TOnlineBackupService;
using tvx::backup::testing::TPostedFields;
namespace fs = std::filesystem;

namespace {

// The storage clock returns this fixed time, so times written to the store do not depend on when
// the tests run.
const TDateTime kOnlineBackupSaveTime = EncodeDate(2024, 3, 15) + EncodeTime(10, 0, 0);

// The root name can be changed, to try another spelling or a wrong root.
std::string Listing(const std::string& inner, const char* root = "remotefolder") {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + root + ">" + inner + "</" + root + ">";
}

void ReadListing(TRemoteFolder& folder, const std::string& text) {
  // The root is accepted in any case here. The document lives only as long as this function, so
  // the folder has to take what it needs during ReadXml.
  const TServiceXml xml(text, "remotefolder", /*anyCase=*/true);
  folder.ReadXml(xml.Root());
}

// Ten entities, each ten of the one before, used in an attribute of an item.
std::string BillionLaughs(const std::string& doctype) {
  // The caller passes everything up to and including the doctype keyword, so that different
  // openings can be tried with the same entities.
  std::string text = doctype + " remotefolder [<!ENTITY lol0 \"lol\">";
  for (int i = 1; i <= 9; ++i) {
    text += "<!ENTITY lol" + std::to_string(i) + " \"";
    // Each level refers ten times to the one before: lol1 stands for 10 copies of "lol", lol2 for
    // 100 and lol9 for 10^9, about 3 GB, from a text of under a thousand characters.
    for (int n = 0; n < 10; ++n) text += "&lol" + std::to_string(i - 1) + ";";
    text += "\">";
  }
  return text + "]><remotefolder><item name=\"&lol9;\"/></remotefolder>";
}

// The creation time is left out and the text ends with a blank, so each case can add its own time
// and further attributes.
constexpr const char* kItem = R"(name="a1" appname="Tarvenix" appcode="TVX" size="10" transfersize="20" )";

TEST(OnlineBackupXml, ListingAnswers) {
  // One folder is used for all readings of this test, to show what a new listing replaces and what
  // it leaves.
  TRemoteFolder folder;
  ReadListing(folder,
              Listing(std::string("<ITEM ") + kItem + R"(creationtime="2024-03-15 10:20"/>)" + "<item " + kItem +
                          R"(creationtime="2024-03-15" filetype="2" locked="3" folder="7" )" + R"(description=")" +
                          tvx::textconv::Base64Encode("Przed zmianą cen") + R"("/>)" +
                          R"(<Structure><subfolder id="1" name="" parent="-1"/><subfolder id="7" name="Rok 2024" )"
                          R"(parent="1"/><subfolder id="8" name="bez rodzica"/><SUBFOLDER id="9" name="x" )"
                          R"(parent="1"/></Structure>)",
                      "RemoteFolder"));
  // The item written in capitals counts like the other one. The first carries only the required
  // attributes, the second all the optional ones too.
  ASSERT_EQ(folder.Count(), 2u);
  const TRemoteArchive& first = *folder.Archive(0);
  EXPECT_EQ(first.FFileType, 1) << "without a file type: a database";
  EXPECT_EQ(first.FFolder, 0);
  EXPECT_FALSE(first.FLocked);
  // The first item has a time of day, the second a date alone; both forms must be readable.
  EXPECT_DOUBLE_EQ(first.FCreationTime, EncodeDate(2024, 3, 15) + EncodeTime(10, 20, 0));
  EXPECT_EQ(first.FSize, 10);
  EXPECT_EQ(first.FTransferSize, 20);
  const TRemoteArchive& second = *folder.Archive(1);
  EXPECT_EQ(second.FFileType, 2);
  EXPECT_TRUE(second.FLocked);
  EXPECT_EQ(second.FFolder, 7);
  EXPECT_EQ(second.FDescription, "Przed zmianą cen");
  // Of the four subfolders, number 8 has no parent and number 9 is written in capitals, which
  // leaves 1 and 7. Case matters here, though not for items.
  ASSERT_EQ(folder.Structure().Count(), 2u) << "an incomplete subfolder and another case are skipped";
  EXPECT_EQ(folder.Structure().Root()->FId, 1);
  EXPECT_EQ(folder.Structure().Subfolder(1)->FName, "Rok 2024");

  // No structure keeps the subfolders; an item without a required attribute ends the listing,
  // the items before it kept.
  EXPECT_THROW(ReadListing(folder, Listing(std::string("<item ") + kItem + R"(creationtime="2024-01-01"/>)" +
                                           R"(<item name="b" appname="x"/>)")),
               EDatabaseError);
  // The two archives of the first listing are gone, and only the item before the faulty one is
  // there.
  EXPECT_EQ(folder.Count(), 1u);
  EXPECT_EQ(folder.Structure().Count(), 2u);

  struct Bad {
    const char* What;
    std::string Text;
  };
  const Bad bad[] = {
      {"another root", Listing("", "archive")},
      {"not XML", "FAIL"},
      {"an entity declared", "<!DOCTYPE remotefolder [<!ENTITY x \"y\">]><remotefolder>&x;</remotefolder>"},
      // Expanded while parsing, this would grow to 10^9 copies of "lol" in an attribute value.
      {"entities doubling into an attribute", BillionLaughs("<?xml version=\"1.0\"?>\n<!-- x -->\n<!doctype")},
      {"the same after a comment naming no type", BillionLaughs("<!-- <remotefolder> --><!DOCTYPE")},
  };
  // A text that cannot be used must end in the same exception whatever is wrong with it. The
  // entity cases vary what stands before the declaration: nothing, an XML header with a comment,
  // or a comment that contains a root tag.
  for (const Bad& b : bad) EXPECT_THROW(ReadListing(folder, b.Text), EDatabaseError) << b.What;
}

TEST(OnlineBackupXml, RetrieveAndRemindAnswers) {
  // The length is given because the data starts with a zero byte, at which a plain C string would
  // end and leave nothing to test.
  const std::string data("\x00\x01zip", 5);
  // The first contents is valid Base64 too, so the result shows which of the two was chosen and
  // not merely which could be decoded.
  EXPECT_EQ(ReadArchiveAnswer("<archive><contents>AAA=</contents><contents>" + tvx::textconv::Base64Encode(data) +
                              "</contents></archive>"),
            data)
      << "the last contents count";
  // An archive without contents is an empty answer, while an empty contents element is an error,
  // as the bad cases below show.
  EXPECT_EQ(ReadArchiveAnswer("<archive/>"), "");
  // An archive's Base64 is one text node above the parser's own limit of ten megabytes, here in
  // lines as a mail encoder writes them (the parser takes it in pieces).
  const std::string large(9 << 20, 'z');
  std::string lines;
  const std::string base64 = tvx::textconv::Base64Encode(large);
  // The text is cut into 165565 lines, the last one of 48 characters. The breaks between them must
  // not reach the decoded data.
  for (std::size_t at = 0; at < base64.size(); at += 76) lines += base64.substr(at, 76) + "\r\n";
  EXPECT_EQ(ReadArchiveAnswer("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<archive><contents>" + lines +
                              "</contents></archive>"),
            large);
  // In order: a root in the wrong case, contents without text, contents that are not Base64, and
  // an element that is never closed. Unlike the listing, this answer has its root name matched
  // exactly.
  for (const char* bad : {"<Archive><contents>AA==</contents></Archive>", "<archive><contents/></archive>",
                          "<archive><contents>!!</contents></archive>", "<archive>"})
    EXPECT_THROW(ReadArchiveAnswer(bad), EDatabaseError) << bad;
  // As with the archive, the last element counts, a root without children gives an empty text, and
  // the case of the root matters.
  EXPECT_EQ(
      ReadRemindPasswordAnswer("<remindpassword><message>a</message><message>Wysłano.</message></remindpassword>"),
      "Wysłano.");
  EXPECT_EQ(ReadRemindPasswordAnswer("<remindpassword/>"), "");
  EXPECT_THROW(ReadRemindPasswordAnswer("<RemindPassword/>"), EDatabaseError);
}

TEST(OnlineBackupRules, CheckValueSamplesEvenlySpacedBytes) {
  std::string ten, thousand;
  int tenSum = 0, sampled = 0;
  for (int i = 0; i < 10; ++i) {
    // The values 200 to 209 do not fit a signed char, so the expected sum holds only if the bytes
    // are read as unsigned.
    ten += static_cast<char>(200 + i);
    tenSum += 200 + i;
  }
  for (int i = 0; i < 1000; ++i) {
    thousand += static_cast<char>(i % 251);
    // For 1000 bytes every third one is expected to count, from index 0 to 999, which makes 334
    // samples.
    if (i % 3 == 0) sampled += i % 251;
  }
  // All ten bytes of the short text count: the sum is 2045, and 2045 % 255 is 5.
  EXPECT_EQ(ArchiveCheckValue(ten), tenSum % 255);
  // The samples add up to 41584, which leaves 19. A sum over all the bytes, or a remainder by 256,
  // would be a different calculation from the one expected here.
  EXPECT_EQ(ArchiveCheckValue(thousand), sampled % 255);
  EXPECT_EQ(ArchiveCheckValue(""), 0);
}

TEST(OnlineBackupRules, StrongPasswords) {
  struct Case {
    const char* Password;
    bool Strong;
  };
  // The cases pin the rule from both sides: "Abcdefg1" passes with 8 characters, "Abcdef1" fails
  // with 7, and a missing capital, small letter or digit fails as well. The password with \x7f is
  // written as two literals because "ef" would otherwise be read as more hex digits of the escape.
  const Case cases[] = {
      {"Abcdefg1", true},
      {"abcdefg1", false},
      {"ABCDEFG1", false},
      {"Abcdefgh", false},
      {"Abc1!@#[", true},
      {"Abcd efg1", false},
      {"Abcdefg1~", false},
      {"Abcdefg1`", false},
      {"Abcdéfg1", false},
      {"Abcde1\t", false},
      {"Ab1_{}|:", true},
      {"Abcde1", false},
      {"Abcdef1", false},
      {"Abc\x7f"
       "efg1",
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsStrongBackupPassword(c.Password), c.Strong) << c.Password;
}

// A base address gets the endpoint's path; the endpoint's whole address is taken as it is, never
// with the path twice.
TEST(OnlineBackupRules, EndpointFromTheServiceAddress) {
  struct Case {
    const char* Typed;
    const char* Endpoint;
  } const cases[] = {
      {" https://kopie.example.pl/ ", "https://kopie.example.pl/programs/onlinebackup/server.php"},
      {"https://kopie.example.pl/tvx", "https://kopie.example.pl/tvx/programs/onlinebackup/server.php"},
      {"https://kopie.example.pl/programs/onlinebackup/server.php",
       "https://kopie.example.pl/programs/onlinebackup/server.php"},
      {" https://kopie.example.pl:8443/programs/onlinebackup/server.php/ ",
       "https://kopie.example.pl:8443/programs/onlinebackup/server.php"},
  };
  // Blanks around the address and a slash at its end are dropped, while a port or a folder in it
  // is kept.
  for (const Case& c : cases) EXPECT_EQ(OnlineBackupEndpoint(c.Typed), c.Endpoint) << c.Typed;
  // An empty result means the address is refused. Plain http is refused even with the full
  // endpoint path, and https without a host is no address.
  for (const char* refused : {"", "http://kopie.example.pl", "https://", "ftp://x",
                              "http://kopie.example.pl/programs/onlinebackup/server.php"})
    EXPECT_EQ(OnlineBackupEndpoint(refused), "") << refused;
}

// The model over a test company in a folder of its own, its client on the stand-in service.
class OnlineBackupModel : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Service = new TOnlineBackupService; }
  static void TearDownTestSuite() {
    delete Service;
    Service = nullptr;
  }
  void SetUp() override {
    EnsureApplication();
    Folder = FScratch.Path() + "/";
    Network::InstallObjectServices();
    Qmdataspace::RegisterQmDataObjectFactory();
    Queries::InstallSelectExecutor();
    Qmdataspace::ResetCachedTables();
    // The settings, storage and journal are shared by the whole program, so they are made anew
    // before each test and again in TearDown.
    RecreateSettings();
    ResetMultiStorage();
    MultiStorage().SetProgramFolder(Folder);
    MultiStorage().SetMode(TMultiStorage::kModeSingle);
    Dbstorage::ResetStorageJournal();
    Dbstorage::ResetDBStorage();
    // Set after the storage has been reset and before the company is built, so that building
    // already runs with the fixed time.
    Dbstorage::DBStorage().Clock = [] { return kOnlineBackupSaveTime; };
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    // A failure here leaves SetUp, and the test body is not run on a store that was never saved.
    ASSERT_TRUE(SaveWholeDataFile(/*silent=*/true));

    Service->Reset();
    // The client is prepared for the service before the model gets it, and the login comes last,
    // when address, user and version are set. Its post is the first one the service sees in each
    // test.
    Service->Prepare(Client);
    Model.SetClient(&Client);
    Model.FServiceURL = Service->Endpoint();
    Model.FLogin = "jan";
    Model.FClientVersion = "TVX100";
    Model.FLanguage = 0;
    Model.Login();
  }
  void TearDown() override {
    ResetMultiStorage();
    Dbstorage::ResetStorageJournal();
    Dbstorage::ResetDBStorage();
    RecreateSettings();
  }
  static std::string Stream() {
    std::string stream;
    // Saved without zipping, so that two stores can be compared byte for byte.
    Dbstorage::DBStorage().SaveToStream(stream, /*zip=*/false);
    return stream;
  }
  static void AddCustomer(const std::string& name) {
    // The customer goes straight into the storage, which is enough to make its stream differ from
    // an earlier one.
    Qmdataspace::TCustomer customer;
    customer.Name.SetAsText(name);
    Dbstorage::DBStorage().Insert(customer);
  }
  // Finds the first archive of the type, or null if the listing has none. The pointer leads into
  // the model's current listing, so it is fetched after ListRemoteFolder.
  TRemoteArchive* ArchiveOfType(int32_t type) {
    for (uint32_t i = 0; i < Model.RemoteFolder().Count(); ++i)
      if (Model.RemoteFolder().Archive(i)->FFileType == type) return Model.RemoteFolder().Archive(i);
    return nullptr;
  }

  static TOnlineBackupService* Service;
  TFakeServices Fakes;
  TActiveLanguage Language{kGuiPolishPart1};
  tvx::app::testing::TRoadServices Program;
  TOnlineBackupClient Client;
  // The model keeps a pointer to Client. Members are destroyed in reverse order, so Client has to
  // stay declared before it.
  TOnlineBackup Model;
  tvx::testing::TTempFolder FScratch{"tvx-onlinebackup-model"};
  std::string Folder;
};

TOnlineBackupService* OnlineBackupModel::Service = nullptr;

TEST_F(OnlineBackupModel, AStoredDatabaseIsTheZippedStreamAndRestoresAnEqualStore) {
  const std::string before = Stream();
  Model.StoreData();
  Model.ListRemoteFolder();
  TRemoteArchive* archive = ArchiveOfType(1);
  ASSERT_NE(archive, nullptr);
  const std::vector<TPostedFields> posts = Service->Posts();
  // At least the login, the store and the listing have been posted; without this check the index
  // below could fall outside the list.
  ASSERT_GE(posts.size(), 3u);
  const TPostedFields& store = posts[posts.size() - 2]; // the store, before the listing
  std::vector<std::string> names;
  for (const auto& field : store) names.push_back(field.first);
  // The order of the fields is checked as well as their names. The session comes last because the
  // client adds it to its copy of the finished request.
  EXPECT_EQ(names,
            (std::vector<std::string>{"obckfld_action", "obckfld_controlsum", "obckfld_archivesize",
                                      "obckfld_archivecontent", "obckfld_appcode", "obckfld_filetype", "PHPSESSID"}));
  // If decoding fails, the text becomes empty and the next check reports it, instead of value()
  // throwing.
  std::string stored = tvx::textconv::Base64Decode(FieldOf(store, "obckfld_archivecontent")).value_or("");
  ASSERT_TRUE(Dbstorage::IsZipStream(stored));
  // The size and the check value belong to the zipped bytes, not to their Base64 form, which is a
  // third longer.
  EXPECT_EQ(FieldOf(store, "obckfld_archivesize"), std::to_string(stored.size()));
  EXPECT_EQ(FieldOf(store, "obckfld_controlsum"), std::to_string(ArchiveCheckValue(stored)));
  // Unpacks in place, so the comparison is between what was sent and the plain stream taken before
  // storing.
  Dbstorage::UnzipStream(stored);
  EXPECT_EQ(stored, before);

  // The store has to change first; otherwise a restore that did nothing would pass as well.
  AddCustomer("Dopisany po kopii");
  ASSERT_NE(Stream(), before);
  std::vector<std::string> events;
  Model.FOnBeforeRestore = [&](TOnlineBackup&, TRemoteArchive& a) { events.push_back("before " + a.FName); };
  Model.FOnAfterRestore = [&](TOnlineBackup&, TRemoteArchive& a) { events.push_back("after " + a.FName); };
  // The name is copied before the restore, so the comparison afterwards does not depend on the
  // archive object.
  const std::string name = archive->FName;
  EXPECT_TRUE(Model.RetrieveArchive(*archive));
  EXPECT_EQ(Stream(), before);
  EXPECT_EQ(events, (std::vector<std::string>{"before " + name, "after " + name}));
  EXPECT_EQ(Model.LastRestore(), TRestoreResult::Restored);
}

TEST_F(OnlineBackupModel, ADamagedArchiveLeavesTheStoreUnchanged) {
  Service->Set(R"({"archives": [{"name": "zly.bck", "filetype": 1, "data": "UEsDBGJyb2tlbg=="}]})");
  Model.ListRemoteFolder();
  ASSERT_EQ(Model.RemoteFolder().Count(), 1u);
  // Taken before the attempt, to show that the failed restore has not left a partly loaded store
  // behind.
  const std::string before = Stream();
  int after = 0;
  Model.FOnAfterRestore = [&](TOnlineBackup&, TRemoteArchive&) { ++after; };
  EXPECT_THROW(Model.RetrieveArchive(*Model.RemoteFolder().Archive(0)), ECorruptedStorage);
  EXPECT_EQ(Stream(), before);
  // The event after a restore stands for success, so it must not come when the archive was
  // refused.
  EXPECT_EQ(after, 0);
}

TEST_F(OnlineBackupModel, ASettingsArchiveRestoresBetweenItsEventsUnlessStopped) {
  // "Alfa" goes into the archive and "Beta" is set afterwards, so the seller's name tells which
  // settings are in force at each step.
  Settings().SetSellerName("Alfa");
  Model.StoreSettings();
  Settings().SetSellerName("Beta");
  Model.ListRemoteFolder();
  TRemoteArchive* archive = ArchiveOfType(2);
  ASSERT_NE(archive, nullptr);

  std::vector<std::string> order;
  Model.FOnBeforeRestore = [&](TOnlineBackup&, TRemoteArchive&) {
    order.push_back("before " + Settings().SellerName());
  };
  Model.FOnAfterRestore = [&](TOnlineBackup&, TRemoteArchive&) { order.push_back("after " + Settings().SellerName()); };
  Model.FOnArchiveRetrieved = [&](TOnlineBackup&, TRemoteArchive&, const std::string& data, bool& proceed) {
    // Finding "[HEAD]" shows that the event gets the settings as readable text, already decoded.
    order.push_back(data.find("[HEAD]") != std::string::npos ? "retrieved" : "retrieved without head");
    // Stops the restore. Neither of the other two events may follow, and the settings must stay at
    // "Beta".
    proceed = false;
  };
  EXPECT_FALSE(Model.RetrieveArchive(*archive));
  EXPECT_EQ(order, (std::vector<std::string>{"retrieved"}));
  EXPECT_EQ(Settings().SellerName(), "Beta");

  order.clear();
  // Without a handler nothing stops the restore, so the same archive now goes through.
  Model.FOnArchiveRetrieved = nullptr;
  EXPECT_TRUE(Model.RetrieveArchive(*archive));
  // The first event still sees the old settings and the second one the restored ones, so the
  // change lies between them.
  EXPECT_EQ(order, (std::vector<std::string>{"before Beta", "after Alfa"}));
  EXPECT_EQ(Settings().SellerName(), "Alfa");
}

TEST_F(OnlineBackupModel, DeletingTwoSendsTheirNamesInOrderAndRemovesBoth) {
  Service->Set(R"({"archives": [{"name": "a"}, {"name": "b"}, {"name": "c"}]})");
  Model.ListRemoteFolder();
  ASSERT_EQ(Model.RemoteFolder().Count(), 3u);
  // Picked against the order of the listing, "c" before "a", so the names sent show that the order
  // of the choice is kept.
  TRemoteArchive* chosen[] = {Model.RemoteFolder().Archive(2), Model.RemoteFolder().Archive(0)};
  Model.DeleteArchives(chosen, 2);
  ASSERT_EQ(Model.RemoteFolder().Count(), 1u);
  EXPECT_EQ(Model.RemoteFolder().Archive(0)->FName, "b");
  // The names travel in a single field of one post, separated by semicolons.
  EXPECT_EQ(FieldOf(Service->Posts().back(), "obckfld_filename"), "c;a");

  // A refused send changes nothing here.
  TRemoteArchive* left = Model.RemoteFolder().Archive(0);
  // Code 23 is not one of the codes for a lost session, so the client does not log in again and
  // the refusal reaches the caller.
  Service->Script(R"({"fail": 23, "message": "Plik jest chroniony przed usunięciem."})");
  EXPECT_THROW(Model.DeleteArchive(left), EDatabaseError);
  EXPECT_EQ(Model.RemoteFolder().Count(), 1u);
  Model.LockArchive(left);
  // The lock shows on the model's own object before the folder is listed again.
  EXPECT_TRUE(left->FLocked);
  Model.SetArchiveDescription(*left, "Opis ąę");
  // Listing again reads both changes back from the service, which shows that they were sent and
  // not just set in the model. The Polish letters must survive the trip there and back.
  Model.ListRemoteFolder();
  EXPECT_TRUE(Model.RemoteFolder().Archive(0)->FLocked);
  EXPECT_EQ(Model.RemoteFolder().Archive(0)->FDescription, "Opis ąę");
  EXPECT_EQ(Model.RemindPassword(), "Nowe hasło wysłano na adres konta.");
}

} // namespace

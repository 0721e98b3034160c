// Tests of the settings object: defaults, an older settings file, every section's keys and clamps,
// the e-mail templates and password, the numbering templates and the layout templates.
#include "core/base/settings.h"

#include "core/base/fiscal_registry.h"
#include "core/base/text_lookup.h"
#include "core/basics/testing/read_file.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fiscal handler that keeps one value of its own section.
class TRecordingHandler : public TFiscalDeviceHandler {
public:
  // The section follows the name: the one name compared here maps to NOVITUS and any other to
  // EMUFISCAL, so the handler named "Broken" shares a section with the "EmuFiscal" one. That
  // causes no clash because a failing handler throws before it touches its section.
  TRecordingHandler(std::string name, bool fails = false)
      : TFiscalDeviceHandler(&FiscalDevice(), name, name == "Novitus" ? "NOVITUS" : "EMUFISCAL"), FFails(fails) {}
  // Also serves as the fallback in ReadFromIni, so an INI text without a Port key leaves the
  // present value standing.
  std::string Port = "none";
  void ReadFromIni(const TDBSafeMemIniFile& ini) override {
    // Thrown before the assignment, so Port keeps its value. The settings object has to catch this
    // and go on with the next registered handler.
    if (FFails) throw Exception("damaged section");
    Port = ini.ReadString(Section(), "Port", Port);
  }
  void WriteToIni(TDBSafeMemIniFile& ini) override {
    // Thrown before the first write, so a failing handler adds nothing to the saved text.
    if (FFails) throw Exception("cannot write");
    ini.WriteString(Section(), "Port", Port);
  }

private:
  // Repeats the mapping in the constructor. The two must stay in step, or the handler would
  // announce one section to its base class and read another.
  std::string Section() const { return FName == "Novitus" ? "NOVITUS" : "EMUFISCAL"; }
  bool FFails;
};

// Gives each test a memory secret store, an empty fiscal registry, a fixed clock and a temporary
// folder of its own. Tests that load or save go through these global ports, so a test in this
// document should use the fixture even when it names none of them.
class SettingsTest : public ::testing::Test {
protected:
  // Optional, so that the replacement starts in SetUp and ends at a chosen point in TearDown, not
  // whenever the members happen to be destroyed.
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  std::optional<tvx::TScopedPort<std::shared_ptr<TSecretStore>>> SecretsPort;
  void SetUp() override {
    auto store = std::make_shared<TMemorySecretStore>();
    // The raw pointer has to be taken before the move two lines below empties the local shared
    // pointer.
    FStore = store.get();
    SecretsPort.emplace(kSecretStorePort, std::move(store));
    // Handler numbers in the tests count from the first registered handler, so leftovers of an
    // earlier test would shift them.
    RecreateFiscalDevice();
    // Saved text carries its creation time. With the clock standing at 2025-01-02 03:04:05, two
    // saves can be compared byte for byte, and the written time can be checked literally.
    FClock.emplace(kClockPort, [] { return EncodeDate(2025, 1, 2) + EncodeTime(3, 4, 5); });
    // mkdtemp replaces the six X characters in place and creates the folder, so it needs a
    // writable buffer; hence a named string and data() instead of a temporary.
    std::string pattern = (fs::temp_directory_path() / "tvx_settings_XXXXXX").string();
    FFolder = mkdtemp(pattern.data());
  }
  // The fiscal device is made anew here as well, so that handlers registered by a test do not
  // reach the next one. The secret store's port goes last, and FStore must not be used after that.
  void TearDown() override {
    fs::remove_all(FFolder);
    FClock.reset();
    RecreateFiscalDevice();
    SecretsPort.reset();
  }
  // The settings loaded from INI text (UTF-8, CR LF added).
  static std::unique_ptr<TMySettings> Loaded(const std::string& text) {
    // Loading starts from a freshly constructed object, so a key absent from the text shows either
    // the constructor's default or what a load makes of a missing key.
    auto settings = std::make_unique<TMySettings>();
    settings->FromString(text);
    return settings;
  }

  // Not owned: the store belongs to the shared pointer handed to SecretsPort, and this pointer is
  // good only while that port is in place.
  TMemorySecretStore* FStore = nullptr;
  fs::path FFolder;
};

} // namespace

// A company whose settings hold no e-mail section gets the built-in templates in the GUI's language;
// the templates a file holds stay as they were written.
TEST_F(SettingsTest, TheBuiltInEmailTemplatesSpeakTheGuiLanguage) {
  using namespace tvx::translation::testing;
  // Has to exist before the settings are loaded, because the built-in templates are chosen during
  // the load.
  const TActiveLanguage english(kGuiEnglish);
  // Collects the descriptions in list order, so one comparison checks the number, the order and
  // the language of the templates.
  const auto descriptions = [](const TMySettings& s) {
    std::vector<std::string> names;
    for (int i = 0; i < s.EmailTemplates().getCount(); ++i)
      names.push_back(s.EmailTemplates().getPointer(i)->Description);
    return names;
  };
  // The text has a section, but not EMAIL, and that absence is what lets the built-in templates
  // in.
  const auto fresh = Loaded("[LANGUAGES]\nGUILanguage=1\n");
  EXPECT_EQ(descriptions(*fresh), (std::vector<std::string>{"Basic", "What the editor can do"}));
  EXPECT_EQ(fresh->EmailTemplates().getFirst()->Content,
            "Dear Sir or Madam,\r\n\r\nPlease find attached the document issued to you, saved as a PDF file.\r\n\r\n"
            "Kind regards");
  // English is still active here. One template in the file replaces both built-in ones, and its
  // Polish text is not translated.
  const auto kept =
      Loaded("[EMAIL]\nTemplateDescription1=Podstawowy\nTemplateTitle1=Faktura\nTemplateContent1=Dzień dobry\n");
  EXPECT_EQ(descriptions(*kept), std::vector<std::string>{"Podstawowy"});
}

// Made in the GUI's language, the e-mail templates speak it, while the reminders', demands' and
// interest notes' texts stay Polish (their printouts are Polish only), in the layouts and as the
// defaults a damaged layout read afterwards comes back with; what the file holds stays as written.
TEST_F(SettingsTest, TheBuiltInTextsInTheGuiLanguageLeaveThePrintoutsTextsPolish) {
  using namespace tvx::translation::testing;
  // Active before the object is made, which shows that the constructor takes no notice of the
  // GUI's language; the texts change only at SetBuiltInTexts.
  const TActiveLanguage english(kGuiEnglish);
  TMySettings s;
  EXPECT_EQ(s.EmailTemplates().getFirst()->Description, "Podstawowy") << "made in the design language";
  // Takes the function that looks up a text, so the settings object itself need not know which
  // language is active.
  s.SetBuiltInTexts(&tvx::LanguageText);
  EXPECT_EQ(s.EmailTemplates().getFirst()->Description, "Basic");
  // rfind with position 0 can match only at the very start, so this is a prefix test that does not
  // search the rest of the text.
  const auto startsPolish = [](const std::string& text) { return text.rfind("Szanowni Państwo,", 0) == 0; };
  EXPECT_TRUE(startsPolish(s.ReminderTemplate().FindItem(diForeText)->Text));
  EXPECT_TRUE(startsPolish(s.DemandTemplate().FindItem(diForeText)->Text));
  EXPECT_TRUE(startsPolish(s.InterestNoteTemplate().FindItem(diForeText)->Text));
  EXPECT_EQ(s.DemandTemplate().FindItem(diAfterText)->Text.rfind("Wzywamy do uregulowania", 0), 0u);
  EXPECT_EQ(s.ReminderTemplate().FindItem(diAfterText)->Text, "Prosimy o niezwłoczne uregulowanie zaległości.");
  // This file's EMAIL section holds a template of its own, while its reminder layout is damaged.
  // One load therefore shows both outcomes: text taken from the file, and text restored from the
  // defaults.
  s.LoadFromFile(tvx::testing::TestDataPath("settings_legacy.ini"));
  EXPECT_EQ(s.EmailTemplates().getFirst()->Content, "Dzień dobry,\r\nprosimy o zapłatę.");
  // Compared with the object's own default, not the free function DefaultReminderForeText, because
  // SetBuiltInTexts could have changed the former.
  EXPECT_EQ(s.ReminderTemplate().FindItem(diForeText)->Text, s.GetDefaultReminderForeText());
  EXPECT_TRUE(startsPolish(s.GetDefaultReminderForeText()));
}

// The three exceptions are the GUI language (-1 becomes 0), the seller's ID date (0 becomes 36526)
// and the logo (not printed becomes printed). For these, the load of a missing key gives another
// value than the constructor does, so a new company and an empty file are not interchangeable.
TEST_F(SettingsTest, EmptyFileGivesTheDefaultsWithThreeExceptions) {
  TMySettings fresh;
  EXPECT_EQ(fresh.GUILanguage(), -1);
  EXPECT_EQ(fresh.SellerIDDate(), 0);
  EXPECT_FALSE(fresh.InvoiceTemplate().FindItem(diLogo)->Print);
  EXPECT_DOUBLE_EQ(fresh.TaxRate(), 23);
  // The types are not a continuous run: there are 20 templates, type 15 exists and type 13 does
  // not. Look a template up with FindByType and expect null; do not use the type as an index.
  EXPECT_EQ(fresh.SeqNoTemplates().getCount(), 20);
  EXPECT_EQ(fresh.SeqNoTemplates().FindByType(15)->Prefix, "WEZ/");
  EXPECT_EQ(fresh.SeqNoTemplates().FindByType(13), nullptr);
  EXPECT_EQ(fresh.EmailTemplates().getCount(), 2);
  // Having templates does not imply having a default one. A caller must expect null even when the
  // list holds two.
  EXPECT_EQ(fresh.EmailTemplates().GetDefault(), nullptr);
  // The built-in texts, read from the design language, as a new company has always had them.
  EXPECT_EQ(fresh.EmailTemplates().getFirst()->Description, "Podstawowy");
  EXPECT_EQ(fresh.EmailTemplates().getFirst()->Title, "") << "the document gives the subject";
  EXPECT_EQ(fresh.EmailTemplates().getFirst()->Content,
            "Szanowni Państwo,\r\n\r\nW załączniku znajduje się wystawiony dla Państwa dokument, zapisany w formacie "
            "PDF.\r\n\r\nPozdrawiam");
  EXPECT_EQ(fresh.EmailTemplates().getPointer(1)->Description, "Prezentacja możliwości");
  EXPECT_EQ(fresh.EmailTemplates().getPointer(1)->Content,
            "[LEFT]Treść wiadomości można dowolnie formatować.[/LEFT]\r\n\r\n"
            "[CENTER]Tekst można wyśrodkować,[/CENTER]\r\n"
            "[RIGHT]albo wyrównać do prawej.[/RIGHT]\r\n\r\n"
            "Można użyć [B]pogrubienia[/B], [I]kursywy[/I] i [U]podkreślenia[/U], zmienić "
            "[SIZE=\"20\"]wielkość[/SIZE], [FONT=\"Courier New\"]krój[/FONT] oraz [COLOR=\"#FF0000\"]kolor[/COLOR] "
            "czcionki.\r\n\r\n"
            "Listy numerowane:\r\n[OLIST][LI]pierwszy punkt[/LI][LI]drugi punkt[/LI][/OLIST]\r\n\r\n"
            "i wypunktowane:\r\n[ULIST][LI]pierwszy punkt[/LI][LI]drugi punkt[/LI][/ULIST]");
  // The literal pins the wording itself. The comparison with DefaultReminderForeText below only
  // ties the layout to the function and would still pass if both changed together.
  EXPECT_EQ(fresh.ReminderTemplate().FindItem(diForeText)->Text,
            "Szanowni Państwo,\r\n\r\nPrzypominamy, że upłynął termin zapłaty należności z niżej wymienionych "
            "tytułów:");
  EXPECT_EQ(fresh.ReminderTemplate().FindItem(diForeText)->Text, DefaultReminderForeText());
  EXPECT_EQ(fresh.DemandTemplate().FindItem(diAfterText)->Text, DefaultDemandAfterText());
  EXPECT_FALSE(fresh.ReminderTemplate().FindItem(diStamp)->Print);
  EXPECT_TRUE(fresh.GoodsReceivedNoteTemplate().FindItem(diRecipientSignature)->Print);

  // Opening and closing the stream leaves a file of zero bytes, which takes the same load path as
  // a real settings file.
  std::ofstream(FFolder / "zk.ini").close();
  TMySettings loaded;
  loaded.LoadFromFile((FFolder / "zk.ini").string());
  EXPECT_EQ(loaded.GUILanguage(), 0);
  EXPECT_EQ(loaded.SellerIDDate(), 36526);
  EXPECT_TRUE(loaded.InvoiceTemplate().FindItem(diLogo)->Print);
  EXPECT_EQ(loaded.EmailTemplates().getCount(), 2); // no "EMAIL" section: the built-in templates stay
  EXPECT_EQ(loaded.EmailTemplates().GetDefault(), nullptr);
  // The number is 0 although GetDefault gives null, so 0 from this getter must not be read as "the
  // first template is the default".
  EXPECT_EQ(loaded.EmailDefaultTemplate(), 0);
  EXPECT_EQ(loaded.CustomersListView(), 1);
  EXPECT_EQ(loaded.InventoryHistoryItemLimit(), 500u);
}

TEST_F(SettingsTest, OlderSettingsFileLoadsIntoTheExpectedValues) {
  TMySettings s;
  // The fixture file mixes valid values, missing keys, keys no longer used and a damaged layout,
  // so the checks below cover plain reading and fallbacks in one load.
  s.LoadFromFile(tvx::testing::TestDataPath("settings_legacy.ini"));
  EXPECT_EQ(s.GUILanguage(), 0);
  EXPECT_EQ(s.DocsLanguage(), 32);
  EXPECT_EQ(s.View(), 0);
  EXPECT_FALSE(s.CustomersAutoSave());
  EXPECT_EQ(s.FiscalHandler(), 0);
  EXPECT_EQ(s.FiscalPaymentMode(), 0);
  EXPECT_EQ(s.SellerName(), "Firma \"Żółw\" Sp. z o.o.");
  EXPECT_EQ(s.SellerAddress(), "ul. Długa 5\r\n00-001 Warszawa");
  EXPECT_EQ(s.SellerNIP(), "123-456-32-18");
  // An assertion that stops the test, since the next line indexes the second account and would run
  // past a shorter list.
  ASSERT_EQ(s.SellerAccounts().size(), 2u);
  EXPECT_EQ(s.SellerAccounts()[1], "22 2222 2222 2222 2222 2222 2222");
  // The default account is an index counted from 0, so 1 selects the second account, the one whose
  // number the next line expects.
  EXPECT_EQ(s.SellerDefaultAccount(), 1);
  EXPECT_EQ(s.SellerDefaultAccountString(), "22 2222 2222 2222 2222 2222 2222");
  EXPECT_EQ(s.SellerIDDate(), 36526);
  EXPECT_EQ(s.InvoiceType(), 1);
  EXPECT_DOUBLE_EQ(s.TaxRate(), 23);
  EXPECT_DOUBLE_EQ(s.TaxRateRR(), 7);
  EXPECT_DOUBLE_EQ(s.DiscountValue(), 12.3457);
  // Timing 1 with a count of 14 comes from the old key PaymentTerm=14; the conversion has its own
  // test further down.
  EXPECT_EQ(s.PaymentTiming(), 1);
  EXPECT_EQ(s.PaymentTimingCount(), 14);
  EXPECT_EQ(s.ProductUnit(), "kg");
  EXPECT_EQ(s.DocumentRemarks(), (std::vector<std::string>{"Zapłata gotówką", "Drugi"}));
  EXPECT_EQ(s.InvoiceMode(), 3);
  EXPECT_EQ(s.InvoiceTemplate().FindItem(diPageFooter)->Text, "Moja stopka\r\ndruga linia");
  EXPECT_EQ(s.SeqNoMode(), 0u);
  // The arguments are type, prefix, suffix and padding. Keys in the file are numbered one below
  // the type, so type 1 is read from Template0Prefix, Template0Suffix and Template0LPadding.
  EXPECT_EQ(*s.SeqNoTemplates().FindByType(1), TSeqNoTemplate(1, "FA/", "/#RRRR#", 4));
  EXPECT_EQ(*s.SeqNoTemplates().FindByType(14), TSeqNoTemplate(14, "UPO/", "/#RR#", 2));
  EXPECT_EQ(s.SeqNoTemplates().FindByType(13), nullptr);
  EXPECT_EQ(s.TaxationPeriod(), 1u);
  EXPECT_EQ(s.RemittancePurpose(), 0u);
  EXPECT_EQ(s.RemittancePaymentMode(), 1u);
  EXPECT_DOUBLE_EQ(s.VindicationSingleInterestRate(), 0.13);
  EXPECT_EQ(s.VindicationInterestMode(), 1);
  EXPECT_EQ(s.GRNHeader(), 2u);
  EXPECT_EQ(s.InventoryHistoryItemLimit(), 500u);
  EXPECT_EQ(s.EmailPort(), 25);
  EXPECT_EQ(s.EmailDefaultFontSize(), 8);
  EXPECT_EQ(s.EmailPassword(), "");            // the scrambled value of older versions is not taken over
  ASSERT_EQ(s.EmailTemplates().getCount(), 1); // loading stops at the blank description
  EXPECT_EQ(s.EmailTemplates().getFirst()->Content, "Dzień dobry,\r\nprosimy o zapłatę.");
  EXPECT_EQ(s.EmailTemplates().GetDefault(), s.EmailTemplates().getFirst());
  // The damaged reminder layout comes back with the default layout and texts.
  EXPECT_EQ(s.ReminderTemplate().FindItemMatrixY(diForeText), 3);
  EXPECT_EQ(s.ReminderTemplate().FindItem(diForeText)->Text, DefaultReminderForeText());
}

// Saving over an existing file merges into it: keys the settings know are replaced where they
// stand, while unknown keys, comments and sections of other programs stay in their places. A
// rewrite from scratch would lose them.
TEST_F(SettingsTest, SaveKeepsForeignKeysInPlaceAndASecondSaveIsIdentical) {
  // Works on a copy, because the save goes to the path that was loaded and would otherwise change
  // the shared test data.
  fs::copy_file(tvx::testing::TestDataPath("settings_legacy.ini"), FFolder / "zk.ini");
  std::string path = (FFolder / "zk.ini").string();
  TMySettings s;
  s.LoadFromFile(path);
  s.SaveToFile(path);
  // Kept as raw bytes, both to check the encoding and line ends and to compare with the second
  // save.
  std::string first = tvx::testing::ReadFile(path);
  TDBSafeMemIniFile saved(path);
  TDBSafeMemIniFile original(tvx::testing::TestDataPath("settings_legacy.ini"));

  // The file's sections keep their order; the new ones follow.
  std::vector<std::string> sections = saved.ReadSections();
  std::vector<std::string> old = original.ReadSections();
  // Guards the range below, which takes the first old.size() sections and would reach past the end
  // of a shorter list.
  ASSERT_GE(sections.size(), old.size());
  EXPECT_EQ(std::vector<std::string>(sections.begin(), sections.begin() + static_cast<long>(old.size())), old);
  // The escapes are single bytes, as the file stores Polish letters in a one-byte encoding and not
  // in UTF-8. The match runs on into the next section's heading, which proves that the comment
  // line, the blank line and the order of the sections all survived.
  EXPECT_NE(first.find("[THIRDPARTY]\r\nKlucz=Warto\x9C\xE6 z \"cudzys\xB3owem\"\r\n; komentarz innego programu\r\n"
                       "Inny=1\r\n\r\n[DEFAULT_INVOICE]"),
            std::string::npos);
  // An unknown key standing between two known ones must stay between them, so known keys are
  // rewritten in place and not removed and appended.
  EXPECT_NE(first.find("CustomersListView=1\r\nSomeOldFlag=1\r\nCustomersAutoSave=0\r\n"), std::string::npos);
  // The load turned this old key into timing and count, yet the save leaves it alone, as it does
  // Template12Prefix, which belongs to a type without a template.
  EXPECT_EQ(saved.ReadString("DEFAULT_INVOICE", "PaymentTerm", ""), "14");
  EXPECT_EQ(saved.ReadString("SERIALS", "Template12Prefix", ""), "X/");
  EXPECT_EQ(saved.ReadString("HEAD", "CreationDateTime", ""), "2025-01-02 03:04:05");
  EXPECT_EQ(saved.ReadString("EMAIL", "Password", "?"), "");
  // The "?" fallback tells an emptied key from a missing one: stale accounts are overwritten with
  // an empty value, not deleted.
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", "Account2", "?"), "");
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", "Account3", "?"), "");
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", "NIPFormat", ""), "-1");
  EXPECT_DOUBLE_EQ(saved.ReadFloat("DEFAULT_INVOICE", "TaxRate", 0), 23);

  // A second object that knows only what the first save wrote. Equal bytes show that nothing
  // drifts from save to save, such as a converted value or an added blank line.
  TMySettings again;
  again.LoadFromFile(path);
  again.SaveToFile(path);
  EXPECT_EQ(tvx::testing::ReadFile(path), first);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // Only the owner may read and write the saved file. The mask drops the file type bits that
  // st_mode also holds.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Every key the settings write, with a value other than its default: loading and saving again must
// give the same value, so each key is both read into its field and written from it.
TEST_F(SettingsTest, EverySectionRoundTrips) {
  // One key with its value in stored form, as it stands in the INI text, not as the program sees
  // it.
  struct TKey {
    const char* Section;
    const char* Name;
    const char* Value;
  };
  // Some values hold marks for characters stored differently: bytes C3 B7 for a space, C5 B1 C3 BA
  // for a line break and C5 AF for a double quote, as the checks after the load show. Where the
  // next letter is a hexadecimal digit, such as b, the literal is split, since the escape would
  // otherwise swallow it. A new key belongs here with a valid value that is not its default.
  const TKey keys[] = {
      {"LANGUAGES", "GUILanguage", "1"},
      {"LANGUAGES", "DocsLanguage", "2"},
      {"GENERAL", "View", "1"},
      {"GENERAL", "CustomersListView", "2"},
      {"GENERAL", "CustomersAutoSave", "0"},
      {"GENERAL", "ProductsAutoSave", "0"},
      {"GENERAL", "DoAutobackup", "0"},
      {"GENERAL", "CompressAutobackup", "1"},
      {"GENERAL", "ExchangeRatesAutoUpdate", "1"},
      {"GENERAL", "PDFMultipleSaveDirectory", "/home/ja/pdf"},
      {"FISCAL_DEVICES", "PaymentMode", "4"},
      {"DEFAULT_SELLER", "Name", "Ala\xC3\xB7Kot"},
      {"DEFAULT_SELLER", "Address",
       "a\xC5\xB1\xC3\xBA"
       "b"},
      {"DEFAULT_SELLER", "NIP", "5260250274"},
      {"DEFAULT_SELLER", "StateCode", "1"},
      {"DEFAULT_SELLER", "PESEL", "44051401359"},
      {"DEFAULT_SELLER", "Account", "PL61"},
      {"DEFAULT_SELLER", "Account1", "PL62"},
      {"DEFAULT_SELLER", "DefaultAccount", "1"},
      {"DEFAULT_SELLER", "Phone", "22 1"},
      {"DEFAULT_SELLER", "Website", "w"},
      {"DEFAULT_SELLER", "Fax", "f"},
      {"DEFAULT_SELLER", "Email", "e@x.pl"},
      {"DEFAULT_SELLER", "IDNo", "ABC"},
      {"DEFAULT_SELLER", "IDIssuer", "UM"},
      {"DEFAULT_SELLER", "IDDate", "40000"},
      {"DEFAULT_SELLER", "ActualIssuerName1", "n1"},
      {"DEFAULT_SELLER", "ActualIssuerAddress1", "a1\xC3\xB7x"},
      {"DEFAULT_SELLER", "ActualIssuerNIP1", "p1"},
      {"DEFAULT_SELLER", "ActualIssuerName2", "n2"},
      {"DEFAULT_SELLER", "ActualIssuerAddress2", "a2"},
      {"DEFAULT_SELLER", "ActualIssuerNIP2", "p2"},
      {"DEFAULT_SELLER", "UseActualIssuers", "1"},
      {"DEFAULT_INVOICE", "Place", "Kraków"},
      {"DEFAULT_INVOICE", "Type", "9"},
      {"DEFAULT_INVOICE", "ContinuousSale", "1"},
      {"DEFAULT_INVOICE", "Currency", "3"},
      {"DEFAULT_INVOICE", "Teritoriality", "2"},
      {"DEFAULT_INVOICE", "DefaultRRInvPrintedBy", "1"},
      {"DEFAULT_INVOICE", "PaymentType", "1"},
      {"DEFAULT_INVOICE", "PaymentTimingCount", "30"},
      {"DEFAULT_INVOICE", "PaymentTiming", "2"},
      {"DEFAULT_INVOICE", "PaymentTimingAsDate", "1"},
      {"DEFAULT_INVOICE", "DelayedOwnership", "1"},
      {"DEFAULT_INVOICE", "DiscountType", "2"},
      {"DEFAULT_INVOICE", "DiscountValue", "5.25"},
      {"DEFAULT_INVOICE", "CompensateVatRRFund", "1"},
      {"DEFAULT_INVOICE", "ApproximateVatRRFund", "0"},
      {"DEFAULT_INVOICE", "VatRRFund", "8"},
      {"DEFAULT_INVOICE", "MarginProcedure", "4"},
      {"DEFAULT_INVOICE", "Unit",
       "m\xC3\xB7"
       "b"},
      {"DEFAULT_INVOICE", "TaxRate", "8"},
      {"DEFAULT_INVOICE", "TaxRateRR", "6.5"},
      {"DEFAULT_INVOICE", "InvoiceMode", "1"},
      {"DEFAULT_INVOICE", "DefaultPages", "6"},
      {"DEFAULT_INVOICE", "CopyCount", "3"},
      {"HINTS", "ShowWelcomeScreen", "0"},
      {"HINTS", "DLHint", "0"},
      {"HINTS", "KPHint", "0"},
      {"HINTS", "FocusTransmissionHint", "0"},
      {"HINTS", "NIPChangesHint", "0"},
      {"HINTS", "ContextMenusHint", "0"},
      {"HINTS", "GridNavigationHint", "0"},
      {"HINTS", "SerialNoTemplatesHint", "0"},
      {"HINTS", "AutonumberingHint", "0"},
      {"HINTS", "SpecimenHint", "0"},
      {"HINTS", "LayoutHint", "0"},
      {"HINTS", "InternationalHint", "0"},
      {"HINTS", "BackupHint", "0"},
      {"HINTS", "OnlineBackupHint", "0"},
      {"HINTS", "AutosaveHint", "0"},
      {"HINTS", "DocTranslHint", "0"},
      {"HINTS", "GUIHint", "0"},
      {"HINTS", "PDFHint", "0"},
      {"HINTS", "PaymentsHint", "0"},
      {"HINTS", "CyclicInvoicesHint", "0"},
      {"HINTS", "FiscalReceiptsNote", "0"},
      {"SERIALS", "SerialNoMode", "2"},
      {"SERIALS", "Template0Prefix", "F\xC3\xB7/"},
      {"SERIALS", "Template0Suffix", "/#RR#"},
      {"SERIALS", "Template0LPadding", "5"},
      {"INVOICE_LIST", "TaxationPeriod", "2"},
      {"INVOICE_LIST", "ShowPaymentTerms", "1"},
      {"INVOICE_LIST", "PaymentOverdue", "14"},
      {"INVOICE_LIST", "HilightOverdue", "1"},
      {"SPECIALS", "RemittanceType", "1"},
      {"SPECIALS", "RemittancePaymentMode", "0"},
      {"SPECIALS", "RemittancePrintWithParent", "1"},
      {"SPECIALS", "RemittancePrintOnForm", "1"},
      {"SPECIALS", "RemittanceTop", "-3"},
      {"SPECIALS", "RemittanceLeft", "11"},
      {"SPECIALS", "RemittanceCopyCount", "4"},
      {"SPECIALS", "RemittanceAutoCreate", "1"},
      {"SPECIALS", "RemittanceAutoCreateOption", "4"},
      {"SPECIALS", "PaymentReceiptAutoCreate", "1"},
      {"SPECIALS", "PaymentReceiptAutoCreateOption", "2"},
      {"SPECIALS", "PaymentReceiptPrintWithParent", "1"},
      {"REPORTS", "ReportFontName", "Tahoma"},
      {"REPORTS", "ReportFontSize", "11"},
      {"REPORTS", "ReportMarginLeft", "-1"},
      {"REPORTS", "ReportMarginTop", "1"},
      {"REPORTS", "ReportMarginRight", "2"},
      {"REPORTS", "ReportMarginBottom", "3"},
      {"REPORTS", "SalesReportFontName", "Verdana"},
      {"REPORTS", "SalesReportFontSize", "12"},
      {"REPORTS", "SalesReportMarginLeft", "5"},
      {"REPORTS", "SalesReportMarginTop", "6"},
      {"REPORTS", "SalesReportMarginRight", "7"},
      {"REPORTS", "SalesReportMarginBottom", "8"},
      {"PAYMENTS", "StorePaymentInformation", "0"},
      {"PAYMENTS", "CashAutoPaid", "1"},
      {"PAYMENTS", "TransferAutoPaid", "1"},
      {"PAYMENTS", "PaidInCashAutoPaid", "0"},
      {"PAYMENTS", "PaidByTransferAutoPaid", "0"},
      {"PAYMENTS", "CompensationAutoPaid", "0"},
      {"PAYMENTS", "CashOnDeliveryAutoPaid", "1"},
      {"PAYMENTS", "CardAutoPaid", "0"},
      {"PAYMENTS", "CheckqueAutoPaid", "0"},
      {"PAYMENTS", "CreditAutoPaid", "0"},
      {"PAYMENTS", "VoucherAutoPaid", "0"},
      {"PAYMENTS", "SkipAutoPaid", "0"},
      {"VINDICATION", "ReminderAppointedDateCounter", "0"},
      {"VINDICATION", "ReminderAppointedDateTiming", "3"},
      {"VINDICATION", "ReminderRequestedPaymentDateMode", "2"},
      {"VINDICATION", "InterestNotePaymentMode", "10"},
      {"VINDICATION", "InterestNotePaymentCounter", "21"},
      {"VINDICATION", "InterestNotePaymentTiming", "0"},
      {"VINDICATION", "VindicationPlaceOfIssue", "Gdańsk"},
      {"VINDICATION", "ReminderHideSerialNo", "0"},
      {"VINDICATION", "VindicationSingleInterestRate", "0.115"},
      {"VINDICATION", "VindicationInterestMode", "2"},
      {"INVENTORY", "GDNHeader", "1"},
      {"INVENTORY", "GRNHeader", "3"},
      {"INVENTORY", "InventoryHistoryMode", "1"},
      {"INVENTORY", "InventoryHistoryItemLimit", "2500"},
      {"DIGITAL_SIGNATURE", "CertificateFile", "/nowhere/cert.p12"},
      {"DIGITAL_SIGNATURE", "SignatureReason", "r"},
      {"DIGITAL_SIGNATURE", "SignatureLocation", "l"},
      {"DIGITAL_SIGNATURE", "SignatureContact", "c"},
      {"PDF", "AutoOpenPDF", "0"},
      {"EMAIL", "ConfigureSMTP", "1"},
      {"EMAIL", "Login", "jan"},
      {"EMAIL", "From", "jan@x.pl"},
      {"EMAIL", "ReplyTo", "r@x.pl"},
      {"EMAIL", "DescriptiveName", "Jan K"},
      {"EMAIL", "Host", "smtp.x.pl"},
      {"EMAIL", "Port", "587"},
      {"EMAIL", "UseSSL", "1"},
      {"EMAIL", "ReturnReceipt", "1"},
      {"EMAIL", "Priority", "3"},
      {"EMAIL", "DefaultFontFace", "Times"},
      {"EMAIL", "DefaultFontSize", "0"},
      {"EMAIL", "TemplateDescription1",
       "Opis\xC3\xB7"
       "1"},
      {"EMAIL", "TemplateTitle1", "T1"},
      {"EMAIL", "TemplateContent1",
       "a\xC5\xB1\xC3\xBA"
       "b"},
      {"EMAIL", "TemplateDescription2", "Opis2"},
      {"EMAIL", "TemplateTitle2", "T2"},
      {"EMAIL", "TemplateContent2", "c"},
      {"EMAIL", "DefaultTemplate", "1"},
      {"INVOICE_MATRIX", "AlignmentCode1", "2"},
      {"DEFAULT_INVOICE", "PrintLogo", "1"},
      {"DEFAULT_INVOICE", "LogoFile", "/nowhere/logo.png"},
      {"DEFAULT_INVOICE", "FontName", "Courier"},
      {"COLORS", "Lines", "255"},
      {"SPACING", "MarginTop", "30"},
      {"REMINDERTEMPLATE", "ItemText5",
       "Pro\xC5\xAF"
       "ba"},
      {"DEMANDTEMPLATE", "FontBaseSize", "14"},
      {"INTERESTNOTETEMPLATE", "CellTextBold", "1"},
      {"ACCOUNTINGNOTETEMPLATE", "MarginLeft", "5"},
      {"GOODSDISPATCHEDNOTETEMPLATE", "Interline", "50"},
      {"GOODSRECEIVEDNOTETEMPLATE", "HeaderBackground", "99"},
  };
  TMySettings defaults;
  defaults.SetIncludeHeader(false);
  // Two accounts are needed so that the key Account1 is written at all and DefaultAccount=1 lies
  // within the list.
  defaults.SellerAccounts() = {"first", "second"};
  TDBSafeMemIniFile input;
  // The keys come from the settings' own output, so a table entry with a misspelt or dropped key
  // is caught below instead of being added unnoticed.
  input.SetText(defaults.AsString());
  for (const TKey& key : keys) {
    ASSERT_TRUE(input.ValueExists(key.Section, key.Name)) << key.Section << "/" << key.Name << " is not written";
    // A value equal to the default would come out right even if the key were never read, and the
    // round trip would prove nothing.
    ASSERT_NE(input.ReadString(key.Section, key.Name, ""), key.Value) << key.Name << " holds its default";
    input.WriteString(key.Section, key.Name, key.Value);
  }
  // The way is stored text, fields, stored text. A key that is read but not written, or written
  // from another field, shows up as a difference in the output.
  auto loaded = Loaded(input.Text());
  TDBSafeMemIniFile output;
  output.SetText(loaded->AsString());
  for (const TKey& key : keys)
    EXPECT_EQ(output.ReadString(key.Section, key.Name, "<missing>"), key.Value) << key.Section << "/" << key.Name;
  // A few fields seen from the program's side.
  EXPECT_EQ(loaded->SellerName(), "Ala Kot");
  EXPECT_EQ(loaded->SellerAddress(), "a\r\nb");
  // The stored -1 lands in an unsigned 32-bit field, where it wraps to 4294967295, yet the table
  // shows it written back as -1. Code using the margin has to treat it as a signed value in
  // disguise.
  EXPECT_EQ(loaded->ReportMarginLeft(), 4294967295u);
  EXPECT_EQ(loaded->EmailTemplates().getFirst()->Content, "a\r\nb");
  // DefaultTemplate counts from 0 while the template keys count from 1, so the value 1 means the
  // template stored under TemplateDescription2.
  EXPECT_EQ(loaded->EmailTemplates().GetDefault(), loaded->EmailTemplates().getPointer(1));
  EXPECT_EQ(loaded->ReminderTemplate().FindItem(diForeText)->Text, "Pro\"ba");
  // Stored as code 2 under AlignmentCode1; the same number must come back out, as the table above
  // checks.
  EXPECT_EQ(loaded->InvoiceTemplate().FindItem(diDocHeader)->Align, taRightJustify);
  EXPECT_EQ(loaded->SeqNoTemplates().FindByType(1)->Prefix, "F /");
  // Loading the saved text once more changes nothing.
  EXPECT_EQ(Loaded(loaded->AsString())->AsString(), loaded->AsString());
}

// A bad value raises no error and shows no message: the load puts in a replacement and goes on
// with the other keys.
TEST_F(SettingsTest, OutOfRangeValuesFallBackSilently) {
  using Get = std::function<double(const TMySettings&)>;
  // Each case loads a text with a single key, so no other key can influence the field. The getter
  // yields a double, which holds a 32-bit integer exactly, and lets whole numbers and rates share
  // one table. Not every case is a plain range check: DocsLanguage rejects 5 and 34 but accepts
  // 31, a discount of -12.345678 loses its sign and is rounded to 12.3457, and a tax rate of 22
  // becomes 23 while 22.5 stays.
  struct TCase {
    const char* Section;
    const char* Key;
    const char* Stored;
    Get Field;
    double Expected;
  } cases[] = {
      {"LANGUAGES", "GUILanguage", "2", [](const TMySettings& s) { return s.GUILanguage(); }, 0},
      {"LANGUAGES", "DocsLanguage", "5", [](const TMySettings& s) { return s.DocsLanguage(); }, 0},
      {"LANGUAGES", "DocsLanguage", "34", [](const TMySettings& s) { return s.DocsLanguage(); }, 0},
      {"LANGUAGES", "DocsLanguage", "31", [](const TMySettings& s) { return s.DocsLanguage(); }, 31},
      {"GENERAL", "View", "-1", [](const TMySettings& s) { return s.View(); }, 0},
      {"GENERAL", "CustomersListView", "0", [](const TMySettings& s) { return s.CustomersListView(); }, 1},
      {"FISCAL_DEVICES", "Handler", "3", [](const TMySettings& s) { return s.FiscalHandler(); }, 0},
      {"FISCAL_DEVICES", "PaymentMode", "7", [](const TMySettings& s) { return s.FiscalPaymentMode(); }, 0},
      {"DEFAULT_INVOICE", "Type", "24", [](const TMySettings& s) { return s.InvoiceType(); }, 1},
      {"DEFAULT_INVOICE", "Currency", "151", [](const TMySettings& s) { return s.Currency(); }, 1},
      {"DEFAULT_INVOICE", "Teritoriality", "3", [](const TMySettings& s) { return s.Territoriality(); }, 0},
      {"DEFAULT_INVOICE", "DefaultRRInvPrintedBy", "2", [](const TMySettings& s) { return s.RRInvPrintedBy(); }, 0},
      {"DEFAULT_INVOICE", "PaymentType", "11", [](const TMySettings& s) { return s.PaymentMode(); }, 0},
      {"DEFAULT_INVOICE", "PaymentTiming", "4", [](const TMySettings& s) { return s.PaymentTiming(); }, 1},
      {"DEFAULT_INVOICE", "PaymentTimingCount", "0", [](const TMySettings& s) { return s.PaymentTimingCount(); }, 1},
      {"DEFAULT_INVOICE", "DiscountType", "4", [](const TMySettings& s) { return s.DiscountType(); }, 0},
      {"DEFAULT_INVOICE", "DiscountValue", "-12.345678", [](const TMySettings& s) { return s.DiscountValue(); },
       12.3457},
      {"DEFAULT_INVOICE", "VatRRFund", "9", [](const TMySettings& s) { return s.VatRRFund(); }, 0},
      {"DEFAULT_INVOICE", "MarginProcedure", "5", [](const TMySettings& s) { return s.MarginProcedure(); }, 0},
      {"DEFAULT_INVOICE", "TaxRate", "22", [](const TMySettings& s) { return s.TaxRate(); }, 23},
      {"DEFAULT_INVOICE", "TaxRate", "22.5", [](const TMySettings& s) { return s.TaxRate(); }, 22.5},
      {"DEFAULT_INVOICE", "TaxRateRR", "5", [](const TMySettings& s) { return s.TaxRateRR(); }, 7},
      {"DEFAULT_INVOICE", "TaxRateRR", "6", [](const TMySettings& s) { return s.TaxRateRR(); }, 7},
      {"DEFAULT_INVOICE", "InvoiceMode", "4", [](const TMySettings& s) { return s.InvoiceMode(); }, 3},
      {"DEFAULT_INVOICE", "DefaultPages", "7", [](const TMySettings& s) { return s.CopyHeaders(); }, 0},
      {"DEFAULT_SELLER", "DefaultAccount", "9", [](const TMySettings& s) { return s.SellerDefaultAccount(); }, -1},
      {"DEFAULT_SELLER", "IDDate", " ", [](const TMySettings& s) { return s.SellerIDDate(); }, 36526},
      {"SERIALS", "SerialNoMode", "-1", [](const TMySettings& s) { return s.SeqNoMode(); }, 0},
      {"INVOICE_LIST", "TaxationPeriod", "0", [](const TMySettings& s) { return s.TaxationPeriod(); }, 1},
      {"INVOICE_LIST", "TaxationPeriod", "-1", [](const TMySettings& s) { return s.TaxationPeriod(); }, 1},
      {"SPECIALS", "RemittanceType", "-1", [](const TMySettings& s) { return s.RemittanceType(); }, 0},
      {"SPECIALS", "RemittancePurpose", "2", [](const TMySettings& s) { return s.RemittancePurpose(); }, 0},
      {"SPECIALS", "RemittancePaymentMode", "-1", [](const TMySettings& s) { return s.RemittancePaymentMode(); }, 1},
      {"SPECIALS", "RemittanceAutoCreateOption", "0",
       [](const TMySettings& s) { return s.RemittanceAutoCreateOption(); }, 3},
      {"SPECIALS", "PaymentReceiptAutoCreateOption", "3",
       [](const TMySettings& s) { return s.PaymentReceiptAutoCreateOption(); }, 1},
      {"VINDICATION", "ReminderAppointedDateCounter", "-1",
       [](const TMySettings& s) { return s.ReminderAppointedDateCounter(); }, 7},
      {"VINDICATION", "ReminderAppointedDateTiming", "4",
       [](const TMySettings& s) { return s.ReminderAppointedDateTiming(); }, 1},
      {"VINDICATION", "ReminderRequestedPaymentDateMode", "0",
       [](const TMySettings& s) { return s.ReminderRequestedPaymentDateMode(); }, 1},
      {"VINDICATION", "InterestNotePaymentMode", "11", [](const TMySettings& s) { return s.InterestNotePaymentMode(); },
       1},
      {"VINDICATION", "InterestNotePaymentCounter", "-2",
       [](const TMySettings& s) { return s.InterestNotePaymentCounter(); }, 7},
      {"VINDICATION", "InterestNotePaymentTiming", "-1",
       [](const TMySettings& s) { return s.InterestNotePaymentTiming(); }, 1},
      {"VINDICATION", "VindicationSingleInterestRate", "-0.05",
       [](const TMySettings& s) { return s.VindicationSingleInterestRate(); }, 0.13},
      {"VINDICATION", "VindicationInterestMode", "0", [](const TMySettings& s) { return s.VindicationInterestMode(); },
       1},
      {"INVENTORY", "GDNHeader", "0", [](const TMySettings& s) { return s.GDNHeader(); }, 3},
      {"INVENTORY", "GDNHeader", "4", [](const TMySettings& s) { return s.GDNHeader(); }, 3},
      {"INVENTORY", "GRNHeader", "0", [](const TMySettings& s) { return s.GRNHeader(); }, 2},
      {"INVENTORY", "InventoryHistoryMode", "3", [](const TMySettings& s) { return s.InventoryHistoryMode(); }, 2},
      {"INVENTORY", "InventoryHistoryItemLimit", "3000",
       [](const TMySettings& s) { return s.InventoryHistoryItemLimit(); }, 500},
      {"INVENTORY", "InventoryHistoryItemLimit", "-5",
       [](const TMySettings& s) { return s.InventoryHistoryItemLimit(); }, 500},
      {"REPORTS", "ReportMarginTop", "-1", [](const TMySettings& s) { return s.ReportMarginTop(); }, 4294967295.0},
      {"EMAIL", "Port", "0", [](const TMySettings& s) { return s.EmailPort(); }, 25},
      {"EMAIL", "Priority", "4", [](const TMySettings& s) { return s.EmailPriority(); }, 2},
      {"EMAIL", "DefaultFontSize", "80", [](const TMySettings& s) { return s.EmailDefaultFontSize(); }, 8},
      {"EMAIL", "DefaultFontSize", "-1", [](const TMySettings& s) { return s.EmailDefaultFontSize(); }, 8},
  };
  for (const TCase& c : cases) {
    auto s = Loaded(std::string("[") + c.Section + "]\r\n" + c.Key + "=" + c.Stored + "\r\n");
    EXPECT_DOUBLE_EQ(c.Field(*s), c.Expected) << c.Key << "=" << c.Stored;
  }
  // The purpose is forced to 0 only for the incoming form (type 1).
  EXPECT_EQ(Loaded("[SPECIALS]\r\nRemittanceType=1\r\nRemittancePurpose=1\r\n")->RemittancePurpose(), 0u);
  // The same purpose with type 0 is kept, so the type has to be known before the purpose is
  // judged.
  EXPECT_EQ(Loaded("[SPECIALS]\r\nRemittanceType=0\r\nRemittancePurpose=1\r\n")->RemittancePurpose(), 1u);
  // A missing key leaves the field as it was.
  auto kept = std::make_unique<TMySettings>();
  // Set to values other than the defaults, so that a field reset to its default can be told from
  // one left alone.
  kept->SetDocsLanguage(2);
  kept->SetEmailPort(465);
  // DocsLanguage=5 is not accepted and gives back the current 2, so the fallback here is the
  // field's present value and not a constant. The EMAIL section is there but has no Port, and 465
  // stays.
  kept->FromString("[LANGUAGES]\r\nDocsLanguage=5\r\n[EMAIL]\r\n");
  EXPECT_EQ(kept->DocsLanguage(), 2);
  EXPECT_EQ(kept->EmailPort(), 465);
}

// The scan runs Account, Account1, Account2 and so on to the first missing key. Here A is taken,
// the blank one is skipped, " B " is trimmed, the second A is dropped, and the missing Account4
// ends the scan before C. That leaves A and B.
TEST_F(SettingsTest, AccountsAreTrimmedUniqueAndStaleKeysEmptied) {
  auto s = Loaded("[DEFAULT_SELLER]\r\nAccount=A\r\nAccount1= \r\nAccount2= B \r\nAccount3=A\r\nAccount5=C\r\n"
                  "DefaultAccount=9\r\n");
  EXPECT_EQ(s->SellerAccounts(), (std::vector<std::string>{"A", "B"}));
  // An index too high is brought down to the last account: 9 becomes 1 with two accounts. With an
  // empty list the same rule gives -1, as the table of fallbacks expects.
  EXPECT_EQ(s->SellerDefaultAccount(), 1);
  s->SellerAccounts() = {"Z"};
  TDBSafeMemIniFile ini;
  // Account3 is left out on purpose. The save empties stale keys only up to the first missing one,
  // so Account1 and Account2 are emptied and Account4 is not reached.
  ini.SetBytes("[DEFAULT_SELLER]\r\nAccount=A\r\nAccount1=B\r\nAccount2=C\r\nAccount4=D\r\n");
  std::string path = (FFolder / "zk.ini").string();
  // Binary mode and Bytes() keep the line ends and the encoding just as the INI object makes them.
  // The temporary stream closes at the end of the statement, before the save reads the file.
  std::ofstream(path, std::ios::binary) << ini.Bytes();
  s->SaveToFile(path);
  TDBSafeMemIniFile saved(path);
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", "Account", ""), "Z");
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", "Account1", "?"), "");
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", "Account2", "?"), "");
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", "Account4", ""), "D"); // beyond the first gap: left alone
  // There is no lower bound.
  EXPECT_EQ(Loaded("[DEFAULT_SELLER]\r\nAccount=A\r\nDefaultAccount=-7\r\n")->SellerDefaultAccount(), -7);
}

// The numbered lists of a settings file give at most kSettingsListLimit items each; a save
// empties the stale accounts only as far as a load reads, and leaves the keys past it as they were.
TEST_F(SettingsTest, NumberedListsStopAtTheirBound) {
  // Well past the bound, so that a limit wrong by one or a few still leaves keys that would be
  // read.
  const std::size_t keys = kSettingsListLimit + 500;
  std::string text = "[DEFAULT_SELLER]\r\n";
  // The first account's key carries no number, so account i has the value "A" followed by i, and
  // the last one inside the bound is numbered kSettingsListLimit - 1.
  for (std::size_t i = 0; i < keys; ++i)
    text += (i == 0 ? std::string("Account") : "Account" + std::to_string(i)) + "=A" + std::to_string(i) + "\r\n";
  text += "[DEFAULT_INVOICE]\r\n";
  // Remarks are numbered from 1, so the last one inside the bound bears the limit itself, not the
  // limit less one as with accounts.
  for (std::size_t n = 1; n <= keys; ++n) text += "Remark" + std::to_string(n) + "=R" + std::to_string(n) + "\r\n";
  text += "[EMAIL]\r\n";
  for (std::size_t n = 1; n <= keys; ++n) {
    const std::string k = std::to_string(n);
    // All three keys are written for each template, so the count is stopped by the bound and not
    // by an incomplete template.
    text += "TemplateDescription" + k + "=D" + k + "\r\nTemplateTitle" + k + "=T\r\nTemplateContent" + k + "=C\r\n";
  }
  auto s = Loaded(text);
  ASSERT_EQ(s->SellerAccounts().size(), kSettingsListLimit);
  EXPECT_EQ(s->SellerAccounts().back(), "A" + std::to_string(kSettingsListLimit - 1));
  ASSERT_EQ(s->DocumentRemarks().size(), kSettingsListLimit);
  EXPECT_EQ(s->DocumentRemarks().back(), "R" + std::to_string(kSettingsListLimit));
  EXPECT_EQ(static_cast<std::size_t>(s->EmailTemplates().getCount()), kSettingsListLimit);

  // With one account left, the save has kSettingsListLimit - 1 stale keys to empty, the longest
  // run a load could have produced.
  s->SellerAccounts() = {"Z"};
  const std::string path = (FFolder / "zk.ini").string();
  {
    TDBSafeMemIniFile ini;
    // SetText takes UTF-8 text and Bytes gives the form stored on disk, so the file is laid down
    // as a real one would be.
    ini.SetText(text);
    std::ofstream(path, std::ios::binary) << ini.Bytes();
  }
  s->SaveToFile(path);
  TDBSafeMemIniFile saved(path);
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", "Account", ""), "Z");
  const std::string last = "Account" + std::to_string(kSettingsListLimit - 1);
  const std::string past = "Account" + std::to_string(kSettingsListLimit);
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", last, "?"), "");
  // This key was never loaded, so its value, "A" followed by the limit, must survive the save.
  EXPECT_EQ(saved.ReadString("DEFAULT_SELLER", past, ""), "A" + std::to_string(kSettingsListLimit));
}

// The old key PaymentTerm holds days: 14 gives timing 1 and count 14. It counts only when
// PaymentTiming is absent; with PaymentTiming=2 beside it the 14 is ignored and the count stays 1.
// A term of 0 is raised to the smallest count, 1. Without either key the timing stays 0.
TEST_F(SettingsTest, PaymentTermOfOlderFilesIsACountOfDays) {
  struct TCase {
    const char* Keys;
    int32_t Timing, Count;
  } cases[] = {{"PaymentTerm=14", 1, 14},
               {"PaymentTerm=14\r\nPaymentTiming=2", 2, 1},
               {"PaymentTerm=0", 1, 1},
               {"PaymentTimingCount=10", 0, 10}};
  for (const TCase& c : cases) {
    auto s = Loaded(std::string("[DEFAULT_INVOICE]\r\n") + c.Keys + "\r\n");
    EXPECT_EQ(s->PaymentTiming(), c.Timing) << c.Keys;
    EXPECT_EQ(s->PaymentTimingCount(), c.Count) << c.Keys;
  }
}

// The number in a key is the type less one. Template12 stands for type 13, which has no template,
// so its keys are passed over and must not shift onto the next type. Template13 fills type 14.
TEST_F(SettingsTest, NumberingKeysOfATypeWithoutTemplateAreIgnored) {
  auto s = Loaded("[SERIALS]\r\nTemplate12Prefix=X\r\nTemplate12Suffix=Y\r\nTemplate12LPadding=1\r\n"
                  "Template13Prefix=U\r\nTemplate13Suffix=\r\nTemplate13LPadding=3\r\n"
                  "Template14Prefix=W\r\nTemplate14Suffix=V\r\n");
  EXPECT_EQ(s->SeqNoTemplates().FindByType(13), nullptr);
  // The suffix key is present but empty, and this counts as a value: the built-in suffix is
  // replaced by nothing.
  EXPECT_EQ(*s->SeqNoTemplates().FindByType(14), TSeqNoTemplate(14, "U", "", 3));
  // A template is taken over whole or not at all. Type 15 had a prefix and a suffix in the text,
  // but without the third key both are disregarded.
  EXPECT_EQ(s->SeqNoTemplates().FindByType(15)->Prefix, "WEZ/"); // its padding key is missing
  EXPECT_EQ(s->SeqNoTemplates().getCount(), 20);
}

// The list has no stored length; a blank description marks its end. A save writes that mark after
// the last template, so templates left in the file from a longer list are not read again.
TEST_F(SettingsTest, EmailTemplatesEndAtTheFirstBlankDescription) {
  TMySettings s;
  s.EmailTemplates().Clear();
  for (const char* name : {"a", "b", "c"}) s.EmailTemplates().Add(name, std::string("T") + name, "body");
  // Chosen by pointer but stored by position: the third template is saved as DefaultTemplate=2.
  s.EmailTemplates().SetDefault(s.EmailTemplates().getPointer(2));
  TDBSafeMemIniFile ini;
  ini.SetText(s.AsString());
  EXPECT_EQ(ini.ReadString("EMAIL", "TemplateDescription3", ""), "c");
  // Three templates give a fourth set of keys with an empty description, the end mark itself.
  EXPECT_TRUE(ini.ValueExists("EMAIL", "TemplateContent4"));
  EXPECT_EQ(ini.ReadString("EMAIL", "TemplateDescription4", "?"), "");
  EXPECT_EQ(ini.ReadInteger("EMAIL", "DefaultTemplate", 0), 2);
  // Complete templates past the mark: if the scan skipped blanks instead of stopping, the count
  // below would be 4.
  ini.WriteString("EMAIL", "TemplateDescription5", "stale");
  ini.WriteString("EMAIL", "TemplateTitle5", "stale");
  ini.WriteString("EMAIL", "TemplateContent5", "stale");
  auto loaded = Loaded(ini.Text());
  ASSERT_EQ(loaded->EmailTemplates().getCount(), 3);
  EXPECT_EQ(loaded->EmailTemplates().GetDefault()->Description, "c");

  // An EMAIL section without templates empties the list, unlike a missing section, which leaves
  // the built-in ones. The stored default of 0 then points at nothing and gives null.
  auto empty = Loaded("[EMAIL]\r\nDefaultTemplate=0\r\n");
  EXPECT_EQ(empty->EmailTemplates().getCount(), 0);
  EXPECT_EQ(empty->EmailTemplates().GetDefault(), nullptr);
  // A long body is cut to 102 400 characters (Polish letters count as one each).
  std::string body;
  // Each pair is two characters but three bytes in UTF-8, so the body has 120000 characters in
  // 180000 bytes and is over the limit.
  for (int i = 0; i < 60000; ++i) body += "ąb";
  auto longBody = Loaded("[EMAIL]\r\nTemplateDescription1=d\r\nTemplateTitle1=t\r\nTemplateContent1=" + body + "\r\n");
  // 102400 characters are 51200 pairs of three bytes, hence 153600 bytes. A cut counted in bytes
  // would be shorter and could split a letter.
  EXPECT_EQ(longBody->EmailTemplates().getFirst()->Content, body.substr(0, 51200 * 3));
}

// The password lives in the secret store under a key made of "smtp:" with the host, and the login.
// The file keeps just an empty Password key, so loading needs host and login first and then asks
// the store.
TEST_F(SettingsTest, PasswordGoesToTheSecretStoreAndNeverToTheFile) {
  std::string path = (FFolder / "zk.ini").string();
  { std::ofstream(path, std::ios::binary) << "[EMAIL]\r\nHost=smtp.x.pl\r\nLogin=jan\r\nPassword=Zq8+kXv2\r\n"; }
  TMySettings s;
  s.LoadFromFile(path);
  // The store has no entry for this host and login yet, and the value found in the file is not
  // used in its place.
  EXPECT_EQ(s.EmailPassword(), "");
  s.SetEmailPassword("tajne hasło");
  s.SaveToFile(path);
  std::string bytes = tvx::testing::ReadFile(path);
  // The old value must also disappear from the file: the save empties the key and does not leave
  // it standing as it would a foreign one.
  EXPECT_EQ(bytes.find("Zq8+kXv2"), std::string::npos);
  EXPECT_EQ(bytes.find("tajne"), std::string::npos);
  // The line end directly after the equals sign shows that the key is written with nothing in it.
  EXPECT_NE(bytes.find("Password=\r\n"), std::string::npos);
  std::stringstream backup;
  // The stream is a separate way out of the object, so it is checked apart from the file.
  s.SaveToStream(backup);
  EXPECT_EQ(backup.str().find("tajne"), std::string::npos);
  // at() throws when the entry is missing, so a wrong key fails the test just as a wrong password
  // does.
  EXPECT_EQ(FStore->Secrets().at(TSecretKey{"smtp:smtp.x.pl", "jan"}), "tajne hasło");

  TMySettings again;
  again.LoadFromFile(path);
  EXPECT_EQ(again.EmailPassword(), "tajne hasło");
  // A changed login files the password anew and removes the old entry; an emptied one removes it.
  again.SetEmailLogin("ola");
  again.SaveToFile(path);
  // One entry in all, together with the check for "ola" below, shows that the one filed under
  // "jan" was removed and not merely added to.
  EXPECT_EQ(FStore->Secrets().size(), 1u);
  EXPECT_EQ(FStore->Secrets().count(TSecretKey{"smtp:smtp.x.pl", "ola"}), 1u);
  again.SetEmailPassword("");
  again.SaveToFile(path);
  EXPECT_TRUE(FStore->Secrets().empty());
}

TEST_F(SettingsTest, WithoutASecretStoreThePasswordIsNotKept) {
  // Must come before the password is set and the text made, so that the store is out of reach for
  // the whole course of the test.
  FStore->SetAvailable(false);
  TMySettings s;
  s.SetEmailHost("smtp.x.pl");
  s.SetEmailPassword("tajne");
  // With nowhere to file it, the password is dropped and not written into the text as a
  // substitute. It then lasts only as long as this object, as the reload below shows.
  std::string text = s.AsString();
  EXPECT_EQ(text.find("tajne"), std::string::npos);
  EXPECT_EQ(Loaded(text)->EmailPassword(), "");
  EXPECT_TRUE(FStore->Secrets().empty());
}

TEST_F(SettingsTest, FiscalHandlersKeepTheirSectionsAndTheChoice) {
  auto* novitus = new TRecordingHandler("Novitus");
  auto* emu = new TRecordingHandler("EmuFiscal");
  // Registered first on purpose: both the load and the save reach the failing handler before the
  // other two, so an exception that ended the round would show in their ports.
  FiscalDevice().RegisterHandler(new TRecordingHandler("Broken", /*fails=*/true));
  FiscalDevice().RegisterHandler(novitus);
  FiscalDevice().RegisterHandler(emu);
  // Handlers are numbered from 0 in the order of registration, so 2 selects the third one, emu.
  // The load passes the INI object to the handlers of the global device, which is why they have to
  // be registered beforehand.
  auto s = Loaded("[FISCAL_DEVICES]\r\nHandler=2\r\n[NOVITUS]\r\nPort=COM3\r\n");
  EXPECT_EQ(novitus->Port, "COM3"); // the failing handler before it did not stop it
  EXPECT_EQ(FiscalDevice().ActiveHandler(), emu);
  // The choice is changed on the device, not on the settings object, and the save must take it
  // from there and write 1.
  FiscalDevice().SetActiveHandler(novitus);
  emu->Port = "/dev/ttyS1";
  TDBSafeMemIniFile saved;
  saved.SetText(s->AsString());
  EXPECT_EQ(saved.ReadInteger("FISCAL_DEVICES", "Handler", -1), 1);
  EXPECT_EQ(saved.ReadString("EMUFISCAL", "Port", ""), "/dev/ttyS1");
  // Without an active handler the number saved is 0.
  FiscalDevice().SetActiveHandler(nullptr);
  EXPECT_EQ(TDBSafeMemIniFile().ReadInteger("X", "Y", 0), 0);
  saved.SetText(s->AsString());
  EXPECT_EQ(saved.ReadInteger("FISCAL_DEVICES", "Handler", -1), 0);
  // A handler that is not registered is not made active.
  TRecordingHandler stranger("Novitus");
  // This handler was made with the device as its owner but never registered, so the call is
  // refused and the active handler stays null, as it was set above.
  FiscalDevice().SetActiveHandler(&stranger);
  EXPECT_EQ(FiscalDevice().ActiveHandler(), nullptr);
}

// The mask passed to AsString is only remembered for SubGroups and does not choose what is
// written: the text is the whole settings either way.
TEST_F(SettingsTest, GroupsAreRecordedButTheSameFileIsWritten) {
  TMySettings s;
  s.SetSellerName("X");
  // Can be compared with a later text only because the fixture's clock stands still; otherwise the
  // creation time could differ.
  std::string all = s.AsString();
  EXPECT_EQ(s.AsString(SettingsGroup(ssgSeller) | SettingsGroup(ssgHints)), all);
  EXPECT_EQ(s.SubGroups(), SettingsGroup(ssgSeller) | SettingsGroup(ssgHints));
  // A call without a mask sets the record back to 0, so SubGroups describes the latest call and
  // does not add up over several.
  s.AsString();
  EXPECT_EQ(s.SubGroups(), 0u);
}

TEST_F(SettingsTest, HintsAsShownKeepTheFiscalNote) {
  TMySettings s;
  // Marks the hints as seen in one call, but the note on fiscal receipts stays due. A new hint
  // flag has to be sorted into one of these two kinds.
  s.SetHintsAsShown();
  EXPECT_FALSE(s.ShowWelcomeScreen());
  EXPECT_FALSE(s.CyclicInvoicesHint());
  EXPECT_TRUE(s.FiscalReceiptsNote());
}

TEST_F(SettingsTest, RecreateSettingsGivesFreshDefaults) {
  // Works on the global object, which the fixture does not reset, so a test that changes it has to
  // make it anew, as this one does on the next line.
  Settings().SetSellerName("Old");
  TMySettings& fresh = RecreateSettings();
  // The returned reference and Settings() must be the same object, or a caller would fill one and
  // read the other.
  EXPECT_EQ(&fresh, &Settings());
  EXPECT_EQ(Settings().SellerName(), "");
}

// A place counts only when all four of its keys are there and sensible. Here one window lacks its
// height, one has "x" for a number, one lies at 99999999 and one has a width of 0. Each gives no
// place at all instead of a partly corrected one, while a slightly negative position such as -8 is
// accepted.
TEST_F(SettingsTest, WindowPlacesRoundTripAndAnIncompleteOrFarPlaceIsNone) {
  auto s =
      Loaded("[WINDOWS]\r\n"
             "TRegularInvoiceWnd.Left=-8\r\nTRegularInvoiceWnd.Top=120\r\n"
             "TRegularInvoiceWnd.Width=900\r\nTRegularInvoiceWnd.Height=640\r\n"
             "TCustomerWnd.Left=10\r\nTCustomerWnd.Top=20\r\nTCustomerWnd.Width=300\r\n"
             "TProductWnd.Left=x\r\nTProductWnd.Top=20\r\nTProductWnd.Width=300\r\nTProductWnd.Height=200\r\n"
             "TPaymentWnd.Left=99999999\r\nTPaymentWnd.Top=0\r\nTPaymentWnd.Width=300\r\nTPaymentWnd.Height=200\r\n"
             "TCurrencyWnd.Left=1\r\nTCurrencyWnd.Top=2\r\nTCurrencyWnd.Width=0\r\nTCurrencyWnd.Height=200\r\n");
  EXPECT_EQ(s->WindowPlace("TRegularInvoiceWnd"), (TWindowPlace{-8, 120, 900, 640}));
  // The last name has no keys in the text at all, and gives the same empty result as the four
  // damaged places.
  for (const char* without : {"TCustomerWnd", "TProductWnd", "TPaymentWnd", "TCurrencyWnd", "TSellerWnd"})
    EXPECT_EQ(s->WindowPlace(without), std::nullopt) << without;

  s->SetWindowPlace("TCustomerWnd", {30, 40, 500, 0}); // no height: not kept
  s->SetWindowPlace("TSellerWnd", {30, 40, 500, 300});
  // Goes through the saved text, so the places are checked as written and read back, not as held
  // in memory. The one that came from the loaded text and was not touched has to survive too.
  auto again = Loaded(s->AsString());
  EXPECT_EQ(again->WindowPlace("TRegularInvoiceWnd"), (TWindowPlace{-8, 120, 900, 640}));
  EXPECT_EQ(again->WindowPlace("TSellerWnd"), (TWindowPlace{30, 40, 500, 300}));
  EXPECT_EQ(again->WindowPlace("TCustomerWnd"), std::nullopt);
  // A new company's settings have no section of places.
  EXPECT_EQ(TMySettings().AsString().find("[WINDOWS]"), std::string::npos);
}

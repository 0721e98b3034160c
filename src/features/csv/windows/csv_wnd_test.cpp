// The CSV exchange window offscreen, driven by control names over the program's server and the
// test company, with scripted prompts, dialogs and shell.
#include "features/csv/windows/csv_wnd.h"

#include "core/base/message_parts.h"
#include "core/base/prompter.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/base/text_lookup.h"
#include "core/basics/testing/file_faults.h"
#include "core/basics/testing/named_pipe.h"
#include "core/basics/whole_file.h"
#include "core/data/directory_items.h"
#include "core/network/db_server.h"
#include "core/network/server_core.h"
#include "core/objects/object_property.h"
#include "core/objects/property_ids.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/translation/translation.h"
#include "features/csv/rules/csv_configuration.h"
#include "features/csv/rules/csv_exchange.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/text_fit.h"
#include "ui/lists/export/charset_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

namespace {

using tvx::CountedText;
using tvx::kCountedRecords;
using tvx::kCountedWordsSection;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::kit::testing::TRecordingShell;
using tvx::kit::testing::TScriptedFileDialogs;
using tvx::kit::testing::TScriptedMessageBoxes;
using tvx::testing::TScriptedPrompter;

// Section of the base window's messages; those of TCsvWndEx and of the server come from "CSVWNDEX"
// and "DBSERVER", which the tests spell out where they expect them.
constexpr const char* kSection = "CSVWND";

// Gives each test a new test company, a temporary folder and a window whose prompts, file dialogs,
// message boxes and shell are scripted or recorded. A test first queues the answers it expects,
// then works the controls and presses Execute, and last checks the controls, the shared exchange
// utility, the file or the database. TearDown fails the test when something queued was not used
// up, so an expected message that never came is an error too.
class CsvWndTest : public tvx::queries::testing::SelectTest {
protected:
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    // Stops the clock at noon of 2 April 2024, half a day being 0.5. It is set before the store
    // and the company are made, so that dates they take from the clock are the same on every run.
    FClock.emplace(kClockPort, [] { return EncodeDate(2024, 4, 2) + 0.5; });
    SelectTest::SetUp();
    Network::TDBServer::InstallProgramHandlers();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    // The utility is shared by the whole program, so a separator or column choice stored by one
    // test would otherwise be the starting state of the next. TearDown resets it again for tests
    // outside this fixture.
    tvx::csv::ResetCsvExchangeUtility();
    // mkdtemp overwrites the six X's in place, which is why the name is kept in a writable string
    // and copied to FFolder only after the call.
    std::string pattern = ::testing::TempDir() + "/csvwndXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FFolder = pattern;
    auto dialogs = std::make_unique<TScriptedFileDialogs>();
    // The pointer is taken before the move gives the object to the kit's services. The services
    // own it from then on, so it may be used only until TearDown resets them; the shell and the
    // message boxes are handled alike.
    Dialogs = dialogs.get();
    tvx::kit::KitServices().SetFileDialogs(std::move(dialogs));
    auto shell = std::make_unique<TRecordingShell>();
    Shell = shell.get();
    tvx::kit::KitServices().SetShell(std::move(shell));
    auto boxes = std::make_unique<TScriptedMessageBoxes>();
    Boxes = boxes.get();
    tvx::kit::KitServices().SetMessageBoxes(std::move(boxes));
    Window = std::make_unique<TCsvWndEx>();
    // The prompter and the utility have to be in place before the first show, which fills the
    // controls from the utility.
    Window->SetPrompter(Prompter);
    Window->SetExchangeUtility(CsvExchangeUtility());
  }
  void TearDown() override {
    // The window goes first, as it refers to the prompter, the kit's services and the utility. The
    // Done checks follow while the services still own the dialogs and boxes, and only then are the
    // services reset.
    Window.reset();
    EXPECT_TRUE(Prompter.Done());
    EXPECT_TRUE(Dialogs->Done());
    EXPECT_TRUE(Boxes->Done());
    tvx::kit::KitServices().Reset();
    tvx::csv::ResetCsvExchangeUtility();
    (void)std::system(("rm -rf '" + FFolder + "'").c_str());
    SelectTest::TearDown();
    FClock.reset();
  }

  // The default QWidget serves where only the enabled state or the geometry matters; a test that
  // reads or sets a value names the control's class.
  template <class T = QWidget>
  T* Find(const char* name) {
    return TGuiDriver::Find<T>(Window.get(), name);
  }
  // The pending events are run as well, so that what showing sets off is finished before the test
  // looks at the controls.
  void Show() {
    Window->show();
    TGuiDriver::ProcessEvents();
  }
  void Hide() {
    Window->hide();
    TGuiDriver::ProcessEvents();
  }
  // The caption must be the Polish one shown in the list, in UTF-8. Choosing data changes the list
  // of columns, so tick columns only after it.
  void ChooseData(const char* caption) {
    TGuiDriver::Choose(Find<QComboBox>("CBDatabase"), QString::fromUtf8(caption));
  }
  void ChooseOperation(const char* operation) {
    TGuiDriver::Choose(Find<QComboBox>("CBOperationType"), QString::fromUtf8(operation));
  }
  void SetFile(const std::string& path) { Find<QLineEdit>("EFile")->setText(QString::fromStdString(path)); }
  // A failed ASSERT leaves only this helper, not the test that called it: the test then runs on
  // and reports its later checks as well.
  void Execute() { ASSERT_TRUE(TGuiDriver::Click(Find<QPushButton>("BExecute"))); }
  // Finds the row by the column id stored under Qt::UserRole, because positions change when rows
  // are moved. For an id that the chosen data lacks it records a failure and returns null, which
  // callers dereference at once, so pass only ids of the data now shown.
  QListWidgetItem* Row(unsigned id) {
    auto* list = Find<QListWidget>("ColumnsList");
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->data(Qt::UserRole).toUInt() == id) return list->item(i);
    ADD_FAILURE() << "no row of column " << id;
    return nullptr;
  }
  // The user unticks every column and ticks these.
  void TickOnly(std::initializer_list<unsigned> ids) {
    auto* list = Find<QListWidget>("ColumnsList");
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
    for (const unsigned id : ids) Row(id)->setCheckState(Qt::Checked);
  }
  int RowIndex(unsigned id) { return Find<QListWidget>("ColumnsList")->row(Row(id)); }
  std::string Path(const char* name) const { return FFolder + "/" + name; }
  // Counts the products listed in the directory, with zero for a store that has no such container.
  // Tests compare the count before and after a run instead of relying on the size of the test
  // company.
  static uint32_t ListedProducts() {
    const Dbstorage::TGlobalContainer* directory = Dbstorage::DBStorage().ContainerByType(otProductsDirItem);
    return directory ? directory->Count() : 0;
  }
  // Untick the show-file box, so that an export reports its success.
  void DontShowFile() { Find<QCheckBox>("CBShowFile")->setChecked(false); }

  TScriptedPrompter Prompter;
  TScriptedFileDialogs* Dialogs = nullptr;
  TRecordingShell* Shell = nullptr;
  TScriptedMessageBoxes* Boxes = nullptr;
  // Declared after Prompter, so that it is also destroyed before the prompter it refers to.
  std::unique_ptr<TCsvWndEx> Window;
  std::string FFolder;
};

// A successful run stores the chosen decimal separator in the utility, and the next show reads it
// back from there.
TEST_F(CsvWndTest, ShowsTheLastDecimalSeparatorOnTheNextShow) {
  Show();
  auto* decimal = Find<QComboBox>("CBDecimalSeparator");
  EXPECT_EQ(decimal->currentText().toStdString(), "kropka");
  EXPECT_EQ(Find<QComboBox>("CBDatabase")->count(), 24);
  EXPECT_EQ(Find<QComboBox>("CBDatabase")->currentText().toStdString(), "Kontrahenci");
  TGuiDriver::Choose(decimal, QStringLiteral("przecinek"));
  DontShowFile();
  SetFile(Path("customers.csv"));
  Prompter.Expect(TPromptKind::Information, kSection, "ExportSuccessful");
  Execute();
  Hide();
  // Only the run stored the comma; choosing it in the list had merely changed the control.
  EXPECT_EQ(Window->ExchangeUtility()->FDecimalSeparator, ',');
  // Touches the control while the window is hidden and without a run. The next show must fill it
  // from the utility, whatever it was left at.
  decimal->setCurrentIndex(1);
  Show();
  EXPECT_EQ(decimal->currentText().toStdString(), "przecinek");
}

TEST_F(CsvWndTest, TakesAVerticalBarAsTheSeparatorAndRefusesOtherCharacters) {
  Show();
  ChooseData("Produkty");
  DontShowFile();
  SetFile(Path("products.csv"));
  TGuiDriver::Click(Find<QRadioButton>("RBOther"));
  // Three different reasons to refuse: "ą" is a single letter but two bytes in UTF-8, the
  // quotation mark encloses values in CSV, and a space is blank.
  for (const char* refused : {"ą", "\"", " "}) {
    Find<QLineEdit>("EOther")->setText(QString::fromUtf8(refused));
    Prompter.Expect(TPromptKind::Error, kSection, "ErrorNoSeparator");
    Execute();
    EXPECT_EQ(Window->Presenter().State().Focus, tvx::csvwindows::TCsvFocus::EOther) << refused;
    // A refused separator must not reach the utility, which keeps its initial comma through all
    // three attempts.
    EXPECT_EQ(Window->ExchangeUtility()->FSeparator, ',');
  }
  Find<QLineEdit>("EOther")->setText(QStringLiteral("|"));
  Prompter.Expect(TPromptKind::Information, kSection, "ExportSuccessful");
  Execute();
  EXPECT_EQ(Window->ExchangeUtility()->FSeparator, '|');
  // The heading line alone proves two things: the bar stands between the values, and only the
  // ticked columns are written, seven of them, without the unticked fiscal name.
  const std::string written = ReadWholeFile(Path("products.csv"));
  EXPECT_EQ(written.substr(0, written.find("\r\n")),
            "Nazwa|Symbol stat.|Jedn. miary|Rabat|Cena netto|VAT%|Cena brutto");
}

TEST_F(CsvWndTest, ChecksInOrderBeforeStoringAnything) {
  Show();
  // With no column ticked and no file set by the test, the error about columns must come first.
  // The file is checked only once a column is ticked again.
  TickOnly({});
  Prompter.Expect(TPromptKind::Error, kSection, "ErrorNoColumn");
  Execute();
  EXPECT_EQ(Window->Presenter().State().Focus, tvx::csvwindows::TCsvFocus::ColumnsList);
  // The list on the screen has nothing ticked, yet the utility still holds its 22 columns: the
  // failed check came before anything was stored.
  EXPECT_EQ(Window->ExchangeUtility()->Item(0)->FSelectedColumns.Count(), 22u);
  Row(CUSTOMER_NAME)->setCheckState(Qt::Checked);
  // A name of spaces alone counts as no file.
  SetFile("   ");
  Prompter.Expect(TPromptKind::Error, kSection, "ErrorNoFile");
  Execute();
  EXPECT_EQ(Window->Presenter().State().Focus, tvx::csvwindows::TCsvFocus::EFile);
}

TEST_F(CsvWndTest, RefusesReplacingProductsTheStockUsesAndAsksOtherwise) {
  Show();
  ChooseData("Produkty");
  ChooseOperation("import");
  auto* mode = Find<QComboBox>("CBImportMode");
  EXPECT_TRUE(mode->isEnabled());
  TGuiDriver::Choose(mode, QStringLiteral("zastąp całkowicie"));
  const std::string file = Path("products.csv");
  // These rows are never imported, since the first run is refused and the second is answered No.
  // That is why a second value under a single heading does no harm here.
  WriteWholeFile(file, "Nazwa\r\nNowy,szt.\r\n", 0600);
  SetFile(file);
  const uint32_t before = ListedProducts();
  // This refusal belongs to TCsvWndEx, hence the other section. It comes without a question, so
  // the run ends there.
  Prompter.Expect(TPromptKind::Error, "CSVWNDEX", "ErrorReplaceStockManagedProducts");
  Execute();
  TGuiDriver::Choose(mode, QStringLiteral("dodaj i aktualizuj"));
  // Adding and updating removes no product, so the same data gets the ordinary question instead of
  // the refusal.
  Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/false);
  Execute();
  EXPECT_EQ(ListedProducts(), before);
}

// Every choice of "import" offers "dodaj nowe": imported as offered, the file's customers join those
// there were. "zastąp całkowicie" first says how many records it removes, answered No by default,
// and No removes nothing.
TEST_F(CsvWndTest, AnImportOffersAddNewAndReplacingAllFirstSaysHowManyRecordsGo) {
  Show();
  const uint32_t customers = Dbstorage::DBStorage().Count(otCustomer);
  // Without customers to begin with, the later check that they were kept would prove nothing.
  ASSERT_GT(customers, 0u);
  ChooseOperation("import");
  auto* mode = Find<QComboBox>("CBImportMode");
  EXPECT_EQ(mode->currentText().toStdString(), "dodaj nowe");
  // The file has one line and no headings. With the box ticked that line would be taken for the
  // headings and no customer would be added.
  Find<QCheckBox>("CBHeadingRow")->setChecked(false);
  TickOnly({CUSTOMER_NAME, CUSTOMER_NIP});
  const std::string file = Path("customers.csv");
  WriteWholeFile(file, "Nowa Firma,111\r\n", 0600);
  SetFile(file);
  Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/true);
  Prompter.Expect(TPromptKind::Information, kSection, "ImportSuccessful");
  Execute();
  EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), customers + 1) << "the customers there were are kept";

  // Leaves the replacing method chosen, then goes to export and back. The method must not survive
  // the switch, or a later import could remove records the user meant to keep.
  TGuiDriver::Choose(mode, QStringLiteral("zastąp całkowicie"));
  ChooseOperation("eksport");
  ChooseOperation("import");
  EXPECT_EQ(mode->currentText().toStdString(), "dodaj nowe") << "offered again at every choice of import";
  TGuiDriver::Choose(mode, QStringLiteral("zastąp całkowicie"));
  // Replacing all asks this question in place of ImportPrompt, so a single No ends the run.
  Prompter.Expect(TPromptKind::Question, kSection, "ReplaceAllPrompt", /*answer=*/false);
  Execute();
  ASSERT_FALSE(Prompter.Shown().empty());
  // The number covers the customer imported a moment ago as well: with 5 customers at the start,
  // the question speaks of 6.
  EXPECT_EQ(Prompter.Shown().back().Args,
            std::vector<std::string>{CountedText(kCountedWordsSection, kCountedRecords, customers + 1)});
  EXPECT_TRUE(Prompter.Shown().back().DefaultNo);
  // Checks the wording apart from the run, with a fixed count of 3, for which the Polish plural is
  // known to be "rekordy".
  EXPECT_NE(GTL_LngStr(kSection, "ReplaceAllPrompt", CountedText(kCountedWordsSection, kCountedRecords, 3))
                .find("(3 rekordy)"),
            std::string::npos);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), customers + 1) << "No removes nothing";
}

// Takes two runs: the first only corrects the ticked columns and stops, so that the user can look
// at them, and the second asks and imports.
TEST_F(CsvWndTest, AKeyColumnAnsweredYesIsTickedAndTheNextRunImports) {
  Show();
  ChooseData("Produkty");
  ChooseOperation("import");
  TGuiDriver::Choose(Find<QComboBox>("CBImportMode"), QStringLiteral("dodaj nowe"));
  // The file has two values in each row but only the name is ticked, which leaves the unit for the
  // window to ask about.
  TickOnly({PRODUCT_NAME});
  Find<QCheckBox>("CBHeadingRow")->setChecked(false);
  const std::string file = Path("new.csv");
  WriteWholeFile(file, "Gwóźdź 100 mm,kg\r\nSzpachla,szt.\r\n", 0600);
  SetFile(file);
  // The unit is a key column of the products: it is ticked, and nothing is imported.
  Prompter.Expect(TPromptKind::Question, kSection, "CorrectColumnsPrompt", /*answer=*/true);
  const uint32_t before = ListedProducts();
  Execute();
  EXPECT_EQ(Row(PRODUCT_UNIT_TYPE)->checkState(), Qt::Checked);
  EXPECT_EQ(ListedProducts(), before);
  // Name, then unit, as the list orders them.
  Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/true);
  Prompter.Expect(TPromptKind::Information, kSection, "ImportSuccessful");
  Execute();
  // The second argument is the account of rows left out; it is empty because both rows were
  // imported.
  EXPECT_EQ(Prompter.Shown().back().Args, (std::vector<std::string>{"2 rekordy", ""}));
  EXPECT_EQ(ListedProducts(), before + 2);
}

// "dodaj nowe" leaves out a row that repeats an earlier one and a row of a product the database
// has: the message counts both and names their lines.
TEST_F(CsvWndTest, AnImportTellsTheRowsItLeftOutByLine) {
  Show();
  ChooseData("Produkty");
  ChooseOperation("import");
  TGuiDriver::Choose(Find<QComboBox>("CBImportMode"), QStringLiteral("dodaj nowe"));
  TickOnly({PRODUCT_NAME, PRODUCT_UNIT_TYPE});
  Find<QCheckBox>("CBHeadingRow")->setChecked(true);
  const std::string file = Path("twice.csv");
  WriteWholeFile(file, "Nazwa,Jedn\r\nMłotek,szt.\r\nUsługa projektowa,godz.\r\nMłotek,szt.\r\nGwóźdź,kg\r\n", 0600);
  SetFile(file);
  const uint32_t before = ListedProducts();
  Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/true);
  Prompter.Expect(TPromptKind::Information, kSection, "ImportSuccessful");
  Execute();
  EXPECT_EQ(ListedProducts(), before + 2);
  // Builds the message from its section, key and arguments, so that the counts, the plural forms
  // and the line breaks are checked as the user reads them.
  const auto& shown = Prompter.Shown().back();
  EXPECT_EQ(tvx::PromptText(shown.Section, shown.Key, shown.Args),
            "Operacja zakończona pomyślnie. Zaimportowano 2 rekordy.\n"
            "Pominięto 2 wiersze pliku:\n"
            "– powtórzenie wcześniejszego wiersza pliku (1 wiersz: 4)\n"
            "– taki rekord już jest w bazie, a metoda „dodaj nowe” nie zmienia istniejących (1 wiersz: 3)");
}

TEST_F(CsvWndTest, AFileOfTheByteOrderMarkAloneIsOneLine) {
  Show();
  ChooseOperation("import");
  TGuiDriver::Choose(Find<QComboBox>("CBImportMode"), QStringLiteral("dodaj nowe"));
  Find<QCheckBox>("CBHeadingRow")->setChecked(false);
  TickOnly({CUSTOMER_NAME, CUSTOMER_NIP});
  const std::string file = Path("bom.csv");
  WriteWholeFile(file, "\xEF\xBB\xBF", 0600);
  SetFile(file);
  // The three bytes are the one line: one value where two columns are chosen.
  Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/true);
  // This error of the import arrives in a message box and not through the prompter, so it is
  // queued with the boxes.
  Boxes->Expect(1, "podano 1 wartość,");
  Execute();
  // A file ending with CR LF has an empty last line, which imports nothing.
  WriteWholeFile(file,
                 "\xEF\xBB\xBF"
                 "Firma BOM,111\r\n",
                 0600);
  Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/true);
  Prompter.Expect(TPromptKind::Information, kSection, "ImportSuccessful");
  Execute();
  // One record and no account of left-out rows: the empty last line counts neither as imported nor
  // as skipped.
  EXPECT_EQ(Prompter.Shown().back().Args, (std::vector<std::string>{"1 rekord", ""}));
}

TEST_F(CsvWndTest, RefusesAFileNotInTheChosenCharset) {
  Show();
  ChooseOperation("import");
  TGuiDriver::Choose(Find<QComboBox>("CBImportMode"), QStringLiteral("dodaj nowe"));
  const std::string file = Path("cp1250.csv");
  // 0xA3 and 0xB9 are continuation bytes in UTF-8 and cannot start a character, so the second line
  // is not valid in the default character set.
  WriteWholeFile(file, "Nazwa\r\n\xA3\xB9ka\r\n", 0600);
  SetFile(file);
  TickOnly({CUSTOMER_NAME, CUSTOMER_NIP});
  // The question still comes first; the text is checked against the character set only after the
  // Yes.
  Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/true);
  Prompter.Expect(TPromptKind::Error, kSection, "ErrorTextNotInCharset");
  Execute();
  // The argument is the number of the offending line, with the heading line counted as 1.
  EXPECT_EQ(Prompter.Shown().back().Args, (std::vector<std::string>{"2"}));
}

TEST_F(CsvWndTest, ADocumentItemForcesExportAndEnablesTheDates) {
  Show();
  // Import is chosen first, so that the switch to "eksport" below is seen to come from choosing
  // documents.
  ChooseOperation("import");
  auto* operation = Find<QComboBox>("CBOperationType");
  ChooseData("F-ry VAT");
  EXPECT_EQ(operation->currentText().toStdString(), "eksport");
  EXPECT_FALSE(operation->isEnabled());
  EXPECT_FALSE(Find<QLabel>("LOperationType")->isEnabled());
  EXPECT_FALSE(Find<QComboBox>("CBImportMode")->isEnabled());
  EXPECT_FALSE(Find<QLabel>("LImportMode")->isEnabled());
  EXPECT_TRUE(Find("StartDateFrame")->isEnabled());
  EXPECT_TRUE(Find("EndDateFrame")->isEnabled());
  EXPECT_TRUE(Find<QLabel>("LIssueDateRange")->isEnabled());
  // Customers can be imported too, so the operation is free again, while the issue dates stay off
  // because they apply to documents only.
  ChooseData("Kontrahenci");
  EXPECT_TRUE(operation->isEnabled());
  EXPECT_FALSE(Find("StartDateFrame")->isEnabled());
  // Opening the written file and flattening multi-line text have a meaning only for an export, so
  // import turns both off.
  ChooseOperation("import");
  EXPECT_FALSE(Find("StartDateFrame")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("CBShowFile")->isEnabled());
  EXPECT_FALSE(Find<QCheckBox>("CBFlattenMultiLineText")->isEnabled());
}

TEST_F(CsvWndTest, AMovedTickedRowKeepsItsTickAndSelection) {
  Show();
  ChooseData("Produkty");
  auto* list = Find<QListWidget>("ColumnsList");
  // 462, 472 (not ticked), 463 ...
  ASSERT_EQ(RowIndex(PRODUCT_SYMBOL), 2);
  list->setCurrentRow(2);
  // Lets the change of the current row take effect on the two arrow buttons before they are
  // checked or clicked.
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Find<QToolButton>("SBItemUp")->isEnabled());
  // One step up swaps the symbol with the fiscal name: 462, 472, 463 becomes 462, 463, 472. One of
  // the two is ticked and the other not, so a tick left behind at its old position would show.
  TGuiDriver::Click(Find<QToolButton>("SBItemUp"));
  EXPECT_EQ(RowIndex(PRODUCT_SYMBOL), 1);
  EXPECT_EQ(list->currentRow(), 1);
  EXPECT_EQ(Row(PRODUCT_SYMBOL)->checkState(), Qt::Checked);
  EXPECT_EQ(Row(PRODUCT_FISCAL_NAME)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Row(PRODUCT_SYMBOL)->text().toStdString(), "Symbol stat.");
  // The first row has nowhere to go up, so only the down button stays enabled.
  list->setCurrentRow(0);
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(Find<QToolButton>("SBItemUp")->isEnabled());
  EXPECT_TRUE(Find<QToolButton>("SBItemDown")->isEnabled());
}

TEST_F(CsvWndTest, ShowsTheWrittenFileInTheDesktopsProgram) {
  Show();
  // The scripted dialog returns a name without an extension; the window adds ".csv" before it
  // fills the field.
  Dialogs->Expect(Path("chosen"));
  TGuiDriver::Click(Find<QToolButton>("SBFile"));
  EXPECT_EQ(Find<QLineEdit>("EFile")->text().toStdString(), Path("chosen.csv"));
  // The dialog is told not to ask about overwriting, because the window asks that itself when the
  // export runs.
  ASSERT_EQ(Dialogs->AskedOverwrite, (std::vector<bool>{false}));
  Execute();
  // The show-file box is left ticked, so the file is opened in place of the success message, and
  // no prompt is queued.
  EXPECT_EQ(Shell->Opened, (std::vector<std::string>{Path("chosen.csv")}));
  EXPECT_NE(ReadWholeFile(Path("chosen.csv")).find("Hurtownia Łąka"), std::string::npos);
}

TEST_F(CsvWndTest, AFailedWriteKeepsTheOldFileAndShowsTheError) {
  Show();
  DontShowFile();
  const std::string file = Path("kept.csv");
  WriteWholeFile(file, "old", 0600);
  SetFile(file);
  Prompter.Expect(TPromptKind::Question, kSection, "OverwritePrompt", /*answer=*/true);
  Boxes->Expect(1, "kept.csv");
  {
    // The fault strikes at the rename, when the new content already stands in another file. It
    // lasts only for this block, so the check below reads the file undisturbed.
    tvx::testing::TFileFaults faults({tvx::testing::TFileFault::RenameFails});
    Execute();
  }
  EXPECT_EQ(ReadWholeFile(file), "old");
}

// The file's name stays when another kind of data is chosen: a prepared import file is replaced
// by an export only when the user says so, and No is where the question starts.
TEST_F(CsvWndTest, ExportingOntoAnExistingFileAsksFirst) {
  Show();
  ChooseData("Produkty");
  DontShowFile();
  const std::string file = Path("prepared.csv");
  WriteWholeFile(file, "Nazwa,Jedn. miary\r\n", 0600);
  SetFile(file);
  Prompter.Expect(TPromptKind::Question, kSection, "OverwritePrompt", /*answer=*/false);
  Execute();
  EXPECT_EQ(ReadWholeFile(file), "Nazwa,Jedn. miary\r\n");
  // The question must name the file that would be lost.
  EXPECT_EQ(Prompter.Shown().back().Args, (std::vector<std::string>{file}));
  EXPECT_TRUE(Prompter.Shown().back().DefaultNo);
  Prompter.Expect(TPromptKind::Question, kSection, "OverwritePrompt", /*answer=*/true);
  Prompter.Expect(TPromptKind::Information, kSection, "ExportSuccessful");
  Execute();
  // Comparing rfind at position 0 with 0 tests that the text begins this way. The second heading
  // is now the symbol, so the prepared content was really replaced.
  EXPECT_EQ(ReadWholeFile(file).rfind("Nazwa,Symbol stat.", 0), 0u);
}

// A file of more lines than the import takes is refused with the server's message before its
// lines are split, and nothing is imported.
TEST_F(CsvWndTest, AFileOfTooManyLinesIsRefusedBeforeItIsSplit) {
  Show();
  ChooseData("Produkty");
  ChooseOperation("import");
  TGuiDriver::Choose(Find<QComboBox>("CBImportMode"), QStringLiteral("dodaj nowe"));
  const std::string file = Path("many.csv");
  std::string bytes = "Nazwa,Jedn. miary\r\n";
  // With the heading line above, the file has one line more than the limit, which is the smallest
  // excess.
  for (uint32_t i = 0; i < Network::kCsvImportLineLimit; ++i) bytes += "A,b\n";
  WriteWholeFile(file, bytes, 0600);
  SetFile(file);
  const uint32_t before = ListedProducts();
  Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/true);
  Prompter.Expect(TPromptKind::Error, "DBSERVER", "ERROR_CSV_TO_MANY_IMPORT_LINES");
  Execute();
  // The message must state the limit itself, so that the user knows how far to cut the file.
  EXPECT_NE(Prompter.Shown().back().Text.find(std::to_string(Network::kCsvImportLineLimit)), std::string::npos)
      << Prompter.Shown().back().Text;
  EXPECT_EQ(ListedProducts(), before);
}

// A named pipe chosen as the file is no file: the import refuses it at once, naming it, instead of
// waiting on the program's thread for something to write into it; nothing is imported. The reason
// is the GUI language's, Polish or English, as the rest of the box.
TEST_F(CsvWndTest, ANamedPipeChosenAsTheFileIsRefusedAtOnce) {
  Show();
  ChooseData("Produkty");
  ChooseOperation("import");
  TGuiDriver::Choose(Find<QComboBox>("CBImportMode"), QStringLiteral("dodaj nowe"));
  // The pipe offers a complete product row. A program that read it would add a product, which the
  // count at the end would reveal.
  const tvx::testing::TNamedPipe pipe(Path("pipe.csv"), "Nazwa,Jedn. miary\r\nZ rury,szt\r\n");
  SetFile(pipe.Path());
  const uint32_t before = ListedProducts();
  // For each language: the parts of its texts, the reason the message must give, and the other
  // language's wording, which must not appear.
  const struct {
    std::vector<int> Parts;
    const char* Reason;
    const char* Foreign;
  } languages[] = {{{10102, 10002, 10202}, "nie jest to zwykły plik", "regular file"},
                   {{10103, 10003, 10203}, "not a regular file", "zwykły plik"}};
  for (const auto& language : languages) {
    SCOPED_TRACE(language.Reason);
    // Every part of the language: the general texts and the window's.
    const std::uint32_t previous = GTL_GetActiveShell();
    // A shell of texts for this round only. The window was built under the earlier one, but a
    // message takes its text from the shell active when it is shown.
    const std::uint32_t shell = GTL_CreateNewShell();
    GTL_ActivateShell(shell);
    ASSERT_TRUE(GTL_LoadMultiPartShellRes(language.Parts));
    Prompter.Expect(TPromptKind::Question, kSection, "ImportPrompt", /*answer=*/true);
    Prompter.Expect(TPromptKind::Error, kSection, "ErrorCantLoadSource");
    Execute();
    GTL_ActivateShell(previous);
    GTL_FreeShell(shell);
    // The recorded text was formed while the language was active, so it can be checked after that
    // shell is freed.
    const std::string& told = Prompter.Shown().back().Text;
    EXPECT_NE(told.find(pipe.Path()), std::string::npos) << told;
    EXPECT_NE(told.find(language.Reason), std::string::npos) << told;
    EXPECT_EQ(told.find(language.Foreign), std::string::npos) << told;
    // A bare system-style error in English must not slip into the message, not even in the English
    // round.
    EXPECT_EQ(told.find("Cannot read"), std::string::npos) << told;
  }
  EXPECT_EQ(ListedProducts(), before);
}

TEST_F(CsvWndTest, WarnsWhenTheCharsetLacksACharacter) {
  Show();
  ChooseData("Kontrahenci");
  DontShowFile();
  Find<TCharsetFrame>("CharsetFrame")->SetCharset(1); // ISO-8859-1 has no "Ł"
  SetFile(Path("latin1.csv"));
  // The warning takes the place of ExportSuccessful, so the user hears of the lost characters
  // without a second message.
  Prompter.Expect(TPromptKind::Warning, kSection, "ExportLostCharacters");
  Execute();
  EXPECT_EQ(Prompter.Shown().back().Args.size(), 2u);
}

TEST_F(CsvWndTest, Screenshot) {
  Show();
  ChooseData("Produkty");
  const std::string path = TGuiDriver::SaveScreenshot(Window.get(), "csv_wnd_ex_pl.png");
  EXPECT_FALSE(path.empty());
  // Every control fits in the window.
  for (const char* name : {"BExecute", "BClose", "CBShowFile", "EOther", "EndDateFrame"}) {
    // A control's own position is relative to its group box, so it is mapped to the window before
    // the comparison.
    QWidget* control = Find(name);
    EXPECT_TRUE(Window->rect().contains(QRect(control->mapTo(Window.get(), QPoint(0, 0)), control->size()))) << name;
  }
}

} // namespace

namespace {

// Both windows in both GUI languages: every design text has its key and fits, every message has
// its text.
TEST(CsvWndLanguages, EveryTextHasItsKeyAndFitsInPolishAndEnglish) {
  tvx::kit::testing::TGuiDriver driver;
  struct TLanguage {
    const char* Name;
    std::vector<int> Parts;
  };
  // Both languages load the same three kinds of parts, as the general texts and the window's lie
  // in different ones.
  for (const TLanguage& language :
       {TLanguage{"Polish", {10102, 10002, 10202}}, TLanguage{"English", {10103, 10003, 10203}}}) {
    const std::uint32_t previous = GTL_GetActiveShell();
    const std::uint32_t shell = GTL_CreateNewShell();
    GTL_ActivateShell(shell);
    ASSERT_TRUE(GTL_LoadMultiPartShellRes(language.Parts)) << language.Name;
    for (const bool extended : {false, true}) {
      std::unique_ptr<TCsvWnd> window = extended ? std::make_unique<TCsvWndEx>() : std::make_unique<TCsvWnd>();
      // The texts of the new language go onto the controls before the keys and the fit are
      // checked, since the room a text needs depends on its wording.
      tvx::kit::UpdateFormTexts(*window);
      const std::string what = std::string(language.Name) + (extended ? ", TCsvWndEx" : ", TCsvWnd");
      // The two frames' lists have sections of their own.
      for (const std::string& missing : tvx::kit::testing::MissingDesignKeys(*window, tvx::kit::ActiveLanguageLookup()))
        if (missing.find("CBDateFormat") == std::string::npos && missing.find("CBCharset") == std::string::npos)
          ADD_FAILURE() << what << ": " << missing;
      // Shown with no utility set, so the window has to bear that; only its texts and layout
      // matter here.
      window->show();
      TGuiDriver::ProcessEvents();
      for (const std::string& problem : tvx::kit::testing::UnfitTexts(window.get()))
        ADD_FAILURE() << what << ": " << problem;
      EXPECT_FALSE(window->windowTitle().isEmpty()) << what;
    }
    // These messages are on no control, so the search of the form above cannot notice that one is
    // missing.
    for (const char* key : {"ErrorNoColumn", "ErrorNoSeparator", "ErrorNoFile", "CorrectColumnsPrompt", "ImportPrompt",
                            "ReplaceAllPrompt", "ErrorCantLoadSource", "ErrorTextNotInCharset", "ImportSuccessful",
                            "ExportSuccessful", "ExportLostCharacters", "OverwritePrompt", "OpenDlg.Filter"})
      EXPECT_FALSE(GTL_LngStr("CSVWND", key).empty()) << language.Name << ": " << key;
    EXPECT_FALSE(GTL_LngStr("CSVWNDEX", "ErrorReplaceStockManagedProducts").empty()) << language.Name;
    // The server puts the offending value into these texts, so a translation that dropped the "%s"
    // would lose it.
    for (const char* key : {"ERROR_CSV_INVALID_VALUE", "ERROR_CSV_INVALID_TAX_RATE"})
      EXPECT_NE(GTL_LngStr("DBSERVER", key).find("%s"), std::string::npos) << language.Name << ": " << key;
    // The earlier shell is made active before this one is freed, so that the active shell is never
    // a freed one.
    GTL_ActivateShell(previous);
    GTL_FreeShell(shell);
  }
}

} // namespace

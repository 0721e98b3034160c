// The one-time conversion through the whole program: a company folder with old data files of
// every kind beside an empty storage file; the start asks, converts (making the bank-transfer
// forms of the old invoices), the invoices list shows the converted invoices with their numbers
// and totals, and after closing the storage file holds them and the next start asks nothing.
#include "app/fixture/startup_fixture.h"
#include "core/basics/whole_file.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "features/legacy/rules/testing/legacy_fixture_writer.h"
#include "features/legacy/windows/legacy_conversion_windows.h"
#include "ui/kit/form_texts.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
using namespace tvx::legacy::testing;

namespace {

constexpr std::string_view kOld = "QM150KWZ06"; // invoices held their transfer form inside

class LegacyConversionRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  LegacyConversionRoad() {
    Program.Company = [](TMySettings& s) { s.SetSellerName("Pracownia Kowalski"); };
    Program.InSetUp = false;
    Program.Shown = true;
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    WriteOldFiles();
  }

  void WriteOldFiles() {
    const std::string folder = DataFolder();
    WriteWholeFile(folder + "currencies.dat", ContainerFile(kOld, {CurrencyRecord({}, kOld)}), 0600);
    WriteWholeFile(folder + "products.dat", ContainerFile(kOld, {ProductRecord({}, kOld)}), 0600);
    WriteWholeFile(folder + "customers.dat", ContainerFile(kOld, {EntityRecord({}, kOld)}), 0600);
    // Every kind of document, and two VAT invoices of this month with their own numbers.
    std::vector<std::string> documents = EveryDocument(kOld);
    for (int n : {1, 2}) {
      FRegular invoice;
      invoice.SerialNo = "FV " + std::to_string(n) + "/03/2024";
      invoice.DateOfIssue = EncodeDate(2024, 3, 10);
      invoice.DateOfSale = invoice.DateOfIssue;
      invoice.Purchaser.Name = "Hurtownia " + std::to_string(n);
      invoice.Lines[0].Quantity.Value = n; // 10,00 net at 23 % a unit
      documents.push_back(Typed(1, RegularInvoiceRecord(invoice, kOld)));
    }
    WriteWholeFile(folder + "invoices.dat", ContainerFile(kOld, documents), 0600);
    WriteWholeFile(DataFile(), "", 0600);
  }

  // The program as its run starts it; `asked` scripts the windows of the start-up first.
  void Start(const std::function<void()>& asked = {}) {
    if (asked) asked();
    ProgramRoadFixture::Start();
  }
  // The conversion chosen at the prompt and confirmed (the question holding `confirmation`), the
  // old invoices' transfer forms made.
  void ConvertMakingTheForms(const std::string& confirmation) {
    Driver.ExpectModal<TLegacyConversionPromptWnd>([this, confirmation](TLegacyConversionPromptWnd& w) {
      EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QRadioButton>(&w, "RBConvert")));
      Fakes.Boxes->Expect(IDYES, confirmation);
      EXPECT_TRUE(TGuiDriver::Click(w.BOK));
    });
    Driver.ExpectModal<TRemittancesUpdateWnd>([](TRemittancesUpdateWnd& w) {
      EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QRadioButton>(&w, "RBCreate")));
      EXPECT_TRUE(TGuiDriver::Click(w.BOK));
    });
  }
  // The rows the invoices list shows, each as its column texts.
  std::vector<std::vector<std::string>> ListedInvoices() {
    std::vector<std::vector<std::string>> rows;
    Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
      QTableView* view = list.SelectResultFrame->List;
      for (int row = 0; row < view->model()->rowCount(); ++row) {
        std::vector<std::string> texts;
        for (int column = 0; column < view->model()->columnCount(); ++column)
          texts.push_back(view->model()->data(view->model()->index(row, column)).toString().toStdString());
        rows.push_back(texts);
      }
      TGuiDriver::SaveScreenshot(&list, "legacy_conversion_invoices_list.png");
      TGuiDriver::CloseByTitleBar(&list);
    });
    Main->Action("AInvoiceList")->trigger();
    return rows;
  }
  static bool Holds(const std::vector<std::vector<std::string>>& rows, const std::vector<std::string>& texts) {
    return std::any_of(rows.begin(), rows.end(), [&](const std::vector<std::string>& row) {
      return std::all_of(texts.begin(), texts.end(),
                         [&](const std::string& t) { return std::find(row.begin(), row.end(), t) != row.end(); });
    });
  }
};

} // namespace

TEST_F(LegacyConversionRoad, OldFilesAreConvertedOnceAndListed) {
  Start([this] { ConvertMakingTheForms("Wybrano dokonanie konwersji"); });
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), 6u);
  EXPECT_GE(Dbstorage::DBStorage().Count(otRemittanceForm), 6u) << "the old invoices' forms made separate";
  const auto rows = ListedInvoices();
  EXPECT_TRUE(Holds(rows, {"FV 1/03/2024", "Hurtownia 1", "10,00", "2,30", "12,30"}));
  EXPECT_TRUE(Holds(rows, {"FV 2/03/2024", "Hurtownia 2", "20,00", "4,60", "24,60"}));
  Stop();

  // The storage file holds them now: the next start asks nothing and lists the same.
  EXPECT_GT(std::filesystem::file_size(DataFile()), 0u);
  Restart();
  Start();
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), 6u);
  const auto again = ListedInvoices();
  EXPECT_EQ(again, rows);
}

// Old data converted at a first start in English (no settings file, English chosen in the language
// window): the new settings' e-mail templates are English, the reminders' texts Polish as their
// printouts.
TEST_F(LegacyConversionRoad, AConversionInEnglishMakesTheEmailTemplatesEnglishAndTheRemindersPolish) {
  std::filesystem::remove(IniFile());
  Start([this] {
    ChooseInLanguageWindow(QStringLiteral("English (EN)"));
    ConvertMakingTheForms("You chose to convert");
  });
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), 6u);
  Stop();
  TMySettings stored;
  stored.LoadFromFile(IniFile());
  ASSERT_GE(stored.EmailTemplates().getCount(), 1);
  EXPECT_EQ(stored.EmailTemplates().getFirst()->Description, "Basic");
  EXPECT_EQ(stored.ReminderTemplate().FindItem(diForeText)->Text.rfind("Szanowni Państwo,", 0), 0u);
}

// The newest old files: invoice "FV 1/2008" holds a KP of its own number, which no document window
// lets through; the conversion numbers it anew and says so, and the invoice can be output.
TEST_F(LegacyConversionRoad, ASlipNumberedAsItsInvoiceGetsANumberOfItsOwnAndIsTold) {
  constexpr std::string_view kNewest = "QM182XAR09";
  WriteWholeFile(DataFolder() + "invoices.dat", EveryDocumentFile(kNewest), 0600);
  Start([this] {
    Fakes.Boxes->Expect(IDYES, "Wybrano dokonanie konwersji");
    Driver.ExpectModal<TLegacyConversionPromptWnd>(
        [](TLegacyConversionPromptWnd& w) { EXPECT_TRUE(TGuiDriver::Click(w.BOK)); });
    Fakes.Boxes->Expect(IDOK,
                        "Otrzymały więc nowe numery (dokument: nowy numer dowodu):\r\nFV 1/2008: KP FV 1/2008\r\n");
  });
  EXPECT_TRUE(Fakes.Boxes->Done());
  // The stored invoice keeps its number, its slip has the new one.
  const auto* slips = Dbstorage::DBStorage().ContainerByType(otPaymentReceipt);
  ASSERT_NE(slips, nullptr);
  uint32_t attachedTo = 0;
  for (uint32_t i = 0; i < slips->Count() && attachedTo == 0; ++i)
    attachedTo = std::stoul(slips->GetObject(i)->PropertyById(PAYMENTRECEIPT_INVOICE_DATA)->AsText());
  ASSERT_NE(attachedTo, 0u);
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(otRegularInvoice, /*withoutParts=*/false);
  auto& invoice = dynamic_cast<Qmdataspace::TRegularInvoice&>(*made);
  const auto* invoices = Dbstorage::DBStorage().ContainerByType(otRegularInvoice);
  for (uint32_t i = 0; i < invoices->Count(); ++i)
    if (std::to_string(attachedTo) == invoices->GetObject(i)->PropertyById(BASICINVOICE_DATA)->AsText())
      invoice.SetId(invoices->GetObject(i)->Id());
  ASSERT_NE(invoice.Id(), 0u);
  LoadObject(invoice);
  EXPECT_EQ(invoice.Data()->SerialNo.Value(), "FV 1/2008");
  ASSERT_EQ(invoice.CashSlips()->Count(), 1u);
  EXPECT_EQ(invoice.CashSlips()->Item(0)->Data()->SerialNo.Value(), "KP FV 1/2008");

  // Opened from the invoices list (every period shown), the invoice is saved as a PDF; the words
  // are that other kinds of document of the old file carry its number too, and that the save as a
  // PDF stored it first.
  const std::string pdf = DataFolder() + "FV 1-2008.pdf";
  bool saved = false;
  Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
    list.PeriodFilter->SetActive(false);
    list.RunQuery();
    list.RefillList();
    ASSERT_EQ(list.SelectResultFrame->List->model()->rowCount(), 1);
    list.SelectResultFrame->SelectRow(0);
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      Fakes.Boxes->Expect(IDOK, "Numer FV 1/2008 ma już w bazie dokument innego rodzaju");
      Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed utworzeniem pliku PDF");
      Fakes.Dialogs->Expect(pdf);
      EXPECT_TRUE(TGuiDriver::TriggerAction(&w, "popSaveAsPdf"));
      TGuiDriver::ProcessEvents();
      saved = std::filesystem::exists(pdf);
      TGuiDriver::Click(w.BCancel);
    });
    EXPECT_TRUE(TGuiDriver::TriggerAction(&list, "AOpen"));
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("AInvoiceList")->trigger();
  EXPECT_TRUE(saved) << "the converted invoice is saved as a PDF";
  EXPECT_TRUE(Fakes.Boxes->Done());
}

// No at a damaged old file's question: the user is told that the program closes with nothing
// changed and offers the conversion again, then it ends.
TEST_F(LegacyConversionRoad, NoAtADamagedFileSaysWhatHappensThenEnds) {
  WriteWholeFile(DataFolder() + "customers.dat", "not an old data file", 0600);
  Fakes.Boxes->Expect(IDYES, "Wybrano dokonanie konwersji");
  Driver.ExpectModal<TLegacyConversionPromptWnd>(
      [](TLegacyConversionPromptWnd& w) { EXPECT_TRUE(TGuiDriver::Click(w.BOK)); });
  Fakes.Boxes->Expect(IDNO, "Wybierz Nie, aby przerwać konwersję i zamknąć program bez żadnych zmian.");
  Fakes.Boxes->Expect(IDOK, "przy następnym uruchomieniu konwersja zostanie zaproponowana ponownie");
  EXPECT_TRUE(StartEnds()) << "the program ends";
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(std::filesystem::file_size(DataFile()), 0u);
}

TEST_F(LegacyConversionRoad, QuittingAtThePromptEndsTheProgramWithNothingWritten) {
  Driver.ExpectModal<TLegacyConversionPromptWnd>([](TLegacyConversionPromptWnd& w) {
    EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QRadioButton>(&w, "RBExit")));
    EXPECT_TRUE(TGuiDriver::Click(w.BOK));
  });
  EXPECT_TRUE(StartEnds()) << "the program ends";
  EXPECT_EQ(std::filesystem::file_size(DataFile()), 0u);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otRegularInvoice), 0u);
}

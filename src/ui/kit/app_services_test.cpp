// The services' record of what the feature modules add: ports, entries and document windows are
// taken back the last first, entries keep their order, and a layout kind's sample is the last one
// added.
#include "ui/kit/app_services.h"

#include "core/base/layout_templates.h"
#include "ui/kit/layout_samples.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tvx::kit::TAppServices;

struct TNamedEntry {
  std::string Name;
};
inline constexpr tvx::TEntryKey<TNamedEntry> kNamedEntries{"NamedEntries"};
inline constexpr tvx::TPortKey<int> kNumberPort{"Number"};

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const TNamedEntry* entry : tvx::Entries().Of(kNamedEntries)) names.push_back(entry->Name);
  return names;
}

std::vector<std::string>* Log = nullptr;

void InstallFirst(TAppServices& services) {
  services.Add(kNamedEntries, TNamedEntry{"first a"});
  services.Provide(kNumberPort, 1);
  services.OnWithdraw([] { Log->push_back("first"); });
  services.Add(kNamedEntries, TNamedEntry{"first b"});
}

void InstallSecond(TAppServices& services) {
  services.Add(kNamedEntries, TNamedEntry{"second"});
  services.OnWithdraw([] { Log->push_back("second"); });
}

TEST(AppServices, ModulesAdditionsAreTakenBackTheLastFirst) {
  tvx::kit::testing::EnsureApplication();
  std::vector<std::string> log;
  Log = &log;
  TAppServices services;
  services.InstallModule("first", &InstallFirst);
  services.InstallModule("second", &InstallSecond);
  services.InstallModule("window", [](TAppServices& s) { s.RegisterDocumentWindow(Qmdataspace::dkVatInvoice, "TX"); });
  EXPECT_EQ(Names(), (std::vector<std::string>{"first a", "first b", "second"}));
  EXPECT_EQ(services.InstalledModules(), (std::vector<std::string>{"first", "second", "window"}));
  EXPECT_EQ(services.AdditionsOf("first"), 4u);
  ASSERT_NE(tvx::Ports().Find(kNumberPort), nullptr);

  services.WithdrawModules();
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
  EXPECT_TRUE(Names().empty());
  EXPECT_EQ(tvx::Ports().Find(kNumberPort), nullptr);
  EXPECT_FALSE(services.HasDocumentWindow(Qmdataspace::dkVatInvoice));
  EXPECT_TRUE(services.InstalledModules().empty());
  EXPECT_EQ(services.AdditionsOf("first"), 0u);

  // Installed afresh, the modules add the same again.
  services.InstallModule("first", &InstallFirst);
  EXPECT_EQ(Names(), (std::vector<std::string>{"first a", "first b"}));
  services.WithdrawModules();
  Log = nullptr;
}

TEST(AppServices, ALayoutKindShowsTheSampleAddedLastUntilItIsTakenBack) {
  TAppServices services;
  std::string shown;
  const TInvoiceTemplate layout;
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder));
  services.Add(tvx::kit::kLayoutSamples,
               {tvx::kit::TLayoutKind::Reminder, [&](const TDocumentTemplate&) { shown = "module"; }});
  TAppServices test;
  test.Add(tvx::kit::kLayoutSamples,
           {tvx::kit::TLayoutKind::Reminder, [&](const TDocumentTemplate&) { shown = "test"; }});
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Demand)) << "another kind has none";
  tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder)(layout);
  EXPECT_EQ(shown, "test");
  test.WithdrawModules();
  tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder)(layout);
  EXPECT_EQ(shown, "module");
  services.WithdrawModules();
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder));
}

} // namespace

namespace {

// Every list kind has one row, found again by its window's name; the rows' names and kinds are
// their own, and each row shows a type.
TEST(ListWindows, EveryKindHasOneRowFoundByItsName) {
  using enum tvx::TListKind;
  const tvx::TListKind kinds[] = {Invoices,  Slips,      FiscalReceipts, InventoryDocuments,
                                  Products,  Reminders,  InterestNotes,  AccountingNotes,
                                  Customers, Currencies, InvoiceCycles};
  EXPECT_EQ(tvx::kit::ListWindows().size(), std::size(kinds));
  for (const tvx::TListKind kind : kinds) {
    const std::string name = tvx::kit::ListWindowName(kind);
    SCOPED_TRACE(name);
    const tvx::kit::TListWindow* row = tvx::kit::ListWindowNamed(name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Kind, kind);
    EXPECT_FALSE(row->Shows.empty());
  }
  EXPECT_EQ(tvx::kit::ListWindowNamed("StandInListWnd"), nullptr);
}

// A document's save changes the bases' tables every document has a row in, and the quantities and
// actual recipients its lines and parties hold: a list that followed them would reload on every
// other kind's save.
TEST(ListWindows, NoListFollowsTheTablesEveryDocumentHasARowIn) {
  for (const tvx::kit::TListWindow& row : tvx::kit::ListWindows())
    for (const TObjectType shared :
         {otBasicDocumentData, otBasicDocument, otBasicInvoiceData, otBasicInvoice, otSaleDocumentData, otSaleDocument,
          otPaymentTerms, otVindicationDocumentData, otProductQuantity, otActualRecipient})
      EXPECT_FALSE(tvx::kit::ListShows(row, shared)) << row.Name << " " << shared;
}

// What a save of a customer, of a product's stock or of a reminder changes reaches only the lists
// that show it.
TEST(ListWindows, ASavedTypeReachesTheListsThatShowIt) {
  struct Case {
    TObjectType Type;
    std::vector<std::string> Lists;
  };
  const Case cases[] = {
      {otCustomer, {"CustomersListWnd"}},
      {otStockItem, {"ProductsListWnd"}},
      {otReminder, {"RemindersListWnd"}},
      {otFiscalReceiptData, {"InvoicesListWnd", "FiscalReceiptsListWnd"}},
      {otRegularInvoice, {"InvoicesListWnd", "SlipsListWnd", "FiscalReceiptsListWnd"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lists;
    for (const tvx::kit::TListWindow& row : tvx::kit::ListWindows())
      if (tvx::kit::ListShows(row, c.Type)) lists.emplace_back(row.Name);
    EXPECT_EQ(lists, c.Lists) << c.Type;
  }
}

// A message box keeps each document number whole across its lines; a path may still wrap.
TEST(WithWholeNumbers, JoinsTheSlashesOfNumbersNotOfPaths) {
  const QString joined = tvx::kit::WithWholeNumbers(QStringLiteral("FV/1/2026, KP/10/2023 w /home/jan/a.pdf"));
  EXPECT_EQ(joined, QStringLiteral("FV/\u20601/\u20602026, KP/\u206010/\u20602023 w /home/jan/a.pdf"));
  EXPECT_EQ(tvx::kit::WithWholeNumbers(QStringLiteral("bez numeru")), QStringLiteral("bez numeru"));
}

} // namespace

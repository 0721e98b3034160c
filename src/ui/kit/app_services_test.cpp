// The services' record of what the feature modules add: ports, entries and document windows are
// taken back the last first, entries keep their order, and a layout kind's sample is the last one
// added.
#include "ui/kit/app_services.h"

#include "core/base/layout_templates.h"
#include "ui/kit/layout_samples.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using tvx::kit::TAppServices;

// Installs small modules into TAppServices, withdraws them, and reads the outcome back through
// tvx::Entries(), tvx::Ports() and the services' own queries. The installers add under keys
// declared here, and their withdrawal callbacks write to a log, so one run shows what was added
// and in which order it went. Additions are looked up through free functions rather than the
// object that made them, so each services test withdraws its own before it ends. Two further tests
// check the list windows and the joining of document numbers.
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

// The installers are plain functions and their callbacks capture nothing, so the log is reached
// through this pointer. It must point to a live vector whenever WithdrawModules runs those
// callbacks.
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
  // Two entries, one port and one withdrawal callback: 2 + 1 + 1 = 4, so OnWithdraw counts as an
  // addition too.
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
  // This runs the callback of InstallFirst once more, which writes through Log, so the pointer is
  // cleared only afterwards.
  services.WithdrawModules();
  Log = nullptr;
}

TEST(AppServices, ALayoutKindShowsTheSampleAddedLastUntilItIsTakenBack) {
  TAppServices services;
  std::string shown;
  const TInvoiceTemplate layout;
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder));
  // The sample holds shown by reference, and shown is destroyed before services, so it must not be
  // called once the test body ends.
  services.Add(tvx::kit::kLayoutSamples,
               {tvx::kit::TLayoutKind::Reminder, [&](const TDocumentTemplate&) { shown = "module"; }});
  TAppServices test;
  test.Add(tvx::kit::kLayoutSamples,
           {tvx::kit::TLayoutKind::Reminder, [&](const TDocumentTemplate&) { shown = "test"; }});
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Demand)) << "another kind has none";
  tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder)(layout);
  EXPECT_EQ(shown, "test");
  // WithdrawModules also takes back what was added directly, outside InstallModule, and leaves the
  // other object's sample in place.
  test.WithdrawModules();
  tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder)(layout);
  EXPECT_EQ(shown, "module");
  services.WithdrawModules();
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder));
}

} // namespace

namespace {

// Every list kind has one row, and each row names its own window.
TEST(ListWindows, EveryKindHasOneRowNamingItsOwnWindow) {
  using enum tvx::TListKind;
  // Listed by hand: a new row in ListWindows() fails the size check until its kind is added here.
  const tvx::TListKind kinds[] = {Invoices,  Slips,      FiscalReceipts, InventoryDocuments,
                                  Products,  Reminders,  InterestNotes,  AccountingNotes,
                                  Customers, Currencies, InvoiceCycles};
  EXPECT_EQ(tvx::kit::ListWindows().size(), std::size(kinds));
  std::set<std::string> names;
  for (const tvx::TListKind kind : kinds) {
    const std::string name = tvx::kit::ListWindowName(kind);
    EXPECT_FALSE(name.empty()) << static_cast<int>(kind);
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

// A message box keeps each document number whole across its lines; a path may still wrap.
TEST(WithWholeNumbers, JoinsTheSlashesOfNumbersNotOfPaths) {
  const QString joined = tvx::kit::WithWholeNumbers(QStringLiteral("FV/1/2026, KP/10/2023 w /home/jan/a.pdf"));
  EXPECT_EQ(joined, QStringLiteral("FV/\u20601/\u20602026, KP/\u206010/\u20602023 w /home/jan/a.pdf"));
  EXPECT_EQ(tvx::kit::WithWholeNumbers(QStringLiteral("bez numeru")), QStringLiteral("bez numeru"));
}

} // namespace

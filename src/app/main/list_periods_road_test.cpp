// Road test: the period filters of the document lists over a store with documents of several
// years and one without a date, in both view modes: each list opens on today's month (or
// quarter, by the taxation period, where the list follows it), a document stored today is listed
// when the list is opened again, a chosen period lists its documents, switching the period off
// lists every document and switching it on again the chosen period; the "all" entry of the modal
// view lists the document without a date too.
#include "app/fixture/road_services.h"
#include "core/base/money.h"
#include "core/base/settings.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"
#include "core/objects/select_result.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/accounting/windows/accounting_notes_list_wnd.h"
#include "features/fiscal/windows/fiscal_receipts_list_wnd.h"
#include "features/inventory/windows/inventory_documents_list_wnd.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "features/vindication/windows/interest_notes_list_wnd.h"
#include "features/vindication/windows/reminders_list_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/period_ranges.h"

#include <QComboBox>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace Qmdataspace;
using tvx::kit::testing::TGuiDriver;
using tvx::queries::testing::TCompanyBuilder;
using tvx::queries::testing::TDocumentPlan;

namespace {

// A list window of the table with its two period filters.
struct TOpenedList {
  std::unique_ptr<TObjectListBaseWnd> Window;
  TListPeriodFilterWnd* Period = nullptr;
  TPanelPeriodFilterWnd* Tree = nullptr;
};

struct TListCase {
  const char* Name;
  TDocumentKind Kind;
  bool FollowsTaxationPeriod; // opens on the quarter while the settings say quarters
  std::function<TOpenedList()> Make;
};

template <class T>
std::function<TOpenedList()> OpenedListMaker() {
  return [] {
    auto window = std::make_unique<T>();
    TOpenedList list;
    list.Period = window->PeriodFilter;
    list.Tree = window->AdvancedPeriodFilter;
    list.Window = std::move(window);
    return list;
  };
}

const std::vector<TListCase>& ListCases() {
  static const std::vector<TListCase> cases{
      {"invoices", dkVatInvoice, true, OpenedListMaker<TInvoicesListWnd>()},
      {"accounting notes", dkAccountingNote, false, OpenedListMaker<TAccountingNotesListWnd>()},
      {"inventory documents", dkGoodsDispatchedNote, false, OpenedListMaker<TInventoryDocumentsListWnd>()},
      {"payment documents", dkCashInSlip, true, OpenedListMaker<TSlipsListWnd>()},
      {"reminders", dkPaymentReminder, false, OpenedListMaker<TRemindersListWnd>()},
      {"interest notes", dkInterestNote, false, OpenedListMaker<TInterestNotesListWnd>()},
      {"fiscal receipts", dkFiscalReceipt, false, OpenedListMaker<TFiscalReceiptsListWnd>()},
  };
  return cases;
}

// A view mode and a list of the table.
using TListPeriodsParam = std::tuple<int8_t, std::size_t>;

class ListPeriodsRoad : public tvx::queries::testing::SelectTest,
                        public ::testing::WithParamInterface<TListPeriodsParam> {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    RecreateSettings();
    // Quarters: the invoices and payment documents lists open on today's quarter, the others on
    // today's month.
    Settings().SetTaxationPeriod(2);
    ResetXDI();
    XDI().Mode = std::get<0>(GetParam());
    Company = std::make_unique<TCompanyBuilder>(Dbstorage::DBStorage());
    Company->AddCustomer({"Piekarnia Kłos", "ul. Polna 3\r\n00-001 Warszawa", "525-000-11-22"});
    Company->AddProduct({"Chleb żytni", "szt.", Currency::FromCents(450), 8, 2, /*fiscal=*/true, 100.0});
  }
  void TearDown() override {
    tvx::kit::DestroyCatalogWindows();
    ResetXDI();
    RecreateSettings();
    Company.reset();
    SelectTest::TearDown();
  }

  uint32_t Store(TDocumentKind kind, TDateTime issued, const char* number) const {
    TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    plan.Issued = issued;
    plan.Lines = {{0, 1}};
    plan.Amount = Currency::FromCents(12300);
    return Company->AddDocument(plan);
  }

  // As the window manager opens a list: the view applied, the texts, the query run and the rows
  // filled; opened again in the modal view the texts and the run come again.
  static void Open(TOpenedList& list, bool first) {
    if (first) {
      list.Window->XDIManaged = true;
      list.Window->ApplyXDIMode();
    }
    if (first || XDI().Mode == xmModal) tvx::kit::UpdateFormTexts(*list.Window);
    list.Window->RunQuery();
    list.Window->RefillList();
  }

  static std::set<uint32_t> Listed(const TOpenedList& list) {
    const TSelectResultFrame& frame = *list.Window->SelectResultFrame;
    std::set<uint32_t> ids;
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
      if (const TSelectField* id = frame.GetVisibleRecord(i)->FieldBySymbol(frame.FIdColumn))
        ids.insert(id->AsUnsigned());
    return ids;
  }

  static const TListFilterBaseFrame& Shown(const TOpenedList& list) {
    if (XDI().Mode == xmMDI) return *list.Tree;
    return *list.Period;
  }

  // November 2023 (its quarter in a list on quarters), as the user picks it.
  static void ChooseNovember2023(const TOpenedList& list) {
    if (XDI().Mode == xmModal) {
      list.Period->SelectValue("2023-11-20");
      return;
    }
    QTreeWidgetItem* year = nullptr;
    for (int i = 0; i < list.Tree->FYearNode->childCount(); ++i)
      if (list.Tree->FYearNode->child(i)->text(0) == QStringLiteral("2023")) year = list.Tree->FYearNode->child(i);
    ASSERT_NE(year, nullptr) << "the tree offers the years of the stored documents";
    list.Tree->TreeView->setCurrentItem(year->child(10)); // the twelve months come first
  }

  // The check button of the modal view; the "All" node of the tree in the MDI view, and back to
  // November.
  static void SwitchPeriod(const TOpenedList& list, bool on) {
    if (XDI().Mode == xmModal)
      list.Period->SBCheck->click();
    else if (on)
      ChooseNovember2023(list);
    else
      list.Tree->TreeView->setCurrentItem(list.Tree->FAllNode);
  }

  std::unique_ptr<TCompanyBuilder> Company;
  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes; // today is 15 March 2024
  TGuiDriver Driver;
};

TEST_P(ListPeriodsRoad, TheListOpensOnTodaysPeriodAndSwitchedOffListsEveryDocument) {
  const TListCase& c = ListCases()[std::get<1>(GetParam())];
  const uint32_t old = Store(c.Kind, EncodeDate(2022, 6, 10), "A/1/2022");
  const uint32_t last = Store(c.Kind, EncodeDate(2023, 11, 20), "A/1/2023");
  const uint32_t undated = Store(c.Kind, EmptyDate, "A/0");

  TOpenedList list = c.Make();
  Open(list, /*first=*/true);
  const bool quarters = c.FollowsTaxationPeriod;
  if (XDI().Mode == xmMDI) {
    EXPECT_EQ(list.Tree->GetSelectedPeriodKind(), quarters ? pkCurrentQuarter : pkCurrentMonth);
  }
  EXPECT_EQ(ActivePeriodValues(Shown(list)),
            (std::vector<std::string>{quarters ? "2024-01-01" : "2024-03-01", "2024-03-31"}))
      << "not the month of the last stored document";
  EXPECT_EQ(Listed(list), std::set<uint32_t>{});

  const uint32_t today = Store(c.Kind, EncodeDate(2024, 3, 15), "A/1/2024");
  Open(list, /*first=*/false);
  EXPECT_EQ(Listed(list), std::set<uint32_t>{today}) << "the document stored today";

  ChooseNovember2023(list);
  EXPECT_EQ(Listed(list), std::set<uint32_t>{last});
  SwitchPeriod(list, /*on=*/false);
  EXPECT_FALSE(Shown(list).IsActive());
  EXPECT_EQ(Listed(list), (std::set<uint32_t>{old, last, undated, today})) << "the period switched off";
  SwitchPeriod(list, /*on=*/true);
  EXPECT_EQ(Listed(list), std::set<uint32_t>{last}) << "switched on again";

  if (XDI().Mode == xmModal) {
    TGuiDriver::Choose(list.Period->CBMonths, QStringLiteral("Wszystkie"));
    EXPECT_EQ(Listed(list), (std::set<uint32_t>{old, last, undated, today})) << "the \"all\" entry";
  }
}

std::string CaseName(const ::testing::TestParamInfo<TListPeriodsParam>& info) {
  std::string name = std::get<0>(info.param) == xmMDI ? "Mdi_" : "Modal_";
  for (const char* c = ListCases()[std::get<1>(info.param)].Name; *c; ++c) name += *c == ' ' ? '_' : *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(ViewModesAndLists, ListPeriodsRoad,
                         ::testing::Combine(::testing::Values<int8_t>(xmModal, xmMDI),
                                            ::testing::Range<std::size_t>(0, ListCases().size())),
                         CaseName);

} // namespace

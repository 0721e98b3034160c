// The new-register dialog by its controls at a fixed clock, and the register window over the test
// company: the select's parameters from the dialog, the caption by month or quarter, the rate
// column's texts with its numeric sorting, the sums, ANew, and the one warning of the documents
// left out for their currency.
#include "features/salesregister/windows/sales_register_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/testing/invoice_list_test.h"
#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "features/salesregister/windows/sales_register_windows.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;

namespace {

using Strings = std::vector<std::string>;

// The dialog and the register's windows made anew for each test, under the fake services' clock
// of 15 March 2024.
class SalesRegisterWindowTest : public tvx::queries::testing::InvoiceListTest {
protected:
  // The application must exist before any widget is made, as Qt requires. The catalog is emptied
  // before the register's windows are registered, so registrations of an earlier test do not
  // remain beside them.
  void SetUp() override {
    InvoiceListTest::SetUp();
    EnsureApplication();
    ResetXDI();
    ResetWindowCatalog();
    RegisterSalesRegisterWindows();
  }
  // Undoes SetUp in reverse: the register window goes first, then the catalog's windows, and the
  // base fixture's company last, after the windows that were run over it.
  void TearDown() override {
    Wnd.reset();
    DestroyCatalogWindows();
    ResetWindowCatalog();
    InvoiceListTest::TearDown();
  }
  static TNewSalesRegisterWnd& Dialog() { return NewSalesRegisterWnd(); }
  template <class T = QWidget>
  static T* Control(const char* name) {
    return TGuiDriver::Find<T>(&Dialog(), name);
  }
  // The register of the dialog's choice, as the window manager opens it.
  TSalesRegisterWnd& Open() {
    // Each call replaces the window with a fresh one. The prompter must be set before the refill,
    // because the refill raises the warning of the left-out documents and only the scripted
    // prompter can record it.
    Wnd = std::make_unique<TSalesRegisterWnd>();
    Wnd->SetPrompter(Prompter);
    Wnd->RunQuery();
    Wnd->RefillList();
    return *Wnd;
  }
  TSelectResultFrame& Frame() { return *Wnd->SelectResultFrame; }
  // The column's values (or display texts) of the visible rows in their order.
  Strings Column(uint32_t id, bool shown = false) {
    // The id must be a column of the select's result, since the index goes on to FieldAt
    // unchecked. Rows come from the frame and not from the query, so the list follows the frame's
    // current sorting.
    const int32_t c = Wnd->Query->FResult.IndexOfColumn(id);
    Strings values;
    for (int r = 0; r < Frame().GetVisibleRowCount(); ++r) {
      const TSelectField* f = Frame().GetVisibleRecord(r)->FieldAt(static_cast<uint32_t>(c));
      // One field carries both forms: a rate gives "23%" as its display text and "23.000000" as
      // its value.
      values.emplace_back(shown ? f->Shown() : f->Value());
    }
    return values;
  }
  void ExpectLeftOutWarning() {
    // Call it before each run that should warn. The expectation names the prompt by its section
    // and key, so the wording of the text is not tied to it.
    Prompter.Expect(tvx::TPromptKind::Warning, "SALESREGISTERWND", "WarnLeftOutForCurrency");
  }

  TFakeServices Fakes;
  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  // Declared after Prompter, whose address the window keeps. Members are destroyed in reverse
  // order, so the window goes before the prompter even when TearDown has not reset it.
  std::unique_ptr<TSalesRegisterWnd> Wnd;
};

TEST_F(SalesRegisterWindowTest, DialogStartsAtTheMonthAndQuarterOfTheClockAndEnablesByItsBoxes) {
  // The clock's 15 March lies in quarter I. Both choices are preset from it, though only the one
  // with the checked radio button decides the period.
  EXPECT_TRUE(Control<QRadioButton>("RBMonth")->isChecked());
  EXPECT_EQ(Control<QComboBox>("CBMonth")->currentText().toStdString(), "marzec");
  EXPECT_EQ(Control<QComboBox>("CBQuarter")->currentText().toStdString(), "I");
  EXPECT_EQ(Control<QSpinBox>("EYearM")->value(), 2024);
  EXPECT_EQ(Control<QSpinBox>("EYearQ")->value(), 2024);
  EXPECT_EQ(Control<QSpinBox>("EYearM")->minimum(), 2000);
  EXPECT_EQ(Control<QSpinBox>("EYearQ")->maximum(), 2100);
  EXPECT_EQ(DateToIsoStr(Dialog().GetPeriodStart()), "2024-03-01");
  EXPECT_EQ(DateToIsoStr(Dialog().GetPeriodEnd()), "2024-03-31");
  EXPECT_TRUE(Control("CBMonth")->isEnabled());
  EXPECT_FALSE(Control("CBQuarter")->isEnabled());

  Dialog().show();
  TGuiDriver::Click(Control<QRadioButton>("RBQuarter"));
  for (const char* name : {"CBMonth", "LMonth", "LYearM", "EYearM"}) EXPECT_FALSE(Control(name)->isEnabled()) << name;
  for (const char* name : {"CBQuarter", "LQuarter", "LYearQ", "EYearQ"})
    EXPECT_TRUE(Control(name)->isEnabled()) << name;
  // Quarter IV runs from the first day of October to the last day of December, so the period must
  // cover three whole months.
  TGuiDriver::Choose(Control<QComboBox>("CBQuarter"), "IV");
  EXPECT_EQ(DateToIsoStr(Dialog().GetPeriodStart()), "2024-10-01");
  EXPECT_EQ(DateToIsoStr(Dialog().GetPeriodEnd()), "2024-12-31");
  TGuiDriver::Click(Control<QRadioButton>("RBMonth"));
  TGuiDriver::Choose(Control<QComboBox>("CBMonth"), "luty");
  // 2024 is a leap year, so a month's end has to come from the calendar: February ends on the
  // 29th.
  EXPECT_EQ(DateToIsoStr(Dialog().GetPeriodEnd()), "2024-02-29");

  auto* create = Control<QPushButton>("BCreate");
  // A click toggles a box. These three start checked, so one click each clears them and no kind of
  // transaction is left.
  for (const char* name : {"CBLocal", "CBEU", "CBExport"}) TGuiDriver::Click(Control<QCheckBox>(name));
  EXPECT_FALSE(create->isEnabled()) << "no kind of transaction";
  // One kind out of the group is enough to enable the button again, as long as the other group has
  // a choice too.
  TGuiDriver::Click(Control<QCheckBox>("CBEU"));
  EXPECT_TRUE(create->isEnabled());
  for (const char* name : {"CBVat", "CBVatMp", "CBInternal", "CBCrt", "CBDaily"})
    TGuiDriver::Click(Control<QCheckBox>(name));
  EXPECT_FALSE(create->isEnabled()) << "no kind of document";
  TGuiDriver::Click(Control<QCheckBox>("CBCrt"));
  EXPECT_TRUE(create->isEnabled());
  // The getters answer by the boxes as the clicks left them: the EU box, clicked twice, is on
  // again, while the local one, clicked once, is off.
  EXPECT_TRUE(Dialog().GetIncludeCorrections());
  EXPECT_FALSE(Dialog().GetIncludeVat());
  EXPECT_TRUE(Dialog().GetIncludeEU());
  EXPECT_FALSE(Dialog().GetIncludeLocal());
  Dialog().hide();
}

TEST_F(SalesRegisterWindowTest, MarchTakesTheDialogsParametersAndWarnsOnceOfTheEuroInvoice) {
  Control<QCheckBox>("CBEU")->setChecked(false);
  ExpectLeftOutWarning();
  Open();
  EXPECT_EQ(Wnd->Query->ObjectType(), 44u);
  // The first two parameters are the period's ISO dates. The ninth follows CBEU and the eleventh
  // CBSkipFiscalReceiptAssociated: between the two runs of this test the ninth turns from 0 to 1
  // and the eleventh from 1 to 0.
  EXPECT_EQ(Wnd->Query->Parameters(),
            (Strings{"2024-03-01", "2024-03-31", "1", "1", "1", "1", "1", "1", "0", "1", "1"}));
  Control<QCheckBox>("CBEU")->setChecked(true);
  Control<QCheckBox>("CBSkipFiscalReceiptAssociated")->setChecked(false);
  ExpectLeftOutWarning();
  // The refresh reads the dialog anew, so both boxes changed since the first run reach the select
  // without a new window. It is a run of its own and warns again, hence the second expectation.
  Wnd->RefreshList();
  EXPECT_EQ(Wnd->Query->Parameters(),
            (Strings{"2024-03-01", "2024-03-31", "1", "1", "1", "1", "1", "1", "1", "1", "0"}));
  EXPECT_TRUE(Wnd->windowTitle().endsWith(QStringLiteral("marzec 2024"))) << Wnd->windowTitle().toStdString();

  ASSERT_EQ(Prompter.Shown().size(), 2u) << "one warning a run";
  EXPECT_EQ(Prompter.Shown()[1].Args, (Strings{"1", "FV/0004/03/2024"}));
  EXPECT_NE(Prompter.Shown()[1].Text.find("FV/0004/03/2024"), std::string::npos) << Prompter.Shown()[1].Text;
  const Strings numbers = Column(SALESREGISTERRECORD_SERIAL_NO);
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "FV/0004/03/2024"), 0) << "the register's rows stay";
  EXPECT_EQ(numbers.size(), 10u);
}

TEST_F(SalesRegisterWindowTest, RatesShowTheirTextsAndSortByTheirNumbers) {
  ExpectLeftOutWarning();
  Open();
  const Strings shown = Column(SALESREGISTERRECORD_TAX_RATE, /*shown=*/true);
  for (const char* text : {"23%", "8%", "0%", "zw."})
    EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
  Frame().SetSortOrder(SALESREGISTERRECORD_TAX_RATE, /*ascending=*/false);
  Strings rates = Column(SALESREGISTERRECORD_TAX_RATE);
  // std::unique drops only neighbouring duplicates, so it leaves one entry per rate only if the
  // column is sorted. Sorted as text in descending order, "8.000000" would come before
  // "23.000000"; the expected order proves a numeric sort. The exempt rate is held as -1 and so
  // comes after 0.
  rates.erase(std::unique(rates.begin(), rates.end()), rates.end());
  EXPECT_EQ(rates, (Strings{"23.000000", "8.000000", "0.000000", "-1.000000"}));
  EXPECT_EQ(Column(SALESREGISTERRECORD_TAX_RATE, true).front(), "23%");
  // The sums stand under the rate's amounts only.
  std::vector<uint32_t> summed;
  for (const TSumCell& cell : Frame().SumCells()) summed.push_back(cell.ColumnId);
  EXPECT_EQ(summed, (std::vector<uint32_t>{SALESREGISTERRECORD_NET_VALUE, SALESREGISTERRECORD_TAX_AMOUNT,
                                           SALESREGISTERRECORD_GROSS_VALUE}));
  // Without a selected row the sums show "-", as the invoices list's do; a selected row sums.
  const auto sums = [this] {
    Strings texts;
    for (const TSumCell& cell : Frame().SumCells()) texts.push_back(cell.Text);
    return texts;
  };
  // The selection is cleared first, so the check does not depend on what the refill selected.
  Frame().ClearSelection();
  EXPECT_EQ(sums(), (Strings{"-", "-", "-"}));
  Frame().SelectRow(0);
  for (const std::string& text : sums()) EXPECT_NE(text, "-");
}

TEST_F(SalesRegisterWindowTest, NewRunsTheDialogsChoiceInTheSameWindowAndAQuarterNamesItsCaption) {
  ExpectLeftOutWarning();
  TSalesRegisterWnd& window = Open();
  // The handler is set before the action, because a modal dialog holds the caller until it is
  // closed. It works the dialog's controls while TriggerAction is still waiting.
  Driver.ExpectModal<TNewSalesRegisterWnd>([](TNewSalesRegisterWnd& d) {
    TGuiDriver::Click(d.RBQuarter);
    TGuiDriver::Choose(d.CBQuarter, "II");
    TGuiDriver::Click(d.BCreate);
  });
  TGuiDriver::TriggerAction(&window, "ANew");
  EXPECT_EQ(Wnd.get(), &window);
  EXPECT_EQ(window.Query->Parameters()[0], "2024-04-01");
  EXPECT_EQ(window.Query->Parameters()[1], "2024-06-30");
  EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral("II kwartał 2024"))) << window.windowTitle().toStdString();
  // The one warning is that of opening the March register; the quarter's run adds none.
  EXPECT_EQ(Prompter.Shown().size(), 1u) << "a period without such documents warns of none";

  Driver.ExpectModal<TNewSalesRegisterWnd>([](TNewSalesRegisterWnd& d) {
    TGuiDriver::Click(d.RBMonth);
    TGuiDriver::Choose(d.CBMonth, "luty");
    TGuiDriver::Click(d.BCreate);
  });
  // The button leads to the same dialog as the ANew action, so the next handler serves it.
  TGuiDriver::Find<QPushButton>(&window, "Button1")->click();
  // The first invoice stands twice because the register has a row for each VAT rate of a document.
  EXPECT_EQ(Column(SALESREGISTERRECORD_SERIAL_NO), (Strings{"FV/0001/02/2024", "FV/0001/02/2024", "FV/0002/02/2024"}));
  EXPECT_EQ(Prompter.Shown().size(), 1u);

  // After Cancel no run follows, so the parameters are still those of the February register.
  Driver.ExpectModal<TNewSalesRegisterWnd>([](TNewSalesRegisterWnd& d) { TGuiDriver::Click(d.BCancel); });
  TGuiDriver::TriggerAction(&window, "ANew");
  EXPECT_EQ(window.Query->Parameters()[0], "2024-02-01") << "Cancel keeps the register";
}

} // namespace

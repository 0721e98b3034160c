// Tests of the invoices picker over the test company: the kinds and the period it asks the select
// for, the number filter narrowing without a query, the pick through the program's picker, the
// fiscal receipt column, and the window on screen in both GUI languages.
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/network/client.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/windows/document_frames_ports.h"
#include "features/documents/windows/period_filter_ex.h"
#include "features/invoices/windows/frames/frames_registration.h"
#include "features/invoices/windows/frames/invoices_pick_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>

using namespace tvx::docshared;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Builds the bit set that the picker takes, with bit k for kind k: Kinds({1, 2}) is 2 | 4 = 6.
// Order and repeats in the list make no difference. A kind must stay below 32, the width of the
// set.
constexpr uint32_t Kinds(std::initializer_list<uint32_t> kinds) {
  uint32_t set = 0;
  for (uint32_t k : kinds) set |= 1u << k;
  return set;
}

// Covers the text of the kinds: the empty set gives an empty text, and the order in which the
// kinds were given does not matter, so {2, 1} comes out as "1;2".
TEST(InvoicesPickParameters, KindsAscendingThePeriodAndNoPaymentColumns) {
  struct Case {
    uint32_t Kinds;
    const char* Text;
  };
  for (const Case& c : {Case{0, ""}, Case{Kinds({2, 1}), "1;2"}, Case{Kinds({23, 5, 10}), "5;10;23"},
                        // Bit 0 and the bits above kind 23 name no kind.
                        Case{1u | Kinds({24, 31}), ""}}) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(InvoicesPickParameters(c.Kinds, "2024-03-01", "2024-03-31"),
              (std::vector<std::string>{c.Text, "2024-03-01", "2024-03-31", "0"}));
  }
}

// The first and last issue date of the stored invoices as the test's company gives them.
class TRangeClient : public Network::TClient {
public:
  // Two months are covered, February and March 2024, which gives the month list its two months
  // beside the row for all.
  Network::TDateRange InvoicesDateRange() override { return {EncodeDate(2024, 2, 1), EncodeDate(2024, 3, 31)}; }
};

class InvoicesPickWindow : public tvx::queries::testing::SelectTest {
protected:
  // An optional, so that TearDown can take the client out of its port at a chosen moment, before
  // the base class clears up.
  std::optional<tvx::TScopedPort<Network::TClient*>> ClientPort;
  // The order matters: the company is built in the storage after the base class has set up, and
  // the client is in its port before the picker can run a query, since PrepareQuery asks it for
  // the range of invoice dates.
  void SetUp() override {
    SelectTest::SetUp();
    SetRegionalSettings(TRegionalSettings{});
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    ClientPort.emplace(Network::kClientPort, &Ranges);
    RegisterInvoiceFrameDialogs();
    // The catalog makes the window from the factory registered just above. The fixture only
    // borrows the pointer and does not delete it.
    Picker = CatalogWindowAs<TInvoicesPickWnd>("TInvoicesPickWnd");
    ASSERT_NE(Picker, nullptr);
    // Counts the finished queries, which lets a test tell a mere narrowing of the rows from a new
    // run of the select.
    Picker->Query->OnAfterRun = [this](TSelectQuery&) { ++Runs; };
  }
  // The catalog is reset first, while the client and the storage that its windows use are still
  // there. Withdrawing the picker port keeps one test's picker from reaching the next test.
  void TearDown() override {
    ResetWindowCatalog();
    ClientPort.reset();
    tvx::Ports().Withdraw(tvx::docshared::kInvoicesPickerPort);
    SelectTest::TearDown();
  }
  // Takes the same steps as PickStored up to the modal part, so that the list can be examined
  // without a dialog waiting for an answer.
  void Open(uint32_t kinds) {
    Picker->FDocumentKinds = kinds;
    Picker->RunQuery();
    Picker->RefillList();
  }
  TSelectResultFrame& Frame() { return *Picker->SelectResultFrame; }
  // Reads the rows the frame shows, in their order on screen, and so after the number filter has
  // been applied.
  std::vector<std::string> Numbers() {
    std::vector<std::string> numbers;
    for (int i = 0; i < Frame().GetVisibleRowCount(); ++i)
      numbers.emplace_back(Frame().GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value());
    return numbers;
  }
  // Reads the whole result of the query and not the rows shown, so the number filter has no
  // influence on it.
  std::set<uint32_t> ListedKinds() {
    std::set<uint32_t> kinds;
    const TSelectResult& result = Picker->Query->FResult;
    for (uint32_t i = 0; i < result.RecordCount(); ++i)
      kinds.insert(result.RecordAt(i)->FieldBySymbol(BASICDOCUMENTDATA_DOCUMENT_TYPE)->AsUnsigned());
    return kinds;
  }
  // Picks the row of the number (Cancel for an empty one) in the modal picker.
  void ExpectPick(const std::string& number) {
    // The handler runs later, when the picker opens. It therefore holds its own copy of the number
    // instead of a reference to the argument.
    Driver.ExpectModal<TInvoicesPickWnd>([this, number](TInvoicesPickWnd& w) {
      if (number.empty()) {
        TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
        return;
      }
      // The position of the number among the visible rows is also the row index to select. With
      // the numbers FV/0001/03/2024 and FV/0002/03/2024 in the list, the second is row 1.
      const std::vector<std::string> numbers = Numbers();
      const auto at = std::find(numbers.begin(), numbers.end(), number);
      ASSERT_NE(at, numbers.end()) << number;
      Frame().SelectRow(static_cast<int>(at - numbers.begin()));
      // Called by hand after the row is selected, so that the window takes note of the selection
      // and enables BPick before it is clicked.
      w.SelectionChanged();
      TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BPick"));
    });
  }

  TActiveLanguage Language{kGuiPolishPart1};
  TGuiDriver Driver;
  TFakeServices Services; // today is 15 March 2024
  tvx::queries::testing::TTestCompany Company;
  TRangeClient Ranges;
  TInvoicesPickWnd* Picker = nullptr;
  // Grows with each finished query. Tests compare it with a value saved after Open, since Open
  // runs a query itself.
  int Runs = 0;
};

// Checks the rows and the parameters for two kinds in the current month, then the same window with
// no restriction on kinds.
TEST_F(InvoicesPickWindow, VatAndVatMpInvoicesOfThePeriodWithANumberOnly) {
  Open(Kinds({1, 2}));
  EXPECT_EQ(ListedKinds(), (std::set<uint32_t>{1, 2}));
  // March: no pro forma, internal or numberless invoice; the duplicate of a February number is
  // a document of its own.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"FV/0001/03/2024", "FV/0002/03/2024", "FV/0003/03/2024",
                                                 "FV/0004/03/2024", "FV/0001/02/2024"}));
  for (const std::string& number : Numbers()) EXPECT_FALSE(number.empty());
  EXPECT_EQ(Picker->Query->Parameters(), (std::vector<std::string>{"1;2", "2024-03-01", "2024-03-31", "0"}));
  // The periods come from the stored invoices' range, not from the rows shown.
  const TListPeriodFilterExWnd& period = Picker->PeriodFilterWnd();
  // One row for all periods plus the two months of the range that TRangeClient gives.
  EXPECT_EQ(period.CBMonths->count(), 3) << "all, February and March 2024";
  // The picker itself is not shown here, so isVisible would be false in any case. isVisibleTo asks
  // whether the button would appear if the picker did.
  EXPECT_FALSE(period.SBCheck->isVisibleTo(Picker));

  // Every kind when the set is empty: the other tables' documents come too.
  Open(0);
  // Kinds 10 and 6 lie outside the set {1, 2} used before, so finding them shows that the empty
  // set lifts the restriction.
  EXPECT_TRUE(ListedKinds().count(10)) << "the daily report of 31 March";
  EXPECT_TRUE(ListedKinds().count(6));
}

// Follows one open window through three changes: the number filter, the month and the type of
// period. The first must leave the query count alone, while the other two add one each.
TEST_F(InvoicesPickWindow, TypingNarrowsWithoutAQueryAndAPeriodChangeRunsOne) {
  Open(Kinds({1, 2}));
  // Saved after Open, so the checks below count only the queries caused by the user's actions.
  const int runs = Runs;
  TListAutoSearchFilterWnd& number = *Picker->SeqNoFilter->GetFilterWnd();
  Picker->show();
  TGuiDriver::Type(number.EValue, QStringLiteral("0002"));
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"FV/0002/03/2024"}));
  // The filter works on rows already fetched, so typing must not raise the count.
  EXPECT_EQ(Runs, runs);
  number.EValue->clear();
  // This text fits the numbers of both months in spite of its small letters, so the February rows
  // checked below also show that the filter stays on through a change of period.
  TGuiDriver::Type(number.EValue, QStringLiteral("fv/"));

  TGuiDriver::Choose(Picker->PeriodFilterWnd().CBMonths, QStringLiteral("Luty 2024"));
  EXPECT_EQ(Runs, runs + 1);
  EXPECT_EQ(Picker->Query->Parameters()[1], "2024-02-01");
  // February 2024 has 29 days, and the period must end on its last day.
  EXPECT_EQ(Picker->Query->Parameters()[2], "2024-02-29");
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"FV/0001/02/2024", "FV/0002/02/2024"}));
  // Quarters: one more query, over the first quarter.
  Picker->PeriodFilterWnd().SBPeriodType->click();
  // Two since the count was saved: one for the change of month and one for the switch to quarters.
  EXPECT_EQ(Runs, runs + 2);
  EXPECT_EQ(Picker->PeriodFilterWnd().FPeriodType, TPeriodType::Quarters);
  Picker->hide();
}

// Checks the full way from the caller to the answer: a pick by button, a cancel and a pick by the
// Enter key.
TEST_F(InvoicesPickWindow, TheProgramsPickerAnswersTheRowsKindAndIdOrNothing) {
  // Leaves no picker in the port, so the call below has to open the program's own window, for
  // which ExpectPick has a handler ready.
  tvx::Ports().Withdraw(tvx::docshared::kInvoicesPickerPort);
  // The handler must be set before the call, because the call does not return until the modal
  // window has closed.
  ExpectPick("FV/0001/03/2024");
  const std::optional<TPickedDocument> picked = InvoicesPicker()(Kinds({1, 2}));
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->Kind, Qmdataspace::dkVatInvoiceMP);
  EXPECT_EQ(picked->Id, Company.Invoices[2]);
  // An empty number makes the handler press Cancel, and the caller must then get no document at
  // all.
  ExpectPick("");
  EXPECT_EQ(PickStoredInvoice(Kinds({1, 2}), nullptr), std::nullopt);
  // A tool window: Enter on a row picks it.
  Driver.ExpectModal<TInvoicesPickWnd>([this](TInvoicesPickWnd& w) {
    Frame().SelectRow(1);
    w.SelectionChanged();
    TGuiDriver::Key(Frame().List, Qt::Key_Return);
  });
  // Row 1 is the second row of the list, and the kind in the answer must be the one stored in that
  // row.
  const std::optional<TPickedDocument> entered = PickStoredInvoice(Kinds({1, 2}), nullptr);
  ASSERT_TRUE(entered.has_value());
  EXPECT_EQ(entered->Kind, Qmdataspace::dkVatInvoice);
  // The kinds of the last use stay until the next caller sets its own.
  EXPECT_EQ(Picker->FDocumentKinds, Kinds({1, 2}));
}

// Draws cells straight into images, so the check does not depend on the table's own painting.
TEST_F(InvoicesPickWindow, FiscalReceiptColumnIsACheckBox) {
  Open(Kinds({1, 2}));
  TSelectRecord& row = *Frame().GetVisibleRecord(0);
  TSelectField* fiscal = row.FieldBySymbol(Queries::BASICINVOICE_FISCAL_RECEIPT);
  ASSERT_NE(fiscal, nullptr);
  // The flag starts as true, so the check on it proves that DrawListRow turned the default drawing
  // off. Each call paints on a fresh white image, which makes the two results comparable.
  const auto draw = [&](const TSelectField* field) {
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    bool defaultDrawing = true;
    Picker->DrawListRow(field, painter, image.rect(), QStyle::State_None, defaultDrawing);
    EXPECT_FALSE(defaultDrawing);
    return image;
  };
  fiscal->SetValue("1");
  const QImage checked = draw(fiscal);
  fiscal->SetValue("0");
  const QImage unchecked = draw(fiscal);
  // The two values must be told apart on screen, whatever the exact look of the box.
  EXPECT_NE(checked, unchecked);
  // The box stands in the middle of the cell.
  int left = unchecked.width(), right = -1;
  // Finds the leftmost and rightmost columns holding a pixel that is not white. If nothing was
  // drawn, left stays 40 and right stays -1, and the assertion after the loop fails.
  for (int x = 0; x < unchecked.width(); ++x)
    for (int y = 0; y < unchecked.height(); ++y)
      if (unchecked.pixel(x, y) != QColor(Qt::white).rgb()) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, left);
  // The 40 columns run from 0 to 39, so their middle is 19.5. A box over columns 13 to 25 has its
  // middle at 19 and passes within the tolerance of one pixel.
  EXPECT_NEAR((left + right) / 2.0, 19.5, 1.0);
  // Starts as false this time, so that only a call which sets it to true can pass.
  bool defaultDrawing = false;
  QImage image(40, 20, QImage::Format_ARGB32);
  QPainter painter(&image);
  Picker->DrawListRow(row.FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO), painter, image.rect(), QStyle::State_None,
                      defaultDrawing);
  EXPECT_TRUE(defaultDrawing);
}

// Uses the same window for both languages, one after the other, and hides it at the end of each
// pass.
TEST_F(InvoicesPickWindow, OnScreenInBothLanguages) {
  for (const int id : {kGuiPolishPart1, kGuiEnglishPart1}) {
    // Lives for one pass of the loop, so each language applies only to its own checks.
    TActiveLanguage language(id);
    const bool polish = id == kGuiPolishPart1;
    SCOPED_TRACE(polish ? "pl" : "en");
    ExpectTextsInActiveLanguage(*Picker, "TInvoicesPickWnd");
    // Comes before Open, because the refill in Open puts the column captions back into the
    // filters' descriptions, which are checked below.
    UpdateFormTexts(*Picker);
    Open(Kinds({1, 2}));
    Picker->show();
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(Picker->windowTitle(), polish ? "Zapisane dokumenty" : "Saved documents");
    // The filters' descriptions are the captions of their columns.
    EXPECT_EQ(TGuiDriver::Text(Picker->PeriodFilterWnd().LDescription), polish ? "Data wystawienia:" : "Issue date:");
    auto* pick = TGuiDriver::Find<QPushButton>(Picker, "BPick");
    EXPECT_EQ(TGuiDriver::Text(pick), polish ? "Wybierz" : "Pick");
    // Holds in the second pass too, although the first one selected a row: RunQuery clears the
    // selection.
    EXPECT_FALSE(pick->isEnabled()) << "nothing selected yet";
    Frame().SelectRow(0);
    Picker->SelectionChanged();
    EXPECT_TRUE(pick->isEnabled());
    TGuiDriver::SaveScreenshot(Picker, std::string("invoices_picker") + (polish ? "_pl" : "_en") + ".png");
    Picker->hide();
  }
}

} // namespace

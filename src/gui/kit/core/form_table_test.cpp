// Windows made from tables: the design texts come from the Polish language through its includes;
// a table's rows load and store their properties wherever in the object's parts they are, and
// their rules show or enable the control with its label.
#include "gui/kit/core/form_table.h"

#include "gui/kit/core/control_texts.h"
#include "gui/kit/core/testing/gui_driver.h"
#include "objects/testing/test_objects.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tvx::kit;
using tvx::kit::testing::EnsureApplication;
using namespace tvx::objects::testing;

namespace {

// Checks the design text lookup and then a small form built from a table. The fixture builds the
// form's controls from one group of rows; the tests move values between those controls and an
// invoice with Load and Store, and let ApplyRules show or enable controls by the invoice's state.
// Lookups ignore ASCII case, and an unknown key or section gives an empty text.
TEST(FormTableDesignTexts, ComeFromThePolishLanguageThroughTheSectionsIncludes) {
  EXPECT_EQ(DesignText("DAILYREPORTWND", "LSerialNo"), QStringLiteral("Numer kolejny:"));
  // [DAILYREPORTWND] includes [INVOICEBASEWND], which holds the window base's buttons.
  EXPECT_EQ(DesignText("DAILYREPORTWND", "BSave"), QStringLiteral("Zapisz"));
  EXPECT_EQ(DesignText("dailyreportwnd", "lserialno"), QStringLiteral("Numer kolejny:")) << "ASCII case ignored";
  EXPECT_TRUE(DesignText("DAILYREPORTWND", "NoSuchKey").isEmpty());
  EXPECT_TRUE(DesignText("NOSUCHSECTION", "LSerialNo").isEmpty());
}

// The members start as null, so a test can tell that Build has filled them.
class TTestForm : public QWidget {
public:
  QGroupBox* GBMain = nullptr;
  QLabel* LNumber = nullptr;
  QLineEdit* ENumber = nullptr;
  QCheckBox* CBPaid = nullptr;
  QLineEdit* ERemarks = nullptr;
};

// The cast is unchecked: the rules using this may only be applied to a TTestInvoice.
bool Numbered(const TBasicDataObject& object) {
  return !static_cast<const TTestInvoice&>(object).Number.Value().empty();
}

// One group with three kinds of row: a labelled edit without a rule, an unlabelled check box shown
// only for a numbered invoice, and an edit enabled only for a numbered invoice and placed by the
// window itself.
const std::vector<TFormGroup>& TestForm() {
  using W = TTestForm;
  static const std::vector<TFormGroup> groups{
      {Into<&W::GBMain>,
       "GBMain",
       nullptr,
       TGroupPlace::Top,
       0,
       {{Into<&W::ENumber>, "ENumber", Into<&W::LNumber>, "LNumber", kNumberId, &kTextConverter},
        {Into<&W::CBPaid>, "CBPaid", nullptr, nullptr, kPaidId, &kCheckConverter, {TRuleEffect::Show, &Numbered}},
        {Into<&W::ERemarks>,
         "ERemarks",
         nullptr,
         nullptr,
         kRemarksId,
         &kTextConverter,
         {TRuleEffect::Enable, &Numbered},
         TRowPlace::Own}}}};
  return groups;
}

// App is declared before Form because Qt needs an application object before the first widget is
// made. Build runs in the constructor body, when all members exist.
struct FormTable : ::testing::Test {
  FormTable() { Table.Build(Form, TestForm(), nullptr); }
  QApplication& App = EnsureApplication();
  TTestForm Form;
  TFormTable Table;
  TTestInvoice Invoice;
};

// Label and edit share row 0 in columns 0 and 1; the check box takes row 1 from column 0 across
// two columns. An unknown group name gives a null grid.
TEST_F(FormTable, MakesNamedControlsIntoTheMembersAndPlacesThemOnTheGroupsGrid) {
  ASSERT_TRUE(Form.GBMain && Form.ENumber && Form.LNumber && Form.CBPaid && Form.ERemarks);
  EXPECT_EQ(Form.ENumber->objectName(), QStringLiteral("ENumber"));
  EXPECT_EQ(Form.ENumber->parentWidget(), Form.GBMain);
  QGridLayout* grid = Table.Grid("GBMain");
  ASSERT_NE(grid, nullptr);
  int row = -1, column = -1, rows = 0, columns = 0;
  grid->getItemPosition(grid->indexOf(Form.LNumber), &row, &column, &rows, &columns);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(0, 0));
  grid->getItemPosition(grid->indexOf(Form.ENumber), &row, &column, &rows, &columns);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(0, 1));
  grid->getItemPosition(grid->indexOf(Form.CBPaid), &row, &column, &rows, &columns);
  EXPECT_EQ(std::make_tuple(row, column, columns), std::make_tuple(1, 0, 2)) << "an unlabelled control spans both";
  EXPECT_EQ(grid->indexOf(Form.ERemarks), -1) << "a row placed by the window stays out of the grid";
  EXPECT_EQ(Table.Grid("GBOther"), nullptr);
}

// Number and Remarks belong to the invoice itself and Paid to its Data part, yet the rows name
// only a property id, so the table has to find the owner.
TEST_F(FormTable, LoadsAndStoresThePropertiesOfTheObjectAndOfItsParts) {
  Invoice.Number.SetValue("FV/1/2026");
  Invoice.Data->Paid.SetValue(true);
  Table.Load(Invoice);
  EXPECT_EQ(Form.ENumber->text(), QStringLiteral("FV/1/2026"));
  EXPECT_TRUE(Form.CBPaid->isChecked()) << "the data part's property";

  // The blanks on both sides are there to show the trimming on Store.
  Form.ENumber->setText(QStringLiteral("  FV/2/2026 "));
  Form.CBPaid->setChecked(false);
  Form.ERemarks->setText(QStringLiteral("zapłacono"));
  Table.Store(Invoice);
  EXPECT_EQ(Invoice.Number.Value(), "FV/2/2026") << "a line edit's text is stored trimmed";
  EXPECT_FALSE(Invoice.Data->Paid.Value());
  EXPECT_EQ(Invoice.Remarks.Value(), "zapłacono");
}

TEST_F(FormTable, ARowWhosePropertyTheObjectLacksIsLeftAlone) {
  TTestInvoice bare(/*withoutParts=*/true);
  // Ticked beforehand, so that a Load which reset the box for the missing property would be
  // noticed.
  Form.CBPaid->setChecked(true);
  Table.Load(bare);
  EXPECT_TRUE(Form.CBPaid->isChecked());
  Table.Store(bare);
  EXPECT_EQ(FindPartProperty(bare, kPaidId), nullptr);
  // The same lookup on a full invoice returns the address of the part's own property, not of a
  // copy.
  EXPECT_EQ(FindPartProperty(Invoice, kPaidId), &Invoice.Data->Paid);
}

TEST_F(FormTable, RulesShowOrEnableTheirControls) {
  // isVisible() is true only when the parents are shown too, so without this the later check for a
  // visible box would fail.
  Form.show();
  // The new invoice has no number, so both rules answer false: the box is hidden and the edit
  // disabled.
  Table.ApplyRules(Invoice);
  EXPECT_FALSE(Form.CBPaid->isVisible());
  EXPECT_FALSE(Form.ERemarks->isEnabled());
  Invoice.Number.SetValue("FV/1/2026");
  // The rules read the invoice, not the edit fields, and are applied again here after the number
  // has changed.
  Table.ApplyRules(Invoice);
  EXPECT_TRUE(Form.CBPaid->isVisible());
  EXPECT_TRUE(Form.ERemarks->isEnabled());
}

} // namespace

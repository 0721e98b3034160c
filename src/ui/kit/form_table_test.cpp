// Windows made from tables: the design texts come from the Polish language through its includes;
// a table's rows load and store their properties wherever in the object's parts they are, or their
// settings, their rules show or enable the control with its label, and their places put them in
// columns and rows of controls.
#include "ui/kit/form_table.h"

#include "core/base/settings.h"
#include "core/objects/testing/test_objects.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <tuple>

using namespace tvx::kit;
using tvx::kit::testing::EnsureApplication;
using namespace tvx::objects::testing;

namespace {

// Builds two small real forms from static tables and checks what the table code made of them. Each
// fixture builds its form in its constructor, so a test starts with fresh controls, and then
// either passes values between controls and an invoice or settings object, or reads positions back
// from the group's grid. The fixtures declare the application before the form because Qt needs it
// to exist before the first widget.
TEST(FormTableDesignTexts, ComeFromThePolishLanguageThroughTheSectionsIncludes) {
  EXPECT_EQ(DesignText("DAILYREPORTWND", "LSerialNo"), QStringLiteral("Numer kolejny:"));
  // [DAILYREPORTWND] includes [INVOICEBASEWND], which holds the window base's buttons.
  EXPECT_EQ(DesignText("DAILYREPORTWND", "BSave"), QStringLiteral("Zapisz"));
  EXPECT_EQ(DesignText("dailyreportwnd", "lserialno"), QStringLiteral("Numer kolejny:")) << "ASCII case ignored";
  // A missing key and a missing section both give an empty text, not the key's own name.
  EXPECT_TRUE(DesignText("DAILYREPORTWND", "NoSuchKey").isEmpty());
  EXPECT_TRUE(DesignText("NOSUCHSECTION", "LSerialNo").isEmpty());
}

// The pointers stay null until Build fills them through the Into<> entries of the table. Qt's
// parent links own the controls, so nothing here deletes them.
class TTestForm : public QWidget {
public:
  QGroupBox* GBMain = nullptr;
  QLabel* LNumber = nullptr;
  QLineEdit* ENumber = nullptr;
  QCheckBox* CBPaid = nullptr;
  QLineEdit* ERemarks = nullptr;
};

// The rule takes the base type, and the cast is unchecked: a table using it may only be applied to
// a TTestInvoice.
bool Numbered(const TBasicDataObject& object) {
  return !static_cast<const TTestInvoice&>(object).Number.Value().empty();
}

// One group whose three rows differ on purpose: a labelled edit, an unlabelled check box with a
// Show rule, and an edit with an Enable rule that stays out of the grid.
const std::vector<TFormGroup>& TestForm() {
  using W = TTestForm;
  // Static, so the reference handed to Build stays valid after the call and every fixture shares
  // one table.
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

struct FormTable : ::testing::Test {
  // The constructor's body runs once all members exist, so the application is already there when
  // Build makes the controls.
  FormTable() { Table.Build(Form, TestForm(), nullptr); }
  // Must stay the first member: members are made in order of declaration, and Form is a widget.
  QApplication& App = EnsureApplication();
  TTestForm Form;
  TFormTable Table;
  TTestInvoice Invoice;
};

TEST_F(FormTable, MakesNamedControlsIntoTheMembersAndPlacesThemOnTheGroupsGrid) {
  // An assertion, since the lines below dereference these pointers.
  ASSERT_TRUE(Form.GBMain && Form.ENumber && Form.LNumber && Form.CBPaid && Form.ERemarks);
  EXPECT_EQ(Form.ENumber->objectName(), QStringLiteral("ENumber"));
  EXPECT_EQ(Form.ENumber->parentWidget(), Form.GBMain);
  QGridLayout* grid = Table.Grid("GBMain");
  ASSERT_NE(grid, nullptr);
  // Row and column start at -1, so a control that is not in the grid, whose index is -1, fails the
  // comparison instead of passing as cell (0, 0).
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

TEST_F(FormTable, LoadsAndStoresThePropertiesOfTheObjectAndOfItsParts) {
  Invoice.Number.SetValue("FV/1/2026");
  // Paid lies in the invoice's Data part and Number in the invoice itself, yet one Load reaches
  // both.
  Invoice.Data->Paid.SetValue(true);
  Table.Load(Invoice);
  EXPECT_EQ(Form.ENumber->text(), QStringLiteral("FV/1/2026"));
  EXPECT_TRUE(Form.CBPaid->isChecked()) << "the data part's property";

  Form.ENumber->setText(QStringLiteral("  FV/2/2026 "));
  Form.CBPaid->setChecked(false);
  // The letter outside ASCII must survive the way from QString to std::string.
  Form.ERemarks->setText(QStringLiteral("zapłacono"));
  Table.Store(Invoice);
  EXPECT_EQ(Invoice.Number.Value(), "FV/2/2026") << "a line edit's text is stored trimmed";
  EXPECT_FALSE(Invoice.Data->Paid.Value());
  EXPECT_EQ(Invoice.Remarks.Value(), "zapłacono");
}

TEST_F(FormTable, ARowWhosePropertyTheObjectLacksIsLeftAlone) {
  TTestInvoice bare(/*withoutParts=*/true);
  // Checked beforehand, so that a Load which cleared the box for want of a property would be
  // noticed.
  Form.CBPaid->setChecked(true);
  Table.Load(bare);
  EXPECT_TRUE(Form.CBPaid->isChecked());
  Table.Store(bare);
  EXPECT_EQ(FindPartProperty(bare, kPaidId), nullptr);
  EXPECT_EQ(FindPartProperty(Invoice, kPaidId), &Invoice.Data->Paid);
}

TEST_F(FormTable, RulesShowOrEnableTheirControls) {
  // A child of a hidden window is never visible: without this the first check would pass for the
  // wrong reason and the later one would fail.
  Form.show();
  // The invoice has no number yet, so Numbered gives false for both rules.
  Table.ApplyRules(Invoice);
  EXPECT_FALSE(Form.CBPaid->isVisible());
  EXPECT_FALSE(Form.ERemarks->isEnabled());
  Invoice.Number.SetValue("FV/1/2026");
  Table.ApplyRules(Invoice);
  EXPECT_TRUE(Form.CBPaid->isVisible());
  EXPECT_TRUE(Form.ERemarks->isEnabled());
}

class TPlacesForm : public QWidget {
public:
  QGroupBox* GBPlaces = nullptr;
  QCheckBox* CBFirst = nullptr;
  QCheckBox* CBLeft = nullptr;
  QCheckBox* CBRight = nullptr;
  QLabel* LHost = nullptr;
  QLineEdit* EHost = nullptr;
  QLineEdit* EPort = nullptr;
  QPushButton* BGo = nullptr;
};

// Rows bound to settings are completed as locals first, then copied into the static table on the
// first call.
const std::vector<TFormGroup>& PlacesForm() {
  using W = TPlacesForm;
  // A pair of functions: the first loads the control from the settings, the second stores it back.
  // The casts rely on the row's member being a check box.
  const TSettingBinding backup{
      [](QWidget& c, const TMySettings& s) { static_cast<QCheckBox&>(c).setChecked(s.DoAutobackup()); },
      [](QWidget& c, TMySettings& s) { s.SetDoAutobackup(static_cast<QCheckBox&>(c).isChecked()); }};
  const TSettingBinding host{
      [](QWidget& c, const TMySettings& s) {
        static_cast<QLineEdit&>(c).setText(QString::fromStdString(s.EmailHost()));
      },
      [](QWidget& c, TMySettings& s) { s.SetEmailHost(static_cast<QLineEdit&>(c).text().toStdString()); }};
  TFormRow first{Into<&W::CBFirst>, "CBFirst", nullptr, nullptr};
  first.Setting = backup;
  TFormRow hostRow{Into<&W::EHost>, "EHost", Into<&W::LHost>, "LHost"};
  hostRow.Setting = host;
  // The rows should land so: CBFirst in row 0, CBLeft and CBRight sharing row 1, EHost and EPort
  // sharing row 2, BGo in row 3. The placement test reads the closing numbers back as a span of 3,
  // a stretch on column 2 and a minimum width of 16 for column 0.
  static const std::vector<TFormGroup> groups{
      {Into<&W::GBPlaces>,
       "GBPlaces",
       nullptr,
       TGroupPlace::Body,
       0,
       {first, Placed({Into<&W::CBLeft>, "CBLeft", nullptr, nullptr, kPaidId, &kCheckConverter}, TRowPlace::Indented),
        Placed({Into<&W::CBRight>, "CBRight", nullptr, nullptr}, TRowPlace::NextColumn), hostRow,
        Placed({Into<&W::EPort>, "EPort", nullptr, nullptr}, TRowPlace::Beside),
        Placed({Into<&W::BGo>, "BGo", nullptr, nullptr}, TRowPlace::Leading)},
       {3, 2, 16}}};
  return groups;
}

struct FormTablePlaces : ::testing::Test {
  FormTablePlaces() { Table.Build(Form, PlacesForm(), nullptr, {7, true}); }
  // The cell of an item of the grid: row, column, column span.
  std::tuple<int, int, int> Cell(int index) const {
    // An index of -1 leaves these values as they are, giving (-1, -1, 0), which matches no
    // expected cell.
    int row = -1, column = -1, rows = 0, columns = 0;
    Grid->getItemPosition(index, &row, &column, &rows, &columns);
    return {row, column, columns};
  }
  // The grid's row of controls holding the control.
  QHBoxLayout* ControlsOf(QWidget* control) const {
    // A grid item that holds a widget directly has no layout, so the cast gives null and only
    // nested rows are searched.
    for (int i = 0; i < Grid->count(); ++i)
      if (auto* box = qobject_cast<QHBoxLayout*>(Grid->itemAt(i)->layout()))
        if (box->indexOf(control) >= 0) return box;
    return nullptr;
  }
  // Pass no null layout: it would match the first item that holds a plain widget.
  int IndexOf(QLayout* layout) const {
    for (int i = 0; i < Grid->count(); ++i)
      if (Grid->itemAt(i)->layout() == layout) return i;
    return -1;
  }
  QApplication& App = EnsureApplication();
  TPlacesForm Form;
  TFormTable Table;
  QGridLayout* Grid = nullptr;
  // Borrowed from the form, and null if the group has no grid, which the placement test asserts
  // before using it.
  void SetUp() override { Grid = Table.Grid("GBPlaces"); }
};

TEST_F(FormTablePlaces, PutsControlsInColumnsAndRowsOfControls) {
  ASSERT_NE(Grid, nullptr);
  using C = std::tuple<int, int, int>;
  EXPECT_EQ(Cell(Grid->indexOf(Form.CBFirst)), C(0, 0, 3)) << "an unlabelled control spans the group's columns";
  EXPECT_EQ(Cell(Grid->indexOf(Form.CBLeft)), C(1, 1, 1)) << "indented, under the labelled controls";
  EXPECT_EQ(Cell(Grid->indexOf(Form.CBRight)), C(1, 2, 1)) << "the next column of the same row";
  EXPECT_EQ(Cell(Grid->indexOf(Form.LHost)), C(2, 0, 1));
  QHBoxLayout* hostRow = ControlsOf(Form.EHost);
  ASSERT_NE(hostRow, nullptr) << "a control beside takes the previous one into a row of controls";
  // The nested row stands in the cell a lone EHost would have had, beside its label in column 0.
  EXPECT_EQ(Cell(IndexOf(hostRow)), C(2, 1, 1));
  EXPECT_EQ(hostRow->indexOf(Form.EPort), 1);
  // The three items are EHost, EPort and the closing spacer; asserted because the next line reads
  // item 2.
  ASSERT_EQ(hostRow->count(), 3) << "none of them stretches: the row ends with a stretch";
  EXPECT_NE(hostRow->itemAt(2)->spacerItem(), nullptr);
  QHBoxLayout* goRow = ControlsOf(Form.BGo);
  ASSERT_NE(goRow, nullptr);
  EXPECT_EQ(Cell(IndexOf(goRow)), C(3, 0, 3)) << "a leading control at the left of its own row";
  EXPECT_NE(goRow->itemAt(1)->spacerItem(), nullptr);
  // Spare width goes to the last column, so column 1 keeps to what its controls need.
  EXPECT_EQ(Grid->columnStretch(2), 1);
  EXPECT_EQ(Grid->columnStretch(1), 0);
  EXPECT_EQ(Grid->columnMinimumWidth(0), 16);
  auto* body = qobject_cast<QVBoxLayout*>(Form.layout());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->contentsMargins(), QMargins(7, 7, 7, 7));
  EXPECT_NE(body->itemAt(body->count() - 1)->spacerItem(), nullptr) << "the groups packed at the top";
}

TEST_F(FormTablePlaces, LoadsAndStoresTheSettingsOfItsRowsAlone) {
  TMySettings settings;
  settings.SetDoAutobackup(false);
  settings.SetEmailHost("smtp.example.pl");
  // Both boxes start checked while the setting is false: the load must clear CBFirst and leave
  // CBLeft alone.
  Form.CBFirst->setChecked(true);
  Form.CBLeft->setChecked(true);
  Table.LoadSettings(settings);
  EXPECT_FALSE(Form.CBFirst->isChecked());
  EXPECT_EQ(Form.EHost->text(), QStringLiteral("smtp.example.pl"));
  EXPECT_TRUE(Form.CBLeft->isChecked()) << "a row bound to a property is no setting's";

  // Both values now differ from those loaded, so the checks below can only pass if StoreSettings
  // wrote them.
  Form.CBFirst->setChecked(true);
  Form.EHost->setText(QStringLiteral("poczta.example.pl"));
  Table.StoreSettings(settings);
  EXPECT_TRUE(settings.DoAutobackup());
  EXPECT_EQ(settings.EmailHost(), "poczta.example.pl");
  TTestInvoice invoice;
  Form.CBLeft->setChecked(true);
  Table.Store(invoice);
  EXPECT_TRUE(invoice.Data->Paid.Value()) << "and the property row stores into the object";
}

} // namespace

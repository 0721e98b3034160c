// What a control takes typed, as the kit's makers made it: free text for a line edit, a memo or a
// combo box MakeControl or a window's table made, a number for a number field and a spin box, a
// date for a date frame's edit; no kind for a control made without them, and for a table's cell
// whose model gives none.
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/number_field.h"
#include "ui/kit/spin_box.h"
#include "ui/kit/testing/gui_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tvx::kit;
using tvx::kit::testing::EnsureApplication;

namespace {

// A control made without the kit's makers, as a window must not make one.
template <class T>
T* Bare(QWidget* parent) {
  // The parent passed in owns the new control, so the tests never delete one themselves.
  return new T(parent);
}

// Turns a kind into words, so that a failed comparison in the table test prints "number" and not a
// bare enum value.
const char* KindName(TInputKind kind) {
  switch (kind) {
  case TInputKind::None: return "none";
  case TInputKind::FreeText: return "free text";
  case TInputKind::Number: return "number";
  case TInputKind::Date: return "date";
  }
  // Reached only by a value outside the four enumerators. With no default in the switch, compilers
  // that check enum switches can warn when a kind is added but not named here.
  return "?";
}

// Runs a table of makers: each row builds one control, and the loop at the end asks that control
// for its input kind and its number kind. A new maker needs a row here with both expected answers.
TEST(InputKind, EachMakerGivesTheKindOfWhatItsControlTakes) {
  // Qt needs its application object before the first widget is constructed, and both the window
  // and the rows make widgets.
  EnsureApplication();
  struct TCase {
    const char* Made;
    // Returns the widget to be asked, which need not be the one the maker returns: the date rows
    // make a frame but hand back its EDate.
    std::function<QWidget*(QWidget* parent)> Make;
    TInputKind Kind;
    // Rows that leave out the fourth value still have it checked: free text, date and kindless
    // controls must all answer TNumberKind::None.
    TNumberKind Number = TNumberKind::None;
  };
  // Shared by the free-text row and the quantity row. The latter captures it by reference and runs
  // only in the loop below, so it has to stay in a scope that outlives the loop.
  const auto editableCombo = [](QWidget* parent) {
    auto* combo = MakeControl<QComboBox>(parent, "CBUnit");
    combo->setEditable(true);
    return combo;
  };
  const std::vector<TCase> cases = {
      {"MakeControl<QLineEdit>", [](QWidget* p) { return MakeControl<QLineEdit>(p, "EName"); }, TInputKind::FreeText},
      {"MakeControl<QPlainTextEdit>", [](QWidget* p) { return MakeControl<QPlainTextEdit>(p, "MAddress"); },
       TInputKind::FreeText},
      {"MakeControl<QTextEdit>", [](QWidget* p) { return MakeControl<QTextEdit>(p, "MText"); }, TInputKind::FreeText},
      {"an editable MakeControl<QComboBox>", editableCombo, TInputKind::FreeText},
      {"MakeEditableComboBox", [](QWidget* p) { return MakeEditableComboBox(p, "CBUnitType"); }, TInputKind::FreeText},
      {"a window table's line edit", [](QWidget* p) { return NewControl<QLineEdit>(p); }, TInputKind::FreeText},
      {"a window table's memo", [](QWidget* p) { return NewControl<QPlainTextEdit>(p); }, TInputKind::FreeText},
      {"MakeNumberEdit of a price", [](QWidget* p) { return MakeNumberEdit(p, "EPrice", TNumberKind::Price); },
       TInputKind::Number, TNumberKind::Price},
      {"MakeNumberEdit of a range",
       [](QWidget* p) {
         // The TNumberRange argument stands where the price row passes a number kind; a field made
         // from a range is expected to report Count.
         return MakeNumberEdit(p, "EPort", TNumberRange{1, 65535});
       },
       TInputKind::Number, TNumberKind::Count},
      {"a MakeControl line edit made a number field",
       [](QWidget* p) {
         auto* edit = MakeControl<QLineEdit>(p, "EDiscount");
         // The edit comes from MakeControl, which alone gives FreeText as the first row shows, so
         // this call must replace that kind with Number.
         MakeNumberField(edit, TNumberKind::Percent);
         return edit;
       },
       TInputKind::Number, TNumberKind::Percent},
      {"an editable MakeControl<QComboBox> made a number field",
       [&editableCombo](QWidget* p) {
         // Held as a plain QWidget pointer, so this row also covers MakeNumberField called without
         // the control's concrete type.
         QWidget* combo = editableCombo(p);
         MakeNumberField(combo, TNumberKind::Quantity);
         return combo;
       },
       TInputKind::Number, TNumberKind::Quantity},
      {"a window table's line edit made a number field",
       [](QWidget* p) {
         auto* edit = NewControl<QLineEdit>(p);
         // Same replacement as for the MakeControl edit, but starting from NewControl, which takes
         // no object name.
         MakeNumberField(edit, TNumberKind::Amount);
         return edit;
       },
       TInputKind::Number, TNumberKind::Amount},
      {"MakeSpinBox", [](QWidget* p) { return MakeSpinBox(p, "SEYear"); }, TInputKind::Number, TNumberKind::Count},
      {"a window table's spin box", [](QWidget* p) { return NewControl<QSpinBox>(p); }, TInputKind::Number,
       TNumberKind::Count},
      {"a toolkit's spin box adapted",
       [](QWidget* p) {
         auto* spin = Bare<QSpinBox>(p);
         // Bare alone leaves a spin box with no kind, as a later row checks, so the Number and
         // Count expected here come from this call.
         MakeSpinField(spin);
         return spin;
       },
       TInputKind::Number, TNumberKind::Count},
      {"MakeDateFrame's edit", [](QWidget* p) { return MakeDateFrame(p, "IssueDateFrame")->EDate; }, TInputKind::Date},
      {"MakeDateFrameEx's edit", [](QWidget* p) { return MakeDateFrameEx(p, "SaleDateFrame")->EDate; },
       TInputKind::Date},
      {"a window table's date frame's edit", [](QWidget* p) { return NewControl<TTDateFrame>(p)->EDate; },
       TInputKind::Date},
      // Made without the kit's makers: no kind, which the walk of every window reports.
      {"a bare QLineEdit", [](QWidget* p) { return Bare<QLineEdit>(p); }, TInputKind::None},
      {"a bare QPlainTextEdit", [](QWidget* p) { return Bare<QPlainTextEdit>(p); }, TInputKind::None},
      {"a bare editable QComboBox",
       [](QWidget* p) {
         auto* combo = Bare<QComboBox>(p);
         // Being editable is not enough to get a kind: editableCombo makes the same setting and
         // gives FreeText only because its box came from MakeControl.
         combo->setEditable(true);
         return combo;
       },
       TInputKind::None},
      {"a bare QSpinBox", [](QWidget* p) { return Bare<QSpinBox>(p); }, TInputKind::None},
      {"a date frame made outside its maker", [](QWidget* p) { return Bare<TTDateFrame>(p)->EDate; }, TInputKind::None},
      {"MakeControl<QLabel>", [](QWidget* p) { return MakeControl<QLabel>(p, "LName"); }, TInputKind::None},
  };
  // Parent of every control in the table; its destructor deletes them all when the test ends. It
  // is never shown, so the kinds must be readable without a visible window.
  QWidget window;
  for (const TCase& c : cases) {
    QWidget* control = c.Make(&window);
    // One side is a std::string because comparing two const char pointers would compare addresses,
    // not the words.
    EXPECT_EQ(KindName(InputKindOf(control)), std::string(KindName(c.Kind))) << c.Made;
    // Asked of every control, number field or not, so a line edit or a label must give None here
    // as well.
    EXPECT_EQ(NumberFieldKind(control), c.Number) << c.Made;
  }
  // The cast gives the null a widget pointer type, since InputKindOf also takes a model index; a
  // null widget has no kind.
  EXPECT_EQ(InputKindOf(static_cast<const QWidget*>(nullptr)), TInputKind::None);
}

// Covers the model index form of InputKindOf: the kind is read from the cell's data under
// kInputKindRole, with no widget involved.
TEST(InputKind, ATablesCellHasTheKindItsModelGivesForItsColumn) {
  EnsureApplication();
  QStandardItemModel model(1, 3);
  // The kind is stored as a plain int, so InputKindOf has to turn the number back into a kind and
  // cope with numbers that match none, such as the 250 below.
  model.setData(model.index(0, 0), static_cast<int>(TInputKind::FreeText), kInputKindRole);
  model.setData(model.index(0, 1), static_cast<int>(TInputKind::Number), kInputKindRole);
  // A value that is no kind gives none, as a model that gives no kind does.
  model.setData(model.index(0, 2), 250, kInputKindRole);
  EXPECT_EQ(InputKindOf(model.index(0, 0)), TInputKind::FreeText);
  EXPECT_EQ(InputKindOf(model.index(0, 1)), TInputKind::Number);
  EXPECT_EQ(InputKindOf(model.index(0, 2)), TInputKind::None);
  // Nothing is set under the role here, so the cell yields an empty value; this differs from
  // column 2 above, where a value exists but is out of range.
  QStandardItemModel plain(1, 1);
  EXPECT_EQ(InputKindOf(plain.index(0, 0)), TInputKind::None);
}

} // namespace

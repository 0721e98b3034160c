// Windows made from tables: design texts from the Polish language, making, loading, storing and
// ruling the controls of the rows.
#include "ui/kit/form_table.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/number_field.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tvx::kit {

namespace {

// The cast is unchecked, so a row naming this converter must make a QLineEdit. A null property,
// which Convert passes only for a row with PropertyId 0, empties the field.
void LoadText(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  static_cast<QLineEdit&>(control).setText(property ? QString::fromStdString(property->AsText()) : QString());
}
// Qt's trimmed() also strips Unicode white space at the ends, unlike StoreMemo, which takes off
// ASCII blanks alone.
void StoreText(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (property) property->SetAsText(static_cast<QLineEdit&>(control).text().trimmed().toStdString());
}
void LoadMemo(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  static_cast<QPlainTextEdit&>(control).setPlainText(property ? QString::fromStdString(property->AsText()) : QString());
}
void StoreMemo(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (!property) return;
  const std::string text = static_cast<QPlainTextEdit&>(control).toPlainText().toStdString();
  property->SetAsText(std::string(TrimAsciiBlanks(text)));
}
void LoadCheck(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  // When the cast yields null the box keeps the tick it had, and StoreCheck likewise writes
  // nothing.
  if (auto* flag = PropertyCast<TBooleanProperty>(property)) static_cast<QCheckBox&>(control).setChecked(flag->Value());
}
void StoreCheck(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (auto* flag = PropertyCast<TBooleanProperty>(property))
    flag->SetValue(static_cast<QCheckBox&>(control).isChecked());
}

// A group's grid being built: its next free row, where the last control went, and the row of
// controls being filled.
struct TGroupGrid {
  QGridLayout* Grid;
  int Columns;
  // Counts the lines used so far, so the line filled last is Row - 1.
  int Row = 0;
  // Points into the group's Rows; StartControls reads the Stretch and Align of the control it
  // moves from here.
  const TFormRow* Last = nullptr;
  QWidget* LastControl = nullptr;
  // First column and span of the last cell: NextColumn adds the two to find its column, and
  // StartControls puts the row of controls into the same cell.
  int LastColumn = 0;
  int LastSpan = 1;
  QHBoxLayout* Controls = nullptr; // the row of controls of the last cell, while it grows
  bool ControlsStretch = false;    // one of its controls takes its spare width
};

// A row of controls none of which stretches keeps them at its left.
void EndControls(TGroupGrid& at) {
  if (at.Controls && !at.ControlsStretch) at.Controls->addStretch(1);
  at.Controls = nullptr;
  at.ControlsStretch = false;
}

void AddToControls(TGroupGrid& at, QWidget* control, const TFormRow& row) {
  at.Controls->addWidget(control, row.Stretch, row.Align);
  at.ControlsStretch = at.ControlsStretch || row.Stretch > 0;
}

// The row of controls in the last control's cell, the last control its first.
void StartControls(TGroupGrid& at, int line) {
  // The widget leaves the grid but stays a child of the group box, so the cell is free for the
  // layout that takes it over.
  at.Grid->removeWidget(at.LastControl);
  at.Controls = new QHBoxLayout;
  at.Grid->addLayout(at.Controls, line, at.LastColumn, 1, at.LastSpan);
  AddToControls(at, at.LastControl, *at.Last);
}

void PutInCell(TGroupGrid& at, const TFormRow& row, QWidget* control, int line, int column, int span) {
  at.Grid->addWidget(control, line, column, 1, span, row.Align);
  at.LastColumn = column;
  at.LastSpan = span;
}

// During the call Last and LastControl still describe the row before, because Build updates them
// only afterwards. An Own row changes nothing here, so a Beside row after it joins the control
// placed before the Own one.
void Place(TGroupGrid& at, const TFormRow& row, QWidget* control, QWidget* label) {
  if (row.Place == TRowPlace::Own) return;
  // A Beside row with no control before it falls through and opens a line of its own as a Next row
  // does.
  if (row.Place == TRowPlace::Beside && at.LastControl) {
    if (!at.Controls) StartControls(at, at.Row - 1);
    AddToControls(at, control, row);
    return;
  }
  EndControls(at);
  const bool previousLine = row.Place == TRowPlace::SameRow || row.Place == TRowPlace::NextColumn;
  const int line = previousLine && at.Row > 0 ? at.Row - 1 : at.Row++;
  switch (row.Place) {
  case TRowPlace::Indented: PutInCell(at, row, control, line, 1, 1); break;
  // After a labelled control (column 1, span 1) this gives column 2, and a further NextColumn
  // gives 3.
  case TRowPlace::NextColumn: PutInCell(at, row, control, line, at.LastColumn + at.LastSpan, 1); break;
  case TRowPlace::Leading:
    // Controls stays set, so a following Beside row is added straight to it without StartControls;
    // EndControls later adds the closing stretch.
    at.Controls = new QHBoxLayout;
    at.Grid->addLayout(at.Controls, line, 0, 1, at.Columns);
    AddToControls(at, control, row);
    at.LastColumn = 0;
    at.LastSpan = at.Columns;
    break;
  default:
    if (label) {
      at.Grid->addWidget(label, line, 0);
      PutInCell(at, row, control, line, 1, 1);
    } else if (qobject_cast<QPushButton*>(control) && !row.Align) {
      // The button is kept at its own width here; a row with an Align of its own goes to the
      // branch below and spans all columns instead.
      at.Grid->addWidget(control, line, 1, Qt::AlignRight);
      at.LastColumn = 1;
      at.LastSpan = 1;
    } else {
      PutInCell(at, row, control, line, 0, at.Columns);
    }
  }
}

void ShapeGrid(QGridLayout& grid, const TGroupColumns& columns) {
  if (columns.Stretching >= 0) grid.setColumnStretch(columns.Stretching, 1);
  if (columns.IndentWidth > 0) grid.setColumnMinimumWidth(0, columns.IndentWidth);
}

} // namespace

void StoreNothing(QWidget&, TObjectProperty*, TBasicDataObject&) {}

const TFormConverter kTextConverter{&LoadText, &StoreText};
const TFormConverter kMemoConverter{&LoadMemo, &StoreMemo};
const TFormConverter kCheckConverter{&LoadCheck, &StoreCheck};

QString DesignText(std::string_view section, std::string_view key) {
  // The tvx:: qualifier is needed: without it the name would resolve to this very function and
  // recurse without end.
  return QString::fromStdString(tvx::DesignText(section, key));
}

QString DesignText(const QObject* form, std::string_view key) { return DesignText(FormSection(form), key); }

// Name and key work independently: a null name keeps the object name, a null key leaves text and
// recorded design text alone. Build relies on this to name a labelled control without captioning
// it.
void SetDesign(const QObject* form, QWidget* control, const char* name, const char* key) {
  if (name) control->setObjectName(QString::fromLatin1(name));
  if (!key) return;
  const QString text = DesignText(form, key);
  SetControlText(control, text);
  control->setProperty(kDesignTextProperty, text);
}

// Searches depth first: the object's own property wins over a part's of the same id, and an
// earlier part with all its descendants comes before a later one.
TObjectProperty* FindPartProperty(const TBasicDataObject& object, uint32_t propertyId) {
  if (TObjectProperty* property = object.PropertyById(propertyId)) return property;
  for (uint32_t i = 0; i < object.ChildCount(); ++i) {
    const TBasicDataObject* part = object.ChildAt(i);
    if (!part || part->IsObjectList()) continue;
    if (TObjectProperty* property = FindPartProperty(*part, propertyId)) return property;
  }
  return nullptr;
}

void TFormTable::Build(QWidget& window, const std::vector<TFormGroup>& groups, QWidget* foot, TFormBody body) {
  auto* top = new QHBoxLayout;
  auto* layout = new QVBoxLayout(&window);
  if (body.Margin >= 0) layout->setContentsMargins(body.Margin, body.Margin, body.Margin, body.Margin);
  layout->addLayout(top);
  QVBoxLayout* firstColumn = nullptr; // the top row's first column, once it holds two groups
  for (const TFormGroup& group : groups) {
    auto* box = static_cast<QGroupBox*>(group.Make(window, &window));
    SetDesign(&window, box, group.Name, group.CaptionKey);
    TGroupGrid at{new QGridLayout(box), group.Columns.Count};
    FGrids.emplace_back(group.Name, at.Grid);
    QWidget* lineCaption = nullptr; // what captions the controls placed beside the line's first
    for (const TFormRow& row : group.Rows) {
      QWidget* control = row.Make(window, box);
      QWidget* label = row.MakeLabel ? row.MakeLabel(window, box) : nullptr;
      // With a label the caption key belongs to the label, and the control receives only its name.
      SetDesign(&window, control, row.Name, label ? nullptr : row.CaptionKey);
      if (label) SetDesign(&window, label, row.CaptionKey, row.CaptionKey);
      if (auto* text = qobject_cast<QLabel*>(label)) text->setBuddy(control);
      Place(at, row, control, label);
      // Remembers the caption for a line's later controls: in a labelled field followed by two
      // Beside number fields without labels, both are captioned by the first field's label.
      if (row.Place != TRowPlace::Own && row.Place != TRowPlace::Beside) lineCaption = label ? label : control;
      // A converter's number kind takes precedence; the setting's is read only in a row without a
      // converter.
      const TNumberKind number = row.Converter ? row.Converter->Number : row.Setting.Number;
      if (number != TNumberKind::None)
        MakeNumberField(control, number, label ? label : row.Place == TRowPlace::Beside ? lineCaption : nullptr);
      if (auto* spin = qobject_cast<QAbstractSpinBox*>(control); spin && !label && row.Place == TRowPlace::Beside)
        MakeSpinField(spin, lineCaption);
      if (row.Place != TRowPlace::Own) {
        at.Last = &row;
        at.LastControl = control;
      }
      // Own rows are recorded too, so loading, storing and rules reach controls the window places
      // itself. The stored address is why the table must outlive this object's use of it.
      FMade.push_back({&row, control, label});
    }
    EndControls(at);
    ShapeGrid(*at.Grid, group.Columns);
    switch (group.Place) {
    case TGroupPlace::Top: top->addWidget(box, group.Stretch); break;
    case TGroupPlace::UnderFirst:
      if (!firstColumn) {
        // The stretch is read before takeAt, which removes it together with the item, and is then
        // given to the column that replaces the group.
        const int stretch = top->stretch(0);
        QLayoutItem* first = top->takeAt(0);
        firstColumn = new QVBoxLayout;
        firstColumn->addWidget(first->widget());
        top->insertLayout(0, firstColumn, stretch);
        // takeAt hands over the layout item, not the widget, so deleting it leaves the group box
        // alive in its new column.
        delete first;
      }
      firstColumn->addWidget(box, group.Stretch);
      break;
    case TGroupPlace::Body: layout->addWidget(box, group.Stretch); break;
    }
  }
  // The top row was added first and is therefore item 0; with no group in it, it is taken out and
  // deleted.
  if (top->isEmpty()) delete layout->takeAt(0);
  if (body.Packed) layout->addStretch(1);
  if (foot) layout->addWidget(foot);
}

void TFormTable::Convert(TBasicDataObject& object, TConvertStep step) const {
  for (const TMade& made : FMade) {
    const TFormRow& row = *made.Row;
    if (!row.Converter) continue;
    TObjectProperty* property = row.PropertyId ? FindPartProperty(object, row.PropertyId) : nullptr;
    // A named property this object lacks leaves its control untouched on loading and is skipped on
    // storing.
    if (row.PropertyId && !property) continue;
    (step == TConvertStep::Load ? row.Converter->Load : row.Converter->Store)(*made.Control, property, object);
  }
}

void TFormTable::Load(TBasicDataObject& object) const { Convert(object, TConvertStep::Load); }

void TFormTable::Store(TBasicDataObject& object) const { Convert(object, TConvertStep::Store); }

void TFormTable::LoadSettings(const TMySettings& settings) const {
  for (const TMade& made : FMade)
    if (made.Row->Setting.Load) made.Row->Setting.Load(*made.Control, settings);
}

void TFormTable::StoreSettings(TMySettings& settings) const {
  for (const TMade& made : FMade)
    if (made.Row->Setting.Store) made.Row->Setting.Store(*made.Control, settings);
}

// Rules read the object and not the controls, so an edit counts only once it has been stored
// there, and the rules must be applied again after such a change.
void TFormTable::ApplyRules(const TBasicDataObject& object) const {
  for (const TMade& made : FMade) {
    const TFormRule& rule = made.Row->Rule;
    if (!rule.Holds) continue;
    const bool holds = rule.Holds(object);
    for (QWidget* control : {made.Control, made.Label}) {
      if (!control) continue;
      if (rule.Effect == TRuleEffect::Show)
        control->setVisible(holds);
      else
        control->setEnabled(holds);
    }
  }
}

QGridLayout* TFormTable::Grid(std::string_view group) const {
  // Of two groups with the same name the one built first is found.
  for (const auto& [name, grid] : FGrids)
    if (name == group) return grid;
  return nullptr;
}

} // namespace tvx::kit

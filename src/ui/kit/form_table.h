// A window described by a table: its groups of named controls, each row binding a control to a
// property of the edited object through a converter, to a setting, or to nothing, with the rule
// that shows or enables it. The table drives making the controls on Qt layouts, loading and
// storing them, in the table's order.
#pragma once

#include "core/base/number_input.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/number_field.h"
#include "ui/kit/spin_box.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QObject;
class QSpinBox;
class QWidget;
class TBasicDataObject;
class TMySettings;
class TObjectProperty;

namespace tvx::kit {

// Makes a control of the class of a window's member on parent and puts it into the member.
using TMakeControl = QWidget* (*)(QWidget& window, QWidget* parent);

template <class>
struct TMemberOf;
template <class TWindow, class TControl>
struct TMemberOf<TControl * TWindow::*> {
  using Window = TWindow;
  using Control = TControl;
};

// A control of the class on parent; a spin box and a date field made by the kit's makers of theirs,
// a line edit, a memo or a combo box given the kind of free text (a number converter's row makes
// it a number field as it binds it).
template <class TControl>
TControl* NewControl(QWidget* parent) {
  if constexpr (std::is_same_v<TControl, QSpinBox>) {
    return MakeSpinBox(parent);
  } else if constexpr (std::is_same_v<TControl, TTDateFrame>) {
    return MakeDateFrame(parent);
  } else if constexpr (std::is_same_v<TControl, TDateFrameEx>) {
    return MakeDateFrameEx(parent);
  } else {
    auto* control = new TControl(parent);
    MakeFreeTextField(control);
    return control;
  }
}

// The maker of the member: Into<&TReceiptWnd::EAgreement>.
template <auto Member>
QWidget* Into(QWidget& window, QWidget* parent) {
  using M = TMemberOf<decltype(Member)>;
  auto* control = NewControl<typename M::Control>(parent);
  static_cast<typename M::Window&>(window).*Member = control;
  return control;
}

// The maker of a control the window keeps in no member (found by its name).
template <class TControl>
QWidget* Unkept(QWidget&, QWidget* parent) {
  return NewControl<TControl>(parent);
}

// Shows a property in its control and takes it back. The property is the one the row names,
// found in the edited object or its parts (null when the row names none); the object is the
// edited one, for the controls that show more than one property.
// A converter of a number makes its control a number field of its kind (number_field.h).
struct TFormConverter {
  void (*Load)(QWidget& control, TObjectProperty* property, TBasicDataObject& object);
  void (*Store)(QWidget& control, TObjectProperty* property, TBasicDataObject& object);
  TNumberKind Number = TNumberKind::None;
};

// The Store of a converter whose control only shows what it loads: takes nothing back.
void StoreNothing(QWidget& control, TObjectProperty* property, TBasicDataObject& object);

// Shows a setting in its control and takes it back; a binding of a number makes its control a
// number field of its kind.
struct TSettingBinding {
  std::function<void(QWidget& control, const TMySettings& settings)> Load;
  std::function<void(QWidget& control, TMySettings& settings)> Store;
  TNumberKind Number = TNumberKind::None;
};

// The converters of the plain controls: a line edit's trimmed text, a memo's text with its ASCII
// blanks trimmed, a check box's tick.
extern const TFormConverter kTextConverter;
extern const TFormConverter kMemoConverter;
extern const TFormConverter kCheckConverter;

// What a rule decides of its row's control and label.
enum class TRuleEffect : uint8_t { Show, Enable };

struct TFormRule {
  TRuleEffect Effect = TRuleEffect::Show;
  bool (*Holds)(const TBasicDataObject& object) = nullptr; // null: no rule
};

// Where a row's control goes in its group's grid.
enum class TRowPlace : uint8_t {
  Next,       // a row of its own: the label in column 0 and the control in column 1, or the control
              // across all columns; a push button at the right of column 1
  SameRow,    // on the previous row (of which only one shows at a time)
  Own,        // made and bound, placed by the window itself
  Indented,   // a row of its own, the control in column 1 below the labelled controls
  NextColumn, // on the previous row, in the column after the previous control's
  Beside,     // after the previous control in its cell, the two (and any further ones) in one row of
              // controls, which ends with a stretch when none of them stretches
  Leading,    // a row of its own across all columns, the control at its left as wide as it needs
              // (a row of controls that ends with a stretch)
};

// A row binds its control to a property of the edited object (with a converter), to a setting
// (loaded and stored with the settings) or to nothing (a label, a button).
struct TFormRow {
  TMakeControl Make;
  const char* Name;                          // the control's name; null: the name its class gives it
  TMakeControl MakeLabel;                    // the label before it; null: none
  const char* CaptionKey;                    // the label's name and key, or the key of the control's own text
  uint32_t PropertyId = 0;                   // 0: the converter reads the object itself
  const TFormConverter* Converter = nullptr; // null: no property to load or store
  TFormRule Rule = {};
  TRowPlace Place = TRowPlace::Next;
  TSettingBinding Setting = {}; // empty: no setting to load or store
  int Stretch = 0;              // its share of the spare width of a row of controls
  Qt::Alignment Align = {};     // its alignment in its cell or in its row of controls
};

// The row placed elsewhere.
inline TFormRow Placed(TFormRow row, TRowPlace place) {
  row.Place = place;
  return row;
}
// The row taking a share of the spare width of its row of controls.
inline TFormRow StretchedRow(TFormRow row, int stretch = 1) {
  row.Stretch = stretch;
  return row;
}
// The row aligned in its cell or its row of controls.
inline TFormRow Aligned(TFormRow row, Qt::Alignment align) {
  row.Align = align;
  return row;
}

// Where a group goes in the window.
enum class TGroupPlace : uint8_t {
  Top,        // a column of the row at the top
  UnderFirst, // below the first group of the top row, in its column
  Body,       // a band across the window below the top row
};

// The columns of a group's grid.
struct TGroupColumns {
  int Count = 2;       // an unlabelled control of its own row spans them all
  int Stretching = -1; // the column that takes the spare width; -1: none set
  int IndentWidth = 0; // the least width of column 0 (the indent of the controls in column 1)
};

struct TFormGroup {
  TMakeControl Make;      // a QGroupBox member
  const char* Name;       // its name
  const char* CaptionKey; // the key of its caption; null: the window titles it
  TGroupPlace Place;
  int Stretch;
  std::vector<TFormRow> Rows;
  TGroupColumns Columns = {};
};

// How the window holds its groups.
struct TFormBody {
  int Margin = -1;     // around the groups; -1: the style's
  bool Packed = false; // the groups kept at the top, the spare height below them
};

// The design text of a key of a window's section: the text of the built-in Polish GUI language
// (the section's "$include" sections searched, "||" a line break); empty when absent.
QString DesignText(std::string_view section, std::string_view key);
// The same in the section of the form's class.
QString DesignText(const QObject* form, std::string_view key);
// Names the control and gives it the design text of its key in the form's section (none for an
// empty key).
void SetDesign(const QObject* form, QWidget* control, const char* name, const char* key);

// A property of the object or of one of its parts (lists excluded), by id; null when none has it.
TObjectProperty* FindPartProperty(const TBasicDataObject& object, uint32_t propertyId);

// The controls made from a table, and what loads, stores and rules them.
class TFormTable {
public:
  // Makes the groups and their controls on the window, a grid a group, and arranges the groups:
  // the top row, then the bands; `foot` (the window's buttons) below all. The groups and their
  // rows must outlive the window (a table in static storage).
  void Build(QWidget& window, const std::vector<TFormGroup>& groups, QWidget* foot, TFormBody body = {});

  // Each row bound to a property: its control from the object, then back into it, in the
  // table's order.
  void Load(TBasicDataObject& object) const;
  void Store(TBasicDataObject& object) const;
  // Each row bound to a setting: its control from the settings, then back into them, in the
  // table's order.
  void LoadSettings(const TMySettings& settings) const;
  void StoreSettings(TMySettings& settings) const;
  // Each rule over the object, on its control and label.
  void ApplyRules(const TBasicDataObject& object) const;

  // The grid of a group, for the controls a window places itself; null for an unknown name.
  QGridLayout* Grid(std::string_view group) const;

private:
  enum class TConvertStep : uint8_t { Load, Store };
  void Convert(TBasicDataObject& object, TConvertStep step) const;

  struct TMade {
    const TFormRow* Row;
    QWidget* Control;
    QWidget* Label;
  };
  std::vector<TMade> FMade;
  std::vector<std::pair<std::string, QGridLayout*>> FGrids;
};

} // namespace tvx::kit

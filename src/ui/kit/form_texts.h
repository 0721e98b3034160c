// Applying a window's section of the GUI language to its controls, by control name.
#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QObject;
class TBaseForm;

namespace tvx::kit {

// The text of a key of a section, with the section's "$include" sections searched;
// no value when the key is absent.
using TTextLookup = std::function<std::optional<std::string>(const std::string& section, const std::string& key)>;

// Lookup in the active GUI language (texts with "$include" followed, absent keys told apart).
TTextLookup ActiveLanguageLookup();

// The window's section: its class name without the leading "T", upper-cased ("ACCOUNTWND").
std::string FormSection(const QObject* form);

// Where a window's controls find their texts in a lookup: the window's section, the section of
// its own name when the window of a shared class is named apart, then the sections of the frames
// around the control and of the classes the window derives from.
class TFormTextFinder {
public:
  TFormTextFinder(const TBaseForm& form, TTextLookup lookup);
  // The window's caption (the key of its name).
  std::optional<std::string> Caption() const;
  // The text of the control's key.
  std::optional<std::string> Text(const QObject& control, const std::string& key) const;

private:
  std::optional<std::string> OfForm(const std::string& key) const;
  const TBaseForm& FForm;
  TTextLookup FLookup;
  std::string FClassSection;
  std::string FFormName;
  bool FNamed = false;
};

// Whether the control takes its texts from the window's sections: named, not a part of the
// toolkit's own, and not a control of a window embedded in this one.
bool OwnsFormTexts(const TBaseForm& form, const QObject& control);

// Applies the section: the key equal to the window's name gives its caption, a key equal to a
// control's name the control's text (a combo box's items from a ";"-list, an action's or menu's
// caption), a key "<name>.Hint" its hint. An absent key leaves the text as it is.
void ApplyFormTexts(TBaseForm& form, const TTextLookup& lookup);

// OnBeforeShellLoad, the texts of the active GUI language, OnShellLoaded: for one window, and for
// every window in the order of creation.
bool UpdateFormTexts(TBaseForm& form);
// A window made when it is first needed, outside the window catalog: it takes the active GUI
// language's texts as it is made, as a window the catalog makes does (a later language reaches it
// with every other window). Returns the window.
template <class T>
T* WithFormTexts(T* form) {
  UpdateFormTexts(*form);
  return form;
}
void UpdateAllFormTexts();

// Lets the language engine's GTL_UpdateMe and GTL_UpdateAll reach the windows.
void InstallFormTextHandlers();

} // namespace tvx::kit

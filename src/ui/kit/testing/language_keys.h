// Tests: the design texts and hints of a window whose keys its language section lacks, and the design
// texts a window still shows where the active language has texts of its own.
#pragma once

#include "core/base/text_lookup.h"
#include "ui/kit/base_form.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/text_fit.h"

#include <QComboBox>
#include <QObject>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tvx::kit::testing {

// "[SECTION] lacks KEY" for every named control (and the window itself) with a design text or a
// design hint whose key the window's section does not hold (an empty text counts as absent).
inline std::vector<std::string> MissingDesignKeys(QWidget& window, const TTextLookup& lookup) {
  std::vector<std::string> missing;
  const std::string section = FormSection(&window);
  std::vector<QObject*> named{&window};
  for (QObject* o : window.findChildren<QObject*>()) named.push_back(o);
  for (QObject* control : named) {
    const std::string key = control->objectName().toStdString();
    if (control->property(kDesignHintProperty).isValid() && !lookup(section, key + ".Hint").has_value())
      missing.push_back("[" + section + "] lacks " + key + ".Hint");
    if (!control->property(kDesignTextProperty).isValid()) continue;
    const auto text = lookup(section, key);
    if (!text.has_value() || text->empty()) missing.push_back("[" + section + "] lacks " + key);
  }
  return missing;
}

// The lookup of the built-in Polish GUI language, the windows' design texts.
inline TTextLookup DesignLanguageLookup() {
  return [](const std::string& section, const std::string& key) -> std::optional<std::string> {
    std::string text = tvx::DesignText(section, key);
    if (text.empty()) return std::nullopt;
    return text;
  };
}

// The text a control shows in the form its key gives it: a window its title, a list its items
// each ended by ";".
inline QString ShownKeyText(const QObject& control) {
  if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
    QString items;
    for (int i = 0; i < combo->count(); ++i) items += combo->itemText(i) + QLatin1Char(';');
    return items;
  }
  if (const auto* widget = qobject_cast<const QWidget*>(&control); widget && widget->isWindow())
    return widget->windowTitle();
  return ControlText(&control);
}

// "[SECTION] key shows TEXT" for every control of the window (and the window's title) that shows
// the text its key has in the design language while the active language gives that key another
// text or none; a key the design language lacks, a hint ("@") and a text equal in both are passed.
inline std::vector<std::string> DesignTextsLeft(const TBaseForm& form) {
  const TFormTextFinder design(form, DesignLanguageLookup());
  const TFormTextFinder active(form, ActiveLanguageLookup());
  std::vector<std::string> left;
  auto check = [&](const QObject& control, const std::optional<std::string>& polish,
                   const std::optional<std::string>& now) {
    if (!polish || polish->front() == '@' || (now && *now == *polish)) return;
    QString expected = QString::fromStdString(*polish);
    const bool list = qobject_cast<const QComboBox*>(&control) || qobject_cast<const QTreeWidget*>(&control);
    if (list && !expected.endsWith(QLatin1Char(';'))) expected += QLatin1Char(';');
    const QString shown = ShownKeyText(control);
    if (shown != expected) return;
    left.push_back("[" + FormSection(&form) + "] " + control.objectName().toStdString() +
                   (now ? " shows " : " has no text in the language and shows ") + shown.toStdString());
  };
  check(form, design.Caption(), active.Caption());
  for (const QObject* control : form.findChildren<QObject*>()) {
    if (!OwnsFormTexts(form, *control)) continue;
    const std::string key = control->objectName().toStdString();
    check(*control, design.Text(*control, key), active.Text(*control, key));
  }
  return left;
}

// Fails the test for every design key the form's section lacks in the active language, then
// applies that language, shows the form and fails for every text that does not fit; `what`
// names the form in the messages.
inline void ExpectTextsInActiveLanguage(TBaseForm& form, const std::string& what) {
  for (const std::string& missing : MissingDesignKeys(form, ActiveLanguageLookup()))
    ADD_FAILURE() << what << ": " << missing;
  UpdateFormTexts(form);
  form.show();
  TGuiDriver::ProcessEvents();
  for (const std::string& problem : UnfitTexts(&form)) ADD_FAILURE() << what << ": " << problem;
  form.hide();
}

} // namespace tvx::kit::testing

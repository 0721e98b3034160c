// Tests: the design texts and hints of a window whose keys its language section lacks.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/text_fit.h"

#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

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

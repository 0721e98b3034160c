#include "ui/kit/toolkit_language.h"

#include "core/base/languages.h"
#include "core/basics/ascii_text.h"
#include "core/translation/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace tvx::kit {

namespace {

// The translators installed for the current language, removed at the next change.
std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

} // namespace

std::string ToolkitLocaleName(const std::string& symbol) {
  const std::string lower = LowerAscii(TrimAsciiBlanks(symbol));
  if (lower == "pl") return "pl_PL";
  if (lower == "en") return "en_GB";
  return lower;
}

bool ApplyToolkitLanguage(const std::string& symbol) {
  const QLocale locale(QString::fromStdString(ToolkitLocaleName(symbol)));
  QLocale::setDefault(locale);
  for (auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
  Installed().clear();
  if (!QCoreApplication::instance()) return false;
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool loaded = false;
  // English needs none: Qt's own texts are English.
  if (locale.language() != QLocale::English) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
      QCoreApplication::installTranslator(translator.get());
      Installed().push_back(std::move(translator));
      loaded = true;
    }
  } else {
    loaded = true;
  }
  return loaded;
}

void ApplyActiveToolkitLanguage() {
  // The GUI languages share one shell, so the record found for it is the first one registered,
  // not the one loaded: the symbol is the loaded language's own.
  if (!GUILanguages().Active()) return;
  TLangHeader header;
  GTL_GetLangHeader(header);
  ApplyToolkitLanguage(header.Symbol);
}

} // namespace tvx::kit

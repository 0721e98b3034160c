// A window's language section applied to its named controls.
#include "ui/kit/form_texts.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "ui/kit/base_form.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/toolkit_language.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace tvx::kit {

// A class's name without its namespace.
static QString BareClassName(const QMetaObject* meta) {
  QString name = QString::fromLatin1(meta->className());
  const qsizetype colon = name.lastIndexOf(':');
  return colon >= 0 ? name.mid(colon + 1) : name;
}

std::string FormSection(const QObject* form) {
  QString name = BareClassName(form->metaObject());
  if (name.startsWith('T')) name.remove(0, 1);
  return name.toUpper().toStdString();
}

// The nearest window above the object.
static const TBaseForm* OwnerForm(const QObject* object) {
  for (const QObject* o = object->parent(); o; o = o->parent())
    if (auto* form = qobject_cast<const TBaseForm*>(o)) return form;
  return nullptr;
}

static void ApplyHint(QObject* control, const QString& hint) {
  if (auto* a = qobject_cast<QAction*>(control)) {
    a->setToolTip(hint);
    a->setStatusTip(hint);
  } else if (auto* w = qobject_cast<QWidget*>(control)) {
    w->setToolTip(hint);
  }
}

TFormTextFinder::TFormTextFinder(const TBaseForm& form, TTextLookup lookup)
    : FForm(form), FLookup(std::move(lookup)), FClassSection(FormSection(&form)),
      FFormName(form.objectName().toStdString()) {
  // A window of a shared class named apart (SetFormDesign) has a section of its name (sections
  // are matched without regard to case), which captions it: what its class's section lacks is
  // looked for there.
  FNamed = !FFormName.empty() && LowerAscii(FFormName) != LowerAscii(FClassSection) &&
           FLookup(FFormName, FFormName).has_value();
}

std::optional<std::string> TFormTextFinder::OfForm(const std::string& key) const {
  std::optional<std::string> text = FLookup(FClassSection, key);
  return text || !FNamed ? text : FLookup(FFormName, key);
}

std::optional<std::string> TFormTextFinder::Caption() const {
  if (FFormName.empty()) return std::nullopt;
  return OfForm(FFormName);
}

std::optional<std::string> TFormTextFinder::Text(const QObject& control, const std::string& key) const {
  if (std::optional<std::string> text = OfForm(key)) return text;
  // A control of a frame the window's section does not name takes the text of the frame's own
  // section, as the frame gave it when it was made: the nearest frame first, its class's section
  // before those of the classes it derives from; last those the window's class derives from.
  const QObject* form = &FForm;
  for (const QObject* o = control.parent(); o; o = o == form ? nullptr : o->parent())
    for (const QMetaObject* meta = o == form ? o->metaObject()->superClass() : o->metaObject(); meta;
         meta = meta->superClass()) {
      const QString className = BareClassName(meta);
      if (!className.startsWith(QLatin1Char('T'))) break; // the toolkit's own classes have no section
      if (auto text = FLookup(className.mid(1).toUpper().toStdString(), key)) return text;
    }
  return std::nullopt;
}

bool OwnsFormTexts(const TBaseForm& form, const QObject& control) {
  const std::string name = control.objectName().toStdString();
  // Unnamed, the toolkit's own parts, or a control of a window embedded in this one, which
  // applies its own section to its own controls.
  return !name.empty() && name.rfind("qt_", 0) != 0 && OwnerForm(&control) == &form;
}

void ApplyFormTexts(TBaseForm& form, const TTextLookup& lookup) {
  const TFormTextFinder finder(form, lookup);
  auto apply = [&](QObject* control) {
    const std::string name = control->objectName().toStdString();
    if (auto text = finder.Text(*control, name)) {
      const QString value = QString::fromStdString(*text);
      // A text that begins with "@" is the control's hint, not its caption.
      if (value.startsWith(QLatin1Char('@')))
        ApplyHint(control, value.mid(1));
      else
        SetControlText(control, value);
    }
    if (auto hint = finder.Text(*control, name + ".Hint")) ApplyHint(control, QString::fromStdString(*hint));
  };
  if (auto caption = finder.Caption()) form.setWindowTitle(QString::fromStdString(*caption));
  for (QObject* control : form.findChildren<QObject*>())
    if (OwnsFormTexts(form, *control)) apply(control);
}

// Every key the section offers: its own and those of the sections its "$include" names.
static void CollectKeys(const std::string& section, std::set<std::string>& keys, std::set<std::string>& visited) {
  if (!visited.insert(LowerAscii(section)).second) return; // an include loop ends here
  bool includes = false;
  for (const std::string& key : GTL_GetSectionKeys(section)) {
    const std::string k = LowerAscii(key);
    if (k == "$include")
      includes = true;
    else
      keys.insert(k);
  }
  if (!includes) return;
  for (const QString& inc : SplitTextList(QString::fromStdString(GTL_LngStr(section, "$include"))))
    CollectKeys(inc.trimmed().toStdString(), keys, visited);
}

// Lookup in the active language that knows an absent key from an empty text.
TTextLookup ActiveLanguageLookup() {
  auto cache = std::make_shared<std::map<std::string, std::set<std::string>>>();
  return [cache](const std::string& section, const std::string& key) -> std::optional<std::string> {
    auto [it, added] = cache->try_emplace(LowerAscii(section));
    if (added) {
      std::set<std::string> visited;
      CollectKeys(section, it->second, visited);
    }
    if (!it->second.count(LowerAscii(key))) return std::nullopt;
    return GTL_LngStr(section, key);
  };
}

static void UpdateWith(TBaseForm& form, const TTextLookup& lookup) {
  form.OnBeforeShellLoad();
  ApplyFormTexts(form, lookup);
  form.OnShellLoaded();
}

bool UpdateFormTexts(TBaseForm& form) {
  UpdateWith(form, ActiveLanguageLookup());
  return true;
}

void UpdateAllFormTexts() {
  // Qt's own texts follow the language the windows now take.
  ApplyActiveToolkitLanguage();
  const TTextLookup lookup = ActiveLanguageLookup();
  // The windows as the walk starts, held so that one a hook destroys is passed over (a hook may
  // also create windows, which take their texts when they are made).
  std::vector<QPointer<TBaseForm>> forms;
  for (TBaseForm* form : TBaseForm::AllForms()) forms.emplace_back(form);
  for (const QPointer<TBaseForm>& form : forms)
    if (form) UpdateWith(*form, lookup);
}

void InstallFormTextHandlers() {
  // GTL_UpdateMe is handed the window as a TBaseForm pointer.
  GTL_SetWindowHandlers(
      [](void* form) {
        if (!form) return false;
        return UpdateFormTexts(*static_cast<TBaseForm*>(form));
      },
      [] { UpdateAllFormTexts(); });
}

} // namespace tvx::kit

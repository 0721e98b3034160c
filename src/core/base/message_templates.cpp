// The e-mail message templates: description, subject and body, one of them possibly the default.
#include "core/base/message_templates.h"

#include "core/base/text_lookup.h"

#include <string_view>

TMessageTemplate* TMessageTemplates::GetDefault() const {
  for (int32_t i = 0; i < getCount(); ++i)
    if (getPointer(i)->IsDefault) return getPointer(i);
  return nullptr;
}

void TMessageTemplates::SetDefault(const TMessageTemplate* value) {
  for (int32_t i = 0; i < getCount(); ++i) getPointer(i)->IsDefault = getPointer(i) == value;
}

void TMessageTemplates::Copy(const TMessageTemplates& src) {
  if (&src == this) return;
  Clear();
  for (int32_t i = 0; i < src.getCount(); ++i) Add(new TMessageTemplate(*src.getPointer(i)));
}

TMessageTemplate* TMessageTemplates::Add(std::string description, std::string title, std::string content) {
  auto* item = new TMessageTemplate();
  item->Description = std::move(description);
  item->Title = std::move(title);
  item->Content = std::move(content);
  TCommonContainer::Add(item);
  return item;
}

namespace {

constexpr const char* kBuiltInSection = "DEFAULTEMAILTEMPLATES";

// The keys of the program's own templates' texts: name, subject, body.
struct TBuiltInTemplate {
  const char* Name;
  const char* Subject;
  const char* Content;
};
constexpr TBuiltInTemplate kBuiltInTemplates[] = {{"FirstName", "FirstSubject", "FirstContent"},
                                                  {"SecondName", "SecondSubject", "SecondContent"}};

using TTextOf = std::string (*)(std::string_view, std::string_view);

bool WrittenAs(const TMessageTemplate& t, const TBuiltInTemplate& keys, TTextOf text) {
  return t.Description == text(kBuiltInSection, keys.Name) && t.Title == text(kBuiltInSection, keys.Subject) &&
         t.Content == text(kBuiltInSection, keys.Content);
}

} // namespace

void AddBuiltInEmailTemplates(TMessageTemplates& templates) {
  for (const TBuiltInTemplate& keys : kBuiltInTemplates)
    templates.Add(tvx::LanguageText(kBuiltInSection, keys.Name), tvx::LanguageText(kBuiltInSection, keys.Subject),
                  tvx::LanguageText(kBuiltInSection, keys.Content));
}

void SpeakBuiltInEmailTemplates(TMessageTemplates& templates) {
  for (int32_t i = 0; i < templates.getCount(); ++i) {
    TMessageTemplate& t = *templates.getPointer(i);
    for (const TBuiltInTemplate& keys : kBuiltInTemplates) {
      if (!WrittenAs(t, keys, &tvx::DesignText) && !WrittenAs(t, keys, &tvx::LanguageText)) continue;
      t.Description = tvx::LanguageText(kBuiltInSection, keys.Name);
      t.Title = tvx::LanguageText(kBuiltInSection, keys.Subject);
      t.Content = tvx::LanguageText(kBuiltInSection, keys.Content);
      break;
    }
  }
}

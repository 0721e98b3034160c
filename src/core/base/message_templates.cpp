// The e-mail message templates: description, subject and body, one of them possibly the default.
#include "core/base/message_templates.h"

// Keeps the message templates and marks the default one by a flag on the item itself, so the
// choice travels with the item. GetDefault returns the first flagged item, or null if there is
// none, and SetDefault rewrites the flag of every item.
TMessageTemplate* TMessageTemplates::GetDefault() const {
  for (int32_t i = 0; i < getCount(); ++i)
    if (getPointer(i)->IsDefault) return getPointer(i);
  return nullptr;
}

// Compares addresses, not contents: null, or a template from another list, leaves no default at
// all.
void TMessageTemplates::SetDefault(const TMessageTemplate* value) {
  for (int32_t i = 0; i < getCount(); ++i) getPointer(i)->IsDefault = getPointer(i) == value;
}

void TMessageTemplates::Copy(const TMessageTemplates& src) {
  // Without this check, copying a list onto itself would clear the source before it is read.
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

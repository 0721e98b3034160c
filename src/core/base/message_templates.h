// The e-mail message templates: description, subject and body, one of them possibly the default.
#pragma once

#include "core/base/owning_list.h"

#include <string>

class TMessageTemplate : public TCommonObject {
public:
  TMessageTemplate() = default;
  void Copy(const TMessageTemplate& src) { *this = src; }

  std::string Description; // the name shown in lists
  std::string Content;     // the message body
  std::string Title;       // the message subject
  bool IsDefault = false;

  bool operator==(const TMessageTemplate& other) const {
    return Description == other.Description && Content == other.Content && Title == other.Title &&
           IsDefault == other.IsDefault;
  }
};

// An owning list of message templates.
class TMessageTemplates : public TTypedCommonContainer<TMessageTemplate> {
public:
  // The first marked template; none when no template is marked.
  TMessageTemplate* GetDefault() const;
  TMessageTemplate* Default() const { return GetDefault(); }
  // Marks exactly the given template (none: no template stays marked).
  void SetDefault(const TMessageTemplate* value);
  // Empties this list and appends a copy of each template of src, marks included.
  void Copy(const TMessageTemplates& src);
  using TCommonContainer::Add;
  TMessageTemplate* Add(std::string description, std::string title, std::string content);
};

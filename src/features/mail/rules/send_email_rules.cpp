// The send window's checks.
#include "features/mail/rules/send_email_rules.h"

#include "core/basics/ascii_text.h"

namespace tvx::mailwindows {

TSendEntryFault CheckSendEntries(std::string_view recipient, std::string_view subject, bool storeAttachment,
                                 std::string_view attachmentPath) {
  if (TrimControl(recipient).empty()) return TSendEntryFault::NoRecipient;
  if (TrimControl(subject).empty()) return TSendEntryFault::NoSubject;
  if (storeAttachment && TrimControl(attachmentPath).empty()) return TSendEntryFault::NoAttachmentPath;
  return TSendEntryFault::None;
}

const char* SendEntryFaultKey(TSendEntryFault fault) {
  switch (fault) {
  case TSendEntryFault::None: return "";
  case TSendEntryFault::NoRecipient: return "ErrorNoRecipientAddress";
  case TSendEntryFault::NoSubject: return "ErrorNoSubject";
  case TSendEntryFault::NoAttachmentPath: return "ErrorNoAttachmentPath";
  }
  return "";
}

} // namespace tvx::mailwindows

// The send window's checks.
#include "features/mail/rules/send_email_rules.h"

#include "core/basics/ascii_text.h"
#include "features/mail/rules/mime_message.h"

#include <algorithm>

namespace tvx::mailwindows {

TSendEntryFault CheckSendEntries(std::string_view recipient, std::string_view subject, bool storeAttachment,
                                 std::string_view attachmentPath) {
  if (TrimControl(recipient).empty()) return TSendEntryFault::NoRecipient;
  const std::string_view typed = TrimControl(recipient);
  // Without the cast, UTF-8 bytes above 0x7F could be negative and pass for control characters.
  const bool controls =
      std::any_of(typed.begin(), typed.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; });
  const auto ats = std::count(typed.begin(), typed.end(), '@');
  const bool parted = typed.find_first_of(",; \t") != std::string_view::npos;
  // "a@b, c@d" has two "@" and a separator, so it counts as several; "a@b@c" has no separator and
  // falls to the next check as a bad address. Control characters are excluded here, so a line
  // break between two addresses gives BadRecipient.
  if (!controls && ats > 1 && parted) return TSendEntryFault::SeveralRecipients;
  if (controls || !tvx::mail::IsUsableAddress(tvx::mail::ParseMailbox(typed).Address))
    return TSendEntryFault::BadRecipient;
  if (TrimControl(subject).empty()) return TSendEntryFault::NoSubject;
  // This check comes last, so a missing path is reported only when the recipient and the subject
  // are in order.
  if (storeAttachment && TrimControl(attachmentPath).empty()) return TSendEntryFault::NoAttachmentPath;
  return TSendEntryFault::None;
}

const char* SendEntryFaultKey(TSendEntryFault fault) {
  switch (fault) {
  case TSendEntryFault::None: return "";
  case TSendEntryFault::NoRecipient: return "ErrorNoRecipientAddress";
  case TSendEntryFault::SeveralRecipients: return "ErrorSeveralRecipientAddresses";
  case TSendEntryFault::BadRecipient: return "ErrorBadRecipientAddress";
  case TSendEntryFault::NoSubject: return "ErrorNoSubject";
  case TSendEntryFault::NoAttachmentPath: return "ErrorNoAttachmentPath";
  }
  // Reached only by a value outside the enumeration; the switch has no default.
  return "";
}

} // namespace tvx::mailwindows

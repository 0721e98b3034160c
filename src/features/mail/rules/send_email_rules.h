// The send window's checks of the user's entries, without windows.
#pragma once

#include <string_view>

namespace tvx::mailwindows {

// The first entry that stops the sending, in the order of the checks.
enum class TSendEntryFault { None, NoRecipient, SeveralRecipients, BadRecipient, NoSubject, NoAttachmentPath };

// Texts count without leading and trailing blanks; the recipient must be one address the sender
// takes (as "Name <address>" or the address alone): several, parted by a comma, a semicolon or a
// blank, are SeveralRecipients; the body may be empty; a path is needed only
// when the attachment is to be kept.
TSendEntryFault CheckSendEntries(std::string_view recipient, std::string_view subject, bool storeAttachment,
                                 std::string_view attachmentPath);

// The key of the fault's error text in section "SENDEMAILWND" (empty for None); the texts of
// SeveralRecipients and BadRecipient name what was typed.
const char* SendEntryFaultKey(TSendEntryFault fault);

} // namespace tvx::mailwindows

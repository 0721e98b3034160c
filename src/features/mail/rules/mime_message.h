// TIdMessageEx: one e-mail message as it travels (headers, the HTML part, the attachments),
// written by a small MIME writer of our own; the generator of message identifiers.
#pragma once

#include "core/basics/date_time.h"

#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::mail {

// Letters and digits drawn uniformly, one generator per process seeded once from the system's
// entropy (tests make their own with a seed).
class TMessageIdGenerator {
public:
  TMessageIdGenerator(); // seeded from std::random_device
  explicit TMessageIdGenerator(uint64_t seed);
  // `length` characters of "0".."9", "A".."Z", "a".."z".
  std::string Draw(size_t length);

private:
  std::mutex FLock;
  std::mt19937_64 FEngine;
};
TMessageIdGenerator& MessageIdGenerator();

// A mailbox: an address and an optional display name.
struct TMailbox {
  std::string Name;
  std::string Address;
};

// "Name <address>", "<address>" or a bare address, as the recipient field holds it; the name
// loses its surrounding quotes and blanks.
TMailbox ParseMailbox(std::string_view text);
// Whether the address can stand in an envelope and a header: not empty, one "@" alone with text
// on both sides, no control character, blank, angle bracket or address separator ("," ";").
bool IsUsableAddress(std::string_view address);
// The text without control characters (a line break in a header would start a new one).
std::string WithoutControls(std::string_view text);

// A header's text as it travels: printable ASCII as it stands, anything else as RFC 2047 words
// of UTF-8 in Base64, folded; `nameLength` is what stands before it on the line.
std::string EncodeHeaderText(std::string_view text, size_t nameLength);
// A mailbox for From, To and the receipt headers.
std::string EncodeMailbox(const TMailbox& mailbox, size_t nameLength);

enum class TMessagePriority : uint8_t { Low = 0, Normal = 1, High = 2 };

struct TMessagePart {
  std::string FileName;    // the name the recipient sees
  std::string ContentType; // empty: "application/octet-stream"
  std::string Bytes;
};

class TIdMessageEx {
public:
  TIdMessageEx();
  virtual ~TIdMessageEx() = default;
  TIdMessageEx(const TIdMessageEx&) = delete;
  TIdMessageEx& operator=(const TIdMessageEx&) = delete;

  // FMessageId = prefix + `length` letters and digits + "@" + the domain of the From address.
  virtual void GenerateMessageId(const std::string& prefix, size_t length);

  // The whole message, lines ended by CR LF.
  std::string Write() const;

  TMailbox From;
  TMailbox To;
  std::string ReplyTo; // no header when empty
  bool ReturnReceipt = false;
  TMessagePriority Priority = TMessagePriority::Normal;
  std::string Subject;
  std::string MailAgent; // "X-Mailer"
  std::string Html;      // the only text part
  std::vector<TMessagePart> Parts;
  TDateTime Date = 0; // local time
  int UtcOffsetMinutes = 0;
  std::string FMessageId;
  TMessageIdGenerator* Generator; // the process's unless a test gives its own

private:
  std::string Boundary() const;
};

// The local time's offset from UTC now, in minutes.
int LocalUtcOffsetMinutes();

} // namespace tvx::mail

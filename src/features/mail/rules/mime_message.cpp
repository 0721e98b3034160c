// The MIME writer: headers with RFC 2047 words, the HTML part and the attachments in Base64.
#include "features/mail/rules/mime_message.h"

#include "core/textconv/base64.h"

#include <cstdio>
#include <ctime>

namespace tvx::mail {

namespace {

constexpr std::string_view kCrLf = "\r\n";
// Base64 bodies in lines of 76 characters, as RFC 2045 allows at most.
constexpr size_t kBase64Line = 76;
// An encoded word may hold at most 75 characters; 45 bytes make 60 of Base64 in "=?utf-8?B?...?=".
constexpr size_t kWordBytes = 45;

// The parameter is unsigned so that UTF-8 bytes above 0x7F are not taken for negative numbers,
// which would count as control characters.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool IsPrintableAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

// Text that a mail reader shows as it stands: printable ASCII without "=?", which every reader
// takes for the start of an encoded word, even inside a quoted string.
bool IsPlainHeaderText(std::string_view text) {
  return IsPrintableAscii(text) && text.find("=?") == std::string_view::npos;
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return std::string(text.substr(b, e - b));
}

// The length of the UTF-8 sequence that starts with the byte (1 for a stray byte).
size_t SequenceLength(unsigned char c) {
  // The bounds are tried from the highest down, as the later tests have no upper limit: 0xC5, the
  // first byte of "ż", fails the first two and gives 2.
  if (c >= 0xF0 && c < 0xF8) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

void AppendBase64Lines(std::string& out, std::string_view bytes) {
  const std::string encoded = tvx::textconv::Base64Encode(bytes);
  // 100 characters of Base64 go out as lines of 76 and 24, since append stops at the end of the
  // text. Empty data writes no line at all.
  for (size_t at = 0; at < encoded.size(); at += kBase64Line) {
    out.append(encoded, at, kBase64Line);
    out += kCrLf;
  }
}

// A quoted-string of RFC 5322 (for names and file names of printable ASCII).
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// The blank at the end of the set lets a name of several words stand without quotes. A dot is not
// in the set, so "Firma Sp. z o.o." is written as a quoted string.
bool IsAtomText(std::string_view text) {
  for (unsigned char c : text) {
    const bool atext = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("!#$%&'*+-/=?^_`{|}~ ").find(static_cast<char>(c)) != std::string_view::npos;
    if (!atext) return false;
  }
  return true;
}

// A file name parameter: a quoted string for printable ASCII, RFC 2231 UTF-8 otherwise.
std::string FileNameParameter(std::string_view attribute, std::string_view name) {
  if (IsPlainHeaderText(name)) return std::string(attribute) + "=" + Quoted(name);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = std::string(attribute) + "*=utf-8''";
  // The name is encoded byte by byte: "ż" is 0xC5 0xBC in UTF-8 and becomes "%C5%BC", a blank
  // becomes "%20". An unsigned byte keeps the index into kHex within 0 to 15.
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// A content type of the form "type/subtype" of token characters; anything else is not used.
bool IsContentType(std::string_view type) {
  const size_t slash = type.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == type.size()) return false;
  for (size_t i = 0; i < type.size(); ++i) {
    const unsigned char c = type[i];
    // Only the first slash is passed over; a second one is no token character and fails the check.
    // So does "text/plain; charset=x", for its semicolon.
    if (i == slash) continue;
    const bool token = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    if (!token) return false;
  }
  return true;
}

// The value is written as it stands, so callers pass it cleaned of control characters and already
// folded; a fold is a CR LF followed by a blank inside the value.
void Header(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += ": ";
  out += value;
  out += kCrLf;
}

std::string DateHeader(TDateTime date, int offsetMinutes) {
  static constexpr const char* kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const TDateParts d = DecodeDate(date);
  TTimeParts t = DecodeTime(date);
  // The day was decoded on its own above, so the time is held at the last second of that day
  // instead of showing an hour of 24.
  if (t.Hour > 23) t = {23, 59, 59, 0}; // rounding at the day's very end
  // The sign is split off first because division keeps it in both results: -90 would give -1 and
  // -30, where the header needs "-0130".
  const int offset = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[64];
  std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02d%02d", kDays[DayOfTheWeek(date) - 1], d.Day,
                kMonths[d.Month - 1], d.Year, t.Hour, t.Minute, t.Second, offsetMinutes < 0 ? '-' : '+', offset / 60,
                offset % 60);
  return text;
}

} // namespace

TMessageIdGenerator::TMessageIdGenerator() {
  std::random_device entropy;
  // Eight values are spread over the engine's large state; a single 32-bit seed would allow only
  // about four billion different sequences.
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy(), entropy()};
  FEngine.seed(seed);
}

TMessageIdGenerator::TMessageIdGenerator(uint64_t seed) : FEngine(seed) {}

std::string TMessageIdGenerator::Draw(size_t length) {
  // Each draw changes the engine, and the process's generator is shared, so threads take turns for
  // a whole text.
  std::lock_guard<std::mutex> lock(FLock);
  // One of the 75 codes from "0" to "z"; a draw on one of the 13 signs between them is repeated.
  std::uniform_int_distribution<int> code('0', 'z');
  std::string out;
  out.reserve(length);
  while (out.size() < length) {
    const int c = code(FEngine);
    // Repeating the draw keeps the 62 characters equally likely, which folding the signs onto
    // letters would not. A text of 16 takes about 19 draws on average.
    if ((c > '9' && c < 'A') || (c > 'Z' && c < 'a')) continue;
    out += static_cast<char>(c);
  }
  return out;
}

TMessageIdGenerator& MessageIdGenerator() {
  static TMessageIdGenerator generator;
  return generator;
}

TMailbox ParseMailbox(std::string_view text) {
  TMailbox mailbox;
  const std::string whole = Trim(text);
  const size_t open = whole.rfind('<');
  if (open != std::string::npos && !whole.empty() && whole.back() == '>') {
    // The last "<" opens the address, so one inside the name does no harm. For "<a@b>" the size is
    // 5 and open is 0, which takes 3 characters from position 1. As the text ends with ">", open
    // is at most size - 2 and the length cannot wrap.
    mailbox.Address = Trim(std::string_view(whole).substr(open + 1, whole.size() - open - 2));
    std::string name = Trim(std::string_view(whole).substr(0, open));
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
    mailbox.Name = name;
  } else {
    mailbox.Address = whole;
  }
  return mailbox;
}

bool IsUsableAddress(std::string_view address) {
  const size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == address.size() || address.rfind('@') != at) return false;
  for (unsigned char c : address)
    if (IsControl(c) || c == ' ' || c == '<' || c == '>' || c == ',' || c == ';') return false;
  return true;
}

// Characters are dropped, not replaced by blanks: "A\r\nB" becomes "AB".
std::string WithoutControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text)
    if (!IsControl(c)) out += static_cast<char>(c);
  return out;
}

std::string EncodeHeaderText(std::string_view text, size_t nameLength) {
  const std::string clean = WithoutControls(text);
  // After "Subject: " (9) up to 67 plain characters stay as they are. Longer plain text is encoded
  // too, since the words below can be folded anywhere.
  if (IsPlainHeaderText(clean) && nameLength + clean.size() <= 76) return clean;
  std::string out;
  size_t at = 0;
  while (at < clean.size()) {
    size_t end = at;
    while (end < clean.size()) {
      const size_t next = end + SequenceLength(static_cast<unsigned char>(clean[end]));
      // A character is never split between words, as each word is decoded by itself: after 44
      // bytes a two-byte "ż" would reach 46, so it opens the next word. 48 bytes would already
      // make 64 + 12 = 76 characters, over the limit of 75.
      if (next - at > kWordBytes || next > clean.size()) break;
      end = next;
    }
    if (end == at) end = at + 1; // a cut sequence at the very end goes as it is
    // Readers drop the break and the blank between two encoded words, so the fold adds nothing to
    // the text.
    if (!out.empty()) out += "\r\n ";
    out += "=?utf-8?B?" + tvx::textconv::Base64Encode(std::string_view(clean).substr(at, end - at)) + "?=";
    at = end;
  }
  return out;
}

std::string EncodeMailbox(const TMailbox& mailbox, size_t nameLength) {
  const std::string address = "<" + WithoutControls(mailbox.Address) + ">";
  const std::string name = WithoutControls(mailbox.Name);
  if (name.empty()) return address;
  if (IsPlainHeaderText(name)) {
    const std::string shown = IsAtomText(name) ? name : Quoted(name);
    // Strictly less than 76, because the blank between the name and the address takes one more
    // place.
    if (nameLength + shown.size() + address.size() < 76) return shown + " " + address;
    return shown + "\r\n " + address;
  }
  return EncodeHeaderText(name, nameLength) + "\r\n " + address;
}

TIdMessageEx::TIdMessageEx() : Generator(&MessageIdGenerator()) {}

void TIdMessageEx::GenerateMessageId(const std::string& prefix, size_t length) {
  // From must be set before this call, and the call must come before Write, which only reads
  // FMessageId.
  const size_t at = From.Address.rfind('@');
  const std::string domain = at == std::string::npos ? std::string() : From.Address.substr(at + 1);
  FMessageId = prefix + Generator->Draw(length) + "@" + domain;
}

// Base64 has no "_", so the boundary cannot occur in an encoded body. Each call draws a new one;
// Write therefore calls it once and keeps the result.
std::string TIdMessageEx::Boundary() const { return "=_tvx_" + Generator->Draw(24); }

std::string TIdMessageEx::Write() const {
  std::string out;
  // The number is the length of the header's name with its colon and blank: 6 for "From: ".
  Header(out, "From", EncodeMailbox(From, 6));
  if (!ReplyTo.empty()) Header(out, "Reply-To", EncodeMailbox(ParseMailbox(ReplyTo), 10));
  Header(out, "To", EncodeMailbox(To, 4));
  Header(out, "Subject", EncodeHeaderText(Subject, 9));
  Header(out, "Date", DateHeader(Date, UtcOffsetMinutes));
  Header(out, "Message-ID", "<" + WithoutControls(FMessageId) + ">");
  Header(out, "MIME-Version", "1.0");
  if (!MailAgent.empty()) Header(out, "X-Mailer", EncodeHeaderText(MailAgent, 10));
  switch (Priority) {
  case TMessagePriority::Low:
    Header(out, "Priority", "non-urgent");
    Header(out, "X-Priority", "4");
    break;
  case TMessagePriority::Normal: break;
  case TMessagePriority::High:
    Header(out, "Priority", "urgent");
    Header(out, "X-Priority", "2");
    break;
  }
  if (ReturnReceipt) {
    Header(out, "Disposition-Notification-To", EncodeMailbox(From, 29));
    Header(out, "Return-Receipt-To", EncodeMailbox(From, 19));
  }
  // These headers either end the message's own or open the first part after a boundary, which is
  // why Content-Type comes last in both branches.
  const auto htmlPart = [&out, this] {
    Header(out, "Content-Type", "text/html; charset=utf-8");
    Header(out, "Content-Transfer-Encoding", "base64");
    out += kCrLf;
    AppendBase64Lines(out, Html);
  };
  if (Parts.empty()) {
    htmlPart();
    return out;
  }
  const std::string boundary = Boundary();
  Header(out, "Content-Type", "multipart/mixed; boundary=\"" + boundary + "\"");
  out += kCrLf;
  out += "This is a multi-part message in MIME format.\r\n";
  // The CR LF before the two dashes belongs to the boundary, not to the text above it.
  out += "\r\n--" + boundary + "\r\n";
  htmlPart();
  for (const TMessagePart& part : Parts) {
    out += "\r\n--" + boundary + "\r\n";
    const std::string type = IsContentType(part.ContentType) ? part.ContentType : "application/octet-stream";
    Header(out, "Content-Type", type + ";\r\n " + FileNameParameter("name", WithoutControls(part.FileName)));
    Header(out, "Content-Transfer-Encoding", "base64");
    Header(out, "Content-Disposition",
           "attachment;\r\n " + FileNameParameter("filename", WithoutControls(part.FileName)));
    out += kCrLf;
    AppendBase64Lines(out, part.Bytes);
  }
  out += "\r\n--" + boundary + "--\r\n";
  return out;
}

int LocalUtcOffsetMinutes() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff counts seconds east of UTC with summer time included: 3600 gives 60, which
  // DateHeader writes as "+0100".
  return static_cast<int>(local.tm_gmtoff / 60);
}

} // namespace tvx::mail

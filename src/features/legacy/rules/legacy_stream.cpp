// The old data files' field encodings read from a bounded stream, and their version signatures.
#include "features/legacy/rules/legacy_stream.h"

#include "core/basics/whole_file.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// The versions that wrote old data files, oldest first; each later one adds fields.
constexpr std::array<std::string_view, 13> kSignatures{
    "QM100KWZ05", "QM110KWZ06", "QM120KWZ06", "QM1201KW06", "QM140KWZ06", "QM1401KW06", "QM150KWZ06",
    "QM151KWZ07", "QM160KWZ07", "QM161KWZ07", "QM180KWZ08", "QM181XAR09", "QM182XAR09"};

// 0001-01-01 and the day after 9999-12-31 as day counts since 1899-12-30.
constexpr double kFirstDay = -693593.0;
// Exclusive bound, so any time of day on 9999-12-31 still passes: 2958465.5 is accepted and
// 2958466.0 is refused.
constexpr double kDayAfterLast = 2958466.0;

// Copies through memcpy because a field may start at any offset, where reading through a cast
// pointer could be misaligned. The caller must already have checked that sizeof(T) bytes are
// there.
template <typename T>
T LittleEndian(const char* bytes) {
  std::array<unsigned char, sizeof(T)> raw{};
  std::memcpy(raw.data(), bytes, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < raw.size() / 2; ++i) std::swap(raw[i], raw[raw.size() - 1 - i]);
  }
  T value;
  std::memcpy(&value, raw.data(), sizeof(T));
  return value;
}

} // namespace

// The index in kSignatures is the rank. Comparing the text would not do: "QM1201KW06" sorts before
// "QM120KWZ06" as text but is the later version.
int Legacy_SignaturePosition(std::string_view versign) {
  for (std::size_t i = 0; i < kSignatures.size(); ++i) {
    if (kSignatures[i] == versign) return static_cast<int>(i);
  }
  return -1;
}

// An unknown `versign` ranks -1, below every known requirement, so it opens no gate for a listed
// version.
bool Legacy_RequireFileVersion(std::string_view required, std::string_view versign) {
  return Legacy_SignaturePosition(versign) >= Legacy_SignaturePosition(required);
}

bool Legacy_KnownFileVersion(std::string_view versign) { return Legacy_SignaturePosition(versign) >= 0; }

std::string ReadVersionSignature(const std::string& fileName, std::size_t length, const std::string& currentSign) {
  try {
    const std::string head = ReadFileHead(fileName, 2 + length);
    if (head.size() < 2) return currentSign;
    const auto declared = LittleEndian<std::uint16_t>(head.data());
    // Both tests are needed: the first refuses another length, the second a file that ends inside
    // the signature. With length 10 the file must start with 0A 00 and hold at least 12 bytes.
    if (declared != length || head.size() < 2 + length) return currentSign;
    return head.substr(2, length);
  } catch (const std::exception&) {
    return currentSign;
  }
}

const char* TLegacy_Stream::Take(std::size_t count, std::string_view what) {
  // Comparing with Remaining() instead of adding to FPosition cannot overflow, and a refused read
  // leaves the position where it was.
  if (count > Remaining()) {
    Fail(std::string(what) + " needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
  }
  const char* at = FBytes.data() + FPosition;
  FPosition += count;
  return at;
}

std::string TLegacy_Stream::ReadText() {
  const std::size_t start = FPosition;
  const std::uint16_t length = ReadCount();
  // Checked here as well as in Take so that the message gives the offset of the length field, not
  // of the text after it.
  if (length > Remaining()) {
    FailAt(start, "text of " + std::to_string(length) + " bytes with " + std::to_string(Remaining()) + " left");
  }
  return std::string(Take(length, "text"), length);
}

std::int32_t TLegacy_Stream::ReadInteger() { return LittleEndian<std::int32_t>(Take(4, "integer")); }
std::uint16_t TLegacy_Stream::ReadCount() { return LittleEndian<std::uint16_t>(Take(2, "16-bit number")); }
std::uint32_t TLegacy_Stream::ReadUInt32() { return LittleEndian<std::uint32_t>(Take(4, "32-bit number")); }
Currency TLegacy_Stream::ReadAmount() { return Currency::FromRaw(LittleEndian<std::int64_t>(Take(8, "amount"))); }
std::uint8_t TLegacy_Stream::ReadByte() { return static_cast<std::uint8_t>(*Take(1, "byte")); }

double TLegacy_Stream::ReadReal() {
  const std::size_t start = FPosition;
  const double value = LittleEndian<double>(Take(8, "real"));
  if (!std::isfinite(value)) FailAt(start, "real that is not a finite number");
  return value;
}

TDateTime TLegacy_Stream::ReadDate() {
  const std::size_t start = FPosition;
  const double value = LittleEndian<double>(Take(8, "date"));
  // Before day 0 the time of day is the fraction's size, so -693593.75 still truncates to the
  // first day; hence the lower bound lies one day further down and is itself refused.
  if (!std::isfinite(value) || value <= kFirstDay - 1.0 || value >= kDayAfterLast) {
    FailAt(start, "date outside the years 1 to 9999");
  }
  return value;
}

void TLegacy_Stream::Skip(std::size_t count) { Take(count, "reserved bytes"); }

void TLegacy_Stream::ClaimLines(std::uint16_t count) {
  if (count > kLegacyDocumentLineLimit) {
    Fail("document of " + std::to_string(count) + " lines, more than " + std::to_string(kLegacyDocumentLineLimit));
  }
  // FLines never exceeds the limit, so the subtraction cannot wrap. The total grows only after
  // both checks, and a refused count leaves it unchanged.
  if (count > kLegacyFileLineLimit - FLines) {
    throw ELegacy_TooManyLines("more than " + std::to_string(kLegacyFileLineLimit) +
                               " document lines in the file at byte " + std::to_string(FPosition));
  }
  FLines += count;
}

void TLegacy_Stream::Fail(std::string_view fault) const { FailAt(FPosition, fault); }

void TLegacy_Stream::FailAt(std::size_t offset, std::string_view fault) const {
  throw ELegacy_InvalidStreamFormat(std::string(fault) + " at byte " + std::to_string(offset));
}

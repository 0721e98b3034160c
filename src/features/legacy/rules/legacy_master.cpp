// The old master-data records: currency, product, quantity, party and payment terms.
#include "features/legacy/rules/legacy_master.h"

#include "features/legacy/rules/legacy_documents.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// The stored byte is not the enum's own value: 0 is read as cbNet, which is 1, and 1 as cbGross,
// which is 2. A plain cast would shift each code by one.
TLegacy_CalculationBase Legacy_ReadCalculationBase(TLegacy_Stream& stream) {
  switch (stream.ReadByte()) {
  case 0: return cbNet;
  case 1: return cbGross;
  default: return cbUndefined;
  }
}

void TLegacy_CurrencyData::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  // The list follows the order of the strings in the record. Moving an entry would put one field's
  // text into another without any error.
  for (std::string* text : {&FName, &FSign, &FISOCode, &FSingleForm, &F24Form, &F59Form, &FEnglishSingular}) {
    ReadString(*text, stream);
  }
  FExchangeRate = stream.ReadAmount();
  // A record older than this signature ends with the rate, so the denominator keeps its initial 1.
  if (Legacy_RequireFileVersion("QM161KWZ07", versign)) FExchangeDenominator = stream.ReadInteger();
}

void TLegacy_Product::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  ReadString(FName, stream);
  ReadString(FSymbol, stream);
  ReadString(FUnitType, stream);
  FNetPrice = stream.ReadAmount();
  FGrossPrice = stream.ReadAmount();
  FTaxRate = stream.ReadReal();
  FCalcBy = Legacy_ReadCalculationBase(stream);
  if (Legacy_RequireFileVersion("QM161KWZ07", versign)) FDiscount = stream.ReadReal();
}

// The codes -1 and -2 are matched exactly, so -3 and -1.5 both become 0. LoadFromStream writes
// FTaxRate directly and does not pass through here.
void TLegacy_Product::SetTaxRate(double rate) { FTaxRate = rate >= 0 || rate == -1.0 || rate == -2.0 ? rate : 0.0; }

void TLegacy_Product::SetDiscount(double discount) {
  // VerifyDiscount corrects its argument in place, so 1.5 is stored as 1. It has to run before the
  // assignment.
  VerifyDiscount(discount);
  FDiscount = discount;
}

// A prior of cbNet or cbGross also becomes the product's own base in FCalcBy, while cbUndefined
// keeps the base it already has. With net 10.00 at 23 %, cbNet sets the gross price to 12.30.
void TLegacy_Product::CrossCalcPrices(TLegacy_CalculationBase prior) {
  TLegacy_CalculationBase base = FCalcBy;
  switch (prior) {
  case cbUndefined: break;
  case cbNet:
  case cbGross: FCalcBy = base = prior; break;
  default: return;
  }
  // A base that is still cbUndefined takes the else branch, so the gross price is then the given
  // one and the net price is overwritten.
  if (base == cbNet) {
    FGrossPrice = CalcByNet(FNetPrice, FTaxRate, 1, 0).OtherPrice;
  } else {
    FNetPrice = CalcByGross(FGrossPrice, FTaxRate, 1, 0).OtherPrice;
  }
}

void TLegacy_ProductQuantity::LoadFromStream(TLegacy_Stream& stream, std::string_view) {
  FValue = stream.ReadReal();
  FIsDecimal = stream.ReadFlag();
}

// Both layouts start with the same real number; the record adds the decimal flag. Reading the flag
// from an older file would consume the start of the next field.
void TLegacy_ProductQuantity::LoadValueOrRecord(TLegacy_Stream& stream, std::string_view versign) {
  if (Legacy_RequireFileVersion("QM161KWZ07", versign)) {
    LoadFromStream(stream, versign);
    return;
  }
  FValue = stream.ReadReal();
  FIsDecimal = true;
}

double TLegacy_ProductQuantity::SetFromString(std::string_view text, char decimalSeparator) {
  FValue = StringToValue(text, decimalSeparator);
  FIsDecimal = !IsTimeString(text);
  return FValue;
}

bool TLegacy_ProductQuantity::IsTimeString(std::string_view text) {
  return std::count(text.begin(), text.end(), ':') == 1;
}

// A time loses its sign and the fractions of both parts: "-2:30" gives 2.5, like "2:30". Text with
// no colon, or with more than one, is read as a plain number.
double TLegacy_ProductQuantity::StringToValue(std::string_view text, char decimalSeparator) {
  if (!IsTimeString(text)) return StrToFloatEx(text, decimalSeparator); // untyped: the old versions' reader
  const std::size_t colon = text.find(':');
  double hours =
      std::trunc(std::fabs(StrToFloatEx(text.substr(0, colon), decimalSeparator))); // untyped: the old versions' reader
  double minutes = std::trunc(
      std::fabs(StrToFloatEx(text.substr(colon + 1), decimalSeparator))); // untyped: the old versions' reader
  // Whole hours out of the minutes at once: the loop of one hour at a time would run for ever on
  // a huge number.
  if (minutes > 59) {
    // For "1:90" extra is floor(30 / 60) + 1 = 1, which leaves 30 minutes and gives 2.5 hours.
    // Exactly 60 minutes also give 1, leaving 0.
    const double extra = std::floor((minutes - 60) / 60) + 1;
    hours += extra;
    minutes -= extra * 60;
  }
  return hours + minutes / 60;
}

std::string TLegacy_ProductQuantity::ValueToString(double value, bool decimal, const TLegacy_NumberFormat& format) {
  if (decimal) return Legacy_TrimTrailingZeros(FloatToStrEx(value, 4, format));
  const bool negative = value < 0;
  // The sign is set aside first because floor rounds towards minus infinity: -1.5 would otherwise
  // split into -2 hours and a half.
  const double absolute = std::fabs(value);
  const double hours = std::floor(absolute);
  // Minutes are rounded half up: 1.0833 leaves 4.998 minutes, which become 5 and are padded to
  // "1:05".
  const long long minutes = static_cast<long long>(std::floor((absolute - hours) * 60 + 0.5));
  std::string text = RoundedDecimalText(hours, 0) + ":" + (minutes < 10 ? "0" : "") + std::to_string(minutes);
  return negative ? "-" + text : text;
}

void TLegacy_Entity::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  for (std::string* text :
       {&FName, &FNip, &FAddress, &FPhone, &FAccount, &FRegon, &FKRS, &FPESEL, &FIDNo, &FIDIssuer}) {
    ReadString(*text, stream);
  }
  FIDDate = stream.ReadDate();
  // The position is taken before the read, so that a refusal points at the category byte and not
  // behind it.
  const std::size_t at = stream.Position();
  const std::uint8_t category = stream.ReadByte();
  if (category > ecPerson) stream.FailAt(at, "party category " + std::to_string(category));
  FCategory = static_cast<TLegacy_EntityType>(category);
  // The two version checks stand in the order in which the fields were appended to the record. In
  // an older file the fields keep the values they had.
  if (Legacy_RequireFileVersion("QM1201KW06", versign)) {
    ReadString(FExtResource, stream);
    ReadString(FComment, stream);
  }
  if (Legacy_RequireFileVersion("QM161KWZ07", versign)) FDiscount = stream.ReadReal();
}

void TLegacy_Entity::SetDiscount(double discount) {
  VerifyDiscount(discount);
  FDiscount = discount;
}

std::string TLegacy_Entity::GetOneLineAddress() const {
  std::string line = FAddress;
  for (char& c : line) {
    if (c == '\r')
      c = ',';
    else if (c == '\n')
      c = ' ';
  }
  return line;
}

// Only spaces are trimmed. A party without name and address gives ", ", which is cut to ",".
std::string TLegacy_Entity::GetPaymentDocString() const {
  const std::string text = FName + ", " + GetOneLineAddress();
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The role follows from the party's address in memory, not from its contents, so a copy of the
// seller is whoUnknown. A null document fails every cast and gives whoUnknown too.
TLegacy_Who TLegacy_Entity::WhoAmI(const TLegacy_BasicDocument* document) const {
  if (const auto* note = dynamic_cast<const TLegacy_CrtNote*>(document)) {
    if (this == &note->FIssuer || this == &note->FCISeller) return whoDrawer;
    if (this == &note->FRecipient || this == &note->FCIPurchaser) return whoRecipient;
    return whoUnknown;
  }
  if (const auto* correction = dynamic_cast<const TLegacy_CrtInvoice*>(document)) {
    if (this == &correction->FCISeller) return whoDrawer;
    if (this == &correction->FCIPurchaser) return whoRecipient;
    return whoUnknown;
  }
  if (const auto* sale = dynamic_cast<const TLegacy_SaleDocument*>(document)) {
    // An RR invoice is drawn by the purchaser, so the two roles change places.
    const bool rr = sale->FDocumentType == dtRRInvoice;
    if (this == &sale->FSeller) return rr ? whoRecipient : whoDrawer;
    if (this == &sale->FPurchaser) return rr ? whoDrawer : whoRecipient;
    return whoUnknown;
  }
  // No address is compared here: any party asked about a daily report is its drawer.
  if (dynamic_cast<const TLegacy_DailyReport*>(document)) return whoDrawer;
  return whoUnknown;
}

TLegacy_PaymentTerms::TLegacy_PaymentTerms() : FDate(Now()) {}

void TLegacy_PaymentTerms::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  // Indexed by the stored code, whose last two values are swapped against the enum: code 6 is
  // ptSkip and code 7 is ptCompensation.
  static constexpr TLegacy_PaymentType kByCode[] = {ptCash,       ptAccount,      ptPaidInCash, ptAccountSettled,
                                                    ptCreditCard, ptUponDelivery, ptSkip,       ptCompensation};
  const std::size_t at = stream.Position();
  const std::uint8_t code = stream.ReadByte();
  if (code >= std::size(kByCode)) stream.FailAt(at, "payment mode " + std::to_string(code));
  FPaymentType = kByCode[code];
  FDate = stream.ReadDate();
  // Without stored timing the terms keep what they had, which in a new object is ptmDate, so FDate
  // itself is the due date.
  if (!Legacy_RequireFileVersion("QM151KWZ07", versign)) return;
  const std::uint8_t timing = stream.ReadByte();
  // An unknown timing falls back to ptmDate, whereas an unknown payment mode is refused.
  FTiming = timing >= ptmDay && timing <= ptmMonth ? static_cast<TLegacy_PaymentTiming>(timing) : ptmDate;
  FTimingCount = stream.ReadByte();
}

TDateTime TLegacy_PaymentTerms::GetAbsoluteDate(const TLegacy_SaleDocument& document) {
  const TLegacy_PaymentTerms& terms = document.FPaymentTerms;
  switch (terms.FTiming) {
  case ptmDate: return terms.FDate;
  case ptmDay: return document.FDateOfIssue + terms.FTimingCount;
  case ptmWeek: return document.FDateOfIssue + 7.0 * terms.FTimingCount;
  case ptmMonth: break;
  }
  const TDateParts issued = DecodeDate(document.FDateOfIssue);
  // Months are counted from January of the year of issue. November 2008 plus 14 gives 25, so (25 -
  // 1) / 12 adds two years and the remainder 0 is January 2010.
  const long long months = static_cast<long long>(issued.Month) + (terms.FTimingCount & 0xFFFF);
  int year = issued.Year + static_cast<int>((months - 1) / 12);
  const int month = static_cast<int>((months - 1) % 12) + 1;
  // The day of issue is kept where the month has it and otherwise lowered to the last valid one:
  // 31 January 2008 plus one month is 29 February.
  int day = issued.Day;
  if (year > 9999) year = 9999;
  while (day > 1 && !IsValidDate(year, month, day)) --day;
  return EncodeDate(year, month, day);
}

// Test fixtures of the old data files, written from their documented layouts.
#include "features/legacy/rules/testing/legacy_fixture_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tvx::legacy::testing {

namespace {

// The type of the argument decides how many bytes are written, so callers go through the
// TFixtureBytes methods, whose parameter types fix the width. Big-endian hosts reverse the bytes
// to give the same file.
template <typename T>
void Append(std::string& bytes, T value) {
  char raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
  bytes.append(raw, sizeof(T));
}

// The file's version comes first and the required one second, the reverse of
// Legacy_RequireFileVersion; swapped arguments would still compile.
bool At(std::string_view versign, std::string_view required) { return FixtureAtLeast(versign, required); }

// Eight bytes up to QM160KWZ07, nine from QM161KWZ07 on, where the decimal byte follows the value.
void Quantity(TFixtureBytes& b, const FQuantity& q, std::string_view v) {
  if (At(v, "QM161KWZ07")) {
    b.Real(q.Value).Byte(q.Decimal);
  } else {
    b.Real(q.Value);
  }
}

void Entity(TFixtureBytes& b, const FEntity& e, std::string_view v) {
  b.Text(e.Name).Text(e.Nip).Text(e.Address).Text(e.Phone).Text(e.Account).Text(e.Regon).Text(e.KRS).Text(e.PESEL);
  b.Text(e.IDNo).Text(e.IDIssuer).Date(e.IDDate).Byte(e.Category);
  // Gated on QM1201KW06, so a QM120KWZ06 entity still ends at the category byte.
  if (At(v, "QM1201KW06")) b.Text(e.ExtResource).Text(e.Comment);
  if (At(v, "QM161KWZ07")) b.Real(e.Discount);
}

void Product(TFixtureBytes& b, const FProduct& p, std::string_view v) {
  b.Text(p.Name).Text(p.Symbol).Text(p.Unit).Amount(p.Net).Amount(p.Gross).Real(p.TaxRate).Byte(p.CalcByte);
  if (At(v, "QM161KWZ07")) b.Real(p.Discount);
}

void Terms(TFixtureBytes& b, const FPaymentTerms& t, std::string_view v) {
  b.Byte(t.PaymentCode).Date(t.Date);
  // The record is 9 bytes long before QM151KWZ07 and 11 from then on.
  if (At(v, "QM151KWZ07")) b.Byte(t.Timing).Byte(t.TimingCount);
}

// Takes no version because its layout is fixed; callers write it only from QM180KWZ08 on.
void DocumentPart(TFixtureBytes& b, const FDocument& d) {
  b.Text(d.SerialNo).Date(d.DateOfIssue).Text(d.Place).Text(d.Agreement).Byte(d.PrintedBy).Byte(d.Duplicate);
  b.Date(d.DuplicateDate).Text(d.Comment).Text(d.ISOCode).Byte(d.RecalcToPLN).Amount(d.ExchangeRate);
  b.Integer(d.Denominator).Byte(d.UndefinedRecipient).Integer(d.Language);
}

// Writes one of two layouts. From QM180KWZ08 the shared document part leads and the invoice's own
// fields follow; older versions mix the same fields in another order, with gates that add to one
// another.
void Invoice(TFixtureBytes& b, const FInvoice& d, std::string_view v) {
  if (At(v, "QM180KWZ08")) {
    DocumentPart(b, d);
    b.Byte(d.Territoriality).Real(d.Discount).Byte(d.DiscountType).Integer(d.KP).Integer(d.KW).Integer(d.Remittance);
    return;
  }
  // The newer layout has returned by now, so this block is written only for QM140KWZ06 to
  // QM161KWZ07, and it stands before the serial number.
  if (At(v, "QM140KWZ06")) {
    const FOldRemittance& f = d.OldForm;
    b.Amount(f.Amount).Text(f.Title).Byte(f.Type).Byte(f.Recipient).Byte(f.PrintWithDoc);
  }
  b.Text(d.SerialNo).Date(d.DateOfIssue).Text(d.Place).Text(d.Agreement).Byte(d.PrintedBy).Byte(d.Duplicate);
  b.Date(d.DuplicateDate);
  if (At(v, "QM110KWZ06")) b.Text(d.Comment);
  if (At(v, "QM120KWZ06")) {
    b.Byte(d.Territoriality).Text(d.ISOCode).Byte(d.RecalcToPLN).Amount(d.ExchangeRate);
    // Nested because the denominator falls between the exchange rate and the recipient flag; moved
    // behind the block, it would shift the fields after it.
    if (At(v, "QM161KWZ07")) b.Integer(d.Denominator);
    b.Byte(d.UndefinedRecipient).Integer(d.Language);
  }
  if (At(v, "QM161KWZ07")) b.Real(d.Discount).Byte(d.DiscountType);
}

// The common front of regular invoices, receipts and margin invoices; each of those adds its lines
// after it.
void Sale(TFixtureBytes& b, const FSale& d, std::string_view v) {
  Invoice(b, d, v);
  Entity(b, d.Seller, v);
  Entity(b, d.Purchaser, v);
  b.Date(d.DateOfSale);
  if (At(v, "QM120KWZ06")) b.Byte(d.Continuous);
  Terms(b, d.Terms, v);
  b.Byte(d.Acceptance).Byte(d.Delayed);
  // Two separate gates: a QM1401KW06 file has the first byte without the second, and from
  // QM150KWZ06 on both are there, in this order.
  if (At(v, "QM1401KW06")) b.Byte(d.RecipientNote);
  if (At(v, "QM150KWZ06")) b.Byte(d.Partial);
}

// The count field has 16 bits, so a fixture can describe at most 65535 lines.
void RegLines(TFixtureBytes& b, const std::vector<FRegLine>& lines, std::string_view v) {
  b.Count(static_cast<std::uint16_t>(lines.size()));
  for (const FRegLine& line : lines) {
    Product(b, line.Product, v);
    Quantity(b, line.Quantity, v);
  }
}

// `margin` adds the symbol and tax rate at the end of each line, after the discount where the
// version has one. Receipts pass false and margin invoices true.
void SimpleLines(TFixtureBytes& b, const std::vector<FSimpleLine>& lines, std::string_view v, bool margin) {
  b.Count(static_cast<std::uint16_t>(lines.size()));
  for (const FSimpleLine& line : lines) {
    b.Text(line.Name).Text(line.Unit);
    Quantity(b, line.Quantity, v);
    b.Amount(line.Price);
    if (At(v, "QM161KWZ07")) b.Real(line.Discount);
    if (margin) b.Text(line.Symbol).Real(line.TaxRate);
  }
}

// The common front of both corrections. The CI fields come after the correction's own invoice part
// and repeat the pattern of seller, purchaser, number and dates.
void Crt(TFixtureBytes& b, const FCrt& d, std::string_view v) {
  Invoice(b, d, v);
  Entity(b, d.CISeller, v);
  Entity(b, d.CIPurchaser, v);
  b.Text(d.CISerialNo).Date(d.CIDateOfIssue).Date(d.CIDateOfSale);
  if (At(v, "QM120KWZ06")) b.Byte(d.CIContinuous);
}

// One side of a corrected line; CrtInvoiceRecord writes it twice, before and after.
void Sub(TFixtureBytes& b, const FSub& s, std::string_view v) {
  b.Text(s.Unit);
  Quantity(b, s.Quantity, v);
  b.Byte(s.CalcByte).Amount(s.NetPrice).Amount(s.GrossPrice).Real(s.TaxRate);
  b.Amount(s.NetValue).Amount(s.TaxValue).Amount(s.GrossValue);
  if (At(v, "QM161KWZ07")) b.Real(s.Discount);
}

void Payment(TFixtureBytes& b, const FPayment& d, std::string_view v) {
  // Older versions get no document part, so there the record starts at the PrintWithParent byte.
  if (At(v, "QM180KWZ08")) DocumentPart(b, d);
  b.Byte(d.PrintWithParent).Text(d.Remitter).Byte(d.RemitterFromParent).Text(d.Recipient);
  b.Byte(d.RecipientFromParent).Amount(d.Amount).Byte(d.AmountFromParent);
}

} // namespace

// The length goes in as 16 bits, low byte first, and must match the bytes that follow, so a text
// may hold at most 65535 of them.
TFixtureBytes& TFixtureBytes::Text(std::string_view text) {
  Count(static_cast<std::uint16_t>(text.size()));
  FBytes.append(text);
  return *this;
}
// Append returns nothing; the comma runs it first and then yields the object, which lets the calls
// be chained in field order.
TFixtureBytes& TFixtureBytes::Integer(std::int32_t value) { return Append(FBytes, value), *this; }
TFixtureBytes& TFixtureBytes::Count(std::uint16_t value) { return Append(FBytes, value), *this; }
TFixtureBytes& TFixtureBytes::UInt32(std::uint32_t value) { return Append(FBytes, value), *this; }
TFixtureBytes& TFixtureBytes::Amount(std::int64_t units) { return Append(FBytes, units), *this; }
TFixtureBytes& TFixtureBytes::Real(double value) { return Append(FBytes, value), *this; }
TFixtureBytes& TFixtureBytes::Byte(std::uint8_t value) { return Append(FBytes, value), *this; }
// Adds no length in front, for records and sections that are already encoded.
TFixtureBytes& TFixtureBytes::Raw(std::string_view bytes) { return FBytes.append(bytes), *this; }

// The order is the meaning: FixtureAtLeast compares indexes in this list, so a new version belongs
// at its place in age, not at the end by habit.
const std::vector<std::string>& FixtureSignatures() {
  static const std::vector<std::string> signatures{"QM100KWZ05", "QM110KWZ06", "QM120KWZ06", "QM1201KW06", "QM140KWZ06",
                                                   "QM1401KW06", "QM150KWZ06", "QM151KWZ07", "QM160KWZ07", "QM161KWZ07",
                                                   "QM180KWZ08", "QM181XAR09", "QM182XAR09"};
  return signatures;
}

bool FixtureAtLeast(std::string_view versign, std::string_view required) {
  const auto& all = FixtureSignatures();
  const auto position = [&](std::string_view s) {
    const auto found = std::find(all.begin(), all.end(), s);
    // An unknown signature ranks -1, below all known ones, so a file written for it gets the
    // oldest layout. For example QM150KWZ06 is at 6 and meets QM1401KW06 at 5.
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
  };
  return position(versign) >= position(required);
}

std::string CurrencyRecord(const FCurrency& c, std::string_view v) {
  TFixtureBytes b;
  b.Text(c.Name).Text(c.Sign).Text(c.ISOCode).Text(c.Single).Text(c.Form24).Text(c.Form59).Text(c.English);
  b.Amount(c.Rate);
  // Four more bytes at the very end, so an older record is an exact prefix of the newer one.
  if (At(v, "QM161KWZ07")) b.Integer(c.Denominator);
  return b.Bytes();
}

std::string ProductRecord(const FProduct& p, std::string_view v) {
  TFixtureBytes b;
  Product(b, p, v);
  return b.Bytes();
}

std::string QuantityRecord(const FQuantity& q, std::string_view v) {
  TFixtureBytes b;
  Quantity(b, q, v);
  return b.Bytes();
}

std::string EntityRecord(const FEntity& e, std::string_view v) {
  TFixtureBytes b;
  Entity(b, e, v);
  return b.Bytes();
}

std::string PaymentTermsRecord(const FPaymentTerms& t, std::string_view v) {
  TFixtureBytes b;
  Terms(b, t, v);
  return b.Bytes();
}

std::string RegularInvoiceRecord(const FRegular& d, std::string_view v) {
  TFixtureBytes b;
  Sale(b, d, v);
  RegLines(b, d.Lines, v);
  return b.Bytes();
}

std::string RRInvoiceRecord(const FRR& d, std::string_view v) {
  TFixtureBytes b;
  // The regular invoice record, lines included, comes first and unchanged; what this kind adds
  // stands behind the lines.
  b.Raw(RegularInvoiceRecord(d, v));
  if (At(v, "QM181XAR09")) {
    b.Byte(d.Compensate).Byte(d.Fund).Byte(d.Method);
    // Only the low 32 bits of the 64-bit pattern are written. A double of 7.0 has the pattern
    // 0x401C000000000000 and so gives four zero bytes.
    b.UInt32(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(d.NetPercent)));
    b.UInt32(static_cast<std::uint32_t>(d.PerUnitRate));
  }
  // One byte behind the QM181XAR09 block, so the tail after the lines is 0, 11 or 12 bytes
  // depending on the version.
  if (At(v, "QM182XAR09")) b.Byte(d.Approximate);
  return b.Bytes();
}

// Does not go through Sale: there is one issuer in place of seller and purchaser, and no payment
// terms.
std::string DailyReportRecord(const FDaily& d, std::string_view v) {
  TFixtureBytes b;
  Invoice(b, d, v);
  b.Date(d.DateOfSale).Byte(d.ReportType);
  Entity(b, d.Issuer, v);
  RegLines(b, d.Lines, v);
  return b.Bytes();
}

std::string ReceiptRecord(const FReceipt& d, std::string_view v) {
  TFixtureBytes b;
  Sale(b, d, v);
  SimpleLines(b, d.Lines, v, false);
  return b.Bytes();
}

std::string MarginInvoiceRecord(const FMargin& d, std::string_view v) {
  TFixtureBytes b;
  Sale(b, d, v);
  SimpleLines(b, d.Lines, v, true);
  // Written once per document, behind the last line, so a reader reaches it only after taking all
  // the lines correctly.
  b.Byte(d.FlagZeroRate);
  return b.Bytes();
}

std::string CrtNoteRecord(const FCrtNote& d, std::string_view v) {
  TFixtureBytes b;
  Crt(b, d, v);
  Entity(b, d.Issuer, v);
  Entity(b, d.Recipient, v);
  b.Text(d.Incorrect).Text(d.Corrected);
  return b.Bytes();
}

std::string CrtInvoiceRecord(const FCrtInvoice& d, std::string_view v) {
  TFixtureBytes b;
  Crt(b, d, v);
  // The settlement text stands before the line count, unlike the records that go straight from the
  // common front to their lines.
  b.Text(d.Settlement).Count(static_cast<std::uint16_t>(d.Lines.size()));
  for (const FCrtLine& line : d.Lines) {
    b.Text(line.Name).Text(line.Title);
    Sub(b, line.Before, v);
    Sub(b, line.After, v);
  }
  return b.Bytes();
}

std::string PaymentReceiptRecord(const FPayment& d, std::string_view v) {
  TFixtureBytes b;
  Payment(b, d, v);
  return b.Bytes();
}

// The payment record comes first in full, and the transfer's own fields follow it in every
// version.
std::string RemittanceRecord(const FRemittance& d, std::string_view v) {
  TFixtureBytes b;
  Payment(b, d, v);
  b.Byte(d.Mode).Text(d.RemittersAccount).Text(d.RecipientsAccount).Byte(d.Transaction).Byte(d.Purpose);
  return b.Bytes();
}

// Puts the document's type byte in front of a record. The records themselves do not carry their
// type, so the caller has to pair the two correctly.
std::string Typed(std::uint8_t type, std::string_view record) {
  std::string bytes(1, static_cast<char>(type));
  bytes.append(record);
  return bytes;
}

// The count is written as given and not taken from `records`, so a test can announce more or fewer
// records than the file holds.
std::string ContainerFile(std::string_view versign, std::uint16_t count, const std::vector<std::string>& records) {
  TFixtureBytes b;
  b.Text(versign).Count(count);
  // From QM160KWZ07 eight zero bytes stand between the count and the first record; the explicit
  // length keeps them from ending the string early.
  if (At(versign, "QM160KWZ07")) b.Raw(std::string(8, '\0'));
  for (const std::string& record : records) b.Raw(record);
  return b.Bytes();
}

// Builds one record for each type byte the version has, in rising order: 1 to 10 before QM180KWZ08
// and 1 to 13 from then on.
std::vector<std::string> EveryDocument(std::string_view v) {
  const bool positions = At(v, "QM180KWZ08");
  FRegular invoice;
  if (positions) {
    // Indexes into `records`, counted from 0: 10 is the type 11 slip and 12 the type 13 remittance
    // appended below. Changing the order of the records means changing these numbers too.
    invoice.KP = 10;
    invoice.Remittance = 12;
  }
  std::vector<std::string> records{Typed(1, RegularInvoiceRecord(invoice, v)),
                                   Typed(2, RegularInvoiceRecord({}, v)),
                                   Typed(3, RRInvoiceRecord({}, v)),
                                   Typed(4, CrtInvoiceRecord({}, v)),
                                   Typed(5, CrtNoteRecord({}, v)),
                                   Typed(6, RegularInvoiceRecord({}, v)),
                                   Typed(7, ReceiptRecord({}, v)),
                                   Typed(8, RegularInvoiceRecord({}, v)),
                                   Typed(9, MarginInvoiceRecord({}, v)),
                                   Typed(10, DailyReportRecord({}, v))};
  // Must run after the first ten records are in place, since the indexes set above count on these
  // three following them.
  if (positions) {
    FPayment slip;
    slip.AmountFromParent = 1;
    records.push_back(Typed(11, PaymentReceiptRecord(slip, v)));
    records.push_back(Typed(12, PaymentReceiptRecord({}, v)));
    records.push_back(Typed(13, RemittanceRecord({}, v)));
  }
  return records;
}

std::string EveryDocumentFile(std::string_view versign) { return ContainerFile(versign, EveryDocument(versign)); }

// The parameter is a reference to an array, so exactly four presence bytes must be passed. They
// are written as given, without a check against `sections`, which lets a test make the two
// disagree.
std::string Archive(const std::uint8_t (&present)[4], double date, const std::vector<std::string>& sections,
                    std::string_view signature) {
  TFixtureBytes b;
  b.Text(signature);
  for (std::uint8_t byte : present) b.Byte(byte);
  b.Date(date);
  // Sections follow one another with no length or mark between them, so their order here is the
  // order in which a reader meets them.
  for (const std::string& section : sections) b.Raw(section);
  return b.Bytes();
}

} // namespace tvx::legacy::testing

// Test fixtures of the old data files, written from their documented layouts field by field (not
// from the reader): every record for a version signature, the four files and the backup archive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::legacy::testing {

// Little-endian field encodings appended to a byte string.
class TFixtureBytes {
public:
  TFixtureBytes& Text(std::string_view text);
  TFixtureBytes& Integer(std::int32_t value);
  TFixtureBytes& Count(std::uint16_t value);
  TFixtureBytes& UInt32(std::uint32_t value);
  TFixtureBytes& Amount(std::int64_t units); // 1/10 000
  TFixtureBytes& Real(double value);
  TFixtureBytes& Date(double value) { return Real(value); }
  TFixtureBytes& Byte(std::uint8_t value);
  TFixtureBytes& Raw(std::string_view bytes);
  const std::string& Bytes() const { return FBytes; }

private:
  std::string FBytes;
};

// True when `versign` is `required` or later in the order of the 13 old versions.
bool FixtureAtLeast(std::string_view versign, std::string_view required);

inline constexpr double kFixtureDate = 39448.5; // 2008-01-01 12:00

struct FCurrency {
  std::string Name = "euro", Sign = "E", ISOCode = "EUR", Single = "euro", Form24 = "euro", Form59 = "euro",
              English = "euro";
  std::int64_t Rate = 41234;
  std::int32_t Denominator = 1;
};
struct FQuantity {
  double Value = 3;
  std::uint8_t Decimal = 1;
};
struct FProduct {
  std::string Name = "Widget", Symbol = "W-1", Unit = "szt";
  std::int64_t Net = 100000, Gross = 123000;
  double TaxRate = 23;
  std::uint8_t CalcByte = 0; // 0 net, 1 gross
  double Discount = 0;
};
struct FEntity {
  std::string Name = "Buyer", Nip = "1234563218", Address = "Street 1\r\n00-001 Town", Phone = "123", Account = "11",
              Regon = "123456785", KRS = "K", PESEL = "44051401458", IDNo = "ID", IDIssuer = "Office";
  double IDDate = 36526;
  std::uint8_t Category = 1;
  std::string ExtResource = "ext", Comment = "remark";
  double Discount = 0.05;
};
struct FPaymentTerms {
  std::uint8_t PaymentCode = 1;
  double Date = kFixtureDate;
  std::uint8_t Timing = 1;
  std::uint8_t TimingCount = 14;
};
// The document part of files from "QM180KWZ08".
struct FDocument {
  std::string SerialNo = "FV 1/2008";
  double DateOfIssue = kFixtureDate;
  std::string Place = "Town", Agreement = "agreement";
  std::uint8_t PrintedBy = 0, Duplicate = 0;
  double DuplicateDate = kFixtureDate;
  std::string Comment = "comment", ISOCode = "PLN";
  std::uint8_t RecalcToPLN = 0;
  std::int64_t ExchangeRate = 10000;
  std::int32_t Denominator = 1;
  std::uint8_t UndefinedRecipient = 0;
  std::int32_t Language = 0;
};
struct FOldRemittance {
  std::int64_t Amount = -10000;
  std::string Title = "title";
  std::uint8_t Type = 1, Recipient = 0, PrintWithDoc = 1;
};
struct FInvoice : FDocument {
  std::uint8_t Territoriality = 1;
  double Discount = 0.1;
  std::uint8_t DiscountType = 2;
  std::int32_t KP = -1, KW = -1, Remittance = -1;
  FOldRemittance OldForm;
};
struct FSale : FInvoice {
  FEntity Seller{.Name = "Seller"}, Purchaser;
  double DateOfSale = kFixtureDate;
  std::uint8_t Continuous = 1;
  FPaymentTerms Terms;
  std::uint8_t Acceptance = 1, Delayed = 1, RecipientNote = 1, Partial = 1;
};
struct FRegLine {
  FProduct Product;
  FQuantity Quantity;
};
struct FRegular : FSale {
  std::vector<FRegLine> Lines{FRegLine{}};
};
struct FRR : FRegular {
  std::uint8_t Compensate = 1, Fund = 5, Method = 0;
  double NetPercent = 0.001; // its low half is written
  std::int64_t PerUnitRate = 10;
  std::uint8_t Approximate = 0;
};
struct FDaily : FInvoice {
  double DateOfSale = kFixtureDate;
  std::uint8_t ReportType = 1;
  FEntity Issuer{.Name = "Issuer"};
  std::vector<FRegLine> Lines{FRegLine{}};
};
struct FSimpleLine {
  std::string Name = "Item", Unit = "szt";
  FQuantity Quantity;
  std::int64_t Price = 12300;
  double Discount = 0;
  std::string Symbol = "S"; // margin lines only
  double TaxRate = 0;       // margin lines only
};
struct FReceipt : FSale {
  std::vector<FSimpleLine> Lines{FSimpleLine{}};
};
struct FMargin : FSale {
  std::vector<FSimpleLine> Lines{FSimpleLine{}};
  std::uint8_t FlagZeroRate = 1;
};
struct FSub {
  std::string Unit = "szt";
  FQuantity Quantity{1, 1};
  std::uint8_t CalcByte = 0;
  std::int64_t NetPrice = 100000, GrossPrice = 123000;
  double TaxRate = 23;
  std::int64_t NetValue = 100000, TaxValue = 23000, GrossValue = 123000;
  double Discount = 0;
};
struct FCrtLine {
  std::string Name = "Widget", Title = "price";
  FSub Before, After;
};
struct FCrt : FInvoice {
  FEntity CISeller{.Name = "Seller"}, CIPurchaser;
  std::string CISerialNo = "FV 1/2007";
  double CIDateOfIssue = kFixtureDate, CIDateOfSale = kFixtureDate;
  std::uint8_t CIContinuous = 1;
};
struct FCrtNote : FCrt {
  FEntity Issuer{.Name = "Issuer"}, Recipient{.Name = "Recipient"};
  std::string Incorrect = "wrong", Corrected = "right";
};
struct FCrtInvoice : FCrt {
  std::string Settlement = "settled";
  std::vector<FCrtLine> Lines{FCrtLine{}};
};
struct FPayment : FDocument {
  std::uint8_t PrintWithParent = 1;
  std::string Remitter = "Remitter";
  std::uint8_t RemitterFromParent = 0;
  std::string Recipient = "Recipient";
  std::uint8_t RecipientFromParent = 0;
  std::int64_t Amount = 500000;
  std::uint8_t AmountFromParent = 0;
};
struct FRemittance : FPayment {
  std::uint8_t Mode = 1;
  std::string RemittersAccount = "111", RecipientsAccount = "222";
  std::uint8_t Transaction = 0, Purpose = 1;
};

// Records in the layout of `versign`.
std::string CurrencyRecord(const FCurrency& c, std::string_view versign);
std::string ProductRecord(const FProduct& p, std::string_view versign);
std::string QuantityRecord(const FQuantity& q, std::string_view versign);
std::string EntityRecord(const FEntity& e, std::string_view versign);
std::string PaymentTermsRecord(const FPaymentTerms& t, std::string_view versign);
std::string RegularInvoiceRecord(const FRegular& d, std::string_view versign);
std::string RRInvoiceRecord(const FRR& d, std::string_view versign);
std::string DailyReportRecord(const FDaily& d, std::string_view versign);
std::string ReceiptRecord(const FReceipt& d, std::string_view versign);
std::string MarginInvoiceRecord(const FMargin& d, std::string_view versign);
std::string CrtNoteRecord(const FCrtNote& d, std::string_view versign);
std::string CrtInvoiceRecord(const FCrtInvoice& d, std::string_view versign);
std::string PaymentReceiptRecord(const FPayment& d, std::string_view versign);
std::string RemittanceRecord(const FRemittance& d, std::string_view versign);

// A document of "invoices.dat": its type byte, then its record.
std::string Typed(std::uint8_t type, std::string_view record);

// A container stream: signature, count, reserved bytes from "QM160KWZ07", then the records.
std::string ContainerFile(std::string_view versign, std::uint16_t count, const std::vector<std::string>& records);
inline std::string ContainerFile(std::string_view versign, const std::vector<std::string>& records) {
  return ContainerFile(versign, static_cast<std::uint16_t>(records.size()), records);
}

// One document of every type for `versign` (payment documents only from "QM180KWZ08"), with a KP
// and a form attached to the first invoice in files that store positions.
std::vector<std::string> EveryDocument(std::string_view versign);
std::string EveryDocumentFile(std::string_view versign);

// An old backup archive: its signature, the four presence bytes, the date, then the sections given.
std::string Archive(const std::uint8_t (&present)[4], double date, const std::vector<std::string>& sections,
                    std::string_view signature = "QM150KWZ06BCK");

// The 13 known signatures, oldest first.
const std::vector<std::string>& FixtureSignatures();

} // namespace tvx::legacy::testing

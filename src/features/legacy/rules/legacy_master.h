// The old master-data records and the small records documents embed: currency, product, quantity,
// party and payment terms.
#pragma once

#include "features/legacy/rules/legacy_base.h"
#include "features/legacy/rules/legacy_calc.h"

#include <cstdint>
#include <string>

class TLegacy_BasicDocument;
class TLegacy_SaleDocument;

enum TLegacy_CalculationBase : std::uint8_t { cbUndefined = 0, cbNet = 1, cbGross = 2 };
enum TLegacy_EntityType : std::uint8_t { ecUndefined = 0, ecEntity = 1, ecPerson = 2 };
enum TLegacy_PaymentTiming : std::uint8_t { ptmDate = 0, ptmDay = 1, ptmWeek = 2, ptmMonth = 3 };
enum TLegacy_PaymentType : std::uint8_t {
  ptCash = 0,
  ptAccount = 1,
  ptPaidInCash = 2,
  ptAccountSettled = 3,
  ptCreditCard = 4,
  ptUponDelivery = 5,
  ptCompensation = 6,
  ptSkip = 7
};
enum TLegacy_Who : std::uint8_t { whoUnknown = 0, whoDrawer = 1, whoRecipient = 2 };

// 2000-01-01, the identity document date of a new party.
inline constexpr TDateTime kLegacyDefaultIDDate = 36526.0;

// The calculation-base byte: 0 net, 1 gross, anything else undefined.
TLegacy_CalculationBase Legacy_ReadCalculationBase(TLegacy_Stream& stream);

class TLegacy_CurrencyData : public TLegacy_BasicDataObject {
public:
  std::string GetIDKey() const override { return FName; }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // The sign, or the ISO code when there is none.
  const std::string& Abbreviation() const { return FSign.empty() ? FISOCode : FSign; }

  std::string FName;
  std::string FSign;
  std::string FISOCode;
  std::string FSingleForm;
  std::string F24Form;
  std::string F59Form;
  std::string FEnglishSingular;
  Currency FExchangeRate;
  std::int32_t FExchangeDenominator = 1;
};

class TLegacy_Product : public TLegacy_BasicDataObject {
public:
  std::string GetIDKey() const override { return FName; }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;

  // A product keeps its prices positive; a line keeps them as given.
  virtual void SetNetPrice(Currency price) { FNetPrice = AbsCurr(price); }
  virtual void SetGrossPrice(Currency price) { FGrossPrice = AbsCurr(price); }
  // 0 or more, -1 exempt or -2 not applicable; any other negative rate becomes 0.
  virtual void SetTaxRate(double rate);
  virtual void SetDiscount(double discount);
  // Recomputes the price that is not given from the one that is.
  virtual void CrossCalcPrices(TLegacy_CalculationBase prior);

  std::string FName;
  std::string FSymbol;
  std::string FUnitType;
  double FDiscount = 0;
  Currency FNetPrice;
  Currency FGrossPrice;
  double FTaxRate = 0;
  TLegacy_CalculationBase FCalcBy = cbUndefined;
};

class TLegacy_ProductQuantity : public TLegacy_BasicDataObject {
public:
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // Files before "QM161KWZ07" hold a bare number: a plain quantity.
  void LoadValueOrRecord(TLegacy_Stream& stream, std::string_view versign);

  double SetFromString(std::string_view text, char decimalSeparator);
  // A number, or hours and minutes around exactly one colon.
  static double StringToValue(std::string_view text, char decimalSeparator);
  static std::string ValueToString(double value, bool decimal, const TLegacy_NumberFormat& format);
  static bool IsTimeString(std::string_view text);
  std::string AsString(const TLegacy_NumberFormat& format) const { return ValueToString(FValue, FIsDecimal, format); }

  bool FIsDecimal = true;
  double FValue = 0;
};

class TLegacy_Entity : public TLegacy_BasicDataObject {
public:
  std::string GetIDKey() const override { return FName; }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  void SetDiscount(double discount);

  // The address on one line: CR becomes ",", LF a space.
  std::string GetOneLineAddress() const;
  // Name, ", " and the one-line address, trimmed: a payment document's remitter or recipient.
  std::string GetPaymentDocString() const;
  // The party's role in the document.
  TLegacy_Who WhoAmI(const TLegacy_BasicDocument* document) const;

  std::string FName;
  std::string FNip;
  std::string FAddress;
  std::string FPhone;
  std::string FAccount;
  std::string FRegon;
  std::string FKRS;
  std::string FPESEL;
  std::string FIDNo;
  std::string FIDIssuer;
  TDateTime FIDDate = kLegacyDefaultIDDate;
  TLegacy_EntityType FCategory = ecPerson;
  std::string FExtResource;
  std::string FComment;
  double FDiscount = 0;
};

class TLegacy_PaymentTerms : public TLegacy_BasicDataObject {
public:
  TLegacy_PaymentTerms();
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // The due date the terms give for the document.
  static TDateTime GetAbsoluteDate(const TLegacy_SaleDocument& document);

  TLegacy_PaymentTiming FTiming = ptmDate;
  std::int32_t FTimingCount = 1;
  TDateTime FDate = 0;
  TLegacy_PaymentType FPaymentType = ptSkip;
};

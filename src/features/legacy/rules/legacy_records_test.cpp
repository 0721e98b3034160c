// Tests of the old records of every version: master data, documents, lines and their values.
#include "features/legacy/rules/legacy_documents.h"
#include "features/legacy/rules/legacy_files.h"
#include "features/legacy/rules/testing/legacy_fixture_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tvx::legacy::testing;

namespace {

// Shortens the expected amounts. A Currency's raw value counts ten-thousandths, so C(1.5) equals a
// raw 15000 in the fixture records.
Currency C(double value) { return Currency(static_cast<long double>(value)); }

// Documents find their currencies in a container of the default currencies.
class LegacyRecords : public ::testing::Test {
protected:
  // Runs after the members are built, so the scope already points at the container when the
  // default currencies are put into it.
  LegacyRecords() { FCurrencies.SetDefault(); }

  // Loads a new T from the bytes and demands that the whole record was consumed. A field read in
  // the wrong version, or missed, shows up here as left-over bytes even if no test looks at that
  // field.
  template <typename T>
  std::unique_ptr<T> Read(const std::string& bytes, std::string_view versign) {
    auto record = std::make_unique<T>();
    TLegacy_Stream stream(bytes);
    record->LoadFromStream(stream, versign);
    // An EXPECT and not an ASSERT, because the function has to return the record in either case.
    EXPECT_TRUE(stream.AtEnd()) << versign << ": " << stream.Remaining() << " bytes left";
    return record;
  }

  // Passes when loading throws ELegacy_InvalidStreamFormat with the fault in its message. An
  // exception of another type is not caught here and fails the test in the framework.
  template <typename T>
  void ExpectRefused(const std::string& bytes, std::string_view versign, std::string_view fault) {
    T record;
    TLegacy_Stream stream(bytes);
    try {
      record.LoadFromStream(stream, versign);
      ADD_FAILURE() << fault << " accepted";
    } catch (const ELegacy_InvalidStreamFormat& e) {
      EXPECT_NE(e.Message().find(fault), std::string::npos) << e.Message();
    }
  }

  // Must stay declared before FScope, which takes its address. Members are destroyed in reverse
  // order, so the scope ends while the container still exists.
  TLegacy_CurrencyContainer FCurrencies;
  TLegacy_GlobalContainersScope FScope{nullptr, &FCurrencies, nullptr, nullptr};
};

TEST_F(LegacyRecords, CurrencyRecordGainsItsDenominatorIn161) {
  // The rate is raw, so 15000 stands for 1.5 per 100 units.
  const FCurrency huf{.ISOCode = "HUF", .Rate = 15000, .Denominator = 100};
  const std::string old = CurrencyRecord(huf, "QM160KWZ07");
  const std::string newer = CurrencyRecord(huf, "QM161KWZ07");
  // The four bytes are the denominator's 32-bit integer, the one difference between the two
  // layouts.
  EXPECT_EQ(newer.size(), old.size() + 4);
  EXPECT_EQ(Read<TLegacy_CurrencyData>(old, "QM160KWZ07")->FExchangeDenominator, 1);
  const auto currency = Read<TLegacy_CurrencyData>(newer, "QM161KWZ07");
  EXPECT_EQ(currency->FExchangeDenominator, 100);
  EXPECT_EQ(currency->FExchangeRate, C(1.5));
  // The fixture's sign "E" wins over the ISO code "HUF".
  EXPECT_EQ(currency->Abbreviation(), "E");
}

// Each version-gated field, per class: present from its signature on, absent before.
TEST_F(LegacyRecords, ReadEachVersionsFields) {
  // One row per field: a signature from which it is stored, and a reader that tells whether the
  // stored value arrived.
  struct Gate {
    const char* Field;
    const char* From;
    std::function<bool(std::string_view)> Present; // reads a record of the version, tells the field
    const char* Until = nullptr;                   // the first version without it
  };
  // Each reader looks for a value that differs from the one the field has when it is not stored;
  // otherwise an absent field would pass as present. That is why the RR fund rounding is tested
  // negated: without a stored value the flag is true. The lambdas call the fixture's Read, so they
  // may not outlive the test.
  const Gate gates[] = {
      {"product discount", "QM161KWZ07",
       [&](std::string_view v) {
         return Read<TLegacy_Product>(ProductRecord({.Discount = 0.25}, v), v)->FDiscount == 0.25;
       }},
      {"party remarks", "QM1201KW06",
       [&](std::string_view v) { return Read<TLegacy_Entity>(EntityRecord({}, v), v)->FComment == "remark"; }},
      {"party discount", "QM161KWZ07",
       [&](std::string_view v) { return Read<TLegacy_Entity>(EntityRecord({}, v), v)->FDiscount == 0.05; }},
      {"payment timing", "QM151KWZ07",
       [&](std::string_view v) { return Read<TLegacy_PaymentTerms>(PaymentTermsRecord({}, v), v)->FTiming == ptmDay; }},
      {"embedded transfer form", "QM140KWZ06",
       [&](std::string_view v) {
         // This field has both bounds: it appears with QM140KWZ06 and is gone again from
         // QM180KWZ08.
         FRegular d;
         d.OldForm.Title = "embedded";
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(d, v), v)->FOldRemittanceForm.FTitle == "embedded";
       },
       "QM180KWZ08"},
      {"invoice comment", "QM110KWZ06",
       [&](std::string_view v) {
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord({}, v), v)->FComment == "comment";
       }},
      {"territoriality", "QM120KWZ06",
       [&](std::string_view v) {
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord({}, v), v)->FTerritoriality == itrEU;
       }},
      {"invoice currency", "QM120KWZ06",
       [&](std::string_view v) {
         FRegular d;
         d.ISOCode = "EUR";
         // Before this gate the invoice takes the first currency of the container, so the pointer
         // can be followed in old versions too and the comparison with "EUR" is simply false.
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(d, v), v)->FCurrencyRecord->FISOCode == "EUR";
       }},
      {"invoice denominator", "QM161KWZ07",
       [&](std::string_view v) {
         FRegular d;
         d.Denominator = 100;
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(d, v), v)->FExchangeDenominator == 100;
       }},
      {"invoice discount", "QM161KWZ07",
       [&](std::string_view v) {
         const auto invoice = Read<TLegacy_RegularInvoice>(RegularInvoiceRecord({}, v), v);
         return invoice->FDiscount == 0.1 && invoice->FDiscountType == disTotal;
       }},
      {"attachment positions", "QM180KWZ08",
       [&](std::string_view v) {
         FRegular d;
         d.KW = 4;
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(d, v), v)->FKWIndex == 4;
       }},
      {"continuous sale", "QM120KWZ06",
       [&](std::string_view v) {
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord({}, v), v)->FContinuousSale;
       }},
      {"recipient note", "QM1401KW06",
       [&](std::string_view v) {
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord({}, v), v)->FRecipientNote == rnAcceptance;
       }},
      {"partial payments", "QM150KWZ06",
       [&](std::string_view v) {
         return Read<TLegacy_RegularInvoice>(RegularInvoiceRecord({}, v), v)->FPartialPayments == ppDownpayment;
       }},
      {"line discount and quantity record", "QM161KWZ07",
       [&](std::string_view v) {
         FRegular d;
         d.Lines[0].Product.Discount = 0.5;
         d.Lines[0].Quantity.Decimal = 0;
         const auto invoice = Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(d, v), v);
         const TLegacy_RegInvoiceRecord* line = invoice->FProducts.getFirst();
         // Two facts share this row, so both have to change at the same signature. A quantity from
         // an older file is decimal, so a false flag proves that the flag itself was read.
         return line->FDiscount == 0.5 && !line->FQuantity.FIsDecimal;
       }},
      {"RR fund fields", "QM181XAR09",
       [&](std::string_view v) { return Read<TLegacy_RRInvoice>(RRInvoiceRecord({}, v), v)->FCompensateFund; }},
      {"RR fund rounding", "QM182XAR09",
       [&](std::string_view v) { return !Read<TLegacy_RRInvoice>(RRInvoiceRecord({}, v), v)->FApproximateFundAmount; }},
      {"receipt line discount", "QM161KWZ07",
       [&](std::string_view v) {
         FReceipt d;
         d.Lines[0].Discount = 0.2;
         return Read<TLegacy_Receipt>(ReceiptRecord(d, v), v)->FProducts.getFirst()->FDiscount == 0.2;
       }},
      {"corrected continuous sale", "QM120KWZ06",
       [&](std::string_view v) { return Read<TLegacy_CrtNote>(CrtNoteRecord({}, v), v)->FCIContinuousSale; }},
      {"correcting side discount", "QM161KWZ07",
       [&](std::string_view v) {
         FCrtInvoice d;
         d.Lines[0].Before.Discount = 0.3;
         // Index 0 is the side before the correction, index 1 the side after it.
         return Read<TLegacy_CrtInvoice>(CrtInvoiceRecord(d, v), v)->FProducts.getFirst()->FSubrecords[0].FDiscount ==
                0.3;
       }},
  };
  // Every signature meets every gate, so each field is checked on both sides of its boundary, and
  // Read checks the record's length each time.
  for (const std::string& versign : FixtureSignatures()) {
    for (const Gate& gate : gates) {
      // Present means from From on and, where Until is set, before Until. The embedded form is
      // thus expected in QM150KWZ06 but not in QM180KWZ08.
      const bool expected = Legacy_RequireFileVersion(gate.From, versign) &&
                            !(gate.Until && Legacy_RequireFileVersion(gate.Until, versign));
      EXPECT_EQ(gate.Present(versign), expected) << gate.Field << " in " << versign;
    }
  }
  // The classes without gates read whole in every version.
  for (const std::string& versign : FixtureSignatures()) {
    // The results are dropped on purpose: the check is the one inside Read, that no bytes are left
    // and nothing is thrown.
    Read<TLegacy_DailyReport>(DailyReportRecord({}, versign), versign);
    Read<TLegacy_MarginInvoice>(MarginInvoiceRecord({}, versign), versign);
    Read<TLegacy_CrtInvoice>(CrtInvoiceRecord({}, versign), versign);
  }
}

TEST_F(LegacyRecords, OldInvoicesTakeTheHomeCurrency) {
  const auto invoice = Read<TLegacy_RegularInvoice>(RegularInvoiceRecord({}, "QM110KWZ06"), "QM110KWZ06");
  // The home currency is the first one in the container, and the invoice points at that very
  // object rather than at a copy.
  EXPECT_EQ(invoice->FCurrencyRecord, FCurrencies.getFirst());
  EXPECT_EQ(invoice->FDiscount, 0);
  EXPECT_EQ(invoice->FKPIndex, -1);
  // Without a currency container there is none to take.
  TLegacy_GlobalContainersScope none(nullptr, nullptr, nullptr, nullptr);
  // The inner scope hides the fixture's container until the end of the test. The invoice must
  // still load, with a null currency, so code that follows FCurrencyRecord has to expect null.
  EXPECT_EQ(Read<TLegacy_RegularInvoice>(RegularInvoiceRecord({}, "QM110KWZ06"), "QM110KWZ06")->FCurrencyRecord,
            nullptr);
}

TEST_F(LegacyRecords, RRFundPercentKeepsTheDefaultsHighHalf) {
  FRR fields;
  fields.NetPercent = 0.001;
  // A raw value: 25 ten-thousandths, or 0.0025 per unit.
  fields.PerUnitRate = 25;
  const auto rr = Read<TLegacy_RRInvoice>(RRInvoiceRecord(fields, "QM181XAR09"), "QM181XAR09");
  EXPECT_EQ(rr->FFundNetPercent, 0.001);
  EXPECT_EQ(rr->FFundPerUnitRate.Raw(), 25);
  EXPECT_EQ(rr->FFund, afCereal);
  EXPECT_TRUE(rr->FApproximateFundAmount); // not stored before 182
  // A file from before the fund fields: the deduction is off, and the percentage and the rate per
  // unit are both 0.001.
  const auto older = Read<TLegacy_RRInvoice>(RRInvoiceRecord({}, "QM180KWZ08"), "QM180KWZ08");
  EXPECT_FALSE(older->FCompensateFund);
  EXPECT_EQ(older->FFundNetPercent, 0.001);
  EXPECT_EQ(older->FFundPerUnitRate, C(0.001));
  EXPECT_EQ(older->FFundCompensationMethod, afcmMeasUnit);
}

TEST_F(LegacyRecords, CodesFallBackOrAreRefused) {
  const std::string v = "QM182XAR09";
  // Fallbacks.
  EXPECT_EQ(Read<TLegacy_Product>(ProductRecord({.CalcByte = 1}, "QM150KWZ06"), "QM150KWZ06")->FCalcBy, cbGross);
  // 5 is no known calculation byte, and the record is still read to its end.
  EXPECT_EQ(Read<TLegacy_Product>(ProductRecord({.CalcByte = 5}, "QM150KWZ06"), "QM150KWZ06")->FCalcBy, cbUndefined);
  // The stored codes 6 and 7 are crossed against the enum's values, so both are pinned here.
  EXPECT_EQ(Read<TLegacy_PaymentTerms>(PaymentTermsRecord({.PaymentCode = 6}, v), v)->FPaymentType, ptSkip);
  EXPECT_EQ(Read<TLegacy_PaymentTerms>(PaymentTermsRecord({.PaymentCode = 7}, v), v)->FPaymentType, ptCompensation);
  EXPECT_EQ(Read<TLegacy_PaymentTerms>(PaymentTermsRecord({.Timing = 9}, v), v)->FTiming, ptmDate);
  // Four unknown codes in one record: each falls back on its own, and none of them stops the
  // fields after it from being read.
  FRegular odd;
  odd.RecipientNote = 7;
  odd.Partial = 7;
  odd.Territoriality = 9;
  odd.DiscountType = 9;
  const auto invoice = Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(odd, v), v);
  EXPECT_EQ(invoice->FRecipientNote, rnNone);
  EXPECT_EQ(invoice->FPartialPayments, ppNA);
  EXPECT_EQ(invoice->FTerritoriality, itrLocal);
  EXPECT_EQ(invoice->FDiscountType, disNone);
  // An unknown calculation byte on the side after the correction leaves no base to calculate from,
  // so the stored net value of raw 123 has to survive the load. With a known base that side is
  // recalculated, as CorrectingInvoiceTotalsPerRate shows.
  FCrtInvoice calc7;
  calc7.Lines[0].After.CalcByte = 7;
  calc7.Lines[0].After.NetValue = 123;
  const auto correction = Read<TLegacy_CrtInvoice>(CrtInvoiceRecord(calc7, v), v);
  EXPECT_EQ(correction->FProducts.getFirst()->FSubrecords[1].FCalcBy, cbUndefined);
  EXPECT_EQ(correction->FProducts.getFirst()->FSubrecords[1].FNetValue.Raw(), 123); // not recalculated

  // Refusals, each naming the fault.
  ExpectRefused<TLegacy_Entity>(EntityRecord({.Category = 3}, v), v, "party category 3");
  ExpectRefused<TLegacy_PaymentTerms>(PaymentTermsRecord({.PaymentCode = 8}, v), v, "payment mode 8");
  FRegular printedBy;
  printedBy.PrintedBy = 2;
  // One signature from before QM180KWZ08 and that one itself, so that the refusal is shown for
  // both invoice layouts.
  for (const char* sign : {"QM161KWZ07", "QM180KWZ08"}) {
    ExpectRefused<TLegacy_RegularInvoice>(RegularInvoiceRecord(printedBy, sign), sign, "printed-by code 2");
  }
  FDaily report;
  report.ReportType = 2;
  ExpectRefused<TLegacy_DailyReport>(DailyReportRecord(report, v), v, "daily report type 2");
  FRegular form;
  form.OldForm.Type = 2;
  // The older signature is needed because the embedded form is no longer stored from QM180KWZ08
  // on.
  ExpectRefused<TLegacy_RegularInvoice>(RegularInvoiceRecord(form, "QM150KWZ06"), "QM150KWZ06", "embedded form type 2");
  // The type is made valid again; otherwise the load would stop at the type and not get to the
  // recipient.
  form.OldForm.Type = 0;
  form.OldForm.Recipient = 2;
  ExpectRefused<TLegacy_RegularInvoice>(RegularInvoiceRecord(form, "QM150KWZ06"), "QM150KWZ06",
                                        "embedded form recipient 2");
}

TEST_F(LegacyRecords, LanguagesPerLayout) {
  struct Case {
    const char* Versign;
    std::int32_t Language;
    bool Accepted;
  };
  // The values sit at the edges of what is accepted. Language 2 is refused in QM161KWZ07 and
  // accepted in QM180KWZ08, where 3 and 30 fall into a gap, 31 and 33 are accepted, and 34 and -1
  // are refused.
  const Case cases[] = {{"QM161KWZ07", 1, true},  {"QM161KWZ07", 2, false},  {"QM180KWZ08", 2, true},
                        {"QM180KWZ08", 3, false}, {"QM180KWZ08", 30, false}, {"QM180KWZ08", 31, true},
                        {"QM180KWZ08", 33, true}, {"QM180KWZ08", 34, false}, {"QM180KWZ08", -1, false},
                        {"QM161KWZ07", 33, true}};
  for (const Case& c : cases) {
    FRegular d;
    d.Language = c.Language;
    // Built by hand instead of through Read, because some of the cases have to throw.
    TLegacy_RegularInvoice invoice;
    const std::string bytes = RegularInvoiceRecord(d, c.Versign);
    TLegacy_Stream stream(bytes);
    if (c.Accepted) {
      invoice.LoadFromStream(stream, c.Versign);
      EXPECT_EQ(invoice.FLanguage, c.Language);
    } else {
      EXPECT_THROW(invoice.LoadFromStream(stream, c.Versign), ELegacy_InvalidStreamFormat)
          << c.Versign << " " << c.Language;
    }
  }
}

TEST_F(LegacyRecords, ProductSettersAndCrossCalculation) {
  TLegacy_Product product;
  // -3 is neither a rate nor one of the two codes and becomes 0, while -2 below is kept.
  product.SetTaxRate(-3);
  EXPECT_EQ(product.FTaxRate, 0);
  product.SetTaxRate(-2);
  EXPECT_EQ(product.FTaxRate, -2);
  // A discount is a fraction, so 1.5 is limited to 1, the whole price.
  product.SetDiscount(1.5);
  EXPECT_EQ(product.FDiscount, 1);
  product.SetNetPrice(C(-12.5));
  EXPECT_EQ(product.FNetPrice, C(12.5));
  product.SetTaxRate(23);
  product.FNetPrice = C(10);
  // 10.00 plus 23 % is 12.30, and the base given here is remembered in FCalcBy.
  product.CrossCalcPrices(cbNet);
  EXPECT_EQ(product.FGrossPrice, C(12.3));
  EXPECT_EQ(product.FCalcBy, cbNet);
  product.FGrossPrice = C(1);
  // The other direction: 1.00 / 1.23 is 0.813, rounded to 0.81.
  product.CrossCalcPrices(cbGross);
  EXPECT_EQ(product.FNetPrice, C(0.81));
  TLegacy_RegInvoiceRecord line;
  line.SetNetPrice(C(-12.5));
  EXPECT_EQ(line.FNetPrice, C(-12.5)); // a line keeps negative prices
}

TEST_F(LegacyRecords, QuantityTexts) {
  // Local to this test; inside it the name hides the fixture's Read template.
  struct Read {
    const char* Text;
    double Value;
    bool Decimal;
  };
  // "1:90" carries 60 of its minutes into the hours, and "-2:30" loses its sign. "abc" has no
  // colon, so it counts as decimal and reads as 0.
  for (const Read& r : {Read{"1:90", 2.5, false}, {"-2:30", 2.5, false}, {"2,5", 2.5, true}, {"abc", 0, true}}) {
    TLegacy_ProductQuantity q;
    EXPECT_EQ(q.SetFromString(r.Text, ','), r.Value) << r.Text;
    EXPECT_EQ(q.FIsDecimal, r.Decimal) << r.Text;
  }
  EXPECT_FALSE(TLegacy_ProductQuantity::IsTimeString("1:2:3"));
  // Coming back at all is the point, as the huge minute count must not be worked off hour by hour.
  // Comparing the value with itself also rules out NaN, which is unequal to itself.
  EXPECT_EQ(TLegacy_ProductQuantity::StringToValue("0:1e300", '.'),
            TLegacy_ProductQuantity::StringToValue("0:1e300", '.'));
  struct Show {
    double Value;
    bool Decimal;
    const char* Text;
  };
  // Decimal comma, and a space between the thousands.
  const TLegacy_NumberFormat format{',', ' '};
  // Times show whole minutes padded to two digits. Decimal values are rounded to four places and
  // then lose their trailing zeros, so 0.12345 becomes "0,1235" and 3 has no comma.
  for (const Show& s : {Show{1.9999, false, "1:60"},
                        {1.0833, false, "1:05"},
                        {12.5, false, "12:30"},
                        {-1.5, false, "-1:30"},
                        {1234.5, true, "1 234,5"},
                        {3, true, "3"},
                        {0.12345, true, "0,1235"}}) {
    EXPECT_EQ(TLegacy_ProductQuantity::ValueToString(s.Value, s.Decimal, format), s.Text) << s.Value;
  }
}

TEST_F(LegacyRecords, DueDatesFromThePaymentTerms) {
  struct Case {
    TLegacy_PaymentTiming Timing;
    int Count;
    int Year, Month, Day;
    int DueYear, DueMonth, DueDay;
  };
  // Month ends are the difficult part: 31 January plus one month is 29 February in 2008 and 28
  // February in 2007. The 14 months from November 2008 cross two year ends, and 14 days and 2
  // weeks must agree.
  const Case cases[] = {{ptmMonth, 1, 2008, 1, 31, 2008, 2, 29},
                        {ptmMonth, 14, 2008, 11, 15, 2010, 1, 15},
                        {ptmMonth, 1, 2007, 1, 31, 2007, 2, 28},
                        {ptmDay, 14, 2008, 1, 1, 2008, 1, 15},
                        {ptmWeek, 2, 2008, 1, 1, 2008, 1, 15}};
  for (const Case& c : cases) {
    TLegacy_RegularInvoice invoice;
    invoice.FDateOfIssue = EncodeDate(c.Year, c.Month, c.Day);
    invoice.FPaymentTerms.FTiming = c.Timing;
    invoice.FPaymentTerms.FTimingCount = c.Count;
    EXPECT_EQ(TLegacy_PaymentTerms::GetAbsoluteDate(invoice), EncodeDate(c.DueYear, c.DueMonth, c.DueDay));
  }
  // With ptmDate the stored date is returned as it is, and the date of issue plays no part.
  TLegacy_RegularInvoice fixed;
  fixed.FPaymentTerms.FTiming = ptmDate;
  fixed.FPaymentTerms.FDate = 40000;
  EXPECT_EQ(TLegacy_PaymentTerms::GetAbsoluteDate(fixed), 40000);
}

TEST_F(LegacyRecords, PartyTextsAndRoles) {
  TLegacy_Entity party;
  party.FName = "Firma";
  party.FAddress = "Ulica 1\r\n00-001 Miasto";
  EXPECT_EQ(party.GetOneLineAddress(), "Ulica 1, 00-001 Miasto");
  EXPECT_EQ(party.GetPaymentDocString(), "Firma, Ulica 1, 00-001 Miasto");
  // Name and address are empty, so what remains of the joining ", " after trimming is the comma.
  EXPECT_EQ(TLegacy_Entity().GetPaymentDocString(), ",");
  TLegacy_RegularInvoice invoice;
  TLegacy_RRInvoice rr;
  TLegacy_DailyReport report;
  TLegacy_CrtNote note;
  EXPECT_EQ(invoice.FSeller.WhoAmI(&invoice), whoDrawer);
  EXPECT_EQ(invoice.FPurchaser.WhoAmI(&invoice), whoRecipient);
  // On an RR invoice the purchaser draws the document, so the roles are the reverse of those
  // above.
  EXPECT_EQ(rr.FSeller.WhoAmI(&rr), whoRecipient);
  EXPECT_EQ(rr.FPurchaser.WhoAmI(&rr), whoDrawer);
  EXPECT_EQ(report.FIssuer.WhoAmI(&report), whoDrawer);
  EXPECT_EQ(note.FRecipient.WhoAmI(&note), whoRecipient);
  // This party is not a member of the invoice, and roles go by identity, so it has none.
  EXPECT_EQ(party.WhoAmI(&invoice), whoUnknown);
}

// Adds a helper for building invoice lines without going through a stored record.
class LegacyLines : public LegacyRecords {
protected:
  // The line is created for its container and then added to it. The tests keep the returned
  // pointer to change the line afterwards and do not delete it themselves.
  TLegacy_RegInvoiceRecord* AddLine(TLegacy_RegInvoiceRecordsContainer& lines, double net, double rate, double quantity,
                                    TLegacy_CalculationBase by = cbNet) {
    auto* line = new TLegacy_RegInvoiceRecord(&lines);
    line->FName = "Widget";
    line->FUnitType = "szt";
    // The same amount goes into both price fields, and `by` decides which of them counts. A gross
    // line therefore passes its gross price as `net`.
    line->FNetPrice = C(net);
    line->FGrossPrice = C(net);
    line->FTaxRate = rate;
    line->FQuantity.FValue = quantity;
    line->FCalcBy = by;
    lines.Add(line);
    return line;
  }
};

TEST_F(LegacyLines, ValuesAndDiscounts) {
  TLegacy_RegularInvoice invoice;
  TLegacy_RegInvoiceRecord* line = AddLine(invoice.FProducts, 10, 23, 3);
  line->FDiscount = 0.5;
  // The line has a discount of 0.5, but the invoice's discount type does not apply it yet: 3 ×
  // 10.00 is 30.00, with 6.90 tax.
  EXPECT_EQ(line->GetAllValues().Net, C(30));
  EXPECT_EQ(line->GetAllValues().Tax, C(6.9));
  EXPECT_EQ(line->GetAllValues().Gross, C(36.9));
  EXPECT_EQ(line->GetDiscountedGrossPrice(), C(12.3));
  invoice.FDiscountType = disProducts;
  // With disProducts the line's own discount counts: 30.00 × 0.5 is 15.00.
  EXPECT_EQ(line->CalcNetValue(), C(15));
  EXPECT_EQ(line->GetDiscountedNetPrice(), C(5));
  invoice.FDiscountType = disTotal;
  invoice.FDiscount = 0.1;
  // With disTotal the invoice's 0.1 replaces the line's 0.5: 30.00 × 0.9 is 27.00.
  EXPECT_EQ(line->CalcNetValue(), C(27));
  TLegacy_RegInvoiceRecord* gross = AddLine(invoice.FProducts, 12.3, 23, 1, cbGross);
  invoice.FDiscountType = disNone;
  // Calculated from the gross price: 12.30 / 1.23 is 10.00, and the tax is the remaining 2.30.
  EXPECT_EQ(gross->CalcNetValue(), C(10));
  EXPECT_EQ(gross->CalcTaxAmount(), C(2.3));
  EXPECT_EQ(gross->GetDiscountedNetPrice(), C(10));
  gross->FCalcBy = cbUndefined;
  // Without a base neither price counts as given, so the result is 0 and not one of the stored
  // prices.
  EXPECT_EQ(gross->GetDiscountedNetPrice(), C(0));
  // The rate -1 is a code for exempt, so it must give no tax rather than minus one per cent.
  EXPECT_EQ(AddLine(invoice.FProducts, 10, -1, 3)->CalcTaxAmount(), C(0));
  EXPECT_EQ(AddLine(invoice.FProducts, 10, 23, 0)->CalcGrossValue(), C(0));
}

TEST_F(LegacyLines, HomeCurrencyValues) {
  TLegacy_RegularInvoice invoice;
  invoice.FExchangeRate = C(4);
  AddLine(invoice.FProducts, 10, 23, 1);
  // The exchange rate is 4, so the net 10.00 becomes 40.00 and the tax 2.30 becomes 9.20.
  EXPECT_EQ(invoice.GetTotalPLNNet(), C(40));
  EXPECT_EQ(invoice.GetTotalPLNTax(), C(9.2));
  EXPECT_EQ(invoice.FProducts.getFirst()->GetPLNNetPrice(), C(40));
  invoice.FExchangeRate = C(0);
  // A rate of 0 means that nothing is converted; multiplying by it would wipe out the total.
  EXPECT_EQ(invoice.GetTotalPLNGross(), invoice.GetTotalGross());
}

TEST_F(LegacyLines, RatesHighestFirstAndTotalsAtEach) {
  TLegacy_RegularInvoice invoice;
  // Five lines but four different rates, because 8 appears twice. The order is mixed so that the
  // sorting shows.
  for (double rate : {8.0, 23.0, 8.0, -1.0, 0.0}) AddLine(invoice.FProducts, 10, rate, 1);
  TLegacy_RegInvoiceRecordsContainer& lines = invoice.FProducts;
  ASSERT_EQ(lines.GetTaxRateCount(), 4);
  // The exempt code -1 sorts as a number and so comes after 0.
  const double expected[] = {23, 8, 0, -1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines.GetTaxRates(i), expected[i]);
  // An index past the end gives 0, which is also a valid rate, so callers have to go by
  // GetTaxRateCount.
  EXPECT_EQ(lines.GetTaxRates(4), 0);
  // Index 1 is the 8 % rate, and its two lines of 10.00 add up to 20.00 with 1.60 tax.
  EXPECT_EQ(lines.GetTotalValuesAtRate(1).Net, C(20));
  EXPECT_EQ(lines.GetTotalValuesAtRate(1).Tax, C(1.6));
  EXPECT_EQ(lines.GetTotalValuesAtRate(9).Net, C(0));
  EXPECT_EQ(invoice.GetTotalNet(), C(50));
  EXPECT_TRUE(lines.GetComplete());
  // A unit made of spaces counts as missing, and one such line makes the whole container
  // incomplete.
  lines.getFirst()->FUnitType = "  ";
  EXPECT_FALSE(lines.GetComplete());
  // With no lines there is nothing missing, so an empty container is complete.
  EXPECT_TRUE(TLegacy_RegularInvoice().FProducts.GetComplete());
}

TEST_F(LegacyLines, BalancesAndPayableAmount) {
  TLegacy_RegularInvoice invoice;
  AddLine(invoice.FProducts, -50, 0, 1);
  // The balance drops the sign of the total, while the payable amount keeps it.
  EXPECT_EQ(invoice.GetGrossBalance(), C(50));
  EXPECT_EQ(invoice.GetPayableAmount(), C(-50));
  std::vector<std::string> names;
  EXPECT_EQ(invoice.GetProductNames(names), 1);
  // \xB3 is a single byte of the old 8-bit text. A hex escape runs on over any hex digits after
  // it, so it can be followed directly by "o" but not by a letter from a to f. The search below
  // ignores the case of the "Z".
  invoice.FProducts.getFirst()->FName = "Kawa Z\xB3ota";
  EXPECT_TRUE(invoice.ContainsProduct("z\xB3ot"));
  EXPECT_FALSE(invoice.ContainsProduct("herbata"));
}

TEST_F(LegacyRecords, PaymentDocumentsTakeTheInvoicesValues) {
  TLegacy_RegularInvoice invoice;
  // The second default currency, so that the form cannot get the right one merely by falling back
  // to the first.
  invoice.FCurrencyRecord = FCurrencies.getPointer(1);
  invoice.FPurchaser.FName = "Kupiec";
  invoice.FPurchaser.FAddress = "A\r\nB";
  invoice.FSeller.FName = "Sprzedawca";
  invoice.FSeller.FAccount = "123";
  auto* line = new TLegacy_RegInvoiceRecord(&invoice.FProducts);
  // A negative total shows that the form takes the balance, 120.00, and not the signed amount.
  line->FNetPrice = C(-120);
  line->FCalcBy = cbNet;
  line->FQuantity.FValue = 1;
  invoice.FProducts.Add(line);

  TLegacy_RemittanceForm form;
  form.FAmountFromParent = true;
  form.FRecipientFromParent = true;
  ASSERT_TRUE(invoice.Attach(&form));
  EXPECT_EQ(form.GetAmount(), C(120));
  EXPECT_EQ(form.GetCurrencyRecord(), FCurrencies.getPointer(1));
  EXPECT_EQ(form.GetTransactionType(), ttIncoming); // the balance is never negative
  EXPECT_EQ(form.GetRecipientsAccount(), "123");
  // Detaching copies the invoice's values into the form and clears the from-parent flags, so the
  // checks below still find the same amount, currency and account without a parent.
  EXPECT_TRUE(invoice.Detach(&form));
  EXPECT_EQ(form.Parent(), nullptr);
  EXPECT_EQ(form.GetAmount(), C(120));
  EXPECT_EQ(form.GetCurrencyRecord(), FCurrencies.getPointer(1));
  EXPECT_EQ(form.FRecipientsAccount, "123");
  EXPECT_FALSE(form.FAmountFromParent);

  TLegacy_PaymentReceipt kp;
  kp.FRemitterFromParent = true;
  TLegacy_PaymentReceipt kw;
  // The type is set before attaching, because it decides which slot of the invoice the receipt
  // takes.
  kw.SetDocumentType(dtCashOut);
  kw.FRemitterFromParent = true;
  ASSERT_TRUE(invoice.Attach(&kp));
  ASSERT_TRUE(invoice.Attach(&kw));
  // Money paid in comes from the purchaser, money paid out from the seller. The seller has no
  // address, so its text ends with the comma.
  EXPECT_EQ(kp.GetRemitter(), "Kupiec, A, B");
  EXPECT_EQ(kw.GetRemitter(), "Sprzedawca,");
  EXPECT_GT(kp.GetBalanceValue().Raw(), 0);
  EXPECT_LT(kw.GetBalanceValue().Raw(), 0);
  // A receipt cannot be turned into a remittance; the setter leaves the type as it was.
  kw.SetDocumentType(dtRemittance);
  EXPECT_EQ(kw.FDocumentType, dtCashOut);
  // The transfer form was detached above, so the two receipts are what is left.
  EXPECT_EQ(invoice.GetAttachedCount(), 2);
  // Each slot holds one document: a new KP detaches the old one, freezing its values.
  TLegacy_PaymentReceipt second;
  ASSERT_TRUE(invoice.Attach(&second));
  EXPECT_EQ(invoice.FKP, &second);
  EXPECT_EQ(kp.Parent(), nullptr);
  EXPECT_EQ(kp.FRemitter, "Kupiec, A, B");
  TLegacy_PaymentReceipt typeTen;
  // Written straight into the field, past SetDocumentType, to offer Attach a type it has no slot
  // for.
  typeTen.FDocumentType = dtDailyReport;
  EXPECT_FALSE(invoice.Attach(&typeTen));
  EXPECT_TRUE(invoice.DetachAll());
  EXPECT_EQ(invoice.GetAttachedCount(), 0);
}

TEST_F(LegacyRecords, AttachingElsewhereLeavesTheFirstInvoice) {
  // Declared outside the block so that it outlives both invoices.
  TLegacy_PaymentReceipt slip;
  {
    TLegacy_RegularInvoice first;
    TLegacy_RegularInvoice second;
    ASSERT_TRUE(first.Attach(&slip));
    // Attaching to the second invoice has to empty the first one's slot, or two invoices would
    // point at one slip.
    ASSERT_TRUE(second.Attach(&slip));
    EXPECT_EQ(first.FKP, nullptr);
    EXPECT_EQ(slip.Parent(), &second);
  }
  // Both invoices are gone, and the slip must not keep a pointer to a destroyed parent.
  EXPECT_EQ(slip.Parent(), nullptr);
  // Freeing an attached slip takes it out of its invoice.
  TLegacy_RegularInvoice invoice;
  auto* freed = new TLegacy_PaymentReceipt;
  invoice.Attach(freed);
  // The other direction: the slip goes first and has to clear the invoice's slot, which would
  // otherwise point at freed memory.
  delete freed;
  EXPECT_EQ(invoice.FKP, nullptr);
}

TEST_F(LegacyRecords, UnknownCurrencyCodesMakeOneSubstitute) {
  const int before = FCurrencies.Count();
  FRegular d;
  d.ISOCode = "XYZ";
  d.ExchangeRate = 12345;
  d.Denominator = 10;
  const auto first = Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(d, "QM180KWZ08"), "QM180KWZ08");
  // The code is matched without regard to case, so the second invoice finds the substitute made
  // for the first. Its different rate does not change that substitute, which keeps the raw 12345.
  d.ISOCode = "xyz";
  d.ExchangeRate = 99999;
  const auto second = Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(d, "QM180KWZ08"), "QM180KWZ08");
  EXPECT_EQ(FCurrencies.Count(), before + 1);
  ASSERT_EQ(first->FCurrencyRecord, second->FCurrencyRecord);
  EXPECT_EQ(first->FCurrencyRecord->FName, "XYZ");
  EXPECT_EQ(first->FCurrencyRecord->FExchangeRate.Raw(), 12345);
  EXPECT_EQ(first->FCurrencyRecord->FExchangeDenominator, 10);
  // A known code in lower case finds the default currency, and no substitute is made.
  d.ISOCode = "eur";
  EXPECT_EQ(Read<TLegacy_RegularInvoice>(RegularInvoiceRecord(d, "QM180KWZ08"), "QM180KWZ08")->FCurrencyRecord,
            FCurrencies.getPointer(1));
}

TEST_F(LegacyRecords, RRFundDeduction) {
  TLegacy_RRInvoice rr;
  auto* line = new TLegacy_RegInvoiceRecord(&rr.FProducts);
  line->FNetPrice = C(2);
  line->FCalcBy = cbNet;
  line->FTaxRate = 7;
  line->FQuantity.FValue = 1000;
  rr.FProducts.Add(line);
  // 1000 × 2.00 plus 7 % is 2140.00, and nothing is deducted while the fund is off.
  EXPECT_EQ(rr.GetCompensatedTotalGross(), C(2140));
  rr.FCompensateFund = true;
  rr.FFundPerUnitRate = C(0.0015);
  rr.FApproximateFundAmount = false;
  // By unit: 1000 × 0.0015 is 1.50. With rounding on, below, it becomes 2.00, and 2138.00 is left
  // to pay.
  EXPECT_EQ(rr.GetCompensationValue(), C(1.5));
  rr.FApproximateFundAmount = true;
  EXPECT_EQ(rr.GetCompensationValue(), C(2));
  EXPECT_EQ(rr.GetPayableAmount(), C(2138));
  rr.FFundCompensationMethod = afcmNetValue;
  rr.FFundNetPercent = 0.0025;
  rr.FApproximateFundAmount = false;
  // By net value: 2000.00 × 0.0025 is 5.00.
  EXPECT_EQ(rr.GetCompensationValue(), C(5));
  EXPECT_EQ(rr.GetCompensationPLNValue(), C(5));
  // The balance is the full gross total without the fund's deduction, and negative because the
  // document is
  EXPECT_EQ(rr.GetGrossBalance(), C(-2140)); // issued by the buyer
  EXPECT_EQ(rr.GetCustomer(), &rr.FSeller);
}

TEST_F(LegacyRecords, CorrectingInvoiceTotalsPerRate) {
  FCrtInvoice d;
  d.DiscountType = 0;
  // Amounts are raw: 100000 is 10.00. The side before the correction keeps its stored values:
  // 10.00 net, 2.30 tax and 12.30 gross.
  d.Lines[0].Before = FSub{
      .CalcByte = 0, .NetPrice = 100000, .TaxRate = 23, .NetValue = 100000, .TaxValue = 23000, .GrossValue = 123000};
  // The values are stored as 0 to show that loading recalculates this side from its net price.
  d.Lines[0].After =
      FSub{.CalcByte = 0, .NetPrice = 100000, .TaxRate = 8, .NetValue = 0, .TaxValue = 0, .GrossValue = 0};
  const auto correction = Read<TLegacy_CrtInvoice>(CrtInvoiceRecord(d, "QM182XAR09"), "QM182XAR09");
  TLegacy_CrtInvoiceRecordsContainer& lines = correction->FProducts;
  // Side 1 is recalculated after reading: 10.00 at 8 %.
  EXPECT_EQ(lines.getFirst()->FSubrecords[1].FGrossValue, C(10.8));
  ASSERT_EQ(lines.GetTaxRateCount(), 2);
  EXPECT_EQ(lines.GetTaxRates(0), 23);
  EXPECT_EQ(lines.GetTaxRates(1), 8);
  // Totals are after minus before. The 23 % rate occurs only on the side before, so its 10.00 net
  // and 12.30 gross count as negative.
  EXPECT_EQ(lines.GetTotalValuesAtRate(0).Net, C(-10));
  EXPECT_EQ(lines.GetTotalValuesAtRate(0).Gross, C(-12.3));
  EXPECT_EQ(lines.GetTotalValuesAtRate(1).Net, C(10));
  EXPECT_EQ(lines.GetTotalValuesAtRate(1).Tax, C(0.8));
  // 10.80 after minus 12.30 before. The line's third subrecord holds the same difference.
  EXPECT_EQ(correction->GetTotalGross(), C(-1.5));
  EXPECT_EQ(lines.getFirst()->FSubrecords[2].FGrossValue, C(-1.5));
  EXPECT_EQ(correction->GetPayer(), &correction->FCISeller); // the total is below 0
  EXPECT_TRUE(lines.GetComplete());
}

TEST_F(LegacyRecords, SimplifiedDocumentsTotals) {
  FMargin d;
  // Two lines, 2 × 1.00 at the fixture's own rate and 1 × 2.00 at 23 %. The total is 4.00, of
  // which 2.00 falls under the zero rate.
  d.Lines.assign(2, FSimpleLine{});
  d.Lines[0].Price = 10000;
  d.Lines[0].Quantity.Value = 2;
  d.Lines[1].Price = 20000;
  d.Lines[1].TaxRate = 23;
  d.Lines[1].Quantity.Value = 1;
  const auto margin = Read<TLegacy_MarginInvoice>(MarginInvoiceRecord(d, "QM160KWZ07"), "QM160KWZ07");
  EXPECT_EQ(margin->FProducts.GetTotalValue(), C(4));
  EXPECT_EQ(margin->FProducts.GetTotalValueAtZeroRate(), C(2));
  // A margin invoice shows no tax, even with a line at 23 %.
  EXPECT_EQ(margin->GetTotalTax(), C(0));
  EXPECT_TRUE(margin->FFlagZeroRate);
  // QM160KWZ07 stores a bare quantity without the flag, which reads as decimal.
  EXPECT_TRUE(margin->FProducts.getFirst()->FQuantity.FIsDecimal);
  FReceipt r;
  r.DiscountType = 0;
  r.ISOCode = "EUR";
  r.ExchangeRate = 40000;
  r.Lines[0].Quantity.Value = 2;
  const auto receipt = Read<TLegacy_Receipt>(ReceiptRecord(r, "QM182XAR09"), "QM182XAR09");
  // Two pieces at the fixture's price of 1.23. At a rate of 4 the total is 9.84 and a single piece
  // 4.92.
  EXPECT_EQ(receipt->GetTotalGross(), C(2.46));
  EXPECT_EQ(receipt->GetTotalPLNGross(), C(9.84));
  EXPECT_EQ(receipt->FProducts.getFirst()->GetPLNPrice(), C(4.92));
  TLegacy_CrtNote note;
  // An empty note has no payer, so callers have to expect null.
  EXPECT_EQ(note.GetPayer(), nullptr);
  EXPECT_EQ(note.GetTotalGross(), C(0));
}

TEST_F(LegacyRecords, DailyReportIgnoresTheCustomerDiscount) {
  TLegacy_DailyReport report;
  report.SetDiscountType(disTotal);
  // The customer discount is ignored rather than replaced by none, so the type set before it
  // stays.
  report.SetDiscountType(disCustomer);
  EXPECT_EQ(report.FDiscountType, disTotal);
  EXPECT_EQ(report.GetPayer(), nullptr);
  TLegacy_RegularInvoice invoice;
  invoice.SetDiscount(2);
  EXPECT_EQ(invoice.FDiscount, 1);
  // A type that does not fit a regular invoice is ignored and the initial one stays, while pro
  // forma is accepted.
  invoice.SetInvoiceType(dtDailyReport);
  EXPECT_EQ(invoice.FDocumentType, dtVatInvoice);
  invoice.SetInvoiceType(dtProFormaInvoice);
  EXPECT_EQ(invoice.FDocumentType, dtProFormaInvoice);
}

} // namespace

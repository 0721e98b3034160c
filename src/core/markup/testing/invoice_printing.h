// Tests of the printouts: a store with the built-in tables, the built-in GUI and document
// languages, a 600 dpi A4 printer, and the sample VAT invoice the golden files print.
#pragma once

#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/basics/date_time.h"
#include "core/basics/testing/read_file.h"
#include "core/basics/whole_file.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/built_in_tables.h"
#include "core/markup/invoice_script.h"
#include "core/markup/renderer_script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace tvx::print::testing {

// A4 as a 600 dpi printer reports it.
inline constexpr TPrinterSheet kA4At600Dpi{4960, 7016, 600, 600};

// A sheet of whole millimetres at 600 dpi (rounded up to the pixel so that it reads back whole).
inline TPrinterSheet SheetOfMm(double width, double height) {
  const auto px = [](double mm) { return static_cast<uint32_t>(mm / 25.4 * 600 + 0.999); };
  return {px(width), px(height), 600, 600};
}

inline void UsePrinterSheet(const TPrinterSheet& sheet) {
  tvx::Ports().Provide<TPrinterSheetSource>(kPrinterSheetSourcePort, [sheet] { return sheet; });
}

// The GUI language 0 active, the document languages 0 to 2, fresh settings, the A4 printer.
inline void SetUpPrinting() {
  ResetLanguages();
  ASSERT_TRUE(LoadEmbeddedGUILang(0, std::vector<std::int32_t>{10102, 10002, 10202}));
  for (std::int32_t code : {0, 1, 2}) ASSERT_TRUE(LoadEmbeddedDocLang(code, 10111 + code));
  RecreateSettings();
  Settings().SetGUILanguage(0);
  Settings().SetPlaceOfIssue("Warszawa");
  ASSERT_TRUE(ActivateGUILang(0));
  ASSERT_TRUE(GUILanguages().FindByCode(0)->Load());
  UsePrinterSheet(kA4At600Dpi);
}

inline void TearDownPrinting() {
  tvx::Ports().Withdraw(kPrinterSheetSourcePort);
  RecreateSettings();
  ResetLanguages();
}

// The built-in tables and the printing of SetUpPrinting.
class TPrintingTest : public tvx::data::testing::TBuiltInTablesTest {
protected:
  void SetUp() override {
    tvx::data::testing::TBuiltInTablesTest::SetUp();
    SetUpPrinting();
  }
  void TearDown() override {
    TearDownPrinting();
    tvx::data::testing::TBuiltInTablesTest::TearDown();
  }
};

// Appends a line priced by net (or by gross) at the rate, with its quantity and discount.
inline Qmdataspace::TRegInvoiceRecordBase& AddLine(Qmdataspace::TRegularInvoiceRecordsListBase& lines,
                                                   const std::string& name, int64_t priceCents, double rate,
                                                   double quantity, double discount = 0,
                                                   uint32_t calcBy = Qmdataspace::pcbNet) {
  auto& line = *dynamic_cast<Qmdataspace::TRegInvoiceRecordBase*>(lines.AddNew());
  Qmdataspace::TProduct& product = *line.Product();
  product.Name.SetValue(name);
  product.UnitType.SetValue("szt.");
  product.TaxRate.SetValue(rate);
  product.CalcBy.SetValue(calcBy);
  (calcBy == Qmdataspace::pcbNet ? product.NetPrice : product.GrossPrice).SetValue(Currency::FromCents(priceCents));
  product.RecalcPrices();
  product.Discount.SetValue(discount);
  line.QuantityPart()->Value.SetValue(quantity);
  return line;
}

// The sample: a VAT invoice in PLN by net, issued and sold on 15-12-2026, due by transfer on
// 29-12-2026; "Usługa A" 2 x 100.00 at 23 %, "Towar B" 3 x 50.00 at 8 % less 10 %.
inline void FillSampleInvoice(Qmdataspace::TRegularInvoice& invoice) {
  using namespace Qmdataspace;
  TBasicDocumentData& data = *invoice.Data();
  data.DocumentType.SetValue(ToNumber(dkVatInvoice));
  data.SerialNo.SetValue("FV/12/2026");
  data.DateOfIssue.SetValue(EncodeDate(2026, 12, 15));
  data.DuplicateDate.SetValue(EncodeDate(2026, 12, 20));
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  data.Language.SetValue(0);
  invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
  invoice.InvoiceData()->DiscountType.SetValue(3);
  invoice.SaleData()->DateOfSale.SetValue(EncodeDate(2026, 12, 15));
  TPaymentTerms& terms = *invoice.PaymentTerms();
  terms.Mode.SetValue(pmTransfer);
  terms.TimingMode.SetValue(tmFixedDate);
  terms.Date.SetValue(EncodeDate(2026, 12, 29));
  TCustomer& seller = *invoice.Seller();
  seller.Name.SetValue("Biuro Rachunkowe Nowak Sp. z o.o.");
  seller.Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
  seller.Nip.SetValue("525-000-00-01");
  TCustomer& buyer = *invoice.Purchaser();
  buyer.Name.SetValue("Hurtownia Zielińscy");
  buyer.Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
  buyer.Nip.SetValue("725-000-00-02");
  AddLine(*invoice.RecordsList(), "Usługa A", 10000, 23, 2);
  AddLine(*invoice.RecordsList(), "Towar B", 5000, 8, 3, 0.1);
}

// The sample invoice's lines new, as the grid makes them, so that they are stored with it.
inline void FillStoredSample(Qmdataspace::TRegularInvoice& invoice) {
  FillSampleInvoice(invoice);
  for (uint32_t i = 0; i < invoice.RecordsList()->Count(); ++i) invoice.RecordsList()->ItemAt(i)->SetInserted(true);
}

// A valid bank account number of a test's party.
inline constexpr const char* kIban = "PL61 1090 1014 0000 0712 1981 2874";

// The markup of the document in the copies mode with the settings' invoice template.
inline TMarkupLines PrintMarkup(const Qmdataspace::TBasicInvoice& document, int32_t mode = cmOriginal,
                                uint32_t count = 1) {
  TInvoiceScript script;
  script.Document = &document;
  script.CopiesMode = mode;
  script.CopyCount = count;
  script.SetTemplate(&Settings().InvoiceTemplate());
  TMarkupLines lines;
  EXPECT_TRUE(script.Make(lines)) << script.LastError();
  return lines;
}

// The lines as the pipeline receives them: each ended by CR LF.
inline std::string JoinedMarkup(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The markup equals the golden file of that name in testdata/, byte for byte. With
// TVX_UPDATE_GOLDEN set the file is written instead.
inline void ExpectGolden(const std::string& name, const std::vector<std::string>& lines) {
  const std::string markup = JoinedMarkup(lines);
  if (std::getenv("TVX_UPDATE_GOLDEN")) {
    WriteWholeFile(tvx::testing::TestDataPath(name), markup, 0644);
    return;
  }
  const std::string golden = tvx::testing::ReadFixture(name);
  if (golden == markup) return;
  std::size_t at = 0;
  while (at < golden.size() && at < markup.size() && golden[at] == markup[at]) ++at;
  const std::size_t from = at < 80 ? 0 : at - 80;
  ADD_FAILURE() << name << " differs at byte " << at << ":\n golden: " << golden.substr(from, 160)
                << "\n markup: " << markup.substr(from, 160);
}

} // namespace tvx::print::testing

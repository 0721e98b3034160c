// The invoice-family windows beside the regular one (receipt, margin invoice, correcting invoice
// and note, daily report, VAT RR invoice with its further data dialog) in both built-in GUI
// languages: every design text has its key and fits, every question and refusal has its text.
#include "core/translation/testing/language_fixture.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/windows/kinds/crt_invoice_wnd.h"
#include "features/invoices/windows/kinds/crt_note_wnd.h"
#include "features/invoices/windows/kinds/daily_report_wnd.h"
#include "features/invoices/windows/kinds/margin_invoice_wnd.h"
#include "features/invoices/windows/kinds/receipt_wnd.h"
#include "features/invoices/windows/kinds/rr_advanced_wnd.h"
#include "features/invoices/windows/kinds/rr_invoice_wnd.h"
#include "ui/kit/testing/language_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using namespace tvx::invoicewindows;

namespace {

// Resource ids for FindResource. In the parts table each must stand beside the part 1 of its own
// language, or a window would be checked against texts of two languages.
constexpr int kGuiPolishPart2 = 10002;
constexpr int kGuiEnglishPart2 = 10003;

// The copies frame's section of a part-2 resource, to follow a part 1.
std::string CopyHeadersSection(int resourceId) {
  // A resource that is not found reads as empty text and so ends in the same empty result as a
  // missing section.
  const std::string text(tvx::FindResource(resourceId).value_or(""));
  const std::size_t first = text.find("[COPYHEADERSFRAME]");
  if (first == std::string::npos) return {};
  // The search can start at the section's own bracket, because the line break before that bracket
  // lies outside the searched range.
  const std::size_t next = text.find("\n[", first);
  // The leading line break puts the header on a line of its own even if part 1 ends without one.
  // The + 1 keeps the section's last line break but not the next bracket: with first 100 and next
  // 250, 151 characters are taken, from 100 to 250. The last section of a resource runs to its
  // end.
  return "\r\n" + text.substr(first, next == std::string::npos ? std::string::npos : next - first + 1);
}

TEST(DocumentWindowsLanguages, TextsAndMessagesInPolishAndEnglish) {
  // Qt needs its application object before the first widget is created.
  EnsureApplication();
  // Section names with the keys looked up directly in each language, apart from the checks of the
  // windows themselves. A new question or refusal in one of these windows needs its key added here
  // to be covered.
  const std::vector<std::pair<const char*, std::vector<const char*>>> messages = {
      {kReceiptSection,
       {"PurchaserBlanksPrompt", "PurchaserBlanksWarn", "SellerBlanksPrompt", "SellerBlanksWarn",
        "ProductsBlanksPrompt", "ProductsBlanksWarn", "InvalidNIPPrompt", "ErrorNoSerialNo"}},
      {kCrtInvoiceSection,
       {"NoCorrectedSerialNoPrompt", "NoCorrectedSerialNoWarn", "PurchaserBlanksWarn", "SellerBlanksWarn",
        "ProductsBlanksWarn", "InvalidNIPPrompt", "DifferentRatesWarn", "ErrorNoSerialNo"}},
      {kCrtNoteSection,
       {"IssuerBlanksPrompt", "IssuerBlanksWarn", "AddresseeBlanksPrompt", "AddresseeBlanksWarn",
        "CrtInvoiceBlanksPrompt", "CrtInvoiceBlanksWarn", "NoIncorrectPrompt", "NoIncorrectWarn", "NoCorrectedPrompt",
        "NoCorrectedWarn", "InvalidNIPPrompt", "LCISerialNo"}},
      {kDailyReportSection, {"SellerBlanksPrompt", "SellerBlanksWarn", "ProductsBlanksPrompt", "ProductsBlanksWarn"}},
      {kRRInvoiceSection,
       {"Purchaser", "Supplier", "SupplierBlanksPrompt", "SupplierBlanksWarn", "InvalidSupplierNIPPrompt",
        "InvalidSupplierPESELPrompt", "InvalidPurchaserNIPPrompt", "ProductsBlanksWarn"}},
      {kRRAdvancedSection, {"RRAdvancedWnd", "CBRRPrintedBy"}},
      {kMarginInvoiceSection, {"LDocumentType", "CBInvoiceType"}},
      {kMarginProcedureSection, {"CBMargin"}},
  };
  // Part 2 holds the copies frame of the further data dialog.
  const std::pair<int, int> parts[] = {{kGuiPolishPart1, kGuiPolishPart2}, {kGuiEnglishPart1, kGuiEnglishPart2}};
  for (const auto& [language, second] : parts) {
    // Declared before the windows, so it is destroyed after them: each window is built, checked
    // and destroyed while its language is active.
    TActiveLanguage active(language, CopyHeadersSection(second));
    const std::string name = language == kGuiPolishPart1 ? "Polish" : "English";
    TReceiptWnd receipt;
    ExpectTextsInActiveLanguage(receipt, name + ", receipt");
    TCrtInvoiceWnd correcting;
    ExpectTextsInActiveLanguage(correcting, name + ", correcting invoice");
    TCrtNoteWnd note;
    ExpectTextsInActiveLanguage(note, name + ", correcting note");
    TDailyReportWnd daily;
    ExpectTextsInActiveLanguage(daily, name + ", daily report");
    TMarginInvoiceWnd margin;
    ExpectTextsInActiveLanguage(margin, name + ", margin invoice");
    TRRInvoiceWnd rr;
    ExpectTextsInActiveLanguage(rr, name + ", VAT RR invoice");
    TRRAdvancedWnd advanced;
    ExpectTextsInActiveLanguage(advanced, name + ", VAT RR further data");
    // Taken inside the loop, after the language was activated, so each pass looks up its own
    // language.
    const TTextLookup lookup = ActiveLanguageLookup();
    for (const auto& [section, keys] : messages)
      for (const char* key : keys) {
        // A missing key and an empty text both fail. EXPECT lets the loops go on, so one run
        // reports every gap, with its language, section and key.
        const auto text = lookup(section, key);
        EXPECT_TRUE(text && !text->empty()) << name << ": [" << section << "] lacks " << key;
      }
  }
}

} // namespace

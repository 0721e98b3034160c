// The rules of the receipt, margin, correcting, daily report and VAT RR invoice windows: frame
// rows, validation checks, control states and dictionary columns.
#include "features/invoices/rules/document_window_rules.h"

#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/stock_managing_record.h"
#include "core/docrules/dictionary_prices.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_list.h"
#include "core/objects/property_ids.h"
#include "features/documents/rules/document_service.h"
#include "features/invoices/rules/invoice_base_presenter.h"

#include <memory>

namespace tvx::invoicewindows {

using namespace Qmdataspace;
using tvx::invoicebase::TInvoiceBasePresenter;

namespace {

// Limits both conversions of the margin procedure, so a new row in the frame needs a new value
// here.
constexpr int kMarginRows = 5;
// These two values are also the row numbers of the printed-by frame. PrintedByRow turns the value
// straight into a row, so they must stay 0 and 1 in this order.
constexpr uint32_t kPrintedByPurchaser = 0;
constexpr uint32_t kPrintedBySupplier = 1;

// A part of the document that may be missing, and the section and keys of its question (while
// saving) and of its refusal (during an output).
struct TPartCheck {
  uint32_t Parts; // any of these bits
  // Both keys below are looked up in this one section.
  const char* Section;
  const char* Prompt;
  const char* Error;
};

// A missing number always refuses; then each part in the order of the table.
bool CheckMissing(uint32_t missing, const TPartCheck* first, const TPartCheck* last, TInvoiceBasePresenter& presenter) {
  // The number comes before the table and goes straight to an error, without the choice to
  // continue that other parts get while saving.
  if (missing & mpSerialNo) {
    presenter.Prompter().Error(tvx::invoicebase::kInvoiceBaseSection, "ErrorNoSerialNo");
    return false;
  }
  // The first refusal ends the loop, so later parts are not asked about. With seller and lines
  // missing from a receipt, the seller's question comes first, and the one about the lines follows
  // only if the user goes on.
  for (const TPartCheck* check = first; check != last; ++check)
    if (!presenter.ConfirmOrFail((missing & check->Parts) != 0, check->Section, check->Prompt, check->Error))
      return false;
  return true;
}

// Takes the length from the array itself, so a row added to a table is checked without a count to
// update.
template <std::size_t N>
bool CheckMissing(uint32_t missing, const TPartCheck (&checks)[N], TInvoiceBasePresenter& presenter) {
  return CheckMissing(missing, checks, checks + N, presenter);
}

// The order of the rows is the order in which the user meets the questions. The same holds for the
// tables below.
constexpr TPartCheck kReceiptChecks[] = {
    {mpPurchaser, kReceiptSection, "PurchaserBlanksPrompt", "PurchaserBlanksWarn"},
    {mpSeller, kReceiptSection, "SellerBlanksPrompt", "SellerBlanksWarn"},
    {mpLines, kReceiptSection, "ProductsBlanksPrompt", "ProductsBlanksWarn"},
};

constexpr TPartCheck kCrtInvoiceChecks[] = {
    {mpCorrectedNumber, kCrtInvoiceSection, "NoCorrectedSerialNoPrompt", "NoCorrectedSerialNoWarn"},
    {mpPurchaser, kCrtInvoiceSection, "PurchaserBlanksPrompt", "PurchaserBlanksWarn"},
    {mpSeller, kCrtInvoiceSection, "SellerBlanksPrompt", "SellerBlanksWarn"},
    {mpLines, kCrtInvoiceSection, "ProductsBlanksPrompt", "ProductsBlanksWarn"},
};

// The corrected invoice's number, seller and purchaser are one question.
constexpr TPartCheck kCrtNoteChecks[] = {
    {mpIssuer, kCrtNoteSection, "IssuerBlanksPrompt", "IssuerBlanksWarn"},
    {mpRecipient, kCrtNoteSection, "AddresseeBlanksPrompt", "AddresseeBlanksWarn"},
    {mpCorrectedNumber | mpSeller | mpPurchaser, kCrtNoteSection, "CrtInvoiceBlanksPrompt", "CrtInvoiceBlanksWarn"},
    {mpIncorrectContent, kCrtNoteSection, "NoIncorrectPrompt", "NoIncorrectWarn"},
    {mpCorrectedContent, kCrtNoteSection, "NoCorrectedPrompt", "NoCorrectedWarn"},
};

// A daily report is not checked for a purchaser.
constexpr TPartCheck kDailyReportChecks[] = {
    {mpSeller, kDailyReportSection, "SellerBlanksPrompt", "SellerBlanksWarn"},
    {mpLines, kDailyReportSection, "ProductsBlanksPrompt", "ProductsBlanksWarn"},
};

// The seller of a VAT RR invoice is its supplier, so the mpSeller bit leads to the supplier's
// messages.
constexpr TPartCheck kRRInvoiceChecks[] = {
    {mpPurchaser, kRRInvoiceSection, "PurchaserBlanksPrompt", "PurchaserBlanksWarn"},
    {mpSeller, kRRInvoiceSection, "SupplierBlanksPrompt", "SupplierBlanksWarn"},
    {mpLines, kRRInvoiceSection, "ProductsBlanksPrompt", "ProductsBlanksWarn"},
};

// Saves the object to the dictionary with just the given columns marked as changed, then puts its
// own marks back. The marks are the only way the column choice reaches the service.
void CopyWithColumns(TBasicDataObject& object, const std::vector<uint32_t>& columns, bool add = false) {
  // Taken before the marks are replaced, since the document's own save still needs them.
  const TSmartColsRange kept = object.GetChangedColumns();
  TSmartColsRange range;
  for (uint32_t column : columns) range.Include(column);
  object.SetChangedColumns(range);
  // Every exception is caught here, so the marks are restored below after a failure as well as
  // after a success.
  try {
    tvx::docshared::DocumentService().AutoSaveToDictionary(object, add);
  } catch (...) {
  }
  object.SetChangedColumns(kept);
}

} // namespace

void CopyPartyToDictionary(TCustomer* party, const std::function<std::vector<uint32_t>(const TCustomer&)>& columns,
                           bool add) {
  // Checked before `columns` is called, so the callback gets a party that exists and has a name
  // and an address.
  if (!Settings().CustomersAutoSave() || !party || IsAsciiBlankText(party->Name.Value()) ||
      IsAsciiBlankText(party->Address.Value()))
    return;
  CopyWithColumns(*party, columns(*party), add);
}

// Walks the lines, turns each named product into its dictionary form and saves that form with the
// chosen columns. Products without known prices are skipped and reported together at the end.
void CopyLineProductsToDictionary(const TBasicObjectList* lines, const TBasicDocumentData* header,
                                  const std::function<std::vector<uint32_t>(const TProduct&)>& columns,
                                  tvx::IPrompter& prompter, const std::function<void(TProduct&)>& asEntry) {
  if (!Settings().ProductsAutoSave() || !lines) return;
  bool leftOut = false;
  // Count and index both run over the lines not deleted, so the two calls must stay a pair.
  for (uint32_t i = 0; i < lines->CountNotDeleted(); ++i) {
    // An entry of another type gives null here and is skipped like a line without a product.
    const auto* line = dynamic_cast<const TStockManagingRecordBase*>(lines->NotDeletedItemAt(i));
    TProduct* product = line ? line->Product() : nullptr;
    if (!product || IsAsciiBlankText(product->Name.Value())) continue;
    const tvx::rules::TDictionaryProduct copy = tvx::rules::DictionaryProductOf(*product, header);
    // One line without known prices does not stop the others. The flag makes sure the user is told
    // once, however many lines were left out.
    if (!copy.PricesKnown) {
      leftOut = true;
      continue;
    }
    // The columns are chosen from the line's own product, while the values saved come from the
    // converted copy.
    if (!asEntry) {
      CopyWithColumns(*copy.Product, columns(*product));
      continue;
    }
    // `asEntry` overwrites fields, so it works on a clone and the converted product stays as it
    // was.
    std::unique_ptr<TBasicDataObject> entry = copy.Product->Clone();
    if (auto* entryProduct = dynamic_cast<TProduct*>(entry.get())) {
      asEntry(*entryProduct);
      CopyWithColumns(*entryProduct, columns(*product));
    }
  }
  if (leftOut) TellDictionaryProductsLeftOut(prompter);
}

// Uses the general copy with two VAT RR parts: the columns an existing entry may take over, and
// the changes that make a line's product fit as a new entry.
void CopyRRLineProductsToDictionary(const TBasicObjectList* lines, const TBasicDocumentData* header,
                                    uint32_t discountType, tvx::IPrompter& prompter) {
  CopyLineProductsToDictionary(
      lines, header, [discountType](const TProduct&) { return RRProductColumns(discountType); }, prompter,
      [](TProduct& entry) {
        // The line's rate is the farmer's flat rate and its symbol the goods' quality: a new entry
        // has the default VAT rate and no symbol, and its gross price is that of its net at the rate.
        entry.TaxRate.SetValue(Settings().TaxRate());
        entry.Symbol.SetValue("");
        // The net price becomes the basis before the prices are recalculated, since it is the one
        // to keep. With a net price of 100.00 and a default rate of 23%, the gross price becomes
        // 123.00.
        entry.CalcBy.SetValue(pcbNet);
        entry.RecalcPrices();
      });
}

void TellDictionaryProductsLeftOut(tvx::IPrompter& prompter) {
  prompter.Information(tvx::invoicebase::kInvoiceBaseSection, "DictionaryProductsLeftOut");
}

// The value is unsigned, so one upper bound is enough: 4 gives row 4, and 5 gives row 0.
int MarginProcedureToRow(uint32_t procedure) {
  return procedure < static_cast<uint32_t>(kMarginRows) ? static_cast<int>(procedure) : 0;
}

// The row is signed and may be negative when nothing is chosen: -1 and 5 both give procedure 0.
uint32_t MarginRowToProcedure(int row) { return row > 0 && row < kMarginRows ? static_cast<uint32_t>(row) : 0; }

// Any row other than 1 counts as the purchaser, including a negative one.
uint32_t PrintedByFromRow(int row) { return row == 1 ? kPrintedBySupplier : kPrintedByPurchaser; }

// An unknown value leaves the frame as it is: 7 with row 1 chosen stays at row 1.
int PrintedByRow(uint32_t printedBy, int currentRow) {
  return printedBy == kPrintedByPurchaser || printedBy == kPrintedBySupplier ? static_cast<int>(printedBy) : currentRow;
}

// The party that prints the invoice takes the issuer block and the other one the recipient block.
// Any value other than 0 gives the supplier's layout.
TRRPartyLayout RRPartyLayout(uint32_t printedBy) {
  if (printedBy == kPrintedByPurchaser) return {"Purchaser", "Supplier", 2};
  return {"Supplier", "Purchaser", 0};
}

// The first flag passes through unchanged. An exempted document switches off the date of sale.
TCrtFrameControls CrtFrameControls(bool searchEnabled, bool exempted) { return {searchEnabled, !exempted}; }

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<TDocumentKind>& CrtSearchKinds() {
  static const std::vector<TDocumentKind> kinds = {dkVatInvoice, dkVatInvoiceMP};
  return kinds;
}

// The arguments cross over: each switch that is on disables the other one. With both on, both are
// disabled.
TCrtInvoiceControls CrtInvoiceControls(bool simplified, bool exempted) { return {!exempted, !simplified}; }

bool CheckReceipt(const TReceiptFacts& facts, TInvoiceBasePresenter& presenter) {
  // Missing parts come first, so the NIP is not questioned once the user has declined to go on.
  if (!CheckMissing(facts.Missing, kReceiptChecks, presenter)) return false;
  // The purchaser's NIP is checked whatever the territoriality.
  return presenter.ConfirmInvalidNip(facts.PurchaserNip, kReceiptSection, "InvalidNIPPrompt");
}

bool CheckCrtInvoice(const TCrtInvoiceFacts& facts, TInvoiceBasePresenter& presenter) {
  if (!CheckMissing(facts.Missing, kCrtInvoiceChecks, presenter)) return false;
  // The placeholder is no title: asked about while saving, never printed.
  if (!presenter.ConfirmOrFail(facts.PlaceholderTitle, kCrtInvoiceSection, "PlaceholderTitlePrompt",
                               "PlaceholderTitleWarn"))
    return false;
  // The NIP is questioned for domestic documents only, unlike on the receipt.
  if (facts.Domestic && !presenter.ConfirmInvalidNip(facts.PurchaserNip, kCrtInvoiceSection, "InvalidNIPPrompt"))
    return false;
  // A question also during an output: a rate change is allowed, only advised against.
  if (facts.RateChanges && !facts.Duplicate && !presenter.Prompter().Ask(kCrtInvoiceSection, "DifferentRatesWarn"))
    return false;
  // Reached only when everything above has passed, and its answer is the answer of the whole
  // check.
  return presenter.CheckSimplifiedInvoice();
}

bool CheckCrtNote(const TCrtNoteFacts& facts, TInvoiceBasePresenter& presenter) {
  if (!CheckMissing(facts.Missing, kCrtNoteChecks, presenter)) return false;
  // The addressee is the party checked here, not the purchaser of the corrected invoice.
  return presenter.ConfirmInvalidNip(facts.AddresseeNip, kCrtNoteSection, "InvalidNIPPrompt");
}

bool CheckDailyReport(uint32_t missing, TInvoiceBasePresenter& presenter) {
  return CheckMissing(missing, kDailyReportChecks, presenter);
}

bool CheckRRInvoice(const TRRInvoiceFacts& facts, TInvoiceBasePresenter& presenter) {
  if (!CheckMissing(facts.Missing, kRRInvoiceChecks, presenter)) return false;
  // The party checked is the one in the recipient block of RRPartyLayout. When the purchaser
  // prints, that is the supplier, first by NIP and then by PESEL, and a refusal at the NIP skips
  // the second question.
  if (facts.PrintedBy == kPrintedByPurchaser)
    return presenter.ConfirmInvalidNip(facts.SupplierNip, kRRInvoiceSection, "InvalidSupplierNIPPrompt") &&
           presenter.ConfirmInvalidPesel(facts.SupplierPesel, kRRInvoiceSection, "InvalidSupplierPESELPrompt");
  return presenter.ConfirmInvalidNip(facts.PurchaserNip, kRRInvoiceSection, "InvalidPurchaserNIPPrompt");
}

TDailyIssuerStore DailyIssuerStore(bool issuerEdited, bool strict, bool dialogMakeDefault) {
  // Both answers stay false unless the issuer was edited and the validation is strict, so a
  // make-default choice alone has no effect.
  if (!issuerEdited || !strict) return {};
  return {true, dialogMakeDefault};
}

std::vector<uint32_t> ReceiptProductColumns(uint32_t discountType) {
  std::vector<uint32_t> columns = {PRODUCT_NAME,        PRODUCT_UNIT_TYPE, PRODUCT_NET_PRICE,
                                   PRODUCT_GROSS_PRICE, PRODUCT_CALC_BY,   PRODUCT_PRICE_PRECISION};
  // The discount is copied only when it is set line by line. Otherwise the entry's own discount is
  // left alone.
  if (discountType == kDiscountPerLine) columns.push_back(PRODUCT_DISCOUNT);
  return columns;
}

std::vector<uint32_t> CrtNoteAddresseeColumns(bool hasEmail) {
  std::vector<uint32_t> columns = {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP};
  // Without an e-mail address the column is left out, so a blank does not replace the one in the
  // dictionary.
  if (hasEmail) columns.push_back(CUSTOMER_EMAIL);
  return columns;
}

// Differs from the receipt's columns by leaving out the gross price.
std::vector<uint32_t> RRProductColumns(uint32_t discountType) {
  std::vector<uint32_t> columns = {PRODUCT_NAME, PRODUCT_UNIT_TYPE, PRODUCT_NET_PRICE, PRODUCT_CALC_BY,
                                   PRODUCT_PRICE_PRECISION};
  if (discountType == kDiscountPerLine) columns.push_back(PRODUCT_DISCOUNT);
  return columns;
}

std::vector<uint32_t> RRCustomerColumns(uint32_t printedBy, uint32_t category, bool hasEmail, uint32_t discountType) {
  std::vector<uint32_t> columns = {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP};
  // The customer copied here is the supplier, who also has a bank account and a category. When the
  // supplier prints, the purchaser is copied without them, and without an e-mail address even if
  // `hasEmail` is set.
  if (printedBy == kPrintedByPurchaser) {
    columns.insert(columns.end(), {CUSTOMER_ACCOUNT, CUSTOMER_CATEGORY});
    // Identity data belongs to natural persons only.
    if (category == ccNaturalPerson)
      columns.insert(columns.end(), {CUSTOMER_PESEL, CUSTOMER_ID_NO, CUSTOMER_ID_ISSUER, CUSTOMER_ID_DATE});
    if (hasEmail) columns.push_back(CUSTOMER_EMAIL);
  }
  // Applies whoever prints: a supplier's print with a customer discount gives four columns. A
  // purchaser's print for a natural person with e-mail and this discount gives 3 + 2 + 4 + 1 + 1 =
  // 11.
  if (discountType == kDiscountOfCustomer) columns.push_back(CUSTOMER_DISCOUNT);
  return columns;
}

} // namespace tvx::invoicewindows

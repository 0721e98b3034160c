// The regular invoice window's rules: kind rows, validation checks, control states, dictionary
// columns.
#include "features/invoices/rules/regular_invoice_rules.h"

#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"
#include "core/docrules/dictionary_prices.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_list.h"
#include "core/objects/property_ids.h"
#include "features/documents/rules/document_service.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/rules/invoice_base_presenter.h"

#include <array>
#include <vector>

namespace tvx::invoicewindows {

using namespace Qmdataspace;
using tvx::invoicebase::TInvoiceBasePresenter;

namespace {

// The position in the array is the row in the kind list, so a change of order has to match the
// rows the window shows. Row 0 is also the answer for an unknown row or kind.
constexpr std::array<TDocumentKind, 5> kRowKinds = {dkVatInvoice, dkVatInvoiceMP, dkProFormaInvoice, dkInternalInvoice,
                                                    dkMarginInvoice};

// A missing part and the texts of its question and of its refusal.
struct TMissingPartCheck {
  // One bit of the mask that MissingParts returns.
  uint32_t Part;
  const char* Prompt;
  const char* Error;
};
// The order here is the order of the questions: purchaser, seller, lines. A missing serial number
// is not in the table because it is refused without a question.
constexpr TMissingPartCheck kMissingPartChecks[] = {
    {mpPurchaser, "PurchaserBlanksPrompt", "PurchaserBlanksWarn"},
    {mpSeller, "SellerBlanksPrompt", "SellerBlanksWarn"},
    {mpLines, "ProductsBlanksPrompt", "ProductsBlanksWarn"},
};

TSmartColsRange ColumnsOf(const std::vector<uint32_t>& columns) {
  TSmartColsRange range;
  for (uint32_t column : columns) range.Include(column);
  return range;
}

// The copy of the object with the columns; its own changed set is put back afterwards, so that
// the document's next save stores all its changes.
void CopyToDictionary(TBasicDataObject& object, const std::vector<uint32_t>& columns) {
  // The columns marked as changed tell the dictionary save what to store, so the object's own set
  // is replaced for the call and kept here meanwhile.
  const TSmartColsRange kept = object.GetChangedColumns();
  object.SetChangedColumns(ColumnsOf(columns));
  // A failed dictionary save is swallowed: it must not stop the caller, and the changed set still
  // has to be put back below.
  try {
    tvx::docshared::DocumentService().AutoSaveToDictionary(object, /*add=*/false);
  } catch (...) {
  }
  object.SetChangedColumns(kept);
}

// The line's product into the dictionary with its prices in złoty; a foreign-currency line
// without a rate into złoty is not saved (answers false then).
bool CopyProductToDictionary(TProduct& product, const TBasicDocumentData& header,
                             const std::vector<uint32_t>& columns) {
  tvx::rules::TDictionaryProduct copy = tvx::rules::DictionaryProductOf(product, &header);
  // Without known prices nothing is written at all, and the caller learns of it from the answer.
  if (!copy.PricesKnown) return false;
  CopyToDictionary(*copy.Product, columns);
  return true;
}

} // namespace

TDocumentKind ComboIndexToKind(int row) {
  // The negative test comes before the cast, which would turn -1 into a huge index. A list with
  // nothing selected therefore gives a VAT invoice.
  if (row < 0 || static_cast<std::size_t>(row) >= kRowKinds.size()) return dkVatInvoice;
  return kRowKinds[static_cast<std::size_t>(row)];
}

int KindToComboIndex(TDocumentKind kind) {
  // The search starts at row 1 because row 0 is the fallback anyway. A kind outside the table
  // gives 0, and ComboIndexToKind turns that back into a VAT invoice, not into the kind it came
  // from.
  for (std::size_t row = 1; row < kRowKinds.size(); ++row)
    if (kRowKinds[row] == kind) return static_cast<int>(row);
  return 0;
}

// The checks run in a fixed order and the first refusal ends them, so the user is not asked
// further questions about an invoice that will not go through. The document must have its header,
// which is read without a test.
bool CheckRegularInvoice(TSaleDocument& document, TInvoiceBasePresenter& presenter) {
  const uint32_t missing = document.MissingParts();
  if (missing & mpSerialNo) {
    presenter.Prompter().Error(tvx::invoicebase::kInvoiceBaseSection, "ErrorNoSerialNo");
    return false;
  }
  // Parts that are present also go through ConfirmOrFail, with a false condition.
  for (const TMissingPartCheck& check : kMissingPartChecks)
    if (!presenter.ConfirmOrFail((missing & check.Part) != 0, kRegularInvoiceSection, check.Prompt, check.Error))
      return false;
  const TBasicDocumentData& data = *document.Data();
  const bool recipientDefined = !data.UndefinedRecipient.Value();
  // A document without an invoice part counts as not domestic, so its NIP is not checked.
  const bool domestic = document.InvoiceData() && document.InvoiceData()->Territoriality.Value() == 0;
  // An undefined recipient matters only on an internal invoice. A VAT invoice with that flag set
  // still has its purchaser's NIP checked, provided the sale is domestic.
  if ((recipientDefined || DocumentKindOf(data.DocumentType.Value()) != dkInternalInvoice) && domestic &&
      document.Purchaser() &&
      !presenter.ConfirmInvalidNip(document.Purchaser()->Nip.Value(), kRegularInvoiceSection, "InvalidNIPPrompt"))
    return false;
  return presenter.CheckSimplifiedInvoice();
}

// The states follow from the given state alone, so the window can ask again after any change.
TRegularInvoiceControls RegularInvoiceControls(const TRegularInvoiceState& s) {
  TRegularInvoiceControls c;
  c.SimplifiedVisible = c.ExemptedVisible = s.Regular;
  // The simplified and exempted choices exclude each other: setting one disables the other.
  // Exemption also needs a VAT invoice kind.
  c.SimplifiedEnabled = !s.Exempted;
  c.ExemptedEnabled = !s.Simplified && IsVatInvoiceKind(s.Kind);
  c.MarginProcedureVisible = !s.Regular;
  c.KindComboVisible = s.Regular;
  c.DuplicateVisible = s.Duplicate;
  c.DelayedOwnershipVisible = (s.PaymentMode == pmCash || s.PaymentMode == pmTransfer) && s.Kind != dkInternalInvoice;
  c.UndefinedRecipientVisible = s.Kind == dkInternalInvoice;
  c.ReceiverAndPayer = DocumentKindHasReceiverAndPayer(s.Kind);
  // The purchaser's fields are locked only when both hold: the invoice is internal and its
  // recipient is undefined.
  c.PurchaserEnabled = !(s.Kind == dkInternalInvoice && s.UndefinedRecipient);
  // A fiscal receipt is issued from a regular invoice only: for a margin invoice it would open
  // empty and unlinked, so the button is not offered. Without the receipt window the button would
  // ask its questions and save the invoice to show nothing.
  c.FiscalReceiptVisible = s.Regular;
  c.FiscalReceiptEnabled = s.Regular && !s.FiscalRelated && !s.FromInventoryList && s.FiscalReceiptWindow;
  c.InventoryEnabled = !s.FromFiscalWindows;
  c.DateOfSaleEnabled = !s.Exempted;
  return c;
}

// The discount goes along only when the invoice uses the customer's discount. The e-mail is listed
// only when there is one, so a blank field is not sent as a change.
std::vector<uint32_t> CustomerDictionaryColumns(uint32_t discountType, bool hasEmail) {
  std::vector<uint32_t> columns = {CUSTOMER_NAME,    CUSTOMER_ADDRESS,     CUSTOMER_NIP,
                                   CUSTOMER_ACCOUNT, ACTUALRECIPIENT_KIND, ACTUALRECIPIENT_USE};
  if (discountType == kDiscountOfCustomer) columns.push_back(CUSTOMER_DISCOUNT);
  if (hasEmail) columns.push_back(CUSTOMER_EMAIL);
  return columns;
}

// A fiscal product's tax rate is left out, so the rate on this invoice is not marked for the
// dictionary. The discount is included only when discounts are given per line.
std::vector<uint32_t> ProductDictionaryColumns(bool fiscal, uint32_t discountType) {
  std::vector<uint32_t> columns = {PRODUCT_NAME,        PRODUCT_SYMBOL,  PRODUCT_UNIT_TYPE,      PRODUCT_NET_PRICE,
                                   PRODUCT_GROSS_PRICE, PRODUCT_CALC_BY, PRODUCT_PRICE_PRECISION};
  if (!fiscal) columns.push_back(PRODUCT_TAX_RATE);
  if (discountType == kDiscountPerLine) columns.push_back(PRODUCT_DISCOUNT);
  return columns;
}

void AutoSaveRegularInvoiceDictionaries(TSaleDocument& document, tvx::IPrompter& prompter) {
  const TBasicInvoiceData* part = document.InvoiceData();
  const TBasicDocumentData* data = document.Data();
  // A simplified invoice saves neither its customer nor its products.
  if (!part || !data || part->Simplified.Value()) return;
  const uint32_t discountType = part->DiscountType.Value();
  TCustomer* party = document.Purchaser();
  const bool undefined =
      DocumentKindOf(data->DocumentType.Value()) == dkInternalInvoice && data->UndefinedRecipient.Value();
  // The customer needs both a name and an address that are not blank. A purchaser left over on an
  // internal invoice with an undefined recipient is not saved.
  if (Settings().CustomersAutoSave() && party && !undefined && !IsAsciiBlankText(party->Name.Value()) &&
      !IsAsciiBlankText(party->Address.Value()))
    CopyToDictionary(*party, CustomerDictionaryColumns(discountType, !IsAsciiBlankText(party->Email.Value())));
  if (!Settings().ProductsAutoSave()) return;
  // A missing list, or one of another kind of line, ends the work quietly after the customer has
  // been handled.
  const auto* lines = dynamic_cast<const TStockManagingRecordsListBase*>(document.Lines());
  if (!lines) return;
  bool leftOut = false;
  // The index counts only lines that are not deleted, so the count and the access have to be this
  // matching pair.
  for (uint32_t i = 0; i < lines->CountNotDeleted(); ++i) {
    const auto* line = dynamic_cast<const TStockManagingRecordBase*>(lines->NotDeletedItemAt(i));
    TProduct* product = line ? line->Product() : nullptr;
    if (!product || IsAsciiBlankText(product->Name.Value())) continue;
    if (!CopyProductToDictionary(*product, *data, ProductDictionaryColumns(product->Fiscal.Value(), discountType)))
      leftOut = true;
  }
  // The lines left out are gathered in one flag and told once after the loop, however many there
  // were. The other products have been handled by then.
  if (leftOut) TellDictionaryProductsLeftOut(prompter);
}

} // namespace tvx::invoicewindows

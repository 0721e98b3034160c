// The receipt window: its form, the stock state of a fresh load, the checks and the dictionary
// copies.
#include "features/invoices/windows/kinds/receipt_wnd.h"

#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/receipt.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"
#include "core/objects/object_types.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/rules/regular_invoice_rules.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/items/small_invoice_dialogs.h"

#include <QGroupBox>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicebase;
using namespace tvx::docshared;
using namespace tvx::invoicewindows;

namespace {

// The receipt's form: number and dates, the seller, the purchaser; the lines with the delayed
// ownership transfer; the payment.
// clang-format off
const TDocumentForm& ReceiptForm() {
  using W = TReceiptWnd;
  // Built once, on the first call, and shared by all receipt windows, so it must hold nothing that
  // belongs to one window or document.
  static const TDocumentForm form{
      "ReceiptWnd", otReceipt,
      {W::InvoiceGroup({NumberRowOf<W>(), W::IssueDateRow(), W::DuplicateRow(), W::AdvancedRow()}),
       W::IssuerGroup(), W::RecipientGroup(),
       W::ItemsGroup({W::ItemsRow(), W::DelayedOwnershipRow()}),
       W::PaymentGroup({W::PaymentTermsRow(), W::AgreementRow()})},
      {1100, 720}, TStockCommands::StockAndNotes, /*FocusNumber=*/true};
  return form;
}
// clang-format on

} // namespace

TReceiptWnd::TReceiptWnd(QWidget* owner) : TInvoiceFormWnd(owner) { BuildForm(ReceiptForm()); }

TReceiptWnd::~TReceiptWnd() = default;

TBasicInvoice* TReceiptWnd::TakeDocument(TBasicDataObject* edited) {
  // The cast gives null when the edited object is not a TReceipt, and that null is both stored and
  // returned. FDocument has the wider sale document type, but only a receipt ever gets into it.
  return FDocument = dynamic_cast<TReceipt*>(edited);
}

void TReceiptWnd::BeforeLoad(bool first) {
  if (first) ClearMissingSource();
}

void TReceiptWnd::LinesLoaded(bool first) {
  // Stock is refreshed only on the first load of a document with a non-zero Id. A later load
  // leaves the lines as they are, so the stock state is not read over again during editing.
  if (!first || FDocument->Id() == 0) return;
  // A line list that does not manage stock fails the cast and is skipped.
  if (auto* lines = dynamic_cast<TStockManagingRecordsListBase*>(FDocument->Lines()))
    DocumentService().RefreshStock(*lines);
}

void TReceiptWnd::LoadOwnControls(bool first) {
  if (first) ReloadInvoiceRemarksPhrases();
}

bool TReceiptWnd::CheckDocument() {
  // The window only gathers the facts; CheckReceipt decides and speaks to the user through the
  // presenter. Without a purchaser, PurchaserNip keeps its default value.
  TReceiptFacts facts;
  facts.Missing = FDocument->MissingParts();
  if (FDocument->Purchaser()) facts.PurchaserNip = FDocument->Purchaser()->Nip.Value();
  return CheckReceipt(facts, Presenter());
}

void TReceiptWnd::AutoSaveDictionaries() {
  // Both copies below need the invoice data for the discount type, so without a document or its
  // data nothing is copied.
  if (!FDocument || !FDocument->InvoiceData()) return;
  const uint32_t discountType = FDocument->InvoiceData()->DiscountType.Value();
  CopyPartyToDictionary(FDocument->Purchaser(), [&](const TCustomer& party) {
    // The second argument is true only when the e-mail holds something besides spaces: "" and "  "
    // give false, "a b" gives true.
    return CustomerDictionaryColumns(discountType, !party.Email.Value().empty() &&
                                                       party.Email.Value().find_first_not_of(" ") != std::string::npos);
  });
  // Product columns depend on the discount type alone, so the product passed to the callback is
  // unused.
  CopyLineProductsToDictionary(
      FDocument->Lines(), FDocument->Data(), [&](const TProduct&) { return ReceiptProductColumns(discountType); },
      Prompter());
}

void TReceiptWnd::UpdateOwnInterface() {
  // The setting follows from the receipt kind, not from the open document, so it comes out the
  // same on each update.
  PurchaserFrame->SetReceiverPayerEnabled(DocumentKindHasReceiverAndPayer(dkReceipt));
}

void TReceiptWnd::AdvancedChanged(const TAdvancedSnapshot&) { ProductsGridFrame->Reload(); }

// The VAT RR invoice window: its form, the party roles by who prints it, the further data
// dialog, the checks and the dictionary copies.
#include "features/invoices/windows/kinds/rr_invoice_wnd.h"

#include "core/base/text_lookup.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/product.h"
#include "core/data/rr_invoice.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/windows/kinds/rr_advanced_wnd.h"
#include "ui/kit/date_frames.h"

#include <QGroupBox>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicebase;
using namespace tvx::invoicewindows;

namespace {

// The caption of a party block in the active language, else its design text.
QString PartyCaption(const char* key) { return QString::fromStdString(tvx::LanguageText(kRRInvoiceSection, key)); }

bool HasText(const std::string& text) { return text.find_first_not_of(" \t\r\n") != std::string::npos; }

// The invoice's form: number and dates, the two parties (titled by who prints the invoice), the
// lines and the payment. The grid's stock commands stay unset: a purchase moves no goods out of
// the stock here.
// clang-format off
const TDocumentForm& RRInvoiceForm() {
  using W = TRRInvoiceWnd;
  static const TDocumentForm form{
      "RRInvoiceWnd", otRRInvoice,
      {W::InvoiceGroup({tvx::docshared::NumberRowOf<W>(), W::IssueDateRow(),
                        {Into<&W::DateOfTransactionFrame>, "DateOfTransactionFrame", Into<&W::LDateOfTransaction>,
                         "LDateOfTransaction", SALEDOCUMENTDATA_DATE_OF_SALE, &kDateConverter},
                        W::AdvancedRow()}),
       {Into<&W::GBIssuer>, "GBIssuer", nullptr, TGroupPlace::Top, 1, {W::IssuerRow()}},
       {Into<&W::GBRecipient>, "GBRecipient", nullptr, TGroupPlace::Top, 1, {W::PurchaserRow()}},
       W::ItemsGroup(),
       W::PaymentGroup({W::PaymentTermsRow(), W::AgreementRow(), W::DelayedOwnershipRow()})},
      {1100, 760}};
  return form;
}
// clang-format on

} // namespace

TRRInvoiceWnd::TRRInvoiceWnd(QWidget* owner) : TInvoiceFormWnd(owner) {
  BuildForm(RRInvoiceForm());
  GBIssuer->setTitle(PartyCaption("Purchaser"));
  GBRecipient->setTitle(PartyCaption("Supplier"));
}

TRRInvoiceWnd::~TRRInvoiceWnd() = default;

TBasicInvoice* TRRInvoiceWnd::TakeDocument(TBasicDataObject* edited) {
  return FDocument = dynamic_cast<TRRInvoice*>(edited);
}

int TRRInvoiceWnd::ExecuteAdvanced() {
  return SetSharedOrOwn(AdvancedWnd, "TRRAdvancedWnd", FOwnAdvanced).Execute(*FDocument, FCopies);
}

bool TRRInvoiceWnd::CheckDocument() {
  // The identity questions belong to a strict validation only, as in the other windows: the
  // silent ones that printing and slips run first would ask them a second time.
  TRRInvoiceFacts facts;
  facts.Missing = FDocument->MissingParts();
  facts.PrintedBy = FDocument->Data()->PrintedBy.Value();
  if (const TCustomer* supplier = FDocument->SupplierParty()) {
    facts.SupplierNip = supplier->Nip.Value();
    facts.SupplierPesel = supplier->Pesel.Value();
  }
  if (const TCustomer* purchaser = FDocument->PurchaserParty()) facts.PurchaserNip = purchaser->Nip.Value();
  return CheckRRInvoice(facts, Presenter());
}

void TRRInvoiceWnd::AutoSaveDictionaries() {
  if (!FDocument || !FDocument->InvoiceData() || !FDocument->Data()) return;
  const uint32_t discountType = FDocument->InvoiceData()->DiscountType.Value();
  const uint32_t printedBy = FDocument->Data()->PrintedBy.Value();
  CopyPartyToDictionary(FDocument->Purchaser(), [&](const TCustomer& party) {
    return RRCustomerColumns(printedBy, party.Category.Value(), HasText(party.Email.Value()), discountType);
  });
  CopyRRLineProductsToDictionary(FDocument->Lines(), FDocument->Data(), discountType, Prompter());
}

void TRRInvoiceWnd::OnSlipCreated(TBasicDocument&) { PurchaserFrame->LoadCustomer(); }

void TRRInvoiceWnd::OnSlipEdited(TBasicDocument&) { PurchaserFrame->LoadCustomer(); }

void TRRInvoiceWnd::UpdateOwnInterface() {
  const TRRPartyLayout parties = RRPartyLayout(FDocument->Data()->PrintedBy.Value());
  GBIssuer->setTitle(PartyCaption(parties.IssuerCaptionKey));
  GBRecipient->setTitle(PartyCaption(parties.RecipientCaptionKey));
  PurchaserFrame->SetPartyMode(parties.RecipientPartyMode);
}

void TRRInvoiceWnd::AdvancedChanged(const TAdvancedSnapshot& before) {
  TInvoiceFormWnd::AdvancedChanged(before);
  UpdateInterface();
}

// The correcting invoice window: its form, the corrected invoice taken over, the switches, the
// checks and the purchaser's dictionary copy.
#include "features/invoices/windows/kinds/crt_invoice_wnd.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/rules/held_lines.h"
#include "features/documents/windows/document_form_groups.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/rules/regular_invoice_rules.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/document_window_frames.h"
#include "ui/kit/date_frames.h"

#include <QCheckBox>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::invoicebase;
using namespace tvx::docshared;
using namespace tvx::invoicewindows;

namespace {

// The correcting invoice's switches exclude each other.
bool SimplifiedEnabled(const TBasicDataObject& document) {
  // The cast is unchecked and the invoice data is dereferenced at once, so this rule may only be
  // used in a form whose document is a TBasicInvoice with its data part present.
  const TBasicInvoiceData& part = *static_cast<const TBasicInvoice&>(document).InvoiceData();
  // Both switches go into CrtInvoiceControls, and this rule and ExemptedEnabled each take one half
  // of the answer. The exclusion is thus decided in one place.
  return CrtInvoiceControls(part.Simplified.Value(), part.Exempted.Value()).SimplifiedEnabled;
}
bool ExemptedEnabled(const TBasicDataObject& document) {
  const TBasicInvoiceData& part = *static_cast<const TBasicInvoice&>(document).InvoiceData();
  return CrtInvoiceControls(part.Simplified.Value(), part.Exempted.Value()).ExemptedEnabled;
}

// The correction's form: number, dates and switches over the corrected invoice, the seller and
// the purchaser; the line pairs with the settlement. The grid's stock commands stay unset: a
// correction moves no stock from here.
// clang-format off
const TDocumentForm& CrtInvoiceForm() {
  using W = TCrtInvoiceWnd;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid for every window made from it.
  static const TDocumentForm form{
      "CrtInvoiceWnd", otCrtInvoice,
      {W::InvoiceGroup({NumberRowOf<W>(), W::IssueDateRow(), W::DuplicateRow(),
                        W::SimplifiedRow({TRuleEffect::Enable, &SimplifiedEnabled}),
                        W::ExemptedRow({TRuleEffect::Enable, &ExemptedEnabled}), W::AdvancedRow()}),
       W::Group(Into<&W::GBSeller>, "GBSeller", TGroupPlace::Top, 1, {W::IssuerRow()}),
       W::Group(Into<&W::GBCorrected>, "GBCorrected", TGroupPlace::UnderFirst, 0,
                {{Into<&W::CrtFrame>, nullptr, nullptr, nullptr, 0, &kCrtConverter}}),
       W::Group(Into<&W::GBPurchaser>, "GBPurchaser", TGroupPlace::Top, 1, {W::PurchaserRow()}),
       W::ItemsGroup({W::ItemsRow(),
                      {Into<&W::ESettlement>, "ESettlement", Into<&W::LSettlement>, "LSettlement",
                       CRTINVOICEDATA_SETTLEMENT, &kTextConverter}})},
      {1100, 720}};
  return form;
}
// clang-format on

} // namespace

TCrtInvoiceWnd::TCrtInvoiceWnd(QWidget* owner) : TInvoiceFormWnd(owner) {
  // Must come first: it creates the frames and check boxes that the lines below connect to.
  BuildForm(CrtInvoiceForm());
  // The frame reports only the kind and id of the invoice picked; fetching it and filling the
  // correction is this window's work.
  CrtFrame->FOnSearch = [this](TCrtFrame*, TDocumentKind kind, uint32_t id) {
    Guarded([&] { LoadCorrectedInvoice(kind, id); });
  };
  // toggled also fires when code sets the box, not only on a click, which is why both handlers
  // test FLoading before touching the document.
  connect(CBSimplified, &QCheckBox::toggled, this, [this](bool) { CBSimplifiedClick(); });
  connect(CBExempted, &QCheckBox::toggled, this, [this](bool) { CBExemptedClick(); });
}

TCrtInvoiceWnd::~TCrtInvoiceWnd() = default;

TBasicInvoice* TCrtInvoiceWnd::TakeDocument(TBasicDataObject* edited) {
  // Sets FDocument and returns it in one step. An object of another type makes both null, which
  // the tests of FDocument elsewhere rely on.
  return FDocument = dynamic_cast<TCrtInvoice*>(edited);
}

bool TCrtInvoiceWnd::DocumentComplete() const {
  // The base test runs first, and && asks for the invoice data only when it passes. CheckDocument
  // depends on this part, as it reads InvoiceData without a test of its own.
  return TInvoiceFormWnd::DocumentComplete() && FDocument->InvoiceData();
}

bool TCrtInvoiceWnd::CheckDocument() {
  // Only facts are gathered here; the verdict and its messages belong to CheckCrtInvoice.
  TCrtInvoiceFacts facts;
  facts.Missing = FDocument->MissingParts();
  facts.Domestic = FDocument->InvoiceData()->Territoriality.Value() == 0;
  // Without a purchaser the NIP keeps the default of the facts.
  if (FDocument->Purchaser()) facts.PurchaserNip = FDocument->Purchaser()->Nip.Value();
  facts.RateChanges = FDocument->Records() && FDocument->Records()->AnyTaxRateChanged();
  facts.Duplicate = FDocument->Data()->Duplicate.Value();
  // The same text is handed to FillCorrectingInvoice when an invoice is picked, so a line still
  // bearing it has not been given a title of its own. Deleted lines do not count, blanks around
  // the title are ignored, and the search stops at the first match.
  const std::string placeholder = GTL_LngStr("PRODUCTSGRIDFRAME", "CrtTitle");
  if (const TCrtInvoiceRecordsList* lines = FDocument->Records())
    for (uint32_t i = 0; i < lines->Count() && !facts.PlaceholderTitle; ++i)
      if (const TCrtInvoiceRecord* line = lines->RecordAt(i); line && !line->Deleted())
        facts.PlaceholderTitle = TrimAsciiBlanks(line->Title.Value()) == placeholder;
  return CheckCrtInvoice(facts, Presenter());
}

void TCrtInvoiceWnd::AutoSaveDictionaries() {
  // A simplified correction copies no purchaser to the dictionary.
  if (!FDocument || !FDocument->InvoiceData() || FDocument->InvoiceData()->Simplified.Value()) return;
  const uint32_t discountType = FDocument->InvoiceData()->DiscountType.Value();
  // The columns to copy depend on the discount type and on whether the party has an e-mail; one
  // made only of blanks counts as none.
  CopyPartyToDictionary(FDocument->Purchaser(), [&](const TCustomer& party) {
    return CustomerDictionaryColumns(discountType, !TrimAsciiBlanks(party.Email.Value()).empty());
  });
}

void TCrtInvoiceWnd::SetCalculationMode(TCalcMode mode) {
  // Sets every line at once. A mode other than icmFromNet is taken as gross.
  if (FDocument && FDocument->Records()) FDocument->Records()->SetCalcByForAll(mode == icmFromNet ? pcbNet : pcbGross);
}

void TCrtInvoiceWnd::LoadCorrectedInvoice(TDocumentKind kind, uint32_t id) {
  if (!FDocument) return;
  // The picked invoice is only a source: made owns it and destroys it on every way out, while the
  // pointer below merely looks at it.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(made.get());
  // dynamic_cast turns both a null object and one that is not an invoice into null, so such a kind
  // leaves the correction as it was.
  if (!invoice) return;
  // The correction takes what was typed first and keeps what the corrected invoice does not replace;
  // a cell's text the grid refuses stops the pick.
  if (!ValidateObject(/*check=*/false)) return;
  // Loading waits until the typed values have been accepted, so a refused cell costs no read and
  // changes nothing.
  DocumentService().Load(*invoice, id, /*forEditing=*/false);
  // The corrected invoice's lines become the correction's: lines that cannot be held stay out.
  if (!tvx::docshared::LinesHeldOrRefused(*invoice, Prompter())) return;
  // Regular invoices have their own overload that takes the placeholder title; CheckDocument later
  // looks for lines still carrying it.
  if (auto* regular = dynamic_cast<TRegularInvoice*>(invoice))
    regular->FillCorrectingInvoice(*FDocument, /*zeroAfter=*/false, GTL_LngStr("PRODUCTSGRIDFRAME", "CrtTitle"));
  else
    invoice->FillCorrectingInvoice(*FDocument, /*zeroAfter=*/false);
  // Has to be a named object that lives until the function ends: a temporary would be gone before
  // LoadControls, and the number frame would not see the reload as one caused by a picked source.
  const TSerialNoFrame::TReloadScope picked(SerialNoFrame, tvx::docshared::TSerialNoEvent::Source);
  LoadControls(/*first=*/false);
}

void TCrtInvoiceWnd::UpdateOwnInterface() {
  PurchaserFrame->SetReceiverPayerEnabled(DocumentKindHasReceiverAndPayer(dkCrtInvoice));
}

void TCrtInvoiceWnd::OwnIssueDateChanged() { FDocument->InvoiceData()->VatDate.SetValue(IssueDateFrame->Date()); }

void TCrtInvoiceWnd::CBSimplifiedClick() {
  // LoadControls may set the box from the document, and that must not be taken for a choice of the
  // user.
  if (FLoading || !FDocument) return;
  if (CBSimplified->isChecked()) {
    // SetSimplified works on the whole document, so the grid is read again afterwards. Switching
    // off clears just the flag, and the grid is left alone.
    FDocument->SetSimplified();
    ProductsGridFrame->Reload();
  } else {
    FDocument->InvoiceData()->Simplified.SetValue(false);
  }
  // Comes after the document has changed, since the enabling rules read the switches from the
  // document and not from the boxes.
  UpdateInterface();
}

void TCrtInvoiceWnd::CBExemptedClick() {
  if (FLoading || !FDocument) return;
  // The dates typed in the corrected-invoice block first, so that the switch moves from them.
  CrtFrame->StoreToDocument();
  // Unlike the simplified switch, both directions go through a method of the document, so the
  // frame and the grid are reloaded either way.
  if (CBExempted->isChecked())
    FDocument->SetExempted();
  else
    FDocument->ClearExempted();
  // Shows the dates as the switch left them. Without the store above, this load would overwrite
  // dates just typed with older ones.
  CrtFrame->LoadFromDocument();
  ProductsGridFrame->Reload();
  UpdateInterface();
}

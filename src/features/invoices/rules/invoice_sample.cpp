// The designer's sample invoice.
#include "features/invoices/rules/invoice_sample.h"

#include "core/base/settings.h"
#include "core/basics/date_time.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/markup/document_markup.h"
#include "core/markup/sample_seller.h"

namespace tvx::invoicebase {

using namespace Qmdataspace;

namespace {

// The copies mode of one page marked "original / copy".
constexpr int32_t kMarkedOriginalOrCopy = 3;

// A line priced by net at one of today's VAT rates.
void FillSampleLine(TRegularInvoice& invoice, const char* name, const char* unit, int64_t netCents, double rate,
                    double quantity) {
  // If AddNew returns no record of this type the function returns quietly, so the sample lacks one
  // line and the caller is not told.
  auto* line = dynamic_cast<TRegInvoiceRecordBase*>(invoice.RecordsList()->AddNew());
  if (!line) return;
  line->SetInserted(true);
  TProduct& product = *line->Product();
  product.Name.SetValue(name);
  product.UnitType.SetValue(unit);
  product.NetPrice.SetValue(Currency::FromCents(netCents));
  product.TaxRate.SetValue(rate);
  product.CalcBy.SetValue(pcbNet);
  // Runs after the net price, the rate and the calculation base are set, because it works from
  // what the product holds at that moment.
  product.RecalcPrices();
  line->QuantityPart()->Value.SetValue(quantity);
}

// One line at each of the basic and the two reduced rates.
void FillSampleLines(TRegularInvoice& invoice) {
  // Prices are in cents: 16000 is 160.00 net for one unit, while the next line's 5000 with
  // quantity 2 comes to 100.00 net.
  FillSampleLine(invoice, "Jakaś usługa", "usł.", 16000, 23, 1);
  FillSampleLine(invoice, "Jakiś towar", "szt.", 5000, 8, 2);
  FillSampleLine(invoice, "Książka", "szt.", 4000, 5, 1);
}

} // namespace

void FillSampleInvoice(TRegularInvoice& invoice, const TInvoiceTemplate& layout, TMarkup& markup) {
  TBasicDocumentData& data = *invoice.Data();
  // Read once, so that the dates of issue, sale and payment are the same instant even when the
  // call runs across midnight.
  const TDateTime now = Now();
  FillSampleLines(invoice);
  data.DocumentType.SetValue(ToNumber(dkVatInvoice));
  data.SerialNo.SetValue("F/1/05/09");
  data.DateOfIssue.SetValue(now);
  invoice.SaleData()->DateOfSale.SetValue(now);
  data.PlaceOfIssue.SetValue("Rovozuzive");
  // Gets the document data as well as the seller, after the fixed place of issue was set, so what
  // it writes there stands.
  tvx::print::FillSampleSeller(*invoice.Seller(), data, Settings().PlaceOfIssue(), tvx::print::kSampleWorkshop);
  TCustomer& buyer = *invoice.Purchaser();
  buyer.Name.SetValue("Katarzyna Lipińska");
  buyer.Address.SetValue("ul. Boczna 13/6\r\n56-130 Rovozuzive");
  buyer.Nip.SetValue("100-230-30-25");
  TPaymentTerms& terms = *invoice.PaymentTerms();
  terms.Mode.SetValue(static_cast<uint32_t>(Settings().PaymentMode()));
  // The fixed-date mode goes with the date set next, which makes the payment due on the day of
  // issue.
  terms.TimingMode.SetValue(tmFixedDate);
  terms.Date.SetValue(now);
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  data.Remarks.SetValue("Tutaj wpisano uwagi do faktury");
  // Comes last, since the markup is made from the values filled in above; a later change to the
  // invoice would not show in it.
  tvx::print::MakeInvoiceMarkup(invoice, {kMarkedOriginalOrCopy, 0}, &layout, markup);
}

void ShowDesignerSample(const TInvoiceTemplate& layout) {
  // The invoice lives only for this call and is not stored here.
  TRegularInvoice invoice;
  TMarkup markup;
  FillSampleInvoice(invoice, layout, markup);
  IInvoiceOutput& output = InvoiceOutput();
  // False from the preview ends the call without printing.
  if (!output.Preview(markup)) return;
  // Made again from the same invoice, copies mode and layout, so printing does not depend on the
  // state in which the preview left the markup.
  tvx::print::MakeInvoiceMarkup(invoice, {kMarkedOriginalOrCopy, 0}, &layout, markup);
  output.Print(markup, /*showProgress=*/true, {});
}

} // namespace tvx::invoicebase

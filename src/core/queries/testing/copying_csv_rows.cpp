// The CSV lists' reading through a working copy of each row's document.
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/goods_notes.h"
#include "core/data/gross_only_records.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/objects/object_list.h"
#include "core/objects/object_types.h"
#include "core/queries/csv_document_rows.h"
#include "core/queries/invoice_values.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/stored_invoice.h"
#include "core/queries/testing/copying_readings.h"
#include "core/queries/testing/document_copies.h"
#include "core/storage/db_storage.h"

namespace tvx::queries::testing {

using namespace Queries;
using namespace Qmdataspace;

namespace {

// A row's copy reads neither payments nor payment documents nor the actual parties of customers.
const Dbstorage::TFetchOptions kRowFetch{
    {otPayment, otPaymentReceipt, otRemittanceForm, otActualIssuer, otActualRecipient}};

// The totals of a lines list of any of the documents the CSV lists walk; a list of gross-only
// lines has its gross total as net and no VAT.
void SetTotals(TCsvRow& row, const TBasicObjectList* lines) {
  TInvoiceTotals totals;
  if (const auto* list = dynamic_cast<const TRegularInvoiceRecordsListBase*>(lines))
    totals = list->Totals();
  else if (const auto* list = dynamic_cast<const TCrtInvoiceRecordsList*>(lines))
    totals = list->Totals();
  else if (const auto* list = dynamic_cast<const TGrossOnlyRecordsListBase*>(lines))
    totals.Net = totals.Gross = list->GrossValue();
  row.Net = totals.Net;
  row.Tax = totals.Tax;
  row.Gross = totals.Gross;
}

// The row's line of a working copy with its product and, for an invoice, gross-only or corrected
// line, what its columns compute from it (a corrected line's values in `correction`).
void SetLine(TCsvRow& row, const TBasicDataObject* object, TStoredCorrectionLine& correction) {
  const auto* line = dynamic_cast<const TStockManagingRecordBase*>(object);
  row.HasLine = line != nullptr;
  row.Quantity = line ? line->Quantity() : 0;
  row.Product = line ? line->Product() : nullptr;
  row.Correction = nullptr;
  const auto* invoiceLine = dynamic_cast<const TRegInvoiceRecordBase*>(line);
  row.FullLine = invoiceLine != nullptr;
  row.CalcMode = icmNone;
  row.Amounts = {};
  row.Discount = 0;
  row.GrossOnly = false;
  row.GrossAmount = {};
  if (invoiceLine) {
    row.CalcMode = invoiceLine->CalcMode();
    row.Amounts = invoiceLine->Amounts(row.CalcMode, {});
    row.Discount = invoiceLine->DiscountRate();
  } else if (const auto* grossOnly = dynamic_cast<const TGrossOnlyRecordBase*>(line)) {
    row.Discount = grossOnly->DiscountRate();
    row.GrossOnly = true;
    row.GrossAmount = grossOnly->GrossAmount();
  } else if (const auto* corrected = dynamic_cast<const TCrtInvoiceRecord*>(line)) {
    row.Product = corrected->After() ? corrected->After()->Product() : nullptr;
    // The difference is kept in the line's own unstored quantity part; the line is the select's
    // own copy.
    correction = {
        corrected, row.Product, const_cast<TCrtInvoiceRecord*>(corrected)->QuantityDifference()->Value.Value(), {}};
    correction.Amounts.Net = corrected->NetAmount();
    correction.Amounts.Tax = corrected->TaxAmount();
    correction.Amounts.Gross = corrected->GrossAmount();
    row.Correction = &correction;
  }
}

// The rows of a document's working copy, its values from the copy's own members.
void WriteCopiedRows(TSelectContext& context, const TBasicDataObject& object, TCsvRowWriter& writer,
                     const TDocumentPrepare& prepare) {
  const auto* document = dynamic_cast<const TStockManagingDocument*>(&object);
  if (!document || !document->Data()) return;
  TCsvRow row{context, document->Id(), *document->Data()};
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(document);
  row.InvoicePart = invoice ? invoice->InvoiceData() : nullptr;
  const auto* sale = dynamic_cast<const TSaleDocument*>(document);
  row.SalePart = sale ? sale->SaleData() : nullptr;
  const auto* note = dynamic_cast<const TInventoryDocument*>(document);
  row.InventoryPart = note ? note->InventoryData() : nullptr;
  row.Issuer = row.Data.Seller();
  row.Recipient = row.Data.Purchaser();
  if (const auto* correction = dynamic_cast<const TCrtDocument*>(document))
    row.CorrectionPart = correction->CorrectionData();
  if (const auto* crtNote = dynamic_cast<const TCrtNote*>(document)) row.NotePart = crtNote->NoteData();
  if (const auto* report = dynamic_cast<const TDailyReport*>(document)) row.ReportPart = report->ReportData();
  if (const auto* rr = dynamic_cast<const TRRInvoice*>(document)) {
    row.RRPart = rr->RRData();
    row.FundAmount = rr->FundAmount();
    row.Payable = rr->PayableAmount();
  }
  SetTotals(row, document->Lines());
  row.CurrencyCode = DocumentCurrencyText(context, *document);
  if (sale) {
    row.PaymentMode = PaymentModeText(*sale);
    row.DueDate = MaturityDateText(*sale);
  }
  if (prepare) prepare(row);
  const TBasicObjectList* lines = document->Lines();
  TStoredCorrectionLine correction;
  writer.Write(row, lines ? lines->Count() : 0, [&](TCsvRow& r, int64_t line) {
    SetLine(r, line < 0 ? nullptr : lines->ItemAt(static_cast<uint32_t>(line)), correction);
  });
}

} // namespace

void WriteCopiedCsvRows(TSelectContext& context, TObjectType documentType, const TDataPartFilter& filter,
                        TCsvRowWriter& writer, const TDocumentPrepare& prepare) {
  ListDocumentRows(
      context, documentType, TDateRange::Read(context.Params), filter,
      [&](TBasicDataObject& copy, TSelectValues&) { WriteCopiedRows(context, copy, writer, prepare); }, kRowFetch);
}

} // namespace tvx::queries::testing

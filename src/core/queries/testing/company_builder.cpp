// The company builder: directory entries, products with stock, and documents of every kind
// stored as the program stores them.
#include "core/queries/testing/company_builder.h"

#include "core/data/accounting_note.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/directory_items.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_note_acceptance.h"
#include "core/data/goods_notes.h"
#include "core/data/gross_only_records.h"
#include "core/data/interest_note.h"
#include "core/data/margin_invoice.h"
#include "core/data/order.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/data/stock.h"
#include "core/data/stock_managing_record.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <stdexcept>

namespace tvx::queries::testing {

using namespace Qmdataspace;

namespace {

// Writes the name, address and NIP of a planned party into a customer object, and does nothing for
// a null one, so callers can pass a document's party without checking it. No id is copied: a
// document's seller and purchaser hold the texts alone and no link to the stored customer.
void SetParty(TCustomer* copy, const TPartyPlan& party) {
  if (!copy) return;
  copy->Name.SetValue(party.Name);
  copy->Address.SetValue(party.Address);
  copy->Nip.SetValue(party.Nip);
}

// Fills a product from its plan, both for the product stored in the directory and for the copy
// that each document line carries, so the two agree in price and rate.
void CopyProduct(TProduct& to, const TProductPlan& from) {
  to.Name.SetValue(from.Name);
  to.UnitType.SetValue(from.Unit);
  to.TaxRate.SetValue(from.TaxRate);
  to.PricePrecision.SetValue(from.PriceDecimals);
  to.Fiscal.SetValue(from.Fiscal);
  // A name longer than 40 bytes is cut to its first 40 and a shorter one is taken whole; a product
  // that is not fiscal gets an empty fiscal name.
  to.FiscalName.SetValue(from.Fiscal ? from.Name.substr(0, 40) : std::string());
  to.CalcBy.SetValue(pcbNet);
  to.NetPrice.SetValue(from.NetPrice);
  // Comes last because it works from the net price, tax rate, precision and calculation mode set
  // above. AddLines later reads the gross price that results.
  to.RecalcPrices();
}

// The maker for classes that need nothing from the plan at creation. It takes the two unused
// parameters to fit the maker table, and leaves the document kind as the class sets it.
template <class T>
std::unique_ptr<TBasicDocument> Make(TCompanyBuilder&, const TDocumentPlan&) {
  return std::make_unique<T>();
}

// A goods note or its correction, which names the note it corrects by number.
template <class T>
std::unique_ptr<TBasicDocument> MakeGoodsNote(TCompanyBuilder&, const TDocumentPlan& plan) {
  auto note = std::make_unique<T>();
  // The same class is registered for the note and for its correction, so the kind has to be
  // written from the plan.
  note->Data()->DocumentType.SetValue(ToNumber(plan.Kind));
  note->InventoryData()->CorrectedSerialNo.SetValue(plan.CorrectedNumber);
  return note;
}

// One class stands for four kinds in the table (VAT, VAT MP, pro forma and internal invoices), so
// the kind number is what sets them apart.
std::unique_ptr<TBasicDocument> MakeRegular(TCompanyBuilder&, const TDocumentPlan& plan) {
  auto invoice = std::make_unique<TRegularInvoice>();
  invoice->Data()->DocumentType.SetValue(ToNumber(plan.Kind));
  return invoice;
}

// Switches the fund contribution on for each RR invoice, whatever the plan holds. A plan that
// needs it otherwise can change it in Adjust, which AddDocument calls later.
std::unique_ptr<TBasicDocument> MakeRR(TCompanyBuilder&, const TDocumentPlan&) {
  auto invoice = std::make_unique<TRRInvoice>();
  invoice->CompensateFund()->SetValue(true);
  invoice->FundCompensationMethod()->SetValue(2);
  return invoice;
}

std::unique_ptr<TBasicDocument> MakeFiscal(TCompanyBuilder&, const TDocumentPlan& plan) {
  auto receipt = std::make_unique<TFiscalReceipt>();
  receipt->ReceiptData()->Printed.SetValue(plan.Printed);
  receipt->ReceiptData()->PaymentMode.SetValue(fpmCash);
  // Derives the ordinal from the whole day of issue, the time of day being dropped: day 45366
  // gives 366. Receipts of one day therefore share an ordinal, and an unprinted receipt is given
  // none.
  if (plan.Printed) receipt->ReceiptData()->OrdinalNumber.SetValue(static_cast<int32_t>(plan.Issued) % 1000);
  return receipt;
}

// Fetches the invoice to correct by the id in the plan, so that invoice must have been stored by
// an earlier AddDocument. Both callers use the result as a temporary, which is gone once the
// filling statement ends.
std::unique_ptr<TRegularInvoice> Corrected(TCompanyBuilder& builder, const TDocumentPlan& plan) {
  auto corrected = std::make_unique<TRegularInvoice>();
  corrected->SetId(plan.Corrected);
  builder.Storage().Fetch(*corrected);
  return corrected;
}

// A correcting invoice of the corrected invoice's lines, the first line's quantity halved.
std::unique_ptr<TBasicDocument> MakeCrtInvoice(TCompanyBuilder& builder, const TDocumentPlan& plan) {
  auto correcting = std::make_unique<TCrtInvoice>();
  Corrected(builder, plan)->FillCorrectingInvoice(*correcting, /*zeroAfter=*/false, "Korekta ilości");
  // A corrected invoice without lines leaves the correction as it was filled, since there is no
  // quantity to halve.
  if (correcting->Records()->Count() != 0) {
    auto* line = dynamic_cast<TCrtInvoiceRecord*>(correcting->Records()->ItemAt(0));
    TProductQuantity* after = line->After()->QuantityPart();
    // Only the after side changes: a quantity of 10 becomes 5 while the before side keeps 10, a
    // difference of -5. Recalculate then brings the line's after side in step with the new
    // quantity.
    after->Value.SetValue(after->Value.Value() / 2);
    line->After()->Recalculate();
  }
  return correcting;
}

// Takes the header from the corrected invoice and adds fixed wordings of the wrong and the right
// data. The parties come from that header too, as AddDocument writes none for this kind.
std::unique_ptr<TBasicDocument> MakeCrtNote(TCompanyBuilder& builder, const TDocumentPlan& plan) {
  auto note = std::make_unique<TCrtNote>();
  Corrected(builder, plan)->FillCorrectionHeader(*note, /*fromPurchaser=*/true);
  note->NoteData()->IncorrectData.SetValue("ul. Polna 3");
  note->NoteData()->CorrectedData.SetValue("ul. Polna 33");
  return note;
}

// A payment document of its own, not linked to an invoice, with its own amount.
template <class T>
std::unique_ptr<TBasicDocument> MakeLoosePayment(TCompanyBuilder&, const TDocumentPlan& plan) {
  auto document = std::make_unique<T>();
  document->Data()->DocumentType.SetValue(ToNumber(plan.Kind));
  // There is no parent invoice to take an amount from, so the document is told to use its own.
  // Slips and forms that belong to an invoice are made in AddDocument instead.
  document->PaymentData()->AmountFromParent.SetValue(false);
  document->PaymentData()->Amount.SetValue(plan.Amount);
  return document;
}

// A reminder or demand with its overdue items (one unless the plan says more) of the amount.
std::unique_ptr<TBasicDocument> MakeReminder(TCompanyBuilder&, const TDocumentPlan& plan) {
  auto reminder = std::make_unique<TReminder>();
  reminder->Data()->DocumentType.SetValue(ToNumber(plan.Kind));
  // A plan with 0 overdue items still gives one, so a reminder is not stored empty.
  for (uint32_t i = 0; i < std::max<uint32_t>(plan.OverdueItems, 1); ++i) {
    auto* item = dynamic_cast<TReminderRecord*>(reminder->Records()->AddNew());
    // For the number "5/2024" the items are FV/5/2024, FV/5/2024/2, FV/5/2024/3 and so on, which
    // keeps them distinct.
    item->DocumentSeqNo.SetValue("FV/" + plan.Number + (i == 0 ? "" : "/" + std::to_string(i + 1)));
    // Each further item is a day older: the first is dated 45 days before the reminder and due 31
    // days before it, the third 47 and 33. The term is 14 days for each.
    item->DocumentDate.SetValue(plan.Issued - 45 - i);
    item->PaymentMaturity.SetValue(plan.Issued - 31 - i);
    item->TotalAmount.SetValue(plan.Amount);
  }
  return reminder;
}

// An interest note with one item paid a month late.
std::unique_ptr<TBasicDocument> MakeInterestNote(TCompanyBuilder&, const TDocumentPlan& plan) {
  auto note = std::make_unique<TInterestNote>();
  auto* item = dynamic_cast<TInterestNoteRecord*>(note->Records()->AddNew());
  item->DocumentSeqNo.SetValue("FV/" + plan.Number);
  item->DocumentDate.SetValue(plan.Issued - 60);
  // Due 45 days before the note and paid 15 days before it, so the payment is 30 days late.
  item->PaymentMaturity.SetValue(plan.Issued - 45);
  item->PaymentDate.SetValue(plan.Issued - 15);
  item->Amount.SetValue(plan.Amount);
  // Set here because AddDocument writes this flag only for documents of the invoice classes; the
  // accounting note's maker does the same.
  note->NoteData()->StorePaymentInformation.SetValue(plan.TrackPayments);
  return note;
}

// An accounting note of one debit of the amount.
std::unique_ptr<TBasicDocument> MakeAccountingNote(TCompanyBuilder&, const TDocumentPlan& plan) {
  auto note = std::make_unique<TAccountingNote>();
  auto* record = dynamic_cast<TAccountingNoteRecord*>(note->Records()->AddNew());
  record->Title.SetValue("Obciążenie za " + plan.Number);
  // Only the debit side is filled, so the whole planned amount is a charge.
  record->Debit.SetValue(plan.Amount);
  note->NoteData()->StorePaymentInformation.SetValue(plan.TrackPayments);
  return note;
}

// The payments list of an invoice or a note; null for other documents.
TPaymentsListBase* PaymentsOf(TBasicDocument& document) {
  // The invoice part is checked before Payments() is called, so an invoice without one goes on to
  // the casts below.
  if (auto* invoice = dynamic_cast<TBasicInvoice*>(&document); invoice && invoice->InvoiceData())
    return invoice->Payments();
  if (auto* note = dynamic_cast<TInterestNote*>(&document)) return note->Payments();
  if (auto* note = dynamic_cast<TAccountingNote*>(&document)) return note->Payments();
  return nullptr;
}

// Corrections get their parties and lines from the corrected invoice in their makers. AddDocument
// asks this so as not to overwrite those parties with the plan's or add further lines to the
// copied ones.
bool UsesOwnLines(TDocumentKind kind) { return kind != dkCrtInvoice && kind != dkCrtNote; }

// The VAT date and the date of sale of the plan, the issue date where it names none; a
// correction keeps the corrected invoice's date of sale.
void SetDocumentDates(TBasicDocument& document, const TDocumentPlan& plan) {
  // Each date goes only to a document that has a place for it, found by its class. A plan date of
  // 0 counts as not named, and the issue date is used.
  if (auto* invoice = dynamic_cast<TBasicInvoice*>(&document); invoice && invoice->InvoiceData())
    invoice->InvoiceData()->VatDate.SetValue(plan.VatDate ? plan.VatDate : plan.Issued);
  const TDateTime sold = plan.SaleDate ? plan.SaleDate : plan.Issued;
  if (auto* sale = dynamic_cast<TSaleDocument*>(&document); sale && sale->SaleData())
    sale->SaleData()->DateOfSale.SetValue(sold);
  // A daily report is asked for its date of sale through an accessor of its own, so it has a
  // separate branch.
  if (auto* report = dynamic_cast<TDailyReport*>(&document); report && report->DateOfSale())
    report->DateOfSale()->SetValue(sold);
}

} // namespace

// The table is made on first use and shared by all builders in the process. It is returned by
// reference, so what RegisterKind puts in stays for builders created later.
std::map<TDocumentKind, TCompanyBuilder::TMaker>& TCompanyBuilder::Makers() {
  static std::map<TDocumentKind, TMaker> makers = {
      {dkVatInvoice, MakeRegular},
      {dkVatInvoiceMP, MakeRegular},
      {dkProFormaInvoice, MakeRegular},
      {dkInternalInvoice, MakeRegular},
      {dkRRInvoice, MakeRR},
      {dkCrtNote, MakeCrtNote},
      {dkCrtInvoice, MakeCrtInvoice},
      {dkReceipt, Make<TReceipt>},
      {dkMarginInvoice, Make<TMarginInvoice>},
      {dkDailyReport, Make<TDailyReport>},
      {dkCashInSlip, MakeLoosePayment<TPaymentReceipt>},
      {dkCashOutSlip, MakeLoosePayment<TPaymentReceipt>},
      {dkRemittanceForm, MakeLoosePayment<TRemittanceForm>},
      {dkFiscalReceipt, MakeFiscal},
      {dkPaymentReminder, MakeReminder},
      {dkPaymentDemand, MakeReminder},
      {dkInterestNote, MakeInterestNote},
      {dkAccountingNote, MakeAccountingNote},
      {dkGoodsDispatchedNote, MakeGoodsNote<TGoodsDispatchedNote>},
      {dkGoodsDispatchedNoteCorrection, MakeGoodsNote<TGoodsDispatchedNote>},
      {dkGoodsReceivedNote, MakeGoodsNote<TGoodsReceivedNote>},
      {dkGoodsReceivedNoteCorrection, MakeGoodsNote<TGoodsReceivedNote>},
      {dkOrder, Make<TOrder>},
  };
  return makers;
}

// Adds a maker for a new kind or replaces the one already there, for every builder from then on.
void TCompanyBuilder::RegisterKind(TDocumentKind kind, TMaker maker) { Makers()[kind] = std::move(maker); }

// Fixes the one seller that AddDocument writes on documents with their own lines, and makes sure
// the storage has currencies.
TCompanyBuilder::TCompanyBuilder(Dbstorage::TDBStorage& storage)
    : FStorage(storage), FSeller{"Piekarnia „Złoty Kłos” Sp. z o.o.", "ul. Żytnia 12\r\n05-800 Pruszków",
                                 "534-000-12-34"} {
  Dbstorage::TGlobalContainer* currencies = storage.ContainerByType(otCurrency);
  // Loads only into an empty container, so a second builder over the same storage does not add the
  // currencies again.
  if (currencies && currencies->Count() == 0)
    currencies->LoadFromResource(Dbstorage::kCurrenciesResource, /*idsGenerated=*/true);
}

// Looks through the stored currencies for the ISO code and gives 0 when none has it. In a plan's
// RecalcCurrencyId, 0 means that no second currency is used.
uint32_t TCompanyBuilder::CurrencyId(const std::string& iso) const {
  const Dbstorage::TGlobalContainer* currencies = FStorage.ContainerByType(otCurrency);
  for (uint32_t i = 0; currencies && i < currencies->Count(); ++i)
    if (const auto* currency = dynamic_cast<const TCurrency*>(currencies->GetObject(i));
        currency && currency->Iso.Value() == iso)
      return currency->Id();
  return 0;
}

// Returns the customer's position in FCustomers, which is what a plan's Customer refers to, not
// the stored id. An unlisted customer is stored and usable in documents but gets no directory
// entry.
std::size_t TCompanyBuilder::AddCustomer(const TPartyPlan& party, bool listed, const TPartyPlan* actualReceiver) {
  TCustomer customer;
  SetParty(&customer, party);
  // The receiver is added before the customer is stored, so that InsertTree writes it as part of
  // the customer's tree.
  if (actualReceiver) {
    auto* receiver = dynamic_cast<TActualRecipient*>(customer.ActualRecipients()->AddNew());
    receiver->Kind.SetValue(arkReceiver);
    receiver->Use.SetValue(true);
    SetParty(receiver->Customer(), *actualReceiver);
  }
  FStorage.InsertTree(customer);
  if (listed) {
    TCustomersDirItem entry;
    // Needs the id that storing the customer has just given it, so the entry can only be made
    // afterwards.
    entry.Customer.SetValue(customer.Id());
    FStorage.Insert(entry);
  }
  FCustomers.push_back({customer.Id(), party});
  return FCustomers.size() - 1;
}

// Stores the product, its directory entry and, when the plan gives a stock, its stock item.
// Returns the position in FProducts that a line plan's Product refers to.
std::size_t TCompanyBuilder::AddProduct(const TProductPlan& plan) {
  TProduct product;
  CopyProduct(product, plan);
  FStorage.Insert(product);
  TProductsDirItem entry;
  entry.Product.SetValue(product.Id());
  FStorage.Insert(entry);
  uint32_t stockItemId = 0;
  // Tests whether a stock is given, not its size: a given stock of 0 still makes a stock item,
  // while no stock leaves the item id at 0.
  if (plan.Stock) {
    TStockItem item;
    // The item's product stands for the stored one: its id is the link that storing writes.
    item.ProductLink.SetValue(product.Id());
    if (item.Product()) item.Product()->SetId(product.Id());
    item.Quantity()->Value.SetValue(*plan.Stock);
    FStorage.InsertTree(item);
    stockItemId = item.Id();
  }
  FProducts.push_back({product.Id(), plan, stockItemId});
  return FProducts.size() - 1;
}

// Adds the planned lines to a document that manages stock. For other classes it returns at once,
// and lines in the plan have no effect.
void TCompanyBuilder::AddLines(TBasicDocument& document, const TDocumentPlan& plan) const {
  auto* managing = dynamic_cast<TStockManagingDocument*>(&document);
  TBasicObjectList* lines = managing ? managing->Lines() : nullptr;
  if (!lines) return;
  for (const TLinePlan& line : plan.Lines) {
    auto* record = dynamic_cast<TStockManagingRecordBase*>(lines->AddNew());
    if (!record) throw std::logic_error("the document's lines are not stock-managing lines");
    // at() throws for a position that AddProduct did not return, so products must be added before
    // the documents that use them.
    const TStoredProduct& stored = FProducts.at(line.Product);
    const TProductPlan& product = stored.Plan;
    CopyProduct(*record->Product(), product);
    record->SetStockItemId(stored.StockItemId);
    // Such a line is priced by gross, so it takes the gross price that CopyProduct has just worked
    // out from the net one.
    if (auto* grossOnly = dynamic_cast<TGrossOnlyRecordBase*>(record))
      grossOnly->SetGrossPrice(record->Product()->GrossPrice.Value());
    record->QuantityPart()->Value.SetValue(line.Quantity);
  }
}

// Makes the document through the maker of its kind, fills it from the plan, stores it and returns
// its id, which a later plan can name as Corrected. A kind without a maker throws before anything
// is stored.
uint32_t TCompanyBuilder::AddDocument(const TDocumentPlan& plan) {
  const auto maker = Makers().find(plan.Kind);
  if (maker == Makers().end())
    throw std::logic_error("no document class of kind " + std::to_string(ToNumber(plan.Kind)));
  std::unique_ptr<TBasicDocument> document = maker->second(*this, plan);
  TBasicDocumentData* data = document->Data();
  // Written after the maker has run, so a correction gets its own number and issue date whatever
  // its filling left there.
  data->SerialNo.SetValue(plan.Number);
  data->DateOfIssue.SetValue(plan.Issued);
  data->Duplicate.SetValue(plan.Duplicate);
  data->BaseCurrency.SetValue(plan.CurrencyId);
  if (plan.RecalcCurrencyId) {
    data->RecalcBetweenCurrencies.SetValue(true);
    data->RecalcCurrency.SetValue(plan.RecalcCurrencyId);
    data->ExchangeRate.SetValue(plan.ExchangeRate);
  }
  if (UsesOwnLines(plan.Kind)) {
    SetParty(data->Seller(), FSeller);
    // With no customers added the purchaser stays as created; otherwise a position out of range
    // throws.
    if (!FCustomers.empty()) SetParty(data->Purchaser(), FCustomers.at(plan.Customer).Party);
    AddLines(*document, plan);
  }
  // Payments are added whether or not the plan tracks them, as the tracking flag is set
  // separately.
  if (TPaymentsListBase* payments = PaymentsOf(*document))
    for (const TPaymentPlan& paid : plan.Payments) {
      auto* payment = dynamic_cast<TPayment*>(payments->AddNew());
      payment->Date.SetValue(paid.Date);
      payment->Amount.SetValue(paid.Amount);
    }
  if (auto* invoice = dynamic_cast<TBasicInvoice*>(document.get()); invoice && invoice->InvoiceData()) {
    invoice->InvoiceData()->StorePaymentInformation.SetValue(plan.TrackPayments);
    for (uint32_t i = 0; i < plan.CashSlips; ++i) {
      auto* slip = dynamic_cast<TPaymentReceipt*>(invoice->CashSlips()->AddNew());
      slip->Data()->DateOfIssue.SetValue(plan.Issued);
      // Slips are numbered from 1 under the invoice's number: the second slip of "5/2024" is
      // KP/5/2024/2.
      slip->Data()->SerialNo.SetValue("KP/" + plan.Number + "/" + std::to_string(i + 1));
    }
    for (uint32_t i = 0; i < plan.TransferForms; ++i) {
      auto* form = dynamic_cast<TRemittanceForm*>(invoice->TransferForms()->AddNew());
      form->Data()->DateOfIssue.SetValue(plan.Issued);
    }
  }
  SetDocumentDates(*document, plan);
  // Runs after all the plan's fields are written and before storing, so it can override any of
  // them and its changes are stored.
  if (plan.Adjust) plan.Adjust(*document);
  if (plan.Accepted) {
    // Accepting stores the note through the object model, which stores the lines marked new.
    auto* note = dynamic_cast<TInventoryDocument*>(document.get());
    if (note && note->Lines())
      for (uint32_t i = 0; i < note->Lines()->Count(); ++i) note->Lines()->ItemAt(i)->SetInserted(true);
    // Accepting also stores the note, which is why this branch returns without reaching
    // InsertTree; going on would insert it again. Any result but Accepted throws, so a test
    // company is not built on a note that left the stock unmoved.
    if (!note || AcceptInventoryDocument(*note, /*historyLimit=*/0) != TAcceptResult::Accepted)
      throw std::logic_error("the goods note " + plan.Number + " was not accepted");
    return document->Id();
  }
  FStorage.InsertTree(*document);
  return document->Id();
}

} // namespace tvx::queries::testing

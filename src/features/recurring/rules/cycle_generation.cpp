// The check of a recurring definition's template and the generation of its documents.
#include "features/recurring/rules/cycle_generation.h"

#include "core/base/locale_conv.h"
#include "core/base/message_parts.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/basics/exceptions.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/due_dates.h"
#include "core/data/invoice_cycle.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/receipt.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"
#include "core/docrules/auto_payments.h"
#include "core/docrules/dictionary_prices.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/objects/property_ids.h"

#include <exception>
#include <memory>

using namespace Qmdataspace;

namespace tvx::recurring {

namespace {

// The columns of a template line's product that go to the products dictionary.
TColumnSet DictionaryColumns(bool receipt, bool discountPerLine) {
  // The set names the columns that are later marked as changed on the copy sent to the dictionary.
  TColumnSet columns;
  for (uint32_t column : {PRODUCT_NAME, PRODUCT_SYMBOL, PRODUCT_UNIT_TYPE, PRODUCT_NET_PRICE, PRODUCT_GROSS_PRICE,
                          PRODUCT_TAX_RATE, PRODUCT_CALC_BY, PRODUCT_PRICE_PRECISION})
    columns.Include(column);
  // A receipt's products go without symbol and tax rate, so those two are not marked as changed
  // for the dictionary.
  if (receipt) {
    columns.Exclude(PRODUCT_SYMBOL);
    columns.Exclude(PRODUCT_TAX_RATE);
  }
  if (discountPerLine) columns.Include(PRODUCT_DISCOUNT);
  return columns;
}

// Sends the product of each usable line to the dictionary as a converted copy. It does nothing
// when the setting is off or the template has no lines.
void AutoSaveProducts(const TBasicInvoice& document) {
  if (!Settings().ProductsAutoSave() || !document.Lines()) return;
  const bool discountPerLine = document.InvoiceData() && document.InvoiceData()->DiscountType.Value() == 3;
  const TSmartColsRange columns(
      DictionaryColumns(dynamic_cast<const TReceipt*>(&document) != nullptr, discountPerLine));
  // The try surrounds the whole loop: the first failure also skips the lines after it, while
  // products already sent stay sent.
  try {
    const TBasicObjectList& lines = *document.Lines();
    for (uint32_t i = 0; i < lines.Count(); ++i) {
      const auto* line = dynamic_cast<const TStockManagingRecordBase*>(lines.ItemAt(i));
      // Deleted lines, lines without a product and products with a blank name are passed over.
      if (!line || line->Deleted() || !line->Product() || line->Product()->Name.IsBlank()) continue;
      // The conversion and the changed-column marks are made on a clone, so the template's own
      // line stays as the user entered it.
      const std::unique_ptr<TBasicDataObject> copy = line->Product()->Clone();
      auto* product = dynamic_cast<TProduct*>(copy.get());
      if (!product) continue;
      // The dictionary's prices are in złoty, whatever the template's currency.
      const tvx::rules::TDictionaryProduct sent = tvx::rules::DictionaryProductOf(*product, document.Data());
      // A line without a rate into złoty is not saved: its prices are no złoty prices.
      if (!sent.PricesKnown) continue;
      sent.Product->SetChangedColumns(columns);
      tvx::ProgramServices().AutoSaveToDictionary(*sent.Product, /*add=*/false);
    }
  } catch (...) {
    // The dictionary copy is a convenience; a failure does not stop the definition.
  }
}

// The fixed due date of terms that have one, when it lies before the issue date.
bool DueBeforeIssue(const TBasicInvoice& document) {
  // Payment terms are read from sale documents only; for other documents the pointer stays null
  // and the answer is false.
  const auto* sale = dynamic_cast<const TSaleDocument*>(&document);
  const TPaymentTerms* terms = sale ? sale->PaymentTerms() : nullptr;
  if (!terms || !document.Data() || terms->TimingMode.Value() != tmFixedDate) return false;
  if (PaymentMaturityDate(terms, document.Data()->DateOfIssue.Value()) == EmptyDate) return false;
  // Only whole days are compared: due on 10 March with an issue time of 15:00 the same day is not
  // before it, due on 9 March is.
  return DateOf(terms->Date.Value()) < DateOf(document.Data()->DateOfIssue.Value());
}

} // namespace

// A definition without a template passes, and nothing goes to the dictionary.
bool ValidateCycleTemplate(const TInvoiceCycle& cycle, tvx::IPrompter& prompter, bool strict) {
  const TBasicInvoice* document = cycle.TemplateDocument();
  if (!document) return true;
  const auto confirmOrFail = [&](const char* prompt, const char* error) {
    if (strict) {
      prompter.Error(kCycleSection, error);
      return false;
    }
    return prompter.Show(tvx::TPromptKind::Question, kCycleSection, prompt, {}, false);
  };
  // The parts are tested one after the other: with both missing, a non-strict check may ask two
  // questions, but a No to the first returns before the second.
  const uint32_t missing = document->MissingParts();
  if ((missing & mpSeller) && !confirmOrFail("SellerBlanksPrompt", "SellerBlanksWarn")) return false;
  if ((missing & mpLines) && !confirmOrFail("ProductsBlanksPrompt", "ProductsBlanksWarn")) return false;
  // Reached only when the template was accepted, so a refused one leaves the dictionary untouched.
  AutoSaveProducts(*document);
  return true;
}

// The three are held by reference and must outlive the generator.
TCycleGenerator::TCycleGenerator(TInvoiceCycle& cycle, tvx::IPrompter& prompter, ICycleProgress& progress)
    : FCycle(cycle), FPrompter(prompter), FProgress(progress) {}

// Asks for the go-ahead in order: the hard conditions first, each with its own error, then the
// questions. Any false leaves the outcome at Refused, before the progress is started or a document
// made.
bool TCycleGenerator::Checks(bool onlyChecked, uint32_t total, uint32_t assigned) {
  if (Settings().SeqNoMode() != 2) {
    FPrompter.Error(kCycleSection, "ErrorNoAutoNumber");
    return false;
  }
  // Tested before the ticked count: with nobody assigned that count is 0 too, and the user should
  // read that there are no customers, not that none is selected.
  if (assigned == 0) {
    FPrompter.Error(kCycleSection, "ErrorNoCustomers");
    return false;
  }
  if (onlyChecked && total == 0) {
    FPrompter.Error(kCycleSection, "ErrorNoSelectedCustomers");
    return false;
  }
  const TBasicInvoice* document = FCycle.TemplateDocument();
  if (document && DueBeforeIssue(*document)) {
    // The cast and the terms need no null test here: DueBeforeIssue is true only for a sale
    // document that has both payment terms and data.
    const auto* sale = dynamic_cast<const TSaleDocument*>(document);
    if (!FPrompter.Ask(kCycleSection, "DueDateBeforeIssuePrompt",
                       {DateToStrRegional(sale->PaymentTerms()->Date.Value()),
                        DateToStrRegional(document->Data()->DateOfIssue.Value())},
                       /*defaultNo=*/true))
      return false;
  }
  return FPrompter.Ask(kCycleSection, "GenerateDocumentsPrompt");
}

// Validates, gathers the customers, runs the checks, then makes the documents one by one. Whatever
// ends the loop, the result is completed and Finish is called; only a refusal returns earlier.
TGenerationResult TCycleGenerator::Generate(bool onlyChecked, const TCheckedTest& isChecked,
                                            const std::function<bool()>& validate) {
  TGenerationResult result;
  if (!(validate ? validate() : ValidateCycleTemplate(FCycle, FPrompter, /*strict=*/true))) return result;
  TCustomerToCycleAssignmentsList* list = FCycle.Assignments();
  const uint32_t assigned = list ? list->CountNotDeleted() : 0;
  // With onlyChecked set but no test given, nobody is in the run, and Checks then refuses it for
  // lack of selected customers.
  const auto inRun = [&](const TCustomerToCycleAssignment& a) { return !onlyChecked || (isChecked && isChecked(a)); };
  // The customers are fixed before the first document. The pointers, also those handed back in
  // Pending, belong to the cycle's list and are valid only while it keeps the assignments.
  std::vector<const TCustomerToCycleAssignment*> run;
  for (uint32_t i = 0; list && i < list->Count(); ++i) {
    const auto* a = dynamic_cast<const TCustomerToCycleAssignment*>(list->ItemAt(i));
    if (a && !a->Deleted() && inRun(*a)) run.push_back(a);
  }
  result.Total = static_cast<uint32_t>(run.size());
  if (!Checks(onlyChecked, result.Total, assigned)) return result;

  // Assumed from here on; an abort or an exception overwrites it.
  result.Outcome = TGenerationOutcome::Completed;
  FProgress.Start();
  // Declared outside the try so that it survives an exception. It is the index of the first
  // customer not served, because it moves on only after MakeOne has returned.
  std::size_t next = 0;
  try {
    for (; next < run.size(); ++next) {
      // Events run before the flag is read, so a click on the abort button counts before the next
      // document. A document already begun is finished first.
      FProgress.ProcessMessages();
      if (FProgress.Aborted()) {
        result.Outcome = TGenerationOutcome::Aborted;
        break;
      }
      MakeOne(*run[next], result);
    }
  } catch (const std::exception& e) {
    // The documents stored before the failure are kept; they are counted in the result and written
    // out by Finish.
    result.Outcome = TGenerationOutcome::Failed;
    result.Error = e.what();
  }
  // Includes the customer whose document failed: with five customers and a failure on the third,
  // next is 2 and the last three are pending. After a full run it is empty.
  result.Pending.assign(run.begin() + static_cast<std::ptrdiff_t>(next), run.end());
  // The progress is closed and the window enabled again before Finish shows its message.
  FProgress.Finish();
  Finish(result);
  return result;
}

// Copies the template, puts in the customer, then sets kind, place, VAT date and number, adds the
// payment slips and stores. An exception at any step leaves the counts in the result as they were.
void TCycleGenerator::MakeOne(const TCustomerToCycleAssignment& assignment, TGenerationResult& result) {
  // A document that cannot be made ends the run as a failed store does: reported with the count.
  const auto cannotMake = [] { return Exception(tvx::PromptText(kCycleSection, "ErrorNoTemplateDocument", {})); };
  const TBasicInvoice* source = FCycle.TemplateDocument();
  if (!source) throw cannotMake();
  // The new document is created with the same object type as the template, so the copy below works
  // between equal kinds.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(source->ObjectType(), /*withoutParts=*/false);
  auto* document = dynamic_cast<TBasicInvoice*>(made.get());
  if (!document || !document->Data()) throw cannotMake();
  document->AssignAsNew(*source, /*onlyChanged=*/false);
  TBasicDocumentData& data = *document->Data();
  // Comes after the template was copied, so the customer's values replace the template's
  // purchaser. Without a purchaser part or a customer, the copied data stays.
  if (data.Purchaser() && assignment.Customer()) data.Purchaser()->AssignValues(*assignment.Customer(), false);
  const TDocumentKind kind = DocumentKindOf(FCycle.DocumentType.Value());
  data.DocumentType.SetValue(ToNumber(kind));
  data.PlaceOfIssue.SetValue(Settings().PlaceOfIssue());
  // The VAT date goes with the document's own issue date, as a new invoice's does: a definition
  // made months ago must not file this run's documents in the month it was made in.
  if (TBasicInvoiceData* invoice = document->InvoiceData()) invoice->VatDate.SetValue(data.DateOfIssue.Value());
  // The number depends on the kind and the issue date, so both must be settled first. It is asked
  // for per document, after the previous one has been stored.
  data.SerialNo.SetValue(
      Network::Client().NextDocumentNumber(kind, data.DateOfIssue.Value(), Network::SettingsNumbering(kind)));
  // Only sale documents get these steps, and they run once purchaser, dates and number are in
  // place.
  if (auto* sale = dynamic_cast<TSaleDocument*>(document)) {
    tvx::rules::AutoCreateTransferForm(*sale);
    tvx::rules::AutoMarkSaleDocumentPaid(*sale);
    tvx::rules::AutoCreatePaymentReceipt(*sale);
  }
  FProgress.SetText(data.SerialNo.Value());
  // The id is recorded and Made raised only after the store has returned, so Made equals the
  // number of ids in Documents even when storing throws.
  result.Documents.push_back(StoreDocument(*document));
  ++result.Made;
  // Multiplied before dividing, as this is integer arithmetic: three customers give 33, 66 and
  // 100. Total is at least 1 here because this very customer is counted in it.
  FProgress.SetPosition(static_cast<int>(result.Made * 100 / result.Total));
}

// Virtual so that a derived class can store in its own way; it must return the new id, and an
// exception derived from std::exception ends the run as Failed.
uint32_t TCycleGenerator::StoreDocument(TBasicInvoice& document) { return InsertObject(document); }

void TCycleGenerator::Finish(TGenerationResult& result) {
  // What was stored reaches the storage file whichever way the run ended.
  const bool saved = result.Made == 0 || tvx::ProgramServices().SaveDataFile(/*silent=*/false);
  // The number made and the worded total, for the abort and failure messages: after two of five,
  // "2" and the text for five documents.
  const std::vector<std::string> counts = {std::to_string(result.Made),
                                           CountedText(kCountedWordsSection, kCountedOfDocuments, result.Total)};
  switch (result.Outcome) {
  case TGenerationOutcome::Completed:
    // When the storage file could not be written, the success message is left out.
    if (saved) FPrompter.Information(kCycleSection, "GenerateSuccessful");
    break;
  case TGenerationOutcome::Aborted: FPrompter.Warning(kCycleSection, "GenerateAborted", counts); break;
  case TGenerationOutcome::Failed:
    FPrompter.Error(kCycleSection, "GenerateFailed", {counts[0], counts[1], result.Error});
    break;
  // Generate returns before calling Finish for a refused run, and the reason was already shown or
  // the user said No.
  case TGenerationOutcome::Refused: break;
  }
}

} // namespace tvx::recurring

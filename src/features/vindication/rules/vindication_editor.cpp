// The vindication documents' edit rules: questions, the store with the number question, the
// dictionary, the currency of added invoices and the advanced dialog's values.
#include "features/vindication/rules/vindication_editor.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/tax_ids.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/vindication_document.h"
#include "core/docrules/number_clash.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/objects/property_ids.h"

#include <exception>

using namespace Qmdataspace;
using tvx::TPromptKind;

namespace tvx::vindication {

std::string RecordAmountText(Currency amount) {
  return CurrToStrLng(amount, 2, /*useUserLocale=*/true, /*plusSign=*/false);
}

std::string RecordDateText(TDateTime date) { return DateToStrLng(date, false); }

// Rates are kept as fractions and shown in percent: in mode 2 a record's 0.13 reads "13", while in
// mode 1 a single rate of 0.07 reads "7" whatever the record itself holds.
std::string RecordRateText(uint32_t interestMode, double singleRate, double recordRate) {
  if (interestMode == imStatutory) return kStatutoryRateCell;
  return PercentToStr(interestMode == imSingleRate ? singleRate : recordRate);
}

bool RecordRateEditable(uint32_t interestMode) { return interestMode == imRecordRate; }

// No value means that the caller leaves the record's rate alone, which differs from a rate of 0.
// An emptied cell in mode 1 or 2 passes the input test and gives 0; "9" gives 0.09. The blanks are
// trimmed first, so " auto " still counts as "auto".
std::optional<double> StoredRecordRate(uint32_t interestMode, const std::string& cell) {
  const std::string_view text = TrimAsciiBlanks(cell);
  if (interestMode == imStatutory || text == kStatutoryRateCell) return std::nullopt;
  if (!IsNumberFieldInput(TNumberKind::InterestRate, text)) return std::nullopt;
  return TypedPercentOr(text, 0, TNumberKind::InterestRate);
}

Currency StoredRecordAmount(const std::string& cell, Currency kept) { return TypedAmountOr(cell, kept); }

bool TVindicationEditor::ConfirmCondition(bool missing, const std::string& section, const std::string& prompt,
                                          const std::vector<std::string>& args) {
  if (!missing) return true;
  // The same question on OK and on the way to an output: a document kept after a Yes is printed
  // or saved after one, never refused with a bare error.
  return FPrompter.Show(TPromptKind::Question, section, prompt, args, /*defaultNo=*/false);
}

bool TVindicationEditor::ConfirmNIP(const std::string& taxId, const std::string& section, const std::string& prompt) {
  // A tax id of blanks counts as empty, so a recipient without one raises no question.
  const std::string_view id = TrimAsciiBlanks(taxId);
  if (id.empty() || IsValidTaxId(id)) return true;
  return FPrompter.Ask(section, prompt);
}

bool TVindicationEditor::Store(TVindicationDocument& document) {
  // Read before anything is stored, as the number goes into whichever message the clash below
  // needs.
  const std::string number = document.Data() ? document.Data()->SerialNo.Value() : std::string();
  bool replace = false;
  switch (tvx::rules::NumberClashOf(document)) {
  case tvx::rules::TNumberClash::None: break;
  case tvx::rules::TNumberClash::SameKind:
    // Another document is never replaced on the way to an output.
    if (OutputMode) {
      FPrompter.Error(kVindicationBaseSection, "ReplaceRefusedWarn", {number});
      return false;
    }
    if (!FPrompter.Ask(kVindicationBaseSection, "ReplacePrompt", {number}, /*defaultNo=*/true)) return false;
    // The Yes is just remembered here. The other document is deleted after this one is stored, so
    // an insert or update that throws leaves it in place.
    replace = true;
    break;
  case tvx::rules::TNumberClash::OtherKind:
    FPrompter.Warning(kVindicationBaseSection, "NumberOfOtherKindWarn", {number});
    break;
  }
  if (document.Id() != 0) {
    // A stored document is sent whole.
    TSmartColsRange all;
    all.Include(0);
    document.SetChangedColumns(all);
    UpdateObject(document);
  } else {
    // Id 0 marks a document not stored yet. With the id set here, a second Store of the same
    // object takes the update branch instead of inserting it twice.
    document.SetId(InsertObject(document));
    document.SetInserted(false);
  }
  if (replace) Network::Client().DeleteOtherDocumentsWithNumber(document);
  // Comes after the deletion, so the one notice covers both the stored document and the replaced
  // ones.
  tvx::ProgramServices().StoreChanged();
  SendRecipientToDictionary(document);
  return true;
}

void TVindicationEditor::SendRecipientToDictionary(const TVindicationDocument& document) {
  const TCustomer* recipient = document.Purchaser();
  if (!Settings().CustomersAutoSave() || !recipient || !recipient->IsComplete()) return;
  // The changed columns are set on a copy, because the document's recipient is const and must keep
  // its own marks.
  TCustomer copy;
  copy.AssignValues(*recipient, /*onlyChanged=*/false);
  TSmartColsRange columns;
  for (const uint32_t column : {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP}) columns.Include(column);
  // An e-mail of blanks is left out of the marked columns, so it is not passed on as a change.
  if (!TrimAsciiBlanks(recipient->Email.Value()).empty()) columns.Include(CUSTOMER_EMAIL);
  copy.SetChangedColumns(columns);
  // The document is stored: a dictionary that cannot take the customer costs the user nothing.
  try {
    tvx::ProgramServices().AutoSaveToDictionary(copy, /*add=*/false);
  } catch (const std::exception&) {
  }
}

bool TVindicationEditor::CheckAddedDocumentCurrency(TVindicationDocument& document, const TBasicInvoice& invoice,
                                                    bool hasRecords) {
  // Without data on either side the invoice is refused silently; the warning below belongs to a
  // currency mismatch.
  if (!document.Data() || !invoice.Data()) return false;
  if (!hasRecords) {
    // The first invoice overrides the currency shown so far: a document in PLN that gets a EUR
    // invoice first becomes a EUR document, and a later PLN invoice is then refused.
    document.Data()->BaseCurrency.SetValue(invoice.Data()->BaseCurrency.Value());
    return true;
  }
  if (document.Accepts(invoice)) return true;
  FPrompter.Warning(kVindicationBaseSection, "IncompatibleCurrenciesWarn", {invoice.Data()->SerialNo.Value()});
  return false;
}

// The two data parts are read independently, and a missing one leaves its defaults. Interest mode
// 0 is such a default, and StoreAdvancedValues takes it as "keep the mode".
TAdvancedValues AdvancedValuesOf(const TVindicationDocument& document) {
  TAdvancedValues values;
  if (document.Data()) {
    values.CurrencyId = document.Data()->BaseCurrency.Value();
    values.HideSerialNo = document.Data()->HideSerialNo.Value();
  }
  if (const TVindicationDocumentData* data = document.VindicationData()) {
    values.InterestMode = data->InterestMode.Value();
    values.Rate = data->InterestRate.Value();
    values.RateText = PercentToStr(*values.Rate);
  }
  return values;
}

bool StoreAdvancedValues(TVindicationDocument& document, const TAdvancedValues& values, tvx::IPrompter& prompter,
                         TAdvancedChange& change) {
  // Set before the first return, so a caller that gets false also reads None.
  change = TAdvancedChange::None;
  TVindicationDocumentData* data = document.VindicationData();
  // Both refusals stand before the first SetValue; moving a store above them would leave a
  // half-applied dialog after an error.
  if (!data || !document.Data()) return false;
  if (!values.Rate) {
    prompter.Error(kVindicationAdvancedSection, "InvalidInterestRateError", {values.RateText});
    return false;
  }
  const double rate = *values.Rate;
  // The old mode and rate are taken before they are overwritten, since the change reported at the
  // end is the difference from them.
  const uint32_t oldMode = data->InterestMode.Value();
  const double oldRate = data->InterestRate.Value();
  if (values.CurrencyId != 0) document.Data()->BaseCurrency.SetValue(values.CurrencyId);
  if (values.InterestMode >= imSingleRate && values.InterestMode <= imStatutory)
    data->InterestMode.SetValue(values.InterestMode);
  data->InterestRate.SetValue(rate);
  const TDocumentKind kind = document.DocumentKind();
  if (kind == dkPaymentReminder || kind == dkPaymentDemand) document.Data()->HideSerialNo.SetValue(values.HideSerialNo);
  // The stored mode is compared, not the dialog's, because a mode outside 1 to 3 was not taken. A
  // changed mode comes before a changed rate: going from mode 2 to mode 1 with a new rate reports
  // ModeChanged. A new rate in mode 2 is stored but reports None.
  if (data->InterestMode.Value() != oldMode)
    change = TAdvancedChange::ModeChanged;
  else if (data->InterestMode.Value() == imSingleRate && rate != oldRate)
    change = TAdvancedChange::RateApplied;
  return true;
}

} // namespace tvx::vindication

// The rules of the regular invoice window without widgets: the kind combo's rows, the checks of
// a full validation, the states of the controls, and the columns copied to the dictionaries.
#pragma once

#include "core/objects/document_kind.h"

#include <cstdint>
#include <vector>

namespace Qmdataspace {
class TSaleDocument;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::invoicebase {
class TInvoiceBasePresenter;
} // namespace tvx::invoicebase

namespace tvx::invoicewindows {

inline constexpr const char* kRegularInvoiceSection = "REGULARINVOICEWND";

// Rows of the kind combo: VAT, VAT MP, pro forma, internal (and margin in the margin window).
Qmdataspace::TDocumentKind ComboIndexToKind(int row);
int KindToComboIndex(Qmdataspace::TDocumentKind kind);

// The checks of a full validation after the controls went into the document: the number, the
// missing parts through the rule of warnings, the purchaser's NIP, the simplified invoice.
bool CheckRegularInvoice(Qmdataspace::TSaleDocument& document, tvx::invoicebase::TInvoiceBasePresenter& presenter);

// What the window's controls show, from the document and where the window was opened from.
struct TRegularInvoiceState {
  bool Regular = true; // a regular invoice (not a margin invoice)
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkVatInvoice;
  bool Simplified = false;
  bool Exempted = false;
  bool Duplicate = false;
  uint32_t PaymentMode = 0;
  bool UndefinedRecipient = false;
  bool FiscalRelated = false; // a fiscal receipt exists or the window opened from the fiscal ones
  bool FromInventoryList = false;
  bool FromFiscalWindows = false;
  bool FiscalReceiptWindow = false; // the program has the fiscal receipt window
};
struct TRegularInvoiceControls {
  bool SimplifiedVisible = false, SimplifiedEnabled = false;
  bool ExemptedVisible = false, ExemptedEnabled = false;
  bool MarginProcedureVisible = false;
  bool KindComboVisible = false;
  bool DuplicateVisible = false;
  bool DelayedOwnershipVisible = false;
  bool UndefinedRecipientVisible = false;
  bool ReceiverAndPayer = false;
  bool PurchaserEnabled = false;
  bool FiscalReceiptVisible = false;
  bool FiscalReceiptEnabled = false;
  bool InventoryEnabled = false;
  bool DateOfSaleEnabled = false;
};
TRegularInvoiceControls RegularInvoiceControls(const TRegularInvoiceState& state);

// The columns of the dictionary copies.
std::vector<uint32_t> CustomerDictionaryColumns(uint32_t discountType, bool hasEmail);
std::vector<uint32_t> ProductDictionaryColumns(bool fiscal, uint32_t discountType);

// Copies the purchaser and the named products of the lines to their dictionaries as the settings
// ask (failures are dropped: the document stays saved). The products of a document in another
// currency without a rate into złoty are not saved (their prices are no złoty prices), and
// `prompter` says so.
void AutoSaveRegularInvoiceDictionaries(Qmdataspace::TSaleDocument& document, tvx::IPrompter& prompter);

} // namespace tvx::invoicewindows

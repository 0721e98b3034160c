// The rules of the receipt, margin invoice, correcting invoice, correcting note, daily report and
// VAT RR invoice windows without widgets: the rows of their small frames, the checks of a
// validation over the facts read from the document, the states of the controls and the columns
// copied to the dictionaries.
#pragma once

#include "core/objects/document_kind.h"
#include "features/invoices/rules/document_form_rules.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TBasicObjectList;

namespace Qmdataspace {
class TBasicDocumentData;
class TCustomer;
class TProduct;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::invoicebase {
class TInvoiceBasePresenter;
} // namespace tvx::invoicebase

namespace tvx::invoicewindows {

inline constexpr const char* kReceiptSection = "RECEIPTWND";
inline constexpr const char* kMarginInvoiceSection = "MARGININVOICEWND";
inline constexpr const char* kMarginProcedureSection = "MARGINPROCEDUREFRAME";
inline constexpr const char* kCrtFrameSection = "CRTFRAME";
inline constexpr const char* kCrtInvoiceSection = "CRTINVOICEWND";
inline constexpr const char* kCrtNoteSection = "CRTNOTEWND";
inline constexpr const char* kDailyReportSection = "DAILYREPORTWND";
inline constexpr const char* kRRInvoiceSection = "RRINVOICEWND";
inline constexpr const char* kRRAdvancedSection = "RRADVANCEDWND";
inline constexpr const char* kRRPrintedBySection = "RRPRINTEDBYFRAME";

// --- the margin procedure frame: rows 0 to 4 are the procedures 0 to 4; any other value shows
// and is read as row 0.
int MarginProcedureToRow(uint32_t procedure);
uint32_t MarginRowToProcedure(int row);

// --- the printed-by frame of the VAT RR invoice: row 0 the purchaser, row 1 the supplier.
uint32_t PrintedByFromRow(int row);
// The row for the value; another value than 0 or 1 keeps the current row.
int PrintedByRow(uint32_t printedBy, int currentRow);

// The captions of the two party blocks and the party mode of the recipient block.
struct TRRPartyLayout {
  const char* IssuerCaptionKey;    // [RRINVOICEWND] key of the issuer block's caption
  const char* RecipientCaptionKey; // and of the recipient block's
  uint8_t RecipientPartyMode;      // 2: the supplier with its identity data; 0: a plain party
};
TRRPartyLayout RRPartyLayout(uint32_t printedBy);

// The document form's rules of the calculation mode and the delayed ownership transfer.
using tvx::invoicebase::CalculationModeRecalculates;
using tvx::invoicebase::DelayedOwnershipOffered;

// --- the corrected-invoice frame
struct TCrtFrameControls {
  bool SearchVisible = true;
  bool DateOfSaleEnabled = true;
};
TCrtFrameControls CrtFrameControls(bool searchEnabled, bool exempted);
// The document kinds the frame's search offers.
const std::vector<Qmdataspace::TDocumentKind>& CrtSearchKinds();

// The correcting invoice's switches exclude each other.
struct TCrtInvoiceControls {
  bool SimplifiedEnabled = true;
  bool ExemptedEnabled = true;
};
TCrtInvoiceControls CrtInvoiceControls(bool simplified, bool exempted);

// --- the checks of a strict validation, over the facts read from the document. Each answers
// false on the first check that fails; questions and refusals go through the presenter.
struct TReceiptFacts {
  uint32_t Missing = 0;
  std::string PurchaserNip;
};
bool CheckReceipt(const TReceiptFacts& facts, tvx::invoicebase::TInvoiceBasePresenter& presenter);

struct TCrtInvoiceFacts {
  uint32_t Missing = 0;
  bool Domestic = true;
  std::string PurchaserNip;
  bool RateChanges = false;
  bool Duplicate = false;
  // A line still titled with the placeholder the new lines get.
  bool PlaceholderTitle = false;
};
// The simplified-invoice checks of the presenter follow these.
bool CheckCrtInvoice(const TCrtInvoiceFacts& facts, tvx::invoicebase::TInvoiceBasePresenter& presenter);

struct TCrtNoteFacts {
  uint32_t Missing = 0;
  std::string AddresseeNip;
};
bool CheckCrtNote(const TCrtNoteFacts& facts, tvx::invoicebase::TInvoiceBasePresenter& presenter);

bool CheckDailyReport(uint32_t missing, tvx::invoicebase::TInvoiceBasePresenter& presenter);

struct TRRInvoiceFacts {
  uint32_t Missing = 0;
  uint32_t PrintedBy = 0;
  std::string SupplierNip;
  std::string SupplierPesel;
  std::string PurchaserNip;
};
bool CheckRRInvoice(const TRRInvoiceFacts& facts, tvx::invoicebase::TInvoiceBasePresenter& presenter);

// --- the issuer of a daily report edited in the seller dialog: stored with the dialog's
// make-default choice at a strict validation, never as the default behind the user's back.
struct TDailyIssuerStore {
  bool Store = false;
  bool MakeDefault = false;
};
TDailyIssuerStore DailyIssuerStore(bool issuerEdited, bool strict, bool dialogMakeDefault);

// --- the columns of the dictionary copies.
std::vector<uint32_t> ReceiptProductColumns(uint32_t discountType);
std::vector<uint32_t> CrtNoteAddresseeColumns(bool hasEmail);
std::vector<uint32_t> RRCustomerColumns(uint32_t printedBy, uint32_t category, bool hasEmail, uint32_t discountType);
// The columns a VAT RR line's product updates in an equal dictionary entry: neither the VAT rate
// (the line's is the farmer's flat rate), nor the symbol (the line's holds the goods' quality),
// nor the gross price at the flat rate; the entry keeps its own.
std::vector<uint32_t> RRProductColumns(uint32_t discountType);

// Copies a named party (name and address not blank) with the columns to the customers
// dictionary when the settings ask for it (`add`: the party alone, without its parts); a failure
// is dropped (the document stays saved), and the party's own changed set is put back so that the
// document's next save stores it whole.
void CopyPartyToDictionary(Qmdataspace::TCustomer* party,
                           const std::function<std::vector<uint32_t>(const Qmdataspace::TCustomer&)>& columns,
                           bool add = false);
// The same for the named products of the lines not deleted, when the settings ask for it, their
// prices in złoty for a document (this header's) in another currency; without a rate into złoty
// they are not saved, and `prompter` says so. With `asEntry` a copy of each product, made by it
// into what the dictionary is to hold, is saved in place of the line's own.
void CopyLineProductsToDictionary(const TBasicObjectList* lines, const Qmdataspace::TBasicDocumentData* header,
                                  const std::function<std::vector<uint32_t>(const Qmdataspace::TProduct&)>& columns,
                                  tvx::IPrompter& prompter,
                                  const std::function<void(Qmdataspace::TProduct&)>& asEntry = nullptr);
// The same for the lines of a VAT RR invoice: an equal entry takes the RRProductColumns, a new
// one gets the default VAT rate of the settings, no symbol, and the gross price of its net price.
void CopyRRLineProductsToDictionary(const TBasicObjectList* lines, const Qmdataspace::TBasicDocumentData* header,
                                    uint32_t discountType, tvx::IPrompter& prompter);
// Tells the user that the lines' products were not saved to the dictionary: the document is in
// another currency and has no rate into złoty.
void TellDictionaryProductsLeftOut(tvx::IPrompter& prompter);

} // namespace tvx::invoicewindows

// Cash slips and transfer forms of sale documents: new and cloned ones (with the defaults of the
// rules library) shown in their windows, and printing the ones marked to print with their parent.
#pragma once

#include "base/money.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class TDocumentTemplate;

namespace Qmdataspace {
class TBasicInvoice;
class TCustomer;
class TPaymentDocument;
} // namespace Qmdataspace

namespace tvx::factory {

// --- the markup generators, filled by the printing of notes: the markup of one slip or form
// printed with the template
using TPaymentDocumentMarkup =
    std::function<std::vector<std::string>(const Qmdataspace::TPaymentDocument&, const TDocumentTemplate&)>;
enum TPaymentMarkupKind { pmkCashSlip, pmkTransferForm };
// An empty function unregisters the kind.
void RegisterPaymentDocumentMarkup(TPaymentMarkupKind kind, TPaymentDocumentMarkup make);
// Where the markup goes; the print pipeline without a progress window and for every page unless
// another is set (an empty function puts it back).
using TMarkupPrinter = std::function<void(const std::vector<std::string>&)>;
void SetPaymentDocumentPrinter(TMarkupPrinter print);

// Kind 11, 12 or 13; the window's object id after OK, else 0; `kind` becomes the document's kind.
uint32_t NewPaymentDocument(uint32_t& kind, const Qmdataspace::TCustomer* customer, QWidget* parent);
// A copy standing alone, without number, dated now; the window's object id after OK, else 0, and
// `kind` becomes the copy's kind only after OK.
uint32_t ClonePaymentDocument(const Qmdataspace::TPaymentDocument& source, uint32_t& kind, QWidget* parent);
// Object type 52 (cash slip) or 51 (transfer form); with `lookInParent` a slip or form of a
// parent document is cloned with the values it takes from the parent.
uint32_t ClonePaymentDocumentById(uint16_t objectType, uint32_t id, bool lookInParent, uint32_t& kind, QWidget* parent);

// KP slips, KW slips, then transfer forms of the document that are marked to print with it and
// complete; the rest is skipped.
void PrintPaymentDocumentsWithParent(const Qmdataspace::TBasicInvoice& document);
void PrintKpSlipsWithParent(const Qmdataspace::TBasicInvoice& document);
void PrintKwSlipsWithParent(const Qmdataspace::TBasicInvoice& document);
void PrintTransferFormsWithParent(const Qmdataspace::TBasicInvoice& document);

} // namespace tvx::factory

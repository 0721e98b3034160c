// Cash slips and transfer forms of sale documents: new and cloned ones (with the defaults of the
// rules library) shown in their windows, and printing the ones marked to print with their parent.
#pragma once

#include "core/base/money.h"
#include "core/basics/port_registry.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace Qmdataspace {
class TBasicInvoice;
class TCustomer;
class TPaymentDocument;
} // namespace Qmdataspace

namespace tvx::factory {

// Where the markup goes, a port of the program's registry; the print pipeline without a progress
// window and for every page while none (or an empty function) is provided. False: the print failed.
using TMarkupPrinter = std::function<bool(const std::vector<std::string>&)>;
inline constexpr tvx::TPortKey<TMarkupPrinter> kPaymentDocumentPrinterPort{"PaymentDocumentPrinter"};

// Kind 11, 12 or 13; the window's object id after OK, else 0; `kind` becomes the document's kind.
uint32_t NewPaymentDocument(Qmdataspace::TDocumentKind& kind, const Qmdataspace::TCustomer* customer, QWidget* parent);
// A copy standing alone, without number, dated now; the window's object id after OK, else 0, and
// `kind` becomes the copy's kind only after OK.
uint32_t ClonePaymentDocument(const Qmdataspace::TPaymentDocument& source, Qmdataspace::TDocumentKind& kind,
                              QWidget* parent);
// Object type 52 (cash slip) or 51 (transfer form); a document linked to a parent (`parentLink`:
// the invoice data id of its parent, 0 for none) is cloned with the values it takes from the
// parent.
uint32_t ClonePaymentDocumentById(TObjectType objectType, uint32_t id, uint32_t parentLink,
                                  Qmdataspace::TDocumentKind& kind, QWidget* parent);

// KP slips, KW slips, then transfer forms of the document that are marked to print with it and
// complete; the rest is skipped. Before the first of them the printer's sheet must hold A4 (or
// the error "ErrorSlipPaperSize" shows and none prints); a failed print is told and ends the run.
void PrintPaymentDocumentsWithParent(const Qmdataspace::TBasicInvoice& document);
void PrintKpSlipsWithParent(const Qmdataspace::TBasicInvoice& document);
void PrintKwSlipsWithParent(const Qmdataspace::TBasicInvoice& document);
void PrintTransferFormsWithParent(const Qmdataspace::TBasicInvoice& document);

} // namespace tvx::factory

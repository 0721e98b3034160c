// The markup of the invoice-family documents and of the goods notes: one function a printable
// kind, which the document windows, the lists, the batch output and the designer's samples call.
#pragma once

#include "core/markup/renderer_script.h"

#include <cstdint>

class TDocumentTemplate;
class TInvoiceTemplate;

namespace Qmdataspace {
class TBasicInvoice;
class TGoodsDispatchedNote;
class TGoodsReceivedNote;
} // namespace Qmdataspace

namespace tvx::print {

// How an invoice-family document is printed: the copies mode (0 to 6, TCopiesMode) and the
// further copies.
struct TInvoiceCopies {
  int32_t Mode = 0;
  uint32_t Count = 0;
};

// The document's markup in its print language with the layout (null: the settings' invoice
// layout); false, with `lines` empty, when it could not be made.
bool MakeInvoiceMarkup(const Qmdataspace::TBasicInvoice& document, const TInvoiceCopies& copies,
                       const TInvoiceTemplate* layout, TMarkupLines& lines);

// A goods note's markup in the copies mode (TNoteCopies) with the layout; false, with `lines`
// untouched, when nothing was written.
bool MakeGoodsDispatchedNoteMarkup(const Qmdataspace::TGoodsDispatchedNote& note, int32_t copiesMode,
                                   const TDocumentTemplate& layout, TMarkupLines& lines);
bool MakeGoodsReceivedNoteMarkup(const Qmdataspace::TGoodsReceivedNote& note, int32_t copiesMode,
                                 const TDocumentTemplate& layout, TMarkupLines& lines);

} // namespace tvx::print

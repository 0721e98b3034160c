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

// How a goods note or an accounting note is printed: the copies mode (TNoteCopies: 1 the original,
// 2 the copy, any other value the original and its copies) and the copies after the original in
// that last mode (at least 1).
struct TNoteCopiesChoice {
  int32_t Mode = 3;
  uint32_t Count = 1;
};

// A goods note's markup in its copies with the layout; false, with `lines` untouched, when
// nothing was written.
bool MakeGoodsDispatchedNoteMarkup(const Qmdataspace::TGoodsDispatchedNote& note, const TNoteCopiesChoice& copies,
                                   const TDocumentTemplate& layout, TMarkupLines& lines);
bool MakeGoodsReceivedNoteMarkup(const Qmdataspace::TGoodsReceivedNote& note, const TNoteCopiesChoice& copies,
                                 const TDocumentTemplate& layout, TMarkupLines& lines);

} // namespace tvx::print

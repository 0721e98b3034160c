// What a print makes of the copies a document asks for and of those the printer dialog asks for
// ("Liczba kopii"): every page beyond the one original is a copy, so a document has one original
// whatever the dialog says; and the job that names a printed document in the print queue.
#pragma once

#include "core/markup/document_markup.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <string>

namespace tvx::print {

// The copies an invoice-family document is printed with, and how many times its pages go out one
// after the other in the one job: more than once only for a document printed without an original.
struct TPrintedCopies {
  TInvoiceCopies Copies;
  unsigned Sets = 1;
};
TPrintedCopies PrintedCopies(const TInvoiceCopies& copies, unsigned printerCopies);
// As PrintedCopies, for a document of the kind: a daily report, whose page carries no marking and
// is one page whatever its copies, is repeated whole.
TPrintedCopies PrintedCopies(Qmdataspace::TDocumentKind kind, const TInvoiceCopies& copies, unsigned printerCopies);

// The same for a note's copies (TNoteCopies: the original, the copy, or the original and its
// copies); the count is that of the copies after the original.
struct TPrintedNoteCopies {
  TNoteCopiesChoice Copies;
  unsigned Sets = 1;
};
TPrintedNoteCopies PrintedNoteCopies(int32_t copiesMode, unsigned printerCopies);

// A printed document's job: the file name a print into a file proposes (empty: its number), the
// kind and number that name the job in the print queue ("Faktura VAT FV/1/2026"), and how many
// times its pages go out one after the other in the one job (0: as many as the printer dialog's
// copies).
struct TDocumentPrintJob {
  std::string FileName;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  std::string Number;
  unsigned Sets = 1;
};

} // namespace tvx::print

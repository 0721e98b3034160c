// The markup functions of the invoice family and the goods notes over their generators.
#include "core/markup/document_markup.h"

#include "core/base/settings.h"
#include "core/markup/goods_note_script.h"
#include "core/markup/invoice_script.h"

namespace tvx::print {

bool MakeInvoiceMarkup(const Qmdataspace::TBasicInvoice& document, const TInvoiceCopies& copies,
                       const TInvoiceTemplate* layout, TMarkupLines& lines) {
  lines.clear();
  TInvoiceScript script;
  script.Document = &document;
  script.CopiesMode = copies.Mode;
  script.CopyCount = copies.Count;
  script.SetTemplate(layout ? layout : &Settings().InvoiceTemplate());
  if (script.Make(lines)) return true;
  lines.clear();
  return false;
}

namespace {

template <class Script, class Note>
bool MakeGoodsNoteMarkup(const Note& note, const TNoteCopiesChoice& copies, const TDocumentTemplate& layout,
                         TMarkupLines& lines) {
  Script script;
  script.Document = &note;
  script.CopiesMode = copies.Mode;
  script.CopyCount = copies.Count;
  script.SetTemplate(&layout);
  return script.Make(lines);
}

} // namespace

bool MakeGoodsDispatchedNoteMarkup(const Qmdataspace::TGoodsDispatchedNote& note, const TNoteCopiesChoice& copies,
                                   const TDocumentTemplate& layout, TMarkupLines& lines) {
  return MakeGoodsNoteMarkup<TGoodsDispatchedNoteScript>(note, copies, layout, lines);
}

bool MakeGoodsReceivedNoteMarkup(const Qmdataspace::TGoodsReceivedNote& note, const TNoteCopiesChoice& copies,
                                 const TDocumentTemplate& layout, TMarkupLines& lines) {
  return MakeGoodsNoteMarkup<TGoodsReceivedNoteScript>(note, copies, layout, lines);
}

} // namespace tvx::print

// The sample goods dispatched and received notes of the layout designer.
#include "core/base/document_template.h"
#include "core/base/settings.h"
#include "core/basics/date_time.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/markup/document_markup.h"
#include "core/markup/goods_note_script.h"
#include "core/markup/sample_seller.h"
#include "features/inventory/windows/goods_dispatched_note_wnd.h"
#include "features/inventory/windows/goods_received_note_wnd.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/document_output.h"

#include <cmath>

using namespace Qmdataspace;

namespace {

// Makes a throw-away note with one goods line, turns it into markup lines and hands these to the
// document preview. The fill functions write fixed texts into a note and take the date from the
// clock; the show functions pass them to ShowExample, where the note's type picks the SampleMarkup
// overload and with it the markup maker. The notes are local to ShowExample and are not stored by
// this code.
std::vector<std::string> SampleMarkup(const TGoodsDispatchedNote& note, const TDocumentTemplate& layout) {
  std::vector<std::string> lines;
  tvx::print::MakeGoodsDispatchedNoteMarkup(note, {ncOriginalAndCopy, 1}, layout, lines);
  return lines;
}

std::vector<std::string> SampleMarkup(const TGoodsReceivedNote& note, const TDocumentTemplate& layout) {
  std::vector<std::string> lines;
  tvx::print::MakeGoodsReceivedNoteMarkup(note, {ncOriginalAndCopy, 1}, layout, lines);
  return lines;
}

// The note is previewed; the preview's print prints a second copy made the same way.
template <class Note, class Fill>
void ShowExample(const TDocumentTemplate& layout, Fill fill) {
  Note note;
  fill(note);
  // A result other than 1 ends the example here, with nothing printed.
  if (tvx::kit::DocumentPrinting().Preview(SampleMarkup(note, layout), nullptr, false) != 1) return;
  Note printed;
  // Filling again reads the clock again: a preview left open past midnight prints the new day's
  // date of issue.
  fill(printed);
  tvx::kit::DocumentPrinting().Print(SampleMarkup(printed, layout));
}

} // namespace

void FillGoodsDispatchedNoteExample(TGoodsDispatchedNote& note) {
  TBasicDocumentData& data = *note.Data();
  // If the new record is not of this type the cast gives null; the note then has no line, but its
  // header and parties are still filled.
  if (auto* line = dynamic_cast<TGoodsDispatchedNoteRecord*>(note.Records()->AddNew())) {
    line->SetInserted(true);
    TProduct& product = *line->Product();
    product.Name.SetValue("Towar z magazynu");
    product.UnitType.SetValue("szt.");
    product.NetPrice.SetValue(Currency::FromCents(16000));
    product.TaxRate.SetValue(23);
    product.CalcBy.SetValue(pcbNet);
    // The net price (16000 cents, so 160.00), the 23 rate and the net base are set first, because
    // the recalculation can only use what the product already holds.
    product.RecalcPrices();
    line->SetQuantity(1);
  }
  data.DocumentType.SetValue(ToNumber(dkGoodsDispatchedNote));
  data.SerialNo.SetValue("WZ/1/11/12");
  // The whole part of the value is the day and the fraction the time: 45000.75 becomes 45000.
  data.DateOfIssue.SetValue(std::floor(KitNow()));
  data.PlaceOfIssue.SetValue("Rovozuzive");
  data.BaseCurrency.SetValue(1);
  data.Remarks.SetValue("Tutaj wpisano uwagi do dokumentu");
  tvx::print::FillSampleSeller(*note.Seller(), data, Settings().PlaceOfIssue(), tvx::print::kSampleWorkshop);
  TCustomer& recipient = *note.Purchaser();
  recipient.Name.SetValue("Katarzyna Lipińska");
  recipient.Address.SetValue("ul. Boczna 13/6\r\n56-130 Rovozuzive");
  recipient.Nip.SetValue("100-230-30-25");
}

void ShowGoodsDispatchedNoteExample(const TDocumentTemplate& layout) {
  ShowExample<TGoodsDispatchedNote>(layout, &FillGoodsDispatchedNoteExample);
}

void FillGoodsReceivedNoteExample(TGoodsReceivedNote& note) {
  TBasicDocumentData& data = *note.Data();
  if (auto* line = dynamic_cast<TGoodsReceivedNoteSimpleRecord*>(note.Records()->AddNew())) {
    line->SetInserted(true);
    // Only the name, unit and quantity are given here: no price or rate is set, so there is
    // nothing to recalculate as in the dispatched sample.
    line->Product()->Name.SetValue("Towar z magazynu");
    line->Product()->UnitType.SetValue("szt.");
    line->SetQuantity(1);
  }
  data.DocumentType.SetValue(ToNumber(dkGoodsReceivedNote));
  data.SerialNo.SetValue("PZ/1/11/12");
  data.DateOfIssue.SetValue(std::floor(KitNow()));
  data.PlaceOfIssue.SetValue("Rovozuzive");
  data.Remarks.SetValue("Tutaj wpisano uwagi do dokumentu");
  tvx::print::FillSampleSeller(*note.Seller(), data, Settings().PlaceOfIssue(), tvx::print::kSampleWorkshop);
  TCustomer& supplier = *note.Supplier();
  supplier.Name.SetValue("Katarzyna Lipińska");
  supplier.Address.SetValue("ul. Boczna 13/6\r\n56-130 Rovozuzive");
  supplier.Nip.SetValue("100-230-30-25");
}

void ShowGoodsReceivedNoteExample(const TDocumentTemplate& layout) {
  ShowExample<TGoodsReceivedNote>(layout, &FillGoodsReceivedNoteExample);
}

// What the goods notes' window tables share: the converters of the kind box and of the corrected
// note's number, the rule that shows the corrected note on a correction, the kind box's items, and
// the correction made from a picked note.
#pragma once

#include "core/data/goods_notes.h"
#include "core/objects/document_kind.h"
#include "features/documents/rules/document_service.h"
#include "features/inventory/windows/inventory_frames.h"
#include "ui/kit/form_table.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QString>

namespace tvx::inventory {

inline Qmdataspace::TInventoryDocument& InventoryNoteOf(TBasicDataObject& object) {
  return static_cast<Qmdataspace::TInventoryDocument&>(object);
}

// The kind box: its item is the note's kind through the window's mapping (an item of no kind
// leaves the kind as it is).
template <auto KindOfItem, auto ItemOfKind>
inline constexpr tvx::kit::TFormConverter kNoteKindConverter{
    [](QWidget& control, TObjectProperty*, TBasicDataObject& object) {
      const QSignalBlocker quiet(control);
      static_cast<QComboBox&>(control).setCurrentIndex(
          ItemOfKind(Qmdataspace::DocumentKindOf(InventoryNoteOf(object).Data()->DocumentType.Value())));
    },
    [](QWidget& control, TObjectProperty*, TBasicDataObject& object) {
      const auto kind = KindOfItem(static_cast<QComboBox&>(control).currentIndex());
      if (kind != Qmdataspace::dkNone) InventoryNoteOf(object).Data()->DocumentType.SetValue(ToNumber(kind));
    }};

// The corrected note's number in its frame.
inline constexpr tvx::kit::TFormConverter kCorrectedNoteConverter{
    [](QWidget& control, TObjectProperty*, TBasicDataObject& object) {
      const Qmdataspace::TInventoryDocumentData* part = InventoryNoteOf(object).InventoryData();
      static_cast<TInventoryCorrectedDocumentFrame&>(control).SetText(part ? part->CorrectedSerialNo.Value() : "");
    },
    [](QWidget& control, TObjectProperty*, TBasicDataObject& object) {
      if (Qmdataspace::TInventoryDocumentData* part = InventoryNoteOf(object).InventoryData())
        part->CorrectedSerialNo.SetValue(static_cast<TInventoryCorrectedDocumentFrame&>(control).GetText());
    }};

// The rule of the corrected note's row: true for a note of the correction kind.
template <auto CorrectionKind>
bool IsNoteCorrection(const TBasicDataObject& object) {
  const auto& note = static_cast<const Qmdataspace::TInventoryDocument&>(object);
  return note.Data() && Qmdataspace::DocumentKindOf(note.Data()->DocumentType.Value()) == CorrectionKind;
}

// The kind box's items from the ';'-separated list, its chosen item kept and no change told.
inline void FillNoteKindItems(QComboBox& box, const QString& list) {
  const int current = box.currentIndex();
  const QSignalBlocker quiet(box);
  box.clear();
  for (const QString& item : list.split(QLatin1Char(';'), Qt::SkipEmptyParts)) box.addItem(item);
  box.setCurrentIndex(current);
}

// The goods' stock and fiscal states read again.
template <class TNote>
void RefreshGoodsInfo(TNote& note) {
  if (!note.Records()) return;
  note.Records()->RefreshStockInfo();
  note.Records()->RefreshFiscalInfo(false);
}

// The note made the correction of the note of `kind` picked in the frame, its goods' states read;
// false when none of that kind was picked or the correction could not be made.
template <class TNote>
bool CorrectFromPicked(TNote& note, const TInventoryCorrectedDocumentFrame& frame, Qmdataspace::TDocumentKind kind) {
  if (frame.FPickedKind != kind) return false;
  TNote source;
  tvx::docshared::DocumentService().Load(source, frame.FPickedId, /*forEditing=*/false);
  if (!note.MakeCorrection(source)) return false;
  RefreshGoodsInfo(note);
  return true;
}

} // namespace tvx::inventory

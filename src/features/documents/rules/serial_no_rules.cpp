// The rules of the document number frame.
#include "features/documents/rules/serial_no_rules.h"

#include "core/data/document_kinds.h"

namespace tvx::docshared {

namespace {

// What the field shows for the document, whatever it held.
TSerialNoSource AssistedSource(const TSerialNoCase& c) {
  if (c.Duplicate) return TSerialNoSource::Stored;
  // A switch counts only between two different kinds, and dkNone means there was no earlier one.
  // So a stored document switched to another kind in mode 2 falls through to NextNumber, while one
  // whose PreviousKind equals Kind keeps its own number.
  const bool switched = c.PreviousKind != Qmdataspace::dkNone && c.PreviousKind != c.Kind;
  if (c.Stored && !switched) return TSerialNoSource::Stored;
  switch (c.Mode) {
  case snmLastNumber: return TSerialNoSource::LastNumber;
  case snmNextNumber: return TSerialNoSource::NextNumber;
  default: return TSerialNoSource::Empty;
  }
}

} // namespace

TSerialNoSource SerialNoSource(const TSerialNoCase& c) {
  const TSerialNoSource assisted = AssistedSource(c);
  if (!c.Typed || c.Event == TSerialNoEvent::Loaded) return assisted;
  // Testing the assisted source instead of the mode leaves a typed number alone in a duplicate and
  // in a stored document of unchanged kind, since both resolve to Stored.
  if (c.Event == TSerialNoEvent::IssueDate && assisted == TSerialNoSource::NextNumber) return assisted;
  return TSerialNoSource::Typed;
}

uint32_t SearchKindsOf(Qmdataspace::TDocumentKind kind) {
  if (!Qmdataspace::IsDocumentKind(kind)) return 0;
  return DocumentKindBit(kind);
}

bool KeyShowsAutonumberingHint(bool searchEnabled, bool hintWanted, uint32_t mode) {
  return !searchEnabled && hintWanted && mode != snmNextNumber;
}

} // namespace tvx::docshared

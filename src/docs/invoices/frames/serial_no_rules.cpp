// The rules of the document number frame.
#include "docs/invoices/frames/serial_no_rules.h"

#include "data/document_kinds.h"

namespace tvx::frames {

// Decides where a document's number comes from: a duplicate, or a stored document whose kind has
// not changed, keeps the stored number, and otherwise the mode decides. PreviousKind 0 means no
// switch took place.
TSerialNoSource SerialNoSource(const TSerialNoCase& c) {
  if (c.Duplicate) return TSerialNoSource::Stored;
  const bool switched = c.PreviousKind != 0 && c.PreviousKind != c.Kind;
  if (c.Stored && !switched) return TSerialNoSource::Stored;
  switch (c.Mode) {
  case snmLastNumber: return TSerialNoSource::LastNumber;
  case snmNextNumber: return TSerialNoSource::NextNumber;
  default: return TSerialNoSource::Empty;
  }
}

// Kinds become bits, so kind 3 gives 8; the range test comes first.
uint32_t SearchKindsOf(uint32_t kind) {
  if (kind < Qmdataspace::kFirstDocumentKind || kind > Qmdataspace::kLastDocumentKind) return 0;
  return 1u << kind;
}

bool KeyShowsAutonumberingHint(bool searchEnabled, bool hintWanted, uint32_t mode) {
  return !searchEnabled && hintWanted && mode != snmNextNumber;
}

} // namespace tvx::frames

// The rules of the document number frame.
#include "features/documents/rules/serial_no_rules.h"

#include "core/data/document_kinds.h"

namespace tvx::docshared {

TSerialNoSource SerialNoSource(const TSerialNoCase& c) {
  if (c.Duplicate) return TSerialNoSource::Stored;
  const bool switched = c.PreviousKind != Qmdataspace::dkNone && c.PreviousKind != c.Kind;
  if (c.Stored && !switched) return TSerialNoSource::Stored;
  switch (c.Mode) {
  case snmLastNumber: return TSerialNoSource::LastNumber;
  case snmNextNumber: return TSerialNoSource::NextNumber;
  default: return TSerialNoSource::Empty;
  }
}

uint32_t SearchKindsOf(Qmdataspace::TDocumentKind kind) {
  if (!Qmdataspace::IsDocumentKind(kind)) return 0;
  return DocumentKindBit(kind);
}

bool KeyShowsAutonumberingHint(bool searchEnabled, bool hintWanted, uint32_t mode) {
  return !searchEnabled && hintWanted && mode != snmNextNumber;
}

} // namespace tvx::docshared

// The rules of the document number frame: what its field shows for a document, which kinds its
// search offers, and when a key in it brings up the autonumbering hint.
#pragma once

#include "core/objects/document_kind.h"

#include <cstdint>

namespace tvx::docshared {

// Numbering modes (the setting "SERIALS" / "SerialNoMode").
enum TSerialNoMode : uint32_t {
  snmManual = 0,     // the user types the number
  snmLastNumber = 1, // the last number of the kind as a placeholder
  snmNextNumber = 2, // the next number of the kind's series
};

enum class TSerialNoSource {
  Stored,     // the document's own number
  Empty,      // an empty field
  LastNumber, // the kind's last number, grey, a placeholder
  NextNumber, // the kind's next number
  Typed,      // the number the user typed, kept as it stands
};

// What has the frame fill its field: the window showing a document, or a change of the document
// it shows.
enum class TSerialNoEvent {
  Loaded,    // the window shows the document
  IssueDate, // the document's issue date changed
  Kind,      // the document's kind changed
  Source,    // the document took another one's data (the invoice a correction corrects)
};

struct TSerialNoCase {
  uint32_t Mode = snmManual;
  bool Duplicate = false;
  bool Stored = false;                                           // the document has an id
  Qmdataspace::TDocumentKind PreviousKind = Qmdataspace::dkNone; // the kind before a switch; dkNone when none
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  TSerialNoEvent Event = TSerialNoEvent::Loaded;
  bool Typed = false; // the field holds a number the user typed
};
// A duplicate shows its number; a new document, or one switched to another kind, the assistance
// of the mode; any other its number. A number the user typed stays through every change of the
// document shown but one: a new issue date of a new document in the next-number mode, whose series
// follows the date, brings that series' number.
TSerialNoSource SerialNoSource(const TSerialNoCase& c);

// The set of kinds (bit k for kind k) the search offers for a document of the kind: the kind
// itself within 1..23, else none.
uint32_t SearchKindsOf(Qmdataspace::TDocumentKind kind);

// A key released in the field asks for the autonumbering hint: never with the search (a
// duplicate), never in mode 2, and only while the hint is wanted.
bool KeyShowsAutonumberingHint(bool searchEnabled, bool hintWanted, uint32_t mode);

} // namespace tvx::docshared

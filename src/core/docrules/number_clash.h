// What another stored document with a document's number means for its save.
#pragma once

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace tvx::rules {

// What another stored document with the document's number means for its save.
enum class TNumberClash {
  None,      // no other document has the number
  SameKind,  // a document of the same kind has it: it may be replaced
  OtherKind, // only documents of other kinds of the series have it: a warning, nothing replaced
};

// The server tells whether another document has the number; of those, only a document of the
// same kind that is not a duplicate may be replaced.
TNumberClash NumberClashOf(const Qmdataspace::TBasicDocument& document);

} // namespace tvx::rules

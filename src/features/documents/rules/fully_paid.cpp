// Marking the documents of a list fully paid.
#include "features/documents/rules/fully_paid.h"

#include "core/base/prompter.h"
#include "core/objects/program_services.h"

namespace tvx::docshared {

// Pairs the one kind with each id in the given order; repeated ids stay repeated, and no ids give
// an empty list.
std::vector<Network::TDocumentRef> DocumentsOfKind(Qmdataspace::TDocumentKind kind, const std::vector<uint32_t>& ids) {
  std::vector<Network::TDocumentRef> documents;
  documents.reserve(ids.size());
  for (const uint32_t id : ids) documents.push_back({kind, id});
  return documents;
}

bool MakeFullyPaid(Qmdataspace::TDocumentKind kind, const std::vector<uint32_t>& ids, const char* listSection,
                   tvx::IPrompter& prompter) {
  // The empty test comes first, so the user is not asked about nothing. False means that no
  // request was sent and no file written.
  if (ids.empty() || !prompter.Ask(listSection, "MakeFullyPaidPrompt")) return false;
  (void)Network::Client().MakeFullyPaid(DocumentsOfKind(kind, ids));
  tvx::ProgramServices().SaveDataFile(/*silent=*/false);
  return true;
}

} // namespace tvx::docshared

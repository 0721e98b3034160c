// Marking the documents of a list fully paid.
#include "docs/shared/rules/fully_paid.h"

#include "gui/kit/core/app_services.h"
#include "gui/kit/core/prompter.h"

namespace tvx::docshared {

// Asks the user, then has the server mark the listed documents of one kind as fully paid and saves
// the data file.
std::vector<Network::TDocumentRef> DocumentsOfKind(Qmdataspace::TDocumentKind kind, const std::vector<uint32_t>& ids) {
  std::vector<Network::TDocumentRef> documents;
  documents.reserve(ids.size());
  for (const uint32_t id : ids) documents.push_back({kind, id});
  return documents;
}

bool MakeFullyPaid(Qmdataspace::TDocumentKind kind, const std::vector<uint32_t>& ids, const char* listSection,
                   tvx::kit::IPrompter& prompter) {
  // An empty list returns before the question is shown; false means that nothing was sent or
  // saved.
  if (ids.empty() || !prompter.Ask(listSection, "MakeFullyPaidPrompt")) return false;
  (void)Network::Client().MakeFullyPaid(DocumentsOfKind(kind, ids));
  tvx::kit::AppServices().SaveDataFile(/*silent=*/false);
  return true;
}

} // namespace tvx::docshared

// Marking the documents of a list fully paid: the list's question, one request through the client
// and the storage file written.
#pragma once

#include "core/network/client.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <vector>

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::docshared {

// The documents of the ids, all of one kind, in their order.
std::vector<Network::TDocumentRef> DocumentsOfKind(Qmdataspace::TDocumentKind kind, const std::vector<uint32_t>& ids);

// "MakeFullyPaidPrompt" of the list's section, then one request marks the documents of the ids
// fully paid (a failure raises the client's error) and the storage file is written with its
// warning; false when the user said No or there is nothing to mark.
bool MakeFullyPaid(Qmdataspace::TDocumentKind kind, const std::vector<uint32_t>& ids, const char* listSection,
                   tvx::IPrompter& prompter);

} // namespace tvx::docshared

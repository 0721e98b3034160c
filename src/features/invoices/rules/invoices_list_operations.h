// The document operations of the invoices list without its controls: deleting documents with or
// without their payment documents, marking documents as fully paid, drawing a goods dispatched
// note from a sale document, cloning and correcting through the program's services.
#pragma once

#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::invoiceslist {

// One listed document: its object type, id and kind.
struct TListedRef {
  TObjectType ObjectType = otNone;
  uint32_t Id = 0;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
};

// Deletes the documents in order (their payment documents only withSlips, else they are
// unlinked and stay); `afterwards` runs after the last one and also after a failure, before the
// failure goes on to the caller, so that what was deleted is shown and saved.
void DeleteListedDocuments(const std::vector<TListedRef>& documents, bool withSlips,
                           const std::function<void()>& afterwards);

// The items of the request that marks the documents as fully paid.
std::vector<std::pair<std::string, std::string>> MakeFullyPaidItems(const std::vector<TListedRef>& documents);
// Sends it to the database client; a failing request raises EDatabaseError.
void MakeDocumentsFullyPaid(const std::vector<TListedRef>& documents);

// Draws a goods dispatched note from the listed sale document: the document is loaded for editing
// (and unlocked on every way out, also when a request fails); a document already linked to an
// inventory document, one whose dispatch was accepted, or one without stock products gets its
// error. Otherwise a new note with the settings' defaults, filled from the document, is shown in
// the goods dispatched notes' window through the program's services; when the window stored it, the document is
// linked to it, updated and the storage file written. True when a note was stored and linked.
bool DrawGoodsDispatchedNote(const TListedRef& document, tvx::IPrompter& prompter, QWidget* parent);

} // namespace tvx::invoiceslist

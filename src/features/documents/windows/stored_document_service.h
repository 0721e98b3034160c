// The document service of every document window as the program has it: the store, the server's
// client, the rules of a save, the document factory and the program's services.
#pragma once

namespace tvx::docshared {

class IDocumentService;

// The single instance; the documents' module provides it (kDocumentServicePort).
IDocumentService& StoredDocumentService();

} // namespace tvx::docshared

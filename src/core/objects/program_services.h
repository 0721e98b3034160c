// What only the program can do for the rules and presenters below the windows, without Qt: write
// the storage file (after which the open lists follow what the store changed), reload every open
// list, copy a customer or product into the server's dictionary, rebuild what it keeps of the
// currencies, make or show a document in the edit window of its kind, and name the current
// company's folder and settings.
// The window kit's services implement it (ui/kit/app_services.h) and set themselves here; until
// then (and in tests that set none) the null services answer.
#pragma once

#include "core/objects/document_kind.h"

#include <cstdint>
#include <string>
#include <vector>

class QWidget;
class TBasicDataObject;
class TMySettings;

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
class TProduct;
} // namespace Qmdataspace

namespace tvx {

// The list windows that show what the store holds, each following the tables its select read (the
// kit's table of list windows, ui/kit/app_services.h, names them).
enum class TListKind {
  Invoices,
  Slips,
  FiscalReceipts,
  InventoryDocuments,
  Products,
  Reminders,
  InterestNotes,
  AccountingNotes,
  Customers,
  Currencies,
  InvoiceCycles,
};

// The products a new document is made of, in the order of the selection (not owned).
using TProductRefs = std::vector<const Qmdataspace::TProduct*>;

// What a new document starts from; each may be null (not owned).
struct TNewDocumentParts {
  const Qmdataspace::TCustomer* Customer = nullptr; // its party
  const TProductRefs* Products = nullptr;           // its lines; null gives the kind's default lines
};

// Each answer below is the null services' until a program overrides it: nothing done, 0, false or
// an empty text, and true for a save of nothing.
class IProgramServices {
public:
  virtual ~IProgramServices();

  // --- the storage file; after each write (also one that failed) every open list whose select read
  // a table the store changed since the list read it runs its select again, once the command
  // that stored is over (the program back in its event loop, no window of the command open): no
  // saver names the lists that show what it stored.
  // Writes the store's changes, warning the user itself on a failure unless silent; false when
  // not written.
  virtual bool SaveDataFile(bool silent);
  // Writes the whole storage file and removes its journal (the store was replaced as a whole, so
  // no list of changes describes it), warning the user itself on a failure unless silent.
  virtual bool SaveWholeDataFile(bool silent);
  // A window or a rule stored or deleted objects: the program writes the storage file.
  virtual void StoreChanged();
  // Stores a copy of the object (a customer, a product) in the server's dictionary.
  virtual void AutoSaveToDictionary(const TBasicDataObject& object, bool add);

  // --- the open lists
  // All of them run their select again (the store or the settings were replaced as a whole).
  virtual void ReloadAllLists();
  // The currencies were changed or downloaded: what the program keeps of them is built anew.
  virtual void CurrenciesChanged();

  // --- documents in their edit windows (each runs the window modally)
  // A new document of the kind (the invoice family, payment documents, reminders, notes, goods
  // notes, fiscal receipts) from the parts; the stored id, 0 when nothing was stored. `kind`
  // becomes the document's kind when the window closed.
  virtual uint32_t NewDocument(Qmdataspace::TDocumentKind& kind, const TNewDocumentParts& parts, QWidget* parent);
  // The document in the window of its kind, which stores it on OK; its id after OK, else 0 (also
  // when the kind has no window).
  virtual uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& document, QWidget* parent);

  // --- the current company
  // Its data folder; empty before one is open.
  virtual std::string CompanyFolder() const;
  // Its settings (the process's settings until a company is open).
  virtual TMySettings& CompanySettings();
  // Writes its settings file, asking the user itself on a failure unless silent; false when not
  // written.
  virtual bool SaveCompanySettings(bool silent);
  // Writes the windows' places of its settings into its settings file and nothing else of them,
  // silently; false when not written.
  virtual bool SaveWindowPlaces();
};

// The services set; the null services until then.
IProgramServices& ProgramServices();
// Sets the services (not owned) and answers the previous ones; null puts the null services back.
IProgramServices* SetProgramServices(IProgramServices* services);

} // namespace tvx

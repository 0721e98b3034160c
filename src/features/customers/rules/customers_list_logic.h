// The rules of the customers list and picker without their controls: the column set of the view
// in force, the view dialog's answer, the filters of each view mode, the caption, and the
// new-document actions with their factory operations.
#pragma once

#include "core/objects/document_kind.h"
#include "features/customers/rules/customer_documents.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QWidget;

namespace tvx::customers {

// The settings' choice of the customers list's columns.
enum TCustomersListView : int32_t { clvBasic = 1, clvExtended = 2 };

struct TCustomersViewQuery {
  std::string Parameter;      // the select's one parameter: "0" basic, "1" extended
  std::vector<double> Widths; // fractions of the list width for the shown columns
};
// Basic for 1, extended for any other value.
TCustomersViewQuery CustomersViewQuery(int32_t listView);
// The view set by the dialog's OK: false (the dialog closes with Cancel) when the view chosen
// is the one in force or none; true after `listView` took the choice.
bool AcceptChosenView(int32_t chosen, int32_t& listView);

// The columns the list's filter panels filter on: name, address and VAT ID for modal lists,
// only the address in MDI mode (view mode 1).
std::vector<uint32_t> CustomersListFilterColumns(int8_t xdiMode);
// The columns the customers list shows.
std::vector<uint32_t> CustomersListShownColumns();
// "Saved customers (total count: %s / visible: %s)" in the GUI language.
std::string CustomersListCaption(int total, int visible);

// One new-document action of the list: its name, its design caption (the design language's text of
// its name in the list's section, which the list's action shows), the kind it issues, the factory
// operation that makes it and the family it belongs to.
struct TNewDocumentAction {
  const char* Name;
  const char* DesignCaption;
  Qmdataspace::TDocumentKind Kind;
  TNewDocumentOperation Operation;
  TDocumentFamily Family;
};
std::span<const TNewDocumentAction> NewDocumentActions();

// Loads the customer of the id and runs the new document of the action's kind for it in the
// program's window; answers the stored document's id, 0 when nothing was stored. The open lists
// that show what the save changed follow the store once the command is over.
uint32_t IssueNewDocument(const TNewDocumentAction& action, uint32_t customerId, QWidget* parent);

} // namespace tvx::customers

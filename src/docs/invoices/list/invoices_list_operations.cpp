// Deleting and marking documents as paid for the invoices list; the shell's port.
#include "docs/invoices/list/invoices_list_operations.h"

#include "docs/invoices/list/invoices_list_shell.h"
#include "network/database_client.h"
#include "objects/object_requests.h"
#include "objects/request_actions.h"

#include <exception>
#include <utility>

namespace tvx::invoiceslist {

namespace {

// Deletes listed documents one at a time and marks a whole selection as paid through one database
// request. What belongs to the program above is called through a single shared port, whose
// functions may be empty, so the deletion tests each before calling it.
TInvoicesListShell& ShellPort() {
  static TInvoicesListShell shell;
  return shell;
}

// The member pointer picks the field to list: ids 4, 7 and 9 give "4;7;9", and no documents give
// an empty text.
std::string Joined(const std::vector<TListedRef>& documents, uint32_t TListedRef::*member) {
  std::string text;
  for (const TListedRef& d : documents) {
    if (!text.empty()) text += ';';
    text += std::to_string(d.*member);
  }
  return text;
}

} // namespace

TInvoicesListShell& InvoicesListShell() { return ShellPort(); }
void SetInvoicesListShell(TInvoicesListShell shell) { ShellPort() = std::move(shell); }

void DeleteListedDocuments(const std::vector<TListedRef>& documents, bool withSlips,
                           const std::function<void()>& afterwards) {
  const TInvoicesListShell& shell = InvoicesListShell();
  try {
    for (const TListedRef& d : documents) {
      // Links are detached before the document itself is deleted; payment documents are detached
      // only when withSlips is off.
      if (!withSlips && shell.DetachPaymentDocuments) shell.DetachPaymentDocuments(d.ObjectType, d.Id);
      if (shell.DetachFiscalReceipts) shell.DetachFiscalReceipts(d.ObjectType, d.Id);
      DeleteDataObjects(d.ObjectType, {d.Id}, 1);
    }
  } catch (...) {
    // Documents before the failing one are already deleted, so the follow-up must run here too
    // before the exception goes on.
    if (afterwards) afterwards();
    throw;
  }
  if (afterwards) afterwards();
}

// The two lists run in parallel: the n-th kind belongs to the n-th id.
std::vector<std::pair<std::string, std::string>> MakeFullyPaidItems(const std::vector<TListedRef>& documents) {
  return {{"action", std::to_string(raExtendedAction)},
          {"exaction", std::to_string(static_cast<uint32_t>(eaMakeFullyPaid))},
          {"id", Joined(documents, &TListedRef::Id)},
          {"documenttype", Joined(documents, &TListedRef::Kind)}};
}

void MakeDocumentsFullyPaid(const std::vector<TListedRef>& documents) {
  Network::TRequest request;
  for (const auto& [name, value] : MakeFullyPaidItems(documents)) request.AddItem(name, value);
  (void)Network::DatabaseClient().SendForText(&request);
}

} // namespace tvx::invoiceslist

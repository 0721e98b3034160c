// The values of the seller and actual issuers dialogs as plain records, and how they go into and
// come from a document party, a document's actual issuers and the settings' default seller.
#pragma once

#include "core/basics/date_time.h"

#include <array>
#include <string>
#include <vector>

class TMySettings;

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::docshared {

// One actual issuer: name, address and NIP.
struct TActualIssuerValues {
  std::string Name, Address, Nip;
  bool operator==(const TActualIssuerValues&) const = default;
};

struct TActualIssuersValues {
  bool Use = false;
  std::array<TActualIssuerValues, 2> Issuers;
  bool operator==(const TActualIssuersValues&) const = default;
};

// The flag and the first two actual issuers that are not deleted; empty fields for missing ones.
TActualIssuersValues ActualIssuersOfDocument(const Qmdataspace::TBasicDocument& document);
// Sets the flag, makes the list hold two issuers, and gives each the trimmed values, or clears
// its party when all three are blank.
void StoreActualIssuersToDocument(const TActualIssuersValues& values, Qmdataspace::TBasicDocument& document);
TActualIssuersValues ActualIssuersOfSettings(const TMySettings& settings);
// The values trimmed.
void StoreActualIssuersToSettings(const TActualIssuersValues& values, TMySettings& settings);

// The bank accounts of the seller dialog: the items of its list (an empty entry first) and the
// text chosen or typed.
struct TAccountChoice {
  std::vector<std::string> Items;
  std::string Text;
  bool operator==(const TAccountChoice&) const = default;
};
// The settings' accounts after an empty entry, the default one chosen (the empty entry without).
TAccountChoice AccountsOfSettings(const TMySettings& settings);
// The party's account chosen: appended when not among the items; the empty entry for none.
void ChooseAccount(TAccountChoice& choice, const std::string& account);
// The accounts the choice holds: its items without the empty entry, and the text typed (trimmed)
// after them when it is not blank and not one of them already, so that an account typed into the
// box is an account as one added by its button is.
std::vector<std::string> ChosenAccounts(const TAccountChoice& choice);
// The chosen accounts become the settings' accounts. Without makeDefault the default account
// stays the one it was, when it is still listed; otherwise, and with makeDefault, the chosen or
// typed text becomes the default (none only for a blank text).
void StoreAccountsToSettings(const TAccountChoice& choice, TMySettings& settings, bool makeDefault);

// Everything the seller dialog edits.
struct TSellerValues {
  std::string Name, Address, Nip, Phone, Fax, Email, Website;
  TAccountChoice Accounts;
  std::string IdNo, IdIssuer;
  TDateTime IdDate = EmptyDate;
  bool IdentityShown = false;        // the identity document block is open: its fields count
  bool ActualIssuersAllowed = false; // the actual issuers go with the record
  TActualIssuersValues ActualIssuers;
  bool operator==(const TSellerValues&) const = default;
};

// The record of a party: the settings' accounts with the party's one chosen, and the document's
// actual issuers when they are allowed. The block state is left to the caller.
TSellerValues SellerValuesOfParty(const Qmdataspace::TCustomer& party, const Qmdataspace::TBasicDocument* document,
                                  const TMySettings& settings, bool actualIssuersAllowed, bool identityShown);
TSellerValues SellerValuesOfSettings(const TMySettings& settings, bool actualIssuersAllowed, bool identityShown);
// The trimmed values into the party (the identity fields only while the block is shown), the
// actual issuers into the document when allowed; with makeDefault the whole record also becomes
// the default seller, without it only the accounts list is kept in the settings.
void StoreSellerToParty(const TSellerValues& values, Qmdataspace::TCustomer& party,
                        Qmdataspace::TBasicDocument* document, bool makeDefault, TMySettings& settings);
void SaveSellerToSettings(const TSellerValues& values, TMySettings& settings, bool makeDefault);

// A party whose name or address is blank is offered as the new default seller.
bool OfferMakeDefault(const Qmdataspace::TCustomer& party);

// The seller's own tax id is checked as a buyer's is: an empty one, or one the tax id check takes,
// passes; otherwise the question "SuspectedNIPPrompt" of the seller frame's section, true only for
// Yes.
bool ConfirmSellerNip(const TSellerValues& values, tvx::IPrompter& prompter);

} // namespace tvx::docshared

// The values of the seller and actual issuers dialogs.
#include "features/documents/rules/seller_values.h"

#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/tax_ids.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"

#include <algorithm>

using namespace Qmdataspace;

namespace tvx::docshared {

namespace {

// Moves the seller's values between a document's party, the settings and the plain structs that
// the dialogs edit. Reading fills a TSellerValues from the party or from the settings; storing
// trims the texts and writes them to the party, to the settings or to both. The list of bank
// accounts comes from the settings and goes back there even when only the party is stored, so a
// newly typed account joins it. IdentityShown and ActualIssuersAllowed travel with the values and
// decide whether the identity document and the actual issuers are written back at all.
std::string Trimmed(const std::string& text) { return std::string(TrimControl(text)); }

// Null both when the item is no TActualIssuer and when it has no party; the callers skip either
// case.
TCustomer* IssuerParty(const TActualIssuersList& list, uint32_t n) {
  auto* issuer = dynamic_cast<TActualIssuer*>(list.NotDeletedItemAt(n));
  return issuer ? issuer->Customer() : nullptr;
}

// Compares exactly and gives the first match, so typed text has to be trimmed before it is looked
// up; -1 when absent.
int IndexOf(const std::vector<std::string>& items, const std::string& text) {
  const auto at = std::find(items.begin(), items.end(), text);
  return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

} // namespace

TActualIssuersValues ActualIssuersOfDocument(const TBasicDocument& document) {
  TActualIssuersValues values;
  const TBasicDocumentData* data = document.Data();
  if (!data) return values;
  values.Use = data->UseActualIssuers.Value();
  const TActualIssuersList* list = data->ActualIssuers();
  if (!list) return values;
  for (uint32_t n = 0; n < 2; ++n) {
    const TCustomer* party = IssuerParty(*list, n);
    if (!party) continue;
    values.Issuers[n] = {party->Name.Value(), party->Address.Value(), party->Nip.Value()};
  }
  return values;
}

// Both issuers are written even when Use is false, so switching them off does not lose their
// texts. One left blank is kept with empty texts instead of being deleted, which keeps the second
// issuer in second place when the first is empty.
void StoreActualIssuersToDocument(const TActualIssuersValues& values, TBasicDocument& document) {
  TBasicDocumentData* data = document.Data();
  if (!data) return;
  data->UseActualIssuers.SetValue(values.Use);
  TActualIssuersList* list = data->ActualIssuers();
  if (!list) return;
  // Tops the list up to two, so a list with one issuer gets one more. If no item can be made, the
  // method ends before any issuer's text is written.
  while (list->CountNotDeleted() < 2) {
    TBasicDataObject* made = list->AddNew();
    if (!made) return;
    made->SetInserted(true);
  }
  for (uint32_t n = 0; n < 2; ++n) {
    TCustomer* party = IssuerParty(*list, n);
    if (!party) continue;
    const TActualIssuerValues& v = values.Issuers[n];
    // One filled field is enough to store all three; only when all are blank are they cleared
    // together.
    const bool given =
        !IsControlOrBlankText(v.Name) || !IsControlOrBlankText(v.Nip) || !IsControlOrBlankText(v.Address);
    party->Name.SetValue(given ? Trimmed(v.Name) : std::string());
    party->Address.SetValue(given ? Trimmed(v.Address) : std::string());
    party->Nip.SetValue(given ? Trimmed(v.Nip) : std::string());
  }
}

TActualIssuersValues ActualIssuersOfSettings(const TMySettings& s) {
  TActualIssuersValues values;
  values.Use = s.UseActualIssuers();
  values.Issuers[0] = {s.ActualIssuerName1(), s.ActualIssuerAddress1(), s.ActualIssuerNIP1()};
  values.Issuers[1] = {s.ActualIssuerName2(), s.ActualIssuerAddress2(), s.ActualIssuerNIP2()};
  return values;
}

void StoreActualIssuersToSettings(const TActualIssuersValues& values, TMySettings& s) {
  s.SetUseActualIssuers(values.Use);
  const TActualIssuerValues& a = values.Issuers[0];
  const TActualIssuerValues& b = values.Issuers[1];
  s.SetActualIssuerName1(Trimmed(a.Name));
  s.SetActualIssuerAddress1(Trimmed(a.Address));
  s.SetActualIssuerNIP1(Trimmed(a.Nip));
  s.SetActualIssuerName2(Trimmed(b.Name));
  s.SetActualIssuerAddress2(Trimmed(b.Address));
  s.SetActualIssuerNIP2(Trimmed(b.Nip));
}

TAccountChoice AccountsOfSettings(const TMySettings& settings) {
  TAccountChoice choice;
  // The empty first entry lets the user choose no account; ChosenAccounts takes it off again
  // before the list is stored.
  choice.Items.push_back({});
  for (const std::string& account : settings.SellerAccounts()) choice.Items.push_back(account);
  choice.Text = settings.SellerDefaultAccountString();
  return choice;
}

// An account the settings do not list is added so that it can be shown, and it is stored with the
// others later. An empty account matches the empty first entry and clears the text, so a party
// without an account does not show the settings' default as its own.
void ChooseAccount(TAccountChoice& choice, const std::string& account) {
  if (!account.empty() && IndexOf(choice.Items, account) < 0) choice.Items.push_back(account);
  choice.Text = IndexOf(choice.Items, account) >= 0 ? account : std::string();
}

// Items {"", "A"} with the text " B " give {"A", "B"}; with the text "A" they give just {"A"}.
std::vector<std::string> ChosenAccounts(const TAccountChoice& choice) {
  std::vector<std::string> accounts = choice.Items;
  if (!accounts.empty() && accounts.front().empty()) accounts.erase(accounts.begin());
  const std::string typed = Trimmed(choice.Text);
  if (!typed.empty() && IndexOf(accounts, typed) < 0) accounts.push_back(typed);
  return accounts;
}

void StoreAccountsToSettings(const TAccountChoice& choice, TMySettings& settings, bool makeDefault) {
  // Read before the list is replaced: the default is set as a position, and the same position may
  // mean another account in the new list.
  const std::string previousDefault = settings.SellerDefaultAccountString();
  const std::vector<std::string> accounts = ChosenAccounts(choice);
  settings.SellerAccounts() = accounts;
  const int kept = IndexOf(accounts, previousDefault);
  // The old default is found again by its text and its new position stored. With accounts {"A",
  // "B", "C"}, old default "B" and "C" chosen, position 1 is set, so choosing an account for one
  // document leaves the default alone.
  if (!makeDefault && !previousDefault.empty() && kept >= 0) {
    settings.SetSellerDefaultAccount(kept);
    return;
  }
  // Reached when the choice is to be the default, or when there is no earlier default left to
  // keep. A text that is not in the list gives -1.
  settings.SetSellerDefaultAccount(IndexOf(accounts, Trimmed(choice.Text)));
}

TSellerValues SellerValuesOfParty(const TCustomer& party, const TBasicDocument* document, const TMySettings& settings,
                                  bool actualIssuersAllowed, bool identityShown) {
  TSellerValues v;
  v.Name = party.Name.Value();
  v.Address = party.Address.Value();
  v.Nip = party.Nip.Value();
  v.Phone = party.Phone.Value();
  v.Fax = party.Fax.Value();
  v.Email = party.Email.Value();
  v.Website = party.Website.Value();
  v.Accounts = AccountsOfSettings(settings);
  ChooseAccount(v.Accounts, party.Account.Value());
  v.IdNo = party.IdNo.Value();
  v.IdIssuer = party.IdIssuer.Value();
  v.IdDate = party.IdDate.Value();
  v.IdentityShown = identityShown;
  v.ActualIssuersAllowed = actualIssuersAllowed;
  // Without permission or a document the issuers keep their initial values.
  if (actualIssuersAllowed && document) v.ActualIssuers = ActualIssuersOfDocument(*document);
  return v;
}

TSellerValues SellerValuesOfSettings(const TMySettings& s, bool actualIssuersAllowed, bool identityShown) {
  TSellerValues v;
  v.Accounts = AccountsOfSettings(s);
  v.Name = s.SellerName();
  v.Address = s.SellerAddress();
  v.Nip = s.SellerNIP();
  v.Phone = s.SellerPhone();
  v.Fax = s.SellerFax();
  v.Email = s.SellerEmail();
  v.Website = s.SellerWebsite();
  v.IdNo = s.SellerIDNo();
  v.IdIssuer = s.SellerIDIssuer();
  v.IdDate = s.SellerIDDate();
  v.IdentityShown = identityShown;
  v.ActualIssuersAllowed = actualIssuersAllowed;
  if (actualIssuersAllowed) v.ActualIssuers = ActualIssuersOfSettings(s);
  return v;
}

void StoreSellerToParty(const TSellerValues& v, TCustomer& party, TBasicDocument* document, bool makeDefault,
                        TMySettings& settings) {
  party.Name.SetValue(Trimmed(v.Name));
  party.Address.SetValue(Trimmed(v.Address));
  party.Nip.SetValue(Trimmed(v.Nip));
  party.Account.SetValue(Trimmed(v.Accounts.Text));
  party.Phone.SetValue(Trimmed(v.Phone));
  party.Fax.SetValue(Trimmed(v.Fax));
  party.Email.SetValue(Trimmed(v.Email));
  party.Website.SetValue(Trimmed(v.Website));
  // When the identity fields were not shown, the party keeps what it has instead of taking values
  // the user never saw.
  if (v.IdentityShown) {
    party.IdNo.SetValue(Trimmed(v.IdNo));
    party.IdIssuer.SetValue(Trimmed(v.IdIssuer));
    party.IdDate.SetValue(v.IdDate);
  }
  if (v.ActualIssuersAllowed && document) StoreActualIssuersToDocument(v.ActualIssuers, *document);
  if (makeDefault) {
    // This stores the accounts too, with the chosen one as default, hence the return: the call
    // below is for the case where the default should stay.
    SaveSellerToSettings(v, settings, true);
    return;
  }
  StoreAccountsToSettings(v.Accounts, settings, false);
}

void SaveSellerToSettings(const TSellerValues& v, TMySettings& s, bool makeDefault) {
  StoreAccountsToSettings(v.Accounts, s, makeDefault);
  s.SetSellerName(Trimmed(v.Name));
  s.SetSellerAddress(Trimmed(v.Address));
  s.SetSellerNIP(Trimmed(v.Nip));
  s.SetSellerPhone(Trimmed(v.Phone));
  s.SetSellerFax(Trimmed(v.Fax));
  s.SetSellerEmail(Trimmed(v.Email));
  s.SetSellerWebsite(Trimmed(v.Website));
  if (v.IdentityShown) {
    s.SetSellerIDNo(Trimmed(v.IdNo));
    s.SetSellerIDDate(v.IdDate);
    s.SetSellerIDIssuer(Trimmed(v.IdIssuer));
  }
  if (v.ActualIssuersAllowed) StoreActualIssuersToSettings(v.ActualIssuers, s);
}

// One of the two being blank is enough; a missing tax id does not count.
bool OfferMakeDefault(const TCustomer& party) {
  return IsControlOrBlankText(party.Name.Value()) || IsControlOrBlankText(party.Address.Value());
}

bool ConfirmSellerNip(const TSellerValues& values, tvx::IPrompter& prompter) {
  const std::string_view nip = TrimAsciiBlanks(values.Nip);
  // Only a non-empty number that fails the check is put to the user, and a Yes lets it pass, so
  // false means that the user declined.
  if (nip.empty() || IsValidTaxId(nip)) return true;
  return prompter.Ask("SELLERFRAME", "SuspectedNIPPrompt");
}

} // namespace tvx::docshared

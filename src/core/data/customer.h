// Parties of documents: the customer record, the actual issuers of a document header, and a
// customer's actual recipients (payer and receiver) with their list.
#pragma once

#include "core/basics/date_time.h"
#include "core/data/items_list.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Qmdataspace {

class TActualRecipientsList;
class TBasicDocument;

// The side of a document a party copy stands on.
enum TPartyRole : int {
  prNone = 0,
  prOwnParty = 1,     // the document's own, issuing party
  prCounterparty = 2, // the other side
};

// CUSTOMER_CATEGORY values.
enum TCustomerCategory : uint32_t {
  ccNaturalPerson = 1,
  ccOtherParty = 2,
};

// A party: the company as seller, a buyer, a payer or receiver, an actual issuer. Documents keep
// their own copies; the dictionary's customers are stored customers listed by table 18.
class TCustomer : public TBasicDataObject {
public:
  // Without `shell` the customer owns its actual recipients list; `referential` marks a copy that
  // stands for a stored customer of the dictionary.
  explicit TCustomer(TBasicDataObject* parent = nullptr, uint16_t linkId = 0, bool shell = false,
                     bool referential = false);
  ~TCustomer() override;

  // The first rule that applies: receivers' names (when both have their lists and either
  // receiver has a name), tax ids, PESEL numbers, names; letters compared without case.
  bool IsDuplicateOf(const TBasicDataObject& other) const override;

  // Kept within 0..1 (the hook of CUSTOMER_DISCOUNT).
  virtual void ClampDiscount(double& value);
  // Which side of `document` this very object stands on (by identity): the document's class
  // answers through its virtual `int TBasicDocument::PartyRoleOf(const TCustomer& party) const`
  // (prNone in the base); prNone for no document.
  virtual int PartyRole(const TBasicDocument* document) const;
  // The name, ", " and the address on one line (its line breaks become ", "), trimmed.
  virtual std::string NameAndAddress() const;
  // Neither the name nor the address is blank.
  virtual bool IsComplete() const;

  // Null for a shell customer.
  TActualRecipientsList* ActualRecipients() const { return FActualRecipients; }

  TTextProperty Name{this, "", CUSTOMER_NAME};
  TTextProperty Address{this, "", CUSTOMER_ADDRESS};
  TVarcharProperty Nip{this, "", CUSTOMER_NIP};
  TVarcharProperty Phone{this, "", CUSTOMER_PHONE};
  TVarcharProperty Fax{this, "", CUSTOMER_FAX};
  TVarcharProperty Email{this, "", CUSTOMER_EMAIL};
  TVarcharProperty Website{this, "", CUSTOMER_WEBSITE};
  TVarcharProperty Account{this, "", CUSTOMER_ACCOUNT};
  TVarcharProperty Regon{this, "", CUSTOMER_REGON};
  TVarcharProperty Krs{this, "", CUSTOMER_KRS};
  TVarcharProperty Pesel{this, "", CUSTOMER_PESEL};
  TVarcharProperty IdNo{this, "", CUSTOMER_ID_NO};
  TVarcharProperty IdIssuer{this, "", CUSTOMER_ID_ISSUER};
  TDateProperty IdDate{this, EncodeDate(2000, 1, 1), CUSTOMER_ID_DATE};
  TUnsignedIntegerProperty Category{this, ccNaturalPerson, CUSTOMER_CATEGORY};
  THookedDoubleProperty Discount{this, 0.0, CUSTOMER_DISCOUNT};
  TTextProperty Remarks{this, "", CUSTOMER_REMARKS};

private:
  TActualRecipientsList* FActualRecipients = nullptr;
};

// The lower-cased name of the customer's receiver entry; empty without a list or receiver.
std::string ReceiverNameOf(const TCustomer& customer);
// The digits of a PESEL number, as customers compare them.
std::string PeselDigits(std::string_view pesel);

// One actual issuer of a document header: the header's id and the owned customer copy.
class TActualIssuer : public TBasicDataObject {
public:
  explicit TActualIssuer(TBasicDataObject* parent = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TActualIssuer() override;

  // Null for a shell issuer.
  TCustomer* Customer() const { return FCustomer; }

  TUnsignedIntegerProperty DocumentData{this, 0, ACTUALISSUER_DOCUMENT_DATA};
  TUnsignedIntegerProperty CustomerLink{this, 0, ACTUALISSUER_CUSTOMER};

private:
  TCustomer* FCustomer = nullptr;
};

// ACTUALRECIPIENT_KIND values.
enum TActualRecipientKind : uint32_t {
  arkNone = 0,
  arkReceiver = 1,
  arkPayer = 2,
};

// A payer or receiver of a customer: the owning customer's id, the owned customer copy, the kind
// and whether documents use it.
class TActualRecipient : public TBasicDataObject {
public:
  explicit TActualRecipient(TBasicDataObject* parent = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TActualRecipient() override;

  // Null for a shell recipient.
  TCustomer* Customer() const { return FCustomer; }

  TUnsignedIntegerProperty Owner{this, 0, ACTUALRECIPIENT_OWNER};
  TUnsignedIntegerProperty CustomerLink{this, 0, ACTUALRECIPIENT_CUSTOMER};
  TUnsignedIntegerProperty Kind{this, arkNone, ACTUALRECIPIENT_KIND};
  TBooleanProperty Use{this, false, ACTUALRECIPIENT_USE};

private:
  TCustomer* FCustomer = nullptr;
};

// The select of a customer's actual recipients.
inline constexpr uint32_t kActualRecipientsSelect = ToNumber(siActualRecipients);

// A customer's actual recipients. Each operation takes the first entry of a kind that is not
// marked deleted.
class TActualRecipientsList
    : public TItemsListBase<Qmdataspace::TActualRecipient, otActualRecipient, kActualRecipientsSelect> {
public:
  explicit TActualRecipientsList(TBasicDataObject* owner);
  ~TActualRecipientsList() override;

  virtual TActualRecipient* Payer() const;
  virtual TActualRecipient* Receiver() const;
  // The entry of the kind, or a new one of that kind (marked inserted) appended.
  virtual TActualRecipient* PayerOrNew();
  virtual TActualRecipient* ReceiverOrNew();
  // ACTUALRECIPIENT_USE false or true on every entry not marked deleted.
  virtual void ClearUseFlags();
  virtual void SetUseFlags();
  // The use flag of the payer or receiver entry, false when there is none.
  virtual bool UsePayer() const;
  virtual bool UseReceiver() const;

private:
  TActualRecipient* FirstOfKind(uint32_t kind) const;
  TActualRecipient* FirstOfKindOrNew(uint32_t kind);
  void SetAllUseFlags(bool value);
};

} // namespace Qmdataspace

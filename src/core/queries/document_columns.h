// The columns that the lists of payment documents, reminders, notes, goods notes and fiscal
// receipts share: the ids that stand for no stored property, the texts of a document's header
// and parties, and the joining of column tables.
#pragma once

#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/queries/shared_column_ids.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace Queries {

// The column ids of these lists that stand for no property, in the ranges of the classes they
// describe.
enum TDocumentListColumn : uint16_t {
  PAYMENTDOCUMENT_ID = 781,
  PAYMENTDOCUMENT_BALANCE = 784,
  PAYMENTDOCUMENT_TITLE = 785,
  PAYMENTDOCUMENT_CURRENCY = 786,
  PAYMENTDOCUMENT_CUSTOMER = 787,
  REMINDERRECORD_PENDING_AMOUNT = 1231,
  REMINDERRECORD_DELAY = 1232,
  REMINDERRECORD_INTEREST_AMOUNT = 1233,
  REMINDER_ID = 1271,
  REMINDER_PENDING_AMOUNT = 1274,
  REMINDER_INTEREST_AMOUNT = 1275,
  REMINDER_TOTAL_AMOUNT = 1276,
  REMINDER_REQUESTED_PAYMENT_DATE = 1278,
  REMINDER_DELAYED_AMOUNT = 1279,
  INTERESTNOTERECORD_DELAY = 1321,
  INTERESTNOTERECORD_INTEREST_AMOUNT = 1322,
  INTERESTNOTE_ID = 1361,
  INTERESTNOTE_AMOUNT = 1364,
  INTERESTNOTE_PAID_AMOUNT = 1365,
  INTERESTNOTE_REMAINING_AMOUNT = 1366,
  VINDICATIONDOCUMENT_CURRENCY = 1403,
  ACCOUNTINGNOTE_ID = 1471,
  ACCOUNTINGNOTE_DEBITED = 1473,
  ACCOUNTINGNOTE_CREDITED = 1474,
  ACCOUNTINGNOTE_REMAINING_AMOUNT = 1475,
  ACCOUNTINGNOTE_PAID_AMOUNT = 1476,
  ACCOUNTINGNOTE_CSV_CURRENCY = 1478,
  ACCOUNTINGNOTE_CSV_DEBITED = 1479,
  ACCOUNTINGNOTE_CSV_CREDITED = 1480,
  INVENTORYDOCUMENT_ID = 1591,
  INVENTORYDOCUMENT_PRODUCTS = 1595,
  FISCALRECEIPT_ID = 1761,
  FISCALRECEIPT_GROSS_VALUE = 1763,
  FISCALRECEIPT_TAX_AMOUNT = 1764,
  FISCALRECEIPT_PRODUCTS = 1765,
  FISCALRECEIPT_DATETIME = 1766,
  FISCALRECEIPT_INVOICE = 1767,
  FISCALRECEIPTRECORD_GROSS_AMOUNT = 1786,
};

// The text form of a property of a party; empty without the party.
std::string PartyPropertyText(const Qmdataspace::TCustomer* party, uint16_t propertyId);

// A stored rate rounded to four decimals, written as an amount: 13.56789 gives "13.5679".
std::string FourDecimalRateText(double rate);

// The names each followed by CR LF, a name that differs from an earlier one only in letter case
// (Polish letters too) left out.
std::string UniqueNamesText(const std::vector<std::string>& names);

// The six columns of the issuer's and the recipient's name, address and NIP, for rows whose
// `Issuer` and `Recipient` are the listed document's parties (null for none).
template <typename Row>
std::vector<TColumn<Row>> PartyColumns() {
  auto party = [](uint32_t id, uint32_t type, std::string_view key, bool issuer, uint16_t property) {
    return TColumn<Row>{id, type, key, [issuer, property](const Row& r) {
                          return PartyPropertyText(issuer ? r.Issuer : r.Recipient, property);
                        }};
  };
  return {
      party(BASICDOCUMENT_ISSUER_NAME, ctVarchar, "BASICDOCUMENT_ISSUER_NAME", true, CUSTOMER_NAME),
      party(BASICDOCUMENT_ISSUER_ADDRESS, ctText, "BASICDOCUMENT_ISSUER_ADDRESS", true, CUSTOMER_ADDRESS),
      party(BASICDOCUMENT_ISSUER_NIP, ctVarchar, "BASICDOCUMENT_ISSUER_NIP", true, CUSTOMER_NIP),
      party(BASICDOCUMENT_RECIPIENT_NAME, ctVarchar, "BASICDOCUMENT_RECIPIENT_NAME", false, CUSTOMER_NAME),
      party(BASICDOCUMENT_RECIPIENT_ADDRESS, ctText, "BASICDOCUMENT_RECIPIENT_ADDRESS", false, CUSTOMER_ADDRESS),
      party(BASICDOCUMENT_RECIPIENT_NIP, ctVarchar, "BASICDOCUMENT_RECIPIENT_NIP", false, CUSTOMER_NIP),
  };
}

// The tables one after the other, as one table.
template <typename Row>
std::vector<TColumn<Row>> JoinColumns(std::initializer_list<std::vector<TColumn<Row>>> tables) {
  std::vector<TColumn<Row>> joined;
  for (const std::vector<TColumn<Row>>& table : tables) joined.insert(joined.end(), table.begin(), table.end());
  return joined;
}

} // namespace Queries

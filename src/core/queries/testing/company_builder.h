// TCompanyBuilder: stores a company's directory and documents through the business classes and
// the store's InsertTree, from small descriptions; the test company of the executor's tests.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Dbstorage {
class TDBStorage;
}
namespace Qmdataspace {
class TBasicDocument;
}

namespace tvx::queries::testing {

// A day of 2024, the year the test company's documents are dated in.
inline TDateTime Day(int month, int day) { return EncodeDate(2024, month, day); }

struct TPartyPlan {
  std::string Name;
  std::string Address;
  std::string Nip;
};

struct TProductPlan {
  std::string Name;
  std::string Unit = "szt.";
  Currency NetPrice;
  double TaxRate = 23; // stored rate: 23, 8, 0, or a special one (-1, -2, -3)
  uint8_t PriceDecimals = 2;
  bool Fiscal = false;
  std::optional<double> Stock = std::nullopt; // an item in stock with this quantity
};

struct TLinePlan {
  std::size_t Product = 0; // index into the builder's products
  double Quantity = 1;
};

struct TPaymentPlan {
  TDateTime Date = 0;
  Currency Amount;
};

// One document. Which fields count depends on the kind.
struct TDocumentPlan {
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkVatInvoice;
  std::string Number;
  TDateTime Issued = 0;
  std::size_t Customer = 0; // index into the builder's customers
  std::vector<TLinePlan> Lines;
  uint32_t CurrencyId = 1;
  uint32_t RecalcCurrencyId = 0; // not 0: the amounts are also kept in this currency
  double ExchangeRate = 1;
  bool Duplicate = false;
  bool TrackPayments = false;
  std::vector<TPaymentPlan> Payments; // in the order they are entered
  uint32_t CashSlips = 0;             // linked cash-in slips made with an invoice
  uint32_t TransferForms = 0;         // linked transfer forms made with an invoice
  Currency Amount;                    // a standalone payment document's, a note's or an overdue item's amount
  uint32_t OverdueItems = 1;          // a reminder's or demand's overdue items, each of the amount
  bool Printed = false;               // a fiscal receipt printed on the device
  uint32_t Corrected = 0;             // corrections: the stored id of the corrected regular invoice
  std::string CorrectedNumber;        // goods note corrections: the number of the corrected note
  bool Accepted = false;              // a goods note accepted: stored as accepted, its lines moving the stock
  // Changes the made document (its lines and parties added) before it is stored.
  std::function<void(Qmdataspace::TBasicDocument&)> Adjust;
  TDateTime VatDate = 0;  // invoice-family documents: the VAT date; 0 for the issue date
  TDateTime SaleDate = 0; // sale documents and daily reports: the date of sale; 0 for the issue date
};

class TCompanyBuilder {
public:
  // Makes the document object of a kind from its description (lines and parties are added by
  // the builder afterwards); later document kinds register theirs.
  using TMaker = std::function<std::unique_ptr<Qmdataspace::TBasicDocument>(TCompanyBuilder&, const TDocumentPlan&)>;
  static void RegisterKind(Qmdataspace::TDocumentKind kind, TMaker maker);

  // Uses the store's currencies, seeding the built-in table when it is empty.
  explicit TCompanyBuilder(Dbstorage::TDBStorage& storage);

  const TPartyPlan& Seller() const { return FSeller; }
  // A customer of the directory (or not listed), optionally with an actual receiver; its index.
  std::size_t AddCustomer(const TPartyPlan& party, bool listed = true, const TPartyPlan* actualReceiver = nullptr);
  std::size_t AddProduct(const TProductPlan& product);
  uint32_t CustomerId(std::size_t index) const { return FCustomers.at(index).Id; }
  uint32_t ProductId(std::size_t index) const { return FProducts.at(index).Id; }
  std::size_t CustomerCount() const { return FCustomers.size(); }
  std::size_t ProductCount() const { return FProducts.size(); }
  // The id of the currency with this ISO code in the store; 0 for none.
  uint32_t CurrencyId(const std::string& iso) const;

  // Stores the document; answers its id.
  uint32_t AddDocument(const TDocumentPlan& plan);

  // The lines of the description added to a document's lines list.
  void AddLines(Qmdataspace::TBasicDocument& document, const TDocumentPlan& plan) const;
  Dbstorage::TDBStorage& Storage() const { return FStorage; }

private:
  struct TStoredCustomer {
    uint32_t Id;
    TPartyPlan Party;
  };
  struct TStoredProduct {
    uint32_t Id;
    TProductPlan Plan;
    uint32_t StockItemId = 0; // 0 for a product not in stock
  };
  static std::map<Qmdataspace::TDocumentKind, TMaker>& Makers();

  Dbstorage::TDBStorage& FStorage;
  TPartyPlan FSeller;
  std::vector<TStoredCustomer> FCustomers;
  std::vector<TStoredProduct> FProducts;
};

// What the test company holds, by name, for the tests to state their expectations.
struct TTestCompany {
  uint32_t Euro = 0;
  std::vector<uint32_t> Invoices; // regular invoices, kinds 1, 2, 6, 8, in storing order
  uint32_t TrackedInvoice = 0;    // payments entered out of date order, two cash slips, a form
  uint32_t EuroInvoice = 0;       // in euro, recalculated into zloty
  uint32_t EuroInvoicePlain = 0;  // in euro, not recalculated
  uint32_t RRInvoice = 0, Receipt = 0, MarginInvoice = 0, DailyReport = 0;
  uint32_t CrtInvoice = 0, CrtNote = 0;
  uint32_t PrintedFiscalReceipt = 0, UnprintedFiscalReceipt = 0;
  uint32_t LooseCashSlip = 0, LooseTransferForm = 0;
  uint32_t Reminder = 0, Demand = 0, InterestNote = 0, AccountingNote = 0;
  uint32_t DispatchedNote = 0, AcceptedDispatchedNote = 0, DispatchedNoteCorrection = 0;
  uint32_t ReceivedNote = 0, ReceivedNoteCorrection = 0;
  uint32_t Order = 0;
};

// Two months (February and March 2024) of a small company: eight customers (one with an actual
// receiver, multi-line addresses, Polish letters, one name over 255 characters, one not listed),
// six products (fiscal or not, price decimals 0, 2 and 4, rates 23, 8, 0 and -1, three in stock),
// and documents of every kind the business classes have, reminders, demands, interest and
// accounting notes with their items and payments among them, goods notes (one accepted) and an
// order with its items.
TTestCompany BuildTestCompany(Dbstorage::TDBStorage& storage);

} // namespace tvx::queries::testing

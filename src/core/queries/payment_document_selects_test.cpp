// Selects 58-64 over the test company: the columns, which documents each id lists in which order,
// the signs and customers, and what a document takes over from the invoice it pays.
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/test_amounts.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/document_columns.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/result_rows.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::ResultRows;
using tvx::queries::testing::SelectTest;
using tvx::queries::testing::TResultRow;

namespace {

using Strings = std::vector<std::string>;
using Qmdataspace::TPaymentDocument;
using Qmdataspace::TRemittanceForm;

using tvx::data::testing::Zl;
using tvx::queries::testing::Day;

// Runs the payment document lists, selects 58 to 64, first on an empty store and then on a built
// test company to which the tests add slips, forms and an invoice. Rows are looked up by document
// id and compared by column id. Expected orders are taken from the tables themselves, because the
// lists follow table order, slips before forms. The last tests link documents to an invoice,
// delete that invoice, and check that repeated reading leaves the store as it was.
std::vector<uint32_t> TableIds(TObjectType type) {
  const Dbstorage::TGlobalContainer& table = *Dbstorage::DBStorage().ContainerByType(type);
  std::vector<uint32_t> ids;
  for (uint32_t i = 0; i < table.Count(); ++i) ids.push_back(table.GetObject(i)->Id());
  return ids;
}

class PaymentDocumentColumnsTest : public SelectTest {};

TEST_F(PaymentDocumentColumnsTest, FourteenForEveryListAndEighteenForTheTransferFormsCsv) {
  // The order is that of the column table: object type, document id, kind, number, issue date,
  // recipient, remitter, title, invoice number, invoice part, amount, balance, currency, customer.
  const std::vector<uint32_t> common = {
      LISTED_OBJECT_TYPE, 781, 1792, 1793, 1795, 774, 772, 785, 783, 1872, 776, 784, 786, 787};
  std::vector<uint32_t> csvForms = common;
  // Recipient's account, remitter's account, purpose and payment mode are declared only for select
  // 64.
  csvForms.insert(csvForms.end(), {804, 803, 806, 802});
  for (uint32_t id : {58u, 59u, 60u, 61u, 62u, 63u, 64u}) {
    const TSelectRequest request = Select(id, {"2024-01-01", "2024-12-31"});
    // Columns are declared before any document is read, so an empty store still gives the full
    // set.
    EXPECT_EQ(tvx::queries::testing::ResultColumnIds(request), id == 64 ? csvForms : common) << id;
    EXPECT_TRUE(request.Values.empty()) << "an empty store lists nothing";
    EXPECT_EQ(request.Captions[0], request.Captions[2]) << "type, id and kind are hidden alike";
    EXPECT_NE(request.Captions[3], request.Captions[0]) << "the number has a caption";
  }
}

class PaymentDocumentSelectsTest : public SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    // The company comes first, so documents added later through More stand behind its own in the
    // tables. The order tests rely on this.
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    More = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
  }

  // A payment document of its own amount, changed by `adjust` before it is stored.
  uint32_t AddPayment(Qmdataspace::TDocumentKind kind, const std::string& number, TDateTime issued, int64_t cents,
                      const std::function<void(TPaymentDocument&)>& adjust = {}) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    plan.Issued = issued;
    plan.Amount = Zl(cents);
    // The plan hands over a general document. The cast to a reference throws if the kind's class
    // is not a payment document, so a wrong kind cannot pass unnoticed.
    if (adjust) plan.Adjust = [adjust](Qmdataspace::TBasicDocument& d) { adjust(dynamic_cast<TPaymentDocument&>(d)); };
    return More->AddDocument(plan);
  }

  // An invoice of 100.00 in euro to a buyer with a two-line address; answers its invoice part's id.
  uint32_t AddPaidInvoice() {
    // The line break in the address comes out as a comma and a space in the listed party text.
    const std::size_t buyer = More->AddCustomer({"Hurtownia Testowa", "ul. Długa 5\r\n00-100 Warszawa", ""});
    tvx::queries::testing::TProductPlan service;
    service.Name = "Doradztwo";
    service.NetPrice = Zl(10000);
    // With no tax the gross equals the net price, so the invoice's amount is exactly 100.
    service.TaxRate = 0;
    const std::size_t product = More->AddProduct(service);
    tvx::queries::testing::TDocumentPlan plan;
    plan.Number = "FV/77/2024";
    plan.Issued = Day(3, 3);
    plan.Customer = buyer;
    plan.Lines = {{product, 1}};
    // A currency other than that of the documents' own amounts shows which side a row's amount was
    // taken from.
    plan.CurrencyId = Company.Euro;
    plan.Adjust = [](Qmdataspace::TBasicDocument& d) {
      // The seller's account is expected as the recipient's account of a linked form, and the
      // buyer's as the remitter's.
      d.Data()->Seller()->Account.SetValue("PL11 1111");
      d.Data()->Purchaser()->Account.SetValue("PL22 2222");
    };
    // The id of the invoice itself is kept for deleting it later. Payment documents link to its
    // invoice part, which has an id of its own, and that is what the method answers.
    PaidInvoiceId = More->AddDocument(plan);
    Qmdataspace::TRegularInvoice invoice;
    invoice.SetId(PaidInvoiceId);
    Dbstorage::DBStorage().Fetch(invoice);
    return invoice.InvoiceData()->Id();
  }

  // The order of the rows is kept, so callers can check order as well as content. Without
  // parameters no period applies.
  static std::vector<uint32_t> ListedIds(uint32_t selectId, const Strings& params = {}) {
    std::vector<uint32_t> ids;
    for (const TResultRow& row : ResultRows(Select(selectId, params)))
      ids.push_back(static_cast<uint32_t>(std::stoul(row.at(PAYMENTDOCUMENT_ID))));
    return ids;
  }

  // Only the id is compared, not the object type, so callers pass selects that keep a single kind.
  // A document that is not listed gives an empty row.
  static TResultRow RowOf(uint32_t selectId, uint32_t documentId) {
    for (const TResultRow& row : ResultRows(Select(selectId)))
      if (row.at(PAYMENTDOCUMENT_ID) == std::to_string(documentId)) return row;
    return {};
  }

  // Values that the row of a document in a select holds.
  struct TRowCase {
    const char* What;
    uint32_t SelectId;
    uint32_t Document;
    // Only the columns named here are compared; the rest of the row is left unchecked.
    TResultRow Values;
  };
  static void ExpectRows(std::span<const TRowCase> cases) {
    for (const TRowCase& c : cases) {
      const TResultRow row = RowOf(c.SelectId, c.Document);
      // A missing row ends this function, so the cases after it are not checked. Going on would
      // make row.at throw on the empty row.
      ASSERT_FALSE(row.empty()) << c.What << ": not listed";
      for (const auto& [column, value] : c.Values) EXPECT_EQ(row.at(column), value) << c.What << ", column " << column;
    }
  }

  tvx::queries::testing::TTestCompany Company;
  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> More;
  uint32_t PaidInvoiceId = 0;
};

TEST_F(PaymentDocumentSelectsTest, ListsTheSlipsThenTheFormsOfTheKindsOfEachSelect) {
  const uint32_t kw = AddPayment(Qmdataspace::dkCashOutSlip, "KW/1/2024", Day(3, 2), 10000);
  const std::vector<uint32_t> slips = TableIds(otPaymentReceipt);
  const std::vector<uint32_t> forms = TableIds(otRemittanceForm);
  // The sizes are asserted first because the expected lists below index into both vectors.
  ASSERT_EQ(slips.size(), 4u) << "two slips of the tracked invoice, the loose KP and the KW";
  ASSERT_EQ(forms.size(), 2u);
  const std::vector<uint32_t> kps = {slips[0], slips[1], slips[2]};
  struct Case {
    uint32_t SelectId;
    Strings Params;
    std::vector<uint32_t> Listed;
  };
  // Selects 58 to 60 read one table each, while 61 to 64 read both and, except for 61, filter by
  // kind. The March and February periods split the six documents of 61 into four and two.
  const Case cases[] = {
      {58, {}, kps},
      {59, {}, {kw}},
      {60, {}, forms},
      {61, {}, {slips[0], slips[1], slips[2], kw, forms[0], forms[1]}},
      {62, {}, kps},
      {63, {}, {kw}},
      {64, {}, forms},
      {61, {"2024-03-01", "2024-03-31"}, {slips[0], slips[1], kw, forms[0]}},
      {61, {"2024-02-01", "2024-02-29", "1"}, {slips[2], forms[1]}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListedIds(c.SelectId, c.Params), c.Listed) << c.SelectId;

  const TSelectRequest list = Select(58, {"2024-01-01", "2024-12-31"});
  const TSelectRequest csv = Select(62, {"2024-01-01", "2024-12-31"});
  EXPECT_EQ(list.ColumnIds, csv.ColumnIds);
  // Select 58 reads the slips alone and 62 reads the forms too, but the kind filter drops them, so
  // the values must agree.
  EXPECT_EQ(list.Values, csv.Values) << "the KP list and its CSV list are one result";
}

TEST_F(PaymentDocumentSelectsTest, PeriodNeedsBothBounds) {
  // The two dates lie on either side of the period's end: 31 January is still inside it, 1
  // February is not.
  const uint32_t january = AddPayment(Qmdataspace::dkCashInSlip, "KP/S/2024", Day(1, 31), 100);
  const uint32_t february = AddPayment(Qmdataspace::dkCashInSlip, "KP/L/2024", Day(2, 1), 100);
  EXPECT_EQ(ListedIds(58, {"2024-01-01", "2024-01-31"}), std::vector<uint32_t>{january});
  for (const Strings& open : {Strings{}, Strings{"2024-01-01"}}) {
    const std::vector<uint32_t> listed = ListedIds(58, open);
    // The slip is counted instead of comparing the whole list, since the company's own KPs are
    // listed as well.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), february), 1) << open.size() << " parameters";
  }
}

TEST_F(PaymentDocumentSelectsTest, SignsAndCustomersOfDocumentsOfTheirOwn) {
  auto typed = [](const std::string& remitter, const std::string& recipient) {
    // The texts are captured by value because the returned function runs later, when the document
    // is being built.
    return [=](TPaymentDocument& d) {
      d.SetRemitter(remitter);
      d.SetRecipient(recipient);
    };
  };
  const uint32_t kw =
      AddPayment(Qmdataspace::dkCashOutSlip, "KW/2/2024", Day(3, 4), 10000, typed("Kasa", "Jan Odbiorca"));
  const uint32_t kp =
      AddPayment(Qmdataspace::dkCashInSlip, "KP/2/2024", Day(3, 4), 10000, typed("Jan Wpłacający", "Kasa"));
  const uint32_t outgoing =
      AddPayment(Qmdataspace::dkRemittanceForm, "PP/2/2024", Day(3, 4), 725, [&](TPaymentDocument& d) {
        typed("Piekarnia", "Dostawca mąki")(d);
        // The transaction type turns the balance negative. The form after this one sets no type
        // and is listed with a positive balance.
        dynamic_cast<TRemittanceForm&>(d).SetTransactionType(Qmdataspace::rttOutgoing);
      });
  const uint32_t incoming =
      AddPayment(Qmdataspace::dkRemittanceForm, "PP/3/2024", Day(3, 4), 1250, typed("Klient", "Piekarnia"));
  // Column 776 is the amount without a sign and 784 the balance: a KW of 10000 cents gives 100 and
  // -100. Column 787 is the other party, the recipient when money goes out and the remitter when
  // it comes in. Trailing zeros are dropped, so 1250 cents read 12.5. A document without a link
  // has an empty invoice number and key 0.
  const TRowCase cases[] = {
      {"a KW", 59, kw, {{1792, "12"}, {776, "100"}, {784, "-100"}, {787, "Jan Odbiorca"}, {783, ""}, {1872, "0"}}},
      {"a KP", 58, kp, {{1792, "11"}, {776, "100"}, {784, "100"}, {787, "Jan Wpłacający"}, {772, "Jan Wpłacający"}}},
      {"an outgoing form",
       60,
       outgoing,
       {{LISTED_OBJECT_TYPE, "51"}, {776, "7.25"}, {784, "-7.25"}, {787, "Dostawca mąki"}}},
      {"an incoming form",
       64,
       incoming,
       {{776, "12.5"}, {784, "12.5"}, {787, "Klient"}, {774, "Piekarnia"}, {786, "PLN"}}},
      {"the stored number, date and type",
       62,
       kp,
       {{LISTED_OBJECT_TYPE, "52"}, {1793, "KP/2/2024"}, {1795, "2024-03-04"}}},
  };
  ExpectRows(cases);
}

TEST_F(PaymentDocumentSelectsTest, TakesOverWhatItsFlagsAskOfThePaidInvoice) {
  const uint32_t part = AddPaidInvoice();
  // The first flag governs both parties, the second the amount. The document's own values are set
  // in either case, so a row shows which source was used.
  auto linked = [part](bool remitterFromInvoice, bool amountFromInvoice) {
    return [=](TPaymentDocument& d) {
      // Slips and forms each have their own link member, hence the two casts.
      if (auto* slip = dynamic_cast<Qmdataspace::TPaymentReceipt*>(&d)) slip->InvoiceData.SetValue(part);
      if (auto* form = dynamic_cast<TRemittanceForm*>(&d)) {
        form->InvoiceData.SetValue(part);
        // Set although columns 806 and 802 are expected empty: the list gives an empty text there
        // for each row.
        form->SetPurpose(Qmdataspace::rfpPostOffice);
        form->SetRemittersAccount("PL99 own");
      }
      d.SetRemitter("Jan Wpłacający");
      d.SetRecipient("Kasa");
      d.PaymentData()->RemitterFromParent.SetValue(remitterFromInvoice);
      d.PaymentData()->RecipientFromParent.SetValue(remitterFromInvoice);
      d.PaymentData()->AmountFromParent.SetValue(amountFromInvoice);
    };
  };
  // The own amount of 55 differs from the invoice's 100, so a mix-up would show.
  const uint32_t fromInvoice = AddPayment(Qmdataspace::dkCashInSlip, "KP/3/2024", Day(3, 5), 5500, linked(true, true));
  const uint32_t ownParties = AddPayment(Qmdataspace::dkCashInSlip, "KP/4/2024", Day(3, 5), 5500, linked(false, false));
  const uint32_t form = AddPayment(Qmdataspace::dkRemittanceForm, "PP/4/2024", Day(3, 5), 5500, linked(true, true));
  const uint32_t ownForm =
      AddPayment(Qmdataspace::dkRemittanceForm, "PP/5/2024", Day(3, 5), 5500, linked(false, false));
  const std::string buyer = "Hurtownia Testowa, ul. Długa 5, 00-100 Warszawa";
  const std::string seller = "Piekarnia „Złoty Kłos” Sp. z o.o., ul. Żytnia 12, 05-800 Pruszków";
  const std::string key = std::to_string(part);
  // The invoice number in column 783 comes from the link alone and is there even when the flags
  // are off. The form with its own values has no recipient's account, so 804 stays empty.
  const TRowCase cases[] = {
      {"a KP taking all from the invoice",
       58,
       fromInvoice,
       {{772, buyer}, {774, seller}, {787, buyer}, {783, "FV/77/2024"}, {1872, key}, {776, "100"}, {786, "EUR"}}},
      {"a KP with its own parties and amount",
       58,
       ownParties,
       {{772, "Jan Wpłacający"}, {774, "Kasa"}, {783, "FV/77/2024"}, {776, "55"}, {786, "PLN"}}},
      {"a form taking all from the invoice",
       64,
       form,
       {{772, buyer},
        {774, seller},
        {776, "100"},
        {784, "100"},
        {804, "PL11 1111"},
        {803, "PL22 2222"},
        {806, ""},
        {802, ""}}},
      {"a form with its own values",
       64,
       ownForm,
       {{772, "Jan Wpłacający"}, {803, "PL99 own"}, {804, ""}, {806, ""}, {802, ""}}},
  };
  ExpectRows(cases);

  // The invoice gone from its table (its part left behind), the slip shows its own values.
  Dbstorage::TGlobalContainer& invoices = *Dbstorage::DBStorage().ContainerByType(otRegularInvoice);
  invoices.Delete(invoices.FindById(PaidInvoiceId));
  // The flags still ask for the invoice's values, but with no invoice found the slip's own parties
  // and 55 are used. Column 1872 keeps the key because it is read from the slip's link, not from
  // the invoice.
  const TResultRow orphan = RowOf(58, fromInvoice);
  ASSERT_FALSE(orphan.empty()) << "a document whose invoice is gone is still listed";
  for (const auto& [column, value] :
       TResultRow{{772, "Jan Wpłacający"}, {774, "Kasa"}, {783, ""}, {1872, key}, {776, "55"}, {786, "PLN"}})
    EXPECT_EQ(orphan.at(column), value) << "column " << column;
}

TEST_F(PaymentDocumentSelectsTest, ReadsTheStoreWithoutChangingIt) {
  AddPaidInvoice();
  const uint32_t slips = Dbstorage::DBStorage().Count(otPaymentReceipt);
  const TSelectRequest first = Select(61);
  const TSelectRequest second = Select(61);
  EXPECT_EQ(first.Values, second.Values);
  EXPECT_EQ(Dbstorage::DBStorage().Count(otPaymentReceipt), slips);
  // One row for each stored slip and form: the list neither drops nor repeats a document.
  EXPECT_EQ(ListedIds(61).size(), slips + Dbstorage::DBStorage().Count(otRemittanceForm));
}

} // namespace

// Cash slips and transfer forms with a fake edit window and a recording printer: their defaults
// with and without a parent document, clones, and what prints with the parent.
#include "features/documents/windows/payment_document_factory.h"

#include "core/base/settings.h"
#include "core/data/cached_tables.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/markup/renderer_script.h"
#include "core/network/testing/scripted_client.h"
#include "core/notemarkup/note_markup.h"
#include "core/objects/object_types.h"
#include "core/objects/testing/fetching_server.h"
#include "core/objects/testing/recording_server.h"
#include "core/translation/testing/language_fixture.h"
#include "features/documents/windows/document_factory.h"
#include "ui/kit/app_services.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

using namespace Qmdataspace;
using namespace tvx::rules;
using namespace tvx::factory;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::translation::testing;

namespace {

// Drives the factory functions against a scripted window, a fetching server and a printer port
// that records what it is given. The fixture registers one fake window for three document kinds; a
// test queues with ExpectWindow what the next modal showing checks and answers, then calls the
// factory. Since the printer sees only markup, the printing test first maps the expected markups
// to labels and then compares the recorded labels in order.
class TFakePaymentEditWnd : public TObjectBaseWnd {
public:
  // Reports success without storing anything, so the id after OK is the one the test puts into
  // ObjectId.
  bool SaveObject(bool) override { return true; }
};

class PaymentDocuments : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterQmDataObjectFactory();
    Server = std::make_unique<tvx::objects::testing::TFetchingServer>();
    // Settings and cached tables are shared by the whole program; they are reset here and in
    // TearDown so that one test's currency or seller accounts do not reach the next.
    ResetCachedTables();
    RecreateSettings();
    for (TDocumentKind kind : {dkCashInSlip, dkCashOutSlip, dkRemittanceForm})
      AppServices().RegisterDocumentWindow(kind, &Window);
    // Answering true lets a run go on to its next document; the printing test later swaps in a
    // port that fails.
    tvx::Ports().Provide<TMarkupPrinter>(kPaymentDocumentPrinterPort, [this](const std::vector<std::string>& markup) {
      Printed.push_back(LabelOf(markup));
      return true;
    });
  }
  void TearDown() override {
    // The window and the port's captured `this` die with the fixture, so neither may stay
    // registered after the test.
    for (TDocumentKind kind : {dkCashInSlip, dkCashOutSlip, dkRemittanceForm})
      AppServices().RegisterDocumentWindow(kind, nullptr);
    tvx::Ports().Withdraw(kPaymentDocumentPrinterPort);
    Server.reset();
    ResetCachedTables();
    RecreateSettings();
  }

  // The next showing of the window: `inspect` sees the document, then the window answers and,
  // on OK, reports `storeAs` as what it stored.
  void ExpectWindow(int answer, std::function<void(TPaymentDocument&)> inspect = {}, int32_t storeAs = 700) {
    // The arguments are captured by value because the lambda runs later, when the factory opens
    // the window.
    Driver.ExpectModal<TFakePaymentEditWnd>([answer, inspect, storeAs](TFakePaymentEditWnd& w) {
      EXPECT_EQ(w.EditMode, emExternalObject);
      auto* document = dynamic_cast<TPaymentDocument*>(w.EditedObject);
      ASSERT_NE(document, nullptr);
      if (inspect) inspect(*document);
      // A cancel leaves ObjectId as it stands; the 0 the tests expect then comes from the
      // factory's check of the modal result.
      if (answer == mrOk) w.ObjectId = storeAs;
      w.SetModalResult(answer);
    });
  }

  // The printed markup is named by the document it was made of: "slip " or "form " and its number.
  void Name(const TPaymentDocument& document) {
    std::vector<std::string> markup;
    // Call this once the document's fields are final: a later change gives other markup, which
    // LabelOf would no longer find.
    ASSERT_TRUE(tvx::notes::MakePaymentDocumentMarkup(document, Settings().InvoiceTemplate(), markup));
    const bool form = dynamic_cast<const TRemittanceForm*>(&document) != nullptr;
    Labels[markup] = (form ? "form " : "slip ") + document.Data()->SerialNo.Value();
  }
  std::string LabelOf(const std::vector<std::string>& markup) const {
    const auto found = Labels.find(markup);
    // An item that should have been skipped but got printed shows up under this text in the failed
    // comparison.
    return found == Labels.end() ? "unnamed markup" : found->second;
  }

  // Members are built in this order and destroyed in reverse, so the window lives only while the
  // driver, the fake services and the language exist.
  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Language{kGuiPolishPart1};
  std::unique_ptr<tvx::objects::testing::TFetchingServer> Server;
  TFakePaymentEditWnd Window;
  std::vector<std::string> Printed;
  std::map<std::vector<std::string>, std::string> Labels;
};

TEST_F(PaymentDocuments, TransferFormForACustomerNamesBothPartiesAndAccounts) {
  Settings().SetSellerName("Firma");
  Settings().SetSellerAddress("Rynek 1");
  Settings().SellerAccounts() = {"11 1111", "22 2222"};
  // The index counts from zero: 1 picks "22 2222" of the two accounts, as the form's recipient
  // account confirms below.
  Settings().SetSellerDefaultAccount(1);
  Settings().SetRemittanceType(0);
  Settings().SetCurrency(3);
  TCustomer customer;
  customer.Name.SetValue("Klient");
  customer.Address.SetValue("Polna 2");
  customer.Account.SetValue("33 3333");
  // Only a helper for the expected text: it joins the seller's name and address the same way as
  // the customer's.
  TCustomer seller;
  seller.Name.SetValue("Firma");
  seller.Address.SetValue("Rynek 1");
  ExpectWindow(mrOk, [&](TPaymentDocument& d) {
    auto& form = dynamic_cast<TRemittanceForm&>(d);
    EXPECT_EQ(form.PaymentData()->Remitter.Value(), customer.NameAndAddress());
    EXPECT_EQ(form.PaymentData()->Recipient.Value(), seller.NameAndAddress());
    EXPECT_EQ(form.RecipientsAccount(), "22 2222");
    EXPECT_EQ(form.RemittersAccount(), "33 3333");
    EXPECT_FALSE(form.PaymentData()->RemitterFromParent.Value());
    EXPECT_EQ(form.Data()->BaseCurrency.Value(), 3u);
  });
  TDocumentKind kind = dkRemittanceForm;
  EXPECT_EQ(NewPaymentDocument(kind, &customer, nullptr), 700u);
  EXPECT_EQ(kind, dkRemittanceForm);

  // A KW slip pays the customer: the seller is the remitter.
  ExpectWindow(mrCancel, [&](TPaymentDocument& d) {
    EXPECT_EQ(d.PaymentData()->Remitter.Value(), seller.NameAndAddress());
    EXPECT_EQ(d.PaymentData()->Recipient.Value(), customer.NameAndAddress());
  });
  kind = dkCashOutSlip;
  EXPECT_EQ(NewPaymentDocument(kind, &customer, nullptr), 0u);
  // An unsupported kind returns 0 before any window opens, so no showing is queued for it.
  kind = dkFiscalReceipt;
  EXPECT_EQ(NewPaymentDocument(kind, &customer, nullptr), 0u);
}

TEST_F(PaymentDocuments, CloneStandsAloneWithoutNumberDatedNow) {
  TRegularInvoice invoice;
  TPaymentReceipt* slip = invoice.NewCashOutSlip();
  slip->Data()->SerialNo.SetValue("KW 4/2024");
  slip->Data()->DateOfIssue.SetValue(EncodeDate(2024, 1, 5));
  // The link, number, date and flag get values the clone must drop, so the checks below prove a
  // reset and not just a default.
  slip->InvoiceData.SetValue(12);
  slip->PaymentData()->Remitter.SetValue("Ktoś");
  slip->PaymentData()->RemitterFromParent.SetValue(true);
  TDocumentKind kind = dkNone;
  // The cancel comes first, while `kind` is still dkNone, to show that it stays untouched without
  // an OK.
  ExpectWindow(mrCancel);
  EXPECT_EQ(ClonePaymentDocument(*slip, kind, nullptr), 0u);
  EXPECT_EQ(kind, dkNone);
  ExpectWindow(
      mrOk,
      [](TPaymentDocument& d) {
        auto& copy = dynamic_cast<TPaymentReceipt&>(d);
        EXPECT_EQ(copy.Id(), 0u);
        EXPECT_EQ(copy.InvoiceData.Value(), 0u);
        EXPECT_EQ(copy.ParentInvoice(), nullptr);
        EXPECT_EQ(copy.Data()->SerialNo.Value(), "");
        // Any clock reading from 15 March 2024 on passes, while the source's 5 January 2024 would
        // fail.
        EXPECT_GE(copy.Data()->DateOfIssue.Value(), EncodeDate(2024, 3, 15));
        EXPECT_EQ(copy.PaymentData()->Remitter.Value(), "Ktoś");
        EXPECT_FALSE(copy.PaymentData()->RemitterFromParent.Value());
        EXPECT_FALSE(copy.PaymentData()->AmountFromParent.Value());
      },
      710);
  EXPECT_EQ(ClonePaymentDocument(*slip, kind, nullptr), 710u);
  EXPECT_EQ(kind, dkCashOutSlip);
}

TEST_F(PaymentDocuments, ByIdLoadsTheParentFirstWhenAskedThenTheDocumentAlone) {
  struct TCase {
    uint32_t ParentLink;
    const char* Answer;
    bool ParentLoaded;
  };
  // The reply "28;40" leads to a retrieve of object 40, and "NULL" means no parent. The last case
  // has the same reply ready but no link, so the question must not be sent at all.
  const TCase cases[] = {{77, "28;40", true}, {77, "NULL", false}, {0, "28;40", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Answer + std::string(c.ParentLink ? " in parent" : ""));
    // A fresh server per case keeps earlier retrieves out of the count; the old one is destroyed
    // before the new one is made.
    Server.reset();
    Server = std::make_unique<tvx::objects::testing::TFetchingServer>();
    tvx::network::testing::TScriptedClient client;
    client.Then(c.Answer);
    TDocumentKind kind = dkNone;
    ExpectWindow(mrCancel);
    EXPECT_EQ(ClonePaymentDocumentById(otPaymentReceipt, 5, c.ParentLink, kind, nullptr), 0u);
    EXPECT_EQ(client.Sent.size(), c.ParentLink ? 1u : 0u);
    // The parent is asked for by the link, not by the document's own id.
    if (c.ParentLink) {
      EXPECT_NE(std::find(client.Sent.front().begin(), client.Sent.front().end(), "id=77"), client.Sent.front().end());
    }
    bool parent = false, alone = false;
    for (const TSeenRequest& r : Server->OfKind("retrieve")) {
      parent = parent || r.Id == 40;
      alone = alone || r.Id == 5;
    }
    EXPECT_EQ(parent, c.ParentLoaded);
    // Expected in all three cases: a loaded parent without slip 5 in its list still leads to
    // loading the document by itself.
    EXPECT_TRUE(alone);
  }
}

TEST_F(PaymentDocuments, PrintingWithTheParentGoesKpKwFormsAndSkipsTheRest) {
  TRegularInvoice invoice;
  auto slip = [&](TDocumentKind kind, const char* number, bool marked, bool complete) {
    TPaymentReceipt* s = kind == dkCashInSlip ? invoice.NewCashInSlip() : invoice.NewCashOutSlip();
    s->Data()->SerialNo.SetValue(number);
    s->Data()->PrintWithParent.SetValue(marked);
    // Switched off so that the 5.00 set next (500 cents) is the slip's amount, not a value from
    // the otherwise empty invoice.
    s->PaymentData()->AmountFromParent.SetValue(false);
    s->PaymentData()->Amount.SetValue(Currency::FromCents(500));
    s->PaymentData()->Remitter.SetValue("A");
    // The empty recipient is what makes a slip incomplete.
    s->PaymentData()->Recipient.SetValue(complete ? "B" : "");
    return s;
  };
  // The KW slip is added before the KP slip, so the expected order cannot come from the list
  // itself.
  slip(dkCashOutSlip, "KW 1", true, true);
  slip(dkCashInSlip, "KP 1", true, true);
  // This slip and the next two each break just one condition: not marked, not complete, deleted.
  slip(dkCashInSlip, "KP unmarked", false, true);
  slip(dkCashInSlip, "KP incomplete", true, false);
  slip(dkCashInSlip, "KP deleted", true, true)->SetDeleted(true);
  TRemittanceForm* form = invoice.NewTransferForm();
  form->Data()->SerialNo.SetValue("P 1");
  form->Data()->PrintWithParent.SetValue(true);
  form->PaymentData()->AmountFromParent.SetValue(false);
  form->PaymentData()->Amount.SetValue(Currency::FromCents(500));
  form->PaymentData()->Remitter.SetValue("A");
  form->PaymentData()->Recipient.SetValue("B");
  form->SetRemittersAccount("1");
  form->SetRecipientsAccount("2");
  tvx::Ports().Provide<TPrinterSheetSource>(kPrinterSheetSourcePort, [] {
    // At 600 dots per inch, 4960 dots are 8.27 inches or 210 mm, and 7016 dots are 11.69 inches or
    // 297 mm.
    return TPrinterSheet{4960, 7016, 600, 600};
  }); // A4
  // Cash slips of both kinds share one list in the order added, so items 0 and 1 are KW 1 and KP
  // 1.
  for (const TPaymentDocument* document :
       std::initializer_list<const TPaymentDocument*>{invoice.CashSlips()->Item(0), invoice.CashSlips()->Item(1), form})
    Name(*document);
  PrintPaymentDocumentsWithParent(invoice);
  EXPECT_EQ(Printed, (std::vector<std::string>{"slip KP 1", "slip KW 1", "form P 1"}));

  // On A5 nothing prints (the sheet's error is the paper check's own).
  Printed.clear();
  tvx::Ports().Provide<TPrinterSheetSource>(kPrinterSheetSourcePort, [] {
    // 3496 dots at 600 per inch are 148 mm, and 4960 are 210 mm.
    return TPrinterSheet{3496, 4960, 600, 600};
  });
  PrintPaymentDocumentsWithParent(invoice);
  EXPECT_TRUE(Printed.empty());

  // A failed print is told and ends the run.
  tvx::Ports().Provide<TPrinterSheetSource>(kPrinterSheetSourcePort, [] {
    return TPrinterSheet{4960, 7016, 600, 600};
  });
  tvx::Ports().Provide<TMarkupPrinter>(kPaymentDocumentPrinterPort, [this](const std::vector<std::string>& markup) {
    Printed.push_back(LabelOf(markup));
    return false;
  });
  Fakes.Boxes->Expect(IDOK);
  PrintPaymentDocumentsWithParent(invoice);
  // KP 1 is recorded although its print failed, because it did reach the port; KW 1 and P 1 are
  // not tried.
  EXPECT_EQ(Printed, std::vector<std::string>{"slip KP 1"});
  EXPECT_EQ(Fakes.Boxes->Shown().size(), 1u);
  // TearDown withdraws only the printer port, so the sheet source has to go here.
  tvx::Ports().Withdraw(kPrinterSheetSourcePort);
}

} // namespace

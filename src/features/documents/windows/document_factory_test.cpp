// The document factory with the real data classes and fake edit windows that record what they
// were shown and answer OK or Cancel: the defaults and lines of new invoices, clones with and
// without their payment documents, the window registry and the popup parent.
#include "features/documents/windows/document_factory.h"

#include "core/base/document_template.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/data/accounting_note.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/interest_note.h"
#include "core/data/invoice_cycle.h"
#include "core/data/margin_invoice.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/rr_invoice.h"
#include "core/data/vindication_document.h"
#include "core/network/testing/scripted_client.h"
#include "core/objects/request_actions.h"
#include "core/objects/testing/fetching_server.h"
#include "core/objects/testing/recording_server.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace Qmdataspace;
using namespace tvx::rules;
using namespace tvx::factory;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::translation::testing;

namespace {

// What a fake window saw of the document it was shown.
struct TSeen {
  // These start values show through only until the first showing; each ExpectWindow callback then
  // overwrites all four fields, so a test that shows the window twice reads the second showing
  // here.
  int8_t Mode = emNone;
  int32_t ObjectId = 0;
  TBasicDataObject* Object = nullptr;
  QWindow* PopupParent = nullptr;
};

// An edit window without a form of its own: the base class does the mode and object handling,
// saving is answered without touching the server, and entering a mode can be made to fail. The ids
// that tests get back after OK therefore come from ExpectWindow and not from a save.
class TFakeEditWnd : public TObjectBaseWnd {
public:
  bool SaveObject(bool) override { return true; }
  void SetEditMode(int8_t mode) override {
    // Throws before the base class sees the mode, so the failure falls in the middle of a showing,
    // after the caller may have changed the popup parent and before the window answers.
    if (FailOnEdit) throw std::runtime_error("edit refused");
    TObjectBaseWnd::SetEditMode(mode);
  }
  bool FailOnEdit = false;
};

// The recording server with a currency table of one currency, 3 at 4.3012 of 2024-03-14.
class TCurrencyServer : public tvx::objects::testing::TFetchingServer {
public:
  // The base class handles the request first and the answer is replaced afterwards, so the request
  // stays recorded while the currency table gets the one id "3".
  void DirectSelect(TSelectRequest& request) override {
    TFetchingServer::DirectSelect(request);
    if (request.SelectId == kCurrenciesSelect) request.Values = {"3"};
  }
  void DirectRetrieve(TBasicDataObject& object) override {
    TFetchingServer::DirectRetrieve(object);
    // The id 3 matches the one listed by DirectSelect. Other objects, and currencies with another
    // id, keep what the base server gave them.
    if (auto* currency = dynamic_cast<TCurrency*>(&object); currency && currency->Id() == 3) {
      currency->CurrentRate.SetValue(4.3012);
      // With a denominator of 1 the tests can expect the plain 4.3012 as the document's exchange
      // rate.
      currency->Denominator.SetValue(1);
      currency->RateDate.SetValue(EncodeDate(2024, 3, 14));
    }
  }
};

// Runs the factory against one fake window that stands for the edit windows of all kinds in
// kDocumentKinds. A test first queues an answer with ExpectWindow, then calls the factory, then
// compares the returned id, the kind and Seen. A call that is meant to show nothing is made
// without a queued answer.
class DocumentFactory : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterQmDataObjectFactory();
    // The server is set up before the cached tables and the settings are reset, so what is loaded
    // afterwards comes from this server and not from the one of an earlier test.
    Server = std::make_unique<TCurrencyServer>();
    ResetCachedTables();
    RecreateSettings();
    // One window serves all these kinds, so a test learns the kind from the document it is shown,
    // not from the window. The recurring definitions' window has its own key and is registered by
    // its test.
    for (TDocumentKind kind : kDocumentKinds) AppServices().RegisterDocumentWindow(kind, &Window);
  }
  void TearDown() override {
    // The services outlive the fixture while Window is a member of it, so a registration left
    // behind would point to a destroyed window in the next test.
    for (TDocumentKind kind : kDocumentKinds) AppServices().RegisterDocumentWindow(kind, nullptr);
    Server.reset();
    ResetCachedTables();
    RecreateSettings();
  }

  // The next showing of the window: `inspect` sees the document, then the window answers; on OK
  // it stores the document it was handed under `storeAs`.
  void ExpectWindow(int answer, std::function<void(TBasicDataObject*)> inspect = {}, uint32_t storeAs = 500) {
    // The callback runs later, during the factory call, so answer, inspect and storeAs are
    // captured by value. Lambdas passed as inspect may still capture the test's locals by
    // reference, because the factory is called while those are in scope.
    Driver.ExpectModal<TFakeEditWnd>([this, answer, inspect, storeAs](TFakeEditWnd& w) {
      Seen.Mode = w.EditMode;
      Seen.ObjectId = w.ObjectId;
      Seen.Object = w.EditedObject;
      // Read during the showing, since the popup parent is put back before the factory returns.
      // The window handle is null until the native window exists, hence the check.
      Seen.PopupParent = w.windowHandle() ? w.windowHandle()->transientParent() : nullptr;
      // Runs before the id is assigned below, so a test can still see that a copy arrives with id
      // 0 although the factory later returns 500.
      if (inspect) inspect(w.EditedObject);
      // In emOwnObject mode the window was opened by the id of a stored document, so that id has
      // to stay. After Cancel no id is assigned either, which is how the tests get 0 back.
      if (answer == mrOk && w.EditMode != emOwnObject && w.EditedObject) {
        w.EditedObject->SetId(storeAs);
        // Both places get the id because the factory functions differ in where they read it: some
        // return the document's id, others the window's object id.
        w.ObjectId = static_cast<int32_t>(storeAs);
      }
      w.SetModalResult(answer);
    });
  }

  // Members are destroyed in reverse order, so Window goes before the services and the driver
  // declared above it.
  TGuiDriver Driver;
  TFakeServices Fakes;
  // The expected texts in these tests, such as the correction line's title and the message box
  // parts, are the Polish ones and depend on this language being active.
  TActiveLanguage Language{kGuiPolishPart1};
  // Held by pointer so that SetUp can create it after the object factory is registered and
  // TearDown can destroy it before the tables are reset.
  std::unique_ptr<TCurrencyServer> Server;
  TFakeEditWnd Window;
  TSeen Seen;
};

// Finds the line list of the two families handled here and gives null for other documents. Tests
// of margin invoices, receipts, notes and corrections go through the list of their own class
// instead.
TBasicObjectList* Lines(TBasicDataObject* document) {
  if (auto* regular = dynamic_cast<TRegularInvoiceBase*>(document)) return regular->RecordsList();
  if (auto* daily = dynamic_cast<TDailyReport*>(document)) return daily->RecordsList();
  return nullptr;
}

// Needs a document for which Lines gives a list, because that result is used unchecked. Null comes
// back when the line is not a stock managing record.
TProduct* LineProduct(TBasicDataObject* document, uint32_t index) {
  auto* line = dynamic_cast<TStockManagingRecordBase*>(Lines(document)->ItemAt(index));
  return line ? line->Product() : nullptr;
}

TEST_F(DocumentFactory, NewVatInvoiceGetsOneDefaultLineOnlyWithoutAProductList) {
  Settings().SetTaxRate(8);
  Settings().SetProductUnit("kg");
  struct TCase {
    const char* Name;
    bool EmptyList;
    int32_t Territoriality;
    uint32_t Lines;
    double Rate;
  };
  // With the tax rate set to 8, no list gives one line at 8, an empty list gives no line, and
  // territoriality 1 turns the same default line's rate into 0.
  const TCase cases[] = {
      {"no list", false, 0, 1, 8.0}, {"empty list", true, 0, 0, 0}, {"territoriality", false, 1, 1, 0.0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The settings last for the whole test, so each round sets this again, or the third case would
    // leak into one added after it.
    Settings().SetTerritoriality(c.Territoriality);
    const TProductList none;
    // Start values that no case expects, so a callback that did not run cannot pass for a result.
    uint32_t lines = 99;
    double rate = -9, quantity = 0;
    std::string unit;
    ExpectWindow(mrOk, [&](TBasicDataObject* d) {
      lines = Lines(d)->Count();
      // The empty list case has no first line to look at; the loop below leaves early for the same
      // reason.
      if (lines == 0) return;
      rate = LineProduct(d, 0)->TaxRate.Value();
      unit = LineProduct(d, 0)->UnitType.Value();
      quantity = dynamic_cast<TStockManagingRecordBase*>(Lines(d)->ItemAt(0))->Quantity();
      EXPECT_TRUE(Lines(d)->ItemAt(0)->Inserted());
    });
    TDocumentKind kind = dkVatInvoice;
    // Null and the address of an empty list are different requests: null asks for the default
    // line, the empty list for none.
    EXPECT_EQ(NewInvoiceDocument(kind, false, nullptr, c.EmptyList ? &none : nullptr, nullptr), 500u);
    EXPECT_EQ(Seen.Mode, emExternalObject);
    EXPECT_EQ(kind, dkVatInvoice);
    EXPECT_EQ(lines, c.Lines);
    if (c.Lines == 0) continue;
    EXPECT_EQ(rate, c.Rate);
    EXPECT_EQ(unit, "kg");
    EXPECT_EQ(quantity, 1.0);
  }
}

TEST_F(DocumentFactory, NewInvoiceTakesTheRateOfTheDefaultCurrency) {
  Settings().SetCurrency(3);
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    const TBasicDocumentData& data = *dynamic_cast<TBasicDocument&>(*d).Data();
    EXPECT_EQ(data.BaseCurrency.Value(), 3u);
    EXPECT_EQ(data.ExchangeRate.Value(), 4.3012);
    // The date belongs to the rate, 14 March, while the document is issued on the tests' current
    // day, 15 March. As the two differ, swapping them would be noticed.
    EXPECT_EQ(data.ExchangeRateDate.Value(), EncodeDate(2024, 3, 14));
    EXPECT_EQ(data.RecalcCurrency.Value(), 1u);
    EXPECT_EQ(data.DateOfIssue.Value(), EncodeDate(2024, 3, 15));
  });
  TDocumentKind kind = dkVatInvoice;
  NewInvoiceDocument(kind, false, nullptr, nullptr, nullptr);
}

// Of the five settings two are taken over, the rate 6.5 and the printing choice 2. The other three
// are set to values that differ from the expected ones (language 2 against 0, currency 3 against
// 1, territoriality 1 against 0), which proves that they are ignored.
TEST_F(DocumentFactory, NewRRInvoiceTakesItsOwnDefaults) {
  Settings().SetTaxRateRR(6.5);
  Settings().SetDocsLanguage(2);
  Settings().SetCurrency(3);
  Settings().SetRRInvPrintedBy(2);
  Settings().SetTerritoriality(1);
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    auto& rr = dynamic_cast<TRRInvoice&>(*d);
    EXPECT_EQ(LineProduct(d, 0)->TaxRate.Value(), 6.5);
    EXPECT_EQ(rr.Data()->Language.Value(), 0u);
    EXPECT_EQ(rr.Data()->BaseCurrency.Value(), 1u);
    EXPECT_EQ(rr.Data()->PrintedBy.Value(), 2u);
    EXPECT_EQ(rr.InvoiceData()->Territoriality.Value(), 0u);
  });
  TDocumentKind kind = dkRRInvoice;
  EXPECT_EQ(NewInvoiceDocument(kind, false, nullptr, nullptr, nullptr), 0u);
}

// Invoice mode 3 leaves the basis to the product: net stays net, gross stays gross, and a product
// without a basis becomes gross.
TEST_F(DocumentFactory, MixedModeKeepsEachProductsBasisAndGivesGrossToNone) {
  Settings().SetInvoiceMode(3);
  TProduct byNet, unset, byGross;
  byNet.CalcBy.SetValue(pcbNet);
  byNet.Name.SetValue("Netto");
  unset.CalcBy.SetValue(pcbNone);
  byGross.CalcBy.SetValue(pcbGross);
  const TProductList products = {&byNet, &unset, &byGross};
  std::vector<uint32_t> bases;
  std::string name;
  ExpectWindow(mrCancel, [&](TBasicDataObject* d) {
    // Lines follow the order of the product list, so index 0 is the net product, 1 the one without
    // a basis and 2 the gross one.
    for (uint32_t i = 0; i < Lines(d)->Count(); ++i) bases.push_back(LineProduct(d, i)->CalcBy.Value());
    name = LineProduct(d, 0)->Name.Value();
  });
  TDocumentKind kind = dkVatInvoice;
  NewInvoiceDocument(kind, false, nullptr, &products, nullptr);
  EXPECT_EQ(bases, (std::vector<uint32_t>{pcbNet, pcbGross, pcbGross}));
  EXPECT_EQ(name, "Netto");
}

TEST_F(DocumentFactory, DailyReportKeepsItsDiscountTypeAndIgnoresACustomer) {
  Settings().SetDiscountType(1);
  TCustomer customer;
  customer.Name.SetValue("Nabywca");
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    auto& daily = dynamic_cast<TDailyReport&>(*d);
    // Compared with a freshly made report instead of a fixed number, so the test holds whatever
    // the class default is, as long as the setting does not replace it.
    EXPECT_EQ(daily.InvoiceData()->DiscountType.Value(), TDailyReport().InvoiceData()->DiscountType.Value());
    EXPECT_EQ(daily.Data()->Purchaser()->Name.Value(), "");
    EXPECT_EQ(daily.Data()->Language.Value(), 0u);
  });
  TDocumentKind kind = dkDailyReport;
  NewInvoiceDocument(kind, false, &customer, nullptr, nullptr);
}

// Both kinds run with the same settings and customer, so the differences come from the kind alone:
// the internal invoice marks its recipient undefined and drops the continuous sale. The customer
// is taken over by both.
TEST_F(DocumentFactory, InternalInvoiceHasAnUndefinedRecipientAndNoContinuousSale) {
  Settings().SetContinuousSale(true);
  TCustomer customer;
  customer.Name.SetValue("Odbiorca");
  for (const TDocumentKind k : {dkInternalInvoice, dkVatInvoice}) {
    SCOPED_TRACE(k);
    ExpectWindow(mrCancel, [k](TBasicDataObject* d) {
      auto& invoice = dynamic_cast<TRegularInvoice&>(*d);
      EXPECT_EQ(invoice.Data()->UndefinedRecipient.Value(), k == dkInternalInvoice);
      EXPECT_EQ(invoice.SaleData()->ContinuousSale.Value(), k != dkInternalInvoice);
      EXPECT_EQ(invoice.Data()->Purchaser()->Name.Value(), "Odbiorca");
    });
    TDocumentKind kind = k;
    NewInvoiceDocument(kind, false, &customer, nullptr, nullptr);
  }
}

TEST_F(DocumentFactory, ReceiptAndMarginLinesStartAtQuantityOneByGross) {
  Settings().SetMarginProcedure(2);
  Settings().SetInvoiceMode(1);
  for (const TDocumentKind k : {dkReceipt, dkMarginInvoice}) {
    SCOPED_TRACE(k);
    double quantity = 0;
    // The basis starts at 9 so that the gross value has to be written by the callback. The
    // procedure starts at 0 and stays there for a receipt, because the cast to a margin invoice
    // fails.
    uint32_t basis = 9, procedure = 0;
    ExpectWindow(mrCancel, [&](TBasicDataObject* d) {
      // The list comes from the common stock managing base, as the Lines helper above knows just
      // two families of documents.
      auto& document = dynamic_cast<TStockManagingDocument&>(*d);
      // A failed ASSERT leaves this callback only, not the test. The window still answers, and the
      // quantity then fails below because it is still 0.
      ASSERT_EQ(document.Lines()->Count(), 1u);
      auto* line = dynamic_cast<TStockManagingRecordBase*>(document.Lines()->ItemAt(0));
      quantity = line->Quantity();
      basis = line->Product()->CalcBy.Value();
      if (auto* margin = dynamic_cast<TMarginInvoice*>(d)) procedure = margin->MarginData()->Procedure.Value();
    });
    TDocumentKind kind = k;
    NewInvoiceDocument(kind, false, nullptr, nullptr, nullptr);
    EXPECT_EQ(quantity, 1.0);
    EXPECT_EQ(basis, uint32_t{pcbGross});
    EXPECT_EQ(procedure, k == dkMarginInvoice ? 2u : 0u);
  }
}

TEST_F(DocumentFactory, CycleCloneLosesItsDescription) {
  // This window is registered under its own key, not under a document kind, so SetUp does not
  // cover it.
  AppServices().RegisterDocumentWindow(kInvoiceCycleWindow, &Window);
  TInvoiceCycle source;
  source.SetId(12);
  source.Description.SetValue("Abonament");
  source.DocumentType.SetValue(ToNumber(dkVatInvoice));
  std::string description = "?";
  TDocumentKind kind = dkNone;
  ExpectWindow(
      mrOk,
      [&](TBasicDataObject* d) {
        auto& cycle = dynamic_cast<TInvoiceCycle&>(*d);
        // The text starts as "?" and must become empty, which tells a cleared description from a
        // callback that never ran. The document type, in contrast, has to survive the copying.
        description = cycle.Description.Value();
        kind = DocumentKindOf(cycle.DocumentType.Value());
      },
      31);
  EXPECT_EQ(CloneInvoiceCycle(source, nullptr), 31u);
  EXPECT_EQ(Seen.Mode, emExternalStored);
  EXPECT_EQ(description, "");
  EXPECT_EQ(kind, dkVatInvoice);
  // Serves two purposes: the clone without a window must return 0, and the pointer to Window must
  // not stay in the services, since TearDown clears the document kinds only.
  AppServices().RegisterDocumentWindow(kInvoiceCycleWindow, nullptr);
  EXPECT_EQ(CloneInvoiceCycle(source, nullptr), 0u);
}

TEST_F(DocumentFactory, CorrectionsTakeTheirOwnDefaults) {
  Settings().SetSellerName("Firma");
  Settings().SetContinuousSale(true);
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    auto& note = dynamic_cast<TCrtNote&>(*d);
    // In a correcting note the company's own name goes to the corrected purchaser.
    EXPECT_EQ(note.CorrectedPurchaser()->Name.Value(), "Firma");
    EXPECT_EQ(note.Data()->BaseCurrency.Value(), 1u);
    // A missing list and an empty one both count as no lines. No product list was given here, so
    // this kind differs from the regular invoices, which start with one default line.
    EXPECT_EQ(note.Lines() ? note.Lines()->Count() : 0u, 0u);
  });
  TDocumentKind kind = dkCrtNote;
  NewInvoiceDocument(kind, false, nullptr, nullptr, nullptr);
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    EXPECT_TRUE(dynamic_cast<TCrtInvoice&>(*d).CorrectionData()->ContinuousSale.Value());
  });
  // Set again because the factory takes the kind by reference and may have written to it in the
  // first call.
  kind = dkCrtInvoice;
  NewInvoiceDocument(kind, false, nullptr, nullptr, nullptr);
}

// A new correction line has to start with equal values before and after: quantity 1 on both sides
// makes a difference of 0 until the user changes one of them.
TEST_F(DocumentFactory, CorrectionLinesStartBothSidesAlike) {
  TProduct product;
  product.Name.SetValue("Kabel");
  product.TaxRate.SetValue(8.0);
  product.CalcBy.SetValue(pcbNone);
  const TProductList products{&product};
  // Differs from the product's 8 on purpose: the sides must show 8, so the product's rate wins
  // over the default one.
  Settings().SetTaxRate(23.0);
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    TCrtInvoiceRecordsList* lines = dynamic_cast<TCrtInvoice&>(*d).Records();
    ASSERT_EQ(lines->Count(), 1u);
    TCrtInvoiceRecord* line = lines->RecordAt(0);
    // The title is a placeholder in the active language, while the product's name goes into the
    // separate name field.
    EXPECT_EQ(line->Title.Value(), "<tytu\u0142 korekty>");
    EXPECT_EQ(line->Name.Value(), "Kabel");
    for (TCrtSubrecord* side : {line->Before(), line->After()}) {
      EXPECT_EQ(side->QuantityPart()->Value.Value(), 1.0);
      EXPECT_EQ(side->Product()->TaxRate.Value(), 8.0);
      EXPECT_EQ(side->Product()->CalcBy.Value(), uint32_t{pcbGross});
    }
  });
  TDocumentKind kind = dkCrtInvoice;
  NewInvoiceDocument(kind, false, nullptr, &products, nullptr);

  // Without a product both sides take the default rate, then the invoice's reverse charge.
  TCrtInvoice invoice;
  invoice.Data()->DocumentType.SetValue(ToNumber(dkCrtInvoice));
  invoice.InvoiceData()->ReverseCharge.SetValue(true);
  auto* line = dynamic_cast<TCrtInvoiceRecord*>(invoice.Records()->AddNew());
  ASSERT_NE(line, nullptr);
  // Called directly, without a window, to reach the case of no product. The expected rate is -3
  // and not the default 23 set above, so the reverse charge has to be applied after the default
  // rate.
  InitCorrectionLine(*line, nullptr, invoice);
  EXPECT_EQ(line->Name.Value(), "");
  for (TCrtSubrecord* side : {line->Before(), line->After()}) EXPECT_EQ(side->Product()->TaxRate.Value(), -3.0);
}

TEST_F(DocumentFactory, CorrectingInvoiceIsDerivedFromTheLoadedInvoice) {
  TBaseForm parent;
  // Asking for the id makes Qt create the native window. Without it windowHandle would be null and
  // the comparison of popup parents below would prove nothing.
  parent.winId();
  ExpectWindow(
      mrOk, [](TBasicDataObject* d) { EXPECT_NE(dynamic_cast<TCrtInvoice*>(d), nullptr); }, 610);
  EXPECT_EQ(NewCorrectingInvoice(41, false, &parent), 610u);
  EXPECT_EQ(Seen.Mode, emExternalObject);
  EXPECT_EQ(Seen.PopupParent, parent.windowHandle());
  bool loaded = false;
  // Searches all recorded requests, as the order of the loads and further objects loaded on the
  // way do not matter here.
  for (const TSeenRequest& r : Server->OfKind("retrieve")) loaded = loaded || r.Id == 41;
  EXPECT_TRUE(loaded);
  // The first showing left 610 as the object id in this same window, so the 0 expected next also
  // shows that a cancelled showing does not hand out the old id.
  ExpectWindow(mrCancel);
  EXPECT_EQ(NewCorrectingInvoice(41, true, nullptr), 0u);
  // The window is looked up at the time of the call. With none registered the result is 0, and no
  // answer is queued because nothing may be shown.
  AppServices().RegisterDocumentWindow(dkCrtInvoice, nullptr);
  EXPECT_EQ(NewCorrectingInvoice(41, false, nullptr), 0u);
}

// Reminder, demand and interest note share the place, the interest settings, the seller and the
// base currency 1. They differ in the template their text comes from and in one setting each
// checks apart.
TEST_F(DocumentFactory, VindicationDocumentsTakeTheirTemplateTextsAndDefaults) {
  Settings().SetVindicationPlaceOfIssue("Kielce");
  Settings().SetVindicationInterestMode(2);
  Settings().SetVindicationSingleInterestRate(0.11);
  Settings().SetReminderHideSerialNo(false);
  Settings().SetInterestNotePaymentMode(3);
  Settings().SetSellerName("Firma");
  TCustomer customer;
  customer.Name.SetValue("Klient");
  struct TCase {
    TDocumentKind Kind;
    TDocumentTemplate* Layout;
  };
  const TCase cases[] = {{dkPaymentReminder, &Settings().ReminderTemplate()},
                         {dkPaymentDemand, &Settings().DemandTemplate()},
                         {dkInterestNote, &Settings().InterestNoteTemplate()}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    // The expected text is read from the same template the document should use, so the test does
    // not depend on its wording. A template without that item stands for an empty text.
    const std::string fore = c.Layout->FindItem(diForeText) ? c.Layout->FindItem(diForeText)->Text : "";
    ExpectWindow(mrCancel, [&](TBasicDataObject* d) {
      auto& document = dynamic_cast<TVindicationDocument&>(*d);
      EXPECT_EQ(DocumentKindOf(document.Data()->DocumentType.Value()), c.Kind);
      EXPECT_EQ(document.Data()->PlaceOfIssue.Value(), "Kielce");
      EXPECT_EQ(document.Data()->BaseCurrency.Value(), 1u);
      EXPECT_EQ(document.Data()->Seller()->Name.Value(), "Firma");
      EXPECT_EQ(document.Data()->Purchaser()->Name.Value(), "Klient");
      EXPECT_EQ(document.VindicationData()->InterestMode.Value(), 2u);
      EXPECT_EQ(document.VindicationData()->InterestRate.Value(), 0.11);
      EXPECT_EQ(document.VindicationData()->ForeText.Value(), fore);
      // The payment mode belongs to interest notes; the setting that hides the number is checked
      // for the other two kinds.
      if (auto* note = dynamic_cast<TInterestNote*>(d))
        EXPECT_EQ(note->NoteData()->PaymentTerms()->Mode.Value(), 3u);
      else
        EXPECT_FALSE(document.Data()->HideSerialNo.Value());
    });
    if (c.Kind == dkInterestNote)
      EXPECT_EQ(NewInterestNote(&customer, nullptr), 0u);
    else
      EXPECT_EQ(NewReminder(c.Kind, &customer, nullptr, nullptr), 0u);
  }
}

// Unlike the vindication documents, which stay at currency 1, this note follows the default
// currency 3, and its place comes from the general setting.
TEST_F(DocumentFactory, AccountingNoteStartsWithOneEmptyRecord) {
  Settings().SetCurrency(3);
  Settings().SetPlaceOfIssue("Opole");
  ExpectWindow(
      mrOk,
      [](TBasicDataObject* d) {
        auto& note = dynamic_cast<TAccountingNote&>(*d);
        EXPECT_EQ(note.Records()->Count(), 1u);
        EXPECT_EQ(note.Data()->BaseCurrency.Value(), 3u);
        EXPECT_EQ(note.Data()->Language.Value(), 0u);
        EXPECT_EQ(note.Data()->PlaceOfIssue.Value(), "Opole");
      },
      620);
  EXPECT_EQ(NewAccountingNote(nullptr, nullptr), 620u);
}

// One product calculated by net goes into both notes under the same setting, from gross. The
// dispatched note follows the setting and turns the line to gross, while the received note keeps
// the product's net basis.
TEST_F(DocumentFactory, GoodsNotesGetALinePerProductOnly) {
  TProduct product;
  product.Name.SetValue("Kabel");
  product.TaxRate.SetValue(8.0);
  product.CalcBy.SetValue(pcbNet);
  const TProductList products{&product};
  Settings().SetInvoiceMode(ToNumber(icmFromGross));
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    auto& note = dynamic_cast<TGoodsDispatchedNote&>(*d);
    EXPECT_EQ(note.Data()->DocumentType.Value(), ToNumber(dkGoodsDispatchedNote));
    EXPECT_EQ(note.NoteData()->CalcMode.Value(), ToNumber(icmFromGross));
    ASSERT_EQ(note.NoteData()->Records()->Count(), 1u);
    auto* line = dynamic_cast<TStockManagingRecordBase*>(note.NoteData()->Records()->ItemAt(0));
    EXPECT_EQ(line->Product()->Name.Value(), "Kabel");
    EXPECT_EQ(line->Product()->CalcBy.Value(), uint32_t{pcbGross});
  });
  NewGoodsDispatchedNote(dkGoodsDispatchedNote, nullptr, &products, nullptr);
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    auto& note = dynamic_cast<TGoodsReceivedNote&>(*d);
    // The correction kind is passed in, so this also checks that the document gets the kind of the
    // call and not a fixed one for its class.
    EXPECT_EQ(note.Data()->DocumentType.Value(), ToNumber(dkGoodsReceivedNoteCorrection));
    ASSERT_EQ(note.NoteData()->Records()->Count(), 1u);
    auto* line = dynamic_cast<TStockManagingRecordBase*>(note.NoteData()->Records()->ItemAt(0));
    EXPECT_EQ(line->Product()->Name.Value(), "Kabel");
    EXPECT_EQ(line->Product()->CalcBy.Value(), uint32_t{pcbNet});
  });
  NewGoodsReceivedNote(dkGoodsReceivedNoteCorrection, nullptr, &products, nullptr);

  TGoodsDispatchedNote dispatched;
  // The filling functions are called directly to cover a null list: they report success and add no
  // line, whereas a new VAT invoice would get a default one.
  EXPECT_TRUE(InitGoodsDispatchedNote(dispatched, nullptr, nullptr));
  EXPECT_EQ(dispatched.NoteData()->Records()->Count(), 0u);
  TGoodsReceivedNote received;
  EXPECT_TRUE(InitGoodsReceivedNote(received, nullptr, nullptr));
  EXPECT_EQ(received.NoteData()->Records()->Count(), 0u);
}

// The receipt's line is calculated by gross although the product says net.
TEST_F(DocumentFactory, FiscalReceiptTakesProductsByGrossOrFillsFromItsSource) {
  Settings().SetFiscalPaymentMode(2);
  TProduct product;
  product.CalcBy.SetValue(pcbNet);
  const TProductList products{&product};
  ExpectWindow(mrCancel, [](TBasicDataObject* d) {
    auto& receipt = dynamic_cast<TFiscalReceipt&>(*d);
    EXPECT_EQ(receipt.ReceiptData()->PaymentMode.Value(), 2u);
    ASSERT_EQ(receipt.Records()->Count(), 1u);
    auto* line = dynamic_cast<TStockManagingRecordBase*>(receipt.Records()->ItemAt(0));
    EXPECT_EQ(line->Product()->CalcBy.Value(), uint32_t{pcbGross});
  });
  NewFiscalReceipt(nullptr, &products, nullptr);

  // An invoice in a foreign currency cannot be a fiscal receipt: nothing is shown.
  TRegularInvoice foreign;
  foreign.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  // Currency 3 is the foreign one here; the documents with a fixed currency elsewhere in these
  // tests use 1.
  foreign.Data()->BaseCurrency.SetValue(3);
  TFiscalReceipt receipt;
  EXPECT_FALSE(InitFiscalReceipt(receipt, &foreign, nullptr));
  // The refusal must come before the window opens: no answer is queued, and the result is 0.
  EXPECT_EQ(NewFiscalReceipt(&foreign, nullptr, nullptr), 0u);
  TFiscalReceipt both;
  // With a product list present the foreign source no longer leads to a refusal, but the receipt
  // is left without lines, even for the product in the list.
  EXPECT_TRUE(InitFiscalReceipt(both, &foreign, &products));
  EXPECT_EQ(both.Records()->Count(), 0u);
}

TEST_F(DocumentFactory, KindsOutsideTheInvoicesOrWithoutAWindowMakeNothing) {
  // Invoice kinds are 1 to 10, so these are the value just below, the one just above and one far
  // outside.
  for (const uint32_t k : {0u, 11u, 24u}) {
    TDocumentKind kind = DocumentKindOf(k);
    EXPECT_EQ(NewInvoiceDocument(kind, false, nullptr, nullptr, nullptr), 0u);
  }
  AppServices().RegisterDocumentWindow(dkReceipt, nullptr);
  EXPECT_EQ(DocumentWindow(dkReceipt), nullptr);
  TDocumentKind kind = dkReceipt;
  // The kind itself is valid here; the 0 comes from the missing window alone.
  EXPECT_EQ(NewInvoiceDocument(kind, false, nullptr, nullptr, nullptr), 0u);
}

// A stored VAT invoice with a number, dated in 2023, with a cash-in slip and a transfer form.
std::unique_ptr<TRegularInvoice> StoredInvoice() {
  auto invoice = std::make_unique<TRegularInvoice>();
  // A non-zero id makes the source look stored, so the check for id 0 in a copy has something to
  // tell apart.
  invoice->SetId(40);
  invoice->Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  invoice->Data()->SerialNo.SetValue("FV/1/2023");
  // The dates lie in 2023 and the tests' current day in 2024, so a kept date and a renewed one
  // cannot be confused.
  invoice->Data()->DateOfIssue.SetValue(EncodeDate(2023, 6, 1));
  invoice->InvoiceData()->VatDate.SetValue(EncodeDate(2023, 6, 1));
  invoice->NewCashInSlip()->Data()->SerialNo.SetValue("KP/1/2023");
  // Together with the cash slip this makes two payment documents, one of each sort.
  invoice->NewTransferForm();
  return invoice;
}

// A duplicate repeats the source, so the number FV/1/2023 and the date 2023-06-01 stay and the
// mark is set. A plain copy is a new document: empty number, issued 2024-03-15, no mark. Neither
// takes the payment documents along, because that was not asked for.
TEST_F(DocumentFactory, DuplicateCloneKeepsItsNumberAPlainOneGetsTodaysDates) {
  for (const bool duplicate : {true, false}) {
    SCOPED_TRACE(duplicate);
    const auto source = StoredInvoice();
    std::string number;
    TDateTime issued = 0;
    // Starts as the opposite of the expected value, so the check fails unless the callback has
    // written it.
    bool marked = !duplicate;
    uint32_t slips = 9;
    ExpectWindow(mrOk, [&](TBasicDataObject* d) {
      auto& copy = dynamic_cast<TRegularInvoice&>(*d);
      number = copy.Data()->SerialNo.Value();
      issued = copy.Data()->DateOfIssue.Value();
      marked = copy.Data()->Duplicate.Value();
      slips = copy.CashSlips()->Count() + copy.TransferForms()->Count();
      EXPECT_EQ(copy.Id(), 0u);
    });
    TDocumentKind kind = dkNone;
    EXPECT_EQ(CloneInvoice(*source, kind, duplicate, /*withSlips=*/false, nullptr), 500u);
    EXPECT_EQ(kind, dkVatInvoice);
    EXPECT_EQ(Seen.Mode, emExternalObject);
    EXPECT_EQ(marked, duplicate);
    EXPECT_EQ(slips, 0u);
    EXPECT_EQ(number, duplicate ? "FV/1/2023" : "");
    EXPECT_EQ(issued, duplicate ? EncodeDate(2023, 6, 1) : EncodeDate(2024, 3, 15));
  }
}

// A stored invoice whose lines make totals that cannot be held (as a file from elsewhere may hold
// it): its copy is refused naming the line that tips them, and no window opens.
TEST_F(DocumentFactory, ACopyWhoseTotalsCannotBeHeldIsRefusedNamingTheLine) {
  const auto source = StoredInvoice();
  source->InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
  for (const char* name : {"Prasa", "Walcarka"}) {
    auto* line = dynamic_cast<TRegInvoiceRecordBase*>(source->RecordsList()->AddNew());
    line->Product()->Name.SetValue(name);
    line->Product()->CalcBy.SetValue(pcbNet);
    // One line of 50'000'000'000'000'000 cents can still be held, but two add up to
    // 100'000'000'000'000'000, which cannot. The second line, Walcarka, is therefore the one the
    // message has to name.
    line->Product()->NetPrice.SetValue(Currency::FromCents(50'000'000'000'000'000));
    line->SetQuantity(1);
  }
  Fakes.Boxes->Expect(IDOK, "„Walcarka”");
  // Counted just before the call, so the comparison below proves exactly one message, not one per
  // line.
  const std::size_t boxes = Fakes.Boxes->Shown().size();
  TDocumentKind kind = dkNone;
  EXPECT_EQ(CloneInvoice(*source, kind, /*duplicate=*/false, /*withSlips=*/false, nullptr), 0u);
  EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes + 1);
  // The kind is handed back after the window has closed, so an untouched dkNone shows that the
  // refusal came earlier.
  EXPECT_EQ(kind, dkNone) << "no window opened";
}

TEST_F(DocumentFactory, CloningWithSlipsNeedsAutomaticNumbering) {
  // Modes 0 and 1 are refused; the next test uses 2, with which the copying goes through.
  for (const uint32_t mode : {0u, 1u}) {
    SCOPED_TRACE(mode);
    Settings().SetSeqNoMode(mode);
    tvx::network::testing::TScriptedClient client;
    Fakes.Boxes->Expect(IDOK, "autonumeracja");
    TDocumentKind kind = dkNone;
    // The temporary source lives until the end of the whole expression, so the reference stays
    // valid during the call.
    EXPECT_EQ(CloneInvoice(*StoredInvoice(), kind, false, /*withSlips=*/true, nullptr), 0u);
    // The refusal has to come before the first number is asked for, so that none is used up, and
    // before anything is stored.
    EXPECT_TRUE(client.Sent.empty());
    EXPECT_TRUE(Server->OfKind("insert").empty());
  }
}

TEST_F(DocumentFactory, CloningWithSlipsAsksNumbersStoresAndOpensTheStoredCopy) {
  Settings().SetSeqNoMode(2);
  tvx::network::testing::TScriptedClient client;
  // Answers are given in the order of the requests: the slip asks first and gets KP/7/2024, the
  // invoice second and gets FV/8/2024.
  client.Then("KP/7/2024");
  client.Then("FV/8/2024");
  std::string copyNumber, slipNumber;
  TDateTime slipDate = 0;
  // The copy is examined at the moment of its insert, which proves that both numbers and the
  // slip's new date are already in place when it is stored. Inserts of other objects are passed
  // over by the cast.
  Server->OnInsert = [&](TBasicDataObject& object) {
    if (auto* invoice = dynamic_cast<TRegularInvoice*>(&object)) {
      copyNumber = invoice->Data()->SerialNo.Value();
      slipNumber = invoice->CashSlips()->Item(0)->Data()->SerialNo.Value();
      slipDate = invoice->CashSlips()->Item(0)->Data()->DateOfIssue.Value();
    }
  };
  Fakes.Boxes->Expect(IDYES);
  // The window is cancelled and the id below is still not 0: with slips the copy is stored first
  // and then opened as an existing document, so Cancel does not undo it.
  ExpectWindow(mrCancel);
  TDocumentKind kind = dkNone;
  const uint32_t id = CloneInvoice(*StoredInvoice(), kind, false, /*withSlips=*/true, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(Seen.Mode, emOwnObject);
  EXPECT_EQ(Seen.ObjectId, static_cast<int32_t>(id));
  EXPECT_EQ(copyNumber, "FV/8/2024");
  EXPECT_EQ(slipNumber, "KP/7/2024");
  EXPECT_EQ(slipDate, EncodeDate(2024, 3, 15));
  // Two requests for three documents: the copied transfer form asks for no number.
  ASSERT_EQ(client.Sent.size(), 2u);
  EXPECT_EQ(client.Sent[0].at(2), "documenttype=11");
  EXPECT_EQ(client.Sent[1].at(2), "documenttype=1");
  // The number is asked for the copy's new date, not for the source's 2023-06-01.
  EXPECT_EQ(client.Sent[1].at(3), "documentdate=2024-03-15");
}

// Numbering is automatic here, so the answer No is the sole reason to stop, and it comes before a
// number is asked for or anything is stored.
TEST_F(DocumentFactory, CloningWithSlipsStopsOnNo) {
  Settings().SetSeqNoMode(2);
  tvx::network::testing::TScriptedClient client;
  Fakes.Boxes->Expect(IDNO);
  TDocumentKind kind = dkNone;
  EXPECT_EQ(CloneInvoice(*StoredInvoice(), kind, false, /*withSlips=*/true, nullptr), 0u);
  EXPECT_TRUE(client.Sent.empty());
  EXPECT_TRUE(Server->OfKind("insert").empty());
}

// A stored document of the kind, numbered and dated in 2023.
template <class T>
std::unique_ptr<T> StoredDocument(TDocumentKind kind) {
  // The caller has to pass a kind that fits T, as nothing here compares the two. T needs an id and
  // the common document data.
  auto document = std::make_unique<T>();
  document->SetId(60);
  document->Data()->DocumentType.SetValue(ToNumber(kind));
  document->Data()->SerialNo.SetValue("N/1/2023");
  document->Data()->DateOfIssue.SetValue(EncodeDate(2023, 6, 1));
  return document;
}

TEST_F(DocumentFactory, NoteClonesHaveNoNumberAndTodaysDate) {
  struct TCase {
    const char* Name;
    // The two functions take different source types, so each is wrapped in a call without
    // parameters. The lambdas refer to the sources above, which have to outlive the loop.
    std::function<uint32_t()> Clone;
  };
  const auto interest = StoredDocument<TInterestNote>(dkInterestNote);
  const auto accounting = StoredDocument<TAccountingNote>(dkAccountingNote);
  const TCase cases[] = {
      {"interest note", [&] { return CloneInterestNote(*interest, nullptr); }},
      {"accounting note", [&] { return CloneAccountingNote(*accounting, nullptr); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string number = "?";
    TDateTime issued = 0;
    ExpectWindow(mrOk, [&](TBasicDataObject* d) {
      auto& copy = dynamic_cast<TBasicDocument&>(*d);
      EXPECT_EQ(copy.Id(), 0u);
      number = copy.Data()->SerialNo.Value();
      issued = copy.Data()->DateOfIssue.Value();
    });
    EXPECT_EQ(c.Clone(), 500u);
    // The notes are shown in emExternalStored mode, unlike cloned invoices and reminders, which
    // use emExternalObject.
    EXPECT_EQ(Seen.Mode, emExternalStored);
    EXPECT_EQ(number, "");
    EXPECT_EQ(issued, EncodeDate(2024, 3, 15));
  }
}

// Each field that must be cleared gets a non-zero value in the source, so a field copied by
// mistake shows up in the callback.
TEST_F(DocumentFactory, FiscalReceiptCloneIsNeitherPrintedNorMadeFromADocument) {
  TFiscalReceipt source;
  source.SetId(70);
  source.Data()->DateOfIssue.SetValue(EncodeDate(2023, 6, 1));
  source.ReceiptData()->Printed.SetValue(true);
  source.ReceiptData()->OrdinalNumber.SetValue(14);
  source.ReceiptData()->DocumentId.SetValue(9);
  // This field holds the object type of the linked document, not a document kind like the field of
  // the same name in the common data.
  source.ReceiptData()->DocumentType.SetValue(ToNumber(otRegularInvoice));
  source.InvoiceData()->SourceId.SetValue(5);
  ExpectWindow(
      mrOk,
      [](TBasicDataObject* d) {
        auto& copy = dynamic_cast<TFiscalReceipt&>(*d);
        EXPECT_EQ(copy.Id(), 0u);
        EXPECT_EQ(copy.Data()->DateOfIssue.Value(), EncodeDate(2024, 3, 15));
        EXPECT_FALSE(copy.ReceiptData()->Printed.Value());
        EXPECT_EQ(copy.ReceiptData()->OrdinalNumber.Value(), 0);
        EXPECT_EQ(copy.ReceiptData()->DocumentId.Value(), 0u);
        EXPECT_EQ(copy.ReceiptData()->DocumentType.Value(), 0u);
        EXPECT_EQ(copy.InvoiceData()->SourceId.Value(), 0u);
      },
      88);
  EXPECT_EQ(CloneFiscalReceipt(source, nullptr), 88u);
}

// The same variable goes through both calls: it stays dkNone after Cancel and becomes
// dkPaymentDemand after OK, so callers may rely on it only when the id is not 0.
TEST_F(DocumentFactory, ReminderCloneReportsItsKindOnlyAfterOk) {
  const auto source = StoredDocument<TReminder>(dkPaymentDemand);
  TDocumentKind kind = dkNone;
  ExpectWindow(mrCancel);
  EXPECT_EQ(CloneReminder(*source, kind, nullptr), 0u);
  EXPECT_EQ(kind, dkNone);
  ExpectWindow(mrOk, {}, 321);
  EXPECT_EQ(CloneReminder(*source, kind, nullptr), 321u);
  EXPECT_EQ(Seen.Mode, emExternalObject);
  EXPECT_EQ(kind, dkPaymentDemand);
}

TEST_F(DocumentFactory, ByIdFormsLoadTheSourceFirst) {
  TDocumentKind kind = dkNone;
  ExpectWindow(mrCancel);
  // Cancelling keeps the results at 0, so the proof lies in the recorded loads below. The invoice
  // form also needs the object type, while the note's function needs the id alone.
  EXPECT_EQ(CloneInvoiceById(otRegularInvoice, 41, kind, false, false, nullptr), 0u);
  ExpectWindow(mrCancel);
  EXPECT_EQ(CloneAccountingNoteById(42, nullptr), 0u);
  std::vector<uint32_t> loaded;
  for (const TSeenRequest& r : Server->OfKind("retrieve")) loaded.push_back(r.Id);
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), 41u), loaded.end());
  EXPECT_NE(std::find(loaded.begin(), loaded.end(), 42u), loaded.end());
}

TEST_F(DocumentFactory, ShowDocumentWindowRestoresThePopupParentOnEveryPath) {
  TBaseForm parent;
  parent.winId();
  // Creates the fake window's native handle early, so that its popup parent can be read before the
  // first showing.
  Window.winId();
  // May well be null. What counts is that the same value is back after OK, after Cancel and after
  // an exception.
  QWindow* before = Window.windowHandle()->transientParent();
  TRegularInvoice document;
  ExpectWindow(mrOk, {}, 77);
  EXPECT_EQ(ShowDocumentWindow(document, &Window, &parent), 77u);
  EXPECT_EQ(Seen.Mode, emExternalStored);
  EXPECT_EQ(Seen.PopupParent, parent.windowHandle());
  EXPECT_EQ(Window.windowHandle()->transientParent(), before);

  // A fresh document, because the first one received id 77 on OK and could no longer show that
  // Cancel gives 0.
  TRegularInvoice other;
  ExpectWindow(mrCancel);
  EXPECT_EQ(ShowDocumentWindow(other, &Window, &parent), 0u);
  EXPECT_EQ(Window.windowHandle()->transientParent(), before);

  // No answer is queued: the exception leaves SetEditMode before the window is run. It has to
  // reach the caller, and the popup parent has to be restored while it passes through.
  Window.FailOnEdit = true;
  EXPECT_THROW(ShowDocumentWindow(other, &Window, &parent), std::runtime_error);
  EXPECT_EQ(Window.windowHandle()->transientParent(), before);
  Window.FailOnEdit = false;

  // Without a window the function returns 0 and leaves the document alone, which is the case of a
  // kind with no registered window.
  EXPECT_EQ(ShowDocumentWindow(other, nullptr, &parent), 0u);
}

TEST(DocumentTypeName, NamesTheKindsInBothLanguages) {
  struct TCase {
    int Language;
    uint32_t Kind;
    const char* Name;
  };
  // Kinds 0 and 24 lie just outside the named range and must give an empty text in both languages
  // instead of failing.
  const TCase cases[] = {
      {kGuiPolishPart1, 0, ""},
      {kGuiPolishPart1, 24, ""},
      {kGuiPolishPart1, 1, "F-ra VAT"},
      {kGuiPolishPart1, 22, "Paragon fiskalny"},
      {kGuiEnglishPart1, 17, "Accounting note"},
      {kGuiEnglishPart1, 24, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    // Created anew in each round and gone at its end, so every lookup runs in the language of its
    // own case.
    TActiveLanguage language(c.Language);
    EXPECT_EQ(DocumentTypeName(DocumentKindOf(c.Kind)), c.Name);
  }
}

TEST(DocumentFactoryTexts, ExistInBothLanguages) {
  for (const int id : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage language(id);
    // A text missing from one language would be noticed only by users of that language, as the
    // fixture above runs in Polish alone.
    for (const char* key : {"CloningSlipsAutonumber", "CloningWithSlipsWarn"})
      EXPECT_FALSE(GTL_LngStr("INVOICESLISTWND", key).empty()) << key;
    EXPECT_FALSE(GTL_LngStr("PRODUCTSGRIDFRAME", "CrtTitle").empty());
  }
}

} // namespace

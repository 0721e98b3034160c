// Road test: the payment documents installed in the program's services over the real store: a new
// KP from the main window's command with its payer picked, saved and listed; a KP of a stored
// invoice shown as the invoice's payments window shows it, saved into the invoice and the list;
// the list's title counting what the list can show; the roads that store a KP more than once
// leaving one document with one header.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/basics/date_time.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/data/regular_invoice.h"
#include "core/docrules/payment_defaults.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/payment_document_factory.h"
#include "features/payments/rules/slips_list_rules.h"
#include "features/payments/windows/payment_receipt_wnd.h"
#include "features/payments/windows/payments_module.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

using namespace Qmdataspace;
using tvx::kit::testing::TGuiDriver;
using tvx::print::testing::FillStoredSample;

namespace {

class PaymentsRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    Settings().SetSeqNoMode(2);
    Settings().SetSellerName("Biuro Rachunkowe Nowak");
    tvx::paymentdocs::Install(Program);
  }
  void TearDown() override {
    Program.WithdrawModules();
    tvx::kit::DestroyCatalogWindows();
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  // The slips list's rows of the kind.
  static int ListedRows(TDocumentKind kind) {
    TSlipsListWnd list;
    list.DocumentTypeFrame->SetKind(kind);
    list.RunQuery();
    list.DeactivateFilters();
    list.RefillList();
    return list.SelectResultFrame->GetVisibleRowCount();
  }

  tvx::app::testing::TRoadServices Program;
  tvx::kit::testing::TFakeServices Fakes;
  tvx::kit::testing::TFakePrinting Printing;
  TGuiDriver Driver;
};

TEST_F(PaymentsRoad, ANewKpWithItsPayerPickedIsSavedAndListed) {
  ASSERT_TRUE(Program.HasDocumentWindow(dkCashInSlip));
  ASSERT_TRUE(Program.HasDocumentWindow(dkCashOutSlip));
  TCustomer customer;
  customer.Name.SetValue("Hurtownia Zielińscy");
  customer.Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
  const uint32_t customerId = InsertObject(customer);
  Driver.ExpectModal<TPaymentReceiptWnd>([customerId](TPaymentReceiptWnd& w) {
    w.PickCustomer = [customerId](QWidget*) { return std::optional<uint32_t>(customerId); };
    TGuiDriver::Click(w.SBRemitter);
    EXPECT_EQ(w.ERemitter->text().toStdString(), "Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
    w.ERecipient->setText(QStringLiteral("Biuro Rachunkowe Nowak"));
    w.EAmount->setText(QStringLiteral("120,00"));
    // Issued in the list's current period (the kit's clock).
    w.IssueDateFrame->SetDate(std::floor(KitNow()));
    TGuiDriver::Click(w.BOK);
  });
  TDocumentKind kind = dkCashInSlip;
  const uint32_t id = tvx::factory::NewPaymentDocument(kind, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(kind, dkCashInSlip);
  EXPECT_GE(Program.Saves, 1) << "the storage file is written after the save";
  EXPECT_EQ(ListedRows(dkCashInSlip), 1);
  EXPECT_EQ(ListedRows(dkNone), 1);
}

// A KW from the main window's command, without a customer: the own company pays, the payee is
// picked; long party texts show their beginning.
TEST_F(PaymentsRoad, ANewKwStandsWithTheOwnCompanyAsPayerAndItsPayeePicked) {
  Settings().SetSellerAddress("ul. Długa 12/14 lok. 3\r\n00-238 Warszawa");
  TCustomer customer;
  customer.Name.SetValue("Przedsiębiorstwo Handlowo-Usługowe Zielińscy i Wspólnicy Spółka Jawna");
  customer.Address.SetValue("ul. Piotrkowska 100\r\n90-004 Łódź");
  const uint32_t customerId = InsertObject(customer);
  const std::string seller = "Biuro Rachunkowe Nowak, ul. Długa 12/14 lok. 3, 00-238 Warszawa";
  Driver.ExpectModal<TPaymentReceiptWnd>([&](TPaymentReceiptWnd& w) {
    EXPECT_EQ(w.CBDocType->currentIndex(), 1);
    EXPECT_EQ(w.ERemitter->text().toStdString(), seller);
    EXPECT_EQ(w.ERecipient->text().toStdString(), "");
    EXPECT_TRUE(w.ERemitter->isEnabled());
    EXPECT_FALSE(w.SBRemitter->isEnabled());
    EXPECT_TRUE(w.ERecipient->isEnabled());
    EXPECT_TRUE(w.SBRecipient->isEnabled());
    w.PickCustomer = [customerId](QWidget*) { return std::optional<uint32_t>(customerId); };
    TGuiDriver::Click(w.SBRecipient);
    EXPECT_EQ(w.ERecipient->text().toStdString(), customer.NameAndAddress());
    for (const QLineEdit* party : {w.ERemitter, w.ERecipient}) {
      SCOPED_TRACE(party->objectName().toStdString());
      EXPECT_EQ(party->cursorPosition(), 0) << "the beginning of the text in sight";
    }
    TGuiDriver::SaveScreenshot(&w, "cash_slip_kw_long_parties.png");
    TGuiDriver::Click(w.BCancel);
  });
  TDocumentKind kind = dkCashOutSlip;
  EXPECT_EQ(tvx::factory::NewPaymentDocument(kind, nullptr, nullptr), 0u);
  // A KP for the customer: the customer pays the own company.
  Driver.ExpectModal<TPaymentReceiptWnd>([&](TPaymentReceiptWnd& w) {
    EXPECT_EQ(w.CBDocType->currentIndex(), 0);
    EXPECT_EQ(w.ERemitter->text().toStdString(), customer.NameAndAddress());
    EXPECT_EQ(w.ERecipient->text().toStdString(), seller);
    EXPECT_TRUE(w.SBRemitter->isEnabled());
    EXPECT_FALSE(w.SBRecipient->isEnabled());
    for (const QLineEdit* party : {w.ERemitter, w.ERecipient}) EXPECT_EQ(party->cursorPosition(), 0);
    TGuiDriver::SaveScreenshot(&w, "cash_slip_kp_long_parties.png");
    TGuiDriver::Click(w.BCancel);
  });
  kind = dkCashInSlip;
  EXPECT_EQ(tvx::factory::NewPaymentDocument(kind, &customer, nullptr), 0u);
}

TEST_F(PaymentsRoad, AKpOfAStoredInvoiceIsSavedIntoItAndListed) {
  TRegularInvoice stored;
  FillStoredSample(stored);
  stored.Data()->DateOfIssue.SetValue(std::floor(KitNow()));
  TRegularInvoice invoice;
  invoice.SetId(InsertObject(stored));
  LoadObject(invoice);
  TPaymentReceipt* slip = invoice.NewCashInSlip();
  tvx::rules::FillPaymentDocumentDefaults(*slip, nullptr, false, Currency());
  slip->SetRemitter("Hurtownia Zielińscy");
  slip->SetRecipient("Biuro Rachunkowe Nowak");
  slip->Data()->DateOfIssue.SetValue(std::floor(KitNow()));
  Driver.ExpectModal<TPaymentReceiptWnd>([](TPaymentReceiptWnd& w) {
    EXPECT_EQ(w.EAmount->text().toStdString(), "391,80");
    TGuiDriver::Click(w.BOK);
  });
  ASSERT_NE(Program.ShowDocumentWindow(*slip, nullptr), 0u);
  TRegularInvoice reloaded;
  reloaded.SetId(invoice.Id());
  LoadObject(reloaded);
  ASSERT_EQ(reloaded.CashSlips()->Count(), 1u);
  EXPECT_EQ(reloaded.CashSlips()->Item(0)->Id(), slip->Id());
  EXPECT_EQ(ListedRows(dkCashInSlip), 1);
}

// What the store holds of the payment documents: their headers and the documents themselves, and
// the headers that no stored document owns.
struct TStoredPaymentRecords {
  int Headers = 0;
  int Documents = 0;
  int LoneHeaders = 0;
};
TStoredPaymentRecords StoredPaymentRecords() {
  const Dbstorage::TDBStorage& store = Dbstorage::DBStorage();
  std::set<uint32_t> owned;
  TStoredPaymentRecords records;
  for (const TObjectType type : {otPaymentReceipt, otRemittanceForm}) {
    const Dbstorage::TGlobalContainer* table = store.ContainerByType(type);
    for (uint32_t i = 0; table && i < table->Count(); ++i) {
      ++records.Documents;
      owned.insert(Dbstorage::KeyValueOf(*table->GetObject(i), BASICDOCUMENT_DATA));
    }
  }
  const Dbstorage::TGlobalContainer* headers = store.ContainerByType(otBasicDocumentData);
  for (uint32_t i = 0; headers && i < headers->Count(); ++i) {
    const TBasicDataObject& header = *headers->GetObject(i);
    const TDocumentKind kind = DocumentKindOf(Dbstorage::KeyValueOf(header, BASICDOCUMENTDATA_DOCUMENT_TYPE));
    if (kind != dkCashInSlip && kind != dkCashOutSlip && kind != dkRemittanceForm) continue;
    ++records.Headers;
    if (!owned.contains(header.Id())) ++records.LoneHeaders;
  }
  return records;
}

// A payment document of its own, issued on the date; its id.
uint32_t StoreLoosePayment(TDocumentKind kind, const std::string& number, TDateTime issued) {
  std::unique_ptr<TPaymentDocument> document;
  if (kind == dkRemittanceForm)
    document = std::make_unique<TRemittanceForm>();
  else
    document = std::make_unique<TPaymentReceipt>();
  document->Data()->DocumentType.SetValue(ToNumber(kind));
  document->Data()->SerialNo.SetValue(number);
  document->Data()->DateOfIssue.SetValue(issued);
  document->SetRemitter("Hurtownia Zielińscy");
  document->SetRecipient("Biuro Rachunkowe Nowak");
  document->SetAmount(Currency::FromCents(12000));
  return InsertObject(*document);
}

// The list's title counts what the list can show, of every period. Beside the one KP of this month
// the store holds a KW, a transfer form, a KP of last year, a KP header whose document is gone, and
// a KP the user deletes from the list: the KP list reads two of all (last year's counted) and one
// visible, the list of all kinds four of all and three visible.
TEST_F(PaymentsRoad, TheListsTitleCountsTheDocumentsItCanShow) {
  tvx::kit::testing::THintsAsInANewCompany hints;
  const TDateTime today = std::floor(KitNow());
  StoreLoosePayment(dkCashInSlip, "KP/1", today);
  StoreLoosePayment(dkCashOutSlip, "KW/1", today);
  StoreLoosePayment(dkRemittanceForm, "", today);
  StoreLoosePayment(dkCashInSlip, "KP/7", today - 400);
  StoreLoosePayment(dkCashInSlip, "KP/2", today);
  TBasicDocumentData lone(nullptr, 0, /*shell=*/true);
  lone.DocumentType.SetValue(ToNumber(dkCashInSlip));
  lone.SerialNo.SetValue("KP/3");
  lone.DateOfIssue.SetValue(today);
  InsertObject(lone);

  const auto openList = [](TSlipsListWnd& list, TDocumentKind kind) {
    list.ApplyXDIMode();
    list.OnShellLoaded();
    list.DocumentTypeFrame->SetKind(kind);
    list.OnDocumentKindChanged();
    list.show();
  };
  {
    // The user deletes KP/2: a click on its row, Del, and Yes to the question.
    TSlipsListWnd list;
    openList(list, dkCashInSlip);
    ASSERT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 2);
    int row = -1;
    for (int i = 0; i < 2; ++i)
      if (tvx::paymentdocs::ListedOf(*list.SelectResultFrame->GetVisibleRecord(i), otNone).Number == "KP/2") row = i;
    ASSERT_GE(row, 0);
    tvx::kit::testing::TDesktopUser user;
    Fakes.Boxes->Expect(IDYES, "usunąć");
    user.ClickCell(list.SelectResultFrame->List, row, 0).Press(Qt::Key_Delete);
    EXPECT_TRUE(user.Play().empty());
    EXPECT_TRUE(Fakes.Boxes->Done()) << "the question was asked";
    EXPECT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 1);
  }
  const TStoredPaymentRecords stored = StoredPaymentRecords();
  EXPECT_EQ(stored.Documents, 4);
  EXPECT_EQ(stored.LoneHeaders, 1) << "only the one the company came with";

  const std::pair<TDocumentKind, const char*> cases[] = {
      {dkCashInSlip, "Zapisane dowody wpłaty KP (wszystkich: 2 / widocznych: 1)"},
      {dkNone, "Zapisane dokumenty (wszystkich: 4 / widocznych: 3)"},
  };
  for (const auto& [kind, title] : cases) {
    SCOPED_TRACE(title);
    TSlipsListWnd list;
    openList(list, kind);
    EXPECT_EQ(list.windowTitle().toStdString(), title);
  }
}

// A KP saved along the roads that store it more than once leaves one document with one header:
// saved after a print the printer refused, cancelled after such a print, edited and saved twice,
// and a KP of a stored invoice saved after a refused print, the invoice saved again.
TEST_F(PaymentsRoad, EveryRoadOfAKpLeavesOneDocumentWithOneHeader) {
  const TDateTime today = std::floor(KitNow());
  const auto fill = [today](TPaymentReceiptWnd& w) {
    w.ERemitter->setText(QStringLiteral("Hurtownia Zielińscy"));
    w.ERecipient->setText(QStringLiteral("Biuro Rachunkowe Nowak"));
    w.EAmount->setText(QStringLiteral("120,00"));
    w.IssueDateFrame->SetDate(today);
  };
  const auto expectWhole = [](int documents, const char* road) {
    SCOPED_TRACE(road);
    const TStoredPaymentRecords stored = StoredPaymentRecords();
    EXPECT_EQ(stored.Documents, documents);
    EXPECT_EQ(stored.Headers, documents);
    EXPECT_EQ(stored.LoneHeaders, 0);
  };

  // Drukuj refused by the printer, then OK.
  Printing.PrintResult = false;
  Printing.Error = "drukarka nie przyjęła zadania wydruku";
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  Fakes.Boxes->Expect(IDOK, "drukarka nie przyjęła");
  Driver.ExpectModal<TPaymentReceiptWnd>([&](TPaymentReceiptWnd& w) {
    fill(w);
    TGuiDriver::Click(w.BPrint);
    TGuiDriver::Click(w.BOK);
  });
  TDocumentKind kind = dkCashInSlip;
  const uint32_t first = tvx::factory::NewPaymentDocument(kind, nullptr, nullptr);
  EXPECT_NE(first, 0u);
  expectWhole(1, "saved after a refused print");

  // Drukuj refused, then Porzuć: what the print stored stays, once.
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  Fakes.Boxes->Expect(IDOK, "drukarka nie przyjęła");
  Driver.ExpectModal<TPaymentReceiptWnd>([&](TPaymentReceiptWnd& w) {
    fill(w);
    TGuiDriver::Click(w.BPrint);
    TGuiDriver::Click(w.BCancel);
  });
  kind = dkCashInSlip;
  tvx::factory::NewPaymentDocument(kind, nullptr, nullptr);
  const int afterCancel = StoredPaymentRecords().Documents;
  EXPECT_LE(afterCancel, 2);
  expectWhole(afterCancel, "cancelled after a refused print");

  // The first one opened from the store, edited and saved, twice.
  TObjectBaseWnd* window = Program.DocumentWindow(dkCashInSlip);
  ASSERT_NE(window, nullptr);
  for (const char* amount : {"130,00", "140,00"}) {
    Driver.ExpectModal<TPaymentReceiptWnd>([amount](TPaymentReceiptWnd& w) {
      w.EAmount->setText(QString::fromUtf8(amount));
      TGuiDriver::Click(w.BOK);
    });
    EXPECT_EQ(tvx::factory::ShowInMode(*window, emOwnObject, nullptr, first, nullptr), mrOk);
    expectWhole(afterCancel, "edited and saved");
  }

  // A KP of a stored invoice: a refused print, OK, and the invoice saved again.
  TRegularInvoice stored;
  FillStoredSample(stored);
  stored.Data()->DateOfIssue.SetValue(today);
  TRegularInvoice invoice;
  invoice.SetId(InsertObject(stored));
  LoadObject(invoice);
  TPaymentReceipt* slip = invoice.NewCashInSlip();
  tvx::rules::FillPaymentDocumentDefaults(*slip, nullptr, false, Currency());
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  Fakes.Boxes->Expect(IDOK, "drukarka nie przyjęła");
  Driver.ExpectModal<TPaymentReceiptWnd>([&](TPaymentReceiptWnd& w) {
    fill(w);
    TGuiDriver::Click(w.BPrint);
    TGuiDriver::Click(w.BOK);
  });
  ASSERT_NE(Program.ShowDocumentWindow(*slip, nullptr), 0u);
  UpdateObject(invoice);
  expectWhole(afterCancel + 1, "a KP of an invoice, the invoice saved again");
  TRegularInvoice reloaded;
  reloaded.SetId(invoice.Id());
  LoadObject(reloaded);
  EXPECT_EQ(reloaded.CashSlips()->Count(), 1u);
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(Printing.Prints, 3);
}

} // namespace

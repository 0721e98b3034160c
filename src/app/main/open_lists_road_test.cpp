// Road tests: the open lists follow what a save stored. In the advanced view a customer saved from
// an invoice's window or from a demand's shows in the customers list open beside it, while the
// reminders list, which shows nothing the invoice's save changed, keeps what it read; in the
// simple view the customers list that issued a demand reads the store once after it.
#include "app/fixture/startup_fixture.h"
#include "core/base/settings.h"
#include "core/basics/port_registry.h"
#include "core/data/customer.h"
#include "core/data/payments.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/customers/rules/customer_editor_logic.h"
#include "features/customers/windows/customers_list_wnd.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/list/invoice_type_frame.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "features/salesregister/windows/sales_register_wnd.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "features/vindication/windows/reminders_list_wnd.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/products_filter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using tvx::kit::testing::TDesktopUser;
using tvx::kit::testing::TGuiDriver;

namespace {

// A list window the program does not know; the window manager clears it when the program stops.
TObjectListBaseWnd* PlantedList = nullptr;

class OpenListsRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  // The company's seller.
  static void SetSeller() {
    Settings().SetSellerName("Pracownia Kowalski");
    Settings().SetSellerNIP("525-000-00-01");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
  }
  // The seller, and the advanced view chosen from the main window's menu.
  void InTheAdvancedView() {
    SetSeller();
    Fakes.Boxes->Expect(IDYES); // the advanced view is for those who know it: switch
    Main->Action("AAdvancedView")->trigger();
    TGuiDriver::ProcessEvents();
    ASSERT_EQ(XDI().Mode, xmMDI);
  }
  // The list the main window's command opened, a sub-window of the advanced view.
  template <class TList>
  TList* OpenList(const char* command) {
    Main->Action(command)->trigger();
    TGuiDriver::ProcessEvents();
    for (QMdiSubWindow* sub : Main->MdiArea->subWindowList())
      if (auto* list = qobject_cast<TList*>(sub->widget())) return list;
    return nullptr;
  }
  // The first visible row of the list that shows the text in one of its cells; -1 when none does.
  static int RowShowing(TObjectListBaseWnd& list, const std::string& text) {
    const TSelectResultFrame& frame = *list.SelectResultFrame;
    for (int row = 0; row < frame.GetVisibleRowCount(); ++row) {
      const TSelectRecord* record = frame.GetVisibleRecord(row);
      for (uint32_t field = 0; record && field < record->Count(); ++field)
        if (record->FieldAt(field)->Shown() == text) return row;
    }
    return -1;
  }
  static bool ListShows(TObjectListBaseWnd& list, const std::string& text) { return RowShowing(list, text) >= 0; }
  // Counts the list's runs of its select from now on.
  static void CountRuns(TObjectListBaseWnd& list, int& runs) {
    list.Query->OnAfterRun = [&runs](TSelectQuery&) { ++runs; };
  }
  static int Column(TRegularInvoiceWnd& window, tvx::grid::TColumnKind kind) {
    return window.ProductsGridFrame->Grid().Columns().Indexes.Of(kind);
  }
  // A VAT invoice "1/2026" of a new customer typed into the window of the main window's command and
  // saved; whether its window stored it and closed.
  bool SaveNewInvoice() {
    bool saved = false;
    InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
      using namespace tvx::grid;
      // A new company numbers nothing by itself yet.
      TGuiDriver::Type(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"), QStringLiteral("1/2026"));
      TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hurtownia Zielińscy"));
      TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"),
                       QStringLiteral("ul. Piotrkowska 100\n90-004 Łódź"));
      TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-000-12-46"));
      auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
      TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Usługa A"));
      TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("2"));
      TGuiDriver::EditCell(list, 0, Column(w, ckNetPrice), QStringLiteral("100"));
      TGuiDriver::EditCell(list, 0, Column(w, ckRate), QStringLiteral("23"));
      TGuiDriver::Click(w.BSave);
      saved = !w.isVisible();
    });
    return saved;
  }
};

// The user at a list sorted by a column: what a double click and Enter at a row's place open,
// with what they open stored or left as it was.
class ListRowsOpenRoad : public OpenListsRoad {
protected:
  void SetUp() override {
    OpenListsRoad::SetUp();
    Company = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    // The user reads every hint the program shows and closes it, whenever it comes: during a play
    // (a timer of the user's), and between plays, where the program's modal windows meet the
    // driver's runner (on a slow machine a hint's timer may fire there).
    HintReader = std::make_unique<QTimer>();
    QObject::connect(HintReader.get(), &QTimer::timeout, [] { CloseHint(); });
    HintReader->start(20);
    DriverRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) {
      if (auto* tip = qobject_cast<THTMLTipWnd*>(&form)) {
        TGuiDriver::Click(tip->BClose);
        return;
      }
      DriverRunner(form);
    });
  }
  void TearDown() override {
    TBaseForm::SetModalRunner(DriverRunner);
    HintReader.reset();
    Company.reset();
    TGuiDriver::ProcessEvents();
    OpenListsRoad::TearDown();
  }
  // A hint a window shows at its first opening, closed as the user closes it.
  static void CloseHint() {
    while (auto* tip = qobject_cast<THTMLTipWnd*>(QApplication::activeModalWidget())) {
      QTest::mouseClick(tip->BClose, Qt::LeftButton, Qt::NoModifier, tip->BClose->rect().center());
      QCoreApplication::processEvents();
      if (tip == QApplication::activeModalWidget()) break;
    }
  }
  // The object the row shows (its id column).
  static uint32_t RowId(const TSelectResultFrame& frame, int row) {
    const TSelectField* id = frame.GetVisibleRecord(row)->FieldBySymbol(frame.FIdColumn);
    return id ? id->AsUnsigned() : 0;
  }
  // The header of the column clicked, once or twice (the second click turns the order round).
  static void ClickHeader(TDesktopUser& user, QTableView* view, int column, int times = 1) {
    QHeaderView* header = view->horizontalHeader();
    // Where the header shows the column when the user clicks it.
    const auto click = [header, column] {
      const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
      QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    };
    for (int i = 0; i < times; ++i) user.Look(click);
  }
  // The edit window the last step opened: the id of its object noted, then closed with the button
  // of that name ("BSave" stores it, "BCancel" leaves it).
  static void NoteOpened(TDesktopUser& user, std::vector<uint32_t>& opened, const char* button) {
    user.Look(CloseHint).Look([&opened, button] {
      auto* window = qobject_cast<TObjectBaseWnd*>(QApplication::activeModalWidget());
      if (!window) {
        opened.push_back(0);
        return;
      }
      opened.push_back(static_cast<uint32_t>(window->ObjectId));
      auto* close = window->findChild<QPushButton*>(QString::fromLatin1(button));
      ASSERT_NE(close, nullptr) << button;
      QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
    });
    // A hint the store showed.
    user.Look(CloseHint);
  }
  // At the place of the list's first row: a double click and the window stored; a double click
  // and the window left; Enter in the list and the window left. The objects the three opened.
  static std::vector<uint32_t> OpenStoreAndOpenAgain(TDesktopUser& user, TSelectResultFrame& frame) {
    QTableView* view = frame.List;
    // The window the list is in is the active one, and is again once what the list opened closed.
    EXPECT_TRUE(tvx::kit::testing::ActivateAndWait(view->window()));
    const QPoint place = view->visualRect(view->model()->index(0, 0)).center();
    std::vector<uint32_t> opened;
    // A hint the program shows when its window is active again is read and closed first.
    user.Look(CloseHint).DoubleClickAt(view->viewport(), place);
    NoteOpened(user, opened, "BSave");
    user.Look(CloseHint).DoubleClickAt(view->viewport(), place);
    NoteOpened(user, opened, "BCancel");
    user.Look(CloseHint).Press(Qt::Key_Return);
    NoteOpened(user, opened, "BCancel");
    user.Look(CloseHint);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    return opened;
  }
  // The list's column of this caption.
  static int ColumnOf(QTableView* view, const QString& caption) {
    for (int c = 0; c < view->model()->columnCount(); ++c)
      if (view->model()->headerData(c, Qt::Horizontal).toString().simplified() == caption) return c;
    return -1;
  }

  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Company;
  std::unique_ptr<QTimer> HintReader;
  TBaseForm::TModalRunner DriverRunner;
};

// In the kinds of the invoices list, sorted by the gross amount from the largest: the document of
// the first row opens, is stored, and the same place opens it again, by a double click and by
// Enter; after a change of kind and after a save made elsewhere the same.
TEST_F(ListRowsOpenRoad, TheInvoicesListSortedByAColumnOpensTheRowAtThePlaceAfterASaveInEveryKind) {
  InTheAdvancedView();
  Company->AddCustomer({"Hurtownia Zielińscy", "ul. Polna 3\r\n00-001 Warszawa", "526-000-12-46"});
  const std::size_t product = Company->AddProduct({.Name = "Usługa", .NetPrice = Currency(100.0L), .TaxRate = 23});
  struct TKindCase {
    Qmdataspace::TDocumentKind Kind;
    std::vector<const char*> Numbers;   // in the order issued, of 1, 3 and 2 lines
    const char* Amount = "Suma brutto"; // the caption of the column the user sorts by
  };
  const std::vector<TKindCase> kinds{
      {Qmdataspace::dkVatInvoice, {"FV/1/2026", "FV/2/2026", "FV/3/2026"}},
      {Qmdataspace::dkProFormaInvoice, {"PRO/1/2026", "PRO/2/2026", "PRO/3/2026"}},
      {Qmdataspace::dkVatInvoiceMP, {"MPP/1/2026", "MPP/2/2026", "MPP/3/2026"}},
      {Qmdataspace::dkInternalInvoice, {"FW/1/2026", "FW/2/2026", "FW/3/2026"}},
      {Qmdataspace::dkReceipt, {"R/1/2026", "R/2/2026", "R/3/2026"}, "Wartość"},
  };
  for (const TKindCase& k : kinds) {
    const double quantities[] = {1, 3, 2};
    for (std::size_t i = 0; i < k.Numbers.size(); ++i)
      Company->AddDocument(
          {.Kind = k.Kind, .Number = k.Numbers[i], .Issued = KitToday(), .Lines = {{product, quantities[i]}}});
  }
  auto* list = OpenList<TInvoicesListWnd>("AInvoiceList");
  ASSERT_NE(list, nullptr);
  TDesktopUser opening;
  opening.Look(CloseHint);
  opening.Play();
  TSelectResultFrame& frame = *list->SelectResultFrame;
  QComboBox* choice = list->InvoiceTypeFrame->CBInvoiceType;
  // Every kind, between the list of all of them first and last; each shown with its amount column.
  std::vector<std::pair<Qmdataspace::TDocumentKind, const char*>> shown{{Qmdataspace::dkNone, "Suma brutto"}};
  for (const TKindCase& k : kinds) shown.emplace_back(k.Kind, k.Amount);
  shown.emplace_back(Qmdataspace::dkNone, "Suma brutto");
  QString sortedBy;
  for (const auto& [kind, amount] : shown) {
    SCOPED_TRACE(static_cast<int>(kind));
    int row = -1;
    for (int r = 0; r < choice->count(); ++r)
      if (row < 0 && list->InvoiceTypeFrame->IndexToKind(r) == kind) row = r;
    ASSERT_GE(row, 0);
    TDesktopUser user;
    if (list->ListKind() != kind) {
      // The choice opened, the kind's row reached with the keys and taken with Enter.
      user.ClickOpen(choice).Press(Qt::Key_Home);
      for (int r = 0; r < row; ++r) user.Press(Qt::Key_Down);
      user.Press(Qt::Key_Return);
      EXPECT_EQ(user.Play(), std::vector<std::string>{});
      ASSERT_EQ(list->ListKind(), kind);
    }
    const int gross = ColumnOf(frame.List, QString::fromUtf8(amount));
    ASSERT_GE(gross, 0);
    // Sorted once by each column: the order holds through the changes of kind that show it.
    if (sortedBy != QString::fromUtf8(amount)) {
      ClickHeader(user, frame.List, gross, 2);
      EXPECT_EQ(user.Play(), std::vector<std::string>{});
      sortedBy = QString::fromUtf8(amount);
    }
    ASSERT_GE(frame.GetVisibleRowCount(), 3);
    const std::string first(frame.GetVisibleRecord(0)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value());
    EXPECT_TRUE(first.find("/2/2026") != std::string::npos) << "the largest first: " << first;
    const uint32_t id = RowId(frame, 0);
    EXPECT_EQ(OpenStoreAndOpenAgain(user, frame), (std::vector<uint32_t>{id, id, id}));
  }

  // A document stored elsewhere (the store told of it, as a save tells it): the list follows, its
  // order and the row at the place kept.
  const uint32_t id = RowId(frame, 0);
  Company->AddDocument({.Number = "FV/4/2026", .Issued = KitToday(), .Lines = {{product, 0.5}}});
  tvx::ProgramServices().StoreChanged();
  TGuiDriver::ProcessEvents();
  ASSERT_EQ(frame.GetVisibleRowCount(), static_cast<int>(3 * kinds.size() + 1)) << "the list follows the store";
  TDesktopUser user;
  EXPECT_EQ(OpenStoreAndOpenAgain(user, frame), (std::vector<uint32_t>{id, id, id}));
}

// The other lists that sort the rows themselves, sorted by their first column the other way round.
TEST_F(ListRowsOpenRoad, TheDictionariesSortedByAColumnOpenTheRowAtThePlaceAfterASave) {
  InTheAdvancedView();
  for (const char* name : {"Bartex", "Cedrus", "Agrom"})
    Company->AddCustomer({name, "ul. Polna 3\r\n00-001 Warszawa", ""});
  for (const char* name : {"Deska", "Belka", "Cegła"}) Company->AddProduct({.Name = name, .NetPrice = Currency(10.0L)});
  struct TListCase {
    const char* Command;
    const char* First; // the first row sorted from the last name
  };
  for (const TListCase& c : {TListCase{"ARecipientList", "Cedrus"}, TListCase{"AProductList", "Deska"}}) {
    SCOPED_TRACE(c.Command);
    auto* list = OpenList<TObjectListBaseWnd>(c.Command);
    ASSERT_NE(list, nullptr);
    TDesktopUser user;
    user.Look(CloseHint);
    // The names come in their order: one click on their header turns it round.
    ClickHeader(user, list->SelectResultFrame->List, 0);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    TSelectResultFrame& frame = *list->SelectResultFrame;
    ASSERT_EQ(frame.GetVisibleRowCount(), 3);
    EXPECT_EQ(frame.List->model()->index(0, 0).data().toString(), QString::fromUtf8(c.First));
    const uint32_t id = RowId(frame, 0);
    EXPECT_EQ(OpenStoreAndOpenAgain(user, frame), (std::vector<uint32_t>{id, id, id}));
    TGuiDriver::CloseByTitleBar(list);
  }
}

TEST_F(OpenListsRoad, ACustomerSavedFromAnInvoiceShowsInTheCustomersListOpenBesideInTheAdvancedView) {
  InTheAdvancedView();
  auto* customers = OpenList<TCustomersListWnd>("ARecipientList");
  auto* reminders = OpenList<TRemindersListWnd>("AReminders");
  ASSERT_NE(customers, nullptr);
  ASSERT_NE(reminders, nullptr);
  ASSERT_FALSE(ListShows(*customers, "Hurtownia Zielińscy"));
  int reminderRuns = 0;
  CountRuns(*reminders, reminderRuns);

  ASSERT_TRUE(SaveNewInvoice()) << "the invoice's window stored it and closed";
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(ListShows(*customers, "Hurtownia Zielińscy")) << "the customers list follows the store";
  EXPECT_EQ(reminderRuns, 0) << "the reminders list shows nothing the save changed";
}

// The demand's window names no list after its save, and its addressee goes into the dictionary
// after the storage file was written.
TEST_F(OpenListsRoad, ACustomerSavedFromADemandShowsInTheCustomersListOpenBesideInTheAdvancedView) {
  InTheAdvancedView();
  auto* customers = OpenList<TCustomersListWnd>("ARecipientList");
  ASSERT_NE(customers, nullptr);
  bool saved = false;
  InNewDocument<TReminderWnd>("ANewDemand", [&](TReminderWnd& w) {
    TGuiDriver::Type(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"), QStringLiteral("WEZ/1/2026"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/EName"), QStringLiteral("Sklep Nowakowie"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/MAddress"), QStringLiteral("ul. Krótka 1\n00-001 Warszawa"));
    Fakes.Boxes->Expect(IDYES, "Lista zaległych faktur jest pusta"); // a demand of no invoice yet
    TGuiDriver::Click(w.BSave);
    saved = !w.isVisible();
  });
  ASSERT_TRUE(saved) << "the demand's window stored it and closed";
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(ListShows(*customers, "Sklep Nowakowie")) << "the customers list follows the store";
}

// In the simple view the list that issued the demand is the open one: it reads the store again
// itself once the demand's window closed, and the follow, finding it current, leaves it alone.
TEST_F(OpenListsRoad, InTheSimpleViewTheListThatIssuedADemandReadsTheStoreOnceAfterIt) {
  ASSERT_EQ(XDI().Mode, xmModal);
  SetSeller();
  // A customer of the dictionary, as its editor stores it.
  Qmdataspace::TCustomer customer;
  customer.Name.SetAsText("Sklep Nowakowie");
  const uint32_t directory = tvx::customers::kCustomersDirectoryParam;
  ASSERT_NE(InsertObject(customer, /*policy=*/nullptr, &directory), 0u);
  bool listed = false;
  Driver.ExpectModal<TCustomersListWnd>([&](TCustomersListWnd& list) {
    ASSERT_TRUE(ListShows(list, "Sklep Nowakowie"));
    // The user clicks the customer's row.
    QTableView* rows = list.SelectResultFrame->List;
    const int row = RowShowing(list, "Sklep Nowakowie");
    ASSERT_GE(row, 0);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(row, 0)).center());
    ASSERT_TRUE(list.findChild<QAction*>(QStringLiteral("ANewDemand"))->isEnabled());
    int runs = 0;
    CountRuns(list, runs);
    bool saved = false;
    Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
      TGuiDriver::Type(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"), QStringLiteral("WEZ/1/2026"));
      TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/MAddress"),
                       QStringLiteral("ul. Krótka 1\n00-001 Warszawa"));
      Fakes.Boxes->Expect(IDYES, "Lista zaległych faktur jest pusta");
      TGuiDriver::Click(w.BSave);
      saved = !w.isVisible();
    });
    list.findChild<QAction*>(QStringLiteral("ANewDemand"))->trigger();
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(saved) << "the demand's window stored it and closed";
    EXPECT_EQ(runs, 1) << "read again once";
    EXPECT_TRUE(ListShows(list, "Sklep Nowakowie"));
    listed = true;
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("ARecipientList")->trigger();
  EXPECT_TRUE(listed);
}

// The main window's command names no list: the invoices list open beside reads the store once,
// when the store's follow finds it stale.
TEST_F(OpenListsRoad, ANewInvoiceReloadsTheInvoicesListOpenBesideOnceInTheAdvancedView) {
  InTheAdvancedView();
  auto* invoices = OpenList<TInvoicesListWnd>("AInvoiceList");
  ASSERT_NE(invoices, nullptr);
  int runs = 0;
  CountRuns(*invoices, runs);
  ASSERT_TRUE(SaveNewInvoice()) << "the invoice's window stored it and closed";
  EXPECT_EQ(runs, 0) << "the command reloads no list by its name";
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(runs, 1) << "the follow reads it once";
  EXPECT_TRUE(ListShows(*invoices, "1/2026"));
}

// In the invoices list a click into the empty "Pozycje" box keeps it empty: what is typed is all it
// holds, though the list filters again at each letter, and the list shows the invoice of that line.
TEST_F(OpenListsRoad, AnEmptyFilterBoxClickedAndTypedHoldsOnlyWhatWasTyped) {
  SetSeller();
  ASSERT_TRUE(SaveNewInvoice()) << "the invoice's window stored it and closed";
  bool shown = false;
  Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
    shown = true;
    ASSERT_TRUE(tvx::kit::testing::ActivateAndWait(&list));
    QComboBox* box = list.ProductsFilter->CBDictionary;
    ASSERT_TRUE(box->isEditable());
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(box->currentText().toStdString(), "");
    tvx::kit::testing::TDesktopUser user;
    user.Click(list.ProductsFilter->SBCheck).Click(box->lineEdit()).TypeIntoFocus(QStringLiteral("Usł"));
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(box->currentText().toStdString(), "Usł") << "the box holds only what was typed";
    EXPECT_TRUE(ListShows(list, "1/2026"));
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("AInvoiceList")->trigger();
  EXPECT_TRUE(shown);
}

// The VAT sales register open beside reads the invoice tables: a new invoice of its period shows
// in it without a word of the invoice's window.
TEST_F(OpenListsRoad, TheSalesRegisterOpenBesideShowsANewInvoiceOfItsPeriod) {
  InTheAdvancedView();
  Driver.ExpectModal<TNewSalesRegisterWnd>([](TNewSalesRegisterWnd& d) { TGuiDriver::Click(d.BCreate); });
  auto* sales = OpenList<TSalesRegisterWnd>("ASalesRegister");
  ASSERT_NE(sales, nullptr);
  ASSERT_FALSE(ListShows(*sales, "1/2026"));
  ASSERT_TRUE(SaveNewInvoice()) << "the invoice's window stored it and closed";
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(ListShows(*sales, "1/2026")) << "the sales register follows the store";
}

// A list that no table of the program names, over a select of its own that reads the payments'
// table, follows a payment's save; the customers list open beside, which reads no payment, does not.
TEST_F(OpenListsRoad, AListWhoseSelectReadsThePaymentsFollowsAPaymentsSave) {
  InTheAdvancedView();
  constexpr uint32_t kPaymentsSelect = 60001;
  const Dbstorage::TSelectExecutor program = *tvx::Ports().Find(Dbstorage::kSelectExecutorPort);
  const tvx::TScopedPort planted(
      Dbstorage::kSelectExecutorPort,
      Dbstorage::TSelectExecutor([&program](Dbstorage::TDBStorage& store, Dbstorage::TSelectRequest& request) {
        if (request.SelectId != kPaymentsSelect) return program(store, request);
        store.SelectChildIds(request, otPayment, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_ID);
      }));
  auto* customers = OpenList<TCustomersListWnd>("ARecipientList");
  ASSERT_NE(customers, nullptr);
  int customerRuns = 0;
  CountRuns(*customers, customerRuns);
  const std::vector<std::string> parameters{"0"};
  XDI().OnFormCreated = [&parameters](TObjectListBaseWnd& list, int) {
    list.Query->SetObjectType(kPaymentsSelect);
    list.Query->SetParameters(&parameters);
  };
  XDI().ShowForm(&PlantedList, 0);
  XDI().OnFormCreated = nullptr;
  TObjectListBaseWnd* payments = PlantedList;
  ASSERT_NE(payments, nullptr);
  ASSERT_EQ(payments->SelectResultFrame->GetVisibleRowCount(), 0);
  int paymentRuns = 0;
  CountRuns(*payments, paymentRuns);

  // A payment stored as a saver stores it: into the store, then the storage file written.
  Qmdataspace::TPayment payment;
  payment.Amount.SetValue(Currency(100.0L));
  ASSERT_NE(InsertObject(payment, /*policy=*/nullptr, /*directoryParam=*/nullptr), 0u);
  tvx::ProgramServices().StoreChanged();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(paymentRuns, 1) << "the list follows the table its select read";
  EXPECT_EQ(payments->SelectResultFrame->GetVisibleRowCount(), 1);
  EXPECT_EQ(customerRuns, 0) << "the customers list reads no payment";
}

} // namespace

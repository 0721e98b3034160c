// The customers list over the in-process server: the new-document actions and what they reload,
// the view dialog, the filters of each view mode, the caption counts and the menu button.
#include "core/base/settings.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/translation/testing/language_fixture.h"
#include "features/customers/rules/customers_list_logic.h"
#include "features/customers/windows/customers_list_view_wnd.h"
#include "features/customers/windows/customers_list_wnd.h"
#include "features/customers/windows/testing/customers_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

using namespace tvx::customers::testing;
using namespace tvx::customers;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

using enum TNewDocumentOperation;
using enum TDocumentFamily;

// Drives a customers list window over the fixture's server. SetUp stores two customers; a test
// opens the list in a chosen window mode, selects rows by id, then triggers actions or clicks
// buttons. The checks read the recorded factory calls and hints, the query's parameters and the
// visible rows. The window mode and the menu press counter are shared by the whole process, so
// SetUp resets them. Open has to come before Select, Action and Rows, which use List unchecked.
class CustomersList : public CustomersTest {
protected:
  void SetUp() override {
    CustomersTest::SetUp();
    ResetXDI();
    // The counter is static and outlives its window, so presses left from an earlier test would
    // change which press shows the hint.
    TCustomersListWnd::FMenuClicks = 0;
    Alfa = StoreCustomer({"Alfa", "1234563218", "", "", true});
    Beta = StoreCustomer({"Beta", "5260001111"});
  }
  void TearDown() override {
    // The window goes first, while the fixture under it still stands; left to the member's
    // destructor, it would outlive the base TearDown.
    List.reset();
    ResetXDI();
    CustomersTest::TearDown();
  }
  TCustomersListWnd& Open(int8_t xdiMode) {
    // The mode is set before the window is built, because the constructor reads it to choose which
    // filters to attach.
    XDI().Mode = xdiMode;
    List = std::make_unique<TCustomersListWnd>();
    List->RunQuery();
    List->RefillList();
    return *List;
  }
  void Select(std::initializer_list<uint32_t> ids) {
    List->SelectResultFrame->ClearSelection();
    for (uint32_t id : ids) List->SelectResultFrame->AddToSelectionById(id);
    // Recomputes the enabled states for the new selection, which the tests read right after; an
    // empty id list leaves no row selected.
    List->UpdateActions();
  }
  QAction* Action(const char* name) const { return List->findChild<QAction*>(QString::fromLatin1(name)); }
  int Rows() const { return List->SelectResultFrame->GetVisibleRowCount(); }

  uint32_t Alfa = 0, Beta = 0;
  std::unique_ptr<TCustomersListWnd> List;
};

TEST_F(CustomersList, EachNewDocumentActionCallsItsFactoryOperationWithItsKind) {
  struct Case {
    const char* Action;
    TNewDocumentOperation Operation;
    Qmdataspace::TDocumentKind Kind;
  };
  const Case cases[] = {
      {"ANewVAT", ndoInvoice, Qmdataspace::dkVatInvoice},
      {"ANewVATMP", ndoInvoice, Qmdataspace::dkVatInvoiceMP},
      {"ANewVATRR", ndoInvoice, Qmdataspace::dkRRInvoice},
      {"ANewCrt", ndoInvoice, Qmdataspace::dkCrtInvoice},
      {"ANewProForma", ndoInvoice, Qmdataspace::dkProFormaInvoice},
      {"ANewReceipt", ndoInvoice, Qmdataspace::dkReceipt},
      {"ANewInternal", ndoInvoice, Qmdataspace::dkInternalInvoice},
      {"ANewMargin", ndoInvoice, Qmdataspace::dkMarginInvoice},
      {"ANewKP", ndoPaymentDocument, Qmdataspace::dkCashInSlip},
      {"ANewKW", ndoPaymentDocument, Qmdataspace::dkCashOutSlip},
      {"ANewRemittance", ndoPaymentDocument, Qmdataspace::dkRemittanceForm},
      {"ANewReminder", ndoReminder, Qmdataspace::dkPaymentReminder},
      {"ANewDemand", ndoReminder, Qmdataspace::dkPaymentDemand},
      {"ANewInterestNote", ndoInterestNote, Qmdataspace::dkInterestNote},
      {"ANewAccountingNote", ndoAccountingNote, Qmdataspace::dkAccountingNote},
      {"ANewGDN", ndoGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNote},
      {"ANewGDNCrt", ndoGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNoteCorrection},
      {"ANewGRN", ndoGoodsReceivedNote, Qmdataspace::dkGoodsReceivedNote},
      {"ANewGRNCrt", ndoGoodsReceivedNote, Qmdataspace::dkGoodsReceivedNoteCorrection},
  };
  Open(xmModal);
  Select({Beta});
  // The loop below walks only this table, so the size check is what notices an action added to the
  // window without a row here.
  ASSERT_EQ(List->NewDocumentActions.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Action);
    // Emptied for each action, so that one call at index 0 is the call of this trigger.
    FactoryCalls.clear();
    QAction* action = Action(c.Action);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    ASSERT_EQ(FactoryCalls.size(), 1u);
    EXPECT_EQ(FactoryCalls[0].Operation, c.Operation);
    EXPECT_EQ(FactoryCalls[0].Kind, c.Kind);
    EXPECT_EQ(FactoryCalls[0].CustomerId, Beta);
    EXPECT_EQ(FactoryCalls[0].CustomerName, "Beta") << "the customer is loaded before the factory runs";
  }
}

// Each new-document action shows the design caption the table gives it, the design language's text
// of its name.
TEST_F(CustomersList, EachNewDocumentActionShowsTheDesignCaptionOfItsName) {
  Open(xmModal);
  ASSERT_EQ(List->NewDocumentActions.size(), NewDocumentActions().size());
  for (const TNewDocumentAction& a : NewDocumentActions()) {
    SCOPED_TRACE(a.Name);
    EXPECT_STRNE(a.DesignCaption, "");
    ASSERT_NE(Action(a.Name), nullptr);
    EXPECT_EQ(Action(a.Name)->text().toStdString(), a.DesignCaption);
  }
  // One caption is pinned as a literal: the loop compares the window with the table and would pass
  // if both held the same wrong text.
  EXPECT_STREQ(NewDocumentActions().front().DesignCaption, "Faktura VAT...");
}

TEST_F(CustomersList, NoNewDocumentWithoutExactlyOneRow) {
  Open(xmModal);
  // Two rows and no row are the counts on either side of the one that is allowed.
  for (const auto& selection : {std::initializer_list<uint32_t>{Alfa, Beta}, std::initializer_list<uint32_t>{}}) {
    Select(selection);
    EXPECT_FALSE(List->popIssue->isEnabled());
    EXPECT_FALSE(List->AOpen->isEnabled());
    // Calls the method directly, past the disabled actions, so that its own check of the selection
    // count is tested too.
    for (const TNewDocumentAction& a : NewDocumentActions()) List->NewDocumentForCustomer(a);
  }
  EXPECT_TRUE(FactoryCalls.empty());
}

// The list names no list to reload after a new document, itself neither: the open lists follow
// what the save changed in the store (the window manager's follow), in either view.
TEST_F(CustomersList, AStoredDocumentReloadsNoListByName) {
  for (const int8_t mode : {xmMDI, xmModal})
    for (const uint32_t stored : {41u, 0u}) {
      SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(stored));
      Open(mode);
      Select({Alfa});
      // Each round's Open loads the customers stored by the rounds before, so this starts at 2 and
      // grows by one, which also keeps the "Gamma" names distinct.
      const int before = Rows();
      StoreCustomer({"Gamma " + std::to_string(before), "", "", "", true}); // seen only after a reload
      FactoryAnswer = stored;
      // The calls pile up over the four rounds, so the test counts the difference and not the
      // total.
      const std::size_t calls = FactoryCalls.size();
      Action("ANewDemand")->trigger();
      EXPECT_EQ(FactoryCalls.size(), calls + 1);
      EXPECT_EQ(Rows(), before);
    }
}

TEST_F(CustomersList, TheViewDialogChangesTheViewOrClosesWithCancel) {
  // Set before Open, since the constructor and RunQuery both take the column view from the
  // settings.
  Settings().SetCustomersListView(clvBasic);
  Open(xmModal);
  List->show();
  EXPECT_EQ(List->Query->Parameters(), std::vector<std::string>{"0"});
  EXPECT_EQ(List->SelectResultFrame->FWidthFractions.size(), 3u);
  // Stored while the list is open, so the row count tells whether the query ran again: 2 means it
  // did not, 3 means it did.
  StoreCustomer({"Gamma", "", "", "", true});

  // Registered before the click, because the click opens the dialog and returns only after it has
  // closed.
  Driver.ExpectModal<TCustomersListViewWnd>([](TCustomersListViewWnd& w) {
    EXPECT_TRUE(w.RBBasic->isChecked());
    TGuiDriver::Click(w.BOK);
    // OK on the view already in force ends as Cancel, which makes RunCustomersViewDialog return
    // false and BViewClick stop before its refresh.
    EXPECT_EQ(w.ModalResult(), mrCancel);
  });
  TGuiDriver::Click(List->BView);
  EXPECT_EQ(Rows(), 2) << "the view in force re-runs nothing";

  Driver.ExpectModal<TCustomersListViewWnd>([](TCustomersListViewWnd& w) {
    TGuiDriver::Click(w.RBExtended);
    TGuiDriver::Click(w.BOK);
  });
  TGuiDriver::Click(List->BView);
  EXPECT_EQ(Settings().CustomersListView(), clvExtended);
  // The parameter and the widths come from the same ApplyView call, so they change together: "0"
  // with three columns, "1" with six.
  EXPECT_EQ(List->Query->Parameters(), std::vector<std::string>{"1"});
  EXPECT_EQ(List->SelectResultFrame->FWidthFractions.size(), 6u);
  EXPECT_EQ(List->SelectResultFrame->GetVisibleColumnCount(), 6);
  EXPECT_EQ(Rows(), 3);
}

TEST_F(CustomersList, InMdiModeOnlyTheAddressFilterFilters) {
  for (const int8_t mode : {xmModal, xmMDI}) {
    Open(mode);
    std::vector<uint32_t> filtered;
    for (const auto& filter : List->SelectResultFrame->Filters()) filtered.push_back(filter->FColumnId);
    // The order counts as well as the content: the filters are attached in the order this function
    // lists them.
    EXPECT_EQ(filtered, CustomersListFilterColumns(mode));
    // The window is never shown here, so isVisible would be false for every panel; isVisibleTo
    // asks whether the panel would appear along with the window.
    EXPECT_EQ(List->NameFilterPanel->isVisibleTo(List.get()), mode == xmModal);
    EXPECT_EQ(List->NipFilterPanel->isVisibleTo(List.get()), mode == xmModal);
    EXPECT_TRUE(List->AddressFilterPanel->isVisibleTo(List.get()));
    EXPECT_TRUE(List->AddressFilter->IsFreeTextMode());
  }
  EXPECT_EQ(CustomersListFilterColumns(xmMDI), std::vector<uint32_t>{CUSTOMER_ADDRESS});
}

TEST_F(CustomersList, TheCaptionCountsVisibleRowsBesideTheTotal) {
  TActiveLanguage english(kGuiEnglishPart1);
  Open(xmModal);
  UpdateFormTexts(*List);
  // Called by hand, since changing the form's texts changes no rows and the row callback is what
  // otherwise refreshes the caption.
  List->UpdateCaption();
  EXPECT_EQ(List->windowTitle().toStdString(), "Saved customers (total count: 2 / visible: 2)");
  // Filtering to "Beta" leaves one of two rows. The total counts the query's records and stays 2;
  // the new caption arrives through OnRowsChanged, without a call to UpdateCaption.
  List->SetFilter(CUSTOMER_NAME, "Beta", true);
  List->SelectResultFrame->ApplyFilters();
  EXPECT_EQ(List->windowTitle().toStdString(), "Saved customers (total count: 2 / visible: 1)");
}

TEST_F(CustomersList, TheSecondPressOfMenuShowsTheContextMenusHint) {
  Open(xmModal);
  List->show();
  for (int press = 1; press <= 3; ++press) {
    TGuiDriver::Click(List->BMenu);
    // Press 1 opens the menu, press 2 shows the hint in its place, press 3 opens the menu again,
    // so the hints run 0, 1, 1.
    EXPECT_EQ(Hints, press >= 2 ? 1 : 0) << press;
    // Closes the menu the press opened, so that the next click goes to the button again.
    List->PopupMenu->hide();
  }
}

} // namespace

// The customer picker over the in-process server: the one search box of the caller, the view's
// select parameter and widths, and the party frame picking a saved customer through it.
#include "core/base/settings.h"
#include "core/data/customer.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/translation/testing/language_fixture.h"
#include "features/customers/windows/actual_recipients_wnd.h"
#include "features/customers/windows/customer_frame.h"
#include "features/customers/windows/customers_list_view_wnd.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "features/customers/windows/testing/customers_fixture.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tvx::customers::testing;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using Qmdataspace::TCustomer;

namespace {

// Drives the customer picker in three ways: through PickOneCustomer, directly on the catalog's
// window, and through the party frame that opens it. SetUp stores two customers, of which Alfa
// also has two further names that a pick copies as payer and receiver entries. Modal windows are
// answered by handlers that have to be registered before the call that opens them. The checks then
// compare the returned id, the query's parameters or the party's data.
class CustomerPicker : public CustomersTest {
protected:
  void SetUp() override {
    CustomersTest::SetUp();
    Alfa = StoreCustomer({"Alfa", "1234563218", "Magazyn Alfa", "Centrala Alfa"});
    Beta = StoreCustomer({"Beta", "5260001111"});
    Picker = CatalogWindowAs<TCustomersPickWnd>("TCustomersPickWnd");
    // A failed assertion in SetUp makes the test framework skip the test body, so the tests can
    // use Picker unchecked.
    ASSERT_NE(Picker, nullptr);
  }
  // The picker picks the row of the id (Cancel for 0).
  void ExpectPick(uint32_t id) {
    // The id is captured by value because the handler runs later, after ExpectPick has returned.
    Driver.ExpectModal<TCustomersPickWnd>([id](TCustomersPickWnd& w) {
      if (id == 0) {
        TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
        return;
      }
      w.SelectResultFrame->SelectRowById(id);
      // Called by hand so that the window takes in the new selection before BPick is clicked.
      w.SelectionChanged();
      TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BPick"));
    });
  }

  uint32_t Alfa = 0, Beta = 0;
  TCustomersPickWnd* Picker = nullptr;
};

TEST_F(CustomerPicker, ShowsOnlyTheCallersSearchBoxAtTheLeftWithTheFocus) {
  struct Case {
    uint32_t Column;
    const char* Shown;
  };
  for (const Case& c : {Case{CUSTOMER_NIP, "NIPFilter"}, Case{CUSTOMER_PESEL, "PESELFilter"},
                        Case{CUSTOMER_NAME, "NameFilter"}, Case{0, ""}}) {
    SCOPED_TRACE(c.Column);
    Driver.ExpectModal<TCustomersPickWnd>([&](TCustomersPickWnd& w) {
      for (const char* name : {"NameFilter", "NIPFilter", "PESELFilter"}) {
        auto* box = TGuiDriver::Find<QWidget>(&w, name);
        // Column 0 has no box of its own: its expected name is empty and matches none of the
        // three, so all of them have to be hidden.
        EXPECT_EQ(box->isVisible(), std::string(name) == c.Shown) << name;
        if (!box->isVisible()) continue;
        // The name box comes first in the row, so the NIP and PESEL boxes reach x = 0 only if the
        // hidden ones take up no room.
        EXPECT_EQ(box->x(), 0) << "the shown box stands at the left";
        EXPECT_TRUE(box->findChild<QLineEdit*>()->hasFocus());
      }
      // The shown box starts with empty text, which filters nothing, so both customers are listed.
      EXPECT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 2);
      TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BCancel"));
    });
    EXPECT_EQ(PickOneCustomer(c.Column, nullptr), std::nullopt);
  }
}

TEST_F(CustomerPicker, TheSearchBoxFiltersAsTheUserTypes) {
  Driver.ExpectModal<TCustomersPickWnd>([](TCustomersPickWnd& w) {
    // "526" begins Beta's number 5260001111 and occurs nowhere in Alfa's 1234563218, so one row
    // remains and row 0 is Beta.
    TGuiDriver::Type(w.NIPFilter->GetFilterWnd()->EValue, "526");
    EXPECT_EQ(w.SelectResultFrame->GetVisibleRowCount(), 1);
    w.SelectResultFrame->SelectRow(0);
    w.SelectionChanged();
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BPick"));
  });
  EXPECT_EQ(PickOneCustomer(CUSTOMER_NIP, nullptr), std::optional<uint32_t>(Beta));
}

TEST_F(CustomerPicker, TheViewSendsItsParameterAndWidths) {
  struct Case {
    int32_t View;
    const char* Parameter;
    std::size_t Widths;
  };
  // 7 is neither of the two views the dialog can set; it is treated as extended, with parameter
  // "1" and six widths.
  for (const Case& c : {Case{1, "0", 3}, Case{2, "1", 6}, Case{7, "1", 6}}) {
    Settings().SetCustomersListView(c.View);
    Picker->RunQuery();
    EXPECT_EQ(Picker->Query->Parameters(), std::vector<std::string>{c.Parameter});
    EXPECT_EQ(Picker->SelectResultFrame->FWidthFractions.size(), c.Widths);
  }
  // Switching to basic in the view dialog re-runs the select with "0" and three columns.
  Settings().SetCustomersListView(2);
  Picker->RunQuery();
  Picker->RefillList();
  Picker->show();
  Driver.ExpectModal<TCustomersListViewWnd>([](TCustomersListViewWnd& w) {
    EXPECT_TRUE(w.RBExtended->isChecked());
    TGuiDriver::Click(w.RBBasic);
    TGuiDriver::Click(w.BOK);
  });
  TGuiDriver::Click(Picker->BView);
  EXPECT_EQ(Settings().CustomersListView(), 1);
  EXPECT_EQ(Picker->Query->Parameters(), std::vector<std::string>{"0"});
  EXPECT_EQ(Picker->SelectResultFrame->GetVisibleColumnCount(), 3);
}

TEST_F(CustomerPicker, APickedCustomerKeepsThePartysIdAndLeavesOneCopyOfEachEntry) {
  TCustomer party;
  // An id unlike those of the stored customers, so that a pick which overwrote the party's own id
  // would show up.
  party.SetId(77);
  party.Name.SetAsText("Stary nabywca");
  TCustomerFrame frame;
  // The frame works on the caller's object through a plain pointer; party is declared first and so
  // outlives the frame.
  frame.FCustomer = &party;
  frame.SetMode(tvx::customers::cfmDocumentParty);
  frame.show();
  int picked = 0;
  frame.OnCustomerPicked = [&](TCustomerFrame* sender) {
    EXPECT_EQ(sender, &frame);
    ++picked;
  };

  // The cancelled pick comes first, while the party still has its old name, to show that it
  // neither calls back nor changes anything.
  ExpectPick(0);
  frame.PickCustomer(CUSTOMER_NAME);
  EXPECT_EQ(picked, 0);
  EXPECT_EQ(party.Name.AsText(), "Stary nabywca");

  // The same customer is picked twice: the entries of the first pick have to be replaced. If the
  // second pick only added its own, the count would be 4.
  for (int round = 1; round <= 2; ++round) {
    ExpectPick(Alfa);
    EXPECT_TRUE(TGuiDriver::Click(frame.SBName));
    EXPECT_EQ(picked, round);
    EXPECT_EQ(party.Id(), 77u);
    EXPECT_EQ(party.Name.AsText(), "Alfa");
    EXPECT_EQ(frame.EName->text(), QStringLiteral("Alfa"));
    // The two entries are "Magazyn Alfa" and "Centrala Alfa" from SetUp.
    EXPECT_EQ(party.ActualRecipients()->CountNotDeleted(), 2u) << "round " << round;
    ASSERT_NE(party.ActualRecipients()->Receiver(), nullptr);
    EXPECT_EQ(party.ActualRecipients()->Receiver()->Customer()->Name.AsText(), "Magazyn Alfa");
    EXPECT_TRUE(party.ActualRecipients()->Receiver()->Inserted());
  }
}

TEST_F(CustomerPicker, ThePayerAndReceiverButtonEditsThePartysEntriesOnOkOnly) {
  TCustomer party;
  TCustomerFrame frame;
  frame.FCustomer = &party;
  frame.SetMode(tvx::customers::cfmDocumentParty);
  frame.SetHasReceiverAndPayer(true);
  frame.show();
  // Cancel goes first, when the party has no entries, so that a count of 0 proves the typed name
  // was dropped. After an OK round a leftover entry would hide that.
  for (const bool ok : {false, true}) {
    Driver.ExpectModal<TActualRecipientsWnd>([ok](TActualRecipientsWnd& w) {
      TGuiDriver::Type(TGuiDriver::Find<QLineEdit>(&w, "EReceiverName"), "Magazyn");
      TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, ok ? "BOK" : "BCancel"));
    });
    EXPECT_TRUE(TGuiDriver::Click(frame.BActualRecipients));
    // Only the receiver's name is typed, so OK adds one entry and none for the payer.
    EXPECT_EQ(party.ActualRecipients()->CountNotDeleted(), ok ? 1u : 0u);
  }
  EXPECT_EQ(party.ActualRecipients()->Receiver()->Customer()->Name.AsText(), "Magazyn");
}

// Saves one screenshot of the picker per language and checks nothing itself.
TEST_F(CustomerPicker, PictureOfThePicker) {
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage active(language);
    UpdateFormTexts(*Picker);
    // Set before RunQuery, which reads it to decide which search box to show.
    Picker->FSearchColumn = CUSTOMER_NAME;
    Picker->RunQuery();
    Picker->RefillList();
    Picker->show();
    TGuiDriver::SaveScreenshot(Picker, std::string("customers_pick_wnd_") +
                                           (language == kGuiPolishPart1 ? "pl" : "en") + ".png");
    // Both rounds use the same window, so it is hidden before the next one changes its texts and
    // shows it again.
    Picker->hide();
  }
}

} // namespace

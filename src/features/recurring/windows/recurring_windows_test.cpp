// The recurring invoice windows on the offscreen platform: the customers frame (sorting with
// letter case, moves, deleting without a question, colours), the definitions' list with its
// creation dialog and clone action, and the definition window that picks two customers and
// generates their documents through its menu, with screenshots.
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/invoice_cycle.h"
#include "core/data/regular_invoice.h"
#include "core/network/client.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/request_actions.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/customers/windows/customer_windows.h"
#include "features/customers/windows/customers_pick_wnd.h"
#include "features/recurring/rules/cycle_generation.h"
#include "features/recurring/windows/customer_assignments_frame.h"
#include "features/recurring/windows/invoice_cycle_progress_wnd.h"
#include "features/recurring/windows/invoice_cycle_wnd.h"
#include "features/recurring/windows/invoice_cycles_list_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/smartlist/smart_list_view.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qmdataspace;
using namespace tvx::kit::testing;
using namespace tvx::testing;
using tvx::TPromptKind;

namespace {

// Numbers of the "FV/" series from the program's server, whatever the settings' templates.
class TSeriesClient : public Network::TClient {
public:
  // Drives the customers frame, the definitions' list and the definition window with a real test
  // store behind them. The base fixture registers the windows, adds three customers and a product,
  // and answers requests for document numbers through a scoped client port. Tests script the modal
  // windows and message boxes before the action that opens them, then check the objects, the ticks
  // and the stored documents. Windows from the catalog live until TearDown, so a test that lends
  // one its own definition takes it back at the end.
  std::string NextDocumentNumber(Qmdataspace::TDocumentKind kind, TDateTime issued, const TSeqNoTemplate*) override {
    return tvx::network::testing::AskExtended(eaNextSerialNumber, {{"documenttype", std::to_string(ToNumber(kind))},
                                                                   {"documentdate", DateToIsoStr(issued)},
                                                                   {"seqnoprefix", "FV/"},
                                                                   {"seqnosuffix", ""},
                                                                   {"seqnopadding", "0"}});
  }
};

class RecurringWindows : public tvx::queries::testing::SelectTest {
protected:
  // Optional, so that SetUp can install the client late and TearDown can remove it first.
  std::optional<tvx::TScopedPort<Network::TClient*>> ClientPort;
  void SetUp() override {
    SelectTest::SetUp();
    EnsureApplication();
    // Starts from an empty catalog, so no window or registration of an earlier test is carried
    // over.
    tvx::kit::ResetWindowCatalog();
    RegisterCustomerWindows();
    RegisterRecurringInvoiceWindows();
    // The numbering mode belongs to settings that outlive the test, so the old value is kept here
    // and put back in TearDown.
    FSavedMode = Settings().SeqNoMode();
    Settings().SetSeqNoMode(2);
    Company = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    // The order matters: tests name customers by index, with 0 for Kowalski Jan, 1 for Bar Mleczny
    // and 2 for Apteka Zdrowie.
    for (const char* name : {"Kowalski Jan", "Bar Mleczny", "Apteka Zdrowie"})
      Company->AddCustomer({name, std::string("ul. Długa 1\r\n00-950 Warszawa"), "5260001246"});
    tvx::queries::testing::TProductPlan product;
    product.Name = "Abonament";
    product.NetPrice = Currency::FromCents(4900);
    Product = Company->AddProduct(product);
    ClientPort.emplace(Network::kClientPort, &Numbering);
  }
  void TearDown() override {
    // Takes things down in the reverse order of their use: the client port first, then the
    // windows, and the store of the base fixture last.
    ClientPort.reset();
    tvx::kit::DestroyCatalogWindows();
    tvx::kit::ResetWindowCatalog();
    Settings().SetSeqNoMode(FSavedMode);
    Company.reset();
    SelectTest::TearDown();
  }
  // A VAT definition whose template has the seller and one line.
  std::unique_ptr<TInvoiceCycle> NewVatCycle() {
    auto cycle = std::make_unique<TInvoiceCycle>();
    cycle->DocumentType.SetValue(ToNumber(dkVatInvoice));
    TBasicInvoice& t = *cycle->TemplateDocument();
    t.Data()->DateOfIssue.SetValue(EncodeDate(2024, 6, 3));
    t.Data()->Seller()->Name.SetValue(Company->Seller().Name);
    t.Data()->Seller()->Address.SetValue(Company->Seller().Address);
    t.Data()->Seller()->Nip.SetValue(Company->Seller().Nip);
    // One piece of the product from SetUp, so the template has a line to generate documents from.
    tvx::queries::testing::TDocumentPlan plan;
    plan.Lines = {{Product, 1}};
    Company->AddLines(t, plan);
    return cycle;
  }

  TSeriesClient Numbering;
  TGuiDriver Driver;
  tvx::kit::testing::TFakeAppServices Program;
  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Company;
  std::size_t Product = 0;

private:
  uint32_t FSavedMode = 0;
};

// A frame over assignments whose customers carry just the names.
class CustomersFrame : public RecurringWindows {
protected:
  // Builds the assignments in memory and shows them in a frame of their own, without a definition
  // window.
  void Fill(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      TCustomerToCycleAssignment* a = Cycle.Assignments()->NewItem();
      // A link of 1 marks the assignment as having a customer. No stored customer is needed,
      // because the name and address are set directly.
      a->CustomerLink.SetValue(1);
      a->Customer()->Name.SetValue(name);
      a->Customer()->Address.SetValue("ul. Krótka 2\r\nKraków");
    }
    Frame = std::make_unique<TCustomerToCycleAssignmentsFrame>();
    Frame->resize(600, 300);
    Frame->SetObjectList(Cycle.Assignments());
    Frame->Reload();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < Cycle.Assignments()->Count(); ++i) {
      const auto* a = dynamic_cast<const TCustomerToCycleAssignment*>(Cycle.Assignments()->ItemAt(i));
      // Deleting only marks an assignment and leaves it in the list, so the marked ones are
      // skipped here.
      if (!a->Deleted()) names.push_back(a->Customer()->Name.Value());
    }
    return names;
  }
  TSmartListItem* Row(int i) const { return Frame->ListView()->Items()[i]; }

  // Declared before the frame on purpose: members are destroyed in reverse order, so the frame
  // goes before the assignments it shows.
  TInvoiceCycle Cycle;
  std::unique_ptr<TCustomerToCycleAssignmentsFrame> Frame;
};

TEST_F(CustomersFrame, SortsByNameWithLetterCaseAndKeepsTheObjectsInPlace) {
  Fill({"beta", "Alfa", "Łoś", "alfa", "Beta", "Zorza"});
  // Kept to show that sorting moves the values between the objects and leaves each object at its
  // index.
  const TBasicDataObject* first = Cycle.Assignments()->ItemAt(0);
  Row(0)->SetChecked(true); // "beta"
  Frame->BSortClick();
  // Case decides only between equal names, with the small letter first, and "Łoś" comes after the
  // names in B and before Z, as in the Polish alphabet.
  EXPECT_EQ(Names(), (std::vector<std::string>{"alfa", "Alfa", "beta", "Beta", "Łoś", "Zorza"}));
  EXPECT_EQ(Cycle.Assignments()->ItemAt(0), first) << "values move, objects stay";
  // "beta" was ticked in row 0 and is third after sorting, so the tick has to be found in row 2.
  EXPECT_TRUE(Row(2)->Checked()) << "the check mark goes with the customer";
  EXPECT_EQ(ValueToText(Row(0)->Values(2)), "ul. Krótka 2 Kraków") << "the address on one line";
}

TEST_F(CustomersFrame, UpDownDeleteAndColoursFollowTheCheckMarks) {
  Fill({"A", "B", "C"});
  EXPECT_FALSE(Frame->BUp->isEnabled());
  EXPECT_FALSE(Frame->BDelete->isEnabled());
  EXPECT_TRUE(Frame->BSort->isEnabled());
  Row(0)->SetChecked(true);
  // Called by hand after the tick is set in code, so that the buttons are worked out again.
  Frame->MultiCheckChanged();
  EXPECT_FALSE(Frame->BUp->isEnabled()) << "the first row cannot go up";
  EXPECT_TRUE(Frame->BDown->isEnabled());
  // A goes from row 0 to row 1 and keeps its tick, so it can then be moved up again.
  Frame->BDownClick();
  EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_TRUE(Row(1)->Checked());
  EXPECT_TRUE(Frame->BUp->isEnabled());
  Frame->BUpClick();
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "C"}));
  Row(2)->SetChecked(true);
  Frame->MultiCheckChanged();
  // Moving works on a single row, so a second tick turns it off even though C could go up by
  // itself.
  EXPECT_FALSE(Frame->BUp->isEnabled()) << "two checked";
  EXPECT_EQ(TickedRowColor(true, 1), QColor(251, 224, 117));
  EXPECT_EQ(TickedRowColor(false, 0), QColor(255, 255, 255));
  EXPECT_LT(TickedRowColor(false, 1).red(), 255);
  Frame->BDeleteClick(); // no question: the scripted driver fails on any box
  // A and C were ticked, which leaves B alone; with one row there is nothing to sort.
  EXPECT_EQ(Names(), (std::vector<std::string>{"B"}));
  EXPECT_FALSE(Frame->BSort->isEnabled());
}

TEST_F(RecurringWindows, CreateDialogRemembersItsChoiceAndAReceiptGivesKindSeven) {
  auto& list = *tvx::kit::CatalogWindowAs<TInvoiceCyclesListWnd>("TInvoiceCyclesListWnd");
  list.RunQuery();
  list.RefillList();
  EXPECT_FALSE(list.AClone->isEnabled());
  // Expected before the click because BNewClick does not return until the dialog is closed. The
  // two windows come in this order: the choice of the family, then the definition window.
  Driver.ExpectModal<TInvoiceCycleCreateWnd>([](TInvoiceCycleCreateWnd& w) {
    EXPECT_TRUE(w.RBVAT->isChecked());
    w.RBReceipt->setChecked(true);
    TGuiDriver::Click(w.BOK);
  });
  Driver.ExpectModal<TInvoiceCycleWnd>([](TInvoiceCycleWnd& w) {
    ASSERT_NE(w.Cycle(), nullptr);
    EXPECT_EQ(DocumentKindOf(w.Cycle()->DocumentType.Value()), dkReceipt);
    // A receipt shows its own box, which cannot be changed, in place of the VAT choice.
    EXPECT_TRUE(w.CBReceipt->isVisibleTo(&w));
    EXPECT_FALSE(w.CBReceipt->isEnabled());
    EXPECT_FALSE(w.CBVAT->isVisibleTo(&w));
    TGuiDriver::Click(w.BCancel);
  });
  list.BNewClick();
  // Only one window is expected this time, since Cancel in the dialog ends the action before a
  // definition is prepared.
  Driver.ExpectModal<TInvoiceCycleCreateWnd>([](TInvoiceCycleCreateWnd& w) {
    EXPECT_TRUE(w.RBReceipt->isChecked()) << "the choice of last time";
    EXPECT_EQ(w.GetDocumentKind(), dkReceipt);
    TGuiDriver::Click(w.BCancel);
  });
  list.BNewClick();
  EXPECT_EQ(GetDataObjectCount(otInvoiceCycle), 0) << "nothing stored after Cancel";
}

TEST_F(RecurringWindows, CloneIsOfferedForOneRowAndSelectsTheCopy) {
  auto stored = NewVatCycle();
  stored->Description.SetValue("Abonamenty");
  const uint32_t id = InsertObject(*stored);
  uint32_t cloned = 0;
  // Stands in for the program's clone service: it loads the source, stores a copy without a
  // description and returns the new id, which the list then has to select.
  Program.OnCloneInvoiceCycle = [&](uint32_t source, QWidget*) {
    TInvoiceCycle from;
    from.SetId(source);
    LoadObject(from);
    TInvoiceCycle copy;
    copy.AssignValues(from, false);
    copy.Description.SetValue("");
    return cloned = InsertObject(copy);
  };
  auto& list = *tvx::kit::CatalogWindowAs<TInvoiceCyclesListWnd>("TInvoiceCyclesListWnd");
  list.RunQuery();
  list.RefillList();
  list.SelectResultFrame->SelectRowById(id);
  // Called by hand after the selection made in code, so that the actions are brought up to date.
  list.SelectionChanged();
  ASSERT_TRUE(list.AClone->isEnabled());
  list.AClone->trigger();
  ASSERT_NE(cloned, 0u);
  // The source and its copy. A list that was not read again would still show one row.
  EXPECT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 2);
  ASSERT_EQ(list.SelectResultFrame->GetSelectedCount(), 1);
  EXPECT_EQ(list.SelectResultFrame->GetSelectedId(0), cloned);
  list.SelectResultFrame->SelectAll();
  list.SelectionChanged();
  EXPECT_FALSE(list.AClone->isEnabled()) << "two rows";
}

TEST_F(RecurringWindows, NewVatCycleWithTwoPickedCustomersGeneratesThroughItsMenu) {
  auto cycle = NewVatCycle();
  auto& wnd = *tvx::kit::CatalogWindowAs<TInvoiceCycleWnd>("TInvoiceCycleWnd");
  TScriptedPrompter prompter;
  wnd.Prompter = &prompter;
  // The window edits the test's own definition, which was never stored, hence the object id of 0.
  wnd.ExternalObject = cycle.get();
  wnd.ObjectId = 0;
  wnd.SetEditMode(emExternalStored);
  wnd.resize(1100, 760);
  wnd.show();
  EXPECT_TRUE(wnd.CBVAT->isVisible());
  // The definition starts without customers, so the caption shows the count of zero and not the
  // placeholder.
  EXPECT_EQ(wnd.PageControl->tabText(1).toStdString(), "Nabywcy (0)");

  Driver.ExpectModal<TCustomersPickWnd>([this](TCustomersPickWnd& w) {
    // Picks Apteka Zdrowie and then adds Kowalski Jan, leaving out the customer in between, so the
    // count of two proves that only the picked ones were taken.
    w.SelectResultFrame->SelectRowById(Company->CustomerId(2));
    w.SelectResultFrame->AddToSelectionById(Company->CustomerId(0));
    w.SelectionChanged();
    TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&w, "BPick"));
  });
  wnd.PageControl->setCurrentWidget(wnd.TSCustomers);
  TGuiDriver::Click(wnd.CustomerToInvoiceAssignmentFrame->SBPick);
  EXPECT_EQ(wnd.PageControl->tabText(1).toStdString(), "Nabywcy (2)");
  TGuiDriver::SaveScreenshot(&wnd, "invoice_cycle_wnd_customers.png");
  wnd.PageControl->setCurrentWidget(wnd.TSInvoice);
  TGuiDriver::SaveScreenshot(&wnd, "invoice_cycle_wnd.png");

  // A run without trouble asks once and reports once. The script fixes both the order and the
  // answer "yes".
  prompter.Expect(TPromptKind::Question, tvx::recurring::kCycleSection, "GenerateDocumentsPrompt", true)
      .Expect(TPromptKind::Information, tvx::recurring::kCycleSection, "GenerateSuccessful");
  ASSERT_TRUE(TGuiDriver::TriggerAction(&wnd, QStringLiteral("popGenerateAll")));
  EXPECT_TRUE(prompter.Done());
  EXPECT_EQ(wnd.LastGeneration().Made, 2u);
  EXPECT_EQ(GetDataObjectCount(otRegularInvoice), 2);
  // After the run the window has to be usable again and the progress window hidden.
  EXPECT_TRUE(wnd.isEnabled());
  EXPECT_FALSE(wnd.ProgressWnd->isVisible());
  wnd.hide();
  // The window lives on until TearDown, while the definition ends with this test.
  wnd.ExternalObject = nullptr;
}

// The issue date typed into the definition window takes the template's VAT date with it, as the
// invoice window's does: the next run files its documents in their own month.
TEST_F(RecurringWindows, TheVatDateGoesWithTheIssueDateTyped) {
  auto cycle = NewVatCycle();
  // Both dates start at 3 June 2024, so a VAT date left behind by the change would show.
  cycle->TemplateDocument()->InvoiceData()->VatDate.SetValue(EncodeDate(2024, 6, 3));
  auto& wnd = *tvx::kit::CatalogWindowAs<TInvoiceCycleWnd>("TInvoiceCycleWnd");
  TScriptedPrompter prompter;
  wnd.Prompter = &prompter;
  wnd.ExternalObject = cycle.get();
  wnd.ObjectId = 0;
  wnd.SetEditMode(emExternalStored);
  wnd.show();
  UserClicks(wnd.IssueDateFrame->EDate);
  UserTypes(QStringLiteral("31.01.2027"));
  // Leaving the field with Tab completes the entry, after which both dates have to be 31 January
  // 2027.
  UserPresses(Qt::Key_Tab);
  EXPECT_EQ(cycle->TemplateDocument()->Data()->DateOfIssue.Value(), EncodeDate(2027, 1, 31));
  EXPECT_EQ(cycle->TemplateDocument()->InvoiceData()->VatDate.Value(), EncodeDate(2027, 1, 31));
  wnd.hide();
  wnd.ExternalObject = nullptr;
}

// A progress that presses abort on the n-th message pass.
class TAbortingProgress : public tvx::recurring::ICycleProgress {
public:
  explicit TAbortingProgress(int pass) : FPass(pass) {}
  void Start() override {}
  // Counts before comparing: with FPass at 2 the first pass gives 1 and goes on, and the second
  // gives 2 and aborts. The count never goes back, so the abort stays in force for later passes.
  void ProcessMessages() override { FAbort = ++FPasses >= FPass; }
  bool Aborted() const override { return FAbort; }
  void SetText(const std::string&) override {}
  void SetPosition(int) override {}
  void Finish() override {}

private:
  int FPass, FPasses = 0;
  bool FAbort = false;
};

TEST_F(RecurringWindows, BlankAssignmentsGoWithAWarningAndAnAbortLeavesTheUnservedTicked) {
  auto cycle = NewVatCycle();
  for (std::size_t c = 0; c < 3; ++c) {
    // Each assignment gets the link and also the loaded customer data, so all three count as
    // complete when the window opens.
    TCustomerToCycleAssignment* a = cycle->Assignments()->NewItem();
    a->CustomerLink.SetValue(Company->CustomerId(c));
    a->Customer()->SetId(Company->CustomerId(c));
    LoadObject(*a->Customer());
  }
  TCustomerToCycleAssignment* gone = cycle->Assignments()->NewItem(); // a customer that no longer exists
  auto& wnd = *tvx::kit::CatalogWindowAs<TInvoiceCycleWnd>("TInvoiceCycleWnd");
  TScriptedPrompter prompter;
  // Expected before SetEditMode, because the warning comes while the definition is being loaded.
  prompter.Expect(TPromptKind::Warning, tvx::recurring::kCycleSection, "BlankDeleteWarn");
  wnd.Prompter = &prompter;
  TAbortingProgress progress(2);
  wnd.Progress = &progress;
  wnd.ExternalObject = cycle.get();
  wnd.ObjectId = 0;
  wnd.SetEditMode(emExternalStored);
  // The blank assignment is still in memory but marked as deleted, and the frame counts only the
  // other three.
  EXPECT_TRUE(gone->Deleted());
  EXPECT_EQ(wnd.CustomerToInvoiceAssignmentFrame->GetItemCount(), 3);

  prompter.Expect(TPromptKind::Question, tvx::recurring::kCycleSection, "GenerateDocumentsPrompt", true)
      .Expect(TPromptKind::Warning, tvx::recurring::kCycleSection, "GenerateAborted");
  // The abort on the second pass comes after one document, so one customer is served and two are
  // pending. Those two have to be ticked when the run ends.
  wnd.GenerateDocuments(/*onlyChecked=*/false);
  EXPECT_TRUE(prompter.Done());
  EXPECT_EQ(wnd.LastGeneration().Made, 1u);
  TSmartListItems& rows = wnd.CustomerToInvoiceAssignmentFrame->ListView()->Items();
  EXPECT_FALSE(rows[0]->Checked()) << "served";
  EXPECT_TRUE(rows[1]->Checked());
  EXPECT_TRUE(rows[2]->Checked());

  prompter.Expect(TPromptKind::Question, tvx::recurring::kCycleSection, "GenerateDocumentsPrompt", true)
      .Expect(TPromptKind::Information, tvx::recurring::kCycleSection, "GenerateSuccessful");
  // A limit of 1000 is far beyond the passes of a run with two customers, so this one goes through
  // to the end.
  TAbortingProgress never(1000);
  wnd.Progress = &never;
  wnd.GenerateDocuments(/*onlyChecked=*/true);
  EXPECT_EQ(wnd.LastGeneration().Made, 2u) << "the run goes on with the ticked ones only";
  // One document from the aborted run and two from this one: nobody was served twice or left out.
  EXPECT_EQ(GetDataObjectCount(otRegularInvoice), 3);
  // All three pointers lead to locals of this test, and the shared window outlives them.
  wnd.Progress = nullptr;
  wnd.Prompter = nullptr;
  wnd.ExternalObject = nullptr;
}

} // namespace

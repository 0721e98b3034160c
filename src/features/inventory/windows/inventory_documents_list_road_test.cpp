// Road tests of the inventory documents list over the test company's store and server with the
// program's services: the selects and columns by kind, the caption, the accepted column, the
// enabling by the selected rows' kinds, deletion row by row, invoices drawn from dispatched notes,
// the batch print, clones and corrections.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/sale_document.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_server.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/inventory/rules/inventory_list_rules.h"
#include "features/inventory/windows/inventory_documents_list_wnd.h"
#include "features/inventory/windows/inventory_frames.h"
#include "features/inventory/windows/inventory_module.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QAction>
#include <QComboBox>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::inventory;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

// Runs a working list window against a company built anew for each test, with a scripted prompter
// and hooks answering where a user would. SetUp provides the ports and the module before it makes
// the list, and TearDown drops the list before it withdraws them. A test names its rows by object
// type and id, selects them, triggers an action and then reads what came of it: the frame's rows,
// the prompts used up, the count of windows shown or the markup recorded. Prompts and window hooks
// have to be queued before the action that raises them.
constexpr const char* kList = "INVENTORYDOCUMENTSLISTWND";

// The program's services with the document windows' show answered by the test when it says so.
class TListServices : public tvx::app::testing::TRoadServices {
public:
  // With the hook set, no window opens and the hook's answer goes back to the caller. With it
  // empty, the call takes the program's usual way.
  uint32_t ShowDocumentWindow(TBasicDocument& document, QWidget* parent) override {
    return OnShowDocumentWindow ? OnShowDocumentWindow(document, parent)
                                : TRoadServices::ShowDocumentWindow(document, parent);
  }
  // The tests' lambdas capture their locals by reference, so the hook must not be called once the
  // test body has ended.
  std::function<uint32_t(TBasicDocument&, QWidget*)> OnShowDocumentWindow;
};

// The list recording the documents it makes the markup of, with their copies.
class TRecordingList : public TInventoryDocumentsListWnd {
public:
  // Records before calling the base, so a note counts as reached even if its markup fails. The
  // mode is read from FCopiesMode, which the list must have set before the batch starts.
  unsigned MakeBatchPrintScript(TBasicDataObject& object, std::vector<std::string>& lines,
                                unsigned printerCopies) override {
    Scripted.push_back({object.Id(), FCopiesMode});
    return TInventoryDocumentsListWnd::MakeBatchPrintScript(object, lines, printerCopies);
  }
  // Document id and copies mode, in the order of printing. The object type is not kept, so a
  // dispatched and a received note of one id would look alike here.
  std::vector<std::pair<uint32_t, int32_t>> Scripted;
};

// Members are destroyed in reverse order of declaration, so the list goes before the printer, the
// prompter and the services it uses.
class InventoryDocumentsList : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is made.
    tvx::kit::testing::EnsureApplication();
    Printing = std::make_unique<tvx::kit::testing::TFakePrinting>();
    SelectTest::SetUp();
    // Writes the notes to the store and keeps their ids in Company; the tests name notes by these
    // ids rather than by fixed numbers.
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    tvx::print::testing::SetUpPrinting();
    tvx::Ports().Provide<tvx::docshared::IDocumentService*>(tvx::docshared::kDocumentServicePort,
                                                            &tvx::docshared::StoredDocumentService());
    // Comes before the list is made, because the list's constructor ends in UpdateActions, which
    // asks the services which kinds have a document window.
    tvx::inventory::Install(Program);
    // The advanced view's period tree starts at every period: the notes of both months show.
    XDI().SetMode(xmMDI);
    // Prints to a PDF in the temporary directory, so the tests need no device and can check that
    // the output exists.
    Printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    Printer->setOutputFormat(QPrinter::PdfFormat);
    Printer->setOutputFileName(Out.filePath(QStringLiteral("printed.pdf")));
    Printer->setPageSize(QPageSize(QPageSize::A4));
    // The port holds a bare pointer and the fixture keeps the ownership, so TearDown withdraws it
    // while the printer is still alive.
    tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, Printer.get());
    List = std::make_unique<TRecordingList>();
    List->Prompter = &Prompter;
    List->show();
    // Lets the events queued by show run before the first refresh fills the list.
    TGuiDriver::ProcessEvents();
    List->RefreshList();
  }
  // The list goes first, while the ports, modules and store it was built on are still there. The
  // rest is largely taken down in reverse order of SetUp.
  void TearDown() override {
    List.reset();
    tvx::Ports().Withdraw(kCurrentPrinterPort);
    // The mode is shared by the whole process, and a later test would otherwise start in the one
    // set here.
    XDI().SetMode(xmModal);
    Program.WithdrawModules();
    tvx::kit::DestroyCatalogWindows();
    tvx::Ports().Withdraw(tvx::docshared::kDocumentServicePort);
    tvx::print::testing::TearDownPrinting();
    Printing.reset();
    SelectTest::TearDown();
  }
  TSelectResultFrame& Frame() const { return *List->SelectResultFrame; }
  // The kind must be set before the refresh, because the list reads it from the frame when its
  // query is about to run.
  void ShowKind(TDocumentKind kind) {
    List->DocumentTypeFrame->SetDocumentKind(kind);
    List->RefreshList();
  }
  // A note by its object type and id: ids are the notes' own in each of the two tables.
  struct TNote {
    TObjectType Type;
    uint32_t Id;
  };
  TNote Dispatched(uint32_t id) const { return {otGoodsDispatchedNote, id}; }
  TNote Received(uint32_t id) const { return {otGoodsReceivedNote, id}; }
  // Matches the type as well as the id, since dispatched note 1 and received note 1 are two
  // different rows. Gives -1 when the note is not visible. The index holds until the next refresh
  // or sort, so it is looked up again at each use.
  int RowOf(TNote note) const {
    for (int i = 0; i < Frame().GetVisibleRowCount(); ++i) {
      const TSelectRecord* record = Frame().GetVisibleRecord(i);
      const TSelectField* id = record->FieldBySymbol(1591);
      const TSelectField* type = record->FieldBySymbol(Queries::LISTED_OBJECT_TYPE);
      if (id && type && id->AsUnsigned() == note.Id && type->AsUnsigned() == ToNumber(note.Type)) return i;
    }
    return -1;
  }
  // Replaces the selection, and an empty list leaves nothing selected. A failed ASSERT here leaves
  // just this helper, not the test that called it.
  void Select(std::initializer_list<TNote> notes) {
    Frame().ClearSelection();
    for (const TNote note : notes) {
      ASSERT_GE(RowOf(note), 0) << note.Id;
      Frame().AddToSelection(RowOf(note));
    }
    // Brings the actions in line with the selection made by code, so that a test can read or
    // trigger them at once.
    List->UpdateActions();
  }
  // Reads the text shown, which the list sets to yes or no after each query, not the stored value.
  // The marker stands for a select without the column.
  std::string Accepted(TNote note) const {
    const TSelectField* field = Frame().GetVisibleRecord(RowOf(note))->FieldBySymbol(INVENTORYDOCUMENTDATA_ACCEPTED);
    return field ? std::string(field->Shown()) : "<none>";
  }

  tvx::queries::testing::TTestCompany Company;
  TListServices Program;
  tvx::kit::testing::TFakeServices Fakes;
  std::unique_ptr<tvx::kit::testing::TFakePrinting> Printing;
  TScriptedPrompter Prompter;
  TGuiDriver Driver;
  // Removes its directory when destroyed; declared before the printer, so the printer is gone by
  // then.
  QTemporaryDir Out;
  std::unique_ptr<QPrinter> Printer;
  std::unique_ptr<TRecordingList> List;
};

// Each kind chooses its select, and the caption counts the notes of the kind the list shows (all
// of them in the list of every kind): as many as it lists, no period hiding any.
TEST_F(InventoryDocumentsList, KindsChooseTheSelectAndTheCaptionCountsTheirNotes) {
  EXPECT_EQ(Frame().GetVisibleRowCount(), 5);
  // The first number is the client's count of stored notes, the second the frame's visible rows; a
  // filter would lower just the second.
  EXPECT_EQ(List->windowTitle().toStdString(), "Zapisane dokumenty magazynowe (łącznie: 5 / widoczne: 5)");
  EXPECT_EQ(Accepted(Dispatched(Company.AcceptedDispatchedNote)), "tak");
  EXPECT_EQ(Accepted(Dispatched(Company.DispatchedNote)), "nie");
  TGuiDriver::SaveScreenshot(List.get(), "inventory_documents_list_wnd.png");
  // The four single kinds add up to the list of every kind: 2 + 1 + 1 + 1 = 5 rows.
  const struct {
    TDocumentKind Kind;
    int Rows;
    std::size_t Columns;
  } cases[] = {{dkGoodsDispatchedNote, 2, 9},
               {dkGoodsDispatchedNoteCorrection, 1, 9},
               {dkGoodsReceivedNote, 1, 5},
               {dkGoodsReceivedNoteCorrection, 1, 5},
               {dkNone, 5, 5}};
  for (const auto& c : cases) {
    ShowKind(c.Kind);
    // Holds only after a refresh, since the select is chosen just before the query runs.
    EXPECT_EQ(List->Query->ObjectType(), InventoryListSelect(c.Kind)) << c.Kind;
    EXPECT_EQ(Frame().GetVisibleRowCount(), c.Rows) << c.Kind;
    const std::string rows = std::to_string(c.Rows);
    // Looks for the counts alone, because the wording around them is chosen by kind.
    EXPECT_NE(List->windowTitle().toStdString().find("(łącznie: " + rows + " / widoczne: " + rows + ")"),
              std::string::npos)
        << List->windowTitle().toStdString();
    if (c.Kind == dkGoodsDispatchedNote) TGuiDriver::SaveScreenshot(List.get(), "inventory_documents_list_wnd_gdn.png");
  }
}

TEST_F(InventoryDocumentsList, EnablingFollowsTheSelectedKinds) {
  Select({});
  EXPECT_FALSE(List->AClone->isEnabled());
  EXPECT_FALSE(List->ADrawVAT->isEnabled());
  Select({Dispatched(Company.DispatchedNote)});
  EXPECT_TRUE(List->AClone->isEnabled());
  EXPECT_TRUE(List->ACorrect->isEnabled());
  EXPECT_TRUE(List->ADrawVAT->isEnabled());
  // A correction's row has the object type of a dispatched note, so it is the document kind that
  // turns correcting off.
  Select({Dispatched(Company.DispatchedNoteCorrection)});
  EXPECT_FALSE(List->ACorrect->isEnabled());
  // One received note is enough to stop drawing and cloning, while printing stays on because each
  // note is printed by itself.
  Select({Dispatched(Company.DispatchedNote), Received(Company.ReceivedNote)});
  EXPECT_FALSE(List->AClone->isEnabled());
  EXPECT_FALSE(List->ADrawReceipt->isEnabled());
  EXPECT_TRUE(List->APrintOrg->isEnabled());
  // A correction counts as dispatched, so it may be drawn together with an ordinary note.
  Select({Dispatched(Company.DispatchedNote), Dispatched(Company.DispatchedNoteCorrection)});
  EXPECT_TRUE(List->ADrawMargin->isEnabled());
}

// The dispatched and the received notes are numbered in tables of their own: a refresh keeps the
// note of the selected table, not the other table's note of the same id.
TEST_F(InventoryDocumentsList, ARefreshKeepsTheSelectedNoteWhenTheOtherTableHasItsId) {
  const uint32_t id = Company.ReceivedNote;
  // Without a shared id the test would pass and prove nothing, so this is checked first.
  ASSERT_GE(RowOf(Dispatched(id)), 0) << "the test company has a dispatched note of the received note's id";
  // Both notes are tried because a search by id alone would stop at the same row each time and so
  // be right for one of them by chance.
  for (const TNote note : {Received(id), Dispatched(id)}) {
    SCOPED_TRACE(note.Type == otGoodsReceivedNote ? "the received note" : "the dispatched note");
    Select({note});
    List->RefreshList();
    ASSERT_EQ(Frame().GetSelectedCount(), 1);
    const TSelectRecord* selected = Frame().GetSelectedRecord(0);
    EXPECT_EQ(selected->FieldBySymbol(Queries::LISTED_OBJECT_TYPE)->AsUnsigned(), ToNumber(note.Type));
    EXPECT_EQ(selected->FieldBySymbol(1591)->AsUnsigned(), id);
  }
}

// The list shows every kind here, so it takes its own way of deleting: one question for the whole
// selection, then a request for each row with that row's type.
TEST_F(InventoryDocumentsList, DeletingAllKindsSendsARequestPerRowAndWritesTheFile) {
  Select({Dispatched(Company.DispatchedNote), Received(Company.ReceivedNote)});
  Prompter.Expect(TPromptKind::Question, "BASEOBJECTLISTWND", "DeletePrompt", false);
  List->ADelete->trigger();
  EXPECT_TRUE(DataObjectExists(otGoodsDispatchedNote, Company.DispatchedNote)) << "No deletes nothing";
  EXPECT_EQ(Program.Saves, 0) << "and writes nothing";
  Select({Dispatched(Company.DispatchedNote), Received(Company.ReceivedNote)});
  Prompter.Expect(TPromptKind::Question, "BASEOBJECTLISTWND", "DeletePrompt", true);
  List->ADelete->trigger();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_FALSE(DataObjectExists(otGoodsDispatchedNote, Company.DispatchedNote));
  EXPECT_FALSE(DataObjectExists(otGoodsReceivedNote, Company.ReceivedNote));
  // Five notes less the two deleted.
  EXPECT_EQ(Frame().GetVisibleRowCount(), 3);
  // At least one, as the test does not fix how often the file is written.
  EXPECT_GE(Program.Saves, 1);
}

TEST_F(InventoryDocumentsList, OneInvoiceFromTwoNotesMergesTheirLines) {
  int shown = 0;
  Program.OnShowDocumentWindow = [&](TBasicDocument& document, QWidget* parent) -> uint32_t {
    ++shown;
    EXPECT_EQ(parent, List.get());
    auto& invoice = dynamic_cast<TSaleDocument&>(document);
    EXPECT_EQ(invoice.Data()->DocumentType.Value(), ToNumber(dkVatInvoice));
    // Adds the quantities by product name, so the comparison is of totals per product, whatever
    // the order of the lines.
    std::map<std::string, double> lines;
    const TBasicObjectList* records = invoice.Lines();
    for (uint32_t i = 0; records && i < records->Count(); ++i)
      if (const auto* line = dynamic_cast<const TStockManagingRecordBase*>(records->ItemAt(i)))
        lines[line->Product()->Name.Value()] += line->Quantity();
    EXPECT_EQ(lines, (std::map<std::string, double>{{"Chleb żytni", 15}, {"Mąka pszenna 1 kg", 2}}));
    return 0;
  };
  Select({Dispatched(Company.DispatchedNote), Dispatched(Company.AcceptedDispatchedNote)});
  List->ADrawVAT->trigger();
  EXPECT_EQ(shown, 1);

  // A note in euro beside one in zloty: refused before any window.
  auto note = std::make_unique<TGoodsDispatchedNote>();
  note->SetId(Company.AcceptedDispatchedNote);
  LoadObject(*note);
  // Changes the stored note behind the list's back. No refresh is needed, because drawing loads
  // the notes again by id.
  note->Data()->BaseCurrency.SetValue(Company.Euro);
  TSmartColsRange columns;
  columns.Include(BASICDOCUMENTDATA_BASE_CURRENCY);
  note->Data()->SetChangedColumns(columns);
  UpdateObject(*note->Data());
  Select({Dispatched(Company.DispatchedNote), Dispatched(Company.AcceptedDispatchedNote)});
  Prompter.Expect(TPromptKind::Error, kList, "ErrorNotesInDifferentCurrencies");
  List->ADrawVAT->trigger();
  EXPECT_TRUE(Prompter.Done());
  // Still one: the currencies are compared before an invoice is made.
  EXPECT_EQ(shown, 1);
}

// Two notes each held, one line each at half the most an amount holds: the invoice drawn from both
// would total beyond it, so it is refused naming the line with which it would, and no window opens.
TEST_F(InventoryDocumentsList, AnInvoiceOfNotesWhoseTotalsCannotBeHeldIsRefusedNamingTheLine) {
  // 500 trillion whole units. One such line can be held, but two make 1,000 trillion, which
  // cannot.
  const Currency half = Currency::FromCents(50'000'000'000'000'000);
  for (const uint32_t id : {Company.DispatchedNote, Company.AcceptedDispatchedNote}) {
    TGoodsDispatchedNote note;
    note.SetId(id);
    LoadObject(note);
    TBasicObjectList* lines = note.Lines();
    for (uint32_t i = 0; lines && i < lines->Count(); ++i) {
      auto* line = dynamic_cast<TStockManagingRecordBase*>(lines->ItemAt(i));
      if (!line || !line->Product()) continue;
      TProduct& product = *line->Product();
      product.CalcBy.SetValue(pcbNet);
      // Only the first line keeps a price, so each note's total is exactly that line. With no tax,
      // net and gross are equal.
      product.NetPrice.SetValue(i == 0 ? half : Currency());
      product.GrossPrice.SetValue(i == 0 ? half : Currency());
      product.TaxRate.SetValue(0);
      TSmartColsRange columns;
      for (const uint16_t column : {PRODUCT_CALC_BY, PRODUCT_NET_PRICE, PRODUCT_GROSS_PRICE, PRODUCT_TAX_RATE})
        columns.Include(column);
      product.SetChangedColumns(columns);
      UpdateObject(product);
      // A quantity of 1 makes the line's amount equal the product's price.
      line->SetQuantity(1);
      // The quantity is a part with changed columns of its own, so it needs its own update beside
      // the product's.
      if (line->QuantityPart()) {
        TSmartColsRange quantity;
        quantity.Include(PRODUCTQUANTITY_VALUE);
        line->QuantityPart()->SetChangedColumns(quantity);
        UpdateObject(*line->QuantityPart());
      }
    }
  }
  int shown = 0;
  Program.OnShowDocumentWindow = [&](TBasicDocument&, QWidget*) -> uint32_t {
    ++shown;
    return 0;
  };
  // Each note alone makes an invoice.
  Select({Dispatched(Company.DispatchedNote)});
  List->ADrawVAT->trigger();
  EXPECT_EQ(shown, 1);
  Select({Dispatched(Company.DispatchedNote), Dispatched(Company.AcceptedDispatchedNote)});
  Prompter.Expect(TPromptKind::Error, "PRODUCTSGRIDFRAME", "ErrorLinesNotHeld");
  List->ADrawVAT->trigger();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(shown, 1) << "no invoice shown";
  // Stops the test here, since taking the last prompt of an empty list would be undefined.
  ASSERT_FALSE(Prompter.Shown().empty());
  const std::vector<std::string>& args = Prompter.Shown().back().Args;
  ASSERT_EQ(args.size(), 2u);
  EXPECT_FALSE(args[0].empty()) << "the line is named";
  EXPECT_NE(Prompter.Shown().back().Text.find("922"), std::string::npos) << Prompter.Shown().back().Text;
}

TEST_F(InventoryDocumentsList, BatchPrintLeavesOutNotesNotAcceptedOrIncomplete) {
  // The accepted note, the one not accepted, and the accepted correction with its number gone.
  auto correction = std::make_unique<TGoodsDispatchedNote>();
  correction->SetId(Company.DispatchedNoteCorrection);
  LoadObject(*correction);
  correction->Data()->SerialNo.SetValue("");
  TSmartColsRange columns;
  columns.Include(BASICDOCUMENTDATA_SERIAL_NO);
  correction->Data()->SetChangedColumns(columns);
  UpdateObject(*correction->Data());
  // The list is filled again after the change in the store, and the rows are selected after that,
  // since a refresh replaces them.
  List->RefreshList();
  Select({Dispatched(Company.AcceptedDispatchedNote), Dispatched(Company.DispatchedNote),
          Dispatched(Company.DispatchedNoteCorrection)});
  // One warning for both notes left out, given after the batch and not once for each note.
  Prompter.Expect(TPromptKind::Warning, kList, "CantPrintIncomplete");
  List->APrintCopy->trigger();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(List->FIncompleteCount, 2);
  EXPECT_EQ(List->Scripted, (std::vector<std::pair<uint32_t, int32_t>>{{Company.AcceptedDispatchedNote, 2}}))
      << "the accepted note alone, as a copy";
  EXPECT_TRUE(std::filesystem::exists(Out.filePath(QStringLiteral("printed.pdf")).toStdString()));
}

TEST_F(InventoryDocumentsList, ACloneHasNoNumberAndACorrectionOfACorrectionShowsNothing) {
  int shown = 0;
  // Queued before the trigger, because the action does not return until its modal window closes.
  Driver.ExpectModal<TObjectBaseWnd>([&](TObjectBaseWnd& w) {
    ++shown;
    auto* note = dynamic_cast<TGoodsDispatchedNote*>(w.ExternalObject);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Data()->SerialNo.Value(), "");
    EXPECT_EQ(note->Data()->DateOfIssue.Value(), std::floor(KitNow()));
    EXPECT_FALSE(note->IsAccepted());
    // Closes the window by cancelling, which lets the action return.
    w.SetModalResult(mrCancel);
  });
  Select({Dispatched(Company.AcceptedDispatchedNote)});
  List->AClone->trigger();
  EXPECT_EQ(shown, 1);
  Select({Dispatched(Company.DispatchedNoteCorrection)});
  // Called directly because the action is disabled for a correction and triggering it would do
  // nothing; this reaches the refusal inside the method.
  List->ACorrectExecute();
  EXPECT_EQ(shown, 1) << "a correction is not corrected";
}

} // namespace

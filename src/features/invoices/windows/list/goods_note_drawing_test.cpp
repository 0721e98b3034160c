// Drawing a goods dispatched note from a sale document of the invoices list, over the test
// company with a scripted prompter and a note window faked in the list's shell port: the three
// refusals, the stored link and the storage file, a cancelled or changed note, and the document
// unlocked on every way out, also when a request fails.
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/exceptions.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/regular_invoice.h"
#include "core/network/database_client.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_server.h"
#include "core/objects/object_types.h"
#include "core/objects/request_actions.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/invoices/rules/invoices_list_operations.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::invoiceslist;
using tvx::TPromptKind;
using tvx::testing::TScriptedPrompter;

namespace {

// Checks DrawGoodsDispatchedNote by what it leaves behind: its result, the prompts shown, the note
// window's calls and the invoice as stored afterwards. Requests pass through a server wrapper
// bound to the object server port, which records unlocks and throws on chosen requests, while
// callbacks of the fake shell play the note window and the writing of the storage file. The
// fixture's StoreNote and StoreAsKind steer that window, and the tests read Shown and SavedLinks
// back. Tests of the rule call it directly; the last fixture adds a real list window and reaches
// it through the ADrawGDN action.
constexpr const char* kSection = "INVOICESLISTWND";

// Passes everything to the program's server, noting the unlocks and failing the request a test
// names.
class TWatchingServer : public TObjectServer {
public:
  // Holds a reference, not ownership, so the wrapped server has to live as long as requests pass
  // through here.
  explicit TWatchingServer(TObjectServer& inner) : FInner(inner) {}
  uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy, const void* directoryParam) override {
    return FInner.DirectInsert(object, policy, directoryParam);
  }
  void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) override {
    // Throws before forwarding, so the store keeps its old values, as after an update that was
    // rejected.
    if (FailUpdates) throw EDatabaseError("injected update failure");
    FInner.DirectUpdate(object, policy);
  }
  void DirectRetrieve(TBasicDataObject& object) override {
    // Compares the type of the single object being loaded, so a test can fail the load of one part
    // while objects of other types still load.
    if (FailRetrieveOf == object.ObjectType()) throw EDatabaseError("injected load failure");
    FInner.DirectRetrieve(object);
  }
  void DirectSelect(TSelectRequest& request) override { FInner.DirectSelect(request); }
  // Inspects the request's name and value pairs before passing them on. An unlock is noted and
  // still forwarded; an injected stock failure throws without reaching the inner server.
  std::vector<std::string> SendForLines(const TRequestItems& items) override {
    // The items carry text, so the number is compared in the decimal form that std::to_string
    // gives.
    const auto has = [&items](const char* name, int32_t value) {
      for (const auto& [n, v] : items)
        if (n == name && v == std::to_string(value)) return true;
      return false;
    };
    // The type of the unlocked object travels as a number in text; it is turned back into a
    // TObjectType so that tests can compare it.
    if (has("action", raUnlockObject))
      for (const auto& [n, v] : items)
        if (n == "objecttype") Unlocked.push_back(ObjectTypeOf(static_cast<uint32_t>(std::stoul(v))));
    if (FailStock && has("exaction", eaStockByProductNames)) throw EDatabaseError("injected stock failure");
    return FInner.SendForLines(items);
  }
  int32_t LastError() const override { return FInner.LastError(); }
  // Has to run before a test reads the store again: Stored() loads through this same server, and a
  // failure left switched on would throw inside the check.
  void Heal() {
    FailUpdates = FailStock = false;
    FailRetrieveOf = otNone;
  }

  bool FailUpdates = false;
  bool FailStock = false;
  // With otNone no load is singled out for failure.
  TObjectType FailRetrieveOf = otNone;
  std::vector<TObjectType> Unlocked; // the object types of the unlock requests, in order

private:
  TObjectServer& FInner;
};

// What the fake note window saw.
struct TShownNote {
  // Taken before StoreAsKind is applied, so it is the kind the window was handed, not the one it
  // stored.
  uint32_t Kind = 0;
  uint32_t Lines = 0;
  std::string Place;
  std::string Purchaser;
  // Compared by address and not dereferenced by the fake, which lets a test pass a made-up
  // pointer.
  QWidget* Parent = nullptr;
};

// Gives each test a newly built company, the watching server and the fake shell. The shell's
// lambdas capture the fixture, so a test changes the window's behaviour by setting a member before
// it draws.
class DrawGoodsNote : public tvx::queries::testing::SelectTest {
protected:
  // The company is built before the port is redirected, so the requests of its construction are
  // neither recorded nor failed.
  void SetUp() override {
    SelectTest::SetUp();
    RecreateSettings();
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    Watched = Company.Invoices[1];
    // ObjectServer() is asked while the port still yields the program's server; asked after the
    // next line, it could hand the wrapper to itself.
    Server = std::make_unique<TWatchingServer>(ObjectServer());
    ServerPort.emplace(kObjectServerPort, Server.get());
    Settings().SetPlaceOfIssue("Kraków");
    Program.OnHasDocumentWindow = [](TDocumentKind kind) { return kind == dkGoodsDispatchedNote; };
    // Plays the modal window: the result is the id of the stored note, or 0 when nothing was
    // stored.
    Program.OnShowDocumentWindow = [this](TBasicDocument& shown, QWidget* parent) -> uint32_t {
      // The cast to a reference throws std::bad_cast if something other than a goods dispatched
      // note is shown.
      auto& note = dynamic_cast<TGoodsDispatchedNote&>(shown);
      TShownNote seen;
      seen.Kind = note.Data()->DocumentType.Value();
      seen.Lines = note.NoteData()->Records()->Count();
      seen.Place = note.Data()->PlaceOfIssue.Value();
      seen.Purchaser = note.Data()->Purchaser()->Name.Value();
      seen.Parent = parent;
      // Recorded before StoreNote is looked at, so a cancelled window counts as shown too.
      Shown.push_back(seen);
      if (!StoreNote) return 0;
      if (StoreAsKind != dkNone) note.Data()->DocumentType.SetValue(ToNumber(StoreAsKind));
      return InsertObject(note);
    };
    // Reads the link from the store and not from an object in memory; a file written too early
    // would leave a 0 in SavedLinks.
    Program.OnSaveDataFile = [this](bool) {
      // The link is in the store when the file is written.
      SavedLinks.push_back(Stored(Watched)->InvoiceData()->SourceId.Value());
      return true;
    };
  }
  // The port is given back first, so the cleanup of the settings and the store no longer passes
  // through the wrapper.
  void TearDown() override {
    ServerPort.reset();
    RecreateSettings();
    SelectTest::TearDown();
  }

  // Loads a new object on each call, so the checks see what was saved and not what the tested code
  // holds in memory.
  static std::unique_ptr<TRegularInvoice> Stored(uint32_t id) {
    auto invoice = std::make_unique<TRegularInvoice>();
    invoice->SetId(id);
    LoadObject(*invoice);
    return invoice;
  }
  static TListedRef Regular(uint32_t id, TDocumentKind kind = dkVatInvoice) { return {otRegularInvoice, id, kind}; }
  // The invoice part's values changed in the store.
  static void ChangeStoredPart(uint32_t id, const std::function<void(TBasicInvoiceData&)>& change) {
    std::unique_ptr<TRegularInvoice> invoice = Stored(id);
    change(*invoice->InvoiceData());
    TSmartColsRange all;
    all.Include(0);
    invoice->InvoiceData()->SetChangedColumns(all);
    // Sends the invoice part alone; the document data and the lines of the loaded invoice are not
    // part of this update.
    UpdateObject(*invoice->InvoiceData());
  }
  // Whether the document was unlocked: its own unlock comes first, then its parts'.
  bool Unlocked() const { return !Server->Unlocked.empty() && Server->Unlocked.front() == otRegularInvoice; }

  tvx::queries::testing::TTestCompany Company;
  std::unique_ptr<TWatchingServer> Server;
  // Declared after Server and therefore destroyed before it, so the port does not point at a
  // deleted wrapper.
  std::optional<tvx::TScopedPort<TObjectServer*>> ServerPort;
  TScriptedPrompter Prompter;
  tvx::kit::testing::TFakeAppServices Program;
  std::vector<TShownNote> Shown;
  // False plays a window closed without storing.
  bool StoreNote = true;
  // The kind written into the note before it is stored; dkNone keeps the note's own.
  TDocumentKind StoreAsKind = dkNone;
  uint32_t Watched = 0; // the invoice whose link the storage file's writes note
  // One entry for each write of the storage file, so its size also counts the writes.
  std::vector<uint32_t> SavedLinks;
};

// The cases use different invoices, so a change stored for one does not reach the next.
TEST_F(DrawGoodsNote, EachRefusalShowsItsErrorAndLeavesTheDocumentUnchangedAndUnlocked) {
  struct Case {
    const char* Name;
    // An index into Company.Invoices, not an object id.
    std::size_t Invoice;
    // Null leaves the invoice as the company builder made it.
    std::function<void(TBasicInvoiceData&)> Change;
    const char* Error;
  };
  const Case cases[] = {
      {"no stock products", 2, nullptr, "ErrorNoStockManagedProducts"},
      {"linked", 1,
       [](TBasicInvoiceData& part) {
         part.SourceId.SetValue(77);
         part.SourceKind.SetValue(ToNumber(dkGoodsDispatchedNote));
       },
       "ErrorInvoiceAlreadyAttachedToInventory"},
      {"accepted dispatch", 4, [](TBasicInvoiceData& part) { part.DispatchAccepted.SetValue(true); },
       "ErrorInvoiceWithAcceptedDispatch"},
      {"linked and accepted", 0,
       [](TBasicInvoiceData& part) {
         // Link and accepted dispatch are both set here, and the link's error is expected: the
         // link is checked before the acceptance.
         part.SourceId.SetValue(3);
         part.SourceKind.SetValue(ToNumber(dkGoodsDispatchedNote));
         part.DispatchAccepted.SetValue(true);
       },
       "ErrorInvoiceAlreadyAttachedToInventory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const uint32_t id = Company.Invoices[c.Invoice];
    if (c.Change) ChangeStoredPart(id, c.Change);
    // Read after the change, so a case that stored link 77 expects 77 again: a refusal neither
    // clears nor replaces it.
    const std::unique_ptr<TRegularInvoice> before = Stored(id);
    // Drops what the preparation may have unlocked, leaving the requests of the drawing itself.
    Server->Unlocked.clear();
    Prompter.Expect(TPromptKind::Error, kSection, c.Error);
    EXPECT_FALSE(
        DrawGoodsDispatchedNote(Regular(id, DocumentKindOf(before->Data()->DocumentType.Value())), Prompter, nullptr));
    EXPECT_TRUE(Prompter.Done());
    EXPECT_TRUE(Unlocked());
    const std::unique_ptr<TRegularInvoice> after = Stored(id);
    EXPECT_EQ(after->InvoiceData()->SourceId.Value(), before->InvoiceData()->SourceId.Value());
    EXPECT_EQ(after->InvoiceData()->SourceKind.Value(), before->InvoiceData()->SourceKind.Value());
  }
  EXPECT_TRUE(Shown.empty());
  EXPECT_TRUE(SavedLinks.empty());
}

TEST_F(DrawGoodsNote, AStoredNoteIsLinkedWrittenToTheStorageFileAndASecondTryIsRefused) {
  const uint32_t id = Company.Invoices[1];
  // An invented address is enough, since the fake window just records it.
  QWidget* parent = reinterpret_cast<QWidget*>(0x10);
  EXPECT_TRUE(DrawGoodsDispatchedNote(Regular(id), Prompter, parent));
  // Stops the test here if no note was shown, because the next lines index the vector.
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Kind, static_cast<uint32_t>(dkGoodsDispatchedNote));
  EXPECT_EQ(Shown[0].Lines, 1u) << "the screws, the invoice's one stock line";
  EXPECT_EQ(Shown[0].Place, "Kraków") << "the settings' defaults";
  EXPECT_EQ(Shown[0].Purchaser, "Jan Kowalski") << "filled from the invoice";
  EXPECT_EQ(Shown[0].Parent, parent);
  EXPECT_TRUE(Unlocked());

  const std::unique_ptr<TRegularInvoice> stored = Stored(id);
  // The fake window returned InsertObject's result, so the link has to be the id of an existing
  // note.
  const uint32_t note = stored->InvoiceData()->SourceId.Value();
  EXPECT_EQ(stored->InvoiceData()->SourceKind.Value(), static_cast<uint32_t>(dkGoodsDispatchedNote));
  EXPECT_NE(note, 0u);
  EXPECT_TRUE(DataObjectExists(otGoodsDispatchedNote, note));
  EXPECT_EQ(SavedLinks, std::vector<uint32_t>{note}) << "written once, after the link was stored";
  EXPECT_EQ(stored->RecordsList()->Count(), 1u) << "the update kept the lines";

  // The link stored by the first call now causes the refusal. Shown staying at one entry proves
  // that the check comes before the window.
  Prompter.Expect(TPromptKind::Error, kSection, "ErrorInvoiceAlreadyAttachedToInventory");
  EXPECT_FALSE(DrawGoodsDispatchedNote(Regular(id), Prompter, parent));
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Shown.size(), 1u);
}

// The second case stores a note and gets a nonzero id back, yet no link may follow: the stored
// kind counts as well as the id. Both cases can share one invoice because the first leaves it
// without a link.
TEST_F(DrawGoodsNote, ANoteNotStoredOrStoredAsAnotherKindLeavesTheInvoiceWithoutALink) {
  struct Case {
    const char* Name;
    bool Store;
    TDocumentKind Kind;
  };
  const Case cases[] = {{"cancelled", false, dkNone},
                        {"stored as a correction", true, dkGoodsDispatchedNoteCorrection}};
  const uint32_t id = Company.Invoices[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    StoreNote = c.Store;
    StoreAsKind = c.Kind;
    Server->Unlocked.clear();
    EXPECT_FALSE(DrawGoodsDispatchedNote(Regular(id), Prompter, nullptr));
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Stored(id)->InvoiceData()->SourceId.Value(), 0u);
    EXPECT_EQ(Stored(id)->InvoiceData()->SourceKind.Value(), 0u);
  }
  EXPECT_EQ(Shown.size(), 2u);
  EXPECT_TRUE(SavedLinks.empty());
}

TEST_F(DrawGoodsNote, AFailingRequestGoesOnToTheCallerWithTheDocumentUnlocked) {
  struct Case {
    const char* Name;
    std::function<void(TWatchingServer&)> Inject;
    // How often the window was shown before the failure: 0 when loading or the stock request
    // fails, 1 when the link update fails, which happens after the window has closed.
    std::size_t Shown;
  };
  const Case cases[] = {
      {"load", [](TWatchingServer& s) { s.FailRetrieveOf = otBasicInvoiceData; }, 0},
      {"stock", [](TWatchingServer& s) { s.FailStock = true; }, 0},
      {"link update", [](TWatchingServer& s) { s.FailUpdates = true; }, 1},
  };
  const uint32_t id = Company.Invoices[1];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Shown.clear();
    Server->Unlocked.clear();
    c.Inject(*Server);
    EXPECT_THROW(DrawGoodsDispatchedNote(Regular(id), Prompter, nullptr), EDatabaseError);
    Server->Heal();
    EXPECT_TRUE(Unlocked());
    EXPECT_EQ(Shown.size(), c.Shown);
    // In the link update case the note has already been inserted by the window, but the invoice
    // still has link 0.
    EXPECT_EQ(Stored(id)->InvoiceData()->SourceId.Value(), 0u);
  }
  EXPECT_TRUE(SavedLinks.empty());
}

// Adds a real list window to the fixture, so that the command's enabling and its handler run as
// they do for a user.
class DrawGoodsNoteFromTheList : public DrawGoodsNote {
protected:
  void SetUp() override {
    DrawGoodsNote::SetUp();
    tvx::kit::testing::EnsureApplication();
    ResetXDI();
    // Set before the window is made, because its constructor takes the first kind from this
    // setting.
    Settings().SetInvoiceType(0);
    // This fixture draws from invoice 4, so the link noted at each file write has to be that
    // invoice's.
    Watched = Company.Invoices[4];
    Wnd = std::make_unique<TInvoicesListWnd>();
    Wnd->RunQuery();
    Wnd->RefillList();
  }
  void TearDown() override {
    // The window goes while the settings, the port and the store it uses are still in place.
    Wnd.reset();
    DrawGoodsNote::TearDown();
  }
  // Selects the regular invoice's row of March's list.
  void Select(uint32_t id) {
    // Matches the id together with the object type, as rows of different types may carry the same
    // id.
    TSelectResultFrame& frame = *Wnd->SelectResultFrame;
    frame.ClearSelection();
    for (int i = 0; i < frame.GetVisibleRowCount(); ++i) {
      const TListedRef ref = Wnd->RefOf(*frame.GetVisibleRecord(i));
      if (ref.Id == id && ref.ObjectType == otRegularInvoice) frame.AddToSelection(i);
    }
    // A failed ASSERT leaves this helper but not the calling test.
    ASSERT_EQ(frame.GetSelectedCount(), 1);
    Wnd->SelectionChanged();
  }
  tvx::kit::testing::TFakeServices Fakes;
  std::unique_ptr<TInvoicesListWnd> Wnd;
};

TEST_F(DrawGoodsNoteFromTheList, TheCommandNeedsOneRowAndANoteWindow) {
  Select(Company.Invoices[4]);
  EXPECT_TRUE(Wnd->ADrawGDN->isEnabled());
  Wnd->ADrawGDN->trigger();
  ASSERT_EQ(Shown.size(), 1u);
  EXPECT_EQ(Shown[0].Parent, Wnd.get());
  EXPECT_EQ(Stored(Company.Invoices[4])->InvoiceData()->SourceKind.Value(),
            static_cast<uint32_t>(dkGoodsDispatchedNote));
  EXPECT_EQ(SavedLinks.size(), 1u);

  // The callback is swapped while the window is open; Select then ends in UpdateActions, which
  // asks the shell again.
  Program.OnHasDocumentWindow = [](TDocumentKind) { return false; };
  Select(Company.Invoices[2]);
  EXPECT_FALSE(Wnd->ADrawGDN->isEnabled()) << "no window for goods dispatched notes";
  Program.OnHasDocumentWindow = nullptr;
  Wnd->UpdateActions();
  EXPECT_FALSE(Wnd->ADrawGDN->isEnabled());

  Wnd->SelectResultFrame->ClearSelection();
  // Calling the handler directly passes by the action's enabled state and so tests the handler's
  // own check of the selection.
  Wnd->ADrawGDNExecute(); // nothing selected: nothing happens
  EXPECT_EQ(Shown.size(), 1u);
}

} // namespace

// Road test: the invoices list's goods dispatched note with the program's services: the note
// window registered for the kind (a fake that stores the note on OK), the settings' defaults, and
// the list's command without a registered window.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/regular_invoice.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/invoices/rules/invoices_list_operations.h"
#include "ui/kit/app_services.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;

namespace {

// The goods dispatched notes' window: on OK it stores the note it was handed.
class TFakeNoteWnd : public TObjectBaseWnd {
public:
  // Reports success without storing; the test's modal handler inserts the note before it ends the
  // window with mrOk.
  bool SaveObject(bool) override { return true; }
};

class InvoicesListRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    RecreateSettings();
    Settings().SetPlaceOfIssue("Gdańsk");
    Company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  }
  void TearDown() override {
    // The tests register a local window that is gone once their body has ended, so its pointer has
    // to leave the registry here.
    Program.RegisterDocumentWindow(dkGoodsDispatchedNote, nullptr);
    RecreateSettings();
    SelectTest::TearDown();
  }
  // Loads the invoice anew and returns its link, 0 when there is none.
  static uint32_t StoredLink(uint32_t id) {
    TRegularInvoice invoice;
    invoice.SetId(id);
    LoadObject(invoice);
    return invoice.InvoiceData()->SourceId.Value();
  }

  // The storage file stays as it is; the services count its writes.
  tvx::app::testing::TRoadServices Program;
  // A reference into Program, which therefore has to be declared before it.
  int& Saves = Program.Saves;
  TGuiDriver Driver;
  TFakeServices Fakes;
  tvx::queries::testing::TTestCompany Company;
  TScriptedPrompter Prompter;
};

TEST_F(InvoicesListRoad, WithoutARegisteredNoteWindowThereIsNothingToShowTheNoteIn) {
  TAppServices& shell = AppServices();
  EXPECT_FALSE(shell.HasDocumentWindow(dkGoodsDispatchedNote));
  TGoodsDispatchedNote note;
  // The same 0 as for a window closed without storing, so a caller handles both alike.
  EXPECT_EQ(shell.ShowDocumentWindow(note, nullptr), 0u);
  TFakeNoteWnd window;
  Program.RegisterDocumentWindow(dkGoodsDispatchedNote, &window);
  EXPECT_TRUE(shell.HasDocumentWindow(dkGoodsDispatchedNote));
}

TEST_F(InvoicesListRoad, TheNoteWithTheSettingsDefaultsIsStoredByTheRegisteredWindowAndLinked) {
  TFakeNoteWnd window;
  Program.RegisterDocumentWindow(dkGoodsDispatchedNote, &window);
  QWidget list;
  // Showing the widget gives it the native window handle that the popup parent is compared with.
  list.show();
  QWindow* parentSeen = nullptr;
  // Set up before the drawing, because the window's modal loop runs inside that call.
  Driver.ExpectModal<TFakeNoteWnd>([&](TFakeNoteWnd& w) {
    EXPECT_EQ(&w, &window);
    EXPECT_EQ(w.EditMode, emExternalStored);
    auto* note = dynamic_cast<TGoodsDispatchedNote*>(w.EditedObject);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->Data()->DocumentType.Value(), static_cast<uint32_t>(dkGoodsDispatchedNote));
    EXPECT_EQ(note->Data()->PlaceOfIssue.Value(), "Gdańsk");
    EXPECT_EQ(note->NoteData()->Records()->Count(), 1u);
    // Read while the window is open, as the transient parent is cleared afterwards; a window
    // without a handle gives null.
    parentSeen = w.windowHandle() ? w.windowHandle()->transientParent() : nullptr;
    // Gives the note its place in the store before the window ends with OK, so there is an id to
    // link.
    InsertObject(*note);
    w.SetModalResult(mrOk);
  });
  const uint32_t id = Company.Invoices[1];
  EXPECT_TRUE(tvx::invoiceslist::DrawGoodsDispatchedNote({otRegularInvoice, id, dkVatInvoice}, Prompter, &list));
  EXPECT_EQ(parentSeen, list.windowHandle());
  EXPECT_EQ(window.windowHandle()->transientParent(), nullptr) << "the popup parent is let go";
  // The link is read back from the store, so the next check follows it to a note that exists.
  const uint32_t note = StoredLink(id);
  EXPECT_TRUE(DataObjectExists(otGoodsDispatchedNote, note));
  // One write for note and link together.
  EXPECT_EQ(Saves, 1);
}

} // namespace

// The product card's window over the in-process server: stock management turned on and off, a
// change by hand through the event editor stored with its stock item in one update (the history
// trimmed, a failing update changing nothing), the focus of a refused Save, and its pictures.
#include "features/products/windows/product_wnd.h"

#include "core/base/settings.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_server.h"
#include "core/objects/object_types.h"
#include "core/storage/db_storage.h"
#include "features/products/rules/product_card_logic.h"
#include "features/products/rules/stock_event_logic.h"
#include "features/products/rules/stock_logic.h"
#include "features/products/windows/stock_item_event_wnd.h"
#include "features/products/windows/testing/products_fixture.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace tvx::products::testing;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using tvx::TPromptKind;
using tvx::products::kProductWndSection;
using tvx::products::kStockItemEventWndSection;

namespace {

// A flat copy of one event's values. StoredEvents fills it from an item that it frees on return,
// so a test must hold these numbers and not pointers to the events.
struct TStoredEvent {
  double Change;
  double Updated;
  TDateTime Time;
};

// Reads the item anew through the object server, so a check sees what was stored and not what a
// window still holds in memory. The id has to be set before LoadObject, as it is what tells this
// item from the others.
std::unique_ptr<Qmdataspace::TStockItem> LoadedItem(uint32_t id) {
  auto item = std::make_unique<Qmdataspace::TStockItem>();
  item->SetId(id);
  LoadObject(*item, 0);
  return item;
}

// Answers the changes in the order of the item's own event list, which the trimming test relies on
// to find the oldest first. An item without history gives an empty vector.
std::vector<TStoredEvent> StoredEvents(uint32_t itemId) {
  std::vector<TStoredEvent> events;
  const auto item = LoadedItem(itemId);
  for (uint32_t i = 0; i < item->Events()->Count(); ++i) {
    const auto* e = dynamic_cast<const Qmdataspace::TStockItemEvent*>(item->Events()->ItemAt(i));
    events.push_back({e->Change()->Value.Value(), e->UpdatedQuantity()->Value.Value(), e->Time.Value()});
  }
  return events;
}

// Records a change of the stored item as the card does, without its windows.
void RecordChange(uint32_t itemId, double change) {
  // The change goes straight through the server that is in place, so a test calls this before it
  // puts a failing server there and before it sets StoreChanges to 0.
  tvx::products::TStockChange c = tvx::products::BeginStockChange(itemId);
  c.Event->Change()->Value.SetValue(change);
  // BeginStockChange hands over an event whose UpdatedQuantity already holds the item's present
  // quantity, so the change is added to it: an item at 5 with a change of 2 is stored at 7.
  c.Event->UpdatedQuantity()->Value.SetValue(c.Event->UpdatedQuantity()->Value.Value() + change);
  tvx::products::CommitStockChange(c, 0);
}

// The store's server failing every update of a stock item.
class TFailingStockItemUpdates : public TObjectServer {
public:
  // Only a reference to the inner server is kept, so that server must outlive this one.
  explicit TFailingStockItemUpdates(TObjectServer& inner) : FInner(inner) {}
  // Inserts are passed on, so a change that stored its event by an insert apart from the item's
  // update would not be stopped here, and the extra event could show in the history.
  uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy, const void* directoryParam) override {
    return FInner.DirectInsert(object, policy, directoryParam);
  }
  void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) override {
    // Throws before the inner server is called, so the refused update never reaches the store.
    // Updates of other object types still go through.
    if (object.ObjectType() == otStockItem) throw EDatabaseError("injected store failure");
    FInner.DirectUpdate(object, policy);
  }
  void DirectRetrieve(TBasicDataObject& object) override { FInner.DirectRetrieve(object); }
  void DirectSelect(TSelectRequest& request) override { FInner.DirectSelect(request); }
  std::vector<std::string> SendForLines(const TRequestItems& items) override { return FInner.SendForLines(items); }
  int32_t LastError() const override { return FInner.LastError(); }

private:
  TObjectServer& FInner;
};

class ProductWindow : public ProductsTest {
protected:
  // Both windows come from the window catalog and are not deleted here. The card opens the editor
  // by itself, so the editor has to be given the test's prompter beforehand; its questions then
  // join the card's in one list of expectations.
  void SetUp() override {
    ProductsTest::SetUp();
    Wnd = CatalogWindowAs<TProductWnd>("TProductWnd");
    ASSERT_NE(Wnd, nullptr);
    Wnd->SetPrompter(Prompter);
    Editor = CatalogWindowAs<TStockItemEventWnd>("TStockItemEventWnd");
    ASSERT_NE(Editor, nullptr);
    Editor->SetPrompter(Prompter);
  }
  // Opens the card on the id (0: a new product), runs the script and answers its modal result.
  // The event editor's script, when given, drives the editor the card opens.
  int Run(int32_t id, const std::function<void(TProductWnd&)>& script,
          const std::function<void(TStockItemEventWnd&)>& editor = {}) {
    // One card serves every Run of a test, and a card that saved a new product is left with that
    // product's id, so the id and the mode are set again each time.
    Wnd->ObjectId = id;
    Wnd->SetEditMode(emOwnObject);
    // The scripts are registered before ShowModal, which returns only once the card is closed. The
    // card's comes first and the editor's second, the order in which the windows open. Capturing
    // the scripts by reference holds because they run before Run returns.
    Driver.ExpectModal<TProductWnd>([&](TProductWnd& w) { script(w); });
    if (editor) Driver.ExpectModal<TStockItemEventWnd>([&](TStockItemEventWnd& e) { editor(e); });
    return Wnd->ShowModal();
  }
  // The product's window opens the change of its state, the editor scripts that window, then the
  // product's window is cancelled.
  int RunStateChange(uint32_t product, const std::function<void(TStockItemEventWnd&)>& editor) {
    return Run(
        static_cast<int32_t>(product),
        [&](TProductWnd& w) {
          // The click returns after the editor has closed, so the card is cancelled only when the
          // change is stored or given up.
          Press(&w, "BChangeState");
          Press(&w, "BCancel");
        },
        editor);
  }
  // Clears the field first, so the text replaces the old one instead of joining it. The focus
  // stays in the field: a test that needs what happens on leaving it must press Tab itself.
  static void TypeInto(QWidget* window, const char* control, const QString& text) {
    auto* edit = TGuiDriver::Find<QLineEdit>(window, control);
    TGuiDriver::Clear(edit);
    TGuiDriver::Type(edit, text);
  }
  // Clicks the button, bringing the card's stock page forward first for its buttons.
  static void Press(QWidget* window, const char* button) {
    auto* b = TGuiDriver::Find<QPushButton>(window, button);
    // A button on a page that is not current is hidden and could not be clicked. The cast gives
    // null for the editor, and a button outside the stock page leaves the current page as it was.
    if (auto* card = qobject_cast<TProductWnd*>(window); card && card->TSStock->isAncestorOf(b))
      card->PGC->setCurrentWidget(card->TSStock);
    // A click that fails is reported with the button's name, but the script runs on, so it still
    // reaches the press that closes the window.
    EXPECT_TRUE(TGuiDriver::Click(b)) << button;
  }
  // A stored product with a stock item holding the quantity.
  uint32_t StockedProduct(double quantity, uint32_t& itemId) {
    // Stored without the card, and the item starts with a quantity but no events. A test that
    // counts store changes sets StoreChanges to 0 after this call.
    const uint32_t product = StoreProduct("Papier A4");
    itemId = tvx::network::testing::StoreStockItem(product, quantity);
    return product;
  }

  TProductWnd* Wnd = nullptr;
  TStockItemEventWnd* Editor = nullptr;
};

// Runs the card twice on a new product. The answer to the first question decides everything: No
// leaves the store empty and the card's result is mrCancel, while Yes leads on to the question
// about stock.
TEST_F(ProductWindow, StockOnForANewProductSavesItFirstAndCancelStillReportsOk) {
  // No to the save: nothing is stored and nothing changes.
  Prompter.Expect(TPromptKind::Question, kProductWndSection, "ProductNotSavedPrompt", false);
  EXPECT_EQ(Run(0,
                [&](TProductWnd& w) {
                  TypeInto(&w, "EName", QStringLiteral("Zszywacz"));
                  Press(&w, "BStockSwitch");
                  EXPECT_EQ(w.FStockItemId, 0u);
                  Press(&w, "BCancel");
                }),
            mrCancel);
  EXPECT_EQ(StoredCount(otProduct), 0u);
  EXPECT_EQ(StoredCount(otStockItem), 0u);

  // The order matters: the product is saved first because a stock item refers to a stored product,
  // then the stock question is asked, and the notice comes last.
  Prompter.Expect(TPromptKind::Question, kProductWndSection, "ProductNotSavedPrompt", true)
      .Expect(TPromptKind::Question, kProductWndSection, "AddToStockPrompt", true)
      .Expect(TPromptKind::Information, kProductWndSection, "AddToStockNotify");
  StoreChanges = 0;
  EXPECT_EQ(Run(0,
                [&](TProductWnd& w) {
                  TypeInto(&w, "EName", QStringLiteral("Zszywacz"));
                  Press(&w, "BStockSwitch");
                  EXPECT_NE(w.FStockItemId, 0u);
                  EXPECT_EQ(TGuiDriver::Text(w.ECurrentState), "0");
                  EXPECT_FALSE(w.BChangeState->isHidden());
                  // Cancel cannot take back what the switch has already stored, so the card
                  // answers mrOk and its caller learns that there is something new to show.
                  Press(&w, "BCancel");
                }),
            mrOk);
  ASSERT_EQ(StoredCount(otProduct), 1u);
  // ObjectId was 0 when the card opened; the save has put the new product's id there, and the
  // stock item is looked up by it.
  EXPECT_NE(StockItemOf(static_cast<uint32_t>(Wnd->ObjectId)), 0u);
  EXPECT_EQ(StoreChanges, 2); // the product, then its stock item
}

// Stock management turned on for a new product saves it first by the card's own path, which takes
// each number field's value as its reader reads it: a text the field does not take, set there as
// the program sets a text (which no refusal on leaving saw), is refused naming the field, with the
// product page and the focus back at it, and neither the product nor a stock item is stored.
TEST_F(ProductWindow, StockOnForANewProductWithATextAFieldRefusesStoresNothing) {
  struct Case {
    const char* Field;
    const char* Typed;
    const char* Key;
  };
  const Case cases[] = {
      {"ENetPrice", "1.5.0", "ErrorInvalidNetPrice"},      {"ENetPrice", "3,2x", "ErrorInvalidNetPrice"},
      {"ENetPrice", "15.01.2026", "ErrorInvalidNetPrice"}, {"EGrossPrice", "3,2x", "ErrorInvalidGrossPrice"},
      {"EDiscount", "1.5.0", "ErrorInvalidDiscount"},      {"CBTaxRate", "15.01.2026", "ErrorInvalidTaxRate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Field) + " " + c.Typed);
    // Yes to the save is followed directly by the field's error. No question about stock is
    // expected, since the refusal ends the switch before it gets that far.
    Prompter.Expect(TPromptKind::Question, kProductWndSection, "ProductNotSavedPrompt", true)
        .Expect(TPromptKind::Error, kProductWndSection, c.Key);
    StoreChanges = 0;
    Run(0, [&](TProductWnd& w) {
      TypeInto(&w, "EName", QStringLiteral("Zszywacz"));
      QWidget* field = w.findChild<QWidget*>(QString::fromLatin1(c.Field));
      ASSERT_NE(field, nullptr);
      if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setEditText(QString::fromUtf8(c.Typed));
      else
        static_cast<QLineEdit*>(field)->setText(QString::fromUtf8(c.Typed));
      // Press brings the stock page forward to reach this button, so finding the product page
      // current afterwards shows that the card itself turned back to it.
      Press(&w, "BStockSwitch");
      TGuiDriver::ProcessEvents();
      EXPECT_EQ(w.FStockItemId, 0u);
      EXPECT_EQ(w.ObjectId, 0);
      EXPECT_EQ(w.PGC->currentWidget(), w.TSProduct);
      QWidget* focus = QApplication::focusWidget();
      // An editable combo may hold the focus itself or through its inner line edit, so both are
      // accepted.
      EXPECT_TRUE(focus == field || (focus && field->isAncestorOf(focus))) << "the focus in the field";
      const QString shown = qobject_cast<QComboBox*>(field) ? static_cast<QComboBox*>(field)->currentText()
                                                            : static_cast<QLineEdit*>(field)->text();
      EXPECT_EQ(shown.toStdString(), c.Typed) << "kept as typed";
      Press(&w, "BCancel");
    });
    // Checked for each case, so that an expectation left unmet is reported under the case that set
    // it.
    EXPECT_TRUE(Prompter.Done());
    EXPECT_EQ(StoredCount(otProduct), 0u);
    EXPECT_EQ(StoredCount(otStockItem), 0u);
    EXPECT_EQ(StoreChanges, 0);
  }
}

TEST_F(ProductWindow, StockOffRemovesTheItemWithItsHistory) {
  uint32_t item = 0;
  const uint32_t product = StockedProduct(5, item);
  // Takes the stored quantity from 5 to 7 and leaves one event, so there is a history to be
  // removed with the item.
  RecordChange(item, 2);
  ASSERT_EQ(StoredCount(otStockItemEvent), 1u);
  // The same question is answered twice: No must leave the item in place, and Yes removes it and
  // brings the notice.
  Prompter.Expect(TPromptKind::Question, kProductWndSection, "RemoveFromStockPrompt", false)
      .Expect(TPromptKind::Question, kProductWndSection, "RemoveFromStockPrompt", true)
      .Expect(TPromptKind::Information, kProductWndSection, "RemoveFromStockNotify");
  StoreChanges = 0;
  EXPECT_EQ(Run(static_cast<int32_t>(product),
                [&](TProductWnd& w) {
                  EXPECT_EQ(TGuiDriver::Text(w.ECurrentState), "7");
                  Press(&w, "BStockSwitch");
                  EXPECT_EQ(w.FStockItemId, item);
                  Press(&w, "BStockSwitch");
                  EXPECT_EQ(w.FStockItemId, 0u);
                  EXPECT_TRUE(w.BChangeState->isHidden());
                  Press(&w, "BCancel");
                }),
            mrOk);
  EXPECT_EQ(StockItemOf(product), 0u);
  EXPECT_EQ(StoredCount(otStockItem), 0u);
  EXPECT_EQ(StoredCount(otStockItemEvent), 0u);
  // The item and its event go in a single store change; removing the history separately would make
  // this 2.
  EXPECT_EQ(StoreChanges, 1);
}

TEST_F(ProductWindow, ChangeByHandAsksForANegativeQuantityAndStoresOneEvent) {
  uint32_t item = 0;
  const uint32_t product = StockedProduct(5, item);
  const TDateTime chosenDay = 45340; // 2024-02-18, before the clock's day
  const auto editor = [&](TStockItemEventWnd& e) {
    EXPECT_EQ(TGuiDriver::Text(e.EUpdatedQuantity), "5");
    EXPECT_FALSE(e.BSave->isEnabled());
    // Only the day is chosen here. The time of day comes from the test's clock, as the check of
    // the stored time shows.
    e.TimeFrame->SetDate(chosenDay);
    TypeInto(&e, "EQuantityChange", QStringLiteral("-7"));
    EXPECT_EQ(TGuiDriver::Text(e.EUpdatedQuantity), "-2");
    // Set up after the typing and just before the click. -7 on a stock of 5 gives -2, so the
    // general question is followed by the one about a negative quantity, and No to that keeps the
    // editor open.
    Prompter.Expect(TPromptKind::Question, kStockItemEventWndSection, "SavePrompt", true)
        .Expect(TPromptKind::Question, kStockItemEventWndSection, "NegativeQuantityPrompt", false);
    Press(&e, "BSave");
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(e.isVisible()) << "No to the negative quantity closed the editor";
    // The new change is counted from the stored 5 and not from the -2 shown before: 5 - 3 = 2. As
    // 2 is not negative, only the general question follows.
    TypeInto(&e, "EQuantityChange", QStringLiteral("-3"));
    EXPECT_EQ(TGuiDriver::Text(e.EUpdatedQuantity), "2");
    Prompter.Expect(TPromptKind::Question, kStockItemEventWndSection, "SavePrompt", true);
    Press(&e, "BSave");
  };
  StoreChanges = 0;
  EXPECT_EQ(Run(
                static_cast<int32_t>(product),
                [&](TProductWnd& w) {
                  Press(&w, "BChangeState");
                  EXPECT_EQ(TGuiDriver::Text(w.ECurrentState), "2");
                  Press(&w, "BCancel");
                },
                editor),
            mrOk);
  EXPECT_EQ(LoadedItem(item)->Quantity()->Value.Value(), 2);
  const std::vector<TStoredEvent> events = StoredEvents(item);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Change, -3);
  EXPECT_EQ(events[0].Updated, 2);
  // The time is in days, so ten o'clock is 10/24 of a day after midnight. The tolerance of 1e-6 of
  // a day is just under a tenth of a second.
  EXPECT_NEAR(events[0].Time, chosenDay + 10.0 / 24, 1e-6); // the clock's 10:00
  // The new quantity and its event reach the store as one change, so neither can be stored without
  // the other.
  EXPECT_EQ(StoreChanges, 1);
}

// The change typed would have made 9 of the 5 in stock. Nothing was stored, so here the card's own
// Cancel gives mrCancel, unlike after a saved change.
TEST_F(ProductWindow, CancelledChangeStoresNothing) {
  uint32_t item = 0;
  const uint32_t product = StockedProduct(5, item);
  const auto editor = [&](TStockItemEventWnd& e) {
    TypeInto(&e, "EQuantityChange", QStringLiteral("4"));
    Press(&e, "BCancel");
  };
  StoreChanges = 0;
  EXPECT_EQ(Run(
                static_cast<int32_t>(product),
                [&](TProductWnd& w) {
                  Press(&w, "BChangeState");
                  EXPECT_EQ(TGuiDriver::Text(w.ECurrentState), "5");
                  Press(&w, "BCancel");
                },
                editor),
            mrCancel);
  EXPECT_EQ(LoadedItem(item)->Quantity()->Value.Value(), 5);
  EXPECT_TRUE(StoredEvents(item).empty());
  EXPECT_EQ(StoreChanges, 0);
}

TEST_F(ProductWindow, AChangeWithoutADigitIsRefused) {
  uint32_t item = 0;
  const uint32_t product = StockedProduct(5, item);
  // The field keeps the text as it is left, noted naming itself, and the quantity after the change
  // shows no figure while the change is no number; the focus goes on.
  const auto editor = [&](TStockItemEventWnd& e) {
    // Works as a user would, by click, keys and Tab, because the note appears when the field is
    // left and not while it is typed in.
    UserClicks(e.EQuantityChange);
    UserTypes(QStringLiteral("abc"));
    UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(e.EQuantityChange->text(), "abc");
    // The note is looked for by the field's Polish label, so this check depends on the GUI being
    // in Polish.
    EXPECT_NE(tvx::kit::RefusalNoteOf(e.EQuantityChange).toStdString().find("„Zmiana ilości”"), std::string::npos);
    EXPECT_EQ(TGuiDriver::Text(e.EUpdatedQuantity), "");
    EXPECT_NE(QApplication::focusWidget(), e.EQuantityChange) << "the focus goes on";
    Press(&e, "BCancel");
  };
  RunStateChange(product, editor);
  EXPECT_TRUE(StoredEvents(item).empty());
  EXPECT_EQ(LoadedItem(item)->Quantity()->Value.Value(), 5);
}

TEST_F(ProductWindow, TheQuantityAfterTheChangeFollowsOnlyANumberTyped) {
  uint32_t item = 0;
  const uint32_t product = StockedProduct(5, item);
  const auto editor = [&](TStockItemEventWnd& e) {
    struct Case {
      const char* Typed;
      const char* After;
    } const cases[] = {{"2,5", "7,5"}, {"15.01.2026", ""}, {"abc", ""}, {"1,2,3", ""}, {"1.5.0", ""}, {"-1", "4"}};
    for (const Case& c : cases) {
      TypeInto(&e, "EQuantityChange", QString::fromUtf8(c.Typed));
      EXPECT_EQ(TGuiDriver::Text(e.EUpdatedQuantity), c.After) << c.Typed;
    }
    Press(&e, "BCancel");
  };
  RunStateChange(product, editor);
  EXPECT_TRUE(StoredEvents(item).empty());
}

TEST_F(ProductWindow, ChangeTrimsTheHistoryInTheSameUpdate) {
  struct Case {
    const char* What;
    // Mode 2 trims the history to Limit events, and a Limit of 0 then means no limit. In mode 1
    // Limit is not applied, so its row sets 3 and still keeps four.
    uint32_t Mode;
    uint32_t Limit;
    std::vector<double> Kept; // the changes left, oldest first
  };
  const Case cases[] = {
      {"limited to three", 2, 3, {2, 3, 4}},
      {"limit 0 trims nothing", 2, 0, {1, 2, 3, 4}},
      {"every event kept", 1, 3, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case needs a store of its own, or products and events of the case before would remain
    // in it.
    Dbstorage::ResetDBStorage();
    Settings().SetInventoryHistoryMode(c.Mode);
    Settings().SetInventoryHistoryItemLimit(c.Limit);
    uint32_t item = 0;
    const uint32_t product = StockedProduct(0, item);
    // Three events fit the limit of 3, so nothing is lost yet. The 4 typed in the editor makes a
    // fourth, and with the limit on, the oldest, 1, has to go.
    for (double change : {1.0, 2.0, 3.0}) RecordChange(item, change);
    const auto editor = [&](TStockItemEventWnd& e) {
      TypeInto(&e, "EQuantityChange", QStringLiteral("4"));
      Prompter.Expect(TPromptKind::Question, kStockItemEventWndSection, "SavePrompt", true);
      Press(&e, "BSave");
    };
    RunStateChange(product, editor);
    std::vector<double> kept;
    for (const TStoredEvent& e : StoredEvents(item)) kept.push_back(e.Change);
    EXPECT_EQ(kept, c.Kept);
    // 0 + 1 + 2 + 3 + 4 = 10 in every case: the quantity is kept for itself and not summed from
    // the events left, so trimming does not lower it.
    EXPECT_EQ(LoadedItem(item)->Quantity()->Value.Value(), 10);
  }
}

TEST_F(ProductWindow, FailingUpdateLeavesQuantityAndHistory) {
  uint32_t item = 0;
  const uint32_t product = StockedProduct(5, item);
  RecordChange(item, 1);
  // The real server is taken before the port is replaced. Asked for afterwards, ObjectServer would
  // answer the failing one, which would then pass calls to itself.
  TObjectServer& store = ObjectServer();
  TFailingStockItemUpdates failing(store);
  // Held in an optional so that the replacement can be ended by hand before the final checks, not
  // only at the end of the test.
  std::optional<tvx::TScopedPort<TObjectServer*>> failingServer(std::in_place, kObjectServerPort, &failing);
  const auto editor = [&](TStockItemEventWnd& e) {
    TypeInto(&e, "EQuantityChange", QStringLiteral("4"));
    Prompter.Expect(TPromptKind::Question, kStockItemEventWndSection, "SavePrompt", true);
    Press(&e, "BSave");
  };
  // The store's failure is shown in a message box with the exception's own text, so it is expected
  // there and not with the prompter.
  Services.Boxes->Expect(IDOK, "injected store failure");
  StoreChanges = 0;
  Run(
      static_cast<int32_t>(product),
      [&](TProductWnd& w) {
        Press(&w, "BChangeState");
        // Still the stored 6 and not the 10 that the editor had worked out, so the card shows a
        // new quantity only when the update has succeeded.
        EXPECT_EQ(TGuiDriver::Text(w.ECurrentState), "6");
        EXPECT_FALSE(w.FStockChanged);
        Press(&w, "BCancel");
      },
      editor);
  // Puts the real server back, so the quantity and the history are read without the failing one in
  // between.
  failingServer.reset();
  EXPECT_EQ(LoadedItem(item)->Quantity()->Value.Value(), 6);
  EXPECT_EQ(StoredEvents(item).size(), 1u);
  EXPECT_EQ(StoreChanges, 0);
}

TEST_F(ProductWindow, RefusedSaveBringsTheProductPageForward) {
  StoreProduct("Ołówek HB", /*fiscal=*/true, "OLOWEK");
  Prompter.Expect(TPromptKind::Error, kProductWndSection, "ErrorFiscalNameAlreadyInUse");
  Run(0, [&](TProductWnd& w) {
    TypeInto(&w, "EName", QStringLiteral("Ołówek 2B"));
    TGuiDriver::Click(TGuiDriver::Find<QCheckBox>(&w, "CBFiscal"));
    // Differs from the stored OLOWEK only in case and is still refused, so fiscal names are
    // compared without regard to case.
    TypeInto(&w, "EFiscalName", QStringLiteral("olowek"));
    // The stock page is put in front on purpose: the field at fault is then hidden, and the card
    // has to change the page before it can focus it.
    w.PGC->setCurrentWidget(w.TSStock);
    Press(&w, "BSave");
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.PGC->currentWidget(), w.TSProduct);
    EXPECT_EQ(QApplication::focusWidget(), w.EFiscalName);
    Press(&w, "BCancel");
  });
  EXPECT_EQ(StoredCount(otProduct), 1u);
}

TEST_F(ProductWindow, PricesTypedByControlNameWithPictures) {
  Run(0, [&](TProductWnd& w) {
    TypeInto(&w, "EName", QStringLiteral("Papier ksero A4"));
    TypeInto(&w, "ENetPrice", QStringLiteral("10"));
    TGuiDriver::Key(nullptr, Qt::Key_Tab);
    EXPECT_EQ(TGuiDriver::Text(w.ENetPrice), "10,00");
    // A new product starts with a rate of 23 per cent here: 10 * 1.23 = 12.30.
    EXPECT_EQ(TGuiDriver::Text(w.EGrossPrice), "12,30");
    // The colour tells which price is the base: dark red for the one typed, dark blue for the one
    // worked out from it.
    EXPECT_EQ(w.ENetPrice->palette().color(QPalette::Text), QColor(128, 0, 0));
    EXPECT_EQ(w.EGrossPrice->palette().color(QPalette::Text), QColor(0, 0, 128));
    TypeInto(&w, "EGrossPrice", QStringLiteral("12,3456"));
    TGuiDriver::Key(nullptr, Qt::Key_Tab);
    // The gross price is now the base: 12.3456 / 1.23 = 10.0371 to four places. The further digits
    // are shown because two would lose part of the price.
    EXPECT_EQ(TGuiDriver::Text(w.ENetPrice), "10,0371");
    EXPECT_EQ(w.EGrossPrice->palette().color(QPalette::Text), QColor(128, 0, 0));
    // Only the saving of the picture is checked, by an answer that is not empty; its content is
    // not compared with anything.
    EXPECT_FALSE(TGuiDriver::SaveScreenshot(&w, "product_wnd.png").empty());
    w.PGC->setCurrentWidget(w.TSStock);
    EXPECT_FALSE(TGuiDriver::SaveScreenshot(&w, "product_wnd_stock.png").empty());
    Press(&w, "BCancel");
  });
}

} // namespace

// Every command of a document's window that stores or outputs asks the window's one gate, as a new
// company's user meets it, the hints on: a text left refused in a number field, a date field or a
// records cell (whichever the window has), every such command the window shows clicked (its
// buttons and the items of its menus, chosen with the mouse): each says why in a box naming the
// field, gives the focus back to it, and nothing is stored, booked, printed, previewed, saved to a
// file or sent. The commands that pick, help or work on rows act with the text refused.
#include "app/fixture/startup_fixture.h"
#include "app/main/testing/stock_picker.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/settings_pages.h"
#include "core/base/settings.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/store_changes.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/products/rules/products_picker.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/number_field.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/window_commands.h"
#include "ui/kit/window_catalog.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// The windows of the documents, each opened by the main window's command for a new one, and the
// editors of a product and a customer; in Polish, and some in English too.
struct TWindowCase {
  const char* Opens; // the main window's command, or the catalog's class of an editor
  int32_t Language;  // the GUI language
};
constexpr int32_t kPolish = 0;
constexpr int32_t kEnglish = 1;
const TWindowCase kWindows[] = {{"ANewVAT", kPolish},
                                {"ANewVATMP", kPolish},
                                {"ANewVATRR", kPolish},
                                {"ANewMargin", kPolish},
                                {"ANewReceipt", kPolish},
                                {"ANewCrt", kPolish},
                                {"ANewNote", kPolish},
                                {"ANewDaily", kPolish},
                                {"ANewInternal", kPolish},
                                {"ANewProForma", kPolish},
                                {"ANewKP", kPolish},
                                {"ANewKW", kPolish},
                                {"ANewRemittanceForm", kPolish},
                                {"ANewReminder", kPolish},
                                {"ANewDemand", kPolish},
                                {"ANewInterestNote", kPolish},
                                {"ANewAccountingNote", kPolish},
                                {"ANewGDN", kPolish},
                                {"ANewGDNCrt", kPolish},
                                {"ANewGRN", kPolish},
                                {"ANewGRNCrt", kPolish},
                                {"ANewFiscalReceipt", kPolish},
                                {"TProductWnd", kPolish},
                                {"TCustomerWnd", kPolish},
                                {"ANewVAT", kEnglish},
                                {"ANewKP", kEnglish},
                                {"ANewDemand", kEnglish},
                                {"ANewAccountingNote", kEnglish},
                                {"ANewGRN", kEnglish},
                                {"TProductWnd", kEnglish}};

// Where the refused text is left.
enum class TPlace { NumberField, DateField, RecordsCell, ItemGridCell };

const char* PlaceName(TPlace place) {
  switch (place) {
  case TPlace::NumberField: return "number field";
  case TPlace::DateField: return "date field";
  case TPlace::RecordsCell: return "records cell";
  case TPlace::ItemGridCell: return "item grid's cell";
  }
  return "";
}

// A control the user sees and may type into.
bool Typable(const QWidget* control, const QWidget& window) {
  if (!control->isVisible() || !control->isEnabled() || control->window() != &window) return false;
  const auto* edit = qobject_cast<const QLineEdit*>(control);
  return !edit || !edit->isReadOnly();
}

// The first field of the window that takes what is typed as a number, or as a date.
QWidget* FieldOf(QWidget& window, TInputKind kind) {
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)) continue;
    // A records grid's cell editor is a cell, not a field of the window's face.
    if (qobject_cast<TSmartListView*>(control->parentWidget()) || control->parentWidget()->inherits("TSmartListBar"))
      continue;
    if (InputKindOf(control) == kind && Typable(control, window)) return control;
  }
  return nullptr;
}

// The first cell of a records grid that takes a number.
TSmartListCell* NumberCellOf(QWidget& window) {
  for (TSmartListView* view : window.findChildren<TSmartListView*>()) {
    if (!view->isVisible() || !view->isEnabled()) continue;
    TSmartListItems& items = view->Items();
    for (int row = 0; row < items.Count(); ++row)
      for (int column = 0; column < view->Columns().Count(); ++column) {
        const TSmartListColumn* kind = view->Columns()[column];
        TSmartListCell* cell = items[row]->Cells(column);
        if (cell && kind->Editable && cell->Editable() && kind->InputKind() == TInputKind::Number) return cell;
      }
  }
  return nullptr;
}

class CommandGate : public tvx::app::testing::ProgramRoadFixture, public ::testing::WithParamInterface<TWindowCase> {
protected:
  CommandGate() {
    Program.Language = GetParam().Language;
    Program.Company = tvx::walk::BakeryCompany;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    Glue = tvx::network::testing::StoreProduct("Klej montażowy", "kg");
    Glues = tvx::network::testing::StoreStockItem(Glue, 12.5);
    // "Dodaj z magazynu…" picks the glue from its stock item.
    tvx::walk::ProvideStockPicker(Glue, Glues);
    Printing.emplace();
    Mail.emplace();
  }
  void AfterStop() override {
    Mail.reset();
    Printing.reset();
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
  }

  // Leaves the text refused in the place; the control that holds it (none: the window has no such
  // place) and the caption its refusal names.
  struct TPlanted {
    QWidget* Control = nullptr;
    std::string Caption;
  };
  TPlanted Plant(TBaseForm& w, TPlace place) {
    TDesktopUser user;
    TPlanted planted;
    switch (place) {
    case TPlace::NumberField:
    case TPlace::DateField: {
      QWidget* field = FieldOf(w, place == TPlace::NumberField ? TInputKind::Number : TInputKind::Date);
      if (!field) return {};
      user.Click(field).TypeIntoFocus(QStringLiteral("abc")).Press(Qt::Key_Tab);
      planted = {field, NumberFieldCaption(field).toStdString()};
      break;
    }
    case TPlace::RecordsCell: {
      // A grid of goods gets its line from the stock first.
      if (auto* inventory = w.findChild<QAbstractButton*>(QStringLiteral("BInventory"));
          inventory && inventory->isVisible() && inventory->isEnabled() && !NumberCellOf(w))
        TGuiDriver::Click(inventory);
      TSmartListCell* cell = NumberCellOf(w);
      if (!cell) return {};
      user.ClickAt(cell->Item()->Bar(), cell->Rect().center()).TypeIntoFocus(QStringLiteral("abc")).Press(Qt::Key_Tab);
      planted = {cell->Control(), NumberFieldCaption(cell->Control()).toStdString()};
      if (!planted.Control) return {};
      break;
    }
    case TPlace::ItemGridCell: {
      auto* list = w.findChild<QTableView*>(QStringLiteral("List"));
      if (!list || !list->isVisible() || !qobject_cast<TProductsGridFrame*>(list->parentWidget())) return {};
      // The name first, then a price that is no number, left with Tab.
      auto* frame = qobject_cast<TProductsGridFrame*>(list->parentWidget());
      const tvx::grid::TColumnIndexes& columns = frame->Grid().Columns().Indexes;
      const int name = columns.Of(tvx::grid::ckName);
      const int price = columns.Of(tvx::grid::ckNetPrice) >= 0 ? columns.Of(tvx::grid::ckNetPrice)
                                                               : columns.Of(tvx::grid::ckGrossPrice);
      if (name < 0 || price < 0) return {};
      // A grid that starts without lines gets an empty one, as the user adds it.
      if (list->model()->rowCount() == 0 && frame->BAddEmpty->isVisible() && frame->BAddEmpty->isEnabled())
        TGuiDriver::Click(frame->BAddEmpty);
      if (list->model()->rowCount() == 0) return {};
      user.ClickCell(list, 0, name)
          .TypeIntoFocus(QStringLiteral("Klej do parkietu"))
          .Press(Qt::Key_Return)
          .ClickCell(list, 0, price)
          .TypeIntoFocus(QStringLiteral("abc"))
          .Press(Qt::Key_Tab);
      planted = {list, list->model()->headerData(price, Qt::Horizontal).toString().toStdString()};
      break;
    }
    }
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    TGuiDriver::ProcessEvents();
    if (!ShownRefusalNote(&w)) {
      ADD_FAILURE() << "the text left is noted as refused";
      return {};
    }
    EXPECT_TRUE(Fakes.Boxes->Shown().empty() || Fakes.Boxes->Shown().size() == BoxesBefore)
        << "leaving the field notes the refusal beside it: " << Fakes.Boxes->Shown().back().Text;
    BoxesBefore = Fakes.Boxes->Shown().size();
    return planted;
  }

  // Clicks the command and checks that it refused, naming the field, with nothing done.
  void ExpectRefused(TBaseForm& w, const TWindowCommand& command, const TPlanted& planted) {
    SCOPED_TRACE(command.Name() + " with the text refused in " + planted.Control->objectName().toStdString());
    const uint64_t stamp = tvx::StoreStamp();
    const int prints = Printing->Prints, previews = Printing->Previews;
    const size_t saved = Printing->Saved.size(), sent = Mail->Sent.size();
    const size_t boxes = Fakes.Boxes->Shown().size();
    Fakes.Boxes->Expect(IDOK, planted.Caption);
    if (command.Button) {
      TDesktopUser user;
      user.Click(command.Button);
      EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "the command opened no window";
    } else {
      ChooseInMenu(*command.Menu, *command.Item, w);
    }
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes + 1) << "the refusal is said once";
    // A refusal not said leaves its box expected: taken back, so that the next command is judged alone.
    if (!Fakes.Boxes->Done()) static_cast<void>(Fakes.Boxes->Show(nullptr, {}, planted.Caption, 0));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(tvx::StoreStamp(), stamp) << "nothing is stored or booked";
    EXPECT_EQ(Printing->Prints, prints) << "nothing is printed";
    EXPECT_EQ(Printing->Previews, previews) << "nothing is previewed";
    EXPECT_EQ(Printing->Saved.size(), saved) << "no file is saved";
    EXPECT_EQ(Mail->Sent.size(), sent) << "nothing is sent";
    const QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && (focused == planted.Control || planted.Control->isAncestorOf(focused)))
        << "the focus is back in the field, not in " << (focused ? focused->objectName().toStdString() : "none");
    BoxesBefore = Fakes.Boxes->Shown().size();
  }

  uint32_t Glue = 0, Glues = 0;
  std::optional<TFakePrinting> Printing;
  std::optional<TFakeMail> Mail;
  size_t BoxesBefore = 0;
};

TEST_P(CommandGate, EveryCommandOfTheWindowRefusesATextItsFieldRefused) {
  const std::string opens = GetParam().Opens;
  for (const TPlace place : {TPlace::NumberField, TPlace::DateField, TPlace::RecordsCell, TPlace::ItemGridCell}) {
    SCOPED_TRACE(PlaceName(place));
    bool shown = false;
    Driver.ExpectModal<TBaseForm>([&](TBaseForm& w) {
      shown = true;
      ASSERT_TRUE(ActivateAndWait(&w));
      BoxesBefore = Fakes.Boxes->Shown().size();
      if (const TPlanted planted = Plant(w, place); planted.Control)
        for (const TWindowCommand& each : WindowCommands(w)) ExpectRefused(w, each, planted);
      // Closed without its changes.
      if (w.isVisible()) TGuiDriver::Click(w.CancelButton());
    });
    if (opens.front() == 'T') {
      auto* editor = CatalogWindowAs<TObjectBaseWnd>(opens.c_str());
      ASSERT_NE(editor, nullptr) << opens;
      editor->ObjectId = 0;
      editor->SetEditMode(emOwnObject);
      editor->ShowModal();
    } else {
      Main->Action(opens.c_str())->trigger();
    }
    EXPECT_TRUE(shown) << opens;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, CommandGate, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<TWindowCase>& info) {
                           return std::string(info.param.Opens) + (info.param.Language == kEnglish ? "_en" : "");
                         });

// The rows of the gate's table that act with a text refused, as a user meets them in new documents:
// "Zaznacz wszystko" and "Wklej" from the refused field's own menu, Escape once in the field,
// "Drukarka…" (a KP), and Escape once in a date field and "Usuń" on the line whose cell holds a
// refused text (a VAT invoice).
class GateTable : public CommandGate {
protected:
  // The line edit that shows the field's text (an editable combo box's own).
  static QLineEdit* EditOf(QWidget* field) {
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(field);
  }
  // The field's own menu opened by the right mouse button, the item of one of the texts chosen with
  // the mouse.
  static void ChooseInOwnMenu(QLineEdit* edit, std::initializer_list<const char*> texts) {
    const QPoint at = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &event);
    TGuiDriver::ProcessEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the field's own menu opens";
    QAction* chosen = nullptr;
    for (QAction* item : menu->actions())
      for (const char* text : texts)
        if (item->text().remove(QLatin1Char('&')).startsWith(QString::fromUtf8(text))) chosen = item;
    ASSERT_NE(chosen, nullptr) << "the menu has " << *texts.begin();
    ASSERT_TRUE(chosen->isEnabled()) << *texts.begin();
    const QPoint itemAt = menu->actionGeometry(chosen).center();
    QTest::mouseMove(menu, itemAt);
    QTest::mousePress(menu, Qt::LeftButton, Qt::NoModifier, itemAt);
    QTest::mouseRelease(menu, Qt::LeftButton, Qt::NoModifier, itemAt);
    TGuiDriver::ProcessEvents();
  }
};

TEST_P(GateTable, PickersHelpersAndRowCommandsActWithATextRefused) {
  const uint64_t stamp = tvx::StoreStamp();
  const size_t boxes = Fakes.Boxes->Shown().size();
  // In a new KP: the field's own menu, Escape once, "Drukarka…".
  bool shown = false;
  Driver.ExpectModal<TBaseForm>([&](TBaseForm& w) {
    shown = true;
    ASSERT_TRUE(ActivateAndWait(&w));
    BoxesBefore = Fakes.Boxes->Shown().size();
    // The field's own menu: its text selected and the clipboard's pasted over it.
    const TPlanted planted = Plant(w, TPlace::NumberField);
    ASSERT_NE(planted.Control, nullptr);
    QLineEdit* edit = EditOf(planted.Control);
    ASSERT_NE(edit, nullptr);
    QApplication::clipboard()->setText(QStringLiteral("12"));
    ChooseInOwnMenu(edit, {"Zaznacz wszystko", "Select All"});
    ChooseInOwnMenu(edit, {"Wklej", "Paste"});
    EXPECT_EQ(edit->text().toStdString(), "12") << "pasted over the refused text";
    EXPECT_TRUE(NumberFieldTakesText(planted.Control));
    // Escape once in the field holding a refused text: the text goes, the window stays. The pasted
    // number is taken as the field is left.
    TDesktopUser escaping;
    escaping.Click(planted.Control)
        .Press(Qt::Key_Tab)
        .Click(planted.Control)
        .TypeIntoFocus(QStringLiteral("abc"))
        .Press(Qt::Key_Escape);
    EXPECT_EQ(escaping.Play(), std::vector<std::string>{});
    EXPECT_TRUE(w.isVisible()) << "the first Escape leaves the window open";
    EXPECT_EQ(edit->text().toStdString(), "12") << "the field shows what it held";
    // "Drukarka…" with a text refused opens the printer's setup.
    ASSERT_NE(Plant(w, TPlace::NumberField).Control, nullptr);
    auto* printer = w.findChild<QAbstractButton*>(QStringLiteral("BPrinter"));
    ASSERT_NE(printer, nullptr);
    const int setups = Fakes.PrinterSetup->Shown;
    TDesktopUser choosing;
    choosing.Click(printer);
    EXPECT_EQ(choosing.Play(), std::vector<std::string>{});
    EXPECT_EQ(Fakes.PrinterSetup->Shown, setups + 1) << "the printer's setup opened";
    if (w.isVisible()) TGuiDriver::Click(w.CancelButton());
  });
  Main->Action("ANewKP")->trigger();
  EXPECT_TRUE(shown);
  // In a new VAT invoice, whose window answers Escape itself: Escape once in a date field holding a
  // refused text, then "Usuń" on the line whose price holds a refused text.
  shown = false;
  Driver.ExpectModal<TBaseForm>([&](TBaseForm& w) {
    shown = true;
    ASSERT_TRUE(ActivateAndWait(&w));
    BoxesBefore = Fakes.Boxes->Shown().size();
    QWidget* date = FieldOf(w, TInputKind::Date);
    ASSERT_NE(date, nullptr);
    const QString heldDate = EditOf(date)->text();
    TDesktopUser escaping;
    escaping.Click(date).TypeIntoFocus(QStringLiteral("abc")).Press(Qt::Key_Escape);
    EXPECT_EQ(escaping.Play(), std::vector<std::string>{});
    EXPECT_TRUE(w.isVisible()) << "the first Escape leaves the invoice open";
    EXPECT_EQ(EditOf(date)->text(), heldDate) << "the date field shows what it held";
    const TPlanted cell = Plant(w, TPlace::ItemGridCell);
    ASSERT_NE(cell.Control, nullptr);
    auto* list = qobject_cast<QTableView*>(cell.Control);
    auto* frame = qobject_cast<TProductsGridFrame*>(list->parentWidget());
    TDesktopUser deleting;
    deleting.Click(frame->BAddEmpty).ClickCell(list, 0, frame->Grid().Columns().Indexes.Of(tvx::grid::ckName));
    deleting.Click(frame->BDelete);
    EXPECT_EQ(deleting.Play(), std::vector<std::string>{});
    EXPECT_EQ(list->model()->rowCount(), 1) << "the refused line is deleted";
    EXPECT_TRUE(frame->CommitEdit(/*saving=*/true)) << "no refused text is left in the grid";
    if (w.isVisible()) TGuiDriver::Click(w.CancelButton());
  });
  Main->Action("ANewVAT")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes)
      << "nothing is refused: " << (Fakes.Boxes->Shown().empty() ? "" : Fakes.Boxes->Shown().back().Text);
  EXPECT_EQ(tvx::StoreStamp(), stamp) << "nothing is stored";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GateTable,
                         ::testing::Values(TWindowCase{"ANewKP", kPolish}, TWindowCase{"ANewKP", kEnglish}),
                         [](const ::testing::TestParamInfo<TWindowCase>& info) {
                           return info.param.Language == kEnglish ? std::string("English") : std::string("Polish");
                         });

class SettingsGate : public tvx::app::testing::ProgramRoadFixture {
protected:
  // Where the settings' list shows the page's item.
  static QPoint PageItem(const TAppSettingsWnd& w, const TAppSettingsFrame* page) {
    for (int row = 0; row < w.PagesList->count(); ++row)
      if (w.PagesList->item(row)->data(Qt::UserRole).value<void*>() == page)
        return w.PagesList->visualItemRect(w.PagesList->item(row)).center();
    return {};
  }
};

// A rate left refused on one page of the settings, another page chosen, then OK: the refusal names
// the field and brings its page up, the focus in the field, and no setting is stored.
TEST_F(SettingsGate, OKRefusesATextLeftOnAPageOutOfSightWithItsPageBroughtUp) {
  auto* settings = CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  ASSERT_NE(settings, nullptr);
  auto* sales = dynamic_cast<TSettingsPageSales*>(settings->PageOfClass("TSettingsPageSales"));
  ASSERT_NE(sales, nullptr);
  const std::string iniFile = IniFile();
  const auto stored = [iniFile] { return std::to_string(Settings().TaxRate()) + "\n" + StoredSettingsText(iniFile); };
  const std::string before = stored();
  bool shown = false;
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    shown = true;
    ASSERT_TRUE(ActivateAndWait(&w));
    const auto pageItem = [&w](const TAppSettingsFrame* page) { return PageItem(w, page); };
    TDesktopUser user;
    user.ClickAt(w.PagesList->viewport(), pageItem(sales))
        .Click(sales->CBTaxRate)
        .TypeIntoFocus(QStringLiteral("abc"))
        .Press(Qt::Key_Tab)
        .ClickAt(w.PagesList->viewport(), w.PagesList->visualItemRect(w.PagesList->item(0)).center());
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    ASSERT_NE(w.GetSelectedPage(), sales) << "another page is shown";
    Fakes.Boxes->Expect(IDOK, NumberFieldCaption(sales->CBTaxRate).toStdString());
    TDesktopUser ok;
    ok.Click(w.BOK);
    EXPECT_EQ(ok.Play(), std::vector<std::string>{});
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Done()) << "OK says why it stores nothing";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.GetSelectedPage(), sales) << "the page of the field is brought up";
    EXPECT_TRUE(sales->CBTaxRate->isVisible());
    const QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && (focused == sales->CBTaxRate || sales->CBTaxRate->isAncestorOf(focused)))
        << "the focus is in the field";
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ASettings")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(stored(), before) << "no setting is stored";
}

// "Edytor tłumaczeń…" on the localization's page opens the translations' editor with a rate left
// refused on another page.
TEST_F(SettingsGate, AHelperOfAnotherPageActsWithATextRefused) {
  auto* settings = CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  ASSERT_NE(settings, nullptr);
  auto* sales = dynamic_cast<TSettingsPageSales*>(settings->PageOfClass("TSettingsPageSales"));
  auto* localization = dynamic_cast<TSettingsPageLocalization*>(settings->PageOfClass("TSettingsPageLocalization"));
  ASSERT_NE(sales, nullptr);
  ASSERT_NE(localization, nullptr);
  bool shown = false, editor = false;
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    shown = true;
    ASSERT_TRUE(ActivateAndWait(&w));
    const auto pageItem = [&w](const TAppSettingsFrame* page) { return PageItem(w, page); };
    const size_t boxes = Fakes.Boxes->Shown().size();
    TDesktopUser user;
    user.ClickAt(w.PagesList->viewport(), pageItem(sales))
        .Click(sales->CBTaxRate)
        .TypeIntoFocus(QStringLiteral("abc"))
        .Press(Qt::Key_Tab)
        .ClickAt(w.PagesList->viewport(), pageItem(localization));
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    ASSERT_FALSE(NumberFieldTakesText(sales->CBTaxRate));
    // The editor's hint comes first, then the editor; each closed by its title bar.
    Driver.ExpectModal<TBaseForm>([](TBaseForm& hint) { TGuiDriver::CloseByTitleBar(&hint); });
    Driver.ExpectModal<TBaseForm>([&](TBaseForm& opened) {
      editor = opened.inherits("TTranslatorWnd");
      TGuiDriver::CloseByTitleBar(&opened);
    });
    TGuiDriver::Click(localization->BTranslations);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes) << "nothing is refused";
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ASettings")->trigger();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(editor) << "the translations' editor opened";
}

} // namespace

// Road test: the program started as a new company with its hints on, in each GUI language; every
// window of the window catalog and every document kind's window opened as the program opens it,
// and every control in it that takes typing held to the one contract of what a user types: a
// click and a value typed replace what it held; each text of a table of what it cannot take (a
// date, letters, separators twice, a letter O for a zero, a number beyond its bounds), then the
// window's default button with its questions agreed to, keep the window open with the text and
// the focus in the control and a message naming it, and store nothing; Cancel then says nothing
// and stores nothing. A control disabled or hidden as the window opens is walked once the window
// shows it, the choices of ChoicesFirst made first as a user makes them (a box ticked, a radio
// button clicked, an item chosen, a row picked in the window a button opens), once per set where
// sets exclude each other; a grid without a line gets one as a user adds it,
// by its "Add" or by the picker its button opens, the picker's first row taken; spin boxes of
// either class are walked, those whose text is read-only (moved by their arrows alone) aside. In
// the Polish walk every control of a window then takes a value other than the one it held (a list
// of the user's entries, the seller's accounts, typed too), entered by Tab where Tab reaches it,
// else by a click; the window's default button stores them and the window opened again on what was
// stored (a document from the store) shows each value typed; a window that keeps what it takes
// elsewhere is opened and opened again where its user does (OpeningOf: from its list, through the
// window that keeps it, by the company manager), and a window that keeps nothing of it stands in
// KeepsNothing with what it does with it, read back nowhere. What a control takes is the kind
// the kit gave it as it was made (InputKindOf; a grid's cell its column's definition). A
// duplicate's date, which only a duplicate shows, is walked in the duplicate of a stored document
// of each kind that has one, made as a user makes it (its row clicked in the invoices' list, then
// the list's "Duplikat"), and in the windows that duplicate opens (WalkDuplicate); read back in the duplicate opened
// again from the store. A control that takes typing with no kind fails naming it, as does a control of a kind the walk
// does not know. Every control that fails, is not reached or does not read back what was typed is reported by window
// and control name in one list, unless it stands in the table of SkippedControls with its reason; with
// TVX_EVERY_CONTROL_VERBOSE set, the walk lists every control it checked, those the table skipped and the table's
// entries nothing needed. Every window opened from another (the kit's door, ui/kit/window_door.h) is walked on its
// road: its owner opened as a user opens it, then its button; in the Polish walk the owner's default button stores what
// the window took, and the window opened again through the owner reopened from the store shows it; a window of a road
// shown without ShowModal (a progress shown while the program works) is walked as it is shown. The mail's windows are
// read back where the mail takes what they took (ReadBackInTheMail): a compose dialog's value as its tag in the
// composer's message, the composer's values in the message a mail server on loopback took, the password as the login
// that server took. A window shown that neither the catalog, the door nor the list windows' manager made fails the
// walk. An editable combo box of free text that lists items takes, as its value other than the one it held, a beginning
// of one of its items that is itself no item (ItemPrefixFor): read back, it shows the text typed, not the item the text
// begins.
#include "app/companies/multi_company_gui.h"
#include "app/fixture/startup_fixture.h"
#include "app/fixture/testing/new_invoice.h"
#include "app/main/testing/every_control_tables.h"
#include "app/settings/app_settings_wnd_base.h"
#include "core/base/document_mail.h"
#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/settings_codepage.h"
#include "core/basics/ascii_text.h"
#include "core/basics/testing/temp_folder.h"
#include "core/data/basic_document.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/document_kinds.h"
#include "core/data/invoice_cycle.h"
#include "core/data/vindication_document.h"
#include "core/docrules/document_defaults.h"
#include "core/network/testing/stored_stock.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/multi_storage.h"
#include "features/csv/windows/csv_wnd.h"
#include "features/invoices/rules/invoice_kinds.h"
#include "features/mail/rules/testing/smtp_test_server.h"
#include "features/salesregister/windows/sales_register_format.h"
#include "features/salesregister/windows/sales_register_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/cell_typing.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/number_field.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/testing/window_commands.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/objects_frame.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/settings/settings_page.h"
#include "ui/smartlist/smart_list_editors.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

using tvx::walk::ChoicesFirst;
using tvx::walk::KeepsNothing;
using tvx::walk::OpenedFromTheirList;
using tvx::walk::OwnerChoicesFor;
using tvx::walk::SkippedCommands;
using tvx::walk::SkippedControls;
using tvx::walk::TChoice;
using tvx::walk::TChoiceWay;

// How the walk opens a catalog window: as its command opens it where the window works on what the
// command gives it (the data exchange on its list of data), else as it is.
std::function<void()> OpenerOf(const std::string& name, TBaseForm& form, QWidget* main) {
  if (name == "TCsvWndEx") return [main] { ShowCsvExchange(main); };
  return [&form] { form.ShowModal(); };
}

// Whether the text matches the pattern, a "*" of which stands for any text.
bool MatchesPattern(std::string_view text, std::string_view pattern) {
  const std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return text == pattern;
  if (text.substr(0, star) != pattern.substr(0, star)) return false;
  const std::string_view rest = pattern.substr(star + 1);
  for (std::size_t at = star; at <= text.size(); ++at)
    if (MatchesPattern(text.substr(at), rest)) return true;
  return false;
}

// The entry of the table that stands for the key, if one does: the key itself, else the longest
// pattern that matches it (the most particular reason).
std::optional<std::string> SkipEntryOf(const std::string& key) {
  const auto& table = SkippedControls();
  if (table.count(key) != 0) return key;
  std::optional<std::string> found;
  for (const auto& [entry, reason] : table)
    if (entry.find('*') != std::string::npos && MatchesPattern(key, entry) && (!found || entry.size() > found->size()))
      found = entry;
  return found;
}

// The entry of KeepsNothing that stands for the window's class, if one does.
std::optional<std::string> KeepsNothingEntryOf(const std::string& windowClass) {
  for (const auto& [entry, reason] : KeepsNothing())
    if (MatchesPattern(windowClass, entry)) return entry;
  return std::nullopt;
}

// The kinds of control that take typing, as the walk knows them.
enum class TTypingKind {
  tkNumberField, // a line edit or editable combo box made a number field
  tkDateField,   // the edit of a date frame
  tkSpinBox,     // a spin box of the kit
  tkNumberCell,  // a records grid's cell of an amount, a number, an integer
  tkDateCell,    // a records grid's date cell
  tkTableCell,   // an editable column of a table view or of a records grid, of text or of numbers
  tkFreeText,    // a line edit, an editable combo box or a memo made to take free text
};

const char* KindName(TTypingKind kind) {
  switch (kind) {
  case TTypingKind::tkNumberField: return "number field";
  case TTypingKind::tkDateField: return "date field";
  case TTypingKind::tkSpinBox: return "spin box";
  case TTypingKind::tkNumberCell: return "number cell";
  case TTypingKind::tkDateCell: return "date cell";
  case TTypingKind::tkTableCell: return "grid cell";
  case TTypingKind::tkFreeText: return "free text";
  }
  return "?";
}

// A control reached in its open window: what the user clicks, what shows the text, what holds the
// focus while it is edited, what names it in a message.
struct TReached {
  QWidget* Click = nullptr;
  std::function<QString()> Text;
  QWidget* Focus = nullptr;
  QString Caption;
  QAbstractSpinBox* Spin = nullptr;
  std::optional<QPoint> At;       // where on Click (its middle, near the right edge of a text)
  std::function<QString()> Shown; // what it shows while not edited (a grid's cell); Text when unset
};

// One control of a window that takes typing.
struct TTypingControl {
  std::string Name; // its path in the window
  TTypingKind Kind;
  bool Memo = false; // a free text of several lines: typing goes in at the caret
  TNumberKind NumberKind = TNumberKind::None;
  std::function<TReached()> Reach;        // brings it on screen in the open window; no click target when it cannot
  std::optional<TNumberRange> Range = {}; // a whole number field's bounds
  bool FreeTextCell = false;              // a grid's cell whose column takes free text
};

// The objectName path of the widget below the window: the named owners' names and its own, an
// unnamed widget by its class.
std::string PathIn(const QWidget* window, const QObject* widget) {
  std::vector<std::string> names;
  for (const QObject* o = widget; o && o != window; o = o->parent()) {
    if (!o->objectName().isEmpty())
      names.push_back(o->objectName().toStdString());
    else if (o == widget)
      names.emplace_back(o->metaObject()->className());
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

QString CleanCaption(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// The caption of the label whose buddy the control (or a frame holding it) is; empty when none.
QString LabelCaption(QWidget* window, QWidget* control) {
  for (QLabel* label : window->findChildren<QLabel*>())
    for (QWidget* w = control; w && w != window; w = w->parentWidget())
      if (label->buddy() == w) return CleanCaption(label->text());
  return {};
}

// Makes every page, tab and stacked panel holding the widget the one shown.
void BringForward(QWidget* window, QWidget* widget) {
  std::vector<QWidget*> chain;
  for (QWidget* w = widget; w && w != window; w = w->parentWidget()) chain.push_back(w);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    QWidget* w = *it;
    if (auto* page = qobject_cast<TAppSettingsFrame*>(w))
      if (auto* settings = qobject_cast<TAppSettingsWndBase*>(window)) settings->SelectPage(page);
    if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
        tabs->setCurrentWidget(w);
      else
        stack->setCurrentWidget(w);
    }
  }
  TGuiDriver::ProcessEvents();
}

bool Reachable(QWidget* widget) { return widget && widget->isVisible() && widget->isEnabled(); }

// The message boxes of the walk: each recorded, a question answered No, any other box OK.
class TRecordedBoxes : public IMessageBoxes {
public:
  int Show(QWidget*, const std::string&, const std::string& text, unsigned flags) override {
    Shown.push_back(text);
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return Agree ? IDYES : IDNO;
    case MB_OKCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    default: return IDOK;
    }
  }
  std::vector<std::string> Shown;
  bool Agree = false; // a question is answered Yes (a user storing what was typed), else No
};

// Every file dialog of the walk is cancelled.
class TCancelledFileDialogs : public IFileDialogs {
public:
  std::optional<std::string> OpenFileName(QWidget*, const std::string&, const std::string&,
                                          const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> SaveFileName(QWidget*, const std::string&, const std::string&, const std::string&,
                                          bool) override {
    return std::nullopt;
  }
  std::optional<std::string> FolderName(QWidget*, const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

// Whether a line is being added through a picker: the picker the program shows then takes its
// first row as a user picks it (RunModal), instead of being closed.
bool PickingALine = false;

// Clicks the row of the list as a user does, scrolled into view first: in its first column, or in
// the first one the list shows where it hides that.
void ClickRow(QAbstractItemView& rows, int row) {
  QModelIndex cell = rows.model()->index(row, 0);
  for (int column = 0; column < rows.model()->columnCount(); ++column) {
    const QModelIndex index = rows.model()->index(row, column);
    rows.scrollTo(index);
    if (!rows.visualRect(index).isEmpty()) {
      cell = index;
      break;
    }
  }
  rows.scrollTo(cell);
  QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(cell).center());
  TGuiDriver::ProcessEvents();
}

// Clicks the first row of the list as a user does, scrolled into view first.
void ClickFirstRow(QAbstractItemView& rows) {
  const QModelIndex first = rows.model()->index(0, 0);
  rows.scrollTo(first);
  QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(first).center());
  TGuiDriver::ProcessEvents();
}

// The first row of the list that shows the text in one of its cells; -1 when none does.
int RowShowing(const QAbstractItemView& rows, const QString& text) {
  const QAbstractItemModel* model = rows.model();
  for (int row = 0; model && row < model->rowCount(); ++row)
    for (int column = 0; column < model->columnCount(); ++column)
      if (model->data(model->index(row, column)).toString().trimmed() == text) return row;
  return -1;
}

// A picker shown while a line is added: its first row clicked and "Wybierz" clicked, as a user
// picks it; false for any other window, or a picker with nothing to pick.
bool PickedFirstRow(TBaseForm& form) {
  auto* picker = qobject_cast<TObjectListBaseWnd*>(&form);
  auto* pick = picker ? picker->findChild<QAbstractButton*>(QStringLiteral("BPick")) : nullptr;
  auto* rows =
      picker && picker->SelectResultFrame ? picker->SelectResultFrame->findChild<QAbstractItemView*>() : nullptr;
  if (!pick || !rows || !rows->model() || rows->model()->rowCount() == 0) return false;
  ClickFirstRow(*rows);
  if (!Reachable(pick)) return false;
  TGuiDriver::Click(pick);
  return true;
}
QAbstractButton* DefaultButtonOf(TBaseForm& window);

class EveryControlRoad : public tvx::app::testing::ProgramRoadFixture, public ::testing::WithParamInterface<int32_t> {
protected:
  EveryControlRoad() {
    Program.Language = GetParam();
    // The demands' and interest notes' records take a rate of their own (their rate cells editable).
    Program.Company = [](TMySettings& s) { s.SetVindicationInterestMode(Qmdataspace::imRecordRate); };
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    // A product in stock, which a line picked from the products picker takes.
    tvx::network::testing::StoreStockItem(tvx::network::testing::StoreProduct("Klej montażowy", "kg"), 1000);
    // The settings file as the program writes it whole (a hint marked as read writes it so): what
    // a window stores shows as a changed line.
    Settings().SaveToFile(IniFile());
    auto boxes = std::make_unique<TRecordedBoxes>();
    Boxes = boxes.get();
    FScriptedBoxes = KitServices().SetMessageBoxes(std::move(boxes));
    FScriptedDialogs = KitServices().SetFileDialogs(std::make_unique<TCancelledFileDialogs>());
    FRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) { RunModal(form); });
    FShownWithoutModal = std::make_unique<TShownWithoutModal>(*this);
    QCoreApplication::instance()->installEventFilter(FShownWithoutModal.get());
  }
  void TearDown() override {
    QCoreApplication::instance()->removeEventFilter(FShownWithoutModal.get());
    FShownWithoutModal.reset();
    MailServer.reset();
    TBaseForm::SetModalRunner(FRunner);
    if (FScriptedBoxes) KitServices().SetMessageBoxes(std::move(FScriptedBoxes));
    if (FScriptedDialogs) KitServices().SetFileDialogs(std::move(FScriptedDialogs));
    if (Main) {
      TGuiDriver::ProcessEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProgramRoadFixture::TearDown();
  }

  // The window a walk runs in: the script runs in the first modal window shown, or in the window
  // of the class a door's road opens from its owner (ThroughDoor); any other window it opens in
  // turn is closed (a hint by its reader, another by its title bar).
  void RunModal(TBaseForm& form) {
    TGuiDriver::ProcessEvents();
    if (!FScript || (FDepth > 0 && !OfRoad(form))) {
      if (PickingALine && PickedFirstRow(form)) return;
      if (auto* tip = dynamic_cast<THTMLTipWnd*>(&form)) {
        TGuiDriver::Click(tip->BClose);
        return;
      }
      if (FDepth > 0 && FNested) {
        auto nested = std::exchange(FNested, {});
        ActivateWindowOf(&form);
        nested(form);
        TGuiDriver::ProcessEvents();
        if (form.isVisible()) TGuiDriver::CloseByTitleBar(&form);
        return;
      }
      Opened.emplace_back(form.metaObject()->className());
      NoteUnknown(form);
      TGuiDriver::CloseByTitleBar(&form);
      return;
    }
    ++FDepth;
    auto script = std::exchange(FScript, {});
    ActivateWindowOf(&form);
    script(form);
    --FDepth;
    TGuiDriver::ProcessEvents();
    if (form.isVisible()) TGuiDriver::CloseByTitleBar(&form);
    TGuiDriver::ProcessEvents();
  }

  // A window of a road shown without ShowModal (a progress the program shows while it works), which
  // the modal runner never sees: the script runs in it as it is shown, the window left to its work.
  void RunShown(TBaseForm& form) {
    if (!FScript || FDepth == 0 || !OfRoad(form)) return;
    ++FDepth;
    auto script = std::exchange(FScript, {});
    script(form);
    --FDepth;
  }
  class TShownWithoutModal : public QObject {
  public:
    explicit TShownWithoutModal(EveryControlRoad& walk) : FWalk(walk) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show)
        if (auto* form = qobject_cast<TBaseForm*>(watched); form && form->isWindow() && !form->InModal())
          FWalk.RunShown(*form);
      return false;
    }

  private:
    EveryControlRoad& FWalk;
  };

  // Opens the window as `open` does and runs the script in it; false when no window was shown.
  bool InWindow(const std::function<void()>& open, std::function<void(TBaseForm&)> script) {
    bool shown = false;
    FScript = [&shown, script = std::move(script)](TBaseForm& form) {
      shown = true;
      script(form);
    };
    open();
    FScript = {};
    TGuiDriver::ProcessEvents();
    return shown;
  }

  // What the store, the settings and their files hold, a line each: unchanged when nothing was
  // stored. Taken before and after every value typed, so built as one text: the settings as their
  // file's bytes, the lines that are no value a user typed left out as they are read.
  std::string StoredText() const {
    std::string state;
    for (uint16_t type = 1; type < 200; ++type) {
      try {
        const uint32_t count = Dbstorage::DBStorage().Count(static_cast<TObjectType>(type));
        state += "objects of type " + std::to_string(type) + ": " + std::to_string(count) + "\n";
      } catch (...) {
      }
    }
    std::ostringstream settings;
    Settings().SaveToStream(settings);
    AppendStoredLines(state, "settings: ", settings.str());
    // The settings file line by line, the storage file as a whole.
    QFile ini(QString::fromStdString(IniFile()));
    if (ini.open(QIODevice::ReadOnly)) {
      const QByteArray bytes = ini.readAll();
      AppendStoredLines(state, "settings file: ", std::string_view(bytes.constData(), bytes.size()));
    }
    QFile data(QString::fromStdString(DataFile()));
    state += "storage file: " +
             (data.open(QIODevice::ReadOnly) ? QString::number(qHash(data.readAll())).toStdString() : "none") + "\n";
    return state;
  }
  // The same, a line each, in the program's text.
  std::vector<std::string> StoredState() const { return StoredLines(StoredText()); }
  static std::vector<std::string> StoredLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      lines.push_back(SettingsBytesToUtf8(text.substr(at, end - at)));
      at = end + 1;
    }
    return lines;
  }
  // The lines of a settings text but those that are no value a user typed: the settings' creation
  // time follows the clock, a hint shown is marked as read, and a window's place is kept.
  static void AppendStoredLines(std::string& state, std::string_view prefix, std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('\n', at), text.size());
      std::string_view line = text.substr(at, end - at);
      at = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.rfind("CreationDateTime=", 0) == 0 || line.find("Hint=") != std::string_view::npos || WindowsPlace(line))
        continue;
      state += prefix;
      state += line;
      state += '\n';
    }
  }

  // A window's place, which every close keeps (Cancel's too), and the empty line that parts its
  // section from the others: no value a user typed.
  // Read for every line of the settings after every value typed: plain comparisons, which a regular
  // expression under the sanitizers would make the walk's main cost.
  static bool WindowsPlace(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line == "[WINDOWS]") return true;
    for (const std::string_view key : {".Left=", ".Top=", ".Width=", ".Height="})
      if (line.find(key) != std::string_view::npos) return true;
    return false;
  }

  std::vector<TTypingControl> TypingControls(QWidget& window,
                                             std::vector<std::pair<std::string, std::string>>& problems);
  // How many sets of choices the window's class has (one where it has none).
  static std::size_t ChoiceSets(const std::string& windowClass) {
    return std::max<std::size_t>(1, ChoicesFirst().count(windowClass));
  }
  // What ThroughDoor does besides opening the window of the road: with Store, the owner's default
  // button stores what the window took (its questions agreed to); Id is the document stored, on
  // which a later visit opens the owner again from the store.
  struct TDoorVisit {
    bool Store = false;
    uint32_t Id = 0;
  };
  std::function<void()> ThroughDoor(const std::string& className, std::shared_ptr<TDoorVisit> visit = {});
  // How the Polish walk opens a window of a road again on what it stored (the visit's): through
  // its road again, or where its user finds what a window that opens on a new object each time
  // stored (a payment in the payments of the stored invoice).
  std::function<void()> ReopenThroughDoor(const std::string& className, const std::shared_ptr<TDoorVisit>& visit);
  // The road from a list to the window one of its rows opens, as a user takes it: the row clicked,
  // then the list window's button of the name, or its action of that name where it has no such
  // button; the script runs in the window of the class it opens. False when the list has no such
  // row, or the button or the action is not reached.
  bool OpenListedRow(TBaseForm& list, QAbstractItemView& rows, int row, const QString& opener,
                     const std::string& windowClass, std::function<void(TBaseForm&)> script);
  // Whether the newest row of a product's stock history shows the change and the day typed into the
  // stock change's window that stored it (a stored change shows them disabled).
  void HistoryShowsTheChange(const QAbstractItemView& rows);
  // Whether the templates' list of the window lists the name the new template's window took last.
  void ListsTheNewTemplate(const TBaseForm& templates);
  void OpenOwner(const TWindowRoad& road, std::function<void(TBaseForm&)> script,
                 const std::shared_ptr<TDoorVisit>& visit);
  void PrepareOwner(TBaseForm& owner, const TWindowRoad& road);
  // Makes the owner's choices the window of the road needs (OwnerChoicesFor).
  void ChooseInOwner(TBaseForm& owner, const std::string& className);
  // Whether the window is the one of the road FScript waits for: of the door, of the catalog, or a
  // document kind's window of that class.
  bool OfRoad(const TBaseForm& form) const {
    if (FScriptFor.empty()) return false;
    const QWidget* window = IsDoorWindowRegistered(FScriptFor) ? DoorWindow(FScriptFor) : CatalogWindow(FScriptFor);
    if (window) return window == &form;
    if (FScriptFor != form.metaObject()->className()) return false;
    for (const Qmdataspace::TDocumentKind kind : Qmdataspace::kDocumentKinds)
      if (AppServices().DocumentWindow(kind) == &form) return true;
    return false;
  }
  // A window shown that neither the catalog, the door, the list windows' manager nor a document
  // kind made.
  void NoteUnknown(const TBaseForm& form) {
    if (IsCatalogWindow(&form) || IsDoorWindow(&form)) return;
    // The kit's own calendar, which a date field's button opens.
    if (dynamic_cast<const TCalendarWnd*>(&form)) return;
    if (const auto* list = dynamic_cast<const TObjectListBaseWnd*>(&form); list && XDI().FindFormData(list)) return;
    for (const Qmdataspace::TDocumentKind kind : Qmdataspace::kDocumentKinds)
      if (AppServices().DocumentWindow(kind) == &form) return;
    Unknown.insert(form.metaObject()->className());
  }
  void Walk(const std::string& windowName, const std::function<void()>& open);
  // The settings' read back stores the single interest rate its choices pick: the company's
  // record rates taken again, so that the documents walked next open with their rate cells.
  void KeepRecordRates() {
    Settings().SetVindicationInterestMode(Qmdataspace::imRecordRate);
    Settings().SaveToFile(IniFile());
  }
  // What a window keeps elsewhere than the store and the settings, a line each (a register made,
  // the company manager's list); none for a window that keeps what it takes there.
  using TKeptElsewhere = std::function<std::vector<std::string>()>;
  // Makes the choices of the set in use (FChoiceSet) of the window's class, as a user makes them.
  void ChooseFirst(QWidget& window);
  // The button's item named: chosen in the combo box beside it where the box lists it, else
  // added by the button, the name typed into the window it opens.
  void NameOrChoose(QAbstractButton& button, const QString& name);
  void ReadBack(const std::string& windowName, const std::function<void()>& open, const std::function<void()>& reopen,
                const TKeptElsewhere& elsewhere = {});
  // One read back with the set of choices in use; the window's class.
  std::string ReadBackOnce(const std::string& windowName, const std::function<void()>& open,
                           const std::function<void()>& reopen, const TKeptElsewhere& elsewhere);
  // How the Polish walk opens a window of the catalog to read back what it keeps: where it keeps it.
  struct TOpening {
    std::function<void()> Walk;   // for the typing and the refusals
    std::function<void()> Open;   // for the values typed and stored
    std::function<void()> Reopen; // on what was stored
    TKeptElsewhere Elsewhere = {};
  };
  TOpening OpeningOf(TBaseForm& form);
  void CheckControl(TBaseForm& window, const std::string& windowName, const TTypingControl& control);
  // The twin of the controls' walk for the window's commands: a text left refused in its first
  // number or date field, every command it shows that stores or outputs clicked (its buttons, its
  // menus' items chosen), each must refuse it, naming the field, and store, open and output nothing;
  // every command shown must be connected with its kind declared, and every button that acts must
  // act with the text refused, refusing nothing and storing nothing.
  void CheckCommands(TBaseForm& window, const std::string& windowName, const std::vector<TTypingControl>& controls);
  void Fail(const std::string& key, const std::string& what) {
    Failures[key].push_back(what);
    if (what.find("not reached") != std::string::npos) NotReached.push_back(key);
  }

  TRecordedBoxes* Boxes = nullptr;
  std::vector<std::string> Opened;
  std::map<std::string, std::vector<std::string>> Failures;        // by "WINDOW/CONTROL"
  std::map<std::string, std::vector<std::string>> CommandFailures; // by "WINDOW/COMMAND"
  std::size_t CommandsClicked = 0;
  std::vector<std::string> Walked;     // "WINDOW/CONTROL (kind)" of every control checked
  std::vector<std::string> NotReached; // hidden or disabled as the window opens
  std::vector<std::string> NotOpened;
  int FObjectsStored = 0;                        // the objects a road stored, each named by its number
  std::map<std::string, std::string> DoorMisses; // why a road opened no window, by its class
  std::set<std::string> Unknown;                 // the classes of windows shown made outside the catalog and the door

private:
  std::unique_ptr<IMessageBoxes> FScriptedBoxes;
  std::unique_ptr<IFileDialogs> FScriptedDialogs;
  TBaseForm::TModalRunner FRunner;
  std::function<void(TBaseForm&)> FScript;
  std::string FScriptFor; // the class of the window opened from another one that runs FScript
  int FDepth = 0;
  std::size_t FChoiceSet = 0;              // the set of choices of ChoicesFirst made as a window opens
  std::function<void(TBaseForm&)> FNested; // runs in the next window the walked window opens
  std::unique_ptr<TShownWithoutModal> FShownWithoutModal;

public:
  // The pattern of the controls a walk and a read back take (MatchesPattern): a window walked
  // already whose other controls a later opening shows the same. When empty, all but those of a
  // duplicate's date, which a duplicate of a stored document alone shows (WalkDuplicate).
  std::string OnlyControls;
  bool WalkedHere(const std::string& control) const {
    return OnlyControls.empty() ? !MatchesPattern(control, "*DuplicateFrame/*") : MatchesPattern(control, OnlyControls);
  }
  // Opens the owner of a document kind's road in place of a new document (WalkDuplicate); its id.
  std::function<uint32_t()> OwnerDocument;
  // A duplicate of a stored document of the kind, walked and read back in its own controls alone.
  void WalkDuplicate(Qmdataspace::TDocumentKind kind, bool readBack);
  // The stored document of the kind, loaded afresh from the store, shown in its kind's window with
  // the script given to run in it; nothing when the store holds none of the id.
  void ShowStoredDocument(Qmdataspace::TDocumentKind kind, uint32_t id, std::function<void(TBaseForm&)> script = {});
  // The window of the road read back: stored through its owner, each set of choices on a document of
  // its own stored new as by the first, then opened again where it keeps what it took.
  void ReadBackThroughDoor(const std::string& windowName, const std::string& className);

public:
  // Clicks the button and, in the window it opens, types the text and clicks its default button;
  // false when no window took it.
  bool AddedByButton(QAbstractButton& button, const QString& text) {
    bool taken = false;
    FNested = [&](TBaseForm& dialog) {
      if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &dialog) return;
      UserTypes(text);
      QAbstractButton* ok = DefaultButtonOf(dialog);
      taken = ok && TGuiDriver::Click(ok);
    };
    TGuiDriver::Click(&button);
    FNested = {};
    return taken;
  }

  // The mail of the walk: a server on loopback that takes what the composer sends, the account's
  // login its own; the password the walk types where it is asked is the one the server wants.
  static constexpr const char* kMailLogin = "walk";
  static constexpr const char* kMailPassword = "Walk-SMTP-4721";
  static constexpr const char* kMailRecipient = "odbiorca.walk@example.com";
  std::unique_ptr<tvx::mail::testing::TSmtpTestServer> MailServer;
  // The e-mail settings pointed at the server (started once), as a user sets up the account, with
  // no password kept by the settings; the password given once in the run kept (KeepMailPassword).
  void SendMailToTheTestServer();
  // The password the run keeps once the user gave it, which every later message is sent with.
  static void KeepMailPassword() {
    tvx::TOutputSecrets& secrets = tvx::OutputSecrets();
    secrets.SmtpPassword = kMailPassword;
    secrets.SmtpLogin = kMailLogin;
    secrets.SmtpHost = "localhost";
  }
  // The composer's Send on the road of a window it opens: a recipient and a subject where the
  // document gives none; the password asked where the road needs it, else the one kept.
  void PrepareComposer(TBaseForm& composer, const TWindowRoad& road);
  // The messages the server took so far.
  int MessagesTaken() const {
    int taken = 0;
    while (MailServer && !MailServer->Message(taken + 1).empty()) ++taken;
    return taken;
  }
  // Reads back where the mail takes it what a window of the mail took, in place of opening it again:
  // a compose dialog's value as its tag in the composer's message, the composer's values in the
  // message the server took, the password as the one the server was given; false for any other
  // window.
  bool ReadBackInTheMail(const std::string& windowName, const std::string& className);
  // Types into each control of the window that takes typing a value it takes, other than the one it
  // holds (the text `valueOf` gives, when it gives one), as a user replaces what a field holds; the
  // controls and the values typed.
  std::vector<std::pair<TTypingControl, QString>>
  TypedIntoEach(TBaseForm& window, const std::function<QString(const TTypingControl&)>& valueOf);
  void ReadBackInTheComposersMessage(const std::string& windowName, const std::string& className, const QString& tag);
  void ReadBackInTheMessageSent(const std::string& windowName);
  void ReadBackAtTheServer(const std::string& windowName);
};

// The row of the window's list that shows the text, clicked; false when none does.
bool ClickedRowShowing(QWidget& window, const QString& text) {
  for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
    QAbstractItemModel* model = view->model();
    if (!model || !Reachable(view)) continue;
    for (int row = 0; row < model->rowCount(); ++row)
      for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex index = model->index(row, column);
        if (model->data(index).toString() != text) continue;
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        TGuiDriver::ProcessEvents();
        return true;
      }
  }
  return false;
}

// Whether the frame of the control shows the text in a field of its own: a pick made already (a
// currency picked again takes its current rate over the one the window holds).
bool FrameShows(const QWidget& control, const QString& text) {
  const QWidget* frame = control.parentWidget();
  if (!frame) return false;
  const QList<QLineEdit*> fields = frame->findChildren<QLineEdit*>();
  return std::any_of(fields.begin(), fields.end(), [&text](const QLineEdit* field) { return field->text() == text; });
}

void EveryControlRoad::ChooseFirst(QWidget& window) {
  const auto [first, last] = ChoicesFirst().equal_range(window.metaObject()->className());
  if (first == last) return;
  auto set = first;
  for (std::size_t i = 0; i < FChoiceSet && std::next(set) != last; ++i) ++set;
  for (const TChoice& choice : set->second) {
    const std::size_t slash = choice.Control.find('/');
    const QString frame =
        slash == std::string::npos ? QString() : QString::fromStdString(choice.Control.substr(0, slash));
    const QString name =
        QString::fromStdString(slash == std::string::npos ? choice.Control : choice.Control.substr(slash + 1));
    for (QWidget* control : window.findChildren<QWidget*>(name)) {
      if (control->window() != &window) continue;
      if (!frame.isEmpty() && (!control->parentWidget() || control->parentWidget()->objectName() != frame)) continue;
      BringForward(&window, control);
      if (!Reachable(control)) continue;
      if (!choice.Shows.empty()) {
        const QList<QWidget*> shown = window.findChildren<QWidget*>(QString::fromStdString(choice.Shows));
        if (std::any_of(shown.begin(), shown.end(), [](const QWidget* w) { return w->isVisible(); })) continue;
      }
      auto* button = qobject_cast<QAbstractButton*>(control);
      auto* combo = qobject_cast<QComboBox*>(control);
      switch (choice.Way) {
      case TChoiceWay::cwTick:
      case TChoiceWay::cwUntick:
        if (button && button->isChecked() != (choice.Way == TChoiceWay::cwTick)) TGuiDriver::Click(button);
        break;
      case TChoiceWay::cwClick:
        if (button) TGuiDriver::Click(button);
        break;
      case TChoiceWay::cwItem:
        if (combo && combo->currentIndex() != choice.Item) UserChoosesItem(combo, choice.Item);
        break;
      case TChoiceWay::cwPick:
        if (!button || FrameShows(*control, choice.Pick)) break;
        FNested = [&choice](TBaseForm& dialog) {
          if (!ClickedRowShowing(dialog, choice.Pick)) return;
          if (QAbstractButton* take = DefaultButtonOf(dialog)) TGuiDriver::Click(take);
        };
        TGuiDriver::Click(button);
        FNested = {};
        break;
      case TChoiceWay::cwName:
        if (button) NameOrChoose(*button, choice.Pick);
        break;
      case TChoiceWay::cwType:
        UserClicks(control);
        UserPresses(Qt::Key_A, control, Qt::ControlModifier);
        UserTypes(choice.Pick, control);
        UserPresses(Qt::Key_Tab, control); // on to the next field, as the change typed is left
        break;
      }
    }
  }
  TGuiDriver::ProcessEvents();
}

void EveryControlRoad::NameOrChoose(QAbstractButton& button, const QString& name) {
  if (QWidget* frame = button.parentWidget())
    for (QComboBox* box : frame->findChildren<QComboBox*>())
      if (const int item = box->findText(name); item >= 0 && Reachable(box)) {
        if (box->currentIndex() != item) UserChoosesItem(box, item);
        return;
      }
  AddedByButton(button, name);
}

// Whether the widget belongs to the window itself (not to a window it owns).
bool OfWindow(const QWidget* window, const QWidget* widget) { return widget->window() == window; }

// Whether the widget is part of another control the walk reaches as a whole (a spin box's or a
// combo box's line edit, a date cell's edit, a grid's row or its editor).
bool PartOfControl(const QWidget* widget) {
  for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const TSmartListBar*>(p) || qobject_cast<const QAbstractItemView*>(p) ||
        qobject_cast<const TSmartListDateFrame*>(p))
      return true;
  return false;
}

// Clicks the button that adds a line, a picker it opens taking its first row.
void AddLineBy(QAbstractButton* button) {
  if (!Reachable(button)) return;
  PickingALine = true;
  TGuiDriver::Click(button);
  PickingALine = false;
  TGuiDriver::ProcessEvents();
}

// The button by which a user adds a line to a grid of the frame: a records frame's "Add" where it
// shows one, else the button that takes a line's product from a picker (the item grid's "Dodaj z
// listy…", the goods notes' "Dodaj z magazynu…", a receipt's fiscal products).
QAbstractButton* LineAdderOf(QWidget& frame) {
  if (auto* records = qobject_cast<TObjectsFrame*>(&frame); records && Reachable(records->BAdd)) return records->BAdd;
  for (const char* name : {"BAddFromList", "BInventory", "BAddFiscal"})
    for (QAbstractButton* button : frame.findChildren<QAbstractButton*>(QString::fromLatin1(name)))
      if (Reachable(button)) return button;
  return nullptr;
}
void AddLineTo(QWidget& frame) { AddLineBy(LineAdderOf(frame)); }

// The smart list's first row, one added as a user adds it when it has none (AddLineTo).
TSmartListItem* FirstRow(TSmartListView* list) {
  if (list->Items().Count() == 0) {
    for (QWidget* p = list->parentWidget(); p; p = p->parentWidget())
      if (auto* frame = qobject_cast<TObjectsFrame*>(p)) {
        AddLineTo(*frame);
        break;
      }
  }
  TGuiDriver::ProcessEvents();
  return list->Items().Count() > 0 ? list->Items()[0] : nullptr;
}

// Each item grid of the window without a line gets one as a user adds it, before the window's
// controls are listed: a line added makes widgets and drops others.
void AddItemGridLines(QWidget& window) {
  std::vector<QPointer<QAbstractItemView>> tables;
  for (QAbstractItemView* table : window.findChildren<QAbstractItemView*>())
    if (OfWindow(&window, table) && !qobject_cast<TSmartListView*>(table)) tables.emplace_back(table);
  for (const QPointer<QAbstractItemView>& table : tables)
    if (table && table->model() && table->model()->rowCount() == 0 && table->parentWidget())
      AddLineTo(*table->parentWidget());
}

// A spin box's value and bounds, whatever its class (whole or decimal); none for a class the walk
// does not know.
struct TSpinState {
  double Value = 0;
  double Minimum = 0;
  double Maximum = 0;
  int Decimals = 0;
  QString Clean; // its text without a prefix or a suffix
};
std::optional<TSpinState> SpinOf(const QAbstractSpinBox* box) {
  if (const auto* whole = qobject_cast<const QSpinBox*>(box))
    return TSpinState{double(whole->value()), double(whole->minimum()), double(whole->maximum()), 0,
                      whole->cleanText()};
  if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(box))
    return TSpinState{decimal->value(), decimal->minimum(), decimal->maximum(), decimal->decimals(),
                      decimal->cleanText()};
  return std::nullopt;
}
// The text a user types for the value into the spin box.
QString SpinText(const QAbstractSpinBox* box, double value, int decimals) {
  return decimals == 0 ? QString::number(static_cast<long long>(value)) : box->locale().toString(value, 'f', decimals);
}

// A count (a size, a number of copies, a speed, a denominator) says the bounds it takes, so that
// a number beyond them is refused naming them instead of being stored as another.
constexpr const char* kUnbounded = "a count field without its bounds";
bool Unbounded(const QWidget* field) {
  return NumberFieldKind(field) == TNumberKind::Count && !NumberFieldRange(field);
}

bool IsNumberColumn(TDataType type) { return type == dtInt || type == dtFloat || type == dtCurr; }
bool IsDateColumn(TDataType type) { return type == dtDate || type == dtDateTime; }

std::vector<TTypingControl>
EveryControlRoad::TypingControls(QWidget& window, std::vector<std::pair<std::string, std::string>>& problems) {
  std::vector<TTypingControl> controls;
  QWidget* const w = &window;
  AddItemGridLines(window);
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    if (!OfWindow(w, widget)) continue;
    QPointer<QWidget> guarded(widget);
    const std::string path = PathIn(w, widget);
    // The records grids: their columns, in the first row.
    if (auto* list = qobject_cast<TSmartListView*>(widget)) {
      QPointer<TSmartListView> view(list);
      for (int column = 0; column < list->Columns().Count(); ++column) {
        TSmartListColumn* col = list->Columns()[column];
        if (!col->Editable || col->DataType() == dtBool || col->DataType() == dtCheck || col->DataType() == dtActions ||
            col->DataType() == dtBitSet || col->EditMode == emComboList || col->EditMode == emCheckBox)
          continue;
        const std::string name = path + "[" + std::to_string(column) + "]";
        // What the column takes follows from its definition.
        const TInputKind input = col->InputKind();
        if (input == TInputKind::None) {
          problems.emplace_back(name, "a records grid's column that takes typing with no kind");
          continue;
        }
        const TTypingKind kind = input == TInputKind::Date ? TTypingKind::tkDateCell
                                 : input == TInputKind::Number && IsNumberColumn(col->DataType())
                                     ? TTypingKind::tkNumberCell
                                     : TTypingKind::tkTableCell;
        controls.push_back({name, kind, col->DataType() == dtText, TNumberKind::None, [w, view, column] {
                              TReached reached;
                              if (!view) return reached;
                              BringForward(w, view);
                              TSmartListItem* row = FirstRow(view);
                              TSmartListCell* cell = row ? row->Cells(column) : nullptr;
                              if (!cell || !cell->Editable()) return reached;
                              reached.Caption = QString::fromStdString(cell->Column()->Caption());
                              reached.Shown = [view, column] {
                                if (!view || view->Items().Count() == 0) return QString();
                                const TSmartValue& value = view->Items()[0]->Values(column);
                                if (IsDateColumn(view->Columns()[column]->DataType()))
                                  return QString::fromStdString(DateToStrRegional(ValueToDouble(value)));
                                return QString::fromStdString(ValueToText(value));
                              };
                              if (view->NavigationMode() == nmGrid) {
                                // A cell drawn on its row: a click selects it, what is typed starts its
                                // editor.
                                cell->ScrollIntoView();
                                reached.Click = row->Bar();
                                reached.At = cell->Rect().center();
                                reached.Focus = row->Bar();
                                reached.Text = [view, column] {
                                  TSmartListCell* edited =
                                      view->Items().Count() > 0 ? view->Items()[0]->Cells(column) : nullptr;
                                  QWidget* control = edited ? edited->Control() : nullptr;
                                  if (auto* date = qobject_cast<TSmartListDateFrame*>(control))
                                    return date->EDate->text();
                                  QLineEdit* edit = control ? CellLineEdit(control) : nullptr;
                                  return edit ? edit->text() : QString();
                                };
                                return reached;
                              }
                              if (!cell->Control()) return reached;
                              QWidget* control = cell->Control();
                              reached.Focus = control;
                              if (auto* date = qobject_cast<TSmartListDateFrame*>(control)) {
                                reached.Click = date->DatePanel;
                                reached.Text = [date] { return date->EDate->text(); };
                                return reached;
                              }
                              QLineEdit* edit = CellLineEdit(control);
                              if (!edit) return reached;
                              reached.Click = edit;
                              reached.Text = [edit] { return edit->text(); };
                              return reached;
                            }});
        controls.back().FreeTextCell = input == TInputKind::FreeText;
      }
      continue;
    }
    if (PartOfControl(widget)) continue;
    if (auto* table = qobject_cast<QAbstractItemView*>(widget)) {
      QAbstractItemModel* model = table->model();
      if (!model || model->rowCount() == 0) continue;
      for (int column = 0; column < model->columnCount(); ++column) {
        if (!(model->flags(model->index(0, column)) & Qt::ItemIsEditable)) continue;
        const std::string name = path + "[" + std::to_string(column) + "]";
        // What the column takes, as its model gives it from the column's definition.
        const TInputKind input = InputKindOf(model->index(0, column));
        if (input != TInputKind::FreeText && input != TInputKind::Number) {
          problems.emplace_back(name, input == TInputKind::None
                                          ? "a table's column that takes typing with no kind"
                                          : "a table's date column, which the walk does not know");
          continue;
        }
        QPointer<QAbstractItemView> view(table);
        controls.push_back({name, TTypingKind::tkTableCell, false, TNumberKind::None,
                            [w, view, column] {
                              TReached reached;
                              if (!view) return reached;
                              BringForward(w, view);
                              if (!Reachable(view)) return reached;
                              const QModelIndex index = view->model()->index(0, column);
                              view->setCurrentIndex(index);
                              // The table's messages name the kind of value a column takes, not the column.
                              reached.Click = view->viewport();
                              reached.At = view->visualRect(index).center();
                              reached.Focus = view;
                              reached.Shown = [view, column] {
                                return view && view->model()->rowCount() > 0
                                           ? view->model()->data(view->model()->index(0, column)).toString()
                                           : QString();
                              };
                              reached.Text = [view] {
                                auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                                return edit && view->isAncestorOf(edit) ? edit->text() : QString();
                              };
                              return reached;
                            },
                            std::nullopt, /*FreeTextCell=*/input == TInputKind::FreeText});
      }
      continue;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
      // A spin box whose text is read-only is moved by its arrows alone and takes no typing.
      if (spin->isReadOnly() || (spin->findChild<QLineEdit*>() && spin->findChild<QLineEdit*>()->isReadOnly()))
        continue;
      if (!SpinOf(spin)) {
        problems.emplace_back(path, std::string("a spin box of a class the walk does not know (") +
                                        spin->metaObject()->className() + ")");
        continue;
      }
      if (InputKindOf(spin) != TInputKind::Number) {
        problems.emplace_back(path, "a spin box with no kind: made outside the kit's makers");
        continue;
      }
      QPointer<QAbstractSpinBox> box(spin);
      controls.push_back({path, TTypingKind::tkSpinBox, false, TNumberKind::None, [w, box] {
                            TReached reached;
                            if (!box) return reached;
                            BringForward(w, box);
                            if (!Reachable(box)) return reached;
                            reached.Click = box->findChild<QLineEdit*>();
                            reached.Focus = box;
                            reached.Spin = box;
                            reached.Caption = LabelCaption(w, box);
                            reached.Text = [box] { return box->text(); };
                            return reached;
                          }});
      continue;
    }
    const auto field = [w, guarded](QWidget* edit) {
      return [w, guarded, edit = QPointer<QWidget>(edit)] {
        TReached reached;
        if (!guarded || !edit) return reached;
        BringForward(w, guarded);
        if (!Reachable(guarded) || !Reachable(edit)) return reached;
        reached.Click = guarded;
        if (auto* area = qobject_cast<QAbstractScrollArea*>(guarded.data())) reached.Click = area->viewport();
        reached.Focus = guarded;
        reached.Caption =
            NumberFieldKind(guarded) != TNumberKind::None ? NumberFieldCaption(guarded) : LabelCaption(w, guarded);
        if (auto* line = qobject_cast<QLineEdit*>(edit.data()))
          reached.Text = [line] { return line->text(); };
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(edit.data()))
          reached.Text = [memo] { return memo->toPlainText(); };
        else if (auto* rich = qobject_cast<QTextEdit*>(edit.data()))
          reached.Text = [rich] { return rich->toPlainText(); };
        return reached;
      };
    };
    // What the control takes, as the kit's maker of its kind made it.
    const TInputKind input = InputKindOf(widget);
    const auto noKind = [widget](const char* what) {
      return std::string(what) + " with no kind: made outside the kit's makers (" + widget->metaObject()->className() +
             ")";
    };
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
      if (!combo->isEditable() || !combo->lineEdit()) continue;
      if (input == TInputKind::Number) {
        if (Unbounded(combo)) problems.emplace_back(path, kUnbounded);
        controls.push_back({path, TTypingKind::tkNumberField, false, NumberFieldKind(combo), field(combo->lineEdit()),
                            NumberFieldRange(combo)});
        continue;
      }
      if (input == TInputKind::FreeText) {
        controls.push_back({path, TTypingKind::tkFreeText, false, TNumberKind::None, field(combo->lineEdit())});
        continue;
      }
      problems.emplace_back(path, noKind("an editable combo box"));
      continue;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      if (edit->isReadOnly() && input != TInputKind::Date) continue;
      if (input == TInputKind::Date) {
        controls.push_back({path, TTypingKind::tkDateField, false, TNumberKind::None, field(edit)});
        continue;
      }
      if (input == TInputKind::Number) {
        if (Unbounded(edit)) problems.emplace_back(path, kUnbounded);
        controls.push_back(
            {path, TTypingKind::tkNumberField, false, NumberFieldKind(edit), field(edit), NumberFieldRange(edit)});
        continue;
      }
      if (input == TInputKind::FreeText) {
        controls.push_back({path, TTypingKind::tkFreeText, false, TNumberKind::None, field(edit)});
        continue;
      }
      problems.emplace_back(path, noKind("a line edit"));
      continue;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
      if (memo->isReadOnly()) continue;
      if (input == TInputKind::FreeText) {
        controls.push_back({path, TTypingKind::tkFreeText, true, TNumberKind::None, field(memo)});
        continue;
      }
      problems.emplace_back(path, noKind("a memo"));
      continue;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
      if (rich->isReadOnly()) continue;
      if (input == TInputKind::FreeText) {
        controls.push_back({path, TTypingKind::tkFreeText, true, TNumberKind::None, field(rich)});
        continue;
      }
      problems.emplace_back(path, noKind("a text editor"));
      continue;
    }
    // Any other control the user may enter takes no typing the walk knows: it must be one of
    // the kinds that take none.
    if (!(widget->focusPolicy() & Qt::ClickFocus) && !(widget->focusPolicy() & Qt::TabFocus)) continue;
    // A frame of controls is walked through its controls.
    if (!widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) continue;
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) || qobject_cast<QTabBar*>(widget) ||
        qobject_cast<QScrollBar*>(widget) || qobject_cast<QLabel*>(widget) || qobject_cast<QHeaderView*>(widget) ||
        qobject_cast<TSmartListBar*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
        qobject_cast<TBaseForm*>(widget))
      continue;
    problems.emplace_back(path, std::string("a control of a kind the walk does not know (") +
                                    widget->metaObject()->className() + ")");
  }
  return controls;
}

// A value the control takes, and one it cannot take.
struct TTypedValues {
  QString Valid;
  QString Invalid;
  std::vector<QString> More = {}; // the other texts it cannot take
};

TTypedValues ValuesFor(TTypingKind kind, TNumberKind number) {
  switch (kind) {
  case TTypingKind::tkDateField:
  case TTypingKind::tkDateCell: return {QStringLiteral("15.11.2026"), QStringLiteral("31.11.2026")};
  case TTypingKind::tkNumberCell:
  case TTypingKind::tkTableCell: return {QStringLiteral("12"), QStringLiteral("1,2,3")};
  case TTypingKind::tkSpinBox: return {{}, QStringLiteral("x")};
  case TTypingKind::tkFreeText: return {QStringLiteral("Abc"), {}};
  case TTypingKind::tkNumberField: break;
  }
  switch (number) {
  case TNumberKind::Amount: return {QStringLiteral("12,50"), QStringLiteral("12,5x")};
  case TNumberKind::Price: return {QStringLiteral("3,20"), QStringLiteral("3,2x")};
  case TNumberKind::Quantity: return {QStringLiteral("2"), QStringLiteral("2x")};
  case TNumberKind::Count: return {QStringLiteral("3"), QStringLiteral("3x")};
  case TNumberKind::Whole: return {QStringLiteral("-3"), QStringLiteral("3x")};
  case TNumberKind::Rate: return {QStringLiteral("4,3210"), QStringLiteral("4,32x")};
  case TNumberKind::Percent: return {QStringLiteral("5"), QStringLiteral("5x")};
  case TNumberKind::TaxRate: return {QStringLiteral("8"), QStringLiteral("8x")};
  case TNumberKind::InterestRate: return {QStringLiteral("11,5"), QStringLiteral("11,5x")};
  case TNumberKind::PositiveQuantity: return {QStringLiteral("2"), QStringLiteral("2x")};
  case TNumberKind::PositivePrice: return {QStringLiteral("3,20"), QStringLiteral("3,2x")};
  case TNumberKind::None: break;
  }
  return {QStringLiteral("1"), QStringLiteral("abc")};
}

// A number its kind cannot keep as typed: an amount's third decimal (a thousands point to a Polish
// user), a percentage or an interest rate past its bound, more digits than a quantity or a rate
// keeps, zero or below where the kind takes a number above zero; none for a whole number (its
// bounds are tried).
std::optional<QString> BeyondTheKind(TNumberKind number) {
  switch (number) {
  case TNumberKind::Amount: return QStringLiteral("12.345");
  case TNumberKind::Price: return QStringLiteral("0,00005");
  case TNumberKind::Quantity: return QString(20, QLatin1Char('9'));
  case TNumberKind::Rate: return QStringLiteral("0");
  case TNumberKind::Percent:
  case TNumberKind::TaxRate: return QStringLiteral("150");
  case TNumberKind::InterestRate: return QStringLiteral("1001");
  case TNumberKind::PositiveQuantity:
  case TNumberKind::PositivePrice: return QStringLiteral("-5");
  case TNumberKind::Count:
  case TNumberKind::Whole:
  case TNumberKind::None: break;
  }
  return std::nullopt;
}

// The window's default button, where it shows one.
// The window's default button; in a window without one, its button that takes the window's texts
// first (its Save or OK).
QAbstractButton* DefaultButtonOf(TBaseForm& window) {
  if (QPushButton* button = window.DefaultButton(); Reachable(button)) return button;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->window() == &window && window.AcceptsWindow(button) && Reachable(button)) return button;
  return nullptr;
}

bool HasFocusIn(const QWidget* control) {
  const QWidget* focused = QApplication::focusWidget();
  return focused && control && (focused == control || control->isAncestorOf(focused));
}

void ClickAt(const TReached& reached) {
  ActivateWindowOf(reached.Click);
  if (reached.At) {
    QTest::mouseClick(reached.Click, Qt::LeftButton, {}, *reached.At);
    TGuiDriver::ProcessEvents();
    return;
  }
  UserClicks(reached.Click);
}

// Types the text key by key into the focused widget; false, typing nothing, when none has the focus.
bool Typed(const QString& text) {
  if (!QApplication::focusWidget()) return false;
  UserTypes(text);
  return true;
}

// Presses the key on the focused widget, if one has the focus.
void Pressed(Qt::Key key) {
  if (QApplication::focusWidget()) UserPresses(key);
}

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

void EveryControlRoad::CheckControl(TBaseForm& window, const std::string& windowName, const TTypingControl& control) {
  const std::string key = std::string(window.metaObject()->className()) + "/" + control.Name;
  const auto fail = [&](const std::string& what) {
    Failures[key].push_back(windowName + " (" + KindName(control.Kind) + "): " + what);
  };
  TReached reached = control.Reach();
  if (!reached.Click) {
    Fail(key, windowName + ": not reached (hidden or disabled)");
    return;
  }
  Walked.push_back(key + " (" + KindName(control.Kind) + ")");
  const std::string storedText = StoredText();
  // What changed in the store, the settings or their files since the control was entered.
  const auto changed = [&] {
    const std::string nowText = StoredText();
    if (nowText == storedText) return std::string();
    const std::vector<std::string> stored = StoredLines(storedText);
    const std::vector<std::string> now = StoredLines(nowText);
    for (std::size_t i = 0; i < std::max(now.size(), stored.size()); ++i) {
      const std::string was = i < stored.size() ? stored[i] : std::string("nothing");
      const std::string is = i < now.size() ? now[i] : std::string("nothing");
      if (was != is) return was + " -> " + is;
    }
    return std::string();
  };
  TTypedValues values = ValuesFor(control.Kind, control.NumberKind);
  // A whole number field with bounds takes its lowest and refuses one above its highest.
  if (control.Range) values = {QString::number(control.Range->Minimum), QString::number(control.Range->Maximum + 1)};
  // The texts every number refuses: a date, letters, separators twice, a letter O for a zero.
  const std::vector<QString> notNumbers = {QStringLiteral("15.01.2026"), QStringLiteral("abc"), QStringLiteral("1,2,3"),
                                           QStringLiteral("1.5.0"), QStringLiteral("2O25")};
  switch (control.Kind) {
  case TTypingKind::tkNumberField:
  case TTypingKind::tkNumberCell:
  case TTypingKind::tkTableCell: values.More = notNumbers; break;
  case TTypingKind::tkDateField:
  case TTypingKind::tkDateCell:
    values.More = {QStringLiteral("abc"), QStringLiteral("1,2,3"), QStringLiteral("2O25"), QStringLiteral("1.5.0")};
    break;
  case TTypingKind::tkSpinBox: {
    const TSpinState spin = *SpinOf(reached.Spin);
    values.More = {QStringLiteral("2O25"), SpinText(reached.Spin, spin.Maximum + 1, spin.Decimals)};
    break;
  }
  case TTypingKind::tkFreeText: break;
  }
  if (control.Kind == TTypingKind::tkNumberField && !control.Range)
    if (const std::optional<QString> beyond = BeyondTheKind(control.NumberKind)) values.More.push_back(*beyond);
  const std::size_t boxesBefore = Boxes->Shown.size();
  const auto newBoxes = [&](std::size_t from) {
    std::string texts;
    for (std::size_t i = from; i < Boxes->Shown.size(); ++i) texts += (texts.empty() ? "" : " | ") + Boxes->Shown[i];
    return texts;
  };

  // A click and a value typed replace what it held.
  ClickAt(reached);
  TTypingKind kind = control.Kind;
  if (!HasFocusIn(reached.Focus)) ClickAt(reached); // the click that closed a hint shown as it was entered
  if (!HasFocusIn(reached.Focus)) fail("a click does not give it the focus");
  Walked.back() += " " + Quoted(reached.Caption);
  // A grid's column takes numbers unless its definition makes it take free text.
  if (kind == TTypingKind::tkTableCell && control.FreeTextCell) kind = TTypingKind::tkFreeText;
  if (kind == TTypingKind::tkSpinBox) {
    QAbstractSpinBox* spin = reached.Spin;
    const TSpinState state = *SpinOf(spin);
    const double value = state.Value == state.Minimum ? std::min(state.Minimum + 1, state.Maximum) : state.Minimum;
    const QString typed = SpinText(spin, value, state.Decimals);
    if (!Typed(typed)) {
      fail("no control has the focus for the keys typed");
      return;
    }
    if (SpinOf(spin)->Value != value || SpinOf(spin)->Clean != typed)
      fail("typed " + Quoted(typed) + " after a click, shows " + Quoted(spin->text()));
  } else {
    const QString before = reached.Text();
    // A number field takes the value it holds (whatever its range), typed again over its selected
    // text; a field that holds none takes the kind's sample.
    QString valid = values.Valid;
    if (kind == TTypingKind::tkNumberField && IsNumberFieldInput(control.NumberKind, before.toStdString()) &&
        !before.isEmpty()) {
      valid = before;
      auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget())) edit = combo->lineEdit();
      if (!edit || edit->selectedText() != before)
        fail("a click over " + Quoted(before) + " selects " + Quoted(edit ? edit->selectedText() : QString()));
    }
    if (!Typed(valid)) {
      fail("no control has the focus for the keys typed");
      return;
    }
    const QString shown = reached.Text();
    if (control.Memo) {
      if (!shown.contains(valid)) fail("typed " + Quoted(valid) + ", shows " + Quoted(shown));
    } else if (kind != TTypingKind::tkFreeText && shown != valid) {
      fail("typed " + Quoted(valid) + " after a click over " + Quoted(before) + ", shows " + Quoted(shown));
    }
  }
  if (!control.Memo) Pressed(Qt::Key_Tab);
  if (Boxes->Shown.size() != boxesBefore) fail("a value it takes gives a message: " + newBoxes(boxesBefore));
  if (!window.isVisible()) {
    fail("the window closed as the value was typed");
    return;
  }

  // Each text of the table of what it cannot take, and the default button (its questions agreed
  // to, as a user storing the document would): the window stays with the text and the focus in the
  // control and a message naming it; nothing stored. A spin box shows a text typed into it or
  // keeps what it held, never a third value made of the keys it let through.
  for (std::size_t i = 0; kind != TTypingKind::tkFreeText && i < 1 + values.More.size(); ++i) {
    const QString invalid = i == 0 ? values.Invalid : values.More[i - 1];
    reached = control.Reach();
    if (!reached.Click) {
      Fail(key, windowName + ": not reached again once left");
      return;
    }
    if (i == 0 || !HasFocusIn(reached.Focus))
      ClickAt(reached);
    else if (QApplication::focusWidget())
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    const QString before = kind == TTypingKind::tkSpinBox ? SpinOf(reached.Spin)->Clean : reached.Text();
    if (!Typed(invalid)) {
      fail("no control has the focus for the keys typed");
      return;
    }
    const QString shown = kind == TTypingKind::tkSpinBox ? SpinOf(reached.Spin)->Clean : reached.Text();
    if (kind == TTypingKind::tkSpinBox) {
      if (shown != invalid && shown != before)
        fail("typed " + Quoted(invalid) + " after a click over " + Quoted(before) + ", shows " + Quoted(shown));
      if (shown == before) continue; // refused key by key, nothing to refuse at the button
    } else if (shown != invalid) {
      fail("typed " + Quoted(invalid) + " after a click, shows " + Quoted(shown));
    }
    const std::size_t boxes = Boxes->Shown.size();
    QAbstractButton* button = DefaultButtonOf(window);
    Boxes->Agree = true;
    if (button)
      TGuiDriver::Click(button);
    else
      Pressed(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    Boxes->Agree = false;
    const std::string how = button ? "and " + Quoted(CleanCaption(button->text())) : std::string("and Tab");
    const QString now = kind == TTypingKind::tkSpinBox ? SpinOf(reached.Spin)->Clean : reached.Text();
    if (!window.isVisible()) {
      fail(Quoted(invalid) + " " + how + ": the window closed");
    } else if (button) {
      if (now != invalid) fail(Quoted(invalid) + " " + how + ": shows " + Quoted(now));
      if (!HasFocusIn(reached.Focus)) fail(Quoted(invalid) + " " + how + ": the focus left it");
    }
    if (Boxes->Shown.size() == boxes)
      fail(Quoted(invalid) + " " + how + ": no message");
    else if (!reached.Caption.isEmpty() && std::none_of(Boxes->Shown.begin() + static_cast<std::ptrdiff_t>(boxes),
                                                        Boxes->Shown.end(), [&](const std::string& text) {
                                                          return text.find(reached.Caption.toStdString()) !=
                                                                 std::string::npos;
                                                        }))
      fail(Quoted(invalid) + " " + how + ": the message does not name " + Quoted(reached.Caption) + ": " +
           newBoxes(boxes));
    if (const std::string what = changed(); !what.empty()) fail(Quoted(invalid) + " " + how + ": stored " + what);
    if (!window.isVisible()) return;
  }

  // Cancel says nothing and stores nothing.
  const std::size_t boxes = Boxes->Shown.size();
  QAbstractButton* cancel = window.CancelButton();
  if (cancel && Reachable(cancel))
    TGuiDriver::Click(cancel);
  else
    TGuiDriver::CloseByTitleBar(&window);
  TGuiDriver::ProcessEvents();
  if (Boxes->Shown.size() != boxes) fail("Cancel gives a message: " + newBoxes(boxes));
  if (window.isVisible()) fail("Cancel leaves the window open");
  if (const std::string what = changed(); !what.empty()) fail("Cancel stored " + what);
}

void EveryControlRoad::Walk(const std::string& windowName, const std::function<void()>& open) {
  std::vector<TTypingControl> controls;
  std::vector<std::pair<std::string, std::string>> problems;
  std::string windowClass;
  FChoiceSet = 0;
  if (!InWindow(open, [&](TBaseForm& form) {
        windowClass = form.metaObject()->className();
        ChooseFirst(form);
        controls = TypingControls(form, problems);
        // The commands in the Polish walk: in English they ask the same gate.
        if (GetParam() == 0) CheckCommands(form, windowName, controls);
        std::erase_if(controls, [this](const TTypingControl& c) { return !WalkedHere(c.Name); });
      })) {
    NotOpened.push_back(windowName);
    return;
  }
  for (const auto& [path, what] : problems) Failures[windowClass + "/" + path].push_back(windowName + ": " + what);
  // Each control is walked under the first set of choices that shows it; the controls the first
  // set does not show wait for the next.
  const std::size_t sets = ChoiceSets(windowClass);
  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < controls.size(); ++i) waiting.push_back(i);
  for (FChoiceSet = 0; FChoiceSet < sets && !waiting.empty(); ++FChoiceSet) {
    const bool last = FChoiceSet + 1 == sets;
    std::vector<std::size_t> hidden;
    for (const std::size_t i : waiting) {
      const bool shown = InWindow(open, [&](TBaseForm& form) {
        std::vector<std::pair<std::string, std::string>> ignored;
        ChooseFirst(form);
        std::vector<TTypingControl> again = TypingControls(form, ignored);
        const auto same = std::find_if(again.begin(), again.end(),
                                       [&](const TTypingControl& c) { return c.Name == controls[i].Name; });
        if (same == again.end()) {
          Fail(windowClass + "/" + controls[i].Name, windowName + ": gone at the next opening");
          return;
        }
        if (!last && !same->Reach().Click) {
          hidden.push_back(i);
          return;
        }
        CheckControl(form, windowName, *same);
      });
      if (!shown) Fail(windowClass + "/" + controls[i].Name, windowName + ": the window did not open again");
    }
    waiting = std::move(hidden);
  }
  FChoiceSet = 0;
}

namespace {

// The entry of the table of skipped commands that stands for the key, if one does.
std::optional<std::string> SkippedCommandOf(const std::string& key) {
  for (const auto& [entry, reason] : SkippedCommands())
    if (MatchesPattern(key, entry)) return entry;
  return std::nullopt;
}

} // namespace

void EveryControlRoad::CheckCommands(TBaseForm& window, const std::string& windowName,
                                     const std::vector<TTypingControl>& controls) {
  const std::string windowClass = window.metaObject()->className();
  // Every command the window shows is connected with its kind declared.
  for (const std::string& name : UndeclaredCommands(window))
    CommandFailures[windowClass + "/" + name].push_back(windowName + ": connected without a declared kind");
  const auto field = std::find_if(controls.begin(), controls.end(), [](const TTypingControl& c) {
    return c.Kind == TTypingKind::tkNumberField || c.Kind == TTypingKind::tkDateField;
  });
  if (field == controls.end()) return;
  const TReached reached = field->Reach();
  if (!reached.Click || !reached.Focus) return;
  ClickAt(reached);
  if (!HasFocusIn(reached.Focus)) return;
  // Entered by the click, the field selects what it holds: the text typed replaces it.
  Typed(QStringLiteral("abc"));
  Pressed(Qt::Key_Tab);
  TGuiDriver::ProcessEvents();
  if (NumberFieldTakesText(reached.Focus)) {
    CommandFailures[windowClass + "/*"].push_back(windowName + ": " + field->Name + " took \"abc\"");
    return;
  }
  const std::string caption = NumberFieldCaption(reached.Focus).toStdString();
  for (const TWindowCommand& command : WindowCommands(window)) {
    const std::string key = windowClass + "/" + command.Name();
    if (!window.isVisible()) break;
    const auto fail = [&](const std::string& what) { CommandFailures[key].push_back(windowName + ": " + what); };
    // A refused command changes nothing: every command shown at first is still there to click.
    if (command.Button && !Reachable(command.Button)) {
      fail("no longer shown after the commands before it");
      continue;
    }
    const uint64_t stamp = tvx::StoreStamp();
    const std::size_t boxes = Boxes->Shown.size(), opened = Opened.size();
    ++CommandsClicked;
    if (command.Button) {
      QTest::mouseClick(command.Button, Qt::LeftButton, {}, command.Button->rect().center());
    } else {
      ChooseInMenu(*command.Menu, *command.Item, window);
    }
    TGuiDriver::ProcessEvents();
    if (Boxes->Shown.size() != boxes + 1 || Boxes->Shown.back().find(caption) == std::string::npos)
      fail("no refusal naming " + Quoted(QString::fromStdString(caption)) +
           (Boxes->Shown.size() > boxes ? " (said: " + Boxes->Shown.back() + ")" : ""));
    if (tvx::StoreStamp() != stamp) fail("stored with a refused text in " + field->Name);
    if (Opened.size() != opened) fail("opened " + Opened.back());
    if (!window.isVisible()) fail("closed the window");
    if (window.isVisible() && !HasFocusIn(reached.Focus)) fail("the focus not back in " + field->Name);
  }
  // Every other command acts with the text refused: none refuses it, none stores.
  std::vector<std::string> refusalEndings;
  for (const TCommandKind kind : {TCommandKind::Stores, TCommandKind::Outputs})
    for (const bool cell : {false, true}) refusalEndings.push_back(RefusalEnding(kind, cell));
  for (QAbstractButton* button : window.isVisible() ? ActingButtons(window) : std::vector<QAbstractButton*>{}) {
    if (!window.isVisible()) break;
    if (!Reachable(button)) continue; // hidden by a command before it
    const std::string key = windowClass + "/" + button->objectName().toStdString();
    const uint64_t stamp = tvx::StoreStamp();
    const std::size_t boxes = Boxes->Shown.size();
    ++CommandsClicked;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    TGuiDriver::ProcessEvents();
    // A refusal closes with the words that say how to give the text up.
    for (std::size_t i = boxes; i < Boxes->Shown.size(); ++i)
      if (std::any_of(refusalEndings.begin(), refusalEndings.end(),
                      [&](const std::string& ending) { return Boxes->Shown[i].find(ending) != std::string::npos; }))
        CommandFailures[key].push_back(windowName + ": refused as it acts (said: " + Boxes->Shown[i] + ")");
    if (tvx::StoreStamp() != stamp)
      CommandFailures[key].push_back(windowName + ": stored with a refused text in " + field->Name);
  }
}

// The free texts a user types into a control of its name, where the document checks what it holds
// (a tax id, an account, an address of e-mail); any other free text takes a line of its own.
QString FreeTextFor(const std::string& name, std::size_t n) {
  const std::size_t slash = name.rfind('/');
  const std::string_view own = std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
  // A tax id's field: "E", then anything, then "NIP" with at most one digit after it.
  const auto taxId = [](std::string_view control) {
    if (!control.empty() && IsAsciiDigit(control.back())) control.remove_suffix(1);
    return control.size() >= 4 && control.front() == 'E' && control.substr(control.size() - 3) == "NIP";
  };
  static const std::vector<std::pair<std::vector<std::string_view>, const char*>> samples = {
      {{"EPESEL"}, "44051401359"},
      {{"EAccount", "CBAccounts"}, "61 1090 1014 0000 0712 1981 2874"},
      {{"EEmail", "EFrom", "EReplyTo"}, "walk@example.com"},
      {{"EWebsite"}, "www.example.com"},
      {{"EPhone", "EFax"}, "22 123 45 67"},
      {{"EHost"}, "smtp.example.com"},
      {{"EServiceAddress"}, "https://backup.example.com"},
  };
  if (taxId(own)) return QStringLiteral("5260250274");
  for (const auto& [names, text] : samples)
    if (std::find(names.begin(), names.end(), own) != names.end()) return QString::fromUtf8(text);
  return QStringLiteral("Walk %1").arg(n);
}

// A value the control takes, other than the one it holds.
QString NewValueFor(const TTypingControl& control, TTypingKind kind, const QString& held, std::size_t n) {
  const auto other = [&held](const QString& first, const QString& second) {
    return held.trimmed() == first ? second : first;
  };
  switch (kind) {
  case TTypingKind::tkFreeText: return other(FreeTextFor(control.Name, n), FreeTextFor(control.Name, n) + " 2");
  case TTypingKind::tkDateField:
  case TTypingKind::tkDateCell: return other(QStringLiteral("15.11.2026"), QStringLiteral("16.11.2026"));
  case TTypingKind::tkNumberCell:
  case TTypingKind::tkTableCell: {
    const std::optional<double> was = TypedStrToFloat(held.toStdString());
    return was && *was == 12 ? QStringLiteral("13") : QStringLiteral("12");
  }
  case TTypingKind::tkSpinBox:
  case TTypingKind::tkNumberField: break;
  }
  if (control.Range) {
    const QString lowest = QString::number(control.Range->Minimum);
    return other(lowest, QString::number(std::min(control.Range->Minimum + 1, control.Range->Maximum)));
  }
  const QString sample = ValuesFor(kind, control.NumberKind).Valid;
  const std::optional<double> was = TypedNumberOf(control.NumberKind, held.toStdString());
  return was && was == TypedNumberOf(control.NumberKind, sample.toStdString()) ? QStringLiteral("7") : sample;
}

// The value typed into an editable combo box of free text that lists items: a proper prefix of one
// of its items that is itself none of them (nor what the box holds), so that the read back proves
// the text typed is the text kept, not the item it begins. None for another control, and for a box
// whose text the document checks (an account, an address of e-mail: FreeTextFor's samples), where a
// prefix of an item is no value it takes: it gets the walk's ordinary value.
std::optional<QString> ItemPrefixFor(const TTypingControl& control, TTypingKind kind, const TReached& reached,
                                     const QString& held, std::size_t n) {
  auto* box = qobject_cast<QComboBox*>(reached.Focus);
  if (kind != TTypingKind::tkFreeText || !box || !box->isEditable() || box->count() == 0) return std::nullopt;
  if (FreeTextFor(control.Name, n) != QStringLiteral("Walk %1").arg(n)) return std::nullopt;
  const auto isItem = [box](const QString& text) { return box->findText(text, Qt::MatchFixedString) >= 0; };
  for (int i = 0; i < box->count(); ++i) {
    const QString item = box->itemText(i);
    for (qsizetype length = 1; length < item.size(); ++length) {
      const QString prefix = item.left(length);
      if (prefix.trimmed() == prefix && !isItem(prefix) && prefix != held.trimmed()) return prefix;
    }
  }
  return std::nullopt;
}

// Whether what the reopened control shows is the value typed into it.
bool ShowsTyped(const TTypingControl& control, TTypingKind kind, const QString& typed, const QString& shown) {
  if (control.Memo) return shown.contains(typed);
  switch (kind) {
  case TTypingKind::tkNumberField:
    if (control.NumberKind == TNumberKind::None) break;
    return TypedNumberOf(control.NumberKind, typed.toStdString()) ==
               TypedNumberOf(control.NumberKind, shown.toStdString()) &&
           TypedNumberOf(control.NumberKind, shown.toStdString()).has_value();
  case TTypingKind::tkNumberCell:
  case TTypingKind::tkTableCell:
  case TTypingKind::tkSpinBox: {
    const std::optional<double> number = TypedStrToFloat(typed.toStdString());
    if (number && number == TypedStrToFloat(shown.trimmed().toStdString())) return true;
    break;
  }
  case TTypingKind::tkDateField:
  case TTypingKind::tkDateCell:
  case TTypingKind::tkFreeText: break;
  }
  return shown.trimmed() == typed.trimmed();
}

// Whether the control is a cell of a grid's line, which the line's other cells may compute.
bool IsLineCell(TTypingKind kind) {
  return kind == TTypingKind::tkNumberCell || kind == TTypingKind::tkDateCell || kind == TTypingKind::tkTableCell;
}

// Enters the control as a user does from the control before it: Tab from the last control of the
// focus chain before it that Tab stops at (a memo, which takes a Tab as its text, and a grid
// aside); false when Tab brings the focus elsewhere.
bool EnteredByTab(const TReached& reached) {
  QWidget* target = reached.Focus;
  if (!target) return false;
  QWidget* before = target->previousInFocusChain();
  const auto stop = [target](QWidget* w) {
    if (w == target || target->isAncestorOf(w) || w->isAncestorOf(target)) return false;
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return false;
    for (QWidget* p = w; p; p = p->parentWidget())
      if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<TSmartListBar*>(p)) return false;
    return w->window() == target->window();
  };
  for (int steps = 0; before && before != target && !stop(before) && steps < 500; ++steps)
    before = before->previousInFocusChain();
  if (!before || before == target || !stop(before)) return false;
  ActivateWindowOf(target);
  before->setFocus(Qt::OtherFocusReason);
  TGuiDriver::ProcessEvents();
  if (!HasFocusIn(before)) return false;
  UserPresses(Qt::Key_Tab);
  return HasFocusIn(target);
}

void EveryControlRoad::ReadBack(const std::string& windowName, const std::function<void()>& open,
                                const std::function<void()>& reopen, const TKeptElsewhere& elsewhere) {
  // Once for each set of choices of the window's class, the window reopened given the same.
  FChoiceSet = 0;
  const std::string windowClass = ReadBackOnce(windowName, open, reopen, elsewhere);
  for (FChoiceSet = 1; FChoiceSet < ChoiceSets(windowClass); ++FChoiceSet)
    ReadBackOnce(windowName, open, reopen, elsewhere);
  FChoiceSet = 0;
}

std::string EveryControlRoad::ReadBackOnce(const std::string& windowName, const std::function<void()>& open,
                                           const std::function<void()>& reopen, const TKeptElsewhere& elsewhere) {
  struct TTyped {
    TTypingControl Control;
    TTypingKind Kind;
    QString Text;
    std::function<QString()> Shown = {}; // a grid's cell: what it shows
    QString AtSave = {};                 // a grid's cell: what it showed as the window stored it
  };
  std::vector<TTyped> typed;
  std::string windowClass;
  const auto fail = [&](const std::string& control, const std::string& what) {
    Failures[windowClass + "/" + control + " (read back)"].push_back(windowName + ": " + what);
  };
  const auto state = [&] {
    std::vector<std::string> lines = StoredState();
    if (elsewhere)
      for (std::string& line : elsewhere()) lines.push_back(std::move(line));
    return lines;
  };
  const std::vector<std::string> stored = state();
  bool closed = false;
  std::string how;
  const std::size_t boxesBefore = Boxes->Shown.size();
  const bool shown = InWindow(open, [&](TBaseForm& form) {
    windowClass = form.metaObject()->className();
    ChooseFirst(form);
    std::vector<std::pair<std::string, std::string>> ignored;
    const std::vector<TTypingControl> controls = TypingControls(form, ignored);
    for (const TTypingControl& control : controls) {
      if (!WalkedHere(control.Name)) continue;
      TReached reached = control.Reach();
      if (!reached.Click) continue; // reported by the walk of the control
      TTypingKind kind = control.Kind;
      if (kind == TTypingKind::tkTableCell && control.FreeTextCell) kind = TTypingKind::tkFreeText;
      // A grid's cell (of free text too) is entered by a click: Tab goes to the cell its grid selects.
      const bool field = !IsLineCell(control.Kind) && !control.Memo;
      const bool byTab = field && EnteredByTab(reached);
      if (!byTab) {
        ClickAt(reached);
        if (!HasFocusIn(reached.Focus)) ClickAt(reached); // the click that closed a hint
      }
      if (!HasFocusIn(reached.Focus)) {
        fail(control.Name, "a click does not give it the focus");
        continue;
      }
      QString text;
      if (kind == TTypingKind::tkSpinBox) {
        const TSpinState state = *SpinOf(reached.Spin);
        const double value = state.Value == state.Minimum ? std::min(state.Minimum + 1, state.Maximum) : state.Minimum;
        text = SpinText(reached.Spin, value, state.Decimals);
      } else {
        const QString held = (reached.Shown ? reached.Shown : reached.Text)();
        // Each set of choices stores other texts than the set before (a number of a document the
        // last set stored would be taken for another's).
        text = NewValueFor(control, kind, held, typed.size() + 1 + 100 * FChoiceSet);
        if (const auto prefix = ItemPrefixFor(control, kind, reached, held, typed.size() + 1 + 100 * FChoiceSet))
          text = *prefix;
        // A file the window writes goes into the test's own folder, not the one the test runs in.
        if (kind == TTypingKind::tkFreeText && control.Name.ends_with("/EFile"))
          text = QString::fromStdString(Root) + QLatin1Char('/') + text;
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (byTab && edit && !edit->text().isEmpty() && edit->selectedText() != edit->text())
          fail(control.Name, "entered by Tab, selects " + Quoted(edit->selectedText()) + " of " + Quoted(edit->text()));
      }
      const std::size_t boxes = Boxes->Shown.size();
      // A click leaves the caret where it fell: a user replacing a free text selects it first.
      auto* clicked = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget())) clicked = combo->lineEdit();
      if (!byTab && kind == TTypingKind::tkFreeText && clicked && !clicked->text().isEmpty())
        UserPresses(Qt::Key_A, nullptr, Qt::ControlModifier);
      if (!Typed(text)) continue;
      if (!control.Memo) Pressed(Qt::Key_Tab);
      if (!form.isVisible()) return;
      if (Boxes->Shown.size() != boxes) {
        // A value it takes was refused: the window is left as it is, with nothing stored.
        fail(control.Name, "typed " + Quoted(text) + ": " + Boxes->Shown[boxes]);
        typed.clear();
        return;
      }
      typed.push_back({control, kind, text});
      if (IsLineCell(control.Kind) && reached.Shown) {
        if (const QString left = reached.Shown(); !ShowsTyped(control, kind, text, left))
          fail(control.Name, "typed " + Quoted(text) + ", shows " + Quoted(left) + " once left");
        typed.back().Shown = reached.Shown;
      }
    }
    for (TTyped& t : typed)
      if (t.Shown) t.AtSave = t.Shown();
    QAbstractButton* button = DefaultButtonOf(form);
    if (!button) {
      how = "no button stores it";
      return;
    }
    how = Quoted(CleanCaption(button->text()));
    Boxes->Agree = true;
    TGuiDriver::Click(button);
    TGuiDriver::ProcessEvents();
    Boxes->Agree = false;
    closed = !form.isVisible();
  });
  if (!shown) {
    Failures[windowName + "/* (read back)"].push_back(windowName + ": not shown to be read back");
    return windowClass;
  }
  if (typed.empty()) return windowClass;
  std::string boxes;
  for (std::size_t i = boxesBefore; i < Boxes->Shown.size(); ++i) boxes += " | " + Boxes->Shown[i];
  if (!closed) {
    fail("*", "every control given a value it takes, " + how + " leaves the window open" + boxes);
    return windowClass;
  }
  if (state() == stored) {
    fail("*", "every control given a value it takes, " + how + " stores nothing" + boxes);
    return windowClass;
  }
  const bool again = InWindow(reopen, [&](TBaseForm& form) {
    ChooseFirst(form);
    std::vector<std::pair<std::string, std::string>> ignored;
    const std::vector<TTypingControl> controls = TypingControls(form, ignored);
    for (const TTyped& t : typed) {
      const auto same = std::find_if(controls.begin(), controls.end(),
                                     [&](const TTypingControl& c) { return c.Name == t.Control.Name; });
      const TReached reached = same == controls.end() ? TReached() : same->Reach();
      if (!reached.Click) {
        fail(t.Control.Name, "typed " + Quoted(t.Text) + ", stored, not shown once reopened");
        continue;
      }
      const QString now = t.Kind == TTypingKind::tkSpinBox ? SpinOf(reached.Spin)->Clean
                                                           : (reached.Shown ? reached.Shown : reached.Text)();
      // A cell of a line that a cell typed after it computes (the net price from the gross price)
      // shows what it showed as the window stored it.
      const bool computed = t.Shown && !ShowsTyped(t.Control, t.Kind, t.Text, t.AtSave);
      const QString expected = computed ? t.AtSave : t.Text;
      if (!ShowsTyped(t.Control, t.Kind, expected, now))
        fail(t.Control.Name, "typed " + Quoted(t.Text) + (computed ? ", shown " + Quoted(t.AtSave) : std::string()) +
                                 ", " + how + ", reopened shows " + Quoted(now));
    }
    QAbstractButton* cancel = form.CancelButton();
    if (cancel && Reachable(cancel))
      TGuiDriver::Click(cancel);
    else
      TGuiDriver::CloseByTitleBar(&form);
  });
  if (!again) fail("*", "stored, the window does not open again on what it stored");
  return windowClass;
}

// A window run on the way to the one walked: it opens the next window (a click of its button),
// then stores what that window took as a user does (its OK).
using TDoor = std::function<void(TBaseForm& window)>;

// Runs `open` with every modal window it shows passed through: the first windows shown run the
// doors in turn, the next goes to the walk's runner (which runs the walk's script in it), `after`
// running once it closed; a hint is closed by its reader.
void ThroughWindows(const std::function<void()>& open, const std::vector<TDoor>& doors,
                    const std::function<void()>& after = {}) {
  TBaseForm::TModalRunner walk = TBaseForm::SetModalRunner({});
  std::size_t next = 0;
  TBaseForm::SetModalRunner([&](TBaseForm& form) {
    if (auto* tip = dynamic_cast<THTMLTipWnd*>(&form)) {
      TGuiDriver::Click(tip->BClose);
      return;
    }
    if (next == doors.size()) {
      walk(form);
      if (after) after();
      return;
    }
    const TDoor& door = doors[next++];
    ActivateWindowOf(&form);
    TGuiDriver::ProcessEvents();
    door(form);
    TGuiDriver::ProcessEvents();
    if (form.isVisible()) TGuiDriver::CloseByTitleBar(&form);
  });
  open();
  TBaseForm::SetModalRunner(walk);
}

// Clicks the window's control of the name, when it shows one a user reaches.
void ClickNamed(TBaseForm& window, const char* name) {
  auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(name));
  BringForward(&window, button);
  if (Reachable(button)) TGuiDriver::Click(button);
}

// The settings' fiscal page with the device's handler chosen: its setup opened by the page's button,
// and the settings stored by their OK once it closed.
TDoor FiscalPageDoor(const char* handler) {
  return [handler](TBaseForm& settings) {
    auto* devices = settings.findChild<QComboBox*>(QStringLiteral("CBDevices"));
    if (!devices) return;
    BringForward(&settings, devices);
    if (devices->findText(QString::fromLatin1(handler)) < 0) return;
    TGuiDriver::Choose(devices, QString::fromLatin1(handler));
    ClickNamed(settings, "BSettings");
    ClickNamed(settings, "BOK");
  };
}

// The company manager's windows over a list of companies of its own, in a scratch folder: one
// company, "Firma A", stored at first, or none in the single company's mode.
struct TScratchCompanies {
  explicit TScratchCompanies(bool single = false) {
    Storage.Initialize(Folder.Path());
    if (single) {
      Storage.SetSingleMode();
      return;
    }
    TMultiStorageItem* item = Storage.CreateItem();
    item->SetCompanyDescription("Firma A");
    item->SaveInfo();
    Storage.SetMode(TMultiStorage::kModeMulti);
    Storage.Select(item);
    Storage.SaveInfo(/*withDescriptions=*/true);
  }
  // The companies as the manager reads them from their folder, newest last.
  std::unique_ptr<TMultiStorage> Stored() const {
    auto stored = std::make_unique<TMultiStorage>();
    stored->Initialize(Folder.Path());
    stored->Load();
    return stored;
  }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> lines;
    const std::unique_ptr<TMultiStorage> stored = Stored();
    for (uint32_t i = 0; i < stored->GetCount(); ++i)
      lines.push_back("company " + stored->GetItem(i)->Folder() + ": " + stored->GetItem(i)->CompanyDescription());
    return lines;
  }
  // The manager's edit of the stored company that was made last, as its window's "Edit" runs it.
  void EditNewest() const {
    const std::unique_ptr<TMultiStorage> stored = Stored();
    if (stored->GetCount() == 0) return;
    tvx::companies::TMultipleCompaniesPresenter manager(*stored, tvx::kit::DefaultPrompter(),
                                                        tvx::companies::CatalogCompanyWindows());
    manager.Edit(stored->GetItem(stored->GetCount() - 1));
  }

  tvx::testing::TTempFolder Folder;
  TMultiStorage Storage;
};

// The object's window opened on the stored object, as its list opens the object's row; nothing
// while none was stored.
void OpenStoredObject(TObjectBaseWnd& object, int32_t id) {
  if (id == 0) return;
  object.ObjectId = id;
  object.SetEditMode(emOwnObject);
  object.ShowModal();
}

EveryControlRoad::TOpening EveryControlRoad::OpeningOf(TBaseForm& form) {
  const std::string windowClass = form.metaObject()->className();
  TOpening opening;
  opening.Walk = OpenerOf(windowClass, form, Main.get());
  opening.Open = opening.Walk;
  opening.Reopen = opening.Walk;
  if (auto* object = dynamic_cast<TObjectBaseWnd*>(&form); object && windowClass == "TCurrencyWnd") {
    // The currencies' list adds none: it opens a stored one, the euro, again after its OK.
    int32_t euro = 0;
    for (uint32_t i = 0; Qmdataspace::CurrenciesList() && i < Qmdataspace::CurrenciesList()->Count(); ++i)
      if (const Qmdataspace::TCurrency* currency = Qmdataspace::CurrenciesList()->Item(i);
          currency && currency->Iso.Value() == "EUR")
        euro = static_cast<int32_t>(currency->Id());
    opening.Walk = [object, euro] {
      object->ObjectId = euro;
      object->SetEditMode(emOwnObject);
      object->ShowModal();
    };
    opening.Open = opening.Walk;
    opening.Reopen = opening.Walk;
    return opening;
  }
  if (auto* object = dynamic_cast<TObjectBaseWnd*>(&form); object && windowClass == "TInvoiceCycleWnd") {
    // The cycles' list adds a cycle of the kind its dialog chose (a VAT invoice's) made ready for
    // the window, which stores it; it opens the stored one by its row.
    auto stored = std::make_shared<int32_t>(0);
    auto prepared = std::make_shared<std::unique_ptr<Qmdataspace::TInvoiceCycle>>();
    const auto add = [object, prepared] {
      *prepared = std::make_unique<Qmdataspace::TInvoiceCycle>();
      if (!tvx::rules::InitCycleTemplate(**prepared, Qmdataspace::dkVatInvoice, std::floor(KitNow()))) return false;
      object->ExternalObject = prepared->get();
      object->ObjectId = 0;
      object->SetEditMode(emExternalStored);
      const bool stored = object->ShowModal() == mrOk;
      object->ExternalObject = nullptr;
      return stored;
    };
    opening.Walk = [add] { add(); };
    opening.Open = [object, add, stored] {
      if (add()) *stored = object->ObjectId;
    };
    opening.Reopen = [object, stored] { OpenStoredObject(*object, *stored); };
    return opening;
  }
  if (auto* object = dynamic_cast<TObjectBaseWnd*>(&form); object && OpenedFromTheirList().count(windowClass)) {
    // As the list adds an object and opens the one stored.
    auto stored = std::make_shared<int32_t>(0);
    opening.Walk = [object] {
      object->ObjectId = 0;
      object->SetEditMode(emOwnObject);
      object->ShowModal();
    };
    opening.Open = [object, stored] {
      object->ObjectId = 0;
      object->SetEditMode(emOwnObject);
      if (object->ShowModal() == mrOk) *stored = object->ObjectId;
    };
    opening.Reopen = [object, stored] { OpenStoredObject(*object, *stored); };
    return opening;
  }
  // A device's setup, kept by the settings' fiscal page that opens it; the port of the printer's
  // setup, opened from that setup.
  static const std::map<std::string, std::vector<std::string>> fiscal = {
      {"TEmuFiscalDeviceSetupWnd", {"EmuFiscal"}},
      {"TNovitusFiscalDeviceSetupWnd", {"Novitus"}},
      {"TNovitusFiscalDeviceCommPortWnd", {"Novitus", "BCommunicationPort"}},
  };
  if (const auto it = fiscal.find(windowClass); it != fiscal.end()) {
    const std::vector<std::string>& way = it->second;
    opening.Open = [way] {
      auto* settings = qobject_cast<TBaseForm*>(CatalogWindow("TAppSettingsWnd"));
      if (!settings) return;
      std::vector<TDoor> doors = {FiscalPageDoor(way[0].c_str())};
      if (way.size() > 1)
        doors.push_back([button = way[1]](TBaseForm& setup) {
          ClickNamed(setup, button.c_str());
          ClickNamed(setup, "BOK");
        });
      ThroughWindows([settings] { settings->ShowModal(); }, doors);
    };
    opening.Reopen = opening.Open;
    return opening;
  }
  if (windowClass == "TPrintSalesReportFormatWnd") {
    // The register's print format, which the register's print dialog whose "Format" opens it keeps
    // while the program runs (and the program saves with the settings).
    opening.Open = [] {
      auto* print = qobject_cast<TBaseForm*>(CatalogWindow("TPrintSalesReportWnd"));
      if (!print) return;
      ThroughWindows([print] { print->ShowModal(); }, {[](TBaseForm& dialog) { ClickNamed(dialog, "BFormat"); }});
    };
    opening.Reopen = opening.Open;
    opening.Elsewhere = [] {
      const TReportPrintFormat& format = SalesRegisterPrintFormat();
      return std::vector<std::string>{"register's print format: " + format.FontName + " " +
                                      std::to_string(format.FontSize) + " pt, margins " +
                                      std::to_string(format.MarginLeft) + " " + std::to_string(format.MarginTop) + " " +
                                      std::to_string(format.MarginRight) + " " + std::to_string(format.MarginBottom)};
    };
    return opening;
  }
  if (windowClass == "TNewSalesRegisterWnd") {
    // The register made shows the period chosen; the dialog, opened again, the choice it keeps.
    QPointer<TBaseForm> dialog(&form);
    opening.Open = [this] { ShowSalesRegister(Main.get()); };
    opening.Elsewhere = [] {
      return std::vector<std::string>{
          "register: " + (SalesRegisterWnd ? SalesRegisterWnd->windowTitle().toStdString() : std::string("none"))};
    };
    opening.Reopen = [this, dialog] {
      // The year of the period chosen: the month's, or the quarter's.
      auto* quarter = dialog ? dialog->findChild<QRadioButton*>(QStringLiteral("RBQuarter")) : nullptr;
      const QString field = quarter && quarter->isChecked() ? QStringLiteral("EYearQ") : QStringLiteral("EYearM");
      auto* year = dialog ? dialog->findChild<QSpinBox*>(field) : nullptr;
      const QString title = SalesRegisterWnd ? SalesRegisterWnd->windowTitle() : QString();
      if (year && !title.contains(QString::number(year->value())))
        Failures["TNewSalesRegisterWnd/GBPeriod/" + field.toStdString() + " (read back)"].push_back(
            "the register made is " + Quoted(title) + ", not of the year " + std::to_string(year->value()));
      ShowSalesRegister(Main.get());
    };
    return opening;
  }
  if (windowClass == "TEditCompanyWnd" || windowClass == "TNewCompanyWnd") {
    // The company manager's edit and new company, read back by the manager's edit of the company.
    auto companies = std::make_shared<TScratchCompanies>();
    const bool edit = windowClass == "TEditCompanyWnd";
    opening.Open = [companies, edit] {
      tvx::companies::TMultipleCompaniesPresenter manager(companies->Storage, tvx::kit::DefaultPrompter(),
                                                          tvx::companies::CatalogCompanyWindows());
      if (edit)
        manager.Edit(companies->Storage.GetItem(0));
      else
        manager.New();
    };
    opening.Reopen = [companies] { companies->EditNewest(); };
    opening.Elsewhere = [companies] { return companies->Descriptions(); };
    return opening;
  }
  if (windowClass == "TNewCompanyParamsWnd") {
    // The first company named on the switch from one company to several: the single company's
    // window switched, a new empty company chosen, the name typed and the switch agreed to.
    auto companies = std::make_shared<TScratchCompanies>(/*single=*/true);
    opening.Open = [this, companies] {
      ThroughWindows(
          [this, companies] {
            tvx::companies::TMultiCompanyGUI manager;
            manager.Execute(companies->Storage, tvx::kit::DefaultPrompter(), tvx::companies::CatalogCompanyWindows());
            Boxes->Agree = false;
          },
          {[](TBaseForm& single) { ClickNamed(single, "BSwitch"); },
           [](TBaseForm& next) {
             ClickNamed(next, "RBCreateEmpty");
             ClickNamed(next, "BNext");
           }},
          [this] { Boxes->Agree = true; });
    };
    opening.Reopen = [companies] { companies->EditNewest(); };
    opening.Elsewhere = [companies] { return companies->Descriptions(); };
    return opening;
  }
  return opening;
}

void EveryControlRoad::PrepareOwner(TBaseForm& owner, const TWindowRoad& road) {
  const auto typeInto = [&owner](const char* path, const QString& text) {
    for (QLineEdit* edit : owner.findChildren<QLineEdit*>())
      if (PathIn(&owner, edit).ends_with(path) && Reachable(edit) && edit->text().isEmpty()) {
        TGuiDriver::Type(edit, text);
        return;
      }
  };
  // A document's window: its number typed, as the new company's numbering leaves it to the user.
  if (road.Owner.empty()) typeInto("SerialNoFrame/ESerialNo", QStringLiteral("NR %1/2026").arg(++FObjectsStored));
  if (road.Needs == TRoadNeeds::rnLine) {
    // A user's invoice: a buyer and a line.
    if (auto* invoice = qobject_cast<TRegularInvoiceWnd*>(&owner)) tvx::app::testing::TypeABuyerAndALine(*invoice);
  }
  if (road.Owner == "TSendEmailWndEx") PrepareComposer(owner, road);
  if (road.Needs == TRoadNeeds::rnStoredObject) {
    typeInto("EName", QStringLiteral("Walk object %1").arg(++FObjectsStored));
    if (auto* store = owner.findChild<QAbstractButton*>(QString::fromStdString(road.StoreFirst))) {
      BringForward(&owner, store);
      Boxes->Agree = true;
      if (Reachable(store)) TGuiDriver::Click(store);
      Boxes->Agree = false;
    }
  }
  if (road.PickBox.empty()) return;
  auto* box = owner.findChild<QComboBox*>(QString::fromStdString(road.PickBox));
  if (!box) return;
  BringForward(&owner, box);
  if (Reachable(box)) TGuiDriver::Choose(box, QString::fromStdString(road.PickItem));
}

void EveryControlRoad::ChooseInOwner(TBaseForm& owner, const std::string& className) {
  const auto it = OwnerChoicesFor().find(className);
  if (it == OwnerChoicesFor().end()) return;
  const std::size_t set = std::exchange(FChoiceSet, it->second);
  ChooseFirst(owner);
  FChoiceSet = set;
}

void EveryControlRoad::OpenOwner(const TWindowRoad& road, std::function<void(TBaseForm&)> script,
                                 const std::shared_ptr<TDoorVisit>& visit) {
  if (!road.Owner.empty() && WindowRoadOf(road.Owner)) {
    // An owner opened from another in turn: each owner on the road stores what the one it opened
    // took.
    FScript = std::move(script);
    FScriptFor.clear();
    ThroughDoor(road.Owner, visit)();
    return;
  }
  if (road.Owner.empty() && road.DocumentKind) {
    const Qmdataspace::TDocumentKind kind = *road.DocumentKind;
    if (visit && visit->Id != 0) {
      // The document stored by an earlier visit, opened again from the store.
      ShowStoredDocument(kind, visit->Id, std::move(script));
      return;
    }
    Qmdataspace::TDocumentKind opened = kind;
    FScript = std::move(script);
    const uint32_t id = OwnerDocument ? OwnerDocument() : tvx::ProgramServices().NewDocument(opened, {}, Main.get());
    if (visit) visit->Id = id;
    return;
  }
  auto* owner = qobject_cast<TBaseForm*>(CatalogWindow(road.Owner));
  if (!owner) return;
  if (auto* editor = qobject_cast<TObjectBaseWnd*>(owner); editor && road.Needs == TRoadNeeds::rnStoredObject) {
    // A new object of the window's own, which the road stores first.
    editor->ObjectId = 0;
    editor->SetEditMode(emOwnObject);
  }
  FScript = std::move(script);
  owner->ShowModal();
}

std::function<void()> EveryControlRoad::ThroughDoor(const std::string& className, std::shared_ptr<TDoorVisit> visit) {
  return [this, className, visit] {
    const TWindowRoad* found = WindowRoadOf(className);
    if (!found) return;
    const TWindowRoad road = *found;
    // The script InWindow gave runs in the window the owner's button opens.
    std::function<void(TBaseForm&)> inner = std::exchange(FScript, {});
    // A button that closes its owner (a message's Send) opens the window once the owner closed.
    const auto ran = std::make_shared<bool>(false);
    const auto later = std::make_shared<bool>(false);
    OpenOwner(
        road,
        [this, road, className, inner, visit, ran, later](TBaseForm& owner) {
          PrepareOwner(owner, road);
          if (!visit || visit->Id == 0) ChooseInOwner(owner, className);
          FScript = {};
          if (inner)
            FScript = [inner, ran](TBaseForm& window) {
              *ran = true;
              inner(window);
            };
          FScriptFor = className;
          const QString button = QString::fromStdString(road.Button);
          // The button of that name, or of that path's end ("IssuerFrame/BEdit").
          QAbstractButton* opener = nullptr;
          for (QAbstractButton* b : owner.findChildren<QAbstractButton*>())
            if (const std::string path = PathIn(&owner, b);
                b->window() == &owner && (path == road.Button || path.ends_with("/" + road.Button)))
              opener = b;
          const std::size_t boxes = Boxes->Shown.size();
          std::string miss;
          if (opener) {
            BringForward(&owner, opener);
            // The questions on the way agreed to, as a user going there does (a document stored first).
            Boxes->Agree = true;
            if (Reachable(opener))
              TGuiDriver::Click(opener);
            else
              miss = "its button " + road.Button + " is disabled or hidden";
          } else {
            Boxes->Agree = true;
            if (!TGuiDriver::TriggerAction(&owner, button)) miss = "its owner has no button or action " + road.Button;
          }
          Boxes->Agree = false;
          TGuiDriver::ProcessEvents();
          const bool opened = !FScript;
          if (!opened && miss.empty() && !owner.isVisible()) {
            *later = true;
            return;
          }
          if (!opened) {
            if (miss.empty()) miss = road.Button + " opens no window of it";
            for (std::size_t i = boxes; i < Boxes->Shown.size(); ++i) miss += " | " + Boxes->Shown[i];
            DoorMisses[className] = miss;
          }
          FScript = {};
          FScriptFor.clear();
          if (!opened || !visit || !visit->Store || !owner.isVisible()) return;
          if (QAbstractButton* store = DefaultButtonOf(owner)) {
            Boxes->Agree = true;
            TGuiDriver::Click(store);
            TGuiDriver::ProcessEvents();
            Boxes->Agree = false;
          }
        },
        visit);
    if (*later && !*ran) {
      DoorMisses[className] = road.Button + " closes its owner and no window of it opens";
      FScript = {};
      FScriptFor.clear();
    }
  };
}

void EveryControlRoad::HistoryShowsTheChange(const QAbstractItemView& rows) {
  // The change's window, not opened since it stored the change, shows what was typed into it.
  QWidget* window = CatalogWindow("TStockItemEventWnd");
  auto* change = window ? window->findChild<QLineEdit*>(QStringLiteral("EQuantityChange")) : nullptr;
  auto* time = window ? window->findChild<QWidget*>(QStringLiteral("TimeFrame")) : nullptr;
  auto* date = time ? time->findChild<QLineEdit*>(QStringLiteral("EDate")) : nullptr;
  if (!change || !date) {
    Failures["TStockItemEventWnd/* (read back in the history)"].push_back("the change's window shows no change or day");
    return;
  }
  std::vector<QString> cells;
  for (int column = 0; column < rows.model()->columnCount(); ++column)
    cells.push_back(rows.model()->data(rows.model()->index(0, column)).toString().trimmed());
  std::string row;
  for (const QString& cell : cells) row += (row.empty() ? "" : " | ") + cell.toStdString();
  const std::optional<double> typed = TypedNumberOf(TNumberKind::Quantity, change->text().toStdString());
  // The change shows with its sign, the stock after it without one.
  if (std::none_of(cells.begin(), cells.end(), [&](const QString& cell) {
        return typed && (cell.startsWith(QLatin1Char('+')) || cell.startsWith(QLatin1Char('-'))) &&
               TypedNumberOf(TNumberKind::Quantity,
                             cell.mid(cell.startsWith(QLatin1Char('+')) ? 1 : 0).toStdString()) == typed;
      }))
    Failures["TStockItemEventWnd/EQuantityChange (read back in the history)"].push_back(
        "typed " + Quoted(change->text()) + ", the history's row shows " + row);
  if (std::none_of(cells.begin(), cells.end(), [&](const QString& cell) { return cell.startsWith(date->text()); }))
    Failures["TStockItemEventWnd/TimeFrame/EDate (read back in the history)"].push_back(
        "typed " + Quoted(date->text()) + ", the history's row shows " + row);
}

void EveryControlRoad::ListsTheNewTemplate(const TBaseForm& templates) {
  // The new template's window, not opened since it named the template, shows the name typed.
  QWidget* window = DoorWindow("TNewMessageTemplateWnd");
  auto* name = window ? window->findChild<QLineEdit*>() : nullptr;
  auto* list = templates.findChild<QComboBox*>(QStringLiteral("CBTemplates"));
  const std::string key = "TNewMessageTemplateWnd/" + (name ? PathIn(window, name) : std::string("*"));
  if (!name || !list) {
    Failures[key + " (read back in the list)"].push_back("no name typed or no templates' list");
    return;
  }
  if (list->findText(name->text()) < 0) {
    std::string items;
    for (int i = 0; i < list->count(); ++i) items += (items.empty() ? "" : " | ") + list->itemText(i).toStdString();
    Failures[key + " (read back in the list)"].push_back("typed " + Quoted(name->text()) +
                                                         ", the templates' list shows " + items);
  }
}

std::function<void()> EveryControlRoad::ReopenThroughDoor(const std::string& className,
                                                          const std::shared_ptr<TDoorVisit>& visit) {
  auto again = std::make_shared<TDoorVisit>();
  if (className == "TNewMessageTemplateWnd") {
    // The template named, listed by the templates' window opened again through its door on what the
    // settings stored; then the new template's window opened again, empty.
    return [this, visit, again] {
      again->Id = visit->Id;
      std::function<void(TBaseForm&)> inner = std::exchange(FScript, {});
      FScript = [this, inner](TBaseForm& templates) {
        ListsTheNewTemplate(templates);
        FScript = inner;
        FScriptFor = "TNewMessageTemplateWnd";
        ClickNamed(templates, "SBAdd");
        FScript = {};
        FScriptFor.clear();
      };
      ThroughDoor("TMessageTemplatesWnd", again)();
      FScript = {};
    };
  }
  if (className == "TPaymentWnd") {
    // The payment added, opened again from the payments of the invoice reopened from the store: its
    // row clicked, then "Edit".
    return [this, visit, again] {
      again->Id = visit->Id;
      std::function<void(TBaseForm&)> inner = std::exchange(FScript, {});
      FScript = [this, inner](TBaseForm& payments) {
        auto* rows = payments.findChild<QAbstractItemView*>(QStringLiteral("PaymentsList"));
        if (!rows || !payments.findChild<QAbstractButton*>(QStringLiteral("BEditPayment"))) return;
        OpenListedRow(payments, *rows, 0, QStringLiteral("BEditPayment"), "TPaymentWnd", inner);
      };
      ThroughDoor("TInvoicePaymentsWnd", again)();
    };
  }
  if (className == "TStockItemEventWnd") {
    // The change stored, opened again from the stock history of its product reopened from the
    // store: the product's "Historia", the change's row clicked, then its "Otwórz".
    return [this] {
      auto* product = qobject_cast<TObjectBaseWnd*>(CatalogWindow("TProductWnd"));
      if (!product || product->ObjectId == 0) return;
      std::function<void(TBaseForm&)> inner = std::exchange(FScript, {});
      FScript = [this, inner](TBaseForm& owner) {
        FNested = [this, inner](TBaseForm& history) {
          auto* list = qobject_cast<TObjectListBaseWnd*>(&history);
          QAbstractItemView* rows = list && list->SelectResultFrame ? list->SelectResultFrame->List : nullptr;
          auto* open = history.findChild<QAbstractButton*>(QStringLiteral("Button1"));
          if (!rows || !rows->model() || !open) return;
          // The history shows a period: the first that lists a change chosen, as a user looks for
          // the change in the month it was made.
          if (auto* months = history.findChild<QComboBox*>(QStringLiteral("CBMonths")); months && Reachable(months))
            for (int item = 0; item < months->count() && rows->model()->rowCount() == 0; ++item)
              UserChoosesItem(months, item);
          if (rows->model()->rowCount() == 0) return;
          HistoryShowsTheChange(*rows);
          OpenListedRow(history, *rows, 0, QStringLiteral("Button1"), "TStockItemEventWnd", inner);
        };
        ClickNamed(owner, "BStockHistory");
        FNested = {};
      };
      product->SetEditMode(emOwnObject);
      product->ShowModal();
      FScript = {};
    };
  }
  return [this, className, visit, again] {
    again->Id = visit->Id;
    ThroughDoor(className, again)();
  };
}

bool EveryControlRoad::OpenListedRow(TBaseForm& list, QAbstractItemView& rows, int row, const QString& opener,
                                     const std::string& windowClass, std::function<void(TBaseForm&)> script) {
  if (!rows.model() || row < 0 || row >= rows.model()->rowCount()) return false;
  BringForward(&list, &rows);
  ClickRow(rows, row);
  // The button that opens the row, enabled once a row is picked; else the list's command.
  auto* button = list.findChild<QAbstractButton*>(opener);
  if (button && !Reachable(button)) return false;
  FScript = std::move(script);
  FScriptFor = windowClass;
  const bool opened = button ? TGuiDriver::Click(button) : TGuiDriver::TriggerAction(&list, opener);
  FScript = {};
  FScriptFor.clear();
  return opened;
}

void EveryControlRoad::SendMailToTheTestServer() {
  if (!MailServer) {
    tvx::mail::testing::TServerOptions options;
    options.Login = kMailLogin;
    options.Password = kMailPassword;
    MailServer = std::make_unique<tvx::mail::testing::TSmtpTestServer>(options);
  }
  TMySettings& s = Settings();
  s.SetConfigureSMTP(true);
  s.SetEmailLogin(kMailLogin);
  s.SetEmailPassword("");
  s.SetEmailFrom("biuro@firma-kowalski.pl");
  s.SetEmailReplyTo("");
  s.SetEmailHost("localhost");
  s.SetEmailPort(MailServer->Port());
  s.SetEmailUseSSL(false);
  KeepMailPassword();
}

void EveryControlRoad::PrepareComposer(TBaseForm& composer, const TWindowRoad& road) {
  for (const auto& [name, text] : {std::pair{"EAddress", kMailRecipient}, std::pair{"ETitle", "Walk message"}})
    if (auto* edit = composer.findChild<QLineEdit*>(QString::fromLatin1(name));
        edit && Reachable(edit) && edit->text().trimmed().isEmpty())
      TGuiDriver::Type(edit, QString::fromLatin1(text));
  if (road.Needs == TRoadNeeds::rnPasswordAsked)
    tvx::WipeOutputSecrets();
  else
    KeepMailPassword();
}

// The tag a compose dialog puts into the composer's message for the value it took ("%1"), by the
// dialog's class.
const std::map<std::string, QString>& ComposeDialogTags() {
  static const std::map<std::string, QString> tags = {
      {"TComposeEmailFontSizeWnd", QStringLiteral("[SIZE=\"%1\"]")},
      {"TComposeEmailImageWnd", QStringLiteral("[IMAGE]%1[/IMAGE]")},
      {"TComposeEmailLinkWnd", QStringLiteral("[URL=\"%1\"]")},
      {"TComposeEmailMailLinkWnd", QStringLiteral("[EMAIL=\"%1\"]")},
  };
  return tags;
}

bool EveryControlRoad::ReadBackInTheMail(const std::string& windowName, const std::string& className) {
  if (const auto tag = ComposeDialogTags().find(className); tag != ComposeDialogTags().end()) {
    ReadBackInTheComposersMessage(windowName, className, tag->second);
    return true;
  }
  if (className == "TSendEmailWndEx") {
    ReadBackInTheMessageSent(windowName);
    return true;
  }
  if (className == "TSMTPPasswordWnd") {
    ReadBackAtTheServer(windowName);
    return true;
  }
  // Shown while a message is sent: its walk found no control that takes typing, nothing to read.
  return className == "TSendEmailProgressWnd";
}

std::vector<std::pair<TTypingControl, QString>>
EveryControlRoad::TypedIntoEach(TBaseForm& window, const std::function<QString(const TTypingControl&)>& valueOf) {
  std::vector<std::pair<TTypingControl, QString>> typed;
  std::vector<std::pair<std::string, std::string>> ignored;
  for (const TTypingControl& control : TypingControls(window, ignored)) {
    const TReached reached = control.Reach();
    if (!reached.Click) continue; // reported by the walk of the control
    ClickAt(reached);
    if (!HasFocusIn(reached.Focus)) ClickAt(reached); // the click that closed a hint
    if (!HasFocusIn(reached.Focus)) continue;
    QString text = valueOf(control);
    if (text.isEmpty()) text = NewValueFor(control, control.Kind, reached.Text(), typed.size() + 1);
    UserPresses(Qt::Key_A, nullptr, Qt::ControlModifier);
    if (!Typed(text)) continue;
    if (!control.Memo) Pressed(Qt::Key_Tab);
    typed.emplace_back(control, text);
  }
  return typed;
}

void EveryControlRoad::ReadBackInTheComposersMessage(const std::string& windowName, const std::string& className,
                                                     const QString& tag) {
  std::vector<std::pair<TTypingControl, QString>> typed;
  InWindow(ThroughDoor(className), [&](TBaseForm& dialog) {
    typed = TypedIntoEach(dialog, [](const TTypingControl&) { return QString(); });
    if (QAbstractButton* ok = DefaultButtonOf(dialog)) TGuiDriver::Click(ok);
  });
  // The composer, not opened since its dialog put the tag into its message.
  QWidget* composer = DoorWindow("TSendEmailWndEx");
  auto* message = composer ? composer->findChild<QPlainTextEdit*>(QStringLiteral("MMessage")) : nullptr;
  if (typed.empty()) Failures[className + "/* (read back in the message)"].push_back(windowName + ": nothing typed");
  for (const auto& [control, text] : typed)
    if (!message || !message->toPlainText().contains(tag.arg(text)))
      Failures[className + "/" + control.Name + " (read back in the message)"].push_back(
          windowName + ": typed " + Quoted(text) + ", OK: the composer's message shows " +
          Quoted(message ? message->toPlainText() : QString()) + ", not " + Quoted(tag.arg(text)));
}

// The first line of the parsed message that starts with the text; empty when none does.
std::string ParsedLine(const std::string& parsed, const std::string& start) {
  std::size_t at = parsed.starts_with(start) ? 0 : parsed.find("\n" + start);
  if (at == std::string::npos) return {};
  if (at != 0) ++at;
  return parsed.substr(at, parsed.find('\n', at) - at);
}

void EveryControlRoad::ReadBackInTheMessageSent(const std::string& windowName) {
  const int before = MessagesTaken();
  // What the composer keeps for the program's run (the attachment kept, in the test's folder) is
  // given back afterwards: the next run's folder is another.
  const tvx::TSendEmailValues kept = tvx::DocumentMail().SendEmailValues();
  std::vector<std::pair<TTypingControl, QString>> typed;
  InWindow(ThroughDoor("TSendEmailWndEx"), [&](TBaseForm& composer) {
    ChooseFirst(composer);
    typed = TypedIntoEach(composer, [this](const TTypingControl& control) {
      // A recipient is an address; the PDF kept goes into the test's own folder.
      if (control.Name.ends_with("/EAddress")) return QString::fromLatin1(kMailRecipient);
      if (control.Name.ends_with("/EAttachmentPath"))
        return QString::fromStdString(Root) + QStringLiteral("/Walk faktura.pdf");
      return QString();
    });
    if (auto* send = composer.findChild<QAbstractButton*>(QStringLiteral("BSend")); send && Reachable(send))
      TGuiDriver::Click(send);
  });
  tvx::DocumentMail().SendEmailValues() = kept;
  const auto fail = [&](const std::string& control, const std::string& what) {
    Failures["TSendEmailWndEx/" + control + " (read back in the message sent)"].push_back(windowName + ": " + what);
  };
  if (typed.empty()) fail("*", "nothing typed");
  if (MessagesTaken() != before + 1) {
    fail("*", "Send: the server took " + std::to_string(MessagesTaken() - before) + " messages");
    return;
  }
  const std::string parsed = tvx::mail::testing::ParsedMessage(MailServer->MessageFile(before + 1));
  for (const auto& [control, text] : typed) {
    // A path typed is where the attachment is kept: the message carries its file name.
    if (control.Name.ends_with("Path")) {
      const std::filesystem::path path(text.toStdString());
      if (parsed.find("attachment " + path.filename().string() + " ") == std::string::npos ||
          !std::filesystem::exists(path))
        fail(control.Name, "typed " + Quoted(text) + ": the message sent is " + parsed +
                               (std::filesystem::exists(path) ? "" : "; no file kept there"));
      continue;
    }
    // The line of the parsed message that carries the control's value: its header or its text.
    static const std::vector<std::pair<std::string, std::string>> lines = {
        {"/EAddress", "header To: "}, {"/ETitle", "header Subject: "}, {"/MMessage", "html "}};
    std::string carrier = parsed;
    for (const auto& [name, start] : lines)
      if (control.Name.ends_with(name)) carrier = ParsedLine(parsed, start);
    if (carrier.find(text.toStdString()) == std::string::npos)
      fail(control.Name, "typed " + Quoted(text) + ", Send: the message sent is " + parsed);
  }
}

void EveryControlRoad::ReadBackAtTheServer(const std::string& windowName) {
  const std::string before = MailServer->Events();
  const int taken = MessagesTaken();
  std::vector<std::pair<TTypingControl, QString>> typed;
  InWindow(ThroughDoor("TSMTPPasswordWnd"), [&](TBaseForm& prompt) {
    typed = TypedIntoEach(prompt, [](const TTypingControl&) { return QString::fromLatin1(kMailPassword); });
    if (QAbstractButton* ok = DefaultButtonOf(prompt)) TGuiDriver::Click(ok);
  });
  // What the server saw since: the login with the password typed taken, the message with it.
  const std::string events = MailServer->Events().substr(before.size());
  const bool loggedIn =
      events.find("AUTH LOGIN ok") != std::string::npos || events.find("AUTH PLAIN ok") != std::string::npos;
  for (const auto& [control, text] : typed)
    if (!loggedIn || MessagesTaken() != taken + 1)
      Failures["TSMTPPasswordWnd/" + control.Name + " (read back at the server)"].push_back(
          windowName + ": the password typed, OK: " +
          (loggedIn ? std::string("no message taken") : "the server took no login with it: " + events));
  if (typed.empty()) Failures["TSMTPPasswordWnd/* (read back at the server)"].push_back(windowName + ": nothing typed");
}

void EveryControlRoad::WalkDuplicate(Qmdataspace::TDocumentKind kind, bool readBack) {
  // A document of the kind in the store: one line of a service sold to a customer.
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  tvx::queries::testing::TDocumentPlan plan;
  plan.Kind = kind;
  plan.Number = "D/" + std::to_string(Qmdataspace::ToNumber(kind)) + "/2026";
  plan.Issued = KitToday(); // on the day the documents' list opens on
  plan.Customer = company.AddCustomer({"Hurtownia Zielińscy", "ul. Piotrkowska 100", "5260001246"});
  tvx::queries::testing::TProductPlan product;
  product.Name = "Usługa";
  product.NetPrice = Currency::FromCents(10000);
  plan.Lines = {{company.AddProduct(product), 1}};
  uint32_t original = 0;
  try {
    original = company.AddDocument(plan);
  } catch (const std::logic_error&) {
    return; // a kind the builder makes no document of
  }
  // Its duplicate, made as a user makes it: the invoices' list opened by the main window's command,
  // the document's row clicked, then the list's "Duplikat"; the duplicate stored is the row the
  // list picks once the duplicate's window closed. A kind the list does not show, or whose window
  // "Duplikat" does not open, has no duplicate.
  const TObjectBaseWnd* window = AppServices().DocumentWindow(kind);
  if (!window) return;
  const std::string windowClass = window->metaObject()->className();
  const QString number = QString::fromStdString(plan.Number);
  uint32_t duplicate = 0;
  const auto open = [this, kind, number, original, windowClass, &duplicate] {
    duplicate = 0;
    std::function<void(TBaseForm&)> inner = std::exchange(FScript, {});
    FScript = [&](TBaseForm& shown) {
      auto* list = qobject_cast<TObjectListBaseWnd*>(&shown);
      if (!list || !list->SelectResultFrame) return;
      // The list of the document's kind chosen in the list's kind choice, as a user chooses it.
      if (auto* kinds = list->findChild<QComboBox*>(QStringLiteral("CBInvoiceType")); kinds && Reachable(kinds))
        UserChoosesItem(kinds, tvx::invoiceslist::RowOfKind(kind));
      QAbstractItemView& rows = *list->SelectResultFrame->List;
      if (!OpenListedRow(shown, rows, RowShowing(rows, number), QStringLiteral("ADuplicate"), windowClass, inner))
        return;
      const TSelectResultFrame& frame = *list->SelectResultFrame;
      if (frame.GetSelectedCount() != 1) return;
      if (const TSelectField* id = frame.GetSelectedRecord(0)->FieldBySymbol(Queries::BASICINVOICE_ID);
          id && id->AsUnsigned() != original)
        duplicate = id->AsUnsigned();
    };
    Main->Action("AInvoiceList")->trigger();
    FScript = {};
  };
  // Only where the program offers a duplicate of the kind.
  if (!InWindow(open, [](TBaseForm&) {})) return;
  const std::string name = "duplicate of a document of kind " + std::to_string(Qmdataspace::ToNumber(kind));
  OnlyControls = "*DuplicateFrame/*";
  Walk(name, open);
  // The duplicate's date is stored with the duplicate: read back in the duplicate opened again.
  if (readBack) ReadBack(name, open, [this, kind, &duplicate] { ShowStoredDocument(kind, duplicate); });
  // The windows a duplicate of the kind opens, each on its road from the duplicate.
  OwnerDocument = [open, &duplicate] {
    open();
    return duplicate;
  };
  for (const std::string& className : WindowRoadClasses()) {
    const TWindowRoad* road = WindowRoadOf(className);
    if (!road || !road->Owner.empty() || road->DocumentKind != kind) continue;
    const std::string windowName = name + ", window opened from it: " + className;
    Walk(windowName, ThroughDoor(className));
    if (readBack) ReadBackThroughDoor(windowName, className);
  }
  OwnerDocument = {};
  OnlyControls.clear();
}

void EveryControlRoad::ShowStoredDocument(Qmdataspace::TDocumentKind kind, uint32_t id,
                                          std::function<void(TBaseForm&)> script) {
  if (id == 0) return;
  // The fiscal receipt is no kind of the document kinds' table: its type is its own.
  const TObjectType type =
      kind == Qmdataspace::dkFiscalReceipt ? otFiscalReceipt : Qmdataspace::DocumentKindToObjectType(kind);
  std::unique_ptr<TBasicDataObject> object = CreateDataObject(type, /*withoutParts=*/false);
  auto* document = dynamic_cast<Qmdataspace::TBasicDocument*>(object.get());
  if (!document) return;
  document->SetId(id);
  LoadObject(*document);
  if (script) FScript = std::move(script);
  tvx::ProgramServices().ShowDocumentWindow(*document, Main.get());
}

void EveryControlRoad::ReadBackThroughDoor(const std::string& windowName, const std::string& className) {
  auto visit = std::make_shared<TDoorVisit>(TDoorVisit{.Store = true});
  const auto open = [this, className, visit] {
    visit->Id = 0;
    ThroughDoor(className, visit)();
  };
  ReadBack(windowName, open, ReopenThroughDoor(className, visit));
}

TEST_P(EveryControlRoad, EveryControlTakesAValueTypedOrRefusesItNamingIt) {
  // The document kinds' windows, opened as a new document of the kind opens them.
  std::set<const QWidget*> documentWindows;
  for (const Qmdataspace::TDocumentKind kind : Qmdataspace::kDocumentKinds)
    if (const QWidget* window = AppServices().DocumentWindow(kind)) documentWindows.insert(window);
  const std::vector<std::string> names = RegisteredWindowClasses();
  ASSERT_GT(names.size(), 20u) << "the modules registered their windows";
  // What is typed is stored the same in either language: the Polish walk reads it back.
  const bool readBack = GetParam() == 0;
  std::set<std::string> keepsNothingUsed;
  for (const std::string& name : names) {
    auto* form = qobject_cast<TBaseForm*>(CatalogWindow(name));
    // A window opened from another one is walked on the road a user takes to it.
    if (!form || documentWindows.count(form) != 0 || WindowRoadOf(name)) continue;
    const TOpening opening = OpeningOf(*form);
    Walk(name, opening.Walk);
    const std::optional<std::string> keepsNothing = KeepsNothingEntryOf(form->metaObject()->className());
    if (keepsNothing) keepsNothingUsed.insert(*keepsNothing);
    if (readBack && !keepsNothing) ReadBack(name, opening.Open, opening.Reopen, opening.Elsewhere);
  }
  KeepRecordRates();
  for (const Qmdataspace::TDocumentKind kind : Qmdataspace::kDocumentKinds) {
    if (!AppServices().HasDocumentWindow(kind)) continue;
    const std::string name = "new document of kind " + std::to_string(Qmdataspace::ToNumber(kind));
    Walk(name, [this, kind] {
      Qmdataspace::TDocumentKind opened = kind;
      tvx::ProgramServices().NewDocument(opened, {}, Main.get());
    });
    if (!readBack) continue;
    // A new document stored, then opened again from the store in the window of its kind.
    uint32_t id = 0;
    ReadBack(
        name,
        [this, kind, &id] {
          Qmdataspace::TDocumentKind opened = kind;
          id = tvx::ProgramServices().NewDocument(opened, {}, Main.get());
        },
        [this, kind, &id] { ShowStoredDocument(kind, id); });
  }

  for (const Qmdataspace::TDocumentKind kind : Qmdataspace::kDocumentKinds)
    if (AppServices().HasDocumentWindow(kind)) WalkDuplicate(kind, readBack);

  // The windows opened from another window, each on its road: the owner opened as a user opens
  // it, then its button. A document sent or printed names its seller, which the company's settings
  // give (filled once, as a user fills them in its settings window).
  if (Settings().SellerName().empty()) {
    Settings().SetSellerName("Firma Kowalski");
    Settings().SetSellerNIP("525-000-00-01");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
  }
  // A message sent reaches the walk's mail server.
  SendMailToTheTestServer();
  for (const std::string& name : WindowRoadClasses()) {
    const std::string windowName = "window opened from another: " + name;
    Walk(windowName, ThroughDoor(name));
    if (readBack && !ReadBackInTheMail(windowName, name)) ReadBackThroughDoor(windowName, name);
  }
  for (const std::string& name : DoorWindowClasses())
    if (!WindowRoadOf(name)) Fail(name + "/*", "made through the door without a road: no window opens it");

  std::vector<std::string> failed;
  std::vector<std::string> skipped;
  std::set<std::string> used;
  for (const auto& [key, whats] : Failures) {
    const std::optional<std::string> entry = SkipEntryOf(key);
    if (entry) used.insert(*entry);
    for (const std::string& what : whats)
      (entry ? skipped : failed)
          .push_back(key + " — " + what + (entry ? " [" + SkippedControls().at(*entry) + "]" : ""));
  }
  const auto list = [](const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
  };
  std::cout << "walked " << Walked.size() << " controls; not reached: " << NotReached.size()
            << "; skipped by the table: " << skipped.size() << "; windows not opened: " << NotOpened.size()
            << list(NotOpened) << "\n";
  if (std::getenv("TVX_EVERY_CONTROL_VERBOSE")) {
    std::vector<std::string> unused;
    for (const auto& [entry, reason] : SkippedControls())
      if (used.count(entry) == 0) unused.push_back(entry);
    for (const auto& [entry, reason] : KeepsNothing())
      if (keepsNothingUsed.count(entry) == 0) unused.push_back(entry + " (keeps nothing)");
    std::cout << "walked:" << list(Walked) << "\nskipped:" << list(skipped)
              << "\ntable entries nothing needed:" << list(unused) << "\n";
  }
  std::vector<std::string> commandsFailed;
  for (const auto& [key, whats] : CommandFailures)
    if (!SkippedCommandOf(key))
      for (const std::string& what : whats) commandsFailed.push_back(key + " — " + what);
  if (GetParam() == 0) std::cout << "commands clicked with a refused text: " << CommandsClicked << "\n";
  EXPECT_TRUE(commandsFailed.empty()) << commandsFailed.size() << " commands fail:" << list(commandsFailed);
  std::vector<std::string> misses;
  for (const auto& [name, why] : DoorMisses) misses.push_back(name + ": " + why);
  EXPECT_TRUE(NotOpened.empty()) << "windows not opened:" << list(NotOpened) << list(misses);
  const std::vector<std::string> unknown(Unknown.begin(), Unknown.end());
  EXPECT_TRUE(unknown.empty()) << "windows shown made outside the window catalog and the kit's door:" << list(unknown);
  EXPECT_TRUE(failed.empty()) << failed.size() << " controls fail:" << list(failed);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, EveryControlRoad, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                           return info.param == 0 ? std::string("Polish") : std::string("English");
                         });

} // namespace

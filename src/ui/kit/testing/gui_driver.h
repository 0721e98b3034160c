// Driving windows in tests on the offscreen platform: find controls by name, type, click,
// choose, press keys, read texts, and answer modal windows from a script.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/testing/fake_services.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace tvx::kit::testing {

// The test's application object, made on first use: offscreen platform, Polish regional
// settings, a fixed font, so that sizes and texts do not depend on the machine.
inline QApplication& EnsureApplication() {
  static QApplication* app = [] {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "tvx_gui_test";
    static char* argv[] = {name, nullptr};
    auto* a = new QApplication(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    return a;
  }();
  return *app;
}

// A control the test asked for is missing or its name is ambiguous.
class EDriverError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class TGuiDriver {
public:
  TGuiDriver() {
    EnsureApplication();
    FPreviousRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) { RunModal(form); });
  }
  ~TGuiDriver() {
    TBaseForm::SetModalRunner(FPreviousRunner);
    for (const TModalScript& s : FModals) ADD_FAILURE() << "expected modal window never shown: " << s.Type;
  }
  TGuiDriver(const TGuiDriver&) = delete;
  TGuiDriver& operator=(const TGuiDriver&) = delete;

  // The control at path below root: names separated by "/", each searched among the
  // descendants of the one before ("SellerFrame/EName") that belong to the same window (a window
  // owned by it is entered by naming it); missing or ambiguous names throw.
  template <class T = QWidget>
  static T* Find(const QObject* root, std::string_view path) {
    const QObject* at = root;
    std::string_view rest = path;
    while (!rest.empty()) {
      const std::size_t slash = rest.find('/');
      const std::string name(rest.substr(0, slash));
      rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
      QList<QObject*> found = at->findChildren<QObject*>(QString::fromStdString(name));
      const QObject* window = WindowOf(at, /*self=*/true);
      found.removeIf([window](const QObject* o) { return WindowOf(o, /*self=*/false) != window; });
      if (found.isEmpty()) throw EDriverError("no control named \"" + name + "\" in \"" + std::string(path) + "\"");
      if (found.size() > 1)
        throw EDriverError("ambiguous control name \"" + name + "\" in \"" + std::string(path) + "\"");
      at = found.front();
    }
    auto* result = qobject_cast<T*>(const_cast<QObject*>(at));
    if (!result) throw EDriverError("control \"" + std::string(path) + "\" is not a " + typeid(T).name());
    return result;
  }

  static void ProcessEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }

  // Types the text key by key into the control, which takes the focus first.
  static void Type(QWidget* control, const QString& text) {
    control->setFocus(Qt::OtherFocusReason);
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(control, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QCoreApplication::sendEvent(control, &release);
    }
    ProcessEvents();
  }

  // Empties an edit as the user does: select all, then delete.
  static void Clear(QWidget* control) {
    Key(control, Qt::Key_A, Qt::ControlModifier);
    Key(control, Qt::Key_Backspace);
  }

  // Presses and releases a key on the control (the focused control when null).
  static void Key(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = control ? control : QApplication::focusWidget();
    if (!target) throw EDriverError("no control has the focus for a key press");
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(target, &release);
    ProcessEvents();
  }

  // Clicks the middle of a button with the mouse; a disabled or hidden button ignores it.
  // Returns whether the button could be clicked.
  static bool Click(QAbstractButton* button) {
    if (!button->isEnabled() || !button->isVisible()) return false;
    // A check box or radio button reacts on its indicator and text only, which a layout may
    // leave far left of its middle: it is clicked on its indicator.
    const bool indicator = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    const QPointF at(indicator ? button->height() / 2.0 : button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
    ProcessEvents();
    return true;
  }

  // Chooses the item with that text as the user does; throws when there is none.
  static void Choose(QComboBox* combo, const QString& item) {
    const int index = combo->findText(item);
    if (index < 0) throw EDriverError("combo box has no item \"" + item.toStdString() + "\"");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    emit combo->textActivated(item);
    ProcessEvents();
  }

  // Types the text into the cell of a table as the user does: the cell is made current, its
  // editor opened, its text replaced and Enter pressed. Throws when the cell cannot be edited.
  static void EditCell(QAbstractItemView* view, int row, int column, const QString& text) {
    const QModelIndex index = view->model()->index(row, column);
    if (!index.isValid()) throw EDriverError("no cell " + std::to_string(row) + "/" + std::to_string(column));
    if (!(view->model()->flags(index) & Qt::ItemIsEditable))
      throw EDriverError("cell " + std::to_string(row) + "/" + std::to_string(column) + " is read-only");
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(index);
    view->edit(index);
    ProcessEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || !view->isAncestorOf(editor)) throw EDriverError("the cell opened no text editor");
    editor->selectAll();
    Type(editor, text);
    Key(editor, Qt::Key_Return);
  }

  // Makes the cell current and presses a key in the table.
  static void KeyInCell(QAbstractItemView* view, int row, int column, Qt::Key key,
                        Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    view->setFocus(Qt::OtherFocusReason);
    view->setCurrentIndex(view->model()->index(row, column));
    ProcessEvents();
    Key(view, key, modifiers);
  }

  // Triggers the action of that name below root (a popup menu's item) as a click on it does;
  // false when it is disabled. Throws when there is none.
  static bool TriggerAction(const QObject* root, const QString& name) {
    auto* action = root->findChild<QAction*>(name);
    if (!action) throw EDriverError("no action named \"" + name.toStdString() + "\"");
    if (!action->isEnabled()) return false;
    action->trigger();
    ProcessEvents();
    return true;
  }

  // The title-bar close button.
  static void CloseByTitleBar(QWidget* window) {
    window->close();
    ProcessEvents();
  }

  static std::string Text(const QObject* control) { return ControlText(control).toStdString(); }

  // Saves a picture of the window into the build folder ($TVX_BUILD_DIR, else the current folder).
  static std::string SaveScreenshot(QWidget* window, const std::string& fileName) {
    const char* dir = std::getenv("TVX_BUILD_DIR");
    const std::string path = (dir && *dir ? std::string(dir) + "/" : std::string()) + fileName;
    ProcessEvents();
    if (!window->grab().save(QString::fromStdString(path))) ADD_FAILURE() << "cannot save " << path;
    return path;
  }

  // The next modal window shown must be a T; the script drives it and must close it.
  template <class T>
  void ExpectModal(std::function<void(T& window)> script) {
    FModals.push_back({typeid(T).name(), [script](TBaseForm& form) {
                         auto* window = dynamic_cast<T*>(&form);
                         if (!window) return false;
                         script(*window);
                         return true;
                       }});
  }

private:
  // The TBaseForm the object belongs to (itself when self is set and it is one).
  static const QObject* WindowOf(const QObject* o, bool self) {
    for (const QObject* p = self ? o : o->parent(); p; p = p->parent())
      if (qobject_cast<const TBaseForm*>(p)) return p;
    return nullptr;
  }

  struct TModalScript {
    std::string Type;
    std::function<bool(TBaseForm&)> Run;
  };

  void RunModal(TBaseForm& form) {
    ProcessEvents();
    const std::string shown = form.metaObject()->className();
    if (FModals.empty()) {
      ADD_FAILURE() << "unexpected modal window " << shown;
      CloseByTitleBar(&form);
      return;
    }
    TModalScript s = FModals.front();
    FModals.pop_front();
    if (!s.Run(form)) {
      ADD_FAILURE() << "modal window " << shown << " shown where " << s.Type << " was expected";
      CloseByTitleBar(&form);
      return;
    }
    ProcessEvents();
    if (form.isVisible()) {
      ADD_FAILURE() << "script left modal window " << shown << " open";
      CloseByTitleBar(&form);
    }
  }

  TBaseForm::TModalRunner FPreviousRunner;
  std::deque<TModalScript> FModals;
};

} // namespace tvx::kit::testing

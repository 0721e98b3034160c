// A user at a desktop, for the road tests: the hints on as a new company has them, cells entered
// with the mouse, every key typed to the widget that has the focus when it is typed, and modal
// windows running their own event loops, as the window system hands the user's input over.
#pragma once

#include "core/base/settings.h"
#include "ui/kit/base_form.h"
#include "ui/kit/testing/user_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tvx::kit::testing {

// Every hint of the settings still to be shown, as in a new company, while the scope lasts; the
// settings are as they were afterwards.
class THintsAsInANewCompany {
public:
  THintsAsInANewCompany() : FSaved(Settings().AsStrings()) {
    TMySettings fresh;
    Settings().FromStrings(WithSection(FSaved, fresh.AsStrings(), "[HINTS]"));
  }
  ~THintsAsInANewCompany() { Settings().FromStrings(FSaved); }
  THintsAsInANewCompany(const THintsAsInANewCompany&) = delete;
  THintsAsInANewCompany& operator=(const THintsAsInANewCompany&) = delete;

private:
  // The lines of a settings file, the section's lines taken from another.
  static std::vector<std::string> WithSection(const std::vector<std::string>& lines,
                                              const std::vector<std::string>& from, const std::string& header) {
    const auto section = [&header](const std::vector<std::string>& all, bool inside) {
      std::vector<std::string> kept;
      bool in = false;
      for (const std::string& line : all) {
        if (!line.empty() && line.front() == '[') in = line == header;
        if (in == inside) kept.push_back(line);
      }
      return kept;
    };
    std::vector<std::string> result = section(lines, false);
    for (const std::string& line : section(from, true)) result.push_back(line);
    return result;
  }

  std::vector<std::string> FSaved;
};

// Brings the window to the front and waits until the window system made it the active one (under
// a window manager that happens some time after the request).
inline bool ActivateAndWait(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

// The user's mouse clicks and keys, played from the event loop: each step runs when the loop
// gets to it, so that a modal window a step opens runs its own loop and the later steps reach it,
// and each key goes to the widget that has the focus at the moment it is typed.
class TDesktopUser {
public:
  // The pause between two steps: none on the offscreen platform; a typist's pace on a real
  // display, where the window system answers a new window some time after it is shown.
  TDesktopUser()
      : FOffscreen(QGuiApplication::platformName() == QStringLiteral("offscreen")), FGapMs(FOffscreen ? 0 : 40) {}

  // A left click in the middle of the cell, on the table's viewport, the modifier keys held.
  TDesktopUser& ClickCell(QAbstractItemView* view, int row, int column,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    FSteps.push_back([view = QPointer<QAbstractItemView>(view), row, column, modifiers] {
      const QModelIndex index = view ? view->model()->index(row, column) : QModelIndex();
      if (!index.isValid()) {
        ADD_FAILURE() << "no cell " << row << "/" << column << " to click";
        return;
      }
      QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(index).center());
    });
    return *this;
  }

  // A left click at the point of the widget (a cell of a grid drawn by the widget itself).
  TDesktopUser& ClickAt(QWidget* widget, QPoint at) {
    FSteps.push_back([widget = QPointer<QWidget>(widget), at] {
      if (!widget) {
        ADD_FAILURE() << "the widget to click is gone";
        return;
      }
      QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    });
    return *this;
  }

  // A left double click at the point of the widget, as the window system hands it over: a press
  // and a release, then the second press as a double click. Its release goes to what the double
  // click opened, in front by then: to the widget only when nothing did.
  TDesktopUser& DoubleClickAt(QWidget* widget, QPoint at) {
    FSteps.push_back([widget = QPointer<QWidget>(widget), at] {
      if (!widget) {
        ADD_FAILURE() << "the widget to double-click is gone";
        return;
      }
      QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
      QWidget* front = QApplication::activeModalWidget();
      QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
      if (widget && QApplication::activeModalWidget() == front)
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    });
    return *this;
  }

  // A left click in the middle of the control.
  TDesktopUser& Click(QWidget* control) {
    FSteps.push_back([control = QPointer<QWidget>(control)] {
      if (!control) {
        ADD_FAILURE() << "the control to click is gone";
        return;
      }
      QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    });
    return *this;
  }

  // What the user reads once the steps before have run, in the window they left on screen.
  TDesktopUser& Look(std::function<void()> look) {
    FSteps.push_back(std::move(look));
    return *this;
  }

  // The text typed key by key, each character pressed and released on the focused widget.
  TDesktopUser& TypeIntoFocus(const QString& text) {
    for (const QChar ch : text)
      FSteps.push_back([ch] {
        QWidget* target = QApplication::focusWidget();
        if (!target) {
          ADD_FAILURE() << "no widget has the focus for the typed key";
          return;
        }
        TypeCharacter(target, ch);
      });
    return *this;
  }

  // A key pressed and released on the focused widget.
  TDesktopUser& Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    FSteps.push_back([key, modifiers] {
      QWidget* target = QApplication::focusWidget();
      if (!target) {
        ADD_FAILURE() << "no widget has the focus for the key";
        return;
      }
      QTest::keyClick(target, key, modifiers);
    });
    return *this;
  }

  // Plays the steps given since the last play. Meanwhile no modal script runs: a modal window runs
  // its own loop. Returns the class names of the modal windows the steps left open, which it then
  // closed (as by their title bars) so that their loops end.
  std::vector<std::string> Play() {
    const TBaseForm::TModalRunner scripts = TBaseForm::SetModalRunner({});
    std::vector<std::function<void()>> steps = std::exchange(FSteps, {});
    std::vector<std::string> leftOpen;
    const QList<QWidget*> openBefore = ShownModals();
    QList<QPointer<QWidget>> activated;
    QObject context;
    QEventLoop loop;
    std::size_t next = 0;
    bool timedOut = false;
    std::function<void()> tick;
    tick = [&] {
      if (next < steps.size()) {
        // What the last step started is handled first (no later step is due yet, so none runs
        // inside); a modal loop the step starts holds this one, so the next step is due before
        // the step runs.
        const qsizetype modals = ShownModals().size();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // A modal window that just closed ends its loop once this returns: the next key comes
        // after that, as the user's next key comes after the window has gone.
        // The play's time may have run out while those were handled: no step is due then.
        if (ShownModals().size() < modals || next >= steps.size()) {
          QTimer::singleShot(FGapMs, &context, tick);
          return;
        }
        if (FOffscreen) GiveBackActivation(activated);
        const std::size_t step = next++;
        QTimer::singleShot(FGapMs, &context, tick);
        steps[step]();
        return;
      }
      // A window the last step closes (its result is handled once the click has returned) is not
      // left open.
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
      if (QWidget* modal = QApplication::activeModalWidget(); modal && !openBefore.contains(modal)) {
        leftOpen.emplace_back(modal->metaObject()->className());
        modal->close();
        QTimer::singleShot(FGapMs, &context, tick);
        return;
      }
      loop.quit();
    };
    QTimer::singleShot(0, &context, tick);
    // However the steps end, the play does.
    QTimer::singleShot(kPlayLimitMs, &context, [&] {
      timedOut = true;
      next = steps.size();
      // A modal window that came while the events were handled between two steps holds the play's
      // loop with no step due: it is closed, so that the play ends (and fails) instead of waiting.
      if (QWidget* modal = QApplication::activeModalWidget(); modal && !openBefore.contains(modal)) {
        leftOpen.emplace_back(modal->metaObject()->className());
        modal->close();
      }
    });
    loop.exec();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    TBaseForm::SetModalRunner(scripts);
    if (timedOut) ADD_FAILURE() << "the user's input took longer than " << kPlayLimitMs << " ms to play";
    return leftOpen;
  }

private:
  static constexpr int kPlayLimitMs = 60000;

  static QList<QWidget*> ShownModals() {
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible() && window->isModal()) shown.push_back(window);
    return shown;
  }

  // What a window manager does when the active window goes: the window active before it, still
  // shown, becomes active again. The offscreen platform leaves no window active then.
  static void GiveBackActivation(QList<QPointer<QWidget>>& activated) {
    activated.removeIf([](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) {
      if (activated.isEmpty() || activated.back() != active) activated.push_back(active);
      return;
    }
    if (activated.isEmpty()) return;
    activated.back()->activateWindow();
    QCoreApplication::processEvents();
  }

  bool FOffscreen;
  int FGapMs;
  std::vector<std::function<void()>> FSteps;
};

} // namespace tvx::kit::testing

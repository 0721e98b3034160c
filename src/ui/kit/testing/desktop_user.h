// A user at a desktop, for the road tests: the hints on as a new company has them, cells entered
// with the mouse, every key typed to the widget that has the focus when it is typed, and modal
// windows running their own event loops, as the window system hands the user's input over.
#pragma once

#include "core/base/settings.h"
#include "ui/kit/base_form.h"
#include "ui/kit/testing/user_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeySequence>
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
  // The pause between two steps: none on the offscreen platform; a short one on a real display,
  // where the window system answers a new window some time after it is shown: there a step also
  // waits until the modal window on top is the active one (as the user's next key goes to the
  // window they see come), for a while at most, then runs as it would.
  TDesktopUser()
      : FOffscreen(QGuiApplication::platformName() == QStringLiteral("offscreen")), FGapMs(FOffscreen ? 0 : 10) {}

  // A left click in the middle of the cell, on the table's viewport, the modifier keys held.
  TDesktopUser& ClickCell(QAbstractItemView* view, int row, int column,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Add("a click on the cell " + std::to_string(row) + "/" + std::to_string(column) + " of " + Describe(view),
        [view = QPointer<QAbstractItemView>(view), row, column, modifiers] {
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
    Add("a click at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " of " + Describe(widget),
        [widget = QPointer<QWidget>(widget), at] {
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
    Add("a double click at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " of " + Describe(widget),
        [widget = QPointer<QWidget>(widget), at] {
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
    Add("a click on " + Describe(control), [control = QPointer<QWidget>(control)] {
      if (!control) {
        ADD_FAILURE() << "the control to click is gone";
        return;
      }
      QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    });
    return *this;
  }

  // A click that opens the combo box's list, and the user's look for that list with the focus before
  // the next key: on a loaded machine the list comes, and takes the keys, later than the click.
  TDesktopUser& ClickOpen(QComboBox* box) {
    Click(box);
    return WaitUntil("the list of " + Describe(box) + " open with the focus", [box = QPointer<QComboBox>(box)] {
      return box && box->view()->isVisible() && QApplication::focusWidget() == box->view();
    });
  }

  // What the user reads once the steps before have run, in the window they left on screen.
  TDesktopUser& Look(std::function<void()> look) { return Look("a look", std::move(look)); }
  // The same, named in the report of a play that runs out of time.
  TDesktopUser& Look(const std::string& what, std::function<void()> look) {
    Add(what, std::move(look));
    return *this;
  }

  // The user waits until what they need is on screen (a window shown, a list filled, an answer
  // come), as long as the play's limit allows: the next step is due once `ready` holds.
  TDesktopUser& WaitUntil(const std::string& what, std::function<bool()> ready) {
    Add(
        "a wait until " + what, [] {}, std::move(ready));
    return *this;
  }

  // The text typed key by key, each character pressed and released on the focused widget.
  TDesktopUser& TypeIntoFocus(const QString& text) {
    for (const QChar ch : text)
      Add("the key '" + QString(ch).toStdString() + "' of \"" + text.toStdString() + "\"", [ch] {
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
    Add("the key " + QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString(), [key, modifiers] {
      QWidget* target = QApplication::focusWidget();
      if (!target) {
        ADD_FAILURE() << "no widget has the focus for the key";
        return;
      }
      QTest::keyClick(target, key, modifiers);
    });
    return *this;
  }

  // The longest a play may take (a guard against a hang, never a pace): 60 s unless set.
  TDesktopUser& SetLimitMs(int limitMs) {
    FLimitMs = limitMs;
    return *this;
  }

  // Plays the steps given since the last play. Meanwhile no modal script runs: a modal window runs
  // its own loop. Returns the class names of the modal windows the steps left open, which it then
  // closed (as by their title bars) so that their loops end. A play that runs out of time fails,
  // naming the step it was waiting on and the windows on screen.
  std::vector<std::string> Play() {
    const TBaseForm::TModalRunner scripts = TBaseForm::SetModalRunner({});
    std::vector<TStep> steps = std::exchange(FSteps, {});
    std::vector<std::string> leftOpen;
    const QList<QWidget*> openBefore = ShownModals();
    QList<QPointer<QWidget>> activated;
    QObject context;
    QEventLoop loop;
    std::size_t next = 0;
    bool timedOut = false;
    std::string waitedOn;
    // The windows the play closed once its steps had run, each named once in what it returns. A
    // window that stays when closed is asked again at the guard's pace (not at every turn of the
    // loop it holds); once the play's time has run out it is hidden, which ends its loop, and the
    // play fails naming it.
    QList<QPointer<QWidget>> closed;
    std::string stayedOpen;
    const auto closeLeftOpen = [&](QWidget* modal) {
      if (!closed.contains(modal)) {
        closed.push_back(modal);
        leftOpen.emplace_back(modal->metaObject()->className());
        modal->close();
        return FGapMs;
      }
      if (timedOut) {
        stayedOpen += (stayedOpen.empty() ? "" : ", ") + Describe(modal);
        modal->hide();
        return FGapMs;
      }
      modal->close();
      return kGuardMs;
    };
    // The events a step started are handled before the next step is due. A modal window that opens
    // meanwhile (from a timer, a posted event, a thread's answer) holds that handling in its own
    // loop: the guard sees it there and goes on with the steps inside it, as the user's next input
    // goes to the window that came. Each such hand-over starts a new chain of ticks; the tick it
    // held returns, once the window has gone, without doing anything more.
    std::size_t chain = 0;
    bool handling = false;
    QPointer<QWidget> modalBeforeHandling;
    // Since when the next step waits for the window system to activate the window on top.
    QElapsedTimer settling;
    QTimer guard;
    guard.setSingleShot(true);
    guard.setInterval(kGuardMs);
    std::function<void()> tick;
    // Handles what is due; false when a modal window that came meanwhile took the play over.
    const auto handleEvents = [&](const std::function<void()>& handle) {
      const std::size_t mine = chain;
      handling = true;
      modalBeforeHandling = QApplication::activeModalWidget();
      guard.start();
      handle();
      if (chain != mine) return false;
      handling = false;
      guard.stop();
      return true;
    };
    QObject::connect(&guard, &QTimer::timeout, &context, [&] {
      if (!handling) return;
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == modalBeforeHandling || openBefore.contains(modal)) {
        guard.start();
        return;
      }
      ++chain;
      handling = false;
      tick();
    });
    tick = [&] {
      if (next < steps.size()) {
        // What the last step started is handled first (no later step is due yet, so none runs
        // inside); a modal loop the step starts holds this one, so the next step is due before
        // the step runs.
        const qsizetype modals = ShownModals().size();
        if (!handleEvents([] {
              QCoreApplication::sendPostedEvents();
              QCoreApplication::processEvents();
            }))
          return;
        // A modal window that just closed ends its loop once this returns: the next key comes
        // after that, as the user's next key comes after the window has gone. A step that waits
        // for something is not due before it is there.
        // The play's time may have run out while those were handled: no step is due then.
        const bool waits = next < steps.size() && steps[next].Ready && !steps[next].Ready();
        if (next >= steps.size() || ShownModals().size() < modals || waits) {
          QTimer::singleShot(waits ? kGuardMs : FGapMs, &context, tick);
          return;
        }
        if (!FOffscreen && !WindowSystemAnswered(settling)) {
          QTimer::singleShot(kGuardMs, &context, tick);
          return;
        }
        settling.invalidate();
        if (FOffscreen && !handleEvents([&activated] { GiveBackActivation(activated); })) return;
        const std::size_t step = next++;
        QTimer::singleShot(FGapMs, &context, tick);
        steps[step].Run();
        return;
      }
      // A window the last step closes (its result is handled once the click has returned) is not
      // left open.
      if (!handleEvents([] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
          }))
        return;
      if (QWidget* modal = QApplication::activeModalWidget(); modal && !openBefore.contains(modal)) {
        QTimer::singleShot(closeLeftOpen(modal), &context, tick);
        return;
      }
      loop.quit();
    };
    QTimer::singleShot(0, &context, tick);
    // However the steps end, the play does.
    QTimer::singleShot(FLimitMs, &context, [&] {
      timedOut = true;
      waitedOn = next < steps.size() ? "step " + std::to_string(next + 1) + " of " + std::to_string(steps.size()) +
                                           " (" + steps[next].What + ")"
                 : next > 0 ? "the end of step " + std::to_string(next) + " (" + steps[next - 1].What + ")"
                            : "the start";
      waitedOn += "; " + ShownWindows();
      next = steps.size();
      // A modal window that holds the play's loop with no step due is closed, so that the play ends
      // (and fails) instead of waiting.
      if (QWidget* modal = QApplication::activeModalWidget(); modal && !openBefore.contains(modal))
        closeLeftOpen(modal);
    });
    loop.exec();
    guard.stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    TBaseForm::SetModalRunner(scripts);
    if (timedOut)
      ADD_FAILURE() << "the user's input took longer than " << FLimitMs << " ms to play: waiting on " << waitedOn
                    << (stayedOpen.empty() ? "" : "; closed, these windows stayed open: ") << stayedOpen;
    return leftOpen;
  }

private:
  // How often a step that waits, or the guard of the handling between two steps, looks again.
  static constexpr int kGuardMs = 10;

  // The longest a step waits for the window system to activate the modal window on top.
  static constexpr int kActivationWaitMs = 2000;

  // Whether the modal window on top (if any) is the active window, or the step has waited for that
  // long enough (`since` counts from the first look).
  static bool WindowSystemAnswered(QElapsedTimer& since) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || QApplication::activeWindow() == modal) return true;
    if (!since.isValid()) since.start();
    return since.elapsed() >= kActivationWaitMs;
  }

  struct TStep {
    std::string What;
    std::function<void()> Run;
    std::function<bool()> Ready; // empty: due as soon as the steps before have run
  };

  void Add(std::string what, std::function<void()> run, std::function<bool()> ready = {}) {
    FSteps.push_back({std::move(what), std::move(run), std::move(ready)});
  }

  // A widget as a report names it: its class, its name, its window's class.
  static std::string Describe(const QWidget* widget) {
    if (!widget) return "no widget";
    std::string text = widget->metaObject()->className();
    if (!widget->objectName().isEmpty()) text += " " + widget->objectName().toStdString();
    if (const QWidget* window = widget->window(); window && window != widget)
      text += std::string(" in ") + window->metaObject()->className();
    return text;
  }

  // The windows on screen: the active modal one, the active one and the others shown.
  static std::string ShownWindows() {
    const auto name = [](const QWidget* window) {
      std::string text = window->metaObject()->className();
      if (!window->windowTitle().isEmpty()) text += " \"" + window->windowTitle().toStdString() + "\"";
      return text;
    };
    std::string text = "modal window: ";
    text += QApplication::activeModalWidget() ? name(QApplication::activeModalWidget()) : std::string("none");
    text += "; active window: ";
    text += QApplication::activeWindow() ? name(QApplication::activeWindow()) : std::string("none");
    text += "; shown:";
    for (const QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) text += " " + name(window) + (window->isModal() ? " (modal)" : "");
    return text;
  }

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
  int FLimitMs = 60000;
  std::vector<TStep> FSteps;
};

} // namespace tvx::kit::testing

// The program's application object: an exception that escapes an event handler (a button's
// click, a menu command, a timer) is shown to the user in an error box and the program goes on,
// instead of tearing down the event loop with every open window and its unsaved entries.
#pragma once

#include <QApplication>

#include <functional>

namespace tvx::kit {

// Runs deliver; an exception it lets out is shown in an error box (its text, or a general one)
// and gives false. While one such box is up, a further escape (say from a repaint behind the
// box) goes to the error stream only, so that boxes never pile up.
bool DeliverGuarded(const std::function<bool()>& deliver);

class TGuardedApplication : public QApplication {
public:
  TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tvx::kit

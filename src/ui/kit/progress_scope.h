// TProgressScope: a wait under a progress window that only its abort button interrupts.
#pragma once

#include <chrono>
#include <memory>
#include <string>

class QWidget;
class TPopupParent;
class TProgressWnd;

namespace tvx::kit {

// The outermost scope shows `window` application-modal over the owner's window (none: centred on
// the desktop) with `text`, and hides it when it ends; an inner scope (`outer` set) shares the outer
// one's window and abort.
class TProgressScope {
public:
  TProgressScope(const TProgressScope* outer, TProgressWnd& window, const std::string& text, QWidget* owner);
  ~TProgressScope();
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;

  // The user pressed the abort button (or Escape) during this wait or the outer one.
  bool Aborted() const;
  // The window shown; the outer scope's for an inner one.
  TProgressWnd& Window() const { return *FWindow; }
  // Hides the window before the wait ends (a message is to be shown); an inner scope leaves it.
  void Hide();
  // Whether the caller runs on the thread of the windows, the only one that may run their events.
  static bool OnGuiThread();
  // One slice of the wait: the events run for up to `slice`; false once the user aborted.
  bool Wait(std::chrono::milliseconds slice);

private:
  TProgressWnd* FWindow;
  std::unique_ptr<TPopupParent> FPopup; // the outermost scope's only
};

} // namespace tvx::kit

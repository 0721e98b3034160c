// TProgressScope: a wait under a progress window that only its abort button interrupts, the one
// place that runs the program's events inside a wait.
#pragma once

#include <chrono>
#include <memory>
#include <string>

class QWidget;
class TPopupParent;
class TProgressWnd;

namespace tvx::kit {

// Scopes nest on the thread of the windows: the scope made while none is open is the outermost
// one, and shows `window` application-modal over the owner's window (none: centred on the desktop)
// with `text`, and hides it when it ends. A scope made while another is open is an inner one: it
// shares the outer one's window and abort and IGNORES its own arguments (the window, the text and
// the owner), so the window the user sees and its text stay the outermost wait's until a wait
// sets them itself. Scopes end in the reverse order of their making.
class TProgressScope {
public:
  TProgressScope(TProgressWnd& window, const std::string& text, QWidget* owner);
  virtual ~TProgressScope();
  TProgressScope(const TProgressScope&) = delete;
  TProgressScope& operator=(const TProgressScope&) = delete;

  // The innermost scope open now; null between waits.
  static TProgressScope* Current();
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
  TProgressScope* FOuter;
  TProgressWnd* FWindow;
  std::unique_ptr<TPopupParent> FPopup; // the outermost scope's only
};

} // namespace tvx::kit

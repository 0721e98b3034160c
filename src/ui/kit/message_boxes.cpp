// The standard message boxes on the kit's message-box service.
#include "ui/kit/message_boxes.h"

#include "core/base/application.h"
#include "core/base/failure_text.h"
#include "ui/kit/services.h"

#include <QApplication>

#include <exception>

namespace {

// Shows the arrow while a box is up; an override cursor in force (the wait cursor) comes back after.
class TArrowWhileBox {
public:
  TArrowWhileBox() : FOverridden(QApplication::overrideCursor() != nullptr) {
    // Qt stacks override cursors: the arrow goes on top of the one in force, and the destructor's
    // single restore uncovers it. With none in force nothing is pushed, so nothing may be popped.
    if (FOverridden) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~TArrowWhileBox() {
    if (FOverridden) QApplication::restoreOverrideCursor();
  }
  // A copy would restore a second time and take off a cursor it never set.
  TArrowWhileBox(const TArrowWhileBox&) = delete;
  TArrowWhileBox& operator=(const TArrowWhileBox&) = delete;

private:
  bool FOverridden;
};

} // namespace

int MsgBox(const std::string& text, unsigned flags) {
  TArrowWhileBox arrow;
  return tvx::kit::KitServices().MessageBoxes().Show(QApplication::activeWindow(), MyApp().Title(), text, flags);
}

int ChoiceBox(const std::string& text, unsigned flags, const std::vector<std::string>& buttons) {
  TArrowWhileBox arrow;
  // The caller's button bits are replaced, icon and default button kept: MB_YESNO |
  // MB_ICONQUESTION, 0x24, becomes 0x23.
  return tvx::kit::KitServices().MessageBoxes().ShowChoice(QApplication::activeWindow(), MyApp().Title(), text,
                                                           (flags & ~MB_TYPEMASK) | MB_YESNOCANCEL, buttons);
}

void ErrorMsg(const std::string& text) { MsgBox(text, MB_ICONERROR | MB_OK); }
void WarnMsg(const std::string& text) { MsgBox(text, MB_ICONWARNING | MB_OK); }
void NotifyMsg(const std::string& text) { MsgBox(text, MB_ICONINFORMATION | MB_OK); }
// Any other answer, IDCANCEL included, counts as a refusal.
bool ConfirmMsg(const std::string& text) { return MsgBox(text, MB_ICONQUESTION | MB_YESNO) == IDYES; }

// An exception not derived from std::exception is not caught and reaches the caller.
bool RunShowingError(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    ErrorMsg(tvx::FailureText(e));
    return false;
  }
}

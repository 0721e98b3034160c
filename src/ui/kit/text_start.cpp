// Line edits that show the start of a long text set while the user is not typing in them.
#include "ui/kit/text_start.h"

#include <QLineEdit>
#include <QVariant>

namespace tvx::kit {

namespace {

constexpr const char* kTextStartProperty = "tvxTextStart";

// The text is wider than what the field shows of it (its frame and the edit's own margins aside).
bool TextCut(const QLineEdit& edit) {
  const QMargins margins = edit.textMargins();
  const int shown = edit.contentsRect().width() - margins.left() - margins.right() - 4;
  return edit.fontMetrics().horizontalAdvance(edit.displayText()) > shown;
}

// Only a field the user is not typing in: while it has the focus the caret stays where the typing
// or the entry's selection put it.
void ShowStart(QLineEdit& edit) {
  if (edit.hasFocus() || edit.cursorPosition() == 0 || !TextCut(edit)) return;
  edit.setCursorPosition(0);
}

} // namespace

void ShowTextStarts(QWidget* window) {
  if (!window) return;
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    ShowStart(*edit);
    if (edit->property(kTextStartProperty).toBool()) continue;
    edit->setProperty(kTextStartProperty, true);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { ShowStart(*edit); });
  }
}

} // namespace tvx::kit

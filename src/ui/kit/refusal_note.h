// The note of a field that holds a text it refused: the field is marked (its background, its tool
// tip) and the note shows the refusal beside it in its window, on the window and not in a window of
// its own, so that it takes neither the focus nor a key. The note goes at the next key or click in
// the window outside the field and comes back when the marked field is entered again; the mark
// stays until the field holds a text it takes or the program sets its text.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace tvx::kit {

// Marks the field and shows the note with the text beside it.
void ShowRefusalNote(QWidget* field, const QString& text);
// Shows the note with the text under the area of the widget (a grid's cell, in the widget's
// coordinates), marking nothing: the grid paints the cell's mark itself. The note goes at the next
// key or click in the window.
void ShowRefusalNoteAt(QWidget* widget, const QRect& area, const QString& text);
// The background of a marked field, and of a grid's cell holding a text it refused.
QColor RefusalMarkColor();
// Shows the field's note again beside it, when the field is marked.
void ShowRefusalNoteAgain(QWidget* field);
// Clears the field's mark and hides its note.
void ClearRefusalNote(QWidget* field);
// The text the field is marked with; empty when it is not marked.
QString RefusalNoteOf(const QWidget* field);
// The note shown in the window now; null when none is.
QLabel* ShownRefusalNote(const QWidget* window);

} // namespace tvx::kit

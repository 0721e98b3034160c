// A line edit that shows a text too long for it, set while nobody types in it, shows the text's
// start (a name's first words), not its end where setting a text leaves the caret.
#pragma once

class QWidget;

namespace tvx::kit {

// Gives every line edit of the window that behaviour, now and for every text set later; a second
// call adds it only to the line edits made since.
void ShowTextStarts(QWidget* window);

} // namespace tvx::kit

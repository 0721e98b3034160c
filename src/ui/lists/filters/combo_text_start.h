// The beginning of a typed-in combo box's text in sight: a line edit whose text is wider than the
// box shows the part around its cursor, which a choice from the list or a text set in code leaves
// at the end ("...a Mazur Sp. j."). Made to keep the start in sight, the box brings its cursor home
// whenever its text changes while the user is not typing in it and whenever it loses the focus, as
// a box that cannot be typed in shows it.
#pragma once

class QComboBox;
class QLineEdit;

// Does nothing for a box that cannot be typed in (it shows its text from the start anyway); call
// it again after the box is made editable.
void KeepTextStartShown(QComboBox& combo);

// The same for a line edit: a text set in code (a party's name and address, a document number)
// and the text left when the user leaves the edit show their beginning; typing keeps its place.
void KeepTextStartShown(QLineEdit& edit);

// Brings the edit's cursor home unless the user is typing in it: for a text set again unchanged,
// which moves the cursor to the end without a change signal.
void ShowTextStart(QLineEdit& edit);

// Reading and setting the text a control shows, by kind of control, in one place.
#pragma once

#include <QString>
#include <QStringList>

class QObject;

namespace tvx::kit {

// Items of a ";"-list ("Jeden;Dwa;" -> {"Jeden", "Dwa"}); the last item may lack its ";".
QStringList SplitTextList(const QString& list);

// Sets the caption or text of a window, label, button, group, edit, memo, action or menu; a combo
// box takes its items from a ";"-list and keeps the chosen index (none when beyond the items), a
// tree list its column heads from a ";"-list. False for a kind without text.
bool SetControlText(QObject* control, const QString& text);
// The caption or text of the control; a combo box gives its current item, a tree list its column
// heads, each ended by ";".
QString ControlText(const QObject* control);

// Property names of the design texts recorded by the form builder.
inline constexpr const char* kDesignTextProperty = "tvxDesignText";
inline constexpr const char* kDesignHintProperty = "tvxDesignHint";

} // namespace tvx::kit

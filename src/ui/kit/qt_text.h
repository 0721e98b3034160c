// The program's UTF-8 texts as Qt's strings and back, in a short form for the windows' many
// captions, hints and edits.
#pragma once

#include "core/basics/ascii_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>

#include <string>

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

// What a line edit or a memo holds.
inline std::string TextOf(const QLineEdit* edit) { return edit->text().toStdString(); }
inline std::string TextOf(const QPlainTextEdit* memo) { return memo->toPlainText().toStdString(); }

// What a line edit holds without leading and trailing control characters and blanks.
inline std::string TrimmedTextOf(const QLineEdit* edit) { return std::string(TrimControl(edit->text().toStdString())); }

// The text without Qt's leading and trailing white space.
inline std::string Trimmed(const QString& text) { return text.trimmed().toStdString(); }

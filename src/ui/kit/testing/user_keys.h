// Keys sent as a user types them, through QTest (the test's library links Qt Test): each
// character pressed and released on the widget that holds the focus when it is typed, so that a
// key that moves the focus sends the next one elsewhere, as on the keyboard.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace tvx::kit::testing {

inline QWidget* FocusedOr(QWidget* fallback) {
  QWidget* focused = QApplication::focusWidget();
  if (!focused && !fallback) throw std::runtime_error("no widget has the focus for a typed key");
  return focused ? focused : fallback;
}

// One character pressed and released on the widget.
inline void TypeCharacter(QWidget* target, QChar ch) {
  if (ch.unicode() < 0x80)
    QTest::keyClick(target, static_cast<char>(ch.unicode()));
  else
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Types the text into the focused widget (`first` when none has the focus).
inline void UserTypes(const QString& text, QWidget* first = nullptr) {
  for (const QChar ch : text) {
    TypeCharacter(FocusedOr(first), ch);
    QCoreApplication::processEvents();
  }
}

// Presses and releases a key on the focused widget (`first` when none has the focus).
inline void UserPresses(Qt::Key key, QWidget* first = nullptr, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(FocusedOr(first), key, modifiers);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

} // namespace tvx::kit::testing

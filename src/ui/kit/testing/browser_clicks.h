// Tests: clicking a link of a page view with the mouse, found by the link's text.
#pragma once

#include "ui/kit/testing/gui_driver.h"

#include <QMouseEvent>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace tvx::kit::testing {

// Presses and releases the left button over the middle of the first occurrence of text; false
// when the page does not show it.
inline bool ClickLinkText(QTextBrowser* browser, const QString& text) {
  TGuiDriver::ProcessEvents();
  QTextCursor found = browser->document()->find(text);
  if (found.isNull()) return false;
  QTextCursor at(browser->document());
  at.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
  const QPoint point = browser->cursorRect(at).center();
  QWidget* viewport = browser->viewport();
  const QPointF local(point);
  const QPointF global = viewport->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &release);
  TGuiDriver::ProcessEvents();
  return true;
}

} // namespace tvx::kit::testing

// TPopupParent: makes a window the transient child of another for a scope and restores the
// window's previous transient parent when the scope ends, by return or by exception.
#pragma once

#include <QPointer>
#include <QWidget>
#include <QWindow>

class TPopupParent {
public:
  // Does nothing without a popup or a parent.
  TPopupParent(QWidget* popup, QWidget* parent) {
    if (!popup || !parent) return;
    popup->winId();
    parent->window()->winId();
    FWindow = popup->windowHandle();
    if (!FWindow) return;
    FPrevious = FWindow->transientParent();
    FWindow->setTransientParent(parent->window()->windowHandle());
  }
  ~TPopupParent() {
    if (FWindow) FWindow->setTransientParent(FPrevious);
  }
  TPopupParent(const TPopupParent&) = delete;
  TPopupParent& operator=(const TPopupParent&) = delete;

private:
  QPointer<QWindow> FWindow;
  QPointer<QWindow> FPrevious;
};

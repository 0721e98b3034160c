/*
 * Declares a bare QWidget subclass that adds no members or signals.
 */
#pragma once
#include <QWidget>
class TAlphaWindow : public QWidget {};

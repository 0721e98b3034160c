/*
 * Declares a dialog that adds nothing to QDialog, whose constructors it does not inherit.
 */
#pragma once
#include <QDialog>
class TGammaWindow : public QDialog {};

/*
 * Declares Kit(); whoever includes this header needs Qt's widget headers too.
 */
#pragma once
#include <QWidget>
int Kit();

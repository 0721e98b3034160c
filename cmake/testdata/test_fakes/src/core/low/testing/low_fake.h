/*
 * Declares FakeLow(), which has a name of its own beside Low().
 */
#pragma once
int FakeLow();

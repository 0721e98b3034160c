/*
 * Declares Low(), the value that Mid() builds on.
 */
#pragma once
int Low();

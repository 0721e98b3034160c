/*
 * Declares Low for the files that call it across libraries.
 */
#pragma once
int Low();

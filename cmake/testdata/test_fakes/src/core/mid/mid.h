/*
 * Declares Mid() without including the low header, which only its definition needs.
 */
#pragma once
int Mid();

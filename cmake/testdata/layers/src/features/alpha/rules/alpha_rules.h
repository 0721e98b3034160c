/*
 * Declares AlphaRules without making its includers see Low's header.
 */
#pragma once
int AlphaRules();

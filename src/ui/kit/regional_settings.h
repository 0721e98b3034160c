// The user's regional settings (separators, short date and time formats) taken from the
// desktop's locale.
#pragma once

#include "core/base/locale_conv.h"

class QLocale;

TRegionalSettings RegionalSettingsFromLocale(const QLocale& locale);
// SetRegionalSettings of the system locale's settings; called once at start-up.
void ApplyDesktopRegionalSettings();

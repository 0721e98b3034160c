// Regional settings from the desktop's locale.
#include "ui/kit/regional_settings.h"

#include <QLocale>

namespace {

// A Qt date or time pattern in the program's format codes: d, m, y; h, n, s. Quoted text and
// the codes the program has no use for (time zone, am/pm) are left out.
std::string ProgramFormat(const QString& pattern, bool time) {
  std::string out;
  bool quoted = false;
  for (const QChar ch : pattern) {
    const char c = ch.toLatin1();
    if (c == '\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (time) {
      if (c == 'H' || c == 'h')
        out += 'h';
      else if (c == 'm')
        out += 'n';
      else if (c == 's')
        out += 's';
      else if (c == ':' || c == '.')
        out += c;
    } else {
      if (c == 'd')
        out += 'd';
      else if (c == 'M')
        out += 'm';
      else if (c == 'y')
        out += 'y';
      else if (c == '.' || c == '-' || c == '/' || c == ' ')
        out += c;
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == ':' || out.back() == '.')) out.pop_back();
  return out;
}

} // namespace

TRegionalSettings RegionalSettingsFromLocale(const QLocale& locale) {
  TRegionalSettings s;
  s.DecimalSeparator = locale.decimalPoint().toStdString();
  s.ThousandSeparator = locale.groupSeparator().toStdString();
  const std::string date = ProgramFormat(locale.dateFormat(QLocale::ShortFormat), /*time=*/false);
  const std::string time = ProgramFormat(locale.timeFormat(QLocale::LongFormat), /*time=*/true);
  if (!date.empty()) s.ShortDateFormat = date;
  if (!time.empty()) s.TimeFormat = time;
  return s;
}

void ApplyDesktopRegionalSettings() { SetRegionalSettings(RegionalSettingsFromLocale(QLocale::system())); }

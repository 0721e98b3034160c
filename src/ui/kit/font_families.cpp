// The font faces of the font lists: installed families and the mapped aliases.
#include "ui/kit/font_families.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace tvx::kit {

QStringList InstalledFontFamilies(std::initializer_list<const char*> aliases) {
  QStringList families = QFontDatabase::families();
  const QString fallback = QFontInfo(QFont(QStringLiteral("NoSuchFamily-tvx"))).family();
  for (const char* alias : aliases) {
    const QString name = QString::fromLatin1(alias);
    if (families.contains(name, Qt::CaseInsensitive)) continue;
    // The face fontconfig substitutes must be installed and not merely the fallback face.
    QFont font(name);
    font.setStyleStrategy(QFont::PreferMatch);
    const QString face = QFontInfo(font).family();
    if (!face.isEmpty() && face.compare(name, Qt::CaseInsensitive) != 0 && families.contains(face) && face != fallback)
      families.append(name);
  }
  families.sort(Qt::CaseInsensitive);
  families.removeDuplicates();
  return families;
}

} // namespace tvx::kit

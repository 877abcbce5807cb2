/*
 * Carries text between the core and Qt: Windows-1251 bytes pass through the core's UTF-8
 * converters, and paths and character lists become QStrings.
 */
#include "QtText.h"

#include <QStringList>

#include "text/Cp1251.h"

namespace varelkon {

QString FromCp1251(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

std::string ToCp1251(const QString& text) { return Utf8ToCp1251Lossy(text.toStdString()); }

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

QString CharactersText(const std::vector<std::string>& characters) {
  QStringList shown;
  for (const std::string& c : characters) shown << QString::fromStdString(c);
  return shown.join(QLatin1Char(' '));
}

}  // namespace varelkon

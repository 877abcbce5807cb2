// Conversions at the edge between the core's Windows-1251 text and Qt.
#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varelkon {

QString FromCp1251(std::string_view cp1251);
// Characters that Windows-1251 cannot hold become '?'.
std::string ToCp1251(const QString& text);
QString PathText(const std::filesystem::path& path);
// Characters (each UTF-8) as a message lists them: separated by blanks.
QString CharactersText(const std::vector<std::string>& characters);

}  // namespace varelkon

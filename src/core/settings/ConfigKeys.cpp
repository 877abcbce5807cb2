#include "settings/ConfigKeys.h"

#include <algorithm>

namespace varelkon {
namespace {

using namespace config;

std::string ReadKey(TKLViniFile& ini, const ConfigKey& key, std::string_view def) {
  return ini.ReadString(key.section, key.key, def);
}
std::string ReadKey(TKLViniFile& ini, const ConfigKey& key) { return ReadKey(ini, key, key.def); }

int32_t ReadNumber(TKLViniFile& ini, const ConfigKey& key) {
  int32_t def = 0;
  ParseInteger(key.def, def);
  return ini.ReadInteger(key.section, key.key, def);
}

// A switch is on only for its exact word; anything else is the default.
bool ReadSwitch(TKLViniFile& ini, const ConfigKey& key, std::string_view changing) {
  const bool defaultOn = key.def == "on" || key.def == "yes";
  const bool changed = ReadKey(ini, key) == changing;
  return changed ? !defaultOn : defaultOn;
}

void Write(TKLViniFile& ini, const ConfigKey& key, std::string_view value) {
  ini.WriteString(key.section, key.key, value);
}
void WriteNumber(TKLViniFile& ini, const ConfigKey& key, int value) {
  ini.WriteInteger(key.section, key.key, value);
}

std::string FavoriteKey(int n) { return "song" + std::to_string(n); }

}  // namespace

bool IsViewFontSize(int size) {
  return size == 11 || size == 12 || size == 13 || size == 15 || size == 16;
}

ConfigModel LoadSettings(TKLViniFile& ini, const ConfigModel& current) {
  ConfigModel m;
  m.colors = current.colors;

  const std::string speed = ReadKey(ini, kScrollSpeed);
  m.scrollSpeed = speed.size() == 1 && speed[0] >= '1' && speed[0] <= '5' ? speed[0] - '0' : 3;

  m.metronome = std::clamp(ReadNumber(ini, kMetronome), 1, 100);  // the tempo bar's range

  const int fontSize = ReadNumber(ini, kViewFontSize);
  m.viewFontSize = IsViewFontSize(fontSize) ? fontSize : 13;

  m.enableProxy = ReadSwitch(ini, kEnableProxy, "yes");
  m.proxyAddress = ReadKey(ini, kProxyAddress);
  m.proxyPort = ReadKey(ini, kProxyPort);

  m.basketVisible = ReadSwitch(ini, kBasketVisible, "yes");
  if (m.basketVisible) {
    m.basketLeft = ReadNumber(ini, kBasketLeft);
    m.basketTop = ReadNumber(ini, kBasketTop);
  }

  m.colors.accords = ReadKey(ini, kColorAccords, m.colors.accords);
  m.colors.comments = ReadKey(ini, kColorComments, m.colors.comments);
  m.colors.loops = ReadKey(ini, kColorLoops, m.colors.loops);
  m.colors.tabs = ReadKey(ini, kColorTabs, m.colors.tabs);
  m.colors.text = ReadKey(ini, kColorText, m.colors.text);

  for (int n = 1; n <= kHistorySize; ++n)
    m.favorites[static_cast<size_t>(n - 1)] = ini.ReadString(kFavoritesSection, FavoriteKey(n), "");

  m.statusBar = ReadSwitch(ini, kStatusBar, "off");
  m.hotTrack = ReadSwitch(ini, kHotTrack, "off");
  m.lines = ReadSwitch(ini, kLines, "off");

  // Read as text: only the exact texts of the print menu's sizes count.
  const std::string printSize = ReadKey(ini, kPrintFontSize);
  m.printFontSize = 10;
  for (const int size : kPrintFontSizes)
    if (printSize == std::to_string(size)) m.printFontSize = size;

  m.treeWidth = std::clamp(ReadNumber(ini, kTreeWidth), kTreeMinWidth, kTreeMaxWidth);
  m.treeVisible = ReadSwitch(ini, kTreeVisible, "no");

  m.standardToolbar = ReadSwitch(ini, kStandardToolbar, "off");
  m.songToolbar = ReadSwitch(ini, kSongToolbar, "off");
  m.editToolbar = ReadSwitch(ini, kEditToolbar, "off");

  m.dragging = ReadKey(ini, kDragging) == "on";

  const int pages = ReadNumber(ini, kPagesCount);
  m.pagesCount = pages >= 1 ? pages : 1;
  m.pages = ReadKey(ini, kPages) == "on";
  m.selected = ReadKey(ini, kSelected);
  m.hideAccords = ReadKey(ini, kHideAccords) == "on";
  return m;
}

void SaveSettings(TKLViniFile& ini, const ConfigModel& m) {
  auto onOff = [](bool on) { return on ? "on" : "off"; };
  auto yesNo = [](bool yes) { return yes ? "yes" : "no"; };

  WriteNumber(ini, kScrollSpeed, m.scrollSpeed);
  WriteNumber(ini, kMetronome, m.metronome);
  WriteNumber(ini, kViewFontSize, m.viewFontSize);

  Write(ini, kEnableProxy, yesNo(m.enableProxy));
  Write(ini, kProxyAddress, m.proxyAddress);
  Write(ini, kProxyPort, m.proxyPort);

  Write(ini, kBasketVisible, yesNo(m.basketVisible));
  if (m.basketVisible) {
    WriteNumber(ini, kBasketLeft, m.basketLeft);
    WriteNumber(ini, kBasketTop, m.basketTop);
  } else {
    Write(ini, kBasketLeft, kNothing);
    Write(ini, kBasketTop, kNothing);
  }

  Write(ini, kColorAccords, m.colors.accords);
  Write(ini, kColorComments, m.colors.comments);
  Write(ini, kColorLoops, m.colors.loops);
  Write(ini, kColorTabs, m.colors.tabs);
  Write(ini, kColorText, m.colors.text);

  for (int n = 1; n <= kHistorySize; ++n)
    ini.WriteString(kFavoritesSection, FavoriteKey(n), m.favorites[static_cast<size_t>(n - 1)]);

  WriteNumber(ini, kPrintFontSize, m.printFontSize);
  Write(ini, kSelected, m.selected);

  Write(ini, kDragging, onOff(m.dragging));
  Write(ini, kPages, onOff(m.pages));
  WriteNumber(ini, kPagesCount, m.pagesCount);
  Write(ini, kHideAccords, onOff(m.hideAccords));

  WriteNumber(ini, kTreeWidth, m.treeWidth);
  Write(ini, kTreeVisible, yesNo(m.treeVisible));

  Write(ini, kStandardToolbar, onOff(m.standardToolbar));
  Write(ini, kSongToolbar, onOff(m.songToolbar));
  Write(ini, kEditToolbar, onOff(m.editToolbar));

  Write(ini, kHotTrack, onOff(m.hotTrack));
  Write(ini, kLines, onOff(m.lines));
  Write(ini, kStatusBar, onOff(m.statusBar));
}

}  // namespace varelkon

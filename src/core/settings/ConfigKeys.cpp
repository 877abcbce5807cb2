/*
 * Reads config.ini into a ConfigModel and writes it back, key by key, through the ConfigKey table
 * of section, name and textual default. Loading checks each value against the range or set the
 * program allows and falls back to the key's default. Colours are the exception: they fall back to
 * the scheme passed in. Saving writes the same words and numbers the loader compares with.
 */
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
  // The key's written default, parsed, is the fallback ReadInteger gets; def starts at 0.
  ParseInteger(key.def, def);
  return ini.ReadInteger(key.section, key.key, def);
}

// A switch is on only for its exact word; anything else is the default.
bool ReadSwitch(TKLViniFile& ini, const ConfigKey& key, std::string_view changing) {
  // For example, kStatusBar defaults to on and changes on "off". A stored "off" gives false, while
  // "OFF" or "0" gives true, because the comparison is exact.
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

ConfigModel LoadSettings(TKLViniFile& ini, const ColorScheme& current) {
  ConfigModel m;
  m.view.colors = current;

  const std::string speed = ReadKey(ini, kScrollSpeed);
  // The value is read as text, so only a single digit 1..5 counts; "04" or "7" gives 3.
  m.view.scrollSpeed = speed.size() == 1 && speed[0] >= '1' && speed[0] <= '5' ? speed[0] - '0' : 3;

  // For example, 0 reads as 1 and 250 reads as 100.
  m.sound.metronome = std::clamp(ReadNumber(ini, kMetronome), 1, 100);  // the tempo bar's range

  const int fontSize = ReadNumber(ini, kViewFontSize);
  m.view.viewFontSize = IsViewFontSize(fontSize) ? fontSize : 13;

  m.net.enableProxy = ReadSwitch(ini, kEnableProxy, "yes");
  m.net.proxyAddress = ReadKey(ini, kProxyAddress);
  m.net.proxyPort = ReadKey(ini, kProxyPort);

  m.basket.visible = ReadSwitch(ini, kBasketVisible, "yes");
  // A hidden basket keeps position 0, 0 whatever the file holds.
  if (m.basket.visible) {
    m.basket.left = ReadNumber(ini, kBasketLeft);
    m.basket.top = ReadNumber(ini, kBasketTop);
  }

  // The fallback is the colour of the scheme passed in, not the key's default.
  m.view.colors.accords = ReadKey(ini, kColorAccords, m.view.colors.accords);
  m.view.colors.comments = ReadKey(ini, kColorComments, m.view.colors.comments);
  m.view.colors.loops = ReadKey(ini, kColorLoops, m.view.colors.loops);
  m.view.colors.tabs = ReadKey(ini, kColorTabs, m.view.colors.tabs);
  m.view.colors.text = ReadKey(ini, kColorText, m.view.colors.text);

  // Keys song1..song16 fill slots 0..15, and a missing key leaves its slot empty.
  for (int n = 1; n <= kHistorySize; ++n)
    m.history.favorites[static_cast<size_t>(n - 1)] =
        ini.ReadString(kFavoritesSection, FavoriteKey(n), "");

  m.window.statusBar = ReadSwitch(ini, kStatusBar, "off");
  m.library.hotTrack = ReadSwitch(ini, kHotTrack, "off");
  m.library.lines = ReadSwitch(ini, kLines, "off");

  // Read as text: only the exact texts of the print menu's sizes count.
  const std::string printSize = ReadKey(ini, kPrintFontSize);
  // For example, "12" gives 12, while "11" or " 12" keeps 10.
  m.print.fontSize = 10;
  for (const int size : kPrintFontSizes)
    if (printSize == std::to_string(size)) m.print.fontSize = size;

  // For example, 100 reads as 150 and 900 reads as 500.
  m.library.treeWidth = std::clamp(ReadNumber(ini, kTreeWidth), kTreeMinWidth, kTreeMaxWidth);
  m.library.treeVisible = ReadSwitch(ini, kTreeVisible, "no");

  m.window.standardToolbar = ReadSwitch(ini, kStandardToolbar, "off");
  m.window.songToolbar = ReadSwitch(ini, kSongToolbar, "off");
  m.editor.toolbar = ReadSwitch(ini, kEditToolbar, "off");

  // Unlike a switch, anything but the exact "on" is off here, "yes" included.
  m.library.dragging = ReadKey(ini, kDragging) == "on";

  const int pages = ReadNumber(ini, kPagesCount);
  // A count of 0, or one above 10000, gives 1.
  m.view.pagesCount = pages >= 1 && pages <= kMaxPagesCount ? pages : 1;
  m.view.pages = ReadKey(ini, kPages) == "on";
  m.library.selected = ReadKey(ini, kSelected);
  m.view.hideAccords = ReadKey(ini, kHideAccords) == "on";
  return m;
}

void SaveSettings(TKLViniFile& ini, const ConfigModel& m) {
  // These are the words that ReadSwitch and the plain "on" checks compare against.
  auto onOff = [](bool on) { return on ? "on" : "off"; };
  auto yesNo = [](bool yes) { return yes ? "yes" : "no"; };

  WriteNumber(ini, kScrollSpeed, m.view.scrollSpeed);
  WriteNumber(ini, kMetronome, m.sound.metronome);
  WriteNumber(ini, kViewFontSize, m.view.viewFontSize);

  Write(ini, kEnableProxy, yesNo(m.net.enableProxy));
  Write(ini, kProxyAddress, m.net.proxyAddress);
  Write(ini, kProxyPort, m.net.proxyPort);

  Write(ini, kBasketVisible, yesNo(m.basket.visible));
  if (m.basket.visible) {
    WriteNumber(ini, kBasketLeft, m.basket.left);
    WriteNumber(ini, kBasketTop, m.basket.top);
  } else {
    // A hidden basket's position is written as "?". The loader never reads it back, because it
    // skips these keys while the basket is hidden.
    Write(ini, kBasketLeft, kNothing);
    Write(ini, kBasketTop, kNothing);
  }

  Write(ini, kColorAccords, m.view.colors.accords);
  Write(ini, kColorComments, m.view.colors.comments);
  Write(ini, kColorLoops, m.view.colors.loops);
  Write(ini, kColorTabs, m.view.colors.tabs);
  Write(ini, kColorText, m.view.colors.text);

  for (int n = 1; n <= kHistorySize; ++n)
    ini.WriteString(kFavoritesSection, FavoriteKey(n),
                    m.history.favorites[static_cast<size_t>(n - 1)]);

  // The size is written as a number. The loader compares the stored text with to_string of each
  // allowed size, which this matches.
  WriteNumber(ini, kPrintFontSize, m.print.fontSize);
  Write(ini, kSelected, m.library.selected);

  Write(ini, kDragging, onOff(m.library.dragging));
  Write(ini, kPages, onOff(m.view.pages));
  WriteNumber(ini, kPagesCount, m.view.pagesCount);
  Write(ini, kHideAccords, onOff(m.view.hideAccords));

  WriteNumber(ini, kTreeWidth, m.library.treeWidth);
  Write(ini, kTreeVisible, yesNo(m.library.treeVisible));

  Write(ini, kStandardToolbar, onOff(m.window.standardToolbar));
  Write(ini, kSongToolbar, onOff(m.window.songToolbar));
  Write(ini, kEditToolbar, onOff(m.editor.toolbar));

  Write(ini, kHotTrack, onOff(m.library.hotTrack));
  Write(ini, kLines, onOff(m.library.lines));
  Write(ini, kStatusBar, onOff(m.window.statusBar));
}

}  // namespace varelkon

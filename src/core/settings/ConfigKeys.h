// Every key of config.ini: its section, name and default, the settings model
// they fill, and the two procedures that read and write them in their order.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "colours/ColorScheme.h"
#include "settings/KLViniFile.h"

namespace varelkon {

struct ConfigKey {
  std::string_view section;
  std::string_view key;
  std::string_view def;  // the default as it is written
};

namespace config {
inline constexpr ConfigKey kScrollSpeed{"song", "scroll-speed", "3"};
inline constexpr ConfigKey kMetronome{"song", "metronome", "50"};
inline constexpr ConfigKey kViewFontSize{"view", "font-size", "13"};
inline constexpr ConfigKey kEnableProxy{"netconfig", "enableproxy", "no"};
inline constexpr ConfigKey kProxyAddress{"netconfig", "address", ""};
inline constexpr ConfigKey kProxyPort{"netconfig", "port", ""};
inline constexpr ConfigKey kBasketVisible{"dropbasket", "visible", "no"};
inline constexpr ConfigKey kBasketLeft{"dropbasket", "left", "0"};
inline constexpr ConfigKey kBasketTop{"dropbasket", "top", "0"};
inline constexpr ConfigKey kColorAccords{"colors", "accords", "blue"};
inline constexpr ConfigKey kColorComments{"colors", "comments", "maroon"};
inline constexpr ConfigKey kColorLoops{"colors", "loops", "green"};
inline constexpr ConfigKey kColorTabs{"colors", "tabs", "navy"};
inline constexpr ConfigKey kColorText{"colors", "text", "black"};
inline constexpr std::string_view kFavoritesSection = "favorites";  // song1 to song16, empty
inline constexpr ConfigKey kStatusBar{"view", "status-bar", "on"};
inline constexpr ConfigKey kHotTrack{"view", "hot-track", "on"};
inline constexpr ConfigKey kLines{"view", "lines", "on"};
inline constexpr ConfigKey kPrintFontSize{"print", "font-size", "10"};
inline constexpr ConfigKey kTreeWidth{"tree", "width", "200"};
inline constexpr ConfigKey kTreeVisible{"tree", "visible", "yes"};
inline constexpr ConfigKey kStandardToolbar{"toolbars", "standard", "on"};
inline constexpr ConfigKey kSongToolbar{"toolbars", "song", "on"};
inline constexpr ConfigKey kEditToolbar{"toolbars", "edit", "on"};
inline constexpr ConfigKey kDragging{"song", "draggind", "on"};  // spelled so in the file
inline constexpr ConfigKey kPagesCount{"song", "pages-count", "1"};
inline constexpr ConfigKey kPages{"song", "pages", "off"};
inline constexpr ConfigKey kSelected{"song", "selected", "?"};
inline constexpr ConfigKey kHideAccords{"song", "hide-accords", "off"};

inline constexpr int kHistorySize = 16;
inline constexpr std::string_view kNothing = "?";
inline constexpr int kTreeMinWidth = 150;
inline constexpr int kTreeMaxWidth = 500;
// More pages than any song holds in practice: a larger stored count is damage.
inline constexpr int kMaxPagesCount = 10000;
}  // namespace config

// What config.ini holds, as the program uses it: one slice per part of the
// main window, each read and written by that part alone.

// The song page: speed, font, colours and the view options.
struct SongViewSettings {
  int scrollSpeed = 3;    // 1 to 5
  int viewFontSize = 13;  // 11, 12, 13, 15 or 16
  ColorScheme colors;
  int pagesCount = 1;  // at least 1
  bool pages = false;
  bool hideAccords = false;
  bool operator==(const SongViewSettings&) const = default;
};

// The library pane: the tree's size, look and dragging, and the node selected.
struct LibrarySettings {
  int treeWidth = 200;  // 150 to 500
  bool treeVisible = true;
  bool hotTrack = true;
  bool lines = true;
  bool dragging = true;
  std::string selected = std::string(config::kNothing);  // library path or "?"
  bool operator==(const LibrarySettings&) const = default;
};

// The window's own bars.
struct WindowSettings {
  bool statusBar = true;
  bool standardToolbar = true;
  bool songToolbar = true;
  bool operator==(const WindowSettings&) const = default;
};

struct SoundSettings {
  int metronome = 50;  // 1 to 100
  bool operator==(const SoundSettings&) const = default;
};

struct PrintSettings {
  int fontSize = 10;  // 6, 7, 8, 9, 10, 12 or 14
  bool operator==(const PrintSettings&) const = default;
};

struct HistorySettings {
  std::array<std::string, config::kHistorySize> favorites;  // library paths, newest first
  bool operator==(const HistorySettings&) const = default;
};

struct EditorSettings {
  bool toolbar = true;  // the editor's toolbar is shown
  bool operator==(const EditorSettings&) const = default;
};

struct NetSettings {
  bool enableProxy = false;
  std::string proxyAddress;  // Windows-1251
  std::string proxyPort;
  bool operator==(const NetSettings&) const = default;
};

struct BasketSettings {
  bool visible = false;
  int left = 0;
  int top = 0;
  bool operator==(const BasketSettings&) const = default;
};

struct ConfigModel {
  SongViewSettings view;
  LibrarySettings library;
  WindowSettings window;
  SoundSettings sound;
  PrintSettings print;
  HistorySettings history;
  EditorSettings editor;
  NetSettings net;
  BasketSettings basket;

  bool operator==(const ConfigModel&) const = default;
};

bool IsViewFontSize(int size);
// The print font sizes, in the order of the print size menus.
inline constexpr int kPrintFontSizes[] = {6, 7, 8, 9, 10, 12, 14};

// Reads every key in the order the program applies them; a value the program
// cannot use gives the key's default. Colours default to `current`.
// Missing keys are added to the store with their defaults.
ConfigModel LoadSettings(TKLViniFile& ini, const ColorScheme& current = {});

// Writes every key, in the order of the save.
void SaveSettings(TKLViniFile& ini, const ConfigModel& model);

}  // namespace varelkon

// The settings of config.ini: any file loaded into the settings model gives
// values the program can use, every key is then in the store, and what the
// save writes loads back as the same model. The input is the file.
#include <algorithm>

#include "FuzzCheck.h"
#include "settings/ConfigKeys.h"

namespace varelkon::fuzz {
namespace {

using namespace config;

constexpr ConfigKey kAllKeys[] = {
    kScrollSpeed,   kMetronome,    kViewFontSize,    kEnableProxy, kProxyAddress, kProxyPort,
    kBasketVisible, kBasketLeft,   kBasketTop,       kColorAccords, kColorComments, kColorLoops,
    kColorTabs,     kColorText,    kStatusBar,       kHotTrack,    kLines,        kPrintFontSize,
    kTreeWidth,     kTreeVisible,  kStandardToolbar, kSongToolbar, kEditToolbar,  kDragging,
    kPagesCount,    kPages,        kSelected,        kHideAccords};

bool HasKey(const TKLViniFile& ini, std::string_view section, std::string_view key) {
  for (const auto& s : ini.Sections())
    if (s.name == section) return s.index.contains(std::string(key));
  return false;
}

void CheckRanges(const ConfigModel& m) {
  CHECK(m.view.scrollSpeed >= 1 && m.view.scrollSpeed <= 5);
  CHECK(IsViewFontSize(m.view.viewFontSize));
  CHECK(m.view.pagesCount >= 1 && m.view.pagesCount <= kMaxPagesCount);
  CHECK(m.sound.metronome >= 1 && m.sound.metronome <= 100);
  CHECK(std::find(std::begin(kPrintFontSizes), std::end(kPrintFontSizes), m.print.fontSize) !=
        std::end(kPrintFontSizes));
  CHECK(m.library.treeWidth >= kTreeMinWidth && m.library.treeWidth <= kTreeMaxWidth);
  // A hidden basket keeps no place.
  if (!m.basket.visible) CHECK(m.basket.left == 0 && m.basket.top == 0);
  for (const std::string* text :
       {&m.library.selected, &m.net.proxyAddress, &m.net.proxyPort, &m.view.colors.text,
        &m.view.colors.accords})
    CHECK(*text != TKLViniFile::kNull);
}

}  // namespace
}  // namespace varelkon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace varelkon;
  using namespace varelkon::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  TKLViniFile ini("unused.ini");
  ini.LoadText(text);
  const ConfigModel model = LoadSettings(ini);
  CheckRanges(model);
  // The place of a hidden basket is not read, so not added either.
  for (const ConfigKey& key : kAllKeys)
    if (model.basket.visible || (key.key != kBasketLeft.key && key.key != kBasketTop.key) ||
        key.section != kBasketLeft.section)
      CHECK(HasKey(ini, key.section, key.key));
  for (int n = 1; n <= kHistorySize; ++n)
    CHECK(HasKey(ini, kFavoritesSection, "song" + std::to_string(n)));

  // Loading again changes nothing: the first load wrote back what it used.
  const std::string loaded = ini.SaveText();
  CHECK(LoadSettings(ini) == model);
  CHECK(ini.SaveText() == loaded);

  // The save, read by the next start, gives the same settings.
  SaveSettings(ini, model);
  const std::string saved = ini.SaveText();
  TKLViniFile next("unused.ini");
  next.LoadText(saved);
  CHECK(LoadSettings(next) == model);
  SaveSettings(next, model);
  CHECK(next.SaveText() == saved);
  return 0;
}

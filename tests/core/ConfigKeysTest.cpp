/*
 * Checks that settings read from an INI file into a ConfigModel and written back give the expected
 * text: the default file from empty input, the same bytes from a complete file, a default in place
 * of each unusable value, a basket position written only for a shown basket, and colours that fall
 * back to the current scheme. LoadAndSave runs the whole load-then-save path on in-memory text,
 * and ReadData reads the expected files from the test data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "settings/ConfigKeys.h"

namespace varelkon {
namespace {

std::string ReadData(const std::string& name) {
  // Binary mode keeps CR LF as they are, so the comparison with SaveText is byte for byte.
  std::ifstream in(std::string(VARELKON_TEST_DATA) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string LoadAndSave(const std::string& input, ConfigModel* loaded = nullptr) {
  // Only LoadText and SaveText are used here, so the named file is neither read nor written.
  TKLViniFile ini("unused.ini");
  ini.LoadText(input);
  const ConfigModel model = LoadSettings(ini);
  if (loaded) *loaded = model;
  // Saving into the same ini that was loaded keeps sections the model does not know, such as
  // [mine] in the full-file test.
  SaveSettings(ini, model);
  return ini.SaveText();
}

TEST(ConfigKeys, ARunWithoutConfigWritesTheDefaultFile) {
  ConfigModel model;
  // Empty input must give both the default model and the exact text of config_default.ini.
  EXPECT_EQ(LoadAndSave("", &model), ReadData("config_default.ini"));
  EXPECT_EQ(model, ConfigModel{});
}

TEST(ConfigKeys, AFullFileComesBackUnchanged) {
  const std::string full =
      "[song]\r\nscroll-speed=5\r\nmetronome=77\r\ndraggind=off\r\npages-count=4\r\npages=on\r\n"
      "selected=\xc1\xe0\xf0\xe4\xfb\\\xce\xf1\xe5\xed\xfc\r\nhide-accords=on\r\n\r\n"
      "[view]\r\nfont-size=16\r\nstatus-bar=off\r\nhot-track=off\r\nlines=off\r\n\r\n"
      "[netconfig]\r\nenableproxy=yes\r\naddress=proxy.local\r\nport=3128\r\n\r\n"
      "[dropbasket]\r\nvisible=yes\r\nleft=-20\r\ntop=300\r\n\r\n"
      "[colors]\r\naccords=red\r\ncomments=purple\r\nloops=teal\r\ntabs=olive\r\ntext=#"
      "333333\r\n\r\n"
      "[favorites]\r\nsong1=a\\b\r\nsong2=c\r\nsong3=\r\nsong4=\r\nsong5=\r\nsong6=\r\nsong7=\r\n"
      "song8=\r\nsong9=\r\nsong10=\r\nsong11=\r\nsong12=\r\nsong13=\r\nsong14=\r\nsong15=\r\n"
      "song16=z\r\n\r\n"
      "[print]\r\nfont-size=14\r\n\r\n"
      "[tree]\r\nwidth=321\r\nvisible=no\r\n\r\n"
      "[toolbars]\r\nstandard=off\r\nsong=off\r\nedit=off\r\n\r\n"
      "[mine]\r\nkept=as it was\r\n";
  ConfigModel m;
  // Keys of one section land in different parts of the model: the song section's scroll-speed goes
  // to view, metronome to sound and draggind to library.
  EXPECT_EQ(LoadAndSave(full, &m), full);
  EXPECT_EQ(m.view.scrollSpeed, 5);
  EXPECT_EQ(m.sound.metronome, 77);
  EXPECT_FALSE(m.library.dragging);
  EXPECT_EQ(m.view.pagesCount, 4);
  EXPECT_TRUE(m.view.pages);
  EXPECT_TRUE(m.view.hideAccords);
  EXPECT_EQ(m.view.viewFontSize, 16);
  EXPECT_FALSE(m.window.statusBar);
  EXPECT_TRUE(m.net.enableProxy);
  EXPECT_EQ(m.net.proxyPort, "3128");
  EXPECT_TRUE(m.basket.visible);
  EXPECT_EQ(m.basket.left, -20);
  EXPECT_EQ(m.view.colors.text, "#333333");
  EXPECT_EQ(m.history.favorites[0], "a\\b");
  EXPECT_EQ(m.history.favorites[15], "z");
  EXPECT_EQ(m.print.fontSize, 14);
  EXPECT_EQ(m.library.treeWidth, 321);
  EXPECT_FALSE(m.library.treeVisible);
  EXPECT_FALSE(m.editor.toolbar);
}

TEST(ConfigKeys, ValuesTheProgramCannotUseBecomeTheDefault) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    const char* written;
  };
  // Each case stores one value, then reads what the save wrote back. Scroll-speed keeps 4 but
  // turns 0, 6 and " 2" into 3; view font-size takes " 15" but not 14; print font-size takes 6 but
  // not 11 or " 8". Pages-count accepts 1 to 10000. On/off and yes/no keys match case by case and
  // only their own pair, so "Off" becomes "on".
  const Case cases[] = {
      {"song", "scroll-speed", "0", "3"},
      {"song", "scroll-speed", "6", "3"},
      {"song", "scroll-speed", " 2", "3"},
      {"song", "scroll-speed", "4", "4"},
      {"song", "metronome", "0", "1"},
      {"song", "metronome", "250", "100"},
      {"song", "metronome", "fast", "50"},
      {"view", "font-size", "14", "13"},
      {"view", "font-size", " 15", "15"},
      {"print", "font-size", "11", "10"},
      {"print", "font-size", " 8", "10"},
      {"print", "font-size", "6", "6"},
      {"song", "pages-count", "0", "1"},
      {"song", "pages-count", "-4", "1"},
      {"song", "pages-count", "10000", "10000"},
      {"song", "pages-count", "10001", "1"},
      {"song", "pages-count", "2000000000", "1"},
      {"tree", "width", "900", "500"},
      {"tree", "width", "10", "150"},
      {"view", "status-bar", "Off", "on"},
      {"song", "pages", "yes", "off"},
      {"song", "draggind", "ON", "off"},
      {"tree", "visible", "No", "yes"},
      {"netconfig", "enableproxy", "on", "no"},
      {"song", "selected", "__NULL__", "?"},
  };
  for (const auto& c : cases) {
    TKLViniFile ini("unused.ini");
    ini.WriteString(c.section, c.key, c.stored);
    // The value goes through the model and is saved into the same ini; reloading the saved text
    // reads what would reach the disk.
    SaveSettings(ini, LoadSettings(ini));
    TKLViniFile saved("unused.ini");
    saved.LoadText(ini.SaveText());
    EXPECT_EQ(saved.ReadString(c.section, c.key, "missing"), c.written)
        << c.section << "/" << c.key << "=" << c.stored;
  }
}

TEST(ConfigKeys, BasketPositionIsReadOnlyWhenTheBasketIsShown) {
  ConfigModel m;
  // With visible=no, left and top are not read: left stays 0 and both are written as "?".
  const std::string saved = LoadAndSave("[dropbasket]\r\nvisible=no\r\nleft=10\r\ntop=20\r\n", &m);
  EXPECT_EQ(m.basket.left, 0);
  EXPECT_NE(saved.find("[dropbasket]\r\nvisible=no\r\nleft=?\r\ntop=?\r\n"), std::string::npos);
}

TEST(ConfigKeys, ColoursDefaultToTheCurrentScheme) {
  TKLViniFile ini("unused.ini");
  ini.WriteString("colors", "tabs", "olive");
  ColorScheme current;
  current.text = "gray";
  // Colour keys missing from the file take the value in current, so text becomes "gray" and
  // accords keeps the scheme's own "blue".
  const ConfigModel m = LoadSettings(ini, current);
  EXPECT_EQ(m.view.colors.text, "gray");
  EXPECT_EQ(m.view.colors.tabs, "olive");
  EXPECT_EQ(m.view.colors.accords, "blue");
}

}  // namespace
}  // namespace varelkon

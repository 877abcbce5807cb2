// The song view: the page of the song shown, built into out.html and shown in
// the browser view, with the view options that shape it (page mode and its
// tabs, hidden chords, font size, scroll speed, colours).
#pragma once

#include <QObject>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "settings/ConfigKeys.h"

class QTabBar;
class QWidget;

namespace varelkon {

class Commands;
class TFormChangeColors;
class TSongBrowser;

class SongViewPart final : public QObject {
  Q_OBJECT

 public:
  SongViewPart(std::filesystem::path outHtml, SongViewSettings& settings, Commands& commands,
               QWidget* window);
  ~SongViewPart() override;

  // The browser view above the page tabs.
  QWidget* Area() const { return area_; }
  TSongBrowser* WebBrowser1() const { return browser_; }
  QTabBar* TabSetPages() const { return tabs_; }
  TFormChangeColors* FormChangeColors() const { return colorsDialog_.get(); }
  const SongViewSettings& Settings() const { return settings_; }

  // Shows a song: reads its file, counts its pages when `newNode`, builds the
  // page with the current options, writes out.html and shows it. Gives the
  // song's header when the file could be read; failures are reported.
  std::optional<std::string> ShowSong(const std::filesystem::path& songFile,
                                      const std::string& name, bool newNode);
  // Shows the folder's index.html when it has one; otherwise the view stays.
  void ShowFolderPage(const std::filesystem::path& folder);
  // Start-up: shows out.html of the previous run as it is and takes the
  // song's name from it; false when there is no such page to read.
  bool ShowPreviousPage();
  // The name of the song shown (Windows-1251), as the caption shows it.
  const std::string& ShownName() const { return shownName_; }

  // The chords of the next pages shown move by this many semitones (the
  // song's shift minus its capo); 0 shows them as written.
  void SetSemitones(int semitones) { semitones_ = semitones; }
  int Semitones() const { return semitones_; }

  int PageCount() const { return settings_.pagesCount; }
  int CurrentPage() const { return currentPage_; }

  void ActionPagesExecute();
  void ActionHideAccordsExecute();
  void ActionChangeColorsExecute();
  void TabSetPagesChange(int index);
  // Rebuilds the page tabs from the page count, the first one selected.
  void CreateTabs();
  // The page count of a song just written by the editor, and its tabs.
  void SetPageCount(int count);
  void MFontView13Click(int size);    // every view font item
  void MSpeedScrollClick(int speed);  // every scroll speed item

  // The stored options, applied once at start-up; nothing is shown yet.
  void ApplySettings();

 signals:
  // An option changed: the current node is to be shown anew.
  void RerenderRequested();
  // A chord link was clicked: everything after the "#" of its address.
  void ChordClicked(const QString& name);
  // out.html was written and the view is loading it.
  void PageShown();

 private:
  int semitones_ = 0;
  std::filesystem::path outHtml_;
  SongViewSettings& settings_;
  Commands& commands_;
  std::string shownName_;
  int currentPage_ = 1;
  // The colour dialog edits the scheme in the settings.
  std::unique_ptr<TFormChangeColors> colorsDialog_;
  QWidget* area_ = nullptr;  // in the window's layout; deleted with this part
  TSongBrowser* browser_ = nullptr;
  QTabBar* tabs_ = nullptr;
};

}  // namespace varelkon

// The key and the capo of the song shown: the controls on the song toolbar
// ("−", the shift, "+", "Каподастр" and its fret), their commands, and the
// file that keeps them per song (transpose.txt beside config.ini).
#pragma once

#include <QObject>

#include <filesystem>
#include <optional>
#include <string>

#include "song/TransposeStore.h"

class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

namespace varelkon {

class Commands;

class TransposePart final : public QObject {
  Q_OBJECT

 public:
  TransposePart(std::filesystem::path storeFile, Commands& commands, QWidget* window);
  ~TransposePart() override;

  // The controls, for the song toolbar.
  QWidget* Box() const { return box_; }
  QLabel* ShiftLabel() const { return shiftLabel_; }
  QSpinBox* CapoBox() const { return capoBox_; }

  // The song now shown, by its library path; none for a folder or nothing.
  void SelectSong(const std::string& libraryPath);
  void SelectNone();
  SongTransposition Current() const;
  SongTransposition For(const std::string& libraryPath) const { return store_.Get(libraryPath); }

  void ActionKeyDownExecute();
  void ActionKeyUpExecute();
  void ActionCapoDownExecute();
  void ActionCapoUpExecute();

  // A song renamed or moved by the program takes its key and capo along; a
  // deleted one leaves none behind for a new song of its title.
  void SongMoved(const std::string& from, const std::string& to);
  void SongDeleted(const std::string& libraryPath);
  // The songs of a deleted folder leave none behind either.
  void FolderDeleted(const std::string& libraryPath);
  // The editor wrote the chords `semitones` higher into the song's text: its
  // shift is lowered as much, so the page shows the same chords as before.
  void TextTransposed(const std::string& libraryPath, int semitones);

 signals:
  // The song's key or capo changed: the page is to be built anew.
  void RerenderRequested();

 private:
  // One step of the shift or the capo, as far as their ranges go.
  void Step(int shiftBy, int capoBy);
  void Change(SongTransposition value);
  bool Save();
  void UpdateControls();

  std::filesystem::path storeFile_;
  Commands& commands_;
  QWidget* window_;
  TransposeStore store_;
  std::optional<std::string> readError_;  // the file is there but could not be read
  std::optional<std::string> song_;       // library path of the song shown
  QWidget* box_ = nullptr;
  QToolButton* down_ = nullptr;
  QToolButton* up_ = nullptr;
  QLabel* shiftLabel_ = nullptr;
  QSpinBox* capoBox_ = nullptr;
  bool updating_ = false;
};

}  // namespace varelkon

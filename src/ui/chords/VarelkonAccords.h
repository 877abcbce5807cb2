// TFormAccords: the fingering of one chord on six frets of a guitar neck,
// with up to eight variants.
#pragma once

#include <QDialog>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "chords/ChordDictionary.h"

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace varelkon {

// How many strings, from string 1 on, the index finger holds as a barre at
// the lowest pressed fret: 0 for none (fewer than two strings there, or an
// open or muted string under it).
int BarreStrings(const Frets& frets);

class TFormAccords final : public QDialog {
  Q_OBJECT

 public:
  TFormAccords(const ChordDictionary& dictionary, QWidget* parent = nullptr);

  // Opens the window modally for the chord (Windows-1251 name, exactly as in
  // the song) and returns when it is closed.
  void ShowAccord(const std::string& name);
  // Draws variant n (1 to 8) of the chord on the board.
  void ViewAccord(const std::string& name, int n);
  // Prepares the window for a chord without showing it (ShowAccord's steps
  // before the window opens).
  void PrepareAccord(const std::string& name);

  std::string CurrentChordName;
  int FirstFretShown = 1;

  QFrame* PanelGriph = nullptr;
  std::array<QLabel*, 6> ImageGriph{};
  std::array<QLabel*, 6> ImageString{};
  std::array<QLabel*, 6> ImageMString{};
  std::array<QLabel*, 6> ImageHand{};
  std::array<QLabel*, 6> LabelLad{};
  // "o" beside the board for each open string.
  std::array<QLabel*, 6> LabelOpen{};
  // The index finger lying across several strings at one fret.
  QFrame* ImageBarre = nullptr;
  std::array<QRadioButton*, 8> RadioButton{};
  QPushButton* Button1 = nullptr;

 private:
  void ResetBoard();
  // The fingering of variant n: the dictionary's, or for a chord it does
  // not hold, the generated one.
  std::optional<Frets> Variant(const std::string& name, int n, bool& malformed) const;
  const ChordDictionary& dictionary_;
  std::vector<Frets> generated_;  // for generatedFor_, which the dictionary lacks
  std::string generatedFor_;
};

}  // namespace varelkon

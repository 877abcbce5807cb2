// Chord diagrams: the chord dictionary accords.txt and the window that shows
// the fingering of a chord clicked in the page.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>

#include "chords/ChordDictionary.h"

class QWidget;

namespace varelkon {

class TFormAccords;

class ChordsPart final : public QObject {
  Q_OBJECT

 public:
  // Reads the dictionary; a failure is reported and leaves it empty.
  ChordsPart(const std::filesystem::path& dictionaryFile, QWidget* window);
  ~ChordsPart() override;

  const ChordDictionary& Dictionary() const { return dictionary_; }
  TFormAccords* FormAccords() const { return formAccords_.get(); }

  // A chord link was clicked in the page: the chord window opens for it.
  void WebBrowser1ChordClicked(const QString& name);

 private:
  ChordDictionary dictionary_;
  // Refers to the dictionary: declared after it, so it goes first.
  std::unique_ptr<TFormAccords> formAccords_;
};

}  // namespace varelkon

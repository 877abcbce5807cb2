/*
 * Loads the chord dictionary and owns the chord window built on it. A read failure is shown as a
 * message over the given window. Clicked chord names are converted to Windows-1251 before the
 * window looks them up.
 */
#include "chords/ChordsPart.h"

#include "QtText.h"
#include "app/Dialogs.h"
#include "chords/VarelkonAccords.h"

namespace varelkon {

ChordsPart::ChordsPart(const std::filesystem::path& dictionaryFile, QWidget* window) {
  FileResult read;
  dictionary_ = LoadChordDictionary(dictionaryFile, read);
  if (!read)
    Dialogs::Get().Message(window,
                           FileErrorText(QStringLiteral("Не удалось прочитать базу аккордов"),
                                         PathText(dictionaryFile), read.error));
  formAccords_ = std::make_unique<TFormAccords>(dictionary_, window);
}

ChordsPart::~ChordsPart() = default;

void ChordsPart::WebBrowser1ChordClicked(const QString& name) {
  formAccords_->ShowAccord(ToCp1251(name));
}

}  // namespace varelkon

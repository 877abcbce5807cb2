/*
 * Keeps each song's key shift and capo in a TransposeStore loaded from storeFile_ once at
 * construction, and builds the toolbar box that shows and edits them. The key and capo commands
 * and the capo spin box all go through Change, which stores the value and saves the whole file. If
 * the save fails, Change restores the old value; on success it emits RerenderRequested. Library
 * events (moves, deletions, text transposition) update the store and save without asking for a
 * rerender. If the file exists but could not be read, every save is refused with a message, so
 * that file is never written over.
 */
#include "song/TransposePart.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

#include "QtText.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "text/FileIO.h"

namespace varelkon {

TransposePart::TransposePart(std::filesystem::path storeFile, Commands& commands, QWidget* window)
    : storeFile_(std::move(storeFile)), commands_(commands), window_(window) {
  std::string bytes;
  // A missing file leaves the store empty and readError_ unset, so the first save creates the
  // file.
  if (const FileResult read = ReadFileBytes(storeFile_, bytes); read) {
    store_ = TransposeStore::Parse(bytes);
  } else if (std::error_code ec; std::filesystem::exists(storeFile_, ec)) {
    // Kept as it is: nothing is written over a file that could not be read.
    readError_ = read.error;
  }

  box_ = new QWidget;
  box_->setObjectName(QStringLiteral("TransposeBox"));
  auto* layout = new QHBoxLayout(box_);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(2);
  // Each button follows its command: its tooltip adds the shortcut text, it is enabled when the
  // command is, and a click triggers the command.
  auto button = [this](const char* name, const QString& text, const char* action) {
    auto* b = new QToolButton(box_);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    QAction* command = commands_[action];
    b->setToolTip(command->toolTip() + QStringLiteral(" (") +
                  command->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')'));
    b->setEnabled(command->isEnabled());
    connect(b, &QToolButton::clicked, command, &QAction::trigger);
    connect(command, &QAction::enabledChanged, b, &QWidget::setEnabled);
    return b;
  };
  down_ = button("ButtonKeyDown", QStringLiteral("\u2212"), "ActionKeyDown");
  shiftLabel_ = new QLabel(box_);
  shiftLabel_->setObjectName(QStringLiteral("LabelShift"));
  shiftLabel_->setAlignment(Qt::AlignCenter);
  // The minimum width is the advance of "−11" plus 6 pixels, so the label does not change width as
  // the shift text changes.
  shiftLabel_->setMinimumWidth(shiftLabel_->fontMetrics().horizontalAdvance(QStringLiteral("\u221211")) + 6);
  shiftLabel_->setToolTip(QStringLiteral("Сдвиг тональности в полутонах"));
  up_ = button("ButtonKeyUp", QStringLiteral("+"), "ActionKeyUp");
  auto* capoLabel = new QLabel(QStringLiteral("Каподастр"), box_);
  capoBox_ = new QSpinBox(box_);
  capoBox_->setObjectName(QStringLiteral("SpinCapo"));
  capoBox_->setRange(0, kMaxCapo);
  capoBox_->setToolTip(QStringLiteral("Лад, на котором стоит каподастр"));
  capoLabel->setBuddy(capoBox_);
  layout->addWidget(down_);
  layout->addWidget(shiftLabel_);
  layout->addWidget(up_);
  layout->addSpacing(8);
  layout->addWidget(capoLabel);
  layout->addWidget(capoBox_);
  connect(capoBox_, &QSpinBox::valueChanged, this, [this](int fret) {
    // updating_ stops the setValue in UpdateControls from feeding back into Change; with no song
    // shown the spin box changes nothing.
    if (updating_ || !song_) return;
    SongTransposition value = Current();
    value.capo = fret;
    Change(value);
  });
  commands_.AddWidget("TransposeBox", box_);
  UpdateControls();
}

TransposePart::~TransposePart() = default;

void TransposePart::SelectSong(const std::string& libraryPath) {
  song_ = libraryPath;
  UpdateControls();
}

void TransposePart::SelectNone() {
  song_.reset();
  UpdateControls();
}

SongTransposition TransposePart::Current() const {
  // With no song shown, the default value is given.
  return song_ ? store_.Get(*song_) : SongTransposition{};
}

void TransposePart::ActionKeyDownExecute() { Step(-1, 0); }
void TransposePart::ActionKeyUpExecute() { Step(1, 0); }
void TransposePart::ActionCapoDownExecute() { Step(0, -1); }
void TransposePart::ActionCapoUpExecute() { Step(0, 1); }

void TransposePart::Step(int shiftBy, int capoBy) {
  SongTransposition value = Current();
  // Both values are clamped to their ranges. A step past a limit therefore yields the same value,
  // and Change then does nothing.
  value.shift = std::clamp(value.shift + shiftBy, -kMaxShift, kMaxShift);
  value.capo = std::clamp(value.capo + capoBy, 0, kMaxCapo);
  Change(value);
}

void TransposePart::Change(SongTransposition value) {
  if (!song_) return;
  const SongTransposition before = store_.Get(*song_);
  // An unchanged value is neither saved nor shown anew.
  if (value == before) return;
  store_.Set(*song_, value);
  if (!Save()) {
    // A failed save puts the previous value back, so the store and the file agree.
    store_.Set(*song_, before);
    UpdateControls();
    return;
  }
  UpdateControls();
  emit RerenderRequested();
}

bool TransposePart::Save() {
  if (readError_) {
    Dialogs::Get().Message(window_,
                           FileErrorText(QStringLiteral("Не удалось прочитать тональности песен"),
                                         PathText(storeFile_), *readError_));
    return false;
  }
  if (const FileResult written = WriteFileReplacing(storeFile_, store_.Text()); !written) {
    Dialogs::Get().Message(window_,
                           FileErrorText(QStringLiteral("Не удалось сохранить тональности песен"),
                                         PathText(storeFile_), written.error));
    return false;
  }
  return true;
}

void TransposePart::SongMoved(const std::string& from, const std::string& to) {
  const SongTransposition moving = store_.Get(from);
  const SongTransposition replaced = store_.Get(to);
  // If neither path has a non-default entry, there is nothing to move or write.
  if (moving == SongTransposition{} && replaced == SongTransposition{}) return;
  store_.Move(from, to);
  // The shown song follows its new path, so later steps change the right entry.
  if (song_ == from) song_ = to;
  // The result is not checked: a failed save has already shown its message, and the store in
  // memory keeps the change.
  Save();
  UpdateControls();
}

void TransposePart::SongDeleted(const std::string& libraryPath) {
  if (store_.Get(libraryPath) == SongTransposition{}) return;
  store_.Erase(libraryPath);
  Save();
  UpdateControls();
}

void TransposePart::FolderDeleted(const std::string& libraryPath) {
  // EraseFolder reports whether any entry was removed; if none was, the file is not written.
  if (!store_.EraseFolder(libraryPath)) return;
  Save();
  UpdateControls();
}

void TransposePart::TextTransposed(const std::string& libraryPath, int semitones) {
  SongTransposition value = store_.Get(libraryPath);
  // A multiple of 12 semitones leaves the shift as it is.
  if (semitones % 12 == 0) return;
  // What the text now holds no longer needs shifting on the page.
  int shift = value.shift - semitones;
  while (shift > kMaxShift) shift -= 12;
  while (shift < -kMaxShift) shift += 12;
  // For example, a shift of 3 after the text moved 5 semitones up becomes -2. Adding or removing
  // 12 keeps the same pitch while bringing the value back inside ±kMaxShift.
  value.shift = shift;
  store_.Set(libraryPath, value);
  Save();
  UpdateControls();
}

void TransposePart::UpdateControls() {
  // The flag is raised so that setValue's valueChanged signal is ignored by the spin box handler.
  updating_ = true;
  const SongTransposition value = Current();
  shiftLabel_->setText(QString::fromStdString(ShiftText(value.shift)));
  capoBox_->setValue(value.capo);
  // With no song shown, the capo and shift controls are disabled and show the default value.
  capoBox_->setEnabled(song_.has_value());
  shiftLabel_->setEnabled(song_.has_value());
  updating_ = false;
}

}  // namespace varelkon

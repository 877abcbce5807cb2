/*
 * Connects three SoundPlayers (the song's music, the metronome click and the tuning note) to the
 * music toolbar widgets, the tuning menu and the named commands. Music plays when its command
 * runs; a one-second timer moves the progress bar, and either the stop command or the player's
 * Finished signal puts the commands back. The metronome writes the tempo into the song header,
 * then a precise timer rewinds and replays the click file at an interval taken from the tempo
 * scroll bar. Tuning clicks and note ends go to tuningState_, and ApplyTuning carries out the
 * actions it returns and sets the check marks. Header edits read the song's first line, rewrite it
 * and emit SongHeaderChanged.
 */
#include "sound/SoundPart.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "QtText.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "library/SelectionPart.h"
#include "song/SongFile.h"
#include "sound/AudioOutput.h"
#include "sound/Metronome.h"
#include "sound/SongMusic.h"
#include "sound/SoundPlayer.h"
#include "text/Cp1251.h"

namespace varelkon {
namespace {

// Captions of the six tuning menu items; index k belongs to string k + 1 and gives both the item
// text and its tooltip.
constexpr const char* kStrings[] = {"1-ая струна (Ми)", "2-ая струна (Си)", "3-тья струна (Соль)",
                                    "4-ая струна (Ре)", "5-ая струна (Ля)", "6-ая струна (Ми)"};

}  // namespace

namespace {
// A function-local static, so one factory is shared by every SoundPart in the process; it stays
// empty until SetOutputFactory is called.
SoundPart::OutputFactory& Factory() {
  static SoundPart::OutputFactory factory;
  return factory;
}
}  // namespace

// Only players made after this call are affected, and the constructor makes all three, so a test
// has to set the factory before constructing a SoundPart.
void SoundPart::SetOutputFactory(OutputFactory factory) { Factory() = std::move(factory); }

// With a factory, each player gets a fresh output of its own from a separate call; without one,
// the player's default constructor uses the system's default sound device.
std::unique_ptr<SoundPlayer> SoundPart::MakePlayer() {
  if (Factory()) return std::make_unique<SoundPlayer>(Factory()());
  return std::make_unique<SoundPlayer>();
}

SoundPart::~SoundPart() = default;

SoundPart::SoundPart(SoundSettings& settings, Commands& commands, const SelectionPart& selection,
                     std::filesystem::path programFolder, QWidget* window)
    : settings_(settings),
      commands_(commands),
      selection_(selection),
      programFolder_(std::move(programFolder)),
      window_(window) {
  music_ = MakePlayer();
  tempoClick_ = MakePlayer();
  tuning_ = MakePlayer();
  // The metronome's Finished is not connected, because its timer replays the click regardless of
  // whether the last click has finished.
  connect(music_.get(), &SoundPlayer::Finished, this, [this] { MediaPlayerMusicNotify(); });
  connect(tuning_.get(), &SoundPlayer::Finished, this, [this] { MediaPlayer1Notify(); });
  // This timer runs for the object's whole life; TimerMusicTimer does nothing while no music
  // plays.
  timerMusic_ = new QTimer(this);
  timerMusic_->setInterval(1000);
  connect(timerMusic_, &QTimer::timeout, this, [this] { TimerMusicTimer(); });
  timerMusic_->start();
  timerTempo_ = new QTimer(this);
  // The metronome's beat is this timer's interval, so it uses a precise timer rather than the
  // default coarse one.
  timerTempo_->setTimerType(Qt::PreciseTimer);
  // Not started here; ActionTempoExecute starts and stops it.
  connect(timerTempo_, &QTimer::timeout, this, [this] { TimerTempoTimer(); });

  QMenu* tuning = commands_.Menu("MTuning");
  for (int k = 0; k < 6; ++k) {
    // The "&" prefix makes the caption's first character the item's keyboard accelerator.
    QAction* item = tuning->addAction(QStringLiteral("&") + QString::fromUtf8(kStrings[k]));
    item->setObjectName(QStringLiteral("MTuning%1").arg(k + 1));
    item->setToolTip(QString::fromUtf8(kStrings[k]));
    // The check mark shows the note that sounds, so the item is checkable; the
    // tuning state, not the click, decides it.
    item->setCheckable(true);
    // k is captured by value, and the string number handed on is 1-based (1 to 6).
    connect(item, &QAction::triggered, this, [this, k] { MTuning1Click(k + 1); });
  }

  progress_ = new QProgressBar;
  progress_->setFixedWidth(100);
  progress_->setTextVisible(false);
  // Only a placeholder; ActionPlayMusicExecute sets the range in milliseconds for each song.
  progress_->setRange(0, 100);
  progress_->setValue(0);
  commands_.AddWidget("ProgressBarSong", progress_);

  led_ = new QToolButton;
  led_->setAutoRaise(true);
  led_->setFocusPolicy(Qt::NoFocus);
  commands_.AddWidget("ToolButtonLed", led_);
  // The lamp stays yellow until TestMusic or ShowFolder sets it.
  SetLed(kLedYellow, QStringLiteral("Индикатор наличия музыки к песне"));

  tempo_ = new QScrollBar(Qt::Horizontal);
  tempo_->setFixedWidth(148);
  tempo_->setRange(1, 100);
  // Set before valueChanged is connected, so this initial value does not run ScrollBarTempoChange.
  tempo_->setValue(settings_.metronome);
  tempo_->setPageStep(10);
  tempo_->setSingleStep(1);
  tempo_->setToolTip(QStringLiteral("Выбор темпа метронома"));
  // Fires on a user drag and also when SetTempo or ApplySettings sets a different value.
  connect(tempo_, &QScrollBar::valueChanged, this, [this] { ScrollBarTempoChange(); });
  commands_.AddWidget("ScrollBarTempo", tempo_);

  tempoLabel_ = new QLabel(QString::number(settings_.metronome));
  tempoLabel_->setAlignment(Qt::AlignCenter);
  tempoLabel_->setMinimumWidth(32);
  tempoLabel_->setStyleSheet(
      QStringLiteral("QLabel { font-weight: bold; background: #E1E1E1; padding: 1px 4px; }"));
  tempoLabel_->setToolTip(QStringLiteral("Темп метронома"));
  commands_.AddWidget("LabelTempo", tempoLabel_);
}

void SoundPart::StopMusicIfPlaying() {
  // The handler itself: the command may be disabled at this moment.
  if (musicPlaying_) ActionStopMusicExecute();
}

// Nothing happens for a folder, or when the header cannot be read (ReadHeader has already shown
// why).
void SoundPart::ActionPlayMusicExecute() {
  std::string header;
  if (!selection_.IsSong() || !ReadHeader(header)) return;
  // For each path the header lists, the file is set, opened and played; a failure shows the
  // player's ErrorText and returns.
  for (const std::string& path : varelkon::TestMusic(header).paths) {
    music_->SetFileName(FromCp1251(path));
    // Open fails on a missing or unreadable file or when no sound device exists; Play fails when
    // the output refuses the format.
    if (!music_->Open() || !music_->Play()) {
      // The commands stay as they were.
      Dialogs::Get().Message(
          window_, QStringLiteral("Ошибка: музыкальный файл не найден, либо не может быть "
                                  "воспроизведён!\n%1")
                       .arg(music_->ErrorText()));
      return;
    }
    commands_["ActionStopMusic"]->setEnabled(true);
    commands_["ActionPlayMusic"]->setEnabled(false);
    musicPlaying_ = true;
    // The range is in milliseconds, from Start (always 0) to the stream's length. For example, a
    // three-minute song gives 0..180000, and the music timer sets Position in the same unit.
    progress_->setRange(static_cast<int>(music_->Start()), static_cast<int>(music_->Length()));
    // The music link cannot be changed or removed while it plays.
    commands_["ActionDeleteMusic"]->setEnabled(false);
    commands_["ActionSelectMusic"]->setEnabled(false);
  }
}

// Stop only pauses; Rewind then discards the output and returns the stream to its start, so the
// next Play begins at zero.
void SoundPart::ActionStopMusicExecute() {
  music_->Stop();
  music_->Rewind();
  musicPlaying_ = false;
  commands_["ActionPlayMusic"]->setEnabled(true);
  commands_["ActionStopMusic"]->setEnabled(false);
  progress_->setValue(progress_->minimum());
  commands_["ActionDeleteMusic"]->setEnabled(true);
  commands_["ActionSelectMusic"]->setEnabled(true);
}

// Finished means the player has already stopped its output and marked the end, and its next Play
// starts again from the beginning. So only the commands and the bar are reset here; there is no
// Stop or Rewind.
void SoundPart::MediaPlayerMusicNotify() {
  musicPlaying_ = false;
  commands_["ActionStopMusic"]->setEnabled(false);
  commands_["ActionPlayMusic"]->setEnabled(true);
  commands_["ActionDeleteMusic"]->setEnabled(true);
  commands_["ActionSelectMusic"]->setEnabled(true);
  progress_->setValue(progress_->minimum());
}

void SoundPart::TimerMusicTimer() {
  // Runs once a second; Position never exceeds Length, so the bar stays within its range.
  if (musicPlaying_) progress_->setValue(static_cast<int>(music_->Position()));
}

void SoundPart::ActionTempoExecute() {
  QAction* tempo = commands_["ActionTempo"];
  if (timerTempo_->isActive()) {  // running: the click stops
    tempoClick_->Stop();
    tempo->setChecked(false);
    timerTempo_->stop();
    return;
  }
  // Cleared first, so every early return below leaves the action unchecked; only a metronome that
  // has started checks it.
  tempo->setChecked(false);
  std::string header;
  if (!selection_.IsSong() || !ReadHeader(header)) return;
  // The tempo is kept in the song; the page is not built anew for it.
  if (const FileResult written =
          RewriteSongHeader(selection_.SongPath(), HeaderWithTempo(header, settings_.metronome));
      !written) {
    // The tempo could not be saved, so the metronome does not start.
    Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось записать песню"),
                                                  PathText(selection_.SongPath()), written.error));
    return;
  }
  // The click file is opened again on each start.
  tempoClick_->SetFileName(PathText(programFolder_ / "metronome.mid"));
  if (!tempoClick_->Open()) {
    Dialogs::Get().Message(
        window_, QStringLiteral("Метроном не может звучать.\n%1").arg(tempoClick_->ErrorText()));
    return;
  }
  // The first click sounds at once; later clicks come on each timeout of the interval derived from
  // the current tempo.
  timerTempo_->start(MetronomeIntervalMs(settings_.metronome));
  tempoClick_->Play();
  tempo->setChecked(true);
}

// Rewind discards the output and restarts the stream, so each tick plays the click from its
// beginning even if the previous click is still sounding.
void SoundPart::TimerTempoTimer() {
  tempoClick_->Rewind();
  tempoClick_->Play();
}

// tuningState_ decides what a click means; ApplyTuning only carries it out.
void SoundPart::MTuning1Click(int string) { ApplyTuning(tuningState_.Click(string)); }

// A note's end is reported either by the player's Finished or by the deferred call that StopNote
// queues.
void SoundPart::MediaPlayer1Notify() { ApplyTuning(tuningState_.EndReport()); }

void SoundPart::ApplyTuning(const std::vector<TuningAction>& actions) {
  QMenu* menu = commands_.Menu("MTuning");
  for (const TuningAction& action : actions) {
    switch (action.kind) {
      case TuningAction::Kind::StopNote:
        // A note cut off reports its end like one that finished, later.
        tuning_->Stop();
        // SoundPlayer::Stop only suspends the output and emits no Finished, so the end is reported
        // here instead. It is deferred to the event loop so the report reaches tuningState_ after
        // the current list of actions has been applied, not in the middle of it.
        QTimer::singleShot(0, this, [this] { MediaPlayer1Notify(); });
        break;
      case TuningAction::Kind::Uncheck:
      case TuningAction::Kind::Check: break;
      case TuningAction::Kind::PlayNote:
        // SetFileName closes whatever note was open, so a new note replaces the previous one.
        tuning_->SetFileName(PathText(programFolder_ / TuningFileName(action.string)));
        if (!tuning_->Open() || !tuning_->Play())
          Dialogs::Get().Message(
              window_, QStringLiteral("Нота не может звучать.\n%1").arg(tuning_->ErrorText()));
        break;
    }
  }
  // The check marks show the state, whatever the click did to them.
  for (int k = 1; k <= kTuningStrings; ++k)
    menu->actions()[k - 1]->setChecked(tuningState_.Checked(k));
}

void SoundPart::SetLed(int image, const QString& hint) {
  // Kept so LedImage can report which icon is shown.
  ledImage_ = image;
  led_->setIcon(CommandIcon(image));
  led_->setToolTip(hint);
}

void SoundPart::ShowFolder() { SetLed(kLedYellow, QStringLiteral("Папкам музыка не назначается")); }

// The setting and the label follow the scroll bar whatever moved it.
void SoundPart::ScrollBarTempoChange() {
  settings_.metronome = tempo_->value();
  tempoLabel_->setText(QString::number(settings_.metronome));
  // A running metronome goes on at the new interval.
  if (timerTempo_->isActive()) timerTempo_->setInterval(MetronomeIntervalMs(settings_.metronome));
}

// QScrollBar clamps a stored tempo that falls outside 1..100, and because ScrollBarTempoChange
// reads the bar, the clamped value is what goes back into settings_.metronome.
void SoundPart::ApplySettings() {
  tempo_->setValue(settings_.metronome);
  ScrollBarTempoChange();  // runs even when the value was already there
}

void SoundPart::TestMusic(const std::string& header) {
  // Qualified with varelkon:: because this member function has the same name as the free function
  // it calls.
  const bool music = varelkon::TestMusic(header).lamp == MusicLamp::Music;
  if (music)
    SetLed(kLedGreen, QStringLiteral("Можно прослушать музыку"));
  else
    SetLed(kLedRed, QStringLiteral("Нет музыки для прослушивание"));
  // For a song, selecting music is always possible; deleting or playing is possible only when the
  // lamp reports music; stop is off until something plays.
  commands_["ActionSelectMusic"]->setEnabled(true);
  commands_["ActionDeleteMusic"]->setEnabled(music);
  commands_["ActionPlayMusic"]->setEnabled(music);
  commands_["ActionStopMusic"]->setEnabled(false);
}

void SoundPart::SetTempo(const std::string& header) {
  // A song without its own tempo keeps the one of the song before.
  if (const std::optional<int> tempo = TempoFromHeader(header)) tempo_->setValue(*tempo);
}

// Shows the error itself and returns false, so callers only need to return.
bool SoundPart::ReadHeader(std::string& header) {
  if (const FileResult read = ReadSongHeader(selection_.SongPath(), header); !read) {
    Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось прочитать песню"),
                                                  PathText(selection_.SongPath()), read.error));
    return false;
  }
  return true;
}

// SongHeaderChanged is emitted only after a successful write, so that the song is shown again from
// the new header.
bool SoundPart::RewriteHeader(const std::string& header) {
  if (const FileResult written = RewriteSongHeader(selection_.SongPath(), header); !written) {
    Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось записать песню"),
                                                  PathText(selection_.SongPath()), written.error));
    return false;
  }
  emit SongHeaderChanged();
  return true;
}

void SoundPart::ActionSelectMusicExecute() {
  if (!selection_.IsSong()) return;
  // Several files may be chosen; the first one is used.
  const QString chosen = Dialogs::Get().FileName(
      window_, {.kind = FileDialogRequest::Kind::OpenMany,
                .caption = QStringLiteral("Выбор музыки для песни"),
                .filter = QStringLiteral(
                    "MID - сиквенсорные файлы MIDI (*.mid);;WAV - аудио-файлы (*.wav)")});
  // An empty name means the dialog was cancelled.
  if (chosen.isEmpty()) return;
  // The link is kept in the song's first line, in the song's code page.
  const std::optional<std::string> path = Utf8ToCp1251(chosen.toStdString());
  // A path that has no Windows-1251 form is refused, and so is a path containing "#!", with the
  // message below.
  if (!path || path->find("#!") != std::string::npos) {
    Dialogs::Get().Message(window_, QStringLiteral("Путь к файлу «%1» нельзя записать в песню: "
                                                   "в нём есть знаки, которых нет в кодировке "
                                                   "Windows-1251, или «#!».")
                                        .arg(chosen));
    return;
  }
  // The header is read just before it is rewritten, so the change is applied to the file's current
  // first line.
  std::string header;
  if (!ReadHeader(header)) return;
  RewriteHeader(HeaderWithMusic(header, *path));
}

void SoundPart::ActionDeleteMusicExecute() {
  if (!selection_.IsSong()) return;
  // If the user declines, the song is left untouched.
  if (!Dialogs::Get().Confirm(
          window_, QStringLiteral("Вы действительно хотите удалить ссылку на музыку из песни?")))
    return;
  std::string header;
  if (!ReadHeader(header)) return;
  RewriteHeader(HeaderWithoutMusic(header));
}

}  // namespace varelkon

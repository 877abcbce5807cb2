#include "sound/SoundPart.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolButton>

#include "app/Commands.h"
#include "QtText.h"
#include "app/Dialogs.h"
#include "app/Icons.h"
#include "library/SelectionPart.h"
#include "song/SongFile.h"
#include "sound/Metronome.h"
#include "sound/SongMusic.h"
#include "text/Cp1251.h"

namespace varelkon {
namespace {

constexpr const char* kStrings[] = {"1-ая струна (Ми)",    "2-ая струна (Си)",
                                    "3-тья струна (Соль)", "4-ая струна (Ре)",
                                    "5-ая струна (Ля)",    "6-ая струна (Ми)"};

}  // namespace

SoundPart::SoundPart(SoundSettings& settings, Commands& commands, const SelectionPart& selection,
                     QWidget* window)
    : settings_(settings), commands_(commands), selection_(selection), window_(window) {
  QMenu* tuning = commands_.Menu("MTuning");
  for (int k = 0; k < 6; ++k) {
    QAction* item = tuning->addAction(QStringLiteral("&") + QString::fromUtf8(kStrings[k]));
    item->setObjectName(QStringLiteral("MTuning%1").arg(k + 1));
    item->setToolTip(QString::fromUtf8(kStrings[k]));
  }

  progress_ = new QProgressBar;
  progress_->setFixedWidth(100);
  progress_->setTextVisible(false);
  progress_->setRange(0, 100);
  progress_->setValue(0);
  commands_.AddWidget("ProgressBarMusic", progress_);

  led_ = new QToolButton;
  led_->setAutoRaise(true);
  led_->setFocusPolicy(Qt::NoFocus);
  commands_.AddWidget("ToolButtonLed", led_);
  SetLed(kLedYellow, QStringLiteral("Индикатор наличия музыки к песне"));

  tempo_ = new QScrollBar(Qt::Horizontal);
  tempo_->setFixedWidth(148);
  tempo_->setRange(1, 100);
  tempo_->setValue(settings_.metronome);
  tempo_->setPageStep(10);
  tempo_->setSingleStep(1);
  tempo_->setToolTip(QStringLiteral("Выбор темпа метронома"));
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

void SoundPart::ActionStopMusicExecute() { musicPlaying_ = false; }

void SoundPart::SetLed(int image, const QString& hint) {
  ledImage_ = image;
  led_->setIcon(CommandIcon(image));
  led_->setToolTip(hint);
}

void SoundPart::ShowFolder() { SetLed(kLedYellow, QStringLiteral("Папкам музыка не назначается")); }

void SoundPart::ScrollBarTempoChange() {
  settings_.metronome = tempo_->value();
  tempoLabel_->setText(QString::number(settings_.metronome));
}

void SoundPart::ApplySettings() {
  tempo_->setValue(settings_.metronome);
  ScrollBarTempoChange();  // runs even when the value was already there
}

void SoundPart::TestMusic(const std::string& header) {
  const bool music = varelkon::TestMusic(header).lamp == MusicLamp::Music;
  if (music)
    SetLed(kLedGreen, QStringLiteral("Можно прослушать музыку"));
  else
    SetLed(kLedRed, QStringLiteral("Нет музыки для прослушивание"));
  commands_["ActionSelectMusic"]->setEnabled(true);
  commands_["ActionDeleteMusic"]->setEnabled(music);
  commands_["ActionPlayMusic"]->setEnabled(music);
  commands_["ActionStopMusic"]->setEnabled(false);
}

void SoundPart::SetTempo(const std::string& header) {
  // A song without its own tempo keeps the one of the song before.
  if (const std::optional<int> tempo = TempoFromHeader(header)) tempo_->setValue(*tempo);
}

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
  const QString chosen = Dialogs::Get().OpenFileName(
      window_, QStringLiteral("Выбор музыки для песни"), QString(),
      QStringLiteral("MID - сиквенсорные файлы MIDI (*.mid);;WAV - аудио-файлы (*.wav)"));
  if (chosen.isEmpty()) return;
  // The link is kept in the song's first line, in the song's code page.
  const std::optional<std::string> path = Utf8ToCp1251(chosen.toStdString());
  if (!path || path->find("#!") != std::string::npos) {
    Dialogs::Get().Message(window_, QStringLiteral("Путь к файлу «%1» нельзя записать в песню: "
                                                   "в нём есть знаки, которых нет в кодировке "
                                                   "Windows-1251, или «#!».")
                                        .arg(chosen));
    return;
  }
  std::string header;
  if (const FileResult read = ReadSongHeader(selection_.SongPath(), header); !read) {
    Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось прочитать песню"),
                                                  PathText(selection_.SongPath()), read.error));
    return;
  }
  RewriteHeader(HeaderWithMusic(header, *path));
}

void SoundPart::ActionDeleteMusicExecute() {
  if (!selection_.IsSong()) return;
  if (!Dialogs::Get().Confirm(
          window_, QStringLiteral("Вы действительно хотите удалить ссылку на музыку из песни?")))
    return;
  std::string header;
  if (const FileResult read = ReadSongHeader(selection_.SongPath(), header); !read) {
    Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось прочитать песню"),
                                                  PathText(selection_.SongPath()), read.error));
    return;
  }
  RewriteHeader(HeaderWithoutMusic(header));
}

}  // namespace varelkon

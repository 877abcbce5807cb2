#include "sound/SoundPart.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QToolButton>

#include "app/Commands.h"
#include "app/Icons.h"

namespace varelkon {
namespace {

constexpr const char* kStrings[] = {"1-ая струна (Ми)",    "2-ая струна (Си)",
                                    "3-тья струна (Соль)", "4-ая струна (Ре)",
                                    "5-ая струна (Ля)",    "6-ая струна (Ми)"};

}  // namespace

SoundPart::SoundPart(SoundSettings& settings, Commands& commands)
    : settings_(settings), commands_(commands) {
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

}  // namespace varelkon

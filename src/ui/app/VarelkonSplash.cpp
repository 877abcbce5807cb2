/*
 * Shows the start-up picture with the version, the maker line and a web link in a frameless window
 * that stays on top, centred on the primary screen. A single-shot three-second timer ends the
 * splash; a mouse click ends it at once. The main window's RequestClose closes it only if the
 * timer has already run out. Closing deletes the widget.
 */
#include "app/VarelkonSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "app/Dialogs.h"
#include "app/Icons.h"
#include "app/VarelkonAbout.h"

namespace varelkon {

TFormSplash::TFormSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FormSplash"));
  // After close the widget deletes itself, so no pointer to it may be used once it has closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(243, 304);

  auto* picture = new QLabel(this);
  // The picture is drawn at the window's own 243×304 and covers it entirely.
  picture->setPixmap(Picture(QStringLiteral("splash"), size()));
  picture->setGeometry(rect());

  auto* version = new QLabel(QStringLiteral("Версия ") + QString::fromUtf8(kVersion), this);
  version->setObjectName(QStringLiteral("LabelVersion"));
  version->setStyleSheet(QStringLiteral("color: #707070; font-size: 8pt;"));
  version->move(8, height() - 36);
  version->adjustSize();

  auto* maker = new QLabel(QString::fromUtf8(kMakerLine), this);
  maker->setStyleSheet(QStringLiteral("color: #5a4a30; font-size: 7pt;"));
  maker->move(8, height() - 20);
  maker->adjustSize();

  auto* web = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ee\">%2</a>")
                             .arg(QString::fromUtf8(kMakerWeb), QString::fromUtf8(kMakerWebText)),
                         this);
  web->setStyleSheet(QStringLiteral("font-size: 7pt;"));
  web->setCursor(Qt::PointingHandCursor);
  web->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // The link goes through Dialogs rather than being opened by the label, as in the about box.
  connect(web, &QLabel::linkActivated, this,
          [](const QString& link) { Dialogs::Get().OpenUrl(QUrl(link)); });
  web->adjustSize();
  // adjustSize must come first, so that the width used to align the link 8 pixels from the right
  // edge is its real one.
  web->move(width() - web->width() - 8, height() - 36);

  // Centred on the screen.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());

  Timer1 = new QTimer(this);
  // 3000 ms, fired once.
  Timer1->setInterval(3000);
  Timer1->setSingleShot(true);
  Timer1->setTimerType(Qt::PreciseTimer);  // a coarse timer may fire up to 5 % early
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  Timer1->start();
}

void TFormSplash::RequestClose() {
  // While the timer runs, the request is dropped and the timeout closes the window later; once it
  // has fired, the window has already closed.
  if (!Timer1->isActive()) close();
}

void TFormSplash::Timer1Timer() {
  Timer1->stop();
  close();
}

// A click anywhere ends the splash at once, stopping the timer first.
void TFormSplash::mousePressEvent(QMouseEvent*) { Timer1Timer(); }

}  // namespace varelkon

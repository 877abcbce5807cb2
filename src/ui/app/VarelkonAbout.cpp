/*
 * Builds the fixed-size "О программе" dialog: a framed picture on the left and, on the right,
 * small pictures, the title, the maker's details with clickable links, the version line and a
 * close button. Link labels send the address to Dialogs::Get().OpenUrl, so tests can take the
 * place of the desktop's program. After all the labels exist, every label but the title is shrunk
 * to fit the fixed box.
 */
#include "app/VarelkonAbout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Dialogs.h"
#include "app/Icons.h"

namespace varelkon {
namespace {

// The address and the text are HTML-escaped, so characters such as & or < cannot break the markup.
QLabel* Link(const QString& text, const QString& url, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                               .arg(url.toHtmlEscaped(), text.toHtmlEscaped()),
                           parent);
  label->setCursor(Qt::PointingHandCursor);
  label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  // QLabel does not open external links unless told to, so a click only emits linkActivated and
  // the address goes through Dialogs.
  QObject::connect(label, &QLabel::linkActivated, label,
                   [](const QString& link) { Dialogs::Get().OpenUrl(QUrl(link)); });
  return label;
}

}  // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormAbout"));
  setWindowTitle(QStringLiteral("О программе"));
  // A plain dialog with a title and a close button only; together with setFixedSize it cannot be
  // resized.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(316, 250);

  auto* frame = new QLabel(this);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  // A 100×200 picture in a 104×204 label leaves 2 pixels on each side for the sunken box frame.
  frame->setPixmap(Picture(QStringLiteral("about"), QSize(100, 200)));
  frame->setFixedSize(104, 204);
  frame->setAlignment(Qt::AlignCenter);

  auto* author = new QLabel(this);
  author->setPixmap(Picture(QStringLiteral("author"), QSize(32, 32)));
  auto* web = new QLabel(this);
  web->setPixmap(Picture(QStringLiteral("web"), QSize(32, 32)));

  auto* title = new QLabel(QStringLiteral("<b>Варелкон</b>"), this);
  title->setStyleSheet(QStringLiteral("font-size: 14pt;"));

  auto* details = new QGridLayout;
  details->setHorizontalSpacing(4);
  details->setVerticalSpacing(2);
  details->addWidget(new QLabel(QStringLiteral("Автор:"), this), 0, 0);
  details->addWidget(new QLabel(QString::fromUtf8(kMakerName), this), 0, 1);
  details->addWidget(new QLabel(QStringLiteral("Страница:"), this), 1, 0);
  QLabel* page = Link(QString::fromUtf8(kMakerWebText), QString::fromUtf8(kMakerWeb), this);
  page->setObjectName(QStringLiteral("LabelWeb"));
  details->addWidget(page, 1, 1);
  details->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 2, 0);
  QLabel* mail = Link(QString::fromUtf8(kMakerMail),
                      QStringLiteral("mailto:") + QString::fromUtf8(kMakerMail), this);
  mail->setObjectName(QStringLiteral("LabelMail"));
  details->addWidget(mail, 2, 1);

  auto* pictures = new QHBoxLayout;
  pictures->addWidget(author);
  pictures->addWidget(web);
  pictures->addStretch();

  auto* version = new QLabel(QStringLiteral("%1, версия %2")
                                 .arg(QString::fromUtf8(kMakerLine), QString::fromUtf8(kVersion)),
                             this);
  version->setObjectName(QStringLiteral("LabelVersion"));
  // Wrapping keeps the maker line and version within the fixed width whatever their length.
  version->setWordWrap(true);

  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName(QStringLiteral("ButtonClose"));
  // As the default button it is pressed by Enter.
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* right = new QVBoxLayout;
  right->addLayout(pictures);
  right->addWidget(title);
  right->addLayout(details);
  right->addWidget(version);
  right->addStretch();
  // The stretch above the button pushes it to the bottom, aligned right.
  right->addWidget(close, 0, Qt::AlignRight);

  // The details are small print, so that they fit the box.
  for (QLabel* label : findChildren<QLabel*>())
    if (label != title) {
      QFont font = label->font();
      font.setPointSizeF(font.pointSizeF() * 0.85);
      label->setFont(font);
    }

  // Set on the dialog last, once the right-hand column is complete.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(frame, 0, Qt::AlignTop);
  layout->addLayout(right, 1);
}

}  // namespace varelkon

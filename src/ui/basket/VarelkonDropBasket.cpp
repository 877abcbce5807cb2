#include "basket/VarelkonDropBasket.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "app/Icons.h"

namespace varelkon {
namespace {

constexpr int kPanelWidth = 47;
constexpr int kPanelHeight = 45;
constexpr int kHighlightMs = 500;

const char* const kHint = "Корзинка варелкона -\nперетягивайте сюда песни с сервера";

// Links come as text: a browser drops a link as a URI list and as plain
// text; anything else (files from a file manager are URI lists too, but of
// the file scheme) is handed on as its text and judged there.
bool CarriesText(const QMimeData* data) {
  return data && (data->hasText() || data->hasUrls());
}

}  // namespace

QPoint BasketRange(QPoint topLeft, QSize size, const QRect& screen) {
  int left = topLeft.x();
  int top = topLeft.y();
  if (left < screen.left()) left = screen.left();
  if (top < screen.top()) top = screen.top();
  if (screen.left() + screen.width() - size.width() < left)
    left = screen.left() + screen.width() - size.width();
  if (screen.top() + screen.height() - size.height() < top)
    top = screen.top() + screen.height() - size.height();
  return {left, top};
}

TFormDropBasket::TFormDropBasket(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FormDropBasket"));
  setWindowTitle(QStringLiteral("Корзинка"));
  setAcceptDrops(true);
  setMouseTracking(true);
  setFixedSize(kPanelWidth, kPanelHeight);

  PanelDropBasket = new QFrame(this);
  PanelDropBasket->setObjectName(QStringLiteral("PanelDropBasket"));
  PanelDropBasket->setGeometry(0, 0, kPanelWidth, kPanelHeight);
  PanelDropBasket->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PanelDropBasket->setLineWidth(2);
  PanelDropBasket->setAutoFillBackground(true);

  ImageDropBasket = new QLabel(PanelDropBasket);
  ImageDropBasket->setObjectName(QStringLiteral("ImageDropBasket"));
  ImageDropBasket->setGeometry(6, 4, 32, 32);
  ImageDropBasket->setPixmap(Picture(QStringLiteral("basket"), QSize(32, 32)));

  ImageDropBasket2 = new QLabel(PanelDropBasket);
  ImageDropBasket2->setObjectName(QStringLiteral("ImageDropBasket2"));
  ImageDropBasket2->setGeometry(6, 4, 32, 32);
  ImageDropBasket2->setPixmap(Picture(QStringLiteral("pages"), QSize(32, 32)));
  ImageDropBasket2->setAttribute(Qt::WA_TranslucentBackground);
  ImageDropBasket2->hide();

  const QString hint = QString::fromUtf8(kHint);
  for (QWidget* part : {static_cast<QWidget*>(PanelDropBasket),
                        static_cast<QWidget*>(ImageDropBasket),
                        static_cast<QWidget*>(ImageDropBasket2)}) {
    part->setToolTip(hint);
    // The pictures let the mouse through to the window, which moves it.
    if (part != PanelDropBasket) part->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  PanelDropBasket->setAttribute(Qt::WA_TransparentForMouseEvents);
  setToolTip(hint);

  TimerHighlight = new QTimer(this);
  TimerHighlight->setObjectName(QStringLiteral("TimerHighlight"));
  TimerHighlight->setInterval(kHighlightMs);
  TimerHighlight->setSingleShot(true);
  connect(TimerHighlight, &QTimer::timeout, ImageDropBasket2, &QWidget::hide);

  PopupMenu = new QMenu(this);
  setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TFormDropBasket::Highlight() {
  ImageDropBasket2->show();
  TimerHighlight->start();
}

void TFormDropBasket::MyTestBasketRange() {
  const QScreen* where = screen();
  if (!where) return;
  const QPoint place = BasketRange(pos(), size(), where->geometry());
  if (place != pos()) move(place);
}

bool TFormDropBasket::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      emit Activated();
      break;
    case QEvent::ContextMenu:
      PopupMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    default:
      break;
  }
  return QWidget::event(event);
}

void TFormDropBasket::closeEvent(QCloseEvent* event) {
  // Alt+F4 on the basket hides it like its command does; it goes on taking
  // links when it is shown again.
  event->ignore();
  emit CloseRequested();
}

void TFormDropBasket::dragEnterEvent(QDragEnterEvent* event) {
  if (CarriesText(event->mimeData())) event->acceptProposedAction();
}

void TFormDropBasket::dragMoveEvent(QDragMoveEvent* event) {
  if (CarriesText(event->mimeData())) event->acceptProposedAction();
}

void TFormDropBasket::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!CarriesText(data)) return;  // refused without a word
  event->acceptProposedAction();
  // A URI list holds each link once; the plain text may hold words around
  // them, which is judged as it stands.
  if (data->hasUrls()) {
    for (const QUrl& url : data->urls()) emit TextDropped(url.toEncoded());
    return;
  }
  emit TextDropped(data->text().toUtf8());
}

void TFormDropBasket::mousePressEvent(QMouseEvent* event) {
  // Any button holds the window, as a title bar would.
  grab_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
  dragging_ = true;
  event->accept();
}

void TFormDropBasket::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_ && event->buttons() != Qt::NoButton)
    move(event->globalPosition().toPoint() - grab_);
  MyTestBasketRange();
  event->accept();
}

void TFormDropBasket::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  MyTestBasketRange();
  event->accept();
}

}  // namespace varelkon

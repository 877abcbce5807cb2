#include "app/Icons.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>

// The pictures are compiled into a static library, so their resource must be
// registered by hand (outside any namespace).
static void RegisterPictures() { Q_INIT_RESOURCE(pictures); }

namespace varelkon {
namespace {

void EnsurePictures() {
  static const bool done = [] {
    RegisterPictures();
    return true;
  }();
  (void)done;
}

struct IconName {
  int index;
  const char* theme;
};

// The command icon list. Indices with no entry are not used by any command.
constexpr IconName kCommandIcons[] = {
    {0, "application-exit"},
    {1, "help-about"},
    {2, "help-contents"},
    {3, "preferences-desktop-sound"},  // guitar tuning
    {4, "view-refresh"},
    {5, "document-new"},
    {6, "document-edit"},
    {7, "edit-delete"},
    {8, "edit-rename"},
    {9, "folder-new"},
    {10, "edit-cut"},
    {11, "edit-paste"},
    {12, "view-left-close"},  // hide the tree
    {13, "view-left-new"},    // show the tree
    {14, "document-export"},
    {15, "document-import"},
    {25, "format-text-strikethrough"},  // hide chords
    {26, "document-print"},
    {27, "format-font-size-less"},  // print font size
    {29, "folder-open"},
    {30, "document-open-recent"},  // a history entry
    {31, "media-playback-stop"},
    {32, "media-playback-start"},
    {33, "media-album-track"},  // choose music
    {41, "configure-toolbars"},
    {42, "view-media-playlist"},  // music toolbar
    {43, "edit-clear"},           // remove music
    {44, "show-menu"},            // status bar
    {45, "draw-highlight"},       // hot tracking
    {47, "color-management"},
    {48, "edit-download"},  // the basket
    {49, "network-wired"},
    {50, "chronometer"},  // metronome
    {51, "edit-find"},
    {52, "format-font-size-more"},  // view font size
    {53, "arrow-down-double"},      // scroll speed
    {54, "go-previous"},
    {55, "go-next"},
    {56, "view-list-tree"},
    {57, "view-pages-overview"},  // page mode
    {58, "transform-move"},       // song dragging
    {68, "arrow-down"},           // a semitone lower
    {69, "arrow-up"},             // a semitone higher
    {70, "go-down"},              // the capo a fret lower
    {71, "go-up"},                // the capo a fret higher
    // The editor's own.
    {60, "edit-undo"},
    {61, "edit-copy"},
    {62, "edit-select-all"},
    {63, "tools-wizard"},      // autoformat
    {64, "document-revert"},   // undo the autoformat
    {65, "dialog-cancel"},     // leave without saving
    {66, "document-save"},     // close, which saves
    {67, "format-text-code"},  // autoformat the line
};

void EnsureTheme() {
  static const bool done = [] {
    QIcon::setThemeName(QStringLiteral("breeze"));
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    return true;
  }();
  (void)done;
}

// The highlighted look: the normal picture, brighter and tinted towards the
// selection colour, shown while the pointer is over a toolbar button.
QPixmap Highlighted(const QPixmap& normal) {
  QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  QColor tint = QApplication::palette().color(QPalette::Highlight);
  tint.setAlpha(90);
  painter.fillRect(image.rect(), tint);
  painter.end();
  return QPixmap::fromImage(image);
}

QIcon WithLooks(const QIcon& base) {
  if (base.isNull()) return base;
  QIcon icon;
  for (const int size : {16, 22, 24, 32}) {
    const QPixmap normal = base.pixmap(size, size);
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(Highlighted(normal), QIcon::Active);
    icon.addPixmap(base.pixmap(size, size, QIcon::Disabled), QIcon::Disabled);
  }
  return icon;
}

QIcon SvgIcon(const QString& name) {
  QIcon icon;
  for (const int size : {16, 22, 24, 32}) icon.addPixmap(Picture(name, QSize(size, size)));
  return icon;
}

}  // namespace

QPixmap Picture(const QString& name, QSize size) {
  EnsurePictures();
  QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  QPixmap pixmap(size * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return pixmap;
}

QIcon CommandIcon(int index) {
  EnsureTheme();
  static QHash<int, QIcon> cache;
  if (auto it = cache.find(index); it != cache.end()) return *it;
  QIcon icon;
  switch (index) {
    case kLedRed: icon = SvgIcon(QStringLiteral("led-red")); break;
    case kLedGreen: icon = SvgIcon(QStringLiteral("led-green")); break;
    case kLedYellow: icon = SvgIcon(QStringLiteral("led-yellow")); break;
    default:
      for (const auto& entry : kCommandIcons)
        if (entry.index == index) icon = WithLooks(QIcon::fromTheme(QLatin1String(entry.theme)));
  }
  cache.insert(index, icon);
  return icon;
}

QIcon NodeIcon(int image) {
  EnsureTheme();
  if (image == 0)
    return QIcon::fromTheme(QStringLiteral("folder"),
                            QApplication::style()->standardIcon(QStyle::SP_DirIcon));
  return QIcon::fromTheme(QStringLiteral("text-x-generic"),
                          QApplication::style()->standardIcon(QStyle::SP_FileIcon));
}

QIcon ApplicationIcon() {
  QIcon icon;
  for (const int size : {16, 22, 32, 48, 64, 128, 256})
    icon.addPixmap(Picture(QStringLiteral("varelkon"), QSize(size, size)));
  return icon;
}

}  // namespace varelkon

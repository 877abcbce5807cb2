/*
 * Draws chord fingerings on a painted guitar neck made of stacked labels: six fret columns, six
 * strings each with a dashed muted copy beneath, one ring marker per string, and a barre bar.
 * PrepareAccord counts the chord's variants in the dictionary, or generates up to eight fingerings
 * when it holds none, enables that many radio buttons and draws variant 1. The radio group and
 * ShowAccord both lead back to ViewAccord. ViewAccord starts from ResetBoard, then shifts the fret
 * numbers so the highest fret fits, hides muted strings, marks open ones and places the markers
 * and the barre.
 */
#include "chords/VarelkonAccords.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QRadioButton>

#include "QtText.h"
#include "chords/Fingering.h"
#include "app/Dialogs.h"

namespace varelkon {
namespace {

constexpr int kColumnWidth = 50;
constexpr int kBoardWidth = 300;
constexpr int kBoardHeight = 106;
constexpr QPoint kBoardAt(20, 20);

// String i's 3-pixel line starts at 9 + 17i inside the board: string 1 at 9 and string 6 at 94,
// both within the 106-pixel height.
int StringY(int i) { return 9 + 17 * i; }  // i from 0
// A 13-pixel marker at 4 + 17i has its centre at 10.5 + 17i, the same as the centre of string i's
// line (9 + 17i + 1.5).
int HandY(int i) { return 4 + 17 * i; }

// The four pictures of the board, each drawn once.

// A section of rosewood fret board with the nickel fret wire at its left edge.
QPixmap FretColumnPicture() {
  QPixmap pixmap(kColumnWidth, kBoardHeight);
  QPainter p(&pixmap);
  QLinearGradient wood(0, 0, 0, kBoardHeight);
  wood.setColorAt(0.0, QColor(0x5a, 0x33, 0x1e));
  wood.setColorAt(0.5, QColor(0x4a, 0x29, 0x17));
  wood.setColorAt(1.0, QColor(0x3c, 0x21, 0x12));
  p.fillRect(pixmap.rect(), wood);
  // Grain: a few faint lengthwise streaks.
  p.setPen(QPen(QColor(0x2e, 0x19, 0x0d, 90), 1));
  for (int y : {7, 19, 31, 44, 58, 71, 83, 97}) p.drawLine(0, y, kColumnWidth, y + 1);
  p.setPen(QPen(QColor(0x7a, 0x4b, 0x2c, 60), 1));
  for (int y : {13, 38, 64, 90}) p.drawLine(0, y, kColumnWidth, y);
  // The fret wire: a bright bar with a shadow to its right.
  QLinearGradient wire(0, 0, 5, 0);
  wire.setColorAt(0.0, QColor(0x9a, 0x9a, 0x9a));
  wire.setColorAt(0.4, QColor(0xf2, 0xf2, 0xf2));
  wire.setColorAt(1.0, QColor(0x80, 0x80, 0x80));
  p.fillRect(0, 0, 4, kBoardHeight, wire);
  p.fillRect(4, 0, 2, kBoardHeight, QColor(0x20, 0x10, 0x08, 120));
  return pixmap;
}

// A steel string seen from above: light core, darker edges.
QPixmap StringPicture() {
  QPixmap pixmap(kBoardWidth, 3);
  QPainter p(&pixmap);
  p.fillRect(0, 0, kBoardWidth, 1, QColor(0xa8, 0xa8, 0xa0));
  p.fillRect(0, 1, kBoardWidth, 1, QColor(0xf4, 0xf4, 0xec));
  p.fillRect(0, 2, kBoardWidth, 1, QColor(0x70, 0x70, 0x68));
  return pixmap;
}

// A muted string: the same line broken into dashes, on a transparent ground.
QPixmap MutedStringPicture() {
  QPixmap pixmap(kBoardWidth, 3);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Dashes are 6 pixels long and start every 10 pixels from x 2 (2 to 7, 12 to 17, and so on),
  // leaving gaps through which the board shows.
  for (int x = 2; x < kBoardWidth; x += 10) {
    p.fillRect(x, 0, 6, 1, QColor(0x90, 0x90, 0x88));
    p.fillRect(x, 1, 6, 1, QColor(0xd8, 0xd8, 0xd0));
    p.fillRect(x, 2, 6, 1, QColor(0x60, 0x60, 0x58));
  }
  return pixmap;
}

// The finger marker: a ring on a transparent ground.
QPixmap HandPicture() {
  const qreal ratio = 2;  // drawn at twice the size for smooth edges
  QPixmap pixmap(QSize(13, 13) * ratio);
  // With the ratio set, the 26-pixel pixmap counts as 13 logical pixels, so every coordinate drawn
  // below is in the 13-pixel space.
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient fill(QPointF(5, 5), 7);
  fill.setColorAt(0.0, QColor(0xff, 0xe0, 0x80));
  fill.setColorAt(1.0, QColor(0xe0, 0x9a, 0x10));
  p.setPen(QPen(QColor(0x3a, 0x1a, 0x00), 1.2));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1, 1, 11, 11));
  p.setBrush(QColor(0x4a, 0x29, 0x17));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(4.5, 4.5, 4, 4));
  return pixmap;
}

// Scaled contents stretch the picture to the given geometry. The translucent background lets lower
// layers show through the transparent parts of the muted-string and marker pictures.
QLabel* PictureLabel(const QPixmap& picture, QWidget* parent, const QRect& geometry) {
  auto* label = new QLabel(parent);
  label->setPixmap(picture);
  label->setScaledContents(true);
  label->setGeometry(geometry);
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

// Bold 11-pixel centred text. The colour is pasted into a style sheet as given, so it may be a
// colour name or a #rrggbb value.
QLabel* TextLabel(const QString& text, QWidget* parent, const QRect& geometry, const char* color) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setBold(true);
  font.setPixelSize(11);
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
  return label;
}

}  // namespace

// Finds the lowest fret above zero, then the thickest string (highest index) at that fret. It
// returns the count of strings from string 1 through that one, but only when at least two strings
// sit at that fret and none of them is open or muted. Example: {1,1,2,3,3,1} gives lowest 1,
// thickest index 5 and three strings at fret 1, with none below 1, so the result is 6. Example:
// {0,1,0,2,3,-1} has only one string at fret 1, so the result is 0.
int BarreStrings(const Frets& frets) {
  int lowest = 0;
  for (int value : frets)
    if (value > 0 && (lowest == 0 || value < lowest)) lowest = value;
  // Every string is open or muted, so there can be no barre.
  if (lowest == 0) return 0;
  int thickest = -1;
  int atLowest = 0;
  for (int i = 0; i < 6; ++i)
    if (frets[static_cast<size_t>(i)] == lowest) {
      thickest = i;
      ++atLowest;
    }
  if (atLowest < 2) return 0;
  // The finger lies from string 1 on: every string it crosses is pressed.
  for (int i = 0; i <= thickest; ++i)
    if (frets[static_cast<size_t>(i)] < lowest) return 0;
  return thickest + 1;
}

TFormAccords::TFormAccords(const ChordDictionary& dictionary, QWidget* parent)
    : QDialog(parent), dictionary_(dictionary) {
  setObjectName(QStringLiteral("FormAccords"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(339, 201);

  PanelGriph = new QFrame(this);
  PanelGriph->setObjectName(QStringLiteral("PanelGriph"));
  PanelGriph->setGeometry(QRect(kBoardAt, QSize(kBoardWidth, kBoardHeight)));

  const QPixmap column = FretColumnPicture();
  const QPixmap string = StringPicture();
  const QPixmap muted = MutedStringPicture();
  const QPixmap hand = HandPicture();
  // Labels made later lie above earlier ones, so the creation order below is the stacking order:
  // columns, then muted lines, strings, the barre and the markers.
  for (int k = 0; k < 6; ++k)
    ImageGriph[k] =
        PictureLabel(column, PanelGriph, QRect(kColumnWidth * k, 0, kColumnWidth, kBoardHeight));
  for (int i = 0; i < 6; ++i) {
    // The muted line lies under the string line and shows when that is hidden.
    ImageMString[i] = PictureLabel(muted, PanelGriph, QRect(0, StringY(i), kBoardWidth, 3));
    ImageString[i] = PictureLabel(string, PanelGriph, QRect(0, StringY(i), kBoardWidth, 3));
  }
  // The barre is created before the markers, so they would cover it; ViewAccord raises it each
  // time it is shown.
  ImageBarre = new QFrame(PanelGriph);
  ImageBarre->setObjectName(QStringLiteral("ImageBarre"));
  ImageBarre->setStyleSheet(QStringLiteral(
      "#ImageBarre { border: 1px solid #3a1a00; border-radius: 6px;"
      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ffe080, stop:1 #e09a10); }"));
  for (int i = 0; i < 6; ++i) {
    // Every marker starts over the first column at x 21; ViewAccord moves it to its fret.
    ImageHand[i] = PictureLabel(hand, PanelGriph, QRect(21, HandY(i), 13, 13));
    ImageHand[i]->setObjectName(QStringLiteral("ImageHand%1").arg(i + 1));
  }
  for (int k = 0; k < 6; ++k) {
    // Fret numbers sit above the columns: x 27 + 50k, with the board at x 20, puts each 41-pixel
    // label over column k.
    LabelLad[k] = TextLabel(QString::number(k + 1), this, QRect(27 + 50 * k, 5, 41, 13), "maroon");
    LabelLad[k]->setObjectName(QStringLiteral("LabelLad%1").arg(k + 1));
  }
  // String names in string order 1 to 6, with H used for B.
  const char* const names[] = {"E", "H", "G", "D", "A", "E"};
  for (int i = 0; i < 6; ++i) {
    // Each side label is 13 pixels tall and set 6 pixels up, so it centres on its string line:
    // board top 20, plus 9 + 17i, minus 6.
    const int y = kBoardAt.y() + StringY(i) - 6;
    TextLabel(QString::fromLatin1(names[i]), this, QRect(1, y, 10, 13), "navy");
    LabelOpen[i] = TextLabel(QStringLiteral("o"), this, QRect(10, y, 10, 13), "#1a6b1a");
    LabelOpen[i]->setObjectName(QStringLiteral("LabelOpen%1").arg(i + 1));
    TextLabel(QString::number(i + 1), this, QRect(kBoardAt.x() + kBoardWidth + 2, y, 14, 13),
              "navy");
  }

  auto* variant = new QLabel(QStringLiteral("Вид аккорда:"), this);
  QFont small = variant->font();
  small.setPixelSize(10);
  variant->setFont(small);
  variant->setGeometry(14, 135, 74, 17);
  auto* group = new QButtonGroup(this);
  // The buttons carry captions 1 to 8 and group ids 1 to 8, which matches the variant numbers.
  for (int k = 0; k < 8; ++k) {
    RadioButton[k] = new QRadioButton(QString::number(k + 1), this);
    RadioButton[k]->setObjectName(QStringLiteral("RadioButton%1").arg(k + 1));
    RadioButton[k]->setFont(small);
    RadioButton[k]->setGeometry(89 + 30 * k, 135, 28, 17);
    group->addButton(RadioButton[k], k + 1);
  }
  // One handler for all eight: the variant is the button's caption.
  connect(group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
    ViewAccord(CurrentChordName, button->text().toInt());
  });

  Button1 = new QPushButton(QStringLiteral("Закрыть"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(136, 165, 66, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  // The window starts with every string shown and no markers, before any chord is prepared.
  ResetBoard();
}

void TFormAccords::PrepareAccord(const std::string& name) {
  int variants = CountChordVariants(dictionary_, name);
  // Both are cleared first, so a chord the dictionary holds never picks up fingerings generated
  // for an earlier chord.
  generated_.clear();
  generatedFor_.clear();
  if (variants == 0) {
    generatedFor_ = name;
    // A chord the dictionary does not hold (a transposed song makes many):
    // fingerings made for it, each sounding exactly its notes.
    generated_ = GenerateFingerings(name, 8);
    // The count may come out below 8, or at 0; at 0 the loop below disables every button, button 1
    // included.
    variants = static_cast<int>(generated_.size());
  }
  // Button 1 is checked to match the variant 1 drawn below; the loop then sets its enabled state
  // from the count like the others.
  RadioButton[0]->setEnabled(true);
  RadioButton[0]->setChecked(true);
  for (int k = 0; k < 8; ++k) RadioButton[k]->setEnabled(k + 1 <= variants);
  setWindowTitle(QStringLiteral("Аккорд: ") + FromCp1251(name));
  // The radio-button handler redraws from this stored name, so it must be set before any button
  // can be clicked.
  CurrentChordName = name;
  ViewAccord(name, 1);
}

void TFormAccords::ShowAccord(const std::string& name) {
  PrepareAccord(name);
  // Centres the dialog over its owner: the owner's centre minus the dialog's own centre gives its
  // position. exec() then blocks until the window is closed.
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  exec();
}

// Undoes everything ViewAccord shows: strings back on, markers, open marks and barre hidden, fret
// numbers back to 1 to 6. Muted lines are never hidden, so whenever a string line is hidden its
// dashed copy shows.
void TFormAccords::ResetBoard() {
  FirstFretShown = 1;
  for (int i = 0; i < 6; ++i) {
    ImageString[i]->show();
    ImageHand[i]->hide();
    LabelOpen[i]->hide();
    LabelLad[i]->setText(QString::number(i + 1));
  }
  ImageBarre->hide();
}

std::optional<Frets> TFormAccords::Variant(const std::string& name, int n, bool& malformed) const {
  malformed = false;
  // Generated fingerings answer only for the chord they were made for. For that chord, an n
  // outside 1 to their count gives nothing, with malformed left false.
  if (!generated_.empty() && name == generatedFor_) {
    if (n < 1 || n > static_cast<int>(generated_.size())) return std::nullopt;
    return generated_[static_cast<size_t>(n - 1)];
  }
  const auto fingering = FindChordVariant(dictionary_, name, n);
  if (!fingering) return std::nullopt;
  // A dictionary entry that ParseFingering rejects sets malformed; a missing variant returns
  // nothing with malformed left false.
  const auto frets = ParseFingering(*fingering);
  malformed = !frets;
  return frets;
}

void TFormAccords::ViewAccord(const std::string& name, int n) {
  ResetBoard();
  bool malformed = false;
  const auto frets = Variant(name, n, malformed);
  // A bad entry leaves the board reset and shows a message; a missing variant just leaves the
  // board reset.
  if (malformed) {
    Dialogs::Get().Message(this, QStringLiteral("Ошибка в базе аккордов (файл \"accords.txt\")!"));
    return;
  }
  if (!frets) return;
  int highest = 0;
  for (int value : *frets) highest = std::max(highest, value);
  // Fingerings up to fret 6 show from fret 1. Above that the view slides so the highest fret lands
  // in the last column: highest 9 gives FirstFretShown 4, so the columns show frets 4 to 9.
  FirstFretShown = highest > 6 ? highest - 5 : 1;
  for (int k = 0; k < 6; ++k) LabelLad[k]->setText(QString::number(FirstFretShown + k));
  const int barre = BarreStrings(*frets);
  // The same lowest fret that BarreStrings finds, needed here to place the barre's column.
  int lowest = 0;
  for (int value : *frets)
    if (value > 0 && (lowest == 0 || value < lowest)) lowest = value;
  for (int i = 0; i < 6; ++i) {
    const int value = (*frets)[static_cast<size_t>(i)];
    // -1 is a muted string and 0 an open one; hiding the string line reveals the dashed line
    // beneath it.
    if (value == -1) ImageString[i]->hide();
    if (value == 0) LabelOpen[i]->show();
    // Strings under the barre at the barre's fret get no ring of their own. Strings at higher
    // frets get a ring, whether or not they lie within the barre's span.
    if (value > 0 && !(i < barre && value == lowest)) {
      // The column of fret v is v - FirstFretShown: fret 5 with FirstFretShown 1 gives x 4·50 + 21
      // = 221.
      ImageHand[i]->move((value - FirstFretShown) * kColumnWidth + 21, HandY(i));
      ImageHand[i]->show();
    }
  }
  if (barre > 0) {
    // One bar from string 1 down to the thickest string it holds.
    ImageBarre->setGeometry((lowest - FirstFretShown) * kColumnWidth + 21, HandY(0), 13,
                            HandY(barre - 1) - HandY(0) + 13);
    ImageBarre->show();
    // Raised because the markers were created after it and would otherwise cover it.
    ImageBarre->raise();
  }
}

}  // namespace varelkon

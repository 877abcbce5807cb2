// The command icons by their index in the command icon list, drawn from the
// Breeze icon theme, and the program's own pictures.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace varelkon {

// Icons of the indicator lamp.
inline constexpr int kLedRed = 38;     // a song without music
inline constexpr int kLedGreen = 39;   // a song with music
inline constexpr int kLedYellow = 40;  // a folder

// The icon of a command index, with normal, highlighted and disabled looks.
QIcon CommandIcon(int index);
// Icons of tree nodes: image 0 for folders, 1 for songs.
QIcon NodeIcon(int image);
// A picture of the program's own (":/pictures/<name>.svg") at a size.
QPixmap Picture(const QString& name, QSize size);
QIcon ApplicationIcon();

}  // namespace varelkon

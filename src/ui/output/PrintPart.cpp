#include "output/PrintPart.h"

#include <QAction>
#include <QMenu>

#include "app/Commands.h"

namespace varelkon {
namespace {

constexpr const char* kCaptions[] = {"&6", "&7", "&8", "&9", "1&0", "1&2", "1&4"};
static_assert(std::size(kCaptions) == std::size(kPrintFontSizes));
constexpr int kInitialSize = 8;  // checked until the settings are read

}  // namespace

PrintPart::PrintPart(PrintSettings& settings, Commands& commands)
    : settings_(settings), commands_(commands) {
  // The song menu's sizes and their twins in the tree's context menu.
  for (const char* menuName : {"MFont", "PMFont"}) {
    QMenu* menu = commands_.Menu(menuName);
    for (size_t i = 0; i < std::size(kPrintFontSizes); ++i) {
      const int size = kPrintFontSizes[i];
      QAction* item = menu->addAction(QString::fromUtf8(kCaptions[i]));
      item->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(menuName)).arg(size));
      item->setCheckable(true);
      item->setChecked(size == kInitialSize);
      item->setData(size);
      connect(item, &QAction::triggered, this, [this, size] { MFont8Click(size); });
    }
  }
}

void PrintPart::MFont8Click(int size) {
  settings_.fontSize = size;
  for (const char* menuName : {"MFont", "PMFont"})
    for (QAction* item : commands_.Menu(menuName)->actions())
      item->setChecked(item->data().toInt() == size);
}

void PrintPart::ApplySettings() { MFont8Click(settings_.fontSize); }

}  // namespace varelkon

// Printing: the print font size, chosen in the song menu and in the tree's
// context menu.
#pragma once

#include <QObject>

#include "settings/ConfigKeys.h"

namespace varelkon {

class Commands;

class PrintPart final : public QObject {
  Q_OBJECT

 public:
  PrintPart(PrintSettings& settings, Commands& commands);

  int PrintFontSize() const { return settings_.fontSize; }
  // Every print size item of both menus.
  void MFont8Click(int size);

  // The stored size, applied once at start-up.
  void ApplySettings();

 private:
  PrintSettings& settings_;
  Commands& commands_;
};

}  // namespace varelkon

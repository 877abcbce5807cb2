// Printing: the song as a report in a print preview, and the print font size,
// chosen in the song menu and in the tree's context menu.
#pragma once

#include <QObject>
#include <QPointer>

#include "output/VarelkonPrint.h"
#include "settings/ConfigKeys.h"

#include <QPrintPreviewDialog>
class QWidget;

namespace varelkon {

class Commands;
class SelectionPart;
class SongViewPart;

class PrintPart final : public QObject {
  Q_OBJECT

 public:
  PrintPart(PrintSettings& settings, Commands& commands, const SelectionPart& selection,
            const SongViewPart& songView, QWidget* window);
  ~PrintPart() override;

  int PrintFontSize() const { return settings_.fontSize; }
  const TQuickReportPrint& QuickReportPrint() const { return report_; }
  // The preview while it is open.
  QPrintPreviewDialog* Preview() const { return preview_; }

  // Opens the preview of the current song's report and waits until it is
  // closed; printing starts from there.
  void ActionPrintExecute();
  // Every print size item of both menus.
  void MFont8Click(int size);

  // The stored size, applied once at start-up.
  void ApplySettings();

 private:
  PrintSettings& settings_;
  Commands& commands_;
  const SelectionPart& selection_;
  const SongViewPart& songView_;
  QWidget* window_;
  // Made once and filled anew for every print.
  TQuickReportPrint report_;
  QPointer<QPrintPreviewDialog> preview_;
};

}  // namespace varelkon

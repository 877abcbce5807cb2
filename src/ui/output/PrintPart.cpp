/*
 * Keeps the print font size in the settings and in two menus, MFont and PMFont, as one checkable
 * item per size. It prints the selected song through a modal preview of a report. Every size
 * change, from either menu or from ApplySettings, goes through MFont8Click. That function stores
 * the size, passes it to the report and moves the check mark in both menus. Printing reads the
 * song file and prepares its text with the view's page, chord and semitone settings. It then fills
 * the report and opens the preview.
 */
#include "output/PrintPart.h"

#include <QAction>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "QtText.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "library/SelectionPart.h"
#include "output/PrintText.h"
#include "song/SongFile.h"
#include "song/SongViewPart.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

// Paired by position with kPrintFontSizes; "&" marks the mnemonic.
constexpr const char* kCaptions[] = {"&6", "&7", "&8", "&9", "1&0", "1&2", "1&4"};
static_assert(std::size(kCaptions) == std::size(kPrintFontSizes));
// The report gets the stored size at once, but the menus show this size until ApplySettings runs.
constexpr int kInitialSize = 8;  // checked until the settings are read

}  // namespace

PrintPart::PrintPart(PrintSettings& settings, Commands& commands, const SelectionPart& selection,
                     const SongViewPart& songView, QWidget* window)
    : settings_(settings),
      commands_(commands),
      selection_(selection),
      songView_(songView),
      window_(window) {
  // The song menu's sizes and their twins in the tree's context menu.
  for (const char* menuName : {"MFont", "PMFont"}) {
    QMenu* menu = commands_.Menu(menuName);
    for (size_t i = 0; i < std::size(kPrintFontSizes); ++i) {
      const int size = kPrintFontSizes[i];
      QAction* item = menu->addAction(QString::fromUtf8(kCaptions[i]));
      // The name is the menu name followed by the size, for example "PMFont12".
      item->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(menuName)).arg(size));
      item->setCheckable(true);
      item->setChecked(size == kInitialSize);
      // The size is kept in the item so that MFont8Click can find its item in either menu.
      item->setData(size);
      connect(item, &QAction::triggered, this, [this, size] { MFont8Click(size); });
    }
  }
  report_.SetFontSize(settings_.fontSize);
}

PrintPart::~PrintPart() = default;

void PrintPart::MFont8Click(int size) {
  settings_.fontSize = size;
  report_.SetFontSize(size);
  // Every item is compared, so exactly the items of the chosen size stay checked. A size with no
  // item leaves nothing checked.
  for (const char* menuName : {"MFont", "PMFont"})
    for (QAction* item : commands_.Menu(menuName)->actions())
      item->setChecked(item->data().toInt() == size);
}

void PrintPart::ApplySettings() { MFont8Click(settings_.fontSize); }

void PrintPart::ActionPrintExecute() {
  // Nothing is printed for a folder or an empty selection.
  if (!selection_.IsSong()) return;
  const std::filesystem::path& file = selection_.SongPath();
  std::string bytes;
  if (const FileResult read = ReadFileBytes(file, bytes); !read) {
    Dialogs::Get().Message(window_, FileErrorText(QStringLiteral("Не удалось прочитать песню"),
                                                  PathText(file), read.error));
    return;
  }
  // Header and body are printed together, joined by CRLF.
  const SongText song = ReadSongForView(bytes);
  const SongViewSettings& view = songView_.Settings();
  const std::string text = PreparePrintText(
      song.header + "\r\n" + song.body,
      {.pageMode = view.pages, .page = songView_.CurrentPage(), .hideChords = view.hideAccords,
       .semitones = songView_.Semitones()});
  QStringList lines;
  for (const std::string& line : PrintLines(text)) lines << FromCp1251(line);

  const QString name = FromCp1251(songView_.ShownName());
  report_.SetReportTitle(QStringLiteral("Варелкон: Распечатка песни: ") + name);
  report_.SetSongTitle(name);
  report_.SetLines(lines);

  // The report sets page and margins before the preview takes the printer.
  QPrinter printer(QPrinter::HighResolution);
  report_.SetUpPrinter(printer);
  QPrintPreviewDialog preview(&printer, window_);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  preview.setWindowTitle(report_.ReportTitle());
  // Painted on the page as it stands: A4 with the report's margins unless
  // the user chose other paper or margins in the preview's page set-up.
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* target) { report_.Print(*target); });
  // A whole page in view: the dialog's own "fit page" button, so that it
  // shows as pressed.
  if (auto* fitPage = preview.findChild<QAction*>(QStringLiteral("fitPageAction")))
    fitPage->trigger();
  else if (auto* widget = preview.findChild<QPrintPreviewWidget*>())
    widget->fitInView();
  preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
  // preview_ is a QPointer to this stack dialog, so it becomes null once the function returns.
  preview_ = &preview;
  // Blocks until the preview closes; printing is started from inside it.
  preview.exec();
}

}  // namespace varelkon

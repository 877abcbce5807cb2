/*
 * Provides the editor's text area and its window. TEditorMemo is a fixed-width, unwrapped text
 * area that lets the window's shortcuts through and reports key and mouse releases. TFormEdit lays
 * out the menu bar, the title row with its toolbar, and the text area. It sends showing and
 * closing through its Activated and CloseQuery callbacks, which the editor part sets.
 */
#include "editor/VarelkonEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/Icons.h"

namespace varelkon {

TEditorMemo::TEditorMemo(QWidget* parent) : QPlainTextEdit(parent) {
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::TypeWriter);
  courier.setPixelSize(13);
  setFont(courier);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setWordWrapMode(QTextOption::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(false);
  // A tab stop is eight space widths of the fixed-width font.
  setTabStopDistance(8 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));
}

bool TEditorMemo::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The pressed key is compared with the command shortcuts as a whole key sequence, modifiers
    // included.
    const QKeySequence pressed(key->keyCombination());
    // Left unaccepted, the key goes to the window's command.
    if (commandKeys_.contains(pressed)) return true;
  }
  return QPlainTextEdit::event(event);
}

void TEditorMemo::keyReleaseEvent(QKeyEvent* event) {
  // The base handler runs first, so the caret has already moved when Released is emitted.
  QPlainTextEdit::keyReleaseEvent(event);
  emit Released();
}

void TEditorMemo::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  emit Released();
}

TFormEdit::TFormEdit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormEdit"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setWindowIcon(ApplicationIcon());
  resize(700, 450);
  setMinimumSize(700, 450);

  MenuBar = new QMenuBar(this);
  LabelSong = new QLabel(QStringLiteral("Название:"), this);
  EditSong = new QLineEdit(this);
  EditSong->setObjectName(QStringLiteral("EditSong"));
  // Titles are limited to 75 characters.
  EditSong->setMaxLength(75);
  LabelSong->setBuddy(EditSong);
  ToolBarEdit = new QToolBar(this);
  ToolBarEdit->setObjectName(QStringLiteral("ToolBarEdit"));
  ToolBarEdit->setIconSize(QSize(22, 22));
  Memo1 = new TEditorMemo(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  // Enter in the title goes on to the text.
  connect(EditSong, &QLineEdit::returnPressed, Memo1, [this] { Memo1->setFocus(); });

  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(6, 2, 6, 2);
  titleRow->addWidget(LabelSong);
  titleRow->addWidget(EditSong, 1);
  titleRow->addWidget(ToolBarEdit);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MenuBar);
  layout->addLayout(titleRow);
  layout->addWidget(Memo1, 1);
}

void TFormEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The callback is optional; when none is set, the window shows without it.
  if (Activated) Activated();
}

void TFormEdit::done(int result) {
  // Escape and the close button reject the dialog and end here; a false CloseQuery keeps the
  // window open.
  if (CloseQuery && !CloseQuery()) return;
  QDialog::done(result);
}

}  // namespace varelkon

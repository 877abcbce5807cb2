/*
 * Builds the song editor's dialog and its command set, fills its menus, and runs each editing
 * session from opening to the write on close. OpenNew or OpenExisting set node_, the key shift,
 * the title field and the text, then run the dialog modally. Each showing runs FormActivate, and
 * each attempt to close goes through FormCloseQuery, which converts the text with FileText, writes
 * it with WriteSong and emits the signal for a new or a rewritten song. The enabled state of the
 * title field tells the two cases apart for the whole session. The line commands all edit the text
 * through ReplaceCaretLine or InsertLinesAbove.
 */
#include "editor/EditorPart.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

#include "QtText.h"
#include "chords/Transpose.h"
#include "song/TransposePart.h"
#include "app/Commands.h"
#include "app/Dialogs.h"
#include "app/VarelkonHelp.h"
#include "app/Varelkon_.h"
#include "editor/Autoformat.h"
#include "editor/EditorText.h"
#include "editor/Markup.h"
#include "editor/VarelkonEdit.h"
#include "library/LibraryPart.h"
#include "library/LibraryTree.h"
#include "output/ImportExportPart.h"
#include "output/ImportText.h"
#include "song/SongViewPart.h"
#include "song/ViewOptions.h"
#include "text/Cp1251.h"
#include "text/FileIO.h"

namespace varelkon {
namespace {

// The commands that act on the caret line, with the "&Вставка" menu.
constexpr const char* kLineCommands[] = {
    "MInsert",       "ActionAutoFormatLine", "ActionAccords1",     "ActionAccords2",
    "ActionComment", "ActionDeleteAccords",  "ActionEraseComments"};

// One "&Вставка" label entry: caption is the menu text, label is what MyInsert puts into the caret
// line's label column.
struct LabelItem {
  const char* caption;
  const char* label;
};
// The shorter labels carry a second tab, so "Припев:" and "Соло:" end in two tabs and the others
// in one.
constexpr LabelItem kLabels[] = {
    {"Аккорды:", "Аккорды:\t"}, {"Вступление:", "Вступление:\t"}, {"Концовка:", "Концовка:\t"},
    {"Переход:", "Переход:\t"}, {"Припев:", "Припев:\t\t"},       {"Проигрыш:", "Проигрыш:\t"},
    {"Соло:", "Соло:\t\t"},
};
// Each entry goes through InsertedComment and becomes a new line above the caret.
constexpr const char* kComments[] = {"Переход", "Припев", "Проигрыш", "Соло"};

// Converts the UTF-8 strings of the text helpers to QString.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

EditorPart::EditorPart(EditorSettings& settings, LibraryPart& library, TForm1& window)
    : settings_(settings), library_(library), window_(window) {
  // The form has to exist first: the Commands object binds to it, and SetUpMenus fills its menu
  // bar and toolbar.
  form_ = std::make_unique<TFormEdit>(&window);
  commands_ = std::make_unique<Commands>(*form_, EditorCommandTable(), window);
  SetUpMenus();
  form_->Activated = [this] { FormActivate(); };
  form_->CloseQuery = [this] { return FormCloseQuery(); };
  // Line commands are re-enabled only after a key or mouse release, when the caret has settled on
  // its line.
  connect(form_->Memo1, &TEditorMemo::Released, this, [this] { UpdateLineCommands(); });
  // Undoing the transposition of the text takes the song's shift back too.
  connect(form_->Memo1->document(), &QTextDocument::contentsChanged, this, [this] {
    // An undo count below the one taken right after the transposition means that transposition was
    // undone. For example, with 5 steps recorded, undoing to 4 gives the song its shift back and
    // makes the transposition command usable again.
    if (transposedBy_ != 0 &&
        form_->Memo1->document()->availableUndoSteps() < transposeUndoSteps_) {
      // SetKeyShift clears transposedBy_, so this handler acts only once for each transposition
      // that is undone.
      const int shift = transposedBy_;
      SetKeyShift(shift);
    }
  });
  // Every window shortcut is handed to the text area, so it reaches the command even where the
  // text area has its own binding for that key.
  QList<QKeySequence> keys;
  for (QAction* action : form_->actions())
    if (!action->shortcut().isEmpty()) keys << action->shortcut();
  form_->Memo1->SetCommandKeys(keys);
}

EditorPart::~EditorPart() = default;

void EditorPart::SetUpMenus() {
  Commands& c = *commands_;
  c.Fill(form_->MenuBar, {"MEditor", "MEdit", "MInsert", "MService", "MView", "MHelp"});
  c.Fill(c.Menu("MEditor"), {"ActionImport", "ActionExport", "-", "ActionExitDontSave", "ActionExit"});
  c.Fill(c.Menu("MEdit"), {"ActionUndo", "-", "ActionCopy", "ActionCut", "ActionPaste",
                           "ActionDelete", "-", "ActionSelectAll"});
  c.Fill(c.Menu("MService"),
         {"ActionAutoFormat", "ActionUndoAutoFormat", "ActionAutoFormatLine", "-", "ActionAccords1",
          "ActionAccords2", "ActionComment", "-", "ActionDeleteAccords", "ActionEraseComments", "-",
          "ActionTransposeText"});
  c.Fill(c.Menu("MView"), {"ActionPanelEdit"});
  c.Fill(c.Menu("MHelp"), {"ActionReference", "ActionAbout"});
  c.Fill(form_->ToolBarEdit,
         {"ActionImport", "ActionExport", "-", "ActionUndo", "-", "ActionCopy", "ActionCut",
          "ActionPaste", "ActionDelete", "-", "ActionAutoFormat", "ActionUndoAutoFormat", "-", "ActionReference", "ActionAbout", "-",
          "ActionExitDontSave", "ActionExit"});

  // "&Вставка": verses, repeat counts, chord grids, labels, comment lines.
  QMenu* insert = c.Menu("MInsert");
  // The three submenus come first, then a separator, then the labels and the comment lines.
  c.Fill(insert, {"MVerse", "MRepeats", "MGrid"});
  insert->addSeparator();
  // A verse caption is inserted as a label followed by two tabs.
  for (const std::string& caption : VerseCaptions()) {
    const QString text = Text(caption);
    connect(c.Menu("MVerse")->addAction(text), &QAction::triggered, this,
            [this, text] { MyInsert(text + QStringLiteral("\t\t")); });
  }
  const std::vector<std::string> repeats = RepeatCaptions();
  for (size_t i = 0; i < repeats.size(); ++i) {
    // A separator goes only before the last repeat caption; with four captions, it falls between
    // the third and the fourth.
    if (i + 1 == repeats.size()) c.Menu("MRepeats")->addSeparator();
    const std::string caption = repeats[i];
    connect(
        c.Menu("MRepeats")->addAction(Text(caption)), &QAction::triggered, this, [this, caption] {
          // The repeat count is appended to the caret line in a single edit of that line.
          ReplaceCaretLine([&](std::string_view line) { return AppendRepeatCount(line, caption); });
        });
  }
  const char* const grids[] = {"&1 аккорд", "&2 аккорда", "&3 аккорда", "&4 аккорда",
                               "&5 аккордов"};
  // Item n inserts the n-chord grid template above the caret line, and the caret goes to the start
  // of the former line.
  for (int n = 1; n <= 5; ++n)
    connect(c.Menu("MGrid")->addAction(QString::fromUtf8(grids[n - 1])), &QAction::triggered, this,
            [this, n] {
              QStringList lines;
              for (const std::string& line : ChordGridTemplate(n)) lines << Text(line);
              InsertLinesAbove(lines, false);
            });
  // The inserted label is converted once, when the menu is built, and held by the lambda.
  for (const LabelItem& item : kLabels)
    connect(insert->addAction(QString::fromUtf8(item.caption)), &QAction::triggered, this,
            [this, label = QString::fromUtf8(item.label)] { MyInsert(label); });
  insert->addSeparator();
  // A comment line goes above the caret, and the caret keeps its column on the former line.
  for (const char* comment : kComments)
    connect(insert->addAction(QString::fromUtf8(comment)), &QAction::triggered, this,
            [this, comment] { InsertLinesAbove({Text(InsertedComment(comment))}, true); });

  // The text area's own menu and the toolbar row's.
  form_->Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is built afresh for each request. The position is mapped from the viewport because a
  // scroll area reports context-menu points in viewport coordinates.
  connect(form_->Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    commands_->Fill(&menu, {"ActionUndo", "-", "ActionCopy", "ActionCut", "ActionPaste",
                            "ActionDelete", "-", "ActionSelectAll"});
    menu.exec(form_->Memo1->viewport()->mapToGlobal(at));
  });
  form_->ToolBarEdit->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(form_->ToolBarEdit, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu;
    commands_->Fill(&menu, {"ActionPanelEdit"});
    menu.exec(form_->ToolBarEdit->mapToGlobal(at));
  });
}

// The setting is only recorded here; the toolbar is hidden at the next activation by triggering
// ActionPanelEdit.
void EditorPart::ApplySettings() { toolbarHidePending_ = !settings_.toolbar; }

// --- the two openers ---

void EditorPart::OpenNew(LibraryNode* folder) {
  node_ = folder;
  // A new song has no key shift, so the transposition command is disabled.
  SetKeyShift(0);
  form_->setWindowTitle(QStringLiteral("Добавление песни"));
  form_->EditSong->clear();
  // An enabled title field marks a new song; FormCloseQuery and FormActivate both test it.
  form_->EditSong->setEnabled(true);
  form_->Memo1->clear();
  // Centres the editor over the main window before it is shown modally.
  form_->move(window_.geometry().center() - form_->rect().center());
  form_->exec();
}

bool EditorPart::OpenExisting(LibraryNode* node, const std::filesystem::path& file) {
  std::string bytes;
  // When the read fails, node_ and songFile_ keep their earlier values and nothing is shown.
  if (const FileResult read = ReadFileBytes(file, bytes); !read) {
    Dialogs::Get().Message(&window_, FileErrorText(QStringLiteral("Не удалось прочитать песню"),
                                                   PathText(file), read.error));
    return false;
  }
  node_ = node;
  songFile_ = file;
  // The shift stored for this song's library path; a nonzero shift enables "ActionTransposeText".
  SetKeyShift(window_.Transpose().For(NodeLibraryPath(*node)).shift);
  form_->setWindowTitle(QStringLiteral("Редактирование песни"));
  form_->EditSong->setText(FromCp1251(node->Text()));
  // A disabled title field marks an existing song, whose name cannot be changed here.
  form_->EditSong->setEnabled(false);
  // A song already in UTF-8 is edited as such, and written back in the
  // program's code page.
  std::string utf8;
  // rfind(…, 0) == 0 tests for the three-byte UTF-8 BOM at the start, and substr(3) drops it.
  if (Utf8SongToCp1251(bytes))
    utf8 = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? bytes.substr(3) : bytes;
  else
    utf8 = Cp1251ToUtf8(bytes);
  QString text = Text(LoadEditorText(utf8));
  // The text area works with LF only; FileText turns the line ends back into CR LF when saving.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  form_->Memo1->setPlainText(text);
  form_->move(window_.geometry().center() - form_->rect().center());
  form_->exec();
  return true;
}

// --- activation and closing ---

void EditorPart::FormActivate() {
  // Runs only at the first activation after ApplySettings asked for the toolbar to be hidden.
  if (toolbarHidePending_) {
    commands_->Action("ActionPanelEdit")->trigger();
    toolbarHidePending_ = false;
  }
  // Reset at each opening, because "ActionExitDontSave" clears it to skip the write.
  saveOnClose_ = true;
  // Until an autoformat runs, undoing the autoformat gives back the text as it was opened.
  autoFormatBackup_ = form_->Memo1->toPlainText();
  if (form_->EditSong->isEnabled()) form_->EditSong->setFocus();
}

bool EditorPart::FormCloseQuery() {
  // Leaving without saving: the window closes and nothing is written.
  if (!saveOnClose_) return true;
  std::string bytes;
  // For an existing song, a refused conversion or a failed write keeps the editor open with its
  // text.
  if (!form_->EditSong->isEnabled()) {  // an existing song
    if (!FileText(bytes) || !WriteSong(songFile_, bytes)) return false;
    // Only a transposition that was written into the text and not undone is reported, and it is
    // reported once.
    if (transposedBy_ != 0) emit SongTextTransposed(NodeLibraryPath(*node_), transposedBy_);
    transposedBy_ = 0;
    emit SongRewritten(CountPages(bytes));
    return true;
  }

  // The title must convert to Windows-1251 (nullopt otherwise), be non-empty and pass IsValidName,
  // and the text must not be empty.
  const std::optional<std::string> title = Utf8ToCp1251(form_->EditSong->text().toStdString());
  const bool accepted =
      title && !title->empty() && IsValidName(*title) && !form_->Memo1->toPlainText().isEmpty();
  // Confirm is true for OK, so OK returns false and keeps the editor open, while Cancel closes it
  // without a song.
  if (!accepted)
    // OK goes back to the text; Cancel drops the new song.
    return !Dialogs::Get().Confirm(
        form_.get(),
        QStringLiteral("Нужно задать хотябы название песни и ввести одну строчку песни "
                       "- комментарий, или Вы использовали запрещённые символы!"));
  // The file is named after the title, with ".txt", inside the folder of node_.
  const std::filesystem::path file =
      library_.Tree().NodeFolderPath(*node_) / (Cp1251ToUtf8(*title) + ".txt");
  std::error_code ec;
  // symlink_status makes a link count as an existing song even when the link's target is missing.
  if (std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
    return !Dialogs::Get().Confirm(
        form_.get(), QStringLiteral("Такая песня уже существует, измените её название!"));
  if (!FileText(bytes) || !WriteSong(file, bytes)) return false;
  // The tree gets the node only after the file has been written.
  LibraryNode* added = library_.AddSong(node_, *title);
  commands_->Action("ActionUndoAutoFormat")->setEnabled(false);
  emit SongAdded(added);
  return true;
}

bool EditorPart::FileText(std::string& bytes) {
  QString text = form_->Memo1->toPlainText();
  // The text is converted to CR LF line ends before the character check, so the bytes match what
  // the file holds.
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  const std::string utf8 = text.toStdString();
  if (const std::vector<std::string> lost = CharactersOutsideCp1251(utf8); !lost.empty()) {
    const bool replace = Dialogs::Get().Confirm(
        form_.get(),
        QStringLiteral("Эти символы нельзя сохранить в песне (кодировка Windows-1251):\n%1\n\n"
                       "OK — сохранить, заменив их знаком «?»; Отмена — вернуться к тексту.")
            .arg(CharactersText(lost)));
    // Cancel returns to the text; OK goes on to the lossy conversion that the message describes.
    if (!replace) return false;
  }
  bytes = Utf8ToCp1251Lossy(utf8);
  return true;
}

bool EditorPart::WriteSong(const std::filesystem::path& file, const std::string& bytes) {
  // Written beside the old file and renamed over it: a failed write leaves
  // the song whole, and the editor stays open with the text.
  if (const FileResult written = WriteFileReplacing(file, bytes, true); !written) {
    // The error is reported over the editor, which stays open.
    Dialogs::Get().Message(form_.get(), FileErrorText(QStringLiteral("Не удалось записать песню"),
                                                      PathText(file), written.error));
    return false;
  }
  return true;
}

// --- commands ---

void EditorPart::ActionExitExecute() { form_->close(); }

void EditorPart::ActionExitDontSaveExecute() {
  if (!Dialogs::Get().Confirm(
          form_.get(),
          QStringLiteral(
              "Вы действительно хотите выйти из редактора без внесения изменений в песню?")))
    return;
  // FormCloseQuery then lets the window close without writing; FormActivate sets the flag again at
  // the next opening.
  saveOnClose_ = false;
  form_->close();
}

void EditorPart::ActionImportExecute() {
  const QString file = Dialogs::Get().FileName(
      form_.get(), {.kind = FileDialogRequest::Kind::Open,
                    .caption = QStringLiteral("Импорт текста"),
                    .filter = ImportFilter()});
  // An empty name means the dialog was cancelled.
  if (file.isEmpty()) return;
  std::string bytes;
  if (const FileResult read = ReadFileBytes(file.toStdString(), bytes); !read) {
    Dialogs::Get().Message(form_.get(), FileErrorText(QStringLiteral("Не удалось прочитать файл"),
                                                      file, read.error));
    return;
  }
  // Decoded from whatever the file is in; what Windows-1251 cannot hold is
  // told when the song is saved.
  QString text = Text(LoadEditorText(DecodeImportedText(bytes).utf8));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // One edit of the whole text, which the text area's undo takes back.
  QTextCursor all(form_->Memo1->document());
  all.select(QTextCursor::Document);
  all.insertText(text);
}

void EditorPart::SetKeyShift(int shift) {
  // Any new shift cancels the record of an earlier transposition. The command is enabled only when
  // there is a shift left to write.
  keyShift_ = shift;
  transposedBy_ = 0;
  commands_->Action("ActionTransposeText")->setEnabled(shift != 0);
}

void EditorPart::ActionTransposeTextExecute() {
  // Nothing to write: either the song has no shift, or it was already written.
  if (keyShift_ == 0) return;
  QString text = Text(TransposeSongText(form_->Memo1->toPlainText().toStdString(), keyShift_));
  // One edit of the whole text, which the text area's undo takes back.
  QTextCursor all(form_->Memo1->document());
  all.select(QTextCursor::Document);
  all.insertText(text);
  // The shift is copied first because SetKeyShift(0) clears both keyShift_ and transposedBy_. For
  // example, with a shift of 3, the chords go up 3, keyShift_ becomes 0 and transposedBy_ becomes
  // 3, which closing reports.
  const int written = keyShift_;
  SetKeyShift(0);
  transposedBy_ = written;
  // Set after the insert, so the contentsChanged handler, which runs during the insert, does not
  // yet see this transposition as written.
  transposeUndoSteps_ = form_->Memo1->document()->availableUndoSteps();
}

void EditorPart::ActionExportExecute() {
  const QString file = Dialogs::Get().FileName(
      form_.get(), {.kind = FileDialogRequest::Kind::Save,
                    .caption = QStringLiteral("Экспорт текста"),
                    .filter = SongTextFilter(),
                    .name = FromCp1251(window_.SongView().ShownName()),
                    .confirmOverwrite = false});
  // The whole text is converted through FileText, so characters outside Windows-1251 are asked
  // about here too; declining that question writes nothing.
  if (file.isEmpty()) return;
  std::string bytes;
  if (!FileText(bytes)) return;
  if (const FileResult written = WriteFileReplacing(file.toStdString(), bytes); !written)
    Dialogs::Get().Message(form_.get(), FileErrorText(QStringLiteral("Не удалось записать файл"),
                                                      file, written.error));
}

void EditorPart::ActionUndoExecute() { form_->Memo1->undo(); }
void EditorPart::ActionCopyExecute() { form_->Memo1->copy(); }
void EditorPart::ActionCutExecute() { form_->Memo1->cut(); }
void EditorPart::ActionPasteExecute() { form_->Memo1->paste(); }
// textCursor() returns a copy, but removing its selection still edits the document.
void EditorPart::ActionDeleteExecute() { form_->Memo1->textCursor().removeSelectedText(); }
void EditorPart::ActionSelectAllExecute() { form_->Memo1->selectAll(); }

void EditorPart::ActionPanelEditExecute() {
  // The setting follows the action's checked state, and the toolbar's visibility follows the
  // setting.
  settings_.toolbar = commands_->Action("ActionPanelEdit")->isChecked();
  form_->ToolBarEdit->setVisible(settings_.toolbar);
}

void EditorPart::ActionReferenceExecute() {
  // The editor is modal: its help is a window of its own, above it.
  OpenHelp(form_.get(), help_, window_.ProgramFolder() / "help.html");
}

void EditorPart::ActionAutoFormatExecute() {
  if (!Dialogs::Get().Confirm(
          form_.get(),
          QStringLiteral("Вы действительно хотите выполнить автоформатирование песни?")))
    return;
  TEditorMemo* memo = form_->Memo1;
  // The backup is taken from the text with LF line ends, which is the form it is restored in.
  autoFormatBackup_ = memo->toPlainText();
  QString text = autoFormatBackup_;
  // AutoFormatText is given the text in file form with CR LF line ends, and its LF form is
  // restored afterwards.
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  QString formatted = Text(AutoFormatText(text.toStdString()));
  formatted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // One edit of the whole text: the text area's undo takes it back in one step.
  QTextCursor all(memo->document());
  all.select(QTextCursor::Document);
  all.insertText(formatted);
  // Undoing the autoformat is offered only once an autoformat has run.
  commands_->Action("ActionUndoAutoFormat")->setEnabled(true);
}

void EditorPart::ActionUndoAutoFormatExecute() {
  if (!Dialogs::Get().Confirm(
          form_.get(),
          QStringLiteral(
              "Вы действительно хотите восстановить текст песни до автоформатирования?")))
    return;
  // The backup comes back as one new edit of the whole text, which the text area's undo can take
  // back.
  QTextCursor all(form_->Memo1->document());
  all.select(QTextCursor::Document);
  all.insertText(autoFormatBackup_);
  // After the text is restored, undoing the autoformat is offered again only after another
  // autoformat.
  commands_->Action("ActionUndoAutoFormat")->setEnabled(false);
}

void EditorPart::ActionAutoFormatLineExecute() {
  ReplaceCaretLine([](std::string_view line) { return MyFormat(line); });
}
void EditorPart::ActionAccords1Execute() {
  ReplaceCaretLine([](std::string_view line) { return AccordsInBrackets(line); });
}
void EditorPart::ActionAccords2Execute() {
  ReplaceCaretLine([](std::string_view line) { return MakeChordLine(line); });
}
void EditorPart::ActionCommentExecute() {
  ReplaceCaretLine([](std::string_view line) { return MakeCommentLine(line); });
}
void EditorPart::ActionDeleteAccordsExecute() {
  ReplaceCaretLine([](std::string_view line) { return DeleteAccordMarks(line); });
}
void EditorPart::ActionEraseCommentsExecute() {
  ReplaceCaretLine([](std::string_view line) { return EraseComments(line); });
}

void EditorPart::MyInsert(const QString& label) {
  const std::string utf8 = label.toStdString();
  // Qualified with the namespace, so the call reaches the free text function and not this member.
  ReplaceCaretLine([&](std::string_view line) { return varelkon::MyInsert(line, utf8); });
}

void EditorPart::UpdateLineCommands() {
  // Line 1 is the header, which the line commands leave alone.
  const bool below = form_->Memo1->textCursor().blockNumber() >= 1;
  for (const char* name : kLineCommands) commands_->Action(name)->setEnabled(below);
}

void EditorPart::ReplaceCaretLine(const std::function<std::string(std::string_view)>& change) {
  TEditorMemo* memo = form_->Memo1;
  QTextCursor cursor = memo->textCursor();
  // The line's text is read without its line break, before the cursor is moved.
  const std::string line = cursor.block().text().toStdString();
  cursor.movePosition(QTextCursor::StartOfBlock);
  // Selects the whole caret line, so the change replaces it in one undoable edit.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(Text(change(line)));  // the caret ends at the end of the line
  memo->setTextCursor(cursor);
}

void EditorPart::InsertLinesAbove(const QStringList& lines, bool caretMoves) {
  TEditorMemo* memo = form_->Memo1;
  QTextCursor cursor = memo->textCursor();
  // The caret's column is kept so that it can be restored on the line once that line has moved
  // down.
  const int column = cursor.positionInBlock();
  cursor.movePosition(QTextCursor::StartOfBlock);
  // The inserted lines end in a line break, so after the insert the cursor sits at the start of
  // the former caret line.
  cursor.insertText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  // The former caret line now follows the new lines.
  if (caretMoves) cursor.setPosition(cursor.block().position() + column);
  memo->setTextCursor(cursor);
}

}  // namespace varelkon

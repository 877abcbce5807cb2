// The song editor on the real main window: new and existing songs, closing
// and its messages, the caret-line rule, the toolbar setting, the markup and
// autoformat commands on the text area.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include "UiTestSupport.h"
#include "app/Commands.h"
#include "app/Varelkon_.h"
#include "editor/EditorPart.h"
#include "editor/VarelkonEdit.h"
#include "library/LibraryPart.h"
#include "library/LibraryTreeModel.h"
#include "library/LibraryTreeView.h"
#include "library/SelectionPart.h"
#include "text/Cp1251.h"

using namespace varelkon;
using namespace varelkon::test;

class EditorTest : public QObject, WindowFixture {
  Q_OBJECT

  TFormEdit* Form(TForm1& w) { return w.Editor().FormEdit(); }
  // Looks an editor command up by its action name in the editor's action set, the same set the
  // menus and toolbar trigger.
  QAction* EditorAction(TForm1& w, const char* name) { return w.Editor().Actions()[name]; }

  // Opens the editor on a new song in `folder` and runs `use` while it is open.
  bool WithNewSong(TForm1& w, const char* folder, const std::function<void(TFormEdit&)>& use) {
    // Selecting the folder first decides where ActionAdd puts the new song; without it the song
    // would go to whatever node was selected before.
    w.TreeView1Change(Find(w, folder));
    // The editor is modal, so the trigger that opens it is run separately from `use`; `use` runs
    // while the form is shown, and the caller's QVERIFY fails the test if the helper returns
    // false.
    return WithModal(
        Form(w), [&] { w.Actions()["ActionAdd"]->trigger(); }, [&] { use(*Form(w)); });
  }
  // Same as WithNewSong, but for an existing song given as a tree path such as "Барды\\Ямщик",
  // opened by ActionEdit.
  bool WithSong(TForm1& w, const char* song, const std::function<void(TFormEdit&)>& use) {
    w.TreeView1Change(Find(w, song));
    return WithModal(
        Form(w), [&] { w.Actions()["ActionEdit"]->trigger(); }, [&] { use(*Form(w)); });
  }
  static void PutCaret(TFormEdit& f, int line, int column = 0) {
    QTextCursor cursor(f.Memo1->document()->findBlockByNumber(line - 1));
    cursor.setPosition(cursor.block().position() + column);
    // A move made by the program, with no key or mouse event behind it; the caret-line test relies
    // on this to show that such a move does not update the line commands.
    f.Memo1->setTextCursor(cursor);
  }
  // Also counted from 1, matching PutCaret, so the expected line numbers below read as the editor
  // shows them.
  static QString Line(TFormEdit& f, int line) {
    return f.Memo1->document()->findBlockByNumber(line - 1).text();
  }

 private slots:
  // Each test gets its own folder with two songs in Барды and a folder Пустая that holds only a
  // hidden file, so it appears in the tree with no songs.
  void init() {
    NewFolder();
    folder->Write("songs/Барды/Осень.txt", W("Осень\r\n\t\tслова\r\n"));
    folder->Write("songs/Барды/Ямщик.txt", W("Ямщик\r\n"));
    folder->Write("songs/Пустая/.keep", "");
  }
  // Closes the window after every test, so a failed check cannot leave a modal editor open for the
  // next one.
  void cleanup() { Stop(); }

  // A question mark, a backslash, an empty title, an empty text and a title with an emoji are each
  // refused with the same message, and nothing reaches the disk or the tree.
  void aNewSongIsRefusedForABadTitleOrAnEmptyText() {
    const struct {
      const char* title;
      const char* text;
    } cases[] = {{"Что?", "Что\n\t\tслова"},
                 {"a\\b", "a\n\t\tслова"},
                 {"", "x\n\t\ty"},
                 {"Хорошая", ""},
                 {"Emoji 😀", "x"}};
    TForm1& w = Start();
    // All cases share one window, so each case also checks that a refused song left no trace for
    // the next one.
    for (const auto& c : cases) {
      QVERIFY(WithNewSong(w, "Барды", [&](TFormEdit& f) {
        QVERIFY(f.EditSong->isEnabled());
        QCOMPARE(f.windowTitle(), QStringLiteral("Добавление песни"));
        f.EditSong->setText(QString::fromUtf8(c.title));
        f.Memo1->setPlainText(QString::fromUtf8(c.text));
        // The reply to the refusal message decides between going back to the text (true) and
        // dropping the song (false).
        dialogs->answer = true;  // OK: back to the text
        f.close();
        QVERIFY(f.isVisible());
        QCOMPARE(dialogs->Take(),
                 QStringList{QStringLiteral("Нужно задать хотябы название песни и ввести одну "
                                            "строчку песни - комментарий, или Вы использовали "
                                            "запрещённые символы!")});
        dialogs->answer = false;  // Cancel: the song is dropped
        f.close();
        QVERIFY(!f.isVisible());
        dialogs->Take();
      }));
    }
    // Still the two songs from init: none of the five cases was written or added to the tree.
    QCOMPARE(w.Library().SongCount(), 2);
    QCOMPARE(QDir(QString::fromStdString((folder->path() / "songs/Барды").string()))
                 .entryList(QDir::Files),
             (QStringList{"Осень.txt", "Ямщик.txt"}));
    QCOMPARE(w.Library().Tree().TopLevel(0)->Children().size(), size_t(2));
  }

  // After a save, the new song is written with CRLF, sorted into its folder, selected in the tree,
  // counted in the status bar and shown in the page.
  void aNewSongTakesItsPlaceIsSelectedAndShown() {
    TForm1& w = Start();
    QVERIFY(WithNewSong(w, "Барды", [&](TFormEdit& f) {
      f.EditSong->setText(QStringLiteral("Звезда"));
      f.Memo1->setPlainText(QStringLiteral("Звезда\n\t\tгори"));
      f.close();
    }));
    // The typed text has no final line end, and the saved file has none either; only the line
    // break inside becomes CRLF.
    QCOMPARE(folder->Read("songs/Барды/Звезда.txt"), W("Звезда\r\n\t\tгори"));
    const LibraryNode* added = Find(w, "Барды\\Звезда");
    QVERIFY(added);
    QCOMPARE(added->Row(), 0);  // Звезда, Осень, Ямщик
    QCOMPARE(w.Selection().Node(), added);
    QCOMPARE(LibraryTreeModel::NodeOf(w.Library().TreeView1()->currentIndex()), added);
    QCOMPARE(w.Library().SongCount(), 3);
    // The third status-bar field shows the song count.
    QCOMPARE(Status(w, 2)->text(), QStringLiteral(" Песен: 3"));
    QCOMPARE(w.windowTitle(), QStringLiteral("Варелкон: Барды - Звезда"));
    // The page written for the selected song contains the new text, so the song is shown right
    // after the save.
    QVERIFY(folder->Read("out.html").find(W("гори")) != std::string::npos);

    // A title already taken: OK goes back, Cancel drops.
    QVERIFY(WithNewSong(w, "Барды", [&](TFormEdit& f) {
      f.EditSong->setText(QStringLiteral("Осень"));
      f.Memo1->setPlainText(QStringLiteral("другая"));
      dialogs->answer = true;
      f.close();
      QVERIFY(f.isVisible());
      dialogs->answer = false;
      f.close();
    }));
    // One message for each of the two closes: the duplicate is refused whichever reply is given.
    QCOMPARE(dialogs->Take(), (QStringList{"Такая песня уже существует, измените её название!",
                                           "Такая песня уже существует, измените её название!"}));
    // The song that already had the title keeps its bytes.
    QCOMPARE(folder->Read("songs/Барды/Осень.txt"), W("Осень\r\n\t\tслова\r\n"));
  }

  // Opening and closing a song rewrites it even without edits: lone LF and lone CR both become
  // CRLF, and a final line end is kept.
  void anExistingSongIsRewrittenWithCrLfAndItsLastLineEnd() {
    const struct {
      const char* before;
      const char* after;
    } cases[] = {{"a\nb\rc", "a\r\nb\r\nc"}, {"a\r\nb\n", "a\r\nb\r\n"}, {"x\r\r\n", "x\r\n\r\n"}};
    TForm1& w = Start();
    for (const auto& c : cases) {
      // The file is rewritten before each opening, in the same window, so the editor reads each
      // case's bytes from disk.
      folder->Write("songs/Барды/Ямщик.txt", c.before);
      QVERIFY(WithSong(w, "Барды\\Ямщик", [&](TFormEdit& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Редактирование песни"));
        QVERIFY(!f.EditSong->isEnabled());
        QCOMPARE(f.EditSong->text(), QStringLiteral("Ямщик"));
        f.close();  // unchanged, and still written
      }));
      // The expected bytes are ASCII, so they are compared as written, with no conversion.
      QCOMPARE(folder->Read("songs/Барды/Ямщик.txt"), std::string(c.after));
    }
  }

  // Leaving without saving after an edit asks first; the reply false keeps the editor open and
  // true closes it, leaving the old bytes.
  void leavingWithoutChangesKeepsTheFile() {
    TForm1& w = Start();
    const std::string before = folder->Read("songs/Барды/Осень.txt");
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      f.Memo1->setPlainText(QStringLiteral("всё другое"));
      dialogs->answer = false;  // Cancel: stays
      EditorAction(w, "ActionExitDontSave")->trigger();
      QVERIFY(f.isVisible());
      dialogs->answer = true;
      EditorAction(w, "ActionExitDontSave")->trigger();
      QVERIFY(!f.isVisible());
    }));
    // Both triggers asked once, and nothing else was shown.
    QCOMPARE(dialogs->Take().size(), 2);
    QCOMPARE(folder->Read("songs/Барды/Осень.txt"), before);
  }

  // The emoji and ü have no CP1251 byte, while the dash and the guillemets do; the question lists
  // only the characters that will be lost, and agreeing saves them as '?'.
  void textTheCodePageCannotHoldIsNotLostSilently() {
    TForm1& w = Start();
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      f.Memo1->setPlainText(QStringLiteral("Осень\n\t\tлистья 🍂 — «ü»"));
      dialogs->answer = false;  // back to the text
      f.close();
      QVERIFY(f.isVisible());
      const QStringList asked = dialogs->Take();
      QCOMPARE(asked.size(), 1);
      // The question names the unrepresentable characters in text order, separated by a space.
      QVERIFY2(asked[0].contains(QStringLiteral("🍂 ü")), qPrintable(asked[0]));
      dialogs->answer = true;  // save with replacements
      f.close();
      dialogs->Take();
    }));
    QCOMPARE(folder->Read("songs/Барды/Осень.txt"), W("Осень\r\n\t\tлистья ? — «?»"));
  }

  // A write that cannot succeed shows one message starting with the song text, keeps the editor
  // open with the typed text, and leaves what is on disk alone.
  void aFailedWriteKeepsTheSongAndTheEditorOpen() {
    TForm1& w = Start();
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      // A folder in the way of the song file: no user, root included, can write it.
      std::filesystem::remove(folder->path() / "songs/Барды/Осень.txt");
      // Writing a file inside the removed song's path makes that path a directory.
      folder->Write("songs/Барды/Осень.txt/kept", "old");
      f.Memo1->setPlainText(QStringLiteral("новый текст"));
      f.close();
      QVERIFY(f.isVisible());
      QCOMPARE(f.Memo1->toPlainText(), QStringLiteral("новый текст"));
      const QStringList messages = dialogs->Take();
      QCOMPARE(messages.size(), 1);
      QVERIFY2(messages[0].startsWith(QStringLiteral("Не удалось записать песню")),
               qPrintable(messages[0]));
      EditorAction(w, "ActionExitDontSave")->trigger();
      dialogs->Take();
    }));
    QCOMPARE(folder->Read("songs/Барды/Осень.txt/kept"), std::string("old"));
    dialogs->Take();  // the song cannot be shown again either
  }

  void theLineCommandsFollowTheCaretOnReleases() {
    TForm1& w = Start();
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      QAction* insert = w.Editor().Actions().Menu("MInsert")->menuAction();
      QAction* comment = EditorAction(w, "ActionComment");
      f.Memo1->setFocus();
      PutCaret(f, 1);
      QTest::keyClick(f.Memo1, Qt::Key_End);  // a key release on line 1
      QVERIFY(!insert->isEnabled() && !comment->isEnabled());
      QTest::keyClick(f.Memo1, Qt::Key_Down);
      QVERIFY(insert->isEnabled() && comment->isEnabled());
      PutCaret(f, 1);  // moved by the program: nothing changes yet
      QVERIFY(comment->isEnabled());
      const QRect first = f.Memo1->cursorRect(QTextCursor(f.Memo1->document()->firstBlock()));
      QTest::mouseClick(f.Memo1->viewport(), Qt::LeftButton, {}, first.center());
      QVERIFY(!comment->isEnabled());
      f.close();
    }));
  }

  // Markup commands replace what stands before the two tabs of the caret line; the chord grid and
  // the chorus insert add lines and move the caret past them.
  void markupCommandsRewriteTheCaretLine() {
    TForm1& w = Start();
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      f.Memo1->setPlainText(QStringLiteral("Осень\n(2)\t\tТекст\nl3\nl4\nl5"));
      PutCaret(f, 2);
      // The "(2)" before the tabs is replaced, not kept, and the caret ends at the end of the
      // line.
      w.Editor().MyInsert(QStringLiteral("Припев:\t\t"));
      QCOMPARE(Line(f, 2), QStringLiteral("Припев:\t\tТекст"));
      QCOMPARE(f.Memo1->textCursor().positionInBlock(), Line(f, 2).size());  // at the end
      // Enabled by hand because PutCaret alone does not enable the line commands.
      EditorAction(w, "ActionComment")->setEnabled(true);
      EditorAction(w, "ActionComment")->trigger();
      QCOMPARE(Line(f, 2), QStringLiteral("!\t\tТекст"));

      // The chord grid with the caret on line 5: its first line there, the
      // former line 5 at line 12 with the caret at its start.
      PutCaret(f, 5, 1);
      QMenu* grid = w.Editor().Actions().Menu("MGrid");
      // The second item of the grid menu, the one for two chords.
      grid->actions()[1]->trigger();  // 2 chords
      QCOMPARE(Line(f, 5), QStringLiteral("Аккорды:\t 1              1          "));
      QCOMPARE(Line(f, 6), QStringLiteral("\t\t|---+---+---   |---+---+---"));
      QCOMPARE(Line(f, 11), QString());
      QCOMPARE(Line(f, 12), QStringLiteral("l5"));
      QCOMPARE(f.Memo1->textCursor().blockNumber(), 11);
      QCOMPARE(f.Memo1->textCursor().positionInBlock(), 0);

      // A comment line above: the caret line and the caret move down.
      PutCaret(f, 3, 1);
      QMenu* insert = w.Editor().Actions().Menu("MInsert");
      for (QAction* item : insert->actions())
        if (item->text() == QStringLiteral("Припев")) item->trigger();
      QCOMPARE(Line(f, 3), QStringLiteral("!\t\tПрипев"));
      QCOMPARE(Line(f, 4), QStringLiteral("l3"));
      QCOMPARE(f.Memo1->textCursor().blockNumber(), 3);
      QCOMPARE(f.Memo1->textCursor().positionInBlock(), 1);
      EditorAction(w, "ActionExitDontSave")->trigger();
    }));
    dialogs->Take();
  }

  // The editor's shortcuts must take the key before the text area's own bindings do.
  void theEditorsKeysWinOverTheTextAreasOwn() {
    // Ctrl+K deletes to the end of the line in a text area on Linux; in the
    // editor it makes a chord line.
    TForm1& w = Start();
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      f.activateWindow();
      // Window activation is asynchronous, so the test waits until the editor is the active window
      // before it sends keys.
      QTRY_VERIFY(QApplication::activeWindow() == &f);
      f.Memo1->setFocus();
      PutCaret(f, 2, 1);
      // Needed because PutCaret alone leaves the line commands as they were.
      QTest::keyClick(f.Memo1, Qt::Key_Right);  // the release enables the line commands
      QTest::keyClick(f.Memo1, Qt::Key_K, Qt::ControlModifier);
      QCOMPARE(Line(f, 2), QStringLiteral(">\t\tслова"));
      QTest::keyClick(f.Memo1, Qt::Key_D, Qt::ControlModifier);
      QCOMPARE(Line(f, 2), QStringLiteral("\t\tслова"));
      EditorAction(w, "ActionExitDontSave")->trigger();
    }));
    dialogs->Take();
  }

  // Autoformat leaves the title line as it is, joins the tabs after a label, moves the space after
  // a comma, indents plain lines with two tabs and adds a final line end.
  void autoformatIsOneStepToUndo() {
    TForm1& w = Start();
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      const QString pasted = QStringLiteral("Осень ,заголовок\nПрипев:\t  Текст ,тут\n   строка");
      f.Memo1->setPlainText(pasted);
      EditorAction(w, "ActionAutoFormat")->trigger();
      QCOMPARE(f.Memo1->toPlainText(),
               QStringLiteral("Осень ,заголовок\nПрипев:\tТекст, тут\n\t\tстрока\n"));
      QVERIFY(EditorAction(w, "ActionUndoAutoFormat")->isEnabled());
      // One undo of the text area brings back the whole pasted text, so autoformat was applied as
      // a single edit.
      f.Memo1->undo();  // the text area's own undo: one step
      QCOMPARE(f.Memo1->toPlainText(), pasted);
      // Redo applies the format again, so that the separate ActionUndoAutoFormat has a format to
      // undo.
      f.Memo1->redo();
      EditorAction(w, "ActionUndoAutoFormat")->trigger();
      QCOMPARE(f.Memo1->toPlainText(), pasted);
      QVERIFY(!EditorAction(w, "ActionUndoAutoFormat")->isEnabled());
      EditorAction(w, "ActionExitDontSave")->trigger();
    }));
    QCOMPARE(dialogs->Take().size(), 3);  // two questions of the autoformat, one of leaving
  }

  // The edit toolbar setting is read only for the first opening; later openings keep what the user
  // chose, and closing the window saves that choice.
  void theToolbarSettingIsAppliedAtTheFirstOpeningOnly() {
    folder->Write("config.ini", "[toolbars]\r\nedit=off\r\n");
    TForm1& w = Start();
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      QVERIFY(f.ToolBarEdit->isHidden());
      QVERIFY(!EditorAction(w, "ActionPanelEdit")->isChecked());
      // The user shows the toolbar through the command, not through the setting.
      EditorAction(w, "ActionPanelEdit")->trigger();  // shown again by the user
      f.close();
    }));
    QVERIFY(WithSong(w, "Барды\\Осень", [&](TFormEdit& f) {
      // The second opening keeps the user's choice and does not read config.ini again.
      QVERIFY(!f.ToolBarEdit->isHidden());
      f.close();
    }));
    w.close();
    // Closing the main window writes the toolbar setting back as on.
    QVERIFY(folder->Read("config.ini").find("edit=on\r\n") != std::string::npos);
  }

  // A double-click on a song in the tree opens the same editor as ActionEdit, on that song.
  void aDoubleClickOnASongOpensItForEditing() {
    TForm1& w = Start();
    w.TreeView1Change(Find(w, "Барды\\Осень"));
    // The tree view signal carries a model index, so the song node is mapped to its index in the
    // tree model first.
    const QModelIndex index = w.Library().TreeModel()->IndexOf(Find(w, "Барды\\Осень"));
    QVERIFY(WithModal(
        Form(w), [&] { emit w.Library().TreeView1()->doubleClicked(index); },
        [&] {
          QCOMPARE(Form(w)->EditSong->text(), QStringLiteral("Осень"));
          Form(w)->close();
        }));
  }
};

VARELKON_UI_TEST_MAIN(EditorTest)
#include "EditorTest.moc"
